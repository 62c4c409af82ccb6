// The host-nation store's first table: the coming editions of the tournaments whose hosts it keeps, with the
// nations found by name (a nation the database does not hold stays -1, no host).
#include "base/random.h"
#include "base/report.h"
#include "code/comp/host_country.h"
#include "code/database/names/index_global_names.h"

namespace {

// Supplies the starting rows of the host store. Each EDITION gives a year, a state and three
// candidate pairs; the add helper turns it into a HOST_ENTRY with the competition, the cycle and a
// randomly moved decision day. The nation names are read while the table is built, so they must
// hold their ids by then. Dated rows later pass through HOST_COUNTRY::update, while rows with year
// 0 stand for every year.
struct EDITION {
    std::uint16_t year;
    std::int8_t choice;
    HOST_PAIR pairs[3];
};

HOST_PAIR one(std::int32_t nation) { return {nation, -1}; }
HOST_PAIR two(std::int32_t a, std::int32_t b) { return {a, b}; }
// answer counts no hosts in this pair, so it fills the places of an edition without rival
// candidates.
constexpr HOST_PAIR none{-1, -1};

// A decision day near the competition's usual one: moved by -35..34 days and kept within the year.
std::uint16_t decision_day(int base)
{
    const int day = base + random_number(70) - 35;
    // A remainder keeps its sign in C++, so 365 is added before the second one: -5 becomes 360,
    // and 374 becomes 9. The day thus wraps round the year's end and lies in 0-364.
    return static_cast<std::uint16_t>((day % 365 + 365) % 365);
}

}  // namespace

