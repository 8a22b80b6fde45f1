/*
 * Cuts an outline into triangles by ear clipping, then glues neighbours together while the result
 * stays convex and within the vertex limit. The outline is first stripped of redundant points and
 * turned counter-clockwise, which the later tests rely on. An outline that already passes the
 * convexity and size test skips the cutting. Pieces are rings of indices into one shared point
 * list, so common edges are found by comparing integers; coordinates return only at the end.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

struct P {
    double x, y;
};

// Twice the signed area of the triangle, positive when c lies left of the line from a to b: (0,0),
// (1,0), (0,1) gives 1.
double cross(P a, P b, P c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Shoelace sum, positive for counter-clockwise outlines: the unit square gives 1, and -1 when
// listed the other way round.
double signedArea(const std::vector<P>& pts) {
    double area = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        const P& a = pts[i];
        const P& b = pts[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// Tolerances scale with the outline so that tiny and huge polygons behave alike.
struct Tolerance {
    double length;
    double area;
};

Tolerance toleranceFor(const std::vector<P>& pts) {
    double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const P& p : pts) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The floor keeps the tolerances above zero even when all points coincide. An extent of 10
    // gives a length tolerance of 1e-6 and an area tolerance of 1e-8.
    double extent = std::max({maxX - minX, maxY - minY, 1e-12});
    return {extent * 1e-7, extent * extent * 1e-10};
}

// Drops repeated points and points on the line through their neighbours (also spikes).
std::vector<P> clean(std::vector<P> pts, const Tolerance& tol) {
    bool changed = true;
    // Removing a point can line up neighbours already passed, so passes repeat until one removes
    // nothing.
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const size_t n = pts.size();
            const P& prev = pts[(i + n - 1) % n];
            const P& cur = pts[i];
            const P& next = pts[(i + 1) % n];
            bool duplicate = std::abs(cur.x - prev.x) <= tol.length && std::abs(cur.y - prev.y) <= tol.length;
            if (duplicate || std::abs(cross(prev, cur, next)) <= tol.area) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                // Stays on the same slot, which now holds the next point. At index 0 the unsigned
                // value wraps and the loop's increment brings it back to 0.
                --i;
            }
        }
    }
    if (pts.size() < 3) pts.clear();
    return pts;
}

// Needs a counter-clockwise triangle. The tolerance counts points on an edge as inside, so an ear
// whose cut would run through another vertex is refused.
bool insideOrOnTriangle(P p, P a, P b, P c, double areaTolerance) {
    return cross(a, b, p) >= -areaTolerance && cross(b, c, p) >= -areaTolerance && cross(c, a, p) >= -areaTolerance;
}

// Ear clipping of a counter-clockwise simple polygon into triangles of vertex indices.
std::vector<std::vector<int>> triangulate(const std::vector<P>& pts, const Tolerance& tol) {
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    std::vector<std::vector<int>> triangles;
    // Each round cuts one ear and starts over on the smaller ring. A simple outline of 6 corners
    // loses 3 ears here, and the last 3 indices form the fourth triangle.
    while (ring.size() > 3) {
        const size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (cross(pts[a], pts[b], pts[c]) <= tol.area) continue;  // reflex or flat: not an ear
            bool blocked = false;
            for (int v : ring) {
                if (v == a || v == b || v == c) continue;
                if (insideOrOnTriangle(pts[v], pts[a], pts[b], pts[c], tol.area)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) return triangles;  // self-intersecting outline: keep what could be cut
    }
    if (cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > tol.area) triangles.push_back(ring);
    return triangles;
}

// Vertices that are real corners (not on a straight run); -1 when the ring is not convex.
int convexCornerCount(const std::vector<int>& ring, const std::vector<P>& pts, const Tolerance& tol) {
    int corners = 0;
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        double turn = cross(pts[ring[(i + n - 1) % n]], pts[ring[i]], pts[ring[(i + 1) % n]]);
        if (turn < -tol.area) return -1;
        if (turn > tol.area) ++corners;
    }
    return corners;
}

// The ring made of a and b joined along their shared edge, or empty when they share none.
std::vector<int> joinAlongSharedEdge(const std::vector<int>& a, const std::vector<int>& b) {
    const size_t na = a.size(), nb = b.size();
    for (size_t i = 0; i < na; ++i) {
        int u = a[i], v = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            // Both rings run counter-clockwise, so a shared edge appears in opposite directions.
            // For {0,1,2} and {0,2,3} the match is 2 to 0 against 0 to 2, and the joined ring is
            // {0,1,2,3}.
            if (b[j] != v || b[(j + 1) % nb] != u) continue;
            std::vector<int> joined;
            joined.reserve(na + nb - 2);
            for (size_t k = 0; k < na; ++k) joined.push_back(a[(i + 1 + k) % na]);  // v ... u
            for (size_t k = 2; k < nb; ++k) joined.push_back(b[(j + k) % nb]);      // after u, before v
            return joined;
        }
    }
    return {};
}

// Hertel-Mehlhorn: join neighbouring pieces while the union stays convex and small enough.
void mergePieces(std::vector<std::vector<int>>& pieces, const std::vector<P>& pts, const Tolerance& tol,
                 int maxVertices) {
    bool merged = true;
    // A merge shifts the indices and may open up further merges, so the scan restarts. It ends
    // because each merge removes one piece.
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                std::vector<int> joined = joinAlongSharedEdge(pieces[i], pieces[j]);
                if (joined.empty()) continue;
                // The limit applies to corners, not ring length. Flat vertices stay in the ring
                // because another piece may still share an edge that ends there.
                int corners = convexCornerCount(joined, pts, tol);
                if (corners < 3 || corners > maxVertices) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<long>(j));
                merged = true;
            }
        }
    }
}

// Drops the flat vertices kept during merging, so it must run after the last merge.
std::vector<Vec2> cornersOf(const std::vector<int>& ring, const std::vector<P>& pts, const Tolerance& tol) {
    std::vector<Vec2> out;
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        const P& cur = pts[ring[i]];
        if (cross(pts[ring[(i + n - 1) % n]], cur, pts[ring[(i + 1) % n]]) > tol.area)
            out.push_back({static_cast<float>(cur.x), static_cast<float>(cur.y)});
    }
    return out;
}

} // namespace

std::vector<std::vector<Vec2>> decomposeConvex(std::span<const Vec2> outline, int maxVertices) {
    if (maxVertices < 3) throw std::invalid_argument("decomposeConvex: maxVertices must be at least 3");
    if (outline.size() < 3) return {};
    std::vector<P> pts;
    pts.reserve(outline.size());
    for (Vec2 v : outline) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
        // Widened to double, as the cross products subtract nearly equal values and the area
        // tolerance is tiny.
        pts.push_back({v.x, v.y});
    }
    // Measured on the raw points, of which there are at least 3 here; toleranceFor() reads the
    // first one unchecked.
    const Tolerance tol = toleranceFor(pts);
    pts = clean(std::move(pts), tol);
    if (pts.empty()) return {};
    // The ear and convexity tests take a left turn as a corner, so a clockwise outline has to be
    // reversed first.
    if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());

    std::vector<std::vector<int>> pieces;
    std::vector<int> whole(pts.size());
    for (size_t i = 0; i < whole.size(); ++i) whole[i] = static_cast<int>(i);
    int corners = convexCornerCount(whole, pts, tol);
    if (corners >= 3 && corners <= maxVertices) {
        pieces.push_back(std::move(whole));
    } else {
        pieces = triangulate(pts, tol);
        mergePieces(pieces, pts, tol, maxVertices);
    }

    std::vector<std::vector<Vec2>> out;
    out.reserve(pieces.size());
    for (const auto& piece : pieces) {
        std::vector<Vec2> polygon = cornersOf(piece, pts, tol);
        if (polygon.size() >= 3) out.push_back(std::move(polygon));
    }
    return out;
}

} // namespace engine
