// What the competition pages read of a competition: its stages, the lines of a league table, the matches
// of one day and the dates of its schedule, as plain copies. The pages never hold a competition object,
// so a table shown in its home or away order is a sorted copy and the live table keeps its own order.
// Installed by the shell once the competitions exist.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/date.h"

// The competition as its screen's frame reads it (its tabs, the first tab's label, its menus).
struct COMP_VIEW_FACTS {
    std::int32_t comp_id = -1;
    int last_stage = -1;         // stages 0 to last_stage
    int current_stage = -1;      // the stage the screen shows first (-1 the competition itself)
    std::uint8_t team_scope = 1; // 1 one nation's clubs, 2 clubs of several nations, 4 national sides
    bool scheduled = false;      // its calendar has been made
    bool has_stats = false;
    bool lists_qualifiers = false;
    bool has_entrants = false;
    bool has_points_averages = false;
    bool club_league = false;
    bool friendly = false;
    bool intertoto = false;
    bool american_league = false;  // its stages are never small and its sides show their conference
    bool polish_first = false;     // the second stage counts the first stage's games
    bool reserve = false;
    std::uint8_t history_places = 0;  // the places of each past season its history keeps (2 or 3; 0 none)
    bool has_hosts = false;           // its finals have host nations
    std::int16_t season_year = 0;
    int league_stages = 0;  // league stages from -1 to last_stage
    int cup_round_sum = 0;  // over the other stages: each one's current round, at least 1
};

// One stage (or the competition itself, stage -1).
struct COMP_STAGE_FACTS {
    std::uint8_t kind = 0;  // 1 cup, 2 league
    std::int16_t stage_code = 0;
    bool scheduled = false;
    // A league stage.
    int teams = 0;
    int meetings = 0;        // how often each pair meets; 0 for a table without matches of its own
    std::int16_t points_rules = 0;  // 0x01 draws settled by penalties, 0x20 by a shoot-out
    bool has_draw_date = false;
    DATE draw_date;
    int promoted = 0, playoff = 0, relegation_playoff = 0, relegated = 0;
    bool champion_mark = false;
    int games_per_team = 0;
    // A cup stage.
    int current_round = -1;
    int drawn_rounds = 0;
    int round_count = 0;
};

// One team's line of a league table in the order asked for.
struct COMP_TABLE_LINE {
    std::int32_t team = -1;
    int position = 0;              // from 0
    std::uint8_t fate = 255;
    int played = 0, won = 0, drawn = 0, lost = 0, goals_for = 0, goals_against = 0, points = 0;
    std::vector<std::uint8_t> history;  // its position (from 0) after each game it played
};

// One match as the results and fixtures lists show it. Goals: -1 unplayed, -2 postponed, -3 abandoned.
struct COMP_FIXTURE_LINE {
    std::int32_t comp_id = -1;
    std::int32_t home = -1, away = -1;
    std::int32_t stadium = -1;
    std::int32_t stats_slot = -1;
    bool stats_kept = false;  // the statistics slot still holds this very match
    DATE date;
    std::int16_t stage_code = 0, round_code = 0, round_key = 0;
    std::int8_t stage_index = -1;
    std::int8_t venue_flag = 0;
    std::uint8_t home_side = 1, away_side = 1;  // nonzero first team
    int home_goals = -1, away_goals = -1;
    int home_extra = -1, away_extra = -1;
    int home_penalties = -1, away_penalties = -1;
    std::int8_t home_outcome = 0, away_outcome = 0;
    std::int32_t fixture_id = -1;  // the id a follow link names; -1 none
    char name[120] = {};           // the fixture's name in its short form (competition, stage and round)
    std::uint16_t rules = 0;       // the match rules flags (extra time, penalties, away goals ...)
    std::uint8_t substitutes = 0x35;  // low four bits named, high four bits most used
    bool replay_if_level = false;
    int home_aggregate = -1, away_aggregate = -1;
    std::int16_t referee = -1;      // officials index, -1 none
    std::uint8_t part_of_day = 0;   // 0 morning, 1 afternoon, 2 evening
};

// One season of a club's calendar: its first day, the day after its last, its name ("2001/02").
struct CLUB_SEASON_SPAN {
    DATE first;
    DATE end;
    char name[40] = {};
};

// A day of a club's season without a match that its friendlies hold: a proposed friendly (state 5, against
// `other`, at home or away), a day of the club's tour (state 6, of `nation`), or a friendly tournament still
// waiting for its teams (state 3, `name`, at home when the club organises it).
struct CLUB_ARRANGED_DAY {
    DATE date;
    int state = 0;
    std::int32_t other = -1;
    std::int32_t nation = -1;
    bool home = false;
    char name[52] = {};
    bool waiting = false;         // the request waits for an opponent, or the tour chooses its clubs, or the
                                  // tournament is open for invitations
    std::int32_t slot = -1;       // the tournament's slot index (state 3)
    bool has_competition = false; // the tournament's competition exists
};

// One line of a statistics ranking: the team (a team ranking) or the person and the team he last played for (a
// player ranking), and the value as the table writes it.
struct COMP_STAT_LINE {
    std::int32_t team = -1;
    std::int32_t person = -1;
    char value[64] = {};
};

