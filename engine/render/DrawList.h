#pragma once
// One frame's drawing, in screen pixels (origin bottom-left, y up), collected from every
// drawable and sorted before it is drawn: overlay last, then sorting layer, order in layer,
// the drawable's creation order and the item's place among the drawable's own items.

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Texture;

struct SortKey {
    bool overlay = false;  // screen-space items drawn above every world item (overlay canvases)
    int layer = 0;         // index in SortingLayers
    int order = 0;         // order in layer, -32768..32767
    std::uint32_t serial = 0;  // creation order of the drawable
    std::uint32_t sub = 0;     // item within the drawable, 0..255

    std::uint64_t packed() const;
};

struct Vertex {
    Vec2 position;  // screen pixels
    Color color;
    Vec2 uv;        // 0..1 across the texture, top-left origin
};

struct DrawItem {
    enum class Kind : std::uint8_t { Quad, Triangles };
    Kind kind = Kind::Quad;
    const Texture* texture = nullptr;  // Triangles may have none (flat colour)
    Color color;
    float grey = 0;  // 0 = colour, 1 = fully grey
    // Quad: a texture rectangle drawn at a screen point, turned about its pivot.
    Rect source;     // texture pixels, top-left origin
    Vec2 anchor;     // screen position of the pivot
    Vec2 size;       // pixels
    Vec2 pivot;      // fraction of the quad from its bottom-left corner
    float rotation = 0;  // degrees, counter-clockwise
    bool flipX = false, flipY = false;
    // Triangles: a range of the list's vertices, three per triangle.
    int firstVertex = 0, vertexCount = 0;
    // Screen pixels (origin bottom-left); when set it replaces the list's clip rectangle, so
    // UI masks cut their contents and overlay canvases may reach into the letterbox bars.
    std::optional<Rect> clip;
};

class DrawList {
public:
    void clear();
    // The texture must outlive the frame (drawables hold theirs).
    void addQuad(const SortKey& key, const DrawItem& quad);
    void addTriangles(const SortKey& key, const Texture* texture, const Vertex* vertices, int count,
                      std::optional<Rect> clip = std::nullopt);
    void sort();

    size_t size() const { return _items.size(); }
    // In drawing order once sorted.
    const DrawItem& item(size_t i) const { return _items[_order[i].second]; }
    const std::vector<Vertex>& vertices() const { return _vertices; }

private:
    std::vector<DrawItem> _items;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> _order;
    std::vector<Vertex> _vertices;
};

} // namespace engine
