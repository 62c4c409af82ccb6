// The General Info page of the club screen ("Finances & Info" for the human manager's own club) and the texts
// it is built from.
#pragma once

#include <cstdint>

struct CLUB;
struct STAFF;

// The page's views (variable 27).
namespace info_view_bit {
inline constexpr std::int32_t general = 1, finances = 2, income = 4, expenditure = 8, stats = 16;
}

// The view shown for a chosen one: another club or a national side sees General Info in place of the money
// tables.
std::int32_t shown_info_view(std::int32_t view, bool own_club_side);
// The texts of the rows (English formats, through format_message): the professional status, the finances
// ("Bankrupt" only once receivers are in), the training ground and the ground's facilities.
const char* club_status_text(int status);
const char* finance_state_text(int state, bool receivers);
const char* training_ground_text(int level, int reputation);
void facilities_text(std::int32_t capacity, std::int32_t seated, bool roof, bool heating, char* text, int length);
// The ground: its name and city, whose it is when the club rents it; "Unknown" without one ("Various" for a
// national side).
void stadium_text(const CLUB& club, bool national, char* text, int length);

// The squad figures of the Stats view.
struct SQUAD_STATISTICS {
    std::uint8_t players = 0;
    std::uint8_t injured = 0;
    float first_team_average_age = 0;
    float squad_average_age = 0;
    std::int32_t squad_wage_bill = 0;       // weekly
    std::int32_t first_team_wage_bill = 0;  // weekly
    std::int32_t average_wage = 0;
    std::int32_t first_team_average_wage = 0;
    const STAFF* oldest = nullptr;
    const STAFF* youngest = nullptr;
    const STAFF* highest_paid = nullptr;
    const STAFF* lowest_paid = nullptr;  // loan contracts left out
    std::int32_t highest_wage = 0;
    std::int32_t lowest_wage = 0;
    std::int16_t total_caps = 0;
    const STAFF* most_capped = nullptr;
    const STAFF* least_capped = nullptr;
    const STAFF* most_valuable = nullptr;
    std::uint8_t internationals = 0;
    std::uint8_t under_21_internationals = 0;
    std::uint8_t foreigners = 0;
    std::uint8_t non_eu = 0;
    std::uint8_t nationals = 0;
};
// The figures of the first 50 real persons of the club's squad (for a national side, of its main list, or
// of its second list with second_team); first-team figures from the senior club's team sheet.
void compute_squad_statistics(const CLUB* club, int second_team, SQUAD_STATISTICS& out);

// The staff list's orders: the club (or national-side) job code, a player-manager counted as a manager, then
// the name; nulls last. On pointers to the persons' pointers, as a run-time sort takes them.
int compare_staff_by_club_job(const STAFF* const* a, const STAFF* const* b);
int compare_staff_by_national_job(const STAFF* const* a, const STAFF* const* b);
// The badge picture of a Spanish club (its senior club's English full name in the badge table) when the
// pictures folder holds a file that opens: 1 with its path, else 0.
int find_club_badge_picture(const CLUB* club, char* path_out, int length);

void draw_club_info_view(int top, int bottom);
std::int32_t club_info_view_event(std::int16_t object);
