/*
 * Translates between key names and key codes in both directions. Letters and digits are computed
 * from their consecutive enum values, and the other keys come from one shared table. Names
 * returned by keyName view static text, so they stay valid.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, KeyCode>, 10> kNamed{{
    {"Backspace", KeyCode::Backspace},   {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},         {"Space", KeyCode::Space},
    {"UpArrow", KeyCode::UpArrow},       {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow},
    {"F11", KeyCode::F11},               {"None", KeyCode::None},
}};

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigits = "0123456789";

} // namespace

std::optional<KeyCode> parseKeyCode(std::string_view name) {
    if (name.size() == 1) {
        // The cast to unsigned char is needed because tolower is undefined for negative values.
        // "Q" becomes 'q', 16 places after 'a', hence 97 + 16 = 113.
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
    // Table names must match exactly, including case. "None" is refused, so a caller gets a real
    // key or nothing.
    for (auto [text, key] : kNamed)
        if (text == name && key != KeyCode::None) return key;
    return std::nullopt;
}

// Digits come back in the short form, "5" rather than "Alpha5", and a code without a name gives
// "None".
std::string_view keyName(KeyCode key) {
    int k = static_cast<int>(key);
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z)) return kLetters.substr(k - static_cast<int>(KeyCode::A), 1);
    if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9))
        return kDigits.substr(k - static_cast<int>(KeyCode::Alpha0), 1);
    for (auto [text, named] : kNamed)
        if (named == key) return text;
    return "None";
}

} // namespace engine
