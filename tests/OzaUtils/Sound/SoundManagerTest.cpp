/*
 * Exercises the sound manager on a headless scene with a test audio device, checking layers,
 * volumes, completion events, reuse of finished sounds and survival across scene changes. A clip
 * is added to a layer, which yields a handle; playing the handle yields an audible sound, and the
 * frames run afterwards move its time on. The manager is shared static state, so it is reset
 * before and after each test. Waits are counted in frames of 0.01 s, which turns the durations in
 * the tests into frame counts.
 */
#include "OzaUtils/Sound/SoundManager.h"
#include "OzaUtils/Sound/SoundManagerEventProccessor.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/testing/SceneDriver.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/engine/audio/Samples.h"
#include "tests/engine/support/TempContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sound_test {

using namespace OzaUtils::Sound;
using ::testing::ElementsAre;
using engine::test::peak;

// Seconds per driver frame: run(10) is 0.1 s of game time.
constexpr double STEP = 0.01;
constexpr std::size_t RAMP_FRAMES = 1024;

class SoundManagerTest : public engine::test::AudioFixture {
protected:
    // The reset comes first so that a manager left from before cannot leak its layers or volumes
    // into this test. The subscription is in place before a test first calls getInstance, so that
    // creation is counted.
    void SetUp() override {
        AudioFixture::SetUp();
        SoundManager::reset();
        content = std::make_unique<test::TempContent>();
        content->write("Scenes/First.scene.json", R"({"objects": [{"name": "Speaker"}]})");
        content->write("Scenes/Second.scene.json", R"({"objects": []})");
        driver = std::make_unique<engine::SceneDriver>(engine::SceneDriverOptions{content->root(), STEP, 7});
        ASSERT_TRUE(driver->loadScene("First"));
        createdSubscription = SoundManager::OnSoundManagerCreated.subscribe(
            [this](std::shared_ptr<SoundManager>) { ++managersCreated; });
    }
    void TearDown() override {
        // The event is static and its callback holds this fixture, so it must be gone before the
        // fixture is.
        SoundManager::OnSoundManagerCreated.unsubscribe(createdSubscription);
        driver.reset();  // its audio sources go before the device
        SoundManager::reset();
        content.reset();
        AudioFixture::TearDown();
    }

    // Runs frames and gathers the audio they rendered.
    std::vector<float> run(int frames) {
        std::vector<float> sound;
        for (int i = 0; i < frames; ++i) {
            driver->step();
            // Read after every single step and appended, so the result covers the whole run and
            // not just its last frame.
            const auto& rendered = device().lastRender();
            sound.insert(sound.end(), rendered.begin(), rendered.end());
        }
        return sound;
    }
    // The name identifies the sound in getSoundByName and in the log messages; the length decides
    // when it completes.
    std::shared_ptr<engine::AudioClip> clip(double seconds, const std::string& name = "tone") {
        return toneClip({.seconds = seconds, .frequency = 500.0}, engine::AudioClipLoadMode::Decoded, name);
    }
    // Counts the audio sources on one object, taking a missing object as having none.
    static int sourcesOn(const engine::GameObject* object) {
        return object ? static_cast<int>(object->getComponents<engine::AudioSource>().size()) : 0;
    }

    std::unique_ptr<test::TempContent> content;
    std::unique_ptr<engine::SceneDriver> driver;
    engine::SubscriptionId createdSubscription = 0;
    int managersCreated = 0;
};

