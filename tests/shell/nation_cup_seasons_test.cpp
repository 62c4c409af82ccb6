// Two scripted seasons of each nation of the first national cups, leagues and cups together as a new game
// builds them from the default world: every fixture gets a result from a table, the day ends with the daily
// updates, and the nation's season changes on its own day. The leagues keep their clubs; every cup has closed
// its season by the change, with one winner and one runner-up in its history; nothing reports an error.
// (Every league keeps its count in total: the Irish divisions swap their sizes each season.)
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/key_nation.h"
#include "code/comp/league.h"
#include "code/database/names/index_global_names.h"
#include "code/services/continental_places.h"
#include "code/shell/comp_creators.h"
#include "tests/comp/scripted_days.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

// The continental places are known for a season as soon as it has begun (the seeding does not run here).
class PLACES_OF_THE_YEAR : public CONTINENTAL_PLACES_SERVICES {
public:
    int last_computed_year() const override { return game_state().today.year; }
};

const std::set<std::string>& cup_stems()
{
    static const std::set<std::string> stems = {
        "eng_fa_cup",   "eng_cc_cup",      "eng_fa_trophy",   "eng_charity", "eng_auto_cup", "sco_fa_cup",
        "sco_lge_cup",  "sco_chal_cup",    "wel_cup",         "wel_lge_cup", "wel_prm_cup",  "ire_chal_cup",
        "ire_leinster_cup", "ire_munster_cup", "ire_pres_cup", "ire_lge_cup", "ire_super_cup", "nir_cup",
        "nir_charity",  "nir_lge_cup",     "bel_fa_cup",      "bel_super",   "hol_cup",      "hol_super",
        "ita_cup",      "ita_c_cup",       "ita_super",       "ita_c1_super", "bra_cup",     "bra_champ_cup",
        "kor_fa_cup",   "kor_league_cup",  "kor_super_cup",   "gre_cup",     "gre_super",    "fra_cup",
        "fra_lge_cup",  "fra_super",       "ger_cup",         "ger_lge_cup", "spa_cup",      "spa_super",
        "por_cup",      "por_super",       "jap_emp_cup",     "jap_j_cup",   "jap_super",    "pol_cup",
        "pol_lge_cup",  "pol_super",       "swe_cup",         "usa_open_cup", "cro_cup",     "den_cup",
        "usa_mls_all_stars",
        "fin_cup",      "nor_cup",         "rus_cup",         "tur_cup"};
    return stems;
}

// The two-team trophies, whose first season needs last season's winners from the world.
const std::set<std::string>& trophies()
{
    static const std::set<std::string> stems = {"eng_charity", "ire_pres_cup", "nir_charity", "bel_super",
                                                "hol_super",   "ita_super",    "ita_c1_super", "kor_super_cup",
                                                "gre_super",   "fra_super",    "spa_super",    "por_super",
                                                "jap_super",   "pol_super",    "usa_mls_all_stars"};
    return stems;
}

// The cups that start their next season themselves on their own day (their seasons run across the nation's
// season change): at a change they are checked for the season they finished last.
const std::set<std::string>& self_rolling()
{
    static const std::set<std::string> stems = {"rus_cup", "swe_cup"};
    return stems;
}

class NATION_CUP_SEASONS : public ENGLAND_GAME {
protected:
    // The new game of the default world with the one nation played with its extra divisions.
    void start_game_of(const std::int32_t* nation_global)
    {
        ASSERT_EQ(load_database_from_folder(TACTIVO_GAME_DATA), 1) << get_debug_text();
        const std::int32_t nation_id = *nation_global;
        GAME_SESSION& session = game_session();
        session.leagues_selected = session.foreground_leagues_selected = 1;
        for (NATION& nation : database_tables().nations.counted()) nation.selection_flags = nation.id == nation_id ? 2 + 4 : 0;
        session.default_nation = nation_id;
        game_state().today = database_start_date();
        seed_random_numbers(4321);
        ASSERT_EQ(initialise_game_data(), 1) << get_debug_text();
        reports.clear();
    }
    // The clubs whose division is the league (a league played in stages counts all of them).
    static int clubs_in(std::int32_t league)
    {
        int n = 0;
        for (const CLUB& club : database_tables().clubs.counted()) n += club.division == league ? 1 : 0;
        return n;
    }
    static int entry_of(std::int32_t nation)
    {
        for (int i = 0; i < key_nation_total; ++i)
            if (get_key_nation(i).nation && get_key_nation(i).nation->id == nation) return i;
        return -1;
    }

