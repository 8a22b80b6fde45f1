#pragma once
// The application window: resizable, with a fullscreen switch. Owns SDL's video subsystem
// for as long as it lives.

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Window {
public:
    // Null and a logged error when no window can be opened.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return _window; }
    int width() const;
    int height() const;
    std::uint32_t id() const;
    bool fullscreen() const;
    // Desktop-sized fullscreen, so the display mode never changes.
    void setFullscreen(bool fullscreen);
    // Leaves fullscreen first.
    void setSize(int width, int height);

private:
    explicit Window(SDL_Window* window) : _window(window) {}
    SDL_Window* _window;
};

} // namespace engine
