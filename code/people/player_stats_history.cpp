// The statistics history: archiving a spell, the season roll-over, and the history table of past seasons.
#include <algorithm>
#include <cstring>

#include "base/blob_list.h"
#include "base/file_llist.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/people/player_stats.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"

namespace {

DATABASE_TABLES& db() { return database_tables(); }

// Records of one spell lie together as a block, one per scope, with scope s at offset s - 1. The
// table code steps by this size to stay on the same scope.
constexpr std::size_t block = stats_scope_count;
// Used both as the initial reservation and as the size beyond which no more gap years are filled
// in. It does not cap the table itself, as recorded spells are still appended.
constexpr std::size_t table_step = 500;

// A person without a club gets the calendar year of today's date, as there is no club to ask for a
// season year.
int season_year_of(const CLUB* club)
{
    const int this_year = game_state().today.year;
    return club ? service<STATS_SEASON_CALLS>().get_club_season_year(*club, this_year) : this_year;
}

PLAYER_HISTORY_RECORD make_record(int year, std::int32_t club, std::int32_t fee, int scope, int kind)
{
    PLAYER_HISTORY_RECORD record{};
    record.year = static_cast<std::int16_t>(year);
    record.club = club;
    record.fee = fee;
    // The scope lies above the low three bits, which hold the kind: scope 2 with kind 1 gives 2 <<
    // 3 | 1 = 17.
    record.scope_kind = static_cast<std::uint8_t>(scope << 3 | (kind & 7));
    return record;
}

void append_block(std::vector<PLAYER_HISTORY_RECORD>& table, int year, std::int32_t club, std::int32_t fee, int kind)
{
    for (int scope = 1; scope <= stats_scope_count; ++scope) table.push_back(make_record(year, club, fee, scope, kind));
}

// Adds the newer record's 14 counters and rating sum into the older one.
void merge_counters(PLAYER_HISTORY_RECORD& older, const PLAYER_HISTORY_RECORD& newer)
{
    PLAYER_SEASON_STATS to = older.stats;
    const PLAYER_SEASON_STATS from = newer.stats;
    std::uint8_t* t = reinterpret_cast<std::uint8_t*>(&to);
    const std::uint8_t* f = reinterpret_cast<const std::uint8_t*>(&from);
    // Goes through the struct as bytes, so the counters must stay its first 14 bytes. Each sum is
    // kept to one byte.
    for (int i = 0; i < 14; ++i) t[i] = static_cast<std::uint8_t>(t[i] + f[i]);
    to.rating_sum = static_cast<std::int16_t>(to.rating_sum + from.rating_sum);
    older.stats = to;
}

bool no_appearances(const PLAYER_HISTORY_RECORD& record)
{
    const PLAYER_SEASON_STATS stats = record.stats;
    return stats.appearances == 0 && stats.substitute_appearances == 0;
}

}  // namespace

