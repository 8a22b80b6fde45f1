#pragma once
// Local stand-in for the platform's analytics. There is no analytics service on desktop
// and nothing is ever sent; this keeps the switches the start-up code sets. Thread-safe.

namespace engine {

class Analytics {
public:
    // Both switches are on until the application turns them off.
    static void setEnabled(bool enabled);
    static bool enabled();
    static void setStartOnLaunch(bool start);
    static bool startOnLaunch();
};

} // namespace engine
