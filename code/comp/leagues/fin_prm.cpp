// The top Finnish division: settings, calendar, clubs and the season change of the Finnish chain.
#include "code/comp/leagues/fin_prm.h"

#include <algorithm>

#include "code/comp/comp_schedule.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/leagues/fin_first.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

// Runs a twelve-club division that also heads the season change for the divisions below it.
// Construction either restores a running season or first files the section clubs under one
// division and then builds a new one. At the season's end start_new_season records positions,
// swaps clubs with both sections, trades clubs with the second level and only then splits
// fin_first again. The steps share their state through the clubs' division and other_division, the
// fates in the table rows and the first division's direct_promotion list, so their order matters.
constexpr const char* defaults = "Su pm []";
// Twelve clubs each meet 11 opponents three times, so 3 x 11 = 33 dates are needed; a change to
// round_count or the club count needs a new list.
constexpr const char* calendar =
    "29/4 Sa, 3/5 We ev, 10/5 We ev, 15/5 Mo ev, 21/5, 24/5 We ev, 28/5, 31/5 We ev, 7/6 We ev, 14/6 We ev, "
    "19/6 Mo ev, 26/6 Mo ev, 3/7 Mo ev, 9/7, 12/7 We ev, 16/7, 19/7 We ev, 26/7 We ev, 30/7, 2/8 We ev, 6/8, 13/8, "
    "20/8, 27/8, 6/9 We ev, 10/9, 17/9, 20/9 We ev, 1/10, 15/10, 22/10, 25/10 We ev, 28/10 Sa";

CLUB* club_at(std::int32_t id) { return database_tables().clubs.get(id); }

// Follows club to stadium to city. When either link is missing, x keeps the caller's value, so
// only the return value tells a real coordinate from the initial 0.0.
bool first_coordinate(const CLUB& club, double& x)
{
    DATABASE_TABLES& tables = database_tables();
    const STADIUM* ground = tables.stadiums.get(club.stadium);
    const CITY* city = ground ? tables.cities.get(ground->city) : nullptr;
    if (!city) return false;
    x = city->position_x;
    return true;
}

}  // namespace

bool is_northern_club(const CLUB& club)
{
    double x = 0.0;
    return first_coordinate(club, x) && x > finnish_north_line;
}

void split_finnish_first_division()
{
    std::vector<std::int32_t> clubs = clubs_in_division(FINNISH_FIRST_DIVISION, 20);
    struct KEYED {
        std::int32_t club;
        bool placed;
        double x;
    };
    std::vector<KEYED> keyed;
    for (std::int32_t c : clubs) {
        KEYED k{c, false, 0.0};
        if (const CLUB* club = club_at(c)) k.placed = first_coordinate(*club, k.x);
        keyed.push_back(k);
    }
    // Placed clubs come before unplaced ones. Two unplaced clubs compare as equal, and the stable
    // sort then keeps their database order: 62.0, none, 60.2 becomes 60.2, 62.0, none.
    std::stable_sort(keyed.begin(), keyed.end(), [](const KEYED& a, const KEYED& b) {
        if (a.placed != b.placed) return a.placed;
        return a.placed && a.x < b.x;
    });
    // The cut is by rank and not by finnish_north_line, so a club at 61.5 still goes south if it
    // is among the ten smallest. With 17 clubs the south gets 10 and the north 7.
    for (std::size_t i = 0; i < keyed.size(); ++i)
        if (CLUB* club = club_at(keyed[i].club))
            club->other_division = i < 10 ? FINNISH_FIRST_DIVISION_SOUTH : FINNISH_FIRST_DIVISION_NORTH;
}

fin_prm::fin_prm(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = finnish_ruling_body;
    substitutes = 7;
    substitutions = 3;
    // A restored season must leave here, because the filing below is meant for a fresh database
    // and would overwrite other_division.
    if (restore_season(year, competition)) return;
    // A new game: the sections' clubs are filed into the First Division, their section kept as sub-division.
    DATABASE_TABLES& tables = database_tables();
    const std::int32_t count = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < count; ++c) {
        CLUB* club = tables.clubs.get(c);
        if (!club || club->division == no_link) continue;
        const std::int32_t d = club->division;
        if (d == FINNISH_FIRST_DIVISION_NORTH || d == FINNISH_FIRST_DIVISION_SOUTH) {
            club->other_division = d;
            club->division = FINNISH_FIRST_DIVISION;
        }
    }
    build_new();
}

