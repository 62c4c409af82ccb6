// The bodies that keep points or match histories, the English dates and the bodies' own season ends.
#include <algorithm>

#include "tests/comp/discipline_world.h"

namespace {

// Feeds scripted match lines to the ruling bodies' process_cards and checks the points, tallies
// and match histories left in each player's record, and the bans added to the shared
// discipline.bans list. Tests set a record's starting state by hand, process one or more matches,
// then read the newest ban or, for France, the pending list. Bans pile up within a test, so
// several checks compare against the size taken before the call. Others pass a loose record to
// one_card_from_ban, or run new_season to see what survives. Months are 1-based in fixture_on and
// set_today but 0-based in DATE_from_dmy.
constexpr std::int32_t player = 5;
// Ids passed to body() and record() and stored in a ban's bodies list. Scotland has two because a
// cup red card also scores league points.
enum : int { denmark = 8, england = 9, france = 12, ireland = 16, scotland_league = 24, scotland_cup = 25, usa = 30,
             northern_ireland = 36 };

TEST_F(RULING_BODIES, a_danish_straight_red_card_adds_24_points)
{
    // Points held before the card. The totals after it are 24, 29, 30, 38, 44 and 55, and the ban
    // does not simply grow with them: 55 brings one match, 44 two.
    const struct {
        int points, matches;
    } rows[] = {{0, 1}, {5, 1}, {6, 2}, {14, 2}, {20, 2}, {31, 1}};
    for (const auto& row : rows) {
        record(denmark, player).points = static_cast<std::int16_t>(row.points);
        record(denmark, player).ban = -1;  // a linked ban would take the new one's matches
        const std::size_t before = discipline.bans.size();
        body(denmark).process_cards(line(player, 0, 1, 1, 255), fixture_on(10, 9, 2001));
        // Stops the test here if no ban was added; back() would otherwise read the previous row's
        // ban, or an empty list on the first row.
        ASSERT_EQ(discipline.bans.size(), before + 1) << row.points;
        EXPECT_EQ(+discipline.bans.back().matches, row.matches) << row.points;
        EXPECT_EQ(+discipline.bans.back().reason, ban_for_points);
        EXPECT_EQ(+discipline.bans.back().card_count, row.points + 24);
    }
    // Two bookings and a red card: 9 points plus the bookings' own.
    record(denmark, 6).points = 0;
    body(denmark).process_cards(line(6, 2, 1, 2, 5), fixture_on(10, 9, 2001));
    EXPECT_EQ(+record(denmark, 6).points, 9 + 3 + 4);
    DISCIPLINE_RECORD r{};
    r.points = 12;
    // The margin is three points: 41 + 3 reaches 44, and 12 is close enough where 11 is not.
    EXPECT_TRUE(body(denmark).one_card_from_ban(r, nullptr, nullptr, nullptr));
    r.points = 11;
    EXPECT_FALSE(body(denmark).one_card_from_ban(r, nullptr, nullptr, nullptr));
    r.points = 41;
    EXPECT_TRUE(body(denmark).one_card_from_ban(r, nullptr, nullptr, nullptr));  // 44 is next
}

// One booking on a given date. The tally is the count before that booking, and matches of 0 means
// that no ban may be added.
struct ENGLISH_CASE {
    const char* what;
    int tally;
    int day, month, year;
    int matches;
};

TEST_F(RULING_BODIES, english_booking_bans_keep_to_the_season_dates)
{
    // Season 2001/02: 1 March 2002; the second Sunday of April 2002 is the 14th, so the gate is Monday 15 April.
    const ENGLISH_CASE cases[] = {
        {"fifth before March", 4, 28, 2, 2002, 1},
        {"fifth from March", 4, 1, 3, 2002, 0},
        {"tenth on the second Sunday", 9, 14, 4, 2002, 2},
        {"tenth on the Monday after", 9, 15, 4, 2002, 0},
        {"fifteenth always", 14, 1, 5, 2002, 3},
    };
    for (const ENGLISH_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts one booking short of 5, 10 or 15, so the single card in the line lands
        // exactly on the threshold.
        record(england, player).yellow_cards = static_cast<std::uint8_t>(c.tally);
        record(england, player).ban = -1;
        const std::size_t before = discipline.bans.size();
        body(england).process_cards(line(player, 1), fixture_on(c.day, c.month, c.year));
        // The booking counts even when the date lets the player off the ban.
        EXPECT_EQ(record(england, player).yellow_cards, c.tally + 1);
        if (c.matches == 0) {
            EXPECT_EQ(discipline.bans.size(), before);
            continue;
        }
        ASSERT_EQ(discipline.bans.size(), before + 1);
        EXPECT_EQ(+discipline.bans.back().matches, c.matches);
        EXPECT_EQ(+discipline.bans.back().card_count, c.tally + 1);
    }
    // The tally goes on past a missed threshold to the next one.
    record(england, player).yellow_cards = 5;
    body(england).process_cards(line(player, 2), fixture_on(10, 11, 2001));
    EXPECT_TRUE(discipline.bans.size() > 0);
}

TEST_F(RULING_BODIES, english_red_cards_escalate_and_show_over_bookings)
{
    body(england).process_cards(line(player, 0, 1, 5, 255), fixture_on(10, 9, 2001));
    EXPECT_EQ(+discipline.bans.back().matches, 1);
    record(england, player).ban = -1;
    body(england).process_cards(line(player, 0, 1, 10, 255), fixture_on(10, 9, 2001));
    // The second red card of the season costs one match more than its offence alone, here 3 + 1.
    EXPECT_EQ(+discipline.bans.back().matches, 3 + 1);
    record(england, player).ban = -1;
    record(england, player).yellow_cards = 4;
    body(england).process_cards(line(player, 1, 1, 1, 5), fixture_on(10, 9, 2001));
    // One ban covers both offences: 1 match for the fifth booking before March, and 1 + 2 for a
    // red card that follows two earlier ones.
    EXPECT_EQ(+discipline.bans.back().matches, 1 + (1 + 2));
    EXPECT_EQ(+discipline.bans.back().reason, ban_for_red_cards);
    // Counts this match's red card, not the five bookings or the season's three red cards.
    EXPECT_EQ(+discipline.bans.back().card_count, 1);
    EXPECT_EQ(record(england, player).red_cards, 3);

    DISCIPLINE_RECORD r{};
    r.yellow_cards = 4;
    set_today(10, 2, 2002);
    EXPECT_TRUE(body(england).one_card_from_ban(r, nullptr, nullptr, nullptr));
    // Day 109 counts 1 January as day 0: 31 + 28 + 31 = 90 days before April, plus 19. That is
    // past the March gate, so a fifth booking no longer threatens a ban.
    set_today(20, 4, 2002);  // day 109 of the year
    EXPECT_FALSE(body(england).one_card_from_ban(r, nullptr, nullptr, nullptr));
    r.yellow_cards = 9;
    EXPECT_TRUE(body(england).one_card_from_ban(r, nullptr, nullptr, nullptr));
}


TEST_F(RULING_BODIES, french_window_holds_ten_matches)
{
    // Plays the given number of matches for one person, with a booking in each match numbered in
    // booked, and returns the size of the body's whole pending list, not that person's share.
    auto run = [&](std::int32_t person, int matches, std::initializer_list<int> booked) {
        for (int m = 1; m <= matches; ++m) {
            const bool card = std::find(booked.begin(), booked.end(), m) != booked.end();
            body(france).process_cards(line(person, card ? 1 : 0), fixture_on(10, 9, 2001));
        }
        return body(france).pending().size();
    };
    EXPECT_EQ(run(player, 10, {1, 5, 10}), 1u);
    const PENDING_BAN item = body(france).pending()[0];
    EXPECT_EQ(item.ban.reason, ban_for_yellow_cards);
    EXPECT_EQ(+item.ban.card_count, 3);
    EXPECT_EQ(DATE(item.effective), DATE::DATE_from_dmy(13, 8, 2001));  // next Thursday
    // Without the clearing, the same three bookings could count again towards another ban.
    EXPECT_EQ(record(france, player).history[0], 0);                       // window cleared
    // Still the first player's ban alone. Matches 1 and 11 are eleven apart counting both ends, so
    // the first booking has left the window when the third arrives.
    EXPECT_EQ(run(6, 11, {1, 5, 11}), 1u);
    // Every player line makes a record, cards or not.
    body(france).process_cards(line(7, 0), fixture_on(10, 9, 2001));
    EXPECT_NE(body(france).get_discipline_record(7, false), nullptr);
    // Two of the nine newest matches booked: one card away.
    DISCIPLINE_RECORD r{};
    // Bits 1 and 7. Bit 0 stands for the oldest of the ten matches, so both bookings are still in
    // the window after one more match.
    r.history[0] = 0x82;
    EXPECT_TRUE(body(france).one_card_from_ban(r, nullptr, nullptr, nullptr));
    // Bits 0 and 7. The next match pushes bit 0 out, so a booking then would make only two.
    r.history[0] = 0x81;
    EXPECT_FALSE(body(france).one_card_from_ban(r, nullptr, nullptr, nullptr));
}

TEST_F(RULING_BODIES, irish_clean_matches_wear_the_tally_down)
{
    body(ireland).process_cards(line(player, 1), fixture_on(10, 9, 2001));
    record(ireland, player).yellow_cards = 3;
    // Four clean matches after the booked one change nothing. The fifth takes one off the tally,
    // and the sixth takes off another without waiting for five more.
    for (int m = 1; m <= 4; ++m) body(ireland).process_cards(line(player, 0), fixture_on(10, 9, 2001));
    EXPECT_EQ(record(ireland, player).yellow_cards, 3);
    body(ireland).process_cards(line(player, 0), fixture_on(10, 9, 2001));
    EXPECT_EQ(record(ireland, player).yellow_cards, 2);
    body(ireland).process_cards(line(player, 0), fixture_on(10, 9, 2001));
    EXPECT_EQ(record(ireland, player).yellow_cards, 1);
    // Two bookings from 10: 11 brings 2 matches; the ban starts a fortnight later.
    record(ireland, player).yellow_cards = 10;
    body(ireland).process_cards(line(player, 2), fixture_on(10, 9, 2001));
    ASSERT_FALSE(discipline.bans.empty());
    EXPECT_EQ(+discipline.bans.back().matches, 2);
    // The ban records the threshold that was crossed, 11, although two bookings from 10 make 12.
    EXPECT_EQ(+discipline.bans.back().card_count, 11);
    // The fortnight runs from the game's current date, not from a date held in the ban.
    EXPECT_EQ(DATE(discipline.bans.back().start), game_state().today.add_days(14));
}

TEST_F(RULING_BODIES, northern_irish_points_take_the_highest_threshold)
{
    record(northern_ireland, player).points = 30;
    set_today(12, 9, 2001);  // a Wednesday: the ban starts on Monday the 17th
    body(northern_ireland).process_cards(line(player, 1, 1, 1, 9), fixture_on(12, 9, 2001));
    ASSERT_EQ(discipline.bans.size(), 1u);
    // The match adds 16 points to the 30. The ban is then the one for 42, the highest threshold
    // reached, and card_count holds that threshold while the record keeps the full 46.
    EXPECT_EQ(+record(northern_ireland, player).points, 46);
    EXPECT_EQ(discipline.bans[0].matches, 5);
    EXPECT_EQ(discipline.bans[0].reason, ban_for_points);
    EXPECT_EQ(+discipline.bans[0].card_count, 42);
    EXPECT_EQ(DATE(discipline.bans[0].start), DATE::DATE_from_dmy(17, 8, 2001));
    // 51 clears the points.
    record(northern_ireland, player).points = 48;
    record(northern_ireland, player).ban = -1;
    body(northern_ireland).process_cards(line(player, 1), fixture_on(12, 9, 2001));
    EXPECT_EQ(+record(northern_ireland, player).points, 0);
    EXPECT_EQ(+discipline.bans.back().matches, 6);

    DISCIPLINE_RECORD r{};
    r.points = 29;
    // Both start at 0, so the 2 and the 255 below can only have been written by the call.
    std::uint8_t matches = 0, days = 0;
    EXPECT_TRUE(body(northern_ireland).one_card_from_ban(r, &matches, &days, nullptr));
    EXPECT_EQ(matches, 2);
    EXPECT_EQ(days, 255);
    r.points = 33;
    EXPECT_FALSE(body(northern_ireland).one_card_from_ban(r, &matches, &days, nullptr));

    // The season end clears points only, whatever the ban's age.
    record(northern_ireland, player).points = 17;
    body(northern_ireland).new_season();
    EXPECT_EQ(+record(northern_ireland, player).points, 0);
    // The record stays in the body even though its points are gone.
    EXPECT_EQ(body(northern_ireland).count(), 1);
}

TEST_F(RULING_BODIES, a_scottish_cup_red_card_can_bring_the_two_body_points_ban)
{
    record(scotland_league, player).points = 4;
    // The cup red card adds 12 league points: 4 + 12 = 16, which brings a single ban listing both
    // bodies. The league points are then used up and go back to 0.
    body(scotland_cup).process_cards(line(player, 0, 1, 1, 255), fixture_on(10, 9, 2001));
    ASSERT_EQ(discipline.bans.size(), 1u);
    const BODY_BAN_RECORD ban = discipline.bans[0];
    EXPECT_EQ(ban.reason, ban_for_points);
    EXPECT_EQ(+ban.card_count, 16);
    EXPECT_EQ(ban.matches, 1);
    EXPECT_EQ(ban.bodies[0], scotland_league);
    EXPECT_EQ(ban.bodies[1], scotland_cup);
    EXPECT_EQ(+record(scotland_league, player).points, 0);
    // The low three bits of history[1] count this season's points bans, which lengthen later ones.
    EXPECT_EQ(record(scotland_league, player).history[1] & 7, 1);
    // Below 16 league points the cup bans for the red card itself.
    body(scotland_cup).process_cards(line(6, 0, 1, 1, 255), fixture_on(10, 9, 2001));
    EXPECT_EQ(+discipline.bans.back().reason, ban_for_red_cards);
    EXPECT_EQ(+record(scotland_league, 6).points, 12);
    // Two cup bookings bring a match; the tally keeps the remainder.
    record(scotland_cup, 7).yellow_cards = 1;
    body(scotland_cup).process_cards(line(7, 2), fixture_on(10, 9, 2001));
    EXPECT_EQ(+discipline.bans.back().matches, 1);
    // 1 + 2 = 3 bookings are recorded in the ban; two of them pay for the match and one stays in
    // the tally.
    EXPECT_EQ(+discipline.bans.back().card_count, 3);
    EXPECT_EQ(record(scotland_cup, 7).yellow_cards, 1);
}

TEST_F(RULING_BODIES, scottish_league_points_bans_grow_over_three_seasons)
{
    DISCIPLINE_RECORD& r = record(scotland_league, player);
    // Bits 3-5 hold last season's count and bits 0-2 the count of the season before.
    r.history[0] = (2 << 3) | 1;  // two points bans last season, one the season before
    r.points = 14;
    body(scotland_league).process_cards(line(player, 1, 0, 4), fixture_on(10, 9, 2001));
    ASSERT_EQ(discipline.bans.size(), 1u);
    // One match as the base, plus one for each of the three points bans already counted.
    EXPECT_EQ(discipline.bans[0].matches, 1 + 2 + 1);
    EXPECT_EQ(DATE(discipline.bans[0].start), game_state().today.add_days(14));
    std::uint8_t matches = 0;
    EXPECT_FALSE(body(scotland_league).one_card_from_ban(record(scotland_league, player), &matches, nullptr, nullptr));
    // The length is written even though the answer is false. The ban just given now counts too, so
    // the next would be 5 matches.
    EXPECT_EQ(matches, 1 + 2 + 1 + 1);
    // Each season end moves the counts on; three leave nothing.
    body(scotland_league).new_season();
    // This season's single ban moves into bits 3-5, last season's two move into bits 0-2, and the
    // oldest count drops out.
    EXPECT_EQ(record(scotland_league, player).history[0], (1 << 3) | 2);
    body(scotland_league).new_season();
    body(scotland_league).new_season();
    EXPECT_EQ(record(scotland_league, player).history[0] & 0x3F, 0);
    EXPECT_EQ(record(scotland_league, player).history[1] & 7, 0);
}

TEST_F(RULING_BODIES, an_american_above_20_points_is_banned_whenever_booked)
{
    record(usa, player).points = 19;
    body(usa).process_cards(line(player, 1, 0, 5), fixture_on(10, 9, 2001));
    ASSERT_EQ(discipline.bans.size(), 1u);
    EXPECT_EQ(+discipline.bans[0].card_count, 21);
    // The player's ban link is not cleared in between, yet a second entry is expected rather than
    // more matches on the first.
    body(usa).process_cards(line(player, 1, 0, 1), fixture_on(10, 9, 2001));
    EXPECT_EQ(discipline.bans.size(), 2u);
    record(usa, player).points = 30;
    body(usa).process_cards(line(player, 1, 0, 9), fixture_on(10, 9, 2001));
    EXPECT_EQ(+discipline.bans.back().card_count, 11);
    EXPECT_EQ(+record(usa, player).points, 23);
    DISCIPLINE_RECORD r{};
    r.points = 20;
    // At 20 any booking that scores takes the total above the limit.
    EXPECT_TRUE(body(usa).one_card_from_ban(r, nullptr, nullptr, nullptr));
}

TEST_F(RULING_BODIES, the_world_body_keeps_counts_and_recent_bans_at_its_season_end)
{
    record(0, 1).yellow_cards = 1;  // kept with its count
    record(0, 2);                   // no counts: released
    BODY_BAN_RECORD ban{};
    ban.matches = 1;
    ban.bodies[3] = 0;
    ban.start = DATE::DATE_from_dmy(1, 0, 1998);
    discipline.add_ban(3, ban);  // four years old: removed
    ban.start = DATE::DATE_from_dmy(1, 0, 1999);
    discipline.add_ban(4, ban);  // three years old: kept
    // Must come before new_season, which judges each ban's age against the current date.
    set_today(1, 6, 2002);
    body(0).new_season();
    EXPECT_NE(body(0).get_discipline_record(1, false), nullptr);
    EXPECT_EQ(body(0).get_discipline_record(2, false), nullptr);
    EXPECT_EQ(body(0).get_discipline_record(3, false), nullptr);
    // Removing ban 0 leaves its slot empty instead of shifting the list, so person 4's link to ban
    // 1 still holds.
    EXPECT_EQ(discipline.get_ban(0), nullptr);
    ASSERT_NE(body(0).get_discipline_record(4, false), nullptr);
    EXPECT_EQ(+body(0).get_discipline_record(4, false)->ban, 1);
    // Persons 1 and 4 remain: one for the booking count, the other for the recent ban.
    EXPECT_EQ(body(0).count(), 2);
}

}  // namespace
