// The staff records: the saved member, careers and points, the daily and season calls, the manager picks,
// the event operations and their chains, and the history lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/blob_list.h"
#include "base/comp_text.h"
#include "code/award/records/hall_of_fame.h"
#include "code/award/records/staff_records.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/league.h"
#include "code/comp/league_table_row.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/people.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"
#include "tests/award/records_world.h"
#include "tests/support/test_comp.h"

namespace records_test {
namespace {

// A competition whose matches have a set importance and whose table is given by the test.
class IMPORTANCE_COMP : public test_support::TEST_COMP {
public:
    using TEST_COMP::TEST_COMP;
    // The fixture is ignored, so the points of a match depend only on the values a test sets. A
    // stage built from this class can answer with another importance than its league.
    std::uint8_t get_match_importance(const FIXTURE&, int, std::uint8_t*) override { return importance; }
    // The span is a view into rows, so a test fills the vector before asking for the table;
    // resizing it would leave an earlier span dangling.
    std::span<const LEAGUE_TABLE_ROW> table_rows() const override { return rows; }
    std::uint8_t importance = 10;
    std::vector<LEAGUE_TABLE_ROW> rows;
};

// Adds to the records world a league as competition 0 with clubs 0 to 3, fresh staff records and a
// zeroed match block. In this world staff member n manages club n, which is why the tests use the
// same number for both.
class STAFF_RECORDS_TEST : public RECORDS_WORLD {
protected:
    void SetUp() override
    {
        RECORDS_WORLD::SetUp();
        // The table of competition objects is sized to the allocated competitions before the
        // league is put in it.
        reset_comp_objects(database_tables().comps.allocated());
        database_tables().comps[0].reputation = 10;
        league = std::make_unique<IMPORTANCE_COMP>(0, 2001, std::vector<std::int32_t>{0, 1, 2, 3});
        // The table gets a plain pointer; the league stays owned by the fixture, whose members are
        // destroyed only after TearDown has reset the table.
        set_comp_object(0, league.get());
        records = std::make_unique<STAFF_RECORDS>();
        std::memset(&stats, 0, sizeof stats);
    }
    void TearDown() override
    {
        // The records go first, while the override for the folder of their history files and the
        // world they refer to are still in place.
        records.reset();
        RECORDS_WORLD::TearDown();
    }
    // Builds a played match outside any stage: stage_index -1 leaves the competition itself in
    // charge. Kind 2 is a match that counts, against kind 1 for a friendly. The extra-time goals
    // are marked as unplayed, because the 0 left by memset would be a score.
    FIXTURE fixture(std::int32_t home, std::int32_t away, int home_goals, int away_goals, std::int32_t comp = 0)
    {
        FIXTURE f;
        std::memset(&f, 0, sizeof f);
        f.comp_id = comp;
        f.home_id = home;
        f.away_id = away;
        f.kind = 2;
        f.stage_index = -1;
        f.home_goals = static_cast<std::uint8_t>(home_goals);
        f.away_goals = static_cast<std::uint8_t>(away_goals);
        f.home_goals_extra = f.away_goals_extra = unplayed_goals;
        return f;
    }
    // Dereferences the result unchecked, so it is only for staff who have a career; an empty human
    // slot gives null. The reference belongs to the current records object, so tests that replace
    // it call this again.
    MANAGER_CAREER& career(std::int32_t staff) { return *records->get_manager_career(&database_tables().staff[staff], 1); }
    // A missing list counts as 0. Flags of 0 keep every kind of entry.
    int chain_length(std::int32_t staff, int flags = 0)
    {
        std::unique_ptr<BLOB_LIST> list = records->get_staff_history(&database_tables().staff[staff], flags);
        return list ? list->count : 0;
    }
    // Gives the kinds in the order of the list, so a test can check both which entries were
    // written and how they are ordered.
    std::vector<std::uint8_t> kinds(std::int32_t staff)
    {
        std::vector<std::uint8_t> out;
        std::unique_ptr<BLOB_LIST> list = records->get_staff_history(&database_tables().staff[staff], 0);
        for (BLOB_NODE* n = list ? list->head : nullptr; n; n = n->next)
            out.push_back(static_cast<const STAFF_HISTORY_ENTRY*>(n->item())->kind);
        return out;
    }

