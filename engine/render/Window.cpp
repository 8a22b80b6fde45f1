/*
 * Opens a centred, resizable window and ties SDL's video subsystem to its lifetime. Size and
 * fullscreen state are asked of SDL on each call rather than stored, so they follow changes the
 * user makes.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("Cannot start the video system: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::error(std::string("Cannot open the window: ") + SDL_GetError());
        // No Window exists yet whose destructor would balance the successful start above.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
    // The window has to go before the video subsystem it belongs to.
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return h;
}

std::uint32_t Window::id() const { return SDL_GetWindowID(_window); }

// The desktop fullscreen flag contains this bit, so the test covers both kinds of fullscreen.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::setFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
}

void Window::setSize(int width, int height) {
    // The new size is meant for the windowed state, so that is restored first.
    if (fullscreen()) setFullscreen(false);
    SDL_SetWindowSize(_window, width, height);
}

} // namespace engine
