/*
 * Gives a test its own empty content directory and points engine::Resources at it; the destructor
 * clears the resource cache and then deletes the files.
 */
#pragma once
// A throw-away content root for tests: files written by the test, removed afterwards.

#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace test {

class TempContent {
public:
    TempContent() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "content";
        // The process id keeps test processes that run in parallel out of each other's files.
        _root = std::filesystem::temp_directory_path() / ("caiet-test-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        engine::Resources::setContentRoot(_root);
    }
    ~TempContent() {
        engine::Resources::clearCache();
        // A destructor must not throw, so a failed removal goes into the error_code and is
        // ignored.
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    const std::filesystem::path& root() const { return _root; }

    void write(const std::string& relativePath, const std::string& text) const {
        auto file = _root / relativePath;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a scene is loaded from it.
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path _root;
};

} // namespace test
