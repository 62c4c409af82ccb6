/*
 * Builds club and competition printouts as lines of text, writes them to a file and, if asked,
 * sends that file to the printer. print_club and print_comp first set the season window in
 * printout_season_start and printout_season_end, then write a title block, run the sections chosen
 * by bits, and hand the lines to write_printout. Sections that show a season or filter by date
 * read that window without setting it, so it must be set before they are called. A section that
 * fails turns the result to 0, but the remaining ones are still written.
 */
#include "code/info/screens/printouts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "base/blob_list.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/player_description.h"
#include "code/database/records/database_tables.h"
#include "code/info/player_table.h"
#include "code/info/screens/club_transfers.h"
#include "code/services/comp_screens.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/matchday.h"
#include "code/services/match_stats_block.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

DATE printout_season_start;
// The same day number one year after the start. The transfers section treats it as the first day
// outside the season.
DATE printout_season_end;

namespace {

const char* const default_printout_name = "~printout.txt";
constexpr int paper_characters_per_line = 140;
// Equals the width of a fixture row up to its scorers: columns of 8, 20, 3, 3, 30, 5 and 6 make
// 75, and seven gaps of 2 make 89. Change it together with those columns, or continuation lines no
// longer line up.
constexpr int scorers_column = 89;
// With the 89 columns before it a full scorers line has 139 characters, which fits the 140 of the
// paper.
constexpr std::size_t scorers_width = 50;

const DATABASE_TABLES& db() { return database_tables(); }
const COMP_SCREEN_SERVICES& printouts_comps() { return service<COMP_SCREEN_SERVICES>(); }

// The extra argument fills the "<%s - COMMENT - ...>" slot that some of the texts carry as a note
// on their meaning.
std::string message(const char* english) {
    char text[400];
    format_message(text, english, "");
    return text;
}

std::string nation_abbreviation(const NATION* nation)
{
    // The length is bounded by the field's size, so an abbreviation that fills the field without a
    // closing zero is still read correctly.
    return nation ? std::string(nation->abbreviation, strnlen(nation->abbreviation, sizeof nation->abbreviation)) : "";
}

// A row built column by column: each value cut or padded to its width, then its separator.
struct ROW {
    std::string text;
    // Widths and gaps must add up to the column positions in the section's header text. A number
    // of width 2 and a gap of 2 put the name at offset 4, right under "Name" in "No  Name".
    // Returns the row so that calls can be chained.
    ROW& add(const std::string& value, int width, int separator = 2)
    {
        text += pad_text(value, width);
        text.append(static_cast<std::size_t>(separator), ' ');
        return *this;
    }
};

void title_block(PRINTOUT& out, const char* name)
{
    char date[200] = {}, title[600];
    game_state().today.format_long(date, sizeof date, 255);
    format_message(title, " <%s - club> - {}<%s - date>", 100, name, date);
    out.line(std::string(96, '*'));
    out.line(title);
    out.line(std::string(96, '*'));
    out.line();
    out.line();
}

// A null header suits sections that write their own column titles later; `hyphens` is then
// ignored.
void section_frame(PRINTOUT& out, const std::string& title, const char* header, std::size_t hyphens)
{
    out.line(std::string(96, '='));
    out.line(title);
    out.line(std::string(96, '='));
    out.line();
    out.line();
    if (header) {
        out.line(message(header));
        out.line(std::string(hyphens, '-'));
    }
}

// The marker line becomes a real page break when write_printout prints, and stays as an ordinary
// line in the saved file.
void section_end(PRINTOUT& out)
{
    out.line();
    out.line();
    out.line(PRINTOUT_PAGE_BREAK_LINE);
}

std::string season_caption_of_club(const CLUB& club)
{
    char text[64] = {};
    format_club_season(printout_season_start.year, &club, text, sizeof text);
    return text;
}

// Sets both ends together so that they stay one year apart: a start on day 200 of 2001 gives an
// end on day 200 of 2002.
void set_season(const DATE& start)
{
    printout_season_start = start;
    printout_season_end = DATE::DATE_from_day_of_year(start.day, static_cast<std::uint16_t>(start.year + 1));
}

void set_club_season(const CLUB& club)
{
    const std::int8_t index = get_club_key_nation(&club);
    // An index outside the key nation table leaves no entry, and the season is then the calendar
    // year.
    const KEY_NATION* entry = index >= 0 && index < key_nation_total ? &get_key_nation(index) : nullptr;
    // National teams use the calendar year even where their nation's clubs play across the new
    // year.
    const bool spans = entry && !is_national_team(&club) && entry->spans_new_year;
    set_season(printout_season_start_of(game_state().today, spans, entry ? entry->season_change_day : 0));
}

// The squad's players in name order (generated persons left out).
std::vector<const STAFF*> squad_by_name(const CLUB& club)
{
    BLOB_LIST list;
    build_player_list_by_name(const_cast<CLUB*>(&club), &list);
    std::vector<const STAFF*> players;
    // get_next moves on from the cursor, so the cursor has to be put at the head before the loop.
    list.cursor = list.head;
    while (void* item = list.get_next()) {
        STAFF* person = nullptr;
        // Each list item is a buffer holding a pointer to the person, not the person himself, so
        // the pointer's bytes are copied out.
        std::memcpy(&person, item, sizeof person);
        if (person) players.push_back(person);
    }
    return players;
}

// The dash is for columns such as caps and goals where zero means nothing to show; ages and league
// figures pass false and print "0".
std::string number_text(int value, bool dash_for_zero)
{
    if (dash_for_zero && value == 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string name_of(const STAFF& person, int form)
{
    char name[200] = {};
    get_staff_name(&person, name, sizeof name, static_cast<std::uint8_t>(form));
    return name;
}

// No and Name: the columns every club section starts with.
void number_and_name(ROW& row, const CLUB& club, const STAFF& person, bool numbered)
{
    // Zero, which also stands for a club without squad numbers, prints as "-". A negative number
    // is printed without its sign, so -7 shows as 7.
    const int number = numbered ? service<SQUAD_NUMBER_SERVICES>().get_squad_number(person, club) : 0;
    row.add(number != 0 ? number_text(number < 0 ? -number : number, false) : "-", 2);
    row.add(name_of(person, 3), 25);
}

// The contract the printout shows: his main one, or his loan at this club when the main one is elsewhere.
const STAFF_CONTRACT* shown_contract(const STAFF& person, const CLUB& club)
{
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const STAFF_CONTRACT* contract = contracts.get_contract(person);
    // The loan replaces the main contract just when one with this club is really found; otherwise
    // the main contract is still shown. The result is null for a person without any contract.
    if (contract && contract->club != club.id && contracts.has_loan_contract(person))
        if (const STAFF_CONTRACT* loan = contracts.get_contract_with_club(person, club)) contract = loan;
    return contract;
}

// Asks for the wage in two forms and keeps the shorter, since the column is 8 characters wide. At
// equal length the second form is taken.
std::string wage_text(const STAFF_CONTRACT& contract)
{
    char long_form[100] = {}, short_form[100] = {};
    contract.get_wage_text(long_form, sizeof long_form, 0, 2);
    contract.get_wage_text(short_form, sizeof short_form, 0, 1);
    return std::strlen(long_form) < std::strlen(short_form) ? long_form : short_form;
}

void squad_section(const CLUB& club, PRINTOUT& out)
{
    section_frame(out, message(" Squad"),
                  "No  Name                       Position(s)  Nat  Born      Age  Caps Gls  Wages     Expires   Value", 101);
    // Asked once for the club rather than for each player.
    const bool numbered = service<SQUAD_NUMBER_SERVICES>().uses_squad_numbers(club);
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    for (const STAFF* person : squad_by_name(club)) {
        ROW row;
        number_and_name(row, club, *person, numbered);
        char text[200] = {};
        // A person without a player record keeps the empty text set above, so his position column
        // is blank.
        if (const PLAYER* player = db().players.get(person->player)) get_player_position_text(player, text, sizeof text, 1);
        row.add(text, 11);
        const std::string nation = nation_abbreviation(db().nations.get(person->nation));
        row.add(nation.empty() ? "-" : nation, 3);
        const DATE born = person->date_of_birth;
        born.format_short_numeric(text, sizeof text, 255);
        row.add(text, 8);
        row.add(number_text(get_age_at_date(person, game_state().today), false), 3);
        row.add(number_text(person->international_caps, true), 3);
        row.add(number_text(person->international_goals, true), 3);
        const STAFF_CONTRACT* contract = shown_contract(*person, club);
        row.add(contract ? wage_text(*contract) : "-", 8);
        if (contract) contract->get_status_text(text, sizeof text);
        // Without a contract `text` still holds the date of birth from above, so it may be used
        // only when a contract filled it.
        row.add(contract ? text : "-", 8);
        // No club or a value of 0 both print "Free" in place of an amount.
        if (std::int32_t{person->club} != -1 && person->value != 0) {
            finance.format_money(text, sizeof text, person->value, 5);
            row.add(text, 8);
        } else {
            row.add(message("Free"), 8);
        }
        out.line(row.text);
    }
    section_end(out);
}

std::string fee_text(const PAST_MOVE& move)
{
    char text[200] = {};
    transfer_fee_text(move.fee, move.kind, true, text, sizeof text);
    return text;
}

// Prints one direction of the moves. print_club_transfers passes the same date-ordered list twice,
// and `in` decides which club field must match and which one names the other side.
void transfers_block(const std::vector<const PAST_MOVE*>& moves, const CLUB& club, bool in, PRINTOUT& out)
{
    out.line(message(in ? "Date      Player In                  From                       Fee"
                        : "Date      Player Out                 To                         Fee"));
    out.line(std::string(71, '-'));
    bool any = false;
    for (const PAST_MOVE* move : moves) {
        if ((in ? move->to_club : move->from_club) != club.id) continue;
        any = true;
        ROW row;
        char text[200] = {};
        DATE::DATE_from_day_of_year(move->day, move->year).format_short_numeric(text, sizeof text, 255);
        row.add(text, 8);
        format_name_from_indexes(move->first_name, move->second_name, move->common_name, text, sizeof text, 1, move->person);
        row.add(text, 25);
        // If the other club's id finds no record, the column says how he came or went: "Free
        // Transfer" for an arrival, "Released" for a departure.
        if (const CLUB* other = db().clubs.get(in ? move->from_club : move->to_club)) row.add(other->short_name, 25);
        else row.add(message(in ? "Free Transfer" : "Released<%s - COMMENT - released on a free transfer>"), 25);
        row.add(fee_text(*move), 8);
        out.line(row.text);
    }
    if (!any) out.line(message("None<%s - COMMENT - no transfers>"));
    out.line();
}

// Writes the score from the club's point of view, its own goals first: a 2-1 home win reads 1:2
// for the away club. The extra pair takes precedence when both its values are 0 or more. After
// that -2 means postponed, -3 abandoned, and any other negative value prints dashes.
std::string result_text(const COMP_FIXTURE_LINE& f, bool home)
{
    char text[64];
    const int own_extra = home ? f.home_extra : f.away_extra, other_extra = home ? f.away_extra : f.home_extra;
    const int own = home ? f.home_goals : f.away_goals, other = home ? f.away_goals : f.home_goals;
    if (own_extra >= 0 && other_extra >= 0) format_message(text, "<%d - home score>:<%d - away score>", own_extra, other_extra);
    else if (f.home_goals == -2) format_message(text, "P-P<%s - COMMENT - postponed>", "");
    else if (f.home_goals == -3) format_message(text, "A-A<%s - COMMENT - abandoned>", "");
    else if (f.home_goals < 0) return "---";
    else format_message(text, "<%d - home score>:<%d - away score>", own, other);
    return text;
}

// Any value other than 1 or 2 counts as neutral ground.
std::string venue_text(int venue)
{
    if (venue == 1) return message(" H<%s - COMMENT - home> ");
    if (venue == 2) return message(" A<%s - COMMENT - away> ");
    return message(" N<%s - COMMENT - neutral> ");
}

// get_fixture_venue takes a FIXTURE, so a zeroed one is filled with the two teams and the stadium
// of the line.
int printout_fixture_venue(const CLUB& club, const COMP_FIXTURE_LINE& line)
{
    FIXTURE fixture{};
    fixture.home_id = line.home;
    fixture.away_id = line.away;
    fixture.stadium_id = line.stadium;
    return get_fixture_venue(&club, fixture);
}

// Carries the statistics block through the untyped context pointer of printout_scorer_texts to
// block_player_name.
struct BLOCK_NAMES {
    const MATCH_STATS_BLOCK* block;
};
// `context` must point to a BLOCK_NAMES that outlives the call, because it is cast back without a
// check.
std::string block_player_name(const void* context, int side, int line)
{
    const auto* names = static_cast<const BLOCK_NAMES*>(context);
    char name[200] = {};
    service<MATCH_DAY_SERVICES>().match_player_name(*names->block, side, line, name, sizeof name);
    return name;
}

// Walks the event records inside the raw block, four bytes apiece, of which the first three are
// kept. A first byte of 255 ends the list before event_count is reached.
std::vector<PRINTOUT_GOAL> goal_list(const MATCH_STATS_BLOCK& block)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&block) + match_stats_bytes::events;
    std::vector<PRINTOUT_GOAL> goals;
    for (int k = 0; k < match_stats_bytes::event_count; ++k, bytes += 4) {
        if (bytes[0] == 255) break;
        goals.push_back({bytes[0], bytes[1], bytes[2]});
    }
    return goals;
}

std::string comp_season_caption(const CLUB_COMP& record)
{
    char text[64] = {};
    format_comp_season(printout_season_start.year, &record, text, sizeof text);
    return text;
}

// Bit 0x20 is tested first and so wins over 0x01 when both are set. The three headers differ just
// in the name of the column that print_comp_tables fills from `drawn`, and must keep equal column
// positions.
const char* table_header(std::int16_t rules)
{
    if (rules & 0x20) return "Pos     Team                            Pld  Won  SOW  Lst  For  Ag   Won  SOW  Lst  For  Ag   Pts";
    if (rules & 0x01) return "Pos     Team                            Pld  Won  Pen  Lst  For  Ag   Won  Pen  Lst  For  Ag   Pts";
    return "Pos     Team                            Pld  Won  Drn  Lst  For  Ag   Won  Drn  Lst  For  Ag   Pts";
}

// A null result, for any fate not listed, leaves the mark column of the table blank.
const char* printouts_fate_mark(std::uint8_t fate)
{
    switch (fate) {
    case 5: return "C<%s - COMMENT - champions>";
    case 6: case 7: case 8: return "Q<%s - COMMENT - qualified>";
    case 0: return "P<%s - COMMENT - promoted>";
    case 1: case 2: return "Pl<%s - COMMENT - playoffs>";
    case 3: return "R<%s - COMMENT - relegated>";
    default: return nullptr;
    }
}

// Tells whether a dividing line goes above row `r`, counted from 0. With 20 teams, 2 promoted, 4
// in the playoffs and 3 relegated, lines come before rows 2, 6 and 17, that is below 2nd, 6th and
// 17th place.
bool zone_before(const COMP_STAGE_FACTS& s, int r)
{
    const int teams = s.teams;
    // Without promotion places, a marked champion is set apart by a line below the first row.
    if (s.promoted == 0 && s.champion_mark && r == 1) return true;
    if (s.promoted > 0 && r == s.promoted) return true;
    if (s.playoff > 0 && r == s.promoted + s.playoff) return true;
    if (s.relegation_playoff > 0 && r == teams - s.relegated - s.relegation_playoff) return true;
    return s.relegated > 0 && r == teams - s.relegated;
}

// Matches by team because the home and away tables need not list teams in the order of the overall
// one. Null means the team has no line there.
const COMP_TABLE_LINE* line_of_team(const std::vector<COMP_TABLE_LINE>& lines, std::int32_t team)
{
    for (const COMP_TABLE_LINE& line : lines)
        if (line.team == team) return &line;
    return nullptr;
}

// Covers the four types that print_comp lists in its rankings; any other type gets question marks.
const char* stat_abbreviation(int type)
{
    switch (type) {
    case 2: return "Gls";
    case 5: return "Asts";
    case 17: return "Av R";
    case 12: return "MoM";
    default: return "???";
    }
}

}  // namespace

