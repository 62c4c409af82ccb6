// The news store: for each of the 16 human managers a ring of his last 100 news items, with read flags and
// an unread counter, and the delivery of an item to the human managers that an addressee covers.
//
// A human manager is a person record in one of the last 16 slots of the staff table; his ring index is his
// person id - staff count + 16. The rings are blocks of 100 consecutive items of one array that grows by one
// ring the first time a manager receives news; a ring stays allocated and in place until the store goes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/news/news_item.h"

class ZIP_ARCHIVE;

struct STAFF;
struct CLUB;
struct CLUB_COMP;
struct NATION;
struct CONTINENT;

inline constexpr int news_ring_count = 16;
inline constexpr int news_ring_size = 100;
inline constexpr int news_max_capacity = news_ring_count * news_ring_size;

#pragma pack(push, 1)
struct NEWS_RING {
    std::int32_t first;   // index of the ring's first item in the array, -1 while there is no ring
    std::int32_t next;    // the slot that the next item overwrites: first to first + 99
    std::int32_t unread;  // unread items in the ring
};
#pragma pack(pop)
static_assert(sizeof(NEWS_RING) == 12);

// Addressee kinds of NEWS::send (and the byte each delivery rule writes into the item).
inline constexpr std::int8_t news_to_club = 0;
inline constexpr std::int8_t news_to_division = 1;
inline constexpr std::int8_t news_to_nation = 2;
inline constexpr std::int8_t news_to_continent = 3;
inline constexpr std::int8_t news_to_all = 4;
inline constexpr std::int8_t news_to_comp = 5;

class NEWS {
public:
    // An empty store: no items, 16 rings without items, running id 0.
    NEWS();
    virtual ~NEWS() = default;
    NEWS(const NEWS&) = delete;
    NEWS& operator=(const NEWS&) = delete;

    // Stores one copy of the item for the manager (algorithm in news_store.cpp). Writes the attention, the
    // read flag and, at the first store, the item id into the caller's item too. 1 when stored or skipped
    // as a repeat; 0 after an error report when the item or person is missing, he is no human manager, or
    // his ring cannot be allocated (the store is then unchanged).
    int store_item(NEWS_ITEM* item, const STAFF* person);

    // Copies of the manager's items of one category (0 all), newest first; empty when he has no ring or
    // no item matches.
    std::vector<NEWS_ITEM> get_items(const STAFF* person, int category) const;
    // The item with the id: searched in the person's ring, or with no person in the whole array. 1 when
    // found and copied to `out`.
    int find_item(const STAFF* person, std::int32_t item_id, NEWS_ITEM* out) const;
    // Sets a field of the stored item with that id in the person's ring, and of the caller's copy (which
    // must carry the same id) when given.
    int set_item_field(const STAFF* person, std::int32_t item_id, int field, std::int32_t value, NEWS_ITEM* copy);
    // Unread items: category 0 the ring's counter, else the unread items of that category.
    int count_unread(const STAFF* person, int category);
    // Marks the first unread item with the id read, unless its required response is still open. With
    // `spread`, does the same for the other human managers at the current player slot.
    int mark_read(const STAFF* person, std::int32_t item_id, int spread);
    // Urgent 0: any unread item. Urgent 1: an unread item needing attention, or an open required response.
    int has_unread_news(const STAFF* person, int urgent) const;
    // Runs the automatic decisions of the manager's stored items, newest first, for the club.
    int apply_club_effects(const STAFF* person, const CLUB* club);
    // Decides his open items for his club and national side, then empties his ring (which stays allocated).
    int clear_manager_news(const STAFF* person);
    // 1 when a human manager runs the club's team.
    static int club_has_human_manager(const CLUB* club);

    // Delivery by addressee kind: 1 when every selected manager got the item (also when none was
    // selected), 0 after a report for a missing item or addressee, or when a store fails (which ends it).
    int send(NEWS_ITEM* item, const CLUB* club, const CLUB_COMP* comp, const NATION* nation,
             const CONTINENT* continent, std::int8_t kind);
    int send_to_club_manager(NEWS_ITEM* item, const CLUB* club);
    int send_to_division_managers(NEWS_ITEM* item, const CLUB_COMP* division);
    int send_to_nation_managers(NEWS_ITEM* item, const NATION* nation);
    int send_to_nation_club_managers(NEWS_ITEM* item, const NATION* nation);
    int send_to_continent_managers(NEWS_ITEM* item, const CONTINENT* continent);
    int send_to_all_managers(NEWS_ITEM* item);
    int send_to_comp_managers(NEWS_ITEM* item, const CLUB_COMP* comp);

    // Writes the saved member news.dat into the archive: 1, or 0 after an error report (the
    // member cannot be made, a short write).
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    // Reads news.dat from the archive: 1 when read; 0 after a report when there is no
    // member (the store stays as it was); -1 after a report when the member is damaged or short, which the
    // load of the game must refuse (the store stays as it was).
    int load_from_disk(ZIP_ARCHIVE& archive);
    // The member's bytes, and reading them back: a damaged member is refused with a report and leaves the
    // store unchanged.
    std::vector<std::uint8_t> write_news_dat() const;
    bool read_news_dat(std::span<const std::uint8_t> bytes);

    // The store's state, for the screens and the tests.
    std::int32_t capacity() const { return static_cast<std::int32_t>(items_.size()); }
    std::int32_t last_item_id() const { return last_item_id_; }
    const NEWS_RING& ring(int index) const { return rings_[static_cast<std::size_t>(index)]; }
    const NEWS_ITEM& item_at(std::int32_t index) const { return items_[static_cast<std::size_t>(index)]; }
    // The ring index 0-15 of a human manager, -1 for anybody else.
    static int ring_index(const STAFF& person);

protected:
    // Replaces the item array by one of `capacity` items that keeps the present items in front; false
    // when the memory cannot be had (the array is then unchanged).
    virtual bool grow_items(std::size_t capacity);

private:
    NEWS_RING* ring_of(const STAFF* person);
    const NEWS_RING* ring_of(const STAFF* person) const;
    int response_of(const NEWS_ITEM& item, const STAFF& person) const;
    int mark_read_in_ring(const STAFF& person, std::int32_t item_id);
    void auto_respond_ring(const STAFF& person, const CLUB* club);
    int deliver(NEWS_ITEM* item, const STAFF& person, std::uint8_t kind);
    template <class SELECT>
    int deliver_to_humans(NEWS_ITEM* item, std::uint8_t kind, SELECT select);

    std::vector<NEWS_ITEM> items_;
    std::array<NEWS_RING, news_ring_count> rings_;
    std::int32_t last_item_id_ = 0;
};

// The news store of the running game (null while there is none): created by the shell at a new game (no
// archive: an empty store) or a load (the saved game's member; an empty store when the member is missing),
// destroyed at the end of the game. create_news answers null, keeping no store, when the member is damaged:
// the load of the game then refuses the saved game.
NEWS* get_news();
NEWS* create_news(ZIP_ARCHIVE* archive);
void destroy_news();
