/*
 * Reads the match event definitions from a text file and turns their texts into the words to be
 * shown. read_config picks the file by language, loads it whole and passes it to read_text, which
 * fills the shared table in one walk over the lines and then converts rarities to selection
 * weights. Afterwards pick_event_variant chooses a variant by weight, and render_event_text_part
 * cuts out one part of its text and hands the tokens in it to a callback, for which
 * event_token_text can supply the words. The table has no lock, and its events stay at their
 * struct defaults until read_config has run.
 */
#include "code/matchday/match_event_config.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/grammar.h"
#include "base/os.h"
#include "base/utils.h"
#include "base/report.h"

namespace {

// A reference to one of an event's own variants is lost once free_config resets the events, so it
// must not be kept across a change of language.
MATCH_EVENT_TABLE event_table;

// Both optionals hold a value here, so a caller that tests game_text goes on just as it would with
// an event's own variant.
const MATCH_EVENT_VARIANT shared_default_variant{.game_text = std::string{}, .report_text = std::string{}};

// Largest events file read; a larger one is taken as damaged past this size.
constexpr std::size_t largest_events_file = 16u << 20;

// The text goes through "%s" because it can carry characters from the events file, and a percent
// sign there must not be taken as a conversion.
void report_fault(const std::string& developer_text)
{
    debug_text("%s", developer_text.c_str());
    REPORT_ERROR();
}

// The format must hold exactly one %lld, since the value is passed as a long long; int arguments
// are widened by the parameter. A result beyond 199 characters is cut.
std::string printed(const char* format, long long value)
{
    char text[200];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// False means the file could not be opened. An empty file gives true with no text, so it does not
// set off the fallback to English in read_config.
bool read_whole_file(const char* path, std::string& text)
{
    std::FILE* file = (path && *path) ? open_file(path, "rb") : nullptr;
    if (!file) return false;
    char chunk[8192];
    std::size_t got = 0;
    // The size is tested after the read and before the append, so a chunk fetched once the limit
    // is reached is dropped. With full chunks that happens after 2048 of them.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && text.size() < largest_events_file)
        text.append(chunk, got);
    std::fclose(file);
    return true;
}

// Reads the file's characters one line at a time.
class LINE_READER {
public:
    explicit LINE_READER(const std::string& text) : text_(text) {}

    bool at_end() const { return at_ >= text_.size(); }
    // Past the end this gives a line end, so the caller can compare the first character of a line
    // without a bound check of its own.
    char peek() const { return at_end() ? '\n' : text_[at_]; }
    // Has no bound check: callers skip only a character that peek() has just shown them. That
    // keeps at_ within the text size, which rest_of_line needs because substr throws beyond it.
    void skip() { ++at_; }

    // A number field: blanks and carriage returns skipped, then up to the next comma or line end (the end
    // taken with it); converted as a decimal number: leading digits after an optional sign, else 0. `ended`
    // tells whether the field ran to the line's end.
    long long number_field(bool& ended)
    {
        while (!at_end() && (text_[at_] == ' ' || text_[at_] == '\r')) ++at_;
        std::string field;
        // Running out of text counts as a line end too; only a comma clears the flag. Once it is
        // true the reader already stands on the next line.
        ended = true;
        while (!at_end()) {
            const char c = text_[at_++];
            if (c == ',') {
                ended = false;
                break;
            }
            if (c == '\n') break;
            field += c;
        }
        return decimal(field);
    }

    // The rest of the line after leading blanks, without a closing carriage return.
    std::string rest_of_line()
    {
        while (!at_end() && text_[at_] == ' ') ++at_;
        // A last line without a line feed runs to the end of the text, and at_ then rests exactly
        // on the size, which at_end() recognises.
        const std::size_t end = text_.find('\n', at_);
        const std::size_t stop = end == std::string::npos ? text_.size() : end;
        std::string line = text_.substr(at_, stop - at_);
        at_ = end == std::string::npos ? text_.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }

    void skip_line() { rest_of_line(); }

private:
    // Stops at the first character that is no digit: " -12x" gives -12, "+7" gives 7 and "x7"
    // gives 0.
    static long long decimal(const std::string& field)
    {
        std::size_t i = 0;
        while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
        bool negative = false;
        if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
        long long value = 0;
        // Digits are added only while the value is below 10^12, so it stays under 10^13 and cannot
        // overflow; the remaining digits are stepped over.
        for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
            if (value < 1'000'000'000'000LL) value = value * 10 + (field[i] - '0');
        return negative ? -value : value;
    }

    // A reference, not a copy: the text must outlive the reader.
    const std::string& text_;
    std::size_t at_ = 0;
};

// These letters are the cases of the switch in event_token_text; a new token has to be added in
// both places.
bool is_token_letter(char c)
{
    // strchr also finds the closing zero of its string, so without the first test a "<" at the
    // very end of a text would pass as a token.
    return c != 0 && std::strchr("CDFNOPRTYcdfnoprty", c) != nullptr;
}

// Reports every "<" whose next character is no token letter.
void check_tokens(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (is_token_letter(next)) continue;
        char message[200];
        format_message(message, "Unkown event token \"<%c - token>\" in match event config", next);
        report_fault(message);
    }
}

// A text or sound name from the file, cut to its limit with a report.
std::string within_limit(std::string text, std::size_t limit, int number)
{
    // The limit leaves out the closing zero. A sound name of 300 characters is cut to 259, which
    // with its zero fills the 260 places of MATCH_EVENT_VARIANT::sound.
    if (text.size() > limit) {
        report_fault(printed("MATCH_EVENT_HANDLER::read_config() : Event %lld has a line too long; it is cut", number));
        text.resize(limit);
    }
    return text;
}

}  // namespace