// Moves the person's current season records to the end of his history chain under his present
// club, so a caller has to run it while person->club still names the club being left. Returns 0 if
// the person has no player or no entry.
int PLAYER_STATS::archive_player_stats(const STAFF* person, std::int32_t fee, bool exchange, bool loan, std::int32_t new_club, bool bosman)
{
    const PLAYER* player = person ? db().players.get(person->player) : nullptr;
    PLAYER_STATS_ENTRY* entry = player ? get_entry(player->id) : nullptr;
    if (!entry) {
        REPORT_ERROR();
        return 0;
    }
    const CLUB* club = db().clubs.get(person->club);
    // The first flag set wins: exchange and loan together give kind 2, not 1.
    const int kind = exchange ? 2 : loan ? 1 : bosman ? 3 : 0;
    const int year = season_year_of(club);
    const std::int32_t club_id = club ? club->id : -1;
    bool senior = false;
    for (int scope = 1; scope <= stats_scope_count; ++scope) {
        const std::int32_t index = entry->scopes[scope - 1];
        // An index of -1 means the scope has no season record, so nothing is archived for it.
        if (index < 0 || index >= record_count()) continue;
        PLAYER_HISTORY_RECORD record = make_record(year, club_id, fee, scope, kind);
        record.stats = records_[static_cast<std::size_t>(index)];
        // The chain ends are passed as copies and stored only after a successful append, so a
        // failed one leaves the entry's chain as it was.
        std::int32_t first = entry->history_first, last = entry->history_last;
        if (history().add_node(&first, &last, &record) == 1) {
            entry->history_first = first;
            entry->history_last = last;
        }
        // Only the contents are cleared. The entry keeps its index, so the next spell counts from
        // zero in the same record.
        records_[static_cast<std::size_t>(index)] = PLAYER_SEASON_STATS{};
        if (scope == stats_scope_senior) senior = true;
    }
    // Without a senior record the move itself could vanish from the history, so an empty one is
    // written to carry club, fee and kind. It takes a fee, a loan, or a new club when the old one
    // is out of season or was joined under 365 days ago.
    if (!senior) {
        bool recent = false;
        if (new_club != -1) {
            const DATE joined = RECORD_DATE(person->club_joined);
            recent = game_state().today.days_since(joined) < 365;
        }
        const bool out_of_season = club && !service<STATS_SEASON_CALLS>().is_in_season(*club);
        if (fee != -1 || loan || (new_club != -1 && (out_of_season || recent))) {
            const PLAYER_HISTORY_RECORD record = make_record(year, club_id, fee, stats_scope_senior, kind);
            std::int32_t first = entry->history_first, last = entry->history_last;
            if (history().add_node(&first, &last, &record) == 1) {
                entry->history_first = first;
                entry->history_last = last;
            }
        }
    }
    // The club totals are rebuilt from the league records in the chain, after the appends above so
    // that the spell just archived counts. A player returning to a former club gets his earlier
    // figures back. The season roll-over passes -1 for both values and leaves the totals alone.
    if (new_club != -1 || fee != -1) {
        const std::int32_t counted_club = new_club != -1 ? new_club : club_id;
        entry->club_appearances = 0;
        entry->club_goals = 0;
        if (entry->history_first >= 0 && entry->history_last >= 0)
            if (const std::unique_ptr<BLOB_LIST> chain = history().get_nodes(entry->history_first, entry->history_last)) {
                chain->cursor = chain->head;
                while (void* item = chain->get_next()) {
                    PLAYER_HISTORY_RECORD record;
                    std::memcpy(&record, item, sizeof record);
                    if (record.scope() != stats_scope_league || record.club != counted_club) continue;
                    const PLAYER_SEASON_STATS stats = record.stats;
                    entry->club_appearances = static_cast<std::int16_t>(entry->club_appearances + stats.appearances);
                    entry->club_goals = static_cast<std::int16_t>(entry->club_goals + stats.goals);
                }
            }
    }
    return 1;
}

// Archives the squads of the clubs whose nation follows the given calendar. The result is that of
// closing the batch, not of the single archive calls.
int PLAYER_STATS::season_roll_over(int calendar)
{
    if (calendar < 0) {
        REPORT_ERROR();
        return 0;
    }
    const STATS_SEASON_CALLS& seasons = service<STATS_SEASON_CALLS>();
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    // Thousands of records go to the history file: it stays open until the last.
    history().begin_batch();
    for (const CLUB& club : db().clubs.counted()) {
        // Ends the whole loop rather than skipping one club, so it relies on the national teams
        // standing after all clubs in the table.
        if (is_national_team(&club)) break;
        if (seasons.get_nation_calendar(club.nation) != calendar) continue;
        for (int squad_place = 0; squad_place < 50; ++squad_place) {
            const STAFF* person = db().staff.get(club.squad[squad_place]);
            if (!person || !db().players.get(person->player) || person->id >= db().staff.count) continue;
            // A loaned player is taken only from the squad of the club in person->club, the one
            // his records are filed under. Being met in another squad as well would add a second
            // set of already cleared records.
            if (contracts.has_loan_contract(*person) && person->club != club.id) continue;
            archive_player_stats(person, -1, false, false, -1, false);
        }
    }
    return history().end_batch();
}

