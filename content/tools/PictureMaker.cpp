// Draws the demo content's simple pictures (PNG) from a JSON description, so the content is
// built from text sources. Usage: caiet-picture-maker PICTURES.json OUTPUT_DIR
//
//   [{"file": "Sprites/Sun.png", "width": 256, "height": 256,
//     "shapes": [{"shape": "ellipse" | "rect" | "star", "rect": [x, y, w, h], "color": "#RRGGBB[AA]",
//                 "radius": 12 (rect corners), "points": 5, "inner": 0.45 (star)}]}]

#include "engine/render/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

bool parseColour(const std::string& text, float out[4]) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    for (size_t i = 0; i < 4; ++i) {
        if (1 + 2 * i >= text.size()) {
            out[i] = 1;
            break;
        }
        unsigned value = 0;
        if (std::sscanf(text.c_str() + 1 + 2 * i, "%2x", &value) != 1) return false;
        out[i] = static_cast<float>(value) / 255.0f;
    }
    return true;
}

// A star inscribed in the ellipse of the rect, one point straight up: the inner corners lie
// at `inner` times the outer radius.
bool insideStar(float dx, float dy, int points, float inner) {
    constexpr float pi = 3.14159265358979f;
    const float radius = std::sqrt(dx * dx + dy * dy);
    if (radius > 1) return false;
    // The angle from the nearest point's direction, folded into [0, half a sector].
    const float sector = 2 * pi / static_cast<float>(points);
    float angle = std::fmod(std::atan2(dx, -dy) + 2 * pi, sector);
    angle = std::min(angle, sector - angle);
    // Inside when nearer the centre than the edge from the point (radius 1, angle 0) to the
    // inner corner (radius inner, angle sector / 2).
    const float ox = 0, oy = 1;
    const float ix = inner * std::sin(sector / 2), iy = inner * std::cos(sector / 2);
    const float qx = radius * std::sin(angle), qy = radius * std::cos(angle);
    return (ix - ox) * (qy - oy) - (iy - oy) * (qx - ox) <= 0;
}

// Coverage of a pixel by a shape, from 4x4 samples.
float coverage(const nlohmann::json& shape, float px, float py) {
    const auto r = shape.at("rect");
    const float x = r[0], y = r[1], w = r[2], h = r[3];
    const std::string kind = shape.value("shape", "rect");
    const bool ellipse = kind == "ellipse", star = kind == "star";
    const int points = std::max(3, shape.value("points", 5));
    const float inner = std::clamp(shape.value("inner", 0.45f), 0.05f, 1.0f);
    const float radius = std::min({shape.value("radius", 0.0f), w / 2, h / 2});
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            const float qx = px + (static_cast<float>(sx) + 0.5f) / 4, qy = py + (static_cast<float>(sy) + 0.5f) / 4;
            bool in = false;
            if (star) {
                in = insideStar((qx - x - w / 2) / (w / 2), (qy - y - h / 2) / (h / 2), points, inner);
            } else if (ellipse) {
                const float dx = (qx - x - w / 2) / (w / 2), dy = (qy - y - h / 2) / (h / 2);
                in = dx * dx + dy * dy <= 1;
            } else if (qx >= x && qx <= x + w && qy >= y && qy <= y + h) {
                const float cx = std::clamp(qx, x + radius, x + w - radius), cy = std::clamp(qy, y + radius, y + h - radius);
                in = (qx - cx) * (qx - cx) + (qy - cy) * (qy - cy) <= radius * radius + 1e-3f;
            }
            inside += in;
        }
    return static_cast<float>(inside) / 16.0f;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: caiet-picture-maker PICTURES.json OUTPUT_DIR\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    auto pictures = nlohmann::json::parse(in, nullptr, false);
    if (pictures.is_discarded() || !pictures.is_array()) {
        std::cerr << argv[1] << ": expected an array of pictures\n";
        return 1;
    }
    for (const auto& picture : pictures) {
        engine::Image image{picture.at("width").get<int>(), picture.at("height").get<int>(), {}};
        std::vector<float> rgba(static_cast<size_t>(image.width * image.height) * 4, 0.0f);
        // Transparent pixels carry the first shape's colour, so smooth filtering leaves no dark fringe.
        float first[4];
        if (!picture.at("shapes").empty() && parseColour(picture.at("shapes")[0].at("color").get<std::string>(), first))
            for (size_t i = 0; i < rgba.size(); i += 4) std::copy(first, first + 3, &rgba[i]);
        for (const auto& shape : picture.at("shapes")) {
            float c[4];
            if (!parseColour(shape.at("color").get<std::string>(), c)) {
                std::cerr << argv[1] << ": " << picture.at("file") << ": bad colour " << shape.at("color") << "\n";
                return 1;
            }
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) {
                    const float a = coverage(shape, static_cast<float>(x), static_cast<float>(y)) * c[3];
                    if (a <= 0) continue;
                    float* p = &rgba[static_cast<size_t>(y * image.width + x) * 4];
                    const float outA = a + p[3] * (1 - a);
                    for (int k = 0; k < 3; ++k) p[k] = (c[k] * a + p[k] * p[3] * (1 - a)) / outA;
                    p[3] = outA;
                }
        }
        image.pixels.resize(static_cast<size_t>(image.width * image.height));
        for (size_t i = 0; i < image.pixels.size(); ++i) {
            auto byte = [&](int k) { return static_cast<std::uint8_t>(std::lround(std::clamp(rgba[i * 4 + static_cast<size_t>(k)], 0.0f, 1.0f) * 255)); };
            image.pixels[i] = {byte(0), byte(1), byte(2), byte(3)};
        }
        if (!engine::savePng(image, std::filesystem::path(argv[2]) / picture.at("file").get<std::string>())) return 1;
    }
    return 0;
}
