// The language table: start-up language, reading language.ldb, look-up by key.
#include "base/langlib.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>

#include "base/display_services.h"
#include "base/langlib_internal.h"
#include "base/language_file.h"
#include "base/report.h"
#include "platform/little_endian.h"

namespace {

using language_file::block_size;
using language_file::entry_head_size;
using language_file::format_field_size;
using language_file::header_size;
using language_file::key_field_size;
using language_file::marker_foreign;
using language_file::marker_native;
using language_file::text_field_size;
// Entries read between two progress updates.
constexpr int PROGRESS_STEP = 250;

// The engine's state: one for the whole program, returned to its first state by free_language.
struct LANGUAGE_DB {
    LANGUAGE_ID current_language = LANGUAGE_NONE;
    bool set_up = false;
    std::string file_path;
    // May be shorter than the file's own list, because version 2 files have their English entries
    // left out of it.
    std::vector<LANGUAGE_ID> offered_languages;
    std::int32_t file_language_count = 0;
    // Index in the file's full language list, not in offered_languages; 0 is the keys' own
    // language.
    std::int32_t file_position = -1;
    std::int32_t entry_count = 0;
    std::vector<LANGUAGE_TEXT> texts;
    // A successful load does not clear this; free_language does.
    std::string last_error;
};

LANGUAGE_DB& language_db()
{
    // Built on first call, so it is ready even if another file's static initialiser asks for it.
    static LANGUAGE_DB db;
    return db;
}

// Reads numbers and fixed text fields at given places of the file. Only the parts of the current
// language are read, so a file with many languages is never held whole in memory.
class FILE_READER {
public:
    explicit FILE_READER(const std::string& path) : file_(path, std::ios::binary)
    {
        if (file_) {
            file_.seekg(0, std::ios::end);
            const std::streamoff end = file_.tellg();
            // tellg gives -1 on failure; that becomes size 0, which the header size check then
            // refuses.
            size_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
        }
    }
    bool is_open() const { return static_cast<bool>(file_); }
    bool good() const { return !failed_; }
    std::uint64_t size() const { return size_; }
    void swap_numbers(bool swap) { swap_ = swap; }

