// The Irish chain: two sizes of each division, the Christmas row, the kept fixture places and their 50 bytes,
// the play-off against the premier division and two scripted seasons with unpaired exchanges.
#include <gtest/gtest.h>

#include <cstring>

#include "base/comp_text.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/cup_round.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/ireland.h"
#include "tests/comp/family_world.h"

namespace league_test {
namespace {

constexpr std::int32_t ire_leagues_prm_id = 0, ire_leagues_first_id = 1;

// Clubs 0-11 premier division, 12-21 first division.
class IRE_LEAGUES : public NATION_WORLD {
protected:
    void SetUp() override { make(premier_clubs, first_clubs); }
    void make(int premier, int first_clubs)
    {
        first.reset();
        prm.reset();
        const NATION_COMP comps[] = {{ire_leagues_prm_id, "Irish Premier Division"}, {ire_leagues_first_id, "Irish First Division"}};
        const CLUB_BLOCK blocks[] = {{ire_leagues_prm_id, premier}, {ire_leagues_first_id, first_clubs}};
        make_nation_world("Ireland", comps, blocks);
        IRISH_PREMIER_DIVISION = ire_leagues_prm_id;
        IRISH_FIRST_DIVISION = ire_leagues_first_id;
        finish_world();
        build();
    }
    void build()
    {
        prm = premier_division();
        first = make_division("ire_first", 2001, database_tables().comps.get(ire_leagues_first_id));
        set_comp_object(ire_leagues_prm_id, prm.get());
        set_comp_object(ire_leagues_first_id, first.get());
    }
    void play_season()
    {
        ASSERT_TRUE(play_chain(*prm));
        reset_fixture_calendar();
        create_fixture_manager(static_cast<std::int16_t>(prm->season_year + 1));
        prm->start_new_season();
    }
    // The premier division of 2001 (read back from its state file when there is one).
    static std::unique_ptr<IRE_PRM> premier_division()
    {
        return std::unique_ptr<IRE_PRM>(
            static_cast<IRE_PRM*>(make_division("ire_prm", 2001, database_tables().comps.get(ire_leagues_prm_id)).release()));
    }
    std::unique_ptr<IRE_PRM> prm;
    std::unique_ptr<TABLE_LEAGUE> first;
    int premier_clubs = 12;
    int first_clubs = 10;
};

// Ten premier clubs meeting four times, twelve in the first division meeting three times.
class IRE_LEAGUES_10_12 : public IRE_LEAGUES {
protected:
    void SetUp() override
    {
        premier_clubs = 10;
        first_clubs = 12;
        IRE_LEAGUES::SetUp();
    }
};

TEST_F(IRE_LEAGUES, each_division_takes_its_meetings_and_calendar_from_its_clubs)
{
    EXPECT_EQ(+prm->team_count, 12);
    EXPECT_EQ(+prm->round_count, 3);
    EXPECT_EQ(+prm->match_day_count, 34);
    EXPECT_EQ(+prm->relegation_playoff_count, 1);
    EXPECT_EQ(+prm->relegated_count, 3);
    EXPECT_EQ(+prm->prize_fund, 2340000);
    EXPECT_EQ(+prm->league_flags, 0x103);
    EXPECT_EQ(+first->team_count, 10);
    EXPECT_EQ(+first->round_count, 4);
    EXPECT_EQ(+first->match_day_count, 36);
    EXPECT_EQ(+first->stage_count, 1);
    EXPECT_EQ(fixtures_of(ire_leagues_prm_id).size(), 66u * 3);
    EXPECT_EQ(fixtures_of(ire_leagues_first_id).size(), 45u * 4);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(IRE_LEAGUES_10_12, ten_premier_clubs_meet_four_times_and_twelve_first_division_clubs_three)
{
    EXPECT_EQ(+prm->round_count, 4);
    EXPECT_EQ(+prm->match_day_count, 36);
    EXPECT_EQ(+prm->relegated_count, 1);
    EXPECT_EQ(+prm->prize_fund, 1650000);
    EXPECT_EQ(+first->round_count, 3);
    EXPECT_EQ(+first->team_count, 12);
    EXPECT_EQ(fixtures_of(ire_leagues_prm_id).size(), 45u * 4);
    EXPECT_EQ(fixtures_of(ire_leagues_first_id).size(), 66u * 3);  // 33 rounds on 36 match days
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(IRE_LEAGUES, the_christmas_round_is_a_wednesday_evening_when_boxing_day_is_a_monday)
{
    const struct {
        std::int16_t season;
        int day, month, weekday, part;
    } cases[] = {
        {2005, 21, 12, 2, 2},  // 26 December 2005 a Monday: Wednesday nearest 22 December
        {2006, 20, 12, 2, 2},  // a Tuesday
        {2001, 23, 12, 6, 1},  // a Wednesday: the Sunday three days before
        {2004, 26, 12, 6, 1},  // a Sunday
    };
    for (const auto& c : cases) {
        COMP_SCHEDULE schedule;
        ASSERT_TRUE(irish_schedule(c.season, 36, schedule));
        const DATE d = match_day_date(schedule.match_days[19], c.season);
        EXPECT_EQ(d, DATE::DATE_from_dmy(static_cast<std::int16_t>(c.day), static_cast<std::int8_t>(c.month - 1),
                                         static_cast<std::uint16_t>(c.season)))
            << c.season << " " << dmy(schedule.match_days[19], c.season);
        EXPECT_EQ(d.get_weekday(), c.weekday);
        EXPECT_EQ(+schedule.match_days[19].part_of_day, c.part);
        COMP_SCHEDULE short_one;
        ASSERT_TRUE(irish_schedule(c.season, 34, short_one));
        EXPECT_EQ(match_day_date(short_one.match_days[18], c.season), d);
    }
    for (std::int16_t season = 1999; season <= 2030; ++season)
        for (int rows : {34, 36}) {
            COMP_SCHEDULE schedule;
            ASSERT_TRUE(irish_schedule(season, rows, schedule));
            EXPECT_FALSE(shares_a_day(schedule.match_days, season)) << season;
        }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(IRE_LEAGUES, play_off_round_row_is_written_byte_for_byte)
{
    COMP_SCHEDULE schedule;
    ASSERT_TRUE(first->create_schedule(0, schedule));
    ASSERT_EQ(schedule.rounds.size(), 1u);
    EXPECT_FALSE(first->create_schedule(1, schedule));
    EXPECT_FALSE(prm->create_schedule(0, schedule));
    ASSERT_TRUE(first->create_schedule(0, schedule));
    std::uint8_t bytes[sizeof(CUP_ROUND)];
    std::memcpy(bytes, &schedule.rounds[0], sizeof bytes);
    // Season 2001: the draw on Monday 22 April 2002 (day 111), the first leg on Thursday 25 April (day 114).
    std::uint8_t golden[sizeof(CUP_ROUND)] = {};
    const std::uint8_t head[] = {111, 0, 1, 114, 0, 1, 1, 160, 0, 0, 0, 0, 0, 4, 0, 7, 0, 0, 0, 0, 0, 0, 0, 5,
                                 2, 0, 1, 0, 2, 0, 0, 0, 0, 2, 2};
    std::memcpy(golden, head, sizeof head);
    for (int s = 0; s < 8; ++s) {
        std::uint8_t* slot = golden + 35 + 7 * s;
        slot[4] = slot[5] = slot[6] = 0xFF;
    }
    EXPECT_EQ(std::memcmp(bytes, golden, sizeof golden), 0);
    for (std::size_t i = 0; i < sizeof golden; ++i) EXPECT_EQ(+bytes[i], +golden[i]) << "offset " << i;
}

TEST_F(IRE_LEAGUES, kept_fixture_places_round_trip_as_50_bytes_and_a_short_read_fails_the_restore)
{
    // After the first season's fixtures every premier club but two has a kept place (ten entries).
    int kept = 0;
    for (std::int32_t c = 0; c < 12; ++c) kept += prm->get_fixture_slot(c) != 255 ? 1 : 0;
    EXPECT_EQ(kept, 10);
    EXPECT_EQ(+prm->get_fixture_slot(12), 255);
    for (int e = 0; e < IRE_PRM::slot_entries; ++e) prm->slots[e] = FIXTURE_SLOT_ENTRY{e < 3 ? 5 - e : -1, static_cast<std::int8_t>(e)};
    std::vector<std::uint8_t> out;
    prm->save_extra_to_disk(out);
    std::vector<std::uint8_t> golden = {5, 0, 0, 0, 0, 4, 0, 0, 0, 1, 3, 0, 0, 0, 2};
    for (int e = 3; e < 10; ++e) golden.insert(golden.end(), {0xFF, 0xFF, 0xFF, 0xFF, static_cast<std::uint8_t>(e)});
    EXPECT_EQ(out, golden);
    std::span<const std::uint8_t> rest(golden);
    ASSERT_EQ(prm->load_extra_from_disk(rest), 1);
    EXPECT_TRUE(rest.empty());
    std::vector<std::uint8_t> again;
    prm->save_extra_to_disk(again);
    EXPECT_EQ(again, golden);
    // A state file cut inside the 50 bytes is refused, and the league is built anew.
    prm->save_to_disk(1);
    std::vector<std::uint8_t> state = prm->write_state();
    reports.clear();
    std::vector<std::uint8_t> bad(golden.begin(), golden.begin() + 49);
    std::span<const std::uint8_t> damaged(bad);
    EXPECT_EQ(prm->load_extra_from_disk(damaged), 0);
    EXPECT_GE(reports.error_count(), 1u);
    const std::size_t extra_at = 80 + 4;  // no statistics in a cut copy: name, then the flag
    std::vector<std::uint8_t> cut(state.begin(), state.begin() + static_cast<std::ptrdiff_t>(extra_at));
    cut[80] = cut[81] = cut[82] = cut[83] = 0;
    cut.insert(cut.end(), golden.begin(), golden.begin() + 30);
    reports.clear();
    EXPECT_EQ(prm->read_state(cut), 0);
    EXPECT_GE(reports.error_count(), 1u);
}

TEST_F(IRE_LEAGUES, a_state_file_cut_short_is_refused_and_a_new_season_is_built)
{
    prm->save_to_disk(1);
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(prm->read_state_file(1, bytes), 1);
    bytes.resize(bytes.size() / 3);
    ASSERT_TRUE(prm->write_state_file(1, bytes));
    reports.clear();
    const auto again = premier_division();
    EXPECT_FALSE(again->loaded);
    EXPECT_GE(reports.error_count(), 1u);
    EXPECT_EQ(+again->team_count, 12);
    EXPECT_EQ(+again->match_day_count, 34);
}

TEST_F(IRE_LEAGUES, a_loaded_league_builds_nothing_and_pays_nothing)
{
    prm->save_to_disk(1);
    const std::size_t fixtures = fixtures_of(ire_leagues_prm_id).size();
    const auto again = premier_division();
    EXPECT_TRUE(again->loaded);
    EXPECT_EQ(+again->team_count, 12);
    EXPECT_EQ(fixtures_of(ire_leagues_prm_id).size(), fixtures);
    for (std::int32_t c = 0; c < 12; ++c) EXPECT_EQ(+again->get_fixture_slot(c), +prm->get_fixture_slot(c)) << c;
}

TEST_F(IRE_LEAGUES, two_seasons_change_the_sizes_and_move_the_play_off_clubs)
{
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    // Ninth (club 8) beat the first division's runner-up (13) in the play-off; 9-11 went down, 12 came up.
    for (std::int32_t c : {8, 12}) EXPECT_EQ(+club(c).division, ire_leagues_prm_id) << c;
    for (std::int32_t c : {9, 10, 11, 13}) EXPECT_EQ(+club(c).division, ire_leagues_first_id) << c;
    EXPECT_EQ(clubs_in(ire_leagues_prm_id).size(), 10u);
    EXPECT_EQ(clubs_in(ire_leagues_first_id).size(), 12u);
    EXPECT_EQ(+prm->team_count, 10);
    EXPECT_EQ(+prm->round_count, 4);
    EXPECT_EQ(+prm->match_day_count, 36);
    EXPECT_EQ(+first->team_count, 12);
    EXPECT_EQ(+first->round_count, 3);
    // Every club that stayed up kept its place in the fixture pattern; the promoted club has one now.
    EXPECT_NE(+prm->get_fixture_slot(12), 255);
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    // Club 12 was last and went down; club 9 won the first division and came up; 8 won the play-off again.
    EXPECT_EQ(+club(12).division, ire_leagues_first_id);
    EXPECT_EQ(+club(9).division, ire_leagues_prm_id);
    EXPECT_EQ(clubs_in(ire_leagues_prm_id).size(), 10u);
    EXPECT_EQ(clubs_in(ire_leagues_first_id).size(), 12u);
    EXPECT_EQ(+prm->season_year, 2003);
    EXPECT_EQ(+first->season_year, 2003);
}

TEST_F(IRE_LEAGUES, play_off_fates_texts_and_outcome_codes)
{
    ASSERT_TRUE(play_chain(*prm));
    const COMP* stage = first->get_stage(0);
    ASSERT_NE(stage, nullptr);
    // The premier winner stays up with the avoid-relegation text; the first-division loser keeps 254.
    EXPECT_EQ(+prm->find_table_row(8)->fate, fate_safe);
    EXPECT_EQ(+first->find_table_row(13)->fate, fate_safe);
    COMP_TEXT text;
    first->describe_team_fate(8, 1, 0, 0, nullptr, 0, ire_leagues_prm_id, 0, 0, text);
    EXPECT_NE(std::string(text.text() ? text.text() : "").find("avoid relegation"), std::string::npos) << (text.text() ? text.text() : "");
    first->describe_team_fate(13, 1, 0, 0, nullptr, 0, ire_leagues_first_id, 0, 0, text);
    EXPECT_NE(std::string(text.text() ? text.text() : "").find("win promotion"), std::string::npos) << (text.text() ? text.text() : "");
    first->describe_team_fate(8, 2, 0, 0, nullptr, 0, ire_leagues_prm_id, 0, 0, text);
    EXPECT_NE(std::string(text.text() ? text.text() : "").find("relegated"), std::string::npos) << (text.text() ? text.text() : "");
    // The full text is the competition's own sentence, never the headline written over it.
    COMP_TEXT full;
    first->describe_team_fate(13, 1, 0, 0, nullptr, 0, ire_leagues_first_id, 0, 1, full);
    const std::string sentence = full.text() ? full.text() : "";
    EXPECT_EQ(sentence.find("win promotion"), std::string::npos) << sentence;
    EXPECT_NE(sentence.find(first->record->name), std::string::npos) << sentence;
    // Outcome codes: a premier club's 1 and 2 become 10 and 12; a first-division club's are doubled.
    std::uint8_t codes[3];
    first->record_team_outcome(&club(8), 0, 1, 2, 3);
    ASSERT_TRUE(prm->get_team_outcome_codes(&club(8), codes));
    EXPECT_EQ(+codes[0], 10);
    EXPECT_EQ(+codes[1], 12);
    EXPECT_EQ(+codes[2], 3);
    first->record_team_outcome(&club(13), 0, 2, 2, 2);
    ASSERT_TRUE(first->get_team_outcome_codes(&club(13), codes));
    EXPECT_EQ(+codes[0], 4);
    first->record_team_outcome(&club(14), -1, 5, 3, 3);
    ASSERT_TRUE(first->get_team_outcome_codes(&club(14), codes));
    EXPECT_EQ(+codes[1], 2);
    EXPECT_EQ(+codes[2], 4);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
}  // namespace league_test
