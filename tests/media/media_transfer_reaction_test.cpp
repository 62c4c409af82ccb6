// Completed moves: the gates, the squads at the buying and the selling club, the big signing's supporters,
// the follow-up of a threatened member's story, the spokesman, and the words of the two stories.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/comp_text.h"
#include "code/database/jobs.h"
#include "code/media/media.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "tests/media/media_fixture.h"

namespace {

using namespace media_test;

// Stands in for the manager service. Only the club's id counts and the other arguments are
// ignored, so the buyer is human-managed in most tests and club 1 never is.
class HUMAN_AT_CLUB_0 : public MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& c, int, int, const STAFF*, int) const override { return c.id == 0; }
};

// The first two are upset flags of a contract, the third is a grievance. It uses the top bit of a
// 32-bit field that is stored signed, so the tests cast to unsigned before they mask it.
constexpr std::uint32_t threatened = 0x800, wants_out = 0x400, rival_signed = 0x80000000u;

// Player 9 (slot 0) moves from club 1 to club 0, whose manager is the human; team-mates are players 1-7
// (slots 1-7) placed at either club by the tests.
class TRANSFER_REACTIONS : public PRESS_WORLD {
protected:
    // The base fixture comes first because the manager, the services and the players are placed in
    // the world it sets up. The player is already put at club 0, the buying club, as the reaction
    // is asked for after the move is complete.
    void SetUp() override
    {
        PRESS_WORLD::SetUp();
        human = &test_support::make_human_manager(0, 0);
        install_service<MANAGER_SERVICES>(&humans);
        media = create_media(nullptr, 0);
        news = create_news(nullptr);
        P = &make_settled_player(9, 0, 0, 5000);
        P->personal_89[2] = P->personal_89[0] = 15;  // professional and loyal
        P->club_job = job_player;
    }
    void TearDown() override
    {
        // The news store goes before the world beneath it is taken down, the reverse of the order
        // in SetUp.
        destroy_news();
        PRESS_WORLD::TearDown();
    }
    // Squad member `id` (player slot `id`) at the club, long there, with a contract.
    STAFF& member(std::int32_t id, std::int32_t at_club, int reputation = 5000)
    {
        STAFF& R = make_settled_player(id, static_cast<int>(id), at_club, reputation);
        R.club_job = job_player;
        // The squad slot equals the id, so two members at one club cannot overwrite each other,
        // and slot 0 stays free for the newcomer.
        club(at_club).squad[id] = id;
        return R;
    }
    std::vector<NEWS_ITEM> items(std::int32_t type) const
    {
        // Copies are returned, so a test may swap or edit the items without touching the human's
        // news.
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : news->get_items(human, 0))
            if (item.type_id == type) found.push_back(item);
        return found;
    }
    int supporters() { return boards.records[0].values[press_supporters_confidence]; }

    HUMAN_AT_CLUB_0 humans;
    STAFF* human = nullptr;
    STAFF* P = nullptr;
    MEDIA* media = nullptr;
    NEWS* news = nullptr;
};

TEST_F(TRANSFER_REACTIONS, an_18_year_old_or_a_player_below_4250_changes_nothing)
{
    PLAYER& pl = *db().players.get(0);
    // The world reputation is far above any limit tested here, so only the age and the current
    // reputation decide.
    pl.world_reputation = 9000;
    STAFF& R = member(1, 0);
    // The flag serves as the probe: a reaction clears it from the member. It is set once only, so
    // the row that reacts has to be last; placed earlier, it would make the rows after it look as
    // if they had reacted.
    contracts.held[1].add_upset_flags(threatened);
    boards.records[0];
    struct CASE {
        const char* what;
        int age, reputation;
        bool reacts;
    } cases[] = {{"aged 18", 18, 9000, false}, {"reputation 4,249", 25, 4249, false}, {"aged 19, 4,250", 19, 4250, true}};
    for (const CASE& c : cases) {
        P->age = static_cast<std::int16_t>(c.age);
        pl.current_reputation = static_cast<std::int16_t>(c.reputation);
        const int before = supporters();
        media->react_to_completed_transfer(P, &club(0), &club(1), 1);
        const bool reacted = (contracts.held[+R.id].get_upset_flags() & threatened) == 0;
        EXPECT_EQ(reacted, c.reacts) << c.what;
        if (!c.reacts) {
            EXPECT_EQ(supporters(), before) << c.what;
        }
    }
    // A missing player or buyer has to be turned away before anything is read from it. There is
    // nothing to compare; coming back is the test.
    media->react_to_completed_transfer(nullptr, &club(0), &club(1), 1);
    media->react_to_completed_transfer(P, nullptr, &club(1), 1);
}