// Cuts as well as pads: "Defender" at width 3 becomes "Def", and "No" becomes "No" plus one space.
// A null text counts as empty, while a width of 0 or less is reported and gives an empty string.
std::string pad_text(const char* text, int width)
{
    if (width <= 0) {
        REPORT_ERROR();
        return {};
    }
    std::string padded(text ? text : "");
    padded.resize(static_cast<std::size_t>(width), ' ');
    return padded;
}

// Orders by date, oldest first, with null moves after all real ones. Two nulls or two moves on the
// same day compare equal, which lets a stable sort keep their given order.
int compare_past_transfer_dates(const PAST_MOVE* first, const PAST_MOVE* second)
{
    if (!first) return second ? 1 : 0;
    if (!second) return -1;
    const DATE a = DATE::DATE_from_day_of_year(first->day, first->year);
    const DATE b = DATE::DATE_from_day_of_year(second->day, second->year);
    if (a.is_before(b)) return -1;
    return a.is_after(b) ? 1 : 0;
}

// With a change day of 180, day 200 of 2002 gives a start on day 180 of 2002, while day 50 of 2002
// still belongs to the season begun on day 180 of 2001. The change day itself opens the new
// season. If the season does not span the new year it starts on day 0 of today's year.
DATE printout_season_start_of(const DATE& today, bool spans_new_year, int change_day)
{
    if (!spans_new_year) return DATE::DATE_from_day_of_year(0, today.year);
    const std::uint16_t year = today.day >= change_day ? today.year : static_cast<std::uint16_t>(today.year - 1);
    return DATE::DATE_from_day_of_year(static_cast<std::int16_t>(change_day), year);
}

