// What a club asks for one of its players: his market value and a premium for how much the club needs him
// and how little it needs the money, his contentment, who is buying, his age and the club's standing, with
// the reasons the price is high.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/discipline.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/matches.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace contract_detail;

namespace {

// Whether the other club is among the club's rivals; the packed list is copied out, never read in place.
bool is_rival(const CLUB& club, std::int32_t other)
{
    // The array is sized from the club's own field, so the copy follows any change in the number
    // of rivals.
    RECORD_LINK rivals[sizeof club.rivals / sizeof(RECORD_LINK)];
    std::memcpy(rivals, club.rivals, sizeof rivals);
    return std::any_of(std::begin(rivals), std::end(rivals), [other](RECORD_LINK r) { return std::int32_t{r} == other; });
}

// The balance expected of a club, one step per 500 points of reputation: 5000 picks entry 10,
// which is 2000000. The reader clamps the index to 0..20.
constexpr double balance_reference[21] = {50000,    100000,   200000,   300000,   400000,   500000,   750000,
                                          1000000,  1250000,  1500000,  2000000,  4000000,  6000000,  8000000,
                                          10000000, 12500000, 15000000, 17500000, 20000000, 22500000, 25000000};

constexpr std::uint16_t reason_recent_signing = 0x0100;
constexpr std::uint16_t reason_indispensable = 0x0200;
constexpr std::uint16_t reason_valuable = 0x0400;
constexpr std::uint16_t reason_rival = 0x0800;
constexpr std::uint16_t reason_same_division = 0x1000;
constexpr std::uint16_t reason_future = 0x2000;

bool same_city(const CLUB& a, const CLUB& b)
{
    const STADIUM* x = db().stadiums.get(a.stadium);
    const STADIUM* y = db().stadiums.get(b.stadium);
    // The test for a city of at least 0 keeps two stadiums with no city from matching each other.
    return x && y && x->city >= 0 && std::int32_t{x->city} == std::int32_t{y->city};
}

bool is_glasgow(const CLUB& club) { return club.id == GLASGOW_CELTIC || club.id == GLASGOW_RANGERS; }

// The buyer's rivalry factor h, steps of increasing closeness; `reasons` gains the rival bits.
double rivalry_factor(const CLUB& seller, const CLUB* buyer, double w, bool content, std::uint16_t& reasons)
{
    if (!buyer) return 1.0;
    // A contented player the club relies on makes a rival pay more: w = 50 becomes u = 75.
    const double u = w > 20 && content ? std::trunc(w * 1.5) : w;
    double h;
    bool rival = true;
    // The first matching case wins, so the cases must run from the closest rivalry to the loosest.
    // A club that is both a listed rival and a crucial opponent is priced as the latter.
    if (is_glasgow(seller) && is_glasgow(*buyer) && seller.id != buyer->id) {
        h = std::max(u * 0.04 + 2.3, 2.3);
    } else if (service<COMPETITION_STANDING_SERVICES>().is_crucial_league_match(*buyer, seller)) {
        h = same_city(seller, *buyer) ? std::max(u / 30 + 2, 2.0) : std::max(u * 0.02 + 1.6, 1.3);
    } else if (is_rival(seller, buyer->id)) {
        // At u = 30 a rival from the same city gives 2.2 and one from elsewhere 1.6.
        h = same_city(seller, *buyer) ? std::max(u * 0.02 + 1.6, 1.3) : std::max(u * 0.01 + 1.3, 1.3);
    } else {
        rival = false;
        const CLUB_COMP* division = db().comps.get(buyer->division);
        // Clubs in the catch-all lower division may share its id without meeting each other in a
        // league, so it doesn't count as a shared division.
        const bool generic = division && std::int32_t{buyer->division} == A_LOWER_DIVISION;
        if (division && !generic && std::int32_t{buyer->division} == std::int32_t{seller.division}) {
            h = std::max(u * 0.005 + 1, 1.0);
            // Needs u above 60; u = 75 gives 1.375 and sets the reason.
            if (h > 1.3) reasons |= reason_same_division;
        } else {
            h = 1.0;
        }
    }
    // The rival cases all have a floor of 1.3 or more, so each of them sets this bit, while a
    // merely shared division has its own.
    if (rival && h >= 1.3) reasons |= reason_rival;
    return h;
}

bool is_star_nation(std::int32_t nation)
{
    for (const std::int32_t star : {ENGLAND, ITALY, SPAIN, FRANCE, GERMANY, SCOTLAND, UNITED_STATES, JAPAN, HOLLAND, PORTUGAL})
        if (star >= 0 && nation == star) return true;
    return false;
}

// A premium min(X + a, X x f), with a second one when the buyer plays in the seller's division.
struct PREMIUM {
    double add, factor, division_add, division_factor;
};

// Holds references to the caller's records, so it must not outlive the valuation that builds it.
struct STAR_CASE {
    const CLUB& seller;
    const CLUB* buyer;
    const STAFF& person;
    const STAFF_CONTRACT& c;
    bool first_choice;  // rules S1: the plan is built on him; else S2: his place stands empty
    int judged;
};

// The premiums by seller size and situation, for squad statuses 1, 2 and 3.
struct PREMIUM_ROW {
    // The lookup matches first_choice, big and grieved. A grieved player gets as far as the table
    // only on a long contract, which is why long_contract isn't compared.
    bool first_choice, big, grieved, long_contract;
    PREMIUM status[3];
};
// Adding 0 and multiplying by 1 leaves the price unchanged.
constexpr PREMIUM none{0, 1, 0, 1};
// There is no row for a grieved player of a small seller whose place is empty; star_price returns
// before the lookup in that case.
constexpr PREMIUM_ROW premium_rows[] = {
    {true, false, true, true, {{375000, 1.25, 50000, 1.05}, {200000, 1.2, 37500, 1.025}, none}},
    {true, false, false, false, {{750000, 1.75, 100000, 1.1}, {400000, 1.4, 75000, 1.075}, {150000, 1.15, 25000, 1.025}}},
    {true, true, true, true, {{2500000, 2, 1000000, 2}, {1500000, 1.5, 750000, 1.75}, {1000000, 1.25, 400000, 1.25}}},
    {true, true, false, false, {{5000000, 5, 1000000, 2}, {2500000, 2.5, 750000, 1.75}, {1500000, 2, 400000, 1.4}}},
    {false, false, false, false, {{250000, 1.25, 50000, 1.05}, {100000, 1.1, 25000, 1.025}, none}},
    {false, true, true, true, {{500000, 1.25, 250000, 1.1}, {1000000, 1.2, 200000, 1.05}, {750000, 1.15, 150000, 1.02}}},
    {false, true, false, false, {{2000000, 2, 100000, 1.1}, {1500000, 1.5, 75000, 1.075}, {1000000, 1.5, 20000, 1.02}}},
};

double apply_premium(double x, const PREMIUM& p, bool same_division)
{
    // The factor limits cheap players and the sum dear ones. At 3000000 with {750000, 1.75,
    // 100000, 1.1} the sum wins, giving 3750000, and a buyer in the same division pays 3850000.
    x = std::min(x + p.add, x * p.factor);
    if (same_division) x = std::min(x + p.division_add, x * p.division_factor);
    return x;
}

// The star rules: a young talent's price, then the premium for his squad status.
double star_price(const STAR_CASE& s, double x)
{
    const int age = s.person.age;
    const int status = s.c.get_squad_status();
    const int contentment = s.c.contentment;
    const std::uint32_t g = static_cast<std::uint32_t>(std::int32_t{s.c.grievances});
    const int rep = s.seller.reputation;
    // Judged ability 150 and contentment 40 multiply the price by 150/115, about 1.3. The cap on
    // the increase is 5000000 at age 20 and shrinks by about 1.33 million for each year away from
    // it.
    if (age < (s.first_choice ? 25 : 22) && status != 6 && status != 7 && 50.0 * s.judged > rep)
        x = std::trunc(std::min(s.judged / (125.0 - contentment / 4) * x, x + 5000000.0 - std::abs(age - 20) * 1333333.0));

    const CLUB_COMP* division = db().comps.get(s.seller.division);
    const bool big = rep > 6750 || (division && division->reputation > 15);
    // A big club's first choice counts as grieved only from -50 down; for the others 0 is enough.
    const bool grieved = g != 0 && contentment <= (big && s.first_choice ? -50 : 0);
    const int days_left = s.c.days_to_expiry();
    const bool long_contract = (g & 0x101) != 0 && days_left > 425;
    const bool same_division = s.buyer && division && std::int32_t{s.buyer->division} == std::int32_t{s.seller.division};
    const int loyalty = s.person.personal_89[0];
    const int professionalism = s.person.personal_89[2];
    const int satisfaction = s.c.playing_time_satisfaction;

    // Every path in this block returns, so a grieved player reaches the table below only when
    // long_contract holds.
    if (grieved && !long_contract) {
        // A small seller asks nothing more of a discontented player; a big one only of a settled star in his prime.
        if (!big || days_left <= 225 || status == 7 || age < 23 || age > 30) return x;
        const PLAYER* p = player_of(s.person);
        const int cur = p ? p->current_reputation : 0;
        if (s.first_choice) {
            if (!s.buyer || cur <= 6250 || loyalty <= 5 || professionalism <= 5 || satisfaction <= -loyalty) return x;
            // For a first choice the division part of the premium depends on a crucial match
            // between the clubs, not merely on a shared division.
            const bool crucial = same_division && service<COMPETITION_STANDING_SERVICES>().is_crucial_league_match(*s.buyer, s.seller);
            return std::trunc(apply_premium(x, {1000000, 1.25, 400000, 1.25}, crucial));
        }
        if (cur <= 5250 || loyalty + professionalism <= 10 || satisfaction <= 10 - loyalty) return x;
        return std::trunc(apply_premium(x, {750000, 1.15, 150000, 1.02}, same_division));
    }
    if (grieved && !big && !s.first_choice) return x;
    for (const PREMIUM_ROW& row : premium_rows) {
        if (row.first_choice != s.first_choice || row.big != big || row.grieved != grieved) continue;
        int column = status - 1;
        // When a small seller's place stands empty, a player outside statuses 1 and 2 is priced as
        // status 2, provided his playing time satisfies him enough. With loyalty 10 that means
        // more than 30.
        if (!s.first_choice && !big && status != 1 && status != 2) {
            if (satisfaction <= 40 - loyalty) return x;
            column = 1;
        }
        // The table has columns for statuses 1 to 3; a player with any other status keeps the
        // price reached so far.
        if (column < 0 || column > 2) return x;
        return std::trunc(apply_premium(x, row.status[column], same_division));
    }
    return x;
}

// How far above his judged potential the club rates a young player for his physique, pace and touch.
int youth_level(const PLAYER& p, int age, int n)
{
    // Goalkeepers gain nothing here, since the bonuses rest on outfield attributes.
    if (p.goalkeeper_rating == 20) return n;
    // Younger players have their attributes scaled up more: 1.34 at 18 and 0.99 at 23.
    const double cg = 2.6 - 0.07 * age;
    const int pa = p.pace + p.acceleration;
    const int z = static_cast<int>(std::trunc((1.2 * p.stamina + p.strength) * cg + 0.8 * p.teamwork + 1.2 * p.work_rate +
                                              0.75 * p.jumping));
    const int dr = std::min(static_cast<int>(std::trunc(cg * p.dribbling)), 20);
    const int fi = std::min(static_cast<int>(std::trunc(cg * p.finishing)), 20);
    const auto square = [](int v) { return v * v; };
    int level = n;
    // Speed picks the band, and a faster band pays more for the same physique and touch. A sum
    // from 15 to 25 changes nothing, and one below 15 can only lower the level.
    if (pa >= 40) {
        level += z > 85 ? 15 : z > 75 ? 10 : z > 65 ? 8 : z > 50 ? 5 : z > 35 ? 3 : 0;
        // With a scaled dribbling of 17 this adds 16, where the next band down would add 4.
        if (dr > 15) level += square(dr - 13);
        if (fi > 15) level += square(fi - 14);
    } else if (pa >= 35) {
        level += z > 75 ? 8 : z > 65 ? 5 : z > 50 ? 3 : z > 35 ? 1 : 0;
        if (dr > 15) level += square(dr - 15);
        if (fi > 15) level += static_cast<int>(std::trunc(0.8 * square(fi - 15)));
    } else if (pa >= 26) {
        level += z > 75 ? 5 : z > 65 ? 3 : z > 50 ? 1 : z >= 35 ? 0 : -3;
        if (dr > 15) level += static_cast<int>(std::trunc(0.8 * square(dr - 15)));
        if (fi > 15) level += static_cast<int>(std::trunc(0.5 * square(fi - 15)));
    } else if (pa < 15) {
        level += z > 50 ? -5 : z > 35 ? -8 : -10;
    }
    return level;
}

// The price of a young player's future: the youth premium's figure Y (0 when his level stays at 120 or below).
// `place`: the seller's plan has a place for him; `first_choice`: he holds it.
double youth_premium(const CLUB& seller, const CLUB* buyer, const STAFF& person, const PLAYER& p, const STAFF_CONTRACT& c,
                     int n, const STAFF* manager, bool place, bool first_choice)
{
    const int age = person.age;
    const int rep = seller.reputation;
    const int status = c.get_squad_status();
    int level = youth_level(p, age, n);
    if (first_choice) level += rep / 1000;
    if (status == 1) {
        // 121 is the lowest level that passes the test for 120 below, so a key player under 19
        // isn't turned away there for too low a level unless a later adjustment lowers it.
        if (age < 19 && level + rep / 500 < 121) level = 121;
        else level += rep / 500;
    } else if (status == 2 || status == 3) {
        level += age > 18 ? rep / 670 : rep / 500;
    } else if (status == 4 && age < 19) {
        level += rep / 670;
    }
    if (age > 20 && p.current_ability < 45) level -= rep / 1000;
    if (n > 120 && seller.training_facilities > 10) level += seller.training_facilities - 10;
    if (const NON_PLAYER* boss = manager ? non_player_of(*manager) : nullptr) {
        // The human check covers just the next statement; the adjustment for players signed under
        // this manager applies to human and computer clubs alike.
        if (!service<MANAGER_SERVICES>().is_human_managed_club(seller, 0, 1, nullptr, 0))
            level += boss->working_with_youngsters - 10;
        const DATE joined = person.club_joined;
        const DATE boss_joined = manager->club_joined;
        // Moves the level halfway to his potential: 130 with a potential of 160 becomes 145.
        if (joined > boss_joined && level < p.potential_ability)
            level += static_cast<int>(std::trunc((p.potential_ability - level) * 0.5));
    }
    if (level <= 120) return 0;
    // The seller's reputation limits the level it can ask for: 5000 gives 183, and the limit
    // itself stays within 150 to 220.
    level = std::min(level, static_cast<int>(std::trunc(std::clamp(rep * 0.0167 + 100, 150.0, 220.0))));
    const NATION* nation = nation_of(seller.nation);
    const int standing = nation ? nation->standing : 0;
    double extra = 0;
    if (level > 150 && place && rep >= 2500 && standing > 10) {
        const double m = std::min(4.0 * level - 600, 200.0);
        extra = std::trunc(m * m * 250 * rep / 6000);
    }
    // 14400 is 120 squared, so the price starts near zero just past the threshold. Level 180 gives
    // about 2.77 million, and with a plan place and a reputation of 5000 extra adds 3 million.
    double y = std::trunc((static_cast<double>(level) * level - 14400) * 250 * 8 / 13 + extra);
    if (standing < 13 || seller.professional_status == 3) {
        double z = rep;
        if (seller.professional_status == 3 && rep < 5250) z *= 0.75;
        if (standing < 5 && z > 4000) z = 4000 + std::trunc(0.2 * (z - 4000));
        // Scales the price by reputation below 5250. At 4500, without the reductions above, it
        // keeps about 86 percent.
        if (z < 5250) y = std::trunc(z / 5250 * y);
    }
    const std::uint32_t g = static_cast<std::uint32_t>(std::int32_t{c.grievances});
    const int contentment = c.contentment;
    // Truncates after each factor, so the factors compound in this order: contentment -60 together
    // with grievance 0x1 leaves about 67 percent.
    const auto times = [&y](double f) { y = std::trunc(y * f); };
    if (g != 0) {
        if (contentment < -50) times(0.75);
        if ((g & 0x800000) != 0) times(0.8);
        if ((c.get_upset_flags() & 0x8) != 0) times(0.95);
        if ((g & 0x1) != 0) times(0.9);
        if ((g & 0x40) != 0) times(0.9);
    }
    const int loyalty = person.personal_89[0];
    if (loyalty < 6 && person.personal_89[2] < 10) {
        if (contentment < 0) times(0.9);
        // The gap of 750 is the same one valuation_buyer_key tests; the two must change together.
        if (buyer && buyer->reputation > rep + 750) times(0.9);
    } else if (loyalty > 15 && contentment >= 0) {
        times(1.1);
    }
    return y;
}

}  // namespace

