/*
 * Loads scenes with a video player and display, renders them offscreen, and checks the pixels and
 * the sound that come out. SetUp prepares process-wide state (audio device, content roots, sorting
 * layers, frame-exact default) before it creates the driver, and TearDown destroys the driver
 * before undoing that state. A test usually calls loadScreen(), which writes and loads a small
 * scene, then frame(), which advances one step and captures the image, and then probes world
 * positions with at(). Sound is gathered step by step from the audio device.
 */
#include "engine/EngineTypes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/Paths.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/SceneDriver.h"
#include "engine/video/VideoDisplay.h"
#include "engine/video/VideoPlayer.h"
#include "render/RenderFixture.h"
#include "support/TempContent.h"
#include "tests/engine/audio/Samples.h"
#include "tests/engine/video/TestVideo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace engine::test {
namespace {

constexpr int kRate = 48000;
constexpr Rgba8 kBackground{0, 0, 0, 255};

// Sixty frames a second over a 30 frames-a-second test clip: a new picture every other frame.
class VideoDisplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test runs that overlap from sharing or deleting each other's clip.
        clipFolder() = std::filesystem::temp_directory_path() / ("caiet-video-display-" + std::to_string(::getpid()));
        std::filesystem::create_directories(clipFolder());
        makeTestVideo(clipFolder() / "clip.mp4");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(clipFolder()); }
    static std::filesystem::path& clipFolder() {
        static std::filesystem::path path;
        return path;
    }

    void SetUp() override {
        AudioDevice::openLoopback(kRate);
        // Scene loading creates the players, so the mode is set as the default beforehand; it is
        // static and has to be put back in TearDown.
        VideoPlayer::setFrameExactByDefault(true);
        registerEngineTypes();
        SortingLayers::set({"Default", "Front"});
        useContent(content.root());
        std::filesystem::create_directories(content.root() / "Videos");
        // The clip is encoded once for the suite, and each test gets its own copy under its own
        // content root.
        std::filesystem::copy_file(clipFolder() / "clip.mp4", content.root() / "Videos/clip.mp4");
        // The driver is optional so that it can be built here, after the globals it runs with, and
        // destroyed early in TearDown.
        driver.emplace();
        driver->runtime().addSystem(RenderSystem::offscreen(1280, 720));
    }
    void TearDown() override {
        // The driver goes first, taking the scene's players with it; only then is the queue
        // emptied, so whatever they left there is dropped too and cannot reach the next test.
        driver.reset();
        MainThreadQueue::instance().clear();
        AudioDevice::shutdown();
        VideoPlayer::setFrameExactByDefault(false);
        SortingLayers::set({"Default"});
        Paths::setContentRoot({});
    }

    static void useContent(const std::filesystem::path& root) {
        Resources::setContentRoot(root);
        Paths::setContentRoot(root);
    }

    // A scene with a black camera and one object "Screen" holding a player of the test clip
    // and a display with the given fields.
    VideoDisplay* loadScreen(const std::string& displayFields, const std::string& screenPosition = "[0, 0, 0]",
                             const std::string& video = "Videos/clip.mp4") {
        // The arguments are spliced in unescaped: displayFields must be a JSON object,
        // screenPosition a JSON array, and video a path that needs no escaping. Each call
        // overwrites the same scene file, so one test can load several variants in turn. A failed
        // load gives null, which callers have to check before using the display.
        content.write("Scenes/Video.scene.json", R"({"objects": [
            {"name": "Main Camera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 0, 1]}}]},
            {"name": "Screen", "position": )" + screenPosition + R"(, "components": [
                {"type": "VideoPlayer", "fields": {"path": ")" + video + R"(", "pathKind": 1, "autoPlay": true, "volume": 0.5}},
                {"type": "VideoDisplay", "fields": )" + displayFields + R"(}]}]})");
        if (!driver->loadScene("Video")) return nullptr;
        GameObject* screen = driver->runtime().find("Screen");
        return screen ? screen->getComponent<VideoDisplay>() : nullptr;
    }

    Image frame() {
        driver->step();
        // The capture shows the step just made. If there is none, the test is marked as failed and
        // an empty image is returned.
        std::optional<Image> image = RenderSystem::current()->capture();
        EXPECT_TRUE(image.has_value());
        return image ? *image : Image{};
    }
    static Rgba8 at(const Image& image, Vec2 world) {
        const Vec2 s = RenderSystem::current()->mainView().worldToScreen(world);
        // Screen and image count rows in opposite directions, so y is flipped: with 720 rows,
        // screen y 0 becomes row 719.
        return image.at(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
    }
    // The test clip's frame number in a pixel of its picture.
    static int frameShown(Rgba8 pixel) {
        // Blue holds the tens and red the units, in steps of 25: blue 100 and red 150 give 4 × 10
        // + 6 = 46. Rounding absorbs a coding error of up to 12 per channel.
        return static_cast<int>(std::lround(pixel.b / 25.0)) * 10 + static_cast<int>(std::lround(pixel.r / 25.0));
    }

    ::test::TempContent content;
    std::optional<SceneDriver> driver;
};

