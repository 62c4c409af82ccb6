/*
 * Puts a player's position and style into words. One function builds a position label or sort key
 * from the ratings in a PLAYER record; the other two choose a phrase from position and strength
 * bits and return a number that depends on the language. The style function takes such a number as
 * input and hands it back where it has no value of its own. Texts go through message for the
 * current language and through write, which cuts them to the caller's buffer.
 */
#include "code/database/player_description.h"

#include <cstring>
#include <string>

#include "base/langlib.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"

namespace {

// The sort letters do not follow the order in which labels are tried: midfielder sorts before
// attacking midfielder, and forward before striker.
struct LABEL {
    const char* short_text;
    const char* long_text;
    char sort_letter;
};

constexpr LABEL goalkeeper = {"GK<%s - COMMENT - goalkeeper>", "Goalkeeper", 'A'};
constexpr LABEL sweeper = {"SW<%s - COMMENT - sweeper>", "Sweeper", 'B'};
constexpr LABEL defender = {"D<%s - COMMENT - defender>", "Defender", 'C'};
constexpr LABEL defensive_midfielder = {"DM<%s - COMMENT - defensive midfielder>", "Defensive Midfielder", 'D'};
constexpr LABEL attacking_midfielder = {"AM<%s - COMMENT - attacking midfielder>", "Attacking Midfielder", 'F'};
constexpr LABEL midfielder = {"M<%s - COMMENT - midfielder>", "Midfielder", 'E'};
constexpr LABEL striker = {"S<%s - COMMENT - striker>", "Striker", 'H'};
constexpr LABEL forward = {"F<%s - COMMENT - forward>", "Forward<%s - COMMENT - playing position>", 'G'};

std::string message(const char* format)
{
    char text[256];
    format_message(text, sizeof text, format, "");
    return text;
}

// The length must be at least 1, since the room is length - 1 in an unsigned type; the callers
// refuse less than 30. Longer text is cut and still terminated.
void write(char* buffer, int length, const std::string& text)
{
    const std::size_t room = static_cast<std::size_t>(length) - 1;
    const std::size_t size = std::min(text.size(), room);
    std::memcpy(buffer, text.data(), size);
    buffer[size] = '\0';
}

bool all_set(std::int32_t flags, std::int32_t bits) { return (flags & bits) == bits; }

int attribute_for(int french, int italian_spanish)
{
    switch (get_language()) {
    case LANGUAGE_FRENCH: return french;
    case LANGUAGE_ITALIAN:
    case LANGUAGE_SPANISH: return italian_spanish;
    default: return 0;
    }
}

}  // namespace

