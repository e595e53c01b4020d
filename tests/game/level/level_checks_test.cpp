// The content check's warnings about dragon-level design.
#include <gtest/gtest.h>

#include <fmt/core.h>

#include <algorithm>
#include <fstream>

#include "engine/content/ContentFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

// Each test writes content files beneath the fixture's data folder, runs the content check over
// that folder and compares the lines it returns; no scene is loaded.
class LevelChecksTest : public testing_support::EngineTest {
protected:
    void Write(const std::string& relative, const std::string& text) {
        const auto path = dataFolder() / "content" / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the check reads it.
        std::ofstream(path) << text;
    }
    // A level whose star set has `stars` stars; the content check's lines.
    std::vector<std::string> CheckLevelWith(int stars) {
        Write("assets/sets/Stars.json", R"({"type": "StarsRuntimeSet"})");
        std::string objects;
        // The comma goes in front of each star but the first, since JSON allows no trailing one.
        // Doubled braces are fmt's escape for single literal braces, so star 1 becomes ,{"name":
        // "Star1", ...}.
        for (int i = 0; i < stars; ++i)
            objects += fmt::format(
                R"({}{{"name": "Star{}", "components": [{{"type": "Star", "RuntimeSet": {{"asset": "sets/Stars"}}}}]}})",
                i ? "," : "", i);
        Write("scenes/Level.json", R"({"objects": [)" + objects + "]}");
        return engine::content::CheckContent(dataFolder() / "content");
    }
    // The count 4 is part of the searched text, so this answers only for a level built with four
    // stars.
    static bool Warns(const std::vector<std::string>& lines) {
        return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("Level.json: warning: 4 stars join the star set 'sets/Stars'") !=
                   std::string::npos;
        });
    }
};

TEST_F(LevelChecksTest, ALevelWithMoreThanThreeStarsIsWarnedAbout) {
    EXPECT_TRUE(Warns(CheckLevelWith(4)));
}

TEST_F(LevelChecksTest, ThreeStarsAreFine) {
    // Comparing with an empty list, rather than denying Warns, makes any other complaint about the
    // level fail the test too.
    EXPECT_EQ(CheckLevelWith(3), std::vector<std::string>{});
}

TEST_F(LevelChecksTest, AClockOrEndScreenWithoutItsRequiredPartsIsReported) {
    Write("scenes/Level.json", R"({"objects": [{"name": "Monitor", "components": [{"type": "ThingMonitor"}]},
        {"name": "EndScreen", "components": [{"type": "MyEndGameScreen"}]}]})");
    const auto lines = engine::content::CheckContent(dataFolder() / "content");
    std::vector<std::string> found;
    // The prefix "Level.json: " is 12 characters long, so what is kept is the message after it.
    for (const std::string& line : lines)
        found.push_back(line.substr(line.find("Level.json: ") + 12));
    // The whole list is compared in order: the first object's missing parts, then the second's.
    EXPECT_EQ(found,
              (std::vector<std::string>{
                  "ThingMonitor on '/Monitor' has no Set", "ThingMonitor on '/Monitor' has no StarSet",
                  "ThingMonitor on '/Monitor' has no CheckpointsText",
                  "ThingMonitor on '/Monitor' has no StarsText", "ThingMonitor on '/Monitor' has no TimeText",
                  "MyEndGameScreen on '/EndScreen' has no EndGameScreen",
                  "MyEndGameScreen on '/EndScreen' has no StarSet",
                  "MyEndGameScreen on '/EndScreen' has no endGameMessageText",
                  "MyEndGameScreen on '/EndScreen' has no scorePanel"}));
}

}  // namespace
