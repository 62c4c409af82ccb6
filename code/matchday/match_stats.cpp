/*
 * Writes match blocks into fixed-size slots of a temporary file and keeps an index in memory of
 * which match each slot holds. store_match takes the fixture's own slot, or the cursor of the ring
 * get_slot_group chooses, writes the block, and only then updates cursor, fixture and index.
 * slot_matches answers from the index alone, while read_slot goes to the file. Between begin_batch
 * and end_batch the writes share one buffered file, which read_slot flushes before it reads.
 * Saving and loading cover the index, cursors and serial, not the blocks themselves.
 */
#include "code/matchday/match_stats.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "base/os.h"
#include "base/report.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/comp/fix_man.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_events.h"
#include "code/match/match_settings.h"
#include "code/matchday/match_events.h"
#include "code/matchday/matchday_common.h"
#include "code/services/competitions.h"
#include "code/services/fixtures.h"
#include "code/services/managers.h"
#include "code/services/match_stats_block.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

// The services' byte view of the block keeps its size.
static_assert(match_stats_block_size == match_stats_block_bytes);

namespace {

// Owns the one store. Pointers handed out by get_match_stats stop being valid when another store
// is created or this one is destroyed.
std::unique_ptr<MATCH_STATS> store;

// Gives false, so read_member can report and return 0 in one statement.
bool refuse(const char* what, long long value)
{
    debug_text("MATCH_STATS::load_from_disk: match_stats.dat refused: %s (%lld)", what, value);
    REPORT_ERROR();
    return false;
}

// The negative home_id tells slot_matches that a slot was never written, and the negative year
// tells get_slot_fixture the same.
constexpr MATCH_STATS_SLOT empty_slot{-1, -1, -1, -1};

}  // namespace

MATCH_STATS* get_match_stats() { return store.get(); }

MATCH_STATS* create_match_stats(ZIP_ARCHIVE* archive, std::int32_t slot_count)
{
    store = std::make_unique<MATCH_STATS>(archive, slot_count);
    return store.get();
}

void destroy_match_stats() { store.reset(); }

MATCH_STATS::MATCH_STATS(ZIP_ARCHIVE* archive, std::int32_t slot_count)
{
    // A loaded index must not go on to build_new, which would zero the statistics file the index
    // describes. A refused one has changed no member, so build_new starts from the defaults.
    if (archive && load_from_disk(*archive)) return;
    build_new(slot_count);
}

// The event files need this call to get their counts written; the statistics file of an open batch
// is closed by its own deleter.
MATCH_STATS::~MATCH_STATS() { close_event_file_batch(event_batch_); }

// Multiplying before dividing spreads a remainder over the rings: 10 slots start at 0, 2, 5 and 7.
// Group 4 gives the slot count, the end of the last ring. The product is 64-bit so that a large
// count cannot overflow.
std::int32_t MATCH_STATS::group_start(int group) const
{
    return static_cast<std::int32_t>(static_cast<std::int64_t>(group) * count_ / 4);
}

