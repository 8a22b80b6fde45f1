/*
 * Keeps one flag per thread, raised by Scope.
 */
#include "OzaUtils/Common/Logging/CaptureGuard.h"

namespace OzaUtils::Common::Logging {
namespace {
thread_local bool ignoreCapture = false;
}

bool CaptureGuard::IgnoreCapture() { return ignoreCapture; }

// Saving the old value lets scopes nest: an inner one restores true, so the outer stays in force.
CaptureGuard::Scope::Scope() : _previous(ignoreCapture) { ignoreCapture = true; }
CaptureGuard::Scope::~Scope() { ignoreCapture = _previous; }

} // namespace OzaUtils::Common::Logging
