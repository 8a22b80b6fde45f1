/*
 * Creates, fills and deletes temporary files in the persistent data folder and measures free
 * space. Both WriteToTempFile overloads end in one path: measure the source, check the space,
 * claim a name with GetTempFile, then copy in chunks. GetRawFileFromStreamingAsset claims a name
 * the same way but hands the copying to StreamingAssetLoad. GetTempFile and IsTempFileName must
 * agree on the naming pattern, or CleanTempFiles would miss files made here.
 */
#include "OzaUtils/Data/IO/IOUtility.h"

#include "OzaUtils/Data/IO/IOError.h"

#include "engine/core/Log.h"
#include "engine/platform/FreeSpace.h"
#include "engine/platform/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fmt/format.h>

#include <streambuf>
#include <stdexcept>
#include <vector>

namespace OzaUtils::Data::IO {
namespace fs = std::filesystem;

namespace {

// "..mp4" becomes "mp4". An empty or all-dots extension gives "", and the name is then "oza_tmp.",
// which still holds the dot IsTempFileName looks for.
std::string withoutLeadingDots(std::string_view extension) {
    const auto first = extension.find_first_not_of('.');
    return std::string(first == std::string_view::npos ? std::string_view{} : extension.substr(first));
}

// A read-only, seekable view of bytes held by the caller.
class MemoryBuffer : public std::streambuf {
public:
    explicit MemoryBuffer(std::span<const std::uint8_t> bytes) {
        // setg takes non-const pointers, hence the cast; this class only defines a get area, so
        // the bytes are read and not written.
        char* begin = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
        setg(begin, begin, begin + bytes.size());
    }

protected:
    // tellg arrives here as offset 0 from cur. Without this override it would answer -1 and
    // WriteToTempFile would take the memory for an unseekable stream. With 10 bytes and the
    // position at 4, +3 from cur gives 7, -2 from end gives 8, and a target of 11 is refused
    // without moving.
    pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode) override {
        const off_type base = from == std::ios_base::beg ? 0 : from == std::ios_base::cur ? gptr() - eback()
                                                                                            : egptr() - eback();
        const off_type target = base + offset;
        if (target < 0 || target > egptr() - eback()) return pos_type(off_type(-1));
        setg(eback(), eback() + target, egptr());
        return pos_type(target);
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode mode) override {
        return seekoff(off_type(position), std::ios_base::beg, mode);
    }
};

// Copies the stream into a new file; a failed write removes the partial file.
void copyInto(std::istream& source, const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw IOError("Could not create " + path.string() + ": " + std::strerror(errno));
    // Ends in a throw, so nothing after a call to it runs. The reason is taken from errno before
    // close and unlink can change it.
    auto failWith = [&](const std::string& what) {
        const std::string reason = what + path.string() + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(path.c_str());
        throw IOError(reason);
    };
    std::vector<char> chunk(IOUtility::COPY_CHUNK);
    while (true) {
        source.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = source.gcount();
        // The last, short read sets failbit as well as eofbit but still delivers bytes, so the
        // loop goes by the count and not by the stream's state.
        if (got <= 0) break;
        for (std::streamsize done = 0; done < got;) {
            const ssize_t written = ::write(fd, chunk.data() + done, static_cast<std::size_t>(got - done));
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) failWith("Could not write ");
            done += written;
        }
    }
    if (source.bad()) {
        // A stream that goes bad need not set errno, so a general I/O error is supplied for the
        // message.
        errno = EIO;
        failWith("Could not read the data for ");
    }
    if (::close(fd) != 0) {
        ::unlink(path.c_str());
        throw IOError("Could not close " + path.string() + ": " + std::strerror(errno));
    }
}

} // namespace

