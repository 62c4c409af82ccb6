/*
 * Answers yes-or-no questions about nations, clubs and people by comparing record ids with the
 * index globals, and supplies language names and a sorted region list. The nationality tests go
 * through small helpers that turn null records and missing globals into "no match". The foreigner
 * test builds on the EU test and, for one nation, on the contract service, so its answer can
 * depend on a person's contract. The globals must be set before the nation and club tests mean
 * anything. The last two functions return static storage, so a caller that needs a result for
 * longer must copy it.
 */
#include "code/database/names/nationality.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/langlib.h"
#include "base/utils.h"
#include "code/database/names/adjectives.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"
#include "code/database/names/index_globals.h"

std::uint8_t new_fifa_rules_flag = 0;

namespace {


// The check on the global matters because an unset link and a missing nation are both -1; without
// it a person with no second nation would match any nation the database lacks.
bool is(std::int32_t id, std::int32_t global) { return global >= 0 && id == global; }

std::int32_t id_of(const NATION* nation) { return nation ? nation->id : -1; }

const NATION* nation_of(RECORD_LINK link) { return database_tables().nations.get(link); }

// Only the value 2 counts as EU status; an unresolved nation gives false.
bool nation_has_eu_status(RECORD_LINK link)
{
    const NATION* nation = nation_of(link);
    return nation && nation->eu_status == 2;
}

bool is_british_isles(std::int32_t id)
{
    return is(id, ENGLAND) || is(id, SCOTLAND) || is(id, REPUBLIC_OF_IRELAND) || is(id, WALES) || is(id, NORTHERN_IRELAND);
}

}  // namespace


// With no destination this gives the general status: an EU nation as first or second nationality,
// or Swiss first nationality. A destination can widen that for Germany, Italy and Denmark, where
// only the first nationality is looked at.
int has_eu_status_for_nation(const STAFF* person, const NATION* destination)
{
    if (!person) return 0;
    const RECORD_LINK nation = person->nation;
    if (nation_has_eu_status(nation) || is(nation, SWITZERLAND) || nation_has_eu_status(person->second_nation)) return 1;
    if (!destination) return 0;
    const std::int32_t to = destination->id;
    // For Germany a first nation anywhere on the European continent is enough, whatever its
    // eu_status.
    if (is(to, GERMANY)) {
        const NATION* record = nation_of(nation);
        return record && is(record->continent, EUROPE) ? 1 : 0;
    }
    // With Italy as destination the answer is 1 for anyone who gets this far.
    if (is(to, ITALY)) return 1;
    if (is(to, DENMARK)) return is(nation, ICELAND) || is(nation, NORWAY) || is(nation, LIECHTENSTEIN) ? 1 : 0;
    return 0;
}

int club_nation_is_eu(const CLUB* club) { return club && nation_has_eu_status(club->nation) ? 1 : 0; }

// Returns 1 for a foreigner, and also when either record is null. Holding the nation as first or
// second nationality settles it at once. With rules_flag 0 nothing else is considered; otherwise
// the exemptions below are tried in turn, and a person who fits none of them is a foreigner.
int is_foreigner_for_nation(const STAFF* person, const NATION* nation, int rules_flag)
{
    if (!nation) return 1;
    if (!person) return 1;
    const std::int32_t in = nation->id;
    const RECORD_LINK own = person->nation;
    const RECORD_LINK second = person->second_nation;
    if (in == own || in == second) return 0;
    if (!rules_flag) return 1;
    // Either nationality can satisfy this group, while the Australia and New Zealand test and the
    // Italy test below look at the first nationality alone.
    if (is_british_isles(in) && (is_british_isles(own) || is_british_isles(second))) return 0;
    if ((is(in, AUSTRALIA) || is(in, NEW_ZEALAND)) && (is(own, AUSTRALIA) || is(own, NEW_ZEALAND))) return 0;
    if (is(in, ITALY) && is(own, UKRAINE)) return 0;
    // Portugal: a non-EU player whose main contract began before 1998 keeps his old standing.
    if (is(in, PORTUGAL) && !has_eu_status_for_nation(person, nullptr)) {
        // Without a contract service or a contract there is no start date to go by, and the person
        // stays a foreigner. A start year of 1997 gives 0, 1998 gives 1.
        const CONTRACT_MANAGER_SERVICES* contracts = find_service<CONTRACT_MANAGER_SERVICES>();
        const STAFF_CONTRACT* contract = contracts ? contracts->get_contract(*person) : nullptr;
        if (contract && contract->start_date.year < 1998) return 0;
    }
    return 1;
}

