// The financial state, the wage bill and the wage budget, and the wage limits of staff jobs.
#include <algorithm>

#include "code/database/names/nationality.h"
#include "code/database/national_sides.h"
#include "code/database/preferences.h"
#include "code/database/game_state.h"
#include "code/finance/finance.h"
#include "code/finance/finance_internal.h"
#include "code/services/finance_calls.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/transfers.h"
#include "code/services/service_slot.h"

using namespace finance_detail;

namespace {

// Works out a club's financial state, wage bill, wage budget and the wage ceilings of staff jobs
// from its balance, reputation, nation and squad. calculate_budgets rebuilds the bill and the
// highest wage in the shared CLUB_FINANCE record, then lets get_wage_budget derive the budget from
// them. Asked about a person, get_wage_budget instead starts from that stored budget and returns
// an offer, with adjust_person_offer weighing his standing, contract, chairman and squad status.
// get_wage_limit is bounded by the stored budget too, so calculate_budgets has to come before
// either question. The tables hold one wage per step of a reputation score, steps 0 to 21.
constexpr std::int64_t wage_scale_small[22] = {4000,   5000,   6000,   7000,   8000,   10000,  14000,  18000,
                                               25000,  30000,  45000,  60000,  75000,  100000, 125000, 150000,
                                               200000, 250000, 300000, 350000, 400000, 475000};
// Equal to the small scale for steps 0 to 7 and ahead of it from step 8 on: 30000 against 25000
// there, 575000 against 475000 at step 21.
constexpr std::int64_t wage_scale_middle[22] = {4000,   5000,   6000,   7000,   8000,   10000,  14000,  18000,
                                                30000,  60000,  90000,  125000, 150000, 175000, 200000, 250000,
                                                300000, 350000, 400000, 450000, 500000, 575000};
constexpr std::int64_t wage_scale_large[22] = {5000,   6000,   7000,   8000,   10000,  14000,  18000,  30000,
                                               60000,  90000,  125000, 160000, 210000, 275000, 350000, 400000,
                                               475000, 550000, 650000, 750000, 875000, 950000};
// get_wage_budget starts with this table, swaps in a lower one by nation or finance class, and may
// switch back to it when the reputation is high enough for the club's financial state.
constexpr std::int64_t wage_scale_top[22] = {5000,   6000,   7000,   8000,   10000,  14000,   18000,   30000,
                                             75000,  100000, 140000, 180000, 250000, 350000, 400000,  525000,
                                             650000, 750000, 850000, 1000000, 1255000, 1500000};
// A floor takes over when the wage bill has used up the figure from the scale. Both are multiplied
// by the club's factor n before the larger is taken, so an entry here is not itself the lowest
// wage.
constexpr std::int64_t wage_floor_standard[22] = {250,  250,  300,   450,   600,   700,   800,   1000,
                                                  1500, 2500, 5000,  8000,  12000, 15000, 18000, 21000,
                                                  24500, 28000, 31500, 35000, 40000, 45000};
constexpr std::int64_t wage_floor_top[22] = {250,  250,  300,   450,   600,   700,   800,   1000,
                                             1500, 2500, 5000,  8000,  13250, 18000, 21000, 25000,
                                             30000, 35000, 42500, 50000, 60000, 70000};

bool is_any(const CLUB* club, std::initializer_list<std::int32_t> nations)
{
    for (std::int32_t n : nations)
        if (is_of(club, n)) return true;
    return false;
}

// Used in two ways: as a ceiling on the offer to a person who is no player, and in get_wage_limit
// as the starting figure that is then scaled. A job without a case of its own gets 750.
std::int32_t job_wage_cap(int job)
{
    switch (job) {
    case 5:
    case 6:
    case 7: return 35000;
    case 8: return 20000;
    case 9: return 1500;
    case 10: return 1000;
    default: return 750;
    }
}

// The cap on a player's wage at a human-managed club, by his standing (K the squad status).
std::int64_t human_club_wage_cap(const STAFF& person, const PLAYER& player, int K)
{
    // The bands climb by current reputation and each one returns, so a later test relies on the
    // earlier ones having failed. Reputation 4000 with ability 110 gives 30000. Reputation 8000
    // gives 175000, but 100000 if world reputation is below 6750, or 125000 when he also has caps.
    const int cr = player.current_reputation, ca = player.current_ability, wr = player.world_reputation;
    const int age = person.age;
    const bool key_to_rotation = K >= 1 && K <= 3;
    const bool capped = person.international_caps > 0;
    if (cr < 3750) {
        if (ca < 60) return age <= 23 ? 5000 : 7500;
        if (ca < 100) return key_to_rotation || age >= 24 ? 15000 : 10000;
        return 25000;
    }
    if (cr < 5250) return ca >= 100 ? 30000 : 25000;
    if (cr < 7250) {
        if (age > 34 && ca < 120) return key_to_rotation ? 37500 : 32500;
        // Tested before the squad status, so a key player of 28 with ability 130 and world
        // reputation 3000 stops at 40000 or 45000 and does not reach the 57500 or 65000 of the
        // next line.
        if (ca < 140 && wr < 3750) return capped ? 45000 : 40000;
        if (key_to_rotation) return capped ? 57500 : (ca >= 140 ? 80000 : 65000);
        return 45000;
    }
    if (wr < 6750) return capped ? 125000 : 100000;
    return 175000;
}

// Adds to running totals, so the caller must zero both fields before the first wage of a new
// count.
void count_wage(std::int32_t wage, CLUB_FINANCE* record)
{
    const std::int32_t highest = record->highest_wage;
    record->highest_wage = std::max(highest, wage);
    record->wage_bill = record->wage_bill + wage;
}

// Steps of an offer to one person after its base: the star players' floor and the human clubs' caps on the
// ceiling W, then, for players, the big leagues' premiums, the chairman's leanings and the squad status on
// the offer w. `own` is the person's contract with a human manager's club when the squad status came from it.
void adjust_person_offer(const CLUB& club, const CLUB_FINANCE* record, const STAFF& person, int K, bool human,
                         const STAFF_CONTRACT* own, std::int64_t B, std::int64_t& W, std::int64_t& w)
{
    (void)record;
    // Null for a person without a player part. Such a person leaves at the check below with W and
    // w as they came.
    const PLAYER* player = db().players.get(person.player);
    const std::int64_t R = club.reputation;
    if (player) {
        const int cr = player->current_reputation;
        // A known player under 32 in the first three statuses gets a ceiling tied to B. With B at
        // 50000, status 3 lifts a ceiling under 40000 to 40000, or to 45000 at a club without a
        // human manager when his reputation is above 7250. B is 0 for clubs outside the three
        // leagues that set it, and then nothing is lifted.
        if (cr > 5250 && K >= 1 && K <= 3 && person.age < 32) {
            if (K == 3 && W < 0.8 * B) W = trunc_of((!human && cr > 7250 ? 0.9 : 0.8) * B);
            else if (K == 2 && W < 0.9 * B) W = !human && cr > 7750 ? B : trunc_of(0.9 * B);
            else if (K == 1) W = std::max(W, B);
        }
        if (human) {
            const std::int64_t cap = human_club_wage_cap(person, *player, K);
            // Only a tenth of the excess over the cap survives: a ceiling of 50000 against a cap
            // of 30000 becomes 32000. This comes after the floor for known players, so a ceiling
            // lifted there is cut back as well.
            if (W > cap) W = cap + trunc_of(0.1 * static_cast<double>(W - cap));
        }
    }
    if (!player) return;
    const int cr = player->current_reputation, wr = player->world_reputation;
    // w is a whole number, so the fraction is lost at each step. Reordering the factors can
    // therefore shift the result slightly.
    auto scale = [&w](double factor) { w = trunc_of(static_cast<double>(w) * factor); };
    if (is_any(&club, {ITALY, ENGLAND, GERMANY, FRANCE, SPAIN})) {
        if (is_basque_only_club(&club)) scale(1.05);
        const TRANSFER_MARKET_SERVICES& market = service<TRANSFER_MARKET_SERVICES>();
        if (market.is_market_running()) {
            // The club's standing among shortlists against its own reputation, at least 1000 to
            // keep the divisor sound. Standing 7700 at reputation 7000 gives a factor of 1.1; a
            // lower standing than reputation changes nothing, and 1.2 is the most.
            const double q = static_cast<double>(market.get_shortlist_standing(club)) / std::max<std::int64_t>(R, 1000);
            scale(std::clamp(q, 1.0, 1.2));
        }
        // `own` is set only for a human manager's club when the caller gave no squad status. In
        // other cases `ending` is false, own_status is 0, and the smaller premiums below apply.
        const bool ending = own && person.club == club.id &&
                            DATE(own->end_date).days_since(game_state().today) < 200;
        const int own_status = own ? own->get_squad_status() : 0;
        const bool wanted = own_status == 1 || own_status == 2 || (own_status == 3 && cr > 5250);
        // The tests run from the strongest claim to the weakest and only the first match scales.
        // At reputation 7000 an ending contract brings 20 percent for world reputation above 5250,
        // while a longer one brings 10.
        if (R > 6250) {
            if (ending) {
                if (wr > 5250) scale(1.2);
                else if (cr > 7250) scale(1.1);
                else if (wanted) scale(1.05);
            } else {
                if (wr > 5250) scale(1.1);
                else if (cr > 6750) scale(1.05);
            }
        } else if (R > 4250) {
            if (ending) {
                if (cr > 6750) scale(1.05);
                else if (wanted) scale(1.02);
            } else if (cr > 7750) {
                scale(1.02);
            }
        }
    }
    const CHAIRMAN chairman = chairman_of(&club);
    if (chairman.data) {
        const int ambition = chairman.ambition();
        // Ambition 10 is neutral here: 5 gives a factor of 0.95 and 20 gives 1.1. A club whose
        // reputation exceeds the player's by 1250 or more skips the step.
        if (R < cr + 1250) scale(0.9 + ambition * 0.01);
        // Favourites gain one percent per point of ambition, on top of the step before: ambition
        // 15 gives 1.15.
        if (is_favourite_staff_of(&person, chairman.person) || is_club_favourite_staff(&person, &club))
            scale(1 + ambition * 0.01);
        const int thrift = chairman.thrift();
        // Thrift from 6 to 15 leaves the offer alone. Below that it rises by 5 percent, or by 10
        // under a manager who passes both tests; above it the offer loses 5 percent.
        if (thrift < 6) {
            const STAFF* manager = db().staff.get(club.manager);
            const NON_PLAYER* data = manager ? db().non_players.get(manager->non_player) : nullptr;
            scale(manager && data && manager->personal_87 > 15 && data->current_reputation > 7250 ? 1.1 : 1.05);
        } else if (thrift > 15) {
            scale(0.95);
        }
        if (!club.finance_class && chairman.investment_reach() > 15 && ambition > 15)
            scale(R < 2750 || cr < 7250 ? 1.05 : (R < 5750 ? 1.1 : 1.125));
    }
    // At least as wide as `human`, since the second question can only add clubs. It decides
    // whether the status steps below grant the rise kept for players above reputation 6750.
    const bool any_human = human || service<MANAGER_SERVICES>().is_human_managed_club(club, 1, 1, nullptr, 0);
    switch (K) {
    case 1: scale(1.25); break;
    // Without that rise, only a fifth of what exceeds 85000 is kept: 100000 becomes 88000.
    case 2:
        if (!any_human && cr > 6750) scale(1.25);
        else if (w > 85000 && (any_human || cr < 7750)) w = trunc_of((w - 85000) * 0.2 + 85000);
        break;
    case 3:
        if (!any_human && cr > 6750) {
            scale(1.25);
        } else {
            // The 55000 ceiling belongs to this branch alone; the branch with the rise has none of
            // its own.
            scale(0.95);
            w = std::min<std::int64_t>(w, 55000);
        }
        break;
    case 4:
        scale(!any_human && cr > 6750 ? 0.95 : 0.75);
        w = std::min<std::int64_t>(w, 37500);
        break;
    case 5:
        // Both formulas give 1920 at 3200, so there is no jump where they meet. Above that point
        // only 30 percent of the extra counts: 10000 becomes 3960.
        w = w > 3200 ? trunc_of((w - 3200) * 0.3 + 1920) : trunc_of(w * 0.6);
        w = std::min<std::int64_t>(w, 12500);
        break;
    case 6:
        // Same shape as status 5 with a steeper cut, meeting at 1600: 10000 becomes 2620.
        w = w > 3200 ? trunc_of((w - 3200) * 0.15 + 1600) : trunc_of(w * 0.5);
        w = std::min<std::int64_t>(w, 8250);
        break;
    // Reached by status 0xFF among others, which means that no status was given or found. The
    // offer then keeps its value.
    default: break;
    }
}

}  // namespace

