#pragma once
// Decodes one video file on its own thread: pictures converted to RGBA into a small bounded
// queue, the sound track into a PCM queue read by an audio stream. The owner hands pictures
// over by play time and steers it with seek(). Notices come on the decoder thread.

#include "engine/audio/AudioStream.h"
#include "engine/video/VideoDecoderSettings.h"
#include "engine/video/VideoEvent.h"
#include "engine/video/VideoFrame.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace engine {

class VideoDecoder {
public:
    static constexpr std::size_t MAX_QUEUED_FRAMES = 8;

    struct Info {
        double duration = 0.0; // seconds; 0 when the file does not say
        int width = 0;
        int height = 0;
        double frameRate = 0.0;
        bool hasAudio = false;
        int audioRate = 0;
        int audioChannels = 0;
        bool hardwareDecoding = false;
    };

    enum class Notice { Opened, FirstFrame, Failed };
    // Called on the decoder thread; `error` is None except for Failed.
    using Listener = std::function<void(Notice notice, VideoErrorCode error)>;

    VideoDecoder(std::filesystem::path file, VideoDecoderSettings settings, Listener listener);
    ~VideoDecoder(); // stops the thread and waits for it
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Valid once Opened was announced.
    Info info() const;

    // Moves the newest picture due at `time` into `shown` (its old pixels are recycled) and
    // answers whether there was one; an empty `shown` takes the first queued picture. With a wait, blocks up to that long for the decoder to
    // reach `time`, so fixed-step runs see exactly the picture of each time.
    bool takeFrame(double time, VideoFrame& shown, std::chrono::milliseconds wait = {});
    // Blocks up to `wait` until `seconds` of sound are decoded ahead (or the sound has ended),
    // so a fixed-step frame never renders a gap that a decoder still busy would leave.
    void waitForSound(double seconds, std::chrono::milliseconds wait);
    // Every picture of the file has been handed over (until the next seek).
    bool videoEnded() const;
    // Drops what is queued and continues decoding from `seconds`.
    void seek(double seconds);
    // The sound track as a stream (null without one); it follows the decoder's seeks.
    std::unique_ptr<AudioStream> audioStream();

private:
    struct Shared;
    class Worker;
    class TrackStream;

    std::shared_ptr<Shared> _shared;
    std::thread _thread;
};

} // namespace engine