// Kind 1 gives short labels with side letters, kind 2 long labels with the sides in brackets, and
// kind 3 long labels alone. Other kinds give a sort key from the first position and first side
// found.
int get_player_position_text(const PLAYER* player, char* buffer, std::int16_t length, int kind)
{
    if (!player || !buffer || length < 30) {
        REPORT_ERROR();
        return 0;
    }
    buffer[0] = '\0';
    const bool sort_key = kind < 1 || kind > 3;
    const PLAYER& p = *player;
    std::string positions;
    const auto add = [&](const LABEL& label) {
        if (sort_key) {
            if (positions.empty()) positions = std::string(1, label.sort_letter);
            return;
        }
        if (!positions.empty()) positions += "/";
        positions += message(kind == 1 ? label.short_text : label.long_text);
    };
    // The bar drops from 15 to 10 and stops at the first level that yields a label, so only the
    // best positions are named. Defender 13, midfielder 13 and striker 12 give defender and
    // midfielder at 13, and striker is left out.
    for (int c = 15; c >= 10 && positions.empty(); --c) {
        if (p.goalkeeper_rating >= c) add(goalkeeper);
        if (p.sweeper_rating >= c) add(sweeper);
        if (p.defender_rating >= c) add(defender);
        // At most one midfield label is added, and the defensive one goes first. The attacking
        // label also needs the midfielder rating at the same level.
        if (p.defensive_midfielder_rating >= c) add(defensive_midfielder);
        else if (p.attacking_midfielder_rating >= c && p.midfielder_rating >= c) add(attacking_midfielder);
        else if (p.midfielder_rating >= c) add(midfielder);
        if (p.striker_rating >= c) {
            // The other ratings are held against the same level: striker 15 with right side 14 is
            // a striker, while 12 and 12 make a forward.
            const bool pure = p.attacking_midfielder_rating < c && p.right_side_rating < c && p.left_side_rating < c &&
                              p.free_role_rating < c;
            add(pure ? striker : forward);
        }
        // A goalkeeper is written without sides, after any other label earned at the same level.
        if (p.goalkeeper_rating >= c) {
            write(buffer, length, positions);
            return 1;
        }
    }
    // Reached for attacking midfielder 18 with midfielder 9, which the loop does not label, and
    // also when no rating gets to 10.
    if (positions.empty()) {
        // A player rated only as an attacking midfielder is named one (his record stays as it is).
        positions = message(kind == 2 || kind == 3 ? attacking_midfielder.long_text : attacking_midfielder.short_text);
    }
    std::string sides;
    const struct {
        std::int8_t rating;
        const char* short_text;
        const char* long_text;
        char sort_letter;
    } side_labels[] = {
        {p.right_side_rating, "R<%s - COMMENT - right>", "Right", 'A'},
        {p.left_side_rating, "L<%s - COMMENT - left>", "Left", 'B'},
        {p.centre_rating, "C<%s - COMMENT - centre>", "Centre", 'C'},
    };
    for (const auto& side : side_labels) {
        // Sides have a fixed bar of 15, whatever level gave the position.
        if (side.rating < 15) continue;
        if (kind == 1) sides += message(side.short_text);
        else if (kind == 2) sides += (sides.empty() ? "" : "/") + message(side.long_text);
        else if (sort_key && sides.empty()) sides = std::string(1, side.sort_letter);
    }
    if (sides.empty()) write(buffer, length, positions);
    else if (kind == 2) write(buffer, length, positions + " (" + sides + ")");
    else write(buffer, length, positions + " " + sides);
    return 1;
}

int get_position_description(int bits, char* buffer, int length, int)
{
    if (!buffer || length < 30) {
        REPORT_ERROR();
        return 0;
    }
    int counted = 0;
    int attribute = 0;
    // Each call overwrites the text before it, so the last match stands while counted keeps the
    // number of matches. Bits 0x21c write central defender, defensive midfielder and then
    // midfielder, which stays; adding 0x40 makes four matches and the result is utility player.
    const auto word = [&](const char* text, int french, int italian_spanish) {
        write(buffer, length, message(text));
        attribute = attribute_for(french, italian_spanish);
        ++counted;
    };
    const bool centre = bits & 0x200;
    if (bits & 0x1) word("goalkeeper", 2, 1);
    if (bits & 0x2) word("sweeper", 2, 1);
    if (bits & 0x4) {
        if (!centre) word("full back", 5, 1);
        else if (bits & 0x880) word("defender", 2, 1);
        else word("central defender", 2, 1);
    }
    if (bits & 0x8) {
        if (centre) word("defensive midfielder", 2, 1);
        else if (!(bits & 0x4)) word("attacking full back", 5, 1);
        else ++counted;
    }
    if (bits & 0x10) word("midfielder", 2, 1);
    // Looked at only when no earlier role matched, so a midfielder with this bit stays a
    // midfielder.
    if ((bits & 0x20) && counted == 0) {
        if (centre) {
            word("attacking midfielder", 2, 1);
        } else {
            const char* text = all_set(bits, 0x880) ? "winger" : (bits & 0x80) ? "left winger" : "right winger";
            word(text, 5, 1);
            if (get_language() == LANGUAGE_ITALIAN) attribute = 4;
        }
    }
    if ((bits & 0x40) && centre) {
        word("forward", 5, 1);
        if (get_language() == LANGUAGE_ITALIAN) attribute = 4;
    }
    if (counted > 3) {
        write(buffer, length, message("utility player"));
        attribute = attribute_for(2, 1);
    } else if (counted == 0) {
        write(buffer, length, message("player"));
        attribute = attribute_for(2, 1);
    }
    return attribute;
}

