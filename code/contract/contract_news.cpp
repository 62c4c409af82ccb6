// The contract news for the human managers: decisions on contract offers (3000), contracts about to expire
// (3005), players leaving at the end of their contracts (3006), cancelled offers and trials (3012, 3004),
// contracts, trials and loans that end (3001), assurances sought (3009), a better contract demanded (3010) and loans ended early (4024).
// Each creator stores ids and name indexes; each text is made from them whenever the item is shown.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/random.h"
#include "base/report.h"
#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/nationality.h"
#include "code/database/names/person_names.h"
#include "code/database/people_order.h"
#include "code/database/attributes.h"
#include "code/database/player_description.h"
#include "code/database/positions.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/news_compose.h"
#include "code/news/news_text_parts.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/player_stories.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace contract_detail;

namespace {

// Written to field 18 of a decision item and compared again when its text is made. For offers
// other than trials, an item whose field 18 differs gets the plain accept and reject headlines and
// the plain signing story, without the wording that depends on fields 19 to 27. Changing the
// number would push items already stored with the old one into that plain wording.
constexpr std::int32_t decision_marker = 270569;

// ---- Storing persons ----

std::int32_t name_index(const RECORD_TABLE<PERSON_NAME>& table, RECORD_LINK link)
{
    const PERSON_NAME* name = table.get(link);
    // A name link that finds no record gives index 0, whereas store_person writes -1 to all four
    // fields when there is no person at all, so the two cases stay distinct in the item.
    return name ? name->id : 0;
}

// The person's id at `at` and his three name indexes after it.
void store_person(NEWS_ITEM& item, int at, const STAFF* person)
{
    // Filling the four fields with -1 keeps the item's layout the same with or without a person.
    // The decision text relies on this: it tests field 13 for a value of zero or more before it
    // names a manager.
    if (!person) {
        for (int i = 0; i < 4; ++i) item.set_field(at + i, -1);
        return;
    }
    // Four consecutive fields are taken, so a caller must leave that much room. In item 3050 the
    // player sits in fields 1 to 4 and the manager in 5 to 8, and the next value starts at 9.
    item.set_field(at, person->id);
    item.set_field(at + 1, name_index(db().first_names, person->first_name));
    item.set_field(at + 2, name_index(db().second_names, person->second_name));
    item.set_field(at + 3, name_index(db().common_names, person->common_name));
}

// Callers here treat a null store as possible and test the result before they post or change an
// item.
NEWS* news_store() { return get_news(); }

// A null club is skipped without an error, which lets callers pass the result of club_of straight
// in. The same item object may be sent repeatedly, once per receiving club.
void send_to(NEWS_ITEM& item, const CLUB* club)
{
    if (NEWS* news = news_store(); news && club) news->send_to_club_manager(&item, club);
}

// The ids come back as the service gives them, with no filtering here. A caller that has already
// sent the item to the contract club must skip that club's id itself, or its manager would get a
// second copy.
std::vector<std::int32_t> shortlisting_clubs(const STAFF& person)
{
    std::vector<std::int32_t> clubs;
    service<SHORTLIST_SERVICES>().get_shortlisting_clubs(person, clubs);
    return clubs;
}

// Whether the person is on the market already: on the free-transfer list, or in a live offer or part exchange.
bool on_the_market(const STAFF& person)
{
    // Only whether a result is above zero matters, so no output array is passed. The tests stop at
    // the first hit. Contract demands, assurances and transfer requests to human managers are
    // dropped when this is true.
    const TRANSFER_CONTRACT_CALLS& market = service<TRANSFER_CONTRACT_CALLS>();
    return market.is_free_transfer_staff(person) || market.get_player_offers(person.id, nullptr, 0, 0) > 0 ||
           market.get_part_exchange_offers(person.id, nullptr, 0) > 0;
}

void send_to_interested(NEWS_ITEM& item, const STAFF& person)
{
    // The array holds 30 ids and the returned count is clamped to 0 to 30, so neither a negative
    // nor a larger result can carry the loop outside it. An id that leads to no club is skipped by
    // send_to.
    std::int32_t clubs[30];
    const int found = std::clamp(service<INJURY_MARKET_CALLS>().get_interested_clubs(person, 538, clubs, 30), 0, 30);
    for (int i = 0; i < found; ++i) send_to(item, club_of(clubs[i]));
}

// ---- Texts ----

using news_text::CLUB_NAME;
using news_text::PERSON_TEXT;
using news_text::add_text;
using news_text::link_club_word;
using news_text::link_person_word;
using news_text::name_of;
using news_text::person_text;
using news_text::phrase;
using news_text::set_text;

}  // namespace

// ---- Creators ----

void CONTRACT_MANAGER::add_contract_decision_news(const CONTRACT_OFFER& offer, int free_transfer,
                                                  const STAFF_CONTRACT* before)
{
    const STAFF* person = db().staff.get(offer.terms.person);
    const CLUB* club = club_of(offer.terms.club);
    // Without the person there is nothing to report, but a missing club is tolerated: the reasons
    // stay 0, the manager's fields become -1 and send_to skips the null club.
    if (!person) return;
    // The field numbers set below are a private agreement with get_contract_decision_news_text,
    // which reads them back by number. A field that moves here must move there too, and items
    // stored earlier keep the old layout.
    NEWS_ITEM item(3000, 0);
    store_person(item, 0, person);
    item.set_field(4, offer.terms.club);
    item.set_field(5, offer.state);
    const DATE end = offer.terms.end_date;
    item.set_field(6, end.day);
    item.set_field(7, end.year);
    item.set_field(8, offer.transfer_offer);
    // An id of -1 means that no transfer offer belongs to this contract offer; field 9 is then
    // left as the item was created. When there is an offer but its serial can't be found, the
    // error is reported and no news is posted.
    if (offer.transfer_offer != -1) {
        std::int32_t serial = -1;
        if (!service<TRANSFER_CONTRACT_CALLS>().get_offer_serial(offer.transfer_offer, &serial)) {
            REPORT_ERROR();
            return;
        }
        item.set_field(9, serial);
    }
    const int type = offer.terms.get_type();
    item.set_field(10, type);
    item.set_field(11, job_includes_playing(offer.job) ? 0 : 1);
    // A set of reason bits, left at 0 when there is no club to rate him for. The text reads 0x4
    // and 0x100 as grounds for refusing, and 0x8 and 0x40 as grounds for signing.
    std::int32_t reasons = 0;
    // The rating itself is dropped; the call is made for the reason bits it writes through the
    // last argument.
    if (club) service<SHORTLIST_RATING_CALLS>().rate_player_for_club(*person, *club, 0, type, offer.terms.get_squad_status(), &reasons);
    item.set_field(12, reasons);
    store_person(item, 13, club ? db().staff.get(club->manager) : nullptr);

    // H: his contract with the offering club as it stood before the decision took effect.
    const STAFF_CONTRACT* held = offer.state == 2 ? before : (club ? get_contract_with_club(*person, *club) : nullptr);
    // The caller's free-transfer flag survives only if he holds a contract that ends soon enough.
    // An end date not later than horizon[3] gives code 999, otherwise one not later than
    // horizon[7] gives 1000, and a later one clears the flag, so the decision is sent as an
    // ordinary one. A date equal to a horizon counts as inside it.
    bool flag = free_transfer != 0;
    int code = 0;
    if (flag && held) {
        const DATE e = held->end_date;
        if (!(e > horizon[3])) code = 999;
        else if (!(e > horizon[7])) code = 1000;
        else flag = false;
    } else {
        flag = false;
    }
    // For a refusal, 999 and 1000 select the "increased speculation" and "future in doubt"
    // wordings, shown to readers who don't manage the offering club. 0 gives the plain report.
    item.set_field(17, code);
    item.set_field(18, decision_marker);
    // Drawn once here and stored, because the text is rebuilt on each showing: a draw made there
    // could change the wording between two readings of the same item. It also shifts the sum above
    // which a contract is called lucrative.
    item.set_field(19, random_number(3));
    item.set_field(20, held ? 1 : 0);
    item.set_field(21, offer.job);
    item.set_field(22, offer.terms.wage);
    item.set_field(23, offer.terms.signing_on_fee);
    // The start date is stored next to the end date in fields 6 and 7 so that the text can work
    // out the length of the contract, and from it the quoted years and total value.
    const DATE start = offer.terms.start_date;
    item.set_field(24, start.day);
    item.set_field(25, start.year);
    // Marks a fixed-term deal likely to be his last. The age is taken at the end of the contract,
    // not today, and the limit depends on position: 38 for goalkeepers, 37 for defenders, 36 for
    // midfielders, 35 for strikers. A player with midfielder rating 15 who will be 36 at the end
    // qualifies; at 35 he would need a striker rating of 15 or more.
    int see_out = 0;
    if (const PLAYER* p = player_of(*person); p && type == contract_fixed_term) {
        const int age = get_age_at_date(person, end);
        see_out = (p->goalkeeper_rating == 20 && age >= 38) || (p->defender_rating >= 15 && age >= 37) ||
                  (p->midfielder_rating >= 15 && age >= 36) || (p->striker_rating >= 15 && age >= 35);
    }
    item.set_field(26, see_out);
    const std::vector<STAFF_RUNTIME_INFO>& runtime = game_state().staff_runtime;
    // The cast turns a negative id into a huge index, so the size test rejects it together with
    // ids beyond the table. The 0x80 flag ends up in field 27 and selects the "contract rebel"
    // wordings.
    const bool refused = static_cast<std::size_t>(person->id) < runtime.size() &&
                         (runtime[static_cast<std::size_t>(person->id)].flags & 0x80) != 0;
    item.set_field(27, refused ? 1 : 0);
    send_contract_decision_news(item, offer, flag, held);
}

// Chooses who reads the item. A free-transfer decision, or an accepted offer while his earlier
// contract has little time left, goes to the clubs interested in the player. Otherwise the
// offering club gets it, and an accepted fixed-term contract is also sent to the clubs that have
// him on their shortlists.
void CONTRACT_MANAGER::send_contract_decision_news(NEWS_ITEM& item, const CONTRACT_OFFER& offer, bool free_transfer,
                                                   const STAFF_CONTRACT* held)
{
    const STAFF* person = db().staff.get(offer.terms.person);
    if (!person) return;
    // For an accepted offer `held` is the contract as it was before the decision, so the days
    // counted are those left on the old deal, not the new one. With 179 days left the item goes to
    // the interested clubs; with 180 it takes the ordinary route.
    if (free_transfer || (held && held->days_to_expiry() < 180 && offer.state == 2)) {
        if (player_of(*person)) send_to_interested(item, *person);
        return;
    }
    send_to(item, club_of(offer.terms.club));
    // The offering club is skipped in the loop because it has just been sent its own copy.
    if (offer.state == 2 && offer.terms.get_type() == contract_fixed_term)
        for (std::int32_t id : shortlisting_clubs(*person))
            if (id != offer.terms.club) send_to(item, club_of(id));
}

// The contract's club is told first; `broadcast` then extends the news to shortlisting clubs, but
// only between nations that use the European transfer rules. `kind` chooses the sentence in
// get_contract_expiry_news_text and must be 1 to 7 for it to have a body. `bosman` and the player
// flag in field 8 choose the set of sentences.
void CONTRACT_MANAGER::add_contract_expiry_news(const STAFF_CONTRACT* contract, int kind, int bosman, int broadcast)
{
    if (!contract) {
        REPORT_ERROR();
        return;
    }
    const STAFF* person = db().staff.get(contract->person);
    const CLUB* club = club_of(contract->club);
    if (!person) return;
    NEWS_ITEM item(3005, 0);
    item.set_field(0, contract->club);
    store_person(item, 2, person);
    item.set_field(6, kind);
    item.set_field(7, bosman);
    item.set_field(8, player_of(*person) ? 1 : 0);
    send_to(item, club);
    const NATION* nation = club ? nation_of(club->nation) : nullptr;
    // The broadcast is cancelled when the club's nation is known and doesn't use the European
    // rules. A club without a nation leaves the caller's choice as it was.
    if (nation && !nation_uses_european_transfer_rules(nation)) broadcast = 0;
    if (!broadcast) return;
    for (std::int32_t id : shortlisting_clubs(*person)) {
        const CLUB* other = club_of(id);
        const NATION* other_nation = other ? nation_of(other->nation) : nullptr;
        // The contract's own club has its copy already. A shortlisting club whose nation is
        // missing, or is outside the European rules, is left out.
        if (id != contract->club && other_nation && nation_uses_european_transfer_rules(other_nation)) send_to(item, other);
    }
}

