// A season of one nation's matches played through the players' modules: every evening the injuries are
// updated, every match is recorded into the statistics, the condition and injuries, and the bans, and the
// sides are picked from players who are neither injured nor banned.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "base/blob_list.h"
#include "base/random.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/finance/discipline.h"
#include "code/people/injury.h"
#include "code/people/player_stats.h"
#include "code/services/competitions.h"
#include "code/services/played_match.h"
#include "code/services/service_slot.h"
#include "tests/finance/test_bodies.h"
#include "tests/people/people_world.h"
#include "tests/support/recording_reports.h"

using namespace test_support;

namespace {

constexpr int clubs = 4;
// Person p belongs to club p / squad, so club 1 holds persons 18-35. Fourteen of the 18 are picked
// for a match, which leaves four to cover injuries and bans.
constexpr int squad = 18;
constexpr int league_body = 1;  // the bodies' test stand-in: competition 1 belongs to body 1

class LEAGUE_REGION : public STATS_SEASON_CALLS {
public:
    int get_comp_region(std::int32_t) const override { return 1; }
};
// Makes competition 1 a club league, so that its matches count in the league scope the test reads
// at the end.
class LEAGUE_KIND : public COMP_KIND_CALLS {
public:
    bool is_club_league(std::int32_t comp) const override { return comp == league_body; }
};
class ALL_COMPS : public COMPETITION_SERVICES {
public:
    bool comp_exists(std::int32_t comp) const override { return comp == league_body; }
};

// The body serves the bans of both squads after each match and bans a player sent off for two matches.
class SERVING_BODIES : public TEST_BODIES {
public:
    // For each side the squad's old bans are served before new ones are added, so a sending-off in
    // this match is not partly served by the same match. The whole squad is walked, not the match
    // lines, because a banned player has no line.
    void process_match(int body, const FIXTURE&, const PLAYED_MATCH& match, bool, bool, bool serve) const override
    {
        DISCIPLINE& discipline = get_discipline();
        for (int side = 0; side < 2; ++side) {
            const CLUB* club = database_tables().clubs.get(match.club(side));
            if (serve)
                for (int i = 0; i < 50; ++i)
                    if (const RECORD_LINK place = club->squad[i]; place >= 0) discipline.serve_ban(place, body, true);
            for (const PLAYED_MATCH_LINE& line : match.lines[side]) {
                if (line.person < 0 || line.red_cards == 0) continue;
                BAN_RECORD ban{};
                ban.matches = 2;
                // With days at -1 the ban's length rests on its two matches.
                ban.days = -1;
                // The ban starts the day after the match in which it was earned.
                ban.start = game_state().today.add_days(1);
                // Filling with 0xFF makes every entry -1, meaning no body; the next line then sets
                // the one body that holds the ban.
                std::memset(ban.bodies, 0xFF, sizeof ban.bodies);
                ban.bodies[0] = static_cast<std::int8_t>(body);
                ban.reason = 2;
                ban.reason_count = 1;
                discipline.add_ban(line.person, ban);
            }
        }
    }
};

struct TALLY {
    int appearances = 0;
    int goals = 0;
    int minutes = 0;
};

}  // namespace

