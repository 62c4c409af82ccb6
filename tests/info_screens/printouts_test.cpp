// The club and competition printouts: the column rule, the season window, the scorers and their wrapping,
// whole sections against text typed from the printouts' layout, the file step and the Print menus.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/display/display.h"
#include "base/display/printing.h"
#include "base/os.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/printouts.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/comp_screen.h"
#include "code/services/comp_screens.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/match_stats_block.h"
#include "code/services/matchday.h"
#include "code/services/people.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "platform/little_endian.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/support/test_world.h"

namespace {

// The day of the year counts from 0: day 200 of 2001 is 20 July, printed as 20.7.01 in the
// sections below.
DATE printout_day(int day_of_year, int year) { return DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day_of_year), static_cast<std::uint16_t>(year)); }

// Columns line up because the result has exactly the asked width: "Smith" gets three spaces to
// reach 8, and a longer text is cut, not allowed to push the next column along.
TEST(PRINTOUTS, pad_text_cuts_and_pads_every_column)
{
    test_support::RECORDING_REPORTS reports;
    EXPECT_EQ(pad_text("Smith", 8), "Smith   ");
    EXPECT_EQ(pad_text("A name longer than twenty-five", 25), "A name longer than twenty");
    EXPECT_EQ(pad_text("", 3), "   ") << "an empty position text is normal";
    // The cast gives the null the type of a character pointer, which a bare nullptr does not have.
    EXPECT_EQ(pad_text(static_cast<const char*>(nullptr), 2), "  ") << "a missing text counts as empty";
    EXPECT_EQ(reports.error_count(), 0);
    EXPECT_EQ(pad_text("x", 0), "");
    EXPECT_EQ(reports.error_count(), 1) << "a width of 0 is a fault";
}

// The year has to be compared before the day: the later move has the smaller day, 5 against 10,
// but falls in 2002. A missing move sorts after any present one, whichever side of the comparison
// it is on.
TEST(PRINTOUTS, past_transfers_sort_by_date_and_missing_ones_last)
{
    PAST_MOVE early, late;
    early.day = 10, early.year = 2001;
    late.day = 5, late.year = 2002;
    EXPECT_EQ(compare_past_transfer_dates(&early, &late), -1);
    EXPECT_EQ(compare_past_transfer_dates(&late, &early), 1);
    EXPECT_EQ(compare_past_transfer_dates(&early, &early), 0);
    EXPECT_EQ(compare_past_transfer_dates(nullptr, &early), 1);
    EXPECT_EQ(compare_past_transfer_dates(&early, nullptr), -1);
}

// A season that spans the new year starts on the change day, in this year once that day is reached
// and otherwise in the year before: day 100 of 2002 belongs to the season begun on day 200 of
// 2001. A season within one calendar year starts on day 0 and ignores the change day.
TEST(PRINTOUTS, season_window_across_the_new_year_before_and_after_the_change_day)
{
    struct CASE {
        DATE today;
        bool spans;
        int change_day;
        DATE start;
    };
    const CASE cases[] = {
        {printout_day(100, 2002), true, 200, printout_day(200, 2001)},  // before the change day: last year's season
        {printout_day(200, 2002), true, 200, printout_day(200, 2002)},  // on it: this year's
        {printout_day(300, 2002), true, 200, printout_day(200, 2002)},
        {printout_day(300, 2002), false, 200, printout_day(0, 2002)},   // a calendar-year season
        {printout_day(0, 2002), false, 0, printout_day(0, 2002)},
    };
    for (const CASE& c : cases) {
        const DATE start = printout_season_start_of(c.today, c.spans, c.change_day);
        EXPECT_EQ(start, c.start) << c.today.day << "/" << c.today.year;
    }
}

std::string player_name(const void*, int side, int line) { return (side == 0 ? "Home" : "Away") + std::to_string(line); }

TEST(PRINTOUTS, scorer_texts)
{
    // Side 0 is ours: one goal (line 1), a penalty (line 2), three goals with two penalties (line 3), a penalty
    // missed by nobody; the other side: two own goals by line 4 and a goal of its own (not ours).
    const std::vector<PRINTOUT_GOAL> goals = {{0, 1, 1}, {0, 3, 3}, {1, 4, 2}, {0, 2, 3}, {0, 3, 1}, {1, 5, 1},
                                              {1, 4, 2}, {0, 3, 3}, {255, 0, 0}, {0, 9, 1}};
    EXPECT_EQ(printout_scorer_texts(goals, 0, player_name, nullptr),
              (std::vector<std::string>{"Home1", "Home3 3 (2 pens)", "Away4 2 ogs !", "Home2 pen", "Home9"}));
    struct CASE {
        std::vector<PRINTOUT_GOAL> goals;
        const char* text;
    };
    // The penalty count stands in brackets only when it differs from the total: two penalties read
    // "2 pens", one penalty and one plain goal "2 (1 pen)". A single goal gets no number.
    const CASE cases[] = {{{{0, 1, 3}, {0, 1, 3}}, "Home1 2 pens"},
                          {{{0, 1, 3}, {0, 1, 1}}, "Home1 2 (1 pen)"},
                          {{{0, 1, 1}, {0, 1, 1}}, "Home1 2"},
                          {{{1, 1, 2}}, "Away1 og"},
                          {{{0, 1, 2}}, nullptr}};  // our own goal is the other side's
    for (const CASE& c : cases) {
        const std::vector<std::string> texts = printout_scorer_texts(c.goals, 0, player_name, nullptr);
        // A null text marks the case that expects no scorers; it must not reach std::string, which
        // cannot be built from null.
        if (c.text) EXPECT_EQ(texts, std::vector<std::string>{c.text});
        else EXPECT_TRUE(texts.empty());
    }
}