std::string IOUtility::GetTempFolder() {
    const fs::path folder = engine::Paths::persistentData();
    std::error_code error;
    fs::create_directories(folder, error);
    std::string text = folder.string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

// The plain name is reused, so a later call with the same extension deletes the file an earlier
// call led to; callers must have finished with that one. The name is only found free here, and the
// file itself is created by whoever writes it.
std::optional<fs::path> IOUtility::GetTempFile(std::string_view extension) {
    const std::string ext = withoutLeadingDots(extension);
    const fs::path folder = GetTempFolder();
    fs::path candidate = folder / ("oza_tmp." + ext);
    for (int failures = 0;;) {
        std::error_code error;
        // symlink_status looks at the link itself, so a dangling link counts as a taken name and
        // is removed.
        if (!fs::exists(fs::symlink_status(candidate, error))) return candidate;
        if (fs::remove(candidate, error) && !error) return candidate;
        engine::Log::error("Could not delete old temp....");
        if (++failures == MAX_TEMP_NAMES) return std::nullopt;
        // The first failure leads to "oza_tmp0+", the 49th to "oza_tmp48+", and the 50th gives up;
        // with the plain name that makes 50 tries.
        candidate = folder / fmt::format("oza_tmp{0}+.{1}", failures - 1, ext);
    }
}

// Empty data is allowed: the length stays 0, the space check is skipped and an empty file is
// created.
fs::path IOUtility::WriteToTempFile(std::span<const std::uint8_t> data, std::string_view extension) {
    MemoryBuffer bytes(data);
    std::istream source(&bytes);
    return WriteToTempFile(&source, static_cast<std::int64_t>(data.size()), extension);
}

fs::path IOUtility::WriteToTempFile(std::istream* source, std::int64_t sourceLength, std::string_view extension) {
    if (!source) throw std::invalid_argument("source");
    const auto position = source->tellg();
    const bool seekable = position != std::istream::pos_type(-1);
    if (seekable) {
        if (sourceLength <= 0) {
            source->seekg(0, std::ios::end);
            const std::int64_t rest = static_cast<std::int64_t>(source->tellg() - position);
            sourceLength = rest > 0 ? rest : 0;
        }
        // Needed after measuring too, which leaves the position at the end, where the copy would
        // find nothing.
        source->seekg(0, std::ios::beg);
    }
    const std::string folder = GetTempFolder();
    const std::int64_t free = GetAvailableSpace(folder);
    // An unknown length or unknown space skips the check. It runs before GetTempFile, so a
    // shortage leaves the old temporary file in place, though that file's bytes still count as
    // used.
    if (free != UNKNOWN_SPACE && sourceLength > 0 && free < sourceLength) throw IOError("Not enough space on device!");
    auto path = GetTempFile(extension);
    if (!path) throw IOError("Could not delete old temp file or use new one withing reason!");
    copyInto(*source, *path);
    return *path;
}

std::shared_ptr<StreamingAssetLoad> IOUtility::GetRawFileFromStreamingAsset(const std::string& assetName) {
    auto temp = GetTempFile(fs::path(assetName).extension().string());
    if (!temp) return StreamingAssetLoad::Failed();
    return StreamingAssetLoad::Start(assetName, engine::Paths::contentRoot() / assetName, *temp);
}

bool IOUtility::IsTempFileName(std::string_view name) {
    // "oza_tmp.mp4" and "oza_tmp3+.mp4" match; "oza_tmp" without a dot and "my_oza_tmp.mp4" do
    // not.
    constexpr std::string_view prefix = "oza_tmp";
    return name.starts_with(prefix) && name.substr(prefix.size()).find('.') != std::string_view::npos;
}

bool IOUtility::CleanTempFiles(bool canClean) {
    if (!canClean) return true;
    std::error_code error;
    const fs::path folder = engine::Paths::persistentData();
    // A missing folder holds no temporary files, so this counts as success.
    if (!fs::is_directory(folder, error)) return true;
    bool allDeleted = true;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        // Kept apart from the iteration's own error, which ends the loop: one file that cannot be
        // deleted must not stop the others from being tried.
        std::error_code entryError;
        if (entry->is_directory(entryError) || !IsTempFileName(entry->path().filename().string())) continue;
        if (!fs::remove(entry->path(), entryError) || entryError) {
            engine::Log::warning("Could not delete temp file " + entry->path().string() + ": " + entryError.message());
            allDeleted = false;
        }
    }
    if (error) {
        engine::Log::warning("Could not list temp files in " + folder.string() + ": " + error.message());
        return false;
    }
    return allDeleted;
}

std::int64_t IOUtility::GetAvailableSpace(const fs::path& path) {
    std::int64_t free = 0;
    if (!TryGetSpaceAndroid(path.empty() ? engine::Paths::persistentData() : path, free)) return UNKNOWN_SPACE;
    return free;
}

bool IOUtility::TryGetSpaceAndroid(const fs::path& path, std::int64_t& free) {
    const std::int64_t bytes = engine::freeSpaceBytes(path);
    // A negative count means no answer. A full volume gives 0 and is a real result, and free is
    // left untouched on failure.
    if (bytes < 0) return false;
    free = bytes;
    return true;
}

} // namespace OzaUtils::Data::IO
