// The save-file loader against arbitrary bytes: as a file (the cipher's length and padding checks) and as
// deciphered text (the record reader's checks). Nothing may crash; a record that loads must write out and
// read back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/EncryptedJsonSaver.h"
#include "game/data/GameDataStore.h"
#include "game/data/SaveCipher.h"
#include "game/data/SaveDataError.h"

namespace {

using TowerDefense::Game::GameDataStore;

void ReadRecord(std::string_view text) {
    std::optional<GameDataStore> record;
    try {
        record = GameDataStore::FromJson(text);
    } catch (const Core::Data::SaveDataError&) {
        return;
    }
    const std::string written = record->ToJson();
    if (GameDataStore::FromJson(written).ToJson() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Core::Data::cipher::Key key =
        Core::Data::cipher::DeriveKey("fuzz-device", Core::Data::EncryptedJsonSaver<GameDataStore>::s_Salt);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        ReadRecord(Core::Data::cipher::Open(key, input));
    } catch (const Core::Data::SaveDataError&) {
        // Nearly every input fails the cipher; the text path below reaches the record reader.
    }
    ReadRecord(input);
    return 0;
}
