// The club records fed from outside the matches: league positions from the tables, the fees and season totals
// of transfers, and the players' career totals at a club.
#include "base/report.h"
#include "code/award/records/club_records.h"
#include "code/comp/comp.h"
#include "code/comp/key_nation.h"
#include "code/comp/league_table_row.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_store.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

namespace {

// The level of a competition (its reputation); a stored id at or beyond the competition count is no level.
int comp_level(std::int32_t comp_id)
{
    const CLUB_COMP* comp = database_tables().comps.get(comp_id);
    // An unknown competition gets -1, which ranks it below any competition with a reputation of 0
    // or more.
    return comp ? comp->reputation : -1;
}

bool stored_empty(std::int32_t comp_id) { return comp_id < 0 || comp_id >= database_tables().comps.count; }

}  // namespace

void CLUB_RECORDS::process_league_positions(COMP& league, int final)
{
    // Stages are refused because their tables are taken through the main competition below.
    if (league.stage_index != -1) {
        REPORT_ERROR();
        return;
    }
    DATABASE_TABLES& t = database_tables();
    const std::int32_t id = league.id();
    const int level = comp_level(id);
    // The league settles (sorts) its tables itself on the days it takes results in, before it calls here.
    const auto take = [&](COMP& stage) {
        const std::span<const LEAGUE_TABLE_ROW> rows = stage.table_rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            CLUB* club = t.clubs.get(rows[i].team);
            if (!club || rows[i].team < 0) continue;
            CLUB_RECORD_SET* season = get_season_records(club, 1);
            CLUB_RECORD_SET* modern = get_modern_day_records(club, 1);
            // The season set is fetched again after the modern-day call, so the pointer used below
            // is the most recently obtained one.
            season = get_season_records(club, 0);
            const CLUB_RECORD_INDEX* block = get_index(club);
            if (!season || !modern || !block) continue;
            // The row index is the position, counted from 0 at the top, which is why the tables
            // must already be sorted.
            const auto position = static_cast<std::int8_t>(i);
            const int seasons_completed = block->seasons_completed;
            // Asked only of a new modern-day record (the season's end): neither question changes anything.
            const auto reported = [&] {
                // News is for clubs managed by a human and for national teams, from the fifth
                // completed season on. The record itself is kept whether or not it is reported.
                return (service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0) || is_national_team(club)) &&
                       seasons_completed > 4;
            };
            // Kind 1 is the highest position and kind 2 the lowest; both go through the same tests
            // with the comparison turned round.
            for (int kind : {1, 2}) {
                if (!record_applies(kind, club, club_rec::modern_day)) continue;
                const bool high = kind == 1;
                const auto beats = [&](const LEAGUE_POSITION_RECORD& held, bool modern_scope) {
                    if (held.comp_id < 0 || (modern_scope && stored_empty(held.comp_id))) return true;
                    const int held_level = comp_level(held.comp_id);
                    // Within one competition the row index decides: index 1 beats a held 3 as the
                    // highest position, and 3 beats 1 as the lowest. An equal position leaves the
                    // record alone.
                    if (held.comp_id == id) return high ? position < held.position : position > held.position;
                    // Between competitions the reputation alone decides. Finishing 15th in a
                    // stronger division replaces a first place in a weaker one as the highest
                    // position.
                    return high ? held_level < level : held_level > level;
                };
                const LEAGUE_POSITION_RECORD now = high ? season->highest_position : season->lowest_position;
                if (beats(now, false)) (high ? season->highest_position : season->lowest_position) = LEAGUE_POSITION_RECORD{position, id, 0};
                // Before the final call just the season's records move, so a passing place in
                // mid-season does not enter the modern-day set.
                if (!final) continue;
                const LEAGUE_POSITION_RECORD ever = high ? modern->highest_position : modern->lowest_position;
                if (!beats(ever, true)) continue;
                (high ? modern->highest_position : modern->lowest_position) =
                    LEAGUE_POSITION_RECORD{position, id, get_club_season_year(club)};
                if (reported()) queue_once(club->id, kind);
            }
        }
    };
    take(league);
    // Stages count while they are leagues with as many teams as the main table. The first that
    // differs ends the walk, since positions in a smaller group would not compare.
    for (int s = 0; s <= league.last_stage && static_cast<std::size_t>(s) < league.stages.size(); ++s) {
        COMP* stage = league.stages[static_cast<std::size_t>(s)].get();
        if (!stage || stage->kind != comp_kind_league || stage->team_count != league.team_count) break;
        take(*stage);
    }
}

bool CLUB_RECORDS::is_record_fee(const CLUB& buyer, std::int32_t fee, int strict)
{
    CLUB_RECORD_SET* modern = get_modern_day_records(&buyer, 1);
    if (!modern) return false;
    // Held in 64 bits because the reputation is squared below.
    const std::int64_t reputation = buyer.reputation;
    // The lowest fee considered grows with the club: reputation 5000 asks for at least 750,000.
    if (fee < reputation * 50 + 500000) return false;
    // The strict test adds a floor that rises with the square: reputation 5000 gives 25,000,000 x
    // 0.1 = 2,500,000.
    if (strict && fee < static_cast<std::int64_t>(static_cast<double>(reputation * reputation) * 0.1)) return false;
    return fee != 0 && fee > modern->fee_paid.fee;
}

