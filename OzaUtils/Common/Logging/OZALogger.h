#pragma once
// The one logger of the framework: hands every entry to the registered back ends that
// accept its tags, and captures what other code writes to the platform log so that the
// log files hold it too. Logging calls are safe from any thread and never throw.

#include "OzaUtils/Common/Logging/AbstractLogger.h"
#include "OzaUtils/Common/Logging/DefaultLogger.h"
#include "OzaUtils/Common/Logging/File/FileLogger.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace OzaUtils::Common::Logging {

class OZALogger {
public:
    enum class Severity { Info, Warning, Error };
    // Kinds of platform-log lines the capture handler knows.
    enum class CaptureType { Error, Assert, Warning, Log, Exception };

    // A logger writing its files to `logFolder`, with the default and the file back ends
    // registered, capturing the platform log until destroyed.
    explicit OZALogger(std::filesystem::path logFolder, File::LogFileWriter::Clock clock = {});
    ~OZALogger();
    OZALogger(const OZALogger&) = delete;
    OZALogger& operator=(const OZALogger&) = delete;

    // Makes the process-wide logger (log files in the persistent data folder) once.
    static void Init();
    static OZALogger& Instance();

    // Registration happens on the main thread during start-up.
    void RegisterLogger(std::shared_ptr<AbstractLogger> logger);
    void RemoveLogger(const std::shared_ptr<AbstractLogger>& logger);
    template <class T> void RemoveLogger();
    template <class T> void RegisterFileWriter();
    template <class ParamType, class WriterType>
    void RegisterFileWriter(ParamType param,
                            const std::function<std::shared_ptr<WriterType>(ParamType)>& factoryMethod);
    template <class T> bool RemoveFileWriter();
    std::vector<std::shared_ptr<AbstractLogger>> Loggers() const;
    File::FileLogger& GetFileLogger() { return *_FileLogger; }

    static void LogError(std::string_view message, const Tags& tags = {});
    static void LogError(std::string_view message, const LogContext& context, const Tags& tags = {});
    static void LogWarning(std::string_view message, const Tags& tags = {});
    static void LogWarning(std::string_view message, const LogContext& context, const Tags& tags = {});
    static void Log(std::string_view message, const Tags& tags = {});
    static void Log(std::string_view message, const LogContext& context, const Tags& tags = {});
    static void LogException(const std::exception& exception, const Tags& tags = {});
    static void LogException(const std::exception& exception, const LogContext& context, const Tags& tags = {});

    // Hands one entry to every back end that can handle it. A back end's failure is
    // reported to the platform log and the others still get the entry.
    void Dispatch(Severity severity, std::string_view message, const Tags& tags, bool isCapture,
                  const LogContext* context = nullptr);
    void DispatchException(const std::exception& exception, const Tags& tags, bool isCapture,
                           const LogContext* context = nullptr);

    // A line another part of the program wrote to the platform log, on the writing thread.
    void HandleCapture(std::string_view message, CaptureType type);

private:
    using LoggerList = std::vector<std::shared_ptr<AbstractLogger>>;

    static void dispatchStatic(Severity severity, std::string_view message, const Tags& tags,
                               const LogContext* context);
    std::shared_ptr<const LoggerList> snapshot() const;
    void replaceLoggers(LoggerList loggers);

    mutable std::mutex _loggersLock;
    std::shared_ptr<const LoggerList> _Loggers;
    std::shared_ptr<File::FileLogger> _FileLogger;
    int _captureObserverId = 0;
};

template <class T> void OZALogger::RemoveLogger() {
    if constexpr (std::is_same_v<T, DefaultLogger>) engine::Log::warning("Removing default logger");
    const auto loggers = snapshot();  // removing replaces the list, so hold this one
    for (const auto& logger : *loggers)
        if (std::dynamic_pointer_cast<T>(logger)) RemoveLogger(logger);
}

template <class T> void OZALogger::RegisterFileWriter() {
    if (!_FileLogger->RegisterWriter<T>()) engine::Log::error("File writer not registered");
}

template <class ParamType, class WriterType>
void OZALogger::RegisterFileWriter(ParamType param,
                                   const std::function<std::shared_ptr<WriterType>(ParamType)>& factoryMethod) {
    if (!_FileLogger->RegisterWriter<ParamType, WriterType>(std::move(param), factoryMethod))
        engine::Log::error("File writer not registered");
}

template <class T> bool OZALogger::RemoveFileWriter() {
    const bool removed = _FileLogger->RemoveWriter<T>();
    if (!removed) engine::Log::error("File writer not registered");
    return removed;
}

} // namespace OzaUtils::Common::Logging
