/*
 * Creates, fills and closes one log file. CreateFile builds a time-stamped name, prunes old files
 * to make room and opens the first free name; only that last step makes the writer usable. Write
 * adds the tags, and WriteText adds time and call stack and appends the entry under _WriteLock. A
 * failed write or Dispose clears _isUsable, after which entries are dropped silently. Problems are
 * reported to the platform log, not thrown.
 */
#include "OzaUtils/Common/Logging/File/LogFileWriter.h"

#include "OzaUtils/Common/Logging/File/CallStack.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

namespace OzaUtils::Common::Logging::File {
namespace fs = std::filesystem;
namespace {

constexpr int MAX_NAME_SUFFIX = 10;

// Pruning and opening must not interleave between writers of one process, or two new
// runs could both see room for one more file.
std::mutex& fileCreationLock() {
    static std::mutex lock;
    return lock;
}

// localtime_r fills a caller-owned struct, so threads formatting at once do not share a buffer.
// The longest format used here gives 19 characters, well within the 32.
std::string formatLocalTime(std::chrono::system_clock::time_point when, const char* format) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// write may accept only part of the data: if 60 of 100 bytes go out, the loop continues with the
// other 40. An interrupted call is retried; other errors return false with errno still set for the
// caller.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

// An empty clock is replaced by the system clock, so _clock can be called without a check.
LogFileWriter::LogFileWriter(std::string baseFileName, Clock clock)
    : _baseFileName(std::move(baseFileName)),
      _clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {}

LogFileWriter::~LogFileWriter() { Dispose(); }

// Repeated calls return early, which FileLogger and the destructor rely on. Taking the lock means
// a write in progress finishes before the descriptor is closed.
void LogFileWriter::Dispose() {
    std::lock_guard lock(_WriteLock);
    if (_isDisposed) return;
    _isDisposed = true;
    _isUsable = false;
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

// Empty until a file has been opened; the path remains available after Dispose.
fs::path LogFileWriter::FullFilePath() const {
    std::lock_guard lock(_WriteLock);
    return _fullFilePath;
}

std::string LogFileWriter::WriteTag(const Tags& tags, std::string_view message) const {
    if (tags.empty()) return std::string(message);
    std::string text;
    for (const std::string& tag : tags) {
        text += '[';
        // The unsigned char matters: toupper is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        for (unsigned char c : tag) text += static_cast<char>(std::toupper(c));
        text += ']';
    }
    text += ' ';
    text += message;
    return text;
}

fs::path LogFileWriter::GetDefaultLogFolder() { return engine::Paths::persistentData(); }

void LogFileWriter::Write(const Tags& tags, std::string_view message) { WriteText(WriteTag(tags, message)); }

void LogFileWriter::CreateFile() {
    // Set before anything can fail, so after a failed creation WriteText stays quiet instead of
    // complaining that CreateFile was not called.
    _createWasCalled = true;
    // FolderPath and the file limits are virtual, so this cannot run from the base constructor,
    // where the derived versions are not yet in place.
    const fs::path folder = FolderPath();
    if (isBlank(_baseFileName) || isBlank(folder.string())) {
        engine::Log::warning("BaseFileName or FolderPath is null or empty (" + _baseFileName + ")");
        return;
    }
    const std::string name = _baseFileName + "_" + formatLocalTime(_clock(), "%d-%m-%Y-%H-%M-%S");
    // Held across both pruning and opening, so the room made here is still there when the file is
    // created.
    std::lock_guard creation(fileCreationLock());
    if (!EnforceFileCountGuard()) {
        _isUsable = false;
        engine::Log::warning("Failed to enforce file count guard, will not log to file (" + _baseFileName + ")");
        return;
    }
    openFirstFreeName(folder, name);
}

void LogFileWriter::openFirstFreeName(const fs::path& folder, const std::string& name) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        engine::Log::warning("Error during file creation (" + _baseFileName + ")");
        return;
    }
    // Tries name.log, then name_1.log up to name_10.log: eleven names for writers started within
    // the same second.
    for (int suffix = 0; suffix <= MAX_NAME_SUFFIX; ++suffix) {
        const fs::path path = folder / ((suffix == 0 ? name : name + "_" + std::to_string(suffix)) + ".log");
        // O_EXCL: a name counts as free only if this writer is the one that made it.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0) {
            std::lock_guard lock(_WriteLock);
            _fd = fd;
            _fullFilePath = path;
            _isUsable = true;
            return;
        }
        // Only a name already taken is worth another try; a missing permission or full disk would
        // fail for the next suffix too.
        if (errno != EEXIST) {
            engine::Log::warning("Error during file creation (" + _baseFileName + ")");
            return;
        }
    }
    engine::Log::warning("Failed to find available file name (" + _baseFileName + ")");
}

