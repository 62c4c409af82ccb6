// The club history screen: the honours and season-by-season results of a club or national side in every
// competition, its landmark events, its club records and the history of each record kind, in nine views.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CLUB;
struct COMP_HONOUR_LINE;

// The screen's variables (of the screen's 60).
namespace history_var {
inline constexpr int club = 0, view = 1, record_set = 2, records_row = 3, records_area = 4, season_table = 5,
                     season_count = 6, positions_kind = 7, attendances_kind = 10, results_kind = 13,
                     sequences_kind = 16, players_kind = 19, transfers_kind = 22, league_seasons = 25,
                     league_comps = 26, cup_runs = 27, cup_comps = 28, selection = 29, competitions_row = 30,
                     competitions_area = 31, landmarks_page = 32, landmarks_row = 33, landmarks_area = 34,
                     landmarks_pages = 35;
}

// Opens the screen on the club: on the Records view, or on the Players view's "Fans Player Of The Year"
// with fans_player. With keep_selections the views and kinds chosen on the current screen (another side's
// history) carry over. 0 when the screen manager refuses it.
int open_club_history_screen(const CLUB* club, int keep_selections, int fans_player);
void draw_club_history_screen();
std::int32_t club_history_screen_event(std::int16_t object);
void leave_club_history_screen();

// One row of the honours table: the competition (-1 when it repeats the row above), the placing (1 winners,
// 2 runners-up, 3 third; 0 a continued row) and the years, at most eight a row.
struct HONOURS_ROW {
    std::int32_t comp_id = -1;
    int placing = 0;
    std::string years;
};
// The honours of the club (and of the side counted with it, -1 none) in rows: one run of consecutive entries
// with the same competition and placing per row, continued on further rows beyond eight years.
std::vector<HONOURS_ROW> honours_rows(const std::vector<COMP_HONOUR_LINE>& honours, std::int32_t club, std::int32_t counted);

// The landmark list's layout for a chain of `entries` between top and bottom in lines of line_height: a
// chain of more than 100 entries is paged, its table 25 pixels lower, and its page count comes from the rows
// that table lists.
struct LANDMARK_LAYOUT {
    bool paged = false;
    int table_top = 0;
    int rows = 1;
    int pages = 1;
};
LANDMARK_LAYOUT landmark_layout(int entries, int top, int bottom, int line_height);
