// Australia's league: its settings, the 39-row league phase, the play-off phase and the final with their dates,
// staff records and outcome codes, and two scripted seasons.
#include "base/comp_text.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup.h"
#include "code/comp/leagues/australia.h"
#include "code/comp/leagues/division_rows.h"
#include "code/services/club_records.h"
#include "code/services/records_history.h"
#include "tests/comp/nation_world.h"

namespace nation_test {
namespace {

// Stands in for the club-record service and notes each club id credited with a league title, in
// call order, so a test can check both who was credited and how often.
struct RECORDING_RECORDS : CLUB_RECORD_CALLS {
    void add_league_champions(const CLUB& club, const CLUB_COMP*) const override { champions.push_back(std::int32_t{club.id}); }
    // Mutable because the overridden service method is const yet has to append here.
    mutable std::vector<std::int32_t> champions;
};
struct RECORDING_STAFF_RECORDS : STAFF_RECORD_SERVICES {
    void add_qualification(const CLUB& club, std::int32_t, std::int16_t stage_code, std::int16_t round_code,
                           std::uint8_t) const override
    {
        // Keeps the club, the stage code and the round code, in that order; the second and last
        // arguments are dropped, so no test here checks them.
        qualified.push_back({std::int32_t{club.id}, stage_code, round_code});
    }
    void add_failed_to_qualify(const CLUB& club, std::int32_t, std::int16_t, std::uint8_t) const override
    {
        failed.push_back(std::int32_t{club.id});
    }
    mutable std::vector<std::int32_t> failed;
    mutable std::vector<std::array<int, 3>> qualified;
};

class AUSTRALIAN_LEAGUE : public NATION_WORLD {
protected:
    void SetUp() override
    {
        make_nation(&AUSTRALIA, {{"Australian National Soccer League", &AUSTRALIAN_NATIONAL_SOCCER_LEAGUE, 13}});
        // make_nation is handed the address of the competition index that comp_record reads here,
        // so it has to run first.
        league = keep(std::make_unique<AUS_NSL>(*find_division_row("aus_nsl"), 2001, comp_record(AUSTRALIAN_NATIONAL_SOCCER_LEAGUE)));
    }
    // get_month counts from 0, so 1 is added and the expected tuples read as calendar dates: 6
    // July is {6, 7, year}.
    static std::tuple<int, int, int> dmy(const DATE& d) { return {d.get_day_of_month(), d.get_month() + 1, d.year}; }

