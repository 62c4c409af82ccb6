/*
 * Writes the names of one language from its name file over the names in the database records. The
 * reload first brings the records back to English where needed, reads and checks the whole file,
 * and only then applies it block by block, with a routine for each entry layout. The check that
 * the file fits is what lets those routines use entries without testing for null. The tables
 * remember the language they hold, and that value both skips needless reloads and tells the reload
 * whether its English step succeeded.
 */
#include "code/database/names/name_files.h"

#include <algorithm>
#include <cstring>

#include "base/display_services.h"
#include "base/os.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/database/names/english_names.h"

namespace {

PUNDIT_LIST_REBUILD pundit_list_rebuild = nullptr;

bool uses_english_file(LANGUAGE_ID language) { return std::strcmp(get_language_names_file(language), "eng.lng") == 0; }
bool is_spanish(LANGUAGE_ID language) { return language == LANGUAGE_SPANISH || language == LANGUAGE_SPANISH_MEXICO; }

// The text at the start of an entry field, at most width - 1 bytes long.
std::size_t entry_text_length(const std::uint8_t* field, std::size_t width)
{
    // The last byte of a field is never counted as text, so a field of 51 bytes gives at most 50.
    return strnlen(reinterpret_cast<const char*>(field), width - 1);
}

// Replaces a record's text with an entry's text when that is not empty, cut to fit the record's field.
template <std::size_t N>
void copy_entry_text(char (&destination)[N], const std::uint8_t* field, std::size_t width)
{
    const std::size_t length = std::min(entry_text_length(field, width), N - 1);
    // An empty entry leaves the record's earlier text standing. This is why another language is
    // laid over English: the gaps then show English names.
    if (length == 0) return;
    std::memcpy(destination, field, length);
    destination[length] = '\0';
}

// The short name cut from the name: its first 25 characters.
template <std::size_t N, std::size_t M>
void short_name_from_name(char (&short_name)[N], const char (&name)[M])
{
    const std::size_t length = std::min(strnlen(name, M), N - 1);
    std::memcpy(short_name, name, length);
    short_name[length] = '\0';
}

// The byte is read as signed, so 0xFF becomes the -1 that apply_club tests for.
std::int8_t attribute_at(const std::uint8_t* entry, std::size_t offset) { return static_cast<std::int8_t>(entry[offset]); }
std::int8_t at_least_zero(std::int8_t attribute) { return attribute < 1 ? 0 : attribute; }

void apply_club(CLUB& club, const std::uint8_t* entry, bool national_side, LANGUAGE_ID language)
{
    const std::size_t name_length = entry_text_length(entry, 51);
    const bool short_empty = entry_text_length(entry + 52, 26) == 0;
    // A club whose short name equals its name keeps the two equal if the new name fits in 25
    // bytes: a new name of 10 bytes goes into both, one of 30 leaves the short name alone here.
    // This has to come before the name is overwritten, since it compares the record's old texts.
    if (short_empty && name_length > 0 && strnlen(club.short_name, 26) == strnlen(club.name, 51) &&
        std::memcmp(club.short_name, club.name, strnlen(club.name, 51)) == 0 && name_length < 26) {
        copy_entry_text(club.short_name, entry, 51);
    }
    copy_entry_text(club.name, entry, 51);
    club.name_attribute = attribute_at(entry, 51);
    if (!short_empty) {
        copy_entry_text(club.short_name, entry + 52, 26);
        club.short_name_attribute = attribute_at(entry, 78);
    } else if (national_side) {
        // When the entry has no short name, a national side gets one cut from its name, while
        // another club keeps what it has by now.
        short_name_from_name(club.short_name, club.name);
        club.short_name_attribute = club.name_attribute;
    } else if (club.short_name[0] == club.name[0] && attribute_at(entry, 78) == -1) {
        // A short name that begins with the same byte as the name shares the name's attribute when
        // the entry gives -1 for its own.
        club.short_name_attribute = club.name_attribute;
    } else {
        club.short_name_attribute = attribute_at(entry, 78);
    }
    // Spanish turns a name attribute of -1 into 1 and lets a short name at -1 follow the name, so
    // the name must be settled first: -1 and -1 become 1 and 1. In the other languages they become
    // 0 and 0.
    if (is_spanish(language)) {
        if (club.name_attribute == -1) club.name_attribute = 1;
        if (club.short_name_attribute == -1) club.short_name_attribute = club.name_attribute;
    } else {
        club.name_attribute = at_least_zero(club.name_attribute);
        club.short_name_attribute = at_least_zero(club.short_name_attribute);
    }
}

void apply_continent(CONTINENT& continent, const std::uint8_t* entry)
{
    copy_entry_text(continent.name, entry, 26);
    continent.name_attribute = at_least_zero(attribute_at(entry, 26));
    copy_entry_text(continent.abbreviation, entry + 27, 4);
    copy_entry_text(continent.adjective, entry + 31, 26);
    copy_entry_text(continent.alternative_name, entry + 57, 102);
    // The text copy never reads the last byte of a field, here 57 + 101 = 158, so that byte is
    // carried over separately, even when the text is empty.
    continent.alternative_name[101] = static_cast<char>(entry[158]);
    copy_entry_text(continent.second_alternative_name, entry + 159, 27);
    continent.second_alternative_name[26] = static_cast<char>(entry[185]);
}

// Comps, nations and awards share the first 79 bytes of their entries and of their records' text blocks.
template <class RECORD>
void apply_named(RECORD& record, const std::uint8_t* entry)
{
    copy_entry_text(record.name, entry, 51);
    record.name_attribute = attribute_at(entry, 51);
    if (entry_text_length(entry + 52, 26) > 0) {
        copy_entry_text(record.short_name, entry + 52, 26);
        record.short_name_attribute = attribute_at(entry, 78);
    } else {
        short_name_from_name(record.short_name, record.name);
        record.short_name_attribute = record.name_attribute;
    }
    record.name_attribute = at_least_zero(record.name_attribute);
    record.short_name_attribute = at_least_zero(record.short_name_attribute);
}

void apply_comp(CLUB_COMP& comp, const std::uint8_t* entry)
{
    apply_named(comp, entry);
    copy_entry_text(comp.abbreviation, entry + 79, 4);
}

void apply_nation(NATION& nation, const std::uint8_t* entry)
{
    apply_named(nation, entry);
    copy_entry_text(nation.abbreviation, entry + 79, 4);
    copy_entry_text(nation.nationality, entry + 83, 26);
}

template <class RECORD>
void apply_place(RECORD& record, const std::uint8_t* entry)
{
    copy_entry_text(record.name, entry, 51);
    record.name_attribute = at_least_zero(attribute_at(entry, 51));
}

// The file belongs to this database: the counts agree and every entry the records need is present.
bool file_fits(const DATABASE_TABLES& tables, const NAME_FILE& file)
{
    const auto count = [&](NAME_BLOCK block) { return file.counts[static_cast<std::size_t>(block)]; };
    // The records include runtime_comp_count competitions that have no entry in the file, so these
    // are left out of the comparison. The sum is formed in 64 bits because two large counts could
    // overflow 32.
    if (!file.complete || count(NAME_BLOCK::continents) != tables.continents.count ||
        count(NAME_BLOCK::nations) != tables.nations.count || count(NAME_BLOCK::cities) != tables.cities.count ||
        count(NAME_BLOCK::stadiums) != tables.stadiums.count || count(NAME_BLOCK::staff_comps) != tables.staff_comps.count ||
        std::int64_t(count(NAME_BLOCK::nation_comps)) + count(NAME_BLOCK::club_comps) !=
            std::int64_t(tables.comps.count) - tables.runtime_comp_count) {
        return false;
    }
    // Without a map club j reads entry j, so the file may hold more clubs than the database but
    // not fewer.
    if (!tables.club_id_map) return count(NAME_BLOCK::clubs) >= tables.clubs.count;
    if (tables.club_id_map->size() != static_cast<std::size_t>(tables.clubs.count)) return false;
    // With a map each club needs an entry inside the file, for apply_block uses these numbers
    // unchecked.
    for (std::int32_t entry : *tables.club_id_map) {
        if (entry < 0 || entry >= count(NAME_BLOCK::clubs)) return false;
    }
    return true;
}

void apply_block(DATABASE_TABLES& tables, const NAME_FILE& file, NAME_BLOCK block, LANGUAGE_ID language)
{
    const std::int32_t count = file.counts[static_cast<std::size_t>(block)];
    switch (block) {
    case NAME_BLOCK::clubs: {
        // National sides are the last clubs: with 1000 clubs and 200 national sides they start at
        // 800.
        const std::int32_t first_national_side = tables.clubs.count - tables.nation_club_count;
        for (std::int32_t j = 0; j < tables.clubs.count; ++j) {
            const std::int32_t entry = tables.club_id_map ? at_id(*tables.club_id_map, j) : j;
            apply_club(tables.clubs[j], file.entry(block, entry), j >= first_national_side, language);
        }
        break;
    }
    case NAME_BLOCK::continents:
        for (std::int32_t i = 0; i < count; ++i) apply_continent(tables.continents[i], file.entry(block, i));
        break;
    case NAME_BLOCK::nation_comps: {
        // The records run club comps, nation comps, run-time comps. With 300 in all, 10 of them
        // run-time and 40 nation comps, the nation comps start at 300 - 10 - 40 = 250.
        const std::int32_t first = tables.comps.count - tables.runtime_comp_count - count;
        for (std::int32_t i = 0; i < count; ++i) apply_comp(tables.comps[first + i], file.entry(block, i));
        break;
    }
    case NAME_BLOCK::club_comps:
        for (std::int32_t i = 0; i < count; ++i) apply_comp(tables.comps[i], file.entry(block, i));
        break;
    case NAME_BLOCK::nations:
        for (std::int32_t i = 0; i < count; ++i) apply_nation(tables.nations[i], file.entry(block, i));
        break;
    case NAME_BLOCK::staff_comps:
        for (std::int32_t i = 0; i < count; ++i) apply_named(tables.staff_comps[i], file.entry(block, i));
        break;
    case NAME_BLOCK::stadiums:
        for (std::int32_t i = 0; i < count; ++i) apply_place(tables.stadiums[i], file.entry(block, i));
        break;
    case NAME_BLOCK::cities:
        for (std::int32_t i = 0; i < count; ++i) apply_place(tables.cities[i], file.entry(block, i));
        break;
    }
}

}  // namespace

