#pragma once
// The journey script format: one command per line, "#" starts a comment.
//   wait SECONDS | wait-scene NAME [TIMEOUT] | click NAME | click-at X Y | press X Y | move X Y |
//   release X Y | key KEY | type TEXT | expect-scene NAME | expect-log TEXT | expect-no-log TEXT |
//   expect-active NAME | screenshot FILE | quit

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> words;  // arguments split on blanks
    std::string rest;                // everything after the verb, as written
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::optional<std::string> error;  // "script line N: ..."
};

ScriptParseResult parseScript(std::string_view text);

} // namespace engine