    void read(std::uint64_t offset, void* destination, std::size_t length)
    {
        file_.seekg(static_cast<std::streamoff>(offset));
        file_.read(static_cast<char*>(destination), static_cast<std::streamsize>(length));
        // A short or failed read yields zeros and sets failed_ for good, while clear() lets later
        // reads go ahead. Callers can therefore read a whole table and ask good() once at the end.
        if (!file_) {
            failed_ = true;
            file_.clear();
            std::memset(destination, 0, length);
        }
    }
    // Reads `length` bytes at `offset` into the reader's buffer, for the number and text helpers below.
    const std::uint8_t* load(std::uint64_t offset, std::size_t length)
    {
        // The buffer is shared by all loads, so a returned pointer holds only until the next load;
        // copy out what is needed first.
        buffer_.resize(length);
        read(offset, buffer_.data(), length);
        return buffer_.data();
    }
    static std::uint32_t raw_uint32(const std::uint8_t* bytes)
    {
        // Never swapped, because the marker read this way is what decides whether swapping is
        // needed.
        return load_le<std::uint32_t>(bytes);
    }
    std::int32_t int32(const std::uint8_t* bytes) const
    {
        std::uint32_t value = raw_uint32(bytes);
        if (swap_) {
            // Reverses the four bytes: 0x01000000 becomes 0x00000001.
            value = ((value & 0xff) << 24) | ((value & 0xff00) << 8) | ((value >> 8) & 0xff00) | (value >> 24);
        }
        return static_cast<std::int32_t>(value);
    }
    // A fixed text field: the text up to its NUL, or the whole field when it has none.
    static std::string text(const std::uint8_t* field, std::size_t field_size)
    {
        const char* characters = reinterpret_cast<const char*>(field);
        return std::string(characters, strnlen(characters, field_size));
    }

private:
    std::ifstream file_;
    std::uint64_t size_ = 0;
    bool swap_ = false;
    bool failed_ = false;
    std::vector<std::uint8_t> buffer_;
};

int fail(const char* text, const char* source, int line)
{
    // Returns 0 below so that a caller can report and fail in a single return statement.
    report_error(source, line);
    debug_text("Language: %s", text);
    language_db().last_error = text;
    return 0;
}
// A macro, so that the reported file and line are those of the failure and not of fail itself.
#define LANGUAGE_FAILURE(text) fail(text, __FILE__, __LINE__)

// A language table read from the file, not yet made current.
struct LOADED_LANGUAGE {
    LANGUAGE_ID language = LANGUAGE_NONE;
    std::vector<LANGUAGE_ID> offered_languages;
    std::int32_t file_language_count = 0;
    std::int32_t file_position = -1;
    std::int32_t entry_count = 0;
    std::vector<LANGUAGE_TEXT> texts;
};

// Reads the table of `language` (or, when the file does not offer it, of the first language it does).
// 1 read; 0 failed (reported; nothing of the engine changed).
int read_language_file(const std::string& path, LANGUAGE_ID language, const char* progress_text, LOADED_LANGUAGE& loaded)
{
    FILE_READER reader(path);
    if (!reader.is_open()) {
        return LANGUAGE_FAILURE("Unable to open database file");
    }
    // The byte order marker is the last four bytes of the file. A file without one is read as
    // little-endian.
    const std::uint32_t marker = reader.size() >= 4 ? FILE_READER::raw_uint32(reader.load(reader.size() - 4, 4)) : 0;
    const bool has_marker = marker == marker_native || marker == marker_foreign;
    // The marker is not table data, so it must not count towards the space the entries need.
    const std::uint64_t data_size = reader.size() - (has_marker ? 4 : 0);
    if (data_size < header_size) {
        return LANGUAGE_FAILURE("File is not a database file");
    }
    reader.swap_numbers(marker == marker_foreign);
    const std::uint8_t* header = reader.load(0, header_size);
    const std::int32_t version = reader.int32(header);
    // This also catches a wrong byte order: version 1 read the wrong way round is 0x01000000 and
    // is refused.
    if (version != 1 && version != 2) {
        return LANGUAGE_FAILURE("File is not a database file");
    }
    const std::int32_t entry_count = reader.int32(header + 4);
    const std::int32_t language_count = reader.int32(header + 8);
    // Must come before the size sums below, which subtract 1 from the count and convert it to
    // unsigned.
    if (language_count < 1 || language_count > MAX_FILE_LANGUAGES) {
        return LANGUAGE_FAILURE("The language file lists too many languages");
    }
    // An entry is its head followed by one block for each language except the first, so 3
    // languages make a head and 2 blocks. The sums are in 64 bits so that a large entry count
    // cannot wrap round and pass the check.
    const std::uint64_t entry_size = entry_head_size + std::uint64_t(language_count - 1) * block_size;
    const std::uint64_t needed = header_size + 4ull * std::uint64_t(language_count) +
                                 std::uint64_t(entry_count < 0 ? 0 : entry_count) * entry_size;
    // Data beyond what the header calls for is accepted; only too little is an error.
    if (entry_count < 0 || needed > data_size) {
        return LANGUAGE_FAILURE("The language file is damaged or cut short");
    }

    loaded.file_language_count = language_count;
    loaded.entry_count = entry_count;
    int found_position = -1;
    std::vector<LANGUAGE_ID> listed;
    const std::uint8_t* list = reader.load(header_size, 4 * std::size_t(language_count));
    for (int i = 0; i < language_count; ++i) {
        listed.push_back(reader.int32(list + 4 * i));
    }
    for (int i = 0; i < language_count; ++i) {
        const LANGUAGE_ID number = listed[std::size_t(i)];
        // In a version 2 file the English entries are not offered, but they keep their place in
        // the numbering. A list of 0, 3, 2 offers 3 and 2, and language 3 has position 1.
        if (version == 2 && (number == LANGUAGE_ENGLISH || number == LANGUAGE_ENGLISH_US)) {
            continue;
        }
        loaded.offered_languages.push_back(number);
        // If a language is listed twice, its first position is used.
        if (number == language && found_position < 0) {
            found_position = i;
        }
    }
    if (found_position < 0) {
        // This text stays in last_error even when the fallback below goes on to load.
        language_db().last_error = "Requested language not found in database";
        if (loaded.offered_languages.empty()) {
            return 0;
        }
        language = loaded.offered_languages.front();
        for (int i = 0; i < language_count; ++i) {
            // The position has to be looked up in the full list, since skipped entries shift the
            // offered one. With the list 0, 3, 2 in version 2 and language 14 requested, the
            // fallback is 3 at position 1.
            if (listed[std::size_t(i)] == language) {
                found_position = i;
                break;
            }
        }
    }
    loaded.language = language;
    loaded.file_position = found_position;
    // The first position holds the keys' own language: no text block of its own, so no table.
    if (found_position == 0) {
        // The texts stay empty while entry_count keeps the file's number, so look-ups find nothing
        // in this language.
        return 1;
    }

    try {
        loaded.texts.resize(std::size_t(entry_count));
    } catch (const std::bad_alloc&) {
        return LANGUAGE_FAILURE("Unable to allocate memory for language");
    }
    if (progress_text != nullptr) {
        show_progress(progress_text, 0, entry_count, -1);
    }
    const std::uint64_t entries_start = header_size + 4 * std::uint64_t(language_count);
    char key[MESSAGE_SCRATCH_SIZE];
    for (std::int32_t j = 0; j < entry_count; ++j) {
        const std::uint64_t entry = entries_start + std::uint64_t(j) * entry_size;
        // Blocks start at the language in position 1, hence the subtraction: position 3 skips the
        // head and two blocks.
        const std::uint64_t block = entry + entry_head_size + std::uint64_t(found_position - 1) * block_size;
        LANGUAGE_TEXT& text = loaded.texts[std::size_t(j)];
        const std::uint8_t* head = reader.load(entry, entry_head_size);
        // File keys go through the same normalisation as the formats looked up later; a change to
        // one side only would stop them matching.
        normalise_language_key(key, FILE_READER::text(head, key_field_size).c_str());
        text.key = key;
        text.argument_format = FILE_READER::text(head + key_field_size, format_field_size);
        // Overwrites the buffer that head points into, so the key and argument format must have
        // been copied by now.
        const std::uint8_t* fields = reader.load(block, block_size);
        text.text = FILE_READER::text(fields, text_field_size);
        for (int k = 0; k < MAX_MESSAGE_ARGUMENTS; ++k) {
            text.argument_order[k] = reader.int32(fields + text_field_size + 4 * k);
        }
        // With 600 entries the bar is updated at j = 0, 250, 500 and 599, showing 1, 251, 501 and
        // 600.
        if (progress_text != nullptr && (j % PROGRESS_STEP == 0 || j == entry_count - 1)) {
            show_progress(progress_text, j + 1, entry_count, -1);
        }
    }
    // Covers every read since the file was opened. Failing here discards the loaded table before
    // the caller can make it current.
    if (!reader.good()) {
        return LANGUAGE_FAILURE("The language file is damaged or cut short");
    }
    // lookup_translation searches by halves and relies on this exact byte order.
    std::sort(loaded.texts.begin(), loaded.texts.end(),
              [](const LANGUAGE_TEXT& a, const LANGUAGE_TEXT& b) { return compare_language_keys(a, b) < 0; });
    return 1;
}

}  // namespace

