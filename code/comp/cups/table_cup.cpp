// The knock-out cup that runs a cup row.
#include "code/comp/cups/table_cup.h"

#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/services/continental_places.h"
#include "code/services/service_slot.h"

// Runs a cup from its CUP_ROW: the row's values are copied into the cup, its hooks are asked first
// for the entry list and the rounds, and its walks and round table serve where no hook is set. The
// substitute rules are copied again after a restore and after the base class's rule setup, so the
// row has the last word. LATE_ENTRY_CUP adds a season planned without clubs, which daily_update
// fills once the continental places are known.
TABLE_CUP::TABLE_CUP(const CUP_ROW& cup_row) : row(cup_row)
{
    walkover_empty_places = 1;
    substitutes = row.substitutes;
    substitutions = row.substitutions;
    entrant_total = row.entrants;
    pot = row.pot;
}

// Virtual calls made by open_row from here stop at TABLE_CUP, so a class with overrides of its own
// opens from its own constructor.
TABLE_CUP::TABLE_CUP(const CUP_ROW& cup_row, std::int16_t season_year, CLUB_COMP* record) : TABLE_CUP(cup_row)
{
    open_row(season_year, record);
}

TABLE_CUP::~TABLE_CUP() = default;

void TABLE_CUP::open_row(std::int16_t season_year, CLUB_COMP* competition)
{
    open(season_year, competition, row.ruling_body, row.go_on_short);
    // The row's match rules hold whatever the state file said.
    substitutes = row.substitutes;
    substitutions = row.substitutions;
}

// True also when there is nothing to do: a running cup, a call outside the evening, or places not
// yet computed for this season.
bool TABLE_CUP::enter_once_places_known(int evening)
{
    if (running != 0 || evening == 0) return true;
    if (service<CONTINENTAL_PLACES_SERVICES>().last_computed_year() != season_year) return true;
    return enter_late_clubs();
}

void LATE_ENTRY_CUP::open_late_entry_season(std::int16_t season_year, CLUB_COMP* record)
{
    // A restore returns before the zeroing, so a restored late_entrants is kept.
    if (restore_late_entry_cup(season_year, record, row.ruling_body)) return;
    late_entrants = 0;
    if (plan_late_entry_season()) make_statistics();
}

bool LATE_ENTRY_CUP::plan_late_entry_season()
{
    const int places = places_of(season_year);
    if (places >= 0) entrant_total = places;
    return plan_unentered_season();
}

void LATE_ENTRY_CUP::start_new_season()
{
    clear_season();
    running = 0;
    plan_late_entry_season();
}

bool LATE_ENTRY_CUP::daily_update(const DATE& today, int evening)
{
    if (!enter_once_places_known(evening)) return false;
    return CUP::daily_update(today, evening);
}

void LATE_ENTRY_CUP::save_extra_to_disk(std::vector<std::uint8_t>& out) { out.push_back(static_cast<std::uint8_t>(late_entrants)); }

int LATE_ENTRY_CUP::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    return load_late_entrants(rest, late_entrants, name_);
}

int TABLE_CUP::setup_rules()
{
    const int result = NATIONAL_CUP::setup_rules();
    substitutes = row.substitutes;
    substitutions = row.substitutions;
    return result;
}

void TABLE_CUP::walk_entry_rows(ENTRY_LIST& list, std::span<const ENTRY_ROW> walks) const
{
    const std::int32_t nation = record ? record->nation : -1;
    for (const ENTRY_ROW& walk : walks) {
        const std::int32_t division = walk.division ? *walk.division : -1;
        int taken = 0;
        // The limit counts clubs that went in, not clubs looked at, so one that add refuses costs
        // nothing; limit 0 takes none. Without a known nation own_nation filters nothing.
        for (std::int32_t c = 0; c < club_table_clubs() && !list.full() && (walk.limit < 0 || taken < walk.limit); ++c) {
            const CLUB* club = club_at(c);
            if (!club || !club_in_division(*club, division)) continue;
            if (walk.own_nation && nation >= 0 && club->nation != nation) continue;
            taken += list.add(club, walk.seed) ? 1 : 0;
        }
    }
}

int TABLE_CUP::set_teams()
{
    if (row.set_teams) return row.set_teams(*this);
    ENTRY_LIST list(entrants, entrant_total);
    walk_entry_rows(list, row.entry);
    return close_list(list);
}

std::vector<CUP_ROUND> TABLE_CUP::round_rows()
{
    if (row.round_rows) return row.round_rows(*this);
    return make_round_rows(row.rounds, season_year);
}
