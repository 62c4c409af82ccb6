// The national cups' test world: the cup test world reshaped into whole divisions of one nation (England by
// default), the competitions named by role in spare record slots, their index globals set, and helpers that
// play a cup to its end and check its round table.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/index_globals.h"
#include "tests/comp/cup_world.h"

namespace cup_test {

// Plays the competition with random scores from `from` for at most `days` days or until it closes.
inline void play_comp(COMP& comp, const DATE& from, int days)
{
    set_comp_object(comp.id(), &comp);
    for (DATE day = from; day <= from.add_days(static_cast<std::int16_t>(days)) && !comp.season_closed; day = day.add_days(1)) {
        game_state().today = day;
        for (int part = 0; part < 3; ++part) {
            game_state().time_of_day = static_cast<std::uint8_t>(part);
            BLOB_LIST list;
            fixture_manager->get_slot_fixtures(day.year, day.day, part, comp.id(), -1, -2, &list);
            std::vector<FIXTURE> due;
            for (BLOB_NODE* node = list.head; node; node = node->next)
                due.push_back(*static_cast<const FIXTURE*>(node->item()));
            for (const FIXTURE& copy : due) {
                if (!is_unplayed(copy)) continue;
                FIXTURE* stored = fixture_manager->find_fixture(&copy);
                if (!stored) continue;
                const test_support::MATCH_SCORE s = test_support::random_score(*stored);
                stored->home_goals = static_cast<std::uint8_t>(s.home);
                stored->away_goals = static_cast<std::uint8_t>(s.away);
                stored->home_goals_half = stored->away_goals_half = 0;
                stored->home_goals_extra = static_cast<std::uint8_t>(s.home_extra);
                stored->away_goals_extra = static_cast<std::uint8_t>(s.away_extra);
                stored->home_shootout = static_cast<std::uint8_t>(s.home_pens);
                stored->away_shootout = static_cast<std::uint8_t>(s.away_pens);
                comp.process_fixture(*stored, nullptr);
            }
            comp.daily_update(day, 0);
        }
        comp.daily_update(day, 1);
    }
    set_comp_object(comp.id(), nullptr);
}

// One division of the reshaped world: its competition id and its club count.
struct WORLD_DIVISION {
    std::int32_t comp;
    int clubs;
};

class NATIONAL_CUP_WORLD : public CUP_WORLD {
protected:
    // The competition in the registry while it lives in the test's scope (a cup makes its fixtures only while
    // it is the competition's entry).
    struct ENTERED {
        explicit ENTERED(COMP& comp) : id(comp.id()) { set_comp_object(id, &comp); }
        ~ENTERED() { set_comp_object(id, nullptr); }
        ENTERED(const ENTERED&) = delete;
        ENTERED& operator=(const ENTERED&) = delete;
        std::int32_t id;
    };

    void SetUp() override { build(400); }

    // A spare record slot named and given to the nation; its id.
    std::int32_t name_comp(std::int32_t id, const char* name, std::int32_t nation)
    {
        CLUB_COMP* comp = database_tables().comps.get(id);
        if (!comp) return -1;
        test_support::set_text(comp->name, name);
        comp->nation = nation;
        comp->continent = 0;
        return id;
    }
    // Clubs from `first` on go into the divisions in order (reputation falling level by level, last season's
    // division the same and positions 1 upwards); the rest of the 400 clubs get no division. The first club of
    // the run is the index of the next one; answers the club after the last placed.
    std::int32_t fill_divisions(std::int32_t first, std::int32_t nation, const std::vector<WORLD_DIVISION>& divisions)
    {
        std::int32_t c = first;
        int level = 0;
        for (const WORLD_DIVISION& d : divisions) {
            for (int k = 0; k < d.clubs; ++k, ++c) {
                CLUB* club = database_tables().clubs.get(c);
                club->nation = nation;
                club->division = d.comp;
                club->last_division = d.comp;
                club->last_position = static_cast<std::int8_t>(k + 1);
                club->reputation = static_cast<std::int16_t>(9000 - 500 * level - 10 * k);
                club->continental_comp_id = -1;
            }
            ++level;
        }
        return c;
    }
    void clear_clubs(std::int32_t from, std::int32_t to)
    {
        for (std::int32_t c = from; c < to; ++c) {
            CLUB* club = database_tables().clubs.get(c);
            club->division = no_link;
            club->last_division = no_link;
            club->nation = 2;
            club->reputation = 1;
        }
    }

