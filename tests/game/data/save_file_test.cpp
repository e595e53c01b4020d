// The save file: its enciphered format, the record's JSON form, and every way a file can fail to load.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "game/data/EncryptedJsonSaver.h"
#include "game/data/GameDataStore.h"
#include "game/data/SaveCipher.h"
#include "game/data/SaveDataError.h"
#include "tests/support/EngineFixture.h"

namespace {

using Core::Data::EncryptedJsonSaver;
using Core::Data::JsonSaver;
using Core::Data::SaveDataError;
using TowerDefense::Game::GameDataStore;
using TowerDefense::Game::LevelSaveData;

using Saver = EncryptedJsonSaver<GameDataStore>;

// Tests put bytes in the one file "save" either through the saver or through the write helpers,
// which can store content Save would not produce, and then check what Load makes of it.
class SaveFileTest : public testing_support::EngineTest {
protected:
    // A file that cannot be read gives the same empty string as an empty file.
    std::string Bytes() const { return engine::files::Read(saver.filename()).value_or(""); }
    void WriteBytes(std::string_view bytes) const {
        ASSERT_EQ(engine::files::WriteDurably(saver.filename(), bytes), "");
    }
    // A file of the game's format holding `text`, enciphered for this device.
    void WriteSealedText(std::string_view text) const {
        // The key must match the saver's own; with another one Load would throw for the key and
        // hide what it does with the text.
        const auto key = Core::Data::cipher::DeriveKey(Saver::GetUniqueDeviceBytes(), Saver::s_Salt);
        WriteBytes(Core::Data::cipher::Seal(key, Core::Data::cipher::RandomVector(), text));
    }
    // For files that must load: a failed expectation does not stop the test, and callers
    // dereference the result.
    std::optional<GameDataStore> Load() {
        std::optional<GameDataStore> loaded;
        EXPECT_TRUE(saver.Load(loaded));
        return loaded;
    }