// Compares the balance with limits that move with reputation. At reputation 6000 a club is rich
// above 20000000, secure above 9500000, insecure below -2250000 and bankrupt below -11500000. A
// null record, an unknown club and a national team count as OK.
std::int8_t FINANCE::get_financial_state(const CLUB_FINANCE* record) const
{
    if (!record) return FINANCE_OK;
    const CLUB* club = db().clubs.get(record->club_id);
    if (!club || is_national_team(club)) return FINANCE_OK;
    const std::int64_t b = record->balance;
    const std::int64_t r = club->reputation;
    // The stricter limit has to be tested first on each side, because a rich balance also passes
    // the test for secure and a bankrupt one the test for insecure.
    if (b > 2500 * r + 5000000) return FINANCE_RICH;
    if (b > 1000 * r + 3500000) return FINANCE_SECURE;
    if (b < -1500 * r - 2500000) return FINANCE_BANKRUPT;
    // The two formulas meet at reputation 5000, where both give -1250000. Above it the limit falls
    // four times as fast per point of reputation.
    if ((r < 5000 && b < -250 * r) || (r >= 5000 && b < 3750000 - 1000 * r)) return FINANCE_INSECURE;
    return FINANCE_OK;
}

// A change of -10 turns a budget of 200000 into 180000. The next calculate_budgets writes the
// budget anew, so the scaling does not outlive it.
void FINANCE::scale_wage_budget(CLUB_FINANCE* record, std::int8_t percent_change)
{
    if (!record) return;
    record->wage_budget = trunc32((100 + percent_change) * 0.01 * record->wage_budget);
}

