// The second Finnish level: its two sections, the promotion, relegation and final play-offs, staff records,
// outcome codes, initial positions, extra state and season start.
#include "code/comp/leagues/finland.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_stage.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/fix_man.h"
#include "code/comp/leagues/national_league.h"
#include "code/comp/league_stage.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/club_records.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

namespace {

// One section has 10 clubs. The Northern Section is this league's own table; the Southern Section
// is opened as stage 0, and the play-offs follow as stages 1 to 3.
constexpr int section_size = 10;
constexpr int fin_first_league_planned_stages = fin_first_stages;

CLUB* fin_first_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

// One replacement at most is made, and its result is not mapped again: with 1 to 15 and 3 to 17,
// the code 1 gives 15, 3 gives 17 and 2 stays 2.
std::uint8_t map_code(std::uint8_t v, std::uint8_t from_1, std::uint8_t to_1, std::uint8_t from_2, std::uint8_t to_2)
{
    if (v == from_1) return to_1;
    if (v == from_2) return to_2;
    return v;
}

}  // namespace

FIN_FIRST::FIN_FIRST(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    // Nothing is built when a saved season was restored or the Northern Section fails. rank_teams
    // comes last, as it works on the statistics and both sections.
    if (restore_season(year, competition) || !build_north("new season")) return;
    make_own_statistics();
    if (build_south()) rank_teams();
}

int FIN_FIRST::set_teams()
{
    std::vector<std::int32_t> section;
    // Only northern clubs are taken, the first 10 found. The table is made even from fewer, but
    // then the method returns 0 and build_north stops.
    for (std::int32_t c : clubs_in_division(id()))
        if (section.size() < section_size && fin_first_club_at(c)->other_division == FINNISH_FIRST_DIVISION_NORTH)
            section.push_back(c);
    make_table(section);
    merit_mode = 2;
    return static_cast<int>(section.size()) == section_size ? 1 : 0;
}

bool FIN_FIRST::build_north(const char* step)
{
    reset_stages(*this, fin_first_league_planned_stages);
    // The steps run in this order and the first that returns 0 skips the rest: fixtures need the
    // clubs of set_teams, and sorting needs the table. step goes into the message only.
    if (setup_rules() != 0 && set_teams() != 0 && create_fixtures() != 0 && sort_table() != 0) return true;
    debug_text("fin_first: the %s stops before its Southern Section", step);
    REPORT_ERROR();
    return false;
}

bool FIN_FIRST::build_south()
{
    std::vector<std::int32_t> section;
    for (std::int32_t c : clubs_in_division(id())) {
        CLUB* club = fin_first_club_at(c);
        if (club->other_division != FINNISH_FIRST_DIVISION_SOUTH) continue;
        // A club beyond the first 10 loses its division link, so it no longer counts as a member
        // of this level; the ten already taken are not affected.
        if (section.size() == section_size) {
            debug_text("fin_first: club %d beyond the Southern Section's 10 leaves the division", static_cast<int>(c));
            REPORT_ERROR();
            club->division = no_link;
            continue;
        }
        section.push_back(c);
    }
    COMP_SCHEDULE schedule;
    if (section.size() < section_size || !create_schedule(0, schedule)) {
        debug_text("fin_first: %d clubs in the Southern Section: it is not built", static_cast<int>(section.size()));
        REPORT_ERROR();
        return false;
    }
    open_group_stage(*this, section, schedule, 3, fin_south_code, fin_first_league_planned_stages);
    return true;
}

LEAGUE* FIN_FIRST::south() const { return last_stage >= 0 ? league_stage(0) : nullptr; }

LEAGUE* FIN_FIRST::section_of(const CLUB& club)
{
    return club.other_division == FINNISH_FIRST_DIVISION_SOUTH ? south() : static_cast<LEAGUE*>(this);
}

void FIN_FIRST::start_new_season()
{
    // The clubs stored for direct promotion were moved by the top division's change (or are stale).
    for (std::int32_t& id : direct_promotion) id = -1;
    // Both sections are built anew from the clubs' current links. The ranking waits for the
    // Southern Section, and when that cannot be built neither the ranking nor its managers' review
    // takes place.
    clear_season();
    if (!build_north("season start")) return;
    finish_season_change();
    if (build_south()) {
        rank_teams();
        // The Southern Section's boards set their aims too.
        if (LEAGUE* section = south()) section->review_team_managers();
    }
}

