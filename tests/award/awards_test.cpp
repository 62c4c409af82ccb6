// The awards: the month and year rating lists, the month and year awards, the decision rules' passes and age
// rule, and the award manager with the English set (its month change and its saved member).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "base/blob_list.h"
#include "base/date.h"
#include "base/state_stream.h"
#include "code/award/award.h"
#include "code/award/award_manager.h"
#include "code/award/award_news.h"
#include "code/award/nation_awards.h"
#include "code/award/ratings.h"
#include "code/award/records/staff_records.h"
#include "code/award/sets/england_awards.h"
#include "code/award/team_award.h"
#include "base/comp_text.h"
#include "code/news/news_item.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/league.h"
#include "code/comp/comp_stats.h"
#include "code/database/names/index_global_names.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/match_stats_block.h"
#include "tests/award/records_world.h"

namespace records_test {
namespace {

class AWARDS_TEST : public RECORDS_WORLD {
protected:
    void SetUp() override
    {
        RECORDS_WORLD::SetUp();
        DATABASE_TABLES& t = database_tables();
        // Staff 0-23 play as well as manage: each has a player record, age 25 unless a test says otherwise.
        test_support::allocate_with_ids(t.players, test_support::world_club_count);
        for (std::int32_t s = 0; s < test_support::world_club_count; ++s) {
            t.staff[s].player = s;
            t.staff[s].kind = 3;
            t.staff[s].age = 25;
            t.staff[s].nation = 0;
            t.staff[s].club = s;
        }
        game_state().today = DATE::DATE_from_dmy(10, 6, 2001);
    }

