/*
 * Draws random names suited to a nation and writes the names of people and officials in numbered
 * formats. The draws rest on a table of ranges, one per nation, that says where the nation's
 * entries lie in each name table; it has to be built after the tables are loaded and again when
 * they change. The formatting functions check their arguments, turn links or strings into texts
 * that are null when empty, and mostly hand these to one shared writer. A registered callback can
 * supply a person's chosen name, which then stands in for the common name. The ranges, the cached
 * blank name and the callback are file-wide state.
 */
#include "code/database/names/person_names.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "base/random.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/database/names/index_globals.h"

namespace {

// Indexed by nation id. While it is empty range_of() gives null, run_count() gives 0 and the draws
// fall back to the whole name table.
std::vector<NATION_NAME_RANGE> name_ranges;
// Position of the first empty common name once found, -1 until then; it belongs to the table it
// was found in.
std::int32_t blank_common_name = -1;
CHOSEN_NAME_SERVICES human_managers;

// The formatting functions refuse a shorter buffer outright instead of cutting the name to fit.
constexpr std::int16_t minimum_name_buffer = 105;

// An index below n from the run-time generator.
std::int32_t draw(std::int32_t n)
{
    // Scales a generator value below 32768 to the range 0 to n - 1: with n = 10, a value of 16384
    // gives 5. The product is taken in 64 bits so that it cannot overflow. An n of 0 or less gives
    // 0, so callers must check for an empty table themselves, and an n above 32767 is capped.
    if (n <= 0) return 0;
    if (n > 32767) n = 32767;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(run_time_random()) * n / 32768);
}

// The text of a name table entry, null when the link is not set or the text is empty.
const char* name_text(const RECORD_TABLE<PERSON_NAME>& table, std::int32_t link)
{
    const PERSON_NAME* name = link < table.count ? table.get(link) : nullptr;
    const std::size_t length = name ? strnlen(name->text, sizeof name->text) : 0;
    if (length == 0 || length == sizeof name->text) return nullptr;  // empty, or damaged and unterminated
    return name->text;
}

// Turns an empty string into null, so that the writer can treat "absent" and "empty" alike with a
// plain pointer test.
const char* usable(const char* text) { return text && text[0] != '\0' ? text : nullptr; }

// What a formatter writes for each format.
enum class SEVEN_ORDER { staff, strings };

// Expects null, never an empty string, for a missing name, since it reads first characters without
// checking. When no name is given the buffer is left untouched, so callers empty it first.
void person_names_write_name(char* buffer, std::int16_t length, std::uint8_t format, const char* first, const char* second,
                const char* common, bool initials_together, SEVEN_ORDER seven)
{
    const auto size = static_cast<std::size_t>(length);
    const auto one = [&](const char* text) { std::snprintf(buffer, size, "%s", text); };
    const auto initial = [&](const char* text) { std::snprintf(buffer, size, "%c", text[0]); };
    switch (format) {
    case 1:
    case 2:
    case 3:
    case 4:
        // A common name replaces the others in these four formats. Otherwise "John" and "Smith"
        // give "John Smith", "J.Smith", "Smith, John" and "Smith, J" for formats 1 to 4; with just
        // one of them present, that one is written whole.
        if (common) one(common);
        else if (first && second) {
            if (format == 1) std::snprintf(buffer, size, "%s %s", first, second);
            if (format == 2) std::snprintf(buffer, size, "%c.%s", first[0], second);
            if (format == 3) std::snprintf(buffer, size, "%s, %s", second, first);
            if (format == 4) std::snprintf(buffer, size, "%s, %c", second, first[0]);
        } else if (second) one(second);
        else if (first) one(first);
        break;
    // The short form: the common name, else the second name, else the first.
    case 5:
        if (common) one(common);
        else if (second) one(second);
        else if (first) one(first);
        break;
    case 6:
        // Initials: a common name gives one letter, while "John" and "Smith" give "JS" or "J S"
        // depending on initials_together.
        if (common) initial(common);
        else if (first && second) std::snprintf(buffer, size, initials_together ? "%c%c" : "%c %c", first[0], second[0]);
        else if (second) initial(second);
        else if (first) initial(first);
        break;
    case 7:
        // Here the full first and second names win over the common name, unlike in the formats
        // above.
        if (first && second) {
            std::snprintf(buffer, size, "%s %s", first, second);
        } else {
            // Without both names the staff formatter prefers the second name, the others the common name.
            const char* order[] = {second, common, first};
            if (seven == SEVEN_ORDER::strings) std::swap(order[0], order[1]);
            for (const char* text : order) {
                if (text) {
                    one(text);
                    break;
                }
            }
        }
        break;
    }
}

