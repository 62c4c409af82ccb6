/*
 * Holds a fixed set of PCM voices behind one lock and mixes them in software into 16-bit stereo. A
 * caller opens the device, loads a voice, sets its pan and attenuation and plays it; loading
 * resets both settings, so they have to come after it. With a real device, mix_voices runs on the
 * audio thread, moves each playing voice forward and stops it at its end. On a virtual device the
 * clock decides instead, and a voice is found to have ended when voice_is_playing asks.
 */
#include "platform/audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/little_endian.h"

namespace platform {
namespace {

struct VOICE {
    PCM_FORMAT format;
    std::vector<std::uint8_t> samples;
    std::size_t frames = 0;
    int pan = 0;
    int attenuation = 0;
    bool loaded = false;
    bool playing = false;
    bool loop = false;
    std::uint64_t position = 0;  // source frames, 32.32 fixed point
    std::uint64_t start_tick = 0;
};

struct MIXER {
    std::mutex lock;  // the SDL audio callback runs on its own thread
    std::array<VOICE, audio_voice_count> voices;
    bool open = false;
    bool virtual_time = false;
    int samples_per_second = 0;
};

MIXER mixer;

bool valid_voice(int voice) { return voice >= 0 && voice < audio_voice_count; }

std::size_t bytes_per_frame(const PCM_FORMAT& format)
{
    return static_cast<std::size_t>(format.channels) * (format.bits_per_sample / 8);
}

std::uint64_t length_in_ticks(const VOICE& voice)
{
    auto rate = static_cast<std::uint64_t>(voice.format.samples_per_second);
    // Rounds up, so that even one frame at 22050 Hz lasts (4000 + 22049) / 22050 = 1 tick and not
    // 0. The rate check in load_voice keeps the divisor above zero.
    return (voice.frames * ticks_per_second + rate - 1) / rate;
}

// Hundredths of a decibel (0 or less) as an amplitude factor.
double gain_of(int hundredths)
{
    // For example, -2000 gives 10 to the power -1, or 0.1; the lowest value is made true silence
    // instead of a tiny gain.
    hundredths = std::clamp(hundredths, -10000, 0);
    return hundredths <= -10000 ? 0.0 : std::pow(10.0, hundredths / 2000.0);
}

// A voice on the null device has finished once its length has passed on the virtual clock.
void settle_virtual_voice(VOICE& voice)
{
    if (mixer.virtual_time && voice.playing && !voice.loop && clock_ticks() - voice.start_tick >= length_in_ticks(voice))
        voice.playing = false;
}

void read_frame(const VOICE& voice, std::size_t index, int& left, int& right)
{
    const std::uint8_t* at = voice.samples.data() + index * bytes_per_frame(voice.format);
    auto sample = [&](int channel) {
        // Unsigned 8-bit samples rest at 128, so this centres them and widens them to the 16-bit
        // range: 0 becomes -32768 and 255 becomes 32512.
        if (voice.format.bits_per_sample == 8) return (static_cast<int>(at[channel]) - 128) * 256;
        return static_cast<int>(load_le<std::int16_t>(at + channel * 2));
    };
    left = sample(0);
    right = voice.format.channels == 2 ? sample(1) : left;
}

}  // namespace

bool open_audio()
{
    // The lock is held until the rate and mode are stored, so a callback that starts early waits
    // in mix_voices.
    std::lock_guard guard(mixer.lock);
    if (mixer.open) return true;
    const auto& ops = detail::backend();
    int rate = 0;
    if (!ops.open_audio(rate)) return false;
    mixer.open = true;
    mixer.virtual_time = ops.virtual_audio;
    mixer.samples_per_second = rate;
    return true;
}

void close_audio()
{
    {
        // This lock must be let go before the device is closed: a callback still running needs it
        // to finish, and closing may wait for that callback.
        std::lock_guard guard(mixer.lock);
        if (!mixer.open) return;
    }
    detail::backend().close_audio();  // stops the callback before the voices go
    std::lock_guard guard(mixer.lock);
    for (auto& voice : mixer.voices) voice = VOICE{};
    mixer.open = false;
}

bool audio_is_open()
{
    std::lock_guard guard(mixer.lock);
    return mixer.open;
}

bool load_voice(int voice, const PCM_FORMAT& format, std::vector<std::uint8_t> samples)
{
    if (!valid_voice(voice)) return false;
    if (format.channels != 1 && format.channels != 2) return false;
    if (format.bits_per_sample != 8 && format.bits_per_sample != 16) return false;
    if (format.samples_per_second < 1000 || format.samples_per_second > 192000) return false;
    std::lock_guard guard(mixer.lock);
    if (!mixer.open) return false;
    VOICE& slot = mixer.voices[voice];
    slot = VOICE{};
    slot.format = format;
    // The size has to be read before the samples are moved away. Division drops a partial frame at
    // the end: 10 bytes of 16-bit stereo make 2 frames.
    slot.frames = samples.size() / bytes_per_frame(format);
    slot.samples = std::move(samples);
    slot.loaded = true;
    return true;
}

void set_voice_pan(int voice, int pan)
{
    if (!valid_voice(voice)) return;
    std::lock_guard guard(mixer.lock);
    mixer.voices[voice].pan = std::clamp(pan, -10000, 10000);
}

void set_voice_attenuation(int voice, int attenuation)
{
    if (!valid_voice(voice)) return;
    std::lock_guard guard(mixer.lock);
    mixer.voices[voice].attenuation = std::clamp(attenuation, -10000, 0);
}

bool play_voice(int voice, bool loop)
{
    if (!valid_voice(voice)) return false;
    std::lock_guard guard(mixer.lock);
    VOICE& slot = mixer.voices[voice];
    if (!mixer.open || !slot.loaded) return false;
    slot.position = 0;
    slot.loop = loop;
    // An empty voice never starts, though the call still returns true.
    slot.playing = slot.frames > 0;
    slot.start_tick = mixer.virtual_time ? clock_ticks() : 0;
    return true;
}

void stop_voice(int voice)
{
    if (!valid_voice(voice)) return;
    std::lock_guard guard(mixer.lock);
    mixer.voices[voice].playing = false;
    mixer.voices[voice].position = 0;
}

bool voice_is_playing(int voice)
{
    if (!valid_voice(voice)) return false;
    std::lock_guard guard(mixer.lock);
    settle_virtual_voice(mixer.voices[voice]);
    return mixer.voices[voice].playing;
}

void release_voice(int voice)
{
    if (!valid_voice(voice)) return;
    std::lock_guard guard(mixer.lock);
    mixer.voices[voice] = VOICE{};
}

namespace detail {

namespace {

// Mixes one chunk (at most mix_chunk frames); no allocation, as it runs in the audio callback.
constexpr int mix_chunk = 512;

void mix_chunk_of_voices(std::int16_t* output, int frames, int samples_per_second)
{
    // The 32-bit sums leave ample room for all voices at full level; clipping to 16 bits comes
    // only after the last one is added.
    std::array<std::int32_t, mix_chunk * 2> sum{};
    for (VOICE& voice : mixer.voices) {
        if (!voice.playing || voice.frames == 0 || samples_per_second <= 0) continue;
        double volume = gain_of(voice.attenuation);
        // Pan only quietens the opposite side: a positive value lowers the left, a negative one
        // the right.
        double left_gain = volume * (voice.pan > 0 ? gain_of(-voice.pan) : 1.0);
        double right_gain = volume * (voice.pan < 0 ? gain_of(voice.pan) : 1.0);
        // Source frames per output frame in 32.32 fixed point. A 22050 Hz voice on a 44100 Hz
        // device steps by one half, so each source frame is heard twice, without interpolation.
        auto step = (static_cast<std::uint64_t>(voice.format.samples_per_second) << 32) /
                    static_cast<std::uint64_t>(samples_per_second);
        for (int i = 0; i < frames; ++i) {
            std::size_t index = static_cast<std::size_t>(voice.position >> 32);
            if (index >= voice.frames) {
                if (!voice.loop) break;
                // Subtracting the length, rather than going back to zero, keeps the fraction, so a
                // loop does not drift in time.
                voice.position -= static_cast<std::uint64_t>(voice.frames) << 32;
                index = static_cast<std::size_t>(voice.position >> 32);
            }
            int left = 0, right = 0;
            read_frame(voice, index, left, right);
            sum[i * 2] += static_cast<std::int32_t>(left * left_gain);
            sum[i * 2 + 1] += static_cast<std::int32_t>(right * right_gain);
            voice.position += step;
        }
        // Also catches a voice whose last frame fell exactly at the end of the chunk, where the
        // loop had no chance to break.
        if (!voice.loop && (voice.position >> 32) >= voice.frames) voice.playing = false;
    }
    for (int i = 0; i < frames * 2; ++i) output[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
}

}  // namespace

void mix_voices(std::int16_t* output, int frames, int samples_per_second)
{
    std::lock_guard guard(mixer.lock);
    // The sum buffer holds 512 frames, so a request for 1200 is mixed as 512, 512 and 176.
    for (int done = 0; done < frames; done += mix_chunk)
        mix_chunk_of_voices(output + done * 2, std::min(mix_chunk, frames - done), samples_per_second);
}

}  // namespace detail
}  // namespace platform
