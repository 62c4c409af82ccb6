// The base operations of a ruling body: records, serving, pending bans, the season end, the ban tests and the
// saved block.
#include <vector>

#include "code/matchday/match_stats_block.h"
#include "code/services/match_stats_block.h"
#include "platform/little_endian.h"
#include "tests/comp/discipline_world.h"

namespace {

constexpr int wales = 40;

TEST_F(RULING_BODIES, records_are_made_once_and_stale_links_are_dropped)
{
    DISCIPLINE_RECORD* first = body(wales).get_discipline_record(5, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(+first->person, 5);
    EXPECT_EQ(+first->ban, -1);
    EXPECT_EQ(body(wales).capacity(), 100);
    EXPECT_EQ(body(wales).get_discipline_record(5, true), first);
    EXPECT_EQ(body(wales).get_discipline_record(6, false), nullptr);
    // A position past the count (but inside the capacity) is no record: the link is cleared.
    discipline.set_slot_value(6, 0, wales, 50);
    EXPECT_EQ(body(wales).get_discipline_record(6, false), nullptr);
    EXPECT_EQ(discipline.get_slot_value(6, 0, wales), -1);
}

TEST_F(RULING_BODIES, a_match_serves_bans_before_its_cards_make_new_ones)
{
    database_tables().clubs.records[0].squad[0] = 5;
    database_tables().staff.records[5].club = 0;
    MATCH_STATS_BLOCK stats{};
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < match_player_lines; ++row) MATCH_STATS_EDITOR(stats).set_line(side, row, -1, -1);
    MATCH_STATS_EDITOR(stats).set_line(0, 0, 5, 0);
    MATCH_STATS_EDITOR(stats).set_line_byte(0, 0, line_red_card, 1);
    MATCH_STATS_EDITOR(stats).set_line_byte(0, 0, line_first_code, 1);
    MATCH_STATS_EDITOR(stats).set_line_byte(0, 0, line_second_code, 255);
    MATCH_STATS_EDITOR(stats).set_line(0, 12, 6, 1);  // a substitute who never came on
    MATCH_STATS_EDITOR(stats).set_line_byte(0, 12, line_came_on, 255);
    MATCH_STATS_EDITOR(stats).set_line_byte(0, 12, line_red_card, 1);
    body(wales).process_match(fixture_on(10, 9, 2001), stats, true, true, true);
    ASSERT_GE(discipline.calls.size(), 2u);
    EXPECT_EQ(discipline.calls.front(), "serve 5 40");
    EXPECT_EQ(discipline.calls.back(), "add_ban 5");
    EXPECT_EQ(discipline.bans.size(), 1u);
}

TEST_F(RULING_BODIES, a_pending_ban_due_extends_a_live_ban_and_still_sends_news)
{
    BODY_BAN_RECORD live{};
    live.matches = 250;
    live.days = -1;
    live.bodies[0] = wales;
    live.bodies[1] = live.bodies[2] = live.bodies[3] = no_body;
    live.start = game_state().today;
    discipline.add_ban(5, live);
    body(wales).process_cards(line(5, 0, 1, 11, 255), fixture_on(10, 9, 2001));  // conduct ban: 7 matches tomorrow
    body(wales).process_cards(line(6, 0, 1, 11, 255), fixture_on(10, 9, 2001));
    body(wales).remove_pending_bans(6);
    // A pending ban whose person has lost his record is dropped without news.
    body(wales).process_cards(line(7, 0, 1, 11, 255), fixture_on(10, 9, 2001));
    discipline.set_slot_value(7, 0, wales, -1);
    ASSERT_EQ(body(wales).pending().size(), 2u);
    const std::size_t news_before = discipline.news.size();
    body(wales).process_pending(game_state().today);
    EXPECT_EQ(body(wales).pending().size(), 2u);  // not due yet
    body(wales).process_pending(game_state().today.add_days(1));
    EXPECT_TRUE(body(wales).pending().empty());
    // The red card's ban took the live one's 250 matches; 251 + 7 stops below the time-ban mark.
    const BODY_BAN_RECORD extended = discipline.bans[static_cast<std::size_t>(record(wales, 5).ban)];
    EXPECT_EQ(extended.matches, longest_match_ban);
    EXPECT_NE(extended.flags & ban_line_flag_clear, 0);
    ASSERT_EQ(discipline.news.size(), news_before + 1);
    EXPECT_EQ(discipline.news.back().first, 5);
    EXPECT_NE(discipline.news.back().second.flags & ban_extended, 0);
    EXPECT_EQ(discipline.bans.size(), 4u);  // the live ban and the red cards' own; none from the pending ban
}

TEST_F(RULING_BODIES, a_pending_ban_without_a_live_ban_starts_on_its_date)
{
    body(wales).process_cards(line(5, 0, 1, 10, 255), fixture_on(10, 9, 2001));
    discipline.remove_ban(0);
    body(wales).process_pending(game_state().today.add_days(3));
    ASSERT_EQ(discipline.bans.size(), 2u);
    EXPECT_EQ(DATE(discipline.bans[1].start), game_state().today.add_days(1));
    EXPECT_EQ(discipline.bans[1].reason, ban_for_misconduct);
    EXPECT_EQ(discipline.bans[1].flags & ban_extended, 0);
}

TEST_F(RULING_BODIES, the_season_end_keeps_recent_bans_and_compacts)
{
    set_today(1, 6, 2002);
    record(wales, 1).yellow_cards = 3;  // no ban: released
    BODY_BAN_RECORD ban{};
    ban.matches = 1;
    ban.days = -1;
    ban.bodies[0] = wales;
    ban.bodies[1] = ban.bodies[2] = ban.bodies[3] = no_body;
    ban.start = DATE::DATE_from_dmy(1, 11, 2001);
    discipline.add_ban(2, ban);  // last calendar year: kept, counts cleared
    record(wales, 2).yellow_cards = 4;
    record(wales, 2).points = 9;
    record(wales, 2).history[0] = 5;
    record(wales, 2).flags = 0xFF;
    ban.start = DATE::DATE_from_dmy(31, 11, 2000);
    discipline.add_ban(3, ban);  // two years ago: removed with its record
    body(wales).new_season();
    EXPECT_EQ(body(wales).count(), 1);
    EXPECT_EQ(body(wales).capacity(), 101);
    EXPECT_EQ(discipline.get_slot_value(1, 0, wales), -1);
    EXPECT_EQ(discipline.get_slot_value(3, 0, wales), -1);
    EXPECT_EQ(discipline.get_ban(1), nullptr);
    EXPECT_EQ(discipline.get_slot_value(2, 0, wales), 0);  // moved down and relinked
    const DISCIPLINE_RECORD kept = body(wales).records()[0];
    EXPECT_EQ(+kept.person, 2);
    EXPECT_EQ(kept.yellow_cards, 0);
    EXPECT_EQ(+kept.points, 0);
    EXPECT_EQ(kept.history[0], 5);
    EXPECT_EQ(kept.flags, 0xC0);
}

TEST_F(RULING_BODIES, match_bans_bar_while_matches_remain)
{
    body(wales).process_cards(line(5, 0, 1, 1, 255), fixture_on(10, 9, 2001));
    const FIXTURE next = fixture_on(15, 9, 2001);
    EXPECT_TRUE(body(wales).is_banned(5, false, 0, &next));
    EXPECT_TRUE(body(wales).is_banned(5, false, 1, &next));  // one match left: the same answer
    EXPECT_FALSE(body(wales).is_banned(5, true, 0, &next));   // not world-wide
    discipline.bans[0].served = 1;
    EXPECT_FALSE(body(wales).is_banned(5, false, 1, &next));
    EXPECT_FALSE(body(wales).is_banned(6, false, 0, &next));
    // A ban that has not begun bars nothing without a fixture.
    discipline.bans[0].served = 0;
    discipline.bans[0].start = game_state().today.add_days(5);
    EXPECT_FALSE(body(wales).is_banned(5, false, 0, nullptr));
    // A time ban bars for its days.
    discipline.bans[0].start = game_state().today;
    discipline.bans[0].matches = time_ban_matches;
    discipline.bans[0].days = 10;
    EXPECT_TRUE(body(wales).is_banned(5, false, 0, &next));
    const FIXTURE later = fixture_on(25, 9, 2001);
    EXPECT_FALSE(body(wales).is_banned(5, false, 0, &later));
}

TEST_F(RULING_BODIES, ban_texts_are_written_by_the_lowest_slot_body)
{
    char text[200];
    EXPECT_FALSE(body(wales).get_ban_text(5, text, sizeof text));
    record(wales, 5).yellow_cards = 4;
    ASSERT_TRUE(body(wales).get_ban_text(5, text, sizeof text));
    EXPECT_NE(std::string(text).find("One yellow card away from"), std::string::npos);
    body(wales).process_cards(line(5, 0, 1, 1, 255), fixture_on(10, 9, 2001));
    ASSERT_TRUE(body(wales).get_ban_text(5, text, sizeof text));
    EXPECT_NE(std::string(text).find("1 match"), std::string::npos);
    EXPECT_NE(std::string(text).find("Red card"), std::string::npos);
    // A ban shared with the German league body is described by that body, not the cup's.
    body(13).process_cards(line(6, 0, 1, 1, 255), fixture_on(10, 9, 2001));
    EXPECT_TRUE(body(13).get_ban_text(6, text, sizeof text));
    EXPECT_FALSE(body(14).get_ban_text(6, text, sizeof text));
    EXPECT_FALSE(body(wales).get_ban_text(5, text, 99));
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(RULING_BODIES, resetting_card_counts_clears_bookings_only)
{
    record(wales, 5).yellow_cards = 3;
    record(wales, 5).red_cards = 2;
    record(wales, 5).points = 7;
    record(wales, 6).yellow_cards = 2;
    body(wales).reset_card_counts(6);  // person 6's club
    EXPECT_EQ(record(wales, 5).yellow_cards, 3);
    EXPECT_EQ(record(wales, 6).yellow_cards, 0);
    body(wales).reset_card_counts(-1);
    EXPECT_EQ(record(wales, 5).yellow_cards, 0);
    EXPECT_EQ(record(wales, 5).red_cards, 2);
    EXPECT_EQ(+record(wales, 5).points, 7);
}

// The saved block of a body with a live record, a freed one and one pending ban, byte by byte.
std::vector<std::uint8_t> golden_block()
{
    std::vector<std::uint8_t> bytes;
    append_le(bytes, std::int32_t{2});  // record count
    // Record 0: person 5, 3 yellows, 1 red, ban 0, points 7, history 1 2 3, flags 0x40.
    const std::uint8_t record0[14] = {5, 0, 0, 0, 3, 1, 0, 0, 7, 0, 1, 2, 3, 0x40};
    // Record 1: freed.
    const std::uint8_t record1[14] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0};
    bytes.insert(bytes.end(), record0, record0 + 14);
    bytes.insert(bytes.end(), record1, record1 + 14);
    append_le(bytes, std::int16_t{1});  // pending count
    std::uint8_t pending[112] = {};
    pending[0] = 7;                      // matches: code 11 at strictness 8
    pending[2] = pending[3] = 0xFF;      // days -1
    store_le(pending + 4, std::int16_t{252});  // start: 10 September 2001
    store_le(pending + 6, std::uint16_t{2001});
    pending[12] = 40;
    pending[13] = pending[14] = pending[15] = 0xFF;
    pending[16] = 3;                     // misconduct
    store_le(pending + 20, std::int16_t{253});  // effective: the 11th
    store_le(pending + 22, std::uint16_t{2001});
    store_le(pending + 28, std::int32_t{6});
    encode_fixture(make_fixture(0, 0, 1, 252, 2001), pending + 32);
    pending[111] = 1;
    bytes.insert(bytes.end(), pending, pending + 112);
    return bytes;
}

TEST_F(RULING_BODIES, the_saved_block_matches_its_layout_and_round_trips)
{
    std::vector<std::uint8_t> empty;
    body(wales).save(empty);
    EXPECT_EQ(empty, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0}));

    DISCIPLINE_RECORD& r = record(wales, 5);
    r.yellow_cards = 3;
    r.red_cards = 1;
    r.ban = 0;
    r.points = 7;
    r.history[0] = 1;
    r.history[1] = 2;
    r.history[2] = 3;
    r.flags = 0x40;
    record(wales, 9);
    discipline.set_slot_value(9, 0, wales, -1);
    // Freed records stay in place until compacted.
    const_cast<DISCIPLINE_RECORD&>(body(wales).records()[1]).person = -1;
    body(wales).process_cards(line(6, 2, 1, 1, 1, 0), fixture_on(10, 9, 2001));  // two bookings: no conduct ban
    PENDING_BAN item;
    ASSERT_EQ(body(wales).make_conduct_ban(item, line(6, 0, 1, 11, 255, 0)), 1);
    item.ban.bodies[0] = wales;
    item.effective = game_state().today.add_days(1);
    item.fixture = make_fixture(0, 0, 1, 252, 2001);
    // The leap word of the dates is not part of the comparison: copy it from the block.
    std::vector<std::uint8_t> expected = golden_block();
    store_le(expected.data() + 4 + 28 + 2 + 8, DATE(item.ban.start).leap);
    store_le(expected.data() + 4 + 28 + 2 + 24, DATE(item.effective).leap);
    body(wales).add_pending(item);
    std::vector<std::uint8_t> saved;
    body(wales).save(saved);
    ASSERT_EQ(saved.size(), 4u + 3 * 14 + 2 + 112);
    // Person 6's record (the third) is the one extra: compare around it.
    std::vector<std::uint8_t> trimmed(saved.begin(), saved.begin() + 4 + 28);
    trimmed.insert(trimmed.end(), saved.begin() + 4 + 42, saved.end());
    store_le(trimmed.data(), std::int32_t{2});
    ASSERT_EQ(trimmed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(trimmed[i], expected[i]) << "byte " << i;

    RULING_BODY& other = body(33);
    std::size_t pos = 0;
    ASSERT_TRUE(other.load(saved.data(), saved.size(), pos));
    EXPECT_EQ(pos, saved.size());
    EXPECT_EQ(other.count(), 3);
    EXPECT_EQ(other.capacity(), 3);
    std::vector<std::uint8_t> again;
    other.save(again);
    EXPECT_EQ(again, saved);
}

