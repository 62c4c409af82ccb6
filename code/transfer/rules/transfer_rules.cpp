/*
 * Provides the default transfer rules that the nation classes adjust: windows, squad caps,
 * eligibility, loans and deadline news. A derived constructor sets its fields and calls
 * load_windows, and the checks read them afterwards. Several virtual methods forward to base_
 * versions, which an override can call after its own tests. Permission checks return 0 for a
 * refusal and put the reason in the optional code, while eligibility returns 0 when the player may
 * play and a reason otherwise. Deadline news carries the rules index, through which its text is
 * later requested from the rules object.
 */
#include "code/transfer/rules/transfer_rules.h"

#include <cstring>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "code/database/game_state.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/calendar_calls.h"
#include "code/services/competitions.h"
#include "code/services/contract_lookups.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/window_table.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_offer.h"

// Entries hold no year, so the same row serves each year and the caller chooses which one is
// meant.
DATE TRANSFER_WINDOW::get_date(const TRANSFER_WINDOW_DATE& entry, int year)
{
    return DATE::DATE_from_dmy(entry.day, static_cast<std::int8_t>(entry.month), static_cast<std::uint16_t>(year), entry.weekday);
}

// Sets every byte to 255, the value that remains wherever an override writes no limit.
void REGISTRATION_LIMITS::clear() { std::memset(bytes, 255, sizeof bytes); }

// A valid nation id takes precedence, and the continent is then taken from the nation's record.
// With both ids negative neither pointer is set here, and deadline news goes to all managers.
TRANSFER_RULES::TRANSFER_RULES(std::uint8_t index, std::int32_t nation_id, std::int32_t continent_id) : index_(index)
{
    DATABASE_TABLES& t = database_tables();
    if (nation_id >= 0) {
        nation_ = t.nations.get(nation_id);
        continent_ = nation_ ? t.continents.get(nation_->continent) : nullptr;
        kind_ = rules_nation;
    } else if (continent_id >= 0) {
        continent_ = t.continents.get(continent_id);
        kind_ = rules_continent;
    }
}

// Needs index_, so it runs after the base constructor. It appends to windows_, so a second call
// would store the windows twice.
void TRANSFER_RULES::load_windows()
{
    for (const WINDOW_ROW& row : window_rows()) {
        if (row.owner != index_) continue;
        // The size before the append numbers the windows 0, 1, 2 in table order; start and end
        // share the number.
        const auto number = static_cast<std::uint8_t>(windows_.size());
        windows_.push_back({{index_, number, row.open_weekday, row.open_day, row.open_month, 1},
                            {index_, number, row.close_weekday, row.close_day, row.close_month, 0}});
    }
}

int TRANSFER_RULES::is_window_open(const DATE& date, const TRANSFER_WINDOW& window)
{
    const DATE start = TRANSFER_WINDOW::get_date(window.start, date.year);
    const DATE end = TRANSFER_WINDOW::get_date(window.end, date.year);
    // A window that runs over New Year, say from month 10 to month 1, is open after its start or
    // before its end, so either test suffices. Within one year both must hold. The start and end
    // days themselves are open.
    if (window.start.month > window.end.month) return !date.is_before(start) || !date.is_after(end) ? 1 : 0;
    return !date.is_before(start) && !date.is_after(end) ? 1 : 0;
}

int TRANSFER_RULES::find_open_window(const DATE& date, const TRANSFER_WINDOW** window) const
{
    if (window) *window = nullptr;
    // Rules without windows are open on any date. The result is then 1 while the window stays
    // null, so callers that use the window must test both.
    if (windows_.empty()) return 1;
    for (const TRANSFER_WINDOW& w : windows_)
        if (is_window_open(date, w)) {
            if (window) *window = &w;
            return 1;
        }
    return 0;
}

int TRANSFER_RULES::open_window_number(const DATE& date) const
{
    const TRANSFER_WINDOW* window = nullptr;
    // -1 stands both for a closed date and for rules that have no windows.
    return find_open_window(date, &window) && window ? window->start.window_number : -1;
}

