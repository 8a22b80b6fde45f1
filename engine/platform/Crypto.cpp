/*
 * Encrypts, decrypts, authenticates and encodes byte buffers, with one lazily built OpenSSL
 * context behind the cipher, HMAC and random calls. The four cipher methods differ in the fetched
 * cipher, the sizes and the direction they hand to cbc(), which does the checks and the work. A
 * fetch that failed while the context was built stays null and is reported by the method that
 * needs it, so a missing legacy provider stops DES but not AES. The Base64 methods are plain bit
 * arithmetic without OpenSSL.
 */
#include "engine/platform/Crypto.h"

#include "engine/core/Log.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

namespace engine {
namespace {

std::string opensslError() {
    // Takes the oldest entry of this thread's error queue, usually the one closest to the cause;
    // the rest is cleared so it is not blamed on a later call.
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "unknown OpenSSL error";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// Our own OpenSSL library context with the default and legacy providers and the
// algorithms fetched once (fetched objects are safe to share between threads).
class CryptoContext {
public:
    static const CryptoContext& get() {
        static const CryptoContext context;
        return context;
    }

    // Frees in reverse order of creation: the fetched algorithms come from the providers, and
    // those belong to the library context.
    ~CryptoContext() {
        EVP_MAC_free(hmac);
        EVP_CIPHER_free(aes256Cbc);
        EVP_CIPHER_free(desCbc);
        if (_legacy) OSSL_PROVIDER_unload(_legacy);
        if (_default) OSSL_PROVIDER_unload(_default);
        OSSL_LIB_CTX_free(library);
    }
    CryptoContext(const CryptoContext&) = delete;
    CryptoContext& operator=(const CryptoContext&) = delete;

    OSSL_LIB_CTX* library = nullptr;
    EVP_CIPHER* desCbc = nullptr;
    EVP_CIPHER* aes256Cbc = nullptr;
    EVP_MAC* hmac = nullptr;

private:
    CryptoContext() {
        library = OSSL_LIB_CTX_new();
        if (!library) {
            Log::error("Crypto: could not create an OpenSSL library context: " + opensslError());
            return;
        }
        // Loaded by name because OpenSSL stops falling back to the default provider once another
        // one is loaded explicitly; without this line AES and HMAC would not be found next to the
        // legacy provider.
        _default = OSSL_PROVIDER_load(library, "default");
        if (!_default) Log::error("Crypto: could not load OpenSSL's default provider: " + opensslError());
        _legacy = OSSL_PROVIDER_load(library, "legacy");
        if (!_legacy) Log::error("Crypto: could not load OpenSSL's legacy provider (needed for DES): " + opensslError());
        desCbc = EVP_CIPHER_fetch(library, "DES-CBC", nullptr);
        aes256Cbc = EVP_CIPHER_fetch(library, "AES-256-CBC", nullptr);
        hmac = EVP_MAC_fetch(library, "HMAC", nullptr);
        // A failed fetch leaves a null member and entries in the error queue; the entries are
        // dropped here, the null is tested at use.
        ERR_clear_error();
    }

    OSSL_PROVIDER* _default = nullptr;
    OSSL_PROVIDER* _legacy = nullptr;
};

std::optional<Bytes> cbc(const EVP_CIPHER* cipher, const char* name, bool encrypt, ByteView input, ByteView key,
                         ByteView iv, std::size_t keySize, std::size_t blockSize) {
    const char* operation = encrypt ? "encryption" : "decryption";
    auto fail = [&](const std::string& why) {
        Log::error(std::string("Crypto: ") + name + " " + operation + " failed: " + why);
        return std::nullopt;
    };
    if (!cipher) return fail("the cipher is not available");
    // Sizes are checked before OpenSSL sees the buffers, since EVP_CipherInit_ex2() takes bare
    // pointers and would read past the end of a key or IV that is too short.
    if (key.size() != keySize) return fail("the key must be " + std::to_string(keySize) + " bytes, got " +
                                           std::to_string(key.size()));
    if (iv.size() != blockSize)
        return fail("the IV must be " + std::to_string(blockSize) + " bytes, got " + std::to_string(iv.size()));
    // Padded cipher text is at least one whole block, so empty input is refused too. Plain text
    // need not fill whole blocks and may be empty.
    if (!encrypt && (input.empty() || input.size() % blockSize != 0))
        return fail("the length " + std::to_string(input.size()) + " is not a whole number of " +
                    std::to_string(blockSize) + "-byte blocks");

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to blockSize bytes, so one spare block is enough: with AES, 5 bytes become 16
    // and 16 become 32. The buffer is cut to the real length at the end.
    Bytes output(input.size() + blockSize);
    int written = 0;
    int finalWritten = 0;
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 1) != 1 ||
        EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return fail(opensslError());
    // Writes the held-back last block after what the update wrote; when decrypting, this is where
    // the padding is checked and removed.
    if (EVP_CipherFinal_ex(ctx.get(), output.data() + written, &finalWritten) != 1) {
        ERR_clear_error();
        return fail(encrypt ? "could not finish the last block" : "bad padding (wrong key or damaged data)");
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

constexpr char BASE64_ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Values follow the position in BASE64_ALPHABET: 'A' is 0, 'a' 26, '0' 52. '=' gives -1, so
// padding out of place is refused.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string hex(ByteView bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0x0f];
    }
    return text;
}

} // namespace

std::optional<Bytes> Crypto::desCbcEncrypt(ByteView plain, ByteView key, ByteView iv) {
    return cbc(CryptoContext::get().desCbc, "DES-CBC", true, plain, key, iv, DES_KEY_SIZE, DES_BLOCK_SIZE);
}

std::optional<Bytes> Crypto::desCbcDecrypt(ByteView cipher, ByteView key, ByteView iv) {
    return cbc(CryptoContext::get().desCbc, "DES-CBC", false, cipher, key, iv, DES_KEY_SIZE, DES_BLOCK_SIZE);
}

std::optional<Bytes> Crypto::aes256CbcEncrypt(ByteView plain, ByteView key, ByteView iv) {
    return cbc(CryptoContext::get().aes256Cbc, "AES-256-CBC", true, plain, key, iv, AES256_KEY_SIZE,
               AES_BLOCK_SIZE);
}

std::optional<Bytes> Crypto::aes256CbcDecrypt(ByteView cipher, ByteView key, ByteView iv) {
    return cbc(CryptoContext::get().aes256Cbc, "AES-256-CBC", false, cipher, key, iv, AES256_KEY_SIZE,
               AES_BLOCK_SIZE);
}

std::string Crypto::hmacSha256Hex(ByteView key, ByteView message) {
    const auto& context = CryptoContext::get();
    if (!context.hmac) {
        Log::error("Crypto: HMAC is not available");
        return {};
    }
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> ctx(EVP_MAC_CTX_new(context.hmac), EVP_MAC_CTX_free);
    char digest[] = "SHA256";
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_END};
    // OpenSSL reads a null key as "keep the previous key", so an empty key needs a real pointer.
    static const std::uint8_t noKey = 0;
    std::array<std::uint8_t, 32> mac{};
    std::size_t macSize = 0;
    if (!ctx || EVP_MAC_init(ctx.get(), key.empty() ? &noKey : key.data(), key.size(), params) != 1 ||
        EVP_MAC_update(ctx.get(), message.data(), message.size()) != 1 ||
        EVP_MAC_final(ctx.get(), mac.data(), &macSize, mac.size()) != 1 || macSize != mac.size()) {
        Log::error("Crypto: HMAC-SHA256 failed: " + opensslError());
        return {};
    }
    return hex(mac);
}

