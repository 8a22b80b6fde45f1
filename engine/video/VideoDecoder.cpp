/*
 * Reads one media file on a worker thread and passes its pictures and sound to other threads
 * through a mutex-guarded Shared block. The Worker opens the file and announces the result, then
 * loops: it sleeps until there is work, and then carries out a seek, decodes a step of video or
 * reads a packet. Sound is decoded as soon as its packet is read, while pictures wait compressed
 * until the frame queue has room. A seek raises a serial number, and results decoded under an
 * older one are dropped instead of queued. takeFrame() and TrackStream::read() drain the queues
 * and wake the worker.
 */
#include "engine/video/VideoDecoder.h"

#include "engine/core/Log.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/hwcontext.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>

namespace engine {
namespace {

// Enough decoded sound to ride over the distance between a file's interleaved chunks.
constexpr double AUDIO_AHEAD_SECONDS = 1.0;
// Compressed pictures held back while the sound track is being read ahead.
constexpr std::size_t MAX_VIDEO_PACKETS = 512;

std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The FFmpeg calls in these deleters mostly want the address of a pointer so they can null it; the
// by-value parameter supplies one, and only that local copy is nulled.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleFreer {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct ResampleFreer {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;

// libavcodec calls this with the formats it can produce, ended by AV_PIX_FMT_NONE. With VAAPI and
// YUV420P offered and CUDA wanted, the first loop finds nothing and the second skips VAAPI, which
// is a hardware format, and returns YUV420P.
AVPixelFormat pickPixelFormat(AVCodecContext* context, const AVPixelFormat* offered) {
    auto wanted = *static_cast<const AVPixelFormat*>(context->opaque);
    for (const AVPixelFormat* format = offered; *format != AV_PIX_FMT_NONE; ++format)
        if (*format == wanted) return *format;
    // The hardware cannot take this stream: the first software format.
    for (const AVPixelFormat* format = offered; *format != AV_PIX_FMT_NONE; ++format)
        if (!(av_pix_fmt_desc_get(*format)->flags & AV_PIX_FMT_FLAG_HWACCEL)) return *format;
    return AV_PIX_FMT_NONE;
}

} // namespace

// State shared by the worker, the owner and the sound stream. The file, settings and listener are
// set before the thread starts and are then read without the lock; the fields below the mutex are
// used under it.
struct VideoDecoder::Shared {
    std::filesystem::path file;
    VideoDecoderSettings settings;
    Listener listener;

    mutable std::mutex mutex;
    std::condition_variable wake;        // the decoder waits for room or orders
    std::condition_variable framesAdded; // a fixed-step owner waits for pictures
    std::condition_variable soundAdded;  // ... and for sound
    Info info;
    std::deque<VideoFrame> frames;
    // Pixel buffers of pictures already shown or dropped by a seek, kept for emitPicture() to fill
    // again.
    std::vector<VideoFrame> spare;
    // Interleaved 16-bit samples, so one stereo frame takes two entries.
    std::deque<std::int16_t> pcm;
    bool videoEof = false;
    bool audioEof = false;
    bool stop = false;
    bool seekRequested = false;
    double seekTarget = 0.0;
    // Counts seeks. The worker compares its own copy with this before it queues anything, which
    // keeps pictures and sound from before a seek out of the emptied queues.
    std::uint64_t serial = 0;
};

// Reads the decoder's sound queue. It shares ownership of the state, so the queue outlives a
// decoder destroyed first. Format and rate are copied once, which lets channels() and rate()
// answer without the lock.
class VideoDecoder::TrackStream final : public AudioStream {
public:
    explicit TrackStream(std::shared_ptr<Shared> shared) : _shared(std::move(shared)) {
        std::lock_guard lock(_shared->mutex);
        _channels = _shared->info.audioChannels;
        _rate = _shared->info.audioRate;
    }
    int channels() const override { return _channels; }
    int rate() const override { return _rate; }
    int read(std::int16_t* out, int maxFrames) override {
        std::lock_guard lock(_shared->mutex);
        auto samples = std::min<std::size_t>(_shared->pcm.size(), static_cast<std::size_t>(maxFrames) * _channels);
        // Only whole frames leave the queue, or left and right would swap: with 5 stereo samples
        // queued and 4 frames asked for, 4 samples are copied and 2 is returned.
        samples -= samples % _channels;
        std::copy_n(_shared->pcm.begin(), samples, out);
        _shared->pcm.erase(_shared->pcm.begin(), _shared->pcm.begin() + static_cast<long>(samples));
        // Taking sound may bring the queue below its read-ahead mark, which the worker may be
        // asleep on.
        _shared->wake.notify_one();
        return static_cast<int>(samples / _channels);
    }
    // An empty queue alone may just mean the decoder is behind, so read() returning 0 is not the
    // end of the sound.
    bool ended() const override {
        std::lock_guard lock(_shared->mutex);
        return _shared->audioEof && _shared->pcm.empty();
    }
    // The sound follows the decoder, which its owner seeks; the queue already starts there.
    bool seek(double) override { return true; }

private:
    std::shared_ptr<Shared> _shared;
    int _channels = 0;
    int _rate = 0;
};

class VideoDecoder::Worker {
public:
    explicit Worker(Shared& shared) : _s(shared) {}