std::int16_t TRANSFER_RULES::days_to_next_deadline() const
{
    const DATE today = game_state().today;
    const TRANSFER_WINDOW* window = nullptr;
    // 365 is the answer when no window is open now and also when the rules have no windows.
    if (!find_open_window(today, &window) || !window) return 365;
    const DATE end = TRANSFER_WINDOW::get_date(window->end, today.year);
    if (!end.is_before(today)) return static_cast<std::int16_t>(end.days_since(today));
    // The open window runs over New Year, so its end falls next year: on 10 December, a close on
    // 31 January is 21 + 31 = 52 days away.
    return static_cast<std::int16_t>(TRANSFER_WINDOW::get_date(window->end, today.year + 1).days_since(today));
}

// Rules made for a continent have no nation and so govern no club by this test.
bool TRANSFER_RULES::governs(const CLUB& club) const { return nation_ && club.nation == nation_->id; }

int TRANSFER_RULES::can_buy(const TRANSFER_OFFER& offer, const CLUB& club, const DATE& date, std::int16_t* code)
{
    return base_can_buy(offer, club, date, code);
}

int TRANSFER_RULES::base_can_buy(const TRANSFER_OFFER& offer, const CLUB& club, const DATE& date, std::int16_t* code)
{
    set_code(code, 0);
    DATABASE_TABLES& t = database_tables();
    const NATION* nation = t.nations.get(club.nation);
    int limit = foreign_player_limit_;
    // Turkish clubs outside the premier division, including those without a division, get 10 here
    // in place of the configured limit.
    if (club.nation == TURKEY && (club.division < 0 || club.division != TURKISH_PREMIER_DIVISION)) limit = 10;
    const bool buyer = offer.buying_club == club.id;
    const STAFF* player = t.staff.get(offer.player);
    const bool player_foreign = player && is_foreigner_for_nation(player, nation, 1);
    int added = 0;
    bool counted = true;
    if (buyer) {
        added = player_foreign ? 1 : 0;
        if (offer.part_exchange)
            for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange)
                if (is_foreigner_for_nation(t.staff.get(entry.person), nation, 1)) counted = false;
    } else if (offer.part_exchange) {
        for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange)
            if (is_foreigner_for_nation(t.staff.get(entry.person), nation, 1)) ++added;
        // The seller's count is net: two foreigners received for a foreign player make 1, and one
        // for one makes 0, which skips the cap.
        if (player_foreign) --added;
    } else {
        counted = false;
    }
    // Arrivals are included, so the limit itself may be reached: with 7, a squad of 6 plus 1
    // passes and 7 plus 1 is refused.
    if (counted && added > 0 && added + count_squad(club, squad_foreign) > limit) return refuse(code, 20);
    // Only the buyer is bound by the window; a seller that passed the cap is done.
    if (!buyer) return 1;
    return find_open_window(date) ? 1 : refuse(code, 9);
}

int TRANSFER_RULES::can_sign(const CLUB& club, const STAFF* person, const CLUB* other, const DATE& date, std::int16_t* code)
{
    return base_can_sign(club, person, other, date, code);
}

int TRANSFER_RULES::base_can_sign(const CLUB& club, const STAFF* person, const CLUB*, const DATE& date, std::int16_t* code)
{
    set_code(code, 0);
    const NATION* nation = database_tables().nations.get(club.nation);
    int foreign_limit = foreign_player_limit_;
    int non_eu_limit = non_eu_player_limit_;
    // With 0, the count is at or over the limit from the start, so any foreigner is refused.
    if (club.nation == TURKEY && (club.division < 0 || club.division != TURKISH_PREMIER_DIVISION)) foreign_limit = 0;
    if (club.nation == SPAIN) non_eu_limit = spanish_non_eu_limit(club);
    const bool foreign = person && is_foreigner_for_nation(person, nation, 1);
    // 255 means no limit, and testing it first also avoids counting the squad. The person is not
    // in the count, so reaching the limit is enough to refuse.
    if (foreign && foreign_limit != 255 && count_squad(club, squad_foreign) >= foreign_limit) return refuse(code, 20);
    // The non-EU cap applies only to rules whose own nation lies in Europe; elsewhere the
    // configured value has no effect.
    if (foreign && nation_ && nation_->continent == EUROPE && !has_eu_status_for_nation(person, nation) && non_eu_limit != 255 &&
        count_squad(club, squad_non_eu) >= non_eu_limit)
        return refuse(code, 21);
    return find_open_window(date) ? 1 : refuse(code, 9);
}