void FIN_FIRST::next_stage()
{
    // Stage 0 opens stages 1 and 2 together. The final play-off then waits for the top division,
    // whose club in the relegation play-off place it needs; until that is completed the call
    // returns with nothing changed, so it can be made again.
    if (last_stage == 0) {
        build_promotion_and_relegation_playoffs();
    } else if (last_stage == 1 || last_stage == 2) {
        LEAGUE* top = league_object(FINNISH_PREMIER_DIVISION);
        if (top && !top->is_completed(0, 0)) return;
        if (top) top->settle_positions();
        if (last_stage == 1) last_stage = 2;  // the relegation play-off was not built
        build_final_playoff();
    } else {
        debug_text("FIN_FIRST::next_stage: no stage left to open");
        REPORT_ERROR();
    }
}

void FIN_FIRST::build_promotion_and_relegation_playoffs()
{
    std::vector<CLUB*> candidates =
        clubs_in_divisions({FINNISH_SECOND_DIVISION_NORTH, FINNISH_SECOND_DIVISION_WEST, FINNISH_SECOND_DIVISION_SOUTH,
                            FINNISH_SECOND_DIVISION_EAST},
                           50);
    const LEAGUE* s = south();
    // Six clubs are needed: four for direct promotion and two for the relegation play-off.
    if (candidates.size() <= 5 || !s) {
        // No play-offs this season: the stages stay empty (they count as complete with no winners).
        debug_text("fin_first: %d second-level clubs: no promotion or relegation play-off", static_cast<int>(candidates.size()));
        REPORT_ERROR();
        last_stage = 2;
        return;
    }
    shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(candidates.size()), 6);
    // Direct promotion: two northern clubs (southern ones when too few), then the next ones up to four.
    int taken = 0;
    // taken runs on across the calls and upto is a total, not a number per call. With one northern
    // club the calls take 1, then 1 southern, then 2 more of either half; with two northern clubs
    // the second call takes none. Taken clubs leave candidates, so they cannot be drawn again
    // below.
    const auto take = [&](auto&& wanted, int upto) {
        for (auto it = candidates.begin(); it != candidates.end() && taken < upto;) {
            if (wanted(**it)) {
                direct_promotion[taken++] = (*it)->id;
                it = candidates.erase(it);
            } else {
                ++it;
            }
        }
    };
    take([](const CLUB& c) { return is_northern_club(c); }, 2);
    take([](const CLUB& c) { return !is_northern_club(c); }, 2);
    take([](const CLUB&) { return true; }, 4);
    // The promotion play-off: North 1st v South 2nd, North 2nd v South 1st.
    const std::int32_t promotion[4] = {club_in_place(*this, 1), club_in_place(*s, 2), club_in_place(*this, 2),
                                       club_in_place(*s, 1)};
    // The relegation play-off: each section's 8th against a second-level club of its half.
    const auto first_of = [&](bool northern) -> std::int32_t {
        // A club of the wanted half is preferred, else the first one left is used. Six candidates
        // less four leave two, so both calls find a club; if both are northern, the second call
        // gets the other one.
        for (auto it = candidates.begin(); it != candidates.end(); ++it)
            if (is_northern_club(**it) == northern) {
                const std::int32_t id = (*it)->id;
                candidates.erase(it);
                return id;
            }
        if (candidates.empty()) return -1;
        const std::int32_t id = candidates.front()->id;
        candidates.erase(candidates.begin());
        return id;
    };
    const std::int32_t northern = first_of(true);
    const std::int32_t southern = first_of(false);
    const std::int32_t relegation[4] = {club_in_place(*this, 8), northern, club_in_place(*s, 8), southern};
    COMP_SCHEDULE promotion_schedule, relegation_schedule;
    // Both schedules are made before either stage, so a failure leaves last_stage at 0 and no
    // half-built pair.
    if (!create_schedule(1, promotion_schedule) || !create_schedule(2, relegation_schedule)) {
        REPORT_ERROR();
        return;
    }
    stages[1] = std::make_unique<CUP_STAGE>(*this, promotion, record, promotion_schedule.rounds, season_year, 1,
                                            comp_scope_domestic, promotion_schedule.round_code, 20, 0, 0, 0, nullptr);
    last_stage = 1;
    stages[2] = std::make_unique<CUP_STAGE>(*this, relegation, record, relegation_schedule.rounds, season_year, 2,
                                            comp_scope_domestic, relegation_schedule.round_code, 20, 0, 0, 0, nullptr);
    last_stage = 2;
    static_cast<CUP_STAGE*>(stages[1].get())->schedule_round(0);
    static_cast<CUP_STAGE*>(stages[2].get())->schedule_round(0);
}

