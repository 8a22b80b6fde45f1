/*
 * Renders real text with a font copied into the temporary content folder and judges it by counting
 * lit pixels in world rectangles and by the mesh's world bounds. The constructor sets up the font
 * and a black camera, addText() places a text, frame() draws it, and inkIn() inspects the
 * resulting image. Bounds are read after a frame() call that follows the last change to the text's
 * layout. The tests cover Romanian letters, alignment, wrapping, window size and scene files.
 */
#include "RenderFixture.h"

#include "engine/render/TextMesh.h"

#include <filesystem>

namespace {

using engine::Rgba8;
using engine::Vec2;

class TextMeshTest : public test::RenderFixture {
protected:
    TextMeshTest() {
        // The font must be in the content folder before a text is drawn, because Resources looks
        // there. copy_file throws if the source is missing, so a build without the font fails here
        // and not later with empty images.
        std::filesystem::create_directories(content.root() / "Fonts");
        std::filesystem::copy_file(std::filesystem::path(CAIET_BUILD_DIR) / "content" / "Fonts" / "DejaVuSans.ttf",
                                   content.root() / "Fonts" / "DejaVuSans.ttf");
        addCamera({0, 0, 0, 1});
    }

    engine::TextMesh* addText(const std::string& text, Vec2 at, float size = 100) {
        auto* go = engine::GameObject::create("Text " + text);
        go->transform().setPosition(at);
        auto* t = go->addComponent<engine::TextMesh>();
        t->text = text;
        t->fontSize = size;
        return t;
    }

    // Pixels that differ from the black background inside a world rectangle, and their sum.
    struct Ink {
        int count = 0;
        long sum = 0;
    };
    // Converts two opposite corners to screen pixels and scans the area between them, leaving out
    // the right and top edges. The image must come from the current view and the rectangle must
    // lie on screen, because pixels are read without a range check here.
    static Ink inkIn(const engine::Image& image, engine::Rect world) {
        const auto& view = engine::RenderSystem::current()->mainView();
        const Vec2 a = view.worldToScreen({world.x, world.y}), b = view.worldToScreen({world.x + world.width, world.y + world.height});
        Ink ink;
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
                const Rgba8 p = image.at(x, image.height - 1 - y);
                // The background sums to 0. The threshold of 60 over three channels skips faint
                // edge pixels, and text of any bright colour counts.
                if (p.r + p.g + p.b > 60) {
                    ++ink.count;
                    // Each lit pixel adds a value from 0 to 96 that depends on its place. Pixel
                    // (10, 20) adds 650 % 97 = 68, and its right neighbour adds 681 % 97 = 2.
                    ink.sum += (x * 31 + y * 17) % 97;  // where the ink is, not only how much
                }
            }
        return ink;
    }
};

