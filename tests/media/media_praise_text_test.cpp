/*
 * Checks the wording of stories in which a player is praised, without running the code that
 * creates them. A test describes a story in a STORY, item() lays it out as the fields of a news
 * item, and render() passes that item to the praise text function and returns the headline or the
 * body. The layout in item() must match what the text function reads, field by field, or the texts
 * come out wrong. The reader is shared through a service and changes the wording, so tests set it
 * before rendering.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/comp_text.h"
#include "code/comp/comp_records.h"
#include "code/media/media.h"
#include "code/news/news_item.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "tests/media/media_fixture.h"
#include "tests/support/recording_reports.h"

namespace {

using namespace media_test;

// Supplies the person for whom texts are worded. A null reader is allowed, and the sweep below
// uses it.
class READER : public HUMAN_MANAGER_SERVICES {
public:
    const STAFF* current_human_manager() const override { return reader; }
    const STAFF* reader = nullptr;
};

// What a praise item says beyond its subtype, variant and answer.
struct STORY {
    // The subtype is a character code, from ')' to '4' in these tests, and is stored in the item
    // as its number.
    int code = '+', variant = 0, reply = 0;
    std::int32_t player = 1, club = 0, comp = 0;
    // A set of bits that selects among the phrases for some subtypes; 0 means that no strength
    // stands out.
    std::int32_t strength = 0;
    int own_goals = -1, other_goals = -1, shootout = 0;  // no match unless goals are given
    // The id of a club that wants the player, or -1 for none. The two flags below say how far that
    // interest has gone.
    std::int32_t interest = -1;
    bool agreed = false, keen = false;
    // Both are ids, and -1 stands for nobody named or no team given.
    std::int32_t expert = -1, expert_team = -1;
    std::int32_t host1 = -1, host2 = -1;
    int age = 25;
    bool keeper = false;
};

class PRAISE_TEXTS : public PRESS_WORLD {
protected:
    void SetUp() override
    {
        PRESS_WORLD::SetUp();
        install_service<HUMAN_MANAGER_SERVICES>(&readers);
        // Person 1 becomes the player of club 0, while person 0 stays its manager and is the
        // reader until a test says otherwise.
        make_player(1, 0, 0, 5000);
        readers.reader = &staff(0);
    }

    // A 3037 item laid out as the generator writes it (names -1), player 1 of club 0 managed by person 0.
    static NEWS_ITEM item(const STORY& s)
    {
        NEWS_ITEM it(news_press_praise);
        // A person takes four fields, the id and three names. person(0, ...) fills fields 0 to 3
        // and person(9, ...) fills 9 to 12, which is why the next single fields are 4 and 13.
        const auto person = [&](int at, std::int32_t id) {
            it.set_field(at, id);
            for (int i = 1; i < 4; ++i) it.set_field(at + i, -1);
        };
        person(0, s.player);
        it.set_field(4, s.club);
        it.set_field(5, s.code);
        it.set_field(6, 0);
        it.set_field(7, 0);
        it.set_field(8, s.variant);
        person(9, 0);
        it.set_field(13, s.reply);
        it.set_field(14, s.strength);
        it.set_field(15, 0x40);
        it.set_field(16, s.comp);
        // A goalless match still counts as a match, since 0 passes this test; only the default of
        // -1 means there is none.
        const bool match = s.own_goals >= 0;
        it.set_field(17, match ? 1 : 0);
        // Up to here the positions are fixed. The match record is optional, so later fields have
        // no fixed number and are counted with this variable.
        int at = 18;
        if (match) {
            MATCH_RECORD record{};
            record.comp_id = s.comp;
            record.club_id = s.club;
            // A national side (club 24) meets another national side, and a club side meets club 5.
            record.opponent_id = s.club == 24 ? 26 : 5;
            record.goals_for = static_cast<std::int8_t>(s.own_goals);
            record.goals_against = static_cast<std::int8_t>(s.other_goals);
            record.stats_slot = -1;
            // The fields below continue from wherever this call leaves the position, so without a
            // match they start at 18 and with one after the record.
            add_match_record_to_news(it, at, record);
        }
        it.set_field(at++, s.interest);
        it.set_field(at++, s.agreed ? 1 : 0);
        // This field and the next belong to an agreed move and are -1 as long as nothing is
        // agreed.
        it.set_field(at++, s.agreed ? 200 : -1);
        it.set_field(at++, s.agreed ? 2002 : -1);
        it.set_field(at++, s.keen ? 3 : 0);
        person(at, s.expert);
        // The helper gets the position by value, so its four fields have to be stepped over by
        // hand.
        at += 4;
        it.set_field(at++, s.host1);
        it.set_field(at++, s.host2);
        it.set_field(at++, s.shootout);
        // A flag goes before the team's id, and it is -1, not 0, when there is no team.
        it.set_field(at++, s.expert_team >= 0 ? 1 : -1);
        it.set_field(at++, s.expert_team);
        it.set_field(at++, 1);
        it.set_field(at++, -1);
        it.set_field(at++, s.age);
        it.set_field(at++, s.keeper ? 1 : 0);
        return it;
    }
    static std::string render(const STORY& s, int mode)
    {
        COMP_TEXT text;
        // The return value is left aside on purpose of use: a story that cannot be told still has
        // a text, which the last test compares.
        MEDIA::get_player_praise_text(item(s), mode, text);
        return text.text() ? text.text() : "";
    }
    static bool has(const std::string& text, const char* words) { return text.find(words) != std::string::npos; }

    READER readers;
};

TEST_F(PRAISE_TEXTS, every_subtype_and_variant_renders_for_every_reader_without_an_unfilled_slot)
{
    // Must exist before the first render, so that errors reported anywhere in the sweep are
    // counted.
    test_support::RECORDING_REPORTS reports;
    // The readers are the player's own manager, two other people and nobody. With 12 subtypes, 8
    // variants, 4 replies and both choices of expert and interest, that makes 4 x 12 x 8 x 4 x 2 x
    // 2 = 6144 stories, each rendered as body and headline.
    for (STAFF* reader : {&staff(0), &staff(5), &staff(9), static_cast<STAFF*>(nullptr)}) {
        readers.reader = reader;
        for (const int code : {')', '*', '+', ',', '-', '.', '/', '0', '1', '2', '3', '4'})
            for (int variant = 0; variant < 8; ++variant)
                for (const int reply : {0, 1, 2, 3})
                    for (const bool expert : {false, true})
                        for (const bool interest : {false, true}) {
                            STORY s;
                            s.code = code;
                            s.variant = variant;
                            s.reply = reply;
                            // Gives each variant its own mix of bits, from 0 for variant 0 to
                            // 0xfc01c0 for variant 7. Bit 0x1000000 is never reached here.
                            s.strength = variant * 0x240040;
                            if (expert) {
                                s.expert = 2;
                                s.expert_team = variant % 2 ? 2 : -1;
                            }
                            if (interest) {
                                s.interest = 3;
                                // Variants 0, 3 and 6 have an agreed move, 1, 4 and 7 a keen club,
                                // and 2 and 5 mere interest.
                                s.agreed = variant % 3 == 0;
                                s.keen = variant % 3 == 1;
                            }
                            // These two subtypes are about a national side, so they need one as
                            // the club and a tournament as the competition. Variant 0 has two
                            // hosts, 3 and 6 only the first, 4 only the second and the rest none.
                            if (code == '3' || code == '4') {
                                s.club = 24;
                                s.comp = 9;
                                s.host1 = variant % 3 == 0 ? 1 : -1;
                                s.host2 = variant % 4 == 0 ? 2 : -1;
                            }
                            // This subtype tells of a match. Even variants draw 1-1 and odd ones
                            // win 2-1, crossed with all three shoot-out values.
                            if (code == '4') {
                                s.own_goals = 1 + variant % 2;
                                s.other_goals = 1;
                                s.shootout = variant % 3;
                            }
                            const std::string body = render(s, 1), headline = render(s, 0);
                            const std::string where = std::string(1, static_cast<char>(code)) + "/" + std::to_string(variant) + "/" + std::to_string(reply);
                            // Low limits on the length catch a text that came out empty or as
                            // little more than a line break.
                            EXPECT_GT(body.size(), 30u) << where << ": " << body;
                            EXPECT_GT(headline.size(), 5u) << where;
                            for (const std::string& text : {body, headline}) {
                                EXPECT_EQ(text.find("<%"), std::string::npos) << where << ": " << text;
                                EXPECT_EQ(text.find('{'), std::string::npos) << where << ": " << text;
                            }
                        }
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(PRAISE_TEXTS, the_answer_is_told_to_the_manager_or_about_him_and_by_age_for_a_reservation)
{
    STORY s;
    s.code = ')';
    s.reply = 1;
    EXPECT_TRUE(has(render(s, 1), "\n\nYou have indicated that you expect this player to be a full international before too long."));
    readers.reader = &staff(5);
    EXPECT_TRUE(has(render(s, 1), "has indicated that he expects the player to be a full international"));
    // No answer yet: two line breaks and a blank; no reply to another reader gives the same.
    s.reply = 0;
    // Compares the last three characters exactly, so a trailing answer paragraph or a lost blank
    // would show.
    EXPECT_EQ(render(s, 1).substr(render(s, 1).size() - 3), "\n\n ");
    s.reply = 3;
    EXPECT_EQ(render(s, 1).substr(render(s, 1).size() - 3), "\n\n ");
    readers.reader = &staff(0);
    EXPECT_TRUE(has(render(s, 1), "\n\nYou have chosen not to reply to this press statement."));

    struct CASE {
        int age;
        bool keeper;
        const char* words;
    };
    // Each pair brackets a limit. An outfield player of 35 already gets the veteran's words, while
    // a keeper of 35 does not and one of 37 does. At the lower end 24 and 23 fall on different
    // sides.
    const CASE cases[] = {{35, false, "as well as any of the younger players"},
                          {35, true, "no room for complacency at this level of football"},
                          {37, true, "as well as any of the younger players"},
                          {24, false, "no room for complacency"},
                          {23, false, "still room for improvement"}};
    for (const CASE& c : cases) {
        STORY top;
        top.code = '+';
        // Reply 2 is the reservation, whose wording goes by age; the reader is again the player's
        // own manager.
        top.reply = 2;
        top.age = c.age;
        top.keeper = c.keeper;
        EXPECT_TRUE(has(render(top, 1), c.words)) << c.age << (c.keeper ? " keeper" : "") << ": " << render(top, 1);
    }
}

TEST_F(PRAISE_TEXTS, the_strength_tests_the_headline_rule_and_the_famous_names)
{
    STORY s;
    s.code = '+';
    s.strength = 0x2c0040;
    s.variant = 5;
    EXPECT_TRUE(has(render(s, 1), "scoring goals for fun"));
    s.variant = 4;  // a multiple of four never reads the strengths
    EXPECT_FALSE(has(render(s, 1), "scoring goals for fun"));
    // No test met and no bit 0x1000000: the text of variant (club id mod 4), here club 6 gives variant 2.
    make_player(6, 1, 6, 5000);
    STORY plain;
    plain.code = '+';
    plain.variant = 5;
    plain.club = 6;
    plain.player = 6;
    EXPECT_TRUE(has(render(plain, 1), "lost for words")) << render(plain, 1);

    // Variant 3 and staff id 10: 3 mod 8 = 10 mod 7, praise for the club's position player.
    make_player(10, 2, 0, 5000);
    STORY head;
    head.code = '-';
    head.variant = 3;
    head.player = 10;
    // rfind with position 0 matches only at the very start, so this checks how the headline
    // begins.
    EXPECT_EQ(render(head, 0).rfind("Praise for ", 0), 0u) << render(head, 0);
    // Now 2 mod 8 = 2 no longer equals 10 mod 7 = 3, so the ordinary headline of the variant is
    // used.
    head.variant = 2;
    EXPECT_TRUE(has(render(head, 0), "on the rise"));

    // No expert: the famous name of entry (variant + staff id) mod 4, in a text that needs one.
    STORY world;
    world.code = '3';
    world.club = 24;
    world.comp = 9;
    world.variant = 2;
    // A host is given so that the text is one of those that speak of the tournament's place; the
    // player is person 1 by default.
    world.host1 = 1;
    const std::string tip = render(world, 1);
    EXPECT_TRUE(has(tip, "Tiago Serrabonda")) << tip;  // entry (2 + 1) mod 4 = 3
}

TEST_F(PRAISE_TEXTS, international_hosts_postscripts_penalties_and_a_missing_match)
{
    STORY s;
    s.code = '3';
    s.club = 24;  // England's senior side
    s.comp = 9;
    s.variant = 3;
    s.host1 = 1;
    s.host2 = 0;  // England is one of two hosts: its own country's text
    EXPECT_TRUE(has(render(s, 1), "on home soil")) << render(s, 1);
    EXPECT_FALSE(has(render(s, 1), "Scotland"));
    // Nations 1 and 2 are now the hosts and England (0) is not, so both are named.
    s.host2 = 2;
    EXPECT_TRUE(has(render(s, 1), " in Scotland and Argentina")) << render(s, 1);
    s.host1 = s.host2 = -1;  // no host known: the tournament alone
    EXPECT_TRUE(has(render(s, 1), "tipped to light up")) << render(s, 1);

    // The good-form postscript when A6 mod 3 is not 0 (and for -1); none for 3. A club of interest of the
    // reader's own nation is no news to him while no move is in the air.
    s.interest = 3;
    s.expert = 4;
    EXPECT_FALSE(has(render(s, 1), "has been showing good form for"));
    s.interest = 9;
    s.expert = 4;
    EXPECT_TRUE(has(render(s, 1), "has been showing good form for"));
    // 3 mod 3 = 0, so the postscript is dropped although the club of interest is still one abroad.
    s.expert = 3;
    EXPECT_FALSE(has(render(s, 1), "has been showing good form for"));
    // An agreed move is told even with the expert that has just suppressed the good-form line.
    s.agreed = true;
    EXPECT_TRUE(has(render(s, 1), "is due to sign for")) << render(s, 1);

    // A drawn match won on penalties ends with the shoot-out; a win never does.
    STORY star;
    star.code = '4';
    star.club = 24;
    star.comp = 9;
    star.variant = 2;
    star.own_goals = 1;
    star.other_goals = 1;
    // A shoot-out value of 1 means won and 2 means lost, seen from the player's side.
    star.shootout = 1;
    EXPECT_TRUE(has(render(star, 1), "eventually won the game after a penalty shootout.")) << render(star, 1);
    star.shootout = 2;
    EXPECT_TRUE(has(render(star, 1), "eventually lost the match on penalties."));
    // At 2-1 the match was decided in play, so the shoot-out value of 1 must have no effect.
    // Searching for "penalt" covers both "penalty" and "penalties".
    star.own_goals = 2;
    star.shootout = 1;
    EXPECT_TRUE(has(render(star, 1), " 2-1 "));
    EXPECT_FALSE(has(render(star, 1), "penalt"));
    // A match of a competition named "Friendly" or "Reserve" stands inside the sentence in lower case.
    CLUB_COMP* comp = database_tables().comps.get(star.comp);
    ASSERT_NE(comp, nullptr);
    // The name is changed in the shared table, so a copy is kept and put back after the loop for
    // the renders that follow.
    const std::string kept = comp->name;
    for (const char* name : {"Friendly", "Reserve"}) {
        std::snprintf(comp->name, sizeof comp->name, "%s", name);
        std::string lower = name;
        // Shifts the first letter from upper to lower case: 'F' becomes 'f', giving " 2-1 friendly
        // win over".
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        EXPECT_TRUE(has(render(star, 1), (" 2-1 " + lower + " win over").c_str())) << render(star, 1);
        // The search respects case, so it fails only if the capitalised name appears somewhere in
        // the text.
        EXPECT_FALSE(has(render(star, 1), name));
    }
    std::snprintf(comp->name, sizeof comp->name, "%s", kept.c_str());

    // Without its match: no story, an error report, and the answer paragraph.
    test_support::RECORDING_REPORTS reports;
    STORY lost = star;
    // With -1 the item carries no match record, although its subtype needs one. The body is then
    // the answer paragraph alone.
    lost.own_goals = -1;
    lost.reply = 3;
    EXPECT_EQ(render(lost, 1), "\n\nYou have chosen not to reply to this press statement.");
    EXPECT_GE(reports.error_count(), 1u);
}

}  // namespace
