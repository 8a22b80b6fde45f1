/*
 * Loads small UI scenes written as JSON and compares the rectangles the layout gives with ones
 * worked out by hand, in screen pixels with y going up. The canvas is scaled from a 1920x1080
 * reference, so at that window size one UI unit is one pixel, and the group tests set it for that
 * reason. The other tests change the window size to check the scale itself. The screen size is set
 * before loading, or followed by a driver step, because rectangles are brought up to date by a
 * frame.
 */
#include "UIFixture.h"

#include "engine/ui/Canvas.h"

#include <cmath>

namespace {

using engine::Rect;

// Half a pixel of slack absorbs float rounding in the scale factor. The label tells which
// rectangle failed, since several are checked in a row.
void expectRect(Rect actual, Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.5) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.5) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.5) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.5) << what;
}

class LayoutTest : public test::UIFixture {};

struct WindowCase {
    int width, height;
};

class RectLayoutAtWindowSize : public LayoutTest, public ::testing::WithParamInterface<WindowCase> {};

// Corner hangs from the top right of the canvas, Band stretches along the bottom, and Half is a
// child of Band, so nested anchors are covered too.
TEST_P(RectLayoutAtWindowSize, AnchorsPivotAndSizeFollowTheScaledCanvas) {
    const auto [w, h] = GetParam();
    render().setScreenSize(w, h);
    loadObjects(test::canvas(R"(
        {"name": "Corner", "components": [{"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1],
            "pivot": [1, 1], "anchoredPosition": [-20, -30], "sizeDelta": [200, 100]}}]},
        {"name": "Band", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0],
            "pivot": [0.5, 0], "anchoredPosition": [0, 40], "sizeDelta": [-100, 80]}}],
         "children": [{"name": "Half", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0],
            "anchorMax": [1, 1], "pivot": [0, 0.5], "anchoredPosition": [10, 0], "sizeDelta": [-10, 0]}}]}]})"));
    // Matching width and height half-way gives the geometric mean of the two ratios. For 1280x720
    // both are 2/3, so s is 2/3; for 800x1280 they are 0.417 and 1.185, so s is about 0.703.
    const float s = std::sqrt((w / 1920.0f) * (h / 1080.0f));
    EXPECT_NEAR(find<engine::Canvas>("Canvas")->scaleFactor(), s, 1e-4);
    expectRect(rectOf("Canvas"), {0, 0, float(w), float(h)}, "canvas");
    // The pivot is the top right corner, so the offset and the size are both taken off the
    // window's far edges. At 1280x720 this gives x = 1280 - 13.3 - 133.3 = 1133.3.
    expectRect(rectOf("Corner"), {w - 20 * s - 200 * s, h - 30 * s - 100 * s, 200 * s, 100 * s}, "corner");
    // A negative sizeDelta on a stretched axis is an inset: -100 takes 50 units off each side.
    const Rect band{50 * s, 40 * s, w - 100 * s, 80 * s};
    expectRect(rectOf("Band"), band, "band");
    // The left edge is 10 units right of the middle of the band, and the width is 10 less than
    // half, so the right edges meet. At 1920x1080 Half runs from 970 to 1870, as does the end of
    // Band.
    expectRect(rectOf("Half"), {band.x + band.width / 2 + 10 * s, band.y, band.width / 2 - 10 * s, band.height}, "half");
}

// Two 16:9 sizes, two 4:3 sizes and one taller than wide, so the two ratios differ in both
// directions.
INSTANTIATE_TEST_SUITE_P(Windows, RectLayoutAtWindowSize,
                         ::testing::Values(WindowCase{1280, 720}, WindowCase{1920, 1080}, WindowCase{1024, 768},
                                           WindowCase{2048, 1536}, WindowCase{800, 1280}));

TEST_F(LayoutTest, WindowResizeIsPickedUpInTheNextFrame) {
    loadObjects(test::canvas(R"({"name": "Full", "components": [{"type": "RectTransform", "fields": {
        "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]}}]})"));
    // The scale at 1280x720 is 2/3, so the inset of 20 units on each side is 13.333 pixels. After
    // the resize the scale is 1 and the inset is 20.
    expectRect(rectOf("Full"), {13.333f, 13.333f, 1280 - 26.667f, 720 - 26.667f}, "before");
    render().setScreenSize(1920, 1080);
    driver.step();
    expectRect(rectOf("Full"), {20, 20, 1880, 1040}, "after");
}

