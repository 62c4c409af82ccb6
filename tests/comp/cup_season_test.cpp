/*
 * Runs small knockout cups in a test world and checks what they pass on to the rest of the game:
 * staff records, continental places, seeding, past winners, verdicts on managers and news. The
 * recording classes take the place of a service: a SCOPED_SERVICE installs one, the cup calls it,
 * and the test reads its log afterwards. Some tests hand a single cup method a fixture made by
 * in_row and need no match played. Others have to start the cup and run its days first, because
 * the ties, the entrants' places and season_closed come from that.
 */
#include <algorithm>
#include <array>

#include "code/comp/comp_news_text.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_calls.h"
#include "code/services/fa_hearings.h"
#include "code/services/records_history.h"
#include "code/services/seeding.h"
#include "tests/comp/cup_world.h"

namespace cup_test {
namespace {

using test_support::TEST_CUP;

// Puts three kinds of call into one list, so that their order can be checked too. The fate is 0
// for a club that goes through, -1 for one knocked out and 1 for the cup winners, whose code and
// progress are left at 0.
class RECORDS : public STAFF_RECORD_SERVICES {
public:
    void add_qualification(const CLUB& club, std::int32_t, std::int16_t, std::int16_t next, std::uint8_t progress) const override
    {
        log.push_back({club.id, 0, next, progress});
    }
    void add_knocked_out(const CLUB& club, std::int32_t, std::int16_t, std::int16_t round, std::uint8_t progress) const override
    {
        log.push_back({club.id, -1, round, progress});
    }
    void add_cup_winners(const CLUB& club, const FIXTURE*, const MATCH_STATS_BLOCK*) const override { log.push_back({club.id, 1, 0, 0}); }
    struct ENTRY {
        std::int32_t club;
        int fate;
        int code;
        int progress;
    };
    // Mutable because the service's methods are const and still have to append here.
    mutable std::vector<ENTRY> log;
};

class SEEDING : public CONTINENTAL_SEEDING_SERVICES {
public:
    void record_cup_semi_finalists(std::int32_t comp, std::int32_t a, std::int32_t b) const override
    {
        calls.push_back({comp, a, b});
    }
    mutable std::vector<std::array<std::int32_t, 3>> calls;
};

class CUP_SEASON : public CUP_WORLD {
protected:
    RECORDS records;
    // Declared after records, so it is destroyed first and the service is gone before the log it
    // writes to.
    SCOPED_SERVICE<STAFF_RECORD_SERVICES> installed_records{&records};
    // Gives a fixture its place in the cup: round_key is the index of the row in the round table
    // and round_code is that round's code. The two must fit the rows of the cup under test, as
    // nothing here checks them.
    static FIXTURE in_row(int row, std::int16_t round_code)
    {
        FIXTURE f = make_fixture(2, 0, 1, 100, 2001, 4);
        f.round_key = static_cast<std::int16_t>(row);
        f.round_code = round_code;
        return f;
    }
};

TEST_F(CUP_SEASON, staff_progress_through_a_five_row_cup)
{
    // Thirty-two clubs halve to one winner in five rounds (16, 8, 4, 2 and 1 ties), so the rows
    // run from 0 to 4 and row 3 is the semi-final.
    auto rows = test_support::knockout_rows(32, day_of(5, 0, 2001), 2001, 1, 0, 0, 0, 0);
    ASSERT_EQ(rows.size(), 5u);
    TEST_CUP cup(2, 2001, clubs(32), rows);
    CLUB* club = database_tables().clubs.get(3);
    FIXTURE row0 = in_row(0, rows[0].round_code), row3 = in_row(3, 130);
    cup.update_staff_records(club, 0, -1, nullptr, &row0, nullptr);
    cup.update_staff_records(club, 0, -1, nullptr, &row3, nullptr);
    cup.update_staff_records(club, -1, -1, nullptr, &row3, nullptr);
    ASSERT_EQ(records.log.size(), 3u);
    // The unary plus makes a promoted copy, so the comparison does not bind a reference to the
    // struct's own field.
    EXPECT_EQ(+records.log[0].progress, 1);
    // A club that goes through is logged with the code of the next round (150 after row 3), a
    // beaten one with the code of the round it lost in (130).
    EXPECT_EQ(+records.log[0].code, +rows[1].round_code);
    EXPECT_EQ(+records.log[1].progress, 75);
    EXPECT_EQ(+records.log[1].code, 150);
    EXPECT_EQ(+records.log[2].progress, 60);
    EXPECT_EQ(+records.log[2].code, 130);
    // A stage, or a cup with stages planned, records nothing.
    cup.stage_count = 1;
    // This repeats the first call, which did add an entry, so only the stage count can account for
    // the log staying at three.
    cup.update_staff_records(club, 0, -1, nullptr, &row0, nullptr);
    EXPECT_EQ(records.log.size(), 3u);
}

TEST_F(CUP_SEASON, cup_winners_and_the_continental_place)
{
    // The competition ids are variables, set here to the numbers the cases below use: 7 in the
    // comp column, and 8 as the place a winner is given.
    UEFA_CUP = 8;
    ENGLISH_LEAGUE_CUP = 7;
    auto rows = test_support::knockout_rows(4, day_of(5, 0, 2001), 2001, 1, 0, 0, 0, 0);
    FIXTURE final_fixture = in_row(1, 150);
    DATABASE_TABLES& tables = database_tables();
    const struct {
        std::int32_t comp;
        std::int32_t had;
        std::int32_t expected;
    } cases[] = {
        {7, 3, 8},    // the English League Cup: always
        {2, -1, 8},   // England's main cup fills an empty place
        {2, 3, 3},    // ... but keeps one already held
        {0, -1, -1},  // a cup that is no main cup gives none
        {5, -1, 8},   // Scotland's main cup, a European nation
    };
    for (const auto& c : cases) {
        TEST_CUP cup(c.comp, 2001, clubs(4), rows);
        CLUB* club = tables.clubs.get(1);
        // Set again for every case, because update_staff_records may have changed the same club in
        // the case before.
        club->continental_comp_id = c.had;
        cup.update_staff_records(club, entrant_winner, -1, nullptr, &final_fixture, nullptr);
        EXPECT_EQ(+club->continental_comp_id, +c.expected) << c.comp;
    }
}

TEST_F(CUP_SEASON, a_main_cup_reports_its_beaten_semi_finalists)
{
    SEEDING seeding;
    SCOPED_SERVICE<CONTINENTAL_SEEDING_SERVICES> installed(&seeding);
    const DATE draw = day_of(5, 0, 2001);
    TEST_CUP cup(2, 2001, clubs(8), test_support::knockout_rows(8, draw, 2001, 1, 0, cup_rule_penalties, 0, 0));
    ASSERT_EQ(cup.start(), 1);
    // Months count from 0, so the cup is played from 5 January to 30 December 2001, long enough
    // for its three rounds to finish and the season to close.
    test_support::play_cup(cup, draw, day_of(30, 11, 2001));
    ASSERT_EQ(+cup.season_closed, 1);
    ASSERT_EQ(seeding.calls.size(), 1u);
    // Element 0 of a call is the competition, so the two clubs are at 1 and 2.
    for (int k = 1; k < 3; ++k) {
        const int e = cup.entrant_of_club(seeding.calls[0][static_cast<std::size_t>(k)]);
        // A negative index means the club is not an entrant, and cast to size_t it would read far
        // outside the entrants.
        ASSERT_GE(e, 0);
        EXPECT_EQ(+cup.entrants[static_cast<std::size_t>(e)].place, entrant_knocked_out);
    }
    // The past winners' row of the season.
    const CLUB* winner = get_comp_history_team(database_tables().comps.get(2), 0);
    // Position 0 of the season's history is the winner, so the club found there must be the
    // entrant marked as winner.
    ASSERT_NE(winner, nullptr);
    EXPECT_EQ(+cup.entrants[static_cast<std::size_t>(cup.entrant_of_club(winner->id))].place, entrant_winner);
}

// The associations' judgement of their managers when a competition ends.
class ASSESSMENTS : public FA_HEARING_SERVICES {
public:
    void assess_national_manager(std::int32_t comp, const CLUB& side, int band) const override
    {
        sides.push_back(std::int32_t{side.id});
        comps.push_back(comp);
        bands.push_back(band);
    }
    // The three lists grow together in one call, so the same index in each belongs to the same
    // verdict.
    mutable std::vector<std::int32_t> sides, comps;
    mutable std::vector<int> bands;
};

TEST_F(CUP_SEASON, the_end_of_a_competition_asks_the_association_of_each_national_side_for_its_verdict)
{
    ASSESSMENTS fa;
    SCOPED_SERVICE<FA_HEARING_SERVICES> installed(&fa);
    const DATE draw = day_of(5, 0, 2001);
    const auto rows = test_support::knockout_rows(8, draw, 2001, 1, 0, cup_rule_penalties, 0, 0);
    TEST_CUP clubs_cup(2, 2001, clubs(8), rows);
    ASSERT_EQ(clubs_cup.start(), 1);
    test_support::play_cup(clubs_cup, draw, day_of(30, 11, 2001));
    ASSERT_EQ(+clubs_cup.season_closed, 1);
    // This cup was played to its close and asked for no verdict, as its entrants are clubs and not
    // national sides.
    EXPECT_TRUE(fa.sides.empty());
    reset_comp_objects(database_tables().comps.count);
    const int sides = 2 * database_tables().nations.count;  // senior and youth sides, the last clubs
    // The national sides fill the end of the club table: with 200 clubs and 10 nations there would
    // be 20 sides, the ids 180 to 199.
    const std::int32_t first = database_tables().clubs.count - sides;
    // The test world's national sides have no grounds to play at: their cup is judged as its close would.
    TEST_CUP nations_cup(3, 2001, clubs(sides, first), rows);
    nations_cup.assess_national_managers();
    std::vector<std::int32_t> judged = fa.sides;
    // Sorting takes the order of the calls out of the test. The comparison still fails if a side
    // is left out or judged twice.
    std::sort(judged.begin(), judged.end());
    EXPECT_EQ(judged, clubs(sides, first));
    for (std::size_t i = 0; i < fa.comps.size(); ++i) EXPECT_EQ(fa.comps[i], 3);
    // The competitions give no band of their own yet: every side counts as expected (band 0).
    for (int band : fa.bands) EXPECT_EQ(band, 0);
}

TEST_F(CUP_SEASON, fate_news_of_a_final_goes_to_every_manager_of_the_competition)
{
    const STAFF& winner_manager = human_at(0, 0);
    TEST_CUP cup(2, 2001, clubs(4), test_support::knockout_rows(4, day_of(5, 0, 2001), 2001, 1, 0, 0, 0, 0));
    FIXTURE f = in_row(1, 150);
    // The cup is not started: the round table and the fixture passed in are enough for the report.
    EXPECT_EQ(cup.report_team_fate(database_tables().clubs.get(0), entrant_winner, -1, &f, nullptr), 1);
    const auto items = news_of(winner_manager, cup_news_team_fate);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(+items[0].fields[0], 0);
    EXPECT_EQ(+items[0].fields[2], 1);
    EXPECT_EQ(+items[0].fields[3], rate_cup_performance(database_tables().clubs.get(0), f));
    EXPECT_EQ(+items[0].fields[5], +f.home_id);   // the fixture from field 5 on
    EXPECT_EQ(+items[0].fields[23], -1);          // no round after the final
    // Row 0 has the final after it, so field 23 now holds that round's code, 150, where the
    // final's report had -1.
    FIXTURE semi = in_row(0, 130);
    cup.report_team_fate(database_tables().clubs.get(0), entrant_still_in, -1, &semi, nullptr);
    const auto both = news_of(winner_manager, cup_news_team_fate);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(+both[0].fields[23], 150);  // newest first
}

TEST_F(CUP_SEASON, the_legs_of_a_tie_are_labelled_again_in_date_order)
{
    const DATE draw = day_of(5, 0, 2001);
    TEST_CUP cup(2, 2001, clubs(4), test_support::knockout_rows(4, draw, 2001, 2, 0, 0, 0, 0));
    ASSERT_EQ(cup.start(), 1);
    // The day of the draw is run through its three parts and then once more with 1 as the second
    // argument, before the tie table and the fixtures are read.
    for (int part = 0; part < 3; ++part) {
        set_today(draw, part);
        cup.daily_update(draw, 0);
    }
    cup.daily_update(draw, 1);
    const std::int32_t x = cup.entrant_club_id(cup.tie_table[0][0].home_entrant);
    const std::int32_t y = cup.entrant_club_id(cup.tie_table[0][0].away_entrant);
    int year = draw.year, day = draw.day, part = 0;
    FIXTURE* first = fixture_manager->find_next_fixture(year, day, part, 1, 2, 0, x, y);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(+first->round_code, 133);
    // Gives the first leg the code of the second, so that relabel_legs has something to put right.
    // It changes the stored fixture itself, which is why the same pointer shows 133 afterwards.
    first->round_code = 134;
    CUP_LEG_RELABEL relabel;
    relabel.relabel_legs(2, -1, 0, x, y);
    EXPECT_EQ(+first->round_code, 133);
    const DATE after = fixture_date(*first).add_days(1);
    // The second search starts on the day after the first leg, at part 0, so it cannot find the
    // first leg again.
    year = after.year;
    day = after.day;
    part = 0;
    FIXTURE* second = fixture_manager->find_next_fixture(year, day, part, 1, 2, 0, x, y);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(+second->round_code, 134);
}

TEST_F(CUP_SEASON, initial_positions_of_a_cup_ending_in_semi_finals_and_final)
{
    // Falling reputations give the sixteen clubs a strict order without equals.
    for (int c = 0; c < 16; ++c) database_tables().clubs[c].reputation = static_cast<std::int16_t>(1000 - c);
    TEST_CUP cup(2, 2001, clubs(16), test_support::knockout_rows(16, day_of(5, 0, 2001), 2001, 1, 0, 0, 0, 0));
    const auto positions = cup.initial_positions();
    ASSERT_EQ(positions.size(), 16u);
    // Clubs expected to go out in the same round share a position, one more than the number of
    // clubs ahead of them: 2 finalists make the next position 3, 4 clubs ahead make it 5, and 8
    // make it 9.
    const int expected[16] = {1, 1, 3, 3, 5, 5, 5, 5, 9, 9, 9, 9, 9, 9, 9, 9};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(+positions[static_cast<std::size_t>(i)].second, expected[i]) << i;
    cup.rank_teams();  // no statistics: reported
    EXPECT_EQ(reports.error_count(), 1u);
}

}  // namespace
}  // namespace cup_test
