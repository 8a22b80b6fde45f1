// The "VideoPlayer" scene of the demo content, driven headless: a real video behind a real
// loading screen, its buttons clicked by name, its keys pressed through the input system.

#include "FrameworkSceneTest.h"
#include "video/TestVideo.h"

#include "OzaUtils/Data/SettingsFactory.h"
#include "OzaUtils/Interface/InterfacePlayList/ActionList.h"
#include "OzaUtils/Interface/LoadingScreen.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/Navigation/SceneInitMonitor.h"
#include "OzaUtils/Interface/Video/FullscreenPlayer.h"
#include "OzaUtils/Interface/Video/MovieConfig.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace OzaUtils::test {
namespace {

using Interface::InterfacePlayList::ActionList;
using Interface::InterfacePlayList::ActionSubType;
using Interface::InterfacePlayList::ActionType;
using Interface::InterfacePlayList::InterfaceAction;
using Interface::Navigation::Navigator;
using Interface::Navigation::SceneInitMonitor;
using Interface::Video::FullscreenPlayer;
using Interface::Video::MovieConfig;
using Interface::Video::MovieType;

// A path that can't be opened gives an empty string and no error here, so a wrong source path
// shows up later as an empty scene file.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One clip for the whole program: making a video takes longer than playing it.
struct TestClip {
    // The process id keeps test programs that run side by side from writing and deleting each
    // other's clip.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("caiet-player-clip-" + std::to_string(::getpid()) + ".mp4");
    // The length of 1.0 second is what the waits in the tests are measured against: runFor(2.5)
    // lies well past the end, runFor(0.3) well before it.
    TestClip() { engine::test::makeTestVideo(file, {.seconds = 1.0, .width = 64, .height = 48, .tone = false}); }
    // The error code overload keeps a failed removal from throwing out of the destructor at
    // program exit.
    ~TestClip() {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
};

// The clip is made on the first call and removed when the program ends, so the returned path stays
// valid for every test. Tests work on copies of it and must not delete this file itself.
const std::filesystem::path& testClip() {
    static const TestClip clip;
    return clip.file;
}

class FullscreenPlayerTest : public FrameworkSceneTest {
protected:
    // Prepares what the player needs before a test enters it: preferences and files under the
    // test's own content root, the real scene file, fonts and videos, a short loading screen and
    // empty scenes as destinations. The three static flags outlive a test, so they are put back
    // here or one test's result would leak into the next.
    FullscreenPlayerTest() {
        // Each frame shows its own picture, so the video is ready at the same frame in every run.
        engine::VideoPlayer::setFrameExactByDefault(true);
        engine::Paths::setIdentity("Oza", "CaietPlayerTest");
        engine::Paths::setRootOverride(content.root() / "home");
        FullscreenPlayer::isDebug = false;
        FullscreenPlayer::VideoPlayerRepeatedFail = false;
        FullscreenPlayer::IsRetryAfterRepeatedFail = false;
        content.write("Scenes/VideoPlayer.scene.json", readFile(CAIET_SOURCE_DIR "/content/src/Scenes/VideoPlayer.scene.json"));
        std::filesystem::create_directories(content.root() / "Fonts");
        std::filesystem::copy_file(CAIET_TEXT_FONT, content.root() / "Fonts/DejaVuSans.ttf");
        std::filesystem::create_directories(content.root() / "Video");
        std::filesystem::copy_file(testClip(), content.root() / "Video/clip.mp4");
        // The same clip under a second name lets a logo test delete its video while clip.mp4
        // stays.
        std::filesystem::copy_file(testClip(), content.root() / "Video/logo.mp4");
        // The "bg" in the fields refers to the child by its id, so both have to change together.
        // The duration of 0.2 keeps scene changes short but still leaves a span in which input can
        // arrive during a change.
        content.write("Templates/Screen.template.json", R"({"objects": [{"name": "Screen",
            "components": [{"type": "LoadingScreen", "fields": {"duration": 0.2, "bg": "bg"}}],
            "children": [{"name": "Bg", "id": "bg", "components": [{"type": "SpriteRenderer"}]}]}]})");
        // Each scene a test may land in has to exist here, including the wrong ones: a mistaken
        // jump to "Prev" or "cap1game2" then shows as the active scene.
        for (const char* scene : {"Start", "Interface", "Prev", "Next", "Interface_Capitol", "cap1game1", "cap1game2"})
            writeScene(scene);
        // ASSERT macros return from the function and can't be used in a constructor, so a failed
        // load is recorded and setup goes on.
        EXPECT_TRUE(driver.loadScene("Start"));
        Navigator::getInstance().setLoadingScreenTemplate<Interface::LoadingScreen>(
            engine::Resources::load<engine::SceneTemplate>("Templates/Screen"));
    }
    ~FullscreenPlayerTest() override {
        engine::VideoPlayer::setFrameExactByDefault(false);
        // The store is closed while the root override is still in place; the override is cleared
        // last.
        engine::PreferenceStore::closeInstance();
        engine::Paths::setRootOverride({});
    }

    // Enters the player through the navigator; true once the change has ended and the video plays.
    bool enterPlayer() {
        // MovieConfig::Create has to come before this call, because the player takes its
        // configuration when it starts.
        if (!Navigator::getInstance().LoadLevel(FullscreenPlayer::SCENE_NAME)) return false;
        return driver.runUntil(
            [this] {
                // The player is null until its scene is there, so the pointer is tested first on
                // each poll. checkVideo() alone isn't enough: the video can be ready while the
                // loading screen is still fading, and input is ignored until then.
                auto* p = player();
                return p && p->checkVideo() && p->sceneLoadFinished;
            },
            5);
    }
    // A video of the demo chapter, started by the chapter's action list.
    static void chapter(std::vector<InterfaceAction> actions, int current) {
        // The index is set first because currentChapter() on the next line depends on it.
        ActionList::currentChapterIndex = ActionList::AddCapitol(std::move(actions));
        ActionList::currentChapter()->currentIndex = current;
    }
    // The player has started and taken its configuration.
    bool playerStarted() {
        return driver.runUntil([this] { return player() && player()->config; }, 5);
    }
    // Looks the player up afresh on each call and gives null when there is none, so it can be
    // polled across scene changes. Don't keep the pointer past a change of scene.
    FullscreenPlayer* player() {
        auto* object = engine::GameObject::find("Player");
        return object ? object->getComponent<FullscreenPlayer>() : nullptr;
    }
    // A missing object and an inactive one both count as not shown, so a false result also comes
    // from a name that isn't in the scene.
    static bool shown(const char* name) {
        auto* object = engine::GameObject::find(name);
        return object && object->activeInHierarchy();
    }
    // A failed ASSERT leaves this helper but not the test that called it; the test goes on with
    // the failure recorded.
    void run(const std::string& script) {
        auto result = driver.runScriptText(script);
        ASSERT_TRUE(result.passed) << result.message;
    }
    // The scene is entered and stays the active one for a second.
    ::testing::AssertionResult settlesIn(const std::string& scene) {
        // The extra second after arrival exposes a second navigation that was queued behind the
        // first; without it, a brief stop in the right scene would pass.
        if (!driver.waitScene(scene, 5)) return ::testing::AssertionFailure() << "active scene: " << activeScene();
        driver.runFor(1);
        if (activeScene() != scene) return ::testing::AssertionFailure() << "then moved on to " << activeScene();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(FullscreenPlayerTest, SkipGoesToTheTargetSceneOnceAndBackIsIgnoredMeanwhile) {
    // The first flag after the scene names allows skipping: with false, as in the next test, the
    // Skip button is hidden. The fourth flag marks an ending movie and brings up Continue and
    // Restart.
    MovieConfig::Create("clip.mp4", "Next", "Prev", true, true, false, false, false, MovieType::NORMAL, false);
    ASSERT_TRUE(enterPlayer());
    EXPECT_TRUE(shown("Skip"));
    EXPECT_TRUE(shown("Back"));
    EXPECT_FALSE(shown("Continue"));
    EXPECT_FALSE(shown("Restart"));

    // The first click starts the change to Next. The other two arrive while it is running, and the
    // log counts below prove that they started neither Prev nor a second load of Next.
    run("click Skip\nclick Back\nclick Skip\n");
    EXPECT_TRUE(settlesIn("Next"));
    EXPECT_EQ(logCount("Loading:Next"), 1);
    EXPECT_EQ(logCount("Loading:Prev"), 0);
}

TEST_F(FullscreenPlayerTest, BackGoesToThePreviousScene) {
    MovieConfig::Create("clip.mp4", "Next", "Prev", false, true, false, false, false, MovieType::NORMAL, false);
    ASSERT_TRUE(enterPlayer());
    EXPECT_FALSE(shown("Skip")) << "a video that may not be skipped has no skip button";
    run("click Back\n");
    EXPECT_TRUE(settlesIn("Prev"));
}

TEST_F(FullscreenPlayerTest, ChapterSkipAdvancesTheActionListOnceEvenWithSkipKeysDuringTheChange) {
    chapter({{ActionType::MOVIE, "cap1part1", ActionSubType::PART}, {ActionType::GAME, "cap1game1", ActionSubType::NONE},
             {ActionType::GAME, "cap1game2", ActionSubType::NONE}},
            0);
    // Both scene names are empty and the last flag before the movie type is true, so the
    // destination comes from the chapter's action list.
    MovieConfig::Create("clip.mp4", "", "", true, true, true, false, true, MovieType::NORMAL, false);
    ASSERT_TRUE(enterPlayer());
    // Four inputs that could each advance the list. One step moves the cursor from 0 to 1, which
    // is cap1game1; a second step would give 2 and cap1game2.
    run("click Skip\nkey Escape\nkey Return\nclick Skip\n");
    EXPECT_TRUE(settlesIn("cap1game1"));
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);
}

