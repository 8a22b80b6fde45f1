/*
 * Checks that opening "Interface" waits until the internet check has finished, while other scenes
 * open at once. A local server holds back its reply, which keeps the check in its CHECKING state
 * until the test releases it. Fades run on game time, driven by the test, while the check runs in
 * real time, so the waiting loops step frames against a real deadline.
 */
#include "FadingTestScreen.h"
#include "FrameworkSceneTest.h"
#include "platform/TestHttpServer.h"

#include "OzaUtils/Data/Connectivity/ConnectivityChecker.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/Video/DefaultVideoPlayerNavigator.h"
#include "OzaUtils/Interface/Video/MovieConfig.h"

#include "engine/core/GameObject.h"

#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneTemplate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace OzaUtils::test {
namespace {

using Data::Connectivity::ConnectivityChecker;
using Data::Connectivity::ConnectivityStatus;
using Interface::Navigation::Navigator;

// A probe target that answers only when the test lets it.
class HeldServer {
public:
    // The handler blocks inside the request until release is called, then gives a default reply.
    // The condition is tested under the lock, so a release that comes before the request is not
    // missed.
    HeldServer()
        : _server([this](const engine::test::TestHttpRequest&) {
              std::unique_lock lock(_mutex);
              _released.wait(lock, [this] { return _open; });
              return engine::test::TestHttpReply{};
          }) {}
    // Frees a handler that is still waiting before the members are destroyed; otherwise it would
    // never return.
    ~HeldServer() { release(); }
    void release() {
        {
            std::lock_guard lock(_mutex);
            _open = true;
        }
        _released.notify_all();
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(_server.port()); }

private:
    std::mutex _mutex;
    std::condition_variable _released;
    bool _open = false;
    // Declared last, so it is created after the mutex, condition and flag its handler uses, and
    // destroyed before them.
    engine::test::TestHttpServer _server;
};

class NavigatorConnectivityTest : public FrameworkSceneTest {
protected:
    // The order matters: the screen type is registered before the template that names it is
    // loaded, and the hosts are set before the check starts. When a test body begins, the check is
    // already waiting for the held server.
    NavigatorConnectivityTest() {
        engine::ComponentRegistry::instance().add<FadingTestScreen>("FadingTestScreen");
        // The log is static and may hold fades from earlier tests.
        FadingTestScreen::fadeDones().clear();
        content.write("LoadingScreens/Test.template.json",
                      R"({"objects": [{"name": "LoadingScreen", "components": [{"type": "FadingTestScreen"}]}]})");
        for (const char* scene : {"Start", "Interface", "Intro"}) writeScene(scene);
        EXPECT_TRUE(driver.loadScene("Start"));
        Navigator::getInstance().setLoadingScreenTemplate<FadingTestScreen>(
            engine::Resources::load<engine::SceneTemplate>("LoadingScreens/Test"));
        ConnectivityChecker::SetHosts({"", "", "", held.host()});
        ConnectivityChecker::CheckInternet();
    }
    ~NavigatorConnectivityTest() override {
        // The check is let go before the hosts are reset, so it doesn't stay blocked after the
        // test.
        held.release();
        ConnectivityChecker::SetHosts({});
    }

    HeldServer held;
};

TEST_F(NavigatorConnectivityTest, MainInterfaceWaitsForTheCheck) {
    ASSERT_TRUE(Navigator::getInstance().LoadLevel("Interface"));
    // Three seconds are well beyond the fade of 0.5, so without the wait the load and the fade-out
    // would have had time to finish. The log holds just the fade-in, state 1.
    driver.runFor(3);
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::CHECKING);
    EXPECT_EQ(activeScene(), "Start");
    ASSERT_EQ(FadingTestScreen::fadeDones().size(), 1u) << "the screen covers the view and stays";
    EXPECT_EQ(FadingTestScreen::fadeDones()[0].second, 1);

    held.release();
    // The reply arrives over a socket in real time, which game time can't measure. The loop steps
    // frames for up to 20 real seconds and sleeps briefly to let the other threads work.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Navigator::getInstance().isLoading() && std::chrono::steady_clock::now() < deadline) {
        driver.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The outcome of the check doesn't matter here, only that it has ended.
    EXPECT_NE(ConnectivityChecker::Status(), ConnectivityStatus::CHECKING);
    EXPECT_EQ(activeScene(), "Interface");
    EXPECT_FALSE(Navigator::getInstance().isLoading());
}

TEST_F(NavigatorConnectivityTest, OtherScenesDoNotWait) {
    ASSERT_TRUE(Navigator::getInstance().LoadLevel("Intro"));
    ASSERT_TRUE(driver.runUntil([] { return !Navigator::getInstance().isLoading(); }, 5));
    EXPECT_EQ(activeScene(), "Intro");
    // The check is still open after the scene has loaded, which proves that this load didn't
    // depend on it.
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::CHECKING);
}

// The start-up logo leaves its scene without a loading screen; "Interface" still waits.
TEST_F(NavigatorConnectivityTest, VideoThatLeavesWithoutALoadingScreenWaitsForTheCheckToo) {
    writeScene("VideoPlayer", R"([{"name": "Player", "components": [{"type": "DefaultVideoPlayerNavigator"}]}])");
    ASSERT_TRUE(driver.loadScene("VideoPlayer"));
    auto* player = engine::GameObject::find("Player")->getComponent<Interface::Video::DefaultVideoPlayerNavigator>();
    player->config = Interface::Video::MovieConfig::Create("logo.mp4", "Interface", "Interface", false, false, false,
                                                           false, false, Interface::Video::MovieType::FORCED_TEMP_FILE,
                                                           true);
    // Ends the movie by hand, with no video played. The record names "Interface" as the next
    // scene, so leaving has to wait for the held check.
    player->videoDone();
    driver.runFor(3);
    EXPECT_EQ(activeScene(), "VideoPlayer");

    held.release();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits for the scene itself to change, since that is the result this test is after.
    while (activeScene() != "Interface" && std::chrono::steady_clock::now() < deadline) {
        driver.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(activeScene(), "Interface");
    EXPECT_NE(ConnectivityChecker::Status(), ConnectivityStatus::CHECKING);
}

} // namespace
} // namespace OzaUtils::test
