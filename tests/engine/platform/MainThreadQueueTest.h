#pragma once
// A fixture for code that hands results to the main thread: the queue starts and ends
// empty, and drainUntil plays the frame loop's part while a test waits.

#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace engine::test {

class MainThreadQueueTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::instance().clear(); }
    void TearDown() override { MainThreadQueue::instance().clear(); }

    // Drains the queue until `done` holds; false after a generous deadline.
    static bool drainUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (MainThreadQueue::instance().drain() == 0) std::this_thread::yield();
        }
        return true;
    }
};

} // namespace engine::test