    // Runs for the life of the thread. When open() fails the thread ends after the notice. The
    // listener is called with the mutex free, so it may call back into methods that lock it.
    void run() {
        VideoErrorCode error = open();
        if (error != VideoErrorCode::None) {
            _s.listener(Notice::Failed, error);
            return;
        }
        _s.listener(Notice::Opened, VideoErrorCode::None);
        decodeLoop();
    }

private:
    VideoErrorCode open() {
        const std::string name = _s.file.string();
        if (!std::filesystem::is_regular_file(_s.file)) {
            Log::warning("Video file not found: " + name);
            return VideoErrorCode::FileNotFound;
        }
        AVFormatContext* format = nullptr;
        if (int r = avformat_open_input(&format, name.c_str(), nullptr, nullptr); r < 0) {
            Log::warning("Cannot open video " + name + ": " + errorText(r));
            return VideoErrorCode::UnsupportedFormat;
        }
        // Ownership is taken only after success, because avformat_open_input frees the context
        // itself when it fails.
        _format.reset(format);
        if (int r = avformat_find_stream_info(format, nullptr); r < 0) {
            Log::warning("Cannot read the streams of video " + name + ": " + errorText(r));
            return VideoErrorCode::UnsupportedFormat;
        }
        const AVCodec* videoCodec = nullptr;
        _videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &videoCodec, 0);
        if (_videoIndex == AVERROR_STREAM_NOT_FOUND) {
            Log::warning("No picture in video " + name);
            return VideoErrorCode::NoVideoStream;
        }
        if (_videoIndex < 0 || !videoCodec || !openVideoCodec(videoCodec)) {
            Log::warning("No decoder for the pictures of video " + name);
            return VideoErrorCode::DecoderUnavailable;
        }
        const AVCodec* audioCodec = nullptr;
        // Passing the video index prefers a sound track that belongs with the chosen pictures. The
        // index is stored before openAudioCodec(), which reads the stream through it; a failure
        // there clears both again and the video goes on silent.
        _audioIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, _videoIndex, &audioCodec, 0);
        if (_audioIndex >= 0 && !(audioCodec && openAudioCodec(audioCodec))) {
            Log::warning("Cannot decode the sound of video " + name + "; playing it silent");
            _audioIndex = -1;
            _audio.reset();
        }
        _startTime = format->start_time == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(format->start_time) / AV_TIME_BASE;
        AVStream* video = format->streams[_videoIndex];
        AVRational rate = av_guess_frame_rate(format, video, nullptr);
        // A rate of 25/1 gives 0.04 s per picture. Without a known rate 1/30 s is assumed for the
        // seek test in emitPicture(), while Info reports a frame rate of 0.
        _frameDuration = rate.num > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30.0;

