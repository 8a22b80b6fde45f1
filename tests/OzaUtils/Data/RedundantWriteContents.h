#pragma once
// The texts the crash test's writer process stores, one per number: large enough that a
// kill often lands inside a write, and each one recognisable whole.

#include <string>

namespace OzaUtils::test {

inline std::string redundantWriteContents(int number) {
    const char fill = static_cast<char>('a' + number % 26);
    return "{\"number\":\"" + std::to_string(number) + "\", \"fill\":\"" + std::string(512 * 1024, fill) + "\"}";
}

} // namespace OzaUtils::test