    AUS_NSL* league = nullptr;
};

TEST_F(AUSTRALIAN_LEAGUE, settings_and_the_league_phase)
{
    EXPECT_EQ(+league->team_count, 13);
    EXPECT_EQ(+league->round_count, 3);
    // With 13 clubs one is idle on each match day, so a single round robin takes 13 days of six
    // matches and three of them take 39.
    EXPECT_EQ(+league->match_day_count, 39);
    EXPECT_EQ(+league->round_code, 1076);
    EXPECT_EQ(+league->league_flags, 40);
    EXPECT_EQ(+league->promoted_count, 6);
    EXPECT_EQ(+league->ruling_body, 34);
    EXPECT_EQ(+league->importance, 10);
    EXPECT_EQ(+league->merit_mode, 2);
    EXPECT_EQ(+league->stage_count, 2);
    EXPECT_EQ(+league->history_places(), 3);
    EXPECT_EQ(dmy(match_day_date(league->match_days[0], 2001)), std::make_tuple(6, 10, 2001));
    // The year argument is the season's first year even for a row that falls in the next one: 2001
    // gives a date in March 2002.
    EXPECT_EQ(dmy(match_day_date(league->match_days[38], 2001)), std::make_tuple(16, 3, 2002));
    // Every round has its own row: 39 rounds of six matches.
    FIXTURE f{};
    // Stage -1 is the league phase itself and 0 the play-off phase; their rules differ only in the
    // lowest bit.
    f.stage_index = -1;
    league->apply_match_rules(f);
    EXPECT_EQ(+f.match_rules, 0x34);
    f.stage_index = 0;
    league->apply_match_rules(f);
    EXPECT_EQ(+f.match_rules, 0x35);
    // The play-off phase fills match_days because it is a league, the final fills rounds because
    // it is a cup tie. Index 2 lies past stage_count and must be refused without an error report.
    COMP_SCHEDULE stage0, stage1, none;
    ASSERT_TRUE(league->create_schedule(0, stage0));
    EXPECT_EQ(stage0.match_days.size(), 10u);
    EXPECT_EQ(+stage0.round_code, 1077);
    ASSERT_TRUE(league->create_schedule(1, stage1));
    ASSERT_EQ(stage1.rounds.size(), 1u);
    EXPECT_EQ(+stage1.round_code, 150);
    EXPECT_FALSE(league->create_schedule(2, none));
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(AUSTRALIAN_LEAGUE, final_dates_follow_the_season)
{
    // The draw on the Monday nearest 1 July, the match on the Saturday nearest 7 July of the second year.
    struct CASE {
        std::int16_t season;
        std::tuple<int, int, int> draw, match;
    };
    // The third case is the tightest. In 2004, 1 July is a Thursday, so Monday 28 June (three days
    // off) beats 5 July (four); 7 July is a Wednesday, so Saturday 10 July beats 3 July by the
    // same margin.
    const CASE cases[] = {
        {2001, {1, 7, 2002}, {6, 7, 2002}},
        {2002, {30, 6, 2003}, {5, 7, 2003}},
        {2003, {28, 6, 2004}, {10, 7, 2004}},
    };
    for (const CASE& c : cases) {
        // Changing the year is enough to move the dates, since create_schedule works them out from
        // season_year on each call.
        league->season_year = c.season;
        COMP_SCHEDULE s;
        ASSERT_TRUE(league->create_schedule(1, s));
        const CUP_ROUND r = s.rounds[0];
        EXPECT_EQ(dmy(DATE::DATE_from_day_of_year(r.draw_day, static_cast<std::uint16_t>(c.season + r.draw_year_offset))), c.draw) << c.season;
        EXPECT_EQ(dmy(DATE::DATE_from_day_of_year(r.match_day, static_cast<std::uint16_t>(c.season + r.match_year_offset))), c.match) << c.season;
        EXPECT_EQ(+r.part_of_day, 1);
        EXPECT_EQ(+r.team_count, 2);
        EXPECT_EQ(+r.legs, 1);
        EXPECT_EQ(+r.winner_prize, 12000);
        EXPECT_EQ(+r.loser_prize, 5000);
    }
}

TEST_F(AUSTRALIAN_LEAGUE, staff_records_and_outcome_codes_of_the_phases)
{
    RECORDING_RECORDS records;
    // The recorder is declared before its slot, so it is destroyed after the slot and outlives its
    // time as the active service.
    SCOPED_SERVICE<CLUB_RECORD_CALLS> slot(&records);
    RECORDING_STAFF_RECORDS staff;
    SCOPED_SERVICE<STAFF_RECORD_SERVICES> staff_slot(&staff);
    // The third argument is the phase: -1 league, 0 play-off, 1 final. Missing the top six in the
    // league phase (club 9) records nothing, while missing the final from the play-off phase (club
    // 4) counts as a failure to qualify.
    EXPECT_EQ(league->update_staff_records(&club(0), fate_top_6, -1, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(league->update_staff_records(&club(9), fate_safe, -1, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(league->update_staff_records(&club(1), fate_top_6, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(league->update_staff_records(&club(4), fate_safe, 0, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(league->update_staff_records(&club(1), 1, 1, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(staff.qualified.size(), 2u);
    // Reaching the play-off phase is stored under stage code 1077 with no round code; reaching the
    // final is stored the other way round, as round 150 with stage code 0.
    EXPECT_EQ(staff.qualified[0], (std::array<int, 3>{0, 1077, 0}));
    EXPECT_EQ(staff.qualified[1], (std::array<int, 3>{1, 0, 150}));
    EXPECT_EQ(staff.failed, std::vector<std::int32_t>{4});
    EXPECT_EQ(records.champions, std::vector<std::int32_t>{1});

    struct CASE {
        int stage;
        std::uint8_t in[3], out[3];
    };
    // The same input gives different codes by phase: 1, 2, 3 becomes 1, 1, 9 after the league
    // phase but passes through unchanged for the final.
    const CASE cases[] = {
        {-1, {1, 2, 3}, {1, 1, 9}}, {-1, {2, 1, 2}, {1, 1, 7}}, {-1, {5, 5, 5}, {5, 5, 5}},
        {0, {1, 2, 1}, {1, 1, 3}},  {0, {3, 4, 4}, {5, 7, 7}},  {0, {6, 6, 6}, {6, 6, 6}}, {1, {1, 2, 3}, {1, 2, 3}},
    };
    // Every case reuses club 2, so each call must replace the codes stored by the one before.
    for (const CASE& c : cases) {
        league->record_team_outcome(&club(2), c.stage, c.in[0], c.in[1], c.in[2]);
        std::uint8_t codes[3] = {};
        ASSERT_TRUE(league->get_team_outcome_codes(&club(2), codes));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(+codes[i], +c.out[i]) << c.stage << " " << i;
    }
}

TEST_F(AUSTRALIAN_LEAGUE, two_scripted_seasons_play_every_phase)
{
    RECORDING_RECORDS records;
    SCOPED_SERVICE<CLUB_RECORD_CALLS> slot(&records);
    // The league phase ends on 16 March; the play-off phase's five rounds follow on the first five rows.
    play_until(on(20, 3, 2002));
    EXPECT_EQ(+league->last_stage, 0);
    // This stage belongs to the season being played; use the pointer only before the season
    // change, which drops the stages.
    const LEAGUE* playoff = league->league_stage(0);
    ASSERT_NE(playoff, nullptr);
    EXPECT_EQ(+playoff->team_count, 6);
    // The scripted results put clubs 0 to 5 in the top six, so place - 1 is a club id.
    for (int place = 1; place <= 6; ++place) EXPECT_TRUE(playoff->find_row_index(place - 1) >= 0) << place;
    // Index 6 is seventh place, the first outside the play-off phase.
    EXPECT_EQ(+league->table[6].fate, fate_safe);
    play_until(on(30, 6, 2002));
    EXPECT_TRUE(playoff->completed);
    // Six clubs meeting once need five match days, so rows 5 to 9 of the ten must hold no
    // fixtures.
    for (int r = 5; r < 10; ++r) {
        const DATE d = match_day_date(playoff->match_days[static_cast<std::size_t>(r)], 2001);
        BLOB_LIST list;
        fixture_manager->get_slot_fixtures(d.year, d.day, 1, league->id(), -1, -2, &list);
        EXPECT_EQ(+list.head, nullptr) << "row " << r;
    }
    // The final's stage already exists on 30 June, a day before its draw.
    EXPECT_EQ(+league->last_stage, 1);
    play_until(on(31, 7, 2002), 31, 7);
    ASSERT_EQ(season_changes, 1);
    // The final went to club 0 over club 1; the league phase's leader is the third name of the history.
    EXPECT_EQ(records.champions, std::vector<std::int32_t>{0});
    // Club 0 appears twice because it won the final and also led the league phase; the third name
    // is not a third-placed club.
    EXPECT_EQ(+get_comp_history_team(comp_record(AUSTRALIAN_NATIONAL_SOCCER_LEAGUE), 0)->id, 0);
    EXPECT_EQ(+get_comp_history_team(comp_record(AUSTRALIAN_NATIONAL_SOCCER_LEAGUE), 1)->id, 1);
    EXPECT_EQ(+get_comp_history_team(comp_record(AUSTRALIAN_NATIONAL_SOCCER_LEAGUE), 2)->id, 0);
    // The second season starts without the first's stages and plays its own.
    EXPECT_EQ(+league->season_year, 2002);
    EXPECT_EQ(+league->last_stage, -1);
    EXPECT_EQ(+league->team_count, 13);
    play_until(on(31, 7, 2003), 31, 7);
    ASSERT_EQ(season_changes, 2);
    // The recorder is not cleared between seasons, so exactly two entries also shows that leading
    // the league phase earns no title of its own.
    EXPECT_EQ(records.champions, (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(+league->season_year, 2003);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(AUSTRALIAN_LEAGUE, the_phases_qualifiers_have_their_headlines)
{
    // The phase selects the wording for the same fate, and a fate or phase without a headline must
    // leave the text empty.
    const std::tuple<int, int, const char*> cases[] = {
        {fate_top_6, -1, "Club 3 through to playoff phase"},
        {fate_top_6, 0, "Club 3 through to final"},
        {fate_relegated, -1, ""},
        {fate_top_6, 2, ""},
    };
    for (const auto& [fate, stage, expected] : cases) {
        COMP_TEXT text;
        league->describe_team_fate(3, fate, stage, 0, nullptr, 0, 0, 0, 0, text);
        // text() can be null when nothing was written, and a std::string must not be built from
        // null, so that case is compared as an empty string.
        EXPECT_EQ(text.text() ? std::string(text.text()) : std::string(), expected) << stage << " " << fate;
    }
}

}  // namespace
}  // namespace nation_test
