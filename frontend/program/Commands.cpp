/*
 * Carries out the sub-commands that need no window: checking content, playing headless, running
 * scripts and dumping a scene. Playing uses a HeadlessGame directly on the options it is given,
 * while scripts and dumps go through GameOnData, which supplies a temporary data folder when none
 * is named; the content check starts no game. Results go to out and failures to err, and each
 * command returns 0 for success and 1 for failure.
 */
#include "frontend/program/Commands.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/base/Files.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Dump.h"
#include "engine/content/UnusedTypes.h"
#include "frontend/program/TemporaryFolder.h"
#include "frontend/replay/GameState.h"
#include "frontend/replay/PlayRecorder.h"
#include "frontend/scenario/ScenarioRunner.h"
#include "game/level/GameManager.h"

namespace frontend {

namespace {

// Written by the signal handler and polled by PlayInRealTime, which clears it before installing
// the handler.
std::atomic<bool> g_interrupted{false};

// Does no more than set the flag, as little else is allowed in a signal handler. The loop then
// ends after its frame, and PlayHeadless still closes the recording and prints its summary.
void OnInterrupt(int) {
    g_interrupted = true;
}

// Prints the game-state manager's changes while it lives.
class StatePrinter {
public:
    // The event belongs to the class, not to one game, and the lambda holds this; hence the
    // removal under the same key in the destructor, and no copies.
    StatePrinter(HeadlessGame& game, std::ostream& out) : m_game(game), m_out(out) {
        _Vantor::GameManager::GameStateChanged.Add(
            this, [this](_Vantor::GameState now, _Vantor::GameState was) {
                m_out << "frame " << m_game.engine().time().frameCount() << ": game state "
                      << _Vantor::ToString(was) << " -> " << _Vantor::ToString(now) << std::endl;
            });
    }
    ~StatePrinter() { _Vantor::GameManager::GameStateChanged.RemoveAll(this); }
    StatePrinter(const StatePrinter&) = delete;
    StatePrinter& operator=(const StatePrinter&) = delete;

private:
    HeadlessGame& m_game;
    std::ostream& m_out;
};

void PlayInRealTime(HeadlessGame& game) {
    g_interrupted = false;
    auto* previous = std::signal(SIGINT, OnInterrupt);
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(game.frameTime()));
    auto next = std::chrono::steady_clock::now();
    while (!g_interrupted && !game.quitRequested()) {
        game.RunFrame();
        // The deadline moves by a fixed step, not from the present, so delays do not add up: at 60
        // frames per second a frame of 30 ms passes its deadline by about 13 ms, and the next ones
        // sleep less until they catch up.
        next += frame;
        std::this_thread::sleep_until(next);
    }
    std::signal(SIGINT, previous);
}

// A game on the options' data folder, or on a fresh temporary one when they name none, whose files need
// no flush to disk.
struct GameOnData {
    std::optional<TemporaryFolder> temporary;
    std::optional<engine::files::ThrowawayFolder> throwaway;
    std::optional<HeadlessGame> game;  // after the folder, so that the game ends before its folder goes

    explicit GameOnData(GameOptions options) {
        // A folder named by the caller is neither temporary nor marked throwaway, so its files
        // outlive the run.
        if (options.dataDir.empty()) {
            options.dataDir = temporary.emplace().path();
            throwaway.emplace(options.dataDir);
        }
        game.emplace(std::move(options));
    }
};

}  // namespace

namespace {

// The part of `file` from the last top folder of the source tree on ("game/economy/ChestUI.cpp"); the
// whole path when it lies in none.
std::string SourceTreePath(const std::string& file) {
    // The rightmost match wins: /home/game/src/engine/base/Log.cpp matches both game/ and engine/
    // and gives engine/base/Log.cpp. A match counts only at the start of a path part, so minigame/
    // is passed over.
    std::size_t start = std::string::npos;
    for (const char* top : {"engine/", "platform/", "game/", "frontend/"}) {
        const std::string folder = top;
        for (std::size_t at = file.find(folder); at != std::string::npos; at = file.find(folder, at + 1))
            if ((at == 0 || file[at - 1] == '/') && (start == std::string::npos || at > start)) start = at;
    }
    return start == std::string::npos ? file : file.substr(start);
}

// Every component type of the game that no scene or template uses: a screen built but out of reach.
void WarnOfUnusedGameTypes(engine::content::ContentFolder& folder, std::ostream& err) {
    for (const engine::content::UnusedType& type : engine::content::UnusedComponentTypes(folder)) {
        const std::string source = SourceTreePath(type.sourceFile);
        // rfind from position 0 tests for a prefix; types from other top folders are left out.
        if (source.rfind("game/", 0) == 0)
            err << "warning: no scene or template uses the component type " << type.name << " (" << source
                << ")\n";
    }
}

}  // namespace

