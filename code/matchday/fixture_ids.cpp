/*
 * Names fixtures by small integers: keys_ holds one copy of each named match, and the index of
 * that copy is its id. No key is removed singly, so an id keeps its meaning until reset. Going
 * from a record to an id searches keys_ alone, while going from an id to a record takes the date
 * from the key and walks the calendar's lists, so that answer is live and can be null.
 */
#include "code/matchday/fixture_ids.h"

#include <cstring>

#include "code/comp/key_nation.h"

bool same_match(const FIXTURE& a, const FIXTURE& b)
{
    return a.comp_id == b.comp_id && a.home_id == b.home_id && a.away_id == b.away_id && a.home_level == b.home_level &&
           a.away_level == b.away_level && a.stage_index == b.stage_index && a.round_key == b.round_key &&
           a.round_code == b.round_code && a.year == b.year && a.day == b.day && a.part_of_day == b.part_of_day;
}

std::int32_t FIXTURE_IDS::find_id(const FIXTURE& fixture) const
{
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (same_match(keys_[i], fixture)) return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t FIXTURE_IDS::id_of(const FIXTURE& fixture) const
{
    const std::int32_t known = find_id(fixture);
    if (known >= 0) return known;
    // A key is added only after the search has failed, so no match holds two ids. With three keys
    // stored the new one lands at index 3, and the size of 4 less 1 gives id 3.
    keys_.push_back(fixture);
    return static_cast<std::int32_t>(keys_.size()) - 1;
}

FIXTURE* FIXTURE_IDS::stored_fixture(std::int32_t fixture) const
{
    if (fixture < 0 || static_cast<std::size_t>(fixture) >= keys_.size() || !fixture_manager) return nullptr;
    const FIXTURE key = keys_[static_cast<std::size_t>(fixture)];
    // The key does not tell which group's list holds the match, so the lists of the same day and
    // part are tried in turn.
    for (int group = 0; group < key_nation_total; ++group) {
        BLOB_LIST* list = fixture_manager->get_day_list(key.year, key.day, key.part_of_day, group);
        if (!list) continue;
        for (BLOB_NODE* node = list->head; node; node = node->next) {
            auto* stored = static_cast<FIXTURE*>(node->item());
            if (same_match(*stored, key)) return stored;
        }
    }
    return nullptr;
}

bool FIXTURE_IDS::get_fixture_record(std::int32_t fixture, std::uint8_t* record) const
{
    const FIXTURE* stored = stored_fixture(fixture);
    if (!stored || !record) return false;
    encode_fixture(*stored, record);
    return true;
}

std::int32_t FIXTURE_IDS::find_fixture(const std::uint8_t* record) const
{
    return record ? id_of(decode_fixture(record)) : -1;
}

std::int32_t FIXTURE_IDS::known_fixture_id(const std::uint8_t* record) const
{
    return record ? find_id(decode_fixture(record)) : -1;
}

bool FIXTURE_IDS::is_unplayed(std::int32_t fixture) const
{
    const FIXTURE* stored = stored_fixture(fixture);
    // A match the calendar no longer holds answers false, just as a played one does.
    return stored && stored->home_goals >= postponed_goals;
}

FIXTURE_SIDES FIXTURE_IDS::get_sides(std::int32_t fixture) const
{
    FIXTURE_SIDES sides;
    if (const FIXTURE* stored = stored_fixture(fixture)) {
        sides.home = stored->home_id;
        sides.away = stored->away_id;
        sides.home_side = stored->home_level;
        sides.away_side = stored->away_level;
    }
    return sides;
}

std::vector<std::int32_t> FIXTURE_IDS::same_time_fixtures(std::int32_t fixture) const
{
    std::vector<std::int32_t> ids;
    const FIXTURE* stored = stored_fixture(fixture);
    if (!stored) return ids;
    const FIXTURE key = *stored;
    for (int group = 0; group < key_nation_total; ++group) {
        BLOB_LIST* list = fixture_manager->get_day_list(key.year, key.day, key.part_of_day, group);
        if (!list) continue;
        for (BLOB_NODE* node = list->head; node; node = node->next) {
            FIXTURE other;
            std::memcpy(&other, node->item(), sizeof other);
            // The named match itself is left out. The others are given ids here when they have
            // none, so this query can lengthen keys_.
            if (!same_match(other, key)) ids.push_back(id_of(other));
        }
    }
    return ids;
}
