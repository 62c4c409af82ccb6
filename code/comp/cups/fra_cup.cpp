// The French national cup, open to the whole pyramid: 222 clubs (the third division, then the amateur
// levels up to L = 184 in 2000 and 182 otherwise, then the second and first divisions), nine single-match
// rounds decided on the day; from the second round on the lower club hosts. The final names five substitutes.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/french_cups.h"
#include "code/comp/fix_man.h"
#include "code/comp/leagues/france.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// Reputation as a signed 16-bit number, the scale on which the host rule compares levels. A
// competition without a record counts as 0 instead of failing.
std::int16_t ranking_of(std::int32_t comp)
{
    const CLUB_COMP* record = comp_record(comp);
    return record ? static_cast<std::int16_t>(record->reputation) : std::int16_t{0};
}

// The entrant order made in set_teams and the round table depend on each other: rounds take
// newcomers by position in the list. 40 clubs start, their 20 winners meet 164 more (184 teams),
// 92 and then 46 go through, and the last 18 entrants make 64.
class FRA_CUP : public NATIONAL_CUP {
public:
    FRA_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 9;
        substitutions = 5;
        // Must equal the new entrants of all rounds together: 40 + 164 + 18 = 222.
        entrant_total = 222;
        pot = 1000000;
        open(year, competition, 12, false);
    }

    // Fills the list from the third division down through the amateur levels, then adds the two
    // top divisions. The three walks run in order of preference, so a later group only gets places
    // the earlier ones left free.
    int set_teams() override
    {
        // Without a record this is -1, and the france >= 0 tests below then stop clubs with no
        // nation from matching it.
        const std::int32_t france = record ? record->nation : -1;
        const int lower_limit = french_cup_lower_places(season_year);
        ENTRY_LIST list(entrants, entrant_total);
        list.add_division(FRENCH_NATIONAL, 0);
        // Takes clubs in table order until the list reaches lower_limit. The limit is on the whole
        // list, so the third-division clubs already added use up part of it.
        const auto walk = [&](auto&& wanted) {
            for (std::int32_t c = 0; c < club_table_clubs() && list.size() < lower_limit && !list.full(); ++c) {
                const CLUB* club = club_at(c);
                if (club && wanted(*club)) list.add(club, 0);
            }
        };
        // The catch-all lower division: the one the first division files the amateur clubs into at its
        // creation, or the database's own record for them before that.
        const std::int32_t catch_all = holding_division();
        const auto in_lower = [catch_all](const CLUB& club) {
            return club_in_division(club, catch_all) || club_in_division(club, FRENCH_LOWER_DIVISION);
        };
        // The group >= 0 test keeps a club with no group from matching a negative FRENCH_CFA.
        walk([&](const CLUB& club) {
            const std::int32_t group = club.other_division;
            // The fourth level's clubs, whether the database gives them its division or its regional group.
            return club_in_division(club, FRENCH_CFA) || (in_lower(club) && group >= 0 && group == FRENCH_CFA);
        });
        // Next come French clubs of the lower divisions that have no group.
        walk([&](const CLUB& club) {
            const std::int32_t group = club.other_division;
            return france >= 0 && club.nation == france && in_lower(club) && group < 0;
        });
        // Last come French clubs with no division at all; national teams are kept out because they
        // can turn up in the club table too.
        walk([france](const CLUB& club) {
            const std::int32_t division = club.division;
            return france >= 0 && club.nation == france && division < 0 && !is_national_team(&club);
        });
        list.add_division(FRENCH_SECOND_DIVISION, 0);
        list.add_division(FRENCH_FIRST_DIVISION, 0);
        return close_list(list);
    }

    const CLUB* better_seeded_team(const CLUB* home, const CLUB* away) override
    {
        return french_cup_host(home, away);
    }

    void apply_match_rules(FIXTURE& fixture) override { french_cup_match_rules(fixture, substitutes, substitutions); }

    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const KNOCKOUT_ROW data[] = {
            {.draw = {10, Oct, 0, any_day}, .match = {6, Nov, 0, Sa}, .code = 60, .first_rules = 3, .teams = 40,
             .ties = 20, .new_entrants = 40, .winner_prize = 0},
            {.draw = {12, Nov, 0, Fr}, .match = {27, Nov, 0, Sa}, .code = 70, .draw_flags = 1, .first_rules = 3,
             .teams = 184, .ties = 92, .new_entrants = 164, .first_new = 40, .winner_prize = 0},
            {.draw = {3, Dec, 0, Fr}, .match = {18, Dec, 0, Sa}, .code = 80, .draw_flags = 1, .first_rules = 3,
             .teams = 92, .ties = 46, .first_new = 204, .winner_prize = 0},
            {.draw = {6, Jan, 1, Th}, .match = {22, Jan, 1, Sa}, .code = 90, .draw_flags = 1, .first_rules = 3,
             .teams = 64, .ties = 32, .new_entrants = 18, .first_new = 204, .winner_prize = 0},
            {.draw = {27, Jan, 1, Th}, .match = {12, Feb, 1, Sa}, .code = 100, .draw_flags = 1, .first_rules = 3,
             .teams = 32, .ties = 16, .winner_prize = 0},
            {.draw = {20, Feb, 1, Su}, .match = {4, Mar, 1, Sa}, .code = 110, .draw_flags = 1, .first_rules = 3,
             .teams = 16, .ties = 8, .winner_prize = 0, .loser_prize = 100000},
            {.draw = {5, Mar, 1, Su}, .match = {19, Mar, 1, Su}, .code = 120, .draw_flags = 1, .first_rules = 3,
             .kind = 6, .teams = 8, .ties = 4, .winner_prize = 0, .loser_prize = 200000},
            {.draw = {20, Mar, 1, Mo}, .match = {12, Apr, 1, We}, .code = 130, .draw_flags = 1, .first_rules = 3,
             .kind = 6, .teams = 4, .ties = 2, .winner_prize = 0, .loser_prize = 400000},
            {.draw = {13, Apr, 1, Th}, .match = {6, May, 1, Sa}, .venue = 4, .code = 150, .first_rules = 3, .kind = 6,
             .teams = 2, .ties = 1, .winner_prize = 1000000, .loser_prize = 800000},
        };
        // clang-format on
        return make_round_rows(data, season_year);
    }
};

}  // namespace

