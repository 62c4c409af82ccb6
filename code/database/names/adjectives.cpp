/*
 * Writes the adjective of a region, continent or nation into the caller's buffer, inflected for
 * the noun it will qualify. The form code and language go through get_adjective_form_slot to a
 * slot, the slot picks a column of a gendered row, and the text is copied with its terminator.
 * Where no column fits, regions fall back to a text from format_message, continents and nations to
 * the text stored in their record. Continents and nations are recognised by comparing their id
 * with global ids, so those must be set before a lookup can find the right row.
 */
#include "code/database/names/adjectives.h"

#include <algorithm>
#include <cstring>

#include "code/database/names/index_globals.h"

namespace {

// Form code 1..35 to slot, for Italian, Spanish and Portuguese.
constexpr std::uint8_t italian_slots[35] = {2, 3, 0, 2, 2, 3, 0, 0, 2, 0, 0, 0, 1, 1, 0, 1, 2, 3,
                                            0, 3, 0, 0, 0, 2, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0};
// Slots here run from 1 to 4, one above the column they pick, whereas the Italian and Portuguese
// ones start at 0. Form 20 holds 4, which gendered_form turns into spanish[3], so region 1 gives
// "Africanas".
constexpr std::uint8_t spanish_slots[35] = {2, 3, 2, 2, 1, 3, 2, 1, 2, 2, 3, 1, 3, 3, 1, 3, 2, 3,
                                            2, 4, 1, 1, 1, 2, 2, 1, 3, 2, 1, 1, 1, 1, 3, 2, 2};
// Slots are plain column indexes, 0 to 3. One form can differ in gender between languages, since
// the noun does: form 2 is 3 in Italian (f.pl) but 2 here (m.pl), so values cannot be carried over
// from another table.
constexpr std::uint8_t portuguese_slots[35] = {1, 2, 1, 1, 0, 1, 1, 1, 1, 1, 2, 0, 2, 3, 1, 2, 2, 3,
                                               1, 3, 0, 0, 0, 1, 1, 0, 2, 1, 0, 0, 0, 0, 1, 1, 0};

using FORMS = std::array<const char*, 4>;

// Italian m.sg, m.pl, f.sg, f.pl; Spanish m.sg, f.sg, m.pl, f.pl; Portuguese m.sg, f.sg, m.pl, f.pl.
struct GENDERED_ROW {
    // Column 1 is the masculine plural here but the feminine singular in the two arrays below:
    // "Africani" against "Africana" for region 1. An index is therefore valid for one language
    // alone.
    FORMS italian;
    FORMS spanish;
    FORMS portuguese;
};

// Repeats a phrase that does not inflect in the four columns. Columns left null would make
// gendered_form return null and send the caller to its fallback text.
#define SAME4(text) {text, text, text, text}

// Row r belongs to region r + 1, in the same order as region_keys. continent_rows copies rows 0,
// 1, 8, 9 and 11 by position, so moving a row here changes that table too. Literals are split
// after \xE9 or \xF1 where the next letter is a to f, because a hex escape would otherwise take
// that letter as another digit.
const GENDERED_ROW region_rows[14] = {
    {{"Africano", "Africani", "Africana", "Africane"}, {"Africano", "Africana", "Africanos", "Africanas"},
     {"Africano", "Africana", "Africanos", "Africanas"}},
    {{"Asiatico", "Asiatici", "Asiatica", "Asiatiche"}, {"Asi\xE1tico", "Asi\xE1tica", "Asi\xE1ticos", "Asi\xE1ticas"},
     {"Asi\xE1tico", "Asi\xE1tica", "Asi\xE1ticos", "Asi\xE1ticas"}},
    {{"Caraibico", "Caraibici", "Caraibica", "Caraibiche"}, {"Caribe\xF1o", "Caribe\xF1" "a", "Caribe\xF1os", "Caribe\xF1" "as"},
     {"Caribenho", "Caribenha", "Caribenhos", "Caribenhas"}},
    {{"Centro Americano", "Centro Americani", "Centro Americana", "Centro Americane"},
     {"Centroamericano", "Centroamericana", "Centroamericanos", "Centroamericanas"},
     {"Centro-Americano", "Centro-Americana", "Centro-Americanos", "Centro-Americanas"}},
    {{"Centro Europeo", "Centro Europei", "Centro Europea", "Centro Europee"},
     {"Centroeuropeo", "Centroeuropea", "Centroeuropeos", "Centroeuropeas"},
     {"Centro-Europeu", "Centro-Europeia", "Centro-Europeus", "Centro-Europeias"}},
    {{"Est Europeo", "Est Europei", "Est Europea", "Est Europee"},
     {"Europeo del Este", "Europea del Este", "Europeos del Este", "Europeas del Este"},
     {"Leste-Europeu", "Leste-Europeia", "Leste-Europeus", "Leste-Europeias"}},
    {{"Medio Orientale", "Medio Orientali", "Medio Orientale", "Medio Orientali"}, SAME4("De Oriente Medio"),
     {"M\xE9" "dio Oriental", "M\xE9" "dio Oriental", "M\xE9" "dio Orientais", "M\xE9" "dio Orientais"}},
    {{"Nord Africano", "Nord Africani", "Nord Africana", "Nord Africane"},
     {"Norteafricano", "Norteafricana", "Norteafricanos", "Norteafricanas"},
     {"Norte Africano", "Norte Africana", "Norte Africanos", "Norte Africanas"}},
    {{"Nord Americano", "Nord Americani", "Nord Americana", "Nord Americane"},
     {"Norteamericano", "Norteamericana", "Norteamericanos", "Norteamericanas"},
     {"Norte Americano", "Norte Americana", "Norte Americanos", "Norte Americanas"}},
    {{"Oceanico", "Oceanici", "Oceanica", "Oceaniche"}, {"Oce\xE1nico", "Oce\xE1nica", "Oce\xE1nicos", "Oce\xE1nicas"},
     {"Oce\xE2nico", "Oce\xE2nica", "Oce\xE2nicos", "Oce\xE2nicas"}},
    {{"Scandinavo", "Scandinavi", "Scandinava", "Scandinave"}, {"Escandinavo", "Escandinava", "Escandinavos", "Escandinavas"},
     {"Escandinavo", "Escandinava", "Escandinavos", "Escandinavas"}},
    {{"Sud Americano", "Sud Americani", "Sud Americana", "Sud Americane"},
     {"Sudamericano", "Sudamericana", "Sudamericanos", "Sudamericanas"},
     {"Sul Americano", "Sul Americana", "Sul Americanos", "Sul Americanas"}},
    {{"Sud Europeo", "Sud Europei", "Sud Europea", "Sud Europee"}, SAME4("De Europa del Sur"),
     {"Sul Europeu", "Sul Europeia", "Sul Europeus", "Sul Europeias"}},
    {{"Britannico & Irlandese", "Britannici & Irlandesi", "Britannica & Irlandese", "Britanniche & Irlandesi"},
     SAME4("De las islas brit\xE1nicas"), {"RU & Irland\xEAs", "RU & Irlandesa", "RU & Irlandeses", "RU & Irlandesas"}},
};

// Africa, Asia, Europe, North America, Oceania, then every other continent.
const GENDERED_ROW continent_rows[6] = {
    region_rows[0], region_rows[1],
    {{"Europeo", "Europei", "Europea", "Europee"}, {"Europeo", "Europea", "Europeos", "Europeas"},
     {"Europeu", "Europeia", "Europeus", "Europeias"}},
    region_rows[8], region_rows[9], region_rows[11],
};

#undef SAME4

struct REGION_KEYS {
    const char* name;
    const char* adjective;
};
// Indexed by region - 1 like region_rows, so both tables must change together: region 9 reads
// entry 8 in each. The texts go to format_message as its format, and the two of region 3 contain a
// %s that needs an argument.
const REGION_KEYS region_keys[14] = {
    {"Africa", "African"},
    {"Asia", "Asian"},
    {"Caribbean<%s COMMENT Region as in Europe>", "Caribbean<%s COMMENT Regionality as in European>"},
    {"Central America", "Central American"},
    {"Central Europe", "Central European"},
    {"Eastern Europe", "Eastern European"},
    {"Middle East", "Middle Eastern"},
    {"North Africa", "North African"},
    {"North America", "North American"},
    {"Oceania", "Oceanic"},
    {"Scandinavia", "Scandinavian"},
    {"South America", "South American"},
    {"Southern Europe", "Southern European"},
    {"UK & Ireland", "UK & Irish"},
};

bool is_romance(LANGUAGE_ID language)
{
    // French is left out because GENDERED_ROW has no column for it; get_region_adjective_in tests
    // for it separately.
    return language == LANGUAGE_ITALIAN || language == LANGUAGE_SPANISH || language == LANGUAGE_PORTUGUESE;
}

// The text of a slot in a gendered row of the language, or null when the slot has no column.
const char* gendered_form(const GENDERED_ROW& row, LANGUAGE_ID language, std::uint8_t slot)
{
    // The bounds tests also catch no_adjective_slot (255), which gives null. Spanish slots are one
    // too high for the array, so slot 2 reads spanish[1]; slot 0 is accepted as the masculine
    // singular too.
    switch (language) {
    case LANGUAGE_ITALIAN: return slot < 4 ? row.italian[slot] : nullptr;
    case LANGUAGE_SPANISH: return slot == 0 ? row.spanish[0] : slot <= 4 ? row.spanish[slot - 1] : nullptr;
    case LANGUAGE_PORTUGUESE: return slot < 4 ? row.portuguese[slot] : nullptr;
    default: return nullptr;
    }
}

void copy_text(char* buffer, std::int32_t length, const char* text)
{
    // One byte is kept for the terminator: with length 50 at most 49 bytes of text are copied and
    // the rest is cut. The length must be at least 1, since the subtraction is done on an unsigned
    // value.
    const std::size_t capacity = static_cast<std::size_t>(length) - 1;
    const std::size_t size = std::min(std::strlen(text), capacity);
    std::memcpy(buffer, text, size);
    buffer[size] = '\0';
}

template <std::size_t N>
void copy_field(char* buffer, std::int32_t length, const char (&field)[N])
{
    // A record field may fill its N bytes without a terminator, so the scan stops at N where
    // strlen would run on into the next field.
    const std::size_t size = std::min({strnlen(field, N), static_cast<std::size_t>(length) - 1});
    std::memcpy(buffer, field, size);
    buffer[size] = '\0';
}

// Empties a given buffer; true when the call may go on.
bool begin(char* buffer, std::int32_t length, std::int32_t minimum)
{
    // Done before the length is looked at, so a refused call still leaves an empty string. A
    // buffer that is not null must therefore have room for one byte, whatever length is passed.
    if (buffer) buffer[0] = '\0';
    // The length is judged by its low 16 bits as a signed number: 32767 passes, while 40000 turns
    // into -25536 and is refused.
    return buffer && static_cast<std::int16_t>(length) >= minimum;
}

const NATION_ADJECTIVES* row_of(const NATION& nation)
{
    // The id is read through the row's pointer on each call, so a later change of the global takes
    // effect here. A negative global matches nothing, and the first matching row wins.
    for (const NATION_ADJECTIVES& row : nation_adjective_rows()) {
        if (*row.nation >= 0 && *row.nation == nation.id) return &row;
    }
    return nullptr;
}

}  // namespace