std::uint8_t TRANSFER_RULES::check_eligibility(const STAFF& person, const RULES_MATCH& match)
{
    return base_check_eligibility(person, match);
}

std::uint8_t TRANSFER_RULES::base_check_eligibility(const STAFF& person, const RULES_MATCH& match)
{
    const bool friendly_or_reserve =
        service<FRIENDLY_CALLS>().is_friendly(match.comp_id) || service<COMP_KIND_CALLS>().is_reserve_comp(match.comp_id);
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const STAFF_CONTRACT* contract = contracts.get_contract(person);
    // A trial contract bars a player from competitive matches only; friendlies and reserve matches
    // pass.
    if (!trialists_may_play_ && !friendly_or_reserve && contract && contract->get_type() == contract_trial) return 3;
    const STAFF_CONTRACT* loan = service<CONTRACT_LOOKUP_CALLS>().get_loan_contract(person);
    // The remaining reasons concern loans, so a player without one is cleared here.
    if (!loan) return 0;
    // Loan terms do not apply to national sides. The first club alone decides this, and a match
    // without one is cleared as well.
    if (!match.clubs[0] || is_national_side(*match.clubs[0])) return 0;
    const bool plays_for = (match.clubs[0] && match.clubs[0]->id == person.club) || (match.clubs[1] && match.clubs[1]->id == person.club);
    if (!plays_for) return 0;
    const CLUB* current = database_tables().clubs.get(person.club);
    // Without the first clause, a loaned player is limited to competitions equal to his current
    // club's present or last division, so a cup match gives reason 10.
    if (!loan->release_clauses[0] && !friendly_or_reserve && current && match.comp_id != current->division &&
        match.comp_id != current->last_division)
        return 10;
    // The second clause lets him play against the club holding his main contract; without it, the
    // loop below gives reason 11 if that club is in the match.
    if (loan->release_clauses[1]) return 0;
    const std::int32_t parent = contract ? contract->club : -1;
    for (const CLUB* club : match.clubs)
        if (club && parent >= 0 && club->id == parent) return 11;
    return 0;
}

void TRANSFER_RULES::get_registration_limits(const RULES_MATCH*, REGISTRATION_LIMITS& limits) { limits.clear(); }

void TRANSFER_RULES::get_next_window_start(const CLUB& club, const STAFF*, int* month, int* year, int* end_month, int* end_year)
{
    const DATE today = game_state().today;
    // Months run from 0 to 11, so December is 11 and moves on to month 0 of the next year.
    int m = today.get_month() + 1;
    int y = today.year;
    if (m > 11) {
        m = 0;
        ++y;
    }
    const int em = season_end_month(club);
    // With a season ending in month 5, March gives m = 3 and the end is this year; September gives
    // m = 9 and the end is next year. In December m is 0 and y is already next year's.
    const int ey = m < em ? y : today.year + 1;
    switch (next_window_) {
    case NEXT_WINDOW::next_month: break;
    case NEXT_WINDOW::season_end:
        m = em;
        y = ey;
        break;
    case NEXT_WINDOW::three_months:
    case NEXT_WINDOW::three_months_at_least_season_end:
        m = today.get_month() + 3;
        y = today.year;
        if (m > 11) {
            m -= 12;
            ++y;
        }
        // Compares year before month: from month 0 the step gives 3, which a season end in month 5
        // of the same year raises to 5, while a later month is kept.
        if (next_window_ == NEXT_WINDOW::three_months_at_least_season_end && (y < ey || (y == ey && m < em))) {
            m = em;
            y = ey;
        }
        break;
    }
    if (month) *month = m;
    if (year) *year = y;
    if (end_month) *end_month = em;
    if (end_year) *end_year = ey;
}

int TRANSFER_RULES::can_loan(const CLUB&, const STAFF&, std::string* message, std::int16_t* code)
{
    set_code(code, 0);
    // Rules without a loan deadline text place no window limit on loans. The current game date is
    // used, as no date is passed in.
    if (!loan_deadline_format_ || find_open_window(game_state().today)) return 1;
    write_message(message, nation_message(loan_deadline_format_, nation_ ? nation_->id : -1, 2));
    return refuse(code, 9);
}