// The order decides the answer. The flag wins even for a null nation, Brazil is accepted before
// the continent test that would turn it down, and the four named exceptions are removed before
// that test could accept them.
int nation_uses_european_transfer_rules(const NATION* nation)
{
    if (new_fifa_rules_flag == 1) return 1;
    if (!nation) return 0;
    const std::int32_t id = nation->id;
    if (is(id, BRAZIL)) return 1;
    if (nation->continent < 0 || is(id, ISRAEL) || is(id, TURKEY) || is(id, UKRAINE) || is(id, RUSSIA)) return 0;
    return is(nation->continent, EUROPE) ? 1 : 0;
}

int is_british_isles_nation(const NATION* nation) { return is_british_isles(id_of(nation)) ? 1 : 0; }

// The club must belong to Spain and be one of the listed clubs; a listed club missing from the
// database is skipped by is().
int is_basque_only_club(const CLUB* club)
{
    if (!club || club->nation < 0 || !is(club->nation, SPAIN)) return 0;
    const std::int32_t id = club->id;
    for (std::int32_t global :
         {ATHLETIC_CLUB_DE_BILBAO, ATHLETIC_CLUB_DE_BILBAO_B, AMURRIO_C_F_, C_D__AURRERA_VITORIA, BARAKALDO_C_F_,
          S_D__BEASAIN, BERMEO_CLUB, GERNIKA_CLUB, S_D__LEMONA, ELGOIBAR_C_D_, HERNANI_C_D_, ZALLA_U_C_,
          CULTURAL_DURANGO, S_D__AMOREBIETA, ARENAS_GETXO_BILBAO, AURRERA_ONDARROA_C_D_, BASKONIA_C_D_, SAN_PEDRO_U_D_,
          SANTURTZI_C_D_, SESTAO_RIVER_CLUB, TOLOSA_C_F_}) {
        if (is(id, global)) return 1;
    }
    return 0;
}

int is_melanesian_nation(const NATION* nation)
{
    const std::int32_t id = id_of(nation);
    return is(id, PAPUA_NEW_GUINEA) || is(id, SOLOMON_ISLANDS) || is(id, NEW_CALEDONIA) || is(id, FIJI) || is(id, VANUATU) ? 1 : 0;
}

int is_polynesian_nation(const NATION* nation)
{
    const std::int32_t id = id_of(nation);
    return is(id, TONGA) || is(id, AMERICAN_SAMOA) || is(id, TAHITI) || is(id, COOK_ISLANDS) || is(id, WESTERN_SAMOA) ? 1 : 0;
}