// Reports a refused call and hands the condition back, so that a caller can test and report in one
// step.
bool refuse_name_call(bool refused)
{
    if (refused) REPORT_ERROR();
    return refused;
}

// Which part of a nation's range a draw uses.
enum class NAME_KIND { first, second };

RECORD_TABLE<PERSON_NAME>& names_of(NAME_KIND kind)
{
    DATABASE_TABLES& tables = database_tables();
    return kind == NAME_KIND::first ? tables.first_names : tables.second_names;
}

const NATION_NAME_RANGE* range_of(std::int32_t nation_id)
{
    return has_id(name_ranges, nation_id) ? &at_id(name_ranges, nation_id) : nullptr;
}

// A null range counts as an empty run, which lets callers test the length without checking the
// pointer.
std::int32_t run_count(const NATION_NAME_RANGE* range, NAME_KIND kind)
{
    if (!range) return 0;
    return kind == NAME_KIND::first ? range->first_names_count : range->second_names_count;
}

// Reads the range without a null check, so it may be called only once run_count() has shown that
// the run has entries.
std::int32_t run_start(const NATION_NAME_RANGE* range, NAME_KIND kind)
{
    return kind == NAME_KIND::first ? range->first_names_start : range->second_names_start;
}

const PERSON_NAME* any_name(NAME_KIND kind)
{
    RECORD_TABLE<PERSON_NAME>& table = names_of(kind);
    return table.count > 0 ? table.get(draw(table.count)) : nullptr;
}

// An entry inside the nation's run, drawn with equal chances.
const PERSON_NAME* name_in_run(const NATION_NAME_RANGE* range, NAME_KIND kind)
{
    // A run starting at 200 with 50 entries gives an index from 200 to 249. The later check
    // against the count covers ranges that no longer fit the table.
    const std::int32_t index = run_start(range, kind) + draw(run_count(range, kind));
    RECORD_TABLE<PERSON_NAME>& table = names_of(kind);
    return index < table.count ? table.get(index) : nullptr;
}

// The nation whose lists serve a name group, or -1 for a group that searches.
std::int32_t group_nation(std::int8_t group)
{
    // Holds the addresses of the globals, not their values, so each call sees the ids set by the
    // latest load.
    static std::int32_t* const nations[33] = {
        nullptr,         &ALBANIA, &SAUDI_ARABIA, &RUSSIA,  &CHINA,  &CROATIA,  &CZECH_REPUBLIC, &HOLLAND, &ENGLAND,
        &FINLAND,        &FRANCE,  &GERMANY,      &GREECE,  &ISRAEL, &HUNGARY,  &ITALY,          &JAPAN,   nullptr,
        &POLAND,         &PORTUGAL, &ROMANIA,     &RUSSIA,  &NORWAY, &CROATIA,  &SPAIN,          &TURKEY,  nullptr,
        &MALAYSIA,       &PERU,    &SLOVAKIA,     &SWEDEN,  &ICELAND, &DENMARK};
    // Each call picks one of the two nations afresh, so a caller must keep the result instead of
    // asking twice for the same draw.
    if (group == 17) return draw(2) != 0 ? SOUTH_KOREA : NORTH_KOREA;
    if (group < 1 || group > 32 || !nations[group]) return -1;
    return *nations[group];
}