TEST_F(FullscreenPlayerTest, ChapterBackReturnsToTheChapterScreenWithoutMovingTheCursor) {
    chapter({{ActionType::MOVIE, "cap1part1", ActionSubType::PART}, {ActionType::GAME, "cap1game1", ActionSubType::NONE}},
            0);
    MovieConfig::Create("clip.mp4", "", "", true, true, true, false, true, MovieType::NORMAL, false);
    ASSERT_TRUE(enterPlayer());
    // Escape would skip and move the cursor to 1. The index of 0 below shows that it was ignored
    // once Back had been taken.
    run("click Back\nkey Escape\n");
    EXPECT_TRUE(settlesIn("Interface_Capitol"));
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 0);
}

// After a chapter game the cursor points past the game; the ending movie shows continue and restart.
class GameEndingMovieTest : public FullscreenPlayerTest {
protected:
    // Enters the ending movie as if cap1game1 had just been played: entry 0 is that game, and the
    // cursor stands on entry 1, the next action. The subtype of the finished game decides whether
    // the movie waits for a click at its end. Skip stays hidden although skipping is allowed in
    // the configuration.
    void enterEndingMovie(ActionSubType gameSubType) {
        chapter({{ActionType::GAME, "cap1game1", gameSubType}, {ActionType::GAME, "cap1game2", ActionSubType::NONE}}, 1);
        MovieConfig::Create("clip.mp4", "Interface_Capitol", "", true, true, false, true, true, MovieType::NORMAL,
                            false);
        ASSERT_TRUE(enterPlayer());
        EXPECT_TRUE(shown("Continue"));
        EXPECT_TRUE(shown("Restart"));
        EXPECT_FALSE(shown("Back"));
        EXPECT_FALSE(shown("Skip"));
    }
};

