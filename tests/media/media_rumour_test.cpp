// Transfer rumours: the morning pass (ageing, reports naming up to five clubs, the not-for-sale close), the
// rumour's variant and outlet nation, and the words each reader sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "code/media/media.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "tests/media/media_fixture.h"

namespace {

using namespace media_test;

// Hands back whatever staff record read() last stored, so the same item can be read through the
// eyes of several managers. Null stands for no human manager reading at all.
class READER : public HUMAN_MANAGER_SERVICES {
public:
    const STAFF* current_human_manager() const override { return reader; }
    const STAFF* reader = nullptr;
};

// The clubs a human manager runs.
class HUMAN_CLUBS : public MANAGER_SERVICES {
public:
    // Looks only at the club's id; the other arguments do not matter here. The unary plus passes a
    // plain copy of the id, so std::find does not bind a reference to a field inside the record.
    bool is_human_managed_club(const CLUB& c, int, int, const STAFF*, int) const override
    {
        return std::find(clubs.begin(), clubs.end(), +c.id) != clubs.end();
    }
    std::vector<std::int32_t> clubs{0};
};

// No club may approach anybody: the pass only ages rumours out.
class NO_APPROACH : public TRANSFER_RULE_SERVICES {
public:
    int can_approach_player(const STAFF&, const CLUB*, std::int16_t* code) const override
    {
        if (code) *code = 1;
        return 0;
    }
};

// Fields not set here are zero, because the record is value-initialised. In these tests state 0 is
// a new rumour, 1 a reported one and 2 one closed by the not-for-sale declaration.
TRANSFER_RUMOUR rumour(std::int32_t player, std::int32_t at_club, DATE day, int state = 0, std::int32_t valuation = 1000000,
                       std::int32_t rating = 300)
{
    TRANSFER_RUMOUR r{};
    r.staff = player;
    r.club = at_club;
    r.date = day;
    r.state = static_cast<std::int8_t>(state);
    r.valuation = valuation;
    r.likelihood = rating;
    return r;
}

class RUMOURS : public PRESS_WORLD {
protected:
    void SetUp() override
    {
        PRESS_WORLD::SetUp();
        human = &test_support::make_human_manager(0, 0);
        // Only the address is handed over, so a test may change readers.reader or humans.clubs
        // later and the change still counts. Both are fixture members and therefore outlive the
        // test body.
        install_service<HUMAN_MANAGER_SERVICES>(&readers);
        install_service<MANAGER_SERVICES>(&humans);
        media = create_media(nullptr, 0);
        news = create_news(nullptr);
        today = game_state().today;
    }
    void TearDown() override
    {
        // The news store was created by this fixture's own SetUp, so it is taken down here, before
        // the base fixture dismantles the rest.
        destroy_news();
        PRESS_WORLD::TearDown();
    }
    // Returns copies of the manager's items of one type, so what a test holds does not depend on
    // the news store staying unchanged during later passes.
    std::vector<NEWS_ITEM> items(const STAFF* manager, std::int32_t type) const
    {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : news->get_items(manager, 0))
            if (item.type_id == type) found.push_back(item);
        return found;
    }
    std::string read(const NEWS_ITEM& item, int mode, const STAFF* reader)
    {
        // The text call takes no reader argument, so the reader has to be put into the service
        // before the text is composed. Mode 0 gives the headline and mode 1 the body.
        readers.reader = reader;
        COMP_TEXT text;
        MEDIA::get_transfer_rumour_text(item, mode, text);
        // A std::string must not be built from a null pointer, so an item without text reads as an
        // empty string.
        return text.text() ? text.text() : "";
    }
    // Runs the pass until a rumour of the player is reported (at most `days` mornings).
    bool pass_until_reported(std::int32_t player, int days = 400)
    {
        // Whether a rumour is reported on a given morning is drawn, hence the many tries. The loop
        // does not move the date, so a rumour dated today does not grow older however many passes
        // it takes. Any state other than 0 ends the search, so this only suits players whose
        // rumours all start as new.
        for (int day = 0; day < days; ++day) {
            media->process_transfer_rumours();
            for (const TRANSFER_RUMOUR& r : media->rumours())
                if (r.staff == player && r.state != 0) return true;
        }
        return false;
    }

