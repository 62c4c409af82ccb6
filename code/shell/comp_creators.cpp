/*
 * Fills a key nation entry with its competitions, season dates and special cups from a table with
 * one row for each creator. A create_ function passes its row number to run_creator, which sets
 * the date rules, sizes the list, builds each place through find_comp_class and then sets the
 * change-over day and base year. creator_places and creator_name read the same rows without
 * building anything. The rows, the row numbers in the create_ functions and the function table
 * share one order, so an entry must be added or moved in all three. Today's date, the start date
 * and the competition records must be set before a creator runs.
 */
#include "code/shell/comp_creators.h"

#include <new>

#include "base/report.h"
#include "code/comp/comp.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

namespace {

// Which year a date or a season takes: Y the year of today, S the year of the start date, B the year four
// weeks after the start date, F the database's first season year, W the world cup body's 1996.
enum YEAR : std::uint8_t { Y, S, B, F, W };
// When a place exists: always, only with the nation's extra divisions, only when its record is present.
enum WHEN : std::uint8_t { always, extra, optional };

// One possible slot in an entry's competition list. The address of the global with the record's id
// is kept, not the id itself: the rows are built once, and each use then reads the id that holds
// at that moment.
struct PLACE {
    const char* stem;
    std::int32_t* record;
    WHEN when = always;
    // -1 keeps the creator's season_year, any other value is a YEAR. The Russian and Swedish cups
    // use it to take today's year while their leagues take the year of the start date.
    std::int8_t year = -1;  // the season year of this place when it differs from the creator's
};

// A season date whose year is still open; rule_of fills it in when the creator runs.
struct TEMPLATE {
    std::int16_t day;
    // Counted from 0 for January, so 7 is August and 11 is December. change_month in CREATOR
    // counts the same way.
    std::uint8_t month;
    YEAR year;
    std::int8_t plus;  // years added
    std::int16_t weekday;
};

// One creator as data. run_creator treats all rows alike, so what sets one nation apart from
// another belongs in its row and not in code.
struct CREATOR {
    // Named in the report when memory runs out, and handed out by creator_name.
    const char* name;
    TEMPLATE start;
    TEMPLATE end;
    std::int16_t change_day;
    std::uint8_t change_month;
    YEAR season_year;  // the year handed to the constructors
    // Chosen apart from season_year: the Scottish constructors get today's year, while the entry's
    // base year is the database's first season year.
    YEAR base_year;
    // 2 for the two groups of national-team competitions, 0 for Finland and 1 in the other rows.
    std::uint8_t year_step;
    // Null leaves the entry without a super cup. A super cup among the places does not set this by
    // itself: the Greek row builds gre_super and has null here.
    std::int32_t* super_cup;
    std::int32_t* main_cup;  // written by the Irish and Northern Irish creators only
    bool continental;        // builds nothing unless a played nation lies on the entry's continent
    // The order here is the order of the entry's list. Places that do not exist are closed up, so
    // a later competition's index can depend on the nation's extra divisions.
    std::vector<PLACE> places;
};

// Weekdays count from Monday as 0. none marks a date that is not tied to a weekday.
constexpr std::int16_t sat = 5, sun = 6, wed = 2, none = -1;

// Row n must describe key nation entry n, since the create_ functions and creator_places pick rows
// by plain number. A row put in the middle shifts all the rows after it.
const std::vector<CREATOR>& creators()
{
    // After the name and the two dates come change day and month, constructor year, base year and
    // step. In the English row, 20, 5, Y, Y, 1 means a change-over on 20 June, today's year for
    // both, and a step of 1.
    static const std::vector<CREATOR> rows = {
        {"create_world_cup_comps", {1, 6, Y, 0, sat}, {1, 6, Y, 0, sat}, 25, 6, Y, W, 2, nullptr, nullptr, false,
         {{"world_cup", &FIFA_WORLD_CUP}, {"wc_african_cup", &WORLD_CUP_AFRICAN_QUALIFYING_SECTION},
          {"wc_asia_league", &WORLD_CUP_ASIAN_QUALIFYING_SECTION}, {"wc_concacaf_cup", &WORLD_CUP_CONCACAF_QUALIFYING_SECTION},
          {"wc_europe_league", &WORLD_CUP_EUROPEAN_QUALIFYING_SECTION}, {"wc_oceania_league", &WORLD_CUP_OCEANIA_QUALIFYING_SECTION},
          {"wc_south_american_league", &WORLD_CUP_SOUTH_AMERICAN_QUALIFYING_SECTION}}},
        {"create_other_int_comps", {1, 6, Y, 0, sat}, {1, 6, Y, 0, sat}, 15, 7, Y, F, 2, nullptr, nullptr, false,
         {{"olympics", &FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES}, {"euro_champ", &EUROPEAN_FOOTBALL_CHAMPIONSHIP},
          {"euro_champ_qual", &EUROPEAN_CHAMPIONSHIP_QUALIFYING}, {"african_nations", &AFRICAN_CUP_OF_NATIONS},
          {"goldcup", &COPA_AMERICA}, {"oceania_nations", &OCEANIA_NATIONS_CUP}, {"asia_nations", &ASIAN_CUP},
          {"fifa_confed", &CONFEDERATIONS_CUP, optional}}},
        {"create_world_club_comps", {1, 6, Y, 0, sat}, {1, 6, Y, 0, sat}, 20, 9, Y, F, 1, nullptr, nullptr, false,
         {{"world_club_champ", &FIFA_CLUB_WORLD_CHAMPIONSHIP}, {"world_club_cup", &WORLD_CLUB_CUP},
          {"inter_amer_cup", &INTER_AMERICAN_CUP, optional}}},
        {"create_european_club_comps", {23, 5, Y, 0, none}, {20, 4, Y, 0, sat}, 21, 5, Y, F, 1, nullptr, nullptr, true,
         {{"european_cup", &EUROPEAN_CHAMPIONS_CUP}, {"uefa_cup", &UEFA_CUP}, {"intertoto_cup", &INTER_TOTO_CUP},
          {"eur_super_cup", &EUROPEAN_SUPER_CUP}}},
        {"create_north_american_club_comps", {1, 6, S, 0, sat}, {1, 6, S, 0, sat}, 21, 1, S, F, 1, nullptr, nullptr, true,
         {{"con_champ", &CONCACAF_CHAMPIONS_CUP}, {"con_merc_cup", &CONCACAF_MERCONORTE_CUP}}},
        {"create_south_american_club_comps", {1, 6, Y, 0, sat}, {1, 6, Y, 0, sat}, 10, 0, Y, F, 1, nullptr, nullptr, true,
         {{"conmebol_liber", &SOUTH_AMERICAN_COPA_LIBERTADORES}, {"conmebol_merc", &SOUTH_AMERICAN_COPA_MERCOSUR}}},
        {"create_asian_club_comps", {1, 6, Y, 0, sat}, {1, 6, Y, 0, sat}, 21, 6, Y, F, 1, nullptr, nullptr, true,
         {{"asia_club_champ", &ASIAN_CHAMPIONS_CUP}, {"asia_cup_winner", &ASIAN_CUP_WINNERS_CUP},
          {"asia_super_cup", &ASIAN_SUPER_CUP}}},
        {"create_oceanian_club_comps", {1, 6, Y, 0, sat}, {1, 6, Y, 0, sat}, 21, 6, Y, F, 1, nullptr, nullptr, true,
         {{"oceania_club_champ", &OCEANIA_CLUB_CHAMPIONSHIP}}},
        {"create_argentine_comps", {23, 7, Y, 0, sat}, {19, 6, Y, 1, sun}, 1, 7, Y, Y, 1, nullptr, nullptr, false,
         {{"arg_prm", &ARGENTINE_PREMIER_DIVISION}, {"arg_second", &ARGENTINE_SECOND_DIVISION}}},
        {"create_australian_comps", {2, 9, Y, 0, sat}, {10, 5, Y, 1, sat}, 20, 6, Y, Y, 1, nullptr, nullptr, false,
         {{"aus_nsl", &AUSTRALIAN_NATIONAL_SOCCER_LEAGUE}}},
        {"create_belgian_comps", {3, 7, Y, 0, sat}, {1, 5, Y, 1, sun}, 20, 5, Y, Y, 1, &BELGIAN_SUPER_CUP, nullptr, false,
         {{"bel_first", &BELGIAN_FIRST_DIVISION}, {"bel_second", &BELGIAN_SECOND_DIVISION},
          {"bel_third", &BELGIAN_THIRD_DIVISION}, {"bel_fa_cup", &BELGIAN_CUP}, {"bel_super", &BELGIAN_SUPER_CUP}}},
        {"create_brazilian_comps", {18, 0, B, 0, sun}, {14, 11, B, 0, sun}, 12, 0, B, B, 1, nullptr, nullptr, false,
         {{"bra_nat_first", &BRAZILIAN_NATIONAL_FIRST_DIVISION}, {"bra_nat_second", &BRAZILIAN_NATIONAL_SECOND_DIVISION},
          {"bra_nat_third", &BRAZILIAN_NATIONAL_THIRD_DIVISION},
          {"bra_reg_bahia", &BRAZILIAN_BAHIA_STATE_CHAMPIONSHIP}, {"bra_reg_central", &BRAZILIAN_CENTRAL_STATE_CHAMPIONSHIP},
          {"bra_reg_gaucho", &BRAZILIAN_GAUCHO_STATE_CHAMPIONSHIP}, {"bra_reg_goias", &BRAZILIAN_GOIAS_STATE_CHAMPIONSHIP},
          {"bra_reg_minas_gerais", &BRAZILIAN_MINAS_GERAIS_STATE_CHAMPIONSHIP},
          {"bra_reg_north", &BRAZILIAN_NORTH_STATE_CHAMPIONSHIP}, {"bra_reg_northeast", &BRAZILIAN_NORTHEAST_STATE_CHAMPIONSHIP},
          {"bra_reg_parana", &BRAZILIAN_PARANA_STATE_CHAMPIONSHIP}, {"bra_reg_pern", &BRAZILIAN_PERNAMBUCO_STATE_CHAMPIONSHIP},
          {"bra_reg_rio", &BRAZILIAN_RIO_DE_JANEIRO_STATE_CHAMPIONSHIP},
          {"bra_reg_santa", &BRAZILIAN_SANTA_CATARINA_STATE_CHAMPIONSHIP}, {"bra_reg_sp", &BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP},
          {"bra_cup", &BRAZILIAN_CUP}, {"bra_champ_cup", &BRAZILIAN_CHAMPIONS_CUP}}},
        {"create_croatian_comps", {24, 6, Y, 0, sat}, {14, 4, Y, 1, sat}, 20, 5, Y, Y, 1, nullptr, nullptr, false,
         {{"cro_a1", &CROATIAN_A1_DIVISION}, {"cro_a2a", &CROATIAN_A2_A_DIVISION}, {"cro_a2b", &CROATIAN_A2_B_DIVISION},
          {"cro_cup", &CROATIAN_CUP}}},
        {"create_danish_comps", {27, 6, Y, 0, sun}, {14, 5, Y, 1, sun}, 20, 5, Y, Y, 1, nullptr, nullptr, false,
         {{"den_prm", &DANISH_PREMIER_DIVISION}, {"den_first", &DANISH_FIRST_DIVISION},
          {"den_second", &DANISH_SECOND_DIVISION}, {"den_cup", &DANISH_CUP}}},
        {"create_english_comps", {10, 7, Y, 0, sat}, {24, 4, Y, 1, sat}, 20, 5, Y, Y, 1, &ENGLISH_CHARITY_SHIELD, nullptr, false,
         {{"eng_prm", &ENGLISH_PREMIER_DIVISION}, {"eng_first", &ENGLISH_FIRST_DIVISION},
          {"eng_second", &ENGLISH_SECOND_DIVISION}, {"eng_third", &ENGLISH_THIRD_DIVISION},
          {"eng_conf", &ENGLISH_CONFERENCE, extra}, {"eng_fa_cup", &ENGLISH_FA_CUP}, {"eng_cc_cup", &ENGLISH_LEAGUE_CUP},
          {"eng_auto_cup", &ENGLISH_ASSOCIATE_MEMBERS_TROPHY}, {"eng_charity", &ENGLISH_CHARITY_SHIELD},
          {"eng_fa_trophy", &ENGLISH_FA_TROPHY, extra}}},
        {"create_finnish_comps", {29, 3, S, 0, sat}, {12, 10, Y, 1, sun}, 27, 11, S, S, 0, nullptr, nullptr, false,
         {{"fin_prm", &FINNISH_PREMIER_DIVISION}, {"fin_first", &FINNISH_FIRST_DIVISION}, {"fin_cup", &FINNISH_CUP}}},
        {"create_french_comps", {9, 7, Y, 0, sat}, {24, 4, Y, 1, sat}, 20, 5, Y, Y, 1, &FRENCH_CHAMPIONS_TROPHY, nullptr, false,
         {{"fra_first", &FRENCH_FIRST_DIVISION}, {"fra_second", &FRENCH_SECOND_DIVISION}, {"fra_third", &FRENCH_NATIONAL},
          {"fra_cup", &FRENCH_CUP}, {"fra_lge_cup", &FRENCH_LEAGUE_CUP}, {"fra_super", &FRENCH_CHAMPIONS_TROPHY}}},
        {"create_german_comps", {10, 7, Y, 0, sat}, {14, 5, Y, 1, sat}, 20, 5, Y, Y, 1, nullptr, nullptr, false,
         {{"ger_first", &GERMAN_FIRST_DIVISION}, {"ger_second", &GERMAN_SECOND_DIVISION},
          {"ger_regional", &GERMAN_REGIONAL, extra}, {"ger_cup", &GERMAN_CUP}, {"ger_lge_cup", &GERMAN_LEAGUE_CUP}}},
        {"create_greek_comps", {15, 7, Y, 0, sat}, {21, 4, Y, 1, sat}, 20, 5, Y, Y, 1, nullptr, nullptr, false,
         {{"gre_prm", &GREEK_PREMIER_DIVISION}, {"gre_second", &GREEK_SECOND_DIVISION}, {"gre_cup", &GREEK_CUP},
          {"gre_super", &GREEK_SUPER_CUP}}},
        {"create_dutch_comps", {16, 7, Y, 0, sat}, {7, 5, Y, 1, sat}, 20, 5, Y, Y, 1, nullptr, nullptr, false,
         {{"hol_prm", &DUTCH_PREMIER_DIVISION}, {"hol_first", &DUTCH_EERSTE_DIVISIE}, {"hol_cup", &DUTCH_KNVB_CUP},
          {"hol_super", &DUTCH_SUPER_CUP}}},
        {"create_irish_comps", {15, 7, Y, 0, none}, {23, 3, Y, 1, none}, 20, 5, Y, Y, 1, &IRISH_SUPER_CUP,
         &IRISH_SENIOR_CHALLENGE_CUP, false,
         {{"ire_prm", &IRISH_PREMIER_DIVISION}, {"ire_first", &IRISH_FIRST_DIVISION},
          {"ire_chal_cup", &IRISH_SENIOR_CHALLENGE_CUP}, {"ire_lge_cup", &IRISH_LEAGUE_CUP}, {"ire_super_cup", &IRISH_SUPER_CUP},
          {"ire_pres_cup", &IRISH_PRESIDENTS_CUP}, {"ire_munster_cup", &IRISH_MUNSTER_SENIOR_CUP},
          {"ire_leinster_cup", &IRISH_LEINSTER_SENIOR_CUP}}},
        {"create_italian_comps", {6, 8, Y, 0, sun}, {8, 5, Y, 1, sun}, 20, 5, Y, Y, 1, &ITALIAN_SUPER_CUP, nullptr, false,
         {{"ita_ser_a", &ITALIAN_SERIE_A}, {"ita_ser_b", &ITALIAN_SERIE_B}, {"ita_ser_c1a", &ITALIAN_SERIE_C1_A},
          {"ita_ser_c1b", &ITALIAN_SERIE_C1_B}, {"ita_ser_c2a", &ITALIAN_SERIE_C2_A, extra},
          {"ita_ser_c2b", &ITALIAN_SERIE_C2_B, extra}, {"ita_ser_c2c", &ITALIAN_SERIE_C2_C, extra},
          {"ita_cup", &ITALIAN_CUP}, {"ita_c_cup", &ITALIAN_SERIE_C_CUP}, {"ita_super", &ITALIAN_SUPER_CUP},
          {"ita_c1_super", &ITALIAN_SERIE_C1_SUPER_CUP}}},
        {"create_japanese_comps", {14, 2, S, 0, sat}, {28, 10, S, 0, sat}, 25, 0, S, S, 1, nullptr, nullptr, false,
         {{"jap_j1", &JAPANESE_J_LEAGUE_1}, {"jap_j2", &JAPANESE_J_LEAGUE_2}, {"jap_emp_cup", &JAPANESE_EMPEROR_S_CUP},
          {"jap_j_cup", &JAPANESE_LEAGUE_CUP}, {"jap_super", &JAPANESE_SUPER_CUP_FINAL}}},
        {"create_northern_irish_comps", {12, 7, Y, 0, sat}, {5, 4, Y, 1, sat}, 20, 5, Y, Y, 1,
         &NORTHERN_IRISH_CHARITY_SHIELD, &NORTHERN_IRISH_CUP, false,
         {{"nir_prm", &NORTHERN_IRELAND_PREMIER_DIVISION}, {"nir_first", &NORTHERN_IRELAND_FIRST_DIVISION},
          {"nir_cup", &NORTHERN_IRISH_CUP}, {"nir_lge_cup", &NORTHERN_IRISH_LEAGUE_CUP},
          {"nir_charity", &NORTHERN_IRISH_CHARITY_SHIELD}}},
        {"create_norwegian_comps", {12, 3, S, 0, sun}, {31, 9, Y, 1, sun}, 27, 10, S, S, 1, nullptr, nullptr, false,
         {{"nor_prm", &NORWEGIAN_PREMIER_DIVISION}, {"nor_first", &NORWEGIAN_FIRST_DIVISION}, {"nor_cup", &NORWEGIAN_CUP}}},
        {"create_polish_comps", {17, 6, Y, 0, sat}, {27, 4, Y, 1, sat}, 20, 5, Y, Y, 1, nullptr, nullptr, false,
         {{"pol_first", &POLISH_FIRST_DIVISION}, {"pol_second", &POLISH_SECOND_DIVISION}, {"pol_cup", &POLISH_FA_CUP},
          {"pol_lge_cup", &POLISH_LEAGUE_CUP}, {"pol_super", &POLISH_SUPER_CUP}}},
        {"create_portuguese_comps", {25, 7, Y, 0, sun}, {8, 5, Y, 1, sun}, 20, 5, Y, Y, 1, &PORTUGUESE_SUPER_CUP, nullptr, false,
         {{"por_prm", &PORTUGUESE_PREMIER_DIVISION}, {"por_second", &PORTUGUESE_SECOND_DIVISION},
          {"por_second_b", &PORTUGUESE_SECOND_DIVISION_B, extra}, {"por_cup", &PORTUGUESE_CUP},
          {"por_super", &PORTUGUESE_SUPER_CUP}}},
        {"create_russian_comps", {25, 2, S, 0, none}, {12, 10, S, 0, none}, 27, 11, S, S, 1, nullptr, nullptr, false,
         {{"rus_prm", &RUSSIAN_PREMIER_DIVISION}, {"rus_first", &RUSSIAN_FIRST_DIVISION}, {"rus_cup", &RUSSIAN_CUP, always, Y}}},
        {"create_scottish_comps", {2, 7, Y, 0, sat}, {24, 4, Y, 1, sat}, 20, 5, Y, F, 1, nullptr, nullptr, false,
         {{"sco_prm", &SCOTTISH_PREMIER_DIVISION}, {"sco_first", &SCOTTISH_FIRST_DIVISION},
          {"sco_second", &SCOTTISH_SECOND_DIVISION}, {"sco_third", &SCOTTISH_THIRD_DIVISION},
          {"sco_fa_cup", &SCOTTISH_CUP}, {"sco_lge_cup", &SCOTTISH_LEAGUE_CUP},
          {"sco_chal_cup", &SCOTTISH_LEAGUE_CHALLENGE_CUP}}},
        {"create_korean_comps", {25, 2, S, 0, sun}, {25, 10, S, 0, sat}, 20, 0, S, S, 1, &SOUTH_KOREA_SUPER_CUP, nullptr, false,
         {{"kor_league", &SOUTH_KOREA_LEAGUE}, {"kor_fa_cup", &SOUTH_KOREA_FA_CUP},
          {"kor_league_cup", &SOUTH_KOREA_LEAGUE_CUP}, {"kor_super_cup", &SOUTH_KOREA_SUPER_CUP}}},
        {"create_spanish_comps", {1, 8, Y, 0, sun}, {14, 5, Y, 1, sat}, 20, 5, Y, Y, 1, &SPANISH_SUPER_CUP, nullptr, false,
         {{"spa_first", &SPANISH_FIRST_DIVISION}, {"spa_second", &SPANISH_SECOND_DIVISION},
          {"spa_second_b", &SPANISH_SECOND_DIVISION_B, extra}, {"spa_cup", &SPANISH_CUP}, {"spa_super", &SPANISH_SUPER_CUP}}},
        {"create_swedish_comps", {6, 3, S, 0, sun}, {26, 9, S, 0, sun}, 27, 11, S, S, 1, nullptr, nullptr, false,
         {{"swe_prm", &SWEDISH_PREMIER_DIVISION}, {"swe_first", &SWEDISH_FIRST_DIVISION},
          {"swe_second", &SWEDISH_SECOND_DIVISION, extra}, {"swe_cup", &SWEDISH_CUP, always, Y}}},
        {"create_turkish_comps", {8, 7, Y, 0, sun}, {3, 5, Y, 1, sun}, 20, 5, Y, Y, 1, nullptr, nullptr, false,
         {{"tur_first", &TURKISH_PREMIER_DIVISION}, {"tur_second", &TURKISH_2__DIVISION_CATEGORY_A},
          {"tur_second_b", &TURKISH_2__DIVISION_CATEGORY_B}, {"tur_cup", &TURKISH_CUP}}},
        {"create_united_states_comps", {22, 2, S, 0, sat}, {6, 0, S, 1, wed}, 20, 1, S, S, 1, nullptr, nullptr, false,
         {{"usa_mls", &AMERICAN_MAJOR_LEAGUE}, {"usa_open_cup", &US_OPEN_CUP}, {"usa_mls_all_stars", &AMERICAN_MLS_ALL_STARS}}},
        {"create_welsh_comps", {19, 7, Y, 0, sat}, {6, 4, Y, 1, sat}, 20, 5, Y, Y, 1, nullptr, nullptr, false,
         {{"wel_first", &WELSH_PREMIER_DIVISION}, {"wel_cup", &WELSH_CUP}, {"wel_lge_cup", &WELSH_LEAGUE_CUP},
          {"wel_prm_cup", &WELSH_PREMIER_CUP}}},
    };
    return rows;
}

std::int16_t year_of(YEAR kind)
{
    const GAME_STATE& state = game_state();
    switch (kind) {
    case Y: return static_cast<std::int16_t>(state.today.year);
    case S: return static_cast<std::int16_t>(state.game_start_date.year);
    // Used by the Brazilian row, whose season starts in January. With a start date of 10 December
    // 2001, 28 days later is 7 January 2002, so B gives 2002 where S gives 2001.
    case B: return static_cast<std::int16_t>(state.game_start_date.add_days(28).year);
    // Does not move with the game's dates, so a base year taken from it is the same in each
    // season.
    case F: return database_first_season_year;
    case W: return 1996;
    }
    // Reached only with a value outside the enum, which is then treated like Y.
    return static_cast<std::int16_t>(state.today.year);
}

// The choice is one bit, value 4, of the nation's selection flags. An entry without a nation has
// no extra divisions.
bool has_extra_divisions(const KEY_NATION& entry) { return entry.nation && (entry.nation->selection_flags & 4) != 0; }

// run_creator asks this twice for each place, first to count and then to fill, with constructors
// running in between. The answers must agree, so it may depend only on things that building a
// competition does not change; otherwise the fill could run past the sized list.
bool place_exists(const PLACE& place, const KEY_NATION& entry)
{
    if (place.when == extra) return has_extra_divisions(entry);
    // A negative id means that the database has no such record. The Confederations Cup and the
    // Inter-American Cup are the places marked this way.
    if (place.when == optional) return place.record && *place.record >= 0;
    // Such a place keeps its slot even when its record turns out to be missing; the slot is then
    // left empty.
    return true;
}

SEASON_DATE_RULE rule_of(const TEMPLATE& t)
{
    // plus is added after the kind of year is resolved. The United States end date {6, 0, S, 1,
    // wed} with a start date in 2001 becomes 6 January 2002 with weekday 2.
    return {t.day, t.month, static_cast<std::int16_t>(year_of(t.year) + t.plus), t.weekday};
}

// A row without such a cup passes null and gets null back, so the caller can store the result as
// it is.
const CLUB_COMP* record_of(const std::int32_t* global)
{
    return global ? database_tables().comps.get(*global) : nullptr;
}

// Returns 1 when the entry is filled in, 0 for a null entry or when the list cannot be allocated.
// In the second case the entry has its new date rules and an empty list, but still its former
// change day, base year and cups. A competition that cannot be built is no failure: its slot stays
// null.
int run_creator(int row_index, KEY_NATION* entry)
{
    if (!entry) {
        REPORT_ERROR();
        return 0;
    }
    const CREATOR& row = creators()[static_cast<std::size_t>(row_index)];
    entry->start_rule = rule_of(row.start);
    entry->end_rule = rule_of(row.end);
    // The old competitions go before new ones are made, and the count goes with them, so the two
    // agree even if nothing is built or the allocation fails.
    entry->comps.clear();
    entry->comp_count = 0;
    // A continental entry without a played nation keeps an empty list, yet its dates, base year
    // and cups are still set below and the result is 1.
    const bool builds = !row.continental || is_key_continent(entry->continent);
    if (builds) {
        std::size_t count = 0;
        // Counting first gives the list its final size in one step, before any competition is
        // constructed. The English row has 10 places, two of them extra, so it needs 10 slots with
        // the extra divisions and 8 without.
        for (const PLACE& place : row.places)
            if (place_exists(place, *entry)) ++count;
        try {
            // New slots start as null, which is what a place without a record or a class is left
            // with.
            entry->comps.resize(count);
        } catch (const std::bad_alloc&) {
            debug_text("v%s %s.%s %d (%s() : unable to allocate memory)", "1.0", "comp_creators", "cpp", __LINE__, row.name);
            REPORT_ERROR();
            return 0;
        }
        std::size_t next = 0;
        for (const PLACE& place : row.places) {
            if (!place_exists(place, *entry)) continue;
            CLUB_COMP* record = place.record ? database_tables().comps.get(*place.record) : nullptr;
            // The place's own year goes before the row's. With a start date in 2001 and today in
            // 2002, the Swedish leagues are built for 2001 and swe_cup for 2002.
            const std::int16_t year = year_of(place.year >= 0 ? static_cast<YEAR>(place.year) : row.season_year);
            // Both the record and the class are needed. The record is tested first, so a stem
            // without a record is not looked up and not noted as unbuilt.
            if (record)
                if (const COMP_CLASS construct = find_comp_class(place.stem)) entry->comps[next] = construct(year, record);
            // Moves on even when nothing was built, so that slot numbers keep matching the places
            // that creator_places lists.
            ++next;
        }
        // The number of slots, not of competitions built: some may be null, and code that walks
        // the list has to test each one.
        entry->comp_count = static_cast<std::int32_t>(count);
    }
    // The season changes over on the day of the year of the date, counted as in a year that is not a leap year.
    entry->season_change_day = DATE::DATE_from_dmy(row.change_day, static_cast<std::int8_t>(row.change_month), 2001).day;
    entry->base_year = year_of(row.base_year);
    entry->year_step = row.year_step;
    entry->super_cup = record_of(row.super_cup);
    // Without a main cup in the row, the entry's own value is left as it was. The super cup above
    // is overwritten on each run, with null where the row names none.
    if (row.main_cup) entry->main_cup = record_of(row.main_cup);
    return 1;
}


}  // namespace

