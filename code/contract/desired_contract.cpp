// The contract a person asks for at a club: wage, signing-on fee, bonuses, release clauses, dates, type and
// squad status, from the wage demand of the wage models and the person's situation (a renewal or a move, how
// keen the club is, his grievances), with the caps that price a move out. It returns the demand's worth.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/random.h"
#include "base/report.h"
#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/database/squad_checks.h"
#include "code/services/competitions.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace contract_detail;

namespace {

// The wage that prices a move out: no club offers it.
constexpr double prohibitive_wage = 250000.0;

// A negative global counts as not found; without this test an id of -1 would match it.
bool is(std::int32_t id, std::int32_t global) { return global >= 0 && id == global; }

// The club's strength figure: its reputation weighted by its division's (or else its nation's) standing.
double strength_figure(const CLUB& club)
{
    // A standing of 20 leaves the reputation unchanged, since 20 times 0.05 is 1. The nation is
    // consulted only when the club has no division record.
    if (const CLUB_COMP* division = db().comps.get(club.division)) return club.reputation * static_cast<double>(division->reputation) * 0.05;
    if (const NATION* nation = nation_of(club.nation)) return club.reputation * static_cast<double>(nation->standing) * 0.05;
    return club.reputation;
}

// What the person and the demand's club look like to the steps below.
struct DEMAND {
    // The struct owns nothing: it refers to records that must outlive the call building the
    // demand. Level and status are provisional at first, so the helpers must run after steps 2 and
    // 3 have settled them.
    const STAFF& person;
    const PLAYER* player;
    const NON_PLAYER* staff;
    const CLUB* club;        // the club of the demand, null for none
    const CLUB* current;     // his current club (his main contract's, unless it is a trial)
    const STAFF_CONTRACT* r; // his contract at his current club
    bool renewal;
    std::uint32_t g;         // R's grievances
    // The person's id divided by the staff count. It spreads demands between people yet stays the
    // same on each call, unlike a random draw.
    double u;
    int level;
    int status;
    int assessed;            // the status assessed for R, 0 without R
    int age, loyalty, ambition, pressure, professionalism, determination;
    // Both are 0 for a person without a player record.
    int cur, world;
    int refused;             // renewal-refused count
    int days_left;           // on R
    int club_rep;
    bool listed, arranged, human;
};

// Gives the size of the club on a scale of one step per 500 reputation, raised for internationals.
// Later steps weigh it against his reputation to decide clauses, contract length and type.
int level_of_demand(const DEMAND& d)
{
    const STAFF& p = d.person;
    int level;
    if (d.club) {
        // The division is whole: a reputation of 6200 gives 12 + 1 = 13, while a club of
        // professional status 2 stays between 1 and 4 whatever its reputation.
        level = d.club->professional_status == 2 ? std::clamp(d.club->reputation / 500, 1, 4) : d.club->reputation / 500 + 1;
    } else if (d.player && !d.staff) {
        level = d.player->world_reputation / 500;
    } else {
        // No national side leaves the level at 3.
        const CLUB* side = club_of(p.national_side);
        level = std::max(side ? side->reputation / 500 + 1 : 3, 3);
    }
    const int caps = p.international_caps;
    if (caps != 0) {
        const NATION* nation = nation_of(p.nation);
        // This is standing times caps over 32, cut to a whole number: standing 16 with 5 caps
        // gives 2. Even one cap adds a level, and no number adds more than 4.
        level += nation ? std::clamp(static_cast<int>(std::trunc(nation->standing * 0.25 * caps * 0.125)), 1, 4) : 1;
    }
    return level;
}

// Starts at a fifth of his value and cuts it step by step. A value of 1000000 gives 200000; a
// reputation of 4000 halves it; on a renewal at age 25, at a club of 5000, an assessed status of 2
// leaves 75000.
double signing_on_fee_of(const DEMAND& d, double value)
{
    double fee = std::trunc(value / 5);
    // Each step truncates, so the running fee stays a whole number and the order of steps can
    // matter by a unit.
    const auto times = [&fee](double f) { fee = std::trunc(fee * f); };
    if (!d.current && d.cur < 2750 && d.club_rep < 2000) times(0.25);
    else if (d.cur < 4250) times(0.5);
    else if (d.cur < 4750) times(0.75);
    if (d.renewal) {
        if (d.age < 19 && d.cur < 3750) return 0;
        if (d.age < 21 && d.cur < 4250) times(d.pressure >= 15 ? 0.5 : d.cur < 2750 ? 0.1 : 0.25);
        else if (d.cur < 3500 && d.club_rep < 3500) times(0.5);
        const int s = d.assessed;
        // The last case also takes status 0, so an unassessed player gets the smallest share.
        times(s == 1 ? 0.9 : s == 2 || s == 3 ? 0.75 : s == 4 ? 0.5 : 0.25);
    } else if (d.current) {
        if (d.current->reputation < 4250) times(0.5);
        const NATION* nation = nation_of(d.current->nation);
        if (nation && nation->standing < 10) times(0.5);
    }
    return fee;
}

// Decides the budget argument of the wage estimate; the first rule that matches returns 1. It
// reads his current contract without a null test, so it may be called only for a renewal, which
// implies one.
int renewal_budget_flag(const DEMAND& d)
{
    const STAFF_CONTRACT& r = *d.r;
    // Loyalty widens the window: at 10 he qualifies with fewer than 302 days left.
    if (d.g == 0 && d.refused == 0 && d.cur < 7250 && d.days_left < d.loyalty * 12 + 182 && r.leaving_agreed == 0) return 1;
    if (d.pressure < 6 && d.age < 24 && !d.arranged && !d.listed && d.cur < 3250 && d.cur < d.club_rep + 250 &&
        d.days_left < 200 - d.pressure)
        return 1;
    // The window is 20 to 54 days, fixed for each person by his id, and any grievance bit in the
    // mask rules him out.
    if (d.g != 0 && (d.g & 0x161a8) == 0 && d.days_left < d.person.id % 35 + 20 && d.refused == 0 &&
        d.cur + 20 * d.ambition < 25 * d.loyalty + 4250)
        return 1;
    // Read the other way round, 1 needs a world reputation under 3500 and either loyalty above 18
    // or a current reputation under 5250 with no refused renewal.
    return (d.loyalty <= 18 && (d.cur >= 5250 || d.refused > 0)) || d.world >= 3500 ? 0 : 1;
}

bool big_three(const CLUB& club) { return is(club.nation, ENGLAND) || is(club.nation, SPAIN) || is(club.nation, ITALY); }

// Step 7.2: a high flyer asks a share of the club's top wage.
double high_flyer(const DEMAND& d, double w)
{
    const PLAYER& pl = *d.player;
    // World reputation shifted by character: 6000 with ambition 15, loyalty 5 and pressure 10
    // gives 6350. The tests below use this figure, not the bare reputation.
    const double o = d.world + 25.0 * d.ambition - 25.0 * d.loyalty + 10.0 * d.pressure;
    const int pts = d.r ? d.r->playing_time_satisfaction : 0;
    const bool applies = (d.status == 1 && d.age > 18 && d.r && pts > 50) ||
                         (d.world > 4250 && d.status != 7 &&
                          (o > d.club_rep || (o > 6750 && d.person.international_caps != 0 && (d.status == 1 || d.status == 2)))) ||
                         (d.renewal && pts > 50 && d.assessed == 1 && d.loyalty < 15 && d.ambition > 10 && d.pressure > 10 &&
                          o > 6750 && d.world > 4250);
    if (!applies) return w;
    // A man with a long contract left, or one who has hardly played and is not famous enough, does
    // not press for more. With pressure 10 the limit is 625 days.
    if (d.r && (d.days_left > d.pressure * 10 + 525 || (d.r->played_match_run < 2 && d.world < 5750))) return w;
    if (!d.club || !is_major_league_club(d.club) || d.age < 19 || d.age > 31) return w;
    double p = service<FINANCE_SERVICES>().get_highest_wage(*d.club);
    const bool keeper = pl.goalkeeper_rating == 20;
    if (o > 7250 && !keeper && d.loyalty != 20) {
        // The top wage at a modest payer is lifted to a national floor for the greatest names: a
        // figure of 8000 gives at least 68000 in England and 84000 in Spain or Italy.
        if (is(d.club->nation, ENGLAND)) p = std::max(p, o * 0.0001 * 85000);
        else if (is(d.club->nation, SPAIN) || is(d.club->nation, ITALY)) p = std::max(p, o * 0.0001 * 105000);
    }
    // With the base held at 60000 and a share of at most 0.6, this step asks no more than 36000
    // for a natural goalkeeper.
    if (keeper) p = std::min(p, 60000.0);
    // Ambition 18, professionalism 10 and loyalty 4 give 0.06. The deductions that follow come
    // after the clamp, so the sum can fall below -0.25.
    double q = std::clamp((d.ambition - d.professionalism - d.loyalty + 4) * 0.0075, -0.25, 0.15);
    if (d.age > 29) {
        if (o < 5250) q -= 0.1;
        else if (d.pressure < 15) q -= 0.05;
    } else if (o < 4250 && d.pressure < 15) {
        q -= 0.05;
    }
    if (d.cur + 25 * d.ambition < d.club_rep - 1250) q -= 0.05;
    double share;
    if (keeper) share = q + 0.45;
    else if (pl.defender_rating == 20 || pl.sweeper_rating == 20) share = q + 0.7;
    else if (pl.striker_rating == 20 && o > 7250 && d.loyalty <= 5) share = q + 1;
    else if (o <= 7250) share = q + 0.9;
    else share = q + 0.95;
    // This step can only raise the demand; a share below the estimate changes nothing.
    return std::max(w, share * p);
}

// Step 7.3: how keen the club is on him.
double interest(const DEMAND& d, double w, std::int32_t* reasons, double* rating)
{
    // A local target gives the rating call somewhere to write even when the caller wants no
    // reasons.
    std::int32_t bits = 0;
    const double r = service<SHORTLIST_RATING_CALLS>().rate_player_for_club(d.person, *d.club, 0, 0, d.status, &bits);
    if (reasons) *reasons = bits;
    if (rating) *rating = r;
    // The keener the club, the lower the factor: a rating of 3.5 gives 1, and 1.75 doubles the
    // wage. The floor of 0.1 under the rating avoids a division by zero and bounds the factor at
    // 35.
    double k = 3.5 / std::max(r, 0.1);
    if (d.r) {
        if ((d.g & 0x2) != 0) k = std::min(k, 1.25);
        if (d.g != 0 && r < 1.75 &&
            (d.pressure > 6 || d.age > 23 || d.arranged || d.listed || d.cur > 3249 || d.cur > d.club_rep + 250 ||
             d.days_left > 200 - d.pressure))
            w += 5000;
    } else if (r < 1.75) {
        w += 5000;
    }
    // However keen the club is, its interest takes off no more than a tenth.
    k = std::max(k, 0.9);
    if (d.renewal) {
        // The loyalty needed varies from 11 to 15 by id, so players of equal loyalty do not all
        // give way in the last month.
        const bool loyal_and_ending = d.person.id % 5 + 10 < d.loyalty && d.days_left < 30;
        double cap;
        if (!d.r) {
            cap = 3;
        } else if (d.g != 0) {
            // The order is the priority: when several grievance bits are set, the first match
            // decides. Bit 0x10 lowers the cap only when it stands alone and he is young and
            // little known.
            if ((d.g & 0x2) != 0 || (d.age < 21 && d.cur < 4250 && d.g == 0x10)) cap = 1.2;
            else if ((d.g & 0x1) != 0) cap = 1.75;
            else if ((d.g & (0x8000 | 0x400)) != 0) cap = 1.5;
            else cap = 4;
        } else if (loyal_and_ending) {
            cap = 1.25;
        } else {
            const int s = d.assessed;
            if (d.age >= 21 && d.age <= 31) cap = 2;
            else if (d.age >= 19 && d.age <= 34) cap = s == 1 ? 2 : s == 2 ? 1.5 : s >= 3 && s <= 5 ? 1.35 : 1.15;
            else cap = s == 1 ? 2 : s == 2 ? 1.35 : s >= 3 && s <= 5 ? 1.25 : 1.15;
        }
        k = std::min(k, cap);
        // A young player still short of ability settles for little near the end of his contract.
        // With pressure 10 and ambition 15 that means ability under 100 and fewer than 95 days
        // left.
        if (k > 1.1 && d.age < 20 && d.player->current_ability < 125 - d.pressure - d.ambition && d.cur < 4250 &&
            d.days_left < 120 - d.pressure - d.ambition)
            k = 1.1;
    }
    return k * w;
}

// Step 7.6: demands no club pays become the prohibitive wage.
double limits(const DEMAND& d, double w)
{
    const PLAYER& pl = *d.player;
    const bool keeper = pl.goalkeeper_rating == 20;
    // The general bounds come first and hold for each status; status 1 has no further bound in the
    // switch.
    if (w > 200000 || (d.age > 34 && w > 35000) || (d.age > 31 && w > 75000) || (keeper && w > 105000)) w = prohibitive_wage;
    switch (d.status) {
    case 2:
        if (w > 125000 && d.world < 7250) w = prohibitive_wage;
        break;
    case 3:
        // The bound of 57500 is waived for a world reputation above 6749, or at a club no human
        // manages when his current reputation is above 6250. The higher cap by position then
        // applies.
        if (w > 57500 && d.world <= 6749 && (d.human || d.cur <= 6250)) {
            w = prohibitive_wage;
        } else {
            const bool attacker = pl.striker_rating == 20 || pl.attacking_midfielder_rating == 20;
            const double cap = attacker ? (d.cur <= 7250 ? 105000 : 125000) : (d.cur <= 7250 ? 85000 : 105000);
            if (w > cap) w = prohibitive_wage;
        }
        break;
    case 4:
        if (w > 35000) w = prohibitive_wage;
        break;
    case 5:
        if (w > 17500) w = prohibitive_wage;
        break;
    case 6:
        if (w > 8250) w = prohibitive_wage;
        break;
    case 7:
        if (w > 5000) w = prohibitive_wage;
        break;
    default: break;
    }
    return std::min(w, prohibitive_wage);
}

// Step 7.7: on a move he weighs what he earns now against what the club can pay.
double blend(const DEMAND& d, double w)
{
    // His wage is the anchor. The caller enters only when it exceeds the demand, so the mix lies
    // between the two and never above what he earns now.
    const double own = d.r->wage;
    // The weight is counted in twentieths: 0 keeps his own wage, 20 takes the club's figure. Being
    // unsettled, listed, very well paid or badly used moves it up.
    double j = 0;
    if ((d.g & 0x100) != 0) j += 10;
    if (d.listed) j += 10;
    if (own > 40000) j += (own - 40000) * 0.00025;
    // Adds 8 at age 34 and nothing at 38; beyond that it turns negative, and the clamp below keeps
    // the weight from falling under 0.
    if (d.age > 33) j += (38 - d.age) * 2;
    const int pts = d.r->playing_time_satisfaction;
    if (pts < 0) j -= pts * 0.2;
    if (d.g != 0) j -= d.r->contentment * 0.2;
    j = std::clamp(j, 0.0, 20.0);
    const double b = static_cast<double>(service<FINANCE_SERVICES>().get_transfer_budget(*d.club, &d.person, d.status));
    // The budget counts only between half the demand and all of it, so a poor club cannot push the
    // figure lower than half.
    const double a = std::min(w, std::max(b, w / 2));
    // With an own wage of 20000, a club figure of 10000 and a weight of 10 the result is 15000.
    return ((20 - j) * own + j * a) * 0.05;
}

// Estimates a wage, holds the rise over his present pay in bounds, and then applies standing, club
// interest and a floor from his present pay. The limits come after all raises so that none escapes
// them, and the blend comes last because it weighs the limited demand.
double player_wage(const DEMAND& d, std::int32_t* reasons, double* rating)
{
    const int status = d.status < 0 ? 255 : d.status;
    int budget = 0;
    int kind = 0;
    if (d.renewal) budget = renewal_budget_flag(d);
    else kind = d.cur > 6750 ? 3 : 0;
    double w = STAFF_CONTRACT::estimate_wage_demand(d.person, d.club, budget, status, 11, kind);
    // The remaining steps read the club without testing it, so a demand without one has to stop at
    // the estimate.
    if (!d.club) return w;

    if (d.r && d.r->wage < w) {
        const double own = d.r->wage;
        // He may ask for double his pay or 8000 more, whichever is greater: 5000 allows 13000 and
        // 20000 allows 40000. The two rules meet at 8000.
        double k = std::max(2 * own, own + 8000);
        if (d.world > 6750 && w > 10000 && k < w) {
            const double star = big_three(*d.club) ? 75000 : 50000;
            // Stars may pass that cap. With a star line of 75000, a cap already at 80000 and a
            // demand of 115000, the new cap is 75000 plus a quarter of the remaining 40000, which
            // is 85000.
            if (d.renewal || strength_figure(*d.club) > 5750) k = k < star ? star : std::trunc((w - star) * 0.25 + star);
        }
        w = std::min(w, k);
    }
    w = high_flyer(d, w);
    w = interest(d, w, reasons, rating);
    if (d.r && d.r->wage > w) {
        double q = 1;
        const int own_rep = d.current ? d.current->reputation : 0;
        // Moving to a lesser club lowers the floor in proportion, to half at most: from reputation
        // 6000 to 4500 he accepts three quarters of his pay. The 100 keeps the divisor above zero.
        if (d.club_rep < own_rep) q = std::max(0.5, d.club_rep / static_cast<double>(std::max(100, own_rep)));
        w = std::max(w, d.r->wage * q);
    }
    if ((d.g & 0x1000000) != 0) w = std::max(w, 0.95 * service<FINANCE_SERVICES>().get_highest_wage(*d.club));
    w = limits(d, w);
    if (!d.renewal && d.r && d.r->wage > w && w <= prohibitive_wage) w = blend(d, w);
    return w;
}

double staff_wage(const DEMAND& d, int job, std::int32_t* reasons, double* rating)
{
    double w = STAFF_CONTRACT::estimate_wage_demand(d.person, d.club, 0, d.status < 0 ? 255 : d.status, job, 0);
    // Without a club nobody rates him and no club's caps apply.
    if (!d.club) return std::min(w, prohibitive_wage);
    std::int32_t bits = 0;
    const double r = service<SHORTLIST_RATING_CALLS>().rate_staff_for_club(d.person, *d.club, 0, job, &bits);
    if (reasons) *reasons = bits;
    if (rating) *rating = r;
    // The surcharge goes in before the factor and is multiplied too: a wage of 1000 at a rating of
    // 1.25 becomes 3500 times 2.8, or 9800.
    if (r < 1.75) w += 2500;
    w *= std::max(0.9, 3.5 / std::max(r, 0.1));
    const double rep = d.club_rep;
    // Both bounds must be passed. For job 6 at a club of reputation 2000 the first is 5200, so it
    // decides; at small clubs the fixed amount does.
    if ((job == 6 && w > 2 * rep + 1200 && w > 4100) || (job == 8 && w > rep + 500 && w > 3200) ||
        (job == 9 && w > 0.75 * rep + 250 && w > 2100) || (job == 10 && w > 0.75 * rep + 250 && w > 1500))
        w = prohibitive_wage;
    return std::min(w, prohibitive_wage);
}

// Step 10: start today, end on a day of the month the season of the club's nation ends, some years on.
void set_dates(STAFF_CONTRACT& c, const DEMAND& d, int job, int u_rep, double w)
{
    const CLUB& club = *d.club;
    const DATE now = today();
    c.start_date = now;
    // A season that ends in the next calendar year moves the end on by one year.
    int year = now.year;
    DATE season_end;
    // season_end is read only after the call reports success, which the order of the two
    // conditions ensures.
    if (service<LEAGUE_SERVICES>().get_club_season_end(club, &season_end) && season_end.year > now.year) ++year;
    const int month = get_season_end_month(club);
    // The day is drawn at random, so two demands built for the same person can end on different
    // days.
    const int day = random_number(28) + 1;

    const PLAYER* pl = d.player;
    const int level = d.level;
    double y;
    if (d.age <= 18) y = 3;
    else if (d.age <= 28) y = 4;
    else if (d.age <= 33) y = pl && pl->goalkeeper_rating >= 16 ? 3 : pl && pl->defender_rating >= 16 ? 2 : 1.5;
    else y = d.staff && !job_includes_playing(job) ? 4 : 1;
    // This relies on the clauses having been settled already; setting the dates before step 9
    // would read the old ones. A minimum fee clause gives a base of one year, since he can be
    // bought out anyway.
    if (c.release_clauses[clause_relegation] > 0 || c.release_clauses[clause_non_promotion] > 0) y *= 0.75;
    if (c.release_clauses[clause_minimum_fee] > 0) {
        y = 1;
    } else {
        // A man too big for the club commits for less: at level 8 with a reputation of 5000 the
        // factor is 4000 / 5000, so 4 years become 3.2. The quotient is at most 1 and does not
        // lengthen a contract.
        y = y * (level * 500) / std::max(u_rep, level * 500);
        if (d.age < 32) y += (0.05 * d.loyalty + 0.5) * d.u;
    }
    if (pl) {
        switch (d.status) {
        case 1: y *= 1.25; break;
        case 3:
        case 5:
            y *= 0.75;
            if (d.age < 24 && level > 10) y = std::max(y, 2.0);
            break;
        case 4: y *= 0.5; break;
        case 6: y = std::min(y * 0.5, 2.0); break;
        case 7: y = 1; break;
        default: break;
        }
        // Applies to a player who has outgrown the club. At level 5 that starts above 3375; up to
        // 4375 the length changes mildly, and above that men of 21 to 30 sign for as little as
        // possible.
        if (d.cur > 2250 && d.cur > level * 675) {
            if (d.cur < 3251 || d.cur <= level * 875) {
                if (d.age < 21) y -= 1;
                else if (d.age <= 26) {
                    if (d.loyalty < 5) y = 1;
                    else if (y > 3) y -= 1;
                } else if ((d.age == 30 || d.age == 31) && y < 2) {
                    y += 1;
                }
            } else if (d.age >= 21 && d.age <= 30) {
                y = d.loyalty > 14 ? y - 2 : 1;
            }
        }
    }
    if (is(club.nation, FINLAND) || is(club.nation, TURKEY)) y = std::min(y * 0.5, 3.0);
    // Small wages do not tie anyone down for long; the bounds are tested from the lowest wage up.
    if (w < 500) y = std::min(y, 2.0);
    else if (w < 1000) y = std::min(y, 3.0);
    else if (w < 2000) y = std::min(y, 4.0);
    const int longest = new_transfer_system_in_force() ? 5 : 10;
    // The limit is one below the longest term because the end date adds one again. The floor of 1
    // also repairs lengths that the subtractions above took to zero or below.
    y = std::max(std::min(y, longest - 1.0), 1.0);

    int type = contract_fixed_term;
    bool part_time = false;
    // Truncating four times the share to 0 picks the people in the lowest quarter by id; the other
    // branch picks the lowest fifth. Both need a man without a club and the lowest level.
    if (u_rep > level * 500 + 1250) {
        part_time = !d.current && level == 1 && std::trunc(4 * d.u) == 0;
    } else if (!(d.current || level > 1 || std::trunc(5 * d.u) != 0)) {
        if (d.age < 21) type = contract_rolling;
        else part_time = true;
    }
    c.set_type(type);
    if (part_time) c.type_flags = static_cast<std::uint8_t>(c.type_flags | contract_part_time);
    // A length of 3.2 adds 4 calendar years. A rolling contract adds none and keeps the year
    // worked out from the season's end.
    if (type != contract_rolling) year += static_cast<int>(std::trunc(y + 1));
    DATE end = DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month), static_cast<std::uint16_t>(year));
    if (d.renewal) {
        const DATE own_end = d.person.contract_end;
        // A renewal does not shorten what he already has: the later of the two end dates stands.
        if (end < own_end) end = own_end;
    }
    c.end_date = end;
}