int get_player_style_description(std::int32_t person_id, int positions, std::int32_t strengths, char* buffer, int length,
                                 int grammar_attribute)
{
    if (!buffer || length < 30) {
        REPORT_ERROR();
        return 0;
    }
    const LANGUAGE_ID language = get_language();
    // Spanish returns 1 for every phrase. A negative Italian value means that Italian, like the
    // other languages, keeps the number passed in.
    const auto phrase = [&](const char* text, int italian) {
        write(buffer, length, message(text));
        if (language == LANGUAGE_SPANISH) return 1;
        if (language == LANGUAGE_ITALIAN && italian >= 0) return italian;
        return grammar_attribute;
    };
    // Returned where no phrase fits; the buffer is then left as the caller filled it.
    const int plain = language == LANGUAGE_SPANISH ? 1 : grammar_attribute;
    // The choice between phrases comes from the id and strengths, so the same pair gets the same
    // wording each time. The sum is 64 bits wide so that it cannot overflow, and the second
    // remainder keeps r in 0 to 3: -3 gives 1.
    const std::int64_t d = static_cast<std::int64_t>(person_id) + strengths;
    const int r = static_cast<int>(((d % 4) + 4) % 4);
    const bool d_by_three = d % 3 == 0;

    if (positions & 0x40) {
        // The first match wins, so combinations come before the single bits they contain. 0x2c0000
        // includes both 0x240000 and 0xc0000 and would not be reached after them.
        if (all_set(strengths, 0x2c0000)) return phrase("deadly attacker", 1);
        if (all_set(strengths, 0x240000)) return phrase(((d % 3) + 3) % 3 == 1 ? "pacey hitman" : "pacey goalscorer", 1);
        if (all_set(strengths, 0xc0000)) return phrase("goalpoacher", 4);
        if (strengths & 0x40000) return r == 1 ? phrase("hitman", 1) : phrase("prolific striker", 3);
        if (all_set(strengths, 0x102000)) return phrase("dynamic forward", 4);
        if (all_set(strengths, 0x200800)) return phrase("powerhouse forward", 4);
        if (strengths & 0x800) return phrase("powerful forward", 4);
        if (all_set(strengths, 0x1200)) return phrase("creative forward", 4);
        if (strengths & 0x10000) return phrase("exciting forward", 4);
        if (strengths & 0x1000) return phrase("skilful attacker", 1);
        return plain;
    }
    if (positions & 0x10) {
        if (strengths & 0x40000) {
            // The number phrase returns is dropped here: the result is 1 for Spanish and 0 for
            // every other language.
            phrase(all_set(strengths, 0x800200) ? "inspirational midfielder" : "free-scoring midfielder", 0);
            return language == LANGUAGE_SPANISH ? 1 : 0;
        }
        if ((strengths & 0x200) && !(positions & 0x880)) return phrase("playmaker", 1);
        if (strengths & 0x800000) return phrase("ball-winner", 1);
        if (all_set(strengths, 0x102100)) return phrase("dynamic midfielder", 1);
        if (strengths & 0x2000) return phrase("hard working midfielder", 1);
        if (strengths & 0x8000) return phrase("reliable midfielder", 1);
        if (strengths & 0x200000) return phrase("pacey midfielder", 1);
        return plain;
    }
    if ((strengths & 0x2) && !(strengths & 0x4)) {
        if (strengths & 0x200000) return phrase("pacey full-back", -1);
        if (strengths & 0x10000) return phrase("exciting full-back", -1);
        return plain;
    }
    if (strengths & 0x4) {
        if (strengths & 0x200000) return phrase("pacey defender", -1);
        if (all_set(strengths, 0x1200)) return phrase("cultured defender", -1);
        return plain;
    }
    const DATABASE_TABLES& tables = database_tables();
    if (person_id >= 0 && person_id < tables.staff.count) {
        const STAFF& person = tables.staff[person_id];
        // The id moves the age limits by 0 to 2 years. Person 7 has k = 1, so he is a veteran from
        // 35 and can be a rookie up to 18, if his id plus strengths divides by three and he has no
        // caps.
        const int k = person_id % 3;
        const bool keeper = strengths & 0x1;
        if (!keeper && person.age > k + 33) return phrase("veteran", 4);
        if (d_by_three && !keeper && person.age < k + 18 && person.international_caps == 0) return phrase("rookie", 4);
    }
    return plain;
}
