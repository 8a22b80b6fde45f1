#pragma once
// Anything the render system draws: it adds its items to the frame's draw list. Sprite, line
// and text renderers are drawables; so are canvases. A drawable registers itself with the
// render system while it is shown (RenderSystem::add / remove).

#include "engine/core/Math.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <optional>

namespace engine {

class RenderSystem;

class Drawable {
public:
    Drawable();
    virtual ~Drawable();
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;

    // view: the main camera's view of this frame.
    virtual void submit(DrawList& list, const CameraView& view) = 0;
    // World rectangle it covers, if it has one (the script driver clicks its centre).
    virtual std::optional<Rect> worldBounds() const { return std::nullopt; }

    // Creation order, the last tie-breaker of the drawing order.
    std::uint32_t drawSerial() const { return _serial; }

protected:
    // Registers with the current render system (made offscreen when there is none) / leaves it.
    void show();
    void hide();

private:
    friend class RenderSystem;
    std::uint32_t _serial;
    RenderSystem* _system = nullptr;
};

} // namespace engine