// Makes one text per scorer for the goals credited to `side`, in the order of each scorer's first
// goal. Goals by A, then B, then a penalty by A give "A 2 (1 pen)" and "B".
std::vector<std::string> printout_scorer_texts(const std::vector<PRINTOUT_GOAL>& goals, int side,
                                               std::string (*name)(const void* context, int side, int line),
                                               const void* context)
{
    std::vector<std::string> texts;
    // Marks goals already counted into an earlier text, so that a player with several goals is
    // listed once.
    std::vector<bool> used(goals.size(), false);
    char text[400];
    for (std::size_t k = 0; k < goals.size(); ++k) {
        const PRINTOUT_GOAL& goal = goals[k];
        if (used[k] || goal.side == 255) continue;
        const bool scored = goal.side == side && (goal.kind == 1 || goal.kind == 3);
        // An own goal is recorded under the side of the player who made it, so it counts for
        // `side` when the event belongs to the other one.
        const bool own_goal = goal.side != side && goal.kind == 2;
        if (!scored && !own_goal) continue;
        int count = 0, penalties = 0;
        for (std::size_t m = k; m < goals.size(); ++m) {
            const PRINTOUT_GOAL& other = goals[m];
            // A goal joins the group if side and line are those of the first one. Own goals and
            // ordinary goals are counted apart, as the two tests below show.
            if (used[m] || other.side != goal.side || other.line != goal.line) continue;
            if (scored && (other.kind == 1 || other.kind == 3)) {
                ++count;
                penalties += other.kind == 3;
                used[m] = true;
            } else if (own_goal && other.kind == 2) {
                ++count;
                used[m] = true;
            }
        }
        // The name is looked up with the event's own side, which for an own goal is not the side
        // being listed.
        const std::string player = name(context, goal.side, goal.line);
        if (own_goal) {
            if (count == 1) format_message(text, "<%s - player> og", player.c_str());
            else format_message(text, "<%s - player> <%d - goals> ogs !", player.c_str(), count);
        } else if (count == 1) {
            if (penalties == 0) std::snprintf(text, sizeof text, "%s", player.c_str());
            else format_message(text, "<%s - player> pen", player.c_str());
        } else if (penalties == 0) {
            format_message(text, "<%s - player> <%d - goals>", player.c_str(), count);
        } else if (penalties == 1) {
            // A single goal was dealt with above, so one penalty here is always among several
            // goals. Three goals with three penalties read "3 pens", and three with two read "3 (2
            // pens)".
            format_message(text, "<%s - player> <%d - goals> (1 pen)", player.c_str(), count);
        } else if (penalties == count) {
            format_message(text, "<%s - player> <%d - goals> pens", player.c_str(), count);
        } else {
            format_message(text, "<%s - player> <%d - goals1> (<%d - goals2> pens)", player.c_str(), count, penalties);
        }
        texts.emplace_back(text);
    }
    return texts;
}