const char* get_language_names_file(LANGUAGE_ID language)
{
    switch (language) {
    case LANGUAGE_FRENCH: return "fra.lng";
    case LANGUAGE_GERMAN: return "ger.lng";
    case LANGUAGE_ITALIAN: return "ita.lng";
    case LANGUAGE_SPANISH:
    case LANGUAGE_SPANISH_MEXICO: return "esp.lng";
    case LANGUAGE_DANISH: return "dan.lng";
    case LANGUAGE_DUTCH: return "hol.lng";
    case LANGUAGE_NORWEGIAN: return "nor.lng";
    case LANGUAGE_PORTUGUESE:
    case LANGUAGE_PORTUGUESE_BRAZIL: return "por.lng";
    case LANGUAGE_SWEDISH: return "swe.lng";
    // A negative id has no file; the empty name makes the existence test answer 0 and the reload
    // report an error.
    default: return language >= 0 ? "eng.lng" : "";
    }
}

int language_names_file_exists(LANGUAGE_ID language)
{
    const char* name = get_language_names_file(language);
    return name[0] != '\0' && file_exists(get_data_path("ZEV_TEMP", name)) ? 1 : 0;
}

void set_pundit_list_rebuild_hook(PUNDIT_LIST_REBUILD hook) { pundit_list_rebuild = hook; }

