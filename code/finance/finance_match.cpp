// Gate receipts and the accounts of each played match.
#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/database/national_sides.h"
#include "code/finance/finance.h"
#include "code/finance/finance_internal.h"

using namespace finance_detail;

namespace {

// The home club's own multiplier of match and season-ticket takings.
std::int64_t club_multiplier(const CLUB* club, std::int64_t g)
{
    // The chain applies one factor at most, so the order decides. The test for a negative division
    // keeps a club without one from matching an index that was not found.
    if (club->division >= 0 && club->division == ITALIAN_SERIE_A) g = trunc_of(g * 1.25);
    else if (is_named(club, CHELSEA)) g = trunc_of(g * 1.5);
    else if (is_named(club, ARSENAL) || is_named(club, TOTTENHAM_HOTSPUR)) g = trunc_of(g * 1.3);
    else if (is_named(club, EVERTON)) g = trunc_of(g * 0.75);
    else if (is_named(club, LIVERPOOL)) g = trunc_of(g * 0.9);
    // Stands outside the chain, so it would multiply on top of a factor already applied.
    if (is_of(club, GERMANY)) g = trunc_of(g * 1.2);
    return g;
}

}  // namespace

std::int32_t FINANCE::get_gate_receipts(const FINANCE_MATCH* match, std::int32_t attendance)
{
    if (!match) {
        REPORT_ERROR();
        return 0;
    }
    CLUB* home = db().clubs.get(match->home);
    CLUB* away = db().clubs.get(match->away);
    if (attendance == 0 || !home || is_national_team(home)) return 0;
    CLUB_FINANCE* record = get_club_finance(home);
    const std::int64_t a = attendance;
    // Whole steps only: a reputation of 5400 counts as 10. With a professional side that makes 14
    // a head, so 20000 people bring 280000 before the cuts below.
    const std::int64_t r500 = home->reputation / 500;
    const CLUB_COMP* comp = db().comps.get(match->competition);
    std::int64_t g;
    // A shared gate is priced by the competition's reputation, not the home club's.
    if (match->shared_gate && comp) {
        g = a * (comp->reputation + 8);
    } else {
        if (!comp || match->friendly) {
            g = trunc_of(static_cast<double>(r500) * 0.5 * static_cast<double>(a));
        } else {
            const bool professional = home->professional_status == 1 || (away && away->professional_status == 1);
            g = a * (r500 + (professional ? 4 : 3));
        }
        // In the club's own division the season-ticket share of the crowd pays nothing at the
        // gate: a fraction of 0.25 leaves three quarters.
        if (comp && !match->friendly && home->division == match->competition && record)
            g = trunc_of(static_cast<double>(g) - static_cast<double>(g) * record->season_ticket_fraction);
    }
    const int e = nation_of(home) ? economy_level(home) : 3;
    // Level 1 keeps the full sum; 280000 becomes 70000 at level 2 and 28000 at level 3.
    if (e == 2) g /= 4;
    else if (e == 3) g /= 10;
    return static_cast<std::int32_t>(club_multiplier(home, g));
}

