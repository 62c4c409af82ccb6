// How much a player wants to play for a club: a base value times a chain of factors (likes, rivals, managers,
// his bond and squad status, the standing of the two clubs, the language, the distance, his time at his
// club), and last whether the club can pay what he asks.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/rating_inputs.h"
#include "code/services/service_slot.h"
#include "code/services/squad_status.h"
#include "code/transfer/club_standing.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

// What the rating reads of the player's contract with his present club, copied out once.
struct PRESENT_TERMS {
    // While false the other fields keep their defaults, and `end` means nothing; the rating tests
    // this before it uses the date.
    bool held = false;
    std::int32_t grievances = 0;
    int bond = 0;
    int happiness = 0;
    bool leaving = false;
    int listing = 0;
    int status = 0;
    std::int32_t wage = 0;
    DATE end;
};

// Gives the defaults for a null contract, so the caller can pass the result of a lookup that found
// none.
PRESENT_TERMS present_terms(const STAFF_CONTRACT* contract)
{
    PRESENT_TERMS terms;
    if (!contract) return terms;
    terms.held = true;
    terms.grievances = contract->grievances;
    terms.bond = contract->contentment;
    terms.happiness = contract->playing_time_satisfaction;
    terms.leaving = contract->leaving_agreed != 0;
    terms.listing = contract->listing_flags;
    terms.status = contract->get_squad_status();
    terms.wage = contract->wage;
    terms.end = contract->end_date;
    return terms;
}

bool human_first_team(const CLUB& club, int include_inactive)
{
    return service<MANAGER_SERVICES>().is_human_managed_club(club, include_inactive, 1, nullptr, 0);
}

// The distance rule of a loan: the rating a (the pull so far) against the distance between the grounds.
double loan_distance(double a, const CLUB& to, const CLUB* from, std::int32_t* reasons)
{
    const DATABASE_TABLES& t = database_tables();
    const STADIUM* to_ground = t.stadiums.get(to.stadium);
    const STADIUM* from_ground = from ? t.stadiums.get(from->stadium) : nullptr;
    const CITY* to_city = to_ground ? t.cities.get(to_ground->city) : nullptr;
    const CITY* from_city = from_ground ? t.cities.get(from_ground->city) : nullptr;
    // An unknown city counts like a distant one, with the same 1.3 and no reason bit.
    if (!to_city || !from_city) return a * 1.3;
    const double dx = to_city->position_x - from_city->position_x;
    const double dy = to_city->position_y - from_city->position_y;
    const double dist = 55 * std::sqrt(dx * dx + dy * dy);
    if (dist < 40) {
        *reasons |= 0x20000;
        return a * 2.9;
    }
    if (dist < 80) {
        // Falls in a straight line from 2.9 at 40 to 1.3 at 80, meeting the fixed values on both
        // sides without a jump. A distance of 55 gives 2.3.
        const double f = 4.5 - 0.04 * dist;
        if (f > 1.6) *reasons |= 0x20000;
        return a * f;
    }
    return a * 1.3;
}

// The loan pull of a player who wants to leave: the bigger the step up, the stronger, and the weaker the
// bigger a name he is already. Never below 1, so it never makes him less keen.
double loan_pull(const PLAYER& player, const STAFF& person, const CLUB& to, const CLUB& from)
{
    // Indexed by level, strongest pull first. A move up to a club of reputation 6000 is level 0,
    // or 1.5; if the player's current reputation is above 7250 it drops to level 2, or 1.25.
    static constexpr double factors[] = {1.5, 1.35, 1.25, 1.15, 1.1, 1.025};
    const int n = to.reputation;
    int level;
    if (n > from.reputation)
        level = n > 5750 ? 0 : n > 5250 ? 1 : n > 4250 ? 2 : n > 2750 ? 3 : 4;
    else
        level = to.nation == from.nation && is_listed_for_loan(&person, &from) ? 4 : 5;
    const int current = player.current_reputation;
    const int world = player.world_reputation;
    if (current > 7250) level += 2;
    else if (current > 6250 || world > 4750) level += 1;
    // The level can reach 7, from 5 plus 2, so it is held to the last entry.
    return factors[std::min(level, 5)];
}

}  // namespace

