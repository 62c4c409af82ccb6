// The Irish cup rows: the challenge cup and the Leinster and Munster senior cups, with what the Irish cups share.
#include <algorithm>
#include <cstring>

#include "base/random.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_rows.h"
#include "code/comp/cups/irish_cups.h"
#include "code/database/names/english_names.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

using namespace cup_dates;

bool is_leinster_club(const CLUB* club)
{
    const CITY* city = ground_city(club);
    if (!city) return false;
    char name[sizeof city->name + 1] = {};
    std::memcpy(name, city->name, sizeof city->name);
    if (std::strncmp(name, "Dubl", 4) == 0) return true;
    for (const char* town : {"Bray", "Longford", "Dundalk", "Drogheda", "Athlone", "Kilkenny"})
        if (std::strcmp(name, town) == 0) return true;
    return false;
}

bool plays_in_irish_national_division(const CLUB& club)
{
    return club_in_division(club, IRISH_PREMIER_DIVISION) || club_in_division(club, IRISH_FIRST_DIVISION);
}

namespace {

// The challenge cup: five clubs drawn from each of the four provincial senior leagues in the first round, the
// clubs of the two national divisions joining in the second.
int ire_chal_cup_entry(TABLE_CUP& cup)
{
    const std::int32_t leagues[4] = {IRISH_MUNSTER_SENIOR_LEAGUE, IRISH_LEINSTER_SENIOR_LEAGUE,
                                     IRISH_ULSTER_SENIOR_LEAGUE, IRISH_CONNACHT_SENIOR_LEAGUE};
    std::vector<CLUB*> candidates, national;
    for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
        CLUB* club = club_at(c);
        if (!club) continue;
        if (plays_in_irish_national_division(*club)) {
            if (national.size() < 22) national.push_back(club);  // at most the 22 places 20-41
            continue;
        }
        for (std::int32_t league : leagues)
            if (club_in_division(*club, league) && candidates.size() < 200) candidates.push_back(club);
    }
    // Five drawn from each league, or all it has when it has fewer: the draw always ends.
    std::vector<CLUB*> provincial;
    for (std::int32_t league : leagues) {
        std::vector<CLUB*> own;
        for (CLUB* club : candidates)
            if (club_in_division(*club, league)) own.push_back(club);
        for (int k = 0; k < 5 && !own.empty(); ++k) {
            const auto pick = static_cast<std::size_t>(random_number(static_cast<std::int32_t>(own.size())));
            provincial.push_back(own[pick]);
            own.erase(own.begin() + static_cast<std::ptrdiff_t>(pick));
        }
    }
    // A short provincial block takes the best Irish clubs of neither national division.
    const std::int32_t ireland = cup.record ? cup.record->nation : -1;
    if (provincial.size() < 20) {
        std::vector<CLUB*> others = nation_clubs_not_entered(ireland, {});
        std::erase_if(others, [&provincial](CLUB* club) {
            return plays_in_irish_national_division(*club) || std::ranges::find(provincial, club) != provincial.end();
        });
        for (std::size_t k = 0; k < others.size() && provincial.size() < 20; ++k) provincial.push_back(others[k]);
    }
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    list.add_clubs(provincial, 0, 20);
    const int first_block = list.size();
    cup.entrants.resize(20, CUP_ENTRANT{-1, 0, 0});
    std::vector<CUP_ENTRANT> head(cup.entrants.begin(), cup.entrants.end());
    ENTRY_LIST rest(cup.entrants, cup.entrant_total);
    for (const CUP_ENTRANT& e : head) {
        if (e.team >= 0)
            rest.add(club_at(e.team), 0);
        else
            cup.entrants.push_back(e);
    }
    rest.add_clubs(national, 0);
    const int found = first_block + static_cast<int>(national.size());
    if (rest.size() < cup.entrant_total) cup.note_short_list(found, rest.top_up_from_nation(ireland, 0));
    const bool full = rest.size() == cup.entrant_total && first_block == 20;
    cup.entrants.resize(static_cast<std::size_t>(cup.entrant_total), CUP_ENTRANT{-1, 0, 0});
    return full ? 1 : 0;
}

// The first two rounds are named Preliminary Round (230) and First Round (10).
// clang-format off
constexpr auto ire_chal_cup_rounds = knockout_rounds({.part_of_day = afternoon, .first_rules = 3}, {
    {.draw = {1, Nov, 0, Mo}, .match = {28, Nov, 0, Su}, .code = 230, .teams = 20, .new_entrants = 20},
    {.draw = {6, Dec, 0, Mo}, .match = {9, Jan, 1, Su}, .code = 10, .teams = 32, .new_entrants = 22},
    {.draw = {17, Jan, 1, Mo}, .match = {6, Feb, 1, Su}, .teams = 16},
    {.draw = {14, Feb, 1, Mo}, .match = {4, Mar, 1, Sa}, .first_rules = 0, .replay_rules = 3, .teams = 8,
     .replays = 1},
    {.draw = {13, Mar, 1, Mo}, .match = {2, Apr, 1, Su}, .first_rules = 0, .replay_rules = 3, .teams = 4,
     .replays = 1},
    {.draw = {3, Apr, 1, Mo}, .match = {30, Apr, 1, Su}, .venue = 4, .kind = 6, .teams = 2},
});
// clang-format on

