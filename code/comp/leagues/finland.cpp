// The top Finnish division: its row, the sections' folding and the season change of the Finnish chain.
#include "code/comp/leagues/finland.h"

#include <algorithm>

#include "code/comp/comp_schedule.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

// Describes two linked divisions as data rows and supplies the code that the rows cannot express.
// The rows name calendars, knockout stages and hooks, while FIN_PRM restores or builds the top
// division and drives the season change for both. That change runs from the top: it records
// positions, exchanges clubs between the levels, splits the lower division by map coordinate,
// renews itself and then starts the lower division. The sections are told apart by each club's
// other_division, while division holds their common league.
constexpr std::uint8_t finnish_ruling_body = 10;

// {draw d, m, off, wd, match d, m, off, wd, part, code, teams, ties, enter, from, legs, draw flags, rule, last}
constexpr ROUND_LAYOUT finnish_promotion_rounds[] = {
    {30, 10, 0, 0, 5, 11, 0, 6, 1, 130, 4, 2, 4, 0, 2, round_rule_fixed_pairing, 3, 3},
    {9, 11, 0, 3, 12, 11, 0, 6, 1, 150, 2, 1, 0, 0, 2, 0, 3, 3},
};
// Four clubs enter two ties of two legs, on the same draw and match dates as the promotion
// play-off's first round. There is no second round: each tie's winner is final and is read back by
// exchange_with_second_level.
constexpr ROUND_LAYOUT finnish_relegation_rounds[] = {{30, 10, 0, 0, 5, 11, 0, 6, 1, 0, 4, 2, 4, 0, 2, round_rule_fixed_pairing, 3, 7}};
// The draw on 16/11 falls after the promotion final's date of 12/11, because that final's
// runner-up is one of the two clubs here.
constexpr ROUND_LAYOUT finnish_final_rounds[] = {{16, 11, 0, 3, 19, 11, 0, 6, 1, 160, 2, 1, 2, 0, 2, round_rule_fixed_pairing, 3, 4}};
// Numbering starts at 1 because stage 0 is the Southern Section's table. The numbers are relied on
// elsewhere: winners_stage = 1 in the division's row and stage_at(*first, 2) in the season change.
constexpr KNOCKOUT_STAGE finnish_first_knockouts[] = {
    {.stage = 1, .rounds = finnish_promotion_rounds, .caption_code = fin_promotion_playoff_code},
    {.stage = 2, .rounds = finnish_relegation_rounds, .caption_code = fin_relegation_playoff_code},
    {.stage = 3, .rounds = finnish_final_rounds},
};

CLUB* finland_league_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

// The two sections play the division's one calendar, each under its caption.
void finnish_section_calendar(const TABLE_LEAGUE& league, COMP_SCHEDULE& schedule, std::int16_t caption)
{
    // Ten clubs a section meet nine opponents three times, 3 x 9 = 27, which is the number of
    // dates in the fin_first row. Both sections therefore play on the same days and differ only in
    // the caption.
    notation_schedule(schedule, league.row().calendar_defaults, league.row().calendar, caption, league.season_year);
}
bool finnish_north_schedule(TABLE_LEAGUE& league, COMP_SCHEDULE& schedule)
{
    finnish_section_calendar(league, schedule, fin_north_code);
    return true;
}
bool finnish_south_schedule(TABLE_LEAGUE& league, int stage, COMP_SCHEDULE& schedule)
{
    // Only stage 0 is a table that plays the row's calendar; the knockout stages have their dates
    // in the round layouts, so they are refused here.
    if (stage != 0) return false;
    finnish_section_calendar(league, schedule, fin_south_code);
    return true;
}
// The first division's sections' play-off places carry the promoted fate.
void section_playoff_places(TABLE_LEAGUE& league)
{
    // The copy must come before the reset, and the hook needs playoff_count already filled. With
    // two play-off places a section ends with promoted_count 2 and playoff_count 0.
    league.promoted_count = league.playoff_count;
    league.playoff_count = 0;
}