std::string Crypto::base64Encode(ByteView data) {
    std::string text;
    text.reserve((data.size() + 2) / 3 * 4);
    // Packs up to three bytes, the first one highest, into 24 bits and cuts them into four 6-bit
    // indices. "Ma" is 4D 61, so the group is 0x4D6100, the indices are 19, 22 and 4, and the text
    // is "TWE=".
    for (std::size_t i = 0; i < data.size(); i += 3) {
        std::size_t left = data.size() - i;
        std::uint32_t group = std::uint32_t(data[i]) << 16;
        if (left > 1) group |= std::uint32_t(data[i + 1]) << 8;
        if (left > 2) group |= data[i + 2];
        text += BASE64_ALPHABET[(group >> 18) & 63];
        text += BASE64_ALPHABET[(group >> 12) & 63];
        text += left > 1 ? BASE64_ALPHABET[(group >> 6) & 63] : '=';
        text += left > 2 ? BASE64_ALPHABET[group & 63] : '=';
    }
    return text;
}

std::optional<Bytes> Crypto::base64Decode(std::string_view text) {
    auto fail = [](const std::string& why) {
        Log::error("Crypto: invalid Base64 text: " + why);
        return std::nullopt;
    };
    if (text.size() % 4 != 0) return fail("the length " + std::to_string(text.size()) + " is not a multiple of 4");
    std::size_t padding = 0;
    // The length is a multiple of 4 by now, so a non-empty text does have a second-last character
    // to read.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    Bytes data;
    data.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        std::size_t symbols = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            // Padding counts as zero bits, which keeps the shifts the same for a short group. A
            // '=' elsewhere goes through base64Value() and fails.
            int value = j < symbols ? base64Value(text[i + j]) : 0;
            if (value < 0)
                return fail("unexpected character at position " + std::to_string(i + j));
            group = group << 6 | static_cast<std::uint32_t>(value);
        }
        data.push_back(static_cast<std::uint8_t>(group >> 16));
        if (symbols > 2) data.push_back(static_cast<std::uint8_t>(group >> 8));
        if (symbols > 3) data.push_back(static_cast<std::uint8_t>(group));
        // Refuses a second spelling of the same bytes: "TWE=" leaves 0x4D6100, whose low byte is
        // zero, while "TWF=" leaves 0x4D6140 and is rejected.
        if ((symbols == 2 && (group & 0xffff) != 0) || (symbols == 3 && (group & 0xff) != 0))
            return fail("the unused bits before the padding are not zero");
    }
    return data;
}

std::string Crypto::randomGuid() {
    std::array<std::uint8_t, 16> bytes{};
    if (RAND_bytes_ex(CryptoContext::get().library, bytes.data(), bytes.size(), 0) != 1) {
        Log::error("Crypto: no random bytes for a GUID: " + opensslError());
        return {};
    }
    // Byte 6 starts the third group of the text and byte 8 the fourth: 0xAB here becomes 0x4B, and
    // 0xFF there becomes 0xBF. The other 122 bits stay random.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    std::string digits = hex(bytes);
    return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" +
           digits.substr(16, 4) + "-" + digits.substr(20);
}

} // namespace engine
