/*
 * Supplies the rules and text helpers from which reports about players are built. The rating and
 * date tests each boil a record down to one answer. For text, write copies its grammar list into
 * an array for write_slots, which formats one paragraph, and join strings finished paragraphs into
 * the caller's buffer. Nothing is kept between calls.
 */
#include "code/people/report_common.h"

#include <cstring>

#include "base/langlib.h"
#include "code/database/game_state.h"
#include "code/database/records/people_records.h"

namespace reports {

bool is_famous(const PLAYER& player)
{
    const int ability = player.current_ability;
    const int potential = player.potential_ability;
    return ability > 160 || (potential > 160 && ability > 100);
}

int natural_age_limit(const PLAYER& player)
{
    // Only a rating of 20 counts, and the highest limit is tested first: 20 in both defence and
    // midfield gives 31, not 29.
    if (player.goalkeeper_rating == 20) return 33;
    if (player.defender_rating == 20 || player.defensive_midfielder_rating == 20) return 31;
    if (player.midfielder_rating == 20 || player.attacking_midfielder_rating == 20) return 29;
    return 28;
}

int contact_class(const STAFF& player)
{
    const int days = game_state().today.days_since(DATE(player.club_joined));
    if (days > 1000 && player.personal_89[0] >= 11) return 1;
    // With adaptability 10 the bound is 195 - 50 = 145, so day 144 gives 2 and day 145 gives 4.
    if (days < 195 - 5 * player.adaptability) return 2;
    return 4;
}

void write(PARAGRAPH& out, const char* format, std::initializer_list<int> grammar, const char* a, const char* b,
           const char* c, const char* d)
{
    int g[8];
    int n = 0;
    for (int value : grammar)
        if (n < 8) g[n++] = value;
    write_slots(out, format, g, n, a, b, c, d);
}

void write_slots(PARAGRAPH& out, const char* format, const int* grammar, int count, const char* a, const char* b,
                 const char* c, const char* d, const char* e)
{
    int g[8];
    int slots = 0;
    // The strings follow the integers in the argument list, so the number of integers passed has
    // to match the slots or the strings would shift.
    for (const char* p = format; *p; ++p)
        if (*p == '{' || *p == '[') ++slots;
    for (int i = 0; i < 8; ++i) g[i] = i < count && grammar ? grammar[i] : GRAMMAR_UNKNOWN;
    char* o = out.text;
    const std::size_t n = sizeof out.text;
    switch (slots) {
    case 0: format_message(o, n, format, a, b, c, d, e); break;
    case 1: format_message(o, n, format, g[0], a, b, c, d, e); break;
    case 2: format_message(o, n, format, g[0], g[1], a, b, c, d, e); break;
    case 3: format_message(o, n, format, g[0], g[1], g[2], a, b, c, d, e); break;
    case 4: format_message(o, n, format, g[0], g[1], g[2], g[3], a, b, c, d, e); break;
    case 5: format_message(o, n, format, g[0], g[1], g[2], g[3], g[4], a, b, c, d, e); break;
    case 6: format_message(o, n, format, g[0], g[1], g[2], g[3], g[4], g[5], a, b, c, d, e); break;
    case 7: format_message(o, n, format, g[0], g[1], g[2], g[3], g[4], g[5], g[6], a, b, c, d, e); break;
    default: format_message(o, n, format, g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], a, b, c, d, e); break;
    }
}

void join(char* out, std::size_t size, std::initializer_list<const char*> paragraphs)
{
    if (!out || size == 0) return;
    out[0] = 0;
    for (const char* p : paragraphs) {
        if (!p || !p[0]) continue;
        // The room left is worked out afresh before each append, less one byte for the terminator;
        // text that does not fit is cut.
        if (out[0]) std::strncat(out, "\n\n", size - std::strlen(out) - 1);
        std::strncat(out, p, size - std::strlen(out) - 1);
    }
}

}  // namespace reports
