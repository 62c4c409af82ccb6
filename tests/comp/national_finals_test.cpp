// The finals of national sides on the default world: the World Cup's entrants, seeding, draw (fixed in 2002)
// and bracket, the European Championship's hosts, seeding and bracket, the extra blocks of their state files,
// and whole editions played with random scores.
#include <algorithm>
#include <map>
#include <set>

#include "base/random.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup.h"
#include "code/comp/host_country.h"
#include "code/comp/intercomp/intercomp.h"
#include "code/comp/stadium.h"
#include "code/comp/intercomp/qualifier_groups.h"
#include "code/comp/worldcup/wc_africa_oceania.h"
#include "code/comp/worldcup/wc_sections.h"
#include "code/comp/worldcup/world_cup.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/place_records.h"
#include "code/services/fa_hearings.h"
#include "code/services/service_slot.h"
#include "tests/comp/default_world_fixture.h"
#include "tests/support/test_cup.h"

namespace {

using intercomp::EURO_CHAMP;
using intercomp::FINALS_ENTRY;
using worldcup::WORLD_CUP;

// Nation ids and club ids are separate numberings: entrants, table rows and pushes hold the club
// id of a national side, while the tests name nations. An expectation that compares a stored team
// with a nation has to go through this function first.
std::int32_t side(std::int32_t nation) { return intercomp::side_of_nation(nation); }

// Base of every fixture in these tests. It builds finals from a creation year, plays a competition
// through the calendar with random scores and checks a finished edition. The derived classes add a
// host table or the construction of a qualifying section and reuse play() unchanged.
class NATIONAL_FINALS_TEST : public league_test::DEFAULT_WORLD_FIXTURE {
protected:
    void SetUp() override
    {
        // The base must run first, since the number of clubs is read from the tables it loads. One
        // blank runtime record per club is then laid out, indexed like the club table.
        DEFAULT_WORLD_FIXTURE::SetUp();
        game_state().club_runtime.assign(static_cast<std::size_t>(database_tables().clubs.count), CLUB_RUNTIME{});
        // A negative id means that the world holds no such competition. A fatal failure inside
        // SetUp makes GoogleTest skip the test body, so world_cup() and euro() are not reached
        // with an id that has no record.
        ASSERT_GE(FIFA_WORLD_CUP, 0);
        ASSERT_GE(EUROPEAN_FOOTBALL_CHAMPIONSHIP, 0);
    }
    // The argument is the year in which the game is created, not the year of the finals. The
    // edition is the next one strictly after it: 2001 gives the World Cup of 2002, while 2002
    // already gives that of 2006.
    std::unique_ptr<WORLD_CUP> world_cup(std::int16_t year)
    {
        return std::make_unique<WORLD_CUP>(year, database_tables().comps.get(FIFA_WORLD_CUP));
    }
    // As with world_cup(), the year is that of the game's creation: 2001 and 2002 both lead to the
    // European Championship of 2004.
    std::unique_ptr<EURO_CHAMP> euro(std::int16_t year)
    {
        return std::make_unique<EURO_CHAMP>(year, database_tables().comps.get(EUROPEAN_FOOTBALL_CHAMPIONSHIP));
    }
    // Plays the competition day by day from `from` with random scores.
    static void play(COMP& comp, const DATE& from, int days)
    {
        // Registers the object under its competition id, so that a lookup by id finds the one
        // being played. play() leaves the registration in place when it returns; a test that goes
        // on with other competitions clears it with set_comp_object(id, nullptr) before the object
        // dies.
        set_comp_object(comp.id(), &comp);
        // Both ends are included, so `days` = 18 runs 19 days and `days` = 0 runs exactly one. Two
        // consecutive calls should start the second on the day after the first one's end unless
        // that day is meant to be run twice.
        for (DATE day = from; day <= from.add_days(static_cast<std::int16_t>(days)); day = day.add_days(1)) {
            game_state().today = day;
            for (int part = 0; part < 3; ++part) {
                game_state().time_of_day = static_cast<std::uint8_t>(part);
                BLOB_LIST list;
                // Stage -2 takes in the fixtures of every stage, so groups and knock-out rounds
                // are played by the same loop. placed_matches() and match_slots() pass a single
                // stage here instead, where -1 is the table held by the competition object itself.
                fixture_manager->get_slot_fixtures(day.year, day.day, part, comp.id(), -1, -2, &list);
                // The due fixtures are copied out before any result is entered. Processing a
                // result can change the fixture store, so the loop walks its own copies and looks
                // each stored fixture up again just before writing to it.
                std::vector<FIXTURE> due;
                for (BLOB_NODE* node = list.head; node; node = node->next) due.push_back(*static_cast<const FIXTURE*>(node->item()));
                for (const FIXTURE& copy : due) {
                    if (!is_unplayed(copy)) continue;
                    // The copy serves as the search key. A fixture that processing an earlier
                    // result has removed or changed beyond recognition is not found and is passed
                    // over.
                    FIXTURE* stored = fixture_manager->find_fixture(&copy);
                    if (!stored) continue;
                    // The score is drawn from the stored fixture and overwrites every goal field,
                    // extra time and shoot-out included, so nothing from before stays in the
                    // result. Half-time goals are simply zero, because the draw gives no half-time
                    // score.
                    const test_support::MATCH_SCORE s = test_support::random_score(*stored);
                    stored->home_goals = static_cast<std::uint8_t>(s.home);
                    stored->away_goals = static_cast<std::uint8_t>(s.away);
                    stored->home_goals_half = stored->away_goals_half = 0;
                    stored->home_goals_extra = static_cast<std::uint8_t>(s.home_extra);
                    stored->away_goals_extra = static_cast<std::uint8_t>(s.away_extra);
                    stored->home_shootout = static_cast<std::uint8_t>(s.home_pens);
                    stored->away_shootout = static_cast<std::uint8_t>(s.away_pens);
                    // The stored fixture is handed on, not the copy, as the competition must see
                    // the goals just written. This is the step that moves a result into tables and
                    // knock-out ties.
                    comp.process_fixture(*stored, nullptr);
                }
                // The competition is updated after each part of the day with 0 and once more at
                // the end of the day with 1, four calls per day in all. Draws and stage changes
                // hang on these calls, so they run on days without a fixture too.
                comp.daily_update(day, 0);
            }
            comp.daily_update(day, 1);
        }
    }
    // The groups' sides in draw order.
    static std::vector<std::int32_t> groups_of(GROUP_CUP& cup, int groups)
    {
        std::vector<std::int32_t> out;
        for (int g = 0; g < groups; ++g) {
            LEAGUE* league = cup.group(g);
            if (!league) return {};
            for (const LEAGUE_TABLE_ROW& row : league->table.rows) out.push_back(+row.team);
        }
        return out;
    }
    // A finished edition: every side once, the knock-out's first round the bracket of the final tables, one
    // winner and one runner-up.
    static void expect_a_sound_edition(GROUP_CUP& cup, int groups, const std::vector<std::pair<int, int>>& bracket)
    {
        // One set spans all groups, so a side fails the insertion whether it stands twice in one
        // group or in two different ones.
        std::set<std::int32_t> seen;
        for (int g = 0; g < groups; ++g) {
            LEAGUE* league = cup.group(g);
            // A failed ASSERT returns from this helper alone and the calling test carries on. The
            // long loops therefore test HasFailure() before they start another edition.
            ASSERT_NE(league, nullptr) << g;
            ASSERT_EQ(league->table.size(), 4u) << g;
            for (const LEAGUE_TABLE_ROW& row : league->table.rows) EXPECT_TRUE(seen.insert(+row.team).second) << g << " team " << +row.team << " year " << cup.season_year;
        }
        CUP* knockout = cup.knockout();
        ASSERT_NE(knockout, nullptr);
        ASSERT_EQ(knockout->entrants.size(), bracket.size());
        int winners = 0, runners_up = 0;
        for (std::size_t i = 0; i < bracket.size(); ++i) {
            // The order is checked, not just the membership: entrant i must be the side that
            // finished in the given row of the given group. The unary plus makes a plain temporary
            // of the stored field for the macro to compare and print.
            EXPECT_EQ(+knockout->entrants[i].team, cup.group_club(bracket[i].first, bracket[i].second)) << i;
            winners += knockout->entrants[i].place == entrant_winner ? 1 : 0;
            runners_up += knockout->entrants[i].place == entrant_runner_up ? 1 : 0;
        }
        EXPECT_EQ(winners, 1);
        EXPECT_EQ(runners_up, 1);
        EXPECT_TRUE(cup.is_completed(1, 1));
    }
    // Each pair is a group index (0 for A) and a row of its final table (0 for the winner), and
    // neighbours form a tie. So {0, 0}, {1, 1} is the winner of A against the runner-up of B. A
    // group's winner and runner-up lie in opposite halves of the list: A's winner is entry 0, its
    // runner-up entry 9.
    static std::vector<std::pair<int, int>> world_cup_bracket()
    {
        return {{0, 0}, {1, 1}, {3, 0}, {2, 1}, {4, 0}, {5, 1}, {7, 0}, {6, 1},
                {1, 0}, {0, 1}, {2, 0}, {3, 1}, {5, 0}, {4, 1}, {6, 0}, {7, 1}};
    }
    // Same notation for four groups and eight places. The first tie is the winner of B against the
    // runner-up of A, and again the two sides of one group stand in opposite halves.
    static std::vector<std::pair<int, int>> euro_bracket() { return {{1, 0}, {0, 1}, {2, 0}, {3, 1}, {0, 0}, {1, 1}, {3, 0}, {2, 1}}; }
};

// The rule under test is the first year of the form base + k * cycle that lies strictly after the
// creation year. A game created in a finals year therefore waits a whole cycle for its first
// edition.
TEST_F(NATIONAL_FINALS_TEST, cycles_start_on_the_next_finals_year)
{
    struct CASE {
        int creation, cycle_base, cycle, season;
    };
    // Traced with base 1994 and cycle 4, the years are 1994, 1998, 2002 and 2006. Creation in 2001
    // gives 2002; creation in 2002 skips 2002 itself and gives 2006. With base 1996 and cycle 2,
    // creation in 2002 gives 2004.
    for (const CASE& c : {CASE{2001, 1994, 4, 2002}, CASE{2002, 1994, 4, 2006}, CASE{2001, 1992, 4, 2004},
                         CASE{2000, 1992, 4, 2004}, CASE{1999, 1992, 4, 2000}, CASE{2001, 1996, 2, 2002},
                         CASE{2002, 1996, 2, 2004}})
        EXPECT_EQ(intercomp::first_finals_year(c.creation, c.cycle_base, c.cycle), c.season) << c.creation << " " << c.cycle_base;
    EXPECT_EQ(world_cup(2001)->season_year, 2002);
    EXPECT_EQ(world_cup(2002)->season_year, 2006);
    EXPECT_EQ(euro(2001)->season_year, 2004);
    // The cup object is group A itself, so only the groups from B on occupy stage slots. Eight
    // groups fill slots 0 to 6 and leave 7 for the knock-out; four groups fill 0 to 2 and leave 3.
    EXPECT_EQ(world_cup(2001)->knockout_index(), 7);
    EXPECT_EQ(euro(2001)->knockout_index(), 3);
}

TEST_F(NATIONAL_FINALS_TEST, world_cup_entrants_holders_defaults_and_pushes)
{
    // No host table runs: holders, then Iceland and Hungary; the defaults stand past the count.
    auto cup = world_cup(2002);
    ASSERT_EQ(cup->season_year, 2006);
    const std::int32_t holders = intercomp::holders_of(database_tables().comps.get(FIFA_WORLD_CUP));
    EXPECT_EQ(cup->entrant_count, 3);
    EXPECT_EQ(+cup->entrants[0].side, holders);
    // The code records how a side came into the field: 2 for the holders here, 1 for a host in the
    // 2002 test and 6 for a side that was pushed, as Brazil shows below.
    EXPECT_EQ(cup->entrants[0].code, 2);
    EXPECT_EQ(+cup->entrants[1].side, side(ICELAND));
    EXPECT_EQ(+cup->entrants[2].side, side(HUNGARY));
    // Slots 3 to 31 are filled although the count is 3, so any walk over the real entrants must
    // stop at entrant_count. The first push takes slot 3, where Italy stands as a default, and
    // raises the count to 4.
    EXPECT_EQ(+cup->entrants[3].side, side(ITALY));
    EXPECT_EQ(+cup->entrants[31].side, side(IRAN));

    // A side entered twice stands once; the 33rd is refused with one report.
    const CLUB* brazil = club_at(side(BRAZIL));
    ASSERT_NE(brazil, nullptr);
    EXPECT_TRUE(world_cup_push(cup.get(), *brazil));
    // The return value says that the side is in the field, not that it was added just now. The
    // second push returns true as well while the count stays at 4.
    EXPECT_TRUE(world_cup_push(cup.get(), *brazil));
    EXPECT_EQ(cup->entrant_count, 4);
    EXPECT_EQ(cup->entrants[3].code, 6);
    // With -1 the list is not confined to one continent, which yields enough sides to fill 32
    // places and still leave one over. The count is tested again for each side, because pushing
    // one that is already entered does not raise it.
    std::vector<std::int32_t> others = intercomp::continent_sides(-1);
    for (std::int32_t s : others)
        if (cup->entrant_count < 32) world_cup_push(cup.get(), *club_at(s));
    ASSERT_EQ(cup->entrant_count, 32);
    const std::size_t errors = reports.error_count();
    const CLUB* extra = nullptr;
    // The refused side has to be one that is not entered yet, since pushing an entered side
    // succeeds even in a full field. At 32 entrants no defaults are left in the array, so
    // searching the whole of it is correct.
    for (std::int32_t s : others)
        if (std::none_of(cup->entrants.begin(), cup->entrants.end(), [&](const FINALS_ENTRY& e) { return e.side == s; }))
            extra = club_at(s);
    ASSERT_NE(extra, nullptr);
    EXPECT_FALSE(world_cup_push(cup.get(), *extra));
    EXPECT_EQ(cup->entrant_count, 32);
    EXPECT_EQ(reports.error_count(), errors + 1);
    // Not the finals: nothing is entered.
    EXPECT_FALSE(world_cup_push(euro(2001).get(), *brazil));
}

TEST_F(NATIONAL_FINALS_TEST, world_cup_2002_plays_the_fixed_draw_whatever_was_pushed)
{
    auto cup = world_cup(2001);
    ASSERT_EQ(cup->season_year, 2002);
    // Costa Rica, two of the three CONCACAF sides and the five Africans are in from the start.
    EXPECT_EQ(+cup->entrants[1].side, side(ICELAND));
    // The search stops at entrant_count because the slots behind it hold default sides, which
    // would otherwise count as entered.
    const auto entered = [&](std::int32_t nation) {
        for (int i = 0; i < cup->entrant_count; ++i)
            if (cup->entrants[static_cast<std::size_t>(i)].side == side(nation)) return true;
        return false;
    };
    for (std::int32_t nation : {COSTA_RICA, CAMEROON, NIGERIA, SENEGAL, TUNISIA, SOUTH_AFRICA}) EXPECT_TRUE(entered(nation));
    // Which two of the three get in is left open, so the test adds up the three answers instead of
    // naming the pair.
    EXPECT_EQ(int(entered(UNITED_STATES)) + int(entered(HONDURAS)) + int(entered(MEXICO)), 2);
    // Wales is not in the fixed draw. Pushing it raises the number of entrants, yet the groups
    // checked below must still be the listed ones, with 32 sides in total.
    world_cup_push(cup.get(), *club_at(side(WALES)));

    // Runs 10 to 28 December 2001, which covers the draw in the last days of the month but no
    // match. The groups can thus be examined while the tables are still unplayed.
    play(*cup, DATE::DATE_from_dmy(10, cup_dates::Dec, 2001), 18);
    EXPECT_TRUE(cup->seeding.empty());  // no pots in 2002
    ASSERT_TRUE(cup->season_built);
    // Four nations per group, A to H, so group g holds the entries g * 4 to g * 4 + 3. The
    // entrants are rewritten in the same order: entry 0 is France, and entry 12, the first of
    // group D, is South Korea, which is what the two code checks further down rely on.
    const std::int32_t fixed[32] = {FRANCE, SENEGAL, URUGUAY, DENMARK, SPAIN, SLOVENIA, PARAGUAY, SOUTH_AFRICA,
                                    BRAZIL, TURKEY, CHINA, COSTA_RICA, SOUTH_KOREA, POLAND, UNITED_STATES, PORTUGAL,
                                    GERMANY, SAUDI_ARABIA, REPUBLIC_OF_IRELAND, CAMEROON, ARGENTINA, NIGERIA, ENGLAND, SWEDEN,
                                    ITALY, ECUADOR, CROATIA, MEXICO, JAPAN, BELGIUM, RUSSIA, TUNISIA};
    // Each group in its draw order before a match is played; group A is the cup's own table.
    std::vector<std::int32_t> expected;
    for (std::int32_t nation : fixed) expected.push_back(side(nation));
    std::vector<std::int32_t> drawn;
    for (int g = 0; g < 8; ++g) {
        // Both lists are sorted before they are compared, so the check concerns who is in the
        // group and not the order of the rows.
        std::vector<std::int32_t> want(expected.begin() + g * 4, expected.begin() + g * 4 + 4), got;
        for (const LEAGUE_TABLE_ROW& row : cup->group(g)->table.rows) got.push_back(+row.team);
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want) << "group " << g;
    }
    EXPECT_EQ(cup->entrant_count, 32);
    EXPECT_EQ(cup->entrants[0].code, 2);   // France, the holders
    EXPECT_EQ(cup->entrants[12].code, 1);  // South Korea, a host
    EXPECT_EQ(cup->table[0].team >= 0, true);
    EXPECT_EQ(cup->scope, comp_scope_national_teams);

