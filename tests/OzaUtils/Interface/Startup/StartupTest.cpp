/*
 * Checks what happens while the program starts: the product configuration and its chapters, the
 * real loading screen with its text settings, and the full-screen player that shows the logo. The
 * tests write a scene or template as JSON, load it and read the outcome from the log, from static
 * state and from the active scene. Paths are redirected into the test's own content folder, so
 * preferences such as the logo counter do not touch the user's. The player tests reset its static
 * flags first, because those last longer than a scene.
 */
#include "FrameworkSceneTest.h"

#include "OzaUtils/Interface/InterfacePlayList/ActionList.h"
#include "OzaUtils/Interface/LoadingScreen.h"
#include "OzaUtils/Interface/LoadingScreenTextConfig.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/ProductConfig.h"
#include "OzaUtils/Interface/Video/FullscreenPlayer.h"
#include "OzaUtils/Interface/Video/MovieConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneTemplate.h"

#include <gtest/gtest.h>

namespace OzaUtils::test {
namespace {

using Interface::InterfacePlayList::ActionList;
using Interface::Navigation::Navigator;
using Interface::ProductConfig;
using Interface::Video::FullscreenPlayer;
using Interface::Video::MovieConfig;
using Interface::Video::MovieType;

// An empty optional as input stands for a suffix that was never set; as expected value it means
// that there is no suffix to use.
struct SuffixCase {
    std::optional<std::string> suffix;
    std::optional<std::string> expected;
};

class UpdatePackageSuffixTest : public ::testing::TestWithParam<SuffixCase> {};

// The input is trimmed before it is judged: " -x64 " gives "-x64", while blank text and the word
// "undefined" in any mix of cases give nothing.
TEST_P(UpdatePackageSuffixTest, BlankAndUndefinedGiveNothing) {
    EXPECT_EQ(ProductConfig::GetUpdatePackageSuffix(GetParam().suffix), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Suffixes, UpdatePackageSuffixTest,
                         ::testing::Values(SuffixCase{std::nullopt, std::nullopt}, SuffixCase{"", std::nullopt},
                                           SuffixCase{" \t ", std::nullopt}, SuffixCase{"UNDEFINED", std::nullopt},
                                           SuffixCase{"  UnDeFiNeD ", std::nullopt}, SuffixCase{" -x64 ", "-x64"},
                                           SuffixCase{"linux", "linux"}));

class StartupTest : public FrameworkSceneTest {
protected:
    // The identity and the root are set before anything opens the preference store, so the store's
    // files land under the test's folder.
    StartupTest() {
        engine::Paths::setIdentity("Oza", "CaietTest");
        engine::Paths::setRootOverride(content.root() / "home");
        writeScene("Interface");
    }
    ~StartupTest() override {
        // The store is closed while the paths still lead to the test's folder. A store left open
        // would carry its values into the next test.
        engine::PreferenceStore::closeInstance();
        engine::Paths::setRootOverride({});
    }
    // The object name is a parameter because it matters: a ProductConfig on the debug object
    // reports nothing about undefined values.
    void writeConfigScene(const std::string& objectName, const std::string& fields) {
        writeScene("Config", R"([{"name": ")" + objectName + R"(", "components": [{"type": "ProductConfig", "fields": )" +
                                 fields + "}]}]");
    }
};

// Members without the outer braces, to be joined with others. PACKAGE_NAME and VERSION_STRING are
// left out on purpose. Several values are empty strings, which still count as defined.
constexpr const char* ALL_DEFINED = R"("PRODUCT_NAME": "P", "PRODUCT_ID": "I", "SAVEFILE_FOLDER_NAME": "F",
    "SETTINGS_FILE_NAME": "S", "STREAMING_URL_BASE": "", "DOWNLOAD_URL_BASE": "", "CRASH_REPORTING_UUID": "",
    "UPDATER_PACKAGE_SUFFIX": "")";
// Type 0 becomes a GAME action. Without a subType its text ends in NONE, and with subType 3 in
// GAME_DIFICULTY.
constexpr const char* TWO_CHAPTERS = R"("chapters": [{"elements": [{"type": 1, "subType": 1, "target": "cap1part1"},
                                                      {"type": 0, "target": "cap1game1"}]},
                                      {"elements": [{"type": 0, "subType": 3, "target": "cap2game1"}]}])";

