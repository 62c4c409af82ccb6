// "player stats.dat", little-endian throughout: int32 capacity and int32 count n of the season records, n
// records of 32 bytes (16 before 253973), int32 count m and m player entries of 39 bytes, four doubles (the
// full and the quick rating averages, sum then count), int32 freed records, int32 capacity c and int32 count
// of the learned languages, c slots of 6 bytes.
//
// The member is read whole and every count and index is checked before the manager takes it. A save up to
// 253972 also has an old history file, whose chains are rewritten once into the new record size.
#include <cstdio>
#include <cstring>

#include "base/blob_list.h"
#include "base/file_llist.h"
#include "base/os.h"
#include "base/report.h"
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

class READER {
public:
    explicit READER(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::size_t left() const { return bytes_.size() - at_; }
    template <class T>
    bool value(T& out)
    {
        if (left() < sizeof(T)) return false;
        out = load_le<T>(bytes_.data() + at_);
        at_ += sizeof(T);
        return true;
    }
    bool real(double& out)
    {
        std::uint64_t bits = 0;
        if (!value(bits)) return false;
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }
    template <class RECORD>
    bool records(std::vector<RECORD>& out, std::size_t count, std::size_t size = sizeof(RECORD))
    {
        if (count > left() / size) return false;
        out.assign(count, RECORD{});
        for (std::size_t i = 0; i < count; ++i, at_ += size) std::memcpy(static_cast<void*>(&out[i]), bytes_.data() + at_, size);
        return true;
    }
    bool at_end() const { return at_ == bytes_.size(); }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

template <class T>
void append_value(std::vector<std::uint8_t>& out, T value)
{
    std::uint8_t bytes[sizeof(T)];
    store_le(bytes, value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

void append_real(std::vector<std::uint8_t>& out, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    append_value(out, bits);
}

template <class RECORD>
void append(std::vector<std::uint8_t>& out, const std::vector<RECORD>& records)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(records.data());
    out.insert(out.end(), bytes, bytes + records.size() * sizeof(RECORD));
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
    std::vector<std::uint8_t> out;
    append_value<std::int32_t>(out, capacity_);
    append_value<std::int32_t>(out, record_count());
    append(out, records_);
    append_value<std::int32_t>(out, entry_count());
    append(out, entries_);
    append_real(out, averages_[0][0]);
    append_real(out, averages_[0][1]);
    append_real(out, averages_[1][0]);
    append_real(out, averages_[1][1]);
    append_value<std::int32_t>(out, free_records_);
    const std::int32_t capacity = std::max<std::int32_t>(language_capacity_, static_cast<std::int32_t>(languages_.size()));
    append_value<std::int32_t>(out, capacity);
    append_value<std::int32_t>(out, static_cast<std::int32_t>(languages_.size()));
    append(out, languages_);
    const std::size_t slack = static_cast<std::size_t>(capacity - static_cast<std::int32_t>(languages_.size()));
    if (language_slack_.size() == slack) append(out, language_slack_);
    else out.insert(out.end(), slack * sizeof(LEARNED_LANGUAGE), 0);
    return out;
}

bool PLAYER_STATS::read_player_stats_dat(const std::vector<std::uint8_t>& bytes, std::int32_t version)
{
    const std::int64_t absolute = version < 0 ? -static_cast<std::int64_t>(version) : version;
    const bool old = absolute <= player_stats_old_version;
    READER reader(bytes);
    std::int32_t capacity = 0, count = 0;
    if (!reader.value(capacity) || !reader.value(count) || count < 0 || capacity < count) return refuse("season record counts", count);
    std::vector<PLAYER_SEASON_STATS> records;
    if (!reader.records(records, static_cast<std::size_t>(count), old ? player_season_stats_old_size : sizeof(PLAYER_SEASON_STATS)))
        return refuse("short season records", count);
    std::int32_t entry_total = 0;
    std::vector<PLAYER_STATS_ENTRY> entries;
    if (!reader.value(entry_total) || entry_total != database_tables().players.count ||
        !reader.records(entries, static_cast<std::size_t>(entry_total)))
        return refuse("player entries", entry_total);
    double averages[4];
    for (double& average : averages)
        if (!reader.real(average)) return refuse("rating averages", 0);
    std::int32_t freed = 0, language_capacity = 0, language_count = 0;
    if (!reader.value(freed) || freed < 0 || freed > count) return refuse("freed records", freed);
    if (!reader.value(language_capacity) || !reader.value(language_count) || language_count < 0 || language_capacity < language_count)
        return refuse("language counts", language_count);
    std::vector<LEARNED_LANGUAGE> languages;
    if (!reader.records(languages, static_cast<std::size_t>(language_capacity))) return refuse("short languages", language_capacity);
    if (!reader.at_end()) return refuse("bytes after the languages", static_cast<long long>(bytes.size()));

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

int PLAYER_STATS::save_to_disk(const char* archive_path) const
{
    const std::vector<std::uint8_t> bytes = write_player_stats_dat();
    return write_saved_game_member(archive_path, member_name, bytes.data(), bytes.size(), "PLAYER_STATS::save_to_disk");
}

int PLAYER_STATS::load_from_disk(const char* archive_path, std::int32_t version)
{
    if (!archive_path) {
        REPORT_ERROR();
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive_path, member_name, largest_member, bytes, "PLAYER_STATS::load_from_disk")) return -1;
    // A damaged member fails the load of the game (back to the start menu), never the program.
    if (!read_player_stats_dat(bytes, version)) return -1;
    const std::int64_t absolute = version < 0 ? -static_cast<std::int64_t>(version) : version;
    if (absolute <= player_stats_old_version && !convert_old_history()) return -1;
    return 1;
}