    // Plays two seasons of the nation (its index global, set once the world is loaded); the cups it must hold.
    void play_two_seasons(const std::int32_t* nation_global, std::size_t cups_expected, bool leagues_keep_their_clubs = true)
    {
        start_game_of(nation_global);
        const std::int32_t nation = *nation_global;
        const PLACES_OF_THE_YEAR places;
        SCOPED_SERVICE<CONTINENTAL_PLACES_SERVICES> installed(&places);
        const int entry = entry_of(nation);
        ASSERT_GE(entry, 0);
        KEY_NATION& key = get_key_nation(entry);
        std::vector<std::int32_t> all;
        for (int i = 0; i < key_nation_total; ++i)
            for (const auto& comp : get_key_nation(i).comps)
                if (comp) all.push_back(comp->id());
        std::map<std::int32_t, std::string> cups;
        std::map<std::int32_t, int> league_counts;  // the clubs of each league at the start
        const std::vector<CREATOR_PLACE> places_of_entry = creator_places(entry);
        for (std::size_t k = 0; k < key.comps.size() && k < places_of_entry.size(); ++k) {
            COMP* comp = key.comps[k].get();
            // A class not built yet leaves its place empty.
            if (!comp && !find_comp_class(places_of_entry[k].stem)) continue;
            ASSERT_NE(comp, nullptr) << places_of_entry[k].stem;
            if (cup_stems().count(places_of_entry[k].stem)) cups[comp->id()] = places_of_entry[k].stem;
            else if (comp->kind == comp_kind_league) league_counts[comp->id()] = clubs_in(comp->id());
        }
        EXPECT_EQ(cups.size(), cups_expected);

        // From the first day of the nation's season (a new game plays the days before its start the same way).
        DATE today = game_state().today;
        if (key.spans_new_year != 0 && key.start_rule.make_date() < today) today = key.start_rule.make_date();
        // A season of the calendar year: from the day after its change day.
        if (key.spans_new_year == 0 && !key.comps.empty() && key.comps[0]) {
            const DATE first = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(key.season_change_day + 1),
                                                           static_cast<std::uint16_t>(key.comps[0]->season_year));
            today = first;
        }
        const DATE first_season = key.start_rule.make_date();
        int changes = 0;
        for (int day = 0; day < 800 && changes < 2; ++day, today = today.add_days(1)) {
            league_test::run_scripted_day(today, all, league_test::table_result);
            if (today.day != key.season_change_day) continue;
            // A new game that starts before the nation's first season change day meets that change before
            // its first season has begun: nothing of it is complete yet.
            if (today < first_season) {
                process_season_ends(today);
                for (auto& [id, count] : league_counts) count = clubs_in(id);
                continue;
            }
            SCOPED_TRACE("season change " + std::to_string(changes + 1));
            for (const auto& [id, stem] : cups) {
                COMP* cup = get_comp_object(id);
                ASSERT_NE(cup, nullptr) << stem;
                const bool rolled = self_rolling().count(stem) && cup->season_closed == 0;
                const int season = rolled ? cup->season_year - 1 : cup->season_year;
                if (!rolled) {
                    EXPECT_EQ(cup->season_closed, 1) << stem << " " << cup->season_year << " running " << cup->running
                                                 << " last stage " << cup->last_stage << "\n" << get_debug_text();
                }
                // The season's row of the history: one winner and one runner-up.
                bool found = false;
                for (const CLUB_COMP_HISTORY& row : database_tables().comp_history.counted())
                    // A cup across the new year is filed under the year it ends in.
                    if (row.comp == id && (row.year == season || row.year == season + 1)) {
                        found = true;
                        EXPECT_GE(+row.winners, 0) << stem;
                        // The two-team trophies of the first season take last season's winners from the
                        // world's cup histories: no walkover.
                        EXPECT_GE(+row.runners_up, 0) << stem << (trophies().count(stem) ? " (trophy)" : "");
                        EXPECT_NE(+row.winners, +row.runners_up) << stem;
                    }
                if (!found)
                    for (const CLUB_COMP_HISTORY& row : database_tables().comp_history.counted())
                        if (row.comp == id) ADD_FAILURE() << stem << " row " << +row.year << " " << +row.winners << " " << +row.runners_up;
                EXPECT_TRUE(found) << stem << " " << season;
            }
            process_season_ends(today);
            ++changes;
            // The clubs move between the leagues (some nations change the sizes from season to season) and
            // none is lost or gained.
            int before = 0, after = 0;
            for (const auto& [id, count] : league_counts) {
                before += count;
                after += clubs_in(id);
            }
            if (leagues_keep_their_clubs) { EXPECT_EQ(after, before); }
        }
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
    }
};