TEST_F(StartupTest, UndefinedValuesAreReportedInDeclarationOrder) {
    writeConfigScene("CONFIG", std::string("{") + ALL_DEFINED + ", " + TWO_CHAPTERS + "}");
    ASSERT_TRUE(driver.loadScene("Config"));
    // The two members missing from ALL_DEFINED, joined by a comma without a space.
    EXPECT_EQ(logCount("The following are/is UNDEFINED: PACKAGE_NAME,VERSION_STRING"), 1);
    EXPECT_EQ(logCount("VERSION:UNDEFINED"), 1);
    ASSERT_EQ(ActionList::chapters().size(), 2u);
    // The second element of the first chapter, so the order within a chapter has to be kept too.
    EXPECT_EQ(ActionList::chapters()[0]->actions[1].toString(), "cap1game1 - GAME - NONE");
    EXPECT_EQ(ActionList::chapters()[1]->actions[0].toString(), "cap2game1 - GAME - GAME_DIFICULTY");
    EXPECT_NE(ProductConfig::getInstance(), nullptr);
    // Loading another scene would normally destroy the objects of the old one; the configuration
    // has to outlast that.
    ASSERT_TRUE(driver.loadScene("Interface"));
    EXPECT_NE(ProductConfig::getInstance(), nullptr) << "the configuration survives scene changes";
}

// Eight missing values are listed in their order of declaration, then the chapters, although they
// are not a plain text value.
TEST_F(StartupTest, MissingChaptersComeLast) {
    writeConfigScene("CONFIG", R"({"PACKAGE_NAME": "p", "VERSION_STRING": "1"})");
    ASSERT_TRUE(driver.loadScene("Config"));
    EXPECT_EQ(logCount("The following are/is UNDEFINED: PRODUCT_NAME,PRODUCT_ID,SAVEFILE_FOLDER_NAME,"
                       "SETTINGS_FILE_NAME,STREAMING_URL_BASE,DOWNLOAD_URL_BASE,CRASH_REPORTING_UUID,"
                       "UPDATER_PACKAGE_SUFFIX,chapters"),
              1);
    EXPECT_TRUE(ActionList::chapters().empty());
}

// The same empty fields would be reported under the name CONFIG. The text searched for ends in a
// colon and a space, so a line such as "VERSION:UNDEFINED" does not match it.
TEST_F(StartupTest, DebugConfigurationReportsNothing) {
    writeConfigScene(ProductConfig::DEBUG_OBJECT_NAME, "{}");
    ASSERT_TRUE(driver.loadScene("Config"));
    EXPECT_FALSE(driver.logContains("UNDEFINED: "));
}

TEST_F(StartupTest, MalformedChapterIsAnErrorNamingTheMember) {
    // The member name is misspelt on purpose. Reading is strict: an unknown member makes the whole
    // scene load fail and is named in the log, and no half-read chapter is kept.
    writeConfigScene("CONFIG", R"({"chapters": [{"elements": [{"type": 1, "targte": "cap1part1"}]}]})");
    EXPECT_FALSE(driver.loadScene("Config"));
    EXPECT_TRUE(driver.logContains("unknown member 'targte'"));
    EXPECT_TRUE(ActionList::chapters().empty());
}

