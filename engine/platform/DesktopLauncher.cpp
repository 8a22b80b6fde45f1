#include "engine/platform/DesktopLauncher.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/ChildProcess.h"

#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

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

// Openers still running, kept until their exit has been reported (main thread only). Never
// destroyed, so an opener outliving the program's last frame is neither freed at exit nor lost.
std::vector<std::shared_ptr<ChildProcess>>& runningOpeners() {
    static auto* openers = new std::vector<std::shared_ptr<ChildProcess>>();
    return *openers;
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
    auto opener = std::make_shared<ChildProcess>();
    ChildProcess* raw = opener.get();
    opener->onExit([raw, argument](int exitCode) {
        if (exitCode != 0)
            Log::error("DesktopLauncher: xdg-open could not open \"" + argument + "\" (exit code " +
                       std::to_string(exitCode) + ")");
        // Released at the next main-thread drain: this call still runs inside the opener.
        MainThreadQueue::instance().post([raw] {
            std::erase_if(runningOpeners(), [raw](const auto& o) { return o.get() == raw; });
        });
    });
    // The opened program may inherit xdg-open's stdout and outlive it: give it /dev/null.
    if (!opener->start({"xdg-open", argument}, ChildProcess::Output::Discard)) return false;
    runningOpeners().push_back(std::move(opener));
    return true;
}

} // namespace engine