int fin_prm::setup_rules()
{
    round_count = 3;
    win_points = 3;
    draw_points = 1;
    fixture_kind = 2;
    points_rules = 0;
    tie_breaks[0] = tie_break_goal_difference;
    tie_breaks[1] = tie_break_goals_for;
    tie_breaks[2] = tie_break_wins;
    tie_breaks[3] = 0;
    promoted_count = 0;
    playoff_count = 0;
    // With one relegation place and one play-off place among 12 clubs, the 12th goes down directly
    // and the 11th plays off.
    relegation_playoff_count = 1;
    relegated_count = 1;
    parent_id = -1;
    next_id = FINNISH_FIRST_DIVISION;
    options = 2;
    league_flags = 3;
    return take_calendar(*this) ? 1 : 0;
}

bool fin_prm::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    notation_schedule(schedule, defaults, calendar, 0, season_year);
    return true;
}

int fin_prm::set_teams()
{
    if (take_division_clubs(12) == 0) return 0;
    pay_season_money(35000, 0);
    return 1;
}

void fin_prm::record_team_outcome(CLUB* team, int, std::uint8_t a, std::uint8_t b, std::uint8_t c)
{
    // The 11th place leads to a play-off that can still end in relegation, so a worst outcome of
    // 11 is stored as 12; the other two codes pass unchanged.
    set_team_outcome_codes(team, a, b, c == 11 ? 12 : c);
}

void fin_prm::promote_and_relegate(int)
{
    auto* first = dynamic_cast<fin_first*>(league_object(FINNISH_FIRST_DIVISION));
    LEAGUE* south = first ? first->south() : nullptr;
    // Positions of all three tables are recorded before the first exchange, while the clubs still
    // belong to the division they finished in.
    record_final_positions();
    if (first) first->record_final_positions();
    if (south) south->record_final_positions();
    if (first) exchange_teams(*this, *first, 1, 1, -1, -1);
    if (south) exchange_teams(*this, *south, 1, 1, -1, -1);
}

void fin_prm::exchange_with_second_level()
{
    auto* first = dynamic_cast<fin_first*>(league_object(FINNISH_FIRST_DIVISION));
    if (!first) return;
    DATABASE_TABLES& tables = database_tables();
    // The relegation play-off's winners from the second level (none when it was not built).
    if (const COMP* playoff = stage_at(*first, 2))
        for (const CUP_ENTRANT& e : playoff->cup_entrants()) {
            CLUB* club = club_at(e.team);
            if (e.place != entrant_winner || !club || club->division == first->id()) continue;
            first->move_club_to_league(club, first->record, club->manager == no_link ? 1 : 0);
        }
    for (const LEAGUE* section : {static_cast<const LEAGUE*>(first), static_cast<const LEAGUE*>(first->south())}) {
        if (!section) continue;
        for (const LEAGUE_TABLE_ROW& row : section->table.rows)
            if (row.fate == fate_relegated)
                LEAGUE::move_club_to_other_level(club_at(row.team), tables.comps.get(FINNISH_SECOND_DIVISION_NORTH));
    }
    // Taken by reference so that each used pick is reset to -1 and cannot be applied again at the
    // next season change.
    for (std::int32_t& id : first->direct_promotion) {
        if (CLUB* club = club_at(id)) first->move_club_to_league(club, first->record, club->manager == no_link ? 1 : 0);
        id = -1;
    }
}

void fin_prm::start_new_season()
{
    season_closed = 0;
    promote_and_relegate(1);
    exchange_with_second_level();
    split_finnish_first_division();
    drop_stages();
    // If the renewal fails, the first division is not started either and the change is not
    // finished.
    if (!renew_season()) return;
    if (LEAGUE* first = league_object(FINNISH_FIRST_DIVISION)) first->start_new_season();
    finish_season_change();
}