const MATCH_EVENT_VARIANT& default_event_variant() { return shared_default_variant; }

const MATCH_EVENT_VARIANT& MATCH_EVENT_DEF::variant(int index) const
{
    // The index is ignored for an event without variants, which matches the variant_count of 1
    // that read_text gives it. Otherwise the index is used unchecked.
    if (variants.empty()) return shared_default_variant;
    return variants[static_cast<std::size_t>(index)];
}

const char* events_file_name(LANGUAGE_ID language)
{
    static constexpr const char* files[] = {"events_fra.cfg", "events_ger.cfg", "events_ita.cfg", "events_spa.cfg",
                                            "events_dan.cfg", "events_ned.cfg", "events_nor.cfg", "events_por.cfg",
                                            "events_swe.cfg", "events_jap.cfg", "events_kor.cfg"};
    // The subtraction relies on the languages from French to Korean being consecutive and in the
    // order of the eleven names above.
    if (language >= LANGUAGE_FRENCH && language <= LANGUAGE_KOREAN) return files[language - LANGUAGE_FRENCH];
    return "events_eng.cfg";
}

MATCH_EVENT_TABLE& match_event_table() { return event_table; }

void MATCH_EVENT_TABLE::free_config()
{
    // Assigning a fresh definition also puts priority back to -1 and variant_count to 0. read_text
    // appends variants, so it needs the events emptied like this first.
    for (MATCH_EVENT_DEF& event : events_) event = MATCH_EVENT_DEF{};
    loaded_ = false;
    language_ = LANGUAGE_NONE;
}

void MATCH_EVENT_TABLE::read_config()
{
    const LANGUAGE_ID current = get_language();
    if (loaded_ && language_ == current) return;
    free_config();
    // Both are set before the file is opened, so a failed read also counts as loaded: the same
    // language is not tried again until free_config is called. The language stays the requested
    // one even when the English file stood in for it.
    language_ = current;
    loaded_ = true;

    std::string text;
    if (!read_whole_file(get_data_path("ZEV_DATA", events_file_name(current)), text) &&
        !read_whole_file(get_data_path("ZEV_DATA", "events_eng.cfg"), text)) {
        // Every event then takes the default variant, each with its own report.
        report_fault("MATCH_EVENT_HANDLER::read_config() : events_eng.cfg cannot be opened");
        text.clear();
    }
    // Empty text is passed on as well, because the closing loop of read_text is what gives
    // undefined events their count and weight.
    read_text(text);
}

