// Feeds damaged news.dat members to the news store's reader: a member must be refused with the store left
// as it was, or taken whole; a member taken is written back byte for byte, and the store then serves every
// human manager (storing, listing, counting and reading his items) within its array.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "code/news/news_store.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

void make_world_once()
{
    static const bool made = [] {
        test_support::make_test_world();
        for (int slot = 0; slot < 16; ++slot) test_support::make_human_manager(slot, slot < 8 ? slot : no_link);
        return true;
    }();
    (void)made;
}

const STAFF* human(int slot) { return &database_tables().staff.records[static_cast<std::size_t>(test_support::world_first_human + slot)]; }

std::vector<std::uint8_t> sample(int rings, int items_each)
{
    make_world_once();
    NEWS news;
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < items_each; ++i) {
            NEWS_ITEM item(i % 3 ? 7 : 4000 + i);
            item.set_field(0, i);
            news.store_item(&item, human(15 - r));
            if (i % 4 == 0) news.mark_read(human(15 - r), item.item_id, 0);
        }
    return news.write_news_dat();
}

}  // namespace

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    return {sample(0, 0), sample(1, 5), sample(2, 130), sample(3, 100)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    make_world_once();
    static test_support::RECORDING_REPORTS reports;
    reports.clear();
    NEWS news;
    const std::vector<std::uint8_t> empty = news.write_news_dat();
    const std::vector<std::uint8_t> input(data, data + size);
    if (!news.read_news_dat(input)) {
        if (news.write_news_dat() != empty || reports.error_count() != 1) std::abort();
        return 0;
    }
    if (news.write_news_dat() != input) std::abort();
    for (int slot = 0; slot < 16; ++slot) {
        const STAFF* person = human(slot);
        const std::vector<NEWS_ITEM> items = news.get_items(person, 0);
        if (items.size() > 100) std::abort();
        for (int category = 0; category < 8; ++category) news.count_unread(person, category);
        news.has_unread_news(person, 1);
        if (!items.empty()) news.mark_read(person, items.back().item_id, 1);
        if (slot % 5 != 0 && items.empty()) continue;  // new rings for a few managers only: each copies the array
        NEWS_ITEM item(5000);
        if (!news.store_item(&item, person)) std::abort();
        NEWS_ITEM found;
        if (!news.find_item(person, item.item_id, &found)) std::abort();
        const int unread = news.count_unread(person, 0);
        if (unread < 1 || unread > 100) std::abort();
        news.clear_manager_news(person);
    }
    return 0;
}
