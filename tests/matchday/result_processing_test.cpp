/*
 * Checks what happens after a match is over: who counts as its winner, how people and clubs
 * change, and which stories and confidence changes follow. Some tests hand a fixture and a filled
 * statistics block straight to a processing function, while others add fixtures to the world and
 * let MATCH_DAY play the day. The effects are read back from the database tables, from the world's
 * log of subsystem calls, or from small recording services. Those services are put in place with
 * SCOPED_SERVICE, so they have to be declared before the scope that points at them. Day settings,
 * the game date and the tables are shared global state, which each test sets to what it needs
 * before it plays.
 */
#include "code/matchday/match_day.h"

#include "code/match/match_settings.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "tests/matchday/matchday_world.h"

using namespace matchday_test;

namespace {

// Keeps the calls it receives so that a test can compare them afterwards. The overridden methods
// are const, which is why the records are mutable.
class CONFIDENCE_LOG : public CONTRACT_MOOD_SERVICES {
public:
    void change_confidence(const CLUB& club, int first, int second) const override
    {
        changes.push_back({club.id, first, second});
    }
    void add_grievances(const STAFF&, const CLUB&, std::uint32_t bits) const override { grievances |= bits; }
    struct CHANGE {
        std::int32_t club;
        int first, second;
        // The defaulted comparison lets a whole vector of changes be checked with one EXPECT_EQ,
        // so order and number count as well as the values.
        bool operator==(const CHANGE&) const = default;
    };
    mutable std::vector<CHANGE> changes;
    mutable std::uint32_t grievances = 0;
};

// Answers each contract question with the same contract, whoever the person and the club are, so
// that a test is not stopped by missing contract data. The pointer handed out is to a member and
// lives as long as this service.
class EVERYONE_CONTRACTED : public CONTRACT_MANAGER_SERVICES {
public:
    const STAFF_CONTRACT* get_contract(const STAFF&) const override { return &contract; }
    const STAFF_CONTRACT* get_contract_with_club(const STAFF&, const CLUB&) const override { return &contract; }
    STAFF_CONTRACT contract;
};

class HUMAN_CLUBS : public MANAGER_SERVICES {
public:
    // Goes by the club's id alone and ignores the other arguments. A test can change the list
    // between two calls and so turn a computer's club into a human's.
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override
    {
        // std::find takes the value by reference, so it is given a local copy and not the record's
        // own field.
        const std::int32_t id = club.id;
        return std::find(clubs.begin(), clubs.end(), id) != clubs.end();
    }
    std::vector<std::int32_t> clubs;
};

}  // namespace

class RESULT_PROCESSING : public MATCHDAY_WORLD {};

