/*
 * Checks the WAV reader and the sound slots without any sound files on disk beforehand. Small
 * builders assemble RIFF/WAVE bytes in memory, which go either straight to parse_wav or into a
 * temporary folder that SOUND plays from. Playback runs on the headless back-end, where time
 * passes only as the tests advance the virtual clock, so the end of a sound can be hit exactly.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/little_endian.h"
#include "base/display/sound.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/recording_reports.h"
#include "tools/rgntool/rgn_writer.h"

namespace {

struct CHUNK {
    std::string tag;
    std::vector<std::uint8_t> body;
};

// Builds the 16-byte PCM format body, little-endian. The frame size and byte rate are derived from
// the arguments: stereo 16-bit at 22,050 gives 2 * 16 / 8 = 4 bytes a frame and 88,200 bytes a
// second.
std::vector<std::uint8_t> format_chunk(int channels, int rate, int bits)
{
    std::vector<std::uint8_t> body(16);
    const int align = channels * bits / 8;
    store_le<std::uint16_t>(body.data(), 1);
    store_le<std::uint16_t>(body.data() + 2, static_cast<std::uint16_t>(channels));
    store_le<std::uint32_t>(body.data() + 4, static_cast<std::uint32_t>(rate));
    store_le<std::uint32_t>(body.data() + 8, static_cast<std::uint32_t>(rate * align));
    store_le<std::uint16_t>(body.data() + 12, static_cast<std::uint16_t>(align));
    store_le<std::uint16_t>(body.data() + 14, static_cast<std::uint16_t>(bits));
    return body;
}

// A RIFF/WAVE file of the given chunks; a data length other than -1 is written in place of the real one.
std::vector<std::uint8_t> wave(const std::vector<CHUNK>& chunks, long claimed_data_length = -1)
{
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const CHUNK& chunk : chunks) {
        out.insert(out.end(), chunk.tag.begin(), chunk.tag.end());
        std::uint8_t length[4];
        // Only a data chunk can carry the false length; the body written after it keeps its real
        // size.
        store_le<std::uint32_t>(length, static_cast<std::uint32_t>(
                                      chunk.tag == "data" && claimed_data_length >= 0 ? claimed_data_length : chunk.body.size()));
        out.insert(out.end(), length, length + 4);
        out.insert(out.end(), chunk.body.begin(), chunk.body.end());
        // RIFF chunks start on even offsets. The padding byte is not counted in the chunk's own
        // length, so a reader has to skip it separately.
        if (chunk.body.size() % 2) out.push_back(0);
    }
    // The RIFF length leaves out the tag and the length field themselves, hence the 8, and can
    // only be filled in once all chunks are in place.
    store_le<std::uint32_t>(out.data() + 4, static_cast<std::uint32_t>(out.size() - 8));
    return out;
}

// Since 7 is odd, the bytes take 256 different values before repeating, so samples read from a
// wrong offset do not match. A longer ramp starts with the same bytes as a shorter one, which lets
// ramp(603) be compared with the 600 expected samples.
std::vector<std::uint8_t> ramp(std::size_t length)
{
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    return bytes;
}

TEST(parse_wav, walks_the_chunks_to_the_samples)
{
    const auto samples = ramp(600);
    const auto stereo16 = format_chunk(2, 22050, 16);
    const auto mono8 = format_chunk(1, 8000, 8);
    struct CASE {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool ok;
        std::size_t sample_bytes;
    };
    // A stereo 16-bit frame is 4 bytes, so 603 bytes are cut to 600. The 333-byte LIST chunk has
    // an odd length and tests the padding step. A data length beyond the file is limited to what
    // is there, while another chunk running past the end leaves the data unreachable and the parse
    // fails.
    const CASE cases[] = {
        {"canonical", wave({{"fmt ", stereo16}, {"data", samples}}), true, 600},
        {"extra chunks first", wave({{"LIST", ramp(333)}, {"fmt ", stereo16}, {"fact", ramp(4)}, {"data", samples}}), true, 600},
        {"long format chunk", wave({{"fmt ", [&] { auto f = stereo16; f.resize(18); return f; }()}, {"data", samples}}), true, 600},
        {"data longer than the file", wave({{"fmt ", stereo16}, {"data", samples}}, 100000), true, 600},
        {"cut to whole frames", wave({{"fmt ", stereo16}, {"data", ramp(603)}}), true, 600},
        {"no format", wave({{"data", samples}}), false, 0},
        {"short format", wave({{"fmt ", ramp(10)}, {"data", samples}}), false, 0},
        {"no data", wave({{"fmt ", mono8}}), false, 0},
        {"not a wave", [] { auto w = wave({{"fmt ", format_chunk(1, 8000, 8)}, {"data", ramp(10)}}); w[8] = 'X'; return w; }(), false, 0},
        {"chunk length past the end", [&] {
             // The LIST chunk starts at 12 + 8 + 16 = 36, after the RIFF header and the format
             // chunk, which puts its length at 40.
             auto w = wave({{"fmt ", mono8}, {"LIST", ramp(40)}, {"data", ramp(10)}});
             store_le<std::uint32_t>(w.data() + 40, 1000000);  // the LIST chunk's length
             return w;
         }(), false, 0},
        {"tiny", {'R', 'I', 'F', 'F'}, false, 0},
    };
    for (const CASE& c : cases) {
        WAV_SOUND sound;
        ASSERT_EQ(parse_wav(c.bytes.data(), c.bytes.size(), sound), c.ok) << c.name;
        if (!c.ok) continue;
        EXPECT_EQ(sound.samples.size(), c.sample_bytes) << c.name;
        EXPECT_TRUE(std::equal(sound.samples.begin(), sound.samples.end(), samples.begin())) << c.name;
        // The accepted cases all use the stereo16 format, so the three format values can be fixed
        // here.
        EXPECT_EQ(sound.channels, 2) << c.name;
        EXPECT_EQ(sound.samples_per_second, 22050) << c.name;
        EXPECT_EQ(sound.bits_per_sample, 16) << c.name;
    }
}

class SOUND_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        // 0.1 s of 8-bit mono at 8,000 a second (400 ticks), after a large chunk that is not sound.
        ASSERT_TRUE(rgntool::write_bytes(folder.file("short.wav"),
                                         wave({{"fmt ", format_chunk(1, 8000, 8)}, {"LIST", ramp(10000)}, {"data", ramp(800)}})));
        // Eight bytes end before the WAVE tag, so the file exists but cannot be parsed.
        ASSERT_TRUE(rgntool::write_bytes(folder.file("bad.wav"), {'R', 'I', 'F', 'F', 0, 0, 0, 0}));
    }
    std::string file(const char* name) const { return folder.file(name); }

    test_support::TEMP_FOLDER folder;
};

TEST_F(SOUND_TEST, ten_slots_and_the_eleventh_sound_is_refused)
{
    SOUND sound;
    ASSERT_TRUE(sound.ok());
    // The pan cycles through 0, 1 and 2. The sounds loop, so no slot frees itself while the others
    // fill.
    for (int i = 0; i < sound_slot_count; ++i) EXPECT_EQ(sound.play(i % 3, file("short.wav"), 1), i);
    EXPECT_EQ(sound.play(2, file("short.wav"), 0), -1);
    sound.stop(4);
    EXPECT_EQ(sound.is_playing(4), 0);
    EXPECT_EQ(sound.play(2, file("short.wav"), 0), 4);  // the lowest free slot
    sound.free_buffers();
    // The slots were just emptied, so this refusal and the next two come from the arguments and
    // not from a lack of room.
    EXPECT_EQ(sound.play(3, file("short.wav"), 0), -1);  // no such pan
    EXPECT_EQ(sound.play(2, file("missing.wav"), 0), -1);
    EXPECT_EQ(sound.play(2, file("bad.wav"), 0), -1);
    // Getting slot 0 shows that the three refused calls did not hold on to a slot.
    EXPECT_EQ(sound.play(0, file("short.wav"), 0), 0);
    EXPECT_EQ(sound.is_playing(-1), 0);
    EXPECT_EQ(sound.is_playing(10), 0);
    sound.set_volume(0, 101);
    sound.set_volume(0, 50);
    sound.stop(12);
}

TEST_F(SOUND_TEST, a_sound_plays_its_samples_only_and_a_loop_never_finishes)
{
    SOUND sound;
    // Slot 0 loops and slot 1 plays once, so the two can be compared on the same clock.
    ASSERT_EQ(sound.play(2, file("short.wav"), 1), 0);
    ASSERT_EQ(sound.play(2, file("short.wav"), 0), 1);
    EXPECT_EQ(sound.find_finished(), -1);
    // Still 100 ticks short of the end. Had the 10,000-byte LIST chunk been played too, the sound
    // would last well beyond the checks below.
    platform::advance_virtual_clock(300);
    EXPECT_EQ(sound.is_playing(1), 1);
    EXPECT_EQ(sound.find_finished(), -1);
    platform::advance_virtual_clock(150);  // past 400 ticks: the 800 samples are over
    EXPECT_EQ(sound.is_playing(1), 0);
    EXPECT_EQ(sound.find_finished(), 1);
    // Once stopped, slot 1 is no longer reported, as the last check shows.
    sound.stop(1);
    // Enough for the 400-tick loop to go round 100 times.
    platform::advance_virtual_clock(40000);
    EXPECT_EQ(sound.is_playing(0), 1);
    EXPECT_EQ(sound.find_finished(), -1);
}

}  // namespace
