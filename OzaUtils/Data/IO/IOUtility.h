#pragma once
// Temporary files for data that is not a save file (videos played from a copy, extracted
// assets): they lie directly in the persistent data folder, are named "oza_tmp" + extension
// and are removed with CleanTempFiles. Also the free space of a volume. Main thread only.

#include "OzaUtils/Data/IO/StreamingAssetLoad.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace OzaUtils::Data::IO {

class IOUtility {
public:
    // Bytes copied at a time, so a large video is never held whole in memory.
    static constexpr std::size_t COPY_CHUNK = 1'048'576;
    // Names tried before giving up on a temporary file whose old copies cannot be deleted.
    static constexpr int MAX_TEMP_NAMES = 50;
    // What GetAvailableSpace answers when the volume cannot be asked: "assume there is room".
    static constexpr std::int64_t UNKNOWN_SPACE = INT64_MAX;

    // The persistent data folder with a trailing "/", created when missing.
    static std::string GetTempFolder();

    // A temporary file name that is free now: "oza_tmp." + extension (a leading "." of
    // `extension` is ignored), an old file of that name being deleted first. When old copies
    // cannot be deleted, "oza_tmp0+.<ext>", "oza_tmp1+.<ext>", ...; nothing after 50 names.
    static std::optional<std::filesystem::path> GetTempFile(std::string_view extension);

    // A new temporary file holding `data` / the rest of `source`. Throws IOError "Not enough
    // space on device!" when the known length does not fit on the volume, "Could not delete old
    // temp file or use new one withing reason!" when no name is free, and IOError for a failed
    // write (the partial file is removed). A seekable stream is copied from its start; with
    // `sourceLength` <= 0 its length is taken from the stream (from the current position on).
    // Throws std::invalid_argument("source") for no stream.
    static std::filesystem::path WriteToTempFile(std::span<const std::uint8_t> data, std::string_view extension);
    static std::filesystem::path WriteToTempFile(std::istream* source, std::int64_t sourceLength,
                                                 std::string_view extension);

    // Copies `assetName` (a path inside the read-only data folder) to a temporary file over the
    // next frames. On success it logs "Extracted <asset> to <file>"; on failure every temporary
    // file is cleaned up and the result has Success false.
    static std::shared_ptr<StreamingAssetLoad> GetRawFileFromStreamingAsset(const std::string& assetName);

    // Deletes every "oza_tmp*.*" file directly in the persistent data folder. True when nothing
    // was left that could not be deleted; `canClean` false deletes nothing and answers true.
    static bool CleanTempFiles(bool canClean);

    // Free bytes on the volume of `path` (empty: the persistent data folder); UNKNOWN_SPACE
    // when the volume cannot be asked.
    static std::int64_t GetAvailableSpace(const std::filesystem::path& path = {});
    // The file-system statistics of the volume of `path`: false when they cannot be had.
    static bool TryGetSpaceAndroid(const std::filesystem::path& path, std::int64_t& free);

    // Whether `name` is one of the temporary files: "oza_tmp", then anything holding a ".".
    static bool IsTempFileName(std::string_view name);
};

} // namespace OzaUtils::Data::IO
