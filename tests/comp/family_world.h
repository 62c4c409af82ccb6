// The national leagues' test world: the small test world with nation 0 renamed, chosen competition records
// named after a nation's divisions, and its clubs replaced by blocks of clubs in those divisions (and group
// links), each club with its own ground in its own city at a given latitude and a computer manager; then
// the six national sides. Clubs are numbered block by block; club c has reputation 5000 - 10 c.
//
// NATION_WORLD plays the registered competitions day by day with scripted results (the club with the lower
// id wins 2-1) through the daily updates, as the main loop does.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/league.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/names_seam.h"
#include "tests/comp/league_world.h"

namespace league_test {

struct NATION_COMP {
    std::int32_t id;
    const char* name;
};
struct CLUB_BLOCK {
    std::int32_t division;
    int count;
    std::int32_t group = no_link;
    double latitude = 51.0;
};

// Builds the world; the first club id of every block in order.
inline std::vector<std::int32_t> make_nation_world(const char* nation_name, std::span<const NATION_COMP> comps,
                                                   std::span<const CLUB_BLOCK> blocks)
{
    test_support::make_test_world();
    DATABASE_TABLES& tables = database_tables();
    test_support::set_text(tables.nations.records[0].name, nation_name);
    test_support::set_text(tables.nations.records[0].short_name, nation_name);
    for (const NATION_COMP& c : comps) {
        CLUB_COMP& comp = tables.comps.records[static_cast<std::size_t>(c.id)];
        test_support::set_text(comp.name, c.name);
        test_support::set_text(comp.short_name, c.name);
        comp.nation = 0;
        comp.continent = 0;
    }
    std::int32_t clubs = 0;
    for (const CLUB_BLOCK& b : blocks) clubs += b.count;
    test_support::allocate_with_ids(tables.cities, clubs);
    std::vector<std::int32_t> firsts;
    std::vector<const CLUB_BLOCK*> block_of;
    for (const CLUB_BLOCK& b : blocks) {
        firsts.push_back(static_cast<std::int32_t>(block_of.size()));
        block_of.insert(block_of.end(), static_cast<std::size_t>(b.count), &b);
    }
    test_support::make_league_club_table(clubs, [&](CLUB& k, STADIUM& ground, std::int32_t c) {
        const CLUB_BLOCK& b = *block_of[static_cast<std::size_t>(c)];
        k.division = b.division;
        k.other_division = b.group;
        k.reputation = static_cast<std::int16_t>(5000 - 10 * c);
        k.professional_status = 3;
        ground.city = c;
        ground.capacity = 30000;
        ground.seated_capacity = 30000;
        CITY& city = tables.cities.records[static_cast<std::size_t>(c)];
        test_support::set_text(city.name, k.name);
        city.nation = 0;
        city.position_y = b.latitude;
    });
    return firsts;
}

// The lower id wins 2-1.
inline void lower_id_wins(FIXTURE& f)
{
    const bool home_wins = f.home_id < f.away_id;
    f.home_goals = home_wins ? 2 : 1;
    f.away_goals = home_wins ? 1 : 2;
    f.home_goals_half = f.away_goals_half = 0;
}

class NATION_WORLD : public LEAGUE_WORLD {
protected:
    void SetUp() override {}
    // The rest of the world after make_nation_world: key nations, folders, registry, fixtures, news.
    void finish_world()
    {
        if (world_made) {
            destroy_news();
            reset_fixture_calendar();
            reset_comp_objects();
        }
        world_made = true;
        ASSERT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        reset_comp_objects(database_tables().comps.count);
        create_fixture_manager(2001);
        create_news(nullptr);
        seed_random_numbers(11);
        game_state().unique_game_id = 4242;
        set_today(1, 6, 2001);
    }
    void TearDown() override
    {
        reset_names_seam();
        LEAGUE_WORLD::TearDown();
    }

    // Plays every fixture of the registered competitions from the day after today to the date, day by day,
    // with the daily calls after each part of the day and in the evening. The script sets each result.
    void play_until(const DATE& last, const std::function<void(FIXTURE&)>& script = lower_id_wins)
    {
        for (DATE today = game_state().today.add_days(1); today <= last; today = today.add_days(1)) {
            game_state().today = today;
            for (int part = 0; part < 3; ++part) {
                for (std::int32_t id = 0; id < comp_object_count(); ++id) {
                    COMP* comp = get_comp_object(id);
                    if (!comp) continue;
                    BLOB_LIST list;
                    fixture_manager->get_slot_fixtures(today.year, today.day, part, id, -1, -2, &list);
                    for (BLOB_NODE* node = list.head; node; node = node->next) {
                        FIXTURE f = *static_cast<const FIXTURE*>(node->item());
                        script(f);
                        comp->process_fixture(f, nullptr);
                        ++played_count;
                    }
                }
                run_comp_daily_updates(today, 0);
            }
            run_comp_daily_updates(today, 1);
        }
    }
    // Plays on until the chain headed by `top` is complete (at most `days` days); true when it is.
    bool play_chain(COMP& top, int days = 400) { return play_chain_with(top, lower_id_wins, days); }
    bool play_chain_with(COMP& top, const std::function<void(FIXTURE&)>& script, int days = 400)
    {
        for (int d = 0; d < days; ++d) {
            if (top.chain_completed()) return true;
            play_until(game_state().today.add_days(1), script);
        }
        return top.chain_completed();
    }
    // The clubs whose division is the record, in id order.
    static std::vector<std::int32_t> clubs_in(std::int32_t division)
    {
        std::vector<std::int32_t> ids;
        for (const CLUB& k : database_tables().clubs)
            if (k.division == division) ids.push_back(+k.id);
        return ids;
    }
    // Whether any two rows of a calendar share a day.
    static bool shares_a_day(const std::vector<LEAGUE_MATCH_DAY>& days, std::int16_t season)
    {
        for (std::size_t a = 0; a < days.size(); ++a)
            for (std::size_t b = a + 1; b < days.size(); ++b)
                if (match_day_date(days[a], season) == match_day_date(days[b], season)) return true;
        return false;
    }
    static std::string dmy(const LEAGUE_MATCH_DAY& row, std::int16_t season)
    {
        const DATE d = match_day_date(row, season);
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d/%d w%d", d.get_day_of_month(), d.get_month() + 1, d.year,
                      d.get_weekday());
        return text;
    }

    int played_count = 0;
    bool world_made = false;
};

}  // namespace league_test
