#pragma once
// A sound asset: short clips are decoded into memory once, long ones (songs, narration)
// are streamed from their file by each source that plays them.

#include "engine/audio/AudioStream.h"
#include "engine/resources/Asset.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AudioClipLoadMode { Automatic, Decoded, Streamed };

class AudioClip : public Asset {
public:
    // Clips longer than this are streamed when the load mode is Automatic.
    static constexpr double STREAM_ABOVE_SECONDS = 20.0;

    // WAV, OGG/Vorbis, FLAC, Opus or MP3, mono or stereo, known by its resource path (its name
    // is the path's last part). Null plus a warning naming the file when it cannot be read.
    static std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& file, std::string resourcePath,
                                               AudioClipLoadMode mode = AudioClipLoadMode::Automatic);

    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    double length() const { return _rate > 0 ? static_cast<double>(_frames) / _rate : 0.0; }
    int channels() const { return _channels; }
    int rate() const { return _rate; }
    std::int64_t frames() const { return _frames; }
    bool isStreamed() const { return _samples.empty(); }

    // Engine side. A decoded clip's OpenAL buffer on the current device (made on first use).
    unsigned buffer();
    // A streamed clip's own reader, one per playing source; null plus a warning on failure.
    std::unique_ptr<AudioStream> openStream() const;

private:
    AudioClip(std::filesystem::path file, int channels, int rate, std::int64_t frames,
              std::vector<std::int16_t> samples);

    std::filesystem::path _file;
    int _channels;
    int _rate;
    std::int64_t _frames;
    std::vector<std::int16_t> _samples;
    unsigned _buffer = 0;
    std::uint64_t _bufferGeneration = 0;
};

} // namespace engine
