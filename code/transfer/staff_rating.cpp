// How much a person wants a non-playing job (chairman to physio) at a club: the player rating's pieces in the
// same order, with the step from his present job to the offered one in place of the squad status, and the
// club's wage limit for the job as the wage check.
#include <algorithm>
#include <cmath>

#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/database/national_sides.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/rating_inputs.h"
#include "code/services/service_slot.h"
#include "code/transfer/club_standing.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

bool is_manager_job(int job) { return job == job_manager || job == job_player_manager; }

// A manager now, at his club or of a national side.
bool manages_now(const STAFF& p)
{
    return is_manager_job(p.club_job) || is_manager_job(p.national_job);
}

// The guards of a job offer: true when the person is rated 0 for it.
bool ruled_out(const STAFF& p, const NON_PLAYER& np, const CLUB& n, int j)
{
    const DATABASE_TABLES& t = database_tables();
    if (p.club_job == job_media_pundit || p.national_job == job_media_pundit) return true;
    // The last human_slot_count rows of the staff table can be offered the manager's job and
    // nothing else: with 1000 rows and 10 slots, that is ids from 990 up.
    if (j != job_manager && p.id >= t.staff.size() - t.human_slot_count) return true;
    if (t.clubs.get(p.national_side) && p.national_job == job_manager) return true;
    const CLUB* own = t.clubs.get(p.club);
    if (j != 0) {
        // A sitting manager of some standing, by reputation or by ability, does not step down to a
        // lesser job.
        if (j != job_manager && manages_now(p) && (np.current_reputation > 4250 || np.current_ability > 100)) return true;
        if (j == job_physio && p.club_job != job_physio && p.club_job != job_unemployed) return true;
        // A player under another club's colours can be offered the three jobs named here; without
        // a current club this guard does not apply.
        if (j != job_manager && j != job_player_manager && j != job_player_coach && t.players.get(p.player) &&
            p.club_job == job_player && own && own->id != n.id)
            return true;
        if (j != job_physio && p.club_job == job_physio) return true;
    }
    // A club manager takes another kind of job just for a clear step up: a division of strictly
    // higher reputation and a club at least 750 above his own. From a club at 5000 the offer must
    // come from one at 5750 or more.
    if (j != job_manager && manages_now(p) && own) {
        const CLUB_COMP* own_division = t.comps.get(own->division);
        const CLUB_COMP* n_division = t.comps.get(n.division);
        if (own_division && n_division && own_division->reputation >= n_division->reputation) return true;
        if (n.reputation - 750 < own->reputation) return true;
    }
    if (n.reputation < 2750 && t.nations.get(n.nation)) {
        if (own && own->nation == n.nation) return true;
        if (is_foreigner_for_nation(&p, t.nations.get(n.nation), 1)) return true;
    }
    return false;
}

// The step from the present job h to another club.
double present_job_factor(int h, int j, const CLUB& n, bool has_club, int ambition, std::int32_t* why)
{
    const bool offered_manager = is_manager_job(j);
    switch (h) {
    case job_chairman: return 0.01;
    case job_managing_director:
    case job_general_manager:
    case job_director_of_football: return j == job_manager && n.reputation >= 6000 ? 0.5 : 0.01;
    case job_manager:
    case job_player_manager:
        if (!has_club) return 0.65;
        *why |= 0x4000000;
        return 0.45;
    case job_assistant_manager:
    case job_player_assistant_manager:
    case 7:
    case 14:
    case job_coach:
    case job_player_coach:
        if (offered_manager) *why |= 0x8000000;
        // The assistants and jobs 7 and 14 have fixed factors, while for coaches ambition decides:
        // at ambition 10 the factor is 1.3.
        return h == job_assistant_manager || h == job_player_assistant_manager ? 1.5
               : h == 7 || h == 14                                         ? 2.2
                                                                           : 0.8 + 0.05 * ambition;
    case job_scout:
    case job_physio:
        if ((j >= 5 && j <= 8) || (j >= 12 && j <= 15)) *why |= 0x8000000;
        return 1.0;
    // The less ambitious a retired player, the readier he is: ambition 4 gives 2.5 and 20 gives
    // 0.5. The max keeps an ambition of 0 from dividing by zero.
    case job_retired_player: return 10.0 / std::max(ambition, 1);
    // Any job not listed above lands here, job_unemployed among them, and is strongly drawn to an
    // offer.
    default: *why |= 0x8000000; return 10.0;
    }
}

