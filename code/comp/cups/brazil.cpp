// The Brazilian cup rows.
#include <algorithm>
#include <cstring>

#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The Brazilian cup: 71 clubs over seven two-legged rounds, entering in four waves (54 in the first round, 7 in
// the second, 5 in the third, 5 in the round of 16). The entry list is the clubs named below; when one is
// missing, the list is built from the twelve state championships by reputation and region; places still empty
// then take the nation's best clubs not yet in.
//
// Entries 0, 4 and 36 name three clubs of the north, the north-east and Paraná; the final is two legs four
// days apart, a level tie going to penalties without the away-goals rule.
constexpr std::uint8_t brazil_cup_brazilian_ruling_body_index = 6;
constexpr int brazil_cup_entry_total = 71;
constexpr int first_second = 54, first_third = 61, first_last16 = 66;

constexpr const char* brazil_cup_entry_names[brazil_cup_entry_total] = {
    "Sampaio Corr\xEA"
    "a Futebol Clube",
    "Clube do Remo", "Paysandu Sport Club", "River Atl\xE9tico Clube", "Moto Club de S\xE3o Lu\xEDs",
    "Nacional Futebol Clube (AM)", "ABC Futebol Clube", "Am\xE9rica Futebol Clube (RN)", "Cear\xE1 Sporting Club",
    "Associa\xE7\xE3o Desportiva Confian\xE7"
    "a",
    "Clube de Regatas Brasil", "Club Sportivo Sergipe", "Associa\xE7\xE3o Desportiva Comercial Bandeirante",
    "Esporte Clube Comercial (MS)", "Sociedade Esportiva e Recreativa Juventude", "Serra Futebol Clube",
    "Tocantin\xF3polis Esporte Clube", "Uni\xE3o Esporte Clube",
    "Cama\xE7"
    "ari Futebol Clube",
    "Fluminense de Feira Futebol Clube", "Juazeiro Social Clube", "Esporte Clube Vit\xF3ria",
    "Sociedade Esportiva e Recreativa Caxias do Sul", "Sport Club Internacional", "Esporte Clube Juventude",
    "Esporte Clube Pelotas", "Associa\xE7\xE3o Atl\xE9tica Anapolina", "An\xE1polis Futebol Clube",
    "Atl\xE9tico Clube Goianiense", "Goi\xE2nia Esporte Clube", "Clube Atl\xE9tico Mineiro",
    "Associa\xE7\xE3o Atl\xE9tica Caldense", "Uberl\xE2ndia Esporte Clube", "Villa Nova Atl\xE9tico Clube",
    "Paran\xE1 Clube", "Londrina Esporte Clube", "Oper\xE1rio Ferrovi\xE1rio", "Coritiba Football Club",
    "Central Sport Club", "Ferrovi\xE1rio Esporte Clube", "Clube Atl\xE9tico do Porto", "Santa Cruz Futebol Clube",
    "America Football Club (RJ)", "Americano Futebol Clube (RJ)", "Bangu Atl\xE9tico Clube",
    "Botafogo de Futebol e Regatas", "Ava\xED Futebol Clube", "Crici\xFAma Esporte Clube", "Figueirense Futebol Clube",
    "Tubar\xE3o Futebol Clube", "Botafogo Futebol Clube (SP)", "Sociedade Esportiva Palmeiras",
    "Rio Branco Esporte Clube", "Santos Futebol Clube",
    // second round
    "Sport Club do Recife", "Associa\xE7\xE3o Atl\xE9tica Ponte Preta", "S\xE3o Paulo Futebol Clube",
    "Sociedade Esportiva do Gama", "S\xE3o Raimundo Esporte Clube (AM)", "Fluminense Football Club",
    "Goi\xE1s Esporte Clube",
    // third round
    "Vila Nova Futebol Clube", "Clube N\xE1utico Capibaribe", "Esporte Clube Bahia", "Fortaleza Esporte Clube",
    "Joinville Esporte Clube",
    // round of 16
    "Am\xE9rica Futebol Clube (MG)", "Gr\xEAmio Foot-Ball Porto-Alegrense", "Clube de Regatas do Flamengo",
    "Clube Atl\xE9tico Paranaense", "Sport Club Corinthians Paulista"};

// The twelve state championships: the round their first club enters in the first pass (3 the round of 16,
// 2 the third round, 1 the second round) and their quota of clubs.
struct CUP_REGION {
    std::int32_t* comp;
    int late_round;
    int quota;
};
const CUP_REGION brazil_cup_regions[12] = {
    {&BRAZILIAN_GAUCHO_STATE_CHAMPIONSHIP, 3, 5},     {&BRAZILIAN_MINAS_GERAIS_STATE_CHAMPIONSHIP, 3, 5},
    {&BRAZILIAN_PARANA_STATE_CHAMPIONSHIP, 3, 5},     {&BRAZILIAN_RIO_DE_JANEIRO_STATE_CHAMPIONSHIP, 3, 5},
    {&BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP, 3, 5},  {&BRAZILIAN_BAHIA_STATE_CHAMPIONSHIP, 2, 5},
    {&BRAZILIAN_GOIAS_STATE_CHAMPIONSHIP, 2, 5},      {&BRAZILIAN_NORTHEAST_STATE_CHAMPIONSHIP, 2, 7},
    {&BRAZILIAN_PERNAMBUCO_STATE_CHAMPIONSHIP, 2, 5}, {&BRAZILIAN_SANTA_CATARINA_STATE_CHAMPIONSHIP, 2, 5},
    {&BRAZILIAN_CENTRAL_STATE_CHAMPIONSHIP, 1, 7},    {&BRAZILIAN_NORTH_STATE_CHAMPIONSHIP, 1, 7},
};

