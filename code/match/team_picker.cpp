#include "code/match/team_picker.h"

#include <algorithm>
#include <array>
#include <memory>
#include <climits>
#include <cstring>
#include <vector>

#include "code/database/jobs.h"
#include "code/database/names/nationality.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_manager.h"
#include "code/match/pick_options.h"
#include "code/match/selection_score.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

namespace {

constexpr int max_candidates = 128;
constexpr int max_places = 64;  // positions and bench together
constexpr int placing_limit = 10000;
constexpr int swap_limit = 100;
// A score cache keeps each score with its top bit flipped, so that a zeroed cache reads as nothing scored yet
// and a fresh one is a single clear of memory; a score of INT32_MIN itself reads as not scored and is worked out
// again whenever it is asked.
constexpr std::uint32_t not_scored = 0;
constexpr std::uint32_t kept_score(std::int32_t score) { return static_cast<std::uint32_t>(score) ^ 0x80000000u; }
constexpr std::int32_t score_kept(std::uint32_t kept) { return static_cast<std::int32_t>(kept ^ 0x80000000u); }
static_assert(kept_score(INT32_MIN) == not_scored && score_kept(kept_score(-1000000)) == -1000000 &&
              score_kept(kept_score(INT32_MAX)) == INT32_MAX && score_kept(kept_score(0)) == 0);

// A candidate's place-free score (worked out after his first score in full), and whether it was tried. Nothing of it
// reads PICK_SUBSTITUTES (only the position fit does, at each place), so it serves the picks with and without it.
struct FREE {
    bool tried = false;
    PLACE_FREE_SCORE score;
};

// One pick: the candidates, the places and a cache of their scores (scores do not change within a pick).
class PICK {
public:
    // `frees`, when given, are the candidates' place-free scores from another pick of theirs with the same memos,
    // club, managers, team instructions and holiday team, and options that differ at most by PICK_SUBSTITUTES.
    PICK(STAFF* const* candidates, int count, const std::uint16_t* codes, int places, std::int32_t options,
         const CLUB* club, const MATCH_MANAGER* match_manager, const STAFF* manager, const std::uint64_t* instructions,
         const std::uint8_t* roles, std::int32_t team_instructions, const std::uint16_t* second_codes,
         SCORE_MEMO* memos, const FREE* frees)
        : candidates_(candidates), count_(std::min(count, max_candidates)), codes_(codes), places_(std::min(places, max_places)),
          options_(options), instructions_(instructions), roles_(roles), second_codes_(second_codes)
    {
        DATABASE_TABLES& db = database_tables();
        if (memos) {
            memos_ = memos;
        } else {
            own_memos_.resize(static_cast<std::size_t>(count_));
            memos_ = own_memos_.data();
        }
        for (int c = 0; c < count_; ++c) {
            STAFF* person = candidates_[c];
            players_[static_cast<std::size_t>(c)] = person ? db.players.get(person->player) : nullptr;
        }
        // Each candidate's match figure, the side's first one that is his (MATCH_MANAGER::find_match_player):
        // one walk of the side's players, most of them nobody yet while a side is being picked.
        if (match_manager && match_manager->players) {
            for (int m = 0; m < squad_size; ++m) {
                const MATCH_PLAYER& player = match_manager->players[m];
                if (!player.person) continue;
                for (int c = 0; c < count_; ++c)
                    if (candidates_[c] == player.person && !match_players_[static_cast<std::size_t>(c)])
                        match_players_[static_cast<std::size_t>(c)] = &player;
            }
        }
        const HOLIDAY_TEAM_ENTRY* holiday = nullptr;
        if ((options & PICK_HOLIDAY_TEAM) && club) {
            const STAFF* club_manager = db.staff.get(club->manager);
            if (club_manager && is_human_manager_slot(club_manager->id) && club_manager->kind != 0)
                holiday = service<HUMAN_MANAGER_SERVICES>().get_holiday_team(*club_manager);
        }
        // What every score of the pick shares; each score sets the person's and the place's fields.
        input_ = SCORE_INPUT{nullptr, nullptr, nullptr, 0, options, club, match_manager, manager, -1, 0, 0,
                             team_instructions, 0, holiday, false};
        // A place with the same code, second code, instructions and role as an earlier one gives every candidate
        // the same score there (nothing else of a score reads the place): it shares the earlier place's scores.
        for (int i = 0; i < places_; ++i) {
            place_[static_cast<std::size_t>(i)] = PLACE{codes_[i], second_code(i), static_cast<std::uint32_t>(instructions_at(i)),
                                                        role_at(i)};
            same_as_[static_cast<std::size_t>(i)] = i;
            for (int j = 0; j < i; ++j) {
                if (codes_[j] == codes_[i] && second_code(j) == second_code(i) && instructions_at(j) == instructions_at(i) &&
                    role_at(j) == role_at(i)) {
                    same_as_[static_cast<std::size_t>(i)] = j;
                    break;
                }
            }
        }
        // The second set of scores (without PICK_SUBSTITUTES) differs from the first only for a pick with it.
        const int sets = (options & PICK_SUBSTITUTES) ? 2 : 1;
        cache_.assign(static_cast<std::size_t>(sets * count_ * places_), not_scored);
        // The places' instructions and roles, each pair once: a candidate's place's terms are kept by pair.
        for (int i = 0; i < places_; ++i) {
            const PLACE& place = place_[static_cast<std::size_t>(i)];
            int n = 0;
            while (n < pairs_ && !(pair_instructions_[static_cast<std::size_t>(n)] == place.instructions &&
                                   pair_roles_[static_cast<std::size_t>(n)] == place.role))
                ++n;
            if (n == pairs_) {
                pair_instructions_[static_cast<std::size_t>(n)] = place.instructions;
                pair_roles_[static_cast<std::size_t>(pairs_++)] = place.role;
            }
            pair_of_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n);
        }
        place_free_ = place_free_options(options, holiday != nullptr);
        if (place_free_) {
            if (frees) {
                free_.assign(frees, frees + count_);
            } else {
                free_.resize(static_cast<std::size_t>(count_));
            }
            terms_.assign(static_cast<std::size_t>(count_ * pairs_), INT_MIN);
        }
    }

