// The invariant checker over the England game: a game that runs keeps every rule, and each kind of fault
// made by hand in it is named.
#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/cup.h"
#include "code/comp/friendly.h"
#include "code/comp/fix_man.h"
#include "code/comp/league.h"
#include "code/comp/leagues/poland.h"
#include "code/contract/contract_manager.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/finance/finance.h"
#include "code/services/contracts.h"
#include "code/services/regen_world.h"
#include "code/services/tactics.h"
#include "code/services/transfers.h"
#include "code/shell/game_members.h"
#include "code/shell/invariants.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

class INVARIANTS : public ENGLAND_GAME {
protected:
    // The nation the game plays.
    virtual const char* played() const { return "England"; }
    void SetUp() override
    {
        start_new_game(played());
        game_state().time_of_day = 0;
    }
    static LEAGUE& premier()
    {
        auto* league = dynamic_cast<LEAGUE*>(get_comp_object(ENGLISH_PREMIER_DIVISION));
        EXPECT_NE(league, nullptr);
        return *league;
    }
    static bool names(const std::vector<std::string>& found, const char* words)
    {
        return std::any_of(found.begin(), found.end(), [&](const std::string& line) { return line.find(words) != std::string::npos; });
    }
};

TEST_F(INVARIANTS, a_game_that_runs_keeps_every_rule)
{
    INVARIANT_CHECKER checker;
    EXPECT_TRUE(checker.check().empty());
    // Into the season: the first match days are played and reach the table.
    const DATE end = DATE::DATE_from_dmy(1, 8, 2001);
    while (game_state().today < end) {
        run_day_pass(false);
        const std::vector<std::string> found = checker.check();
        ASSERT_TRUE(found.empty()) << found.front();
    }
    int games = 0;
    for (const LEAGUE_TABLE_ROW& row : premier().table.rows) games += row.overall.played;
    EXPECT_GT(games, 0);
}

TEST_F(INVARIANTS, each_kind_of_fault_is_named)
{
    struct CASE {
        const char* fault;
        void (*make)();
        const char* named;
    };
    const CASE cases[] = {
        {"a table row whose results do not add up", [] { ++premier().table.rows[0].overall.won; }, "games but"},
        {"a person in two squads",
         [] {
             DATABASE_TABLES& t = database_tables();
             CLUB& first = t.clubs.records[static_cast<std::size_t>(premier().table.rows[0].team)];
             CLUB& second = t.clubs.records[static_cast<std::size_t>(premier().table.rows[1].team)];
             // Packed fields by value, by index.
             int free = 0;
             while (free < 49 && second.squad[free] != -1) ++free;
             second.squad[free] = first.squad[0];
         },
         "squads of clubs"},
        {"a club of another division named into the premier division",
         [] {
             for (CLUB& club : database_tables().clubs.counted()) {
                 const std::int32_t division = club.division;
                 if (division >= 0 && division != ENGLISH_PREMIER_DIVISION && club.nation == ENGLAND) {
                     club.division = ENGLISH_PREMIER_DIVISION;
                     return;
                 }
             }
         },
         "name it as their division"},
        {"match days passed over", [] { game_state().today = DATE::DATE_from_dmy(1, 8, 2001); }, "was not played"},
        {"an error report", [] { REPORT_ERROR(); }, "error report"},
        {"an error report after its reason", [] {
             debug_text("the reason of the report");
             REPORT_ERROR();
         },
         "(newest developer text \"the reason of the report\")"},
        {"money moved past the books", [] { get_finance()->get_record(0)->balance += 1; }, "outside the bookings"},
    };
    // One game takes the faults one after the other: each check names at least the newest.
    INVARIANT_CHECKER checker;
    ASSERT_TRUE(checker.check().empty());
    for (const CASE& c : cases) {
        c.make();
        const std::vector<std::string> found = checker.check();
        EXPECT_TRUE(names(found, c.named)) << c.fault << ": " << (found.empty() ? "nothing found" : found.front());
    }
}