    std::unique_ptr<IMPORTANCE_COMP> league;
    // Some tests replace the object halfway, which starts all tallies and points from zero again.
    std::unique_ptr<STAFF_RECORDS> records;
    MATCH_STATS_BLOCK stats;
};

TEST_F(STAFF_RECORDS_TEST, the_member_round_trips_byte_for_byte_and_a_short_one_is_refused)
{
    const DATABASE_TABLES& t = database_tables();
    career(0).points_this_year = 1234;
    // Gives one staff chain and one club chain an entry, so the round trip covers more than empty
    // chains.
    records->add_job_change(&database_tables().staff[1], &database_tables().clubs[1], 0);
    const std::vector<std::uint8_t> bytes = records->write_member();
    // The member is 210 bytes for each career, one per non-player and 16 more, then 8 bytes of
    // chain for each staff member and each club, and 4 bytes at the end.
    const std::size_t expected = 210u * (static_cast<std::size_t>(t.non_players.count) + 16) + 8u * t.staff.count + 8u * t.clubs.count + 4;
    ASSERT_EQ(bytes.size(), expected);
    STAFF_RECORDS again;
    // The second argument is the version of the save and decides the career size: -260000 is read
    // with 210 bytes, -254000 further down with 206.
    ASSERT_TRUE(again.read_member(bytes, -260000));
    EXPECT_EQ(again.write_member(), bytes);
    EXPECT_EQ(+again.staff_chain(1).last, +records->staff_chain(1).last);

    // An older save keeps 206-byte careers: league points this month start at 0.
    std::vector<std::uint8_t> old;
    for (std::size_t c = 0; c < static_cast<std::size_t>(t.non_players.count) + 16; ++c) {
        // Takes the first 206 bytes of each 210-byte career, which drops the league points of the
        // month at its end.
        std::vector<std::uint8_t> one(bytes.begin() + static_cast<std::ptrdiff_t>(c * 210), bytes.begin() + static_cast<std::ptrdiff_t>(c * 210 + 206));
        // Bytes 202 to 205 are the last field of the short career. Four equal bytes read as
        // 0x11111111 in either byte order.
        if (c == 0) std::memset(one.data() + 202, 0x11, 4);  // points this month
        old.insert(old.end(), one.begin(), one.end());
    }
    // The chains and the closing bytes are the same in both forms, so they are appended as they
    // are.
    old.insert(old.end(), bytes.begin() + static_cast<std::ptrdiff_t>((t.non_players.count + 16) * 210), bytes.end());
    ASSERT_TRUE(again.read_member(old, -254000));
    EXPECT_EQ(+again.careers()[0].points_this_year, 1234);
    EXPECT_EQ(+again.careers()[0].points_this_month, 0x11111111);
    EXPECT_EQ(+again.careers()[0].league_points_this_month, 0);

    // Short, or one byte too many: refused with a report, nothing changed.
    EXPECT_FALSE(again.read_member(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1), -260000));
    // The size has to match exactly, so one byte more is refused just as one byte less.
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(again.read_member(longer, -260000));
    EXPECT_EQ(reports.error_count(), 2u);
    // Still the value of the older save read before: a refused member must not leave a half-read
    // state behind.
    EXPECT_EQ(+again.careers()[0].points_this_month, 0x11111111);
}

TEST_F(STAFF_RECORDS_TEST, results_give_tallies_and_points_mirrored_for_home_and_away)
{
    stats.teams[0].goals = 2;
    stats.teams[1].goals = 1;
    records->process_fixture(fixture(0, 1, 2, 1), stats);
    // performance 50 x 2 + bonus 900 = 1000; points = 10 x (5000 / 500) x 10 x 1000 x 50 / 100000.
    EXPECT_EQ(+career(0).wins, 1);
    EXPECT_EQ(+career(0).points_this_year, 500);
    EXPECT_EQ(+career(1).defeats, 1);
    // The loser has 50 x 1 goal and no bonus, so 10 x 10 x 10 x 50 x 50 / 100000 = 25.
    EXPECT_EQ(+career(1).points_this_year, 25);
    EXPECT_EQ(+career(0).league_points_this_month, 500);

    // Fresh records, so the second match is counted from zero and can be compared with the first.
    records = std::make_unique<STAFF_RECORDS>();
    stats.teams[0].goals = 1;
    stats.teams[1].goals = 2;
    // The same result seen from the other side: club 0 now wins away. The block's team 0 is the
    // home side, so its goals were swapped too.
    records->process_fixture(fixture(1, 0, 1, 2), stats);
    EXPECT_EQ(+career(0).wins, 1);
    EXPECT_EQ(+career(0).points_this_year, 500);
    EXPECT_EQ(+career(1).points_this_year, 25);

    // A draw: 300 each and a draw each; a friendly counts nothing.
    records = std::make_unique<STAFF_RECORDS>();
    std::memset(&stats, 0, sizeof stats);
    records->process_fixture(fixture(0, 1, 0, 0), stats);
    EXPECT_EQ(+career(0).draws, 1);
    EXPECT_EQ(+career(1).draws, 1);
    EXPECT_EQ(+career(0).points_this_year, 150);
    FIXTURE friendly = fixture(0, 1, 3, 0);
    // Kind 1 makes it a friendly. The 3-0 win would otherwise have raised the games to 2.
    friendly.kind = 1;
    records->process_fixture(friendly, stats);
    EXPECT_EQ(+career(0).games, 1);
}

TEST_F(STAFF_RECORDS_TEST, a_stage_fixture_takes_the_stage_importance)
{
    auto stage = std::make_unique<IMPORTANCE_COMP>(0, 2001);
    stage->importance = 20;
    // The fixture below carries the same index, 0, and so finds this stage in the league's list.
    stage->stage_index = 0;
    league->stages.push_back(std::move(stage));
    league->stage_count = 1;
    league->last_stage = 0;
    FIXTURE f = fixture(0, 1, 0, 0);
    f.stage_index = 0;
    records->process_fixture(f, stats);
    // A goalless draw is worth 300, so with the stage's 20 it gives 10 x 10 x 20 x 300 x 50 /
    // 100000 = 300. The league's own 10 would have given 150.
    EXPECT_EQ(+career(0).points_this_year, 300);
}

TEST_F(STAFF_RECORDS_TEST, the_month_resets_and_the_new_year_hands_over_once)
{
    HALL_OF_FAME hall{HALL_OF_FAME::EMPTY{}};
    set_hall_of_fame(&hall);
    STAFF& human = test_support::make_human_manager(0, 5);
    // Without a non-player record the human must still get a career, which the calls for staff 24
    // below rely on.
    human.non_player = -1;
    // Months count from 0, so this is 30 December. The first pass runs before any points are set,
    // so that whatever it does on its first day cannot touch them.
    records->daily_update(DATE::DATE_from_dmy(30, 11, 2001));
    career(24).points_this_year = 800;
    career(24).points_this_month = 90;
    career(0).points_this_year = 700;
    records->daily_update(DATE::DATE_from_dmy(31, 11, 2001));
    // The last day of the month resets nothing; the points go only when the first day of the next
    // one is processed.
    EXPECT_EQ(+career(24).points_this_month, 90);
    // The game's own day is moved along with the argument, so the records and the hall of fame see
    // the same new year.
    game_state().today = DATE::DATE_from_dmy(1, 0, 2002);
    records->daily_update(game_state().today);
    EXPECT_EQ(+career(24).points_this_month, 0);
    EXPECT_EQ(+career(24).points_this_year, 0);
    EXPECT_EQ(+career(0).points_this_year, 0);
    HALL_OF_FAME_ENTRY e;
    hall.get_entry(0, 0, e);
    EXPECT_EQ(+e.score, 800u);
    hall.get_entry(0, 1, e);
    EXPECT_EQ(+e.score, 0u);  // the computer manager is not entered
    // Points of a later match the same day are kept by the later passes.
    career(24).points_this_year = 50;
    // A second pass on 1 January must not hand over again, or the 50 points just won would be
    // lost.
    records->daily_update(game_state().today);
    EXPECT_EQ(+career(24).points_this_year, 50);
    // An empty human slot has no career.
    EXPECT_EQ(records->get_manager_career(&database_tables().staff[30], 1), nullptr);
    // The hall is a local object, so the global pointer is cleared before it goes out of scope.
    set_hall_of_fame(nullptr);
}

TEST_F(STAFF_RECORDS_TEST, a_season_end_merges_national_side_points_and_enters_the_nation)
{
    HALL_OF_FAME hall{HALL_OF_FAME::EMPTY{}};
    set_hall_of_fame(&hall);
    // This human has both a club and a national side, and both belong to nation 0, as the two
    // checks below confirm.
    STAFF& human = test_support::make_human_manager(0, 5, 24);
    MANAGER_CAREER& c = career(human.id);
    EXPECT_EQ(+c.club_nation, 0);
    EXPECT_EQ(+c.national_side_nation, 0);
    c.club_nation_points = 300;
    c.national_side_points = 200;
    KEY_NATION calendar;
    // The season end is told only which nation it is for; both of the manager's point counts are
    // tied to that nation.
    calendar.nation = database_tables().nations.get(0);
    records->end_nation_season(calendar);
    // Both links are cleared and the points zeroed, so the same points cannot be entered a second
    // time.
    EXPECT_EQ(+c.club_nation, -1);
    EXPECT_EQ(+c.national_side_nation, -1);
    EXPECT_EQ(+c.club_nation_points, 0);
    HALL_OF_FAME_ENTRY e;
    hall.get_entry(7, 0, e);  // England's category
    // The two counts go in as one entry: 300 from the club and 200 from the national side make
    // 500.
    EXPECT_EQ(+e.score, 500u);
    set_hall_of_fame(nullptr);
}

TEST_F(STAFF_RECORDS_TEST, the_best_league_manager_needs_two_weeks_in_the_job_and_a_league)
{
    league->rows.resize(3);
    for (int i = 0; i < 3; ++i) league->rows[static_cast<std::size_t>(i)].team = i;
    // The managers of clubs 0, 1 and 2 have 100, 200 and 300 points, so staff 2 leads whenever he
    // is allowed to.
    for (int i = 0; i < 3; ++i) career(i).league_points_this_month = 100 * (i + 1);
    // Thirteen days in the job is one too few, so the award falls to staff 1 with 200. With 14
    // days, the first number that qualifies, staff 2 gets it.
    database_tables().staff[2].club_joined = game_state().today.subtract_days(13);
    EXPECT_EQ(records->get_best_league_manager(0), &database_tables().staff[1]);
    database_tables().staff[2].club_joined = game_state().today.subtract_days(14);
    EXPECT_EQ(records->get_best_league_manager(0), &database_tables().staff[2]);
    // A cup has no best league manager: the answer is null, with the only report of this test.
    league->kind = comp_kind_cup;
    EXPECT_EQ(records->get_best_league_manager(0), nullptr);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(STAFF_RECORDS_TEST, two_of_five_managers_qualify_for_the_top_managers)
{
    DATABASE_TABLES& t = database_tables();
    std::vector<CLUB*> clubs;
    for (int i = 0; i < 5; ++i) {
        clubs.push_back(&t.clubs[i]);
        career(i).club_nation_points = 100 * i;
        // Managers 1 and 3 have played 5 games and the others none, so manager 4 drops out in
        // spite of the most points, 400.
        career(i).games = i == 1 || i == 3 ? 5 : 0;
    }
    const int kept = records->pick_top_managers(clubs.data(), 5);
    ASSERT_EQ(kept, 2);
    // The array is reordered in place and the result says how many of its first places count: club
    // 3 with 300 points, then club 1 with 100.
    EXPECT_EQ(+clubs[0]->id, 3);
    EXPECT_EQ(+clubs[1]->id, 1);
}

TEST_F(STAFF_RECORDS_TEST, list_flags_keep_kind_ranges_and_0_keeps_all)
{
    STAFF& person = database_tables().staff[4];
    // One kind from each range: 5 is an honour, 51 an award, 101 a transfer and 150 a job, while
    // 220 shows up only in the unfiltered list. Hence 1 entry for awards and 2 for honours with
    // jobs.
    for (const std::uint8_t kind : {std::uint8_t{5}, std::uint8_t{51}, std::uint8_t{101}, std::uint8_t{150}, std::uint8_t{220}}) {
        STAFF_HISTORY_ENTRY e{};
        e.kind = kind;
        records->add_staff_entry(person, e);
    }
    EXPECT_EQ(chain_length(4), 5);
    EXPECT_EQ(chain_length(4, history_awards), 1);
    EXPECT_EQ(chain_length(4, history_honours | history_jobs), 2);
    // A reused slot starts an empty chain, written over the old one's records.
    records->clear_staff_history(&person);
    EXPECT_EQ(chain_length(4), 0);
    STAFF_HISTORY_ENTRY e{};
    e.kind = 3;
    records->add_staff_entry(person, e);
    // Only the new entry is reached, so the records of the former holder no longer belong to the
    // chain.
    EXPECT_EQ(kinds(4), std::vector<std::uint8_t>{3});
}

TEST_F(STAFF_RECORDS_TEST, honours_move_reputations_within_their_limits)
{
    DATABASE_TABLES& t = database_tables();
    // With 20, the level to which a title lifts the manager is 20 x 400 = 8000.
    t.comps[0].reputation = 20;
    const struct {
        int before, after;
    } champions[] = {{9000, 9750}, {9900, 10000}, {10000, 10000}};
    // The club's reputation is set anew for each round, but the manager's carries over, so the
    // rounds have to run in this order: 8000, then 8000 + 1311 = 9311, then 10622 held at 10000.
    for (const auto& c : champions) {
        t.clubs[0].reputation = static_cast<std::int16_t>(c.before);
        records->add_league_champions(&t.clubs[0], &t.comps[0]);
        EXPECT_EQ(+t.clubs[0].reputation, c.after) << c.before;
        // The manager's 1000 is lifted to c x 400 by the first title, then raised by 1311 and capped.
        EXPECT_EQ(+t.non_players[0].current_reputation, c.before == 9000 ? 8000 : c.before == 9900 ? 9311 : 10000);
    }
    EXPECT_EQ(+career(0).leagues_won, 3);
    t.clubs[1].reputation = 9800;
    records->add_promotion(&t.clubs[1], &t.comps[0], 100);
    // The rise from 9800 stops at 10000, the same ceiling as for a title.
    EXPECT_EQ(+t.clubs[1].reputation, 10000);
    t.clubs[2].reputation = 1000;
    records->add_relegation(&t.clubs[2], &t.comps[0]);
    EXPECT_EQ(+t.clubs[2].reputation, 750);
    // Every honour writes the club's chain and the manager's.
    EXPECT_EQ(kinds(0), (std::vector<std::uint8_t>{5, 5, 5}));
    std::unique_ptr<BLOB_LIST> club = records->get_club_history(&t.clubs[2], 0);
    ASSERT_TRUE(club);
    EXPECT_EQ(static_cast<const CLUB_EVENT_ENTRY*>(club->head->item())->kind, 9);
    EXPECT_EQ(entry_field(club->head->item(), 9), 0);
}

// Squad players as the honours reach them: their league appearances, and each contract's happiness change.
struct SQUAD_EFFECTS : PLAYER_STATS_SERVICES, CAREER_EFFECT_CALLS {
    std::map<std::int32_t, double> appearances;  // by PLAYER id
    // Mutable because the service method that fills it is const. Reading a missing id with []
    // gives 0, so a player who was never rewarded checks as 0.
    mutable std::map<std::int32_t, int> happiness;  // by STAFF id
    // Answers only for scope 2 and column 1, the league appearances asked for by the honours. Any
    // other question, or a player not in the map, gets the caller's fallback.
    double get_stat(const PLAYER& player, int scope, int column, double fallback) const override
    {
        const auto it = appearances.find(+player.id);
        return scope == 2 && column == 1 && it != appearances.end() ? it->second : fallback;
    }
    // Changes are added up, so a player rewarded twice for one honour would show double the
    // amount.
    void change_contract_happiness(const STAFF& person, const CLUB&, int change) const override { happiness[+person.id] += change; }
};

class HONOURS_LEAGUE : public LEAGUE {
public:
    // A real league, set up with just the fields the honours need. Four clubs over 2 rounds give
    // each club 3 x 2 = 6 games.
    explicit HONOURS_LEAGUE(std::int32_t comp)
    {
        record = database_tables().comps.get(comp);
        season_year = 2001;
        round_count = 2;
        const std::int32_t clubs[4] = {0, 1, 2, 3};
        make_table(clubs);
    }
};

// Staff 1 and 2 play for club 0 (its squad's first two places).
void make_squad_of_club_0()
{
    DATABASE_TABLES& t = database_tables();
    test_support::allocate_with_ids(t.players, 2);
    for (std::int32_t p = 0; p < 2; ++p) {
        // Player p belongs to staff member p + 1, because staff 0 is already the manager of club
        // 0. The squad holds staff ids, not player ids.
        STAFF& person = t.staff[p + 1];
        person.player = p;
        person.club = 0;
        t.players[p].morale = 10;
        t.clubs[0].squad[p] = p + 1;
    }
}

TEST_F(STAFF_RECORDS_TEST, champions_reward_fringe_players_at_the_threshold_without_an_entry)
{
    make_squad_of_club_0();
    DATABASE_TABLES& t = database_tables();
    // Competition 1 is used because the fixture's own league already stands as competition 0.
    HONOURS_LEAGUE league1(1);
    set_comp_object(1, &league1);
    ASSERT_EQ(league1.games_per_team, 6);  // four clubs meeting twice: the threshold is trunc(6 x 0.33) = 1
    SQUAD_EFFECTS effects;
    // Keyed by player id, while happiness is keyed by staff id: player 0 with 1 appearance is
    // staff 1, and player 1 with 2 appearances is staff 2.
    effects.appearances = {{0, 1.0}, {1, 2.0}};
    // Both services are installed for this scope only and are declared after effects, so they are
    // withdrawn before the object they point to is gone.
    SCOPED_SERVICE<PLAYER_STATS_SERVICES> stats_service{&effects};
    SCOPED_SERVICE<CAREER_EFFECT_CALLS> effect_service{&effects};
    records->add_league_champions(&t.clubs[0], &t.comps[1]);
    // Staff 1, with exactly the threshold, is a fringe player; staff 2, above it, a champion.
    EXPECT_EQ(effects.happiness[1], 50);
    EXPECT_EQ(chain_length(1), 0);
    EXPECT_EQ(effects.happiness[2], 100);
    EXPECT_EQ(kinds(2), (std::vector<std::uint8_t>{5}));
    // The league is local, so its pointer is taken out of the table before it is destroyed.
    set_comp_object(1, nullptr);
}

TEST_F(STAFF_RECORDS_TEST, cup_winners_squad_is_rewarded_only_by_a_cup_worth_the_clubs_reputation)
{
    make_squad_of_club_0();
    DATABASE_TABLES& t = database_tables();
    SQUAD_EFFECTS effects;
    SCOPED_SERVICE<CAREER_EFFECT_CALLS> effect_service{&effects};
    // The final's block names staff 1 for club 0 (home); staff 2 did not play in it.
    std::memset(&stats, 0xFF, sizeof stats);
    stats.teams[0].lines[0].person = 1;
    const struct {
        int cup_reputation;
        int rewarded;  // happiness of each squad player
    } cases[] = {{10, 0}, {20, 100}};  // 10 x 400 is below the club's 5000; 20 x 400 is not, after the cup's rise
    for (const auto& c : cases) {
        t.comps[2].reputation = static_cast<std::int8_t>(c.cup_reputation);
        // Set back for each round, because winning the cup raises it and the second round would
        // otherwise start from a higher value.
        t.clubs[0].reputation = 5000;
        // Without this the second round's sum would include the first one's changes.
        effects.happiness.clear();
        const FIXTURE final = fixture(0, 1, 2, 1, 2);
        records->add_cup_winners(&t.clubs[0], &final, &stats);
        EXPECT_EQ(effects.happiness[1], c.rewarded) << c.cup_reputation;
        EXPECT_EQ(effects.happiness[2], c.rewarded) << c.cup_reputation;
    }
    // Each final gave its player an entry, whatever the cup's worth; the squad player who did not play has none.
    EXPECT_EQ(kinds(1), (std::vector<std::uint8_t>{0, 0}));
    EXPECT_EQ(chain_length(2), 0);
}

TEST_F(STAFF_RECORDS_TEST, a_transfer_with_two_part_exchange_players_writes_three_three_and_one_each)
{
    DATABASE_TABLES& t = database_tables();
    // Each pair begins with the staff id of a player going the other way, here staff 10 and 11.
    const STAFF_RECORDS::PART_EXCHANGE exchange[] = {{10, 11}, {11, 11}};
    t.staff[9].club_job = 11;
    records->add_transfer(t.staff[9], &t.clubs[1], &t.clubs[0], 500000, 11, exchange);
    // Club 0 buys staff 9, entry 100, and gives up two players, entry 101 twice. The manager of
    // club 1 has the mirrored entries, and each player moved has a single 102.
    EXPECT_EQ(kinds(0), (std::vector<std::uint8_t>{100, 101, 101}));
    EXPECT_EQ(kinds(1), (std::vector<std::uint8_t>{101, 100, 100}));
    EXPECT_EQ(kinds(9), std::vector<std::uint8_t>{102});
    EXPECT_EQ(kinds(10), std::vector<std::uint8_t>{102});
    EXPECT_EQ(kinds(11), std::vector<std::uint8_t>{102});
    EXPECT_EQ(+career(0).highest_fee_paid.fee, 500000);
    EXPECT_EQ(+career(0).players_sold, 2);
}

// The history files written in a stretch (nested, with a chain emptied for reuse, read halfway) end with the
// bytes and chains of the same entries written one by one, and the read halfway sees the entries so far.
TEST_F(STAFF_RECORDS_TEST, entries_of_a_stretch_write_the_bytes_of_entries_written_one_by_one)
{
    DATABASE_TABLES& t = database_tables();
    const STAFF_RECORDS::PART_EXCHANGE exchange[] = {{10, 11}};
    t.staff[9].club_job = 11;
    struct RUN {
        std::string staff_bytes, club_bytes;
        std::vector<std::int32_t> chains;
        std::vector<std::uint8_t> halfway;
    };
    // Reads the files from disk and not through the records object, so only what has really been
    // written is compared.
    const auto bytes_of = [](const char* name) {
        std::ifstream in(get_data_path("ZEV_TEMP", name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const auto play = [&](bool stretched) {
        // The old records object is destroyed before its files are deleted, and both runs thus
        // start without files.
        records.reset();
        std::remove(get_data_path("ZEV_TEMP", staff_history_file_name));
        std::remove(get_data_path("ZEV_TEMP", club_history_file_name));
        records = std::make_unique<STAFF_RECORDS>();
        // Entries before the stretch put the chains' last slots in the files' first pages.
        records->add_transfer(t.staff[9], &t.clubs[1], &t.clubs[0], 500000, 11, exchange);
        records->add_job_change(&t.staff[2], &t.clubs[2], 2);
        RUN run;
        if (stretched) {
            // Opened twice on purpose: only the second end may close the stretch.
            records->begin_entry_stretch();
            records->begin_entry_stretch();
        }
        records->add_transfer(t.staff[9], &t.clubs[0], &t.clubs[3], 250000, 11, {});
        // Empties the chain of staff 10, who already has an entry from the first transfer, so the
        // next one starts the chain again inside the stretch.
        records->clear_staff_history(&t.staff[10]);
        records->add_transfer(t.staff[10], &t.clubs[1], &t.clubs[2], 0, 11, {});
        if (stretched) records->end_entry_stretch();  // the inner end: the stretch goes on
        // Read while the outer stretch is still open, so entries not yet in the file have to be
        // found as well.
        run.halfway = kinds(0);
        records->add_job_change(&t.staff[3], &t.clubs[3], 0);
        records->add_transfer(t.staff[9], &t.clubs[3], &t.clubs[1], 100000, 11, exchange);
        if (stretched) records->end_entry_stretch();
        // Both files are read while the records object is still alive, so the outer end itself
        // must have completed the writing.
        run.staff_bytes = bytes_of(staff_history_file_name);
        run.club_bytes = bytes_of(club_history_file_name);
        // Chains are compared as well as bytes, since equal files with different first or last
        // slots would still read differently.
        for (std::int32_t s = 0; s < 12; ++s)
            for (const HISTORY_CHAIN c : {records->staff_chain(s), records->club_chain(s % test_support::world_club_count)})
                run.chains.insert(run.chains.end(), {c.first, c.last});
        return run;
    };
    const RUN single = play(false);
    const RUN stretch = play(true);
    // A missing file reads as an empty string, and two empty strings would pass the comparisons
    // below.
    ASSERT_FALSE(single.staff_bytes.empty());
    ASSERT_FALSE(single.club_bytes.empty());
    EXPECT_EQ(stretch.staff_bytes, single.staff_bytes);
    EXPECT_EQ(stretch.club_bytes, single.club_bytes);
    EXPECT_EQ(stretch.chains, single.chains);
    EXPECT_EQ(stretch.halfway, single.halfway);
    // The 100 and the first 101 come from the transfer before the stretch, with its one exchange
    // player. The last 101 is the sale of staff 9 to club 3, made inside the stretch.
    EXPECT_EQ(single.halfway, (std::vector<std::uint8_t>{100, 101, 101}));
    EXPECT_TRUE(reports.boxes().empty());
}

TEST_F(STAFF_RECORDS_TEST, job_changes_keep_finished_spans_and_name_the_manager_in_the_club_chain)
{
    DATABASE_TABLES& t = database_tables();
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    const STAFF& manager = t.staff[0];
    career(0);  // the current job is filled on the start date
    // Months count from 0, so the first job runs from 1 July to 1 October 2001.
    game_state().today = DATE::DATE_from_dmy(1, 9, 2001);
    // The last argument is the kind of change: 2 is a dismissal, 1 a new job and 0 leaving of his
    // own accord. The club link in the staff record is not part of the call, so the test changes
    // it afterwards.
    records->add_job_change(&manager, &t.clubs[0], 2);
    t.staff[0].club = -1;
    EXPECT_EQ(+career(0).current_club, -1);
    EXPECT_EQ(+career(0).shortest_job.club, 0);
    // The first finished job is the shortest and the longest at once, and its span ends on the day
    // of the change.
    EXPECT_EQ(DATE(career(0).longest_job.end), game_state().today);
    records->add_job_change(&manager, &t.clubs[5], 1);
    t.staff[0].club = 5;
    EXPECT_EQ(+career(0).current_club, 5);
    EXPECT_EQ(career(0).club_jobs, 2);
    EXPECT_EQ(+career(0).shortest_job.club, 0);  // kept: the new job has not finished
    game_state().today = DATE::DATE_from_dmy(2, 9, 2001);
    records->add_job_change(&manager, &t.clubs[5], 0);
    // One day at club 5 is shorter than the three months at club 0, so it takes over as soon as it
    // is finished.
    EXPECT_EQ(+career(0).shortest_job.club, 5);
    EXPECT_TRUE(records->was_dismissed_by_club(manager, t.clubs[0], 180));
    EXPECT_FALSE(records->was_dismissed_by_club(manager, t.clubs[5], 180));
    // With the last argument false any departure within the 180 days counts, so leaving club 5 by
    // his own choice is enough. By default only the dismissal by club 0 is found.
    EXPECT_TRUE(records->was_dismissed_by_club(manager, t.clubs[5], 180, false));
    std::unique_ptr<BLOB_LIST> club = records->get_club_history(&t.clubs[0], history_jobs);
    ASSERT_TRUE(club);
    // In the club's chain the entry holds the manager's staff id, 0, at offset 9 and the kind of
    // change, 2 for the dismissal, at offset 25.
    EXPECT_EQ(entry_field(club->head->item(), 9), 0);
    EXPECT_EQ(entry_field(club->head->item(), 25), 2);
}

TEST_F(STAFF_RECORDS_TEST, history_lines_of_every_kind)
{
    DATABASE_TABLES& t = database_tables();
    test_support::allocate_with_ids(t.staff_comps, 1);
    test_support::set_text(t.staff_comps[0].name, "Player of the Year");
    // A kind without a line may leave the text null, which is turned into an empty string so that
    // it can be compared.
    const auto line = [](const STAFF_HISTORY_ENTRY& e) {
        COMP_TEXT text;
        STAFF_RECORDS::get_staff_event_text(e, text);
        return std::string(text.text() ? text.text() : "");
    };
    // One entry is reused for all the lines, and fields not set again keep their values, so the
    // order of the cases matters.
    STAFF_HISTORY_ENTRY e{};
    e.club = 0;
    e.kind = 52;
    // What offset 13 means depends on the kind: the award here, the competition for champions, the
    // way of leaving for a job and the other club for a loan.
    set_entry_field(&e, 13, 0);
    set_entry_field(&e, 17, 1998);
    // A 1 at offset 21 asks for a season instead of a single year. For kind 52 the 1998 is the
    // year the season ends, 1997/98; for kind 50 below it is the year it starts, 1998/99.
    set_entry_field(&e, 21, 1);
    set_entry_field(&e, 25, 1);
    EXPECT_EQ(line(e), "  1997/98 Player of the Year");
    set_entry_field(&e, 25, 2);
    EXPECT_EQ(line(e), "  1997/98 Player of the Year runner up");
    e.kind = 50;
    EXPECT_EQ(line(e), "  Named in 1998/99 Player of the Year");
    set_entry_field(&e, 21, 0);
    EXPECT_EQ(line(e), "  Named in 1998 Player of the Year");
    e.kind = 5;
    set_entry_field(&e, 13, 0);
    EXPECT_EQ(line(e), "  English Premier Division champions");
    e.kind = 150;
    set_entry_field(&e, 13, 2);
    EXPECT_EQ(line(e), "  Sacked as manager of England club 0");
    // Both 2 and 7 are worded as a sacking, while 0 is a resignation.
    set_entry_field(&e, 13, 7);
    EXPECT_EQ(line(e), "  Sacked as manager of England club 0");
    set_entry_field(&e, 13, 0);
    EXPECT_EQ(line(e), "  Resigned as manager of England club 0");
    e.kind = 103;
    EXPECT_EQ(line(e), "  Released on free transfer");
    e.kind = 106;
    set_entry_field(&e, 13, 1);
    EXPECT_EQ(line(e), "  Loaned from England club 1");
    // A kind with no wording gives an empty line instead of a report or a leftover text.
    e.kind = 200;
    EXPECT_EQ(line(e), "");
}

}  // namespace
}  // namespace records_test
