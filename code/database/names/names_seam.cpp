/*
 * Answers questions about names, nationality, index globals and affiliated clubs, each through a
 * function that can be replaced at run time. A seam function looks first in the one shared
 * NAMES_SEAM and uses the game's own routine where no replacement is set. The affiliated pairs are
 * kept as names in a table; on first use they are tied to the index globals of their clubs, and
 * ids are then read through those globals whenever a pair is wanted. Pair ids therefore need the
 * index globals to be built first, while the tests on club names do not.
 */
#include "code/database/names/names_seam.h"

#include <algorithm>
#include <array>
#include <vector>

#include "code/database/records/database_tables.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/name_files.h"
#include "code/database/names/nationality.h"
#include "code/database/names/person_names.h"

namespace {

// The (parent, B club) pairs by the full names of their records; a pair listed twice names the second
// globals of that name.
constexpr std::array<std::array<const char*, 2>, 82> affiliated_pair_names = {{
    {"Atl\xE9tico de Madrid", "Atl\xE9tico de Madrid B"},
    {"Athletic Club de Bilbao", "Athletic Club de Bilbao B"},
    {"F.C. Barcelona", "F.C. Barcelona B"},
    {"Real Valladolid", "Real Valladolid B"},
    {"M\xE1laga C.F.", "M\xE1laga C.F. B"},
    {"Real Betis Balompi\xE9", "Real Betis Balompi\xE9 B"},
    {"Real Club Celta de Vigo", "Real Club Celta de Vigo B"},
    {"Deportivo de La Coru\xF1" "a", "Deportivo de La Coru\xF1" "a B"},
    {"R.C.D. Espanyol", "R.C.D. Espanyol B"},
    {"C.D. Logro\xF1\xE9s", "C.D. Logro\xF1\xE9s B"},
    {"R.C.D. Mallorca", "R.C.D. Mallorca B"},
    {"Club Atl\xE9tico Osasuna", "Club Atl\xE9tico Osasuna B"},
    {"Real Oviedo C.F.", "Real Oviedo C.F. B"},
    {"Real Madrid C.F.", "Real Madrid C.F. B"},
    {"Sevilla C.F.", "Sevilla C.F. B"},
    {"Real Sociedad C.F.", "Real Sociedad C.F. B"},
    {"Valencia C.F.", "Valencia C.F. B"},
    {"S.D. \xC9ibar", "S.D. \xC9ibar B"},
    {"Albacete Balompi\xE9", "Albacete Balompi\xE9 B"},
    {"C.D. Badajoz", "C.D. Badajoz B"},
    {"C.D. Legan\xE9s", "C.D. Legan\xE9s B"},
    {"C.D. Tenerife", "C.D. Tenerife B"},
    {"C.D. Alav\xE9s", "Deportivo Alav\xE9s B"},
    {"Extremadura C.F.", "Extremadura C.F. B"},
    {"Racing Club de Santander", "Racing Club de Santander B"},
    {"Rayo Vallecano de Madrid", "Rayo Vallecano de Madrid B"},
    {"Real Murcia C.F.", "Real Murcia C.F. B"},
    {"Real Sporting de Gij\xF3n", "Real Sporting de Gij\xF3n B"},
    {"Real Zaragoza", "Real Zaragoza B"},
    {"S.D. Compostela", "S.D. Compostela B"},
    {"U.D. Las Palmas", "U.D. Las Palmas B"},
    {"U.D. Salamanca", "U.D. Salamanca B"},
    {"1.FC Kaiserslautern", "1.FC Kaiserslautern Amateure"},
    {"Bayer 04 Leverkusen", "Bayer Leverkusen Amateure"},
    {"Borussia Dortmund", "Borussia Dortmund Amateure"},
    {"FC Bayern M\xFCnchen", "Bayern M\xFCnchen Amateure"},
    {"FC St. Pauli", "FC St. Pauli Amateure"},
    {"Hamburger SV", "Hamburger SV Amateure"},
    {"Hertha BSC Berlin", "Hertha BSC Amateure"},
    {"Karlsruher SC", "Karlsruher SC Amateure"},
    {"SV Werder Bremen", "SV Werder Bremen Amateure"},
    {"TSV M\xFCnchen 1860", "TSV M\xFCnchen 1860 Amateure"},
    {"Tennis Borussia Berlin", "Tennis Borussia Amateure"},
    {"VfB Stuttgart", "VfB Stuttgart Amateure"},
    {"VfL Bochum", "VfL Bochum Amateure"},
    {"Eintracht Frankfurt", "Eintracht Frankfurt Amateure"},
    {"FC Hansa Rostock", "FC Hansa Rostock Amateure"},
    {"FC Schalke 04", "FC Schalke 04 Amateure"},
    {"SG Wattenscheid 09", "SG Wattenscheid 09 Amateure"},
    {"Sport Lisboa e Benfica", "Sport Lisboa e Benfica B"},
    {"Sporting Clube de Braga", "Sporting Clube de Braga B"},
    {"Clube Sport Mar\xEDtimo", "Clube Sport Mar\xEDtimo B"},
    {"Futebol Clube do Porto", "Futebol Clube do Porto B"},
    {"Sporting Clube De Portugal", "Sporting Clube De Portugal B"},
    {"Arminia Bielefeld", "Arminia Bielefeld Amateure"},
    {"FC Energie Cottbus", "FC Energie Cottbus Amateure"},
    {"MSV Duisburg", "MSV Duisburg Amateure"},
    {"Hannover 96", "Hannover 96 Amateure"},
    {"1.FC K\xF6ln", "1.FC K\xF6ln Amateure"},
    {"Borussia M'gladbach", "Bor. M'gladbach Amateure"},
    {"1.FC N\xFCrnberg", "1.FC N\xFCrnberg Amateure"},
    {"Rot-Weiss Oberhausen", "RW Oberhausen Amateure"},
    {"SC Freiburg", "SC Freiburg Amateure"},
    {"1.FC Saarbr\xFC" "cken", "1.FC Saarbr\xFC" "cken Amateure"},
    {"SSV Ulm 1846", "SSV Ulm 1846 Amateure"},
    {"SpVgg Unterhaching", "SpVgg Unterhaching Amateure"},
    {"VfB Leipzig", "VfB Leipzig Amateure"},
    {"VfL Wolfsburg", "VfL Wolfsburg Amateure"},
    {"C.D. Castell\xF3n", "C.D. Castell\xF3n B"},
    {"C.D. Badajoz", "C.D. Badajoz B"},
    {"C.D. Logro\xF1\xE9s", "C.D. Logro\xF1\xE9s B"},
    {"C.D. Ourense", "C.D. Ourense B"},
    {"C\xF3rdoba C.F.", "C\xF3rdoba C.F. B"},
    {"Cultural Leonesa", "Cultural Leonesa B"},
    {"Elche C.F.", "Elche C.F. B"},
    {"Levante U.D.", "Levante U.D. B"},
    {"Real Uni\xF3n de Ir\xFAn", "Real Uni\xF3n de Ir\xFAn B"},
    {"Recreativo de Huelva", "Recreativo de Huelva B"},
    {"Fortuna D\xFCsseldorf", "Fortuna D\xFCsseldorf ii"},
    {"sg hoechst", "sg hoechst ii"},
    {"fsv mainz 05", "fsv mainz 05 ii"},
    {"stuttgarter kickers", "stuttgarter kickers ii"},
}};

// Walks the club entries in list order and returns the global of the matching entry with the given
// number, counted from 0: occurrence 1 gives the second. Null when there are not that many.
std::int32_t* nth_club_global(const char* name, int occurrence)
{
    for (const INDEX_ENTRY& entry : index_entries(INDEX_FAMILY::club)) {
        // An entry that only carries a check has no global to return, so it must not use up an
        // occurrence.
        if (!entry.global) continue;
        for (const char* lookup : entry.names)
            if (lookup && index_names_match(lookup, name)) {
                if (occurrence-- == 0) return entry.global;
                // Leaves the names of this entry, so one with two matching names counts once.
                break;
            }
    }
    return nullptr;
}

// Holds addresses, not ids, so that a pair follows its clubs when the index globals are rebuilt or
// remapped. A side whose name has no entry is null.
struct PAIR_GLOBALS {
    std::int32_t* parent;
    std::int32_t* b_club;
};

// Resolved once and kept, which is enough because the name table is constant and only the values
// behind the addresses change. The order is that of the table.
const std::vector<PAIR_GLOBALS>& pair_globals()
{
    static const std::vector<PAIR_GLOBALS> globals = [] {
        std::vector<PAIR_GLOBALS> found;
        for (std::size_t i = 0; i < affiliated_pair_names.size(); ++i) {
            int occurrence = 0;
            // Counts the earlier rows with the same parent. The second C.D. Badajoz row gets 1, so
            // it takes the second global of both the parent and the B club; this relies on a
            // repeated row repeating the whole pair.
            for (std::size_t j = 0; j < i; ++j)
                if (index_names_match(affiliated_pair_names[j][0], affiliated_pair_names[i][0])) ++occurrence;
            found.push_back({nth_club_global(affiliated_pair_names[i][0], occurrence),
                             nth_club_global(affiliated_pair_names[i][1], occurrence)});
        }
        return found;
    }();
    return globals;
}

// Refills one static list with the present ids and hands out a view of it. The list keeps its
// size, so an earlier view stays valid but shows the new ids after the next call; a caller that
// needs the old ones must copy them.
std::span<const AFFILIATED_PAIR> current_pairs()
{
    static std::vector<AFFILIATED_PAIR> pairs;
    const std::vector<PAIR_GLOBALS>& globals = pair_globals();
    pairs.resize(globals.size());
    // -1 stands both for a side without a global and for a global whose club was not found.
    for (std::size_t i = 0; i < globals.size(); ++i)
        pairs[i] = {globals[i].parent ? *globals[i].parent : -1, globals[i].b_club ? *globals[i].b_club : -1};
    return pairs;
}

// The global is read at the moment of the call, so an id kept by a caller can go stale when the
// index globals are rebuilt. -1 means that the record was not found.
std::int32_t named_global(NAMED_RECORD record)
{
    switch (record) {
    case NAMED_RECORD::spain: return SPAIN;
    case NAMED_RECORD::germany: return GERMANY;
    case NAMED_RECORD::portugal: return PORTUGAL;
    case NAMED_RECORD::norway: return NORWAY;
    case NAMED_RECORD::italy: return ITALY;
    case NAMED_RECORD::brazil: return BRAZIL;
    case NAMED_RECORD::argentina: return ARGENTINA;
    case NAMED_RECORD::oceania: return OCEANIA;
    case NAMED_RECORD::africa: return AFRICA;
    case NAMED_RECORD::colour_black: return COLOUR_BLACK;
    case NAMED_RECORD::colour_white: return COLOUR_WHITE;
    case NAMED_RECORD::colour_grey_1: return COLOUR_GREY_1;
    case NAMED_RECORD::colour_grey_2: return COLOUR_GREY_2;
    case NAMED_RECORD::colour_grey_3: return COLOUR_GREY_3;
    case NAMED_RECORD::colour_gold: return COLOUR_GOLD;
    case NAMED_RECORD::colour_yellow_1: return COLOUR_YELLOW_1;
    case NAMED_RECORD::colour_yellow_2: return COLOUR_YELLOW_2;
    case NAMED_RECORD::colour_amber: return COLOUR_AMBER;
    case NAMED_RECORD::colour_green_1: return COLOUR_GREEN_1;
    case NAMED_RECORD::colour_green_2: return COLOUR_GREEN_2;
    case NAMED_RECORD::colour_green_3: return COLOUR_GREEN_3;
    case NAMED_RECORD::colour_green_4: return COLOUR_GREEN_4;
    case NAMED_RECORD::colour_green_5: return COLOUR_GREEN_5;
    case NAMED_RECORD::colour_blue_1: return COLOUR_BLUE_1;
    case NAMED_RECORD::colour_blue_2: return COLOUR_BLUE_2;
    case NAMED_RECORD::colour_blue_3: return COLOUR_BLUE_3;
    case NAMED_RECORD::colour_blue_4: return COLOUR_BLUE_4;
    case NAMED_RECORD::colour_blue_5: return COLOUR_BLUE_5;
    case NAMED_RECORD::colour_cyan_1: return COLOUR_CYAN_1;
    case NAMED_RECORD::colour_cyan_2: return COLOUR_CYAN_2;
    case NAMED_RECORD::colour_purple_1: return COLOUR_PURPLE_1;
    case NAMED_RECORD::colour_purple_2: return COLOUR_PURPLE_2;
    case NAMED_RECORD::colour_purple_3: return COLOUR_PURPLE_3;
    case NAMED_RECORD::colour_purple_4: return COLOUR_PURPLE_4;
    case NAMED_RECORD::colour_pink: return COLOUR_PINK;
    case NAMED_RECORD::colour_red_1: return COLOUR_RED_1;
    case NAMED_RECORD::colour_red_2: return COLOUR_RED_2;
    case NAMED_RECORD::colour_red_3: return COLOUR_RED_3;
    case NAMED_RECORD::colour_red_4: return COLOUR_RED_4;
    case NAMED_RECORD::colour_orange_1: return COLOUR_ORANGE_1;
    case NAMED_RECORD::colour_orange_2: return COLOUR_ORANGE_2;
    case NAMED_RECORD::colour_brown_1: return COLOUR_BROWN_1;
    case NAMED_RECORD::colour_brown_2: return COLOUR_BROWN_2;
    case NAMED_RECORD::count: break;
    }
    return -1;
}

}  // namespace