std::uint8_t get_adjective_form_slot(std::int8_t form, LANGUAGE_ID language)
{
    // Also keeps form - 1 inside the 35-entry tables. Forms 0 and -1 end here, which sends the
    // callers to their fallback text.
    if (form < 1 || form > 35) return no_adjective_slot;
    const std::size_t k = static_cast<std::size_t>(form - 1);
    switch (language) {
    case LANGUAGE_GERMAN:
    case LANGUAGE_DANISH:
    case LANGUAGE_DUTCH:
    case LANGUAGE_NORWEGIAN:
    // These languages have two slots: forms 12 and 13 give 1, the rest 0.
    // get_nationality_adjective_in reads slot 1 as the noun for a person in Danish and Swedish.
    case LANGUAGE_SWEDISH: return form == 12 || form == 13 ? 1 : 0;
    case LANGUAGE_ITALIAN: return italian_slots[k];
    case LANGUAGE_SPANISH: return spanish_slots[k];
    case LANGUAGE_PORTUGUESE: return portuguese_slots[k];
    default: return no_adjective_slot;
    }
}

std::int32_t get_region_adjective(std::int8_t region, char* buffer, std::int32_t length, std::int8_t form)
{
    return get_region_adjective_in(get_language(), region, buffer, length, form);
}

