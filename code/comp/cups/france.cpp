// The French cup rows: the national cup and the league cup, and what they share.
#include "code/comp/leagues/france.h"
#include "code/comp/cups/cup_rows.h"
#include "code/comp/cups/french_cups.h"
#include "code/comp/fix_man.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The French national cup, open to the whole pyramid: 222 clubs (the third division, then the amateur
// levels up to L = 184 in 2000 and 182 otherwise, then the second and first divisions), nine single-match
// rounds decided on the day; from the second round on the lower club hosts. The final names five substitutes.
std::int16_t ranking_of(std::int32_t comp)
{
    const CLUB_COMP* record = comp_record(comp);
    return record ? static_cast<std::int16_t>(record->reputation) : std::int16_t{0};
}

int fra_cup_entry(TABLE_CUP& cup)
{
    const std::int32_t france = cup.record ? cup.record->nation : -1;
    const int lower_limit = french_cup_lower_places(cup.season_year);
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    list.add_division(FRENCH_NATIONAL, 0);
    const auto walk = [&](auto&& wanted) {
        for (std::int32_t c = 0; c < club_table_clubs() && list.size() < lower_limit && !list.full(); ++c) {
            const CLUB* club = club_at(c);
            if (club && wanted(*club)) list.add(club, 0);
        }
    };
    // The catch-all lower division: the one the first division files the amateur clubs into at its
    // creation, or the database's own cup.record for them before that.
    const std::int32_t catch_all = holding_division();
    const auto in_lower = [catch_all](const CLUB& club) {
        return club_in_division(club, catch_all) || club_in_division(club, FRENCH_LOWER_DIVISION);
    };
    walk([&](const CLUB& club) {
        const std::int32_t group = club.other_division;
        // The fourth level's clubs, whether the database gives them its division or its regional group.
        return club_in_division(club, FRENCH_CFA) || (in_lower(club) && group >= 0 && group == FRENCH_CFA);
    });
    walk([&](const CLUB& club) {
        const std::int32_t group = club.other_division;
        return france >= 0 && club.nation == france && in_lower(club) && group < 0;
    });
    walk([france](const CLUB& club) {
        const std::int32_t division = club.division;
        return france >= 0 && club.nation == france && division < 0 && !is_national_team(&club);
    });
    list.add_division(FRENCH_SECOND_DIVISION, 0);
    list.add_division(FRENCH_FIRST_DIVISION, 0);
    return cup.close_list(list);
}

// clang-format off
constexpr auto fra_cup_rounds = knockout_rounds({.draw_flags = 1, .first_rules = 3, .winner_prize = 0}, {
    {.draw = {10, Oct, 0, any_day}, .match = {6, Nov, 0, Sa}, .code = 60, .draw_flags = 0, .teams = 40,
     .new_entrants = 40},
    {.draw = {12, Nov, 0, Fr}, .match = {27, Nov, 0, Sa}, .teams = 184, .new_entrants = 164},
    {.draw = {3, Dec, 0, Fr}, .match = {18, Dec, 0, Sa}, .teams = 92, .first_new = 204},
    {.draw = {6, Jan, 1, Th}, .match = {22, Jan, 1, Sa}, .teams = 64, .new_entrants = 18},
    {.draw = {27, Jan, 1, Th}, .match = {12, Feb, 1, Sa}, .teams = 32},
    {.draw = {20, Feb, 1, Su}, .match = {4, Mar, 1, Sa}, .teams = 16, .loser_prize = 100000},
    {.draw = {5, Mar, 1, Su}, .match = {19, Mar, 1, Su}, .kind = 6, .teams = 8, .loser_prize = 200000},
    {.draw = {20, Mar, 1, Mo}, .match = {12, Apr, 1, We}, .kind = 6, .teams = 4, .loser_prize = 400000},
    {.draw = {13, Apr, 1, Th}, .match = {6, May, 1, Sa}, .venue = 4, .draw_flags = 0, .kind = 6, .teams = 2,
     .winner_prize = 1000000, .loser_prize = 800000},
});
// clang-format on

// Both French cups name five substitutes in the final.
class FRENCH_RULES_CUP : public TABLE_CUP {
public:
    FRENCH_RULES_CUP(const CUP_ROW& row, std::int16_t year, CLUB_COMP* record) : TABLE_CUP(row)
    {
        open_row(year, record);
    }

    void apply_match_rules(FIXTURE& fixture) override { french_cup_match_rules(fixture, substitutes, substitutions); }
};

// In the national cup the lower club hosts.
class FRA_CUP : public FRENCH_RULES_CUP {
public:
    using FRENCH_RULES_CUP::FRENCH_RULES_CUP;

