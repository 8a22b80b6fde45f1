/*
 * Draws sprites through a camera, grabs the frame as an image and compares pixels at chosen world
 * positions with the expected colours. Most tests follow one order: add a camera, add squares or a
 * hand-made sprite, call frame(), then sample with at(). The later tests bring in content files,
 * scene files and a screenshot script, so the path from disk to screen is covered too. A changed
 * property shows up in an image only after another frame() call.
 */
#include "RenderFixture.h"

#include "engine/render/Image.h"
#include "engine/resources/Resources.h"

#include <cmath>

namespace {

using engine::Color;
using engine::Rgba8;
using engine::Vec2;

constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
    kWhite{255, 255, 255, 255};

class SpriteRendererTest : public test::RenderFixture {};

TEST_F(SpriteRendererTest, DrawsSpritesInTheirColoursOverTheCameraBackground) {
    addCamera({0, 0, 1, 1});
    addSquare("Red", {-2, 0}, {1, 0, 0, 1});
    addSquare("Green", {2, 1}, {0, 1, 0, 1});
    auto image = frame();
    EXPECT_TRUE(test::near(at(image, {-2, 0}), kRed));
    // The square is centred on x = -2 and 1 unit wide, so it spans -2.5 to -1.5 across and -0.5 to
    // 0.5 up. This point is just inside its lower left corner.
    EXPECT_TRUE(test::near(at(image, {-2.4f, -0.4f}), kRed));
    EXPECT_TRUE(test::near(at(image, {2, 1}), kGreen));
    EXPECT_TRUE(test::near(at(image, {0, 0}), kBlue));
    EXPECT_TRUE(test::near(at(image, {-2, 0.6f}), kBlue)) << "the 1-unit sprite ends half a unit above its centre";
}

TEST_F(SpriteRendererTest, TintMultipliesAndAlphaBlends) {
    addCamera({0, 0, 0, 1});
    // Tint multiplies channel by channel: white times 0.5 gives 127.5 in green, compared with 128.
    addSquare("Tinted", {-1, 0}, {1, 1, 1, 1})->setColor({1, 0.5f, 0, 1});
    // Half-transparent white over black gives 0.5 * 255 + 0.5 * 0, about 128 in each colour
    // channel. The finished picture itself stays opaque, hence alpha 255.
    addSquare("Half", {1, 0}, {1, 1, 1, 1})->setColor({1, 1, 1, 0.5f});
    auto image = frame();
    EXPECT_TRUE(test::near(at(image, {-1, 0}), {255, 128, 0, 255}));
    EXPECT_TRUE(test::near(at(image, {1, 0}), {128, 128, 128, 255}));
}

TEST_F(SpriteRendererTest, DrawOrderFollowsLayerThenOrderThenCreation) {
    addCamera();
    // At x = 0: the Front layer wins over a high order in Default.
    addSquare("FrontLow", {0, 0}, {1, 0, 0, 1}, 1, "Front", -5);
    addSquare("DefaultHigh", {0, 0}, {0, 1, 0, 1}, 1, "Default", 100);
    // At x = 3: same layer, higher order on top although made first.
    addSquare("Higher", {3, 0}, {1, 0, 0, 1}, 1, "Middle", 2);
    addSquare("Lower", {3, 0}, {0, 1, 0, 1}, 1, "Middle", 1);
    // At x = -3: all equal, the later one on top.
    addSquare("First", {-3, 0}, {1, 0, 0, 1}, 1, "Middle", 0);
    addSquare("Second", {-3, 0}, {0, 1, 0, 1}, 1, "Middle", 0);
    auto image = frame();
    EXPECT_TRUE(test::near(at(image, {0, 0}), kRed));
    EXPECT_TRUE(test::near(at(image, {3, 0}), kRed));
    EXPECT_TRUE(test::near(at(image, {-3, 0}), kGreen));
}

TEST_F(SpriteRendererTest, LayersStackInTheDeclaredOrderNotByName) {
    // The list runs from back to front. Apple is declared last and must cover Zebra, while sorting
    // by name would put Zebra on top and turn the pixel at x = 0 green.
    engine::SortingLayers::set({"Default", "Zebra", "Apple"});
    addCamera();
    addSquare("Zebra", {0, 0}, {0, 1, 0, 1}, 1, "Zebra");
    addSquare("Apple", {0, 0}, {1, 0, 0, 1}, 1, "Apple");
    // An unknown name falls back to Default, the backmost layer here, so the green Zebra square
    // must cover it. The fallback is also logged.
    addSquare("Unknown", {2, 0}, {1, 0, 0, 1}, 1, "NoSuchLayer");
    addSquare("Zebra2", {2, 0}, {0, 1, 0, 1}, 1, "Zebra");
    auto image = frame();
    EXPECT_TRUE(test::near(at(image, {0, 0}), kRed));
    EXPECT_TRUE(test::near(at(image, {2, 0}), kGreen)) << "an unknown layer is drawn as Default";
    EXPECT_TRUE(driver.logContains("Unknown sorting layer 'NoSuchLayer'"));
}

TEST_F(SpriteRendererTest, GreyscaleAmountRendersGrey) {
    addCamera({0, 0, 0, 1});
    auto* full = addSquare("Full", {-2, 0}, {1, 0, 0, 1});
    // At amount 1 the colour is replaced by its luma. Pure red weighs 0.299, and 0.299 * 255 is
    // about 76.
    full->setMaterialFloat("_GrayscaleAmount", 1);
    auto* half = addSquare("Half", {2, 0}, {1, 0, 0, 1});
    half->setMaterialFloat("_GrayscaleAmount", 0.5f);
    auto image = frame();
    const Rgba8 grey = at(image, {-2, 0});
    EXPECT_TRUE(test::near(grey, {76, 76, 76, 255})) << "red's luma";
    const Rgba8 mixed = at(image, {2, 0});
    // Amount 0.5 lies halfway between red and its grey: (255 + 76) / 2 is about 166 and (0 + 76) /
    // 2 is 38. The wider tolerance of 10 applies to this blend.
    EXPECT_TRUE(test::near(mixed, {166, 38, 38, 255}, 10));
    EXPECT_FLOAT_EQ(full->materialFloat("_GrayscaleAmount"), 1);
    // A material value that was never set reads as 0 instead of failing.
    EXPECT_FLOAT_EQ(full->materialFloat("_Other"), 0);
}

TEST_F(SpriteRendererTest, DisabledOrInactiveRenderersAreNotDrawn) {
    addCamera({0, 0, 0, 1});
    // Three ways to vanish are covered: the component is switched off, its object is inactive, or
    // the object is destroyed. All three happen before the frame is drawn, so none of the squares
    // may leave a pixel.
    addSquare("Disabled", {-2, 0}, {1, 0, 0, 1})->setEnabled(false);
    addSquare("Inactive", {2, 0}, {1, 0, 0, 1})->gameObject().setActive(false);
    auto* destroyed = addSquare("Destroyed", {0, 0}, {1, 0, 0, 1});
    engine::destroyImmediate(&destroyed->gameObject());
    auto image = frame();
    for (Vec2 p : {Vec2{-2, 0}, Vec2{2, 0}, Vec2{0, 0}}) EXPECT_TRUE(test::near(at(image, p), kBlack));
}

TEST_F(SpriteRendererTest, PivotRotationScaleAndFlipPlaceThePicture) {
    addCamera({0, 0, 0, 1});
    // Left half red, right half white; pivot at the bottom-left corner.
    std::vector<std::uint8_t> rgba(200 * 100 * 4);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            std::uint8_t* p = &rgba[static_cast<size_t>((y * 200 + x) * 4)];
            // Red is 255 everywhere. Green and blue jump from 0 to 255 at x = 100, which turns red
            // into white.
            p[0] = 255, p[1] = x < 100 ? 0 : 255, p[2] = x < 100 ? 0 : 255, p[3] = 255;
        }
    auto texture = engine::Texture::fromRgba(200, 100, rgba.data());
    auto* go = engine::GameObject::create("Turned");
    auto* r = go->addComponent<engine::SpriteRenderer>();
    // Pivot {0, 0} puts the picture's bottom-left corner on the object's position, so unrotated it
    // covers x from 0 to 2 and y from 0 to 1.
    r->sprite = std::make_shared<engine::Sprite>(texture, engine::Rect{0, 0, 200, 100}, Vec2{0, 0});
    auto image = frame();
    EXPECT_TRUE(test::near(at(image, {0.5f, 0.5f}), kRed));
    EXPECT_TRUE(test::near(at(image, {1.5f, 0.5f}), kWhite));
    EXPECT_TRUE(test::near(at(image, {-0.5f, 0.5f}), kBlack));

