// A league's season end: promotion and relegation down a chain of divisions, the clubs' moves, final
// positions, merit and television money, past winners and the fate news.
#include <algorithm>
#include <vector>

#include "base/report.h"
#include "code/comp/club_strength.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/host_country.h"
#include "code/comp/league.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/news/news_store.h"
#include "code/services/calendar_calls.h"
#include "code/services/club_records.h"
#include "code/services/competitions.h"
#include "code/services/contract_clauses.h"
#include "code/services/finance.h"
#include "code/services/manager_jobs.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

namespace {

CLUB* league_season_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

// True when the record has a live competition object behind it. The count is tested first, so no
// lookup is made while no competition objects exist.
bool is_played_comp(const CLUB_COMP* record)
{
    return record && comp_object_count() > 0 && get_comp_object(record->id) != nullptr;
}

bool human_managed(const CLUB& club) { return service<MANAGER_SERVICES>().is_human_managed_club(club, 1, 1, nullptr, 0); }

// The division being left is read before it is overwritten, because the relegation clauses are
// triggered for the old competition, not the new one. A club that drops into a division without a
// live competition object also ends its human manager's tenure.
void relegate(CLUB& club, const LEAGUE& lower)
{
    const std::int32_t left = club.division;
    club.last_division = left;
    club.division = lower.record ? std::int32_t{lower.record->id} : std::int32_t{no_link};
    service<CONTRACT_CLAUSE_CALLS>().trigger_relegation_clauses(club, database_tables().comps.get(left));
    if (!is_played_comp(lower.record) && human_managed(club))
        service<MANAGER_JOB_CALLS>().end_manager_tenure(club, 1, 7, 0);
}

bool is_friendly_league(const CLUB_COMP* record)
{
    // A negative FRIENDLY index matches nothing, so the answer then rests on the friendly service
    // alone.
    if (!record) return false;
    return (FRIENDLY >= 0 && record->id == FRIENDLY) || service<FRIENDLY_CALLS>().is_friendly(record->id);
}

}  // namespace

// Works from the top of a chain downwards: a league with a division above it returns at once, so
// running this on every division still exchanges each pair only once. With divisions A, B and C it
// swaps A with B, then B with C. The swaps change the clubs' division and the row fates but leave
// the teams in the tables, so a club sent down from A is not in B's table when B and C are
// exchanged.
void LEAGUE::promote_and_relegate(int mode)
{
    if (parent_id >= 0) return;
    record_final_positions();
    LEAGUE* upper = this;
    const std::int32_t limit = comp_object_count();
    // The step count is capped by the number of competition objects, so a chain whose next_id
    // values run in a circle ends in the error branch and not in an endless loop. Exchanges made
    // before the break stay in force.
    for (std::int32_t steps = 0; upper->next_id >= 0; ++steps) {
        COMP* next = get_comp_object(upper->next_id);
        if (!next || next->kind != comp_kind_league || steps >= limit) {
            debug_text("LEAGUE::promote_and_relegate: the chain of competition %d breaks at %d", static_cast<int>(id()),
                       static_cast<int>(upper->next_id));
            REPORT_ERROR();
            return;
        }
        LEAGUE* lower = static_cast<LEAGUE*>(next);
        // Must come before the exchange: record_final_positions skips clubs whose division is no
        // longer this league, so clubs already moved would get no final position.
        lower->record_final_positions();
        exchange_teams(*upper, *lower, 1, mode, -1, -1);
        upper = lower;
    }
}

