// The group-stage national cups: groups built with their fixtures, the knock-out stage only once every group
// is complete, one winner and one runner-up however short the entry list, the initial ranking, the outcome
// places, and the team pool's block of the state file.
#include <algorithm>
#include <map>
#include <set>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_stage.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/group_cup.h"
#include "code/comp/league_stage.h"
#include "code/database/records/club_record.h"
#include "code/services/continental_places.h"
#include "tests/comp/national_cup_world.h"
#include "tests/comp/row_cup.h"

namespace cup_test {
namespace {

// Competitions and clubs are both put in this nation. A cup that runs short of division clubs tops
// up from its nation's other clubs, so the two must share one number.
constexpr std::int32_t cups_groups_home_nation = 2;

using CONSTRUCT = std::unique_ptr<COMP> (*)(std::int16_t, CLUB_COMP*);

// Builds the world that the group cup tests draw from. SetUp fills the global competition ids,
// shape deals clubs into the divisions, and a test then constructs its cup. A test that wants
// another world must call shape, or edit clubs, before it constructs the cup, because the pool and
// the groups are drawn up during construction.
class GROUP_CUPS : public NATIONAL_CUP_WORLD {
protected:
    void SetUp() override
    {
        // GoogleTest calls just the most derived SetUp, so the base world has to be built by hand
        // here before records are named in it.
        NATIONAL_CUP_WORLD::SetUp();
        WELSH_PREMIER_DIVISION = name_comp(30, "Welsh Premier Division", cups_groups_home_nation);
        WELSH_LOWER_DIVISION = name_comp(31, "Welsh Lower Division", cups_groups_home_nation);
        WELSH_CUP = name_comp(32, "Welsh Cup", cups_groups_home_nation);
        WELSH_LEAGUE_CUP = name_comp(33, "Welsh League Cup", cups_groups_home_nation);
        WELSH_PREMIER_CUP = name_comp(34, "Welsh Premier Cup", cups_groups_home_nation);
        NORTHERN_IRELAND_PREMIER_DIVISION = name_comp(50, "Northern Ireland Premier Division", cups_groups_home_nation);
        NORTHERN_IRELAND_FIRST_DIVISION = name_comp(51, "Northern Ireland First Division", cups_groups_home_nation);
        NORTHERN_IRISH_LEAGUE_CUP = name_comp(55, "Northern Irish League Cup", cups_groups_home_nation);
        NORTHERN_IRISH_GROUP_A = name_comp(56, "Northern Irish Group A", cups_groups_home_nation);
        NORTHERN_IRISH_GROUP_B = name_comp(57, "Northern Irish Group B", cups_groups_home_nation);
        NORTHERN_IRISH_GROUP_C = name_comp(58, "Northern Irish Group C", cups_groups_home_nation);
        NORTHERN_IRISH_GROUP_D = name_comp(59, "Northern Irish Group D", cups_groups_home_nation);
        ITALIAN_SERIE_A = name_comp(60, "Italian Serie A", cups_groups_home_nation);
        ITALIAN_SERIE_B = name_comp(61, "Italian Serie B", cups_groups_home_nation);
        ITALIAN_SERIE_C1_A = name_comp(62, "Italian Serie C1/A", cups_groups_home_nation);
        ITALIAN_SERIE_C1_B = name_comp(63, "Italian Serie C1/B", cups_groups_home_nation);
        ITALIAN_CUP = name_comp(64, "Italian Cup", cups_groups_home_nation);
        ITALIAN_SERIE_C_CUP = name_comp(65, "Italian Serie C Cup", cups_groups_home_nation);
        IRISH_PREMIER_DIVISION = name_comp(40, "Irish Premier Division", cups_groups_home_nation);
        IRISH_FIRST_DIVISION = name_comp(41, "Irish First Division", cups_groups_home_nation);
        IRISH_MUNSTER_SENIOR_LEAGUE = name_comp(42, "Irish Munster Senior League", cups_groups_home_nation);
        IRISH_LEINSTER_SENIOR_LEAGUE = name_comp(43, "Irish Leinster Senior League", cups_groups_home_nation);
        IRISH_LEAGUE_CUP = name_comp(44, "Irish League Cup", cups_groups_home_nation);
        IRISH_GROUP_E = name_comp(45, "Irish Group E", cups_groups_home_nation);
        database_tables().database_language = 1;
        // With these numbers the divisions take clubs 0-153: Welsh 0-17, the two Northern Irish
        // 18-37, the four Italian 38-111 and the four Irish 112-153. Tests use numbers from 300 up
        // for clubs that no division should bring in.
        shape(18, 10);
    }
    // `welsh` clubs in the Welsh league and `northern` in each Northern Irish division; every other club
    // stays in the nation without a division.
    void shape(int welsh, int northern, int italian = 18)
    {
        // fill_divisions hands out clubs from number 0 in list order and its result is the first
        // club left over, which is where clear_clubs begins. Reordering the list moves the clubs'
        // numbers, and some tests name those numbers outright, such as 112 for the first Irish
        // club.
        clear_clubs(fill_divisions(0, cups_groups_home_nation,
                                   {{WELSH_PREMIER_DIVISION, welsh},
                                    {NORTHERN_IRELAND_PREMIER_DIVISION, northern},
                                    {NORTHERN_IRELAND_FIRST_DIVISION, northern},
                                    {ITALIAN_SERIE_A, italian},
                                    {ITALIAN_SERIE_B, italian + 2},
                                    {ITALIAN_SERIE_C1_A, italian},
                                    {ITALIAN_SERIE_C1_B, italian},
                                    {IRISH_PREMIER_DIVISION, 12},
                                    {IRISH_FIRST_DIVISION, 10},
                                    {IRISH_MUNSTER_SENIOR_LEAGUE, northern},
                                    {IRISH_LEINSTER_SENIOR_LEAGUE, northern}}),
                    400);
        // No club starts with a regional link; the Northern Irish pairing test sets its own after
        // this.
        for (std::int32_t c = 0; c < 400; ++c) database_tables().clubs.get(c)->other_division = no_link;
    }
    static CLUB_COMP* comp(std::int32_t id) { return database_tables().comps.get(id); }

