// The key/value settings store and its file.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Files.h"
#include "engine/settings/SettingsStore.h"
#include "tests/support/EngineFixture.h"

namespace {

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
    EXPECT_EQ(s.GetInt("quality", 7), 7);
    EXPECT_FLOAT_EQ(s.GetFloat("LookSensitivity"), 5.5f);
    EXPECT_EQ(s.GetInt("LookSensitivity", -1), -1);  // held as a float
    EXPECT_EQ(s.GetString("Name"), "ember");
    EXPECT_TRUE(s.HasKey("Name"));
    s.DeleteKey("Name");
    EXPECT_FALSE(s.HasKey("Name"));
    EXPECT_EQ(s.GetString("Name", "none"), "none");
}

TEST_F(SettingsTest, FlushAndQuitKeepValuesForTheNextRun) {
    engine().settings().SetInt("LevelNumber", 4);
    ASSERT_TRUE(engine().settings().Flush());
    engine().settings().SetFloat("Volume", 0.25f);  // written at quit
    RestartEngine();
    EXPECT_EQ(engine().settings().GetInt("LevelNumber"), 4);
    EXPECT_FLOAT_EQ(engine().settings().GetFloat("Volume"), 0.25f);
}

TEST_F(SettingsTest, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    for (const char* text : {"{not json", "[1,2]", "{\"Quality\": {\"int\": \"two\"}}", ""}) {
        ASSERT_TRUE(engine::files::WriteDurably(file(), text).empty());
        engine::LogCapture capture;
        engine::SettingsStore store(file());
        EXPECT_TRUE(store.values().empty()) << text;
        EXPECT_TRUE(capture.Contains("is unreadable")) << text;
        EXPECT_TRUE(std::filesystem::exists(file().string() + ".unreadable")) << text;
        EXPECT_FALSE(std::filesystem::exists(file())) << text;
    }
}

TEST_F(SettingsTest, TheFileRoundTripsEveryType) {
    const std::map<std::string, engine::SettingsStore::Value> values{
        {"a", 1}, {"b", -2.5f}, {"c", std::string("x \"quoted\"\n")}, {"PostProcessing", 0}};
    EXPECT_EQ(engine::SettingsStore::Parse(engine::SettingsStore::Serialize(values)), values);
}

}  // namespace
