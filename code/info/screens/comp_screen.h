// The competition screen: the page a human manager sees of any competition. Its title in the competition's
// colours, the menu bar, tabs for its tables or draw, its results and fixtures day by day and its schedule,
// the competition menu, and Back and Next. The page is rebuilt from its screen variables on every draw; the
// views keep their day lists and the schedule in them until a click changes what they show.
#pragma once

#include <cstdint>
#include <vector>

struct COMP_FIXTURE_LINE;
struct COMP_TABLE_LINE;
struct COMP_STAGE_FACTS;
struct COMP_VIEW_FACTS;

// The competition screen's variables (of the screen's 60).
namespace comp_var {
inline constexpr int comp = 0, view = 1, stage = 2, round = 3, table_type = 4, stage_fixtures = 5, table_row = 6,
                     table_area = 7, results_day = 8, results_year = 9, results_previous_day = 10,
                     results_previous_year = 11, results_next_day = 12, results_next_year = 13, results_list = 14,
                     results_row = 15, results_area = 16, fixtures_day = 17, fixtures_year = 18,
                     fixtures_previous_day = 19, fixtures_previous_year = 20, fixtures_next_day = 21,
                     fixtures_next_year = 22, fixtures_list = 23, fixtures_row = 24, fixtures_area = 25,
                     schedule = 26, schedule_count = 27, schedule_row = 28, schedule_area = 29, player_stat = 30,
                     team_stat = 35, average_stage = 42, print_mask = 43, last_tie = 50, half_shown = 51,
                     drawing_stage = 52, automatic_draw = 53, position_filter = 54,
                     automatic_draw_time = 55;  // the clock (low 32 bits) at the last automatic step
}

// Action codes of the screen's own objects.
namespace comp_action {
inline constexpr std::int32_t comp_menu = 1, tab = 2, awards = 3, history = 4, stage_round = 5, table_type = 6,
                              league_place = 7, small_fixture_date = 8, draw_next = 9, draw_all = 10,
                              automatic_draw = 11, results_previous = 12, results_next = 13,
                              results_round = 14, results_place = 15, fixtures_previous = 16, fixtures_next = 17,
                              fixtures_round = 18, fixtures_place = 19, schedule_date = 20, schedule_round = 21,
                              team_stat_type = 22, player_stat_type = 23, written_history = 24, print = 25,
                              player_filter = 27;
}

// Openers. Stage and round -2: the current stage and the last round whose draw has been made.
void open_comp_screen(std::int32_t comp_id, int stage, int round, int keep);
void open_comp_screen_at_date(std::int32_t comp_id, int day, int year, int played);
// The "View Draw" of a draw news item: its competition (field 0), stage (field 4) and round (field 5). 0, and
// nothing opened, for a competition the database does not hold.
int open_comp_screen_from_news(std::int32_t comp_id, std::int32_t stage, std::int32_t round);
void draw_comp_screen();
std::int32_t comp_screen_event(std::int16_t object);
void leave_comp_screen();
// The competition menu at the title: every competition of the key nation, each a button of action 1, then the
// competition's written history (when it has one) with the history action.
void add_comp_menu(std::int32_t comp_id, std::uint16_t fill, std::uint16_t text_colour, std::int32_t history_action);

// Views 7 (Team Stats) and 8 (Player Stats) between the tabs' y and the bottom; their clicks (0 when not theirs).
void add_team_stats_view(std::int32_t comp_id, int y, int bottom);
void add_player_stats_view(std::int32_t comp_id, int y, int bottom);
std::int32_t team_stats_view_event(std::int16_t object);
std::int32_t player_stats_view_event(std::int16_t object);
// Frees the rankings views 7 and 8 keep (the screen is left).
void delete_stat_lists();

