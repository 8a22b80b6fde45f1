#include "engine/platform/DesktopLauncher.h"

#include "engine/core/Log.h"
#include "engine/platform/ChildProcess.h"

#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>

namespace engine {
namespace {

// RFC 3986 scheme: a letter, then letters, digits, '+', '-' or '.', then ':'. A single
// letter is taken for a Windows drive, not a scheme.
bool hasScheme(const std::string& target) {
    std::size_t colon = target.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(target[0])))
        return false;
    for (std::size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(target[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

} // namespace

bool DesktopLauncher::open(const std::string& target) {
    if (target.empty()) {
        Log::error("DesktopLauncher: nothing to open, the target is empty");
        return false;
    }
    std::string argument = target;
    if (!hasScheme(target)) {
        std::error_code ec;
        auto absolute = std::filesystem::absolute(target, ec);
        if (!ec) argument = absolute.string(); // also keeps a name starting with '-' from reading as an option
    }
    // The opener keeps itself alive until its exit has been reported.
    auto opener = std::make_shared<ChildProcess>();
    opener->onExit([opener, argument](int exitCode) {
        if (exitCode != 0)
            Log::error("DesktopLauncher: xdg-open could not open \"" + argument + "\" (exit code " +
                       std::to_string(exitCode) + ")");
        opener->onExit(nullptr); // the last reference goes when this call returns
    });
    // The opened program may inherit xdg-open's stdout and outlive it: give it /dev/null.
    if (!opener->start({"xdg-open", argument}, ChildProcess::Output::Discard)) {
        opener->onExit(nullptr);
        return false;
    }
    return true;
}

} // namespace engine