    READER readers;
    HUMAN_CLUBS humans;
    STAFF* human = nullptr;
    MEDIA* media = nullptr;
    NEWS* news = nullptr;
    DATE today;
};

// Each row puts a single rumour into the store, runs one pass and looks at whether it survived.
// The age limit is inclusive: a rumour of 31 days stays and one of 32 days goes. A club or staff
// id outside its table must lead to the rumour being dropped, not to a failed lookup.
TEST_F(RUMOURS, the_pass_ages_rumours_out_after_31_days_and_drops_what_it_cannot_look_up)
{
    NO_APPROACH rules;
    install_service<TRANSFER_RULE_SERVICES>(&rules);
    make_player(9, 0, 1, 5000);       // at club 1, managed by 1
    make_player(10, 1, 2, 5000);      // at club 2, whose manager goes below
    STAFF& free_agent = make_player(11, 2, 3, 5000);
    contracts.held.erase(+free_agent.id);  // no contract: no club
    staff(12).player = no_link;           // no playing data
    // He gets a contract at a club, so that the missing playing data is the only thing that can
    // cost him his rumour.
    contracts.add(12, 4);
    club(2).manager = no_link;
    make_player(13, 3, 17, 5000);  // at club 17, of a nation whose leagues are not played: nobody manages it
    // Club 17 lacks a manager just as club 2 does, yet its player's rumour is kept. The pair of
    // rows shows that a missing manager drops a rumour only where the club belongs to the played
    // leagues.
    club(17).manager = no_link;
    struct CASE {
        const char* what;
        TRANSFER_RUMOUR r;
        bool kept;
    } cases[] = {
        {"31 days old", rumour(9, 5, today.subtract_days(31)), true},
        {"32 days old", rumour(9, 6, today.subtract_days(32)), false},
        {"his club has no manager", rumour(10, 5, today), false},
        {"his club lies outside the played leagues (kept until he ages out)", rumour(13, 5, today), true},
        {"a player without a club (kept until he ages out)", rumour(11, 5, today), true},
        {"a person without playing data", rumour(12, 5, today), false},
        {"a club id outside the table", rumour(9, 5000, today), false},
        {"a staff id outside the table", rumour(5000, 5, today), false},
    };
    for (const CASE& c : cases) {
        // Replaces the whole store, so nothing from the previous row can affect the count, which
        // must be 1 or 0.
        media->assign({}, {c.r});
        media->process_transfer_rumours();
        EXPECT_EQ(media->rumours().size(), c.kept ? 1u : 0u) << c.what;
    }
}

