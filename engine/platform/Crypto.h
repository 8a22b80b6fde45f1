#pragma once
// Cryptographic primitives on OpenSSL 3: DES-CBC and AES-256-CBC with PKCS#7 padding,
// HMAC-SHA256, Base64 (RFC 4648, with '=' padding) and random GUIDs. The legacy DES cipher
// comes from OpenSSL's "legacy" provider, loaded into a library context of our own so the
// rest of the process keeps OpenSSL's defaults. Keys and IVs always come from the caller.
// Failures are logged and reported by an empty result, never thrown. Thread-safe.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class Crypto {
public:
    static constexpr std::size_t DES_KEY_SIZE = 8;
    static constexpr std::size_t DES_BLOCK_SIZE = 8;
    static constexpr std::size_t AES256_KEY_SIZE = 32;
    static constexpr std::size_t AES_BLOCK_SIZE = 16;

    // Key and IV of DES_KEY_SIZE / DES_BLOCK_SIZE bytes (the key's parity bits are ignored).
    static std::optional<Bytes> desCbcEncrypt(ByteView plain, ByteView key, ByteView iv);
    // Nothing for a wrong key or IV size, a length that is not whole blocks, or bad padding.
    static std::optional<Bytes> desCbcDecrypt(ByteView cipher, ByteView key, ByteView iv);

    // Key of AES256_KEY_SIZE bytes, IV of AES_BLOCK_SIZE bytes.
    static std::optional<Bytes> aes256CbcEncrypt(ByteView plain, ByteView key, ByteView iv);
    static std::optional<Bytes> aes256CbcDecrypt(ByteView cipher, ByteView key, ByteView iv);

    // Lower-case hex of the 32-byte MAC; empty if OpenSSL fails.
    static std::string hmacSha256Hex(ByteView key, ByteView message);

    static std::string base64Encode(ByteView data);
    // Strict: only the standard alphabet, a length of whole 4-character groups, at most two
    // '=' at the end and zero unused bits. Anything else gives nothing.
    static std::optional<Bytes> base64Decode(std::string_view text);

    // A random (version 4) GUID as lower-case 8-4-4-4-12 hex text; empty if no random
    // bytes could be had.
    static std::string randomGuid();
};

} // namespace engine