    static FIXTURE fixture(std::int32_t comp = 0, int kind = 2)
    {
        FIXTURE f;
        std::memset(&f, 0, sizeof f);
        f.comp_id = comp;
        f.home_id = 0;
        f.away_id = 1;
        f.kind = static_cast<std::int8_t>(kind);
        return f;
    }
    // A block whose home side's line `row` is the person with the rating.
    static void put(MATCH_STATS_BLOCK& block, int side, int row, std::int32_t person, int rating, bool came_on = true)
    {
        MATCH_PLAYER_LINE& line = block.teams[side].lines[row];
        line.person = person;
        line.pitch_state = 0;
        line.rating = static_cast<std::uint8_t>(rating);
        line.minute_on = came_on ? std::int8_t{60} : static_cast<std::int8_t>(255);
    }
    static MATCH_PLAYER_LINE line(std::int32_t person, int rating)
    {
        MATCH_PLAYER_LINE l{};
        l.person = person;
        l.rating = static_cast<std::uint8_t>(rating);
        return l;
    }
    // Gives the person `games` ratings of `rating` in the month list.
    static void rate(MONTH_RATINGS& ratings, std::int32_t person, int games, int rating)
    {
        for (int g = 0; g < games; ++g) ratings.add_rating(line(person, rating));
    }
};

TEST_F(AWARDS_TEST, MonthRatingsCountPlayersWhoTookPartOnly)
{
    MONTH_RATINGS ratings;
    MATCH_STATS_BLOCK block = make_stats_block();
    put(block, 0, 0, 3, 7);          // a starter
    put(block, 1, 5, 4, 6);          // an away starter
    put(block, 0, 12, 5, 8, true);   // a substitute who came on
    put(block, 0, 13, 6, 9, false);  // a substitute who stayed on the bench
    put(block, 1, 2, -1, 5);         // an empty line with a pitch state
    put(block, 1, 3, 999, 5);        // beyond the staff table
    ratings.add_fixture(fixture(), block);
    std::vector<std::int32_t> rated;
    for (const MONTH_RATING_ENTRY& e : ratings.entries()) rated.push_back(+e.staff_id);
    EXPECT_EQ(rated, (std::vector<std::int32_t>{3, 5, 4}));
    EXPECT_EQ(+ratings.entries()[0].division, +database_tables().clubs[3].division);
}

TEST_F(AWARDS_TEST, MonthRatingsFindBestByPassesDivisionAndAge)
{
    DATABASE_TABLES& t = database_tables();
    struct CASE {
        const char* what;
        std::vector<std::array<int, 3>> players;  // staff, games, rating
        std::vector<std::pair<int, int>> ages;    // staff, age
        std::int32_t division;
        int age_limit;
        std::int32_t best;  // -1 none
    };
    const CASE cases[] = {
        {"3 games beat a better average of 2", {{1, 2, 10}, {2, 3, 6}}, {}, -1, -1, 2},
        {"without 3 games the 2-game pass answers", {{1, 1, 10}, {2, 2, 6}}, {}, -1, -1, 2},
        {"an age limit of 255 is no limit", {{1, 3, 9}, {2, 3, 6}}, {{1, 30}, {2, 19}}, -1, 255, 1},
        {"the young player ranks below three older ones", {{1, 3, 9}, {2, 3, 8}, {3, 3, 7}, {4, 3, 6}, {5, 3, 5}},
         {{1, 30}, {2, 30}, {3, 30}, {4, 19}, {5, 20}}, -1, 20, 4},
        // The count of older players runs on across the passes: one older player met in three passes opens
        // the gate in the 1-game pass.
        {"one older player, counted in every pass", {{1, 3, 9}, {4, 3, 6}}, {{1, 30}, {4, 19}}, -1, 20, 4},
        {"nobody older: nobody", {{4, 3, 6}}, {{4, 19}}, -1, 20, -1},
        {"a player of 21 is never young at 20", {{1, 3, 9}, {2, 3, 8}, {3, 3, 7}, {4, 3, 6}}, {{1, 30}, {2, 30}, {3, 30}, {4, 21}}, -1, 20, -1},
        {"the division filter", {{1, 3, 9}, {6, 3, 5}}, {}, 1, -1, 6},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::int32_t s = 0; s < test_support::world_club_count; ++s) t.staff[s].age = 25;
        for (const auto& [staff, age] : c.ages) t.staff[staff].age = static_cast<std::int16_t>(age);
        MONTH_RATINGS ratings;
        for (const auto& p : c.players) rate(ratings, p[0], p[1], p[2]);
        const MONTH_RATING_ENTRY* best = ratings.find_best(c.division, c.age_limit);
        EXPECT_EQ(best ? best->staff_id : -1, c.best);
    }
}

TEST_F(AWARDS_TEST, MonthRatingsBlockRoundTripsAndRefusesShortBytes)
{
    MONTH_RATINGS ratings;
    ratings.restart(3, 2002);
    rate(ratings, 1, 2, 7);
    rate(ratings, 2, 1, 6);
    STATE_STREAM out;
    ratings.describe(out);
    const std::vector<std::uint8_t> bytes = out.take();
    ASSERT_EQ(bytes.size(), 4u + 2 * 12 + 1 + 2);
    MONTH_RATINGS back;
    STATE_STREAM in(bytes);
    back.describe(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(back.month(), 3);
    EXPECT_EQ(back.year(), 2002);
    ASSERT_EQ(back.entries().size(), 2u);
    EXPECT_EQ(+back.entries()[0].sum, 14);
    STATE_STREAM shorter(std::span<const std::uint8_t>(bytes.data(), bytes.size() - 1));
    MONTH_RATINGS damaged;
    damaged.describe(shorter);
    EXPECT_FALSE(shorter.ok());
}

// A continent's position award goes to a player of that position. The fault: a person without player data (a
// midfielder who retired after his games) passed every position test, and the best-rated midfielder of the season
// became Europe's goalkeeper of the year.
TEST_F(AWARDS_TEST, AContinentsPositionAwardPassesOverAPersonWhoNoLongerPlays)
{
    DATABASE_TABLES& t = database_tables();
    YEAR_RATINGS season(season_ratings_reset_day);
    for (std::int32_t person : {1, 2, 3, 4}) {
        t.players[person].goalkeeper_rating = person == 1 ? 1 : 20;
        for (int g = 0; g < 25; ++g) season.add_rating(line(person, person == 1 ? 9 : 6), fixture(), 0);
    }
    t.staff[1].player = -1;  // retired since
    std::vector<const YEAR_RATING_ENTRY*> out;
    ASSERT_EQ(season.select_top_by_continent(out, 3, -1, 1, 0, nullptr), 3);
    for (const YEAR_RATING_ENTRY* e : out) EXPECT_NE(+e->staff_id, 1);
    // Without a position mask he still counts.
    ASSERT_EQ(season.select_top_by_continent(out, 3, -1, 0, 0, nullptr), 3);
    EXPECT_EQ(+out[0]->staff_id, 1);
}

TEST_F(AWARDS_TEST, YearRatingsTakeStartersAndFillFromLowerPasses)
{
    YEAR_RATINGS ratings(season_ratings_reset_day);
    MATCH_STATS_BLOCK block = make_stats_block();
    put(block, 0, 0, 3, 7);
    put(block, 0, 12, 5, 8, true);  // a substitute who came on is never in a year list
    ratings.process_fixture(fixture(), block, nullptr);
    ratings.process_fixture(fixture(0, 1), block, nullptr);  // a club friendly never counts
    ASSERT_EQ(ratings.entries().size(), 1u);
    EXPECT_EQ(+ratings.entries()[0].staff_id, 3);
    EXPECT_EQ(+ratings.entries()[0].games, 1);

    // Two players of 25 games and one of 20: n = 3 takes the third from the 20-game pass.
    YEAR_RATINGS season(season_ratings_reset_day);
    const auto play = [&](YEAR_RATINGS& list, std::int32_t person, int games) {
        for (int g = 0; g < games; ++g) list.add_rating(line(person, 7), fixture(), 0);
    };
    play(season, 1, 25);
    play(season, 2, 25);
    play(season, 3, 20);
    play(season, 4, 14);
    std::vector<const YEAR_RATING_ENTRY*> out;
    EXPECT_EQ(season.select_top(out, 3, -1, -1, -1, -1, -1, 0, -1), 3);
    EXPECT_EQ(season.select_top(out, 4, -1, -1, -1, -1, -1, 0, -1), 4);
    EXPECT_EQ(season.select_top(out, 3, 1, -1, -1, -1, -1, 0, -1), 0);  // nobody of nation 1

    // In 2001 the calendar list asks first for 15 games, the season list for 25.
    game_state().today = DATE::DATE_from_dmy(1, 11, 2001);
    YEAR_RATINGS calendar(calendar_ratings_reset_day);
    play(calendar, 1, 16);
    play(calendar, 2, 30);
    EXPECT_EQ(calendar.select_top(out, 1, -1, -1, -1, -1, -1, -1, -1), 1);
    EXPECT_EQ(+out[0]->staff_id, 1);
    YEAR_RATINGS season_2001(season_ratings_reset_day);
    play(season_2001, 1, 16);
    play(season_2001, 2, 30);
    EXPECT_EQ(season_2001.select_top(out, 1, -1, -1, -1, -1, -1, -1, -1), 1);
    EXPECT_EQ(+out[0]->staff_id, 2);

    // The reset day empties the list.
    season.daily_update(DATE::DATE_from_day_of_year(season_ratings_reset_day, 2002));
    EXPECT_TRUE(season.entries().empty());
}

TEST_F(AWARDS_TEST, FractionPassesAndTheAgeRule)
{
    EXPECT_EQ(fraction_thresholds(0.1f, 38), (std::vector<int>{3, 0}));
    EXPECT_EQ(fraction_thresholds(0.66f, 38), (std::vector<int>{25, 21, 17, 13, 9, 6, 2}));
    EXPECT_EQ(fraction_thresholds(0.66f, 3), (std::vector<int>{1, 1, 1, 1, 0, 0, 0}));
    struct CASE {
        int limit;
        std::vector<int> ages;
        std::vector<bool> taken;
    };
    const CASE cases[] = {
        {-1, {30, 19}, {true, true}},
        {255, {40, 19}, {true, true}},
        {-5, {40}, {true}},
        {21, {21, 30, 30, 30, 21, 22}, {false, false, false, false, true, false}},
    };
    for (const CASE& c : cases) {
        AGE_RULE rule(c.limit);
        std::vector<bool> taken;
        for (int age : c.ages) taken.push_back(rule.takes(age));
        EXPECT_EQ(taken, c.taken) << "limit " << c.limit;
    }
}

TEST_F(AWARDS_TEST, MonthAwardMonthsNewYearAndWinners)
{
    const AWARD_ARGS args{7, 4, -1, 5000, 1500, -1, 1};
    MONTH_AWARD award(args, 7, 2001, 4, 2002);
    ASSERT_EQ(award.month_count(), 10);
    EXPECT_EQ(award.months()[0].month, 7);
    EXPECT_EQ(award.months()[9].month, 4);
    EXPECT_EQ(+award.months()[9].year, 2002);

    award.set_winner(3, 3, 5, 2002);  // June is not one of its months
    for (const MONTH_AWARD_ENTRY& e : award.months()) EXPECT_EQ(+e.staff_id, -1);
    award.set_winner(3, 3, 8, 2001);
    EXPECT_EQ(+award.months()[1].staff_id, 3);
    EXPECT_GE(+database_tables().players[3].current_reputation, 5000);

    award.new_year(2001);  // already starting in 2001
    EXPECT_EQ(+award.months()[1].staff_id, 3);
    award.new_year(2005);  // one year on whatever the argument
    EXPECT_EQ(+award.months()[0].year, 2002);
    EXPECT_EQ(+award.months()[9].year, 2003);
    EXPECT_EQ(+award.months()[1].staff_id, -1);

    STATE_STREAM out;
    award.describe(out);
    EXPECT_EQ(out.bytes().size(), 133u);
}

TEST_F(AWARDS_TEST, YearAwardRewardsThreePlacesAtTheirShares)
{
    DATABASE_TABLES& t = database_tables();
    for (std::int32_t s : {1, 2, 3}) t.players[s].world_reputation = t.players[s].current_reputation = t.players[s].home_reputation = 0;
    AWARD_MANAGER manager;
    set_award_manager(&manager);
    YEAR_AWARD award({7, 0, -1, 5000, 1500, -1, 1}, 1, 0);
    YEAR_AWARD_HISTORY record{2002, {make_award_place(&t.staff[1]), make_award_place(&t.staff[2]), make_award_place(nullptr)}};
    award.add_history(record, 0);
    EXPECT_EQ(+t.players[1].current_reputation, 5000);
    EXPECT_EQ(+t.players[1].world_reputation, 1500);
    EXPECT_EQ(+t.players[2].current_reputation, 3750);
    EXPECT_EQ(+t.players[2].world_reputation, 1125);
    EXPECT_EQ(+t.players[3].current_reputation, 0);  // the empty third place rewards nobody
    EXPECT_NE(award.history_first(), -1);
    std::unique_ptr<BLOB_LIST> history = manager.get_year_history(award.history_first(), award.history_last());
    ASSERT_TRUE(history);
    EXPECT_EQ(history->count, 1);
    STATE_STREAM out;
    award.describe(out);
    EXPECT_EQ(out.bytes().size(), 8u);
    set_award_manager(nullptr);
}

TEST_F(AWARDS_TEST, HeadlineVariants)
{
    EXPECT_EQ(month_headline_variant(0, 2), 0);
    EXPECT_EQ(month_headline_variant(17, 0), 5);
    EXPECT_EQ(month_headline_variant(17, 2), 5);
    EXPECT_EQ(year_headline_variant(10, 4, 2), 0);
    EXPECT_EQ(year_headline_variant(-7, 0, 0), 5);
}

TEST_F(AWARDS_TEST, TeamAwardFillsSlotsWidensAndMakesRoom)
{
    DATABASE_TABLES& t = database_tables();
    TEAM_AWARD award({7, 7, -1, 6500, 2500, -1, 1}, 1, 0);
    EXPECT_EQ(award.slot_mask(3), 0x204);
    EXPECT_EQ(award.slot_mask(8), 0x240);
    // Widening: a sweeper is a defender, a forward on the right also central; a left-sided sweeper is not.
    struct CASE {
        std::uint16_t code;
        int slot;
        bool fits;
    };
    const CASE cases[] = {{0x202, 3, true}, {0x082, 3, false}, {0x840, 8, true}, {0x048, 5, false}, {0x220, 5, true}};
    for (const CASE& c : cases) {
        const std::uint16_t widened = widen_position_code(c.code);
        EXPECT_EQ((widened & award.slot_mask(c.slot)) == award.slot_mask(c.slot), c.fits) << std::hex << c.code;
    }

    // A side of 11 and 3 substitutes: 14 players fill it, slots 14 to 19 stay empty.
    const std::uint16_t codes[14] = {0x1, 0x804, 0x84, 0x204, 0x204, 0x210, 0x810, 0x210, 0x240, 0x240, 0x90, 0x1, 0x40, 0x4};
    bool full = false;
    for (int i = 0; i < 14; ++i) {
        EXPECT_FALSE(full);
        full = award.add_player(&t.staff[i], &t.clubs[i], 7.0f, codes[i]);
    }
    EXPECT_TRUE(full);
    EXPECT_EQ(award.team().filled, 14);
    for (int s = 14; s < team_award_slots; ++s) EXPECT_EQ(+award.team().slots[s].staff_id, -1);
    EXPECT_EQ(+award.team().slots[13].staff_id, 13);

    // A player offered twice keeps one slot and the higher score.
    award.clear();
    award.add_player(&t.staff[1], &t.clubs[1], 6.0f, 0x1);
    award.add_player(&t.staff[1], &t.clubs[1], 8.0f, 0x1);
    award.add_player(&t.staff[1], &t.clubs[1], 7.0f, 0x1);
    EXPECT_EQ(award.team().filled, 1);
    EXPECT_EQ(+award.team().slots[0].score, 8.0f);

    // Room is made: a right-back who also plays centrally moves from slot 1 to a centre-back's slot when a
    // right-back only comes; a second keeper finds neither a slot nor a keeper to move, and is not taken.
    award.clear();
    award.set_substitutes(0);
    t.players[2].defender_rating = 18;
    t.players[2].right_side_rating = 18;
    t.players[2].centre_rating = 18;
    award.add_player(&t.staff[2], &t.clubs[2], 9.0f, 0x804);
    award.add_player(&t.staff[3], &t.clubs[3], 8.0f, 0x804);
    EXPECT_EQ(+award.team().slots[1].staff_id, 3);
    EXPECT_EQ(+award.team().slots[3].staff_id, 2);
    award.add_player(&t.staff[4], &t.clubs[4], 7.0f, 0x1);
    award.add_player(&t.staff[5], &t.clubs[5], 7.0f, 0x1);
    EXPECT_EQ(+award.team().slots[0].staff_id, 4);
    EXPECT_EQ(award.team().filled, 3);

    // Substitutes from a competition are kept within 0 to 9.
    award.set_substitutes(12);
    EXPECT_EQ(award.substitutes(), 9);
    award.set_substitutes(-2);
    EXPECT_EQ(award.substitutes(), 0);

    STATE_STREAM out;
    award.describe(out);
    EXPECT_EQ(out.bytes().size(), 534u);
}

TEST_F(AWARDS_TEST, TeamAwardFinishRewardsTheElevenAndTheNewsCountsAClub)
{
    DATABASE_TABLES& t = database_tables();
    test_support::allocate_with_ids(t.staff_comps, 1);
    test_support::set_text(t.staff_comps[0].name, "English Players Premier Division Select");
    AWARD_MANAGER manager;
    set_award_manager(&manager);
    TEAM_AWARD award({7, 7, 0, 6500, 2500, -1, 1}, 1, 0);
    for (std::int32_t s : {0, 11}) t.players[s].current_reputation = 0;
    award.add_player(&t.staff[0], &t.clubs[0], 7.0f, 0x1);
    award.add_player(&t.staff[11], &t.clubs[11], 7.0f, 0x1);  // a substitute: no reward
    award.set_season(2002);
    EXPECT_EQ(+award.team().first_match.year, 2001);
    EXPECT_EQ(+award.team().last_match.year, 2002);
    award.finish();
    EXPECT_EQ(+t.players[0].current_reputation, 6500);
    EXPECT_EQ(+t.players[11].current_reputation, 0);
    EXPECT_EQ(award.team().filled, 0);
    EXPECT_NE(award.history_first(), -1);

    // Four players of one club: the text counts them and names the club.
    NEWS_ITEM item(award_news_type, 0);
    item.set_field(2, 2001);
    item.set_field(3, 2002);
    item.set_field(4, 4);
    item.set_field(5, 0);
    COMP_TEXT text;
    ASSERT_TRUE(get_team_award_news_text(award, item, 1, text));
    const std::string body = text.text() ? text.text() : "";
    EXPECT_NE(body.find("Four"), std::string::npos) << body;
    EXPECT_NE(body.find("2001/02"), std::string::npos) << body;
    set_award_manager(nullptr);
}

class TEST_LEAGUE : public LEAGUE {
public:
    TEST_LEAGUE(std::int32_t comp, std::vector<std::int32_t> clubs)
    {
        record = database_tables().comps.get(comp);
        season_year = 2001;
        round_count = 2;
        win_points = 3;
        draw_points = 1;
        make_table(clubs);
    }
};

class ENGLISH_AWARDS_TEST : public AWARDS_TEST {
protected:
    void SetUp() override
    {
        AWARDS_TEST::SetUp();
        reset_comp_objects(database_tables().comps.allocated());
        ENGLISH_PREMIER_DIVISION = 0;
        ENGLISH_FIRST_DIVISION = 1;
        for (std::int32_t comp : {0, 1}) {
            leagues.push_back(std::make_unique<TEST_LEAGUE>(comp, std::vector<std::int32_t>{comp * 4, comp * 4 + 1, comp * 4 + 2, comp * 4 + 3}));
            set_comp_object(comp, leagues.back().get());
        }
        DATABASE_TABLES& t = database_tables();
        test_support::allocate_with_ids(t.staff_comps, 6);
        std::int32_t* const named[] = {&ENGLISH_PLAYERS_PLAYER_OF_THE_YEAR,
                                       &ENGLISH_PREMIER_DIVISION_MANAGER_OF_THE_MONTH,
                                       &ENGLISH_PREMIER_DIVISION_PLAYER_OF_THE_MONTH,
                                       &ENGLISH_PREMIER_DIVISION_YOUNG_PLAYER_OF_THE_MONTH,
                                       &ENGLISH_PREMIER_DIVISION_MANAGER_OF_THE_YEAR,
                                       &ENGLISH_FIRST_DIVISION_PLAYER_OF_THE_MONTH};
        for (std::int32_t i = 0; i < 6; ++i) {
            *named[i] = i;
            t.staff_comps[i].nation = 0;
        }
    }
    void TearDown() override
    {
        reset_comp_objects();
        leagues.clear();
        AWARDS_TEST::TearDown();
    }
    std::vector<std::unique_ptr<TEST_LEAGUE>> leagues;
};

// A keeper's award by average rating looks past the players of other positions rated above every keeper. The
// fault: only the competition's 100 best-rated were looked at, so in a league whose keepers rate like its other
// players (a 20-club league has 400 and more) the keeper's award was decided in some seasons and not in others.
TEST_F(ENGLISH_AWARDS_TEST, AKeepersAwardByRatingLooksPastTheHundredBestRated)
{
    DATABASE_TABLES& t = database_tables();
    COMP_STATS stats(leagues[0].get());
    leagues[0]->stats = &stats;
    auto line = [&](std::int32_t player, std::int32_t staff, int mark) {
        COMP_PLAYER_STATS* l = stats.add_player_stats(player, staff);
        l->club_id = 0;
        l->appearances = 6;
        l->rating_total = static_cast<std::int16_t>(6 * mark);
    };
    for (std::int32_t k = 0; k < 101; ++k) line(1000 + k, 4 + k % 20, 8);  // outfield players, rated 8
    for (std::int32_t keeper : {1, 2, 3}) {
        t.players[keeper].goalkeeper_rating = 20;
        line(keeper, keeper, 7);
    }
    AWARD_MANAGER manager;
    set_award_manager(&manager);
    NATION_AWARDS* england = manager.set(england_award_set);
    auto* award = static_cast<YEAR_AWARD*>(manager.get_award(england_award_set, 0));
    ASSERT_NE(award, nullptr);
    england->decide_from_comp_stats(0, game_state().today, award, 255, 1, 17, -1, -1, -1, -1);
    ASSERT_GE(award->history_last(), 0) << "no keeper's award decided";
    YEAR_AWARD_HISTORY h{};
    const std::unique_ptr<BLOB_LIST> history = manager.get_year_history(award->history_last(), award->history_last());
    ASSERT_NE(history, nullptr);
    history->cursor = history->head;
    std::memcpy(&h, history->get_next(), sizeof h);
    for (const YEAR_AWARD_PLACE& place : h.places) EXPECT_TRUE(place.staff_id >= 1 && place.staff_id <= 3) << place.staff_id;
    leagues[0]->stats = nullptr;
    set_award_manager(nullptr);
}

TEST_F(ENGLISH_AWARDS_TEST, SetIsBuiltForPlayedNationsWithEmptyPlacesForMissingNames)
{
    AWARD_MANAGER manager;
    ENGLAND_AWARDS* england = static_cast<ENGLAND_AWARDS*>(manager.set(england_award_set));
    ASSERT_NE(england, nullptr);
    EXPECT_EQ(england->count(), 26);
    EXPECT_EQ(manager.get_award(england_award_set, 0), manager.find_award(ENGLISH_PLAYERS_PLAYER_OF_THE_YEAR));
    EXPECT_EQ(manager.get_award(england_award_set, 4)->definition_id(), ENGLISH_PREMIER_DIVISION_PLAYER_OF_THE_MONTH);
    EXPECT_EQ(manager.get_award(england_award_set, 1), nullptr);   // no definition in this database
    EXPECT_EQ(manager.get_award(england_award_set, 40), nullptr);  // out of range
    EXPECT_EQ(manager.get_award(29, 0), nullptr);
    EXPECT_EQ(manager.find_set_by_nation(ENGLAND), england);
    EXPECT_EQ(manager.find_set_by_nation(SCOTLAND), manager.set(17));
    EXPECT_EQ(manager.find_award_by_comp(ENGLISH_PREMIER_DIVISION), manager.get_award(england_award_set, 3));
    // The world cup and international sets are always there; the European one only with a European nation.
    EXPECT_NE(manager.set(0), nullptr);
    EXPECT_NE(manager.set(1), nullptr);

    database_tables().nations[0].selection_flags = 0;
    AWARD_MANAGER without_england;
    EXPECT_EQ(without_england.set(england_award_set), nullptr);
    const std::vector<std::uint8_t> member = without_england.write_member();
    EXPECT_TRUE(without_england.read_member(member));
    EXPECT_EQ(without_england.write_member(), member);
}

TEST_F(ENGLISH_AWARDS_TEST, MonthChangeDecidesTheMonthAndMemberRoundTrips)
{
    AWARD_MANAGER manager;
    set_award_manager(&manager);
    DATE today = DATE::DATE_from_dmy(31, 6, 2001);
    manager.daily_update(today);  // the first pass starts collecting for August
    ENGLAND_AWARDS* england = static_cast<ENGLAND_AWARDS*>(manager.set(england_award_set));
    ASSERT_EQ(england->month_ratings()->month(), 7);

    // Two league fixtures in August: staff 1 (club 1, top division) is the best of three games.
    MATCH_STATS_BLOCK block = make_stats_block();
    put(block, 0, 0, 1, 9);
    put(block, 0, 1, 2, 6);
    put(block, 1, 0, 5, 8);  // a First Division player
    for (int g = 0; g < 3; ++g) manager.process_fixture(fixture(0), block);
    manager.process_fixture(fixture(0, 1), block);  // a friendly reaches nobody
    EXPECT_EQ(+england->month_ratings()->entries()[0].games, 3);

    const std::vector<std::uint8_t> saved = manager.write_member();
    AWARD_MANAGER loaded;
    ASSERT_TRUE(loaded.read_member(saved));
    EXPECT_EQ(loaded.write_member(), saved);

    std::vector<std::uint8_t> damaged = saved;
    damaged.pop_back();
    AWARD_MANAGER refused;
    const std::vector<std::uint8_t> before = refused.write_member();
    EXPECT_FALSE(refused.read_member(damaged));
    EXPECT_EQ(refused.write_member(), before);

    // The last evening of August decides the month and restarts the ratings for September.
    today = DATE::DATE_from_dmy(31, 7, 2001);
    manager.daily_update(today);
    const MONTH_AWARD* player = static_cast<const MONTH_AWARD*>(manager.get_award(england_award_set, 4));
    EXPECT_EQ(+player->months()[0].staff_id, 1);
    EXPECT_EQ(+player->months()[0].club_id, 1);
    const MONTH_AWARD* first_division = static_cast<const MONTH_AWARD*>(manager.get_award(england_award_set, 10));
    EXPECT_EQ(+first_division->months()[0].staff_id, 5);
    const MONTH_AWARD* young = static_cast<const MONTH_AWARD*>(manager.get_award(england_award_set, 5));
    EXPECT_EQ(+young->months()[0].staff_id, -1);  // nobody young enough
    EXPECT_EQ(england->month_ratings()->month(), 8);
    EXPECT_TRUE(england->month_ratings()->entries().empty());
    set_award_manager(nullptr);
}

TEST_F(ENGLISH_AWARDS_TEST, DecemberChangesTheYearAndATwentyOneYearOldIsNeverTheYoungPlayer)
{
    AWARD_MANAGER manager;
    set_award_manager(&manager);
    manager.daily_update(DATE::DATE_from_dmy(30, 10, 2001));  // the last evening of November starts December
    ENGLAND_AWARDS* england = static_cast<ENGLAND_AWARDS*>(manager.set(england_award_set));
    ASSERT_EQ(england->month_ratings()->month(), 11);
    ASSERT_EQ(england->month_ratings()->year(), 2001);

    // December: staff 1 (21) and staff 2 (20) of the top division; 1 is the better.
    database_tables().staff[1].age = 21;
    database_tables().staff[2].age = 20;
    MATCH_STATS_BLOCK block = make_stats_block();
    put(block, 0, 0, 1, 9);
    put(block, 0, 1, 2, 7);
    for (int g = 0; g < 3; ++g) manager.process_fixture(fixture(0), block);

    // 31 December decides December and restarts with January of the next year.
    manager.daily_update(DATE::DATE_from_dmy(31, 11, 2001));
    EXPECT_EQ(england->month_ratings()->month(), 0);
    EXPECT_EQ(england->month_ratings()->year(), 2002);
    const MONTH_AWARD* player = static_cast<const MONTH_AWARD*>(manager.get_award(england_award_set, 4));
    const MONTH_AWARD* young = static_cast<const MONTH_AWARD*>(manager.get_award(england_award_set, 5));
    EXPECT_EQ(+player->months()[4].staff_id, 1);  // August's list: December is its fifth month
    EXPECT_EQ(+young->months()[4].staff_id, 2);

    // January passes without a top-division fixture: nobody is player of the month.
    manager.daily_update(DATE::DATE_from_dmy(31, 0, 2002));
    EXPECT_EQ(+player->months()[5].staff_id, -1);
    set_award_manager(nullptr);
}

TEST_F(ENGLISH_AWARDS_TEST, SeasonRatingsEmptyOnDay171AfterTheDaysMatchesAndCalendarRatingsOnDay364)
{
    AWARD_MANAGER manager;
    set_award_manager(&manager);
    struct CASE {
        YEAR_RATINGS& ratings;
        DATE eve;        // the day before the reset day: the list is kept
        DATE reset_day;  // a rating of the day's match counted, then the evening pass empties the list
    };
    const CASE cases[] = {
        {manager.season_ratings(), DATE::DATE_from_dmy(20, 5, 2001), DATE::DATE_from_dmy(21, 5, 2001)},   // day 171
        {manager.season_ratings(), DATE::DATE_from_dmy(19, 5, 2004), DATE::DATE_from_dmy(20, 5, 2004)},   // leap year
        {manager.calendar_ratings(), DATE::DATE_from_dmy(30, 11, 2001), DATE::DATE_from_dmy(31, 11, 2001)},
        {manager.calendar_ratings(), DATE::DATE_from_dmy(29, 11, 2004), DATE::DATE_from_dmy(30, 11, 2004)},  // day 364
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.reset_day.day);
        c.ratings.add_rating(line(1, 8), fixture(0), 0);
        manager.daily_update(c.eve);
        ASSERT_EQ(c.ratings.entries().size(), 1u);
        c.ratings.add_rating(line(2, 7), fixture(0), 1);
        manager.daily_update(c.reset_day);
        EXPECT_TRUE(c.ratings.entries().empty());
    }
    set_award_manager(nullptr);
}

// Stores a played league match with its statistics and files its fixture: six players a side (persons first to
// first + 11, rated 9 down to 4, keeper to forward) and, on the home side, an unused substitute rated 10 (person first).
void store_played_match(std::int32_t comp, std::int32_t home, std::int32_t away, const DATE& day, std::int32_t first)
{
    FIXTURE f = make_fixture(comp, home, away, static_cast<std::uint16_t>(day.day), day.year);
    f.kind = 2;
    auto block = std::make_unique<MATCH_STATS_BLOCK>();
    std::memset(block.get(), 0xFF, sizeof *block);
    block->home_id = home, block->away_id = away;
    block->day = day.day, block->year = static_cast<std::int16_t>(day.year);
    static const std::int16_t codes[6] = {0x1, 0x204, 0x204, 0x210, 0x210, 0x240};
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < 6; ++row) {
            MATCH_PLAYER_LINE& line = block->teams[side].lines[row];
            line.person = line.player = first + side * 6 + row;
            line.rating = static_cast<std::uint8_t>(9 - row);
            line.minute_on = 0;
            block->teams[side].positions[row] = codes[row];
        }
    MATCH_PLAYER_LINE& unused = block->teams[0].lines[11];
    unused.person = unused.player = first;
    unused.rating = 10;
    unused.minute_on = -1;
    EXPECT_EQ(get_match_stats()->store_match(&f, block.get(), nullptr), 1);
    EXPECT_EQ(fixture_manager->insert_fixture(f), 1);
}

