/*
 * Draws lines offscreen and checks single pixels just inside or just outside the expected shape.
 * The cameras clear to black, so a black pixel means that nothing was drawn there. Some tests
 * change the line and call frame() again, which shows that a change reaches the next picture.
 */
#include "RenderFixture.h"

#include "engine/render/LineRenderer.h"

namespace {

using engine::Rgba8;
using engine::Vec2;
using engine::Vec3;

class LineRendererTest : public test::RenderFixture {
protected:
    engine::LineRenderer* addLine(std::vector<Vec3> points, float width) {
        auto* line = engine::GameObject::create("Line")->addComponent<engine::LineRenderer>();
        line->points = std::move(points);
        line->startWidth = line->endWidth = width;
        return line;
    }
};

TEST_F(LineRendererTest, WidthColourAndRoundCaps) {
    addCamera({0, 0, 0, 1});
    auto* line = addLine({{-4, 0}, {4, 0}}, 0.5f);
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 1};
    auto image = frame();
    EXPECT_TRUE(test::near(at(image, {-3.9f, 0}), {250, 0, 5, 255}, 10));
    EXPECT_TRUE(test::near(at(image, {3.9f, 0}), {5, 0, 250, 255}, 10));
    EXPECT_TRUE(test::near(at(image, {0, 0}), {128, 0, 128, 255}, 10));
    // Half the width is 0.25, so 0.2 above the middle is still covered and 0.3 is not.
    EXPECT_TRUE(test::near(at(image, {0, 0.2f}), {128, 0, 128, 255}, 10));
    EXPECT_TRUE(test::near(at(image, {0, 0.3f}), {0, 0, 0, 255})) << "half the width above the middle";
    EXPECT_TRUE(test::near(at(image, {-4.15f, 0}), {0, 0, 0, 255})) << "square ends";

    line->numCapVertices = 6;
    image = frame();
    // The cap's radius is 0.25. A point 0.15 past the end lies inside, while (-4.2, 0.2) is about
    // 0.28 from the end point: outside a round cap, but inside a square one.
    EXPECT_TRUE(test::near(at(image, {-4.15f, 0}), {255, 0, 0, 255}, 10)) << "round cap past the start";
    EXPECT_TRUE(test::near(at(image, {-4.2f, 0.2f}), {0, 0, 0, 255})) << "the cap is round, not square";
}

TEST_F(LineRendererTest, TapersAndFollowsItsPointsAndLayer) {
    addCamera({0, 0, 0, 1});
    auto* line = addLine({{-4, -2}, {0, -2}, {0, 2}}, 1);
    line->endWidth = 0.1f;
    line->numCornerVertices = 4;
    line->setSortingLayerName("Front");
    // The high order of 50 must not lift the square over the line, since the layer is compared
    // first.
    addSquare("Under", {0, 0}, {0, 1, 0, 1}, 1, "Middle", 50);
    auto image = frame();
    // 0.4 from the middle of a line almost 1 wide, so just covered. The next point is 0.2 from the
    // middle, where the half width is near 0.05.
    EXPECT_TRUE(test::near(at(image, {-3.9f, -1.6f}), {255, 255, 255, 255})) << "wide at the start";
    EXPECT_TRUE(test::near(at(image, {0.2f, 1.9f}), {0, 0, 0, 255})) << "thin at the end";
    EXPECT_TRUE(test::near(at(image, {0, 0}), {255, 255, 255, 255})) << "the Front layer is above Middle";
    // Three quarters along, the line is about 0.33 wide, so the green square, which reaches x =
    // 0.5, shows beside it.
    EXPECT_TRUE(test::near(at(image, {0.4f, 0}), {0, 1 * 255, 0, 255}));

    // Drops the last point, so index 2 is out of range from here on.
    line->setPositionCount(2);
    EXPECT_EQ(line->position(1), (Vec3{0, -2}));
    EXPECT_THROW(line->setPosition(2, {}), std::out_of_range);
    image = frame();
    EXPECT_TRUE(test::near(at(image, {0.4f, 0}), {0, 255, 0, 255}));
    EXPECT_TRUE(test::near(at(image, {0, 0}), {0, 255, 0, 255})) << "the vertical part is gone";
}

TEST_F(LineRendererTest, LocalPointsMoveWithTheObject) {
    addCamera({0, 0, 0, 1});
    auto* line = addLine({{0, 0}, {1, 0}}, 0.4f);
    line->useWorldSpace = false;
    line->transform().setPosition({2, 2});
    auto image = frame();
    // The object's position moves the line to run from (2, 2) to (3, 2); the second point checked
    // is where it would be if the position were ignored.
    EXPECT_TRUE(test::near(at(image, {2.5f, 2}), {255, 255, 255, 255}));
    EXPECT_TRUE(test::near(at(image, {0.5f, 0}), {0, 0, 0, 255}));
    const auto bounds = line->worldBounds();
    ASSERT_TRUE(bounds);
    // The left end at x = 2 less half the width of 0.4: the bounds include the line's thickness.
    EXPECT_NEAR(bounds->x, 1.8f, 1e-4);
}

} // namespace