TEST_F(SoundManagerTest, NewManagerHasTheThreeLayersAtFullVolumeAndUsesSfxByDefault) {
    auto manager = SoundManager::getInstance();
    std::vector<std::string> names;
    for (const auto& layer : manager->getLayers()) {
        names.push_back(layer->Name());
        EXPECT_FLOAT_EQ(layer->Volume(), 1.0f);
        EXPECT_TRUE(layer->isActive());
    }
    EXPECT_THAT(names, ElementsAre("BACKGROUND", "VOICE", "SFX"));
    // No layer is given, so the sound lands on SFX.
    auto handle = manager->addSound(clip(0.2));
    EXPECT_EQ(handle->ParentLayer(), manager->getLayerByName("SFX"));
    // Layer names are case-sensitive, and an unknown one gives null here instead of an exception.
    EXPECT_EQ(manager->getLayerByName("sfx"), nullptr);
    ASSERT_NE(manager->DefaultPlayerObject(), nullptr);
    EXPECT_EQ(manager->DefaultPlayerObject()->name(), "DEFAULT_SOUND_PLAYER");
    EXPECT_EQ(managersCreated, 1);
    // A second request returns the same manager, so the creation event is not raised again.
    EXPECT_EQ(SoundManager::getInstance(), manager);
    EXPECT_EQ(managersCreated, 1);
}

TEST_F(SoundManagerTest, DuplicateLayerNamesAndUnknownLayersAreRefused) {
    auto manager = SoundManager::getInstance();
    try {
        manager->addLayer("VOICE");
        // Reached only when addLayer does not throw. The try block is used because the message is
        // checked too.
        ADD_FAILURE() << "a second VOICE layer was added";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Layer names should be unique, layer with name VOICE already exists.");
    }
    EXPECT_EQ(manager->getLayers().size(), 3u);
    EXPECT_THROW(manager->addSound(clip(0.2), "MUSIC"), std::invalid_argument);
    EXPECT_THROW(manager->addSounds({clip(0.2)}, "MUSIC"), std::invalid_argument);
    // A refused call must leave nothing behind, not even on the default layer.
    for (const auto& layer : manager->getLayers()) EXPECT_TRUE(layer->getSoundList().empty()) << layer->Name();
}

TEST_F(SoundManagerTest, AHandleMovesBetweenLayers) {
    auto manager = SoundManager::getInstance();
    auto voice = manager->getLayerByName("VOICE"), sfx = manager->getLayerByName("SFX");
    auto handles = manager->addSounds({clip(0.2, "a"), clip(0.2, "b")}, voice);
    ASSERT_EQ(handles.size(), 2u);
    EXPECT_EQ(voice->getSoundList(), handles);
    EXPECT_EQ(voice->getSoundByName("b"), handles[1]);
    // Setting the parent also moves the handle between the two sound lists, so it is never on both
    // layers here.
    handles[0]->setParentLayer(sfx);
    EXPECT_FALSE(voice->hasSound(handles[0]));
    EXPECT_TRUE(sfx->hasSound("a"));
    EXPECT_EQ(handles[0]->ParentLayer(), sfx);
    // An empty list is accepted and gives an empty result.
    EXPECT_TRUE(manager->addSounds({}).empty());
}

TEST_F(SoundManagerTest, LayerVolumeIsClampedAndAnnouncedEvenWhenUnchanged) {
    auto layer = SoundManager::getInstance()->getLayerByName("VOICE");
    std::vector<float> announced;
    layer->VolumeChangedEvent.subscribe([&](float v) { announced.push_back(v); });
    layer->setVolume(1.5f);
    EXPECT_FLOAT_EQ(layer->Volume(), 1.0f);
    layer->setVolume(-0.2f);
    EXPECT_FLOAT_EQ(layer->Volume(), 0.0f);
    // The volume is already 0, yet the event is raised a third time. Listeners get the clamped
    // value: 1.5 arrives as 1 and -0.2 as 0.
    layer->setVolume(0.0f);
    EXPECT_THAT(announced, ElementsAre(1.0f, 0.0f, 0.0f));
}

