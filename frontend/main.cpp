// vorthanix: the program's entry point. It reads the command line and hands each sub-command to its runner.
#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>

#include "frontend/desktop/Desktop.h"
#include "frontend/desktop/Screenshot.h"
#include "frontend/program/Commands.h"
#include "frontend/program/TemporaryFolder.h"

namespace {

// The options every sub-command shares.
void AddContentOption(CLI::App& command, frontend::GameOptions& options) {
    command.add_option("--content", options.contentDir, "Folder of the scenes, templates and assets to use")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
}

// The options of a run of the game: its data, its identity, its randomness and its frame rate.
void AddRunOptions(CLI::App& command, frontend::GameOptions& options) {
    command.add_option("--seed", options.seed, "Seed of the game's random source")->capture_default_str();
    command.add_option("--fps", options.fps, "Frames per second of game time (each frame lasts 1/FPS s)")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    command.add_option("--data-dir", options.dataDir, "Folder of the settings and the save file");
    command.add_option("--device-id", options.deviceId, "Device identifier (default: the machine's id)");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Vorthanix: a 3D dragon game. Without a sub-command it plays."};
    app.set_version_flag("--version", VORTHANIX_VERSION);
    app.require_subcommand(0, 1);

    frontend::GameOptions options;

    frontend::PlayLength length;
    bool headless = false;
    CLI::App* play =
        app.add_subcommand("play", "Play the game: in a window where there is a display, else headless");
    AddContentOption(*play, options);
    AddRunOptions(*play, options);
    play->add_option("--scene", options.firstScene, "Scene to start in (default: the first scene)");
    play->add_flag("--headless", headless, "Play without a window, printing the game-state changes");
    auto* frames =
        play->add_option("--frames", length.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    play->add_option("--seconds", length.seconds, "Stop after S seconds of game time (plays headless)")
        ->check(CLI::NonNegativeNumber)
        ->excludes(frames);
    std::string record;
    play->add_option("--record", record,
                     "Record the play into a scenario script that replays it (see docs/replays.md); the play "
                     "starts on a fresh data folder unless --data-dir is given");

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
    AddContentOption(*tour, options);

    frontend::ScreenshotOptions shot;
    std::string shotSize = "1280x720";
    std::string shotScript;
    CLI::App* screenshot = app.add_subcommand(
        "screenshot", "Render a scene offscreen (after an optional script) and write it as a PNG picture");
    AddContentOption(*screenshot, shot.game);
    AddRunOptions(*screenshot, shot.game);
    screenshot->add_option("--scene", shot.scene, "Scene to start in (default: the first scene)");
    screenshot->add_option("--frames", shot.frames, "Frames to run before the picture")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    screenshot->add_option("--script", shotScript, "Scenario script to run first")->check(CLI::ExistingFile);
    screenshot->add_option("--size", shotSize, "Picture size WxH")->capture_default_str();
    screenshot->add_option("--out", shot.out, "PNG file to write")->required();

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

    if (*script) return frontend::RunScripts(scripts, options, std::cout, std::cerr, false, checkReplay);
    if (*dump) return frontend::DumpSceneTree(options, dumpScene, dumpDigest, std::cout, std::cerr);
    if (*checkContent) return frontend::CheckContentFolder(options.contentDir, std::cout, std::cerr);
    if (*screenshot) {
        if (!frontend::ParseSize(shotSize, shot.width, shot.height)) {
            std::cerr << "vorthanix: --size '" << shotSize << "' is not WIDTHxHEIGHT\n";
            return 2;
        }
        if (!shotScript.empty()) shot.script = shotScript;
        return frontend::WriteScreenshot(shot, std::cout, std::cerr);
    }
    // A recording replays anywhere when it starts as a first run does: on a fresh data folder.
    std::optional<frontend::TemporaryFolder> recordingData;
    if (!record.empty() && options.dataDir.empty()) options.dataDir = recordingData.emplace().path();
    const bool window = !headless && !length.seconds && frontend::DisplayAvailable();
    if (*play && !window) {
        if (!headless && !length.seconds) std::cerr << "vorthanix: no display here; playing headless\n";
        return frontend::PlayHeadless(options, length, std::cout, std::cerr, record);
    }
    if (*play || (!*tour && window)) {
        frontend::DesktopOptions desktop;
        desktop.game = options;
        desktop.frames = length.frames;
        desktop.record = record;
        return frontend::RunDesktop(desktop, std::cerr);
    }
    // `tour`, or no sub-command where no window can be shown.
    return frontend::RunScripts({(options.contentDir / "tour.scn").string()}, options, std::cout, std::cerr,
                                /*echo=*/true);
}
