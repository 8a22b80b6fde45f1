// caiet: the worksheet book.

#include "ContentManifest.h"

#include "OzaUtils/FrameworkTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/platform/CommandLine.h"
#include "engine/resources/Resources.h"
#include "engine/testing/SceneDriver.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

namespace {

std::filesystem::path defaultContentRoot(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path() / "content";
}

bool displayAvailable() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Caiet: an interactive worksheet book"};
    std::filesystem::path content = defaultContentRoot(argv[0]);
    std::string scene, logLevel = "info";
    std::filesystem::path script;
    bool headless = false;
    int frames = -1;
    std::uint32_t seed = 0;
    bool seeded = false;
    cli.add_option("--content", content, "Content folder (default: the content built next to the app)");
    cli.add_option("--scene", scene, "Start in this scene instead of the first one");
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_option("--frames", frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", seed, "Seed of the random source, for reproducible runs")->each([&](const std::string&) { seeded = true; });
    cli.add_option("--log-level", logLevel, "info, warning or error")->check(CLI::IsMember({"info", "warning", "error"}));
    cli.add_option("--script", script, "Play a journey script headless and check its expectations")->check(CLI::ExistingFile);
    std::vector<std::string> switches;
    cli.add_option("switches", switches, "Product switches: disable_connectivity (the connectivity check reports success)")
        ->check(CLI::IsMember({"disable_connectivity"}));
    CLI11_PARSE(cli, argc, argv);
    engine::CommandLine::set(argc, argv);

    engine::Log::setStderrLevel(*engine::parseLogLevel(logLevel));
    std::string error;
    auto manifest = ContentManifest::read(content, error);
    if (!manifest) {
        engine::Log::error(error);
        return 2;
    }
    if (!headless && !displayAvailable()) {
        engine::Log::info("No display found (DISPLAY and WAYLAND_DISPLAY are unset): running headless");
        headless = true;
    }

    engine::registerEngineTypes();
    OzaUtils::registerFrameworkTypes();
    engine::SceneDriver driver({content, 1.0 / 60.0, seeded ? seed : std::random_device{}()});
    driver.runtime().runBeforeFirstSceneHooks();
    const std::string first = scene.empty() ? manifest->firstScene : scene;
    if (!driver.loadScene(first)) return 2;
    engine::Log::info(manifest->productName + ": scene '" + first + "' started");

    if (!script.empty()) {
        engine::ScriptResult result = driver.runScript(script);
        if (!result.passed) {
            std::cerr << result.message << "\n";
            return 1;
        }
        std::cout << "script passed: " << script.string() << "\n";
        return 0;
    }
    // Without a window the first scene plays for a few seconds.
    driver.step(frames >= 0 ? frames : 180);
    return 0;
}
