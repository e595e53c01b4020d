#pragma once
// A content folder of one small scene for the desktop tests: a camera, a red box straight ahead and a
// white title at the top of a canvas over a dark panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/headless/HeadlessGame.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

// The test list sets only the first of its environment variables (the video driver) on discovered tests, so
// the tests that open the audio device ask for the silent driver themselves, unless told otherwise.
inline void UseSilentAudio() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

inline constexpr const char* kShotScene = R"({
  "objects": [
    { "name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [ { "type": "Camera", "backgroundColor": "#3366CCFF" } ] },
    { "name": "Box", "scale": [3, 3, 3],
      "components": [ { "type": "ShapeRenderer", "shape": "Box", "color": "#FF0000FF" } ] },
    { "name": "Canvas",
      "components": [ { "type": "Canvas" } ],
      "children": [
        { "name": "Title",
          "components": [
            { "type": "ScreenRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
              "size": [800, 120] },
            { "type": "Image", "color": "#101010FF" },
            { "type": "Text", "text": "VORTHANIX", "fontSize": 80, "color": "#FFFFFFFF" }
          ] }
      ] }
  ]
})";

class DesktopTest : public ::testing::Test {
protected:
    DesktopTest() {
        UseSilentAudio();
        std::filesystem::create_directories(content.path() / "scenes");
        std::ofstream(content.path() / "scenes" / "Shot.json") << kShotScene;
        game.contentDir = content.path();
        game.dataDir = data.path();
        game.deviceId = "desktop-test";
        game.firstScene = "Shot";
    }

    TempFolder content;
    TempFolder data;
    frontend::GameOptions game;
};

}  // namespace testing_support