TEST_F(GameEndingMovieTest, StaysOnTheFinishedMovieUntilContinuePerformsTheNextAction) {
    enterEndingMovie(ActionSubType::NONE);
    // The clip lasts 1.0 second, so by 2.5 it has ended and any automatic move would have begun.
    driver.runFor(2.5);
    EXPECT_EQ(activeScene(), FullscreenPlayer::SCENE_NAME) << "the finished ending movie waits";
    // Continue performs the entry under the cursor without moving it, so the index stays at 1. The
    // Restart click during the change must not pull it back to 0.
    run("click Continue\nclick Restart\n");
    EXPECT_TRUE(settlesIn("cap1game2"));
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);
}

TEST_F(GameEndingMovieTest, RestartPlaysTheGameAgain) {
    enterEndingMovie(ActionSubType::NONE);
    // Restart steps the cursor back from 1 to 0 and plays that entry. Had the Continue click
    // counted too, the scene would be cap1game2.
    run("click Restart\nclick Continue\n");
    EXPECT_TRUE(settlesIn("cap1game1"));
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 0);
}

TEST_F(GameEndingMovieTest, NonBlockingGameGoesOnWhenTheMovieEnds) {
    enterEndingMovie(ActionSubType::NONE_BLOCKING_OUTRO);
    // Nothing is clicked: the clip's end alone has to lead on, within the 5 that settlesIn waits.
    EXPECT_TRUE(settlesIn("cap1game2"));
}

TEST_F(FullscreenPlayerTest, RestartWithAPreviousSceneGoesThere) {
    // An ending movie outside a chapter: the flag for the action list is false, so Restart uses
    // the previous scene.
    MovieConfig::Create("clip.mp4", "Next", "Prev", true, true, false, true, false, MovieType::NORMAL, false);
    ASSERT_TRUE(enterPlayer());
    run("click Restart\n");
    EXPECT_TRUE(settlesIn("Prev"));
}

