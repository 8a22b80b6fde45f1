/*
 * Tests a layer that writes on a worker thread and hands its results back through the main-thread
 * queue. A Flush only asks for the write; FileWriteDone() turns true after the queue has been
 * drained on this thread. The tests therefore pump the queue with drainUntil() before they look at
 * the disk or the log.
 */
#include "OzaUtils/Data/IO/StandaloneSaveFileIO.h"

#include "tests/OzaUtils/Data/SaveFileFixture.h"

#include "engine/core/MainThreadQueue.h"

#include <chrono>
#include <thread>

namespace data_test {
using namespace OzaUtils::Data;
using namespace std::chrono_literals;

class StandaloneSaveFileIOTest : public OzaUtils::test::SaveFileFixture {
protected:
    // The queue is shared by the whole process, so callbacks left by an earlier test would
    // otherwise run in this one.
    StandaloneSaveFileIOTest() { engine::MainThreadQueue::instance().clear(); }

    // Runs the frame loop's queue until `done` holds (the worker thread finishes on its own time).
    template <class Done> void drainUntil(Done done) {
        // The limit turns a completion that never comes into a failure instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine::MainThreadQueue::instance().drain();
            std::this_thread::yield();
        }
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(done());
    }
};

TEST_F(StandaloneSaveFileIOTest, WritesFinishOnTheMainThreadInTheOrderAsked) {
    SaveFile::Layers list;
    auto* documents = new IO::StandaloneSaveFileIO(root.path() / "docs", 1ms);
    list.emplace_back(documents);
    SaveFile file(std::move(list), "Caiet", "Profile");
    // With the write made on construction this asks for 41 writes. If any finished out of order,
    // the file could end with a number below 39.
    for (int i = 0; i < 40; ++i) {
        file["N"].SetInt(i);
        file.Flush();
    }
    // Holds however fast the worker is, because results are delivered only by drain().
    EXPECT_FALSE(file.FileWriteDone()) << "nothing is reported before the queue is drained";
    drainUntil([&] { return file.FileWriteDone(); });
    // The name climbs out of the fixture's own file folder into this layer's folder.
    EXPECT_EQ(decrypt(fileText("../docs/Caiet/Profile")), R"({"N":"39"})");
    EXPECT_EQ(file.FileWriteDone(), true);

    SaveFile::Layers again;
    again.push_back(std::make_unique<IO::StandaloneSaveFileIO>(root.path() / "docs", 1ms));
    SaveFile reread(std::move(again), "Caiet", "Profile");
    EXPECT_EQ(reread["N"].AsInt(), 39);
}

TEST_F(StandaloneSaveFileIOTest, FailedWritesAreRetriedThenReported) {
    const auto target = root.path() / "docs" / "Caiet" / "Profile.sav";
    std::filesystem::create_directories(target); // a folder where the file should go
    SaveFile::Layers list;
    list.push_back(std::make_unique<IO::StandaloneSaveFileIO>(root.path() / "docs", 1ms));
    SaveFile file(std::move(list), "Caiet", "Profile");
    drainUntil([&] { return file.FileWriteDone(); });
    // The folder in the file's place spoils the read as well as the write. The document is new and
    // empty, hence 0 entries.
    EXPECT_EQ(warnings(), (std::vector<std::string>{
                              "Failed to read SaveFile Profile using StandaloneSaveFileIO.",
                              "Failed to read SaveFile Profile using any available method. Will create new file!",
                              "Failed to write data: Profile (0 entries)"}));
    // The line that names the target path is logged exactly once for the whole failed write.
    EXPECT_EQ(platform.count("Writing to " + target.string()), 1);
}

TEST_F(StandaloneSaveFileIOTest, UnparsableCopyGivesItsOwnReason) {
    IO::StandaloneSaveFileIO documents(root.path() / "docs", 1ms);
    std::filesystem::create_directories(root.path() / "docs" / "Caiet");
    // The text decrypts properly but is no JSON, so the failure must come from parsing.
    std::ofstream(root.path() / "docs" / "Caiet" / "Profile.sav") << encrypt("plain words");
    std::string error;
    EXPECT_FALSE(documents.ReadFile("Caiet", "Profile", true, &error));
    EXPECT_EQ(error, "Cpuld not parse data");
}

} // namespace data_test
