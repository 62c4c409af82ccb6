// Who each ruling body is: its name, discipline slot, strictness, area and the bodies of each slot there.
#include <iterator>

#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum NAME_KIND;
// Holds one constant row for each ruling body and hands rows out by index. The four numbers
// closing a row name the body for each discipline slot in its area, and N marks a slot without
// one. A row finds itself there at its own slot: the Belgian cup, body 5 in slot 1, has {4, 5, 1,
// 0}, with the league before it, then Europe and the international body. Denmark has N in slot 1,
// having no separate cup body, while the United States repeats 30 in the first three slots. Keep
// these lists alike in both rows of a country with two bodies.
constexpr std::uint8_t N = 255;

// clang-format off
const BODY_IDENTITY identities[] = {
    {0, "International", fixed, 0, 3, 10, nullptr, nullptr, {N, N, N, 0}},
    {1, "Europe", continent, 0, 2, 10, nullptr, "Europe", {N, N, 1, 0}},
    {2, nullptr, region, 12, 2, 10, nullptr, "South America", {N, N, 2, 0}},
    {3, "Argentina", nationality, 0, 0, 10, "Argentina", "South America", {3, N, 2, 0}},
    {4, "Belgian league", fixed, 0, 0, 5, "Belgium", "Europe", {4, 5, 1, 0}},
    {5, "Belgian cup", fixed, 0, 1, 5, "Belgium", "Europe", {4, 5, 1, 0}},
    {6, "Brazilian national", fixed, 0, 0, 5, "Brazil", "South America", {6, 7, 2, 0}},
    {7, "Brazilian regional", fixed, 0, 1, 5, "Brazil", "South America", {6, 7, 2, 0}},
    {8, "Denmark", nationality, 0, 0, 1, "Denmark", "Europe", {8, N, 1, 0}},
    {9, "England", nationality, 0, 0, 5, "England", "Europe", {9, N, 1, 0}},
    {10, "Finnish league", fixed, 0, 0, 7, "Finland", "Europe", {10, 11, 1, 0}},
    {11, "Finnish cup", fixed, 0, 1, 7, "Finland", "Europe", {10, 11, 1, 0}},
    {12, "France", nationality, 0, 0, 5, "France", "Europe", {12, N, 1, 0}},
    {13, "German league", fixed, 0, 0, 7, "Germany", "Europe", {13, 14, 1, 0}},
    {14, "German cup", fixed, 0, 1, 10, "Germany", "Europe", {13, 14, 1, 0}},
    {15, "Holland", nationality, 0, 0, 17, "Holland", "Europe", {15, N, 1, 0}},
    {16, "Ireland", nationality, 0, 0, 10, "Ireland", "Europe", {16, N, 1, 0}},
    {17, "Italian league", fixed, 0, 0, 8, "Italy", "Europe", {17, 18, 1, 0}},
    {18, "Italian cup", fixed, 0, 1, 8, "Italy", "Europe", {17, 18, 1, 0}},
    {19, "Japanese league", fixed, 0, 0, 10, "Japan", "Asia", {19, 20, N, 0}},
    {20, "Japanese cup", fixed, 0, 1, 10, "Japan", "Asia", {19, 20, N, 0}},
    {21, "Norwegian league", fixed, 0, 0, 10, "Norway", "Europe", {21, 22, 1, 0}},
    {22, "Norwegian cup", fixed, 0, 1, 10, "Norway", "Europe", {21, 22, 1, 0}},
    {23, "Portugal", nationality, 0, 0, 8, "Portugal", "Europe", {23, N, 1, 0}},
    {24, "Scottish league", fixed, 0, 0, 5, "Scotland", "Europe", {24, 25, 1, 0}},
    {25, "Scottish cup", fixed, 0, 1, 5, "Scotland", "Europe", {24, 25, 1, 0}},
    {26, "Spanish league", fixed, 0, 0, 10, "Spain", "Europe", {26, 27, 1, 0}},
    {27, "Spanish cup", fixed, 0, 1, 10, "Spain", "Europe", {26, 27, 1, 0}},
    {28, "Swedish league", fixed, 0, 0, 12, "Sweden", "Europe", {28, 29, 1, 0}},
    {29, "Swedish cup", fixed, 0, 1, 12, "Sweden", "Europe", {28, 29, 1, 0}},
    {30, "United States", fixed, 0, 0, 10, "United States", "North America", {30, 30, 30, 0}},
    {31, "Poland", nationality, 0, 0, 10, "Poland", "Europe", {31, N, 1, 0}},
    {32, "Greece", nationality, 0, 0, 10, "Greece", "Europe", {32, N, 1, 0}},
    {33, "Croatia", nationality, 0, 0, 10, "Croatia", "Europe", {33, N, 1, 0}},
    {34, "Australia", nationality, 0, 0, 10, "Australia", "Oceania", {34, N, 35, 0}},
    {35, nullptr, region, 10, 2, 10, nullptr, "Oceania", {N, N, 35, 0}},
    {36, "Northern Ireland", nationality, 0, 0, 5, "Northern Ireland", "Europe", {36, N, 1, 0}},
    {37, "Turkish league", fixed, 0, 0, 7, "Turkey", "Europe", {37, 38, 1, 0}},
    {38, "Turkish cup", fixed, 0, 1, 10, "Turkey", "Europe", {37, 38, 1, 0}},
    {39, "Russia", nationality, 0, 0, 8, "Russia", "Europe", {39, N, 1, 0}},
    {40, "Wales", nationality, 0, 0, 8, "Wales", "Europe", {40, N, 1, 0}},
    {41, nullptr, region, 2, 2, 10, nullptr, "Asia", {N, N, 41, 0}},
    {42, "South Korea", nationality, 0, 0, 8, "South Korea", "Asia", {42, N, 41, 0}},
};
// clang-format on
static_assert(std::size(identities) == ruling_body_count);

}  // namespace

// Gives a pointer into the constant table, so the caller neither owns nor frees it and it stays
// valid for the whole run. An index outside the table gives null: with the 43 rows here, -1 and 43
// both do, while 0 and 42 give the first and last rows.
const BODY_IDENTITY* ruling_body_identity(int index)
{
    // The index is used as a position and is not compared with the number stored in the row. Rows
    // must therefore stay in index order without gaps; the assertion above checks only how many
    // there are, so two swapped rows would still compile and give the wrong body.
    return index >= 0 && index < ruling_body_count ? &identities[index] : nullptr;
}
