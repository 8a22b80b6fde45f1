#pragma once
// Where text sits in its box, chosen by name: "UpperLeft", "UpperCenter", "UpperRight",
// "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight", and
// the short forms "Center", "Left", "Right" (the middle row).

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TextAlignment {
    enum class Horizontal { Left, Center, Right } horizontal = Horizontal::Center;
    enum class Vertical { Upper, Middle, Lower } vertical = Vertical::Middle;

    static std::optional<TextAlignment> parse(std::string_view name);
    // parse, with a warning naming the owner when the name is unknown.
    static std::optional<TextAlignment> parseFor(std::string_view name, const std::string& owner);
    // The alignment `name` gives; an unknown name is warned about and replaced by `fallback`.
    static TextAlignment resolve(std::string& name, std::string_view fallback, const std::string& owner);
    // The point of the text block that sits on the box's matching point: (0, 0) its
    // bottom-left corner, (1, 1) its top-right.
    Vec2 pivot() const;
};

} // namespace engine
