// The day road: the game clock turned part of day by part of day. Each pass plays the matches of its part
// of the day, runs the once-only updates (in the evening the long list of every subsystem's daily calls in
// its fixed order), gives the human managers their turn and moves the clock on.
#pragma once

#include <cstdint>
#include <vector>

#include "base/date.h"
#include "base/file_llist.h"

struct DAY_ROAD_STATE {
    int computer_transfers_enabled = 1;
    int fog_of_war_enabled = 0;
    DATE next_stop_date;
    std::uint16_t fixture_year = 0;  // the year last given to the calendar (0 before the first pass)
    int unattended = 0;              // a run with nobody at the screen (-days): no screen waits for a person
};
DAY_ROAD_STATE& day_road_state();
void reset_day_road_state();
// The running game's part of the day road back to a new process's (the year last given to the calendar, the stop
// date, the computer bids' and the attribute masking's switches), as its clean-up ends it: the next game's first
// pass gives the calendar its year and takes its switches from its own set-up or save. Whether anybody sits at
// the screen is the run's, and stays.
void forget_game_day_road();

// A history file's additions written in one batch while the guard lives (FILE_LLIST::begin_batch): the same
// bytes at the same places as one addition at a time, without opening the file twice for each. The file is asked
// for again at the end: a manager's reset in between makes it afresh (the old one writes its batch as it goes).
// Held over steps that show no screen, where no save can copy the files halfway.
template <FILE_LLIST& (*HISTORY)()>
class HISTORY_BATCH {
public:
    HISTORY_BATCH() { HISTORY().begin_batch(); }
    ~HISTORY_BATCH() { HISTORY().end_batch(); }
    HISTORY_BATCH(const HISTORY_BATCH&) = delete;
    HISTORY_BATCH& operator=(const HISTORY_BATCH&) = delete;
};
// The history files the day's steps batch.
FILE_LLIST& injury_history();
FILE_LLIST& ban_history();
FILE_LLIST& player_stats_history();

// One row of the evening list: its name, whether it is due today, the call.
struct EVENING_CALL {
    const char* name;
    bool (*due)(const DATE& today);
    void (*call)(const DATE& today);
};
const std::vector<EVENING_CALL>& evening_calls();
void run_evening_list(const DATE& today);

// True for days of the year 0, 80, 173 and 250.
bool is_regen_day(int day_of_year);

// The pieces of a pass, in their order.
void set_fixture_year(const DATE& today);
// The day's matches of a part of the day (MATCH_DAY_CALLS::play_matches); unwatched (no screens) with the season
// breaks held for them.
void play_matches_of_the_day(const DATE& today, std::uint8_t time_of_day, int screens);
void play_part_of_day(int screens);
void run_once_only_updates();
void advance_clock();
void new_morning();
void show_date_line();
// A whole pass; with `turn` the human managers get their turn (stop_for_news) between the updates and the
// clock.
// `turn` gives the human managers their turn; in an unattended run (`attended` false) nobody reads the news,
// so the turn is offered once and the day goes on instead of waiting for ever.
void run_day_pass(bool turn, bool attended = true);

// The weekly and daily passes of the shell.
void reputation_drift();
void weekly_squad_unrest();
void computer_shortlist_step();
void change_of_transfer_system(const DATE& today);

// The daily player update and the season ends, which the evening list calls: the shell's own
// (process_comps_daily, update_players_daily, ...) unless a test gives a hook in their place.
struct DAILY_UPDATE_HOOKS {
    void (*process_comps_daily)(int flag) = nullptr;
    void (*update_players_daily)() = nullptr;
    void (*update_squad_moods)() = nullptr;
    void (*process_season_ends)() = nullptr;
    void (*update_player_relationships)() = nullptr;
    void (*check_players_going_awol)() = nullptr;
};
void set_daily_update_hooks(const DAILY_UPDATE_HOOKS& hooks);

// Tests: every call of a pass is named to the recorder as it is made (null: none).
void set_day_road_recorder(void (*record)(const char* call));
void note_day_call(const char* call);
