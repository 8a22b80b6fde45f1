#pragma once
// Replacing a file so that a crash at any moment leaves either the old or the new
// contents, never a truncated file: the bytes go to "<file>.tmp" in the same folder,
// are synced to disk, and the temporary file is renamed over the old one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace OzaUtils::Data::IO {

class DurableFile {
public:
    // False, with the reason in `error`, when the file could not be replaced; the old
    // contents are then untouched.
    static bool Replace(const std::filesystem::path& file, std::string_view contents, std::string* error = nullptr);
    // The whole file; nothing (with the reason) when it cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string* error = nullptr);
};

} // namespace OzaUtils::Data::IO
