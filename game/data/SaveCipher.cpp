#include "game/data/SaveCipher.h"

// The key is derived over the library's SHA-1 block functions (see DeriveKey), which OpenSSL 3 keeps but
// marks as deprecated.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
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

using Digest = std::array<unsigned char, SHA_DIGEST_LENGTH>;

// HMAC-SHA1 under one key, with the hash states after the key's inner and outer pads worked out once: each
// of PBKDF2's thousands of rounds then hashes only its own 20 bytes, twice.
class KeyedSha1 {
public:
    explicit KeyedSha1(std::string_view key) {
        std::array<unsigned char, SHA_CBLOCK> block{};
        if (key.size() > block.size())
            SHA1(Bytes(key), key.size(), block.data());
        else
            std::copy(key.begin(), key.end(), block.begin());
        m_inner = Padded(block, 0x36);
        m_outer = Padded(block, 0x5c);
        OPENSSL_cleanse(block.data(), block.size());
    }
    ~KeyedSha1() {
        OPENSSL_cleanse(&m_inner, sizeof m_inner);
        OPENSSL_cleanse(&m_outer, sizeof m_outer);
    }
    KeyedSha1(const KeyedSha1&) = delete;
    KeyedSha1& operator=(const KeyedSha1&) = delete;

    // The HMAC of the concatenated parts.
    Digest Of(std::initializer_list<std::span<const unsigned char>> parts) const {
        SHA_CTX state = m_inner;
        for (const auto part : parts)
            SHA1_Update(&state, part.data(), part.size());
        Digest digest;
        SHA1_Final(digest.data(), &state);
        state = m_outer;
        SHA1_Update(&state, digest.data(), digest.size());
        SHA1_Final(digest.data(), &state);
        OPENSSL_cleanse(&state, sizeof state);
        return digest;
    }

private:
    static SHA_CTX Padded(const std::array<unsigned char, SHA_CBLOCK>& key, unsigned char pad) {
        std::array<unsigned char, SHA_CBLOCK> padded;
        std::transform(key.begin(), key.end(), padded.begin(), [pad](unsigned char b) { return b ^ pad; });
        SHA_CTX state;
        SHA1_Init(&state);
        SHA1_Update(&state, padded.data(), padded.size());
        OPENSSL_cleanse(padded.data(), padded.size());
        return state;
    }

    SHA_CTX m_inner;
    SHA_CTX m_outer;
};

}  // namespace

// PBKDF2 (RFC 8018) with HMAC-SHA1, byte for byte what the library's PKCS5_PBKDF2_HMAC gives, at a third of
// its cost: the library sets up a new keyed hash for every round, which is most of the game's start.
Key DeriveKey(std::string_view password, std::span<const unsigned char> salt) {
    const KeyedSha1 mac(password);
    Key key{};
    for (std::size_t done = 0, block = 1; done < key.size(); ++block) {
        const std::array<unsigned char, 4> index{
            static_cast<unsigned char>(block >> 24), static_cast<unsigned char>(block >> 16),
            static_cast<unsigned char>(block >> 8), static_cast<unsigned char>(block)};
        Digest round = mac.Of({salt, index});
        Digest sum = round;
        for (int i = 1; i < kKeyIterations; ++i) {
            round = mac.Of({round});
            std::transform(sum.begin(), sum.end(), round.begin(), sum.begin(), std::bit_xor<>());
        }
        const std::size_t taken = std::min(sum.size(), key.size() - done);
        std::copy_n(sum.begin(), taken, key.begin() + static_cast<std::ptrdiff_t>(done));
        done += taken;
        OPENSSL_cleanse(round.data(), round.size());
        OPENSSL_cleanse(sum.data(), sum.size());
    }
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