// The expected counts are a check only: -1 turns one off, and a mismatch is reported without
// undoing any move.
void LEAGUE::exchange_teams(LEAGUE& upper, LEAGUE& lower, int contract_flag, int mode, int expected_promoted,
                            int expected_relegated)
{
    int promoted = 0;
    int relegated = 0;
    // These clauses have to run before any move, since promote_row resets the fate to fate_open
    // and a promoted club would then look like one that had stayed down.
    if (contract_flag) {
        for (const LEAGUE_TABLE_ROW& row : lower.table.rows) {
            CLUB* club = league_season_club_at(row.team);
            if (club && row.fate != fate_champion && row.fate != fate_promoted)
                service<CONTRACT_CLAUSE_CALLS>().trigger_non_promotion_clauses(*club, lower.record);
        }
    }
    // Clearing the fate marks the row as handled, so a later pass over the same table does not
    // move the club again. The row is counted even when its club cannot be found.
    const auto relegate_row = [&](LEAGUE_TABLE_ROW& row) {
        if (CLUB* club = league_season_club_at(row.team)) relegate(*club, lower);
        row.fate = fate_open;
        ++relegated;
    };
    const auto promote_row = [&](LEAGUE_TABLE_ROW& row) {
        if (CLUB* club = league_season_club_at(row.team)) lower.move_club_to_league(club, upper.record, 0);
        row.fate = fate_open;
        ++promoted;
    };
    const auto rising = [](const LEAGUE_TABLE_ROW& row) { return row.fate == fate_promoted || row.fate == fate_champion; };
    // Mode 0 moves the two groups independently, so unequal numbers going up and down change the
    // size of both divisions.
    if (mode == 0) {
        for (LEAGUE_TABLE_ROW& row : upper.table.rows)
            if (row.fate == fate_relegated) relegate_row(row);
        for (LEAGUE_TABLE_ROW& row : lower.table.rows)
            if (rising(row)) promote_row(row);
    } else {
        // Any other mode moves clubs in pairs, which keeps both division sizes equal. The cursor
        // runs once through the lower table and gives each relegated row the next rising one. With
        // three relegated and two rising, two swaps are made; the third club stays up, its row
        // still marked fate_relegated.
        std::size_t next = 0;
        for (LEAGUE_TABLE_ROW& row : upper.table.rows) {
            if (row.fate != fate_relegated) continue;
            while (next < lower.table.size() && !rising(lower.table[next])) ++next;
            if (next >= lower.table.size()) continue;
            promote_row(lower.table[next++]);
            relegate_row(row);
        }
    }
    if (expected_promoted != -1 && promoted != expected_promoted) {
        debug_text("LEAGUE::exchange_teams: %d promoted, %d expected", promoted, expected_promoted);
        REPORT_ERROR();
    }
    if (expected_relegated != -1 && relegated != expected_relegated) {
        debug_text("LEAGUE::exchange_teams: %d relegated, %d expected", relegated, expected_relegated);
        REPORT_ERROR();
    }
}

// A null target takes the club out of the divisions: its division becomes no_link, and the stadium
// and status steps at the end are skipped.
void LEAGUE::move_club_to_league(CLUB* club, const CLUB_COMP* target, int manager_needed)
{
    if (!club) return;
    const SQUAD_NUMBER_SERVICES& numbers = service<SQUAD_NUMBER_SERVICES>();
    // Asked before the division changes, so that comparing it with a second call afterwards shows
    // a club that starts using squad numbers through this move.
    const bool had_numbers = numbers.uses_squad_numbers(*club);
    club->last_division = club->division;
    club->division = target ? std::int32_t{target->id} : std::int32_t{no_link};
    service<CONTRACT_CLAUSE_CALLS>().reset_move_clauses(*club, !had_numbers && numbers.uses_squad_numbers(*club));
    if (manager_needed && club->manager == no_link) service<MANAGER_JOB_CALLS>().add_job_vacancy(*club, nullptr);
    COMP* comp = target ? get_comp_object(target->id) : nullptr;
    if (comp && club->stadium != no_link && comp->kind == comp_kind_league) {
        // The kind test above makes this cast valid. A required_capacity of -1 means the league
        // sets no demand, so no expansion is planned.
        const LEAGUE* league = static_cast<const LEAGUE*>(comp);
        if (league->required_capacity != -1) {
            service<FINANCE_SERVICES>().plan_stadium_expansion(*club, league->required_seats,
                                                              league->required_capacity, target, 0);
        }
    }
    // Status 3 drops to 2 only when the target has a live competition object; other status values
    // stay as they are.
    if (comp && club->professional_status == 3) club->professional_status = 2;
}

