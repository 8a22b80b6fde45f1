/*
 * Plays one sound through one OpenAL source, fed by a clip's single buffer or by a stream cut into
 * queued buffers. For a stream the buffers circulate: fillQueue() fills free ones and queues them,
 * the source plays them, and unqueueProcessed() takes them back. _queued mirrors the source's
 * queue in order, which lets time() turn the source's offset into a stream position. The device
 * has to call service() regularly, both to keep the buffers moving and to notice the end of a
 * sound.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Log.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace engine {

AudioVoice::AudioVoice() {
    // Comes first because opening the device makes its context current, and alGenSources needs
    // one.
    AudioDevice& device = AudioDevice::instance();
    alGenSources(1, &_source);
    // Sounds are not placed in space: no panning, no distance attenuation.
    alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(_source, AL_ROLLOFF_FACTOR, 0.0f);
    device.attach(this);
}

AudioVoice::~AudioVoice() {
    // Moves queued buffers to _freeBuffers and off the source, as OpenAL refuses to delete buffers
    // still in use.
    detachMedia();
    std::vector<ALuint> buffers(_freeBuffers.begin(), _freeBuffers.end());
    if (!buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    alDeleteSources(1, &_source);
    // opened() rather than instance(), so that destroying a voice never opens a device.
    if (AudioDevice* device = AudioDevice::opened()) device->detach(this);
}

// Common reset for a change of media and for destruction. The source lets go of its buffer before
// _clip is released, since the clip's destructor may delete that buffer.
void AudioVoice::detachMedia() {
    alSourceStop(_source);
    unqueueAll();
    alSourcei(_source, AL_BUFFER, 0);
    _state = State::Stopped;
    _timeWhileStopped = 0.0;
    _stream.reset();
    _clip.reset();
}

void AudioVoice::setClip(std::shared_ptr<AudioClip> clip) {
    detachMedia();
    if (!clip) return;
    if (clip->isStreamed()) {
        _stream = clip->openStream();
    } else if (ALuint buffer = clip->buffer()) {
        alSourcei(_source, AL_BUFFER, static_cast<ALint>(buffer));
    }
    // A stream must not loop in OpenAL: a looping source repeats its queue and hands no buffers
    // back. fillQueue() rewinds the stream instead.
    alSourcei(_source, AL_LOOPING, (_loop && !_stream) ? AL_TRUE : AL_FALSE);
    _clip = std::move(clip);
}

void AudioVoice::setStream(std::unique_ptr<AudioStream> stream) {
    detachMedia();
    alSourcei(_source, AL_LOOPING, AL_FALSE);
    _stream = std::move(stream);
}

void AudioVoice::play() {
    if (!_clip && !_stream) {
        Log::warning("Cannot play a sound: no clip is set");
        return;
    }
    if (_state == State::Paused) {
        alSourcePlay(_source); // resumes where it was paused
        _state = State::Playing;
        return;
    }
    // Only a stopped voice honours a position from setTime(); a playing one restarts at 0.
    double start = _state == State::Stopped ? _timeWhileStopped : 0.0;
    if (streaming()) {
        restartStream(start, true);
    } else {
        alSourceStop(_source);
        // OpenAL keeps an offset set on a stopped source and applies it at the next play, so it is
        // set first. 1.5 s at 44100 Hz becomes frame 66150.
        alSourcei(_source, AL_SAMPLE_OFFSET, static_cast<ALint>(std::llround(start * _clip->rate())));
        alSourcePlay(_source);
    }
    _state = State::Playing;
    _timeWhileStopped = 0.0;
    applyGain();
}

void AudioVoice::pause() {
    if (_state != State::Playing) return;
    alSourcePause(_source);
    _state = State::Paused;
}

void AudioVoice::stop() {
    alSourceStop(_source);
    // A decoded clip's buffer stays attached for the next play(); a stream's queue is dropped, as
    // restartStream() builds a new one.
    if (streaming()) unqueueAll();
    _state = State::Stopped;
    _timeWhileStopped = 0.0;
}

void AudioVoice::setLoop(bool loop) {
    _loop = loop;
    alSourcei(_source, AL_LOOPING, (loop && !_stream) ? AL_TRUE : AL_FALSE);
}

void AudioVoice::setVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    applyGain();
}

void AudioVoice::setOutputGroup(std::shared_ptr<AudioMixerGroup> group) {
    _group = std::move(group);
    applyGain();
}

// Also called from every service(), which is how a changed group volume reaches a playing voice:
// 0.5 in a group at 0.4 gives a gain of 0.2.
void AudioVoice::applyGain() {
    alSourcef(_source, AL_GAIN, _volume * (_group ? _group->volume() : 1.0f));
}

// A stream set without a clip has no known length here, so only the lower bound applies. For a
// clip of 48000 frames at 48000 Hz, asking for 5 s gives 47999/48000 s.
double AudioVoice::clampTime(double seconds) const {
    seconds = std::max(0.0, seconds);
    if (!_clip || _clip->frames() <= 0) return seconds;
    // The last frame, not the end: a source cannot be placed past its data, and a sound set
    // to its end should still play out (and finish) at once.
    return std::min(seconds, static_cast<double>(_clip->frames() - 1) / _clip->rate());
}

double AudioVoice::time() const {
    if (_state == State::Stopped) return _timeWhileStopped;
    ALint offset = 0;
    alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
    if (!streaming()) return _clip ? static_cast<double>(offset) / _clip->rate() : 0.0;
    // With queued segments of 4096 frames starting at 8192 and 12288, an offset of 5000 leaves 904
    // after the first and gives frame 13192.
    int rate = _stream->rate();
    // The offset counts from the first buffer still queued; segments may wrap at a loop.
    for (const Segment& segment : _queued) {
        if (offset < segment.frames) return static_cast<double>(segment.startFrame + offset) / rate;
        offset -= segment.frames;
    }
    // With nothing queued, or an offset beyond the queue, the position is where the next read
    // begins.
    return static_cast<double>(_nextFrame) / rate;
}

void AudioVoice::setTime(double seconds) {
    seconds = clampTime(seconds);
    switch (_state) {
    case State::Stopped: _timeWhileStopped = seconds; break;
    case State::Playing:
    case State::Paused:
        if (streaming())
            restartStream(seconds, _state == State::Playing);
        else
            alSourcei(_source, AL_SAMPLE_OFFSET, static_cast<ALint>(std::llround(seconds * _clip->rate())));
        break;
    }
}

// With start false, as for a paused voice, the queue is filled but the source stays stopped;
// time() then reports the new position and play() starts from it.
void AudioVoice::restartStream(double seconds, bool start) {
    alSourceStop(_source);
    unqueueAll();
    _stream->seek(seconds);
    _nextFrame = std::llround(seconds * _stream->rate());
    fillQueue();
    // If the stream has no data yet, service() starts the source once some arrives.
    if (start && !_queued.empty()) alSourcePlay(_source);
}

void AudioVoice::unqueueAll() {
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, 0); // drops the whole queue of a stopped source
    // Clearing the source returns no buffer names, so they are recovered from _queued.
    for (const Segment& segment : _queued) _freeBuffers.push_back(segment.buffer);
    _queued.clear();
}

void AudioVoice::unqueueProcessed() {
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    // OpenAL releases buffers in the order they were queued, so popping the front keeps _queued in
    // step.
    for (; processed > 0 && !_queued.empty(); --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_source, 1, &buffer);
        _freeBuffers.push_back(buffer);
        _queued.pop_front();
    }
}

// Tops up the queue until no buffer is free or the stream has nothing to give. A full queue of 4 ×
// 4096 frames lasts about 0.34 s at 48000 Hz, so gaps between calls must stay shorter than that.
void AudioVoice::fillQueue() {
    // Both are empty only before the first fill; afterwards the buffers move between the two and
    // are reused, even for another stream.
    if (_freeBuffers.empty() && _queued.empty()) {
        _freeBuffers.resize(STREAM_BUFFERS);
        alGenBuffers(STREAM_BUFFERS, _freeBuffers.data());
    }
    const int channels = _stream->channels();
    _scratch.resize(static_cast<std::size_t>(STREAM_BUFFER_FRAMES) * channels);
    while (!_freeBuffers.empty()) {
        int frames = _stream->read(_scratch.data(), STREAM_BUFFER_FRAMES);
        if (frames == 0) {
            // No frames before the end means the decoder is behind, so the next service() tries
            // again. Only a looping voice at the real end rewinds.
            if (!_stream->ended() || !_loop) return;
            _stream->seek(0.0);
            _nextFrame = 0;
            frames = _stream->read(_scratch.data(), STREAM_BUFFER_FRAMES);
            // Nothing right after the rewind either: returning keeps an empty stream from looping
            // here forever.
            if (frames == 0) return;
        }
        ALuint buffer = _freeBuffers.back();
        _freeBuffers.pop_back();
        // alBufferData copies the samples, so _scratch can be reused for the next buffer at once.
        alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, _scratch.data(),
                     frames * channels * static_cast<ALsizei>(sizeof(std::int16_t)), _stream->rate());
        alSourceQueueBuffers(_source, 1, &buffer);
        // Stores the count actually read, since the last piece before the end is often short and
        // time() relies on exact lengths.
        _queued.push_back({buffer, _nextFrame, frames});
        _nextFrame += frames;
    }
}

bool AudioVoice::service() {
    applyGain();
    if (_state != State::Playing) return false;
    ALint alState = AL_STOPPED;
    if (streaming()) {
        // Played buffers have to come back first, or fillQueue() would find none free.
        unqueueProcessed();
        fillQueue();
        alGetSourcei(_source, AL_SOURCE_STATE, &alState);
        if (alState == AL_PLAYING) return false;
        if (!_queued.empty()) {
            // Not started yet, or starved for a moment: carry on with what has arrived.
            alSourcePlay(_source);
            return false;
        }
        // An empty queue is the end only if the stream says so; otherwise the voice stays Playing
        // and waits for data.
        if (!_stream->ended()) return false;
    } else {
        // A looping decoded source does not stop by itself, so it never gets past this check.
        alGetSourcei(_source, AL_SOURCE_STATE, &alState);
        if (alState != AL_STOPPED) return false;
    }
    // Set before the finished handler runs, so a play() from the handler starts the sound again
    // from the beginning.
    _state = State::Stopped;
    _timeWhileStopped = 0.0;
    return true;
}

// Separate from service() so that the device can finish its sweep over the voices before any
// handler runs.
void AudioVoice::notifyFinished() {
    if (_onFinished) _onFinished();
}

} // namespace engine
