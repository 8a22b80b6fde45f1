#pragma once
// A back end that takes only entries carrying at least one of its tags (exact match).

#include "OzaUtils/Common/Logging/AbstractLogger.h"

namespace OzaUtils::Common::Logging {

class FilteredLogger : public AbstractLogger {
public:
    explicit FilteredLogger(Tags handledTags);

    bool CanHandle(const Tags& tags, bool isCapture) const override;
    const Tags& HandledTags() const { return _handledTags; }

private:
    Tags _handledTags;
};

} // namespace OzaUtils::Common::Logging
