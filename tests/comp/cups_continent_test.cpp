// The cups of Belgium, the Netherlands and Italy played in the reshaped test world (their nation is the
// world's third nation).
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "tests/comp/row_cup.h"
#include "tests/comp/national_cup_world.h"

namespace cup_test {
namespace {

// The index is zero-based, so 2 is the third nation; the competitions named below and the clubs of
// the filled divisions are placed in it.
constexpr std::int32_t home_nation = 2;

// The base world has to be built first. After that SetUp names competitions 60 to 76 and stores
// their ids in globals, and only then can belgium() put clubs into the divisions by those ids.
class CONTINENT_CUPS : public NATIONAL_CUP_WORLD {
protected:
    void SetUp() override
    {
        NATIONAL_CUP_WORLD::SetUp();
        BELGIAN_FIRST_DIVISION = name_comp(60, "Belgian First Division", home_nation);
        BELGIAN_SECOND_DIVISION = name_comp(61, "Belgian Second Division", home_nation);
        // The undivided third-division id and the id of its group A are one and the same
        // competition, 62.
        BELGIAN_THIRD_DIVISION_A = BELGIAN_THIRD_DIVISION = name_comp(62, "Belgian Third Division A", home_nation);
        BELGIAN_THIRD_DIVISION_B = name_comp(63, "Belgian Third Division B", home_nation);
        BELGIAN_FOURTH_DIVISION_A = name_comp(64, "Belgian Fourth Division  A", home_nation);
        BELGIAN_FOURTH_DIVISION_B = name_comp(65, "Belgian Fourth Division  B", home_nation);
        BELGIAN_FOURTH_DIVISION_C = name_comp(66, "Belgian Fourth Division  C", home_nation);
        BELGIAN_FOURTH_DIVISION_D = name_comp(67, "Belgian Fourth Division  D", home_nation);
        BELGIAN_CUP = name_comp(68, "Belgian Cup", home_nation);
        BELGIAN_SUPER_CUP = name_comp(69, "Belgian Super Cup", home_nation);
        DUTCH_PREMIER_DIVISION = name_comp(70, "Dutch Premier Division", home_nation);
        DUTCH_KNVB_CUP = name_comp(71, "Dutch KNVB Cup", home_nation);
        DUTCH_SUPER_CUP = name_comp(72, "Dutch Super Cup", home_nation);
        ITALIAN_SERIE_A = name_comp(73, "Italian Serie A", home_nation);
        ITALIAN_CUP = name_comp(74, "Italian Cup", home_nation);
        ITALIAN_SUPER_CUP = name_comp(75, "Italian Super Cup", home_nation);
        ITALIAN_SERIE_C1_SUPER_CUP = name_comp(76, "italian c1 super cup", home_nation);
        belgium(11);
    }
    // Four regional fourth divisions of `regional` clubs each, the third division in two groups of 16, the
    // second and first of 18; the Dutch and Italian top divisions take the same first clubs.
    void belgium(int regional)
    {
        // With 11 regional clubs the sizes add up to 18 + 18 + 16 + 16 + 4 * 11 = 112, as many as
        // the Belgian cup has places; with 4 they give only 84. The result of fill_divisions is
        // the start of the range that is cleared up to 400, so a smaller filling leaves no clubs
        // of a larger one behind.
        clear_clubs(fill_divisions(0, home_nation,
                                   {{BELGIAN_FIRST_DIVISION, 18}, {BELGIAN_SECOND_DIVISION, 18}, {BELGIAN_THIRD_DIVISION_A, 16},
                                    {BELGIAN_THIRD_DIVISION_B, 16}, {BELGIAN_FOURTH_DIVISION_A, regional},
                                    {BELGIAN_FOURTH_DIVISION_B, regional}, {BELGIAN_FOURTH_DIVISION_C, regional},
                                    {BELGIAN_FOURTH_DIVISION_D, regional}}),
                    400);
    }
    // The super cups find their clubs in this history, so it must be stored before they are
    // constructed. The single row for 2000 serves the seasons 2001 and 2002 alike.
    void past_winners(std::int32_t comp, std::int32_t winner, std::int32_t runner_up)
    {
        test_support::TEST_CUP past(comp, 2000, {winner, runner_up}, test_support::knockout_rows(2, day_of(1, 0, 2000), 2000, 1, 0, 3, 0, 0));
        add_comp_history_entry(past, database_tables().clubs.get(winner), database_tables().clubs.get(runner_up), nullptr, nullptr);
    }
    // Keeps the entrants' order, so a swapped pair counts as different. The reference cast throws
    // when the competition is no CUP, and at() throws when there are fewer than two entrants.
    static std::pair<std::int32_t, std::int32_t> pair_of(std::unique_ptr<COMP>& comp)
    {
        const auto& cup = dynamic_cast<CUP&>(*comp);
        return {+cup.entrants.at(0).team, +cup.entrants.at(1).team};
    }
};

// In each of the three countries one club (1, 4 and 7) won both the league and the cup, so the
// second place must go to a runner-up.
TEST_F(CONTINENT_CUPS, super_cups_pair_the_champion_with_the_cup_winner_or_the_named_runner_up)
{
    past_winners(BELGIAN_FIRST_DIVISION, 1, 2);
    past_winners(BELGIAN_CUP, 1, 3);
    past_winners(DUTCH_PREMIER_DIVISION, 4, 5);
    past_winners(DUTCH_KNVB_CUP, 4, 6);
    past_winners(ITALIAN_SERIE_A, 7, 8);
    past_winners(ITALIAN_CUP, 7, 9);
    struct CASE {
        std::unique_ptr<COMP> (*construct)(std::int16_t, CLUB_COMP*);
        std::int32_t comp;
        std::int16_t year;
        std::pair<std::int32_t, std::int32_t> clubs;
    };
    // The history decides each pair: Belgium's double winner 1 is joined by 2, who came second in
    // the league, and not by 3, the losing cup finalist. Italy does it the other way round: 7
    // meets 9 from the cup final and not 8 from the league.
    const CASE cases[] = {
        {construct_super_cup<"bel_super">, BELGIAN_SUPER_CUP, 2002, {1, 2}},   // the league runner-up
        {construct_super_cup<"bel_super">, BELGIAN_SUPER_CUP, 2001, {2, 1}},   // 2001: the two change places
        {construct_super_cup<"hol_super">, DUTCH_SUPER_CUP, 2001, {4, 5}},     // the league runner-up
        {construct_super_cup<"ita_super">, ITALIAN_SUPER_CUP, 2001, {7, 9}},   // the cup runner-up
    };
    for (const CASE& c : cases) {
        auto comp = c.construct(c.year, database_tables().comps.get(c.comp));
        EXPECT_EQ(pair_of(comp), c.clubs) << c.comp << " " << c.year;
        auto& cup = dynamic_cast<CUP&>(*comp);
        if (c.comp == BELGIAN_SUPER_CUP) {
            EXPECT_EQ(+cup.entrants[0].seed, 2);
            EXPECT_EQ(+cup.round_table[0].draw_flags, 8);
        }
        EXPECT_EQ(consistency(cup), "");
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

// The seeds mirror the levels, lowest first: 4 * 11 = 44 regional clubs get 3, the next 32 of the
// two third-division groups get 2, then 18 get 1 and the last 18 get 0.
TEST_F(CONTINENT_CUPS, belgian_cup_fills_112_places_by_level_and_takes_no_foreign_regional_club)
{
    // This must happen before the cup is constructed, since the entrants are already chosen when
    // the constructor function returns. One of the 112 division clubs is now foreign, yet 112
    // distinct clubs are still expected.
    database_tables().clubs.get(100)->nation = 1;  // a regional club of another nation
    auto comp = construct_row_cup<"bel_fa_cup">(2001, database_tables().comps.get(BELGIAN_CUP));
    auto& cup = dynamic_cast<CUP&>(*comp);
    ASSERT_EQ(cup.entrants.size(), 112u);
    EXPECT_LT(cup.entrant_of_club(100), 0);
    EXPECT_EQ(distinct_clubs(cup), 112);
    for (int e = 0; e < 112; ++e) EXPECT_EQ(+cup.entrants[e].seed, e < 44 ? 3 : e < 76 ? 2 : e < 94 ? 1 : 0) << e;
    EXPECT_EQ(consistency(cup), "");
}

TEST_F(CONTINENT_CUPS, third_level_super_cup_takes_the_group_champions_and_never_waits_for_ever)
{
    auto comp = construct_super_cup<"ita_c1_super">(2001, database_tables().comps.get(ITALIAN_SERIE_C1_SUPER_CUP));
    auto& cup = dynamic_cast<CUP&>(*comp);
    const ENTERED entered(cup);
    // Champions arrive one at a time. Entering the same club again also returns 1 but must not use
    // up the second place, which keeps its -1 for "no club yet".
    EXPECT_EQ(enter_c1_super_champion(database_tables().clubs.get(5)), 1);
    EXPECT_EQ(enter_c1_super_champion(database_tables().clubs.get(5)), 1);  // once only
    EXPECT_EQ(+cup.entrants[0].team, 5);
    EXPECT_EQ(+cup.entrants[1].team, -1);
    // The second champion never comes: the first goes on by a walkover at the draw.
    ASSERT_TRUE(play_to_end(cup, day_of(1, 6, 2001)));
    EXPECT_EQ(+cup.entrants[0].place, entrant_winner);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

// Run i picks the cup by i % 4, the regional size by i % 3 and the cleared world by i % 17. These
// repeat together only after 4 * 3 * 17 = 204 runs, so a thousand runs bring each cup together
// with each mixture.
TEST_F(CONTINENT_CUPS, every_cup_completes_a_thousand_times_with_short_lists)
{
    past_winners(BELGIAN_FIRST_DIVISION, 1, 2);
    past_winners(DUTCH_PREMIER_DIVISION, 4, 5);
    past_winners(DUTCH_KNVB_CUP, 6, 4);
    past_winners(ITALIAN_SERIE_A, 7, 8);
    past_winners(ITALIAN_CUP, 7, 9);
    // The competition is held as a pointer to the global id and is read when a run needs it.
    struct KIND {
        std::unique_ptr<COMP> (*construct)(std::int16_t, CLUB_COMP*);
        std::int32_t* comp;
    };
    const KIND kinds[] = {{construct_row_cup<"bel_fa_cup">, &BELGIAN_CUP},
                          {construct_super_cup<"bel_super">, &BELGIAN_SUPER_CUP},  // no cup winner: a walkover
                          {construct_super_cup<"hol_super">, &DUTCH_SUPER_CUP},
                          {construct_super_cup<"ita_super">, &ITALIAN_SUPER_CUP}};
    for (int i = 0; i < 1000; ++i) {
        const KIND& kind = kinds[i % 4];
        // Each run gets an empty calendar, so no fixtures of the run before are left in it. The
        // seed depends only on i, which the failure messages print.
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(i + 5);
        belgium(i % 3 == 0 ? 4 : 11);
        // This has to follow belgium(), which would fill the clubs again. It leaves only the clubs
        // below 50, far fewer than the 112 places of the Belgian cup.
        if (i % 17 == 0) clear_clubs(50, 400);
        auto comp = kind.construct(2001, database_tables().comps.get(*kind.comp));
        auto& cup = dynamic_cast<CUP&>(*comp);
        ASSERT_TRUE(play_to_end(cup, day_of(1, 6, 2001))) << *kind.comp << " " << i << "\n" << get_debug_text();
        ASSERT_EQ(reports.error_count(), 0u) << *kind.comp << " " << i << "\n" << get_debug_text();
    }
}

}  // namespace
}  // namespace cup_test