// Variants are stored with their raw rarity while the lines are read; weights can be worked out
// only when the largest rarity of an event is known. If a number occurs twice, the later "=" line
// replaces the settings, while its variants join those already there.
void MATCH_EVENT_TABLE::read_text(const std::string& text)
{
    LINE_READER reader(text);
    int current = -1;       // the event the lines belong to
    bool damaged = false;   // the current event met a fault: it takes the default variant
    bool skipping = false;  // the lines of an event whose number is out of range
    // The highest accepted rarity of each event, on which its weights are based in the last loop.
    std::array<int, match_event_count> largest_rarity{};

    // The checks of an event once its lines are over.
    auto close_event = [&]() {
        // No event is open before the first "=" line, after one with an invalid number, or in a
        // file without events.
        if (current < 0) return;
        MATCH_EVENT_DEF& event = events_[static_cast<std::size_t>(current)];
        // An event without variants is reported once, with the events the file leaves out.
        if (!damaged) {
            // One variant without game text is enough to drop the whole event, so the search stops
            // at the first and reports once.
            for (const MATCH_EVENT_VARIANT& variant : event.variants) {
                if (variant.game_text) continue;
                report_fault(printed("MATCH_EVENT_HANDLER::read_config() : Event %lld does not have game text", current));
                damaged = true;
                break;
            }
        }
        if (damaged) {
            // With its list empty the event is handled by the last loop like one the file never
            // mentions. The largest rarity is reset too, so a later block with the same number
            // starts afresh.
            event.variants.clear();
            largest_rarity[static_cast<std::size_t>(current)] = 0;
        }
        current = -1;
        damaged = false;
    };

    while (!reader.at_end()) {
        char first = reader.peek();
        // In a blank line ending in "\r\n" this leaves the line feed as first character, and the
        // line falls through to skip_line below.
        if (first == '\r') {
            reader.skip();
            first = reader.peek();
        }
        if (first == '=') {
            reader.skip();
            // Must come before `current` is changed, since it checks the event that the lines so
            // far belonged to.
            close_event();
            bool ended = false;
            const long long number = reader.number_field(ended);
            long long values[8] = {};
            for (long long& value : values) value = reader.number_field(ended);
            // When the ninth field ended the line, the reader is already on the next one, and
            // skipping here would lose that line.
            if (!ended) reader.skip_line();
            // Compared as a long long, before the cast to int, so a huge number cannot wrap into
            // the valid range.
            if (number < 0 || number >= match_event_count) {
                report_fault(
                    printed("MATCH_EVENT_HANDLER::read_config() : Invalid event id %lld read from config file", number));
                // `current` is already -1 after close_event; this flag keeps the variant and text
                // lines that follow from being reported one by one.
                skipping = true;
                continue;
            }
            skipping = false;
            current = static_cast<int>(number);
            MATCH_EVENT_DEF& event = events_[static_cast<std::size_t>(current)];
            event.priority = static_cast<std::int8_t>(values[0]);
            event.hidden = static_cast<std::uint8_t>(values[1]);
            event.follow_on = static_cast<std::uint8_t>(values[2]);
            event.highlight = static_cast<std::uint8_t>(values[3]);
            // Narrowed to a signed byte first and then held to 0..11: 20 becomes 11, -3 becomes 0,
            // and 200 wraps to -56 and so becomes 0.
            const int context = static_cast<std::int8_t>(values[4]);
            event.context = static_cast<std::uint8_t>(context < 0 ? 0 : std::min(context, largest_event_context));
            event.sound_pan = static_cast<std::uint8_t>(values[5]);
            event.tracked_sound = static_cast<std::uint8_t>(values[6]);
            event.sweep = static_cast<std::uint8_t>(values[7]);
            // Reported only: the event keeps its flag and its variants.
            if (event.follow_on && event.priority == 0)
                report_fault(printed("Event ID %lld: Has the follow on flag set and it is not a priority event !", current));
            continue;
        }
        if (first == '>' || first == 'G' || first == 'g' || first == 'R' || first == 'r') {
            reader.skip();
            if (skipping) {
                reader.skip_line();
                continue;
            }
            if (current < 0) {
                report_fault("MATCH_EVENT_HANDLER::read_config() : a variant or text comes before any event");
                reader.skip_line();
                continue;
            }
            MATCH_EVENT_DEF& event = events_[static_cast<std::size_t>(current)];
            if (first == '>') {
                bool ended = false;
                // Reading stops as soon as a field ends the line. ">3,700,goal.wav" gives 3, 700
                // and "goal.wav"; ">3" gives display time 0, which replaces the struct's 700, and
                // no sound.
                long long rarity = reader.number_field(ended);
                const long long display_time = ended ? 0 : reader.number_field(ended);
                const std::string sound = ended ? std::string{} : within_limit(reader.rest_of_line(), longest_event_sound, current);
                // A rarity of 0 would divide by zero in the last loop. The upper bound holds ten
                // times the rarity to 32760, within the 16 bits of a weight.
                if (rarity < 1 || rarity > largest_event_rarity) {
                    report_fault(printed("MATCH_EVENT_HANDLER::read_config() : Event %lld has a variant weight outside 1..3276; "
                                         "it is taken as 1",
                                         current));
                    rarity = 1;
                }
                // Adding a variant can move the earlier ones in memory, so this reference is used
                // only within the current line.
                MATCH_EVENT_VARIANT& variant = event.variants.emplace_back();
                variant.weight = static_cast<std::int16_t>(rarity);
                variant.display_time = static_cast<std::int16_t>(display_time);
                std::memcpy(variant.sound, sound.c_str(), sound.size() + 1);
                int& largest = largest_rarity[static_cast<std::size_t>(current)];
                largest = std::max(largest, static_cast<int>(rarity));
                // An optional check of the data: a missing sound raises a message box, but the
                // variant is kept.
                if (command_line_has("-verifysounds") && !sound.empty()) {
                    const std::string path = get_data_path("ZEV_SOUNDS", variant.sound);
                    if (!file_exists(path.c_str())) {
                        char message[400];
                        std::snprintf(message, sizeof message, "MATCH_EVENT_HANDLER::read_config() : %s not found", path.c_str());
                        show_message_box("Error", message);
                    }
                }
                continue;
            }
            // Taken before the checks, so the reader has moved past the line whichever way they
            // turn out.
            const std::string line = within_limit(reader.rest_of_line(), longest_event_text, current);
            const bool game = first == 'G' || first == 'g';
            if (event.variants.empty()) {
                report_fault(printed("MATCH_EVENT_HANDLER::read_config() : Event %lld has a text before any variant", current));
                // The event is not dropped at once: its further lines are still read and checked,
                // and close_event then clears what they added.
                damaged = true;
                continue;
            }
            std::optional<std::string>& target = game ? event.variants.back().game_text : event.variants.back().report_text;
            // Tests whether a text was given, not whether it has characters, so a bare "G" line
            // already counts as the first.
            if (target) {
                report_fault(printed("MATCH_EVENT_HANDLER::read_config() : Event %lld has a variant with two texts of a kind", current));
                damaged = true;
                continue;
            }
            target = line;
            check_tokens(line);
            continue;
        }
        reader.skip_line();
    }
    // The last event has no "=" line after it to close it.
    close_event();

    // Rarities become selection weights.
    for (int number = 0; number < match_event_count; ++number) {
        MATCH_EVENT_DEF& event = events_[static_cast<std::size_t>(number)];
        if (event.variants.empty()) {
            // A count and weight of 1 let callers draw for this event as for any other, and
            // variant() then answers with the default.
            event.variant_count = 1;
            event.total_weight = shared_default_variant.weight;
            report_fault(printed("MATCH_EVENT_HANDLER::read_config() : Event %lld has no text", number));
            continue;
        }
        // Rarities 1, 2 and 5 give a total of 50 and weights 50, 25 and 10, summing to 85. No
        // rarity exceeds the largest, so a weight is at least 10.
        const int total = 10 * largest_rarity[static_cast<std::size_t>(number)];
        event.variant_count = static_cast<std::int16_t>(std::min<std::size_t>(event.variants.size(), INT16_MAX));
        // Keeps the list and the 16-bit count equal. At most 32767 weights of 32760 add up to less
        // than 2^31, so total_weight holds the sum.
        event.variants.resize(static_cast<std::size_t>(event.variant_count));
        event.total_weight = 0;
        for (MATCH_EVENT_VARIANT& variant : event.variants) {
            variant.weight = static_cast<std::int16_t>(total / variant.weight);
            event.total_weight += variant.weight;
        }
    }
}