// The news goes to the club he is leaving, not to the one he joins. A missing person is not
// checked here: store_person then fills his fields with -1.
void CONTRACT_MANAGER::add_leaving_on_free_news(const STAFF_CONTRACT* contract, std::int32_t joining)
{
    if (!contract) {
        REPORT_ERROR();
        return;
    }
    NEWS_ITEM item(3006, 0);
    item.set_field(0, contract->club);
    store_person(item, 2, db().staff.get(contract->person));
    // Any negative id is reduced to -1. The text takes a value of zero or more as the club he will
    // join, and otherwise says simply that he is leaving.
    item.set_field(6, joining >= 0 ? joining : -1);
    send_to(item, club_of(contract->club));
}

// The item is made only if club and person exist and the club has a human manager. Its text gives
// a lack of space at the club as the cause, so a caller cancelling an offer for another reason
// needs another item.
void CONTRACT_MANAGER::add_offer_cancelled_news(std::int32_t person, std::int32_t club_id)
{
    const CLUB* club = club_of(club_id);
    const STAFF* who = db().staff.get(person);
    if (!club || !who || !NEWS::club_has_human_manager(club)) return;
    NEWS_ITEM item(3012, 0);
    store_person(item, 0, who);
    item.set_field(4, club_id);
    send_to(item, club);
}

// Works as add_offer_cancelled_news does, for a trial. Here too the cause is fixed in the text, as
// a lack of space in the squad.
void CONTRACT_MANAGER::add_trial_cancelled_news(std::int32_t person, std::int32_t club_id)
{
    const CLUB* club = club_of(club_id);
    const STAFF* who = db().staff.get(person);
    if (!club || !who || !NEWS::club_has_human_manager(club)) return;
    NEWS_ITEM item(3004, 0);
    store_person(item, 0, who);
    item.set_field(4, club_id);
    send_to(item, club);
}

// The club is taken from his main contract, so this must run while get_contract can still find
// that contract; afterwards no item would be made. The audience widens with his reputation when he
// leaves under `bosman`: the managers of all clubs, those of the nations concerned, or just the
// clubs involved. Shortlisting clubs not yet covered are added in the last two cases.
void CONTRACT_MANAGER::add_contract_end_news(std::int32_t person_id, int kind, int bosman)
{
    const STAFF* person = db().staff.get(person_id);
    const STAFF_CONTRACT* main = get_contract(person_id);
    const CLUB* club = main ? club_of(main->club) : nullptr;
    if (!person || !club) return;
    NEWS_ITEM item(3001, 0);
    item.set_field(0, club->id);
    store_person(item, 2, person);
    item.set_field(6, kind);
    // Kind 6 is the end of a loan, where the main club is the one he returns to. The -1 for other
    // kinds tells the text that there is no second club to link.
    item.set_field(7, kind == 6 ? club->id : -1);
    item.set_field(8, bosman ? 1 : 0);
    NEWS* news = news_store();
    if (!news) return;
    const PLAYER* player = player_of(*person);
    const CLUB* playing_for = club_of(person->club);
    // This post covers every manager, so the method returns at once; going on to the shortlist
    // loop would deliver second copies.
    if (bosman && player && player->world_reputation > 7000) {
        news->send_to_all_managers(&item);
        return;
    }
    // Nations whose managers have been told, with -1 in unused places. A nation is entered once:
    // for a player of nation 10 whose club is also in nation 10 and who is playing in nation 20,
    // the array becomes 10, -1, 20. Without these comparisons the managers of nation 10 would be
    // sent the item twice.
    std::int32_t excluded[3] = {-1, -1, -1};
    if (bosman && player && player->current_reputation > 7000) {
        excluded[0] = person->nation;
        excluded[1] = club->nation != person->nation ? std::int32_t{club->nation} : -1;
        if (playing_for && playing_for != club && playing_for->nation != person->nation && playing_for->nation != club->nation)
            excluded[2] = playing_for->nation;
        for (std::int32_t n : excluded)
            if (const NATION* nation = nation_of(n)) news->send_to_nation_managers(&item, nation);
    } else {
        send_to(item, club);
        // At the end of a loan the club he has been playing for is told as well as the one that
        // owns his contract, unless they are the same.
        if (kind == 6 && playing_for && playing_for != club) send_to(item, playing_for);
    }
    for (std::int32_t id : shortlisting_clubs(*person)) {
        const CLUB* other = club_of(id);
        // Drops the clubs addressed above. The club he plays for is skipped for kind 6 alone,
        // since for other kinds it received no copy of its own.
        if (!other || id == club->id || (kind == 6 && playing_for && id == playing_for->id)) continue;
        // Leaves out clubs whose nation has been served as a whole. The check for a nation of zero
        // or more is needed because unused places in `excluded` hold -1: a club without a nation
        // would otherwise match one of them and miss the news.
        if (std::find(std::begin(excluded), std::end(excluded), std::int32_t{other->nation}) != std::end(excluded) &&
            other->nation >= 0)
            continue;
        send_to(item, other);
    }
}

// Tells the other party that a loan is ending early. `deciding` is the id of the club that ended
// it: if that is the loan club, the parent club is told, otherwise the loan club is. Returns what
// the news store returns for the post, or 0 when nothing could be sent.
int CONTRACT_MANAGER::add_loan_recall_news(std::int32_t person_id, std::int32_t deciding)
{
    const STAFF* person = db().staff.get(person_id);
    const STAFF_CONTRACT* main = get_contract(person_id);
    const STAFF_CONTRACT* loan = get_loan_contract(person_id);
    const CLUB* parent = main ? club_of(main->club) : nullptr;
    if (!person || !parent) return 0;
    // Without a loan contract record, the club he is registered as playing for stands in for the
    // loan club.
    const std::int32_t loan_club = loan ? std::int32_t{loan->club} : std::int32_t{person->club};
    NEWS_ITEM item(4024, 0);
    store_person(item, 0, person);
    item.set_field(4, loan_club);
    item.set_field(5, parent->id);
    item.set_field(6, deciding);
    NEWS* news = news_store();
    if (!news) return 0;
    const CLUB* to = loan_club == deciding ? parent : club_of(loan_club);
    return to ? news->send_to_club_manager(&item, to) : 0;
}

void CONTRACT_MANAGER::add_contract_demand_news(const STAFF_CONTRACT* contract)
{
    if (!contract) {
        REPORT_ERROR();
        return;
    }
    const STAFF* person = db().staff.get(contract->person);
    if (!person) return;
    // A player who is already on offer doesn't ask for better terms.
    if (on_the_market(*person)) return;
    NEWS_ITEM item(3010, 0);
    item.set_field(0, contract->club);
    store_person(item, 2, person);
    item.set_field(6, contract->get_squad_status());
    // 0 marks the demand as open. get_contract_demand_news_text sets this field to 1 in the stored
    // item once it finds that the matter is settled.
    item.set_field(7, 0);
    // The end date and the wage are kept as they stood when he made the demand. The text later
    // compares them with his current contract, and a difference in either counts as an answer.
    const DATE end = contract->end_date;
    item.set_field(8, end.day);
    item.set_field(9, end.year);
    item.set_field(10, contract->wage);
    const PLAYER* player = player_of(*person);
    // Decides whether the agent speaks for him. It needs a world reputation above 4750 and low
    // values in the two entries that answer_transfer_request reads as loyalty and professionalism:
    // at most 9 and at most 4.
    item.set_field(11, person->personal_89[0] <= 9 && person->personal_89[2] <= 4 && player && player->world_reputation > 4750 ? 1 : 0);
    send_to(item, club_of(contract->club));
}

// A player of undefined standing asks where he stands: not while he is on the market or on trial.
void CONTRACT_MANAGER::add_assurances_news(const STAFF_CONTRACT* contract)
{
    if (!contract) {
        REPORT_ERROR();
        return;
    }
    const STAFF* person = db().staff.get(contract->person);
    if (!person || on_the_market(*person) || contract->get_type() == contract_trial) return;
    NEWS_ITEM item(3009, 0);
    item.set_field(0, contract->club);
    store_person(item, 2, person);
    // Fields 6, 7 and 10 start at 0, the state before an answer: the text adds what he was told
    // only when field 6 is set, and his reaction only when field 10 is set as well.
    item.set_field(6, 0);
    item.set_field(7, 0);
    // The listing flags go into both fields 8 and 9, standing for before and after the answer.
    // While they are equal, listing_change reports no change.
    item.set_field(8, contract->listing_flags);
    item.set_field(9, contract->listing_flags);
    item.set_field(10, 0);
    item.set_field(11, person->age);
    send_to(item, club_of(contract->club));
}

// ---- Texts ----

std::int64_t quoted_contract_value(std::int64_t fee, std::int64_t wage, std::int64_t days)
{
    // Whole weeks of wages plus the signing-on fee, then cut down to a round figure: to whole
    // millions from 3,000,000 up, to half millions between 1,000,000 and that. A fee of 200,000
    // with 10,000 a week for 1,095 days is 156 weeks, 1,760,000 in all, quoted as 1,500,000. Sums
    // up to 1,000,000 are left exact.
    std::int64_t k = fee + (days / 7) * wage;
    if (k >= 3000000) k -= k % 1000000;
    else if (k > 1000000) k -= k % 500000;
    return k;
}

// The factor is 1/365 and the added half makes the cast round to the nearest year: 547 days give 1
// and 548 give 2. A term of 182 days or less gives 0.
int quoted_contract_years(std::int64_t days) { return static_cast<int>(days * 0.0027397260273972603 + 0.5); }

namespace {

// The conversion happens when the text is made, so the items hold amounts as the game stores them.
// Comparisons such as the one for a lucrative contract are made on those amounts, before
// conversion.
void money_text(char* out, int size, std::int64_t amount)
{
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    finance.format_money(out, size, finance.get_display_amount(amount, 0), 6);
}

void date_text(char* out, int size, std::int32_t day, std::int32_t year)
{
    // Leaves a valid empty string should the formatter write nothing. The size is narrowed to 16
    // bits on the next line, so a buffer must not exceed 32,767 characters.
    out[0] = 0;
    news_text::stored_date(day, year).format_long(out, static_cast<std::int16_t>(size), 3);
}

// Asked again for each text, since the wording depends on who is reading. Callers allow for a null
// result.
const STAFF* reader() { return service<HUMAN_MANAGER_SERVICES>().current_human_manager(); }

// The test on the club id matters when both sides are -1: a reader without a club would otherwise
// count as the manager of a club that is missing from the item.
bool reader_manages(std::int32_t club_id)
{
    const STAFF* r = reader();
    return r && r->club == club_id && club_id >= 0;
}

// "A and B", or the one reason.
void join_reasons(char* out, std::size_t size, const char* first, const char* second)
{
    // An empty first reason yields the second even if that is empty too, so the output is a
    // terminated string in every case.
    if (!first[0]) std::snprintf(out, size, "%s", second);
    else if (!second[0]) std::snprintf(out, size, "%s", first);
    else phrase(out, size, "<%s - Reason 1> and <%s - Reason 2>", first, second);
}

}  // namespace