// The code is the position in the table, so the order of the entries is fixed and a new language
// belongs at the end. Codes 1 to 64 have an entry, 8 giving English and 64 Zulu; anything else, 0
// and negative codes included, falls back to entry 0.
const char* get_language_name(std::int32_t code)
{
    static constexpr const char* formats[] = {
        "Unknown<%s - COMMENT - language>",     "Albanian<%s - COMMENT - language>",   "Arabic<%s - COMMENT - language>",
        "Bulgarian<%s - COMMENT - language>",   "Chinese<%s - COMMENT - language>",    "Croatian<%s - COMMENT - language>",
        "Czech<%s - COMMENT - language>",       "Dutch<%s - COMMENT - language>",      "English<%s - COMMENT - language>",
        "Finnish<%s - COMMENT - language>",     "French<%s - COMMENT - language>",     "German<%s - COMMENT - language>",
        "Greek<%s - COMMENT - language>",       "Hebrew<%s - COMMENT - language>",     "Hungarian<%s - COMMENT - language>",
        "Italian<%s - COMMENT - language>",     "Japanese<%s - COMMENT - language>",   "Korean<%s - COMMENT - language>",
        "Polish<%s - COMMENT - language>",      "Portuguese<%s - COMMENT - language>", "Romanian<%s - COMMENT - language>",
        "Russian<%s - COMMENT - language>",     "Norwegian<%s - COMMENT - language>",  "Serbian<%s - COMMENT - language>",
        "Spanish<%s - COMMENT - language>",     "Turkish<%s - COMMENT - language>",    "Burmese<%s - COMMENT - language>",
        "Malay<%s - COMMENT - language>",       "Persian<%s - COMMENT - language>",    "Slovak<%s - COMMENT - language>",
        "Swedish<%s - COMMENT - language>",     "Icelandic<%s - COMMENT - language>",  "Danish<%s - COMMENT - language>",
        "Afrikaans<%s - COMMENT - language>",   "Albanian<%s - COMMENT - language>",   "Amharic<%s - COMMENT - language>",
        "Armenian<%s - COMMENT - language>",    "Azeri<%s - COMMENT - language>",      "Bangla<%s - COMMENT - language>",
        "Estonian<%s - COMMENT - language>",    "Georgian<%s - COMMENT - language>",   "Hindi<%s - COMMENT - language>",
        "Javanese<%s - COMMENT - language>",    "Khmer<%s - COMMENT - language>",      "Kyrgyz<%s - COMMENT - language>",
        "Lao<%s - COMMENT - language>",         "Latvian<%s - COMMENT - language>",    "Letzburgesch<%s - COMMENT - language>",
        "Lithuanian<%s - COMMENT - language>",  "Macedonian<%s - COMMENT - language>", "Malagasy<%s - COMMENT - language>",
        "Maltese<%s - COMMENT - language>",     "Sinhalese<%s - COMMENT - language>",  "Slovenian<%s - COMMENT - language>",
        "Somali<%s - COMMENT - language>",      "Swahili<%s - COMMENT - language>",    "Tajik<%s - COMMENT - language>",
        "Tamil<%s - COMMENT - language>",       "Thai<%s - COMMENT - language>",       "Uzbek<%s - COMMENT - language>",
        "Vietnamese<%s - COMMENT - language>",  "Mongol<%s - COMMENT - language>",     "Bosnian<%s - COMMENT - language>",
        "Ukrainian<%s - COMMENT - language>",   "Zulu<%s - COMMENT - language>",
    };
    static char name[128];
    const std::size_t index = code >= 1 && code < std::int32_t(std::size(formats)) ? std::size_t(code) : 0;
    format_message(name, formats[index], "");
    return name;
}

// Fetches the 14 texts first and then sorts the codes by them, so the comparison does no lookups
// of its own.
const std::int8_t* get_sorted_region_list(std::int8_t form)
{
    static std::array<std::int8_t, 14> regions;
    // One slot more than there are regions, so a region code indexes its text directly; slot 0
    // stays unused.
    std::array<std::string, 15> texts;
    for (int region = 1; region <= 14; ++region) {
        char text[200];
        get_region_adjective(static_cast<std::int8_t>(region), text, sizeof text, form);
        texts[std::size_t(region)] = text;
        regions[std::size_t(region - 1)] = static_cast<std::int8_t>(region);
    }
    // A stable sort keeps regions with equal texts in code order, because the list is refilled
    // from 1 to 14 on each call.
    std::stable_sort(regions.begin(), regions.end(), [&](std::int8_t a, std::int8_t b) {
        return compare_localised_text(texts[std::size_t(a)].c_str(), texts[std::size_t(b)].c_str(), 1) < 0;
    });
    return regions.data();
}
