#pragma once
// A source of interleaved 16-bit PCM pulled in pieces by a streaming voice: a long clip
// read from its file, or the sound track of a video fed by its decoder thread.

#include <cstdint>

namespace engine {

class AudioStream {
public:
    virtual ~AudioStream() = default;
    virtual int channels() const = 0;
    virtual int rate() const = 0;
    // Writes up to maxFrames frames and returns how many it wrote. Zero while ended() is false
    // means "nothing available yet" (a decoder that has not caught up), not the end.
    virtual int read(std::int16_t* out, int maxFrames) = 0;
    virtual bool ended() const = 0;
    // The next read starts at `seconds` from the beginning.
    virtual bool seek(double seconds) = 0;
};

} // namespace engine