TEST_F(VideoDisplayTest, SceneVideoShowsEveryPictureOnScreenAndPlaysItsTone) {
    VideoDisplay* display = loadScreen(R"({"size": [8, 6]})", "[2, 1, 0]");
    ASSERT_NE(display, nullptr);
    auto* player = display->gameObject().getComponent<VideoPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->volume(), 0.5f);
    EXPECT_TRUE(player->frameExact());

    // Frame-exact: the first frame waits for the decoder, the second shows the first picture.
    Image image = frame();
    EXPECT_EQ(display->texture(), nullptr);
    EXPECT_TRUE(::test::near(at(image, {2, 1}), kBackground));
    image = frame();
    ASSERT_TRUE(player->isPlaying());
    ASSERT_NE(display->texture(), nullptr);
    EXPECT_EQ(frameShown(at(image, {2, 1})), 0);

    std::vector<float> sound;
    // Taken while picture 0 is on screen, to match the starting value of shown.
    std::uint64_t revision = display->texture()->revision();
    int shown = 0;
    for (int step = 0; step < 60; ++step) {
        image = frame();
        // The small addition keeps a time such as 14.9999999 / 30, which is meant to be picture
        // 15, from being floored to 14.
        const int expected = static_cast<int>(std::floor(player->time() * 30 + 1e-6));
        const int centre = frameShown(at(image, {2, 1}));
        EXPECT_EQ(centre, expected) << "at " << player->time() << " s";
        // Centred on (2, 1), the 8 x 6 picture covers x from -2 to 6 and y from -2 to 4. This
        // probe is 0.1 inside its lower left corner; the next two are 0.1 outside its left and top
        // edges.
        EXPECT_EQ(frameShown(at(image, {-1.9f, -1.9f})), expected) << "the picture fills its 8 x 6 units";
        EXPECT_TRUE(::test::near(at(image, {-2.1f, 1}), kBackground));
        EXPECT_TRUE(::test::near(at(image, {2, 4.1f}), kBackground));
        // The texture is refreshed exactly when the picture changed.
        const std::uint64_t now = display->texture()->revision();
        // Comparing the two conditions checks both directions: a new picture must raise the
        // revision, and a repeated one must leave it alone.
        EXPECT_EQ(now != revision, centre != shown) << "at " << player->time() << " s";
        revision = now;
        shown = centre;
        // The device keeps just the latest step's sound, so it is appended at every step.
        const std::vector<float>& rendered = AudioDevice::instance().lastRender();
        sound.insert(sound.end(), rendered.begin(), rendered.end());
    }
    // Sixty steps of 1/60 s make one second, which is picture 30 of the clip.
    EXPECT_EQ(shown, 30);
    // One second of the clip's 440 Hz tone, at the scene's volume.
    EXPECT_NEAR(risingZeroCrossings(sound), 440, 3);
    const float halfVolume = peak(sound);
    player->setVolume(1.0f);
    // A few steps pass so that the last render lies clear of the volume change. Going from 0.5 to
    // 1 should double the peak.
    for (int step = 0; step < 3; ++step) driver->step();
    EXPECT_NEAR(peak(AudioDevice::instance().lastRender()), 2 * halfVolume, 0.1f * halfVolume);
}

