/*
 * Puts encryption between the JSON text and the disk. Writing gathers the whole text in memory and
 * seals it at the end; reading loads the whole file, opens it and hands back a reader over the
 * plain text. Both directions derive the key the same way and must keep doing so, or saved files
 * stop opening.
 */
#include "game/data/EncryptedJsonSaver.h"

#include "engine/base/Files.h"
#include "engine/loop/Engine.h"
#include "game/data/SaveDataError.h"

namespace Core::Data::encrypted_files {
namespace {

// Holds the text until Close, then enciphers it and replaces the file in one durable write.
class EncryptingWriter : public TextWriter {
public:
    EncryptingWriter(std::string path, const cipher::Key& key, const cipher::Vector& vector)
        : m_path(std::move(path)), m_key(key), m_vector(vector) {}

    void Write(std::string_view text) override { m_text.append(text); }
    // A writer destroyed without Close leaves the existing file as it was. A failed write is
    // thrown, so the caller learns that nothing was saved.
    void Close() override {
        const std::string bytes = cipher::Seal(m_key, m_vector, m_text);
        if (const std::string error = engine::files::WriteDurably(m_path, bytes); !error.empty())
            throw SaveDataError(error);
    }

private:
    std::string m_path;
    cipher::Key m_key;
    cipher::Vector m_vector;
    std::string m_text;
};

}  // namespace

std::string UniqueDeviceBytes() {
    const std::string& id = engine::Engine::Current().app().deviceId();
    std::string ascii;
    ascii.reserve(id.size());
    for (const char c : id) {
        const auto byte = static_cast<unsigned char>(c);
        // The bytes C3 A9, one character, give a '?' for C3 and nothing for A9. Changing this
        // mapping changes the key.
        if (byte < 0x80)
            ascii.push_back(c);
        else if ((byte & 0xC0) != 0x80)  // the first byte of a multi-byte character
            ascii.push_back('?');
    }
    return ascii;
}

std::unique_ptr<TextWriter> OpenWriter(std::string path, std::span<const unsigned char> salt) {
    const cipher::Key key = cipher::DeriveKey(UniqueDeviceBytes(), salt);
    return std::make_unique<EncryptingWriter>(std::move(path), key, cipher::RandomVector());
}

std::unique_ptr<TextReader> OpenReader(const std::string& path, std::span<const unsigned char> salt) {
    const std::string bytes = OpenFileReader(path)->ReadToEnd();
    const cipher::Key key = cipher::DeriveKey(UniqueDeviceBytes(), salt);
    // No vector is passed because it stands at the front of the bytes.
    return TextReaderOver(cipher::Open(key, bytes));
}

}  // namespace Core::Data::encrypted_files