// Unlike move_club_to_league, this treats the move as a relegation: it triggers those clauses for
// the division left and ends a human manager's tenure when the target is not played. A null target
// counts as not played.
void LEAGUE::move_club_to_other_level(CLUB* club, const CLUB_COMP* target)
{
    if (!club) return;
    const std::int32_t left = club->division;
    club->last_division = left;
    club->division = target ? std::int32_t{target->id} : std::int32_t{no_link};
    service<CONTRACT_CLAUSE_CALLS>().trigger_relegation_clauses(*club, database_tables().comps.get(left));
    if (!is_played_comp(target) && human_managed(*club)) service<MANAGER_JOB_CALLS>().end_manager_tenure(*club, 1, 7, 0);
}

void LEAGUE::record_final_positions()
{
    if (!record) return;
    for (std::size_t i = 0; i < table.size(); ++i) {
        CLUB* club = league_season_club_at(table[i].team);
        // A club that has already moved to another division keeps what it has, so this must run
        // before clubs change leagues. Positions count from 1: the club in row 0 is stored as 1st.
        if (!club || club->division != record->id) continue;
        club->last_division = record->id;
        club->last_position = static_cast<std::int8_t>(i + 1);
    }
}

// Two filters pick the rows, and matching either is enough: fate_a picks rows whose fate differs
// from it, fate_b rows whose fate equals it, and -3 switches a filter off. A nonzero cap makes
// level a ceiling, zero makes it a floor. With level 2, a cap turns status 3 into 2 and leaves 1
// alone, while a floor turns 1 into 2 and leaves 3 alone.
void LEAGUE::limit_club_status(int level, int fate_a, int fate_b, int cap)
{
    for (const LEAGUE_TABLE_ROW& row : table.rows) {
        const bool selected = (fate_a != -3 && row.fate != fate_a) || (fate_b != -3 && row.fate == fate_b);
        CLUB* club = league_season_club_at(row.team);
        if (!selected || !club) continue;
        const int status = club->professional_status;
        if (cap ? status > level : status < level) club->professional_status = static_cast<std::int8_t>(level);
    }
}

// The league's team list: its table's teams, every group's in a league of groups.
void LEAGUE::review_team_managers()
{
    std::vector<std::int32_t> teams;
    get_team_list(teams);
    review_team_managers(teams);
}

void LEAGUE::review_team_managers(std::span<const std::int32_t> teams)
{
    const MANAGER_JOB_CALLS& jobs = service<MANAGER_JOB_CALLS>();
    if (!jobs.exists()) return;
    for (std::int32_t team : teams)
        if (const CLUB* club = league_season_club_at(team)) jobs.set_season_expectations(*club, 1);
}

// The fund needed for the bottom club to receive amount, the next one twice that, and so on up,
// matching the weights in pay_merit_money. For 20 teams the weights add up to 20 * 21 / 2 = 210,
// so an amount of 1000 gives 210000.
std::int32_t LEAGUE::total_merit_money(std::int32_t amount)
{
    if (team_count <= 0) {
        debug_text("LEAGUE::total_merit_money: competition %d has no teams", static_cast<int>(id()));
        REPORT_ERROR();
        return 0;
    }
    return amount * (team_count * (team_count + 1) / 2);
}

void LEAGUE::pay_merit_money()
{
    if (merit_paid) return;
    // Set before anything can fail, so a league gets one attempt at paying, even if that attempt
    // ends in an error below.
    merit_paid = 1;
    // Mode 2 pays nothing, and mode 3 hands the payment to the registered object's spare_hook.
    // Other modes share out the fund below.
    if (merit_mode == 2) return;
    if (merit_mode == 3) {
        COMP* registered = comp_object_count() > 0 ? get_comp_object(id()) : nullptr;
        if (!registered) {
            debug_text("LEAGUE::pay_merit_money: competition %d is not registered", static_cast<int>(id()));
            REPORT_ERROR();
            return;
        }
        registered->spare_hook(this);
        return;
    }
    // The smaller of the two counts keeps the loop inside the table when team_count is larger than
    // the number of rows.
    const int n = std::min<int>(team_count, static_cast<int>(table.size()));
    if (n <= 0) {
        debug_text("LEAGUE::pay_merit_money: competition %d has no teams", static_cast<int>(id()));
        REPORT_ERROR();
        return;
    }
    // Each place is worth one unit more than the place below. A fund of 1005 with 4 teams has
    // weights of 10 and a unit of 100, so the shares are 400, 300, 200 and 100, and the remaining
    // 5 is not paid out. A row without a club forfeits its share; it is not spread over the
    // others.
    const std::int32_t weights = n * (n + 1) / 2;
    const std::int32_t unit = prize_fund / weights;
    const FINANCE_SERVICES& finances = service<FINANCE_SERVICES>();
    for (int i = 0; i < n; ++i) {
        const std::int32_t amount = (n - i) * unit;
        CLUB* club = league_season_club_at(table[static_cast<std::size_t>(i)].team);
        if (!club) continue;
        finances.add_prize_money(*club, amount);
        if (amount > 1000) add_prize_money_news(club, amount, i + 1, 0, nullptr, -2);
    }
}

