// The national cups of Korea, Greece, France, Germany, Spain, Portugal, Japan, Poland, the United States,
// Croatia, Denmark, Finland, Norway, Russia and Turkey in the reshaped test world: each cup's divisions are put
// in spare record slots of the world's third nation, filled top division first.
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "tests/comp/row_cup.h"
#include "code/comp/cups/french_cups.h"
#include "code/comp/cups/group_cup.h"
#include "code/comp/cups/usa_mls_all_stars.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/comp/fix_man.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_globals.h"
#include "code/services/continental_places.h"
#include "tests/comp/national_cup_world.h"
#include "tests/support/record_tables.h"

namespace cup_test {
namespace {

// shape() gives this nation to each division and cup record it names, so the clubs it places and
// the cup share one nation.
constexpr std::int32_t cups_second_share_home_nation = 2;
// shape() takes one slot per division from here and the next one for the cup. The longest list has
// six divisions, slots 80 to 85 with the cup in 86, so a test can name an extra record at
// first_slot + 10 without touching them.
constexpr std::int32_t first_slot = 80;

using CONSTRUCT = std::unique_ptr<COMP> (*)(std::int16_t, CLUB_COMP*);

// `global` is the index variable that shape() overwrites with the new record's id. `clubs` is the
// size in the full world, which shape() scales down by its share.
struct LEVEL {
    std::int32_t* global;
    int clubs;
};

// One cup and its nation's divisions, best first; `start` is a day before the cup's first draw.
struct KIND {
    // This is both the key kind_named() looks up and the name shape() gives the cup's record.
    const char* name;
    CONSTRUCT construct;
    std::int32_t* cup;
    // The order fixes the club ids, since the divisions are filled one after another from club 0.
    // For the German cup that means 0-17, 18-35, 36-71 and 72-101, and the tests below rely on
    // such numbers.
    std::vector<LEVEL> levels;
    DATE start;
    int final_stage = -1;  // the stage whose final decides the cup (-1 the cup itself)
};

// The table holds the addresses of the index globals, not their values, because shape() assigns
// the ids later. It is returned by value, so a reference into it lasts no longer than the vector
// the caller keeps.
std::vector<KIND> kinds()
{
    // Months count from 0 in day_of(), so these are 1 January and 1 June 2001.
    const DATE january = day_of(1, 0, 2001), june = day_of(1, 5, 2001);
    return {
        {"kor_fa_cup", construct_row_cup<"kor_fa_cup">, &SOUTH_KOREA_FA_CUP, {{&SOUTH_KOREA_LEAGUE, 10}, {&A_LOWER_DIVISION, 30}}, january},
        {"kor_league_cup", construct_kor_league_cup, &SOUTH_KOREA_LEAGUE_CUP, {{&SOUTH_KOREA_LEAGUE, 10}}, january},
        {"gre_cup", construct_gre_cup, &GREEK_CUP,
         {{&GREEK_PREMIER_DIVISION, 14}, {&GREEK_SECOND_DIVISION, 14}, {&GREEK_LOWER_DIVISION, 30}}, june},
        {"kor_super_cup", construct_super_cup<"kor_super_cup">, &SOUTH_KOREA_SUPER_CUP, {{&SOUTH_KOREA_LEAGUE, 10}}, january},
        {"gre_super", construct_super_cup<"gre_super">, &GREEK_SUPER_CUP, {{&GREEK_PREMIER_DIVISION, 16}}, june},
        {"fra_cup", construct_row_cup<"fra_cup">, &FRENCH_CUP,
         {{&FRENCH_FIRST_DIVISION, 20}, {&FRENCH_SECOND_DIVISION, 20}, {&FRENCH_NATIONAL, 18}, {&FRENCH_CFA, 180}}, june},
        {"fra_lge_cup", construct_row_cup<"fra_lge_cup">, &FRENCH_LEAGUE_CUP,
         {{&FRENCH_FIRST_DIVISION, 20}, {&FRENCH_SECOND_DIVISION, 20}, {&FRENCH_NATIONAL, 18}}, june},
        {"fra_super", construct_super_cup<"fra_super">, &FRENCH_CHAMPIONS_TROPHY, {{&FRENCH_FIRST_DIVISION, 18}}, june},
        {"ger_cup", construct_row_cup<"ger_cup">, &GERMAN_CUP,
         {{&GERMAN_FIRST_DIVISION, 18}, {&GERMAN_SECOND_DIVISION, 18}, {&GERMAN_REGIONAL, 36}, {&A_LOWER_DIVISION, 30}}, june},
        {"ger_lge_cup", construct_row_cup<"ger_lge_cup">, &GERMAN_LEAGUE_CUP, {{&GERMAN_FIRST_DIVISION, 18}}, june},
        {"spa_cup", construct_row_cup<"spa_cup">, &SPANISH_CUP,
         {{&SPANISH_FIRST_DIVISION, 20}, {&SPANISH_SECOND_DIVISION, 22}, {&SPANISH_SECOND_DIVISION_B1, 60}}, june},
        {"spa_super", construct_super_cup<"spa_super">, &SPANISH_SUPER_CUP, {{&SPANISH_FIRST_DIVISION, 20}}, june},
        {"por_cup", construct_row_cup<"por_cup">, &PORTUGUESE_CUP,
         {{&PORTUGUESE_PREMIER_DIVISION, 18}, {&PORTUGUESE_SECOND_DIVISION, 18}, {&PORTUGUESE_SECOND_DIVISION_B, 60},
          {&PORTUGUESE_THIRD_DIVISION, 90}},
         june},
        {"por_super", construct_super_cup<"por_super">, &PORTUGUESE_SUPER_CUP, {{&PORTUGUESE_PREMIER_DIVISION, 18}}, june},
        {"jap_emp_cup", construct_row_cup<"jap_emp_cup">, &JAPANESE_EMPEROR_S_CUP,
         {{&JAPANESE_J_LEAGUE_1, 16}, {&JAPANESE_J_LEAGUE_2, 12}, {&JAPANESE_FOOTBALL_LEAGUE, 4},
          {&JAPANESE_UNIVERSITY_LEAGUE, 3}, {&JAPANESE_ADMINISTRATIVE_DIVISION, 50}, {&A_LOWER_DIVISION, 2}},
         january},
        {"jap_j_cup", construct_row_cup<"jap_j_cup">, &JAPANESE_LEAGUE_CUP, {{&JAPANESE_J_LEAGUE_1, 16}, {&JAPANESE_J_LEAGUE_2, 12}}, january},
        {"jap_super", construct_super_cup<"jap_super">, &JAPANESE_SUPER_CUP_FINAL, {{&JAPANESE_J_LEAGUE_1, 16}}, january},
        {"pol_cup", construct_row_cup<"pol_cup">, &POLISH_FA_CUP,
         {{&POLISH_FIRST_DIVISION, 16}, {&POLISH_SECOND_DIVISION, 20}, {&POLISH_LOWER_DIVISION, 30}}, june},
        {"pol_lge_cup", construct_row_cup<"pol_lge_cup">, &POLISH_LEAGUE_CUP,
         {{&POLISH_FIRST_DIVISION, 16}, {&POLISH_SECOND_DIVISION, 20}, {&POLISH_LOWER_DIVISION, 30}}, june},
        {"pol_super", construct_super_cup<"pol_super">, &POLISH_SUPER_CUP, {{&POLISH_FIRST_DIVISION, 16}}, june},
        {"usa_open_cup", construct_row_cup<"usa_open_cup">, &US_OPEN_CUP,
         {{&AMERICAN_MAJOR_LEAGUE, 12}, {&AMERICAN_A_LEAGUE, 14}, {&AMERICAN_USISL, 14}}, january},
        {"cro_cup", construct_row_cup<"cro_cup">, &CROATIAN_CUP,
         {{&CROATIAN_A1_DIVISION, 16}, {&CROATIAN_A2_A_DIVISION, 16}, {&CROATIAN_A2_B_DIVISION, 16}}, june},
        {"den_cup", construct_row_cup<"den_cup">, &DANISH_CUP,
         {{&DANISH_PREMIER_DIVISION, 12}, {&DANISH_FIRST_DIVISION, 16}, {&DANISH_SECOND_DIVISION, 16},
          {&DANISH_KVALIFIKATIONSRAKKEN, 48}},
         june},
        {"fin_cup", construct_row_cup<"fin_cup">, &FINNISH_CUP,
         {{&FINNISH_PREMIER_DIVISION, 12}, {&FINNISH_FIRST_DIVISION, 20}, {&FINNISH_LOWER_DIVISION, 50}}, january},
        {"nor_cup", construct_row_cup<"nor_cup">, &NORWEGIAN_CUP,
         {{&NORWEGIAN_PREMIER_DIVISION, 14}, {&NORWEGIAN_FIRST_DIVISION, 16}, {&NORWEGIAN_SECOND_DIVISION_GROUP_1, 40},
          {&NORWEGIAN_THIRD_DIVISION, 60}},
         january},
        {"rus_cup", construct_row_cup<"rus_cup">, &RUSSIAN_CUP,
         {{&RUSSIAN_PREMIER_DIVISION, 16}, {&RUSSIAN_FIRST_DIVISION, 18}, {&RUSSIAN_SECOND_DIVISION_WEST, 20}}, june},
        {"swe_cup", construct_row_cup<"swe_cup">, &SWEDISH_CUP,
         {{&SWEDISH_PREMIER_DIVISION, 14}, {&SWEDISH_FIRST_DIVISION, 16}, {&SWEDISH_SECOND_DIVISION, 72},
          {&SWEDISH_LOWER_DIVISION, 142}},
         june, 7},
        {"tur_cup", construct_row_cup<"tur_cup">, &TURKISH_CUP,
         {{&TURKISH_PREMIER_DIVISION, 18}, {&TURKISH_2__DIVISION_CATEGORY_A, 20}, {&TURKISH_2__DIVISION_CATEGORY_B, 30}}, june},
    };
}

// Plays a group cup for at most a year from `from`; true when its knock-out stage ended with one winner and
// one runner-up, nobody still in, and the season closed.
bool cups_second_share_played_to_one_winner(GROUP_CUP& cup, const DATE& from, int days = 400)
{
    // A group cup is judged by its knock-out stage, not by its own entrants. The play has to come
    // first because a cup whose groups are unfinished may have no knock-out stage yet, and the
    // check below turns that into a plain false.
    play_comp(cup, from, days);
    const COMP* knockout = cup.knockout();
    if (!cup.season_closed || !knockout) return false;
    // Counting through the map makes a place nobody holds read as 0, so a missing winner or
    // runner-up fails the comparison just as a second one does.
    std::map<int, int> places;
    for (const CUP_ENTRANT& e : knockout->cup_entrants()) ++places[e.place];
    return places[entrant_winner] == 1 && places[entrant_runner_up] == 1 && places[entrant_still_in] == 0;
}

// Holds the steps the tests share. shape() must run before make(), because it sets the cup's index
// global that make() reads and places the clubs the constructor chooses from. Changes to single
// clubs belong between the two calls, and past_winners() needs the competition to have its record
// already.
class SECOND_SHARE_CUPS : public NATIONAL_CUP_WORLD {
protected:
    // The kind's divisions and cup in spare slots (every other name unknown), `share` of each division's
    // clubs placed (at least one); every other club leaves.
    void shape(const KIND& kind, double share = 1.0, std::int32_t slot = first_slot)
    {
        // The reset has to stand before the assignments below, as it would wipe them. It also
        // drops the ids a previous kind left behind, which would otherwise point at slots now used
        // for something else. A test that names a further record must do so after shape().
        reset_index_globals();
        std::vector<WORLD_DIVISION> divisions;
        for (const LEVEL& level : kind.levels) {
            *level.global = name_comp(slot++, "division", cups_second_share_home_nation);
            // The product is cut to a whole number and raised to at least one club. With a share
            // of 0.4 a division of 18 keeps 7 (7.2), and one of 2 keeps 1 (0.8 would give none).
            divisions.push_back({*level.global, std::max(1, static_cast<int>(level.clubs * share))});
        }
        *kind.cup = name_comp(slot, kind.name, cups_second_share_home_nation);
        // The value fill_divisions() returns is where clearing starts, so clubs left in place by
        // an earlier shape() cannot slip into this kind's lists.
        clear_clubs(fill_divisions(0, cups_second_share_home_nation, divisions), 400);
    }
    std::unique_ptr<COMP> make(const KIND& kind, std::int16_t year = 2001)
    {
        // The record is fetched through the global at the time of the call, so the same kind gives
        // the cup in whichever slots the last shape() used.
        return kind.construct(year, database_tables().comps.get(*kind.cup));
    }
    // The result refers into `all`. A test that passes a temporary kinds() and needs the kind
    // beyond that statement must copy it, as the tests with a `const KIND kind` do.
    static const KIND& kind_named(const std::vector<KIND>& all, const char* name)
    {
        for (const KIND& kind : all)
            if (std::strcmp(kind.name, name) == 0) return kind;
        // A misspelt name ends the test here instead of running it on some other kind.
        throw std::runtime_error(name);
    }
    // Gives `comp` a finished season of 2000, the year before the one make() uses by default, so
    // that a super cup built afterwards finds a winner and a runner-up to invite.
    void past_winners(std::int32_t comp, std::int32_t winner, std::int32_t runner_up)
    {
        // The history entry is made from a competition object, so a two-club cup with a single
        // knock-out round stands in for the real one. It lives only as long as this call.
        test_support::TEST_CUP past(comp, 2000, {winner, runner_up},
                                    test_support::knockout_rows(2, day_of(1, 0, 2000), 2000, 1, 0, 3, 0, 0));
        add_comp_history_entry(past, database_tables().clubs.get(winner), database_tables().clubs.get(runner_up), nullptr, nullptr);
    }
    // The order of the pair matters, as the tests compare which club stands first. at() throws if
    // the cup has fewer than two places.
    static std::pair<std::int32_t, std::int32_t> pair_of(const std::unique_ptr<COMP>& comp)
    {
        const auto& cup = dynamic_cast<const CUP&>(*comp);
        return {+cup.entrants.at(0).team, +cup.entrants.at(1).team};
    }
    // Plays the cup from the kind's start for at most two years; true when it is complete and the stage that
    // decides it ended with one winner and one runner-up and nobody still in.
    static bool finished_with_one_winner(CUP& cup, const KIND& kind)
    {
        {
            // The inner block ends this guard before the result is read. A caller can then set up
            // an ENTERED of its own for the same cup, as the Russian and Swedish test does after
            // this function returns.
            const ENTERED entered(cup);
            test_support::play_cup(cup, kind.start, kind.start.add_days(730));
        }
        // Most kinds are decided in the cup itself. The Swedish cup's final belongs to stage 7, so
        // its winner has to be looked for among that stage's entrants. A stage that was never made
        // gives a null pointer, which the next line treats as not finished.
        const COMP* deciding = kind.final_stage < 0 ? &cup : stage_at(cup, kind.final_stage);
        if (!deciding || !cup.all_rounds_played || !cup.is_completed(1, 1)) return false;
        std::map<int, int> places;
        for (const CUP_ENTRANT& e : deciding->cup_entrants()) ++places[e.place];
        return places[entrant_winner] == 1 && places[entrant_runner_up] == 1 && places[entrant_still_in] == 0;
    }
    // Counts by the division a club is in now, not last season's. Places without a club are passed
    // over by the null check.
    static int count_in(const CUP& cup, std::int32_t division)
    {
        int n = 0;
        for (const CUP_ENTRANT& e : cup.entrants) {
            const CLUB* club = database_tables().clubs.get(e.team);
            n += club && club->division == division ? 1 : 0;
        }
        return n;
    }
};

// The 28 kinds take turns, so each is played 35 or 36 times. As 28 shares no factor with 3 or 17,
// each kind meets the full world, the short divisions and the world cut to 20 clubs.
TEST_F(SECOND_SHARE_CUPS, every_cup_completes_a_thousand_times_with_short_lists)
{
    const std::vector<KIND> all = kinds();
    for (int i = 0; i < 1000; ++i) {
        const KIND& kind = all[static_cast<std::size_t>(i) % all.size()];
        reset_fixture_calendar();
        create_fixture_manager(2001);
        // The seed depends on `i` alone, and the failure messages print `i`, so a failing run can
        // be repeated by itself.
        seed_random_numbers(i + 11);
        shape(kind, i % 3 == 0 ? 0.4 : 1.0);
        // This comes after shape(), which would fill the places again, and before make(), which
        // chooses the clubs. It leaves clubs 0-19 at most, fewer than many of these cups have
        // places for.
        if (i % 17 == 0) clear_clubs(20, 400);
        auto comp = make(kind);
        // The Korean league cup and the Greek cup are group cups and are judged by their knock-out
        // stage. For the other kinds the reference cast below throws if the object is not a CUP.
        if (auto* group = dynamic_cast<GROUP_CUP*>(comp.get())) {
            ASSERT_TRUE(cups_second_share_played_to_one_winner(*group, kind.start)) << kind.name << " " << i << "\n" << get_debug_text();
        } else {
            auto& cup = dynamic_cast<CUP&>(*comp);
            ASSERT_TRUE(finished_with_one_winner(cup, kind)) << kind.name << " " << i << "\n" << get_debug_text();
        }
        // Checked in each pass, so that the first reported error is tied to its kind and number
        // instead of showing up after a thousand runs.
        ASSERT_EQ(reports.error_count(), 0u) << kind.name << " " << i << "\n" << get_debug_text();
    }
}

// Each super cup is built twice in the same world: first with no history, when it falls back on
// clubs 0 and 1, then after one club has won both the league and the cup.
TEST_F(SECOND_SHARE_CUPS, super_cups_with_no_past_winner_take_the_nations_first_clubs_and_a_double_its_runner_up)
{
    const std::vector<KIND> all = kinds();
    struct CASE {
        const char* kind;
        std::int32_t* league;
        std::int32_t* cup;
        bool cup_runner_up;  // a double brings in the cup's runner-up, else the league's
    };
    const CASE cases[] = {{"gre_super", &GREEK_PREMIER_DIVISION, &GREEK_CUP, false},
                          {"kor_super_cup", &SOUTH_KOREA_LEAGUE, &SOUTH_KOREA_FA_CUP, true},
                          {"pol_super", &POLISH_FIRST_DIVISION, &POLISH_FA_CUP, true}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.kind);
        const KIND& kind = kind_named(all, c.kind);
        // Each case has slots of its own: the past winners stay with their records.
        const std::int32_t slot = first_slot + 12 * static_cast<std::int32_t>(&c - cases);
        // Each kind here has one division, so shape() uses `slot` and `slot + 1`, and the national
        // cup goes in `slot + 10`. Steps of 12 (80, 92, 104) keep the three cases apart. The cup
        // is named after shape(), which resets the index globals.
        shape(kind, 1.0, slot);
        *c.cup = name_comp(slot + 10, "cup", cups_second_share_home_nation);
        // Club 0 is the nation's first club in the table.
        EXPECT_EQ(pair_of(make(kind)), std::make_pair(0, 1));
        // Club 5 wins both competitions, with 6 second in the league and 7 in the cup. The second
        // club of the pair therefore shows which runner-up was taken: 6 for Greece, 7 for Korea
        // and Poland.
        past_winners(*c.league, 5, 6);
        past_winners(*c.cup, 5, 7);
        EXPECT_EQ(pair_of(make(kind)), std::make_pair(5, c.cup_runner_up ? 7 : 6));
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(SECOND_SHARE_CUPS, japanese_super_cup_replaces_a_champion_without_a_nation_by_the_runner_up)
{
    const std::vector<KIND> all = kinds();
    shape(kind_named(all, "jap_super"));
    JAPANESE_EMPEROR_S_CUP = name_comp(first_slot + 10, "cup", cups_second_share_home_nation);
    // League champion 3 and cup winner 8 differ, so no double is involved. The only change between
    // the two constructions is that club 3 loses its nation, and league runner-up 4 then takes its
    // place.
    past_winners(JAPANESE_J_LEAGUE_1, 3, 4);
    past_winners(JAPANESE_EMPEROR_S_CUP, 8, 9);
    EXPECT_EQ(pair_of(make(kind_named(all, "jap_super"))), std::make_pair(3, 8));
    database_tables().clubs.get(3)->nation = no_link;
    EXPECT_EQ(pair_of(make(kind_named(all, "jap_super"))), std::make_pair(4, 8));
}

TEST_F(SECOND_SHARE_CUPS, french_cup_admits_184_lower_clubs_in_2000_and_182_later)
{
    // A copy, because the vector from kinds() is gone at the end of this statement.
    const KIND kind = kind_named(kinds(), "fra_cup");
    // The world has 198 clubs at the two lower levels (18 and 180) and 40 above them, so the lower
    // share is a choice and not a shortage. Of the 222 places, 184 leave 38 for the top two
    // divisions in 2000, and 182 leave room for all 40 in 2001.
    for (const auto& [year, lower] : {std::pair{2000, 184}, std::pair{2001, 182}}) {
        SCOPED_TRACE(year);
        shape(kind);
        const auto comp = make(kind, static_cast<std::int16_t>(year));
        const auto& cup = dynamic_cast<const CUP&>(*comp);
        ASSERT_EQ(cup.entrants.size(), 222u);
        EXPECT_EQ(count_in(cup, FRENCH_NATIONAL) + count_in(cup, FRENCH_CFA), lower);
        EXPECT_EQ(count_in(cup, FRENCH_SECOND_DIVISION) + count_in(cup, FRENCH_FIRST_DIVISION), 222 - lower);
        // The third division enters first.
        EXPECT_EQ(+database_tables().clubs.get(cup.entrants[0].team)->division, FRENCH_NATIONAL);
    }
}

TEST_F(SECOND_SHARE_CUPS, french_cup_lets_the_lower_club_host_and_names_five_substitutes_in_the_final)
{
    shape(kind_named(kinds(), "fra_cup"));
    CLUB* first = database_tables().clubs.get(0);     // first division
    CLUB* second = database_tables().clubs.get(20);   // second division
    CLUB* third = database_tables().clubs.get(40);    // third division
    CLUB* amateur = database_tables().clubs.get(60);  // fourth level
    // The levels are 20 points of reputation apart. In the cases below the away club takes over
    // the match when it stands 40 or more lower, as 100 against 60 or 80 against 40, but not at a
    // gap of 20.
    const std::pair<std::int32_t, std::int16_t> rankings[] = {
        {FRENCH_FIRST_DIVISION, 100}, {FRENCH_SECOND_DIVISION, 80}, {FRENCH_NATIONAL, 60}, {FRENCH_CFA, 40}};
    for (const auto& [comp, ranking] : rankings) database_tables().comps.get(comp)->reputation = ranking;
    // Club 300 lies beyond the 238 clubs placed, so it has a nation but no division. The cases
    // expect it to count as the lower side even against the third division.
    CLUB* none = database_tables().clubs.get(300);
    none->nation = cups_second_share_home_nation;
    struct CASE {
        CLUB* home;
        CLUB* away;
        bool away_hosts;
    };
    const CASE cases[] = {{first, third, true},   {first, second, false}, {first, amateur, true}, {first, none, true},
                          {second, third, false}, {second, amateur, true}, {third, amateur, false}, {third, none, true},
                          {amateur, first, false}, {none, first, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.home->id) + " v " + std::to_string(c.away->id));
        // A null result means the drawn home side keeps the match, which is also expected whenever
        // the lower club was drawn at home.
        EXPECT_EQ(french_cup_host(c.home, c.away), c.away_hosts ? c.away : nullptr);
    }
    // The low four bits show which of the two numbers passed was used: 5 for round code 150 (0x55)
    // and 9 for round code 130 (0x59). The upper half is the same in both.
    FIXTURE fixture{};
    fixture.round_code = 150;
    french_cup_match_rules(fixture, 9, 5);
    EXPECT_EQ(+fixture.match_rules, 0x55);
    fixture.round_code = 130;
    french_cup_match_rules(fixture, 9, 5);
    EXPECT_EQ(+fixture.match_rules, 0x59);
}

TEST_F(SECOND_SHARE_CUPS, german_cup_seeds_promoted_and_relegated_clubs_and_lets_amateurs_host)
{
    const KIND kind = kind_named(kinds(), "ger_cup");
    shape(kind);
    // Clubs 18-35 are the second division: 18 promoted from the regional level, 19 relegated from the first.
    database_tables().clubs.get(18)->last_division = GERMAN_REGIONAL;
    database_tables().clubs.get(19)->last_division = GERMAN_FIRST_DIVISION;
    // Five amateurs relegated from the second division last season: the first four enter at once.
    for (std::int32_t c = 36; c < 41; ++c) database_tables().clubs.get(c)->last_division = GERMAN_SECOND_DIVISION;
    // The regional clubs (36-71) carry their regional group.
    for (std::int32_t c = 36; c < 72; ++c) database_tables().clubs.get(c)->other_division = GERMAN_REGIONAL;
    // The constructor already reads last season's divisions to build the list and the seeds, so
    // the cup is made only after the clubs above have been changed.
    const auto comp = make(kind);
    auto& cup = dynamic_cast<CUP&>(*comp);
    ASSERT_EQ(cup.entrants.size(), 64u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(+cup.entrants[static_cast<std::size_t>(k)].team, 36 + k);
    // Returns -1 for a club that is not entered, which cannot be mistaken for the seeds 1 and 2
    // expected below.
    const auto seed_of = [&](std::int32_t club) {
        for (const CUP_ENTRANT& e : cup.entrants)
            if (e.team == club) return +e.seed;
        return -1;
    };
    // Club 18 is in the second division but came up from the regional level, and is seeded with
    // the amateurs. Club 19, just relegated, gets the same seed as 20 and 0, which stayed where
    // they were.
    EXPECT_EQ(seed_of(18), 2);
    EXPECT_EQ(seed_of(19), 1);
    EXPECT_EQ(seed_of(20), 1);
    EXPECT_EQ(seed_of(0), 1);
    int amateurs = 0;
    // The two top divisions fill 36 of the 64 places (18 and 18), so the other 28 have to be
    // amateurs, and they stand at the front of the list.
    for (int k = 0; k < 28; ++k) {
        const CLUB* club = database_tables().clubs.get(cup.entrants[static_cast<std::size_t>(k)].team);
        amateurs += club && (club->division == GERMAN_REGIONAL || club->division == A_LOWER_DIVISION) ? 1 : 0;
    }
    EXPECT_EQ(amateurs, 28);
    CLUB* top = database_tables().clubs.get(0);
    CLUB* second = database_tables().clubs.get(20);
    CLUB* amateur = database_tables().clubs.get(50);
    // The amateur is returned whichever side it was drawn on, so the answer does not depend on the
    // order of the arguments. Two clubs from the top two divisions give null, and neither is
    // preferred.
    EXPECT_EQ(cup.better_seeded_team(top, amateur), amateur);
    EXPECT_EQ(cup.better_seeded_team(amateur, top), amateur);
    EXPECT_EQ(cup.better_seeded_team(top, second), nullptr);
    // The final: 11 May 2002 for the 2001 season, else 26 May, each moved to the nearest Saturday.
    EXPECT_EQ(DATE::DATE_from_day_of_year(cup.round_table.back().match_day, 2002), day_of(11, 4, 2002));
    const auto later = make(kind, 2002);
    const auto& next = dynamic_cast<const CUP&>(*later);
    // 26 May 2003 is a Monday, so the match goes back two days to Saturday the 24th, while 11 May
    // 2002 is a Saturday already. The final falls in the year after the season's, hence 2002 and
    // 2003 in the conversions.
    EXPECT_EQ(DATE::DATE_from_day_of_year(next.round_table.back().match_day, 2003), day_of(24, 4, 2003));
}

// Follows the cup through its waiting time: built without clubs, still waiting on 1 August while
// the places are unknown, and filled on the next day's update once the service reports 2001.
TEST_F(SECOND_SHARE_CUPS, spanish_cup_waits_for_the_continental_places_and_fills_lists_e_f_and_s)
{
    const KIND kind = kind_named(kinds(), "spa_cup");
    shape(kind);
    INTER_TOTO_CUP = name_comp(first_slot + 10, "Intertoto", -1);
    // Clubs 0-19 the first division, 20-41 the second, 42-101 the third level (last season's places 1-60,
    // given here in reverse table order).
    database_tables().clubs.get(0)->last_division = SPANISH_SECOND_DIVISION;  // promoted: list S
    for (std::int32_t c = 1; c <= 8; ++c) database_tables().clubs.get(c)->continental_comp_id = 8;
    database_tables().clubs.get(9)->continental_comp_id = INTER_TOTO_CUP;
    // Gives club 101 last season's first place and club 42 the 60th. Table order and last season's
    // order are thus opposite, and the checks at the end can tell which one the cup follows.
    for (std::int32_t c = 42; c < 102; ++c) database_tables().clubs.get(c)->last_position = static_cast<std::int8_t>(102 - c);
    database_tables().nations.get(cups_second_share_home_nation)->selection_flags |= 4;
    auto comp = make(kind);
    auto& cup = dynamic_cast<CUP&>(*comp);
    const ENTERED entered(cup);
    EXPECT_EQ(cup.running, 0);
    EXPECT_EQ(+cup.entrants.at(0).team, -1);
    cup.daily_update(day_of(1, 7, 2001), 1);
    EXPECT_EQ(cup.running, 0);
    class PLACES_KNOWN : public CONTINENTAL_PLACES_SERVICES {
    public:
        int last_computed_year() const override { return 2001; }
    } places;
    // Installed only now, because the update above has to run while the places are still unknown.
    SCOPED_SERVICE<CONTINENTAL_PLACES_SERVICES> installed(&places);
    cup.daily_update(day_of(2, 7, 2001), 1);
    ASSERT_EQ(cup.running, 1);
    ASSERT_EQ(cup.entrants.size(), 83u);
    // E 1-7, F the eighth continental club, the Intertoto club and 10-19, S 0 and 20-40: d = 83 - 7 - 12 - 22.
    const int d = 42;
    // From place 42 on, the list holds S, then F, then E, 41 clubs in all, so those who enter
    // latest stand last. S takes 0 and 20-40, which leaves second-division club 41 without a
    // place.
    std::vector<std::int32_t> expected;
    expected.push_back(0);
    for (std::int32_t c = 20; c <= 40; ++c) expected.push_back(c);
    for (std::int32_t c = 8; c <= 19; ++c) expected.push_back(c);
    for (std::int32_t c = 1; c <= 7; ++c) expected.push_back(c);
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(+cup.entrants[d + k].team, expected[k]) << k;
    // The third level's best placed last season (club 101) stands at d - 1, the next below it.
    EXPECT_EQ(+cup.entrants[d - 1].team, 101);
    EXPECT_EQ(+cup.entrants[d - 2].team, 100);
    // Places 0 to 41 hold clubs 60 to 101, so the first place goes to club 60, which was 42nd last
    // season. The clubs that finished lower, 42 to 59, are left out.
    EXPECT_EQ(+cup.entrants[0].team, 101 - (d - 1));
    EXPECT_EQ(distinct_clubs(cup), 83);
}

TEST_F(SECOND_SHARE_CUPS, korean_league_cup_plays_extra_time_in_group_b_only_and_crosses_the_groups)
{
    const KIND kind = kind_named(kinds(), "kor_league_cup");
    shape(kind);
    auto comp = make(kind);
    auto& cup = dynamic_cast<GROUP_CUP&>(*comp);
    // Clubs 0-9 were placed 1st to 10th: group A holds the 10th, 8th ... 2nd, group B the 9th ... 1st.
    std::set<std::int32_t> a, b;
    // The clubs are compared as sets, because only the split between the groups is fixed here, not
    // the order of the rows.
    for (int row = 0; row < 5; ++row) {
        a.insert(cup.group_club(0, row));
        b.insert(cup.group_club(1, row));
    }
    EXPECT_EQ(a, (std::set<std::int32_t>{1, 3, 5, 7, 9}));
    EXPECT_EQ(b, (std::set<std::int32_t>{0, 2, 4, 6, 8}));
    struct CASE {
        int group;
        int goals, extra_home, extra_away;
        int home_points, away_points;
    };
    // Each match is level after normal time. Group B gives 3 and 0 points when extra time has a
    // winner and one each when it does not. Group A gives one each even for the same 2-1 in extra
    // time that is worth 3 in group B.
    const CASE cases[] = {{1, 1, 2, 1, 3, 0}, {1, 1, 0, 1, 0, 3}, {1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 1, 1},
                          {0, 1, 2, 1, 1, 1}, {0, 2, 0, 0, 1, 1}};
    // As in the game, the cup stands in the registry under the id its groups share: group B's own rule still
    // scores its table.
    const ENTERED entered(cup);
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        LEAGUE* group = cup.group(c.group);
        ASSERT_NE(group, nullptr);
        FIXTURE f{};
        f.home_id = cup.group_club(c.group, 0);
        f.away_id = cup.group_club(c.group, 1);
        f.home_goals = f.away_goals = static_cast<std::uint8_t>(c.goals);
        f.home_goals_extra = static_cast<std::uint8_t>(c.extra_home);
        f.away_goals_extra = static_cast<std::uint8_t>(c.extra_away);
        EXPECT_EQ(group->points_for_result(f.home_id, f), c.home_points);
        EXPECT_EQ(group->points_for_result(f.away_id, f), c.away_points);
        // The fixture must carry the group's points rules before apply_result() scores it. This
        // second way of scoring has to agree with points_for_result() above.
        f.result_rules = group->points_rules;
        // The result goes into a local table, so these invented matches do not count in the real
        // groups, which are played out below. The points start at -1, a value no case expects, so
        // an output left unwritten fails.
        LEAGUE_TABLE rows = group->copy_table();
        std::int16_t home_points = -1, away_points = -1;
        group->apply_result(f, rows, static_cast<int>(rows.size()), 0, &home_points, &away_points);
        EXPECT_EQ(home_points, c.home_points);
        EXPECT_EQ(away_points, c.away_points);
    }
    ASSERT_TRUE(cups_second_share_played_to_one_winner(cup, kind.start)) << get_debug_text();
    const auto semi = cup.knockout()->cup_entrants();
    ASSERT_EQ(semi.size(), 4u);
    // Read after the groups have been played, so row 0 is a group's first club and row 1 its
    // second. The order is A1, B2, A2, B1, which pairs each group's first with the other group's
    // second.
    EXPECT_EQ(+semi[0].team, cup.group_club(0, 0));
    EXPECT_EQ(+semi[1].team, cup.group_club(1, 1));
    EXPECT_EQ(+semi[2].team, cup.group_club(0, 1));
    EXPECT_EQ(+semi[3].team, cup.group_club(1, 0));
}

TEST_F(SECOND_SHARE_CUPS, greek_cup_groups_take_one_club_of_each_pot)
{
    const KIND kind = kind_named(kinds(), "gre_cup");
    shape(kind);
    // Clubs 0-13 the first division, 14-27 the second, 28-57 the lower division. The pool: slots 0-15 sixteen
    // lower clubs, 16-29 the second division, 30-43 the first.
    const auto expected_slot = [](int slot) { return slot < 16 ? -1 : slot < 30 ? 14 + slot - 16 : slot - 30; };
    auto comp = make(kind);
    auto& cup = dynamic_cast<GROUP_CUP&>(*comp);
    for (int g = 0; g < 11; ++g) {
        SCOPED_TRACE(g);
        std::set<std::int32_t> in_group, lower;
        for (int row = 0; row < 4; ++row) {
            const std::int32_t club = cup.group_club(g, row);
            if (+database_tables().clubs.get(club)->division == GREEK_LOWER_DIVISION) lower.insert(club);
            else in_group.insert(club);
        }
        std::set<std::int32_t> wanted;
        int lower_wanted = 0;
        // The 44 slots are dealt to 11 groups in steps of 11. Group 0 gets slots 0, 11, 22 and 33:
        // two lower clubs, club 20 and club 3. Group 5 gets 5, 16, 27 and 38: one lower club and
        // clubs 14, 25 and 8.
        for (const int slot : {g, g + 11, g + 22, g + 33}) {
            if (expected_slot(slot) < 0) ++lower_wanted;
            else wanted.insert(expected_slot(slot));
        }
        EXPECT_EQ(in_group, wanted);
        EXPECT_EQ(static_cast<int>(lower.size()), lower_wanted);
    }
    FIXTURE f{};
    cup.apply_match_rules(f);
    EXPECT_EQ(+f.match_rules, 0x37);
}

TEST_F(SECOND_SHARE_CUPS, all_star_game_alternates_its_home_side_and_host_conference_and_skips_unfit_players)
{
    reset_index_globals();
    AMERICAN_MAJOR_LEAGUE = name_comp(first_slot, "American Major League", cups_second_share_home_nation);
    AMERICAN_MLS_ALL_STARS = name_comp(first_slot + 1, "American MLS All-Stars", cups_second_share_home_nation);
    clear_clubs(fill_divisions(0, cups_second_share_home_nation, {{AMERICAN_MAJOR_LEAGUE, 12}}), 400);
    MLS_ALL_STARS_EAST = 300;
    MLS_ALL_STARS_WEST = 301;
    // Clubs 0-3 the eastern conference, 4-7 the central, 8-11 the western.
    std::int32_t* const members[] = {&NEW_ENGLAND_REVOLUTION, &NY_NJ_METROSTARS, &WASHINGTON_DC_UNITED, &MIAMI_FUSION_FC,
                                     &COLUMBUS_CREW, &TAMPA_BAY_MUTINY, &DALLAS_BURN, &CHICAGO_FIRE,
                                     &COLORADO_RAPIDS, &KANSAS_CITY_WIZARDS, &LOS_ANGELES_GALAXY, &SAN_JOSE_CLASH};
    for (std::int32_t c = 0; c < 12; ++c) *members[c] = c;
    struct CASE {
        int year;
        std::int32_t home, away, first_host;  // the host conference's clubs are first_host to first_host + 3
    };
    for (const CASE& c : {CASE{2001, 300, 301, 0}, CASE{2002, 301, 300, 8}}) {
        SCOPED_TRACE(c.year);
        // The home side's own ground is noted before the first construction, since building the
        // cup can give that side another stadium.
        std::set<std::int32_t> grounds = {+database_tables().clubs.get(c.home)->stadium};
        for (std::int32_t k = c.first_host; k < c.first_host + 4; ++k) grounds.insert(+database_tables().clubs.get(k)->stadium);
        std::set<std::int32_t> used;
        // The ground is chosen anew at each construction, so one build would say little. Thirty
        // builds must stay within the permitted grounds and use at least two of them.
        for (int build = 0; build < 30; ++build) {
            const auto comp = construct_usa_mls_all_stars(static_cast<std::int16_t>(c.year), database_tables().comps.get(AMERICAN_MLS_ALL_STARS));
            EXPECT_EQ(pair_of(comp), std::make_pair(c.home, c.away));
            used.insert(+database_tables().clubs.get(c.home)->stadium);
            EXPECT_EQ(+dynamic_cast<const CUP&>(*comp).round_table.at(0).first_match_rules, cup_rule_shootout);
        }
        // Only grounds of the host conference (or the side's own when the draw skips past its four clubs).
        for (const std::int32_t ground : used) EXPECT_EQ(grounds.count(ground), 1u) << ground;
        EXPECT_GE(used.size(), 2u);
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();

    // Four players in a club's squad: one injured, one away with a national side on the day, one fit and one
    // under contract elsewhere.
    CLUB* club = database_tables().clubs.get(0);
    test_support::allocate_with_ids(database_tables().players, 4);
    const std::vector<std::int32_t> players = {1, 2, 3, 4};
    // Empties the squad first, so that the four players set up below are the only candidates.
    for (int k = 0; k < 50; ++k) club->squad[k] = no_link;
    for (int k = 0; k < 4; ++k) {
        STAFF* person = database_tables().staff.get(players[static_cast<std::size_t>(k)]);
        person->player = k;
        // The fourth player is listed in club 0's squad but belongs to club 5, so being in the
        // squad list alone must not be enough to be picked.
        person->club = k == 3 ? 5 : 0;
        club->squad[k] = person->id;
    }
    // One object answers for both services. The injury holds on any day, but the national duty
    // applies on `day` alone, which lets the second selection a day later differ in that one
    // player.
    struct UNFIT : INJURY_SERVICES, NATIONAL_DUTY_ON_DATE_SERVICES {
        std::int32_t hurt = -1, away = -1;
        DATE day;
        int get_injury_status(const STAFF& s) const override { return s.id == hurt ? 2 : 0; }
        std::int32_t get_duty_team(const STAFF& s, const DATE& d) const override { return s.id == away && d == day ? 24 : -1; }
    } unfit;
    unfit.hurt = players[0];
    unfit.away = players[1];
    unfit.day = day_of(4, 7, 2002);
    SCOPED_SERVICE<INJURY_SERVICES> injuries(&unfit);
    SCOPED_SERVICE<NATIONAL_DUTY_ON_DATE_SERVICES> duty(&unfit);
    std::set<std::int32_t> picked;
    for (const STAFF* s : all_star_candidates(*club, unfit.day)) picked.insert(+s->id);
    EXPECT_EQ(picked.count(players[0]), 0u);
    EXPECT_EQ(picked.count(players[1]), 0u);
    EXPECT_EQ(picked.count(players[2]), 1u);
    EXPECT_EQ(picked.count(players[3]), 0u);
    picked.clear();
    for (const STAFF* s : all_star_candidates(*club, unfit.day.add_days(1))) picked.insert(+s->id);
    EXPECT_EQ(picked.count(players[1]), 1u);  // back from duty the next day
}

TEST_F(SECOND_SHARE_CUPS, portuguese_draw_exchanges_the_last_club_with_one_up_to_seventeen_places_before)
{
    std::vector<CUP_ENTRANT> entrants;
    // The seeds run 0, 1, 2, 0 and so on, so clubs 2 and 19 have different seeds (2 and 1) and the
    // test can see whether a seed moved along with its club.
    for (std::int32_t c = 0; c < 20; ++c) entrants.push_back(CUP_ENTRANT{c, static_cast<std::int8_t>(c % 3), 0});
    entrants.push_back(CUP_ENTRANT{-1, 0, 0});  // an empty place at the end is not the last club held
    std::vector<CUP_ENTRANT> same = entrants;
    swap_last_entrant(same, 0);
    for (std::size_t k = 0; k < same.size(); ++k) EXPECT_EQ(+same[k].team, +entrants[k].team);
    // The last club held is at place 19, and 17 places before it is place 2, so clubs 19 and 2
    // change places. Counting from the empty place 20 would have reached place 3.
    swap_last_entrant(entrants, 17);
    EXPECT_EQ(+entrants[19].team, 2);
    EXPECT_EQ(+entrants[2].team, 19);
    EXPECT_EQ(+entrants[19].seed, 1);  // the seeds stay with their places
    // Place 19 less 25 would be -6, so the call must leave the list as it is.
    swap_last_entrant(entrants, 25);   // before the first place: nothing changes
    EXPECT_EQ(+entrants[19].team, 2);
}

TEST_F(SECOND_SHARE_CUPS, polish_cup_orders_twenty_second_division_clubs_by_last_seasons_place)
{
    const KIND kind = kind_named(kinds(), "pol_cup");
    shape(kind);
    // The third-level clubs (36-65): 40 and 41 moved up this season, the rest stayed.
    database_tables().clubs.get(40)->division = POLISH_SECOND_DIVISION;
    database_tables().clubs.get(41)->division = POLISH_SECOND_DIVISION;
    const auto comp = make(kind);
    const auto& cup = dynamic_cast<const CUP&>(*comp);
    ASSERT_EQ(cup.entrants.size(), 52u);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(+cup.entrants[static_cast<std::size_t>(k)].team, 16 + 12 + k) << k;  // 13th-20th
    for (int k = 8; k < 20; ++k) EXPECT_EQ(+cup.entrants[static_cast<std::size_t>(k)].team, 16 + k - 8) << k;  // 1st-12th
    EXPECT_EQ(+cup.entrants[20].team, 40);
    EXPECT_EQ(+cup.entrants[21].team, 41);
    for (int k = 20; k < 36; ++k) {
        EXPECT_EQ(+cup.entrants[static_cast<std::size_t>(k)].seed, 3);
        EXPECT_EQ(+database_tables().clubs.get(cup.entrants[static_cast<std::size_t>(k)].team)->last_division, POLISH_LOWER_DIVISION);
    }
    // The list is 20 second-division clubs, 16 from the third level and 16 from the first
    // division, 52 in all, with the first division at the end in table order.
    for (int k = 36; k < 52; ++k) EXPECT_EQ(+cup.entrants[static_cast<std::size_t>(k)].team, k - 36) << k;
    // The round of 32 puts the lower club at home; the two-legged rows never leave a level tie to stray rules.
    EXPECT_EQ(+cup.round_table[2].draw_flags, cup_draw_larger_seed_at_home);
    EXPECT_EQ(+cup.round_table[3].third_match_rules, 3);
}

TEST_F(SECOND_SHARE_CUPS, norwegian_cup_leaves_out_second_teams_and_clears_a_club_given_the_cup_as_division)
{
    const KIND kind = kind_named(kinds(), "nor_cup");
    shape(kind);
    test_support::set_text(database_tables().clubs.get(3)->short_name, "Rosenborg 2");
    test_support::set_text(database_tables().clubs.get(50)->short_name, "Brann 2");
    // Clubs 0-129 are placed, so 130 is the first one without a division. Giving it the cup's own
    // id as division must still let it enter once, and the constructor changes the club itself by
    // clearing that division.
    CLUB* odd = database_tables().clubs.get(130);
    odd->division = NORWEGIAN_CUP;
    odd->nation = cups_second_share_home_nation;
    const auto comp = make(kind);
    const auto& cup = dynamic_cast<const CUP&>(*comp);
    std::vector<std::int32_t> ids;
    for (const CUP_ENTRANT& e : cup.entrants) ids.push_back(+e.team);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 3), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 50), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 130), 1);
    EXPECT_EQ(+odd->division, no_link);
    EXPECT_EQ(+cup.entrants[0].seed, 1);   // the premier division
    // With club 3 left out, the premier division has 13 clubs, so place 20 is well inside the
    // first division's part of the list.
    EXPECT_EQ(+cup.entrants[20].seed, 0);  // the first division
    EXPECT_EQ(distinct_clubs(cup), 128);
}

