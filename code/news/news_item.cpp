/*
 * Builds news items, moves numbers and texts in and out of their field area, sorts item types into
 * categories and decides which ones stop the game. Numbers and texts share the same 200 bytes: a
 * text starts on a field boundary and runs over the fields after it, so writer and reader must
 * agree on the index. Category and attention follow from the type id, for a few types together
 * with fields and the club or staff tables.
 */
#include "code/news/news_item.h"

#include <cstring>

#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/database/records/table_kinds.h"

NEWS_ITEM::NEWS_ITEM(std::int32_t type, std::uint8_t attention_byte)
    : type_id(type), attention(attention_byte), fields{}, created{}, part_of_day(0), item_id(0), read_flag(0),
      addressee_kind(news_addressee_unset)
{
    // The clock is read at construction, also for default-built items, so the game state must be
    // valid by then.
    const GAME_STATE& state = game_state();
    created = state.today;
    part_of_day = state.time_of_day;
}

int NEWS_ITEM::set_field(int index, std::int32_t value)
{
    if (index < 0 || index >= news_field_count) {
        REPORT_ERROR();
        return 0;
    }
    fields[index] = value;
    return 1;
}

std::int32_t NEWS_ITEM::get_field(int index) const
{
    if (index < 0 || index >= news_field_count) {
        REPORT_ERROR();
        return 0;
    }
    return fields[index];
}

int NEWS_ITEM::set_string(int index, const char* text, int* next)
{
    if (index < 0 || index >= news_field_count || !text) {
        REPORT_ERROR();
        return 0;
    }
    auto* area = reinterpret_cast<unsigned char*>(this) + offsetof(NEWS_ITEM, fields);
    const std::size_t room = static_cast<std::size_t>(news_field_bytes - 4 * index);
    const std::size_t length = std::strlen(text);
    // Cuts an overlong text at the end of the area: from index 48 just 8 bytes are left, giving 7
    // characters and the terminator.
    std::memcpy(area + 4 * index, text, length + 1 < room ? length + 1 : room);
    area[news_field_bytes - 1] = 0;
    if (next) {
        // Adding 3 rounds up to whole fields: 3 characters with their terminator take one field
        // and 4 take two, so a text of 4 set at index 10 gives 12.
        const std::size_t used = (length + 1 + 3) / 4;
        const std::size_t after = static_cast<std::size_t>(index) + used;
        *next = after > static_cast<std::size_t>(news_field_count) ? news_field_count : static_cast<int>(after);
    }
    return 1;
}

int NEWS_ITEM::get_string(int index, char* buffer, int size) const
{
    if (index < 0 || index >= news_field_count || !buffer || size <= 0) {
        REPORT_ERROR();
        return 0;
    }
    const auto* area = reinterpret_cast<const unsigned char*>(this) + offsetof(NEWS_ITEM, fields) + 4 * index;
    const std::size_t left = static_cast<std::size_t>(news_field_bytes - 4 * index);
    // The limit keeps one byte of the buffer for the terminator and stops the scan at the end of
    // the area, even if no zero byte is found.
    const std::size_t limit = static_cast<std::size_t>(size - 1) < left ? static_cast<std::size_t>(size - 1) : left;
    std::size_t n = 0;
    while (n < limit && area[n] != 0) ++n;
    std::memcpy(buffer, area, n);
    buffer[n] = '\0';
    return 1;
}

// The ranges do not overlap, so their order is free. Job types stop at 6032: 6033 gives 0.
int news_type_category(std::int32_t type_id)
{
    if (type_id >= 5000 && type_id <= 5999) return news_category_messages;
    if (type_id >= 1 && type_id <= 999) return news_category_competitions;
    if (type_id >= 2000 && type_id <= 2999) return news_category_injuries;
    if (type_id >= 3000 && type_id <= 3999) return news_category_contracts;
    if (type_id >= 4000 && type_id <= 4999) return news_category_transfers;
    if (type_id >= 6000 && type_id <= 6032) return news_category_jobs;
    if (type_id >= 1000 && type_id <= 1999) return news_category_records;
    return 0;
}

int NEWS_ITEM::get_category() const
{
    const int category = news_type_category(type_id);
    if (category == 0) REPORT_ERROR();
    return category;
}

namespace {

// Whether the person manages the club whose id the field holds.
bool manages_club_in_field(const NEWS_ITEM& item, int field, const STAFF& person)
{
    const CLUB* club = database_tables().clubs.get(item.fields[field]);
    return club && club->manager == person.id;
}

bool in_list(std::int32_t type, std::initializer_list<std::int32_t> list)
{
    for (std::int32_t t : list)
        if (t == type) return true;
    return false;
}

}  // namespace

// The person matters just for types 4001 and 4022; the other types answer the same for everyone.
// The stored attention byte is not consulted.
int NEWS_ITEM::needs_attention(const STAFF* person) const
{
    if (!person) {
        REPORT_ERROR();
        return 0;
    }
    const std::int32_t type = type_id;
    if (in_list(type, {7, 8, 9, 10, 11, 39, 40, 3000, 3001, 3012, 5000})) return 1;
    if (in_list(type, {4000, 4004, 4013, 4014, 4015, 4016, 4018, 4020, 4023, 4024, 4027, 4031, 4032})) return 1;
    if (type == 4001) return manages_club_in_field(*this, 5, *person) ? 1 : 0;
    if (type == 4022) return manages_club_in_field(*this, 4, *person) || manages_club_in_field(*this, 5, *person) ? 1 : 0;
    // Type 6000 stops the game when field 0 holds a staff id within the human rows at the end of
    // the table, whoever is asked.
    if (type == 6000) {
        const std::int32_t staff_count = database_tables().staff.count;
        const std::int32_t named = fields[0];
        return named >= staff_count - human_slot_total && named < staff_count ? 1 : 0;
    }
    return 0;
}
