// The bodies' card rules: booking tallies and their bans, red cards, conduct bans and the one-card warnings.
#include "tests/comp/discipline_world.h"

namespace {

constexpr std::int32_t card_rules_player = 5;

// One player's line in one match, the tallies before it and what should follow. When matches is 0,
// reason and count are not checked. In the codes, 255 stands for none. Reason 1 is a ban for
// bookings and 2 one for a red card.
struct CARD_CASE {
    const char* what;
    int body;
    int tally;        // yellow cards on the record before the match
    int red_before;   // red cards on the record before the match
    int yellows;
    int red;
    int first_code;
    int second_code;
    int matches;      // of the immediate ban, 0 none
    int reason;
    int count;
    int tally_after;
};

// clang-format off
const CARD_CASE card_cases[] = {
    {"per match: a fifth booked match bans", 40, 4, 0, 2, 0, 1, 1, 1, 1, 5, 5},
    {"per match: two bookings count once", 40, 2, 0, 2, 0, 1, 1, 0, 0, 0, 3},
    {"all at once steps over the threshold", 3, 4, 0, 2, 0, 1, 1, 0, 0, 0, 6},
    {"one by one passes the threshold", 33, 2, 0, 2, 0, 1, 1, 1, 1, 4, 4},
    {"booking ban then red card: bookings show", 40, 4, 0, 1, 1, 1, 1, 2, 1, 5, 5},
    {"red card last: the red card shows", 10, 2, 0, 1, 1, 1, 1, 2, 2, 1, 3},
    {"Brazilian tally loses three at a ban", 6, 2, 0, 2, 0, 1, 1, 1, 1, 3, 1},
    {"Brazilian bookings not counted beside a red card", 6, 2, 0, 1, 1, 1, 1, 1, 2, 1, 2},
    {"Russian tally loses four", 39, 3, 0, 1, 0, 1, 1, 1, 1, 4, 0},
    {"Dutch third booking", 15, 2, 0, 1, 0, 1, 1, 1, 1, 3, 3},
    {"Dutch fourth booking is free", 15, 3, 0, 1, 0, 1, 1, 0, 0, 0, 4},
    {"Dutch fifth booking", 15, 4, 0, 1, 0, 1, 1, 1, 1, 5, 5},
    {"Italian league seventh booked match", 17, 6, 0, 1, 0, 1, 1, 1, 1, 3, 7},
    {"Italian league ninth booked match", 17, 8, 0, 1, 0, 1, 1, 1, 1, 2, 9},
    {"Japanese cup: red for a second booking brings nothing", 20, 0, 0, 2, 1, 1, 1, 1, 1, 2, 2},
    {"Japanese cup: code 11 straight red", 20, 0, 0, 0, 1, 11, 255, 3, 2, 1, 0},
    {"Japanese league: red with no code", 19, 0, 0, 0, 1, 255, 255, 1, 2, 1, 0},
    {"Japanese league: other code brings nothing", 19, 0, 0, 0, 1, 5, 255, 0, 0, 0, 0},
    {"Belgian league: straight red brings no match at once", 4, 0, 0, 0, 1, 11, 255, 0, 0, 0, 0},
    {"Belgian league: red with a booking", 4, 0, 0, 1, 1, 1, 9, 1, 2, 1, 1},
    {"Swedish cup: red after one booking", 29, 0, 0, 1, 1, 1, 9, 0, 0, 0, 1},
    {"Swedish cup: red after two bookings", 29, 0, 0, 2, 1, 1, 1, 1, 2, 1, 1},
    {"Swedish league third and fifth", 28, 4, 0, 1, 0, 1, 1, 1, 1, 2, 5},
    {"Norway league: booking after the fifth", 21, 5, 0, 1, 0, 1, 1, 1, 1, 1, 6},
    {"Norway cup: second booking", 22, 1, 0, 1, 0, 1, 1, 1, 1, 2, 2},
    {"Polish tenth booking: two matches", 31, 9, 0, 1, 0, 1, 1, 2, 1, 10, 10},
    {"Greek sixth booking: two matches", 32, 5, 0, 1, 0, 1, 1, 2, 1, 6, 6},
    {"Australian two bookings not counted", 34, 4, 0, 2, 0, 1, 1, 0, 0, 0, 4},
    {"Australian fifth", 34, 4, 0, 1, 0, 1, 1, 1, 1, 5, 5},
    {"Australian third red card: two matches", 34, 0, 2, 0, 1, 1, 255, 2, 2, 1, 0},
    {"Korean fifth at once", 42, 3, 0, 2, 0, 1, 1, 1, 1, 2, 5},
    {"Korean fourth at once", 42, 2, 0, 2, 0, 1, 1, 0, 0, 0, 4},
    {"Turkish fourth", 37, 3, 0, 1, 0, 1, 1, 1, 1, 4, 4},
    {"world body: every even total", 0, 1, 0, 1, 0, 1, 1, 1, 1, 2, 2},
    {"European third", 1, 2, 0, 1, 0, 1, 1, 1, 1, 3, 3},
};
// clang-format on

TEST_F(RULING_BODIES, card_rules_give_the_rows_bans)
{
    // The cases share one world and one player, and several use the same body, so each pass sets
    // up its own tallies. The list of bans keeps growing from case to case, which is why it is
    // compared with its size beforehand, while the news is emptied and can be counted from zero.
    for (const CARD_CASE& c : card_cases) {
        SCOPED_TRACE(c.what);
        discipline.news.clear();
        const std::size_t bans_before = discipline.bans.size();
        DISCIPLINE_RECORD& r = record(c.body, card_rules_player);
        r.yellow_cards = static_cast<std::uint8_t>(c.tally);
        r.red_cards = static_cast<std::uint8_t>(c.red_before);
        // Drops the link to a ban that an earlier case for the same body may have left on the
        // record.
        r.ban = -1;
        body(c.body).process_cards(line(card_rules_player, c.yellows, c.red, c.first_code, c.second_code), fixture_on(10, 9, 2001));
        // The tally is checked before the early exit, so cases without a ban test it too. For the
        // first Brazilian row, 2 before the match plus 2 bookings less the 3 taken off at the ban
        // leaves 1.
        EXPECT_EQ(body(c.body).get_discipline_record(card_rules_player, false)->yellow_cards, c.tally_after);
        if (c.matches == 0) {
            EXPECT_EQ(discipline.bans.size(), bans_before);
            continue;
        }
        ASSERT_EQ(discipline.bans.size(), bans_before + 1);
        // The new ban is the last in the list, and it is copied so the checks below read one fixed
        // record.
        const BODY_BAN_RECORD ban = discipline.bans.back();
        EXPECT_EQ(ban.matches, c.matches);
        EXPECT_EQ(ban.reason, c.reason);
        // The unary plus passes a promoted copy instead of a reference to the field, so a
        // byte-sized value also prints as a number when the check fails.
        EXPECT_EQ(+ban.card_count, c.count);
        // These bans are measured in matches, so the length in days stays at -1.
        EXPECT_EQ(+ban.days, -1);
        EXPECT_EQ(ban.served, 0);
        // A ban has one entry for each slot, and a body writes its own index into the entry of its
        // slot.
        EXPECT_EQ(ban.bodies[body(c.body).slot], c.body);
        EXPECT_EQ(DATE(ban.start), game_state().today);
        EXPECT_EQ(ban.flags, 0);  // the line's last flag byte is set
        ASSERT_EQ(discipline.news.size(), 1u);
        // The ban is linked to the person's record.
        EXPECT_EQ(+body(c.body).get_discipline_record(card_rules_player, false)->ban, static_cast<std::int16_t>(discipline.bans.size() - 1));
    }
}

TEST_F(RULING_BODIES, a_clear_last_flag_sets_bit_2_of_the_ban)
{
    // The final argument clears the line's last flag, which the calls without that argument leave
    // set.
    body(40).process_cards(line(card_rules_player, 0, 1, 1, 255, 0), fixture_on(10, 9, 2001));
    ASSERT_EQ(discipline.bans.size(), 1u);
    EXPECT_EQ(discipline.bans[0].flags, ban_line_flag_clear);
}

TEST_F(RULING_BODIES, a_straight_german_red_card_bars_in_both_german_bodies)
{
    body(13).process_cards(line(card_rules_player, 0, 1, 1, 255), fixture_on(10, 9, 2001));
    ASSERT_EQ(discipline.bans.size(), 1u);
    // The two German bodies use different slots, 0 and 1, which is how one ban can name both of
    // them.
    EXPECT_EQ(discipline.bans[0].bodies[0], 13);
    EXPECT_EQ(discipline.bans[0].bodies[1], 14);
    // Only body 13 processed the cards, yet body 14's record is linked as well; 0 is the position
    // of the first ban, not a sign of none.
    EXPECT_EQ(+body(14).get_discipline_record(card_rules_player, false)->ban, 0);
    // After a booking only the league body holds it.
    body(13).process_cards(line(6, 1, 1, 1, 1), fixture_on(10, 9, 2001));
    // Player 6 starts without the first player's ban, so this result depends only on the booking
    // beside the red card.
    EXPECT_EQ(discipline.bans[1].bodies[1], no_body);
}

// The expected date is written with months from 1, and it is left at zeros where no ban is due.
struct CONDUCT_CASE {
    int body;
    int code;
    int matches;  // 0 none
    int day, month, year;
};

// Bans for conduct go into the body's own pending list with the date they take effect, so this
// test looks there and not in discipline.bans.
TEST_F(RULING_BODIES, conduct_bans_wait_for_the_bodys_date)
{
    // This helper counts months from 1. The day is chosen to separate the rules: the 15th has
    // passed and rolls into January, the 24th is still ahead in December, and "next Thursday" has
    // to mean a week later, because today is a Thursday itself.
    set_today(20, 12, 2001);  // a Thursday
    // clang-format off
    const CONDUCT_CASE cases[] = {
        {40, 9, 2, 21, 12, 2001},   // tomorrow; strictness 8
        {4, 9, 1, 15, 1, 2002},     // next 15th, rolling into January
        {4, 10, 2, 15, 1, 2002},
        {4, 11, 6, 15, 1, 2002},
        {8, 11, 4, 24, 12, 2001},   // next 24th, strictness 1
        {8, 9, 0, 0, 0, 0},         // too lenient for code 9
        {15, 10, 5, 27, 12, 2001},  // next Thursday, strictness 17
        {10, 11, 6, 27, 12, 2001},  // in seven days
        {17, 9, 0, 0, 0, 0},        // Italy: only codes 10 and 11
        {17, 10, 2, 27, 12, 2001},
        {9, 11, 0, 0, 0, 0},        // England makes none
    };
    // clang-format on
    for (const CONDUCT_CASE& c : cases) {
        // Body and code share one number in the trace: body 15 with code 10 shows as 1510.
        SCOPED_TRACE(c.body * 100 + c.code);
        const std::size_t before = body(c.body).pending().size();
        // A red card without bookings, so the first code is the one that counts. Body 4 comes up
        // three times and its pending list grows, hence the comparison with the size before the
        // call.
        body(c.body).process_cards(line(card_rules_player, 0, 1, c.code, 255), fixture_on(20, 12, 2001));
        if (c.matches == 0) {
            EXPECT_EQ(body(c.body).pending().size(), before);
            continue;
        }
        ASSERT_EQ(body(c.body).pending().size(), before + 1);
        const PENDING_BAN item = body(c.body).pending().back();
        EXPECT_EQ(item.ban.matches, c.matches);
        EXPECT_EQ(item.ban.reason, ban_for_misconduct);
        // The table's month is lowered by one because DATE_from_dmy counts from 0, so 12 becomes
        // 11 for December.
        EXPECT_EQ(DATE(item.effective), DATE::DATE_from_dmy(static_cast<std::int16_t>(c.day), static_cast<std::int8_t>(c.month - 1),
                                                             static_cast<std::uint16_t>(c.year)));
        EXPECT_EQ(+item.person, card_rules_player);
        EXPECT_EQ(item.ban.bodies[body(c.body).slot], c.body);
    }
}

// Calls make_conduct_ban directly, so the length of the ban can be tested without the body's rule
// for the starting date.
TEST_F(RULING_BODIES, conduct_ban_matches_follow_strictness)
{
    struct ROW {
        int strictness, code, matches;
    };
    // Samples on both sides of several steps: code 9 gives nothing at strictness 2 and one match
    // at 3, code 10 goes from one match at 4 to two at 5. Code 11 already brings four matches at
    // strictness 1, and code 8 brings none even at 17.
    const ROW rows[] = {{2, 9, 0}, {3, 9, 1}, {8, 9, 2}, {15, 9, 3}, {2, 10, 0}, {4, 10, 1}, {5, 10, 2}, {12, 10, 3},
                        {16, 10, 4}, {17, 10, 5}, {1, 11, 4}, {5, 11, 6}, {10, 11, 8}, {12, 11, 8}, {17, 11, 10}, {17, 8, 0}};
    for (const ROW& row : rows) {
        // The strictness is overwritten on the shared body and stays, so the calls after the loop
        // run with the 17 of the last row.
        body(40).strictness = static_cast<std::int8_t>(row.strictness);
        PENDING_BAN out{};
        // The result is 1 when a ban was made and 0 when not; the matches are read only in the
        // first case.
        EXPECT_EQ(body(40).make_conduct_ban(out, line(card_rules_player, 0, 1, row.code, 255)), row.matches > 0 ? 1 : 0);
        if (row.matches > 0) { EXPECT_EQ(out.ban.matches, row.matches) << row.strictness << " " << row.code; }
    }
    PENDING_BAN out{};
    EXPECT_EQ(body(40).make_conduct_ban(out, line(card_rules_player, 2, 1, 11, 11)), 0);  // two bookings: none
    // With one booking, the first code belongs to that booking and the red card's code is the
    // second, here 11.
    EXPECT_EQ(body(40).make_conduct_ban(out, line(card_rules_player, 1, 1, 1, 11, 0)), 1);  // the second code after one booking
    EXPECT_EQ(out.marker, 1);
}

TEST_F(RULING_BODIES, brazilian_conduct_bans_start_with_the_second_red_card)
{
    // Both calls pass the same line, so only what the first one leaves behind can make the second
    // produce a ban.
    body(6).process_cards(line(card_rules_player, 0, 1, 11, 255), fixture_on(10, 9, 2001));
    EXPECT_TRUE(body(6).pending().empty());
    body(6).process_cards(line(card_rules_player, 0, 1, 11, 255), fixture_on(10, 9, 2001));
    ASSERT_EQ(body(6).pending().size(), 1u);
    EXPECT_EQ(DATE(body(6).pending()[0].effective), game_state().today.add_days(7));
}

// The warning is due when one more booking would bring a ban. Body 17 with a tally of 6 is warned,
// which fits the Italian case above where the seventh booked match bans.
struct ONE_CARD_CASE {
    int body;
    int tally;
    bool warned;
};

TEST_F(RULING_BODIES, one_card_answers_follow_each_bodys_rule)
{
    // clang-format off
    const ONE_CARD_CASE cases[] = {
        {0, 1, true}, {0, 2, false}, {1, 2, true}, {3, 4, true}, {3, 3, false}, {15, 2, true}, {15, 4, false},
        {17, 3, true}, {17, 6, true}, {17, 8, true}, {17, 7, false}, {21, 2, true}, {21, 3, false}, {21, 4, true},
        {22, 1, true}, {22, 2, false}, {28, 2, true}, {28, 0, false}, {31, 9, true}, {31, 11, true}, {31, 10, false},
        {34, 4, true}, {34, 5, false}, {34, 6, true}, {39, 3, true}, {42, 5, true}, {42, 3, false}, {40, 4, true},
        {23, 4, true}, {23, 2, false},
    };
    // clang-format on
    for (const ONE_CARD_CASE& c : cases) {
        // The record is a local one, so these cases neither use nor change the records the bodies
        // keep.
        DISCIPLINE_RECORD r{};
        r.yellow_cards = static_cast<std::uint8_t>(c.tally);
        std::uint8_t matches = 0, days = 0;
        EXPECT_EQ(body(c.body).one_card_from_ban(r, &matches, &days, nullptr), c.warned) << c.body << " " << c.tally;
        if (c.warned) {
            EXPECT_EQ(matches, 1);
            // 255 is -1 seen as an unsigned byte, the same mark for "not in days" that the bans
            // carry.
            EXPECT_EQ(days, 255);
        }
    }
}

TEST_F(RULING_BODIES, every_body_has_its_row)
{
    char name[100];
    for (int i = 0; i < ruling_body_count; ++i) {
        const RULING_BODY_ROW& id = *ruling_body_row(i);
        EXPECT_EQ(body(i).index, i);
        EXPECT_EQ(body(i).slot, id.slot);
        EXPECT_EQ(body(i).strictness, id.strictness);
        // A body the row runs has both halves of its card rule.
        if (!id.make) {
            // A row without its own make function is run by the general code, which needs the
            // booking rule and the warning rule together.
            EXPECT_TRUE(id.rule.booking_ban && id.rule.one_card) << i;
        }
        EXPECT_TRUE(body(i).get_name(name, sizeof name, 4)) << i;
    }
    EXPECT_EQ(body(9).nation, 0);       // England in the test world
    EXPECT_EQ(body(24).nation, 1);      // Scotland
    EXPECT_EQ(body(3).continent, 1);    // South America
    // A nation or continent that doesn't apply or isn't found is held as -1, while 0 is a real
    // index.
    EXPECT_EQ(body(40).nation, -1);     // no Wales in the test world
    EXPECT_EQ(body(0).continent, -1);
    EXPECT_EQ(create_ruling_body(43), nullptr);
    // "Belgian league" needs only 15 bytes with its terminator, yet 19 are refused, so the limit
    // applies to the buffer's size and not to the length of this name.
    EXPECT_FALSE(body(4).get_name(name, 19, 4));
    EXPECT_EQ(reports.error_count(), 1u);
    ASSERT_TRUE(body(4).get_name(name, sizeof name, 4));
    EXPECT_STREQ(name, "Belgian league");
}

}  // namespace