    int count() const { return count_; }
    const SCORE_MEMO& memo(int c) const { return memos_[c]; }
    // His place-free score as this pick left it (none tried in a pick without them).
    FREE free(int c) const { return place_free_ ? free_[static_cast<std::size_t>(c)] : FREE{}; }
    bool usable(int c) const { return candidates_[c] && players_[static_cast<std::size_t>(c)]; }
    STAFF* person(int c) const { return candidates_[c]; }
    int index_of(const STAFF* person) const
    {
        for (int c = 0; c < count_; ++c)
            if (candidates_[c] == person) return c;
        return -1;
    }

    // Candidate c at place i; `swapping` scores without PICK_SUBSTITUTES.
    [[gnu::always_inline]] std::int32_t score(int c, int i, bool swapping = false)
    {
        i = same_as_[static_cast<std::size_t>(i)];
        // Without PICK_SUBSTITUTES both sets of options are the same: one cache serves.
        const int set = swapping && (options_ & PICK_SUBSTITUTES) ? 1 : 0;
        std::uint32_t& cached = cache_[static_cast<std::size_t>((set * count_ + c) * places_ + i)];
        if (cached != not_scored) return score_kept(cached);
        // A candidate's first score is asked in full (every look-up his scores make is made there); what it leaves
        // in his memo gives his scores at the other places, of either set, from their own terms alone.
        const std::int32_t result = place_free_ && free_[static_cast<std::size_t>(c)].score.kind != PLACE_FREE_SCORE::none
                                        ? score_from_free(c, i, swapping)
                                        : score_in_full(c, i, swapping);
        cached = kept_score(result);
        return result;
    }

private:
    // The score reads the pick's input where it is kept: only the person's and the place's fields change.
    void set_input(int c, int i, bool swapping)
    {
        SCORE_INPUT& in = input_;
        const PLACE& place = place_[static_cast<std::size_t>(i)];
        in.person = candidates_[c];
        in.player = players_[static_cast<std::size_t>(c)];
        in.match_player = match_players_[static_cast<std::size_t>(c)];
        in.code = place.code;
        in.options = swapping ? options_ & ~PICK_SUBSTITUTES : options_;
        in.instructions = place.instructions;
        in.role = place.role;
        in.second_code = place.second_code;
    }

