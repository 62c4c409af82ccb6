/*
 * Walks the format once, picks a grammar value for its brace and bracket tags, then hands those
 * integers and eight strings to format_message. The number of tags is known only at run time,
 * while the call needs separate arguments. A table of instantiations, one for each count from 0 to
 * 12, bridges the two, indexed by the count found.
 */
#include "code/media/media_compose.h"

#include <array>
#include <utility>

namespace press {

namespace {

constexpr int most_braces = 12;

template <std::size_t... I>
void format_with(char* out, std::size_t size, const char* format, const int* g, const char* const* s, std::index_sequence<I...>)
{
    format_message(out, size, format, g[I]..., s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
}

template <std::size_t... N>
constexpr auto formatters(std::index_sequence<N...>)
{
    using CALL = void (*)(char*, std::size_t, const char*, const int*, const char* const*);
    return std::array<CALL, sizeof...(N)>{[](char* out, std::size_t size, const char* format, const int* g, const char* const* s) {
        format_with(out, size, format, g, s, std::make_index_sequence<N>{});
    }...};
}

}  // namespace

void compose(char* out, std::size_t size, const char* format, std::initializer_list<SLOT> values)
{
    const SLOT* slots = values.begin();
    const int count = static_cast<int>(values.size());
    int g[most_braces] = {};
    int braces = 0;
    int seen = 0;  // comments passed
    for (const char* c = format; *c; ++c) {
        if (*c == '<') {
            const char* d = c + 1;
            while (*d == ' ') ++d;
            if (d[0] == '%' && d[1] != '%') ++seen;
        }
        if ((*c == '{' || *c == '[') && braces < most_braces) {
            // In "<%a>{x} [y]" seen is 1 at both tags: '{' follows '>' and takes slot 0, '['
            // follows a space and takes slot 1.
            const int of = c > format && c[-1] == '>' && seen > 0 ? seen - 1 : seen;
            g[braces++] = of < count ? slots[of].grammar : GRAMMAR_UNKNOWN;
        }
    }
    const char* s[8] = {"", "", "", "", "", "", "", ""};
    // A null text becomes an empty string, like the unused places.
    for (int i = 0; i < count && i < 8; ++i) s[i] = slots[i].text ? slots[i].text : "";
    static constexpr auto calls = formatters(std::make_index_sequence<most_braces + 1>{});
    calls[static_cast<std::size_t>(braces)](out, size, format, g, s);
}

}  // namespace press