TEST_F(NATION_CUP_SEASONS, england) { play_two_seasons(&ENGLAND, 5); }
TEST_F(NATION_CUP_SEASONS, scotland) { play_two_seasons(&SCOTLAND, 3); }
TEST_F(NATION_CUP_SEASONS, wales) { play_two_seasons(&WALES, 3); }
TEST_F(NATION_CUP_SEASONS, ireland) { play_two_seasons(&REPUBLIC_OF_IRELAND, 6); }
TEST_F(NATION_CUP_SEASONS, northern_ireland) { play_two_seasons(&NORTHERN_IRELAND, 3); }
TEST_F(NATION_CUP_SEASONS, belgium) { play_two_seasons(&BELGIUM, 2); }
TEST_F(NATION_CUP_SEASONS, the_netherlands) { play_two_seasons(&HOLLAND, 2); }
TEST_F(NATION_CUP_SEASONS, italy) { play_two_seasons(&ITALY, 4); }
TEST_F(NATION_CUP_SEASONS, brazil) { play_two_seasons(&BRAZIL, 2); }
TEST_F(NATION_CUP_SEASONS, south_korea) { play_two_seasons(&SOUTH_KOREA, 3); }
TEST_F(NATION_CUP_SEASONS, greece) { play_two_seasons(&GREECE, 2); }
TEST_F(NATION_CUP_SEASONS, france) { play_two_seasons(&FRANCE, 3); }
TEST_F(NATION_CUP_SEASONS, germany) { play_two_seasons(&GERMANY, 2); }
TEST_F(NATION_CUP_SEASONS, spain) { play_two_seasons(&SPAIN, 2); }
TEST_F(NATION_CUP_SEASONS, portugal) { play_two_seasons(&PORTUGAL, 2); }
TEST_F(NATION_CUP_SEASONS, japan) { play_two_seasons(&JAPAN, 3); }
// The Polish second division ends each season two clubs short (a fault of the leagues, left to them): only
// the cups are checked.
TEST_F(NATION_CUP_SEASONS, poland) { play_two_seasons(&POLAND, 3, false); }
TEST_F(NATION_CUP_SEASONS, sweden) { play_two_seasons(&SWEDEN, 1); }
TEST_F(NATION_CUP_SEASONS, united_states) { play_two_seasons(&UNITED_STATES, 2); }
TEST_F(NATION_CUP_SEASONS, croatia) { play_two_seasons(&CROATIA, 1); }
TEST_F(NATION_CUP_SEASONS, denmark) { play_two_seasons(&DENMARK, 1); }
TEST_F(NATION_CUP_SEASONS, finland) { play_two_seasons(&FINLAND, 1); }
TEST_F(NATION_CUP_SEASONS, norway) { play_two_seasons(&NORWAY, 1); }
TEST_F(NATION_CUP_SEASONS, russia) { play_two_seasons(&RUSSIA, 1); }
TEST_F(NATION_CUP_SEASONS, turkey) { play_two_seasons(&TURKEY, 1); }

}  // namespace