// One entrant of a cup's qualifier or seeding list with its entry note (0 not listed).
struct COMP_ENTRANT_LINE {
    std::int32_t team = -1;
    int note = 0;
};

// One team's points-average line: its seasons from the oldest, `seasons` of them (2 or 3).
struct COMP_AVERAGE_LINE {
    std::int32_t team = -1;
    float average = 0;
    std::int16_t points[3] = {};
    std::int8_t games[3] = {};
};

// One past season of a competition: its year and its placed sides and hosts (-1 none).
struct COMP_WINNERS_LINE {
    int year = 0;
    std::int32_t winners = -1, runners_up = -1, third = -1, hosts = -1;
};

// One honour of a club: a past season of a competition in which it finished in the first three.
struct COMP_HONOUR_LINE {
    std::int32_t comp_id = -1;
    int year = 0;
    std::int32_t winners = -1, runners_up = -1, third = -1;
};

// One date of the schedule.
struct COMP_SCHEDULE_LINE {
    int stage = -1;
    int round = 0;
    DATE date;
    std::int16_t stage_code = 0;
    std::int16_t round_code = 0;
};

// One tie of a cup round: its state (0 not drawn, 1 drawn but not shown, 2 home side shown, 3 complete), the
// possible teams of each side (club ids; one when the side is known), and once its first match has a score
// the outcome marks and the score of its latest match in tie order.
struct COMP_CUP_TIE {
    std::uint8_t state = 0;
    std::vector<std::int32_t> home, away;
    bool has_score = false;
    std::int8_t home_outcome = 0, away_outcome = 0;
    int home_score = 0, away_score = 0;
    int home_penalties = -1, away_penalties = -1;  // the second match's shoot-out, in tie order
    bool stats_kept = false;
    std::int32_t stats_slot = -1;
};

// One round of a cup stage.
struct COMP_CUP_ROUND {
    std::int16_t code = 0;
    bool drawable = true;         // not a final or a third-place play-off
    bool previous_complete = true;  // the round before has its last tie complete (true for the first round)
    int current_round = 0;
    std::vector<COMP_CUP_TIE> ties;
    std::vector<std::int32_t> byes;  // the teams given a bye, when the round's byes are settled
};

// Defaults: no competition exists.
class COMP_TEXT;

// A competition's record history as its history screen keeps it while open: entry 0 the all-time records
// (season 0), entry 1 the current season, then the archived seasons newest first.
class COMP_RECORD_HISTORY {
public:
    virtual ~COMP_RECORD_HISTORY() = default;
    virtual int size() const = 0;
    // The season year of an entry (0 for the all-time records).
    virtual int season(int entry) const = 0;
    // The entry's record of a kind (1-22) as a text; false outside the entries or the kinds.
    virtual bool record_text(int entry, int kind, COMP_TEXT& text) const = 0;
};

