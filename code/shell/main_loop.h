// The game clock from the intro on: the start menu until a game exists, then the day road's passes for
// ever. Every way out ends the process.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

[[noreturn]] void main_game_loop();

// The number after "-days" in the command line, 0 without one: a run that ends after that many game days
// with exit code 0, printing the summary line.
std::int32_t days_switch_value(const char* command_line);
// Whether the command line asks for an unattended run: "-days" with a number, 0 included ("-days 0" loads or
// creates the game, prints the summary line and ends).
bool unattended_switch_given(const char* command_line);
// The most days one unattended run plays.
inline constexpr std::int32_t most_unattended_days = 30000;

// The exit codes of an unattended run.
inline constexpr int exit_done = 0;
inline constexpr int exit_bad_input = 2;     // a switch, a set-up file or a saved game refused; nothing played
inline constexpr int exit_broken_rule = 3;   // "-check" found a broken rule
inline constexpr int exit_save_failed = 4;   // a save asked for could not be written (the old file kept)

// Why the switches of an unattended run cannot be carried out, checked before anything is loaded: "-days"
// without a whole number from 0 to most_unattended_days, "-load" of no saved game or quick start file,
// "-saveday" without a day inside the run or a path, "-finalsave" without a path. Empty when they can.
std::string unattended_switch_problem(const char* command_line);
// One line: the date, each league's leader and the checksum of a save of the running game made now (the
// save is made in the temporary folder and removed).
std::string game_summary_line();
// A headless run's clock, which follows the game's date, so that two runs of one seed write the same save.
std::int64_t game_date_clock();
// The passes of `days` whole days, the turns included.
void run_game_days(std::int32_t days);

// The switches of an unattended run: "-days N" ends the run after N game days; "-check" checks the game's
// invariants after every day (each broken rule is printed and the run ends with exit code 3); "-saveday K
// path" saves the game to the path once K days have passed (at the turn of the day), and may be given again for
// other days and paths; "-finalsave path" keeps the save of the run's end at the path.
struct UNATTENDED_DAY_SAVE {
    std::int32_t day = 0;
    std::string path;
};
struct UNATTENDED_RUN {
    std::int32_t days = 0;
    bool check = false;
    std::vector<UNATTENDED_DAY_SAVE> day_saves;  // in the order given
    std::string final_save_path;
    std::string host_name;  // "-host name": the game is hosted under the name for a joined PC
    // Where each division's season end is written as it passes (see SEASON_END_WATCH); none when null.
    std::FILE* season_ends = nullptr;
    // Where each broken rule is named; the error stream when null.
    std::FILE* breaks = nullptr;
    // Called after each day played and checked, when set (a bench reading what the day brought).
    std::function<void()> after_day;
};
UNATTENDED_RUN unattended_run_switches(const char* command_line);
// The number after a switch ("-days 40"), 0 without one; the path after a switch (quoted when it holds
// blanks), empty without one.
std::int32_t number_switch_value(const char* command_line, const char* name);
std::string path_switch_value(const char* command_line, const char* name);
// Runs the days of the switches (the passes with their turns), checking and saving as they ask; the number
// of broken rules and failed saves (the failed saves also in `failed_saves` when given).
int run_unattended(const UNATTENDED_RUN& run, int* failed_saves = nullptr);
// Ends an unattended run once its days are played: prints the summary line, keeps the final save and gives
// the exit code (broken rules before failed saves).
int finish_unattended_run(const UNATTENDED_RUN& run, int broken, int failed_saves);
// A new game's opening-fixtures news: each league of a human manager's club whose table has no game yet
// sends its human-managed clubs their opening fixtures, once per league.
void send_opening_fixtures_news();
