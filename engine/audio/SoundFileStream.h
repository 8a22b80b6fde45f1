#pragma once
// Streams a sound file through libsndfile (WAV, OGG/Vorbis, FLAC, Opus, MP3).

#include "engine/audio/AudioStream.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {

class SoundFileStream final : public AudioStream {
public:
    // Null plus a warning naming the file when it cannot be opened or has more than two channels.
    static std::unique_ptr<SoundFileStream> open(const std::filesystem::path& file);
    ~SoundFileStream() override;

    int channels() const override { return _channels; }
    int rate() const override { return _rate; }
    std::int64_t frames() const { return _frames; }
    int read(std::int16_t* out, int maxFrames) override;
    bool ended() const override { return _ended; }
    bool seek(double seconds) override;

private:
    SoundFileStream(void* file, int channels, int rate, std::int64_t frames);

    void* _file; // SNDFILE*, kept out of this header
    int _channels;
    int _rate;
    std::int64_t _frames;
    bool _ended = false;
};

} // namespace engine
