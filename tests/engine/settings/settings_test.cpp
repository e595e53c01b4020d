// The key/value settings store and its file.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "engine/base/Files.h"
#include "engine/settings/SettingsStore.h"
#include "tests/support/EngineFixture.h"

namespace {

// Tests use the store in two ways: through the running engine, with RestartEngine to see what
// lasts, or by writing file() by hand and opening a separate SettingsStore on it to see how it
// loads.
class SettingsTest : public testing_support::EngineTest {
protected:
    std::filesystem::path file() { return dataFolder() / "settings.json"; }
};

TEST_F(SettingsTest, TypedValuesWithDefaultsAndCaseSensitiveKeys) {
    engine::SettingsStore& s = engine().settings();
    s.SetInt("Quality", 2);
    s.SetFloat("LookSensitivity", 5.5f);
    s.SetString("Name", "ember");
    EXPECT_EQ(s.GetInt("Quality"), 2);
    // A key that differs only in case is a missing key, so the caller's default comes back.
    EXPECT_EQ(s.GetInt("quality", 7), 7);
    EXPECT_FLOAT_EQ(s.GetFloat("LookSensitivity"), 5.5f);
    // A value held under another type also yields the default; it is not converted, so 5.5 does
    // not become 5.
    EXPECT_EQ(s.GetInt("LookSensitivity", -1), -1);  // held as a float
    EXPECT_EQ(s.GetString("Name"), "ember");
    EXPECT_TRUE(s.HasKey("Name"));
    s.DeleteKey("Name");
    EXPECT_FALSE(s.HasKey("Name"));
    EXPECT_EQ(s.GetString("Name", "none"), "none");
}

// Two routes to the disk are told apart: LevelNumber is saved by Flush, while Volume is set after
// it and can only survive through the write made when the engine quits.
TEST_F(SettingsTest, FlushAndQuitKeepValuesForTheNextRun) {
    engine().settings().SetInt("LevelNumber", 4);
    ASSERT_TRUE(engine().settings().Flush());
    engine().settings().SetFloat("Volume", 0.25f);  // written at quit
    RestartEngine();
    EXPECT_EQ(engine().settings().GetInt("LevelNumber"), 4);
    EXPECT_FLOAT_EQ(engine().settings().GetFloat("Volume"), 0.25f);
}

TEST_F(SettingsTest, AFileThatIsNotAJsonObjectIsSetAsideAndTheStoreStartsEmpty) {
    // "[1,2]" and "\"text\"" are valid JSON, so parsing alone is not enough: the top level has to
    // be an object.
    for (const char* text : {"{not json", "[1,2]", "\"text\"", ""}) {
        ASSERT_TRUE(engine::files::WriteDurably(file(), text).empty());
        // The capture has to exist before the store, because the file is read, and its trouble
        // logged, while the store is constructed.
        engine::LogCapture capture;
        engine::SettingsStore store(file());
        EXPECT_TRUE(store.values().empty()) << text;
        EXPECT_TRUE(capture.Contains("is unreadable")) << text;
        EXPECT_TRUE(capture.Contains("set aside as " + file().string() + ".unreadable")) << text;
        // All four rounds use the same target name, so from the second round on the file set aside
        // must replace the one left by the round before.
        EXPECT_TRUE(std::filesystem::exists(file().string() + ".unreadable")) << text;
        EXPECT_FALSE(std::filesystem::exists(file())) << text;
    }
}

// Each entry a number type cannot hold, or of no known type, is dropped with a line naming its key; the
// other keys stay, and the next write leaves the bad one out.
TEST_F(SettingsTest, AnUnreadableEntryDropsThatKeyOnly) {
    // The numbers sit just outside what the types hold: the largest float is about 3.4e38, and
    // 32-bit integers run from -2147483648 to 2147483647, so both int cases miss by one.
    const struct {
        const char* entry;
        const char* why;
    } cases[] = {
        {R"({"float": 1e39})", "beyond float range"}, {R"({"float": -1e39})", "beyond float range, negative"},
        {R"({"int": 2147483648})", "beyond 32 bits"}, {R"({"int": -2147483649})", "beyond 32 bits, negative"},
        {R"({"int": "two"})", "wrong type"},          {R"({"float": null})", "null"},
        {R"({"colour": 3})", "unknown type"},         {R"(7)", "not a typed value"},
    };
    for (const auto& c : cases) {
        // The bad entry stands among good ones, so loading has to carry on after refusing it.
        const std::string text = std::string(R"({"Music": {"int": 1}, "Bad": )") + c.entry +
                                 R"(, "Volume": {"float": 0.5}, "Name": {"string": "ember"}})";
        ASSERT_TRUE(engine::files::WriteDurably(file(), text).empty());
        {
            // The inner block ends this store and its capture before the file is opened again
            // below, so the second store depends only on what Flush wrote.
            engine::LogCapture capture;
            engine::SettingsStore store(file());
            EXPECT_FALSE(store.HasKey("Bad")) << c.why;
            EXPECT_EQ(store.GetInt("Music"), 1) << c.why;
            EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.5f) << c.why;
            EXPECT_EQ(store.GetString("Name"), "ember") << c.why;
            EXPECT_TRUE(capture.Contains("key \"Bad\"")) << c.why;
            EXPECT_FALSE(capture.Contains("is unreadable")) << c.why;
            EXPECT_TRUE(store.Flush());
        }
        // One bad entry is no reason to set the whole file aside; that is kept for files that
        // cannot be read as an object at all.
        EXPECT_FALSE(std::filesystem::exists(file().string() + ".unreadable")) << c.why;
        const engine::SettingsStore again(file());
        // Music, Volume and Name.
        EXPECT_EQ(again.values().size(), 3u) << c.why;
        EXPECT_EQ(again.GetInt("Music"), 1) << c.why;
    }
}