// Views 5 (Qualifiers) and 6 (Seedings): the listed entrants in two pairs of columns; the rows of each pair for
// so many listed entrants and visible rows.
void add_comp_entrants_view(std::int32_t comp_id, bool qualifiers, int y, int bottom);
int entrant_rows_per_pair(int listed, int visible);
// View 9 (Average Points) and its stage menu's clicks.
void add_average_points_view(std::int32_t comp_id, int y, int bottom);
std::int32_t average_points_view_event(std::int16_t object);
// The competition history screen (keep: the view of the history screen open now stays); 0 when it cannot open.
int open_comp_history_screen(std::int32_t comp_id, int keep);
void draw_comp_history_screen();
std::int32_t comp_history_screen_event(std::int16_t object);
void leave_comp_history_screen();
// The Winners view between y and the bottom.
void add_comp_winners_view(std::int32_t comp_id, int y, int bottom);
// The Records view: every record kind that applies, all time or this season (variable 6).
void add_comp_records_view(std::int32_t comp_id, int top, int bottom);
// The record-history views 3-7: the chosen kind of record season by season.
void add_attendance_history_view(std::int32_t comp_id, int top, int bottom);
void add_result_history_view(std::int32_t comp_id, int top, int bottom);
void add_sequence_history_view(std::int32_t comp_id, int top, int bottom);
void add_team_history_view(std::int32_t comp_id, int top, int bottom);
void add_player_history_view(std::int32_t comp_id, int top, int bottom);
// The Players view's View menu: -11 when it took a new record kind, else 0.
int player_history_view_event(std::int16_t object);

// The competition history screen's view that shows a record kind (-1 none), and the variable that keeps
// the kind chosen in that view (left alone for kind 1 and for a kind outside 1 to 22, which is reported
// and gives view 3).
int get_history_view_of_kind(int kind, int* variable);

// The first tab's label: "Stages", "Tables", "Table", "Rounds" or "Draw".
const char* first_tab_label(int league_stages, int cup_round_sum);
// The tabs a competition offers, in tab order, as view numbers (the Awards and History tabs as 11 and 12).
std::vector<int> offered_views(const COMP_VIEW_FACTS& facts, bool has_award);
// How many rows a small stage's table takes: header, teams and one per zone boundary that has places.
int small_table_rows(const COMP_STAGE_FACTS& stage);
// The zone line drawn before position r (0 none, 1 a champion, promotion or relegation line, 2 a play-off line).
int zone_line_before(const COMP_STAGE_FACTS& stage, int r);
// Automatic Draw reveals one team each time this many clock ticks have passed.
inline constexpr std::uint32_t automatic_draw_ticks = 1500;
// The count of teams still to draw shown beside the draw buttons: 16, 15, 14 for a round of 8 ties as
// nothing, one home side and one whole tie are shown (last shown tie -1, 0 half shown, 0 complete).
int teams_to_draw(int ties, int last_shown, bool half_shown);
// The score of a results row as the row shows it: "P", "A" or the goals (after extra time when set).
void fixture_score_texts(const COMP_FIXTURE_LINE& fixture, char* left, char* right, int length);

// The views (between the tabs, top y, and the foot, bottom y) and their event steps.
void add_league_table_view(int stage, int top, int bottom);
void add_cup_round_view(int stage, int top, int bottom);
int add_stage_round_menus(const COMP_VIEW_FACTS& facts, int stage, int top);
std::int32_t table_view_event(std::int16_t object);
void add_results_view(int top, int bottom);
std::int32_t results_view_event(std::int16_t object);
void add_comp_fixtures_view(int top, int bottom);
std::int32_t comp_fixtures_view_event(std::int16_t object);
void add_comp_schedule_view(int top, int bottom);
std::int32_t schedule_view_event(std::int16_t object);
// One fixture's row of the results or fixtures list (and its venue row); the place action is 15 or 19.
int add_fixture_row(const COMP_FIXTURE_LINE* fixture, std::int16_t area, int& row, std::int32_t place_action);
// The outcome marks of a row: outer ("w", "ww", a number) in columns 1 and 7, inner ("e", "p", "s", "a", "w")
// in columns 3 and 5.
void add_outer_marks(const COMP_FIXTURE_LINE& fixture, std::int16_t area, int row);
void add_inner_marks(const COMP_FIXTURE_LINE& fixture, std::int16_t area, int row);

// The league progress graph of a stage with up to two teams selected (club ids, -1 none).
void open_league_progress_screen(std::int32_t comp_id, int stage, std::int32_t first_team, std::int32_t second_team);
// For a fixture of a league stage that holds either side: the two sides selected. 0 (reported) when it
// finds neither.
int open_league_progress_for_fixture(const COMP_FIXTURE_LINE& fixture);
void draw_league_progress_screen();
std::int32_t league_progress_screen_event(std::int16_t object);