// The number is the row's position in creators(), counted from 0. These thin functions give each
// row an address of the type that the creator table holds.
int create_world_cup_comps(KEY_NATION* entry) { return run_creator(0, entry); }
int create_other_int_comps(KEY_NATION* entry) { return run_creator(1, entry); }
int create_world_club_comps(KEY_NATION* entry) { return run_creator(2, entry); }
int create_european_club_comps(KEY_NATION* entry) { return run_creator(3, entry); }
int create_north_american_club_comps(KEY_NATION* entry) { return run_creator(4, entry); }
int create_south_american_club_comps(KEY_NATION* entry) { return run_creator(5, entry); }
int create_asian_club_comps(KEY_NATION* entry) { return run_creator(6, entry); }
int create_oceanian_club_comps(KEY_NATION* entry) { return run_creator(7, entry); }
int create_argentine_comps(KEY_NATION* entry) { return run_creator(8, entry); }
int create_australian_comps(KEY_NATION* entry) { return run_creator(9, entry); }
int create_belgian_comps(KEY_NATION* entry) { return run_creator(10, entry); }
int create_brazilian_comps(KEY_NATION* entry) { return run_creator(11, entry); }
int create_croatian_comps(KEY_NATION* entry) { return run_creator(12, entry); }
int create_danish_comps(KEY_NATION* entry) { return run_creator(13, entry); }
int create_english_comps(KEY_NATION* entry) { return run_creator(14, entry); }
int create_finnish_comps(KEY_NATION* entry) { return run_creator(15, entry); }
int create_french_comps(KEY_NATION* entry) { return run_creator(16, entry); }
int create_german_comps(KEY_NATION* entry) { return run_creator(17, entry); }
int create_greek_comps(KEY_NATION* entry) { return run_creator(18, entry); }
int create_dutch_comps(KEY_NATION* entry) { return run_creator(19, entry); }
int create_irish_comps(KEY_NATION* entry) { return run_creator(20, entry); }
int create_italian_comps(KEY_NATION* entry) { return run_creator(21, entry); }
int create_japanese_comps(KEY_NATION* entry) { return run_creator(22, entry); }
int create_northern_irish_comps(KEY_NATION* entry) { return run_creator(23, entry); }
int create_norwegian_comps(KEY_NATION* entry) { return run_creator(24, entry); }
int create_polish_comps(KEY_NATION* entry) { return run_creator(25, entry); }
int create_portuguese_comps(KEY_NATION* entry) { return run_creator(26, entry); }
int create_russian_comps(KEY_NATION* entry) { return run_creator(27, entry); }
int create_scottish_comps(KEY_NATION* entry) { return run_creator(28, entry); }
int create_korean_comps(KEY_NATION* entry) { return run_creator(29, entry); }
int create_spanish_comps(KEY_NATION* entry) { return run_creator(30, entry); }
int create_swedish_comps(KEY_NATION* entry) { return run_creator(31, entry); }
int create_turkish_comps(KEY_NATION* entry) { return run_creator(32, entry); }
int create_united_states_comps(KEY_NATION* entry) { return run_creator(33, entry); }
// The last row: creators() has 35 rows, numbered 0 to 34.
int create_welsh_comps(KEY_NATION* entry) { return run_creator(34, entry); }