// The padding is read as left, right, top, bottom: 770 is 760 + 10, and the width is 400 - 10 - 20
// = 370.
TEST_F(LayoutTest, VerticalGroupStacksPreferredHeightsAndShareFlexibleSpace) {
    render().setScreenSize(1920, 1080);
    loadObjects(test::canvas(R"(
        {"name": "Column", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 600]}},
            {"type": "VerticalLayoutGroup", "fields": {"padding": [10, 20, 30, 40], "spacing": 5,
              "childControlHeight": true, "childForceExpandHeight": false}}],
         "children": [
            {"name": "A", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [50, 100]}}]},
            {"name": "Ignored", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [10, 10]}},
                {"type": "LayoutElement", "fields": {"ignoreLayout": true}}]},
            {"name": "B", "components": [{"type": "RectTransform"}, {"type": "LayoutElement", "fields": {"preferredHeight": 50, "flexibleHeight": 1}}]},
            {"name": "C", "components": [{"type": "RectTransform"}, {"type": "LayoutElement", "fields": {"preferredHeight": 70}}]}]})"));
    // The column is 400x600 centred on the 1920x1080 canvas: x 760..1160, y 240..840.
    const float left = 770, width = 370, top = 840 - 30;
    // A has no LayoutElement, so its own height of 100 counts, while its width of 50 is replaced
    // by the width of the column.
    expectRect(rectOf("A"), {left, top - 100, width, 100}, "A");
    // B takes everything left over: 600 - 70 padding - 10 spacing - 100 - 70 = 350.
    expectRect(rectOf("B"), {left, top - 105 - 350, width, 350}, "B");
    // C ends on the bottom padding at y 280 and reaches up to 350; B starts at 355, one spacing
    // higher.
    expectRect(rectOf("C"), {left, 240 + 40, width, 70}, "C");
    // The object stays centred on (960, 540) at its own size. It takes no spacing either, which is
    // why B is worked out with two gaps and not three.
    expectRect(rectOf("Ignored"), {955, 535, 10, 10}, "ignored keeps its anchors");
}

TEST_F(LayoutTest, GridFillsRowsAndFitterGrowsTheContent) {
    render().setScreenSize(1920, 1080);
    std::string cells;
    // The comma goes in front of every cell but the first, which keeps the array valid JSON.
    for (int i = 0; i < 5; ++i) cells += std::string(i ? "," : "") + R"({"name": "Cell)" + std::to_string(i) + R"(", "components": [{"type": "RectTransform"}]})";
    loadObjects(test::canvas(R"(
        {"name": "Grid", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
              "pivot": [0, 1], "sizeDelta": [350, 10]}},
            {"type": "GridLayoutGroup", "fields": {"cellSize": [100, 50], "spacing": [10, 20], "padding": [5, 5, 5, 5]}},
            {"type": "ContentSizeFitter", "fields": {"verticalFit": 1}}],
         "children": [)" + cells + "]}"));
    // Three 100-wide cells fit in 340: rows of 3 and 2, growing the grid down from its top.
    expectRect(rectOf("Grid"), {0, 1080 - 130, 350, 130}, "grid");
    // The grid grows to 5 + 50 + 20 + 50 + 5 = 130 high. Its pivot is at the top, so the first row
    // stays 5 below the top of the canvas.
    expectRect(rectOf("Cell0"), {5, 1080 - 55, 100, 50}, "cell 0");
    // Columns are 110 apart, cell width plus spacing: 5 + 2 * 110 = 225. A fourth cell would need
    // 430 of the 340 available.
    expectRect(rectOf("Cell2"), {225, 1080 - 55, 100, 50}, "cell 2");
    // The fifth cell is the second one in row two: x = 5 + 110 and y = 1080 - 5 - 50 - 20 - 50.
    expectRect(rectOf("Cell4"), {115, 1080 - 125, 100, 50}, "cell 4");
}

TEST_F(LayoutTest, HorizontalGroupShrinksTowardsMinimumWhenShort) {
    render().setScreenSize(1920, 1080);
    loadObjects(test::canvas(R"(
        {"name": "Row", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 50]}},
            {"type": "HorizontalLayoutGroup", "fields": {"childForceExpandWidth": false}}],
         "children": [
            {"name": "A", "components": [{"type": "RectTransform"}, {"type": "LayoutElement", "fields": {"minWidth": 100, "preferredWidth": 200}}]},
            {"name": "B", "components": [{"type": "RectTransform"}, {"type": "LayoutElement", "fields": {"minWidth": 100, "preferredWidth": 200}}]}]})"));
    // The children prefer 400 together and need at least 200, with 300 to share. The 100 above the
    // minimum is split evenly, which makes 100 + 50 for each.
    EXPECT_NEAR(rectOf("A").width, 150, 0.5);
    EXPECT_NEAR(rectOf("B").x, rectOf("A").x + 150, 0.5);
}

} // namespace
