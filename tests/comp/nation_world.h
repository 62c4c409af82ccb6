// The national-league tests' world: the small test world with its competitions 10 onwards named as one
// nation's divisions (each with its index global set) and its clubs replaced by the divisions' clubs in
// order, each with its own ground in its own city (map coordinates chosen by the test), a computer manager
// and a reputation that falls with the club id; then the six national sides. NATION_WORLD plays the registered
// competitions day by day with scripted results, the two daily calls and the season change of each chain's
// top division on the nation's change day, as the main loop does.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "base/random.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/league.h"
#include "code/database/names/index_global_names.h"
#include "code/news/news_store.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace nation_test {

inline CLUB& club(std::int32_t id) { return *database_tables().clubs.get(id); }
inline CLUB_COMP* comp_record(std::int32_t id) { return database_tables().comps.get(id); }

inline constexpr std::int32_t first_nation_comp = 10;

// A date from day, month (1-12) and year.
inline DATE on(int day, int month, int year)
{
    return DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month - 1),
                               static_cast<std::uint16_t>(year));
}

// One competition of the world: its name, the index global that names it, and its clubs in database order
// (with the level mark of their third competition link, -1 none, and their nation, -1 the test's nation).
struct DIVISION {
    const char* name;
    std::int32_t* global;
    int clubs = 0;
    std::int32_t mark = -1;
    std::int32_t nation = -1;
};

// The scripted result of a played fixture: the lower club id wins 2-1 (also in every stage: no draws).
inline void lower_id_wins(FIXTURE& f)
{
    const bool home = f.home_id < f.away_id;
    f.home_goals = home ? 2 : 1;
    f.away_goals = home ? 1 : 2;
    f.home_goals_half = f.away_goals_half = 0;
}

class NATION_WORLD : public ::testing::Test {
protected:
    // Builds the world: the divisions at competitions 10, 11, ...; `nation` is the index global set to nation 0.
    void make_nation(std::int32_t* nation, const std::vector<DIVISION>& divisions)
    {
        test_support::make_test_world();
        DATABASE_TABLES& tables = database_tables();
        if (nation) *nation = 0;
        int clubs = 0;
        for (const DIVISION& d : divisions) clubs += d.clubs;
        test_support::allocate_with_ids(tables.stadiums, clubs);
        test_support::allocate_with_ids(tables.cities, clubs + 3);
        for (std::int32_t n = 0; n < 3 + clubs; ++n) {
            CITY& city = tables.cities.records[static_cast<std::size_t>(n)];
            test_support::set_text(city.name, "City");
            city.nation = n < 3 ? n : 0;
        }
        test_support::allocate_with_ids(tables.clubs, clubs + 6);
        tables.nation_club_count = 6;
        test_support::allocate_with_ids(tables.staff, clubs + 16);
        std::int32_t c = 0;
        for (std::size_t d = 0; d < divisions.size(); ++d) {
            const std::int32_t comp_id = first_nation_comp + static_cast<std::int32_t>(d);
            CLUB_COMP& comp = tables.comps.records[static_cast<std::size_t>(comp_id)];
            test_support::set_text(comp.name, divisions[d].name);
            comp.nation = 0;
            comp.continent = 0;
            if (divisions[d].global) *divisions[d].global = comp_id;
            for (int i = 0; i < divisions[d].clubs; ++i, ++c) make_club(c, comp_id, divisions[d]);
        }
        for (std::int32_t n = clubs; n < clubs + 6; ++n) {
            CLUB& k = tables.clubs.records[static_cast<std::size_t>(n)];
            test_support::set_text(k.name, "National side");
            k.nation = (n - clubs) % 3;
            k.manager = k.chairman = k.stadium = k.second_stadium = no_link;
            k.division = k.last_division = k.other_division = no_link;
            k.continental_comp_id = -1;
            for (int i = 0; i < 50; ++i) k.squad[i] = no_link;
        }
        for (std::int32_t s = 0; s < clubs + 16; ++s) {
            STAFF& person = tables.staff.records[static_cast<std::size_t>(s)];
            const bool human = s >= clubs;
            person.club = human ? no_link : s;
            person.nation = 0;
            person.national_side = person.player = person.non_player = person.preferences = no_link;
            person.kind = human ? 0 : 1;
        }
        ASSERT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        reset_comp_objects(tables.comps.count);
        create_fixture_manager(2001);
        create_news(nullptr);
        seed_random_numbers(11);
        game_state().unique_game_id = 4242;
        game_state().today = on(1, 7, 2001);
    }
    void TearDown() override
    {
        owned.clear();
        destroy_news();
        reset_fixture_calendar();
        reset_services();
        reset_comp_objects();
        reset_key_nations();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        ::unsetenv("ZEV_TEMP");
    }