// Mode 0 makes the headline and other modes the full story. The choice runs from the state of the
// offer through trial or contract, then the stored marker, his reasons, his age at the end, the
// value and the stored draw, so an earlier test hides the later ones. Links are added at the end,
// once the wording is complete.
int CONTRACT_MANAGER::get_contract_decision_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    const std::int32_t club_id = f[4];
    const news_text::NAME short_club = news_text::club_short(news_text::club(club_id));
    const news_text::NAME full_club = news_text::club_long(news_text::club(club_id));
    const int state = f[5];
    const int type = f[10];
    const int job = f[21];
    const bool own = f[20] != 0;
    const bool marked = f[18] == decision_marker;
    const int r = f[19];
    const bool rebel = f[27] != 0;
    // The dates are stored as day of the year and year, and leap days are ignored. From day 180 of
    // one year to day 180 three years later gives 1,095 days, which is quoted as 3 years. The
    // widening cast keeps the product in 64 bits.
    const std::int64_t days = (static_cast<std::int64_t>(f[7]) - f[25]) * 365 + f[6] - f[24];
    const int years = quoted_contract_years(days);
    // True when the reader manages the club that made the offer. His headlines then leave out the
    // club's name unless the player held a contract there, and his refusal stories carry no
    // speculation about the future.
    const bool viewer = [&] {
        const STAFF* m = reader();
        return m && m->club == club_id;
    }();

    if (mode == 0) {
        const PERSON_TEXT p = person_text(f, 0, 5);
        const CLUB_NAME c = name_of(short_club);
        int done = 0;
        // States 1 and 3 share their headlines; the difference, that in state 3 he is still
        // willing to negotiate, appears in the story alone.
        if (state == 1 || state == 3) {
            if (type == contract_trial) done = set_text(text, "<%s - Staff Name(e.g.Brodwell)> rejects trial offer", p.text);
            else if (!marked) done = set_text(text, "<%s - Staff Name(e.g.Brodwell)> rejects contract offer", p.text);
            else if (job == 11 && own) {
                // These wordings are for a job of 11 with a contract already held at the club. The
                // rebel headline takes precedence over the stored draw; after it, 1 quotes the
                // years, 2 uses "snubs" and other values give the last form.
                if (rebel) done = set_text(text, "Contract rebel <%s - Staff Name(e.g.Brodwell)> turns down latest offer", p.text);
                else if (r == 1) done = set_text(text, "<%s - Staff Name(e.g.Brodwell)> rejects new <%d - no of years eg 4> year {}<%s - Club eg Juve>{} deal", p.text, years, c);
                else if (r == 2) done = set_text(text, "<%s - Staff Name(e.g.Brodwell)> snubs new deal", p.text);
                else done = set_text(text, "<%s - Staff Name(e.g.Brodwell)> turns down latest {}<%s - Club eg Juve>{} deal", p.text, c);
            } else if (viewer) done = set_text(text, "<%s - Staff Name(e.g.Brodwell)> rejects contract offer", p.text);
            else done = set_text(text, "<%s - Staff Name(e.g.Brodwell)> rejects {}<%s - Club eg Juve>{} offer", p.text, c);
        } else if (state == 2) {
            if (type == contract_trial) done = set_text(text, "<%s - Staff Name(e.g.Brodwell)> accepts trial offer", p.text);
            else if (!marked) done = set_text(text, "<%s - Staff Name(e.g.Brodwell)> accepts contract offer", p.text);
            else if (job == 11 && own) {
                // In the second of these forms the club stands before the player, so the arguments
                // change places with it. The order of arguments has to follow the placeholders of
                // each sentence.
                if (r == 1) done = set_text(text, "<%s - Staff Name(e.g.Brodwell)> signs new <%d - no of years eg 4> year {}<%s - Club eg Juve>{} deal", p.text, years, c);
                else if (r == 2) done = set_text(text, "{}<%s - Club eg Juve>{} tie up <%s - Staff Name(e.g.Brodwell)> contract", c, p.text);
                else done = set_text(text, "<%s - Staff Name(e.g.Brodwell)> signs new {}<%s - Club eg Juve>{} deal", p.text, c);
            } else if (viewer) done = set_text(text, "<%s - Staff Name(e.g.Brodwell)> accepts contract offer", p.text);
            else done = set_text(text, "<%s - Staff Name(e.g.Brodwell)> accepts {}<%s - Club eg Juve>{} offer", p.text, c);
        } else {
            // A state outside 1 to 3 has no wording; the function reports it and returns 0 without
            // composing or linking a text.
            REPORT_ERROR();
            return 0;
        }
        link_club_word(text, short_club, club_id);
        link_person_word(text, p);
        return done;
    }

    const PERSON_TEXT p = person_text(f, 0, 1);
    // Some stories give the full name first and the short one in a later sentence, so both are
    // prepared here and both are linked at the end.
    const PERSON_TEXT p_short = person_text(f, 0, 5);
    // Without a stored manager the object below stays as constructed. Each use of his name further
    // down is therefore guarded by this flag.
    const bool has_manager = f[13] >= 0;
    PERSON_TEXT manager;
    if (has_manager) manager = person_text(f, 13, 1);
    const std::int32_t reasons = f[12];
    const CLUB_NAME s = name_of(short_club);
    const CLUB_NAME l = name_of(full_club);
    char date[80];
    date_text(date, sizeof date, f[6], f[7]);
    const std::int64_t k = quoted_contract_value(f[23], f[22], days);
    char value[64];
    money_text(value, sizeof value, k);
    // The stored draw moves the limit, so equal contracts are not all described alike. A value of
    // 2,500,000 counts as lucrative with a draw of 0 or 1, whose limits are one and two million,
    // but not with 2. The value compared is the rounded one.
    const bool lucrative = k > (static_cast<std::int64_t>(r) + 1) * 1000000;
    const std::int32_t w = f[22];
    char why[400];
    // An empty string means that no reason was found; the refusal branch tests the first character
    // to decide whether to add a second paragraph.
    why[0] = 0;
    int done = 0;
    bool full_names = false;

    if (state == 3) {
        done = set_text(text, "<%s - Player Name(e.g.Alec Brodwell)> has rejected {}<%s - Club name(e.g.Falkirk)>{s} offer of a new contract.\n\nHowever, he is willing to negotiate the terms.", p.text, s);
    } else if (state == 1) {
        full_names = type != contract_trial;
        if (type == contract_trial) {
            done = set_text(text, "<%s - Player Name(e.g.Alec Brodwell)> has rejected the offer of a trial with {}<%s - Club name(e.g.Falkirk)>{}.", p.text, s);
        } else {
            char first[200] = {}, second[200] = {};
            // The reason names the manager, so the bit alone isn't enough: it is passed over when
            // the club had no manager at the time of the decision.
            if ((reasons & 0x100) && has_manager)
                phrase(first, sizeof first, "revealed that he is unhappy with his boss <%s - staff name eg Joost Verbeel>", manager.text);
            if (reasons & 0x4) phrase(second, sizeof second, "wishes to get away from the club as soon as possible");
            if (first[0] || second[0]) join_reasons(why, sizeof why, first, second);
            const int code = f[17];
            // The two horizon codes matter to outsiders alone. The offering club's own manager
            // falls through to the plain refusal below, with the same reasons attached.
            if (!viewer && code == 999) {
                done = why[0] ? set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> has increased speculation about his future by rejecting {}<%s - Club name(e.g.Falkirk)>{s} offer of a new contract.\n\nHe <%s - reasons for unhappiness>.", p.text, l, why)
                              : set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> has increased speculation about his future by rejecting {}<%s - Club name(e.g.Falkirk)>{s} offer of a new contract.", p.text, l);
            } else if (!viewer && code == 1000) {
                done = why[0] ? set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)>{s} future at {}<%s - Club name(e.g.Falkirk)>{} is in doubt after he rejected their latest contract offer.\n\nHe <%s - reasons for unhappiness>.", p.text, l, why)
                              : set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)>{s} future at {}<%s - Club name(e.g.Falkirk)>{} is in doubt after he rejected their latest contract offer.", p.text, l);
            } else {
                done = why[0] ? set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> has rejected {}<%s - Club name(e.g.Falkirk)>{s} offer of a new contract.\n\nHe <%s - reasons for unhappiness>.", p.text, l, why)
                              : set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> has rejected {}<%s - Club name(e.g.Falkirk)>{s} offer of a new contract.", p.text, l);
            }
        }
    } else if (state == 2) {
        // Shared by two cases that want the plain story: an item without the marker, and a renewal
        // with no special reason, age or value to mention. Both must pass player, club and date in
        // this order.
        const char* t0 = "<%s - Player Name(e.g.Alec Brodwell)> has signed a new contract with {}<%s - Club name(e.g.Falkirk)>{}.\n\nThe deal will keep him at the club until {}<%s - date(e.g.30th July 2002)>.";
        const bool see_out = f[26] != 0;
        // Looked up for his present age, which the item doesn't hold. The under-24 test below
        // therefore goes by his age when the text is shown, and a person no longer found simply
        // fails it.
        const STAFF* person = db().staff.get(f[0]);
        char first[200] = {}, second[200] = {};
        int n = 0;
        // Love for the club comes first, and admiration for the manager can join it as a second
        // reason. Without the first, the manager counts only for a player under 24, and in other
        // words. `n` is the number of reasons found: 0x40 alone for a player of 24 or more leaves
        // it at 0, which leads to the stories without reasons.
        if (reasons & 0x8) {
            phrase(first, sizeof first, "stated his love for the club");
            n = 1;
            if ((reasons & 0x40) && has_manager) {
                phrase(second, sizeof second, "revealed his admiration for manager <%s - staff name eg Lucien Ravach>", manager.text);
                n = 2;
            }
        } else if ((reasons & 0x40) && person && person->age < 24 && has_manager) {
            phrase(first, sizeof first, "revealed his belief that <%s - staff name eg Lucien Ravach> will help his career flourish", manager.text);
            n = 1;
        }
        if (n > 0) join_reasons(why, sizeof why, first, second);
        if (type == contract_trial) {
            done = set_text(text, "<%s - Player Name(e.g.Alec Brodwell)> has accepted the offer of a trial with {}<%s - Club name(e.g.Falkirk)>{}.\n\nThe trial will end on {}<%s - date(e.g.30th July 2002)>.", p.text, s, date);
        } else if (!marked) {
            done = set_text(text, t0, p.text, s, date);
        } else if (n > 0) {
            // With the manager among his reasons, an ageing player's story quotes them in its last
            // sentence. The next branch handles the same intention without the manager bit and
            // gives no reasons.
            if ((reasons & 0x40) && see_out && has_manager) {
                done = lucrative ? set_text(text, "<%s - Player Name(e.g.Alec Brodwell)> has signalled his intention to see out his career with {}<%s - Club name(e.g.Falkirk)>{} by signing a new <%d - years eg 4> year contract worth <%s - contract value eg $1000000>.\n\nHe <%s - reasons for happiness>.", p.text, s, years, value, why)
                                 : set_text(text, "<%s - Player Name(e.g.Alec Brodwell)> has signalled his intention to see out his career at {}<%s - Club name(e.g.Falkirk)>{} by signing a contract that will expire on {}<%s - date(e.g.30th July 2002)>.\n\nHe <%s - reasons for happiness>.", p.text, s, date, why);
            } else if (see_out) {
                if (lucrative && rebel) done = set_text(text, "After some negotiation, <%s - Player Name(e.g.Alec Brodwell)> has signalled his intention to see out his career with {}<%s - Club name(e.g.Falkirk)>{} by signing a new <%d - years eg 4> year contract worth <%s - contract value eg $1000000>.", p.text, s, years, value);
                else if (lucrative) done = set_text(text, "<%s - Player Name(e.g.Alec Brodwell)> has signalled his intention to see out his career with {}<%s - Club name(e.g.Falkirk)>{} by signing a new <%d - years eg 4> year contract worth <%s - contract value eg $1000000>.", p.text, s, years, value);
                else done = set_text(text, "<%s - Player Name(e.g.Alec Brodwell)> has signalled his ambition to see out his career with {}<%s - Club name(e.g.Falkirk)>{} by signing a contract until {}<%s - date(e.g.30th July 2002)>.", p.text, s, date);
            } else if ((reasons & 0x8) && n == 1) {
                // Love for the club is the sole reason here, and these stories express it in their
                // own words instead of inserting `why`. The stored draw picks the group, and
                // within it `own` separates a renewal from a move to a new club.
                full_names = true;
                if (r == 0) {
                    done = own ? set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> is delighted to have signed a new contract with {}<%s - Club name(e.g.Falkirk)>{}.\n\nThe contract will expire on {}<%s - date(e.g.30th July 2002)>.", p.text, l, date)
                               : set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> is delighted to have agreed personal terms with {}<%s - Club name(e.g.Falkirk)>{}.\n\nThe contract will expire on {}<%s - date(e.g.30th July 2002)>.", p.text, l, date);
                } else if (r == 1 && k <= 1000000) {
                    // Tests the value itself, not `lucrative`, whose limit for a draw of 1 is two
                    // million. A contract of 1,500,000 therefore passes on to the next branch and
                    // has its value quoted.
                    done = own ? set_text(text, "{}<%s - Club name(e.g.Falkirk)>{s} <%s - Player Name(e.g.Tomas Kerrin)> has put pen to paper on a new <%d - years eg 4> year contract.\n\nHe stated that his love for the club was the main reason behind him signing the new deal.", l, p.text, years)
                               : set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> is delighted to have put pen to paper on a <%d - years eg 4> year deal with {}<%s - Club name(e.g.Falkirk)>{}.", p.text, years, l);
                } else if (r == 1) {
                    if (own && rebel) done = set_text(text, "{}<%s - Club name(e.g.Falkirk)>{s} <%s - Player Name(e.g.Tomas Kerrin)> has ended speculation about his future by putting pen to paper on a lucrative <%d - years eg 4> year contract worth <%s - cash eg $1000000>.\n\n<%s - Player Name eg Kerrin> stated that his love for the club was the main reason behind him signing the new deal.", l, p.text, years, value, p_short.text);
                    else if (own) done = set_text(text, "{}<%s - Club name(e.g.Falkirk)>{s} <%s - Player Name(e.g.Tomas Kerrin)> has put pen to paper on a lucrative <%d - years eg 4> year contract worth <%s - cash eg $1000000>.\n\n<%s - Player Name eg Kerrin> stated that his love for the club was the main reason behind him signing the new deal.", l, p.text, years, value, p_short.text);
                    else done = set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> has put pen to paper on a <%d - years eg 4> year contract at {}<%s - Club name(e.g.Falkirk)>{} worth around <%s - cash eg $1000000>.\n\nHe indicated that he was delighted to be signing for the club of his dreams.", p.text, years, l, value);
                } else if (own && rebel) {
                    // One year needs a sentence of its own, since the other form puts the number
                    // before a plural "years".
                    done = years == 1 ? set_text(text, "{}<%s - Club name 1(e.g.Falkirk)>{} have sealed a new deal that will keep a delighted <%s - Player Name(e.g.Tomas Kerrin)> at the club for a further year.\n\n<%s - Player Name eg Kerrin>{s} future had been in some doubt after he rejected {}<%s - Club name 2(e.g.Falkirk)>{s} previous offer.", l, p.text, p_short.text, l)
                                      : set_text(text, "{}<%s - Club name 1(e.g.Falkirk)>{} have sealed a new deal that will keep a delighted <%s - Player Name(e.g.Tomas Kerrin)> at the club for a further <%d - years eg 4> years.\n\n<%s - Player Name eg Kerrin>{s} future had been in some doubt after he rejected {}<%s - Club name 2(e.g.Falkirk)>{s} previous offer.", l, p.text, years, p_short.text, l);
                } else if (own) {
                    done = years == 1 ? set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have sealed a new deal that will keep a delighted <%s - Player Name(e.g.Tomas Kerrin)> at the club for a further year.", l, p.text)
                                      : set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have sealed a new deal that will keep a delighted <%s - Player Name(e.g.Tomas Kerrin)> at the club for a further <%d - years eg 4> years.", l, p.text, years);
                } else if (f[0] % 10 == 0 && w >= 8000) {
                    // Uses the last digit of his id instead of a draw, so the choice is fixed for
                    // a given person: ids ending in 0 get the agent's quote when the wage is at
                    // least 8,000.
                    done = set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)>{s} agent said the player was 'over the moon' after he signed a <%d - years eg 4> year contract at {}<%s - Club name(e.g.Falkirk)>{}.", p.text, years, l);
                } else {
                    done = set_text(text, "A delighted <%s - Player Name(e.g.Tomas Kerrin)> has agreed to sign a <%d - years eg 4> year contract with {}<%s - Club name(e.g.Falkirk)>{}.", p.text, years, l);
                }
            } else {
                // Reached with two reasons, or with the young player's single one about the
                // manager. Both need `why` spelled out, as the sentences don't imply it.
                full_names = true;
                done = rebel && w >= 5000 ? set_text(text, "Contract rebel <%s - Player Name(e.g.Tomas Kerrin)> has finally agreed a <%d - years eg 4> year deal with {}<%s - Club name(e.g.Falkirk)>{}.\n\nHe <%s - reasons for happiness>.", p.text, years, l, why)
                                          : set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> has signed a new contract with {}<%s - Club name(e.g.Falkirk)>{}.\n\nHe <%s - reasons for happiness>.", p.text, l, why);
            }
        } else if (see_out && own) {
            done = set_text(text, "<%s - Player Name(e.g.Alec Brodwell)> has signalled his intention to see out his career with {}<%s - Club name(e.g.Falkirk)>{} by signing a contract until {}<%s - date(e.g.30th July 2002)>.", p.text, s, date);
        } else if (own) {
            // Mixes the stored draw with the person's id. For id 5 the remainder is 2, so draws 0
            // and 1 take the first wording and 2 the second; an id divisible by 3 goes to the
            // second whatever the draw.
            if (lucrative && r < f[0] % 3) done = set_text(text, "{}<%s - Club name(e.g.Falkirk)>{s} <%s - Player Name(e.g.Alec Brodwell)> has put pen to paper on a lucrative <%d - years eg 4> year deal worth <%s - contract value eg $1000000>.", s, p.text, years, value);
            else if (lucrative) done = set_text(text, "<%s - Player Name(e.g.Alec Brodwell)> has pledged his future to {}<%s - Club name(e.g.Falkirk)>{} by signing a new <%d - years eg 4> year contract worth <%s - contract value eg $1000000>.", p.text, s, years, value);
            else done = set_text(text, t0, p.text, s, date);
        } else {
            // The same choice for a player who held no contract with the club, whose stories speak
            // of joining instead of renewing.
            if (lucrative && r < f[0] % 3) done = set_text(text, "<%s - Player Name(e.g.Alec Brodwell)> has agreed to sign a lucrative <%d - years eg 4> year contract at {}<%s - Club name(e.g.Falkirk)>{} worth <%s - contract value eg $1000000>.", p.text, years, s, value);
            else if (lucrative) done = set_text(text, "<%s - Player Name(e.g.Alec Brodwell)> has agreed to join {}<%s - Club name(e.g.Falkirk)>{} on a <%d - years eg 4> year contract worth <%s - contract value eg $1000000>.", p.text, s, years, value);
            else done = set_text(text, "<%s - Player Name(e.g.Alec Brodwell)> has agreed a contract with {}<%s - Club name(e.g.Falkirk)>{}.\n\nThe contract will run until {}<%s - date(e.g.30th July 2002)>.", p.text, s, date);
        }
    } else {
        REPORT_ERROR();
        return 0;
    }
    (void)full_names;
    link_club_word(text, short_club, club_id);
    link_person_word(text, p);
    // Both forms of the name are offered for linking because the story may contain either or both.
    link_person_word(text, p_short);
    if (has_manager) link_person_word(text, manager);
    return done;
}