TEST_F(SoundManagerTest, LayerVolumeReachesAPlayingSoundAtOnce) {
    auto manager = SoundManager::getInstance();
    auto layer = manager->getLayerByName("SFX");
    auto handle = manager->addSound(clip(3.0));
    handle->setRelativeVolume(0.5f);
    auto sound = manager->Play(handle);
    ASSERT_NE(sound, nullptr);
    // The baseline for the later peaks: layer 1.0 times relative 0.5 plays at 0.5.
    const float atHalf = peak(run(10), RAMP_FRAMES);
    ASSERT_GT(atHalf, 0.05f);

    layer->setVolume(0.8f);
    EXPECT_FLOAT_EQ(sound->ActualVolume(), 0.4f);
    // 0.8 * 0.5 = 0.4, which is 0.8 of the baseline's 0.5. The allowed error is two percent of the
    // baseline.
    EXPECT_NEAR(peak(run(10), RAMP_FRAMES), 0.8f * atHalf, 0.02f * atHalf);
    layer->setVolume(0.5f);
    EXPECT_FLOAT_EQ(sound->ActualVolume(), 0.25f);
    // 0.5 * 0.5 = 0.25, half of the baseline.
    EXPECT_NEAR(peak(run(10), RAMP_FRAMES), 0.5f * atHalf, 0.02f * atHalf);

    // The relative volume is read when a source is made and at layer changes, not before.
    handle->setRelativeVolume(2.0f);
    // The relative volume is clamped to 1, but the playing sound stays at 0.25 until something
    // makes it read the new value.
    EXPECT_FLOAT_EQ(handle->RelativeVolume(), 1.0f);
    EXPECT_FLOAT_EQ(sound->ActualVolume(), 0.25f);
}

TEST_F(SoundManagerTest, HandlesOfAnEarlierManagerNoLongerPlay) {
    auto handle = SoundManager::getInstance()->addSound(clip(0.2));
    // The handle survives the reset but still points to a layer of the discarded manager.
    SoundManager::reset();
    driver->clearLog();
    EXPECT_EQ(SoundManager::getInstance()->Play(handle), nullptr);
    EXPECT_TRUE(driver->logContains("Cannot play tone because its layer is not managed by SoundManager, returning null."));

    // A clip made by hand has no layer at all, which is reported differently from a layer of
    // another manager.
    auto loose = std::make_shared<SoundClip>(clip(0.2));
    EXPECT_EQ(loose->Play(), nullptr);
    EXPECT_EQ(SoundManager::getInstance()->Play(loose), nullptr);
    EXPECT_TRUE(driver->logContains("Cannot play tone because it's not on a layer!"));
    // The log names the default player because no player object was passed, so that one was filled
    // in.
    EXPECT_EQ(SoundManager::getInstance()->Play(nullptr), nullptr);
    EXPECT_TRUE(driver->logContains("Invalid parameters:null,DEFAULT_SOUND_PLAYER"));
}

TEST_F(SoundManagerTest, SoundCompletesOnceAfterItsLengthMinusTheStartPosition) {
    auto manager = SoundManager::getInstance();
    auto handle = manager->addSound(clip(1.0));
    auto sound = manager->Play(handle);
    std::vector<double> completedAt;
    sound->SoundComplete.subscribe([&](std::shared_ptr<AudibleSound> s) {
        EXPECT_EQ(s, sound);
        completedAt.push_back(engine::Time::time());
    });
    // Taken before the jump. Left alone, the sound would complete about 1.0 s after this.
    const double start = engine::Time::time();
    run(10);
    // 0.1 s has played. Jumping to 0.4 s of a 1.0 s clip leaves 0.6 s, counted from now and not
    // from the start.
    sound->setPosition(0.4);
    const double moved = engine::Time::time();
    EXPECT_TRUE(manager->IsPlaying(handle));
    // 1.5 s, well past the expected end, so that a second completion would show up as well.
    run(150);
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_GE(completedAt[0] - moved, 0.6 - 1e-6);
    // Completion is noticed on a frame, so it may come up to one step late.
    EXPECT_LT(completedAt[0] - moved, 0.6 + STEP + 1e-6);
    EXPECT_GT(completedAt[0] - start, 0.6);
    EXPECT_FALSE(manager->IsPlaying(handle));
    EXPECT_TRUE(manager->getAudibleSounds().empty());
}

