/*
 * Declares the log-file back end and holds the templates that add and remove special writers by
 * type. A registration checks that the type is not taken, makes the writer, and lets
 * ProcessNewWriter enter it under each tag it handles. The whole sequence runs under one lock, so
 * two threads cannot both pass the check for the same type. The general writer stays outside the
 * map and can be neither registered nor removed this way.
 */
#pragma once
// The log-file back end: every entry goes to the general file, and to the file of each
// special writer registered for one of the entry's tags. Entries may come from any thread.

#include "OzaUtils/Common/Logging/File/DefaultFileWriter.h"
#include "OzaUtils/Common/Logging/UnfilteredLogger.h"

#include "engine/core/Log.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace OzaUtils::Common::Logging::File {

class FileLogger : public UnfilteredLogger {
public:
    explicit FileLogger(std::filesystem::path folderPath, LogFileWriter::Clock clock = {});
    ~FileLogger() override;

    using AbstractLogger::Log;
    using AbstractLogger::LogError;
    using AbstractLogger::LogException;
    using AbstractLogger::LogWarning;
    void LogError(const Tags& tags, std::string_view message) override;
    void LogException(const Tags& tags, const std::exception& exception) override;
    void LogWarning(const Tags& tags, std::string_view message) override;
    void Log(const Tags& tags, std::string_view message) override;

    // `tag` in front of the existing tags, unless already there or blank.
    static Tags AddTag(const Tags& existingTags, std::string_view tag);

    template <class T> bool RegisterWriter();
    template <class ParamType, class WriterType>
    bool RegisterWriter(ParamType param, const std::function<std::shared_ptr<WriterType>(ParamType)>& constructor);
    template <class T> bool RemoveWriter();
    template <class T> bool VerifyWriterType();
    bool ProcessNewWriter(const std::shared_ptr<LogFileWriter>& writer);
    void Dispose() override;

    DefaultFileWriter& GetDefaultFileWriter() { return *_defaultFileWriter; }

private:
    template <class T> bool hasWriterOfType() const;

    // Recursive: a writer made under the lock reports file problems to the platform log,
    // and the capture handler brings that line back into Log on the same thread.
    std::recursive_mutex _Lock;
    // One writer appears under several tags, sharing ownership; RemoveWriter drops a tag once its
    // list is empty.
    std::map<std::string, std::vector<std::shared_ptr<LogFileWriter>>> _WritersByTags;
    std::shared_ptr<DefaultFileWriter> _defaultFileWriter;
};

// Takes no lock itself, so the caller must hold _Lock. The dynamic_cast also matches classes
// derived from T: with a derived writer registered its base type counts as taken, but not the
// other way round.
template <class T> bool FileLogger::hasWriterOfType() const {
    for (const auto& [tag, writers] : _WritersByTags)
        for (const auto& writer : writers)
            if (dynamic_cast<const T*>(writer.get())) return true;
    return false;
}

// True means the type is still free to register.
template <class T> bool FileLogger::VerifyWriterType() {
    static_assert(std::is_base_of_v<LogFileWriter, T>);
    std::lock_guard lock(_Lock);
    if constexpr (std::is_same_v<T, DefaultFileWriter>) {
        engine::Log::error("DefaultFileWriter cannot be registered");
        return false;
    } else {
        return !hasWriterOfType<T>();
    }
}

// The functions called here lock again on the same thread, which the recursive mutex allows.
template <class T> bool FileLogger::RegisterWriter() {
    std::lock_guard lock(_Lock);
    if (!VerifyWriterType<T>()) return false;
    // A type without a default constructor is refused at run time, not at compile time; it needs
    // the overload that takes a parameter and a constructor function.
    if constexpr (std::is_default_constructible_v<T>) return ProcessNewWriter(std::make_shared<T>());
    else return false;
}

template <class ParamType, class WriterType>
bool FileLogger::RegisterWriter(ParamType param,
                                const std::function<std::shared_ptr<WriterType>(ParamType)>& constructor) {
    std::lock_guard lock(_Lock);
    // Checked before the constructor function runs, so a refused type does not get as far as
    // creating a log file.
    if (!VerifyWriterType<WriterType>() || !constructor) return false;
    // For parameters that convert to bool, one that tests false, such as a null pointer, ends the
    // registration. Other types skip the test.
    if constexpr (std::is_constructible_v<bool, const ParamType&>) {
        if (!param) return false;
    }
    // A null result from the constructor function is turned down by ProcessNewWriter.
    return ProcessNewWriter(constructor(std::move(param)));
}

template <class T> bool FileLogger::RemoveWriter() {
    if constexpr (std::is_same_v<T, DefaultFileWriter>) {
        return false;
    } else {
        std::lock_guard lock(_Lock);
        bool removed = false;
        for (auto it = _WritersByTags.begin(); it != _WritersByTags.end();) {
            auto& writers = it->second;
            // The search stops at the first match, so at most one writer leaves each tag's list
            // per call.
            auto found = std::find_if(writers.begin(), writers.end(),
                                      [](const auto& writer) { return dynamic_cast<T*>(writer.get()) != nullptr; });
            if (found != writers.end()) {
                writers.erase(found);
                removed = true;
            }
            // erase returns the next valid iterator; advancing an erased one would be undefined.
            it = writers.empty() ? _WritersByTags.erase(it) : std::next(it);
        }
        return removed;
    }
}

} // namespace OzaUtils::Common::Logging::File
