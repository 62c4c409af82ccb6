// The Croatian divisions: their rows, the deciders of clubs level on points, and the chain's season change with
// the exchange with the third level and the second divisions' re-split by the map.
#include "code/comp/leagues/croatia.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup.h"
#include "code/comp/cup_stage.h"
#include "code/comp/fix_man.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/league_playoff.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_store.h"
#include "code/services/club_records.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

namespace {

constexpr std::uint8_t croatian_ruling_body = 33;

constexpr std::array<std::uint8_t, 4> croatian_tie_breaks = {tie_break_head_to_head, tie_break_goal_difference,
                                                             tie_break_goals_for, 0};

CLUB* club_at(std::int32_t id) { return database_tables().clubs.get(id); }

void exchange_with_third_level()
{
    DATABASE_TABLES& tables = database_tables();
    LEAGUE* a = league_object(CROATIAN_A2_A_DIVISION);
    LEAGUE* b = league_object(CROATIAN_A2_B_DIVISION);
    if (!a || A_LOWER_DIVISION < 0) return;
    std::vector<CLUB*> candidates;
    const std::int32_t count = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < count; ++c) {
        CLUB* club = tables.clubs.get(c);
        if (!club || CROATIA < 0 || club->nation != CROATIA || club->division == no_link) continue;
        const std::int32_t d = club->division;
        if (d == A_LOWER_DIVISION || d == CROATIAN_THIRD_DIVISION_NORTH || d == CROATIAN_THIRD_DIVISION_SOUTH ||
            d == CROATIAN_THIRD_DIVISION_EAST || d == CROATIAN_THIRD_DIVISION_WEST)
            candidates.push_back(club);
    }
    if (candidates.size() <= 3) return;
    shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(candidates.size()), 4);
    for (int i = 0; i < 4; ++i) {
        CLUB* club = candidates[static_cast<std::size_t>(i)];
        a->move_club_to_league(club, a->record, club->manager == no_link ? 1 : 0);
    }
    for (LEAGUE* division : {a, b}) {
        if (!division) continue;
        for (const LEAGUE_TABLE_ROW& row : division->table.rows)
            if (row.fate == fate_relegated) LEAGUE::move_club_to_other_level(club_at(row.team), tables.comps.get(A_LOWER_DIVISION));
    }
}

// Both second divisions exchange with the first (each its relegated for the other's champion), then with the
// third level; the second divisions are split again by the map.
void croatian_season_change(TABLE_LEAGUE& top)
{
    top.season_closed = 0;
    LEAGUE* a = league_object(CROATIAN_A2_A_DIVISION);
    LEAGUE* b = league_object(CROATIAN_A2_B_DIVISION);
    top.record_final_positions();
    if (a) a->record_final_positions();
    if (b) b->record_final_positions();
    if (a) LEAGUE::exchange_teams(top, *a, 1, 1, -1, -1);
    if (b) LEAGUE::exchange_teams(top, *b, 1, 1, -1, -1);
    exchange_with_third_level();
    split_croatian_second_divisions();
    top.drop_stages();
    if (!top.renew_season()) return;
    if (a) a->limit_club_status(1, fate_relegated, -3, 1);
    if (b) b->limit_club_status(1, fate_relegated, -3, 1);
    if (a) a->start_new_season();
    if (b) b->start_new_season();
    top.finish_season_change();
}

// A division of 16 meeting twice from July to May, two relegated; the champions of the two second divisions go
// up through the first division's exchange.
constexpr DIVISION_ROW division(const char* stem, const std::int32_t* record, const std::int32_t* above,
                                const std::int32_t* below, std::int32_t merit_per_place, std::int32_t tv_money)
{
    return {.stem = stem, .record = record, .above = above, .below = below, .ruling_body = croatian_ruling_body,
            .clubs = 16, .down = 2, .tie_breaks = croatian_tie_breaks, .substitutes = 7,
            .merit_per_place = merit_per_place, .tv_money = tv_money, .shortage = CLUB_SHORTAGE::fails,
            .consecutive_rounds = true, .calendar_defaults = "Sa pm []",
            .calendar = "24/7, 31/7, 28/8, 7/9 Tu ev, 11/9, 18/9, 25/9, 2/10, 12/10 Tu ev, 16/10, 23/10, 30/10, 6/11, "
                        "20/11, 27/11, 4/12, 11/12, 19/2+1, 22/2+1 Tu ev, 26/2+1, 4/3+1, 11/3+1, 18/3+1, 25/3+1, "
                        "1/4+1, 8/4+1, 15/4+1, 22/4+1, 29/4+1, 6/5+1",
            .separate_days = false, .season_change = above ? nullptr : croatian_season_change,
            .make = make_league<CROATIAN_LEAGUE>, .places_by_exchange = above != nullptr};
}

// clang-format off
const DIVISION_ROW rows[] = {
    division("cro_a1", &CROATIAN_A1_DIVISION, nullptr, &CROATIAN_A2_A_DIVISION, 30000, 100000),
    // The two second divisions are of equal rank; the chain walks from the first on to the second.
    division("cro_a2a", &CROATIAN_A2_A_DIVISION, &CROATIAN_A1_DIVISION, &CROATIAN_A2_B_DIVISION, 10000, 20000),
    division("cro_a2b", &CROATIAN_A2_B_DIVISION, &CROATIAN_A2_A_DIVISION, nullptr, 10000, 20000),
};
// clang-format on

}  // namespace

std::span<const DIVISION_ROW> croatian_divisions() { return rows; }

