/*
 * Holds the transfer windows as one constant table and hands it out as a read-only view. Each row
 * names its owner by rules index, so a nation's windows are the rows carrying its index, in the
 * order they stand here. Moving a nation's rows among themselves therefore renumbers its windows.
 */
#include "code/transfer/rules/window_table.h"

#include "code/transfer/rules/transfer_rules.h"

namespace {

// Months count from 0, so a row reading 1, jul is stored as day 1, month 6. A window may close in
// a lower month than it opens, as France's from December to January does, and then it runs over
// the new year.
constexpr std::uint8_t jan = 0, feb = 1, mar = 2, apr = 3, may = 4, jun = 5, jul = 6, aug = 7, sep = 8, oct = 9, nov = 10, dec = 11;
// A weekday moves an end to the nearest such day: with thursday, a closing date of 28 March that
// falls on a Saturday becomes 26 March.
constexpr std::int8_t any = -1, thursday = 3;

// The registration periods of the 2001/02 season. Nations whose season follows the calendar year open with
// their pre-season window in the new year.
constexpr WINDOW_ROW rows[] = {
    {argentina_rules, 1, jul, any, 31, aug, any},
    {argentina_rules, 2, jan, any, 15, feb, any},
    {australia_rules, 1, aug, any, 30, sep, any},
    {australia_rules, 1, jan, any, 31, jan, any},
    {belgium_rules, 1, jun, any, 31, aug, any},
    {belgium_rules, 1, jan, any, 31, jan, any},
    {belgium_rules, 1, feb, any, 15, mar, any},
    {brazil_rules, 2, jan, any, 30, apr, any},
    {brazil_rules, 1, jul, any, 31, aug, any},
    {croatia_rules, 1, jul, any, 31, aug, any},
    {croatia_rules, 1, feb, any, 28, feb, any},
    {england_rules, 20, may, any, 31, aug, any},
    {england_rules, 1, sep, any, 28, mar, thursday},
    {finland_rules, 2, jan, any, 30, apr, any},
    {finland_rules, 1, jul, any, 31, jul, any},
    {france_rules, 1, jun, any, 31, aug, any},
    {france_rules, 1, dec, any, 31, jan, any},
    {france_rules, 1, feb, any, 31, mar, any},
    {germany_rules, 1, jul, any, 31, aug, any},
    {germany_rules, 1, jan, any, 31, jan, any},
    {greece_rules, 1, jul, any, 31, aug, any},
    {greece_rules, 1, jan, any, 31, jan, any},
    {holland_rules, 1, jul, any, 31, aug, any},
    {holland_rules, 1, jan, any, 31, jan, any},
    {ireland_rules, 1, jul, any, 31, aug, any},
    {ireland_rules, 1, jan, any, 31, jan, any},
    {italy_rules, 1, jul, any, 31, aug, any},
    {italy_rules, 1, nov, any, 30, nov, any},
    {italy_rules, 1, feb, any, 31, mar, any},
    {japan_rules, 2, jan, any, 31, mar, any},
    {japan_rules, 1, jul, any, 31, jul, any},
    {northern_ireland_rules, 1, jul, any, 31, aug, any},
    {northern_ireland_rules, 1, jan, any, 31, jan, any},
    {norway_rules, 2, jan, any, 31, mar, any},
    {norway_rules, 1, aug, any, 31, aug, any},
    {poland_rules, 1, jul, any, 31, aug, any},
    {poland_rules, 1, feb, any, 15, mar, any},
    {portugal_rules, 1, jul, any, 31, aug, any},
    {portugal_rules, 1, jan, any, 31, jan, any},
    {russia_rules, 2, jan, any, 31, mar, any},
    {russia_rules, 1, jul, any, 31, jul, any},
    {scotland_rules, 20, may, any, 31, aug, any},
    {scotland_rules, 1, sep, any, 31, mar, any},
    {spain_rules, 1, jul, any, 31, aug, any},
    {spain_rules, 1, jan, any, 31, jan, any},
    {turkey_rules, 15, jun, any, 31, aug, any},
    {turkey_rules, 1, jan, any, 31, jan, any},
    {usa_rules, 2, jan, any, 31, mar, any},
    {usa_rules, 1, jul, any, 15, sep, any},
    {wales_rules, 1, jul, any, 31, aug, any},
    {wales_rules, 1, jan, any, 31, mar, any},
    {korea_rules, 2, jan, any, 28, feb, any},
    {korea_rules, 1, jul, any, 31, jul, any},
};

}  // namespace

// The span points at a constant array that lasts as long as the program, so callers may keep it
// without copying.
std::span<const WINDOW_ROW> window_rows() { return rows; }
