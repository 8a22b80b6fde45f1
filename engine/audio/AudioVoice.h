#pragma once
// One playing sound on the audio device: an OpenAL source fed either from a decoded clip's
// buffer or, for long clips and video sound tracks, from a stream through a small queue of
// buffers that the device refills every update. Audio sources and video players are built on it.
// Main thread only.

#include "engine/audio/AudioStream.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioVoice {
public:
    static constexpr int STREAM_BUFFERS = 4;
    static constexpr int STREAM_BUFFER_FRAMES = 4096;

    AudioVoice();
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Either a clip (streamed or decoded, as the clip says) or a stream owned by the voice.
    // Both stop what was playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    void setStream(std::unique_ptr<AudioStream> stream);

    // From the start (or from a position set while stopped); resumes when paused; restarts when playing.
    void play();
    void pause();
    // Rewinds; raises no finished notification.
    void stop();
    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }

    bool loop() const { return _loop; }
    void setLoop(bool loop);
    float volume() const { return _volume; }
    void setVolume(float volume); // clamped to [0, 1]
    const std::shared_ptr<AudioMixerGroup>& outputGroup() const { return _group; }
    void setOutputGroup(std::shared_ptr<AudioMixerGroup> group);

    // Play position in seconds. Setting it clamps to the clip and keeps the play state.
    double time() const;
    void setTime(double seconds);

    // Called when the sound reached its end by itself (never for stop() or a loop).
    void setOnFinished(std::function<void()> handler) { _onFinished = std::move(handler); }

    // Device side: refills, applies the gain, and answers true once when the sound has just ended.
    bool service();
    void notifyFinished();

private:
    enum class State { Stopped, Playing, Paused };
    struct Segment {
        unsigned buffer;
        std::int64_t startFrame;
        int frames;
    };

    void detachMedia();
    void applyGain();
    double clampTime(double seconds) const;
    bool streaming() const { return _stream != nullptr; }
    void restartStream(double seconds, bool start);
    void unqueueAll();
    void unqueueProcessed();
    void fillQueue();

    unsigned _source = 0;
    State _state = State::Stopped;
    bool _loop = false;
    float _volume = 1.0f;
    double _timeWhileStopped = 0.0;
    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _group;
    std::function<void()> _onFinished;

    std::unique_ptr<AudioStream> _stream;
    std::vector<unsigned> _freeBuffers;
    std::deque<Segment> _queued;
    std::int64_t _nextFrame = 0;
    std::vector<std::int16_t> _scratch;
};

} // namespace engine
