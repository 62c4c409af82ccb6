/*
 * Turns a line-based text source into the bytes of a language file and writes them out.
 * parse_language_source fills an LDB_CONTENT line by line, build_language_file lays it out through
 * FILE_BUILDER as fields of fixed size, and write_language_file puts the result on disk. The
 * parser refuses over-long keys, texts and explicit formats, while the builder cuts whatever does
 * not fit, so content made without the parser can lose its tail. The field sizes here are shared
 * by both sides and must agree with whatever reads the file.
 */
#include "base/os.h"
#include "tools/langtool/ldb_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace langtool {
namespace {

// The sizes count the closing NUL, so a key or text holds at most 2047 bytes and a format 29.
constexpr std::size_t KEY_FIELD_SIZE = 2048;
constexpr std::size_t FORMAT_FIELD_SIZE = 30;
constexpr std::size_t TEXT_FIELD_SIZE = 2048;
// Both markers read the same from either end (f2 ff ff f2 and f1 ff ff f1), so a reader can
// recognise them before it knows the byte order.
constexpr std::uint32_t FILE_MARKER_NATIVE = 0xf2fffff2;
constexpr std::uint32_t FILE_MARKER_FOREIGN = 0xf1fffff1;

class FILE_BUILDER {
public:
    explicit FILE_BUILDER(LDB_BYTE_ORDER order) : swap_(order == LDB_BYTE_ORDER::FOREIGN) {}

