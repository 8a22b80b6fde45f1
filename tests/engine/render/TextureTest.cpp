#include "RenderFixture.h"

#include <vector>

namespace {

using engine::Rgba8;

class TextureTest : public test::RenderFixture {};

std::vector<std::uint8_t> flat(int width, int height, Rgba8 colour) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    return rgba;
}

// Pictures painted at run time (video frames) replace a texture's pixels; what was already
// drawn, in colour or in grey, shows the new pixels on the next frame, blended as they now need.
TEST_F(TextureTest, ReplacedPixelsShowInColourAndGreyCopies) {
    addCamera({0, 0, 0, 1});
    auto colour = addSquare("Colour", {-1, 0}, {1, 1, 1, 1});
    auto grey = addSquare("Grey", {1, 0}, {1, 1, 1, 1});
    auto texture = engine::Texture::fromRgba(100, 100, flat(100, 100, {255, 0, 0, 255}).data());
    colour->sprite = engine::Sprite::whole(texture);
    grey->sprite = colour->sprite;
    grey->grayscaleAmount = 1;
    auto image = frame();
    EXPECT_TRUE(test::near(at(image, {-1, 0}), {255, 0, 0, 255}));
    EXPECT_TRUE(test::near(at(image, {1, 0}), {77, 77, 77, 255}));

    const std::uint64_t revision = texture->revision();
    texture->update(flat(100, 100, {0, 0, 255, 255}).data());
    EXPECT_NE(texture->revision(), revision);
    image = frame();
    EXPECT_TRUE(test::near(at(image, {-1, 0}), {0, 0, 255, 255}));
    EXPECT_TRUE(test::near(at(image, {1, 0}), {29, 29, 29, 255}));

    // An opaque picture replaced by a translucent one is blended again.
    texture->update(flat(100, 100, {255, 255, 255, 128}).data());
    image = frame();
    EXPECT_TRUE(test::near(at(image, {-1, 0}), {128, 128, 128, 255}));
}

} // namespace
