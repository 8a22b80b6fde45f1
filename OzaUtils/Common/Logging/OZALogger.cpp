/*
 * Feeds entries from two sources to the registered back ends. Direct calls go through the static
 * functions to the single instance, while lines others write to the platform log arrive through an
 * observer and HandleCapture. Both end in Dispatch, which walks a snapshot of the logger list and
 * isolates each back end's failures. The list itself is not modified in place: a changed copy
 * replaces it. CaptureGuard keeps lines written on the logger's own behalf from entering again as
 * captures.
 */
#include "OzaUtils/Common/Logging/OZALogger.h"

#include "OzaUtils/Common/Logging/CaptureGuard.h"

#include <algorithm>
#include <atomic>

namespace OzaUtils::Common::Logging {
namespace {

std::mutex& instanceLock() {
    static std::mutex lock;
    return lock;
}
// Lives for the whole run, like the platform log it observes; never destroyed, so that
// threads still logging at exit find it.
std::atomic<OZALogger*> _Instance{nullptr};

// Yields only Log, Warning and Error; Assert and Exception have no engine level of their own.
OZALogger::CaptureType captureTypeOf(engine::LogLevel level) {
    switch (level) {
    case engine::LogLevel::Info: return OZALogger::CaptureType::Log;
    case engine::LogLevel::Warning: return OZALogger::CaptureType::Warning;
    case engine::LogLevel::Error: return OZALogger::CaptureType::Error;
    }
    // Reached only by a value outside the enumerators, which is treated as an error.
    return OZALogger::CaptureType::Error;
}

// Used when the logger itself cannot be reached: the entry still reaches the platform log.
void writeToPlatform(OZALogger::Severity severity, const std::string& text) {
    // Without the guard a report about a failing back end would be captured, dispatched to that
    // same back end and fail again.
    CaptureGuard::Scope guard;
    engine::Log::write(severity == OZALogger::Severity::Error     ? engine::LogLevel::Error
                       : severity == OZALogger::Severity::Warning ? engine::LogLevel::Warning
                                                                  : engine::LogLevel::Info,
                       text);
}

} // namespace

// The list starts empty but not null, so a line captured before the first registration simply
// finds no back end.
OZALogger::OZALogger(std::filesystem::path logFolder, File::LogFileWriter::Clock clock)
    : _Loggers(std::make_shared<const LoggerList>()),
      _FileLogger(std::make_shared<File::FileLogger>(std::move(logFolder), std::move(clock))) {
    // The file logger is complete by now, so problems met while opening its file reached the
    // platform log but not this observer.
    _captureObserverId = engine::Log::addObserver(
        [this](engine::LogLevel level, std::string_view message) { HandleCapture(message, captureTypeOf(level)); });
    // Registration order is dispatch order: the platform log gets an entry before the file does.
    RegisterLogger(std::make_shared<DefaultLogger>());
    RegisterLogger(_FileLogger);
}

// Runs before the members are destroyed, so the observer is unregistered while the object it
// points to is still whole.
OZALogger::~OZALogger() { engine::Log::removeObserver(_captureObserverId); }

// The first check avoids the lock once the instance exists; the second, under the lock, stops two
// threads from each creating one. The lock is not recursive, so nothing the constructor runs may
// call Instance() on the same thread. If the constructor throws, _Instance stays null and the next
// call tries again.
void OZALogger::Init() {
    if (_Instance.load()) return;
    std::lock_guard lock(instanceLock());
    if (!_Instance.load()) _Instance = new OZALogger(File::LogFileWriter::GetDefaultLogFolder());
}

OZALogger& OZALogger::Instance() {
    Init();
    return *_Instance.load();
}

// The lock covers only the copying of the pointer. The caller then owns a list that no longer
// changes and keeps its back ends alive, even ones removed meanwhile.
std::shared_ptr<const OZALogger::LoggerList> OZALogger::snapshot() const {
    std::lock_guard lock(_loggersLock);
    return _Loggers;
}

void OZALogger::replaceLoggers(LoggerList loggers) {
    // Built before locking, to keep the locked part down to a pointer swap.
    auto next = std::make_shared<const LoggerList>(std::move(loggers));
    std::lock_guard lock(_loggersLock);
    _Loggers = std::move(next);
}

std::vector<std::shared_ptr<AbstractLogger>> OZALogger::Loggers() const { return *snapshot(); }

void OZALogger::RegisterLogger(std::shared_ptr<AbstractLogger> logger) {
    LoggerList loggers = *snapshot();
    // Compares pointers, not types: a second object of the same class is accepted, the same object
    // twice is not.
    if (std::find(loggers.begin(), loggers.end(), logger) != loggers.end()) {
        engine::Log::error("Logger already registered");
        return;
    }
    loggers.push_back(std::move(logger));
    replaceLoggers(std::move(loggers));
}

void OZALogger::RemoveLogger(const std::shared_ptr<AbstractLogger>& logger) {
    // Null is a caller's mistake and throws; a logger that is merely not registered only gets a
    // warning.
    if (!logger) throw std::invalid_argument("logger");
    // Sent while the list is still unchanged, so the logger being removed is not yet gone from it.
    if (std::dynamic_pointer_cast<DefaultLogger>(logger)) engine::Log::warning("Removing default logger");
    LoggerList loggers = *snapshot();
    auto found = std::find(loggers.begin(), loggers.end(), logger);
    if (found == loggers.end()) {
        engine::Log::warning("Logger not registered");
        return;
    }
    // Works on the private copy, so a Dispatch already under way still reaches the removed logger.
    loggers.erase(found);
    replaceLoggers(std::move(loggers));
}

void OZALogger::Dispatch(Severity severity, std::string_view message, const Tags& tags, bool isCapture,
                         const LogContext* context) {
    const auto loggers = snapshot();  // another thread may replace the list meanwhile
    for (const auto& logger : *loggers) {
        // Inside the loop, so that one back end that throws does not keep the entry from the rest
        // or reach the code that logged.
        try {
            // isCapture lets DefaultLogger refuse lines that are already in the platform log.
            if (!logger->CanHandle(tags, isCapture)) continue;
            switch (severity) {
            case Severity::Error:
                context ? logger->LogError(tags, message, *context) : logger->LogError(tags, message);
                break;
            case Severity::Warning:
                context ? logger->LogWarning(tags, message, *context) : logger->LogWarning(tags, message);
                break;
            case Severity::Info:
                context ? logger->Log(tags, message, *context) : logger->Log(tags, message);
                break;
            }
        } catch (const std::exception& e) {
            writeToPlatform(Severity::Error, "A logger back end failed: " + DescribeException(e));
        } catch (...) {
            writeToPlatform(Severity::Error, "A logger back end failed with an unknown error");
        }
    }
}

// Separate from Dispatch because back ends receive the exception object itself and choose their
// own text for it.
void OZALogger::DispatchException(const std::exception& exception, const Tags& tags, bool isCapture,
                                  const LogContext* context) {
    const auto loggers = snapshot();  // another thread may replace the list meanwhile
    for (const auto& logger : *loggers) {
        try {
            if (!logger->CanHandle(tags, isCapture)) continue;
            context ? logger->LogException(tags, exception, *context) : logger->LogException(tags, exception);
        } catch (const std::exception& e) {
            writeToPlatform(Severity::Error, "A logger back end failed: " + DescribeException(e));
        } catch (...) {
            writeToPlatform(Severity::Error, "A logger back end failed with an unknown error");
        }
    }
}

void OZALogger::HandleCapture(std::string_view message, CaptureType type) {
    // The flag belongs to the thread, so lines other threads write at the same moment are still
    // captured.
    if (CaptureGuard::IgnoreCapture()) return;
    switch (type) {
    // The tag equals the one FileLogger adds for errors, so it shows up once in the file.
    case CaptureType::Error: Dispatch(Severity::Error, message, "ERROR", true); return;
    // Sent as an error, so FileLogger puts its own tag in front: "[ERROR][ASSERT]".
    case CaptureType::Assert: Dispatch(Severity::Error, message, "ASSERT", true); return;
    case CaptureType::Warning: Dispatch(Severity::Warning, message, "WARNING", true); return;
    case CaptureType::Log: Dispatch(Severity::Info, message, {}, true); return;
    case CaptureType::Exception: Dispatch(Severity::Error, message, "EXCEPTION", true); return;
    }
    // A kind this version does not know: keep the line rather than lose it or throw
    // on a thread that only wanted to log.
    Dispatch(Severity::Error, message, "ERROR", true);
}

// Common path of the static calls. If the instance cannot be created, the reason and then the
// entry go to the platform log, so the caller sees neither the exception nor a lost message.
void OZALogger::dispatchStatic(Severity severity, std::string_view message, const Tags& tags,
                               const LogContext* context) {
    OZALogger* logger = nullptr;
    try {
        logger = &Instance();
    } catch (const std::exception& e) {
        writeToPlatform(Severity::Error, "The logger could not start: " + DescribeException(e));
    }
    // isCapture is false here, so DefaultLogger takes the entry too.
    if (logger) logger->Dispatch(severity, message, tags, false, context);
    else writeToPlatform(severity, DefaultLogger().WriteTag(tags, message));
}

void OZALogger::LogError(std::string_view message, const Tags& tags) {
    dispatchStatic(Severity::Error, message, tags, nullptr);
}
void OZALogger::LogError(std::string_view message, const LogContext& context, const Tags& tags) {
    dispatchStatic(Severity::Error, message, tags, &context);
}
void OZALogger::LogWarning(std::string_view message, const Tags& tags) {
    dispatchStatic(Severity::Warning, message, tags, nullptr);
}
void OZALogger::LogWarning(std::string_view message, const LogContext& context, const Tags& tags) {
    dispatchStatic(Severity::Warning, message, tags, &context);
}
void OZALogger::Log(std::string_view message, const Tags& tags) {
    dispatchStatic(Severity::Info, message, tags, nullptr);
}
void OZALogger::Log(std::string_view message, const LogContext& context, const Tags& tags) {
    dispatchStatic(Severity::Info, message, tags, &context);
}

void OZALogger::LogException(const std::exception& exception, const Tags& tags) {
    try {
        Instance().DispatchException(exception, tags, false);
    } catch (...) {
        // Covers a logger that could not start; the exception is written with its tags directly to
        // the platform log.
        writeToPlatform(Severity::Error, DefaultLogger().WriteTag(tags, DescribeException(exception)));
    }
}
void OZALogger::LogException(const std::exception& exception, const LogContext& context, const Tags& tags) {
    try {
        Instance().DispatchException(exception, tags, false, &context);
    } catch (...) {
        writeToPlatform(Severity::Error, DefaultLogger().WriteTag(tags, DescribeException(exception)));
    }
}

} // namespace OzaUtils::Common::Logging