    // The expected positions: 1-4, then blocks of 4 and 8.
    const std::int32_t field = static_cast<std::int32_t>(expected.size());
    // A position is the first place of its band, so 5 stands for places 5 to 8. The map counts the
    // sides per band: four single places, then 4, 8, 8 and 8 sides, which adds up to the field of
    // 32.
    std::map<int, int> positions;
    for (std::int32_t s : expected) ++positions[cup->stats->find_team_stats(s)->position];
    EXPECT_EQ(positions, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 4}, {9, 8}, {17, 8}, {25, 8}})) << field;

    // 230 days from 28 December reach the middle of August 2002, well past the last knock-out
    // match in July.
    play(*cup, DATE::DATE_from_dmy(28, cup_dates::Dec, 2001), 230);
    expect_a_sound_edition(*cup, 8, world_cup_bracket());
    const std::vector<CUP_ROUND> rows = cup->knockout_rows();
    // Sixteen sides need four rounds, and the play-off adds a fifth row. The number of rows is
    // therefore one more than the number of rounds a winner goes through.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(+rows[3].round_code, 150);
    EXPECT_EQ(+rows[4].round_code, 140);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();

    // The next edition is four years on and waits for its draw.
    cup->start_new_season();
    EXPECT_EQ(cup->season_year, 2006);
    EXPECT_FALSE(cup->season_built);
    EXPECT_TRUE(cup->seeding.empty());
}

// The (day, month, part of the day) of each World Cup match of a group (0 A) or a knock-out round row, sorted,
// each with whether its ground lies in a host nation.
struct PLACED_MATCH {
    int day, month, part;
    bool at_host;
    // The default comparison goes by day, then month, then part, then ground, in the order of the
    // members. Sorted lists are therefore not chronological across months: 1 July comes before 29
    // June. That does no harm as long as the expected list is sorted by the same operator.
    auto operator<=>(const PLACED_MATCH&) const = default;
};

