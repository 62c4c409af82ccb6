// The Russian divisions: their rows, the premier division's finals calendar, title play-off and zone exchange,
// and the first division's drawn order of clubs.
#include "code/comp/leagues/russia.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/cup_round.h"
#include "code/comp/leagues/decider_league.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/league_playoff.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"

namespace {

constexpr std::uint8_t russian_ruling_body = 39;

constexpr std::array<std::uint8_t, 4> russian_tie_breaks = {tie_break_wins, tie_break_head_to_head,
                                                            tie_break_goal_difference, tie_break_goals_for};

// A finals summer: no match day between the end of May and late July.
constexpr const char* finals_rows =
    "25/3 Sa, 1/4 Sa, 8/4 Sa, 12/4 We ev, 15/4 Sa, 22/4 Sa, 26/4 We ev, 30/4 Su, 7/5 Su, 13/5 Sa, 17/5 We ev, "
    "20/5 Sa, 28/5 Su, 31/5 We ev, 22/7 Sa, 29/7 Sa, 5/8 Sa, 9/8 We ev, 13/8 Su, 19/8 Sa, 27/8 Su, 30/8 We ev, "
    "6/9 We ev, 20/9 We ev, 23/9 Sa, 1/10 Su, 14/10 Sa, 21/10 Sa, 28/10 Sa, 5/11 Su";

bool plays_at(std::int32_t finals, const CLUB* side)
{
    if (finals < 0 || finals >= comp_object_count() || !side) return false;
    COMP* comp = get_comp_object(finals);
    return comp && comp->find_team(side);
}

// The first division's clubs in database order, drawn into a random order when the division is full.
int russia_league_first_division_clubs(TABLE_LEAGUE& league)
{
    const int wanted = league.row().clubs;
    std::vector<CLUB*> clubs = division_clubs(league.id(), wanted);
    if (clubs.size() == static_cast<std::size_t>(wanted))
        shuffle_top_entries(clubs.data(), static_cast<std::int16_t>(wanted), static_cast<std::int16_t>(wanted));
    std::vector<std::int32_t> ids;
    for (const CLUB* club : clubs) ids.push_back(+club->id);
    return league.take_clubs(ids, wanted);
}

// The finals calendar in a finals season, else the row's.
bool russia_league_premier_schedule(TABLE_LEAGUE& league, COMP_SCHEDULE& schedule)
{
    if (!russia_at_finals()) return league.row_schedule(schedule);
    return notation_schedule(schedule, league.season_year, league.row().calendar_defaults, finals_rows,
                             league.row().match_days());
}

// Clubs level at the top play for the title: the question stays open until the table is complete.
void premier_season_rules(TABLE_LEAGUE& league)
{
    open_decider_season(league);
    league.stage_count = 0;
}

bool leaders_level(const TABLE_LEAGUE& league)
{
    return league.table[0].overall.points == league.table[1].overall.points;
}

// The top two level on points play for the title; without the stage the season closes on table order
// (reported once by the builder).
void open_title_playoff(DECIDER_LEAGUE& league)
{
    if (!league.stage_left_to_open()) return;
    LEAGUE_TABLE& table = league.table;
    league.decider_ties = table.size() >= 2 && table[0].overall.points == table[1].overall.points ? 1 : 0;
    if (league.decider_ties == 0) {
        league.close_without_deciders();
        return;
    }
    table[0].worst_position = 2;
    table[1].best_position = 1;
    table[0].fate = fate_play_off;
    table[1].fate = fate_play_off;
    const int places[] = {1, 2};
    if (!build_playoff_stage(league, places, 0)) {
        league.decider_ties = 0;
        table[0].fate = fate_open;
        table[1].fate = fate_open;
        league.close_without_deciders();
        return;
    }
    league.tie_breaks[0] = tie_break_previous_position;
}

// One match, with extra time and penalties on the same day: the title is never shared. Drawn on the Monday
// nearest 13 November, played on the Saturday nearest 18 November.
constexpr DECIDER_RULES title_playoff = {
    .fewest_rows = 2,
    .level = leaders_level,
    .open = open_title_playoff,
    .round = {.draw_day = 13, .draw_month = 11, .draw_offset = 0, .draw_weekday = 0, .match_day = 18,
              .match_month = 11, .match_offset = 0, .match_weekday = 5, .part_of_day = 1, .round_code = 160,
              .teams = 0, .ties = 0, .new_entrants = 0, .first_new_entrant = 0, .legs = 1,
              .draw_flags = round_rule_fixed_pairing | cup_rule_extra_time | cup_rule_penalties, .rule_word = 0,
              .last_byte = 0},
    .most_ties = 1,
};

// Three zone clubs up to the first division (one from each pair of zones, or from any zone when a pair has
// none), its last three down to three zones. The number exchanged.
int exchange_with_zones(TABLE_LEAGUE& top)
{
    const std::int32_t zones[6] = {RUSSIAN_SECOND_DIVISION_WEST,  RUSSIAN_SECOND_DIVISION_CENTRAL,
                                   RUSSIAN_SECOND_DIVISION_SOUTH, RUSSIAN_SECOND_DIVISION_VOLGA,
                                   RUSSIAN_SECOND_DIVISION_EAST,  RUSSIAN_SECOND_DIVISION_URAL};
    const auto pair_of = [&](std::int32_t division) {
        for (int z = 0; z < 6; ++z)
            if (zones[z] >= 0 && zones[z] == division) return z / 2;
        return -1;
    };
    LEAGUE* first = played_league(RUSSIAN_FIRST_DIVISION);
    const CLUB_COMP* first_record = database_tables().comps.get(RUSSIAN_FIRST_DIVISION);
    if (!first || !first_record) return 0;
    std::vector<CLUB*> candidates = clubs_where([&](const CLUB& club) { return pair_of(club.division) >= 0; });
    if (candidates.size() < 3 || first->table.size() < 3) return 0;
    shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(candidates.size()), 3);
    // One club from each pair; a pair without a club leaves its place to the next club of any zone, so the
    // first division keeps its size.
    std::array<CLUB*, 3> chosen{};
    for (CLUB* club : candidates) {
        CLUB*& slot = chosen[static_cast<std::size_t>(pair_of(club->division))];
        if (!slot) slot = club;
    }
    std::vector<CLUB*> up;
    for (CLUB* club : chosen)
        if (club) up.push_back(club);
    for (CLUB* club : candidates) {
        if (up.size() >= 3) break;
        if (std::find(up.begin(), up.end(), club) == up.end()) up.push_back(club);
    }
    for (CLUB* club : up) top.move_club_to_league(club, first_record, 1);
    const std::int32_t down_zones[3] = {RUSSIAN_SECOND_DIVISION_CENTRAL, RUSSIAN_SECOND_DIVISION_SOUTH,
                                        RUSSIAN_SECOND_DIVISION_URAL};
    const std::size_t rows = first->table.size();
    for (std::size_t k = 0; k < 3; ++k) {
        CLUB* club = database_tables().clubs.get(first->table[rows - 1 - k].team);
        const CLUB_COMP* zone = database_tables().comps.get(down_zones[k]);
        if (club && zone && club->division == RUSSIAN_FIRST_DIVISION) LEAGUE::move_club_to_other_level(club, zone);
    }
    return static_cast<int>(up.size());
}

