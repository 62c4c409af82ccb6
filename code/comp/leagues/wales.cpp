// The Welsh premier league: 18 clubs, two meetings, no division above or below, merit money by final place;
// its two Christmas rounds follow from the Saturday before Christmas.
#include "code/comp/leagues/division_rows.h"

#include "code/database/names/index_global_names.h"

namespace {

constexpr std::uint8_t welsh_ruling_body = 40;

constexpr const char* wales_league_autumn =
    "19/8, 26/8, 2/9, 9/9, 16/9, 23/9, 30/9, 4/10 We ev, 21/10, 28/10, 4/11, 11/11, 25/11, 2/12, 9/12, 16/12";
// The Christmas pair by the day of December of the last autumn row (13 to 19).
constexpr const char* wales_league_christmas[] = {
    "27/12 ex, 30/12 ex ev", "26/12 ex, 28/12 ex",    "26/12 ex, 29/12 ex",    "26/12 ex, 30/12 ex",
    "26/12 ex, 31/12 ex",    "26/12 ex, 28/12 ex ev", "28/12 ex ev, 2/1+1 ex",
};
constexpr const char* wales_league_christmas_fallback = "28/12 Mo ev, 2/1+1 ex";
constexpr const char* wales_league_spring =
    "6/1+1, 13/1+1, 20/1+1, 27/1+1, 3/2+1, 17/2+1, 21/2+1 We ev, 24/2+1, 3/3+1, 17/3+1, 24/3+1, 31/3+1, 14/4+1, "
    "17/4+1 Tu ev, 21/4+1, 28/4+1";

// clang-format off
const DIVISION_ROW wales_league_rows[] = {
    {.stem = "wel_first", .record = &WELSH_PREMIER_DIVISION, .ruling_body = welsh_ruling_body, .clubs = 18,
     .substitutes = 5, .merit_per_place = 10000, .shortage = CLUB_SHORTAGE::drops_surplus,
     .surplus_level = &WELSH_LOWER_DIVISION, .calendar_defaults = "Sa pm []", .calendar = wales_league_autumn,
     .holiday_key_row = 15, .holiday_first_day = 13, .holiday_variants = wales_league_christmas, .holiday_fallback = wales_league_christmas_fallback,
     .calendar_after = wales_league_spring, .season_change = season_change_alone},
};
// clang-format on

}  // namespace

std::span<const DIVISION_ROW> welsh_divisions() { return wales_league_rows; }