TEST_F(SettingsTest, AFloatBeyondRangeNeverReachesTheFile) {
    engine::SettingsStore& s = engine().settings();
    s.SetFloat("Volume", 0.5f);
    for (const float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()}) {
        engine::LogCapture capture;
        // A refused value must leave the earlier one in place, neither clearing the key nor
        // clamping to the largest float.
        s.SetFloat("Volume", bad);
        EXPECT_TRUE(capture.Contains("Setting \"Volume\" refused"));
        EXPECT_FLOAT_EQ(s.GetFloat("Volume"), 0.5f);
    }
    // A valid change and a Flush follow the refusals, so the file read after the restart was
    // written with whatever they left in the store.
    s.SetInt("Music", 0);
    ASSERT_TRUE(s.Flush());
    RestartEngine();
    EXPECT_FLOAT_EQ(engine().settings().GetFloat("Volume"), 0.5f);
    EXPECT_EQ(engine().settings().GetInt("Music"), 0);
    // Only in-range numbers are accepted from outside.
    EXPECT_TRUE(engine::SettingsStore::FitsFloat(3.4e38));
    // These literals are doubles: 3.4e38 lies just below the largest float, about 3.4028e38, and
    // 1e39 lies above it, so the question has to be asked before narrowing to float.
    EXPECT_FALSE(engine::SettingsStore::FitsFloat(1e39));
    EXPECT_FALSE(engine::SettingsStore::FitsFloat(-1e39));
}

// The log names where the file went only when it did go there.
TEST_F(SettingsTest, AFileThatCannotBeSetAsideIsSaidSo) {
    ASSERT_TRUE(engine::files::WriteDurably(file(), "{broken").empty());
    std::filesystem::create_directory(file().string() + ".unreadable");  // a folder in the way of the rename
    // A file inside keeps the folder from being removed the way an empty one could be, so the name
    // stays taken.
    ASSERT_TRUE(engine::files::WriteDurably(file().string() + ".unreadable/x", "x").empty());
    engine::LogCapture capture;
    engine::SettingsStore store(file());
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(capture.Contains("cannot be set aside"));
    EXPECT_FALSE(capture.Contains("set aside as"));
}

TEST_F(SettingsTest, TemporaryFilesOfInterruptedWritesGoAtTheNextStart) {
    engine().settings().SetInt("Music", 1);
    // This first restart puts a real settings file on disk, so the last check can show that the
    // cleanup spared it.
    RestartEngine();
    // The leftover carries the settings file's name between a leading dot and a random-looking
    // ending, and its text stops in the middle of a key, as after a write cut short.
    ASSERT_TRUE(engine::files::WriteDurably(dataFolder() / ".settings.json.Zx81Qa", "{\"Mus").empty());
    RestartEngine();
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / ".settings.json.Zx81Qa"));
    EXPECT_EQ(engine().settings().GetInt("Music"), 1);
}

TEST_F(SettingsTest, TheFileRoundTripsEveryType) {
    // The string holds a quote and a line break, which JSON must escape, and -2.5 has an exact
    // binary form, so the maps can be compared for plain equality.
    const std::map<std::string, engine::SettingsStore::Value> values{
        {"a", 1}, {"b", -2.5f}, {"c", std::string("x \"quoted\"\n")}, {"PostProcessing", 0}};
    const auto parsed = engine::SettingsStore::Parse(engine::SettingsStore::Serialize(values));
    EXPECT_EQ(parsed.values, values);
    EXPECT_TRUE(parsed.refused.empty());
}

}  // namespace
