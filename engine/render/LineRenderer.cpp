/*
 * Builds a polyline as flat-coloured triangles in screen pixels. submit() takes the points to
 * world space, projects them through the view and measures the distance along the line, from which
 * the width and colour at each point follow. Each segment becomes a quad, with fans added for
 * round corners and caps. The triangles gather in `_scratch` and go to the draw list as one item,
 * so the whole line sorts as a unit.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A fan of triangles about a centre, from angle `from` over `sweep` radians.
void addFan(std::vector<Vertex>& out, Vec2 centre, float radius, float from, float sweep, int segments, Color color) {
    // Both angles come from the same formula, so one triangle's end is the next one's start and no
    // gap opens between them. A sweep of pi in 2 segments gives the edges 0, pi/2 and pi.
    for (int i = 0; i < segments; ++i) {
        const float a0 = from + sweep * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = from + sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
        out.push_back({centre, color, {}});
        out.push_back({centre + Vec2{std::cos(a0), std::sin(a0)} * radius, color, {}});
        out.push_back({centre + Vec2{std::cos(a1), std::sin(a1)} * radius, color, {}});
    }
}

} // namespace

void LineRenderer::setPositionCount(int count) {
    if (count < 0) throw std::out_of_range("a line cannot have a negative number of points");
    points.resize(static_cast<size_t>(count));
}

void LineRenderer::setPosition(int index, Vec3 p) {
    if (index < 0 || index >= positionCount()) throw std::out_of_range("line point " + std::to_string(index));
    points[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::position(int index) const {
    if (index < 0 || index >= positionCount()) throw std::out_of_range("line point " + std::to_string(index));
    return points[static_cast<size_t>(index)];
}

std::vector<Vec2> LineRenderer::worldPoints() const {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec3& p : points) out.push_back(useWorldSpace ? p.xy() : transform().localToWorld(p).xy());
    return out;
}

std::optional<Rect> LineRenderer::worldBounds() const {
    const auto pts = worldPoints();
    if (pts.empty()) return std::nullopt;
    // Half of the wider end is added on every side. Points (0,0) and (4,0) with widths 0.2 and 0.6
    // give x -0.3, y -0.3, width 4.6 and height 0.6.
    const float half = std::max(startWidth, endWidth) / 2;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (Vec2 p : pts) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    return Rect{minX - half, minY - half, maxX - minX + 2 * half, maxY - minY + 2 * half};
}

void LineRenderer::submit(DrawList& list, const CameraView& view) {
    const auto world = worldPoints();
    if (world.size() < 2) return;
    std::vector<Vec2> pts;
    // Starts with the first point's distance, 0, so that `along[i]` belongs to `pts[i]`; the loop
    // adds an entry only from the second point on.
    std::vector<float> along{0};
    for (Vec2 p : world) {
        const Vec2 s = view.worldToScreen(p);
        if (!pts.empty()) along.push_back(along.back() + (s - pts.back()).length());
        pts.push_back(s);
    }
    const float total = along.back();
    const float ppu = view.pixelsPerUnit();
    auto widthAt = [&](size_t i) {
        // The share of the line's length, not of the point count: distances 0, 30 and 100 give 0,
        // 0.3 and 1. A line of no length uses the start values.
        const float t = total > 0 ? along[i] / total : 0;
        return (startWidth + (endWidth - startWidth) * t) * ppu;
    };
    auto colorAt = [&](size_t i) { return mix(startColor, endColor, total > 0 ? along[i] / total : 0); };

    // Clearing keeps the vector's capacity, so later frames can reuse the memory.
    _scratch.clear();
    constexpr float kPi = 3.14159265358979f;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec2 d = pts[i + 1] - pts[i];
        const float length = d.length();
        // Repeated points have no direction, and the normal below would divide by zero.
        if (length <= 0) continue;
        // The direction turned a quarter counter-clockwise: a segment running right, (1,0), has
        // the normal (0,1), so a and c lie on its left side.
        const Vec2 normal{-d.y / length, d.x / length};
        const Vec2 n0 = normal * (widthAt(i) / 2), n1 = normal * (widthAt(i + 1) / 2);
        const Color c0 = colorAt(i), c1 = colorAt(i + 1);
        const Vertex a{pts[i] + n0, c0, {}}, b{pts[i] - n0, c0, {}}, c{pts[i + 1] + n1, c1, {}}, e{pts[i + 1] - n1, c1, {}};
        // Two triangles that share the edge from b to c.
        _scratch.insert(_scratch.end(), {a, b, c, b, e, c});
        // Only inner joints get a corner. A full circle covers the gap whichever way the line
        // turns, with at least 6 segments: 2 corner vertices give 6, 4 give 8.
        if (numCornerVertices > 0 && i + 2 < pts.size())
            addFan(_scratch, pts[i + 1], widthAt(i + 1) / 2, 0, 2 * kPi, std::max(numCornerVertices * 2, 6), c1);
    }
    // A positive total means that at least two points differ, so both searches below can find a
    // direction.
    if (numCapVertices > 0 && total > 0) {
        auto cap = [&](size_t at, size_t towards) {
            const Vec2 d = pts[at] - pts[towards];
            // The half circle is centred on the direction away from the line. For a line running
            // right, the start cap points at 180 degrees and sweeps from 90 to 270.
            const float outward = std::atan2(d.y, d.x);
            addFan(_scratch, pts[at], widthAt(at) / 2, outward - kPi / 2, kPi, numCapVertices + 1, colorAt(at));
        };
        // Steps over copies of the first point, which would give the cap no direction: for A, A, B
        // it ends at index 2. The search from the other end does the same for the last point.
        size_t second = 1;
        while (second + 1 < pts.size() && pts[second] == pts[0]) ++second;
        size_t beforeLast = pts.size() - 2;
        while (beforeLast > 0 && pts[beforeLast] == pts.back()) --beforeLast;
        cap(0, second);
        cap(pts.size() - 1, beforeLast);
    }
    // addTriangles copies the vertices, so `_scratch` is free again afterwards; when every segment
    // was skipped, it ignores the empty list.
    list.addTriangles(key(drawSerial()), nullptr, _scratch.data(), static_cast<int>(_scratch.size()));
}

void LineRenderer::OnEnable() { show(); }
void LineRenderer::OnDisable() { hide(); }

void LineRenderer::describe(TypeInfoBuilder<LineRenderer>& t) {
    t.field("points", &LineRenderer::points)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("numCapVertices", &LineRenderer::numCapVertices)
        .field("numCornerVertices", &LineRenderer::numCornerVertices)
        .field("sortingLayerName", &LineRenderer::_layerName)
        .field("sortingOrder", &LineRenderer::_order);
}

} // namespace engine
