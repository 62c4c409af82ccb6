// A league division written as a row of values, and the one league class that runs any row.
//
// A nation's file lists its divisions as DIVISION_ROW values: the division's record and its neighbours in the
// chain, the ruling body, clubs, meetings, the places up and down with their play-offs, points, tie-breaks,
// substitutes, money and the calendar in the league notation. What a division does that no value says (a
// calendar that moves with the year, a chain head's own exchange of clubs) is a hook of the row; a division
// whose rules reach into the league's own steps derives from TABLE_LEAGUE and is made by the row's `make`.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "code/comp/leagues/national_league.h"

struct CLUB_COMP;
struct COMP_SCHEDULE;
class TABLE_LEAGUE;

// What a division does when its own division does not hold exactly its number of clubs.
enum class CLUB_SHORTAGE : std::uint8_t {
    fails,           // fewer clubs fail the set-teams step; the merit pot is paid even when it is 0 a place
    plays_with_found,  // plays with the clubs it finds (at least two); money only when there is some
    drops_surplus,   // as plays_with_found, and a club beyond its places drops to the surplus level
};

struct DIVISION_ROW {
    const char* stem = nullptr;
    // The index globals naming the division's record and its neighbours (null: none).
    const std::int32_t* record = nullptr;
    const std::int32_t* above = nullptr;
    const std::int32_t* below = nullptr;
    // The division below joins the chain only when the nation plays its lower levels.
    bool below_with_lower_levels = false;
    std::uint8_t ruling_body = 0;
    int clubs = 0;
    // Groups of `clubs` each that the division plays in; the places up and down are each group's.
    int groups = 1;
    int meetings = 2;
    int up = 0;
    int up_playoff = 0;
    // Clubs that go up through a play-off among the division's own play-off places (0: those places meet the
    // play-off places of the division above).
    int up_by_own_playoff = 0;
    int down_playoff = 0;
    int down = 0;
    // The places down when the division below is not played (below_with_lower_levels; -1: `down`).
    int down_without_below = -1;
    std::uint8_t win_points = 3;
    std::uint8_t draw_points = 1;
    std::array<std::uint8_t, 4> tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_wins, 0};
    int substitutes = 3;
    int substitutions = 3;
    bool squad_numbers = true;
    std::int32_t merit_per_place = 0;
    std::int32_t tv_money = 0;
    // The television money while the game year is 1999 or earlier (-1: `tv_money`).
    std::int32_t tv_money_before_2000 = -1;
    // The stadium a club needs to play in the division (-1: none).
    std::int16_t required_capacity = -1;
    std::int16_t required_seats = -1;
    // The prizes of a title play-off or final after the table.
    std::int32_t winner_prize = 0;
    std::int32_t loser_prize = 0;
    CLUB_SHORTAGE shortage = CLUB_SHORTAGE::plays_with_found;
    // Where a club beyond the places drops (drops_surplus; null: it stays unplayed).
    const std::int32_t* surplus_level = nullptr;
    // Rounds are played in calendar order, one a row (a league flag).
    bool consecutive_rounds = false;
    // The result-array length is worked out again each season (else it is kept from the first).
    bool recount_games = false;
    // The calendar in the league notation: `calendar` every season, then `calendar_even` or `calendar_odd` by
    // the parity of the season year, then the holiday rows, then `calendar_after`; rows that weekday moves put
    // on one day are separated unless told not to.
    const char* calendar_defaults = "Su pm []";
    std::int16_t calendar_caption = 0;
    // The rows of the calendar when it has more than the rounds (0: one a round); the last ones stay empty.
    int calendar_days = 0;
    const char* calendar = nullptr;
    const char* calendar_even = nullptr;
    const char* calendar_odd = nullptr;
    // The holiday rows, chosen by the day of the month on which row `holiday_key_row` falls: the variant of
    // that day less `holiday_first_day`, or after a report the fallback when there is no such variant.
    int holiday_key_row = -1;
    int holiday_first_day = 0;
    std::span<const char* const> holiday_variants = {};
    const char* holiday_fallback = nullptr;
    const char* calendar_after = nullptr;
    bool separate_days = true;
    // The calendar the division answers for its stage 0, in the notation with the row's defaults (null: none).
    const char* stage_calendar = nullptr;
    std::int16_t stage_caption = 0;

    // Hooks, each optional.
    // The calendar when the notation alone cannot say it; replaces the row's calendar.
    bool (*schedule)(TABLE_LEAGUE& league, COMP_SCHEDULE& schedule) = nullptr;
    // The season change of a chain head (the row's league has no division above it).
    void (*season_change)(TABLE_LEAGUE& league) = nullptr;
    // The division's own class, for rules that reach into the league's steps.
    std::unique_ptr<TABLE_LEAGUE> (*make)(const DIVISION_ROW& row, std::int16_t season_year,
                                          CLUB_COMP* record) = nullptr;

    // Hooks of a division's own steps, each optional.
    // The settings the values cannot say (a season's own, or a link only code can make): run after the values,
    // before the calendar is taken.
    void (*season_rules)(TABLE_LEAGUE& league) = nullptr;
    // The set-teams step when the shortage rule cannot say it; replaces it.
    int (*set_teams)(TABLE_LEAGUE& league) = nullptr;
    // The division's places up are not its counts: the chain head's own exchange moves its clubs up.
    bool places_by_exchange = false;

    // How the division's places meet its neighbours' (read by no league step).
    // Clubs that go down through a play-out among the division's own play-out places (0: its places down by
    // play-off meet the play-off places of the division below).
    int down_by_own_playoff = 0;
    // The division is a group of the level of the division above it in the chain (the chain walks through a
    // level's groups one after another): the places of the level's groups together meet the next level's.
    bool same_level_as_above = false;
    // The level's groups send clubs to one play-off with the play-off clubs of the division above, which decides
    // as many places as that division's places down by play-off.
    bool shares_playoff_above = false;
    // The clubs the level's groups send up through one play-off of their own, which their play-off places meet
    // (0: each group's counts say the places up).
    int level_up_by_own_playoff = 0;
    // Places down that the division's table does not give (a later phase's table or the points averages decide
    // them), and of those the places that meet the play-off places of the division below.
    int down_outside_table = 0;
    int down_playoff_outside_table = 0;
    // Places up that the division's table does not give (its own knock-out, or play-offs against clubs of the
    // division above), and of those the places that meet the play-off places of the division above.
    int up_outside_table = 0;
    int up_playoff_outside_table = 0;

    // One season of another size (0: none): that season the division has `other_season_clubs` clubs and
    // `other_season_down` places down, and its calendar also takes the rows written in braces.
    std::int16_t other_season = 0;
    int other_season_clubs = 0;
    int other_season_down = 0;

    // The clubs of a season.
    int clubs_in(int season) const { return other_season != 0 && season == other_season ? other_season_clubs : clubs; }
    // Match days a season: every club meets every other `meetings` times (a bye a round with an odd count),
    // unless the calendar has more rows.
    int match_days(int season = 0) const
    {
        const int n = clubs_in(season);
        return calendar_days > 0 ? calendar_days : (n - 1 + n % 2) * meetings;
    }
};

