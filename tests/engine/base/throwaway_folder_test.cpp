// Writes below a throwaway folder (a script's temporary data folder) skip the flush to disk, and only
// those: the folder holds whole path components, and only while its guard lives.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Files.h"
#include "frontend/program/TemporaryFolder.h"

namespace {

using engine::files::IsThrowaway;
using engine::files::ThrowawayFolder;

TEST(ThrowawayFolder, HoldsWholePathComponentsWhileItLives) {
    {
        const ThrowawayFolder run("/data/run");
        const ThrowawayFolder other("/data/other/");  // a trailing separator names the same folder
        const struct {
            const char* path;
            bool throwaway;
        } cases[] = {
            {"/data/run", true},          {"/data/run/save", true},          {"/data/run/a/../save", true},
            {"/data/other/save", true},   {"/data/runner/save", false},      {"/data", false},
            {"/data/run/../save", false}, {"relative/data/run/save", false},
        };
        for (const auto& c : cases)
            EXPECT_EQ(IsThrowaway(c.path), c.throwaway) << c.path;
    }
    EXPECT_FALSE(IsThrowaway("/data/run/save"));
    EXPECT_FALSE(IsThrowaway("/data/other/save"));
}

TEST(ThrowawayFolder, AWriteThereStillReplacesTheWholeFile) {
    const frontend::TemporaryFolder temporary;
    const ThrowawayFolder throwaway(temporary.path());
    const std::filesystem::path file = temporary.path() / "save";
    ASSERT_EQ(engine::files::WriteDurably(file, "first, longer text"), "");
    ASSERT_EQ(engine::files::WriteDurably(file, "second"), "");
    EXPECT_EQ(engine::files::Read(file), "second");
    EXPECT_EQ(engine::files::RemoveInterruptedWrites(file), 0);  // no temporary file left beside it
}

}  // namespace