TEST_F(RUMOURS, a_drawn_rumour_names_the_player_s_other_new_rumours_by_reputation)
{
    // The player of the human's club 0; clubs 3, 5 and 6 are interested, 5 the biggest.
    make_player(9, 0, 0, 5000);
    // The reputations are set so that the expected order differs from both the id order and the
    // list order: the rumours go in as 3, 5, 6 and must come out as 5 (7000), 6 (6000), 3 (4000).
    club(3).reputation = 4000;
    club(5).reputation = 7000;
    club(6).reputation = 6000;
    media->assign({}, {rumour(9, 3, today), rumour(9, 5, today), rumour(9, 6, today)});
    ASSERT_TRUE(pass_until_reported(9));
    // All three rumours become reported together, although a single draw set off the report.
    // Otherwise the two named alongside could be drawn again and bring a second item.
    for (const TRANSFER_RUMOUR& r : media->rumours()) EXPECT_EQ(r.state, 1) << +r.club;
    const std::vector<NEWS_ITEM> got = items(human, news_transfer_rumour);
    ASSERT_EQ(got.size(), 1u);
    const NEWS_ITEM& item = got[0];
    EXPECT_EQ(item.get_field(0), 9);
    EXPECT_EQ(item.get_field(4), 0);
    EXPECT_EQ(item.get_field(6), 1000000);
    EXPECT_EQ(item.get_field(7), 0);  // his own manager answers on the response screen
    EXPECT_EQ(item.get_field(10), +human->id);
    // Field 15 holds the number of interested clubs, and the clubs themselves follow from field 16
    // on, highest reputation first.
    EXPECT_EQ(item.get_field(15), 3);
    EXPECT_EQ(item.get_field(16), 5);
    EXPECT_EQ(item.get_field(17), 6);
    EXPECT_EQ(item.get_field(18), 3);
    // The tally counts the item sent and not the three rumours it covers.
    EXPECT_EQ(media->tally().rumours_reported, 1);

}

TEST_F(RUMOURS, a_new_rumour_beside_a_reported_one_is_marked_and_no_item_is_sent)
{
    make_player(9, 0, 0, 5000);
    media->assign({}, {rumour(9, 3, today, 1), rumour(9, 5, today, 0)});
    // pass_until_reported() would not do here: the first rumour already has state 1, so it would
    // return after one pass. The loop watches the second rumour by its index instead, which works
    // because both are dated today and neither ages out.
    for (int day = 0; day < 400 && media->rumours()[1].state == 0; ++day) media->process_transfer_rumours();
    ASSERT_EQ(media->rumours()[1].state, 1);
    EXPECT_TRUE(items(human, news_transfer_rumour).empty());
    EXPECT_EQ(media->tally().rumours_abandoned, 1);
}

TEST_F(RUMOURS, a_player_is_reported_at_most_five_clubs_at_a_time)
{
    make_player(9, 0, 0, 5000);
    std::vector<TRANSFER_RUMOUR> six;
    // One club more than an item can name. Field 15 must then read 5, and there must still be just
    // one item even if the sixth rumour is marked in the same span.
    for (std::int32_t c = 1; c <= 6; ++c) six.push_back(rumour(9, c, today));
    media->assign({}, six);
    ASSERT_TRUE(pass_until_reported(9));
    const std::vector<NEWS_ITEM> got = items(human, news_transfer_rumour);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].get_field(15), 5);
    int reported = 0;
    for (const TRANSFER_RUMOUR& r : media->rumours()) reported += r.state == 1;
    // Five named; the sixth may be drawn on a later morning but is then beside a reported one.
    EXPECT_GE(reported, 5);
    EXPECT_EQ(items(human, news_transfer_rumour).size(), 1u);
}

// He wants the move only if professionalism and loyalty are both below 15 and the rating is above
// loyalty x 12.5 + 500. For loyalty 14 that limit is 175 + 500 = 675, so 675 fails and 676 passes.
// The rows with a 15 use a rating of 10,000, far above any such limit, so only the attribute can
// be what stops him.
TEST_F(RUMOURS, the_player_wants_the_move_only_below_15_professionalism_and_loyalty)
{
    STAFF& P = make_player(9, 0, 1, 5000);
    PLAYER& pl = *db().players.get(0);
    pl.world_reputation = 20000;  // always above the draw of 12,500
    struct CASE {
        const char* what;
        int professionalism, loyalty;
        std::int32_t rating;
        bool wants;
    } cases[] = {
        {"14 and 14, rated 10,000", 14, 14, 10000, true},
        {"professionalism 15", 15, 1, 10000, false},
        {"loyalty 15", 1, 15, 10000, false},
        {"loyalty 14, rated 675 (not above 14 x 12.5 + 500)", 5, 14, 675, false},
        {"loyalty 14, rated 676", 5, 14, 676, true},
    };
    for (const CASE& c : cases) {
        P.personal_89[2] = static_cast<std::int8_t>(c.professionalism);
        P.personal_89[0] = static_cast<std::int8_t>(c.loyalty);
        int wanted = 0;
        // The variant is drawn, so one call proves little. Sixty calls must agree completely: all
        // of them want the move or none does.
        for (int run = 0; run < 60; ++run) wanted += MEDIA::rumour_variant(P, pl, c.rating) == rumour_wants_move;
        EXPECT_EQ(wanted, c.wants ? 60 : 0) << c.what;
    }
}

