/*
 * Opening a file creates a decoder whose notices travel through the main-thread queue and arrive
 * as `opened()`, `firstFrame()` or `failed()`. Once ready, `advance()` moves the clock, takes the
 * picture due into the surface and detects the end. The session object ties notices to the file
 * they belong to: closing drops it, and notices hold it only weakly. Playback state stays on the
 * main thread; the decoder's thread touches just the session's `settled` flag, under its mutex.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {
namespace {
// Generous: a frame-exact run only waits this long when the decoder is stuck.
constexpr std::chrono::milliseconds FRAME_EXACT_WAIT{5000};
// Read when a player is constructed, so a change leaves existing players as they are.
std::atomic<bool> frameExactDefault{false};
} // namespace

// One open file. Notices of a closed file find their session gone and are dropped.
// `settled` is set on the decoder thread once the first picture (or a failure) was announced.
struct VideoPlayer::Session {
    explicit Session(VideoPlayer* owner) : player(owner) {}
    VideoPlayer* player;
    std::mutex mutex;
    std::condition_variable changed;
    bool settled = false;
};

void VideoPlayer::setFrameExactByDefault(bool frameExact) { frameExactDefault = frameExact; }
bool VideoPlayer::frameExactByDefault() { return frameExactDefault; }

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() { close(); }

void VideoPlayer::Awake() {
    AudioSystem::ensureInstalled();
    // A scene file writes `_volume` directly, past the clamp; this passes it through, so 1.5
    // becomes 1.
    setVolume(_volume);
    if (!_scenePath.empty()) open(_scenePath, _scenePathKind, _sceneAutoPlay);
}

void VideoPlayer::Update() { advance(Time::unscaledDeltaTime()); }

void VideoPlayer::OnDestroy() { close(); }

void VideoPlayer::open(const std::filesystem::path& path, VideoPathKind kind, bool autoPlay) {
    close();
    // Must follow `close()`, which clears this flag.
    _playWhenReady = autoPlay;
    _session = std::make_shared<Session>(this);
    try {
        _file = resolveVideoPath(kind, path);
    } catch (const std::exception& e) {
        // A folder that cannot be known (no application identity): the file is not there.
        Log::warning("Cannot locate video " + path.string() + ": " + e.what());
        _file = path;
        std::weak_ptr<Session> weak = _session;
        // Posted rather than raised here, so the event comes after `open()` has returned. Closing
        // or reopening before the queue runs cancels it, because the session is gone by then.
        MainThreadQueue::instance().post([weak] {
            if (auto session = weak.lock()) session->player->failed(VideoErrorCode::FileNotFound);
        });
        return;
    }
    std::weak_ptr<Session> weak = _session;
    _decoder = std::make_unique<VideoDecoder>(_file, _settings, [weak](VideoDecoder::Notice notice, VideoErrorCode error) {
        // `Opened` does not settle the session: a frame-exact wait is for the first picture or a
        // failure.
        if (notice != VideoDecoder::Notice::Opened)
            if (auto session = weak.lock()) {
                // Setting the flag under the mutex keeps a waiter from missing the wake-up between
                // testing it and going to sleep.
                std::lock_guard lock(session->mutex);
                session->settled = true;
                session->changed.notify_all();
            }
        MainThreadQueue::instance().post([weak, notice, error] {
            auto session = weak.lock();
            if (!session) return;
            switch (notice) {
            case VideoDecoder::Notice::Opened: session->player->opened(); break;
            case VideoDecoder::Notice::FirstFrame: session->player->firstFrame(); break;
            case VideoDecoder::Notice::Failed: session->player->failed(error); break;
            }
        });
    });
}

void VideoPlayer::close() {
    // Dropped first, so notices still queued for this file find nothing to call.
    _session.reset();
    // The voice plays a stream obtained from the decoder, so it goes before the decoder does.
    _voice.reset();
    _decoder.reset();
    _ready = false;
    _playing = false;
    _playWhenReady = false;
    _ended = false;
    _clock = 0.0;
    _duration = 0.0;
    if (_surface.hasPicture()) _surface.clear();
}

void VideoPlayer::opened() {
    VideoDecoder::Info info = _decoder->info();
    _duration = info.duration;
    // At 25 pictures per second this is 0.04 s; an unknown rate counts as 30.
    _frameDuration = info.frameRate > 0 ? 1.0 / info.frameRate : 1.0 / 30.0;
    if (info.hasAudio) {
        _voice = std::make_unique<AudioVoice>();
        _voice->setStream(_decoder->audioStream());
        _voice->setVolume(_volume);
        _voice->setOutputGroup(_group);
    }
    _ready = true;
    raise(VideoEventType::ReadyToPlay);
    // A ReadyToPlay listener may have closed the player or opened another file; `_ready` is false
    // again in both cases.
    if (_playWhenReady && _ready) play();
}

void VideoPlayer::firstFrame() {
    // Taken before the event so that listeners can already use the surface.
    takePicture(false);
    raise(VideoEventType::FirstFrameReady);
}

void VideoPlayer::failed(VideoErrorCode error) {
    Log::warning("Video " + _file.string() + " cannot be played: " + std::string(toString(error)));
    auto file = _file;
    // Closing comes before the event, so a listener can open another file from its handler without
    // having it closed again.
    close();
    _file = file;
    raise(VideoEventType::Error, error);
}

void VideoPlayer::raise(VideoEventType type, VideoErrorCode error) { events.raise(*this, type, error); }

void VideoPlayer::play() {
    if (!_ready) {
        // With nothing open the request is forgotten, not kept for a later `open()`.
        _playWhenReady = _decoder != nullptr;
        return;
    }
    // Playing a finished video starts it over; `seek()` also clears `_ended`.
    if (_ended) seek(0.0);
    _playing = true;
    if (_voice) _voice->play();
}

void VideoPlayer::pause() {
    _playWhenReady = false;
    if (!_playing) return;
    _playing = false;
    if (_voice) _voice->pause();
}

void VideoPlayer::stop() {
    _playWhenReady = false;
    if (!_ready) return;
    _playing = false;
    if (_voice) _voice->stop();
    seek(0.0);
}

void VideoPlayer::seek(double seconds) {
    if (!_ready) return;
    seconds = std::max(0.0, seconds);
    // A duration of 0 means unknown and sets no upper limit. In a 10 s video, 12 becomes 10 and -1
    // becomes 0.
    if (_duration > 0) seconds = std::min(seconds, _duration);
    _clock = seconds;
    _ended = false;
    _decoder->seek(seconds);
    if (_voice) _voice->setTime(seconds);
}

void VideoPlayer::setVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_voice) _voice->setVolume(_volume);
}

void VideoPlayer::setOutputGroup(std::shared_ptr<AudioMixerGroup> group) {
    _group = std::move(group);
    if (_voice) _voice->setOutputGroup(_group);
}

// A sound track shorter than the video stops its voice early; the clock then goes on by frame
// time.
bool VideoPlayer::followsSound() const {
    // Silent devices render on the frame clock anyway; following them would only add jitter.
    return _voice && _voice->isPlaying() && !AudioDevice::instance().isLoopback();
}

void VideoPlayer::takePicture(bool mayWait) {
    auto wait = mayWait && _frameExact ? FRAME_EXACT_WAIT : std::chrono::milliseconds{0};
    // The counter moves only when a picture was taken, which spares the display needless uploads.
    if (_decoder->takeFrame(_clock, _surface.frame(), wait)) _surface.pictureChanged();
}

void VideoPlayer::waitUntilSettled() {
    std::unique_lock lock(_session->mutex);
    // Returns at once if already settled, and gives up after five seconds. It needs a session,
    // which exists whenever there is a decoder.
    _session->changed.wait_for(lock, FRAME_EXACT_WAIT, [this] { return _session->settled; });
}

void VideoPlayer::advance(double unscaledDelta) {
    if (!_ready) {
        // The notices arrive through the main-thread queue at the start of the next frame.
        if (_frameExact && _decoder) waitUntilSettled();
        return;
    }
    if (_playing) {
        if (_frameExact && _voice && _voice->isPlaying()) _decoder->waitForSound(unscaledDelta, FRAME_EXACT_WAIT);
        // The clock never runs backwards here: at 2.00 with the voice reporting 1.98 it stays at
        // 2.00, and a negative delta counts as zero.
        _clock = followsSound() ? std::max(_clock, _voice->time()) : _clock + std::max(0.0, unscaledDelta);
        if (_duration > 0) _clock = std::min(_clock, _duration);
    }
    takePicture(true);
    // Finishing needs both an exhausted decoder and a silent voice, so sound longer than the
    // pictures is played out.
    if (!_playing || !_decoder->videoEnded() || (_voice && _voice->isPlaying())) return;
    // The last picture stays for its own duration before the video counts as finished.
    if (_clock + 1e-6 < _surface.pictureTime() + _frameDuration && (_duration <= 0 || _clock < _duration)) return;
    // With the last picture at 9.96 s and 0.04 s per picture, this is reached at 10.00. If the
    // duration were 9.98 the clock would be held there, so reaching the duration also ends
    // playback. The flags change before the event, letting a listener call `play()` to loop.
    _playing = false;
    _ended = true;
    raise(VideoEventType::FinishedPlaying);
}

} // namespace engine