// Builds blocks from the newest spell to the oldest, starting with the current one, then moves the
// fees, merges spells and drops empty blocks. The result holds whole blocks only, and is empty if
// the person has no entry.
std::vector<PLAYER_HISTORY_RECORD> PLAYER_STATS::get_history_table(const STAFF* person) const
{
    std::vector<PLAYER_HISTORY_RECORD> table;
    const PLAYER* player = person ? db().players.get(person->player) : nullptr;
    const PLAYER_STATS_ENTRY* entry = player && person->id < db().staff.count ? get_entry(player->id) : nullptr;
    if (!entry) return table;
    table.reserve(table_step);
    const CLUB* club = db().clubs.get(person->club);
    // The current spell's block is added even without any statistics, so the table is never empty
    // when the loop below looks back at its last block.
    append_block(table, season_year_of(club), club ? club->id : -1, -1, 0);
    for (int scope = 1; scope <= stats_scope_count; ++scope) {
        const std::int32_t index = entry->scopes[scope - 1];
        if (index >= 0 && index < record_count()) table[static_cast<std::size_t>(scope - 1)].stats = records_[static_cast<std::size_t>(index)];
    }

    // The chain, newest first, into blocks of one year, club and move.
    std::vector<PLAYER_HISTORY_RECORD> chain;
    if (entry->history_first >= 0 && entry->history_last >= 0)
        if (const std::unique_ptr<BLOB_LIST> nodes = history().get_nodes(entry->history_first, entry->history_last)) {
            nodes->cursor = nodes->head;
            while (void* item = nodes->get_next()) {
                PLAYER_HISTORY_RECORD record;
                std::memcpy(&record, item, sizeof record);
                chain.push_back(record);
            }
        }
    // Records are appended as spells end, so reading backwards gives the newest first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const PLAYER_HISTORY_RECORD record = *it;
        const int scope = record.scope();
        if (scope < 1 || scope > stats_scope_count) continue;
        const PLAYER_HISTORY_RECORD open = table[table.size() - block];
        if (record.year != open.year || record.club != open.club || record.kind() != open.kind()) {
            // Years without a record get clubless blocks: from 2005 back to 2002 these are 2004
            // and 2003. They are erased further down, but until then they keep the fee of the 2002
            // move from being passed on to the 2005 spell.
            for (int year = open.year - 1; year > record.year && table.size() <= table_step; --year) append_block(table, year, -1, -1, 0);
            append_block(table, record.year, record.club, record.fee, record.kind());
        }
        table[table.size() - block + static_cast<std::size_t>(scope - 1)] = record;
    }
    const std::size_t n = table.size();

    // Each block shows the move by which he came: the fee and kind of the next older block.
    for (std::size_t i = 0; i < n; ++i) {
        // A record is archived with the fee and kind of the departure, which is the arrival for
        // the next newer block. Going upwards matters, as the older block must still hold its own
        // values when read. The mask keeps the scope bits.
        if (i + block < n) {
            table[i].fee = table[i + block].fee;
            table[i].scope_kind = static_cast<std::uint8_t>((table[i].scope_kind & ~7) | table[i + block].kind());
        } else {
            // The oldest block has nothing before it, so its arrival is unknown and shown without
            // fee or kind.
            table[i].fee = -1;
            table[i].scope_kind = static_cast<std::uint8_t>(table[i].scope_kind & ~7);
        }
    }
    // Two spells at one club in one season without fees become the older one.
    for (std::size_t i = 0; i < n; ++i) {
        PLAYER_HISTORY_RECORD& newer = table[i];
        if (newer.year == 0) continue;
        // Steps by whole blocks, so a record is compared only with older ones of its own scope.
        for (std::size_t j = i + block; j < n; j += block) {
            PLAYER_HISTORY_RECORD& older = table[j];
            if (older.year != newer.year || older.club != newer.club) continue;
            if (newer.fee != -1 || older.fee != -1 || older.kind() == 1) continue;
            if (PLAYER_SEASON_STATS(newer.stats).rating_sum == -1 || PLAYER_SEASON_STATS(older.stats).rating_sum == -1) continue;
            merge_counters(older, newer);
            // The newer record is about to go, so a loan arrival is handed on to the one that
            // stays.
            if (newer.kind() == 1) {
                older.fee = -1;
                older.scope_kind = static_cast<std::uint8_t>((older.scope_kind & ~7) | 1);
            }
            // Year 0 marks a record as removed. The older record may itself be merged when the
            // loop reaches it, so three matching spells end up in the oldest.
            newer.year = 0;
            break;
        }
    }
    // Empty spells go.
    const std::size_t blocks = n / block;
    // Blocks are only marked here, which keeps the block numbers valid until the compacting copy.
    auto erase_block = [&](std::size_t b) {
        for (std::size_t s = 0; s < block; ++s) table[b * block + s].year = 0;
    };
    for (std::size_t b = 0; b < blocks; ++b) {
        const PLAYER_HISTORY_RECORD first = table[b * block];
        const PLAYER_HISTORY_RECORD senior = table[b * block + block - 1];
        if (first.year == 0) continue;
        if (no_appearances(first) && no_appearances(senior) && first.fee == -1 && first.kind() == 0) {
            bool same_year_elsewhere = false;
            for (std::size_t o = 0; o < blocks; ++o)
                if (o != b && table[o * block].year == first.year) same_year_elsewhere = true;
            const bool next_same_club = b + 1 < blocks && table[(b + 1) * block].club == first.club;
            // A clubless block stays if it is the only one. One with a club goes only if another
            // block has the same year and the next older block is at the same club.
            if ((first.club == -1 && blocks > 1) || (same_year_elsewhere && next_same_club)) erase_block(b);
        } else if (senior.club == -1 && b != 0) {
            erase_block(b);
        }
    }
    std::vector<PLAYER_HISTORY_RECORD> compact;
    compact.reserve(n);
    for (std::size_t b = 0; b < blocks; ++b)
        if (table[b * block].year != 0) compact.insert(compact.end(), table.begin() + static_cast<std::ptrdiff_t>(b * block),
                                                        table.begin() + static_cast<std::ptrdiff_t>((b + 1) * block));
    return compact;
}

