// Generated squad fillers: short squads are filled with generated persons while a match is played or a human
// manager looks at the squad, and emptied again afterwards. A filler is a STAFF record with a PLAYER record
// written into the spare records behind the real tables (ids from the staff and player counts on); a person
// whose staff id is at or above the staff count is generated. Nothing of this is saved.
//
// Fillers draw only from a generator of their own, seeded from the club and the position group, so a club's
// fillers repeat for the same counts on every platform and looking at a squad never changes the game.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "code/services/people.h"

struct CLUB;
struct FIXTURE;
struct STAFF;

// The portable generator of the fillers: rand() of the classic linear congruential form, 0..32767.
class FILLER_RANDOM {
public:
    explicit FILLER_RANDOM(std::uint32_t seed = 1) : next_(seed) {}
    int next()
    {
        next_ = next_ * 1103515245u + 12345u;
        return static_cast<int>((next_ / 65536u) % 32768u);
    }
    // 0..n-1 as rand() * n / 32768.
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(static_cast<std::int64_t>(next()) * n / 32768); }

private:
    std::uint32_t next_;
};

class VIRTUAL_STAFF {
public:
    static constexpr int group_count = 8;
    static constexpr int block = 25;
    static constexpr int view_slots = 17;  // 16 human slots and one for screens without a manager

    // Position group 0..7 of a person, -1 none.
    static int get_position_group(const STAFF& person);
    // The first offset b of a block (staff count + b, player count + b); -1 when the slot writes none.
    static int get_id_range(int slot, bool viewing, bool home);

    void reset();
    void add_fixture_staff(const FIXTURE& fixture, int slot, bool once);
    void remove_fixture_staff(const FIXTURE& fixture);
    // What the last add_fixture_staff's count asked of the club's squad (VIRTUAL_STAFF_CALLS::counted_squad).
    const COUNTED_SQUAD* counted_squad(const CLUB& club) const;
    void forget_counted_squads();
    void add_viewed_club_staff(CLUB& club, int viewer_slot);
    // The club's 50 squad places as the viewer's listing shows them: a short squad with the viewer's fillers in
    // its empty places. The fillers' records are written into the viewer's block, but the squad itself is left
    // as it was (and the viewed clubs unchanged), so looking at a squad changes nothing that is played or saved.
    // A squad that holds a match's fillers is listed as it stands.
    void prepare_club_view(CLUB& club, int viewer_slot, std::int32_t (&places)[50]);
    void clear_club_staff(CLUB& club, int viewer_slot);

    // The inner steps.
    struct COUNTS {
        std::array<int, group_count> groups{};
        int available = 0;
        int total = 0;
        int registered = 0;
    };
    // For a listing (viewing set) a player's injury is read as shown, without bringing his record up to date,
    // so that a look changes nobody's condition.
    // `counted`, when given, keeps what was asked of each squad place.
    COUNTS count_available_players(CLUB& club, const FIXTURE* fixture, bool viewing = false, COUNTED_SQUAD* counted = nullptr);
    void fill_club_squad(CLUB& club, std::int32_t first_staff, std::int32_t first_player, const FIXTURE* fixture,
                         bool viewing = false, COUNTED_SQUAD* counted = nullptr);
    void create_squad_filler(CLUB& club, int group, std::int32_t staff_id, std::int32_t player_id, bool young, bool reserve,
                             int squad_number, FILLER_RANDOM& random);
    void move_club_staff(CLUB& club, std::int32_t first_staff, std::int32_t first_player);
    // Takes every generated person out of the club's squad.
    void remove_generated(CLUB& club);
    // The occupied squad places.
    static int squad_places_taken(const CLUB& club);

    const std::array<std::array<std::uint8_t, group_count>, 3>& targets() const { return targets_; }

private:
    struct ENTRY {
        const FIXTURE* fixture;
        std::int16_t slot;
    };
    std::array<std::array<std::uint8_t, group_count>, 3> targets_ = {{
        {4, 4, 4, 8, 4, 8, 4, 8},
        {6, 4, 4, 12, 4, 8, 4, 8},
        {2, 2, 2, 4, 2, 4, 2, 4},
    }};
    std::array<CLUB*, view_slots> viewed_{};
    std::vector<ENTRY> fixtures_;
    // The last fixture's two counts (home, away).
    std::array<COUNTED_SQUAD, 2> counted_{};
    // Each nation's first and second names (indexes), listed at the first fill of a game.
    std::vector<std::vector<std::int32_t>> first_names_, second_names_;
};

VIRTUAL_STAFF& get_virtual_staff();
