/*
 * Reads media pundits from a quoted text file chosen by language, then picks one to suit a club,
 * medium and nation and supplies its name. Lines that are kept go into a local or a national list,
 * numbered from one shared counter. City and nation text is resolved to database ids during
 * reading, so the database tables must be filled before the list is created. A single slot owns
 * the list; creating it again frees the earlier one, and pointers to that one become invalid.
 */
#include "code/media/media_pundits.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/os.h"
#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

namespace {

// Names of the database are compared on their first 26 characters.
constexpr std::size_t name_compare_length = 26;
// Matches beyond the first 20, in list order, are never drawn by pick_pundit.
constexpr std::size_t most_candidates = 20;

struct KEYWORD {
    const char* word;
    int type;
};
constexpr KEYWORD keywords[] = {
    {"WEBSITE", media_website},         {"NATIONAL_DAILY", media_national_daily}, {"LOCAL_DAILY", media_local_daily},
    {"RADIO", media_radio},             {"LOCAL_RADIO", media_local_radio},       {"MAGAZINE", media_magazine},
    {"NATIONAL_SUNDAY", media_national_sunday},
};

bool is_local(int type) { return type == media_local_daily || type == media_local_radio; }
bool is_blank(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// A record's name field that may fill its array without a NUL.
template <std::size_t N>
std::string_view bounded(const char (&text)[N])
{
    return std::string_view(text, strnlen(text, N));
}

// When the record's array is shorter than 26, a longer field could match on its prefix alone, so
// its length is checked too: against a 20-character array, a 23-character field fails even if the
// first 20 agree.
bool same_name(const char* field, const char* record_name, std::size_t record_size)
{
    return std::strncmp(field, record_name, std::min(name_compare_length, record_size)) == 0 &&
           (record_size >= name_compare_length || std::strlen(field) <= record_size);
}

// The field may name a city or a club, and cities are tried first. A club stands for its stadium's
// city; the first matching club settles the answer, even when that is -1.
std::int32_t find_city(const char* field)
{
    const DATABASE_TABLES& t = database_tables();
    for (const CITY& city : t.cities.counted())
        if (same_name(field, city.name, sizeof city.name)) return city.id;
    for (const CLUB& club : t.clubs.counted()) {
        if (!same_name(field, club.name, sizeof club.name) && !same_name(field, club.short_name, sizeof club.short_name)) continue;
        const STADIUM* stadium = t.stadiums.get(club.stadium);
        const CITY* city = stadium ? t.cities.get(stadium->city) : nullptr;
        return city ? city->id : -1;
    }
    return -1;
}

// An empty or unmatched field falls back to ENGLAND, or to -1 when the table lacks it. Without the
// empty test, an empty field would match a nation whose name is empty.
std::int32_t find_nation(const char* field)
{
    const DATABASE_TABLES& t = database_tables();
    if (field[0] != '\0')
        for (const NATION& nation : t.nations.counted())
            if (same_name(field, nation.name, sizeof nation.name) || same_name(field, nation.short_name, sizeof nation.short_name))
                return nation.id;
    return t.nations.get(ENGLAND) ? ENGLAND : -1;
}

// The club's home city: its stadium's, -1 when it has none.
std::int32_t club_city(const CLUB* club)
{
    if (!club) return -1;
    const DATABASE_TABLES& t = database_tables();
    const STADIUM* stadium = t.stadiums.get(club->stadium);
    const CITY* city = stadium ? t.cities.get(stadium->city) : nullptr;
    return city ? city->id : -1;
}

// Reads one line of at most line_size - 1 characters (the rest of a longer line is skipped), with '#'
// comments removed; blank lines are passed over. False at the end of the file.
bool read_line(std::FILE* file, char* line)
{
    for (;;) {
        int c = std::fgetc(file);
        if (c == EOF) return false;
        std::size_t length = 0;
        bool comment = false;
        for (; c != EOF && c != '\n'; c = std::fgetc(file)) {
            // A '#' starts a comment even between quotes.
            if (c == '#') comment = true;
            if (!comment && length + 1 < static_cast<std::size_t>(MEDIA_PUNDIT_LIST::line_size)) line[length++] = static_cast<char>(c);
        }
        line[length] = '\0';
        for (std::size_t i = 0; i < length; ++i)
            if (!is_blank(line[i]) && line[i] != '\t') return true;
        if (c == EOF) return false;
    }
}

std::unique_ptr<MEDIA_PUNDIT_LIST>& pundit_slot()
{
    // The pointer is never deleted, so static teardown at exit does not destroy the list;
    // destroy_media_pundit_list frees it.
    static auto* slot = new std::unique_ptr<MEDIA_PUNDIT_LIST>();
    return *slot;
}

}  // namespace

const char* MEDIA_PUNDIT_LIST::file_name(int language)
{
    switch (language) {
    case 2: return "pundit.fra";
    case 3: return "pundit.ger";
    case 4: return "pundit.ita";
    case 5: return "pundit.esp";
    case 6: return "pundit.dan";
    case 7: return "pundit.hol";
    case 8: return "pundit.nor";
    case 9: return "pundit.por";
    case 10: return "pundit.swe";
    default: return "pundit.eng";
    }
}

MEDIA_PUNDIT_LIST::MEDIA_PUNDIT_LIST(int language)
{
    const auto small = static_cast<std::int8_t>(language);
    if (!read_file(get_data_path("ZEV_DATA", file_name(small)))) {
        // Only languages 0 and 1 have pundit.cfg as a second choice; for others, a file that
        // cannot be opened leaves the list empty.
        if (small != 0 && small != 1) return;
        if (!read_file(get_data_path("ZEV_DATA", "pundit.cfg"))) return;
    }
    if (!command_line_has("-media")) return;
    if (std::FILE* out = std::fopen("media.out", "w+")) {
        write_dump(out);
        std::fclose(out);
    }
}

// The result tells only whether the file could be opened: one that stops early at a bad gender
// still gives true, so pundit.cfg is not tried after it.
bool MEDIA_PUNDIT_LIST::read_file(const char* path)
{
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return false;
    char line[line_size];
    while (read_pundit_line(file, line)) {
    }
    std::fclose(file);
    return true;
}

// Stores the next quoted text in field, which needs room for field_length + 1 characters, and
// returns where the next call starts. From "1","Bob" the first call stores 1 and returns the quote
// before Bob. Once no quote is left it returns the terminator, so further calls keep giving empty
// fields.
const char* MEDIA_PUNDIT_LIST::read_quoted_field(const char* at, char* field)
{
    field[0] = '\0';
    if (!at) return at;
    while (*at != '\0' && *at != '"') ++at;
    if (*at == '\0') return at;
    ++at;
    int stored = 0;
    for (; *at != '\0' && *at != '"'; ++at) {
        // Only leading blanks are dropped; those inside or at the end of the text stay.
        if (stored == 0 && is_blank(*at)) continue;
        if (stored == field_length) {
            // Cut: the rest of the field up to its closing quote is passed over.
            while (*at != '\0' && *at != '"') ++at;
            break;
        }
        field[stored++] = *at;
    }
    field[stored] = '\0';
    if (*at == '\0') return at;
    ++at;  // past the closing quote, then past the one separator after it
    return *at != '\0' ? at + 1 : at;
}

int MEDIA_PUNDIT_LIST::get_media_type(const char* keyword)
{
    if (!keyword) return media_unknown;
    for (const KEYWORD& k : keywords)
        if (std::strcmp(keyword, k.word) == 0) return k.type;
    return media_unknown;
}

// The fields are gender, name, medium, a city for local media only, then nation. True means carry
// on, even if the line gave no pundit. The gender needs only leading digits: 1x reads as 1, while
// x ends the reading.
bool MEDIA_PUNDIT_LIST::read_pundit_line(std::FILE* reader, char* line)
{
    if (!reader || !line || !read_line(reader, line)) return false;
    char field[field_length + 2];
    const char* at = read_quoted_field(line, field);
    // The gender: a whole number (an empty field counts as 0); anything else ends the file.
    long gender = 0;
    if (field[0] != '\0') {
        char* end = nullptr;
        gender = std::strtol(field, &end, 10);
        if (end == field) return false;
    }
    MEDIA_PUNDIT pundit{};
    at = read_quoted_field(at, field);
    std::memcpy(pundit.name, field, std::strlen(field) + 1);
    at = read_quoted_field(at, field);
    const int type = get_media_type(field);
    std::int32_t city = -1;
    if (is_local(type)) {
        at = read_quoted_field(at, field);
        // Local pundits are picked by city, so one without a known city is dropped. Returning
        // before count_ moves keeps the ids consecutive.
        if (field[0] == '\0') return true;
        city = find_city(field);
        if (city < 0) return true;
    }
    read_quoted_field(at, field);
    pundit.id = count_++;
    pundit.media_type = static_cast<std::int8_t>(type);
    pundit.city = city;
    pundit.nation = find_nation(field);
    pundit.gender = static_cast<std::int8_t>(static_cast<std::int16_t>(gender));
    (is_local(type) ? local_ : national_).push_back(pundit);
    return true;
}

// Returns the id of a random match, or -1 when there is none or the club has no city for a local
// medium. Local media match on city alone; the others on type and, unless nation is -1, on nation.
std::int16_t MEDIA_PUNDIT_LIST::pick_pundit(const CLUB* club, int media_type, std::int32_t nation) const
{
    // Both types are kept in national_, so a caller can still look up the id under the daily type
    // it asked for.
    if (media_type == media_national_daily && game_state().today.get_weekday() == 6) media_type = media_national_sunday;
    std::int16_t candidates[most_candidates];
    std::size_t count = 0;
    if (is_local(media_type)) {
        const std::int32_t city = club_city(club);
        if (city < 0) return -1;
        for (const MEDIA_PUNDIT& p : local_) {
            if (count == most_candidates) break;
            if (p.city == city) candidates[count++] = p.id;
        }
    } else {
        for (const MEDIA_PUNDIT& p : national_) {
            if (count == most_candidates) break;
            // Both sides are compared as unsigned bytes, so a stored -1 and a requested -1 both
            // become 255 and match.
            const int type = static_cast<std::uint8_t>(p.media_type);
            if (type == (media_type & 0xFF) && (nation == -1 || p.nation == nation)) candidates[count++] = p.id;
        }
    }
    if (count == 0) return -1;
    return candidates[random_number(static_cast<int>(count))];
}

const char* MEDIA_PUNDIT_LIST::generic_words(int media_type)
{
    switch (media_type) {
    case media_local_daily: return "local newspaper";
    case media_radio: return "radio station";
    case media_local_radio: return "local radio station";
    case media_magazine: return "football magazine";
    default: return "national newspaper";
    }
}

// Falls back to generic words and gender 0 when id is -1 or not found. media_type selects the list
// to search, so it must be local or not just as when the id was picked. With a null name no search
// is made and gender is 0.
void MEDIA_PUNDIT_LIST::get_pundit_name(int media_type, int id, char* name, std::int8_t* gender) const
{
    std::int8_t found_gender = 0;
    if (name) {
        const char* words = generic_words(media_type);
        if (id != -1)
            for (const MEDIA_PUNDIT& p : is_local(media_type) ? local_ : national_)
                if (p.id == id) {
                    words = p.name;
                    found_gender = p.gender;
                    break;
                }
        // At most field_length + 1 characters and a terminator are written, so a buffer of
        // field_length + 2 is enough.
        const std::size_t length = strnlen(words, field_length + 1);
        std::memcpy(name, words, length);
        name[length] = '\0';
    }
    if (gender) *gender = found_gender;
}

void MEDIA_PUNDIT_LIST::write_dump(std::FILE* out) const
{
    const DATABASE_TABLES& t = database_tables();
    auto nation_name = [&](std::int32_t id) -> std::string {
        const NATION* n = t.nations.get(id);
        // The view from bounded may lack a terminator, which %s needs, hence the copy into a
        // string.
        return n ? std::string(bounded(n->name)) : std::string();
    };
    std::fputs("Start of media pundit list", out);
    for (const MEDIA_PUNDIT& p : local_) {
        const CITY* city = t.cities.get(p.city);
        const std::string city_name = city ? std::string(bounded(city->name)) : std::string();
        const std::string nation = nation_name(p.nation);
        if (t.nations.get(p.nation))
            std::fprintf(out, "(Local) Gender %d : Type %d - %d : %s, City: %s, Nation: %s\n", p.gender, p.media_type, p.id, p.name,
                         city_name.c_str(), nation.c_str());
        else
            std::fprintf(out, "(Local) Gender %d : Type %d - %d : %s, City: %s, Nation: None\n", p.gender, p.media_type, p.id, p.name,
                         city_name.c_str());
    }
    for (const MEDIA_PUNDIT& p : national_) {
        const std::string nation = nation_name(p.nation);
        if (t.nations.get(p.nation))
            std::fprintf(out, "(National) Gender %d : Type %d - %d : %s, City: None, Nation: %s\n", p.gender, p.media_type, p.id, p.name,
                         nation.c_str());
        else
            std::fprintf(out, "(National) Gender %d : Type %d - %d : %s, City: None, Nation: None\n", p.gender, p.media_type, p.id, p.name);
    }
    std::fputs("End of Media Pundit list", out);
}

// Null before the first create and after destroy.
MEDIA_PUNDIT_LIST* get_media_pundit_list() { return pundit_slot().get(); }

MEDIA_PUNDIT_LIST* create_media_pundit_list(int language)
{
    // The new list is read completely before the assignment frees the old one.
    pundit_slot() = std::make_unique<MEDIA_PUNDIT_LIST>(language);
    return pundit_slot().get();
}

void destroy_media_pundit_list() { pundit_slot().reset(); }

// Does nothing when no list exists.
void rebuild_media_pundit_list(int language)
{
    if (pundit_slot()) create_media_pundit_list(language);
}