TEST_F(SoundManagerTest, APositionPastTheEndCompletesAtOnce) {
    auto sound = SoundManager::getInstance()->Play(SoundManager::getInstance()->addSound(clip(1.0)));
    int completed = 0;
    sound->SoundComplete.subscribe([&](auto) { ++completed; });
    // Five seconds into a one second clip: nothing is left to play, and two frames are enough for
    // the event.
    sound->setPosition(5.0);
    run(2);
    EXPECT_EQ(completed, 1);
}

TEST_F(SoundManagerTest, LoopingStoppedAndPausedSoundsRaiseNoCompletion) {
    auto manager = SoundManager::getInstance();
    auto looping = manager->Play(manager->addSound(clip(0.3, "loop")));
    looping->setLoop(true);
    auto stopped = manager->Play(manager->addSound(clip(0.3, "stop")));
    auto paused = manager->Play(manager->addSound(clip(0.3, "pause")));
    int completed = 0;
    for (auto& s : {looping, stopped, paused}) s->SoundComplete.subscribe([&](auto) { ++completed; });
    // 0.05 s of each 0.3 s clip is played before two of them are interrupted.
    run(5);
    stopped->Stop();
    paused->Pause(true);
    // One second covers more than three rounds of the loop and the full length of the other two
    // clips.
    run(100);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_FALSE(manager->IsPlaying(stopped->Sound()));

    // Resumed, the paused sound completes after what was left of it.
    const double resumed = engine::Time::time();
    double completedAt = -1;
    // Added beside the counting subscriber; both are called.
    paused->SoundComplete.subscribe([&](auto) { completedAt = engine::Time::time(); });
    paused->Play();
    run(40);
    EXPECT_EQ(completed, 1);
    // 0.3 - 0.05 = 0.25 s were left, give or take two frames. The second spent paused does not
    // count.
    EXPECT_NEAR(completedAt - resumed, 0.3 - 5 * STEP, 2 * STEP);
}

TEST_F(SoundManagerTest, IsPlayingIsFalseForAHandleNeverPlayed) {
    auto manager = SoundManager::getInstance();
    auto handle = manager->addSound(clip(0.2));
    EXPECT_FALSE(manager->IsPlaying(handle));
    manager->Play(handle);
    EXPECT_TRUE(manager->IsPlaying(handle));
}

TEST_F(SoundManagerTest, LoopCannotBeSetWithoutASource) {
    auto sound = SoundManager::getInstance()->Play(SoundManager::getInstance()->addSound(clip(0.2)));
    // 0.3 s lets the 0.2 s clip end before its source is taken away.
    run(30);
    sound->CleanUp();
    EXPECT_EQ(sound->source(), nullptr);
    driver->clearLog();
    // The loop flag lives on the source, so without one the call only logs and loop() stays false.
    sound->setLoop(true);
    EXPECT_FALSE(sound->loop());
    EXPECT_TRUE(driver->logContains("Cannot set loop, source does not yet exist. (Call play first)"));
    sound->Play();  // a new source
    EXPECT_NE(sound->source(), nullptr);
    EXPECT_TRUE(sound->isPlaying());
}

TEST_F(SoundManagerTest, ReuseTakesTheLastFinishedSoundOfTheSameHandle) {
    auto manager = SoundManager::getInstance();
    auto handle = manager->addSound(clip(0.1));
    // Passing false asks for a fresh sound, so the same handle ends up with two.
    auto first = manager->Play(handle, manager->DefaultPlayerObject(), false);
    auto second = manager->Play(handle, manager->DefaultPlayerObject(), false);
    run(20);
    // Both sounds finished at about 0.1 s. The later one is taken, although it was played on
    // another object than the one asked for.
    auto reused = manager->Play(handle, engine::GameObject::find("Speaker"), true);
    EXPECT_EQ(reused, second);
    EXPECT_TRUE(second->isPlaying());
    // Finished sounds stay in the persistent count, while getAudibleSounds holds just the one
    // playing again.
    EXPECT_EQ(manager->persistentSoundCount(), 2u);
    EXPECT_EQ(manager->getAudibleSounds().size(), 1u);
}

