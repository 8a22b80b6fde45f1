#pragma once
// Marks the platform-log lines this thread writes on the logger's behalf, so that the
// capture handler does not take them in a second time. Separate for every thread.

namespace OzaUtils::Common::Logging {

class CaptureGuard {
public:
    static bool IgnoreCapture();

    // Sets IgnoreCapture for the lifetime of the scope and restores the previous value.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool _previous;
    };
};

} // namespace OzaUtils::Common::Logging
