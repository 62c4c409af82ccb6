// The screens on which a human manager arranges his club's friendlies: the date selection (a single friendly
// at home or away, a tour, a friendly tournament), the tournament configuration pop-up, the tour nation and
// tour clubs pop-ups and the tournament invitations screen; beside them the club actions of the club screen's
// title row (take control, scout, invite, uninvite, apply for a job) and its squad selector.
//
// Nothing here keeps a pointer into the friendlies across an event: a screen keeps the values that find its
// request, tour or tournament again (a club, a date, a slot index), and every answer looks them up afresh.
// Another manager of the same game may have answered or cancelled the arrangement meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/date.h"

struct CLUB;
struct NATION;
struct FRIENDLY_TOURNAMENT;

// Arrangement modes (the parameter of the Fixtures view's "Arrange" items).
namespace arrangement {
inline constexpr int home = 3, away = 4, tournament = 10, tour = 11;
inline constexpr int last_page = 20, tour_dates = 10, minimum_days_ahead = 7;
}

// The rules of a friendly tournament being arranged.
struct TOURNAMENT_CONFIG {
    std::string name = "VX Cup";  // at most 15 characters
    std::uint8_t kind = 2;        // 1 cup, 2 league
    std::uint8_t points_for_win = 3;
    std::uint8_t separator = 1;   // 1 goal difference, 2 goals for, 3 games won
    std::int16_t extra_time = 0;  // 0 none, 2 thirty minutes, 128 golden goal
    std::int16_t decider = 0;     // 0 none, 1 penalties
    std::int16_t team_count = 4;  // 3 or 4

    // A cup always has a decider (penalties) and four teams.
    void apply_cup_rules();
    // "Ok": a cleared name becomes "VX Cup", a long one is cut to 15 characters.
    void settle_name();
    // The whole record as one text and back (how the pop-up hands its answer to the date selection); a text
    // that is not a configuration gives false and leaves the record alone.
    std::string encode() const;
    bool decode(const std::string& text);
    friend bool operator==(const TOURNAMENT_CONFIG&, const TOURNAMENT_CONFIG&) = default;
};
inline constexpr int tournament_name_length = 15;

// --- the date selection's rules (pure, for the screen and the tests)
// The page after a paging action (1 back ten, 2 back one, 3 forward one, 4 forward ten), kept in 1..20.
int friendly_dates_page_after(int action, int page);
// Selecting a free date: a single friendly keeps only it; a tour appends it while fewer than ten are
// selected and keeps them in order; a tournament takes its days (2 a cup, 3 a league) from the date on.
void select_friendly_date(std::vector<DATE>& selected, int mode, const DATE& date, int tournament_kind);
// Deselecting: a tour drops that date; the other modes clear the selection.
void deselect_friendly_date(std::vector<DATE>& selected, int mode, const DATE& date);
// A DATE in one screen variable and back.
std::int32_t pack_date(const DATE& date);
DATE unpack_date(std::int32_t packed);

// --- the screens
int open_friendly_dates_screen(CLUB* club, int mode, NATION* nation);
void draw_friendly_dates_screen();
std::int32_t friendly_dates_screen_event(std::int16_t object);
void leave_friendly_dates_screen();

// The configuration pop-up over the date selection (which keeps the configuration): the working copy is
// handed back with "Ok" as the pop-up's answer. With the new tournament flag "Cancel" abandons the whole
// arrangement.
int open_configure_tournament_screen(const TOURNAMENT_CONFIG* config, int new_tournament);
void draw_configure_tournament_screen();
std::int32_t configure_tournament_event(std::int16_t object);
// The answer code with which the configuration pop-up hands back its copy.
inline constexpr std::int32_t configure_answer_state = 24;

// The tour reach rules: whether a nation is offered to a club at all, and whether it is available.
bool tour_nation_offered(const CLUB& club, const NATION& nation);
bool tour_nation_available(const CLUB& club, const NATION& nation);
int open_tour_nation_screen(CLUB* club);
void draw_tour_nation_screen();
std::int32_t tour_nation_screen_event(std::int16_t object);
// The tour clubs pop-up of the club's tour (its organiser and first date find it); sets its choosing flag.
int open_tour_clubs_screen(std::int32_t organiser, const DATE& first_date);
void draw_tour_clubs_screen();
std::int32_t tour_clubs_screen_event(std::int16_t object);

// The invitations screen of a tournament slot (a pop-up for the organiser's manager).
int open_tournament_invitations_screen(std::int32_t slot_index, int reopen);
void draw_tournament_invitations_screen();
std::int32_t tournament_invitations_event(std::int16_t object);

// --- club actions and the squad selector
namespace club_action {
inline constexpr std::int32_t take_control = 100, apply_for_job = 101, invite_request = 102, invite_tour = 103,
                              uninvite = 104, invite_tournament = 105, scout = 106;
}
// The one action the manager at the screen can take towards the club (0 none), and its button text.
std::int32_t choose_club_action(const CLUB& club);
int add_club_action_button(const CLUB* club, std::int16_t text_colour, std::int16_t fill_colour);
// The club actions and the answers to their confirmations; 0 when neither applies.
std::int32_t process_club_action(std::int16_t object);

// One line of the squad selector (a separator has no text).
struct SQUAD_SELECTOR_LINE {
    std::string text;
    std::int32_t action = 0;
    std::int32_t side = -1;  // the CLUB the line leads to, -1 none
    bool separator = false;
};
std::vector<SQUAD_SELECTOR_LINE> squad_selector_lines(const CLUB& club, std::int32_t open_action, std::int32_t history_action,
                                                      std::int32_t switch_action, int offer_squads, int second_squad);
inline constexpr int squad_selector_limit = 28;
// The drop-down at the title's left edge; 1 when it has entries.
int add_squad_selector(const CLUB* club, std::int16_t text_colour, std::int16_t fill_colour, std::int32_t open_action,
                       std::int32_t history_action, std::int32_t switch_action, int offer_squads, int second_squad);
