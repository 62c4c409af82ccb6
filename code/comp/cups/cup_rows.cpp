// The list of every nation's cup rows.
#include "code/comp/cups/cup_rows.h"

#include <cstring>

#include "code/comp/eurocomp/asian_zone_cup.h"
#include "code/comp/eurocomp/european_cups.h"

// The list is built on the first call and later calls return the same views. The spans own
// nothing, so the row arrays behind them must outlive their use. A nation whose rows are not named
// here cannot be found by stem.
std::span<const std::span<const CUP_ROW>> cup_tables()
{
    static const std::span<const CUP_ROW> nations[] = {
        denmark_cup_rows(),
        japan_cup_rows(),
        portugal_cup_rows(),
        poland_cup_rows(),
        wales_cup_rows(),
        usa_cup_rows(),
        turkey_cup_rows(),
        norway_cup_rows(),
        korea_cup_rows(),
        croatia_cup_rows(),
        finland_cup_rows(),
        northern_ireland_cup_rows(),
        ireland_cup_rows(),
        sweden_cup_rows(),
        france_cup_rows(),
        england_cup_rows(),
        germany_cup_rows(),
        brazil_cup_rows(),
        belgium_cup_rows(),
        scotland_cup_rows(),
        russia_cup_rows(),
        spain_cup_rows(),
        eurocomp::european_cup_rows(),
        eurocomp::concacaf_cup_rows(),
        eurocomp::asian_club_championship_rows(),
        eurocomp::asian_cup_winners_rows(),
    };
    return nations;
}

const CUP_ROW* find_cup_row(const char* stem)
{
    if (!stem) return nullptr;
    // The first match wins: if two rows shared a stem, the one of the nation listed earlier in
    // cup_tables would hide the other.
    for (const std::span<const CUP_ROW> nation : cup_tables())
        for (const CUP_ROW& row : nation)
            if (std::strcmp(row.stem, stem) == 0) return &row;
    return nullptr;
}

std::unique_ptr<TABLE_CUP> make_cup(const CUP_ROW& row, std::int16_t season_year, CLUB_COMP* record)
{
    // A row with its own make function decides the class of its cup; without one the plain
    // TABLE_CUP plays the row. Either way the caller owns the result.
    if (row.make) return row.make(row, season_year, record);
    return std::make_unique<TABLE_CUP>(row, season_year, record);
}
