// "player stats.dat", little-endian throughout: int32 capacity and int32 count n of the season records, n
// records of 32 bytes (16 before 253973), int32 count m and m player entries of 39 bytes, four doubles (the
// full and the quick rating averages, sum then count), int32 freed records, int32 capacity c and int32 count
// of the learned languages, c slots of 6 bytes.
//
// The member is read whole and every count and index is checked before the manager takes it. A save up to
// 253972 also has an old history file, whose chains are rewritten once into the new record size.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/blob_list.h"
#include "base/file_llist.h"
#include "base/os.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "base/zip_file.h"
#include "code/database/records/database_tables.h"
#include "code/people/player_stats.h"
#include "platform/little_endian.h"

namespace {

constexpr const char* member_name = "player stats.dat";
constexpr std::size_t largest_member = 256u << 20;

bool refuse(const char* what, long long value)
{
    debug_text("PLAYER_STATS::load_from_disk: player stats.dat refused: %s (%lld)", what, value);
    REPORT_ERROR();
    return false;
}

// The member's fields, in the order they lie, for both directions.
struct PLAYER_STATS_FIELDS {
    std::int32_t capacity = 0;
    std::vector<PLAYER_SEASON_STATS> records;
    std::vector<PLAYER_STATS_ENTRY> entries;
    double averages[4] = {};
    std::int32_t freed = 0;
    std::int32_t language_capacity = 0;
    std::vector<LEARNED_LANGUAGE> languages;  // the capacity's slots: the learned ones, then the slack
    std::size_t language_count = 0;
};

// Every field of "player stats.dat". A save up to 253972 holds season records of the older, shorter layout:
// they are read into zeroed records.
void describe(STATE_STREAM& s, PLAYER_STATS_FIELDS& d, std::size_t players, bool old)
{
    s.value(d.capacity);
    if (s.reading() && d.capacity < 0) s.fail("season record capacity", d.capacity);
    std::size_t count = d.records.size();
    if (s.count<std::int32_t>(count, static_cast<std::size_t>(std::max(d.capacity, 0)), "season record counts",
                              old ? player_season_stats_old_size : sizeof(PLAYER_SEASON_STATS))) {
        if (!old) {
            s.records(d.records, count, "season records");
        } else {
            d.records.assign(count, PLAYER_SEASON_STATS{});
            for (PLAYER_SEASON_STATS& record : d.records) s.raw(static_cast<void*>(&record), player_season_stats_old_size);
        }
    }
    std::size_t entries = d.entries.size();
    if (s.count<std::int32_t>(entries, players, "player entries", sizeof(PLAYER_STATS_ENTRY))) {
        if (s.reading() && entries != players) s.fail("player entries", static_cast<long long>(entries));
        s.records(d.entries, entries, "player entries");
    }
    for (double& average : d.averages) s.value(average);
    s.ranged(d.freed, 0, static_cast<std::int32_t>(d.records.size()), "freed records");
    s.value(d.language_capacity);
    if (s.reading() && d.language_capacity < 0) s.fail("language capacity", d.language_capacity);
    if (s.count<std::int32_t>(d.language_count, static_cast<std::size_t>(std::max(d.language_capacity, 0)), "language counts"))
        s.records(d.languages, static_cast<std::size_t>(d.language_capacity), "languages");
    s.expect_end("bytes after the languages");
}

#pragma pack(push, 1)
// A history record of the saves up to 253972.
struct OLD_HISTORY_RECORD {
    std::int16_t year;
    std::int32_t club;
    std::uint8_t stats[16];
    std::int32_t fee;
    std::uint8_t scope_kind;
};
#pragma pack(pop)
static_assert(sizeof(OLD_HISTORY_RECORD) == player_history_old_size);

}  // namespace

std::vector<std::uint8_t> PLAYER_STATS::write_player_stats_dat() const
{
    PLAYER_STATS_FIELDS d;
    d.capacity = capacity_;
    d.records = records_;
    d.entries = entries_;
    d.averages[0] = averages_[0][0];
    d.averages[1] = averages_[0][1];
    d.averages[2] = averages_[1][0];
    d.averages[3] = averages_[1][1];
    d.freed = free_records_;
    d.language_capacity = std::max<std::int32_t>(language_capacity_, static_cast<std::int32_t>(languages_.size()));
    d.language_count = languages_.size();
    d.languages = languages_;
    const std::size_t slack = static_cast<std::size_t>(d.language_capacity) - languages_.size();
    if (language_slack_.size() == slack) d.languages.insert(d.languages.end(), language_slack_.begin(), language_slack_.end());
    else d.languages.resize(static_cast<std::size_t>(d.language_capacity), LEARNED_LANGUAGE{});
    STATE_STREAM out;
    describe(out, d, entries_.size(), false);
    if (!out.ok()) debug_text("PLAYER_STATS::save_to_disk: %s", out.error().c_str());
    return out.take();
}

