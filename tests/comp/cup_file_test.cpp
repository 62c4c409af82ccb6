/*
 * Checks the state file of a cup at byte level: what a save writes, what a load accepts and what
 * it refuses. The usual path starts a cup, saves it, reads the raw bytes and loads them into a
 * second cup made without clubs or rounds, which must then write the same bytes again. Both cups
 * use competition 2 and season 2001 and so share one file in the fixture's folder. Damage is
 * tested by editing the bytes between save and load, and error reports are counted because they
 * are part of the promised result.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "code/comp/cup_stage.h"
#include "tests/comp/cup_world.h"

namespace cup_test {
namespace {

using test_support::cup_row;
using test_support::TEST_CUP;

class CUP_FILE : public CUP_WORLD {
protected:
    std::vector<std::uint8_t> file_bytes(const char* name) const
    {
        // A file that cannot be opened gives an empty vector, since the iterator then meets the
        // end at once.
        std::ifstream in(folder.file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write_bytes(const char* name, const std::vector<std::uint8_t>& bytes) const
    {
        std::ofstream out(folder.file(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Rounds of 4, 2 and 1 ties for eight clubs. Months count from 0, so the date is 5 January
    // 2001.
    static std::vector<CUP_ROUND> three_rows()
    {
        const DATE d = day_of(5, 0, 2001);
        return test_support::knockout_rows(8, d, 2001, 1, 1, 0, 0, cup_rule_penalties);
    }
    // A cup object as a concrete cup's constructor makes it before it tries its state file.
    static std::unique_ptr<TEST_CUP> empty_cup() { return std::make_unique<TEST_CUP>(2, 2001, std::vector<std::int32_t>{}, std::vector<CUP_ROUND>{}); }
    // save_to_disk is not given a name, so this has to match the one the cup builds for itself.
    static constexpr const char* name = "English FA Cup_2.tmp";
};

TEST_F(CUP_FILE, the_worked_example_is_84_and_795_bytes_and_reads_back_whole)
{
    auto cup = std::make_unique<TEST_CUP>(2, 2001, clubs(8), three_rows());
    ASSERT_EQ(cup->start(), 1);
    cup->save_to_disk(1);
    const std::vector<std::uint8_t> first = file_bytes(name);
    // The header takes 84 bytes and starts with the zero-terminated file name. Of the other 795,
    // 47 + 4 come before the rounds, 3 * 104 = 312 are the rounds and 48 the eight entrants, which
    // leaves 384 for the ties and the closing fields.
    EXPECT_EQ(first.size(), 84u + 795u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.data())), name);
    cup.reset();
    auto loaded = empty_cup();
    ASSERT_EQ(loaded->load_from_disk(1), 1);
    EXPECT_EQ(loaded->round_table.size(), 3u);
    EXPECT_EQ(loaded->entrants.size(), 8u);
    EXPECT_EQ(loaded->tie_table[1].size(), 2u);
    // Without the removal, a second save that wrote nothing would still compare equal to the
    // first.
    std::filesystem::remove(folder.file(name));
    loaded->save_to_disk(1);
    EXPECT_EQ(file_bytes(name), first);
    EXPECT_EQ(reports.error_count(), 0u);
}

// A damaged file also makes the load answer 0; the report count of 0 is what tells a missing one
// apart.
TEST_F(CUP_FILE, a_missing_file_gives_0_without_a_report)
{
    auto cup = empty_cup();
    EXPECT_EQ(cup->load_from_disk(1), 0);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CUP_FILE, an_entrant_without_a_club_reads_back_as_none)
{
    auto cup = std::make_unique<TEST_CUP>(2, 2001, clubs(8), three_rows());
    ASSERT_EQ(cup->start(), 1);
    cup->entrants[6].team = -1;
    cup->save_to_disk(1);
    auto loaded = empty_cup();
    ASSERT_EQ(loaded->load_from_disk(1), 1);
    EXPECT_EQ(+loaded->entrants[6].team, -1);
    EXPECT_EQ(loaded->entrant_club(6), nullptr);
}

TEST_F(CUP_FILE, old_saves_keep_one_significant_byte_of_two_flags)
{
    auto cup = std::make_unique<TEST_CUP>(2, 2001, clubs(8), three_rows());
    ASSERT_EQ(cup->start(), 1);
    cup->save_to_disk(1);
    std::vector<std::uint8_t> bytes = file_bytes(name);
    // season_closed at 84 + 7, running at 84 + 17: garbage in the three high bytes, as old saves left them.
    const std::uint8_t closed[4] = {1, 0xAB, 0xCD, 0xEF}, running[4] = {1, 0x11, 0x22, 0x33};
    std::memcpy(bytes.data() + 91, closed, 4);
    std::memcpy(bytes.data() + 101, running, 4);
    write_bytes(name, bytes);
    // Both signs of the version must give the same result. Here only the low byte of each flag
    // counts, so 01 AB CD EF reads as 1.
    for (const std::int32_t version : {253970, -253970}) {
        auto old = empty_cup();
        old->loaded_save_version = version;
        ASSERT_EQ(old->load_from_disk(1), 1);
        EXPECT_EQ(+old->season_closed, 1);
        EXPECT_EQ(+old->running, 1);
    }
    auto current = empty_cup();
    current->loaded_save_version = 254023;
    ASSERT_EQ(current->load_from_disk(1), 1);
    // At this version the whole little-endian field is kept, so the same four bytes give
    // 0xEFCDAB01.
    EXPECT_EQ(+current->season_closed, static_cast<std::int32_t>(0xEFCDAB01u));
}

TEST_F(CUP_FILE, a_stage_record_of_two_rows_and_four_entrants_is_423_bytes)
{
    const DATE d = day_of(5, 0, 2001);
    TEST_CUP parent(2, 2001, clubs(8), three_rows());
    std::vector<CUP_ROUND> rows = {cup_row(0, 2, 4, 0, 130, 1, 0, d, d, 2001, round_rule_fixed_pairing),
                                   cup_row(1, 1, 0, 0, 150, 1, 0, d, d, 2001, round_rule_fixed_pairing)};
    const std::vector<std::int32_t> teams = {3, 4, 5, 6};
    CUP_STAGE stage(parent, teams, parent.record, rows, 2001, 0, 1, 1052, 20, 1, 1, 0, nullptr);
    std::vector<std::uint8_t> out;
    stage.save_stage(out);
    EXPECT_EQ(out.size(), 423u);
    EXPECT_EQ(out.size(), cup_stage_record_size(2, 4, 3));
    // The loader has to know the shape beforehand: 4 entrants, 2 rounds, and 2 and 1 ties in them.
    // load_stage moves the span past the bytes it used, so an empty rest proves that the record
    // was read to its last byte.
    auto loaded = CUP_STAGE::make_for_load(4, 2, std::vector<std::int16_t>{2, 1});
    std::span<const std::uint8_t> rest(out);
    ASSERT_EQ(loaded->load_stage(rest), 1);
    EXPECT_TRUE(rest.empty());
    std::vector<std::uint8_t> again;
    loaded->save_stage(again);
    EXPECT_EQ(again, out);
    // A stage without a record writes -1 and reads back without one.
    stage.record = nullptr;
    out.clear();
    stage.save_stage(out);
    EXPECT_EQ(reports.error_count(), 1u);
    auto recordless = CUP_STAGE::make_for_load(4, 2, std::vector<std::int16_t>{2, 1});
    // The span is taken again because the vector was refilled, and a span does not follow a vector
    // to new storage.
    rest = out;
    ASSERT_EQ(recordless->load_stage(rest), 1);
    EXPECT_EQ(+recordless->record, nullptr);
}

TEST_F(CUP_FILE, a_cup_with_a_stage_mid_season_writes_reads_and_writes_the_same_bytes)
{
    const DATE draw = day_of(5, 0, 2001);
    std::vector<CUP_ROUND> rows = {cup_row(0, 4, 8, 0, 150, 1, 1, draw, draw.add_days(3), 2001, round_rule_fixed_pairing, 0,
                                           cup_rule_penalties)};
    auto cup = std::make_unique<TEST_CUP>(2, 2001, clubs(8), rows);
    // Two stages are planned but only the first exists at the save, so the planned count and the
    // last created index differ in the file.
    cup->stage_count = 2;
    cup->team_values = {{3, 7}, {-1, 0}, {5, -2}};
    cup->team_value_count = 2;
    cup->points_averages.push_back(POINTS_AVERAGE{4, 1.5f, 2, 10, 8, 12, 9, 3, 2});
    cup->stage_rounds.push_back({cup_row(0, 2, 4, 0, 130, 1, 1, draw.add_days(30), draw.add_days(33), 2001, 0, 0, cup_rule_penalties),
                                 cup_row(1, 1, 0, 0, 150, 1, 1, draw.add_days(40), draw.add_days(43), 2001, 0, 0, cup_rule_penalties)});
    ASSERT_EQ(cup->start(), 1);
    // The stage's final is drawn on day 40, so stopping at day 34 saves the stage half finished.
    test_support::play_cup(*cup, draw, draw.add_days(34));  // the stage's semi-finals are played
    ASSERT_EQ(+cup->last_stage, 0);
    cup->save_to_disk(1);
    const std::vector<std::uint8_t> first = file_bytes(name);
    cup.reset();
    auto loaded = empty_cup();
    ASSERT_EQ(loaded->load_from_disk(1), 1);
    ASSERT_EQ(loaded->stages.size(), 2u);
    auto* stage = dynamic_cast<CUP_STAGE*>(loaded->stages[0].get());
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(+stage->stage_index, 0);
    EXPECT_EQ(+loaded->team_value_count, 2);
    EXPECT_EQ(loaded->points_averages.size(), 1u);
    std::filesystem::remove(folder.file(name));
    loaded->save_to_disk(1);
    EXPECT_EQ(file_bytes(name), first);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CUP_FILE, a_stage_that_cannot_save_leaves_a_readable_file)
{
    auto cup = std::make_unique<TEST_CUP>(2, 2001, clubs(8), three_rows());
    ASSERT_EQ(cup->start(), 1);
    cup->stage_count = 1;
    cup->last_stage = 0;
    cup->stages.resize(1);
    // The stage has no entrants and no rounds. Its record is set below because a null record would
    // raise a report of its own.
    cup->stages[0] = CUP_STAGE::make_for_load(0, 0, {});
    cup->stages[0]->record = cup->record;
    cup->stages[0]->stage_index = 0;
    cup->save_to_disk(1);
    EXPECT_EQ(reports.error_count(), 1u);
    auto loaded = empty_cup();
    ASSERT_EQ(loaded->load_from_disk(1), 1);
    EXPECT_NE(dynamic_cast<CUP_STAGE*>(loaded->stages[0].get()), nullptr);
}

TEST_F(CUP_FILE, damaged_files_are_refused_and_leave_the_cup_as_it_was)
{
    auto cup = std::make_unique<TEST_CUP>(2, 2001, clubs(8), three_rows());
    ASSERT_EQ(cup->start(), 1);
    cup->save_to_disk(1);
    const std::vector<std::uint8_t> good = file_bytes(name);
    // Reports are cleared for each case so that the count of 1 belongs to this load alone. The cup
    // must stay empty even when the bad value sits late in the file, after good rounds and
    // entrants.
    auto expect_refused = [&](const std::vector<std::uint8_t>& bytes, const char* what) {
        write_bytes(name, bytes);
        reports.clear();
        auto loaded = empty_cup();
        EXPECT_EQ(loaded->load_from_disk(1), 0) << what;
        EXPECT_EQ(reports.error_count(), 1u) << what;
        EXPECT_TRUE(loaded->round_table.empty() && loaded->entrants.empty()) << what;
    };
    // The cuts fall inside the header, right after it, inside the cup's 47 bytes, inside the third
    // round row (bytes 343 to 446) and one byte before the end.
    for (std::size_t cut : {std::size_t{10}, std::size_t{84}, std::size_t{120}, std::size_t{400}, good.size() - 1})
        expect_refused(std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)), "short");
    const std::size_t rows_at = 84 + 47 + 4;
    // Each case patches a fresh copy, so one field is wrong at a time. Width 2 copies the low half
    // of value, which relies on little-endian order.
    auto patched = [&](std::size_t at, std::int32_t value, int width) {
        std::vector<std::uint8_t> bytes = good;
        std::memcpy(bytes.data() + at, &value, static_cast<std::size_t>(width));
        return bytes;
    };
    expect_refused(patched(80, 1, 4), "a statistics block");
    expect_refused(patched(rows_at + offsetof(CUP_ROUND, tie_count), 200, 2), "200 ties");
    expect_refused(patched(rows_at - 4, 9999, 4), "a competition id");
    expect_refused(patched(rows_at + 3 * 104, 5000, 4), "a club id");
    // Indices start at 0, so 9 lies past eight entrants, and in the next case 7 lies past three
    // rounds.
    expect_refused(patched(rows_at + 3 * 104 + 48, 9, 2), "an entrant index");
    expect_refused(patched(rows_at + 3 * 104 + 48 + 18, 7, 2), "a next round");
    expect_refused(patched(84 + 4 + 1 + 1 + 1 + 4 + 4 + 1 + 1 + 4 + 1, 0, 2), "no rounds");
    expect_refused(patched(good.size() - 4 - 9 + 4, 3, 4), "a last stage past the planned ones");
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    expect_refused(longer, "bytes after the end");
}

}  // namespace
}  // namespace cup_test