    [[gnu::noinline]] std::int32_t score_in_full(int c, int i, bool swapping)
    {
        set_input(c, i, swapping);
        const std::int32_t result = get_player_selection_score(input_, &memos_[c]);
        if (!place_free_) return result;
        FREE& free = free_[static_cast<std::size_t>(c)];
        if (!free.tried) {
            free.tried = true;
            work_out_place_free_score(input_, memos_[c], result, free.score);
        }
        return result;
    }

    std::int32_t score_from_free(int c, int i, bool swapping)
    {
        const FREE& free = free_[static_cast<std::size_t>(c)];
        set_input(c, i, swapping);
        const int pair = pair_of_[static_cast<std::size_t>(i)];
        int& terms = terms_[static_cast<std::size_t>(c * pairs_ + pair)];
        if (terms == INT_MIN) terms = place_terms_of(input_, free.score);
        return score_from_place_free(input_, memos_[c], free.score, terms);
    }

    std::uint64_t instructions_at(int i) const { return instructions_ ? instructions_[i] : 0; }
    std::uint8_t role_at(int i) const { return roles_ ? roles_[i] : 0; }
    std::uint16_t second_code(int i) const { return second_codes_ ? second_codes_[i] : 0; }

    STAFF* const* candidates_;
    int count_;
    const std::uint16_t* codes_;
    int places_;
    std::int32_t options_;
    const std::uint64_t* instructions_;
    const std::uint8_t* roles_;
    const std::uint16_t* second_codes_;
    SCORE_INPUT input_{};
    std::array<const PLAYER*, max_candidates> players_{};
    std::array<const MATCH_PLAYER*, max_candidates> match_players_{};
    // What a score reads of each place (the instructions' low half: the score reads no more of them).
    struct PLACE {
        std::uint16_t code;
        std::uint16_t second_code;
        std::uint32_t instructions;
        std::uint8_t role;
    };
    std::array<PLACE, max_places> place_{};
    std::array<int, max_places> same_as_{};  // the first place scored as this one
    // What each candidate's scores share at every place: the caller's (a bench's pick, from the memos of the
    // side's pick) or the pick's own, only the candidates' (a memo is large, and most picks have far fewer
    // candidates than the most a pick may have).
    SCORE_MEMO* memos_ = nullptr;
    std::vector<SCORE_MEMO> own_memos_;
    std::vector<std::uint32_t> cache_;
    // Each candidate's place-free score (worked out after his first score, or handed over) and his place's terms
    // at each pair of the places' instructions and roles (INT_MIN: not yet asked).
    bool place_free_ = false;  // none without: the score reads more of the place
    std::vector<FREE> free_;
    std::vector<int> terms_;
    std::array<std::uint32_t, max_places> pair_instructions_;
    std::array<std::uint8_t, max_places> pair_roles_;
    std::array<std::uint8_t, max_places> pair_of_;
    int pairs_ = 0;
};

