/*
 * Converts position codes between bits, indexes and translated text, and builds such bits from a
 * player's ratings. Codes are read by scanning the bit order arrays from the lowest bit, so a code
 * with several bits is named by its first position and first side. The name functions look each
 * bit up in one table and pass its English text through the language formatter. They empty the
 * output once the arguments are accepted, so a later failure leaves an empty string.
 */
#include "code/tactics/position_codes.h"

#include <cstring>

#include "base/langlib.h"
#include "base/report.h"
#include "code/database/records/people_records.h"

namespace {

// The texts are format strings whose comment slot tells translators the context. They have to go
// through format_comment_text, which fills the slot with an empty string.
struct BIT_NAME {
    std::uint16_t bit;
    const char* long_name;
    const char* abbreviation;  // null for none
};

constexpr BIT_NAME bit_names[] = {
    {0x0001, "Goalkeeper", "GK<%s - COMMENT - goalkeeper>"},
    {0x0002, "Sweeper", "SW<%s - COMMENT - sweeper>"},
    {0x0004, "Defender", "D<%s - COMMENT - defender>"},
    {0x0008, "Defensive Midfielder", "DM<%s - COMMENT - defensive midfielder>"},
    {0x0010, "Midfielder", "M<%s - COMMENT - midfielder>"},
    {0x0020, "Attacking Midfielder", "AM<%s - COMMENT - attacking midfielder>"},
    {0x0040, "Forward<%s - COMMENT - playing position>", "F<%s - COMMENT - forward>"},
    {0x0080, "Left", "L<%s - COMMENT - left>"},
    {0x0100, "Centre Left", "C<%s - COMMENT - centre>"},
    {0x0200, "Centre", "C<%s - COMMENT - centre>"},
    {0x0400, "Centre Right", "C<%s - COMMENT - centre>"},
    {0x0800, "Right", "R<%s - COMMENT - right>"},
    {0x1000, "Free Role", nullptr},
};

// Matches one exact bit, so a combined code gives null. Callers that use the result unchecked pass
// a bit taken from the order arrays.
const BIT_NAME* find_bit(std::uint16_t bit)
{
    for (const BIT_NAME& entry : bit_names)
        if (entry.bit == bit) return &entry;
    return nullptr;
}

// A text with one translator-comment slot (or none) through the language.
void format_comment_text(char* output, int capacity, const char* english)
{
    format_message(output, static_cast<std::size_t>(capacity), english, "");
}

}  // namespace

// Index 14 is outfield number 13: 13 / 5 = 2 selects position bit 0x0008 and 13 % 5 = 3 selects
// side bit 0x0400, giving 0x0408. The index must stay below position_candidate_count, as 31 would
// already read past the position bits.
std::uint16_t position_candidate(int index)
{
    if (index <= 0) return position_goalkeeper;
    const int outfield = index - 1;
    return static_cast<std::uint16_t>(position_bit_order[1 + outfield / 5] | side_bit_order[outfield % 5]);
}

int position_bit_index(std::uint16_t bit)
{
    for (int i = 0; i < 7; ++i)
        if (position_bit_order[i] == bit) return i;
    return -1;
}

int side_bit_index(std::uint16_t bit)
{
    for (int i = 0; i < 5; ++i)
        if (side_bit_order[i] == bit) return i;
    return -1;
}

int split_position_code(std::uint16_t code, std::uint16_t* position, std::uint16_t* side)
{
    if (!position || !side) {
        REPORT_ERROR();
        return 0;
    }
    std::uint16_t found = 0;
    // The lowest bit wins when several are set: 0x0A0C splits into position 0x0004 and side
    // 0x0200.
    for (std::uint16_t bit : position_bit_order)
        if (code & bit) {
            found = bit;
            break;
        }
    if (found == 0) {
        REPORT_ERROR();
        return 0;
    }
    *position = found;
    if (found == position_goalkeeper) {
        *side = side_centre;
        return 1;
    }
    for (std::uint16_t bit : side_bit_order)
        if (code & bit) {
            *side = bit;
            return 1;
        }
    REPORT_ERROR();
    return 0;
}

bool is_slot_position_code(std::uint16_t code)
{
    if (code == position_goalkeeper) return true;
    // The index lookups need an exact match after masking, so two position bits or two side bits
    // give -1 and fail. A goalkeeper with a side, such as 0x0201, fails because the index must be
    // above 0, and a free role bit fails the last test.
    const int position = position_bit_index(static_cast<std::uint16_t>(code & position_bits));
    const int side = side_bit_index(static_cast<std::uint16_t>(code & side_bits));
    return position > 0 && side >= 0 && (code & ~(position_bits | side_bits)) == 0;
}