// Returns false and leaves x alone when the stadium or its city is missing, so callers must test
// the result before using x.
bool first_coordinate(const CLUB& club, double& x)
{
    DATABASE_TABLES& tables = database_tables();
    const STADIUM* ground = tables.stadiums.get(club.stadium);
    const CITY* city = ground ? tables.cities.get(ground->city) : nullptr;
    if (!city) return false;
    x = city->position_x;
    return true;
}

// clang-format off
const DIVISION_ROW finland_league_rows[] = {
    {.stem = "fin_prm", .record = &FINNISH_PREMIER_DIVISION, .below = &FINNISH_FIRST_DIVISION,
     .ruling_body = finnish_ruling_body, .clubs = 12, .meetings = 3, .down_playoff = 1, .down = 1, .substitutes = 7,
     .merit_per_place = 35000, .shortage = CLUB_SHORTAGE::fails,
     .calendar = "29/4 Sa, 3/5 We ev, 10/5 We ev, 15/5 Mo ev, 21/5, 24/5 We ev, 28/5, 31/5 We ev, 7/6 We ev, "
                 "14/6 We ev, 19/6 Mo ev, 26/6 Mo ev, 3/7 Mo ev, 9/7, 12/7 We ev, 16/7, 19/7 We ev, 26/7 We ev, 30/7, "
                 "2/8 We ev, 6/8, 13/8, 20/8, 27/8, 6/9 We ev, 10/9, 17/9, 20/9 We ev, 1/10, 15/10, 22/10, "
                 "25/10 We ev, 28/10 Sa",
     .separate_days = false, .make = make_league<FIN_PRM>,
     .outcome_playoff = {.first = 11, .last = 11, .best_as = 11, .worst_as = 12}},
    // Two sections of ten (the Northern the division's own table, the Southern its stage 0): their first two meet
    // in a promotion play-off whose winner goes up and whose runner-up meets the premier division's 11th.
    {.stem = "fin_first", .record = &FINNISH_FIRST_DIVISION, .above = &FINNISH_PREMIER_DIVISION,
     .ruling_body = finnish_ruling_body, .clubs = 10, .groups = 2, .meetings = 3, .up_playoff = 2, .down_playoff = 1,
     .down = 2, .substitutes = 7, .league_flags = league_top_fate_6, .merit_mode = 2,
     .planned_stages = fin_first_stages,
     .calendar = "29/4, 6/5, 12/5 Sa, 20/5, 24/5 Th ev, 27/5, 3/6, 6/6 We ev, 10/6, 13/6 We ev, 17/6, 8/7, "
                 "11/7 We ev, 15/7, 22/7, 29/7, 2/8 Th ev, 6/8 Mo ev, 12/8, 19/8, 26/8, 2/9, 9/9, 16/9, 23/9, "
                 "29/9 Sa, 6/10",
     .knockout_stages = finnish_first_knockouts, .winners = DIVISION_ROW::WINNERS::stage_final, .winners_stage = 1,
     .schedule = finnish_north_schedule, .stage_schedule = finnish_south_schedule, .make = make_league<FIN_FIRST>,
     .season_rules = section_playoff_places, .shares_playoff_above = true, .level_up_by_own_playoff = 1, .fates = &finnish_first_division_fates},
};
// clang-format on

}  // namespace

// The span refers to the constant array itself, which lasts for the whole program, so a caller may
// keep it or pointers to its rows.
std::span<const DIVISION_ROW> finnish_divisions() { return finland_league_rows; }

bool is_northern_club(const CLUB& club)
{
    // The initial 0.0 is not compared when the lookup fails. The comparison is strict, so a club
    // at exactly 61.08 does not count as northern.
    double x = 0.0;
    return first_coordinate(club, x) && x > finnish_north_line;
}

