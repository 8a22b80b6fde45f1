#pragma once
// The values the writer helper saves for its n-th save; the test checks them after each kill.
// Strings of varying length make each save touch a varying number of database pages.

#include <string>

namespace engine::test {

inline std::string writerText(int n) {
    std::string text = "save " + std::to_string(n) + " ";
    text.append(static_cast<std::size_t>(n % 13) * 700, static_cast<char>('a' + n % 26));
    return text;
}

inline float writerFloat(int n) { return static_cast<float>(n) * 0.5f; }

} // namespace engine::test