// Fewer candidates than places: each takes the place he suits best unless its holder suits it better.
void place_few(PICK& pick, int positions, int* holder)
{
    std::array<int, max_candidates> used{};
    int usable = 0;
    for (int c = 0; c < pick.count(); ++c)
        if (pick.usable(c)) ++usable;
    for (int round = 0; round < placing_limit; ++round) {
        int placed = 0;
        for (int c = 0; c < pick.count(); ++c) placed += used[static_cast<std::size_t>(c)];
        if (placed >= usable) break;
        for (int c = 0; c < pick.count(); ++c) {
            if (used[static_cast<std::size_t>(c)] || !pick.usable(c)) continue;
            int choice = -1;
            std::int32_t best = 0;
            for (int i = 0; i < positions; ++i) {
                const std::int32_t F = pick.score(c, i);
                if ((choice < 0 || F > best) && (holder[i] < 0 || pick.score(holder[i], i) < F)) {
                    choice = i;
                    best = F;
                }
            }
            if (choice < 0) continue;
            if (holder[choice] >= 0) used[static_cast<std::size_t>(holder[choice])] = 0;
            holder[choice] = c;
            used[static_cast<std::size_t>(c)] = 1;
        }
    }
}

// As many candidates as places: everyone's best, then persons claimed twice give up the place they lose
// least by leaving.
void place_many(PICK& pick, int positions, int* holder)
{
    std::array<int, max_candidates> used{};
    // Every usable candidate's score at every position, asked of the pick position by position as the placing
    // first needs them; the conflicts' walk reads them from this table (the usable ones only).
    const int count = pick.count();
    std::array<bool, max_candidates> usable{};
    for (int c = 0; c < count; ++c) usable[static_cast<std::size_t>(c)] = pick.usable(c);
    std::vector<std::int32_t> table(static_cast<std::size_t>(positions * count));
    const auto at = [&](int c, int i) { return table[static_cast<std::size_t>(i * count + c)]; };
    int conflicts = 0;
    for (int i = 0; i < positions; ++i) {
        int best = -1;
        std::int32_t best_score = 0;
        std::int32_t* row = table.data() + static_cast<std::size_t>(i * count);
        for (int c = 0; c < count; ++c) {
            if (!usable[static_cast<std::size_t>(c)]) continue;
            const std::int32_t F = pick.score(c, i);
            row[c] = F;
            if (best < 0 || F > best_score) {
                best = c;
                best_score = F;
            }
        }
        holder[i] = best;
        if (best >= 0 && ++used[static_cast<std::size_t>(best)] > 1) ++conflicts;
    }
    for (int pass = 0; conflicts > 0 && pass < placing_limit; ++pass) {
        bool moved = false;
        for (int c = 0; c < count; ++c) {
            if (used[static_cast<std::size_t>(c)] <= 1) continue;
            int give = -1;
            int give_to = -1;
            std::int64_t smallest = 0;
            for (int i = 0; i < positions; ++i) {
                if (holder[i] != c) continue;
                const std::int32_t* row = table.data() + static_cast<std::size_t>(i * count);
                const std::int32_t F0 = row[c];
                int alternative = -1;
                std::int32_t alternative_score = 0;
                for (int o = 0; o < count; ++o) {
                    if (o == c || !usable[static_cast<std::size_t>(o)]) continue;
                    const std::int32_t F = row[o];
                    if (!(F < F0 || used[static_cast<std::size_t>(o)] == 0)) continue;
                    if (alternative < 0 || F > alternative_score) {
                        alternative = o;
                        alternative_score = F;
                    }
                }
                if (alternative < 0) continue;
                const std::int64_t loss = static_cast<std::int64_t>(F0) - alternative_score;
                if (give < 0 || loss < smallest) {
                    give = i;
                    give_to = alternative;
                    smallest = loss;
                }
            }
            if (give < 0) continue;
            holder[give] = give_to;
            if (++used[static_cast<std::size_t>(give_to)] > 1) ++conflicts;
            --used[static_cast<std::size_t>(c)];
            --conflicts;
            moved = true;
        }
        if (!moved) break;
    }
    // Whoever is still claimed twice (too few usable candidates) keeps only his best place.
    for (int c = 0; c < count; ++c) {
        if (used[static_cast<std::size_t>(c)] <= 1) continue;
        int keep = -1;
        for (int i = 0; i < positions; ++i)
            if (holder[i] == c && (keep < 0 || at(c, i) > at(c, keep))) keep = i;
        for (int i = 0; i < positions; ++i)
            if (holder[i] == c && i != keep) holder[i] = -1;
    }
}

}  // namespace