// Stage -1 is group A, 0 to 6 are groups B to H and 7 is the knock-out. A negative round_key takes
// the matches of every round. The days searched are fixed to 1 June to 20 July 2002, so the
// function fits that one edition.
std::vector<PLACED_MATCH> placed_matches(std::int32_t comp, int stage, int round_key)
{
    std::vector<PLACED_MATCH> out;
    const DATE last = DATE::DATE_from_dmy(20, cup_dates::Jul, 2002);
    for (DATE day = DATE::DATE_from_dmy(1, cup_dates::Jun, 2002); day <= last; day = day.add_days(1))
        for (int part = 0; part < 3; ++part) {
            BLOB_LIST list;
            fixture_manager->get_slot_fixtures(day.year, day.day, part, comp, -1, static_cast<std::int8_t>(stage), &list);
            for (BLOB_NODE* node = list.head; node; node = node->next) {
                const FIXTURE f = *static_cast<const FIXTURE*>(node->item());
                if (round_key >= 0 && f.round_key != round_key) continue;
                // Stadium and city are looked up in turn, and a fixture without either counts as
                // not played in a host nation. The expectations all say true, so a match left
                // without a ground fails the comparison instead of crashing the test.
                const STADIUM* stadium = database_tables().stadiums.get(f.stadium_id);
                const CITY* city = stadium ? database_tables().cities.get(stadium->city) : nullptr;
                const bool at_host = city && (city->nation == SOUTH_KOREA || city->nation == JAPAN);
                out.push_back({day.get_day_of_month(), day.get_month(), part, at_host});
            }
        }
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(NATIONAL_FINALS_TEST, world_cup_matches_move_to_their_days_parts_of_the_day_and_the_hosts_grounds)
{
    // Hosts and stadiums are both set up before the cup is built, for the matches can only be
    // moved to the hosts' grounds if the two exist when the fixtures are made.
    create_host_country();
    create_stadium_manager();
    // Its destructor takes the two services down in the reverse order of their creation, also when
    // an ASSERT leaves the test early. It is declared before the cup, so the cup is destroyed
    // first, while the services still exist.
    struct GONE {
        ~GONE() { destroy_stadium_manager(), destroy_host_country(); }
    } gone;
    auto cup = world_cup(2001);
    play(*cup, DATE::DATE_from_dmy(10, cup_dates::Dec, 2001), 18);
    ASSERT_TRUE(cup->season_built);
    constexpr int aft = cup_dates::afternoon, eve = cup_dates::evening, jun = cup_dates::Jun, jul = cup_dates::Jul;
    // Match days 14, 21 and 26 June 2002; each group's slots move its matches from there.
    const std::vector<PLACED_MATCH> group_a = {{12, jun, aft, true}, {12, jun, eve, true}, {18, jun, eve, true},
                                               {18, jun, aft, true}, {25, jun, eve, true}, {25, jun, eve, true}};
    // Measured from the base days 14, 21 and 26 June, group A above plays 2, 3 and 1 days early.
    // Group F plays 2 and 3 days late, then 2 days late, then 1 day late, which gives 16 and 17,
    // 23 and 27 June.
    const std::vector<PLACED_MATCH> group_f = {{16, jun, aft, true}, {17, jun, eve, true}, {23, jun, aft, true},
                                               {23, jun, eve, true}, {27, jun, eve, true}, {27, jun, eve, true}};
    const std::vector<PLACED_MATCH> group_h = {{16, jun, aft, true}, {16, jun, eve, true}, {22, jun, aft, true},
                                               {23, jun, aft, true}, {28, jun, aft, true}, {28, jun, aft, true}};
    // The list comes in by value, so sorting works on a copy; the comma then makes that copy the
    // result.
    const auto sorted = [](std::vector<PLACED_MATCH> v) { return std::sort(v.begin(), v.end()), v; };
    EXPECT_EQ(placed_matches(cup->id(), -1, -1), sorted(group_a));
    // The stage number is one less than the group's index, because group A has no slot: F has
    // index 5 and stage 4, H has index 7 and stage 6.
    EXPECT_EQ(placed_matches(cup->id(), 4, -1), sorted(group_f));
    EXPECT_EQ(placed_matches(cup->id(), 6, -1), sorted(group_h));
    // Four sides that meet once each make 4 * 3 / 2 = 6 matches in every group from B to H.
    for (int stage = 0; stage < 7; ++stage) EXPECT_EQ(placed_matches(cup->id(), stage, -1).size(), 6u) << stage;

    // The knock-out's first three rounds: each tie on its own slot around the round's date (Tuesday 2 July,
    // Saturday 6 July, Wednesday 10 July); the final and the play-off on the round's own.
    play(*cup, DATE::DATE_from_dmy(28, cup_dates::Dec, 2001), 230);
    // The eight ties are spread over four days that end on the round's own date: 29 and 30 June, 1
    // and 2 July, two matches a day. The quarter-finals use the day before and the date itself in
    // the same way, and so do the semi-finals with one match a day.
    EXPECT_EQ(placed_matches(cup->id(), 7, 0),
              sorted({{29, jun, aft, true}, {29, jun, eve, true}, {30, jun, eve, true}, {30, jun, aft, true},
                      {1, jul, eve, true}, {1, jul, aft, true}, {2, jul, eve, true}, {2, jul, aft, true}}));
    EXPECT_EQ(placed_matches(cup->id(), 7, 1),
              sorted({{5, jul, eve, true}, {5, jul, aft, true}, {6, jul, eve, true}, {6, jul, aft, true}}));
    EXPECT_EQ(placed_matches(cup->id(), 7, 2), sorted({{9, jul, eve, true}, {10, jul, eve, true}}));
    EXPECT_EQ(placed_matches(cup->id(), 7, 3), sorted({{14, jul, aft, true}}));
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(NATIONAL_FINALS_TEST, world_cup_seeding_and_draw_keep_holders_in_a_host_in_c_and_one_per_block)
{
    auto cup = world_cup(2002);
    // Fifty different random sequences are tried, as one lucky draw could hide a broken rule. The
    // loop ends at the first failing seed, which keeps the report to a single case.
    for (int seed = 1; seed <= 50 && !HasFailure(); ++seed) {
        seed_random_numbers(seed);
        // Seeding completes a field that is too small, so the entrants must be put back to their
        // starting state before each round. Otherwise every later seed would work on the field
        // filled up by the first.
        cup->init_entrants();
        cup->seed_entrants();
        ASSERT_EQ(cup->seeding.size(), 32u);
        EXPECT_EQ(+cup->seeding[0].side, +cup->entrants[0].side);
        // Pots after the seeds: Europe, then Asia, Oceania and South America, then Africa and North America.
        for (int p = 9; p < 32; ++p) EXPECT_LE(cup->seeding[p - 1].code, cup->seeding[p].code) << p;
        for (int p = 0; p < 8; ++p) EXPECT_EQ(cup->seeding[p].code, 0) << p;
        // The result is laid out by group, four places each, so drawn[g * 4 + b] is the side that
        // group g got from block b. Index 8 is thus the head of group C.
        const std::vector<std::int32_t> drawn = cup->draw_groups();
        ASSERT_EQ(drawn.size(), 32u);
        EXPECT_EQ(drawn[0], +cup->seeding[0].side);  // the holders head group A
        EXPECT_EQ(drawn[8], +cup->seeding[1].side);  // the first fixed place heads group C
        for (int g = 0; g < 8; ++g)
            for (int b = 0; b < 4; ++b) {
                const auto at = std::find_if(cup->seeding.begin(), cup->seeding.end(),
                                             [&](const FINALS_ENTRY& e) { return e.side == drawn[static_cast<std::size_t>(g * 4 + b)]; });
                ASSERT_NE(at, cup->seeding.end());
                // Each block is eight neighbouring entries of the seeding. An entry at index 17
                // belongs to block 17 / 8 = 2 and must stand in the third place of its group.
                // Checked over every group and block, this proves that each group takes exactly
                // one side from each block.
                EXPECT_EQ((at - cup->seeding.begin()) / 8, b) << "group " << g << " block " << b;
            }
        EXPECT_EQ(std::set<std::int32_t>(drawn.begin(), drawn.end()).size(), 32u);
    }
}

TEST_F(NATIONAL_FINALS_TEST, bands_and_scores_of_the_world_cup_and_euro)
{
    struct CASE {
        int expected, outcome, world_band, euro_band;
    };
    // Expected and reached places are given by the first place of their band. Equal places give 0,
    // a worse result is negative and a better one positive: expected 17 and reached 5 gives 3 on
    // the World Cup's scale. The last case separates the two scales, 2 for the World Cup and 0 for
    // the sixteen-side European Championship.
    for (const CASE& c : {CASE{1, 1, 0, 0}, CASE{1, 9, -2, -2}, CASE{2, 17, -3, -2}, CASE{17, 5, 3, 2}, CASE{5, 9, -1, -1},
                         CASE{9, 1, 3, 3}, CASE{9, 9, 0, 0}, CASE{17, 9, 2, 0}}) {
        EXPECT_EQ(worldcup::world_cup_band(c.expected, c.outcome), c.world_band) << c.expected << "/" << c.outcome;
        EXPECT_EQ(intercomp::euro_champ_band(c.expected, c.outcome), c.euro_band) << c.expected << "/" << c.outcome;
    }
    // Both ends of the wider bands are listed (5 and 8, 9 and 16), so a limit that is off by one
    // shows up. The scores do not fall evenly: place 1 gives -1 and place 2 gives 150, hence the
    // list in place of a formula.
    const std::pair<int, int> scores[] = {{1, -1}, {2, 150}, {3, 130}, {4, 130}, {5, 120}, {8, 120}, {9, 20}, {16, 20}, {17, -4}};
    for (const auto& [expected, score] : scores) EXPECT_EQ(worldcup::world_cup_score(expected), score) << expected;
    EXPECT_EQ(intercomp::euro_champ_score(9), -4);
}

TEST_F(NATIONAL_FINALS_TEST, extra_blocks_round_trip_byte_exact_and_damaged_ones_are_refused)
{
    auto cup = world_cup(2002);
    // Seeding before the save puts real sides and pot codes into the extra block. An empty seeding
    // would leave the checks on damaged pots below with nothing to damage.
    cup->seed_entrants();
    auto e = euro(2001);
    e->seed_entrants();
    for (GROUP_CUP* finals : std::initializer_list<GROUP_CUP*>{cup.get(), e.get()}) {
        const std::vector<std::uint8_t> bytes = finals->write_state();
        std::unique_ptr<GROUP_CUP> copy;
        // The copy is built with the same creation year, so it starts as the same edition before
        // the saved state is read over it.
        if (finals == cup.get()) copy = world_cup(2002);
        else copy = euro(2001);
        ASSERT_EQ(copy->read_state(bytes), 1) << get_debug_text();
        // Comparing the second write with the first covers the whole state without naming its
        // fields: a value that is saved but not restored changes the bytes as soon as it differs
        // from that of a new object.
        EXPECT_EQ(copy->write_state(), bytes);
        // The extra block alone: read back whole; a short block, an entrant count past the capacity and a pot
        // code out of range are refused with a report.
        std::vector<std::uint8_t> block;
        finals->save_extra_to_disk(block);
        std::span<const std::uint8_t> rest(block);
        ASSERT_EQ(copy->load_extra_from_disk(rest), 1);
        // The load advances the span it is given, so an empty rest proves that it used exactly as
        // many bytes as the save wrote. If it used fewer, the data that follows in a complete
        // state would be read from the wrong place.
        EXPECT_TRUE(rest.empty());
        std::vector<std::uint8_t> again;
        copy->save_extra_to_disk(again);
        EXPECT_EQ(again, block);
        const std::size_t n = finals == cup.get() ? 32 : 16;
        std::vector<std::uint8_t> shorter(block.begin(), block.end() - 3);
        std::vector<std::uint8_t> bad_count = block, bad_pot = block;
        // The block ends with a four-byte count and n entries of five bytes, a four-byte side and
        // its code. Counting back n * 5 + 4 bytes from the end therefore finds the low byte of the
        // count, which is set to one more than the array holds: 33 or 17.
        bad_count[block.size() - n * 5 - 4] = static_cast<std::uint8_t>(n + 1);
        bad_pot[4 + 4] = 9;  // the first seeding entry's pot, after the empty pool's count
        for (const std::vector<std::uint8_t>* damaged : {&shorter, &bad_count, &bad_pot}) {
            // The number of errors is taken anew for each damaged block, so that each refusal must
            // bring its own report and cannot pass on the strength of the one before.
            const std::size_t errors = reports.error_count();
            std::span<const std::uint8_t> part(*damaged);
            EXPECT_EQ(copy->load_extra_from_disk(part), -1);
            EXPECT_GT(reports.error_count(), errors);
        }
    }
}

TEST_F(NATIONAL_FINALS_TEST, euro_hosts_lead_the_seeding_and_a_17th_push_is_refused)
{
    auto cup = euro(2001);
    ASSERT_EQ(cup->season_year, 2004);
    // No host table: no host is entered (reported); the defaults stand past the count.
    EXPECT_EQ(cup->entrant_count, 0);
    EXPECT_EQ(+cup->entrants[2].side, side(ITALY));
    EXPECT_EQ(+cup->entrants[15].side, side(NORWAY));
    const std::vector<std::int32_t> europe = intercomp::continent_sides(EUROPE);
    ASSERT_GE(europe.size(), 17u);
    // The sixteen pushes run into an array whose count is still 0, so they replace the default
    // sides from the front. The continent's list must have at least 17 sides to leave one for the
    // refusal.
    for (std::size_t i = 0; i < 16; ++i) EXPECT_TRUE(euro_champ_push(cup.get(), *club_at(europe[i])));
    const std::size_t errors = reports.error_count();
    EXPECT_FALSE(euro_champ_push(cup.get(), *club_at(europe[16])));
    EXPECT_EQ(reports.error_count(), errors + 1);
    // Membership is checked before capacity, so a side already entered is accepted in silence even
    // when all sixteen places are taken.
    EXPECT_TRUE(euro_champ_push(cup.get(), *club_at(europe[3])));  // already in: ignored
    EXPECT_EQ(cup->entrant_count, 16);
    cup->seed_entrants();
    ASSERT_EQ(cup->seeding.size(), 16u);
    // Sixteen sides make four pots of four, and the pot is the index divided by 4: entry 5 is in
    // pot 1.
    for (int p = 0; p < 16; ++p) EXPECT_EQ(cup->seeding[p].code, p / 4) << p;
    const std::vector<std::int32_t> drawn = cup->draw_groups();
    ASSERT_EQ(drawn.size(), 16u);
    // The four sides of the first pot are not shuffled: seeding entry g heads group g. The World
    // Cup fixes just two of its heads in this way, the holders and the first fixed place.
    for (int g = 0; g < 4; ++g) EXPECT_EQ(drawn[static_cast<std::size_t>(g * 4)], +cup->seeding[g].side) << g;
}

TEST_F(NATIONAL_FINALS_TEST, a_short_field_is_completed_by_reputation_with_one_report)
{
    auto e = euro(2001);
    // Taken after construction, because without a host table creating the championship already
    // reports an error of its own, which must not count here.
    const std::size_t errors = reports.error_count();
    e->seed_entrants();
    EXPECT_EQ(e->entrant_count, 16);
    EXPECT_EQ(reports.error_count(), errors);
    // Filling up the field is written to the debug text as a note and does not raise the error
    // count. That is why the test looks for the wording as well as for an unchanged count.
    EXPECT_NE(get_debug_text().find("0 of 16 sides entered; 16 more taken by reputation"), std::string::npos);
    std::set<std::int32_t> field;
    for (const FINALS_ENTRY& s : e->seeding) {
        field.insert(+s.side);
        EXPECT_EQ(+database_tables().nations.get(club_at(s.side)->nation)->continent, EUROPE);
    }
    EXPECT_EQ(field.size(), 16u);
}

TEST_F(NATIONAL_FINALS_TEST, finals_played_1000_times_end_with_one_winner)
{
    struct CASE {
        std::unique_ptr<GROUP_CUP> cup;
        int groups;
        std::vector<std::pair<int, int>> bracket;
        // Day and month of the draw, and the year relative to the finals. The World Cup is drawn
        // in December of the year before (-1), the European Championship in February of the same
        // year (0).
        int draw_day, draw_month, draw_year_offset;
    };
    CASE cases[2] = {{world_cup(2002), 8, world_cup_bracket(), 27, cup_dates::Dec, -1},
                     {euro(2001), 4, euro_bracket(), 10, cup_dates::Feb, 0}};
    for (CASE& c : cases)
        for (int play_no = 0; play_no < 1000 && !HasFailure(); ++play_no) {
            // The year is read before the edition is played, because start_new_season() moves it.
            // The draw date and the check for four years on both depend on the old value.
            const int year = c.cup->season_year;
            play(*c.cup, DATE::DATE_from_dmy(static_cast<std::int16_t>(c.draw_day - 3), static_cast<std::int8_t>(c.draw_month),
                                              static_cast<std::uint16_t>(year + c.draw_year_offset)),
                 235);
            expect_a_sound_edition(*c.cup, c.groups, c.bracket);
            // The same object goes on to the next edition, so each one starts from what the last
            // one left behind. A leftover table, entrant or fixture has a thousand chances to show
            // up as a repeated side or a second winner.
            c.cup->start_new_season();
            EXPECT_EQ(c.cup->season_year, year + 4);
        }
}

// ---- the championships that pick their own fields ------------------------------------------------------

struct CHAMPIONSHIP_CASE {
    const char* name;
    std::unique_ptr<COMP> (*construct)(std::int16_t, CLUB_COMP*);
    // A pointer, not the id itself: the list of championships is built during static
    // initialisation, and the id is read through the pointer when a test runs and the world is
    // loaded.
    std::int32_t* comp;
    int creation, season, next_season;
    // The numbers of a row depend on each other: size = groups * group_size, and knockout is the
    // number of sides that go on. For the Copa America 3 * 4 = 12 sides play, and the six best of
    // the groups plus two third-placed sides make 8.
    int size, groups, group_size, knockout;
    int draw_day, draw_month, draw_year_offset;
};

// Several tests pick a row by its position: 0 Africa, 1 Asia, 2 the Copa America, 3 Oceania and 5
// the Olympics. A new championship belongs at the end, otherwise those tests would run on another
// tournament without saying so.
const CHAMPIONSHIP_CASE championships[] = {
    {"African Nations Cup", construct_african_nations, &AFRICAN_CUP_OF_NATIONS, 2001, 2002, 2004, 16, 4, 4, 8, 5, cup_dates::Oct, -1},
    {"Asian Nations Cup", construct_asia_nations, &ASIAN_CUP, 2001, 2004, 2008, 12, 3, 4, 8, 1, cup_dates::Jan, 0},
    {"Copa America", construct_copa_america, &COPA_AMERICA, 2002, 2003, 2005, 12, 3, 4, 8, 20, cup_dates::Mar, 0},
    {"Oceania Nations Cup", construct_oceania_nations, &OCEANIA_NATIONS_CUP, 2001, 2002, 2004, 6, 2, 3, 4, 5, cup_dates::Mar, 0},
    {"Confederations Cup", construct_fifa_confed, &CONFEDERATIONS_CUP, 2002, 2003, 2005, 8, 2, 4, 4, 20, cup_dates::Feb, 0},
    {"Olympic football tournament", construct_olympics, &FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES, 2001, 2004, 2008, 16, 4, 4, 8, 20, cup_dates::Mar, 0},
};

class CHAMPIONSHIPS : public NATIONAL_FINALS_TEST {
protected:
    // The host table of a new game: every tournament has its hosts.
    void SetUp() override
    {
        NATIONAL_FINALS_TEST::SetUp();
        create_host_country();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the host table goes first, while the world it
        // refers to is still loaded.
        destroy_host_country();
        NATIONAL_FINALS_TEST::TearDown();
    }
    std::unique_ptr<GROUP_CUP> make(const CHAMPIONSHIP_CASE& c, int creation)
    {
        std::unique_ptr<COMP> made = c.construct(static_cast<std::int16_t>(creation), database_tables().comps.get(*c.comp));
        auto* cup = dynamic_cast<GROUP_CUP*>(made.get());
        // Ownership is given up only when the cast has succeeded. If the function built some other
        // kind of competition, `made` still owns it and deletes it, and the caller gets a null
        // pointer.
        if (cup) made.release();
        return std::unique_ptr<GROUP_CUP>(cup);
    }
    // Plays the edition from three days before its draw to its end.
    void play_edition(const CHAMPIONSHIP_CASE& c, GROUP_CUP& cup)
    {
        // Works from the cup's present season, so the same call plays whichever edition
        // start_new_season() has moved it to. For the African cup of 2002 the offset of -1 puts
        // the draw on 5 October 2001.
        const DATE draw = DATE::DATE_from_dmy(static_cast<std::int16_t>(c.draw_day), static_cast<std::int8_t>(c.draw_month),
                                              static_cast<std::uint16_t>(cup.season_year + c.draw_year_offset));
        play(cup, draw.subtract_days(3), 400);
    }
    // Every side once in its groups, of the continent's field; the knock-out's entrants all from the groups;
    // one winner and one runner-up.
    static void expect_sound(const CHAMPIONSHIP_CASE& c, GROUP_CUP& cup)
    {
        std::set<std::int32_t> seen;
        for (int g = 0; g < c.groups; ++g) {
            LEAGUE* league = cup.group(g);
            ASSERT_NE(league, nullptr) << c.name << " " << g;
            ASSERT_EQ(league->table.size(), static_cast<std::size_t>(c.group_size)) << c.name << " " << g;
            for (const LEAGUE_TABLE_ROW& row : league->table.rows) {
                EXPECT_TRUE(seen.insert(+row.team).second) << c.name;
                // The check is the same for all championships, so it has to accept the youth sides
                // of the Olympics as well. The Olympic test makes the narrower check that they are
                // youth teams.
                EXPECT_TRUE(is_national_team(club_at(+row.team))) << c.name;
            }
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.size)) << c.name;
        CUP* knockout = cup.knockout();
        ASSERT_NE(knockout, nullptr) << c.name;
        ASSERT_EQ(knockout->entrants.size(), static_cast<std::size_t>(c.knockout)) << c.name;
        std::set<std::int32_t> through;
        int winners = 0, runners_up = 0;
        for (const CUP_ENTRANT& e : knockout->entrants) {
            EXPECT_TRUE(seen.count(+e.team)) << c.name;
            // Collecting the entrants in a set reveals a side that reached the knock-out twice,
            // which the number of entrants alone would not show.
            through.insert(+e.team);
            winners += e.place == entrant_winner ? 1 : 0;
            runners_up += e.place == entrant_runner_up ? 1 : 0;
        }
        EXPECT_EQ(through.size(), static_cast<std::size_t>(c.knockout)) << c.name;
        EXPECT_EQ(winners, 1) << c.name;
        EXPECT_EQ(runners_up, 1) << c.name;
        EXPECT_TRUE(cup.is_completed(1, 1)) << c.name;
    }
};

TEST_F(CHAMPIONSHIPS, each_picks_its_field_on_its_draw_evening_and_plays_it_to_one_winner)
{
    for (const CHAMPIONSHIP_CASE& c : championships) {
        ASSERT_GE(*c.comp, 0) << c.name;
        auto cup = make(c, c.creation);
        ASSERT_NE(cup, nullptr) << c.name;
        EXPECT_EQ(cup->season_year, c.season) << c.name;
        EXPECT_EQ(cup->knockout_index(), c.groups - 1) << c.name;  // the knock-out's slot follows the groups'
        play_edition(c, *cup);
        expect_sound(c, *cup);
        // Ends the whole test at the first championship that fails, as later ones would run in a
        // world and a random sequence already disturbed by it.
        if (HasFailure()) return;
        // The Copa's guests are in; Australia and New Zealand never share a group.
        if (c.construct == construct_copa_america) {
            // The field is gathered from the final tables of all three groups, since a guest may
            // have been drawn into any of them.
            std::set<std::int32_t> field;
            for (int g = 0; g < 3; ++g)
                for (int r = 0; r < 4; ++r) field.insert(cup->group_club(g, r));
            EXPECT_TRUE(field.count(side(MEXICO))) << c.name;
            EXPECT_TRUE(field.count(side(CANADA))) << c.name;
        }
        if (c.construct == construct_oceania_nations) {
            for (int g = 0; g < 2; ++g) {
                int big = 0;
                // Adds 1 for each of the two strong sides found in the group. With two groups and
                // exactly one in each, both sides must be in the field and drawn apart.
                for (int r = 0; r < 3; ++r) big += cup->group_club(g, r) == side(AUSTRALIA) || cup->group_club(g, r) == side(NEW_ZEALAND);
                EXPECT_EQ(big, 1) << g;
            }
        }
        cup->start_new_season();
        EXPECT_EQ(cup->season_year, c.next_season) << c.name;
        EXPECT_FALSE(cup->season_built) << c.name;
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

// The (weekday, part of the day) of each match of a competition's stage (and round row, -1 any) between two
// days, sorted.
std::vector<std::pair<int, int>> match_slots(std::int32_t comp, int stage, int round_key, const DATE& from, const DATE& to)
{
    // Records weekdays in place of dates, so the expectations hold for whichever year the edition
    // falls in. A negative round_key takes any round, as in placed_matches().
    std::vector<std::pair<int, int>> out;
    for (DATE day = from; day <= to; day = day.add_days(1))
        for (int part = 0; part < 3; ++part) {
            BLOB_LIST list;
            fixture_manager->get_slot_fixtures(day.year, day.day, part, comp, -1, static_cast<std::int8_t>(stage), &list);
            for (BLOB_NODE* node = list.head; node; node = node->next)
                if (round_key < 0 || static_cast<const FIXTURE*>(node->item())->round_key == round_key)
                    out.emplace_back(day.get_weekday(), part);
        }
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(CHAMPIONSHIPS, group_matches_and_ties_play_on_their_own_weekdays_and_parts_of_the_day)
{
    using namespace cup_dates;
    using SLOTS = std::vector<std::pair<int, int>>;
    const auto sorted = [](SLOTS v) { return std::sort(v.begin(), v.end()), v; };
    struct SLOT_CASE {
        const CHAMPIONSHIP_CASE& championship;
        int stage, round_key;
        SLOTS expected;
    };
    // The number of slots follows from the field: three sides make the three matches of an
    // Oceanian group, four sides the six of the Asian group, and eight sides four quarter-finals.
    // Stage -1 is the first group, so stage 0 is group 2, and stage 2 of the Copa America is the
    // knock-out behind its three groups.
    const SLOT_CASE cases[] = {
        // Oceania's November layout: one match a day, group 1's in the afternoon, group 2's in the evening.
        {championships[3], -1, -1, {{Fr, afternoon}, {Mo, afternoon}, {We, afternoon}}},
        {championships[3], 0, -1, {{Fr, evening}, {Mo, evening}, {We, evening}}},
        // The Asian Cup's group A: both matches of its last day in the evening.
        {championships[1], -1, -1, {{Th, afternoon}, {Th, evening}, {Su, afternoon}, {Su, evening}, {We, evening}, {We, evening}}},
        // The Copa America's quarter-finals, drawn at random, each on its own slot.
        {championships[2], 2, 0, {{Su, evening}, {Su, afternoon}, {Mo, afternoon}, {Mo, evening}}},
    };
    for (const SLOT_CASE& c : cases) {
        auto cup = make(c.championship, c.championship.creation);
        ASSERT_NE(cup, nullptr);
        play_edition(c.championship, *cup);
        // All matches of the season year are searched, 1 January plus 364 days, so a match moved
        // far away from its layout is still found and spoils the comparison.
        const DATE from = DATE::DATE_from_dmy(1, Jan, static_cast<std::uint16_t>(cup->season_year));
        EXPECT_EQ(match_slots(cup->id(), c.stage, c.round_key, from, from.add_days(364)), sorted(c.expected))
            << c.championship.name << " stage " << c.stage;
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(CHAMPIONSHIPS, the_2001_copa_america_plays_the_fixed_twelve_in_fixed_groups)
{
    // Created in 2001, the Copa America plays that same year, whereas the row of the list starts
    // in 2002 and plays in 2003. Only the draw day and the sizes of the row are used here; the
    // season comes from the cup.
    auto cup = make(championships[2], 2001);
    ASSERT_EQ(cup->season_year, 2001);
    play_edition(championships[2], *cup);
    const std::int32_t groups[3][4] = {{COLOMBIA, CHILE, ECUADOR, VENEZUELA}, {BRAZIL, MEXICO, PERU, PARAGUAY},
                                       {COSTA_RICA, HONDURAS, URUGUAY, BOLIVIA}};
    for (int g = 0; g < 3; ++g) {
        // The matches are played before the groups are read, so the rows stand in a random order
        // and just the membership is compared.
        std::set<std::int32_t> want, got;
        for (int r = 0; r < 4; ++r) {
            want.insert(side(groups[g][r]));
            got.insert(cup->group_club(g, r));
        }
        EXPECT_EQ(got, want) << g;
    }
    // The worst of the three third-placed sides is out, with third place in each outcome code (9, 1, 9 on the
    // Copa's scale); the other two are in the quarter-finals.
    std::vector<std::int32_t> thirds = cup->best_of_row(2, 3);
    ASSERT_EQ(thirds.size(), 3u);
    std::set<std::int32_t> through;
    for (const CUP_ENTRANT& e : cup->knockout()->entrants) through.insert(+e.team);
    EXPECT_TRUE(through.count(thirds[0]) && through.count(thirds[1]));
    EXPECT_FALSE(through.count(thirds[2]));
    const COMP_TEAM_STATS* worst = cup->stats->find_team_stats(thirds[2]);
    ASSERT_NE(worst, nullptr);
    EXPECT_EQ(+worst->outcome[0], 9);
    EXPECT_EQ(+worst->outcome[1], 1);
    EXPECT_EQ(+worst->outcome[2], 9);
}

TEST_F(CHAMPIONSHIPS, the_olympic_field_keeps_the_continental_quotas_and_2000_is_fixed)
{
    const CHAMPIONSHIP_CASE& olympic = championships[5];
    auto cup = make(olympic, 2001);
    play_edition(olympic, *cup);
    std::map<std::int32_t, int> continents;
    for (int g = 0; g < 4; ++g)
        for (int r = 0; r < 4; ++r) {
            const CLUB* s = club_at(cup->group_club(g, r));
            ASSERT_NE(s, nullptr);
            EXPECT_TRUE(is_national_youth_team(s));
            // Counted by the continent of the side's nation. The expected numbers add up to the
            // field: 5 + 3 + 2 + 2 + 3 + 1 = 16.
            ++continents[+database_tables().nations.get(s->nation)->continent];
        }
    EXPECT_EQ(continents, (std::map<std::int32_t, int>{{EUROPE, 5}, {AFRICA, 3}, {NORTH_AMERICA, 2}, {SOUTH_AMERICA, 2}, {ASIA, 3}, {OCEANIA, 1}}));
    EXPECT_EQ(cup->history_places(), 3);

    // The 2000 edition stands in the world's history (an edition there closes unplayed): taken out for this.
    for (CLUB_COMP_HISTORY& row : database_tables().comp_history.counted())
        if (row.comp == FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES && row.year == 2000) row.year = 1900;
    // Creation in 1997 leads to the Games of 2000, the next finals year. The history must be
    // altered before this line, since the edition looks there to see whether it has been played.
    auto sydney = make(olympic, 1997);
    ASSERT_EQ(sydney->season_year, 2000);
    play_edition(olympic, *sydney);
    const std::int32_t groups[4][4] = {{AUSTRALIA, ITALY, NIGERIA, HONDURAS}, {UNITED_STATES, CZECH_REPUBLIC, CAMEROON, KUWAIT},
                                       {SOUTH_AFRICA, JAPAN, BRAZIL, SLOVAKIA}, {CHILE, MOROCCO, SOUTH_KOREA, SPAIN}};
    for (int g = 0; g < 4; ++g) {
        std::set<std::int32_t> want, got;
        for (int r = 0; r < 4; ++r) {
            // The Olympic field consists of under-21 teams, which have club ids of their own, so
            // side() would give the wrong team here.
            want.insert(+get_national_under_21_team(database_tables().nations.get(groups[g][r]))->id);
            got.insert(sydney->group_club(g, r));
        }
        EXPECT_EQ(got, want) << g;
    }
}

TEST_F(CHAMPIONSHIPS, the_african_cup_of_a_world_cup_year_ends_before_the_world_cup_and_others_play_in_june)
{
    auto cup = make(championships[0], 2001);
    ASSERT_EQ(cup->season_year, 2002);
    const std::vector<CUP_ROUND> rows = cup->knockout_rows();
    ASSERT_EQ(rows.size(), 4u);
    // The row holds a day of the year, which only becomes a date together with a season year.
    // After February the same number is one date earlier in a leap year such as 2004 than in 2002,
    // so the conversion must use the year of the edition.
    EXPECT_LT(DATE::DATE_from_day_of_year(rows[2].match_day, 2002), DATE::DATE_from_dmy(1, cup_dates::Mar, 2002));
    cup->start_new_season();
    const std::vector<CUP_ROUND> later = cup->knockout_rows();
    EXPECT_EQ(DATE::DATE_from_day_of_year(later[2].match_day, 2004).get_month(), cup_dates::Jun);
    EXPECT_EQ(+later[3].round_code, 140);
}

TEST_F(CHAMPIONSHIPS, each_played_1000_times_ends_with_one_winner)
{
    for (const CHAMPIONSHIP_CASE& c : championships) {
        auto cup = make(c, c.creation);
        for (int play_no = 0; play_no < 1000 && !HasFailure(); ++play_no) {
            play_edition(c, *cup);
            expect_sound(c, *cup);
            cup->start_new_season();
        }
    }
}

}  // namespace

// ---- the qualifying groups of Europe -------------------------------------------------------------------

class QUALIFIERS : public NATIONAL_FINALS_TEST {
protected:
    // Either qualifying competition comes back as the same group type, so one test body can run
    // both. The conversion is a static_cast and relies on both construct functions building a
    // QUALIFIER_GROUPS.
    static std::unique_ptr<intercomp::QUALIFIER_GROUPS> make(bool world_cup_section, std::int16_t year)
    {
        const std::int32_t comp = world_cup_section ? WORLD_CUP_EUROPEAN_QUALIFYING_SECTION : EUROPEAN_CHAMPIONSHIP_QUALIFYING;
        std::unique_ptr<COMP> made = world_cup_section ? construct_wc_europe_league(year, database_tables().comps.get(comp))
                                                       : construct_euro_champ_qual(year, database_tables().comps.get(comp));
        return std::unique_ptr<intercomp::QUALIFIER_GROUPS>(static_cast<intercomp::QUALIFIER_GROUPS*>(made.release()));
    }
    // The runner-up's record against its group's top four, as the ranking counts it.
    static const intercomp::RUNNER_UP* runner_up(const std::vector<intercomp::RUNNER_UP>& ranked, std::int32_t team)
    {
        for (const intercomp::RUNNER_UP& r : ranked)
            if (r.team == team) return &r;
        return nullptr;
    }
};

TEST_F(QUALIFIERS, season_years_follow_each_cycle)
{
    // Pairs of creation year and expected cycle. A cycle starts two years before its finals and
    // also claims a game created in the year after its start: 2002 and 2003 both give 2002. From
    // the finals year on the next cycle is chosen, so 2004 gives 2006. The World Cup section
    // follows the same rule two years apart.
    const int euro_cases[][2] = {{1999, 1998}, {2001, 2002}, {2002, 2002}, {2003, 2002}, {2004, 2006}};
    for (const auto& c : euro_cases) EXPECT_EQ(intercomp::euro_qualifier_year(c[0]), c[1]) << c[0];
    const int europe_cases[][2] = {{2000, 2000}, {2001, 2000}, {2002, 2004}, {2003, 2004}, {2005, 2004}};
    for (const auto& c : europe_cases) EXPECT_EQ(intercomp::wc_europe_year(c[0]), c[1]) << c[0];
}

TEST_F(QUALIFIERS, formats_by_exempt_nations_and_the_draw_by_passes)
{
    struct CASE {
        bool world_cup_section;
        int exempt, groups, places, entered, direct, playoff;
        std::vector<int> sixes;  // group numbers of six
    };
    // The columns check each other: places = 5 * groups + the number of groups of six. The first
    // row has 9 * 5 + 3 = 48 places for 50 entered sides, so two stay undrawn; the last has 8 * 5
    // + 7 = 47 for exactly 47.
    const CASE cases[] = {
        {false, 0, 9, 48, 50, 3, 6, {2, 4, 7}},  // no European host: the one-host format
        {false, 1, 9, 48, 50, 3, 6, {2, 4, 7}},
        {false, 2, 9, 49, 49, 1, 8, {2, 4, 7, 9}},
        {true, 0, 10, 50, 50, 0, 8, {}},
        {true, 1, 9, 49, 49, 0, 8, {4, 6, 8, 9}},
        {true, 2, 9, 48, 48, 0, 6, {4, 6, 9}},
        {true, 3, 8, 47, 47, 0, 6, {1, 2, 3, 5, 6, 7, 8}},
    };
    for (const CASE& c : cases) {
        auto q = make(c.world_cup_section, 2004);
        // The format is imposed from outside, so each number of exempt nations can be tried
        // without building the hosts and holders that would lead to it.
        q->set_format(c.exempt);
        const intercomp::QUALIFIER_FORMAT& f = q->format();
        const std::string label = std::string(c.world_cup_section ? "world cup " : "euro ") + std::to_string(c.exempt);
        EXPECT_EQ(f.groups, c.groups) << label;
        EXPECT_EQ(f.places(), c.places) << label;
        EXPECT_EQ(f.entered, c.entered) << label;
        EXPECT_EQ(f.direct, c.direct) << label;
        EXPECT_EQ(f.playoff, c.playoff) << label;
        EXPECT_EQ(f.intercontinental, c.world_cup_section) << label;
        for (int g = 1; g <= f.groups; ++g) {
            const bool six = std::find(c.sixes.begin(), c.sixes.end(), g) != c.sixes.end();
            // The table numbers its groups from 1, while group_size_of() counts from 0.
            EXPECT_EQ(q->group_size_of(g - 1), six ? 6 : 5) << label << " group " << g;
        }
        // The draw of entrants ranked 0.. (best first): every group takes one side of each pass of G, and the
        // sides past the places are drawn into no group.
        std::vector<std::int32_t> ranked(static_cast<std::size_t>(f.entered));
        // The ranks themselves serve as side ids, which lets the pass be read back from a drawn
        // side by a division.
        for (std::size_t i = 0; i < ranked.size(); ++i) ranked[i] = static_cast<std::int32_t>(i);
        const std::vector<std::int32_t> pool = q->draw_pool(ranked);
        ASSERT_EQ(static_cast<int>(pool.size()), c.places) << label;
        std::size_t at = 0;
        for (int g = 0; g < f.groups; ++g) {
            std::set<int> passes;
            // With nine groups, ranks 0 to 8 are pass 0 and ranks 9 to 17 pass 1. A group of five
            // must show five different passes, and one of six also a side of ranks 45 to 47. As
            // pass 0 has to be among them, every group holds one of the best-ranked sides.
            for (int k = 0; k < q->group_size_of(g); ++k) passes.insert(pool[at++] / f.groups);
            EXPECT_EQ(static_cast<int>(passes.size()), q->group_size_of(g)) << label << " group " << g + 1;
            EXPECT_TRUE(passes.count(0)) << label << " group " << g + 1;
        }
        for (std::int32_t unplaced = c.places; unplaced < c.entered; ++unplaced)
            EXPECT_EQ(std::count(pool.begin(), pool.end(), unplaced), 0) << label;
    }
}

TEST_F(QUALIFIERS, a_cycle_plays_its_groups_ranks_the_runners_up_and_pushes_each_qualifier_once)
{
    struct CASE {
        bool world_cup_section;
        std::int16_t creation_year;
        int draw_day, draw_month;
        int exempt;
        // The European Championship sends 9 winners, 3 runners-up directly and 3 winners of a
        // six-side play-off, 15 in all. The World Cup section has no direct runners-up and sends 9
        // winners and 4 from an eight-side play-off, 13 in all.
        int qualifiers;  // group winners + best runners-up + play-off winners
    };
    // Without a host store no host is exempt; the World Cup's holders in the world's history (France, 1998)
    // are a European nation.
    const CASE cases[] = {{false, 2001, 10, cup_dates::Mar, 0, 9 + 3 + 3}, {true, 2003, 25, cup_dates::Mar, 1, 9 + 4}};
    for (const CASE& c : cases) {
        seed_random_numbers(c.world_cup_section ? 7 : 11);
        auto q = make(c.world_cup_section, c.creation_year);
        const int year = q->season_year;
        std::unique_ptr<intercomp::SEEDED_FINALS> finals;
        if (c.world_cup_section) finals = world_cup(static_cast<std::int16_t>(year));
        else finals = euro(static_cast<std::int16_t>(year));
        // The qualifiers are pushed into whatever finals stand registered under the id, so this
        // has to happen before the groups are played.
        set_comp_object(finals->id(), finals.get());
        const int before = finals->entrant_count;
        // The sides the finals hold already (with no host store, Iceland and Hungary stand in for the hosts): a
        // qualifier among them is not entered twice.
        std::set<std::int32_t> held;
        for (int i = 0; i < before; ++i) held.insert(+finals->entrants[static_cast<std::size_t>(i)].side);
        // Starts five days before the draw and runs 640 days, which carries both sections into
        // December of the following year, after their play-offs.
        play(*q, DATE::DATE_from_dmy(static_cast<std::int16_t>(c.draw_day - 5), static_cast<std::int8_t>(c.draw_month),
                                     static_cast<std::uint16_t>(year)),
             640);
        ASSERT_TRUE(q->is_completed(1, 1)) << year;
        EXPECT_EQ(q->host_count, c.exempt);
        const intercomp::QUALIFIER_FORMAT f = q->format();
        // Every group winner and every play-off winner shows fate 7; so many sides were pushed, each once.
        int marked = 0, marked_held = 0;
        std::set<std::int32_t> drawn;
        for (int g = 0; g < f.groups; ++g) {
            LEAGUE* league = q->group(g);
            ASSERT_NE(league, nullptr) << g;
            EXPECT_EQ(static_cast<int>(league->table.size()), q->group_size_of(g));
            for (const LEAGUE_TABLE_ROW& row : league->table.rows) {
                EXPECT_TRUE(drawn.insert(+row.team).second);
                marked += row.fate == fate_top_7 ? 1 : 0;
                // Sides that qualified but were already in the finals are counted apart, because
                // pushing them does not raise the number of entrants. The increase checked below
                // is the number of qualifiers less these.
                marked_held += row.fate == fate_top_7 && held.count(+row.team) ? 1 : 0;
            }
            EXPECT_EQ(league->table.rows[0].fate, fate_top_7) << g;
        }
        EXPECT_EQ(marked, c.qualifiers);
        // France shows the effect of the exemption: as World Cup holders they are in no group of
        // that section, yet they are drawn like any other nation for the European Championship.
        EXPECT_EQ(drawn.count(side(FRANCE)), c.world_cup_section ? 0u : 1u);
        EXPECT_EQ(finals->entrant_count - before, c.qualifiers - marked_held);
        std::set<std::int32_t> pushed;
        for (int i = before; i < finals->entrant_count; ++i) {
            const std::int32_t s = finals->entrants[static_cast<std::size_t>(i)].side;
            EXPECT_TRUE(pushed.insert(s).second);
            EXPECT_TRUE(drawn.count(s));
        }
        // The runners-up count only their six matches against the top four; those through at once stand above
        // the play-off sides, which are the next in the ranking.
        const std::vector<intercomp::RUNNER_UP> ranked = q->rank_runners_up();
        ASSERT_EQ(static_cast<int>(ranked.size()), f.groups);
        // The runner-up meets the three others of its group's top four home and away, which makes
        // 3 * 2 = 6. Leaving out the matches against fifth and sixth place is what makes groups of
        // five and six comparable.
        for (const intercomp::RUNNER_UP& r : ranked) EXPECT_EQ(r.totals.played, 6) << r.team;
        CUP* playoffs = q->knockout();
        ASSERT_NE(playoffs, nullptr);
        ASSERT_EQ(static_cast<int>(playoffs->entrants.size()), f.playoff);
        for (int i = 0; i < f.direct; ++i) EXPECT_TRUE(pushed.count(+ranked[static_cast<std::size_t>(i)].team)) << i;
        std::set<std::int32_t> in_playoff;
        for (const CUP_ENTRANT& e : playoffs->entrants) in_playoff.insert(+e.team);
        int among_next = 0;
        // Looks at the part of the ranking behind the direct qualifiers. In the World Cup section
        // that is all nine runners-up, eight of which are in the play-off; the ninth is kept for
        // the match against another continent, and the window is one wider because any of the nine
        // may be that one.
        for (int i = f.direct; i < f.direct + f.playoff + (f.intercontinental ? 1 : 0); ++i)
            among_next += in_playoff.count(+ranked[static_cast<std::size_t>(i)].team) ? 1 : 0;
        EXPECT_EQ(among_next, f.playoff);
        const std::int32_t pick = intercomp::get_intercontinental_team(q.get());
        if (f.intercontinental) {
            ASSERT_GE(pick, 0);
            // The side kept for the intercontinental tie is in neither list: it does not contest
            // the European play-off, and it has not qualified yet either.
            EXPECT_FALSE(in_playoff.count(pick));
            EXPECT_FALSE(pushed.count(pick));
        } else {
            EXPECT_EQ(pick, -1);
        }
        // The finals are destroyed at the end of this pass, so their registration has to go first.
        set_comp_object(finals->id(), nullptr);
        // The finals restart the cycle four years on.
        game_state().today = DATE::DATE_from_dmy(20, cup_dates::Jul, static_cast<std::uint16_t>(year + 2));
        q->start_new_season();
        EXPECT_EQ(q->season_year, year + 4);
        EXPECT_TRUE(q->result_list.empty());
    }
}

TEST_F(QUALIFIERS, extra_blocks_round_trip_byte_exact_and_damaged_ones_are_refused)
{
    for (bool world_cup_section : {false, true}) {
        seed_random_numbers(3);
        auto q = make(world_cup_section, world_cup_section ? 2003 : 2001);
        const int year = q->season_year;
        // Mid-groups: the pool is spent, the result list holds the first match days.
        play(*q, DATE::DATE_from_dmy(1, cup_dates::Mar, static_cast<std::uint16_t>(year)), 230);
        // Guards the offsets used below: with an empty list there would be no first result to
        // damage.
        ASSERT_FALSE(q->result_list.empty());
        // The runners-up' place stays empty and is saved as such without a report.
        const std::size_t reported = reports.error_count();
        const std::vector<std::uint8_t> bytes = q->write_state();
        EXPECT_EQ(reports.error_count(), reported) << get_debug_text();
        auto copy = make(world_cup_section, world_cup_section ? 2003 : 2001);
        ASSERT_EQ(copy->read_state(bytes), 1) << get_debug_text();
        EXPECT_EQ(copy->write_state(), bytes);
        for (int g = 0; g < q->format().groups; ++g) {
            ASSERT_NE(copy->group(g), nullptr) << g;
            EXPECT_EQ(static_cast<int>(copy->group(g)->table.size()), q->group_size_of(g)) << g;
        }
        std::vector<std::uint8_t> block;
        q->save_extra_to_disk(block);
        std::span<const std::uint8_t> rest(block);
        ASSERT_EQ(copy->load_extra_from_disk(rest), 1);
        EXPECT_TRUE(rest.empty());
        std::vector<std::uint8_t> again;
        copy->save_extra_to_disk(again);
        EXPECT_EQ(again, block);
        // The count sits after the exempt count in the section's layout, first in the championship's.
        const std::size_t count_at = world_cup_section ? 1 : 0;
        const std::size_t results = q->result_list.size();
        // Each stored result takes 79 bytes behind the four-byte count. The championship's exempt
        // count therefore sits at 4 + 79 * results, for example at 794 with ten results.
        const std::size_t hosts_at = world_cup_section ? 0 : 4 + 79 * results;
        // Cut one byte before the end of the last result, so the count promises more than the
        // block holds. A cut further back would lose only the trailing data and test something
        // else.
        std::vector<std::uint8_t> shorter(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(count_at + 4 + 79 * results - 1));
        std::vector<std::uint8_t> bad_count = block, bad_hosts = block, no_home = block;
        // Sets the highest byte of the little-endian count, which makes it more than a thousand
        // million. Such a number has to be refused before it is used to reserve or read anything.
        bad_count[count_at + 3] = 0x40;
        bad_hosts[hosts_at] = 7;
        for (int b = 0; b < 4; ++b) no_home[count_at + 4 + 12 + static_cast<std::size_t>(b)] = 0xff;  // the first result's home id
        for (const std::vector<std::uint8_t>* damaged : {&shorter, &bad_count, &bad_hosts, &no_home}) {
            const std::size_t errors = reports.error_count();
            std::span<const std::uint8_t> part(*damaged);
            EXPECT_EQ(copy->load_extra_from_disk(part), -1) << world_cup_section;
            EXPECT_GT(reports.error_count(), errors);
        }
    }
}

TEST_F(QUALIFIERS, a_cycle_whose_first_match_day_has_passed_closes_unplayed_and_waits_for_its_finals)
{
    // A game created in 2001: the section's 2000 cycle is under way and closes at its draw evening.
    auto q = make(true, 2001);
    ASSERT_EQ(q->season_year, 2000);
    play(*q, DATE::DATE_from_dmy(1, cup_dates::Jul, 2001), 5);
    EXPECT_TRUE(q->is_completed(1, 1));
    // A result of 1 holds back the ordinary yearly restart. The closed cycle stays as it is until
    // the finals restart it, which the lines below do in July 2002.
    EXPECT_EQ(q->defer_new_season(), 1);
    game_state().today = DATE::DATE_from_dmy(20, cup_dates::Jul, 2002);
    q->start_new_season();
    EXPECT_EQ(q->season_year, 2004);
    EXPECT_FALSE(q->is_completed(1, 1));
}

TEST_F(QUALIFIERS, a_cycle_waiting_for_its_draw_is_kept_by_a_restart_and_by_a_second_one)
{
    // A game created in spring 2002: the section waits for its 2004 cycle and the Euro qualifying for its 2002 draw
    // is already past; the finals of that summer restart both.
    game_state().today = DATE::DATE_from_dmy(1, cup_dates::Apr, 2002);
    auto europe = make(true, 2002);
    ASSERT_EQ(europe->season_year, 2004);
    // Saved while the cycle still waits, so that the second half of the test can load it and see
    // that waiting survives a save.
    const std::vector<std::uint8_t> waiting = europe->write_state();
    game_state().today = DATE::DATE_from_dmy(20, cup_dates::Jul, 2002);
    // A restart normally moves the cycle four years on. Applied to one that has not begun, it
    // would skip the 2004 cycle for 2008, and the second pass shows that the first restart did not
    // use up the protection.
    for (int restart = 0; restart < 2; ++restart) {
        europe->start_new_season();
        EXPECT_EQ(europe->season_year, 2004) << restart;
        EXPECT_FALSE(europe->is_completed(1, 1));
    }
    // A loaded waiting cycle likewise.
    auto loaded = make(true, 2002);
    ASSERT_EQ(loaded->read_state(waiting), 1) << get_debug_text();
    loaded->start_new_season();
    EXPECT_EQ(loaded->season_year, 2004);
    // The Euro qualifying waiting in 2004 for its 2006 draw keeps it when Euro 2004 restarts it.
    game_state().today = DATE::DATE_from_dmy(1, cup_dates::Jun, 2004);
    auto euro = make(false, 2004);
    ASSERT_EQ(euro->season_year, 2006);
    game_state().today = DATE::DATE_from_dmy(10, cup_dates::Jul, 2004);
    euro->start_new_season();
    EXPECT_EQ(euro->season_year, 2006);
}

// ---- the African and Oceanian sections ----------------------------------------------------------------

class WC_SECTIONS : public NATIONAL_FINALS_TEST {
protected:
    void TearDown() override
    {
        // Runs also after a test that has destroyed the table itself and after one that left early
        // through an ASSERT, so no hosts are carried over into the next test.
        destroy_host_country();
        NATIONAL_FINALS_TEST::TearDown();
    }
    // The World Cup of year + 2 is hosted by the given nations (-1 none); with `african_holders` the last
    // World Cup in the history was won by South Africa.
    static void set_world_cup_hosts(int year, std::int32_t first, std::int32_t second, bool african_holders = false)
    {
        if (!host_country) create_host_country();
        auto& entries = host_country->entries;
        // An entry for the same finals may already be in the table, as a new game picks hosts for
        // every tournament. It is removed first, so that the given nations are the only answer for
        // that year.
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const HOST_ENTRY& e) { return e.comp_id == FIFA_WORLD_CUP && e.year == year + 2; }),
                      entries.end());
        HOST_ENTRY e{};
        e.comp_id = FIFA_WORLD_CUP;
        e.year = static_cast<std::uint16_t>(year + 2);
        // The chosen hosts go into the first candidate pair, and the other two pairs are marked
        // empty with -1. A second nation of -1 means a single host.
        e.candidates[0] = HOST_PAIR{first, second};
        e.candidates[1] = e.candidates[2] = HOST_PAIR{-1, -1};
        e.choice = host_chosen_fixed;
        e.cycle = 4;
        entries.push_back(e);
        host_country->sort_entries();
        if (!african_holders) return;
        // The history is read twice: the latest World Cup has to be known before its winners can
        // be replaced. For the code under test South Africa then are the holders.
        std::int16_t latest = 0;
        for (const CLUB_COMP_HISTORY& row : database_tables().comp_history.counted())
            if (row.comp == FIFA_WORLD_CUP) latest = std::max<std::int16_t>(latest, row.year);
        for (CLUB_COMP_HISTORY& row : database_tables().comp_history.counted())
            if (row.comp == FIFA_WORLD_CUP && row.year == latest) row.winners = side(SOUTH_AFRICA);
    }
    static std::unique_ptr<worldcup::WC_AFRICAN_CUP> africa(std::int16_t creation_year)
    {
        return std::make_unique<worldcup::WC_AFRICAN_CUP>(creation_year,
                                                          database_tables().comps.get(WORLD_CUP_AFRICAN_QUALIFYING_SECTION));
    }
    static std::unique_ptr<worldcup::WC_OCEANIA_LEAGUE> oceania(std::int16_t creation_year)
    {
        return std::make_unique<worldcup::WC_OCEANIA_LEAGUE>(creation_year,
                                                             database_tables().comps.get(WORLD_CUP_OCEANIA_QUALIFYING_SECTION));
    }
    // The result is empty for a stage that is no league and for a null pointer, since dynamic_cast
    // returns null in both cases. A stage that was not created then fails a check of the size and
    // not with a crash.
    static std::vector<std::int32_t> sides_of(COMP* stage)
    {
        std::vector<std::int32_t> out;
        if (auto* league = dynamic_cast<LEAGUE*>(stage))
            for (const LEAGUE_TABLE_ROW& row : league->table.rows) out.push_back(+row.team);
        return out;
    }
};

TEST_F(WC_SECTIONS, africa_plays_each_form_and_five_african_nations_reach_the_finals)
{
    struct CASE {
        std::int32_t host_1, host_2;
        bool african_holders;
        // The form is the number of exempt African nations, and the columns follow from each
        // other. Form 0: 50 sides give 25 winners, five groups of five. Form 2: 48 give 24, six
        // groups of four. Form 3: 46 give 23 and the side with the bye makes 24, four groups of
        // six.
        int form, first_round, groups, size, final_ties;
    };
    // Form 1 enters 48 sides and gives no bye, so that every first-round winner has a group.
    const CASE cases[] = {{GERMANY, -1, false, 0, 50, 5, 5, 0},
                          {NIGERIA, -1, false, 1, 48, 4, 6, 0},
                          {NIGERIA, CAMEROON, false, 2, 48, 6, 4, 3},
                          {NIGERIA, CAMEROON, true, 3, 46, 4, 6, 2}};
    for (const CASE& c : cases) {
        seed_random_numbers(static_cast<std::uint32_t>(21 + c.form));
        set_world_cup_hosts(2004, c.host_1 >= 0 ? c.host_1 : -1, c.host_2, c.african_holders);
        // The section must be created before its 2004 cycle begins. Created within it, the cycle
        // would close unplayed.
        game_state().today = DATE::DATE_from_dmy(1, cup_dates::Jul, 2003);
        auto q = africa(2003);
        ASSERT_EQ(q->season_year, 2004);
        ASSERT_EQ(q->exempt_count, c.form) << get_debug_text();
        ASSERT_EQ(static_cast<int>(q->entrants.size()), c.first_round) << c.form;
        EXPECT_EQ(q->bye_side() >= 0, c.form == 3);
        std::set<std::int32_t> entered;
        for (const CUP_ENTRANT& e : q->entrants) EXPECT_TRUE(entered.insert(+e.team).second);
        for (std::int32_t host : {c.host_1, c.host_2}) EXPECT_FALSE(host >= 0 && entered.count(side(host))) << c.form;
        auto finals = world_cup(2004);
        set_comp_object(finals->id(), finals.get());
        const int before = finals->entrant_count;
        play(*q, DATE::DATE_from_dmy(1, cup_dates::Jan, 2004), 700);
        ASSERT_TRUE(q->is_completed(1, 1)) << c.form;
        // The groups hold every first-round winner (and the side with the bye) once, strongest spread.
        std::set<std::int32_t> grouped;
        for (int g = 0; g < c.groups; ++g) {
            const std::vector<std::int32_t> group = sides_of(q->stages[static_cast<std::size_t>(g)].get());
            EXPECT_EQ(static_cast<int>(group.size()), c.size) << c.form << " group " << g;
            // A side in the groups either took part in the first round or had the bye. The sum is
            // not zero in both cases, and a failed insertion would mean that a side was grouped
            // twice.
            for (std::int32_t s : group) EXPECT_TRUE(grouped.insert(s).second && entered.count(s) + (s == q->bye_side())) << s;
        }
        int winners = 0;
        for (const CUP_ENTRANT& e : q->entrants) winners += e.place == entrant_winner ? 1 : 0;
        EXPECT_EQ(winners, c.first_round / 2);
        EXPECT_EQ(static_cast<int>(grouped.size()), c.groups * c.size);
        // Negative when the group winners alone fill the places, as in forms 0 and 1. Form 2
        // settles its three places in three ties between two sides each, form 3 its two places in
        // two.
        const int final_stage = q->final_round_stage();
        EXPECT_EQ(final_stage >= 0, c.final_ties > 0);
        if (final_stage >= 0) {
            auto* final_round = dynamic_cast<CUP*>(q->stages[static_cast<std::size_t>(final_stage)].get());
            ASSERT_NE(final_round, nullptr);
            EXPECT_EQ(static_cast<int>(final_round->entrants.size()), 2 * c.final_ties);
        }
        // 5 minus the exempt nations pushed, each once, all from the groups.
        EXPECT_EQ(finals->entrant_count - before, 5 - c.form) << c.form;
        std::set<std::int32_t> pushed;
        for (int i = before; i < finals->entrant_count; ++i) {
            const std::int32_t s = finals->entrants[static_cast<std::size_t>(i)].side;
            EXPECT_TRUE(pushed.insert(s).second);
            EXPECT_TRUE(grouped.count(s));
        }
        // Both objects end with this pass while the next one builds new ones under the same ids,
        // so the registrations and the host table are cleared here.
        set_comp_object(finals->id(), nullptr);
        set_comp_object(q->id(), nullptr);
        destroy_host_country();
    }
}

TEST_F(WC_SECTIONS, oceania_plays_two_groups_a_final_and_the_play_off_once_south_america_is_over)
{
    struct CASE {
        std::int32_t host;
        bool south_america;
        int group_2, pushed;
    };
    const CASE cases[] = {{GERMANY, true, 5, 1}, {NEW_ZEALAND, true, 4, 1}, {GERMANY, false, 5, 0}};
    for (const CASE& c : cases) {
        seed_random_numbers(5);
        set_world_cup_hosts(2004, c.host, -1);
        game_state().today = DATE::DATE_from_dmy(1, cup_dates::Jul, 2003);
        auto q = oceania(2003);
        ASSERT_EQ(q->season_year, 2004);
        auto finals = world_cup(2004);
        set_comp_object(finals->id(), finals.get());
        const int before = finals->entrant_count;
        // South America's play-off side: Uruguay, once that league is closed.
        LEAGUE south_america;
        // This league has a single row, marked as the play-off side. It is enough for the Oceanian
        // section, which looks at the other section's play-off mark and at whether its season is
        // closed.
        south_america.record = database_tables().comps.get(WORLD_CUP_SOUTH_AMERICAN_QUALIFYING_SECTION);
        const std::int32_t uruguay[] = {side(URUGUAY)};
        south_america.make_table(uruguay);
        south_america.table.rows[0].fate = fate_play_off;
        if (c.south_america) set_comp_object(south_america.id(), &south_america);
        // The two negative answers differ in meaning: -1 says that the section exists but is not
        // over yet, -2 that no such section is registered. Oceania waits on the first and ends its
        // cycle on the second.
        ASSERT_EQ(worldcup::WC_OCEANIA_LEAGUE::south_american_play_off_side(), c.south_america ? -1 : -2)
            << WORLD_CUP_SOUTH_AMERICAN_QUALIFYING_SECTION << " " << south_america.id();
        play(*q, DATE::DATE_from_dmy(1, cup_dates::Jan, 2004), 670);
        ASSERT_EQ(q->exempt_count, c.host == NEW_ZEALAND ? 1 : 0) << get_debug_text();
        // The section object is the first group itself, and the second is stage 0. An exempt New
        // Zealand leaves the second group with four sides.
        const std::vector<std::int32_t> one = sides_of(q.get()), two = sides_of(q->stages[0].get());
        EXPECT_EQ(one.size(), 5u);
        EXPECT_EQ(static_cast<int>(two.size()), c.group_2);
        // The final waits while the South American league is open; without that section the cycle ends there.
        ASSERT_NE(q->knockout(), nullptr);
        EXPECT_EQ(q->is_completed(1, 1), !c.south_america) << c.host;
        // The last stage shows where the cycle stands: at the final while it waits for South
        // America, and already at the play-off when that tie falls away.
        EXPECT_EQ(q->last_stage, c.south_america ? worldcup::WC_OCEANIA_LEAGUE::final_stage : worldcup::WC_OCEANIA_LEAGUE::play_off_stage);
        // Closing the season by hand turns the answer from -1 into Uruguay. The next days of play
        // then create the play-off.
        south_america.season_closed = 1;
        play(*q, DATE::DATE_from_dmy(13, cup_dates::Nov, 2005), 20);
        ASSERT_TRUE(q->is_completed(1, 1)) << c.host;
        COMP* play_off = q->stages[worldcup::WC_OCEANIA_LEAGUE::play_off_stage].get();
        EXPECT_EQ(play_off != nullptr, c.south_america);
        EXPECT_EQ(finals->entrant_count - before, c.pushed);
        if (auto* cup = dynamic_cast<CUP*>(play_off)) {
            ASSERT_EQ(cup->entrants.size(), 2u);
            EXPECT_EQ(+cup->entrants[1].team, side(URUGUAY));
            for (const CUP_ENTRANT& e : cup->entrants)
                if (e.place == entrant_winner) {
                    // The place goes to the winner of the tie whichever continent it comes from,
                    // so one side is pushed in either case, and it stands in the first slot behind
                    // those present at the start.
                    EXPECT_EQ(+finals->entrants[static_cast<std::size_t>(before)].side, +e.team);
                }
            // Both legs fall after the South American league's last match day (mid-November) and before December.
            for (const CUP_ROUND& r : cup->round_table)
                EXPECT_GE(static_cast<int>(r.match_day), static_cast<int>(DATE::DATE_from_dmy(17, cup_dates::Nov, 2005).day));
        }
        // The league is a local object, so its address must leave the registry before the pass
        // ends.
        set_comp_object(south_america.id(), nullptr);
        set_comp_object(finals->id(), nullptr);
        set_comp_object(q->id(), nullptr);
        destroy_host_country();
    }
}

TEST_F(WC_SECTIONS, a_game_begun_within_a_cycle_closes_it_unplayed_and_the_finals_restart_the_next)
{
    game_state().today = DATE::DATE_from_dmy(1, cup_dates::Jul, 2001);
    auto a = africa(2001);
    auto o = oceania(2001);
    ASSERT_EQ(a->season_year, 2000);
    ASSERT_EQ(o->season_year, 2000);
    // The African section is closed by its construction alone, while the Oceanian one needs the
    // following days of play to reach the same state.
    EXPECT_TRUE(a->is_completed(1, 1));
    play(*o, DATE::DATE_from_dmy(1, cup_dates::Jul, 2001), 3);
    EXPECT_TRUE(o->is_completed(1, 1));
    // The closed cycles save and load as they are.
    {
        const std::vector<std::uint8_t> bytes = a->write_state();
        auto copy = africa(2001);
        ASSERT_EQ(copy->read_state(bytes), 1) << get_debug_text();
        EXPECT_EQ(copy->write_state(), bytes);
        EXPECT_TRUE(copy->is_completed(1, 1));
    }
    {
        const std::vector<std::uint8_t> bytes = o->write_state();
        auto copy = oceania(2001);
        ASSERT_EQ(copy->read_state(bytes), 1) << get_debug_text();
        EXPECT_EQ(copy->write_state(), bytes);
    }
    game_state().today = DATE::DATE_from_dmy(20, cup_dates::Jul, 2002);
    for (COMP* q : std::initializer_list<COMP*>{a.get(), o.get()}) {
        EXPECT_EQ(q->defer_new_season(), 1);
        q->start_new_season();
        EXPECT_EQ(q->season_year, 2004);
        EXPECT_FALSE(q->is_completed(1, 1));
    }
    // The restarted cycle already has its first-round field, the 50 sides of the form without an
    // exempt nation.
    EXPECT_EQ(static_cast<int>(a->entrants.size()), 50);
    set_comp_object(o->id(), nullptr);
}

TEST_F(WC_SECTIONS, extra_blocks_round_trip_byte_exact_and_damaged_ones_are_refused)
{
    seed_random_numbers(9);
    game_state().today = DATE::DATE_from_dmy(1, cup_dates::Jul, 2003);
    auto a = africa(2003);
    auto o = oceania(2003);
    // 300 days from 1 January 2004 end in late October, with the first round over and the groups
    // in progress, so the saved state contains both spent and filled parts.
    play(*a, DATE::DATE_from_dmy(1, cup_dates::Jan, 2004), 300);
    set_comp_object(a->id(), nullptr);
    play(*o, DATE::DATE_from_dmy(1, cup_dates::Jan, 2004), 300);
    set_comp_object(o->id(), nullptr);
    ASSERT_GE(a->last_stage, 0);
    ASSERT_GE(o->last_stage, 0);
    // Mid-groups: the first round's winners stand in the nation list, the spent slots empty (-1).
    EXPECT_NE(std::count(a->nations.begin(), a->nations.begin() + a->nation_count, -1), 0);
    {
        const std::vector<std::uint8_t> bytes = a->write_state();
        auto copy = africa(2003);
        ASSERT_EQ(copy->read_state(bytes), 1) << get_debug_text();
        EXPECT_EQ(copy->write_state(), bytes);
        // Compared up to nation_count only, which is the part of the list in use.
        EXPECT_TRUE(std::equal(a->nations.begin(), a->nations.begin() + a->nation_count, copy->nations.begin()));
    }
    {
        const std::vector<std::uint8_t> bytes = o->write_state();
        auto copy = oceania(2003);
        ASSERT_EQ(copy->read_state(bytes), 1) << get_debug_text();
        EXPECT_EQ(copy->write_state(), bytes);
    }
    for (COMP* q : std::initializer_list<COMP*>{a.get(), o.get()}) {
        std::vector<std::uint8_t> block;
        q->save_extra_to_disk(block);
        // The smallest block the damage below can work on: one byte for the exempt nations, four
        // for the count and four for the first side, 9 in all.
        ASSERT_GE(block.size(), 9u);
        std::vector<std::uint8_t> bad_exempt = block, bad_count = block, outside = block;
        // Three exempt nations is the largest form there is, so 4 is the first value out of range.
        // The count then becomes 51, one more than the largest first round, and the first side
        // gets the id 0x7f7f7f7f, far beyond the club table.
        bad_exempt[0] = 4;
        bad_count[1] = 0x33;
        for (int b = 0; b < 4; ++b) outside[5 + static_cast<std::size_t>(b)] = 0x7f;
        std::vector<std::uint8_t> shorter(block.begin(), block.end() - 3);
        for (const std::vector<std::uint8_t>* damaged : {&bad_exempt, &bad_count, &outside, &shorter}) {
            const std::size_t errors = reports.error_count();
            std::span<const std::uint8_t> part(*damaged);
            EXPECT_LT(q->load_extra_from_disk(part), 1);
            EXPECT_GT(reports.error_count(), errors);
        }
    }
}

TEST_F(WC_SECTIONS, favourites_are_expected_to_qualify_and_judged_by_their_outcome)
{
    game_state().today = DATE::DATE_from_dmy(1, cup_dates::Jul, 2003);
    auto q = africa(2003);
    std::vector<std::int32_t> field;
    for (const CUP_ENTRANT& e : q->entrants) field.push_back(+e.team);
    // Sorted with the strongest first, so the front of the list is a side expected to qualify and
    // the back one that is not.
    intercomp::sort_sides_by_reputation(field.begin(), field.end());
    const CLUB* favourite = club_at(field.front());
    const CLUB* outsider = club_at(field.back());
    EXPECT_EQ(q->get_qualifier_score(favourite), -2);
    EXPECT_EQ(q->get_qualifier_score(outsider), -3);
    struct CASE {
        const CLUB* side;
        std::uint8_t outcome;
        int band;
    };
    // The band compares outcome with expectation. A favourite gains nothing by qualifying (outcome
    // 1 gives 0) and loses by failing (-1); an outsider gains by qualifying (1) and loses nothing
    // by failing (0).
    const CASE cases[] = {{favourite, 1, 0}, {favourite, 6, -1}, {outsider, 1, 1}, {outsider, 25, 0}};
    for (const CASE& c : cases) {
        q->stats->find_team_stats(+c.side->id)->outcome[0] = c.outcome;
        EXPECT_EQ(q->get_qualifier_band(+c.side), c.band) << int{c.outcome};
    }
    // At the close each association judges its manager by that band: the favourite that failed and the
    // outsider that qualified.
    struct VERDICTS : FA_HEARING_SERVICES {
        // Records the band for each side in place of judging a manager. The interface declares the
        // method const, which is why the map is mutable.
        void assess_national_manager(std::int32_t, const CLUB& side, int band) const override { bands[+side.id] = band; }
        mutable std::map<std::int32_t, int> bands;
    } fa;
    // Declared after the recorder, so it is taken down before the recorder is destroyed.
    SCOPED_SERVICE<FA_HEARING_SERVICES> installed(&fa);
    q->stats->find_team_stats(+favourite->id)->outcome[0] = 6;
    q->stats->find_team_stats(+outsider->id)->outcome[0] = 1;
    q->assess_national_managers();
    // The index operator adds a zero for a side that was not assessed. As neither expectation is
    // 0, an assessment that did not take place fails here.
    EXPECT_EQ(fa.bands[+favourite->id], -1);
    EXPECT_EQ(fa.bands[+outsider->id], 1);
}

TEST_F(QUALIFIERS, the_1998_draw_is_the_fixed_one)
{
    auto q = make(false, 1998);
    ASSERT_EQ(q->season_year, 1998);
    // One row per group, with -1 in the sixth column of a group of five. Groups 2, 4, 7 and 9 have
    // six sides, which is the layout for two exempt nations: 9 * 5 + 4 = 49 sides, in line with
    // the host count of 2 checked below.
    const std::int32_t groups[9][6] = {
        {BELARUS, WALES, SWITZERLAND, DENMARK, ITALY, -1},
        {SLOVENIA, LATVIA, GEORGIA, GREECE, NORWAY, ALBANIA},
        {MOLDOVA, NORTHERN_IRELAND, FINLAND, TURKEY, GERMANY, -1},
        {ARMENIA, ICELAND, UKRAINE, FRANCE, RUSSIA, ANDORRA},
        {LUXEMBOURG, POLAND, SWEDEN, BULGARIA, ENGLAND, -1},
        {SAN_MARINO, CYPRUS, ISRAEL, AUSTRIA, SPAIN, -1},
        {LIECHTENSTEIN, HUNGARY, SLOVAKIA, PORTUGAL, ROMANIA, AZERBAIJAN},
        {MALTA, FYR_OF_MACEDONIA, REPUBLIC_OF_IRELAND, CROATIA, YUGOSLAVIA, -1},
        {SCOTLAND, FAROE_ISLANDS, BOSNIA_HERZEGOVINA, LITHUANIA, ESTONIA, CZECH_REPUBLIC}};
    seed_random_numbers(17);
    play(*q, DATE::DATE_from_dmy(1, cup_dates::Mar, 1998), 12);
    EXPECT_EQ(q->host_count, 2);
    // Each group holds its fixed sides (the tables order them by their own rules).
    for (int g = 0; g < 9; ++g) {
        LEAGUE* league = q->group(g);
        ASSERT_NE(league, nullptr) << g;
        std::vector<std::int32_t> in_group;
        for (const LEAGUE_TABLE_ROW& row : league->table.rows) in_group.push_back(+row.team);
        std::vector<std::int32_t> expected;
        for (std::int32_t nation : groups[g])
            if (nation >= 0) expected.push_back(side(nation));
        std::sort(in_group.begin(), in_group.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(in_group, expected) << "group " << g + 1;
    }
}

// The World Cup's South American section: one league of the continent's sides that are neither hosts nor holders.
class SOUTH_AMERICAN_SECTION : public NATIONAL_FINALS_TEST {
protected:
    void TearDown() override
    {
        // The table is a member of this fixture and not made by create_host_country(), so the
        // global pointer is only reset. It must be done before the fixture dies, or the pointer
        // would outlive the table.
        host_country = nullptr;
        NATIONAL_FINALS_TEST::TearDown();
    }
    static std::unique_ptr<COMP> make(std::int16_t creation_year)
    {
        return construct_wc_south_american_league(creation_year, database_tables().comps.get(WORLD_CUP_SOUTH_AMERICAN_QUALIFYING_SECTION));
    }
    // The World Cup of `year` hosted by the two nations (-1 none).
    void set_hosts(int year, std::int32_t first, std::int32_t second)
    {
        // The year is that of the finals themselves, unlike in the African and Oceanian fixture,
        // which takes the year of the cycle and adds 2. With no first nation the table is empty
        // but still installed, which means no known host and not the absence of a table.
        hosts.entries.clear();
        if (first >= 0) {
            HOST_ENTRY e{};
            e.comp_id = FIFA_WORLD_CUP;
            e.year = static_cast<std::uint16_t>(year);
            e.candidates[0] = HOST_PAIR{first, second};
            e.candidates[1] = e.candidates[2] = HOST_PAIR{-1, -1};
            e.choice = 0;
            hosts.entries.push_back(e);
        }
        host_country = &hosts;
    }
    static std::int8_t exempt_of(COMP& comp)
    {
        std::vector<std::uint8_t> block;
        comp.save_extra_to_disk(block);
        // The section's whole extra block is this one byte. Any other size gives -1, which matches
        // no expected count and so shows a change of the layout.
        return block.size() == 1 ? static_cast<std::int8_t>(block[0]) : -1;
    }
    HOST_COUNTRY hosts;
};

TEST_F(SOUTH_AMERICAN_SECTION, hosts_take_sides_and_places_from_the_league)
{
    ASSERT_GE(WORLD_CUP_SOUTH_AMERICAN_QUALIFYING_SECTION, 0);
    EXPECT_EQ(worldcup::section_year(2001), 2000);
    EXPECT_EQ(worldcup::section_year(2003), 2004);
    EXPECT_EQ(worldcup::section_year(2005), 2004);
    {
        // A cycle still waiting for its start is kept when the finals restart the section.
        game_state().today = DATE::DATE_from_dmy(1, cup_dates::Jan, 2002);
        auto waiting = make(2002);
        ASSERT_EQ(waiting->season_year, 2004);
        game_state().today = DATE::DATE_from_dmy(20, cup_dates::Jul, 2002);
        waiting->start_new_season();
        EXPECT_EQ(waiting->season_year, 2004);
    }
    struct CASE {
        std::int32_t first, second;  // hosts of the 2006 finals
        int exempt, teams, match_days, places;
    };
    // In a double round of n sides each plays 2 * (n - 1) matches: 18 days for ten sides, 14 for
    // eight. Nine sides also need 18, because one of them rests on each day. The direct places are
    // 4 less one per exempt nation, and one less when an Oceanian nation is host.
    const CASE cases[] = {
        {-1, -1, 0, 10, 18, 4},                 // the fifth to the play-off against Oceania
        {AUSTRALIA, -1, 0, 10, 18, 3},          // an Oceanian host takes a direct place
        {BRAZIL, -1, 1, 9, 18, 3},
        {BRAZIL, ARGENTINA, 2, 8, 14, 2},       // the short calendar
    };
    game_state().today = DATE::DATE_from_dmy(1, cup_dates::Jun, 2003);
    for (const CASE& c : cases) {
        set_hosts(2006, c.first, c.second);
        // Built anew for each case and after the hosts are set, because the construction already
        // fixes the field, the calendar and the places.
        auto comp = make(2003);
        auto* league = dynamic_cast<LEAGUE*>(comp.get());
        ASSERT_NE(league, nullptr);
        const std::string label = std::to_string(c.first) + "/" + std::to_string(c.second);
        EXPECT_EQ(comp->season_year, 2004) << label;
        EXPECT_EQ(exempt_of(*comp), c.exempt) << label;
        EXPECT_EQ(static_cast<int>(league->table.size()), c.teams) << label;
        EXPECT_EQ(league->match_day_count, c.match_days) << label;
        EXPECT_EQ(league->promoted_count, c.places) << label;
        EXPECT_EQ(league->playoff_count, 1) << label;
        for (std::int32_t host : {c.first, c.second})
            if (host >= 0) {
                EXPECT_LT(league->find_row_index(side(host)), 0) << label;
            }
        EXPECT_EQ(comp->defer_new_season(), 1);
    }
}

TEST_F(SOUTH_AMERICAN_SECTION, a_cycle_waits_for_its_start_then_qualifies_four_and_names_the_playoff_side)
{
    seed_random_numbers(5);
    game_state().today = DATE::DATE_from_dmy(1, cup_dates::Jun, 2003);
    auto comp = make(2003);
    auto* league = dynamic_cast<LEAGUE*>(comp.get());
    ASSERT_NE(league, nullptr);
    auto finals = world_cup(2006);
    set_comp_object(finals->id(), finals.get());
    const int before = finals->entrant_count;
    // Before the start evening (the Saturday nearest 25 January) nothing at all happens.
    play(*comp, DATE::DATE_from_dmy(10, cup_dates::Jan, 2004), 12);
    // While it waits the section is not running, and the play-off side is answered with -1. Asking
    // too early must not name whoever happens to stand fifth in an unplayed table.
    EXPECT_EQ(comp->running, 0);
    EXPECT_EQ(worldcup::south_american_playoff_team(comp.get()), -1);
    play(*comp, DATE::DATE_from_dmy(23, cup_dates::Jan, 2004), 700);
    ASSERT_TRUE(comp->is_completed(1, 1));
    ASSERT_EQ(league->table.size(), 10u);
    for (std::size_t row = 0; row < 10; ++row) {
        const LEAGUE_TABLE_ROW& r = league->table[row];
        EXPECT_EQ(r.overall.played, 18) << row;
        // Rows 0 to 3 are the direct places, row 4 goes to the play-off and the remaining five
        // have no further part.
        EXPECT_EQ(r.fate, row < 4 ? fate_top_7 : row == 4 ? fate_play_off : fate_safe) << row;
    }
    ASSERT_EQ(finals->entrant_count - before, 4);
    std::set<std::int32_t> pushed;
    for (int i = before; i < finals->entrant_count; ++i) pushed.insert(+finals->entrants[static_cast<std::size_t>(i)].side);
    for (std::size_t row = 0; row < 4; ++row) EXPECT_TRUE(pushed.count(+league->table[row].team)) << row;
    EXPECT_EQ(worldcup::south_american_playoff_team(comp.get()), +league->table[4].team);
    set_comp_object(finals->id(), nullptr);
    // The finals restart the cycle four years on; it waits again.
    game_state().today = DATE::DATE_from_dmy(20, cup_dates::Jul, 2006);
    comp->start_new_season();
    EXPECT_EQ(comp->season_year, 2008);
    EXPECT_EQ(comp->running, 0);
    EXPECT_FALSE(comp->is_completed(1, 1));
    // The restart has already filled the league with the field of the next cycle, though not a
    // match is due before its start evening.
    EXPECT_EQ(league->table.size(), 10u);
}

TEST_F(SOUTH_AMERICAN_SECTION, a_game_of_2001_starts_from_the_results_and_plays_the_rest)
{
    seed_random_numbers(9);
    game_state().today = DATE::DATE_from_dmy(1, cup_dates::Jul, 2001);
    auto comp = make(2001);
    auto* league = dynamic_cast<LEAGUE*>(comp.get());
    ASSERT_NE(league, nullptr);
    ASSERT_EQ(comp->season_year, 2000);
    EXPECT_EQ(comp->running, 1);
    // 65 results by 1 July 2001 (the 1 July match is the last), Argentina leading with 32 points.
    int games = 0;
    for (const LEAGUE_TABLE_ROW& row : league->table.rows) games += row.overall.played;
    // Each match counts as played in the row of both sides, so 65 results give 130.
    EXPECT_EQ(games, 2 * 65);
    // The results' goals and home wins, draws and away wins are in the table's home halves too.
    int goals = 0, home = 0, draws = 0, away = 0;
    for (const LEAGUE_TABLE_ROW& row : league->table.rows) {
        // Going by the home halves counts each match once, through its home side, and goals for
        // plus goals against give all its goals. The outcomes must add up to the number of
        // results: 39 + 12 + 14 = 65.
        goals += row.home.goals_for + row.home.goals_against;
        home += row.home.won, draws += row.home.drawn, away += row.home.lost;
    }
    EXPECT_EQ(goals, 164);
    EXPECT_EQ(home, 39);
    EXPECT_EQ(draws, 12);
    EXPECT_EQ(away, 14);
    EXPECT_EQ(+league->table[0].team, side(ARGENTINA));
    EXPECT_EQ(+league->table[0].overall.points, 32);
    const std::vector<std::uint8_t> bytes = league->write_state();
    // The state is read back into the same league. Besides the bytes this checks that reading
    // replaces the table and does not add to it.
    ASSERT_EQ(league->read_state(bytes), 1) << get_debug_text();
    EXPECT_EQ(league->write_state(), bytes);
    auto finals = world_cup(2002);
    set_comp_object(finals->id(), finals.get());
    play(*comp, DATE::DATE_from_dmy(2, cup_dates::Jul, 2001), 150);
    EXPECT_TRUE(comp->is_completed(1, 1));
    // Ten sides with 18 matches each make 90 matches, of which 65 came from the results, so the
    // play above had to add exactly the other 25.
    for (const LEAGUE_TABLE_ROW& row : league->table.rows) EXPECT_EQ(row.overall.played, 18) << row.team;
    set_comp_object(finals->id(), nullptr);
}

TEST_F(SOUTH_AMERICAN_SECTION, a_cycle_begun_before_the_game_closes_unplayed_and_a_damaged_block_is_refused)
{
    game_state().today = DATE::DATE_from_dmy(1, cup_dates::Apr, 2004);
    auto comp = make(2004);
    ASSERT_EQ(comp->season_year, 2004);
    // Two days in April suffice, since the start evening in late January has passed. The section
    // notices this at its next update and closes.
    play(*comp, DATE::DATE_from_dmy(1, cup_dates::Apr, 2004), 1);
    EXPECT_TRUE(comp->is_completed(1, 1));
    game_state().today = DATE::DATE_from_dmy(20, cup_dates::Jul, 2006);
    comp->start_new_season();
    EXPECT_EQ(comp->season_year, 2008);
    EXPECT_FALSE(comp->is_completed(1, 1));
    // The extra block: the exempt count alone.
    std::vector<std::uint8_t> block;
    comp->save_extra_to_disk(block);
    ASSERT_EQ(block, std::vector<std::uint8_t>{0});
    std::span<const std::uint8_t> rest(block);
    EXPECT_EQ(comp->load_extra_from_disk(rest), 1);
    EXPECT_TRUE(rest.empty());
    // An empty block stands for one that ends too early, and 9 for a number of exempt nations
    // beyond what the section can have.
    for (const std::vector<std::uint8_t>& damaged : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{9}}) {
        const std::size_t errors = reports.error_count();
        std::span<const std::uint8_t> part(damaged);
        EXPECT_EQ(comp->load_extra_from_disk(part), -1);
        EXPECT_GT(reports.error_count(), errors);
    }
}

// The World Cup's Asian section: ten first-round groups, two second-round groups of five, a play-off and the tie
// against Europe's runner-up.
class ASIAN_SECTION : public SOUTH_AMERICAN_SECTION {
protected:
    // Hides the function of the same name in the South American fixture, whose set_hosts() and
    // TearDown() are still used. Tests of this class therefore get the Asian section, as a group
    // cup or as null if it is something else.
    static std::unique_ptr<GROUP_CUP> make(std::int16_t creation_year)
    {
        std::unique_ptr<COMP> made =
            construct_wc_asia_league(creation_year, database_tables().comps.get(WORLD_CUP_ASIAN_QUALIFYING_SECTION));
        return std::unique_ptr<GROUP_CUP>(dynamic_cast<GROUP_CUP*>(made.release()));
    }
};

TEST_F(ASIAN_SECTION, forms_by_exempt_nations_play_through_to_the_finals)
{
    ASSERT_GE(WORLD_CUP_ASIAN_QUALIFYING_SECTION, 0);
    // This section starts a year before the others, three years ahead of its finals. A game
    // created in 2000 belongs to the cycle of 1999, one created in 2001 waits for 2003, and 2004
    // still falls into the cycle of 2003.
    EXPECT_EQ(worldcup::asia_section_year(2000), 1999);
    EXPECT_EQ(worldcup::asia_section_year(2001), 2003);
    EXPECT_EQ(worldcup::asia_section_year(2004), 2003);
    EXPECT_EQ(worldcup::asia_section_year(2005), 2007);
    {
        // A game of 2001 waits for the cycle of 2003; the finals of 2002 restarting it keep that cycle.
        game_state().today = DATE::DATE_from_dmy(1, cup_dates::Jul, 2001);
        auto early = make(2001);
        game_state().today = DATE::DATE_from_dmy(20, cup_dates::Jul, 2002);
        early->start_new_season();
        EXPECT_EQ(early->season_year, 2003);
    }
    struct CASE {
        std::int32_t first, second;  // hosts of the 2006 finals
        // Numbered from 1. Ten groups of four take 40 sides, and each exempt host turns one group
        // into a group of three, which gives 39 or 38.
        std::vector<int> threes;     // first-round groups of three
        int direct;                  // second-round sides qualified at once
        bool playoff_winner_qualifies;
    };
    const CASE cases[] = {
        {-1, -1, {}, 4, false},
        {JAPAN, -1, {3}, 2, true},
        {JAPAN, SOUTH_KOREA, {5, 8}, 2, false},
    };
    for (const CASE& c : cases) {
        seed_random_numbers(21);
        set_hosts(2006, c.first, c.second);
        game_state().today = DATE::DATE_from_dmy(1, cup_dates::Jun, 2003);
        auto asia = make(2003);
        ASSERT_NE(asia, nullptr);
        ASSERT_EQ(asia->season_year, 2003);
        auto finals = world_cup(2006);
        set_comp_object(finals->id(), finals.get());
        const int before = finals->entrant_count;
        const std::string label = std::to_string(c.threes.size());
        // Nothing before the draw on 1 March 2004.
        play(*asia, DATE::DATE_from_dmy(20, cup_dates::Feb, 2004), 8);
        EXPECT_EQ(asia->running, 0) << label;
        // Starts two days before the end of the draw period and runs through 2 March, so the draw
        // of 1 March falls within it.
        play(*asia, DATE::DATE_from_dmy(29, cup_dates::Feb, 2004), 2);
        ASSERT_EQ(asia->running, 1) << label;
        std::set<std::int32_t> drawn;
        for (int g = 0; g < 10; ++g) {
            LEAGUE* group = asia->group(g);
            ASSERT_NE(group, nullptr) << label << " group " << g + 1;
            const bool three = std::find(c.threes.begin(), c.threes.end(), g + 1) != c.threes.end();
            EXPECT_EQ(group->table.size(), three ? 3u : 4u) << label << " group " << g + 1;
            for (const LEAGUE_TABLE_ROW& row : group->table.rows) EXPECT_TRUE(drawn.insert(+row.team).second) << label;
        }
        for (std::int32_t host : {c.first, c.second})
            if (host >= 0) {
                EXPECT_FALSE(drawn.count(side(host))) << label;
            }
        play(*asia, DATE::DATE_from_dmy(2, cup_dates::Mar, 2004), 660);
        ASSERT_TRUE(asia->is_completed(1, 1)) << label;
        // The ten group winners make the second round; its leaders are pushed at once.
        std::set<std::int32_t> winners, second_round;
        for (int g = 0; g < 10; ++g) winners.insert(asia->group_club(g, 0));
        int pushed_from_groups = 0;
        std::set<std::int32_t> pushed;
        for (int i = before; i < finals->entrant_count; ++i) pushed.insert(+finals->entrants[static_cast<std::size_t>(i)].side);
        // The first of the ten groups is the section object and the other nine fill stages 0 to 8.
        // The second round therefore has stages 9 and 10, the play-off 11 and the tie against
        // Europe 12.
        for (int s = 9; s <= 10; ++s) {
            auto* group = dynamic_cast<LEAGUE*>(asia->stages[static_cast<std::size_t>(s)].get());
            ASSERT_NE(group, nullptr) << label << " stage " << s;
            ASSERT_EQ(group->table.size(), 5u) << label;
            for (std::size_t row = 0; row < 5; ++row) {
                second_round.insert(+group->table[row].team);
                // The direct places are shared by two groups: 4 mean rows 0 and 1 of each, 2 mean
                // just row 0. Sides pushed later by way of the play-off stand lower and are left
                // out of this count.
                pushed_from_groups += pushed.count(+group->table[row].team) && row < static_cast<std::size_t>(c.direct / 2) ? 1 : 0;
            }
        }
        EXPECT_EQ(second_round, winners) << label;
        EXPECT_EQ(pushed_from_groups, c.direct) << label;
        auto* playoff = dynamic_cast<CUP*>(asia->stages[11].get());
        auto* tie = dynamic_cast<CUP*>(asia->stages[12].get());
        ASSERT_NE(playoff, nullptr) << label;
        ASSERT_NE(tie, nullptr) << label;
        std::int32_t playoff_winner = -1, playoff_loser = -1;
        // The conditional picks the variable to assign to, so the two entrants are sorted into
        // winner and loser in one step.
        for (const CUP_ENTRANT& e : playoff->entrants) (e.place == entrant_winner ? playoff_winner : playoff_loser) = e.team;
        // Without a European section the tie is a walkover for Asia's side.
        EXPECT_EQ(+tie->entrants[0].team, c.playoff_winner_qualifies ? playoff_loser : playoff_winner) << label;
        // The play-off winner reaches the finals in each form, either directly or by winning the
        // tie that follows. The loser gets there only where the winner has qualified directly and
        // leaves it the tie.
        EXPECT_EQ(pushed.count(playoff_winner), 1u) << label;
        EXPECT_EQ(pushed.count(playoff_loser), c.playoff_winner_qualifies ? 1u : 0u) << label;
        EXPECT_EQ(finals->entrant_count - before, c.direct + (c.playoff_winner_qualifies ? 2 : 1)) << label;
        set_comp_object(finals->id(), nullptr);
        // The finals of 2006 restart the cycle of 2007.
        game_state().today = DATE::DATE_from_dmy(20, cup_dates::Jul, 2006);
        asia->start_new_season();
        EXPECT_EQ(asia->season_year, 2007) << label;
        EXPECT_EQ(asia->running, 0) << label;
    }
}

TEST_F(ASIAN_SECTION, the_extra_block_round_trips_and_a_damaged_one_is_refused)
{
    seed_random_numbers(4);
    game_state().today = DATE::DATE_from_dmy(1, cup_dates::Jun, 2003);
    auto asia = make(2003);
    play(*asia, DATE::DATE_from_dmy(29, cup_dates::Feb, 2004), 100);
    const std::vector<std::uint8_t> bytes = asia->write_state();
    auto copy = make(2003);
    ASSERT_EQ(copy->read_state(bytes), 1) << get_debug_text();
    EXPECT_EQ(copy->write_state(), bytes);
    std::vector<std::uint8_t> block;
    asia->save_extra_to_disk(block);
    ASSERT_GE(block.size(), 5u + 4 * 40);
    std::vector<std::uint8_t> bad_exempt = block, bad_count = block, bad_side = block;
    // The block begins with one byte for the exempt nations and four for the count, followed by
    // the sides. Byte 4 is the highest of the count, so 0x40 makes it enormous, and the first side
    // starts at byte 5. The short block ends at 20, in the midst of the sides.
    bad_exempt[0] = 4;
    bad_count[4] = 0x40;
    for (int b = 0; b < 4; ++b) bad_side[5 + static_cast<std::size_t>(b)] = 0x7f;
    std::vector<std::uint8_t> shorter(block.begin(), block.begin() + 20);
    for (const std::vector<std::uint8_t>* damaged : {&bad_exempt, &bad_count, &bad_side, &shorter}) {
        const std::size_t errors = reports.error_count();
        std::span<const std::uint8_t> part(*damaged);
        // The damaged blocks go into the copy, which has served its purpose by then.
        EXPECT_EQ(copy->load_extra_from_disk(part), -1);
        EXPECT_GT(reports.error_count(), errors);
    }
}

// The World Cup's CONCACAF section: the Caribbean cup, the zone groups, the interzone play-off, the semi-final
// groups and the final group.
class CONCACAF_SECTION : public SOUTH_AMERICAN_SECTION {
protected:
    static std::unique_ptr<CUP> make(std::int16_t creation_year)
    {
        std::unique_ptr<COMP> made =
            construct_wc_concacaf_cup(creation_year, database_tables().comps.get(WORLD_CUP_CONCACAF_QUALIFYING_SECTION));
        return std::unique_ptr<CUP>(dynamic_cast<CUP*>(made.release()));
    }
    // Joins the table rows and the cup entrants of a stage, so the caller need not know whether it
    // is a group or a knock-out. A stage that has not been created gives an empty list.
    static std::vector<std::int32_t> teams_of(COMP* stage)
    {
        std::vector<std::int32_t> out;
        if (!stage) return out;
        for (const LEAGUE_TABLE_ROW& row : stage->table_rows()) out.push_back(+row.team);
        for (const CUP_ENTRANT& e : stage->cup_entrants()) out.push_back(+e.team);
        return out;
    }
};

TEST_F(CONCACAF_SECTION, the_2000_lists_play_through_to_three_qualifiers)
{
    ASSERT_GE(WORLD_CUP_CONCACAF_QUALIFYING_SECTION, 0);
    seed_random_numbers(13);
    game_state().today = DATE::DATE_from_dmy(2, cup_dates::Jan, 2000);
    auto cup = make(2000);
    ASSERT_NE(cup, nullptr);
    ASSERT_EQ(cup->season_year, 2000);
    // Round 1 pairs the list in order; Jamaica, the strongest of the first list, waits for the semi-finals.
    ASSERT_EQ(cup->entrants.size(), 24u);
    EXPECT_EQ(+cup->entrants[0].team, side(CUBA));
    EXPECT_EQ(+cup->entrants[1].team, side(CAYMAN_ISLANDS));
    for (const CUP_ENTRANT& e : cup->entrants) EXPECT_NE(+e.team, side(JAMAICA));
    const auto sorted = [](std::vector<std::int32_t> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(teams_of(cup->stages[0].get())), sorted({side(HONDURAS), side(GUATEMALA), side(BELIZE)}));
    EXPECT_EQ(sorted(teams_of(cup->stages[1].get())), sorted({side(EL_SALVADOR), side(PANAMA), side(NICARAGUA)}));
    auto finals = world_cup(2002);
    set_comp_object(finals->id(), finals.get());
    const int before = finals->entrant_count;
    play(*cup, DATE::DATE_from_dmy(3, cup_dates::Jan, 2000), 700);
    ASSERT_TRUE(cup->is_completed(1, 1));
    // Canada plays the interzone play-off; Costa Rica, Mexico and the United States head the semi-final groups.
    const std::vector<std::int32_t> playoff = teams_of(cup->stages[2].get());
    // Six sides make three ties. The search for -1 below makes sure that each place kept for a
    // side from an earlier stage was filled in time.
    ASSERT_EQ(playoff.size(), 6u);
    EXPECT_TRUE(std::count(playoff.begin(), playoff.end(), side(CANADA)));
    EXPECT_EQ(std::count(playoff.begin(), playoff.end(), -1), 0);
    // Listed in the order of the semi-final groups, which are stages 3 to 5 behind the two zone
    // groups and the interzone play-off. Stage 6 is the final group.
    const std::int32_t heads[3] = {side(COSTA_RICA), side(MEXICO), side(UNITED_STATES)};
    std::set<std::int32_t> semi_sides;
    for (int g = 0; g < 3; ++g) {
        const std::vector<std::int32_t> group = teams_of(cup->stages[static_cast<std::size_t>(3 + g)].get());
        ASSERT_EQ(group.size(), 4u) << g;
        EXPECT_TRUE(std::count(group.begin(), group.end(), heads[g])) << g;
        semi_sides.insert(group.begin(), group.end());
    }
    // Three groups of four with twelve different sides: none was entered both as a head and
    // through an earlier stage.
    EXPECT_EQ(semi_sides.size(), 12u);
    EXPECT_TRUE(semi_sides.count(side(JAMAICA)));
    auto* final_group = dynamic_cast<LEAGUE*>(cup->stages[6].get());
    ASSERT_NE(final_group, nullptr);
    ASSERT_EQ(final_group->table.size(), 6u);
    std::set<std::int32_t> pushed;
    for (int i = before; i < finals->entrant_count; ++i) pushed.insert(+finals->entrants[static_cast<std::size_t>(i)].side);
    for (std::size_t row = 0; row < 6; ++row) {
        EXPECT_EQ(final_group->table[row].fate, row < 3 ? fate_top_7 : fate_safe) << row;
        EXPECT_EQ(pushed.count(+final_group->table[row].team), row < 3 ? 1u : 0u) << row;
    }
    EXPECT_EQ(cup->defer_new_season(), 1);
    set_comp_object(finals->id(), nullptr);
    // The extra block: the counts and the 35 entries, those handed to a stage emptied.
    std::vector<std::uint8_t> block;
    cup->save_extra_to_disk(block);
    // Seven bytes of counts and 35 four-byte sides make 147 bytes. The first side therefore begins
    // at byte 7, where the damaged id is written below.
    ASSERT_EQ(block.size(), 7u + 4 * 35);
    std::span<const std::uint8_t> rest(block);
    EXPECT_EQ(cup->load_extra_from_disk(rest), 1);
    std::vector<std::uint8_t> again;
    cup->save_extra_to_disk(again);
    EXPECT_EQ(again, block);
    std::vector<std::uint8_t> bad_counts = block, bad_side = block, shorter(block.begin(), block.end() - 1);
    bad_counts[1] = 2;
    for (int b = 0; b < 4; ++b) bad_side[7 + static_cast<std::size_t>(b)] = 0x7f;
    for (const std::vector<std::uint8_t>* damaged : {&bad_counts, &bad_side, &shorter}) {
        const std::size_t errors = reports.error_count();
        std::span<const std::uint8_t> part(*damaged);
        EXPECT_EQ(cup->load_extra_from_disk(part), -1);
        EXPECT_GT(reports.error_count(), errors);
    }
    // The finals of 2002 restart the cycle of 2004.
    game_state().today = DATE::DATE_from_dmy(20, cup_dates::Jul, 2002);
    cup->start_new_season();
    EXPECT_EQ(cup->season_year, 2004);
    // Unlike the Asian and South American sections, which stand at 0 until their draw or start,
    // this one runs from the moment it is restarted, with its zone groups already built.
    EXPECT_EQ(cup->running, 1);
    EXPECT_NE(cup->stages[0].get(), nullptr);
}

TEST_F(CONCACAF_SECTION, a_host_of_the_second_list_shortens_a_zone_group_and_the_final_places)
{
    seed_random_numbers(17);
    set_hosts(2006, UNITED_STATES, -1);
    game_state().today = DATE::DATE_from_dmy(1, cup_dates::Jun, 2003);
    auto cup = make(2003);
    ASSERT_EQ(cup->season_year, 2004);
    std::vector<std::uint8_t> counts;
    cup->save_extra_to_disk(counts);
    ASSERT_GE(counts.size(), 3u);
    // The first byte is the number of exempt nations, and the next two split it by list. The
    // United States belong to the second one, hence 1, 0 and 1.
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[2], 1);
    EXPECT_EQ(teams_of(cup->stages[0].get()).size(), 3u);
    EXPECT_EQ(teams_of(cup->stages[1].get()).size(), 2u);
    auto* zone = dynamic_cast<LEAGUE*>(cup->stages[1].get());
    ASSERT_NE(zone, nullptr);
    // Two sides are left in the zone group and meet home and away, so two match days are enough.
    EXPECT_EQ(zone->match_day_count, 2);
    auto finals = world_cup(2006);
    set_comp_object(finals->id(), finals.get());
    const int before = finals->entrant_count;
    // 950 days from 2 June 2003 lead into January 2006, past the final group and before the finals
    // of that summer.
    play(*cup, DATE::DATE_from_dmy(2, cup_dates::Jun, 2003), 950);
    ASSERT_TRUE(cup->is_completed(1, 1));
    EXPECT_EQ(finals->entrant_count - before, 2);
    std::set<std::int32_t> all;
    // The seven stages and the cup's own first round together cover each place where the host
    // could have slipped in.
    for (int s = 0; s < 7; ++s)
        for (std::int32_t t : teams_of(cup->stages[static_cast<std::size_t>(s)].get())) all.insert(t);
    for (const CUP_ENTRANT& e : cup->entrants) all.insert(+e.team);
    EXPECT_FALSE(all.count(side(UNITED_STATES)));
    set_comp_object(finals->id(), nullptr);
}

TEST_F(ASIAN_SECTION, the_tie_meets_the_european_runner_up_drawn_for_it)
{
    seed_random_numbers(8);
    game_state().today = DATE::DATE_from_dmy(1, cup_dates::Jun, 2003);
    auto asia = make(2003);
    std::unique_ptr<COMP> europe = construct_wc_europe_league(2003, database_tables().comps.get(WORLD_CUP_EUROPEAN_QUALIFYING_SECTION));
    ASSERT_EQ(europe->season_year, 2004);
    auto finals = world_cup(2006);
    set_comp_object(finals->id(), finals.get());
    set_comp_object(europe->id(), europe.get());
    // The two sections are advanced together, one day at a time. The tie needs the side that the
    // European section sets aside, and play() also moves the game's date, so playing one section
    // to its end first would put the other out of step. Europe goes first on each day.
    for (DATE day = DATE::DATE_from_dmy(20, cup_dates::Feb, 2004); day < DATE::DATE_from_dmy(20, cup_dates::Dec, 2005);
         day = day.add_days(1)) {
        // A length of 0 plays this single day, with all three parts and the closing update.
        play(*europe, day, 0);
        play(*asia, day, 0);
    }
    ASSERT_TRUE(europe->is_completed(1, 1));
    ASSERT_TRUE(asia->is_completed(1, 1));
    auto* tie = dynamic_cast<CUP*>(asia->stages[12].get());
    ASSERT_NE(tie, nullptr);
    ASSERT_EQ(tie->entrants.size(), 2u);
    EXPECT_EQ(+tie->entrants[1].team, intercomp::get_intercontinental_team(europe.get()));
    EXPECT_GE(+tie->entrants[1].team, 0);
    // The winner of the tie, whichever section it comes from, is pushed once.
    const std::int32_t winner = tie->entrants[0].place == entrant_winner ? tie->entrants[0].team : tie->entrants[1].team;
    int found = 0;
    for (int i = 0; i < finals->entrant_count; ++i) found += finals->entrants[static_cast<std::size_t>(i)].side == winner ? 1 : 0;
    EXPECT_EQ(found, 1);
    set_comp_object(europe->id(), nullptr);
    set_comp_object(finals->id(), nullptr);
}
