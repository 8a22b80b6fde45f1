/*
 * Runs one movie at a time from a consumed MovieConfig. Start wires the scene's controls and
 * events and then calls GetConfig, which shares the record with the navigator and passes it to
 * LoadVideo; DynamicLoad picks the file and opens it. The player's events come back through
 * playerStateChanged, which sets _mediaReady and starts playback, or ends the movie. _mediaReady
 * gates the playback controls and Update, while canClick and the Navigator's loading state gate
 * the navigation buttons. Endings wait in afterSceneChange until a running scene change is over.
 */
#include "OzaUtils/Interface/Video/FullscreenPlayer.h"

#include "OzaUtils/Common/Logging/OZALogger.h"
#include "OzaUtils/Data/IO/IOUtility.h"
#include "OzaUtils/Interface/Events/NavigationEventSystem.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/ProductSettingsEnvironment.h"
#include "OzaUtils/Interface/Video/DefaultVideoPlayerNavigator.h"
#include "OzaUtils/Interface/Video/MobileVideoPlaybackMode.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <cctype>

namespace OzaUtils::Interface::Video {

using Navigation::Navigator;

// Registers the scene references alone; the config and the run-time flags are left out because
// Start and GetConfig set them.
void FullscreenPlayer::describe(engine::TypeInfoBuilder<FullscreenPlayer>& t) {
    t.field("buttonFrame", &FullscreenPlayer::buttonFrame)
        .field("playButton", &FullscreenPlayer::playButton)
        .field("pauseButton", &FullscreenPlayer::pauseButton)
        .field("stopButton", &FullscreenPlayer::stopButton)
        .field("backButton", &FullscreenPlayer::backButton)
        .field("skipButton", &FullscreenPlayer::skipButton)
        .field("continueButton", &FullscreenPlayer::continueButton)
        .field("restartButton", &FullscreenPlayer::restartButton)
        .field("volumeSlider", &FullscreenPlayer::volumeSlider)
        .field("seekBar", &FullscreenPlayer::seekBar)
        .field("navigator", &FullscreenPlayer::navigator)
        .field("SceneInitMonitor", &FullscreenPlayer::SceneInitMonitor);
}

namespace {

// An empty reference is passed over, so callers can switch controls that a scene does not have.
void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->setActive(shown);
}

// Clicks on a control's button call `handler`.
void onClick(const engine::Ref<engine::GameObject>& control, engine::Component& owner, std::function<void()> handler) {
    auto* object = control.get();
    auto* button = object ? object->getComponent<engine::Button>() : nullptr;
    if (button) button->onClick.subscribe(std::move(handler), owner);
}

// The lambda takes unsigned char because tolower is undefined for negative char values, which
// bytes above 127 can be.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

void FullscreenPlayer::Start() {
    // Set before GetConfig, since both DynamicLoad and CleanTempFiles read it to decide about
    // temporary copies.
    UsesTempFiles = true;
    if (auto* monitor = SceneInitMonitor.get()) {
        monitor->SetTimeout(SCENE_INIT_TIMEOUT);
        monitor->TimedOut.subscribe([this] { SceneInitTimeout(); }, *this);
    }
    _settings = &RegisterProductSettings();
    if (isDebug) {
        MovieConfig::Create("cap1part2.mp4", Navigator::INTERFACE_SCENE, Navigator::INTERFACE_SCENE, true, true, true,
                            true, false, MovieType::NORMAL, false);
    }
    // A navigator assigned in the scene wins; the default is added only when the reference is
    // empty, and before GetConfig needs it.
    if (!navigator) navigator = gameObject().addComponent<DefaultVideoPlayerNavigator>();

    _video = gameObject().getComponent<engine::VideoPlayer>();
    if (_video) {
        _video->events.subscribe([this](engine::VideoPlayer& player, engine::VideoEventType type,
                                        engine::VideoErrorCode error) { playerStateChanged(player, type, error); },
                                 *this);
    } else {
        engine::Log::error("FullscreenPlayer needs a VideoPlayer on its object (" + gameObject().name() + ")");
    }
    if (auto* volume = volumeSlider.get()) {
        // Set without notifying, so that showing the stored volume does not write it back to the
        // settings.
        volume->setValueWithoutNotify(_settings->MovieVolume());
        volume->onValueChanged.subscribe([this](float value) { movieVolumeChange(value); }, *this);
    }
    onClick(playButton, *this, [this] { Play(); });
    onClick(pauseButton, *this, [this] { Pause(); });
    onClick(stopButton, *this, [this] { Stop(); });
    onClick(backButton, *this, [this] { goBack(); });
    onClick(skipButton, *this, [this] { doSkip(); });
    onClick(continueButton, *this, [this] { doContinue(); });
    onClick(restartButton, *this, [this] { doRestart(); });
    Events::NavigationEventSystem::getInstance()->NavigationCompleteEvent.subscribe(
        [this](const Events::NavigationEventParamsPtr& param) { doNavComplete(param); }, *this);
    // Must stay last: it can open a movie or leave the scene at once, which needs the settings,
    // the navigator and the event subscriptions in place.
    GetConfig();
}

// Runs from Start and again for each further movie played in the same scene. Consume empties the
// pending slot, so a call without a newly created record finds null and goes to the main
// interface.
void FullscreenPlayer::GetConfig() {
    config = MovieConfig::Consume();
    // The navigator needs the record before anything below runs, because LoadVideo may end the
    // movie immediately and the navigator then reads its scenes from it.
    if (auto* nav = navigator.get()) nav->config = config;
    canClick = true;
    if (!config) {
        if (auto* nav = navigator.get()) nav->loadScene(Navigator::INTERFACE_SCENE);
        engine::Log::error("No MovieConfig was found, it was either already consumed, or never created!");
        return;
    }
    LoadVideo(config);
    SetControlUIVisibility(config->showControlUI);
    showButtons();
}

// Needs a non-null config. Restart and continue replace back and skip, never joining them.
void FullscreenPlayer::showButtons() {
    if (config->showRestartAndContinue) {
        setShown(backButton, false);
        setShown(skipButton, false);
        setShown(continueButton, true);
        setShown(restartButton, true);
    } else {
        setShown(backButton, true);
        setShown(skipButton, config->skipable);
        setShown(continueButton, false);
        setShown(restartButton, false);
    }
    // Applied last so that it overrides both layouts: a skipable movie with hideBackButton shows
    // skip but not back.
    if (config->hideBackButton) setShown(backButton, false);
}

// Hands over the current record too, so a navigator swapped in during a movie knows its scenes;
// the record may still be null.
void FullscreenPlayer::SetNavigator(VideoPlayerNavigator* videoNavigator) {
    navigator = videoNavigator;
    if (videoNavigator) videoNavigator->config = config;
}

// Compares the whole name without regard to case: "Logo.MP4" matches, "logo2.mp4" does not.
bool FullscreenPlayer::isLogo(const std::string& movie) const {
    const std::string lower = lowerCase(movie);
    return lower == "logo" || lower == "logo.mp4";
}

// Starts a movie unless playback is taken as broken, in which case the movie counts as finished so
// that the app still moves on. IsRetryAfterRepeatedFail bypasses both the flag and the logo count.
void FullscreenPlayer::LoadVideo(const std::shared_ptr<MovieConfig>& movie) {
    if (!movie) return;
    if (VideoPlayerRepeatedFail && !IsRetryAfterRepeatedFail) {
        engine::Log::error("Skipping video playback, player has repeated fail flag set!");
        videoDone();
        return;
    }
    if (!IsRetryAfterRepeatedFail && isLogo(movie->targetMovie)) {
        auto& preferences = engine::PreferenceStore::instance();
        const int attempts = preferences.getInt(LOGO_RETRY_COUNT, 0);
        // With a limit of 2, the first start stores 1 and the second stores 2; a third that finds
        // 2 still there sets the flag and skips the logo.
        if (attempts >= MAX_LOGO_RETRY_COUNT) {
            VideoPlayerRepeatedFail = true;
            videoDone();
            return;
        }
        preferences.setInt(LOGO_RETRY_COUNT, attempts + 1);
        // Saved before the file is opened, so a start that dies during the logo is still counted.
        preferences.save();
    }
    // Spent here, so the bypass covers a single load.
    IsRetryAfterRepeatedFail = false;
    canClick = true;
    // Has to come before DynamicLoad, because it cleans the temporary files and would otherwise do
    // so after the new copy was made.
    UnloadCurrentVideo();
    startRoutine(DynamicLoad(movie->targetMovie, movie->type == MovieType::FORCED_TEMP_FILE));
}

// The path is taken by value because the routine can outlive the caller's string across the wait.
// A copy is made when the movie forces one or the settings ask for it; if copying fails, the file
// in the read-only folder is opened instead, "logo.mp4" as "Video/logo.mp4".
engine::Routine FullscreenPlayer::DynamicLoad(std::string path, bool forceTempFile) {
    const std::string asset = VIDEO_FOLDER + path;
    const bool copy = forceTempFile ||
                      (UsesTempFiles && _settings &&
                       _settings->MobileVideoLoadMode() == static_cast<int>(MobileVideoPlaybackMode::FROM_FILE_SYSTEM));
    if (copy) {
        auto load = OzaUtils::Data::IO::IOUtility::GetRawFileFromStreamingAsset(asset);
        co_await load;
        if (load->result().Success && load->result().FileName) {
            openMovie(*load->result().FileName, true);
            markReady();
            co_return;
        }
        Common::Logging::OZALogger::LogError("Failed to load video from streaming assets!");
    }
    markReady();
    openMovie(asset, false);
}

void FullscreenPlayer::openMovie(const std::filesystem::path& path, bool absolute) {
    if (_video) _video->open(path, absolute ? engine::VideoPathKind::Absolute : engine::VideoPathKind::ReadOnlyData, true);
}

void FullscreenPlayer::markReady() {
    // Several paths report readiness, and later movies reuse the scene, so an InitDone already
    // given is not repeated.
    if (auto* monitor = SceneInitMonitor.get(); monitor && !monitor->IsInitDone()) monitor->InitDone();
}

// An opened file is not enough: _mediaReady turns true with the player's first ready event and
// false on unloading. Callers rely on a true result to use _video without a null check.
bool FullscreenPlayer::checkVideo() const { return _video && _mediaReady; }

void FullscreenPlayer::playerStateChanged(engine::VideoPlayer& target, engine::VideoEventType type,
                                          engine::VideoErrorCode error) {
    switch (type) {
    case engine::VideoEventType::ReadyToPlay:
    // Both events may arrive for one movie, so the steps they share must bear being repeated.
    case engine::VideoEventType::FirstFrameReady:
        _mediaReady = true;
        if (auto* bar = seekBar.get()) {
            bar->minValue = 0;
            // The bar's range is the duration, which lets followSeekBar compare its value directly
            // with the player's time.
            bar->maxValue = static_cast<float>(target.duration());
        }
        if (_settings) target.setVolume(_settings->MovieVolume());
        // Takes away the black tint that UnloadCurrentVideo puts on the surface.
        target.surface().setTint(engine::Color::white());
        // The logo showed a picture: playback works, so ordinary quits during it are no failure.
        if (type == engine::VideoEventType::FirstFrameReady && config && isLogo(config->targetMovie)) {
            engine::PreferenceStore::instance().setInt(LOGO_RETRY_COUNT, 0);
            engine::PreferenceStore::instance().save();
            engine::Log::info(std::string("Logo shown, ") + LOGO_RETRY_COUNT + " reset");
        }
        Play();
        break;
    case engine::VideoEventType::FinishedPlaying: videoDone(); break;
    case engine::VideoEventType::Error: {
        engine::Log::error("Error playing video:" + std::string(engine::toString(error)));
        std::string target = config && config->targetScene ? *config->targetScene : "";
        // all_of is true for an empty range, so an unset, empty or blank target scene falls back
        // to the main interface.
        if (std::all_of(target.begin(), target.end(), [](unsigned char c) { return std::isspace(c); }))
            target = Navigator::INTERFACE_SCENE;
        loadScene(target);
        break;
    }
    }
}

// Also serves as reload: after Stop nothing is ready, so pressing play opens the movie again from
// its config and playback begins with the ready event.
void FullscreenPlayer::Play() {
    if (!checkVideo()) {
        LoadVideo(config);
        return;
    }
    _video->play();
    if (config && config->showControlUI) {
        setShown(pauseButton, true);
        setShown(playButton, false);
    }
}

void FullscreenPlayer::Pause() {
    if (!checkVideo()) return;
    _video->pause();
    if (config && config->showControlUI) {
        setShown(pauseButton, false);
        setShown(playButton, true);
    }
}

// Closes the movie as well as stopping it, so the next Play starts from the beginning through
// LoadVideo.
void FullscreenPlayer::Stop() {
    if (!checkVideo()) return;
    _video->stop();
    UnloadCurrentVideo();
    if (config && config->showControlUI) {
        setShown(pauseButton, false);
        setShown(playButton, true);
    }
}

// Returns to the state without a movie and may be called when none is open. Clearing _mediaReady
// keeps the controls and Update away from the closed player.
void FullscreenPlayer::UnloadCurrentVideo() {
    if (_video && _video->isOpen()) _video->close();
    _mediaReady = false;
    CleanTempFiles();
    if (_video) _video->surface().setTint(engine::Color::black());
    if (auto* bar = seekBar.get()) {
        bar->minValue = 0;
        bar->maxValue = 0;
        bar->setValueWithoutNotify(0);
    }
}

void FullscreenPlayer::CleanTempFiles() {
    const bool canClean = UsesTempFiles && _settings &&
                          _settings->MobileVideoLoadMode() == static_cast<int>(MobileVideoPlaybackMode::FROM_FILE_SYSTEM);
    OzaUtils::Data::IO::IOUtility::CleanTempFiles(canClean);
}

// The setting is stored even with no movie ready; playerStateChanged applies it to the next one.
void FullscreenPlayer::movieVolumeChange(float value) {
    if (_settings) _settings->SetMovieVolume(value);
    if (checkVideo()) _video->setVolume(value);
}

void FullscreenPlayer::SetControlUIVisibility(bool state) {
    setShown(buttonFrame, state);
    // Right after a load nothing is ready yet, so the choice between play and pause is left to
    // Play.
    if (!state || !checkVideo()) return;
    setShown(playButton, !_video->isPlaying());
    setShown(pauseButton, _video->isPlaying());
}

bool FullscreenPlayer::navigationUnderWay() const { return Navigator::getInstance().isLoading(); }

// The four navigation handlers share this guard: the first press clears canClick, and GetConfig or
// LoadVideo sets it again for the next movie. It is cleared before the navigator is called, since
// clearing it afterwards could undo a value set during that call.
void FullscreenPlayer::doSkip() {
    if (!canClick || navigationUnderWay()) return;
    canClick = false;
    if (auto* nav = navigator.get()) nav->doSkip();
}

void FullscreenPlayer::goBack() {
    if (!canClick || navigationUnderWay()) return;
    canClick = false;
    if (auto* nav = navigator.get()) nav->goBack();
}

void FullscreenPlayer::doContinue() {
    if (!canClick || navigationUnderWay()) return;
    canClick = false;
    if (auto* nav = navigator.get()) nav->doContinue();
}

void FullscreenPlayer::doRestart() {
    if (!canClick || navigationUnderWay()) return;
    canClick = false;
    if (auto* nav = navigator.get()) nav->doRestart();
}

void FullscreenPlayer::videoDone() {
    // A skipped movie never reaches DynamicLoad, so without this the scene would not be reported
    // ready.
    markReady();
    afterSceneChange([this] {
        // The navigator is looked up when the action runs, so one replaced during the wait is the
        // one that gets the call.
        if (auto* nav = navigator.get()) nav->videoDone();
    });
}

void FullscreenPlayer::afterSceneChange(std::function<void()> action) {
    if (!navigationUnderWay()) {
        action();
        return;
    }
    startRoutine(AfterSceneChange(std::move(action)));
}

// Owns its copy of the action during the wait; OnDestroy stops the routine, so the action does not
// run on a destroyed player.
engine::Routine FullscreenPlayer::AfterSceneChange(std::function<void()> action) {
    co_await engine::WaitWhile{[] { return Navigator::getInstance().isLoading(); }};
    action();
}

void FullscreenPlayer::loadScene(const std::string& levelName) {
    if (auto* nav = navigator.get()) nav->loadScene(levelName);
}

void FullscreenPlayer::SceneInitTimeout() {
    engine::Log::error("SceneInitMonitor timed out!");
    afterSceneChange([this] {
        if (auto* nav = navigator.get()) nav->videoDone();
    });
}

// Stays true for later movies in the same scene; until the first completed navigation the keys in
// Update are ignored.
void FullscreenPlayer::doNavComplete(const Events::NavigationEventParamsPtr&) { sceneLoadFinished = true; }

void FullscreenPlayer::Update() {
    if (!checkVideo() || !config) return;
    // A key must not act a second time while the change a button started is under way.
    if (config->skipable && sceneLoadFinished && !navigationUnderWay() &&
        (engine::Input::keyDown(engine::KeyCode::Escape) || (engine::Input::keyDown(engine::KeyCode::Return) && canClick))) {
        canClick = false;
        // A key counts as the end of the video, not as the skip button, so the navigator's
        // videoDone rules apply.
        videoDone();
    }
    followSeekBar();
}

// Couples bar and player in one direction at a time: during a drag the player follows the bar,
// otherwise the bar follows the player. Update calls it only after checkVideo, so _video is valid
// here.
void FullscreenPlayer::followSeekBar() {
    auto* bar = seekBar.get();
    if (!bar) return;
    if (seeking) {
        if (_video->isPlaying()) _video->pause();
        // A seek restarts decoding: only when the bar has moved.
        if (std::abs(_video->time() - bar->value()) > 1e-3) _video->seek(bar->value());
    } else {
        // Set without notifying, so that following the playback is not reported as a change by the
        // user.
        bar->setValueWithoutNotify(static_cast<float>(_video->time()));
    }
    auto* events = engine::EventSystem::current();
    if (engine::Input::mouseButtonDown(0) && events && events->selected() == bar) {
        engine::Log::info("should start seeking!");
        seeking = true;
    } else if (engine::Input::mouseButtonUp(0) && seeking) {
        engine::Log::info("should stop seeking!");
        seeking = false;
        // The last bar position was already sought above in this same call, so playback resumes
        // from there.
        Play();
    }
}

void FullscreenPlayer::OnDestroy() {
    // Pending work is stopped before the clean-up, so no waiting DynamicLoad can resume and open a
    // file for a scene that is ending.
    cancelInvoke();
    stopAllRoutines();
    try {
        CleanTempFiles();
    } catch (const std::exception&) {
        // Nothing to recover at the end of the scene.
    }
}

} // namespace OzaUtils::Interface::Video