// With a previous_division, only clubs whose last_division is that competition are paid, so
// last_division must be up to date by then; null pays the whole table. While finances are not
// running, each payment is stored with its club's id for pay_held_tv_money to settle later.
void LEAGUE::pay_tv_money(std::int32_t amount, const CLUB_COMP* previous_division)
{
    const FINANCE_SERVICES& finances = service<FINANCE_SERVICES>();
    const bool running = finances.finances_running();
    for (const LEAGUE_TABLE_ROW& row : table.rows) {
        CLUB* club = league_season_club_at(row.team);
        if (!club || (previous_division && club->last_division != previous_division->id)) continue;
        if (!running) {
            held_tv_money.emplace_back(std::int32_t{club->id}, amount);
            continue;
        }
        finances.add_tv_income(*club, amount);
        add_tv_money_news(club, amount);
    }
}

void LEAGUE::pay_held_tv_money()
{
    const FINANCE_SERVICES& finances = service<FINANCE_SERVICES>();
    // The held payments are kept until finances run. They are then paid and cleared together, so
    // none is paid twice; an entry whose club is no longer found is dropped.
    if (!finances.finances_running()) return;
    for (const auto& [club_id, amount] : held_tv_money)
        if (CLUB* club = database_tables().clubs.get(club_id)) {
            finances.add_tv_income(*club, amount);
            add_tv_money_news(club, amount);
        }
    held_tv_money.clear();
}

// Takes the first three table rows as they stand, so the table must be in final order. Places
// missing from a short table go into the history as null.
void LEAGUE::record_winners()
{
    const std::size_t n = table.size();
    CLUB* champion = n > 0 ? league_season_club_at(table[0].team) : nullptr;
    CLUB* runner_up = n > 1 ? league_season_club_at(table[1].team) : nullptr;
    CLUB* third = n > 2 ? league_season_club_at(table[2].team) : nullptr;
    DATABASE_TABLES& tables = database_tables();
    if (champion && record && champion->division == record->id) {
        // The last nation_club_count entries of the club table are left out: with 1000 clubs of
        // which 200 are counted there, indexes 0 to 799 are visited. The sweep also wipes the
        // last_division values that record_final_positions set for this league, but keeps
        // last_position.
        const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
        for (std::int32_t c = 0; c < clubs; ++c)
            if (CLUB* club = tables.clubs.get(c); club && club->last_division == record->id) club->last_division = no_link;
    }
    CLUB* host = nullptr;
    COMP* registered = get_comp_object(id());
    if (registered && registered->has_host_nation())
        if (const NATION* chosen = choose_host_nation(id(), season_year)) host = get_national_team(chosen);
    add_comp_history_entry(*this, champion, runner_up, third, host);
}

// Returns 0 for any fate and leaves the addressee untouched, so report_team_fate then picks the
// recipients by fate.
int LEAGUE::update_staff_records(CLUB* team, int fate, int, std::uint8_t*, const FIXTURE*, MATCH_STATS_BLOCK*)
{
    if (!team) return 0;
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    if (fate == fate_champion) records.add_league_champions(*team, record);
    else if (fate == fate_promoted) records.add_promotion(*team, record, 100);
    else if (fate == fate_relegated) records.add_relegation(*team, record);
    return 0;
}

