// The shortlist of an award decided by votes: the nominees chosen on the shortlist date, the human managers'
// votes (one each) and the computer voters' votes counted on the decision date.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/date.h"

class STATE_STREAM;
struct STAFF;
struct CLUB;

// Who may vote for an award and how many nominees it has.
#pragma pack(push, 1)
struct AWARD_SCOPE {
    std::int8_t kind;         // 0 division, 1 nation, 2 clubs of a continent, 3 national sides of a continent,
                              // 4 every club, 5 every national side, 6 everybody
    std::int32_t division;    // CLUB_COMP id, -1 none
    std::int32_t nation;      // -1 none
    std::int32_t continent;   // -1 none
    std::int8_t size;         // nominees
};
struct AWARD_NOMINEE {
    std::int32_t staff_id;
    std::int32_t club_id;  // -1 none
    float score;
    std::int16_t votes;
};
#pragma pack(pop)
static_assert(sizeof(AWARD_SCOPE) == 14);
static_assert(sizeof(AWARD_NOMINEE) == 14);

inline constexpr std::int32_t vote_news_type = 28;

class AWARD_SHORTLIST {
public:
    explicit AWARD_SHORTLIST(const AWARD_SCOPE& scope);

    void clear();
    // Appends a nominee (none when the list is full or there is no person); true once the list is full.
    bool add_nominee(const STAFF* person, const CLUB* club, float score);
    // The list is complete: sorted by name, registered with the award manager and announced to the human
    // managers who may vote (news type 28).
    void decide(const DATE& date, std::int32_t set_index, std::int32_t award_index);
    // A human manager's one vote; refused (after a report) outside the human slots, after an earlier vote or
    // for somebody not on the list.
    bool add_vote(const STAFF& manager, const STAFF& nominee);
    // The nominee he voted for (0 or more), -1 while he may vote, -2 when he may not.
    int get_vote(const STAFF& manager) const;
    // Adds the computer voters' votes and gives the n most voted persons, most first.
    int count_votes(std::vector<const STAFF*>& out, int n);
    // Whether the manager may vote for this scope.
    bool eligible(const STAFF& manager) const;

    // The saved block: counts (int16 each), the nominees, the 16 votes, the decision date. A count above the
    // scope's size refuses the block.
    void describe(STATE_STREAM& stream);

    const std::vector<AWARD_NOMINEE>& nominees() const { return nominees_; }
    int size() const { return size_; }
    const AWARD_SCOPE& scope() const { return scope_; }
    std::int16_t registry_index() const { return registry_index_; }
    const DATE& decided() const { return decided_; }
    std::int16_t vote_of_slot(int slot) const { return votes_[static_cast<std::size_t>(slot)]; }

private:
    std::vector<AWARD_NOMINEE> nominees_;
    std::int16_t size_;
    std::array<std::int16_t, 16> votes_{};
    AWARD_SCOPE scope_;
    std::int16_t registry_index_ = -1;
    DATE decided_{};
};

// The slot 0..15 of a human manager (his staff id from the end of the table), -1 outside the slots.
int human_vote_slot(const STAFF& manager);
