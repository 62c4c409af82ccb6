// The match day's screens: the fixture list and latest scores screens, the team selection check, the
// controls that take a human manager from his screens into his live match and the waiting between player
// slots, and the match screen with its overview and latest scores panels. Every screen keeps the match or
// the competition it shows as its index in the current match day and looks the record up on each call, so
// that nothing is left pointing at a match day that has gone.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class MATCH_DAY;
struct MATCH_DAY_MATCH;
struct MATCH_STATS_BLOCK;
struct MATCH_WATCH;
struct CLUB;
struct STAFF;

// The match screen's variables that its panels share.
namespace match_var {
inline constexpr int match = 0, phase = 1, tab = 2, minute_cell = 3, control = 4, home_tactics = 5, away_tactics = 6,
                     line_showing = 7, commentary_box = 8, group = 14, rows_per_page = 15, first_row = 16, page = 17,
                     hold = 18, page_count = 19, last_fill = 20, tactics_club = 21, snapshot = 29, bar_first = 33,
                     bar_y = 34, other_paused = 36, first_stat = 9, zone_period = 10, first_zone = 11, zones_lower = 12,
                     pitch_x1 = 22, pitch_y1 = 23, pitch_x2 = 24, pitch_y2 = 25, stored_block = 32,
                     first_period_item = 35, first_rating_row = 13, first_stats_row = 26, stats_side = 27,
                     stats_view = 28, stored_fixture = 31, report_handler = 45,
                     table_top_row = 37, table_area = 38, stats_slot = 30;
}
// The marks one pass of a live screen's event callback collects (the panels set them).
struct LIVE_MARKS {
    bool redraw = false;
    bool changed = false;
};

// The match of a match day's index, null when there is no current match day or no such match.
MATCH_DAY_MATCH* day_match(int index);
// The index in the current match day of a record that the slot record names; -1 none.
int day_match_index(const void* record);

// Whether the competition is the friendlies' or the reserves' own (its names and rounds link nowhere).
bool plain_comp(std::int32_t comp_id);

// The value of a stage-and-round link (link type 2021): competition id, stage and round packed in 32 bits;
// -1, with one debug line, for a competition id of 512 or more, which does not fit (a plain heading then).
std::int32_t stage_round_link(std::int32_t comp_id, int stage, int round);

// Match start and waiting controls.
std::int32_t match_continue_action(std::int16_t object);
std::int32_t join_watched_match(int progress_value);
int open_match_waiting_screen(STAFF* manager);
void draw_match_waiting_screen();
std::int32_t process_match_waiting_screen_event(std::int16_t object);
int get_match_control_label(int type, const MATCH_WATCH* watch, char* text, int length, std::int32_t* flags);

// The team selection check.
int open_team_selection_check();
void draw_team_selection_check();
std::int32_t process_team_selection_check_event(std::int16_t object);
std::uint8_t choose_match_captain(const CLUB* club, int second_team);

// The match screen.
// The commentary speed item (0 very fast .. 4 very slow) that the space bar picks after the selected one (-1
// none): the next faster, after the fastest the slowest.
int space_bar_speed_index(int selected);
int open_match_screen(STAFF* manager, int match);
void draw_match_screen();
std::int32_t match_screen_event(std::int16_t object);
void leave_match_screen();

// The tabs of a match's panels, both screens' own keys given in this order: overview, statistics, zones,
// report, home side's statistics, ratings, away side's statistics; each with the action.
struct OPTION_ITEM;
std::vector<OPTION_ITEM> match_panel_tabs(const CLUB* home, const CLUB* away, const std::array<int, 7>& keys, std::int32_t action);

// The overview panel and its in-place update.
void draw_match_overview_panel(std::int32_t* upper, std::int32_t* lower);
void update_match_overview_panel();
// The minutes of one name row of the overview: the entries joined by the 10-character rule, each written
// part but the last ending in ",".
struct OVERVIEW_MINUTES;

// The match statistics and action zones panels and their in-place updates.
void draw_match_stats_panel(std::int32_t* upper, std::int32_t* lower);
void update_match_stats_panel();
void draw_action_zones_panel(std::int32_t* upper, std::int32_t lower);
void update_action_zones_panel();

// The team statistics and player ratings panels. The team statistics' event handling rewrites the rows in
// place after a step in which the minute moved on, and steps the view (actions 9 and 10).
void draw_team_stats_panel(int side, std::int32_t* upper, std::int32_t lower);
void fill_team_stats_rows(int create, std::int16_t area);
std::int32_t process_team_stats_panel_event(std::int16_t object, bool minute_moved, LIVE_MARKS& marks);
void draw_player_ratings_panel(std::int32_t* upper, std::int32_t lower);
void update_player_ratings_panel();

// The match report panel; the details screen owns its loaded commentary (variable 45): it goes with the screen.
void draw_match_report_panel(std::int32_t upper, std::int32_t lower);
void free_report_handler();

// The live league table: the league (or league stage) of the watched match that the tab shows, null when
// there is none (the club managed at the screen picks the North American conference); the table rows as the
// group's scores so far would leave them, sorted (a copy: the league is untouched); a match's result counted
// from its incidents up to the minute; and the panel.
class LEAGUE;
struct LEAGUE_TABLE;
struct FIXTURE;
LEAGUE* live_table_league(const MATCH_DAY_MATCH& m, const CLUB* managed);
LEAGUE_TABLE live_league_rows(LEAGUE& league, MATCH_DAY& day, int watched);
void count_live_result(MATCH_DAY& day, int index, FIXTURE& copy, int minute);
void draw_live_league_table_panel(LEAGUE* league, std::int32_t upper, std::int32_t lower);

// The match details screen of a match kept in the statistics store's slot (it opens on the player
// ratings), and whether the store can give a slot's fixture.
int open_match_details_screen(std::int32_t slot);
int match_stats_slot_exists(std::int32_t slot);
void draw_match_details_screen();
std::int32_t match_details_event(std::int16_t object);
void leave_match_details_screen();

// The official statistics view of a competition screen (its variables 44-49).
void draw_official_stats(std::int32_t comp, std::int32_t top, std::int32_t bottom);
std::int32_t official_stats_event(std::int16_t object);
void free_official_stats();

// The latest scores panel and screens.
void draw_latest_scores_panel(std::int32_t* upper, std::int32_t lower);
void fill_latest_scores();
std::int32_t process_latest_scores_panel_event(std::int16_t object, LIVE_MARKS& marks);
int open_latest_scores_screen(STAFF* manager, int comp);
int open_fixture_list_screen(STAFF* manager, int comp);

// What the shell gives these screens: the league progress screen of a fixture's competition and stage.
struct MATCH_SCREEN_LINKS {
    void (*open_league_progress)(std::int32_t comp_id, int stage, std::int32_t home, std::int32_t away) = nullptr;
};
MATCH_SCREEN_LINKS& match_screen_links();

// Installs the menu bar's answers and, with `watched_phase`, the watched phase and the match-day screen into
// the match day; uninstall puts the defaults back.
void install_match_screens(bool watched_phase);
void uninstall_match_screens();
// The pass hook of the caller (a scripted person at the screen, say) that the watched phase keeps calling
// after the match day's idle work, and puts back when it ends; null none. Uninstall clears it.
void set_watched_phase_outer_hook(void (*hook)());