// Tries sources from the narrowest to the widest: the nation's own run if it is long enough, the
// nation that serves its name group, another nation of the same group found at random, and finally
// the whole table. Returns null only when no entry can be had.
const PERSON_NAME* random_name_for_nation(const NATION* nation, NAME_KIND kind)
{
    if (!nation) return any_name(kind);
    RECORD_TABLE<PERSON_NAME>& table = names_of(kind);
    const NATION_NAME_RANGE* own = range_of(nation->id);
    // Out of 20 draws the highest weight is kept, which favours common names while leaving some
    // variety. Starting from -1 lets an entry of weight 0 be chosen, and on a tie the earlier draw
    // stays.
    if (run_count(own, kind) > 100) {
        const PERSON_NAME* kept = nullptr;
        int best = -1;
        for (int k = 0; k < 20; ++k) {
            const PERSON_NAME* name = name_in_run(own, kind);
            if (!name) continue;
            if (kind == NAME_KIND::first) {
                const std::size_t length = strnlen(name->text, sizeof name->text);
                // Passes over single letters and anything with a full stop, so that initials are
                // not given as first names.
                if (length == 1 || std::memchr(name->text, '.', length)) continue;
            }
            if (name->weight > best) {
                best = name->weight;
                kept = name;
            }
        }
        // Entry 0 is the fallback for when none of the 20 draws was acceptable.
        return kept ? kept : table.get(0);
    }
    const std::int8_t group = nation->name_group;
    if (group == 0) return any_name(kind);
    const DATABASE_TABLES& tables = database_tables();
    const NATION_NAME_RANGE* chosen = nullptr;
    if (group >= 1 && group <= 32) {
        const std::int32_t served_by = group_nation(group);
        // The length asked for varies from 15 to 34 on each call. A run of 34 or more always
        // passes and one under 15 never does; a run of 20 passes when the draw is 0 to 5, about
        // three times in ten.
        if (served_by >= 0 && served_by < tables.nations.count && run_count(range_of(served_by), kind) >= 15 + draw(20)) {
            chosen = range_of(served_by);
        }
    }
    if (!chosen && tables.nations.count > 0) {
        std::int32_t candidate = -1;
        // The number of attempts is limited because a group may have no nation with enough names.
        // If none fits, the last candidate stays and the length test below decides whether it is
        // used.
        for (int attempt = 0; attempt < 40; ++attempt) {
            candidate = draw(tables.nations.count);
            const NATION* other = tables.nations.get(candidate);
            if (other && other->name_group == group && run_count(range_of(candidate), kind) > 5) break;
        }
        chosen = range_of(candidate);
    }
    if (run_count(chosen, kind) >= 5) {
        if (const PERSON_NAME* name = name_in_run(chosen, kind)) return name;
    }
    return any_name(kind);
}

// The run must be longer than needed, not merely equal to it. The heaviest of three draws wins, a
// milder preference for common names than the 20 draws used for people.
const PERSON_NAME* random_name_for_official(const NATION* nation, NAME_KIND kind, std::int32_t needed)
{
    const NATION_NAME_RANGE* range = nation ? range_of(nation->id) : nullptr;
    if (run_count(range, kind) <= needed) return any_name(kind);
    const PERSON_NAME* kept = nullptr;
    for (int k = 0; k < 3; ++k) {
        const PERSON_NAME* name = name_in_run(range, kind);
        if (name && (!kept || name->weight > kept->weight)) kept = name;
    }
    return kept ? kept : any_name(kind);
}

// The chosen name written to space (chosen_name_space bytes), or null when the person has none.
const char* chosen_name_of(const STAFF& person, char* space)
{
    if (!human_managers.chosen_name) return nullptr;
    // Emptying the space first makes a callback that writes nothing count as "no chosen name", and
    // setting the last byte afterwards guarantees an end to the text. The result points into
    // space, which must outlive its use.
    space[0] = '\0';
    human_managers.chosen_name(person, space, chosen_name_space);
    space[chosen_name_space - 1] = '\0';
    return usable(space);
}

}  // namespace

// Makes one pass over each name table and records where each nation's run starts, its length and
// its total weight. This relies on the tables being grouped by nation: if a nation came up again
// after another one, the later run would replace the earlier. Nation ids 2, 2, 5 with weights 4,
// 6, 1 give nation 2 start 0, count 2, weight 10, and nation 5 start 2, count 1, weight 1.
std::vector<NATION_NAME_RANGE> make_nation_name_ranges(const DATABASE_TABLES& tables)
{
    // A negative count is raised to 0 first, since it would turn into a huge size in the
    // conversion.
    std::vector<NATION_NAME_RANGE> ranges(static_cast<std::size_t>(std::max(tables.nations.count, 0)));
    // Pointers to members let the same loop fill the three groups of fields.
    struct PART {
        const RECORD_TABLE<PERSON_NAME>* table;
        std::int32_t NATION_NAME_RANGE::*start;
        std::int32_t NATION_NAME_RANGE::*weight;
        std::int32_t NATION_NAME_RANGE::*count;
    };
    const PART parts[] = {
        {&tables.second_names, &NATION_NAME_RANGE::second_names_start, &NATION_NAME_RANGE::second_names_weight,
         &NATION_NAME_RANGE::second_names_count},
        {&tables.first_names, &NATION_NAME_RANGE::first_names_start, &NATION_NAME_RANGE::first_names_weight,
         &NATION_NAME_RANGE::first_names_count},
        {&tables.common_names, &NATION_NAME_RANGE::common_names_start, &NATION_NAME_RANGE::common_names_weight,
         &NATION_NAME_RANGE::common_names_count},
    };
    for (const PART& part : parts) {
        std::int32_t nation = -1, start = 0, weight = 0, count = 0;
        // Stores the run just finished; before the first run nation is -1 and there is nothing to
        // store.
        const auto close = [&] {
            if (nation < 0) return;
            NATION_NAME_RANGE& range = at_id(ranges, nation);
            range.*part.start = start;
            range.*part.weight = weight;
            range.*part.count = count;
        };
        const auto names = part.table->counted();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::int32_t id = names[i].nation_id;
            // An entry without a valid nation is passed over and does not end the current run.
            if (id < 0 || id >= tables.nations.count) continue;
            if (id == nation) {
                weight += names[i].weight;
                ++count;
                continue;
            }
            close();
            nation = id;
            start = static_cast<std::int32_t>(i);
            weight = names[i].weight;
            count = 1;
        }
        // The last run has no following nation to close it, so it is stored here.
        close();
    }
    return ranges;
}

