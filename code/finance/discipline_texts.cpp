/*
 * Turns the fields of a news item into text and links. A sender stores a person's name ids with
 * set_name_fields. When the item is read, name_from_fields rebuilds the name from those ids, say
 * writes the sentence, and the link helpers then attach the names in it to a person or club.
 */
#include "code/finance/discipline_texts.h"

#include "base/comp_text.h"
#include "base/langlib.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_text.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"

namespace discipline_texts {

// Reads three consecutive fields from first_field, in the order set_name_fields writes them:
// first, second and common name.
ITEM_NAME name_from_fields(const NEWS_ITEM& item, int person_field, int first_field, int format)
{
    ITEM_NAME name;
    format_name_from_indexes(item.get_field(first_field), item.get_field(first_field + 1), item.get_field(first_field + 2),
                             name.text, sizeof name.text, static_cast<std::uint8_t>(format), item.get_field(person_field));
    return name;
}

// Counts the opening brackets, then passes that many copies of the attribute ahead of the strings.
// A format with "{}" twice gets g, g, a, b, c, d. A format may hold six slots at most.
int say(COMP_TEXT& text, const char* format, int attribute, const char* a, const char* b, const char* c, const char* d)
{
    int slots = 0;
    for (const char* p = format; *p; ++p)
        if (*p == '{' || *p == '[') ++slots;
    char buffer[2048] = {};
    const int g = attribute;
    switch (slots) {
    case 0: format_message(buffer, sizeof buffer, format, a, b, c, d); break;
    case 1: format_message(buffer, sizeof buffer, format, g, a, b, c, d); break;
    case 2: format_message(buffer, sizeof buffer, format, g, g, a, b, c, d); break;
    case 3: format_message(buffer, sizeof buffer, format, g, g, g, a, b, c, d); break;
    case 4: format_message(buffer, sizeof buffer, format, g, g, g, g, a, b, c, d); break;
    case 5: format_message(buffer, sizeof buffer, format, g, g, g, g, g, a, b, c, d); break;
    default: format_message(buffer, sizeof buffer, format, g, g, g, g, g, g, a, b, c, d); break;
    }
    return text.set_text(buffer);
}

void add_person_link(COMP_TEXT& text, const NEWS_ITEM& item, int person_field, int first_name_field, const char* name)
{
    const STAFF* person = database_tables().staff.get(item.get_field(person_field));
    // The id alone is not enough: the record now under it must still carry the name ids stored in
    // the item, otherwise the name stays plain text.
    if (person && staff_matches_name_indexes(person, item.get_field(first_name_field), item.get_field(first_name_field + 1),
                                             item.get_field(first_name_field + 2), nullptr))
        text.add_hot_word(name, link_dressing_room_person, person->id);
}

void add_club_link(COMP_TEXT& text, const CLUB* club)
{
    if (club) text.add_hot_word(club->name, link_club, club->id);
}

std::int32_t reader_club()
{
    const STAFF* reader = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    return reader ? static_cast<std::int32_t>(reader->club) : -1;
}

void set_name_fields(NEWS_ITEM& item, int at, const STAFF& person)
{
    item.set_field(at, person.first_name);
    item.set_field(at + 1, person.second_name);
    item.set_field(at + 2, person.common_name);
}

}  // namespace discipline_texts