void FIN_FIRST::build_final_playoff()
{
    // Set before the checks, so the season moves past this stage even when no final is built;
    // next_stage does not try again.
    last_stage = 3;
    // The promotion play-off's runner-up meets the top division's club with the relegation
    // play-off fate. -1 stays when either is not found, as after a season without stage 1, and
    // then no final is built.
    std::int32_t runner_up = -1;
    if (const COMP* promotion = stage_at(*this, 1))
        for (const CUP_ENTRANT& e : promotion->cup_entrants())
            if (e.place == entrant_runner_up) runner_up = e.team;
    std::int32_t eleventh = -1;
    if (const LEAGUE* top = league_object(FINNISH_PREMIER_DIVISION))
        for (const LEAGUE_TABLE_ROW& row : top->table.rows)
            if (row.fate == fate_relegation_play_off) eleventh = row.team;
    COMP_SCHEDULE schedule;
    if (runner_up < 0 || eleventh < 0 || !create_schedule(3, schedule)) {
        debug_text("fin_first: no final play-off");
        REPORT_ERROR();
        return;
    }
    const std::int32_t entrants[2] = {runner_up, eleventh};
    // Drawn when it is built: its matches are a few days away.
    start_knockout_stage(3, entrants, schedule.rounds, schedule.round_code);
}



void FIN_FIRST::rank_teams()
{
    rank_tables_by_reputation(stats, {this, south()}, 2, "FIN_FIRST");
}

int FIN_FIRST::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    // 16 bytes are four 32-bit club ids, the ones save_extra_to_disk appends. rest moves on past
    // them so that the next reader starts after them; when the check fails, 0 is returned before
    // that.
    if (!extra_state_holds(rest, 16, "fin_first")) return 0;
    read_club_ids(rest.first(16), direct_promotion);
    rest = rest.subspan(16);
    return 1;
}

void FIN_FIRST::save_extra_to_disk(std::vector<std::uint8_t>& out)
{
    append_club_ids(out, direct_promotion);
}

namespace {

int fin_first_first_division_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t*,
                                           const FIXTURE*, MATCH_STATS_BLOCK*)
{
    FIN_FIRST& first = static_cast<FIN_FIRST&>(league);
    if (!team) return 0;
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    // In the play-off stages fate is an entrant's result; in stages -1 and 0 it is a table fate,
    // so these two flags are not used there.
    const bool winner = fate == entrant_winner;
    // A club beaten before the last round is as much a loser as the beaten finalist.
    const bool loser = fate == entrant_runner_up || fate == entrant_knocked_out || fate == 255;
    const bool first_division = team->division == first.id();
    switch (stage) {
    case -1:
    case 0:
        if (fate != fate_top_6) return -1;
        service<STAFF_RECORD_SERVICES>().add_qualification(*team, first.id(), fin_promotion_playoff_code, 130, 40);
        return 0;
    case 1:
        if (winner) {
            records.add_league_champions(*team, first.record);
            if (LEAGUE* section = first.section_of(*team))
                if (LEAGUE_TABLE_ROW* row = section->find_table_row(team->id)) row->fate = fate_champion;
        }
        return 0;
    case 2:
        // Only a club of this division can go down here; a second-level club that loses keeps its
        // place and nothing is recorded for it.
        if (loser && first_division) {
            if (LEAGUE* section = first.section_of(*team))
                if (LEAGUE_TABLE_ROW* row = section->find_table_row(team->id)) row->fate = fate_relegated;
            records.add_relegation(*team, first.record);
        }
        return 0;
    case 3: {
        LEAGUE* top = league_object(FINNISH_PREMIER_DIVISION);
        // The final has one club from each level, so the row is looked up in the club's own table.
        // A winner from this division is promoted and a loser stays; for the top division's club a
        // win means safety and a defeat relegation. Without a row nothing is recorded.
        LEAGUE* table_of = first_division ? first.section_of(*team) : top;
        LEAGUE_TABLE_ROW* row = table_of ? table_of->find_table_row(team->id) : nullptr;
        if (!row) return 0;
        if (first_division) {
            if (winner) {
                records.add_promotion(*team, first.record, 50);
                row->fate = fate_promoted;
            } else if (loser) {
                row->fate = fate_safe;
            }
            return first.id();
        }
        if (loser) {
            records.add_relegation(*team, top->record);
            row->fate = fate_relegated;
        } else if (winner) {
            row->fate = fate_safe;
        }
        return top->id();
    }
    default: return 0;
    }
}