// A provincial cup's candidates, in club-table order: up to 40 clubs of the province's senior league, and up to
// `national_limit` clubs of the national divisions that the province claims.
struct PROVINCE_CLUBS {
    std::vector<CLUB*> senior, national;
};
PROVINCE_CLUBS province_clubs(std::int32_t senior_league, std::size_t national_limit, bool (*claims)(const CLUB*))
{
    PROVINCE_CLUBS out;
    for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
        CLUB* club = club_at(c);
        if (!club) continue;
        if (club_in_division(*club, senior_league) && out.senior.size() < 40)
            out.senior.push_back(club);
        else if (plays_in_irish_national_division(*club) && out.national.size() < national_limit && claims(club))
            out.national.push_back(club);
    }
    return out;
}

// The Leinster senior cup: four clubs of the Leinster senior league and twelve national-division clubs based in
// Leinster, four rounds.
int ire_leinster_cup_entry(TABLE_CUP& cup)
{
    auto [candidates, national] = province_clubs(IRISH_LEINSTER_SENIOR_LEAGUE, 12, is_leinster_club);
    shuffle_top(candidates, 4);
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    list.add_clubs(candidates, 0, 4);
    list.add_clubs(national, 0);
    return cup.close_list(list, 0, true);
}

// clang-format off
constexpr auto ire_leinster_cup_rounds = knockout_rounds({.first_rules = 3}, {
    {.draw = {1, Aug, 0, Tu}, .match = {23, Aug, 0, We}, .code = 40, .teams = 16, .new_entrants = 16},
    {.draw = {25, Aug, 0, Fr}, .match = {18, Oct, 0, We}, .teams = 8},
    {.draw = {20, Oct, 0, Fr}, .match = {17, Jan, 1, We}, .teams = 4},
    {.draw = {19, Jan, 1, We}, .match = {14, Mar, 1, We}, .teams = 2},
});
// clang-format on

// The Munster senior cup: sixteen clubs of the Munster senior league, joined in the quarter-finals by the four
// Munster clubs of the national divisions.
bool is_named_munster_club(const CLUB* club)
{
    const char* block = get_club_english_name_block(club);
    if (!block) return false;
    for (const char* name : {"Cork City", "Cobh Ramblers", "Waterford United", "Limerick F.C."})
        if (std::strcmp(block, name) == 0) return true;
    return false;
}

int ire_munster_cup_entry(TABLE_CUP& cup)
{
    auto [candidates, named] = province_clubs(IRISH_MUNSTER_SENIOR_LEAGUE, 4, is_named_munster_club);
    shuffle_top(candidates, 16);
    // A short senior league is topped up with the best Irish clubs not yet in, before the named clubs.
    ENTRY_LIST list(cup.entrants, 16);
    list.add_clubs(candidates, 0, 16);
    const int found = list.size() + static_cast<int>(named.size());
    if (list.size() < 16) {
        std::vector<CLUB*> others = nation_clubs_not_entered(cup.record ? cup.record->nation : -1, cup.entrants);
        std::erase_if(others, [&named](CLUB* club) { return std::ranges::find(named, club) != named.end(); });
        cup.note_short_list(found, list.add_clubs(others, 0));
    }
    cup.entrants.resize(16, CUP_ENTRANT{-1, 0, 0});
    for (CLUB* club : named) cup.entrants.push_back(CUP_ENTRANT{club->id, 0, 0});
    const bool full = static_cast<int>(cup.entrants.size()) == cup.entrant_total;
    cup.entrants.resize(static_cast<std::size_t>(cup.entrant_total), CUP_ENTRANT{-1, 0, 0});
    bool complete = full;
    for (const CUP_ENTRANT& e : cup.entrants) complete = complete && e.team >= 0;
    return complete ? 1 : 0;
}

// clang-format off
constexpr auto ire_munster_cup_rounds = knockout_rounds({.first_rules = 3}, {
    {.draw = {1, Aug, 0, Tu}, .match = {23, Aug, 0, We}, .teams = 16, .new_entrants = 16},
    {.draw = {25, Aug, 0, Fr}, .match = {18, Oct, 0, We}, .teams = 8, .first_new = 20},
    {.draw = {20, Oct, 0, Fr}, .match = {17, Jan, 1, We}, .teams = 8, .new_entrants = 4},
    {.draw = {19, Jan, 1, Fr}, .match = {14, Mar, 1, We}, .teams = 4},
    {.draw = {15, Mar, 1, Th}, .match = {9, May, 1, We}, .part_of_day = afternoon, .venue = 512, .kind = 6,
     .teams = 2},
});
// clang-format on

// clang-format off
const CUP_ROW ireland_cup_rows_table[] = {
    {.stem = "ire_chal_cup", .record = &IRISH_SENIOR_CHALLENGE_CUP, .ruling_body = irish_ruling_body_index,
     .entrants = 42, .pot = 100000, .rounds = ire_chal_cup_rounds, .set_teams = ire_chal_cup_entry},
    {.stem = "ire_leinster_cup", .record = &IRISH_LEINSTER_SENIOR_CUP, .ruling_body = irish_ruling_body_index,
     .entrants = 16, .pot = 100000, .rounds = ire_leinster_cup_rounds, .set_teams = ire_leinster_cup_entry},
    {.stem = "ire_munster_cup", .record = &IRISH_MUNSTER_SENIOR_CUP, .ruling_body = irish_ruling_body_index,
     .entrants = 20, .pot = 100000, .rounds = ire_munster_cup_rounds, .set_teams = ire_munster_cup_entry},
};
// clang-format on

}  // namespace

std::span<const CUP_ROW> ireland_cup_rows() { return ireland_cup_rows_table; }
