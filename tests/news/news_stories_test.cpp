/*
 * Checks which human managers receive each news story, which variant is chosen and what the text
 * says. A story function writes items into the global store; received and reached read them back
 * from the three managers' rings, and render turns an item into text through the global text
 * registry. Items carry their facts in numbered fields, so a test can alter a copy and render it
 * again without creating a new story. Loops call create_news before each case, because items left
 * from an earlier case would blur who was reached. The store, registry and database tables are
 * shared state that must be torn down after each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "base/random.h"
#include "code/database/names/person_names.h"
#include "code/news/news_item.h"
#include "code/news/news_stories.h"
#include "code/news/news_story_services.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

using test_support::make_human_manager;

// The clubs a transfer manager would name as interested, in its order.
class INTERESTED : public INJURY_MARKET_CALLS {
public:
    // Copies at most limit clubs and returns the number written, so a longer list is cut short
    // without overrunning the caller's array. The flags are kept for the test to inspect.
    int get_interested_clubs(const STAFF&, int flags, std::int32_t* clubs, int limit) const override
    {
        last_flags = flags;
        int n = 0;
        for (std::int32_t c : list)
            if (n < limit) clubs[n++] = c;
        return n;
    }
    std::vector<std::int32_t> list;
    mutable int last_flags = 0;
};

// A club is run by a human when its manager sits in one of the human slots.
class HUMAN_CLUBS : public MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override
    {
        return club.manager >= test_support::world_first_human;
    }
};

// Human managers: slot 0 runs English club 0, slot 1 Scottish club 8, slot 2 English club 1. The player P
// (person 4) and his team-mate Q (person 5) play for club 0; person 6 is a coach, person 7 club 0's chairman.
class STORIES : public ::testing::Test {
protected:
    // The name, player and preference tables are filled after make_test_world, since the staff
    // records edited here belong to the world it builds. Persons 4 to 7 take names 0 to 3, so
    // person 6 is Rufus Tolland, whose name several expected sentences spell out.
    void SetUp() override
    {
        test_support::make_test_world();
        DATABASE_TABLES& t = database_tables();
        test_support::allocate_with_ids(t.first_names, 4);
        test_support::allocate_with_ids(t.second_names, 4);
        const char* firsts[4] = {"Aled", "Gibbo", "Rufus", "Henry"};
        const char* seconds[4] = {"Kinsey", "Marr", "Tolland", "Ashdale"};
        for (int i = 0; i < 4; ++i) {
            test_support::set_text(t.first_names.records[static_cast<std::size_t>(i)].text, firsts[i]);
            test_support::set_text(t.second_names.records[static_cast<std::size_t>(i)].text, seconds[i]);
        }
        test_support::allocate_with_ids(t.players, 2);
        test_support::allocate_with_ids(t.non_players, 2);
        test_support::allocate_with_ids(t.preferences, 1);
        for (int i = 0; i < 4; ++i) {
            STAFF& s = t.staff.records[static_cast<std::size_t>(4 + i)];
            s.first_name = i;
            s.second_name = i;
            s.common_name = no_link;
            s.club = 0;
            s.age = 27;
            // Middling values give a neutral start; the unrest test then changes personal_89[2] to
            // move a person across a threshold.
            s.personal_87 = s.personal_89[1] = s.personal_89[2] = 10;
        }
        // These links are indexes into the separate players and non_players tables. They decide
        // what a person can be in a story: without a player link there is no playing data, and
        // without a non_player link he cannot be the coach of a report.
        staff(4).player = 0;
        staff(5).player = 1;
        staff(6).non_player = 0;
        staff(7).non_player = 1;
        t.clubs.records[0].chairman = 7;
        // Leaves club 4 without a manager for the fine that must reach nobody.
        t.clubs.records[4].manager = no_link;
        make_human_manager(0, 0);
        make_human_manager(1, 8);
        make_human_manager(2, 1);
        create_news(nullptr);
    }
    void TearDown() override
    {
        // The store goes before the tables are emptied, the reverse of the order in SetUp.
        destroy_news();
        database_tables().reset();
        reset_game_state();
    }
    static STAFF& staff(int index) { return database_tables().staff.records[static_cast<std::size_t>(index)]; }
    static PLAYER& player(int index) { return database_tables().players.records[static_cast<std::size_t>(index)]; }
    static CLUB& club(int index) { return database_tables().clubs.records[static_cast<std::size_t>(index)]; }

    // The items of a type each human slot 0-2 holds, newest first per slot, slot by slot.
    std::vector<NEWS_ITEM> received(std::int32_t type, int slot) const
    {
        // The human managers are persons 24 to 26, so slot s is read from person 24 + s. Category
        // 0 fetches all his items, and the type is filtered here.
        std::vector<NEWS_ITEM> out;
        for (const NEWS_ITEM& item : get_news()->get_items(&staff(24 + slot), 0))
            if (item.type_id == type) out.push_back(item);
        return out;
    }
    // Returns one bit per slot that holds at least one item of the type: 0b101 means slots 0 and 2
    // were reached and slot 1 was not.
    unsigned reached(std::int32_t type) const
    {
        unsigned slots = 0;
        for (int s = 0; s < 3; ++s)
            if (!received(type, s).empty()) slots |= 1u << s;
        return slots;
    }
    // Mode 0 gives the headline and mode 1 the body. A type with no registered text fails the test
    // and yields an empty string; the explicit return is needed because EXPECT_NE carries on after
    // a failure, and ASSERT_NE cannot be used in a function that returns a value.
    static std::string render(const NEWS_ITEM& item, int mode)
    {
        COMP_TEXT text;
        const NEWS_TEXT_FUNCTION* function = news_text_registry().find(item.type_id);
        EXPECT_NE(function, nullptr) << +item.type_id;
        if (!function) return "";
        EXPECT_EQ((*function)(item, mode, text), 1) << +item.type_id;
        // A null text becomes an empty string, since std::string must not be built from a null
        // pointer.
        return text.text() ? text.text() : "";
    }
    // Builds the expected name with the same function the game uses, so the expectations follow
    // its formats instead of spelling them out.
    static std::string name(int person, int format)
    {
        char buffer[400];
        get_staff_name(&staff(person), buffer, sizeof buffer, static_cast<std::uint8_t>(format));
        return buffer;
    }

    test_support::RECORDING_REPORTS reports;
    INTERESTED interested;
    SCOPED_SERVICE<INJURY_MARKET_CALLS> s1{&interested};
    HUMAN_CLUBS human_clubs;
    SCOPED_SERVICE<MANAGER_SERVICES> s2{&human_clubs};
    // Registers the story texts when the fixture object is built and clears the global registry
    // when it is destroyed. GoogleTest builds a new fixture for each test, so registrations do not
    // pile up.
    struct REGISTRY {
        REGISTRY() { register_story_texts(news_text_registry()); }
        ~REGISTRY() { news_text_registry().reset(); }
    } registry;
};

// Above 8000 all three managers hear the story, whatever the list holds. At 8000 exactly it goes
// to the managers of the interested clubs: club 8 is slot 1 and club 1 is slot 2, so {8, 1} gives
// 0b110 and {1} gives 0b100. Slot 0, who runs the player's own club, is then left out.
TEST_F(STORIES, not_for_sale_reaches_everybody_only_above_a_world_reputation_of_8000)
{
    interested.list = {8, 1};
    const struct {
        std::int16_t world;
        std::vector<std::int32_t> list;
        unsigned slots;
    } cases[] = {
        {8001, {8, 1}, 0b111},
        {8001, {}, 0b111},
        {8000, {8, 1}, 0b110},
        {8000, {1}, 0b100},
        {8000, {}, 0},
    };
    for (const auto& c : cases) {
        create_news(nullptr);
        interested.list = c.list;
        player(0).world_reputation = c.world;
        create_not_for_sale_news(&staff(4), &club(0), nullptr, -1);
        EXPECT_EQ(reached(news_not_for_sale), c.slots) << c.world << " " << c.list.size();
        // last_flags starts at 0, so the first case also shows that the interested clubs are asked
        // for when everybody will be told anyway.
        EXPECT_EQ(interested.last_flags, 216);
    }
}

// World reputation 9000 makes the story reach slot 0, whose copy is examined. Person 4 is put
// among the chairman's favourites and the other two places are unlinked, so he is the one
// favourite there.
TEST_F(STORIES, the_chairman_speaks_of_a_favourite_and_his_index_picks_the_sentence)
{
    player(0).world_reputation = 9000;
    database_tables().preferences.records[0].favourite_staff[0] = 4;
    for (int i = 1; i < 3; ++i) database_tables().preferences.records[0].favourite_staff[i] = no_link;
    staff(7).preferences = 0;
    create_not_for_sale_news(&staff(4), &club(0), &staff(7), -1);
    const std::vector<NEWS_ITEM> items = received(news_not_for_sale, 0);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].get_field(7), 7);

    // The variant-0 sentence of a speaker depends only on whether his index is even or odd.
    const std::string club_name = club(0).short_name, p = name(4, 1), s = name(7, 1);
    NEWS_ITEM item = items[0];
    // Pins the variant, so that the sentence depends on the speaker in field 7 and not on the draw
    // made when the story was created. Speaker 7 is odd and is quoted in the opening sentence.
    item.set_field(6, 0);
    EXPECT_EQ(render(item, 1), club_name + " chairman " + s + " has hit out at rumours that " + p +
                                   " is on the verge of leaving the club.");
    // Person 6 is a coach, put in as speaker for his even index. The text takes its speaker from
    // the field alone, so it calls him chairman, opens with the club and quotes him in a second
    // paragraph.
    item.set_field(7, 6);
    item.set_field(8, 2);
    item.set_field(9, 2);
    item.set_field(10, -1);
    const std::string even = render(item, 1);
    EXPECT_EQ(even.rfind(club_name + " have hit out at rumours that " + p, 0), 0u) << even;
    EXPECT_NE(even.find("\n\nChairman Rufus Tolland said that"), std::string::npos) << even;
    // With no speaker the body is the club's sentence alone, without the chairman's paragraph.
    item.set_field(7, -1);
    EXPECT_EQ(render(item, 1), club_name + " have hit out at rumours that " + p + " is on the verge of leaving the club.");
}

// A level of 0 reaches slot 0 even at reputation 9000. From level 1 the club's reputation counts
// as well: 4751 spreads the story to the other English manager, while 4750 keeps it at the club.
TEST_F(STORIES, a_first_fine_goes_only_to_the_club)
{
    const struct {
        int level;
        std::int16_t reputation;
        unsigned slots;
    } cases[] = {
        {0, 9000, 0b001},  // a first fine, whatever the club's standing
        {1, 9000, 0b101},  // the English managers (slot 1 is in Scotland)
        {1, 4751, 0b101},
        {1, 4750, 0b001},
    };
    for (const auto& c : cases) {
        create_news(nullptr);
        club(0).reputation = c.reputation;
        create_fa_fine_news(&club(0), c.level, 120000);
        EXPECT_EQ(reached(news_fa_fine), c.slots) << c.level << " " << c.reputation;
    }
    // The store still holds the last case, level 1, which is what field 6 shows below.
    const NEWS_ITEM item = received(news_fa_fine, 0).at(0);
    const std::string body = render(item, 1);
    // The literal is split after \xA3, the pound sign in Latin-1, because a hex escape would
    // otherwise swallow the digits of the amount.
    EXPECT_EQ(body.rfind(std::string(club(0).name) + " have been fined \xA3" "120000 by the ", 0), 0u) << body;
    EXPECT_EQ(item.get_field(6), 1);
    // Setting the level back to 0 in a copy selects the first-fine wording, which opens with "The"
    // instead of the club's name.
    NEWS_ITEM first = item;
    first.set_field(6, 0);
    EXPECT_EQ(render(first, 1).rfind("The ", 0), 0u);
}

// Field 5 holds 1 for the local press and 2 for the national, and the body names the paper to
// match: 7250 is still local, 7251 is not. The manager he credits is person 24, who runs club 0.
TEST_F(STORIES, the_paper_is_local_up_to_a_current_reputation_of_7250)
{
    for (std::int16_t reputation : {7250, 7251}) {
        create_news(nullptr);
        player(0).current_reputation = reputation;
        create_player_thanks_boss_news(&staff(4), &club(0));
        const std::vector<NEWS_ITEM> items = received(news_player_thanks_boss, 0);
        ASSERT_EQ(items.size(), 1u) << reputation;
        const bool local = reputation == 7250;
        EXPECT_EQ(items[0].get_field(5), local ? 1 : 2);
        EXPECT_EQ(render(items[0], 1), name(4, 1) + " has told the " + (local ? "local" : "national") +
                                           " press that he believes his wonderful form this season is due to the effect " +
                                           name(24, 1) + " has had on his career.");
    }
    // No stadium city, no story.
    create_news(nullptr);
    database_tables().stadiums.records[0].city = no_link;
    create_player_thanks_boss_news(&staff(4), &club(0));
    EXPECT_EQ(reached(news_player_thanks_boss), 0u);
}

// At 24 the variants drawn are 0, 1 and 2; at 25 variant 2 drops out. The sets are compared
// exactly, so the 40 seeds must between them draw every allowed variant. A change in the number or
// order of random draws can therefore upset this test without any change to the rule.
TEST_F(STORIES, praise_of_a_player_of_24_can_draw_the_third_variant_but_not_at_25)
{
    for (int age : {24, 25}) {
        staff(4).age = static_cast<std::int16_t>(age);
        std::set<std::int32_t> variants;
        for (int seed = 1; seed <= 40; ++seed) {
            create_news(nullptr);
            // Seeding comes straight before the story, so each seed gives a repeatable choice.
            seed_random_numbers(seed);
            create_training_report_news(&staff(4), &staff(6), &club(0), true);
            const std::vector<NEWS_ITEM> items = received(news_training_report, 0);
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(items[0].get_field(9), training_report_praise);
            variants.insert(items[0].get_field(8));
        }
        EXPECT_EQ(variants, (age == 24 ? std::set<std::int32_t>{0, 1, 2} : std::set<std::int32_t>{0, 1})) << age;
    }
    // A concern about a player with no contract is about his current form.
    create_news(nullptr);
    create_training_report_news(&staff(4), &staff(6), &club(0), false);
    const NEWS_ITEM concern = received(news_training_report, 0).at(0);
    EXPECT_EQ(concern.get_field(8), 5);
    const std::string body = render(concern, 1);
    EXPECT_EQ(body.rfind("Rufus Tolland is concerned about " + name(4, 1), 0), 0u) << body;
    EXPECT_NE(body.find(" current form in training."), std::string::npos) << body;
    // The daily player update's assistant report is this concern, from the assistant to his club's manager.
    create_news(nullptr);
    const ASSISTANT_REPORTS assistant_reports;
    // Called through the service interface. It takes the coach before the player, the other way
    // round from create_training_report_news.
    static_cast<const ASSISTANT_REPORT_SERVICES&>(assistant_reports).send_assistant_report(staff(6), staff(4), club(0));
    const NEWS_ITEM report = received(news_training_report, 0).at(0);
    EXPECT_EQ(report.get_field(9), 0);
    EXPECT_EQ(render(report, 1), body);
}

// The team-mate's value is 4 throughout the loop. A player at 16 or 20 always gets variant 0,
// while one at 15 gets 3, 4 or 5 by chance. Each result is checked for membership only, so ten
// seeds need not produce all three.
TEST_F(STORIES, unrest_with_an_unprofessional_team_mate_picks_its_variant_by_both_players)
{
    staff(5).personal_89[2] = 4;
    const struct {
        int own;
        std::set<std::int32_t> allowed;
    } cases[] = {{16, {0}}, {20, {0}}, {15, {3, 4, 5}}};
    for (const auto& c : cases) {
        staff(4).personal_89[2] = static_cast<std::int8_t>(c.own);
        for (int seed = 1; seed <= 10; ++seed) {
            create_news(nullptr);
            seed_random_numbers(seed);
            create_dressing_room_unrest_news(&staff(4), &staff(5), 2);
            const std::vector<NEWS_ITEM> items = received(news_dressing_room_unrest, 0);
            ASSERT_EQ(items.size(), 1u);
            // Field 8 carries the reason passed as the last argument, field 9 the chosen variant.
            EXPECT_EQ(items[0].get_field(8), 2);
            EXPECT_TRUE(c.allowed.count(items[0].get_field(9))) << c.own << " gave " << items[0].get_field(9);
        }
    }
    // Variant 0's words, and a team-mate with professionalism 5 who works hard and plays for the team.
    staff(4).personal_89[2] = 16;
    create_news(nullptr);
    create_dressing_room_unrest_news(&staff(4), &staff(5), 2);
    const std::string body = render(received(news_dressing_room_unrest, 0).at(0), 1);
    EXPECT_EQ(body.rfind(name(4, 1) + " has indicated that he isn't happy enduring " + name(5, 1), 0), 0u) << body;
    EXPECT_NE(body.find(" unprofessional behaviour."), std::string::npos) << body;
    // One point up from 4 is enough to leave variant 0, although the complaining player is still
    // at 16; with a work rate of 4 the result is variant 1.
    staff(5).personal_89[2] = 5;
    player(1).work_rate = 4;
    create_news(nullptr);
    create_dressing_room_unrest_news(&staff(4), &staff(5), 2);
    EXPECT_EQ(received(news_dressing_room_unrest, 0).at(0).get_field(9), 1);
    // A club no human manager runs hears nothing.
    staff(4).club = 3;
    create_news(nullptr);
    create_dressing_room_unrest_news(&staff(4), &staff(5), 2);
    create_feud_settled_news(&staff(4), &staff(5));
    create_unhappy_with_role_news(&staff(4), &club(3));
    create_unhappy_with_training_news(&staff(4));
    // A new store starts its ids at 0, so this shows that none of the four calls stored anything
    // for anyone. The team-mate still belongs to club 0, so the two stories about both players go
    // by the first player's club.
    EXPECT_EQ(get_news()->last_item_id(), 0);
}

// Makes fourteen calls for club 0's manager, of which twelve leave an item: the scout and praise
// stories lack the records they need. Every item he holds must give both a headline and a body.
TEST_F(STORIES, every_story_renders_its_headline_and_body)
{
    player(0).world_reputation = 9000;
    create_scout_watching_news(&staff(4), &club(8));  // no team sheet holds him: no scout story
    create_not_for_sale_news(&staff(4), &club(0), nullptr, -1);
    create_dressing_room_unrest_news(&staff(4), &staff(24), 0);
    create_unhappy_with_role_news(&staff(4), &club(0));
    create_unhappy_with_training_news(&staff(4));
    create_feud_settled_news(&staff(4), &staff(5));
    create_training_report_news(&staff(4), &staff(6), &club(0), false);
    create_player_thanks_boss_news(&staff(4), &club(0));
    create_player_ecstatic_news(&staff(4), &club(0), &club(2), 4);
    create_player_pleased_with_chance_news(&staff(4), &club(0));
    create_player_praises_manager_news(&staff(4), &club(0), 0);  // no award record: nothing
    create_fa_fine_news(&club(0), 0, 5000);
    EXPECT_EQ(create_transfer_system_change_news(1), 1);
    EXPECT_EQ(create_insurance_payout_news(club(0), staff(5), 20000000), 1);
    std::set<std::int32_t> types;
    for (const NEWS_ITEM& item : get_news()->get_items(&staff(24), 0)) {
        types.insert(+item.type_id);
        EXPECT_FALSE(render(item, 0).empty()) << +item.type_id;
        EXPECT_FALSE(render(item, 1).empty()) << +item.type_id;
    }
    // An exact set catches a story that failed to arrive as well as one that should not have been
    // made.
    EXPECT_EQ(types, (std::set<std::int32_t>{news_not_for_sale, news_dressing_room_unrest, news_unhappy_with_role,
                                             news_unhappy_with_training, news_feud_settled, news_training_report,
                                             news_player_thanks_boss, news_player_ecstatic, news_player_pleased_with_chance,
                                             news_fa_fine, news_transfer_system_change, news_insurance_payout}));
    EXPECT_EQ(reached(news_transfer_system_change), 0b111u);
    const NEWS_ITEM ecstatic = received(news_player_ecstatic, 0).at(0);
    // The last argument, 4, is the run without a win, and club 2 is the side just beaten.
    EXPECT_NE(render(ecstatic, 1).find("hadn't won in 4 matches before their recent victory over " +
                                       std::string(club(2).short_name) + "."),
              std::string::npos);
    EXPECT_EQ(render(received(news_insurance_payout, 0).at(0), 0),
              std::string(club(0).short_name) + " compensated for loss of " + name(5, 5));
    EXPECT_EQ(render(received(news_transfer_system_change, 0).at(0), 0), "FIFA announce transfer system change");
    // Nothing is made without the records a story needs.
    create_news(nullptr);
    create_not_for_sale_news(&staff(6), &club(0), nullptr, -1);  // a coach has no playing data
    create_training_report_news(&staff(4), &staff(5), &club(0), true);  // a player is no coach
    // The beaten club is null, and the story cannot be told without it.
    create_player_ecstatic_news(&staff(4), &club(0), nullptr, 3);
    create_fa_fine_news(&club(4), 1, 100);  // club 4 has no manager
    EXPECT_EQ(get_news()->last_item_id(), 0);
}

}  // namespace