// The old ranges are replaced only after the new ones are complete; running out of memory is
// treated as fatal.
void build_nation_name_ranges()
{
    try {
        name_ranges = make_nation_name_ranges(database_tables());
    } catch (const std::bad_alloc&) {
        FATAL_ERROR();
    }
}

const std::vector<NATION_NAME_RANGE>& get_nation_name_ranges() { return name_ranges; }

// Drops what was derived from the loaded tables. The chosen name callback is left in place.
void reset_person_names()
{
    name_ranges.clear();
    blank_common_name = -1;
}

void set_chosen_name_services(const CHOSEN_NAME_SERVICES& services) { human_managers = services; }

const PERSON_NAME* random_first_name_for_nation(const NATION* nation) { return random_name_for_nation(nation, NAME_KIND::first); }
const PERSON_NAME* random_second_name_for_nation(const NATION* nation) { return random_name_for_nation(nation, NAME_KIND::second); }
// An official's nation needs at least 16 first names, or 11 second names, before its own run is
// used.
const PERSON_NAME* random_first_name_for_official(const NATION* nation) { return random_name_for_official(nation, NAME_KIND::first, 15); }
const PERSON_NAME* random_second_name_for_official(const NATION* nation) { return random_name_for_official(nation, NAME_KIND::second, 10); }

// Remembers the position of the first empty entry, so later calls skip the search. When there is
// none it returns a random entry, which is not remembered, or null for an empty table.
const PERSON_NAME* get_blank_common_name()
{
    RECORD_TABLE<PERSON_NAME>& table = database_tables().common_names;
    // The remembered position is checked only against the count, not for still being empty, so
    // reset_person_names() has to be called when the table is replaced.
    if (blank_common_name >= 0 && blank_common_name < table.count) return table.get(blank_common_name);
    blank_common_name = -1;
    for (std::int32_t i = 0; i < table.count; ++i) {
        if (table[i].text[0] == '\0') {
            blank_common_name = i;
            return table.get(i);
        }
    }
    return table.count > 0 ? table.get(random_number(table.count)) : nullptr;
}

// Empties the buffer before checking anything, so a refused call still leaves a valid empty text
// when there is room for one. A return of 1 means the arguments were accepted; the text is still
// empty for a person with no names.
std::int32_t get_staff_name(const STAFF* person, char* buffer, std::int16_t length, std::uint8_t name_format)
{
    if (buffer && length > 0) buffer[0] = '\0';
    if (refuse_name_call(!person || !buffer || length < minimum_name_buffer || name_format < 1 || name_format > 7)) return 0;
    const DATABASE_TABLES& tables = database_tables();
    // Declared at this level because common may point into it until the name is written.
    char chosen[chosen_name_space];
    const char* common = chosen_name_of(*person, chosen);
    if (!common) common = name_text(tables.common_names, person->common_name);
    person_names_write_name(buffer, length, name_format, name_text(tables.first_names, person->first_name),
               name_text(tables.second_names, person->second_name), common, true, SEVEN_ORDER::staff);
    return 1;
}

// Differs from get_staff_name() in writing initials with a space between them and, in format 7
// without both names, in putting the common name before the second name.
std::int32_t format_name_from_strings(const char* first, const char* second, const char* common, char* buffer,
                                      std::int16_t length, std::uint8_t name_format)
{
    if (buffer && length > 0) buffer[0] = '\0';
    if (refuse_name_call(!buffer || length < minimum_name_buffer || name_format < 1 || name_format > 7)) return 0;
    person_names_write_name(buffer, length, name_format, usable(first), usable(second), usable(common), false, SEVEN_ORDER::strings);
    return 1;
}

