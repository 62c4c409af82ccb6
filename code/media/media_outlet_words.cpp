// The words that name the outlet which carried a story, as every press text writes them.
#include <cstdio>
#include <cstring>

#include "base/langlib.h"
#include "code/database/names/adjectives.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/media/media_pundits.h"
#include "code/media/media_texts.h"

namespace {

// Each row pairs the words for a reader at home with a pattern for a reader abroad, where the
// club's nationality goes in front. form picks the adjective that goes with that row's noun, so a
// new row needs all three values.
struct WORDING {
    const char* local;
    const char* abroad;
    std::int8_t form;  // the nationality adjective's form
};

const WORDING& wording_of(int media_type)
{
    static const WORDING table[] = {
        {"website", "{}<%s - nationality (eg English)> website", 26},
        {"national newspaper", "{}<%s - nationality (eg English)> national newspaper", 22},
        {"local newspaper", "{}<%s - nationality (eg English)> local newspaper", 23},
        {"national radio station", "{}<%s - nationality (eg English)> radio station", 24},
        {"local radio station", "{}<%s - nationality (eg English)> local radio station", 24},
        {"magazine", "{}<%s - nationality (eg English)> magazine", 25},
        {"sports paper", "{}<%s - nationality (eg English)> sports paper", 26},
    };
    // Row 0 doubles as the fallback: a media_type of -1, 0 or 7 gives the website words, while 6
    // still gives the last row. The upper bound must move with the table, or a new row stays out
    // of reach.
    return media_type >= 1 && media_type <= 6 ? table[media_type] : table[0];
}

}  // namespace

bool is_local_story(const STAFF* reader, const CLUB* club)
{
    if (!reader || !club) return false;
    const DATABASE_TABLES& t = database_tables();
    // The reader's club outranks his own nation: a man working abroad reads the press of the
    // country he works in. His nation counts only when his club id finds no club.
    if (const CLUB* own = t.clubs.get(reader->club)) return own->nation == club->nation;
    return reader->nation == club->nation;
}

int get_outlet_words(const STAFF* reader, const CLUB* club, int media_type, int outlet, char* out, int size)
{
    if (!out || size <= 0) return 0;
    out[0] = '\0';
    const DATABASE_TABLES& t = database_tables();
    const NATION* nation = club ? t.nations.get(club->nation) : nullptr;
    const bool local = is_local_story(reader, club);
    const MEDIA_PUNDIT_LIST* list = get_media_pundit_list();
    // An outlet is quoted by its own name only to a local reader and only when both ids are set;
    // otherwise the general words below serve.
    if (club && media_type != -1 && outlet != -1 && nation && local && list) {
        char name[MEDIA_PUNDIT_LIST::field_length + 2] = {};
        std::int8_t gender = 0;
        list->get_pundit_name(media_type, outlet, name, &gender);
        std::snprintf(out, static_cast<std::size_t>(size), "%s", name);
        return gender;
    }
    const WORDING& w = wording_of(media_type);
    const int gender = media_type == media_magazine && get_language() == LANGUAGE_NORWEGIAN ? 1 : 0;
    // Without a nation no adjective can be made, so the local words also serve a story whose club
    // is missing.
    if (local || !nation) {
        format_message(out, static_cast<std::size_t>(size), w.local, "");
        return gender;
    }
    char adjective[64] = {};
    get_nationality_adjective(nation, adjective, sizeof adjective, w.form);
    format_message(out, static_cast<std::size_t>(size), w.abroad, GRAMMAR_UNKNOWN, adjective);
    return gender;
}
