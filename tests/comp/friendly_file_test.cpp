// Friendly.tmp: the typed bytes of a full state and of an empty one read back and written again byte for
// byte, and damaged files refused with a clean empty state.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/comp/friendly_world.h"

namespace friendly_test {
namespace {

// The file's bytes as its layout gives them, typed field by field.
struct GOLDEN {
    std::vector<std::uint8_t> bytes;
    void u8(int v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    void i16(int v)
    {
        // The low byte goes first, so 400 becomes 90 01 in the file.
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void i32(std::int32_t v)
    {
        // The shifts run on the unsigned value, so -1 comes out as FF FF FF FF without shifting a
        // negative number.
        const auto u = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k) u8(static_cast<int>((u >> (8 * k)) & 0xFF));
    }
    // Eight bytes: two for the day, two for the year and four for the leap flag. The caller
    // supplies the flag, and nothing here checks it against the year.
    void date(int day_of_year, int year, int leap)
    {
        i16(day_of_year);
        i16(year);
        i32(leap);
    }
    void zeros(int n) { bytes.insert(bytes.end(), static_cast<std::size_t>(n), 0); }
    // The field takes exactly n bytes. A shorter text is padded with zeros; one of n or more
    // characters is cut and gets no terminator.
    void text(const char* s, int n)
    {
        const int length = static_cast<int>(std::strlen(s));
        for (int k = 0; k < n; ++k) u8(k < length ? s[k] : 0);
    }
    // A request takes 25 bytes: 8 of date, four numbers of 4 bytes and 1 of state. The home club
    // therefore sits at offset 16 and the state at 24, which the damage cases below rely on. The
    // leap flag is fixed at 0, so this suits common years.
    void request(int day, int year, int choosing, int requester, int home, int away, int state)
    {
        date(day, year, 0);
        i32(choosing);
        i32(requester);
        i32(home);
        i32(away);
        u8(state);
    }
    // A free slot is as long as one in use: 4 + 96 + 1 + 4 = 105 bytes. It still carries its own
    // index at offset 100, because a slot whose index differs from its place is refused.
    void free_slot(int index)
    {
        i32(-1);
        zeros(96);
        u8(index);
        i32(0);
    }
};

// 2001 is a common year: 8 July is day 188, 10 July 189 ... 24 June 174.
std::vector<std::uint8_t> full_state()
{
    GOLDEN g;
    g.date(174, 2001, 0);  // arrangement date
    g.i16(10);             // first tournament id: 137 records - 127
    g.i32(1);              // next planned
    g.i32(2);              // planned count
    g.i32(100);            // planned capacity
    // A planned record is 20 bytes, a date and three numbers, the middle one being the home club.
    // Two of them put the first slot at 22 + 2 * 20 = 62.
    g.date(188, 2001, 0), g.i32(3), g.i32(3), g.i32(5);
    g.date(190, 2001, 0), g.i32(1), g.i32(2), g.i32(1);
    // Slot 0: an open league of the human's set-up screen.
    g.i32(0), g.date(200, 2001, 0), g.u8(2), g.u8(3), g.u8(1), g.i16(0), g.i16(0), g.i16(4);
    // -1 marks a place in the tournament that has no team yet.
    g.i32(0), g.i32(1), g.i32(2), g.i32(-1);
    g.u8(1), g.u8(3), g.u8(2), g.u8(0);
    g.i32(1), g.i32(7), g.text("VX Cup", 51), g.u8(0), g.i32(0);
    // Slot 1: a running cup with golden goal and penalties.
    g.i32(8), g.date(201, 2001, 0), g.u8(1), g.u8(0), g.u8(1), g.i16(128), g.i16(1), g.i16(4);
    g.i32(8), g.i32(9), g.i32(10), g.i32(11);
    g.u8(3), g.u8(3), g.u8(3), g.u8(3);
    g.i32(0), g.i32(0), g.text("Friendly Cup", 51), g.u8(1), g.i32(1);
    // With the two slots above, these 125 make up the 127 that the layout expects.
    for (int i = 2; i < 127; ++i) g.free_slot(i);
    g.i32(2);  // requests
    g.request(188, 2001, 0, 3, 3, 5, 1);
    g.request(192, 2001, 1, 6, 6, -1, 1);
    g.i32(1), g.u8(0);                        // pending tournaments
    // A pending request is stored as a date and a club, not as a position. Day 188 and club 3 lead
    // back to the first request written above.
    g.i32(1), g.date(188, 2001, 0), g.i32(3);  // pending requests
    g.i32(1);                                  // tours
    g.i32(1), g.i32(1), g.u8(2);
    g.request(194, 2001, 0, 1, 12, 1, 3);
    g.request(196, 2001, 0, 1, -1, 1, 1);
    // A tour has room for ten entries of 25 bytes. Two are filled, so the other eight are zeros.
    g.zeros(8 * 25);
    g.i32(0);
    g.i16(120);  // last international day
    // Three opponent lists follow, one per nation of the test world. Each is a two-byte count and
    // then four bytes per nation, which makes 10 + 2 + 6 = 18 bytes here.
    g.i16(2), g.i32(1), g.i32(2);
    g.i16(0);
    g.i16(1), g.i32(0);
    return g.bytes;
}

std::vector<std::uint8_t> empty_state()
{
    GOLDEN g;
    g.date(40, 1972, 1);
    g.i16(10);
    g.i32(0), g.i32(0), g.i32(0);
    for (int i = 0; i < 127; ++i) g.free_slot(i);
    // The counts of requests, pending tournaments, pending requests and tours.
    g.i32(0), g.i32(0), g.i32(0), g.i32(0);
    // 400 lies beyond the last day of a year, so it cannot be equal to the day of a real date.
    g.i16(400);
    g.i16(0), g.i16(0), g.i16(0);
    return g.bytes;
}

class FRIENDLY_FILE : public FRIENDLY_WORLD {
protected:
    // Clean means that no slot is in use or holds a competition and that the lists are empty. The
    // three opponent lists must still exist, since there is one per nation. The first tournament
    // id and the arrangement date are not looked at.
    static bool is_clean(const class FRIENDLY& f)
    {
        bool free = true;
        for (const auto& slot : f.slots) free = free && !slot.in_use() && !slot.competition;
        bool lists_empty = f.opponent_lists.size() == 3;
        for (const auto& list : f.opponent_lists) lists_empty = lists_empty && list.empty();
        return free && lists_empty && f.requests.empty() && f.tours.empty() && f.planned.empty() &&
               f.pending_requests.empty() && f.pending_tournaments.empty() && f.last_international_day == 400;
    }
    void write_file(const std::vector<std::uint8_t>& bytes)
    {
        // Truncating matters when the new bytes are fewer than those of an earlier file; binary
        // mode keeps bytes equal to line ends unchanged.
        std::ofstream out(folder.file("Friendly.tmp"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> read_file()
    {
        std::ifstream in(folder.file("Friendly.tmp"), std::ios::binary);
        // The stream buffer iterator reads raw bytes, where formatted reading would skip those
        // that look like white space.
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(FRIENDLY_FILE, a_full_state_reads_back_and_writes_the_same_bytes)
{
    auto* f = create_friendly();
    const std::vector<std::uint8_t> golden = full_state();
    ASSERT_EQ(f->decode_state(golden), 1);
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(f->first_tournament_id, 10);
    ASSERT_EQ(f->planned.size(), 2u);
    EXPECT_EQ(f->planned[1].home, 2);
    EXPECT_EQ(f->slots[0].organiser, 0);
    EXPECT_EQ(f->slots[0].screen_open, 1);
    EXPECT_EQ(f->slots[1].extra_time, 128);
    EXPECT_STREQ(f->slots[1].name, "Friendly Cup");
    EXPECT_FALSE(f->slots[2].in_use());
    ASSERT_EQ(f->requests.size(), 2u);
    ASSERT_EQ(f->pending_requests.size(), 1u);
    // Pending entries are pointers into the object's own requests and slots, so decoding has to
    // find the element itself and not make a copy.
    EXPECT_EQ(f->pending_requests[0], &f->requests.front());
    ASSERT_EQ(f->pending_tournaments.size(), 1u);
    EXPECT_EQ(f->pending_tournaments[0], &f->slots[0]);
    ASSERT_EQ(f->tours.size(), 1u);
    EXPECT_EQ(f->tours.front().entries[0].home, 12);
    EXPECT_EQ(f->last_international_day, 120);
    EXPECT_EQ(f->opponent_lists[0], (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(f->opponent_lists[2], (std::vector<std::int32_t>{0}));
    // This comparison also covers the fields without a check of their own, such as the planned
    // capacity of 100 and the unused tour entries.
    EXPECT_EQ(f->encode_state(), golden);
}

TEST_F(FRIENDLY_FILE, a_new_game_writes_the_empty_file_and_reads_it_back)
{
    auto* f = create_friendly();
    EXPECT_TRUE(is_clean(*f));
    f->save_to_disk(1);
    EXPECT_EQ(read_file(), empty_state());
    // The object must go first, so that the next one starts from the file that was just saved.
    destroy_friendly();
    f = create_friendly();
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_TRUE(is_clean(*f));
    EXPECT_EQ(f->first_tournament_id, spare_id(0));
    EXPECT_EQ(f->encode_state(), empty_state());
}

TEST_F(FRIENDLY_FILE, a_running_tournament_without_its_own_state_is_ended_and_the_rest_loads)
{
    // Decoding these same bytes directly keeps slot 1 and reports nothing. Here the object loads
    // them from disk at creation, where the running cup in slot 1 has no state file beside
    // Friendly.tmp.
    write_file(full_state());
    auto* f = create_friendly();
    EXPECT_GE(reports.error_count(), 1u);
    EXPECT_FALSE(f->slots[1].in_use());
    EXPECT_TRUE(f->slots[0].in_use());
    EXPECT_EQ(f->requests.size(), 2u);
    EXPECT_EQ(f->tours.size(), 1u);
}

TEST_F(FRIENDLY_FILE, damaged_files_are_refused_with_a_clean_state)
{
    const std::vector<std::uint8_t> golden = full_state();
    // Offsets into the full state.
    const std::size_t slots_at = 8 + 2 + 12 + 2 * 20;
    // Slots are 105 bytes each, so the requests start at 62 + 127 * 105 = 13397.
    const std::size_t requests_at = slots_at + 127 * 105;
    // Skips the request count, two requests and the count of pending tournaments, and so lands on
    // the one slot index stored there.
    const std::size_t pending_slot_at = requests_at + 4 + 2 * 25 + 4;
    // Counted from the end: the 18 bytes of the three opponent lists are the last thing in the
    // file.
    const std::size_t opponents_at = golden.size() - (2 + 8 + 2 + 2 + 4);
    struct CASE {
        const char* what;
        std::size_t at;
        std::vector<std::uint8_t> value;  // written over the bytes at `at`; empty: the file is cut at `at`
    };
    const CASE cases[] = {
        {"first tournament id of another database", 8, {11, 0}},
        {"planned count above the capacity", 14, {0xE9, 0x03, 0, 0}},
        {"next planned beyond the count", 10, {3, 0, 0, 0}},
        {"planned club outside the table", 22 + 8, {0x10, 0x27, 0, 0}},
        {"slot in use of kind 3", slots_at + 12, {3}},
        {"slot with a team outside the table", slots_at + 21 + 12, {0x63, 0, 0, 0}},
        {"slot index that is not its place", slots_at + 100, {5}},
        {"request count beyond the file", requests_at, {0xFF, 0xFF, 0, 0}},
        {"negative request count", requests_at, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"request state 9", requests_at + 4 + 24, {9}},
        {"request home club outside the table", requests_at + 4 + 16, {0x40, 0, 0, 0}},
        {"pending tournament slot 200", pending_slot_at, {200}},
        {"opponent nation outside the table", opponents_at + 2, {7, 0, 0, 0}},
        {"cut inside the slots", slots_at + 500, {}},
        {"cut before the request count", requests_at + 2, {}},
        {"cut before the last international day", golden.size() - 20, {}},
        {"cut inside the last opponent list", golden.size() - 1, {}},
    };
    auto* f = create_friendly();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = golden;
        if (c.value.empty()) bytes.resize(c.at);
        else std::copy(c.value.begin(), c.value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
        // The object is filled before each damaged input, so a clean state afterwards shows that
        // the old contents were dropped as well as the new ones refused.
        ASSERT_EQ(f->decode_state(golden), 1);
        const std::size_t before = reports.error_count();
        EXPECT_EQ(f->decode_state(bytes), 0);
        // One error per refused file: decoding stops at the first fault and does not report what
        // follows from it.
        EXPECT_EQ(reports.error_count(), before + 1);
        EXPECT_TRUE(is_clean(*f));
    }
    std::vector<std::uint8_t> longer = golden;
    // Even one byte too many is refused, so the input must end exactly where the last list does.
    longer.push_back(0);
    EXPECT_EQ(f->decode_state(longer), 0);
    EXPECT_TRUE(is_clean(*f));
    // Starts with an empty input. 97 shares no factor with the slot size of 105, so the cuts fall
    // at changing places inside the slots.
    for (std::size_t cut = 0; cut < golden.size(); cut += 97) {
        std::vector<std::uint8_t> bytes(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(f->decode_state(bytes), 0) << cut;
        EXPECT_TRUE(is_clean(*f)) << cut;
    }
}

TEST_F(FRIENDLY_FILE, a_damaged_file_on_disk_starts_the_object_empty)
{
    std::vector<std::uint8_t> bytes = full_state();
    // Half of the file ends inside the slots, long before the request count.
    bytes.resize(bytes.size() / 2);
    write_file(bytes);
    auto* f = create_friendly();
    EXPECT_GE(reports.error_count(), 1u);
    EXPECT_TRUE(is_clean(*f));
    // The id comes from the database and not from the file, so it is right even after a refused
    // load.
    EXPECT_EQ(f->first_tournament_id, spare_id(0));
}

}  // namespace
}  // namespace friendly_test