        std::lock_guard lock(_s.mutex);
        Info& info = _s.info;
        // The container's duration comes first, in AV_TIME_BASE units, then the video stream's in
        // its own time base, and 0 if neither is known.
        info.duration = format->duration != AV_NOPTS_VALUE ? static_cast<double>(format->duration) / AV_TIME_BASE
                        : video->duration != AV_NOPTS_VALUE ? static_cast<double>(video->duration) * av_q2d(video->time_base)
                                                             : 0.0;
        info.width = _video->width;
        info.height = _video->height;
        info.frameRate = rate.num > 0 ? av_q2d(rate) : 0.0;
        info.hasAudio = _audioIndex >= 0;
        info.audioRate = _audio ? _audio->sample_rate : 0;
        info.audioChannels = _audioChannels;
        info.hardwareDecoding = _hardwareFormat != AV_PIX_FMT_NONE;
        // A file without sound counts as ended from the start, so neither waitForSound() nor the
        // decode loop waits for samples that will not come.
        _s.audioEof = !info.hasAudio;
        return VideoErrorCode::None;
    }

    bool openVideoCodec(const AVCodec* codec) {
        _video.reset(avcodec_alloc_context3(codec));
        if (!_video || avcodec_parameters_to_context(_video.get(), _format->streams[_videoIndex]->codecpar) < 0)
            return false;
        // 0 lets libavcodec choose the thread count; negative settings are raised to it.
        _video->thread_count = std::max(0, _s.settings.threads);
        // The device and the format callback have to be in place before avcodec_open2 sets up the
        // decoder.
        if (_s.settings.mode == VideoDecodeMode::HardwareIfAvailable) attachHardware(codec);
        return avcodec_open2(_video.get(), codec, nullptr) == 0;
    }

    // Walks the codec's hardware configurations until the list ends with null and keeps the first
    // whose device can be created. If none can, the context is left untouched and decodes in
    // software.
    void attachHardware(const AVCodec* codec) {
        for (int i = 0;; ++i) {
            const AVCodecHWConfig* config = avcodec_get_hw_config(codec, i);
            if (!config) break;
            if (!(config->methods & AV_CODEC_HW_CONFIG_METHOD_HW_DEVICE_CTX)) continue;
            AVBufferRef* device = nullptr;
            if (av_hwdevice_ctx_create(&device, config->device_type, nullptr, nullptr, 0) < 0) continue;
            _video->hw_device_ctx = device; // the codec context owns it now
            _hardwareFormat = config->pix_fmt;
            // The context keeps this address for pickPixelFormat(), so the Worker must stay where
            // it is in memory while the codec is open.
            _video->opaque = &_hardwareFormat;
            _video->get_format = pickPixelFormat;
            Log::info(std::string("Decoding video with ") + av_hwdevice_get_type_name(config->device_type));
            return;
        }
        Log::info("No hardware video decoder available, decoding in software");
    }

    bool openAudioCodec(const AVCodec* codec) {
        _audio.reset(avcodec_alloc_context3(codec));
        if (!_audio || avcodec_parameters_to_context(_audio.get(), _format->streams[_audioIndex]->codecpar) < 0 ||
            avcodec_open2(_audio.get(), codec, nullptr) < 0 || _audio->sample_rate <= 0)
            return false;
        // Mono stays mono and anything wider is mixed down to stereo: 6 channels become 2. The
        // sample rate is kept, so the resampler only changes layout and sample format.
        _audioChannels = std::min(_audio->ch_layout.nb_channels, 2);
        AVChannelLayout out{};
        av_channel_layout_default(&out, _audioChannels);
        SwrContext* resampler = nullptr;
        int r = swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_S16, _audio->sample_rate, &_audio->ch_layout,
                                    _audio->sample_fmt, _audio->sample_rate, 0, nullptr);
        _resampler.reset(resampler);
        return r >= 0 && swr_init(resampler) >= 0;
    }

    // Turns a stream timestamp into play time counted from the start of the file. In a file that
    // starts at 1.4 s, timestamp 180000 in a 1/90000 base is 2.0 s, which gives 0.6. A missing
    // timestamp counts as 0.
    double seconds(std::int64_t timestamp, AVRational base) const {
        return timestamp == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(timestamp) * av_q2d(base) - _startTime;
    }

    // Does one small step per turn and looks at the shared state between steps, so a stop or seek
    // waits for one step at most. Pictures go first while their queue has room, then packets are
    // read to top up the sound.
    void decodeLoop() {
        _packet.reset(av_packet_alloc());
        _frame.reset(av_frame_alloc());
        _transfer.reset(av_frame_alloc());
        for (;;) {
            bool roomForFrames = false;
            bool audioLow = false;
            // Negative means no seek; seek() clamps its targets to 0 or more.
            double seekTo = -1.0;
            {
                std::unique_lock lock(_s.mutex);
                _s.wake.wait(lock, [&] {
                    // _videoDone and _demuxEof keep the thread asleep after the end of the file;
                    // without them the free queue space would make it spin.
                    roomForFrames = _s.frames.size() < MAX_QUEUED_FRAMES && !_videoDone;
                    audioLow = !_s.audioEof && _s.pcm.size() < audioAheadSamples() && !_demuxEof &&
                               _videoPackets.size() < MAX_VIDEO_PACKETS;
                    return _s.stop || _s.seekRequested || roomForFrames || audioLow;
                });
                if (_s.stop) return;
                if (_s.seekRequested) {
                    _s.seekRequested = false;
                    seekTo = _s.seekTarget;
                }
                // Copied under the same lock that reads the seek request, so the serial matches
                // the position decoded from. Of several seeks made meanwhile only the last target
                // is used.
                _serial = _s.serial;
            }
            if (seekTo >= 0.0) {
                seekFile(seekTo);
            } else if (roomForFrames && (!_videoPackets.empty() || _demuxEof)) {
                decodeVideoStep();
            } else if (!_demuxEof) {
                readPacket();
            }
        }
    }

    // With 48000 Hz stereo the mark is 96000 samples.
    std::size_t audioAheadSamples() const {
        return static_cast<std::size_t>(AUDIO_AHEAD_SECONDS * (_audio ? _audio->sample_rate : 0) * _audioChannels);
    }

    // Moves to a point at or before the target and lets _skipBefore drop what lies between, since
    // decoding has to start at a key picture. The start time is added back: target 2.5 in a file
    // starting at 1.4 becomes 3900000 microseconds.
    void seekFile(double target) {
        auto timestamp = static_cast<std::int64_t>((target + _startTime) * AV_TIME_BASE);
        int r = avformat_seek_file(_format.get(), -1, std::numeric_limits<std::int64_t>::min(), timestamp, timestamp, 0);
        if (r < 0) r = av_seek_frame(_format.get(), -1, timestamp, AVSEEK_FLAG_BACKWARD);
        if (r < 0) Log::warning("Cannot seek video " + _s.file.string() + ": " + errorText(r));
        // Besides dropping old data, the flush takes a codec out of the drained state that a null
        // packet puts it in; without it no packet would be accepted after a seek from the end.
        avcodec_flush_buffers(_video.get());
        if (_audio) avcodec_flush_buffers(_audio.get());
        _videoPackets.clear();
        _demuxEof = false;
        _videoFlushSent = false;
        _videoDone = false;
        _skipBefore = target;
        std::lock_guard lock(_s.mutex);
        _s.videoEof = false;
        _s.audioEof = !_audio;
    }

    // Any read error is treated as the end of the file. Video packets are cloned because the one
    // packet object is reused for the next read.
    void readPacket() {
        int r = av_read_frame(_format.get(), _packet.get());
        if (r < 0) {
            _demuxEof = true;
            finishAudio();
            return;
        }
        if (_packet->stream_index == _videoIndex) {
            _videoPackets.emplace_back(av_packet_clone(_packet.get()));
        } else if (_packet->stream_index == _audioIndex) {
            if (avcodec_send_packet(_audio.get(), _packet.get()) == 0) receiveAudio();
        }
        av_packet_unref(_packet.get());
    }

    // A null packet makes the codec give out the frames it still holds. The end is marked only
    // after those are queued, and waiters are woken even if no sample came.
    void finishAudio() {
        if (_audio) {
            avcodec_send_packet(_audio.get(), nullptr);
            receiveAudio();
        }
        {
            std::lock_guard lock(_s.mutex);
            if (_serial == _s.serial) _s.audioEof = true;
        }
        _s.soundAdded.notify_all();
    }

    // One unit of picture work: take out a decoded picture, or feed the decoder a packet.
    void decodeVideoStep() {
        int r = avcodec_receive_frame(_video.get(), _frame.get());
        if (r == 0) {
            emitPicture();
            av_frame_unref(_frame.get());
            return;
        }
        // The codec wants input. This step runs without packets only at the end of the file, so an
        // empty queue here means it is time to drain, and that is asked for once.
        if (r == AVERROR(EAGAIN)) {
            if (!_videoPackets.empty()) {
                PacketPtr packet = std::move(_videoPackets.front());
                _videoPackets.pop_front();
                avcodec_send_packet(_video.get(), packet.get()); // a damaged packet is skipped
            } else if (!_videoFlushSent) {
                avcodec_send_packet(_video.get(), nullptr);
                _videoFlushSent = true;
            }
            return;
        }
        // The end of the pictures (or a decoder that gave up).
        _videoDone = true;
        // Stays false once a picture has been queued, also across seeks, so the failure notice is
        // for files that never gave one.
        bool nothingShown = !_announcedFirstFrame;
        {
            std::lock_guard lock(_s.mutex);
            if (_serial == _s.serial) _s.videoEof = true; // else the end of a stretch since sought away from
        }
        _s.framesAdded.notify_all();
        if (nothingShown) {
            Log::warning("No picture could be decoded from video " + _s.file.string());
            _s.listener(Notice::Failed, VideoErrorCode::DecodeFailed);
        }
    }

    void emitPicture() {
        AVFrame* source = _frame.get();
        // Tested for each picture, as the codec may have chosen a software format although a
        // device is attached; such pictures are used directly.
        if (_hardwareFormat != AV_PIX_FMT_NONE && source->format == _hardwareFormat) {
            if (av_hwframe_transfer_data(_transfer.get(), source, 0) < 0) return;
            source = _transfer.get();
        }
        // Read from _frame and not from source: the transfer copies pixels, not timestamps.
        double time = seconds(_frame->best_effort_timestamp, _format->streams[_videoIndex]->time_base);
        // After a seek keep the picture that is on screen at the target, drop those before it.
        if (time + _frameDuration <= _skipBefore + 1e-6) {
            av_frame_unref(_transfer.get());
            return;
        }
        VideoFrame picture;
        {
            std::lock_guard lock(_s.mutex);
            if (!_s.spare.empty()) {
                picture = std::move(_s.spare.back());
                _s.spare.pop_back();
            }
        }
        picture.time = time;
        picture.width = source->width;
        picture.height = source->height;
        picture.rgba.resize(static_cast<std::size_t>(source->width) * source->height * 4);
        // The call takes over the old scaler and returns it or a new one if size or format
        // changed, hence release() before reset().
        _scaler.reset(sws_getCachedContext(_scaler.release(), source->width, source->height,
                                           static_cast<AVPixelFormat>(source->format), source->width, source->height,
                                           AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        bool converted = false;
        if (_scaler) {
            std::uint8_t* planes[4] = {picture.rgba.data(), nullptr, nullptr, nullptr};
            int strides[4] = {source->width * 4, 0, 0, 0};
            converted = sws_scale(_scaler.get(), source->data, source->linesize, 0, source->height, planes, strides) > 0;
        }
        av_frame_unref(_transfer.get());
        if (!converted) return;
        bool first = false;
        {
            std::lock_guard lock(_s.mutex);
            // Conversion ran without the lock, so the serial is checked in the same locked section
            // that queues the picture.
            if (_serial != _s.serial) return; // a seek came in meanwhile
            _s.frames.push_back(std::move(picture));
            first = !_announcedFirstFrame;
            _announcedFirstFrame = true;
        }
        _s.framesAdded.notify_all();
        if (first) _s.listener(Notice::FirstFrame, VideoErrorCode::None);
    }

    // Takes out every frame the codec has ready, so that it accepts the next packet. The start
    // time is read before the frame is released.
    void receiveAudio() {
        while (avcodec_receive_frame(_audio.get(), _frame.get()) == 0) {
            AVFrame* frame = _frame.get();
            int rate = _audio->sample_rate;
            double start = seconds(frame->best_effort_timestamp, _format->streams[_audioIndex]->time_base);
            // An upper bound that includes samples held in the resampler; swr_convert returns how
            // many frames were really written.
            int capacity = swr_get_out_samples(_resampler.get(), frame->nb_samples);
            _samples.resize(static_cast<std::size_t>(std::max(capacity, 0)) * _audioChannels);
            std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(_samples.data())};
            int frames = swr_convert(_resampler.get(), out, capacity, const_cast<const std::uint8_t**>(frame->extended_data),
                                     frame->nb_samples);
            av_frame_unref(frame);
            if (frames <= 0) continue;
            // Samples before a seek target are not played.
            int skip = 0;
            // At 48000 Hz with the target at 10.0, a frame starting at 9.98 loses 960 of its 1024
            // sample frames, and one starting at 9.9 loses all of them.
            if (start < _skipBefore) skip = std::min(frames, static_cast<int>(std::llround((_skipBefore - start) * rate)));
            std::lock_guard lock(_s.mutex);
            // Frames still inside the codec are thrown away by the flush in seekFile().
            if (_serial != _s.serial) return;
            _s.pcm.insert(_s.pcm.end(), _samples.begin() + static_cast<long>(skip) * _audioChannels,
                          _samples.begin() + static_cast<long>(frames) * _audioChannels);
            _s.soundAdded.notify_all();
        }
    }

    Shared& _s;
    std::unique_ptr<AVFormatContext, FormatCloser> _format;
    std::unique_ptr<AVCodecContext, CodecCloser> _video;
    std::unique_ptr<AVCodecContext, CodecCloser> _audio;
    std::unique_ptr<SwsContext, ScaleFreer> _scaler;
    std::unique_ptr<SwrContext, ResampleFreer> _resampler;
    std::unique_ptr<AVPacket, PacketFreer> _packet;
    std::unique_ptr<AVFrame, FrameFreer> _frame;
    std::unique_ptr<AVFrame, FrameFreer> _transfer;
    // Compressed pictures read but not yet fed to the codec; used by the worker alone, so no lock
    // is needed.
    std::deque<PacketPtr> _videoPackets;
    std::vector<std::int16_t> _samples;
    AVPixelFormat _hardwareFormat = AV_PIX_FMT_NONE;
    int _videoIndex = -1;
    int _audioIndex = -1;
    int _audioChannels = 0;
    double _startTime = 0.0;
    double _frameDuration = 1.0 / 30.0;
    // Play time of the last seek target. The -1 before any seek lets through first timestamps
    // slightly below zero.
    double _skipBefore = -1.0;
    std::uint64_t _serial = 0;
    bool _demuxEof = false;
    bool _videoFlushSent = false;
    bool _videoDone = false;
    bool _announcedFirstFrame = false;
};

