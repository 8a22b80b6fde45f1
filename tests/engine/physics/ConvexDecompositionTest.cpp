/*
 * Checks the splitting of outlines into convex pieces by their geometry, not against fixed
 * results. Each outline in the parameter list is split with a limit of 8 points per piece; the
 * pieces must be convex, their areas must add up, and random points must lie in a piece just when
 * they lie in the outline. The helpers do this maths themselves, without the code under test. Two
 * further tests cover degenerate outlines and one that must stay whole.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using engine::Vec2;
using Polygon = std::vector<Vec2>;

// Shoelace formula, with a sign: an L outline of the list gives 5 counter-clockwise and -5
// clockwise.
float area(const Polygon& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a / 2;
}

// Wants a strict left turn at each three neighbouring points, so collinear or repeated points in a
// piece fail too.
bool isConvexCcw(const Polygon& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) return false;
    }
    return true;
}

// Even-odd rule; points are chosen away from edges.
bool inside(const Polygon& p, Vec2 q) {
    bool in = false;
    // j trails i and starts at the last point, so the closing edge counts as well. Each edge to
    // the right of q flips the result. The first comparison skips horizontal edges, which keeps
    // the division below from dividing by zero.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    return in;
}

struct Case {
    const char* name;
    Polygon outline;
};

// Alternates the two radii at even angles, counter-clockwise: 6 points give 12 corners, 30 degrees
// apart.
Polygon star(int points, float outer, float inner) {
    Polygon p;
    for (int i = 0; i < 2 * points; ++i) {
        float a = 3.14159265f * i / points;
        float r = i % 2 ? inner : outer;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

Polygon circle(int n, float r) {
    Polygon p;
    for (int i = 0; i < n; ++i) p.push_back({r * std::cos(6.2831853f * i / n), r * std::sin(6.2831853f * i / n)});
    return p;
}

class DecompositionCases : public ::testing::TestWithParam<Case> {};

TEST_P(DecompositionCases, PiecesAreConvexSmallAndCoverExactlyTheOutline) {
    const Polygon& outline = GetParam().outline;
    auto pieces = engine::decomposeConvex(outline, 8);
    ASSERT_FALSE(pieces.empty());
    float total = 0;
    for (const auto& piece : pieces) {
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), 8u);
        EXPECT_TRUE(isConvexCcw(piece));
        total += area(piece);
    }
    // The outline may run clockwise and have a negative area, so only its size is compared.
    EXPECT_NEAR(total, std::abs(area(outline)), 1e-3f * std::abs(area(outline)));

    // Every sample point is in the outline exactly when it is in one piece.
    std::mt19937 rng(7);
    // The fixed seed repeats the same points on each run. The range reaches past the widest
    // outline, 3.5, so points outside are tested too.
    std::uniform_real_distribution<float> coord(-4, 4);
    for (int i = 0; i < 2000; ++i) {
        Vec2 q{coord(rng), coord(rng)};
        int hits = 0;
        // Each piece that holds the point adds 1, so more than one hit would mean overlapping
        // pieces.
        for (const auto& piece : pieces) hits += inside(piece, q);
        EXPECT_EQ(hits > 0, inside(outline, q)) << q.x << ", " << q.y;
        EXPECT_LE(hits, 1) << q.x << ", " << q.y;
    }
}

// The two L cases are one outline in both directions, and the circle is convex but over the limit,
// so it must still be split. Case names become test names, so they have to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Outlines, DecompositionCases,
    ::testing::Values(
        Case{"LShapeCounterClockwise", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        Case{"LShapeClockwise", {{0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}, {0, 0}}},
        Case{"UShape", {{-3, -3}, {3, -3}, {3, 3}, {2, 3}, {2, -2}, {-2, -2}, {-2, 3}, {-3, 3}}},
        Case{"Star", star(6, 3.5f, 1.2f)},
        Case{"ConvexWithTwentyPoints", circle(20, 3)},
        Case{"CollinearAndRepeatedPoints", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {1, 3}, {0, 3}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(ConvexDecomposition, DegenerateOutlinesGiveNoPieces) {
    // In turn: too few points, all on one line, all in one place, and a coordinate that is not a
    // number.
    EXPECT_TRUE(engine::decomposeConvex(Polygon{{0, 0}, {1, 1}}, 8).empty());
    EXPECT_TRUE(engine::decomposeConvex(Polygon{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 8).empty());
    EXPECT_TRUE(engine::decomposeConvex(Polygon{{1, 1}, {1, 1}, {1, 1}}, 8).empty());
    EXPECT_TRUE(engine::decomposeConvex(Polygon{{0, 0}, {NAN, 1}, {1, 1}}, 8).empty());
}

TEST(ConvexDecomposition, AConvexOutlineWithinTheLimitStaysWhole) {
    // Eight points with a limit of 8, so the limit itself is still allowed.
    auto pieces = engine::decomposeConvex(circle(8, 1), 8);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 8u);
}

} // namespace
