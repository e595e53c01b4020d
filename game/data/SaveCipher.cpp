#include "game/data/SaveCipher.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <limits>
#include <memory>

#include "game/data/SaveDataError.h"

namespace Core::Data::cipher {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The library is started once, without what the save file never uses: the machine's OpenSSL settings
// file (the file's cipher is fixed), the texts of its error codes (our errors say what failed), its
// tables of every cipher and digest by name (ours are taken directly) and its clean-up at exit, which
// only frees memory the process gives back anyway. Each costs a start-up up to a few hundred microseconds.
void StartLibrary() {
    static const bool started =
        OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG | OPENSSL_INIT_NO_LOAD_CRYPTO_STRINGS |
                                OPENSSL_INIT_NO_ADD_ALL_CIPHERS | OPENSSL_INIT_NO_ADD_ALL_DIGESTS |
                                OPENSSL_INIT_NO_ATEXIT,
                            nullptr) == 1;
    if (!started) throw SaveDataError("cannot start the save file's cipher library");
}

CipherContext NewContext() {
    StartLibrary();
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) throw SaveDataError("cannot set up the save file's cipher");
    return context;
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// EVP takes lengths as int; a save file never comes near that, but outside input could.
int LengthOf(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2))
        throw SaveDataError("the save file is too large");
    return static_cast<int>(text.size());
}

}  // namespace

Key DeriveKey(std::string_view password, std::span<const unsigned char> salt) {
    StartLibrary();
    Key key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), LengthOf(password), salt.data(), static_cast<int>(salt.size()),
                          kKeyIterations, EVP_sha1(), static_cast<int>(key.size()), key.data()) != 1)
        throw SaveDataError("cannot derive the save file's key");
    return key;
}

Vector RandomVector() {
    StartLibrary();
    Vector vector{};
    if (RAND_bytes(vector.data(), static_cast<int>(vector.size())) != 1)
        throw SaveDataError("the system's secure random generator failed");
    return vector;
}

std::string Seal(const Key& key, const Vector& vector, std::string_view text) {
    const CipherContext context = NewContext();
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), vector.data()) != 1)
        throw SaveDataError("cannot start the save file's cipher");
    std::string out(kVectorLength + text.size() + kBlockLength, '\0');
    std::copy(vector.begin(), vector.end(), out.begin());
    auto* cipherText = reinterpret_cast<unsigned char*>(out.data() + kVectorLength);
    int written = 0;
    int finished = 0;
    if (EVP_EncryptUpdate(context.get(), cipherText, &written, Bytes(text), LengthOf(text)) != 1 ||
        EVP_EncryptFinal_ex(context.get(), cipherText + written, &finished) != 1)
        throw SaveDataError("cannot encipher the save file");
    out.resize(kVectorLength + static_cast<std::size_t>(written + finished));
    return out;
}

std::string Open(const Key& key, std::string_view fileBytes) {
    if (fileBytes.size() < kVectorLength + kBlockLength ||
        (fileBytes.size() - kVectorLength) % kBlockLength != 0)
        throw SaveDataError("the save file is " + std::to_string(fileBytes.size()) +
                            " bytes long, not 16 plus a multiple of 16: it is incomplete");
    const std::string_view cipherText = fileBytes.substr(kVectorLength);
    const CipherContext context = NewContext();
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), Bytes(fileBytes)) != 1)
        throw SaveDataError("cannot start the save file's cipher");
    std::string text(cipherText.size() + kBlockLength, '\0');
    auto* plain = reinterpret_cast<unsigned char*>(text.data());
    int written = 0;
    int finished = 0;
    if (EVP_DecryptUpdate(context.get(), plain, &written, Bytes(cipherText), LengthOf(cipherText)) != 1 ||
        EVP_DecryptFinal_ex(context.get(), plain + written, &finished) != 1) {
        ERR_clear_error();
        throw SaveDataError(
            "the save file cannot be deciphered: it was written on another device or is damaged");
    }
    text.resize(static_cast<std::size_t>(written + finished));
    return text;
}

}  // namespace Core::Data::cipher