// The limit of 50 covers the joined scorers with their ", " separators, not the row in front of
// them. Continuation lines are indented by the row's 89 characters so that they stay under the
// scorers column.
TEST(PRINTOUTS, scorers_wrap_at_fifty_characters_to_the_scorers_column)
{
    const std::string row(89, 'r');
    const std::string indent(89, ' ');
    PRINTOUT out;
    add_printout_scorer_rows(out, row, {"Aaaaaaaaaaaaaaaaaaaa", "Bbbbbbbbbbbbbbbbbbbbbbbb", "Cc", "Dd"});
    // 20 + 2 + 24 = 46 fit; + ", Cc" = 50 fits; + ", Dd" = 54 does not.
    EXPECT_EQ(out.lines, (std::vector<std::string>{row + "Aaaaaaaaaaaaaaaaaaaa, Bbbbbbbbbbbbbbbbbbbbbbbb, Cc", indent + "Dd"}));
    out.lines.clear();
    // One character over the limit: a text this long is not split but gets a line to itself, and
    // "Ee" cannot join it either.
    const std::string long_text(51, 'L');
    add_printout_scorer_rows(out, row, {long_text, "Ee"});
    EXPECT_EQ(out.lines, (std::vector<std::string>{row, indent + long_text, indent + "Ee"}))
        << "a first text over 50 leaves the row's column empty";
    out.lines.clear();
    // With no scorers the row must still be written once, unchanged.
    add_printout_scorer_rows(out, row, {});
    EXPECT_EQ(out.lines, std::vector<std::string>{row});
}

// The market, the fixtures, the match statistics and the competition tables the printouts read, faked.
class FAKE_WORLD : public TRANSFER_RELEASE_SERVICES, public COMP_SCREEN_SERVICES, public MATCH_DAY_SERVICES,
                   public SCREEN_SHELL_SERVICES {
public:
    // The tests fill these fields before printing. Moves and fixtures are handed out whole,
    // whatever season is asked for, so choosing and sorting them is the printout's work.
    std::vector<PAST_MOVE> moves;
    std::vector<COMP_FIXTURE_LINE> fixtures;
    std::vector<PRINTOUT_GOAL> goals;
    COMP_STAGE_FACTS stage;
    // Off by default, which makes the competition rankings unavailable and dims their menu
    // entries.
    bool has_stats = false;
    std::vector<COMP_STAT_LINE> ranking;
    // Decides what a Print menu entry does: with this value it asks for a file name first, with
    // print_to_paper_only it prints at once.
    int target = print_to_file_only;
    // This and the next two fields record what the const service methods were called with, hence
    // mutable. A selector_state still at 0 shows that no file selector was opened.
    mutable std::string selector_folder;
    mutable std::int32_t selector_state = 0;
    mutable std::string notice;

    void get_past_moves(int, int, int, int, std::vector<PAST_MOVE>& out) const override { out = moves; }
    std::vector<COMP_FIXTURE_LINE> get_club_fixtures(std::int32_t, const DATE&, const DATE&, bool) const override { return fixtures; }
    // Only slot 7 has statistics. The other fixtures carry -1, get false here and are printed with
    // dashes for the attendance and without scorers.
    bool read_stats_slot(std::int32_t slot, std::int32_t home, std::int32_t away, int, int, MATCH_STATS_BLOCK* block) const override
    {
        if (slot != 7) return false;
        auto* bytes = reinterpret_cast<std::uint8_t*>(block);
        // The whole block is cleared first, so bytes that are not set below read as 0 and not as
        // leftovers.
        std::fill(bytes, bytes + match_stats_block_bytes, 0);
        // The block is filled by byte offset in little-endian order: the home club at 0, the away
        // club at 4 and at 52 the number that comes out under Attend.
        store_le(bytes, home);
        store_le(bytes + 4, away);
        store_le(bytes + 52, std::int32_t{23456});
        std::uint8_t* event = bytes + match_stats_bytes::events;
        // An event takes four bytes: side, line, kind and a 0. The comma operator runs the writes
        // from left to right, so the pointer moves in order. A 255 in the place of the next side
        // ends the list, so it must follow the last goal.
        for (const PRINTOUT_GOAL& g : goals) *event++ = g.side, *event++ = g.line, *event++ = g.kind, *event++ = 0;
        *event = 255;
        return true;
    }
    // Gives the same names as player_name, so the scorers in a whole section can be foretold from
    // world.goals.
    void match_player_name(const MATCH_STATS_BLOCK&, int side, int line, char* text, int length) const override
    {
        std::snprintf(text, static_cast<std::size_t>(length), "%s", player_name(nullptr, side, line).c_str());
    }
    bool get_comp_facts(std::int32_t comp, COMP_VIEW_FACTS& facts) const override
    {
        facts.comp_id = comp;
        facts.last_stage = -1;
        facts.league_stages = 1;
        facts.has_stats = has_stats;
        // Competition 9 alone gets scope 4, which turns the ranking's club column into "Nation".
        facts.team_scope = comp == 9 ? 4 : 1;
        return true;
    }
    bool get_stage_facts(std::int32_t, int, COMP_STAGE_FACTS& facts) const override
    {
        facts = stage;
        return true;
    }
    // Type 0 supplies the games played and types 1 and 2 the two blocks of results. The numbers
    // differ by type so that a mixed-up column shows: goals for are 11 in the first block and 12
    // in the second.
    std::vector<COMP_TABLE_LINE> get_table_lines(std::int32_t, int, int type) const override
    {
        std::vector<COMP_TABLE_LINE> lines;
        for (int r = 0; r < stage.teams; ++r) {
            COMP_TABLE_LINE line;
            line.team = r;
            line.position = r;
            // The first row gets 5, printed as C, the next two 0, printed as P, and the rest 255,
            // which prints no letter.
            line.fate = r == 0 ? 5 : r < 3 ? 0 : 255;
            line.played = type == 0 ? 4 : 2;
            line.won = type == 1 ? 2 : type == 2 ? 1 : 3;
            line.goals_for = 10 + type;
            line.goals_against = r;
            line.points = 9;
            lines.push_back(line);
        }
        return lines;
    }
    std::vector<COMP_STAT_LINE> top_player_lines(std::int32_t, int type, int, int) const override
    {
        // Type 1 fills the Apps column beside the ranked figure. Person 1 gets 30 + 1 = 31, a
        // value that cannot be confused with the ranking's own.
        if (type != 1) return ranking;
        std::vector<COMP_STAT_LINE> apps = ranking;
        for (COMP_STAT_LINE& line : apps) std::snprintf(line.value, sizeof line.value, "%d", 30 + line.person);
        return apps;
    }
    void player_stat_caption(int type, char* text, int length) const override
    {
        std::snprintf(text, static_cast<std::size_t>(length), "%s", type == 2 ? "Goals" : "Other");
    }
    // Opens nothing: it notes the folder and the state and reports success. The test then plays
    // the selector's part by setting the popup fields of the screen manager itself.
    int create_file_selector_screen(const char*, const char*, std::int32_t, char* folder, const char*, const char*,
                                    int (*)(const char*), std::int16_t, std::int16_t, std::int32_t state) const override
    {
        selector_folder = folder;
        selector_state = state;
        return 1;
    }
    int create_message_screen(const char*, const char* heading, const char* text, std::int32_t, std::int16_t, std::int16_t,
                              std::int32_t) const override
    {
        // Heading and text are joined so that one search can check both.
        notice = std::string(heading) + ": " + text;
        return 1;
    }
    int print_target() const override { return target; }
};