int CONTRACT_MANAGER::get_offer_cancelled_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT p = person_text(f, 0, 5);
        const int done = set_text(text, "<%s - Player name(e.g.Marsk)>{} contract offer cancelled", p.text);
        link_person_word(text, p);
        return done;
    }
    const PERSON_TEXT p = person_text(f, 0, 1);
    const news_text::NAME c = news_text::club_short(news_text::club(f[4]));
    const int done = set_text(text, "{}<%s - Club name(e.g.Falkirk)>{s} contract offer to <%s - Player name(e.g.Lionel Marsk)> has been cancelled as they do not have enough space at the club.", name_of(c), p.text);
    link_club_word(text, c, f[4]);
    link_person_word(text, p);
    return done;
}

// The body is picked from three tables with the same order of periods, by kind, Bosman flag and
// player flag. A player's contract of kind 5 without the Bosman flag, for example, uses
// tribunal[4]: six months, with the fee set by a tribunal.
int CONTRACT_MANAGER::get_contract_expiry_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    const PERSON_TEXT p = person_text(f, 2, 1);
    int done = 0;
    if (mode == 0) {
        done = set_text(text, "<%s - Player Name(e.g.Alec Brodwell)>{s} contract", p.text);
    } else {
        // The position is the kind less one, and the order is not by length: three months, two
        // months, one month, one week, then six and twelve months. The other two tables must keep
        // the same order, and reordering would change the meaning of items already stored.
        static const char* const staff[6] = {
            "<%s - Staff Name(e.g.Alan Finder)>{s} contract is due to expire in three months time.",
            "<%s - Staff Name(e.g.Alan Finder)>{s} contract is due to expire in two months time.",
            "<%s - Staff Name(e.g.Alan Finder)>{s} contract is due to expire next month.",
            "<%s - Staff Name(e.g.Alan Finder)>{s} contract is due to expire next week.",
            "<%s - Staff Name(e.g.Alan Finder)>{s} contract is due to expire in six months time.",
            "<%s - Staff Name(e.g.Alan Finder)>{s} contract is due to expire in twelve months time."};
        static const char* const tribunal[6] = {
            "<%s - Player Name(e.g.Lionel Marsk)>{s} contract is due to expire in three months time.\n\nIf no new contract is agreed by that point, he will be allowed to move to another club with the transfer fee decided by a tribunal if necessary.",
            "<%s - Player Name(e.g.Lionel Marsk)>{s} contract is due to expire in two months time.\n\nIf no new contract is agreed by that point, he will be allowed to move to another club with the transfer fee decided by a tribunal if necessary.",
            "<%s - Player Name(e.g.Lionel Marsk)>{s} contract is due to expire next month.\n\nIf no new contract is agreed by that point, he will be allowed to move to another club with the transfer fee decided by a tribunal if necessary.",
            "<%s - Player Name(e.g.Lionel Marsk)>{s} contract is due to expire next week.\n\nIf no new contract is agreed by that point, he will be allowed to move to another club with the transfer fee decided by a tribunal if necessary.",
            "<%s - Player Name(e.g.Lionel Marsk)>{s} contract is due to expire in six months time.\n\nIf no new contract is agreed by that point, he will be allowed to move to another club with the transfer fee decided by a tribunal if necessary.",
            "<%s - Player Name(e.g.Lionel Marsk)>{s} contract is due to expire in twelve months time.\n\nIf no new contract is agreed by that point, he will be allowed to move to another club with the transfer fee decided by a tribunal if necessary."};
        static const char* const bosman[6] = {
            "<%s - Player Name(e.g.Lionel Marsk)>{s} contract is due to expire in three months time.\n\nHe will be eligible to leave the club under the Bosman ruling if no new contract has been agreed by that point.",
            "<%s - Player Name(e.g.Lionel Marsk)>{s} contract is due to expire in two months time.\n\nHe will be eligible to leave the club under the Bosman ruling if no new contract has been agreed by that point.",
            "<%s - Player Name(e.g.Lionel Marsk)>{s} contract is due to expire next month.\n\nHe will be eligible to leave the club under the Bosman ruling if no new contract has been agreed by that point.",
            "<%s - Player Name(e.g.Lionel Marsk)>{s} contract is due to expire next week.\n\nHe will be eligible to leave the club under the Bosman ruling if no new contract has been agreed by that point.",
            "<%s - Player Name(e.g.Lionel Marsk)>{s} contract is due to expire in six months time.\n\nHe will be eligible to leave the club under the Bosman ruling if no new contract has been agreed by that point.",
            "<%s - Player Name(e.g.Lionel Marsk)>{s} contract is due to expire in twelve months time.\n\nHe will be eligible to leave the club under the Bosman ruling if no new contract has been agreed by that point."};
        const int kind = f[6];
        // Kind 7 is not a countdown and has a single sentence, so it is handled before the tables,
        // which have six places.
        if (kind == 7) {
            done = set_text(text, "<%s - Player Name(e.g.Lionel Marsk)>{s} contract is no longer protected.\n\nHe may sign for another club in return for compensation set by a tribunal.", p.text);
        } else if (kind >= 1 && kind <= 6) {
            // The Bosman flag outranks the player flag, so a player's contract reaches the
            // tribunal sentences only when that flag is clear.
            const char* const* texts = f[7] ? bosman : (f[8] ? tribunal : staff);
            done = set_text(text, texts[kind - 1], p.text);
        } else {
            // An unknown kind has no sentence. The text is emptied so that nothing left over from
            // earlier use is shown, and the result stays 0.
            text.clear();
        }
    }
    link_person_word(text, p);
    return done;
}

int CONTRACT_MANAGER::get_leaving_on_free_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    // The creator stores -1 when no new club is known. The `to` name is still built in that case,
    // but it is used and linked only when this is true.
    const bool joins = f[6] >= 0;
    int done = 0;
    if (mode == 0) {
        const PERSON_TEXT p = person_text(f, 2, 5);
        const news_text::NAME to = news_text::club_short(news_text::club(f[6]));
        done = joins ? set_text(text, "<%s - Player Name(e.g.Kerrin)> to join {}<%s - Club Name(e.g.Everton)>{}", p.text, name_of(to))
                     : set_text(text, "<%s - Player Name(e.g.Kerrin)> to leave club", p.text);
        if (joins) link_club_word(text, to, f[6]);
        link_person_word(text, p);
        return done;
    }
    const PERSON_TEXT p = person_text(f, 2, 1);
    const news_text::NAME from = news_text::club_long(news_text::club(f[0]));
    const news_text::NAME to = news_text::club_long(news_text::club(f[6]));
    done = joins ? set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> has decided to leave {}<%s - Club Name(e.g.Liverpool)>{} and join {}<%s - Club Name(e.g.Everton)>{} on a free transfer under the Bosman ruling when his contract has expired.", p.text, name_of(from), name_of(to))
                 : set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> has decided to leave {}<%s - Club Name(e.g.Liverpool)>{} at the end of his contract under the Bosman ruling.", p.text, name_of(from));
    link_club_word(text, from, f[0]);
    if (joins) link_club_word(text, to, f[6]);
    link_person_word(text, p);
    return done;
}

