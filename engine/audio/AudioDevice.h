#pragma once
// The process-wide sound output. Normally OpenAL Soft's default device; when none can be
// opened (servers, CI, machines without a sound card) a loopback device that we render
// ourselves, in step with the game clock, so sounds still advance and finish.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioVoice;

class AudioDevice {
public:
    static constexpr int DEFAULT_LOOPBACK_RATE = 48000;
    // Setting this environment variable to "loopback" makes instance() skip the sound card.
    static constexpr const char* DEVICE_ENV = "CAIET_AUDIO_DEVICE";

    // The open device; opens the default one (or the loopback one, see DEVICE_ENV) on first use.
    static AudioDevice& instance();
    // The open device, or null; never opens one.
    static AudioDevice* opened();
    // Replace the open device. Misuse (std::logic_error) while voices still exist.
    static AudioDevice& openLoopback(int rate = DEFAULT_LOOPBACK_RATE);
    static AudioDevice& openDefault();
    static void shutdown();

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isLoopback() const { return _loopback; }
    int rate() const { return _rate; }
    const std::string& name() const { return _name; }
    // Changes each time a device is opened; buffers made on an older device are invalid.
    std::uint64_t generation() const { return _generation; }

    // Once per frame: refills streams, reports finished voices and, on the loopback device,
    // renders the audio of `unscaledDelta` seconds (kept in lastRender()).
    void update(double unscaledDelta);

    // Loopback only (std::logic_error otherwise): renders `frames` stereo frames as
    // interleaved floats, refilling streams as it goes.
    std::vector<float> render(int frames);
    const std::vector<float>& lastRender() const { return _lastRender; }

    // Voices register themselves so the device can service them.
    void attach(AudioVoice* voice);
    void detach(AudioVoice* voice);

private:
    struct Handles;
    explicit AudioDevice(std::unique_ptr<Handles> handles, bool loopback, int rate, std::string name);
    static std::unique_ptr<AudioDevice> openDefaultOrLoopback(bool allowHardware);
    static std::unique_ptr<AudioDevice> makeLoopback(int rate);
    static void replace(std::unique_ptr<AudioDevice> device);

    void serviceVoices();
    void renderInto(float* out, int frames);

    std::unique_ptr<Handles> _handles;
    bool _loopback;
    int _rate;
    std::string _name;
    std::uint64_t _generation;
    double _pendingFrames = 0.0;
    std::vector<AudioVoice*> _voices;
    std::vector<float> _lastRender;
};

} // namespace engine