TEST_F(TRANSFER_REACTIONS, a_member_joined_fewer_than_pressure_plus_16_days_ago_takes_no_part)
{
    STAFF& R = member(1, 0);
    // His pressure value is read from the record, so the limit follows whatever the fixture gives
    // him. With a pressure of 10, say, 25 days are too few and 26 are enough.
    const int pressure = R.personal_89[1];
    struct CASE {
        int days;
        bool takes_part;
    } cases[] = {{pressure + 15, false}, {pressure + 16, true}};
    for (const CASE& c : cases) {
        R.club_joined = game_state().today.subtract_days(static_cast<std::int16_t>(c.days));
        STAFF_CONTRACT& k = contracts.held[+R.id];
        // Both marks are put back for each row, since a row that takes part clears the one and
        // sets the other.
        k.grievances = 0;
        k.add_upset_flags(threatened);
        media->react_to_completed_transfer(P, &club(0), &club(1), 1);
        EXPECT_EQ((k.get_upset_flags() & threatened) == 0, c.takes_part) << c.days;
        const std::int32_t held = k.grievances;
        EXPECT_EQ((static_cast<std::uint32_t>(held) & rival_signed) != 0, c.takes_part) << c.days;
    }
    // The tally is keyed by the grievance bit, and at() throws if that grievance was never
    // counted, which fails the test as well.
    EXPECT_GT(media->tally().transfer_grievances.at(rival_signed), 0);
}

TEST_F(TRANSFER_REACTIONS, a_big_signing_raises_the_supporters_by_500_to_at_most_10000_with_the_fans_story)
{
    // Two conditions have to hold together: a world reputation above 6,250, and a current
    // reputation that comes within 750 of the club's. Here both hold by a single point, as 4,251 +
    // 750 = 5,001.
    PLAYER& pl = *db().players.get(0);
    pl.world_reputation = 6251;
    club(0).reputation = 5000;
    pl.current_reputation = 4251;  // 4,251 + 750 exceeds 5,000
    // The second row shows the ceiling: 9,800 + 500 would be 10,300 and is held at 10,000.
    struct CASE {
        int before, after;
    } cases[] = {{6000, 6500}, {9800, 10000}};
    for (const CASE& c : cases) {
        boards.records[0].values[press_supporters_confidence] = static_cast<std::int16_t>(c.before);
        // No selling club is passed, so nothing but the buying side can move the figure.
        media->react_to_completed_transfer(P, &club(0), nullptr, 0);
        EXPECT_EQ(supporters(), c.after);
    }
    const std::vector<NEWS_ITEM> fans = items(news_signing_celebration);
    ASSERT_FALSE(fans.empty());
    // Field 9 tells the kind of story, and 1 is the one about the fans.
    EXPECT_EQ(fans[0].get_field(9), 1);
    EXPECT_EQ(fans[0].get_field(10), 0);  // the human answers for himself
    EXPECT_EQ(fans[0].get_field(11), 0);  // club 0 is no big club
    EXPECT_EQ(fans[0].get_field(12), +human->id);
    EXPECT_EQ(fans[0].get_field(16), 1);
    // Not big enough: world reputation 6,250.
    pl.world_reputation = 6250;
    // The figure is put back to 6,000, because the ceiling reached above would hide a further
    // rise.
    boards.records[0].values[press_supporters_confidence] = 6000;
    media->react_to_completed_transfer(P, &club(0), nullptr, 0);
    EXPECT_EQ(supporters(), 6000);
}