// The calendars, fixtures and statistics store a weekly team reads, for the length of a test.
class WEEK_OF_MATCHES {
public:
    WEEK_OF_MATCHES()
    {
        EXPECT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
        reset_fixture_calendar();
        create_fixture_manager(2001);
        EXPECT_NE(create_match_stats(nullptr, 64), nullptr);
    }
    ~WEEK_OF_MATCHES()
    {
        destroy_match_stats();
        reset_fixture_calendar();
        reset_key_nations();
    }
    WEEK_OF_MATCHES(const WEEK_OF_MATCHES&) = delete;
    WEEK_OF_MATCHES& operator=(const WEEK_OF_MATCHES&) = delete;
};

// The weekly side is chosen from the stored statistics of the competition's matches of the last week that
// gives more than 20 players: a week spoilt by a match without statistics is passed over for the one before.
TEST_F(ENGLISH_AWARDS_TEST, WeeklyTeamComesFromTheLastFullWeekAndAgainTheSameWeekChangesNothing)
{
    WEEK_OF_MATCHES week;
    game_state().today = DATE::DATE_from_dmy(18, 9, 2001);  // a Thursday
    DATE monday;
    game_state().today.move_to_weekday(0, monday);
    auto play = [](std::int32_t home, std::int32_t away, const DATE& day, std::int32_t first) {
        store_played_match(0, home, away, day, first);
    };
    // The week before: two matches, 24 players.
    const DATE saturday_before = monday.subtract_days(9);
    play(0, 1, saturday_before, 0);
    play(2, 3, saturday_before.add_days(1), 12);
    // This week: one played match and one not played yet.
    play(4, 5, monday.subtract_days(2), 0);
    FIXTURE unplayed = make_fixture(0, 6, 7, static_cast<std::uint16_t>(monday.subtract_days(1).day), monday.year);
    ASSERT_EQ(fixture_manager->insert_fixture(unplayed), 1);

    NATION_AWARDS set(england_award_set, award_scope_nation, 0);
    TEAM_AWARD award({england_award_set, 2, -1, 4000, 500, 0, 1}, 1, 0);
    set.prepare_weekly_team(0, &award);
    const TEAM_AWARD_RECORD& side = award.team();
    EXPECT_EQ(side.first_match, saturday_before);
    EXPECT_EQ(side.last_match, saturday_before.add_days(1));
    EXPECT_EQ(award.updated(), monday);
    EXPECT_EQ(award.substitutes(), 5);
    // The keeper rated 9 of the first match takes the keeper's place; his unused substitute's line counts for
    // nothing, and players of this week's spoilt window do not count.
    EXPECT_EQ(+side.slots[0].staff_id, 0);
    EXPECT_EQ(+side.slots[0].score, 9.0f);
    EXPECT_GE(side.filled, 11);
    for (const TEAM_AWARD_SLOT& slot : side.slots) {
        if (slot.staff_id < 0) continue;
        EXPECT_TRUE(slot.club_id >= 0 && slot.club_id <= 3) << slot.staff_id;
    }

    // Asked again in the same week: nothing is searched, the side stays as it is.
    play(6, 7, monday.subtract_days(8), 12);
    const TEAM_AWARD_RECORD before = award.team();
    set.prepare_weekly_team(0, &award);
    EXPECT_EQ(std::memcmp(&before, &award.team(), sizeof before), 0);
}