namespace {

int pick_with_memos(STAFF* const* candidates, int candidate_count, const std::uint16_t* codes, int positions, int bench,
                    STAFF** output, std::int32_t options, const CLUB* club, const MATCH_MANAGER* match_manager,
                    const STAFF* manager, const std::uint64_t* instructions, const std::uint8_t* roles,
                    std::int32_t team_instructions, const std::uint16_t* second_codes, SCORE_MEMO* memos,
                    const FREE* frees)
{
    positions = std::clamp(positions, 0, max_places);
    bench = std::clamp(bench, 0, max_places - positions);
    for (int i = 0; i < positions + bench; ++i) output[i] = nullptr;
    if (!candidates || candidate_count <= 0) return 0;
    candidate_count = std::min(candidate_count, max_candidates);

    // Only the positions are ever scored in this pick (the bench is a pick of its own below).
    PICK pick(candidates, candidate_count, codes, positions, options, club, match_manager, manager, instructions,
              roles, team_instructions, second_codes, memos, frees);
    std::array<int, max_places> holder;
    holder.fill(-1);
    if (candidate_count < positions) {
        place_few(pick, positions, holder.data());
        DATABASE_TABLES& db = database_tables();
        for (int i = 0; i < positions; ++i) {
            if (holder[static_cast<std::size_t>(i)] < 0) continue;
            const PLAYER* p = db.players.get(pick.person(holder[static_cast<std::size_t>(i)])->player);
            const int gk = p->goalkeeper_rating;
            if (((codes[i] & 0x1) && gk < 10) || (!(codes[i] & 0x1) && gk == 20)) holder[static_cast<std::size_t>(i)] = -1;
        }
    } else {
        place_many(pick, positions, holder.data());
    }
    for (int i = 0; i < positions; ++i)
        output[i] = holder[static_cast<std::size_t>(i)] >= 0 ? pick.person(holder[static_cast<std::size_t>(i)]) : nullptr;

    if (bench > 0) {
        // The bench's pick works in this copy of the side's memos of those left: the side's own stay as they
        // are for the swaps below. It takes their place-free scores from this pick (its options add only
        // PICK_SUBSTITUTES), so that none of them is asked in full again.
        std::array<STAFF*, max_candidates> left;
        std::vector<SCORE_MEMO> left_memos;
        std::vector<FREE> left_frees;
        left_memos.reserve(static_cast<std::size_t>(candidate_count));
        left_frees.reserve(static_cast<std::size_t>(candidate_count));
        int left_count = 0;
        for (int c = 0; c < candidate_count; ++c) {
            STAFF* person = candidates[c];
            if (!person || std::find(output, output + positions, person) != output + positions) continue;
            left[static_cast<std::size_t>(left_count++)] = person;
            left_memos.push_back(pick.memo(c));
            left_frees.push_back(pick.free(c));
        }
        if (left_count > 0)
            pick_with_memos(left.data(), left_count, codes + positions, bench, 0, output + positions, options | PICK_SUBSTITUTES,
                            club, match_manager, manager, instructions ? instructions + positions : nullptr,
                            roles ? roles + positions : nullptr, team_instructions,
                            second_codes ? second_codes + positions : nullptr, left_memos.data(), left_frees.data());
    }

    // Pairwise swaps: a starter changes places with a later starter or a substitute when the side gains. The
    // same persons only change places, so each one's scores at the starting places are kept by the person (his
    // place before the swaps), asked of the pick the first time they are needed, as the walk asks them.
    const int total = positions + bench;
    std::array<int, max_places> index;   // the candidate at each place
    std::array<int, max_places> person;  // the person at each place, by his place before the swaps
    for (int k = 0; k < total; ++k) {
        index[static_cast<std::size_t>(k)] = output[k] ? pick.index_of(output[k]) : -1;
        person[static_cast<std::size_t>(k)] = k;
    }
    std::array<std::uint32_t, max_places * max_places> swap_scores;
    std::memset(swap_scores.data(), 0, sizeof(std::uint32_t) * static_cast<std::size_t>(total * std::max(positions, 1)));
    const auto at = [&](int k, int i) {
        std::uint32_t& kept = swap_scores[static_cast<std::size_t>(person[static_cast<std::size_t>(k)] * positions + i)];
        if (kept != not_scored) return score_kept(kept);
        const std::int32_t result = pick.score(index[static_cast<std::size_t>(k)], i, true);
        kept = kept_score(result);
        return result;
    };
    const auto gains = [&](int i, int k) {
        if (index[static_cast<std::size_t>(k)] < 0) return false;
        if (k < positions) return static_cast<std::int64_t>(at(k, i)) + at(i, k) > static_cast<std::int64_t>(at(i, i)) + at(k, k);
        return at(k, i) > at(i, i);
    };
    // Each pass swaps the first pair, in order, that gains. Every pair before the last swapped one that holds
    // neither of its places was found not to gain and still holds the same persons, so a pass asks again only the
    // pairs with one of those places before it, and every pair from it on.
    int last_i = -1;
    int last_k = -1;
    for (int pass = 0; pass < swap_limit; ++pass) {
        int swap_i = -1;
        int swap_k = -1;
        for (int i = 0; i < positions && swap_i < 0; ++i) {
            if (index[static_cast<std::size_t>(i)] < 0) continue;
            if (i < last_i) {
                if (gains(i, last_i)) {
                    swap_i = i;
                    swap_k = last_i;
                } else if (gains(i, last_k)) {
                    swap_i = i;
                    swap_k = last_k;
                }
                continue;
            }
            for (int k = i + 1; k < total; ++k) {
                if (gains(i, k)) {
                    swap_i = i;
                    swap_k = k;
                    break;
                }
            }
        }
        if (swap_i < 0) break;
        std::swap(output[swap_i], output[swap_k]);
        std::swap(index[static_cast<std::size_t>(swap_i)], index[static_cast<std::size_t>(swap_k)]);
        std::swap(person[static_cast<std::size_t>(swap_i)], person[static_cast<std::size_t>(swap_k)]);
        last_i = swap_i;
        last_k = swap_k;
    }
    return 1;
}

}  // namespace

