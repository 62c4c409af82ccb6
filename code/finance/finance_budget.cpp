// Transfer funds and the stadium works that a competition demands.
#include <algorithm>

#include "base/random.h"
#include "code/comp/comp_objects.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/finance/finance.h"
#include "code/finance/finance_internal.h"
#include "code/database/game_state.h"
#include "code/services/contracts.h"
#include "code/services/finance_calls.h"
#include "code/services/managers.h"
#include "code/services/scouting.h"
#include "code/services/transfers.h"
#include "code/services/service_slot.h"

using namespace finance_detail;

namespace {

// Works out what a club can spend on transfers and enlarges a ground to meet a competition's
// demands. The funds start from the balance, lose a stretch of running costs, gain expected
// income, and are then squeezed by soft ceilings that depend on reputation and nation. For human
// managers, agreed deals and limited knowledge of the person can lower the figure further. That
// calculation writes nothing to the record, while a stadium plan that goes ahead changes the
// ground and books its cost.
bool is_any(const CLUB* club, std::initializer_list<std::int32_t> nations)
{
    for (std::int32_t n : nations)
        if (is_of(club, n)) return true;
    return false;
}

// The money a human manager's club has already promised: fees of agreed future transfers (T, those coming in
// less those going out) and the change of the wage bill (S) that those transfers and the open contract offers
// bring.
void add_commitments(const CLUB& club, const STAFF* judged, std::int64_t& T, std::int64_t& S)
{
    const TRANSFER_MARKET_SERVICES& market = service<TRANSFER_MARKET_SERVICES>();
    const FINANCE_CONTRACT_SERVICES& contracts = service<FINANCE_CONTRACT_SERVICES>();
    constexpr int room = 64;
    FUTURE_TRANSFER_ENTRY transfers[room];
    // The returned count is clamped to the array, so neither a negative nor a larger number can
    // drive the loop past its ends.
    const int count = std::clamp(market.get_club_future_transfers(club, transfers, room), 0, room);
    for (int i = 0; i < count; ++i) {
        const FUTURE_TRANSFER_ENTRY& entry = transfers[i];
        if (!entry.incoming) {
            if (entry.kind < 3 || entry.kind > 6) continue;
            // A person listed twice leaves once: neither his fee nor his wage is counted again.
            bool listed_before = false;
            for (int j = 0; j < i; ++j) listed_before = listed_before || transfers[j].person == entry.person;
            if (listed_before) continue;
            // Sales pull T down, but get_available_balance counts a negative T as 0. Buying for
            // 2000000 and selling for 3000000 therefore adds nothing to the funds; it only cancels
            // the purchases.
            T -= entry.fee;
            std::int32_t wage = 0;
            const STAFF* leaving = db().staff.get(entry.person);
            if (leaving && contracts.get_wage_with_club(*leaving, club, &wage) && wage > 0) S -= wage;
        } else if (!judged || entry.person != judged->id) {
            // An incoming deal for the very person being judged is left out, so his own fee is not
            // held against the money available for him.
            T += entry.fee;
        }
    }
    OPEN_CONTRACT_OFFER offers[room];
    const int offer_count = std::clamp(market.get_club_contract_offers(club, offers, room), 0, room);
    const CONTRACT_MANAGER_SERVICES& held = service<CONTRACT_MANAGER_SERVICES>();
    for (int i = 0; i < offer_count; ++i) {
        const OPEN_CONTRACT_OFFER& offer = offers[i];
        if (offer.state == 4) continue;
        if (const STAFF* target = db().staff.get(offer.person)) {
            const STAFF_CONTRACT* main = held.get_contract(*target);
            std::int32_t wage = 0;
            // For someone already under contract here, the new wage replaces the old one: 2000 now
            // and 3000 offered raises S by 1000. For an outsider the full offered wage is added.
            if (main && main->club == club.id && contracts.get_wage_with_club(*target, club, &wage) && wage > 0)
                S -= wage;
        }
        S += offer.wage;
        T += offer.signing_on_fee;
    }
}

// What a human manager is shown of the funds for a person he knows little of (the fog of war).
std::int64_t cap_by_knowledge(const CLUB& club, const CLUB_FINANCE& record, const STAFF& person, std::int64_t F,
                              int* capped)
{
    const STAFF* manager = db().staff.get(club.manager);
    const FOG_OF_WAR_SERVICES& fog = service<FOG_OF_WAR_SERVICES>();
    if (!manager || !fog.has_fog_of_war(*manager)) return F;
    const double R = club.reputation;
    const int s = football_strength(&club);
    const bool small = s < 9 && R < 4250;
    double N;
    // N is the ceiling by knowledge level, a share of squared reputation. A small club with
    // reputation 4000 gets 160000 at level 1, 640000 at level 2, no ceiling at level 3 and 80000
    // otherwise.
    switch (fog.get_knowledge_level(*manager, person)) {
    case 1: N = static_cast<double>(trunc_of(R * R * (small ? 0.01 : 0.02))); break;
    case 2: N = static_cast<double>(trunc_of(R * R * 0.04)); break;
    case 3: return F;
    default: N = static_cast<double>(trunc_of(R * R * (small ? 0.005 : 0.01))); break;
    }
    const NON_PLAYER* data = db().non_players.get(manager->non_player);
    // A manager less known than his club lowers the ceiling in proportion, to no less than a
    // tenth. The R != 0 test guards the division.
    if (data && R != 0) N = static_cast<double>(trunc_of(N * std::clamp(data->current_reputation / R, 0.1, 1.0)));
    if (db().comps.get(club.division)) N = static_cast<double>(trunc_of(N * std::clamp(s * 0.05, 0.25, 1.0)));
    // A club in debt loses at least 35 percent of the ceiling, and more for a player whose
    // reputation is low beside the club's.
    if (record.balance < 0 && R != 0) {
        if (const PLAYER* player = db().players.get(person.player))
            N = static_cast<double>(trunc_of(N * std::clamp(player->current_reputation / R, 0.15, 0.85) * 0.65));
        else
            N = static_cast<double>(trunc_of(N * 0.65));
    }
    // An eighth of the excess survives. With F = 1000000 and N = 160000 the result is 160000 +
    // 105000 = 265000; above 125000 it is also held to 1.75 * N, here 280000.
    if (static_cast<double>(F) > N) {
        F = trunc_of(N + static_cast<double>(trunc_of(0.125 * (static_cast<double>(F) - N))));
        if (F > 125000) F = std::min<std::int64_t>(F, trunc_of(1.75 * N));
        if (capped) *capped = 1;
    }
    return F;
}

}  // namespace

