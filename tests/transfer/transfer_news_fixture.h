// The transfer news tests' fixture: two human clubs (club 0 in England, club 9 in Scotland) over the transfer
// world, the news store, each manager's items of a type, and an item's text for a reader.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/blob_list.h"
#include "base/comp_text.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "tests/transfer/transfer_world.h"

namespace transfer_test {

using scouting_test::first_human;

// Club 0 (England, human slot 0) and club 9 (Scotland, human slot 1) are run by humans; the rest by the computer.
class TRANSFER_NEWS_TEST : public TRANSFER_TEST {
protected:
    static constexpr std::int32_t second_human = first_human + 1;
    void SetUp() override
    {
        TRANSFER_TEST::SetUp();
        create_news(nullptr);
        DATABASE_TABLES& t = database_tables();
        t.clubs[9].manager = second_human;
        t.staff[second_human].club = 9;
        t.staff[second_human].kind = 1;
        t.staff[second_human].club_job = 5;
        humans.clubs = {0, 9};
        screen.at_screen = &t.staff[first_human];
    }
    void TearDown() override
    {
        destroy_news();
        TRANSFER_TEST::TearDown();
    }
    std::vector<NEWS_ITEM> items_of(std::int32_t manager, std::int32_t type) const
    {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : get_news()->get_items(&database_tables().staff[manager], 0))
            if (item.type_id == type) found.push_back(item);
        return found;
    }
    // The text of an item for the manager at the screen.
    std::string render(int (*write)(const NEWS_ITEM&, int, COMP_TEXT&), const NEWS_ITEM& item, int mode, std::int32_t reader = first_human)
    {
        screen.at_screen = &database_tables().staff[reader];
        COMP_TEXT text;
        EXPECT_EQ(write(item, mode, text), 1);
        return text.text() ? text.text() : "";
    }
    std::vector<int> news_clubs(const TRANSFER_OFFER& offer, int mask)
    {
        const CLUB* clubs[30];
        const int count = manager->get_offer_news_clubs(offer, mask, clubs, 30);
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) ids.push_back(+clubs[i]->id);
        return ids;
    }
    scouting_test::SCREEN_MANAGER screen;
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> s6{&screen};
};

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

inline int hot_words(const COMP_TEXT& text)
{
    int count = 0;
    for (const BLOB_NODE* node = text.hot_words() ? text.hot_words()->head : nullptr; node; node = node->next) ++count;
    return count;
}

}  // namespace transfer_test