struct FitCase {
    const char* fields;
    const char* position;
    // The largest 4:3 rectangle that fits, centred. For a size of 12 x 6 the scale is min(12 / 4,
    // 6 / 3) = 2, giving 8 x 6; for 4 x 6 it is min(1, 2) = 1, giving 4 x 3 around x = 1. When
    // fitting to the camera, the view's height of 10.8 limits it to 14.4 x 10.8, centred on the
    // camera although the object stands at (5, 3).
    Rect expected;  // world rectangle of the 4:3 picture
};

TEST_F(VideoDisplayTest, PictureKeepsItsShapeInsideTheRectangleOrTheCameraView) {
    const FitCase cases[] = {
        {R"({"size": [12, 6]})", "[0, 0, 0]", {-4, -3, 8, 6}},    // as high as the rectangle
        {R"({"size": [4, 6]})", "[1, 0, 0]", {-1, -1.5f, 4, 3}},  // as wide as the rectangle
        {R"({"fitToCamera": true})", "[5, 3, 0]", {-7.2f, -5.4f, 14.4f, 10.8f}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.fields);
        VideoDisplay* display = loadScreen(c.fields, c.position);
        ASSERT_NE(display, nullptr);
        frame();
        const Image image = frame();
        const std::optional<Rect> bounds = display->worldBounds();
        ASSERT_TRUE(bounds.has_value());
        EXPECT_NEAR(bounds->x, c.expected.x, 1e-4);
        EXPECT_NEAR(bounds->y, c.expected.y, 1e-4);
        EXPECT_NEAR(bounds->width, c.expected.width, 1e-4);
        EXPECT_NEAR(bounds->height, c.expected.height, 1e-4);
        const Rect r = c.expected;
        const float in = 0.05f;
        // Green is 128 in every picture of the clip, so these probes work whichever frame is
        // showing. Opposite corners, 0.05 inside, prove that the picture reaches its full extent.
        for (Vec2 corner : {Vec2{r.x + in, r.y + in}, Vec2{r.x + r.width - in, r.y + r.height - in}})
            EXPECT_NEAR(at(image, corner).g, 128, 4) << corner.x << ", " << corner.y;
        EXPECT_TRUE(::test::near(at(image, {r.x - in, r.y + r.height / 2}), kBackground));
        // A picture as high as the view has nothing above it, and a probe there would fall outside
        // the image.
        if (r.height < 10.8f) {
            EXPECT_TRUE(::test::near(at(image, {r.x + r.width / 2, r.y + r.height + in}), kBackground));
        }
    }
}

TEST_F(VideoDisplayTest, SurfaceTintAndSortingPlaceApply) {
    // Behind: a Default-layer sprite at order 0; in front: one on the Front layer.
    auto addSquare = [](const char* name, Vec2 at, const char* layer) {
        auto* r = GameObject::create(name)->addComponent<SpriteRenderer>();
        r->transform().setPosition(at);
        // White squares are easy to tell from the video, whose green is about 128, and from the
        // black background.
        r->sprite = Sprite::whole(Texture::solid(100, 100, {1, 1, 1, 1}));
        r->setSortingLayerName(layer);
        return r;
    };
    // Order 1 puts the video above the order 0 sprite of the same layer, while the later layer in
    // the list wins whatever the order.
    VideoDisplay* display = loadScreen(R"({"size": [8, 6], "sortingOrder": 1})");
    ASSERT_NE(display, nullptr);
    addSquare("Behind", {-2, 0}, "Default");
    addSquare("Front", {2, 0}, "Front");
    auto* player = display->gameObject().getComponent<VideoPlayer>();
    display->setColor({0, 1, 0.5f, 1});
    // The display's colour is handed on to the player's surface as its tint.
    EXPECT_EQ(player->surface().tint(), (Color{0, 1, 0.5f, 1}));

    frame();
    Image image = frame();
    const Rgba8 video = at(image, {0, 0});
    EXPECT_EQ(video.r, 0) << "red is tinted away";
    // The tint's green factor is 1, so the clip's 128 comes through, give or take the coding
    // error.
    EXPECT_NEAR(video.g, 128, 4);
    EXPECT_TRUE(::test::near(at(image, {-2, 0}), video, 3)) << "the video covers the sprite of a lower order";
    EXPECT_TRUE(::test::near(at(image, {2, 0}), {255, 255, 255, 255}));

    // With alpha 0 the video no longer covers anything: the sprite behind it reappears, and the
    // centre, where no sprite lies, shows the background.
    display->setColor({1, 1, 1, 0});
    image = frame();
    EXPECT_TRUE(::test::near(at(image, {-2, 0}), {255, 255, 255, 255}));
    EXPECT_TRUE(::test::near(at(image, {0, 0}), kBackground));
}

