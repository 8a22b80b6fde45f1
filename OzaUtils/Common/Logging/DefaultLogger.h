#pragma once
// Writes entries to the platform log with their tags in front. It never takes captured
// entries: those came from the platform log in the first place.

#include "OzaUtils/Common/Logging/AbstractLogger.h"

#include "engine/core/Log.h"

namespace OzaUtils::Common::Logging {

class DefaultLogger : public AbstractLogger {
public:
    void LogError(const Tags& tags, std::string_view message) override;
    void LogError(const Tags& tags, std::string_view message, const LogContext& context) override;
    void LogException(const Tags& tags, const std::exception& exception) override;
    void LogException(const Tags& tags, const std::exception& exception, const LogContext& context) override;
    void LogWarning(const Tags& tags, std::string_view message) override;
    void LogWarning(const Tags& tags, std::string_view message, const LogContext& context) override;
    void Log(const Tags& tags, std::string_view message) override;
    void Log(const Tags& tags, std::string_view message, const LogContext& context) override;
    bool CanHandle(const Tags& tags, bool isCapture) const override;

private:
    void write(engine::LogLevel level, const Tags& tags, std::string_view message, const LogContext* context);
};

} // namespace OzaUtils::Common::Logging
