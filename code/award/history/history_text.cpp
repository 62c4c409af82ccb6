/*
 * Reads history texts into title, category, sections and paragraphs, and answers questions about
 * them. A subject name becomes a path, read_file delivers the text without carriage returns, and
 * parse_history_text walks it once with a HISTORY_READER that only moves forward. The category and
 * title queries, the browser list and the database check read and parse whole files anew, because
 * no parsed text is kept between calls. The subject builders have to yield the names the files
 * carry, since verify_history_files matches on them. break_history_lines stands apart and needs
 * only a text and a way to measure it.
 */
#include "code/award/history/history_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/date.h"
#include "base/os.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/database/game_state.h"
#include "code/database/names/english_names.h"
#include "code/database/records/database_tables.h"
#include "platform/files.h"

namespace {

// The position of a word is its category number, so the order has to follow the history_category
// constants: "LEAGUE" at position 3 is history_category::league.
constexpr const char* category_names[] = {"CLUB", "NATION", "COMP", "LEAGUE", "PLAYER"};
// Longer text is cut to these lengths; it does not make the file invalid.
constexpr std::size_t keyword_limit = 31, title_limit = 299, heading_limit = 99, picture_limit = 31;

bool blank(char c) { return c == ' ' || c == '\t'; }
bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The sizes are compared first so that std::equal cannot run past the end of b. The casts matter
// because toupper is undefined for negative values, which a plain char above 127 may have.
bool same_word(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y)); });
}

// Apart from case the whole word has to match: "club" gives 0, but "CLUB " with a blank behind it
// gives -1.
int category_of(std::string_view word)
{
    for (int c = 0; c < 5; ++c)
        if (same_word(word, category_names[c])) return c;
    return -1;
}

// A reader of the file's characters with the commands' rules.
class HISTORY_READER {
public:
    // Only a view is kept, so the source must outlive the reader. get() and peek() do not check
    // the position; test end() before calling either.
    explicit HISTORY_READER(std::string_view source) : text_(source) {}
    bool end() const { return at_ >= text_.size(); }
    char get() { return text_[at_++]; }
    char peek() const { return text_[at_]; }

