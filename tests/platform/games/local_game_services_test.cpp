// The game services kept on the device: nothing shows or is kept before sign-in, best scores and
// achievements survive in their file, and a damaged file is named, set aside and replaced by empty lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Files.h"
#include "platform/games/LocalGameServices.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::GameServices;
using platform::LocalGameServices;

// Checks the game services against the real file they keep. A test builds a LocalGameServices on
// one path in the fixture's data folder, takes it through sign-in (Initialise), reports and
// screens, then looks at its lists, the captured log and the file. The path is what ties two
// services together, so a second one built on it shows what was really stored, and bytes written
// beforehand show how sign-in copes with damage.
class LocalGameServicesTest : public testing_support::EngineTest {
protected:
    std::filesystem::path file() const { return dataFolder() / LocalGameServices::kFileName; }
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before a service opens the file. Earlier contents are replaced.
    void Write(const std::string& bytes) { std::ofstream(file()) << bytes; }
};

TEST_F(LocalGameServicesTest, BeforeSignInNothingShowsAndReportsAreDropped) {
    LocalGameServices services(file());
    services.ShowLeaderboards();
    services.ReportScore("RUNNER_BEST", 40);
    services.UnlockAchievement("FIRST_RUN");
    EXPECT_EQ(services.shownScreen(), GameServices::Screen::None);
    EXPECT_TRUE(services.leaderboards().empty());
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_TRUE(logs.Contains("[GameServices] The leaderboards cannot show before sign-in"));
}

TEST_F(LocalGameServicesTest, BestScoresAndAchievementsAreKeptOnceAndSurviveTheNextSignIn) {
    {
        LocalGameServices services(file());
        services.Initialise();
        services.ReportScore("RUNNER_BEST", 40);
        // The lower score comes second, so keeping the last report instead of the best would leave
        // 25 and fail the check for 40 below.
        services.ReportScore("RUNNER_BEST", 25);
        services.UnlockAchievement("FIRST_RUN");
        services.UnlockAchievement("FIRST_RUN");
        services.ShowAchievements();
        EXPECT_EQ(services.shownScreen(), GameServices::Screen::Achievements);
        services.CloseScreen();
        EXPECT_EQ(services.shownScreen(), GameServices::Screen::None);
    }
    LocalGameServices again(file());
    again.Initialise();
    EXPECT_EQ(again.leaderboards().at("RUNNER_BEST"), 40);
    EXPECT_EQ(again.achievements(), (std::vector<std::string>{"FIRST_RUN"}));
}

TEST_F(LocalGameServicesTest, ADamagedFileIsNamedSetAsideAndTheServicesStartEmpty) {
    const std::vector<std::string> damaged = {
        "not json",
        "[1, 2]",
        R"({"leaderboards": {"RUNNER_BEST": "many"}})",
        R"({"achievements": [7]})",
        R"({"leaderboards": [1]})",
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        // The copy set aside for the previous text must go first, or it could stand in for the one
        // this round has to make.
        std::filesystem::remove(file().string() + ".unreadable");
        Write(bytes);
        LocalGameServices services(file());
        services.Initialise();
        EXPECT_TRUE(services.IsInitialised());
        EXPECT_TRUE(services.leaderboards().empty());
        EXPECT_TRUE(services.achievements().empty());
        EXPECT_TRUE(logs.Contains(file().string() + " is unreadable"));
        // The copy holds the same bytes as the damaged file, so nothing the player had is lost.
        EXPECT_EQ(engine::files::Read(file().string() + ".unreadable"), bytes);
        EXPECT_FALSE(std::filesystem::exists(file()));
    }
}

}  // namespace