// Readers get different words: the manager of the club he leaves sees "the club", while others are
// given its name. The kinds with their own text are 5 for a trial, 6 for a loan and 1 for someone
// long out of contract; the remaining kinds count as an expired contract.
int CONTRACT_MANAGER::get_contract_end_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    const PERSON_TEXT p = person_text(f, 2, 1);
    const news_text::NAME club = news_text::club_short(news_text::club(f[0]));
    const news_text::NAME back = news_text::club_short(news_text::club(f[7]));
    const int kind = f[6];
    const bool bosman = f[8] != 0;
    const bool own_reader = reader_manages(f[0]);
    int done = 0;
    if (mode == 0) {
        // The order of these tests matters. An outsider reading of a Bosman departure gets the
        // club's name whatever the kind, and only then do the kinds count. The story below tests
        // the kinds first.
        if (bosman && !own_reader) done = set_text(text, "<%s - Staff Name(e.g.Lionel Marsk)> leaves {}<%s - Club Name(e.g.Falkirk)>{}", p.text, name_of(club));
        else if (kind == 5) done = set_text(text, "<%s - Staff Name(e.g.Lionel Marsk)>{s} trial finishes", p.text);
        else if (kind == 6) done = set_text(text, "<%s - Staff Name(e.g.Lionel Marsk)>{s} loan finishes", p.text);
        else if (kind == 1 || bosman) done = set_text(text, "<%s - Staff Name(e.g.Lionel Marsk)> leaves club", p.text);
        else done = set_text(text, "<%s - Staff Name(e.g.Lionel Marsk)>{s} contract expires", p.text);
    } else {
        if (kind == 5) done = set_text(text, "<%s - Staff Name(e.g.Lionel Marsk)> has completed his trial period and leaves the club.", p.text);
        else if (kind == 6) done = set_text(text, "<%s - Staff Name(e.g.Lionel Marsk)> has completed his loan period and returns to {}<%s - Club Name(e.g.Falkirk)>{}.", p.text, name_of(back));
        else if (kind == 1) done = set_text(text, "<%s - Staff Name(e.g.Lionel Marsk)>{} has been out of contract for some time and has decided to leave in order to find himself a new club.", p.text);
        else if (!bosman) done = set_text(text, "<%s - Staff Name(e.g.Lionel Marsk)>{} is now out of contract.\n\nHe is now free to discuss terms with any other club.", p.text);
        else if (own_reader) done = set_text(text, "<%s - Staff Name(e.g.Lionel Marsk)>{} is now out of contract and has left the club under the Bosman ruling.", p.text);
        else done = set_text(text, "{}<%s - Club Name(e.g.Falkirk)>{s} <%s - Staff Name(e.g.Lionel Marsk)>{} is now out of contract and has left the club under the Bosman ruling.", name_of(club), p.text);
        // Field 7 holds a club for a finished loan alone, so for the other kinds there is no
        // returning club to link.
        if (f[7] != -1) link_club_word(text, back, f[7]);
    }
    if (f[0] != -1) link_club_word(text, club, f[0]);
    link_person_word(text, p, link_dressing_room_person);
    return done;
}

// The story names the club twice, once for the trial and once for the full squad, so the same name
// is passed for both placeholders.
int CONTRACT_MANAGER::get_trial_cancelled_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    const PERSON_TEXT p = person_text(f, 0, 1);
    if (mode == 0) {
        const int done = set_text(text, "<%s - Player Name(e.g.Alec Brodwell)>{} trial cancelled", p.text);
        link_person_word(text, p);
        return done;
    }
    const news_text::NAME c = news_text::club_long(news_text::club(f[4]));
    const int done = set_text(text, "<%s - Player Name(e.g.Lionel Marsk)>{} proposed trial with {}<%s - Club Name 1(e.g.Chelsea)>{} has been cancelled as {}<%s - Club Name 2(e.g.Chelsea)>{} do not have any space in their squad.", p.text, name_of(c), name_of(c));
    link_club_word(text, c, f[4]);
    link_person_word(text, p);
    return done;
}

int CONTRACT_MANAGER::get_loan_recall_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    const PERSON_TEXT p = person_text(f, 0, 1);
    const news_text::NAME loan = news_text::club_short(news_text::club(f[4]));
    const news_text::NAME parent = news_text::club_short(news_text::club(f[5]));
    // The creator stores the deciding club in field 6 and the parent club in field 5. Equal values
    // mean that the parent called him back; otherwise the loan club ended the loan, and the
    // sentence has that club as its subject.
    const bool recall = f[6] == f[5];
    int done = 0;
    if (mode == 0) {
        done = recall ? set_text(text, "<%s - Player Name(e.g.Alec Brodwell)> recalled from loan", p.text)
                      : set_text(text, "<%s - Player Name(e.g.Alec Brodwell)>{} loan terminated", p.text);
    } else if (recall) {
        // The parent club is both the one deciding and the one he rejoins, so its name fills the
        // first and the last placeholder, with the loan club between them.
        done = set_text(text, "{}<%s - Club Name 1(e.g.Chelsea)>{} have decided to recall <%s - Player Name(e.g.Lionel Marsk)> from his loan at {}<%s - Club Name 2(e.g.Chelsea)>{}.\n\nHe will re-join {}<%s - Club Name 3(e.g.Chelsea)>{} tomorrow.", name_of(parent), p.text, name_of(loan), name_of(parent));
    } else {
        done = set_text(text, "{}<%s - Club Name 1(e.g.Chelsea)>{} have decided to terminate <%s - Player Name(e.g.Lionel Marsk)>{s} loan.\n\nHe will re-join {}<%s - Club Name 3(e.g.Chelsea)>{} tomorrow.", name_of(loan), p.text, name_of(parent));
    }
    // The headlines contain no club name, so there are clubs to link in the story alone.
    if (mode != 0) {
        link_club_word(text, loan, f[4]);
        link_club_word(text, parent, f[5]);
    }
    link_person_word(text, p);
    return done;
}

// Showing the story can change the stored item: an open demand that has been met is marked as
// settled on the way. The headline returns before that check, so listing the news has no such
// effect.
int CONTRACT_MANAGER::get_contract_demand_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT p = person_text(f, 2, 5);
        const int done = set_text(text, "<%s - Player Name(e.g.Kerrin)> wants new contract", p.text);
        link_person_word(text, p);
        return done;
    }
    // An unanswered demand is settled once his contract has changed or his club has made him an offer.
    if (f[7] == 0) {
        const STAFF_CONTRACT* main = get_contract(f[2]);
        const DATE end = main ? DATE(main->end_date) : DATE();
        // With no contract left the demand counts as settled, and the test stops there before the
        // default date is compared. Otherwise a different wage, end day or end year is enough.
        const bool changed = !main || main->wage != f[10] || end.day != f[8] || end.year != f[9];
        if (changed || find_contract_offer(f[2], f[0])) {
            NEWS* news = news_store();
            const STAFF* manager = reader();
            // Writes 1 to field 7 of the item as kept for this reader, found by its item id. Later
            // showings then skip the comparison, so a demand once settled stays so.
            if (news && manager) news->set_item_field(manager, item.item_id, 7, 1, nullptr);
        }
    }
    const PERSON_TEXT p = person_text(f, 2, 1);
    const bool agent = f[11] != 0;
    // Both tables follow the same order: key member, regular member, squad member, and a last form
    // that names no role.
    static const char* const by_agent[4] = {
        "<%s - Player Name(e.g.Tomas Kerrin)>{s} agent has informed you that as a key member of the first team his client deserves a better contract at the club.\n\nHe would like to begin negotiations immediately.",
        "<%s - Player Name(e.g.Tomas Kerrin)>{s} agent has informed you that as a regular member of the first team his client deserves a better contract at the club.\n\nHe would like to begin negotiations immediately.",
        "<%s - Player Name(e.g.Tomas Kerrin)>{s} agent has informed you that as a member of the first team squad his client deserves a better contract at the club.\n\nHe would like to begin negotiations immediately.",
        "<%s - Player Name(e.g.Tomas Kerrin)>{s} agent has informed you that he believes his client deserves a better contract at the club.\n\nHe would like to begin negotiations immediately."};
    static const char* const by_player[4] = {
        "As a key member of the first team, <%s - Player Name(e.g.Tomas Kerrin)> feels that he deserves a better contract at the club and would like to begin negotiations immediately.",
        "As a regular member of the first team, <%s - Player Name(e.g.Tomas Kerrin)> feels that he deserves a better contract at the club and would like to begin negotiations immediately.",
        "As a member of the first team squad, <%s - Player Name(e.g.Tomas Kerrin)> feels that he deserves a better contract at the club and would like to begin negotiations immediately.",
        "<%s - Player Name(e.g.Tomas Kerrin)> feels that he deserves a better contract at the club and would like to begin negotiations immediately."};
    // Squad statuses 1 to 3 become positions 0 to 2, and any other value takes position 3, the
    // form without a role. A status of 5, for instance, gives 3, so the index stays inside the
    // tables.
    const int status = f[6] >= 1 && f[6] <= 3 ? f[6] - 1 : 3;
    const int done = set_text(text, (agent ? by_agent : by_player)[status], p.text);
    const news_text::NAME c = news_text::club_short(news_text::club(f[0]));
    link_club_word(text, c, f[0]);
    link_person_word(text, p);
    return done;
}

namespace {

// The listing change an answer to an assurances item made: 0 unchanged, 1 made available for loan, 2 put on
// the transfer list, 3 removed from the transfer list, 4 removed from the loan list.
int listing_change(std::int32_t before, std::int32_t after)
{
    // Bit 0x2 stands for the loan list and 0x1 for the transfer list. The new state is tested
    // before the old one, so going from 0x1 to 0x2 is told as made available for loan, not as
    // removed from the transfer list, while 0x1 to 0 gives 3. A change in other bits alone gives
    // 0. The result is a column of the table in get_assurances_news_text and must stay within 0 to
    // 4.
    if (before == after) return 0;
    if ((after & 0x2) != 0) return 1;
    if ((after & 0x1) != 0) return 2;
    if ((before & 0x1) != 0) return 3;
    if ((before & 0x2) != 0) return 4;
    return 0;
}

}  // namespace

// The request itself is shown in every case. What he was told and how he took it are appended from
// the answer recorded in fields 6 to 10.
int CONTRACT_MANAGER::get_assurances_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT p = person_text(f, 2, 5);
        const int done = set_text(text, "<%s - Player Name(e.g.Kerrin)> seeks assurances", p.text);
        link_person_word(text, p);
        return done;
    }
    const PERSON_TEXT p = person_text(f, 2, 1);
    int done = set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> is seeking immediate assurances regarding his future.", p.text);
    if (f[6] != 0 && f[9] != -1) {
        // Rows are the squad status he was told, less one; columns are the results of
        // listing_change. Status 3 with flags going from 0 to 0x2 reads row 2, column 1: part of
        // the first team squad but available for loan.
        static const char* const told[7][5] = {
            {"\n\nHe has been told he is a key player.",
             "\n\nHe has been told he is a key player but made available for loan.",
             "\n\nHe has been told he is a key player but put on the transfer list.",
             "\n\nHe has been told he is a key player and removed from the transfer list.",
             "\n\nHe has been told he is a key player and removed from the loan list."},
            {"\n\nHe has been told he is considered part of the first team.",
             "\n\nHe has been told he is considered part of the first team but made available for loan.",
             "\n\nHe has been told he is considered part of the first team but put on the transfer list.",
             "\n\nHe has been told he is considered part of the first team and removed from the transfer list.",
             "\n\nHe has been told he is considered part of the first team and removed from the loan list."},
            {"\n\nHe has been told he is considered part of the first team squad.",
             "\n\nHe has been told he is considered part of the first team squad but made available for loan.",
             "\n\nHe has been told he is considered part of the first team squad but put on the transfer list.",
             "\n\nHe has been told he is considered part of the first team squad and removed from the transfer list.",
             "\n\nHe has been told he is considered part of the first team squad and removed from the loan list."},
            {"\n\nHe has been told he is considered a squad player.",
             "\n\nHe has been told he is considered a squad player but made available for loan.",
             "\n\nHe has been told he is considered a squad player but put on the transfer list.",
             "\n\nHe has been told he is considered a squad player and removed from the transfer list.",
             "\n\nHe has been told he is considered a squad player and removed from the loan list."},
            {"\n\nHe has been told he is considered an excellent prospect for the future.",
             "\n\nHe has been told he is considered an excellent prospect for the future and made available for loan.",
             "\n\nHe has been told he is considered an excellent prospect for the future but placed on the transfer list.",
             "\n\nHe has been told he is considered an excellent prospect for the future and removed from the transfer list.",
             "\n\nHe has been told he is considered an excellent prospect for the future and removed from the loan list."},
            {"\n\nHe has been told he is considered a decent prospect for the future.",
             "\n\nHe has been told he is considered a decent prospect for the future and made available for loan.",
             "\n\nHe has been told he is considered a decent prospect for the future but placed on the transfer list.",
             "\n\nHe has been told he is considered a decent prospect for the future and removed from the transfer list.",
             "\n\nHe has been told he is considered a decent prospect for the future and removed from the loan list."},
            {"\n\nHe has been told he is not needed by the club.",
             "\n\nHe has been told he is not needed by the club and made available for loan.",
             "\n\nHe has been told he is not needed by the club and placed on the transfer list.",
             "\n\nHe has been told he is not needed by the club but removed from the transfer list !",
             "\n\nHe has been told he is not needed by the club but removed from the loan list."}};
        const std::int32_t status = f[7];
        // A status outside 1 to 7 has no row, so the sentence is left out, though the reaction
        // below may still follow.
        if (status >= 1 && status <= 7) done = add_text(text, told[status - 1][listing_change(f[8], f[9])]);
        if (f[10] != 0) {
            // Being on the transfer list outweighs the role: even someone told he is a key player
            // is confused by it. Otherwise status 1 pleases him, 2 and 3 leave him hoping for
            // more, and the rest make him consider his future.
            const char* reaction =
                (f[9] & 0x1) != 0 ? "\n\nHe has been left quite confused by this and will be considering his future."
                : status == 1     ? "\n\nHe was pleased by this development."
                : status == 2 || status == 3
                    ? "\n\nHe has been left quite disappointed by this because he was hoping for a more important role at the club.\n\nHe will be considering his future in the next few weeks."
                    : "\n\nHe has been left quite disappointed by this and will be considering his future.";
            done = add_text(text, reaction);
        }
    }
    const news_text::NAME c = news_text::club_short(news_text::club(f[0]));
    link_club_word(text, c, f[0]);
    link_person_word(text, p);
    return done;
}