// The test keeps its own tally from the match lines it makes up, then compares it with what the
// modules recorded from the same lines. Random play gives the variety, and the two
// greater-than-zero checks after the season make sure that bans and injuries really occurred.
TEST(SEASON_OF_MATCHES, bans_are_served_the_injured_stay_out_and_statistics_add_up)
{
    seed_random_numbers(2024);
    // Months count from zero here, so 7 is August.
    make_people_world(DATE::DATE_from_dmy(4, 7, 2001));  // a Saturday in August
    DATABASE_TABLES& tables = database_tables();
    const int persons = clubs * squad;
    allocate_with_ids(tables.staff, persons);
    allocate_with_ids(tables.players, persons);
    allocate_with_ids(tables.clubs, clubs);
    for (int p = 0; p < persons; ++p) {
        STAFF& staff = tables.staff.records[static_cast<std::size_t>(p)];
        // Staff and player records share one index, which lets the checks at the end go from
        // person p straight to player p.
        staff.player = p;
        staff.club = p / squad;
        staff.club_job = 11;
        staff.age = static_cast<std::int16_t>(19 + p % 15);
        staff.personal_89[2] = 10;
        staff.national_side = -1;
        PLAYER& player = tables.players.records[static_cast<std::size_t>(p)];
        player.hidden_52[0] = 12;
        player.hidden_44[1] = static_cast<std::int8_t>(5 + p % 10);
        player.work_rate = player.stamina = 12;
        player.goalkeeper_rating = 1;
    }
    for (CLUB& club : tables.clubs.counted()) {
        // All 50 places are emptied first, since the loops over a squad take any value of zero or
        // more as a person.
        for (int i = 0; i < 50; ++i) club.squad[i] = -1;
        for (int s = 0; s < squad; ++s) club.squad[s] = club.id * squad + s;
        for (int i = 0; i < 3; ++i) club.physios[i] = -1;
        club.continental_comp_id = -1;
        club.manager = -1;
        club.nation = -1;
    }
    SERVING_BODIES bodies;
    LEAGUE_REGION region;
    LEAGUE_KIND kind;
    ALL_COMPS comps;
    SCOPED_SERVICE<RULING_BODY_CALLS> bodies_slot(&bodies);
    SCOPED_SERVICE<STATS_SEASON_CALLS> region_slot(&region);
    SCOPED_SERVICE<COMP_KIND_CALLS> kind_slot(&kind);
    SCOPED_SERVICE<COMPETITION_SERVICES> comps_slot(&comps);
    RECORDING_REPORTS reports;
    INJURY& injury = get_injury();
    PLAYER_STATS& stats = get_player_stats();
    DISCIPLINE& discipline = get_discipline();
    injury.new_game();
    stats.new_game();
    discipline.new_game();
    ASSERT_TRUE(discipline.body_exists(league_body));

    std::map<std::int32_t, TALLY> tallies;
    int bans_given = 0, injuries_seen = 0;
    // A double round robin, one round a week on Saturdays, with the evening passes in between.
    for (int round = 0; round < 2 * (clubs - 1) * 3; ++round) {
        for (int day = 0; day < 7; ++day) {
            // The evening update belongs to the day that is ending, so it runs before the date
            // moves on. Seven steps from a Saturday lead to the next one, which puts the first
            // match on 11 August.
            injury.daily_update();
            game_state().today = game_state().today.add_days(1);
        }
        for (int pair = 0; pair < clubs / 2; ++pair) {
            // Each club plays once a round: round 0 gives 0 v 3 and 1 v 2, round 1 gives 1 v 0 and
            // 2 v 3.
            const int home = (round + pair) % clubs;
            const int away = (round + clubs - 1 - pair) % clubs == home ? (home + 1) % clubs : (round + clubs - 1 - pair) % clubs;
            PLAYED_MATCH match;
            match.fixture_comp = league_body;
            match.home = home;
            match.away = away;
            match.date = game_state().today;
            // The statistics and injuries take the match alone, but the discipline manager also
            // wants a fixture, so the same competition and clubs are written into both.
            FIXTURE fixture{};
            fixture.comp_id = league_body;
            fixture.home_id = home;
            fixture.away_id = away;
            fixture.referee = -1;
            for (int side = 0; side < 2; ++side) {
                const CLUB& club = tables.clubs.records[static_cast<std::size_t>(side == 0 ? home : away)];
                int line = 0;
                for (int i = 0; i < 50; ++i) {
                    const RECORD_LINK place = club.squad[i];
                    // Skips empty places and, once 14 lines are filled, the rest of the squad.
                    if (place < 0 || line == 14) continue;
                    const STAFF& staff = tables.staff.records[static_cast<std::size_t>(place)];
                    if (injury.get_injury_status(&staff) == injury_status_injured) continue;
                    // Players left out here do not use up a line; the next man in the squad moves
                    // up instead.
                    if (discipline.is_banned(&staff, league_body, 1, nullptr)) continue;
                    PLAYED_MATCH_LINE& l = match.lines[side][line];
                    l.person = place;
                    l.rating = static_cast<std::uint8_t>(5 + random_number(5));
                    l.end_condition = static_cast<std::int16_t>(6000 + random_number(3000));
                    if (line >= 11) l.minute_on = static_cast<std::uint8_t>(55 + random_number(30));
                    if (random_number(12) == 0) l.goals = 1;
                    if (random_number(40) == 0) l.red_cards = 1;
                    if (random_number(30) == 0) {
                        int area = 1 + random_number(11), severity = 60 + random_number(40);
                        // The knock is recorded while the side is still being picked, but its
                        // player already has his line, so it cannot change this selection.
                        injury.add_knock(place, area, severity);
                        l.injured = true;
                    }
                    // The sum of two bytes is an int, hence the cast back.
                    match.goals[side] = static_cast<std::uint8_t>(match.goals[side] + l.goals);
                    ++line;
                }
            }
            // Nobody injured or banned was picked.
            for (const auto& side_lines : match.lines)
                for (const PLAYED_MATCH_LINE& l : side_lines) {
                    if (l.person < 0) continue;
                    const STAFF& staff = tables.staff.records[static_cast<std::size_t>(l.person)];
                    // This has to run before the match is processed, since that may injure players
                    // who were fit when picked. It also requires that a knock added a moment ago
                    // does not yet count as an injury.
                    EXPECT_NE(injury.get_injury_status(&staff), injury_status_injured);
                    TALLY& tally = tallies[l.person];
                    // The line's position is recovered from its address, because it decides
                    // between starter and substitute and played_minutes needs it.
                    const int index = static_cast<int>(&l - &side_lines[0]);
                    // A substitute who stayed on the bench has no appearance to count.
                    if (index >= played_match_starters && l.minute_on == played_minute_none) continue;
                    ++tally.appearances;
                    tally.goals += l.goals;
                    tally.minutes += played_minutes(match, index, l);
                    // Each red card leads to one ban through SERVING_BODIES.
                    bans_given += l.red_cards;
                }
            stats.add_match_stats(match);
            injury.process_match(match);
            discipline.process_match(fixture, match);
        }
        // Counts injured players after every round, so one long injury is counted several times;
        // the sum shows that injuries happened, not how many.
        for (int p = 0; p < persons; ++p)
            if (injury.get_current_injury(&tables.staff.records[static_cast<std::size_t>(p)])) ++injuries_seen;
    }
    EXPECT_GT(bans_given, 0);
    EXPECT_GT(injuries_seen, 0);

    // Every player's statistics are the sum of his lines.
    for (int p = 0; p < persons; ++p) {
        // A person who was never picked gets an empty tally here, so his statistics must be zero.
        const TALLY tally = tallies[p];
        const PLAYER& player = tables.players.records[static_cast<std::size_t>(p)];
        // The statistic numbers are matched to the tally: 1 is appearances, 2 goals and 22
        // minutes.
        EXPECT_EQ(stats.get_stat(&player, stats_scope_league, 1, 6.5f), tally.appearances) << p;
        EXPECT_EQ(stats.get_stat(&player, stats_scope_senior, 2, 6.5f), tally.goals) << p;
        EXPECT_EQ(stats.get_stat(&player, stats_scope_league, 22, 6.5f), tally.minutes) << p;
        EXPECT_EQ(stats.get_club_total(&player, 1), tally.appearances) << p;
    }
    // Every ban still held is pending: matches left to serve.
    for (std::int16_t b = 0; b < discipline.ban_count(); ++b) {
        const BAN_RECORD* ban = discipline.get_ban(b);
        // Places of ended bans stay within ban_count and have to be passed over. A ban still held
        // has served 0 or 1 of its 2 matches.
        if (!ban->is_free()) {
            EXPECT_LT(+ban->served, +ban->matches);
        }
    }
    // and the served ones are in their players' histories.
    int served = 0;
    for (int p = 0; p < persons; ++p)
        if (const auto history = discipline.get_ban_history(p)) served += history->count;
    EXPECT_GT(served, 0);
    EXPECT_EQ(reports.error_count(), 0u);
    // The modules are emptied before the tables and the game state, and while the services are
    // still installed.
    stats.reset();
    discipline.reset();
    injury.reset();
    tables.reset();
    reset_game_state();
}
