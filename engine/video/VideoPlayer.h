#pragma once
// Plays a video file on a scene object: pictures decoded off the main thread and handed to
// its display surface once per frame, sound through an audio voice routed like any source.
// The picture follows the sound when there is a sound card and a sound track, otherwise the
// frame clock. Events (ready, first frame, finished, error) are raised on the main thread;
// a missing or undecodable file is an Error event, never a failure of the caller.
// A scene file names the video with "path" (relative to "pathKind", read-only data by default),
// "autoPlay" and "volume"; the player opens it when it awakes.

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/TypeInfo.h"
#include "engine/video/VideoDecoderSettings.h"
#include "engine/video/VideoEvent.h"
#include "engine/video/VideoPathKind.h"
#include "engine/video/VideoSurface.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioVoice;
class VideoDecoder;

class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // Applies to the next open().
    void setDecoderSettings(VideoDecoderSettings settings) { _settings = settings; }
    VideoDecoderSettings decoderSettings() const { return _settings; }

    // Closes what is open and starts opening `path`; ReadyToPlay (or Error) follows.
    void open(const std::filesystem::path& path, VideoPathKind kind, bool autoPlay);
    void close();
    bool isOpen() const { return _decoder != nullptr; }
    bool isReady() const { return _ready; }
    const std::filesystem::path& file() const { return _file; }

    // Before ReadyToPlay, play() plays as soon as the video is ready.
    void play();
    void pause();
    // Pauses and rewinds to the start.
    void stop();
    void seek(double seconds);
    double time() const { return _clock; }
    double duration() const { return _duration; }
    bool isPlaying() const { return _playing; }
    float volume() const { return _volume; }
    void setVolume(float volume); // clamped to [0, 1]
    void setOutputGroup(std::shared_ptr<AudioMixerGroup> group);

    // Fixed-step runs (tests, scripted runs, frame capture): each frame waits for the decoder
    // to reach the frame's time, and the frame after open() for the first picture, so every
    // run shows exactly the same pictures.
    void setFrameExact(bool frameExact) { _frameExact = frameExact; }
    bool frameExact() const { return _frameExact; }
    // Whether players made from now on start frame-exact (headless runs of whole scenes).
    static void setFrameExactByDefault(bool frameExact);
    static bool frameExactByDefault();

    VideoSurface& surface() { return _surface; }
    const VideoSurface& surface() const { return _surface; }

    Event<VideoPlayer&, VideoEventType, VideoErrorCode> events;

    // Advances the clock by `unscaledDelta`, hands over the picture due and detects the end.
    // Update() calls it with the frame's unscaled delta.
    void advance(double unscaledDelta);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void describe(TypeInfoBuilder<VideoPlayer>& t) {
        t.field("path", &VideoPlayer::_scenePath)
            .field("pathKind", &VideoPlayer::_scenePathKind)
            .field("autoPlay", &VideoPlayer::_sceneAutoPlay)
            .field("volume", &VideoPlayer::_volume);
    }

private:
    struct Session;
    void opened();
    void firstFrame();
    void failed(VideoErrorCode error);
    void raise(VideoEventType type, VideoErrorCode error = VideoErrorCode::None);
    bool followsSound() const;
    void takePicture(bool mayWait);
    void waitUntilSettled();

    VideoDecoderSettings _settings;
    std::unique_ptr<VideoDecoder> _decoder;
    std::unique_ptr<AudioVoice> _voice;
    std::shared_ptr<Session> _session;
    std::shared_ptr<AudioMixerGroup> _group;
    VideoSurface _surface;
    std::filesystem::path _file;
    double _clock = 0.0;
    double _duration = 0.0;
    double _frameDuration = 1.0 / 30.0;
    float _volume = 1.0f;
    bool _ready = false;
    bool _playing = false;
    bool _playWhenReady = false;
    bool _ended = false;
    bool _frameExact = frameExactByDefault();
    std::string _scenePath;
    VideoPathKind _scenePathKind = VideoPathKind::ReadOnlyData;
    bool _sceneAutoPlay = false;
};

} // namespace engine
