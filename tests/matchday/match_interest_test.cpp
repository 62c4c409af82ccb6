#include "code/matchday/match_day.h"

#include <span>
#include <vector>

#include "code/database/names/names_seam.h"
#include "code/database/national_sides.h"
#include "code/services/managers.h"
#include "code/services/scouting.h"
#include "tests/matchday/matchday_world.h"

using namespace matchday_test;

namespace {

// Club 0 is run by a human manager.
class CLUB_ZERO_HUMAN : public MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 0; }
};

}  // namespace

class MATCH_INTEREST : public MATCHDAY_WORLD {
protected:
    void SetUp() override
    {
        MATCHDAY_WORLD::SetUp();
        DATABASE_TABLES& db = database_tables();
        test_support::set_text(db.comps[10].name, "Friendly");
        test_support::set_text(db.comps[11].name, "Under 21 International");
        test_support::set_text(db.comps[12].name, "Reserve");
        STAFF& human = db.staff[first_human];
        human.kind = 1;
        human.club = 0;
        human.nation = 0;
    }
    static FIXTURE between(std::int32_t comp, std::int32_t home, std::int32_t away, std::int8_t kind = 2)
    {
        return make_fixture(comp, home, away, 100, 2001, kind);
    }
};

TEST_F(MATCH_INTEREST, a_league_match_of_another_division_is_of_no_interest_while_a_cup_match_of_the_nation_is)
{
    EXPECT_EQ(is_match_of_interest(between(1, 4, 5)), 0);
    EXPECT_EQ(is_match_of_interest(between(2, 4, 5)), 1);
    EXPECT_EQ(is_match_of_interest(between(0, 2, 3)), 1);
    // Another nation's league: no human manager's club belongs to it.
    EXPECT_EQ(is_match_of_interest(between(3, 8, 9)), 0);
}

TEST_F(MATCH_INTEREST, an_under_21_international_is_never_of_interest)
{
    DATABASE_TABLES& db = database_tables();
    db.nations[0].selection_flags = 7;
    db.nations[1].selection_flags = 7;
    EXPECT_EQ(is_match_of_interest(between(11, 27, 28)), 0);
    // A friendly of a selected nation's national side is.
    EXPECT_EQ(is_match_of_interest(between(10, 24, 8)), 1);
    EXPECT_EQ(is_match_of_interest(between(10, 16, 17)), 0);
}

TEST_F(MATCH_INTEREST, simulation_depth_follows_the_human_clubs_the_reputations_and_the_pre_game_days)
{
    DATABASE_TABLES& db = database_tables();
    CLUB_ZERO_HUMAN humans;
    SCOPED_SERVICE<MANAGER_SERVICES> scoped(&humans);
    // Friendlies between clubs of a nation played in the background: full simulation only above 12,000.
    db.clubs[16].reputation = 6000;
    db.clubs[17].reputation = 6000;
    EXPECT_EQ(get_match_mode(between(10, 16, 17, 1)), 1);
    db.clubs[17].reputation = 6001;
    EXPECT_EQ(get_match_mode(between(10, 16, 17, 1)), 0);
    // A human club's match, and any match of a division a human club plays in, in full.
    EXPECT_EQ(get_match_mode(between(0, 0, 1)), 0);
    EXPECT_EQ(get_match_mode(between(0, 2, 3)), 0);
    // A league of a nation that is not in the foreground: quick.
    EXPECT_EQ(get_match_mode(between(6, 16, 17)), 1);
    // Before the game is under way everything is quick, the human club's match included.
    match_day_settings().game_under_way = false;
    EXPECT_EQ(get_match_mode(between(0, 0, 1)), 1);
    EXPECT_EQ(get_match_mode(between(10, 16, 17, 1)), 1);
}

TEST_F(MATCH_INTEREST, the_match_day_plays_tick_by_tick_the_human_clubs_and_his_divisions_full_matches_alone)
{
    DATABASE_TABLES& db = database_tables();
    CLUB_ZERO_HUMAN humans;
    SCOPED_SERVICE<MANAGER_SERVICES> scoped(&humans);
    db.clubs[16].reputation = 6000;
    db.clubs[17].reputation = 6001;
    struct CASE {
        const char* what;
        FIXTURE fixture;
        int full, played;
    };
    const CASE cases[] = {
        {"his club's league match", between(0, 0, 1), 0, 0},
        {"his club's reserve match", between(12, 0, 1), 0, 0},
        {"his division's match", between(0, 2, 3), 0, 0},
        {"a friendly above 12,000", between(10, 16, 17, 1), 0, 1},
        {"another nation's league", between(6, 16, 17), 1, 1},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(get_match_mode(c.fixture), c.full) << c.what;
        EXPECT_EQ(get_match_day_mode(c.fixture), c.played) << c.what;
    }
    match_day_settings().game_under_way = false;
    EXPECT_EQ(get_match_day_mode(between(0, 0, 1)), 1);
}

