// discipline.dat, little-endian throughout:
//
//   PERSON_DISCIPLINE x the staff count (29 bytes each); a block per existing ruling body in table order
//   (int32 record count, 14-byte records, int16 item count, 112-byte items; the Asian and South Korean
//   bodies have none in saves before 254020 and 254023); int16 count and the 20-byte bans; int16 count and
//   the 8-byte world bans; int16 count and the 10-byte set-aside slots.
//
// The member is read whole and every count, index and id is checked before the manager takes it.
#include <cstring>

#include "base/report.h"
#include "base/zip_file.h"
#include "code/database/records/database_tables.h"
#include "code/finance/discipline.h"
#include "code/services/ruling_bodies.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

namespace {

constexpr const char* member_name = "discipline.dat";
constexpr std::size_t largest_member = 64u << 20;
constexpr std::size_t body_record_size = 14;
constexpr std::size_t body_item_size = 112;

bool refuse(const char* what, long long value)
{
    debug_text("DISCIPLINE::load_from_disk: discipline.dat refused: %s (%lld)", what, value);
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
    template <class RECORD>
    bool records(std::vector<RECORD>& out, std::size_t count)
    {
        if (count > left() / sizeof(RECORD)) return false;
        out.resize(count);
        if (count) std::memcpy(static_cast<void*>(out.data()), bytes_.data() + at_, count * sizeof(RECORD));
        at_ += count * sizeof(RECORD);
        return true;
    }
    // A body's block: its counts checked, its bytes copied whole.
    bool block(std::vector<std::uint8_t>& out)
    {
        const std::size_t begin = at_;
        std::int32_t records = 0;
        std::int16_t items = 0;
        if (!value(records) || records < 0 || static_cast<std::size_t>(records) > left() / body_record_size) return false;
        at_ += static_cast<std::size_t>(records) * body_record_size;
        if (!value(items) || items < 0 || static_cast<std::size_t>(items) > left() / body_item_size) return false;
        at_ += static_cast<std::size_t>(items) * body_item_size;
        out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(begin), bytes_.begin() + static_cast<std::ptrdiff_t>(at_));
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

template <class RECORD>
void append(std::vector<std::uint8_t>& out, const std::vector<RECORD>& records)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(records.data());
    out.insert(out.end(), bytes, bytes + records.size() * sizeof(RECORD));
}

bool valid_body(int body) { return body >= -1 && body < ruling_body_count; }

}  // namespace

std::vector<std::uint8_t> DISCIPLINE::write_discipline_dat() const
{
    std::vector<std::uint8_t> out;
    append(out, persons_);
    for (int i = 0; i < ruling_body_count; ++i) {
        if (!body_exists(i)) continue;
        if (service<RULING_BODY_CALLS>().write_block(i, out)) continue;
        const std::vector<std::uint8_t>& kept = kept_blocks_[static_cast<std::size_t>(i)];
        if (kept.empty()) out.insert(out.end(), 6, 0);
        else out.insert(out.end(), kept.begin(), kept.end());
    }
    append_value<std::int16_t>(out, ban_count());
    append(out, bans_);
    append_value<std::int16_t>(out, static_cast<std::int16_t>(world_bans_.size()));
    append(out, world_bans_);
    append_value<std::int16_t>(out, static_cast<std::int16_t>(suspended_.size()));
    append(out, suspended_);
    return out;
}

bool DISCIPLINE::read_discipline_dat(const std::vector<std::uint8_t>& bytes, std::int32_t version)
{
    const DATABASE_TABLES& tables = database_tables();
    const std::int32_t persons = tables.staff.count;
    const std::int64_t absolute = version < 0 ? -static_cast<std::int64_t>(version) : version;
    READER reader(bytes);

    std::vector<PERSON_DISCIPLINE> records;
    if (persons < 0 || !reader.records(records, static_cast<std::size_t>(persons))) return refuse("short person records", persons);

    // Which bodies exist follows from the database, as at the save.
    std::array<RULING_BODY_ROW, ruling_body_count> rows{};
    std::array<bool, ruling_body_count> exists{};
    fill_body_rows(rows, exists);
    std::vector<std::vector<std::uint8_t>> blocks(ruling_body_count);
    for (int i = 0; i < ruling_body_count; ++i) {
        if (!exists[static_cast<std::size_t>(i)]) continue;
        if ((i == 41 && absolute < discipline_asia_version) || (i == 42 && absolute < discipline_korea_version)) continue;
        if (!reader.block(blocks[static_cast<std::size_t>(i)])) return refuse("ruling body block", i);
    }
    std::int16_t ban_total = 0;
    std::vector<BAN_RECORD> bans;
    if (!reader.value(ban_total) || ban_total < 0 || ban_total > ban_array_limit ||
        !reader.records(bans, static_cast<std::size_t>(ban_total)))
        return refuse("bans", ban_total);
    std::int16_t world_total = 0;
    std::vector<WORLD_BAN_ENTRY> world;
    if (!reader.value(world_total) || world_total < 0 || !reader.records(world, static_cast<std::size_t>(world_total)))
        return refuse("world bans", world_total);
    std::int16_t suspended_total = 0;
    std::vector<SUSPENDED_SLOT> suspended;
    if (reader.left() > 0) {
        if (!reader.value(suspended_total) || suspended_total < 0 ||
            !reader.records(suspended, static_cast<std::size_t>(suspended_total)))
            return refuse("set-aside slots", suspended_total);
    }
    if (!reader.at_end()) return refuse("bytes after the set-aside slots", static_cast<long long>(bytes.size()));

    for (std::size_t p = 0; p < records.size(); ++p) {
        const PERSON_DISCIPLINE record = records[p];
        for (const DISCIPLINE_SLOT slot : record.slots)
            if (!valid_body(slot.body) || slot.record < -1) return refuse("person's body slot", static_cast<long long>(p));
        if (record.history_first < -1 || record.history_last < -1) return refuse("ban history offset", static_cast<long long>(p));
    }
    for (const BAN_RECORD& ban : bans) {
        if (ban.is_free()) continue;
        for (const std::int8_t body : ban.bodies)
            if (!valid_body(body)) return refuse("ban body", body);
        if (ban.is_time_ban() && ban.days < 0) return refuse("time ban days", ban.days);
    }
    for (const WORLD_BAN_ENTRY& entry : world)
        if (entry.person < 0 || entry.person >= persons) return refuse("world ban person", entry.person);
    for (const SUSPENDED_SLOT& entry : suspended) {
        if (entry.person < 0 || entry.person >= persons) return refuse("set-aside person", entry.person);
        if (entry.slot < 0 || entry.slot > 2 || !valid_body(entry.value.body)) return refuse("set-aside slot", entry.slot);
    }

    reset();
    persons_ = std::move(records);
    create_ruling_bodies(&blocks);
    bans_ = std::move(bans);
    capacity_ = ban_count();
    world_bans_ = std::move(world);
    suspended_ = std::move(suspended);
    return true;
}

int DISCIPLINE::save_to_disk(const char* archive_path) const
{
    const std::vector<std::uint8_t> bytes = write_discipline_dat();
    return write_saved_game_member(archive_path, member_name, bytes.data(), bytes.size(), "DISCIPLINE::save_to_disk");
}

int DISCIPLINE::load_from_disk(const char* archive_path, std::int32_t version)
{
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive_path, member_name, largest_member, bytes, "DISCIPLINE::load_from_disk")) return 0;
    return read_discipline_dat(bytes, version) ? 1 : -1;
}