// The log level is global to FFmpeg, so it is set once per process. The thread starts last, when
// the fields it reads without the lock are filled, and holds its own reference to them.
VideoDecoder::VideoDecoder(std::filesystem::path file, VideoDecoderSettings settings, Listener listener)
    : _shared(std::make_shared<Shared>()) {
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_ERROR); });
    _shared->file = std::move(file);
    _shared->settings = settings;
    _shared->listener = std::move(listener);
    _thread = std::thread([shared = _shared] { Worker(*shared).run(); });
}

// Must not run on the decoder thread, for instance from the listener, since a thread cannot join
// itself.
VideoDecoder::~VideoDecoder() {
    {
        std::lock_guard lock(_shared->mutex);
        _shared->stop = true;
    }
    _shared->wake.notify_all();
    _thread.join();
}

VideoDecoder::Info VideoDecoder::info() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->info;
}

// With pictures at 0, 0.04 and 0.08 and time 0.05, the loop passes over 0, ends with 0.04 in shown
// and leaves 0.08 queued. Each picture replaced on the way goes to the spare buffers.
bool VideoDecoder::takeFrame(double time, VideoFrame& shown, std::chrono::milliseconds wait) {
    std::unique_lock lock(_shared->mutex);
    auto& frames = _shared->frames;
    auto deadline = std::chrono::steady_clock::now() + wait;
    bool took = false;
    for (;;) {
        // Nothing on screen yet: the earliest picture is better than none.
        while (!frames.empty() && (frames.front().time <= time + 1e-6 || shown.rgba.empty())) {
            if (!shown.rgba.empty()) _shared->spare.push_back(std::move(shown));
            shown = std::move(frames.front());
            frames.pop_front();
            took = true;
        }
        // Sent before waiting, because the worker may be asleep on a full queue that was just
        // emptied.
        _shared->wake.notify_one();
        // A queued picture later than `time` proves nothing more is due now.
        if (!frames.empty() || _shared->videoEof || wait.count() <= 0) break;
        if (_shared->framesAdded.wait_until(lock, deadline) == std::cv_status::timeout) break;
    }
    return took;
}

