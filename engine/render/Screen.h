#pragma once
// The screen the picture goes to: its size, the window's resolution and fullscreen state,
// and whether the display may go to sleep while the book is open. Headless, the screen is
// the offscreen picture.

#include <vector>

namespace engine {

struct Resolution {
    int width = 0, height = 0, refreshRate = 0;
    constexpr bool operator==(const Resolution&) const = default;
};

class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static int width();
    static int height();
    // The desktop's mode when a display is open, else the offscreen picture's size.
    static Resolution currentResolution();
    static std::vector<Resolution> resolutions();
    static void setResolution(int width, int height, bool fullscreen);
    static bool fullScreen();
    static void setFullScreen(bool fullscreen);

    // kNeverSleep keeps the display awake; kSystemSetting leaves it to the system.
    static int sleepTimeout();
    static void setSleepTimeout(int timeout);
};

} // namespace engine
