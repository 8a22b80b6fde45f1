// caiet: the worksheet book.

#include "ContentManifest.h"

#include "OzaUtils/FrameworkTypes.h"
#include "worksheets/WorksheetTypes.h"

#include "engine/EngineTypes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlEvents.h"
#include "engine/platform/CommandLine.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Window.h"
#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/SceneDriver.h"
#include "engine/video/VideoPlayer.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

namespace {

// Follows the Linux link to the running binary, so the result does not depend on the working
// directory. If the link cannot be read, argv[0] is made absolute instead. A binary at
// /opt/app/caiet gives /opt/app/content.
std::filesystem::path defaultContentRoot(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path() / "content";
}

// An empty variable counts as unset. Only the environment is looked at, so opening a window can
// still fail afterwards; main handles that case separately.
bool displayAvailable() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// An empty path means no picture was asked for and counts as success, so callers can turn the
// result directly into an exit code. A missing render system counts as failure.
bool saveScreenshot(const std::filesystem::path& file) {
    if (file.empty()) return true;
    engine::RenderSystem* render = engine::RenderSystem::current();
    if (!render || !render->saveScreenshot(file)) return false;
    engine::Log::info("Screenshot saved: " + file.string());
    return true;
}

// Real frames with wall-clock deltas until the window is closed (or `frames` frames ran).
int runWindowed(std::unique_ptr<engine::Window> window, std::uint32_t seed,
                const std::string& firstScene, const std::string& productName, int frames,
                const std::filesystem::path& screenshot) {
    engine::Random::seed(seed);
    engine::Runtime runtime;
    auto render = engine::RenderSystem::windowed(std::move(window), engine::QualitySettings::vsync());
    // The window pointer was moved into the render system, so the event pump below reaches the
    // window through this reference.
    engine::Window& shown = *render->window();
    runtime.addSystem(render);
    engine::installRenderAndInput();
    engine::InputState& input = engine::InputSystem::ensureInstalled().state();
    runtime.runBeforeFirstSceneHooks();
    if (!runtime.scenes().loadScene(firstScene)) return 2;
    engine::Log::info(productName + ": scene '" + firstScene + "' started");

    using Clock = std::chrono::steady_clock;
    // Read after the scene has loaded, so the loading time does not end up in the first frame's
    // delta.
    auto last = Clock::now();
    // A negative count never meets the limit and runs until the user quits; 0 runs no frame at
    // all.
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        // Events are pumped before the frame, so the frame sees the newest input, and a close
        // request ends the loop without running another one.
        if (!engine::pumpSdlEvents(shown, input) || runtime.quitRequested()) break;
        const auto now = Clock::now();
        runtime.runFrame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    // Taken before shutdown, because saveScreenshot needs a current render system.
    const bool saved = saveScreenshot(screenshot);
    runtime.shutdown();
    return saved ? 0 : 1;
}

} // namespace