int pick_event_variant(const MATCH_EVENT_DEF& event, std::int32_t draw)
{
    // Covers the empty list as well, where index 0 leads to the default variant.
    if (event.variants.size() < 2) return 0;
    for (std::size_t i = 0; i < event.variants.size(); ++i) {
        // With weights 50, 25 and 10, a draw of 60 drops to 10 and then to -15, which picks
        // variant 1. Draws 0 to 49 pick variant 0, and 75 to 84 variant 2.
        draw -= event.variants[i].weight;
        if (draw < 0) return static_cast<int>(i);
    }
    // Reached when the draw is not below the total weight; the last variant is taken.
    return static_cast<int>(event.variants.size()) - 1;
}

int count_event_text_parts(const std::string& text)
{
    // A text without a bar is one part, and so is an empty one. Bars inside groups count too, just
    // as render_event_text_part splits on them.
    int parts = 1;
    for (const char c : text)
        if (c == '|') ++parts;
    return parts;
}

// Scans the part from left to right. "{m}<T1>[s] wins" calls token_text once, with letter T, form
// 1, first tag "m" and second tag "s", and puts " wins" after its answer. A negative part acts as
// part 0.
std::string render_event_text_part(const std::string& text, int part,
                                   const std::function<std::string(const EVENT_TEXT_TOKEN&)>& token_text)
{
    std::size_t start = 0;
    for (int i = 0; i < part; ++i) {
        const std::size_t bar = text.find('|', start);
        if (bar == std::string::npos) return {};
        start = bar + 1;
    }
    const std::size_t bar = text.find('|', start);
    const std::string piece = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);

    auto is_open = [](char c) { return c == '{' || c == '['; };
    // The group opening at `at`: its contents; `at` moves past its close.
    auto read_group = [&piece](std::size_t& at) {
        // Either closing sign ends either kind of group, and groups do not nest. Without a close,
        // the group takes the rest of the part.
        const std::size_t close = piece.find_first_of("}]", at + 1);
        const std::size_t stop = close == std::string::npos ? piece.size() : close;
        std::string contents = piece.substr(at + 1, stop - at - 1);
        at = close == std::string::npos ? piece.size() : close + 1;
        return contents;
    };

    std::string out;
    std::size_t at = 0;
    std::string pending_tag;
    bool has_pending = false;
    while (at < piece.size()) {
        const char c = piece[at];
        if (is_open(c)) {
            // A second group in a row replaces the first, so a token gets the nearest one before
            // it.
            pending_tag = read_group(at);
            has_pending = true;
            continue;
        }
        if (c == '<') {
            const std::size_t close = piece.find('>', at + 1);
            const std::size_t stop = close == std::string::npos ? piece.size() : close;
            EVENT_TEXT_TOKEN token;
            // Each character is taken only if it lies before the close: "<T>" leaves form at 0,
            // and in "<P1C - name>" everything after the C is ignored.
            if (at + 1 < stop) token.letter = piece[at + 1];
            if (at + 2 < stop) token.form = piece[at + 2];
            if (at + 3 < stop) token.case_form = piece[at + 3];
            if (has_pending) token.first_tag = pending_tag;
            at = close == std::string::npos ? piece.size() : close + 1;
            // Taken here, right after the token, so the main loop does not see this group and pass
            // it to the next token as its first tag.
            if (at < piece.size() && is_open(piece[at])) token.second_tag = read_group(at);
            out += token_text(token);
            has_pending = false;
            continue;
        }
        // An ordinary character, even a blank, parts a group from the token after it, and the tag
        // is dropped.
        has_pending = false;
        out += c;
        ++at;
    }
    return out;
}