// A remainder of 1 or 2 gives the nation of the player's club, 3 his own nation, 4 or 5 that of
// the first interested club, and 0 none. The sum -5 also gives none, because the C++ remainder
// keeps the sign: -5 % 6 is -5, not 1.
TEST_F(RUMOURS, the_outlet_nation_follows_the_sum_of_five_fields_modulo_six)
{
    // Player 9 of Scotland at club 0 (England); the first interested club 20 is Argentinian.
    STAFF& P = make_player(9, 0, 0, 5000);
    P.nation = 1;
    db().nations.get(1)->reputation = 6000;
    NEWS_ITEM item(news_transfer_rumour);
    item.set_field(0, 0);
    // Fields 4 and 10 are held at 0 so that they cannot shift the sum, which the loop then steers
    // through field 5 alone.
    item.set_field(4, 0);
    item.set_field(5, 0);
    item.set_field(10, 0);
    item.set_field(15, 1);
    item.set_field(16, 20);
    struct CASE {
        std::int32_t sum;
        std::int32_t nation;
    } cases[] = {{6, -1}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 2}, {-5, -1}};
    for (const CASE& c : cases) {
        item.set_field(0, 9);
        // For a sum of 4 field 5 becomes -6, and 9 + 1 - 6 = 4. Field 16 holds club 20 but is not
        // part of the sum.
        item.set_field(5, c.sum - 9 - 1);  // fields 0 (9), 15 (1) and 5 make the sum
        EXPECT_EQ(MEDIA::get_rumour_outlet_nation(item), c.nation) << c.sum;
    }
    // A nationality of a staff-keep factor below 6,000 gives none; a player without a club none at all.
    db().nations.get(1)->reputation = 5999;
    item.set_field(5, 3 - 9 - 1);
    EXPECT_EQ(MEDIA::get_rumour_outlet_nation(item), -1);
    item.set_field(4, -1);
    // Field 4 is now -1 and counts in the sum, so the extra + 1 makes up for it: 9 - 1 - 8 + 1 =
    // 1. That remainder would pick the nation of his club, and without a club there is none to
    // pick.
    item.set_field(5, 1 - 9 - 1 + 1);
    EXPECT_EQ(MEDIA::get_rumour_outlet_nation(item), -1);
}

// Fills an item by hand, so the text can be tested without waiting for a drawn report. It reads
// the names of staff 9 and staff 1 from the database, so player 9 has to be made before it is
// called. Reply 0 is no answer yet, 1 a denial, 2 a confirmation and 3 a refusal to comment.
NEWS_ITEM rumour_item(int variant, int reply, int clubs, bool listed = false, std::int32_t valuation = 1000000)
{
    NEWS_ITEM item(news_transfer_rumour);
    item.set_field(0, 9);
    const STAFF& P = *database_tables().staff.get(9);
    item.set_field(1, P.first_name);
    item.set_field(2, P.second_name);
    item.set_field(3, P.common_name);
    item.set_field(4, 1);
    item.set_field(5, variant);
    item.set_field(6, valuation);
    item.set_field(7, reply);
    item.set_field(8, 0);
    item.set_field(9, 0x40);
    const STAFF& M = *database_tables().staff.get(1);
    item.set_field(10, 1);
    item.set_field(11, M.first_name);
    item.set_field(12, M.second_name);
    item.set_field(13, M.common_name);
    item.set_field(14, listed ? 1 : 0);
    item.set_field(15, clubs);
    // The interested clubs are numbered from 2, next to the player's own club 1: five clubs put 2
    // to 6 into fields 16 to 20.
    for (int i = 0; i < clubs; ++i) item.set_field(16 + i, 2 + i);
    return item;
}