TEST_F(StartupTest, LoadingScreenReportsEachFadeOnceAfterItsDuration) {
    // The "bg" field refers to the child by its id, not by its name "Bg".
    content.write("Templates/Screen.template.json", R"({"objects": [{"name": "Screen",
        "components": [{"type": "LoadingScreen", "fields": {"duration": 0.5, "bg": "bg"}}],
        "children": [{"name": "Bg", "id": "bg", "components": [{"type": "SpriteRenderer"}]}]}]})");
    writeScene("Start");
    ASSERT_TRUE(driver.loadScene("Start"));
    Navigator::getInstance().setLoadingScreenTemplate<Interface::LoadingScreen>(
        engine::Resources::load<engine::SceneTemplate>("Templates/Screen"));
    std::vector<std::pair<int, double>> fades;
    ASSERT_TRUE(Navigator::getInstance().LoadLevel("Interface"));
    auto* screen = engine::GameObject::find("Screen")->getComponent<Interface::LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    // Subscribed before the next frame runs, so the end of the fade-in cannot be missed.
    screen->AddFadeDone([&](auto&, int fState) { fades.push_back({fState, engine::Time::time()}); });
    const double start = engine::Time::time();
    ASSERT_TRUE(driver.runUntil([] { return !Navigator::getInstance().isLoading(); }, 5));
    // Three more frames would bring out a fade reported twice, and they give the screen time to
    // destroy itself.
    driver.step(3);
    ASSERT_EQ(fades.size(), 2u);
    // State 1 marks the end of the fade-in and 0 the end of the fade-out.
    EXPECT_EQ(fades[0].first, 1);
    // The fade ends on a frame and not exactly at 0.5 s, hence a tolerance of one and a half
    // frames.
    EXPECT_NEAR(fades[0].second - start, 0.5, 1.5 * driver.frameStep());
    EXPECT_EQ(fades[1].first, 0);
    EXPECT_EQ(activeScene(), "Interface");
    EXPECT_EQ(engine::GameObject::find("Screen"), nullptr) << "the screen destroys itself";
}

TEST_F(StartupTest, AnimatedPictureMovesWhileTheLoadingScreenIsUp) {
    content.write("Templates/Screen.template.json", R"({"objects": [{"name": "Screen",
        "components": [{"type": "LoadingScreen", "fields": {"duration": 0.5, "bg": "bg", "animObject": "star"}}],
        "children": [{"name": "Bg", "id": "bg", "components": [{"type": "SpriteRenderer"}]},
                     {"name": "Star", "id": "star", "components": [{"type": "SpriteRenderer"}]}]}]})");
    writeScene("Start");
    // The new scene holds the screen up for a while.
    writeScene("Interface", R"([{"name": "Monitor", "components": [{"type": "SceneInitMonitor", "fields": {"FixedDelay": 2}}]}])");
    ASSERT_TRUE(driver.loadScene("Start"));
    Navigator::getInstance().setLoadingScreenTemplate<Interface::LoadingScreen>(
        engine::Resources::load<engine::SceneTemplate>("Templates/Screen"));
    ASSERT_TRUE(Navigator::getInstance().LoadLevel("Interface"));
    auto* star = engine::GameObject::find("Screen/Star");
    ASSERT_NE(star, nullptr);
    // Half a period brings the picture to its largest scale, and the second half takes it back to
    // 1. By the first check the fade-in has ended, so the picture must be fully opaque like the
    // rest of the screen.
    driver.runFor(Interface::LoadingScreen::ANIMATION_PERIOD / 2);
    EXPECT_NEAR(star->transform().localScale().x, Interface::LoadingScreen::ANIMATION_SCALE, 0.02f);
    EXPECT_NEAR(star->getComponent<engine::SpriteRenderer>()->color().a, 1, 0.05f) << "it fades with the screen";
    driver.runFor(Interface::LoadingScreen::ANIMATION_PERIOD / 2);
    EXPECT_NEAR(star->transform().localScale().x, 1, 0.02f);
}

TEST_F(StartupTest, LoadingTextUsesTheDefaultsWithoutItsAsset) {
    auto config = Interface::LoadingScreenTextConfig::GetConfig();
    EXPECT_EQ(config.Text, "Vă rugăm să așteptați!\nSe verifică fișierele...");
    EXPECT_EQ(config.Position, (engine::Vec3{0, -3.5f, 0}));
    EXPECT_EQ(config.FontSize, 11);
    EXPECT_EQ(config.TextColor, engine::Color::white());
    content.write("loadingScreenTextConfig.json", R"({"Text": "Gata", "TextAlignment": "Sideways"})");
    // Drops what was cached by the first lookup, so that the file just written is read.
    engine::Resources::clearCache();
    config = Interface::LoadingScreenTextConfig::GetConfig();
    EXPECT_EQ(config.Text, "Gata");
    // Just the invalid alignment is replaced; the text from the same file is kept.
    EXPECT_EQ(config.TextAlignment, "Center");
    EXPECT_EQ(logCount("Invalid TextAlignment value, defaulting to Center"), 1);
}

