// The ruling-body list: who each body is (its name, discipline slot, strictness, area and the bodies of each slot
// there) and its card rule, one row of the shared core; a body with rules of its own names its class.
#include <iterator>

#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum NAME_KIND;
using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;
// Marks a slot for which the area has no body. The value lies outside the index range 0 to 42, so
// it can't be taken for a body, and it is the same 255 that RULING_BODY gives its own slot_bodies
// before they are set.
constexpr std::uint8_t N = 255;

// The third booking brings a ban; the tally loses the three.
int brazil_tally(int total, std::int16_t& count)
{
    // Below three bookings nothing is due, and count is left as the caller had it. The test is
    // "less than" and not "unequal to 3", so a tally that has gone past 3, say 4, still brings the
    // ban.
    if (total < 3) return 0;
    // The count stays 3 even for a larger total. It has to agree with the take_off of 3 in both
    // Brazilian rows: a tally of 3 goes back to 0, one of 4 to 1.
    count = 3;
    return 1;
}

// The 3rd booking and every booking from the 5th on.
int holland_tally(int total, std::int16_t& count)
{
    // The count is the whole tally, not the bookings since the last ban, and it is written even
    // when the result is 0. Callers must go by the returned matches and not by a changed count.
    count = static_cast<std::int16_t>(total);
    // The conditional binds last, so both comparisons belong to its test. Totals 1, 2 and 4 give
    // 0, while 3, 5, 6 and 7 give 1 match each.
    return total == 3 || total >= 5 ? 1 : 0;
}
bool holland_one_card(int tally) { return tally == 2; }

// Totals 4 and 7, then every odd total from 9; the count is the bookings since the previous ban.
int italy_tally(int total, std::int16_t& count)
{
    // Each count is the distance to the ban before it: 4 - 0 = 4, then 7 - 4 = 3, then 9 - 7 = 2,
    // and 2 again for 11, 13 and so on. Totals between, such as 5 or 8, leave through the last
    // branch with count untouched.
    if (total == 4) count = 4;
    else if (total == 7) count = 3;
    else if (total >= 9 && total % 2 == 1) count = 2;
    else return 0;
    // Reached only when one of the branches above has set count; the ban is one match however high
    // the total.
    return 1;
}
// True when tally + 1 is a total that italy_tally punishes: 3 leads to 4, 6 to 7, 8 to 9 and 10 to
// 11. The even test has to start above 7, or a tally of 4 would answer true although the 5th
// booking brings nothing. A change to the totals above must be made here too.
bool italy_one_card(int tally) { return tally == 3 || tally == 6 || (tally > 7 && tally % 2 == 0); }

// Totals 3 and 5, then every booking after.
int norway_league_tally(int total, std::int16_t& count)
{
    // Only total 4 is a gap after the first ban. The counts follow from the distances: 3 bookings
    // to the first ban, 5 - 3 = 2 to the second, then 1 each for 6, 7 and later.
    if (total == 3) count = 3;
    else if (total == 5) count = 2;
    else if (total > 5) count = 1;
    else return 0;
    // One match for each punished total; the lower totals and 4 have already returned 0.
    return 1;
}
// The mirror of norway_league_tally one booking earlier: 2 leads to 3, 4 to 5 and 5 to 6. A tally
// of 3 is left out because the 4th booking is free.
bool norway_league_one_card(int tally) { return tally == 2 || tally >= 4; }

// Every booking from the 2nd on.
int norway_cup_tally(int total, std::int16_t& count)
{
    // A single booking, or none, brings nothing and leaves count alone.
    if (total < 2) return 0;
    // The first ban covers both bookings that led to it; after that each booking brings its own
    // ban, so total 3 gives a count of 1, as does total 4.
    count = total == 2 ? 2 : 1;
    return 1;
}
bool norway_cup_one_card(int tally) { return tally == 1; }