TEST_F(RULING_BODIES, a_damaged_block_is_refused)
{
    std::vector<std::uint8_t> good = golden_block();
    struct DAMAGE {
        const char* what;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    const DAMAGE damages[] = {
        {"record count past the data", 0, {0x10, 0, 0, 0}},
        {"negative record count", 0, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"record person out of range", 4, {0x10, 0x27, 0, 0}},
        {"pending count past the data", 32, {2, 0}},
        {"pending person out of range", 34 + 28, {0xE8, 3, 0, 0}},
        {"pending fixture club out of range", 34 + 32 + 12, {0xE8, 3, 0, 0}},
    };
    for (const DAMAGE& d : damages) {
        SCOPED_TRACE(d.what);
        std::vector<std::uint8_t> bad = good;
        std::copy(d.bytes.begin(), d.bytes.end(), bad.begin() + static_cast<std::ptrdiff_t>(d.offset));
        reports.clear();
        std::size_t pos = 0;
        EXPECT_FALSE(body(wales).load(bad.data(), bad.size(), pos));
        EXPECT_EQ(reports.error_count(), 1u);
        EXPECT_EQ(body(wales).count(), 0);
        EXPECT_TRUE(body(wales).pending().empty());
    }
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{20}, good.size() - 1}) {
        std::size_t pos = 0;
        EXPECT_FALSE(body(wales).load(good.data(), cut, pos)) << cut;
    }
    std::size_t pos = 0;
    EXPECT_TRUE(body(wales).load(good.data(), good.size(), pos));
}

}  // namespace
