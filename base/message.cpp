// format_message: the English message, or its translation with the arguments put where the translation
// wants them and bent by the language's grammar rules.
#include <algorithm>
#include <bitset>
#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/grammar.h"
#include "base/langlib.h"
#include "base/langlib_internal.h"

namespace {

// Appends to a caller's buffer, never past its end; the text is always terminated.
class OUTPUT {
public:
    OUTPUT(char* data, std::size_t capacity) : data_(data), capacity_(capacity) { data_[0] = '\0'; }

    void put(char c)
    {
        if (length_ + 1 < capacity_) {
            data_[length_++] = c;
            data_[length_] = '\0';
        }
    }
    void put(const char* text)
    {
        const std::size_t length = strnlen(text, capacity_ - 1 - length_);
        std::memcpy(data_ + length_, text, length);
        length_ += length;
        data_[length_] = '\0';
    }
    char* data() const { return data_; }
    std::size_t length() const { return length_; }
    // Bytes still free, the terminator's included.
    std::size_t room() const { return capacity_ - length_; }
    void cut(std::size_t length)
    {
        length_ = length;
        data_[length_] = '\0';
    }

private:
    char* data_;
    std::size_t capacity_;
    std::size_t length_ = 0;
};

// Copies a tag (the text after an opener) up to its closer; returns the position after the closer, or the
// end of the text when the closer is missing.
const char* read_tag(const char* start, char* tag, const char* closers)
{
    std::size_t length = 0;
    const char* c = start;
    for (; *c != '\0' && std::strchr(closers, *c) == nullptr; ++c) {
        if (length < GRAMMAR_BUFFER_SIZE - 1) {
            tag[length++] = *c;
        }
    }
    tag[length] = '\0';
    return *c != '\0' ? c + 1 : c;
}

// The English format without its translator comments and empty slots, and the grammar attributes that
// its slots took from the arguments (-1 for a slot the format does not have).
struct STRIPPED_FORMAT {
    char text[MESSAGE_SCRATCH_SIZE];
    std::int8_t attributes[MAX_MESSAGE_ARGUMENTS][2];
};

// Whether the '<' at `open` starts a translator comment: blanks, then a printf conversion. Any other '<' is
// text ("Rating < 5").
bool opens_argument(const char* open)
{
    const char* c = open + 1;
    while (*c == ' ') ++c;
    return c[0] == '%' && c[1] != '%' && c[1] != '\0';
}

void strip_format(const char* format, va_list* arguments, STRIPPED_FORMAT& stripped)
{
    std::memset(stripped.attributes, -1, sizeof stripped.attributes);
    OUTPUT out(stripped.text, sizeof stripped.text);
    int comments = 0;
    bool after_comment = false;
    for (const char* f = format; *f != '\0';) {
        const char c = *f;
        if (c == '{' || c == '[') {
            const auto attribute = static_cast<std::int8_t>(va_arg(*arguments, int) & 0xff);
            if (f > format && f[-1] == '>' && comments > 0) {
                if (comments - 1 < MAX_MESSAGE_ARGUMENTS) stripped.attributes[comments - 1][1] = attribute;
            } else if (comments < MAX_MESSAGE_ARGUMENTS) {
                stripped.attributes[comments][0] = attribute;
            }
            if (f[1] == '}' || f[1] == ']') {
                f += 2;
            } else {
                out.put(c);
                ++f;
            }
        } else if ((c == '}' || c == ']') && f == format) {
            ++f;
        } else if (c == '<' && !after_comment && opens_argument(f)) {
            // A translator comment: only its conversion stays.
            ++comments;
            while (*f != '\0' && *f != '%') ++f;
            for (; *f != '\0' && *f != ' '; ++f) out.put(*f);
            while (*f != '\0' && *f != '>') ++f;
            if (*f == '>') ++f;
            after_comment = true;
            continue;
        } else {
            out.put(c);
            ++f;
        }
        after_comment = false;
    }
}

// The printf values formatted one conversion at a time, each by the conversion the program's own English
// format gives it: the pieces are the texts of arguments 0, 1, 2 and so on.
struct ARGUMENT_TEXTS {
    char buffer[MESSAGE_SCRATCH_SIZE];
    const char* text[MAX_MESSAGE_ARGUMENTS];
    int count = 0;
};

void append_number(char* format_text, std::size_t& length, std::size_t capacity, int number)
{
    const int written = std::snprintf(format_text + length, capacity - length, "%d", number);
    if (written > 0) length = std::min(capacity - 1, length + static_cast<std::size_t>(written));
}

// Prints the value of the conversion that starts at `p` (a '%' not followed by another) into `destination`
// (`room` bytes, at least one) by the conversion's own type. Returns the conversion's last character, with
// `written` the length printf gives; null when the conversion is cut off or of unknown type, so that the
// values after it cannot be taken safely.
const char* print_conversion(const char* p, va_list* arguments, char* destination, std::size_t room, int& written)
{
    char format_text[64];
    std::size_t length = 0;
    format_text[length++] = '%';
    const char* q = p + 1;
    for (; *q != '\0' && std::strchr("-+ #0'", *q) != nullptr && length < 16; ++q) format_text[length++] = *q;
    if (*q == '*') {
        append_number(format_text, length, 40, va_arg(*arguments, int));
        ++q;
    } else {
        for (; *q >= '0' && *q <= '9' && length < 40; ++q) format_text[length++] = *q;
    }
    if (*q == '.') {
        ++q;
        if (*q == '*') {
            const int precision = va_arg(*arguments, int);
            if (precision >= 0) {
                format_text[length++] = '.';
                append_number(format_text, length, 52, precision);
            }
            ++q;
        } else {
            format_text[length++] = '.';
            for (; *q >= '0' && *q <= '9' && length < 52; ++q) format_text[length++] = *q;
        }
    }
    char size = ' ';  // ' ' none, 'H' hh, 'h', 'l', 'q' ll, 'L', 'j', 'z', 't'
    if (q[0] == 'h' && q[1] == 'h') size = 'H', format_text[length++] = *q++, format_text[length++] = *q++;
    else if (q[0] == 'l' && q[1] == 'l') size = 'q', format_text[length++] = *q++, format_text[length++] = *q++;
    else if (*q != '\0' && std::strchr("hlLqjzt", *q) != nullptr) size = *q, format_text[length++] = *q++;
    if (size == 'q' && format_text[length - 1] == 'q') format_text[length - 1] = 'l', format_text[length++] = 'l';
    const char conversion = *q;
    if (conversion == '\0') return nullptr;
    format_text[length++] = conversion;
    format_text[length] = '\0';

    written = 0;
    if (conversion == 's' && length == 2) {  // a plain "%s", the most common, copied without printf
        const char* value = va_arg(*arguments, const char*);
        if (value == nullptr) value = "(null)";
        const std::size_t value_length = std::strlen(value);
        const std::size_t copied = std::min(value_length, room - 1);
        std::memcpy(destination, value, copied);
        destination[copied] = '\0';
        written = static_cast<int>(std::min<std::size_t>(value_length, INT_MAX));
        return q;
    }
    switch (conversion) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        if (size == 'l') written = std::snprintf(destination, room, format_text, va_arg(*arguments, long));
        else if (size == 'q' || size == 'L') written = std::snprintf(destination, room, format_text, va_arg(*arguments, long long));
        else if (size == 'j') written = std::snprintf(destination, room, format_text, va_arg(*arguments, std::intmax_t));
        else if (size == 'z') written = std::snprintf(destination, room, format_text, va_arg(*arguments, std::size_t));
        else if (size == 't') written = std::snprintf(destination, room, format_text, va_arg(*arguments, std::ptrdiff_t));
        else written = std::snprintf(destination, room, format_text, va_arg(*arguments, int));
        break;
    case 'c':
        written = std::snprintf(destination, room, format_text, va_arg(*arguments, int));
        break;
    case 's':
        if (size == 'l') written = std::snprintf(destination, room, format_text, va_arg(*arguments, const wchar_t*));
        else written = std::snprintf(destination, room, format_text, va_arg(*arguments, const char*));
        break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        if (size == 'L') written = std::snprintf(destination, room, format_text, va_arg(*arguments, long double));
        else written = std::snprintf(destination, room, format_text, va_arg(*arguments, double));
        break;
    case 'p':
        written = std::snprintf(destination, room, format_text, va_arg(*arguments, void*));
        break;
    case 'n':
        (void)va_arg(*arguments, void*);  // never written through
        destination[0] = '\0';
        break;
    default:
        return nullptr;
    }
    return q;
}