    // Plays the cup with random scores from `from` for at most a year; true when its knock-out stage ended
    // with one winner and one runner-up and the season closed.
    // Plays the cup for at most a year; true when its knock-out stage ended with one winner and one
    // runner-up and the season closed.
    static bool play_to_end(GROUP_CUP& cup, const DATE& from)
    {
        // The number is an upper limit, so a cup that never closes ends as a failed test instead
        // of an endless loop.
        play_comp(cup, from, 400);
        const COMP* knockout = cup.knockout();
        // The stage pointer is null until every group is complete, so it is tested before its
        // entrants are read. The state goes to the debug text because callers print
        // get_debug_text() when this returns false.
        if (!cup.season_closed || !knockout) {
            debug_text("closed %d, last stage %d, knock-out %s", cup.season_closed, cup.last_stage, knockout ? "built" : "missing");
            if (knockout)
                for (const CUP_ENTRANT& e : knockout->cup_entrants()) debug_text("entrant %d place %d", +e.team, +e.place);

            return false;
        }
        // Counts how many entrants ended on each place. Looking up a place that nobody holds gives
        // 0, so a missing winner fails the test for 1, while having no entrant left in the cup
        // passes the test for 0.
        std::map<int, int> places;
        for (const CUP_ENTRANT& e : knockout->cup_entrants()) ++places[e.place];
        return places[entrant_winner] == 1 && places[entrant_runner_up] == 1 && places[entrant_still_in] == 0;
    }
    // A cup of another type throws std::bad_cast here. The reference only borrows: the unique_ptr
    // must stay alive while it is used.
    static GROUP_CUP& as_group(std::unique_ptr<COMP>& comp) { return dynamic_cast<GROUP_CUP&>(*comp); }
};

// One row of expectations for each group cup, so that the same checks run over them all.
struct MEMBER {
    const char* name;
    CONSTRUCT construct;
    // Points at the global id instead of copying it, so the number is read when a test constructs
    // the cup.
    std::int32_t* comp;
    // One group is the cup's own table and the others are its stages, numbered from 0. With 4
    // groups the stages 0 to 2 are groups, so a fresh cup has last_stage 2, and stage_count is 4
    // because the knock-out stage is counted too.
    int groups;
    int knockout_entrants;
    // Clubs that would go out at the same point share a place, and the next place skips past them:
    // 3, 3 is followed by 5. The length is therefore also the expected size of the pool.
    std::vector<int> ranking;  // the initial places of the pool, best club first
};

// Gives 48 places. The 24 knock-out entrants hold places 1 to 24 (eight, then eight at 9 and eight
// at 17), and the clubs left behind in the 8 groups follow in blocks of eight at 25, 33 and 41.
std::vector<int> ita_ranking()
{
    std::vector<int> out = {1, 2, 3, 3, 5, 5, 5, 5};
    for (int place : {9, 17, 25, 33, 41}) out.insert(out.end(), 8, place);
    return out;
}

// Gives 90 places for 16 groups. The 32 knock-out entrants hold places 1 to 32, and three blocks
// of sixteen follow at 33, 49 and 65, which makes 80. The last ten share 81, which fits ten groups
// of six clubs and six groups of five.
std::vector<int> ita_c_ranking()
{
    std::vector<int> out = {1, 2, 3, 3, 5, 5, 5, 5};
    out.insert(out.end(), 8, 9);
    out.insert(out.end(), 16, 17);
    for (int place : {33, 49, 65}) out.insert(out.end(), 16, place);
    out.insert(out.end(), 10, 81);
    return out;
}

// The rankings can be checked against the group counts. The Welsh Premier Cup has 12 places: 8 for
// the knock-out entrants, then two pairs at 9 and 11, one club from each of its 2 groups in either
// pair.
std::vector<MEMBER> members()
{
    return {
        {"wel_lge_cup", construct_wel_lge_cup, &WELSH_LEAGUE_CUP, 6, 8,
         {1, 2, 3, 3, 5, 5, 5, 5, 9, 9, 9, 9, 9, 9, 15, 15, 15, 15}},
        {"wel_prm_cup", construct_wel_prm_cup, &WELSH_PREMIER_CUP, 2, 8, {1, 2, 3, 3, 5, 5, 5, 5, 9, 9, 11, 11}},
        {"nir_lge_cup", construct_nir_lge_cup, &NORTHERN_IRISH_LEAGUE_CUP, 4, 8,
         {1, 2, 3, 3, 5, 5, 5, 5, 9, 9, 9, 9, 13, 13, 13, 13, 17, 17, 17, 17}},
        {"ita_cup", construct_ita_cup, &ITALIAN_CUP, 8, 24, ita_ranking()},
        {"ita_c_cup", construct_ita_c_cup, &ITALIAN_SERIE_C_CUP, 16, 32, ita_c_ranking()},
        {"ire_lge_cup", construct_ire_lge_cup, &IRISH_LEAGUE_CUP, 8, 8,
         {1, 2, 3, 3, 5, 5, 5, 5, 9, 9, 9, 9, 9, 9, 9, 9, 17, 17, 17, 17, 17, 17, 17, 17, 25, 25}},
    };
}

// Looks at each cup straight after construction, before a day is played.
TEST_F(GROUP_CUPS, a_fresh_cup_has_every_group_with_fixtures_and_no_knock_out_stage)
{
    for (const MEMBER& m : members()) {
        SCOPED_TRACE(m.name);
        std::unique_ptr<COMP> made = m.construct(2001, comp(*m.comp));
        GROUP_CUP& cup = as_group(made);
        EXPECT_EQ(cup.last_stage, m.groups - 2);
        EXPECT_EQ(cup.stage_count, m.groups);
        // Shared by all groups of one cup: insert reports false for a club already seen, so this
        // catches a club in two groups as well as one listed twice in the same table.
        std::set<std::int32_t> seen;
        for (int g = 0; g < m.groups; ++g) {
            const LEAGUE* group = cup.group(g);
            // A missing group ends the test here, because the next lines read its table.
            ASSERT_NE(group, nullptr) << "group " << g;
            EXPECT_GE(group->table.size(), 3u);
            for (const LEAGUE_TABLE_ROW& row : group->table.rows) EXPECT_TRUE(seen.insert(+row.team).second) << +row.team;
        }
        // The knock-out rounds can be read from the cup before their stage exists, so their dates
        // and sizes are checked now. The check fills this text with its reason when it fails.
        std::string fault;
        EXPECT_TRUE(round_rows_consistent(cup.knockout_rows(), m.knockout_entrants, 2001, false, &fault)) << fault;
    }
}

TEST_F(GROUP_CUPS, the_initial_ranking_follows_the_knock_out_table_and_the_blocks)
{
    for (const MEMBER& m : members()) {
        SCOPED_TRACE(m.name);
        std::unique_ptr<COMP> made = m.construct(2001, comp(*m.comp));
        GROUP_CUP& cup = as_group(made);
        ASSERT_NE(cup.stats, nullptr);
        std::vector<int> places;
        // Walks the whole club table. A club outside the pool has no statistics line and adds
        // nothing, so the number of places found is the size of the pool.
        for (std::int32_t c = 0; c < 400; ++c)
            if (const COMP_TEAM_STATS* line = cup.stats->find_team_stats(c)) places.push_back(line->position);
        // The places come out in club number order, which is not the order of rank. Sorting makes
        // the comparison independent of which club got which place.
        std::sort(places.begin(), places.end());
        EXPECT_EQ(places, m.ranking);
    }
}

TEST_F(GROUP_CUPS, every_cup_completes_with_one_winner_from_many_entry_lists)
{
    for (const MEMBER& m : members()) {
        // Trial 0 is short everywhere: 5 Welsh clubs, 3 in each Northern Irish division and 6 in
        // Serie A. Trial 1 is full, and trial 5 shortens only the Italian leagues, to 11.
        for (int trial = 0; trial < 12; ++trial) {
            SCOPED_TRACE(std::string(m.name) + " trial " + std::to_string(trial));
            // Each trial needs an empty calendar and a new fixture manager, or fixtures of the cup
            // before it would still be there. The seed depends on the trial alone, so a failing
            // trial can be repeated.
            reset_fixture_calendar();
            create_fixture_manager(2001);
            set_today(day_of(1, 7, 2001), 0);
            seed_random_numbers(static_cast<std::uint32_t>(100 + trial));
            // Short and full leagues: the pool is topped up from the nation's other clubs.
            shape(trial % 3 == 0 ? 5 + trial : 18, trial % 4 == 0 ? 3 : 10, trial % 5 == 0 ? 6 + trial : 18);
            std::unique_ptr<COMP> made = m.construct(2001, comp(*m.comp));
            GROUP_CUP& cup = as_group(made);
            ASSERT_EQ(cup.knockout() == nullptr || cup.last_stage < cup.knockout_index(), true);
            EXPECT_TRUE(play_to_end(cup, day_of(1, 7, 2001))) << get_debug_text();
            const COMP* knockout = cup.knockout();
            ASSERT_NE(knockout, nullptr);
            // A negative team marks an empty place in the draw. There may be several of these
            // after a short entry list, so only real clubs must be distinct.
            std::set<std::int32_t> entrants;
            for (const CUP_ENTRANT& e : knockout->cup_entrants())
                if (e.team >= 0) { EXPECT_TRUE(entrants.insert(+e.team).second); }
        }
    }
}

TEST_F(GROUP_CUPS, every_group_cup_and_the_irish_super_cup_complete_a_thousand_times_with_short_lists)
{
    // SetUp does not name this competition, so each test that uses it does so itself, before
    // constructing the cup.
    IRISH_SUPER_CUP = name_comp(72, "Irish Super Cup", cups_groups_home_nation);
    const std::vector<MEMBER> all = members();
    // The super cup is the extra kind. Seven kinds share no factor with the steps 3, 4, 5 and 11
    // used below, so each cup meets each sort of shortage during the thousand runs.
    const int kinds = static_cast<int>(all.size()) + 1;
    for (int i = 0; i < 1000; ++i) {
        const int kind = i % kinds;
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(static_cast<std::uint32_t>(i + 11));
        // Run 0 is the hardest: 2 Welsh clubs, none in the divisions sized by the second number,
        // and 1 in Serie A. Run 60 gives 11, 6 and 15.
        shape(i % 3 == 0 ? 2 + i % 17 : 18, i % 4 == 0 ? i % 9 : 10, i % 5 == 0 ? 1 + i % 23 : 18);
        // Must follow shape, which would fill the divisions again. Only clubs 0 to 4 can keep a
        // division after this.
        if (i % 11 == 0) clear_clubs(5, 400);
        set_today(day_of(1, 4, 2001), 0);
        // The super cup is a plain league with no knock-out stage, so play_to_end does not apply
        // to it. It must close with a table of exactly four clubs even when the divisions are
        // nearly empty.
        if (kind == kinds - 1) {
            std::unique_ptr<COMP> made = construct_ire_super_cup(2001, comp(IRISH_SUPER_CUP));
            auto& cup = dynamic_cast<LEAGUE&>(*made);
            play_comp(cup, day_of(1, 4, 2001), 90);
            ASSERT_EQ(cup.season_closed, 1) << i << "\n" << get_debug_text();
            ASSERT_EQ(cup.table.size(), 4u) << i;
        } else {
            const MEMBER& m = all[static_cast<std::size_t>(kind)];
            // The group cups start later than the super cup, so the day is moved on before one is
            // constructed.
            set_today(day_of(1, 6, 2001), 0);
            std::unique_ptr<COMP> made = m.construct(2001, comp(*m.comp));
            ASSERT_TRUE(play_to_end(as_group(made), day_of(1, 6, 2001))) << m.name << " " << i << "\n" << get_debug_text();
        }
        // The reports are not cleared in this loop. Stopping at the first error makes the printed
        // number the run that caused it, and seed i + 11 plays it again.
        ASSERT_EQ(reports.error_count(), 0u) << i << "\n" << get_debug_text();
    }
}

TEST_F(GROUP_CUPS, a_new_season_builds_the_groups_again)
{
    for (const MEMBER& m : members()) {
        SCOPED_TRACE(m.name);
        // Puts the day back to the start for each cup, since the cup before it was played through
        // a whole season.
        set_today(day_of(1, 7, 2001), 0);
        std::unique_ptr<COMP> made = m.construct(2001, comp(*m.comp));
        GROUP_CUP& cup = as_group(made);
        ASSERT_TRUE(play_to_end(cup, day_of(1, 7, 2001))) << get_debug_text();
        // The season's winner and runner-up stand in the history.
        const CLUB* winner = get_comp_history_team(comp(*m.comp), 0);
        // Entry 0 of the history is the winner and entry 1 the runner-up. Both are compared below
        // with the places in the knock-out stage, which has to happen before the new season
        // removes that stage.
        const CLUB* runner_up = get_comp_history_team(comp(*m.comp), 1);
        ASSERT_NE(winner, nullptr);
        ASSERT_NE(runner_up, nullptr);
        for (const CUP_ENTRANT& e : cup.knockout()->cup_entrants()) {
            if (e.place == entrant_winner) { EXPECT_EQ(+e.team, +winner->id); }
            if (e.place == entrant_runner_up) { EXPECT_EQ(+e.team, +runner_up->id); }
        }
        // The new season must return the cup to its freshly built state, one year on: groups only,
        // open, and no knock-out stage. A pointer taken from knockout() earlier must not be used
        // after this.
        cup.start_new_season();
        EXPECT_EQ(cup.season_year, 2002);
        EXPECT_EQ(cup.last_stage, m.groups - 2);
        EXPECT_EQ(cup.season_closed, 0);
        EXPECT_EQ(cup.knockout(), nullptr);
        EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
        // Errors of one cup must not count against the next.
        reports.clear();
    }
}

TEST_F(GROUP_CUPS, the_premier_cup_pairs_each_named_club_away_to_a_group_qualifier)
{
    const char* names[] = {"Cardiff City", "Swansea City", "Wrexham", "Merthyr Tydfil"};
    // The four names go to clubs 300 to 303, which stand in no division, so their numbers tell
    // them apart from the Welsh league's clubs 0 to 17.
    for (int k = 0; k < 4; ++k) test_support::set_text(database_tables().clubs.get(300 + k)->name, names[k]);
    std::unique_ptr<COMP> made = construct_wel_prm_cup(2001, comp(WELSH_PREMIER_CUP));
    GROUP_CUP& cup = as_group(made);
    // Places 8 to 11 of the pool are kept for the named clubs; the first 8 places go to the two
    // groups.
    for (int k = 8; k < 12; ++k) EXPECT_GE(cup.team_pool[static_cast<std::size_t>(k)], 300);
    ASSERT_TRUE(play_to_end(cup, day_of(1, 7, 2001)));
    const auto* knockout = cup.knockout();
    ASSERT_NE(knockout, nullptr);
    for (const CUP_TIE& tie : knockout->tie_table[0]) {
        // A tie holds positions in the entrant list, not club numbers, so both sides are looked up
        // through entrants.
        const std::int32_t away = knockout->entrants[static_cast<std::size_t>(tie.away_entrant)].team;
        const std::int32_t home = knockout->entrants[static_cast<std::size_t>(tie.home_entrant)].team;
        EXPECT_GE(away, 300);
        EXPECT_LT(home, 18);
    }
}

TEST_F(GROUP_CUPS, the_northern_irish_quarter_finals_pair_each_groups_first_two)
{
    // Every club linked to a region: each group is one region.
    const std::int32_t regions[4] = {NORTHERN_IRISH_GROUP_A, NORTHERN_IRISH_GROUP_B, NORTHERN_IRISH_GROUP_C,
                                     NORTHERN_IRISH_GROUP_D};
    // Deals twenty clubs round the four regions, five to each: 300, 304, 308, 312 and 316 go to
    // the first. That is exactly the pool of twenty, so no group needs a club from elsewhere.
    for (std::int32_t c = 0; c < 20; ++c) database_tables().clubs.get(300 + c)->other_division = regions[c % 4];
    std::unique_ptr<COMP> made = construct_nir_lge_cup(2001, comp(NORTHERN_IRISH_LEAGUE_CUP));
    GROUP_CUP& cup = as_group(made);
    // Group g must hold region g, in the order of the regions array.
    for (int g = 0; g < 4; ++g)
        for (const LEAGUE_TABLE_ROW& row : cup.group(g)->table.rows)
            EXPECT_EQ(+database_tables().clubs.get(row.team)->other_division, regions[g]);
    ASSERT_TRUE(play_to_end(cup, day_of(1, 7, 2001)));
    const auto* knockout = cup.knockout();
    ASSERT_NE(knockout, nullptr);
    // Since every club of a group has the same region, equal regions in a tie show that both clubs
    // came from the same group.
    for (const CUP_TIE& tie : knockout->tie_table[0]) {
        const std::int32_t a = knockout->entrants[static_cast<std::size_t>(tie.home_entrant)].team;
        const std::int32_t b = knockout->entrants[static_cast<std::size_t>(tie.away_entrant)].team;
        EXPECT_EQ(+database_tables().clubs.get(a)->other_division, +database_tables().clubs.get(b)->other_division);
    }
}

TEST_F(GROUP_CUPS, the_outcome_places_map_group_places_to_whole_cup_places)
{
    std::unique_ptr<COMP> made = construct_nir_lge_cup(2001, comp(NORTHERN_IRISH_LEAGUE_CUP));
    GROUP_CUP& cup = as_group(made);
    // A row of the cup's own table, so this club plays in the group that is filed under stage -1.
    const LEAGUE_TABLE_ROW row = cup.table[0];
    CLUB* club = database_tables().clubs.get(row.team);
    // Second in a group reaches the quarter-finals, and a club beaten there shares place 5 of the
    // whole cup. Group place 2 must therefore come back as 5.
    cup.record_team_outcome(club, -1, 2, 2, 2);
    std::uint8_t codes[3] = {};
    ASSERT_TRUE(cup.get_team_outcome_codes(club, codes));
    EXPECT_EQ(codes[0], 5);
    EXPECT_EQ(codes[1], 1);
    EXPECT_EQ(codes[2], 5);
    // In the knock-out stage a place already counts for the whole cup, so 2 stays 2.
    cup.record_team_outcome(club, cup.knockout_index(), 2, 2, 2);
    ASSERT_TRUE(cup.get_team_outcome_codes(club, codes));
    EXPECT_EQ(codes[0], 2);
}

TEST_F(GROUP_CUPS, the_state_with_its_pool_round_trips_byte_for_byte_and_damage_is_refused)
{
    for (const MEMBER& m : members()) {
        SCOPED_TRACE(m.name);
        std::unique_ptr<COMP> made = m.construct(2001, comp(*m.comp));
        GROUP_CUP& cup = as_group(made);
        // Taken before saving, as the reference for both the reload and the refused reads.
        const std::vector<std::uint8_t> bytes = cup.write_state(1);
        cup.save_to_disk(1);
        // Constructing the same cup again finds the saved state and takes it instead of drawing
        // new groups, which is what loaded reports.
        std::unique_ptr<COMP> again = m.construct(2001, comp(*m.comp));
        GROUP_CUP& read = as_group(again);
        EXPECT_TRUE(read.loaded);
        EXPECT_EQ(read.team_pool, cup.team_pool);
        EXPECT_EQ(read.write_state(1), bytes);

        // A pool club outside the club table, and a cut file, are refused: the cup keeps what it had.
        cup.team_pool.assign(cup.team_pool.size(), -1);
        // The other pool places are -1, so this is the one number beyond the end of the club
        // table.
        cup.team_pool[0] = 100000;
        const std::vector<std::uint8_t> bad = cup.write_state(1);
        // Cleared so that the count below belongs to the refused read.
        reports.clear();
        EXPECT_EQ(read.read_state(bad), 0);
        EXPECT_GT(reports.error_count(), 0u);
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
        EXPECT_EQ(read.read_state(cut), 0);
        // After two refusals the cup still writes its first bytes. read_state must therefore leave
        // nothing half changed when it returns 0.
        EXPECT_EQ(read.write_state(1), bytes);
    }
}

// Stands in for the continental places service and answers one question: the last year whose
// places have been worked out.
class CUPS_GROUPS_PLACES_OF : public CONTINENTAL_PLACES_SERVICES {
public:
    explicit CUPS_GROUPS_PLACES_OF(int year) : year_(year) {}
    int last_computed_year() const override { return year_; }

private:
    int year_;
};

TEST_F(GROUP_CUPS, the_irish_super_cup_waits_for_the_continental_places_then_plays_its_four)
{
    EUROPEAN_CHAMPIONS_CUP = name_comp(70, "UEFA European Champions League", -1);
    UEFA_CUP = name_comp(71, "UEFA Cup", -1);
    database_tables().clubs.get(300)->continental_comp_id = UEFA_CUP;
    database_tables().clubs.get(301)->continental_comp_id = EUROPEAN_CHAMPIONS_CUP;
    database_tables().clubs.get(302)->continental_comp_id = UEFA_CUP;
    IRISH_SUPER_CUP = name_comp(72, "Irish Super Cup", cups_groups_home_nation);
    set_today(day_of(1, 5, 2001), 0);
    std::unique_ptr<COMP> made = construct_ire_super_cup(2001, comp(IRISH_SUPER_CUP));
    auto& cup = dynamic_cast<LEAGUE&>(*made);
    // Without places for 2001 the cup is constructed but idle: it is not running and has no clubs.
    EXPECT_EQ(cup.running, 0);
    EXPECT_TRUE(cup.table.empty());
    cup.daily_update(day_of(1, 5, 2001), 1);
    EXPECT_TRUE(cup.table.empty());  // the places of 2001 are not known yet

    // Declared before the scoped service that points at it. Locals are destroyed in reverse order,
    // so the service is taken out while this object still exists.
    CUPS_GROUPS_PLACES_OF places(2001);
    SCOPED_SERVICE<CONTINENTAL_PLACES_SERVICES> installed(&places);
    cup.daily_update(day_of(2, 5, 2001), 1);
    ASSERT_EQ(cup.table.size(), 4u);
    // Club 112 is the first of the Irish Premier Division: 18 Welsh, 20 Northern Irish and 74
    // Italian clubs come before it.
    std::set<std::int32_t> clubs;
    for (const LEAGUE_TABLE_ROW& row : cup.table.rows) clubs.insert(+row.team);
    // The champions' cup club, the two UEFA cup clubs, then the first division's first club.
    EXPECT_EQ(clubs, (std::set<std::int32_t>{301, 300, 302, 112}));
    play_comp(cup, day_of(3, 5, 2001), 60);
    EXPECT_EQ(cup.season_closed, 1);
    const CLUB* winner = get_comp_history_team(comp(IRISH_SUPER_CUP), 0);
    ASSERT_NE(winner, nullptr);
    EXPECT_TRUE(clubs.count(+winner->id));
}

TEST_F(GROUP_CUPS, the_irish_super_cup_without_places_starts_from_the_first_division_before_its_first_match)
{
    IRISH_SUPER_CUP = name_comp(72, "Irish Super Cup", cups_groups_home_nation);
    set_today(day_of(1, 5, 2001), 0);
    std::unique_ptr<COMP> made = construct_ire_super_cup(2001, comp(IRISH_SUPER_CUP));
    auto& cup = dynamic_cast<LEAGUE&>(*made);
    // No service is installed here, so the places never arrive. The cup must still fill its table
    // in time, play and close.
    play_comp(cup, day_of(1, 5, 2001), 60);
    EXPECT_EQ(cup.season_closed, 1);
    ASSERT_NE(get_comp_history_team(comp(IRISH_SUPER_CUP), 0), nullptr);
    // The next season goes back to waiting: not running, with an empty table.
    cup.start_new_season();
    EXPECT_EQ(cup.running, 0);
    EXPECT_TRUE(cup.table.empty());
    EXPECT_EQ(cup.season_year, 2002);
}

// Adds nothing to the English world; it gives these tests a suite name of their own.
class AUTO_CUP : public ENGLISH_CUP_WORLD {};

class BRAZIL_CUP_WORLD : public NATIONAL_CUP_WORLD {
protected:
    // `per_region` clubs in each of the twelve state championships (from club 100 on, best first), the first
    // `first_division` of them also in the national first division.
    void brazil(int per_region, int first_division)
    {
        // Pointers to the global ids, so one loop can assign them all. A position in this array is
        // also the region number used when the clubs are dealt out.
        std::int32_t* regions[12] = {&BRAZILIAN_GAUCHO_STATE_CHAMPIONSHIP, &BRAZILIAN_MINAS_GERAIS_STATE_CHAMPIONSHIP,
                                     &BRAZILIAN_PARANA_STATE_CHAMPIONSHIP, &BRAZILIAN_RIO_DE_JANEIRO_STATE_CHAMPIONSHIP,
                                     &BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP, &BRAZILIAN_BAHIA_STATE_CHAMPIONSHIP,
                                     &BRAZILIAN_GOIAS_STATE_CHAMPIONSHIP, &BRAZILIAN_NORTHEAST_STATE_CHAMPIONSHIP,
                                     &BRAZILIAN_PERNAMBUCO_STATE_CHAMPIONSHIP, &BRAZILIAN_SANTA_CATARINA_STATE_CHAMPIONSHIP,
                                     &BRAZILIAN_CENTRAL_STATE_CHAMPIONSHIP, &BRAZILIAN_NORTH_STATE_CHAMPIONSHIP};
        for (int r = 0; r < 12; ++r) *regions[r] = name_comp(80 + r, "Brazilian State Championship", cups_groups_home_nation);
        BRAZILIAN_NATIONAL_FIRST_DIVISION = name_comp(92, "Brazilian National First Division", cups_groups_home_nation);
        BRAZILIAN_CUP = name_comp(93, "Brazilian Cup", cups_groups_home_nation);
        clear_clubs(0, 400);
        for (std::int32_t c = 0; c < 400; ++c) {
            CLUB* club = database_tables().clubs.get(c);
            club->other_division = no_link;
            // Reputation falls as the club number rises, so a lower number is the better club:
            // club 100 has 900 and club 112 has 888.
            club->reputation = static_cast<std::int16_t>(1000 - c);
        }
        // Deals the clubs round the regions, so each region gets its clubs in order of strength:
        // clubs 100, 112 and 124 open the first. With 20 first division clubs, the first eight
        // regions have two of them and the others one.
        for (int k = 0; k < 12 * per_region; ++k) {
            CLUB* club = database_tables().clubs.get(100 + k);
            club->other_division = *regions[k % 12];
            club->division = k < first_division ? BRAZILIAN_NATIONAL_FIRST_DIVISION : no_link;
        }
    }
};

TEST_F(BRAZIL_CUP_WORLD, the_list_built_from_the_state_championships_enters_in_four_waves_and_completes)
{
    // Odd trials have 12 clubs in each region, even ones 3, 5, 7, 9 and 11. Trials divisible by 3
    // have no first division at all, yet the list must still reach 71 different clubs.
    for (int trial = 0; trial < 10; ++trial) {
        SCOPED_TRACE(trial);
        reset_fixture_calendar();
        create_fixture_manager(2001);
        set_today(day_of(1, 0, 2001), 0);
        seed_random_numbers(static_cast<std::uint32_t>(50 + trial));
        brazil(trial % 2 ? 12 : 3 + trial, trial % 3 ? 20 : 0);
        std::unique_ptr<COMP> made = construct_row_cup<"bra_cup">(2001, database_tables().comps.get(BRAZILIAN_CUP));
        auto& cup = dynamic_cast<CUP&>(*made);
        ASSERT_EQ(cup.entrants.size(), 71u);
        EXPECT_EQ(distinct_clubs(cup), 71);
        EXPECT_EQ(consistency(cup), "");
        // True for trials 1, 5 and 7. Numbers below 160 are the five best clubs of each region,
        // since 100 + 5 * 12 = 160.
        if (trial % 2 && trial % 3) {
            // A full world: the five round-of-16 clubs are the best of five regions, none of them in the
            // national first division's list of the second round.
            for (int k = 66; k < 71; ++k) EXPECT_LT(+cup.entrants[static_cast<std::size_t>(k)].team, 160);
        }
        EXPECT_TRUE(play_to_end(cup, day_of(1, 0, 2001)));
    }
}

TEST_F(AUTO_CUP, the_sections_split_by_latitude_play_to_one_final_winner_each_season)
{
    set_today(day_of(1, 6, 2001), 0);
    std::unique_ptr<COMP> made = construct_row_cup<"eng_auto_cup">(2001, database_tables().comps.get(ENGLISH_ASSOCIATE_MEMBERS_TROPHY));
    auto& cup = dynamic_cast<CUP&>(*made);
    ASSERT_EQ(cup.entrants.size(), 28u);
    ASSERT_EQ(cup.last_stage, 0);
    const COMP* south = cup.get_stage(0);
    ASSERT_NE(south, nullptr);
    // The cup's own entrants are one section and stage 0 is the other. Collecting both in one set
    // shows that no club is in both and that no place is empty: 28 + 28 = 56.
    std::set<std::int32_t> all;
    for (const CUP_ENTRANT& e : cup.entrants) EXPECT_TRUE(all.insert(+e.team).second);
    for (const CUP_ENTRANT& e : south->cup_entrants()) EXPECT_TRUE(all.insert(+e.team).second);
    EXPECT_EQ(all.size(), 56u);
    EXPECT_EQ(all.count(-1), 0u);
    // The second pass plays the season that start_new_season set up at the end of the first, so
    // the rounds are checked against the cup's own year.
    for (int season = 0; season < 2; ++season) {
        SCOPED_TRACE(season);
        std::string fault;
        EXPECT_TRUE(round_rows_consistent(cup.round_table, 28, cup.season_year, false, &fault)) << fault;
        play_comp(cup, day_of(1, 6, static_cast<std::uint16_t>(2001 + season)), 420);
        EXPECT_EQ(cup.season_closed, 1) << get_debug_text();
        // The final becomes stage 1 only after the sections have produced their finalists. Any
        // other last stage gives null, which the next line reports.
        const COMP* final = cup.last_stage == 1 ? cup.get_stage(1) : nullptr;
        ASSERT_NE(final, nullptr);
        const CLUB* winner = get_comp_history_team(database_tables().comps.get(ENGLISH_ASSOCIATE_MEMBERS_TROPHY), 0);
        ASSERT_NE(winner, nullptr);
        bool in_final = false;
        for (const CUP_ENTRANT& e : final->cup_entrants()) in_final = in_final || (e.team == winner->id && e.place == entrant_winner);
        EXPECT_TRUE(in_final);
        cup.start_new_season();
        EXPECT_EQ(cup.last_stage, 0);
        EXPECT_EQ(cup.entrants.size(), 28u);
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(AUTO_CUP, completes_a_thousand_times_with_short_lists)
{
    for (int i = 0; i < 1000; ++i) {
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(static_cast<std::uint32_t>(i + 17));
        // Every tenth run reshapes with 0 instead of 38, and every third then clears the clubs
        // from 20 + i % 60 on. Run 30 does both and clears from club 50. The clearing has to come
        // second, as it cuts down what reshape laid out.
        reshape(i % 10 == 0 ? 0 : 38);
        // Short lower levels: the sections are topped up from the nation's other clubs, or stay short.
        if (i % 3 == 0) clear_clubs(20 + i % 60, 400);
        set_today(day_of(1, 6, 2001), 0);
        std::unique_ptr<COMP> made = construct_row_cup<"eng_auto_cup">(2001, database_tables().comps.get(ENGLISH_ASSOCIATE_MEMBERS_TROPHY));
        auto& cup = dynamic_cast<CUP&>(*made);
        play_comp(cup, day_of(1, 6, 2001), 420);
        ASSERT_EQ(cup.season_closed, 1) << i << "\n" << get_debug_text();
        const COMP* final = cup.last_stage == 1 ? cup.get_stage(1) : nullptr;
        ASSERT_NE(final, nullptr) << i;
        // However short the sections were, the final needs exactly one winner and one runner-up.
        std::map<int, int> places;
        for (const CUP_ENTRANT& e : final->cup_entrants()) ++places[e.place];
        ASSERT_EQ(places[entrant_winner], 1) << i;
        ASSERT_EQ(places[entrant_runner_up], 1) << i;
        ASSERT_EQ(reports.error_count(), 0u) << i << "\n" << get_debug_text();
    }
}

}  // namespace
}  // namespace cup_test