int CheckContentFolder(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> problems = engine::content::CheckContent(contentDir);
    for (const std::string& problem : problems)
        err << problem << '\n';
    if (!problems.empty()) {
        err << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
            << contentDir.string() << '\n';
        return 1;
    }
    engine::content::ContentFolder folder(contentDir);
    // Having no problems is not enough: a folder with nothing in it fails too.
    if (folder.SceneNames().empty() && folder.TemplateNames().empty() && folder.AssetNames().empty()) {
        err << contentDir.string() << ": no scenes, templates or assets: not a content folder\n";
        return 1;
    }
    // These warnings do not change the exit status.
    WarnOfUnusedGameTypes(folder, err);
    out << "content OK: " << folder.SceneNames().size() << " scenes, " << folder.TemplateNames().size()
        << " templates, " << folder.AssetNames().size() << " assets in " << contentDir.string() << '\n';
    return 0;
}

int PlayHeadless(const GameOptions& options, const PlayLength& length, std::ostream& out, std::ostream& err,
                 const std::string& record) {
    HeadlessGame game(options);
    std::optional<PlayRecorder> recorder;
    try {
        // Made before the start, so that a recorder that throws ends the command before a scene is
        // loaded. Declared after the game, it is also destroyed before it.
        if (!record.empty()) recorder.emplace(record, game, engine::Input::kDefaultScreenSize);
    } catch (const std::exception& e) {
        err << "vorthanix: " << e.what() << '\n';
        return 1;
    }
    if (!game.Start()) {
        err << "vorthanix: the first scene could not be loaded\n";
        return 1;
    }
    if (recorder) recorder->Begin();
    // After the start: a run begins with no listeners of the class events.
    StatePrinter printer(game, out);
    out << "playing " << game.engine().scenes().activeName() << " headless at " << options.fps
        << " frames per second" << std::endl;
    // Frames win when both lengths are set, and a length of 0 still counts as set. With neither,
    // the play lasts until the game quits or SIGINT arrives.
    if (length.frames)
        game.RunFrames(*length.frames);
    else if (length.seconds)
        game.RunSeconds(*length.seconds);
    else
        PlayInRealTime(game);
    if (recorder) {
        recorder->End();
        out << "recorded the play in " << record << std::endl;
    }
    out << "played " << game.engine().time().frameCount() << " frames, "
        << game.engine().time().unscaledTime() << " s; scene " << game.engine().scenes().activeName()
        << std::endl;
    return 0;
}

int RunScripts(const std::vector<std::string>& files, const GameOptions& options, std::ostream& out,
               std::ostream& err, bool echo, bool checkReplay) {
    if (echo) engine::log::SetConsoleLevel(engine::LogLevel::Warning);
    int failed = 0;
    for (const std::string& file : files) {
        // Each file has its own try, so a failure does not keep later scripts from running: with
        // three files and one failing, the others still report and the status is 1.
        try {
            const scenario::Script script = scenario::LoadScript(file);
            // Built anew for each script: with no data folder in the options each gets a fresh
            // one; otherwise they share it, and later scripts find what earlier ones saved.
            GameOnData run(options);
            // Made before the start, so that the script sees what the game logs while it starts.
            scenario::ScenarioRunner runner(*run.game, out);
            if (echo) runner.SetEcho(&out);
            // Starts the game, with the script's leading seed, clock and screen.
            runner.Run(script);
            if (checkReplay)
                out << "digest " << engine::content::DigestText(GameState(*run.game).Digest()) << " at frame "
                    << run.game->engine().time().frameCount() << std::endl;
            out << "PASS " << file << std::endl;
        } catch (const scenario::ScriptError& e) {
            err << "FAIL " << e.what() << std::endl;
            ++failed;
        } catch (const std::exception& e) {
            err << "FAIL " << file << ": " << e.what() << std::endl;
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

int DumpSceneTree(const GameOptions& options, const std::string& scene, bool digest, std::ostream& out,
                  std::ostream& err) {
    GameOptions withScene = options;
    withScene.firstScene = scene;
    // With no data folder named, the scene loads on a fresh one, so nothing saved by earlier runs
    // alters the dump.
    GameOnData run(withScene);
    if (!run.game->Start()) {
        err << "vorthanix: scene '" << scene << "' could not be loaded\n";
        return 1;
    }
    if (digest) {
        out << "digest " << engine::content::DigestText(GameState(*run.game).Digest()) << '\n';
        return 0;
    }
    auto& scenes = run.game->engine().scenes();
    out << engine::content::DumpScene(scenes.active(), &run.game->content())
        << engine::content::DumpScene(scenes.surviving(), &run.game->content());
    return 0;
}

}  // namespace frontend