class COMP_SCREEN_SERVICES {
public:
    virtual ~COMP_SCREEN_SERVICES() = default;
    virtual bool get_comp_facts(std::int32_t /*comp*/, COMP_VIEW_FACTS& /*facts*/) const { return false; }
    virtual bool get_stage_facts(std::int32_t /*comp*/, int /*stage*/, COMP_STAGE_FACTS& /*facts*/) const { return false; }
    // The league stage's lines ordered by the table type (0 overall, 1 home, 2 away); empty for no league.
    virtual std::vector<COMP_TABLE_LINE> get_table_lines(std::int32_t /*comp*/, int /*stage*/, int /*table_type*/) const
    {
        return {};
    }
    // The matches of the competition on the first day with one, searching from the morning (forward) or the
    // evening (backward) of the date, played ones or unplayed ones (postponed included), in date order.
    virtual std::vector<COMP_FIXTURE_LINE> find_match_day(std::int32_t /*comp*/, const DATE& /*from*/, bool /*forward*/,
                                                          bool /*played*/) const
    {
        return {};
    }
    // The matches of a league stage from a week before its first match day to three weeks after its last.
    virtual std::vector<COMP_FIXTURE_LINE> get_stage_fixtures(std::int32_t /*comp*/, int /*stage*/) const { return {}; }
    // The team's place (from 0) in the live table of a league stage; -1 when the stage is no league or the
    // team is not in it.
    virtual int team_place(std::int32_t /*comp*/, int /*stage*/, std::int32_t /*team*/) const { return -1; }
    virtual std::vector<COMP_SCHEDULE_LINE> get_schedule(std::int32_t /*comp*/) const { return {}; }
    virtual bool round_reached(std::int32_t /*comp*/, int /*stage*/, int /*round*/) const { return false; }
    // The first stage of the run of groups that holds the stage.
    virtual int family_first_stage(std::int32_t /*comp*/, int stage) const { return stage; }
    // Names of rounds and stages (empty when there is none).
    virtual void stage_round_name(int /*stage_code*/, int /*round_code*/, char* text, int /*length*/) const { text[0] = 0; }
    virtual void round_name(int /*code*/, char* text, int /*length*/) const { text[0] = 0; }
    virtual int round_group_code(int /*code*/) const { return -1; }
    // The club's season that starts in the year, and the first and latest years its calendar holds.
    virtual bool get_club_season(std::int32_t /*club*/, int /*year*/, CLUB_SEASON_SPAN& /*span*/) const { return false; }
    virtual int club_first_fixture_year(std::int32_t /*club*/) const { return 0; }
    virtual int club_last_fixture_year(std::int32_t /*club*/) const { return 0; }
    // The club's matches from one date to the day before another, of its first team or its reserve side.
    virtual std::vector<COMP_FIXTURE_LINE> get_club_fixtures(std::int32_t /*club*/, const DATE& /*from*/, const DATE& /*end*/,
                                                             bool /*first_team*/) const
    {
        return {};
    }
    // The arranged days of the club from one date to the day before another, in date order (days with a
    // match included: the page shows the match). Default: no friendlies object, so nothing is arranged.
    virtual std::vector<CLUB_ARRANGED_DAY> get_arranged_days(std::int32_t /*club*/, const DATE& /*from*/, const DATE& /*end*/) const
    {
        return {};
    }
    // The latest played match between the two clubs before today (postponed ones passed over); false none.
    virtual bool find_last_meeting(std::int32_t /*club*/, std::int32_t /*opponent*/, bool /*first_team*/,
                                   COMP_FIXTURE_LINE& /*meeting*/) const
    {
        return false;
    }
    // A round of a cup stage; false when the stage is no cup or has no such round.
    virtual bool get_cup_round(std::int32_t /*comp*/, int /*stage*/, int /*round*/, COMP_CUP_ROUND& /*round_out*/) const
    {
        return false;
    }
    // Reveals the next team of a round's draw; 0 when nothing is left to reveal.
    virtual int reveal_draw_step(std::int32_t /*comp*/, int /*stage*/, int /*round*/) const { return 0; }
    // The key nation's competitions, in list order (record ids).
    virtual std::vector<std::int32_t> key_nation_comps(std::int32_t /*comp*/) const { return {}; }
    // The statistics' best lines of a team type (1-17) or a player type (1-17, players only of the position
    // classes in the mask, -1 all), at most `most`; none without statistics.
    virtual std::vector<COMP_STAT_LINE> top_team_lines(std::int32_t /*comp*/, int /*type*/, int /*most*/) const { return {}; }
    virtual std::vector<COMP_STAT_LINE> top_player_lines(std::int32_t /*comp*/, int /*type*/, int /*most*/, int /*mask*/) const
    {
        return {};
    }
    // The competition's past seasons, latest first (the database's table is read in place, never reordered).
    virtual std::vector<COMP_WINNERS_LINE> past_winners(std::int32_t /*comp*/) const { return {}; }
    // The honours of the club (and of the second side, -1 none, counted with it) in display order: world,
    // continental, national cups, national leagues; titles before second and third places, oldest first.
    virtual std::vector<COMP_HONOUR_LINE> club_honours(std::int32_t /*club*/, std::int32_t /*second*/) const { return {}; }
    // The entrants of a cup's kept list, in list order (notes of 0 included).
    virtual std::vector<COMP_ENTRANT_LINE> entrant_lines(std::int32_t /*comp*/) const { return {}; }
    // The stages (-1 the competition itself) that keep points averages, in stage order.
    virtual std::vector<int> points_average_stages(std::int32_t /*comp*/) const { return {}; }
    // The stage's points averages brought up to today, without changing what the competition keeps; the newest
    // season's year and the number of seasons shown (2 or 3). False when the stage keeps none.
    virtual bool points_average_lines(std::int32_t /*comp*/, int /*stage*/, std::vector<COMP_AVERAGE_LINE>& /*lines*/,
                                      int& /*newest_year*/, int& /*seasons*/) const
    {
        return false;
    }
    // The caption of a team or player statistic type into the text; empty for another type.
    virtual void team_stat_caption(int /*type*/, char* text, int /*length*/) const { text[0] = 0; }
    virtual void player_stat_caption(int /*type*/, char* text, int /*length*/) const { text[0] = 0; }
    // The competition's records. Default: it keeps none, so no record kind (1-22) applies, the captions and
    // scope names are empty and there is no history.
    virtual bool comp_record_applies(std::int32_t /*comp*/, int /*kind*/) const { return false; }
    virtual void comp_record_caption(int /*kind*/, char* text, int /*length*/) const { text[0] = 0; }
    // The name of a records scope: 1 "All Time", 2 "Current".
    virtual void comp_records_scope_name(int /*scope*/, char* text, int /*length*/) const { text[0] = 0; }
    // The record of a kind in a scope as a text; false when the competition keeps no records.
    virtual bool comp_records_text(std::int32_t /*comp*/, int /*scope*/, int /*kind*/, COMP_TEXT& /*text*/) const { return false; }
    // The competition's record history read from its history file; null when it keeps none.
    virtual std::unique_ptr<COMP_RECORD_HISTORY> load_comp_record_history(std::int32_t /*comp*/) const { return nullptr; }
};