void MATCH_STATS::build_new(std::int32_t slot_count)
{
    // Below 4 slots a ring would be empty: with 3, rings 0 and 1 both start at 0, and the cursor
    // of ring 0 would point into ring 1.
    if (slot_count < 4) slot_count = 4;
    try {
        slots_.assign(static_cast<std::size_t>(slot_count), empty_slot);
    } catch (const std::bad_alloc&) {
        FATAL_ERROR();
    }
    // The count has to be set before the cursors, because group_start works from it.
    count_ = checked_count_ = slot_count;
    for (int g = 0; g < 4; ++g) cursors_[g] = group_start(g);
    serial_ = 0;
    // A new store starts without event files: their serials begin again with it.
    for (const char* name : {"human events1.tmp", "human events2.tmp", "computer events1.tmp", "computer events2.tmp"})
        std::remove(native_path(get_data_path("ZEV_TEMP", name)).c_str());
    // The statistics file: every slot zero until first written.
    std::FILE* file = open_file(get_data_path("ZEV_TEMP", match_stats_file), "wb");
    // The index stays in use without the file. Later stores open it with "r+b", which does not
    // create a file, so each of them fails with its own report.
    if (!file) {
        debug_text("MATCH_STATS::MATCH_STATS: %s cannot be created", match_stats_file);
        REPORT_ERROR();
        return;
    }
    // The zeros go out 64 blocks at a time, the last piece being whatever is left: 100 slots take
    // one write of 64 blocks and one of 36.
    std::vector<std::uint8_t> zero(match_stats_block_size * 64, 0);
    std::int64_t left = static_cast<std::int64_t>(slot_count) * static_cast<std::int64_t>(match_stats_block_size);
    while (left > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(zero.size())));
        if (std::fwrite(zero.data(), 1, n, file) != n) {
            debug_text("MATCH_STATS::MATCH_STATS: %s could not be written in full", match_stats_file);
            REPORT_ERROR();
            break;
        }
        left -= static_cast<std::int64_t>(n);
    }
    std::fclose(file);
}

// The order and widths here must match read_member. The fixed part is 28 bytes (two counts, four
// cursors, the serial) and each slot adds 12, so 4 slots make 76 bytes.
std::vector<std::uint8_t> MATCH_STATS::member_bytes() const
{
    std::vector<std::uint8_t> out;
    out.reserve(28 + slots_.size() * sizeof(MATCH_STATS_SLOT));
    append_le(out, count_);
    for (const MATCH_STATS_SLOT& s : slots_) {
        append_le(out, s.home_id);
        append_le(out, s.away_id);
        append_le(out, s.day);
        append_le(out, s.year);
    }
    for (std::int32_t c : cursors_) append_le(out, c);
    append_le(out, checked_count_);
    append_le(out, serial_);
    return out;
}

// Everything is read into locals and checked first; the members change only after the last check,
// so a refusal leaves the store as it was.
int MATCH_STATS::read_member(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 4) return refuse("short member", static_cast<long long>(bytes.size()));
    const std::int32_t n = load_le<std::int32_t>(bytes.data());
    // Far more than any game keeps; a count past it is damage.
    if (n < 4 || n > 1'000'000) return refuse("slot count", n);
    // The exact length is what lets the reads below go without bounds checks. For n = 4 it is 24 +
    // 48 + 4 = 76, as member_bytes writes it.
    const std::size_t expected = 24 + static_cast<std::size_t>(n) * 12 + 4;
    if (bytes.size() != expected) return refuse("member length", static_cast<long long>(bytes.size()));
    std::vector<MATCH_STATS_SLOT> slots(static_cast<std::size_t>(n));
    const std::uint8_t* p = bytes.data() + 4;
    for (MATCH_STATS_SLOT& s : slots) {
        s.home_id = load_le<std::int32_t>(p);
        s.away_id = load_le<std::int32_t>(p + 4);
        s.day = load_le<std::int16_t>(p + 8);
        s.year = load_le<std::int16_t>(p + 10);
        p += 12;
    }
    std::int32_t cursors[4];
    for (int g = 0; g < 4; ++g, p += 4) {
        cursors[g] = load_le<std::int32_t>(p);
        // The same division as group_start, but on n, since count_ still holds the old value. A
        // cursor equal to hi is refused because store_match writes at the cursor before moving it,
        // which would hit the next ring or, for ring 3, lie past the end.
        const std::int32_t lo = static_cast<std::int32_t>(static_cast<std::int64_t>(g) * n / 4);
        const std::int32_t hi = static_cast<std::int32_t>(static_cast<std::int64_t>(g + 1) * n / 4);
        if (cursors[g] < lo || cursors[g] >= hi) return refuse("ring cursor", cursors[g]);
    }
    // The cursor loop has moved p on by 16 bytes, so it now stands at the second count, with the
    // serial 4 bytes further.
    const std::int32_t again = load_le<std::int32_t>(p);
    if (again != n) return refuse("second slot count", again);
    serial_ = load_le<std::int32_t>(p + 4);
    slots_ = std::move(slots);
    count_ = checked_count_ = n;
    std::copy(cursors, cursors + 4, cursors_);
    return 1;
}

