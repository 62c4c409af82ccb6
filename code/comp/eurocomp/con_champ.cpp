// The CONCACAF Champions Cup: eight clubs of North and Central America and the Caribbean in single-match
// quarter-finals, semi-finals and a final within one week of the autumn; each tie's winner takes his round's
// share of what is left of the 2,000,000 fund. The clubs are chosen once a season, when the season is built; a
// season the region cannot fill with real clubs is not played.
#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/table_cup.h"
#include "code/comp/eurocomp/continental_group_cup.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/comp/knockout_row.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

using namespace cup_dates;

namespace eurocomp {

namespace {

constexpr std::int16_t concacaf_entrants = 8;
constexpr std::int8_t caribbean_zone = 6, central_zone = 7;

// The lists of the draw in the order a club is tried against them, their room and the clubs each enters.
enum LIST { mexico, mls, central, caribbean, list_total };
constexpr std::size_t list_room[list_total] = {200, 12, 200, 200};
constexpr int list_wanted[list_total] = {2, 1, 3, 1};

bool con_champ_fits(int list, const CLUB& club, const NATION& nation)
{
    switch (list) {
    case mexico: return is_named(nation.id, MEXICO);
    case mls: return is_named(club.division, AMERICAN_MAJOR_LEAGUE);
    case central: return nation.zone == central_zone && !is_named(nation.id, UNITED_STATES);
    case caribbean: return nation.zone == caribbean_zone;
    default: return false;
    }
}

// The nations a short list is filled from.
bool concacaf_region(const NATION& nation)
{
    return is_named(nation.id, MEXICO) || is_named(nation.id, UNITED_STATES) || nation.zone == central_zone ||
           nation.zone == caribbean_zone;
}

int concacaf_entry(TABLE_CUP& cup)
{
    const std::vector<std::int32_t> clubs = concacaf_entrant_places();
    cup.entrants.clear();
    for (std::int32_t club : clubs) cup.entrants.push_back(CUP_ENTRANT{club, 0, 0});
    const int found = static_cast<int>(cup.entrants.size());
    cup.entrants.resize(static_cast<std::size_t>(concacaf_entrants), CUP_ENTRANT{-1, 0, 0});
    return found >= concacaf_entrants ? 1 : 0;
}

class CON_CHAMP : public TABLE_CUP {
public:
    CON_CHAMP(const CUP_ROW& cup_row, std::int16_t year, CLUB_COMP* competition) : TABLE_CUP(cup_row)
    {
        scope = comp_scope_international;
        open_row(year, competition);
        if (!loaded) close_if_short();
    }

    void start_new_season() override
    {
        TABLE_CUP::start_new_season();
        close_if_short();
    }

private:
    // A season the region cannot fill with real clubs is not played: it closes at once, complete and without
    // a winner, so that the next season is started as usual.
    void close_if_short()
    {
        const auto found = std::count_if(entrants.begin(), entrants.end(), [](const CUP_ENTRANT& e) { return e.team >= 0; });
        if (found >= concacaf_entrants) return;
        debug_text("%s %d: %d clubs of %d could be entered; the season closes unplayed", row.stem, season_year,
                   static_cast<int>(found), static_cast<int>(concacaf_entrants));
        all_rounds_played = 1;
        season_closed = 1;
    }
};

// Single matches, extra time and then penalties when level; each winner's money the round's share of the fund.
constexpr KNOCKOUT_ROW concacaf_rows[] = {
    {.draw = {1, Aug, 0, Sa}, .match = {28, Sep, 0, Th}, .code = 120, .first_rules = 3, .kind = 8, .teams = 8,
     .ties = 4, .new_entrants = 8},
    {.draw = {29, Sep, 0, Fr}, .match = {1, Oct, 0, Su}, .code = 130, .first_rules = 3, .kind = 8, .teams = 4,
     .ties = 2},
    {.draw = {2, Oct, 0, Mo}, .match = {4, Oct, 0, We}, .code = 150, .first_rules = 3, .kind = 8, .teams = 2,
     .ties = 1},
};

const CUP_ROW con_champ_rows[] = {
    {.stem = "con_champ", .record = &CONCACAF_CHAMPIONS_CUP, .ruling_body = no_ruling_body,
     .entrants = concacaf_entrants, .pot = 2000000, .go_on_short = true, .rounds = concacaf_rows,
     .set_teams = concacaf_entry, .make = make_cup_class<CON_CHAMP>},
};

}  // namespace

std::vector<std::int32_t> concacaf_entrant_places()
{
    std::vector<std::vector<CLUB*>> lists = sort_into_buckets(list_room, con_champ_fits, false);
    shuffle_bucket_leaders(lists, list_wanted);
    std::vector<std::int32_t> places(static_cast<std::size_t>(concacaf_entrants), -1);
    const auto put = [&](int list, std::size_t first, std::size_t count) {
        for (std::size_t i = 0; i < count && i < lists[list].size(); ++i) places[first + i] = lists[list][i]->id;
    };
    put(mexico, 2, 2);
    put(central, 4, 3);
    put(caribbean, 7, 1);
    // Slots 0-1, the United States, as in the Merconorte Cup.
    place_united_states_clubs(places, lists[mls]);
    return entrants_from_places(places, concacaf_entrants, concacaf_region, "con_champ");
}

std::span<const CUP_ROW> concacaf_cup_rows() { return con_champ_rows; }

}  // namespace eurocomp