    // A positive angle turns anticlockwise, taking (x, y) to (-y, x). The red sample (0.5, 0.5)
    // moves to (-0.5, 0.5) and the white one (1.5, 0.5) to (-0.5, 1.5).
    go->transform().setLocalRotation(90);  // now it stands up, left of the pivot
    image = frame();
    EXPECT_TRUE(test::near(at(image, {-0.5f, 0.5f}), kRed));
    EXPECT_TRUE(test::near(at(image, {-0.5f, 1.5f}), kWhite));
    EXPECT_TRUE(test::near(at(image, {0.5f, 0.5f}), kBlack));

    go->transform().setLocalRotation(0);
    // Each x is multiplied by -2, so the sample at 0.5 lands on -1 and the one at 1.5 on -3.
    go->transform().setLocalScale({-2, 1, 1});  // mirrored about the pivot, twice as wide
    image = frame();
    EXPECT_TRUE(test::near(at(image, {-1, 0.5f}), kRed));
    EXPECT_TRUE(test::near(at(image, {-3, 0.5f}), kWhite));
    const auto bounds = r->worldBounds();
    ASSERT_TRUE(bounds);
    // The local span 0 to 2 becomes -4 to 0. Bounds must still report the left edge and a positive
    // width, even with a negative scale.
    EXPECT_NEAR(bounds->x, -4, 1e-4);
    EXPECT_NEAR(bounds->width, 4, 1e-4);
}

