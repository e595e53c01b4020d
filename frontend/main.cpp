// vorthanix: the program's entry point. It reads the command line and hands each sub-command to its runner.
#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>

#include "frontend/program/GameModule.h"
#include "frontend/program/TemporaryFolder.h"

namespace {

// The options every sub-command shares.
void AddContentOption(CLI::App& command, frontend::GameOptions& options) {
    // The check applies to a folder given on the command line, not to the default.
    command.add_option("--content", options.contentDir, "Folder of the scenes, templates and assets to use")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
}

// The options of a run of the game: its data, its identity, its randomness and its frame rate.
void AddRunOptions(CLI::App& command, frontend::GameOptions& options) {
    command.add_option("--seed", options.seed, "Seed of the game's random source")->capture_default_str();
    // The lower bound keeps frameTime, which divides 1 by this value, finite; 50 gives frames of
    // 0.02 s.
    command.add_option("--fps", options.fps, "Frames per second of game time (each frame lasts 1/FPS s)")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    command.add_option("--data-dir", options.dataDir, "Folder of the settings and the save file");
    command.add_option("--device-id", options.deviceId, "Device identifier (default: the machine's id)");
}

// What `play` (and the program without a sub-command) takes.
struct PlaySettings {
    frontend::PlayLength length;
    bool headless = false;
    // Kept as text until the window module, which has the parser, is loaded.
    std::string size = "1280x720";
    bool fullscreen = false;
    // Empty: nothing is recorded.
    std::string record;
};

// Used for the program itself and again for `play`, with the same targets, so `vorthanix --frames
// 100` and `vorthanix play --frames 100` fill the same settings.
void AddPlayOptions(CLI::App& command, frontend::GameOptions& options, PlaySettings& play) {
    AddContentOption(command, options);
    AddRunOptions(command, options);
    command.add_option("--scene", options.firstScene, "Scene to start in (default: the first scene)");
    command.add_flag("--headless", play.headless, "Play without a window, printing the game-state changes");
    // In a headless play it matters whether the option was given, not its value: --frames 0 is a
    // run of no frames, not an endless one.
    auto* frames = command.add_option("--frames", play.length.frames, "Stop after N frames")
                       ->check(CLI::NonNegativeNumber);
    command
        .add_option("--seconds", play.length.seconds, "Stop after S seconds of game time (plays headless)")
        ->check(CLI::NonNegativeNumber)
        ->excludes(frames);
    command.add_option("--size", play.size, "Window size WxH")->capture_default_str();
    command.add_flag("--fullscreen", play.fullscreen, "Fill the screen");
    command.add_option(
        "--record", play.record,
        "Record the play into a scenario script that replays it (see docs/replays.md); the play "
        "starts on a fresh data folder unless --data-dir is given");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Vorthanix: a 3D dragon game. Without a sub-command it plays, taking the options of play: in a "
        "window where there is a display, else the headless tour."};
    app.set_version_flag("--version", VORTHANIX_VERSION);
    // At most one sub-command, so at most one of the tests on the command objects after parsing is
    // true.
    app.require_subcommand(0, 1);

    // The command-line options are bound to these variables by reference, so they hold their
    // defaults until app.parse has run and must outlive it.
    frontend::GameOptions options;
    PlaySettings played;
    AddPlayOptions(app, options, played);
    CLI::App* play =
        app.add_subcommand("play", "Play the game: in a window where there is a display, else headless");
    AddPlayOptions(*play, options, played);

    std::vector<std::string> scripts;
    CLI::App* script =
        app.add_subcommand("script",
                           "Run scenario scripts (*.scn) headless; each on a fresh temporary data folder "
                           "unless --data-dir is given. See docs/scenarios.md");
    AddContentOption(*script, options);
    AddRunOptions(*script, options);
    script->add_option("files", scripts, "Script files")->required()->check(CLI::ExistingFile);
    bool checkReplay = false;
    script->add_flag("--check-replay", checkReplay,
                     "Replay recordings (play --record): print each run's state digest at its end");

    CLI::App* tour = app.add_subcommand(
        "tour",
        "Play the headless tour (tour.scn of the content folder), printing each step; the default "
        "without a window");
    // Only the content folder can be set after the word tour, but options is shared, so `vorthanix
    // --seed 7 tour` still passes seed 7 on.
    AddContentOption(*tour, options);