// ---- Transfer requests (3007), withdrawn requests (3008) and transfer listings (3050) ----

std::int32_t quoted_asking_price(double p)
{
    // The fraction is cut off first, then the price is rounded down to a step that grows with it:
    // 187,500 becomes 180,000, 1,380,000 becomes 1,250,000 and 6,700,000 becomes 6,000,000. A
    // price of 10,000 or less misses the smallest step, falls into the 100,000 one and becomes 0.
    const auto q = static_cast<std::int64_t>(p);
    std::int64_t step = 1000000;
    if (q > 10000 && q < 200000) step = 10000;
    else if (q < 1000000) step = 100000;
    else if (q < 5000000) step = 250000;
    return static_cast<std::int32_t>(q - q % step);
}

namespace {

// Both limits also size the buffers for the joined reasons, which allow five full reasons and 100
// characters for the words between them.
constexpr int most_reasons = 5;
constexpr std::size_t reason_size = 250;

// A fixed list filled in order. next() hands out a place and counts it without checking, so full()
// must be tested first; a call on a full list would go past the array.
struct REASONS {
    char text[most_reasons][reason_size] = {};
    int count = 0;
    bool full() const { return count >= most_reasons; }
    char* next() { return text[count++]; }
};

// The club's nation's full name, or none when the club has no nation.
bool club_nation(const CLUB* club, news_text::NAME* out)
{
    const NATION* nation = club ? nation_of(club->nation) : nullptr;
    if (!nation) return false;
    *out = news_text::nation_long(nation);
    return true;
}

// Turns the stored grievance bits into phrases that can follow "he". The order of the tests is an
// order of importance, because the list closes after five: a later grievance is dropped when five
// earlier ones are present.
REASONS transfer_request_reasons(const news_text::FIELDS& f)
{
    REASONS r;
    // Held as unsigned so that the tests on high bits work on a plain pattern, even if the stored
    // number is negative.
    const auto g = static_cast<std::uint32_t>(f[6]);
    const auto upsets = static_cast<std::uint32_t>(f[12]);
    const CLUB* club = news_text::club(f[0]);
    const auto add = [&r](const char* format) {
        if (!r.full()) phrase(r.next(), reason_size, format);
    };
    if (g & 0x1) add("wants to move to a bigger club");
    // One grievance, three wordings: the agent's promise comes first when he has an agent speaking
    // for him, then unmet pay demands, then general discontent with the contract.
    if (g & 0x2) {
        if (f[9] != 0) add("has been told by his agent he can get a better contract elsewhere");
        else if (g & 0x1000000) add("is unhappy that his pay demands have not been met");
        else add("is unhappy with his current contract");
    }
    if (g & 0x4) add("feels he has been unfairly left out of the team");
    if (g & 0x100) add("feels he needs a new challenge in his career");
    if (g & 0x8) add("wants to work for a different manager");
    if (g & 0x10) add("wants regular first team football");
    // Given as a reason only while the club's reputation is below 6750. That is read when the text
    // is made, so the reason may come or go as the club's standing changes.
    if ((g & 0x20000000) && club && club->reputation < 6750) add("wants to move to a more ambitious club");
    news_text::NAME nation;
    if ((g & 0x20) && club_nation(club, &nation) && !r.full())
        phrase(r.next(), reason_size, "is finding it impossible to adapt to life in {}<%s - Nation(e.g.Italy)>{}", name_of(nation));
    if (g & 0x40) add("wants to move for personal reasons");
    if (g & 0x80) add("feels he should have been allowed to talk to interested clubs");
    if (g & 0x200) add("feels he has been treated unfairly");
    if (g & 0x4000) add("feels he should have a more important role in the team");
    if (g & 0x400) add("feels players at this club aren't respected by their manager");
    if (g & 0x800) add("dislikes one of his teammates");
    if (g & 0x2000) add("is unhappy with your style of management");
    if (g & 0x1000) add("dislikes the assistant manager");
    // Field 11 says that he was over 32 when he asked. With a known home nation he then wants to
    // end his career there; failing either, or with the list full, it falls to the homesick
    // phrase, which add() drops if there is no place left.
    if (g & 0x20000) {
        const NATION* home = f[10] != -1 ? news_text::nation(f[10]) : nullptr;
        if (f[11] != 0 && home && !r.full())
            phrase(r.next(), reason_size, "wants to end his career in {}<%s - Home Nation (eg. England)>{}",
                   name_of(news_text::nation_short(home)));
        else add("is homesick");
    }
    if (g & 0x400000) add("is concerned by the club's financial instability");
    if (g & 0x2000000) add("wants to play in his strongest position");
    if (g & 0x4000000) add("would like to play more than a bit part at the club");
    if (g & 0x200000) add("wants to move to a club at which players show more loyalty");
    // Left out when he also wants a bigger club, as the two wishes would contradict each other in
    // one statement.
    if ((g & 0x40000) && !(g & 0x1)) add("wants to escape the media spotlight");
    // This bit comes from the separate word of upset flags in field 12, not from the grievances.
    if (upsets & 0x80) add("wants to move to a club where the manager listens to his player's concerns");
    return r;
}

// The reasons joined; `four` and `five` are the sentences for four and five reasons.
void join_held_reasons(char* out, std::size_t size, const REASONS& r, std::int32_t person, const char* one,
                       const char* two, const char* three, const char* four, const char* five)
{
    // No reasons leave an empty string. The caller supplies the sentences, since the two kinds of
    // news introduce the reasons differently.
    out[0] = 0;
    switch (r.count) {
    case 0: break;
    case 1: phrase(out, size, one, r.text[0]); break;
    case 2: phrase(out, size, two, r.text[0], r.text[1]); break;
    case 3: phrase(out, size, three, r.text[0], r.text[1], r.text[2]); break;
    case 4: {
        // Four reasons would make the sentence too long, so two are given, chosen by the person's
        // id to stay the same on each showing: an even id takes the first and third, an odd one
        // the second and fourth.
        const bool even = person % 2 == 0;
        phrase(out, size, four, r.text[even ? 0 : 1], r.text[even ? 2 : 3]);
        break;
    }
    // Five reasons, the limit of the list, give a fixed sentence that quotes none of them.
    default: phrase(out, size, five); break;
    }
}

// The asking price as money in the display currency.
void price_text(char* out, int size, std::int64_t amount) { money_text(out, size, amount); }

}  // namespace

// A club with a human manager gets the request as news and nothing is decided here. For any other
// club the answer comes at once: granted through answer_transfer_request when the price is right,
// or refused with a loss of morale and contentment.
void CONTRACT_MANAGER::request_transfer(STAFF_CONTRACT* contract)
{
    if (!contract) {
        REPORT_ERROR();
        return;
    }
    STAFF* person = db().staff.get(contract->person);
    const PLAYER* player = person ? player_of(*person) : nullptr;
    const CLUB* club = club_of(contract->club);
    if (!player || !club) return;
    const int loyalty = person->personal_89[0];
    if (NEWS::club_has_human_manager(club)) {
        if (on_the_market(*person)) return;
        NEWS_ITEM item(3007, 0);
        item.set_field(0, club->id);
        store_person(item, 2, person);
        item.set_field(6, contract->grievances);
        // Fields 7 and 8 start as unanswered. The text adds a sentence on the outcome when field 7
        // is set, and field 8 then says what the outcome was.
        item.set_field(7, 0);
        item.set_field(8, 0);
        // The agent steps in when either draw comes out as 0, and only for a player with a world
        // reputation above 4750. It is settled once here so that the same voice speaks whenever
        // the item is read.
        const bool agent = (random_number(loyalty) == 0 || random_number(person->personal_89[2]) == 0) &&
                           player->world_reputation > 4750;
        item.set_field(9, agent ? 1 : 0);
        // A nation that can't be found is stored as -1, and the text then falls back to saying
        // that he is homesick.
        item.set_field(10, nation_of(person->nation) ? std::int32_t{person->nation} : -1);
        item.set_field(11, person->age > 32 ? 1 : 0);
        item.set_field(12, contract->upset_flags);
        send_to(item, club);
        return;
    }
    // A player of squad status 1 skips the comparison of value and valuation, so he is refused.
    // For the others, one and a half times his value must exceed the club's valuation: a value of
    // 1,000,000 against a valuation of 1,400,000 is granted, while a valuation of 1,500,000 is
    // not.
    if (contract->get_squad_status() != 1) {
        const double valuation = get_club_valuation(club, nullptr, *person, nullptr, 1, 1);
        const double value = get_player_value(*person, club, 0, -1, 0);
        if (value * 1.5 > valuation) {
            answer_transfer_request(*contract, 1);
            return;
        }
    }
    const int r1 = random_number(contract->contentment + 20 * loyalty + 100);
    const int r2 = random_number(50);
    if (r1 < r2) contract->add_grievances(0x10000, nullptr);
    adjust_player_morale(person, -12, 1);
    // Contentment is kept in 8 bits, so the result is limited to -100 to 100 before it is
    // narrowed. With loyalty 10 the fall is 106: contentment 30 becomes -76, and 0 would become
    // -106 but stops at -100.
    contract->contentment = static_cast<std::int8_t>(std::clamp(contract->contentment - refused_request_fall(loyalty), -100, 100));
}

// Greater loyalty makes a refusal hurt more: 56 points at loyalty 0 and 106 at 10. The lower limit
// of 0 takes effect from a loyalty of -12 down, where the fall would otherwise turn into a gain.
int refused_request_fall(int loyalty) { return std::max(0, loyalty * 5 + 56); }

// Applies the answer to the contract, whether it comes from request_transfer or from another
// caller. Granting lists him, lifts his morale and announces it to the market; refusing lowers
// morale and contentment and may add the 0x10000 grievance.
void CONTRACT_MANAGER::answer_transfer_request(STAFF_CONTRACT& contract, int grant)
{
    STAFF* person = db().staff.get(contract.person);
    if (!person) return;
    if (grant != 0) {
        // The loan listing is cleared in the same step that marks the requested transfer, so he
        // isn't offered for both at once. Other listing bits are kept.
        contract.listing_flags =
            static_cast<std::uint8_t>((contract.listing_flags & ~contract_listed_for_loan) | contract_transfer_requested);
        adjust_player_morale(person, 12, 1);
        service<SHORTLIST_SERVICES>().count_interested_clubs(*person, 1);
        // The flags must be set by now, because the news asks is_transfer_listed_by_club how he
        // came to be listed. A missing club makes it return without posting.
        add_transfer_request_news(*person, club_of(contract.club));
        return;
    }
    const int loyalty = person->personal_89[0];
    const int professionalism = person->personal_89[2];
    const int temperament = person->personal_89[4];
    // A discontented player with little loyalty and professionalism takes the refusal badly for
    // certain. All three limits must be met; otherwise two draws decide, one based on temperament
    // and professionalism and the other on contentment and loyalty.
    if (contract.contentment < -50 && loyalty < 6 && professionalism < 10) {
        contract.add_grievances(0x10000, nullptr);
    } else {
        const int r1 = random_number((75 - temperament - professionalism) * 5);
        const int r2 = random_number(contract.contentment + 20 * loyalty + 50);
        if (r2 < r1) contract.add_grievances(0x10000, nullptr);
    }
    contract.contentment = static_cast<std::int8_t>(std::clamp(contract.contentment - refused_request_fall(loyalty), -100, 100));
    adjust_player_morale(person, -12, 1);
}

// `previous` holds his grievances as they were before he changed his mind. The caller must save
// them beforehand, because the text uses them to say which complaint has been put right.
void CONTRACT_MANAGER::add_request_withdrawn_news(const STAFF_CONTRACT* contract, std::uint32_t previous)
{
    if (!contract) {
        REPORT_ERROR();
        return;
    }
    const STAFF* person = db().staff.get(contract->person);
    if (!person) return;
    NEWS_ITEM item(3008, 0);
    item.set_field(0, contract->club);
    store_person(item, 2, person);
    item.set_field(6, static_cast<std::int32_t>(previous));
    // More than one match in the current run backs the claim that he has been given a run in the
    // first team; without it the text gives no cause.
    item.set_field(7, contract->played_match_run > 1 ? 1 : 0);
    send_to(item, club_of(contract->club));
}

