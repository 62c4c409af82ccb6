// What the national leagues of Norway to Wales share beyond the family pattern: the settings most of them
// write, a set-teams step that never leaves a surplus club without a played level, calendars written in
// parts of the league notation (so a Christmas round can follow from where an earlier row fell), and the
// season change of a chain head.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "code/comp/leagues/league_family.h"
#include "code/comp/leagues/league_tools.h"

struct COMP_SCHEDULE;
class COMP_TEXT;

// A league calendar built in parts: each part's rows follow the rows before it, written in the league
// notation with the calendar's defaults.
class NOTATION_CALENDAR {
public:
    NOTATION_CALENDAR(COMP_SCHEDULE& schedule, std::int16_t season_year, const char* defaults,
                      std::int16_t round_code = 0);
    // Appends the rows of the notation.
    void add(const char* rows);
    void add(const std::string& rows) { add(rows.c_str()); }
    // Appends rows chosen by a key: `variants[key - first_key]`, or after a report `fallback` when the key lies
    // outside the variants.
    void add_variant(int key, int first_key, std::span<const char* const> variants, const char* fallback);
    // The day of the month on which a row already written falls (0 none).
    int day_of_month(int row) const;
    int size() const;
    // Ends the calendar: true when it holds `expected` rows (else reported); rows that weekday moves put on one
    // day are separated.
    bool finish(int expected, bool separate = true);

private:
    COMP_SCHEDULE& schedule_;
    std::int16_t season_year_;
    std::string defaults_;
};

class NATIONAL_LEAGUE : public FAMILY_LEAGUE {
public:
    // Links the level below (lower_level) into the chain once a league object plays it, then the day.
    bool daily_update(const DATE& today, int evening) override;

    // The clubs dropped from this division by its last set-teams step.
    int surplus_dropped = 0;
    // A level below that joins the chain when a league object plays it (-1 none).
    std::int32_t lower_level = -1;
    // False for a level that is never played (a placeholder entered under a level's id): no division above
    // takes it into its chain, which would then never complete.
    virtual bool joins_chain() const { return true; }

protected:
    // Meetings, 3 and 1 points, league fixtures, tie-breaks goal difference, goals scored, wins; the four place
    // counts, the chain links, the substitutes named (3 substitutions) and the squad-number flag.
    void set_national_rules(int meetings, int promoted, int promotion_playoff, int relegation_playoff, int relegated,
                            std::int32_t above, std::int32_t below, int substitutes, bool squad_numbers = true);
    // The set-teams step: the first `wanted` clubs of the division in database order, then the money. A club
    // beyond `wanted` drops to `surplus_level` (reported); with no such level it stays where it is, unplayed.
    int take_division(int wanted, std::int32_t surplus_level = -1, std::int32_t prize_per_place = 0,
                      std::int32_t tv_money = 0);
    // The season change of a chain head: clears the completion mark, runs the exchange (promote_and_relegate
    // with the mode, then the nation's own steps), rebuilds this league, lets `lower` (or the chain walk when
    // empty) roll the divisions below, then ranks, reviews the managers and replaces retired officials.
    void head_season_change(int exchange_mode, const std::function<void()>& exchange_steps = {},
                            const std::function<void()>& lower = {});
};

// The calendar of a league's stage or league rows: `rows` in the notation into the schedule; false (after a
// report) when the count is not `expected`.
bool notation_schedule(COMP_SCHEDULE& schedule, std::int16_t season_year, const char* defaults, const char* rows,
                       int expected, std::int16_t round_code = 0);

// A fate text of a club and a competition, both by their short names (each with its grammar byte), the club's
// name linked to the club and the competition's to the competition.
void write_club_and_competition_text(COMP_TEXT& text, const char* format, std::int32_t team, const CLUB_COMP* comp);

// The latitude of the city of a club's ground (0 for a club without a ground or city).
double club_latitude(const CLUB& club);
// The longitude of the city of a club's ground (0 for a club without a ground or city).
double club_longitude(const CLUB& club);
// The clubs (national sides excluded) that pass the filter, in database order.
std::vector<CLUB*> clubs_where(const std::function<bool(const CLUB&)>& filter);
