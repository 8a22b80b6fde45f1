/*
 * Joins a path to the folder its kind selects; an absolute `path` replaces that folder under
 * `operator/`, whatever the kind.
 */
#include "engine/video/VideoPathKind.h"

#include "engine/platform/Paths.h"

namespace engine {

std::filesystem::path resolveVideoPath(VideoPathKind kind, const std::filesystem::path& path) {
    switch (kind) {
    case VideoPathKind::Absolute: return path;
    case VideoPathKind::ReadOnlyData: return Paths::contentRoot() / path;
    case VideoPathKind::PersistentData: return Paths::persistentData() / path;
    // Read on each call, so a changed working folder counts.
    case VideoPathKind::WorkingFolder: return std::filesystem::current_path() / path;
    }
    return path;
}

} // namespace engine
