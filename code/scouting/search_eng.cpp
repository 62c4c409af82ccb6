#include "code/scouting/search_eng.h"

#include <algorithm>
#include <cstring>

#include "base/report.h"
#include "base/utils.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

namespace {

const DATABASE_TABLES& db() { return database_tables(); }

template <std::size_t N>
bool field_contains(const char (&field)[N], const char* text)
{
    char copy[N + 1];
    std::memcpy(copy, field, N);
    copy[N] = '\0';
    return text_contains(copy, text) != 0;
}

bool nation_texts(std::int32_t id, const char* text)
{
    const NATION* nation = db().nations.get(id);
    return nation && nation_matches_text(nation, text);
}

bool continent_of(std::int32_t nation_id, const char* text)
{
    const NATION* nation = db().nations.get(nation_id);
    return nation && continent_matches_text(db().continents.get(nation->continent), text);
}

bool division_texts(const CLUB& club, const char* text)
{
    const CLUB_COMP* division = db().comps.get(club.division);
    return division && comp_matches_text(division, text);
}

// The kinds a search looks at: 3 always, 1 for non-players, 2 for players.
bool of_kind(const STAFF& person, int non_player)
{
    return person.kind == 3 || person.kind == (non_player ? 1 : 2);
}

int grievances(const STAFF& person)
{
    const CLUB* club = db().clubs.get(person.club);
    const STAFF_CONTRACT* contract = club ? service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(person, *club) : nullptr;
    return contract ? contract->grievances : 0;
}

using KEYWORD_TEST = bool (*)(const STAFF&, int non_player);

struct KEYWORD {
    const char* text;
    KEYWORD_TEST test;
};

const KEYWORD keywords[] = {
    {"No Club", [](const STAFF& p, int np) { return of_kind(p, np) && !db().clubs.get(p.club); }},
    {"Recurring",
     [](const STAFF& p, int) { return db().players.get(p.player) && service<INJURY_SERVICES>().get_knock_level(p) != 0; }},
    {"School", [](const STAFF& p, int np) { return of_kind(p, np) && p.age < 18; }},
    {"Retired", [](const STAFF& p, int np) { return of_kind(p, np) && service<PLAYER_PROFILE_SERVICES>().get_retirement_status(p) == 2; }},
    {"Retiring", [](const STAFF& p, int np) { return of_kind(p, np) && service<PLAYER_PROFILE_SERVICES>().get_retirement_status(p) == 1; }},
    {"Sedgeford",
     [](const STAFF& p, int np) {
         const PLAYER* player = db().players.get(p.player);
         return (p.kind == 3 || (!np && p.kind == 2)) && player && player->potential_ability > 160 &&
                player->current_ability > 140 && !db().clubs.get(p.club);
     }},
    {"awol", [](const STAFF& p, int) { return service<AWOL_CALLS>().is_awol(p); }},
    {"skive", [](const STAFF&, int) { return false; }},
    {"big club", [](const STAFF& p, int) { return (grievances(p) & 0x1) != 0; }},
    {"contract", [](const STAFF& p, int) { return (grievances(p) & 0x2) != 0; }},
    {"dislikes", [](const STAFF& p, int) { return (grievances(p) & 0x3800) != 0; }},
    {"homesick", [](const STAFF& p, int) { return (grievances(p) & 0x20000) != 0; }},
};

}  // namespace

int text_contains(const char* haystack, const char* needle)
{
    if (!haystack || !needle) {
        REPORT_ERROR();
        return 0;
    }
    const std::size_t length = std::strlen(needle), room = std::strlen(haystack);
    if (length > room) return 0;
    if (length == 0) return 1;
    for (std::size_t i = 0; i + length <= room; ++i)
        if (compare_localised_text(haystack + i, needle, 0, static_cast<int>(length)) == 0) return 1;
    return 0;
}

