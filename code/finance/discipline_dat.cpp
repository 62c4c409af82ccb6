// discipline.dat, little-endian throughout:
//
//   PERSON_DISCIPLINE x the staff count (29 bytes each); a block per existing ruling body in table order
//   (int32 record count, 14-byte records, int16 item count, 112-byte items; the Asian and South Korean
//   bodies have none in saves before 254020 and 254023); int16 count and the 20-byte bans; int16 count and
//   the 8-byte world bans; int16 count and the 10-byte set-aside slots.
//
// The member is read whole and every count, index and id is checked before the manager takes it.
#include <array>
#include <cstdint>
#include <cstring>

#include "base/report.h"
#include "base/state_stream.h"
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

// The member's fields, in the order they lie, for both directions.
struct DISCIPLINE_FIELDS {
    std::vector<PERSON_DISCIPLINE> persons;
    std::vector<std::vector<std::uint8_t>> blocks = std::vector<std::vector<std::uint8_t>>(ruling_body_count);
    std::vector<BAN_RECORD> bans;
    std::vector<WORLD_BAN_ENTRY> world;
    std::vector<SUSPENDED_SLOT> suspended;
};

// A body's block as it lies: its records behind an int32 count, its items behind an int16 count.
void body_block(STATE_STREAM& s, std::vector<std::uint8_t>& block)
{
    if (s.writing()) {
        if (block.empty()) s.value(std::array<std::uint8_t, 6>{});
        else s.raw(block.data(), block.size());
        return;
    }
    block.clear();
    std::size_t records = 0, items = 0;
    if (!s.count<std::int32_t>(records, SIZE_MAX, "ruling body records", body_record_size)) return;
    block.resize(4 + records * body_record_size);
    store_le(block.data(), static_cast<std::int32_t>(records));
    s.raw(block.data() + 4, records * body_record_size);
    if (!s.count<std::int16_t>(items, SIZE_MAX, "ruling body items", body_item_size)) return;
    const std::size_t at = block.size();
    block.resize(at + 2 + items * body_item_size);
    store_le(block.data() + at, static_cast<std::int16_t>(items));
    s.raw(block.data() + at + 2, items * body_item_size);
}

// Every field of discipline.dat; `exists` names the bodies that have a block (an older save lacks some).
void describe(STATE_STREAM& s, DISCIPLINE_FIELDS& d, std::size_t persons, const std::array<bool, ruling_body_count>& exists)
{
    s.records(d.persons, persons, "person records");
    for (int i = 0; i < ruling_body_count; ++i)
        if (exists[static_cast<std::size_t>(i)]) body_block(s, d.blocks[static_cast<std::size_t>(i)]);
    s.counted<std::int16_t>(d.bans, ban_array_limit, "bans");
    s.counted<std::int16_t>(d.world, INT16_MAX, "world bans");
    if (s.writing() || s.left() > 0) s.counted<std::int16_t>(d.suspended, INT16_MAX, "set-aside slots");
    s.expect_end("bytes after the set-aside slots");
}

bool valid_body(int body) { return body >= -1 && body < ruling_body_count; }

}  // namespace

std::vector<std::uint8_t> DISCIPLINE::write_discipline_dat() const
{
    DISCIPLINE_FIELDS d{persons_, {}, bans_, world_bans_, suspended_};
    d.blocks.resize(ruling_body_count);
    std::array<bool, ruling_body_count> exists{};
    for (int i = 0; i < ruling_body_count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        exists[at] = body_exists(i);
        if (exists[at] && !service<RULING_BODY_CALLS>().write_block(i, d.blocks[at])) d.blocks[at] = kept_blocks_[at];
    }
    STATE_STREAM out;
    describe(out, d, persons_.size(), exists);
    if (!out.ok()) debug_text("DISCIPLINE::save_to_disk: %s", out.error().c_str());
    return out.take();
}

bool DISCIPLINE::read_discipline_dat(const std::vector<std::uint8_t>& bytes, std::int32_t version)
{
    const DATABASE_TABLES& tables = database_tables();
    const std::int32_t persons = tables.staff.count;
    const std::int64_t absolute = version < 0 ? -static_cast<std::int64_t>(version) : version;
    // Which bodies exist follows from the database, as at the save; the Asian and South Korean bodies have
    // no block in older saves.
    std::array<RULING_BODY_ROW, ruling_body_count> rows{};
    std::array<bool, ruling_body_count> exists{};
    fill_body_rows(rows, exists);
    if (absolute < discipline_asia_version) exists[41] = false;
    if (absolute < discipline_korea_version) exists[42] = false;
    if (persons < 0) return refuse("person count", persons);
    DISCIPLINE_FIELDS d;
    STATE_STREAM in(bytes, member_name);
    describe(in, d, static_cast<std::size_t>(persons), exists);
    if (!in.ok()) {
        debug_text("DISCIPLINE::load_from_disk: %s", in.error().c_str());
        REPORT_ERROR();
        return false;
    }
    std::vector<PERSON_DISCIPLINE>& records = d.persons;
    std::vector<std::vector<std::uint8_t>>& blocks = d.blocks;
    std::vector<BAN_RECORD>& bans = d.bans;
    std::vector<WORLD_BAN_ENTRY>& world = d.world;
    std::vector<SUSPENDED_SLOT>& suspended = d.suspended;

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

int DISCIPLINE::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = write_discipline_dat();
    return write_saved_game_member(archive, member_name, bytes.data(), bytes.size(), "DISCIPLINE::save_to_disk");
}

int DISCIPLINE::load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version)
{
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive, member_name, largest_member, bytes, "DISCIPLINE::load_from_disk")) return 0;
    return read_discipline_dat(bytes, version) ? 1 : -1;
}
