// The cups of Wales, Ireland and Northern Ireland, played in the reshaped test world (their nation is the
// world's third nation).
#include <cstring>

#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/irish_cups.h"
#include "tests/comp/national_cup_world.h"
#include "tests/comp/row_cup.h"

namespace cup_test {
namespace {

// The competitions and the clubs filled into their divisions share this nation.
constexpr std::int32_t cups_islands_home_nation = 2;

// Holds one country's leagues at a time. wales, ireland and northern_ireland each deal out clubs
// from number 0 again and clear the rest, so a call replaces the layout before it. A test picks
// its country first, then edits single clubs, and constructs the cup last.
class ISLAND_CUPS : public NATIONAL_CUP_WORLD {
protected:
    void SetUp() override
    {
        // The base world comes first, because the names and clubs below are written into its
        // tables.
        NATIONAL_CUP_WORLD::SetUp();
        WELSH_PREMIER_DIVISION = name_comp(30, "Welsh Premier Division", cups_islands_home_nation);
        WELSH_LOWER_DIVISION = name_comp(31, "Welsh Lower Division", cups_islands_home_nation);
        WELSH_CUP = name_comp(32, "Welsh Cup", cups_islands_home_nation);
        IRISH_PREMIER_DIVISION = name_comp(40, "Irish Premier Division", cups_islands_home_nation);
        IRISH_FIRST_DIVISION = name_comp(41, "Irish First Division", cups_islands_home_nation);
        IRISH_MUNSTER_SENIOR_LEAGUE = name_comp(42, "Irish Munster Senior League", cups_islands_home_nation);
        IRISH_LEINSTER_SENIOR_LEAGUE = name_comp(43, "Irish Leinster Senior League", cups_islands_home_nation);
        IRISH_ULSTER_SENIOR_LEAGUE = name_comp(44, "Irish Ulster Senior League", cups_islands_home_nation);
        IRISH_CONNACHT_SENIOR_LEAGUE = name_comp(45, "Irish Connacht Senior League", cups_islands_home_nation);
        IRISH_SENIOR_CHALLENGE_CUP = name_comp(46, "Irish Senior Challenge Cup", cups_islands_home_nation);
        IRISH_LEINSTER_SENIOR_CUP = name_comp(47, "Irish Leinster Senior Cup", cups_islands_home_nation);
        IRISH_MUNSTER_SENIOR_CUP = name_comp(48, "Irish Munster Senior Cup", cups_islands_home_nation);
        IRISH_PRESIDENTS_CUP = name_comp(49, "Irish Presidents Cup", cups_islands_home_nation);
        NORTHERN_IRELAND_PREMIER_DIVISION = name_comp(50, "Northern Ireland Premier Division", cups_islands_home_nation);
        NORTHERN_IRELAND_FIRST_DIVISION = name_comp(51, "Northern Ireland First Division", cups_islands_home_nation);
        NORTHERN_IRELAND_LOWER_DIVISION = name_comp(52, "Northern Ireland Lower Division", cups_islands_home_nation);
        NORTHERN_IRISH_CUP = name_comp(53, "Northern Irish Cup", cups_islands_home_nation);
        NORTHERN_IRISH_CHARITY_SHIELD = name_comp(54, "Northern Irish Charity Shield", cups_islands_home_nation);
        database_tables().database_language = 1;  // the records hold the English names
        wales(14);
    }
    void wales(int lower)
    {
        // The number fill_divisions returns is the first club it did not use. With 14 lower clubs
        // that is 32, so clubs 32 to 399 are cleared.
        clear_clubs(fill_divisions(0, cups_islands_home_nation, {{WELSH_PREMIER_DIVISION, 18}, {WELSH_LOWER_DIVISION, lower}}), 400);
    }
    // The clubs of the first division stand at 0-11 (clubs 0-7 have grounds in the home city), then the second
    // division and the four senior leagues.
    void ireland(int leinster_league, int national = 22)
    {
        // The national clubs fill the first division up to 12 and the rest go to the second: 22
        // gives 12 and 10, 30 gives 12 and 18. A number below 12 leaves the second division empty.
        clear_clubs(fill_divisions(0, cups_islands_home_nation,
                                   {{IRISH_PREMIER_DIVISION, std::min(national, 12)},
                                    {IRISH_FIRST_DIVISION, std::max(0, national - 12)},
                                    {IRISH_MUNSTER_SENIOR_LEAGUE, 16}, {IRISH_LEINSTER_SENIOR_LEAGUE, leinster_league},
                                    {IRISH_ULSTER_SENIOR_LEAGUE, 5}, {IRISH_CONNACHT_SENIOR_LEAGUE, 5}}),
                    400);
        // The last two names nearly repeat the first two, one with an added ending and one in
        // small letters. They trap a search that accepts anything but the exact name.
        const char* names[] = {"Cork City", "Cobh Ramblers", "Waterford United", "Limerick F.C.", "Cork City FC", "cobh ramblers"};
        for (std::int32_t c = 0; c < 6; ++c) test_support::set_text(database_tables().clubs.get(c)->name, names[c]);
    }
    void northern_ireland(int lower)
    {
        clear_clubs(fill_divisions(0, cups_islands_home_nation, {{NORTHERN_IRELAND_PREMIER_DIVISION, 10}, {NORTHERN_IRELAND_FIRST_DIVISION, 10},
                                                    {NORTHERN_IRELAND_LOWER_DIVISION, lower}}),
                    400);
    }
    // Renames the city that the club's ground stands in. Clubs with grounds in the same city are
    // all affected, so one call can move several of them in or out of Leinster.
    void name_city(std::int32_t club, const char* name)
    {
        const STADIUM* stadium = database_tables().stadiums.get(database_tables().clubs.get(club)->stadium);
        test_support::set_text(database_tables().cities.get(stadium->city)->name, name);
    }
    // Adds one season to a competition's history by way of a small two-club cup of 2000, so that a
    // cup drawn from past results finds a winner and a runner-up.
    void past_winners(std::int32_t comp, std::int32_t winner, std::int32_t runner_up)
    {
        test_support::TEST_CUP past(comp, 2000, {winner, runner_up}, test_support::knockout_rows(2, day_of(1, 0, 2000), 2000, 1, 0, 3, 0, 0));
        add_comp_history_entry(past, database_tables().clubs.get(winner), database_tables().clubs.get(runner_up), nullptr, nullptr);
    }
};

TEST_F(ISLAND_CUPS, leinster_is_told_by_the_city_of_the_home_ground)
{
    // The pairs show two ways of matching. Dublin counts as the start of a longer name, so
    // "Dubliners Town" passes, while Bray must be the whole name, so "Bray Town" fails. Capitals
    // matter: "dublin" fails.
    const struct {
        const char* city;
        bool leinster;
    } cases[] = {{"Dublin", true}, {"Dubliners Town", true}, {"dublin", false}, {"Bray", true},
                 {"Bray Town", false}, {"Kilkenny", true}, {"Cork", false}};
    for (const auto& c : cases) {
        name_city(16, c.city);
        EXPECT_EQ(is_leinster_club(database_tables().clubs.get(16)), c.leinster) << c.city;
    }
    // A club without a ground, or no club at all, gives false, so callers need not test for either
    // first.
    EXPECT_FALSE(is_leinster_club(database_tables().clubs.get(30)));  // no ground
    EXPECT_FALSE(is_leinster_club(nullptr));
}

TEST_F(ISLAND_CUPS, presidents_cup_takes_the_best_placed_leinster_club_and_then_the_best_placed_club)
{
    ireland(5);
    name_city(0, "Cork");     // clubs 0-7 share the city of the world's third nation
    name_city(8, "Dublin");   // clubs 8-15 share the second nation's city: club 8 is placed 9th
    // Clubs 8 to 11 first get club 8's ground, then 9 to 11 move to club 0's ground in Cork. Club
    // 8 is left as the only first division club in Dublin.
    for (std::int32_t c = 8; c < 12; ++c) database_tables().clubs.get(c)->stadium = database_tables().clubs.get(8)->stadium;
    database_tables().clubs.get(9)->stadium = database_tables().clubs.get(0)->stadium;
    database_tables().clubs.get(10)->stadium = database_tables().clubs.get(0)->stadium;
    database_tables().clubs.get(11)->stadium = database_tables().clubs.get(0)->stadium;
    auto comp = construct_super_cup<"ire_pres_cup">(2001, database_tables().comps.get(IRISH_PRESIDENTS_CUP));
    auto& cup = dynamic_cast<CUP&>(*comp);
    ASSERT_EQ(cup.entrants.size(), 2u);
    // The Leinster place is filled first, so club 8 gets in from ninth position. The other place
    // goes to club 0, the best placed of all.
    EXPECT_EQ(+cup.entrants[0].team, 8);
    EXPECT_EQ(+cup.entrants[1].team, 0);
    EXPECT_EQ(consistency(cup), "");
}

TEST_F(ISLAND_CUPS, munster_cup_takes_the_four_named_clubs_by_their_exact_names_into_the_quarter_finals)
{
    ireland(5);
    auto comp = construct_row_cup<"ire_munster_cup">(2001, database_tables().comps.get(IRISH_MUNSTER_SENIOR_CUP));
    auto& cup = dynamic_cast<CUP&>(*comp);
    // Sixteen clubs of the Munster league and the four named ones.
    ASSERT_EQ(cup.entrants.size(), 20u);
    for (int e = 0; e < 16; ++e)
        EXPECT_EQ(+database_tables().clubs.get(cup.entrants[e].team)->division, IRISH_MUNSTER_SENIOR_LEAGUE) << e;
    // Clubs 0 to 3 carry the exact names and enter in the order of the names. Clubs 4 and 5, with
    // the near copies, must not appear.
    for (int e = 16; e < 20; ++e) EXPECT_EQ(+cup.entrants[e].team, e - 16);
    EXPECT_EQ(consistency(cup), "");
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(ISLAND_CUPS, northern_irish_charity_shield_takes_the_cup_runner_up_from_a_double_winner)
{
    northern_ireland(12);
    // Club 4 won both the cup and the league. It cannot play itself, so the cup's place passes to
    // the beaten finalist, club 7, and not to the league's second, club 2.
    past_winners(NORTHERN_IRISH_CUP, 4, 7);
    past_winners(NORTHERN_IRELAND_PREMIER_DIVISION, 4, 2);
    auto comp = construct_super_cup<"nir_charity">(2001, database_tables().comps.get(NORTHERN_IRISH_CHARITY_SHIELD));
    auto& cup = dynamic_cast<CUP&>(*comp);
    EXPECT_EQ(+cup.entrants[0].team, 7);
    EXPECT_EQ(+cup.entrants[1].team, 4);
    ASSERT_TRUE(play_to_end(cup, day_of(1, 6, 2001)));
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(ISLAND_CUPS, northern_irish_cup_puts_the_lower_clubs_first_with_the_higher_seed)
{
    northern_ireland(30);
    auto comp = construct_row_cup<"nir_cup">(2001, database_tables().comps.get(NORTHERN_IRISH_CUP));
    auto& cup = dynamic_cast<CUP&>(*comp);
    ASSERT_EQ(cup.entrants.size(), 32u);
    for (int e = 0; e < 32; ++e) {
        const CLUB* club = database_tables().clubs.get(cup.entrants[e].team);
        // Compares two truth values, so it fails both for a higher club among the first 12 and for
        // a lower club after them. Of the 30 lower clubs 12 get in, and the 20 higher clubs make
        // up the 32.
        EXPECT_EQ(club->division == NORTHERN_IRELAND_LOWER_DIVISION, e < 12) << e;
        EXPECT_EQ(+cup.entrants[e].seed, e < 12 ? 2 : 1);
    }
    EXPECT_EQ(+cup.round_table[3].tv_slots[0].tv_code, 1);
    EXPECT_EQ(+cup.round_table[3].tv_slots[1].venue, 128);
    EXPECT_EQ(consistency(cup), "");
}

TEST_F(ISLAND_CUPS, every_cup_completes_a_thousand_times_with_short_lists)
{
    struct KIND {
        const char* name;
        std::unique_ptr<COMP> (*construct)(std::int16_t, CLUB_COMP*);
        std::int32_t* comp;
        // Chooses which country's leagues are laid out before the cup is constructed.
        int nation;  // 0 Wales, 1 Ireland, 2 Northern Ireland
        DATE from;
    };
    const KIND kinds[] = {
        {"welsh cup", construct_row_cup<"wel_cup">, &WELSH_CUP, 0, day_of(1, 6, 2001)},
        {"challenge cup", construct_row_cup<"ire_chal_cup">, &IRISH_SENIOR_CHALLENGE_CUP, 1, day_of(1, 6, 2001)},
        {"leinster cup", construct_row_cup<"ire_leinster_cup">, &IRISH_LEINSTER_SENIOR_CUP, 1, day_of(1, 6, 2001)},
        {"munster cup", construct_row_cup<"ire_munster_cup">, &IRISH_MUNSTER_SENIOR_CUP, 1, day_of(1, 6, 2001)},
        {"presidents cup", construct_super_cup<"ire_pres_cup">, &IRISH_PRESIDENTS_CUP, 1, day_of(1, 6, 2001)},
        {"northern irish cup", construct_row_cup<"nir_cup">, &NORTHERN_IRISH_CUP, 2, day_of(1, 6, 2001)},
        {"northern irish shield", construct_super_cup<"nir_charity">, &NORTHERN_IRISH_CHARITY_SHIELD, 2, day_of(1, 6, 2001)},
    };
    // Done once for all runs. The city gives the Presidents Cup a Leinster club to find, and the
    // two past seasons give the charity shield its clubs.
    name_city(0, "Dublin");
    past_winners(NORTHERN_IRISH_CUP, 4, 7);
    past_winners(NORTHERN_IRELAND_PREMIER_DIVISION, 4, 2);
    // Seven cups with shortages every 4th and every 13th run: the numbers share no factor, so each
    // cup meets both kinds of shortage.
    for (int i = 0; i < 1000; ++i) {
        const KIND& kind = kinds[i % 7];
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(i + 3);
        const bool shorter = i % 4 == 0;
        if (kind.nation == 0) wales(shorter ? 5 : 20);
        // The short case leaves 2 clubs in the Leinster league but raises the national clubs to
        // 30, so the second division grows from 10 to 18.
        if (kind.nation == 1) ireland(shorter ? 2 : 5, shorter ? 30 : 22);
        if (kind.nation == 2) northern_ireland(shorter ? 4 : 30);
        // Comes after the leagues are laid out, and leaves at most clubs 0 to 9 in a division.
        if (i % 13 == 0) clear_clubs(10, 400);
        auto comp = kind.construct(2001, database_tables().comps.get(*kind.comp));
        auto& cup = dynamic_cast<CUP&>(*comp);
        // Checked before play, so a badly drawn entry list is told apart from a cup that goes
        // wrong later.
        ASSERT_EQ(consistency(cup), "") << kind.name;
        ASSERT_TRUE(play_to_end(cup, kind.from)) << kind.name << " " << i << "\n" << get_debug_text();
        // Errors add up over the runs, so the test stops at the first one and names the cup and
        // run that caused it.
        ASSERT_EQ(reports.error_count(), 0u) << kind.name << " " << i << "\n" << get_debug_text();
    }
}

}  // namespace
}  // namespace cup_test
