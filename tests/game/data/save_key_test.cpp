// The save file's key: PBKDF2-HMAC-SHA1 with 1000 rounds, the same bytes as the cipher library's own
// derivation, so that files written before and the documented openssl commands still open.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/data/EncryptedJsonSaver.h"
#include "game/data/GameDataStore.h"
#include "game/data/SaveCipher.h"

namespace {

namespace cipher = Core::Data::cipher;

std::string Hex(const cipher::Key& key) {
    std::string text;
    for (const unsigned char byte : key) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

cipher::Key LibraryKey(const std::string& password, const std::vector<unsigned char>& salt) {
    cipher::Key key{};
    EXPECT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                static_cast<int>(salt.size()), cipher::kKeyIterations, EVP_sha1(),
                                static_cast<int>(key.size()), key.data()),
              1);
    return key;
}

std::vector<unsigned char> BytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(SaveKey, IsTheLibrarysPbkdf2ForPasswordsShortLongAndEmpty) {
    const auto& gameSalt = Core::Data::EncryptedJsonSaver<TowerDefense::Game::GameDataStore>::s_Salt;
    const struct {
        std::string password;
        std::vector<unsigned char> salt;
    } cases[] = {
        {"0123456789abcdef0123456789abcdef", {gameSalt.begin(), gameSalt.end()}},  // a machine id
        {"", {gameSalt.begin(), gameSalt.end()}},
        {"device", {}},
        {std::string(64, 'k'), BytesOf("salt")},  // exactly one hash block: used as it is
        {std::string(65, 'k'), BytesOf("salt")},  // longer: hashed first
        {std::string(300, '?'), std::vector<unsigned char>(100, 0xa5)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(cipher::DeriveKey(c.password, c.salt)), Hex(LibraryKey(c.password, c.salt)))
            << "password of " << c.password.size() << " bytes, salt of " << c.salt.size();
}

TEST(SaveKey, MatchesAnIndependentDerivation) {
    // Python's hashlib.pbkdf2_hmac("sha1", b"password", b"salt", 1000, 32): the key spans two hash blocks.
    EXPECT_EQ(Hex(cipher::DeriveKey("password", BytesOf("salt"))),
              "6e88be8bad7eae9d9e10aa061224034fed48d03fcbad968b56006784539d5214");
}

}  // namespace