int MATCH_STATS::load_from_disk(ZIP_ARCHIVE& archive)
{
    std::vector<std::uint8_t> bytes;
    // The largest index read_member accepts, a million slots, is 12,000,028 bytes and fits within
    // the 16 MiB given here.
    if (!read_matchday_member(archive, match_stats_member, 16u << 20, bytes)) {
        debug_text("MATCH_STATS::load_from_disk: no %s", match_stats_member);
        REPORT_ERROR();
        return 0;
    }
    return read_member(bytes);
}

int MATCH_STATS::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = member_bytes();
    return write_saved_game_member(archive, match_stats_member, bytes.data(), bytes.size(), "MATCH_STATS");
}

// Tells whether a slot still holds the given match. If a fixture was stored in slot 40 and the
// ring has since come round and put another match there, its spare_id still says 40 but the index
// no longer agrees and the answer is 0. The clubs may be given in either order.
int MATCH_STATS::slot_matches(std::int32_t slot, std::int32_t club_a, std::int32_t club_b, int day, int year) const
{
    // -1 means the fixture has no slot, an ordinary case that needs no report.
    if (slot == -1) return 0;
    if (slot < 0 || slot >= checked_count_) {
        debug_text("MATCH_STATS::slot_matches: slot %d outside the store", slot);
        REPORT_ERROR();
        return 0;
    }
    const MATCH_STATS_SLOT& s = slots_[static_cast<std::size_t>(slot)];
    if (s.home_id < 0) return 0;  // never written
    const bool clubs = (s.home_id == club_a && s.away_id == club_b) || (s.home_id == club_b && s.away_id == club_a);
    return clubs && s.day == day && s.year == year ? 1 : 0;
}

int MATCH_STATS::read_slot(std::int32_t slot, MATCH_STATS_BLOCK* block) const
{
    if (slot == -1) return 0;
    if (slot < 0 || slot >= checked_count_ || !block) {
        REPORT_ERROR();
        return 0;
    }
    // Blocks stored in the open batch may still be in its buffer, where the second handle opened
    // below could not see them. Flushing does not move the batch's file position, so
    // batch_position_ stays right.
    if (batch_) std::fflush(batch_.get());
    std::FILE* file = open_file(get_data_path("ZEV_TEMP", match_stats_file), "rb");
    if (!file) {
        REPORT_ERROR();
        return 0;
    }
    // Reading into a local block keeps the caller's block untouched when the read fails.
    MATCH_STATS_BLOCK read;
    // One block written in place: unbuffered, so the seek reads nothing ahead and the write goes straight out.
    std::setvbuf(file, nullptr, _IONBF, 0);
    // In a new store an unused slot reads back as zeros and still returns 1, so success alone does
    // not mean that a match is there.
    const bool ok = std::fseek(file, static_cast<long>(slot) * static_cast<long>(match_stats_block_size), SEEK_SET) == 0 &&
                    std::fread(&read, 1, sizeof read, file) == sizeof read;
    std::fclose(file);
    if (!ok) {
        REPORT_ERROR();
        return 0;
    }
    std::memcpy(block, &read, sizeof read);
    return 1;
}

void MATCH_STATS::begin_batch()
{
    // A file that cannot be opened leaves each match to open it, and to report, on its own.
    if (!batch_) {
        batch_.reset(open_file(get_data_path("ZEV_TEMP", match_stats_file), "r+b"));
        // Room for a few dozen blocks, so that a ring's blocks in a row go out in a few writes.
        if (batch_) std::setvbuf(batch_.get(), nullptr, _IOFBF, 1 << 17);
    }
    // An unknown position makes the first store of the batch seek.
    batch_position_ = -1;
    event_batch_.active = true;
}