// Sums the last scope's record of each block, which includes the current spell as the first block.
// The total is kept to 16 bits.
int PLAYER_STATS::count_history_at_club(const STAFF* person, std::int32_t club) const
{
    std::uint16_t total = 0;
    const std::vector<PLAYER_HISTORY_RECORD> table = get_history_table(person);
    for (std::size_t i = block - 1; i < table.size(); i += block)
        if (table[i].club == club) total = static_cast<std::uint16_t>(total + PLAYER_SEASON_STATS(table[i].stats).appearances);
    return total;
}

int PLAYER_STATS::count_history_goals_at_club(const STAFF* person, std::int32_t club) const
{
    int total = 0;
    const std::vector<PLAYER_HISTORY_RECORD> table = get_history_table(person);
    for (std::size_t i = block - 1; i < table.size(); i += block)
        if (table[i].club == club) total += PLAYER_SEASON_STATS(table[i].stats).goals;
    return total;
}

// Takes the same records as the count for one club, but over all clubs.
int PLAYER_STATS::count_history_goals(const STAFF* person) const
{
    int total = 0;
    const std::vector<PLAYER_HISTORY_RECORD> table = get_history_table(person);
    for (std::size_t i = block - 1; i < table.size(); i += block) total += PLAYER_SEASON_STATS(table[i].stats).goals;
    return total;
}

// Gives 0 for the present club and -1 if the table has no spell there. Otherwise it subtracts
// season years, not dates: last there in 2001 and now in 2004 gives 3.
int PLAYER_STATS::get_years_since_at_club(const STAFF* person, std::int32_t club) const
{
    if (!person) {
        REPORT_ERROR();
        return -1;
    }
    if (person->club == club) return 0;
    int latest = -1;
    const std::vector<PLAYER_HISTORY_RECORD> table = get_history_table(person);
    for (std::size_t i = block - 1; i < table.size(); i += block)
        if (table[i].club == club && table[i].year > 1971) latest = std::max<int>(latest, table[i].year);
    return latest < 0 ? -1 : game_state().today.year - latest;
}