void HOST_COUNTRY::build_initial_table()
{
    entries.clear();
    // The count is 49 dated rows and 8 for every year; it saves regrowth and is no limit.
    entries.reserve(host_initial_entries);
    const auto add = [&](std::int32_t comp, std::uint8_t cycle, int base_day, std::initializer_list<EDITION> editions) {
        for (const EDITION& e : editions) {
            HOST_ENTRY entry{};
            entry.comp_id = comp;
            entry.year = e.year;
            for (int p = 0; p < 3; ++p) entry.candidates[p] = e.pairs[p];
            entry.choice = e.choice;
            entry.decision_day = decision_day(base_day);
            entry.cycle = cycle;
            entries.push_back(entry);
        }
    };
    const std::int8_t fixed = host_chosen_fixed, open = host_new_cycle, announced = host_candidates_announced;
    // The cycle is the number of rows times the years between them, here 8 times 4. A finished
    // edition so moves behind the last one: 2002 becomes 2034, four years after 2030.
    add(FIFA_WORLD_CUP, 32, 180,
        {{2002, fixed, {two(JAPAN, SOUTH_KOREA), none, none}},
         {2006, 0, {one(GERMANY), one(SOUTH_AFRICA), one(ENGLAND)}},
         {2010, open, {one(SOUTH_AFRICA), one(MOROCCO), one(EGYPT)}},
         {2014, open, {one(BRAZIL), one(COLOMBIA), one(ARGENTINA)}},
         {2018, open, {one(ENGLAND), one(SPAIN), one(RUSSIA)}},
         {2022, open, {one(UNITED_STATES), one(QATAR), one(AUSTRALIA)}},
         {2026, open, {one(MEXICO), one(JAPAN), one(MOROCCO)}},
         {2030, open, {one(URUGUAY), one(PORTUGAL), one(CHINA)}}});
    add(EUROPEAN_FOOTBALL_CHAMPIONSHIP, 32, 340,
        {{2004, 0, {one(PORTUGAL), one(SPAIN), one(AUSTRIA)}},
         {2008, announced, {two(AUSTRIA, SWITZERLAND), one(GREECE), one(SCOTLAND)}},
         {2012, open, {two(POLAND, UKRAINE), one(ITALY), one(TURKEY)}},
         {2016, open, {one(FRANCE), one(TURKEY), one(ITALY)}},
         {2020, open, {one(GERMANY), one(HOLLAND), one(SWEDEN)}},
         {2024, open, {one(ENGLAND), one(DENMARK), one(PORTUGAL)}},
         {2028, open, {one(SPAIN), one(BELGIUM), one(REPUBLIC_OF_IRELAND)}},
         {2032, open, {one(ITALY), one(RUSSIA), one(SWITZERLAND)}}});
    add(AFRICAN_CUP_OF_NATIONS, 16, 30,
        {{2002, 0, {one(MALI), none, none}},
         {2004, 0, {one(TUNISIA), none, none}},
         {2006, announced, {one(EGYPT), one(ALGERIA), one(IVORY_COAST)}},
         {2008, open, {one(GHANA), one(LIBYA), one(SENEGAL)}},
         {2010, open, {one(ANGOLA), one(NIGERIA), one(CAMEROON)}},
         {2012, open, {one(SOUTH_AFRICA), one(MOROCCO), one(SENEGAL)}},
         {2014, open, {one(MOROCCO), one(ALGERIA), one(GHANA)}},
         {2016, open, {one(CAMEROON), one(EGYPT), one(NIGERIA)}}});
    // update settles these editions like the others but sends no news of them.
    add(FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES, 32, 250,
        {{2004, 0, {one(GREECE), none, none}},
         {2008, 0, {one(CHINA), none, none}},
         {2012, announced, {one(ENGLAND), one(FRANCE), one(SPAIN)}},
         {2016, open, {one(BRAZIL), one(SPAIN), one(JAPAN)}},
         {2020, open, {one(JAPAN), one(TURKEY), one(SPAIN)}},
         {2024, open, {one(FRANCE), one(UNITED_STATES), one(ITALY)}},
         {2028, open, {one(UNITED_STATES), one(AUSTRALIA), one(GERMANY)}},
         {2032, open, {one(AUSTRALIA), one(QATAR), one(GERMANY)}}});
    // Six rows two years apart give cycle 12, so 2001 moves to 2013, after 2011.
    add(COPA_AMERICA, 12, 150,
        {{2001, 0, {one(COLOMBIA), none, none}},
         {2003, 0, {one(PERU), none, none}},
         {2005, announced, {one(VENEZUELA), one(CHILE), one(URUGUAY)}},
         {2007, open, {one(ARGENTINA), one(BRAZIL), one(PERU)}},
         {2009, open, {one(CHILE), one(COLOMBIA), one(URUGUAY)}},
         {2011, open, {one(ARGENTINA), one(VENEZUELA), one(BRAZIL)}}});
    add(FIFA_CLUB_WORLD_CHAMPIONSHIP, 6, 120,
        {{2002, 0, {one(BRAZIL), none, none}},
         {2003, open, {one(JAPAN), one(MEXICO), one(UNITED_STATES)}},
         {2004, open, {one(UNITED_STATES), one(SAUDI_ARABIA), one(JAPAN)}},
         {2005, open, {one(JAPAN), one(BRAZIL), one(GERMANY)}},
         {2006, open, {one(MEXICO), one(JAPAN), one(SOUTH_KOREA)}},
         {2007, open, {one(SOUTH_KOREA), one(UNITED_STATES), one(BRAZIL)}}});
    add(ASIAN_CUP, 20, 200,
        {{2004, 0, {one(CHINA), none, none}},
         {2008, announced, {one(IRAN), one(SAUDI_ARABIA), one(QATAR)}},
         {2012, open, {one(QATAR), one(IRAN), one(JAPAN)}},
         {2016, open, {one(SOUTH_KOREA), one(CHINA), one(SAUDI_ARABIA)}},
         {2020, open, {one(JAPAN), one(QATAR), one(IRAN)}}});
    // Every year's hosts, changed only by the redraws.
    add(WORLD_CLUB_CUP, 0, 330, {{0, fixed, {one(JAPAN), none, none}}});
    // Year 0 keeps such a row out of the roll-over and the dated decisions, so its cycle has no
    // effect. Being fixed, it answers with its first pair, which is the one the redraws change.
    add(CONFEDERATIONS_CUP, 0, 330, {{0, fixed, {one(MEXICO), none, none}}});
    add(WORLD_CUP_OCEANIA_QUALIFYING_SECTION, 0, 330, {{0, fixed, {one(AUSTRALIA), none, none}}});
    add(OCEANIA_CLUB_CHAMPIONSHIP, 0, 330, {{0, fixed, {one(AUSTRALIA), none, none}}});
    // draw_european_final_hosts replaces the host in this row and the two below it.
    add(EUROPEAN_CHAMPIONS_CUP, 0, 330, {{0, fixed, {one(SCOTLAND), none, none}}});
    add(UEFA_CUP, 0, 330, {{0, fixed, {one(HOLLAND), none, none}}});
    add(EUROPEAN_CUP_WINNERS_CUP, 0, 330, {{0, fixed, {one(SWEDEN), none, none}}});
    add(-1, 0, 330, {{0, fixed, {none, none, none}}});
    // Joint hosts may stand in the first pair, as Austria and Switzerland do for 2008. In the
    // second and third pair of an entry that is not fixed, a second nation is reported and
    // removed.
    for (HOST_ENTRY& e : entries) {
        if (e.choice == host_chosen_fixed) continue;
        for (int p = 1; p < 3; ++p) {
            if (e.candidates[p].second == -1) continue;
            REPORT_ERROR();
            e.candidates[p].second = -1;
        }
    }
}
