/*
 * Converts UTF-8 text to single-byte Windows-1252 and compares names without regard to ASCII case.
 * The converter decodes one code point at a time, refuses malformed input and passes each result
 * to code_point_to_cp1252, which falls back on a table for bytes 0x80 to 0x9F.
 */
#include "tools/worldgen/world_text.h"

#include <array>
#include <cstdint>

namespace world {

namespace {

// Unicode code points of the Windows-1252 bytes 0x80..0x9F (0 where the byte is unused).
constexpr std::array<std::uint16_t, 32> cp1252_high = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool code_point_to_cp1252(std::uint32_t cp, char& byte) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<char>(cp);
        return true;
    }
    // The index gives the byte: U+20AC is at 0 and becomes 0x80. Zero marks an unused byte and is
    // skipped.
    for (std::size_t i = 0; i < cp1252_high.size(); ++i) {
        if (cp1252_high[i] != 0 && cp1252_high[i] == cp) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

}  // namespace

bool utf8_to_cp1252(std::string_view utf8, std::string& out) {
    std::string result;
    result.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = 0;
        std::size_t extra = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            return false;
        }
        // i is below the size here, so the subtraction cannot wrap.
        if (extra > utf8.size() - i - 1) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are not valid UTF-8.
        static constexpr std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        // The bytes C1 81 decode to 0x41, below the 0x80 that two bytes require, so they are
        // refused.
        if (cp < smallest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        char byte = 0;
        if (!code_point_to_cp1252(cp, byte)) return false;
        result.push_back(byte);
        i += extra + 1;
    }
    // out is written only once the whole text has converted; on failure it keeps its old value.
    out = std::move(result);
    return true;
}

// Only A to Z are folded, so accented capitals stay distinct from their small letters.
std::string match_key(std::string_view text) {
    std::string key(text);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

bool names_match(std::string_view a, std::string_view b) {
    // Folding never changes the length, so unequal sizes settle the answer without building keys.
    return a.size() == b.size() && match_key(a) == match_key(b);
}

}  // namespace world