// Out of 222 places this leaves 38 for the two top divisions in 2000 and 40 in other seasons.
int french_cup_lower_places(int season_year) { return season_year == 2000 ? 184 : 182; }

// Only asks whether the drawn home club must give way, so the answer is the away club or null. A
// home club with no division, or one below the third division, keeps its tie.
const CLUB* french_cup_host(const CLUB* home, const CLUB* away)
{
    if (!home || !away) return nullptr;
    const std::int32_t home_division = home->division, away_division = away->division;
    if (home_division < 0) return nullptr;
    const CLUB_COMP* away_comp = comp_record(away_division);
    // An away club whose division has no record counts as lower than any level. The comparison is
    // strict, so equal reputation keeps the drawn order.
    const auto lower_than = [&](std::int32_t level) {
        return !away_comp || static_cast<std::int16_t>(away_comp->reputation) < ranking_of(level);
    };
    // Decided by division, not reputation: a first-division club drawn at home to a
    // second-division club still hosts.
    if (home_division == FRENCH_FIRST_DIVISION)
        return !away_comp || (away_division != FRENCH_FIRST_DIVISION && away_division != FRENCH_SECOND_DIVISION) ? away : nullptr;
    // The away club must rank below the third division, so a third-division visitor does not take
    // over the tie. The next line applies the same gap one level down.
    if (home_division == FRENCH_SECOND_DIVISION) return lower_than(FRENCH_NATIONAL) ? away : nullptr;
    if (home_division == FRENCH_NATIONAL) return lower_than(FRENCH_CFA) ? away : nullptr;
    return nullptr;
}

void french_cup_match_rules(FIXTURE& fixture, std::uint8_t substitutes, std::uint8_t substitutions)
{
    const std::uint8_t named = fixture.round_code == round_final ? 5 : substitutes;
    // Named substitutes go in the low four bits and substitutions in the high four, so neither can
    // exceed 15. Nine and five give 0x59; in the final, five and five give 0x55.
    fixture.match_rules = static_cast<std::uint8_t>((named & 0x0F) | ((substitutions & 0x0F) << 4));
}

// The class is local to its file, so the cup is built here and handed to the caller, who owns it,
// as a plain COMP.
std::unique_ptr<COMP> construct_fra_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<FRA_CUP>(year, record);
}