// Announces a listed player to interested clubs, with an asking price and up to three likely
// buyers. Nothing is posted unless he is a player, the club exists and has a manager, and he holds
// a contract with it.
void CONTRACT_MANAGER::add_transfer_request_news(const STAFF& person, const CLUB* club)
{
    const PLAYER* player = player_of(person);
    const STAFF* manager = club ? db().staff.get(club->manager) : nullptr;
    const STAFF_CONTRACT* held = player && manager ? get_contract_with_club(person, *club) : nullptr;
    if (!held) return;
    NEWS_ITEM item(3050, 0);
    item.set_field(0, club->id);
    store_person(item, 1, &person);
    store_person(item, 5, manager);
    item.set_field(9, held->grievances);
    item.set_field(10, held->get_squad_status());
    item.set_field(11, get_player_position_flags(&person));
    item.set_field(12, random_number(2));
    // 1 means that the club itself did not put him on the list, so the text says that he goes at
    // his own request. 0 is for a listing made by the club.
    const int own = is_transfer_listed_by_club(&person, club) == 0 ? 1 : 0;
    const MANAGER_SERVICES& humans = service<MANAGER_SERVICES>();
    std::int32_t price = 0;
    // A human manager's player goes at his recorded value when the club listed him or his squad
    // status is 1. In the other cases the price is the club's valuation scaled by the draw, from
    // 0.8 at 0 to 1.2 at 40, and then rounded down: a valuation of 2,000,000 with a draw of 10
    // gives 1,800,000, quoted as 1,750,000.
    if (humans.is_human_managed_club(*club, 0, 1, nullptr, 0) && (own == 0 || held->get_squad_status() == 1)) {
        price = person.value;
    } else {
        const double v = get_club_valuation(club, nullptr, person, nullptr, 1, 1);
        const int r = random_number(41);
        price = quoted_asking_price(static_cast<double>(static_cast<std::int64_t>((r * 0.01 + 0.8) * v)));
    }
    // A cheaper player makes no news, and the item built so far is dropped.
    if (price < 500000) return;
    item.set_field(13, price);
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    std::vector<const CLUB*> held_clubs;
    for (const std::int32_t id : shortlisting_clubs(person)) {
        if (held_clubs.size() >= 30) break;
        const CLUB* other = id >= 0 ? club_of(id) : nullptr;
        if (!other) continue;
        // A human-managed club is named as a likely buyer only if it has about a tenth more than
        // the price: at 1,000,000 a balance of 1,050,000 isn't enough. The -1 for a club without
        // finance data fails the test as well. Clubs without a human manager are not tested.
        if (humans.is_human_managed_club(*other, 0, 1, nullptr, 0)) {
            const std::int64_t balance = finance.has_club_finance(*other) ? finance.get_available_balance(*other, nullptr) : -1;
            if (balance < 1.1 * price) continue;
        }
        held_clubs.push_back(other);
    }
    // Sorts the clubs by reputation, highest first, so that the first three are the best known and
    // the first one can stand as the leading buyer.
    for (std::size_t i = 0; i < held_clubs.size(); ++i)
        for (std::size_t j = i + 1; j < held_clubs.size(); ++j)
            if (held_clubs[i]->reputation < held_clubs[j]->reputation) std::swap(held_clubs[i], held_clubs[j]);
    int n = static_cast<int>(std::min<std::size_t>(held_clubs.size(), 3));
    // The same club could stand twice among the leading three, and the text would name it twice.
    // The count is cut before the repeat: two equal leaders leave 1, and a third club equal to
    // either of the first two leaves 2.
    if (n >= 2 && held_clubs[1] == held_clubs[0]) n = 1;
    else if (n == 3 && (held_clubs[2] == held_clubs[0] || held_clubs[2] == held_clubs[1])) n = 2;
    item.set_field(14, n);
    for (int i = 0; i < n; ++i) item.set_field(15 + i, held_clubs[static_cast<std::size_t>(i)]->id);
    // The place of this flag depends on the number of clubs: with two clubs their ids are in 15
    // and 16 and the flag is in 17. The text finds it by the same sum, so both must change
    // together.
    item.set_field(15 + n, own);
    send_to_interested(item, person);
}

// The tone depends on how many reasons he has, and the speaker on the stored agent flag. The
// player's id and the grievances add variety without a draw, so the story stays the same whenever
// it is read, as long as the reasons do.
int CONTRACT_MANAGER::get_transfer_request_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT p = person_text(f, 2, 5);
        const int done = set_text(text, "<%s - Player Name(e.g.Kerrin)> requests move", p.text);
        link_person_word(text, p);
        return done;
    }
    const PERSON_TEXT p = person_text(f, 2, 1);
    const PERSON_TEXT p_short = person_text(f, 2, 5);
    const news_text::NAME club = news_text::club_long(news_text::club(f[0]));
    const CLUB_NAME c = name_of(club);
    const std::int32_t id = f[2];
    const REASONS r = transfer_request_reasons(f);
    char reasons[reason_size * most_reasons + 100];
    // The sentences for four and five reasons bring their own verb, "said that" or "claimed that".
    // They fit after "He" but not after "He said that", which is why the agent's stories don't
    // quote them.
    join_held_reasons(reasons, sizeof reasons, r, id, "<%s - Reason 1>", "<%s - Reason 1> and <%s - Reason 2>",
                      "<%s - Reason 1>, <%s - Reason 2> and <%s - Reason 3>",
                      "said that amongst other things, he <%s - Reason 1> and <%s - Reason 2>",
                      "claimed that he would do anything to get away from his current nightmare at the club");
    const bool agent = f[9] != 0;
    // Wrapping arithmetic: the grievance word may have its top bit set.
    const auto difference = static_cast<std::int32_t>(static_cast<std::uint32_t>(f[6]) - static_cast<std::uint32_t>(id));
    // Splits the stories by whether the grievance word less the id divides by 3. In the demanding
    // stories the agent speaks when it doesn't divide, in the polite ones when it does.
    const bool not_third = difference % 3 != 0;
    int done = 0;
    if (r.count == 0) {
        done = set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> is unhappy at {}<%s - Club Name(e.g.Liverpool)>{} and has requested a transfer.", p.text, c);
    } else if (r.count > id % 3 + 2) {
        // He demands instead of requests when his reasons outnumber the remainder of his id by 3,
        // plus 2. For id 9 three reasons are enough, id 10 needs four and id 11 needs all five.
        if (agent && not_third) {
            // With more than three reasons the joined text has its own opening, which would not
            // follow "He said that", so the agent speaks of several good reasons and lists none.
            if (r.count > 3)
                done = set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)>{s} agent has demanded his player be granted a transfer away from {}<%s - Club Name(e.g.Liverpool)>{} immediately.\n\nHe said that <%s - player name eg Kerrin> had several very good reasons for wanting to leave the club.", p.text, c, p_short.text);
            else
                done = set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)>{s} agent has demanded his player be granted a transfer away from {}<%s - Club Name(e.g.Liverpool)>{} immediately.\n\nHe said that <%s - player name eg Kerrin> <%s - reasons for unhappiness>.", p.text, c, p_short.text, static_cast<const char*>(reasons));
        } else {
            done = set_text(text, "A furious <%s - Player Name(e.g.Tomas Kerrin)> has demanded a transfer from {}<%s - Club Name(e.g.Liverpool)>{}.\n\nHe <%s - reasons for unhappiness>.", p.text, c, static_cast<const char*>(reasons));
        }
    } else if (!agent || not_third) {
        done = set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> has requested to leave {}<%s - Club Name(e.g.Liverpool)>{}.\n\nHe <%s - reasons for unhappiness>.", p.text, c, static_cast<const char*>(reasons));
    } else if (r.count > 3) {
        done = set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)>{s} agent has requested that his player is granted a transfer away from {}<%s - Club Name(e.g.Liverpool)>{}.\n\nHe said <%s - player name eg Kerrin> was unhappy at the club for several reasons and expected the request to be accepted.", p.text, c, p_short.text);
    } else {
        done = set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)>{s} agent has requested that his player is granted a transfer away from {}<%s - Club Name(e.g.Liverpool)>{}.\n\nHe said <%s - player name eg Kerrin> <%s - reasons for unhappiness>.", p.text, c, p_short.text, static_cast<const char*>(reasons));
    }
    // Field 8 is 2 when the request was closed because he no longer plays for the club: neither sentence.
    if (f[7] != 0 && f[8] != transfer_request_lapsed)
        add_text(text, f[8] == 1 ? "\n\nThe request has been granted." : "\n\nThe request has been turned down.");
    link_club_word(text, club, f[0]);
    link_person_word(text, p);
    link_person_word(text, p_short);
    return done;
}

int CONTRACT_MANAGER::get_request_withdrawn_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT p = person_text(f, 2, 5);
        const int done = set_text(text, "<%s - Player Name(e.g.Kerrin)> happy to stay", p.text);
        link_person_word(text, p);
        return done;
    }
    const PERSON_TEXT p = person_text(f, 2, 1);
    const news_text::NAME club = news_text::club_long(news_text::club(f[0]));
    const CLUB_NAME c = name_of(club);
    // The grievances from before the withdrawal. The wish for a bigger club is tested first and
    // hides the others; being left out or wanting regular football is mentioned only if field 7
    // confirms a run of matches; the last form names no cause.
    const auto earlier = static_cast<std::uint32_t>(f[6]);
    int done = 0;
    if (earlier & 0x1)
        done = set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> has announced that he is withdrawing his request to leave {}<%s - Club Name 1 (e.g.Liverpool)>{}.\n\nHe no longer wants to move to a bigger club as he now believes that under your guidance {}<%s - Club Name 2 (e.g.Liverpool)>{} can achieve great success.", p.text, c, c);
    else if ((earlier & (0x4 | 0x10)) && f[7] != 0)
        done = set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> has announced that he is withdrawing his request to leave {}<%s - Club Name(e.g.Liverpool)>{}.\n\nHe appreciates being given a run in the first team and is now happy to stay at the club.", p.text, c);
    else
        done = set_text(text, "<%s - Player Name(e.g.Tomas Kerrin)> has announced that he is withdrawing his request to leave {}<%s - Club Name(e.g.Liverpool)>{}.\n\nHe is now happy to stay at the club.", p.text, c);
    link_club_word(text, club, f[0]);
    link_person_word(text, p);
    return done;
}

namespace {

// A shorter list than for a request, because this news goes to other clubs: complaints about the
// manager, his staff or teammates are not among those tested. Here too the order decides which
// reasons are kept.
REASONS transfer_listing_reasons(const news_text::FIELDS& f, int interested)
{
    REASONS r;
    const auto g = static_cast<std::uint32_t>(f[9]);
    const std::int32_t p = f[1];
    const auto add = [&r](const char* format) {
        if (!r.full()) phrase(r.next(), reason_size, format);
    };
    if (g & 0x1) add("wants to move to a bigger club");
    if (g & 0x2) add((g & 0x1000000) ? "is unhappy that his pay demands have not been met" : "is unhappy with his current contract");
    if (g & 0x100) add("feels he needs a new challenge in his career");
    if (g & 0x10) {
        // Varies one reason by the player's id and the number of interested clubs. Id 7 leaves 1:
        // with one club the first test matches, with three clubs the second does, as 3 % 2 is 1.
        // Id 8 with three clubs matches neither and gets "requires".
        if (p % 3 == interested % 3) add("wants regular first team football");
        else if (p % 3 == interested % 2) add("needs to be playing regular first team football");
        else add("requires guaranteed first team football");
    }
    news_text::NAME nation;
    if ((g & 0x20) && club_nation(news_text::club(f[0]), &nation) && !r.full())
        phrase(r.next(), reason_size, "has found it impossible to adapt to life in {}<%s - Nation(e.g.Italy)>{}", name_of(nation));
    if (g & 0x4000) add("believes that he should have been given a more important role in the team");
    if (g & 0x20000) {
        const STAFF* person = db().staff.get(p);
        // His nation is read from the record, since this item doesn't store it. Without one the
        // reason is left out; there is no homesick phrase to fall back on here.
        const NATION* home = person ? nation_of(person->nation) : nullptr;
        if (home && !r.full())
            phrase(r.next(), reason_size, "wants return to {}<%s - Home Nation (eg. England)>{}", name_of(news_text::nation_short(home)));
    }
    return r;
}

}  // namespace

