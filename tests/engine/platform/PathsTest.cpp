/*
 * Checks which folders Paths reports, and which it creates, for given environment variables,
 * overrides and identities. The fixture points HOME and TMPDIR into a temporary folder and unsets
 * the XDG variables; a test then adds its own ScopedEnv objects or a user-dirs.dirs file on top.
 * Overrides and identity are static state in Paths, so SetUp puts them into a known condition and
 * TearDown clears the overrides again.
 */
#include "engine/platform/Paths.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, unsets) an environment variable for the length of a test.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value) : _name(std::move(name)) {
        // Copied before the variable is changed, since the pointer from getenv may no longer be
        // valid afterwards. If the variable wasn't set, _old stays empty and the destructor unsets
        // it instead of leaving an empty value behind.
        if (const char* old = std::getenv(_name.c_str())) _old = old;
        if (value) setenv(_name.c_str(), value->c_str(), 1);
        else unsetenv(_name.c_str());
    }
    // Objects for the same variable nest: one local to a test puts back the value that the
    // fixture's member had set, and that member later puts back the original.
    ~ScopedEnv() {
        if (_old) setenv(_name.c_str(), _old->c_str(), 1);
        else unsetenv(_name.c_str());
    }

private:
    std::string _name;
    std::optional<std::string> _old;
};

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::setRootOverride({});
        Paths::setContentRoot({});
        Paths::setIdentity("TestOrg", "TestProduct");
        // The folder that TMPDIR names has to exist, whereas the home folder is deliberately not
        // made, so tests can see whether Paths creates anything in it.
        fs::create_directories(_temp.path() / "tmp");
    }
    void TearDown() override {
        Paths::setRootOverride({});
        Paths::setContentRoot({});
    }

    fs::path homeDir() const { return _temp.path() / "home"; }
    void writeUserDirs(const fs::path& configHome, const std::string& text) {
        fs::create_directories(configHome);
        std::ofstream(configHome / "user-dirs.dirs") << text;
    }

    // Must come first: the environment members below build their values from it, one of them
    // through homeDir(). In reverse order the environment is restored before this folder object is
    // destroyed.
    test::TempFolder _temp;
    ScopedEnv _home{"HOME", homeDir().string()};
    ScopedEnv _dataHome{"XDG_DATA_HOME", std::nullopt};
    ScopedEnv _configHome{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnv _documentsDir{"XDG_DOCUMENTS_DIR", std::nullopt};
    ScopedEnv _tmpDir{"TMPDIR", (_temp.path() / "tmp").string()};
};

TEST_F(PathsTest, RootOverridePutsEveryFolderUnderTheRootAndCreatesThemOnFirstUse) {
    fs::path root = _temp.path() / "root";
    Paths::setRootOverride(root);
    EXPECT_FALSE(fs::exists(root)) << "nothing is created before it is asked for";

    EXPECT_EQ(Paths::persistentData(), root / "persistent");
    EXPECT_TRUE(fs::is_directory(root / "persistent"));
    // Asking for one folder creates that one and not its siblings.
    EXPECT_FALSE(fs::exists(root / "documents"));

    EXPECT_EQ(Paths::documents(), root / "documents");
    EXPECT_EQ(Paths::applicationData(), root / "appdata");
    EXPECT_EQ(Paths::temporary(), root / "temp");
    for (const char* name : {"documents", "appdata", "temp"}) EXPECT_TRUE(fs::is_directory(root / name)) << name;

    EXPECT_EQ(Paths::contentRoot(), root / "content");
    EXPECT_FALSE(fs::exists(root / "content")) << "the read-only content folder is never created";
    EXPECT_FALSE(fs::exists(homeDir()));
}

TEST_F(PathsTest, FollowsXdgBaseDirectoriesAndNamesSubFoldersAfterTheIdentity) {
    ScopedEnv dataHome("XDG_DATA_HOME", (_temp.path() / "data").string());
    ScopedEnv configHome("XDG_CONFIG_HOME", (_temp.path() / "config").string());

    EXPECT_EQ(Paths::persistentData(), _temp.path() / "data" / "TestOrg" / "TestProduct");
    EXPECT_TRUE(fs::is_directory(_temp.path() / "data" / "TestOrg" / "TestProduct"));
    // The configuration folder is returned as it is; just the data and temporary paths get the
    // organisation and product appended.
    EXPECT_EQ(Paths::applicationData(), _temp.path() / "config");
    EXPECT_EQ(Paths::temporary(), _temp.path() / "tmp" / "TestOrg" / "TestProduct");
    EXPECT_TRUE(fs::is_directory(Paths::temporary()));

    // Takes effect on the next call, so a path computed under the earlier identity must not be
    // remembered.
    Paths::setIdentity("OtherOrg", "Other");
    EXPECT_EQ(Paths::persistentData(), _temp.path() / "data" / "OtherOrg" / "Other");
}

