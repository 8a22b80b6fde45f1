/*
 * Routes each entry to the writers registered for its tags and then to the general writer. The
 * severity calls add their own tag and funnel into Log, so a writer registered for "ERROR"
 * receives what comes through LogError. The lock covers the tag map only, not the file writes.
 */
#include "OzaUtils/Common/Logging/File/FileLogger.h"

#include <algorithm>
#include <cctype>

namespace OzaUtils::Common::Logging::File {

FileLogger::FileLogger(std::filesystem::path folderPath, LogFileWriter::Clock clock)
    : _defaultFileWriter(std::make_shared<DefaultFileWriter>(std::move(folderPath), std::move(clock))) {}

FileLogger::~FileLogger() { Dispose(); }

void FileLogger::LogError(const Tags& tags, std::string_view message) { Log(AddTag(tags, "ERROR"), message); }

void FileLogger::LogException(const Tags& tags, const std::exception& exception) {
    Log(AddTag(tags, "EXCEPTION"), DescribeException(exception));
}

void FileLogger::LogWarning(const Tags& tags, std::string_view message) { Log(AddTag(tags, "WARNING"), message); }

void FileLogger::Log(const Tags& tags, std::string_view message) {
    std::vector<std::shared_ptr<LogFileWriter>> targets;
    {
        std::lock_guard lock(_Lock);
        for (const std::string& tag : tags) {
            auto found = _WritersByTags.find(tag);
            if (found == _WritersByTags.end()) continue;
            // A writer sits in the list of each tag it handles; the search keeps an entry with two
            // of its tags from being written twice.
            for (const auto& writer : found->second)
                if (std::find(targets.begin(), targets.end(), writer) == targets.end()) targets.push_back(writer);
        }
    }
    targets.push_back(_defaultFileWriter);
    // Written after the lock is released; the shared pointers keep a writer alive if it is removed
    // meanwhile.
    for (const auto& writer : targets) writer->Write(tags, message);
}

Tags FileLogger::AddTag(const Tags& existingTags, std::string_view tag) {
    if (existingTags.empty()) return Tags(tag);
    const bool blank = std::all_of(tag.begin(), tag.end(), [](unsigned char c) { return std::isspace(c); });
    // An entry already tagged ERROR, such as a captured one, is not tagged twice.
    if (blank || existingTags.contains(tag)) return existingTags;
    Tags tags = existingTags;
    tags.insertFront(std::string(tag));
    return tags;
}

bool FileLogger::ProcessNewWriter(const std::shared_ptr<LogFileWriter>& writer) {
    if (!writer) return false;
    const auto handledTags = writer->HandledTags();
    if (!handledTags) {
        engine::Log::warning("Custom file writers must have non null HandledTags");
        return false;
    }
    std::lock_guard lock(_Lock);
    for (const std::string& tag : *handledTags) _WritersByTags[tag].push_back(writer);
    return true;
}

void FileLogger::Dispose() {
    std::lock_guard lock(_Lock);
    // A writer with several tags is reached several times here, so Dispose must tolerate repeated
    // calls.
    for (auto& [tag, writers] : _WritersByTags)
        for (auto& writer : writers) writer->Dispose();
    _WritersByTags.clear();
    _defaultFileWriter->Dispose();
}

} // namespace OzaUtils::Common::Logging::File
