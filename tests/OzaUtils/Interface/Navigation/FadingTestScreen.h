/*
 * Covers the view in place of a real loading screen and runs its fades as routines on game time,
 * so tests can drive them frame by frame. A fade-in ends by raising state 1; a fade-out waits for
 * the new scene, raises state 0 and then destroys the screen. The logs are static, so they can be
 * read after the screen is gone, and a test has to clear them before it counts.
 */
#pragma once
// A loading screen for navigator tests: fades take `duration` seconds of game time, the
// fade-out waits for the load and the scene's readiness like the product's loading screen,
// and every call is counted.

#include "OzaUtils/Interface/Navigation/ILoadingScreen.h"
#include "OzaUtils/Interface/Navigation/SceneInitMonitor.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeInfo.h"

#include <vector>

namespace OzaUtils::test {

class FadingTestScreen : public engine::Component, public Interface::Navigation::ILoadingScreen {
public:
    float duration = 0.5f;
    // (game time, fState) of every FadeDone raised.
    static std::vector<std::pair<double, int>>& fadeDones() {
        static std::vector<std::pair<double, int>> log;
        return log;
    }
    static int& fadeInStarts() {
        static int n = 0;
        return n;
    }

    // The fade-out runs on after the new scene has replaced the old one, so the screen must
    // survive the change of scene.
    void Awake() override { gameObject().dontDestroyOnLoad(); }

    engine::SubscriptionId AddFadeDone(FadeDoneDelegate handler) override { return _fadeDone.subscribe(std::move(handler)); }
    void RemoveFadeDone(engine::SubscriptionId id) override { _fadeDone.unsubscribe(id); }
    void startFadeIn() override {
        ++fadeInStarts();
        startRoutine(fadeIn());
    }
    void startFadeOut(std::shared_ptr<engine::SceneLoadOperation> operation) override {
        startRoutine(fadeOut(std::move(operation)));
    }
    void ShowLoadingText() override { showedText = true; }
    float getDuration() const override { return duration; }
    void forceVisible(bool visible) override { forcedVisible = visible; }
    void CleanupTweens() override {}

    bool showedText = false;
    bool forcedVisible = false;

    // Lets a template or scene set the fade time by name; otherwise it stays at 0.5.
    static void describe(engine::TypeInfoBuilder<FadingTestScreen>& t) { t.field("duration", &FadingTestScreen::duration); }

private:
    engine::Routine fadeIn() {
        co_await engine::WaitSeconds{duration};
        // Logged before the event is raised, so a handler already finds this entry.
        fadeDones().push_back({engine::Time::time(), 1});
        _fadeDone.raise(*this, 1);
    }
    // The operation is taken by value, so the routine keeps it alive across its waits.
    engine::Routine fadeOut(std::shared_ptr<engine::SceneLoadOperation> operation) {
        while (!operation->isDone()) co_await engine::EndOfFrame{};
        // Gives the new scene one more frame after the load before its monitor is looked up.
        co_await engine::EndOfFrame{};
        using Interface::Navigation::SceneInitMonitor;
        // A scene without a monitor counts as ready at once.
        if (auto* monitor = SceneInitMonitor::Instance(); monitor && !monitor->IsInitDone())
            co_await monitor->startRoutine(monitor->WaitForInitDone(0));
        co_await engine::WaitSeconds{duration};
        fadeDones().push_back({engine::Time::time(), 0});
        _fadeDone.raise(*this, 0);
        // Comes last, because handlers receive a reference to this screen.
        engine::destroy(&gameObject());
    }

    engine::Event<Interface::Navigation::ILoadingScreen&, int> _fadeDone;
};

} // namespace OzaUtils::test