// A friendly cup of four clubs is played through its semi-finals, third-place match and final: its matches are
// friendlies, which keep no honours, so its winner owes none to its history.
TEST_F(INVARIANTS, a_friendly_cup_played_to_its_final_keeps_every_rule)
{
    class FRIENDLY* friendly = get_friendly();
    ASSERT_NE(friendly, nullptr);
    const DATE start = game_state().today.add_days(10);
    std::int32_t clubs[4];
    int found = 0;
    for (const CLUB& club : database_tables().clubs.counted())
        if (found < 4 && club.division == ENGLISH_CONFERENCE && friendly->is_club_free(start, club.id, 1) &&
            friendly->is_club_free(start.add_days(1), club.id, 1))
            clubs[found++] = club.id;
    ASSERT_EQ(found, 4);
    FRIENDLY_TOURNAMENT* slot = friendly->create_tournament_slot(clubs[0], 1, start, 0, 1, 0, 1, 4, clubs, "VX Cup");
    ASSERT_NE(slot, nullptr);
    for (int place = 1; place < 4; ++place) slot->replies[static_cast<std::size_t>(place)] = friendly_accepted;
    friendly->process_tournament_replies(slot, 0, -1);
    ASSERT_NE(slot->competition, nullptr);
    auto* cup = dynamic_cast<CUP*>(slot->competition.get());
    ASSERT_NE(cup, nullptr);

    INVARIANT_CHECKER checker;
    ASSERT_TRUE(checker.check().empty());
    while (game_state().today < start.add_days(4)) {
        run_day_pass(false);
        const std::vector<std::string> faults = checker.check();
        ASSERT_TRUE(faults.empty()) << faults.front();
    }
    EXPECT_TRUE(cup->season_closed);
    const std::span<const CUP_ENTRANT> entrants = cup->cup_entrants();
    EXPECT_EQ(std::count_if(entrants.begin(), entrants.end(), [](const CUP_ENTRANT& entrant) { return entrant.place == 1; }), 1);
}

// A loaned player stands in his own club's squad and in the borrower's: no fault, though the own club's squad
// is met first. Standing twice in the borrower's squad is one.
TEST_F(INVARIANTS, a_loaned_player_in_both_squads_is_kept_but_twice_in_the_borrowers_is_named)
{
    DATABASE_TABLES& t = database_tables();
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    INVARIANT_CHECKER checker;
    ASSERT_TRUE(checker.check().empty());
    STAFF* player = nullptr;
    CLUB* borrower = nullptr;
    for (STAFF& person : t.staff.counted()) {
        // Clubs without a B side, so that the loan goes to the club asked; the borrower is met after the lender.
        CLUB* club = t.clubs.get(person.club);
        if (!club || club->nation != ENGLAND || club->division < 0 || person.club_job != 11 || !t.players.get(person.player) ||
            !contracts.get_contract(person) || contracts.has_loan_contract(person) || get_affiliated_club(club, nullptr, 1))
            continue;
        for (CLUB& other : t.clubs.counted())
            if (other.nation == ENGLAND && other.division >= 0 && other.id > club->id && !is_national_team(&other) &&
                !get_affiliated_club(&other, nullptr, 1) && count_club_squad_players(&other, 0, 0) < 45) {
                borrower = &other;
                break;
            }
        if (borrower) {
            player = &person;
            break;
        }
    }
    ASSERT_NE(player, nullptr);
    const DATE today = game_state().today;
    service<REGEN_WORLD_CALLS>().add_agreed_loan(*player, *borrower, today, today.add_days(20));
    ASSERT_TRUE(contracts.has_loan_contract(*player));
    const std::vector<std::string> found = checker.check();
    EXPECT_TRUE(found.empty()) << found.front();

    int free = 0;
    while (free < 49 && borrower->squad[free] != -1) ++free;
    borrower->squad[free] = player->id;
    EXPECT_TRUE(names(checker.check(), "stands twice in the squad"));
}

// A club with a B club may place a player it has on loan in the B club's squad: he then stands in his own
// club's squad and the B club's, at the B club, on loan to its parent, and that is no fault; nor is his way home
// when the loan ends. A third squad is still named.
class SPANISH_PAIRS : public INVARIANTS {
protected:
    const char* played() const override { return "Spain"; }
};