TEST_F(SECOND_SHARE_CUPS, turkish_quarter_final_legs_are_three_weeks_apart)
{
    const KIND kind = kind_named(kinds(), "tur_cup");
    shape(kind);
    auto comp = make(kind);
    auto& cup = dynamic_cast<CUP&>(*comp);
    ASSERT_TRUE(play_to_end(cup, kind.start)) << get_debug_text();
    std::vector<DATE> legs;
    // The search goes forward day by day, so the dates come out in order and the first and last
    // are the outermost legs. Four ties over two legs, with round codes 123 and 124, make the
    // eight matches.
    for (DATE day = day_of(1, 0, 2002); day <= day_of(31, 2, 2002); day = day.add_days(1))
        for (const FIXTURE& f : fixtures_on(cup.id(), day))
            if (f.round_code == 123 || f.round_code == 124) legs.push_back(day);
    ASSERT_EQ(legs.size(), 8u);
    EXPECT_EQ(legs.back().day - legs.front().day, 21);
}

TEST_F(SECOND_SHARE_CUPS, russian_and_swedish_cups_roll_themselves_once_a_year_even_after_a_moved_final)
{
    struct CASE {
        const char* kind;
        int month;  // the cup starts its next season from the first of this month
    };
    for (const CASE& c : {CASE{"rus_cup", 5}, CASE{"swe_cup", 6}}) {
        const KIND kind = kind_named(kinds(), c.kind);
        // Everything is rebuilt for each start day, because the played cup and the calendar of the
        // previous pass cannot be used again.
        for (const int resume : {0, 12}) {  // 12: the evening calls resume on the 13th (a moved final)
            SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(resume));
            reset_fixture_calendar();
            create_fixture_manager(2001);
            shape(kind);
            auto comp = make(kind);
            auto& cup = dynamic_cast<CUP&>(*comp);
            ASSERT_TRUE(finished_with_one_winner(cup, kind)) << get_debug_text();
            const ENTERED entered(cup);
            // A day before either cup's month begins, this update must leave the season alone.
            cup.daily_update(day_of(31, 4, 2002), 1);
            EXPECT_EQ(cup.season_year, 2001);
            const DATE from = day_of(1 + resume, c.month, 2002);
            int rolls = 0;
            // The change has to come on the first update made in or after the month, even when
            // that is the 13th, so a test for the exact first day would miss it. Running on to 31
            // December shows that it does not happen again.
            for (DATE day = from; day <= day_of(31, 11, 2002); day = day.add_days(1)) {
                const std::int16_t before = cup.season_year;
                cup.daily_update(day, 1);
                if (cup.season_year != before) {
                    ++rolls;
                    EXPECT_EQ(day, from);
                }
            }
            EXPECT_EQ(rolls, 1);
            EXPECT_EQ(cup.season_year, 2002);
            EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
        }
    }
}

