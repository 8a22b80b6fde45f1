/*
 * Keeps one process-wide list of arguments behind a mutex; set() replaces it whole, arguments()
 * hands out a copy and has() looks for an exact, case-sensitive match.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

std::mutex& mutex() {
    static std::mutex m;
    return m;
}

std::vector<std::string>& stored() {
    static std::vector<std::string> arguments;
    return arguments;
}

} // namespace

void CommandLine::set(std::vector<std::string> arguments) {
    std::lock_guard lock(mutex());
    stored() = std::move(arguments);
}

void CommandLine::set(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Starts at 1 to skip the program name: argc 3 stores two strings, argc 0 or 1 none.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    set(std::move(arguments));
}

std::vector<std::string> CommandLine::arguments() {
    std::lock_guard lock(mutex());
    return stored();
}

bool CommandLine::has(std::string_view argument) {
    std::lock_guard lock(mutex());
    return std::find(stored().begin(), stored().end(), argument) != stored().end();
}

} // namespace engine