// Rebuilds the record in a fixed order: wages of squad and staff, a filler for a thin squad, an
// addition by reputation, and last the budget, which reads the results of the others.
void FINANCE::calculate_budgets(CLUB_FINANCE* record)
{
    if (!record) return;
    CLUB* club = db().clubs.get(record->club_id);
    if (!club) return;
    const FINANCE_CONTRACT_SERVICES& contracts = service<FINANCE_CONTRACT_SERVICES>();
    record->wage_bill = 0;
    record->highest_wage = 0;
    int n = 0;
    for (int i = 0; i < 50; ++i) {
        const STAFF* person = db().staff.get(club->squad[i]);
        if (!person) continue;
        // Counted before the wage is looked up, so a member without a wage at this club still
        // fills a place when the squad is measured against 15.
        ++n;
        std::int32_t w = 0;
        if (!contracts.get_wage_with_club(*person, *club, &w)) continue;
        // -1 stands for a wage not yet known; without the estimate it would lower the bill by one.
        if (w == -1) w = contracts.estimate_wage_demand(*person, *club);
        // The loan part comes off before counting, so neither the bill nor the highest wage
        // includes it.
        w -= contracts.get_loan_wage(*person, *club);
        count_wage(w, record);
    }
    // Staff count with the wage of their main contract, and nothing is deducted for loans. Empty
    // places, where no person is found, are skipped.
    auto add_staff = [&](std::int32_t id) {
        const STAFF* person = db().staff.get(id);
        std::int32_t w = 0;
        if (person && contracts.get_main_contract_wage(*person, &w)) count_wage(w, record);
    };
    for (int i = 0; i < 5; ++i) add_staff(club->coaches[i]);
    for (int i = 0; i < 7; ++i) add_staff(club->scouts[i]);
    for (int i = 0; i < 3; ++i) add_staff(club->physios[i]);

    const std::int64_t r = club->reputation;
    // Each place short of 15 is charged at a notional wage, so a thin squad does not look cheap.
    // At reputation 6000 p is 4050, and 12 members add 3 * 4050 = 12150 for a professional club in
    // a nation of economy level 1.
    if (n < 15) {
        std::int64_t p;
        if (r > 4750) p = r - 1950;
        else if (r > 2250) p = trunc_of((r - 2250) * 0.5 + 550);
        else p = trunc_of(r * 0.25);
        if (club->professional_status != 1) p = trunc_of(p * 0.5);
        // A whole-number division: it needs a level other than zero and drops the remainder.
        if (nation_of(club)) p /= economy_level(club);
        record->wage_bill = static_cast<std::int32_t>(record->wage_bill + (15 - n) * p);
    }
    // A further sum growing with the square of reputation. At 6000 a professional club in England
    // or Italy adds 36000, and one elsewhere 14400.
    double t;
    const double r2 = static_cast<double>(r * r);
    if (club->professional_status == 1) {
        if (is_of(club, ENGLAND) || is_of(club, ITALY)) t = r2 * (r > 5250 ? 0.001 : (r > 3250 ? 0.0008 : 0.0006));
        else t = r2 * 0.0004;
    } else {
        t = r2 * (r > 3250 ? 0.0002 : 0.0001);
    }
    record->wage_bill = trunc32(record->wage_bill + t);
    // Must stay last: with no person given, get_wage_budget reads the finished bill and highest
    // wage but not the old budget.
    record->wage_budget = get_wage_budget(record, nullptr, 0xFF);
}