    Saver saver{"save"};
};

GameDataStore SampleRecord() {
    GameDataStore record;
    // 0.1 has no exact binary form, so this shows that the shortest text is written. The currency
    // is the largest 32-bit value, and the zero gems differ from the default of 10.
    record.masterVolume = 0.1f;
    record.currency = 2147483647;
    record.gemsCurrency = 0;
    record.completedLevels = {{"1", 3}, {"2", 0}};
    return record;
}

// Compares the JSON text, so a difference counts only in members that ToJson writes.
void ExpectSameRecord(const GameDataStore& a, const GameDataStore& b) {
    EXPECT_EQ(a.ToJson(), b.ToJson());
}

TEST_F(SaveFileTest, LivesInTheDataFolderUnderItsBaseName) {
    EXPECT_EQ(saver.filename(), dataFolder().string() + "/save");
    EXPECT_FALSE(std::filesystem::exists(saver.filename())) << "constructing a saver touches no file";
}

TEST_F(SaveFileTest, TheRecordIsOneLineOfJsonWithItsMembersInOrder) {
    EXPECT_EQ(GameDataStore().ToJson(),
              R"({"masterVolume":1.0,"sfxVolume":1.0,"musicVolume":1.0,"currency":100,"gemsCurrency":10,)"
              R"("spinCurrency":1,"completedLevels":[]})");
    EXPECT_EQ(
        SampleRecord().ToJson(),
        R"({"masterVolume":0.1,"sfxVolume":1.0,"musicVolume":1.0,"currency":2147483647,"gemsCurrency":0,)"
        R"("spinCurrency":1,"completedLevels":[{"id":"1","numberOfStars":3},{"id":"2","numberOfStars":0}]})");
}

TEST_F(SaveFileTest, TwoSavesOfOneRecordDifferAndBothLoadToIt) {
    const GameDataStore record = SampleRecord();
    saver.Save(record);
    const std::string first = Bytes();
    saver.Save(record);
    const std::string second = Bytes();

    for (const std::string& bytes : {first, second}) {
        ASSERT_GT(bytes.size(), 16u);
        // The first 16 bytes are the vector; the rest must be whole 16-byte blocks.
        EXPECT_EQ((bytes.size() - 16) % 16, 0u);
    }
    EXPECT_NE(first.substr(0, 16), second.substr(0, 16)) << "a new vector for every save";
    EXPECT_NE(first.substr(16), second.substr(16));
    for (const std::string& bytes : {first, second}) {
        // The second save replaced the first, so each copy is put back before loading.
        WriteBytes(bytes);
        ExpectSameRecord(*Load(), record);
    }
}

TEST_F(SaveFileTest, WithoutAFileLoadFindsNoRecord) {
    // Starts filled, to prove that Load empties it when there is no file.
    std::optional<GameDataStore> loaded = GameDataStore();
    EXPECT_FALSE(saver.Load(loaded));
    EXPECT_FALSE(loaded.has_value());
}

TEST_F(SaveFileTest, DeleteRemovesTheFile) {
    saver.Save(GameDataStore());
    saver.Delete();
    EXPECT_FALSE(std::filesystem::exists(saver.filename()));
    EXPECT_NO_THROW(saver.Delete());
}

TEST_F(SaveFileTest, AFileFromAnotherDeviceCannotBeRead) {
    {
        // The scope ends this engine before the load, so the same file is written under one
        // identifier and read under another.
        engine::Engine otherDevice(engine::EngineOptions{dataFolder(), "another-device", 1});
        Saver(std::string("save")).Save(SampleRecord());
    }
    std::optional<GameDataStore> loaded;
    EXPECT_THROW(saver.Load(loaded), SaveDataError);
}

TEST_F(SaveFileTest, ACutFileCannotBeRead) {
    saver.Save(SampleRecord());
    const std::string whole = Bytes();
    for (std::size_t length : {std::size_t{0}, std::size_t{15}, std::size_t{16}, std::size_t{17},
                               std::size_t{31}, whole.size() - 1, whole.size() - 15}) {
        // Lengths 0 and 15 cut into the vector, and 16 leaves nothing after it. The others end
        // inside a block: 17 and whole - 15 leave one byte of it, 31 and whole - 1 leave 15.
        WriteBytes(whole.substr(0, length));
        std::optional<GameDataStore> loaded;
        EXPECT_THROW(saver.Load(loaded), SaveDataError) << "cut to " << length << " of " << whole.size();
    }
}

TEST_F(SaveFileTest, TextThatIsNoRecordCannotBeRead) {
    // Several numbers lie just out of range: 2147483648 is one above the 32-bit maximum,
    // -2147483649 one below the minimum. 4294967296 is 2^32, which would become 0 if cut to 32
    // bits, and 1e39 fits a double but not a float.
    const std::vector<std::string> notRecords = {
        "",
        " ",
        "[]",
        "\"save\"",
        "{\"currency\":100",
        R"({"currency":"100"})",
        R"({"currency":100.5})",
        R"({"currency":2147483648})",
        R"({"gemsCurrency":-2147483649})",
        R"({"spinCurrency":18446744073709551616})",
        R"({"masterVolume":"loud"})",
        R"({"sfxVolume":1e39})",
        R"({"musicVolume":null})",
        R"({"completedLevels":{}})",
        R"({"completedLevels":[1]})",
        R"({"completedLevels":[{"id":2,"numberOfStars":1}]})",
        R"({"completedLevels":[{"id":"2","numberOfStars":4294967296}]})",
    };
    for (const std::string& text : notRecords) {
        // Sealed with the right key, so the refusal comes from the text; the direct FromJson call
        // below confirms it without the cipher.
        WriteSealedText(text);
        std::optional<GameDataStore> loaded;
        EXPECT_THROW(saver.Load(loaded), SaveDataError) << text;
        EXPECT_THROW(GameDataStore::FromJson(text), SaveDataError) << text;
    }
}

TEST_F(SaveFileTest, MissingMembersTakeTheNewRecordValuesAndUnknownOnesAreIgnored) {
    WriteSealedText(
        R"({"currency":5,"musicVolume":0.25,"somethingNew":[1,2],"completedLevels":[{"id":"3"}]})");
    const GameDataStore loaded = *Load();
    EXPECT_EQ(loaded.currency, 5);
    // 0.25 is exact in binary, so comparing with equality is sound.
    EXPECT_EQ(loaded.musicVolume, 0.25f);
    EXPECT_EQ(loaded.gemsCurrency, 10);
    EXPECT_EQ(loaded.spinCurrency, 1);
    EXPECT_EQ(loaded.masterVolume, 1.0f);
    EXPECT_EQ(loaded.completedLevels, (std::vector<LevelSaveData>{{"3", 0}}));
}

TEST_F(SaveFileTest, ThePlainSaverWritesTheSameTextWithoutTheCipher) {
    JsonSaver<GameDataStore> plain("plain.json");
    plain.Save(SampleRecord());
    // A missing file fails here too, since an empty optional never equals a string.
    EXPECT_EQ(engine::files::Read(plain.filename()), SampleRecord().ToJson());
    std::optional<GameDataStore> loaded;
    ASSERT_TRUE(plain.Load(loaded));
    ExpectSameRecord(*loaded, SampleRecord());
}

TEST_F(SaveFileTest, TheDeviceIdentifierIsUsedAsSevenBitAscii) {
    engine::Engine device(engine::EngineOptions{dataFolder(), "dev\xC3\xA9-\xE2\x82\xAC!", 1});
    EXPECT_EQ(Saver::GetUniqueDeviceBytes(), "dev?-?!");
}

}  // namespace
