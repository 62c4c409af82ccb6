// The computer clubs' buying plans and the two indexes the game queries: every (person, club) pair in which a
// computer club has the person on its shortlist, kept sorted by person and by club, and the candidate index
// that sorts every person of the world into 16 position categories, cheapest first and most willing to go on
// loan first. Owned by the transfer manager and saved inside transfer.dat.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "code/transfer/transfer_records.h"

class STATE_STREAM;
struct CLUB;
struct STAFF;

inline constexpr int shortlist_categories = 16;
inline constexpr int plan_places = 40;
inline constexpr int player_places = 25;
// Older shortlist blocks: the obsolete section, 15 categories and 25 player places of 36 bytes (up to
// 253,974); the non-playing category's candidates (from 253,975).
inline constexpr std::int32_t first_version_without_obsolete_section = 253974;
inline constexpr std::int32_t first_version_with_staff_places = 253975;

#pragma pack(push, 1)
struct SHORTLIST_PAIR {
    std::int32_t person;
    std::int32_t club;
};
static_assert(sizeof(SHORTLIST_PAIR) == 8);

struct SHORTLIST_CANDIDATE {
    std::int32_t person;
    std::int32_t nation;
    std::int32_t key;
};
static_assert(sizeof(SHORTLIST_CANDIDATE) == 12);

// One place of a club's plan.
struct SHORTLIST_ENTRY {
    std::uint8_t kind;  // 11 player, 6..10 the staff jobs
    std::int16_t position;
    std::int32_t standard;
    std::int32_t budget;
    std::int32_t need;
    std::int32_t target;  // -1 none
    std::int32_t holder;  // -1 none
    std::int32_t offer;   // the club's offer slot, -1 none
    RECORD_DATE date;
    std::uint8_t slot;    // 0..39, 0xFF before the first assessment
    std::uint8_t flags;   // bit 0 a loan; bits 1-4 the squad status
};
static_assert(sizeof(SHORTLIST_ENTRY) == 37);
static_assert(offsetof(SHORTLIST_ENTRY, target) == 15 && offsetof(SHORTLIST_ENTRY, date) == 27);

// A club's plan as transfer.dat holds it: a word telling whether the club has places, then the plan.
struct CLUB_PLAN_RECORD {
    std::uint32_t places_word;
    std::uint8_t state;  // 0 no plan, 1 live, 2 reassessment due
    std::int16_t reputation;
    std::uint8_t formation;
    std::uint8_t days_since_assessment;
};
static_assert(sizeof(CLUB_PLAN_RECORD) == 9);
#pragma pack(pop)

// A new place: a player place with nothing in it, dated 2 January 1997.
SHORTLIST_ENTRY new_shortlist_entry();

struct CLUB_PLAN {
    std::vector<SHORTLIST_ENTRY> places;  // 40, or none
    std::uint8_t state = 0;
    std::int16_t reputation = 0;
    std::uint8_t formation = 0;
    std::uint8_t days_since_assessment = 0;
};

class SHORTLIST_MANAGER {
public:
    // A new game's: an empty plan for every club and a freshly built candidate index.
    SHORTLIST_MANAGER();
    // Loading: nothing built; describe() fills it.
    struct EMPTY {};
    explicit SHORTLIST_MANAGER(EMPTY) {}

    // The shortlist block of transfer.dat, in the layout of the stream's version.
    void describe(STATE_STREAM& s);
    // A loaded block older than the non-playing category needs its index rebuilt.
    bool needs_rebuild() const { return needs_rebuild_; }

    bool fits_category(std::int32_t person, int category) const;
    void rebuild_candidate_index(int unused = 0);
    void refresh_candidate_index();

    bool is_shortlisted(std::int32_t person, std::int32_t club) const;
    void get_club_shortlist(std::int32_t club, std::vector<SHORTLIST_PAIR>& list) const;
    int add_to_index(std::int32_t person, std::int32_t club);
    void remove_from_index(std::int32_t person, std::int32_t club);

    const std::vector<SHORTLIST_PAIR>& by_person() const { return by_person_; }
    const std::vector<SHORTLIST_PAIR>& by_club() const { return by_club_; }
    const std::vector<SHORTLIST_CANDIDATE>& price_order(int category) const { return price_order_[static_cast<std::size_t>(category)]; }
    const std::vector<SHORTLIST_CANDIDATE>& loan_order(int category) const { return loan_order_[static_cast<std::size_t>(category)]; }
    std::int32_t category_capacity() const { return category_capacity_; }
    std::vector<CLUB_PLAN>& plans() { return plans_; }
    const std::vector<CLUB_PLAN>& plans() const { return plans_; }

    // How much the person wants to play for (work at) the club: 0 never, about 2.75 would consider, 3.15
    // wants, 3.5 sure to want; at his own club, how much he wants to stay. `reasons`, when given, gets the
    // reason bits the refusal texts read. A player: `loan` non-zero rates a loan, `squad_status` (1..7) is
    // the status the club would give him. A non-playing job: the job code offered.
    double rate_player_for_club(const STAFF& person, const CLUB& club, int with_wage_check, int loan, int squad_status,
                                std::int32_t* reasons) const;
    double rate_staff_for_club(const STAFF& person, const CLUB& club, int with_wage_check, int job,
                               std::int32_t* reasons) const;

private:
    std::vector<SHORTLIST_PAIR> by_person_;
    std::vector<SHORTLIST_PAIR> by_club_;
    std::array<std::vector<SHORTLIST_CANDIDATE>, shortlist_categories> price_order_;
    std::array<std::vector<SHORTLIST_CANDIDATE>, shortlist_categories> loan_order_;
    std::int32_t category_capacity_ = 0;
    std::vector<CLUB_PLAN> plans_;
    bool needs_rebuild_ = false;
};