// The destination must hold MESSAGE_SCRATCH_SIZE bytes. Blanks and braces are dropped, and the
// two-character escapes for newline and quote become the real characters. "Sell {ore} now" becomes
// "Sellorenow"; square brackets are kept.
void normalise_language_key(char* destination, const char* format)
{
    std::size_t length = 0;
    // The limit counts characters written, not read, so dropped blanks cost nothing. A longer key
    // is cut at 2047 characters plus the terminator.
    for (const char* c = format; *c != '\0' && length < MESSAGE_SCRATCH_SIZE - 1; ++c) {
        if (*c == ' ' || *c == '{' || *c == '}') {
            continue;
        }
        // Looking one character ahead stays within the string, since at worst it meets the
        // terminator. A backslash before anything else is copied as it stands.
        if (c[0] == '\\' && c[1] == 'n') {
            destination[length++] = '\n';
            ++c;
        } else if (c[0] == '\\' && c[1] == '"') {
            destination[length++] = '"';
            ++c;
        } else {
            destination[length++] = *c;
        }
    }
    destination[length] = '\0';
}

// The result points into the current table, so it is valid only until the next successful
// load_language or free_language. Null means no table, no format or no match, and entry_index is
// then left unwritten.
const LANGUAGE_TEXT* lookup_translation(const char* english_format, std::int32_t* entry_index)
{
    const std::vector<LANGUAGE_TEXT>& texts = language_db().texts;
    if (texts.empty() || english_format == nullptr) {
        return nullptr;
    }
    char key[MESSAGE_SCRATCH_SIZE];
    normalise_language_key(key, english_format);
    const auto found = std::lower_bound(texts.begin(), texts.end(), key, [](const LANGUAGE_TEXT& entry, const char* wanted) {
        // Must order keys as compare_language_keys does, or the search misses entries that are
        // there.
        return std::strcmp(entry.key.c_str(), wanted) < 0;
    });
    // lower_bound gives the first key not less than the wanted one, which may be a different key
    // or the end.
    if (found == texts.end() || std::strcmp(found->key.c_str(), key) != 0) {
        return nullptr;
    }
    if (entry_index != nullptr) {
        *entry_index = static_cast<std::int32_t>(found - texts.begin());
    }
    return &*found;
}

