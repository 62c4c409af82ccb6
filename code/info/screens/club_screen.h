// The club screen: the information page of one club or national side as the human manager at the screen
// sees it. Its title in the club's home colours, the menu bar, ten option tabs, the view of the club (the
// Squad view, add_squad_view), a Print menu and Back and Next. The page is rebuilt from its screen
// variables on every draw, so Back and Next bring it back exactly as it was left.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct CLUB;
struct STAFF;

// The club screen's variables (of the screen's 60).
namespace club_var {
inline constexpr int club = 0, reserve = 1, last_match = 2, next_match = 3, view = 4, title_fill = 5, title_text = 6,
                     squad_view = 7, sort = 8, scope = 9, squad_row = 10, squad_area = 11, fixtures_season = 12,
                     fixtures_list = 13, cancel_mode = 14, scroll_to_results = 15, fixtures_row = 16,
                     fixtures_area = 17, transfers_selection = 18, transfers_row = 19, transfers_area = 20,
                     past_transfers = 21, past_transfer_count = 22, transfers_season = 23, filter = 24,
                     stats_column = 25, attribute_column = 26, info_page = 27, info_row = 28, info_area = 29,
                     pending_cancel = 30, print_choice = 31, leading = 32,
                     print_folder = 35;  // the printout selector's folder buffer
}

// Squad view bits (variable 7).
namespace squad_view_bit {
inline constexpr std::int32_t traditional = 0x1, contract = 0x2, stats = 0x4, more_stats = 0x8, attributes = 0x10,
                              other = 0x20, selection = 0x1000, kinds = 0x3F | 0x1000;
inline constexpr std::int32_t physical = 0x40, mental = 0x80, goalkeeping = 0x100, defensive = 0x200, attacking = 0x400,
                              groups = 0x7C0;
inline constexpr std::int32_t penalty_takers = 0x800;
}

// The 15 bytes of a human manager's squad view choices: view bits, sort key, filter bits (int32 each),
// statistics scope, statistics sort column, attribute sort column (one byte each).
struct SQUAD_VIEW_SETTINGS {
    std::int32_t view = 65;
    std::int32_t sort = 8;
    std::int32_t filter = 0x154A21;
    std::int8_t scope = 6;
    std::int8_t stats_column = -1;
    std::int8_t attribute_column = -1;
};
void read_squad_view_settings(const std::uint8_t* bytes, SQUAD_VIEW_SETTINGS& settings);
void write_squad_view_settings(const SQUAD_VIEW_SETTINGS& settings, std::uint8_t* bytes);

void open_club_screen(CLUB* club, int reserve, int keep_settings, int open_on_finances, int penalty_takers);
// Opens the screen for one human manager in every slot that shows him: his followed opponent, else his
// club, else his national side. 0 when the screen manager refuses it.
int open_manager_club_screen(STAFF* manager, int reserve, int keep_settings, int open_on_finances, int penalty_takers);
void draw_club_screen();
std::int32_t club_screen_event(std::int16_t object);
void leave_club_screen();
std::int32_t next_match_view_event(std::int16_t object);

struct COMP_FIXTURE_LINE;
// The Next Match view (view 3); its actions are next_match_view_event's (29 progress, 38 and 39 the
// fixture before and after).
void add_next_match_view(int y, int b);
// The Match Rules lines of a fixture, in their order (the squad restriction, away goals, extra time, the
// deciders, the seeding and the substitutes).
std::vector<std::string> match_rules_lines(const COMP_FIXTURE_LINE& fixture, const char* home_name, const char* away_name);
// One line of the Next Match view's team news: a side's heading (person -1) or a report of one of its
// players (kind 0 away on duty, 1 ineligible, 2 suspended, 3 out, 4 doubtful, 5 set for debut; duty the
// side he is away with).
struct TEAM_NEWS_LINE {
    std::int32_t side = -1;
    std::int32_t person = -1;
    std::int32_t duty = -1;
    int kind = -1;
    std::string text;
};
// The team news of both sides of a fixture, home side first: each player reported once, under the first
// kind that holds for him. `unplayed` counts the shown side's unplayed matches from today up to the fixture.
std::vector<TEAM_NEWS_LINE> team_news_lines(const COMP_FIXTURE_LINE& fixture, int unplayed);
// The Next Match view's weather, pitch and referee rows as label and value (the pitch only for a match
// today, the referee only when one is appointed).
std::vector<std::pair<std::string, std::string>> match_condition_rows(const COMP_FIXTURE_LINE& fixture);
// The Fixtures view (view 4) and its actions (season arrows 16 and 17, a date 20).
void add_fixtures_view(int y, int b);
std::int32_t fixtures_view_event(std::int16_t object);
struct CLUB_ARRANGED_DAY;
struct DATE;
// The action of an arranged day of the Fixtures view (0 none): in cancel mode a proposed friendly that no
// longer waits for its opponent (22); the club's own tour (23) and a tournament still gathering its teams (24),
// which in cancel mode are offered only while they are not being arranged.
std::int32_t arranged_day_action(const CLUB_ARRANGED_DAY& day, std::int32_t club, bool own, bool cancel_mode);
// Whether cancel mode offers to cancel a friendly match: one still to be played, dated after today.
bool offers_match_cancel(const COMP_FIXTURE_LINE& fixture, const DATE& today, bool friendly);
// One row of a club's fixture list: date (a button with the date action when above 0 and the competition
// has a page), opponent, nation, venue, competition and the result from the club's side ("P:P", "A:A",
// own goals first) or "---" for a match to come. 1 when the row shows a result or a postponement.
int add_club_fixture_row(const CLUB& club, const COMP_FIXTURE_LINE& fixture, std::int16_t area, int row,
                         std::int32_t date_action);
// The result cell's text of a club's fixture row from the club's side; 1 for a result or a postponement,
// 0 ("---") for a match to come.
int club_score_text(const COMP_FIXTURE_LINE& fixture, std::int32_t club, char* text, int length);
// The club history screen's record view (4 to 9) of a club record kind 1 to 32, and the variable that keeps
// its chosen kind; another kind is reported and gives view 4, the variable left alone.
int get_club_record_group(int kind, int* variable);

// The Squad view (view 1) between the tabs (top y) and the foot (bottom b), and its actions.
void add_squad_view(int y, int b);
std::int32_t squad_view_event(std::int16_t object);

// The three leading players of a squad (person ids, -1 where the squad has fewer players): the key is the
// reputation (world reputation for a national side) plus, unless reputation_only, ten times the current
// ability, in 16-bit arithmetic; a later equal key never displaces an earlier one.
void find_leading_players(const CLUB& club, bool reputation_only, std::int32_t leading[3]);
// The current human manager's side for a club screen with no club: his club, else his national side.
CLUB* current_manager_side();
// The manager at the screen (null: nobody).
STAFF* screen_manager_at_screen();
