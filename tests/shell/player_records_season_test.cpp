// A season of the England game's matches (every club computer-managed, so every match is played quick) as
// the players' modules see it: before each match counts, nobody who took part is injured or banned; after
// the season every ban is either served or still to be served, each player's season statistics are the
// sums of his own match lines, and the season's roll-over archives them.
#include <map>

#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "code/finance/discipline.h"
#include "code/matchday/played_match_block.h"
#include "code/people/injury.h"
#include "code/people/player_stats.h"
#include "code/services/match_results.h"
#include "code/services/played_match.h"
#include "code/shell/day_road.h"
#include "code/shell/match_result_steps.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

struct LINE_SUMS {
    std::int32_t person = -1;
    DATE born;                // the holder's birth date when he played: a reborn holder has another
    bool passed_on = false;   // the record went to another person (a retiree's, handed to a new player)
    std::int32_t club = -1;   // the club he last played for: a move archives his season so far
    bool moved = false;
    int appearances = 0, substitute_appearances = 0, goals = 0, assists = 0, yellow_cards = 0, red_cards = 0, minutes = 0,
        rating_sum = 0;
};

bool took_part(int row, const PLAYED_MATCH_LINE& line)
{
    return line.person >= 0 && (row < played_match_starters || line.minute_on != played_minute_none);
}

// Result processing of the running game, watched: each match is checked as its first step reaches the players'
// modules, and each line the statistics take is summed per player.
class WATCHED_RESULTS : public MATCH_RESULT_SERVICES {
public:
    void process_fixture(RESULT_STEP step, const FIXTURE& fixture, const MATCH_STATS_BLOCK& block) const override
    {
        // A played fixture reaches the discipline step first; a simulated match (competition -2) has none.
        const bool first_look = step == RESULT_STEP::discipline || (step == RESULT_STEP::player_stats && fixture.comp_id == -2);
        if (first_look) check_sides(fixture, played_match_from_block(fixture, block));
        if (step == RESULT_STEP::player_stats) sum_lines(played_match_from_block(fixture, block));
        real.process_fixture(step, fixture, block);
    }

    // A move between two of his matches (a loan he came back from without playing for the borrower) archives his
    // season so far too: each day's end looks for it.
    void note_moves() const
    {
        const DATABASE_TABLES& db = database_tables();
        for (auto& [player_id, sum] : sums)
            if (const STAFF* person = db.staff.get(sum.person); person && person->club != sum.club) sum.moved = true;
    }

    mutable std::map<std::int32_t, LINE_SUMS> sums;  // by PLAYER id
    mutable int matches = 0, injured_in_squads = 0, banned_in_squads = 0;
    mutable std::vector<std::string> faults;

private:
    void check_sides(const FIXTURE& fixture, const PLAYED_MATCH& match) const
    {
        DATABASE_TABLES& db = database_tables();
        ++matches;
        for (int side = 0; side < 2; ++side) {
            // The squads hold injured and banned players too: the check below is not empty.
            if (const CLUB* club = db.clubs.get(match.club(side)))
                for (int place = 0; place < 50; ++place)
                    if (const STAFF* member = db.staff.get(club->squad[place]); member && member->id < db.staff.count) {
                        if (get_injury().get_injury_status(*member) == 2) ++injured_in_squads;
                        if (fixture.comp_id >= 0 && get_discipline().is_banned(member, fixture.comp_id, 1, &fixture))
                            ++banned_in_squads;
                    }
            for (int row = 0; row < played_match_lines; ++row) {
                const PLAYED_MATCH_LINE line = match.lines[side][row];
                const STAFF* person = db.staff.get(line.person);
                if (!took_part(row, line) || !person || person->id >= db.staff.count) continue;
                const std::string who = std::to_string(line.person) + " on " + std::to_string(+fixture.day) + "/" +
                                        std::to_string(+fixture.year) + " in " + std::to_string(+fixture.comp_id);
                if (get_injury().get_injury_status(*person) == 2) faults.push_back("injured " + who);
                if (fixture.comp_id >= 0 && get_discipline().is_banned(person, fixture.comp_id, 1, &fixture))
                    faults.push_back("banned " + who);
            }
        }
    }

    void sum_lines(const PLAYED_MATCH& match) const
    {
        DATABASE_TABLES& db = database_tables();
        for (int side = 0; side < 2; ++side)
            for (int row = 0; row < played_match_lines; ++row) {
                const PLAYED_MATCH_LINE line = match.lines[side][row];
                const STAFF* person = db.staff.get(line.person);
                if (!took_part(row, line) || !person || person->id >= db.staff.count || !db.players.get(person->player))
                    continue;
                LINE_SUMS& sum = sums[+person->player];
                if (sum.person >= 0 && (sum.person != person->id || !(sum.born == DATE(person->date_of_birth)))) sum.passed_on = true;
                if (sum.club >= 0 && sum.club != person->club) sum.moved = true;
                sum.club = person->club;
                sum.person = person->id;
                sum.born = DATE(person->date_of_birth);
                ++sum.appearances;
                if (row >= played_match_starters) ++sum.substitute_appearances;
                sum.goals += line.goals;
                sum.assists += line.assists;
                sum.yellow_cards += line.yellow_cards;
                sum.red_cards += line.red_cards;
                sum.minutes += played_minutes(match, row, line);
                sum.rating_sum += line.rating;
            }
    }

    GAME_MATCH_RESULTS real;
};