// Made on first use, so a replacement can be installed during another file's static initialisation
// without depending on the order.
NAMES_SEAM& names_seam()
{
    static NAMES_SEAM seam;
    return seam;
}

void reset_names_seam() { names_seam() = NAMES_SEAM{}; }

int seam_get_staff_name(const STAFF* person, int format, char* buffer, int length)
{
    if (names_seam().get_staff_name) return names_seam().get_staff_name(person, format, buffer, length);
    if (!buffer || length < 1) return 0;
    // Emptied before the person is looked at, so a null person leaves an empty string rather than
    // old text.
    buffer[0] = '\0';
    if (!person) return 0;
    // get_staff_name takes a 16-bit length. An uncapped 40000 would arrive as -25536; here it
    // becomes 32767.
    const int capped = length > INT16_MAX ? INT16_MAX : length;
    return get_staff_name(person, buffer, static_cast<std::int16_t>(capped), static_cast<std::uint8_t>(format));
}

int seam_is_foreigner_for_nation(const STAFF& person, std::int32_t nation_id, int rules_flag)
{
    if (names_seam().is_foreigner_for_nation) return names_seam().is_foreigner_for_nation(person, nation_id, rules_flag);
    const NATION* nation = database_tables().nations.get(nation_id);
    // An id without a nation record makes the person a foreigner, since nobody can belong to it.
    return nation ? is_foreigner_for_nation(&person, nation, rules_flag) : 1;
}

