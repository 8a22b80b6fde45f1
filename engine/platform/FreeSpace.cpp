/*
 * Asks statvfs for a volume's free blocks and turns them into a signed byte count, with -1 for
 * failure.
 */
#include "engine/platform/FreeSpace.h"

#include "engine/core/Log.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace engine {

std::int64_t freeSpaceBytes(const std::filesystem::path& path) {
    struct statvfs volume {};
    if (::statvfs(path.c_str(), &volume) != 0) {
        Log::warning("freeSpaceBytes: cannot query the volume of " + path.string() + ": " + std::strerror(errno));
        return -1;
    }
    // f_bavail counts blocks of f_frsize bytes: 1000 blocks of 4096 give 4,096,000.
    unsigned long long bytes = static_cast<unsigned long long>(volume.f_bavail) * volume.f_frsize;
    constexpr auto largest = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
    // Held at the maximum because a larger value would turn negative in the cast.
    return static_cast<std::int64_t>(bytes > largest ? largest : bytes);
}

} // namespace engine