TEST_F(TextMeshTest, EveryRomanianDiacriticHasItsOwnGlyph) {
    auto font = engine::Resources::load<engine::Font>(engine::TextMesh::kDefaultFont);
    ASSERT_TRUE(font);
    struct Case {
        const char* letter;
        char32_t codepoint;
        const char* base;
    };
    // s and t appear with both comma below and cedilla. These are separate code points that look
    // alike, and texts use either, so the font needs both.
    const std::vector<Case> cases = {{"ă", U'ă', "a"}, {"â", U'â', "a"}, {"î", U'î', "i"}, {"ș", U'ș', "s"},
                                     {"ț", U'ț', "t"}, {"ş", U'ş', "s"}, {"ţ", U'ţ', "t"}, {"Ș", U'Ș', "S"},
                                     {"Ț", U'Ț', "T"}, {"Ă", U'Ă', "A"}, {"Â", U'Â', "A"}, {"Î", U'Î', "I"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(font->hasGlyph(c.codepoint)) << c.letter;
        auto* letter = addText(c.letter, {-2, 0});
        auto* base = addText(c.base, {2, 0});
        auto image = frame();
        // The letters stand at x = -2 and x = 2. Each rectangle is 2 units wide and centred on its
        // letter, so the two don't overlap.
        const Ink withMark = inkIn(image, {-3, -1, 2, 2});
        const Ink plain = inkIn(image, {1, -1, 2, 2});
        EXPECT_GT(withMark.count, 20) << c.letter;
        EXPECT_GT(plain.count, 20) << c.base;
        EXPECT_NE(withMark.sum, plain.sum) << c.letter << " looks like " << c.base;
        // Both texts go before the next pair is added at the same positions, or their ink would be
        // counted again.
        engine::destroyImmediate(&letter->gameObject());
        engine::destroyImmediate(&base->gameObject());
    }
}

TEST_F(TextMeshTest, ColourAlignmentAndWrapping) {
    auto* left = addText("Învață", {0, 2}, 80);
    left->setColor({1, 0, 0, 1});
    ASSERT_TRUE(left->setAlignment("Left"));
    auto image = frame();
    auto bounds = left->worldBounds();
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->x, 0, 1e-4) << "left-aligned text starts at its position";
    EXPECT_NEAR(bounds->y + bounds->height / 2, 2, 0.05);
    EXPECT_GT(inkIn(image, *bounds).count, 100);
    // The strip ends at x = -0.1, slightly short of the text's start, so a softened edge pixel
    // doesn't count.
    EXPECT_EQ(inkIn(image, {-3, 1.5f, 2.9f, 1}).count, 0) << "nothing left of the position";
    // Its ink is red.
    bool sawRed = false;
    // Letters have gaps, so one fixed sample could miss. This walks along the text's middle in
    // steps of 0.01 until it meets a clearly red pixel.
    for (float x = bounds->x; x < bounds->x + bounds->width && !sawRed; x += 0.01f) {
        const Rgba8 p = at(image, {x, 2});
        sawRed = p.r > 200 && p.g < 40 && p.b < 40;
    }
    EXPECT_TRUE(sawRed);

    // An unknown name is refused with false, and the alignment set before stays in force.
    EXPECT_FALSE(left->setAlignment("Sideways"));
    EXPECT_EQ(left->alignmentName(), "Left");

    auto* upper = addText("Școala", {0, -2}, 50);
    ASSERT_TRUE(upper->setAlignment("UpperRight"));
    // The box is centred on the position (0, -2). Being 4 by 2, its right edge is at 0 + 2 = 2 and
    // its top at -2 + 1 = -1.
    upper->boxSize = {4, 2};
    frame();
    bounds = upper->worldBounds();
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->x + bounds->width, 2, 0.02) << "right edge of the box";
    EXPECT_NEAR(bounds->y + bounds->height, -1, 0.02) << "top edge of the box";

    auto* wrapped = addText("Ana are mere și pere țesute", {0, 0}, 50);
    // The sentence is too long for a width of 2, so it has to break into lines. The extra 0.01
    // below allows for rounding.
    wrapped->boxSize = {2, 3};
    frame();
    bounds = wrapped->worldBounds();
    ASSERT_TRUE(bounds);
    EXPECT_LE(bounds->width, 2.01f);
    EXPECT_GT(bounds->height, 1.0f) << "several lines";
}

TEST_F(TextMeshTest, TextStaysSharpWhenTheWindowGrows) {
    auto* text = addText("ță", {0, 0}, 60);
    frame();
    const auto small = text->worldBounds();
    // Both sides double from 1280x720, so the shape stays 16:9 and the world height should hardly
    // change.
    render().setScreenSize(2560, 1440);
    frame();
    const auto large = text->worldBounds();
    ASSERT_TRUE(small && large);
    EXPECT_NEAR(large->height, small->height, 0.05) << "same size in the world";
}

TEST_F(TextMeshTest, SceneFilesSetTextAndAMissingFontIsReported) {
    // The second object names a font that doesn't exist. The scene must still load, with the
    // font's path in the log.
    content.write("Scenes/Words.scene.json", R"({"objects": [
        {"name": "Word", "components": [{"type": "TextMesh", "fields": {"text": "țară", "fontSize": 90,
            "color": "#00FF00", "alignment": "LowerCenter", "sortingLayerName": "Front"}}]},
        {"name": "Lost", "components": [{"type": "TextMesh", "fields": {"text": "x", "font": "Fonts/NoSuchFont"}}]}]})");
    ASSERT_TRUE(driver.loadScene("Words"));
    auto image = frame();
    auto* word = driver.runtime().find("Word")->getComponent<engine::TextMesh>();
    const auto bounds = word->worldBounds();
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->y, 0, 1e-4) << "lower alignment puts the text above its position";
    EXPECT_GT(inkIn(image, *bounds).count, 100);
    EXPECT_TRUE(driver.logContains("Fonts/NoSuchFont"));
}

} // namespace