std::int32_t get_region_adjective_in(LANGUAGE_ID language, std::int8_t region, char* buffer, std::int32_t length,
                                     std::int8_t form)
{
    // begin comes first so that the buffer is emptied even when the region is out of range.
    if (!begin(buffer, length, 100) || region < 1 || region > 14) return 0;
    const std::size_t r = static_cast<std::size_t>(region - 1);
    // Region 8 with form 1 in Spanish takes row 7 and slot 2, hence spanish[1], "Norteafricana".
    // Form 0 enters too but has no slot, so it gets null and goes on below.
    if (form != -1 && is_romance(language)) {
        // A form without a column falls to the translated text below.
        if (const char* text = gendered_form(region_rows[r], language, get_adjective_form_slot(form, language))) {
            copy_text(buffer, length, text);
            return 1;
        }
    }
    const std::size_t capacity = static_cast<std::size_t>(static_cast<std::int16_t>(length));
    if (language == LANGUAGE_FRENCH || is_romance(language)) {
        const char* key = region == 3 ? "Caribbean" : form == -1 ? region_keys[r].adjective : region_keys[r].name;
        format_message(buffer, capacity, key);
    } else {
        const char* key = form == -1 ? region_keys[r].name : region_keys[r].adjective;
        // The keys of region 3 used in this branch hold a %s, so one argument is passed for it;
        // the other keys take none. The French and Romance branch uses a plain "Caribbean" and
        // needs no argument.
        if (region == 3) format_message(buffer, capacity, key, "");
        else format_message(buffer, capacity, key);
    }
    return 1;
}