// Adds a player scene in which the FullscreenPlayer is linked to the scene's monitor by the id
// "m".
class VideoPlayerSceneTest : public StartupTest {
protected:
    VideoPlayerSceneTest() {
        // These flags are static and would otherwise carry over from an earlier test, which
        // matters most for the repeated-fail flag.
        FullscreenPlayer::isDebug = false;
        FullscreenPlayer::VideoPlayerRepeatedFail = false;
        FullscreenPlayer::IsRetryAfterRepeatedFail = false;
        writeScene("VideoPlayer", R"([{"name": "Monitor", "id": "m", "components": [{"type": "SceneInitMonitor"}]},
            {"name": "Player", "components": [{"type": "VideoPlayer"},
                {"type": "FullscreenPlayer", "fields": {"SceneInitMonitor": "m"}}]}])");
    }
    // A config serves one entry into the player scene and is then used up, so the tests call this
    // again before each load that should show the logo.
    static void logoConfig() {
        MovieConfig::Create("Logo.MP4", "Interface", "Interface", false, false, false, false, false,
                            MovieType::NORMAL, true);
    }
};

// No config is created here, which is what a second entry meets once the first has used it up. The
// player logs this and leaves for Interface instead of staying on an empty screen.
TEST_F(VideoPlayerSceneTest, SecondEntryFindsNoConfigAndGoesToTheMainInterface) {
    ASSERT_TRUE(driver.loadScene("VideoPlayer"));
    driver.step(3);
    EXPECT_EQ(logCount("No MovieConfig was found, it was either already consumed, or never created!"), 1);
    EXPECT_TRUE(driver.waitScene("Interface", 2));
}

// The stored count goes up when a logo starts, and two starts that never finished mark playback as
// broken. So the first two entries leave 1 and 2 and the flag unset, while the third finds 2, sets
// the flag, leaves the count alone and skips the logo.
TEST_F(VideoPlayerSceneTest, LogoStartsAreCountedAndTwoFailedStartsSkipEveryVideo) {
    auto& preferences = engine::PreferenceStore::instance();
    for (int expected : {1, 2}) {
        logoConfig();
        ASSERT_TRUE(driver.loadScene("VideoPlayer"));
        // The scene is left after two frames, before the logo can finish, so the count is not
        // cleared and the start looks failed to the next entry.
        driver.step(2);
        EXPECT_EQ(preferences.getInt(FullscreenPlayer::LOGO_RETRY_COUNT), expected);
        EXPECT_FALSE(FullscreenPlayer::VideoPlayerRepeatedFail);
    }
    logoConfig();
    ASSERT_TRUE(driver.loadScene("VideoPlayer"));
    driver.step(2);
    EXPECT_TRUE(FullscreenPlayer::VideoPlayerRepeatedFail);
    EXPECT_EQ(preferences.getInt(FullscreenPlayer::LOGO_RETRY_COUNT), 2);
    EXPECT_TRUE(driver.waitScene("Interface", 2)) << "the skipped logo goes on to its target scene";

    // Broken playback skips other videos too, unless one retry is allowed.
    MovieConfig::Create("cap1part1.mp4", "Interface", "Interface", true, false, false, false, false, MovieType::NORMAL,
                        false);
    ASSERT_TRUE(driver.loadScene("VideoPlayer"));
    driver.step(2);
    // With the flag set, an ordinary movie is skipped as well, even though it is not the logo.
    EXPECT_EQ(logCount("Skipping video playback, player has repeated fail flag set!"), 1);

    // Lets one video through although the repeated-fail flag is still set.
    FullscreenPlayer::IsRetryAfterRepeatedFail = true;
    logoConfig();
    ASSERT_TRUE(driver.loadScene("VideoPlayer"));
    driver.step(2);
    EXPECT_FALSE(FullscreenPlayer::IsRetryAfterRepeatedFail) << "the retry mark is used up";
    EXPECT_EQ(preferences.getInt(FullscreenPlayer::LOGO_RETRY_COUNT), 2) << "a retry is not counted";
    // Still the one line from before: the retry was not skipped.
    EXPECT_EQ(logCount("Skipping video playback, player has repeated fail flag set!"), 1);
}

} // namespace
} // namespace OzaUtils::test
