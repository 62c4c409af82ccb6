// The player comparison screen: the two players a human manager chose from their profiles side by side, with
// a verdict for ten playing positions and a table of their attributes and other facts, each value coloured
// by which of the two is better.
#pragma once

#include <array>
#include <cstdint>

struct PLAYER;
struct STAFF;

// The ten positions in the order of their verdicts.
inline constexpr int compare_positions = 10;

struct COMPARE_VERDICT {
    std::int16_t score = 0;
    bool applies = false;
};

struct COMPARE_VERDICTS {
    std::array<COMPARE_VERDICT, compare_positions> positions{};
    bool both_keepers = false;
};

// The verdicts of the first player against the second; values[id] are the attributes 1..31 of each (249 a
// hidden one, which adds to no score).
COMPARE_VERDICTS compare_players(const PLAYER& first, const PLAYER& second, const std::uint8_t (&first_values)[32],
                                 const std::uint8_t (&second_values)[32]);
// The stars of a score ("  *" .. "  *****", "  -"); side 1 the first player's, -1 the second's, 0 equal.
const char* compare_stars(int score, int& side);
// The morale word for the difference of the two morale values; side as above.
const char* compare_morale_word(int difference, int& side);

// Opens the screen with the viewer's two chosen players; 1 when opened.
int open_compare_players_screen();
void draw_compare_screen();
std::int32_t handle_compare_screen_event(std::int16_t object);