    // Plays the cup on the game clock with random scores from `from` for at most two years; true when it
    // finished with one winner and one runner-up.
    static bool play_to_end(CUP& cup, const DATE& from, int* matches = nullptr)
    {
        const ENTERED entered(cup);
        const int played = test_support::play_cup(cup, from, from.add_days(730));
        if (matches) *matches = played;
        std::map<int, int> places;
        for (const CUP_ENTRANT& e : cup.entrants) ++places[e.place];
        return cup.all_rounds_played == 1 && places[entrant_winner] == 1 && places[entrant_runner_up] == 1 &&
               places[entrant_still_in] == 0;
    }
    static std::string consistency(const CUP& cup, bool byes = false)
    {
        std::string fault;
        if (!round_rows_consistent(cup.round_table, static_cast<int>(cup.entrants.size()), cup.season_year, byes, &fault))
            return fault;
        return "";
    }
    static int distinct_clubs(const CUP& cup)
    {
        std::vector<std::int32_t> ids;
        for (const CUP_ENTRANT& e : cup.entrants)
            if (e.team >= 0) ids.push_back(+e.team);
        std::sort(ids.begin(), ids.end());
        return static_cast<int>(std::unique(ids.begin(), ids.end()) - ids.begin());
    }
};

// England: the test world's English premier division (0), first division (1) and FA cup (2), and spare slots
// for the second and third divisions, the conference, a lower non-league division, the league cup, the
// non-league trophy, the charity shield and the world club championship.
class ENGLISH_CUP_WORLD : public NATIONAL_CUP_WORLD {
protected:
    void SetUp() override
    {
        NATIONAL_CUP_WORLD::SetUp();
        ENGLISH_PREMIER_DIVISION = 0;
        ENGLISH_FIRST_DIVISION = 1;
        ENGLISH_FA_CUP = 2;
        ENGLISH_SECOND_DIVISION = name_comp(10, "English Second Division", 0);
        ENGLISH_THIRD_DIVISION = name_comp(11, "English Third Division", 0);
        ENGLISH_CONFERENCE = name_comp(12, "English Conference", 0);
        lower = name_comp(13, "English Northern League", 0);
        ENGLISH_LEAGUE_CUP = name_comp(14, "English League Cup", 0);
        ENGLISH_FA_TROPHY = name_comp(15, "English FA Trophy", 0);
        ENGLISH_CHARITY_SHIELD = name_comp(16, "English Charity Shield", 0);
        FIFA_CLUB_WORLD_CHAMPIONSHIP = name_comp(17, "FIFA Club World Championship", -1);
        ENGLISH_ASSOCIATE_MEMBERS_TROPHY = name_comp(18, "English Associate Members Trophy", 0);
        reshape(38);
    }
    // The English divisions with `lower_clubs` clubs below the conference; every other club leaves.
    void reshape(int lower_clubs)
    {
        const std::int32_t end = fill_divisions(0, 0, {{ENGLISH_PREMIER_DIVISION, 20}, {ENGLISH_FIRST_DIVISION, 24},
                                                       {ENGLISH_SECOND_DIVISION, 24}, {ENGLISH_THIRD_DIVISION, 24},
                                                       {ENGLISH_CONFERENCE, 22}, {lower, lower_clubs}});
        clear_clubs(end, 400);
    }
    std::int32_t lower = -1;
};

}  // namespace cup_test

namespace cup_test {

// Scotland: the four league divisions and the three cups in spare slots, eight clubs below the league.
class SCOTTISH_CUP_WORLD : public NATIONAL_CUP_WORLD {
protected:
    void SetUp() override
    {
        NATIONAL_CUP_WORLD::SetUp();
        SCOTTISH_PREMIER_DIVISION = name_comp(20, "Scottish Premier Division", 1);
        SCOTTISH_FIRST_DIVISION = name_comp(21, "Scottish First Division", 1);
        SCOTTISH_SECOND_DIVISION = name_comp(22, "Scottish Second Division", 1);
        SCOTTISH_THIRD_DIVISION = name_comp(23, "Scottish Third Division", 1);
        lower = name_comp(24, "Scottish Highland League", 1);
        SCOTTISH_CUP = name_comp(25, "Scottish Cup", 1);
        SCOTTISH_LEAGUE_CUP = name_comp(26, "Scottish League Cup", 1);
        SCOTTISH_LEAGUE_CHALLENGE_CUP = name_comp(27, "Scottish League Challenge Cup", 1);
        EUROPEAN_CHAMPIONS_CUP = 8;
        UEFA_CUP = name_comp(28, "UEFA Cup", -1);
        database_tables().comps.get(8)->reputation = 20;
        database_tables().comps.get(28)->reputation = 10;
        reshape(12, 8);
    }
    void reshape(int premier, int lower_clubs)
    {
        const std::int32_t end = fill_divisions(0, 1, {{SCOTTISH_PREMIER_DIVISION, premier}, {SCOTTISH_FIRST_DIVISION, 10},
                                                       {SCOTTISH_SECOND_DIVISION, 10}, {SCOTTISH_THIRD_DIVISION, 10},
                                                       {lower, lower_clubs}});
        clear_clubs(end, 400);
    }
    std::int32_t lower = -1;
};

}  // namespace cup_test
