/*
 * Checks how a competition answers questions about itself and its stages: which stage is current,
 * how far a team got, which dates it plays on, who takes part and which captions and rules apply.
 * Each test starts with the bare competition top, adds stages in index order, sets their fields by
 * hand and then mostly asks top, which looks through its stages for the answer. Index -1 stands
 * for the competition itself, and 0 upwards for its stages. Bad arguments are checked through the
 * running error count in reports, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/database/names/index_global_names.h"
#include "tests/comp/comp_world.h"
#include "tests/comp/stage_comps.h"

namespace comp_test {
namespace {

// gtest builds a new fixture object for each test, so a changed kind, scope or season of top does
// not reach the next one.
class COMP_BASE : public COMP_WORLD {
protected:
    // A competition at comp 0 (a league record) with the test's stages.
    void SetUp() override
    {
        // The world comes up before top and goes down after it, so top exists just while the
        // world's tables do.
        COMP_WORLD::SetUp();
        top = std::make_unique<STAGE_COMP>(0, comp_kind_league);
    }
    void TearDown() override
    {
        // Releases top while the world is still up; the other order would leave a competition
        // alive after its world had been torn down.
        top.reset();
        COMP_WORLD::TearDown();
    }
    // Stages are numbered in the order of these calls, starting at 0. The pointer is for setting
    // up and checking; the test does not delete it.
    STAGE_COMP* stage(std::uint8_t kind, std::int16_t code) { return STAGE_COMP::add_stage(*top, kind, code); }

    // Builds a knock-out round row with one leg and no gap unless told otherwise. Days count from
    // 0 at 1 January, so 199 in 2001 is 19 July.
    static CUP_ROUND cup_round(int match_day, int code, int legs = 1, int gap = 0)
    {
        CUP_ROUND row{};
        row.match_day = static_cast<std::int16_t>(match_day);
        row.round_code = static_cast<std::int16_t>(code);
        row.legs = static_cast<std::int8_t>(legs);
        row.days_to_replay = static_cast<std::uint8_t>(gap);
        row.part_of_day = 1;
        // Weekday 0 is Monday, so a slot left zeroed would name a real day; -1 marks it as unused.
        for (CUP_TV_SLOT& slot : row.tv_slots) slot = CUP_TV_SLOT{0, -1, -1, -1};
        return row;
    }
    // The offset is added to the competition's season year: day 5 with offset 1 in season 2001 is
    // 6 January 2002.
    static LEAGUE_MATCH_DAY match_day(int day, int year_offset = 0)
    {
        LEAGUE_MATCH_DAY row{};
        row.day = static_cast<std::int16_t>(day);
        row.year_offset = static_cast<std::int16_t>(year_offset);
        row.part_of_day = 1;
        for (MATCH_DAY_SLOT& slot : row.slots) slot = MATCH_DAY_SLOT{0, -1, -1, -1};
        return row;
    }

    std::unique_ptr<STAGE_COMP> top;
};

// An index outside -1 to the last stage gives null and one error report per call, hence 2 after
// the two bad calls.
TEST_F(COMP_BASE, stages_by_index)
{
    STAGE_COMP* first = stage(comp_kind_league, 1055);
    EXPECT_EQ(top->get_stage(-1), top.get());
    EXPECT_EQ(top->get_stage(0), first);
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(top->get_stage(1), nullptr);
    EXPECT_EQ(top->get_stage(-2), nullptr);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(COMP_BASE, current_stage_walks_back_over_a_run_of_groups)
{
    // Stage 0 a first stage, stages 1-4 groups A-D, stage 5 a knock-out stage that has not begun.
    top->completed = true;
    // Code 1074 lies outside the run 1055 to 1058, so the walk back from the last group has to
    // stop at index 1 and not at 0.
    std::vector<STAGE_COMP*> stages = {stage(comp_kind_league, 1074)};
    for (std::int16_t code = 1055; code <= 1058; ++code) stages.push_back(stage(comp_kind_league, code));
    for (STAGE_COMP* s : stages) s->completed = true;
    EXPECT_EQ(top->get_current_stage(), stages[1]) << "every stage completed: the last group run's first";
    // An unfinished group is returned itself, not the first group of its run.
    stages[3]->completed = false;
    EXPECT_EQ(top->get_current_stage(), stages[3]);
    stages[3]->completed = true;
    STAGE_COMP* knock_out = stage(comp_kind_cup, 1075);
    // Round 0 means not begun. The knock-out stage is the last one, yet it is passed over until
    // its round becomes 1.
    knock_out->current_round = 0;
    EXPECT_EQ(top->get_current_stage(), stages[1]) << "a knock-out stage not begun gives way to the groups";
    knock_out->current_round = 1;
    EXPECT_EQ(top->get_current_stage(), knock_out);
    // While the competition's own part is unfinished it is the current stage itself, even with a
    // knock-out stage under way.
    top->completed = false;
    EXPECT_EQ(top->get_current_stage(), top.get());

    // The four groups sit at indexes 1 to 4, so both ends of the run lead to 1. Stages 0 and 5
    // belong to no run and give their own index.
    EXPECT_EQ(top->get_group_start(4), 1);
    EXPECT_EQ(top->get_group_start(1), 1);
    EXPECT_EQ(top->get_group_start(0), 0);
    EXPECT_EQ(top->get_group_start(5), 5);
    EXPECT_EQ(reports.error_count(), 0u);
    // An index without a stage comes back unchanged, with an error report.
    EXPECT_EQ(top->get_group_start(9), 9);
    EXPECT_EQ(reports.error_count(), 1u);
}

// Finishing the competition's own part makes no difference here, because there is no stage to move
// on to.
TEST_F(COMP_BASE, a_competition_without_stages_is_its_own_current_stage)
{
    EXPECT_EQ(top->get_current_stage(), top.get());
    top->completed = true;
    EXPECT_EQ(top->get_current_stage(), top.get());
}

// A round counts as reached once the current round is past it. The exception is a current last
// round with code 140, which counts at once.
TEST_F(COMP_BASE, rounds_reached)
{
    STAGE_COMP* cup = stage(comp_kind_cup, 0);
    cup->round_count = 4;
    cup->round_codes = {120, 130, 150, 140};
    stage(comp_kind_league, 1055);
    struct CASE {
        int current;
        std::int16_t last_code;
        int round;
        int reached;
    };
    // Rounds count from 0, so 3 is the last of four. In the row {2, 140, 2, 0} round 2 is still
    // the current one and so is not reached; with current 3 the same round gives 1.
    const CASE cases[] = {
        {3, 140, 3, 1},  // the current round is a closing third-place play-off
        {3, 150, 3, 0},  // a final
        {3, 130, 3, 0},  // a semi-final
        {3, 140, 0, 1}, {3, 140, 2, 1}, {2, 140, 2, 0}, {1, 140, 3, 0},
    };
    for (const CASE& c : cases) {
        cup->current_round = c.current;
        // Rewrites the last round's code alone; the codes of rounds 0 to 2 stay as set above.
        cup->round_codes[3] = c.last_code;
        EXPECT_EQ(top->round_reached(0, c.round), c.reached) << c.current << " " << c.last_code << " " << c.round;
    }
    // A league stage has no rounds to compare, so it answers 1 even for round 7.
    EXPECT_EQ(top->round_reached(1, 7), 1);  // a league stage
    EXPECT_EQ(top->round_reached(2, 0), 0);  // above last_stage
}

// The search runs from the last stage down to the first and stops at the first one that can place
// the team. Club 3 is in all three stages, which shows the order.
TEST_F(COMP_BASE, team_progress)
{
    STAGE_COMP* groups = stage(comp_kind_league, 1055);
    groups->add_row(3, fate_play_off);
    groups->add_row(4, fate_relegated);
    STAGE_COMP* second_placed = stage(comp_kind_league, 1020);
    second_placed->add_row(3, fate_champion);
    STAGE_COMP* knock_out = stage(comp_kind_cup, 1075);
    knock_out->add_entrant(7);
    // Being knocked out does not hide the entrant: the stage and round he got to are still
    // reported.
    knock_out->add_entrant(3, entrant_knocked_out);
    knock_out->current_round = 3;
    knock_out->round_codes = {110, 120, 130};
    // The expected code 120 is round_codes[1], and round 1 is the highest one whose pair has a
    // nonzero second number.
    knock_out->ties = {{0, 1}, {1, 1}, {2, 0}};

    // The start values differ from the expected answers, so an output that was not written can be
    // told from one that was.
    std::int16_t stage_code = -5, round_code = -5;
    std::uint8_t place = 99;
    top->find_team_progress(club(3), &stage_code, &round_code, &place);
    EXPECT_EQ(stage_code, 1075);
    EXPECT_EQ(round_code, 120);
    // A cup stage gives a round and no league place, which is shown by 255.
    EXPECT_EQ(place, 255);

    // A cup entrant without a tie: the walk goes on down to the groups (the 1020 stage is skipped).
    knock_out->ties.clear();
    // Put back to -5 to show that an answer from a league stage leaves the round code unwritten.
    round_code = -5;
    top->find_team_progress(club(3), &stage_code, &round_code, &place);
    EXPECT_EQ(stage_code, 1055);
    EXPECT_EQ(place, fate_play_off);
    EXPECT_EQ(round_code, -5);

    // Club 11 is in no stage, so the outputs must keep what the caller put in them.
    stage_code = -5;
    place = 99;
    top->find_team_progress(club(11), &stage_code, &round_code, &place);
    EXPECT_EQ(stage_code, -5);
    EXPECT_EQ(place, 99);
}

TEST_F(COMP_BASE, two_legged_rounds_and_quiet_slots_give_their_dates)
{
    top->season_year = 2001;
    COMP_SCHEDULE cup_schedule;
    cup_schedule.round_code = 0;
    // The two legs of code 10 are listed as 13 on day 100 and as 14 on day 114, that is 100 plus
    // the gap of 14. The single match on day 199 keeps its code 150.
    cup_schedule.rounds = {cup_round(100, 10, 2, 14), cup_round(199, 150)};
    cup_schedule.rounds[1].first_match_rules = round_rule_tv_slots;
    // 19 July 2001 (day 199) is a Thursday; a quiet slot on Sunday adds the 22nd, one on Thursday
    // evening the same day again.
    cup_schedule.rounds[1].tv_slots[0] = CUP_TV_SLOT{0, 6, 1, 3};
    // This slot is in another part of the day than the row itself, so day 199 is listed twice.
    cup_schedule.rounds[1].tv_slots[1] = CUP_TV_SLOT{0, 3, 2, 3};
    cup_schedule.rounds[1].tv_slots[2] = CUP_TV_SLOT{0, 6, 1, 2};  // a televised slot: no date of its own
    top->schedules.push_back({-1, cup_schedule});

    COMP_SCHEDULE league_schedule;
    league_schedule.match_days_kind = true;
    league_schedule.round_code = 1055;
    league_schedule.match_days = {match_day(50), match_day(5, 1)};
    league_schedule.match_days[0].slots[0] = MATCH_DAY_SLOT{0, 1, 1, 3};  // day 50 is a Tuesday: nothing
    league_schedule.match_days[0].slots[1] = MATCH_DAY_SLOT{0, -1, -1, -1};
    league_schedule.match_days[0].slots[2] = MATCH_DAY_SLOT{0, 0, 1, 3};  // behind the end mark
    // No stage object exists for index 0, so the stage code 1055 in the result has to come from
    // the schedule.
    top->stage_count = 1;  // a stage planned but not yet created
    top->schedules.push_back({0, league_schedule});

    const std::vector<COMP_DATE_ENTRY> dates = top->get_fixture_dates();
    struct WANT {
        int stage, row, day, year, stage_code, round_code;
    };
    // Sorted by year and then by day across both schedules: the league's day 50 comes before the
    // cup's day 100, and its day 5 of 2002 comes last.
    const WANT wanted[] = {
        {0, 0, 50, 2001, 1055, 0},   {-1, 0, 100, 2001, 0, 13}, {-1, 0, 114, 2001, 0, 14},
        {-1, 1, 199, 2001, 0, 150},  {-1, 1, 199, 2001, 0, 150}, {-1, 1, 202, 2001, 0, 150},
        {0, 1, 5, 2002, 1055, 0},
    };
    // Stops the test on a wrong count, since the loop below indexes wanted by the size of dates.
    ASSERT_EQ(dates.size(), std::size(wanted));
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const COMP_DATE_ENTRY& d = dates[i];
        const WANT& w = wanted[i];
        // The unary plus passes a plain integer value to gtest instead of a reference to the
        // field, and a byte-sized field then prints as a number.
        EXPECT_EQ(+d.stage, w.stage) << i;
        EXPECT_EQ(+d.row, w.row) << i;
        EXPECT_EQ(+d.comp_id, 0) << i;
        EXPECT_EQ(+d.day, w.day) << i;
        EXPECT_EQ(+d.year, w.year) << i;
        EXPECT_EQ(+d.stage_code, w.stage_code) << i;
        EXPECT_EQ(+d.round_code, w.round_code) << i;
    }
}

TEST_F(COMP_BASE, a_competition_of_1200_dates_is_listed_whole)
{
    top->season_year = 2001;
    COMP_SCHEDULE schedule;
    schedule.match_days_kind = true;
    // Filled from the latest date to the earliest, so the list has to be sorted. Row 1199 is day
    // 104 with offset 3, which gives the last year 2004.
    for (int i = 1199; i >= 0; --i) schedule.match_days.push_back(match_day(i % 365, i / 365));
    top->schedules.push_back({-1, schedule});
    const std::vector<COMP_DATE_ENTRY> dates = top->get_fixture_dates();
    ASSERT_EQ(dates.size(), 1200u);
    // No two rows share a date, so each neighbouring pair must compare strictly below zero.
    for (std::size_t i = 1; i < dates.size(); ++i)
        EXPECT_LT(compare_date_entries(dates[i - 1], dates[i]), 0) << i;
    EXPECT_EQ(+dates.front().year, 2001);
    EXPECT_EQ(+dates.back().year, 2004);
    // Listing the dates must not create stages as a side effect.
    EXPECT_TRUE(COMP_BASE::top->stages.empty());
}

// Without a schedule the answer is day 40 of 1972, whatever the caller's date held, and it is
// written into that date too.
TEST_F(COMP_BASE, start_date)
{
    DATE date;
    date.day = 3;
    EXPECT_EQ(top->get_start_date(date).day, 40);
    EXPECT_EQ(date.year, 1972);
    top->season_year = 2001;
    COMP_SCHEDULE schedule;
    // The first row counts, not the earliest day: 300 is expected although the second row is on
    // day 20.
    schedule.rounds = {cup_round(300, 10), cup_round(20, 150)};
    schedule.rounds[0].match_year_offset = 0;
    top->schedules.push_back({-1, schedule});
    top->get_start_date(date);
    EXPECT_EQ(date.day, 300);
    EXPECT_EQ(date.year, 2001);
}

// The list is replaced, so club 9 vanishes. The competition's own rows come first, then the
// stages; the second mention of clubs 1 and 2 and the empty entrant -1 are skipped.
TEST_F(COMP_BASE, all_teams_once_and_at_most_200)
{
    top->add_row(1);
    top->add_row(2);
    STAGE_COMP* cup = stage(comp_kind_cup, 0);
    cup->add_entrant(2);
    cup->add_entrant(-1);
    cup->add_entrant(3);
    cup->add_entrant(1);
    std::vector<CLUB*> teams = {club(9)};
    EXPECT_EQ(top->get_all_teams(teams, 0), 3);
    EXPECT_EQ(teams, (std::vector<CLUB*>{club(1), club(2), club(3)}));

    // 201 distinct teams: the 201st is dropped.
    test_support::allocate_with_ids(database_tables().clubs, 300);
    STAGE_COMP* big = stage(comp_kind_league, 0);
    // Clubs 1 to 3 take three of the 200 places, so ids 100 to 296 fill the other 197 and the list
    // ends with club 296.
    for (std::int32_t id = 100; id < 299; ++id) big->add_row(id);
    EXPECT_EQ(top->get_all_teams(teams, 0), 200);
    EXPECT_EQ(std::set<CLUB*>(teams.begin(), teams.end()).size(), 200u);
    EXPECT_EQ(teams.back(), club(296));
}

// Being entered is not enough: a club from outside the competition's continent is not found even
// when it is an entrant.
TEST_F(COMP_BASE, teams_found)
{
    STAGE_COMP european(8, comp_kind_cup);
    european.add_entrant(16);  // an Argentine club in a European competition
    european.add_entrant(9);
    EXPECT_FALSE(european.find_team(club(16)));
    EXPECT_TRUE(european.find_team(club(9)));
    EXPECT_FALSE(european.find_team(club(10)));
    // A club of the competition's own nation and division is in at once.
    EXPECT_TRUE(top->find_team(club(0)));
    // Club 5 is not part of the competition by its division; it is found once a stage has it as an
    // entrant.
    EXPECT_FALSE(top->find_team(club(5)));
    stage(comp_kind_cup, 0)->add_entrant(5);
    EXPECT_TRUE(top->find_team(club(5)));
    // An under-21 side of a nation outside the competition's continent.
    european.add_entrant(29);
    EXPECT_FALSE(european.find_team(club(29)));
    european.add_entrant(27);
    EXPECT_TRUE(european.find_team(club(27)));
}

// Runs the same questions with and without registered competitions, then asks a stage directly.
TEST_F(COMP_BASE, teams_still_competing)
{
    STAGE_COMP* cup = stage(comp_kind_cup, 0);
    cup->add_entrant(7);
    STAGE_COMP* groups = stage(comp_kind_league, 1055);
    groups->add_row(1, fate_champion, 1, 1);
    groups->add_row(2, fate_open, 1, 3);
    // Clubs 2 and 3 both have an open fate but get different answers, so the fate alone does not
    // decide.
    groups->add_row(3, fate_open, 2, 2);
    groups->add_row(4, fate_safe, 1, 4);
    reset_comp_objects();
    EXPECT_EQ(top->team_still_competing(club(7)), 0) << "no game running";
    test_support::register_comps({top.get()});
    EXPECT_EQ(top->team_still_competing(club(7)), 1);
    EXPECT_EQ(top->team_still_competing(club(1)), 0);
    EXPECT_EQ(top->team_still_competing(club(2)), 1);
    EXPECT_EQ(top->team_still_competing(club(3)), 0);
    EXPECT_EQ(top->team_still_competing(club(4)), 0);
    // A club that is in none of the stages is answered with 1, not 0.
    EXPECT_EQ(top->team_still_competing(club(11)), 1);
    EXPECT_EQ(groups->team_still_competing(club(3)), 1) << "a stage answers 1";
    // The same call gave 1 above, so this value alone turns the answer to 0.
    RESERVE = 0;
    EXPECT_EQ(top->team_still_competing(club(7)), 0);
}

TEST_F(COMP_BASE, stage_captions)
{
    char text[200];
    const auto caption = [&](int stage_code, int round, int kind, int length = 200) {
        // Refilled before each call, so a refused call shows up as the text "old".
        std::strcpy(text, "old");
        top->get_stage_caption(text, length, static_cast<std::int16_t>(stage_code), static_cast<std::int16_t>(round),
                               kind, club(1));
        return std::string(text);
    };
    EXPECT_EQ(caption(1055, 0, 0), "Qualified From Groups");
    EXPECT_EQ(caption(1085, 0, 7), "Qualified From Groups");
    EXPECT_EQ(caption(1055, 0, 1), "Group Stage");
    EXPECT_EQ(caption(0, 150, 1), "Winners");
    EXPECT_EQ(caption(0, 0, 2), "Runners Up");
    EXPECT_EQ(caption(0, 0, 3), "Third Placed");
    // The round code changes the meaning of kind 2: with round 0 it gave "Runners Up", with 150 it
    // names the round.
    EXPECT_EQ(caption(0, 150, 2), "Final");
    EXPECT_EQ(caption(1097, 130, 4), "Phase 1 Group Stage Semi Final");
    // The full caption has 30 characters and needs 31 bytes. A length of 30 leaves room for 29 and
    // the terminator, so the last letter is cut.
    EXPECT_EQ(caption(1097, 130, 4, 30), "Phase 1 Group Stage Semi Fina");
    EXPECT_EQ(reports.error_count(), 0u);
    // A length of 29 is refused: an error is reported and the buffer is left alone, not cut
    // shorter.
    EXPECT_EQ(caption(0, 150, 4, 29), "old");
    EXPECT_EQ(reports.error_count(), 1u);
}

// A league answers with the place in the table, a cup with the club's division, an international
// competition with its nation, and one for national teams with nothing.
TEST_F(COMP_BASE, division_texts)
{
    test_support::set_text(comp_record(1)->abbreviation, "D1");
    test_support::set_text(database_tables().nations[1].abbreviation, "SCO");
    char text[50];
    test_support::register_comps({top.get()});
    STAGE_COMP* table = stage(comp_kind_league, 1055);
    // Club 6 is added first and leads, so club 5 is second. With two rows, last place is "2nd" as
    // well.
    table->add_row(6);
    table->add_row(5);
    EXPECT_STREQ(top->get_team_division_text(text, club(5), 0), "2nd");
    EXPECT_STREQ(top->get_team_division_text(text, club(9), 0), "2nd") << "a team not in the table is last";
    EXPECT_STREQ(top->get_team_division_text(text, club(5), -1), "") << "a league without rows";
    top->kind = comp_kind_cup;
    EXPECT_STREQ(top->get_team_division_text(text, club(5), -1), "D1");
    top->scope = comp_scope_international;
    EXPECT_STREQ(top->get_team_division_text(text, club(9), -1), "SCO");
    top->scope = comp_scope_national_teams;
    EXPECT_STREQ(top->get_team_division_text(text, club(9), -1), "");
    EXPECT_EQ(reports.error_count(), 0u);
    std::strcpy(text, "old");
    // Stage 3 does not exist. The text is emptied, unlike a refused caption, which keeps the old
    // one.
    EXPECT_STREQ(top->get_team_division_text(text, club(9), 3), "");
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(COMP_BASE, match_rules_original_fixtures_and_importance)
{
    test_support::register_comps({top.get()});
    top->substitutes = 5;
    top->substitutions = 3;
    STAGE_COMP* group = stage(comp_kind_league, 1055);
    group->substitutes = 7;
    group->substitutions = 1;
    FIXTURE f = make_fixture(0, 1, 2, 100, 2001, 2);
    // All bits are set beforehand, so the result shows that the whole byte is replaced and not
    // merely added to.
    f.match_rules = 0xFF;
    f.fixture_flags = 0x5A;
    group->apply_match_rules(f);
    // Substitutes go in the low four bits and substitutions in the high four: 5 and 3 give 0x35.
    // The stage's own 7 and 1 would have given 0x17.
    EXPECT_EQ(f.match_rules, 0x35) << "a stage takes its competition's rules";
    EXPECT_EQ(f.fixture_flags, 0x5A);
    top->substitutes = 0x1A;  // only the low four bits count
    top->apply_match_rules(f);
    EXPECT_EQ(f.match_rules, 0x3A);

    // Code 151 marks a fixture that follows from an earlier one; 150 and the group code 1055 are
    // original.
    f.round_code = 151;
    EXPECT_FALSE(top->is_original_fixture(f, 0));
    f.round_code = 150;
    EXPECT_TRUE(top->is_original_fixture(f, 0));
    f.round_code = 1055;
    EXPECT_TRUE(top->is_original_fixture(f, 0));

    f.stage_index = 0;
    EXPECT_EQ(top->get_fixture_importance(f, 1, nullptr), 20);
    // There is no stage 4, so the importance is 0 and an error is reported.
    f.stage_index = 4;
    EXPECT_EQ(top->get_fixture_importance(f, 1, nullptr), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(COMP_BASE, points_average_orders)
{
    const auto entry = [](std::int32_t team, float average, int two_ago, int last, int now) {
        POINTS_AVERAGE p{};
        p.team = team;
        p.average = average;
        p.points_two_seasons_ago = static_cast<std::int16_t>(two_ago);
        p.points_last_season = static_cast<std::int16_t>(last);
        p.points_this_season = static_cast<std::int16_t>(now);
        return p;
    };
    std::vector<POINTS_AVERAGE> list = {entry(4, 1.5f, 30, 10, 5), entry(2, 1.5f, 40, 50, 5), entry(3, 2.0f, 20, 50, 9)};
    const auto teams = [&] {
        std::vector<std::int32_t> out;
        for (const POINTS_AVERAGE& p : list) out.push_back(+p.team);
        return out;
    };
    // The comparison is three-way, so the sign test turns it into the strict order std::sort
    // needs.
    std::sort(list.begin(), list.end(),
              [](const POINTS_AVERAGE& a, const POINTS_AVERAGE& b) { return compare_points_averages(a, b) < 0; });
    EXPECT_EQ(teams(), (std::vector<std::int32_t>{3, 2, 4}));
    // Slot 0 sorts by the points of two seasons ago, 40, 30 and 20; slot 2 by this season's 9, 5
    // and 5. std::sort does not keep equal elements in place, so the comparison itself must put
    // club 2 before club 4.
    const std::vector<std::vector<std::int32_t>> by_slot = {{2, 4, 3}, {2, 3, 4}, {3, 2, 4}, {2, 3, 4}};
    for (int slot = 0; slot < 4; ++slot) {
        std::sort(list.begin(), list.end(), [slot](const POINTS_AVERAGE& a, const POINTS_AVERAGE& b) {
            return compare_season_points(a, b, slot) < 0;
        });
        EXPECT_EQ(teams(), by_slot[static_cast<std::size_t>(slot)]) << slot;
    }
}

}  // namespace
}  // namespace comp_test
