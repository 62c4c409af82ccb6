/*
 * Routes name, nationality, name-file, named-record and club-pair questions through one shared
 * table of hooks. Each call tests its own hook and otherwise gives a fixed or simple answer, so
 * callers work before the hooks are filled. Hooks are looked up on every call, so setting or
 * resetting them takes effect at once.
 */
#include "code/database/names_seam.h"

#include <cstdio>
#include <cstring>

#include "code/database/database_tables.h"

namespace {

const char* name_text(const RECORD_TABLE<PERSON_NAME>& names, std::int32_t link)
{
    const PERSON_NAME* name = names.get(link);
    return name ? name->text : "";
}

int stand_in_staff_name(const STAFF* person, int format, char* buffer, int length)
{
    // The buffer is emptied before the person is tested, so a null person returns 0 with an empty
    // text.
    if (!buffer || length < 1) return 0;
    buffer[0] = '\0';
    if (!person) return 0;
    const DATABASE_TABLES& tables = database_tables();
    char first[52];
    char second[52];
    std::snprintf(first, sizeof first, "%s", name_text(tables.first_names, person->first_name));
    std::snprintf(second, sizeof second, "%s", name_text(tables.second_names, person->second_name));
    // Only format 4 differs here: first "John" and second "Smith" give "Smith, J", while other
    // formats give "John Smith".
    if (format == 4)
        std::snprintf(buffer, static_cast<std::size_t>(length), "%s, %.1s", second, first);
    else
        std::snprintf(buffer, static_cast<std::size_t>(length), "%s %s", first, second);
    return 1;
}

}  // namespace

NAMES_SEAM& names_seam()
{
    static NAMES_SEAM seam;
    return seam;
}

void reset_names_seam() { names_seam() = NAMES_SEAM{}; }

int seam_get_staff_name(const STAFF* person, int format, char* buffer, int length)
{
    if (names_seam().get_staff_name) return names_seam().get_staff_name(person, format, buffer, length);
    return stand_in_staff_name(person, format, buffer, length);
}

int seam_is_foreigner_for_nation(const STAFF& person, std::int32_t nation_id, int rules_flag)
{
    if (names_seam().is_foreigner_for_nation) return names_seam().is_foreigner_for_nation(person, nation_id, rules_flag);
    // Either nationality makes a person native; a negative nation id makes everyone foreign.
    return nation_id < 0 || (person.nation != nation_id && person.second_nation != nation_id) ? 1 : 0;
}

void seam_build_index_globals()
{
    if (names_seam().build_index_globals) names_seam().build_index_globals();
}

int seam_language_names_file_exists(LANGUAGE_ID language)
{
    if (names_seam().language_names_file_exists) return names_seam().language_names_file_exists(language);
    return 1;
}

std::int32_t seam_named_record(NAMED_RECORD record)
{
    // No record has a negative id, so -1 means the name is unknown.
    if (names_seam().named_record) return names_seam().named_record(record);
    return -1;
}

std::span<const AFFILIATED_PAIR> seam_affiliated_pairs()
{
    if (names_seam().affiliated_pairs) return names_seam().affiliated_pairs();
    return {};
}
