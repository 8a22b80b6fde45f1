/*
 * Blocks on an SDL message box when X11 or Wayland is announced in the environment, and otherwise
 * turns the same text into a log line, so the message reaches the user or the log.
 */
#include "engine/platform/NativeMessageBox.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {
namespace {

// A variable that is set but empty counts as no display.
bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

bool NativeMessageBox::show(Kind kind, const std::string& title, const std::string& message) {
    LogLevel level = kind == Kind::Error ? LogLevel::Error : kind == Kind::Warning ? LogLevel::Warning : LogLevel::Info;
    // Returns false so each failing path can log and leave in one statement.
    auto logInstead = [&](const std::string& why) {
        Log::write(level, "Message box (" + why + ") \"" + title + "\": " + message);
        return false;
    };
    if (!hasDisplay()) return logInstead("no display");
    Uint32 flags = kind == Kind::Error     ? SDL_MESSAGEBOX_ERROR
                   : kind == Kind::Warning ? SDL_MESSAGEBOX_WARNING
                                           : SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(flags, title.c_str(), message.c_str(), nullptr) != 0)
        return logInstead(std::string("not shown: ") + SDL_GetError());
    return true;
}

} // namespace engine