// Deletes the oldest matching logs so that the file about to be opened still fits the limit. False
// makes CreateFile give up on the file.
bool LogFileWriter::EnforceFileCountGuard() {
    if (!GuardFileCount()) return true;
    const fs::path folder = FolderPath();
    std::error_code error;
    if (!fs::is_directory(folder, error)) return true; // nothing to prune yet
    struct LogFile {
        fs::file_time_type written;
        fs::path path;
    };
    std::vector<LogFile> files;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string fileName = it->path().filename().string();
        if (!it->is_regular_file(error) || fileName.find(_baseFileName) == std::string::npos ||
            !fileName.ends_with(".log"))
            continue;
        files.push_back({it->last_write_time(error), it->path()});
    }
    if (error) return false;
    // Oldest first; the path breaks ties so that equal times still give a fixed order.
    std::sort(files.begin(), files.end(), [](const LogFile& a, const LogFile& b) {
        return a.written != b.written ? a.written < b.written : a.path < b.path;
    });
    const int maxCount = MaxFileCount();
    const int count = static_cast<int>(files.size());
    // Leaves one place free. With a limit of 10, 12 files lose 12 - 10 + 1 = 3, leaving 9 plus the
    // new one; 9 files lose none.
    for (int i = 0; count >= maxCount && i < count - maxCount + 1; ++i) {
        // remove also returns false for a file that is already gone; only a real error counts as
        // failure.
        if (!fs::remove(files[i].path, error) && error) return false;
    }
    return true;
}

void LogFileWriter::WriteText(std::string_view text) {
    if (!_createWasCalled) {
        engine::Log::error("CreateFile should be called before Write (" + _baseFileName + ")");
        return;
    }
    // A cheap early exit that spares a dead writer the cost of the call stack. It also ends the
    // loop when a write-failure warning is captured and comes back.
    if (!_isUsable) return;
    std::string entry;
    entry += '[';
    // Text "[ERROR] disk full" logged at 14:05:09 becomes "[14-05-09][ERROR] disk full", followed
    // by the stack and a blank line.
    entry += formatLocalTime(_clock(), "%H-%M-%S");
    entry += ']';
    entry += text;
    entry += '\n';
    entry += CurrentCallStack();
    entry += "\n\n";
    std::string failure;
    {
        std::lock_guard lock(_WriteLock);
        // Checked again under the lock, since another thread may have failed or disposed the
        // writer while the entry was being built.
        if (!_isUsable || _fd < 0) return;
        // One write call per entry on an append-mode descriptor: the entry reaches the
        // file whole, and the process can die right after without losing it.
        if (!writeAll(_fd, entry)) {
            failure = std::strerror(errno);
            _isUsable = false;
        }
    }
    // Reported outside the lock: the capture handler brings this warning straight back here.
    if (!failure.empty())
        engine::Log::warning("Error during file writing (" + _baseFileName + ") - " + failure + " - " +
                             std::string(text));
}

} // namespace OzaUtils::Common::Logging::File