// Joins the scorers with commas until the next one would pass 50 characters, then starts a new
// line. With no scorers the row is written alone. Texts are never split, so one that is longer
// than 50 characters by itself runs past the width.
void add_printout_scorer_rows(PRINTOUT& out, const std::string& row, const std::vector<std::string>& scorers)
{
    std::string line = row, joined;
    for (const std::string& text : scorers) {
        const std::string grown = joined.empty() ? text : joined + ", " + text;
        if (grown.size() <= scorers_width) {
            joined = grown;
            continue;
        }
        out.line(line + joined);
        // Later lines get blanks in place of the row, so their scorers start under the first ones.
        line.assign(scorers_column, ' ');
        joined = text;
    }
    out.line(line + joined);
}

// Saves the lines to `file_name`, or to a temporary file when the name is null or empty, and
// prints that file if `to_paper` is not 0. Returns 1 on success, and 0 when the file can't be
// written or reopened for printing.
int write_printout(const PRINTOUT& out, const char* file_name, int to_paper)
{
    const bool named = file_name && file_name[0];
    const std::string path = named ? file_name : get_data_path("ZEV_TEMP", default_printout_name);
    std::string text;
    for (const std::string& line : out.lines) text += line + '\n';
    if (path.empty() || !write_file_safely(path.c_str(), text.data(), text.size())) {
        REPORT_ERROR();
        return 0;
    }
    int result = 1;
    if (to_paper) {
        std::FILE* file = open_file(path.c_str(), "r");
        if (!file) {
            REPORT_ERROR();
            return 0;
        }
        SCREEN_MANAGER& sm = screen_manager();
        sm.begin_print_job(paper_characters_per_line);
        // Holds 198 characters plus the newline and closing zero. A longer line would come from
        // fgets in pieces and be printed as several lines.
        char line[200];
        while (std::fgets(line, sizeof line, file)) {
            const std::size_t length = std::strlen(line);
            // The newline has to go before the comparison below, or the page break marker would
            // never match.
            if (length > 0 && line[length - 1] == '\n') line[length - 1] = '\0';
            if (std::strcmp(line, PRINTOUT_PAGE_BREAK_LINE) == 0) sm.print_page_break();
            else sm.print_line(line);
        }
        sm.print_job();
        sm.end_print_job();
        std::fclose(file);
    }
    // The temporary file is needed until printing has read it, so it is removed last, after it was
    // closed. A file the caller named is kept.
    if (!named) std::remove(native_path(path.c_str()).c_str());
    return result;
}

