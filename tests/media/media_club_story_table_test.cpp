// The answers to club stories, kind by kind: what the supporters' and the board's confidence move by for each
// answer, the season's aims and the players' confidence where the kind says so; and the answers to player
// stories that move them directly.
#include <gtest/gtest.h>

#include "base/random.h"
#include "code/media/media.h"
#include "code/services/people.h"
#include "tests/media/media_fixture.h"

namespace {

using namespace media_test;

class STATS : public PLAYER_STATS_SERVICES {
public:
    double get_stat(const PLAYER&, int, int, double) const override { return 0.0; }
    double get_average_rating(int) const override { return 6.8; }
};

// Club 0 without a chairman (K = 0.25), its supporters at 5000 and its board at 6000 (so neither value pulls the
// change), five wins of form (F = 15, L = 1005) and 30 games played (not early in the season) unless a case says.
class CLUB_STORY_ANSWERS : public PRESS_WORLD {
protected:
    void SetUp() override
    {
        PRESS_WORLD::SetUp();
        install_service<PLAYER_STATS_SERVICES>(&stats);
        media = create_media(nullptr, 0);
        tables.line.games = 30;
        for (std::int8_t& result : tables.line.form) result = 3;
    }
    void start(std::uint16_t aims)
    {
        BOARDS::RECORD& r = boards.records[0];
        r.values[press_board_confidence] = 6000;
        r.values[press_supporters_confidence] = 5000;
        r.values[press_players_confidence] = 5000;
        r.aims = aims;
    }
    int supporters() const { return boards.records.at(0).values[press_supporters_confidence] - 5000; }
    int board() const { return boards.records.at(0).values[press_board_confidence] - 6000; }
    int players() const { return boards.records.at(0).values[press_players_confidence]; }
    STATS stats;
    MEDIA* media = nullptr;
};

struct ROW {
    int kind, code;
    std::uint16_t aims;
    int supporters, board;
};

// Each change is the amount asked for, three quarters of it applied, beyond 1000 compressed to a fifth.
constexpr ROW rows[] = {
    // Title and relegation tips: m by the aims.
    {60, 1, 0x000, 753, 188},      // L; L K
    {61, 1, 0x001, 1026, 282},     // 1.5 L = 1507 compresses to 1026; 1.5 L K = 376
    {60, 1, 0x010, 489, 122},      // 0.65 L
    // "Will go down" (63) and "will stay up" (96): u by the aims, the first answer at most 500.
    {63, 1, 0x000, -753, -188},    // y = -L
    {96, 1, 0x000, 375, 93},       // y = L capped at 500
    {63, 2, 0x020, -751, -187},    // R = (-1000 - L) x 0.5
    // Promotion doubts: e by the aims.
    {64, 1, 0x009, -430, -107},    // y = -L / 1.75
    {65, 2, 0x006, -1702, -1025},  // G = (-1000 - L) x 3, compressed
    // A manager's job on the line: H by the aims.
    {66, 1, 0x000, 375, 93},
    {66, 2, 0x006, -562, -140},    // -500 H, -500 H K
    {66, 3, 0x000, 0, 0},
    // The season's start judged: by the aims, without K.
    {67, 1, 0x020, 375, 375},      // 20F + 200, not early: no move
    {67, 1, 0x010, 487, 487},      // 30F + 200
    {67, 1, 0x009, 225, 225},      // 20F
    {67, 1, 0x006, 112, 112},      // 20F - 150
    {67, 1, 0x000, 0, 0},
    {67, 2, 0x009, -712, -712},    // -500 - 30F
    {67, 2, 0x006, -1115, -1115},  // -1500 - 40F compressed
    // Cup and title favourites: D by the aims; answers 2 and 3 shared.
    {91, 1, 0x001, 828, 207},      // x = 1.1 L
    {99, 2, 0x000, -753, -188},    // min(-x, 0)
    {97, 3, 0x002, 0, 0},          // r(-100) > F - 5 never holds with F = 15
    {93, 1, 0x001, 979, 244},      // x = 1.3 L
    {98, 2, 0x002, -1063, -329},   // x = 1.75 L = 1758: -x compressed; -x K = -439
    {95, 1, 0x008, 828, 207},      // x = 1.1 L
    // Kinds outside the table.
    {62, 1, 0x000, 0, 0},
    {94, 2, 0x000, 0, 0},
};

TEST_F(CLUB_STORY_ANSWERS, every_kind_and_answer_moves_the_supporters_and_the_board_as_its_row_says)
{
    for (const ROW& row : rows) {
        start(row.aims);
        seed_random_numbers(5);
        media->apply_club_story_response(club(0), row.kind, row.code, nullptr);
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " answer " << row.code << " aims " << row.aims);
        EXPECT_EQ(supporters(), row.supporters);
        EXPECT_EQ(board(), row.board);
        // Only the aims-moving draws may touch the aims, and none of these rows is early in the season.
        EXPECT_EQ(boards.records.at(0).aims, row.aims);
    }
}

