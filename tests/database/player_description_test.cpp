/*
 * Checks how a player's ratings, attributes and age turn into position flags, position texts,
 * style phrases and strength or weakness flags. The tests write ratings straight into the PLAYER
 * bytes of person 0 and then call the functions under test, some on the person, some on the record
 * and some on bare flag words. The strength and weakness test also installs small service objects
 * with fixed answers, since those flags depend on statistics, the team sheet and match ratings as
 * well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "code/database/player_description.h"
#include "code/database/positions.h"
#include "code/database/strengths.h"
#include "tests/database/new_game_world.h"
#include "code/services/matches.h"
#include "code/services/people.h"
#include "code/services/tactics.h"
#include "code/services/service_slot.h"

namespace database_test {
namespace {

class DESCRIPTION_TEST : public NEW_GAME_TEST {
protected:
    // Person 0's player with every position and side rating set to `all`, then the given ones.
    PLAYER& rated(std::initializer_list<std::pair<std::size_t, int>> ratings, int all = 1)
    {
        // Bytes 15 to 26 of PLAYER hold the twelve ratings, so the loop sets them all to one base
        // value before the listed ones are written on top. The record layout and these offsets
        // must agree. The returned reference is person 0's own record each time, so a second call
        // changes what an earlier reference shows.
        PLAYER& p = player_of(person(0));
        auto* bytes = reinterpret_cast<std::uint8_t*>(&p);
        for (std::size_t offset = 15; offset <= 26; ++offset) bytes[offset] = static_cast<std::uint8_t>(all);
        for (auto [offset, value] : ratings) bytes[offset] = static_cast<std::uint8_t>(value);
        return p;
    }
};

// The values are byte offsets into PLAYER: GK is 15 and each name adds one, up to FREE at 26. They
// must cover the same range as the loop in rated().
enum : std::size_t { GK = 15, SW, D, DM, M, AM, S, WB, RIGHT, LEFT, CENTRE, FREE };

TEST_F(DESCRIPTION_TEST, position_flags_and_their_names)
{
    struct CASE {
        std::vector<std::pair<std::size_t, int>> ratings;
        int all;
        int flags;
        const char* name;
    };
    // D 20 with LEFT 20 gives 0x84, that is 0x4 for the position and 0x80 for the side. M 20 with
    // LEFT 20 gives 0xB8 = 0x80 + 0x20 + 0x10 + 0x8, so a strong M also brings in its neighbours.
    // GK 20 suppresses the rest: S 20 and LEFT 20 beside it still leave just 0x1.
    const CASE cases[] = {
        {{{M, 20}, {LEFT, 20}}, 1, 0xB8, "wing back"},
        {{{AM, 20}, {LEFT, 20}}, 1, 0xB0, "left winger"},
        {{{GK, 20}, {S, 20}, {LEFT, 20}}, 1, 0x1, "goalkeeper"},
        {{}, 14, 0x10, "defender"},
        {{{S, 20}, {CENTRE, 20}}, 1, 0x740, "striker"},
        {{{D, 20}, {RIGHT, 20}, {CENTRE, 12}}, 1, 0xC04, "centre back"},
        {{{D, 20}, {LEFT, 20}}, 1, 0x84, "left back"},
        {{{DM, 17}}, 1, 0x18, "defender"},
    };
    for (const CASE& c : cases) {
        // Resets all twelve ratings so nothing leaks from the previous case. The case's own
        // ratings are then written by hand, because rated() takes an initializer_list and that
        // cannot be made from a vector.
        rated({}, c.all);
        for (auto [offset, value] : c.ratings) reinterpret_cast<std::uint8_t*>(&player_of(person(0)))[offset] = static_cast<std::uint8_t>(value);
        EXPECT_EQ(get_player_position_flags(&person(0)), c.flags) << c.name;
        char name[64];
        EXPECT_EQ(get_position_flags_name(c.flags, name, 0), 0);
        EXPECT_STREQ(name, c.name);
    }
    char name[64];
    get_position_flags_name(0, name, 1);
    EXPECT_STREQ(name, "Substitute");
    EXPECT_EQ(get_player_position_flags(nullptr), 0);
    EXPECT_EQ(get_player_position_flags(&person(40)), 0);  // no PLAYER data
    // A successful call returns 0 too, so this shows that a null buffer is tolerated, not that it
    // is reported.
    EXPECT_EQ(get_position_flags_name(1, nullptr, 0), 0);
}

TEST_F(DESCRIPTION_TEST, position_texts_in_every_kind)
{
    const PLAYER& p = rated({{D, 20}, {DM, 16}, {RIGHT, 18}, {LEFT, 17}});
    char text[64];
    // Kind 1 gives short codes with sides, kind 2 full names with the sides in brackets, and kind
    // 3 full names without sides.
    const std::pair<int, const char*> kinds[] = {{1, "D/DM RL"},
                                                 {2, "Defender/Defensive Midfielder (Right/Left)"},
                                                 {3, "Defender/Defensive Midfielder"},
                                                 {0, "C A"}};
    for (auto [kind, expected] : kinds) {
        ASSERT_EQ(get_player_position_text(&p, text, sizeof text, kind), 1);
        EXPECT_STREQ(text, expected) << kind;
    }
    // This is the same record p refers to, so p describes a goalkeeper from here on. LEFT 20 adds
    // no side to the text "GK".
    const PLAYER& keeper = rated({{GK, 20}, {LEFT, 20}});
    get_player_position_text(&keeper, text, sizeof text, 1);
    EXPECT_STREQ(text, "GK");
    // A size of 29 is refused although "GK" would fit: the limit is on the buffer, not on the text
    // that would be written.
    EXPECT_EQ(get_player_position_text(&keeper, text, 29, 1), 0);
    EXPECT_EQ(get_player_position_text(nullptr, text, sizeof text, 1), 0);
}

TEST_F(DESCRIPTION_TEST, a_lone_attacking_midfielder_is_named_so_and_his_record_stays)
{
    PLAYER& p = rated({{AM, 20}, {M, 9}});
    // A full copy lets the final memcmp catch a change to any byte of the record, not just to a
    // rating.
    const PLAYER before = p;
    char text[64];
    ASSERT_EQ(get_player_position_text(&p, text, sizeof text, 1), 1);
    EXPECT_STREQ(text, "AM");
    get_player_position_text(&p, text, sizeof text, 2);
    EXPECT_STREQ(text, "Attacking Midfielder");
    EXPECT_EQ(std::memcmp(&before, &p, sizeof p), 0);
}

TEST_F(DESCRIPTION_TEST, position_words)
{
    char text[64];
    // The side bits refine the word: 0x4 with 0x200 is a "central defender", but adding 0x800
    // makes it a plain "defender". In the same way 0x20 with 0x800 is a "right winger", and with
    // both 0x80 and 0x800 just a "winger".
    const std::pair<int, const char*> cases[] = {
        {0x4 | 0x200 | 0x800, "defender"}, {0x4 | 0x200, "central defender"}, {0x4 | 0x80, "full back"},
        {0x18 | 0x200, "midfielder"},      {0x20 | 0x80 | 0x800, "winger"},   {0x20 | 0x800, "right winger"},
        {0x740, "forward"},                {0x0, "player"},                   {0x1 | 0x2 | 0x4 | 0x10 | 0x200, "utility player"},
    };
    for (auto [bits, word] : cases) {
        get_position_description(bits, text, sizeof text, 0);
        EXPECT_STREQ(text, word) << std::hex << bits;
    }
    EXPECT_EQ(get_position_description(0x1, text, 29, 0), 0);
}

TEST_F(DESCRIPTION_TEST, style_phrases)
{
    char text[64];
    struct CASE {
        std::int32_t id;
        int positions;
        std::int32_t strengths;
        const char* phrase;
    };
    // The phrase depends on d, made from the id and the strengths but not the positions. The first
    // two cases differ only in the id: d = 0x40001 leaves 1 when divided by 4 and gives "hitman",
    // d = 0x40000 leaves 0 and gives "prolific striker".
    const CASE cases[] = {
        {1, 0x40, 0x40000, "hitman"},  // d = 0x40001, d mod 4 = 1
        {0, 0x40, 0x40000, "prolific striker"},
        {0, 0x40, 0x2c0000, "deadly attacker"},
        {0, 0x40, 0xc0000, "goalpoacher"},
        {0, 0x38, 0x840200, "inspirational midfielder"},
        {0, 0x38, 0x40000, "free-scoring midfielder"},
        {0, 0x38, 0x200, "playmaker"},
        {0, 0xB8, 0x800200, "ball-winner"},
        {0, 0x4, 0x2 | 0x200000, "pacey full-back"},
        {0, 0x4, 0x4 | 0x1200, "cultured defender"},
    };
    for (const CASE& c : cases) {
        // The marker text shows whether the call wrote to the buffer at all. The last check relies
        // on it: id -1 must leave the buffer as it was.
        std::strcpy(text, "unchanged");
        get_player_style_description(c.id, c.positions, c.strengths, text, sizeof text, 7);
        EXPECT_STREQ(text, c.phrase);
    }
    person(5).age = 40;
    std::strcpy(text, "unchanged");
    EXPECT_EQ(get_player_style_description(5, 0x4, 0, text, sizeof text, 7), 7);
    EXPECT_STREQ(text, "veteran");
    person(6).age = 16;
    person(6).international_caps = 0;
    get_player_style_description(6, 0x4, 0, text, sizeof text, 7);  // d = 6, divisible by 3
    EXPECT_STREQ(text, "rookie");
    std::strcpy(text, "unchanged");
    get_player_style_description(-1, 0x4, 0, text, sizeof text, 7);
    EXPECT_STREQ(text, "unchanged");
}

class NO_STATS : public PLAYER_STATS_SERVICES {
public:
    double get_stat(const PLAYER&, int, int, double) const override { return 0.0; }
};

// Places the player in the formation position 0x4 whatever the arguments. The slot starts at 0xFF,
// which means not in the eleven, and the test changes it while the service is installed.
class SHEET : public TACTICS_SERVICES {
public:
    std::uint8_t get_team_sheet_slot(const CLUB&, const STAFF&, int) const override { return slot; }
    std::uint16_t get_formation_position(const CLUB&, int, int, int) const override { return 0x4; }
    std::uint8_t slot = 0xFF;
};

// Rates each player 0 and remembers the flags it was asked with. The field is mutable because the
// service method is const.
class WEAK_RATING : public MATCH_SERVICES {
public:
    int get_player_position_rating(const STAFF&, std::uint16_t, int flags, int, int, int) const override
    {
        last_flags = flags;
        return 0;
    }
    mutable int last_flags = 0;
};

TEST_F(DESCRIPTION_TEST, strength_and_weakness_flags)
{
    NO_STATS stats;
    install_service<PLAYER_STATS_SERVICES>(&stats);
    PLAYER& keeper = rated({{GK, 20}});
    keeper.stamina = keeper.technique = keeper.work_rate = 1;
    // These extremes sit beside a goalkeeper rating of 20: for him none of the six weakness bits
    // tested below may appear.
    keeper.hidden_37 = keeper.aggression = 20;
    const std::int32_t strengths = get_player_strength_flags(&person(0), &club(0));
    EXPECT_TRUE(strengths & 0x1);
    EXPECT_FALSE(strengths & 0x40000);
    const std::int32_t weaknesses = get_player_weakness_flags(&person(0), &club(0));
    EXPECT_EQ(weaknesses & (0x2 | 0x2000 | 0x4000 | 0x10000 | 0x100000 | 0x4), 0);

    SHEET sheet;
    WEAK_RATING match;
    install_service<TACTICS_SERVICES>(&sheet);
    install_service<MATCH_SERVICES>(&match);
    // Only the rating bytes are rewritten, so the attributes set for the goalkeeper stay in force
    // for this defender.
    rated({{D, 20}, {CENTRE, 20}});
    EXPECT_FALSE(get_player_weakness_flags(&person(0), &club(0)) & 0x4);  // not in the eleven
    sheet.slot = 3;
    EXPECT_TRUE(get_player_weakness_flags(&person(0), &club(0)) & 0x4);
    EXPECT_EQ(match.last_flags, 0x800);
    // Bit 0x4 is set in both results at once: strengths and weaknesses number their bits
    // separately, so the two words must not be mixed.
    EXPECT_TRUE(get_player_strength_flags(&person(0), &club(0)) & 0x4);
    EXPECT_EQ(get_player_strength_flags(nullptr, &club(0)), 0);
    EXPECT_EQ(get_player_weakness_flags(&person(0), nullptr), 0);
}

}  // namespace
}  // namespace database_test