// One row of the key table: the key pressed, the two conditions it is pressed under, and whether a
// skip is expected.
struct KeyCase {
    const char* key;
    bool skipable;
    bool canClick;
    bool skips;
};

class SkipKeyTest : public FullscreenPlayerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SkipKeyTest, EscapeSkipsAlwaysReturnOnlyWhileButtonsMayAct) {
    const KeyCase& c = GetParam();
    MovieConfig::Create("clip.mp4", "Next", "Prev", c.skipable, true, false, false, false, MovieType::NORMAL, false);
    ASSERT_TRUE(enterPlayer());
    // Set after the player has been entered, so that it overrides the state the player has reached
    // by itself.
    player()->canClick = c.canClick;
    run(std::string("key ") + c.key + "\nwait 0.1\n");
    // Reads the requested target while the change is still running, so the short wait of 0.1 is
    // enough and the scene itself need not arrive.
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), c.skips ? "Next" : "");
}

// The rows that differ in canClick show that false blocks Return but not Escape. With skipable
// false, neither key skips.
INSTANTIATE_TEST_SUITE_P(Keys, SkipKeyTest,
                         ::testing::Values(KeyCase{"Escape", true, true, true}, KeyCase{"Escape", true, false, true},
                                           KeyCase{"Return", true, true, true}, KeyCase{"Return", true, false, false},
                                           KeyCase{"Escape", false, true, false}, KeyCase{"Return", false, true, false}));

TEST_F(FullscreenPlayerTest, SkipKeysWaitForTheChangeThatOpenedThePlayer) {
    MovieConfig::Create("clip.mp4", "Next", "Prev", true, true, false, false, false, MovieType::NORMAL, false);
    // enterPlayer() can't be used here, since it returns after the change has ended and this test
    // needs the time before that.
    ASSERT_TRUE(Navigator::getInstance().LoadLevel(FullscreenPlayer::SCENE_NAME));
    ASSERT_TRUE(driver.runUntil([this] { return player() && player()->checkVideo(); }, 5));
    ASSERT_TRUE(Navigator::getInstance().isLoading()) << "the loading screen is still fading out";
    run("key Escape\n");
    // Had Escape been accepted, the target would already read "Next".
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), FullscreenPlayer::SCENE_NAME);
    ASSERT_TRUE(driver.runUntil([] { return !Navigator::getInstance().isLoading(); }, 5));
    run("key Escape\nwait 0.1\n");
    EXPECT_TRUE(settlesIn("Next"));
}

TEST_F(FullscreenPlayerTest, SceneThatIsNotReadyInTenSecondsEndsTheVideo) {
    MovieConfig::Create("clip.mp4", "Next", "Prev", true, true, false, false, false, MovieType::NORMAL, false);
    ASSERT_TRUE(Navigator::getInstance().LoadLevel(FullscreenPlayer::SCENE_NAME));
    // The video has not reported yet when the loading screen asks.
    ASSERT_TRUE(playerStarted());
    auto* monitor = SceneInitMonitor::Instance();
    ASSERT_NE(monitor, nullptr);
    EXPECT_FLOAT_EQ(monitor->Timeout, FullscreenPlayer::SCENE_INIT_TIMEOUT);
    // Takes back any report of readiness, so that the monitor has to wait out its full timeout.
    monitor->setIsInitDone(false);
    int timeOuts = 0;
    monitor->TimedOut.subscribe([&] { ++timeOuts; });
    // Held on its first picture, the video does not end the wait either.
    ASSERT_TRUE(driver.runUntil([this] { return player()->checkVideo(); }, 5));
    // Without the pause the one-second clip would reach its end long before the timeout and could
    // leave the scene for that reason.
    player()->Pause();

    // Stops just short of the ten-second limit to prove that nothing happens early; settlesIn
    // below then covers the moment of the timeout.
    driver.runFor(9.5);
    EXPECT_EQ(activeScene(), FullscreenPlayer::SCENE_NAME);
    EXPECT_TRUE(Navigator::getInstance().isLoading()) << "the loading screen stays up while it waits";
    EXPECT_EQ(logCount("SceneInitMonitor timed out!"), 0);

    EXPECT_TRUE(settlesIn("Next"));
    EXPECT_EQ(timeOuts, 1);
    // Two separate messages are counted: this text isn't part of the monitor's message on the next
    // line, so neither count includes the other.
    EXPECT_EQ(logCount("SceneInit timed out!"), 1);
    EXPECT_EQ(logCount("SceneInitMonitor timed out!"), 1);
}

