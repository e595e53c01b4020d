// One currency write of the profile (key derivation, cipher, durable replace of the save file) beside its
// floor measured in the same run: PBKDF2 alone, AES of the same text, and a write, flush to disk, rename and
// flush of the folder (which makes the rename itself durable) of the same number of bytes, done with the
// bare library and system calls.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Scene.h"
#include "game/data/EncryptedJsonSaver.h"
#include "game/data/GameManager.h"

namespace {

using TowerDefense::Game::GameDataStore;
using TowerDefense::Game::GameManager;

constexpr const char* kDevice = "bench-device";

// Both sides write into the same folder on the disk the game's data folder is on.
std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / "vorthanix-save-bench";
}

// A profile with some progress, so that the text is of a realistic length.
constexpr int kLevels = 20;
int StarsOf(int level) {
    return level % 4;
}
GameDataStore Profile() {
    GameDataStore record;
    for (int level = 1; level <= kLevels; ++level)
        record.CompleteLevel(std::to_string(level), StarsOf(level));
    return record;
}

void CurrencyWrite(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    std::filesystem::remove_all(BenchFolder());
    engine::Engine engine(engine::EngineOptions{BenchFolder(), kDevice, 1});
    GameManager& manager = engine.scenes().active().CreateObject("Profile").AddComponent<GameManager>();
    Core::Game::LevelList story;
    for (int level = 1; level <= kLevels; ++level)
        story.levels.push_back({std::to_string(level), "", "", "", 10, 100});
    manager.levelList = &story;
    for (int level = 1; level <= kLevels; ++level)
        manager.CompleteLevel(std::to_string(level), StarsOf(level));
    std::int32_t coins = 0;
    for (auto _ : state)
        manager.SetCoinsCurrency(++coins);
    state.counters["items"] = 1;
}

void CurrencyWriteFloor(benchmark::State& state) {
    std::filesystem::create_directories(BenchFolder());
    const std::string text = Profile().ToJson();
    const auto& salt = Core::Data::EncryptedJsonSaver<GameDataStore>::s_Salt;
    const std::string folder = BenchFolder().string();
    const std::string target = (BenchFolder() / "floor").string();
    const std::string temporary = target + ".tmp";
    std::vector<unsigned char> bytes(16 + text.size() + 16);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        unsigned char key[32];
        PKCS5_PBKDF2_HMAC(kDevice, 12, salt.data(), 32, 1000, EVP_sha1(), 32, key);
        RAND_bytes(bytes.data(), 16);
        int written = 0;
        int finished = 0;
        EVP_EncryptInit_ex(context, EVP_aes_256_cbc(), nullptr, key, bytes.data());
        EVP_EncryptUpdate(context, bytes.data() + 16, &written,
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        EVP_EncryptFinal_ex(context, bytes.data() + 16 + written, &finished);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::write(fd, bytes.data(), static_cast<std::size_t>(16 + written + finished)) < 0 ||
            ::fsync(fd) != 0)
            state.SkipWithError("write failed");
        ::close(fd);
        ::rename(temporary.c_str(), target.c_str());
        const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (folderFd < 0 || ::fsync(folderFd) != 0) state.SkipWithError("folder flush failed");
        ::close(folderFd);
    }
    EVP_CIPHER_CTX_free(context);
    state.counters["items"] = 1;
}

}  // namespace

int main(int argc, char** argv) {
    const int result = bench_support::RunAndCompare(argc, argv,
                                                    {{{"CurrencyWrite", CurrencyWrite},
                                                      {"CurrencyWriteFloor", CurrencyWriteFloor},
                                                      "currency write",
                                                      benchmark::kMicrosecond}});
    std::filesystem::remove_all(BenchFolder());
    return result;
}
