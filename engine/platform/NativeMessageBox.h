#pragma once
// The operating system's own message box, for moments when there is no scene to show one
// in (start-up failures, fatal errors). Without a display the message goes to the log.

#include <string>

namespace engine {

class NativeMessageBox {
public:
    enum class Kind { Information, Warning, Error };

    // Shows a modal box with an OK button and returns once it is closed: true. When no
    // display is available, or the box cannot be shown, the message is logged at the level
    // of `kind` and the call returns false at once.
    static bool show(Kind kind, const std::string& title, const std::string& message);
};

} // namespace engine
