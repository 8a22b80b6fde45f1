#pragma once
// A back end that takes every entry, captured ones included.

#include "OzaUtils/Common/Logging/AbstractLogger.h"

namespace OzaUtils::Common::Logging {

class UnfilteredLogger : public AbstractLogger {
public:
    bool CanHandle(const Tags&, bool) const override { return true; }
};

} // namespace OzaUtils::Common::Logging