class PLAYER_RECORDS_SEASON : public ENGLAND_GAME {
protected:
    // Whether the player record still belongs to the person whose lines were summed, at the club he played for:
    // a retiree's record goes to a new player, a retiree is reborn with another record and birth date, and a
    // player who moved has his season so far archived, each starting afresh.
    static bool kept_by(const LINE_SUMS& sum, std::int32_t player_id)
    {
        const STAFF* person = database_tables().staff.get(sum.person);
        return !sum.passed_on && !sum.moved && person && person->player == player_id && person->club == sum.club &&
               sum.born == DATE(person->date_of_birth);
    }
    static int english_calendar() { return find_key_nation(database_tables().nations.get(ENGLAND)); }
    // Whether the English calendar rolls its players' statistics over tomorrow.
    static bool roll_over_tomorrow()
    {
        return get_key_nation(english_calendar()).season_change_day == game_state().today.add_days(1).day;
    }
    // A player of an English club: his statistics roll over with the English calendar alone.
    static bool plays_in_england(std::int32_t person_id)
    {
        const DATABASE_TABLES& db = database_tables();
        const STAFF* person = db.staff.get(person_id);
        const CLUB* club = person ? db.clubs.get(person->club) : nullptr;
        return club && club->nation == ENGLAND;
    }
};

TEST_F(PLAYER_RECORDS_SEASON, a_season_of_quick_matches_keeps_bans_injuries_and_statistics_true)
{
    start_new_game();
    WATCHED_RESULTS watched;
    install_service<MATCH_RESULT_SERVICES>(&watched);
    // From the first day of the game to the eve of the English statistics roll-over (a season's matches).
    const DATE first = game_state().today;
    for (int pass = 0; !roll_over_tomorrow() && pass < 3 * 400; ++pass) {
        run_day_pass(false);
        watched.note_moves();
    }
    const int days = game_state().today.days_since(first);
    install_service<MATCH_RESULT_SERVICES>(nullptr);
    EXPECT_GT(days, 250);
    EXPECT_GT(watched.matches, 500);
    EXPECT_TRUE(watched.faults.empty()) << watched.faults.size() << " faults, the first: " << watched.faults.front();
    EXPECT_GT(watched.injured_in_squads, 0);
    EXPECT_GT(watched.banned_in_squads, 0);

    // Every ban of the array is free (served, or ended) or still to be served.
    const DATE today = game_state().today;
    DISCIPLINE& discipline = get_discipline();
    int served = 0, pending = 0;
    for (std::int16_t i = 0; i < discipline.ban_count(); ++i) {
        const BAN_RECORD ban = *discipline.get_ban(i);
        if (ban.is_free()) {
            ++served;
        } else if (ban.is_time_ban()) {
            ++pending;
            EXPECT_LT(today.days_since(DATE(ban.start)), int{ban.days}) << "time ban " << i << " has run out";
        } else {
            ++pending;
            EXPECT_LT(+ban.served, +ban.matches) << "ban " << i << " is served and still held";
        }
    }
    EXPECT_GT(served, 0);
    EXPECT_GT(served + pending, 0);

    // Each player's records of scopes 1 to 5 (scope 6 repeats 2 to 4) add up to his lines.
    PLAYER_STATS& stats = get_player_stats();
    int compared = 0;
    for (const auto& [player_id, sum] : watched.sums) {
        const PLAYER* player = database_tables().players.get(player_id);
        ASSERT_NE(player, nullptr);
        if (!plays_in_england(sum.person) || !kept_by(sum, player_id)) continue;
        PLAYER_STATS_TOTALS total;
        for (int scope = stats_scope_non_competitive; scope <= stats_scope_international; ++scope)
            if (const PLAYER_SEASON_STATS* season = stats.get_scope_stats(player, scope)) total.add(*season);
        const std::string who = "player " + std::to_string(player_id);
        EXPECT_EQ(total.appearances, sum.appearances) << who;
        EXPECT_EQ(total.substitute_appearances, sum.substitute_appearances) << who;
        EXPECT_EQ(total.goals, sum.goals) << who;
        EXPECT_EQ(total.assists, sum.assists) << who;
        EXPECT_EQ(total.yellow_cards, sum.yellow_cards) << who;
        EXPECT_EQ(total.red_cards, sum.red_cards) << who;
        EXPECT_EQ(total.minutes, sum.minutes) << who;
        EXPECT_EQ(total.rating_sum, sum.rating_sum) << who;
        if (::testing::Test::HasFailure()) break;
        ++compared;
    }
    EXPECT_GT(compared, 1000);

    // The eve's roll-over archives the season of each English player: his records start again and his
    // history holds the season just played.
    const std::int16_t change_day = get_key_nation(english_calendar()).season_change_day;
    for (int pass = 0; game_state().today.day != change_day && pass < 6; ++pass) run_day_pass(false);
    int archived = 0;
    for (const auto& [player_id, sum] : watched.sums) {
        if (!plays_in_england(sum.person) || !kept_by(sum, player_id) || sum.appearances == 0) continue;
        const PLAYER* player = database_tables().players.get(player_id);
        PLAYER_STATS_TOTALS left;
        for (int scope = stats_scope_non_competitive; scope <= stats_scope_senior; ++scope)
            if (const PLAYER_SEASON_STATS* season = stats.get_scope_stats(player, scope)) left.add(*season);
        EXPECT_EQ(left.appearances, 0) << "player " << player_id;
        const std::vector<PLAYER_HISTORY_RECORD> history = stats.get_history_table(database_tables().staff.get(sum.person));
        EXPECT_FALSE(history.empty()) << "player " << player_id;
        if (::testing::Test::HasFailure()) break;
        ++archived;
    }
    EXPECT_GT(archived, 1000);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

}  // namespace
