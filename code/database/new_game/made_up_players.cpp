#include <algorithm>
#include <cstring>
#include <utility>

#include "base/random.h"
#include "code/database/new_game/attribute_normalising.h"
#include "code/database/records/database_tables.h"
#include "code/database/game_state.h"
#include "code/database/names/nationality.h"
#include "code/database/people_order.h"
#include "code/database/names/person_names.h"
#include "code/database/new_game/player_initialisation.h"

// Swaps two fields of packed records by value (std::swap would bind references that may be misaligned).
#define SWAP_FIELDS(a, b)      \
    do {                       \
        const auto held_ = a;  \
        a = b;                 \
        b = held_;             \
    } while (false)

namespace {

std::int32_t r(std::int32_t n) { return random_number(n); }

CLUB* club_of(DATABASE_TABLES& tables, std::int32_t id) { return id >= 0 && id < tables.clubs.count ? tables.clubs.get(id) : nullptr; }

// Every person link of a side that names one of the two people names the other instead.
void exchange_side_links(CLUB& side, std::int32_t a, std::int32_t b)
{
    auto* bytes = reinterpret_cast<std::uint8_t*>(&side);
    const std::pair<std::size_t, int> person_links[] = {
        {offsetof(CLUB, favoured_staff), 6}, {offsetof(CLUB, chairman), 4}, {offsetof(CLUB, manager), 52},
        {offsetof(CLUB, coaches), 15},        {offsetof(CLUB, selected_team), 20},
    };
    for (const auto& [offset, count] : person_links) {
        for (int i = 0; i < count; ++i) {
            std::int32_t link;
            std::memcpy(&link, bytes + offset + 4 * static_cast<std::size_t>(i), 4);
            if (link == a) link = b;
            else if (link == b) link = a;
            std::memcpy(bytes + offset + 4 * static_cast<std::size_t>(i), &link, 4);
        }
    }
}

void exchange_identities(DATABASE_TABLES& tables, std::int32_t a, std::int32_t b)
{
    STAFF& first = tables.staff[a];
    STAFF& second = tables.staff[b];
    STAFF held;
    copy_staff_record(&held, &first);
    copy_staff_record(&first, &second);
    copy_staff_record(&second, &held);
    // Each position keeps its id and its place at its club: the club, the job the club's slots hold him in
    // and the dates of that job.
    SWAP_FIELDS(first.id, second.id);
    SWAP_FIELDS(first.club, second.club);
    SWAP_FIELDS(first.club_job, second.club_job);
    SWAP_FIELDS(first.club_joined, second.club_joined);
    SWAP_FIELDS(first.contract_end, second.contract_end);
    if (r(2) != 0) {
        SWAP_FIELDS(first.date_of_birth, second.date_of_birth);
        SWAP_FIELDS(first.age, second.age);
    }
    // The national places go with the identities, so the national sides follow them.
    const std::int32_t first_national_side = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t id = std::max(first_national_side, 0); id < tables.clubs.count; ++id)
        exchange_side_links(tables.clubs[id], a, b);
    PLAYER* first_player = tables.players.get(first.player);
    PLAYER* second_player = tables.players.get(second.player);
    if (first_player && second_player) {
        SWAP_FIELDS(first_player->current_ability, second_player->current_ability);
        SWAP_FIELDS(first_player->potential_ability, second_player->potential_ability);
    }
}

bool has_player(const DATABASE_TABLES& tables, const STAFF* person) { return person && tables.players.get(person->player); }

}  // namespace

STAFF* copy_staff_record(STAFF* destination, const STAFF* source)
{
    if (destination && source && destination != source) std::memcpy(destination, source, sizeof(STAFF));
    return destination;
}

void swap_person_identities()
{
    DATABASE_TABLES& tables = database_tables();
    const std::int32_t count = tables.staff.count;
    const auto tries = static_cast<std::int64_t>(count * 16.0);
    for (std::int64_t t = 0; t < tries; ++t) {
        const std::int32_t a = r(count);
        const std::int32_t b = r(count);
        if (a == b) continue;
        const STAFF& first = tables.staff[a];
        const STAFF& second = tables.staff[b];
        const CLUB* first_club = club_of(tables, first.club);
        const CLUB* second_club = club_of(tables, second.club);
        if (!has_player(tables, &first) || !has_player(tables, &second) || !first_club || !second_club) continue;
        if ((tables.non_players.get(first.non_player) != nullptr) != (tables.non_players.get(second.non_player) != nullptr)) continue;
        if (first_club->nation != second_club->nation || first_club->division != second_club->division) {
            if (has_eu_status_for_nation(&first, nullptr) != has_eu_status_for_nation(&second, nullptr)) continue;
            if (!is_foreigner_for_nation(&first, tables.nations.get(first_club->nation), 1) ||
                !is_foreigner_for_nation(&second, tables.nations.get(second_club->nation), 1))
                continue;
        }
        exchange_identities(tables, a, b);
    }
}

