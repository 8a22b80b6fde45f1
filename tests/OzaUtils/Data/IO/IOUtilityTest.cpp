/*
 * Checks the handling of temporary files: choosing a free name, copying bytes or a stream into it,
 * measuring free space, extracting a packed asset and cleaning up. The names run from oza_tmp with
 * the extension through numbered ones, and an old file under a name is deleted so that the name
 * can be used again. The write functions take their name from that choice and return the path.
 * Extraction gives back a load object that finishes later, so its tests step frames or drain the
 * main-thread queue before they read the result.
 */
#include "OzaUtils/Data/IO/IOError.h"
#include "OzaUtils/Data/IO/IOUtility.h"
#include "tests/OzaUtils/Data/FileUtilitiesFixture.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ChildProcess.h"

#include <gmock/gmock.h>

#include <random>

namespace io_test {
using namespace OzaUtils::Data::IO;
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class IOUtilityTest : public OzaUtils::test::FileUtilitiesFixture {
protected:
    // The generator is seeded, so a test gets the same bytes on every run. They include zeros and
    // line ends, which would show a copy made as text.
    static std::string randomBytes(std::size_t size, unsigned seed) {
        std::mt19937 random(seed);
        std::string bytes(size, '\0');
        for (char& c : bytes) c = static_cast<char>(random() & 0xff);
        return bytes;
    }
    // The span borrows the string's memory, so the string must outlive it. A temporary lasts until
    // the end of the full call, which is enough for asSpan("data") as an argument.
    static std::span<const std::uint8_t> asSpan(const std::string& bytes) {
        return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    }
    std::vector<std::string> filesInPersistent() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(persistent())) names.push_back(entry.path().filename());
        // A directory iterator gives no fixed order. Sorting by bytes puts capitals first, so
        // Settings.sav comes before keep.mp4.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(IOUtilityTest, TempFolderIsThePersistentDataFolderWithATrailingSlash) {
    // The folder is removed first so that GetTempFolder has to create it, not just name it.
    fs::remove_all(persistent());
    const std::string folder = IOUtility::GetTempFolder();
    EXPECT_EQ(folder, persistent().string() + "/");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(IOUtilityTest, ExtensionWithOrWithoutDotsGivesTheSameName) {
    for (const char* extension : {"mp4", ".mp4", "..mp4"}) {
        auto path = IOUtility::GetTempFile(extension);
        ASSERT_TRUE(path) << extension;
        EXPECT_EQ(*path, persistent() / "oza_tmp.mp4") << extension;
    }
}

TEST_F(IOUtilityTest, OldTempFileIsDeletedAndItsNameReused) {
    write(persistent() / "oza_tmp.webm", "an older video");
    EXPECT_EQ(IOUtility::GetTempFile("webm"), persistent() / "oza_tmp.webm");
    // GetTempFile clears the name but creates nothing, so no file is there until the caller writes
    // one.
    EXPECT_FALSE(fs::exists(persistent() / "oza_tmp.webm"));
    EXPECT_TRUE(lines(engine::LogLevel::Error).empty());
}

TEST_F(IOUtilityTest, UndeletableOldCopiesMoveOnToNumberedNames) {
    makeUndeletable(persistent() / "oza_tmp.mp4");
    EXPECT_EQ(IOUtility::GetTempFile("mp4"), persistent() / "oza_tmp0+.mp4");
    makeUndeletable(persistent() / "oza_tmp0+.mp4");
    write(persistent() / "oza_tmp1+.mp4", "deletable");
    EXPECT_EQ(IOUtility::GetTempFile(".mp4"), persistent() / "oza_tmp1+.mp4");
    EXPECT_FALSE(fs::exists(persistent() / "oza_tmp1+.mp4"));
    // The first call fails on oza_tmp and logs once. The second fails on oza_tmp and oza_tmp0+ and
    // logs twice, then deletes the plain file at oza_tmp1+, which makes three messages.
    EXPECT_THAT(lines(engine::LogLevel::Error),
                ElementsAre("Could not delete old temp....", "Could not delete old temp....",
                            "Could not delete old temp...."));
}

TEST_F(IOUtilityTest, FiftyUndeletableNamesGiveNothingAndWritingRaises) {
    makeUndeletable(persistent() / "oza_tmp.mp4");
    // The plain name and the numbers 0 to 48 make 50 candidates, and each one that cannot be
    // deleted logs an error. The count is checked before WriteToTempFile goes through the names
    // again.
    for (int i = 0; i < 49; ++i) makeUndeletable(persistent() / ("oza_tmp" + std::to_string(i) + "+.mp4"));
    EXPECT_EQ(IOUtility::GetTempFile("mp4"), std::nullopt);
    EXPECT_EQ(lines(engine::LogLevel::Error).size(), 50u);

    try {
        IOUtility::WriteToTempFile(asSpan("data"), "mp4");
        FAIL() << "no temporary name was free";
    } catch (const IOError& e) {
        EXPECT_STREQ(e.what(), "Could not delete old temp file or use new one withing reason!");
    }
}

TEST_F(IOUtilityTest, WritesBytesAcrossSeveralChunks) {
    // Three full chunks and a tail of 17 bytes, so that both the loop and a short last chunk are
    // exercised.
    const std::string bytes = randomBytes(3 * IOUtility::COPY_CHUNK + 17, 7);
    const fs::path path = IOUtility::WriteToTempFile(asSpan(bytes), "bin");
    EXPECT_EQ(path, persistent() / "oza_tmp.bin");
    EXPECT_EQ(read(path), bytes);
}

TEST_F(IOUtilityTest, SeekableStreamIsCopiedFromItsStart) {
    std::istringstream source("0123456789");
    // Reading has moved on to the fifth character, yet the copy must begin at 0. The length of 0
    // passed below does not limit the copy either.
    source.seekg(4);
    EXPECT_EQ(read(IOUtility::WriteToTempFile(&source, 0, "txt")), "0123456789");
}

// A stream that produces its bytes as it is read and cannot seek, like a download.
class GeneratedBuffer : public std::streambuf {
public:
    // The base class refuses to seek, and this one does not override that, so the copy has to take
    // the bytes as they come.
    explicit GeneratedBuffer(std::size_t total) : _left(total) {}

protected:
    // Called when the current chunk is used up. It refills up to 4096 bytes and reports the end
    // once nothing is left, on later calls too.
    int_type underflow() override {
        if (_left == 0) return traits_type::eof();
        const std::size_t n = std::min(_left, sizeof _chunk);
        // The count runs on across chunks, so byte 4096 is the letter at 4096 % 26 = 14, an o. A
        // chunk lost or repeated during the copy would shift the last letter.
        for (std::size_t i = 0; i < n; ++i) _chunk[i] = static_cast<char>('a' + (_produced++ % 26));
        _left -= n;
        setg(_chunk, _chunk, _chunk + n);
        return traits_type::to_int_type(_chunk[0]);
    }

private:
    char _chunk[4096];
    std::size_t _left;
    std::size_t _produced = 0;
};

TEST_F(IOUtilityTest, StreamThatCannotSeekIsCopiedToItsEnd) {
    GeneratedBuffer buffer(IOUtility::COPY_CHUNK + 5000);
    std::istream source(&buffer);
    // A length of -1 stands for one not known in advance, so the stream is read until it ends.
    const std::string copy = read(IOUtility::WriteToTempFile(&source, -1, "dat"));
    ASSERT_EQ(copy.size(), IOUtility::COPY_CHUNK + 5000);
    EXPECT_EQ(copy.substr(0, 3), "abc");
    EXPECT_EQ(copy.back(), static_cast<char>('a' + (IOUtility::COPY_CHUNK + 4999) % 26));
}

TEST_F(IOUtilityTest, MissingStreamIsAMisuse) {
    try {
        IOUtility::WriteToTempFile(nullptr, 10, "mp4");
        FAIL() << "a missing stream must be rejected";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "source");
    }
}