TEST_F(SECOND_SHARE_CUPS, swedish_groups_of_thirty_and_thirty_one_end_with_byes_from_the_last_listed_clubs)
{
    const KIND kind = kind_named(kinds(), "swe_cup");
    for (const double share : {1.0, 0.5}) {
        SCOPED_TRACE(share);
        // The text is searched below for the note on a short list, so a note from an earlier pass
        // must not remain in it.
        clear_debug_text();
        reset_fixture_calendar();
        create_fixture_manager(2001);
        shape(kind, share);
        auto comp = make(kind);
        auto& cup = dynamic_cast<CUP&>(*comp);
        std::set<std::int32_t> all;
        for (int g = 0; g < 8; ++g) {
            SCOPED_TRACE(g);
            // The first group is the cup itself and the other seven are its stages 0 to 6. Stage 7
            // is therefore the second phase, checked at the end.
            const COMP* group = g == 0 ? &cup : stage_at(cup, g - 1);
            ASSERT_NE(group, nullptr);
            const auto list = group->cup_entrants();
            // Four groups of 30 and four of 31 make the 244 places, exactly the clubs of the full
            // world (14 + 16 + 72 + 142). Half the share gives only 122 clubs, but the lists keep
            // their size.
            ASSERT_EQ(list.size(), g % 2 == 0 ? 30u : 31u);
            // Two byes bring 30 up to 32 and one brings 31 up to 32. Over the eight groups that
            // makes the twelve byes.
            const int byes = g % 2 == 0 ? 2 : 1;
            // In the full world the twelve last listed clubs are the premier division's.
            for (int b = 0; b < byes && share == 1.0; ++b) {
                const CLUB* bye = database_tables().clubs.get(list[list.size() - 1 - static_cast<std::size_t>(b)].team);
                ASSERT_NE(bye, nullptr);
                EXPECT_EQ(+bye->division, SWEDISH_PREMIER_DIVISION);
            }
            // A short world leaves places without a club, and these are skipped. The set is shared
            // by all eight groups, so a club listed in two of them is caught as well as one listed
            // twice in the same group.
            for (const CUP_ENTRANT& e : list)
                if (e.team >= 0) { EXPECT_TRUE(all.insert(+e.team).second) << "club " << e.team << " twice"; }
        }
        if (share == 1.0) { EXPECT_EQ(all.size(), 244u); }
        // A short list is noted with the number found of the 244.
        EXPECT_EQ(get_debug_text().find("of 244 entrants found") != std::string::npos, share < 1.0) << get_debug_text();
        // The lists are checked before this call, while they still hold the original draw, and the
        // second phase only after it, since its clubs come out of the groups' matches.
        ASSERT_TRUE(finished_with_one_winner(cup, kind)) << get_debug_text();
        // The 64 group winners made the second phase.
        EXPECT_EQ(stage_at(cup, 7)->cup_entrants().size(), 64u);
        EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
    }
}

}  // namespace
}  // namespace cup_test
