// The save-file loader against arbitrary bytes: as a file (the cipher's length and padding checks) and as
// deciphered text (the record reader's checks). Nothing may crash; a record that loads must write out and
// read back to itself.
//
// With clang, instrumenting the libraries too (the target's own flags cover only this file):
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
//         -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined
//   cmake --build build/fuzz -j8 --target save_file_fuzz
//   mkdir -p /tmp/save-corpus
//   build/fuzz/fuzz/save_file_fuzz -max_total_time=240 /tmp/save-corpus fuzz/corpus/save_file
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
