// The figures of the match screen's statistics panels as data: the value cells of the match statistics
// table, the action zones' shares and ball-in-play time, and a player row's status in the ratings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MATCH_PLAYER_LINE;
struct MATCH_STATS_BLOCK;

inline constexpr int match_stats_rows = 13;

// The block the panels of the current screen read: the details screen's stored block (variable 32) when
// there is one, else the live block of the match screen's match (variable 0); null none.
const MATCH_STATS_BLOCK* panel_block();

// Whether the panels are drawn on the live match screen (no stored block); the screen's snapshot block of
// the last update (null none) and its renewal from the current block; a text over a panel's rectangle.
bool panel_is_live();
const MATCH_STATS_BLOCK* panel_snapshot();
void renew_panel_snapshot(const MATCH_STATS_BLOCK& block);
void panel_message(const char* message, std::int32_t upper, std::int32_t lower);

// The label and one side's value cell (0 home, 1 away) of a row of the match statistics table.
std::string match_stats_label(int row);
std::string match_stats_value(const MATCH_STATS_BLOCK& block, int row, int side);
// Whether the cell's change test differs between the two blocks.
bool match_stats_changed(const MATCH_STATS_BLOCK& now, const MATCH_STATS_BLOCK& before, int row, int side);

// The action zones of one period (0 first half, 1 second half, 2 extra time, 3 overall, 4 last five minutes).
struct ZONE_FIGURES {
    int thirds[3] = {};  // percent of play in the first, middle and last third
    int splits[3] = {};  // the home side's share of each third's bar
    int overall = 50;    // the home side's share of the possession bar
};
ZONE_FIGURES action_zone_figures(const MATCH_STATS_BLOCK& block, int period);
// "Ball in play : 90' 54" for the match ticks (1/11 of a minute); empty for the last five minutes.
std::string ball_in_play_text(const MATCH_STATS_BLOCK& block, int period);
// Whether the period can be chosen: either side's overall possession figure for it is set (the last five
// minutes only on the live screen).
bool zone_period_selectable(const MATCH_STATS_BLOCK& block, int period, bool live);

// A player row's status in the ratings and team statistics: the first of injured, sent off, substituted
// and came on, with its minute + 1; empty none. `came_on` is set for a player who came on.
std::string player_status_text(const MATCH_PLAYER_LINE& line, bool* came_on = nullptr);
// Whether a row's figures (rating, goals) are shown: rows 0..10 and players who came on.
bool player_figures_shown(const MATCH_PLAYER_LINE& line, int row);

// The fixture the panels of the current screen read: the details screen's (variable 31) or the copy inside
// the match screen's match; null none.
struct FIXTURE;
const FIXTURE* panel_fixture();

// One cell of a team statistics row: its text, its text colour and whether it is shown as a card mark
// (box filled in `fill`).
struct TEAM_STATS_CELL {
    std::string text;
    std::uint16_t colour = 0;
    std::uint16_t fill = 0;
    bool mark = false;
    std::int32_t link = 0;  // the link type of a name (0 none) and its person
    std::int32_t person = -1;
};
// The cells of one row of a side (0..19) in the view (1 or 2): none for a line without a player, else one
// per code of the view. `national` gives a national side's person link.
std::vector<TEAM_STATS_CELL> team_stats_row(const MATCH_STATS_BLOCK& block, int side, int row, int view, bool national);
// The card marks of a line: the first and second mark's colours, 0 hidden.
void card_marks(const MATCH_PLAYER_LINE& line, std::uint16_t* first, std::uint16_t* second);
// A line's name as the panels show it, "(c)" for the side's captain row.
std::string panel_player_name(const MATCH_STATS_BLOCK& block, int side, int row);

// One row of the match report: the minute label (empty for an event's further rows and a repeated minute),
// the text part and its colour.
struct MATCH_EVENT;
struct REPORT_ROW {
    std::string label;
    std::string text;
    std::uint16_t colour = 0;
};
// The text part of an event (false when there is no further part).
using REPORT_TEXT = bool (*)(void* context, const MATCH_EVENT& event, int part, std::string& text);
// The report rows of a log as far as the block's period end lets it be listed (none in the first half,
// the first half at half time, 90 minutes at the start of extra time, ...), the minute labels in the
// language's form.
std::vector<REPORT_ROW> match_report_rows(const MATCH_EVENT* log, int length, int period_end, REPORT_TEXT text, void* context,
                                          std::int32_t language);
// The colour of an event's report texts.
std::uint16_t report_colour(int event_id);

// The official statistics view's texts and order: a name ("  Second", "  F.Second" or "  First Second"),
// the harshness word, the rating ("  ----" when none); the records sorted by a sort number (5 name, 6 games,
// 3 red, 2 yellow, 4 rating, 1 harshness), most first (names A to Z) or reversed, equal values by second name;
// the sort number of a header's action (0 none).
struct OFFICIAL_SEASON_RECORD;
std::string official_name_text(const char* first, const char* second);
std::string official_harshness_text(int harshness);
std::string official_rating_text(float average);
void sort_official_records(std::vector<OFFICIAL_SEASON_RECORD>& records, int sort, bool reversed);
int official_sort_of_action(std::int32_t action);
