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
#include "code/comp/leagues/decider_league.h"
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
constexpr std::int16_t croatian_decider_code = 160;

constexpr std::array<std::uint8_t, 4> croatian_tie_breaks = {tie_break_head_to_head, tie_break_goal_difference,
                                                             tie_break_goals_for, 0};

CLUB* croatia_league_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

void croatia_league_exchange_with_third_level()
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
            if (row.fate == fate_relegated) LEAGUE::move_club_to_other_level(croatia_league_club_at(row.team), tables.comps.get(A_LOWER_DIVISION));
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
    croatia_league_exchange_with_third_level();
    split_croatian_second_divisions();
    top.drop_stages();
    if (!top.renew_season()) return;
    if (a) a->limit_club_status(1, fate_relegated, -3, 1);
    if (b) b->limit_club_status(1, fate_relegated, -3, 1);
    if (a) a->start_new_season();
    if (b) b->start_new_season();
    top.finish_season_change();
}

// The season's settings beyond the row's: league flags 3 with the rounds in order, no stage yet, and clubs
// level on points at the end play deciders.
void croatian_season_rules(TABLE_LEAGUE& league)
{
    league.league_flags = static_cast<std::int16_t>(league_consecutive_rounds | 3);
    league.stage_count = 0;
    league.stages.clear();
    league.last_stage = -1;
    open_decider_season(league);
}

// Two neighbouring rows level on points, not both relegated.
bool croatian_clubs_level(const TABLE_LEAGUE& league)
{
    const LEAGUE_TABLE& table = league.table;
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        const LEAGUE_TABLE_ROW& a = table[i];
        const LEAGUE_TABLE_ROW& b = table[i + 1];
        if (a.overall.points == b.overall.points && !(a.fate == fate_relegated && b.fate == fate_relegated))
            return true;
    }
    return false;
}

// Every pair of neighbouring rows level on points (neither relegated) plays a decider; a row level with the
// row above it that plays none keeps its place.
void open_croatian_deciders(DECIDER_LEAGUE& league)
{
    if (league.last_stage != -1) {
        debug_text("Croatian league %d: no stage left to open", static_cast<int>(league.id()));
        REPORT_ERROR();
        return;
    }
    LEAGUE_TABLE& table = league.table;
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
    league.decider_ties = static_cast<std::uint8_t>(pairs);
    if (pairs == 0) {
        league.close_without_deciders();
        return;
    }
    COMP_SCHEDULE schedule;
    if (!league.create_schedule(0, schedule)) {
        REPORT_ERROR();
        return;
    }
    if (league.stages.empty()) league.stages.resize(1);
    league.start_knockout_stage(0, entrants, schedule.rounds, schedule.round_code);
    league.tie_breaks[0] = tie_break_previous_position;
}

// Two legs, drawn on the Monday nearest 7 May, first legs on the Saturday nearest 13 May.
constexpr DECIDER_RULES croatian_deciders = {
    .level = croatian_clubs_level,
    .open = open_croatian_deciders,
    .round = {.draw_day = 7, .draw_month = 5, .draw_offset = 1, .draw_weekday = 0, .match_day = 13,
              .match_month = 5, .match_offset = 1, .match_weekday = 5, .part_of_day = 1,
              .round_code = croatian_decider_code, .teams = 0, .ties = 0, .new_entrants = 0, .first_new_entrant = 0,
              .legs = 2, .draw_flags = round_rule_fixed_pairing, .rule_word = 3, .last_byte = 4},
    .damaged_answer = 0,
};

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
            .make = make_decider_league<croatian_deciders>, .season_rules = croatian_season_rules,
            .places_by_exchange = above != nullptr, .fates = &decider_fates};
}

// clang-format off
const DIVISION_ROW croatia_league_rows[] = {
    division("cro_a1", &CROATIAN_A1_DIVISION, nullptr, &CROATIAN_A2_A_DIVISION, 30000, 100000),
    // The two second divisions are of equal rank; the chain walks from the first on to the second.
    division("cro_a2a", &CROATIAN_A2_A_DIVISION, &CROATIAN_A1_DIVISION, &CROATIAN_A2_B_DIVISION, 10000, 20000),
    division("cro_a2b", &CROATIAN_A2_B_DIVISION, &CROATIAN_A2_A_DIVISION, nullptr, 10000, 20000),
};
// clang-format on

}  // namespace

std::span<const DIVISION_ROW> croatian_divisions() { return croatia_league_rows; }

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
        CLUB* club = croatia_league_club_at(ordered[i]);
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