int continent_matches_text(const CONTINENT* continent, const char* text)
{
    if (!continent || !text) return 0;
    return field_contains(continent->name, text) || field_contains(continent->abbreviation, text) ||
           field_contains(continent->adjective, text) || field_contains(continent->alternative_name, text) ||
           field_contains(continent->second_alternative_name, text);
}

int nation_matches_text(const NATION* nation, const char* text)
{
    if (!nation || !text) return 0;
    return field_contains(nation->name, text) || field_contains(nation->short_name, text) ||
           field_contains(nation->abbreviation, text) || field_contains(nation->nationality, text);
}

int club_matches_text(const CLUB* club, const char* text)
{
    if (!club || !text) return 0;
    return field_contains(club->name, text) || field_contains(club->short_name, text);
}

int comp_matches_text(const CLUB_COMP* comp, const char* text)
{
    if (!comp || !text) return 0;
    return field_contains(comp->name, text) || field_contains(comp->short_name, text) ||
           field_contains(comp->abbreviation, text);
}

int person_name_matches_text(const STAFF* person, const char* text)
{
    if (!person || !text) return 0;
    char name[200];
    for (std::uint8_t form = 1; form <= 7; ++form)
        if (get_staff_name(person, name, sizeof name, form) && text_contains(name, text)) return 1;
    return 0;
}

SEARCH_ENGINE::SEARCH_ENGINE()
{
    results_.resize(static_cast<std::size_t>(std::max(db().staff.allocated(), db().clubs.allocated())));
}

bool SEARCH_ENGINE::ready() const
{
    if (results_.empty() || db().staff.size() == 0 || db().clubs.size() == 0 ||
        results_.size() < static_cast<std::size_t>(std::max(db().staff.size(), db().clubs.size()))) {
        REPORT_ERROR();
        return false;
    }
    return true;
}

void SEARCH_ENGINE::add(const void* record) { results_[static_cast<std::size_t>(count_++)] = record; }

void SEARCH_ENGINE::search_clubs(const char* text, int national)
{
    if (!text || !ready()) {
        if (!text) REPORT_ERROR();
        return;
    }
    count_ = 0;
    const std::int32_t examined = std::max(0, db().clubs.size() - db().nations.size());
    for (std::int32_t id = 0; id < examined; ++id) {
        const CLUB& club = db().clubs[id];
        if ((is_national_team(&club) != 0) != (national != 0)) continue;
        const NATION* nation = db().nations.get(club.nation);
        if (!nation || !db().continents.get(nation->continent)) continue;
        if (text[0] && !club_matches_text(&club, text) && !division_texts(club, text) && !nation_matches_text(nation, text) &&
            !continent_matches_text(db().continents.get(nation->continent), text))
            continue;
        add(&club);
    }
    std::sort(results_.begin(), results_.begin() + count_, [](const void* a, const void* b) {
        return compare_localised_text(static_cast<const CLUB*>(a)->short_name, static_cast<const CLUB*>(b)->short_name, 1) < 0;
    });
}

void SEARCH_ENGINE::search_people(const char* text, int non_player)
{
    if (!text || !ready()) {
        if (!text) REPORT_ERROR();
        return;
    }
    count_ = 0;
    const std::int32_t persons = db().staff.size();
    for (const KEYWORD& keyword : keywords)
        if (std::strcmp(text, keyword.text) == 0) {
            for (std::int32_t id = 0; id < persons; ++id)
                if (keyword.test(db().staff[id], non_player)) add(&db().staff[id]);
            return;
        }
    for (std::int32_t id = 0; id < persons; ++id) {
        const STAFF& person = db().staff[id];
        if (!of_kind(person, non_player)) continue;
        bool found = !text[0] || person_name_matches_text(&person, text) || nation_texts(person.nation, text) ||
                     continent_of(person.nation, text) || nation_texts(person.second_nation, text);
        if (!found) {
            if (const CLUB* club = db().clubs.get(person.club))
                found = club_matches_text(club, text) || division_texts(*club, text) || nation_texts(club->nation, text) ||
                        continent_of(club->nation, text);
        }
        if (found) add(&person);
    }
}
