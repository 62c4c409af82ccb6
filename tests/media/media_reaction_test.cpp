/*
 * Exercises how the press changes a football game world: confidence values, answers to stories,
 * new stories, and the dislikes, morale and threats that follow. The fixture builds the world,
 * installs a statistics stub and creates a fresh media object; a test then sets a few record
 * fields, makes one media call and reads the same records or the story list back. Much of the
 * tested behaviour draws random numbers, so tests either reseed and repeat, checking ranges and
 * counts, or pick inputs whose result is exact. Stories already told are remembered by the media
 * object, so loops that need a clean slate destroy and recreate it. Likewise, records that a call
 * may alter are put back before the next pass.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/records/club_squad.h"
#include "code/media/media.h"
#include "code/services/people.h"
#include "tests/media/media_fixture.h"

namespace {

// The disliked people's places of a club and of a person, read and set by index (packed fields).
constexpr int disliked_places = static_cast<int>(sizeof(CLUB::disliked_staff) / sizeof(RECORD_LINK));
// Loops over either list use disliked_places, which is computed from the club's list alone. If the
// person's list had another size, the same index range would miss places or run past its end, so
// the build stops here instead.
static_assert(sizeof(STAFF_PREFERENCES::disliked_staff) == sizeof(CLUB::disliked_staff));

using namespace media_test;

// Senior-club statistics of the players: appearances, average rating and goals as set.
class STATS : public PLAYER_STATS_SERVICES {
public:
    // Answers by column number and ignores the player, so whoever is asked about has the same
    // figures. A column other than 1, 2 or 17 reads as 0.
    double get_stat(const PLAYER&, int, int column, double) const override
    {
        return column == 1 ? apps : column == 17 ? rating : column == 2 ? goals : 0.0;
    }
    double get_average_rating(int) const override { return 6.8; }
    // The default rating equals the fixed average of 6.8, so a test that leaves it alone gives a
    // player no credit or blame for his rating.
    double apps = 20, rating = 6.8, goals = 0;
};

class PRESS_REACTIONS : public PRESS_WORLD {
protected:
    void SetUp() override
    {
        // The base world has to exist before a service is installed into it and before the media
        // object is created on top. The installed pointer refers to a member of this fixture, so
        // it is valid for as long as the test runs.
        PRESS_WORLD::SetUp();
        install_service<PLAYER_STATS_SERVICES>(&stats);
        media = create_media(nullptr, 0);
    }
    STATS stats;
    MEDIA* media = nullptr;
};

TEST_F(PRESS_REACTIONS, supporters_confidence_moves_by_three_quarters_and_is_compressed_beyond_1000)
{
    // With no other influence the change is cut to three quarters: 1000 gives 750, and 600 gives
    // 450. The favourite's 3000 gains 1700 rather than the plain 2250, which shows the
    // compression. At 7000 a change of 0 still gives 75, three quarters of 100, so the starting
    // level adds a share of its own.
    struct CASE {
        const char* what;
        int start, change;
        bool favourite;
        int expected;
        bool news;
    };
    const CASE cases[] = {
        {"+1000 at 5000", 5000, 1000, false, 5750, true},
        {"+600 at 5000", 5000, 600, false, 5450, false},
        {"+3000 for a favourite", 5000, 3000, true, 6700, true},
        {"0 above 5000 still rises", 7000, 0, false, 7075, false},
        {"kept within 10,000", 9900, 3000, false, 10000, true},
    };
    for (const CASE& c : cases) {
        // Board record 0 is shared by the whole table, so the start is written again for each row;
        // otherwise one row's result would become the next row's start.
        boards.records[0].values[press_supporters_confidence] = static_cast<std::int16_t>(c.start);
        // Link 0 is a real person, the one these tests treat as club 0's manager, so a place is
        // emptied with no_link and not with 0.
        club(0).favoured_staff[0] = c.favourite ? 0 : no_link;
        // The tally keeps counting across rows, so the check is on the difference made by this one
        // call.
        const std::int64_t before = media->tally().confidence_news;
        media->change_supporters_confidence(club(0), nullptr, 60, c.change, 1);
        EXPECT_EQ(boards.records[0].values[press_supporters_confidence], c.expected) << c.what;
        EXPECT_EQ(media->tally().confidence_news - before, c.news ? 1 : 0) << c.what;
    }
    // The boundaries are exact: a rise of 750 is still level 3 and 751 becomes level 2, while
    // falls give 4 for a small one and 5 at -751.
    EXPECT_EQ(MEDIA::supporters_news_level(750), 3);
    EXPECT_EQ(MEDIA::supporters_news_level(751), 2);
    EXPECT_EQ(MEDIA::supporters_news_level(-751), 5);
    EXPECT_EQ(MEDIA::supporters_news_level(-1), 4);
}

TEST_F(PRESS_REACTIONS, board_confidence_without_a_chairman_and_its_news_levels)
{
    boards.records[0].values[press_board_confidence] = 6000;
    // Three quarters of -800 is -600, which takes 6000 to 5400 and is large enough to be told as
    // news.
    media->change_board_confidence(club(0), nullptr, 63, -800, 2, 0);
    EXPECT_EQ(boards.records[0].values[press_board_confidence], 5400);
    EXPECT_EQ(media->tally().confidence_news, 1);
    // The level depends on the confidence as well as on the change. The same fall of 600 gives 4
    // at 5400 but 9 at 6300, a fall of 800 turns from 4 to 5 just below 4500, and a rise of 800
    // gives 2 at 6300 but 3 at 6250.
    EXPECT_EQ(MEDIA::board_news_level(-600, 5400), 4);
    EXPECT_EQ(MEDIA::board_news_level(-600, 6300), 9);
    EXPECT_EQ(MEDIA::board_news_level(-800, 4499), 5);
    EXPECT_EQ(MEDIA::board_news_level(-800, 4500), 4);
    EXPECT_EQ(MEDIA::board_news_level(800, 6300), 2);
    EXPECT_EQ(MEDIA::board_news_level(800, 6250), 3);
    // A manager the chairman dislikes takes a fall twice over.
    staff(1).club = 0;
    club(0).chairman = 1;
    prefs(1).disliked_staff[0] = 0;
    boards.records[0].values[press_board_confidence] = 6000;
    // The fall of 400 is doubled to 800 and then cut to three quarters, 600, so it ends at the
    // same 5400 as the fall of 800 without a chairman.
    media->change_board_confidence(club(0), nullptr, 63, -400, 2, 0);
    EXPECT_EQ(boards.records[0].values[press_board_confidence], 5400);
}

TEST_F(PRESS_REACTIONS, the_computer_answers_no_comment_without_what_it_needs)
{
    // The arguments are the person's index, his player record's slot, his club and his reputation.
    // Person 1 therefore uses player record 0, which is why later tests reach him through
    // players.get(0).
    STAFF& player = make_player(1, 0, 0, 5000);
    STAFF& manager = staff(0);
    // Answer 3 is the no comment answer. It is expected in turn for no player, for the manager
    // himself as the subject, for a manager without a non-player record and for a player without a
    // contract; each missing piece is restored before the next is removed.
    EXPECT_EQ(MEDIA::choose_computer_response(manager, nullptr, 0), 3);
    EXPECT_EQ(MEDIA::choose_computer_response(manager, &manager, 0), 3);
    manager.non_player = no_link;
    EXPECT_EQ(MEDIA::choose_computer_response(manager, &player, 0), 3);
    manager.non_player = 0;
    contracts.held.clear();
    EXPECT_EQ(MEDIA::choose_computer_response(manager, &player, 0), 3);
    // The contract was cleared just above, so it has to be added again, now with squad status 1,
    // before the remaining questions can reach a real choice.
    contracts.add(1, 0).set_squad_status(1);
    // A key player's marking-down story (131) is always answered first.
    EXPECT_EQ(MEDIA::choose_computer_response(manager, &player, 131), 1);
    // For these subtypes the exact answer is left open and the test asks just for a valid code
    // from 1 to 3.
    for (const int s : {0, 1, 3, 5, 6, 8, 30, 31, 42, 60, 63, 82}) {
        const int code = MEDIA::choose_computer_response(manager, &player, s);
        EXPECT_GE(code, 1) << s;
        EXPECT_LE(code, 3) << s;
    }
    EXPECT_EQ(MEDIA::choose_computer_response(manager, &player, 120), 3);
}

TEST_F(PRESS_REACTIONS, press_score_rows)
{
    STAFF& p = make_player(1, 0, 0, 5000);
    p.age = 29;
    db().players.get(0)->influence = 16;
    // With 0 appearances the rating plays no part, so the three values below show what the
    // subtypes add by themselves: 2.0 for 4 and 12, and -0.35 for 0.
    stats.apps = 0;
    // No appearances: the score before the subtype's adjustment is 0.
    EXPECT_DOUBLE_EQ(MEDIA::get_press_score(p, club(0), nullptr, 4, 1, 0.0), 2.0);
    EXPECT_DOUBLE_EQ(MEDIA::get_press_score(p, club(0), nullptr, 12, 1, 0.0), 2.0);
    EXPECT_DOUBLE_EQ(MEDIA::get_press_score(p, club(0), nullptr, 0, 1, 0.0), -0.35);
    stats.apps = 24;
    stats.rating = 7.3;
    // Playing half a point above the average, form 0 (no profile): 0.5 + (0 - 6.8) = -6.3, scaled by reputations.
    const double scaled = -6.3 * 5000.0 / 5000.0;
    EXPECT_NEAR(MEDIA::get_press_score(p, club(0), nullptr, 50, 1, 0.0), scaled, 1e-9);
    // Subtype 30 with a last argument of 10 takes off 10 / 60 and a further 1, so the expected
    // score is -6.3 - 0.1667 - 1, about -7.467.
    EXPECT_NEAR(MEDIA::get_press_score(p, club(0), nullptr, 30, 1, 10.0), scaled - 10.0 / 60 * 5000.0 / 5000.0 - 1.0, 1e-9);
    // Squad status 7 brings the score for subtype 35 to exactly 0, although the appearances and
    // rating set above would otherwise count.
    contracts.held[1].set_squad_status(7);
    EXPECT_DOUBLE_EQ(MEDIA::get_press_score(p, club(0), nullptr, 35, 3, 0.0), 0.0);
    // Without a contract the score is 0 too, whereas the same subtype gave -0.35 while he had one.
    contracts.held.clear();
    EXPECT_DOUBLE_EQ(MEDIA::get_press_score(p, club(0), nullptr, 0, 1, 0.0), 0.0);
}

TEST_F(PRESS_REACTIONS, no_comment_to_an_insult_of_the_supporters_changes_nothing)
{
    STAFF& p = make_player(1, 0, 0, 5000);
    // This is a copy of the record, not a reference, so it keeps the old values while the calls
    // below work on the live one.
    const auto before = boards.records[0];
    const std::int8_t morale = db().players.get(0)->morale;
    // Code 3 is no comment, and 0 and 4 lie outside the answers 1 to 3. All three must leave the
    // confidence values and the player's morale untouched.
    media->apply_player_story_response(p, club(0), 32, 3);
    media->apply_player_story_response(p, club(0), 32, 0);
    media->apply_player_story_response(p, club(0), 32, 4);
    EXPECT_EQ(boards.records[0].values[0], before.values[0]);
    EXPECT_EQ(boards.records[0].values[1], before.values[1]);
    EXPECT_EQ(db().players.get(0)->morale, morale);
    // Answer 1 takes the supporters' and the board's verdicts.
    media->apply_player_story_response(p, club(0), 32, 1);
    EXPECT_NE(boards.records[0].values[press_board_confidence], before.values[press_board_confidence]);
}

TEST_F(PRESS_REACTIONS, praise_raises_reputations_to_at_most_10000_once_per_code)
{
    STAFF& p = make_player(1, 0, 0, 9900);
    p.club_joined = DATE::DATE_from_dmy(1, 0, 1990);
    p.age = 30;
    p.international_caps = 20;
    db().players.get(0)->current_ability = 100;
    media->generate_player_praise_story(p, club(0), '+', nullptr);
    const PLAYER& pl = *db().players.get(0);
    ASSERT_EQ(media->stories().size(), 1u);
    // He starts at 9900, so the rise is cut off at 10000. The unary plus hands the macro a
    // promoted copy of the value; EXPECT_EQ takes its arguments by reference, and a packed field
    // cannot be bound to one.
    EXPECT_EQ(+pl.current_reputation, 10000);
    EXPECT_EQ(+pl.home_reputation, 10000);
    EXPECT_EQ(+pl.world_reputation, 10000);
    // A copy is taken because the calls below may add to the story list, and a reference into it
    // might not survive that.
    const MEDIA_STORY told = media->stories()[0];
    EXPECT_EQ(+told.news_type, 3037);
    EXPECT_GE(told.state, 1);  // a computer club answers at once
    // The code told can differ from the '+' asked for, as the test of the promising player shows,
    // so the repeat uses the code actually stored.
    const int code = told.subtype;
    // The same code about him is not told twice.
    for (int i = 0; i < 20; ++i) media->generate_player_praise_story(p, club(0), code, nullptr);
    // Stories with other codes may still be added by the repeated calls, so the count covers just
    // this code and not the size of the list.
    int same = 0;
    for (const MEDIA_STORY& s : media->stories()) same += s.subtype == code ? 1 : 0;
    EXPECT_EQ(same, 1);
}

TEST_F(PRESS_REACTIONS, an_uncapped_young_player_without_a_grievance_is_promising_not_moving)
{
    STAFF& p = make_player(1, 0, 0, 5000);
    p.club_joined = DATE::DATE_from_dmy(1, 0, 1990);
    p.age = 21;
    p.international_caps = 0;
    for (int seed = 1; seed <= 30; ++seed) {
        seed_random_numbers(seed);
        // A fresh media object for each seed forgets the stories of the previous seed. Without it
        // the ban on repeats would affect which code could be told next.
        destroy_media();
        media = create_media(nullptr, 0);
        // Praise raises reputations, so the value is reset on each pass. The limit is 1.3 x 5000 =
        // 6500, and repeated rises could otherwise carry him over it and allow a different story.
        db().players.get(0)->current_reputation = 5000;  // not above 1.3 x the club's 5000
        media->generate_player_praise_story(p, club(0), '+', nullptr);
        ASSERT_EQ(media->stories().size(), 1u) << seed;
        const int code = media->stories()[0].subtype;
        EXPECT_TRUE(code == '*' || code == ')') << seed << " " << code;
    }
}

TEST_F(PRESS_REACTIONS, a_form_story_needs_a_reputation_of_3500_and_runs_once)
{
    // One point below the limit nothing is told; the same call succeeds once the reputation is set
    // to exactly 3500.
    STAFF& p = make_settled_player(1, 0, 0, 3499);
    media->generate_player_form_story(p, club(0), 13, nullptr, nullptr);
    EXPECT_TRUE(media->stories().empty());
    db().players.get(0)->current_reputation = 3500;
    media->generate_player_form_story(p, club(0), 13, nullptr, nullptr);
    ASSERT_EQ(media->stories().size(), 1u);
    EXPECT_EQ(+media->stories()[0].news_type, 3024);
    EXPECT_EQ(+media->stories()[0].subtype, 13);
    // Told already: nothing is sent and the contract is left alone.
    const STAFF_CONTRACT before = contracts.held[1];
    media->generate_player_form_story(p, club(0), 13, nullptr, nullptr);
    EXPECT_EQ(media->stories().size(), 1u);
    EXPECT_EQ(+contracts.held[1].grievances, +before.grievances);
    EXPECT_EQ(contracts.held[1].contentment, before.contentment);
}

TEST_F(PRESS_REACTIONS, a_natural_goalkeeper_s_poor_form_is_an_erratic_keeper_story_and_old_age_needs_35)
{
    STAFF& p = make_settled_player(1, 0, 0, 5000);
    db().players.get(0)->goalkeeper_rating = 20;
    // One year short of 35 keeps the old-age story out, so subtype 14 must come out for each of
    // the 20 seeds even though subtype 0 was asked for.
    p.age = 34;
    for (int seed = 1; seed <= 20; ++seed) {
        seed_random_numbers(seed);
        destroy_media();
        media = create_media(nullptr, 0);
        media->generate_player_form_story(p, club(0), 0, nullptr, nullptr);
        ASSERT_EQ(media->stories().size(), 1u);
        EXPECT_EQ(+media->stories()[0].subtype, 14) << seed;
    }
}

}  // namespace

namespace {

TEST_F(PRESS_REACTIONS, club_story_answers_outside_the_table_change_nothing_and_68_moves_only_the_supporters)
{
    const auto before = boards.records[0];
    for (const int kind : {62, 70, 80, 94, 120})
        for (int code = 0; code <= 4; ++code) media->apply_club_story_response(club(0), kind, code, nullptr);
    EXPECT_EQ(boards.records[0].values[0], before.values[0]);
    EXPECT_EQ(boards.records[0].values[1], before.values[1]);
    EXPECT_EQ(boards.records[0].values[2], before.values[2]);
    // Odd passes send story 68 with answer 2 and even passes send story 90 with answer 1. The
    // record is restored first, so the moves do not add up and each draw can be held to the same
    // limit: three quarters of 200 is 150.
    for (int i = 0; i < 20; ++i) {
        boards.records[0] = before;
        media->apply_club_story_response(club(0), i % 2 ? 68 : 90, 1 + i % 2, nullptr);
        EXPECT_EQ(boards.records[0].values[press_board_confidence], before.values[press_board_confidence]);
        EXPECT_EQ(boards.records[0].values[press_players_confidence], before.values[press_players_confidence]);
        // A draw below 200 either way, as three quarters after the supporters' pull towards 5000.
        EXPECT_LE(std::abs(boards.records[0].values[press_supporters_confidence] - before.values[press_supporters_confidence]), 150);
    }
    // A story about a player's lack of service needs the player.
    boards.records[0] = before;
    // The null player is the point here: the story type and answer are given, yet the supporters
    // must not move.
    media->apply_club_story_response(club(0), 82, 1, nullptr);
    EXPECT_EQ(boards.records[0].values[press_supporters_confidence], before.values[press_supporters_confidence]);
}

TEST_F(PRESS_REACTIONS, a_title_tip_answered_with_confidence_moves_the_board_with_the_form)
{
    tables.line.games = 30;
    for (std::int8_t& result : tables.line.form) result = 3;
    boards.records[0].values[press_board_confidence] = 6000;
    // A start of 5000 adds no share for the level, so the gain is plainly three quarters of 1005,
    // 753.75, kept as 753. The board gets a quarter of 1005, about 251, and three quarters of that
    // is 188.
    boards.records[0].values[press_supporters_confidence] = 5000;
    media->apply_club_story_response(club(0), 97, 1, nullptr);
    // L = 15 x 67 = 1005: supporters + 753, board (1005 x 0.25) x 0.75 = 188 without a chairman.
    EXPECT_EQ(boards.records[0].values[press_supporters_confidence], 5753);
    EXPECT_EQ(boards.records[0].values[press_board_confidence], 6188);
}

}  // namespace

namespace {

TEST_F(PRESS_REACTIONS, the_rival_manager_comes_from_a_stronger_rival_of_the_division_with_the_right_temper)
{
    // Club 0's rival is club 1 of the same division, 1,000 above it; its manager (person 1) is a poor sport.
    club(0).rivals[0] = 1;
    club(1).reputation = 6000;
    staff(1).personal_89[3] = 1;  // sportsmanship: the draw below it is always 0
    staff(1).personal_87 = 20;    // ambition
    // Counts for how many seeds person 1 is found. Any result other than him or -1 fails at once,
    // so the count cannot hide a wrong person.
    const auto found_in = [&](int seeds) {
        int found = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            seed_random_numbers(static_cast<std::uint32_t>(seed));
            const std::int32_t rival = MEDIA::find_rival_manager(club(0));
            EXPECT_TRUE(rival == -1 || rival == 1) << rival;
            found += rival == 1 ? 1 : 0;
        }
        return found;
    };
    const int found = found_in(60);
    EXPECT_GT(found, 10);
    EXPECT_LT(found, 60);  // a one-in-three draw passes him over
    struct CASE {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so the changes can
        // sit in the table. They must keep reaching the records without using the fixture object.
        void (*change)();
    };
    const CASE never[] = {
        {"only 750 above", [] { club(1).reputation = 5750; }},
        {"another division", [] { club(1).division = 1; }},
        {"an ambition of 1", [] { staff(1).personal_87 = 1; }},
        {"a good sport", [] { staff(1).personal_89[3] = 20; }},
    };
    for (const CASE& c : never) {
        // The full set of passing conditions is restored before each change, so a row breaks
        // exactly one of them and a failure points to that condition.
        club(1).reputation = 6000;
        club(1).division = club(0).division;
        staff(1).personal_87 = 20;
        staff(1).personal_89[3] = 1;
        c.change();
        // Sportsmanship 20 still passes now and then: the draw below it is 0 one time in twenty.
        if (std::string(c.what) == "a good sport") EXPECT_LT(found_in(60), found) << c.what;
        else EXPECT_EQ(found_in(60), 0) << c.what;
    }
    // No division (and not a national side): nobody.
    club(0).division = no_link;
    EXPECT_EQ(MEDIA::find_rival_manager(club(0)), -1);
}

}  // namespace

namespace {

TEST_F(PRESS_REACTIONS, the_great_figure_is_an_old_international_of_the_right_nation)
{
    // Person 30: 45 years old, 60 caps, a non-player record, no club, of club 0's nation.
    STAFF& great = staff(30);
    great.age = 45;
    great.international_caps = 60;
    great.non_player = 20;
    great.club = no_link;
    great.player = no_link;
    great.nation = club(0).nation;
    NATION& home = *db().nations.get(club(0).nation);
    const std::int16_t value = 5000;
    // The search reads a 16-bit value at byte 142 of the nation's record. Copying the bytes avoids
    // needing a named field or an aligned address.
    std::memcpy(record_bytes(home) + 142, &value, sizeof value);
    // This success is the baseline for the refusals below. Each of those spoils one condition and
    // then puts it back, so the next refusal has a single cause.
    EXPECT_EQ(MEDIA::find_great_figure(&club(0), nullptr), &great);
    EXPECT_EQ(MEDIA::find_great_figure(nullptr, nullptr), nullptr);
    // Without a player he must come from the club's nation; the club's own manager never speaks.
    const std::int32_t other_nation = club(0).nation == 0 ? 1 : 0;
    great.nation = other_nation;
    EXPECT_EQ(MEDIA::find_great_figure(&club(0), nullptr), nullptr);
    great.nation = club(0).nation;
    club(0).manager = 30;
    EXPECT_EQ(MEDIA::find_great_figure(&club(0), nullptr), nullptr);
    club(0).manager = 0;
    // Too young, too few caps, or still playing for a club: nobody.
    great.age = 36;
    EXPECT_EQ(MEDIA::find_great_figure(&club(0), nullptr), nullptr);
    great.age = 45;
    great.international_caps = 49;
    EXPECT_EQ(MEDIA::find_great_figure(&club(0), nullptr), nullptr);
    great.international_caps = 60;
    // About a player of another nation a foreigner speaks only from a strong football nation with a world name.
    STAFF& p = make_player(1, 0, 0, 5000);
    p.nation = club(0).nation;
    great.nation = other_nation;
    // A world reputation of 7000 is not enough while his nation's value is 0. With both at 7000 he
    // is found, and dropping the reputation to 5999 rules him out again.
    db().non_players.get(20)->world_reputation = 7000;
    EXPECT_EQ(MEDIA::find_great_figure(&club(0), &p), nullptr);  // his nation's value is 0
    const std::int16_t strong = 7000;
    std::memcpy(record_bytes(*db().nations.get(other_nation)) + 142, &strong, sizeof strong);
    EXPECT_EQ(MEDIA::find_great_figure(&club(0), &p), &great);
    db().non_players.get(20)->world_reputation = 5999;
    EXPECT_EQ(MEDIA::find_great_figure(&club(0), &p), nullptr);
}

// The search draws one person a look and his score once found: a found person's attempt ends at his own draw,
// an attempt that finds nobody takes all 99, whatever the search draws ahead.
TEST_F(PRESS_REACTIONS, the_great_figures_search_leaves_the_generator_where_one_draw_a_look_leaves_it)
{
    STAFF& great = staff(30);
    great.international_caps = 60;
    great.non_player = 20;
    great.club = no_link;
    great.player = no_link;
    great.nation = club(0).nation;
    const std::int16_t value = 5000;
    std::memcpy(record_bytes(*db().nations.get(club(0).nation)) + 142, &value, sizeof value);
    const std::int32_t persons = db().staff.count;
    // Age 45 follows the path where he is found, and age 36 the path where nobody is, which uses
    // up 150 x 99 = 14850 draws.
    for (const int age : {45, 36}) {
        great.age = static_cast<std::int16_t>(age);
        // The state is saved, the search runs, and the generator is then wound back so the loop
        // below can replay the expected draws from the same point.
        const RANDOM_STATE start = get_random_state();
        const STAFF* found = MEDIA::find_great_figure(&club(0), nullptr);
        EXPECT_EQ(found, age == 45 ? &great : nullptr);
        const RANDOM_STATE after = get_random_state();
        set_random_state(start);
        for (int attempt = 0; attempt < 150; ++attempt) {
            bool seen = false;
            // The draw stands before the age test, so it is made on each look at either age.
            // Swapping the two sides of the && would skip draws at age 36 and break the
            // comparison.
            for (int look = 0; look < 99 && !seen; ++look) seen = random_number(persons) == 30 && age == 45;
            // The score is drawn below the nation's value times his caps, 5000 x 60 = 300000. The
            // limit has to match the search's own for the replay to be faithful.
            if (seen) random_number(value * 60);
        }
        EXPECT_EQ(get_random_state().cursor, after.cursor) << age;
        EXPECT_EQ(get_random_state().offset, after.offset) << age;
        EXPECT_EQ(get_random_state().run_time_state, after.run_time_state) << age;
    }
}

}  // namespace

namespace {

TEST_F(PRESS_REACTIONS, the_squad_s_mood_moves_by_the_reaction_flags)
{
    make_player(1, 0, 0, 5000);
    make_player(2, 1, 0, 5000);
    // The squad is emptied first so that the two players added below are its only members, and
    // their player records 0 and 1 are the ones read back.
    for (int at = 0; at < squad_places; ++at) club(0).squad[at] = no_link;
    club(0).squad[0] = 1;
    club(0).squad[1] = 2;
    struct CASE {
        int flags;
        int low, high;  // the range each member's morale ends in, from 10
    };
    // From a morale of 10, flags 0x1 and 0x10 can raise it by up to 5, 0x2 can lower it by up to
    // 5, and 0x4 can move it up to 4 either way.
    const CASE cases[] = {{0x1, 10, 15}, {0x2, 5, 10}, {0x4, 6, 14}, {0x10, 10, 15}};
    for (const CASE& c : cases) {
        int moved = 0;
        for (int seed = 1; seed <= 20; ++seed) {
            seed_random_numbers(static_cast<std::uint32_t>(seed));
            for (int slot = 0; slot < 2; ++slot) db().players.get(slot)->morale = 10;
            media->apply_squad_reaction(club(0), 60, c.flags, 0.0, 1, 0, nullptr);
            for (int slot = 0; slot < 2; ++slot) {
                const int morale = db().players.get(slot)->morale;
                EXPECT_GE(morale, c.low) << c.flags;
                EXPECT_LE(morale, c.high) << c.flags;
                moved += morale != 10 ? 1 : 0;
            }
        }
        // A morale of 10 lies inside each range, so the range checks alone would pass if nothing
        // happened; at least one move over the 20 seeds is required.
        EXPECT_GT(moved, 0) << c.flags;
    }
    // The players' confidence moves by the change asked, within 1..10,000.
    boards.records[0].values[2] = 9990;
    // No flags are set, so just the change of 100 is at work: 9990 would become 10090 and is held
    // at 10000.
    media->apply_squad_reaction(club(0), 60, 0, 0.0, 1, 100, nullptr);
    EXPECT_EQ(boards.records[0].values[2], 10000);
}

}  // namespace

namespace {

class CLUB_REACTIONS : public PRESS_REACTIONS {
protected:
    // Looks through the whole list, because a reaction may write the person into any free place
    // and not just the first.
    static bool club_dislikes(std::int32_t club_id, std::int32_t person)
    {
        for (int at = 0; at < disliked_places; ++at)
            if (club(club_id).disliked_staff[at] == person) return true;
        return false;
    }
    bool person_dislikes(std::int32_t owner, std::int32_t person)
    {
        for (int at = 0; at < disliked_places; ++at)
            if (prefs(owner).disliked_staff[at] == person) return true;
        return false;
    }
};

TEST_F(CLUB_REACTIONS, a_glasgow_rumour_nearly_always_turns_the_club_against_the_player)
{
    STAFF& P = make_player(8, 0, 8, 5000);
    GLASGOW_CELTIC = 8;
    GLASGOW_RANGERS = 9;
    const std::int32_t rangers[] = {9}, other[] = {20};
    struct CASE {
        const char* what;
        const std::int32_t* clubs;
        // Bounds on how many of the 200 runs end in a dislike. At least 180 against at most 150
        // leaves a gap, so the two kinds of club cannot pass with the same odds.
        int least, most;
    } cases[] = {{"the other Glasgow club", rangers, 180, 200}, {"a club of another nation", other, 0, 150}};
    for (const CASE& c : cases) {
        int disliked = 0;
        for (int run = 0; run < 200; ++run) {
            // Emptying the list makes each run count for itself; a dislike left from an earlier
            // run would be counted again.
            for (int at = 0; at < disliked_places; ++at) club(8).disliked_staff[at] = no_link;
            media->apply_club_reaction(31, &P, &club(8), c.clubs, 1);
            disliked += club_dislikes(8, P.id);
        }
        EXPECT_GE(disliked, c.least) << c.what;
        EXPECT_LE(disliked, c.most) << c.what;
    }
    // Nothing is checked after these two calls: they pass by returning normally with no player and
    // with no club.
    media->apply_club_reaction(31, nullptr, &club(8), rangers, 1);
    media->apply_club_reaction(31, &P, nullptr, rangers, 1);
}

TEST_F(CLUB_REACTIONS, young_squad_players_of_modest_reputation_ignore_a_story_about_an_older_player)
{
    STAFF& P = make_player(10, 2, 8, 5000);
    STAFF& R = make_player(9, 1, 8, 4000);
    R.non_player = no_link;  // a player only: his weight comes from his temperament
    club(8).squad[0] = R.id;
    club(8).squad[1] = P.id;
    struct CASE {
        const char* what;
        // Both conditions must hold for him to stay out of it. Age 22 with 4,000 is ignored, while
        // turning 23 or reaching 4,250 is enough by itself to let him react.
        int age, reputation;
        bool reacts;
    } cases[] = {{"aged 22, reputation 4,000", 22, 4000, false},
                 {"aged 23, reputation 4,000", 23, 4000, true},
                 {"aged 22, reputation 4,250", 22, 4250, true}};
    for (const CASE& c : cases) {
        R.age = static_cast<std::int16_t>(c.age);
        db().players.get(R.player)->current_reputation = static_cast<std::int16_t>(c.reputation);
        bool reacted = false;
        // The reaction is a matter of chance, so the loop stops at the first dislike, and a player
        // who should ignore the story has to stay silent through all 300 runs.
        for (int run = 0; run < 300 && !reacted; ++run) {
            for (int at = 0; at < disliked_places; ++at) prefs(R.id).disliked_staff[at] = no_link;
            media->apply_club_reaction(30, &P, &club(8), nullptr, 0);
            reacted = person_dislikes(R.id, P.id);
        }
        EXPECT_EQ(reacted, c.reacts) << c.what;
    }
}

TEST_F(CLUB_REACTIONS, rivals_for_the_position_feel_threatened_with_one_story_at_most)
{
    STAFF& P = make_player(8, 0, 8, 5000);
    for (std::int32_t id : {1, 2, 3}) {
        // Player records 1 to 3 are used because record 0 already belongs to P, and the three take
        // squad places 0 to 2.
        STAFF& R = make_player(id, static_cast<int>(id), 0, 4000);
        R.personal_89[1] = 1;  // pressure
        R.personal_89[2] = 5;  // professionalism
        club(0).squad[id - 1] = id;
    }
    // Only a member happy with his playing time fears for his place; his contentment at the club is no matter.
    struct CASE {
        const char* what;
        int squad, happiness, contentment;
        bool threatened;
    } cases[] = {{"three in his position", 3, 10, -100, true},
                 {"only two in his position", 2, 10, 100, false},
                 {"three, none happy with his playing time", 3, 0, 100, false}};
    for (const CASE& c : cases) {
        // Leaving the third place empty takes one rival out of the squad, though his contract and
        // player record remain.
        club(0).squad[2] = c.squad == 3 ? 3 : no_link;
        for (std::int32_t id : {1, 2, 3}) {
            contracts.held[id].playing_time_satisfaction = static_cast<std::int8_t>(c.happiness);
            contracts.held[id].contentment = static_cast<std::int8_t>(c.contentment);
        }
        int most_stories = 0, threatened = 0;
        for (int run = 0; run < 30; ++run) {
            // Both traces of the previous run are removed: the 0x800 flag on the contracts and the
            // stories held by the media object. Either one would distort the counts of this run.
            for (std::int32_t id : {1, 2, 3}) contracts.held[id].clear_upset_flags(0x800);
            destroy_media();
            media = create_media(nullptr, 0);
            media->apply_position_rivals_reaction(&P, &club(0), &club(8), 1);
            int stories = 0;
            for (const MEDIA_STORY& s : media->stories()) stories += s.subtype == 37;
            // Keeps the worst run rather than a total, since the limit of one story applies to a
            // single call, however many members feel threatened.
            most_stories = std::max(most_stories, stories);
            for (std::int32_t id : {1, 2, 3}) threatened += (contracts.held[id].get_upset_flags() & 0x800) != 0;
        }
        EXPECT_LE(most_stories, 1) << c.what;
        EXPECT_EQ(threatened > 0, c.threatened) << c.what;
    }
}

}  // namespace
