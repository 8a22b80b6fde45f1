#pragma once
// Keys the engine reports. Names are the ones scripts use: letters "a".."z", digits "0".."9",
// "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "Escape", "Return", "Space", "Backspace".

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None = 0,
    Backspace = 8,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
    F11 = 292,
};

inline constexpr int kKeyCodeLimit = 512;

// Case-insensitive for letters; "Alpha5" and "5" both name the digit key.
std::optional<KeyCode> parseKeyCode(std::string_view name);
std::string_view keyName(KeyCode key);

} // namespace engine
