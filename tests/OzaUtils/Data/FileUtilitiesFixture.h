#pragma once
// A world of its own for the file utilities: every folder under a temporary root, a
// Runtime whose frames the test steps, the platform log recorded, and helpers that run the
// main-thread queue until a condition holds.

#include "OzaUtils/Data/Crypto.h"
#include "tests/OzaUtils/PlatformLogRecorder.h"
#include "tests/engine/platform/TempFolder.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace OzaUtils::test {

class FileUtilitiesFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    FileUtilitiesFixture() {
        engine::Paths::setRootOverride(root.path());
        engine::MainThreadQueue::instance().clear();
        OzaUtils::Data::Crypto::SetKey("Tst-K3y8");
    }
    ~FileUtilitiesFixture() override {
        engine::MainThreadQueue::instance().clear();
        engine::Paths::setRootOverride({});
    }

    std::filesystem::path persistent() const { return engine::Paths::persistentData(); }

    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    // A folder that cannot be removed with a plain delete (even by root): it is not empty.
    static void makeUndeletable(const std::filesystem::path& path) { write(path / "inside", "x"); }

    // Runs the main-thread queue until `done` holds; false after a generous deadline.
    static bool drainUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (engine::MainThreadQueue::instance().drain() == 0) std::this_thread::yield();
        }
        return true;
    }

    std::vector<std::string> lines(engine::LogLevel level) const { return platform.texts(level); }

    engine::test::TempFolder root;
    PlatformLogRecorder platform;
    engine::Runtime runtime;
};

} // namespace OzaUtils::test