int pick_players_for_positions(STAFF* const* candidates, int candidate_count, const std::uint16_t* codes,
                               int positions, int bench, STAFF** output, std::int32_t options, const CLUB* club,
                               const MATCH_MANAGER* match_manager, const STAFF* manager, int,
                               const std::uint64_t* instructions, const std::uint8_t* roles,
                               std::int32_t team_instructions, const std::uint16_t* second_codes)
{
    return pick_with_memos(candidates, candidate_count, codes, positions, bench, output, options, club, match_manager, manager,
                           instructions, roles, team_instructions, second_codes, nullptr, nullptr);
}

bool is_restricted_by_squad_rule(const STAFF& person, const CLUB& club, const SQUAD_RULE& rule)
{
    const NATION* nation = database_tables().nations.get(club.nation);
    switch (rule.kind) {
    case 1:
        return nation && is_foreigner_for_nation(&person, nation, 1) && !has_eu_status_for_nation(&person, nation);
    case 2:
        return nation && is_foreigner_for_nation(&person, nation, 1);
    case 3:
        return person.age > rule.age_limit;
    default:
        return false;
    }
}

namespace {

struct RULE_PICK {
    const CLUB* club;
    const STAFF* manager;
    std::int32_t options;
    const MATCH_MANAGER* match_manager;
    const std::uint16_t* codes;
    const std::uint16_t* second_codes;
    const std::uint64_t* instructions;
    const std::uint8_t* roles;
};

std::int32_t score_at(const RULE_PICK& rule, STAFF* person, int slot, std::int32_t options)
{
    if (!person) return score_unavailable;
    const std::uint64_t instructions = rule.instructions ? rule.instructions[slot] : 0;
    return get_player_selection_score(
        person, database_tables().players.get(person->player),
        rule.match_manager ? rule.match_manager->find_match_player(person) : nullptr, rule.codes[slot], options,
        rule.club, rule.match_manager, rule.manager, -1, static_cast<std::uint32_t>(instructions),
        static_cast<std::uint32_t>(instructions >> 32), rule.roles ? rule.roles[slot] : 0, 0,
        rule.second_codes ? rule.second_codes[slot] : 0, nullptr);
}

// Replaces up to `owed` of the restricted persons in the given slots of `side`, each time where the best
// replacement left in `pool` costs least (the score lost at that slot); a used replacement leaves `pool`.
// A slot with no replacement left counts the replacement as unavailable, so it is emptied only after every slot
// that can be filled; answers how many are still owed (only when the slots run out). Each slot is matched with its own best replacement, so a strong
// restricted player is never dropped for a cheap swap that only a poor pairing made look dear.
int replace_cheapest(const RULE_PICK& rule, STAFF** side, const std::vector<int>& slots, std::vector<STAFF*>& pool,
                     int owed, std::int32_t options)
{
    std::vector<bool> done(slots.size(), false);
    DATABASE_TABLES& db = database_tables();
    for (; owed > 0; --owed) {
        int best = -1;
        STAFF* best_replacement = nullptr;
        std::int64_t best_cost = 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (done[i]) continue;
            const int slot = slots[i];
            STAFF* replacement = nullptr;
            std::int32_t replacement_score = score_unavailable;
            for (STAFF* candidate : pool) {
                if (!candidate || !db.players.get(candidate->player)) continue;
                const std::int32_t s = score_at(rule, candidate, slot, options);
                if (!replacement || s > replacement_score) {
                    replacement = candidate;
                    replacement_score = s;
                }
            }
            const std::int64_t cost = static_cast<std::int64_t>(score_at(rule, side[slot], slot, options)) - replacement_score;
            if (best < 0 || cost < best_cost) {
                best = static_cast<int>(i);
                best_replacement = replacement;
                best_cost = cost;
            }
        }
        if (best < 0) break;
        done[static_cast<std::size_t>(best)] = true;
        // With nobody left to bring in, the place stays empty: a side one short still keeps the rule.
        side[slots[static_cast<std::size_t>(best)]] = best_replacement;
        if (best_replacement) pool.erase(std::find(pool.begin(), pool.end(), best_replacement));
    }
    return owed;
}

}  // namespace

