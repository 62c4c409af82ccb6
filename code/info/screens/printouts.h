// The text printouts of a club and of a competition: fixed-width columns written as a plain text file (LF
// line ends, through the safe-file writer) and, when asked, sent to paper through the screen manager's print
// job, a line that holds a single space starting a new page. With no file name the printout goes to
// "~printout.txt" in the game's temporary folder and is deleted once printed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/date.h"

struct CLUB;
struct CLUB_COMP;
struct PAST_MOVE;

// Ends every section; on paper it starts a new page.
inline constexpr const char* PRINTOUT_PAGE_BREAK_LINE = " ";

// The season the printout in progress covers: set by print_club and print_comp, read by their sections.
extern DATE printout_season_start;
extern DATE printout_season_end;

// Section bits of a club printout.
namespace club_printout {
inline constexpr int squad = 1, stats = 2, transfers = 4, fixtures = 8, all = 15;
}
// Section bits of a competition printout: the tables and the four rankings.
namespace comp_printout {
inline constexpr int tables = 1, goals = 2, assists = 4, average_rating = 8, man_of_match = 16, all = 31;
}

// The lines of a printout as they are built.
struct PRINTOUT {
    std::vector<std::string> lines;
    void line(std::string text = {}) { lines.push_back(std::move(text)); }
};

// The text cut or padded with spaces to exactly `width` characters (a missing text counts as empty); a
// width of 0 or less is reported and gives "".
std::string pad_text(const char* text, int width);
inline std::string pad_text(const std::string& text, int width) { return pad_text(text.c_str(), width); }
// Oldest first: -1 when the first move is earlier, 1 when later, 0 on the same day; a missing first move
// sorts after, a missing second before.
int compare_past_transfer_dates(const PAST_MOVE* first, const PAST_MOVE* second);
// The first day of the season that holds `today`: the change day of this or last year when the seasons run
// across the new year, else 1 January of this year.
DATE printout_season_start_of(const DATE& today, bool spans_new_year, int change_day);

// The scorers of one side of a match, in the order of the match's goal list: {side, player line, kind}
// (kind 1 goal, 2 own goal, 3 penalty goal; side 255 ends the list). `name` gives the name of a player line
// of a side.
struct PRINTOUT_GOAL {
    std::uint8_t side = 255, line = 0, kind = 0;
};
std::vector<std::string> printout_scorer_texts(const std::vector<PRINTOUT_GOAL>& goals, int side,
                                               std::string (*name)(const void* context, int side, int line),
                                               const void* context);
// Writes a fixtures row and its scorers: at most 50 characters of scorers a line, the lines after the first
// indented to the Scorers column.
void add_printout_scorer_rows(PRINTOUT& out, const std::string& row, const std::vector<std::string>& scorers);

// 1 when every section was written (and, with `to_paper`, printed); 0 for a missing club, a file that
// could not be written or read back, or a failed section.
int print_club(const CLUB* club, int reserve, int sections, const char* file_name, int to_paper);
int print_club_stats(const CLUB& club, int reserve, PRINTOUT& out);
int print_club_transfers(const CLUB& club, int reserve, PRINTOUT& out);
int print_club_fixtures(const CLUB& club, int reserve, PRINTOUT& out);

int print_comp(const CLUB_COMP* record, int sections, const char* file_name, int to_paper);
int print_comp_tables(const CLUB_COMP& record, PRINTOUT& out);
int print_comp_player_stat(const CLUB_COMP& record, int type, PRINTOUT& out);

// Writes the lines as a file (LF line ends), then, with `to_paper`, reads it back and prints it in a job of
// 140 characters a line. No file name: the temporary "~printout.txt", deleted after printing. 1 on success.
int write_printout(const PRINTOUT& out, const char* file_name, int to_paper);