TEST_F(FullscreenPlayerTest, LogoThatShowsItsFirstFrameResetsTheRetryCount) {
    auto& preferences = engine::PreferenceStore::instance();
    // Starting from 1 makes both steps visible, 1 to 2 at the start and 2 to 0 at the first
    // picture. It also stays below the point where a start is given up, as the next test shows.
    preferences.setInt(FullscreenPlayer::LOGO_RETRY_COUNT, 1);
    MovieConfig::Create("logo.mp4", "Interface", "Interface", false, false, false, false, false,
                        MovieType::FORCED_TEMP_FILE, true);
    ASSERT_TRUE(Navigator::getInstance().LoadLevel(FullscreenPlayer::SCENE_NAME));
    ASSERT_TRUE(playerStarted());
    EXPECT_EQ(preferences.getInt(FullscreenPlayer::LOGO_RETRY_COUNT), 2) << "the start is counted first";
    ASSERT_TRUE(driver.runUntil([this] { return player()->checkVideo(); }, 5));
    driver.step(2);
    EXPECT_EQ(preferences.getInt(FullscreenPlayer::LOGO_RETRY_COUNT), 0);
    EXPECT_FALSE(shown("Back")) << "the logo hides its back button";
    EXPECT_TRUE(settlesIn("Interface"));
    EXPECT_FALSE(FullscreenPlayer::VideoPlayerRepeatedFail);
}

TEST_F(FullscreenPlayerTest, LogoThatNeverPlaysKeepsItsCountAndTheThirdStartSkipsIt) {
    // This removes the test's own copy, not the shared clip.
    std::filesystem::remove(content.root() / "Video/logo.mp4");
    auto& preferences = engine::PreferenceStore::instance();
    // Each pass stands for one start of the program. The count is kept in the preferences between
    // passes, and expecting 1 after the first relies on their being empty at the beginning.
    for (int expected : {1, 2}) {
        MovieConfig::Create("logo.mp4", "Interface", "Interface", false, false, false, false, false,
                            MovieType::FORCED_TEMP_FILE, true);
        // Going back to Start matters from the second pass on: Interface would still be active,
        // and waitScene would succeed at once without a new attempt.
        ASSERT_TRUE(driver.loadScene("Start"));
        ASSERT_TRUE(Navigator::getInstance().LoadLevel(FullscreenPlayer::SCENE_NAME));
        EXPECT_TRUE(driver.waitScene("Interface", 5)) << "a logo that cannot play goes on";
        // The running change has to end before the next pass asks for another.
        ASSERT_TRUE(driver.runUntil([] { return !Navigator::getInstance().isLoading(); }, 5));
        EXPECT_EQ(preferences.getInt(FullscreenPlayer::LOGO_RETRY_COUNT), expected);
    }
    EXPECT_TRUE(driver.logContains("Failed to load video from streaming assets!"));
    MovieConfig::Create("logo.mp4", "Interface", "Interface", false, false, false, false, false,
                        MovieType::FORCED_TEMP_FILE, true);
    ASSERT_TRUE(driver.loadScene("Start"));
    ASSERT_TRUE(Navigator::getInstance().LoadLevel(FullscreenPlayer::SCENE_NAME));
    EXPECT_TRUE(driver.waitScene("Interface", 5));
    // With 2 already stored, the third start sets this flag, while the first two failures just
    // raise the count.
    EXPECT_TRUE(FullscreenPlayer::VideoPlayerRepeatedFail);
}

class ControlBarTest : public FullscreenPlayerTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use video() and
    // slider() without testing for null.
    void SetUp() override {
        MovieConfig::Create("clip.mp4", "Next", "Prev", true, true, true, false, false, MovieType::NORMAL, false);
        ASSERT_TRUE(enterPlayer());
        ASSERT_TRUE(shown("ControlBar"));
    }
    engine::VideoPlayer& video() { return *engine::GameObject::find("Player")->getComponent<engine::VideoPlayer>(); }
    engine::Slider& slider(const char* name) { return *engine::GameObject::find(name)->getComponent<engine::Slider>(); }
    // A world point at a fraction of the object's width, for press, move and release.
    std::string pointAcross(const char* name, float fraction) {
        // For example, bounds from x = -3 with a width of 6 give -1.5 at a fraction of 0.25. The
        // height is always taken at the middle.
        const auto bounds = engine::GameObject::find(name)->getComponent<engine::UIImage>()->worldBounds();
        return std::to_string(bounds->x + bounds->width * fraction) + " " +
               std::to_string(bounds->y + bounds->height / 2);
    }
    float barY() { return engine::GameObject::find("ControlBar")->getComponent<engine::RectTransform>()->anchoredPosition.y; }
};