    // Places a club's city on the map.
    static void place(std::int32_t club_id, double x, double y)
    {
        CITY& city = *database_tables().cities.get(club_id + 3);
        city.position_x = x;
        city.position_y = y;
    }

    // Keeps and registers a competition object.
    template <class T>
    T* keep(std::unique_ptr<T> comp)
    {
        T* raw = comp.get();
        set_comp_object(raw->id(), raw);
        owned.push_back(std::move(comp));
        return raw;
    }

    // Plays every registered competition's fixtures from the day after the last day played to `last`, with
    // the daily calls; on `change_day` (each year) the season change of every top division whose chain is
    // complete (a chain not yet complete waits, as in the main loop). Answers the matches played.
    int play_until(const DATE& last, int change_day_of_month = 0, int change_month = 0)
    {
        int played = 0;
        DATE today = started ? game_state().today.add_days(1) : game_state().today;
        started = true;
        for (; today <= last; today = today.add_days(1)) {
            if (today.year != fixture_manager->get_year()) fixture_manager->set_year(today.year);
            game_state().today = today;
            for (int part = 0; part < 3; ++part) {
                game_state().time_of_day = static_cast<std::uint8_t>(part);
                for (std::int32_t id = 0; id < comp_object_count(); ++id) {
                    COMP* comp = get_comp_object(id);
                    if (!comp) continue;
                    BLOB_LIST list;
                    fixture_manager->get_slot_fixtures(today.year, today.day, part, id, -1, -2, &list);
                    std::vector<FIXTURE> due;
                    for (BLOB_NODE* node = list.head; node; node = node->next)
                        due.push_back(*static_cast<const FIXTURE*>(node->item()));
                    for (const FIXTURE& copy : due) {
                        if (!is_unplayed(copy)) continue;
                        FIXTURE* stored = fixture_manager->find_fixture(&copy);
                        if (!stored) continue;
                        script(*stored);
                        comp->process_fixture(*stored, nullptr);
                        ++played;
                    }
                }
                run_comp_daily_updates(today, 0);
            }
            run_comp_daily_updates(today, 1);
            if (change_month && today.get_day_of_month() == change_day_of_month && today.get_month() + 1 == change_month) {
                for (std::int32_t id = 0; id < comp_object_count(); ++id) {
                    COMP* comp = get_comp_object(id);
                    if (!comp || comp->parent_id != -1 || comp->stage_index != -1) continue;
                    if (!comp->chain_completed()) continue;  // as the main loop: the chain waits a year
                    comp->start_new_season();
                    ++season_changes;
                }
            }
        }
        return played;
    }

    // The clubs whose division is the competition.
    static std::vector<std::int32_t> members(std::int32_t comp_id)
    {
        std::vector<std::int32_t> out;
        const DATABASE_TABLES& tables = database_tables();
        for (std::int32_t c = 0; c < tables.clubs.count - tables.nation_club_count; ++c)
            if (tables.clubs.get(c)->division == comp_id) out.push_back(c);
        return out;
    }

    std::function<void(FIXTURE&)> script = lower_id_wins;
    std::vector<std::unique_ptr<COMP>> owned;
    int season_changes = 0;
    bool started = false;
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;

private:
    static void make_club(std::int32_t c, std::int32_t comp_id, const DIVISION& d)
    {
        DATABASE_TABLES& tables = database_tables();
        CLUB& k = tables.clubs.records[static_cast<std::size_t>(c)];
        char name[51];
        std::snprintf(name, sizeof name, "Club %d", c);
        test_support::set_text(k.name, name);
        test_support::set_text(k.short_name, name);
        k.nation = d.nation >= 0 ? d.nation : 0;
        k.chairman = k.second_stadium = no_link;
        k.last_division = no_link;
        k.other_division = d.mark;
        k.continental_comp_id = -1;
        for (int i = 0; i < 50; ++i) k.squad[i] = no_link;
        k.division = comp_id;
        k.stadium = c;
        k.manager = c;
        k.reputation = static_cast<std::int16_t>(9000 - 10 * c);
        k.professional_status = 2;
        STADIUM& ground = tables.stadiums.records[static_cast<std::size_t>(c)];
        test_support::set_text(ground.name, name);
        ground.city = c + 3;
        ground.linked_stadium = no_link;
    }
};

}  // namespace nation_test