// For 0.125 s at 44100 Hz stereo, 5512.5 is rounded up to 5513 frames, or 11026 samples. The
// worker aims to keep one second ahead, so asking for more may use up the whole wait. Before the
// file is open the rate is 0 and the call returns at once.
void VideoDecoder::waitForSound(double seconds, std::chrono::milliseconds wait) {
    std::unique_lock lock(_shared->mutex);
    const auto wanted = static_cast<std::size_t>(std::ceil(seconds * _shared->info.audioRate)) *
                        static_cast<std::size_t>(_shared->info.audioChannels);
    _shared->soundAdded.wait_for(lock, wait, [&] { return _shared->audioEof || _shared->pcm.size() >= wanted; });
}

bool VideoDecoder::videoEnded() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->videoEof && _shared->frames.empty();
}

// Returns at once; the worker moves the file position later. The queues are emptied here under the
// same lock that raises the serial, so no reader gets old pictures or sound after this call.
void VideoDecoder::seek(double seconds) {
    {
        std::lock_guard lock(_shared->mutex);
        _shared->seekRequested = true;
        _shared->seekTarget = std::max(0.0, seconds);
        ++_shared->serial;
        for (auto& frame : _shared->frames) _shared->spare.push_back(std::move(frame));
        _shared->frames.clear();
        _shared->pcm.clear();
        _shared->videoEof = false;
        _shared->audioEof = !_shared->info.hasAudio;
    }
    _shared->wake.notify_all();
}

// Null before the file is open too, as hasAudio is still false. Streams from several calls would
// share one queue, each sample going to whichever reads first.
std::unique_ptr<AudioStream> VideoDecoder::audioStream() {
    if (!info().hasAudio) return nullptr;
    return std::make_unique<TrackStream>(_shared);
}

} // namespace engine