std::int8_t get_region_grammar_attribute(std::int8_t region) { return get_region_grammar_attribute_in(get_language(), region); }

std::int8_t get_region_grammar_attribute_in(LANGUAGE_ID language, std::int8_t region)
{
    // Languages other than Portuguese get 0 for any region. In Portuguese a region outside 1 to 14
    // is not refused but gets the default, 1.
    if (language != LANGUAGE_PORTUGUESE) return 0;
    switch (region) {
    case 1: return 4;
    case 3: return 3;
    case 7:
    case 14: return 0;
    default: return 1;
    }
}

std::int32_t get_continent_adjective(const CONTINENT* continent, char* buffer, std::int32_t length, std::int8_t form)
{
    return get_continent_adjective_in(get_language(), continent, buffer, length, form);
}

std::int32_t get_continent_adjective_in(LANGUAGE_ID language, const CONTINENT* continent, char* buffer, std::int32_t length,
                                        std::int8_t form)
{
    if (!begin(buffer, length, 50) || !continent) return 0;
    if (form != 0 && is_romance(language)) {
        const std::int32_t id = continent->id;
        // A continent that matches none of the five ids keeps row 5, the South American one.
        std::size_t row = 5;
        // The order must follow continent_rows, because the position of the match becomes the row:
        // EUROPE at position 2 selects "Europeo".
        const std::int32_t recognised[] = {AFRICA, ASIA, EUROPE, NORTH_AMERICA, OCEANIA};
        for (std::size_t k = 0; k < std::size(recognised); ++k) {
            // A global that was not found is -1, and the first test keeps it from matching a
            // continent whose id is also -1.
            if (recognised[k] >= 0 && recognised[k] == id) {
                row = k;
                break;
            }
        }
        if (const char* text = gendered_form(continent_rows[row], language, get_adjective_form_slot(form, language))) {
            copy_text(buffer, length, text);
            return 1;
        }
    }
    copy_field(buffer, length, continent->adjective);
    return 1;
}

std::int32_t get_nationality_adjective(const NATION* nation, char* buffer, std::int32_t length, std::int8_t form)
{
    return get_nationality_adjective_in(get_language(), nation, buffer, length, form);
}

std::int32_t get_nationality_adjective_in(LANGUAGE_ID language, const NATION* nation, char* buffer, std::int32_t length,
                                          std::int8_t form)
{
    if (!begin(buffer, length, 50) || !nation) return 0;
    const char* text = nullptr;
    if (form != 0) {
        // German, Dutch and Norwegian get a slot as well but have no case in the switch, so their
        // text stays null and the stored nationality is used.
        const std::uint8_t slot = get_adjective_form_slot(form, language);
        if (const NATION_ADJECTIVES* row = row_of(*nation)) {
            switch (language) {
            case LANGUAGE_ITALIAN: text = slot < 4 ? row->italian[slot] : nullptr; break;
            case LANGUAGE_SPANISH: text = slot == 0 ? row->spanish[0] : slot <= 4 ? row->spanish[slot - 1] : nullptr; break;
            case LANGUAGE_PORTUGUESE: text = slot < 4 ? row->portuguese[slot] : nullptr; break;
            // Form 12 gives slot 1 and so the noun for a person; form 1 gives slot 0 and leaves
            // the text null.
            case LANGUAGE_DANISH: text = slot == 1 ? row->danish : nullptr; break;
            case LANGUAGE_SWEDISH: text = slot == 1 ? row->swedish : nullptr; break;
            default: break;
            }
        }
    }
    // A row may hold null or an empty string for a form it lacks. Both lead to the record's own
    // nationality, and the call still returns 1.
    if (text && text[0] != '\0') copy_text(buffer, length, text);
    else copy_field(buffer, length, nation->nationality);
    return 1;
}
