/*
 * Checks loading, timing, refusal and mixing of the audio layer's numbered voices on the headless
 * backend. The fixture opens the device first, since loading is refused without it. A test then
 * loads raw PCM bytes into a voice and plays it. From there it either moves the virtual clock on
 * and asks whether the voice still plays, or calls the mixer directly and reads the samples it
 * wrote.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/headless/headless.h"

namespace {

class NullAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        ASSERT_TRUE(platform::open_audio());
    }
    // One test closes the device itself, so this can be a second close and must be harmless then.
    void TearDown() override { platform::close_audio(); }

    // A mono 16-bit sound of the given length at 22,050 samples a second, every sample the same.
    static std::vector<std::uint8_t> constant_sound(int frames, std::int16_t value)
    {
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < frames; ++i) {
            // The low byte goes first: 16000 is 0x3E80 and is stored as 0x80, 0x3E.
            bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
        }
        return bytes;
    }
};

}  // namespace

TEST_F(NullAudio, SoundPlaysForItsLengthInVirtualTime)
{
    platform::PCM_FORMAT format;  // 22,050 mono 16-bit
    ASSERT_TRUE(platform::load_voice(3, format, constant_sound(22050 / 2, 0)));  // half a second
    ASSERT_TRUE(platform::load_voice(4, format, constant_sound(10, 0)));
    ASSERT_TRUE(platform::play_voice(3, false));
    ASSERT_TRUE(platform::play_voice(4, true));
    EXPECT_TRUE(platform::voice_is_playing(3));
    // 11,025 frames at 22,050 a second last half a second. One tick short of that the voice must
    // still play, and the next tick ends it.
    platform::advance_virtual_clock(platform::ticks_per_second / 2 - 1);
    EXPECT_TRUE(platform::voice_is_playing(3));
    platform::advance_virtual_clock(1);
    EXPECT_FALSE(platform::voice_is_playing(3));
    // The looping voice never finishes, however long the clock runs; it plays until stopped.
    platform::advance_virtual_clock(platform::ticks_per_second * 3600);
    EXPECT_TRUE(platform::voice_is_playing(4));
    platform::stop_voice(4);
    EXPECT_FALSE(platform::voice_is_playing(4));
    // Played again from the start.
    ASSERT_TRUE(platform::play_voice(3, false));
    EXPECT_TRUE(platform::voice_is_playing(3));
}

TEST_F(NullAudio, BadVoicesAndFormatsAreRefused)
{
    platform::PCM_FORMAT format;
    EXPECT_FALSE(platform::load_voice(-1, format, constant_sound(10, 0)));
    EXPECT_FALSE(platform::load_voice(platform::audio_voice_count, format, constant_sound(10, 0)));
    platform::PCM_FORMAT bad = format;
    bad.channels = 3;
    EXPECT_FALSE(platform::load_voice(0, bad, constant_sound(10, 0)));
    // Starting again from the good format leaves one wrong field at a time, so each refusal has a
    // single cause.
    bad = format;
    bad.bits_per_sample = 24;
    EXPECT_FALSE(platform::load_voice(0, bad, constant_sound(10, 0)));
    EXPECT_FALSE(platform::play_voice(5, false));  // nothing loaded
    EXPECT_FALSE(platform::voice_is_playing(11));
    platform::close_audio();
    EXPECT_FALSE(platform::load_voice(0, format, constant_sound(10, 0)));  // no device
}

TEST_F(NullAudio, MixerAppliesPanAndAttenuation)
{
    struct CASE {
        int pan, attenuation;
        int left, right;  // expected output for a constant 16000, within 1%
    };
    // Levels are in hundredths of a decibel: -600 is -6 dB, a factor of about 0.501, and 16000
    // becomes about 8018. Negative pan quietens the right side, positive pan the left.
    const CASE cases[] = {
        {0, 0, 16000, 16000},
        {-10000, 0, 16000, 0},   // left only
        {10000, 0, 0, 16000},    // right only
        {0, -600, 8018, 8018},   // -6 dB
        {0, -10000, 0, 0},       // silent
        {-600, 0, 16000, 8018},  // right attenuated by 6 dB
    };
    platform::PCM_FORMAT format;
    // The same rate as the mixer's output, so no resampling affects the levels.
    format.samples_per_second = 44100;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pan " << c.pan << " attenuation " << c.attenuation);
        ASSERT_TRUE(platform::load_voice(0, format, constant_sound(1000, 16000)));
        platform::set_voice_pan(0, c.pan);
        platform::set_voice_attenuation(0, c.attenuation);
        ASSERT_TRUE(platform::play_voice(0, false));
        std::vector<std::int16_t> out(2 * 100);
        platform::detail::mix_voices(out.data(), 100, 44100);
        // Output is interleaved left and right, so 50 and 51 are the two sides of frame 25.
        EXPECT_NEAR(out[50], c.left, 160);
        EXPECT_NEAR(out[51], c.right, 160);
    }
}

TEST_F(NullAudio, MixerEndsOnceAndLoopsForever)
{
    platform::PCM_FORMAT format;
    format.bits_per_sample = 8;
    format.samples_per_second = 22050;
    std::vector<std::uint8_t> loud(500, 255);  // 8-bit unsigned: 255 is near full positive
    ASSERT_TRUE(platform::load_voice(1, format, loud));
    ASSERT_TRUE(platform::play_voice(1, false));
    std::vector<std::int16_t> out(2 * 1200);
    platform::detail::mix_voices(out.data(), 1200, 44100);  // 500 source frames last 1,000 output frames
    // Unsigned 8-bit samples centre on 128, so 255 becomes 127, scaled by 256 to 32512.
    EXPECT_EQ(out[2 * 10], 127 * 256);
    EXPECT_EQ(out[2 * 999], 127 * 256);
    // Frame 999 is the last to sound; the rest of the buffer must be silent.
    EXPECT_EQ(out[2 * 1000], 0);
    EXPECT_FALSE(platform::voice_is_playing(1));
    ASSERT_TRUE(platform::play_voice(1, true));
    platform::detail::mix_voices(out.data(), 1200, 44100);
    // Output frame 1199 falls near source frame 599, past the 500 loaded, so sound here shows that
    // the voice wrapped round.
    EXPECT_EQ(out[2 * 1199], 127 * 256);
    EXPECT_TRUE(platform::voice_is_playing(1));
}
