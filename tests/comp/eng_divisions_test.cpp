// The four English divisions below the top: settings, Christmas blocks, the play-off stage and what its
// outcomes do to the table, the outcome codes and the fate headline.
#include <memory>
#include <tuple>

#include "base/comp_text.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup_stage.h"
#include "tests/comp/holiday_rows.h"
#include "tests/comp/english_world.h"

namespace english_test {
namespace {

// Builds the four lower English divisions in a freshly made world and checks the results:
// settings, calendar dates, the play-off schedule and stage, recorded outcomes, headline text and
// saved state. The fixture makes the world before any division is built against its tables.
// Calendar rows are compared as day, month and year, worked out from the season's first year, so a
// spring row belongs to the following year. The error log gathers within a test, so a test checks
// it for zero or clears it before provoking an error it wants to count.
std::tuple<int, int, int> dmy(const LEAGUE_MATCH_DAY& row, std::int16_t season)
{
    const DATE date = match_day_date(row, season);
    // get_month() counts from 0, hence the + 1. The year comes from the resolved date, not from
    // the season, so a row that lands in January of season 2001 gives 2002.
    return {date.get_day_of_month(), date.get_month() + 1, date.year};
}

class ENGLISH_DIVISIONS : public ENGLISH_WORLD {
protected:
    // Runs before each test, so changes one test makes to the database tables start from a newly
    // made world in the next. The argument says the Conference is played.
    void SetUp() override { make_world(true); }
};

TEST_F(ENGLISH_DIVISIONS, settings_follow_each_division)
{
    DATABASE_TABLES& tables = database_tables();
    // The order must match the rows of expected, since both are read with the same index. All four
    // leagues stay alive until the test ends.
    std::unique_ptr<LEAGUE> leagues[] = {
        make_division("eng_first", 2001, tables.comps.get(1)), make_division("eng_second", 2001, tables.comps.get(10)),
        make_division("eng_third", 2001, tables.comps.get(11)), make_division("eng_conf", 2001, tables.comps.get(12))};
    // above and below are competition ids, not positions in the array: 10 is the second division
    // and 12 the Conference. A below of -1 ends the chain.
    struct EXPECTED {
        int teams, days, promoted, playoff, relegated, above, below, substitutes, capacity, seats, stages;
        std::int32_t pot;
    };
    // Match days follow from the team count with every pair meeting twice: 2 * 23 = 46 for 24
    // teams and 2 * 21 = 42 for 22.
    const EXPECTED expected[] = {
        {24, 46, 2, 4, 3, 0, 10, 7, -1, -1, 1, 70000 * 300},
        {24, 46, 2, 4, 4, 1, 11, 7, -1, -1, 1, 20000 * 300},
        {24, 46, 3, 4, 2, 10, 12, 7, 6000, 1000, 1, 10000 * 300},
        {22, 42, 2, 0, 3, 11, -1, 5, 1000, 600, 0, 5000 * 253},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const LEAGUE& l = *leagues[i];
        const EXPECTED& e = expected[i];
        // The unary plus passes a promoted copy of the field, so a char-sized number is printed as
        // a number when the check fails.
        EXPECT_EQ(+l.team_count, e.teams);
        EXPECT_EQ(+l.match_day_count, e.days);
        EXPECT_EQ(+l.promoted_count, e.promoted);
        EXPECT_EQ(+l.playoff_count, e.playoff);
        EXPECT_EQ(+l.relegated_count, e.relegated);
        EXPECT_EQ(+l.parent_id, e.above);
        EXPECT_EQ(+l.next_id, e.below);
        EXPECT_EQ(+l.substitutes, e.substitutes);
        EXPECT_EQ(+l.required_capacity, e.capacity);
        EXPECT_EQ(+l.required_seats, e.seats);
        EXPECT_EQ(+l.stage_count, e.stages);
        EXPECT_EQ(+l.prize_fund, e.pot);
        EXPECT_EQ(+l.ruling_body, 9);
        EXPECT_EQ(+l.win_points, 3);
        EXPECT_EQ(+l.round_count, 2);
        EXPECT_EQ(l.table.size(), static_cast<std::size_t>(e.teams));
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(ENGLISH_DIVISIONS, the_third_division_ends_the_chain_when_the_conference_is_not_played)
{
    // Must come before make_division, because the values checked below are settled by the build.
    // With the Conference played, the same division has next_id 12 and relegates two.
    database_tables().nations.records[0].selection_flags = 3;
    const auto third_made = make_division("eng_third", 2001, database_tables().comps.get(11));
    TABLE_LEAGUE& third = *third_made;
    EXPECT_EQ(+third.next_id, -1);
    EXPECT_EQ(+third.relegated_count, 1);
}

// Holds no year: month 12 falls in the season's first year and month 1 in its second. part is
// compared with the row's part_of_day.
struct ROW {
    int day, month, part;
};

TEST_F(ENGLISH_DIVISIONS, professional_holiday_block_follows_the_key)
{
    // clang-format off
    const ROW variants[7][4] = {
        {{20, 12, 1}, {27, 12, 1}, {30, 12, 2}, {3, 1, 1}},
        {{21, 12, 1}, {26, 12, 1}, {28, 12, 1}, {1, 1, 1}},
        {{22, 12, 1}, {26, 12, 1}, {29, 12, 1}, {1, 1, 1}},
        {{23, 12, 1}, {26, 12, 1}, {30, 12, 1}, {1, 1, 1}},
        {{21, 12, 2}, {26, 12, 1}, {31, 12, 1}, {4, 1, 2}},
        {{22, 12, 2}, {26, 12, 1}, {28, 12, 2}, {1, 1, 1}},
        {{26, 12, 1}, {28, 12, 2}, {2, 1, 1}, {5, 1, 2}},
    };
    // clang-format on
    for (int key = 0; key < 7; ++key) {
        SCOPED_TRACE(key);
        const std::vector<LEAGUE_MATCH_DAY> days = holiday_rows("eng_second", key, 2001);
        ASSERT_EQ(days.size(), 4u);
        for (int r = 0; r < 4; ++r) {
            const LEAGUE_MATCH_DAY& row = days[static_cast<std::size_t>(r)];
            const ROW& want = variants[key][r];
            // For key 6 the third row is {2, 1, 1}, so the expected date is 2 January 2002, while
            // its neighbour {28, 12, 2} stays in 2001.
            EXPECT_EQ(dmy(row, 2001), std::make_tuple(want.day, want.month, want.month == 12 ? 2001 : 2002)) << r;
            EXPECT_EQ(+row.part_of_day, want.part) << r;
            // An end marker in the first slot means the row has an empty slot list: holiday rows
            // carry a part of the day but no separate weekday slots.
            EXPECT_EQ(+row.slots[0].kind, slot_kind_end);
        }
    }
    // Checked before the fallback is asked for, so that the single error counted afterwards can
    // only come from the key outside 0 to 6.
    EXPECT_EQ(reports.error_count(), 0u);
    // Fallback of the second and third divisions: 28/12, 1/1, the Saturdays nearest 6/1 and 13/1 (2002: the
    // 5th and the 12th).
    const std::vector<LEAGUE_MATCH_DAY> days = holiday_rows("eng_third", 7, 2001);
    // A key with no variant is reported once, yet the block still comes back with its full four
    // rows.
    EXPECT_EQ(reports.error_count(), 1u);
    ASSERT_EQ(days.size(), 4u);
    EXPECT_EQ(dmy(days[0], 2001), std::make_tuple(28, 12, 2001));
    EXPECT_EQ(dmy(days[1], 2001), std::make_tuple(1, 1, 2002));
    // 6 January and 13 January 2002 are both Sundays, so the nearest Saturday is one day back in
    // each case.
    EXPECT_EQ(dmy(days[2], 2001), std::make_tuple(5, 1, 2002));
    EXPECT_EQ(dmy(days[3], 2001), std::make_tuple(12, 1, 2002));
}

TEST_F(ENGLISH_DIVISIONS, conference_holiday_block_follows_the_key)
{
    // The Conference block has two rows, all of them in December, so the expected month and year
    // are fixed in the check below. The keys select different dates from those of the professional
    // divisions.
    const ROW variants[7][2] = {
        {{23, 12, 1}, {26, 12, 1}}, {{21, 12, 2}, {26, 12, 1}}, {{26, 12, 1}, {29, 12, 2}}, {{26, 12, 1}, {28, 12, 2}},
        {{27, 12, 1}, {30, 12, 2}}, {{26, 12, 1}, {28, 12, 1}}, {{26, 12, 1}, {29, 12, 1}},
    };
    for (int key = 0; key < 7; ++key) {
        const std::vector<LEAGUE_MATCH_DAY> days = holiday_rows("eng_conf", key, 2001);
        ASSERT_EQ(days.size(), 2u);
        for (int r = 0; r < 2; ++r) {
            const LEAGUE_MATCH_DAY& row = days[static_cast<std::size_t>(r)];
            EXPECT_EQ(dmy(row, 2001), std::make_tuple(variants[key][r].day, 12, 2001)) << key << " " << r;
            EXPECT_EQ(+row.part_of_day, variants[key][r].part) << key << " " << r;
        }
    }
    EXPECT_EQ(reports.error_count(), 0u);
    // Fallback: the Saturday nearest 26/12 (2001: the 29th) and the Monday nearest 28/12 (the 31st), evening.
    const std::vector<LEAGUE_MATCH_DAY> days = holiday_rows("eng_conf", -1, 2001);
    EXPECT_EQ(reports.error_count(), 1u);
    ASSERT_EQ(days.size(), 2u);
    // 26 December 2001 is a Wednesday: the Saturday after it is three days away, the one before it
    // four.
    EXPECT_EQ(dmy(days[0], 2001), std::make_tuple(29, 12, 2001));
    // 28 December 2001 is a Friday, so the Monday after it (three days) is nearer than the one
    // before it (four days).
    EXPECT_EQ(dmy(days[1], 2001), std::make_tuple(31, 12, 2001));
    EXPECT_EQ(+days[1].part_of_day, 2);
}

// Here the key is not passed in: each division is built whole and must find it from its own
// calendar, which the dates of its holiday rows then reveal.
TEST_F(ENGLISH_DIVISIONS, a_christmas_saturday_gives_key_3)
{
    // 16 December 2000 is a Saturday: row 23 of a professional division is 23/12.
    const auto second_made = make_division("eng_second", 2000, database_tables().comps.get(10));
    TABLE_LEAGUE& second = *second_made;
    ASSERT_EQ(second.match_days.size(), 46u);
    EXPECT_EQ(dmy(second.match_days[20], 2000), std::make_tuple(16, 12, 2000));
    EXPECT_EQ(dmy(second.match_days[23], 2000), std::make_tuple(23, 12, 2000));
    // Rows 23 to 26 are the block, and key 3 of the professional variants ends it on 1 January,
    // already in the season's second year.
    EXPECT_EQ(dmy(second.match_days[26], 2000), std::make_tuple(1, 1, 2001));
    const auto first_made = make_division("eng_first", 2000, database_tables().comps.get(1));
    TABLE_LEAGUE& first = *first_made;
    EXPECT_EQ(dmy(first.match_days[21], 2000), std::make_tuple(16, 12, 2000));
    EXPECT_EQ(dmy(first.match_days[25], 2000), std::make_tuple(30, 12, 2000));
    // 19 December 1998 is a Saturday: the Conference's rows 21 and 22 are 26/12 and 28/12 evening.
    const auto conference_made = make_division("eng_conf", 1998, database_tables().comps.get(12));
    TABLE_LEAGUE& conference = *conference_made;
    ASSERT_EQ(conference.match_days.size(), 42u);
    EXPECT_EQ(dmy(conference.match_days[20], 1998), std::make_tuple(19, 12, 1998));
    // 26/12 followed by 28/12 in the evening is entry 3 of the Conference variants. A Saturday on
    // the 19th therefore gives the Conference the key that a Saturday on the 16th gives the
    // professional divisions.
    EXPECT_EQ(dmy(conference.match_days[21], 1998), std::make_tuple(26, 12, 1998));
    EXPECT_EQ(dmy(conference.match_days[22], 1998), std::make_tuple(28, 12, 1998));
    EXPECT_EQ(+conference.match_days[22].part_of_day, 2);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(ENGLISH_DIVISIONS, calendars_keep_their_weekdays_and_slots)
{
    const auto first_made = make_division("eng_first", 2001, database_tables().comps.get(1));
    TABLE_LEAGUE& first = *first_made;
    const auto& days = first.match_days;
    // 19/8 [Fr ev 2, Sa am 2] falls on Saturday 18 August 2001; 23/8 is a Wednesday evening.
    EXPECT_EQ(dmy(days[2], 2001), std::make_tuple(18, 8, 2001));
    // Weekdays count from Monday as 0, so 4 is Friday and 5 is Saturday. The end marker in the
    // third slot closes the list after these two.
    EXPECT_EQ(+days[2].slots[0].weekday, 4);
    EXPECT_EQ(+days[2].slots[1].weekday, 5);
    EXPECT_EQ(+days[2].slots[2].kind, slot_kind_end);
    // 23 August 2001 is a Thursday, so the row moves back one day to reach its Wednesday.
    EXPECT_EQ(dmy(days[3], 2001), std::make_tuple(22, 8, 2001));
    EXPECT_EQ(+days[3].part_of_day, 2);
    EXPECT_EQ(dmy(days[45], 2001), std::make_tuple(4, 5, 2002));
    EXPECT_EQ(+days[45].part_of_day, 0);
    const auto conference_made = make_division("eng_conf", 2001, database_tables().comps.get(12));
    TABLE_LEAGUE& conference = *conference_made;
    EXPECT_EQ(+conference.match_days[0].slots[0].weekday, 5);
    EXPECT_EQ(+conference.match_days[1].slots[0].kind, slot_kind_end);
    EXPECT_EQ(dmy(conference.match_days[41], 2001), std::make_tuple(4, 5, 2002));
}

TEST_F(ENGLISH_DIVISIONS, play_off_rounds_of_each_division)
{
    DATABASE_TABLES& tables = database_tables();
    const auto first_made = make_division("eng_first", 2001, tables.comps.get(1));
    TABLE_LEAGUE& first = *first_made;
    const auto second_made = make_division("eng_second", 2001, tables.comps.get(10));
    TABLE_LEAGUE& second = *second_made;
    const auto third_made = make_division("eng_third", 2001, tables.comps.get(11));
    TABLE_LEAGUE& third = *third_made;
    struct EXPECTED {
        // Does not own the league: the unique_ptrs above must outlive the cases.
        LEAGUE* league;
        int semi_day, semi_month, final_day, final_month;
    };
    // 2002: the semi-finals' Saturdays, the finals on the weekday given.
    const EXPECTED cases[] = {{&first, 11, 5, 27, 5}, {&second, 11, 5, 26, 5}, {&third, 4, 5, 25, 5}};
    // 4 and 11 May 2002 are Saturdays. The finals fall on three successive days: the third
    // division's on Saturday the 25th, the second's on Sunday the 26th and the first's on Monday
    // the 27th.
    for (const EXPECTED& c : cases) {
        COMP_SCHEDULE schedule;
        // Stage 0 is the play-off. It is the only stage after the league part, so asking for stage
        // 1 further down must return false.
        ASSERT_TRUE(c.league->create_schedule(0, schedule));
        EXPECT_EQ(+schedule.round_code, 160);
        ASSERT_EQ(schedule.rounds.size(), 2u);
        const CUP_ROUND semi = schedule.rounds[0];
        const CUP_ROUND final = schedule.rounds[1];
        EXPECT_EQ(+semi.round_code, 130);
        EXPECT_EQ(+final.round_code, 150);
        EXPECT_EQ(+semi.legs, 2);
        EXPECT_EQ(+semi.first_match_rules, 0x204);
        EXPECT_EQ(+semi.days_to_replay, 4);
        EXPECT_EQ(+final.venue, 4);
        EXPECT_EQ(+final.round_key, 1);
        EXPECT_EQ(+semi.fixture_kind, 5);
        // A round stores a day of the year plus an offset from the season's first year. For a
        // round in May 2002 the offset has to be 1, or the date would come out in 2001.
        const DATE semi_date = DATE::DATE_from_day_of_year(semi.match_day, static_cast<std::uint16_t>(2001 + semi.match_year_offset));
        const DATE final_date = DATE::DATE_from_day_of_year(final.match_day, static_cast<std::uint16_t>(2001 + final.match_year_offset));
        EXPECT_EQ(semi_date.get_day_of_month(), c.semi_day);
        EXPECT_EQ(semi_date.get_month() + 1, c.semi_month);
        EXPECT_EQ(final_date.get_day_of_month(), c.final_day);
        EXPECT_EQ(final_date.get_month() + 1, c.final_month);
        COMP_SCHEDULE none;
        EXPECT_FALSE(c.league->create_schedule(1, none));
    }
}

// The league part is over with every club's table place its id order: the play-off entrants follow.
TEST_F(ENGLISH_DIVISIONS, play_off_entrants_and_what_the_outcomes_do)
{
    const auto third_made = make_division("eng_third", 2001, database_tables().comps.get(11));
    TABLE_LEAGUE& third = *third_made;
    // No match has been played, so the table is still in id order and the entrants can be foretold
    // from table positions.
    third.next_stage();
    ASSERT_EQ(+third.last_stage, 0);
    // The stage is held through a base pointer. The cast gives null if it is not a knock-out
    // stage, and the next check stops the test before the entrants are read.
    auto* stage = dynamic_cast<CUP_STAGE*>(third.stages[0].get());
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->entrants.size(), 4u);
    const std::int32_t first = first_club(3);
    // Three clubs go up directly, so the play-off takes indexes 3 to 6, the 4th to 7th places. The
    // entrants are stored in the order 7th, 4th, 6th, 5th, not in table order.
    EXPECT_EQ(+stage->entrants[0].team, +third.table[6].team);
    EXPECT_EQ(+stage->entrants[1].team, +third.table[3].team);
    EXPECT_EQ(+stage->entrants[2].team, +third.table[5].team);
    EXPECT_EQ(+stage->entrants[3].team, +third.table[4].team);
    EXPECT_EQ(+stage->round_code, 160);
    // Cleared so that the one error counted next belongs to the second next_stage call alone.
    reports.clear();
    third.next_stage();
    EXPECT_EQ(reports.error_count(), 1u) << "a second play-off is refused";

    // The final's winner goes up, the beaten finalist stays; a beaten semi-finalist keeps its place fate.
    CLUB* winner = &club(third.table[3].team);
    CLUB* beaten = &club(third.table[4].team);
    // The fates are set by hand so that any change seen below is the work of update_staff_records.
    // The third club shows that a fate can also be left alone.
    third.table[3].fate = fate_play_off;
    third.table[4].fate = fate_play_off;
    third.table[5].fate = fate_play_off;
    // The second argument is the placing: 1 for the winner, 2 for the beaten finalist, 0 for
    // neither. Only the winner's call returns 1; the other two both return 0 and differ only in
    // the fate they leave.
    EXPECT_EQ(third.update_staff_records(winner, 1, 0, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(third.update_staff_records(beaten, 2, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(third.update_staff_records(&club(third.table[5].team), 0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(+third.table[3].fate, fate_promoted);
    EXPECT_EQ(+third.table[4].fate, fate_safe);
    EXPECT_EQ(+third.table[5].fate, fate_play_off);
    (void)first;
}

TEST_F(ENGLISH_DIVISIONS, outcome_codes_are_moved_past_the_promotion_places)
{
    DATABASE_TABLES& tables = database_tables();
    const auto first_made = make_division("eng_first", 2001, tables.comps.get(1));
    TABLE_LEAGUE& first = *first_made;
    const auto third_made = make_division("eng_third", 2001, tables.comps.get(11));
    TABLE_LEAGUE& third = *third_made;
    struct CASE {
        LEAGUE* league;
        int stage;
        std::uint8_t in[3];
        std::uint8_t out[3];
    };
    // In the league part (stage -1) a second code inside the play-off places becomes the best of
    // them and a third code the worst. The first division's are 3 to 6, so 4 turns into 3 in {5,
    // 4, 9} and the last 3 into 6 in {7, 3, 3}. In the play-off (stage 0) codes 1 to 3 move up by
    // the number promoted directly: {1, 2, 3} gives {3, 4, 5} with two, and {1, 3, 2} gives {4, 6,
    // 5} with three. Codes 0 and 4 stay.
    const CASE cases[] = {
        {&first, -1, {5, 4, 9}, {5, 3, 9}},  {&first, -1, {2, 2, 6}, {2, 2, 6}},  {&first, -1, {7, 3, 3}, {7, 3, 6}},
        {&first, 0, {1, 2, 3}, {3, 4, 5}},   {&first, 0, {0, 0, 4}, {0, 0, 4}},   {&third, -1, {9, 7, 4}, {9, 4, 7}},
        {&third, -1, {3, 3, 8}, {3, 3, 8}},  {&third, 0, {1, 3, 2}, {4, 6, 5}},
    };
    for (const CASE& c : cases) {
        // Cases of one league share the same club, so each recording has to replace the codes of
        // the case before it.
        CLUB& team = club(c.league->table[0].team);
        c.league->record_team_outcome(&team, c.stage, c.in[0], c.in[1], c.in[2]);
        std::uint8_t codes[3] = {};
        ASSERT_TRUE(c.league->get_team_outcome_codes(&team, codes));
        EXPECT_EQ(codes[0], c.out[0]) << c.stage << " " << +c.in[0];
        EXPECT_EQ(codes[1], c.out[1]) << c.stage << " " << +c.in[1];
        EXPECT_EQ(codes[2], c.out[2]) << c.stage << " " << +c.in[2];
    }
}

TEST_F(ENGLISH_DIVISIONS, the_play_off_winner_headline_names_the_club)
{
    const auto second_made = make_division("eng_second", 2001, database_tables().comps.get(10));
    TABLE_LEAGUE& second = *second_made;
    COMP_TEXT text;
    // Two clubs go up directly from this division, so index 2, the 3rd place, is the first that
    // enters the play-off.
    const std::int32_t team = second.table[2].team;
    // 1 is the winner's placing and 150 the round code of the final.
    second.describe_team_fate(team, 1, 0, 150, nullptr, -1, 0, 0, 0, text);
    // Must stop the test on null, since the std::string built below needs a real pointer.
    ASSERT_NE(text.text(), nullptr);
    EXPECT_NE(std::string(text.text()).find("win promotion"), std::string::npos);
    EXPECT_NE(std::string(text.text()).find(club(team).short_name), std::string::npos);
}

}  // namespace
}  // namespace english_test

namespace english_test {
namespace {

// A division saved during its play-off keeps the knock-out stage in its state file.
TEST_F(ENGLISH_DIVISIONS, a_play_off_stage_survives_the_state_file)
{
    // The bytes and entrant ids are kept outside the inner block, because the first league and its
    // stage are destroyed at its end.
    std::vector<std::uint8_t> bytes;
    std::int32_t entrants[4] = {};
    {
        const auto first_made = make_division("eng_first", 2001, database_tables().comps.get(1));
        TABLE_LEAGUE& first = *first_made;
        // The play-off has to exist before the state is written, or the bytes would hold no
        // knock-out stage to compare.
        first.next_stage();
        ASSERT_EQ(+first.last_stage, 0);
        const auto* stage = dynamic_cast<const CUP_STAGE*>(first.stages[0].get());
        ASSERT_NE(stage, nullptr);
        for (int e = 0; e < 4; ++e) entrants[e] = stage->entrants[static_cast<std::size_t>(e)].team;
        bytes = first.write_state(1);
        // The file saved here is what makes the next make_division of the same division load its
        // state instead of building a new season.
        first.save_to_disk(1);
    }
    EXPECT_EQ(reports.error_count(), 0u);
    const auto again_made = make_division("eng_first", 2001, database_tables().comps.get(1));
    TABLE_LEAGUE& again = *again_made;
    // Shows that the league came from the file. Without this check a newly built league could be
    // mistaken for a restored one.
    ASSERT_TRUE(again.loaded);
    ASSERT_EQ(+again.last_stage, 0);
    const auto* stage = dynamic_cast<const CUP_STAGE*>(again.stages[0].get());
    ASSERT_NE(stage, nullptr);
    for (int e = 0; e < 4; ++e) EXPECT_EQ(+stage->entrants[static_cast<std::size_t>(e)].team, entrants[e]);
    EXPECT_EQ(again.write_state(1), bytes) << "byte-identical round trip";

    // A state whose stage block is cut short is refused and leaves the league as it was.
    for (const std::size_t cut : {bytes.size() - 40, bytes.size() - 200}) {
        // Each cut is judged on its own errors, not on those left by the previous one.
        reports.clear();
        std::vector<std::uint8_t> damaged(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(again.read_state(damaged), 0);
        EXPECT_GE(reports.error_count(), 1u);
        // The refusal must leave nothing half read: the league still writes the same bytes. The
        // second cut relies on this too, as it reuses the same league.
        EXPECT_EQ(again.write_state(1), bytes);
    }
}

}  // namespace
}  // namespace english_test
