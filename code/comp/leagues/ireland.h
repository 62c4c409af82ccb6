// The Irish divisions: the premier division heads the chain above the first division. Each plays ten clubs
// meeting four times or more (up to twelve) meeting three times, as many as it finds; promotion and relegation
// are not paired, so the sizes may change. The first division's champion goes up and its runner-up plays the
// premier division's play-off club. The premier division keeps each club's place in the fixture pattern from
// season to season (ten kept entries, saved with the game).
#pragma once

#include <cstdint>
#include <span>

#include "code/comp/leagues/table_league.h"

// The Irish calendar of both divisions: 36 rows (four meetings) or 34 (three).
bool irish_schedule(std::int16_t season_year, int rows, COMP_SCHEDULE& schedule);
// Meetings per pair of an Irish division of that many clubs: 4 up to ten, else 3.
int irish_meetings(int clubs);

#pragma pack(push, 1)
struct FIXTURE_SLOT_ENTRY {
    std::int32_t club;  // -1 a free entry
    std::int8_t slot;   // the club's position in the order the round robin is made from
};
#pragma pack(pop)
static_assert(sizeof(FIXTURE_SLOT_ENTRY) == 5);

class IRE_PRM : public TABLE_LEAGUE {
public:
    IRE_PRM(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    int set_teams() override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;
    std::uint8_t get_fixture_slot(std::int32_t team) override;
    void set_fixture_slot(std::int32_t team, std::uint8_t number) override;

    static constexpr int slot_entries = 10;
    static constexpr std::size_t extra_size = slot_entries * sizeof(FIXTURE_SLOT_ENTRY);
    FIXTURE_SLOT_ENTRY slots[slot_entries];
};

