#pragma once
// A game of the shipped content on a fresh data folder, started, on a scene loaded directly, with the
// screen size the test paints at.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "frontend/headless/HeadlessGame.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

struct ShippedGame {
    TempFolder data;
    std::optional<frontend::HeadlessGame> game;

    // Starts the game, loads `scene` and runs `framesAfter` frames of it; fails the test when it cannot.
    void Open(const std::string& scene, const std::string& deviceId, glm::vec2 screenSize, int framesAfter) {
        frontend::GameOptions options;
        options.contentDir = VORTHANIX_CONTENT_DIR;
        options.dataDir = data.path();
        options.deviceId = deviceId;
        game.emplace(options);
        ASSERT_TRUE(game->Start());
        game->RunFrames(2);
        ASSERT_TRUE(game->engine().scenes().LoadNow(scene)) << scene;
        game->RunFrames(framesAfter);
        game->engine().input().SetScreenSize(screenSize);
    }
};

}  // namespace testing_support