// Builds a ceiling W, a wanted wage w and a floor Y, then returns the smaller of W and w but at
// least Y. Without a person, W comes from the tables and the club's money; with one, from the
// stored budget and his present wage. A null record, an unknown club or professional status 3
// gives 0.
std::int32_t FINANCE::get_wage_budget(CLUB_FINANCE* record, const STAFF* person, std::uint8_t squad_status)
{
    if (!record) return 0;
    const CLUB* club = db().clubs.get(record->club_id);
    if (!club || club->professional_status == 3) return 0;
    const bool national = is_national_team(club) != 0;
    const std::int64_t R = club->reputation;
    // A debt makes t negative, which later raises the uncovered part of the bill and so lowers W.
    const std::int64_t t = trunc_of(static_cast<double>(record->balance) * 1.3);
    std::int64_t Y = 100;
    // This default stays in force for a person's offer and for a club without a nation; otherwise
    // it is replaced below.
    double n = 0.25;
    const int S = national ? 0 : get_financial_state(record);

    std::int64_t v = R / 50;
    const std::int64_t* T = wage_scale_top;
    const std::int64_t* F = wage_floor_top;
    // The nation picks the tables first. The state tests that follow may overrule the choice, so
    // the two blocks cannot be swapped.
    if (!nation_of(club) || is_any(club, {WALES, REPUBLIC_OF_IRELAND, NORTHERN_IRELAND, AUSTRALIA})) {
        T = wage_scale_small, F = wage_floor_standard;
    } else if (is_any(club, {JAPAN, SWEDEN, CROATIA, POLAND, NORWAY, UNITED_STATES, PORTUGAL, DENMARK, FINLAND, SCOTLAND,
                             GERMANY})) {
        T = wage_scale_middle, F = wage_floor_standard;
    } else if (is_of(club, FRANCE) || (club->finance_class && S < FINANCE_SECURE)) {
        T = wage_scale_large, F = wage_floor_standard;
    }
    if (S == 0) {
        if (R > 5750) v = (R - 6250) / 50 + 115, T = wage_scale_top, F = wage_floor_top;
    } else if (S == 1) {
        // Above 5250 this works out as plain R / 50, 120 at reputation 6000, and the gain lies in
        // the top tables. At or below it the score rises by 5 and the nation's tables stay.
        if (R > 5250) v = (R - 5250) / 50 + 105, T = wage_scale_top, F = wage_floor_top;
        else v += 5;
    } else if (S == 2) {
        if (R > 4750) v = (R - 4750) / 50 + 95, T = wage_scale_top, F = wage_floor_top;
        else v += 10;
    }
    // Taken before v is clamped: a v of 120 gives 5712, and the limit of 10000 takes hold from
    // 211.
    const std::int64_t X1 = std::min<std::int64_t>(trunc_of(v * 47.6), 10000);
    // Keeps v / 10 between 0 and 21, the valid steps of the 22-entry tables.
    v = std::clamp<std::int64_t>(v, 0, 210);

    // A human manager's club offers by the squad status of the contract the person holds with it.
    const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
    const bool human = person && managers.is_human_managed_club(*club, 0, 1, nullptr, 0);
    int K = squad_status;
    bool has_own_contract = false;
    STAFF_CONTRACT own_contract;
    // A status passed by the caller wins and no contract is looked up. Only 0xFF asks for the one
    // in his contract, and K stays at 0xFF if there is none.
    if (person && human && squad_status == 0xFF) {
        if (const STAFF_CONTRACT* found = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(*person, *club)) {
            own_contract = *found;
            has_own_contract = true;
            K = own_contract.get_squad_status();
        }
    }

    std::int64_t W = 0;
    if (person) {
        std::int32_t current = 0;
        const bool has_wage = service<FINANCE_CONTRACT_SERVICES>().get_wage_with_club(*person, *club, &current);
        // His present wage can lift the ceiling above the budget, up to twice the budget. With a
        // budget of 20000, a wage of 30000 gives 30000, one of 50000 gives 40000 and one of 10000
        // gives 20000.
        if (person->club == club->id && has_wage) W = std::min<std::int64_t>(current, 2LL * record->wage_budget);
        W = std::max<std::int64_t>(W, record->wage_budget);
        // Comes after the budget has set a lower bound, so for staff who are no players the cap of
        // the job prevails.
        if (person->non_player >= 0 && person->player < 0) W = std::min<std::int64_t>(W, job_wage_cap(person->club_job));
    } else {
        const NATION* nation = nation_of(club);
        if (nation) {
            const int s = football_strength(club);
            const int e = economy_level(club);
            // Strength 15 gives 0.75 at economy level 1 and 0.25 at level 3.
            n = static_cast<double>(s) / (20.0 * e);
            if (e == 1) {
                double m = 0.3;
                bool first_five = false;
                double cap = 1.0;
                if (is_any(club, {ENGLAND, ITALY, SPAIN, JAPAN})) m = 1, first_five = true;
                else if (is_of(club, UNITED_STATES)) m = 0.75, first_five = true;
                else if (is_any(club, {GERMANY, FRANCE, SCOTLAND, HOLLAND})) m = 0.65;
                else if (is_any(club, {BRAZIL, ARGENTINA, SWEDEN, BELGIUM, PORTUGAL})) m = 0.55;
                else if (is_any(club, {DENMARK, NORWAY, FINLAND})) m = 0.35, cap = 0.75;
                // A club large for its nation's strength gets a bigger share. With v 150, strength
                // 10 and m 0.65 the result is 0.975; the cap limits it, and max keeps the divisor
                // above zero.
                if (!first_five && v > 10 * s) m = std::min(static_cast<double>(v) / std::max(s, 1) * 0.1 * m, cap);
                n *= m;
            }
            const CLUB_COMP* division = db().comps.get(club->division);
            if (division) {
                const double d = division->reputation;
                const CLUB_COMP* last = db().comps.get(club->last_division);
                // After a move to a lesser division the floor averages both. With n 0.5, a drop
                // from 20 to 16 gives 5000 + 2560 = 7560, where the new division alone would give
                // 5120.
                if (last && last->reputation > division->reputation) {
                    const double l = last->reputation;
                    Y = trunc_of(1.25 * n * l * l * l) + trunc_of(1.25 * n * d * d * d);
                } else {
                    Y = trunc_of(2.5 * n * d * d * d);
                }
                Y = std::max<std::int64_t>(Y, 200);
            }
        }
        // The divisor shrinks as v grows and max holds it at 1 or more. With v 120 and n 0.5 this
        // is 864000 / 8 = 108000.
        const std::int64_t X = trunc_of(static_cast<double>(v * v * v) * n / std::max<std::int64_t>(1, (200 - v) / 10));
        // The part of the bill not covered by a 52nd of X and t. It turns negative when they cover
        // more than the bill, and W then exceeds the table's figure times n.
        const std::int64_t c = record->wage_bill - (X + t) / 52;
        W = trunc_of(std::max((T[v / 10] - c) * n, F[v / 10] * n));
        if (!national) {
            // The rises multiply. A W of 100000 in state 2, for an Italian club above 7750 with
            // finance class 0, goes to 110000, 115500 and 121275.
            if (S == 1) W = trunc_of(W * 1.05);
            if (S == 2) W = trunc_of(W * 1.1);
            if ((is_of(club, ITALY) || is_of(club, SPAIN)) && R > 7750) W = trunc_of(W * 1.05);
            if (is_of(club, ENGLAND) && R > 7750) W = trunc_of(W * 1.025);
            if ((is_of(club, ITALY) || is_of(club, SPAIN)) && R > 7750 && !club->finance_class) W = trunc_of(W * 1.05);
        }
    }

    std::int64_t B = 0;
    if (is_any(club, {ENGLAND, ITALY, SPAIN}) && R > 4750 && S >= 0) {
        const std::int64_t base = club->finance_class ? 1250 : 750;
        const std::int64_t top = club->finance_class ? 10000 : 6000;
        // For X1 6664 and finance class 0 the three formulas give 35484, 47312 and 59140 in turn.
        if (X1 < 5750 || S == 0) B = 6 * (X1 - base);
        else if (S == 1) B = 8 * X1 - top;
        else B = 10 * (X1 - base);
    }

    std::int64_t w = trunc_of(static_cast<double>(X1 * X1) * n * 0.0001 + record->highest_wage);
    if (person) {
        const double w0 = static_cast<double>(R * R) * 0.25 * 0.0001 + record->highest_wage;
        std::int32_t current = 0;
        const bool has_wage = service<FINANCE_CONTRACT_SERVICES>().get_wage_with_club(*person, *club, &current);
        // His wage is the starting point once it reaches w0; otherwise w0 is, which at reputation
        // 6000 is the club's highest wage plus 900.
        w = has_wage && current >= w0 ? current : trunc_of(w0);
        adjust_person_offer(*club, record, *person, K, human, has_own_contract ? &own_contract : nullptr, B, W, w);
    }
    // Pulls a low wanted wage a quarter of the way to B: 20000 against 40000 becomes 25000.
    // Persons skip this, as B has already acted on their ceiling.
    if (!person && w < B) w = trunc_of(0.75 * w + 0.25 * B);
    if (!person && !national) {
        if (is_any(club, {GERMANY, FRANCE})) {
            if (S == 1) w = trunc_of(w * 1.05);
            if (S == 2) w = trunc_of(w * 1.1);
        } else if (is_any(club, {ITALY, ENGLAND, SPAIN})) {
            if (S == 0 && R > 4250) w = trunc_of(w * 1.025);
            if (S == 1) w = trunc_of(w * 1.05);
            if (S == 2) w = trunc_of(w * 1.1);
        }
    }
    if (club->professional_status == 1) {
        w = std::max<std::int64_t>(w, 250);
        // A small club keeps a fifth of what exceeds 2100: 5000 becomes 2680.
        if (R < 2250 && w > 2100) w = trunc_of((w - 2100) * 0.2 + 2100);
    } else if (club->professional_status == 2) {
        // The cut comes before the small-club limit and the floor of 150 after both: 4000 becomes
        // 3000, then 1560.
        w = trunc_of(w * 0.75);
        if (R < 2750 && w > 1200) w = trunc_of((w - 1200) * 0.2 + 1200);
        w = std::max<std::int64_t>(w, 150);
    }
    // With w above Y, the return below can only yield Y or more, whichever of w and W is smaller.
    w = std::max(w, Y + 100);
    return static_cast<std::int32_t>(Y > W ? Y : std::min(w, W));
}

