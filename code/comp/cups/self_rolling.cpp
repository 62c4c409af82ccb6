/*
 * Decides whether a cup may roll into its next season, testing the call and the dates before
 * asking whether the chain is completed.
 */
#include "code/comp/cups/self_rolling.h"

#include "base/date.h"
#include "code/comp/comp.h"

bool restart_due(COMP& cup, const DATE& today, int evening, int day_of_month, int month)
{
    if (evening == 0 || today.year <= cup.season_year) return false;
    const DATE from = DATE::DATE_from_dmy(static_cast<std::int16_t>(day_of_month), static_cast<std::int8_t>(month), today.year);
    return !(today < from) && cup.chain_completed();
}
