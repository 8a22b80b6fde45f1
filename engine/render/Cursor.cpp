/*
 * Swaps the SDL cursor and keeps the picture it was made from, both in one shared state that holds
 * at most one made cursor.
 */
#include "engine/render/Cursor.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {
namespace {

struct State {
    std::shared_ptr<Texture> picture;
    SDL_Cursor* cursor = nullptr;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void Cursor::setCursor(std::shared_ptr<Texture> picture, Vec2 hotSpot) {
    State& s = state();
    SDL_Cursor* made = nullptr;
    if (picture && SDL_WasInit(SDL_INIT_VIDEO)) {
        made = SDL_CreateColorCursor(picture->surface(), static_cast<int>(hotSpot.x), static_cast<int>(hotSpot.y));
        if (!made) {
            Log::warning(std::string("Cannot make the cursor: ") + SDL_GetError());
            // Forgetting the picture makes current() agree with the system cursor that is set
            // below.
            picture.reset();
        }
    }
    // The replacement is set first, so the cursor freed next is no longer in use.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetCursor(made ? made : SDL_GetDefaultCursor());
    if (s.cursor) SDL_FreeCursor(s.cursor);
    s.cursor = made;
    s.picture = std::move(picture);
}

void Cursor::reset() { setCursor(nullptr, {}); }

const std::shared_ptr<Texture>& Cursor::current() { return state().picture; }

} // namespace engine
