// The board's reactions to a club's money: receivers, injections, investments, debts, takeovers and the
// decay of a neglected ground.
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/finance/finance.h"
#include "code/finance/finance_internal.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

using namespace finance_detail;

namespace {

// An index below zero never matches, because is_of rejects it, so a nation the database lacks can
// stand in the list.
bool is_any(const CLUB* club, std::initializer_list<std::int32_t> nations)
{
    for (std::int32_t n : nations)
        if (is_of(club, n)) return true;
    return false;
}

// Values beyond the byte stop at its ends instead of wrapping: 130 is stored as 127.
void set_byte(std::int8_t& field, int value) { field = static_cast<std::int8_t>(std::clamp(value, -128, 127)); }

// When the receivers come into a human manager's club, every player under contract with it is put up at no
// more than his value.
void cut_asking_prices(const CLUB& club)
{
    const CONTRACT_MANAGER_SERVICES& held = service<CONTRACT_MANAGER_SERVICES>();
    const CONTRACT_VALUE_SERVICES& valuer = service<CONTRACT_VALUE_SERVICES>();
    for (int i = 0; i < 50; ++i) {
        STAFF* person = db().staff.get(club.squad[i]);
        if (!person || person->id >= db().staff.count || !db().players.get(person->player)) continue;
        const STAFF_CONTRACT* main = held.get_contract(*person);
        // A squad place is not enough: the contract found first must also name this club, so a
        // player held by another club keeps his price.
        if (!main || main->club != club.id || !held.get_contract_with_club(*person, club)) continue;
        std::int32_t value = 0;
        // Prices only ever fall here. A valuation of 500000 brings a man at 700000 down to 500000
        // and leaves one at 400000 alone.
        if (!valuer.get_player_value(*person, club, &value) || value >= person->value) continue;
        person->value = value;
        valuer.set_automatic_asking_price(*person, club);
    }
}

}  // namespace

// Must be called after book, so that the funds quoted in the news include the money just paid in.
std::int64_t FINANCE::funds_after_event(CLUB_FINANCE* record)
{
    int capped = 0;
    return get_available_balance(record, nullptr, 0, &capped, 1, 0);
}

// Returns 1 only when money was booked, which is what ends the run of attempts in
// process_financial_events. Each test below can refuse, so the chances multiply.
int FINANCE::try_board_injection(CLUB* club, CLUB_FINANCE* record)
{
    const std::int64_t R = club->reputation;
    const std::int64_t b = record->balance;
    // A larger x makes the gift likelier through 6 / x: a value of 2 draws from 3 numbers, 0.4
    // draws from 15, and only a zero goes on.
    double x;
    switch (get_financial_state(record)) {
    case FINANCE_BANKRUPT: x = 2; break;
    case FINANCE_INSECURE: x = R >= 3500 ? 0.4 : 2; break;
    case FINANCE_OK:
        if (!(R <= 3500 && b < 25 * R)) return 0;
        x = 0.4;
        break;
    default: return 0;
    }
    // Clubs under 3500 pass whatever is drawn; above that the chance shrinks as reputation grows.
    if (R >= random_number(7000) + 3500) return 0;
    const CHAIRMAN chairman = chairman_of(club);
    if (random_number(trunc32(6 / x)) != 0) return 0;
    // Here a zero refuses, so a chairman with a higher reach says no less often.
    if (chairman.data ? random_number(chairman.investment_reach()) == 0 : random_number(10) == 0) return 0;
    std::int64_t e;
    // The gift follows the depth of the debt. At R 2000 a balance of -700000 is below -600000 and
    // brings 600000, while -500000 brings 300000. Only clubs under 1250 can get the 450 * R step:
    // R 1000 with -500000 gives 450000.
    if (R >= 1250 || b >= -450 * R) e = b < -300 * R ? 300 * R : 150 * R;
    else e = 450 * R;
    book(record, FINANCE_CATEGORY::investments, e);
    add_funds_news(club, static_cast<std::int32_t>(e), 0, 4);
    return 1;
}

// Picks the news kind, but is not a pure query: kind 7 also sets finance_class, which shuts the
// club out of try_board_debt_payment until a bankruptcy clears it. The tests run in order, and a
// later draw is made only when the earlier ones fail.
int FINANCE::choose_funds_kind(CLUB* club, std::int64_t funds, std::int64_t amount, bool with_chairman)
{
    const std::int64_t R = club->reputation;
    if (funds <= 0 && !club->finance_class) return 3;
    if (club->finance_class && random_number(4) == 0) return 5;
    // With a chairman the amount must lie between 50000 and 0.3 * R * R, so at R 3000 it has to be
    // under 2700000.
    if (random_number(4) == 0 && (!with_chairman || (amount < trunc_of(0.3 * static_cast<double>(R * R)) && amount > 50000)))
        return 6;
    if (!club->finance_class && R > 4750 && random_number(4) == 0 && (!with_chairman || !is_of(club, ITALY))) {
        club->finance_class = 1;
        return 7;
    }
    return 1;
}