TEST_F(VideoDisplayTest, MissingVideoShowsNothingAndKeepsRunning) {
    VideoDisplay* display = loadScreen(R"({"size": [8, 6]})", "[0, 0, 0]", "Videos/none.mp4");
    ASSERT_NE(display, nullptr);
    // The failure is reported from the decoder's side, so several frames run before the log is
    // examined. The scene must keep stepping and rendering without a picture.
    for (int step = 0; step < 5; ++step) frame();
    const Image image = frame();
    EXPECT_TRUE(driver->logContains("cannot be played"));
    EXPECT_EQ(display->texture(), nullptr);
    EXPECT_FALSE(display->worldBounds().has_value());
    EXPECT_TRUE(::test::near(at(image, {0, 0}), kBackground));
}

// The demo content's sample scene: its titled test pattern (colour bars under the title)
// and its 440 Hz tone.
TEST_F(VideoDisplayTest, SampleSceneShowsTheTestPatternWithSound) {
    const std::filesystem::path built = std::filesystem::path(CAIET_BUILD_DIR) / "content";
    ASSERT_TRUE(std::filesystem::is_regular_file(built / "Videos/Caiet.mp4")) << "the content build makes it";
    // Replaces the temporary content root from SetUp with the built content; TearDown resets Paths
    // afterwards.
    useContent(built);
    std::ifstream manifest(built / "manifest.json");
    // The built content brings its own layer list, which must be in place before its scene is
    // loaded.
    SortingLayers::set(Json::parse(manifest).at("sortingLayers").get<std::vector<std::string>>());
    ASSERT_TRUE(driver->loadScene("VideoSample"));
    driver->step(2);  // the first picture and sound come with the second frame
    std::vector<float> sound;
    Image image;
    for (int step = 0; step < 60; ++step) {
        image = frame();
        const std::vector<float>& rendered = AudioDevice::instance().lastRender();
        sound.insert(sound.end(), rendered.begin(), rendered.end());
    }
    auto* display = driver->runtime().find("Screen")->getComponent<VideoDisplay>();
    const std::optional<Rect> picture = display->worldBounds();
    ASSERT_TRUE(picture.has_value());
    // Bars left to right: red, green, yellow, blue; probed a third of the way down the picture.
    const Rgba8 bars[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 0, 255}, {0, 0, 255, 255}};
    for (int bar = 0; bar < 4; ++bar) {
        // The factor gives the centres of the first four sixths of the width: bar 0 is probed at
        // 1/12, bar 2 at 5/12. World y grows upwards, so 0.7 of the height is 0.3 below the top.
        const Vec2 probe{picture->x + picture->width * (2 * bar + 1) / 12.0f, picture->y + picture->height * 0.7f};
        EXPECT_TRUE(::test::near(at(image, probe), bars[bar], 12)) << "bar " << bar;
    }
    // The 60 steps collected make one second of sound, so the number of crossings equals the
    // frequency.
    EXPECT_NEAR(risingZeroCrossings(sound), 440, 3);
}

} // namespace
} // namespace engine::test