int print_club(const CLUB* club, int reserve, int sections, const char* file_name, int to_paper)
{
    if (!club) {
        REPORT_ERROR();
        return 0;
    }
    // Must come before the sections, which take their captions and date limits from the season
    // window.
    set_club_season(*club);
    PRINTOUT out;
    char name[300] = {};
    get_club_name(club, 0, name, sizeof name, 3, 0);
    title_block(out, name);
    int result = 1;
    if (sections & club_printout::squad) squad_section(*club, out);
    // `reserve` is passed on to three sections, but only the fixtures make use of it.
    if ((sections & club_printout::stats) && !print_club_stats(*club, reserve, out)) result = 0;
    if ((sections & club_printout::transfers) && !print_club_transfers(*club, reserve, out)) result = 0;
    if ((sections & club_printout::fixtures) && !print_club_fixtures(*club, reserve, out)) result = 0;
    if (!write_printout(out, file_name, to_paper)) result = 0;
    return result;
}

int print_club_stats(const CLUB& club, int /*reserve*/, PRINTOUT& out)
{
    // The scope number picks both the figures and the wording in the title, so the two cannot
    // drift apart.
    const int scope = is_national_team(&club) ? 5 : 6;
    const PLAYER_STATS_SERVICES& stats = service<PLAYER_STATS_SERVICES>();
    char scope_name[100] = {}, title[300];
    stats.scope_name(scope, scope_name, sizeof scope_name);
    format_message(title, " <%s - season> <%s - scope> Stats", season_caption_of_club(club).c_str(), scope_name);
    section_frame(out, title,
                  "No  Name                       Apps     Gls    Con    Pens     Asts   Yel    Red    MoM    Av R", 98);
    // Each entry gives the statistic's number for format_stat, its column width and whether the
    // detailed form is wanted. The order must follow the header above, from "Apps" to "Av R".
    static const struct {
        int column, width;
        bool detail;
    } columns[] = {{1, 7, true}, {2, 5, false}, {3, 5, false}, {4, 7, true}, {5, 5, false},
                   {10, 5, false}, {11, 5, false}, {12, 5, false}, {17, 5, false}};
    const bool numbered = service<SQUAD_NUMBER_SERVICES>().uses_squad_numbers(club);
    for (const STAFF* person : squad_by_name(club)) {
        ROW row;
        number_and_name(row, club, *person, numbered);
        const PLAYER* player = db().players.get(person->player);
        for (const auto& c : columns) {
            char text[100] = {};
            // `text` is fresh for every column, so a person without a player record gets blank
            // cells.
            if (player) stats.format_stat(*player, scope, c.column, text, sizeof text, c.detail);
            row.add(text, c.width);
        }
        out.line(row.text);
    }
    section_end(out);
    return 1;
}