// Carries one running value r through the numbered steps, mostly by multiplying, and returns 0
// where the move is out of the question. Steps that read r itself, such as those for listed
// players, standing and wages, depend on their place in the order. The bits in `reasons` tell
// which factors weighed heavily; after an early return they cover only the steps already taken.
double SHORTLIST_MANAGER::rate_player_for_club(const STAFF& p, const CLUB& n, int with_wage_check, int loan, int s,
                                               std::int32_t* reasons, const BUYING_CLUB_TERMS* buying) const
{
    std::int32_t why = 0;
    // Every return below goes through here, so `reasons` is written even on a refusal and no
    // rating is negative.
    const auto done = [&](double rating) {
        if (reasons) *reasons = why;
        return std::max(rating, 0.0);
    };
    const DATABASE_TABLES& t = database_tables();
    const DATE today = game_state().today;

    // 1. Guards.
    const PLAYER* pl = t.players.get(p.player);
    const NATION* n_nation = t.nations.get(n.nation);
    const NATION* p_nation = t.nations.get(p.nation);
    if (!pl || !n_nation || !p_nation) return done(0);
    if (TRANSFER_MANAGER* market = get_transfer_manager(); market && market->is_transfer_arranged(p.id, nullptr)) return done(0);
    const std::vector<STAFF_RUNTIME_RECORD>& runtime = game_state().staff_runtime;
    // A person without an entry in the runtime table counts as having no flags.
    const int runtime_flags = has_id(runtime, p.id) ? int{at_id(runtime, p.id).flags} : 0;
    if (runtime_flags & 0x30) return done(0);

    const int age = p.age;
    const int adaptability = p.adaptability;
    const int ambition = p.personal_87;
    const int loyalty = p.personal_89[0];
    const int pressure = p.personal_89[1];
    const int professionalism = p.personal_89[2];
    const bool capped = p.international_caps > 0;
    const bool keeper = pl->goalkeeper_rating == 20;
    const int home_rep = pl->home_reputation;
    const int current_rep = pl->current_reputation;
    const int world_rep = pl->world_reputation;

    // 2. Weights of the standing terms.
    float kc = 0.5f + 0.05f * ambition;
    // With ambition 20 kc is 1.5 and kd is 1.2. Step 19 asks for kc above 1.2, which needs
    // ambition above 14 unless the status or grievance factors have raised it.
    float kd = 0.8f + 0.02f * ambition;
    const float ks = 1.4f - 0.025f * ambition - 0.025f * professionalism;

    // 3. Present club.
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const STAFF_CONTRACT* main = contracts.get_contract(p);
    const CLUB* k = main ? t.clubs.get(main->club) : nullptr;
    // Asked before the trial test, so a trial club without a known nation also ends here.
    if (k && !t.nations.get(k->nation)) return done(3.5);
    // A player on trial is handled as having no club from here on: no present terms, no rivalry
    // and no standing to compare.
    if (main && main->get_type() == contract_trial) k = nullptr;
    const PRESENT_TERMS ck = present_terms(k ? contracts.get_contract_with_club(p, *k) : nullptr);
    const std::int32_t g = ck.grievances;
    const bool own_club = k && k->id == n.id;
    const bool to_other = !own_club;

    // 4. Staying at his own club: he will extend.
    if (own_club && ck.held) {
        // Half the club's lead over his reputation, within limits. Club 7000 against player 5000
        // gives 1000, halved to 500 by the grievance bit; with loyalty 10 the upper limit is 1225.
        double x = (n.reputation - current_rep) / 2.0;
        if (g & 0x10) x /= 2;
        x = std::min(std::max(x, 0.0), 10.0 * loyalty + 1125);
        const int days_left = ck.end.days_since(today);
        // The window is 20 to 54 days and depends on his id, so players do not all extend on one
        // day while each gets the same answer every time. Id 40 gives 25 days.
        if ((g & 0x161A8) == 0 && days_left < p.id % 35 + 20 && (runtime_flags & 0x0F) == 0 &&
            current_rep + 20 * ambition < 25 * loyalty + 4250 + x)
            return done(3.5);
    }

    // 5. Base value.
    double r;
    if (own_club) {
        // At his own club the only grievance value let through is exactly 2; one more bit set with
        // it refuses.
        if (ck.held && g != 0 && g != 2) return done(0);
        r = 3.5;
    } else {
        if (refuses_same_language_move(k, ck.held, g, n)) return done(0);
        if (age < 16 && is_foreigner_for_nation(&p, n_nation, 1)) return done(0);
        r = 2.75;
        if (ck.held && ck.leaving) {
            // The nearer the end of his contract, the keener he is: 100 days gives 0.9 and r =
            // 2.475, while past 550 days the factor turns negative and `done` would lift the
            // result to 0.
            const double f = 1.1 - 0.002 * days_between(today, ck.end);
            if (f < 0.02 * pressure + 0.6) why |= 0x1;
            r = 2.75 * f;
        } else if (!k) {
            // Grows with the square of the days since he joined: 60 days adds 4 for r = 6.75, and
            // the limit of 12 is reached after about 104 days.
            const double y = days_between(p.club_joined, today);
            r = 2.75 + std::min(y * y / 900, 12.0);
        }
    }

    // 6. Loan pull of a player who wants to leave.
    if (loan && k && to_other && (g & 0x10)) r *= loan_pull(*pl, p, n, *k);

    // 7. Likes and dislikes of clubs.
    weigh_club_likes(p, n, &r, &why);
    if (k && is_disliked_club_of(&p, k)) {
        const int total = pressure + loyalty + professionalism;
        // The steadier his character, the less the dislike pushes him: a total of 30 gives 1.5,
        // one of 46 gives 1.25.
        r *= total > 45 ? 1.25 : total >= 26 ? 1.5 : 2.0;
        why |= 0x4;
    }
    if (k && is_favourite_club_of(&p, k) && !is_transfer_listed(&p, k) && !(ck.held && ck.leaving)) {
        r *= 0.5;
        why |= 0x8;
    }
    if (age > 34 && to_other && n.nation != p.nation) r *= 0.75;

    // 8. Nations and rivals.
    if (k && to_other) {
        // Kept at 1 or more because the rivalry factors divide by it.
        const int steady = std::max(loyalty, 1);
        if (is_glasgow_pair(n, *k)) {
            r *= 0.025 / steady;
            why |= 0x20;
        } else if (const double f = croatia_yugoslavia_factor(p, n, *k); f < 1) {
            // This branch and the one before it replace the ordinary rivalry tests, so those
            // penalties never come on top of them.
            r *= f;
            why |= 0x2;
        } else {
            // A negative ITALY is ruled out first, so it cannot match a club whose nation is also
            // negative.
            const bool italy = ITALY >= 0 && n.nation == ITALY;
            if (is_rival_club(*k, n)) {
                // With loyalty 10 this is 0.8 in Italy, too mild for the reason bit, and 0.02
                // elsewhere.
                const double rival = italy ? 1 - 0.02 * loyalty : 0.2 / steady;
                r *= rival;
                if (rival < 0.7) why |= 0x20;
            }
            if (service<COMPETITION_STANDING_SERVICES>().is_crucial_league_match(n, *k)) {
                // Applied on top of the rival factor when both hold.
                const double race = italy ? 1 - 0.02 * loyalty : 0.75 / steady;
                r *= race;
                if (race < 0.7) why |= 0x20;
            }
        }
    }

    // 9. Managers.
    const STAFF* n_manager = t.staff.get(n.manager);
    const STAFF* k_manager = k ? t.staff.get(k->manager) : nullptr;
    weigh_managers(p, n_manager, k_manager, !(ck.listing & contract_transfer_requested), &r, &why);

    // 10. Bond and status at the present club.
    int d;
    // From here d is the squad status that steps 11 and 15 judge, and h his satisfaction with
    // playing time; each of the three branches below must set both.
    int h;
    const STAFF_CONTRACT* held = ck.held ? contracts.get_contract_with_club(p, *k) : nullptr;
    if (held && own_club) {
        r *= 1 + 0.0025 * ck.bond;
        // The manager's own view counts only after 150 days in post; until then the status passed
        // in is used.
        d = in_post_over_150_days(n_manager) ? service<SQUAD_STATUS_CALLS>().assess_squad_status(p, *held) : s;
        h = ck.happiness;
    } else if (held) {
        // The opposite sign to staying: a bond of 40 multiplies by 1.1 at his own club and by 0.9
        // for a move.
        const double f = 1 - 0.0025 * ck.bond;
        r *= f;
        // A bad bond counts twice: at -40 the factor 1.1 becomes 1.21 in all.
        if (f > 1.01) r *= f;
        // The grievance bits raise what the standing terms weigh. With both 0x10 and 0x100 set kd
        // grows by 2.25.
        if (g & 0x10) kd *= 1.5f;
        if (g & 0x100) kd *= 1.5f;
        if (g & 0x1) kc *= 1.5f;
        if (f > 1.5 && !(ck.listing & contract_transfer_requested)) why |= 0x400;
        else if (f < 0.5) why |= 0x800;
        d = in_post_over_150_days(k_manager) ? service<SQUAD_STATUS_CALLS>().assess_squad_status(p, *held) : ck.status;
        // A transfer request lowers how he sees his place: 1 becomes 3, 2 and 3 become 4, and the
        // others 7.
        if (ck.listing & contract_transfer_requested) d = d == 1 ? 3 : d == 2 || d == 3 ? 4 : 7;
        h = ck.happiness;
    } else {
        // Without a present contract another club finds him at status 7, which multiplies r by 7
        // below, and at -100, which strengthens the loan mood.
        d = own_club ? s : 7;
        h = own_club ? 0 : -100;
    }

    // 11. Status multipliers.
    const bool prime = age >= 24 && age <= 31;
    const bool young_cap = age <= 31 && capped;
    if (own_club) {
        if (human_first_team(n, 0) && in_post_over_150_days(n_manager)) {
            // Under a long-serving human manager unhappiness worsens the status, where a higher
            // number is worse. A value of 20 turns status 1 into 3; 75 or more changes nothing.
            // With loyalty 10, anything under -60 gives 7 unless he is at 5 or 6.
            if (h < -50 - loyalty && d != 5 && d != 6) d = 7;
            else if (h < 0) d = std::max(d, 4);
            else if (h <= 49) d = std::max(d, 3);
            else if (h <= 74) d = std::max(d, 2);
        }
        // Good status makes staying attractive. Status 7 leaves 3.5 at 0.035, which all but rules
        // it out.
        switch (d) {
        case 1: r *= 1.2; break;
        case 3: r *= 0.9; break;
        case 4:
            r *= 0.85;
            if (prime) r *= 0.5;
            if (young_cap) r *= 0.5;
            break;
        case 5:
            r *= 0.75;
            if (young_cap) r *= 0.5;
            break;
        case 6:
            r *= 0.7;
            if (young_cap) r *= 0.25;
            break;
        case 7: r *= 0.01; break;
        default: break;
        }
    } else {
        if (human_first_team(n, 0)) {
            // A manager's value of 10 gives 0.75; without a manager it is 0.5. The reason bit is
            // set for values below 7.
            const double f = 0.5 + 0.025 * (n_manager ? n_manager->personal_89[0] : 0);
            r *= f;
            if (f < 0.675) why |= 0x20000000;
        }
        // The reverse of the table for his own club: the worse his place there, the stronger the
        // pull away. At status 4 a capped player of 24 to 31 gets 1.8 * 2 * 2 = 7.2.
        switch (d) {
        case 1:
        case 2:
            r *= d == 1 ? 0.65 : 0.75;
            if (g == 0) why |= 0x1000;
            break;
        case 3: r *= 0.9; break;
        case 4:
            r *= 1.8;
            why |= 0x2000;
            if (prime) r *= 2;
            if (young_cap) r *= 2;
            break;
        case 5:
            if (!loan) r *= 0.75;
            if (young_cap) r *= 2;
            break;
        case 6:
            r *= 1.1;
            if (young_cap) r *= 4;
            break;
        case 7:
            r *= 7;
            why |= 0x2000;
            break;
        default: break;
        }
    }

    if (to_other) {
        // 12. Offered status.
        const bool wants_out = (g & 0x10) != 0;
        // For a player who does not want out, the gains for 1, 2 and 3 are the inverses of 0.65,
        // 0.75 and 0.9 above, so the same status at both clubs cancels out: 0.75 * 1.3333 = 1.
        switch (s) {
        case 1:
            r *= wants_out ? 2.0 : 1.5384615384615383;
            if (wants_out) why |= 0x4000;
            // The changes to kc in this switch must come before it is copied into the two standing
            // requests below.
            kc *= 1.1f;
            break;
        case 2:
            r *= wants_out ? 1.6666666666666667 : 1.3333333333333333;
            if (wants_out) why |= 0x4000;
            kc *= 1.05f;
            break;
        case 3:
            if (!wants_out) r *= 1.1111111111111112;
            if (keeper) r *= 0.8;
            break;
        case 4:
            if (wants_out) {
                r *= 0.175;
                // Brings 0.175 back up to about 0.467 for someone who also has a non-player
                // record.
                if (t.non_players.get(p.non_player)) r *= 2.6666666666666665;
                else why |= 0x8000;
            } else {
                r *= keeper ? 0.15 : 0.375;
            }
            if (prime) r *= 0.5;
            if (young_cap) r *= 0.5;
            kc *= 0.8f;
            break;
        case 5:
            if (wants_out) {
                r *= 0.03333333333333333;
                why |= 0x8000;
            } else {
                r *= keeper ? 0.2 : 0.4;
            }
            if (young_cap) r *= 0.5;
            kc *= 0.67f;
            break;
        case 6:
            if (wants_out) {
                r *= 0.02;
                why |= 0x8000;
            } else {
                r *= keeper ? 0.1 : 0.15;
            }
            if (young_cap) r *= 0.25;
            kc *= 0.5f;
            break;
        case 7: r *= 0.002; break;
        default: break;
        }

        // 13. Standing of the buying club.
        STANDING_ASK ask;
        // The weights are copied by value, so they need their final amounts by this point.
        ask.side = STANDING_SIDE::player_buying;
        ask.continental_weight = kc;
        ask.division_weight = kd;
        ask.stadium_weight = ks;
        ask.grievances = g;
        ask.capped = capped;
        ask.loan = loan != 0;
        const CLUB_STANDING_FIGURES m = club_standing(*this, n, p, ask, buying);

        // 14. Language.
        const int level = language_level(p, n);
        // Refuses outright a player of 17 or under who would change continent without a good
        // command of the language.
        if (age <= 17 && level < 5 && p_nation->continent != n_nation->continent) return done(0);
        const double lf = language_factor(m.standing, level);
        r *= lf;
        if (lf < 0.6) why |= 0x10000;

        // 15. Where the move goes.
        const CLUB* registered = t.clubs.get(p.club);
        bool loan_ending = false;
        if (registered && registered->nation == n.nation) {
            if (loan) {
                // A contract at his present club with a status outside 1 to 4 gives 2.5, and a
                // known division there a further 3, so 7.5 together.
                double a = ck.held && (d < 1 || d > 4) ? r * 2.5 : r;
                if (k && t.comps.get(k->division)) a *= 3;
                r = loan_distance(a, n, k, &why);
                loan_ending = true;
            }
        } else if (is_foreigner_for_nation(&p, n_nation, 1)) {
            if (GERMANY >= 0 && n.nation == GERMANY) r *= 0.75;
            const NATION* manager_nation = n_manager ? t.nations.get(n_manager->nation) : nullptr;
            const bool compatriot = manager_nation && !is_foreigner_for_nation(&p, manager_nation, 1);
            if (loan) {
                // A manager from a nation where the player is no foreigner eases a loan abroad
                // from 0.08 to 0.45.
                r *= compatriot ? 0.45 : 0.08;
                why |= 0x40000;
                loan_ending = true;
            } else {
                const int both = adaptability + ambition;
                switch (s) {
                // With adaptability and ambition both 10, a compatriot manager gives 0.8 + 0.05 +
                // 0.2 = 1.05, any other 0.9. Status 1 has no case and passes unchanged.
                case 2: r *= compatriot ? 0.8 + 0.005 * adaptability + 0.02 * ambition : 0.7 + 0.01 * both; break;
                case 3: r *= compatriot ? 0.7 + 0.005 * adaptability + 0.02 * ambition : 0.6 + 0.01 * both; break;
                case 4: r *= compatriot ? 0.5 : 0.25; break;
                case 5: r *= compatriot ? 0.4 : 0.25 + 0.004 * both; break;
                case 6: r *= compatriot ? 0.2 : 0.025; break;
                default: break;
                }
                if (s >= 4 && s <= 6) why |= 0x80000;
            }
        } else if (loan) {
            if (k) r = loan_distance(r, n, k, &why);
            loan_ending = true;
        }
        if (loan_ending) {
            // For a listed player this works with the mood below: at h = -20 the two give 1.7 *
            // 1.3, at h = 50 only 1.0 * 0.25.
            if (is_listed_for_loan(&p, k)) r *= 1.5 - 0.01 * h;
            // The floor of 0.1 is reached at h = 60; without it a contented player's rating would
            // turn negative.
            const double mood = std::max(1 - 0.015 * h, 0.1);
            r *= mood;
            if (mood < 0.6) why |= 0x40000;
            // Loans suit those far from 28, or 33 for a keeper. An outfield player of 20 gets 8 /
            // 12 + 0.25 = 0.917, one of 28 only 0.25, and one of 33 about 0.417 because the years
            // above 28 count at 0.4.
            double x = keeper ? 33 - age : 28 - age;
            if (!keeper && x < 0) x *= 0.4;
            const double f = std::abs(x) / 12 + 0.25;
            r *= f;
            if (f < 0.6) why |= 0x40000;
        }

        // 16. Listed for a transfer.
        if (!loan && ((ck.held && ck.leaving) || is_transfer_listed_by_club(&p, k))) {
            r *= 2.5;
            // Lifts a low rating by at most 1 and never past 2: 0.5 becomes 1.5 and 1.4 becomes 2.
            if (r < 2 && (n.reputation > 6750 || (k && n.reputation > k->reputation))) r = std::min(r + 1, 2.0);
        }

        // 17. Time at his club; 18. the standing of the present club.
        double time = 1.0;
        int o;
        CLUB_STANDING_FIGURES present;
        if (!k) {
            r *= 1.75;
            // Stands in for a present club's standing, taken from his own reputations: an average
            // of 6000 gives 9000 - 5000 = 4000.
            o = static_cast<int>((home_rep + current_rep + world_rep) / 3 * 1.5 - 5000);
            // Set by hand because no standing is computed here, while the loan ratio in step 19
            // still reads it.
            present.nation_class = nation_class_of(p.nation);
        } else {
            if (!is_transfer_listed(&p, k) && !is_listed_for_loan(&p, k) && !(ck.held && ck.leaving)) {
                int y = days_between(p.club_joined, today);
                if (!loan) {
                    // With loyalty 10 and no grievance he will not hear of a move before 270 days
                    // at his club.
                    if (g == 0 && y < 15 * (loyalty + 8)) return done(0);
                    // With loyalty 10, 300 days stay 300 and give a time of 0.75; higher loyalty
                    // shrinks the days.
                    y = 20 * y / std::max(loyalty + 10, 1);
                } else {
                    // For a loan his satisfaction sets the pace: h = 50 multiplies the days by 10,
                    // and h = 100 by 0, which refuses the loan just below.
                    y = y * (20 - h / 5);
                }
                if (y <= 0) return done(0);
                time = 0.0025 * std::min(y, 400);
            }
            STANDING_ASK here;
            here.side = STANDING_SIDE::player_present;
            here.continental_weight = kc;
            here.division_weight = kd;
            here.stadium_weight = ks;
            here.grievances = g;
            here.has_contract = ck.held;
            here.capped = capped;
            here.loan = loan != 0;
            here.listed_by_club = is_transfer_listed_by_club(&p, k) != 0;
            present = club_standing(*this, *k, p, here);
            if (present.in_debt) why |= 0x40000000;
            o = present.standing;
            // Divided where the buying club's factor was multiplied: a poor language fit where he
            // is now makes leaving more attractive.
            r /= language_factor(o, language_level(p, *k));
        }

        // 19. Comparing the two standings.
        const CLUB_COMP* n_division = t.comps.get(n.division);
        if (!n_division || (RESERVE >= 0 && n.division == RESERVE)) r *= 0.1;
        else if (p.club == n.id && pl->morale > 10) r *= 0.1 * pl->morale;
        // A club 800 above the average of his three reputations gives 1.1. The average is taken in
        // whole numbers.
        double fit = 1 + 0.000125 * (n.reputation - (home_rep + current_rep + world_rep) / 3);
        const int mo = m.standing - o;
        // The first matching case wins, and mo is positive when the buying club stands higher. At
        // +1000 with ambition 10 the gap is about 1627, or 2500 with the 0x1 grievance. At -1000 a
        // player who wants out feels only -200; that curve meets the plain difference at -5000,
        // where its case ends.
        double gap;
        if (loan && ((g & 0x10) || is_listed_for_loan(&p, k)) && (age < 24 || age > 32) && n_division && k &&
            t.comps.get(k->division) && t.nations.get(k->nation))
            gap = mo * 0.5;
        else if ((g & 0x10) && mo < 0 && -mo < 5000)
            gap = -0.0002 * double(mo) * mo;
        else if (mo > 0)
            gap = mo * ((g & 0x1) ? 2.5 : 0.75 + 0.08771929824561403 * ambition);
        else if (s > 3)
            gap = mo * 1.5;
        else if (r <= 10)
            gap = mo;
        else {
            // The keener he already is, the less a step down counts: r = 50 gives 0.5 and scales
            // mo by 0.6.
            double a = r * 0.01;
            if (loan && o > 7000 && m.standing < 2000) {
                // A steep step down on loan softens that relief: from 8000 to 1500 with r = 50, e
                // is about 0.7 and a about 0.35, so mo is scaled by 0.75.
                const double e = 2 - double(0.0002f) * (o - m.standing);
                const double c = std::min(r, 50.0);
                a = e * c < 10 ? 0.1 : e * c * 0.01;
            }
            gap = mo * std::min(std::max(1.1 - a, 0.1), 1.0);
        }
        if (gap > 0 && time < 1) {
            // A short stay dampens a step up, less so when it is large. A gap of 1000 gives c =
            // 20, and a time of 0.75 then 0.8; from a gap of 5000 the factor is 1 whatever the
            // time.
            const double c = std::min(0.02 * gap, 100.0);
            const double f = (c + time * (100 - c)) * 0.01;
            r *= f;
            if (f < 0.6) why |= 0x100000;
        }
        // The gap counts in units of 6200: +3100 gives 1.5 and -3100 gives 0.5. The floor stops a
        // huge step down from turning the rating negative.
        double standing = std::max(1 + gap * 0.00016129032258064516, 0.001);
        if (g & 0x100) standing *= 1.5;
        double a = r * standing;
        const bool leaving_clear = !(ck.held && ck.leaving);
        // Captures by reference, so the second call sees `a` as it stands after the further
        // multiplications, not as in the first.
        const auto judge = [&](double low, double high) {
            if (standing >= low) {
                if (standing > high && kc > 1.2f && !present.continental_found && m.continental_found &&
                    (!k || k->reputation < 7500) && s >= 1 && s <= 3 && leaving_clear)
                    why |= 0x200000;
            } else if (kc > 1.2f && present.continental_found && !m.continental_found && a > 1.25 && d >= 1 && d <= 3 &&
                       leaving_clear) {
                why |= 0x400000;
            } else {
                why |= 0x800000;
            }
        };
        judge(0.6, 1.5);
        if (!loan) {
            // For a permanent move the standing counts squared, and cubed with the 0x1 grievance:
            // 1.5 becomes 2.25 or 3.375.
            a *= standing;
            if (g & 0x1) {
                a *= standing;
                judge(0.8, 2.0);
            }
            if (k) a *= nation_class_factor(p, n, *k, m, present, &why);
        } else {
            // For a loan below both his present club's standing and his own reputation the fit
            // shrinks too: mo = -1000 takes a fifth off it.
            if (o < current_rep && m.standing < o) fit = std::max(fit * (1 + 0.0002 * mo), 0.1);
            // The cast keeps the division out of whole numbers. A present class of 2 against 3
            // gives 4 / 9, about 0.44, low enough for the reason bit.
            const double ratio = double(present.nation_class * present.nation_class) / (m.nation_class * m.nation_class);
            a *= ratio;
            if (ratio < 0.6) why |= 0x1000000;
        }
        r = a * fit;
        if (fit < 0.6) why |= 0x800000;

        // 20. A young talent his club keeps near the end of its season.
        if (k && pl->potential_ability > 130 && pl->potential_ability > k->reputation / 60 && age < 26 && h > 0 && ck.held &&
            g == 0 && !ck.leaving && (!human_first_team(n, 1) || pressure > 15)) {
            // Reached only by a contented player under 26 without grievances. He is refused when
            // his contract outlasts the season and fewer than 150 days of it remain; if no season
            // end is found, he is rated as usual.
            DATE season_end;
            if (service<LEAGUE_SERVICES>().get_club_season_end(*k, &season_end) && ck.end.is_after(season_end) &&
                season_end.days_since(today) < 150) {
                // The top bit does not fit a signed 32-bit literal, hence the unsigned constant
                // and the cast.
                why |= static_cast<std::int32_t>(0x80000000u);
                return done(0);
            }
        }
    }

    // 21. Whether the club can pay what he asks.
    if (!with_wage_check || loan || r < 1.75) return done(r);
    const FINANCE_SERVICES& finances = service<FINANCE_SERVICES>();
    if (!finances.has_club_finance(n)) return done(0);
    double wage = service<SHORTLIST_RATING_INPUTS>().estimate_wage_demand(p, n, s, job_player);
    const double budget = static_cast<double>(finances.get_transfer_budget(n, &p, s));
    // His price for a lukewarm move: r = 3.5 asks the estimated wage, r = 1.75 twice as much, and
    // from about 3.9 upwards he settles for 0.9.
    const double u = std::max(3.5 / std::max(r, 0.1), 0.9);
    wage *= u;
    double bias = 0;
    if (ck.held) {
        // From 0 to 20, how ready he is to give way on money; below it is used as a weight out of
        // twenty.
        bias = (g & 0x100) ? 10 : 0;
        if (is_transfer_listed(&p, k)) bias += 10;
        if (h < 0) bias += 0.2 * std::abs(h);
        if (g != 0) bias -= 0.2 * ck.bond;
        bias = std::clamp(bias, 0.0, 20.0);
    }
    if (0.65 * wage > budget) return done(0);
    // Draws the demand towards the budget: 1000 against 800 with a bias of 10 becomes 900, and
    // with 20 it becomes 800.
    if (wage > budget) wage = ((20 - bias) * wage + bias * std::max(0.5 * wage, budget)) * 0.05;
    if (wage > budget && wage > 0) {
        // A demand still far beyond the budget leaves a token 0.1, not 0. Otherwise the shortfall
        // scales the rating: 800 / 900 keeps about 0.89 of it.
        if (budget / wage < 0.7) return done(0.1);
        r *= budget / wage;
        wage = budget;
    }
    if (!ck.held) return done(r);
    // At least 10, so the division by it below cannot fail.
    const double w = std::max(ck.wage, 10);
    // Turned round for his own club, where a demand below his present wage gives a ratio above 1.
    // A demand of 0 gives 11, which the limit of 10 below then catches.
    const double q = own_club ? (wage > 0 ? w / wage : 11.0) : wage / w;
    // The ratio works between 0.1 and 10. Under 1 the bias softens the loss: q = 0.5 with a bias
    // of 10 gives (10 * 0.5 + 10) * 0.05 = 0.75, then divided by u.
    if (q < 0.1) return done(r * ((20 - bias) * 0.1 + bias) * 0.05 / u);
    if (q > 10) return done(r * 10);
    if (q >= 1) return done(r * q);
    return done(r * ((20 - bias) * q + bias) * 0.05 / u);
}
