#pragma once
// The shipped scenes drawn offscreen at 1280 x 720 after a scenario script, with the recording of the frame
// to find where things are and the pixels to see that they are there.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/render/FrameRecorder.h"
#include "engine/render/Offscreen.h"
#include "frontend/desktop/Screenshot.h"
#include "frontend/scenario/ScenarioRunner.h"
#include "frontend/scenario/Script.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

class ShippedScreensTest : public ::testing::Test {
protected:
    void Shoot(const std::string& script) {
        frontend::GameOptions options;
        options.dataDir = data.path();
        options.deviceId = "screens-test";
        frontend::HeadlessGame game(options);
        ASSERT_TRUE(game.Start());
        game.engine().input().SetScreenSize({1280, 720});
        std::ostringstream out;
        frontend::scenario::ScenarioRunner(game, out).Run(
            frontend::scenario::ParseScript(script, "test.scn"));
        engine::render::FrameRecorder().Record(game.engine(), list);
        frame.Paint(list);
    }
    // The screen rectangle (top-left origin) of the first draw of `path` of the kind.
    engine::Rect RectOf(const std::string& path, engine::render::UiDraw::Kind kind) const {
        for (const auto& draw : list.ui)
            if (draw.object == path && draw.kind == kind)
                return {{draw.rect.min.x, 720 - draw.rect.max().y}, draw.rect.size};
        ADD_FAILURE() << "nothing drawn for " << path;
        return {};
    }
    // Pixels of the rectangle that satisfy `test`.
    template <typename Test>
    int Count(const engine::Rect& rect, Test test) const {
        int count = 0;
        for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max().y); ++y)
            for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max().x); ++x)
                count += test(frame.PixelAt(x, y));
        return count;
    }

    TempFolder data;
    engine::render::DrawList list;
    engine::render::Offscreen frame{1280, 720};
};

}  // namespace testing_support