void format_arguments(const char* format, va_list* arguments, ARGUMENT_TEXTS& pieces)
{
    std::size_t used = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') continue;
        if (p[1] == '%') {
            ++p;
            continue;
        }
        const bool keep = pieces.count < MAX_MESSAGE_ARGUMENTS;
        char* destination = pieces.buffer + used;
        int written = 0;
        p = print_conversion(p, arguments, destination, sizeof pieces.buffer - used, written);
        if (p == nullptr) return;
        if (!keep) continue;
        pieces.text[pieces.count++] = destination;
        if (written > 0) used = std::min(sizeof pieces.buffer - 1, used + static_cast<std::size_t>(written) + 1);
        else if (used < sizeof pieces.buffer - 1) destination[0] = '\0', ++used;
    }
}

// Which characters of an English result came from the values (1) and which from the format (0): only the
// format's brackets are grammar tags. Kept for the results short enough to have their tags resolved.
struct VALUE_MASK {
    std::bitset<TAG_RESOLVE_LIMIT> from_value;
    bool is_value(std::size_t position) const { return position < TAG_RESOLVE_LIMIT && from_value[position]; }
    void mark(std::size_t from, std::size_t to)
    {
        for (std::size_t i = from; i < to && i < TAG_RESOLVE_LIMIT; ++i) from_value[i] = true;
    }
};