TEST_F(IOUtilityTest, KnownLengthLargerThanTheFreeSpaceRaisesAndWritesNothing) {
    std::istringstream source("short");
    // One tebibyte more than is free, so space released by other programs meanwhile cannot make it
    // fit. The stream holds five bytes, which shows that the stated length decides.
    const std::int64_t tooMuch = IOUtility::GetAvailableSpace() + (std::int64_t(1) << 40);
    try {
        IOUtility::WriteToTempFile(&source, tooMuch, "mp4");
        FAIL() << "the copy cannot fit";
    } catch (const IOError& e) {
        EXPECT_STREQ(e.what(), "Not enough space on device!");
    }
    // The space is checked before a file is created, so a refused copy leaves nothing to clean up.
    EXPECT_FALSE(fs::exists(persistent() / "oza_tmp.mp4"));
}

TEST_F(IOUtilityTest, FreeSpaceOfTheBuildFolderMatchesDf) {
    engine::ChildProcess df;
    std::vector<std::string> output;
    df.onOutputLine([&](const std::string& line) { output.push_back(line); });
    ASSERT_TRUE(df.start({"df", "--output=avail", "-B1", CAIET_BUILD_DIR}));
    // Measured while df runs, to keep the two readings close in time.
    const std::int64_t ours = IOUtility::GetAvailableSpace(CAIET_BUILD_DIR);
    ASSERT_TRUE(drainUntil([&] { return !df.isRunning(); }));
    ASSERT_EQ(df.exitCode(), 0);
    ASSERT_EQ(output.size(), 2u) << "a header and the figure";
    // The figure may be padded with leading blanks, which stoll skips.
    const std::int64_t theirs = std::stoll(output[1]);
    // Other builds write to the same disk meanwhile.
    EXPECT_NEAR(static_cast<double>(ours), static_cast<double>(theirs), 512.0 * 1024 * 1024);
    EXPECT_GT(ours, 0);
    // The value for unknown space lies above a real figure, so a size check against it does not
    // refuse a copy.
    EXPECT_LT(ours, IOUtility::UNKNOWN_SPACE);
}