int TRANSFER_RULES::can_buy_through_signing(const TRANSFER_OFFER& offer, const CLUB& club, const DATE& date, std::int16_t* code)
{
    const bool buyer = offer.buying_club == club.id;
    // A club that only sells receives nobody, so the buying check is enough. Other cases go
    // through the virtual can_sign and thus through a nation's own signing limits.
    if (!buyer && !offer.part_exchange) return base_can_buy(offer, club, date, code);
    const DATABASE_TABLES& t = database_tables();
    const STAFF* player = t.staff.get(offer.player);
    // The other party is the player's club when this club buys, and the buying club when it sells.
    // A missing player gives index -1 for the lookup.
    const CLUB* other = buyer ? t.clubs.get(player ? std::int32_t{player->club} : -1) : t.clubs.get(offer.buying_club);
    return can_sign(club, player, other, date, code);
}

void TRANSFER_RULES::post_deadline_news(const TRANSFER_WINDOW_DATE& entry, int kind, int year)
{
    NEWS* news = get_news();
    // Kind 3 announces an opening, and windows numbered from quiet_openings_from_ upwards stay
    // silent. Other kinds are not held back.
    if (!news || (kind == 3 && entry.window_number >= quiet_openings_from_)) return;
    const DATE date = TRANSFER_WINDOW::get_date(entry, year);
    NEWS_ITEM item(transfer_deadline_news, 0);
    // The readers depend on these positions: field 0 finds the rules object, field 1 selects the
    // wording and field 5 gives the nation for the adjective.
    item.set_field(0, index_);
    item.set_field(1, kind);
    item.set_field(2, entry.window_number);
    item.set_field(3, date.day);
    item.set_field(4, date.year);
    item.set_field(5, nation_ ? nation_->id : -1);
    // The narrowest audience known is used: the nation's club managers, then the continent's, then
    // all managers.
    if (nation_) news->send_to_nation_club_managers(&item, nation_);
    else if (continent_) news->send_to_continent_managers(&item, continent_);
    else news->send_to_all_managers(&item);
}

const char* TRANSFER_RULES::base_deadline_format(int kind)
{
    switch (kind) {
    case 0: return "The transfer deadline for {}<%s - Nationality(e.g.English)>{} clubs has passed.";
    case 1: return "The transfer deadline for {}<%s - Nationality(e.g.English)>{} clubs is today.";
    case 2: return "The transfer deadline for {}<%s - Nationality(e.g.English)>{} clubs is next week.";
    case 3: return "{}<%s - Nationality(e.g.English)>{} clubs are now allowed to buy players again.";
    // A null format makes write_deadline_body return 0 without touching the text.
    default: return nullptr;
    }
}

int TRANSFER_RULES::write_deadline_body(const NEWS_ITEM& item, COMP_TEXT& text, const char* format, int form) const
{
    if (!format) return 0;
    char adjective[100] = {};
    get_nationality_adjective(database_tables().nations.get(item.get_field(5)), adjective, sizeof adjective,
                              static_cast<std::int8_t>(form));
    char body[400];
    format_message(body, format, 100, 100, adjective);
    return text.set_text(body);
}

int TRANSFER_RULES::get_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT& text)
{
    const int kind = item.get_field(1);
    // A full text is the body with the nation's adjective; otherwise a short headline without one
    // is written. An unknown kind gives 0 either way.
    if (full) return write_deadline_body(item, text, base_deadline_format(kind), 2);
    const char* headline = nullptr;
    switch (kind) {
    case 0: headline = "Transfer deadline"; break;
    case 1: headline = "Transfer deadline today"; break;
    case 2: headline = "Transfer deadline in one week"; break;
    case 3: headline = "Transfer deadline lifted"; break;
    default: return 0;
    }
    char buffer[100];
    format_message(buffer, headline);
    return text.set_text(buffer);
}

// Finds the rules object by the index stored in field 0 and calls its virtual method, so a
// nation's own wording is used. Without a manager or rules object the result is 0 and the text is
// left as it was.
int get_transfer_deadline_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    TRANSFER_RULES* rules = manager ? manager->get_rules(item.get_field(0)) : nullptr;
    return rules ? rules->get_deadline_news_text(item, mode, text) : 0;
}
