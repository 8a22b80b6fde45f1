#pragma once
// Opens a file, a folder or a web address with the desktop's default program (xdg-open,
// started from an argument vector).

#include <string>

namespace engine {

class DesktopLauncher {
public:
    // A target with a scheme ("https://...", "mailto:...") is passed as it is; anything else
    // is a path, made absolute. False (and an error in the log) when the opener cannot be
    // started. It runs on after the call; if it then reports failure, that is logged as an
    // error on the main thread.
    static bool open(const std::string& target);
};

} // namespace engine
