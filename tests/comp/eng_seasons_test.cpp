// Two scripted seasons of the English chain, headless: every match of the calendar is played on its day with
// the result the script gives (the lower club id wins 1-0, so each division's table follows the ids), through
// the competitions' daily and evening updates, and the chain changes season on 1 July once it is complete.
#include <algorithm>
#include <memory>
#include <vector>

#include "code/comp/leagues/division_rows.h"
#include "code/news/news_item.h"
#include "tests/comp/english_world.h"

namespace english_test {
namespace {

class ENGLISH_SEASONS : public ENGLISH_WORLD {
protected:
    void build(bool conference_played)
    {
        make_world(conference_played);
        DATABASE_TABLES& tables = database_tables();
        leagues.push_back(make_division("eng_prm", 2001, tables.comps.get(0)));
        leagues.push_back(make_division("eng_first", 2001, tables.comps.get(1)));
        leagues.push_back(make_division("eng_second", 2001, tables.comps.get(10)));
        leagues.push_back(make_division("eng_third", 2001, tables.comps.get(11)));
        if (conference_played) leagues.push_back(make_division("eng_conf", 2001, tables.comps.get(12)));
        for (auto& league : leagues) set_comp_object(league->id(), league.get());
    }

    // Plays every fixture of the part of the day: the lower club id wins 1-0.
    static void play_part(const DATE& today, int part)
    {
        std::vector<FIXTURE> day;
        for (int group = 0; group < std::max(key_nation_count(), 1); ++group)
            if (BLOB_LIST* list = FIXTURE_MANAGER::get_day_fixture_list(today, part, group))
                for (BLOB_NODE* node = list->head; node; node = node->next)
                    day.push_back(*static_cast<const FIXTURE*>(node->item()));
        for (const FIXTURE& original : day) {
            FIXTURE f = original;
            if (f.home_goals != 0xFF) continue;
            const bool home_wins = f.home_id < f.away_id;
            f.home_goals = home_wins ? 1 : 0;
            f.away_goals = home_wins ? 0 : 1;
            f.home_goals_half = f.home_goals;
            f.away_goals_half = f.away_goals;
            FIXTURE* stored = fixture_manager->find_fixture(&original);
            if (!stored) continue;
            *stored = f;
            if (COMP* comp = get_comp_object(f.comp_id)) comp->process_fixture(f, nullptr);
        }
    }

