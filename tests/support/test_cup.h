// Cups for the tests (header only; link the game libraries): a world with as many clubs as a cup needs, round
// rows, a test cup with its round table given, ready-made cups (single matches with replays, two legs with
// away goals, a third-place match, a cup with a knock-out stage or a group stage) and a driver that plays a cup to its end on
// the game clock with scores from a chooser.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/random.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/cup.h"
#include "code/comp/cup_stage.h"
#include "code/comp/fix_man.h"
#include "code/comp/league_stage.h"
#include "code/database/game_state.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "tests/support/record_tables.h"
#include "tests/support/test_world.h"

namespace test_support {

// The small test world with `clubs` clubs (at least 24): clubs 0-23 as in make_test_world, the others
// English (even) or Scottish (odd) without a ground or manager; the six national sides follow them.
inline void make_cup_world(std::int32_t clubs)
{
    make_test_world();
    if (clubs <= world_club_count) return;
    DATABASE_TABLES& tables = database_tables();
    std::vector<CLUB> first(tables.clubs.records.begin(), tables.clubs.records.begin() + world_club_count);
    std::vector<CLUB> national(tables.clubs.records.begin() + world_club_count, tables.clubs.records.begin() + world_club_count + 6);
    allocate_with_ids(tables.clubs, clubs + 6);
    for (std::int32_t c = 0; c < clubs + 6; ++c) {
        CLUB& club = tables.clubs.records[static_cast<std::size_t>(c)];
        if (c < world_club_count) {
            club = first[static_cast<std::size_t>(c)];
        } else if (c >= clubs) {
            club = national[static_cast<std::size_t>(c - clubs)];
        } else {
            set_text(club.name, "Extra club");
            set_text(club.short_name, "Extra club");
            club.nation = c % 2;
            club.manager = no_link;
            club.chairman = no_link;
            club.stadium = no_link;
            club.second_stadium = no_link;
            club.division = c % 2 ? 3 : 0;
            club.last_division = no_link;
            club.other_division = no_link;
            club.reputation = static_cast<std::int16_t>(c);
            for (int i = 0; i < 50; ++i) club.squad[i] = no_link;
        }
        club.id = c;
        club.continental_comp_id = -1;
    }
    tables.nation_club_count = 6;
}

inline DATE day_of(int day_of_month, int month, int year) { return DATE::DATE_from_dmy(static_cast<std::int16_t>(day_of_month), static_cast<std::int8_t>(month), static_cast<std::uint16_t>(year)); }

// One round row: drawn on `draw`, played on `match` (evening), fixture kind 4, no television slots.
inline CUP_ROUND cup_row(int index, int ties, int new_entrants, int first_new, std::int16_t code, int legs, int replays,
                         const DATE& draw, const DATE& match, int season_year, std::int16_t rules1 = 0,
                         std::int16_t rules2 = 0, std::int16_t rules3 = 0)
{
    CUP_ROUND r{};
    r.draw_day = draw.day;
    r.draw_year_offset = static_cast<std::int8_t>(draw.year - season_year);
    r.match_day = match.day;
    r.match_year_offset = static_cast<std::int8_t>(match.year - season_year);
    r.part_of_day = 2;
    r.round_code = code;
    r.round_key = static_cast<std::int16_t>(index);
    r.first_match_rules = rules1;
    r.second_match_rules = rules2;
    r.third_match_rules = rules3;
    r.venue = 0;
    r.fixture_kind = 4;
    r.team_count = static_cast<std::int16_t>(2 * ties);
    r.tie_count = static_cast<std::int16_t>(ties);
    r.new_entrant_count = static_cast<std::int16_t>(new_entrants);
    r.first_new_entrant = static_cast<std::int16_t>(first_new);
    r.replays_allowed = static_cast<std::int8_t>(replays);
    r.legs = static_cast<std::int8_t>(legs);
    r.days_to_replay = 7;
    for (CUP_TV_SLOT& slot : r.tv_slots) slot = CUP_TV_SLOT{0, -1, 2, -1};
    return r;
}

// A top-level cup of the world's competition record `comp_id` with a given round table; entrant j is club
// clubs[j] with seed j. start() builds the tree. It enters itself in the registry when its slot is free.
class TEST_CUP : public CUP {
public:
    TEST_CUP(std::int32_t comp_id, std::int16_t year, const std::vector<std::int32_t>& clubs, std::vector<CUP_ROUND> rows)
    {
        record = database_tables().comps.get(comp_id);
        season_year = year;
        stage_index = -1;
        round_table = std::move(rows);
        round_count = static_cast<std::int16_t>(round_table.size());
        for (std::size_t j = 0; j < clubs.size(); ++j)
            entrants.push_back(CUP_ENTRANT{clubs[j], static_cast<std::int8_t>(j < 127 ? j : 127), 0});
        team_count = static_cast<std::int16_t>(entrants.size());
        if (comp_id < comp_object_count() && !get_comp_object(comp_id)) set_comp_object(comp_id, this);
    }
    ~TEST_CUP() override
    {
        if (get_comp_object(id()) == this) set_comp_object(id(), nullptr);
    }
    int start() { return map_fixture_tree(); }
    int setup_rules() override { return 1; }
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override
    {
        if (stage < 0) {
            schedule.rounds = round_table;
            schedule.round_code = round_code;
            return true;
        }
        if (stage >= static_cast<int>(stage_rounds.size())) return false;
        schedule.rounds = stage_rounds[static_cast<std::size_t>(stage)];
        schedule.round_code = 1052;
        return true;
    }
    // A cup with stages: when its own rounds are played it starts the next stage with the winners of its
    // ties in entrant order: a knock-out stage, or with group_stage set a group (home and away, one match
    // day a week from group_stage_from).
    void next_stage() override
    {
        if (last_stage + 1 >= stage_count) return;
        const int s = last_stage + 1;
        if (group_stage) {
            std::vector<std::int32_t> qualified;
            for (const CUP_ENTRANT& e : entrants)
                if (e.place == entrant_winner) qualified.push_back(+e.team);
            const int n = static_cast<int>(qualified.size());
            LEAGUE_STAGE_SETTINGS settings;
            settings.team_count = static_cast<std::int16_t>(n);
            settings.record = record;
            settings.season_year = season_year;
            settings.stage_index = static_cast<std::int8_t>(s);
            settings.round_code = 1000;
            std::vector<LEAGUE_MATCH_DAY> days(static_cast<std::size_t>(n > 1 ? 2 * (n - 1) : 1));
            for (std::size_t d = 0; d < days.size(); ++d) {
                const DATE date = group_stage_from.add_days(static_cast<std::int16_t>(7 * d));
                set_match_day(days, static_cast<int>(d), date.get_day_of_month(), date.get_month(), date.year - season_year,
                              -1, 2, season_year, 0);
                for (int slot = 0; slot < match_day_slot_count; ++slot) set_match_day_slot(days, static_cast<int>(d), slot, -1, -1, -1, 0);
            }
            if (static_cast<int>(stages.size()) < stage_count) stages.resize(static_cast<std::size_t>(stage_count));
            stages[static_cast<std::size_t>(s)] = std::make_unique<LEAGUE_STAGE>(*this, settings, qualified, days);
            last_stage = s;
            return;
        }
        COMP_SCHEDULE schedule;
        if (!create_schedule(s, schedule)) return;
        std::vector<std::int32_t> qualified;
        for (const CUP_ENTRANT& e : entrants)
            if (e.place == entrant_winner) qualified.push_back(+e.team);
        auto stage = std::make_unique<CUP_STAGE>(*this, qualified, record, schedule.rounds, season_year,
                                                 static_cast<std::int8_t>(s), scope, schedule.round_code, importance, 1,
                                                 1, prize_fund / 2, nullptr);
        if (static_cast<int>(stages.size()) < stage_count) stages.resize(static_cast<std::size_t>(stage_count));
        stages[static_cast<std::size_t>(s)] = std::move(stage);
        last_stage = s;
        static_cast<CUP*>(stages[static_cast<std::size_t>(s)].get())->schedule_round(0);
    }
    std::vector<std::vector<CUP_ROUND>> stage_rounds;
    bool group_stage = false;
    DATE group_stage_from{};
};

// The round rows of a knock-out of `teams` entrants (a power of two) beginning in round 0, one round a week:
// drawn on day d, played three days later. Round codes end with the semi-finals (130) and the final (150).
inline std::vector<CUP_ROUND> knockout_rows(int teams, const DATE& first_draw, int season_year, int legs, int replays,
                                            std::int16_t rules1, std::int16_t rules2, std::int16_t rules3,
                                            bool single_final = true)
{
    std::vector<CUP_ROUND> rows;
    int rounds = 0;
    for (int t = teams; t > 1; t /= 2) ++rounds;
    for (int k = 0; k < rounds; ++k) {
        const int ties = teams >> (k + 1);
        const std::int16_t code = k == rounds - 1 ? 150 : k == rounds - 2 ? 130 : static_cast<std::int16_t>(120 - 10 * (rounds - 3 - k));
        const DATE draw = first_draw.add_days(static_cast<std::int16_t>(21 * k));
        const int row_legs = single_final && k == rounds - 1 ? 1 : legs;
        rows.push_back(cup_row(k, ties, k == 0 ? teams : 0, 0, code, row_legs, replays, draw, draw.add_days(3), season_year,
                               rules1, rules2, rules3));
    }
    return rows;
}

// Adds a third-place row after the final: drawn with the final, played the day before it.
inline void add_third_place_row(std::vector<CUP_ROUND>& rows, int season_year)
{
    const CUP_ROUND final_row = rows.back();
    const DATE draw = DATE::DATE_from_day_of_year(final_row.draw_day, static_cast<std::uint16_t>(season_year + final_row.draw_year_offset));
    const DATE match = DATE::DATE_from_day_of_year(final_row.match_day, static_cast<std::uint16_t>(season_year + final_row.match_year_offset));
    rows.push_back(cup_row(static_cast<int>(rows.size()), 1, 0, 0, 140, 1, 0, draw, match.subtract_days(1), season_year,
                           final_row.first_match_rules, final_row.second_match_rules, final_row.third_match_rules));
}

// The score of one match: full time, half time, after extra time and penalties (-1 none) as the match day
// would store them; the chooser gets the fixture.
struct MATCH_SCORE {
    int home = 0, away = 0;
    int home_extra = -1, away_extra = -1;
    int home_pens = -1, away_pens = -1;
};
using SCORE_CHOOSER = std::function<MATCH_SCORE(const FIXTURE&)>;

// Random scores 0-3; a level match goes to extra time and penalties when its rules play them (a second leg
// when the aggregate and the away goals are level), penalties never level.
inline MATCH_SCORE random_score(const FIXTURE& f)
{
    MATCH_SCORE s;
    s.home = random_number(4);
    s.away = random_number(4);
    const int rules = static_cast<std::uint16_t>(f.result_rules);
    bool level = s.home == s.away;
    if (f.round_code % 10 == 4 && f.home_first_leg != 0xFF) {
        const int home_total = s.home + f.home_first_leg, away_total = s.away + f.away_first_leg;
        level = home_total == away_total && ((rules & 0x0004) || s.away == f.home_first_leg);
    }
    if (level && (rules & 0x0002)) {
        s.home_extra = s.home + random_number(2);
        s.away_extra = s.away + random_number(2);
        level = s.home_extra - s.home == s.away_extra - s.away;
    }
    if (level && (rules & (0x0001 | 0x0020))) {
        s.home_pens = 3 + random_number(3);
        s.away_pens = s.home_pens == 5 ? 4 : s.home_pens + (random_number(2) ? 1 : -1);
    }
    return s;
}

// Plays a cup on the game clock from `from` to `to` (both included): each part of the day its unplayed
// fixtures of that day and part are played with the chooser and handed to process_fixture, then the
// afternoon and evening updates run; every match comes with the statistics block when one is given.
// Answers the number of matches played.
inline int play_cup(CUP& cup, const DATE& from, const DATE& to, const SCORE_CHOOSER& choose = random_score,
                    MATCH_STATS_BLOCK* block = nullptr)
{
    int played = 0;
    for (DATE day = from; day <= to; day = day.add_days(1)) {
        game_state().today = day;
        for (int part = 0; part < 3; ++part) {
            game_state().time_of_day = static_cast<std::uint8_t>(part);
            BLOB_LIST list;
            fixture_manager->get_slot_fixtures(day.year, day.day, part, cup.id(), -1, -2, &list);
            std::vector<FIXTURE> due;
            for (BLOB_NODE* node = list.head; node; node = node->next) due.push_back(*static_cast<const FIXTURE*>(node->item()));
            for (const FIXTURE& copy : due) {
                if (!is_unplayed(copy)) continue;
                FIXTURE* stored = fixture_manager->find_fixture(&copy);
                if (!stored) continue;
                const MATCH_SCORE s = choose(*stored);
                stored->home_goals = static_cast<std::uint8_t>(s.home);
                stored->away_goals = static_cast<std::uint8_t>(s.away);
                stored->home_goals_half = stored->away_goals_half = 0;
                stored->home_goals_extra = static_cast<std::uint8_t>(s.home_extra);
                stored->away_goals_extra = static_cast<std::uint8_t>(s.away_extra);
                stored->home_shootout = static_cast<std::uint8_t>(s.home_pens);
                stored->away_shootout = static_cast<std::uint8_t>(s.away_pens);
                ++played;
                cup.process_fixture(*stored, block);
            }
            cup.daily_update(day, 0);
        }
        cup.daily_update(day, 1);
        if (cup.all_rounds_played && cup.is_completed(1, 1)) break;
    }
    return played;
}

}  // namespace test_support