TEST_F(IOUtilityTest, FreeSpaceDefaultsToThePersistentFolderAndIsUnknownForAMissingPath) {
    EXPECT_NEAR(static_cast<double>(IOUtility::GetAvailableSpace()),
                static_cast<double>(IOUtility::GetAvailableSpace(persistent())), 512.0 * 1024 * 1024);
    // An odd starting value shows that a failed query leaves the output argument untouched.
    std::int64_t free = -7;
    EXPECT_FALSE(IOUtility::TryGetSpaceAndroid(root.path() / "no" / "such" / "folder", free));
    EXPECT_EQ(free, -7);
    EXPECT_EQ(IOUtility::GetAvailableSpace(root.path() / "no" / "such" / "folder"), IOUtility::UNKNOWN_SPACE);
}

TEST_F(IOUtilityTest, CleaningRemovesOnlyTopLevelTempFiles) {
    for (const char* name : {"oza_tmp.mp4", "oza_tmp0+.mp4", "oza_tmp.a.b", "oza_tmpx.webm", "oza_tmpnodot",
                             "Settings.sav", "keep.mp4"})
        write(persistent() / name, "x");
    write(persistent() / "oza_tmp.folder" / "oza_tmp.mp4", "inside a folder");

    EXPECT_TRUE(IOUtility::CleanTempFiles(false));
    EXPECT_EQ(filesInPersistent().size(), 8u) << "nothing is deleted when cleaning is not allowed";

    EXPECT_TRUE(IOUtility::CleanTempFiles(true));
    // A file goes if its name starts with oza_tmp and has a dot later on. That removes four of the
    // eight entries; oza_tmpnodot lacks the dot, and oza_tmp.folder is a folder.
    EXPECT_THAT(filesInPersistent(), ElementsAre("Settings.sav", "keep.mp4", "oza_tmp.folder", "oza_tmpnodot"));
    EXPECT_TRUE(fs::exists(persistent() / "oza_tmp.folder" / "oza_tmp.mp4"));
}

