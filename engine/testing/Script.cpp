/*
 * Parses script text into commands, one for each line that is neither blank nor a comment. Each
 * line is trimmed, split into a verb and its arguments, and checked against a table of known verbs
 * and argument counts. Parsing stops at the first bad line, with the error set and the earlier
 * commands still in the result.
 */
#include "engine/testing/Script.h"

#include <map>
#include <sstream>

namespace engine {
namespace {

struct Arity {
    int min, max;  // max < 0: any
};

const std::map<std::string, Arity, std::less<>>& verbs() {
    static const std::map<std::string, Arity, std::less<>> table = {
        {"wait", {1, 1}},         {"wait-scene", {1, 2}},  {"click", {1, -1}},       {"click-at", {2, 2}},
        {"press", {2, 2}},        {"move", {2, 2}},        {"release", {2, 2}},      {"key", {1, 1}},
        {"type", {1, -1}},        {"expect-scene", {1, 1}}, {"expect-log", {1, -1}}, {"expect-no-log", {1, -1}},
        {"expect-active", {1, -1}}, {"screenshot", {1, 1}}, {"quit", {0, 0}},
    };
    return table;
}

// Dropping '\r' as well lets scripts with Windows line endings parse, since getline removes only
// '\n'.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

} // namespace

ScriptParseResult parseScript(std::string_view text) {
    ScriptParseResult result;
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNumber;
        std::string_view line = trim(raw);
        // A '#' counts as a comment only at the start of the trimmed line; later on it belongs to
        // the arguments.
        if (line.empty() || line.front() == '#') continue;
        ScriptCommand command;
        command.line = lineNumber;
        size_t space = line.find_first_of(" \t");
        command.verb = std::string(line.substr(0, space));
        // Keeps inner blanks that words loses: "type a  b" gives rest "a  b" with both spaces, and
        // words "a" and "b".
        command.rest = space == std::string_view::npos ? "" : std::string(trim(line.substr(space)));
        std::istringstream words(command.rest);
        for (std::string w; words >> w;) command.words.push_back(w);
        auto verb = verbs().find(command.verb);
        if (verb == verbs().end()) {
            result.error = "script line " + std::to_string(lineNumber) + ": unknown command '" + command.verb + "'";
            return result;
        }
        int n = static_cast<int>(command.words.size());
        // With limits {1, 2}, "wait-scene Menu 5" passes and a third argument fails; a negative
        // max skips the upper check.
        if (n < verb->second.min || (verb->second.max >= 0 && n > verb->second.max)) {
            result.error = "script line " + std::to_string(lineNumber) + ": wrong number of arguments for '" +
                           command.verb + "'";
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

} // namespace engine