class TABLE_LEAGUE : public NATIONAL_LEAGUE {
public:
    TABLE_LEAGUE(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;

    const DIVISION_ROW& row() const { return row_; }
    // The row's settings (the calendar is not taken).
    void apply_row();
    // The calendar of the row's notation for the season (the hooks that add to a calendar start from it); false
    // (after a report) when it does not hold the row's match days, which fails the calendar it is part of.
    [[nodiscard]] bool row_schedule(COMP_SCHEDULE& schedule) const;
    // The set-teams step as the row says it.
    int take_row_clubs();
    // The television money of the season to every club.
    std::int32_t row_tv_money() const;

    // The set-teams step on a list of clubs (for a set-teams hook).
    using FAMILY_LEAGUE::take_clubs;

    // The steps a season-change hook runs.
    using DOMESTIC_LEAGUE::drop_stages;
    using DOMESTIC_LEAGUE::finish_season_change;
    using DOMESTIC_LEAGUE::renew_season;
    using DOMESTIC_LEAGUE::start_lower_divisions;
    using NATIONAL_LEAGUE::head_season_change;

protected:
    // For a derived class: the row's values are in place, the season is not yet opened (call open_season).
    TABLE_LEAGUE(const DIVISION_ROW& row);

private:
    const DIVISION_ROW& row_;
};

// The league of a row: its own class when the row names one, else a TABLE_LEAGUE.
std::unique_ptr<TABLE_LEAGUE> make_division(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);
// The season change of a division alone: its final places are kept, no club moves, the season starts again.
void season_change_alone(TABLE_LEAGUE& league);
// The value of an index global of a row (-1 for none).
std::int32_t row_link(const std::int32_t* link);

// A row's `make` for a division's own class, built from the row, the season and the record.
template <class LEAGUE_CLASS>
std::unique_ptr<TABLE_LEAGUE> make_league(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<LEAGUE_CLASS>(row, season_year, record);
}
// The season change of a chain head whose divisions only exchange their clubs (promote_and_relegate in the
// mode), then each start their new season.
void exchange_season_change(TABLE_LEAGUE& top, int mode);
template <int mode>
void exchange_season_change(TABLE_LEAGUE& top)
{
    exchange_season_change(top, mode);
}