void seam_build_index_globals()
{
    if (names_seam().build_index_globals)
        names_seam().build_index_globals();
    else
        build_index_globals();
}

// Gives false where seam_build_index_globals, on the game's own routine, would end the game. A
// replacement returns no result, so with one set the answer is true whatever it found.
bool seam_try_build_index_globals()
{
    if (!names_seam().build_index_globals) return try_build_index_globals(database_tables());
    names_seam().build_index_globals();
    return true;
}

int seam_language_names_file_exists(LANGUAGE_ID language)
{
    if (names_seam().language_names_file_exists) return names_seam().language_names_file_exists(language);
    return language_names_file_exists(language);
}

std::int32_t seam_named_record(NAMED_RECORD record)
{
    if (names_seam().named_record) return names_seam().named_record(record);
    return named_global(record);
}

std::span<const AFFILIATED_PAIR> seam_affiliated_pairs()
{
    if (names_seam().affiliated_pairs) return names_seam().affiliated_pairs();
    return current_pairs();
}

// Finds the first pair that has the club on either side. The pair is written only when the answer
// is true, and its other side may still be -1.
bool seam_affiliated_pair_of(std::int32_t club, AFFILIATED_PAIR& pair)
{
    // Turning negative ids away here keeps an unknown club (-1) from matching the first pair with
    // an unset side.
    if (club < 0) return false;
    if (names_seam().affiliated_pairs) {
        for (const AFFILIATED_PAIR& p : names_seam().affiliated_pairs())
            if ((p.b_club >= 0 && p.b_club == club) || (p.parent >= 0 && p.parent == club)) {
                pair = p;
                return true;
            }
        return false;
    }
    // The club is a link (0 or more): a side of the pair that is missing or unset (-1) never matches it.
    for (const PAIR_GLOBALS& globals : pair_globals()) {
        // Compares through the globals directly, so the static list behind current_pairs is not
        // refilled and views already handed out keep their ids.
        if ((globals.b_club && *globals.b_club == club) || (globals.parent && *globals.parent == club)) {
            pair = {globals.parent ? *globals.parent : -1, globals.b_club ? *globals.b_club : -1};
            return true;
        }
    }
    return false;
}