std::string read_file(const std::filesystem::path& path)
{
    // Binary mode keeps carriage returns visible, which the check for LF line ends depends on. A
    // file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PRINTOUT_FILES : public HEADLESS_PAGE<::testing::Test> {
protected:
    PRINTOUT_FILES() : HEADLESS_PAGE("printouts_failed.png") {}
    void SetUp() override
    {
        test_support::make_test_world();
        ASSERT_EQ(setup_key_nations(), 1);
        HEADLESS_PAGE::SetUp();
        // Each test its own folder: ctest runs these side by side.
        folder = test_support::artefact_folder() / "printouts" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Output of an earlier run is removed, since an old file could otherwise satisfy a check
        // or add to the count of PDFs.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        HEADLESS_PAGE::TearDown();
        // Undoes setup_key_nations, whose tables would otherwise stay in place for the next test.
        reset_key_nations();
    }
    std::string print_club_file(int sections)
    {
        const std::string path = (folder / "club.txt").string();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a string.
        EXPECT_EQ(print_club(database_tables().clubs.get(0), 0, sections, path.c_str(), 0), 1);
        return read_file(path);
    }
    FAKE_WORLD world;
    // The services are declared after world because members are destroyed in reverse order: they
    // are taken out while the object they point to still exists.
    SCOPED_SERVICE<TRANSFER_RELEASE_SERVICES> market{&world};
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> comps{&world};
    SCOPED_SERVICE<MATCH_DAY_SERVICES> match_day{&world};
    SCOPED_SERVICE<SCREEN_SHELL_SERVICES> shell{&world};
    std::filesystem::path folder;
    test_support::RECORDING_REPORTS reports;
};

// The mover is person 3 in every call; clubs, kind, date and fee are what vary. A club of -1
// stands for no club.
PAST_MOVE printout_move(std::int32_t to, std::int32_t from, std::uint8_t kind, int day_of_year, int year, std::int32_t fee)
{
    PAST_MOVE m;
    m.person = 3;
    m.to_club = to;
    m.from_club = from;
    m.kind = kind;
    m.day = static_cast<std::int16_t>(day_of_year);
    m.year = static_cast<std::uint16_t>(year);
    m.fee = fee;
    const STAFF& person = *database_tables().staff.get(3);
    // A move carries its own name indexes, so they are copied from the staff record to make the
    // printed name match that person.
    m.first_name = person.first_name;
    m.second_name = person.second_name;
    m.common_name = person.common_name;
    return m;
}