// Total 3, then every odd total from 5.
int sweden_tally(int total, std::int16_t& count)
{
    // The first ban uses up three bookings and each later one two: total 3 gives count 3, total 5
    // gives 2 and total 7 gives 2. Even totals, and a total of 1, return 0 without touching count.
    if (total == 3) count = 3;
    else if (total >= 5 && total % 2 == 1) count = 2;
    else return 0;
    return 1;
}
// Every punished total is odd, so an even tally is one booking short: 2 leads to 3 and 4 to 5.
// Zero is even as well and has to be ruled out, since a first booking brings no ban.
bool sweden_one_card(int tally) { return tally != 0 && tally % 2 == 0; }

// Totals 4 and 7 bring 1 match, every even total from 10 brings 2.
int poland_tally(int total, std::int16_t& count)
{
    // Set before any test, so count holds the full tally even when no ban follows.
    count = static_cast<std::int16_t>(total);
    // The two early totals are tested by themselves, as the even rule below covers neither: 4 lies
    // under its start of 10 and 7 is odd.
    if (total == 4 || total == 7) return 1;
    // From here the ban doubles: 10, 12 and 14 bring 2 matches, while 8, 9, 11 and 13 bring none.
    return total >= 10 && total % 2 == 0 ? 2 : 0;
}
// Each true tally is one below a total that poland_tally punishes: 3, 6 and 9 lead to 4, 7 and 10,
// and 11 to 12. The general odd test must not begin lower, since a tally of 5 or 7 would then be
// true although totals 6 and 8 are free.
bool poland_one_card(int tally) { return tally == 3 || tally == 6 || tally == 9 || (tally >= 11 && tally % 2 == 1); }

// Multiples of 3 bring a match for every 3 bookings.
int greece_tally(int total, std::int16_t& count)
{
    // Zero divides by 3 without remainder, so it is refused by name; otherwise count would be
    // overwritten for a player with no bookings.
    if (total <= 0 || total % 3 != 0) return 0;
    // The count is the whole tally, so the second ban reports 6 bookings and not 3.
    count = static_cast<std::int16_t>(total);
    // The length grows with the tally and has no upper limit here: 3 bookings bring 1 match, 6
    // bring 2 and 9 bring 3.
    return total / 3;
}

// Total 5, then every odd total from 7.
int australia_tally(int total, std::int16_t& count)
{
    // The full tally, written whether or not a ban follows from it.
    count = static_cast<std::int16_t>(total);
    // Totals 5, 7 and 9 bring one match; 6 and 8 bring none. The inner brackets tie the odd test
    // to totals from 7, which keeps 1 and 3 free.
    return total == 5 || (total >= 7 && total % 2 == 1) ? 1 : 0;
}
// One booking short of australia_tally's totals: 4 leads to 5, 6 to 7 and 8 to 9. A tally of 2
// stays false because the 3rd booking is free.
bool australia_one_card(int tally) { return tally == 4 || (tally >= 6 && tally % 2 == 0); }

// The fourth booking brings a ban; the tally loses the four.
int russia_tally(int total, std::int16_t& count)
{
    // A tally beyond 4 still brings the ban, so one that passes 4 without stopping on it is not
    // missed.
    if (total < 4) return 0;
    // This must stay equal to take_off in the Russian row: with 4 taken off, a tally of 4 starts
    // again at 0 and one of 5 at 1.
    count = 4;
    return 1;
}
// One value is enough because the tally drops by four at each ban and so starts over, unlike the
// tallies that run on through the season.
bool russia_one_card(int tally) { return tally == 3; }

// Totals 3, 5, 7 ...: count 3 at the first, 2 after.
int korea_tally(int total, std::int16_t& count)
{
    // The lower bound keeps out a total of 1, which is odd as well. Totals 4 and 6 fall out by the
    // even test, and count is untouched in both cases.
    if (total < 3 || total % 2 == 0) return 0;
    // Total 3 covers all three bookings so far; 5 covers those since 3, and 7 those since 5, two
    // each.
    count = total == 3 ? 3 : 2;
    return 1;
}
bool korea_one_card(int tally) { return tally % 3 == 2; }