    const CLUB* better_seeded_team(const CLUB* home, const CLUB* away) override { return french_cup_host(home, away); }
};

// The French league cup of the three national divisions: 58 clubs, seven single-match rounds decided on the
// day. The third division and the weaker half of the second (promoted last season, or placed below tenth) play
// the first round, the rest of the second division joins in the second and the first division in the third;
// the final at the nation's largest ground.
int fra_lge_cup_entry(TABLE_CUP& cup)
{
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    list.add_division(FRENCH_NATIONAL, 0);
    for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
        const CLUB* club = club_at(c);
        if (!club || !club_in_division(*club, FRENCH_SECOND_DIVISION)) continue;
        const std::int32_t last = club->last_division;
        const int place = club->last_position;
        const bool promoted = FRENCH_NATIONAL >= 0 && last == FRENCH_NATIONAL;
        const bool weak = last != FRENCH_FIRST_DIVISION && place > 10;
        if (promoted || weak) list.add(club, 0);
    }
    // The rest of the second division; the clubs already taken are skipped.
    list.add_division(FRENCH_SECOND_DIVISION, 0);
    list.add_division(FRENCH_FIRST_DIVISION, 0);
    return cup.close_list(list);
}

// clang-format off
constexpr auto fra_lge_cup_rounds = knockout_rounds({.first_rules = 3, .winner_prize = 300000}, {
    {.draw = {1, Sep, 0, Th}, .match = {5, Oct, 0, Tu}, .teams = 28, .new_entrants = 28},
    {.draw = {6, Oct, 0, We}, .match = {16, Nov, 0, Tu}, .teams = 24, .new_entrants = 10},
    {.draw = {17, Nov, 0, We}, .match = {8, Jan, 1, Sa}, .teams = 32, .new_entrants = 20},
    {.draw = {9, Jan, 1, Su}, .match = {29, Jan, 1, Sa}, .code = 110, .teams = 16, .first_new = 38},
    {.draw = {3, Feb, 1, Su}, .match = {19, Feb, 1, Sa}, .teams = 8},
    {.draw = {4, Mar, 1, Fr}, .match = {1, Apr, 1, Sa}, .kind = 6, .teams = 4},
    {.draw = {2, Apr, 1, Su}, .match = {22, Apr, 1, Sa}, .venue = 0x40, .kind = 6, .teams = 2,
     .winner_prize = 1500000},
});
// clang-format on

// clang-format off
const CUP_ROW france_cup_rows_table[] = {
    {.stem = "fra_cup", .record = &FRENCH_CUP, .ruling_body = 12, .entrants = 222, .pot = 1000000, .substitutes = 9,
     .substitutions = 5, .rounds = fra_cup_rounds, .set_teams = fra_cup_entry, .make = make_cup_class<FRA_CUP>},
    {.stem = "fra_lge_cup", .record = &FRENCH_LEAGUE_CUP, .ruling_body = 12, .entrants = 58, .pot = 500000,
     .substitutes = 9, .substitutions = 5, .rounds = fra_lge_cup_rounds, .set_teams = fra_lge_cup_entry,
     .make = make_cup_class<FRENCH_RULES_CUP>},
};
// clang-format on

}  // namespace

int french_cup_lower_places(int season_year) { return season_year == 2000 ? 184 : 182; }

const CLUB* french_cup_host(const CLUB* home, const CLUB* away)
{
    if (!home || !away) return nullptr;
    const std::int32_t home_division = home->division, away_division = away->division;
    if (home_division < 0) return nullptr;
    const CLUB_COMP* away_comp = comp_record(away_division);
    const auto lower_than = [&](std::int32_t level) {
        return !away_comp || static_cast<std::int16_t>(away_comp->reputation) < ranking_of(level);
    };
    if (home_division == FRENCH_FIRST_DIVISION)
        return !away_comp || (away_division != FRENCH_FIRST_DIVISION && away_division != FRENCH_SECOND_DIVISION)
                   ? away
                   : nullptr;
    if (home_division == FRENCH_SECOND_DIVISION) return lower_than(FRENCH_NATIONAL) ? away : nullptr;
    if (home_division == FRENCH_NATIONAL) return lower_than(FRENCH_CFA) ? away : nullptr;
    return nullptr;
}

void french_cup_match_rules(FIXTURE& fixture, std::uint8_t substitutes, std::uint8_t substitutions)
{
    const std::uint8_t named = fixture.round_code == round_final ? 5 : substitutes;
    fixture.match_rules = static_cast<std::uint8_t>((named & 0x0F) | ((substitutions & 0x0F) << 4));
}

std::span<const CUP_ROW> france_cup_rows() { return france_cup_rows_table; }