TEST_F(SPANISH_PAIRS, a_loaned_player_the_borrower_places_in_its_b_club_is_kept_but_a_third_squad_is_named)
{
    DATABASE_TABLES& t = database_tables();
    CONTRACT_MANAGER* contracts = running_contract_manager();
    ASSERT_NE(contracts, nullptr);
    INVARIANT_CHECKER checker;
    ASSERT_TRUE(checker.check().empty());
    CLUB* borrower = nullptr;
    CLUB* b_club = nullptr;
    for (CLUB& club : t.clubs.counted()) {
        int is_parent = 0;
        CLUB* partner = club.division >= 0 ? get_affiliated_club(&club, &is_parent, 1) : nullptr;
        if (partner && is_parent && count_club_squad_players(&club, 0, 0) < 45 && count_club_squad_players(partner, 0, 0) < 45) {
            borrower = &club;
            b_club = partner;
            break;
        }
    }
    ASSERT_NE(borrower, nullptr);
    STAFF* player = nullptr;
    for (STAFF& person : t.staff.counted()) {
        CLUB* club = t.clubs.get(person.club);
        if (club && club->nation == borrower->nation && club->division >= 0 && !get_affiliated_club(club, nullptr, 1) &&
            person.club_job == 11 && t.players.get(person.player) && contracts->get_contract(person) &&
            !contracts->has_loan_contract(person)) {
            player = &person;
            break;
        }
    }
    ASSERT_NE(player, nullptr);
    const std::int32_t home = player->club;
    const DATE today = game_state().today;
    service<REGEN_WORLD_CALLS>().add_agreed_loan(*player, *borrower, today, today.add_days(20));
    ASSERT_TRUE(contracts->has_loan_contract(*player));
    ASSERT_EQ(+player->club, +borrower->id);

    ASSERT_EQ(contracts->switch_team_assignment(*player, borrower, nullptr), 1);
    ASSERT_EQ(+player->club, +b_club->id);
    std::vector<std::string> found = checker.check();
    EXPECT_TRUE(found.empty()) << found.front();

    CLUB* third = nullptr;
    for (CLUB& club : t.clubs.counted())
        if (club.id != home && club.id != borrower->id && club.id != b_club->id && !is_national_team(&club)) {
            third = &club;
            break;
        }
    ASSERT_NE(third, nullptr);
    int free = 0;
    while (free < 49 && third->squad[free] != -1) ++free;
    third->squad[free] = player->id;
    EXPECT_TRUE(names(checker.check(), "stands in the squads of clubs"));
    third->squad[free] = -1;

    contracts->end_loan_contract(*player);
    EXPECT_EQ(+player->club, home);
    found = checker.check();
    EXPECT_TRUE(found.empty()) << found.front();
}

// A two-legged tie level after its legs is settled by a decider between the same two clubs in the same
// round, often with the first leg's home side at home again: the decider has a round code of its own, so it
// is no second playing of the first leg. The same leg played twice is still named.
TEST_F(INVARIANTS, a_deciders_pairing_may_repeat_a_leg_but_a_leg_is_played_once)
{
    const std::int32_t a = premier().table.rows[0].team, b = premier().table.rows[1].team;
    const DATE today = game_state().today;
    const auto played = [&](std::int32_t home, std::int32_t away, int days_ago, std::int16_t round_code) {
        const DATE date = today.add_days(static_cast<std::int16_t>(-days_ago));
        FIXTURE f = make_fixture(ENGLISH_LEAGUE_CUP, home, away, static_cast<std::uint16_t>(date.day),
                                 static_cast<std::uint16_t>(date.year), 8);
        f.season_year = static_cast<std::int16_t>(today.year - 1);
        f.round_key = 1;
        f.round_code = round_code;
        f.home_goals = 1;
        f.away_goals = 1;
        ASSERT_EQ(fixture_manager->insert_fixture(f), 1);
    };
    INVARIANT_CHECKER checker;
    ASSERT_TRUE(checker.check().empty());
    played(a, b, 20, 153);  // first leg
    played(b, a, 13, 154);  // second leg
    played(a, b, 6, 155);   // decider
    EXPECT_FALSE(names(checker.check(), "was played"));
    played(a, b, 3, 153);  // the first leg again
    EXPECT_TRUE(names(checker.check(), "was played 2 times"));
}