// The chain's exchange, then the first division's with the zones.
void russia_league_premier_season_change(TABLE_LEAGUE& top)
{
    top.head_season_change(1, [&] {
        exchange_with_zones(top);
        if (LEAGUE* first = played_league(RUSSIAN_FIRST_DIVISION)) first->limit_club_status(1, 3, -3, 1);
        top.stage_count = 0;
        static_cast<DECIDER_LEAGUE&>(top).decider_ties = 0;
    });
}

// clang-format off
const DIVISION_ROW russia_league_rows[] = {
    {.stem = "rus_prm", .record = &RUSSIAN_PREMIER_DIVISION, .below = &RUSSIAN_FIRST_DIVISION,
     .ruling_body = russian_ruling_body, .clubs = 16, .down = 2, .tie_breaks = russian_tie_breaks, .substitutes = 7,
     .merit_per_place = 50000, .tv_money = 300000, .shortage = CLUB_SHORTAGE::drops_surplus,
     .surplus_level = &RUSSIAN_FIRST_DIVISION, .consecutive_rounds = true, .calendar_defaults = "ex pm []",
     .calendar = "25/3 Sa, 1/4 Sa, 8/4 Sa, 15/4 Sa, 22/4 Sa, 30/4 Su, 7/5 Su, 13/5 Sa, 17/5 We ev, 26/5 Su, "
                 "8/6 Th ev, 12/6 Mo ev, 18/6 Su, 23/6 Su, 27/6 Tu ev, 8/7 Sa, 15/7 Sa, 22/7 Sa, 29/7 Sa, 5/8 Sa, "
                 "13/8 Su, 19/8 Sa, 27/8 Su, 6/9 We ev, 23/9 Sa, 1/10 Su, 14/10 Sa, 21/10 Sa, 5/11 Su, 12/11 Su",
     .schedule = russia_league_premier_schedule, .season_change = russia_league_premier_season_change,
     .make = make_decider_league<title_playoff>, .season_rules = premier_season_rules, .fates = &decider_fates},
    // Two dates more than its 34 rounds: the last two rows stay empty.
    {.stem = "rus_first", .record = &RUSSIAN_FIRST_DIVISION, .above = &RUSSIAN_PREMIER_DIVISION,
     .ruling_body = russian_ruling_body, .clubs = 18, .up = 2, .down = 3, .tie_breaks = russian_tie_breaks,
     .substitutes = 7, .calendar_defaults = "ex pm []", .calendar_days = 36,
     .calendar = "1/4 Su, 7/4 Sa, 14/4 Sa, 20/4 Fr ev, 26/4 Th ev, 2/5 We ev, 8/5 Tu ev, 14/5 Mo ev, 20/5 Su, "
                 "26/5 Sa, 1/6 Fr ev, 7/6 Th ev, 13/6 We ev, 19/6 Tu ev, 25/6 Mo ev, 4/7 We ev, 10/7 Tu ev, 14/7 Sa, "
                 "25/7 We ev, 31/7 Tu ev, 6/8 Mo ev, 12/8 Su, 18/8 Sa, 24/8 Fr ev, 30/8 Th ev, 5/9 We ev, 9/9 Su, "
                 "13/9 Th ev, 19/9 We ev, 25/9 Tu ev, 1/10 Mo ev, 7/10 Su, 13/10 Sa, 20/10 Sa, 26/10 Fr ev, 1/11 Th ev",
     .set_teams = russia_league_first_division_clubs},
};
// clang-format on

}  // namespace

std::span<const DIVISION_ROW> russian_divisions() { return russia_league_rows; }

bool russia_at_finals()
{
    const NATION* russia = database_tables().nations.get(RUSSIA);
    const CLUB* side = russia ? get_national_team(russia) : nullptr;
    return plays_at(FIFA_WORLD_CUP, side) || plays_at(EUROPEAN_FOOTBALL_CHAMPIONSHIP, side);
}
