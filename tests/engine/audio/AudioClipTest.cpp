/*
 * Generates sound files and loads them as clips, checking metadata, the choice between decoding
 * and streaming, and the refusal of unusable input. The format tests run one body over several
 * codecs. The loading tests add a log observer to the audio fixture, because a failed load is
 * reported by a null clip together with a warning.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine::test {
namespace {

struct FormatCase {
    const char* extension;
    int format;
    int rate;
    double lengthTolerance; // lossy codecs pad or trim a little
};

// AudioFixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AudioClipFormats : public AudioFixture, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(AudioClipFormats, LoadsNameLengthChannelsAndRate) {
    const FormatCase& c = GetParam();
    Tone tone{.seconds = 1.0, .rate = c.rate, .channels = 2, .format = c.format};
    auto path = file(std::string("tone.") + c.extension);
    writeTone(path, tone);

    auto clip = AudioClip::loadFile(path, "Sounds/tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->resourcePath(), "Sounds/tone");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->rate(), c.rate);
    EXPECT_NEAR(clip->length(), 1.0, c.lengthTolerance);
    // One second is short enough for automatic mode to decode the whole clip into a buffer.
    EXPECT_FALSE(clip->isStreamed());
    EXPECT_NE(clip->buffer(), 0u);
}

// Lossless formats must match the length almost exactly, while lossy ones get slack. Opus does not
// support 44100 Hz, hence its 48000. The extension becomes the test name suffix, so it must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Formats, AudioClipFormats,
                         ::testing::Values(FormatCase{"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1e-9},
                                           FormatCase{"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 1e-9},
                                           FormatCase{"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 0.01},
                                           FormatCase{"opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, 0.03},
                                           FormatCase{"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100,
                                                      0.06}),
                         [](const auto& info) { return std::string(info.param.extension); });

class AudioClipLoading : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // The callback captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        _observer = Log::addObserver([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::removeObserver(_observer);
        AudioFixture::TearDown();
    }
    std::vector<std::string> warnings;

private:
    int _observer = 0;
};

TEST_F(AudioClipLoading, MissingOrGarbageFileIsNullWithAWarningNamingIt) {
    auto garbage = file("noise.wav");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loading.
    std::ofstream(garbage) << "this is not a sound file";
    for (const auto& path : {file("missing.wav"), garbage}) {
        // Cleared for each path, so the count of one applies to a single load.
        warnings.clear();
        EXPECT_EQ(AudioClip::loadFile(path, "x"), nullptr);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(path.string()), std::string::npos) << warnings[0];
    }
}

TEST_F(AudioClipLoading, LongClipsStreamShortOnesDecode) {
    auto shortClip = toneClip({.seconds = 2.0, .rate = 8000}, AudioClipLoadMode::Automatic, "short");
    // One second above the threshold makes automatic mode stream, and the length must still be
    // known without decoding into a buffer.
    auto longClip = toneClip({.seconds = AudioClip::STREAM_ABOVE_SECONDS + 1, .rate = 8000},
                             AudioClipLoadMode::Automatic, "long");
    // Same length as the short clip, so only the explicit mode can explain the streaming.
    auto forced = toneClip({.seconds = 2.0, .rate = 8000}, AudioClipLoadMode::Streamed, "forced");
    EXPECT_FALSE(shortClip->isStreamed());
    EXPECT_TRUE(longClip->isStreamed());
    EXPECT_TRUE(forced->isStreamed());
    EXPECT_NEAR(longClip->length(), AudioClip::STREAM_ABOVE_SECONDS + 1, 1e-9);
    EXPECT_NE(forced->openStream(), nullptr);
}

TEST_F(AudioClipLoading, MoreThanTwoChannelsIsRefused) {
    auto path = file("surround.wav");
    // The file itself is valid; the six channels are what gets it refused.
    writeTone(path, {.seconds = 0.1, .channels = 6});
    EXPECT_EQ(AudioClip::loadFile(path, "surround"), nullptr);
    EXPECT_EQ(warnings.size(), 1u);
}

} // namespace
} // namespace engine::test
