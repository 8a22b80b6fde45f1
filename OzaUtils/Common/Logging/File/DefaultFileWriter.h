#pragma once
// The general log file of a run: every entry goes here; at most ten are kept.

#include "OzaUtils/Common/Logging/File/LogFileWriter.h"

namespace OzaUtils::Common::Logging::File {

class DefaultFileWriter : public LogFileWriter {
public:
    explicit DefaultFileWriter(std::filesystem::path folderPath, Clock clock = {});

    std::optional<std::set<std::string>> HandledTags() const override { return std::nullopt; }
    bool GuardFileCount() const override { return true; }
    int MaxFileCount() const override { return 10; }
    std::filesystem::path FolderPath() const override { return _FolderPath; }

private:
    const std::filesystem::path _FolderPath;
};

} // namespace OzaUtils::Common::Logging::File