// The foreign job factor of step 15; `compatriot` when the club's manager is of a nation he belongs to.
double foreign_job_factor(int j, bool compatriot)
{
    // A compatriot in charge softens the move for his staff, as with jobs 2 to 4, which get 0.85
    // in place of 0.25. Manager jobs skip this branch and get 0.3 either way.
    if (compatriot && !is_manager_job(j)) {
        if (j >= 2 && j <= 4) return 0.85;
        if (j == 6 || j == 13) return 0.75;
        if (j == 7 || j == 8 || j == 14 || j == 15) return 0.65;
        if (j == 9 || j == 10) return 0.5;
        return 0.01;
    }
    if (j >= 2 && j <= 4) return 0.25;
    if (is_manager_job(j)) return 0.3;
    if (j == 6 || j == 13) return 0.225;
    if ((j >= 7 && j <= 10) || j == 14 || j == 15) return 0.2;
    return 0.001;
}

}  // namespace

// The rating starts from a base value and is multiplied step by step, while `why` gathers reason
// bits alongside. Staying at his own club skips steps 10 to 18, so that rating rests on the base,
// likes, managers, bond and wage.
double SHORTLIST_MANAGER::rate_staff_for_club(const STAFF& p, const CLUB& n, int with_wage_check, int j,
                                              std::int32_t* reasons, const BUYING_CLUB_TERMS* buying) const
{
    std::int32_t why = 0;
    // Every exit goes through here, so `reasons`, when given, is filled on early exits too, with
    // the bits gathered up to that point. A negative rating becomes 0.
    const auto done = [&](double rating) {
        if (reasons) *reasons = why;
        return std::max(rating, 0.0);
    };
    const DATABASE_TABLES& t = database_tables();
    const DATE today = game_state().today;

    // 1. Guards (no person is barred by name).
    const NON_PLAYER* np = t.non_players.get(p.non_player);
    const NATION* n_nation = t.nations.get(n.nation);
    if (!np || !n_nation || !t.nations.get(p.nation)) return done(0);
    if (ruled_out(p, *np, n, j)) return done(0);
    const int ambition = p.personal_87;
    const int loyalty = p.personal_89[0];
    const int professionalism = p.personal_89[2];
    const bool offered_manager = is_manager_job(j);
    const PLAYER* pl = t.players.get(p.player);
    const int home_rep = np->home_reputation;
    const int current_rep = np->current_reputation;
    const int world_rep = np->world_reputation;

    // 2. Weights.
    const float kc = 0.5f + 0.05f * ambition;
    const float kd = 0.8f + 0.02f * ambition;
    const float ks = 1.4f - 0.025f * ambition - 0.025f * professionalism;
    const float wm = offered_manager ? 0.0f : 1.0f;

    // 3. Present club and job.
    const CLUB* k = t.clubs.get(p.club);
    int h = p.club_job;
    // Without a club, or when a national team is asking, his national side and job there stand in
    // as the present ones, unless he is merely a player for it.
    if (!k || is_national_team(&n)) {
        if (const CLUB* side = t.clubs.get(p.national_side); side && p.national_job != job_player) {
            k = side;
            h = p.national_job;
        }
    }
    if (k && !t.nations.get(k->nation)) return done(3.5);
    // The contract may be missing even when there is a present club. The values read from it then
    // fall back to 0, and later steps test `ck` before relying on it.
    const STAFF_CONTRACT* ck = k ? service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(p, *k) : nullptr;
    const std::int32_t g = ck ? std::int32_t{ck->grievances} : 0;
    const int bond = ck ? int{ck->contentment} : 0;
    const bool leaving = ck && ck->leaving_agreed != 0;
    const int listing = ck ? int{ck->listing_flags} : 0;
    const std::int32_t present_wage = ck ? std::int32_t{ck->wage} : 0;
    const bool own_club = k && k->id == n.id;

    // 4. Base value.
    double r;
    if (own_club) {
        r = 3.5;
    } else {
        if (refuses_same_language_move(k, ck != nullptr, g, n)) return done(0);
        r = offered_manager ? 2.25 : 1.5;
        const DATE start = game_state().game_start_date;
        // Time without a club makes him keener, counted from the later of game start and
        // p.club_joined. After 100 days with a current reputation of 4100 this adds 10000 / 5000 =
        // 2; the gain stops at 12.
        if (!k && !start.is_after(today)) {
            const DATE joined = p.club_joined;
            const DATE from = joined.is_after(start) ? joined : start;
            const double d = std::clamp(days_between(from, today), 0, 500);
            r += std::min(d * d / (current_rep + 900), 12.0);
        }
    }

    // 5. Likes of clubs.
    weigh_club_likes(p, n, &r, &why);
    if (k && is_disliked_club_of(&p, k)) {
        r *= 2;
        why |= 0x4;
    }
    if (k && is_favourite_club_of(&p, k)) {
        // Leaving a favourite club halves the rating. The milder 0.85 applies when the offering
        // club has professional status 1 and the present one does not.
        r *= k->professional_status == 1 || n.professional_status != 1 ? 0.5 : 0.85;
        if (ck && !leaving) why |= 0x8;
    }

    // 6. Nations and rivals.
    if (k) {
        const bool rival = is_rival_club(*k, n);
        // A move between clubs that are neither rivals nor meeting in a crucial match, or no move
        // at all, faces just the Croatia and Yugoslavia check.
        if (own_club || (!rival && !service<COMPETITION_STANDING_SERVICES>().is_crucial_league_match(n, *k))) {
            if (const double f = croatia_yugoslavia_factor(p, n, *k); f < 1) {
                r *= f;
                why |= 0x2;
            }
        } else {
            double a;
            double b;
            if (is_glasgow_pair(n, *k)) a = 0.5, b = 0.025;
            else if (ITALY >= 0 && n.nation == ITALY) a = 1.0, b = 0.016666666666666666;
            else if (!rival || n.division != k->division) a = 0.85, b = 0.025;
            else if (std::abs(n.reputation - k->reputation) > 1249) a = 0.8, b = 0.016666666666666666;
            else a = 0.75, b = 0.025;
            // Loyalty deepens the reluctance: with the last pair, loyalty 10 gives 0.5 and 20
            // gives 0.25. The Glasgow pair reaches 0 at loyalty 20.
            const double f = a - b * loyalty;
            r *= f;
            if (f < 0.7) why |= 0x20;
        }
    }

    // 7. Managers (not those of his own job: a manager's job has no manager over him).
    weigh_managers(p, offered_manager ? nullptr : t.staff.get(n.manager), k ? t.staff.get(k->manager) : nullptr, true, &r, &why);

    // 8. A player whose move is arranged.
    if (pl) {
        if (TRANSFER_MANAGER* market = get_transfer_manager(); market && market->is_transfer_arranged(p.id, nullptr)) {
            why |= 0x10000000;
            return done(0);
        }
    }

    // 9. Bond.
    if (ck) {
        if (own_club) {
            // The bond works in opposite directions: 100 multiplies his own club by 1.25 and any
            // other by 0.75. The reason bits below need a bond beyond 200 either way.
            r *= 1 + 0.0025 * bond;
        } else {
            const double f = 1 - 0.0025 * bond;
            r *= f;
            if (f > 1.5 && !(listing & contract_transfer_requested)) why |= 0x400;
            else if (f < 0.5) why |= 0x800;
        }
    }

    if (!own_club) {
        // 10. Present job; 11. offered job.
        r *= present_job_factor(h, j, n, k != nullptr, ambition, &why);
        const bool was_manager = is_manager_job(h);
        switch (j) {
        case 0: return done(0);
        case job_chairman: r *= 10; break;
        case job_managing_director:
        case job_general_manager:
        case job_director_of_football: r *= 1.1764705882352942; break;
        case job_manager:
        case job_player_manager:
            // This cancels the 0.45 that present_job_factor gave a manager with a club, so his net
            // factor for a like job is the 1.5 on the next line.
            r *= 2.2222222222222223;
            if (was_manager) r *= 1.5;
            break;
        default:
            if (j == job_assistant_manager || j == job_player_assistant_manager) r *= 0.5;
            else if (j == job_scout || j == job_physio) r *= (h == job_scout || h == job_physio ? 0.4 : 0.25) * (pl ? 0.25 : 1.0);
            else if (j == job_player || j >= job_retired_player) r *= 0.1;
            else r *= 0.4;
            // It stacks with the factor above: a manager offered a coaching job is cut to 0.4 *
            // 0.4 = 0.16.
            if (was_manager) r *= 0.4;
            break;
        }

        // 12. A manager who fears for his job.
        std::int16_t c[3] = {0, 0, 0};
        // The service call must stand before the sum, since it fills `c`. With loyalty and
        // determination totalling 10 the two figures must add up to less than 3000 for the boost.
        if (k && was_manager && service<SHORTLIST_RATING_INPUTS>().get_manager_confidence(*k, c) &&
            c[1] + 500 * (loyalty + p.determination) + c[0] < 8000)
            r *= 1.4;

        // 13. Standing of the club; 14. language.
        STANDING_ASK ask;
        // The same request is copied in step 17 with another side, so both clubs are measured by
        // equal weights and the two standings can be compared.
        ask.side = STANDING_SIDE::staff_buying;
        ask.continental_weight = kc;
        ask.division_weight = kd;
        ask.stadium_weight = ks;
        ask.manager_weight = wm;
        ask.caps = p.international_caps;
        ask.job = j;
        const CLUB_STANDING_FIGURES sc = club_standing(*this, n, p, ask, buying);
        const double lf = language_factor(sc.standing, pl ? language_level(p, n) : 10);
        r *= lf;
        if (lf < 0.6) why |= 0x10000;

        // 15. A job abroad.
        if (!k || (is_foreigner_for_nation(&p, n_nation, 1) && k->nation != n.nation)) {
            const STAFF* m = t.staff.get(n.manager);
            const NATION* m_nation = m ? t.nations.get(m->nation) : nullptr;
            r *= foreign_job_factor(j, m_nation && !is_foreigner_for_nation(&p, m_nation, 1));
        }

        // 16. Time at the present club; 17. its standing.
        double time = 1.0;
        CLUB_STANDING_FIGURES present;
        int sk;
        if (!k) {
            r *= 2.5;
            // With no club to measure, his own reputation sets the bar: an average of 4000 gives
            // 6000 - 5000 = 1000.
            sk = static_cast<int>((home_rep + current_rep + world_rep) / 3 * 1.5 - 5000);
            present.nation_class = nation_class_of(p.nation);
        } else {
            const std::int64_t y = days_between(p.club_joined, today);
            // He will not move before a minimum stay, 270 days at loyalty 10. The days are held in
            // 64 bits so that squaring them cannot overflow.
            if (y < 15 * (loyalty + 8)) return done(0);
            const std::int64_t settled = y * y / 20 / std::max(loyalty + 6, 1);
            if (settled <= 0) return done(0);
            // Loyal people settle more slowly. At loyalty 10, 270 days give 72900 / 20 / 16 = 227
            // and a time of 0.5675; at 400 he is fully settled with 1.
            time = 0.0025 * static_cast<double>(std::min<std::int64_t>(settled, 400));
            STANDING_ASK here = ask;
            here.side = STANDING_SIDE::staff_present;
            present = club_standing(*this, *k, p, here);
            sk = present.standing;
            // Dividing turns the language factor round: one below 1 at the present club makes
            // leaving more attractive.
            r /= language_factor(sk, pl ? language_level(p, *k) : 10);
        }

        // 18. Comparison.
        if (!t.comps.get(n.division) || (RESERVE >= 0 && n.division == RESERVE)) r *= 0.1;
        // Compares the offering club with his own average reputation: 2000 above gives 1.25, 2000
        // below gives 0.75.
        const double fit = 1 + 0.000125 * (n.reputation - (home_rep + current_rep + world_rep) / 3);
        double gap = sc.standing - sk;
        // Ambition stretches a step up, from 0.75 times at ambition 0 to about 2.5 times at 20. A
        // step down weighs half as much again for lesser jobs, while for a manager job a rating
        // over 10 shrinks it, to 0.6 at 50.
        if (gap > 0) gap *= 0.75 + 0.08771929824561403 * ambition;
        else if (!offered_manager) gap *= 1.5;
        else if (r > 10) gap *= std::min(std::max(1.1 - 0.01 * r, 0.1), 1.0);
        // A recent arrival is held back, less so the bigger the step up. A gap of 2500 gives c2 =
        // 50, and with time at 0.5 the factor is 100 / 150, or 0.67.
        if (gap > 0 && time < 1) {
            const double c2 = std::min(0.02 * gap, 100.0);
            const double f = (c2 + time * (150 - c2)) * 0.006666666666666667;
            r *= f;
            if (f < 0.6) why |= 0x100000;
        }
        // The chance to become a manager makes up for part of a drop in standing; an assistant
        // rated 5 feels 0.8 of it.
        if (!was_manager && offered_manager && gap < 0) {
            if (h == job_assistant_manager || h == job_coach || h == job_player_coach) gap *= std::max(1 - 0.04 * r, 0.4);
            else gap *= std::max(1 - 0.1 * r, 0.2);
        }
        // A gap of 4500 doubles the rating and one of -4500 would bring it to nothing, so the
        // floor keeps it just above 0.
        const double s = std::max(1 + gap * 0.00022222222222222223, 0.001);
        double a = r * s;
        if (s >= 0.6) {
            // The kc test asks for high ambition: 15 gives 1.25 and passes. These branches set
            // reason bits and leave the rating alone.
            if (s > 1.5 && kc > 1.2f && !present.continental_found && sc.continental_found && offered_manager && !leaving)
                why |= 0x200000;
        } else if (kc > 1.2f && present.continental_found && !sc.continental_found && a > 1.25 && was_manager && !leaving) {
            why |= 0x400000;
        } else {
            why |= 0x800000;
        }
        if (k) a *= nation_class_factor(p, n, *k, sc, present, &why);
        r = a * fit;
        if (fit < 0.6) why |= 0x800000;
    }

    // 19. The wage check.
    if (!with_wage_check || r < 1.75) return done(r);
    const FINANCE_SERVICES& finances = service<FINANCE_SERVICES>();
    if (!finances.has_club_finance(n)) return done(0);
    const SHORTLIST_RATING_INPUTS& inputs = service<SHORTLIST_RATING_INPUTS>();
    // The keener he is, the less he asks: a rating of 1.75 doubles the estimated demand, and from
    // about 3.9 up it is cut to 0.9 of the estimate.
    const double u = std::max(3.5 / std::max(r, 0.1), 0.9);
    const double wage = inputs.estimate_wage_demand(p, n, 255, j) * u;
    const double limit = inputs.get_wage_limit(n, j);
    double rated = r;
    double w = wage;
    // A demand over the limit lowers the rating in proportion: 2000 against a limit of 1500 turns
    // 4 into 3. The capped wage is what the comparison below uses.
    if (wage > limit && wage > 0) {
        rated = r * limit / wage;
        w = limit;
    }
    if (!ck) return done(rated);
    // The floor of 10 avoids dividing by a zero wage.
    const double q = w / std::max(present_wage, 10);
    if (q < 0.1) return done(rated);
    if (q > 10) return done(rated * 10 / u);
    // A raise lifts the rating: from 1000 to 1500 with u at 0.9 multiplies it by 1.5 / 0.9, about
    // 1.67. The ratio counts up to 10, and a lower wage than now brings no further cut.
    if (q >= 1) return done(rated * q / u);
    return done(rated);
}