int print_club_transfers(const CLUB& club, int /*reserve*/, PRINTOUT& out)
{
    // National teams have no transfers section; skipping it counts as success.
    if (is_national_team(&club)) return 1;
    std::vector<PAST_MOVE> moves;
    // The service is asked by month and year, so the window's last day is what names the final
    // month. An end on the first of a month would otherwise ask for one month too many.
    const DATE last = printout_season_end.subtract_days(1);
    service<TRANSFER_RELEASE_SERVICES>().get_past_moves(printout_season_start.get_month(), printout_season_start.year,
                                                        last.get_month(), last.year, moves);
    // Only the moves of this club inside the season window, oldest first.
    std::vector<const PAST_MOVE*> kept;
    // `kept` points into `moves`, so that vector must not grow or be reordered from here on.
    for (const PAST_MOVE& move : moves) {
        if (move.to_club != club.id && move.from_club != club.id) continue;
        const DATE date = DATE::DATE_from_day_of_year(move.day, move.year);
        // Months are coarser than the season window, so moves before the first day, or on or after
        // the end, are dropped here.
        if (date < printout_season_start || !(date < printout_season_end)) continue;
        kept.push_back(&move);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const PAST_MOVE* a, const PAST_MOVE* b) { return compare_past_transfer_dates(a, b) < 0; });
    char title[200];
    format_message(title, " <%s - season> Transfers", season_caption_of_club(club).c_str());
    section_frame(out, title, nullptr, 0);
    transfers_block(kept, club, true, out);
    transfers_block(kept, club, false, out);
    section_end(out);
    return 1;
}

