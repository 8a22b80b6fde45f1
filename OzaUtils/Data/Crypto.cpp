/*
 * Encrypts and encodes text, or decodes and decrypts it, with one key shared by all instances.
 * Each operation works on its own copy of the key, so a SetKey call midway does not affect it.
 * Empty input and a malformed key throw, while a cipher or Base64 failure comes back as nullopt.
 */
#include "OzaUtils/Data/Crypto.h"

#include "engine/platform/Crypto.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#ifndef OZAUTILS_SAVE_FILE_KEY
#error "OZAUTILS_SAVE_FILE_KEY must come from the build (CMake option CAIET_SAVE_FILE_KEY)"
#endif

namespace OzaUtils::Data {
namespace {

struct KeyState {
    std::mutex mutex;
    std::string key = OZAUTILS_SAVE_FILE_KEY;
};

KeyState& keyState() {
    // Built on first use, so a SetKey call during static initialisation already finds it
    // constructed.
    static KeyState state;
    return state;
}

std::string currentKey() {
    auto& state = keyState();
    std::lock_guard lock(state.mutex);
    return state.key;
}

} // namespace

void Crypto::SetKey(std::string_view key) {
    // The bounds shut out the space (0x20), control characters and DEL (0x7F). Bytes above that
    // fail as well, whether char is signed or not.
    const bool ascii = std::all_of(key.begin(), key.end(), [](char c) { return c > 0x20 && c < 0x7F; });
    if (key.size() != KEY_LENGTH || !ascii)
        throw std::invalid_argument("The save-file key must be 8 printable ASCII characters");
    auto& state = keyState();
    std::lock_guard lock(state.mutex);
    state.key = std::string(key);
}

std::optional<std::string> Crypto::Encrypt(std::string_view originalString) const {
    if (originalString.empty()) throw std::invalid_argument("The string which needs to be encrypted can not be null.");
    const std::string key = currentKey();
    auto cipher = engine::Crypto::desCbcEncrypt(engine::asBytes(originalString), engine::asBytes(key),
                                                engine::asBytes(key));
    if (!cipher) return std::nullopt;
    return engine::Crypto::base64Encode(*cipher);
}

std::optional<std::string> Crypto::Decrypt(std::string_view encryptedString) const {
    if (encryptedString.empty())
        throw std::invalid_argument("The string which needs to be decrypted can not be null.");
    auto cipher = engine::Crypto::base64Decode(encryptedString);
    if (!cipher) return std::nullopt;
    const std::string key = currentKey();
    auto plain = engine::Crypto::desCbcDecrypt(*cipher, engine::asBytes(key), engine::asBytes(key));
    if (!plain) return std::nullopt;
    std::string text(plain->begin(), plain->end());
    // Drops a leading UTF-8 byte order mark, three bytes long, so that callers get the text alone.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

} // namespace OzaUtils::Data
