// The person profile screen: one page for any person of the database (a player, a club's or a national
// side's staff, an unemployed or retired person, a generated squad filler, a human manager's own person),
// with the tabs Profile, Injuries & Bans, Contract, Transfer and History, the Action menu, the people
// drop-down and the statistics strip. Every linked name and the menu bar's own profile open it.
#pragma once

#include <cstdint>

struct STAFF;

// The screen's variables.
namespace profile_var {
inline constexpr int person = 0;         // the person's staff index
inline constexpr int tab = 1;            // 1 Profile, 2 Injuries & Bans, 3 Contract, 4 Transfer, 5 History
inline constexpr int context = 2;        // 1 his club, 2 his national side
inline constexpr int offers = 3;         // the person's offer slots (heap, freed on leaving)
inline constexpr int view = 4;           // 0 playing, 1 non-playing, 2 scout report
inline constexpr int history_view = 5;   // one of the bits 1, 2, 4, 8, 16
inline constexpr int history_table = 6;  // the statistics history table (heap, freed on leaving)
inline constexpr int history_rows = 7;
inline constexpr int history_selected = 8;
inline constexpr int history_scroll = 9;
inline constexpr int history_area = 10;
inline constexpr int transfer_scroll = 11;
inline constexpr int transfer_area = 12;
inline constexpr int vote_entry = 13;
inline constexpr int history_filter = 14;
inline constexpr int history_page = 15;
inline constexpr int history_pages = 16;
inline constexpr int title_fill = 17;
inline constexpr int title_text = 18;
inline constexpr int profile_page = 19;
inline constexpr int stats_page = 20;    // 1 first, 0 second
inline constexpr int history_switch = 21;
}  // namespace profile_var

// The screen's action codes.
namespace profile_action {
inline constexpr std::int32_t person = 1, tab = 17, view = 18, history_view = 20, history_block = 21,
                              history_filter = 32, page_back = 33, page_forward = 34, scout_page_back = 39,
                              scout_page_forward = 40, stats_first = 60, stats_second = 61, history_first = 62,
                              history_second = 63, vote_for_award = 64, written_history = 30;
}  // namespace profile_action

// Opens the profile screen (tab 1..5, context 1 club or 2 national side; with `keep` the current profile's
// tab, context, history view and page are taken over; mode: the profile view asked for).
void open_staff_screen(const STAFF* person, int tab, int context, int keep, int mode);
// The installed opener of every person link: 1 when the screen opened.
int open_profile_by_id(std::int32_t person, int tab, int context, int mode);
void draw_staff_screen();
std::int32_t handle_staff_screen_event(std::int16_t object);
std::int32_t handle_profile_tab_event(std::int16_t object);
std::int32_t handle_history_tab_event(std::int16_t object);
void leave_staff_screen();
// A sort comparator of two texts in the game's language, case ignored (negative, 0, positive).
int compare_names_localised(const char* a, const char* b);

// The panels, each drawn between the two y coordinates from x 110 to 780.
void draw_profile_panel(int top, int bottom);
void draw_injuries_panel(int top, int bottom);
void draw_contract_panel(int top, int bottom);
void draw_transfer_panel(int top, int bottom);
void draw_history_panel(int top, int bottom);
// The people drop-down beside the title (context 1 his club, 2 his national side), and his written history.
void add_squad_dropdown(const STAFF& person, int context, std::int16_t button_colour, std::int16_t text_colour,
                        std::int32_t name_action, std::int32_t history_action);

// The nickname pop-up (actions 37 and 38) and the "Can not compare players" pop-up.
int open_nickname_dialog(const STAFF& person);
void draw_nickname_dialog();
std::int32_t handle_nickname_dialog_event(std::int16_t object);
int open_cannot_compare_dialog();
// The question whether to have the person assessed by the scouts (`now` 1: an assignment already covers his
// nation; 0: he is watched when scouts become available). "Yes" asks the scouts for a report on him.
int open_scout_assessment_dialog(const STAFF& person, int now);
void draw_scout_assessment_dialog();
std::int32_t handle_scout_assessment_event(std::int16_t object);
// The menu bar's "Compare two chosen players": with two different players chosen the comparison screen, with
// fewer the "Can not compare players" pop-up; 1 when one opened.
int open_compare_from_menubar(STAFF* manager);
void draw_cannot_compare_dialog();
std::int32_t handle_cannot_compare_event(std::int16_t object);
