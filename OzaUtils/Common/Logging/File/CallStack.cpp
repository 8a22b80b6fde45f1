#include "OzaUtils/Common/Logging/File/CallStack.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <unordered_map>

namespace OzaUtils::Common::Logging::File {
namespace {

// Frames of the logging machinery itself say nothing about who logged.
constexpr std::string_view hiddenPrefixes[] = {
    "at OzaUtils::Common::Logging",
    "at engine::Log::",
    "at std::_Function_handler",
    "at std::function",
};

// backtrace_symbols gives "binary(mangled+0x1f) [0x...]"; keep the demangled function
// name when there is one, else the binary and offset.
std::string frameText(std::string_view symbol) {
    const auto open = symbol.find('(');
    const auto plus = symbol.find('+', open == std::string_view::npos ? 0 : open);
    const auto close = symbol.find(')', open == std::string_view::npos ? 0 : open);
    if (open != std::string_view::npos && plus != std::string_view::npos && plus > open + 1 &&
        close != std::string_view::npos) {
        std::string mangled(symbol.substr(open + 1, plus - open - 1));
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
        return "at " + (status == 0 && demangled ? std::string(demangled.get()) : mangled);
    }
    const auto bracket = symbol.find(" [");
    return "at " + std::string(symbol.substr(0, bracket));
}

// Naming a frame goes through the dynamic loader's lock and the demangler; the same
// return addresses come back entry after entry, so each is named once.
class FrameNames {
public:
    std::string nameOf(void* address) {
        {
            std::shared_lock lock(_mutex);
            if (auto found = _names.find(address); found != _names.end()) return found->second;
        }
        std::unique_ptr<char*, void (*)(void*)> symbol(backtrace_symbols(&address, 1), std::free);
        std::string name = symbol ? frameText(symbol.get()[0]) : "at ?";
        std::unique_lock lock(_mutex);
        return _names.emplace(address, std::move(name)).first->second;
    }

private:
    std::shared_mutex _mutex;
    std::unordered_map<void*, std::string> _names;
};

} // namespace

std::string CurrentCallStack() {
    static FrameNames names;
    std::array<void*, 48> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    std::string stack;
    for (int i = 0; i < count; ++i) {
        const std::string line = names.nameOf(frames[static_cast<std::size_t>(i)]);
        bool hidden = false;
        for (std::string_view prefix : hiddenPrefixes) hidden = hidden || line.starts_with(prefix);
        if (hidden) continue;
        if (!stack.empty()) stack += '\n';
        stack += line;
    }
    return stack;
}

} // namespace OzaUtils::Common::Logging::File