TEST_F(ControlBarTest, PlayPauseAndStopSwapTheirButtons) {
    EXPECT_TRUE(shown("Pause"));
    EXPECT_FALSE(shown("Play"));
    run("click Pause\n");
    EXPECT_FALSE(video().isPlaying());
    EXPECT_TRUE(shown("Play"));
    EXPECT_FALSE(shown("Pause"));
    run("click Play\n");
    EXPECT_TRUE(video().isPlaying());
    EXPECT_TRUE(shown("Pause"));
    // Stop closes the video, unlike Pause, so the bar's range falls to 0. Play afterwards has to
    // open it again, which takes time and is why the last check polls.
    run("click Stop\n");
    EXPECT_FALSE(player()->checkVideo());
    EXPECT_FALSE(video().isOpen());
    EXPECT_TRUE(shown("Play"));
    EXPECT_FLOAT_EQ(slider("SeekBar").maxValue, 0);
    run("click Play\n");
    EXPECT_TRUE(driver.runUntil([this] { return player()->checkVideo() && video().isPlaying(); }, 5))
        << "play after stop opens the video again";
}

TEST_F(ControlBarTest, SeekBarFollowsTheVideoAndSeeksWhileDragged) {
    driver.runFor(0.3);
    auto& bar = slider("SeekBar");
    // The bar runs in seconds, not from 0 to 1, so its value can be compared directly with the
    // video's time.
    EXPECT_FLOAT_EQ(bar.maxValue, static_cast<float>(video().duration()));
    EXPECT_NEAR(bar.value(), video().time(), 1e-4);
    EXPECT_GT(bar.value(), 0.2f);

    // Press and move belong to one drag, so the log must show a single start of seeking.
    run("press " + pointAcross("SeekBar", 0.85f) + "\nwait 0.1\nmove " + pointAcross("SeekBar", 0.7f) + "\nwait 0.1\n");
    EXPECT_TRUE(player()->seeking);
    EXPECT_FALSE(video().isPlaying()) << "the video holds still while the bar is dragged";
    const float dragged = bar.value();
    EXPECT_GT(dragged, 0.5f * bar.maxValue);
    EXPECT_NEAR(video().time(), dragged, 0.05);
    EXPECT_EQ(logCount("should start seeking!"), 1);

    // At about 0.7 of a one-second clip, roughly 0.3 seconds are left, so after a wait of 0.05 the
    // video is still playing and hasn't ended.
    run("release " + pointAcross("SeekBar", 0.7f) + "\nwait 0.05\n");
    EXPECT_FALSE(player()->seeking);
    EXPECT_EQ(logCount("should stop seeking!"), 1);
    EXPECT_TRUE(video().isPlaying());
}

TEST_F(ControlBarTest, VolumeSliderSetsTheStoredMovieVolume) {
    run("click-at " + pointAcross("Volume", 0.25f) + "\n");
    // The click is checked loosely against 0.25, but the video and the stored setting have to
    // match the slider's actual value.
    const float chosen = slider("Volume").value();
    EXPECT_NEAR(chosen, 0.25f, 0.08f);
    EXPECT_FLOAT_EQ(video().volume(), chosen);
    EXPECT_FLOAT_EQ(Data::SettingsFactory::Settings()->MovieVolume(), chosen);
}

TEST_F(ControlBarTest, ControlsSlideAwayAfterFourQuietSecondsAndBackOnPointerMovement) {
    // Paused first, because the one-second clip would otherwise end and leave the scene before the
    // four quiet seconds are over.
    run("click Pause\n");
    const float shownY = barY();
    driver.runFor(3.5);
    EXPECT_FLOAT_EQ(barY(), shownY);
    // 3.5 and 1.2 make 4.7 seconds, which leaves 0.7 after the limit for the slide to finish.
    driver.runFor(1.2);
    EXPECT_FLOAT_EQ(barY(), -200);
    run("move 0 0\nwait 0.6\n");
    EXPECT_FLOAT_EQ(barY(), shownY);
}

} // namespace
} // namespace OzaUtils::test
