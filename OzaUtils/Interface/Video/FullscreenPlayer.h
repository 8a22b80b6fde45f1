#pragma once
// The controller of the scene "VideoPlayer": takes the pending MovieConfig once, opens the
// file with the scene's video player component, reports the scene ready to the loading
// screen, offers play, pause, stop, skip, back, restart and continue, and hands the end of
// the video to its VideoPlayerNavigator. Movies are read from "Video/" in the read-only data
// folder (or from a temporary copy of it), never from the working folder.
//
// The logo counts its starts in the preference store ("LOGO_RETRY_COUNT"): after two starts
// that did not get past the logo, playback is taken as broken and every video is skipped.

#include "OzaUtils/Data/ISettings.h"
#include "OzaUtils/Interface/Events/NavigationEventParams.h"
#include "OzaUtils/Interface/Navigation/SceneInitMonitor.h"
#include "OzaUtils/Interface/Video/IMovieConfigConsumer.h"
#include "OzaUtils/Interface/Video/MovieConfig.h"
#include "OzaUtils/Interface/Video/VideoPlayerNavigator.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeInfo.h"
#include "engine/video/VideoEvent.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Slider;
class VideoPlayer;
}

namespace OzaUtils::Interface::Video {

class FullscreenPlayer : public engine::Component, public IMovieConfigConsumer {
public:
    static constexpr const char* SCENE_NAME = "VideoPlayer";
    static constexpr const char* VIDEO_FOLDER = "Video/";
    static constexpr const char* LOGO_RETRY_COUNT = "LOGO_RETRY_COUNT";
    static constexpr int MAX_LOGO_RETRY_COUNT = 2;
    static constexpr float SCENE_INIT_TIMEOUT = 10;

    // True until start-up clears it: the scene was opened without the start-up scene.
    static inline bool isDebug = true;
    // Playback is taken as broken for this run.
    static inline bool VideoPlayerRepeatedFail = false;
    // One attempt is allowed despite VideoPlayerRepeatedFail.
    static inline bool IsRetryAfterRepeatedFail = false;

    // Scene references; each may be left empty. The controls live on the UI canvas: the
    // buttons are clicked through the engine::Button on their objects.
    engine::Ref<engine::GameObject> buttonFrame;
    engine::Ref<engine::GameObject> playButton, pauseButton, stopButton;
    engine::Ref<engine::GameObject> backButton, skipButton;
    engine::Ref<engine::GameObject> continueButton, restartButton;
    engine::Ref<engine::Slider> volumeSlider;
    // Follows the current time; dragging it seeks.
    engine::Ref<engine::Slider> seekBar;
    engine::Ref<VideoPlayerNavigator> navigator;
    engine::Ref<Navigation::SceneInitMonitor> SceneInitMonitor;

    bool UsesTempFiles = false;
    std::shared_ptr<MovieConfig> config;
    // False once a navigation button was used, so that one press acts once.
    bool canClick = false;
    bool sceneLoadFinished = false;
    // True while the user drags the seek bar.
    bool seeking = false;

    void GetConfig() override;
    void SetNavigator(VideoPlayerNavigator* videoNavigator);
    void LoadVideo(const std::shared_ptr<MovieConfig>& movie);
    void UnloadCurrentVideo();
    void CleanTempFiles();
    bool checkVideo() const;
    void Play();
    void Pause();
    void Stop();
    void SetControlUIVisibility(bool state);
    void movieVolumeChange(float value);
    void videoDone();
    void loadScene(const std::string& levelName);

    // Button handlers.
    void doSkip();
    void goBack();
    void doContinue();
    void doRestart();

    void doNavComplete(const Events::NavigationEventParamsPtr& evParam);
    void playerStateChanged(engine::VideoPlayer& target, engine::VideoEventType type, engine::VideoErrorCode error);
    void SceneInitTimeout();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void describe(engine::TypeInfoBuilder<FullscreenPlayer>& t);

private:
    // The end of a video can come while the change that opened the player is still under way
    // (a short video, a scene that timed out); the navigator would refuse the next change then.
    void afterSceneChange(std::function<void()> action);
    engine::Routine AfterSceneChange(std::function<void()> action);
    engine::Routine DynamicLoad(std::string path, bool forceTempFile);
    void markReady();
    void openMovie(const std::filesystem::path& path, bool absolute);
    bool navigationUnderWay() const;
    bool isLogo(const std::string& movie) const;
    void showButtons();
    void followSeekBar();

    engine::VideoPlayer* _video = nullptr;
    bool _mediaReady = false;
    OzaUtils::Data::ISettings* _settings = nullptr;
};

} // namespace OzaUtils::Interface::Video