int FINANCE::try_investment(CLUB* club, CLUB_FINANCE* record)
{
    if (is_any(club, {WALES, REPUBLIC_OF_IRELAND, NORTHERN_IRELAND, NORWAY, DENMARK, SWEDEN, BELGIUM}) ||
        club->professional_status != 1)
        return 0;
    const std::int64_t R = club->reputation;
    const CHAIRMAN chairman = chairman_of(club);
    const int reach = chairman.investment_reach(), ambition = chairman.ambition();
    // r sets the odds in both branches below: 30 / r is 240 at 0.125 but 30000 at 0.001, so a
    // larger r makes the investment likelier.
    double r;
    switch (get_financial_state(record)) {
    case FINANCE_BANKRUPT: r = R > 3750 ? 0.125 : 0.075; break;
    case FINANCE_INSECURE: r = R > 5250 ? 0.1 : (R > 3250 ? 0.075 : 0.025); break;
    case FINANCE_SECURE:
    case FINANCE_RICH: r = 0.001; break;
    default:
        if (R > 4250) r = R < 6250 && chairman.data && reach > 15 && ambition > 15 ? 0.05 : 0.025;
        else r = ambition > 15 && reach > 15 ? 0.0125 : 0.0075;
    }
    std::int64_t t;
    if (chairman.data) {
        const std::int64_t q = reach;
        if (!(random_less(trunc32(30 / r), chairman.thrift()))) return 0;
        const std::int64_t debt = -record->balance;
        // The debt must come in under a draw of up to a million for each point of reach. A club in
        // credit has a negative debt and passes.
        if (!(debt < random_number(static_cast<std::int32_t>(std::min<std::int64_t>(q * 1000000, INT32_MAX))))) return 0;
        // Reach also limits the size of club a chairman can lift: with 5 he can help only one
        // whose reputation is under 3750.
        if (!(R < 750 * q)) return 0;
        // Adding the size of the balance lets the payment cover a debt and still leave the rest as
        // new money. With reach 10 and R 3000 the rest is 1050 * 3000 + 1000000 = 4150000. The cap
        // on the next line can undercut this for small clubs: at R 1000 it is 2500000.
        t = trunc_of(static_cast<double>((3 * q * q + 750) * R + 1000000)) + std::abs(record->balance);
        if (R < 2000) t = std::min(t, R * R + 1500000);
    } else {
        if (!(R > random_number(trunc32(15000 / r)) && random_number(8) == 0)) return 0;
        t = 1000 * R + 1000000;
    }
    book(record, FINANCE_CATEGORY::investments, t);
    const std::int64_t funds = funds_after_event(record);
    const int kind = choose_funds_kind(club, funds, t, chairman.data != nullptr);
    add_funds_news(club, static_cast<std::int32_t>(std::min<std::int64_t>(t, INT32_MAX)),
                   static_cast<std::int32_t>(std::min<std::int64_t>(funds, INT32_MAX)), kind);
    // Each investment uses up one point of reach, down to 5, so the same chairman's later payments
    // get rarer and smaller.
    if (chairman.data && reach > 5) set_byte(chairman.data->hidden_18[0], reach - 1);
    // Clearing the level here means leave_crisis later posts no news of appeased receivers. If the
    // club is still bankrupt at the next call, the crisis is declared afresh.
    record->crisis_level = 0;
    return 1;
}