// Builds one of three families of story and closes it with a sentence that suits the number of
// interested clubs. Every choice rests on stored fields, the id and the price, so the item tells
// the same story as long as the names and reasons behind it stand.
int CONTRACT_MANAGER::get_transfer_listed_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    const std::int32_t p = f[1];
    const auto g = static_cast<std::uint32_t>(f[9]);
    // The limit keeps the index of the flag on the next line, and the loops over the three-place
    // arrays below, in range whatever the field holds.
    const int n = std::clamp(f[14], 0, 3);
    const bool own = f[15 + n] != 0;
    const int s = f[10];
    const std::int32_t price = f[13];
    const PERSON_TEXT player = person_text(f, 1, 1);
    const PERSON_TEXT player_short = person_text(f, 1, 5);
    const PERSON_TEXT manager = person_text(f, 5, 1);
    const PERSON_TEXT manager_short = person_text(f, 5, 5);
    const news_text::NAME club = news_text::club_long(news_text::club(f[0]));
    const CLUB_NAME c = name_of(club);
    if (mode == 0) {
        // Wrapping arithmetic: the product may leave the range of a signed word.
        const std::uint32_t pick = static_cast<std::uint32_t>(p) *
                                   (static_cast<std::uint32_t>(f[12]) + static_cast<std::uint32_t>(f[9] / 5));
        int done = 0;
        // Id 6 with a draw of 1 and grievances of 32 gives 6 * (1 + 6) = 42, so case 2, the
        // manager's headline. An id divisible by 4 lands in case 0 whatever the other two values
        // are.
        switch (pick % 4) {
        case 0:
            // At his own request he is "on the move". For a listing by the club the id decides:
            // remainders 0 to 5 by 20 get the same headline and the others "put up for sale".
            done = set_text(text, own || p % 20 <= 5 ? "<%s - Player Name(e.g.Kerrin)> on the move" : "<%s - Player Name(e.g.Kerrin)> put up for sale", player_short.text);
            break;
        case 1:
            done = set_text(text, "<%s - Player Name(e.g.Kerrin)> set to leave {}<%s - Club Name(e.g.Newcastle)>{}", player_short.text, c);
            link_club_word(text, club, f[0]);
            break;
        case 2:
            if (own) done = set_text(text, "<%s - Manager Name eg Quenot> grants <%s - Player Name(e.g.Kerrin)>{} transfer request", manager_short.text, player_short.text);
            else done = set_text(text, "<%s - Manager Name eg Quenot> puts <%s - Player Name(e.g.Kerrin)> on transfer list", manager_short.text, player_short.text);
            break;
        default: done = set_text(text, "Unhappy <%s - Player Name(e.g.Kerrin)> transfer listed", player_short.text); break;
        }
        link_person_word(text, player_short);
        return done;
    }
    char cash[64];
    price_text(cash, sizeof cash, price);
    char position[120] = {};
    get_position_description(f[11], position, sizeof position, 0);
    const char* pos = position;
    // Reasons are gathered only when he asked to leave. A count above zero therefore implies his
    // own request, and the branches below that test the count needn't test `own` again.
    const REASONS r = own ? transfer_listing_reasons(f, n) : REASONS{};
    char reasons[reason_size * most_reasons + 100];
    const char* closing_five[3] = {"claimed he was desperate to get away from his current nightmare at the club",
                                   "said that leaving the club was the only way to get his career back on track",
                                   "indicated that moving away from the club would be the best solution for all concerned"};
    // The fixed sentence for five reasons is picked by the price. 1,750,000 leaves 1 when divided
    // by 3 and takes the second; adding 3 and dividing again would keep the index from being
    // negative.
    join_held_reasons(reasons, sizeof reasons, r, p, "gave the reason that he <%s - Reason 1>",
                      "said that he <%s - Reason 1> and <%s - Reason 2>",
                      "said he <%s - Reason 1>, <%s - Reason 2> and <%s - Reason 3>",
                      "indicated that he <%s - Reason 1> and <%s - Reason 2>", closing_five[((price % 3) + 3) % 3]);
    const char* because = reasons;
    // Only the first n places are filled, so a sentence may use a buyer's name only after the
    // count has been checked.
    news_text::NAME interested[3];
    CLUB_NAME i_name[3];
    for (int i = 0; i < n; ++i) {
        interested[i] = news_text::club_short(news_text::club(f[15 + i]));
        i_name[i] = name_of(interested[i]);
    }
    const bool price_minus_g_even = ((static_cast<std::uint32_t>(price) - g) & 1u) == 0;
    int done = 0;
    // 'A' opens with the manager, '2' with the leading buyer and 'B' with the player. The closing
    // sentences depend on it: '2' has none, since it has already named its club.
    char family = 'B';
    // An item without interested clubs goes to 'A' here, so the branch for '2' is reached with at
    // least one, and its use of the first buyer's name is valid.
    if (f[12] == 1 && (n == 0 || price_minus_g_even)) {
        family = 'A';
        if (!own)
            done = set_text(text, "{}<%s - Club Name(e.g.Newcastle)>{} boss <%s - Manager Name eg Osric Feltby> has made his {}<%s - Position Name eg forward>{} <%s - Player Name(e.g.Tomas Kerrin)> available for transfer at around <%s cash eg $10000000>.", c, manager.text, pos, player.text, static_cast<const char*>(cash));
        else if (s == 1)
            done = set_text(text, "{}<%s - Club Name(e.g.Newcastle)>{} boss <%s - Manager Name eg Osric Feltby> has slapped a <%s cash eg $10000000> price tag on <%s - Player Name(e.g.Tomas Kerrin)> after telling the unsettled {}<%s - Position Name eg forward>{} that he could leave the club today.", c, manager.text, static_cast<const char*>(cash), player.text, pos);
        else if (r.count > 0)
            done = set_text(text, "{}<%s - Club Name(e.g.Newcastle)>{} boss <%s - Manager Name eg Osric Feltby> has agreed to let <%s - Player Name(e.g.Tomas Kerrin)>{} go on the transfer list at his own request.\n\n<%s Manager Name eg Quenot> is likely to accept offers of around <%s - cash eg £2000000> for the player, who at a press conference <%s - reasons for unhappiness eg 'said that he wants first team football'>.", c, manager.text, player.text, manager_short.text, static_cast<const char*>(cash), because);
        else if (g != 0)
            done = set_text(text, "{}<%s - Club Name(e.g.Newcastle)>{} boss <%s - Manager Name eg Osric Feltby> has agreed to let <%s - Player Name(e.g.Tomas Kerrin)>{} go on the transfer list at his own request.\n\n<%s Manager Name eg Quenot> is likely to accept offers of around <%s - cash eg £2000000> for the unsettled {}<%s - position name eg midfielder>{}.", c, manager.text, player.text, manager_short.text, static_cast<const char*>(cash), pos);
        else
            done = set_text(text, "{}<%s - Club Name(e.g.Newcastle)>{} boss <%s - Manager Name eg Osric Feltby> has agreed to let <%s - Player Name(e.g.Tomas Kerrin)>{} go on the transfer list at his own request.\n\n<%s Manager Name eg Quenot> is likely to accept offers of around <%s - cash eg £2000000> for the player.", c, manager.text, player.text, manager_short.text, static_cast<const char*>(cash));
    } else if (f[12] == 1) {
        family = '2';
        if (own)
            done = set_text(text, "{}<%s - Club Name(e.g.Newcastle)>{} are ready to spend around <%s cash eg $10000000> on {}<%s - Club Name(e.g.Liverpool)>{} {}<%s - Position Name eg forward>{} <%s - Player Name(e.g.Tomas Kerrin)> after the player was transfer listed at his own request today.", i_name[0], static_cast<const char*>(cash), c, pos, player.text);
        else
            done = set_text(text, "{}<%s - Club Name(e.g.Newcastle)>{} are ready to spend around <%s cash eg $10000000> on <%s - Player Name(e.g.Tomas Kerrin)> after the {}<%s - Club Name(e.g.Liverpool)>{} {}<%s - Position Name eg forward>{} was put on the transfer list by manager <%s - Manager Name eg Didier Quenot> today.", i_name[0], static_cast<const char*>(cash), player.text, c, pos, manager.text);
    } else if (r.count > 0) {
        // Squad status 1 gets the dramatic wording, "sensationally" and "showdown talks"; the
        // others get the calm one. The branches without reasons below make the same distinction.
        if (s != 1)
            done = set_text(text, "{}<%s - Club Name(e.g.Liverpool)>{} {}<%s - Position Name eg forward>{} <%s - Player Name(e.g.Tomas Kerrin)> has been made available for transfer at his own request after a meeting with manager <%s - Manager Name eg Didier Quenot>.\n\n<%s - player name eg Kerrin> <%s - reasons for unhappiness eg 'said that he wants first team football'>.", c, pos, player.text, manager.text, player_short.text, because);
        else
            done = set_text(text, "{}<%s - Club Name(e.g.Liverpool)>{} {}<%s - Position Name eg forward>{} <%s - Player Name(e.g.Tomas Kerrin)> has been sensationally put up for sale after showdown talks with boss <%s - Manager Name eg Didier Quenot> today.\n\n<%s - player name eg Kerrin> <%s - reasons for unhappiness eg 'said that he wants first team football'>.", c, pos, player.text, manager.text, player_short.text, because);
    } else if (s != 1) {
        if (own)
            done = set_text(text, "{}<%s - Club Name(e.g.Liverpool)>{} {}<%s - Position Name eg forward>{} <%s - Player Name(e.g.Tomas Kerrin)> has been made available for transfer at his own request after a meeting with manager <%s - Manager Name eg Didier Quenot>.", c, pos, player.text, manager.text);
        else
            done = set_text(text, "{}<%s - Club Name(e.g.Liverpool)>{} {}<%s - Position Name eg forward>{} <%s - Player Name(e.g.Tomas Kerrin)> has been made available for transfer by his manager <%s - Manager Name eg Didier Quenot>.", c, pos, player.text, manager.text);
    } else if (own) {
        done = set_text(text, "{}<%s - Club Name(e.g.Liverpool)>{} {}<%s - Position Name eg forward>{} <%s - Player Name(e.g.Tomas Kerrin)> has been sensationally put up for sale after showdown talks with boss <%s - Manager Name eg Didier Quenot> today.", c, pos, player.text, manager.text);
    } else {
        done = set_text(text, "{}<%s - Club Name(e.g.Liverpool)>{} {}<%s - Position Name eg forward>{} <%s - Player Name(e.g.Tomas Kerrin)> has been sensationally put up for sale by boss <%s - Manager Name eg Didier Quenot> today.", c, pos, player.text, manager.text);
    }
    if (family == 'A') {
        // With no interested club this family adds nothing. With two or three it names the two of
        // highest reputation.
        if (n == 1)
            add_text(text, "\n\nThe news will be of interest to {}<%s - Club Name(e.g.Newcastle)>{}, who may well see <%s - Player Name eg Kerrin> as an ideal signing.", i_name[0], player_short.text);
        else if (n >= 2)
            add_text(text, "\n\nThe likes of {}<%s - Club Name(e.g.Newcastle)>{} and {}<%s - Club Name(e.g.Arsenal)>{} are expected to lead the chase for the player.", i_name[0], i_name[1]);
    } else if (family == 'B') {
        // One to three clubs are named in order of reputation. With none the price decides: a
        // remainder by 6 below 3 says that he won't go for less, and 1,750,000, which leaves 4,
        // says that the manager is willing to do business.
        if (n == 1)
            add_text(text, "\n\nThe news has already alerted the attention of {}<%s - Club Name(e.g.Newcastle)>{}, who are unlikely to be put off by the <%s cash eg $10000000> price tag.", i_name[0], static_cast<const char*>(cash));
        else if (n == 2)
            add_text(text, "\n\nA projected fee of around <%s cash eg $10000000> is unlikely to deter the likes of {}<%s - Club Name(e.g.Newcastle)>{} and {}<%s - Club 2(e.g.Arsenal)>{} from leading the race for his signature.", static_cast<const char*>(cash), i_name[0], i_name[1]);
        else if (n == 3)
            add_text(text, "\n\nA projected fee of around <%s cash eg $10000000> is unlikely to deter {}<%s - Club Name(e.g.Newcastle)>{}, {}<%s - Club 2(e.g.Everton)>{} and {}<%s - Club 3(e.g.Arsenal)>{} from leading the race for the player's signature.", static_cast<const char*>(cash), i_name[0], i_name[1], i_name[2]);
        else if (((price % 6) + 6) % 6 < 3)
            add_text(text, "\n\nHowever, <%s - staff name eg Kerrin> will not be allowed to leave for less than <%s cash eg $10000000>.", player_short.text, static_cast<const char*>(cash));
        else
            add_text(text, "\n\n<%s - manager name eg Quenot> is willing to do business at around <%s cash eg $10000000>.", manager_short.text, static_cast<const char*>(cash));
    }
    link_club_word(text, club, f[0]);
    link_person_word(text, player);
    link_person_word(text, player_short);
    link_person_word(text, manager);
    // Uses the same count as the filling loop, so places without a club are not touched. A buyer
    // is linked whether or not the chosen sentence named it.
    for (int i = 0; i < n; ++i) link_club_word(text, interested[i], f[15 + i]);
    return done;
}
