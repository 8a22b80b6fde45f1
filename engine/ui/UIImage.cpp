/*
 * Draws an image as quads in screen pixels: one for a sprite, one for a plain colour, or up to
 * nine for rounded corners. The colour-only forms use two small white pictures, built on first use
 * and shared by all images, which the item's colour tints. A sprite with a texture takes
 * precedence, and the corner radius is then ignored.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr int kCornerPixels = 64;  // radius drawn into the shared corner picture

// A white rounded square with smooth edges, drawn in nine slices: corners scaled to the
// wanted radius, edges and middle stretched.
const std::shared_ptr<Texture>& roundedPicture() {
    static const std::shared_ptr<Texture> picture = [] {
        // Two corners and a two-pixel middle to stretch: 130 pixels a side.
        const int size = 2 * kCornerPixels + 2;
        std::vector<std::uint8_t> rgba(static_cast<size_t>(size * size * 4), 255);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // In a corner this is the centre of that corner's circle; in the middle band it is
                // the pixel's own centre, so that axis adds no distance.
                const float cx = x < kCornerPixels ? kCornerPixels : x >= size - kCornerPixels ? size - kCornerPixels : x + 0.5f;
                const float cy = y < kCornerPixels ? kCornerPixels : y >= size - kCornerPixels ? size - kCornerPixels : y + 0.5f;
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                // The edge fades over one pixel: distance 63.5 gives full coverage, 64 gives half
                // and 64.5 none. Only alpha changes, so the edge stays white.
                const float coverage = std::clamp(kCornerPixels - d + 0.5f, 0.0f, 1.0f);
                rgba[static_cast<size_t>((y * size + x) * 4 + 3)] = static_cast<std::uint8_t>(std::lround(coverage * 255));
            }
        return Texture::fromRgba(size, size, rgba.data());
    }();
    return picture;
}

const std::shared_ptr<Texture>& whitePicture() {
    static const std::shared_ptr<Texture> picture = Texture::solid(4, 4, Color::white());
    return picture;
}

// The item holds a plain pointer, so the texture must outlive the drawing of the list.
DrawItem quad(const Texture* texture, Rect source, Rect screen, Color color, Rect clip) {
    DrawItem item;
    item.texture = texture;
    item.color = color;
    item.source = source;
    item.anchor = {screen.x, screen.y};
    item.size = {screen.width, screen.height};
    item.clip = clip;
    return item;
}

void addRounded(DrawList& list, const SortKey& key, Rect r, float radius, Color color, Rect clip) {
    const Texture* t = roundedPicture().get();
    const float k = kCornerPixels, mid = 2;
    // Slice edges on whole pixels, so neighbouring slices neither overlap nor leave seams.
    const float xs[4] = {std::round(r.x), std::round(r.x + radius), std::round(r.x + r.width - radius), std::round(r.x + r.width)};
    const float ys[4] = {std::round(r.y), std::round(r.y + radius), std::round(r.y + r.height - radius), std::round(r.y + r.height)};
    const float us[4] = {0, k, k + mid, 2 * k + mid};
    // Picture rows run top down, screen rows bottom up.
    const float vs[4] = {2 * k + mid, k + mid, k, 0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect screen{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // Slices can collapse: in a pill the radius is half the height, which leaves no middle
            // row.
            if (screen.width <= 0 || screen.height <= 0) continue;
            const Rect source{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            list.addQuad(key, quad(t, source, screen, color, clip));
        }
}

} // namespace

void UIImage::draw(DrawList& list, const SortKey& key, Rect screen, Rect clip, float scale) {
    const Color c = drawColor();
    if (sprite && sprite->texture()) {
        if (preserveAspect && sprite->rect().width > 0 && sprite->rect().height > 0) {
            // The tighter side decides: a 200 by 100 sprite in a 100 by 100 rect gets 0.5 and is
            // drawn 100 by 50, with 25 pixels free above and below.
            const float fit = std::min(screen.width / sprite->rect().width, screen.height / sprite->rect().height);
            const float w = sprite->rect().width * fit, h = sprite->rect().height * fit;
            screen = {screen.x + (screen.width - w) / 2, screen.y + (screen.height - h) / 2, w, h};
        }
        list.addQuad(key, quad(sprite->texture().get(), sprite->rect(), screen, c, clip));
        return;
    }
    // Capped at half of each side so opposite corners cannot overlap: a radius of 50 in a 120 by
    // 40 rect becomes 20.
    const float radius = std::min({cornerRadius * scale, screen.width / 2, screen.height / 2});
    if (radius >= 1) {
        addRounded(list, key, screen, radius, c, clip);
    } else {
        // The source is the inner 2 by 2 pixels, clear of the picture's edges.
        list.addQuad(key, quad(whitePicture().get(), {1, 1, 2, 2}, screen, c, clip));
    }
}

} // namespace engine
