// Helpers of the divisions: calendars written in parts of the league notation (so a Christmas round can follow
// from where an earlier row fell), club texts and the position of a club's ground.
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
