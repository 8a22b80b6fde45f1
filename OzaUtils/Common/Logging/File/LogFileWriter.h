#pragma once
// One log file of a run: opened once (CreateFile), appended to and flushed after every
// entry, unusable for the rest of the run after the first failure. Thread-safe.

#include "OzaUtils/Common/Logging/Tags.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace OzaUtils::Common::Logging::File {

class LogFileWriter {
public:
    // The wall clock for file names and line times; tests pass a fixed one.
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit LogFileWriter(std::string baseFileName, Clock clock = {});
    virtual ~LogFileWriter();
    LogFileWriter(const LogFileWriter&) = delete;
    LogFileWriter& operator=(const LogFileWriter&) = delete;

    virtual void Dispose();
    // Tags whose entries this writer also receives; nothing means it cannot be registered.
    virtual std::optional<std::set<std::string>> HandledTags() const = 0;
    virtual bool GuardFileCount() const = 0;
    virtual int MaxFileCount() const = 0;
    virtual std::filesystem::path FolderPath() const = 0;
    virtual void Write(const Tags& tags, std::string_view message);
    // "[A][B] message" with the tags in upper case.
    virtual std::string WriteTag(const Tags& tags, std::string_view message) const;

    // Derived constructors call it last, once their properties are set.
    void CreateFile();
    bool EnforceFileCountGuard();
    void WriteText(std::string_view text);

    const std::string& BaseFileName() const { return _baseFileName; }
    bool IsUsable() const { return _isUsable; }
    bool CreateWasCalled() const { return _createWasCalled; }
    std::filesystem::path FullFilePath() const;

    static std::filesystem::path GetDefaultLogFolder();

private:
    void openFirstFreeName(const std::filesystem::path& folder, const std::string& name);

    const std::string _baseFileName;
    const Clock _clock;
    mutable std::mutex _WriteLock;
    int _fd = -1;
    std::filesystem::path _fullFilePath;
    std::atomic<bool> _isUsable{false};
    std::atomic<bool> _createWasCalled{false};
    bool _isDisposed = false;
};

} // namespace OzaUtils::Common::Logging::File
