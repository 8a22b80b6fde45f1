#pragma once
// A small key store beside the preference store: each value is kept Base64-encoded in a
// file of its own in the persistent data folder, named after its key. Key names are trimmed,
// blanks become "_", and then only A-Z, a-z, 0-9, "_" and "-" may remain (anything else is a
// misuse and throws std::invalid_argument). Failures to read or write are logged, not thrown.

#include <filesystem>
#include <string>
#include <string_view>

namespace OzaUtils::Data::IO {

class AndroidSecondaryStorage {
public:
    static std::filesystem::path GetStoragePath();

    // Replaces the key's file durably: a crash leaves the old or the new value.
    static void SetKey(std::string_view name, std::string_view value);
    // `defaultValue` when the key has no file or its file cannot be read or decoded.
    static std::string GetKey(std::string_view name, std::string_view defaultValue);
    static bool Exists(std::string_view name);

    // Whether `input` is a non-empty run of A-Z, a-z, 0-9, "_" and "-".
    static bool IsAlphanumeric(std::string_view input);
};

} // namespace OzaUtils::Data::IO