// A set made while the nation played its extended competitions keeps the Conference's awards when the flag is
// cleared later, but neither decides their month nor chooses their weekly team while it stays cleared.
TEST_F(ENGLISH_AWARDS_TEST, ConferenceAwardsRestWhileTheExtendedFlagIsCleared)
{
    DATABASE_TABLES& t = database_tables();
    test_support::allocate_with_ids(t.staff_comps, 8);
    for (std::int32_t i = 0; i < 8; ++i) t.staff_comps[i].nation = 0;
    const std::int32_t kept[3] = {ENGLISH_CONFERENCE, ENGLISH_CONFERENCE_TEAM_OF_THE_WEEK, ENGLISH_CONFERENCE_PLAYER_OF_THE_MONTH};
    ENGLISH_CONFERENCE = 1;  // the First Division's league stands in for the Conference's
    ENGLISH_CONFERENCE_TEAM_OF_THE_WEEK = 6;
    ENGLISH_CONFERENCE_PLAYER_OF_THE_MONTH = 7;
    t.nations[0].selection_flags = 4;
    {
        AWARD_MANAGER manager;
        set_award_manager(&manager);
        ENGLAND_AWARDS* england = static_cast<ENGLAND_AWARDS*>(manager.set(england_award_set));
        ASSERT_EQ(england->count(), 32);
        t.nations[0].selection_flags = 2;
        EXPECT_FALSE(england->extended_now());

        // August: staff 5 of club 5 (the league of both divisions here) is the best player.
        manager.daily_update(DATE::DATE_from_dmy(31, 6, 2001));
        MATCH_STATS_BLOCK block = make_stats_block();
        put(block, 1, 0, 5, 8);
        for (int g = 0; g < 3; ++g) manager.process_fixture(fixture(1), block);
        manager.daily_update(DATE::DATE_from_dmy(31, 7, 2001));
        const auto* first_division = static_cast<const MONTH_AWARD*>(manager.get_award(england_award_set, 10));
        const auto* conference = static_cast<const MONTH_AWARD*>(manager.get_award(england_award_set, 28));
        ASSERT_NE(conference, nullptr);
        EXPECT_EQ(+first_division->months()[0].staff_id, 5);
        EXPECT_EQ(+conference->months()[0].staff_id, -1);

        // A full week of the league: the Conference's weekly team is not chosen while the flag stays cleared.
        WEEK_OF_MATCHES week;
        game_state().today = DATE::DATE_from_dmy(18, 9, 2001);
        DATE monday;
        game_state().today.move_to_weekday(0, monday);
        store_played_match(1, 4, 5, monday.subtract_days(2), 0);
        store_played_match(1, 6, 7, monday.subtract_days(1), 12);
        AWARD* weekly = manager.get_award(england_award_set, 26);
        ASSERT_NE(weekly, nullptr);
        england->prepare_award_display(weekly);
        EXPECT_EQ(static_cast<const TEAM_AWARD*>(weekly)->team().filled, 0);
        t.nations[0].selection_flags = 4;
        england->prepare_award_display(weekly);
        EXPECT_GE(static_cast<const TEAM_AWARD*>(weekly)->team().filled, 11);
        set_award_manager(nullptr);
    }
    ENGLISH_CONFERENCE = kept[0];
    ENGLISH_CONFERENCE_TEAM_OF_THE_WEEK = kept[1];
    ENGLISH_CONFERENCE_PLAYER_OF_THE_MONTH = kept[2];
}