// clang-format off
const RULING_BODY_ROW ruling_body_list_rows[] = {
    {.index = 0, .name = "International", .naming = fixed, .slot = 3, .strictness = 10, .slot_bodies = {N, N, N, 0},
     .rule = {.booking_ban = &every_multiple<2>, .one_card = &odd_tally}, .make = make_rb_international},
    {.index = 1, .name = "Europe", .naming = continent, .slot = 2, .strictness = 10, .continent = "Europe",
     .slot_bodies = {N, N, 1, 0},
     .rule = {.booking_ban = &every_multiple<3>, .one_card = &next_is_multiple<3>}},
    {.index = 2, .naming = region, .region = 12, .slot = 2, .strictness = 10, .continent = "South America",
     .slot_bodies = {N, N, 2, 0},
     .rule = {.booking_ban = &every_multiple<2>, .one_card = &odd_tally}},
    {.index = 3, .name = "Argentina", .naming = nationality, .slot = 0, .strictness = 10, .nation = "Argentina",
     .continent = "South America", .slot_bodies = {3, N, 2, 0},
     .rule = {.counting = all, .booking_ban = &every_multiple<5>, .one_card = &next_is_multiple<5>}},
    {.index = 4, .name = "Belgian league", .naming = fixed, .slot = 0, .strictness = 5, .nation = "Belgium",
     .continent = "Europe", .slot_bodies = {4, 5, 1, 0},
     .rule = {.booking_ban = &every_multiple<3>, .red = only_with_booking, .conduct = next_15th,
     .one_card = &next_is_multiple<3>}},
    {.index = 5, .name = "Belgian cup", .naming = fixed, .slot = 1, .strictness = 5, .nation = "Belgium",
     .continent = "Europe", .slot_bodies = {4, 5, 1, 0},
     .rule = {.booking_ban = &every_multiple<3>, .conduct = next_15th, .one_card = &next_is_multiple<3>}},
    {.index = 6, .name = "Brazilian national", .naming = fixed, .slot = 0, .strictness = 5, .nation = "Brazil",
     .continent = "South America", .slot_bodies = {6, 7, 2, 0},
     .rule = {.counting = all, .booking_ban = &brazil_tally, .take_off = 3, .bookings_only_without_red = true,
     .red = brazil, .conduct = in_seven_days, .one_card = &next_is_multiple<3>}},
    {.index = 7, .name = "Brazilian regional", .naming = fixed, .slot = 1, .strictness = 5, .nation = "Brazil",
     .continent = "South America", .slot_bodies = {6, 7, 2, 0},
     .rule = {.counting = all, .booking_ban = &brazil_tally, .take_off = 3, .bookings_only_without_red = true,
     .red = brazil, .conduct = in_seven_days, .one_card = &next_is_multiple<3>}},
    {.index = 8, .name = "Denmark", .naming = nationality, .slot = 0, .strictness = 1, .nation = "Denmark",
     .continent = "Europe", .slot_bodies = {8, N, 1, 0}, .make = make_rb_denmark},
    {.index = 9, .name = "England", .naming = nationality, .slot = 0, .strictness = 5, .nation = "England",
     .continent = "Europe", .slot_bodies = {9, N, 1, 0}, .make = make_rb_england},
    {.index = 10, .name = "Finnish league", .naming = fixed, .slot = 0, .strictness = 7, .nation = "Finland",
     .continent = "Europe", .slot_bodies = {10, 11, 1, 0},
     .rule = {.booking_ban = &every_multiple<3>, .conduct = in_seven_days, .red_card_last = true,
     .one_card = &next_is_multiple<3>}},
    {.index = 11, .name = "Finnish cup", .naming = fixed, .slot = 1, .strictness = 7, .nation = "Finland",
     .continent = "Europe", .slot_bodies = {10, 11, 1, 0},
     .rule = {.booking_ban = &every_multiple<3>, .conduct = in_seven_days, .red_card_last = true,
     .one_card = &next_is_multiple<3>}},
    {.index = 12, .name = "France", .naming = nationality, .slot = 0, .strictness = 5, .nation = "France",
     .continent = "Europe", .slot_bodies = {12, N, 1, 0}, .make = make_rb_france},
    {.index = 13, .name = "German league", .naming = fixed, .slot = 0, .strictness = 7, .nation = "Germany",
     .continent = "Europe", .slot_bodies = {13, 14, 1, 0},
     .rule = {.booking_ban = &every_multiple<5>, .red = germany, .conduct = in_seven_days, .red_card_last = true,
     .one_card = &next_is_multiple<5>}},
    {.index = 14, .name = "German cup", .naming = fixed, .slot = 1, .strictness = 10, .nation = "Germany",
     .continent = "Europe", .slot_bodies = {13, 14, 1, 0},
     .rule = {.booking_ban = &every_multiple<5>, .red = germany, .conduct = in_seven_days, .red_card_last = true,
     .one_card = &next_is_multiple<5>}},
    {.index = 15, .name = "Holland", .naming = nationality, .slot = 0, .strictness = 17, .nation = "Holland",
     .continent = "Europe", .slot_bodies = {15, N, 1, 0},
     .rule = {.counting = one_by_one, .booking_ban = &holland_tally, .conduct = next_thursday, .red_card_last = true,
     .one_card = &holland_one_card}},
    {.index = 16, .name = "Ireland", .naming = nationality, .slot = 0, .strictness = 10, .nation = "Ireland",
     .continent = "Europe", .slot_bodies = {16, N, 1, 0}, .make = make_rb_ireland},
    {.index = 17, .name = "Italian league", .naming = fixed, .slot = 0, .strictness = 8, .nation = "Italy",
     .continent = "Europe", .slot_bodies = {17, 18, 1, 0},
     .rule = {.booking_ban = &italy_tally, .conduct = next_thursday, .conduct_only_grave = true,
     .one_card = &italy_one_card}},
    {.index = 18, .name = "Italian cup", .naming = fixed, .slot = 1, .strictness = 8, .nation = "Italy",
     .continent = "Europe", .slot_bodies = {17, 18, 1, 0},
     .rule = {.booking_ban = &every_multiple<2>, .conduct = next_thursday, .conduct_only_grave = true,
     .one_card = &odd_tally}},
    {.index = 19, .name = "Japanese league", .naming = fixed, .slot = 0, .strictness = 10, .nation = "Japan",
     .continent = "Asia", .slot_bodies = {19, 20, N, 0},
     .rule = {.counting = all, .booking_ban = &every_multiple<3>, .red = japan_league, .red_card_last = true,
     .one_card = &next_is_multiple<3>}},
    {.index = 20, .name = "Japanese cup", .naming = fixed, .slot = 1, .strictness = 10, .nation = "Japan",
     .continent = "Asia", .slot_bodies = {19, 20, N, 0},
     .rule = {.counting = all, .booking_ban = &every_multiple<2>, .red = japan_cup, .red_card_last = true,
     .one_card = &odd_tally}},
    {.index = 21, .name = "Norwegian league", .naming = fixed, .slot = 0, .strictness = 10, .nation = "Norway",
     .continent = "Europe", .slot_bodies = {21, 22, 1, 0},
     .rule = {.booking_ban = &norway_league_tally, .bookings_only_without_red = true,
     .one_card = &norway_league_one_card}},
    {.index = 22, .name = "Norwegian cup", .naming = fixed, .slot = 1, .strictness = 10, .nation = "Norway",
     .continent = "Europe", .slot_bodies = {21, 22, 1, 0},
     .rule = {.booking_ban = &norway_cup_tally, .bookings_only_without_red = true, .one_card = &norway_cup_one_card}},
    {.index = 23, .name = "Portugal", .naming = nationality, .slot = 0, .strictness = 8, .nation = "Portugal",
     .continent = "Europe", .slot_bodies = {23, N, 1, 0},
     .rule = {.booking_ban = &every_multiple<5>, .conduct = tomorrow, .one_card = &next_is_multiple<5>},
     .make = make_rb_portugal},
    {.index = 24, .name = "Scottish league", .naming = fixed, .slot = 0, .strictness = 5, .nation = "Scotland",
     .continent = "Europe", .slot_bodies = {24, 25, 1, 0}, .make = make_rb_scotland_league},
    {.index = 25, .name = "Scottish cup", .naming = fixed, .slot = 1, .strictness = 5, .nation = "Scotland",
     .continent = "Europe", .slot_bodies = {24, 25, 1, 0}, .make = make_rb_scotland_cup},
    {.index = 26, .name = "Spanish league", .naming = fixed, .slot = 0, .strictness = 10, .nation = "Spain",
     .continent = "Europe", .slot_bodies = {26, 27, 1, 0},
     .rule = {.booking_ban = &every_multiple<5>, .conduct = tomorrow, .one_card = &next_is_multiple<5>}},
    {.index = 27, .name = "Spanish cup", .naming = fixed, .slot = 1, .strictness = 10, .nation = "Spain",
     .continent = "Europe", .slot_bodies = {26, 27, 1, 0},
     .rule = {.booking_ban = &every_multiple<2>, .conduct = tomorrow, .one_card = &odd_tally}},
    {.index = 28, .name = "Swedish league", .naming = fixed, .slot = 0, .strictness = 12, .nation = "Sweden",
     .continent = "Europe", .slot_bodies = {28, 29, 1, 0},
     .rule = {.booking_ban = &sweden_tally, .conduct = tomorrow, .one_card = &sweden_one_card}},
    {.index = 29, .name = "Swedish cup", .naming = fixed, .slot = 1, .strictness = 12, .nation = "Sweden",
     .continent = "Europe", .slot_bodies = {28, 29, 1, 0},
     .rule = {.booking_ban = &sweden_tally, .red = only_with_two_bookings, .conduct = tomorrow,
     .one_card = &sweden_one_card}},
    {.index = 30, .name = "United States", .naming = fixed, .slot = 0, .strictness = 10, .nation = "United States",
     .continent = "North America", .slot_bodies = {30, 30, 30, 0}, .make = make_rb_usa},
    {.index = 31, .name = "Poland", .naming = nationality, .slot = 0, .strictness = 10, .nation = "Poland",
     .continent = "Europe", .slot_bodies = {31, N, 1, 0},
     .rule = {.counting = one_by_one, .booking_ban = &poland_tally, .conduct = next_thursday, .red_card_last = true,
     .one_card = &poland_one_card}},
    {.index = 32, .name = "Greece", .naming = nationality, .slot = 0, .strictness = 10, .nation = "Greece",
     .continent = "Europe", .slot_bodies = {32, N, 1, 0},
     .rule = {.counting = one_by_one, .booking_ban = &greece_tally, .conduct = next_thursday, .red_card_last = true,
     .one_card = &next_is_multiple<3>}},
    {.index = 33, .name = "Croatia", .naming = nationality, .slot = 0, .strictness = 10, .nation = "Croatia",
     .continent = "Europe", .slot_bodies = {33, N, 1, 0},
     .rule = {.counting = one_by_one, .booking_ban = &every_multiple<3>, .conduct = next_thursday,
     .red_card_last = true, .one_card = &next_is_multiple<3>}},
    {.index = 34, .name = "Australia", .naming = nationality, .slot = 0, .strictness = 10, .nation = "Australia",
     .continent = "Oceania", .slot_bodies = {34, N, 35, 0},
     .rule = {.booking_ban = &australia_tally, .bookings_only_with_one = true, .red = australia, .red_card_last = true,
     .one_card = &australia_one_card}},
    {.index = 35, .naming = region, .region = 10, .slot = 2, .strictness = 10, .continent = "Oceania",
     .slot_bodies = {N, N, 35, 0},
     .rule = {.booking_ban = &every_multiple<3>, .one_card = &next_is_multiple<3>}},
    {.index = 36, .name = "Northern Ireland", .naming = nationality, .slot = 0, .strictness = 5,
     .nation = "Northern Ireland", .continent = "Europe", .slot_bodies = {36, N, 1, 0},
     .make = make_rb_northern_ireland},
    {.index = 37, .name = "Turkish league", .naming = fixed, .slot = 0, .strictness = 7, .nation = "Turkey",
     .continent = "Europe", .slot_bodies = {37, 38, 1, 0},
     .rule = {.booking_ban = &every_multiple<4>, .conduct = tomorrow, .one_card = &next_is_multiple<4>}},
    {.index = 38, .name = "Turkish cup", .naming = fixed, .slot = 1, .strictness = 10, .nation = "Turkey",
     .continent = "Europe", .slot_bodies = {37, 38, 1, 0},
     .rule = {.booking_ban = &every_multiple<4>, .conduct = tomorrow, .one_card = &next_is_multiple<4>}},
    {.index = 39, .name = "Russia", .naming = nationality, .slot = 0, .strictness = 8, .nation = "Russia",
     .continent = "Europe", .slot_bodies = {39, N, 1, 0},
     .rule = {.counting = all, .booking_ban = &russia_tally, .take_off = 4, .conduct = next_thursday,
     .red_card_last = true, .one_card = &russia_one_card}},
    {.index = 40, .name = "Wales", .naming = nationality, .slot = 0, .strictness = 8, .nation = "Wales",
     .continent = "Europe", .slot_bodies = {40, N, 1, 0},
     .rule = {.booking_ban = &every_multiple<5>, .conduct = tomorrow, .one_card = &next_is_multiple<5>}},
    {.index = 41, .naming = region, .region = 2, .slot = 2, .strictness = 10, .continent = "Asia",
     .slot_bodies = {N, N, 41, 0},
     .rule = {.booking_ban = &every_multiple<2>, .one_card = &odd_tally}},
    {.index = 42, .name = "South Korea", .naming = nationality, .slot = 0, .strictness = 8, .nation = "South Korea",
     .continent = "Asia", .slot_bodies = {42, N, 41, 0},
     .rule = {.counting = all, .booking_ban = &korea_tally, .conduct = tomorrow, .one_card = &korea_one_card}},
};
// clang-format on
static_assert(std::size(ruling_body_list_rows) == ruling_body_count);

}  // namespace

