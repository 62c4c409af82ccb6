/*
 * Shared helpers for transfer news, used both when an item is posted and when its text is made. On
 * posting, people and part-exchange lists are written into numbered item fields and the item is
 * sent to human managers' clubs. On reading, the same field positions are turned back into names,
 * lists, sums and dates, so the writing and reading helpers must agree on the layout. follow ties
 * an item to its live offer, and record_field saves what was learned there for the manager now
 * reading.
 */
#include "code/transfer/transfer_news.h"

#include "base/date.h"
#include "base/utils.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_store.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_offer.h"

namespace transfer_news {

namespace {

std::int32_t name_id(const RECORD_TABLE<PERSON_NAME>& table, RECORD_LINK link)
{
    const PERSON_NAME* name = table.get(link);
    return name ? std::int32_t{name->id} : -1;
}

}  // namespace

// Takes four fields from at: the person's id, then his first, second and common name ids, with -1
// for a missing name. A missing person sets all four to -1, so nobody from an earlier use of the
// same item is left behind.
void store_person(NEWS_ITEM& item, int at, std::int32_t id)
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* person = t.staff.get(id);
    if (!person) {
        for (int i = 0; i < 4; ++i) item.set_field(at + i, -1);
        return;
    }
    item.set_field(at, person->id);
    item.set_field(at + 1, name_id(t.first_names, person->first_name));
    item.set_field(at + 2, name_id(t.second_names, person->second_name));
    item.set_field(at + 3, name_id(t.common_names, person->common_name));
}

// The count field holds the full number, but at most three people follow it. The result is the
// next free field: from 14, two people give 23 and five people give 27.
int store_part_exchange(NEWS_ITEM& item, int at, const TRANSFER_OFFER& offer)
{
    const int count = offer.part_exchange_size();
    item.set_field(at, count);
    int next = at + 1;
    for (int i = 0; i < count && i < 3; ++i, next += 4) store_person(item, next, (*offer.part_exchange)[static_cast<std::size_t>(i)].person);
    return next;
}

bool has_human(std::int32_t club)
{
    const CLUB* record = news_text::club(club);
    return record && NEWS::club_has_human_manager(record);
}

void send_to(NEWS_ITEM& item, std::int32_t club)
{
    const CLUB* record = news_text::club(club);
    if (NEWS* news = get_news(); news && record) news->send_to_club_manager(&item, record);
}

void send_all(NEWS_ITEM& item, const CLUB* const* clubs, int count, std::int32_t except)
{
    for (int i = 0; i < count; ++i)
        if (clubs[i]->id != except) send_to(item, clubs[i]->id);
}

const STAFF* reader() { return service<HUMAN_MANAGER_SERVICES>().current_human_manager(); }

std::int32_t reader_club()
{
    const STAFF* manager = reader();
    return manager ? std::int32_t{manager->club} : -1;
}

// A slot number alone doesn't identify an offer, since the slot may hold a different one by the
// time the item is read. The transfer id must match too.
const TRANSFER_OFFER* follow(std::int32_t slot, std::int32_t transfer_id)
{
    const TRANSFER_MANAGER* market = get_transfer_manager();
    if (!market || slot < 0 || slot >= market->offer_capacity()) return nullptr;
    const TRANSFER_OFFER* offer = market->get_offer_slot(slot);
    if (!offer || offer->transfer_id != transfer_id) return nullptr;
    return offer;
}

void record_field(const NEWS_ITEM& item, int field, std::int32_t value)
{
    NEWS* news = get_news();
    const STAFF* manager = reader();
    if (news && manager) news->set_item_field(manager, item.item_id, field, value, nullptr);
}

// size must leave room for the terminating zero. The string is then cut back to the formatted
// length, so that comparing two results compares only the visible text.
std::string money(std::int64_t amount, int size)
{
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    std::string text(static_cast<std::size_t>(size), '\0');
    finance.format_money(text.data(), size, finance.get_display_amount(amount, 6), 6);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

// Reads what store_part_exchange wrote, with people at at + 1, at + 5 and at + 9. Above three only
// the number is given in words, as the other names were not stored.
std::string player_list(const FIELDS& f, int at)
{
    const int n = f[at];
    if (n <= 0) return {};
    char text[news_text::text_size] = {};
    if (n > 3) {
        char number[50] = {};
        number_to_words(static_cast<std::uint32_t>(n), number, sizeof number, 1);
        format_message(text, sizeof text, "<%s - number(e.g.four)> players", number);
        return text;
    }
    const PERSON_TEXT a = person(f, at + 1, 1);
    if (n == 1) return a.text;
    const PERSON_TEXT b = person(f, at + 5, 1);
    if (n == 2) {
        format_message(text, sizeof text, "<%s - Player name 1(e.g.Rob Tallant)> and <%s - Player name 2(e.g.Lyle Corrib)>", a.text, b.text);
        return text;
    }
    const PERSON_TEXT c = person(f, at + 9, 1);
    format_message(text, sizeof text,
                   "<%s - Player name 1(e.g.Rob Tallant)>, <%s - Player name 2(e.g.Ned Wexley)> and <%s - Player name 3(e.g.Lyle Corrib)>",
                   a.text, b.text, c.text);
    return text;
}

// Links the same people that player_list names, and none when it gave just a number.
void link_player_list(COMP_TEXT& text, const FIELDS& f, int at)
{
    const int n = f[at];
    if (n <= 0 || n > 3) return;
    for (int i = 0; i < n; ++i) link_person_name(text, person(f, at + 1 + 4 * i, 1));
}

void link_club_name(COMP_TEXT& text, const NAME& name, std::int32_t club)
{
    if (news_text::club(club)) news_text::link_club_word(text, name, club);
}

void link_person_name(COMP_TEXT& text, const PERSON_TEXT& p) { news_text::link_person_word(text, p); }

std::string date_text(std::int32_t day, std::int32_t year, bool long_form)
{
    const DATE date = news_text::stored_date(day, year);
    char text[100] = {};
    if (long_form) date.format_long(text, sizeof text, 255);
    else date.format_day_month_year(text, sizeof text, 255);
    return text;
}

}  // namespace transfer_news