// P gathers the balance with costs and income, and F is the sum granted from it. A missing record
// or club gives 0, and capped is cleared first so that it holds a valid answer on every return.
std::int64_t FINANCE::get_available_balance(CLUB_FINANCE* record, const STAFF* person, int include_listed, int* capped,
                                            int knowledge_cap, int include_commitments)
{
    if (capped) *capped = 0;
    if (!record) return 0;
    CLUB* club = db().clubs.get(record->club_id);
    if (!club) return 0;
    double P = static_cast<double>(record->balance);
    // Counts the value of each transfer-listed squad member as if he had already been sold.
    if (include_listed) {
        for (int i = 0; i < 50; ++i) {
            const STAFF* member = db().staff.get(club->squad[i]);
            if (member && member->id < db().staff.count && is_transfer_listed_by_club(member, club)) P += member->value;
        }
    }
    std::int64_t T = 0, S = 0;
    const bool human = service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0);
    if (include_commitments && human) add_commitments(*club, person, T, S);
    const CLUB_COMP* division = db().comps.get(club->division);
    // Without a running division, none of the costs, commitments or caps below apply: the club
    // gets its balance plus any listed value, but not less than 0.
    if (!division || !get_comp_object(club->division)) return std::max<std::int64_t>(trunc_of(P), 0);
    const double R = club->reputation;
    const CHAIRMAN chairman = chairman_of(club);
    double H;
    if (chairman.data) {
        // H multiplies the running costs and the regular income below, so a thriftier chairman
        // holds back more. Thrift 12 and ambition 18 give 18 - 3 = 15; a club with no chairman
        // data uses 16.
        H = chairman.thrift() + 6;
        if (chairman.ambition() > 15) H -= chairman.ambition() - 15;
    } else {
        H = 16;
    }
    if (is_of(club, GERMANY)) H += 5;
    // The wage bill counts with the commitments in S, less two thirds of the instalment rate. A
    // bill of 30000, S of 1000, a rate of 3000 and H of 15 take off 435000.
    P -= static_cast<double>(trunc_of((record->wage_bill + S - record->instalment_rate * 2.0 / 3.0) * H));
    if (const STADIUM* stadium = db().stadiums.get(club->stadium)) {
        const double c = stadium->capacity;
        // An owner pays by capacity with a surcharge for reputation, a tenant twice the plain
        // rate. With 20000 places, reputation 5000 and H of 15 that is 345000 against 600000.
        if (club->owns_stadium) {
            if (R > 5750) P -= static_cast<double>(trunc_of(c * H * 1.25));
            else if (R > 4250) P -= static_cast<double>(trunc_of(c * H * 1.15));
            else if (R > 1250 && club->professional_status == 1) P -= static_cast<double>(trunc_of(c * H * 1.05));
            else P -= c * H;
        } else {
            P -= 2 * c * H;
        }
    } else {
        P -= 2500 * H;
    }
    const double L = club->training_facilities;
    P -= static_cast<double>(trunc_of(0.25 * (L < 6 ? 200 * L * H : (L < 16 ? 500 * (L - 2) * H : 2000 * (L - 12) * H))));
    P -= R * H;
    P += static_cast<double>(trunc_of(R * club->average_attendance * H * (R < 4000 ? 0.0005 : 0.001)));
    // Division reputation counts squared: 20 in England adds 5000 * 400 = 2000000.
    const double d = division->reputation;
    if (is_any(club, {ENGLAND, ITALY, SPAIN})) P += 5000 * d * d;
    else if (is_any(club, {GERMANY, FRANCE})) P += 2500 * d * d;
    else if (nation_of(club)) P += 750 * d * d;
    P += static_cast<double>(trunc_of(R * R * H * (club->owns_stadium ? 0.001 : 0.0005)));
    if (club->professional_status == 1 && club->continental_comp_id >= 0) {
        double factor = 0.5;
        if (!nation_of(club)) factor = 0;
        else if (is_any(club, {ENGLAND, GERMANY, ITALY, FRANCE, SCOTLAND, SPAIN})) factor = 1;
        else if (is_any(club, {HOLLAND, SWEDEN, BELGIUM, PORTUGAL, TURKEY})) factor = 0.65;
        else if (is_any(club, {DENMARK, NORWAY})) factor = 0.35;
        P += 300 * R * factor;
    }
    // Only net transfer spending above 8000000 this year counts. Bought for 20000000 and sold for
    // 5000000, J is 7000000.
    const std::int64_t J = std::max<std::int64_t>(0, record->this_year.players_bought - record->this_year.players_sold - 8000000);
    P -= static_cast<double>(J + std::max<std::int64_t>(T, 0));
    std::int64_t F;
    const std::int64_t b = record->balance;
    const auto p = trunc_of(P);
    if (p <= 0) {
        // A negative result is kept for now, so a board grant has to fill the gap before any money
        // becomes available. It is raised to 0 only after the grant and the floor for big clubs.
        F = p;
    } else if (P < 0.1 * static_cast<double>(b)) {
        // When costs eat nearly everything, a tenth of the balance is still released, up to
        // 2500000.
        F = trunc_of(std::min(0.1 * static_cast<double>(b), 2500000.0));
    } else {
        // K is a soft ceiling, beginning at half the squared reputation; only a tenth of what lies
        // above it is granted.
        double K = static_cast<double>(trunc_of(R * R * 0.5));
        const STAFF* manager = db().staff.get(club->manager);
        const NON_PLAYER* data = manager ? db().non_players.get(manager->non_player) : nullptr;
        if (data && R != 0) {
            const double r = data->current_reputation / R;
            if (r < 1) {
                const double r1 = std::max(r, 0.5);
                // The ratio counts squared, so a manager with 0.8 of the club's reputation leaves
                // 64 percent of K. The floor of 0.5 keeps at least a quarter.
                K = static_cast<double>(trunc_of(K * r1 * r1));
            }
        }
        // A very rich club gets a higher ceiling, its balance less a reserve. The minimum on the
        // next statement comes later and so can still pull that down.
        K = std::max(K, static_cast<double>(b - (is_of(club, GERMANY) ? 10000000 : 15000000)));
        if (club->finance_class || !nation_of(club) ||
            is_any(club, {SWEDEN, NORWAY, UNITED_STATES, PORTUGAL, DENMARK, FINLAND, SCOTLAND, TURKEY, GERMANY}))
            K = std::min(K, static_cast<double>((is_of(club, GERMANY) ? 40000000 : 35000000) - (J + std::max<std::int64_t>(T, 0))));
        K = std::max(K, 50000.0);
        // With P = 10000000 and K = 6000000, F is 6400000.
        F = P > K ? trunc_of((P - K) * 0.1 + K) : p;
    }
    F += service<FINANCE_WORLD_SERVICES>().get_board_grant(*club);
    // A floor for clubs above reputation 5000: reputation 6000 in a division of reputation 17
    // gives 200000.
    if (R > 5000) {
        const std::int64_t c = trunc_of((200 * R - 1000000) * d / 17);
        if (F < c) F = std::max<std::int64_t>(c, 50000);
    }
    if (R < 3500) F = std::min<std::int64_t>(F, trunc_of((club->professional_status == 1 ? 500 : 250) * R));
    F = std::max<std::int64_t>(F, 0);
    auto bend = [&F](std::int64_t knee, double rate) {
        if (F > knee) F = trunc_of((F - knee) * rate + knee);
    };
    if (is_any(club, {SWEDEN, NORWAY, DENMARK, WALES, UNITED_STATES, FINLAND, REPUBLIC_OF_IRELAND, NORTHERN_IRELAND, ARGENTINA})) {
        // Halving comes before the bend, so 8000000 becomes 4000000 and then 2500000 + 150000 =
        // 2650000.
        F /= 2;
        bend(2500000, 0.1);
    } else if (is_any(club, {BELGIUM, PORTUGAL})) {
        bend(15000000, 0.25);
    } else if (is_of(club, BRAZIL)) {
        bend(2500000, 0.25);
    } else if (is_any(club, {GERMANY, FRANCE, SCOTLAND, HOLLAND})) {
        bend(17500000, 0.25);
    }
    // Applied last, so the ceiling for poorly known people acts on the finished figure, and only
    // for a human-managed club with the option on.
    if (person && knowledge_cap && human && game_state().fog_of_war_option) F = cap_by_knowledge(*club, *record, *person, F, capped);
    return F;
}