// Scales the job's cap by nation, division and financial state, then bounds it by the stored
// budget and by a range for the job. A null record, an unknown club or professional status 3 gives
// 0, and a national team gets the plain cap.
std::int32_t FINANCE::get_wage_limit(CLUB_FINANCE* record, int job)
{
    if (!record) return 0;
    const CLUB* club = db().clubs.get(record->club_id);
    if (!club || club->professional_status == 3) return 0;
    std::int64_t x = job_wage_cap(job);
    if (is_national_team(club)) return static_cast<std::int32_t>(x);
    const std::int64_t R = club->reputation;
    if (!nation_of(club)) {
        x = trunc_of(x * 0.25);
    } else {
        const int s = football_strength(club);
        const int e = economy_level(club);
        x = trunc_of(static_cast<double>(s) / (20.0 * e) * x);
        if (e == 1) {
            // Cuts only the part above the knee. With m 0.75 and knee 2500, 10000 becomes 8125.
            // When v exceeds ten times the strength m grows, and at 1 or more nothing is cut.
            auto bend = [&](double m, std::int64_t knee) {
                const std::int64_t v = R / 50;
                if (v > 10 * s) m = static_cast<double>(v) / std::max(s, 1) * 0.1 * m;
                if (x > knee) x = trunc_of((x - knee) * std::min(m, 1.0) + knee);
            };
            // The empty branch for Japan further down is needed: without it Japan would fall to
            // the last branch and lose 70 percent of what exceeds 750.
            if (is_any(club, {ENGLAND, ITALY, SPAIN})) {
                if (R > 7250) x = trunc_of(x * 1.05);
            } else if (is_of(club, JAPAN)) {
            } else if (is_of(club, UNITED_STATES)) {
                if (x > 1750) x = trunc_of((x - 1750) * 0.75 + 1750);
            } else if (is_any(club, {GERMANY, FRANCE, SCOTLAND, HOLLAND})) {
                bend(0.75, 2500);
            } else if (is_any(club, {SWEDEN, DENMARK, BELGIUM, PORTUGAL})) {
                bend(0.75, 1250);
            } else {
                bend(0.3, 750);
            }
        }
        // Reputation 5 leaves x as it is and 20 multiplies it by four. Without a division the step
        // is skipped.
        if (const CLUB_COMP* division = db().comps.get(club->division))
            x = trunc_of(division->reputation * x * 0.2);
    }
    switch (get_financial_state(record)) {
    case FINANCE_RICH: x *= 2; break;
    case FINANCE_SECURE: x = trunc_of(x * 1.5); break;
    case FINANCE_INSECURE: x = trunc_of(x * 0.95); break;
    case FINANCE_BANKRUPT: x = trunc_of(x * 0.75); break;
    default: break;
    }
    // Before the job's range on purpose of order: a budget of 1000 still gives job 5 its minimum
    // of 1750.
    x = std::min<std::int64_t>(x, record->wage_budget);
    switch (job) {
    case 5: x = std::clamp<std::int64_t>(x, 1750, 35000); break;
    case 6:
    // Jobs 6 and 7 start from the same 35000 as job 5 but end at 20000 at most.
    case 7: x = std::clamp<std::int64_t>(x, 500, 20000); break;
    case 8: x = std::clamp<std::int64_t>(x, 250, 7500); break;
    case 9: x = std::clamp<std::int64_t>(x, 125, 2000); break;
    case 10: x = std::clamp<std::int64_t>(x, 125, 1500); break;
    default: x = std::clamp<std::int64_t>(x, 125, 1000); break;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(x, 250000));
}
