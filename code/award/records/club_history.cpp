/*
 * Keeps a chain of past league rows and a chain of cup results for each club in two temporary
 * files. A main competition handed in for recording becomes league entries or, if it is not a club
 * league, at most one cup entry per club, appended to the clubs' chains. The readers put seasons
 * still in play first and then walk the stored chain backwards, so their lists run newest first.
 * The chain offsets lead into the files and are what the saved game holds. They are sized by the
 * club count of the database, which has to be loaded before the history is constructed.
 */
#include "code/award/records/club_history.h"

#include <algorithm>
#include <cstring>

#include "base/blob_list.h"
#include "base/file_llist.h"
#include "base/os.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "base/zip_file.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup.h"
#include "code/comp/league.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/calendar_calls.h"
#include "code/services/service_slot.h"

namespace {

// Not owned here: whoever creates the history registers it with set_club_history, and the
// destructor takes it out again.
CLUB_HISTORY* running_history = nullptr;

bool is_friendly_comp(std::int32_t id) { return service<FRIENDLY_CALLS>().is_friendly(id); }

LEAGUE* league_at(COMP& comp, int index)
{
    // Index -1 is the competition itself and an index past last_stage gives null. The cast turns
    // both a null and a stage that is not a league into null, so callers have one test to make.
    COMP* stage = index == -1 ? &comp : (index <= comp.last_stage ? comp.get_stage(index) : nullptr);
    return dynamic_cast<LEAGUE*>(stage);
}

CLUB_LEAGUE_HISTORY league_entry(std::int32_t comp_id, std::int16_t season, int position, const LEAGUE_TABLE_ROW& row)
{
    CLUB_LEAGUE_HISTORY e;
    e.comp_id = comp_id;
    e.season_year = season;
    e.position = static_cast<std::int8_t>(position);
    // One copy fills the fields from spare to points, so their order and sizes have to match
    // TABLE_TOTALS. The three fields set above lie in the first seven bytes, ahead of the copied
    // range.
    std::memcpy(reinterpret_cast<std::uint8_t*>(&e) + offsetof(CLUB_LEAGUE_HISTORY, spare),
                reinterpret_cast<const std::uint8_t*>(&row) + offsetof(LEAGUE_TABLE_ROW, overall), sizeof(TABLE_TOTALS));
    return e;
}

std::unique_ptr<BLOB_LIST> newest_first(std::unique_ptr<BLOB_LIST> chain, BLOB_LIST& out, std::int16_t size)
{
    // Entries are appended in the order they are recorded, so going from the tail by previous
    // gives the latest first. The callers drop the returned chain at once, so nothing may go on
    // using its nodes.
    if (chain)
        for (BLOB_NODE* node = chain->tail; node; node = node->previous) out.add(node->item(), size);
    return chain;
}

}  // namespace

CLUB_HISTORY* get_club_history() { return running_history; }
void set_club_history(CLUB_HISTORY* history) { running_history = history; }

// Compares instead of subtracting, which could overflow for ids far apart.
int compare_competition_ids(const std::int32_t* a, const std::int32_t* b) { return *a < *b ? -1 : *a > *b ? 1 : 0; }

CLUB_HISTORY::CLUB_HISTORY()
    : league_file_(std::make_unique<FILE_LLIST>(get_data_path("ZEV_TEMP", club_league_history_file),
                                                static_cast<std::int32_t>(sizeof(CLUB_LEAGUE_HISTORY)))),
      cup_file_(std::make_unique<FILE_LLIST>(get_data_path("ZEV_TEMP", club_cup_history_file),
                                             static_cast<std::int32_t>(sizeof(CLUB_CUP_HISTORY)))),
      chains_(static_cast<std::size_t>(std::max(0, database_tables().clubs.count)), CLUB_HISTORY_CHAINS{-1, -1, -1, -1})
{
}

CLUB_HISTORY::~CLUB_HISTORY()
{
    // Clears the pointer just for the registered object, so destroying an older history does not
    // unregister a newer one.
    if (running_history == this) running_history = nullptr;
}

CLUB_HISTORY_CHAINS CLUB_HISTORY::chains(std::int32_t club) const
{
    // An id out of range reads like a club with empty chains, which spares the readers a check of
    // their own.
    if (club < 0 || static_cast<std::size_t>(club) >= chains_.size()) return {-1, -1, -1, -1};
    return chains_[static_cast<std::size_t>(club)];
}

