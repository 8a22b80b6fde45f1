/*
 * Replaces and reads whole files with POSIX calls and a stream, keeping no state between calls.
 * Replace fills a sibling temporary file, syncs it, renames it over the target and then syncs the
 * folder; a failed write, sync or rename removes the temporary file. Failures pass through fail,
 * which turns errno into the message.
 */
#include "OzaUtils/Data/IO/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace OzaUtils::Data::IO {
namespace {

bool fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

} // namespace

bool DurableFile::Replace(const std::filesystem::path& file, std::string_view contents, std::string* error) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, "cannot create " + temporary.string());
    std::string_view rest = contents;
    while (!rest.empty()) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            // The message is built before close and unlink, since either may overwrite errno.
            const bool result = fail(error, "cannot write " + temporary.string());
            ::close(fd);
            ::unlink(temporary.c_str());
            return result;
        }
        // write may take fewer bytes than offered: with 10 left and 4 taken, the loop goes round
        // again for 6.
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::fsync(fd) != 0) {
        const bool result = fail(error, "cannot sync " + temporary.string());
        ::close(fd);
        ::unlink(temporary.c_str());
        return result;
    }
    ::close(fd);
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const bool result = fail(error, "cannot replace " + file.string());
        ::unlink(temporary.c_str());
        return result;
    }
    // The rename itself is durable only once the folder is synced.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new contents are already in place here, so a folder that cannot be opened or synced does
    // not make the call fail.
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

std::optional<std::string> DurableFile::Read(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fail(error, "cannot open " + file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    // For an empty file this sets failbit on text, not badbit on in, so the result is an empty
    // string rather than nothing.
    text << in.rdbuf();
    if (in.bad()) {
        fail(error, "cannot read " + file.string());
        return std::nullopt;
    }
    return text.str();
}

} // namespace OzaUtils::Data::IO