int compare_language_keys(const LANGUAGE_TEXT& first, const LANGUAGE_TEXT& second)
{
    const int order = std::strcmp(first.key.c_str(), second.key.c_str());
    // strcmp promises only the sign of its result, so it is reduced to -1, 0 or 1 here.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Splits the name into language and country, folding case on the way, so "pt_BR.UTF-8" gives "pt"
// and "BR" and thus LANGUAGE_PORTUGUESE_BRAZIL. "de@euro" has no country and gives German, while
// "C" matches nothing and gives English.
LANGUAGE_ID language_from_locale(const char* locale)
{
    if (locale == nullptr) {
        return LANGUAGE_ENGLISH;
    }
    // "ll_CC.charset@modifier": the language letters, then the country letters.
    std::string language;
    std::string country;
    const char* c = locale;
    for (; *c != '\0' && *c != '_' && *c != '.' && *c != '@'; ++c) {
        // ASCII letters are folded by hand, so the result does not depend on the C locale in
        // force.
        language += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
    }
    if (*c == '_') {
        for (++c; *c != '\0' && *c != '.' && *c != '@'; ++c) {
            country += static_cast<char>(*c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c);
        }
    }
    static const struct {
        const char* code;
        LANGUAGE_ID language;
    } languages[] = {
        {"da", LANGUAGE_DANISH}, {"de", LANGUAGE_GERMAN},   {"fr", LANGUAGE_FRENCH},    {"it", LANGUAGE_ITALIAN},
        {"ja", LANGUAGE_JAPANESE}, {"ko", LANGUAGE_KOREAN}, {"nl", LANGUAGE_DUTCH},     {"no", LANGUAGE_NORWEGIAN},
        {"nb", LANGUAGE_NORWEGIAN}, {"nn", LANGUAGE_NORWEGIAN}, {"pl", LANGUAGE_POLISH}, {"ru", LANGUAGE_RUSSIAN},
        {"sv", LANGUAGE_SWEDISH},
    };
    // These three languages have a country variant and are settled before the table. Any other
    // country takes the general form: "es_AR" gives LANGUAGE_SPANISH.
    if (language == "en") {
        return country == "US" ? LANGUAGE_ENGLISH_US : LANGUAGE_ENGLISH;
    }
    if (language == "es") {
        return country == "MX" ? LANGUAGE_SPANISH_MEXICO : LANGUAGE_SPANISH;
    }
    if (language == "pt") {
        return country == "BR" ? LANGUAGE_PORTUGUESE_BRAZIL : LANGUAGE_PORTUGUESE;
    }
    for (const auto& entry : languages) {
        if (language == entry.code) {
            return entry.language;
        }
    }
    return LANGUAGE_ENGLISH;
}

LANGUAGE_ID choose_startup_language()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first non-empty one decides even if its locale is
        // unknown: LC_ALL=C with LANG=fr_FR gives English.
        if (value != nullptr && value[0] != '\0') {
            return language_from_locale(value);
        }
    }
    return LANGUAGE_ENGLISH;
}

