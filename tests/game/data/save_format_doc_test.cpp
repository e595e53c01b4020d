// The commands of docs/save-format.md open a save file the game wrote, with standard tools only.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Files.h"
#include "game/data/EncryptedJsonSaver.h"
#include "game/data/GameDataStore.h"
#include "tests/support/EngineFixture.h"

namespace {

using TowerDefense::Game::GameDataStore;

const std::filesystem::path kDoc =
    std::filesystem::path(VORTHANIX_CONTENT_DIR).parent_path() / "docs/save-format.md";

// The shell block that follows the decrypt-commands marker.
std::string DecryptCommands() {
    const std::string doc = engine::files::Read(kDoc).value_or("");
    const std::size_t marker = doc.find("<!-- decrypt-commands -->");
    const std::size_t start = doc.find("```sh\n", marker);
    const std::size_t end = doc.find("\n```", start + 6);
    if (marker == std::string::npos || start == std::string::npos || end == std::string::npos) return {};
    return doc.substr(start + 6, end - start - 6);
}

struct ShellRun {
    int status = -1;
    std::string out;
};

ShellRun RunCommands(const std::string& commands, const std::string& deviceId,
                     const std::filesystem::path& save) {
    ::setenv("DEVICE_ID", deviceId.c_str(), 1);
    ::setenv("SAVE", save.c_str(), 1);
    const std::filesystem::path script = save.parent_path() / "decrypt.sh";
    EXPECT_EQ(engine::files::WriteDurably(script, "set -eu\n" + commands + "\n"), "");
    ShellRun run;
    FILE* pipe = ::popen(("bash " + script.string() + " 2>/dev/null").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class SaveFormatDocTest : public testing_support::EngineTest {};

TEST_F(SaveFormatDocTest, TheDocumentedCommandsOpenAFileTheGameWrote) {
    if (std::system("command -v python3 >/dev/null && command -v openssl >/dev/null") != 0)
        GTEST_SKIP() << "python3 or openssl is not installed; the documented commands cannot be run";
    const std::string commands = DecryptCommands();
    ASSERT_FALSE(commands.empty()) << "no decrypt commands found in " << kDoc;

    GameDataStore record;
    record.currency = 4321;
    record.musicVolume = 0.3f;
    record.CompleteLevel("1", 3);
    // A plain identifier and one with characters outside ASCII, which both sides turn into '?'.
    for (const std::string deviceId :
         {"0f3c9e2a7d5b4e1f8a6c0b9d2e4f7a1c", "machine-\xC3\xA9t\xC3\xA9-\xE2\x82\xAC"}) {
        {
            engine::Engine device(engine::EngineOptions{dataFolder(), deviceId, 1});
            Core::Data::EncryptedJsonSaver<GameDataStore>("save").Save(record);
        }
        const ShellRun opened = RunCommands(commands, deviceId, dataFolder() / "save");
        EXPECT_EQ(opened.status, 0) << deviceId;
        EXPECT_EQ(opened.out, record.ToJson()) << deviceId;

        // A wrong key usually fails the padding check; about one time in 256 the padding happens to
        // pass, and then the text is noise rather than the record.
        const ShellRun wrong = RunCommands(commands, "another-device", dataFolder() / "save");
        EXPECT_TRUE(wrong.status != 0 || wrong.out != record.ToJson())
            << "the wrong identifier must not open the record";
    }
}

}  // namespace
