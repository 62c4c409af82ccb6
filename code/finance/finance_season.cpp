// The season end: the board's review of each club and the roll of the year's totals.
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/finance/finance.h"
#include "code/finance/finance_internal.h"
#include "code/services/finance_calls.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

using namespace finance_detail;

namespace {

const FINANCE_WORLD_SERVICES& world() { return service<FINANCE_WORLD_SERVICES>(); }

// The switch decides whether inactive managers count too. The review passes 1 for requests and
// money, but 0 when it asks whether the board may act by itself.
bool human_managed(const CLUB& club, int include_inactive)
{
    return service<MANAGER_SERVICES>().is_human_managed_club(club, include_inactive, 1, nullptr, 0);
}

// Integer division drops the remainder towards zero: with a step of 500, 16,750 becomes 16,500 and
// -700 becomes -500.
std::int64_t round_down(std::int64_t value, std::int64_t step) { return value / step * step; }

}  // namespace

void FINANCE::season_end(const KEY_NATION* entry)
{
    if (!entry) {
        REPORT_ERROR();
        return;
    }
    if (game_state().today < game_state().game_start_date) return;
    for (CLUB& club : db().clubs.counted()) {
        // Ends the whole loop, not just this turn, so it relies on the national sides standing
        // behind the clubs in the list.
        if (is_national_team(&club)) break;
        if (!has_full_accounts(&club, true)) continue;
        const int index = get_club_key_nation(&club);
        // The entry is compared by address, so the caller must pass the object from the key nation
        // table and not a copy of it.
        if (index < 0 || index >= 35 || &get_key_nation(index) != entry) continue;
        // The review has to come before the roll, so that its bookings are made before roll_year
        // runs.
        season_review(&club);
        roll_year(get_record(club.id));
    }
}

// Pays for one or two steps. The first is priced on the old level; the second depends on the level
// reached and on reputation. At level 10 and reputation 6000 the first costs 575,000 and gives 12,
// then the middle branch gives 16 for 3,500,000 - 1,800,000 = 1,700,000.
void FINANCE::upgrade_training_facilities(CLUB* club)
{
    CLUB_FINANCE* record = get_club_finance(club);
    if (!record) return;
    const std::int64_t R = club->reputation;
    std::int64_t L = club->training_facilities;
    book(record, FINANCE_CATEGORY::ground_maintenance, 50000 * L + 75000);
    L += L < 19 ? 2 : 1;
    const std::int64_t L1 = L;
    if (L1 < 20 && R > 8250) {
        L = 20;
        book(record, FINANCE_CATEGORY::ground_maintenance, std::max<std::int64_t>((22 - L1) * 250000, 2000000));
    } else if (L1 < 14 && R > 5250) {
        L = std::max<std::int64_t>(L1 + 4, 16);
        book(record, FINANCE_CATEGORY::ground_maintenance, std::max<std::int64_t>(3500000 - 150000 * L1, 1000000));
    } else if ((L1 < 16 && R > 4250) || (L1 < 20 && R > 7250)) {
        // Here the price below uses the new level: from 12 at a reputation of 5000 the club gets
        // 14 and pays 775,000.
        L = R > 7250 ? 20 : std::max<std::int64_t>(L1 + 2, 12);
        book(record, FINANCE_CATEGORY::ground_maintenance, 50000 * L + 75000);
    }
    // The first step can go past the top of the scale, so the level is held at 20 before it is
    // narrowed.
    club->training_facilities = static_cast<std::int8_t>(std::min<std::int64_t>(L, 20));
}