TEST_F(RUMOURS, the_body_names_the_rivals_and_the_reply_for_each_reader)
{
    make_player(9, 0, 1, 5000);
    STAFF& own = test_support::make_human_manager(1, 1);  // the player's club manager is now a human
    STAFF& other = *human;
    const auto count = [](const std::string& text, const char* word) {
        int n = 0;
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
        return n;
    };
    // Five clubs name four rivals, one club none.
    for (const int variant : {0, 1, 2, rumour_wants_move}) {
        // Club 2 is the first interested club, which leaves clubs 3 to 6 as the rivals. Each must
        // appear exactly once, so a rival that is left out or repeated fails the row.
        const NEWS_ITEM item = rumour_item(variant, 0, 5);
        NEWS_ITEM single = rumour_item(variant, 0, 1);
        single.set_field(10, own.id);
        const std::string five = read(item, 1, &other);
        for (const char* rival : {"club 3", "club 4", "club 5", "club 6"}) EXPECT_EQ(count(five, rival), 1) << variant << ": " << five;
        EXPECT_EQ(count(read(single, 1, &other), "\n\n"), 0) << variant;
    }
    // A computer club's denial is shown to every reader, in the third person.
    const NEWS_ITEM denied = rumour_item(0, 1, 1);
    // The casts give all three entries the one type that the braced list needs; a STAFF pointer
    // and a bare nullptr would not agree on one.
    for (const STAFF* reader : {static_cast<const STAFF*>(&other), static_cast<const STAFF*>(&own), static_cast<const STAFF*>(nullptr)})
        EXPECT_NE(read(denied, 1, reader).find("has denied that"), std::string::npos);
    // The human's own rumour: no reply paragraph until he answers, then his answer in the second person.
    NEWS_ITEM mine = rumour_item(0, 0, 1);
    mine.set_field(10, own.id);
    EXPECT_EQ(read(mine, 1, &own).find("\n\n"), std::string::npos);
    struct CASE {
        int reply;
        bool listed;
        std::int32_t valuation;
        const char* own_words;
        const char* other_words;
    } cases[] = {
        {1, true, 1000000, "substantially higher amount", "has denied that"},
        {1, false, 1000000, "you denied that", "has denied that"},
        {2, true, 1000000, "You have confirmed that", "has confirmed that"},
        {2, false, 1000000, "leave for an offer in this region", "has confirmed that"},
        {2, false, 0, "leave on a free transfer", "has confirmed that"},
        {3, false, 1000000, "\n\nYou have declined to comment on this news story.", nullptr},
    };
    // Each answered item is read twice, by the manager who answered and by another human. The
    // wording he sees depends on the transfer-listed flag and, for a confirmation, on whether the
    // valuation is 0. Null other_words means that the other reader must get no reply paragraph, as
    // after a refusal to comment.
    for (const CASE& c : cases) {
        NEWS_ITEM answered = rumour_item(0, c.reply, 1, c.listed, c.valuation);
        answered.set_field(10, own.id);
        EXPECT_NE(read(answered, 1, &own).find(c.own_words), std::string::npos) << c.reply << c.listed;
        const std::string seen = read(answered, 1, &other);
        if (c.other_words) EXPECT_NE(seen.find(c.other_words), std::string::npos) << c.reply;
        else EXPECT_EQ(seen.find("\n\n"), std::string::npos) << seen;
    }
}