// A club given a second match at the same time of the same day is named at the second, and once however many
// more come.
TEST_F(INVARIANTS, a_club_given_two_matches_at_one_time_is_named_once)
{
    const std::int32_t a = premier().table.rows[0].team, b = premier().table.rows[1].team,
                       c = premier().table.rows[2].team;
    const DATE day = game_state().today.add_days(3);
    const auto arrange = [&](std::int32_t home, std::int32_t away, std::int16_t round_code) {
        FIXTURE f = make_fixture(ENGLISH_LEAGUE_CUP, home, away, static_cast<std::uint16_t>(day.day),
                                 static_cast<std::uint16_t>(day.year), 8);
        f.round_key = 1;
        f.round_code = round_code;
        ASSERT_EQ(fixture_manager->insert_fixture(f), 1);
    };
    const auto times_named = [](const std::vector<std::string>& found, std::int32_t club) {
        const std::string twice = ": club " + std::to_string(club) + " plays twice on day";
        return std::count_if(found.begin(), found.end(),
                             [&](const std::string& line) { return line.find(twice) != std::string::npos; });
    };
    INVARIANT_CHECKER checker;
    ASSERT_TRUE(checker.check().empty());
    arrange(a, b, 153);
    EXPECT_EQ(times_named(checker.check(), a), 0);
    arrange(c, a, 154);
    std::vector<std::string> found = checker.check();
    EXPECT_EQ(times_named(found, a), 1);
    EXPECT_EQ(times_named(found, b), 0);
    EXPECT_EQ(times_named(found, c), 0);
    arrange(a, c, 155);
    found = checker.check();
    EXPECT_EQ(times_named(found, a), 1);
    EXPECT_EQ(times_named(found, c), 1);
}

// A leg put off is found again under its new date even when the legs were labelled again by date (the copy
// now the second leg); a leg put off with no later copy is named.
TEST_F(INVARIANTS, a_leg_put_off_keeps_its_copy_under_the_other_legs_code_and_one_without_a_copy_is_named)
{
    const std::int32_t a = premier().table.rows[0].team, b = premier().table.rows[1].team;
    const DATE today = game_state().today;
    const auto insert = [&](std::int32_t home, std::int32_t away, int days_on, std::int16_t round_code, std::uint8_t goals) {
        const DATE date = today.add_days(static_cast<std::int16_t>(days_on));
        FIXTURE f = make_fixture(ENGLISH_LEAGUE_CUP, home, away, static_cast<std::uint16_t>(date.day),
                                 static_cast<std::uint16_t>(date.year), 8);
        f.season_year = static_cast<std::int16_t>(today.year);
        f.round_key = 1;
        f.round_code = round_code;
        f.home_goals = f.away_goals = goals;
        ASSERT_EQ(fixture_manager->insert_fixture(f), 1);
    };
    INVARIANT_CHECKER checker;
    ASSERT_TRUE(checker.check().empty());
    insert(a, b, -2, 153, postponed_goals);  // the first leg, put off
    insert(b, a, 5, 153, unplayed_goals);    // the other leg, now first by date
    insert(a, b, 9, 154, unplayed_goals);    // the copy, now the second leg
    EXPECT_FALSE(names(checker.check(), "put off without a new date"));
    insert(b, a, -1, 164, postponed_goals);  // a leg of another round put off, no copy
    EXPECT_TRUE(names(checker.check(), "put off without a new date"));
}

// The Polish first division's second phase starts from the first phase's wins, draws, losses, goals and
// halved points with no game played: the checker passes it through a season, and still names a fault in
// its own games.
class POLISH_GAME : public ENGLAND_GAME {};