namespace {

// The full names a pair's clubs go by, side 0 the parents, 1 the B clubs: the pairs' names and, as the pairs'
// globals find their clubs, every other name of the club's index entry ("FC Bayern M\xFCnchen Amateure" for
// the pair's "Bayern M\xFCnchen Amateure").
const std::vector<const char*>& pair_club_names(int side)
{
    // Built once, from names alone. A name can be in a list more than once, which changes nothing
    // for the search in among. The side is used as an index unchecked and must be 0 or 1.
    static const std::array<std::vector<const char*>, 2> names = [] {
        std::array<std::vector<const char*>, 2> found;
        for (const auto& pair : affiliated_pair_names)
            for (int k = 0; k < 2; ++k) {
                const char* name = pair[static_cast<std::size_t>(k)];
                found[static_cast<std::size_t>(k)].push_back(name);
                // Each entry with the name is taken, not just the first, along with all its names;
                // names found this way are not looked up in turn.
                for (const INDEX_ENTRY& entry : index_entries(INDEX_FAMILY::club))
                    if (std::any_of(entry.names.begin(), entry.names.end(), [&](const char* lookup) { return lookup && index_names_match(lookup, name); }))
                        for (const char* lookup : entry.names)
                            if (lookup) found[static_cast<std::size_t>(k)].push_back(lookup);
            }
        return found;
    }();
    return names[static_cast<std::size_t>(side)];
}

// Matches as the index does: A-Z are equal in either case, but an accented letter must be the same
// byte.
bool among(const char* club_name, const std::vector<const char*>& names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return index_names_match(club_name, name); });
}

}  // namespace

// Goes by name alone, so it can be asked before any id is known: "real madrid c.f. b" is accepted
// even if the database has no such club.
bool is_affiliated_reserve_name(const char* club_name) { return among(club_name, pair_club_names(1)); }

bool is_affiliated_pair_name(const char* club_name)
{
    return among(club_name, pair_club_names(0)) || among(club_name, pair_club_names(1));
}

std::int32_t seam_blank_common_name()
{
    if (names_seam().blank_common_name) return names_seam().blank_common_name();
    const PERSON_NAME* name = get_blank_common_name();
    // Without a blank common name the answer is -1, the same value as for an index global that was
    // not found.
    return name ? name->id : -1;
}
