/*
 * Checks that one field description, SAMPLE::describe, both writes and reads a saved object
 * through STATE_STREAM. The tests save a filled SAMPLE to get good bytes, then read them back
 * whole, cut short or with one byte changed. The stream keeps its first error and ignores later
 * fields, so a caller can run the whole description and look at ok() or error() once at the end.
 */
#include "base/state_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The signed one-byte type fixes the saved size and makes a stored 0xFF read as -1, which is below
// home.
enum class SIDE : std::int8_t { home, away, neutral };

#pragma pack(push, 1)
// Packing removes the three bytes of padding after tag, so a pair is saved as 5 bytes and not 8.
struct PACKED_PAIR {
    std::int8_t tag;
    std::int32_t amount;
};
#pragma pack(pop)
static_assert(sizeof(PACKED_PAIR) == 5);

// A small saved object described once for both directions.
struct SAMPLE {
    std::int32_t number = 0;
    SIDE side = SIDE::home;
    std::vector<PACKED_PAIR> pairs;
    std::vector<std::int32_t> people;
    std::string title;
    char folder[6] = {};

    // SELF is const SAMPLE when saving and plain SAMPLE when loading, so the field order is
    // written down once.
    template <class SELF>
    static void describe(STATE_STREAM& s, SELF& self)
    {
        s.value(self.number);
        s.value(std::int16_t{0x0102});  // reserved
        s.ranged(self.side, SIDE::home, SIDE::neutral, "side");
        s.template counted<std::int16_t>(self.pairs, 4, "pairs");
        // At most 8 ids, from -1 up to but not including 10: 9 is read back and 10 is refused. The
        // count takes one byte and each id four.
        s.template ids<std::uint8_t>(self.people, 8, -1, 10, "people");
        s.template text<std::int32_t>(self.title, 16, "title");
        s.fixed_text(self.folder);
    }
};

std::vector<std::uint8_t> saved(const SAMPLE& sample)
{
    STATE_STREAM out;
    SAMPLE::describe(out, sample);
    EXPECT_TRUE(out.ok()) << out.error();
    return out.take();
}

SAMPLE filled()
{
    SAMPLE s;
    s.number = 0x11223344;
    s.side = SIDE::away;
    s.pairs = {{7, -2}, {8, 300}};
    s.people = {-1, 9};
    s.title = "Logro\xF1\xE9s";
    std::memcpy(s.folder, "abcde", 6);
    return s;
}

TEST(STATE_STREAM, writes_little_endian_bytes_and_reads_them_back)
{
    const std::vector<std::uint8_t> bytes = saved(filled());
    const std::vector<std::uint8_t> expected = {
        0x44, 0x33, 0x22, 0x11, 0x02, 0x01, 0x01,                           // number, reserved, side
        0x02, 0x00, 7, 0xFE, 0xFF, 0xFF, 0xFF, 8, 0x2C, 0x01, 0x00, 0x00,    // pairs
        0x02, 0xFF, 0xFF, 0xFF, 0xFF, 9, 0, 0, 0,                           // people
        8, 0, 0, 0, 'L', 'o', 'g', 'r', 'o', 0xF1, 0xE9, 's',               // title
        'a', 'b', 'c', 'd', 'e', 0};
    EXPECT_EQ(bytes, expected);

    STATE_STREAM in(bytes, "sample.dat");
    SAMPLE back;
    SAMPLE::describe(in, back);
    in.expect_end();
    ASSERT_TRUE(in.ok()) << in.error();
    EXPECT_EQ(in.position(), bytes.size());
    EXPECT_EQ(saved(back), bytes);
}

TEST(STATE_STREAM, every_truncation_is_a_clear_error)
{
    const std::vector<std::uint8_t> bytes = saved(filled());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
        STATE_STREAM in(cut, "sample.dat");
        SAMPLE back;
        SAMPLE::describe(in, back);
        EXPECT_FALSE(in.ok()) << size;
        EXPECT_EQ(in.error().rfind("sample.dat: ", 0), 0u) << in.error();
        EXPECT_LE(in.position(), size);
    }
}

TEST(STATE_STREAM, refuses_damaged_fields_and_names_them)
{
    // The offset counts into the 46 saved bytes, and the reported position is just after the bad
    // value. With 8 people at byte 19, the ids need 32 bytes but only 26 are left. With 0x7F at
    // byte 31, the title length becomes 0x7F000008, which is 2130706440.
    struct CASE {
        std::size_t at;
        std::uint8_t byte;
        const char* error;
    };
    const CASE cases[] = {
        {6, 3, "sample.dat: side (3) at byte 7"},
        {6, 0xFF, "sample.dat: side (-1) at byte 7"},
        {7, 5, "sample.dat: pairs (5) at byte 9"},             // above its bound
        {8, 0x80, "sample.dat: pairs (-32766) at byte 9"},     // negative
        {19, 200, "sample.dat: people (200) at byte 20"},      // above its bound
        {19, 8, "sample.dat: people (8) at byte 20"},          // more than the bytes left
        {24, 10, "sample.dat: people (10) at byte 28"},        // an id outside its range
        {28, 17, "sample.dat: title (17) at byte 32"},
        {31, 0x7F, "sample.dat: title (2130706440) at byte 32"},
    };
    const std::vector<std::uint8_t> bytes = saved(filled());
    for (const CASE& c : cases) {
        std::vector<std::uint8_t> damaged = bytes;
        damaged[c.at] = c.byte;
        STATE_STREAM in(damaged, "sample.dat");
        SAMPLE back;
        SAMPLE::describe(in, back);
        EXPECT_EQ(in.error(), c.error) << c.at;
    }
}

TEST(STATE_STREAM, stops_at_the_first_error)
{
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    STATE_STREAM in(bytes, "x.dat");
    std::int32_t four = 7;
    // Four bytes are wanted and three are left. The read takes none of them, so the variable keeps
    // its 7 and the position stays 0.
    in.value(four);
    EXPECT_EQ(four, 7);
    std::uint8_t one = 9;
    in.value(one);  // would fit, but the stream has stopped
    EXPECT_EQ(one, 9);
    in.fail("later");
    EXPECT_EQ(in.error(), "x.dat: read past the end (4) at byte 0");
    std::size_t n = 0;
    EXPECT_FALSE(in.count<std::uint8_t>(n, 10, "n"));
}

TEST(STATE_STREAM, fixed_texts_keep_their_terminator_and_the_end_is_checked)
{
    const std::vector<std::uint8_t> bytes = {'a', 'b', 'c', 'd', 1};
    STATE_STREAM in(bytes);
    char text[4];
    // The terminator replaces the 'd', yet all four bytes are consumed, so the end check finds the
    // extra byte at 4.
    in.fixed_text(text);
    EXPECT_STREQ(text, "abc");
    in.expect_end();
    EXPECT_EQ(in.error(), "state: bytes after the last field (1) at byte 4");
}

TEST(STATE_STREAM, a_writer_refuses_a_count_beyond_its_type_or_bound)
{
    STATE_STREAM out;
    std::vector<std::int32_t> many(300, 1);
    // 300 is within the bound of 1000 but above 255, the most a one-byte count can hold. The
    // refusal leaves no partial output.
    out.ids<std::uint8_t>(many, 1000, 0, 2, "list");
    EXPECT_EQ(out.error(), "state: list (300) at byte 0");
    EXPECT_TRUE(out.bytes().empty());
}

}  // namespace