// The English result: the format's text with each conversion replaced by its value, like vsnprintf, and
// the value characters marked.
void print_english(OUTPUT& out, VALUE_MASK& mask, const char* format, va_list* arguments)
{
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            out.put(*p);
            continue;
        }
        if (p[1] == '%') {
            out.put('%');
            ++p;
            continue;
        }
        const std::size_t start = out.length();
        int written = 0;
        p = print_conversion(p, arguments, out.data() + start, out.room(), written);
        if (p == nullptr) {
            out.cut(start);
            return;
        }
        out.cut(written < 0 ? start : std::min(start + static_cast<std::size_t>(written), start + out.room() - 1));
        mask.mark(start, out.length());
    }
}

void build_translated_message(OUTPUT& out, const LANGUAGE_TEXT& entry, const STRIPPED_FORMAT& stripped,
                              const ARGUMENT_TEXTS& pieces)
{
    char current_tag[GRAMMAR_BUFFER_SIZE];
    char second_tag[GRAMMAR_BUFFER_SIZE];
    current_tag[0] = '\0';
    char previous = ' ';
    int markers = 0;
    const char* t = entry.text.c_str();
    while (*t != '\0') {
        if (*t == ' ') {
            current_tag[0] = '\0';
        }
        if (*t == '{') {
            t = read_tag(t + 1, current_tag, "}");
            if (*t == '\0') break;
        }
        if (*t == ARGUMENT_MARKER) {
            second_tag[0] = '\0';
            const char* after = t + 1;
            if (*after == '{') {
                after = read_tag(after + 1, second_tag, "}");
            }
            const int marker = markers++;
            const int argument = marker < MAX_MESSAGE_ARGUMENTS ? entry.argument_order[marker] : -1;
            if (argument >= 0 && argument < pieces.count) {
                const std::int8_t* attributes = stripped.attributes[argument];
                if (attributes[0] == -1 && attributes[1] == -1) {
                    out.put(pieces.text[argument]);
                } else {
                    out.put(apply_grammar_on_tags(pieces.text[argument], current_tag, second_tag, attributes[0], attributes[1]));
                }
            }
            t = after;
            previous = ' ';
            if (*t == ' ') current_tag[0] = '\0';
            if (*t == '\0') break;
        }
        if (*t == '%' && previous == '%') {
            previous = ' ';
        } else {
            out.put(*t);
            previous = *t;
        }
        ++t;
    }
}

