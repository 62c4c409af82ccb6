/*
 * Turns a .wav file into a sounding voice: the file is read whole, its chunks are parsed into
 * samples and a format, and both go to the platform voice numbered like the slot. After
 * construction ok_ gates the SOUND methods' use of the device, and loaded_ marks slots whose voice
 * still has to be released. A sound that runs out keeps its slot, so callers follow
 * find_finished() with stop() to make room for play().
 */
#include "base/display/sound.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/little_endian.h"
#include "base/os.h"
#include "base/report.h"
#include "platform/audio.h"

namespace {

bool valid_slot(int slot) { return slot >= 0 && slot < sound_slot_count; }

bool tag_is(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

}  // namespace

bool parse_wav(const std::uint8_t* bytes, std::size_t size, WAV_SOUND& sound)
{
    // Clears what an earlier parse left; a false return can still leave format fields filled in.
    sound = WAV_SOUND{};
    if (!bytes || size < 12 || !tag_is(bytes, "RIFF") || !tag_is(bytes + 8, "WAVE")) return false;
    // The RIFF size may claim more than the file holds: walk only what is there.
    std::size_t end = std::min<std::size_t>(size, 8 + static_cast<std::size_t>(load_le<std::uint32_t>(bytes + 4)));
    bool have_format = false;
    // The condition keeps the 8-byte chunk header inside the data and end - body from wrapping
    // below zero.
    for (std::size_t pos = 12; pos + 8 <= end;) {
        const std::uint8_t* chunk = bytes + pos;
        const std::size_t length = load_le<std::uint32_t>(chunk + 4);
        const std::size_t body = pos + 8;
        const std::size_t available = std::min(length, end - body);
        if (tag_is(chunk, "fmt ")) {
            if (available < 16) return false;
            sound.format_tag = load_le<std::uint16_t>(chunk + 8);
            sound.channels = load_le<std::uint16_t>(chunk + 10) > 1 ? 2 : 1;
            sound.samples_per_second = static_cast<int>(load_le<std::uint32_t>(chunk + 12));
            sound.block_align = load_le<std::uint16_t>(chunk + 20);
            sound.bits_per_sample = load_le<std::uint16_t>(chunk + 22);
            have_format = true;
        } else if (tag_is(chunk, "data")) {
            // The format has to come before the data, and a block_align of 0 would divide by zero
            // in the next step.
            if (!have_format || sound.block_align < 1 || sound.samples_per_second < 1) return false;
            // With 1003 bytes available and a block_align of 4, the remainder 3 is dropped and
            // 1000 bytes are kept.
            const std::size_t whole = available - available % static_cast<std::size_t>(sound.block_align);
            sound.samples.assign(bytes + body, bytes + body + whole);
            return true;
        }
        if (length > end - body) break;
        // A chunk of 5 bytes moves pos on by 6 from its body.
        pos = body + length + (length & 1);  // chunks are padded to an even length
    }
    return false;
}

bool read_wav_file(const std::string& path, WAV_SOUND& sound)
{
    std::ifstream file(native_path(path.c_str()), std::ios::binary);
    if (!file) return false;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return parse_wav(bytes.data(), bytes.size(), sound);
}

SOUND::SOUND() { ok_ = platform::audio_is_open() || platform::open_audio(); }

SOUND::~SOUND() { release(); }

void SOUND::release()
{
    if (!ok_) return;
    // Slots go first, while ok_ is still true, because stop() does nothing without it. Clearing
    // ok_ last lets the destructor run after an explicit release() without closing twice.
    free_buffers();
    platform::close_audio();
    ok_ = false;
}

void SOUND::free_buffers()
{
    for (int slot = 0; slot < sound_slot_count; ++slot) stop(slot);
}

void SOUND::stop(int slot)
{
    if (!ok_ || !valid_slot(slot) || !loaded_[slot]) return;
    platform::stop_voice(slot);
    platform::release_voice(slot);
    loaded_[slot] = false;
}

std::int8_t SOUND::play(int pan, const std::string& path, int loop)
{
    if (!ok_) return -1;
    static const int pans[] = {-5000, 5000, 0};
    if (pan < 0 || pan > 2) return -1;
    int slot = 0;
    while (slot < sound_slot_count && loaded_[slot]) ++slot;
    if (slot == sound_slot_count) return -1;
    if (!load_wav(slot, path)) return -1;
    platform::set_voice_pan(slot, pans[pan]);
    platform::set_voice_attenuation(slot, 0);
    if (!platform::play_voice(slot, loop != 0)) {
        // The voice is already loaded here, so it must be released or the slot would stay taken.
        stop(slot);
        return -1;
    }
    return static_cast<std::int8_t>(slot);
}

int SOUND::is_playing(int slot) const
{
    if (!ok_ || !valid_slot(slot) || !loaded_[slot]) return 0;
    return platform::voice_is_playing(slot) ? 1 : 0;
}

void SOUND::set_volume(int slot, int percent)
{
    if (!ok_ || !valid_slot(slot) || !loaded_[slot] || percent < 0 || percent > 100) return;
    // Maps 100 to 0, 75 to -2500 and 0 to -10000.
    platform::set_voice_attenuation(slot, (percent - 100) * 100);
}

std::int8_t SOUND::find_finished() const
{
    if (!ok_) return -1;
    // Nothing is freed here: the same slot comes back on each call until it is stopped or loaded
    // anew.
    for (int slot = 0; slot < sound_slot_count; ++slot)
        if (loaded_[slot] && !platform::voice_is_playing(slot)) return static_cast<std::int8_t>(slot);
    return -1;
}

int SOUND::load_wav(int slot, const std::string& path)
{
    if (!ok_ || !valid_slot(slot)) return 0;
    WAV_SOUND wav;
    if (!read_wav_file(path, wav)) {
        debug_text("SOUND::load_wav() : '%s' is not a readable PCM wave file", path.c_str());
        return 0;
    }
    platform::PCM_FORMAT format;
    format.channels = wav.channels;
    format.samples_per_second = wav.samples_per_second;
    format.bits_per_sample = wav.bits_per_sample;
    // The old sound goes only once the new file has parsed, so an unreadable file leaves it
    // playing; a failing load_voice() leaves the slot empty.
    if (loaded_[slot]) stop(slot);
    if (!platform::load_voice(slot, format, std::move(wav.samples))) return 0;
    loaded_[slot] = true;
    return 1;
}