void split_finnish_first_division()
{
    std::vector<std::int32_t> clubs = clubs_in_division(FINNISH_FIRST_DIVISION, 20);
    const std::vector<std::int32_t> ordered = clubs_by_first_coordinate(clubs);
    // Rank decides the section, not the dividing line used by is_northern_club, which keeps the
    // south at ten clubs whenever at least ten exist. With 18 clubs, ranks 0 to 9 go south and 10
    // to 17 go north.
    for (std::size_t i = 0; i < ordered.size(); ++i)
        if (CLUB* club = finland_league_club_at(ordered[i]))
            club->other_division = i < 10 ? FINNISH_FIRST_DIVISION_SOUTH : FINNISH_FIRST_DIVISION_NORTH;
}

FIN_PRM::FIN_PRM(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    substitutes = 7;
    substitutions = 3;
    // The filing below belongs to a new game only; a restored season already carries its clubs'
    // divisions and leaves before it.
    if (restore_season(year, competition)) return;
    // A new game: the sections' clubs are filed into the First Division, their section kept as sub-division.
    file_groups_into_division(FINNISH_FIRST_DIVISION, FINNISH_FIRST_DIVISION_NORTH, FINNISH_FIRST_DIVISION_SOUTH);
    build_new();
}

void FIN_PRM::promote_and_relegate(int)
{
    // The cast gives null for a missing league or one of another class, and each later use is
    // guarded. The top division's own positions are then still recorded, but no clubs are
    // exchanged.
    auto* first = dynamic_cast<FIN_FIRST*>(league_object(FINNISH_FIRST_DIVISION));
    LEAGUE* south = first ? first->south() : nullptr;
    // All three tables are recorded before any exchange, so that the records describe the finished
    // season and not the new membership.
    record_final_positions();
    if (first) first->record_final_positions();
    if (south) south->record_final_positions();
    if (first) exchange_teams(*this, *first, 1, 1, -1, -1);
    if (south) exchange_teams(*this, *south, 1, 1, -1, -1);
}

void FIN_PRM::exchange_with_second_level()
{
    auto* first = dynamic_cast<FIN_FIRST*>(league_object(FINNISH_FIRST_DIVISION));
    if (!first) return;
    DATABASE_TABLES& tables = database_tables();
    // The relegation play-off's winners from the second level (none when it was not built).
    if (const COMP* playoff = stage_at(*first, 2))
        for (const CUP_ENTRANT& e : playoff->cup_entrants()) {
            CLUB* club = finland_league_club_at(e.team);
            // A first division club that won its tie simply stays, so it is skipped; only winners
            // from outside are moved in.
            if (e.place != entrant_winner || !club || club->division == first->id()) continue;
            first->move_club_to_league(club, first->record, club->manager == no_link ? 1 : 0);
        }
    // Both section tables are walked, as each has its own relegated rows. They still hold the
    // finished season here, since the first division's own start_new_season runs later.
    for (const LEAGUE* section : {static_cast<const LEAGUE*>(first), static_cast<const LEAGUE*>(first->south())}) {
        if (!section) continue;
        for (const LEAGUE_TABLE_ROW& row : section->table.rows)
            if (row.fate == fate_relegated)
                LEAGUE::move_club_to_other_level(finland_league_club_at(row.team), tables.comps.get(FINNISH_SECOND_DIVISION_NORTH));
    }
    // Each pick is cleared through the reference even when its club is not found, leaving four
    // free slots for the coming season.
    for (std::int32_t& id : first->direct_promotion) {
        if (CLUB* club = finland_league_club_at(id)) first->move_club_to_league(club, first->record, club->manager == no_link ? 1 : 0);
        id = -1;
    }
}

void FIN_PRM::start_new_season()
{
    season_closed = 0;
    promote_and_relegate(1);
    exchange_with_second_level();
    // Must follow both exchanges, because the split gathers the clubs whose division is now the
    // first division, and must precede that division's start, which needs the new sections.
    split_finnish_first_division();
    drop_stages();
    if (!renew_season()) return;
    if (LEAGUE* first = league_object(FINNISH_FIRST_DIVISION)) first->start_new_season();
    finish_season_change();
}
