// The evening's visit of every person of the world: a player's discontent builds up from his grievances and
// moods, his grievances and upsets are raised and settled, his morale drifts towards his club's situation,
// he settles in at his club, staff abilities drift, reputations of the clubless fade, and on his three
// person days a year each player develops. The close of a pass in which abilities changed gives the kept
// distribution of current abilities back to the players in their new order, so that development reorders
// players but keeps the world's spread of ability.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "code/services/saved_game.h"

struct STAFF_RUNTIME_RECORD;
struct STAFF_CONTRACT;

// The visit of every person (the day road's evening step).
void update_players_daily();

// The person's three days of the year: id mod 365, and 120 and 240 days later (each mod 365).
inline bool is_person_day(std::int32_t id, int day_of_year)
{
    int first = static_cast<int>(id % 365);
    if (first < 0) first += 365;
    const int second = first >= 245 ? first - 245 : first + 120, third = first >= 125 ? first - 125 : first + 240;
    return day_of_year == first || day_of_year == second || day_of_year == third;
}
// The spread gate: each person passes once every `every` days, (day of year + id) mod every = 0.
bool passes_day_gate(std::int32_t id, int day_of_year, int every);
// Adds to the person's discontent, stopping at 255.
void add_discontent(STAFF_RUNTIME_RECORD& record, int amount);
// Changes a contract's mood, kept within -100..100.
void change_mood(STAFF_CONTRACT& contract, int change);

// The retirement state of a runtime record (bits 4-5 of its flags; 2 is retired).
int retirement_state(const STAFF_RUNTIME_RECORD& record);
inline constexpr int retirement_retired = 2;

// The kept distribution of current abilities: every player's ability, ascending, taken at the first
// development day of the game, and saved with it ("abilities.dat") so that a loaded game develops exactly
// as the uninterrupted one.
class ABILITY_DISTRIBUTION : public SAVED_GAME_OBJECT {
public:
    explicit ABILITY_DISTRIBUTION(std::vector<std::int16_t> sorted) : sorted_(std::move(sorted)) {}
    int save_to_disk(ZIP_ARCHIVE& archive, int kind, int format) const override;
    const std::vector<std::int16_t>& sorted() const { return sorted_; }

    // The players' order as the last redistribution left it, with each player's ability and potential then
    // (one key each), so that the next one sorts only the players whose figures have changed since. Not
    // saved: the first redistribution after a load sorts the whole table.
    struct RANKING {
        std::vector<std::uint32_t> order;     // player indices ascending by (key, index)
        std::vector<std::uint32_t> ranked;    // their keys, in that order
        std::vector<std::uint32_t> by_index;  // the same keys by player index
    };
    RANKING& ranking() const { return ranking_; }

private:
    std::vector<std::int16_t> sorted_;
    mutable RANKING ranking_;
};
inline constexpr const char* ability_distribution_member = "abilities.dat";
// The distribution of the running game's players as they are now.
std::unique_ptr<SAVED_GAME_OBJECT> create_ability_distribution();
// Read from the saved game; null (after a report) when it is damaged or does not fit the player table.
std::unique_ptr<SAVED_GAME_OBJECT> load_ability_distribution(ZIP_ARCHIVE& archive);
// The running game's distribution, made when first needed.
const ABILITY_DISTRIBUTION& game_ability_distribution();
// Gives the kept abilities back to the players sorted by current ability, then potential (ascending); a
// value above a player's potential becomes his potential.
void redistribute_abilities();
