// The two wage models: the default weekly wage of a contract and the weekly wage a person asks for. Both
// walk the same steps (job base, status, reputation, the club's size and nation, limits) and differ where
// the `demand` flag says.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/random.h"
#include "base/report.h"
#include "code/contract/contract_context.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/database/squad_checks.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"

using namespace contract_detail;

namespace {

// A global id below 0 matches nothing. Without this test a nation of -1, used when there is no
// club, would equal a global that is also -1.
bool is(std::int32_t id, std::int32_t global) { return global >= 0 && id == global; }

// A soft cap: only the part above the threshold is scaled. damp(12000, 10000, 0.25) gives 10500.
float damp(float w, float threshold, float factor) { return w > threshold ? (w - threshold) * factor + threshold : w; }

// One level per 500 points of reputation, starting at 1: 5750 gives 12.
int level_of(const CLUB& club) { return club.reputation / 500 + 1; }

// The question put to the model. It only borrows the person and the club, so both must outlive the
// call.
struct WAGE_INPUT {
    const STAFF& person;
    const CLUB* club;
    // When set, final_limits holds a player's wage to the club's budget for him.
    int budget_flag;
    // 255 asks assess_status to choose one.
    int status;
    // The job on offer. It changes only some base figures; the job that picks the branch of the
    // model comes from PERSON_VIEW.
    int job_considered;
    int kind;
    bool demand;
};

struct PERSON_VIEW {
    const PLAYER* player = nullptr;
    const NON_PLAYER* non_player = nullptr;
    const STAFF_CONTRACT* main = nullptr;
    const CLUB* current = nullptr;  // CC: his main contract's club unless it is a trial
    // The person's place in the staff table as a fraction from 0 towards 1. It gives people a
    // small individual spread that stays the same from call to call while the table's size does.
    float u = 0;
    int level = 1;
    int job = 9;
    int age = 0;
    int loyalty = 0;
    int ambition = 0;
};

PERSON_VIEW view_person(const WAGE_INPUT& in)
{
    PERSON_VIEW v;
    const STAFF& p = in.person;
    v.player = player_of(p);
    v.non_player = non_player_of(p);
    v.main = service<CONTRACT_MANAGER_SERVICES>().get_contract(p);
    if (v.main && v.main->get_type() != contract_trial) v.current = club_of(v.main->club);
    const std::int32_t people = db().staff.count;
    v.u = people > 0 ? static_cast<float>(p.id) / static_cast<float>(people) : 0.0f;
    v.age = p.age;
    v.loyalty = p.personal_89[0];
    v.ambition = p.personal_87;
    if (in.club) {
        v.level = level_of(*in.club);
        // For a person with a current club, a club of professional status 2 is held to levels 1 to
        // 4: a reputation of 3000 gives 4 where level_of gives 7.
        if (v.current && in.club->professional_status == 2) v.level = std::clamp(in.club->reputation / 500, 1, 4);
    } else if (v.player) {
        // With no club to price for, his own world reputation sets the level, with 1 as the least
        // so later divisions by level hold.
        v.level = std::max(1, v.player->world_reputation / 500);
    } else if (v.non_player) {
        v.level = std::max(1, v.non_player->world_reputation / 500);
    } else {
        v.level = 1;
    }
    // The first match wins. A club job backed by a non-trial contract comes before a national job,
    // which comes before a club job without one; a player with neither job gets 11, and 9 is the
    // last resort. This choice decides between the player and non-player models.
    if (v.current && p.club_job != 0) v.job = p.club_job;
    else if (p.national_side >= 0 && p.national_job != 0) v.job = p.national_job;
    else if (p.club_job != 0) v.job = p.club_job;
    else if (v.player) v.job = 11;
    else if (p.national_job != 0) v.job = p.national_job;
    else v.job = 9;
    return v;
}

bool is_player_job(int job) { return job == 11 || job == 12 || job == 13 || job == 15; }

// Step 2: the wage of a non-playing job.
float non_player_wage(const WAGE_INPUT& in, PERSON_VIEW& v)
{
    const STAFF& p = in.person;
    int level = v.level;
    // A bigger present club lifts the level he is priced at. Only if it does not can his national
    // side lift it, and not when his national job is 11.
    if (v.current && level_of(*v.current) > level) {
        level = level_of(*v.current);
    } else if (v.non_player && p.national_job != 11) {
        if (const CLUB* side = club_of(p.national_side); side && level_of(*side) > level) level = level_of(*side);
    }
    float k = 0, m = 0;
    switch (v.job) {
    case 5: k = 2.5e-8f; m = 25000; break;
    case 6: case 7: k = 1e-8f; m = 10000; break;
    case 8: k = 5e-9f; m = 5000; break;
    case 9: case 10: k = 1e-9f; m = 1000; break;
    // Jobs without their own figures get a flat 1000 and skip the level and the limits below.
    default: return 1000;
    }
    float b;
    if (v.non_player) {
        const float r = static_cast<float>(v.non_player->current_reputation);
        // The wage grows with the cube of reputation. In job 5 a reputation of 5000 gives 3125,
        // and at level 12 the next step makes that 12 * 3125 / 4 = 9375.
        b = r * r * r * k;
    } else {
        // Without non-player data there is no reputation to use, so the spread u varies the figure
        // between one and five times its base.
        b = (4 * v.u + 1) * m * 0.0001f;
    }
    float w = static_cast<float>(level) * b * 0.25f;
    const bool other_club = v.current && (!in.club || v.current->id != in.club->id);
    // Counts as stepping down unless the level is at least three above his present club: from
    // level 8, a level of 10 still counts and 11 does not.
    const bool stepping_down = other_club && in.club && level < level_of(*v.current) + 3;
    const bool plain_job = in.job_considered != 6 && in.job_considered != 11;
    auto second_half = [&] {
        // A jump, not a cap: 25000 stays, while anything above it becomes 150000.
        if (plain_job && w > 25000) w = 150000;
    };
    switch (v.job) {
    case 5:
        if (w < 750) w = 750;
        else if (w > 25000) w = 150000;
        break;
    case 6:
        if (w < 500) w = 500;
        if (other_club) {
            // At another club a plain job or a step down sets 150000 outright. Otherwise wages
            // below 2500 gain 35 percent, so 2000 becomes 2700.
            if (plain_job || stepping_down) w = 150000;
            else if (w < 2500) w *= 1.35f;
        } else {
            second_half();
        }
        break;
    case 7:
        if (w < 500) w = 500;
        if (stepping_down) w = 150000;
        else second_half();
        break;
    case 8:
        w = std::clamp(w, 275.0f, 5000.0f);
        // Comes after the clamp, which would otherwise pull the figure back to 5000.
        if (stepping_down && plain_job) w = 150000;
        break;
    case 9: w = std::clamp(w, 250.0f, 1000.0f); break;
    case 10: w = std::clamp(w, 200.0f, 1000.0f); break;
    default: break;
    }
    return w;
}

// Step 4: the squad status, assessed when asked for.
int assess_status(const WAGE_INPUT& in, const PERSON_VIEW& v)
{
    // A given status passes through, and so does 255 when there is no club or no player data to
    // judge by.
    if (in.status != 255 || !in.club || !v.player) return in.status;
    const float club_rep = in.club->reputation;
    const int cur = v.player->current_reputation;
    // Compares current reputation with the club's, under age limits. At a club of 6000 a player of
    // 22 with 4600 beats 4500 and gets 2, and one of 18 with 3100 gets 4. Anyone over 24 who
    // misses the first two tests gets 4, and status 3 is never given.
    if (cur > club_rep && v.age >= 24 && v.age <= 33) return 1;
    if (cur > 0.75f * club_rep && v.age >= 21) return 2;
    if ((cur > 0.5f * club_rep && v.age >= 17) || v.age > 24) return 4;
    // Potential of 100 counts as 5000, so it gives 5 at a club of 6000, where the mark is 4500.
    return v.player->potential_ability * 50 > 0.75f * club_rep ? 5 : 6;
}

// Step 5: the base wage of a player.
float player_base(const WAGE_INPUT& in, const PERSON_VIEW& v, int status)
{
    const PLAYER& pl = *v.player;
    const int cur = pl.current_reputation, world = pl.world_reputation;
    const bool d = in.demand;
    // Not yet a wage: player_wage multiplies it by the square of a reputation figure. A base of
    // 50000 at a figure of 7000 comes to 24500. The order of the tests matters, as kind 3,
    // late-career coaching jobs and youth statuses are settled before position.
    float b;
    if (d && in.kind == 3) b = 85000;
    else if ((in.job_considered == 13 || in.job_considered == 15) && v.age > 35) b = 10000;
    else if ((status == 5 || status == 6) && cur < 2500) b = d ? 9350 : 8500;
    else if ((status == 5 || status == 6) && cur < 6250) b = d ? 11000 : 10000;
    else if (pl.striker_rating >= 15) {
        if (d) b = cur > 6750 && v.age < 31 ? (v.loyalty < 15 ? 82500 : 70000) : 55000;
        else b = cur > 6750 ? (v.loyalty < 15 ? 65000 : 55000) : 50000;
    } else if (pl.defensive_midfielder_rating < 15 && pl.midfielder_rating < 15 && pl.attacking_midfielder_rating < 15) {
        // Reached when neither attack nor midfield rates 15, which leaves goalkeepers, defenders
        // and players with no strong position.
        if (pl.goalkeeper_rating == 20) {
            if (d) b = world > 7250 && v.loyalty < 3 && v.age < 34 ? 37500 : 22000;
            else b = world > 7750 && v.loyalty < 3 ? 25000 : 20000;
        } else if (d) {
            b = pl.sweeper_rating < 15 && pl.defender_rating < 15 ? 27500
                : (cur > 7500 && v.loyalty < 6 && v.age < 33 ? 50000 : 27500);
        } else {
            b = pl.sweeper_rating < 15 && pl.defender_rating == 0 ? 25000 : (world > 7500 && v.loyalty < 6 ? 30000 : 25000);
        }
    } else {
        if (d) b = cur > 7250 && v.age < 31 ? (v.loyalty < 14 ? 67750 : 60000) : 44000;
        else b = cur > 7250 ? (v.loyalty < 14 ? 52500 : 45000) : 40000;
    }
    // The star's uplift for a move upward.
    if (d) {
        // A move counts as upward unless the club is below 5750 in reputation, or its nation below
        // 12 in standing, and he already plays there or in the same nation. No club at all also
        // counts as upward.
        bool upward = true;
        if (in.club) {
            const NATION* n = nation_of(in.club->nation);
            if (n && (in.club->reputation < 5750 || n->standing < 12)) {
                const CLUB* his = club_of(in.person.club);
                if (his && (his->id == in.club->id || his->nation == in.club->nation)) upward = false;
            }
        }
        // Loyalty raises the reputation needed and ambition lowers it: loyalty 10 and ambition 15
        // need more than 5750 + 250 - 150 = 5850.
        if (upward && v.age >= 19 && v.age <= 31 && world > 25 * v.loyalty + 5750 - 10 * v.ambition) {
            if (pl.goalkeeper_rating == 20) b = std::max(b, 75000.0f);
            else b = std::max(b, world > 7250 ? 92500.0f : 75000.0f);
        }
    }
    if (new_transfer_system_in_force() && b > 11000 && in.club && is_major_league_club(in.club)) {
        if (cur > 6750) b *= v.loyalty <= 1 ? 1.15f : v.loyalty <= 5 ? 1.125f : 1.1f;
        else if (cur > 4250) b *= 1.025f;
    }
    return b;
}

// Steps 6 and 7: the reputation figure and the caps.
float player_wage(const WAGE_INPUT& in, const PERSON_VIEW& v, float b)
{
    const PLAYER& pl = *v.player;
    const STAFF& p = in.person;
    const int cur = pl.current_reputation, home = pl.home_reputation, world = pl.world_reputation;
    int r = std::max({cur, home, world});
    // When asking for a wage, a player little known in the world has the part of his best
    // reputation above 3250 cut to a fifth: 5250 becomes 3650.
    if (in.demand && world < 1750 && r > 3250) r = 3250 + static_cast<int>(0.2f * static_cast<float>(r - 3250));
    if (in.demand && (b == 75000 || b == 92500)) r = std::max(r, 7250);
    // A weighted mean in which the best reputation counts four times, plus a personal shift from
    // -4 to about 4. Reputations of 6000, 6000 and 5000 with abilities 140 and 130 give 54500 / 9
    // = 6055 before the shift.
    int q = (home + cur + world + 4 * r + 50 * (pl.potential_ability + pl.current_ability)) / 9 +
            static_cast<int>(8 * v.u - 4);
    if (in.club) {
        const NATION* own = nation_of(p.nation);
        const NATION* target = nation_of(in.club->nation);
        if (own && target && own->region != target->region) {
            const NATION* current_nation = v.current ? nation_of(v.current->nation) : nullptr;
            // A move to a region that is neither his own nor that of his current club raises the
            // figure by 5 percent, or to 1500 if it is lower.
            if (!v.current || !current_nation || current_nation->region != target->region)
                q = q < 1500 ? 1500 : static_cast<int>(1.05f * static_cast<float>(q));
        }
    }
    // The personal shift can take a very low figure below zero, and squaring would turn -4 into
    // 16.
    q = std::max(q, 1);
    // With a base of 40000 and a figure of 6055 this gives about 14665. The floor of 175 on the
    // next line comes before the economy factor, so the wage can still fall to 87.5.
    float w = b * static_cast<float>(q) * static_cast<float>(q) * 1e-8f;
    w = std::max(w, 175.0f);

    // The nation of his current club decides the economy class, then his own nation. In between, a
    // player asking with a world reputation above 4250 and no such club is priced at class 1.
    // Class 1 pays in full, 2 pays three quarters and the rest half.
    int tier = 3;
    const NATION* tier_nation = v.current ? nation_of(v.current->nation) : nullptr;
    if (tier_nation) tier = tier_nation->economy_class;
    else if (in.demand && world > 4250) tier = 1;
    else if (const NATION* own = nation_of(p.nation)) tier = own->economy_class;
    if (tier == 2) w *= 0.75f;
    else if (tier != 1) w *= 0.5f;

    const float level = static_cast<float>(v.level);
    if (in.club && in.club->reputation != 0) {
        // Compares him with the club's standing, held to 15 percent either way. At a club of 6000,
        // level 13, a player of 5200 has 5200 / 6500 = 0.8, which becomes 0.85.
        float f = in.club->reputation < 2500 ? cur * 0.0004f : static_cast<float>(cur) / (level * 500);
        w *= std::clamp(f, 0.85f, 1.15f);
    }
    // Below level 15 the cap is hard: level 8 allows at most 20000 and level 12 at most 33000.
    if (v.level < 10) {
        w = std::min(w, 2500 * level);
    } else if (v.level < 15) {
        w = std::min(w, 2750 * level);
    } else {
        // Without a club n is -1, which matches no nation, so the club is not read in the branch
        // below.
        const std::int32_t n = in.club ? in.club->nation : -1;
        if (is(n, ENGLAND) || is(n, SPAIN) || is(n, ITALY)) {
            // A soft cap in these three nations: for a demand at level 16 with a finance class
            // set, 100000 passes the threshold of 84000 and becomes 85600.
            if (in.club->finance_class != 0) w = damp(w, (in.demand ? 5250 : 3250) * level, 0.1f);
            else w = damp(w, (in.demand ? 7500 : 5000) * level, 0.1f);
        } else if (in.demand) {
            w = damp(w, 3250 * level, 0.1f);
        } else {
            w = std::min(w, 3250 * level);
        }
    }
    float cap;
    if (in.demand) {
        // The first position rated 20 sets the cap, strikers first, so a player strong in several
        // gets the highest.
        cap = pl.striker_rating == 20 ? 150000
              : (pl.attacking_midfielder_rating == 20 || pl.midfielder_rating == 20 || pl.defensive_midfielder_rating == 20) ? 125000
              : pl.defender_rating == 20 ? 100000 : 80000;
    } else {
        cap = pl.striker_rating == 20 ? 85000
              : (pl.attacking_midfielder_rating == 20 || pl.midfielder_rating == 20) ? 75000
              : pl.defensive_midfielder_rating == 20 ? 65000
              : pl.defender_rating == 20 ? 50000 : 40000;
    }
    if (new_transfer_system_in_force() && in.club && is_major_league_club(in.club) && cur > 7250 && (in.demand || w > 11000))
        cap *= 1.1f;
    // A fifth of the part above the cap remains: a demand of 180000 from a striker with a cap of
    // 150000 becomes 156000.
    w = damp(w, cap, 0.2f);

    // A player without a club is priced by the days since club_joined. At 30 days the factor is
    // exactly 1, sooner it is above 1, and it never falls below 0.2.
    if (p.club < 0) {
        const DATE joined = p.club_joined;
        int d = today().days_since(joined);
        if (in.demand) d = std::min(d, 250);
        if (check_club_season_dates(in.club)) d += 60;
        float days = static_cast<float>(d);
        // When he is asking, days after the 30th count a fifth: 130 days become 50, a factor of
        // 0.75, where the default wage would already be at 0.2.
        if (in.demand && days > 30) days = (days - 30) * 0.2f + 30;
        const int club_rep = in.club ? in.club->reputation : 0;
        const bool keeps = v.age >= 33 && p.international_caps != 0 && pl.work_rate + p.determination <= 30 &&
                           p.id % 15 != 0 && club_rep <= 4500;
        if (!keeps) w *= std::max(0.2f, 1.375f - 0.0125f * days);
    }
    return w;
}

// Step 8: the value of the squad status at the club.
float status_value(const WAGE_INPUT& in, const PERSON_VIEW& v, int status, float w)
{
    const CLUB& club = *in.club;
    const float rep = club.reputation;
    const float k = club.professional_status == 1 ? 0.00017f : rep > 2250 ? 0.00012f : 0.0001f;
    // The sixth power makes status worth little at small clubs. At professional status 1 a
    // reputation of 3000 gives about 0.02, 5000 about 0.38, and from about 5900 it stays at 1.
    const float y = std::min(1.0f, std::pow(k * rep, 6.0f));
    const bool young = v.age < 20;
    const bool major = v.age >= 24 && is_major_league_club(&club);
    float g = 0;
    switch (status) {
    case 1: g = young ? 0.6f : major ? 1.5f : 1.25f; break;
    case 2: g = young ? 0.3f : major ? 1.0f : 0.6f; break;
    case 3: g = young ? 0.25f : major ? 0.6f : 0.3f; break;
    case 4: g = young ? 0.1f : major ? 0.3f : 0.15f; break;
    case 5: g = 0.05f; break;
    case 6: g = 0.02f; break;
    // Other statuses leave here, which also keeps the index into the factor table below within 1
    // to 6.
    default: return w;
    }
    float value = 3 * rep * y * g;
    // Closes half the gap and never lowers the wage. Status 2 at 26 in a major league club of 7000
    // is worth 21000, so 15000 becomes 18000.
    if (w < value) w = (w + value) / 2;
    if (status == 3 && young) {
        value = 3 * rep * y * 0.3f;
        if (w < value) w = (w + value) / 2;
    }
    if (v.main && (v.main->grievances & 0x10)) {
        static const float factors[] = {1, 0.67f, 0.67f, 0.85f, 2.5f, 3.5f, 7.5f};
        // Grievance bit 0x10 makes statuses 1 to 3 cheaper and 4 to 6 much dearer, up to 7.5 times
        // for 6.
        w *= factors[status];
    }
    return w;
}

// Step 9: the nation table.
float nation_adjustment(const WAGE_INPUT& in, const PERSON_VIEW& v, float w)
{
    const CLUB& club = *in.club;
    const NATION* n = nation_of(club.nation);
    if (!n) return w;
    const STAFF& p = in.person;
    const CLUB* his = club_of(p.club);
    const bool at_club_of_n = his && his->nation == club.nation;
    // Applies only to a person who is without a club or already at one in this nation. The next
    // test also wants him to be a national or, at such a club, loyal enough or not too ambitious;
    // a foreigner without a club keeps his wage.
    if (!(at_club_of_n || !his)) return w;
    if (!(p.nation == club.nation || (at_club_of_n && (v.loyalty > 3 || v.ambition < 15)))) return w;
    const int s = n->standing;
    const int rep50 = club.reputation / 50;
    // Softens the nation's factor for a club that outgrows its nation. With standing 10 and
    // reputation 7500, 150 against 100 turns 0.35 into 0.525, never above 1. The inner minimum of
    // 1 avoids division by zero.
    auto m = [&](float k) { return rep50 <= 10 * s ? k : std::min(1.0f, k * rep50 / (10.0f * std::max(1, s))); };
    const bool pro = club.professional_status == 1;
    const std::int32_t id = club.nation;
    const int world = v.player ? v.player->world_reputation : v.non_player ? v.non_player->world_reputation : 0;
    if (is(id, JAPAN)) {
        w = std::max(w, 10.0f * v.level * v.level);
        return damp(w, 7500, 0.25f);
    }
    if (is(id, ENGLAND) || is(id, ITALY) || is(id, SPAIN)) return w;
    if (is(id, UNITED_STATES)) {
        // The cut comes before the thresholds. In the major league 4000 becomes 3000 and then 250
        // + 0.15 * 2750 = 662.5; the division test must stay first, as it holds for nationals and
        // foreigners alike.
        w *= 0.75f;
        if (is(club.division, AMERICAN_MAJOR_LEAGUE)) return damp(w, 250, 0.15f);
        if (p.nation == id && (v.age > 31 || (v.age < 24 && world < 3750))) return damp(w, 1250, 0.2f);
        if (p.nation == id) return damp(w, 2750, 0.2f);
        return damp(w, 3250, 0.25f);
    }
    // Two soft caps in a row: a reduced wage of 4500 becomes 2500 after the first and 2000 after
    // the second.
    if (is(id, SOUTH_KOREA)) return damp(damp(w * m(0.25f), 500, 0.5f), 1500, 0.5f);
    if (is(id, SCOTLAND)) {
        if (!in.demand) return damp(w * m(0.35f), 10000, 0.25f);
        w *= m(0.25f);
        if (rep50 > 10 * s) return damp(w, 10000, 0.25f);
        if (v.player && world < 1250) return damp(w, 1250, 0.25f);
        if (v.player && (v.age < 20 || v.age > 32) && world < 2750) return damp(w, 3250, 0.25f);
        return damp(w, 7250, 0.25f);
    }
    if (is(id, GERMANY) || is(id, FRANCE) || is(id, HOLLAND)) return damp(w * m(0.75f), 20000, 0.25f);
    if (is(id, SWEDEN)) return damp(w * m(0.25f), pro ? 500 : 150, 0.2f);
    if (is(id, WALES) || is(id, FINLAND) || is(id, REPUBLIC_OF_IRELAND) || is(id, NORTHERN_IRELAND) || is(id, AUSTRALIA))
        return damp(w, pro ? 200 : 100, 0.15f);
    if (is(id, DENMARK) || is(id, NORWAY) || is(id, POLAND)) return damp(w * m(0.5f), pro ? 350 : 250, 0.1f);
    if (is(id, BELGIUM)) return damp(w * m(0.45f), pro ? 500 : 250, 0.2f);
    if (is(id, PORTUGAL) || is(id, CROATIA)) return damp(w * m(0.5f), pro ? 500 : 250, 0.2f);
    if (is(id, BRAZIL) || is(id, ARGENTINA)) return damp(w * m(0.45f), 25000, 0.25f);
    // Nations without a rule of their own use a flat 0.3, with no softening for strong clubs.
    return damp(w * 0.3f, 15000, 0.25f);
}

// Step 10: the final limits and the minimum.
float final_limits(const WAGE_INPUT& in, const PERSON_VIEW& v, int status, float w, bool player)
{
    const CLUB& club = *in.club;
    if (player) {
        const int cur = v.player ? v.player->current_reputation : 0;
        if (v.current && v.current->id != club.id) {
            const STAFF_CONTRACT* there = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(in.person, *v.current);
            // A player of status 7 at another club gets no more than he earns there.
            if (there && there->get_squad_status() == 7) w = std::min(w, static_cast<float>(there->wage));
        }
        const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
        auto limit = [&] { return finance.get_transfer_budget(club, &in.person, status); };
        // Without the budget flag the limit still applies to a player with no current club and a
        // reputation below 2250.
        if (in.budget_flag || (!v.current && cur < 2250)) {
            const std::int64_t l = limit();
            // A negative limit ends the work here, so neither the star's uplift nor the minimum
            // wage is applied.
            if (l < 0) return w;
            w = std::min(w, static_cast<float>(l));
        }
        const PLAYER* pl = v.player;
        if (!in.budget_flag && v.current && pl && v.ambition > 10 && v.loyalty < 6 && cur > 6750 && v.age > 20 &&
            (pl->striker_rating == 20 || pl->attacking_midfielder_rating == 20 || pl->midfielder_rating == 20)) {
            const std::int64_t l = limit();
            // Room means a quarter more than the wage still stays under the budget. The chain
            // below tests attacking midfield first, and there a demand rises even without room.
            const bool room = l >= 0 && 1.25f * w < static_cast<float>(l);
            if (pl->attacking_midfielder_rating == 20) {
                if (in.demand) w *= v.loyalty <= 1 ? 1.15f : 1.1f;
                else if (room) w *= 1.1f;
            } else if (pl->midfielder_rating == 20) {
                if (room) w *= in.demand ? (v.loyalty <= 1 ? 1.1f : 1.05f) : 1.05f;
            } else if (room) {
                w *= in.demand ? (v.loyalty <= 1 ? 1.2f : 1.15f) : 1.15f;
            }
        }
    }
    // The minimum comes last and outranks the budget: at a club of professional status 1 a player
    // of 25 held to 40 still gets 100.
    if (club.professional_status != 1) {
        w = std::max(w, club.reputation > 2250 ? 75.0f : 50.0f);
    } else {
        if (player && v.age < 20 && w < 75) w = 75;
        else if (w < 100) w = 100;
    }
    return w;
}

// Runs the steps in order, each taking the wage left by the one before. Without a club it stops
// after the personal wage, because the later steps read the club without testing it.
float wage_model(const WAGE_INPUT& in)
{
    PERSON_VIEW v = view_person(in);
    const bool player = is_player_job(v.job);
    if (!player) {
        float w = non_player_wage(in, v);
        if (!in.club) return w;
        w = nation_adjustment(in, v, w);
        return final_limits(in, v, in.status, w, false);
    }
    const int status = assess_status(in, v);
    float w;
    if (!v.player) {
        char name[120] = "";
        get_staff_name(&in.person, name, sizeof name, 1);
        debug_text("STAFF_CONTRACT::default_staff_contract() - No player datafor player: '%s %s' - id %ld", name, "",
                   static_cast<long>(in.person.id));
        // The division is in whole numbers before the cast, so a player without data gets a whole
        // multiple of 550, which can be 0.
        w = 550.0f * static_cast<float>(run_time_random() * 4 / 32768);
    } else {
        w = player_wage(in, v, player_base(in, v, status));
    }
    if (!in.club) return w;
    if (v.player) w = status_value(in, v, status, w);
    w = nation_adjustment(in, v, w);
    return final_limits(in, v, status, w, true);
}

}  // namespace

// The wage set by default; estimate_wage_demand runs the same model with the demand flag on, which
// brings higher bases and caps.
float STAFF_CONTRACT::default_staff_contract(const STAFF& person, const CLUB* club, int budget_flag, int squad_status,
                                             int job, int kind)
{
    return wage_model({person, club, budget_flag, squad_status, job, kind, false});
}

float STAFF_CONTRACT::estimate_wage_demand(const STAFF& person, const CLUB* club, int budget_flag, int squad_status,
                                           int job, int kind)
{
    return wage_model({person, club, budget_flag, squad_status, job, kind, true});
}
