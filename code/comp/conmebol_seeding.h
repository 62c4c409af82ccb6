// The South American club seeding: each year the Copa Libertadores entrants of South America and Mexico (a
// fixed number of places a nation, the holder besides), and the clubs of the Copa Mercosur. State in
// conmebol_seeding.tmp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "code/comp/uefa_seeding.h"

struct CLUB;
struct NATION;

// Whether a nation belongs to the South American seeding's region (South America and Mexico).
bool conmebol_region_nation(const NATION& nation);

#pragma pack(push, 1)
struct CONMEBOL_NATION {
    std::int32_t nation;
    std::int32_t nation_record;  // the nation again; rebuilt from `nation` on reading
    std::uint8_t places;         // besides the holder
    std::uint8_t spare;
};
#pragma pack(pop)
static_assert(sizeof(CONMEBOL_NATION) == 10 && offsetof(CONMEBOL_NATION, places) == 8);

inline constexpr int conmebol_max_entries = 11;
// Saved games before this version end the file after the year.
inline constexpr std::int32_t conmebol_winner_version = 253968;

class CONMEBOL_SEEDING {
public:
    // Reads conmebol_seeding.tmp (written by a game of the version given; 0 this program's own); without a
    // sound one, the table of Mexico and the South American nations.
    explicit CONMEBOL_SEEDING(std::int32_t version = 0);

    // Flag clear: the yearly update when the year has changed; flag set: nothing.
    void update(int flag);
    static int is_mercosur_club(const CLUB* club);
    void set_champions_cup_winner(const CLUB* club);
    int save_to_disk() const;
    int load_from_disk(std::int32_t version = 0);

    std::vector<std::uint8_t> to_bytes() const;
    // `version`: the saved game's version id (its absolute value is compared).
    int from_bytes(std::span<const std::uint8_t> bytes, std::int32_t version);

    std::vector<EUROPEAN_CANDIDATE> build_candidates() const;
    void enter_libertadores(std::span<const EUROPEAN_CANDIDATE> list) const;

    CONMEBOL_NATION entries[conmebol_max_entries] = {};
    std::int8_t entry_count = 0;
    std::int16_t year = 0;
    std::int32_t champions_cup_winner = -1;
};

extern CONMEBOL_SEEDING* conmebol_seeding;
CONMEBOL_SEEDING* create_conmebol_seeding(std::int32_t version = 0);
void destroy_conmebol_seeding();
