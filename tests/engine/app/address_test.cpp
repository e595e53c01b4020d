// Addresses leave the game only as web or mail addresses, through the opener the front-end chose.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/AddressOpener.h"
#include "tests/support/EngineFixture.h"

namespace {

using AddressTest = testing_support::EngineTest;

TEST(Address, OnlyWebAndMailAddressesAreOpenable) {
    struct Case {
        const char* address;
        bool openable;
    };
    // The scheme is compared without regard to case. A web address needs "//" and something after
    // it, which mailto does not; spaces and line breaks are refused anywhere. A leading dash is
    // refused too, since a program handed such a text could take it for an option.
    const Case cases[] = {
        {"https://example.org/help", true},
        {"HTTP://example.org", true},
        {"mailto:team@example.org", true},
        {"-n", false},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https:", false},
        {"https:example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n-x", false},
        {"", false},
        {"example.org", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::AppServices::IsOpenableAddress(c.address), c.openable) << c.address;
}

TEST_F(AddressTest, ARefusedAddressReachesNoOpenerAndIsLogged) {
    std::vector<std::string> handed;
    // The list keeps what the opener is handed, so it shows exactly which addresses got through.
    engine().app().SetAddressOpener([&](const std::string& address) { handed.push_back(address); });
    EXPECT_FALSE(engine().app().OpenAddress("--version"));
    EXPECT_TRUE(engine().app().OpenAddress("https://example.org/help"));
    EXPECT_EQ(handed, std::vector<std::string>{"https://example.org/help"});
    EXPECT_EQ(engine().app().openedAddresses(), handed);
    EXPECT_TRUE(logs.Contains("Address refused (only http, https and mailto open): --version"));
}

TEST(AddressOpener, StartsTheChosenProgramWithoutWaitingForIt) {
    testing_support::TempFolder folder;
    const auto program = folder.path() / "slow-opener";
    const auto record = folder.path() / "opened.txt";
    // The script sleeps a second, then writes its first argument to the record. The stream is a
    // temporary, closed at the end of this statement; the system may refuse to run a file still
    // open for writing.
    std::ofstream(program) << "#!/bin/sh\nsleep 1\nprintf '%s' \"$1\" > '" << record.string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    setenv(engine::AddressOpener::kProgramVariable, program.c_str(), 1);
    {
        engine::AddressOpener opener;
        // The opener reads the variable when it is constructed, so it can be cleared before Open
        // and does not leak into other tests.
        unsetenv(engine::AddressOpener::kProgramVariable);
        EXPECT_EQ(opener.program(), program.string());
        opener.Open("https://example.org/slow");
        // The program sleeps before it writes: had the call waited for it, the record would be there.
        EXPECT_FALSE(std::filesystem::exists(record));
    }
    // At most 100 waits of 50 ms, five seconds in all, for a script that sleeps one; the loop ends
    // as soon as the record exists.
    for (int i = 0; i < 100 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(record);
    std::string opened;
    std::getline(in, opened);
    EXPECT_EQ(opened, "https://example.org/slow");
}

TEST(AddressOpener, DefaultsToTheDesktopOpenerAndLogsAProgramThatCannotStart) {
    // Cleared first, so that a value from the caller's environment cannot decide the default.
    unsetenv(engine::AddressOpener::kProgramVariable);
    EXPECT_EQ(engine::AddressOpener().program(), "xdg-open");
    // Has to exist before Open is called, or the message would not be captured.
    engine::LogCapture logs;
    setenv(engine::AddressOpener::kProgramVariable, "/nonexistent/opener", 1);
    engine::AddressOpener missing;
    unsetenv(engine::AddressOpener::kProgramVariable);
    // Open does not throw when the program cannot start. The failure is already in the log when
    // the call returns, so no wait is needed.
    missing.Open("https://example.org");
    EXPECT_TRUE(logs.Contains("/nonexistent/opener does not start"));
}

}  // namespace
