#pragma once
// Free space of a volume.

#include <cstdint>
#include <filesystem>

namespace engine {

// Bytes an ordinary user may still write on the volume holding `path` (which must exist);
// -1 (and a warning in the log) when it cannot be asked.
std::int64_t freeSpaceBytes(const std::filesystem::path& path);

} // namespace engine