void CLUB_RECORDS::add_transfer_fee(const STAFF& player, const CLUB& buyer, std::int32_t fee, int part_exchange)
{
    DATABASE_TABLES& t = database_tables();
    get_season_records(&buyer, 1);
    get_modern_day_records(&buyer, 1);
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(player);
    if (!contract) return;
    // The seller is read from the player's present contract, so this has to run before the
    // contract passes to the buyer.
    CLUB* seller = t.clubs.get(contract->club);
    const DATE today = game_state().today;
    FEE_RECORD record{};
    record.fee = fee;
    create_staff_name_record(player, record.person);
    record.date = today;
    record.part_exchange = static_cast<std::int8_t>(part_exchange ? 1 : 0);
    // Enters the fee for one club and returns true only for a new modern-day record that is also
    // large enough for news. The shared record gets its other_club on each call.
    const auto enter = [&](const CLUB& club, bool paid, std::int32_t other) {
        CLUB_RECORD_SET* season = get_season_records(&club, 1);
        CLUB_RECORD_SET* modern = get_modern_day_records(&club, 1);
        season = get_season_records(&club, 0);
        if (!season || !modern || fee == 0) return false;
        const std::int32_t held = paid ? season->fee_paid.fee : season->fee_received.fee;
        // The season's record is a gate for the modern-day one: a fee that does not exceed it goes
        // no further. Equal fees leave the first holder in place.
        if (fee <= held) return false;
        record.other_club = other;
        (paid ? season->fee_paid : season->fee_received) = record;
        const std::int32_t best = paid ? modern->fee_paid.fee : modern->fee_received.fee;
        if (best >= fee) return false;
        (paid ? modern->fee_paid : modern->fee_received) = record;
        // Decides the news alone, as both records are already written: with reputation 5000 the
        // fee must reach 5,300,000.
        return fee >= static_cast<std::int64_t>(club.reputation) * 1000 + 300000;
    };
    // A player without a known selling club still counts for the buyer, with -1 as the other club.
    // The chairman takes to the player only when the fee makes news.
    if (enter(buyer, true, seller ? seller->id : -1)) {
        queue_once(buyer.id, 28);
        add_favourite_staff(t.staff.get(buyer.chairman), &player, 1);
    }
    if (seller && enter(*seller, false, buyer.id)) queue_once(seller->id, 29);
}

void CLUB_RECORDS::add_transfer_totals(std::int32_t fee, const CLUB* paying, const CLUB* receiving)
{
    if (!paying || !receiving) return;
    const auto add = [&](const CLUB& club, bool income) {
        CLUB_RECORD_SET* season = get_season_records(&club, 1);
        CLUB_RECORD_SET* modern = get_modern_day_records(&club, 1);
        season = get_season_records(&club, 0);
        if (!season || !modern) return;
        const std::int16_t year = get_club_season_year(&club);
        SEASON_VALUE_RECORD now = income ? season->income : season->spending;
        // -1 means nothing booked yet, so the first fee replaces it: fees of 200 and 300 give 200
        // and then 500, not 499.
        now.value = now.value == -1 ? fee : now.value + fee;
        now.season = 0;
        (income ? season->income : season->spending) = now;
        const SEASON_VALUE_RECORD best = income ? modern->income : modern->spending;
        // The running total is compared after each transfer, so a modern-day record can be raised
        // several times in one season.
        if (now.value <= best.value) return;
        // The news threshold for reputation 5000 is 5,500,000. For income, the year stored with
        // the record keeps later transfers of the same season from being reported again.
        const std::int64_t threshold = static_cast<std::int64_t>(club.reputation) * 1000 + 500000;
        if (income ? (now.value >= threshold && best.season != year) : best.value >= threshold)
            queue_once(club.id, income ? 31 : 30);
        (income ? modern->income : modern->spending) = SEASON_VALUE_RECORD{now.value, year};
    };
    add(*receiving, true);
    add(*paying, false);
}

int CLUB_RECORDS::set_career_totals(const STAFF* person, const CLUB* club, int appearances, int goals)
{
    if (!person || !club) {
        REPORT_ERROR();
        return 0;
    }
    CLUB_RECORD_SET* modern = get_modern_day_records(club, 1);
    if (!modern) return 0;
    PLAYER_TOTAL_RECORD entry{};
    create_staff_name_record(*person, entry.person);
    // A count of -1 is an empty record and takes any total, even 0; otherwise the new total must
    // be higher. No news is queued for totals set here.
    if (record_applies(23, club, club_rec::modern_day) && (modern->league_apps.count == -1 || modern->league_apps.count < appearances)) {
        entry.count = static_cast<std::int16_t>(appearances);
        modern->league_apps = entry;
    }
    if (record_applies(24, club, club_rec::modern_day) && (modern->league_goals.count == -1 || modern->league_goals.count < goals)) {
        // The entry is used again with the same name; the appearance record already has its own
        // copy.
        entry.count = static_cast<std::int16_t>(goals);
        modern->league_goals = entry;
    }
    return 1;
}