TEST_F(CLUB_STORY_ANSWERS, confident_answers_to_a_favourites_tip_lift_the_players_by_a_quarter_of_l)
{
    // 0.25 x 1005: by the kind's own step (92, 93, 95, 98) or as the squad reaction's amount (91).
    for (const int kind : {91, 92, 93, 95, 98}) {
        start(0);
        media->apply_club_story_response(club(0), kind, 1, nullptr);
        EXPECT_EQ(players(), 5251) << kind;
    }
    // Doubting answers leave the players' confidence to the squad reaction: a quarter of -L for answer 2.
    start(0);
    media->apply_club_story_response(club(0), 93, 2, nullptr);
    EXPECT_EQ(players(), 5000 - 251);
}

TEST_F(CLUB_STORY_ANSWERS, early_in_the_season_a_confident_answer_may_raise_the_aims_and_the_board_hears_of_it)
{
    tables.line.games = 10;
    bool moved = false, kept = false;
    for (unsigned seed = 1; seed < 200 && !(moved && kept); ++seed) {
        start(0x20);
        seed_random_numbers(seed);
        // "Will go down" answered with confidence, u = 0.5: y = -2010, the board's change y K (+ 250 when moved).
        media->apply_club_story_response(club(0), 63, 1, nullptr);
        if (boards.records.at(0).aims == 0x10) {
            moved = true;
            EXPECT_EQ(board(), -189);
        } else {
            kept = true;
            EXPECT_EQ(boards.records.at(0).aims, 0x20);
            EXPECT_EQ(board(), -376);
        }
        EXPECT_EQ(supporters(), -1101);
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(kept);
    // Past 25 games the aims never move.
    tables.line.games = 25;
    for (unsigned seed = 1; seed < 60; ++seed) {
        start(0x20);
        seed_random_numbers(seed);
        media->apply_club_story_response(club(0), 63, 1, nullptr);
        EXPECT_EQ(boards.records.at(0).aims, 0x20);
    }
}

TEST_F(CLUB_STORY_ANSWERS, a_story_about_a_player_s_lack_of_service_turns_on_the_supporters_view_of_him)
{
    STAFF& favourite = make_player(30, 0, 0, 5000);
    club(0).favoured_staff[0] = favourite.id;
    const int expected[] = {750, -750, -150};  // sup(+1000), sup(-1000), sup(-200)
    for (int code = 1; code <= 3; ++code) {
        start(0);
        media->apply_club_story_response(club(0), 82, code, &favourite);
        EXPECT_EQ(supporters(), expected[code - 1]) << code;
        EXPECT_EQ(board(), 0) << "no chairman has a view of him";
    }
    club(0).favoured_staff[0] = no_link;
    club(0).disliked_staff[0] = favourite.id;
    start(0);
    media->apply_club_story_response(club(0), 82, 1, &favourite);
    EXPECT_EQ(supporters(), -750);
}

}  // namespace

namespace {

// The answers to player stories that move the supporters and the board directly (no compression, no news): the
// praise (37) and the rumour (31) stories, by the player's standing with the supporters; morale by the answer.
TEST_F(CLUB_STORY_ANSWERS, player_story_answers_move_the_confidence_directly_by_his_standing)
{
    struct ROW {
        int subtype, code;
        bool favourite;
        int supporters, board;
        int morale_sign;  // +1 up, -1 down, 0 either (a draw)
    };
    // Professionalism 10: no apology (needs 11) and no slip in his attitude (needs below 10 or 5).
    const ROW rows[] = {
        {37, 1, true, 200, 0, +1},   {37, 1, false, -50, 0, +1}, {37, 2, true, -50, 0, -1},
        {37, 2, false, 200, 0, -1},  {37, 3, false, -100, -50, 0},
        {31, 1, true, 200, 100, +1}, {31, 1, false, 0, 0, +1},   {31, 2, true, -500, -200, -1},
        {31, 2, false, 0, 0, -1},    {31, 3, true, 0, 0, 0},
        {32, 3, true, 0, 0, 0},      {37, 0, true, 0, 0, 0},     {37, 4, true, 0, 0, 0},
    };
    STAFF& p = make_player(30, 0, 0, 5000);
    for (const ROW& row : rows) {
        start(0);
        club(0).favoured_staff[0] = row.favourite ? p.id : no_link;
        PLAYER& pl = *db().players.get(0);
        pl.morale = 10;
        media->apply_player_story_response(p, club(0), row.subtype, row.code);
        SCOPED_TRACE(testing::Message() << "story " << row.subtype << " answer " << row.code << (row.favourite ? " favourite" : ""));
        EXPECT_EQ(supporters(), row.supporters);
        EXPECT_EQ(board(), row.board);
        if (row.morale_sign > 0) {
            EXPECT_GT(pl.morale, 10);
        }
        if (row.morale_sign < 0) {
            EXPECT_LT(pl.morale, 10);
        }
    }
    club(0).favoured_staff[0] = no_link;
}

}  // namespace