int print_club_fixtures(const CLUB& club, int reserve, PRINTOUT& out)
{
    const std::vector<COMP_FIXTURE_LINE> fixtures = printouts_comps().get_club_fixtures(
        club.id, printout_season_start, printout_season_end.add_days(1), reserve == 0);
    char title[200];
    format_message(title, " <%s - season> Fixtures", season_caption_of_club(club).c_str());
    section_frame(out, title,
                  "Date      Opposition                 Ven  Competition                     Res    Attend  Scorers", 109);
    const bool national = is_national_team(&club) != 0;
    const MATCH_DAY_SERVICES& match_day = service<MATCH_DAY_SERVICES>();
    // One block on the heap is reused for all fixtures; `stats` is a view of it and owns nothing.
    // Its contents belong to the current fixture only after a successful read.
    auto block = std::make_unique<std::uint8_t[]>(match_stats_block_bytes);
    auto* stats = reinterpret_cast<MATCH_STATS_BLOCK*>(block.get());
    for (const COMP_FIXTURE_LINE& f : fixtures) {
        const bool home = f.home == club.id;
        const CLUB* other = db().clubs.get(home ? f.away : f.home);
        ROW row;
        char text[200] = {};
        f.date.format_short_numeric(text, sizeof text, 255);
        row.add(text, 8);
        row.add(other ? other->short_name : "", 20);
        std::string nation;
        // The nation is filled in only when a club meets a club from another country; otherwise
        // the column stays blank.
        if (!national && other && std::int32_t{other->nation} != std::int32_t{club.nation})
            nation = nation_abbreviation(db().nations.get(other->nation));
        row.add(nation, 3);
        row.add(venue_text(printout_fixture_venue(club, f)), 3);
        row.add(f.name, 30);
        row.add(result_text(f, home), 5);
        // The tests run in this order so that the slot is read only for a match with a score and a
        // valid slot number. If any of them fails, the row ends with dashes for the attendance and
        // no scorers.
        const bool has_stats = f.home_goals >= 0 && f.stats_slot >= 0 &&
                               match_day.read_stats_slot(f.stats_slot, f.home, f.away, f.date.day, f.date.year, stats);
        if (!has_stats) {
            row.add("-----", 6);
            out.line(row.text);
            continue;
        }
        row.add(number_text(MATCH_STATS_VIEW(*stats).attendance(), false), 6);
        const BLOCK_NAMES names{stats};
        // The side is taken from the statistics block itself, as goal events are numbered by its
        // sides: 0 for home, 1 for away.
        const int side = MATCH_STATS_VIEW(*stats).home_id() == club.id ? 0 : 1;
        add_printout_scorer_rows(out, row.text, printout_scorer_texts(goal_list(*stats), side, block_player_name, &names));
    }
    section_end(out);
    return 1;
}

int print_comp(const CLUB_COMP* record, int sections, const char* file_name, int to_paper)
{
    if (!record) {
        REPORT_ERROR();
        return 0;
    }
    const std::int8_t index = get_comp_key_nation(record);
    const KEY_NATION* entry = index >= 0 && index < key_nation_total ? &get_key_nation(index) : nullptr;
    // A key nation entry without a nation is treated as playing within the calendar year.
    const bool spans = entry && entry->nation && entry->spans_new_year;
    set_season(printout_season_start_of(game_state().today, spans, entry ? entry->season_change_day : 0));
    PRINTOUT out;
    title_block(out, record->name);
    int result = 1;
    if ((sections & comp_printout::tables) && !print_comp_tables(*record, out)) result = 0;
    // Pairs of section bit and statistic type; the rankings are printed in this order whatever the
    // order of the bits.
    static const int rankings[][2] = {{comp_printout::goals, 2}, {comp_printout::assists, 5},
                                      {comp_printout::average_rating, 17}, {comp_printout::man_of_match, 12}};
    for (const auto& ranking : rankings)
        if ((sections & ranking[0]) && !print_comp_player_stat(*record, ranking[1], out)) result = 0;
    if (!write_printout(out, file_name, to_paper)) result = 0;
    return result;
}