void CLUB_HISTORY::append_league(std::int32_t club, const CLUB_LEAGUE_HISTORY& entry)
{
    if (club < 0 || static_cast<std::size_t>(club) >= chains_.size()) return;
    CLUB_HISTORY_CHAINS& c = chains_[static_cast<std::size_t>(club)];
    // The two offsets are passed by address because a new node changes them: the last one each
    // time, the first one when the chain was empty.
    league_file_->add_node(&c.league_first, &c.league_last, &entry);
}

void CLUB_HISTORY::append_cup(std::int32_t club, const CLUB_CUP_HISTORY& entry)
{
    if (club < 0 || static_cast<std::size_t>(club) >= chains_.size()) return;
    CLUB_HISTORY_CHAINS& c = chains_[static_cast<std::size_t>(club)];
    cup_file_->add_node(&c.cup_first, &c.cup_last, &entry);
}

// Returns 1 when the competition was handled and 0 when it was refused. Each call appends, so a
// season should be handed in once, or its rows will stand twice in the chains.
int CLUB_HISTORY::add_season_history(COMP* comp)
{
    if (!comp || comp->stage_index != -1) {
        REPORT_ERROR();
        return 0;
    }
    const std::int32_t id = comp->id();
    if (id < 0 || is_friendly_comp(id)) return 0;
    if (is_club_league(id)) {
        const bool polish = id == POLISH_FIRST_DIVISION;
        league_file_->begin_batch();
        for (int s = -1; s <= comp->last_stage; ++s) {
            LEAGUE* stage = league_at(*comp, s);
            // The first stage that is not a league ends the walk, so league stages behind it are
            // not recorded.
            if (!stage) break;
            // The Polish first division is recorded from stage 1 alone; elsewhere a stage needs at
            // least 8 match days. A club in two such stages gets an entry for each.
            if (polish ? s != 1 : stage->match_day_count <= 7) continue;
            // The row index becomes the stored position, so the table must be in order before the
            // rows are read.
            stage->sort_table();
            const std::span<const LEAGUE_TABLE_ROW> rows = stage->table_rows();
            for (std::size_t r = 0; r < rows.size(); ++r) {
                CLUB_LEAGUE_HISTORY e = league_entry(id, comp->season_year, static_cast<int>(r), rows[r]);
                // Raises the played count alone: 16 matches in the table are stored as 30, while
                // won, drawn, lost, goals and points stay as the stage has them.
                if (polish) e.played = static_cast<std::int8_t>(e.played + 14);
                append_league(rows[r].team, e);
            }
        }
        league_file_->end_batch();
        return 1;
    }
    std::vector<char> done(chains_.size(), 0);
    const auto record = [&](std::int32_t club, std::int8_t place, std::int16_t stage, std::int16_t round) {
        // The first record of a club wins and later ones are ignored. Together with the backward
        // walk below this keeps its furthest point.
        if (club < 0 || static_cast<std::size_t>(club) >= done.size() || done[static_cast<std::size_t>(club)]) return;
        done[static_cast<std::size_t>(club)] = 1;
        append_cup(club, CLUB_CUP_HISTORY{id, comp->season_year, place, stage, round});
    };
    cup_file_->begin_batch();
    // Runs from the last stage down to the competition itself (-1). Going forwards would record
    // clubs at their earliest appearance instead.
    for (int s = comp->last_stage; s >= -1; --s) {
        COMP* stage = s == -1 ? comp : comp->get_stage(s);
        if (!stage) continue;
        if (auto* league = dynamic_cast<LEAGUE*>(stage)) {
            // Row order does not matter here, since the fate is stored and not the position, so
            // the table is not sorted first.
            for (const LEAGUE_TABLE_ROW& row : league->table_rows())
                record(row.team, static_cast<std::int8_t>(row.fate), stage->round_code, -1);
        } else if (auto* cup = dynamic_cast<CUP*>(stage)) {
            const std::span<const CUP_ENTRANT> entrants = cup->cup_entrants();
            // Later rounds come first, so a club beaten in the last round is recorded there and
            // its ties in earlier rounds are passed over.
            for (int r = static_cast<int>(cup->tie_table.size()) - 1; r >= 0; --r)
                for (const CUP_TIE& tie : cup->tie_table[static_cast<std::size_t>(r)])
                    for (const std::int16_t entrant : {tie.home_entrant, tie.away_entrant}) {
                        // Ties hold indexes into the entrant list, not club ids; an index outside
                        // the list is skipped.
                        if (entrant < 0 || static_cast<std::size_t>(entrant) >= entrants.size()) continue;
                        const CUP_ENTRANT& e = entrants[static_cast<std::size_t>(entrant)];
                        const std::int8_t place = e.place >= 1 && e.place <= 3 ? e.place : 0;
                        record(e.team, place, stage->round_code, cup->cup_round_code(r));
                    }
        }
    }
    cup_file_->end_batch();
    return 1;
}