    void int32(std::int32_t value)
    {
        auto bits = static_cast<std::uint32_t>(value);
        if (swap_) {
            // Reverses the four bytes: the number 2 is stored as 00 00 00 02 instead of 02 00 00
            // 00.
            bits = ((bits & 0xff) << 24) | ((bits & 0xff00) << 8) | ((bits >> 8) & 0xff00) | (bits >> 24);
        }
        std::uint8_t bytes[4];
        std::memcpy(bytes, &bits, 4);  // little-endian host
        bytes_.insert(bytes_.end(), bytes, bytes + 4);
    }
    // Written without swapping whatever the order, since the choice of value carries the
    // information.
    void marker(std::uint32_t value)
    {
        std::uint8_t bytes[4];
        std::memcpy(bytes, &value, 4);
        bytes_.insert(bytes_.end(), bytes, bytes + 4);
    }
    // A fixed text field, NUL-terminated within it.
    void text(const std::string& value, std::size_t field_size)
    {
        // One byte is kept back for the NUL, so field_size must be at least 1. The zeros that
        // follow fill the field to its full size: "ab" in a field of 30 is 2 bytes and 28 zeros.
        const std::size_t length = std::min(value.size(), field_size - 1);
        bytes_.insert(bytes_.end(), value.begin(), value.begin() + static_cast<std::ptrdiff_t>(length));
        bytes_.insert(bytes_.end(), field_size - length, 0);
    }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    bool swap_;
    std::vector<std::uint8_t> bytes_;
};

// Only a backslash followed by b is replaced; any other backslash, also one at the very end, is
// kept as it stands. Each replacement makes the text one byte shorter.
std::string unescape_markers(const std::string& text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'b') {
            result += ARGUMENT_MARKER;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace

std::vector<std::uint8_t> build_language_file(const LDB_CONTENT& content, LDB_BYTE_ORDER order)
{
    FILE_BUILDER file(order);
    file.int32(content.version);
    file.int32(static_cast<std::int32_t>(content.entries.size()));
    file.int32(static_cast<std::int32_t>(content.languages.size()));
    for (LANGUAGE_ID language : content.languages) {
        file.int32(language);
    }
    // The first language is that of the keys and gets no block. The test for an empty list keeps
    // the unsigned subtraction from wrapping to a huge count.
    const std::size_t blocks = content.languages.empty() ? 0 : content.languages.size() - 1;
    for (const LDB_ENTRY& entry : content.entries) {
        file.text(entry.key, KEY_FIELD_SIZE);
        file.text(entry.argument_format, FORMAT_FIELD_SIZE);
        for (std::size_t b = 0; b < blocks; ++b) {
            const LDB_TRANSLATION empty;
            // Every entry gets the same number of blocks, so all entries have equal length. A
            // missing translation is written as an empty text with zeros for its argument numbers.
            const LDB_TRANSLATION& translation = b < entry.translations.size() ? entry.translations[b] : empty;
            file.text(translation.text, TEXT_FIELD_SIZE);
            for (std::int32_t argument : translation.argument_order) {
                file.int32(argument);
            }
        }
    }
    file.marker(order == LDB_BYTE_ORDER::FOREIGN ? FILE_MARKER_FOREIGN : FILE_MARKER_NATIVE);
    return std::move(file.bytes());
}

bool write_language_file(const std::string& path, const LDB_CONTENT& content, std::string& error, LDB_BYTE_ORDER order)
{
    const std::vector<std::uint8_t> bytes = build_language_file(content, order);
    if (!write_file_safely(path.c_str(), bytes.data(), bytes.size())) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Copies each conversion from its percent sign to its letter and skips "%%", which takes no
// argument. "%-5s of %%: %d" gives "%-5s~%d".
std::string argument_format_of(const std::string& english_format)
{
    std::string result;
    for (std::size_t i = 0; i < english_format.size(); ++i) {
        if (english_format[i] != '%') continue;
        if (i + 1 < english_format.size() && english_format[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        // Steps over flags, width, precision and length letters to the conversion letter. strchr
        // also finds the terminating NUL of its list, so a NUL in the text has to be ruled out
        // separately.
        while (end < english_format.size() && std::strchr("-+ #0'123456789.*hlLqjzt", english_format[end]) != nullptr &&
               english_format[end] != '\0') {
            if (english_format[end] == ' ' && end > i + 1) break;
            ++end;
        }
        // A percent sign with no letter after it before the text ends is left out.
        if (end >= english_format.size()) break;
        if (!result.empty()) result += '~';
        result += english_format.substr(i, end - i + 1);
        i = end;
    }
    return result;
}

namespace {

// The blank-separated whole numbers of a line's rest; false with `why` set at the first that is not an
// int32 ("x", "5x", "99999999999").
bool read_numbers(const std::string& rest, std::vector<std::int32_t>& numbers, std::string& why)
{
    // A blank rest succeeds with no numbers, so the callers check the count themselves.
    std::istringstream words(rest);
    for (std::string word; words >> word;) {
        std::int32_t number = 0;
        const char* end = word.data() + word.size();
        const auto [stop, error] = std::from_chars(word.data(), end, number);
        if (error == std::errc::result_out_of_range) {
            why = "\"" + word + "\" is out of range";
            return false;
        }
        // "x" fails at once, while "5x" yields 5 but stops before the end of the word; both are
        // refused. A leading plus sign is refused too.
        if (error != std::errc() || stop != end) {
            why = "\"" + word + "\" is not a whole number";
            return false;
        }
        numbers.push_back(number);
    }
    return true;
}

}  // namespace

// Fills content as it reads, so a refused source leaves it partly filled. It must come in empty,
// as languages already present would count as a first "languages" line.
bool parse_language_source(const std::string& source, LDB_CONTENT& content, std::string& error)
{
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    // Tells whether the latest entry had its own "format" line; it is reset at each key.
    bool format_given = false;
    bool version_given = false;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // Only the first blank separates word and rest, so further blanks, also trailing ones,
        // belong to the key or text.
        const std::size_t blank = line.find(' ');
        const std::string word = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        const auto too_long = [&](std::size_t field_size) {
            return fail("\"" + word + "\" is longer than " + std::to_string(field_size - 1) + " characters");
        };
        std::vector<std::int32_t> numbers;
        std::string why;
        if ((word == "version" || word == "languages" || word == "order") && !read_numbers(rest, numbers, why)) return fail(why);
        if (word == "version") {
            if (version_given) return fail("a second \"version\" line");
            if (numbers.size() != 1 || (numbers[0] != 1 && numbers[0] != 2)) return fail("the version is 1 or 2");
            content.version = numbers[0];
            version_given = true;
        } else if (word == "languages") {
            if (!content.languages.empty()) return fail("a second \"languages\" line");
            if (numbers.empty() || numbers.size() > std::size_t(MAX_FILE_LANGUAGES))
                return fail("between 1 and " + std::to_string(MAX_FILE_LANGUAGES) + " languages");
            content.languages = numbers;
        } else if (word == "key") {
            if (content.languages.empty()) return fail("\"key\" before the \"languages\" line");
            if (rest.size() >= KEY_FIELD_SIZE) return too_long(KEY_FIELD_SIZE);
            // The previous key's format can be derived only now, because a "format" line may stand
            // anywhere among its texts. The last entry has no key after it and is settled behind
            // the loop.
            if (!content.entries.empty() && !format_given) {
                content.entries.back().argument_format = argument_format_of(content.entries.back().key);
            }
            content.entries.push_back({rest, "", {}});
            format_given = false;
        } else if (word == "format" || word == "text" || word == "order") {
            if (content.entries.empty()) return fail("\"" + word + "\" before the first key");
            LDB_ENTRY& entry = content.entries.back();
            if (word == "format") {
                if (rest.size() >= FORMAT_FIELD_SIZE) return too_long(FORMAT_FIELD_SIZE);
                entry.argument_format = rest;
                format_given = true;
            } else if (word == "text") {
                // The first language has no text line. With 3 languages listed, two texts pass and
                // the third is refused as 2 + 1 >= 3.
                if (entry.translations.size() + 1 >= content.languages.size())
                    return fail("more texts than languages after the first");
                LDB_TRANSLATION translation;
                // Arguments keep their own order unless an "order" line for this text says
                // otherwise.
                for (int k = 0; k < MAX_MESSAGE_ARGUMENTS; ++k) translation.argument_order[std::size_t(k)] = k;
                translation.text = unescape_markers(rest);
                // Measured after the markers are replaced, since the field holds the one-byte
                // form.
                if (translation.text.size() >= TEXT_FIELD_SIZE) return too_long(TEXT_FIELD_SIZE);
                entry.translations.push_back(translation);
            } else {
                if (entry.translations.empty()) return fail("\"order\" before the first text");
                if (numbers.empty() || numbers.size() > std::size_t(MAX_MESSAGE_ARGUMENTS))
                    return fail("between 1 and " + std::to_string(MAX_MESSAGE_ARGUMENTS) + " argument numbers");
                // Changes only the places given: "order 1 0" swaps the first two arguments and
                // leaves any others in place.
                for (std::size_t k = 0; k < numbers.size(); ++k) entry.translations.back().argument_order[k] = numbers[k];
            }
        } else {
            return fail("unknown word \"" + word + "\"");
        }
    }
    if (!content.entries.empty() && !format_given) {
        content.entries.back().argument_format = argument_format_of(content.entries.back().key);
    }
    if (content.languages.empty()) {
        error = "no \"languages\" line";
        return false;
    }
    // Version 1 offers every listed language, English too, so any list will do. Version 2 leaves
    // both Englishes out and would offer nothing if the list held no other.
    const bool offers_one = content.version == 1 ||
                            std::any_of(content.languages.begin(), content.languages.end(), [](LANGUAGE_ID language) {
                                return language != LANGUAGE_ENGLISH && language != LANGUAGE_ENGLISH_US;
                            });
    if (!offers_one) {
        error = "a version 2 file must list a language besides English";
        return false;
    }
    return true;
}

}  // namespace langtool
