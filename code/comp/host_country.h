// The host nations of international tournaments and of the neutral finals of continental club cups: for each
// edition up to three candidate host pairs and the pair chosen. The daily update announces the candidates
// eight years ahead, draws the hosts five years ahead and rolls finished editions forward by their cycle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/date.h"

inline constexpr std::int8_t host_chosen_fixed = -3;
inline constexpr std::int8_t host_new_cycle = -2;
inline constexpr std::int8_t host_candidates_announced = -1;
inline constexpr int host_initial_entries = 57;

#pragma pack(push, 1)
struct HOST_PAIR {
    std::int32_t first;   // nation id, -1 none
    std::int32_t second;  // -1 a single host
};

struct HOST_ENTRY {
    std::int32_t comp_id;
    std::uint16_t year;  // 0: every year
    HOST_PAIR candidates[3];
    std::int8_t choice;  // 0-2 the chosen pair; -1 announced; -2 new cycle; -3 fixed on the first pair
    std::uint16_t decision_day;
    std::uint8_t cycle;
};
#pragma pack(pop)
static_assert(sizeof(HOST_PAIR) == 8);
static_assert(sizeof(HOST_ENTRY) == 34);
static_assert(offsetof(HOST_ENTRY, candidates) == 6 && offsetof(HOST_ENTRY, choice) == 30);
static_assert(offsetof(HOST_ENTRY, decision_day) == 31 && offsetof(HOST_ENTRY, cycle) == 33);

class HOST_COUNTRY {
public:
    // Reads HostCountry.tmp; without a readable one, builds and sorts the initial table.
    HOST_COUNTRY();

    int get_hosts(std::int32_t comp_id, int year, std::int32_t* first, std::int32_t* second, int take_first) const;
    int get_current_hosts(std::int32_t comp_id, std::int32_t* first, std::int32_t* second) const;
    void update(const DATE& today);
    void draw_world_hosts();
    void alternate_oceania_club_host();
    void draw_european_final_hosts();
    // 1 loaded, 0 not (no file, or a damaged one after a report: the table is then as it was).
    int load_from_disk();
    int save_to_disk() const;
    void build_initial_table();
    void sort_entries();

    std::vector<HOST_ENTRY> entries;
};

struct NATION;

// The nation of a competition's season hosts that gives the host side of its past-winners entry: of two
// hosts the one with the larger host-choice value (the first on a tie), of one host that one; null when the
// season has no host (or without a store). The nation's reputation serves as its host-choice value.
const NATION* choose_host_nation(std::int32_t comp_id, int year);

// The game's store, null between games.
extern HOST_COUNTRY* host_country;
HOST_COUNTRY* create_host_country();
void destroy_host_country();
