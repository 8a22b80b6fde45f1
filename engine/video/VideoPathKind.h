#pragma once
// Where a video file given by a relative path is looked for.

#include <filesystem>

namespace engine {

enum class VideoPathKind {
    Absolute,       // the path as given
    ReadOnlyData,   // the application's read-only data (content root)
    PersistentData, // the application's own persistent data folder
    WorkingFolder,  // the process's working folder
};

std::filesystem::path resolveVideoPath(VideoPathKind kind, const std::filesystem::path& path);

} // namespace engine