std::unique_ptr<BLOB_LIST> CLUB_HISTORY::get_league_history(const CLUB* club) const
{
    if (!club) {
        REPORT_ERROR();
        return nullptr;
    }
    auto list = std::make_unique<BLOB_LIST>();
    CLUB_LEAGUE_HISTORY row{};
    std::int32_t completed = 0;
    // A season still in play heads the list; a completed one is left to the stored chain, so that
    // it does not appear twice.
    if (get_current_league_row(club, row, completed, nullptr, 0) && !completed) list->add(&row, sizeof row);
    const CLUB_HISTORY_CHAINS c = chains(club->id);
    if (c.league_first >= 0 && c.league_last >= 0)
        newest_first(league_file_->get_nodes(c.league_first, c.league_last), *list, sizeof(CLUB_LEAGUE_HISTORY));
    // A club without any history gives null, not an empty list.
    if (list->count == 0) return nullptr;
    return list;
}

std::unique_ptr<BLOB_LIST> CLUB_HISTORY::get_cup_history(const CLUB* club) const
{
    if (!club) {
        REPORT_ERROR();
        return nullptr;
    }
    auto list = std::make_unique<BLOB_LIST>();
    const DATABASE_TABLES& t = database_tables();
    for (std::int32_t id = 0; id < t.comps.allocated(); ++id) {
        COMP* comp = get_comp_object(id);
        // Takes main competitions still in play that are neither club leagues nor friendlies, the
        // same kinds that add_season_history stores as cup entries.
        if (!comp || comp->stage_index != -1 || comp->chain_completed() || is_club_league(id) || is_friendly_comp(id)) continue;
        std::int16_t stage = -1, round = -1;
        std::uint8_t place = 0;
        comp->find_team_progress(club, &stage, &round, &place);
        // The stage keeps its starting value of -1 when no progress was reported for the club, and
        // the competition is then left out.
        if (stage < 0) continue;
        const CLUB_CUP_HISTORY e{id, comp->season_year, static_cast<std::int8_t>(place), stage, round};
        list->add(&e, sizeof e);
    }
    const CLUB_HISTORY_CHAINS c = chains(club->id);
    if (c.cup_first >= 0 && c.cup_last >= 0)
        newest_first(cup_file_->get_nodes(c.cup_first, c.cup_last), *list, sizeof(CLUB_CUP_HISTORY));
    if (list->count == 0) return nullptr;
    return list;
}