void swap_squad_attributes()
{
    DATABASE_TABLES& tables = database_tables();
    for (CLUB& club : tables.clubs.counted()) {
        for (int t = 0; t < 100; ++t) {
            const std::int32_t first_slot = r(50);
            const std::int32_t second_slot = r(50);
            STAFF* first = tables.staff.get(club.squad[first_slot]);
            STAFF* second = tables.staff.get(club.squad[second_slot]);
            if (!has_player(tables, first) || !has_player(tables, second)) continue;
            PLAYER& p = *tables.players.get(first->player);
            PLAYER& q = *tables.players.get(second->player);
            if (!(first->international_caps == 0 && second->international_caps == 0) &&
                std::abs(p.current_ability - q.current_ability) > 10)
                continue;
            if (std::abs(static_cast<std::int8_t>(first->age) - static_cast<std::int8_t>(second->age)) > 4) continue;
            if (r(2) != 0) {
                SWAP_FIELDS(p.pace, q.pace);
                SWAP_FIELDS(p.acceleration, q.acceleration);
            }
            if (r(2) != 0) SWAP_FIELDS(p.stamina, q.stamina);
            if (p.defender_rating != 20 && r(2) != 0) {
                SWAP_FIELDS(p.jumping, q.jumping);
                SWAP_FIELDS(p.heading, q.heading);
            }
            SWAP_FIELDS(p.current_ability, q.current_ability);
            SWAP_FIELDS(p.potential_ability, q.potential_ability);
        }
    }
    for (STAFF& person : tables.staff.counted()) {
        if (!has_player(tables, &person)) continue;
        rebalance_player_attributes(&person);
        normalise_player_attributes(&person);
    }
}

void make_fictional_players()
{
    DATABASE_TABLES& tables = database_tables();
    swap_person_identities();
    for (STAFF& person : tables.staff.counted()) {
        const NATION* nation = person.nation >= 0 && person.nation < tables.nations.count ? tables.nations.get(person.nation) : nullptr;
        if (!nation) continue;
        const PERSON_NAME* first = random_first_name_for_nation(nation);
        if (first && first->text[0]) person.first_name = first->id;
        const PERSON_NAME* second = random_second_name_for_nation(nation);
        if (second && second->text[0]) person.second_name = second->id;
        const PERSON_NAME* blank = get_blank_common_name();
        person.common_name = blank ? blank->id : no_link;
    }
    swap_squad_attributes();
    for (STAFF& person : tables.staff.counted()) {
        const PLAYER* player = tables.players.get(person.player);
        if (!player || person.nation < 0 || person.nation >= tables.nations.count) continue;
        const int age = get_age_at_date(&person, game_state().today);
        int caps = person.international_caps;
        int goals = person.international_goals;
        if (caps > 0) {
            if (age < 20) caps = 0;
            else if (age < 30 && player->current_ability < 80) caps = 0;
            else if (age < 26 && player->home_reputation < 4750) caps = 0;
            else if (age < 25 && caps > 10) caps = r(5);
            else caps -= r(caps);
        } else if (player->current_ability > 140 && static_cast<std::int8_t>(person.age) > 20 && r(4) == 0) {
            caps = r(3);
        }
        if (goals > 0) {
            if (caps == 0) goals = 0;
            else if (goals > 4 && player->striker_rating != 20 && player->attacking_midfielder_rating != 20) goals = 1;
            else if (goals > caps) goals = player->striker_rating == 20 ? r(caps) : 0;
            else if (r(3) != 0) goals = goals - 1 - r(goals);
            else goals = goals + 1 + r(3);
        }
        if (caps == 0) goals = 0;
        person.international_caps = static_cast<std::uint8_t>(caps);
        person.international_goals = static_cast<std::uint8_t>(goals);
        person.unnamed_78 = 0;
        person.value = 0;
    }
}

#undef SWAP_FIELDS
