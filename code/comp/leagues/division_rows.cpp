// The list of the nations' division rows.
#include "code/comp/leagues/division_rows.h"

#include <cstring>

#include "code/comp/leagues/argentina.h"
#include "code/comp/leagues/australia.h"
#include "code/comp/leagues/belgium.h"
#include "code/comp/leagues/brazil.h"
#include "code/comp/leagues/croatia.h"
#include "code/comp/leagues/england.h"
#include "code/comp/leagues/finland.h"
#include "code/comp/leagues/france.h"
#include "code/comp/leagues/germany.h"
#include "code/comp/leagues/ireland.h"
#include "code/comp/leagues/italy.h"
#include "code/comp/leagues/japan.h"
#include "code/comp/leagues/netherlands.h"
#include "code/comp/leagues/poland.h"
#include "code/comp/leagues/portugal.h"
#include "code/comp/leagues/russia.h"
#include "code/comp/leagues/scotland.h"
#include "code/comp/leagues/spain.h"
#include "code/comp/leagues/sweden.h"
#include "code/comp/leagues/turkey.h"
#include "code/comp/leagues/usa_mls.h"

// Gathers the nations' row tables into one list and finds or builds a league from it by stem. The
// list is made on the first call and kept, so later calls return the same spans. A lookup walks it
// in order, and make_division passes the row it finds to the overload that takes a row. A nation
// whose table is not entered here cannot be found by stem.
std::span<const std::span<const DIVISION_ROW>> division_tables()
{
    static const std::span<const DIVISION_ROW> tables[] = {
        argentine_divisions(),
        australian_divisions(),
        belgian_divisions(),
        brazilian_national_divisions(),
        brazilian_state_divisions(),
        croatian_divisions(),
        danish_divisions(),
        dutch_divisions(),
        english_divisions(),
        finnish_divisions(),
        french_divisions(),
        german_divisions(),
        greek_divisions(),
        irish_divisions(),
        italian_divisions(),
        japanese_divisions(),
        korean_divisions(),
        northern_irish_divisions(),
        norwegian_divisions(),
        polish_divisions(),
        portuguese_divisions(),
        russian_divisions(),
        scottish_divisions(),
        spanish_divisions(),
        swedish_divisions(),
        turkish_divisions(),
        american_divisions(),
        welsh_divisions(),
    };
    return tables;
}

// Compares the exact text, case included, and returns the first match, so stems must be unique
// across all nations: a second row with the same stem would never be reached. The null test comes
// first because strcmp must not be given a null pointer.
const DIVISION_ROW* find_division_row(const char* stem)
{
    if (!stem) return nullptr;
    for (const std::span<const DIVISION_ROW> nation : division_tables())
        for (const DIVISION_ROW& row : nation)
            if (std::strcmp(row.stem, stem) == 0) return &row;
    return nullptr;
}

// The caller owns the league returned. A null stem ends up as a null league too, through the
// lookup.
std::unique_ptr<TABLE_LEAGUE> make_division(const char* stem, std::int16_t season_year, CLUB_COMP* record)
{
    const DIVISION_ROW* row = find_division_row(stem);
    return row ? make_division(*row, season_year, record) : nullptr;
}
