/*
 * Empties SDL's event queue and turns what it finds into queued input, a close request or a
 * fullscreen switch. Pointer and finger positions are converted to pixels with y pointing up
 * before they reach InputState. Nothing queued here is visible to components until the input state
 * advances its frame.
 */
#include "engine/input/SdlEvents.h"

#include "engine/input/InputState.h"
#include "engine/render/Window.h"

#include <SDL.h>

#include <optional>

namespace engine {
namespace {

// Relies on letters and digits being consecutive in both SDL's codes and KeyCode, so the offset
// carries over. Both Enter keys give Return; other keys not listed give nothing and are dropped by
// the caller.
std::optional<KeyCode> keyCodeOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_F11: return KeyCode::F11;
    default: return std::nullopt;
    }
}

// SDL numbers the middle button before the right one, while here right is 1 and middle is 2. Extra
// buttons are dropped, which keeps them from queueMouseButton, where an index past the range
// throws.
std::optional<int> buttonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
    }
}

} // namespace

bool pumpSdlEvents(Window& window, InputState& input) {
    bool open = true;
    const float height = static_cast<float>(window.height());
    const float width = static_cast<float>(window.width());
    SDL_Event e;
    // A close request does not end the loop, so the remaining events are still handled.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE && e.window.windowID == window.id()) open = false;
            // Releases made while another window has the focus may not arrive here, which would
            // leave keys stuck down. This also discards events queued but not yet applied.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.reset();
            break;
        case SDL_MOUSEMOTION:
            // SDL counts y from the top: in a window 600 high, 100 becomes 500.
            input.queuePointer({static_cast<float>(e.motion.x), height - static_cast<float>(e.motion.y)},
                               e.motion.which == SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (auto button = buttonOf(e.button.button)) {
                const bool fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
                // The click carries its own position, queued first so that the button applies
                // there.
                input.queuePointer({static_cast<float>(e.button.x), height - static_cast<float>(e.button.y)}, fromTouch);
                input.queueMouseButton(*button, e.type == SDL_MOUSEBUTTONDOWN, fromTouch);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto action = e.type == SDL_FINGERDOWN ? InputState::FingerAction::Down
                                : e.type == SDL_FINGERUP ? InputState::FingerAction::Up
                                                         : InputState::FingerAction::Move;
            // Finger coordinates are fractions of the window: (0.25, 0.25) in 800 by 600 becomes
            // (200, 450).
            input.queueFinger(static_cast<int>(e.tfinger.fingerId), {e.tfinger.x * width, (1 - e.tfinger.y) * height}, action);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Without this, holding F11 would keep switching fullscreen back and forth.
            if (e.key.repeat) break;
            if (auto key = keyCodeOf(e.key.keysym.sym)) {
                input.queueKey(*key, e.type == SDL_KEYDOWN);
                if (*key == KeyCode::F11 && e.type == SDL_KEYDOWN) window.setFullscreen(!window.fullscreen());
            }
            break;
        case SDL_TEXTINPUT: input.queueText(e.text.text); break;
        default: break;
        }
    }
    return open;
}

} // namespace engine
