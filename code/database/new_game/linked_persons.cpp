#include "code/database/records/database_tables.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/services/competitions.h"
#include "code/services/service_slot.h"
#include "code/database/squad_checks.h"

namespace {

STAFF_RUNTIME_INFO* runtime_of(const STAFF* person)
{
    if (!person || person->id < 0 || person->id >= database_tables().staff.count) return nullptr;
    auto& runtime = game_state().staff_runtime;
    return has_id(runtime, person->id) ? &at_id(runtime, person->id) : nullptr;
}

bool nation_in(std::int32_t nation, std::initializer_list<std::int32_t> ids)
{
    for (std::int32_t id : ids)
        if (id >= 0 && nation == id) return true;
    return false;
}

}  // namespace

void clear_staff_linked_person_slots(const STAFF* person)
{
    if (STAFF_RUNTIME_INFO* info = runtime_of(person)) {
        for (int slot = 0; slot < 2; ++slot) info->linked_person[slot] = info->linked_value[slot] = -1;
    }
}

void set_staff_linked_person(const STAFF* person, const STAFF* other, std::int32_t value)
{
    STAFF_RUNTIME_INFO* info = runtime_of(person);
    if (!info || !runtime_of(other)) return;
    const int slot = info->linked_person[0] == -1 ? 0 : 1;
    info->linked_person[slot] = other->id;
    info->linked_value[slot] = value;
}

void clear_staff_linked_person_slot(const STAFF* person, std::int32_t value)
{
    STAFF_RUNTIME_INFO* info = runtime_of(person);
    if (!info) return;
    for (int slot = 0; slot < 2; ++slot) {
        if (info->linked_value[slot] == value) {
            info->linked_person[slot] = info->linked_value[slot] = -1;
            return;
        }
    }
}

STAFF* get_staff_linked_person(const STAFF* person, std::int32_t value)
{
    STAFF_RUNTIME_INFO* info = runtime_of(person);
    if (!info) return nullptr;
    DATABASE_TABLES& tables = database_tables();
    for (int slot = 0; slot < 2; ++slot) {
        const std::int32_t id = info->linked_person[slot];
        if (info->linked_value[slot] == value && id != -1)
            return id >= 0 && id < tables.staff.count ? tables.staff.get(id) : nullptr;
    }
    return nullptr;
}

int check_club_season_dates(const CLUB* club)
{
    if (!club) return 0;
    const SEASON_SERVICES* seasons = find_service<SEASON_SERVICES>();
    return seasons ? seasons->get_club_season_dates(*club) : 1;
}

int club_is_not_argentine(const CLUB* club)
{
    return club && club->nation != no_link && !nation_in(club->nation, {ARGENTINA}) ? 1 : 0;
}

int club_is_not_argentine_french_or_croatian(const CLUB* club)
{
    return club && club->nation != no_link && !nation_in(club->nation, {ARGENTINA, FRANCE, CROATIA}) ? 1 : 0;
}

int is_major_league_club(const CLUB* club)
{
    return club && club->nation != no_link && nation_in(club->nation, {ENGLAND, FRANCE, GERMANY, ITALY, SPAIN, HOLLAND}) ? 1 : 0;
}

int is_major_league_nation(const NATION* nation)
{
    return nation && nation_in(nation->id, {ENGLAND, FRANCE, GERMANY, ITALY, SPAIN, HOLLAND}) ? 1 : 0;
}
