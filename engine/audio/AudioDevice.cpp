/*
 * Owns the one open OpenAL device and keeps the voices attached to it running. The device is
 * opened on first use, on sound hardware if possible and otherwise as a loopback device whose
 * audio is rendered here. An update services the voices, which refills their streams and collects
 * those that ended; on loopback it also renders the elapsed time in chunks, servicing between
 * them. The device cannot be replaced while voices are attached, because their OpenAL sources live
 * in its context.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioVoice.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

// Small enough that streams are refilled between chunks, as they would be by a sound card's
// periodic callbacks.
constexpr int RENDER_CHUNK_FRAMES = 1024;
// Must agree with the stereo format requested in makeLoopback(), since the render buffers are
// sized from it.
constexpr int OUTPUT_CHANNELS = 2;

// Never destroyed: clips cached in other static holders may be released after it at exit
// and still ask for the device.
std::unique_ptr<AudioDevice>& current() {
    static auto* device = new std::unique_ptr<AudioDevice>();
    return *device;
}

// The first device gets 1, so the initial generation 0 of a clip matches no device.
std::uint64_t nextGeneration() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

bool loopbackForced() {
    const char* value = std::getenv(AudioDevice::DEVICE_ENV);
    return value && std::string_view(value) == "loopback";
}

} // namespace

// Owns the raw OpenAL handles. It is created before the device is opened, so a failure halfway
// releases what was already acquired.
struct AudioDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

    ~Handles() {
        // The replacement device is opened and made current before the old one is destroyed, so
        // the old handles may clear the current context only if it is still their own. The context
        // must go before its device, which cannot close while it has contexts.
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

AudioDevice::AudioDevice(std::unique_ptr<Handles> handles, bool loopback, int rate, std::string name)
    : _handles(std::move(handles)), _loopback(loopback), _rate(rate), _name(std::move(name)),
      _generation(nextGeneration()) {}

// Defined here because Handles is an incomplete type in the header, and unique_ptr needs the full
// type to delete it.
AudioDevice::~AudioDevice() = default;

AudioDevice& AudioDevice::instance() {
    // The environment variable counts only on this path; openDefault() tries the hardware whatever
    // it says.
    if (!current()) current() = openDefaultOrLoopback(!loopbackForced());
    return *current();
}

AudioDevice* AudioDevice::opened() { return current().get(); }

AudioDevice& AudioDevice::openLoopback(int rate) {
    if (rate <= 0) throw std::invalid_argument("AudioDevice::openLoopback: rate must be positive");
    replace(makeLoopback(rate));
    return *current();
}

AudioDevice& AudioDevice::openDefault() {
    replace(openDefaultOrLoopback(true));
    return *current();
}

void AudioDevice::shutdown() { replace(nullptr); }

void AudioDevice::replace(std::unique_ptr<AudioDevice> device) {
    if (current() && !current()->_voices.empty())
        throw std::logic_error("AudioDevice: cannot replace the device while audio sources exist");
    current().reset();
    current() = std::move(device);
}

std::unique_ptr<AudioDevice> AudioDevice::openDefaultOrLoopback(bool allowHardware) {
    if (allowHardware) {
        // Local to this block: if the device opens but its context fails, leaving the block closes
        // it before the loopback device is made.
        auto handles = std::make_unique<Handles>();
        handles->device = alcOpenDevice(nullptr);
        if (handles->device) {
            const char* name = alcGetString(handles->device, ALC_DEVICE_SPECIFIER);
            std::string deviceName = name ? name : "default";
            handles->context = alcCreateContext(handles->device, nullptr);
            if (handles->context && alcMakeContextCurrent(handles->context)) {
                ALCint rate = 0;
                alcGetIntegerv(handles->device, ALC_FREQUENCY, 1, &rate);
                Log::info("Audio device: " + deviceName);
                return std::unique_ptr<AudioDevice>(
                    new AudioDevice(std::move(handles), false, rate > 0 ? rate : DEFAULT_LOOPBACK_RATE,
                                    deviceName));
            }
        }
        // exchange() returns the previous value, so only the first failure in the process is
        // logged.
        static std::atomic<bool> warned{false};
        if (!warned.exchange(true)) Log::warning("No sound device could be opened, continuing without sound");
    }
    return makeLoopback(DEFAULT_LOOPBACK_RATE);
}

std::unique_ptr<AudioDevice> AudioDevice::makeLoopback(int rate) {
    auto handles = std::make_unique<Handles>();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        throw std::runtime_error("OpenAL: the ALC_SOFT_loopback extension is missing");
    // The loopback functions belong to an OpenAL Soft extension, so they are looked up by name at
    // run time.
    auto openLoopbackDevice =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    handles->renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    handles->device = openLoopbackDevice ? openLoopbackDevice(nullptr) : nullptr;
    if (!handles->device || !handles->renderSamples)
        throw std::runtime_error("OpenAL: cannot open a loopback device");
    // Key and value pairs ended by a 0. The float sample type has to match the float buffers
    // passed to renderSamples.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, rate, 0};
    handles->context = alcCreateContext(handles->device, attributes);
    if (!handles->context || !alcMakeContextCurrent(handles->context))
        throw std::runtime_error("OpenAL: cannot create a loopback context at " + std::to_string(rate) + " Hz");
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(handles), true, rate, "loopback"));
}

// The list holds plain pointers and owns nothing, so a voice has to detach before it goes away.
void AudioDevice::attach(AudioVoice* voice) { _voices.push_back(voice); }

void AudioDevice::detach(AudioVoice* voice) { std::erase(_voices, voice); }

void AudioDevice::serviceVoices() {
    // A finished-handler may destroy voices (its own or others), so it runs after the sweep
    // and only for voices that still exist.
    std::vector<AudioVoice*> finished;
    // service() switches an ended voice to Stopped, so the next sweep does not collect the same
    // ending again.
    for (AudioVoice* voice : _voices)
        if (voice->service()) finished.push_back(voice);
    for (AudioVoice* voice : finished)
        if (std::find(_voices.begin(), _voices.end(), voice) != _voices.end()) voice->notifyFinished();
}

void AudioDevice::update(double unscaledDelta) {
    if (!_loopback) {
        serviceVoices();
        return;
    }
    // The fraction of a frame is carried over so that sound does not drift from the clock. At
    // 48000 Hz, steps of 0.01001 s are worth 480.48 frames each: the first two render 480, and the
    // third has 481.44 waiting and renders 481. Negative deltas count as zero.
    _pendingFrames += std::max(0.0, unscaledDelta) * _rate;
    int frames = static_cast<int>(std::floor(_pendingFrames));
    _pendingFrames -= frames;
    _lastRender.resize(static_cast<std::size_t>(frames) * OUTPUT_CHANNELS);
    renderInto(_lastRender.data(), frames);
    // renderInto() does nothing for zero frames, but gain changes and stream refills must still go
    // through when the clock stands still or the step is tiny.
    if (frames == 0) serviceVoices();
}

// Separate from the clock: neither the carried fraction nor lastRender() changes here.
std::vector<float> AudioDevice::render(int frames) {
    if (!_loopback) throw std::logic_error("AudioDevice::render: only the loopback device can be rendered");
    if (frames < 0) throw std::invalid_argument("AudioDevice::render: negative frame count");
    std::vector<float> out(static_cast<std::size_t>(frames) * OUTPUT_CHANNELS);
    renderInto(out.data(), frames);
    return out;
}

void AudioDevice::renderInto(float* out, int frames) {
    // 2500 frames are rendered as 1024, 1024 and 452, with the voices serviced before each chunk.
    for (int done = 0; done < frames;) {
        serviceVoices();
        int chunk = std::min(RENDER_CHUNK_FRAMES, frames - done);
        _handles->renderSamples(_handles->device, out + static_cast<std::size_t>(done) * OUTPUT_CHANNELS, chunk);
        done += chunk;
    }
    // One more pass after the last chunk, so a sound that ended within it is reported in this call
    // and not in the next.
    if (frames > 0) serviceVoices();
}

} // namespace engine
