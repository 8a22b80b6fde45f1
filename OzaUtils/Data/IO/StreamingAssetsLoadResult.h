#pragma once
// The outcome of copying a file out of the read-only data folder.

#include <filesystem>
#include <optional>

namespace OzaUtils::Data::IO {

struct StreamingAssetsLoadResult {
    bool Success = false;
    // The temporary copy; nothing when the copy failed.
    std::optional<std::filesystem::path> FileName;
};

} // namespace OzaUtils::Data::IO
