/*
 * Checks a key-value store that keeps each key as a file in the persistent folder, with its value
 * in Base64. SetKey and GetKey trim a name and turn its blanks into underscores before the
 * alphabet check. A bad name throws, whereas a failed write is logged and a missing or damaged
 * value gives the caller's default. A write goes to a .tmp file beside the target and is then
 * renamed over it, so the last two tests put a folder in the way of each step.
 */
#include "OzaUtils/Data/IO/AndroidSecondaryStorage.h"
#include "tests/OzaUtils/Data/FileUtilitiesFixture.h"

#include <gmock/gmock.h>

namespace io_test {
using OzaUtils::Data::IO::AndroidSecondaryStorage;
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::StartsWith;

class AndroidSecondaryStorageTest : public OzaUtils::test::FileUtilitiesFixture {};

TEST_F(AndroidSecondaryStorageTest, ValuesAreKeptAsBase64OfTheirUtf8Bytes) {
    struct Case {
        const char* value;
        const char* stored;
    };
    // The Romanian letters take two bytes each, so ten of them and a blank make 21 bytes and 28
    // Base64 characters without padding, while the five bytes of Caiet need one =. An empty value
    // reads back as empty text, not as the default.
    for (const Case& c : {Case{"Caiet", "Q2FpZXQ="}, Case{"", ""}, Case{"ăîșțâ ĂÎȘȚÂ", "xIPDrsiZyJvDoiDEgsOOyJjImsOC"},
                          Case{"two\nlines \"quoted\"", "dHdvCmxpbmVzICJxdW90ZWQi"}}) {
        AndroidSecondaryStorage::SetKey("VideoList", c.value);
        EXPECT_EQ(read(persistent() / "VideoList"), c.stored) << c.value;
        EXPECT_EQ(AndroidSecondaryStorage::GetKey("VideoList", "default"), c.value);
    }
    EXPECT_EQ(AndroidSecondaryStorage::GetStoragePath(), persistent());
    EXPECT_TRUE(platform.lines().empty());
}

TEST_F(AndroidSecondaryStorageTest, BlanksInKeyNamesBecomeUnderscores) {
    AndroidSecondaryStorage::SetKey("  downloaded videos ", "3");
    EXPECT_TRUE(fs::exists(persistent() / "downloaded_videos"));
    EXPECT_TRUE(AndroidSecondaryStorage::Exists("downloaded videos"));
    EXPECT_TRUE(AndroidSecondaryStorage::Exists("downloaded_videos"));
    EXPECT_EQ(AndroidSecondaryStorage::GetKey("downloaded_videos", "0"), "3");
}

TEST_F(AndroidSecondaryStorageTest, KeyNamesOutsideTheAlphabetAreRejected) {
    auto message = [](const std::string& quoted) {
        return "The key name '" + quoted + "' contains non-alphanumeric characters. It must only contain A-Z, a-z, 0-9.";
    };
    struct Case {
        std::string name;
        std::string normalised;
    };
    // Three blanks are trimmed to nothing and rejected like the empty name. The tab inside a name
    // stays a tab, since it is not turned into an underscore as a space is, and so it fails the
    // check.
    for (const Case& c : {Case{"list.txt", "list.txt"}, Case{"../Settings", "../Settings"}, Case{"a/b", "a/b"},
                          Case{"", ""}, Case{"   ", ""}, Case{" tab\there ", "tab\there"}, Case{"mărțișor", "mărțișor"}}) {
        try {
            AndroidSecondaryStorage::SetKey(c.name, "value");
            ADD_FAILURE() << "SetKey accepted '" << c.name << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), message(c.normalised));
        }
        try {
            AndroidSecondaryStorage::GetKey(c.name, "value");
            ADD_FAILURE() << "GetKey accepted '" << c.name << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), message(c.normalised));
        }
        try {
            AndroidSecondaryStorage::Exists(c.name);
            ADD_FAILURE() << "Exists accepted '" << c.name << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), message(c.name)) << "Exists quotes the name as given";
        }
    }
    EXPECT_FALSE(fs::exists(root.path() / "Settings"));
    // is_empty throws on a missing folder, so existence is tested first; a rejected name need not
    // have created the folder.
    EXPECT_TRUE(!fs::exists(persistent()) || fs::is_empty(persistent()));
}

TEST_F(AndroidSecondaryStorageTest, AlphabetCheck) {
    EXPECT_TRUE(AndroidSecondaryStorage::IsAlphanumeric("Az09_-"));
    for (const char* bad : {"", "a b", "a.b", "ä", "a+"}) EXPECT_FALSE(AndroidSecondaryStorage::IsAlphanumeric(bad)) << bad;
}

TEST_F(AndroidSecondaryStorageTest, MissingOrUndecodableValuesGiveTheDefault) {
    EXPECT_EQ(AndroidSecondaryStorage::GetKey("never_set", "fallback"), "fallback");
    EXPECT_FALSE(AndroidSecondaryStorage::Exists("never_set"));
    EXPECT_TRUE(platform.lines().empty()) << "a key never set is not a fault";

    // Written straight to the file, because SetKey would encode the text. The blanks and the
    // exclamation mark lie outside the Base64 alphabet.
    write(persistent() / "damaged", "not Base64!");
    EXPECT_EQ(AndroidSecondaryStorage::GetKey("damaged", "fallback"), "fallback");
    EXPECT_THAT(lines(engine::LogLevel::Warning),
                ElementsAre(StartsWith("Failed to decode Base64 content from " + (persistent() / "damaged").string() + ": ")));
}

TEST_F(AndroidSecondaryStorageTest, FailedWriteIsLoggedAndKeepsTheOldValueWhole) {
    AndroidSecondaryStorage::SetKey("profile", "old value");
    makeUndeletable(persistent() / "profile.tmp"); // the replacement cannot even be started
    // This returns normally although the write fails; the caller gets no exception, and the log
    // tells of the failure.
    AndroidSecondaryStorage::SetKey("profile", "new value");
    EXPECT_THAT(lines(engine::LogLevel::Error),
                ElementsAre(StartsWith("Failed to write file " + (persistent() / "profile").string() + ": ")));
    EXPECT_EQ(AndroidSecondaryStorage::GetKey("profile", "default"), "old value");
}

TEST_F(AndroidSecondaryStorageTest, FailedRenameLeavesNoTemporaryFileBehind) {
    // A file cannot be renamed over a folder, so here the temporary file does get written and must
    // be removed after the failed rename.
    makeUndeletable(persistent() / "profile"); // a folder holds the key's place
    AndroidSecondaryStorage::SetKey("profile", "value");
    EXPECT_THAT(lines(engine::LogLevel::Error),
                ElementsAre(StartsWith("Failed to write file " + (persistent() / "profile").string() + ": cannot replace")));
    EXPECT_FALSE(fs::exists(persistent() / "profile.tmp"));
    EXPECT_EQ(read(persistent() / "profile" / "inside"), "x");
}

} // namespace io_test