// The wording depends on the player as well as the variant: players 8 and 9 get different
// headlines for the same wish to move. That is why each row fixes its player, and why changing the
// ids would call for other expected words.
TEST_F(RUMOURS, headlines_by_variant_and_player)
{
    make_player(9, 0, 1, 5000);
    make_player(8, 1, 1, 5000);
    make_player(7, 2, 1, 5000);
    struct CASE {
        std::int32_t player;
        int variant, clubs;
        bool has_club;
        const char* words;
    } cases[] = {
        {8, rumour_wants_move, 1, true, "unsettled"},
        {9, rumour_wants_move, 1, true, "fuels transfer talk"},
        {9, rumour_wants_move, 1, false, "eyes"},
        {9, 0, 1, true, "transfer speculation"},
        {7, 1, 1, true, "rumour"},
        {7, 1, 2, true, "rumours"},
        {8, 2, 1, true, "linked with"},
        {8, 2, 2, true, "lead chase for"},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM item = rumour_item(c.variant, 0, c.clubs);
        // Only the id is exchanged; the name fields still hold the names of player 9.
        item.set_field(0, c.player);
        if (!c.has_club) item.set_field(4, -1);
        const std::string headline = read(item, 0, human);
        EXPECT_NE(headline.find(c.words), std::string::npos) << c.words << ": " << headline;
    }
}

// The row's conditions must all hold for a close: satisfied with his playing time, no leaving
// terms agreed, and a rumour dated after the day he joined. Contentment at the club does not
// count. With 20 days since he joined, a rumour 20 days old stays open and one 19 days old may be
// closed.
TEST_F(RUMOURS, a_computer_club_closes_a_reported_rumour_by_declaring_him_not_for_sale)
{
    STAFF& P = make_player(9, 0, 1, 5000);  // club 1: a computer manager
    P.club_joined = today.subtract_days(400);
    struct CASE {
        const char* what;
        int happiness, contentment;
        int leaving_agreed;
        int joined_days_ago, rumour_days_ago;
        bool closes;
    } cases[] = {
        {"happy and settled", 100, 100, 0, 400, 0, true},
        {"happy with his playing time, discontented at the club", 100, -100, 0, 400, 0, true},
        {"unhappy with his playing time, content at the club", 40, 100, 0, 400, 0, false},
        {"special terms agreed", 100, 100, 1, 400, 0, false},
        {"a rumour from the day he joined", 100, 100, 0, 20, 20, false},
        {"a rumour from the day after he joined", 100, 100, 0, 20, 19, true},
    };
    for (const CASE& c : cases) {
        contracts.held[9].playing_time_satisfaction = static_cast<std::int8_t>(c.happiness);
        contracts.held[9].contentment = static_cast<std::int8_t>(c.contentment);
        contracts.held[9].leaving_agreed = static_cast<std::uint8_t>(c.leaving_agreed);
        P.club_joined = today.subtract_days(static_cast<std::int16_t>(c.joined_days_ago));
        const DATE dated = today.subtract_days(static_cast<std::int16_t>(c.rumour_days_ago));
        bool closed = false;
        for (int day = 0; day < 300 && !closed; ++day) {
            // The close is drawn, so it gets up to 300 tries. The rumours are put back each time,
            // since an earlier pass may have changed their states. The second one is still new,
            // which shows that a close takes the player's other rumours along.
            media->assign({}, {rumour(9, 3, dated, 1), rumour(9, 4, dated, 0)});
            media->process_transfer_rumours();
            // The pass may remove rumours, so the store is checked for being empty before its
            // first entry is read.
            closed = !media->rumours().empty() && media->rumours()[0].state == 2;
            if (closed) {
                for (const TRANSFER_RUMOUR& r : media->rumours()) EXPECT_EQ(r.state, 2) << c.what;
            }
        }
        EXPECT_EQ(closed, c.closes) << c.what;
    }
    EXPECT_GT(media->tally().not_for_sale_closes, 0);
}

}  // namespace
