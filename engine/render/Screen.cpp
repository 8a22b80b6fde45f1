/*
 * Answers questions about the display by asking the current RenderSystem or SDL, whichever knows.
 * Without a render system the size falls back to its default constants and the setters for
 * resolution and fullscreen do nothing. SDL is asked about displays only while its video part is
 * running, so headless runs work too. The sleep setting is the one value kept here.
 */
#include "engine/render/Screen.h"

#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

int g_sleepTimeout = Screen::kSystemSetting;

bool videoOpen() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

} // namespace

int Screen::width() {
    const RenderSystem* system = RenderSystem::current();
    return system ? system->screenWidth() : RenderSystem::kDefaultWidth;
}

int Screen::height() {
    const RenderSystem* system = RenderSystem::current();
    return system ? system->screenHeight() : RenderSystem::kDefaultHeight;
}

Resolution Screen::currentResolution() {
    SDL_DisplayMode mode{};
    if (videoOpen() && SDL_GetDesktopDisplayMode(0, &mode) == 0) return {mode.w, mode.h, mode.refresh_rate};
    // Without a display there is no real refresh rate, so 60 is reported.
    return {width(), height(), 60};
}

// The list is never empty: with no modes from SDL it holds the current resolution.
std::vector<Resolution> Screen::resolutions() {
    std::vector<Resolution> modes;
    if (videoOpen()) {
        const int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode{};
            if (SDL_GetDisplayMode(0, i, &mode) == 0) modes.push_back({mode.w, mode.h, mode.refresh_rate});
        }
    }
    if (modes.empty()) modes.push_back(currentResolution());
    // Smallest first, as a settings list shows them.
    std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
        return std::tie(a.width, a.height, a.refreshRate) < std::tie(b.width, b.height, b.refreshRate);
    });
    // std::unique drops only neighbouring duplicates, so this relies on the sort above.
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
}

void Screen::setResolution(int width, int height, bool fullscreen) {
    RenderSystem* system = RenderSystem::current();
    if (!system || width <= 0 || height <= 0) return;
    system->setScreenSize(width, height);
    if (Window* window = system->window()) window->setFullscreen(fullscreen);
}

bool Screen::fullScreen() {
    const RenderSystem* system = RenderSystem::current();
    return system && system->window() && system->window()->fullscreen();
}

void Screen::setFullScreen(bool fullscreen) {
    RenderSystem* system = RenderSystem::current();
    if (system && system->window()) system->window()->setFullscreen(fullscreen);
}

int Screen::sleepTimeout() { return g_sleepTimeout; }

// The value is remembered even when no display is open. Any value other than kNeverSleep lets the
// screen saver run.
void Screen::setSleepTimeout(int timeout) {
    g_sleepTimeout = timeout;
    if (!videoOpen()) return;
    if (timeout == kNeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

} // namespace engine
