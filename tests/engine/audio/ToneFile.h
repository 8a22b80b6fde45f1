/*
 * Fills a buffer with the sine tone described by a Tone and writes it with libsndfile in one call,
 * throwing if the file cannot be opened.
 */
#pragma once
// Test sound files written with libsndfile: a sine tone of known length, level and format.

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::test {

// Callers use designated initialisers, which must follow this declaration order, so reordering
// fields can break them.
struct Tone {
    double seconds = 1.0;
    int rate = 48000;
    int channels = 1;
    double frequency = 440.0;
    double amplitude = 0.5;
    int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
};

inline void writeTone(const std::filesystem::path& file, const Tone& tone) {
    SF_INFO info{};
    info.samplerate = tone.rate;
    info.channels = tone.channels;
    info.format = tone.format;
    SNDFILE* handle = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!handle) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    // Rounded to whole frames; 0.5 s at 48000 Hz gives 24000.
    const auto frames = static_cast<std::int64_t>(std::llround(tone.seconds * tone.rate));
    std::vector<float> samples(static_cast<std::size_t>(frames) * tone.channels);
    for (std::int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < tone.channels; ++c)
            samples[static_cast<std::size_t>(i * tone.channels + c)] =
                static_cast<float>(tone.amplitude * std::sin(2.0 * M_PI * tone.frequency * i / tone.rate));
    // Counts frames, not floats: the buffer holds frames times channels.
    sf_writef_float(handle, samples.data(), frames);
    sf_close(handle);
}

} // namespace engine::test