// Sets up the state both modes share, then runs either the window loop or fixed steps without a
// window. Returns 0 on success, 1 when a script or the screenshot fails, and 2 when the manifest
// or the first scene cannot be loaded.
int main(int argc, char** argv) {
    // Destroyed after every Runtime below: cached clips first, then the sound device they belong to.
    struct AudioShutdown {
        ~AudioShutdown() {
            engine::Resources::clearCache();
            engine::AudioDevice::shutdown();
        }
    } audioShutdown;
    CLI::App cli{"Caiet: an interactive worksheet book"};
    // Computed before parsing, so it stands as the default and --content overwrites it only when
    // given.
    std::filesystem::path content = defaultContentRoot(argv[0]);
    std::string scene, logLevel = "info";
    std::filesystem::path script, screenshot, dataRoot;
    bool headless = false;
    // Negative means the option was not given: no limit in a window, 180 steps without one. The
    // option itself accepts only zero and up.
    int frames = -1;
    std::uint32_t seed = 0;
    bool seeded = false;
    cli.add_option("--content", content, "Content folder (default: the content built next to the app)");
    cli.add_option("--scene", scene, "Start in this scene instead of the first one");
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_option("--frames", frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    // The callback tells an explicit --seed 0 apart from no seed at all, which the value alone
    // cannot do.
    cli.add_option("--seed", seed, "Seed of the random source, for reproducible runs")->each([&](const std::string&) { seeded = true; });
    cli.add_option("--log-level", logLevel, "info, warning or error")->check(CLI::IsMember({"info", "warning", "error"}));
    cli.add_option("--script", script, "Play a journey script headless and check its expectations")->check(CLI::ExistingFile);
    std::vector<std::string> switches;
    cli.add_option("switches", switches, "Product switches: disable_connectivity (the connectivity check reports success)")
        ->check(CLI::IsMember({"disable_connectivity"}));
    cli.add_option("--data-root", dataRoot, "Keep every file the app writes under this folder (settings, logs, copies)");
    cli.add_option("--screenshot", screenshot, "Save the picture of the last frame as PNG");
    // This macro returns from main by itself after --help or a wrong argument, so nothing below
    // runs then.
    CLI11_PARSE(cli, argc, argv);
    engine::CommandLine::set(argc, argv);

    // The result is dereferenced unchecked; this relies on IsMember above letting through only the
    // three listed names.
    engine::Log::setStderrLevel(*engine::parseLogLevel(logLevel));
    std::string error;
    // Read ahead of the setup below, which needs its product name and sorting layers.
    auto manifest = ContentManifest::read(content, error);
    if (!manifest) {
        engine::Log::error(error);
        return 2;
    }
    if (!headless && !displayAvailable()) {
        engine::Log::info("No display found (DISPLAY and WAYLAND_DISPLAY are unset): running headless");
        headless = true;
    }

    engine::Resources::setContentRoot(content);
    engine::Paths::setIdentity("Oza", manifest->productName);
    if (!dataRoot.empty()) engine::Paths::setRootOverride(dataRoot);
    // Scene files name their components by type, so all three registrations must come before
    // either mode loads a scene.
    engine::registerEngineTypes();
    OzaUtils::registerFrameworkTypes();
    worksheets::registerWorksheetTypes();
    engine::SortingLayers::set(manifest->sortingLayers);
    // Without --seed the value comes from the system's random source, so runs can differ.
    const std::uint32_t runSeed = seeded ? seed : std::random_device{}();
    const std::string first = scene.empty() ? manifest->firstScene : scene;

    // A script takes the stepped path even when a display is available.
    if (!headless && script.empty()) {
        // If no window opens, control falls through to the stepped path instead of ending the
        // program.
        if (auto window = engine::Window::open(manifest->productName, engine::RenderSystem::kDefaultWidth,
                                               engine::RenderSystem::kDefaultHeight))
            return runWindowed(std::move(window), runSeed, first, manifest->productName, frames, screenshot);
        engine::Log::warning("No window could be opened: running headless");
    }

    // Fixed steps run faster than the wall clock: videos wait for their pictures so each frame shows its own.
    engine::VideoPlayer::setFrameExactByDefault(true);
    // Each step advances 1/60 s whatever the real time, so the default 180 steps below play 3
    // seconds of the scene.
    engine::SceneDriver driver({content, 1.0 / 60.0, runSeed});
    engine::installRenderAndInput();
    driver.runtime().runBeforeFirstSceneHooks();
    if (!driver.loadScene(first)) return 2;
    engine::Log::info(manifest->productName + ": scene '" + first + "' started");

    if (!script.empty()) {
        // The script decides how far the scene runs, so --frames is not used here. A failed script
        // returns before any screenshot is saved.
        engine::ScriptResult result = driver.runScript(script);
        if (!result.passed) {
            std::cerr << result.message << "\n";
            return 1;
        }
        std::cout << "script passed: " << script.string() << "\n";
        return saveScreenshot(screenshot) ? 0 : 1;
    }
    // Without a window the first scene plays for a few seconds.
    driver.step(frames >= 0 ? frames : 180);
    return saveScreenshot(screenshot) ? 0 : 1;
}
