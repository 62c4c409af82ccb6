// The two group draws of the European Cup: Phase 1 (pots, halves, same-nation partners, nations apart) and
// Phase 2 (winners and runners-up, no two clubs of one Phase 1 group or one nation together).
#include <algorithm>
#include <numeric>

#include "base/random.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

namespace eurocomp {

namespace {

using GROUPS1 = std::array<std::array<std::int32_t, 4>, 8>;
using GROUPS2 = std::array<std::array<std::int32_t, 4>, 4>;

// A missing club counts as nation -1, which Phase 1 treats as no nation: such a club gets no
// partner and is passed over when nations are moved apart.
std::int32_t nation_of(const CLUB* club) { return club ? club->nation : -1; }

int nation_value(std::int32_t nation)
{
    const NATION* record = database_tables().nations.get(nation);
    return record ? record->reputation : 0;
}

}  // namespace

// The clubs come in seeding order, eight to a pot, so index c belongs to pot c / 8. The result is
// indexed [group][pot], with groups 0 to 3 as half 0 and groups 4 to 7 as half 1. Fewer than 32
// clubs give groups filled with -1, and clubs past the 32nd are ignored.
GROUPS1 draw_phase1(std::span<const CLUB* const> seeded)
{
    GROUPS1 groups;
    for (auto& g : groups) g.fill(-1);
    const int n = static_cast<int>(std::min<std::size_t>(seeded.size(), 32));
    if (n < 32) return groups;
    // Same-nation partners pair off in seeding order: first with second, third with fourth.
    std::array<int, 32> partner;
    partner.fill(-1);
    // Each club still free takes the next free later club of its nation. Clubs of one nation at
    // indices 3, 9, 12, 20 and 25 make the pairs 3-9 and 12-20, while 25 keeps partner -1 and its
    // half is drawn freely.
    for (int i = 0; i < 32; ++i) {
        if (partner[i] >= 0) continue;
        for (int j = i + 1; j < 32; ++j)
            if (partner[j] < 0 && nation_of(seeded[i]) == nation_of(seeded[j]) && nation_of(seeded[i]) >= 0) {
                partner[i] = j;
                partner[j] = i;
                break;
            }
    }
    std::array<int, 32> half;
    half.fill(-1);
    // The clubs of a pot already bound to a half, so that a partner never makes a fifth.
    const auto bound = [&](int pot, int h) {
        int count = 0;
        for (int k = 0; k < 8; ++k) count += half[pot * 8 + k] == h ? 1 : 0;
        return count;
    };
    for (int pot = 0; pot < 4; ++pot) {
        // Places reserved through partners from earlier pots are taken off first. From here on the
        // two counters add up to the number of clubs in this pot that have no half yet, and the
        // weighted draw below relies on that.
        int free_places[2] = {4 - bound(pot, 0), 4 - bound(pot, 1)};
        std::array<bool, 8> placed{};
        for (int step = 0; step < 8; ++step) {
            int k;
            do k = random_number(8);
            while (placed[static_cast<std::size_t>(k)]);
            placed[static_cast<std::size_t>(k)] = true;
            const int c = pot * 8 + k;
            if (half[c] < 0) {
                const int both = free_places[0] + free_places[1];
                // Each half is weighted by its free places, so a full half cannot come out. With
                // {1, 3} free, random_number(4) gives half 1 for 0, 1 and 2, and half 0 for 3.
                const int h = both > 0 && random_number(both) < free_places[1] ? 1 : 0;
                half[c] = h;
                --free_places[h];
                const int p = partner[c];
                // A partner without a half sits in this pot or a later one, because the clubs of
                // earlier pots all have theirs by now.
                if (p >= 0 && half[p] < 0) {
                    const int other = 1 - h;
                    const int partner_pot = p / 8;
                    if (partner_pot == pot) {
                        // With the opposite half full for this pot, the partner stays unbound and
                        // gets the remaining half when its own turn comes.
                        if (free_places[other] > 0) {
                            half[p] = other;
                            --free_places[other];
                        }
                    } else if (bound(partner_pot, other) < 4) {
                        // A later pot's half that already holds four of that pot: the partner rule yields.
                        half[p] = other;
                    }
                }
            }
            const int h = half[c];
            // A pot never has more than four clubs in one half, so this search finds an empty
            // place.
            for (int g = 4 * h; g < 4 * h + 4; ++g)
                if (groups[static_cast<std::size_t>(g)][static_cast<std::size_t>(pot)] < 0) {
                    groups[static_cast<std::size_t>(g)][static_cast<std::size_t>(pot)] = seeded[c] ? seeded[c]->id : -1;
                    break;
                }
        }
    }
    // Nations apart within each half: one pass, a club sharing its group's nation swaps with the same pot's
    // club of the first other group of its half that holds none of its nation.
    const auto club_nation = [](std::int32_t id) { return nation_of(database_tables().clubs.get(id)); };
    const auto holds = [&](int g, std::int32_t nation, int except_pot) {
        for (int p = 0; p < 4; ++p)
            if (p != except_pot && club_nation(groups[static_cast<std::size_t>(g)][static_cast<std::size_t>(p)]) == nation)
                return true;
        return false;
    };
    for (int h = 0; h < 2; ++h)
        for (int pot = 0; pot < 4; ++pot)
            for (int g = 4 * h; g < 4 * h + 4; ++g) {
                const std::int32_t nation = club_nation(groups[static_cast<std::size_t>(g)][static_cast<std::size_t>(pot)]);
                if (nation < 0 || !holds(g, nation, pot)) continue;
                for (int other = 4 * h; other < 4 * h + 4; ++other) {
                    if (other == g || holds(other, nation, -1)) continue;
                    // Swapping inside one pot and one half keeps one place per pot in each group
                    // and leaves partners in the halves they were given. If every other group of
                    // the half holds the nation, the club stays where it is.
                    std::swap(groups[static_cast<std::size_t>(g)][static_cast<std::size_t>(pot)],
                              groups[static_cast<std::size_t>(other)][static_cast<std::size_t>(pot)]);
                    break;
                }
            }
    return groups;
}

// The qualifiers must come in pairs by Phase 1 group, winner first: index 6 is the winner of group
// 3 and index 7 its runner-up. attempts may be null; otherwise it receives the zero-based number
// of the try that was returned, from 0 to 20.
GROUPS2 draw_phase2(std::span<const CLUB* const> qualifiers, int* attempts)
{
    struct ITEM {
        const CLUB* club;
        int group;   // Phase 1 group
        bool winner;
        int count;   // clubs of its nation among the sixteen
    };
    GROUPS2 groups;
    for (int attempt = 0;; ++attempt) {
        if (attempts) *attempts = attempt;
        std::vector<ITEM> items;
        for (std::size_t i = 0; i < qualifiers.size() && i < 16; ++i)
            items.push_back({qualifiers[i], static_cast<int>(i / 2), i % 2 == 0, 0});
        for (ITEM& a : items)
            for (const ITEM& b : items) a.count += nation_of(a.club) == nation_of(b.club) ? 1 : 0;
        // The clubs with the most compatriots go first, while the groups still have room to keep
        // them apart. Nothing here is random, so repeated attempts differ only through the
        // shuffled group order further down.
        std::stable_sort(items.begin(), items.end(), [](const ITEM& a, const ITEM& b) {
            if (a.count != b.count) return a.count > b.count;
            const int va = nation_value(nation_of(a.club)), vb = nation_value(nation_of(b.club));
            if (va != vb) return va > vb;
            return a.winner && !b.winner;
        });
        // Each club with its Phase 1 partner, the group winner first.
        std::vector<ITEM> pairs;
        for (const ITEM& item : items) {
            const bool in = std::any_of(pairs.begin(), pairs.end(), [&](const ITEM& p) { return p.club == item.club && p.group == item.group && p.winner == item.winner; });
            if (in) continue;
            const auto partner = std::find_if(items.begin(), items.end(),
                                              [&](const ITEM& p) { return p.group == item.group && p.winner != item.winner; });
            // A club whose partner is absent gets an entry with a null club. That entry can never
            // be placed, so such a draw runs through all its attempts.
            const ITEM other = partner != items.end() ? *partner : ITEM{nullptr, item.group, !item.winner, 0};
            pairs.push_back(item.winner ? item : other);
            pairs.push_back(item.winner ? other : item);
        }
        for (auto& g : groups) g.fill(-1);
        std::array<int, 4> origin_of_slot[4];
        for (auto& g : origin_of_slot) g.fill(-1);
        // These pointers refer to elements of pairs, which must not grow or be reordered after
        // this point.
        std::vector<const ITEM*> unplaced;
        for (const ITEM& item : pairs) {
            int order[4] = {0, 1, 2, 3};
            for (int s = 0; s < 5; ++s) std::swap(order[random_number(4)], order[random_number(4)]);
            // Places 0 and 1 of a group are for winners, 2 and 3 for runners-up, which gives two
            // of each per group.
            const int first_slot = item.winner ? 0 : 2;
            int best = -1, best_count = 5;
            for (int g : order) {
                const auto& slots = groups[static_cast<std::size_t>(g)];
                if (slots[static_cast<std::size_t>(first_slot)] >= 0 && slots[static_cast<std::size_t>(first_slot + 1)] >= 0) continue;
                bool clash = false;
                int count = 0;
                for (int s = 0; s < 4; ++s) {
                    if (slots[static_cast<std::size_t>(s)] < 0) continue;
                    ++count;
                    const CLUB* there = database_tables().clubs.get(slots[static_cast<std::size_t>(s)]);
                    clash = clash || origin_of_slot[g][static_cast<std::size_t>(s)] == item.group ||
                            nation_of(there) == nation_of(item.club);
                }
                if (clash) continue;
                // The emptiest group without a clash wins, and the shuffled order settles ties. If
                // groups 3, 1, 0 and 2 are tried in that order and hold 3, 1, 2 and 1 clubs, group
                // 1 is taken.
                if (count < best_count) {
                    best = g;
                    best_count = count;
                }
            }
            if (best < 0 || !item.club) {
                unplaced.push_back(&item);
                continue;
            }
            const int s = groups[static_cast<std::size_t>(best)][static_cast<std::size_t>(first_slot)] < 0 ? first_slot : first_slot + 1;
            groups[static_cast<std::size_t>(best)][static_cast<std::size_t>(s)] = item.club->id;
            origin_of_slot[best][static_cast<std::size_t>(s)] = item.group;
        }
        if (unplaced.empty()) return groups;
        // Tries 0 to 19 start again from empty groups when a club is left over; try 20 keeps its
        // groups and fills the gaps below.
        if (attempt < 20) continue;
        for (const ITEM* item : unplaced) {
            bool done = false;
            for (int g = 0; g < 4 && !done; ++g)
                for (int s = 0; s < 4 && !done; ++s)
                    if (groups[static_cast<std::size_t>(g)][static_cast<std::size_t>(s)] < 0) {
                        // The last resort takes the first empty place, whatever the nation, Phase
                        // 1 group or winner and runner-up places. A null club writes -1, so the
                        // place stays open for the next one.
                        groups[static_cast<std::size_t>(g)][static_cast<std::size_t>(s)] = item->club ? item->club->id : -1;
                        done = true;
                    }
        }
        return groups;
    }
}

}  // namespace eurocomp
