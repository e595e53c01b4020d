/*
 * Takes a picture by running the game headless and painting one recorded frame offscreen.
 * WriteScreenshot starts the scene, plays the script if there is one, runs the requested frames,
 * then records a draw list, paints it and writes the file. Exceptions thrown on the way end as a
 * message and exit code 1, like the failures it checks itself. ParseSize stands apart and reads a
 * size from text.
 */
#include "frontend/desktop/Screenshot.h"

#include <charconv>
#include <exception>

#include "engine/navigation/NavigationWorld.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/Offscreen.h"
#include "frontend/program/TemporaryFolder.h"
#include "frontend/scenario/ScenarioRunner.h"
#include "frontend/scenario/Script.h"

namespace frontend {

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto cross = text.find('x');
    if (cross == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    int w = 0, h = 0;
    const auto first = std::from_chars(begin, begin + cross, w);
    const auto second = std::from_chars(begin + cross + 1, end, h);
    // Each number must fill its whole side of the cross. "1280x720" passes, "1280x720p" stops at
    // the p and fails, "x720" has no first number, and a number too large for an int is reported
    // as an error.
    if (first.ec != std::errc() || first.ptr != begin + cross || second.ec != std::errc() ||
        second.ptr != end || w <= 0 || h <= 0)
        return false;
    // Written only after every check, so a refused text leaves the caller's values as they were.
    width = w;
    height = h;
    return true;
}

int WriteScreenshot(const ScreenshotOptions& options, std::ostream& out, std::ostream& err) {
    if (options.frames < 0) {
        err << "vorthanix screenshot: the number of frames cannot be negative\n";
        return 1;
    }
    try {
        // Made first: a size it refuses fails before the game runs.
        engine::render::Offscreen frame(options.width, options.height);
        GameOptions gameOptions = options.game;
        if (!options.scene.empty()) gameOptions.firstScene = options.scene;
        // A picture never plays on the player's own save unless asked to.
        std::optional<TemporaryFolder> temporary;
        // The folder is declared before the game and so outlives it; the game may use its files
        // until it is destroyed.
        if (gameOptions.dataDir.empty()) gameOptions.dataDir = temporary.emplace().path();
        HeadlessGame game(gameOptions);
        // Made before the start, so that the script sees what the game logs while it starts.
        scenario::ScenarioRunner runner(game, out);
        if (!runner.Start()) {
            err << "vorthanix screenshot: the scene "
                << (gameOptions.firstScene.empty() ? kFirstScene : gameOptions.firstScene)
                << " could not be loaded\n";
            return 1;
        }
        const glm::vec2 size{static_cast<float>(options.width), static_cast<float>(options.height)};
        // Set before the script runs, so that its first steps already meet the picture's size.
        game.engine().input().SetScreenSize(size);
        if (options.script) {
            const scenario::Script script = scenario::LoadScript(options.script->string());
            runner.Run(script);
            game.engine().input().SetScreenSize(size);  // a restart in the script made a new engine
        }
        // Asked for after the script, because a restart there would have dropped the setting along
        // with the old engine.
        if (options.navigationDebug) game.engine().subsystem<engine::NavigationWorld>().ForceDebugDraw(true);
        game.RunFrames(options.frames);
        // Recorded once, after the last frame: the frames before it advance the game without being
        // painted.
        engine::render::DrawList list;
        engine::render::FrameRecorder().Record(game.engine(), list);
        frame.Paint(list);
        std::string error;
        if (!frame.WritePng(options.out, error)) {
            err << "vorthanix screenshot: " << error << "\n";
            return 1;
        }
        out << "wrote " << options.out.string() << " (" << options.width << "x" << options.height << ")\n";
        return 0;
    } catch (const std::exception& error) {
        err << "vorthanix screenshot: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace frontend