// A game that starts after 5 April decides the managers of the year on 30 May of its first season, but not the
// player awards of 5 April.
TEST_F(ENGLISH_AWARDS_TEST, AGameStartingInAprilDecidesOnlyTheManagersOfTheYearInItsFirstSeason)
{
    DATABASE_TABLES& t = database_tables();
    STAFF_RECORDS records;
    set_staff_records(&records);
    // The Premier Division's four managers have led their clubs for a year, with points 4000, 3000, 2000, 1000.
    for (std::int32_t m = 0; m < 4; ++m) {
        MANAGER_CAREER* career = records.get_manager_career(&t.staff[m], 1);
        ASSERT_NE(career, nullptr);
        career->games = 30;
        career->club_nation_points = 4000 - 1000 * m;
    }
    game_state().today = DATE::DATE_from_dmy(10, 3, 2002);
    AWARD_MANAGER manager;
    set_award_manager(&manager);
    for (DATE day = game_state().today; !(day == DATE::DATE_from_dmy(1, 5, 2002)); day = day.add_days(1)) {
        game_state().today = day;
        manager.daily_update(day);
    }
    const auto* managers = static_cast<const YEAR_AWARD*>(manager.get_award(england_award_set, 6));
    const auto* players = static_cast<const YEAR_AWARD*>(manager.get_award(england_award_set, 0));
    ASSERT_NE(managers, nullptr);
    ASSERT_NE(players, nullptr);
    const std::unique_ptr<BLOB_LIST> decided = manager.get_year_history(managers->history_first(), managers->history_last());
    ASSERT_TRUE(decided && decided->head);
    YEAR_AWARD_HISTORY first;
    std::memcpy(&first, decided->head->item(), sizeof first);
    EXPECT_EQ(+first.year, 2002);
    EXPECT_EQ(+first.places[0].staff_id, 0);
    EXPECT_EQ(+first.places[2].staff_id, 2);
    EXPECT_EQ(players->history_first(), -1);
    set_award_manager(nullptr);
    set_staff_records(nullptr);
}