std::string event_token_text(const EVENT_TEXT_TOKEN& token, const EVENT_TEXT_VALUES& values, EVENT_LINE_LOOK& look)
{
    // A missing name gives an empty text without a call to apply_grammar.
    auto named = [&token](const char* name, const char* first_tag, int attribute) {
        return std::string(name ? apply_grammar(name, first_tag, token.second_tag.c_str(), attribute, attribute) : "");
    };
    auto capitals = [](std::string text) {
        for (char& c : text) c = to_upper_char(c);
        return text;
    };
    const char first_tag_of_name[] = "";
    const bool capital_form = token.form == 'C' || token.form == 'c';
    switch (token.letter) {
    case 'C':
    case 'c':
        return named(values.competition, token.first_tag.c_str(), values.competition_attribute);
    case 'D':
    case 'd':
        // Form 1 prints one more than the value: with 4, "<D>" gives 4 and "<D1>" gives 5. The
        // value is widened first, so adding 1 cannot overflow.
        return std::to_string(static_cast<long long>(values.value) + (token.form == '1' ? 1 : 0));
    case 'F':
    case 'f':
        return named(values.final_name, token.first_tag.c_str(), values.final_attribute);
    case 'N':
        // In a live line a capital N prints the plain number; in a report it goes on to the
        // ordinal, as a small n does in both.
        if (!values.report) return std::to_string(values.value);
        [[fallthrough]];
    case 'n':
        // An event without a count (0) has no ordinal: its number stands as it is.
        if (values.value <= 0) return std::to_string(values.value);
        return get_ordinal_text(static_cast<std::uint32_t>(values.value), 255);
    case 'O':
    case 'o':
        // The look is simply overwritten, so with several such tokens in a live line the last one
        // decides.
        if (!values.report) look = EVENT_LINE_LOOK::other_kit;
        return {};
    case 'P':
    case 'p': {
        // Form 1 falls back to the second player when there is no first. For players the capitals
        // are asked for by the character after the form, as in "<P1C>".
        const char* player = token.form == '1' && values.first_player ? values.first_player : values.second_player;
        const std::string name = named(player, first_tag_of_name, 100);
        return token.case_form == 'C' || token.case_form == 'c' ? capitals(name) : name;
    }
    case 'R':
    case 'r': {
        // Without f this is a colour token and prints nothing; with f it names the referee.
        if (token.form != 'f') {
            if (!values.report) look = EVENT_LINE_LOOK::red;
            return {};
        }
        char text[300];
        if (values.referee) return values.referee;
        return token.letter == 'R' ? format_message(text, "The referee") : format_message(text, "the referee");
    }
    case 'T':
    case 't': {
        if (token.form == '2') return named(values.other_club, token.first_tag.c_str(), values.other_club_attribute);
        const std::string name = named(values.club, token.first_tag.c_str(), values.club_attribute);
        return capital_form ? capitals(name) : name;
    }
    case 'Y':
    case 'y':
        if (!values.report) look = EVENT_LINE_LOOK::yellow;
        return {};
    default:
        // Reached by tokens that check_tokens reported but left in the text, and by "<>", whose
        // letter stays 0.
        report_fault(printed("MATCH_EVENT_HANDLER : unknown event token letter %lld", token.letter));
        return {};
    }
}