int FINANCE::try_board_debt_payment(CLUB* club, CLUB_FINANCE* record)
{
    const std::int64_t R = club->reputation;
    if (R < 4750 || club->finance_class || is_any(club, {WALES, REPUBLIC_OF_IRELAND, NORTHERN_IRELAND})) return 0;
    const std::int8_t state = get_financial_state(record);
    const double c = state == FINANCE_BANKRUPT ? 0.25 : (state == FINANCE_INSECURE ? 0.1 : 0.001);
    const CHAIRMAN chairman = chairman_of(club);
    std::int64_t d;
    if (chairman.data) {
        // A reach of 10 or less never passes the second test and 15 or more always does. The first
        // draws from 120 numbers when bankrupt and 300 when insecure.
        if (!(random_number(trunc32(30 / c)) < chairman.thrift() && chairman.investment_reach() > random_number(5) + 10))
            return 0;
        d = (20 * chairman.investment_reach() + 150) * R + 750000;
    } else {
        if (random_number(trunc32(4 / c)) != 0) return 0;
        d = 250 * R + 750000;
    }
    const std::int64_t debt = -record->balance;
    // A heavy debt raises the payment to a tenth of itself: with d at 3450000, a debt of 50000000
    // makes it 5000000, before the cap below.
    if (debt > 10 * d) d = trunc_of(0.1 * static_cast<double>(debt));
    if (R >= 2000) d = std::min<std::int64_t>(d, d > trunc_of(0.25 * static_cast<double>(R * R)) ? 4000001 : 4000000);
    else d = std::min(d, R * R + 1500000);
    book(record, FINANCE_CATEGORY::investments, d);
    add_funds_news(club, static_cast<std::int32_t>(d), static_cast<std::int32_t>(std::min<std::int64_t>(funds_after_event(record), INT32_MAX)), 3);
    record->crisis_level = 0;
    return 1;
}

// A takeover keeps the chairman's staff record and overwrites the person in it, so club->chairman
// still points to the right place afterwards.
int FINANCE::try_takeover(CLUB* club, CLUB_FINANCE* record)
{
    const std::int64_t R = club->reputation;
    const std::int8_t state = get_financial_state(record);
    double z;
    if (state == FINANCE_BANKRUPT) z = R > 4250 ? 0.4 : 0.25;
    else if (state == FINANCE_INSECURE) z = R > 4250 ? 0.2 : 0.05;
    else z = 0.001;
    const CLUB_COMP* division = db().comps.get(club->division);
    // A division of reputation 0 or less counts as none.
    const double k = division && division->reputation > 0 ? std::max(R * 0.002 / division->reputation, 0.75) : 0.5;
    const CHAIRMAN chairman = chairman_of(club);
    // Only a zero goes on, so a resistance of 20 lets about one attempt in twenty through.
    if (chairman.data ? random_number(chairman.takeover_resistance()) != 0 : random_number(20) != 0) return 0;
    if (!(random_number(trunc32(15000 / z)) < k * static_cast<double>(R))) return 0;
    // Subtracting the balance makes the club end at 1000 * R + 1000000 whatever it owed: at R 4000
    // and -3000000 the sum is 8000000 and 5000000 remains. When that costs over 40000000, a lesser
    // club may only have its debt wiped out.
    std::int64_t e = 1000 * R + 1000000 - record->balance;
    if (e > 40000000 && R < random_number(2500) + 2000) e = -record->balance;
    book(record, FINANCE_CATEGORY::investments, e);
    const std::int64_t funds = funds_after_event(record);
    if (chairman.person) {
        // CHAIRMAN holds the person as const, so the record is fetched again by id for writing.
        STAFF* person = db().staff.get(chairman.person->id);
        if (random_number(1000) == 0 || club->nation < 0) {
            if (db().nations.count > 0) person->nation = random_number(db().nations.count);
        } else {
            person->nation = club->nation;
        }
        // The new chairman's names, drawn for his nation; a name the tables cannot give keeps the old one.
        const NATION* nation = db().nations.get(person->nation);
        if (const PERSON_NAME* first = random_first_name_for_nation(nation)) person->first_name = first->id;
        if (const PERSON_NAME* common = get_blank_common_name()) person->common_name = common->id;
        if (const PERSON_NAME* second = random_second_name_for_nation(nation)) person->second_name = second->id;
        if (chairman.data) {
            chairman.data->hidden_28[1] = static_cast<std::int8_t>(random_number(20) + 1);
            chairman.data->hidden_14[0] = static_cast<std::int8_t>(random_number(20) + 1);
            chairman.data->hidden_14[1] = static_cast<std::int8_t>(random_number(20) + 1);
            int reach = random_number(20) + 1;
            // One second draw makes a reach under 5 rare, about one in twenty-five, but not
            // impossible.
            if (reach < 5) reach = random_number(20) + 1;
            chairman.data->hidden_18[0] = static_cast<std::int8_t>(reach);
        }
    }
    add_funds_news(club, static_cast<std::int32_t>(std::clamp<std::int64_t>(e, INT32_MIN, INT32_MAX)),
                   static_cast<std::int32_t>(std::min<std::int64_t>(funds, INT32_MAX)), 2);
    record->crisis_level = 0;
    return 1;
}

