#pragma once
// The saver the game uses: the JSON saver's text, enciphered under a key derived from this device's
// identifier, so that a save file opens only on the device that wrote it. The file is the 16-byte
// initialisation vector (new for every save) followed by AES-256-CBC/PKCS#7 of the UTF-8 text; the key is
// PBKDF2-HMAC-SHA1 of the identifier (1000 iterations, 32 bytes) with the salt below, derived again at every
// save and load and never stored. docs/save-format.md shows how to open a file by hand.
#include <array>
#include <memory>
#include <span>
#include <string>

#include "game/data/JsonSaver.h"
#include "game/data/SaveCipher.h"

namespace Core::Data {

namespace encrypted_files {
// Streams of the enciphered format for the file at `path`, keyed by this device and `salt`.
std::unique_ptr<TextWriter> OpenWriter(std::string path, std::span<const unsigned char> salt);
std::unique_ptr<TextReader> OpenReader(const std::string& path, std::span<const unsigned char> salt);
// The device identifier as 7-bit ASCII: every character outside it becomes one '?'.
std::string UniqueDeviceBytes();
}  // namespace encrypted_files

template <typename T>
requires JsonRecord<T>
class EncryptedJsonSaver : public JsonSaver<T> {
public:
    static constexpr std::size_t k_InitializationVectorLength = cipher::kVectorLength;
    static constexpr std::size_t k_KeyLength = cipher::kKeyLength;
    // Fixed for every build: files written under one salt cannot be read under another. It is no secret
    // (the format's documentation prints it); what keeps a file to its device is the identifier.
    static constexpr std::array<unsigned char, 32> s_Salt{
        0x17, 0xb1, 0xe4, 0x8b, 0x90, 0x5b, 0xb9, 0xaf, 0x34, 0xe6, 0x1a, 0x58, 0xd4, 0x25, 0xd4, 0x87,
        0xb0, 0x10, 0xeb, 0x11, 0xe1, 0x59, 0xe6, 0x44, 0x2f, 0xaf, 0xd4, 0x6b, 0x9e, 0x2f, 0x11, 0x3f};

    using JsonSaver<T>::JsonSaver;

    static std::string GetUniqueDeviceBytes() { return encrypted_files::UniqueDeviceBytes(); }

protected:
    std::unique_ptr<TextWriter> GetWriteStream() override {
        return encrypted_files::OpenWriter(this->filename(), s_Salt);
    }
    std::unique_ptr<TextReader> GetReadStream() override {
        return encrypted_files::OpenReader(this->filename(), s_Salt);
    }
};

}  // namespace Core::Data