int enforce_squad_selection_rule(const CLUB* club, const STAFF* manager, const SQUAD_RULE& rule,
                                 std::int32_t options, int starters, int bench, STAFF** remaining,
                                 int& remaining_count, STAFF** side, const std::uint16_t* codes,
                                 const std::uint16_t* second_codes, const std::uint64_t* instructions,
                                 const std::uint8_t* roles, const MATCH_MANAGER* match_manager)
{
    if (!club || rule.kind == 0 || rule.allowed >= rule.total) return 0;
    auto restricted = [&](const STAFF* person) { return person && is_restricted_by_squad_rule(*person, *club, rule); };
    // Nobody restricted may come in.
    for (int n = 0; n < remaining_count;) {
        if (restricted(remaining[n])) {
            remaining[n] = remaining[--remaining_count];
        } else {
            ++n;
        }
    }
    const RULE_PICK pick{club, manager, options, match_manager, codes, second_codes, instructions, roles};
    std::vector<STAFF*> pool(remaining, remaining + remaining_count);
    auto write_back = [&] {
        remaining_count = static_cast<int>(pool.size());
        std::copy(pool.begin(), pool.end(), remaining);
    };

    int in_eleven = 0;
    for (int i = 0; i < starters; ++i)
        if (restricted(side[i])) ++in_eleven;
    int owed = 0;
    if (in_eleven > rule.allowed) {
        std::vector<int> slots;
        for (int i = 0; i < starters; ++i)
            if (restricted(side[i])) slots.push_back(i);
        std::vector<STAFF*> replacements;
        for (int b = starters; b < starters + bench; ++b)
            if (side[b] && !restricted(side[b])) replacements.push_back(side[b]);
        const std::size_t from_bench = replacements.size();
        replacements.insert(replacements.end(), pool.begin(), pool.end());
        const std::vector<STAFF*> before = replacements;
        owed = replace_cheapest(pick, side, slots, replacements, in_eleven - rule.allowed, options);
        // A substitute who moved up leaves a hole on the bench: the bench is picked again.
        bool bench_used = false;
        for (std::size_t n = 0; n < from_bench; ++n)
            if (std::find(replacements.begin(), replacements.end(), before[n]) == replacements.end()) bench_used = true;
        pool.assign(replacements.begin() + static_cast<std::ptrdiff_t>(std::min(from_bench, replacements.size())), replacements.end());
        if (bench_used) {
            std::vector<STAFF*> bench_pool;
            for (int b = starters; b < starters + bench; ++b)
                if (side[b] && std::find(side, side + starters, side[b]) == side + starters) bench_pool.push_back(side[b]);
            for (STAFF* person : pool)
                if (std::find(bench_pool.begin(), bench_pool.end(), person) == bench_pool.end()) bench_pool.push_back(person);
            std::vector<STAFF*> new_bench(static_cast<std::size_t>(bench), nullptr);
            pick_players_for_positions(bench_pool.data(), static_cast<int>(bench_pool.size()), codes + starters, bench, 0,
                                       new_bench.data(), options | PICK_SUBSTITUTES, club, match_manager, manager, 0,
                                       instructions ? instructions + starters : nullptr, roles ? roles + starters : nullptr,
                                       0, second_codes ? second_codes + starters : nullptr);
            std::copy(new_bench.begin(), new_bench.end(), side + starters);
            pool.clear();
            for (STAFF* person : bench_pool)
                if (std::find(new_bench.begin(), new_bench.end(), person) == new_bench.end()) pool.push_back(person);
        }
    }
    // The substitutes: with the eleven at the allowance, every restricted one beyond what is left goes.
    int starters_restricted = 0;
    for (int i = 0; i < starters; ++i)
        if (restricted(side[i])) ++starters_restricted;
    std::vector<int> bench_slots;
    for (int b = starters; b < starters + bench; ++b)
        if (restricted(side[b])) bench_slots.push_back(b);
    const int bench_owed = static_cast<int>(bench_slots.size()) - std::max(rule.allowed - starters_restricted, 0);
    if (bench_owed > 0) {
        std::vector<STAFF*> bench_pool;
        for (STAFF* person : pool)
            if (std::find(side + starters, side + starters + bench, person) == side + starters + bench) bench_pool.push_back(person);
        // A substitute nobody can replace gives up his place.
        replace_cheapest(pick, side, bench_slots, bench_pool, bench_owed, options | PICK_SUBSTITUTES);
        pool.erase(std::remove_if(pool.begin(), pool.end(),
                                  [&](STAFF* person) { return std::find(side, side + starters + bench, person) != side + starters + bench; }),
                   pool.end());
    }
    write_back();
    return owed;
}