// Looks up the three texts and leaves the writing, and the check of the format number, to
// format_name_from_strings().
std::int32_t format_name_from_indexes(std::int32_t first, std::int32_t second, std::int32_t common, char* buffer,
                                      std::int16_t length, std::uint8_t name_format, std::int32_t staff_id)
{
    if (buffer && length > 0) buffer[0] = '\0';
    if (refuse_name_call(!buffer || length < minimum_name_buffer)) return 0;
    const DATABASE_TABLES& tables = database_tables();
    const char* common_text = nullptr;
    char space[chosen_name_space];
    if (staff_id >= 0 && human_managers.chosen_name) {
        const STAFF* person = tables.staff.get(staff_id);
        const char* chosen = person ? chosen_name_of(*person, space) : nullptr;
        // The chosen name is used only if the indexes passed in are those the person holds, so
        // that a different name given with the same staff id is not overridden.
        if (chosen && staff_matches_name_indexes(person, first, second, common, nullptr)) common_text = chosen;
    }
    if (!common_text) common_text = name_text(tables.common_names, common);
    return format_name_from_strings(name_text(tables.first_names, first), name_text(tables.second_names, second),
                                    common_text, buffer, length, name_format);
}

// Officials have no common name here, and format 7 is refused.
std::int32_t get_official_name(const OFFICIAL* official, char* buffer, std::int16_t length, std::uint8_t name_format)
{
    if (buffer && length > 0) buffer[0] = '\0';
    if (refuse_name_call(!official || !buffer || length < minimum_name_buffer || name_format < 1 || name_format > 6)) return 0;
    const DATABASE_TABLES& tables = database_tables();
    const char* first = name_text(tables.first_names, official->first_name);
    const char* second = name_text(tables.second_names, official->second_name);
    // The check on the global keeps an official with an unset nation from counting as Spanish when
    // Spain is missing.
    const bool spanish = SPAIN >= 0 && official->nation == SPAIN;
    if (!spanish && first && second && name_format != 5) {
        person_names_write_name(buffer, length, name_format, first, second, nullptr, false, SEVEN_ORDER::strings);
        return 1;
    }
    // Reached for Spanish officials, for format 5 and when one name is missing: the second name is
    // written alone, or the first if there is no second. A Spanish official gets the whole name
    // even in format 6, where others get one initial.
    const char* only = second ? second : first;
    if (!only) return 1;
    if (!spanish && name_format == 6) std::snprintf(buffer, std::size_t(length), "%c", only[0]);
    else std::snprintf(buffer, std::size_t(length), "%s", only);
    return 1;
}

// Returns 0 for a person who has neither a player nor a non-player record. The date of birth is
// compared only when one is passed, by day and year.
std::int32_t staff_matches_name_indexes(const STAFF* person, std::int32_t first, std::int32_t second, std::int32_t common,
                                        const RECORD_DATE* date_of_birth)
{
    if (!person || (person->player < 0 && person->non_player < 0)) return 0;
    const DATABASE_TABLES& tables = database_tables();
    const struct {
        const RECORD_TABLE<PERSON_NAME>& table;
        RECORD_LINK link;
        std::int32_t id;
    } parts[] = {{tables.first_names, person->first_name, first},
                 {tables.second_names, person->second_name, second},
                 {tables.common_names, person->common_name, common}};
    for (const auto& part : parts) {
        // An unset link agrees with any id, so a person without a common name still matches
        // whatever common index is given.
        if (part.link < 0) continue;
        const PERSON_NAME* name = part.table.get(part.link);
        if (!name || name->id != part.id) return 0;
    }
    if (date_of_birth) {
        const RECORD_DATE born = person->date_of_birth;
        if (born.day != date_of_birth->day || born.year != date_of_birth->year) return 0;
    }
    return 1;
}

// Compares with the name as format 1 shows it, so a chosen or common name is what has to match
// when there is one. The match is exact, including upper and lower case.
int person_has_name(const STAFF* person, const char* name)
{
    if (!person || !name) return 0;
    char buffer[128];
    if (!get_staff_name(person, buffer, static_cast<std::int16_t>(sizeof buffer), 1)) return 0;
    return std::strcmp(buffer, name) == 0 ? 1 : 0;
}
