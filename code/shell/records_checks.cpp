// The invariant checker's rule on the records and histories.
#include "code/shell/invariants.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "base/blob_list.h"
#include "base/os.h"
#include "code/award/records/club_history.h"
#include "code/award/records/staff_records.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup.h"
#include "code/comp/cup_calls.h"
#include "code/comp/league.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

std::string line_of(const char* format, long a, long b = 0, long c = 0)
{
    char text[200];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

std::int64_t file_size_of(const char* name)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(native_path(get_data_path("ZEV_TEMP", name)), error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

// An empty chain, or both offsets on a slot (record and next link) inside the file.
bool chain_fits(std::int32_t first, std::int32_t last, std::int64_t slot, std::int64_t size)
{
    if (last < 0) return first >= -1;
    const auto inside = [&](std::int32_t offset) { return offset >= 0 && offset % slot == 0 && offset + slot <= size; };
    return inside(first) && inside(last);
}

bool chain_has(const BLOB_LIST* list, std::size_t kind_offset, std::uint8_t kind, int id_offset, std::int32_t id)
{
    for (const BLOB_NODE* n = list ? list->head : nullptr; n; n = n->next) {
        const auto* bytes = static_cast<const std::uint8_t*>(n->item());
        if (bytes[kind_offset] == kind && entry_field(bytes, id_offset) == id) return true;
    }
    return false;
}

// The date of the latest club entry of the kind naming the id at the offset; false when the chain has none.
bool chain_date(const BLOB_LIST* list, std::uint8_t kind, int id_offset, std::int32_t id, DATE& when)
{
    bool found = false;
    for (const BLOB_NODE* n = list ? list->head : nullptr; n; n = n->next) {
        const auto* bytes = static_cast<const std::uint8_t*>(n->item());
        if (bytes[offsetof(CLUB_EVENT_ENTRY, kind)] == kind && entry_field(bytes, id_offset) == id) {
            RECORD_DATE date{};
            std::memcpy(&date, bytes + offsetof(CLUB_EVENT_ENTRY, date), sizeof date);
            if (!found || when < DATE(date)) when = DATE(date);
            found = true;
        }
    }
    return found;
}

}  // namespace

void INVARIANT_CHECKER::check_records(std::vector<std::string>& found)
{
    STAFF_RECORDS* records = get_staff_records();
    CLUB_HISTORY* history = get_club_history();
    DATABASE_TABLES& t = database_tables();
    if (records) {
        const std::int64_t staff_size = file_size_of(staff_history_file_name), club_size = file_size_of(club_history_file_name);
        for (std::int32_t s = 0; s < t.staff.count; ++s)
            if (const HISTORY_CHAIN c = records->staff_chain(s); !chain_fits(c.first, c.last, sizeof(STAFF_HISTORY_ENTRY) + 4, staff_size))
                found.push_back(line_of("staff history chain of person %ld outside its file (%ld, %ld)", s, c.first, c.last));
        for (std::int32_t k = 0; k < t.clubs.count; ++k)
            if (const HISTORY_CHAIN c = records->club_chain(k); !chain_fits(c.first, c.last, sizeof(CLUB_EVENT_ENTRY) + 4, club_size))
                found.push_back(line_of("club history chain of club %ld outside its file (%ld, %ld)", k, c.first, c.last));
    }
    if (history) {
        const std::int64_t league_size = file_size_of(club_league_history_file), cup_size = file_size_of(club_cup_history_file);
        for (std::int32_t k = 0; k < history->club_count(); ++k) {
            const CLUB_HISTORY_CHAINS c = history->chains(k);
            if (!chain_fits(c.league_first, c.league_last, sizeof(CLUB_LEAGUE_HISTORY) + 4, league_size) ||
                !chain_fits(c.cup_first, c.cup_last, sizeof(CLUB_CUP_HISTORY) + 4, cup_size))
                found.push_back(line_of("season history chains of club %ld outside their files", k));
        }
    }
    if (!records || !history) return;
    for (std::int32_t id = 0; id < comp_object_count(); ++id) {
        COMP* comp = get_comp_object(id);
        if (!comp || comp->stage_index != -1) continue;
        // Only a season seen running and then closed during the run is checked, once.
        if (!comp->season_closed) {
            record_seasons_seen_.insert({id, comp->season_year});
            continue;
        }
        if (record_seasons_seen_.erase({id, comp->season_year}) == 0) continue;
        if (auto* league = dynamic_cast<LEAGUE*>(comp); league && is_club_league(id)) {
            const bool whole = league->match_day_count > 7 && id != POLISH_FIRST_DIVISION && league->last_stage == -1;
            for (const LEAGUE_TABLE_ROW& row : league->table_rows()) {
                const CLUB* club = t.clubs.get(row.team);
                if (!club) continue;
                if (whole) {
                    const CLUB_HISTORY_CHAINS c = history->chains(club->id);
                    int rows = 0;
                    std::unique_ptr<BLOB_LIST> list;
                    if (c.league_last >= 0) list = history->get_league_history(club);
                    for (const BLOB_NODE* n = list ? list->head : nullptr; n; n = n->next) {
                        const auto* e = static_cast<const CLUB_LEAGUE_HISTORY*>(n->item());
                        if (e->comp_id == id && e->season_year == comp->season_year) ++rows;
                    }
                    if (rows != 1)
                        found.push_back(line_of("club %ld has %ld league history rows for competition %ld's closed season",
                                                club->id, rows, id));
                }
                if (whole && row.fate == fate_champion) {
                    std::unique_ptr<BLOB_LIST> chain = records->get_club_history(club, history_honours);
                    DATE awarded;
                    if (!chain_date(chain.get(), history_kind::league_champions, 9, id, awarded))
                        found.push_back(line_of("champion club %ld has no title of competition %ld in its history", club->id, id));
                    // He took the club over before the title was awarded (a league with play-offs awards it
                    // when its regular season ends, before its last result): by his career's job when it is
                    // this club (a coach or player of the club made its manager later joined it long before).
                    const STAFF* manager = t.staff.get(club->manager);
                    DATE took_over = manager ? DATE(manager->club_joined) : DATE();
                    // Read without the career lookup, which brings the career up to date (a check that changed
                    // the game would make a checked run differ from an unchecked one).
                    const int index = manager ? records->career_index(*manager) : -1;
                    const auto careers = records->careers();
                    if (index >= 0 && static_cast<std::size_t>(index) < careers.size() && careers[static_cast<std::size_t>(index)].person == manager->id &&
                        careers[static_cast<std::size_t>(index)].current_club == club->id)
                        took_over = DATE(careers[static_cast<std::size_t>(index)].job_start);
                    if (manager && took_over < awarded) {
                        std::unique_ptr<BLOB_LIST> own = records->get_staff_history(manager, history_honours);
                        if (!chain_has(own.get(), offsetof(STAFF_HISTORY_ENTRY, kind), history_kind::league_champions, 13, id))
                            found.push_back(line_of("the manager of champion club %ld has no title of competition %ld", club->id, id));
                    }
                }
            }
        } else if (auto* cup = dynamic_cast<CUP*>(comp);
                   cup && cup->stage_count == 0 && cup->round_count > 1 && comp->scope == comp_scope_domestic &&
                   !is_friendly_competition(id)) {
            // A domestic knock-out cup of several rounds (a one-off final such as a super cup keeps no honours;
            // a continental cup may have several winners of its last round, as the Intertoto Cup has; a friendly
            // tournament's matches are friendlies, which record no honours).
            for (const CUP_ENTRANT& entrant : cup->cup_entrants()) {
                if (entrant.place != 1) continue;
                const CLUB* club = t.clubs.get(entrant.team);
                std::unique_ptr<BLOB_LIST> chain = club ? records->get_club_history(club, history_honours) : nullptr;
                if (club && !chain_has(chain.get(), offsetof(CLUB_EVENT_ENTRY, kind), history_kind::cup_winners, 9, id))
                    found.push_back(line_of("cup winner %ld has no win of competition %ld in its history", club->id, id));
            }
        }
    }
}