// True means the ground already meets the demand or has just been enlarged. False means the board
// refused or there was no suitable club or ground.
bool FINANCE::plan_stadium_expansion(CLUB_FINANCE* record, std::int32_t seats, std::int32_t capacity,
                                     const CLUB_COMP* competition, int board_may_refuse)
{
    if (!record) return false;
    CLUB* club = db().clubs.get(record->club_id);
    STADIUM* stadium = club ? db().stadiums.get(club->stadium) : nullptr;
    if (!club || is_national_team(club) || !stadium) return false;
    const std::int64_t a = seats, c = capacity;
    const std::int64_t have_capacity = stadium->capacity, have_seats = stadium->seated_capacity;
    // g counts the seats to add. When the demanded seats equal the demanded capacity, every place
    // must be seated, so a ground larger than demanded also counts its standing places in g.
    std::int64_t g = std::max<std::int64_t>(0, a - have_seats);
    std::int64_t l;
    if (a == c) {
        l = 0;
        if (have_capacity > a && have_capacity - have_seats > 0) g += have_capacity - have_seats;
    } else {
        // l is the standing room still missing once the new seats are counted. A demand of 10000
        // seats in 20000 places, against 6000 in 12000, gives g = 4000 and l = 4000.
        l = std::max<std::int64_t>(0, c - have_capacity - g);
    }
    if (g == 0 && l == 0) return true;
    // m raises the seated count without raising the capacity, and is nonzero only when more seats
    // are added than the ground now has and standing room exists.
    const std::int64_t m = g > have_seats && have_capacity > have_seats ? std::min(g - have_seats, have_capacity - have_seats) : 0;
    if (board_may_refuse && have_capacity > 120000) return false;
    // Recorded before the board decides, so the larger figure remains even after a refusal.
    stadium->expansion_capacity = static_cast<std::int32_t>(std::max<std::int64_t>(stadium->expansion_capacity, have_capacity + l + g));
    // Seats cost a block of 750000 for each started thousand on top of the unit prices. With g =
    // 4000, l = 4000 and m = 0 the cost is 3750000 + 500000 + 200000 = 4450000.
    const std::int64_t cost = 750000 * (g / 1000 + 1) + 125 * g + 75 * m + 50 * l;
    const CHAIRMAN chairman = chairman_of(club);
    const int w = chairman.investment_reach();
    if (board_may_refuse) {
        if (chairman.data) {
            // The board refuses only when the cost both reaches the balance and reaches 500000 *
            // w, so 4000000 at w = 8. The refusal stores w + 1, at most 20, on the chairman.
            if (cost >= record->balance && cost >= 500000LL * w) {
                chairman.data->hidden_18[0] = static_cast<std::int8_t>(std::min(w + 1, 20));
                return false;
            }
        } else if (cost >= record->balance && cost >= 1000000 && random_number(5) != 0) {
            return false;
        }
    }
    stadium->capacity = static_cast<std::int32_t>(have_capacity + g + l);
    stadium->seated_capacity = static_cast<std::int32_t>(have_seats + g + m);
    // Now and then the board pays for works the club cannot afford. The investment equals the cost
    // booked next, so the two cancel in the balance while both show in the totals.
    if (board_may_refuse && chairman.data && random_number(w) == 0 && cost > record->balance && cost < 500000LL * w)
        book(record, FINANCE_CATEGORY::investments, cost);
    book(record, FINANCE_CATEGORY::ground_maintenance, cost);
    add_competition_expansion_news(club->id, competition ? competition->id : -1, m != 0 && l == 0 ? 0 : 1);
    if (a == c) stadium->seated_capacity = stadium->capacity;
    return true;
}