// Step 13: the demand's worth, its wage with the bonuses and clauses it carries.
double demand_worth(const STAFF_CONTRACT& c, const PLAYER* pl, double w)
{
    double base = c.wage;
    if (c.get_type() == contract_rolling) base /= 2;
    if ((c.type_flags & contract_part_time) != 0) base *= 1.05;
    double x = 0;
    const bool scorer = pl && (pl->midfielder_rating >= 15 || pl->attacking_midfielder_rating >= 15 || pl->striker_rating >= 15);
    const bool natural_keeper = pl && pl->goalkeeper_rating == 20;
    for (const int type : {bonus_goal, bonus_assist}) {
        const std::int32_t amount = c.bonuses[type];
        if (amount < 0) continue;
        // A goal or assist bonus is worth a tenth of its amount to a man who can earn it and
        // counts against a natural goalkeeper; others neither gain nor lose.
        if (scorer) x += amount / 10;
        else if (natural_keeper) x -= amount / 10;
    }
    if (const std::int32_t amount = c.bonuses[bonus_clean_sheet]; amount >= 0)
        x += pl && pl->goalkeeper_rating >= 15 ? amount / 10 : -(amount / 10);
    const double fee = c.minimum_release_fee;
    for (int type = 0; type < clause_count; ++type) {
        if (c.release_clauses[type] == 0) continue;
        // Low fees make a clause worth more: with a wage of 10000 and a fee of 400000 the minimum
        // fee clause adds 1000, which alone reaches the cap applied at the end.
        if (type == clause_minimum_fee) x += w * (fee <= 499999 ? 0.1 : fee <= 2499999 ? 0.05 : 0.013333334);
        else if (type == clause_non_playing) x += w * (fee <= 2499999 ? 0.1 : 0.06666667);
        else x += w * (fee <= 499999 ? 0.06666667 : fee <= 2499999 ? 0.04 : 0.02);
    }
    // The extras are limited to a tenth of the wage upwards, but there is no lower limit, so
    // unsuitable bonuses can take the worth below the base.
    return base + std::min(x, w * 0.1);
}

}  // namespace