TEST_F(POLISH_GAME, a_table_carrying_an_earlier_record_keeps_the_rules_of_its_own_games)
{
    ::setenv("ZEV_TACTICS", TACTIVO_GAME_DATA, 1);
    start_new_game("Poland");
    ::unsetenv("ZEV_TACTICS");
    auto* poland = dynamic_cast<POL_FIRST*>(get_comp_object(POLISH_FIRST_DIVISION));
    ASSERT_NE(poland, nullptr);
    INVARIANT_CHECKER checker;
    const DATE end = DATE::DATE_from_dmy(10, 3, 2002);
    while (game_state().today < end) {
        run_day_pass(false);
        const std::vector<std::string> found = checker.check();
        ASSERT_TRUE(found.empty()) << found.front();
    }
    LEAGUE* second_phase = poland->league_stage(1);
    ASSERT_NE(second_phase, nullptr);
    LEAGUE_TABLE_ROW& row = second_phase->table.rows[0];
    const int played = row.overall.played, results = row.overall.won + row.overall.drawn + row.overall.lost;
    EXPECT_GT(played, 0);
    EXPECT_GT(results, played);
    ++row.overall.played;
    const std::vector<std::string> found = checker.check();
    EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                            [](const std::string& line) { return line.find("at home and") != std::string::npos; }));
}

// A computer club keeps one team sheet for its first team and its reserve side: when both played on one day,
// the sheet holds only the later pick and the squad rule is not judged on it; when one side played, a side
// over its competition's limit of foreign players is named.
class RUSSIAN_GAME : public INVARIANTS {
protected:
    const char* played() const override { return "Russia"; }
};

TEST_F(RUSSIAN_GAME, a_sheet_over_the_limit_is_named_unless_both_sides_played_on_it)
{
    DATABASE_TABLES& t = database_tables();
    const NATION* russia = t.nations.get(RUSSIA);
    ASSERT_NE(russia, nullptr);
    std::vector<CLUB*> clubs;
    for (CLUB& club : t.clubs.counted())
        if (club.nation == RUSSIA && club.division >= 0 && !is_national_team(&club)) clubs.push_back(&club);
    ASSERT_GE(clubs.size(), 9u);
    std::vector<const STAFF*> foreigners;
    for (const STAFF& person : t.staff.counted())
        if (foreigners.size() < 11 && t.players.get(person.player) && is_foreigner_for_nation(&person, russia, 1))
            foreigners.push_back(&person);
    ASSERT_EQ(foreigners.size(), 11u);

    struct CASE {
        const char* sides;
        bool first_team, reserves, named;
    };
    const CASE cases[] = {
        {"both sides, one sheet", true, true, false},
        {"the reserve side only", false, true, true},
        {"the first team only", true, false, true},
    };
    const TACTICS_SERVICES& tactics = service<TACTICS_SERVICES>();
    const DATE yesterday = game_state().today.subtract_days(1);
    const auto played = [&](std::int32_t comp, const CLUB& home, const CLUB& away, std::uint8_t level) {
        FIXTURE f = make_fixture(comp, home.id, away.id, static_cast<std::uint16_t>(yesterday.day),
                                 static_cast<std::uint16_t>(yesterday.year));
        f.home_level = f.away_level = level;
        f.home_goals = f.away_goals = 0;
        ASSERT_EQ(fixture_manager->insert_fixture(f), 1);
    };
    INVARIANT_CHECKER checker;
    checker.check();
    std::size_t next = 0;
    for (const CASE& c : cases) {
        const CLUB& club = *clubs[next++];
        const CLUB& first_opponent = *clubs[next++];
        const CLUB& reserve_opponent = *clubs[next++];
        // The club's eleven, all foreign, on its one sheet, and no substitutes: a substitute the club's own pick
        // left there may be foreign too, and the side would then be named with more than eleven.
        for (int slot = 0; slot < 11; ++slot) tactics.set_team_sheet_player(club, slot, *foreigners[static_cast<std::size_t>(slot)], 0);
        for (int slot = 11; slot < 20; ++slot) tactics.clear_team_sheet_slot(club, slot, 0);
        ASSERT_EQ(tactics.get_team_sheet_player(club, 0, 1), foreigners[0]) << c.sides;
        for (int slot = 11; slot < 20; ++slot) ASSERT_EQ(tactics.get_team_sheet_player(club, slot, 1), nullptr) << c.sides << " " << slot;
        if (c.first_team) played(club.division, club, first_opponent, 1);
        if (c.reserves) played(RESERVE, club, reserve_opponent, 0);
        const std::string named = "club " + std::to_string(club.id) + " fielded 11 restricted players";
        const std::vector<std::string> found = checker.check();
        EXPECT_EQ(names(found, named.c_str()), c.named) << c.sides;
    }
}

}  // namespace