void fin_first_first_division_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t a, std::uint8_t b,
                                      std::uint8_t c)
{
    if (!team) return;
    const bool first_division = team->division == league.id();
    if (stage == -1 || stage == 0) {
        // The two sections are interleaved in one ranking: place 1 becomes 1, place 2 becomes 3
        // and place 8 becomes 15. The same place in either section gives the same code.
        league.set_team_outcome_codes(team, static_cast<std::uint8_t>(2 * a - 1), static_cast<std::uint8_t>(2 * b - 1),
                                      static_cast<std::uint8_t>(2 * c - 1));
    } else if (stage == 2) {
        // In the scale above, 15 belongs to an eighth place and 17 to a ninth, so results 1 and 3
        // of the relegation play-off land beside the table places. Second-level clubs get no code.
        if (first_division)
            league.set_team_outcome_codes(team, map_code(a, 1, 15, 3, 17), map_code(b, 1, 15, 3, 17), map_code(c, 1, 15, 3, 17));
    } else if (stage == 3 && !first_division) {
        // For the top division's club the codes are set in its own league: result 1 becomes 11 and
        // result 2 becomes 12.
        if (LEAGUE* top = league_object(FINNISH_PREMIER_DIVISION))
            top->set_team_outcome_codes(team, map_code(a, 1, 11, 2, 12), map_code(b, 1, 11, 2, 12), map_code(c, 1, 11, 2, 12));
    } else {
        league.set_team_outcome_codes(team, a, b, c);
    }
}

FATE_TEXT fin_first_first_division_fate_text(const TABLE_LEAGUE&, const FATE_ASK& ask)
{
    if (ask.stage == -1 || ask.stage == 0) {
        if (ask.fate != fate_top_6) return FATE_TEXT::none();
        return ask.full_text ? FATE_TEXT::club_and_short_name("{}<%s Team Name>{} have qualified for the promotion "
                                                              "playoffs of the {}<%s - Premier Division>{}.")
                             : FATE_TEXT::club("{}<%s Team Name>{} qualify for playoffs");
    }
    if (ask.stage == 1) return FATE_TEXT::standard();
    const bool winner = ask.fate == entrant_winner;
    if (ask.stage == 2) {
        // The deciding match's full text.
        if (ask.full_text) return ask.fixture ? FATE_TEXT::standard() : FATE_TEXT::none();
        if (winner) return FATE_TEXT::club(playoff_winner_headline(true));
        // The same three results that the staff records treat as a defeat; a change to one list
        // belongs in both.
        if (ask.fate == entrant_runner_up || ask.fate == entrant_knocked_out || ask.fate == 255)
            return FATE_TEXT::club("{}<%s - Team Name(e.g.Brighton)>{} relegated");
        return FATE_TEXT::none();
    }
    if (ask.stage != 3) return FATE_TEXT::none();
    if (ask.full_text) return FATE_TEXT::standard();
    if (winner) return FATE_TEXT::club(playoff_winner_headline(ask.value == FINNISH_PREMIER_DIVISION));
    return FATE_TEXT::none();
}

}  // namespace

// The sections' promotion play-off places, the title, relegation and final play-offs.
const FATE_RULES finnish_first_division_fates = {.staff_records = fin_first_first_division_staff_records,
                                                 .text = fin_first_first_division_fate_text,
                                                 .outcome = fin_first_first_division_outcome};