    // Runs the days from `from` up to and including `to`; the chain changes season on 1 July when complete.
    void run(DATE from, const DATE& to)
    {
        for (DATE today = from; !(to < today); today = today.add_days(1)) {
            game_state().today = today;
            if (fixture_manager->get_year() != today.year) fixture_manager->set_year(today.year);
            for (int part = 0; part < 3; ++part) {
                game_state().time_of_day = static_cast<std::int8_t>(part);
                play_part(today, part);
                for (auto& league : leagues) league->daily_update(today, 0);
            }
            for (auto& league : leagues) league->daily_update(today, 1);
            if (today.get_day_of_month() == 1 && today.get_month() == 6 && leagues[0]->chain_completed()) {
                leagues[0]->start_new_season();
                ++season_changes;
            }
        }
    }
    LEAGUE& league(int d) { return *leagues[static_cast<std::size_t>(d)]; }
    std::vector<std::int32_t> clubs_of(int d)
    {
        std::vector<std::int32_t> ids;
        for (const LEAGUE_TABLE_ROW& row : league(d).table.rows) ids.push_back(+row.team);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static bool has(const std::vector<std::int32_t>& ids, std::int32_t id)
    {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    void expect_sizes()
    {
        for (std::size_t d = 0; d < leagues.size(); ++d) {
            EXPECT_EQ(league(static_cast<int>(d)).team_count, division_sizes[d]) << d;
            EXPECT_EQ(static_cast<int>(league(static_cast<int>(d)).table.size()), division_sizes[d]) << d;
        }
    }
    // The professional exchange of a season in which every division's table follows the club ids: three up
    // and down between the top two (the play-off won by 3rd, 4th the beaten finalist), three up and four down
    // below them, four each way between the second and third divisions.
    void expect_professional_moves(const std::vector<std::vector<std::int32_t>>& before)
    {
        const auto top = [&](int d, int place) { return before[static_cast<std::size_t>(d)][static_cast<std::size_t>(place - 1)]; };
        const auto bottom = [&](int d, int from_end) {
            const auto& ids = before[static_cast<std::size_t>(d)];
            return ids[ids.size() - static_cast<std::size_t>(from_end)];
        };
        const std::vector<std::int32_t> prm = clubs_of(0), first = clubs_of(1), second = clubs_of(2), third = clubs_of(3);
        for (int k = 1; k <= 3; ++k) EXPECT_TRUE(has(first, bottom(0, k))) << "relegated from the top " << k;
        for (int place : {1, 2, 3}) EXPECT_TRUE(has(prm, top(1, place))) << "up from the first division " << place;
        EXPECT_TRUE(has(first, top(1, 4))) << "the beaten finalist stays";
        for (int place : {5, 6}) EXPECT_TRUE(has(first, top(1, place))) << "a beaten semi-finalist stays";
        for (int place : {1, 2, 3}) EXPECT_TRUE(has(first, top(2, place)));
        EXPECT_TRUE(has(second, top(2, 4)));
        for (int k = 1; k <= 3; ++k) EXPECT_TRUE(has(second, bottom(1, k)));
        for (int place : {1, 2, 3, 4}) EXPECT_TRUE(has(second, top(3, place))) << "up from the third " << place;
        EXPECT_TRUE(has(third, top(3, 5))) << "the third division's beaten finalist stays";
        for (int k = 1; k <= 4; ++k) EXPECT_TRUE(has(third, bottom(2, k)));
    }
    std::vector<std::vector<std::int32_t>> table_orders()
    {
        std::vector<std::vector<std::int32_t>> orders;
        for (auto& l : leagues) {
            std::vector<std::int32_t> ids;
            for (const LEAGUE_TABLE_ROW& row : l->table.rows) ids.push_back(+row.team);
            orders.push_back(ids);
        }
        return orders;
    }
    void play_to_season_end(int season)
    {
        run(DATE::DATE_from_dmy(1, 6, static_cast<std::uint16_t>(season)), DATE::DATE_from_dmy(30, 5, static_cast<std::uint16_t>(season + 1)));
    }
    void change_season(int season) { run(DATE::DATE_from_dmy(1, 6, static_cast<std::uint16_t>(season + 1)), DATE::DATE_from_dmy(1, 6, static_cast<std::uint16_t>(season + 1))); }

    std::vector<std::unique_ptr<LEAGUE>> leagues;
    int season_changes = 0;
};

TEST_F(ENGLISH_SEASONS, two_seasons_with_the_conference_played)
{
    build(true);
    ASSERT_EQ(leagues.size(), 5u);
    EXPECT_EQ(+league(3).next_id, 12);
    EXPECT_EQ(+league(3).relegated_count, 2);
    for (int season = 2001; season <= 2002; ++season) {
        SCOPED_TRACE(season);
        play_to_season_end(season);
        const auto before = table_orders();
        for (std::size_t d = 0; d + 1 < before.size(); ++d)
            ASSERT_TRUE(std::is_sorted(before[d].begin(), before[d].end())) << "table " << d << " follows the ids";
        const std::vector<std::int32_t> conference_before = clubs_of(4);
        change_season(season);
        ASSERT_EQ(season_changes, season - 2000);
        expect_sizes();
        expect_professional_moves(before);
        const std::vector<std::int32_t> third = clubs_of(3), conference = clubs_of(4);
        // The Conference's top two go up, the third division's bottom two go down.
        EXPECT_TRUE(has(third, before[4][0]));
        EXPECT_TRUE(has(third, before[4][1]));
        EXPECT_TRUE(has(conference, before[3][23]));
        EXPECT_TRUE(has(conference, before[3][22]));
        // Three clubs of three different feeder leagues came up; the bottom three went to those leagues.
        int newcomers = 0;
        for (std::int32_t id : conference)
            if (!has(conference_before, id) && id != before[3][23] && id != before[3][22]) ++newcomers;
        EXPECT_EQ(newcomers, 3);
        for (int k = 1; k <= 3; ++k) EXPECT_FALSE(has(conference, before[4][before[4].size() - static_cast<std::size_t>(k)]));
        EXPECT_EQ(+league(0).season_year, season + 1);
        EXPECT_EQ(+league(4).season_year, season + 1);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(ENGLISH_SEASONS, two_seasons_without_the_conference)
{
    build(false);
    ASSERT_EQ(leagues.size(), 4u);
    EXPECT_EQ(+league(3).next_id, -1);
    EXPECT_EQ(+league(3).relegated_count, 1);
    for (int season = 2001; season <= 2002; ++season) {
        SCOPED_TRACE(season);
        play_to_season_end(season);
        const auto before = table_orders();
        change_season(season);
        ASSERT_EQ(season_changes, season - 2000);
        expect_sizes();
        expect_professional_moves(before);
        // The third division's last club went to the unplayed level; one of its best three came up.
        const std::vector<std::int32_t> third = clubs_of(3);
        EXPECT_FALSE(has(third, before[3][23]));
        EXPECT_EQ(+club(before[3][23]).division, 12);
        int from_below = 0;
        for (std::int32_t id : third)
            if (club(id).last_division == 12) ++from_below;
        EXPECT_EQ(from_below, 1);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(ENGLISH_SEASONS, a_conference_champion_without_the_stadium_stays_down)
{
    build(true);
    play_to_season_end(2001);
    const auto before = table_orders();
    const std::int32_t champion = before[4][0];
    STADIUM& ground = database_tables().stadiums.records[static_cast<std::size_t>(club(champion).stadium)];
    ground.capacity = 2000;
    ground.seated_capacity = 500;
    DATABASE_TABLES& tables = database_tables();
    const std::int32_t person_id = tables.staff.count - 16;
    STAFF& person = tables.staff.records[static_cast<std::size_t>(person_id)];
    person.kind = 1;
    person.club = champion;
    club(champion).manager = person_id;
    change_season(2001);
    expect_sizes();
    const std::vector<std::int32_t> third = clubs_of(3), conference = clubs_of(4);
    EXPECT_TRUE(has(conference, champion));
    EXPECT_TRUE(has(conference, before[4][1])) << "nobody moves between the two";
    EXPECT_TRUE(has(third, before[3][23])) << "the last club stays";
    EXPECT_TRUE(has(third, before[3][22]));
    // The refusal news reached the champion's manager.
    bool told = false;
    for (const NEWS_ITEM& item : get_news()->get_items(&person, 0))
        if (item.type_id == 35 && item.fields[1] == champion && item.fields[4] == 2) told = true;
    EXPECT_TRUE(told);
}

// With one feeder league left, one club comes up and the Conference's other relegated clubs stay.
TEST_F(ENGLISH_SEASONS, conference_clubs_without_a_feeder_league_stay)
{
    build(true);
    for (int f = 1; f < 3; ++f)
        for (int k = 0; k < feeder_size; ++k) club(first_feeder_club(f) + k).division = holding_id;
    play_to_season_end(2001);
    const auto before = table_orders();
    change_season(2001);
    expect_sizes();
    const std::vector<std::int32_t> conference = clubs_of(4);
    const std::size_t n = before[4].size();
    EXPECT_FALSE(has(conference, before[4][n - 3])) << "the first relegated club goes to the feeder found";
    EXPECT_EQ(+club(before[4][n - 3]).division, feeder_ids[0]);
    EXPECT_TRUE(has(conference, before[4][n - 2]));
    EXPECT_TRUE(has(conference, before[4][n - 1]));
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(ENGLISH_SEASONS, an_english_club_of_another_nations_league_is_never_pulled_into_the_conference)
{
    build(true);
    // The best non-league club plays in a Scottish division (competition 3 is Scotland's), as Berwick Rangers did.
    const std::int32_t border_club = first_feeder_club(0);
    constexpr std::int32_t scottish_division = 3;
    club(border_club).division = scottish_division;
    club(border_club).reputation = 9999;
    play_to_season_end(2001);
    change_season(2001);
    expect_sizes();
    EXPECT_EQ(+club(border_club).division, scottish_division);
    EXPECT_FALSE(has(clubs_of(4), border_club));
    EXPECT_EQ(reports.error_count(), 0u);
}

// English clubs of two feeder leagues that belong to another nation's pyramid (as a border club plays in its
// neighbour's league) are never taken up into the Conference, and no Conference club is sent down into
// those leagues.
TEST_F(ENGLISH_SEASONS, english_clubs_in_another_nations_league_stay_out_of_the_conference)
{
    build(true);
    for (int f = 1; f < 3; ++f) database_tables().comps.records[static_cast<std::size_t>(feeder_ids[f])].nation = 1;
    play_to_season_end(2001);
    const auto before = table_orders();
    change_season(2001);
    expect_sizes();
    const std::vector<std::int32_t> conference = clubs_of(4);
    for (int f = 1; f < 3; ++f)
        for (int k = 0; k < feeder_size; ++k) {
            const std::int32_t id = first_feeder_club(f) + k;
            EXPECT_FALSE(has(conference, id)) << "club " << id;
            EXPECT_EQ(+club(id).division, feeder_ids[f]) << "club " << id;
        }
    const std::size_t n = before[4].size();
    EXPECT_EQ(+club(before[4][n - 3]).division, feeder_ids[0]);
    EXPECT_TRUE(has(conference, before[4][n - 2]));
    EXPECT_TRUE(has(conference, before[4][n - 1]));
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
}  // namespace english_test