void FINANCE::season_review(CLUB* club)
{
    if (!club) {
        REPORT_ERROR();
        return;
    }
    if (is_national_team(club)) return;
    CLUB_FINANCE* record = get_club_finance(club);
    if (!record) return;
    const std::int64_t R = club->reputation;
    STADIUM* stadium = db().stadiums.get(club->stadium);
    const CLUB_COMP* division = db().comps.get(club->division);
    // Reads the balance anew at each call, so the later tests see what earlier bookings did to it.
    auto b = [record] { return record->balance; };
    const bool human = human_managed(*club, 1);

    // Buying a ground and working on one are two arms of the same choice, so a club that buys its
    // ground here gets no works until a later review.
    if (stadium && division && !club->owns_stadium && b() > 35000000) {
        CLUB* owner = nullptr;
        for (CLUB& other : db().clubs.counted())
            if (&other != club && other.stadium == club->stadium && other.owns_stadium) owner = &other;
        CLUB_FINANCE* owner_record = owner ? get_club_finance(owner) : nullptr;
        if (!owner) {
            club->owns_stadium = 1;
            book(record, FINANCE_CATEGORY::ground_maintenance, 20000000);
            // A ground no other club owns is bought without a seller. If there is an owner, it
            // sells only at crisis level 1 or 2; otherwise nothing happens.
            add_stadium_news(club, stadium->id, 4);
        } else if (owner_record && (owner_record->crisis_level == 1 || owner_record->crisis_level == 2)) {
            club->owns_stadium = 1;
            // Both flags must change together, or two clubs would own the same ground.
            owner->owns_stadium = 0;
            book(record, FINANCE_CATEGORY::ground_maintenance, 20000000);
            book(owner_record, FINANCE_CATEGORY::investments, 20000000);
            add_stadium_news(club, stadium->id, 4);
            add_stadium_news(owner, stadium->id, 5);
        }
    } else if (stadium && division && club->owns_stadium) {
        // The lambda lets a step end the ground works with a return while the training request and
        // the dividends below still run.
        [&] {
            // a. A neglected ground costs its repairs, which make good ten points of the backlog.
            if (record->ground_neglect > 10 && b() > 750000) {
                // The price is set by the whole backlog before it shrinks: neglect of 30 costs
                // 300,000 and leaves 20.
                book(record, FINANCE_CATEGORY::ground_maintenance, 10000LL * record->ground_neglect);
                record->ground_neglect = static_cast<std::int8_t>(std::max(record->ground_neglect - 10, 0));
            }
            // b. The board's own training upgrade.
            const STAFF* manager = db().staff.get(club->manager);
            const NON_PLAYER* data = manager ? db().non_players.get(manager->non_player) : nullptr;
            std::int64_t L = club->training_facilities;
            // R / 500 is whole division: a reputation of 3000 gives 14, so the level must be at
            // least 15. The better the manager is with youngsters, the likelier the draw succeeds.
            if (data && R != 0 && L < 20 && !human_managed(*club, 0) && L > R / 500 + 8 && b() > 2250000 &&
                random_number(40) < data->working_with_youngsters) {
                book(record, FINANCE_CATEGORY::ground_maintenance, 50000 * L + 75000);
                L = std::min<std::int64_t>(L + 1, 20);
                // A second step can follow in the same review. From level 15 the first costs
                // 825,000 and gives 16; with over 15 million still in hand, another 1,300,000
                // takes it to 20.
                if (L < 20 && (R > 8250 || b() > 15000000)) {
                    book(record, FINANCE_CATEGORY::ground_maintenance, std::max<std::int64_t>(4500000 - 200000 * L, 1000000));
                    L = 20;
                } else if ((L < 16 && R > 5250) || (L < 20 && R > 7250)) {
                    book(record, FINANCE_CATEGORY::ground_maintenance, 50000 * L + 75000);
                    L += 1;
                }
                club->training_facilities = static_cast<std::int8_t>(L);
            }
            // c. A human manager's request for a bigger ground.
            bool pending = false;
            if ((world().get_request_flags(*club) & 0x40) && human) {
                pending = true;
                // Cleared before the works are decided, so one request counts for one review
                // whatever comes of it.
                world().clear_request_flag(*club, 0x40);
            }
            // d. Heating, e. a roof.
            if (b() > 17500000 && R > 7500 && stadium->capacity > 25000 && !stadium->undersoil_heating) {
                stadium->undersoil_heating = 1;
                book(record, FINANCE_CATEGORY::ground_maintenance, 1500000);
                add_stadium_news(club, stadium->id, 6);
                // Heating or a roof ends the works, so the ground isn't enlarged in the same
                // review.
                return;
            }
            if (b() > 75000000 && R > 9250 && stadium->capacity > 57500 && club->training_facilities == 20 &&
                !stadium->retractable_roof) {
                stadium->retractable_roof = 1;
                book(record, FINANCE_CATEGORY::ground_maintenance, 7500000);
                return;
            }
            // f. Works need money.
            if (!(b() > 5250000 || (human && b() + 1000 * R > 5250000))) {
                if (pending) add_plans_refused_news(club, 2, random_number(2));
                return;
            }
            // g. The average league gate.
            std::int64_t total = 0;
            std::int32_t games = 0;
            // The games test runs after the call has filled in both values and keeps the division
            // from dividing by 0; without games the average is 0.
            const std::int64_t average = world().get_league_attendance(*club, &total, &games) && games > 0 ? total / games : 0;
            if (stadium->capacity > 125000) return;
            const std::int64_t room = std::max<std::int64_t>(stadium->expansion_capacity - stadium->capacity, 0);
            const std::int64_t most = std::max<std::int64_t>(stadium->expansion_capacity / 3, 5000);
            // Apart from a request, a full ground or a big name is enough: at a capacity of 30,000
            // that means an average gate above 27,600 or a reputation above 15,000.
            if (pending || average > 0.92 * stadium->capacity || (2 * R > stadium->capacity && R > 4250)) {
                const bool professional = club->professional_status == 1;
                std::int64_t V;
                if (professional) V = b() > 20000000 ? 16000 : trunc_of(b() * 0.1) / 125;
                else V = b() > 20000000 ? 21000 : trunc_of(b() * 0.2) / 50;
                // The smallest of three limits wins: money, room left and a third of the full
                // size. A professional club with 10,000,000 can pay for 8000; with 24,000 places
                // of a possible 30,000 it gets 6000. A negative balance gives a negative figure,
                // which fails the next test.
                V = std::min({round_down(V, 500), room, most});
                if (V >= 1000) {
                    stadium->capacity += static_cast<std::int32_t>(V);
                    if (professional) {
                        stadium->seated_capacity += static_cast<std::int32_t>(V);
                        // The fixed part counts thousands begun: 6000 seats cost 7 * 750,000 +
                        // 750,000 = 6,000,000.
                        book(record, FINANCE_CATEGORY::ground_maintenance, 750000 * (V / 1000 + 1) + 125 * V);
                        add_stadium_news(club, static_cast<std::int32_t>(V), 1);
                    } else {
                        book(record, FINANCE_CATEGORY::ground_maintenance, 50000 * (V / 1000 + 1) + 50 * V);
                        add_stadium_news(club, static_cast<std::int32_t>(V), 2);
                    }
                } else {
                    // A smaller ground gains 1500 in possible size, which leaves more room for a
                    // later review.
                    if (stadium->capacity < 30000) stadium->expansion_capacity += 1500;
                    if (pending) add_plans_refused_news(club, 2, 2);
                }
                return;
            }
            const std::int64_t standing = stadium->capacity - stadium->seated_capacity;
            if (random_number(20) + 5 < division->reputation && standing > 0) {
                // Rounding comes before the comparison, so the result need not be a multiple of
                // 500 when the standing places are the limit.
                const std::int64_t n = std::min(round_down(trunc_of(b() * 0.2) / 75, 500), standing);
                if (n >= 500) {
                    stadium->capacity += static_cast<std::int32_t>(n);
                    stadium->seated_capacity += static_cast<std::int32_t>(n);
                    book(record, FINANCE_CATEGORY::ground_maintenance, 50000 * (n / 1000 + 1) + 75 * n);
                    add_stadium_news(club, static_cast<std::int32_t>(n), 3);
                } else if (stadium->capacity < 30000) {
                    stadium->expansion_capacity += 1500;
                    add_plans_refused_news(club, 2, 2);
                }
            }
        }();
    }
    // 4. A human manager's request for better training.
    if (world().get_request_flags(*club) & 0x80) {
        // The bar falls as reputation rises and can be below zero: at 4000 it is -1,750,000, so a
        // club in debt can still get its upgrade.
        if (b() > 250000 - 500 * R) {
            upgrade_training_facilities(club);
            add_stadium_news(club, -1, 8);
        } else {
            add_plans_refused_news(club, 8, 2);
        }
        world().clear_request_flag(*club, 0x80);
    }
    // 5. Dividends.
    const std::int64_t t = std::max<std::int64_t>(8000 * R, 500000);
    std::int64_t d = 0;
    if (club->finance_class && b() > t) {
        d = R < 4000 ? std::max<std::int64_t>((random_number(501) + 1500) * R, 50000) : (random_number(501) + 2000) * R;
    } else {
        const CHAIRMAN chairman = chairman_of(club);
        std::int64_t k = R;
        // A loyal chairman with a long investment reach lowers k and so the balance at which money
        // is paid out. A reputation of 5000 with loyalty 10 and reach 11 gives 4900: a payout
        // starts above 14,700,000 and the larger one above 29,400,000.
        if (chairman.data) k = std::max<std::int64_t>(R + 105 - 15 * chairman.loyalty() - 5 * chairman.investment_reach(), 500);
        if (b() > 6000 * k) d = (random_number(501) + (R < 4000 ? 1000 : 1500)) * R;
        else if (b() > 3000 * k) d = R < 4000 ? 500 * R : 750 * R;
    }
    if (d) {
        book(record, FINANCE_CATEGORY::dividends, d);
        // The booking takes the full 64-bit sum; the news field holds 32 bits, so the figure is
        // capped for it.
        add_dividend_news(club, static_cast<std::int32_t>(std::min<std::int64_t>(d, INT32_MAX)));
    }
}
