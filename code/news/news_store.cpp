/*
 * Keeps the news of the human managers and answers questions about it. Each manager has a ring
 * that owns a block of news_ring_size slots in one shared array, taken when his first item
 * arrives; after that, new items overwrite his oldest. store_item fills the rings, the query and
 * marking methods walk them, and whether an item still needs an answer is asked of the response
 * service. The array can move when another ring takes its block, so a reference to an item must
 * not be kept across a call that may store news.
 */
#include "code/news/news_store.h"


#include <cstring>
#include <new>

#include "base/report.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/database/records/table_kinds.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/news_decisions.h"
#include "code/services/news_responses.h"
#include "code/services/service_slot.h"

namespace {

// A ring that has no block yet: first and next are -1 and nothing is unread. Code that walks a
// ring must test first against -1 before using it as an index.
constexpr NEWS_RING no_ring{-1, -1, 0};

NEWS_ITEM empty_slot()
{
    NEWS_ITEM item;
    // Every field becomes zero, and an item id of 0 is what marks a slot as empty. The read flag
    // is then set so that filling the slot does not lower the unread count.
    std::memset(static_cast<void*>(&item), 0, sizeof item);
    item.read_flag = 1;
    return item;
}

// The slot of a ring's newest item.
std::int32_t newest_slot(const NEWS_RING& ring)
{
    // next is the slot to be written, so the newest item lies just before it, wrapping at the
    // block's start. With a block of 100 slots from 200, next 205 gives 204 and next 200 gives
    // 299. In a ring without items this is an empty slot.
    const std::int32_t next = ring.next;
    const std::int32_t first = ring.first;
    return next == first ? first + news_ring_size - 1 : next - 1;
}

// The slot one step older than `slot` within the ring.
std::int32_t older_slot(const NEWS_RING& ring, std::int32_t slot)
{
    const std::int32_t first = ring.first;
    return slot == first ? first + news_ring_size - 1 : slot - 1;
}

}  // namespace

NEWS::NEWS() { rings_.fill(no_ring); }

int NEWS::ring_index(const STAFF& person)
{
    // Human managers hold the last human_slot_total records of the staff table, and their places
    // there number the rings from 0. With 1000 staff and 16 such records, id 984 would give 0 and
    // id 999 would give 15. Anyone outside the range gets -1 and has no ring.
    const std::int32_t index = person.id - database_tables().staff.count + human_slot_total;
    return index >= 0 && index < news_ring_count ? static_cast<int>(index) : -1;
}

NEWS_RING* NEWS::ring_of(const STAFF* person)
{
    // The const overload does the lookup; casting the result back is valid because this object is
    // not const here.
    return const_cast<NEWS_RING*>(static_cast<const NEWS*>(this)->ring_of(person));
}

const NEWS_RING* NEWS::ring_of(const STAFF* person) const
{
    if (!person) return nullptr;
    const int index = ring_index(*person);
    return index < 0 ? nullptr : &rings_[static_cast<std::size_t>(index)];
}

