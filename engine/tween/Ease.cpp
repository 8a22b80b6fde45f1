/*
 * Computes easing curves and converts between curves and their names. Progress is clamped, its two
 * end points are returned directly, and a switch applies the formula for anything between. Most
 * Out curves mirror the In curve through 1 - f(1 - t), and the InOut curves join two half-size
 * pieces at t = 0.5. Name lookups depend on the name table and the enum having the same order.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Indexed by the enum's value, so a new curve must be inserted at the same position in both lists.
constexpr std::array<std::string_view, kEaseCount> kNames{
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    auto arc = [](float u, float height) { return n * u * u + height; };
    if (t < 1 / d) return arc(t, 0);
    if (t < 2 / d) return arc(t - 1.5f / d, 0.75f);
    if (t < 2.5f / d) return arc(t - 2.25f / d, 0.9375f);
    return arc(t - 2.625f / d, 0.984375f);
}

// Polynomial curves of the given power.
float powerIn(float t, float p) { return std::pow(t, p); }
float powerOut(float t, float p) { return 1 - std::pow(1 - t, p); }
// The factor 2^(p - 1) makes the first half end at 0.5, where the second half begins. For p = 2, t
// = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float powerInOut(float t, float p) {
    return t < 0.5f ? std::pow(2.0f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

} // namespace

float evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The exponential and elastic curves only come near their ends: pin them exactly.
    if (t == 0 || t == 1) return t;
    constexpr float back = 1.70158f, backInOut = back * 1.525f;
    // Angular factors of the sine waves: with t scaled by 10 a wave lasts 0.3 of the run, and with
    // t scaled by 20 in the InOut form it lasts 0.225.
    constexpr float elastic = 2 * kPi / 3, elasticInOut = 2 * kPi / 4.5f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return powerIn(t, 2);
    case Ease::OutQuad: return powerOut(t, 2);
    case Ease::InOutQuad: return powerInOut(t, 2);
    case Ease::InCubic: return powerIn(t, 3);
    case Ease::OutCubic: return powerOut(t, 3);
    case Ease::InOutCubic: return powerInOut(t, 3);
    case Ease::InQuart: return powerIn(t, 4);
    case Ease::OutQuart: return powerOut(t, 4);
    case Ease::InOutQuart: return powerInOut(t, 4);
    case Ease::InQuint: return powerIn(t, 5);
    case Ease::OutQuint: return powerOut(t, 5);
    case Ease::InOutQuint: return powerInOut(t, 5);
    // As t nears 0 this approaches 2^-10, about 0.001, which is why the end points are handled
    // earlier.
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    // Leaves the 0 to 1 range: t = 0.5 gives about -0.088. Code using Back or Elastic results must
    // accept values below 0 or above 1.
    case Ease::InBack: return (back + 1) * t * t * t - back * t * t;
    case Ease::OutBack: return 1 + (back + 1) * std::pow(t - 1, 3.0f) + back * (t - 1) * (t - 1);
    case Ease::InOutBack:
        return t < 0.5f ? (4 * t * t * ((backInOut + 1) * 2 * t - backInOut)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((backInOut + 1) * (t * 2 - 2) + backInOut) + 2) / 2;
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * elastic);
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * elastic) + 1;
    case Ease::InOutElastic:
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * elasticInOut)) / 2
                        : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * elasticInOut) / 2 + 1;
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    // Each half runs a full bounce at double speed and half height. At t = 0.25, outBounce(0.5) is
    // 0.765625, so the result is (1 - 0.765625) / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which then behaves as Linear.
    return t;
}

std::string_view easeName(Ease ease) { return kNames[static_cast<size_t>(ease)]; }

// The match is exact and case-sensitive: "OutExpo" is found, "outexpo" is not.
std::optional<Ease> easeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

} // namespace engine
