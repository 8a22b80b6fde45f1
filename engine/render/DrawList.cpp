/*
 * Collects a frame's items in submission order and sorts only small pairs of packed key and item
 * index, so the items themselves never move. The vertices of all triangle items share one array,
 * in which each item holds a range. sort() must follow the last add, since new pairs go to the
 * end.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

std::uint64_t SortKey::packed() const {
    const auto o = static_cast<std::uint64_t>(std::clamp(order, -32768, 32767) + 32768);
    const auto l = static_cast<std::uint64_t>(std::clamp(layer, 0, 127));
    // From the top bit down: overlay 1 bit, layer 7, order 16, serial 32, sub 8. Order is shifted
    // to be unsigned, so -1 becomes 32767 and sorts below 0 at 32768.
    return (static_cast<std::uint64_t>(overlay) << 63) | (l << 56) | (o << 40) |
           ((static_cast<std::uint64_t>(serial) & 0xffffffffu) << 8) | std::min<std::uint32_t>(sub, 255);
}

void DrawList::clear() {
    _items.clear();
    _order.clear();
    _vertices.clear();
}

void DrawList::addQuad(const SortKey& key, const DrawItem& quad) {
    // The index also breaks ties, so items with equal keys keep their submission order.
    _order.emplace_back(key.packed(), static_cast<std::uint32_t>(_items.size()));
    _items.push_back(quad);
    _items.back().kind = DrawItem::Kind::Quad;
}

void DrawList::addTriangles(const SortKey& key, const Texture* texture, const Vertex* vertices, int count,
                            std::optional<Rect> clip) {
    if (count < 3) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Triangles;
    item.texture = texture;
    item.firstVertex = static_cast<int>(_vertices.size());
    // Leftover vertices are dropped: a count of 8 keeps 6.
    item.vertexCount = count - count % 3;
    item.clip = clip;
    _vertices.insert(_vertices.end(), vertices, vertices + item.vertexCount);
    _order.emplace_back(key.packed(), static_cast<std::uint32_t>(_items.size()));
    _items.push_back(item);
}

void DrawList::sort() { std::sort(_order.begin(), _order.end()); }

} // namespace engine
