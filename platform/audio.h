// Sound output: up to ten voices of 8- or 16-bit PCM, mixed in software (SDL) or "played" silently for
// their length in virtual time (headless).
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

constexpr int audio_voice_count = 10;

struct PCM_FORMAT {
    int channels = 1;          // 1 or 2
    int samples_per_second = 22050;
    int bits_per_sample = 16;  // 8 (unsigned) or 16 (signed)
};

// Opens the audio device; false when there is none (the game then plays on silently).
bool open_audio();
void close_audio();
bool audio_is_open();

// Loads samples into a voice (0-9), replacing what it held; false on a bad voice or format.
bool load_voice(int voice, const PCM_FORMAT& format, std::vector<std::uint8_t> samples);
// Pan in hundredths of a decibel, -10000 (left only) .. 10000 (right only);
// attenuation in hundredths of a decibel, 0 (full) .. -10000 (silent).
void set_voice_pan(int voice, int pan);
void set_voice_attenuation(int voice, int attenuation);
// Plays the voice from the start, once or looping.
bool play_voice(int voice, bool loop);
void stop_voice(int voice);
bool voice_is_playing(int voice);
// Stops and empties the voice.
void release_voice(int voice);

}  // namespace platform
