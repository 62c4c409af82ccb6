/*
 * Prepares empty statistics blocks and condenses a match's event log into the block's short sorted
 * list. build_block_events translates ids with block_event_kind, sorts with compare_block_events
 * and closes the list with an end mark. The list runs to that mark, or to full capacity when there
 * is no room for one, and count_block_events depends on this.
 */
#include "code/matchday/match_stats_block.h"

#include <algorithm>
#include <cstring>

#include "code/services/match_events.h"

void clear_stats_block(MATCH_STATS_BLOCK& block)
{
    std::memset(&block, 0, sizeof block);
    // Persons are numbered from 0, so zeroed fields would name somebody; -1 stands for nobody.
    block.player_of_the_match = -1;
    block.referee = -1;
    block.events[0].side = block_event_end;
    for (TEAM_STATS_BLOCK& team : block.teams) {
        team.manager = -1;
        for (MATCH_PLAYER_LINE& line : team.lines) {
            line.person = -1;
            line.pitch_state = line_without_player;
        }
    }
}

MATCH_STATS_BLOCK make_stats_block()
{
    MATCH_STATS_BLOCK block;
    clear_stats_block(block);
    return block;
}

// Returns 0 for an event the list does not keep.
int block_event_kind(int id)
{
    if (id == 8140 || (id >= 8211 && id <= 8219) || id == 8468) return block_goal;
    switch (id) {
    case 8141: return block_own_goal;
    case 8143: return block_penalty_goal;
    case 8142: return block_missed_penalty;
    case 8181: case 8182: case 8183: case 8184: return block_sent_off;
    case 8022: case 8023: return block_injured;
    case 8192: return block_shootout_scored;
    case 8200: return block_shootout_missed;
    default: return 0;
    }
}

namespace {

// Goals of the three kinds share a group, as do both shoot-out results, so each set is ordered by
// minute and not by kind.
int kind_group(int kind)
{
    if (kind >= block_goal && kind <= block_penalty_goal) return 1;
    if (kind == block_shootout_scored || kind == block_shootout_missed) return 7;
    return kind;
}

}  // namespace

int compare_block_events(const BLOCK_EVENT& a, const BLOCK_EVENT& b)
{
    const int group_a = kind_group(a.kind);
    const int group_b = kind_group(b.kind);
    if (group_a != group_b) return a.kind < b.kind ? -1 : 1;
    if (a.minute != b.minute) return a.minute < b.minute ? -1 : 1;
    // The log order rides in bits 1 to 7 of byte 0 while the list is sorted.
    const int order_a = a.side >> 1;
    const int order_b = b.side >> 1;
    return order_a < order_b ? -1 : order_a > order_b ? 1 : 0;
}

bool build_block_events(MATCH_STATS_BLOCK& block, std::span<const MATCH_EVENT> log)
{
    bool shootout = false;
    int count = 0;
    for (const MATCH_EVENT& event : log) {
        const int kind = block_event_kind(event_id_of(event));
        if (kind == 0) continue;
        if (kind == block_shootout_scored || kind == block_shootout_missed) shootout = true;
        // Continues instead of stopping, so a shoot-out is still noticed once the list is full.
        if (count == block_event_capacity) continue;
        BLOCK_EVENT entry{};
        // The position goes above the side bit: the third entry, for side 1, is stored as 7, and 7
        // >> 1 gives 3 back.
        entry.side = static_cast<std::uint8_t>(((count + 1) << 1) | (event.side & 1));
        entry.row = static_cast<std::uint8_t>(event.first_player >= 0 && event.first_player < block_lines ? event.first_player : 0);
        entry.kind = static_cast<std::uint8_t>(kind);
        // Shoot-out kicks carry their list position as the minute, which keeps them in the order
        // taken.
        entry.minute = kind == block_shootout_scored || kind == block_shootout_missed
                           ? static_cast<std::uint8_t>(count)
                           : static_cast<std::uint8_t>(std::clamp<int>(event.minute, 0, 255));
        block.events[count++] = entry;
    }
    std::stable_sort(block.events, block.events + count,
                     [](const BLOCK_EVENT& a, const BLOCK_EVENT& b) { return compare_block_events(a, b) < 0; });
    // Drops the sort order, leaving side as 0 or 1 for readers.
    for (int n = 0; n < count; ++n) block.events[n].side &= 1;
    for (int n = count; n < block_event_capacity; ++n) block.events[n] = BLOCK_EVENT{};
    if (count < block_event_capacity) block.events[count].side = block_event_end;
    return shootout;
}

int count_block_events(const MATCH_STATS_BLOCK& block)
{
    int n = 0;
    while (n < block_event_capacity && block.events[n].side != block_event_end) ++n;
    return n;
}