int setup_language(const char* path)
{
    LANGUAGE_DB& db = language_db();
    db.file_path = path != nullptr ? path : "";
    // Set before the load, which refuses to run otherwise. It stays set if the load fails, so
    // load_language can be tried again.
    db.set_up = true;
    return load_language(choose_startup_language(), 0);
}

int is_language_available(LANGUAGE_ID language)
{
    const LANGUAGE_DB& db = language_db();
    if (!db.set_up) {
        return LANGUAGE_FAILURE("Setup not yet called");
    }
    // Answers from the list of the last successful load, so nothing is available until one has
    // succeeded.
    return std::find(db.offered_languages.begin(), db.offered_languages.end(), language) != db.offered_languages.end();
}

int load_language(LANGUAGE_ID language, int show_progress_bar)
{
    LANGUAGE_DB& db = language_db();
    if (!db.set_up) {
        return LANGUAGE_FAILURE("Setup not yet called");
    }
    // In the language that was current until now.
    char progress_text[256];
    if (show_progress_bar) {
        format_message(progress_text, "Changing Language");
    }
    LOADED_LANGUAGE loaded;
    // Everything is read into a separate object and moved over only on success, which is what
    // keeps the previous language whole after a failure.
    if (!read_language_file(db.file_path, language, show_progress_bar ? progress_text : nullptr, loaded)) {
        return 0;
    }
    // After a fallback this is the language actually loaded, not the one requested.
    db.current_language = loaded.language;
    db.offered_languages = std::move(loaded.offered_languages);
    db.file_language_count = loaded.file_language_count;
    db.file_position = loaded.file_position;
    db.entry_count = loaded.entry_count;
    // Replaces the old table, ending the life of pointers that lookup_translation gave out.
    db.texts = std::move(loaded.texts);
    return 1;
}

LANGUAGE_ID get_language() { return language_db().current_language; }

// Also forgets the file path and the set-up flag, so setup_language must run again before the next
// load.
void free_language() { language_db() = LANGUAGE_DB(); }

// The pointer goes stale when the next error is recorded or the engine is freed.
const char* get_language_error() { return language_db().last_error.c_str(); }

const std::vector<LANGUAGE_ID>& get_offered_languages() { return language_db().offered_languages; }

// Counts the texts held, so it is 0 when the keys' own language is current, whatever the file's
// entry count.
std::size_t get_language_entry_count() { return language_db().texts.size(); }

int find_translation(LANGUAGE_TEXT& destination, const char* english_format, std::int32_t* entry_index)
{
    const LANGUAGE_TEXT* found = lookup_translation(english_format, entry_index);
    if (found == nullptr) {
        return 0;
    }
    // A full copy, so unlike the pointer from lookup_translation it survives a language change.
    // When nothing is found the destination is left as it was.
    destination = *found;
    return 1;
}

#undef LANGUAGE_FAILURE