    frontend::ScreenshotOptions shot;
    std::string shotSize = "1280x720";
    std::string shotScript;
    CLI::App* screenshot = app.add_subcommand(
        "screenshot",
        "Render a scene offscreen (after an optional script) and write it as a PNG picture; on a fresh "
        "temporary data folder unless --data-dir is given");
    // Bound to shot.game rather than to the shared options, so a --seed given before the word
    // screenshot has no effect on the picture.
    AddContentOption(*screenshot, shot.game);
    AddRunOptions(*screenshot, shot.game);
    screenshot->add_option("--scene", shot.scene, "Scene to start in (default: the first scene)");
    screenshot->add_option("--frames", shot.frames, "Frames to run before the picture")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    screenshot->add_option("--script", shotScript, "Scenario script to run first")->check(CLI::ExistingFile);
    screenshot->add_option("--size", shotSize, "Picture size WxH")->capture_default_str();
    screenshot->add_option("--out", shot.out, "PNG file to write")->required();
    screenshot->add_flag("--navigation-debug", shot.navigationDebug,
                         "Draw the navigation mesh, its obstacles and the agents' paths");

    std::string dumpScene;
    CLI::App* dump = app.add_subcommand("dump", "Load a scene headless and print its object tree");
    AddContentOption(*dump, options);
    dump->add_option("scene", dumpScene, "Scene name")->required();
    bool dumpDigest = false;
    dump->add_flag("--digest", dumpDigest, "Print only the state digest of the loaded scene");

    CLI::App* checkContent =
        app.add_subcommand("check-content", "Load every scene, template and asset and report every error");
    AddContentOption(*checkContent, options);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with status 0; a bad command line gives 2.
        return app.exit(e) == 0 ? 0 : 2;
    }

    // Every command from here on runs the game.
    const frontend::game_module::Parts* game = frontend::game_module::Load(std::cerr);
    // Loading comes after parsing, so --help and a bad command line end without needing the
    // module.
    if (!game) return 1;
    // A CLI::App converts to true when its sub-command was given. The false leaves the echo of the
    // steps off.
    if (*script) return game->runScripts(scripts, options, std::cout, std::cerr, false, checkReplay);
    if (*dump) return game->dumpSceneTree(options, dumpScene, dumpDigest, std::cout, std::cerr);
    if (*checkContent) return game->checkContentFolder(options.contentDir, std::cout, std::cerr);
    if (*screenshot) {
        // Unlike a play, a picture has no headless fallback: without the window module the command
        // ends with 1.
        const auto* paint = game->loadWindow(std::cerr);
        if (!paint) return 1;
        // A malformed size ends with 2, like other command-line errors, though it is found only
        // now.
        if (!paint->parseSize(shotSize, shot.width, shot.height)) {
            std::cerr << "vorthanix: --size '" << shotSize << "' is not WIDTHxHEIGHT\n";
            return 2;
        }
        if (!shotScript.empty()) shot.script = shotScript;
        return paint->writeScreenshot(shot, std::cout, std::cerr);
    }
    // Only a run that may show a window loads the window parts.
    const frontend::window_module::Parts* window = nullptr;
    // --seconds implies a headless play, so it skips the window just as --headless does; --frames
    // alone does not.
    if (!*tour && !played.headless && !played.length.seconds) {
        window = game->loadWindow(std::cerr);
        // From here on a null window stands for a module that did not load as well as for a
        // missing display.
        if (window && !window->displayAvailable()) window = nullptr;
    }
    // Without a sub-command the program plays as `play` does where it can show a window or is told how long
    // to play headless; otherwise it plays the tour.
    const bool headlessAsked = played.headless || played.length.frames || played.length.seconds;
    // Without a display, plain `vorthanix` leaves this false and gets the tour, `vorthanix
    // --frames 100` plays 100 frames headless, and `vorthanix play` plays headless until the game
    // quits or is interrupted.
    const bool plays = *play || (!*tour && (window || headlessAsked));
    // A recording replays anywhere when it starts as a first run does: on a fresh data folder.
    std::optional<frontend::TemporaryFolder> recordingData;
    // The folder is owned at function scope so that it outlasts the play started below; a folder
    // given with --data-dir is used as it is.
    if (plays && !played.record.empty() && options.dataDir.empty())
        options.dataDir = recordingData.emplace().path();
    // The notice is only for a user who did not ask for a headless play. --size and --fullscreen
    // are not looked at on this path.
    if (plays && !window) {
        if (!played.headless && !played.length.seconds)
            std::cerr << "vorthanix: no display here; playing headless\n";
        return game->playHeadless(options, played.length, std::cout, std::cerr, played.record);
    }
    if (plays) {
        frontend::DesktopOptions desktop;
        if (!window->parseSize(played.size, desktop.width, desktop.height)) {
            std::cerr << "vorthanix: --size '" << played.size << "' is not WIDTHxHEIGHT\n";
            return 2;
        }
        // Copied only now, so that it carries the data folder chosen for a recording.
        desktop.game = options;
        desktop.frames = played.length.frames;
        desktop.fullscreen = played.fullscreen;
        desktop.record = played.record;
        return window->runDesktop(desktop, std::cerr);
    }
    // `tour`, or no sub-command where no window can be shown.
    return game->runScripts({(options.contentDir / "tour.scn").string()}, options, std::cout, std::cerr,
                            /*echo=*/true, /*checkReplay=*/false);
}