TEST_F(IOUtilityTest, CleaningWithoutAFolderAnswersTrue) {
    fs::remove_all(persistent());
    EXPECT_TRUE(IOUtility::CleanTempFiles(true));
}

// Waits for an extraction in a routine, as the video player does.
class ExtractionWaiter : public engine::Component {
public:
    // Must be set before Start runs, because the routine awaits it.
    std::shared_ptr<StreamingAssetLoad> load;
    // Stays empty until the load has finished, so a test can tell waiting from a failed result.
    std::optional<StreamingAssetsLoadResult> seen;

    void Start() override { startRoutine(waitForIt()); }

private:
    engine::Routine waitForIt() {
        co_await load;
        seen = load->result();
    }
};

TEST_F(IOUtilityTest, AssetIsCopiedOutOfTheContentFolderOverSeveralFrames) {
    const fs::path content = root.path() / "content";
    engine::Paths::setContentRoot(content);
    // Three bytes more than one frame may copy, so a single frame cannot finish the job.
    const std::string video = randomBytes(StreamingAssetLoad::CHUNKS_PER_FRAME * IOUtility::COPY_CHUNK + 3, 11);
    write(content / "Videos" / "c1o1g.mp4", video);

    auto* waiter = engine::GameObject::create("Player")->addComponent<ExtractionWaiter>();
    waiter->load = IOUtility::GetRawFileFromStreamingAsset("Videos/c1o1g.mp4");
    ASSERT_TRUE(waiter->load);
    EXPECT_FALSE(waiter->load->isDone()) << "the copy continues over later frames";
    runtime.runFrame(FRAME);
    EXPECT_FALSE(waiter->load->isDone()) << "more than one frame's worth of chunks";
    for (int i = 0; i < 3 && !waiter->seen; ++i) runtime.runFrame(FRAME);

    ASSERT_TRUE(waiter->seen);
    EXPECT_TRUE(waiter->seen->Success);
    const fs::path copy = persistent() / "oza_tmp.mp4";
    EXPECT_EQ(waiter->seen->FileName, copy);
    EXPECT_EQ(read(copy), video);
    EXPECT_EQ(platform.count("Extracted Videos/c1o1g.mp4 to " + copy.string()), 1);
    // The fixture resets the root override but not the content root, which would otherwise carry
    // over into the next test.
    engine::Paths::setContentRoot({});
}

TEST_F(IOUtilityTest, MissingAssetFailsAndCleansTheTempFilesUp) {
    engine::Paths::setContentRoot(root.path() / "content");
    write(persistent() / "oza_tmp0+.webm", "left over from an earlier run");
    write(persistent() / "Settings.sav", "kept");

    auto load = IOUtility::GetRawFileFromStreamingAsset("Videos/missing.mp4");
    // The failure arrives without a frame being run; draining the queue is enough.
    ASSERT_TRUE(drainUntil([&] { return load->isDone(); }));
    EXPECT_FALSE(load->result().Success);
    EXPECT_EQ(load->result().FileName, std::nullopt);
    // A failed extraction cleans up old temporary files as well as its own, but leaves other files
    // alone.
    EXPECT_FALSE(fs::exists(persistent() / "oza_tmp0+.webm"));
    EXPECT_FALSE(fs::exists(persistent() / "oza_tmp.mp4"));
    EXPECT_TRUE(fs::exists(persistent() / "Settings.sav"));
    ASSERT_EQ(lines(engine::LogLevel::Warning).size(), 1u);
    EXPECT_THAT(lines(engine::LogLevel::Warning)[0],
                HasSubstr("Could not extract Videos/missing.mp4: cannot open " +
                          (root.path() / "content" / "Videos" / "missing.mp4").string()));
    engine::Paths::setContentRoot({});
}

} // namespace io_test