// Position n must hold the function that runs row n. creator_places and creator_name go from the
// entry number straight to the row, so with another order here they would describe a different
// creator from the one that runs.
const KEY_NATION_CREATORS& key_nation_creators()
{
    static const KEY_NATION_CREATORS table = {
        create_world_cup_comps, create_other_int_comps, create_world_club_comps, create_european_club_comps,
        create_north_american_club_comps, create_south_american_club_comps, create_asian_club_comps,
        create_oceanian_club_comps, create_argentine_comps, create_australian_comps, create_belgian_comps,
        create_brazilian_comps, create_croatian_comps, create_danish_comps, create_english_comps,
        create_finnish_comps, create_french_comps, create_german_comps, create_greek_comps, create_dutch_comps,
        create_irish_comps, create_italian_comps, create_japanese_comps, create_northern_irish_comps,
        create_norwegian_comps, create_polish_comps, create_portuguese_comps, create_russian_comps,
        create_scottish_comps, create_korean_comps, create_spanish_comps, create_swedish_comps,
        create_turkish_comps, create_united_states_comps, create_welsh_comps,
    };
    return table;
}

// Lists the places run_creator would make for the entry, by the same tests and in the same order,
// so index i here is slot i of its list as long as flags and records have not changed since. A
// place is listed even if its class cannot be built.
std::vector<CREATOR_PLACE> creator_places(int entry)
{
    std::vector<CREATOR_PLACE> places;
    // The rows are indexed without a further check, so key_nation_total must not be greater than
    // their number.
    if (entry < 0 || entry >= key_nation_total) return places;
    const CREATOR& row = creators()[static_cast<std::size_t>(entry)];
    const KEY_NATION& key = get_key_nation(entry);
    // The same condition under which run_creator leaves the list of a continental entry empty.
    if (row.continental && !is_key_continent(key.continent)) return places;
    // The id is read through the address now. It is -1 for a place that names no record.
    for (const PLACE& place : row.places)
        if (place_exists(place, key)) places.push_back({place.stem, place.record ? *place.record : -1});
    return places;
}

// A number out of range gives an empty string and not null, so the result can be printed without a
// test.
const char* creator_name(int entry)
{
    if (entry < 0 || entry >= key_nation_total) return "";
    return creators()[static_cast<std::size_t>(entry)].name;
}
