/*
 * Keeps the one session value of the process and hands it out by reference. The date of the new
 * transfer regulations is kept both here and by the database: a reset copies the database's date
 * in, and setting the date writes both. Playing time is measured with a clock that can be swapped
 * for a fixed one.
 */
#include "code/shell/game_session.h"

#include <chrono>
#include <cstdio>

#include "code/database/names/nationality.h"
#include "code/database/records/database_tables.h"

namespace {

GAME_SESSION fresh_session()
{
    GAME_SESSION fresh;
    fresh.transfer_system_change_date = new_fifa_rules_date();
    return fresh;
}

GAME_SESSION session = fresh_session();
std::int64_t (*fixed_clock)() = nullptr;

}  // namespace

GAME_SESSION& game_session() { return session; }

void reset_game_session()
{
    session = fresh_session();
    new_fifa_rules_flag = 0;
}

void forget_game_transfer_system()
{
    // Built without fresh_session, so it supplies just the defaults 0 and 10; the change date in
    // the session stays as set.
    const GAME_SESSION fresh;
    session.transfer_system_changed = fresh.transfer_system_changed;
    session.transfer_rules_code = fresh.transfer_rules_code;
    new_fifa_rules_flag = 0;
}

bool set_transfer_system_change_date(const char* text, std::string& error)
{
    const std::string value = text ? text : "";
    int day = 0, month = 0, year = 0, used = 0;
    // The end position from %n must equal the length, which refuses trailing text such as
    // "1.7.2001x".
    const bool read = std::sscanf(value.c_str(), "%2d.%2d.%5d%n", &day, &month, &year, &used) == 3 &&
                      used == static_cast<int>(value.size());
    if (read && day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= 1900 && year <= 30673) {
        const DATE date = DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month - 1),
                                              static_cast<std::uint16_t>(year));
        // The ranges let 31.4 through, so the date must give back the same day and month.
        if (date.get_day_of_month() == day && date.get_month() == month - 1) {
            set_new_fifa_rules_date(date);
            session.transfer_system_change_date = date;
            return true;
        }
    }
    error = "The date of the new transfer regulations must be a day as d.m.yyyy (years 1900 to 30673), not \"" + value + "\"";
    return false;
}

DATE no_game_date() { return DATE::DATE_from_dmy(1, 0, 2001); }

std::int64_t wall_clock_seconds()
{
    if (fixed_clock) return fixed_clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void set_wall_clock(std::int64_t (*clock)()) { fixed_clock = clock; }