// Gathers the table stages first, because their number decides the title and whether each table
// gets a name of its own. A competition without such stages prints an empty section and still
// returns 1.
int print_comp_tables(const CLUB_COMP& record, PRINTOUT& out)
{
    COMP_VIEW_FACTS facts;
    if (!printouts_comps().get_comp_facts(record.id, facts)) {
        REPORT_ERROR();
        return 0;
    }
    std::vector<std::pair<int, COMP_STAGE_FACTS>> stages;
    // The search starts at stage -1, so a table held under that number is found as well. Only
    // stages of kind 2 are kept.
    for (int stage = -1; stage <= facts.last_stage; ++stage) {
        COMP_STAGE_FACTS s;
        if (printouts_comps().get_stage_facts(record.id, stage, s) && s.kind == 2) stages.emplace_back(stage, s);
    }
    char title[200];
    format_message(title, stages.size() > 1 ? " <%s - season> Tables" : " <%s - season> Table",
                   comp_season_caption(record).c_str());
    section_frame(out, title, nullptr, 0);
    const DATE today = game_state().today;
    for (const auto& [stage, s] : stages) {
        if (stages.size() > 1) {
            char name[200] = {};
            if (s.stage_code != 0) printouts_comps().round_name(s.stage_code, name, sizeof name);
            out.line(s.stage_code != 0 ? std::string(name) : message("Table"));
            out.line();
        }
        out.line(message(table_header(s.points_rules)));
        out.line(std::string(98, '-'));
        // Before the draw date the table's rows are replaced by a notice.
        if (s.has_draw_date && today < s.draw_date) {
            out.line(message("Draw not yet made"));
        } else {
            // The last argument selects overall (0), home (1) or away (2) figures. The overall
            // list sets the order of the rows, and the other two are searched by team.
            const std::vector<COMP_TABLE_LINE> overall = printouts_comps().get_table_lines(record.id, stage, 0);
            const std::vector<COMP_TABLE_LINE> home = printouts_comps().get_table_lines(record.id, stage, 1);
            const std::vector<COMP_TABLE_LINE> away = printouts_comps().get_table_lines(record.id, stage, 2);
            for (std::size_t r = 0; r < overall.size(); ++r) {
                if (zone_before(s, static_cast<int>(r))) out.line(std::string(98, '-'));
                const COMP_TABLE_LINE& line = overall[r];
                const CLUB* team = db().clubs.get(line.team);
                ROW row;
                // Positions count from 0, so 1 is added for the ordinal. Widths 4 and 2 with
                // single gaps make 8 characters, which puts the team under "Team" in the header.
                row.add(get_ordinal_text(static_cast<std::uint32_t>(line.position + 1), 255), 4, 1);
                const char* mark = printouts_fate_mark(line.fate);
                row.add(mark ? message(mark) : "", 2, 1);
                row.add(team ? team->short_name : "", 25);
                row.add(facts.team_scope == 2 && team ? nation_abbreviation(db().nations.get(team->nation)) : "", 3);
                row.add(number_text(line.played, false), 3);
                for (const std::vector<COMP_TABLE_LINE>* part : {&home, &away}) {
                    const COMP_TABLE_LINE* l = line_of_team(*part, line.team);
                    // Stands in for a team missing from the home or away list, so that the row
                    // keeps all its columns.
                    const COMP_TABLE_LINE empty;
                    if (!l) l = &empty;
                    for (int value : {l->won, l->drawn, l->lost, l->goals_for, l->goals_against})
                        row.add(number_text(value, false), 3);
                }
                row.add(number_text(line.points, false), 3);
                out.line(row.text);
            }
        }
        out.line();
        out.line();
    }
    // Each table has already ended with two blank lines, so only the page break is added here, not
    // a full section_end.
    out.line(PRINTOUT_PAGE_BREAK_LINE);
    return 1;
}

// Lists up to 30 leading players for one statistic. It fails with 0 when the competition has no
// facts or keeps no statistics.
int print_comp_player_stat(const CLUB_COMP& record, int type, PRINTOUT& out)
{
    COMP_VIEW_FACTS facts;
    if (!printouts_comps().get_comp_facts(record.id, facts) || !facts.has_stats) {
        REPORT_ERROR();
        return 0;
    }
    char caption[120] = {}, title[300], header[300];
    printouts_comps().player_stat_caption(type, caption, sizeof caption);
    format_message(title, " <%s - season> <%s - stat>", comp_season_caption(record).c_str(), caption);
    section_frame(out, title, nullptr, 0);
    // For this team scope the players are shown with their nation in place of their club, in both
    // the header and the rows.
    const bool nations = facts.team_scope == 4;
    format_message(header,
                   nations ? "Pos   Player                     Nation                     Apps     <%s - stat>"
                           : "Pos   Player                     Club                       Apps     <%s - stat>",
                   stat_abbreviation(type));
    out.line(header);
    out.line(std::string(73, '-'));
    const std::vector<COMP_STAT_LINE> lines = printouts_comps().top_player_lines(record.id, type, 30, -1);
    if (lines.empty()) out.line(message("No stats available"));
    std::map<std::int32_t, std::string> appearances;
    // Appearances come from a second query, for type 1 with a very high limit, so that the leaders
    // are found there even if they rank low for appearances. With no leaders the query is skipped.
    if (!lines.empty())
        for (const COMP_STAT_LINE& line : printouts_comps().top_player_lines(record.id, 1, 100000, -1))
            appearances[line.person] = line.value;
    int number = 0;
    for (const COMP_STAT_LINE& line : lines) {
        // Counted before the person is looked up, so a line without a staff record is left out but
        // the players after it keep their places: if the 2nd is missing, the list goes from 1st to
        // 3rd.
        ++number;
        const STAFF* person = db().staff.get(line.person);
        if (!person) continue;
        ROW row;
        row.add(get_ordinal_text(static_cast<std::uint32_t>(number), 255), 4);
        row.add(name_of(*person, 1), 25);
        std::string place;
        if (nations) {
            if (const NATION* nation = db().nations.get(person->nation)) place = nation->short_name;
        } else if (const CLUB* club = db().clubs.get(person->club)) {
            place = club->short_name;
        }
        row.add(place, 25);
        const auto apps = appearances.find(line.person);
        row.add(apps != appearances.end() ? apps->second : "0", 7);
        row.add(line.value, 5);
        out.line(row.text);
    }
    section_end(out);
    return 1;
}