TEST_F(ENGLISH_AWARDS_TEST, TwoSetsSharingADefinitionFindTheFirstSetsAward)
{
    // The Scottish table set finds its player of the year by name; here it names England's definition.
    const std::int32_t kept = SCOTTISH_PLAYER_OF_THE_YEAR;
    SCOTTISH_PLAYER_OF_THE_YEAR = ENGLISH_PLAYERS_PLAYER_OF_THE_YEAR;
    {
        AWARD_MANAGER manager;
        const AWARD* english = manager.get_award(england_award_set, 0);
        ASSERT_NE(english, nullptr);
        const AWARD* scottish = nullptr;
        const NATION_AWARDS* scotland = manager.find_set_by_nation(SCOTLAND);
        ASSERT_NE(scotland, nullptr);
        for (int i = 0; i < scotland->count() && !scottish; ++i)
            if (const AWARD* a = scotland->award(i); a && a->definition_id() == ENGLISH_PLAYERS_PLAYER_OF_THE_YEAR) scottish = a;
        ASSERT_NE(scottish, nullptr);
        EXPECT_NE(scottish, english);
        EXPECT_LT(england_award_set, scotland->set_index());
        EXPECT_EQ(manager.find_award(ENGLISH_PLAYERS_PLAYER_OF_THE_YEAR), english);
    }
    SCOTTISH_PLAYER_OF_THE_YEAR = kept;
}

}  // namespace
}  // namespace records_test