TEST_F(MATCH_INTEREST, a_match_his_scouts_look_at_is_played_out_when_it_is_simulated_in_full)
{
    CLUB_ZERO_HUMAN humans;
    SCOPED_SERVICE<MANAGER_SERVICES> scoped(&humans);
    DATABASE_TABLES& db = database_tables();
    db.nations[db.clubs[6].nation].selection_flags = 7;  // his nation's leagues are played in full
    // His scouts watch club 4 and are sent to competitions 1 and 6.
    struct SCOUTS : SCOUTED_FIXTURE_SERVICES {
        bool is_fixture_watched(const FIXTURE& f) const override { return f.home_id == 4 || f.away_id == 4; }
        bool is_fixture_scouted(const FIXTURE& f) const override
        {
            return is_fixture_watched(f) || f.comp_id == 1 || f.comp_id == 6;
        }
    } scouts;
    SCOPED_SERVICE<SCOUTED_FIXTURE_SERVICES> scouted(&scouts);
    struct CASE {
        const char* what;
        FIXTURE fixture;
        int played;
    };
    const CASE cases[] = {
        {"the watched club's match in another division", between(1, 5, 4), 0},
        {"a match of the competition a scout is sent to", between(1, 6, 7), 0},
        {"a cup match nobody looks at", between(2, 6, 7), 1},
        {"a scouted competition of a nation not in the foreground", between(6, 16, 17), 1},
    };
    for (const CASE& c : cases) EXPECT_EQ(get_match_day_mode(c.fixture), c.played) << c.what;
    EXPECT_EQ(get_match_mode(between(1, 6, 7)), 0);
}

TEST_F(MATCH_INTEREST, a_match_of_the_b_club_of_a_human_club_or_of_its_parent_is_simulated_in_full)
{
    DATABASE_TABLES& db = database_tables();
    CLUB_ZERO_HUMAN humans;
    SCOPED_SERVICE<MANAGER_SERVICES> scoped(&humans);
    // Club 0's nation is one whose clubs keep B clubs; club 16 joins it as a B club.
    static std::int32_t affiliation_nation;
    static std::vector<AFFILIATED_PAIR> pairs;
    affiliation_nation = db.clubs[0].nation;
    names_seam().named_record = [](NAMED_RECORD record) { return record == NAMED_RECORD::spain ? affiliation_nation : -1; };
    names_seam().affiliated_pairs = [] { return std::span<const AFFILIATED_PAIR>(pairs); };
    db.clubs[16].nation = db.clubs[0].nation;
    db.clubs[16].reputation = db.clubs[17].reputation = 6000;  // a friendly of theirs alone is quick
    struct CASE {
        const char* what;
        std::vector<AFFILIATED_PAIR> pairs;
        std::uint8_t marked;  // the clubs' affiliation byte
        int mode;
    };
    const CASE cases[] = {
        {"no affiliation", {}, 1, 1},
        {"the B club of the human club", {{0, 16}}, 1, 0},
        {"a B club not marked present", {{0, 16}}, 0, 1},
    };
    for (const CASE& c : cases) {
        pairs = c.pairs;
        db.clubs[0].has_affiliated_club = db.clubs[16].has_affiliated_club = c.marked;
        EXPECT_EQ(get_match_mode(between(10, 16, 17, 1)), c.mode) << c.what;
    }
    // The human manager at the B club: the parent's matches are followed in full too.
    struct CLUB_SIXTEEN_HUMAN : MANAGER_SERVICES {
        bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 16; }
    } b_human;
    SCOPED_SERVICE<MANAGER_SERVICES> b_scoped(&b_human);
    pairs = {{0, 16}};
    db.clubs[0].has_affiliated_club = db.clubs[16].has_affiliated_club = 1;
    db.clubs[0].reputation = 6000;
    EXPECT_EQ(get_match_mode(between(10, 0, 17, 1)), 0);
    reset_names_seam();
}
