#pragma once
// The arguments the application was started with, for code that looks for switches
// (e.g. "disable_connectivity"). The app hands them over once at start-up. Thread-safe.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CommandLine {
public:
    // The program's arguments without the program name.
    static void set(std::vector<std::string> arguments);
    static void set(int argc, const char* const* argv);
    static std::vector<std::string> arguments();
    // An argument equal to `argument`.
    static bool has(std::string_view argument);
};

} // namespace engine
