#pragma once
// Pixels read back from a render target, top row first (x right, y down), 8 bits per channel.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

struct Image {
    int width = 0, height = 0;
    std::vector<Rgba8> pixels;

    // Throws std::out_of_range outside the image.
    Rgba8 at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            throw std::out_of_range("pixel " + std::to_string(x) + "," + std::to_string(y));
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// Makes the folder if needed; false with a logged error naming the file when it cannot be written.
bool savePng(const Image& image, const std::filesystem::path& file);

} // namespace engine
