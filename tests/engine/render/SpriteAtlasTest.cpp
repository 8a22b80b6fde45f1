/*
 * Writes a small two-colour PNG and atlas JSON files into the temporary content folder, loads them
 * through Resources and checks both the sprite data and the drawn pixels. The fixture's
 * constructor makes the sheet that the well-formed atlas cuts up. The second test feeds broken
 * atlases through one path and checks that loading gives null and logs the field or problem.
 */
#include "RenderFixture.h"

#include "engine/render/SpriteAtlas.h"

namespace {

using engine::Rgba8;

class SpriteAtlasTest : public test::RenderFixture {
protected:
    SpriteAtlasTest() {
        // Left half red, right half green, 40x20.
        engine::Image sheet{40, 20, std::vector<Rgba8>(800)};
        // Pixels are stored row by row, so the index is y * 40 + x. The colour changes at x = 20,
        // where the two rectangles below meet.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) sheet.pixels[static_cast<size_t>(y * 40 + x)] = x < 20 ? Rgba8{255, 0, 0, 255} : Rgba8{0, 255, 0, 255};
        EXPECT_TRUE(engine::savePng(sheet, content.root() / "Atlases" / "Sheet.png"));
    }
};

TEST_F(SpriteAtlasTest, NamedRectanglesBecomeSprites) {
    content.write("Atlases/Colours.atlas.json", R"({"texture": "Atlases/Sheet", "pixelsPerUnit": 20,
        "sprites": [{"name": "red", "rect": [0, 0, 20, 20]}, {"name": "green", "rect": [20, 0, 20, 20], "pivot": [0, 0]}]})");
    auto atlas = engine::Resources::load<engine::SpriteAtlas>("Atlases/Colours");
    ASSERT_TRUE(atlas);
    // The file lists red before green, so this expects the names sorted, not in file order.
    EXPECT_EQ(atlas->spriteNames(), (std::vector<std::string>{"green", "red"}));
    auto green = atlas->getSprite("green");
    ASSERT_TRUE(green);
    EXPECT_EQ(green->size(), (engine::Vec2{1, 1}));
    EXPECT_EQ(green->texture(), atlas->getSprite("red")->texture()) << "one picture for all";
    EXPECT_FALSE(atlas->getSprite("blue"));

    // A 20-pixel rectangle at 20 pixels per unit is 1 unit wide. With pivot [0, 0] at the origin,
    // green covers 0 to 1 on both axes, so x = -0.5 must stay black.
    addCamera({0, 0, 0, 1});
    auto* go = engine::GameObject::create("Green");
    go->addComponent<engine::SpriteRenderer>()->sprite = green;
    auto image = frame();
    EXPECT_TRUE(test::near(at(image, {0.5f, 0.5f}), {0, 255, 0, 255}));
    EXPECT_TRUE(test::near(at(image, {-0.5f, 0.5f}), {0, 0, 0, 255})) << "only its own rectangle, from its pivot";
}

TEST_F(SpriteAtlasTest, MalformedAtlasesNameTheFieldAtFault) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (Case c : {Case{R"({"sprites": []})", "field 'texture'"},
                   Case{R"({"texture": "Atlases/Missing", "sprites": []})", "picture 'Atlases/Missing' not found"},
                   Case{R"({"texture": "Atlases/Sheet", "sprites": [{"name": "a", "rect": [0, 0, 50, 20]}]})", "sprites[0].rect"},
                   Case{R"({"texture": "Atlases/Sheet", "sprites": [{"name": "a", "rect": [0, 0]}]})", "sprites[0].rect"},
                   Case{R"({"texture": "Atlases/Sheet", "sprites": [{"rect": [0, 0, 1, 1]}]})", "sprites[0].name"},
                   Case{R"({"texture": "Atlases/Sheet", "pixelsPerUnit": 0, "sprites": []})", "pixelsPerUnit"},
                   Case{"[1, 2", "not a JSON object"}}) {
        content.write("Atlases/Bad.atlas.json", c.text);
        // The cases share one path, so the previous result is released and the log cleared first.
        // Otherwise an earlier case could answer for this one.
        engine::Resources::release("Atlases/Bad");
        driver.clearLog();
        EXPECT_FALSE(engine::Resources::load<engine::SpriteAtlas>("Atlases/Bad")) << c.text;
        EXPECT_TRUE(driver.logContains(c.message)) << c.text;
        EXPECT_TRUE(driver.logContains("Bad.atlas.json")) << c.text;
    }
}

} // namespace