    // After a "{": the keyword (up to a blank, tab or line end) and the character that ended it (0 at the end
    // of the file). The keyword keeps its first 31 characters; the rest of an overlong word is still read.
    std::string keyword(char& ended)
    {
        while (!end() && space(peek())) get();
        std::string word;
        // Stays 0 when the text runs out inside the word, which tells the parser to drop the
        // command.
        ended = 0;
        while (!end()) {
            const char c = get();
            if (c == ' ' || c == '\t' || c == '\n') {
                ended = c;
                break;
            }
            // Cutting cannot turn an unknown word into a known one, as the longest command,
            // "category:", has 9 characters.
            if (word.size() < keyword_limit) word.push_back(c);
        }
        return word;
    }
    // The command's text up to its closing brace (consumed).
    std::string to_brace()
    {
        std::string out;
        while (!end()) {
            const char c = get();
            // Without a closing brace the whole rest of the file becomes the command's text.
            if (c == '}') break;
            out.push_back(c);
        }
        return out;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

std::string skip_blanks(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && blank(text[i])) ++i;
    return text.substr(i);
}

// A paragraph from its first character: single line breaks (with the next line's leading white space)
// become one blank; a blank line or the end of the file ends it.
std::string read_paragraph(HISTORY_READER& in, char first)
{
    // The caller has already consumed this character to see what it was, so it is handed in
    // instead of read again.
    std::string out(1, first);
    while (!in.end()) {
        const char c = in.get();
        // A "{" met here is ordinary text: commands are recognised only between paragraphs, so one
        // has to follow a blank line to take effect.
        if (c != '\n') {
            out.push_back(c);
            continue;
        }
        bool blank_line = false;
        // Looks past the line break for a second one. "ab", break, two blanks, "cd" gives "ab cd";
        // with another break after the two blanks the paragraph ends at "ab" and "cd" starts the
        // next one.
        while (!in.end() && (blank(in.peek()) || in.peek() == '\r' || in.peek() == '\n')) {
            if (in.get() == '\n') {
                blank_line = true;
                break;
            }
        }
        // The end of the file is tested as well, so a final line break adds no trailing blank.
        if (blank_line || in.end()) break;
        out.push_back(' ');
    }
    return out;
}

std::string read_file(const std::string& path, bool& ok)
{
    std::ifstream file(path, std::ios::binary);
    // Tells whether the file opened, not whether it holds anything: an empty file is a success
    // with empty text.
    ok = static_cast<bool>(file);
    if (!ok) return {};
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Line ends arrive as single line feeds.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

std::string history_path(const std::string& file_name) { return get_data_path("ZEV_HISTORY", file_name.c_str()); }

std::string subject_file(const char* subject) { return std::string(subject ? subject : "") + ".his"; }

}  // namespace

// Each turn of the loop takes one character and decides by it: "{" starts a command, white space
// is skipped, and anything else opens a paragraph that read_paragraph consumes to its end. The
// result is reset first, so `out` may be reused between files.
int parse_history_text(std::string_view source, HISTORY_TEXT& out)
{
    out = HISTORY_TEXT{};
    HISTORY_READER in(source);
    // The first category command settles the matter even when its word is unknown and gives -1;
    // later ones are ignored.
    bool category_seen = false;
    // The picture for the paragraphs that follow, as an index into out.pictures. It lasts until
    // the next picture or section command.
    std::int32_t picture = -1;
    while (!in.end()) {
        const char c = in.get();
        if (c == '{') {
            char ended = 0;
            const std::string word = in.keyword(ended);
            const bool known = same_word(word, "title:") || same_word(word, "section:") || same_word(word, "pic:") ||
                               same_word(word, "cat:") || same_word(word, "category:");
            // A word read over its own closing brace loses the command that ends at the next brace as well.
            std::string text = in.to_brace();
            // For "{pic:}", a line break and "{title: X}", the word read is "pic:}", which is
            // unknown, and the text up to the next brace swallows the title command.
            if (!known || ended == 0) continue;
            if (same_word(word, "title:")) {
                // A later title replaces this one, while first_title keeps the first for the
                // browser. An empty title still sets has_title.
                out.title = skip_blanks(text).substr(0, title_limit);
                if (!out.has_title) out.first_title = out.title;
                out.has_title = true;
            } else if (same_word(word, "section:")) {
                // The character that ended the keyword is put back in front, so "{section: Early
                // years}" gives " Early years" with its leading blank, and that character counts
                // towards the 99.
                out.sections.push_back(HISTORY_SECTION{{}, (std::string(1, ended) + text).substr(0, heading_limit)});
                // A picture named before a section command stays in the list but is not carried
                // into the new section.
                picture = -1;
            } else if (same_word(word, "pic:")) {
                // Blanks and tabs go everywhere, not only at the ends: " my cup.hsr" becomes
                // "mycup.hsr".
                text.erase(std::remove_if(text.begin(), text.end(), blank), text.end());
                out.pictures.push_back(text.substr(0, picture_limit));
                picture = static_cast<std::int32_t>(out.pictures.size()) - 1;
            } else if (!category_seen) {
                out.category = category_of(skip_blanks(text));
                category_seen = true;
            }
            continue;
        }
        // Text before the first section has no place to go and is dropped character by character;
        // commands found there still count.
        if (out.sections.empty() || space(c)) continue;
        out.sections.back().paragraphs.push_back(HISTORY_PARAGRAPH{read_paragraph(in, c), picture});
    }
    return out.has_title ? 1 : 0;
}

int load_history_text(const char* subject, HISTORY_TEXT& out)
{
    bool ok = false;
    const std::string text = read_file(history_path(subject_file(subject)), ok);
    if (!ok) {
        debug_text("load_history_text() : cannot open %s", subject_file(subject).c_str());
        REPORT_ERROR();
        // Clears what an earlier load left, so a failed call cannot show another subject's text.
        out = HISTORY_TEXT{};
        return 0;
    }
    return parse_history_text(text, out);
}

// An unreadable file gives -1 without a report, unlike load_history_text, so this can be used to
// probe for a category.
int get_history_category(const char* subject)
{
    bool ok = false;
    const std::string text = read_file(history_path(subject_file(subject)), ok);
    if (!ok) return -1;
    HISTORY_TEXT parsed;
    parse_history_text(text, parsed);
    return parsed.category;
}

std::string get_history_title(const char* subject)
{
    bool ok = false;
    const std::string text = read_file(history_path(subject_file(subject)), ok);
    if (!ok) return {};
    HISTORY_TEXT parsed;
    parse_history_text(text, parsed);
    return parsed.first_title;
}

int history_file_exists(const char* subject)
{
    // The texts are English: in another language none is offered.
    const LANGUAGE_ID language = game_state().language;
    if (language != 0 && language != 1) return 0;
    return subject && platform::path_exists(history_path(subject_file(subject))) ? 1 : 0;
}

std::string club_history_subject(const CLUB& club)
{
    const char* name = get_club_english_name_block(&club);
    return name ? name : "";
}

std::string comp_history_subject(const CLUB_COMP& comp)
{
    const char* name = get_comp_english_name(&comp);
    return name ? name : "";
}

// The day and month are written without leading zeros, and get_month() counts from 0: a person
// born on 5 March 1970 ends in "5.3.1970". Any change to this format breaks the match with
// existing file names.
std::string person_history_subject(const STAFF& person)
{
    const DATABASE_TABLES& t = database_tables();
    const PERSON_NAME* first = t.first_names.get(person.first_name);
    const PERSON_NAME* second = t.second_names.get(person.second_name);
    const DATE born = person.date_of_birth;
    char text[200];
    std::snprintf(text, sizeof text, "%s %s %d.%d.%d", first ? first->text : "*", second ? second->text : "*",
                  static_cast<int>(born.get_day_of_month()), static_cast<int>(born.get_month()) + 1, static_cast<int>(born.year));
    return text;
}

bool list_history_files(int category, std::vector<HISTORY_BROWSER_ENTRY>& out)
{
    out.clear();
    for (const platform::DIRECTORY_ENTRY& entry : platform::list_directory(history_path("*.his"))) {
        if (entry.is_folder) continue;
        // Cuts at the last dot, so a subject that contains dots, as a person's birth date does,
        // stays whole.
        const std::string subject = entry.name.substr(0, entry.name.rfind('.'));
        // One read of the file gives both its category and its first title.
        bool ok = false;
        const std::string text = read_file(history_path(subject_file(subject.c_str())), ok);
        HISTORY_TEXT parsed;
        if (ok) parse_history_text(text, parsed);
        if (!ok || parsed.category != category) continue;
        const std::string& title = parsed.first_title;
        if (title.empty()) continue;
        // Tested before adding: exactly 100 entries are accepted, and the next file that qualifies
        // empties the list and fails the call.
        if (static_cast<int>(out.size()) == history_browser_capacity) {
            debug_text("list_history_files() : more than %d histories in category %d", history_browser_capacity, category);
            REPORT_ERROR();
            out.clear();
            return false;
        }
        out.push_back(HISTORY_BROWSER_ENTRY{subject.substr(0, 259), title});
    }
    // Stable, so files with equal titles keep the order of the directory listing.
    std::stable_sort(out.begin(), out.end(), [](const HISTORY_BROWSER_ENTRY& a, const HISTORY_BROWSER_ENTRY& b) {
        return compare_localised_text(a.title.c_str(), b.title.c_str(), 1) < 0;
    });
    return true;
}

std::vector<std::string> verify_history_files(const std::function<void(int, int)>& progress)
{
    std::vector<std::string> files;
    for (const platform::DIRECTORY_ENTRY& entry : platform::list_directory(history_path("*.his")))
        if (!entry.is_folder) files.push_back(entry.name);
    const DATABASE_TABLES& t = database_tables();
    const auto same = [](const std::string& a, const std::string& b) { return compare_localised_text(a.c_str(), b.c_str(), 1) == 0; };
    std::vector<std::string> messages;
    for (std::size_t n = 0; n < files.size(); ++n) {
        // An empty std::function throws when called, hence the test.
        if (progress) progress(static_cast<int>(n) + 1, static_cast<int>(files.size()));
        const std::string& file = files[n];
        const std::string subject = file.substr(0, file.rfind('.'));
        const int category = get_history_category(subject.c_str());
        const char* problem = nullptr;
        // With the range settled here, the comparisons below can split the categories by order
        // alone, and the last branch is left with players.
        if (category < 0 || category > 4) {
            problem = "verify_history_files() : file %s has an invalid category";
        } else if (category <= history_category::nation) {
            // National sides are kept in the clubs table too, so both categories search it.
            const auto& clubs = t.clubs;
            if (std::none_of(clubs.begin(), clubs.end(), [&](const CLUB& c) { return same(club_history_subject(c), subject); }))
                problem = "verify_history_files() : file %s has no matching nation or club";
        } else if (category <= history_category::league) {
            const auto& comps = t.comps;
            if (std::none_of(comps.begin(), comps.end(), [&](const CLUB_COMP& c) { return same(comp_history_subject(c), subject); }))
                problem = "verify_history_files() : file %s has no matching competition";
        } else if (std::none_of(t.staff.begin(), t.staff.end(), [&](const STAFF& s) { return same(person_history_subject(s), subject); })) {
            problem = "verify_history_files() : file %s has no matching staff";
        }
        if (!problem) continue;
        char message[600];
        // The chosen message is itself the format string, so each of them has to hold exactly one
        // %s and no other conversion.
        std::snprintf(message, sizeof message, problem, file.c_str());
        show_message_box("Error", message);
        messages.emplace_back(message);
    }
    return messages;
}

// Takes as many characters as measure below `width`, then goes back to the last blank. With one
// unit a character and width 6, "one two six" reaches "one t", finds the blank at 3 and cuts
// there, giving "one", "two" and "six".
std::vector<std::string> break_history_lines(std::string_view text, int width, const std::function<int(std::string_view)>& measure)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && measure(text.substr(at, end - at + 1)) < width) ++end;
        std::size_t cut = end;
        if (end < text.size()) {
            // The last blank at or before the point reached; a word wider than the column is cut where it
            // reached the edge, and every line takes at least one character.
            const std::size_t blank_at = text.substr(at, end - at + 1).find_last_of(' ');
            // A blank at position 0 is no use as a break, since it would give an empty line.
            if (blank_at != std::string_view::npos && blank_at > 0) cut = at + blank_at;
            // Guarantees progress: if not even one character fits, the loop would otherwise stay
            // at the same position for ever.
            if (cut == at) cut = at + 1;
        }
        lines.emplace_back(text.substr(at, cut - at));
        // The blanks at the break are dropped, so the next line starts with a word.
        at = cut;
        while (at < text.size() && text[at] == ' ') ++at;
    }
    return lines;
}