// The valuation reads of a buyer its division (the same as the seller's: a crucial match, the division's
// premium), whether it is a rival or the other Glasgow club, and whether its reputation lies more than 750 above
// the seller's (the youth premium). Outside the seller's division and its rivals only the last is left.
int CONTRACT_MANAGER::valuation_buyer_key(const CLUB& seller, const CLUB& buyer)
{
    // -1 marks a buyer that has to be valued on its own, while buyers sharing 0 or 1 get the same
    // price from this seller. If the valuation comes to read anything more of the buyer, this key
    // must take it in.
    if (std::int32_t{buyer.division} == std::int32_t{seller.division} || is_rival(seller, buyer.id) ||
        (is_glasgow(seller) && is_glasgow(buyer) && seller.id != buyer.id))
        return -1;
    return buyer.reputation > seller.reputation + 750 ? 1 : 0;
}

// Starts from the player's value o, builds a multiplier m from the club's need, wealth and
// rivalry, adds a limited premium and then runs the price through a chain of caps and special
// cases. The order of these steps matters, as each works on the price left by the one before.
// Returns 0 when there is no seller, no player record, no fixed-term contract, an agreed departure
// or no value.
std::int32_t CONTRACT_MANAGER::get_club_valuation(const CLUB* seller, const CLUB* buyer, const STAFF& person,
                                                  std::uint16_t* reason, int length_flag, int youth_flag)
{
    if (!seller) return 0;
    const STAFF_CONTRACT* c = get_contract_with_club(person, *seller);
    if (!c || c->get_type() != contract_fixed_term || c->leaving_agreed != 0) return 0;
    const PLAYER* player = player_of(person);
    if (!player) return 0;
    const MANAGER_SERVICES& humans = service<MANAGER_SERVICES>();
    const STAFF* manager = db().staff.get(seller->manager);
    // A human manager away on holiday who rejects every offer keeps the price he set.
    if (manager && humans.is_human_managed_club(*seller, 1, 1, nullptr, 0) &&
        service<HUMAN_MANAGER_SERVICES>().is_on_holiday(*manager) &&
        service<HUMAN_MANAGER_SERVICES>().get_holiday_setting(0, *manager) != 0 &&
        (c->listing_flags & contract_automatic_price) == 0)
        return person.value;
    const bool human = humans.is_human_managed_club(*seller, 0, 1, nullptr, 0);
    std::uint16_t reasons = 0;

    // Strength of the seller and the age factor.
    const double s = club_factor(seller, 4.0);
    // Peaks at 1 for s = 20; s = 10 gives about 0.67. It scales just the premium, not the value
    // beneath it.
    const double ae = std::clamp(1 - (20 - s) * (20 - s) * 0.2 / 60, 0.1, 1.1);
    const int age = person.age;
    // Falls with the square of the years past 28: at 31 it is 0.49.
    const double ad = age > 28 ? (1 - (age - 28) * 0.1) * (1 - (age - 28) * 0.1) : 1.0;

    // Satisfaction and the squad-status gap.
    const int v = c->playing_time_satisfaction;
    double w = v;
    const int status = c->get_squad_status();
    // The shortfall between his satisfaction and the level his status calls for: status 2 at 20
    // gives 30. Half of it is added to w below, so a key player who plays too little is not priced
    // as unneeded.
    int q = 0;
    switch (status) {
    case 1: q = std::max(75 - v, 0); break;
    case 2:
    case 5: q = std::max(50 - v, 0); break;
    case 3: q = std::max(40 - v, 0); break;
    case 4: q = std::max(25 - v, 0); break;
    case 6: q = std::max(-v, 0); break;
    case 7: w = -100; break;
    default: break;
    }
    // An absent player loses the recent-signing factor and the shortfall, and a strict manager
    // pushes w down further: discipline 15 caps it at -75.
    if (service<AWOL_CALLS>().is_awol(person)) {
        length_flag = 0;
        q = 0;
        if (!manager) w = -100;
        else if (const NON_PLAYER* boss = non_player_of(*manager)) w = std::min(w, -5.0 * boss->discipline);
    }

    const int contentment = c->contentment;
    const std::int32_t grievances = c->grievances;
    // Contentment 100 gives about 1.33 and -100 about 0.25, before the factor for holding
    // grievances or not.
    const double aw = contentment > 0 ? 1 + contentment / 300.0 : 1 + contentment * 0.007462686567164179;
    const double ax = grievances == 0 ? aw * 1.2 : aw * 0.8333333333333334;

    const auto b = static_cast<std::int16_t>(static_cast<std::int16_t>(player->potential_ability * 25) +
                                             player->current_reputation / 2);
    const int n_judged = service<MATCH_SERVICES>().get_judged_ability(manager, person, seller, 1, b);
    const double o = get_player_value(person, seller, 0, n_judged, 0);
    if (o == 0) return 0;

    const bool listed = is_transfer_listed(&person, seller) != 0;
    double ab = 1.0;
    if (length_flag && !human && !listed && status != 7 && status != 8) {
        const double hh = status == 1 ? 7.5 : status == 2 ? 6.0 : status == 3 ? 5.5 : status == 4 || status == 5 ? 3.5 : 7.5;
        const DATE joined = person.club_joined;
        const int r = std::clamp(today().days_since(joined), 121, 365);
        // Falls in a straight line to 1 after 365 days. For status 1 it is about 5.3 for the first
        // 121 days, which all count alike because of the clamp.
        ab = hh - r / (365 / (hh - 1));
        if (ab > 2) reasons |= reason_recent_signing;
    }

    const double wq = w + q / 2;
    double p = wq * 0.01167 + 1.4165;
    // At wq = 50 this factor is exactly 1, so it raises the price smoothly from there; wq = 100
    // gives 1.9.
    if (w >= 50 && !human) p *= std::trunc(wq * wq / 50) * 0.006 + 0.7;
    if (w > 60) reasons |= reason_indispensable;
    else if (w > 20) reasons |= reason_valuable;

    std::int64_t balance64 = 0;
    service<FINANCE_SERVICES>().get_balance(*seller, &balance64);
    const double bal = static_cast<double>(balance64);
    const double t = balance_reference[std::clamp(seller->reputation / 500, 0, 20)];
    double g;
    if (bal >= t) {
        g = bal / t;
    } else {
        const double qq = std::clamp(bal * 1.25e-6, 0.0, 10.0);
        // A club below its reference balance gets a softened ratio: 1000000 against 2000000 gives
        // about 0.33 instead of 0.5. No funds at all give -1.
        g = ((bal - t) / t + qq) / (qq + 1);
    }
    const std::vector<STAFF_RUNTIME_INFO>& runtime = game_state().staff_runtime;
    const int n = static_cast<std::size_t>(person.id) < runtime.size()
                      ? runtime[static_cast<std::size_t>(person.id)].flags & 0x0F
                      : 0;
    const double a5 = g + n * n * 0.05 + w * 0.002;
    // Both slopes meet at 1, so a5 = 1 leaves the price alone and wealth above that counts a
    // little more than want below it.
    double a6 = a5 > 1 ? a5 * 0.25 + 0.75 : a5 * 0.2125 + 0.7875;
    const double a3 = w * 0.0025 + 0.5;
    // The floor a3 rises with w, so even a poor club doesn't let a needed player go for too
    // little.
    a6 = a3 > a6 ? a3 : std::min(a6, 2.5);

    const double h = rivalry_factor(*seller, buyer, w, grievances == 0, reasons);

    double ac = 1.0;
    const int ai = static_cast<std::int16_t>(seller->reputation / 50 + 1);
    const int ah = ai * 17 / 10;
    // Whether a reason pointer is passed affects the branch taken here and the rival minimum
    // further down, so calls that differ only in that pointer can return different prices.
    if (reason && status == 5) {
        reasons |= reason_future;
    } else if (n_judged > ah && age < 25 && status < 7) {
        if (reason && status == 6) {
            reasons |= reason_future;
        } else {
            // At a reputation of 5000 ai is 101 and ah 171, so a judged ability of 190 gives 1.36.
            ac = std::max(1.0, static_cast<std::int16_t>(std::trunc((n_judged - ah) * ai * 0.005)) * 0.04 + 1);
            if (status == 4) p *= ac;
            if (ac > 1.6) reasons |= reason_future;
        }
    }

    // The smallest of three limits wins. With no rivalry and no recent signing the middle one is
    // 4.25.
    const double m = std::min({a6 * p * ax * ac * h * ab, std::clamp(h * h * ab, 4.25, 10.0), 6 * a6});

    const int seller_rep = seller->reputation;
    const int bd = static_cast<std::int16_t>(std::trunc(
        (player->current_reputation + player->home_reputation) * 0.3 + player->world_reputation * 0.4));
    const double be = std::clamp((seller_rep + bd - 4000) * 225.0, 150000.0, 2000000.0);
    const double base = w * 0.5 + 50;
    double vb = (base * (1 + (bd - (seller_rep * 1.2 - 2000)) * bd * 5e-8) + 100 - base) * 0.01;
    // The fifth power turns a small lead in reputation into a large factor: with w = 100 and both
    // bd and the seller at 5000, 1.25 becomes about 3.05 and is cut to 3.
    if (vb > 1) vb = std::pow(vb, 5);
    vb = std::clamp(vb, 1.0, 3.0);

    const double bf = std::trunc(o * m - o);
    double d;
    if (bf < 0) {
        // A discount is limited to 40 percent of his value and then to 3000000.
        d = std::trunc(std::max(bf, -0.4 * o));
        if (d < -3000000) d = -3000000;
    } else {
        const double tt = std::trunc(std::min(ab * bf, std::trunc(be * m)));
        d = std::trunc(std::min(ab * ab, 25.0) * ae * ad * tt);
    }
    if (d > 0 && listed) d = std::trunc(d / 2);
    d = std::min(d, 50000000.0);
    double x = o + d;
    if (vb > 1) {
        double k = std::trunc(x * vb - x);
        // The constants make the tapers join without a jump at 5 and 10 million. A k of 20 million
        // becomes 14.375 million in the first step and about 10.55 million in the second.
        if (k > 5000000) k = std::trunc(k * 0.625 + 1875000);
        if (k > 10000000) k = std::trunc(k * 0.125 + 8750000);
        x += std::trunc(ae * ad * k);
    }
    x = std::max(x, 1000.0);

    // A needed work permit removes all premium so far. A listed player is held to his asking price
    // times the rivalry factor, and of the reasons only the rival one survives.
    if (service<TRANSFER_RULE_SERVICES>().needs_work_permit(person, *seller, 0)) {
        x = std::min(x, o);
    } else if (listed) {
        reasons &= reason_rival;
        x = std::trunc(std::min(x, h * static_cast<double>(std::int32_t{person.value})));
    }

    int financial_state = 0;
    int crisis = 0;
    service<FINANCE_SERVICES>().get_financial_state(*seller, &financial_state, &crisis);
    const bool money_trouble = financial_state == financial_state_insecure || financial_state == financial_state_bankrupt;
    if (!human && reason && (reasons & reason_rival) != 0 && seller_rep > 4250 && age > 18 && status != 7 &&
        !money_trouble && x < (seller_rep + 25000) * 100.0) {
        const CLUB* own = club_of(person.club);
        // A computer seller won't sell to a rival below this minimum: a club reputation of 5000
        // gives 3000000.
        x = ((own ? own->reputation : seller_rep) + 25000) * 100.0;
    }
    // Below a value of 2500000 the sum sets the cap, above it the threefold value. A value of
    // 1000000 allows 6000000 before h and ab.
    x = std::trunc(std::min(x, std::max(3 * o, o + 5000000) * h * ab));

    if (x > o && (grievances & (0x6B | 0x100)) != 0) {
        const double z = c->days_to_expiry();
        const double a = z >= 365 ? o : std::trunc(z / 365 * o);
        // The premium of a player with these grievances fades as his contract runs down: full from
        // 550 days and gone below about 180.
        const double pp = std::clamp(z * 0.0027 - 0.485, 0.0, 1.0);
        const double bb = std::trunc((1 - pp) * a + pp * x);
        // The inner minimum of 1 keeps an empty or overdrawn balance from giving a zero or
        // negative divisor. A poor seller then gets r = 3 and keeps a quarter of the remaining
        // premium.
        const double r = std::clamp((a + bb) / std::max(bal * h * 2, 1.0), 1.0, 3.0);
        const double mm = 1.375 - 0.375 * r;
        x = std::trunc(a * (1 - mm) + mm * bb);
    }

    // The seller's plan: a star it builds on is dearer; without a plan place for him the price is drawn back
    // towards his value.
    std::int32_t holder = -1;
    const bool place = service<SHORTLIST_PLAN_CALLS>().find_player_place(*seller, person, &holder);
    if (place) {
        const NATION* nation = nation_of(seller->nation);
        const bool star_club = seller_rep > 4000 && is_star_nation(seller->nation) && nation &&
                               (nation->standing > 12 || seller_rep >= 7000) && !money_trouble &&
                               is_transfer_listed_by_club(&person, seller) == 0 &&
                               (c->listing_flags & contract_transfer_requested) == 0;
        // Holder -1 means the place stands empty. If another player holds it, the price stays as
        // it is.
        if (star_club && (holder == person.id || holder == -1))
            x = star_price(STAR_CASE{*seller, buyer, person, *c, holder == person.id, n_judged}, x);
    } else if (x > o) {
        if (w < 60) {
            x = std::trunc(0.67 * o + 0.33 * x);
        } else {
            // At w = 60 k is 0.67, the same split as the branch above, and it falls to 0.27 at w =
            // 100, so a needed player keeps more of his premium.
            const double k = 1.27 - 0.01 * w;
            x = std::trunc(x * (1 - k) + o * k);
        }
    }

    if (youth_flag && age < 24 && n_judged > 110 && nation_of(seller->nation) && status != 7) {
        const double y = youth_premium(*seller, buyer, person, *player, *c, n_judged, manager, place, place && holder == person.id);
        // The youth price can only raise the result; it never adds to the price already reached.
        if (y > x) {
            x = y;
            reasons |= reason_future;
        }
    }

    // Goalkeepers are treated as three years younger, so their caps begin at 32. An outfield
    // player of 31 can cost at most 3250000 above his value, and from 38 nothing above it.
    const int capped_age = age - (player->goalkeeper_rating == 20 ? 3 : 0);
    constexpr double age_caps[10] = {5000000, 4000000, 3250000, 2500000, 1750000, 1000000, 500000, 200000, 100000, 0};
    if (capped_age >= 29 && capped_age <= 45) x = std::min(x, o + age_caps[std::min(capped_age - 29, 9)]);

    const std::int32_t nation = seller->nation;
    if (nation >= 0 && nation == PORTUGAL && x > o) {
        // The two formulas meet at 6000000, where both keep 90 percent. A price of 3000000 keeps
        // 60 percent, though never less than his value.
        x = x >= 6000000 ? std::trunc(std::max(o, x * 0.9)) : std::trunc(std::max(o, x * (x * 1e-7 + 0.3)));
    } else if (nation >= 0 && nation == SOUTH_KOREA && x > o && x > 50000) {
        x = std::trunc((x - 50000) * 0.15 + 50000);
    }
    auto result = static_cast<std::int32_t>(x);
    // Comes last so that no earlier step can lift the price above an active release clause.
    if (c->has_active_release_clause()) result = std::min<std::int32_t>(result, std::int32_t{c->minimum_release_fee});
    // Bits are added to what the caller passed in, so the variable must be initialised before the
    // call. The early returns leave it untouched.
    if (reason) *reason = static_cast<std::uint16_t>(*reason | reasons);
    return result;
}