// The fixed 150000 favours small values: 100000 gives 245000 instead of 200000. Above 2500000 only
// 21 percent of the excess counts, so a value of 2000000 gives 2815000 instead of 4000000.
double contract_detail::release_clause_extra_fee(double value)
{
    double e = std::trunc(std::max(2 * value, 0.95 * value + 150000));
    if (e > 2500000) e = (e - 2500000) * 0.21 + 2500000;
    return e;
}

// Overwrites this contract with the demand. Status must precede the wage, the wage the clauses,
// and the clauses the dates, since each step reads the one before. The result is the worth with
// extras; the wage itself is left in the object. Both rating pointers may be null.
double STAFF_CONTRACT::set_to_desired_contract(const STAFF& person, const CLUB* club, std::int32_t /*transfer_offer*/,
                                               int squad_status, int job, std::int32_t* rating_reasons, double* rating)
{
    if (rating_reasons) *rating_reasons = 0;
    if (rating) *rating = 0;
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const STAFF_CONTRACT* main = contracts.get_contract(person);
    const CLUB* current = main && main->get_type() != contract_trial ? club_of(main->club) : nullptr;
    // With no club named, he negotiates with his current one, or with its affiliate when the
    // lookup reports that the current club is not the parent. Starting is_parent at 1 keeps the
    // current club unless the lookup changes it.
    if (!club && current) {
        int is_parent = 1;
        CLUB* partner = get_affiliated_club(db().clubs.get(current->id), &is_parent, 1);
        club = partner && is_parent == 0 ? partner : current;
    }
    const STAFF_CONTRACT* r = current ? contracts.get_contract_with_club(person, *current) : nullptr;
    // A renewal means that both clubs lead to the same contract record, not merely that the clubs
    // look alike.
    const bool renewal = r && club && contracts.get_contract_with_club(person, *club) == r;

    // 1. A fresh fixed-term contract.
    minimum_release_fee = 0;
    release_clauses[clause_manager_job] = 0;
    leaving_agreed = 0;
    future_transfer_offer = -1;
    reserved = 0;
    // The parameters hide the fields of the same name, so person and club need this-> to reach the
    // contract.
    this->person = person.id;
    squad_number = 0;
    // Only the reserve registration survives from the old flags; part time is decided afresh
    // further down.
    type_flags = static_cast<std::uint8_t>(type_flags & contract_reserve_registered);
    set_type(contract_fixed_term);
    this->club = club ? club->id : -1;

    const std::int32_t people = db().staff.count;
    const std::vector<STAFF_RUNTIME_INFO>& runtime = game_state().staff_runtime;
    const PLAYER* player = player_of(person);
    // The values are matched to the fields by position, so this list and the struct must change
    // together. The renewal count is the low four bits of the runtime flags, or 0 when the id lies
    // outside the vector.
    DEMAND d{person,
             player,
             non_player_of(person),
             club,
             current,
             r,
             renewal,
             r ? static_cast<std::uint32_t>(std::int32_t{r->grievances}) : 0u,
             people > 0 ? static_cast<double>(person.id) / people : 0.0,
             1,
             squad_status,
             r ? assess_squad_status(&person, r) : 0,
             person.age,
             person.personal_89[0],
             person.personal_87,
             person.personal_89[1],
             person.personal_89[2],
             person.determination,
             player ? player->current_reputation : 0,
             player ? player->world_reputation : 0,
             static_cast<std::size_t>(person.id) < runtime.size() ? runtime[static_cast<std::size_t>(person.id)].flags & 0x0F : 0,
             r ? r->days_to_expiry() : 0,
             club ? club->reputation : 0,
             current && is_transfer_listed(&person, current) != 0,
             service<TRANSFER_SERVICES>().is_transfer_arranged(person),
             club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0)};

    // 2, 3. Level and squad status.
    d.level = level_of_demand(d);
    if (d.status == -1 && player) {
        if (r) {
            d.status = d.assessed;
            // The grievance bit 0x10 makes him ask for at least status 2, whatever the assessment
            // says; an assessed 1 is kept.
            if ((d.g & 0x10) != 0) d.status = d.status == 1 ? 1 : 2;
        } else if (club) {
            d.status = service<TRANSFER_CONTRACT_CALLS>().get_squad_status(person, *club);
        }
    }
    // A status still undecided, as for a non-player, is stored as 15.
    set_squad_status(d.status < 0 ? 15 : d.status);

    // 6. A person asked about no job gets the one that suits him.
    if (job <= 0) {
        debug_text("STAFF_CONTRACT::set_to_desired_contract() - Staff %d has no job for club", static_cast<int>(person.id));
        job = player ? 11 : 9;
    }
    // Worked out after the fallback above, so that it judges the job finally used.
    const bool playing = job_includes_playing(job) != 0;

    // 4, 5. Reputation figure and signing-on fee.
    const NON_PLAYER* staff = d.staff;
    const int u_rep = std::max(1, playing && player ? d.cur : staff ? int{staff->current_reputation} : 0);
    const double value = player ? contracts.value_at_club(person, club, 1) : 0;
    signing_on_fee = playing && player ? static_cast<std::int32_t>(signing_on_fee_of(d, value)) : 0;

    // 7, 8. The weekly wage.
    double w = player && playing ? player_wage(d, rating_reasons, rating) : staff_wage(d, job, rating_reasons, rating);

    // 9. Release clauses.
    const double u = d.u;
    const int level = d.level;
    // All clauses share one fee field, so the last clause set decides the amount. Setting one also
    // withdraws the minimum fee clause.
    const auto set_clause = [this](int type, double fee, double floor) {
        release_clauses[type] = clause_held;
        release_clauses[clause_minimum_fee] = 0;
        minimum_release_fee = static_cast<std::int32_t>(std::max(fee, floor));
    };
    if (job == 11 && player) {
        if (staff || (d.age >= 33 && u_rep >= 3251 && person.id % 3 == 0 &&
                      d.age + d.professionalism + d.determination + d.ambition + person.id % 10 > 73)) {
            release_clauses[clause_manager_job] = clause_held;
            release_clauses[clause_minimum_fee] = 0;
        }
        const std::int32_t division = club ? std::int32_t{club->division} : -1;
        const LEAGUE_SERVICES& leagues = service<LEAGUE_SERVICES>();
        if (u_rep > 2750 && level * 13 < u_rep / 50 + 20 * u - 2 * d.loyalty + 2 * d.ambition &&
            leagues.has_promotion_places(division)) {
            // A value of 1000000 and a share of 0.4 give 1100000. A man under contract without
            // grievance bit 0x1 adds the extra fee on top.
            double fee = value + std::trunc(value * u * 0.25);
            if (r && (d.g & 0x1) == 0) fee += release_clause_extra_fee(value);
            set_clause(clause_non_promotion, fee, 150000);
        } else {
            release_clauses[clause_non_promotion] = 0;
            // Giving up a clause he holds now costs the club 5 percent more wage. These raises
            // compound, come after the wage limits, and flow into the dates, bonuses and stored
            // wage.
            if (renewal && r->release_clauses[clause_non_promotion] > 0) w *= 1.05;
        }
        if (u_rep > 2250 && level * 10 < 3 * d.ambition + u_rep / 50 - 3 * d.loyalty + 20 * u - d.age &&
            leagues.has_relegation_places(division)) {
            // The share lowers this fee: at 0.4 a value of 1000000 gives 800000, and ambition 12
            // with loyalty 3 halves that to 400000. The 50000 floor is applied before these cuts.
            double fee = std::max(value + std::trunc(value * u * -0.5), 50000.0);
            if (d.ambition >= 11) fee *= d.loyalty > 4 ? 0.75 : 0.5;
            else if (d.loyalty <= 14) fee *= 0.85;
            set_clause(clause_relegation, fee, 0);
        } else {
            release_clauses[clause_relegation] = 0;
            if (renewal && r->release_clauses[clause_relegation] > 0) w *= 1.05;
        }
        const double extra = d.g == 0 ? release_clause_extra_fee(value) : 0;
        // A negative fee means no minimum fee clause; the branches below set a real amount only
        // when he insists on one.
        double fee = -1;
        if (renewal && (d.g & 0x1) != 0) {
            fee = value + std::trunc(value * u * 0.25);
        } else if (u_rep > 1250 && (!main || main->get_type() == contract_trial || level < 18) &&
                   level * 10 < 4 * d.ambition - 3 * d.loyalty + u_rep / 50 - d.age + 10 * u) {
            fee = value + std::trunc(value * u * 0.5) + extra;
        } else if (d.age > 23 ||
                   level * 15 >= static_cast<int>((player->current_ability + player->potential_ability) * 0.5) +
                                     2 * d.ambition - 3 * d.loyalty) {
            release_clauses[clause_minimum_fee] = 0;
            if (renewal && r->release_clauses[clause_minimum_fee] > 0) w *= 1.15;
        } else {
            fee = value + std::trunc(value * u * 0.5) + extra;
        }
        if (fee >= 0) {
            // A minimum fee clause replaces all clauses chosen above, including the manager job
            // one, and takes over the shared fee.
            for (int type = 0; type < clause_count; ++type) release_clauses[type] = 0;
            release_clauses[clause_minimum_fee] = clause_held;
            minimum_release_fee = static_cast<std::int32_t>(std::max(fee, 150000.0));
        }
        // Tested after the minimum fee step because it may withdraw that clause again, so the two
        // do not stand together.
        if (u_rep > 6500 && level * 14 < u_rep / 50 - 4 * d.loyalty - 20 * u)
            set_clause(clause_non_playing, value + std::trunc(value * u * 0.5) + extra, 1500000);
        else
            release_clauses[clause_non_playing] = 0;
    } else {
        for (int type = 0; type < clause_count; ++type) release_clauses[type] = 0;
    }

    // 10. Dates, type and length.
    if (club) set_dates(*this, d, job, u_rep, w);

    // 11. Bonuses.
    for (int type = 0; type < bonus_count; ++type) bonuses[type] = -1;
    if (player) {
        // A wage of 1000 and a share of 0.4 give 10 + 25 + 25 = 60; the fixed 25 keeps the bonus
        // from vanishing at tiny wages.
        const auto amount = static_cast<std::int32_t>(std::trunc(w * u * 0.025 + w * 0.025 + 25));
        if (player->striker_rating >= 15) bonuses[bonus_goal] = amount;
        if (player->midfielder_rating >= 15 || player->attacking_midfielder_rating >= 15 || player->striker_rating >= 15)
            bonuses[bonus_assist] = amount;
        if (player->goalkeeper_rating == 20) bonuses[bonus_clean_sheet] = amount;
    }

    // 12. Part time and the wage.
    if (club && w < 125 && club->professional_status == 2) type_flags = static_cast<std::uint8_t>(type_flags | contract_part_time);
    // Runs after the dates step, which may have set part time, so a wage above 1250 overrides that
    // choice.
    if (w > 1250) type_flags = static_cast<std::uint8_t>(type_flags & ~contract_part_time);
    wage = static_cast<std::int32_t>(w);
    // The worth takes the wage before truncation for its clause shares, while its base is the
    // whole number just stored.
    return demand_worth(*this, player, w);
}