TEST_F(PathsTest, RelativeOrMissingXdgVariablesFallBackToTheHomeFolder) {
    // A relative value is treated as if the variable were unset, so the result doesn't depend on
    // the working directory.
    ScopedEnv dataHome("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(Paths::persistentData(), homeDir() / ".local" / "share" / "TestOrg" / "TestProduct");
    EXPECT_EQ(Paths::applicationData(), homeDir() / ".config");
    EXPECT_EQ(Paths::documents(), homeDir() / "Documents");
    EXPECT_TRUE(fs::is_directory(homeDir() / "Documents"));
}

TEST_F(PathsTest, DocumentsFolderComesFromUserDirsFile) {
    struct Case {
        std::string fileText;
        fs::path expectedUnderHome; // empty: the expected path is absolute, see `absolute`
        std::string absolute;
    };
    const std::string abs = (_temp.path() / "abs docs").string();
    // In the file, \" inside the quotes stands for a plain quote, so the third case gives the
    // folder name My "quoted" docs. With two entries for the key the later one wins. A relative
    // path, a missing closing quote or an absent key leads to the default Documents folder.
    const Case cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Documente\"\n",
         "Documente", ""},
        {"XDG_DOCUMENTS_DIR=\"" + abs + "\"\n", "", abs},
        {"XDG_DOCUMENTS_DIR=\"$HOME/My \\\"quoted\\\" docs\"\n", "My \"quoted\" docs", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/First\"\nXDG_DOCUMENTS_DIR=\"$HOME/Second\"\n", "Second", ""},
        {"XDG_DOCUMENTS_DIR=\"relative/path\"\n", "Documents", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/unterminated\n", "Documents", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", "Documents", ""},
    };
    for (const Case& c : cases) {
        // Overwrites the file of the previous round, so documents() has to read it anew on each
        // call for the next expectation to hold.
        writeUserDirs(homeDir() / ".config", c.fileText);
        fs::path expected = c.absolute.empty() ? homeDir() / c.expectedUnderHome : fs::path(c.absolute);
        EXPECT_EQ(Paths::documents(), expected) << c.fileText;
        EXPECT_TRUE(fs::is_directory(expected)) << c.fileText;
    }
}

TEST_F(PathsTest, UserDirsFileIsReadFromXdgConfigHomeAndWinsOverTheEnvironment) {
    fs::path configHome = _temp.path() / "config";
    ScopedEnv configEnv("XDG_CONFIG_HOME", configHome.string());
    ScopedEnv documentsEnv("XDG_DOCUMENTS_DIR", (_temp.path() / "from-env").string());

    EXPECT_EQ(Paths::documents(), _temp.path() / "from-env") << "no file: the environment is used";
    writeUserDirs(configHome, "XDG_DOCUMENTS_DIR=\"$HOME/from-file\"\n");
    EXPECT_EQ(Paths::documents(), homeDir() / "from-file");
}

TEST_F(PathsTest, ContentRootIsSettableAndDefaultsToTheExecutableFolder) {
    EXPECT_EQ(Paths::contentRoot(), fs::read_symlink("/proc/self/exe").parent_path() / "content");
    Paths::setContentRoot(_temp.path() / "my-content");
    EXPECT_EQ(Paths::contentRoot(), _temp.path() / "my-content");
    // Set last on purpose. The order of precedence is the explicit content root, then the root
    // override with its content folder, then the folder next to the executable.
    Paths::setRootOverride(_temp.path() / "root");
    EXPECT_EQ(Paths::contentRoot(), _temp.path() / "my-content") << "an explicit content root wins";
}

TEST_F(PathsTest, IdentityNamesMustBeSingleFolderNames) {
    for (const char* bad : {"", ".", "..", "a/b", "/abs"}) {
        EXPECT_THROW(Paths::setIdentity(bad, "Product"), std::invalid_argument) << bad;
        EXPECT_THROW(Paths::setIdentity("Org", bad), std::invalid_argument) << bad;
    }
    // Each bad name was tried once as organisation and once as product, next to a valid partner.
    // The name set in SetUp must still be in force, so the valid half of a rejected pair may not
    // be stored either.
    EXPECT_EQ(Paths::persistentData().filename(), "TestProduct") << "a rejected identity changes nothing";
}

// A plain TEST rather than PathsTest, because that fixture's SetUp would set an identity in the
// child as well.
TEST(PathsWithoutIdentity, ApplicationFoldersNeedAnIdentity) {
    // Runs in a freshly started child so the identity the other tests set cannot leak in.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the result out of the child: 3 if the expected exception was thrown, 0
    // if the call returned. Any other exception doesn't end in code 3 either, so it fails the test
    // too.
    EXPECT_EXIT(
        {
            try {
                Paths::persistentData();
            } catch (const std::logic_error&) {
                std::exit(3);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), "");
}

} // namespace
} // namespace engine
