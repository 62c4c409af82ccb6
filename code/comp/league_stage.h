// Two small leagues: LEAGUE_STAGE, a round-robin group that is one stage of a multi-stage competition and
// builds its fixture list when it is made; SUB_LEAGUE, a table made on demand from fixtures already played
// between a given list of clubs (it records no statistics, settles no fates and is not registered).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/league.h"

class BLOB_LIST;
class COMP_STATS;
class STATE_STREAM;

// The settings a parent gives a league stage.
struct LEAGUE_STAGE_SETTINGS {
    std::int16_t team_count = 0;
    std::int16_t meetings = 2;
    const CLUB_COMP* record = nullptr;
    std::uint8_t win_points = 3;
    std::uint8_t draw_points = 1;
    std::uint8_t fixture_kind = 2;
    std::uint8_t tie_breaks[4] = {0, 0, 0, 0};
    std::uint8_t counts[4] = {0, 0, 0, 0};  // promoted, play-off, relegation play-off, relegated
    std::int16_t season_year = 0;
    std::int8_t stage_index = 0;
    std::int16_t round_code = 0;
    std::uint8_t importance = 20;
    std::uint8_t scope = comp_scope_domestic;
    std::int16_t points_rules = 0;
    std::int16_t league_flags = 3;
    std::int16_t games_per_team = -1;
    std::int32_t prize_fund = 0;
    std::uint8_t merit_mode = 2;
};

class LEAGUE_STAGE : public LEAGUE {
public:
    // A stage of `parent` for the teams (club ids, or none: rows without teams) and calendar (or none: one
    // match day dated today); with a calendar the fixture list is made at once.
    LEAGUE_STAGE(const COMP& parent, const LEAGUE_STAGE_SETTINGS& settings, std::span<const std::int32_t> teams,
                 std::span<const LEAGUE_MATCH_DAY> calendar);
    // The empty stage a loader fills: N rows, M match days (one dated today when M is 0 or less).
    static std::unique_ptr<LEAGUE_STAGE> make_for_load(int team_count, int match_day_count);

    // The stage's record in its parent's state file; false after a report when the stage has no calendar or
    // no table (nothing is written then).
    bool save_stage(std::vector<std::uint8_t>& out) const;
    // 1 when read; 0 after a report.
    int load_stage(std::span<const std::uint8_t>& rest);
    // The complete record of a stage without teams or match days, written in place of one that cannot save.
    static void save_empty_stage(std::vector<std::uint8_t>& out);
    // The record both ways: written from the stage, or read into a stage made by make_for_load.
    void describe_stage(STATE_STREAM& s);

private:
    LEAGUE_STAGE() = default;
};

// The head of a competition's state file: its name, a flag and the statistics block (written by the
// competition's statistics object, read into `statistics`), then the concrete class's own bytes (read straight
// into the competition, described by `extra_what` in an error).
struct COMP_STATE_HEAD {
    char name[state_file_name_size] = {};
    std::int32_t has_stats = 0;
    std::unique_ptr<COMP_STATS> statistics;  // read
    bool statistics_reported = false;        // the statistics reader reported their damage
    // The class's own bytes are read straight into the competition; what it held before, to put back when a
    // later part of the file is refused.
    std::vector<std::uint8_t> extra_before;
    bool extra_read = false;
};
void describe_state_head(STATE_STREAM& s, COMP& comp, COMP_STATE_HEAD& head, std::int32_t version,
                         const char* extra_what);
// A refused file leaves the competition's own bytes as they were before the read.
void restore_state_extra(COMP& comp, COMP_STATE_HEAD& head);

// The stage blocks of a competition's state file, stages 0 to last_stage: each a kind byte (0 for a stage the
// file cannot hold, which writing reports for a league given as `reporting`, unless it planned the place empty),
// then a group stage's or a knock-out stage's sizes and record. Writing reads `stages`; reading fills the places
// of `stages`, already sized, with fresh stages.
void describe_stage_blocks(STATE_STREAM& s, std::vector<std::unique_ptr<COMP>>& stages, int last_stage,
                           int entrant_limit, const LEAGUE* reporting);

class SUB_LEAGUE : public LEAGUE {
public:
    // The table of the played fixtures among the clubs: of the competition's rounds first_round..last_round
    // (all with -1), from the date on (to the date when given), found by the fixture manager or taken from
    // the list when given.
    SUB_LEAGUE(std::span<const std::int32_t> clubs, std::int16_t first_round, std::int16_t last_round, const DATE& from,
               const DATE* to, std::int32_t comp_index, std::uint8_t win_points, std::uint8_t draw_points,
               const std::uint8_t tie_break_codes[4], int search_key, BLOB_LIST* list);

    int add_played_fixtures(std::int16_t first_round, std::int16_t last_round, const DATE& from, const DATE* to,
                            std::int32_t comp_index, int search_key, BLOB_LIST* list);
};