TEST_F(RESULT_PROCESSING, a_side_that_won_only_on_penalties_has_won)
{
    FIXTURE f = league(0, 0, 1, 100);
    DATABASE_TABLES& db = database_tables();
    // Normal time is level at 1-1 and extra time at 2-2, so the shoot-out of 3-4 alone decides,
    // for club 1.
    f.home_goals = f.away_goals = 1;
    f.home_goals_extra = f.away_goals_extra = 2;
    f.home_shootout = 3;
    f.away_shootout = 4;
    EXPECT_EQ(is_fixture_won_by(&f, db.clubs.get(1)), 1);
    EXPECT_EQ(is_fixture_won_by(&f, db.clubs.get(0)), 0);
    // A shoot-out of 255 on both sides does not count as a score. The decision falls back to extra
    // time, where 3-2 makes club 0 the winner.
    f.home_shootout = f.away_shootout = 255;
    f.home_goals_extra = 3;
    EXPECT_EQ(is_fixture_won_by(&f, db.clubs.get(0)), 1);
    // With extra time at 255 too, the normal score of 1-2 decides for club 1.
    f.home_goals_extra = f.away_goals_extra = 255;
    f.away_goals = 2;
    EXPECT_EQ(is_fixture_won_by(&f, db.clubs.get(1)), 1);
    // With no score at any stage there is no winner. This is an ordinary answer and not an error,
    // as the count of 0 just below shows.
    f.home_goals = f.away_goals = 255;
    EXPECT_EQ(is_fixture_won_by(&f, db.clubs.get(1)), 0);
    EXPECT_EQ(reports.error_count(), 0u);
    // A club that does not play in the fixture and a null fixture both give 0, and each adds one
    // error report, which makes the two counted at the end.
    EXPECT_EQ(is_fixture_won_by(&f, db.clubs.get(5)), 0);
    EXPECT_EQ(is_fixture_won_by(nullptr, db.clubs.get(0)), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(RESULT_PROCESSING, a_managers_new_standing_gives_his_staff_a_quarter_of_the_change)
{
    DATABASE_TABLES& db = database_tables();
    // Club 0's manager (person 0) and two coaches (persons 1 and 2) with staff records.
    for (std::int32_t id : {0, 1, 2}) {
        db.staff[id].non_player = id;
        NON_PLAYER& np = db.non_players[id];
        // Everyone starts from 5000 in all three reputations, so each later difference comes from
        // the processing.
        np.current_reputation = np.home_reputation = np.world_reputation = 5000;
    }
    db.clubs[0].coaches[0] = 1;
    db.clubs[0].coaches[1] = 2;
    // If he were treated as one of his own coaches, he would get a quarter of the change on top
    // and would not end at exactly 5103.
    db.clubs[0].coaches[2] = 0;  // the manager himself is passed over
    MATCH_STATS_BLOCK block = make_stats_block();
    block.home_id = 0;
    block.away_id = 1;
    block.teams[0].manager = 0;
    // The three values cover a rise, a fall and no change. The rise is 103, a quarter of which is
    // 25.75, and 25 is added: 5025. The fall of 103 takes off 25 as well, giving 4975, so the
    // quarter is cut towards zero; rounding down would give 4974.
    block.teams[0].manager_current_reputation = 5103;
    block.teams[0].manager_home_reputation = 4897;
    block.teams[0].manager_world_reputation = 5000;
    block.teams[0].club_reputation = 5100;
    block.teams[1].club_reputation = 4900;
    // A player's line carries his new values, not differences: morale and reputations are expected
    // in his record exactly as they stand here.
    block.teams[0].lines[0].person = first_player;
    block.teams[0].lines[0].morale = 17;
    block.teams[0].lines[0].current_reputation = 6100;
    block.teams[0].lines[0].home_reputation = 6200;
    block.teams[0].lines[0].world_reputation = 6300;
    update_players_after_match(league(0, 0, 1, 100), block);
    EXPECT_EQ(+db.non_players[0].current_reputation, 5103);
    for (std::int32_t coach : {1, 2}) {
        EXPECT_EQ(+db.non_players[coach].current_reputation, 5025);
        EXPECT_EQ(+db.non_players[coach].home_reputation, 4975);
        EXPECT_EQ(+db.non_players[coach].world_reputation, 5000);
    }
    // Both clubs take their new reputation from the block, the home side 5100 and the away side
    // 4900.
    EXPECT_EQ(+db.clubs[0].reputation, 5100);
    EXPECT_EQ(+db.clubs[1].reputation, 4900);
    const PLAYER& player = db.players[first_player];
    EXPECT_EQ(+player.morale, 17);
    EXPECT_EQ(+player.current_reputation, 6100);
    EXPECT_EQ(+player.world_reputation, 6300);
}

TEST_F(RESULT_PROCESSING, an_incident_of_kind_30_costs_the_board_confidence_by_who_runs_the_club)
{
    DATABASE_TABLES& db = database_tables();
    CONFIDENCE_LOG mood;
    EVERYONE_CONTRACTED contracts;
    HUMAN_CLUBS humans;
    SCOPED_SERVICE<CONTRACT_MOOD_SERVICES> scoped_mood(&mood);
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> scoped_contracts(&contracts);
    SCOPED_SERVICE<MANAGER_SERVICES> scoped_humans(&humans);
    // Gives person 0, the manager of club 0, a staff record with a discipline of 16, set before
    // the incidents are processed.
    db.staff[0].non_player = 0;
    db.non_players[0].discipline = 16;
    const FIXTURE f = league(0, 0, 1, 100);
    // One incident of kind 30 by a player of club 0. The same list serves all three calls, so only
    // the fixture and the human clubs vary.
    std::vector<MATCH_INCIDENT> incidents = {{first_player, 0, 0, 30, -1}};
    process_match_incidents(f, incidents);
    // From here club 0 is run by a human. The same incident now costs 75 in both values, where
    // under the computer it cost 50 in the first and nothing in the second.
    humans.clubs = {0};
    process_match_incidents(f, incidents);
    // An incident of a club that is not in the match is passed over.
    process_match_incidents(league(0, 2, 3, 100), incidents);
    using CHANGE = CONFIDENCE_LOG::CHANGE;
    // Exactly two entries in this order also prove that the third call, for the match of clubs 2
    // and 3, recorded nothing.
    EXPECT_EQ(mood.changes, (std::vector<CHANGE>{{0, -50, 0}, {0, -75, -75}}));
}

// Three matches are played on one day and only club 4 starts with a human. The watched phase makes
// club 2 human as well, so its match has to be watched too and play returns to that phase a second
// time. The second phase sets the same list again, nothing new is taken over, and the day goes on
// to its end.
TEST_F(RESULT_PROCESSING, a_human_club_taken_over_during_the_day_sends_play_back_to_the_watched_phase_once)
{
    const int day = 150;
    game_state().today = day_date(day);
    add(league(0, 0, 1, day));
    add(league(0, 2, 3, day));
    add(league(1, 4, 5, day));
    HUMAN_CLUBS humans;
    SCOPED_SERVICE<MANAGER_SERVICES> scoped(&humans);
    // The callback below captures nothing, so it reaches the test's objects through statics. They
    // outlive the test, which is why both are set again before use.
    static HUMAN_CLUBS* take_over = nullptr;
    static int phases = 0;
    take_over = &humans;
    phases = 0;
    match_day_settings().watch_screens = true;  // a pass with the human managers' screens
    match_day_settings().run_watched_phase = [](MATCH_DAY& match_day) {
        ++phases;
        // Each watched match is kicked off by its watcher; the engine plays it through at once.
        for (std::size_t i = 0; i < match_day.matches().size(); ++i)
            if (match_day.matches()[i].watch) match_day.start_watched_match(static_cast<int>(i));
        // Club 4 stays in the list: its match was already started in this phase, and dropping it
        // would change a second club's status at the same time.
        take_over->clubs = {4, 2};  // a human takes over club 2 during the day
    };
    humans.clubs = {4};
    MATCH_DAY match_day(day_date(day), 1);
    ASSERT_EQ(match_day.play(), 1);
    // One phase for club 4 and one more after club 2 changed hands. A third would mean that the
    // unchanged list was taken for another take-over.
    EXPECT_EQ(phases, 2);
    // The full list of subsystems in the order they are told of a match. Each name appears once,
    // so going back to the watched phase did not process the match twice.
    EXPECT_EQ(log.of(2), (std::vector<std::string>{"comp", "contracts", "discipline", "national_teams", "injuries", "reserves",
                                                   "player_stats", "transfers", "club_records", "staff_records", "awards",
                                                   "managers", "finances", "scouting"}));
    EXPECT_EQ(log.of(0).size(), 14u);  // the background match
    EXPECT_EQ(log.of(4).size(), 14u);
    EXPECT_EQ(match_day.finished_count(), 3);
    // With the match engine switched off, human matches are played in the background pass.
    phases = 0;
    log.calls.clear();
    // The fixture is on the next day and club 6 is human, yet the phase count stays at 0 and the
    // match still reaches all fourteen subsystems.
    match_engine_settings().engine_on = false;
    add(league(1, 6, 7, day + 1));
    humans.clubs = {6};
    MATCH_DAY next(day_date(day + 1), 1);
    next.play();
    EXPECT_EQ(phases, 0);
    EXPECT_EQ(log.of(6).size(), 14u);
}

namespace {

// Keeps the person and the length of run for each turn-of-fortune story. The id is copied to a
// local first, because emplace_back takes its arguments by reference.
class STORY_LOG : public MATCH_STORY_SERVICES {
public:
    void turn_of_fortune_news(const STAFF& person, const CLUB&, const CLUB&, int run) const override
    {
        const std::int32_t id = person.id;
        fortunes.emplace_back(id, run);
    }
    mutable std::vector<std::pair<std::int32_t, int>> fortunes;
};

// Gives the same table line for any club in any competition, so the test sets the length of a run
// in one place.
class RUN_OF : public COMPETITION_SERVICES {
public:
    const COMP_TEAM_STATS* find_team_stats(std::int32_t, std::int32_t) const override { return &line; }
    COMP_TEAM_STATS line{};
};

}  // namespace

TEST_F(RESULT_PROCESSING, a_winning_run_of_three_gives_one_squad_member_a_turn_of_fortune_and_a_run_of_two_none)
{
    DATABASE_TABLES& db = database_tables();
    STORY_LOG stories;
    EVERYONE_CONTRACTED contracts;
    HUMAN_CLUBS humans;
    humans.clubs = {0};
    SCOPED_SERVICE<MATCH_STORY_SERVICES> scoped_stories(&stories);
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> scoped_contracts(&contracts);
    SCOPED_SERVICE<MANAGER_SERVICES> scoped_humans(&humans);
    // The whole squad gets the same qualities, so the result does not hang on which member is
    // picked.
    for (int n = 0; n < players_per_club; ++n) {
        STAFF& person = db.staff[first_player + n];
        person.personal_87 = 16;
        person.determination = 11;
        db.players[first_player + n].current_reputation = 5000;
    }
    FIXTURE f = league(0, 0, 1, 100);
    f.home_goals = 2;
    f.away_goals = 0;
    const MATCH_STATS_BLOCK block = make_stats_block();
    // The member is picked anew on each call, so the call is repeated. Twenty calls have to give
    // exactly twenty stories, one each, and the loop below checks that each person belongs to club
    // 0's squad.
    for (int n = 0; n < 20; ++n) send_after_match_player_stories(db.clubs.get(0), db.clubs.get(1), &f, 3, block);
    ASSERT_EQ(stories.fortunes.size(), 20u);
    for (const auto& [person, run] : stories.fortunes) {
        EXPECT_EQ(run, 3);
        EXPECT_GE(person, first_player);
        EXPECT_LT(person, first_player + players_per_club);
    }
    stories.fortunes.clear();
    // All stays the same but the run, now 2 and not 3. Twenty calls without a story show that the
    // shorter run is not enough.
    for (int n = 0; n < 20; ++n) send_after_match_player_stories(db.clubs.get(0), db.clubs.get(1), &f, 2, block);
    EXPECT_TRUE(stories.fortunes.empty());
    // The run comes from the club's table line in its division.
    RUN_OF runs;
    runs.line.winless_run.length = 4;
    SCOPED_SERVICE<COMPETITION_SERVICES> scoped_runs(&runs);
    add(f = league(0, 0, 1, 160));
    game_state().today = day_date(160);
    // Here the run is not passed in by the test but looked up while the day is processed.
    MATCH_DAY match_day(day_date(160), 1);
    match_day.play();
    // The result is played out and not set by the test, so having no story is accepted. If there
    // is one, it has to carry the 4 from the table line.
    EXPECT_LE(stories.fortunes.size(), 1u);
    for (const auto& fortune : stories.fortunes) EXPECT_EQ(+fortune.second, 4);
}

// Leaves a watched match from inside the watched phase, where its single watcher is the human
// manager of club 0. Leaving has to finish the match at once, keep its statistics block and let go
// of the engine.
TEST_F(RESULT_PROCESSING, the_last_watcher_leaving_plays_the_match_out_with_one_block)
{
    const int day = 170;
    game_state().today = day_date(day);
    database_tables().staff[first_human].kind = 1;  // an active human manager
    add(league(0, 0, 1, day));
    HUMAN_CLUBS humans;
    humans.clubs = {0};
    SCOPED_SERVICE<MANAGER_SERVICES> scoped(&humans);
    static int watched = 0;
    watched = 0;
    match_day_settings().watch_screens = true;  // a pass with the human managers' screens
    match_day_settings().run_watched_phase = [](MATCH_DAY& match_day) {
        MATCH_DAY_MATCH& m = match_day.matches()[0];
        // An ASSERT inside the callback returns from the callback alone, so the checks after
        // play() still run.
        ASSERT_TRUE(m.watch);
        // The count is taken before leaving, and is checked after the day is over.
        watched = m.watch->watching_count;
        match_day.leave_watched_match();
        EXPECT_TRUE(m.recorded);
        EXPECT_TRUE(m.block);
        EXPECT_FALSE(m.engine);
        // Leaving again changes nothing.
        match_day.leave_watched_match();
    };
    MATCH_DAY match_day(day_date(day), 1);
    match_day.play();
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(match_day.finished_count(), 1);
    // Fourteen calls are one for each subsystem, so neither the second leaving nor the rest of the
    // day processed the match again.
    EXPECT_EQ(log.of(0).size(), 14u);
}

namespace {

// Keeps pairs of ids, first the player the story is about and then his opponent, in the order the
// stories are raised.
class CLASH_LOG : public MATCH_STORY_SERVICES {
public:
    void clash_story(const STAFF& person, const STAFF& opponent, const FIXTURE&) const override
    {
        const std::int32_t a = person.id, b = opponent.id;
        clashes.emplace_back(a, b);
    }
    mutable std::vector<std::pair<std::int32_t, std::int32_t>> clashes;
};

}  // namespace

// A sending-off makes the press whichever way the match was played (the quick matches of the computer's clubs
// included), for a human's player too; a clash the engine already told is not told twice.
TEST_F(RESULT_PROCESSING, every_player_sent_off_in_a_competitive_club_match_makes_one_sending_off_story)
{
    CLASH_LOG stories;
    HUMAN_CLUBS humans;
    humans.clubs = {0};
    SCOPED_SERVICE<MATCH_STORY_SERVICES> scoped_stories(&stories);
    SCOPED_SERVICE<MANAGER_SERVICES> scoped_humans(&humans);
    MATCH_STATS_BLOCK block = make_stats_block();
    block.home_id = 0;
    block.away_id = 1;
    block.quick_play = 1;
    const std::int32_t home_player = first_player + 3, away_player = first_player + players_per_club + 5;
    const std::int32_t fouled_most_away = first_player + players_per_club + 7, fouled_most_home = first_player + 5;
    // Fills one row of a side's sheet and returns it by reference, so the caller can set the rest
    // and change the block again later through the same name.
    auto line = [&block](int side, int row, std::int32_t person) -> MATCH_PLAYER_LINE& {
        MATCH_PLAYER_LINE& L = block.teams[side].lines[row];
        L.person = person;
        L.pitch_state = 0;
        return L;
    };
    MATCH_PLAYER_LINE& sent_home = line(0, 3, home_player);
    sent_home.sent_off = 1;
    sent_home.current_reputation = 6500;  // above the press's bar of 3000 + a draw below 3500
    // The opponent in a story is the player of the other side with the highest fouled value. Each
    // side has a lower value in an earlier row (2 before 3 here, 1 before 3 for the away side), so
    // taking the first one found would fail.
    line(0, 4, first_player + 4).fouled = 2;
    line(0, 5, fouled_most_home).fouled = 3;
    MATCH_PLAYER_LINE& sent_away = line(1, 5, away_player);
    sent_away.sent_off = 1;
    sent_away.current_reputation = 3000;  // never above the bar
    line(1, 6, first_player + players_per_club + 6).fouled = 1;
    line(1, 7, fouled_most_away).fouled = 3;
    const FIXTURE f = league(0, 0, 1, 100);
    raise_sending_off_stories(f, block, {});
    using CLASH = std::pair<std::int32_t, std::int32_t>;
    // The away player was sent off too, but his reputation of 3000 keeps him out, so one story is
    // left.
    EXPECT_EQ(stories.clashes, (std::vector<CLASH>{{home_player, fouled_most_away}}));
    stories.clashes.clear();
    // This changes the block itself, since sent_away refers to a line in it. Both players now
    // qualify, and the home side's story comes first.
    sent_away.current_reputation = 6500;
    raise_sending_off_stories(f, block, {});
    EXPECT_EQ(stories.clashes, (std::vector<CLASH>{{home_player, fouled_most_away}, {away_player, fouled_most_home}}));
    stories.clashes.clear();
    // The engine's own clash incident tells the home player's; a player of another club is not on this sheet.
    raise_sending_off_stories(f, block, {{home_player, 0, 0, 130, first_player + players_per_club}, {away_player, 5, 0, 130, 0}});
    EXPECT_EQ(stories.clashes, (std::vector<CLASH>{{away_player, fouled_most_home}}));
    stories.clashes.clear();
    // No story from a match of no competition.
    FIXTURE none = f;
    // Only the competition differs from the calls above, so its absence alone stops the stories.
    none.comp_id = -1;
    raise_sending_off_stories(none, block, {});
    EXPECT_TRUE(stories.clashes.empty());
}

namespace {

// Keeps the person and the kind of each praise story, so that the test can check both who is
// praised and with which kind.
class PRAISE_LOG : public MATCH_STORY_SERVICES {
public:
    void player_praise_story(const STAFF& person, const CLUB&, int kind, const FIXTURE&) const override
    {
        const std::int32_t id = person.id;
        praised.emplace_back(id, kind);
    }
    mutable std::vector<std::pair<std::int32_t, int>> praised;
};

// A star's goals (column 1) and mean rating (column 17).
class STAR_FIGURES : public PLAYER_STATS_SERVICES {
public:
    double get_stat(const PLAYER&, int, int column, double fallback) const override
    {
        return column == 1 ? 10.0 : column == 17 ? 9.9 : fallback;
    }
};

// Treats one competition as an international tournament. It starts at -1, so the league of the
// test does not count as one until its id is put here.
class FINALS : public NATIONAL_TOURNAMENT_SERVICES {
public:
    bool is_international_tournament(std::int32_t comp) const override { return comp == finals; }
    std::int32_t finals = -1;
};

}  // namespace

// The praise for a player who starred in a match (its texts speak of "the current tournament") is told of an
// international final tournament's match only, not of a league match.
TEST_F(RESULT_PROCESSING, a_star_of_the_match_is_praised_only_in_an_international_final_tournament)
{
    PRAISE_LOG stories;
    STAR_FIGURES figures;
    FINALS finals;
    SCOPED_SERVICE<MATCH_STORY_SERVICES> scoped_stories(&stories);
    SCOPED_SERVICE<PLAYER_STATS_SERVICES> scoped_figures(&figures);
    SCOPED_SERVICE<NATIONAL_TOURNAMENT_SERVICES> scoped_finals(&finals);
    MATCH_STATS_BLOCK block = make_stats_block();
    block.home_id = 0;
    block.away_id = 1;
    block.teams[0].lines[0].person = first_player;
    // Together with the figures from STAR_FIGURES, this rating makes the player a star in both
    // calls below, so the kind of competition is all that separates them.
    block.teams[0].lines[0].rating = 10;
    const FIXTURE f = league(0, 0, 1, 100);
    update_players_after_match(f, block);
    EXPECT_TRUE(stories.praised.empty());
    // The same fixture and block are processed again with the league now declared a final
    // tournament. The one story expected therefore comes from this second call.
    finals.finals = f.comp_id;
    update_players_after_match(f, block);
    EXPECT_EQ(stories.praised, (std::vector<std::pair<std::int32_t, int>>{{first_player, 52}}));
}