TEST_F(SoundManagerTest, TheTwoHundredAndFirstPlayFirstCleansUpFinishedSounds) {
    auto manager = SoundManager::getInstance();
    auto shortHandle = manager->addSound(clip(0.05, "short"));
    auto longHandle = manager->addSound(clip(5.0, "long"));
    auto* player = manager->DefaultPlayerObject();
    auto longSound = manager->Play(longHandle);
    // With the long sound this makes 200. They start in the same frame, so none has finished and
    // could be reused.
    for (int i = 0; i < 199; ++i) manager->Play(shortHandle);
    // 0.1 s ends the 0.05 s sounds but not the 5 s one. Finishing alone frees no source.
    run(10);
    EXPECT_EQ(manager->persistentSoundCount(), 200u);
    EXPECT_EQ(sourcesOn(player), 200);

    manager->Play(shortHandle);
    // The 199 finished sounds are gone; the long one and the new one remain, each with its source
    // on the player object.
    EXPECT_EQ(manager->persistentSoundCount(), 2u);
    EXPECT_EQ(sourcesOn(player), 2);
    EXPECT_TRUE(longSound->isPlaying());
    EXPECT_NE(longSound->source(), nullptr);
}

TEST_F(SoundManagerTest, PlayWithDelayWaitsGameTime) {
    auto manager = SoundManager::getInstance();
    auto handle = manager->addSound(clip(1.0));
    // PlayWithDelay only builds the routine. A component has to run it, and this one is added to
    // serve as host.
    auto* host = engine::GameObject::find("Speaker")->addComponent<SoundManagerEventProccessor>();
    host->startRoutine(SoundManager::PlayWithDelay(handle, 0.25f));
    // 24 frames are 0.24 s, just short of the delay. Two more make 0.26 s.
    run(24);
    EXPECT_FALSE(manager->IsPlaying(handle));
    run(2);
    EXPECT_TRUE(manager->IsPlaying(handle));
}

TEST_F(SoundManagerTest, SceneChangeAfterASoundPlayedMakesANewManager) {
    auto manager = SoundManager::getInstance();
    manager->getLayerByName("SFX")->setVolume(0.3f);
    // Having played a sound is what ties the manager to this scene; the next test leaves this step
    // out and keeps its manager.
    manager->Play(manager->addSound(clip(0.2)));
    ASSERT_EQ(managersCreated, 1);
    ASSERT_TRUE(driver->loadScene("Second"));
    auto next = SoundManager::getInstance();
    EXPECT_NE(next, manager);
    EXPECT_EQ(managersCreated, 2);
    // The 0.3 set above belonged to the old manager; the new one starts at full volume.
    EXPECT_FLOAT_EQ(next->getLayerByName("SFX")->Volume(), 1.0f);
    EXPECT_NE(next->DefaultPlayerObject(), nullptr);
}

TEST_F(SoundManagerTest, SceneChangeBeforeAnySoundPlayedKeepsTheManager) {
    auto manager = SoundManager::getInstance();
    manager->getLayerByName("SFX")->setVolume(0.3f);
    ASSERT_TRUE(driver->loadScene("Second"));
    auto next = SoundManager::getInstance();
    EXPECT_EQ(next, manager);
    EXPECT_EQ(managersCreated, 1);
    EXPECT_FLOAT_EQ(next->getLayerByName("SFX")->Volume(), 0.3f);
    // The manager and its volume carry over, and a default player object is available in the new
    // scene.
    ASSERT_NE(next->DefaultPlayerObject(), nullptr);
    EXPECT_EQ(next->DefaultPlayerObject()->name(), "DEFAULT_SOUND_PLAYER");
}

} // namespace sound_test
