// Delivery of news items to the human managers that an addressee covers.
#include "base/report.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/database/records/place_records.h"
#include "code/database/records/table_kinds.h"
#include "code/news/news_store.h"

namespace {

// Either lookup can come back null, for a person without a club or national side, so the rules
// below test before use.
const CLUB* club_of(const STAFF& person) { return database_tables().clubs.get(person.club); }
const CLUB* national_side_of(const STAFF& person) { return database_tables().clubs.get(person.national_side); }

// The continent of a nation id, -1 when either is missing.
std::int32_t continent_of_nation(std::int32_t nation_id)
{
    const NATION* nation = database_tables().nations.get(nation_id);
    return nation ? nation->continent : no_link;
}

}  // namespace

int NEWS::deliver(NEWS_ITEM* item, const STAFF& person, std::uint8_t kind)
{
    item->addressee_kind = kind;
    return store_item(item, &person);
}

// Walks the human managers, who hold the last human_slot_total rows of the staff table, and stores
// the item for each one that select accepts. The first failed store ends the walk with 0, and
// earlier ones are not undone here; a walk in which nobody matches still gives 1.
template <class SELECT>
int NEWS::deliver_to_humans(NEWS_ITEM* item, std::uint8_t kind, SELECT select)
{
    item->addressee_kind = kind;
    DATABASE_TABLES& tables = database_tables();
    const std::int32_t count = tables.staff.count;
    for (std::int32_t id = count - human_slot_total; id < count; ++id) {
        const STAFF* person = tables.staff.get(id);
        // The null test comes first because select takes the person by reference.
        if (!person || person->kind != 1 || !select(*person)) continue;
        if (!deliver(item, *person, kind)) return 0;
    }
    return 1;
}

// kind decides which pointer is used; the others are ignored and may be null. The chosen method
// does its own null check.
int NEWS::send(NEWS_ITEM* item, const CLUB* club, const CLUB_COMP* comp, const NATION* nation,
               const CONTINENT* continent, std::int8_t kind)
{
    switch (kind) {
    case news_to_club: return send_to_club_manager(item, club);
    case news_to_division: return send_to_division_managers(item, comp);
    case news_to_nation: return send_to_nation_managers(item, nation);
    case news_to_continent: return send_to_continent_managers(item, continent);
    case news_to_all: return send_to_all_managers(item);
    case news_to_comp: return send_to_comp_managers(item, comp);
    default: REPORT_ERROR(); return 0;
    }
}

int NEWS::send_to_club_manager(NEWS_ITEM* item, const CLUB* club)
{
    if (!item || !club) {
        REPORT_ERROR();
        return 0;
    }
    item->addressee_kind = news_to_club;
    DATABASE_TABLES& tables = database_tables();
    const STAFF* manager = tables.staff.get(club->manager);
    // A club whose manager sits outside the human rows gives 0 without an error report, as does
    // one with no manager. Unlike the group rules, this one does not count reaching nobody as
    // success.
    if (!manager || manager->id < tables.staff.count - human_slot_total || manager->id >= tables.staff.count) return 0;
    return deliver(item, *manager, news_to_club);
}

int NEWS::send_to_division_managers(NEWS_ITEM* item, const CLUB_COMP* division)
{
    if (!item || !division) {
        REPORT_ERROR();
        return 0;
    }
    const std::int32_t id = division->id;
    return deliver_to_humans(item, news_to_division, [id](const STAFF& person) {
        const CLUB* club = club_of(person);
        return club && club->division == id;
    });
}

int NEWS::send_to_nation_managers(NEWS_ITEM* item, const NATION* nation)
{
    if (!item || !nation) {
        REPORT_ERROR();
        return 0;
    }
    const std::int32_t id = nation->id;
    // Club or national side is enough. Someone linked to the nation by both still gets the item
    // once, as the test is made once per person.
    return deliver_to_humans(item, news_to_nation, [id](const STAFF& person) {
        const CLUB* club = club_of(person);
        const CLUB* side = national_side_of(person);
        return (club && club->nation == id) || (side && side->nation == id);
    });
}

// Leaves out those whose link to the nation is just a national side, yet stamps the same
// news_to_nation kind, so that byte does not tell the two rules apart.
int NEWS::send_to_nation_club_managers(NEWS_ITEM* item, const NATION* nation)
{
    if (!item || !nation) {
        REPORT_ERROR();
        return 0;
    }
    const std::int32_t id = nation->id;
    return deliver_to_humans(item, news_to_nation, [id](const STAFF& person) {
        const CLUB* club = club_of(person);
        return club && club->nation == id;
    });
}

int NEWS::send_to_continent_managers(NEWS_ITEM* item, const CONTINENT* continent)
{
    if (!item || !continent) {
        REPORT_ERROR();
        return 0;
    }
    const std::int32_t id = continent->id;
    return deliver_to_humans(item, news_to_continent, [id](const STAFF& person) {
        const CLUB* club = club_of(person);
        // The club's nation is tried first, then the person's own. A European in charge of a South
        // American club therefore gets the news of both continents.
        if (club && continent_of_nation(club->nation) == id) return true;
        return continent_of_nation(person.nation) == id;
    });
}

int NEWS::send_to_all_managers(NEWS_ITEM* item)
{
    if (!item) {
        REPORT_ERROR();
        return 0;
    }
    return deliver_to_humans(item, news_to_all, [](const STAFF&) { return true; });
}

// Picks the narrowest area the competition has: its nation, else its continent, else everyone. The
// item ends up with the kind of the rule picked, not news_to_comp.
int NEWS::send_to_comp_managers(NEWS_ITEM* item, const CLUB_COMP* comp)
{
    if (!item || !comp) {
        REPORT_ERROR();
        return 0;
    }
    const DATABASE_TABLES& tables = database_tables();
    if (const NATION* nation = tables.nations.get(comp->nation)) return send_to_nation_club_managers(item, nation);
    if (const CONTINENT* continent = tables.continents.get(comp->continent))
        return send_to_continent_managers(item, continent);
    return send_to_all_managers(item);
}