bool NEWS::grow_items(std::size_t capacity)
{
    try {
        // The larger array is built on the side and swapped in only when complete, so running out
        // of memory leaves the old items as they were. The capacity must not be below the present
        // size, or items would be cut off.
        std::vector<NEWS_ITEM> grown;
        grown.reserve(capacity);
        grown.assign(items_.begin(), items_.end());
        grown.resize(capacity, empty_slot());
        items_.swap(grown);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

int NEWS::response_of(const NEWS_ITEM& item, const STAFF& person) const
{
    return service<NEWS_RESPONSE_SERVICES>().get_response(item, person);
}

int NEWS::store_item(NEWS_ITEM* item, const STAFF* person)
{
    if (!item || !person) {
        REPORT_ERROR();
        return 0;
    }
    NEWS_RING* ring = ring_of(person);
    if (!ring) {
        REPORT_ERROR();
        return 0;
    }
    // Both fields are set in the caller's item, before it is copied into the ring.
    item->attention = static_cast<std::uint8_t>(item->needs_attention(person));
    item->read_flag = 0;
    if (ring->first == -1) {
        // The ring's place is taken only once the array has grown, so a failed growth changes nothing.
        const std::size_t start = items_.size();
        if (!grow_items(start + news_ring_size)) {
            REPORT_ERROR();
            return 0;
        }
        ring->first = static_cast<std::int32_t>(start);
        ring->next = static_cast<std::int32_t>(start);
    }
    // The new id is written into the caller's item as well. Storing the same object for another
    // manager therefore keeps the id, which mark_read relies on to find the copies.
    if (item->item_id == 0) item->item_id = ++last_item_id_;
    // Storing the newest item again is accepted without adding a second copy. Only the newest slot
    // is compared, so an older duplicate is not noticed.
    if (items_[static_cast<std::size_t>(newest_slot(*ring))].item_id == item->item_id) return 1;

    const std::int32_t slot = ring->next;
    NEWS_ITEM& stored = items_[static_cast<std::size_t>(slot)];
    // The oldest item is about to be overwritten. If it was never read, it has to leave the count
    // now, since its flag is lost with it.
    if (stored.read_flag == 0) ring->unread = ring->unread - 1;
    stored = *item;
    ring->next = slot + 1 == ring->first + news_ring_size ? ring->first : slot + 1;
    // The squad-number and registration requests are answered as they reach the manager.
    service<COMP_RESPONSE_CALLS>().answer_squad_news(stored);

    if (service<HUMAN_MANAGER_SERVICES>().is_on_holiday(*person)) {
        const DATABASE_TABLES& tables = database_tables();
        const NEWS_RESPONSE_SERVICES& responses = service<NEWS_RESPONSE_SERVICES>();
        responses.auto_respond(stored, *person, tables.clubs.get(person->club));
        // His answer may have sent news of its own, and a new ring grows the array: the slot is found again.
        NEWS_ITEM& answered = items_[static_cast<std::size_t>(slot)];
        // A manager may have a club and a national side, so the item is put to the automatic
        // answer once for each.
        if (const CLUB* side = tables.clubs.get(person->national_side)) responses.auto_respond(answered, *person, side);
    }
    // Counted last, and whether or not an automatic answer was given.
    ring->unread = ring->unread + 1;
    return 1;
}

std::vector<NEWS_ITEM> NEWS::get_items(const STAFF* person, int category) const
{
    std::vector<NEWS_ITEM> found;
    if (!person || category < 0 || category >= news_category_count) {
        REPORT_ERROR();
        return found;
    }
    const NEWS_RING* ring = ring_of(person);
    if (!ring) {
        REPORT_ERROR();
        return found;
    }
    if (ring->first == -1) return found;
    std::int32_t slot = newest_slot(*ring);
    for (int step = 0; step < news_ring_size; ++step, slot = older_slot(*ring, slot)) {
        const NEWS_ITEM& item = items_[static_cast<std::size_t>(slot)];
        // Empty slots are skipped, so the result runs from newest to oldest and may be shorter
        // than the ring. The items are copies: changing them does not change the store.
        if (item.item_id == 0) continue;
        if (category != news_category_all && news_type_category(item.type_id) != category) continue;
        found.push_back(item);
    }
    return found;
}

int NEWS::find_item(const STAFF* person, std::int32_t item_id, NEWS_ITEM* out) const
{
    if (item_id == 0 || !out) {
        REPORT_ERROR();
        return 0;
    }
    // Without a person the whole array is searched and the first copy with the id is returned,
    // whichever manager it belongs to. With a person the search is limited to his block.
    std::size_t begin = 0;
    std::size_t end = items_.size();
    if (person) {
        const NEWS_RING* ring = ring_of(person);
        if (!ring) {
            REPORT_ERROR();
            return 0;
        }
        if (ring->first == -1) return 0;
        begin = static_cast<std::size_t>(ring->first);
        end = begin + news_ring_size;
    }
    for (std::size_t i = begin; i < end; ++i) {
        if (items_[i].item_id == item_id) {
            *out = items_[i];
            return 1;
        }
    }
    return 0;
}

int NEWS::set_item_field(const STAFF* person, std::int32_t item_id, int field, std::int32_t value, NEWS_ITEM* copy)
{
    NEWS_RING* ring = ring_of(person);
    if (!ring || item_id == 0 || field < 0 || field >= news_field_count) {
        REPORT_ERROR();
        return 0;
    }
    // The caller's copy is changed along with the stored item so that the two agree. It must carry
    // the same id; a mismatch is reported and nothing is written.
    if (copy) {
        if (copy->item_id != item_id) {
            REPORT_ERROR();
            return 0;
        }
        copy->fields[field] = value;
    }
    if (ring->first == -1) return 0;
    for (std::int32_t i = ring->first; i < ring->first + news_ring_size; ++i) {
        NEWS_ITEM& item = items_[static_cast<std::size_t>(i)];
        if (item.item_id == item_id) {
            item.fields[field] = value;
            return 1;
        }
    }
    // The id is not in this ring, for instance because newer items have overwritten it.
    REPORT_ERROR();
    return 0;
}

int NEWS::count_unread(const STAFF* person, int category)
{
    NEWS_RING* ring = ring_of(person);
    if (!ring || category < 0 || category >= news_category_count) {
        REPORT_ERROR();
        return 0;
    }
    // A negative count is put back to 0 before it is used. The total comes straight from this
    // counter; a single category has to be counted slot by slot.
    if (ring->unread < 0) ring->unread = 0;
    if (category == news_category_all) return ring->unread;
    if (ring->first == -1) return 0;
    int count = 0;
    for (std::int32_t i = ring->first; i < ring->first + news_ring_size; ++i) {
        const NEWS_ITEM& item = items_[static_cast<std::size_t>(i)];
        if (item.item_id != 0 && item.read_flag == 0 && news_type_category(item.type_id) == category) ++count;
    }
    return count;
}

int NEWS::mark_read_in_ring(const STAFF& person, std::int32_t item_id)
{
    NEWS_RING* ring = ring_of(&person);
    if (!ring || ring->first == -1) return 0;
    for (std::int32_t i = ring->first; i < ring->first + news_ring_size; ++i) {
        NEWS_ITEM& item = items_[static_cast<std::size_t>(i)];
        if (item.item_id != item_id || item.read_flag != 0) continue;
        // An item that requires an answer stays unread until the response service no longer says
        // so, and the unread count stays with it.
        if (response_of(item, person) == news_response_required) continue;
        item.read_flag = 1;
        ring->unread = ring->unread - 1;
        break;
    }
    // This also covers an item that was not found, was already read or still needs an answer. Only
    // a missing or empty ring gives 0.
    return 1;
}

namespace {

// Calls `visit` for every human manager in use, in ascending person id.
template <class VISIT>
bool for_each_human_manager(VISIT visit)
{
    DATABASE_TABLES& tables = database_tables();
    const std::int32_t count = tables.staff.count;
    // The same last records of the staff table that ring_index maps to rings. A record counts as
    // in use when its kind is 1.
    for (std::int32_t id = count - human_slot_total; id < count; ++id) {
        const STAFF* person = tables.staff.get(id);
        if (!person || person->kind != 1) continue;
        if (!visit(*person)) return false;
    }
    return true;
}

}  // namespace

int NEWS::mark_read(const STAFF* person, std::int32_t item_id, int spread)
{
    if (!ring_of(person)) {
        REPORT_ERROR();
        return 0;
    }
    const int result = mark_read_in_ring(*person, item_id);
    if (spread) {
        const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
        const int slot = humans.get_current_manager_slot();
        if (slot >= 0) {
            // Each manager has his own copy of an item, so reading it in one ring does not mark
            // the others. With spread set, it is also marked for the other managers in the current
            // manager's slot. The result returned is still that of the given person.
            for_each_human_manager([&](const STAFF& other) {
                if (other.id != person->id && humans.get_manager_slot(other) == slot) mark_read_in_ring(other, item_id);
                return true;
            });
        }
    }
    return result;
}

int NEWS::has_unread_news(const STAFF* person, int urgent) const
{
    const NEWS_RING* ring = ring_of(person);
    if (!ring) {
        REPORT_ERROR();
        return 0;
    }
    if (!urgent) return ring->unread > 0 ? 1 : 0;
    if (ring->first == -1) return 0;
    std::int32_t slot = newest_slot(*ring);
    for (int step = 0; step < news_ring_size; ++step, slot = older_slot(*ring, slot)) {
        const NEWS_ITEM& item = items_[static_cast<std::size_t>(slot)];
        // Slots are filled in order, so going back from the newest, the first empty one means that
        // the rest are empty too.
        if (item.item_id == 0) break;
        // A required answer counts as urgent even if the item has been read; an item that merely
        // asks for attention counts only while unread.
        if (response_of(item, *person) == news_response_required) return 1;
        if (item.attention == 1 && item.read_flag == 0) return 1;
    }
    return 0;
}

void NEWS::auto_respond_ring(const STAFF& person, const CLUB* club)
{
    const NEWS_RING* ring = ring_of(&person);
    if (!ring || ring->first == -1) return;
    const NEWS_RESPONSE_SERVICES& responses = service<NEWS_RESPONSE_SERVICES>();
    std::int32_t slot = newest_slot(*ring);
    for (int step = 0; step < news_ring_size; ++step, slot = older_slot(*ring, slot)) {
        // The item is looked up by slot at each step, because an automatic answer may store news
        // and move the array.
        NEWS_ITEM& item = items_[static_cast<std::size_t>(slot)];
        if (item.item_id == 0) break;
        responses.auto_respond(item, person, club);
    }
}

int NEWS::apply_club_effects(const STAFF* person, const CLUB* club)
{
    if (!ring_of(person)) {
        REPORT_ERROR();
        return 0;
    }
    auto_respond_ring(*person, club);
    return 1;
}

int NEWS::clear_manager_news(const STAFF* person)
{
    NEWS_RING* ring = ring_of(person);
    if (!ring) {
        REPORT_ERROR();
        return 0;
    }
    const DATABASE_TABLES& tables = database_tables();
    // Open decisions are answered for the club and the national side while the items are still
    // there; once the slots are cleared there would be nothing left to answer.
    if (const CLUB* club = tables.clubs.get(person->club)) auto_respond_ring(*person, club);
    if (const CLUB* side = tables.clubs.get(person->national_side)) auto_respond_ring(*person, side);
    ring->unread = 0;
    // The ring keeps its block for later news and starts again at its first slot. If it never had
    // a block, next simply stays -1.
    ring->next = ring->first;
    if (ring->first != -1) {
        for (std::int32_t i = ring->first; i < ring->first + news_ring_size; ++i) {
            NEWS_ITEM& item = items_[static_cast<std::size_t>(i)];
            // Clearing the id is enough to make a slot empty for the code that walks the ring, and
            // the read flag keeps the unread count right when the slot is filled again.
            item.item_id = 0;
            item.read_flag = 1;
        }
    }
    return 1;
}

int NEWS::club_has_human_manager(const CLUB* club)
{
    if (!club) return 0;
    return service<MANAGER_SERVICES>().is_human_managed_club(*club, 1, 1, nullptr, 0) ? 1 : 0;
}

namespace {

std::unique_ptr<NEWS>& news_slot()
{
    // The one store of the game, created empty on first use of this function. It stays null until
    // create_news succeeds, so callers of get_news have to allow for null.
    static std::unique_ptr<NEWS> store;
    return store;
}

}  // namespace

NEWS* get_news() { return news_slot().get(); }

NEWS* create_news(ZIP_ARCHIVE* archive)
{
    // The new store is loaded before it is installed, so get_news still gives the previous one, if
    // any, during loading. If loading fails the previous store is dropped as well and null is
    // returned. Without an archive the new store starts empty.
    auto store = std::make_unique<NEWS>();
    if (archive && store->load_from_disk(*archive) < 0) {
        news_slot().reset();
        return nullptr;
    }
    news_slot() = std::move(store);
    return news_slot().get();
}

void destroy_news() { news_slot().reset(); }
