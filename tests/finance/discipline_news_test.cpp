/*
 * Checks which managers get a news item when a player is banned, and how the item is worded. The
 * fixture builds a small people world and replaces the manager, injury market and ruling body
 * services with fixed answers, so the recipients and body names are known beforehand. A test
 * builds a ban record, passes it to add_ban_news, then reads the stored items back through the
 * news store or turns them into text. The wording helpers for scope, reason and ban line are also
 * called directly, without a stored item. The discipline object, news store, tables and game state
 * are shared globals, so they are built before a test and released after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/comp_text.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/finance/discipline.h"
#include "code/finance/discipline_news.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/managers.h"
#include "code/services/ruling_bodies.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "tests/people/people_world.h"
#include "tests/support/recording_reports.h"

using namespace test_support;

namespace {

// Makes club 0 the one human-managed club, so staff 18, its manager, can receive items about his
// own player.
class HUMAN_CLUB_ZERO : public MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 0; }
};

// Reports club 1 as interested in whichever player is asked about: one id goes into the caller's
// array and the count 1 is returned. This brings in staff 19, the manager of club 1.
class CLUB_ONE_INTERESTED : public INJURY_MARKET_CALLS {
public:
    int get_interested_clubs(const STAFF&, int, std::int32_t* clubs, int) const override
    {
        clubs[0] = 1;
        return 1;
    }
};

// Builds a name from the index, so body 41 reads "Body 41" and a text shows which body was looked
// up. The length given by the caller limits what is written.
class NAMED_BODIES : public RULING_BODY_CALLS {
public:
    void get_name(int index, char* text, int length, int) const override { std::snprintf(text, static_cast<std::size_t>(length), "Body %d", index); }
};

// Builds a ban starting today at body 1. A match ban passes its count with days -1; a time ban
// passes ban_time_mark as the matches and its length in days.
BAN_RECORD ban_of(int matches, int days)
{
    BAN_RECORD ban{};
    ban.matches = static_cast<std::uint8_t>(matches);
    ban.days = static_cast<std::int16_t>(days);
    ban.start = game_state().today;
    // Filling with 0xFF makes the signed entries -1, meaning no body. The zeros from the
    // initializer would not do, because 0 is itself a body index.
    std::memset(ban.bodies, 0xFF, sizeof ban.bodies);
    ban.bodies[0] = 1;
    ban.reason = 2;
    ban.reason_count = 1;
    return ban;
}

}  // namespace

// Persons 0 to 2 are players and staff 18 and 19 manage clubs 0 and 1. Player 0 belongs to club 0,
// the other two to no club. The service objects are declared before the slots that point to them,
// so they are destroyed after those slots.
class BAN_NEWS : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The world comes first, because the staff and club records filled in below, and the date
        // that ban_of reads, depend on it.
        make_people_world(DATE::DATE_from_day_of_year(100, 2002));
        DATABASE_TABLES& tables = database_tables();
        allocate_with_ids(tables.staff, 20);
        for (std::int32_t p = 0; p < 3; ++p) {
            STAFF& staff = tables.staff.records[static_cast<std::size_t>(p)];
            staff.player = p;
            staff.club = p == 0 ? 0 : -1;
            staff.national_side = -1;
        }
        for (std::int32_t m = 18; m < 20; ++m) tables.staff.records[static_cast<std::size_t>(m)].kind = 1;
        tables.clubs.records[0].manager = 18;
        tables.clubs.records[1].manager = 19;
        std::strcpy(tables.clubs.records[0].short_name, "Falkirk");
        std::strcpy(tables.clubs.records[1].short_name, "Hearts");
        discipline.new_game();
        store = create_news(nullptr);
    }
    void TearDown() override
    {
        destroy_news();
        discipline.reset();
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    // Takes a staff id, 18 or 19 here, not a club id.
    std::size_t items_of(std::int32_t manager) const { return store->get_items(&person(manager), 0).size(); }

    HUMAN_CLUB_ZERO humans;
    CLUB_ONE_INTERESTED interested;
    NAMED_BODIES named;
    SCOPED_SERVICE<MANAGER_SERVICES> humans_slot{&humans};
    SCOPED_SERVICE<INJURY_MARKET_CALLS> interested_slot{&interested};
    SCOPED_SERVICE<RULING_BODY_CALLS> named_slot{&named};
    DISCIPLINE& discipline = get_discipline();
    NEWS* store = nullptr;
};

TEST_F(BAN_NEWS, long_bans_of_famous_players_reach_every_manager)
{
    // The limit is strict: with a 60-day ban, 8001 reaches both managers, while 8000 below no
    // longer counts as famous.
    player(0).world_reputation = 8001;
    BAN_RECORD long_ban = ban_of(ban_time_mark, 60);
    discipline.add_ban_news(&person(0), &long_ban, nullptr);
    EXPECT_EQ(items_of(18), 1u);
    EXPECT_EQ(items_of(19), 1u);

    player(0).world_reputation = 8000;  // only the interested club's manager
    discipline.add_ban_news(&person(0), &long_ban, nullptr);
    EXPECT_EQ(items_of(18), 1u);
    EXPECT_EQ(items_of(19), 2u);

    BAN_RECORD fifty = ban_of(ban_time_mark, 50);  // only his own club's human manager
    discipline.add_ban_news(&person(0), &fifty, nullptr);
    EXPECT_EQ(items_of(18), 2u);
    EXPECT_EQ(items_of(19), 2u);
    BAN_RECORD match = ban_of(2, -1);
    discipline.add_ban_news(&person(1), &match, nullptr);  // no club: nobody
    // The total stays at 2 + 2, so the ban of the clubless player added nothing.
    EXPECT_EQ(items_of(18) + items_of(19), 4u);

    // Manager 18 holds the 60-day item and the 50-day item. Index 0 gives the later one, as the 50
    // in field 3 shows.
    const NEWS_ITEM item = store->get_items(&person(18), 0)[0];
    EXPECT_EQ(+item.type_id, 2002);
    EXPECT_EQ(item.get_field(2), -1);  // a time ban's 255 matches read -1
    EXPECT_EQ(item.get_field(3), 50);
    EXPECT_EQ(item.get_field(17), 0);
}

// The player's club is 0 but both sides of the fixture are club 1, so add_ban_news returns 0 and
// stores nothing.
TEST_F(BAN_NEWS, an_item_for_a_side_outside_the_fixture_is_dropped)
{
    FIXTURE fixture{};
    fixture.home_id = 1;
    fixture.away_id = 1;
    fixture.referee = -1;
    BAN_RECORD ban = ban_of(1, -1);
    EXPECT_EQ(discipline.add_ban_news(&person(0), &ban, &fixture), 0);
    EXPECT_EQ(items_of(18), 0u);
}

// The position of a body in the array sets the scope. With several filled, the last one decides:
// position 1 gives domestic, 2 continental and 3 world-wide, or global when the flag is set. A
// single body without the flag is called by its name.
TEST_F(BAN_NEWS, scope_words_follow_the_named_bodies)
{
    struct CASE {
        std::int8_t bodies[4];
        bool global;
        const char* text;
        int grammar;
    };
    const CASE cases[] = {{{1, -1, -1, 0}, true, "global", 255},
                          {{3, 4, 1, 0}, false, "world-wide", 255},
                          {{3, 4, 1, -1}, false, "continental", 255},
                          {{3, 4, -1, -1}, false, "domestic", 255},
                          {{-1, -1, 2, -1}, false, "Body 2", 6},
                          {{-1, -1, -1, 0}, false, "Body 0", 1},
                          {{-1, -1, 41, -1}, false, "Body 41", 3}};
    for (const CASE& c : cases) {
        char text[80];
        const int grammar = discipline.get_scope_text(c.bodies, text, sizeof text, c.global, 4);
        EXPECT_STREQ(text, c.text);
        // In this table 255 marks a row whose returned grammar value is not compared.
        if (c.grammar != 255) {
            EXPECT_EQ(grammar, c.grammar) << c.text;
        }
    }
    RECORDING_REPORTS reports;
    char small[69];
    // A 69-byte buffer is refused with 255 and one report, while the 80 bytes used in the loop are
    // accepted.
    EXPECT_EQ(discipline.get_scope_text(cases[0].bodies, small, sizeof small, false, 4), 255);
    EXPECT_EQ(reports.error_count(), 1u);
}

// A count of 1 gives the singular without a number, as in "Yellow card", while 5 gives "5 yellow
// cards". Reasons 5, 6 and 9 show no count.
TEST_F(BAN_NEWS, reasons_and_ban_lines)
{
    struct CASE {
        int reason;
        int count;
        const char* text;
    };
    const CASE cases[] = {{0, 16, "16 points"}, {1, 1, "Yellow card"}, {1, 5, "5 yellow cards"}, {2, 1, "Red card"},
                          {2, 2, "2 red cards"}, {3, 1, "Misconduct"}, {4, 5, "5 successive yellow cards"},
                          {5, 0, "Use of an illegal substance"}, {6, 0, "Invalid passport"}, {9, 0, "Unprofessional Behaviour"}};
    for (const CASE& c : cases) {
        BAN_RECORD ban = ban_of(1, -1);
        ban.reason = static_cast<std::int8_t>(c.reason);
        ban.reason_count = static_cast<std::int16_t>(c.count);
        char text[32];
        discipline.get_reason_text(&ban, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
    BAN_RECORD three = ban_of(3, -1);
    // A second body at position 1 changes the wording from the name of body 1 to "domestic".
    three.bodies[1] = 4;
    char line[80];
    discipline.get_ban_text(&three, line, sizeof line);
    EXPECT_STREQ(line, "3 match domestic ban");
    BAN_RECORD one = ban_of(1, -1);
    discipline.get_ban_text(&one, line, sizeof line);
    EXPECT_STREQ(line, "1 match Body 1 ban");
}

// Player 0's club, Falkirk, is at home. As comp_id is -1, no competition name is printed, which
// leaves the two spaces before "match" in the expected texts.
TEST_F(BAN_NEWS, stories_by_form_result_and_further)
{
    FIXTURE fixture{};
    fixture.home_id = 0;
    fixture.away_id = 1;
    fixture.referee = 7;
    fixture.comp_id = -1;
    fixture.day = 99;
    fixture.year = 2002;
    struct CASE {
        int home_goals;
        int away_goals;
        int matches;
        int reason;
        bool further_later;
        const char* story;
    };
    const CASE cases[] = {
        {2, 2, 3, 2, false, "has been banned for 3 Body 1 matches after being sent off in the  match between Falkirk and Hearts.\n\nThe match ended in a 2-2 draw."},
        {3, 3, 3, 2, false, "\n\nThe match ended in a thrilling 3-3 draw."},
        {0, 0, 1, 3, false, "\n\nThe match ended in a 0-0 stalemate."},
        {1, 2, 2, 1, true, "has been banned for a further 2 Body 1 matches after collecting a yellow card in the  match between Falkirk and Hearts.\n\nFalkirk were beaten 2-1."},
    };
    for (const CASE& c : cases) {
        fixture.home_goals = static_cast<std::uint8_t>(c.home_goals);
        fixture.away_goals = static_cast<std::uint8_t>(c.away_goals);
        BAN_RECORD ban = ban_of(c.matches, -1);
        ban.reason = static_cast<std::int8_t>(c.reason);
        // The further ban also starts three days from now instead of today, and the story then
        // says "a further 2".
        if (c.further_later) {
            ban.flags = ban_flag_further;
            ban.start = game_state().today.add_days(3);
        }
        NEWS_ITEM item(2002);
        ASSERT_EQ(discipline.add_ban_news(&person(0), &ban, &fixture), 1);
        const NEWS_ITEM stored = store->get_items(&person(18), 0)[0];
        COMP_TEXT text;
        discipline.get_ban_news_text(stored, true, text);
        const std::string story = text.text();
        EXPECT_NE(story.find(c.story), std::string::npos) << story;
        // The expected text must also end the story: what remains from the place where it was
        // found has to be exactly as long as the text itself.
        EXPECT_EQ(story.size() - story.find(c.story), std::strlen(c.story)) << story;
    }
    COMP_TEXT headline;
    // Passing false asks for the headline instead of the story. Item 0 is the one stored last, the
    // two-match ban.
    discipline.get_ban_news_text(store->get_items(&person(18), 0)[0], false, headline);
    EXPECT_NE(std::string(headline.text()).find("banned for 2 matches"), std::string::npos);
}