std::unique_ptr<BLOB_LIST> CLUB_HISTORY::get_history_competitions(const BLOB_LIST* list)
{
    if (!list) return nullptr;
    std::vector<std::int32_t> ids;
    for (BLOB_NODE* node = list->head; node; node = node->next) {
        std::int32_t id;
        // Reads just the leading int32, so league and cup lists both work, as both entry types
        // begin with comp_id. Copying the bytes makes no demand on the alignment of the item.
        std::memcpy(&id, node->item(), sizeof id);
        // Keeps one of each id: entries for 7, 3, 7 come out as 3, 7 after the sort.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end(), [](std::int32_t a, std::int32_t b) { return compare_competition_ids(&a, &b) < 0; });
    if (ids.empty()) return nullptr;
    auto out = std::make_unique<BLOB_LIST>();
    for (const std::int32_t id : ids) out->add(&id, sizeof id);
    return out;
}

int get_current_league_row(const CLUB* club, CLUB_LEAGUE_HISTORY& row, std::int32_t& completed, COMP** stage_out, int flag)
{
    if (!club) {
        REPORT_ERROR();
        return 0;
    }
    std::int32_t league_id = club->division;
    // With the flag set, a Brazilian club is looked up in its other division from 2 January to 19
    // May, both limits being strict. The test for BRAZIL >= 0 keeps an unset nation id from
    // matching a club whose nation is -1.
    if (flag && club->nation == BRAZIL && BRAZIL >= 0) {
        const int day = game_state().today.day;
        const std::uint16_t year = game_state().today.year;
        if (day > DATE::DATE_from_dmy(1, 1, year).day && day < DATE::DATE_from_dmy(20, 5, year).day) league_id = club->other_division;
    }
    COMP* comp = get_comp_object(league_id);
    if (league_id < 0 || !comp) return 0;
    const bool argentine = league_id == ARGENTINE_PREMIER_DIVISION;
    const int minimum = league_id == POLISH_FIRST_DIVISION ? 0 : 7;
    LEAGUE* taken = nullptr;
    const LEAGUE_TABLE_ROW* taken_row = nullptr;
    // Looks at the latest stage first; for the Argentine premier division it looks at the main
    // table alone.
    for (int s = argentine ? -1 : comp->last_stage; s >= -1; --s) {
        LEAGUE* stage = league_at(*comp, s);
        if (!stage || stage->match_day_count <= minimum) continue;
        stage->sort_table();
        const LEAGUE_TABLE_ROW* found = stage->find_table_row(club->id);
        if (!found) continue;
        taken = stage;
        taken_row = found;
        // A row with no match played is held provisionally while earlier stages are tried. With 0
        // played in stage 1 and 12 in stage 0, stage 0 is taken; if no earlier stage holds the
        // club, stage 1 stays. The American league takes the first row found.
        if (league_id == AMERICAN_MAJOR_LEAGUE || s == -1 || found->overall.played > 0) break;
    }
    if (!taken) return 0;
    const int position = taken->find_row_index(club->id);
    row = league_entry(league_id, taken->season_year, position, *taken_row);
    // Tells of the whole competition, not of the stage the row came from. Row and completed are
    // written only on success.
    completed = static_cast<std::int8_t>(comp->is_completed(1, 1) ? 1 : 0);
    if (stage_out) *stage_out = taken;
    return 1;
}

std::vector<std::uint8_t> CLUB_HISTORY::write_member() const
{
    STATE_STREAM out;
    // The layout is an int32 count followed by 16 bytes per club.
    std::size_t n = chains_.size();
    out.count<std::int32_t>(n, n, "club count");
    out.records(chains_, n, "club history chains");
    return out.take();
}

bool CLUB_HISTORY::read_member(std::span<const std::uint8_t> bytes)
{
    const std::size_t clubs = static_cast<std::size_t>(std::max(0, database_tables().clubs.count));
    STATE_STREAM in(bytes, club_history_member);
    std::size_t n = 0;
    // Read into a separate vector, so that a refused member leaves the present chains as they
    // were.
    std::vector<CLUB_HISTORY_CHAINS> read;
    // A club count other than the database's is a damaged member.
    if (in.count<std::int32_t>(n, clubs, "club count", sizeof(CLUB_HISTORY_CHAINS)) && n != clubs) in.fail("club count", static_cast<long long>(n));
    in.records(read, n, "club history chains");
    in.expect_end();
    // -1 marks an empty chain, so any offset below it means damage.
    for (const CLUB_HISTORY_CHAINS& c : read)
        if (c.league_first < -1 || c.league_last < -1 || c.cup_first < -1 || c.cup_last < -1) in.fail("chain offset", c.league_first);
    if (!in.ok()) {
        debug_text("CLUB_HISTORY::load_from_disk() : %s", in.error().c_str());
        REPORT_ERROR();
        return false;
    }
    chains_ = std::move(read);
    return true;
}

int CLUB_HISTORY::load_from_disk(ZIP_ARCHIVE& archive)
{
    std::vector<std::uint8_t> bytes;
    // Four bytes for the count plus 16 per club: 1000 clubs allow 16004 bytes.
    const std::size_t limit = 4 + chains_.size() * sizeof(CLUB_HISTORY_CHAINS);
    if (!read_saved_game_member(archive, club_history_member, limit, bytes, "CLUB_HISTORY::load_from_disk")) return 0;
    return read_member(bytes) ? 1 : 0;
}

int CLUB_HISTORY::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = write_member();
    return write_saved_game_member(archive, club_history_member, bytes.data(), bytes.size(), "CLUB_HISTORY::save_to_disk");
}