void reload_database_names_for_language(LANGUAGE_ID language, int continued)
{
    reload_database_names_for_language(database_tables(), language, continued);
}

void reload_database_names_for_language(DATABASE_TABLES& tables, LANGUAGE_ID language, int continued)
{
    // A database without nations or already in this language is left alone. This also ends the
    // English step at once when the records are English.
    if (tables.nations.count == 0 || language == tables.database_language) return;
    const char* file_name = get_language_names_file(language);
    if (file_name[0] == '\0') {
        debug_text("reload_database_names_for_language: no names for language %d", language);
        REPORT_ERROR();
        return;
    }
    // Progress: an English load alone runs 1..8 of 8; an English restore before another language runs
    // 1..8 of 16 and the language 9..16 of the same bar.
    int first_step = 1;
    std::int32_t maximum = continued ? 16 : 8;
    // A language that shares eng.lng is written straight over whatever names are there and needs
    // no English step.
    if (uses_english_file(language)) {
        release_english_names();
    } else {
        // The call returns nothing, so its success is read from database_language below.
        reload_database_names_for_language(tables, LANGUAGE_ENGLISH, 1);
        // Names of another language are only ever laid over English ones.
        if (tables.database_language != LANGUAGE_ENGLISH) return;
        first_step = 9;
        maximum = 16;
    }
    char text[256];
    format_message(text, "Re-loading Database");
    if (first_step == 1) show_progress(text, 0, maximum);

    NAME_FILE file;
    std::string error;
    // Reading and checking come before the first write, so a bad file leaves the records
    // untouched, or in English if the English step has just run.
    if (read_name_file(get_data_path("ZEV_TEMP", file_name), file, error) != 1) {
        debug_text("reload_database_names_for_language: %s", error.c_str());
        REPORT_ERROR();
        return;
    }
    if (!file_fits(tables, file)) {
        debug_text("reload_database_names_for_language: %s does not match the database", file_name);
        REPORT_ERROR();
        return;
    }
    int step = first_step;
    for (NAME_BLOCK block : name_file_order) {
        apply_block(tables, file, block, language);
        show_progress(text, step++, maximum);
    }
    show_progress(text, step - 1, maximum);
    // Set only after all blocks are written, as the caller of an English step takes it as proof of
    // success. The hook runs for that step too, so going from French to German calls it twice.
    tables.database_language = language;
    if (pundit_list_rebuild) pundit_list_rebuild(language);
}