// Staff records are updated before the news store is looked up, so they change even when no news
// can be sent. Returns 0 when the fate is not reported and 1 otherwise, including when there is no
// news store.
int LEAGUE::report_team_fate(CLUB* team, int fate, int stage, const FIXTURE*, MATCH_STATS_BLOCK*)
{
    if (!team || is_friendly_league(record)) return 0;
    // 255 stands for no addressee chosen. If update_staff_records replaces it, the item is sent
    // once to that addressee, and the choice by fate is skipped.
    std::uint8_t addressee = 255;
    COMP* registered = get_comp_object(id());
    COMP* asked = registered ? registered : this;
    const int r = asked->update_staff_records(team, fate, stage, &addressee, nullptr, nullptr);
    if (r == -1) return 0;
    std::int32_t value = round_code;
    // Only a whole league, with stage_index -1, looks up the round code of the stage it was given.
    // The range check guards the direct index, and if no stage is found the league's own code
    // stays.
    if (stage_index == -1 && stage != -1) {
        if (const LEAGUE* s = league_stage(stage)) value = s->round_code;
        else if (stage >= 0 && static_cast<std::size_t>(stage) < stages.size() && stages[static_cast<std::size_t>(stage)])
            value = stages[static_cast<std::size_t>(stage)]->round_code;
    }
    NEWS* news = get_news();
    if (!news) return 1;
    NEWS_ITEM item(12);
    item.set_field(0, team->id);
    item.set_field(1, id());
    item.set_field(2, stage);
    item.set_field(3, fate);
    item.set_field(4, value);
    item.set_field(5, r);
    DATABASE_TABLES& tables = database_tables();
    const CLUB_COMP* parent = registered ? tables.comps.get(registered->parent_id) : nullptr;
    const CLUB_COMP* next = registered ? tables.comps.get(registered->next_id) : nullptr;
    if (addressee == 255) {
        switch (fate) {
        case fate_promoted:
            news->send_to_division_managers(&item, record);
            // A move between divisions concerns both: promotion is also told to the division
            // above, relegation to the one below. The -1 test keeps the result of a lookup with no
            // link from being used.
            if (registered && registered->parent_id != -1 && parent) news->send_to_division_managers(&item, parent);
            break;
        case fate_play_off:
        case fate_relegation_play_off: news->send_to_division_managers(&item, record); break;
        case fate_relegated:
            news->send_to_division_managers(&item, record);
            if (registered && registered->next_id != -1 && next) news->send_to_division_managers(&item, next);
            break;
        case fate_champion:
            // Champions of a top division are announced to managers across the nation, champions
            // of a lower one only within their division.
            if (parent_id == -1 && record) news->send_to_nation_managers(&item, tables.nations.get(record->nation));
            else news->send_to_division_managers(&item, record);
            break;
        case fate_top_6:
        case fate_top_7:
        case fate_safe:
        case -2: news->send_to_club_manager(&item, team); break;
        default: break;
        }
    } else {
        const NATION* nation = tables.nations.get(team->nation);
        news->send(&item, team, record, nation, nation ? tables.continents.get(nation->continent) : nullptr,
                   static_cast<std::int8_t>(addressee));
    }
    return 1;
}

// Numbers the clubs by the order sort_clubs_by_strength leaves them in; their place in the table
// has no effect. An entry without a club still uses up a number, so the positions given may have
// gaps.
void LEAGUE::rank_teams()
{
    if (!stats) {
        debug_text("LEAGUE::rank_teams: competition %d has no statistics", static_cast<int>(id()));
        REPORT_ERROR();
        return;
    }
    std::vector<CLUB*> clubs;
    for (const LEAGUE_TABLE_ROW& row : table.rows) clubs.push_back(league_season_club_at(row.team));
    sort_clubs_by_strength(std::span<CLUB*>(clubs));
    for (std::size_t i = 0; i < clubs.size(); ++i)
        if (clubs[i]) stats->set_team_position(clubs[i], static_cast<std::uint8_t>(i + 1));
}