TEST_F(TRANSFER_REACTIONS, a_free_agent_moves_only_the_buying_club)
{
    // A selling-club member who would ask to leave when his star goes: ambitious, determined, professional.
    STAFF& R = member(2, 1);
    R.personal_87 = 16;
    R.determination = 20;
    R.personal_89[2] = 11;
    struct CASE {
        const CLUB* seller;
        bool upset;
    } cases[] = {{nullptr, false}, {&club(1), true}};
    for (const CASE& c : cases) {
        // He stays at club 1 in both rows. What changes is only whether that club is named as the
        // seller, so with null his flags must remain empty. They are cleared first to keep the
        // rows apart.
        contracts.held[+R.id].upset_flags = 0;
        media->react_to_completed_transfer(P, &club(0), c.seller, 0);
        EXPECT_EQ((contracts.held[+R.id].get_upset_flags() & wants_out) != 0, c.upset);
    }
}

TEST_F(TRANSFER_REACTIONS, a_team_mate_happy_with_his_playing_time_grieves_the_sale_of_a_star)
{
    // The selling club's one member in the position: ambitious, and the draws on his pressure and professionalism
    // always let him react. His contentment at the club counts only towards the weight of his grievances.
    STAFF& R = member(2, 1);
    R.personal_87 = 20;       // ambition
    R.personal_89[1] = 1;     // pressure
    R.personal_89[2] = 1;     // professionalism
    club(0).reputation = 5000;  // less than 750 above the star's 5,000
    constexpr std::uint32_t star_sold = 0x20000000;
    // The second row differs from the first only in the star's contentment. The third lowers the
    // playing time from 26 to 25 and raises the contentment at the club to 100, which must not
    // make up for it.
    struct CASE {
        const char* what;
        int happiness, contentment, content;
        bool grieves;
    } cases[] = {
        {"happy with his playing time, the star content", 26, -100, 1, true},
        {"happy with his playing time, the star not content", 26, -100, 0, false},
        {"unhappy with his playing time, content at the club", 25, 100, 1, false},
    };
    for (const CASE& c : cases) {
        STAFF_CONTRACT& k = contracts.held[+R.id];
        k.grievances = 0;
        k.upset_flags = 0;
        k.playing_time_satisfaction = static_cast<std::int8_t>(c.happiness);
        k.contentment = static_cast<std::int8_t>(c.contentment);
        media->react_to_completed_transfer(P, &club(0), &club(1), c.content);
        const std::int32_t held = k.grievances;
        EXPECT_EQ((static_cast<std::uint32_t>(held) & star_sold) != 0, c.grieves) << c.what;
        // The value is only read to decide; the reaction must not write it back changed.
        EXPECT_EQ(k.playing_time_satisfaction, c.happiness) << c.what;
    }
}

TEST_F(TRANSFER_REACTIONS, a_threatened_member_s_story_is_followed_up_once_by_his_manager_s_answer)
{
    STAFF& T = member(1, 0, 3000);  // more than 1,500 below the newcomer
    // In state 1 the manager's answer adds the grievance 0x8000000 to the one about the rival,
    // while in state 2 only the rival's is asked for.
    struct CASE {
        int state;
        std::uint32_t grievances;
    } cases[] = {{1, 0x8000000u | rival_signed}, {2, rival_signed}};
    for (const CASE& c : cases) {
        STAFF_CONTRACT& k = contracts.held[+T.id];
        k.grievances = 0;
        k.upset_flags = 0;
        k.add_upset_flags(threatened);
        // The store is emptied for each row so that the story added next, with its state, is the
        // only one that can be followed up.
        media->assign({}, {});
        media->add_story(&T, &club(0), news_press_form, 37, c.state);
        media->react_to_completed_transfer(P, &club(0), nullptr, 0);
        const std::int32_t held = k.grievances;
        // The mask checks that the listed bits are all set. It says nothing about further bits the
        // reaction may add.
        EXPECT_EQ(static_cast<std::uint32_t>(held) & c.grievances, c.grievances) << c.state;
        EXPECT_EQ(k.get_upset_flags() & threatened, 0u) << c.state;
        // The story is gone after the follow-up, which is why a later signing cannot bring the
        // same answer up again.
        EXPECT_FALSE(media->has_story(&T, &club(0), news_press_form, 37)) << c.state;
    }
}

