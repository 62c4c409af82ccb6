/*
 * Looks records up by id and copies names, news fields and dates out of their packed storage, so
 * that text code works with plain values. A missing record passes straight through: the name
 * functions turn a null pointer into a default NAME, so a lookup and a name call can be chained
 * without a check between them.
 */
#include "code/news/news_text_parts.h"

#include <cstring>

#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/news/news_item.h"

namespace news_text {

namespace {

template <std::size_t N>
NAME make_name(const char (&field)[N], std::int8_t grammar)
{
    NAME name;
    // The field may fill its N bytes without a terminator, so the search for the end stops at N.
    const std::size_t length = strnlen(field, N);
    // NAME holds 63 characters and a terminator: a name of 70 characters is cut to 63.
    const std::size_t kept = length < sizeof name.text - 1 ? length : sizeof name.text - 1;
    std::memcpy(name.text, field, kept);
    name.text[kept] = 0;
    name.grammar = grammar;
    return name;
}

}  // namespace

const CLUB* club(std::int32_t id) { return database_tables().clubs.get(id); }
const CLUB_COMP* comp(std::int32_t id) { return database_tables().comps.get(id); }
const NATION* nation(std::int32_t id) { return database_tables().nations.get(id); }
const STADIUM* stadium(std::int32_t id) { return database_tables().stadiums.get(id); }
const CITY* city(std::int32_t id) { return database_tables().cities.get(id); }

NAME club_short(const CLUB* c) { return c ? make_name(c->short_name, c->short_name_attribute) : NAME{}; }
NAME club_long(const CLUB* c) { return c ? make_name(c->name, c->name_attribute) : NAME{}; }
NAME comp_short(const CLUB_COMP* c) { return c ? make_name(c->short_name, c->short_name_attribute) : NAME{}; }
NAME comp_long(const CLUB_COMP* c) { return c ? make_name(c->name, c->name_attribute) : NAME{}; }
NAME nation_short(const NATION* n) { return n ? make_name(n->short_name, n->short_name_attribute) : NAME{}; }
NAME nation_long(const NATION* n) { return n ? make_name(n->name, n->name_attribute) : NAME{}; }

std::int32_t nation_link(const NATION* n)
{
    // A null nation and a nation without a side both end as -1.
    const CLUB* side = n ? get_national_team(n) : nullptr;
    return side ? side->id : -1;
}

FIELDS fields_of(const NEWS_ITEM& item)
{
    FIELDS copy;
    // Copying raw bytes from the member's offset avoids binding a reference to a packed, perhaps
    // misaligned, field.
    std::memcpy(copy.values, reinterpret_cast<const unsigned char*>(&item) + offsetof(NEWS_ITEM, fields), sizeof copy.values);
    return copy;
}

DATE stored_date(std::int32_t day, std::int32_t year)
{
    return DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), static_cast<std::uint16_t>(year));
}

}  // namespace news_text