bool PLAYER_STATS::read_player_stats_dat(const std::vector<std::uint8_t>& bytes, std::int32_t version)
{
    const std::int64_t absolute = version < 0 ? -static_cast<std::int64_t>(version) : version;
    const bool old = absolute <= player_stats_old_version;
    PLAYER_STATS_FIELDS d;
    STATE_STREAM in(bytes, member_name);
    describe(in, d, static_cast<std::size_t>(std::max(database_tables().players.count, 0)), old);
    if (!in.ok()) {
        debug_text("PLAYER_STATS::load_from_disk: %s", in.error().c_str());
        REPORT_ERROR();
        return false;
    }
    const std::int32_t capacity = d.capacity;
    const auto count = static_cast<std::int32_t>(d.records.size());
    std::vector<PLAYER_SEASON_STATS>& records = d.records;
    std::vector<PLAYER_STATS_ENTRY>& entries = d.entries;
    const double* averages = d.averages;
    const std::int32_t freed = d.freed, language_capacity = d.language_capacity;
    const auto language_count = static_cast<std::int32_t>(d.language_count);
    std::vector<LEARNED_LANGUAGE>& languages = d.languages;

    for (const PLAYER_STATS_ENTRY& entry : entries) {
        for (int scope = 0; scope < stats_scope_count; ++scope)
            if (const std::int32_t index = entry.scopes[scope]; index < -1 || index >= count) return refuse("season record index", index);
        if (entry.history_first < -1 || entry.history_last < -1) return refuse("history offset", entry.history_first);
    }
    std::vector<LEARNED_LANGUAGE> slack(languages.begin() + language_count, languages.end());
    languages.resize(static_cast<std::size_t>(language_count));
    for (const LEARNED_LANGUAGE& language : languages)
        if (language.person < 0 || language.language < 1 || language.language > 64 || language.level < 0 || language.level > 10)
            return refuse("learned language", language.person);

    reset();
    records_ = std::move(records);
    capacity_ = capacity;
    entries_ = std::move(entries);
    averages_[0][0] = averages[0];
    averages_[0][1] = averages[1];
    averages_[1][0] = averages[2];
    averages_[1][1] = averages[3];
    free_records_ = freed;
    languages_ = std::move(languages);
    language_capacity_ = language_capacity;
    language_slack_ = std::move(slack);
    return true;
}

bool PLAYER_STATS::convert_old_history()
{
    const std::string old_path = get_data_path("ZEV_TEMP", player_stats_history_file);
    const std::string new_path = get_data_path("ZEV_TEMP", player_stats_new_history_file);
    std::remove(new_path.c_str());
    history_.reset();
    std::vector<PLAYER_STATS_ENTRY> converted = entries_;  // taken only once the new file is in place
    {
        FILE_LLIST old_file(old_path.c_str(), static_cast<std::int32_t>(player_history_old_size));
        FILE_LLIST new_file(new_path.c_str(), static_cast<std::int32_t>(sizeof(PLAYER_HISTORY_RECORD)));
        for (PLAYER_STATS_ENTRY& entry : converted) {
            const std::int32_t first = entry.history_first, last = entry.history_last;
            entry.history_first = -1;
            entry.history_last = -1;
            if (first < 0 || last < 0) continue;
            const std::unique_ptr<BLOB_LIST> chain = old_file.get_nodes(first, last);
            if (!chain) return false;
            chain->cursor = chain->head;
            while (void* item = chain->get_next()) {
                OLD_HISTORY_RECORD old{};
                std::memcpy(&old, item, sizeof old);
                PLAYER_HISTORY_RECORD record{};
                record.year = old.year;
                record.club = old.club;
                PLAYER_SEASON_STATS stats{};
                std::memcpy(&stats, old.stats, sizeof old.stats);
                record.stats = stats;
                record.fee = old.fee;
                record.scope_kind = old.scope_kind;
                std::int32_t f = entry.history_first, l = entry.history_last;
                if (new_file.add_node(&f, &l, &record) != 1) return false;
                entry.history_first = f;
                entry.history_last = l;
            }
        }
    }
    // The converted file takes the history's name in one step.
    if (std::rename(new_path.c_str(), old_path.c_str()) != 0) {
        REPORT_ERROR();
        return false;
    }
    entries_ = std::move(converted);
    return true;
}

int PLAYER_STATS::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = write_player_stats_dat();
    return write_saved_game_member(archive, member_name, bytes.data(), bytes.size(), "PLAYER_STATS::save_to_disk");
}

int PLAYER_STATS::load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version)
{
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive, member_name, largest_member, bytes, "PLAYER_STATS::load_from_disk")) return -1;
    // A damaged member fails the load of the game (back to the start menu), never the program.
    if (!read_player_stats_dat(bytes, version)) return -1;
    const std::int64_t absolute = version < 0 ? -static_cast<std::int64_t>(version) : version;
    if (absolute <= player_stats_old_version && !convert_old_history()) return -1;
    return 1;
}
