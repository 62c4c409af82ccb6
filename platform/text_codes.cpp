/*
 * Converts text between one-byte Windows-1252 codes and UTF-8. Bytes 0x80-0x9F go through one
 * table, used forwards by index and backwards by search; the other bytes equal their code points.
 * Both conversions to Windows-1252 share one decoder, which drops what has no byte and reports
 * that through a flag: the text conversion ignores the flag, while the file name conversion gives
 * back the original name when it is false. A null pointer counts as an empty text.
 */
#include "platform/text_codes.h"

namespace platform {
namespace {

// Code points of the bytes 0x80-0x9F (0 where Windows-1252 has none); the other bytes are Latin-1.
constexpr std::uint16_t high_controls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes at most three bytes, enough for the table, whose highest code is 0x2122: 0x20AC becomes
// E2 82 AC.
void append_utf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::vector<std::uint8_t> utf8_bytes(const char* text, bool& whole);

}  // namespace

std::string windows1252_to_utf8(const char* text)
{
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        auto byte = static_cast<std::uint8_t>(*p);
        std::uint32_t code = byte >= 0x80 && byte < 0xA0 ? high_controls[byte - 0x80] : byte;
        // The five bytes with no character, such as 0x81, come out as a question mark.
        append_utf8(out, code ? code : '?');
    }
    return out;
}

std::vector<std::uint8_t> utf8_to_windows1252(const char* text)
{
    bool whole = true;
    return utf8_bytes(text, whole);
}

std::string file_name_to_windows1252(const std::string& name)
{
    bool ascii = true;
    for (char c : name) ascii = ascii && static_cast<std::uint8_t>(c) < 0x80;
    if (ascii) return name;
    bool whole = true;
    const std::vector<std::uint8_t> bytes = utf8_bytes(name.c_str(), whole);
    return whole ? std::string(bytes.begin(), bytes.end()) : name;
}

namespace {

// The Windows-1252 bytes of a UTF-8 text; `whole` turns false when a sequence is broken or a character
// has no byte (it is dropped).
std::vector<std::uint8_t> utf8_bytes(const char* text, bool& whole)
{
    std::vector<std::uint8_t> out;
    const auto* p = reinterpret_cast<const std::uint8_t*>(text ? text : "");
    while (*p) {
        std::uint32_t code = 0;
        int extra = 0;
        if (*p < 0x80) code = *p;
        else if ((*p & 0xE0) == 0xC0) code = *p & 0x1F, extra = 1;
        else if ((*p & 0xF0) == 0xE0) code = *p & 0x0F, extra = 2;
        else if ((*p & 0xF8) == 0xF0) code = *p & 0x07, extra = 3;
        else code = 0xFFFFFFFF;
        ++p;
        for (; extra > 0; --extra, ++p) {
            // A byte that does not continue the sequence is left unread, so it starts the next
            // character; this also stops a cut-off sequence at the text's final zero.
            if ((*p & 0xC0) != 0x80) {
                code = 0xFFFFFFFF;
                break;
            }
            code = (code << 6) | (*p & 0x3F);
        }
        // Code points 0x80-0x9F fall through to the table, which has no entry for them, so they
        // are dropped along with broken sequences.
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            out.push_back(static_cast<std::uint8_t>(code));
            continue;
        }
        bool found = false;
        for (int i = 0; i < 32; ++i)
            if (high_controls[i] != 0 && high_controls[i] == code) {
                out.push_back(static_cast<std::uint8_t>(0x80 + i));
                found = true;
            }
        whole = whole && found;
    }
    return out;
}

}  // namespace

}  // namespace platform
