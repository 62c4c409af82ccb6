// Sound playback: short .wav files on ten slots through the platform's audio voices. One SOUND exists
// while sound is on; a slot holds one sound from play until it is stopped or found finished and freed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int sound_slot_count = 10;

// The PCM samples of a .wav file and their format.
struct WAV_SOUND {
    int format_tag = 0;
    int channels = 1;  // 1 or 2
    int samples_per_second = 0;
    int block_align = 0;
    int bits_per_sample = 0;
    std::vector<std::uint8_t> samples;
};

// Reads a RIFF/WAVE file by walking its chunks: the "fmt " chunk gives the format, the "data" chunk the
// samples (clamped to the bytes the file holds, cut to whole sample frames); other chunks are skipped.
// False for anything else.
bool parse_wav(const std::uint8_t* bytes, std::size_t size, WAV_SOUND& sound);
bool read_wav_file(const std::string& path, WAV_SOUND& sound);

class SOUND {
public:
    // Opens the audio device; ok() is false when there is none (every call then fails quietly).
    SOUND();
    ~SOUND();
    SOUND(const SOUND&) = delete;
    SOUND& operator=(const SOUND&) = delete;

    bool ok() const { return ok_; }
    // Frees every slot and closes the device.
    void release();
    void free_buffers();
    void stop(int slot);
    // pan 0 left, 1 right, 2 centre. The lowest free slot, or -1 (no free slot, bad pan or file).
    std::int8_t play(int pan, const std::string& path, int loop);
    int is_playing(int slot) const;
    // percent 0-100; out-of-range values do nothing.
    void set_volume(int slot, int percent);
    // The lowest slot holding a sound that is no longer playing (a looping one never is), or -1.
    std::int8_t find_finished() const;
    int load_wav(int slot, const std::string& path);

private:
    bool ok_ = false;
    bool loaded_[sound_slot_count] = {};
};