// Turns the English grammar tags of the format left in a short message into the words they ask for; the
// values' own brackets are text.
void resolve_english_tags(OUTPUT& out, const VALUE_MASK& mask)
{
    char copy[TAG_RESOLVE_LIMIT];
    std::memcpy(copy, out.data(), out.length() + 1);
    out.cut(0);
    const auto is_tag_opener = [&](const char* c) { return (*c == '{' || *c == '[') && !mask.is_value(std::size_t(c - copy)); };
    char tag[GRAMMAR_BUFFER_SIZE];
    char second_tag[GRAMMAR_BUFFER_SIZE];
    char word[GRAMMAR_BUFFER_SIZE];
    for (const char* c = copy; *c != '\0';) {
        if (!is_tag_opener(c)) {
            out.put(*c++);
            continue;
        }
        c = read_tag(c + 1, tag, "}]");
        const std::size_t length = out.length();
        if (length > 0 && out.data()[length - 1] != ' ' && out.data()[length - 1] != '\n') {
            // The tag belongs to the word before it.
            std::size_t start = length;
            while (start > 0 && out.data()[start - 1] != ' ' && out.data()[start - 1] != '\n') --start;
            std::memcpy(word, out.data() + start, length - start + 1);
            out.cut(start);
            out.put(apply_grammar(word, "", tag, GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN));
        } else {
            // The tag belongs to the word after it (which a newline does not end).
            std::size_t word_length = 0;
            for (; *c != '\0' && *c != ' ' && !is_tag_opener(c); ++c) word[word_length++] = *c;
            word[word_length] = '\0';
            second_tag[0] = '\0';
            if (is_tag_opener(c)) c = read_tag(c + 1, second_tag, "}]");
            out.put(apply_grammar(word, tag, second_tag, GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN));
        }
    }
}

}  // namespace

char* format_message(char* output, std::size_t output_size, const char* english_format, ...)
{
    if (output == nullptr || output_size == 0) {
        return output;
    }
    const char* format = english_format != nullptr ? english_format : "";
    std::size_t blanks = 0;
    while (format[blanks] == ' ' && blanks + 1 < output_size) {
        output[blanks++] = ' ';
    }
    while (format[blanks] == ' ') ++blanks;  // more blanks than the buffer holds
    char* message = output + std::min(blanks, output_size - 1);
    OUTPUT out(message, output_size - static_cast<std::size_t>(message - output));
    format += blanks;

    va_list arguments;
    va_start(arguments, english_format);
    STRIPPED_FORMAT stripped;
    strip_format(format, &arguments, stripped);

    const LANGUAGE_ID language = get_language();
    const LANGUAGE_TEXT* entry = nullptr;
    if (language != LANGUAGE_NONE && language != LANGUAGE_ENGLISH) {
        entry = lookup_translation(format);
    }
    if (entry != nullptr && !entry->text.empty()) {
        ARGUMENT_TEXTS pieces;
        format_arguments(stripped.text, &arguments, pieces);
        build_translated_message(out, *entry, stripped, pieces);
    } else {
        if (std::strpbrk(stripped.text, "{[") == nullptr) {
            // No tags to resolve: the values go in as printf puts them.
            const std::size_t room = out.room();
            const int written = std::vsnprintf(message, room, stripped.text, arguments);
            out.cut(written < 0 ? 0 : std::min(static_cast<std::size_t>(written), room - 1));
        } else {
            VALUE_MASK mask;
            print_english(out, mask, stripped.text, &arguments);
            if (out.length() < TAG_RESOLVE_LIMIT) resolve_english_tags(out, mask);
        }
    }
    va_end(arguments);
    return message;
}
