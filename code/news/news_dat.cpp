// news.dat: the news store as a member of the saved game.
//
//   int32 capacity N (100 per ring, 0 to 1,600), N item records of 223 bytes, int32 ring count S (16),
//   S rings of {int32 first, int32 next, int32 unread}, int32 last item id. A ring's unread count is the number
//   of its items whose read flag is 0.
//
// A member is read whole and checked before the store takes it: a damaged one is refused and the store
// keeps what it had.
#include <cstring>
#include <set>

#include "base/report.h"
#include "base/zip_file.h"
#include "platform/little_endian.h"
#include "code/news/news_store.h"

namespace {

constexpr const char* member_name = "news.dat";
// Items travel as raw bytes, so their in-memory size is also their size in the member; a changed
// NEWS_ITEM layout changes news.dat with it.
constexpr std::size_t item_size = sizeof(NEWS_ITEM);
constexpr std::size_t ring_size = sizeof(NEWS_RING);
// The 12 bytes are the three loose integers: capacity, ring count and last item id.
constexpr std::size_t largest_member = 12 + item_size * news_max_capacity + ring_size * news_ring_count;

bool refuse(const char* what, long long value)
{
    debug_text("NEWS::load_from_disk: news.dat refused: %s (%lld)", what, value);
    REPORT_ERROR();
    return false;
}

}  // namespace

std::vector<std::uint8_t> NEWS::write_news_dat() const
{
    std::vector<std::uint8_t> bytes(12 + item_size * items_.size() + ring_size * rings_.size());
    std::uint8_t* at = bytes.data();
    store_le(at, static_cast<std::int32_t>(items_.size()));
    at += 4;
    // An empty vector may hand out a null pointer, which memcpy must not get even for zero bytes.
    if (!items_.empty()) std::memcpy(at, items_.data(), item_size * items_.size());
    at += item_size * items_.size();
    store_le(at, static_cast<std::int32_t>(rings_.size()));
    at += 4;
    for (const NEWS_RING& ring : rings_) {
        store_le(at, static_cast<std::int32_t>(ring.first));
        store_le(at + 4, static_cast<std::int32_t>(ring.next));
        store_le(at + 8, static_cast<std::int32_t>(ring.unread));
        at += ring_size;
    }
    store_le(at, last_item_id_);
    return bytes;
}

// Works on local copies and touches the members in the last steps, so a refusal leaves the store
// as it was. The checks are ordered so that the earlier ones keep the later reads and
// multiplications in bounds.
bool NEWS::read_news_dat(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 4) return refuse("member shorter than its capacity", static_cast<long long>(bytes.size()));
    const std::int32_t capacity = load_le<std::int32_t>(bytes.data());
    // A capacity of 300 passes and 250 does not, as rings own whole blocks of 100.
    if (capacity < 0 || capacity > news_max_capacity || capacity % news_ring_size != 0)
        return refuse("capacity", capacity);
    const std::size_t items_end = 4 + item_size * static_cast<std::size_t>(capacity);
    if (bytes.size() < items_end + 4) return refuse("member shorter than its items", static_cast<long long>(bytes.size()));
    const std::int32_t ring_count = load_le<std::int32_t>(bytes.data() + items_end);
    if (ring_count != news_ring_count) return refuse("ring count", ring_count);
    // The length must match exactly, so trailing bytes are refused too: capacity 300 gives an
    // items_end of 66,904 and 67,104 bytes in all.
    const std::size_t expected = items_end + 4 + ring_size * news_ring_count + 4;
    if (bytes.size() != expected) return refuse("member length", static_cast<long long>(bytes.size()));

    std::array<NEWS_RING, news_ring_count> rings{};
    std::set<std::int32_t> blocks;
    const std::uint8_t* at = bytes.data() + items_end + 4;
    for (NEWS_RING& ring : rings) {
        ring.first = load_le<std::int32_t>(at);
        ring.next = load_le<std::int32_t>(at + 4);
        ring.unread = load_le<std::int32_t>(at + 8);
        at += ring_size;
        const std::int32_t first = ring.first;
        const std::int32_t next = ring.next;
        const std::int32_t unread = ring.unread;
        if (first == -1) {
            if (next != -1 || unread != 0) return refuse("ring without items", next);
            continue;
        }
        // The insert runs last, so just valid starts enter the set, and its false result catches
        // two rings claiming the same block. With capacity 300 the starts 0, 100 and 200 can pass.
        if (first < 0 || first >= capacity || first % news_ring_size != 0 || !blocks.insert(first).second)
            return refuse("ring start", first);
        // next is an index into the whole item array, not into the ring: a ring starting at 200
        // may hold 200 to 299.
        if (next < first || next >= first + news_ring_size) return refuse("ring next", next);
        if (unread < 0 || unread > news_ring_size) return refuse("ring unread count", unread);
    }
    // The starts are distinct, aligned and in range, so equal totals prove that every block has
    // exactly one ring. Two rings against a capacity of 300 cover 200 items and are refused.
    if (static_cast<std::int32_t>(blocks.size()) * news_ring_size != capacity)
        return refuse("item blocks without a ring", capacity);
    const std::int32_t last_id = load_le<std::int32_t>(at);
    if (last_id < 0) return refuse("last item id", last_id);

    std::vector<NEWS_ITEM> items(static_cast<std::size_t>(capacity));
    if (capacity > 0) std::memcpy(static_cast<void*>(items.data()), bytes.data() + 4, item_size * items.size());
    for (const NEWS_ITEM& item : items) {
        const std::int32_t id = item.item_id;
        if (id < 0 || id > last_id) return refuse("item id", id);
    }
    // A ring's unread count is the number of its items not yet read: the counters shown and kept from here on
    // start from it.
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const std::int32_t first = rings[r].first;
        if (first == -1) continue;
        std::int32_t unread_items = 0;
        // Empty slots carry a read flag of 1 and so add nothing to the count.
        for (std::int32_t i = first; i < first + news_ring_size; ++i)
            if (items[static_cast<std::size_t>(i)].read_flag == 0) ++unread_items;
        const std::int32_t unread = rings[r].unread;
        if (unread != unread_items) {
            debug_text("NEWS::load_from_disk: news.dat refused: ring %zu (offset %zu) counts %d unread items, its items "
                       "hold %d",
                       r, items_end + 4 + ring_size * r + 8, static_cast<int>(unread), static_cast<int>(unread_items));
            REPORT_ERROR();
            return false;
        }
    }
    // All checks are done by now. The swap hands the old items to the local vector, which frees
    // them on return.
    items_.swap(items);
    rings_ = rings;
    last_item_id_ = last_id;
    return true;
}

int NEWS::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = write_news_dat();
    return write_saved_game_member(archive, member_name, bytes.data(), bytes.size(), "NEWS::save_to_disk");
}

// Gives 1 when loaded, 0 when the member could not be read and -1 when it was read but refused. On
// 0 and -1 the store is unchanged.
int NEWS::load_from_disk(ZIP_ARCHIVE& archive)
{
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive, member_name, largest_member, bytes, "NEWS::load_from_disk")) return 0;
    return read_news_dat(bytes) ? 1 : -1;
}