// The state is read once, before any event, so a club rescued in this call is still treated by its
// old state until the next. Without events_allowed only the crisis level and its news are kept up;
// neglect, training facilities and the ground stay as they are.
void FINANCE::process_financial_events(CLUB* club, int events_allowed)
{
    if (!club) {
        REPORT_ERROR();
        return;
    }
    CLUB_FINANCE* record = get_club_finance(club);
    if (!record) return;
    const std::int64_t R = club->reputation;
    const std::int8_t state = get_financial_state(record);
    int n = record->ground_neglect;
    int L = club->training_facilities;
    const bool owns = club->owns_stadium != 0;
    using TRY = int (FINANCE::*)(CLUB*, CLUB_FINANCE*);
    // The first event that succeeds ends the list, so a call brings at most one payment and the
    // order sets the priority.
    auto try_in_order = [&](std::initializer_list<TRY> events) {
        for (TRY event : events)
            if ((this->*event)(club, record)) return;
    };
    auto leave_crisis = [&]() {
        if (record->crisis_level == 1) add_receivers_appeased_news(club->id);
        record->crisis_level = 0;
    };
    if (state == FINANCE_OK || state == FINANCE_SECURE || state == FINANCE_RICH) {
        leave_crisis();
        if (!events_allowed) return;
        const int floor = state == FINANCE_OK ? 10 : (state == FINANCE_RICH ? 5 : 0);
        // Neglect heals one point a call down to the floor, and a club in good health can still
        // lose part of its ground below while n is over 50.
        if (n > floor) --n;
        record->ground_neglect = static_cast<std::int8_t>(n);
        if (state != FINANCE_RICH)
            try_in_order({&FINANCE::try_investment, &FINANCE::try_board_injection, &FINANCE::try_board_debt_payment});
    } else if (state == FINANCE_BANKRUPT) {
        // The call that declares the crisis does nothing else, so rescue attempts wait for a later
        // one. Level 1 marks the receivers, 2 an insecure club.
        if (record->crisis_level != 1) {
            add_crisis_news(club);
            club->finance_class = 0;
            record->crisis_level = 1;
            if (service<MANAGER_SERVICES>().is_human_managed_club(*club, 1, 1, nullptr, 0)) cut_asking_prices(*club);
            return;
        }
        if (!events_allowed) return;
        try_in_order({&FINANCE::try_takeover, &FINANCE::try_board_debt_payment, &FINANCE::try_investment});
        if (L == 20 && R < 7250 && random_number(10) == 0) L = 19;
        // At three points a call an owner starting from 0 passes the limit of 50 after 17 calls;
        // an insecure one needs 51.
        if (owns) n += 3;
    } else {
        if (record->crisis_level != 2) {
            if (record->crisis_level == 1) add_receivers_appeased_news(club->id);
            record->crisis_level = 2;
        }
        if (!events_allowed) return;
        if (owns) n += 1;
        if (L == 20 && R < 7250 && random_number(10) == 0) L = 19;
        try_in_order({&FINANCE::try_board_injection, &FINANCE::try_board_debt_payment, &FINANCE::try_takeover});
    }
    // The ground check.
    STADIUM* stadium = db().stadiums.get(club->stadium);
    if (get_comp_object(club->division) && n > 50 && stadium) {
        // Heating goes first at clubs under 4250. n is not reset here, so a later call may close a
        // stand.
        if (stadium->undersoil_heating && R < 4250) {
            add_stadium_news(club, 0, 7);
            stadium->undersoil_heating = 0;
            if (L == 20) L = 19 - random_number(4);
            else if (L >= 2 && random_number(L) != 0) L -= 1;
        } else if (stadium->capacity > 2750 && random_number(static_cast<std::int32_t>(R)) < stadium->capacity) {
            // A tenth of the places, rounded down to a ten: 12345 gives 1230.
            const std::int32_t g = trunc32(stadium->capacity * 0.1) / 10 * 10;
            // Seats are taken only if more than g remain. Otherwise they all stay, and the nine
            // tenths left of the ground still hold them.
            const int seats_flag = stadium->seated_capacity > g ? 1 : 0;
            if (seats_flag) stadium->seated_capacity -= g;
            stadium->capacity -= g;
            // The closed places become room for expansion, so the two capacities keep their sum.
            stadium->expansion_capacity += g;
            add_stand_closed_news(club, g, seats_flag);
            n = 20;
            if (L > 15) L = L - 1 - random_number(5);
            else if (L >= 8) L -= 1;
            else if (L >= 2 && random_number(L) != 0) L -= 1;
        }
    }
    // Neglect can keep growing where the ground check does not apply, so it is bounded to fit the
    // byte.
    record->ground_neglect = static_cast<std::int8_t>(std::clamp(n, 0, 127));
    club->training_facilities = static_cast<std::int8_t>(std::clamp(L, 1, 20));
}