int MATCH_STATS::end_batch()
{
    // The event files are closed first and whatever happened to the statistics file, so a failure
    // of one does not leave the other open.
    const bool logs_ok = close_event_file_batch(event_batch_);
    event_batch_.active = false;
    if (!batch_) return logs_ok ? 1 : 0;
    // The buffered blocks may reach the file only at this close, so its result is the last chance
    // to notice a failed write. release() keeps the deleter from closing the file a second time.
    const bool ok = std::fclose(batch_.release()) == 0;
    batch_position_ = -1;
    if (!ok) {
        debug_text("MATCH_STATS::end_batch: %s could not be written in full", match_stats_file);
        REPORT_ERROR();
    }
    return ok && logs_ok ? 1 : 0;
}

// Gives the ring, 0 to 3, for a match without a slot. The first rule that fits wins, so an active
// human manager's match goes to ring 0 even when it was played quickly.
int MATCH_STATS::get_slot_group(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block) const
{
    DATABASE_TABLES& db = database_tables();
    const CLUB* home = db.clubs.get(fixture.home_id);
    const CLUB* away = db.clubs.get(fixture.away_id);
    if ((home && is_active_human_person(home->manager, false)) || (away && is_active_human_person(away->manager, false)))
        return 0;
    // With the match engine disabled, quick matches are not all sent to ring 3 but are ranked by
    // the rules below.
    if (block.quick_play && match_engine_enabled()) return 3;
    if (fixture.home_level == 0) return fixture.kind == 1 ? 3 : 2;
    // Only the home side is tested: a national side of reputation 5000 goes to ring 0, one of 4999
    // to ring 2.
    if (home && is_national_side(home->id)) return home->reputation >= 5000 ? 0 : 2;
    const int round = fixture.round_code;
    const CLUB_COMP* comp = db.comps.get(fixture.comp_id);
    const int comp_reputation = comp ? comp->reputation : 0;
    switch (fixture.kind) {
    case 1: return 3;
    case 5:
    case 9: return 1;
    // For round 142 a competition of reputation 12 gives ring 1 and one of 13 gives ring 0. Rounds
    // outside the listed ranges, such as 136, give ring 1.
    case 6:
        if (round == 0 || (round >= 150 && round <= 155)) return 0;
        if ((round >= 130 && round <= 135) || (round >= 140 && round <= 144)) return comp_reputation <= 12 ? 1 : 0;
        return 1;
    case 8:
        if (fixture.caption_code >= 1055 && fixture.caption_code <= 1062) return 0;
        if ((round >= 120 && round <= 124) || (round >= 130 && round <= 135) || (round >= 140 && round <= 144) ||
            (round >= 150 && round <= 155))
            return 0;
        return 1;
    default:
        // Reputation 14 gives ring 1, 13 down to 7 ring 2, and 6 or less ring 3. A missing
        // competition counts as 0 and so lands in ring 3.
        if (comp_reputation > 13) return 1;
        if (comp_reputation >= 7) return 2;
        return 3;
    }
}

