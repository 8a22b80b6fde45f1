/*
 * Turns a sound file into a clip that either holds its PCM in memory or only remembers its path.
 * loadFile opens the file for its format and length and decodes it at once unless it is to be
 * streamed; from then on an empty sample vector marks the clip as streamed. Voices share the one
 * OpenAL buffer of a decoded clip, but open a reader each for a streamed one.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundFileStream.h"
#include "engine/core/Log.h"

#include <AL/al.h>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::filesystem::path& file, std::string resourcePath,
                                               AudioClipLoadMode mode) {
    auto stream = SoundFileStream::open(file);
    if (!stream) return nullptr;
    double seconds = static_cast<double>(stream->frames()) / stream->rate();
    // The comparison is strict: at 44100 Hz, 882000 frames last exactly 20 s and are decoded,
    // while one frame more is streamed.
    bool streamed = mode == AudioClipLoadMode::Streamed ||
                    (mode == AudioClipLoadMode::Automatic && seconds > STREAM_ABOVE_SECONDS);
    std::vector<std::int16_t> samples;
    std::int64_t frames = stream->frames();
    if (!streamed) {
        samples.resize(static_cast<std::size_t>(frames) * stream->channels());
        frames = stream->read(samples.data(), static_cast<int>(frames));
        // The read may deliver fewer frames than announced, so the vector shrinks to what arrived
        // and length() follows the real count.
        samples.resize(static_cast<std::size_t>(frames) * stream->channels());
        // An empty vector would make isStreamed() true, so a decoded clip without frames is
        // refused.
        if (frames == 0) {
            Log::warning("Audio file " + file.string() + " holds no sound");
            return nullptr;
        }
    }
    auto clip = std::shared_ptr<AudioClip>(
        new AudioClip(file, stream->channels(), stream->rate(), frames, std::move(samples)));
    clip->setIdentity(std::move(resourcePath));
    return clip;
}

AudioClip::AudioClip(std::filesystem::path file, int channels, int rate, std::int64_t frames,
                     std::vector<std::int16_t> samples)
    : _file(std::move(file)), _channels(channels), _rate(rate), _frames(frames),
      _samples(std::move(samples)) {}

AudioClip::~AudioClip() {
    // A buffer of a device that was since replaced went away with that device.
    AudioDevice* device = AudioDevice::opened();
    if (_buffer && device && _bufferGeneration == device->generation()) alDeleteBuffers(1, &_buffer);
}

unsigned AudioClip::buffer() {
    if (isStreamed()) return 0;
    std::uint64_t generation = AudioDevice::instance().generation();
    // A buffer name is only valid on the device that made it; after a device change the
    // generations differ and the samples are uploaded again.
    if (_buffer && _bufferGeneration == generation) return _buffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, _channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, _samples.data(),
                 static_cast<ALsizei>(_samples.size() * sizeof(std::int16_t)), _rate);
    if (alGetError() != AL_NO_ERROR) {
        Log::warning("Cannot hand audio clip " + resourcePath() + " to the sound device");
        alDeleteBuffers(1, &buffer);
        // _buffer and _bufferGeneration are still untouched here, so the next call tries the
        // upload again.
        return 0;
    }
    _buffer = buffer;
    _bufferGeneration = generation;
    return _buffer;
}

std::unique_ptr<AudioStream> AudioClip::openStream() const { return SoundFileStream::open(_file); }

} // namespace engine