int brazil_cup_region_of(const CLUB& club)
{
    const std::int32_t link = club.other_division;
    for (int r = 0; r < 12; ++r)
        if (*brazil_cup_regions[r].comp >= 0 && link == *brazil_cup_regions[r].comp) return r;
    return -1;
}

// The list from the state championships: each region's best club to a later round, up to five first-
// division clubs to the second round, then the first round by region quota.
std::vector<std::int32_t> by_regions()
{
    std::vector<std::int32_t> list(brazil_cup_entry_total, -1);
    std::vector<CLUB*> candidates = clubs_where(200, [](const CLUB& club) { return brazil_cup_region_of(club) >= 0; });
    sort_clubs_by_reputation(candidates);
    int next_round[4] = {0, first_second, first_third, first_last16};
    const int round_end[4] = {first_second, first_third, first_last16, brazil_cup_entry_total};
    int given[12] = {};
    bool region_placed[12] = {};
    int first_division = 0;
    std::vector<CLUB*> left;
    for (CLUB* club : candidates) {
        const int r = brazil_cup_region_of(*club);
        const int round = brazil_cup_regions[r].late_round;
        if (!region_placed[r] && next_round[round] < round_end[round]) {
            region_placed[r] = true;
            ++given[r];
            list[static_cast<std::size_t>(next_round[round]++)] = club->id;
        } else if (first_division < 5 && club_in_division(*club, BRAZILIAN_NATIONAL_FIRST_DIVISION) &&
                   next_round[1] < round_end[1]) {
            ++first_division;
            ++given[r];
            list[static_cast<std::size_t>(next_round[1]++)] = club->id;
        } else {
            left.push_back(club);
        }
    }
    for (CLUB* club : left) {
        const int r = brazil_cup_region_of(*club);
        if (next_round[0] >= round_end[0]) break;
        if (given[r] >= brazil_cup_regions[r].quota) continue;
        ++given[r];
        list[static_cast<std::size_t>(next_round[0]++)] = club->id;
    }
    return list;
}

// Empty places take the nation's best clubs not yet in, in entry order.
void top_up(TABLE_CUP& cup, std::vector<std::int32_t>& list, std::int32_t nation)
{
    std::vector<CUP_ENTRANT> out;
    ENTRY_LIST entries(out, brazil_cup_entry_total);
    for (std::int32_t id : list) entries.add(club_at(id), 0);
    const int found = entries.size();
    entries.top_up_from_nation(nation, 0);
    std::size_t next = static_cast<std::size_t>(found);
    for (std::int32_t& slot : list)
        if (slot < 0 && next < out.size()) slot = out[next++].team;
    cup.note_short_list(found, static_cast<int>(next) - found);
}

int bra_cup_entry(TABLE_CUP& cup)
{
    const std::int32_t brazil = cup.record ? cup.record->nation : -1;
    std::vector<std::int32_t> list(brazil_cup_entry_total, -1);
    for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
        const CLUB* club = club_at(c);
        if (!club || club->nation != brazil) continue;
        for (int k = 0; k < brazil_cup_entry_total; ++k)
            if (std::strncmp(club->name, brazil_cup_entry_names[k], sizeof club->name) == 0) list[static_cast<std::size_t>(k)] = c;
    }
    bool full = std::find(list.begin(), list.end(), -1) == list.end();
    if (!full) {
        list = by_regions();
        full = std::find(list.begin(), list.end(), -1) == list.end();
    }
    if (!full) top_up(cup, list, brazil);
    cup.clear_entrants(brazil_cup_entry_total);
    for (int k = 0; k < brazil_cup_entry_total; ++k)
        cup.entrants[static_cast<std::size_t>(k)] = CUP_ENTRANT{list[static_cast<std::size_t>(k)], 0, 0};
    return full ? 1 : 0;
}

// clang-format off
constexpr auto bra_cup_rounds = knockout_rounds({.replay_rules = 1, .kind = 6, .legs = 2, .gap = 4}, {
    {.draw = {18, Jan, 0, Su}, .match = {23, Feb, 0, We}, .kind = 4, .teams = 54, .new_entrants = 54, .gap = 14},
    {.draw = {9, Mar, 0, Th}, .match = {22, Mar, 0, We}, .kind = 4, .teams = 34, .new_entrants = 7, .gap = 14},
    {.draw = {6, Apr, 0, Th}, .match = {26, Apr, 0, We}, .teams = 22, .new_entrants = 5, .gap = 21},
    {.draw = {18, May, 0, Th}, .match = {7, Jun, 0, We}, .code = 110, .teams = 16, .new_entrants = 5, .gap = 7},
    {.draw = {15, Jun, 0, Th}, .match = {17, Jun, 0, Sa}, .part_of_day = afternoon, .teams = 8},
    {.draw = {22, Jun, 0, Th}, .match = {24, Jun, 0, Sa}, .part_of_day = afternoon, .teams = 4},
    {.draw = {29, Jun, 0, Th}, .match = {1, Jul, 0, Sa}, .part_of_day = afternoon, .replay_rules = 5, .teams = 2,
     .winner_prize = 1000000, .loser_prize = 800000},
});
// clang-format on

// clang-format off
const CUP_ROW brazil_cup_rows_table[] = {
    {.stem = "bra_cup", .record = &BRAZILIAN_CUP, .ruling_body = brazil_cup_brazilian_ruling_body_index, .entrants = brazil_cup_entry_total,
     .pot = 500000, .substitutes = 7, .go_on_short = true, .rounds = bra_cup_rounds, .set_teams = bra_cup_entry},
};
// clang-format on

}  // namespace

std::span<const CUP_ROW> brazil_cup_rows() { return brazil_cup_rows_table; }
