/*
 * Maps alignment names to a horizontal and a vertical choice, and those to a pivot fraction. Both
 * warning variants build on parse: parseFor leaves an unknown name to the caller, while resolve
 * always yields an alignment.
 */
#include "engine/render/TextAlignment.h"

#include "engine/core/Log.h"

#include <array>
#include <utility>

namespace engine {

std::optional<TextAlignment> TextAlignment::parse(std::string_view name) {
    using H = Horizontal;
    using V = Vertical;
    // Keep the count equal to the rows: a spare entry would have an empty name and so match an
    // empty string.
    static constexpr std::array<std::pair<std::string_view, TextAlignment>, 12> kNames{{
        {"UpperLeft", {H::Left, V::Upper}},    {"UpperCenter", {H::Center, V::Upper}}, {"UpperRight", {H::Right, V::Upper}},
        {"MiddleLeft", {H::Left, V::Middle}},  {"MiddleCenter", {H::Center, V::Middle}}, {"MiddleRight", {H::Right, V::Middle}},
        {"LowerLeft", {H::Left, V::Lower}},    {"LowerCenter", {H::Center, V::Lower}}, {"LowerRight", {H::Right, V::Lower}},
        {"Center", {H::Center, V::Middle}},    {"Left", {H::Left, V::Middle}},         {"Right", {H::Right, V::Middle}},
    }};
    // The match is exact, including case: "center" is unknown.
    for (const auto& [text, alignment] : kNames)
        if (text == name) return alignment;
    return std::nullopt;
}

Vec2 TextAlignment::pivot() const {
    // Fractions grow rightwards and upwards, so "UpperLeft" gives (0, 1).
    const float x = horizontal == Horizontal::Left ? 0.0f : horizontal == Horizontal::Center ? 0.5f : 1.0f;
    const float y = vertical == Vertical::Lower ? 0.0f : vertical == Vertical::Middle ? 0.5f : 1.0f;
    return {x, y};
}

std::optional<TextAlignment> TextAlignment::parseFor(std::string_view name, const std::string& owner) {
    auto parsed = parse(name);
    if (!parsed) Log::warning("Unknown text alignment '" + std::string(name) + "' on '" + owner + "'");
    return parsed;
}

TextAlignment TextAlignment::resolve(std::string& name, std::string_view fallback, const std::string& owner) {
    if (auto parsed = parse(name)) return *parsed;
    Log::warning("Unknown text alignment '" + name + "' on '" + owner + "': using " + std::string(fallback));
    // The caller's string is overwritten too, so name and alignment agree afterwards.
    name = std::string(fallback);
    // An unknown fallback ends as the default, centre and middle.
    return parse(fallback).value_or(TextAlignment{});
}

} // namespace engine
