// Writes a slot of the running game's statistics store as though a match had been kept there, through the
// store's own member bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/blob_list.h"
#include "base/comp_text.h"
#include "code/matchday/match_stats.h"

namespace test_support {

inline void hold_stats_slot(std::int32_t slot, std::int32_t home, std::int32_t away, std::int16_t day, std::int16_t year)
{
    MATCH_STATS* stats = get_match_stats();
    ASSERT_NE(stats, nullptr);
    std::vector<std::uint8_t> bytes = stats->member_bytes();
    ASSERT_LT(static_cast<std::size_t>(4 + 12 * slot + 12), bytes.size());
    std::uint8_t* at = bytes.data() + 4 + 12 * slot;
    std::memcpy(at, &home, 4);
    std::memcpy(at + 4, &away, 4);
    std::memcpy(at + 8, &day, 2);
    std::memcpy(at + 10, &year, 2);
    ASSERT_EQ(stats->read_member(bytes), 1);
}

// The clickable words of a text that carry the link.
inline std::vector<std::string> words_with_link(const COMP_TEXT& text, std::int32_t link)
{
    std::vector<std::string> words;
    if (!text.hot_words()) return words;
    for (const BLOB_NODE* node = text.hot_words()->head; node; node = node->next) {
        const HOT_WORD* word = static_cast<const HOT_WORD*>(node->item());
        if (word->link == link) words.emplace_back(word->word);
    }
    return words;
}

}  // namespace test_support