// Works out the home side's crowd income and costs, scales them to the country's economy, then
// books them for one club or splits them between both. The gate is taken from the match as given,
// not worked out again.
void FINANCE::process_match(const FINANCE_MATCH* match)
{
    if (!match) {
        REPORT_ERROR();
        return;
    }
    CLUB* home = db().clubs.get(match->home);
    CLUB* away = db().clubs.get(match->away);
    if (!home || !away || is_national_team(home) || is_national_team(away)) return;
    CLUB_FINANCE* h = get_club_finance(home);
    CLUB_FINANCE* a_rec = get_club_finance(away);
    if (!h || !a_rec) return;
    const std::int64_t a = match->attendance;
    const std::int64_t g = match->gate_receipts;
    // Despite the name this is income, 1.75 a head, and is added to the gate in w.
    std::int64_t spending = trunc_of(1.75 * static_cast<double>(a));

    const bool professional = home->professional_status == 1 || away->professional_status == 1;
    std::int64_t d;
    if (professional) {
        const STADIUM* stadium = db().stadiums.get(match->stadium);
        if (stadium) {
            const std::int64_t c = stadium->capacity;
            // The rate covers the whole ground, not just the part above the limit, so the cost
            // jumps at each step: 17500 places give 8750 and 17501 give 10938.
            if (c > 17500) d = trunc_of(c * 0.625);
            else if (c > 12500) d = trunc_of(c * 0.5);
            else if (c > 5000) d = a >= 5000 ? trunc_of(c * 0.45) : trunc_of(c * 0.4);
            else d = trunc_of(c * 0.35);
        } else {
            if (a > 20000) d = trunc_of(a * 0.725);
            else if (a > 10000) d = trunc_of(a * 0.675);
            else if (a > 5000) d = trunc_of(a * 0.6);
            else d = trunc_of(a * 0.5);
        }
        // The minimum applies before the economy cuts, so level 3 can still bring it down to 33.
        if (match->home_side_code != 0 && d < 500) d = 500;
    } else {
        d = trunc_of(a * 0.25);
    }

    const std::int64_t r = home->reputation;
    std::int64_t k;
    if (home->professional_status == 1) {
        if (r > 0) {
            // With 20000 people and a reputation of 5000 this is 27800 plus the draw, and the next
            // line raises it by a quarter to at least 34750.
            k = trunc_of(random_number(200) + 1.25 * a + 0.5 * r + 300);
            if (r > 4750) k = trunc_of(k * 1.25);
        } else {
            k = trunc_of(random_number(400) + 1.25 * a + 600);
        }
    } else if (r > 0) {
        k = random_sum(trunc32(r * 0.25), 250) + a;
    } else {
        k = random_sum(250, 250) + a;
    }

    std::int64_t q;
    const CLUB_COMP* comp = db().comps.get(match->competition);
    // A missing or very low competition counts as 5, so kind 6 pays at least 31250 and kind 4 at
    // least 6250 before the cuts.
    const std::int64_t comp_reputation = comp ? std::max<std::int64_t>(comp->reputation, 5) : 5;
    switch (match->tv_level) {
    case 0: q = 25000; break;
    case 1: q = 75000; break;
    case 2: q = 125000; break;
    default:
        if (match->kind == 7 || match->kind == 8) {
            const std::int64_t sum = static_cast<std::int64_t>(home->reputation) + away->reputation;
            q = sum > 10000 ? 125000 : (sum > 7500 ? 75000 : 25000);
        } else if (match->kind == 6) {
            q = comp_reputation * 6250;
        } else if (match->kind == 4) {
            q = comp_reputation * 1250;
        } else {
            q = 0;
        }
    }

    const int e = nation_of(home) ? economy_level(home) : 3;
    // g is left out because get_gate_receipts makes its own cut for the economy.
    if (e == 2) {
        q /= 5, spending /= 2, d /= 4, k /= 2;
    } else if (e == 3) {
        q /= 10, spending /= 10, d /= 15, k /= 10;
    }
    // This comes on top of the economy cut: at level 2 a television sum of 125000 falls to 25000
    // and then to 5000.
    if (is_of(home, WALES) || is_of(home, NORTHERN_IRELAND) || is_of(home, REPUBLIC_OF_IRELAND)) {
        q /= 5, spending /= 2, d /= 4, k /= 2;
    }
    // Can be negative when costs outweigh a small crowd, and the loss is then booked under gate
    // receipts.
    const std::int64_t w = spending + g - k - d;

    // In the home club's division it keeps the whole gate and three quarters of the television
    // money; elsewhere both are halved.
    if (!match->shared_gate && match->competition >= 0 && match->competition == home->division) {
        book(h, FINANCE_CATEGORY::tv_revenue, trunc_of(q * 0.75));
        book(a_rec, FINANCE_CATEGORY::tv_revenue, trunc_of(q * 0.25));
        book(h, FINANCE_CATEGORY::gate_receipts, w);
        const STADIUM* own = db().stadiums.get(home->stadium);
        // Upkeep follows the club's own ground, not the match venue, at 0.86 to 1.00 a place:
        // 17200 to 20000 for 20000 places.
        if (home->owns_stadium && own)
            book(h, FINANCE_CATEGORY::ground_maintenance,
                 trunc_of(((random_number(15) + 1) * 0.01 + 0.85) * own->capacity));
    } else {
        book(h, FINANCE_CATEGORY::tv_revenue, trunc_of(q * 0.5));
        book(a_rec, FINANCE_CATEGORY::tv_revenue, trunc_of(q * 0.5));
        book(h, FINANCE_CATEGORY::gate_receipts, w / 2);
        book(a_rec, FINANCE_CATEGORY::gate_receipts, w / 2);
    }
}