int get_position_name(std::uint16_t code, char* output, int capacity, int strict)
{
    if (!output || capacity < 100) {
        REPORT_ERROR();
        return 0;
    }
    output[0] = '\0';
    if (code & position_goalkeeper) {
        format_comment_text(output, capacity, "Goalkeeper");
        return 1;
    }
    std::uint16_t position = 0;
    for (std::uint16_t bit : position_bit_order)
        if (code & bit) {
            position = bit;
            break;
        }
    std::uint16_t side = 0;
    for (std::uint16_t bit : side_bit_order)
        if (code & bit) {
            side = bit;
            break;
        }
    // Without strict, a missing position or side is left as empty text in the result, so a code
    // holding just one of them can still be named.
    if ((position == 0 || side == 0) && strict) {
        REPORT_ERROR();
        return 0;
    }
    char position_text[100] = "";
    char side_text[100] = "";
    if (position) format_comment_text(position_text, sizeof position_text, find_bit(position)->long_name);
    if (side) format_comment_text(side_text, sizeof side_text, find_bit(side)->long_name);
    format_message(output, static_cast<std::size_t>(capacity), "<%s - position> <%s - side>", position_text,
                   side_text);
    return 1;
}

int get_position_short_name(std::uint16_t code, char* output, int capacity, int short_flag)
{
    if (!output || capacity <= 9) {
        REPORT_ERROR();
        return 0;
    }
    output[0] = '\0';
    std::uint16_t position = 0;
    for (std::uint16_t bit : position_bit_order)
        if (code & bit) {
            position = bit;
            break;
        }
    if (position == 0) {
        REPORT_ERROR();
        return 0;
    }
    char abbreviation[32] = "";
    format_comment_text(abbreviation, sizeof abbreviation, find_bit(position)->abbreviation);
    if (position == position_goalkeeper) {
        std::snprintf(output, static_cast<std::size_t>(capacity), "%s", abbreviation);
        return 1;
    }
    // The short flag drops the side only from abbreviations longer than one character: 0x0220
    // becomes "AM", but 0x0204 stays "DC". The length is that of the translated text, so it can
    // vary with the language.
    if (short_flag && std::strlen(abbreviation) > 1) {
        std::snprintf(output, static_cast<std::size_t>(capacity), "%s", abbreviation);
        return 1;
    }
    std::uint16_t side = 0;
    for (std::uint16_t bit : side_bit_order)
        if (code & bit) {
            side = bit;
            break;
        }
    if (side == 0) {
        REPORT_ERROR();
        return 0;
    }
    char letter[32] = "";
    // The three central sides share one letter, so 0x0104, 0x0204 and 0x0404 all read "DC" in
    // English.
    format_comment_text(letter, sizeof letter, find_bit(side)->abbreviation);
    format_message(output, static_cast<std::size_t>(capacity), "%s%s", abbreviation, letter);
    return 1;
}

int get_position_part_name(std::uint16_t bit, char* output, int capacity)
{
    if (!output || capacity < 100) {
        REPORT_ERROR();
        return 0;
    }
    output[0] = '\0';
    // An unknown bit is not an error here: the output stays empty and the result is still 1.
    if (const BIT_NAME* entry = find_bit(bit)) format_comment_text(output, capacity, entry->long_name);
    return 1;
}

std::uint16_t get_player_positions(const PLAYER* player)
{
    if (!player) {
        REPORT_ERROR();
        return 0;
    }
    const int goalkeeper = player->goalkeeper_rating;
    const int sweeper = player->sweeper_rating;
    const int defender = player->defender_rating;
    const int defensive_midfielder = player->defensive_midfielder_rating;
    const int midfielder = player->midfielder_rating;
    const int attacking_midfielder = player->attacking_midfielder_rating;
    const int forward = player->striker_rating;
    std::uint16_t positions = 0;
    // The bar drops from 15 to 10 and stops at the first level any position reaches, so only the
    // best ones count: defender 14 with forward 12 gives defender alone. Ratings of 15 and above
    // all pass the first bar and count as equal.
    for (int bar = 15; bar >= 10 && positions == 0; --bar) {
        if (goalkeeper >= bar) positions |= position_goalkeeper;
        if (defender >= bar) positions |= position_defender;
        if (sweeper >= bar) positions |= position_sweeper;
        // At most one of the three midfield bits is set. When several reach the same bar,
        // defensive comes before attacking, and attacking before central.
        if (defensive_midfielder >= bar)
            positions |= position_defensive_midfielder;
        else if (attacking_midfielder >= bar)
            positions |= position_attacking_midfielder;
        else if (midfielder >= bar)
            positions |= position_midfielder;
        if (forward >= bar) positions |= position_forward;
    }
    const int right = player->right_side_rating;
    const int left = player->left_side_rating;
    const int centre = player->centre_rating;
    std::uint16_t sides = 0;
    // Sides use a falling bar of their own, independent of the positions, so the result may hold
    // several bits of either kind or lack one kind entirely. It is a set of abilities, not
    // necessarily a code a slot can take.
    for (int bar = 15; bar >= 10 && sides == 0; --bar) {
        if (right >= bar) sides |= side_right;
        if (left >= bar) sides |= side_left;
        if (centre >= bar) sides |= side_centre;
    }
    return static_cast<std::uint16_t>(positions | sides);
}