int MATCH_STATS::store_match(FIXTURE* fixture, MATCH_STATS_BLOCK* block, MATCH_EVENT_HANDLER* handler)
{
    if (!fixture || !block) {
        REPORT_ERROR();
        return 0;
    }
    // The commentary's log goes into the event files (the human managers' matches into their own pair);
    // the block keeps where it lies.
    std::memset(&block->event_log, 0, sizeof block->event_log);
    if (handler) {
        DATABASE_TABLES& db = database_tables();
        const CLUB* home = db.clubs.get(fixture->home_id);
        const CLUB* away = db.clubs.get(fixture->away_id);
        const bool human = (home && is_active_human_person(home->manager, false)) ||
                           (away && is_active_human_person(away->manager, false));
        EVENT_LOG_REF ref{};
        if (handler->save_event_log(&ref, human ? 1 : 0)) std::memcpy(&block->event_log, &ref, sizeof ref);
    }
    // A fixture that already has a valid slot is written there again. The group then stays -1,
    // which tells the end of the method to leave the cursors alone.
    std::int32_t slot = fixture->spare_id;
    if (slot < -1 || slot >= checked_count_) {
        debug_text("MATCH_STATS::store_match: slot %d outside the store is given a new one", slot);
        slot = -1;
    }
    int group = -1;
    if (slot == -1) {
        group = get_slot_group(*fixture, *block);
        slot = cursors_[group];
    }
    const long at = static_cast<long>(slot) * static_cast<long>(match_stats_block_size);
    if (std::FILE* kept = batch_.get()) {
        // Within a batch the next slot of a ring follows the last one written: no seek, so the buffer
        // gathers the blocks into one write.
        const bool ok = (at == batch_position_ || std::fseek(kept, at, SEEK_SET) == 0) &&
                        std::fwrite(block, 1, sizeof *block, kept) == sizeof *block;
        // After a failed write the position is unknown, and -1 forces a seek before the next
        // block.
        batch_position_ = ok ? at + static_cast<long>(sizeof *block) : -1;
        if (!ok) {
            REPORT_ERROR();
            return 0;
        }
    } else {
        std::FILE* file = open_file(get_data_path("ZEV_TEMP", match_stats_file), "r+b");
        if (!file) {
            debug_text("MATCH_STATS::store_match: %s cannot be opened", match_stats_file);
            REPORT_ERROR();
            return 0;
        }
        // One block written in place: unbuffered, so the seek reads nothing ahead and the write goes straight out.
        std::setvbuf(file, nullptr, _IONBF, 0);
        const bool ok = std::fseek(file, at, SEEK_SET) == 0 && std::fwrite(block, 1, sizeof *block, file) == sizeof *block;
        // The file is closed even when the write failed, and both results count, since an error
        // may show only at the close.
        const bool closed = std::fclose(file) == 0;
        if (!ok || !closed) {
            REPORT_ERROR();
            return 0;
        }
    }
    // Reached only after a successful write, so a failure neither uses up a slot nor gives the
    // fixture one. With 10 slots ring 1 holds 2 to 4: after slot 4 the cursor becomes 5, the start
    // of ring 2, and goes back to 2.
    if (group >= 0) {
        fixture->spare_id = slot;
        if (++cursors_[group] >= group_start(group + 1)) cursors_[group] = group_start(group);
    }
    slots_[static_cast<std::size_t>(slot)] = {fixture->home_id, fixture->away_id, static_cast<std::int16_t>(fixture->day),
                                              static_cast<std::int16_t>(fixture->year)};
    return 1;
}

int MATCH_STATS::get_slot_fixture(std::int32_t slot, FIXTURE* out) const
{
    if (slot < 0 || slot >= checked_count_ || !out) {
        REPORT_ERROR();
        return 0;
    }
    const MATCH_STATS_SLOT& s = slots_[static_cast<std::size_t>(slot)];
    // A slot that was never filled, or a missing fixture manager, is a plain 0 without a report.
    if (!fixture_manager || s.year < 0) return 0;
    BLOB_LIST list;
    // Asks for the home club's fixtures on that single day; the loop then picks the one that has
    // the other club on either side.
    fixture_manager->get_fixtures(s.day, s.year, s.day, s.year, s.home_id, &list);
    for (BLOB_NODE* node = list.head; node; node = node->next) {
        FIXTURE found;
        std::memcpy(&found, node->item(), sizeof found);
        if (found.home_id == s.away_id || found.away_id == s.away_id) {
            *out = found;
            return 1;
        }
    }
    return 0;
}