void split_croatian_second_divisions()
{
    DATABASE_TABLES& tables = database_tables();
    std::vector<std::int32_t> clubs;
    const std::int32_t count = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < count && clubs.size() < 32; ++c) {
        const CLUB* club = tables.clubs.get(c);
        if (club && club->division != no_link &&
            (club->division == CROATIAN_A2_A_DIVISION || club->division == CROATIAN_A2_B_DIVISION))
            clubs.push_back(c);
    }
    const std::vector<std::int32_t> ordered = clubs_by_first_coordinate(clubs);
    const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        CLUB* club = club_at(ordered[i]);
        const std::int32_t target = i < 16 ? CROATIAN_A2_A_DIVISION : CROATIAN_A2_B_DIVISION;
        if (!club || club->division == target) continue;
        if (managers.is_human_managed_club(*club, 1, 1, nullptr, 0))
            if (NEWS* news = get_news()) {
                NEWS_ITEM item(19);
                item.set_field(0, club->id);
                item.set_field(1, target);
                news->send_to_club_manager(&item, club);
            }
        club->division = target;
    }
}

CROATIAN_LEAGUE::CROATIAN_LEAGUE(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record)
    : TABLE_LEAGUE(row)
{
    open_season(season_year, record);
}

int CROATIAN_LEAGUE::setup_rules()
{
    apply_row();
    league_flags = static_cast<std::int16_t>(league_consecutive_rounds | 3);
    stage_count = 0;
    stages.clear();
    last_stage = -1;
    // Clubs level on points at the end play deciders.
    tie_playoff_pending = 1;
    return take_calendar();
}

bool CROATIAN_LEAGUE::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != 0) return TABLE_LEAGUE::create_schedule(stage, schedule);
    const std::int16_t teams = static_cast<std::int16_t>(2 * decider_pairs);
    const ROUND_LAYOUT layout = {7, 5, 1, 0, 13, 5, 1, 5, 1, croatian_decider_code, teams, decider_pairs, teams, 0, 2,
                             round_rule_fixed_pairing, 3, 4};
    return one_round_schedule(schedule, layout, 0, season_year);
}

void CROATIAN_LEAGUE::start_new_season()
{
    decider_pairs = 0;
    TABLE_LEAGUE::start_new_season();
}

bool CROATIAN_LEAGUE::daily_update(const DATE& today, int evening)
{
    // The level pairs are looked for as soon as the table is complete, before the closing work of any of the
    // day's calls: a season with deciders is closed (history, records) once, after them.
    if (tie_playoff_pending && stage_count == 0 && !table.empty() && LEAGUE::is_completed(0, 1)) {
        season_closed = 0;
        bool level = false;
        for (std::size_t i = 0; i + 1 < table.size() && !level; ++i) {
            const LEAGUE_TABLE_ROW& a = table[i];
            const LEAGUE_TABLE_ROW& b = table[i + 1];
            level = a.overall.points == b.overall.points && !(a.fate == fate_relegated && b.fate == fate_relegated);
        }
        answer_tie_question(level);
    }
    return TABLE_LEAGUE::daily_update(today, evening);
}

void CROATIAN_LEAGUE::next_stage()
{
    if (last_stage != -1) {
        debug_text("Croatian league %d: no stage left to open", static_cast<int>(id()));
        REPORT_ERROR();
        return;
    }
    std::vector<std::int32_t> entrants;
    int pairs = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        LEAGUE_TABLE_ROW& row = table[i];
        const int place = static_cast<int>(i) + 1;
        if (i + 1 < table.size()) {
            LEAGUE_TABLE_ROW& below = table[i + 1];
            if (row.overall.points == below.overall.points && row.fate != fate_relegated && below.fate != fate_relegated) {
                entrants.push_back(std::int32_t{row.team});
                entrants.push_back(std::int32_t{below.team});
                row.worst_position = static_cast<std::uint8_t>(place + 1);
                below.best_position = static_cast<std::uint8_t>(place);
                row.fate = fate_play_off;
                below.fate = fate_play_off;
                ++pairs;
                ++i;
                continue;
            }
        }
        if (i > 0 && table[i - 1].overall.points == row.overall.points) {
            row.best_position = static_cast<std::uint8_t>(place);
            row.worst_position = static_cast<std::uint8_t>(place);
        }
    }
    decider_pairs = static_cast<std::uint8_t>(pairs);
    if (pairs == 0) {
        stage_count = 0;
        last_stage = -1;
        close_tie_question();
        return;
    }
    COMP_SCHEDULE schedule;
    if (!create_schedule(0, schedule)) {
        REPORT_ERROR();
        return;
    }
    if (stages.empty()) stages.resize(1);
    start_knockout_stage(0, entrants, schedule.rounds, schedule.round_code);
    tie_breaks[0] = tie_break_previous_position;
}

int CROATIAN_LEAGUE::update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee, const FIXTURE* fixture,
                                          MATCH_STATS_BLOCK* match_stats)
{
    if (stage == -1) return LEAGUE::update_staff_records(team, fate, stage, addressee, fixture, match_stats);
    return record_decider_winner(team, fate, stage, fixture);
}

int CROATIAN_LEAGUE::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    if (rest.empty()) {
        debug_text("Croatian league: short extra state");
        REPORT_ERROR();
        return 0;
    }
    decider_pairs = rest[0];
    rest = rest.subspan(1);
    return 1;
}

void CROATIAN_LEAGUE::save_extra_to_disk(std::vector<std::uint8_t>& out) { out.push_back(decider_pairs); }