TEST_F(TRANSFER_REACTIONS, the_spokesman_is_never_the_player_and_needs_a_reputation_above_4250)
{
    member(1, 0, 4250);
    // The newcomer has a reputation of 5,000 and would pass the limit, so only the rule about
    // himself keeps him out. Member 1 stands exactly on 4,250 and fails because the limit is
    // exclusive.
    club(0).squad[0] = P->id;
    // The spokesman is drawn at random, so one null would prove little; fifty in a row make a
    // wrong candidate very likely to show.
    for (int run = 0; run < 50; ++run) EXPECT_EQ(MEDIA::draw_spokesman(club(0), *P), nullptr);
    member(2, 0, 6000);
    bool found = false;
    for (int run = 0; run < 50; ++run) {
        const STAFF* s = MEDIA::draw_spokesman(club(0), *P);
        // A draw may come back null even with a fit candidate, so one success among the fifty is
        // enough, but a hit has to be member 2.
        found |= s != nullptr;
        if (s) {
            EXPECT_EQ(+s->id, 2);
        }
    }
    EXPECT_TRUE(found);
}

// Mode 0 renders the headline and mode 1 the body. A text that was never written gives a null
// pointer, which becomes an empty string here because std::string must not be built from null.
std::string read_with(int (*render)(const NEWS_ITEM&, int, COMP_TEXT&), const NEWS_ITEM& item, int mode)
{
    COMP_TEXT text;
    render(item, mode, text);
    return text.text() ? text.text() : "";
}

TEST_F(TRANSFER_REACTIONS, the_stories_read_by_kind_and_variant)
{
    STAFF& mate = member(2, 1, 6000);
    mate.personal_89[2] = 20;  // professional: variants 0 and 1
    db().players.get(0)->world_reputation = 9000;
    // Kind 1 speaks for the fans and needs no spokesman, while kind 2 quotes a team-mate. Three
    // calls therefore leave two items.
    media->generate_signing_celebration_story(*P, club(0), 1, 1, nullptr);
    media->generate_signing_celebration_story(*P, club(0), 2, 1, &mate);
    media->generate_signing_celebration_story(*P, club(0), 2, 1, nullptr);  // no spokesman: nothing
    std::vector<NEWS_ITEM> signing = items(news_signing_celebration);
    ASSERT_EQ(signing.size(), 2u);
    // The test does not rely on the order in which the news returns the two stories; kind 1 is
    // moved to the front by its field.
    if (signing[0].get_field(9) != 1) std::swap(signing[0], signing[1]);
    EXPECT_NE(read_with(&MEDIA::get_signing_celebration_text, signing[0], 0).find("Fans celebrate"), std::string::npos);
    EXPECT_EQ(signing[1].get_field(11), +mate.id);
    EXPECT_EQ(signing[1].get_field(16), +human->id);
    const std::string spoken = read_with(&MEDIA::get_signing_celebration_text, signing[1], 0);
    EXPECT_NE(spoken.find("celebrates"), std::string::npos) << spoken;
    EXPECT_FALSE(read_with(&MEDIA::get_signing_celebration_text, signing[1], 1).empty());

    // The unrest goes to the selling club's manager: here club 0 sells to club 1.
    media->generate_sale_unrest_story(club(0), club(1), *P, mate);
    const std::vector<NEWS_ITEM> unrest = items(news_sale_unrest);
    ASSERT_EQ(unrest.size(), 1u);
    EXPECT_LE(unrest[0].get_field(14), 1);
    EXPECT_EQ(unrest[0].get_field(17), 2);
    NEWS_ITEM item = unrest[0];
    // The member's professionalism gives only variants 0 and 1, so the field is overwritten to
    // reach all four. Variants 0 and 1 share one headline, 2 and 3 the other.
    for (int variant = 0; variant < 4; ++variant) {
        item.set_field(14, variant);
        const std::string headline = read_with(&MEDIA::get_sale_unrest_text, item, 0);
        EXPECT_NE(headline.find(variant < 2 ? "sale causes unrest" : "worried by"), std::string::npos) << headline;
        EXPECT_FALSE(read_with(&MEDIA::get_sale_unrest_text, item, 1).empty()) << variant;
    }
}

}  // namespace
