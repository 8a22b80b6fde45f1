/*
 * Decodes WAV, Vorbis and similar files to 16-bit samples. open() checks the file and hands the
 * libsndfile handle to the new object, which closes it on destruction. read() and seek() move one
 * shared position and keep _ended in step with it.
 */
#include "engine/audio/SoundFileStream.h"

#include "engine/core/Log.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<SoundFileStream> SoundFileStream::open(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle) {
        // With no handle, sf_strerror(nullptr) describes the last failed open.
        Log::warning("Cannot read audio file " + file.string() + ": " + sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        Log::warning("Unsupported audio file " + file.string() + ": " + std::to_string(info.channels) +
                     " channels at " + std::to_string(info.samplerate) + " Hz (mono or stereo wanted)");
        // No object owns the handle yet, so it must be closed here.
        sf_close(handle);
        return nullptr;
    }
    // Float sources (Vorbis, Opus, MP3) may exceed full scale; clip instead of wrapping.
    sf_command(handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return std::unique_ptr<SoundFileStream>(
        new SoundFileStream(handle, info.channels, info.samplerate, static_cast<std::int64_t>(info.frames)));
}

SoundFileStream::SoundFileStream(void* file, int channels, int rate, std::int64_t frames)
    : _file(file), _channels(channels), _rate(rate), _frames(frames) {}

SoundFileStream::~SoundFileStream() { sf_close(static_cast<SNDFILE*>(_file)); }

int SoundFileStream::read(std::int16_t* out, int maxFrames) {
    if (_ended || maxFrames <= 0) return 0;
    // Counts frames, not samples: 512 stereo frames need room for 1024 values in out.
    sf_count_t got = sf_readf_short(static_cast<SNDFILE*>(_file), out, maxFrames);
    if (got < maxFrames) _ended = true;
    return static_cast<int>(std::max<sf_count_t>(got, 0));
}

bool SoundFileStream::seek(double seconds) {
    auto frame = static_cast<sf_count_t>(std::llround(std::max(0.0, seconds) * _rate));
    // Clamps only when the length is known: at 44100 Hz, seeking to 10 s in a 5 s file gives
    // 441000, cut to 220500.
    if (_frames > 0) frame = std::min<sf_count_t>(frame, _frames);
    bool ok = sf_seek(static_cast<SNDFILE*>(_file), frame, SEEK_SET) >= 0;
    _ended = ok && _frames > 0 && frame >= _frames;
    return ok;
}

} // namespace engine
