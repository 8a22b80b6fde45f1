/*
 * Maps a key name to a file and keeps the value there as Base64 text. Names are normalised first
 * and validated second, so outer blanks and inner spaces are accepted. The permitted characters
 * include no dot or path separator, which keeps each file directly inside the storage folder.
 * Nothing is cached, so a read sees what is on disk.
 */
#include "OzaUtils/Data/IO/AndroidSecondaryStorage.h"

#include "OzaUtils/Data/IO/DurableFile.h"

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Paths.h"

#include <algorithm>
#include <stdexcept>

namespace OzaUtils::Data::IO {
namespace fs = std::filesystem;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// " my key " becomes "my_key" and so shares a file with that name. Inside the name only spaces are
// replaced; an inner tab stays and fails validation.
std::string normalised(std::string_view name) {
    while (!name.empty() && isBlank(name.front())) name.remove_prefix(1);
    while (!name.empty() && isBlank(name.back())) name.remove_suffix(1);
    std::string key(name);
    std::replace(key.begin(), key.end(), ' ', '_');
    return key;
}

[[noreturn]] void rejectKey(std::string_view quoted) {
    throw std::invalid_argument("The key name '" + std::string(quoted) +
                                "' contains non-alphanumeric characters. It must only contain A-Z, a-z, 0-9.");
}

fs::path fileOf(const std::string& key) { return AndroidSecondaryStorage::GetStoragePath() / key; }

// The key's file; the key must be valid once normalised, and the error quotes the normalised name.
fs::path checkedFile(std::string_view name) {
    const std::string key = normalised(name);
    if (!AndroidSecondaryStorage::IsAlphanumeric(key)) rejectKey(key);
    return fileOf(key);
}

} // namespace

fs::path AndroidSecondaryStorage::GetStoragePath() { return engine::Paths::persistentData(); }

bool AndroidSecondaryStorage::IsAlphanumeric(std::string_view input) {
    // Explicit ranges keep the answer independent of the locale. Empty input is refused because an
    // empty key would name the storage folder itself.
    return !input.empty() && std::all_of(input.begin(), input.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

void AndroidSecondaryStorage::SetKey(std::string_view name, std::string_view value) {
    const fs::path file = checkedFile(name);
    std::error_code ignored;
    // An error here is not reported on its own; the write below logs its own failure.
    fs::create_directories(file.parent_path(), ignored);
    std::string error;
    if (!DurableFile::Replace(file, engine::Crypto::base64Encode(engine::asBytes(value)), &error))
        engine::Log::error("Failed to write file " + file.string() + ": " + error);
}

std::string AndroidSecondaryStorage::GetKey(std::string_view name, std::string_view defaultValue) {
    const fs::path file = checkedFile(name);
    std::error_code missing;
    // A key that was never set is an ordinary case, so it gives the default without a warning. A
    // failed lookup ends the same way.
    if (!fs::exists(file, missing)) return std::string(defaultValue);
    std::string error;
    const auto stored = DurableFile::Read(file, &error);
    if (!stored) {
        engine::Log::warning("Failed to read file " + file.string() + ": " + error);
        return std::string(defaultValue);
    }
    const auto bytes = engine::Crypto::base64Decode(*stored);
    if (!bytes) {
        engine::Log::warning("Failed to decode Base64 content from " + file.string() +
                             ": the content is not valid Base64 text");
        return std::string(defaultValue);
    }
    return std::string(bytes->begin(), bytes->end());
}

bool AndroidSecondaryStorage::Exists(std::string_view name) {
    const std::string key = normalised(name);
    // The error quotes the name as the caller passed it, whereas checkedFile quotes the normalised
    // one.
    if (!IsAlphanumeric(key)) rejectKey(name);
    std::error_code error;
    return fs::exists(fileOf(key), error);
}

} // namespace OzaUtils::Data::IO