// Negative goals stand for a state instead of a score: -1 prints ---, -2 P-P and -3 A-A. A slot of
// -1 means that no statistics are kept.
COMP_FIXTURE_LINE fixture(int day_of_year, std::int32_t home, std::int32_t away, int home_goals, int away_goals, std::int32_t slot = -1)
{
    COMP_FIXTURE_LINE f;
    f.date = printout_day(day_of_year, 2001);
    f.home = home;
    f.away = away;
    f.home_goals = home_goals;
    f.away_goals = away_goals;
    f.stats_slot = slot;
    std::snprintf(f.name, sizeof f.name, "English Premier Division");
    return f;
}

const std::string stars(96, '*'), equals(96, '=');

// The title block of club 0 on the test world's day.
std::string title_of(const char* name)
{
    char date[200] = {};
    // The date goes through the game's own formatter, so the expected titles follow its wording
    // and the test world's day.
    game_state().today.format_long(date, sizeof date, 255);
    return stars + "\n " + name + " - " + date + "\n" + stars + "\n\n\n";
}

// The moves are given out of date order and the rows are expected sorted: days 190, 200 and 210
// come out as 10, 20 and 30 July. Day 200 of 2002 and day 300 of 2000 fall outside the season, and
// their fees of 999 and 998 would show if they slipped in.
TEST_F(PRINTOUT_FILES, transfers_section_of_a_club)
{
    // The English season 2001/2 holds today (1 July 2001). In: a fee, a Bosman from no club, a part exchange;
    // out: a release; moves of the last season and of the next one left out.
    world.moves = {printout_move(0, 4, 1, 210, 2001, 15), printout_move(5, 0, 3, 220, 2001, 0), printout_move(0, -1, 4, 200, 2001, 0),
                   printout_move(0, 3, 0, 190, 2001, 700), printout_move(0, 3, 0, 200, 2002, 999), printout_move(0, 3, 0, 300, 2000, 998)};
    char person[200] = {};
    const STAFF& staff = *database_tables().staff.get(3);
    format_name_from_indexes(staff.first_name, staff.second_name, staff.common_name, person, sizeof person, 1, 3);
    const std::string player = pad_text(person, 25);
    // The pound sign \xA3 stands in a literal of its own, because a hex escape takes in all the
    // hex digits after it and would swallow the fee: "\xA3700" would be read as one character.
    const std::string expected = title_of("England club 0") + equals + "\n 2001/2 Transfers\n" + equals + "\n\n\n" +
                                 "Date      Player In                  From                       Fee\n" + std::string(71, '-') + "\n" +
                                 "10.7.01   " + player + "  England club 3             \xA3" "700      \n" +
                                 "20.7.01   " + player + "  Free Transfer              Bos       \n" +
                                 "30.7.01   " + player + "  England club 4             \xA3" "15 p/x   \n\n" +
                                 "Date      Player Out                 To                         Fee\n" + std::string(71, '-') + "\n" +
                                 "9.8.01    " + player + "  Released                   Free      \n\n" +
                                 "\n\n \n";
    // With nobody to go to, the row reads "Released". The change still counts, as printing happens
    // on the next line.
    world.moves[1].to_club = -1;
    EXPECT_EQ(print_club_file(club_printout::transfers), expected);
    world.moves.clear();
    const std::string none = print_club_file(club_printout::transfers);
    // An empty table keeps its heading and rule and says "None", and the Player Out table still
    // follows.
    EXPECT_NE(none.find(std::string(71, '-') + "\nNone\n\nDate      Player Out"), std::string::npos) << none;
    // Any message box raised on the way fails the test and puts its text into the output.
    for (const auto& box : reports.boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// The last match is away, so its score of 1 and 4 is turned round to 4:1, and side 1 of the
// statistics is ours.
TEST_F(PRINTOUT_FILES, fixtures_section_of_a_club)
{
    // Unplayed, postponed, abandoned, and a played match with its statistics and scorers over two lines.
    world.fixtures = {fixture(200, 0, 1, -1, -1), fixture(210, 2, 0, -2, -2), fixture(220, 0, 3, -3, -3),
                      fixture(230, 8, 0, 1, 4, 7)};
    world.goals = {{1, 1, 1}, {1, 3, 3}, {1, 3, 3}, {1, 3, 1}, {0, 4, 1}, {0, 2, 2}, {0, 2, 2}, {1, 12, 1}, {1, 13, 1}};
    const std::string header = "Date      Opposition                 Ven  Competition                     Res    Attend  Scorers";
    // The 89 spaces before "Away13" put it directly under the first scorer.
    const std::string expected =
        title_of("England club 0") + equals + "\n 2001/2 Fixtures\n" + equals + "\n\n\n" + header + "\n" + std::string(109, '-') + "\n" +
        "20.7.01   England club 1              H   English Premier Division        ---    -----   \n"
        "30.7.01   England club 2              A   English Premier Division        P-P    -----   \n"
        "9.8.01    England club 3              H   English Premier Division        A-A    -----   \n"
        "19.8.01   Scotland club 8             A   English Premier Division        4:1    23456   Away1, Away3 3 (2 pens), Home2 2 ogs !, Away12\n" +
        std::string(89, ' ') + "Away13\n" +
        "\n\n \n";
    // ", Away13" would make the scorers 54 characters long, so it starts the next line.
    EXPECT_EQ(print_club_file(club_printout::fixtures), expected);
    for (const auto& box : reports.boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// Asks for all sections at once. The club gets transfers, while club 24, a national side, must
// skip that section and still print the others.
TEST_F(PRINTOUT_FILES, squad_and_statistics_headers_and_a_national_side_without_transfers)
{
    const std::string club = print_club_file(club_printout::all);
    EXPECT_NE(club.find(" Squad\n" + equals + "\n\n\nNo  Name                       Position(s)  Nat  Born      Age  Caps Gls  Wages     Expires   Value\n" +
                        std::string(101, '-') + "\n"),
              std::string::npos);
    EXPECT_NE(club.find("No  Name                       Apps     Gls    Con    Pens     Asts   Yel    Red    MoM    Av R\n" +
                        std::string(98, '-') + "\n"),
              std::string::npos);
    EXPECT_NE(club.find(" 2001/2 Transfers"), std::string::npos);
    const std::string path = (folder / "side.txt").string();
    ASSERT_EQ(print_club(database_tables().clubs.get(24), 0, club_printout::all, path.c_str(), 0), 1);
    const std::string side = read_file(path);
    EXPECT_EQ(side.find("Transfers"), std::string::npos) << "a national side has no transfers section";
    EXPECT_NE(side.find(" Fixtures\n"), std::string::npos);
    EXPECT_EQ(side.find('\r'), std::string::npos) << "LF line ends";
}

// Two players of club 0, listed by name: a goalkeeper with squad number 1 (a fixed-term contract of 1,250 a
// week to 30 June 2003, caps and goals for his country, valued at 250,000) and a provisional number 9 on the
// left of midfield with no contract, no caps and no value, from no nation. Their statistics come from a fake
// that writes each column's number, with starts and substitute appearances in the detailed columns.
class SQUAD_OF_TWO : public SQUAD_NUMBER_SERVICES, public CONTRACT_MANAGER_SERVICES, public PLAYER_STATS_SERVICES {
public:
    STAFF_CONTRACT contract;
    bool uses_squad_numbers(const CLUB&) const override { return true; }
    // A negative number marks a provisional one; its sign is dropped in print, so -9 appears as 9.
    int get_squad_number(const STAFF& person, const CLUB&) const override { return person.id == 1 ? 1 : -9; }
    // The second player has no contract at all, which must give dashes under Wages and Expires.
    const STAFF_CONTRACT* get_contract(const STAFF& person) const override { return person.id == 1 ? &contract : nullptr; }
    // Figures are built from the column and the player's index so that each cell shows its source.
    // Column 4 in detail gives "40 (4)" for player 0 and "41 (4)" for player 1, and plain column
    // 17 gives 17 and 18. A scope other than 6 would print "?".
    void format_stat(const PLAYER& player, int scope, int column, char* text, int length, bool detail) const override
    {
        if (scope != 6) std::snprintf(text, static_cast<std::size_t>(length), "?");
        else if (detail) std::snprintf(text, static_cast<std::size_t>(length), "%d (%d)", 10 * column + player.id, column);
        else std::snprintf(text, static_cast<std::size_t>(length), "%d", column + player.id);
    }
    // The name ends up in the section's heading, "2001/2 Senior Club Stats".
    void scope_name(int scope, char* text, int length) const override
    {
        std::snprintf(text, static_cast<std::size_t>(length), "%s", scope == 6 ? "Senior Club" : "Other");
    }
};

// Checks the order of the rows as well as their cells: the keeper comes first by squad slot, staff
// id and number, yet Abbott must be printed before Young because the list goes by name.
TEST_F(PRINTOUT_FILES, squad_and_statistics_rows_of_players)
{
    DATABASE_TABLES& tables = database_tables();
    test_support::allocate_with_ids(tables.players, 2);
    CLUB& club = *tables.clubs.get(0);
    for (std::int32_t p = 0; p < 2; ++p) {
        STAFF& person = *tables.staff.get(p + 1);
        person.player = p;
        person.club = 0;
        club.squad[p] = person.id;
        PLAYER& player = tables.players.records[static_cast<std::size_t>(p)];
        // The ratings decide the position text. 20 as goalkeeper gives GK, while 20 for midfield
        // and left side gives "M L", the centre rating of 5 being too low to add a letter.
        player.goalkeeper_rating = p == 0 ? 20 : 1;
        player.left_side_rating = p == 0 ? 1 : 20;
        player.midfielder_rating = p == 0 ? 1 : 20;
        player.centre_rating = 5;
    }
    STAFF& keeper = *tables.staff.get(1);
    STAFF& winger = *tables.staff.get(2);
    test_support::allocate_with_ids(tables.first_names, 2);
    test_support::allocate_with_ids(tables.second_names, 2);
    const char* const names[2][2] = {{"Zak", "Abbott"}, {"Adam", "Young"}};
    for (std::int32_t p = 0; p < 2; ++p) {
        test_support::set_text(tables.first_names.records[static_cast<std::size_t>(p)].text, names[p][0]);
        test_support::set_text(tables.second_names.records[static_cast<std::size_t>(p)].text, names[p][1]);
        // The names are crossed on purpose: the first one, Abbott, goes to the winger, the second
        // player in the squad. Without the swap, squad order and name order would agree and the
        // sorting would go untested.
        STAFF& person = p == 0 ? winger : keeper;
        person.first_name = p;
        person.second_name = p;
        person.common_name = -1;
    }
    test_support::set_text(tables.nations.get(0)->abbreviation, "ENG");
    keeper.nation = 0;
    // Months count from 0, so this is 14 March 1975. He is 26 on the world's day, 1 July 2001.
    keeper.date_of_birth.day = DATE::DATE_from_dmy(14, 2, 1975).day;
    keeper.date_of_birth.year = 1975;
    keeper.date_of_birth.leap_year = 0;
    keeper.international_caps = 12;
    keeper.international_goals = 1;
    keeper.value = 250000;
    winger.nation = -1;
    // 2 November 1982: his birthday has not come round by 1 July 2001, so the age printed is 18
    // and not 19.
    winger.date_of_birth.day = DATE::DATE_from_dmy(2, 10, 1982).day;
    winger.date_of_birth.year = 1982;
    winger.date_of_birth.leap_year = 0;
    // A value of 0 is printed as "Free", not as an amount of 0.
    winger.value = 0;
    SQUAD_OF_TWO squad;
    squad.contract.person = 1;
    squad.contract.club = 0;
    squad.contract.wage = 1250;
    squad.contract.set_type(contract_fixed_term);
    // Month 5 is June, which gives 30.6.03 under Expires.
    squad.contract.end_date = DATE::DATE_from_dmy(30, 5, 2003);
    SCOPED_SERVICE<SQUAD_NUMBER_SERVICES> numbers{&squad};
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> contracts{&squad};
    SCOPED_SERVICE<PLAYER_STATS_SERVICES> stats{&squad};
    const std::string expected =
        title_of("England club 0") + equals + "\n Squad\n" + equals + "\n\n\n" +
        "No  Name                       Position(s)  Nat  Born      Age  Caps Gls  Wages     Expires   Value\n" +
        std::string(101, '-') + "\n" +
        "9   Abbott, Zak                M L          -    2.11.82   18   -    -    -         -         Free      \n"
        "1   Young, Adam                GK           ENG  14.3.75   26   12   1    \xA3" "1250     30.6.03   \xA3" "250000   \n"
        "\n\n \n" +
        equals + "\n 2001/2 Senior Club Stats\n" + equals + "\n\n\n" +
        "No  Name                       Apps     Gls    Con    Pens     Asts   Yel    Red    MoM    Av R\n" +
        std::string(98, '-') + "\n" +
        "9   Abbott, Zak                11 (1)   3      4      41 (4)   6      11     12     13     18     \n"
        "1   Young, Adam                10 (1)   2      3      40 (4)   5      10     11     12     17     \n"
        "\n\n \n";
    EXPECT_EQ(print_club_file(club_printout::squad | club_printout::stats), expected);
    for (const auto& box : reports.boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// Lines of hyphens part the zones. With 3 promoted one comes after the 3rd row, and with 2
// relegated of 20 one comes after row 20 - 2 = 18.
TEST_F(PRINTOUT_FILES, league_table_with_zone_lines_and_a_draw_not_yet_made)
{
    // Twenty teams, three promoted and two relegated: lines before the 4th and the 19th rows.
    world.stage.kind = 2;
    world.stage.teams = 20;
    world.stage.promoted = 3;
    world.stage.relegated = 2;
    const std::string path = (folder / "table.txt").string();
    ASSERT_EQ(print_comp(database_tables().comps.get(0), comp_printout::tables, path.c_str(), 0), 1);
    const std::string text = read_file(path);
    const std::string hyphens(98, '-');
    const std::string header = "Pos     Team                            Pld  Won  Drn  Lst  For  Ag   Won  Drn  Lst  For  Ag   Pts";
    // In the first row 4 is the games played, then 2 won with 11:0 and 1 won with 12:0 come from
    // table types 1 and 2, and 9 is the points.
    EXPECT_NE(text.find(" 2001/2 Table\n" + equals + "\n\n\n" + header + "\n" + hyphens + "\n" +
                        "1st  C  England club 0                  4    2    0    0    11   0    1    0    0    12   0    9    \n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("3rd  P  England club 2                  4    2    0    0    11   2    1    0    0    12   2    9    \n" +
                        hyphens + "\n4th     England club 3 "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(hyphens + "\n19th    Argentina club 18"), std::string::npos) << text;
    EXPECT_NE(text.find("20th    Argentina club 19"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 10), "9    \n\n\n \n") << "the table ends with the page-break line";
    // A draw date in the future: no rows.
    world.stage.has_draw_date = true;
    // Three days ahead of the world's day. The heading stays, and a message takes the place of the
    // rows even though the stage still has 20 teams.
    world.stage.draw_date = game_state().today.add_days(3);
    ASSERT_EQ(print_comp(database_tables().comps.get(0), comp_printout::tables, path.c_str(), 0), 1);
    EXPECT_NE(read_file(path).find(hyphens + "\nDraw not yet made\n\n\n \n"), std::string::npos);
}

// Having no ranked players is not a failure: the section says "No stats available" and the print
// succeeds. Missing statistics are one, and they make the call return 0.
TEST_F(PRINTOUT_FILES, rankings_of_clubs_and_of_national_sides)
{
    world.has_stats = true;
    const std::string path = (folder / "ranking.txt").string();
    ASSERT_EQ(print_comp(database_tables().comps.get(0), comp_printout::goals, path.c_str(), 0), 1);
    EXPECT_NE(read_file(path).find("Club                       Apps     Gls\n" + std::string(73, '-') + "\nNo stats available\n"),
              std::string::npos);
    COMP_STAT_LINE line;
    line.person = 1;
    std::snprintf(line.value, sizeof line.value, "12");
    // The 12 is the ranked figure; the 31 beside it comes from the fake's answer for type 1.
    world.ranking = {line};
    ASSERT_EQ(print_comp(database_tables().comps.get(9), comp_printout::goals, path.c_str(), 0), 1);
    const std::string text = read_file(path);
    EXPECT_NE(text.find("Pos   Player                     Nation                     Apps     Gls\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1st   "), std::string::npos);
    EXPECT_NE(text.find("  England                    31       12     \n"), std::string::npos) << text;
    // Without statistics the ranking fails, and so the printout, but the file is written.
    world.has_stats = false;
    // The table was asked for together with the failing ranking and must still reach the file.
    EXPECT_EQ(print_comp(database_tables().comps.get(0), comp_printout::tables | comp_printout::goals, path.c_str(), 0), 0);
    EXPECT_NE(read_file(path).find(" Table\n"), std::string::npos);
}

TEST_F(PRINTOUT_FILES, both_gives_the_file_and_the_paper)
{
    // A fresh folder, so that the PDFs counted below can only come from this print.
    test_support::TEMP_FOLDER paper;
    const char* previous = std::getenv("ZEV_PRINT");
    // The value is copied before setenv, which may make the pointer from getenv invalid. The
    // pointer itself then serves only to tell whether the variable was set.
    const std::string kept = previous ? previous : "";
    setenv("ZEV_PRINT", paper.path().c_str(), 1);
    const std::string path = (folder / "both.txt").string();
    // A last argument of 1 adds the paper to the file. Two sections are asked for, yet they must
    // make one job and so one PDF.
    ASSERT_EQ(print_club(database_tables().clubs.get(0), 0, club_printout::transfers | club_printout::fixtures, path.c_str(), 1), 1);
    // The job is ended once printed and the paper is a PDF in the print folder; the file stays.
    EXPECT_EQ(screen_manager().local_display().print_job.get(), nullptr);
    int pdfs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(paper.path())) pdfs += entry.path().extension() == ".pdf";
    EXPECT_EQ(pdfs, 1);
    EXPECT_TRUE(std::filesystem::exists(path));
    // Without a file name the temporary file is gone after printing.
    ASSERT_EQ(print_club(database_tables().clubs.get(0), 0, club_printout::squad, nullptr, 1), 1);
    EXPECT_FALSE(std::filesystem::exists(get_data_path("ZEV_TEMP", "~printout.txt")));
    // Putting back an empty text would leave the variable set, so one that was missing before is
    // removed instead.
    if (previous) setenv("ZEV_PRINT", kept.c_str(), 1);
    else unsetenv("ZEV_PRINT");
}

// The parent folder does not exist and is not created for the caller, so the print must return 0
// and report an error.
TEST_F(PRINTOUT_FILES, a_file_that_cannot_be_written_fails)
{
    const std::string path = (folder / "missing" / "club.txt").string();
    EXPECT_EQ(print_club(database_tables().clubs.get(0), 0, club_printout::squad, path.c_str(), 0), 0);
    EXPECT_GE(reports.error_count(), 1);
    EXPECT_EQ(print_club(nullptr, 0, club_printout::squad, path.c_str(), 0), 0);
    EXPECT_EQ(print_comp(nullptr, comp_printout::tables, path.c_str(), 0), 0);
}

// The Print menu of the club screen: an entry opens the file selector, the chosen name gets the printout,
// and a name that cannot be written gets "Unable To Save" with the screen unchanged.
TEST_F(PRINTOUT_FILES, club_print_menu_asks_for_a_file_and_reports_a_failure)
{
    open_club_screen(database_tables().clubs.get(0), 0, 0, 0, 0);
    draw_current();
    std::int16_t entry = -1;
    // An entry counts as live when its object carries the menu's action, 34. The parameter tells
    // which sections it prints.
    for (int i = 0; i < page().object_count; ++i)
        if (page().object(i).action == 34 && page().object(i).parameter == club_printout::all) entry = static_cast<std::int16_t>(i);
    ASSERT_GE(entry, 0) << "the Print menu's All is live";
    EXPECT_EQ(club_screen_event(entry), event_result::new_screen);
    // The state number comes back with the selector's answer and tells the club screen what the
    // answer is for.
    EXPECT_EQ(world.selector_state, 56);
    const std::string path = (folder / "chosen.txt").string();
    // These three fields are what the selector leaves behind: the state it was given, 1 for a
    // chosen name, and the path.
    screen_manager().popup_return_state = 56;
    screen_manager().popup_result = 1;
    screen_manager().popup_path = path;
    // An event of -1 presses no object and lets the screen pick up the waiting answer. It returns
    // 0 because no other screen opens.
    EXPECT_EQ(club_screen_event(-1), 0);
    EXPECT_NE(read_file(path).find(" Fixtures"), std::string::npos);
    // The answer has to be used up, or the next event would print again.
    EXPECT_EQ(screen_manager().popup_return_state, 0);
    // A folder that does not exist.
    screen_manager().popup_return_state = 56;
    screen_manager().popup_result = 1;
    screen_manager().popup_path = (folder / "nowhere" / "x.txt").string();
    // This time a new screen does open, the message about the failed save.
    EXPECT_EQ(club_screen_event(-1), event_result::new_screen);
    EXPECT_NE(world.notice.find("Unable To Save: The printout \""), std::string::npos) << world.notice;
    // The screen still shows club 0, so the failure has not disturbed its variables.
    EXPECT_EQ(screen_manager().get_var(club_var::club), 0);
    // Cancel: nothing written, nothing said.
    world.notice.clear();
    screen_manager().popup_return_state = 56;
    // 0 means cancelled. The path still holds the name that cannot be written, so a print
    // attempted anyway would fill the notice.
    screen_manager().popup_result = 0;
    EXPECT_EQ(club_screen_event(-1), 0);
    EXPECT_TRUE(world.notice.empty());
    leave_club_screen();
}

TEST_F(PRINTOUT_FILES, national_side_print_menu_dims_transfers_and_printer_prints_at_once)
{
    open_club_screen(database_tables().clubs.get(24), 0, 0, 0, 0);
    draw_current();
    const std::int16_t transfers = object_with_text("Transfers");
    // The entry must be visible but dimmed: its text is on the page, while no object carries the
    // print action with its parameter.
    bool transfers_live = false;
    for (int i = 0; i < page().object_count; ++i)
        transfers_live = transfers_live || (page().object(i).action == 34 && page().object(i).parameter == club_printout::transfers);
    EXPECT_GE(transfers, 0);
    EXPECT_FALSE(transfers_live);
    world.target = print_to_paper_only;
    std::int16_t squad = -1;
    for (int i = 0; i < page().object_count; ++i)
        if (page().object(i).action == 34 && page().object(i).parameter == club_printout::squad) squad = static_cast<std::int16_t>(i);
    ASSERT_GE(squad, 0);
    // The paper goes into the test's own folder, not the working folder's "print".
    const char* kept = std::getenv("ZEV_PRINT");
    const std::string before = kept ? kept : "";
    ::setenv("ZEV_PRINT", folder.string().c_str(), 1);
    // The return of 0 shows that no screen was opened on the way.
    EXPECT_EQ(club_screen_event(squad), 0) << "printed at once, no selector";
    if (kept) ::setenv("ZEV_PRINT", before.c_str(), 1);
    else ::unsetenv("ZEV_PRINT");
    // Still the starting value, so the selector was never called.
    EXPECT_EQ(world.selector_state, 0);
    int pdfs = 0;
    // SetUp emptied this folder, so the one PDF belongs to this print.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) pdfs += entry.path().extension() == ".pdf";
    EXPECT_EQ(pdfs, 1);
    leave_club_screen();
}

// The Print menu of the competition screen: without statistics only the table is offered; it asks for a
// file and the chosen name gets the table.
TEST_F(PRINTOUT_FILES, comp_print_menu_offers_the_table_and_writes_it_to_the_chosen_file)
{
    world.stage.kind = 2;
    world.stage.teams = 4;
    open_comp_screen(0, -2, -2, 0);
    draw_current();
    std::int16_t table = -1;
    bool goals_live = false;
    for (int i = 0; i < page().object_count; ++i) {
        // The competition screen's print entries carry action 25, where the club screen uses 34.
        if (page().object(i).action != 25) continue;
        if (page().object(i).parameter == comp_printout::tables) table = static_cast<std::int16_t>(i);
        goals_live = goals_live || page().object(i).parameter == comp_printout::goals;
    }
    ASSERT_GE(table, 0);
    EXPECT_FALSE(goals_live) << "no statistics, no rankings";
    EXPECT_GE(object_with_text("Goals"), 0) << "shown dimmed";
    EXPECT_EQ(comp_screen_event(table), event_result::new_screen);
    // A different number from the club screen's 56, so the answers for the two screens cannot be
    // mixed up.
    EXPECT_EQ(world.selector_state, 57);
    const std::string path = (folder / "league.txt").string();
    screen_manager().popup_return_state = 57;
    screen_manager().popup_result = 1;
    screen_manager().popup_path = path;
    comp_screen_event(-1);
    EXPECT_NE(read_file(path).find(" English Premier Division - "), std::string::npos);
    // The stage has four teams, so finding the 4th row shows that the table was written to its
    // end.
    EXPECT_NE(read_file(path).find("4th     England club 3"), std::string::npos);
    screen_manager().popup_return_state = 57;
    screen_manager().popup_result = 1;
    screen_manager().popup_path = (folder / "nowhere" / "x.txt").string();
    // As on the club screen, a path in a missing folder leads to the message screen.
    EXPECT_EQ(comp_screen_event(-1), event_result::new_screen);
    EXPECT_NE(world.notice.find("Unable To Save"), std::string::npos);
    leave_comp_screen();
}

}  // namespace