// Looks a row up by its place in the array and not by its index field, so the rows must stay in
// index order, 0 to 42. The assertion on the array checks only how many there are; two swapped
// rows would still compile and give each body the other's rules.
const RULING_BODY_ROW* ruling_body_row(int index)
{
    // An index outside the list gives null. The pointer otherwise leads into the constant array,
    // so it stays valid for the whole run and must not be deleted.
    return index >= 0 && index < ruling_body_count ? &ruling_body_list_rows[index] : nullptr;
}

// Makes a new body for the index and hands its ownership to the caller. It holds no records or
// pending bans of a saved game; RULING_BODY_TABLE::create_body loads those afterwards.
std::unique_ptr<RULING_BODY> create_ruling_body(int index)
{
    const RULING_BODY_ROW* row = ruling_body_row(index);
    // Null tells the caller that the index has no body; create_body turns it into false.
    if (!row) return nullptr;
    // The row's own maker goes first, even where the row also fills in a rule, as International
    // and Portugal do. Rows such as Denmark and England give no rule at all, so their card
    // handling has to come from the class made here.
    if (row->make) return row->make(*row);
    // The remaining rows share one class and differ only in their data, so a new body without
    // special rules needs a row and no class.
    return std::make_unique<TABLE_RULING_BODY>(*row);
}