TEST_F(SpriteRendererTest, LetterboxKeepsSixteenToNineAtAnyWindowShape) {
    addCamera({0, 1, 0, 1});
    struct Case {
        int width, height;
        // A negative bar position means the case has no bar to check.
        Vec2 bar, picture;  // screen pixels (bottom-left origin)
    };
    // In a 1000x1000 window the picture is about 562 pixels high, leaving bars of about 219 above
    // and below, so y = 10 is in a bar. In 2000x500 it is about 889 wide with side bars of about
    // 555, so x = 10 is in one. 1280x720 is already 16:9.
    for (Case c : {Case{1000, 1000, {500, 10}, {500, 500}}, Case{2000, 500, {10, 250}, {1000, 250}},
                   Case{1280, 720, {-1, -1}, {5, 5}}}) {
        render().setScreenSize(c.width, c.height);
        auto image = frame();
        ASSERT_EQ(image.width, c.width);
        // Image rows count from the top while screen positions count from the bottom, so y is
        // flipped. Screen y 0 reads row height - 1.
        auto pixel = [&](Vec2 s) { return image.at(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y)); };
        EXPECT_TRUE(test::near(pixel(c.picture), kGreen)) << c.width << "x" << c.height;
        if (c.bar.x >= 0) {
            EXPECT_TRUE(test::near(pixel(c.bar), kBlack)) << c.width << "x" << c.height;
        }
        const engine::Rect r = engine::Camera::main()->pixelRect();
        EXPECT_NEAR(r.width / r.height, 16.0 / 9.0, 0.01);
    }
}

TEST_F(SpriteRendererTest, PicturesLoadFromContentOnceAndShareTheirTexture) {
    engine::Image picture{4, 2, std::vector<Rgba8>(8, Rgba8{10, 200, 30, 255})};
    ASSERT_TRUE(engine::savePng(picture, content.root() / "Pictures" / "Leaf.png"));
    auto sprite = engine::Resources::load<engine::Sprite>("Pictures/Leaf");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->width(), 4);
    // Without an atlas the scale is 100 pixels per unit, so 4 by 2 pixels give 0.04 by 0.02 units.
    EXPECT_EQ(sprite->size(), (Vec2{0.04f, 0.02f}));
    // These compare shared pointers, not contents. Sprite and texture are loaded under the same
    // path, and both requests must lead to one texture object.
    EXPECT_EQ(sprite->texture(), engine::Resources::load<engine::Texture>("Pictures/Leaf"));
    EXPECT_EQ(sprite, engine::Resources::load<engine::Sprite>("Pictures/Leaf"));

    // The file exists but can't be decoded, which must give null and a logged message.
    content.write("Pictures/Broken.png", "not a picture");
    EXPECT_FALSE(engine::Resources::load<engine::Sprite>("Pictures/Broken"));
    EXPECT_TRUE(driver.logContains("Cannot decode the picture"));
}

TEST_F(SpriteRendererTest, SceneFilesNameSpritesLayersAndColours) {
    engine::Image picture{2, 2, std::vector<Rgba8>(4, kWhite)};
    ASSERT_TRUE(engine::savePng(picture, content.root() / "Dot.png"));
    // The 2-pixel picture is 0.02 units wide, and scale 50 makes it 1 unit, from -0.5 to 0.5. The
    // sample at 0.8 therefore falls outside. The two colours are written in different notations, a
    // hex string and an array, and both must be understood.
    content.write("Scenes/Dots.scene.json", R"({"objects": [
        {"name": "Camera", "components": [{"type": "Camera", "fields": {"backgroundColor": "#000000", "orthographicSize": 1}}]},
        {"name": "Dot", "scale": [50, 50, 1], "components": [{"type": "SpriteRenderer",
            "fields": {"sprite": "Dot", "color": [1, 0, 0, 1], "sortingLayerName": "Front", "sortingOrder": 3}}]}]})");
    ASSERT_TRUE(driver.loadScene("Dots"));
    auto image = frame();
    EXPECT_TRUE(test::near(at(image, {0, 0}), kRed));
    EXPECT_TRUE(test::near(at(image, {0.8f, 0.8f}), kBlack));
    auto* r = driver.runtime().find("Dot")->getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(r->sortingLayerName(), "Front");
    EXPECT_EQ(r->sortingOrder(), 3);
}

TEST_F(SpriteRendererTest, ScreenshotWritesThePictureAsPng) {
    addCamera({1, 1, 0, 1});
    const auto file = content.root() / "shots" / "frame.png";
    // The script steps are separated by line breaks, and the file path is the argument of the
    // screenshot step.
    auto result = driver.runScriptText("wait 0.1\nscreenshot " + file.string() + "\n");
    ASSERT_TRUE(result.passed) << result.message;
    // Resources finds files relative to the content root, so the root moves to the folder of the
    // screenshot. The PNG can then be loaded by the name "frame" and measured.
    engine::Resources::setContentRoot(content.root() / "shots");
    auto saved = engine::Resources::load<engine::Texture>("frame");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width(), 1280);
    EXPECT_EQ(saved->height(), 720);
}

} // namespace
