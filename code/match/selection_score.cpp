#include "code/match/selection_score.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/people_order.h"
#include "code/database/positions.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/match/judged_ability.h"
#include "code/match/match_engine.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/kept_likes.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

namespace {

constexpr std::int32_t rating_points[21] = {-150, -124, -107, -84, -60, -50, -40, -30, -20, -10, 0,
                                            10,   20,   30,   40,  50,  60,  70,  80,  90,  100};

std::int32_t T(int rating) { return position_rating_points(rating); }

int trunc_int(double x) { return static_cast<int>(x); }

bool wide(std::uint16_t code) { return (code & 0x880) != 0; }

// The rating part of a position code; `second` drops the tests for the bare 8 and 0x10 codes.
std::int32_t rating_part(const PLAYER& p, std::uint16_t code, int natural, bool second)
{
    if (code & 0x1) return p.goalkeeper_rating * p.goalkeeper_rating - 300;
    if (natural & 0x1) return -200;
    if (code & 0x2) return T(p.sweeper_rating);
    if (code & 0x4) return T(p.defender_rating);
    if (!second && code == 0x8)
        return T(std::max({p.wing_back_rating, p.defender_rating, p.defensive_midfielder_rating, p.midfielder_rating}));
    if (code & 0x8) return T(wide(code) ? p.wing_back_rating : p.defensive_midfielder_rating);
    if (!second && code == 0x10)
        return T(std::max({p.midfielder_rating, p.defensive_midfielder_rating, p.attacking_midfielder_rating}));
    if (code & 0x10) {
        if (!second && wide(code)) return T(std::max(p.attacking_midfielder_rating, p.midfielder_rating));
        return T(std::max({static_cast<int>(p.midfielder_rating), p.attacking_midfielder_rating - 5,
                           p.defensive_midfielder_rating - 5}));
    }
    if (code & 0x20) {
        if (wide(code)) return T(p.attacking_midfielder_rating);
        return T(trunc_int(std::max(static_cast<double>(p.attacking_midfielder_rating),
                                    (p.attacking_midfielder_rating + p.free_role_rating) / 2.0)));
    }
    if (code & 0x40) return T(p.striker_rating);
    return 100;
}

std::int32_t side_part(const PLAYER& p, std::uint16_t code)
{
    if (code & 0x1000) return (p.free_role_rating - 10) * 10;
    if (code & 0x80) return (p.left_side_rating - 10) * 10;
    if (code & 0x100) return 10 * std::max(p.left_side_rating / 2, static_cast<int>(p.centre_rating)) - 120 + p.left_foot;
    if (code & 0x200) return (p.centre_rating - 10) * 10;
    if (code & 0x400) return 10 * std::max(p.right_side_rating / 2, static_cast<int>(p.centre_rating)) - 120 + p.right_foot;
    if (code & 0x800) return (p.right_side_rating - 10) * 10;
    return 100;
}

// A signed-byte term: kept within -128..127 (a wrap would turn a poor figure into a bonus).
int byte_term(double x) { return std::clamp(trunc_int(x), -128, 127); }

using JUDGE = SCORE_JUDGE;

JUDGE find_judge(const MATCH_MANAGER* match_manager, const STAFF* manager, const CLUB* club)
{
    DATABASE_TABLES& db = database_tables();
    JUDGE judge;
    if (match_manager) {
        judge.person = match_manager->manager;
        judge.record = match_manager->manager_staff;
        return judge;
    }
    if (manager) {
        judge.person = manager;
    } else if (club) {
        judge.person = db.staff.get(club->manager);
    }
    if (judge.person) judge.record = db.non_players.get(judge.person->non_player);
    return judge;
}

// Days since a player of this club joined it, when the judging manager was there before him and it is less
// than a year; -1 otherwise.
int new_signing_days(const STAFF& person, const CLUB* club, const STAFF* manager)
{
    if (!club || !manager || person.club != club->id) return -1;
    const DATE joined = person.club_joined;
    const DATE manager_joined = manager->club_joined;
    if (!(manager_joined < joined)) return -1;
    const DATE today = game_state().today;
    const int d = (today.year - joined.year) * 365 + (today.day - joined.day);
    return d >= 0 && d < 365 ? d : -1;
}

bool is_real_person(const STAFF& person) { return person.id >= 0 && person.id < database_tables().staff.count; }


// The person's jadedness, current injury and contract with the club, through the memo when there is one.
int jadedness_of(const SCORE_INPUT& in)
{
    SCORE_MEMO* memo = in.memo;
    if (!memo) return service<INJURY_SERVICES>().get_jadedness(*in.person);
    if (!(memo->known & 1)) {
        memo->jadedness = service<INJURY_SERVICES>().get_jadedness(*in.person);
        memo->known |= 1;
    }
    return memo->jadedness;
}

bool injury_of(const SCORE_INPUT& in, INJURY_DAYS& injury)
{
    SCORE_MEMO* memo = in.memo;
    if (!memo) return service<PLAYER_FITNESS_SERVICES>().get_current_injury(*in.person, injury);
    if (!(memo->known & 2)) {
        INJURY_DAYS days;
        memo->injured = service<PLAYER_FITNESS_SERVICES>().get_current_injury(*in.person, days);
        memo->injury_to_full = days.to_full_training;
        memo->injury_second = days.second_duration;
        memo->known |= 2;
    }
    injury.to_full_training = memo->injury_to_full;
    injury.second_duration = memo->injury_second;
    return memo->injured;
}

const STAFF_CONTRACT* contract_of(const SCORE_INPUT& in)
{
    if (!in.club) return nullptr;
    SCORE_MEMO* memo = in.memo;
    if (!memo) return service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(*in.person, *in.club);
    if (!(memo->known & 4)) {
        memo->contract = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(*in.person, *in.club);
        memo->known |= 4;
    }
    return memo->contract;
}

// What a slow player loses of his judged potential.
int slowness(const PLAYER& p)
{
    int loss = 0;
    if (p.acceleration < 6) {
        loss += 10;
    } else if (p.acceleration < 10) {
        loss += 5;
    }
    if (p.pace < 6) {
        loss += 15;
    } else if (p.pace < 10) {
        loss += 10;
    }
    return loss;
}

// Step 4's ability terms; false when the minimum is broken.
bool ability_terms(const SCORE_INPUT& in, const JUDGE& judge, std::int32_t r, int& A, int& terms)
{
    const STAFF& person = *in.person;
    const PLAYER& p = *in.player;
    const std::int32_t options = in.options;
    const bool minimum_active = in.minimum >= 0;
    const bool real = is_real_person(person);
    const int signing_days = new_signing_days(person, in.club, judge.person);
    DATABASE_TABLES& db = database_tables();
    std::int32_t a = 0;
    int k = 0;
    auto broken = [&] { return minimum_active && k > 0 && a * 200 / k < in.minimum; };

    if (options & PICK_CURRENT_REPUTATION) {
        ++k;
        a += p.current_reputation / 50;
        if (signing_days >= 0) a = trunc_int((1.375 - signing_days * 0.001) * a);
        if (broken()) return false;
    }
    if (options & PICK_HOME_REPUTATION) {
        ++k;
        const NATION* nation = db.nations.get(person.nation);
        const int t = nation ? nation->reputation : 0;
        const double base = in.rating_twin ? 1.8 : 2.0;
        a += trunc_int(p.home_reputation / ((base - t * 0.0001) * 50));
        if (broken()) return false;
    }
    if (options & PICK_WORLD_REPUTATION) {
        ++k;
        a += p.world_reputation / 50;
        if (broken()) return false;
    }
    const MATCH_PLAYER* mp = in.match_player;
    if ((options & PICK_IN_MATCH) && mp && !in.rating_twin && p.goalkeeper_rating != 20) {
        const MATCH_MANAGER* mm = in.match_manager;
        const ZEV_MATCH_ENGINE* engine = mm ? mm->engine : mp->engine;
        const int minute = engine ? engine->minute() : 0;
        int x = 0;
        const bool starter = static_cast<std::int8_t>(mp->squad_slot) < 11;
        if ((starter && engine && engine->in_first_half()) || (mm && mm->is_human_side())) x = -2000;
        int q = x;
        if (mp->formation_slot() == slot_bench) {
            q = x + std::min((60 - minute) * 150, 3000);
            if (p.goalkeeper_rating > 1) {
                q += 3500;
            } else {
                q = std::max(q, -2000);
            }
        } else if (mp->on_pitch()) {
            const int played = minute - mp->entry_minute;
            q = played < 60 ? x + (played - 60) * 40 : x;
        }
        ++k;
        a += (mp->match_rating - q) / 50;
        if (broken()) return false;
    }
    const PLAYER_STATS_SERVICES& stats = service<PLAYER_STATS_SERVICES>();
    // His season ratings' figures, asked at once (answered as get_stat answers): the senior club scope, and scope 1
    // too at a club of his own club or its nation.
    const bool season_ratings = (options & PICK_SEASON_RATINGS) && real;
    bool at_home = false;
    if (season_ratings && in.club) {
        const CLUB* own = db.clubs.get(person.club);
        at_home = person.club == in.club->id || (own && own->nation == in.club->nation);
    }
    const SEASON_RATING_FIGURES figures =
        season_ratings ? stats.get_season_rating_figures(p, season_figures_senior | (at_home ? season_figures_league : 0))
                       : SEASON_RATING_FIGURES{};
    const auto rating_of = [&](int scope, double fallback) {
        return figures.kind == 0 ? stats.get_stat(p, scope, 18, fallback) : season_rating(figures, scope, fallback);
    };
    if ((options & PICK_AVERAGE_RATING) && real) {
        const int s = trunc_int(stats.get_stat(p, 5, 18, 6.5) * 20);
        if (s != 0) {
            ++k;
            a += s;
        }
    }
    std::int32_t last_input = r;
    std::int32_t judged = 0;
    bool judged_done = false;
    if (options & PICK_JUDGED_ABILITY) {
        last_input = k ? a * 50 / k : r;
        judged = get_judged_ability(judge.person, &person, in.club, 2, static_cast<std::int16_t>(std::clamp(last_input, -32768, 32767)));
        judged_done = true;
        ++k;
        a += judged;
        if (broken()) return false;
    }
    if (options & PICK_JUDGED_POTENTIAL) {
        std::int32_t input = last_input;
        if (k) {
            const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
            const bool here = contract && in.club && contract->club == in.club->id;
            input = here ? a * 25 / k + p.potential_ability * 25 : a * 50 / k;
        }
        std::int32_t potential = get_judged_ability(judge.person, &person, in.club, 1, static_cast<std::int16_t>(std::clamp(input, 0, 32767)));
        if (judged_done && potential < judged) potential = judged;
        potential -= slowness(p);
        ++k;
        a += potential;
        if (broken()) return false;
    }
    if ((options & PICK_FORM) && real) {
        double f = service<PLAYER_PROFILE_SERVICES>().get_form(p) * 0.2;
        if (signing_days >= 0) f = (f * signing_days + (365 - signing_days) * 7.5) / 365;
        if (f > 6.8) {
            a += byte_term((3.125 * f - 21) * k);
        } else if (f > 0) {
            a += byte_term((6.25 * f - 42) * k);
        }
    }
    if (season_ratings) {
        const double average = k ? static_cast<double>(a) / k : r;
        double d0 = 6.8;
        if (average > 150) d0 = std::min(6.8 + (average - 150) * 0.05, 7.3);
        double q = rating_of(6, d0);
        const double m = service<SEASON_SERVICES>().average_player_rating();
        if (person.age > 33 && !in.rating_twin) q = std::min(q, m + 0.125);
        if (signing_days >= 0) {
            q = (q * signing_days + (365 - signing_days) * 7.5) / 365;
            if (person.age > p.goalkeeper_rating / 10 + 34 && q > m) q = (q + m) / 2;
        }
        if (q > 8) {
            a += byte_term((25 * q - 170) * k);
        } else if (q > 6.8) {
            a += byte_term((12.5 * q - 85) * k);
        } else if (q > 0) {
            a += byte_term((25 * q - 170) * k);
        }
        if (at_home) {
            const double q2 = rating_of(1, 0.9 * q);
            if (q2 > 6.8) {
                a += byte_term((6.25 * q2 - 43) * k);
            } else if (q2 < 0.9 * q) {
                a += byte_term((85 * q2 / (0.9 * q) - 85) * k);
            }
            const double fallback = in.rating_twin ? 1.425 : 1.35;
            const double q3 = figures.kind == 0 ? stats.get_stat(p, 6, 20, fallback) : points_per_game(figures, 6, fallback);
            a += trunc_int((40 * q3 - 60) * k);
        }
    }
    terms = k;
    A = k ? a / k : 0;
    if (A > 150) A = trunc_int((A - 150) * 1.5 + 150);
    if ((options & PICK_MORALE) && real) {
        A += in.rating_twin ? trunc_int(p.morale * 1.5 - 15) : trunc_int((p.morale - 10) * 0.8);
    }
    return true;
}

void instruction_terms(const SCORE_INPUT& in, int& A)
{
    const PLAYER& p = *in.player;
    const std::uint32_t i = in.instructions;
    const std::int32_t t = in.team_instructions;
    if ((i & 0x4) || ((i & 0x1) && (t & 0x2))) {
        A += p.passing / 7 + trunc_int(2.0 / 3.0 * (p.technique - 10));
    } else if ((i & 0x8) || ((i & 0x1) && (t & 0x4))) {
        A += trunc_int(0.4 * (p.pace - 10)) + trunc_int(0.4 * (p.stamina - 10)) + trunc_int(0.4 * (p.jumping - 10));
    } else if ((i & 0x10) || ((i & 0x1) && (t & 0x8))) {
        A += trunc_int(2.0 / 3.0 * (p.pace - 10)) + trunc_int(2.0 / 3.0 * (p.stamina - 10)) +
             trunc_int(2.0 / 3.0 * (p.jumping - 10));
    }
    if ((i & 0x8000) || ((i & 0x2000) && (t & 0x100))) {
        const int s = p.stamina - 15;
        const int w = p.work_rate - 15;
        A += trunc_int(0.4 * s * std::abs(s)) + trunc_int(0.4 * w * std::abs(w)) + p.anticipation / 10;
    } else if (in.role == 1) {
        A += p.creativity / 6 + trunc_int(2.0 / 3.0 * (p.flair - 10)) + p.off_the_ball / 6;
    }
    if (in.role == 2) {
        A += p.positioning / 7;
    } else if (in.role == 4) {
        A += p.marking / 7;
    }
    if (i & 0x40) {
        A += trunc_int((p.right_foot - 20) * 2.0 / 7.0);
    } else if (i & 0x100) {
        A += trunc_int((p.left_foot - 20) * 2.0 / 7.0);
    }
    if (i & 0x200000) A += p.creativity / 10 + p.off_the_ball / 9 + p.free_role_rating - 20;
    if (i & 0x20000) {
        A += (p.jumping - 10) / 4;
    } else if (i & 0x40000000) {
        A += (10 - p.jumping) / 4;
    }
    if (i & 0x80000000u) {
        A += (10 - p.jumping) / 4;
    } else if (i & 0x80000) {
        A += (p.jumping - 10) / 4;
    }
    if (i & 0x800000) A += (p.stamina - 10) / 2 + p.creativity / 15 + p.finishing / 15;
    if (i & 0x2000000) A += p.dribbling / 7;
    if (i & 0x8000000) A += (p.technique - 10) / 3 + (p.strength - 10) / 2;
    if (i & 0x20000000) A += (p.flair - 10) / 2 + p.long_shots / 14 + p.finishing / 14;
}

double caps_factor(int age, int caps, int& A)
{
    // Returns the factor; sets A directly for the "A = 5" rows (factor 0 then means "done").
    auto set_five = [&] {
        A = 5;
        return 0.0;
    };
    if (age > 34) {
        if (caps == 0) return 0.25;
        if (caps < 8) return 0.5;
        if (age > 35 && caps < 25) return 0.65;
        if (caps < 15) return 0.75;
        if (caps < 35) return 0.85;
    } else if (age > 27) {
        if (caps == 0) return 0.5;
        if (caps < 8) return 0.65;
        if (caps < 15) return 0.8;
    } else if (age > 24) {
        if (caps == 0) return 0.65;
        if (caps < 8) return 0.75;
        if (caps < 15) return 0.85;
        if (caps > 20) return set_five();
    } else if (age > 21) {
        if (caps == 0) return 0.85;
        if (caps < 6) return 0.9;
        if (caps < 10) return 0.95;
        if (caps > 20) return set_five();
    } else if (caps > 10) {
        return set_five();
    }
    return 1.0;
}

void contract_terms(const SCORE_INPUT& in, int& A)
{
    const STAFF& person = *in.person;
    const PLAYER& p = *in.player;
    const CLUB* club = in.club;
    if (!club || !is_real_person(person)) return;
    const STAFF_CONTRACT* contract = contract_of(in);
    if (!contract) return;
    DATABASE_TABLES& db = database_tables();
    const int age = person.age;
    const bool keeper = p.goalkeeper_rating == 20;
    const CLUB* own = db.clubs.get(person.club);
    if (!own) {
        const DATE joined = person.club_joined;
        if (game_state().today.days_since(joined) > 60) A = trunc_int(0.75 * A);
    } else {
        const int h = contract->playing_time_satisfaction;
        const int D = own->reputation - 1250;
        const int reputation = club->reputation;
        if (reputation > D && h < 25) {
            double f = reputation ? std::clamp(static_cast<double>(D) / reputation * (h + 100) * 0.008, 0.75, 1.0) : 0.75;
            if (age > 34) {
                f *= 0.75;
            } else if (age > 30) {
                f *= 0.85;
            } else if (age > 27) {
                f *= 0.95;
            }
            if (keeper) f *= age < 18 ? 0.75 : age < 20 ? 0.85 : 0.95;
            A = trunc_int(A * f);
        } else if (reputation <= D && h < 25 && age > 30) {
            double f = age > 37 ? 0.5 : age > 34 ? 0.75 : 0.85;
            if (keeper) f *= age < 18 ? 0.75 : age < 21 ? 0.85 : 0.95;
            A = trunc_int(A * f);
        }
        if (is_transfer_listed_by_club(&person, own)) A = trunc_int(0.95 * A);
    }
    const double f = caps_factor(age, person.international_caps, A);
    if (f > 0.0 && f != 1.0) A = trunc_int(A * f);
}

// The lift of a player good at many positions, at any code but in goal.
int versatility(const PLAYER& p, std::uint16_t code)
{
    if (code & 0x1) return 0;
    const int v = p.sweeper_rating / 2 + p.defender_rating / 2 + p.defensive_midfielder_rating / 2 + p.midfielder_rating / 2 +
                  p.attacking_midfielder_rating / 2 + p.striker_rating / 2 + p.wing_back_rating / 2 + p.right_side_rating / 2 +
                  p.left_side_rating / 2 + p.centre_rating / 2;
    return v > 35 ? (v - 20) * (v - 20) / 250 : 0;
}

// Step 7; false when he cannot be chosen at all.
bool profile_terms(const SCORE_INPUT& in, int k_terms, int& A)
{
    const STAFF& person = *in.person;
    const PLAYER& p = *in.player;
    DATABASE_TABLES& db = database_tables();
    const int age = person.age;
    const bool keeper = p.goalkeeper_rating == 20;
    if (in.rating_twin) {
        const int reputation = in.club ? in.club->reputation : 0;
        const int k = std::max((7000 - reputation) / 100, 10);
        const int limit = keeper ? 36 : (p.striker_rating == 20 || p.attacking_midfielder_rating == 20) ? 34 : 35;
        if (age > limit) A = trunc_int(std::min((1.0 - static_cast<double>(age - limit) / k) * A, A - 5.0));
    }
    INJURY_DAYS injury;
    if (injury_of(in, injury)) A -= injury.second_duration;
    if (!in.rating_twin) {
        if (service<PLAYER_PROFILE_SERVICES>().get_retirement_status(person) != 0) {
            if (age > 40) return false;
            A -= age > 34 ? 75 : 25;
            if (p.stamina < 10) A -= 50;
        }
        if (age > 42) return false;
        if (age > 34 && !keeper) {
            A += (34 - age) * 10;
        } else if (age < 23 && keeper) {
            A += (age - 23) * 10;
        } else if (age > 32 && (in.code & 0x40)) {
            A += (32 - age) * 5;
        }
    }
    if (in.options & PICK_JUDGED_POTENTIAL) {
        const int limit = keeper ? 29 : 25;
        const double g = 3.5 - 0.67 * k_terms;
        if (age > limit && g > 0) A -= trunc_int((age - limit) * g);
    }
    A += versatility(p, in.code);
    A += trunc_int((p.influence - 10) * 2.0 / 3.0);
    const NATION* home = db.nations.get(person.nation);
    const NATION* club_nation = in.club ? db.nations.get(in.club->nation) : nullptr;
    if (home && club_nation && home->first_language != club_nation->first_language) {
        int L = service<PLAYER_PROFILE_SERVICES>().get_language_level(person, *in.club, club_nation->first_language);
        if (contract_of(in)) {
            L = trunc_int(std::max(static_cast<double>(L), 26 - 0.83 * (age - person.adaptability / 2 + 5)));
        } else if (L < 0.06 * A - 5) {
            L = trunc_int(0.06 * A - 5);
        }
        const int caps = person.international_caps;
        if (caps && caps * caps + home->reputation > 5000 && L <= 5) L = 5;
        static constexpr double strict[10] = {0.45, 0.54, 0.63, 0.71, 0.78, 0.84, 0.89, 0.93, 0.96, 0.98};
        static constexpr double usual[10] = {0.54, 0.63, 0.71, 0.78, 0.84, 0.89, 0.93, 0.96, 0.98, 0.99};
        if (L < 10) {
            const int index = std::max(L, 0);
            A = trunc_int(A * (home->region == 14 ? strict[index] : usual[index]));
        }
    }
    return true;
}

// The manager's style fit M of the manager's fit: the judge's taste against the player's attributes at the
// input's code (the judge has his record).
int style_fit(const SCORE_INPUT& in, const JUDGE& judge)
{
    const STAFF& person = *in.person;
    const PLAYER& p = *in.player;
    const NON_PLAYER& n = *judge.record;
    const int wr = p.work_rate;
    const int discipline = n.discipline;
    const int n14 = n.hidden_14[0];
    const int n19 = n.hidden_18[1];
    const int n26 = n.hidden_26;
    const int n31 = n.hidden_31[0];
    const int judge_89 = judge.person ? judge.person->personal_89[0] : 10;
    int M = std::min(discipline * (wr - 10) / 3, 10) + std::min((person.personal_89[2] - 10) * discipline / 3, 10) +
            std::min((person.personal_89[0] - 10) * judge_89 / 3, 10);
    const std::uint16_t code = in.code;
    const bool central = !wide(code);
    if (code & 0x1) {
        // a goalkeeper: the shared part only
    } else if (code & 0x6) {
        M += n26 * p.marking / 40 + (p.flair - 10) * n14 / 10 + p.dribbling * n14 / 500 + p.finishing * n14 / 350 +
             p.creativity * n14 / 250 + n31 * (wr - 10) / 8 - 10;
        if (central) M += p.jumping - 15;
    } else if (code & 0x8) {
        M += n26 * p.marking / 40 + (p.flair - 10) * n14 / 8 + p.dribbling * n14 / 325 + p.creativity * n14 / 150 +
             n31 * (wr - 10) / 6 + p.finishing / 15 - 10;
        if (central) M += p.tackling / 15 + wr - 15;
    } else if (code & 0x10) {
        M += n26 * p.marking / 60 + (p.flair - 10) * n14 / 5 + p.dribbling * n14 / 150 + p.creativity * n14 / 100 +
             n31 * (wr - 10) / 6 + p.finishing / 10 - 10;
        if (central) M += p.tackling / 15 + p.passing / 15 + wr - 15;
    } else if (code & 0x20) {
        M += n26 * p.marking / 150 + (p.flair - 10) * n14 / 4 + p.dribbling * n14 / 150 + n31 * (wr - 10) / 8 +
             p.creativity * n14 / 75 + p.finishing / 8 - 10;
        if (central) {
            M += p.creativity / 15 + p.free_role_rating - 15;
        } else {
            M += p.crossing / 15;
        }
    } else if (code & 0x40) {
        M += n26 * p.marking / 400 + (p.flair - 10) * n14 / 3 + p.creativity * n14 / 200 + n31 * (wr - 10) / 10 +
             n14 * p.free_role_rating / 175 + p.finishing / 5 - 10;
        if (central) M += p.off_the_ball / 15 + p.technique + p.pace + p.finishing / 15 - 20;
    }
    if ((get_player_position_flags(&person) & 0x40) && (code & 0x40)) M += (p.pace * p.jumping - 200) * n19 / 500;
    return M;
}

void manager_fit_terms(const SCORE_INPUT& in, const JUDGE& judge, int P, int& A)
{
    if (!judge.record || !in.club || P < 100) return;
    const STAFF& person = *in.person;
    const NON_PLAYER& n = *judge.record;
    if (person.age <= 23) A += trunc_int((n.working_with_youngsters - 10) * 2.0 / 3.0);
    const PERSON_LIKES likes = get_person_likes(&person);
    if (likes.disliked_club(in.club)) {
        A = trunc_int(std::min(A - 10.0, 0.75 * A));
    } else if (likes.favourite_club(in.club)) {
        A = trunc_int(std::max(A + 10.0, 1.1 * A));
    }
    if (in.manager && likes.disliked(in.manager)) {
        A -= 50;
    } else if (in.manager && likes.favourite(in.manager)) {
        A = trunc_int(std::max(A + 20.0, 1.25 * A));
    }
    const int M = style_fit(in, judge);
    if (M != 0) A += std::clamp(trunc_int((1 - 0.00375 * A) * M), -80, 80);
}

// The work-permit share p of a player who needs a permit he holds; -1 when that does not apply.
int permit_share_of(const STAFF& person, const STAFF_CONTRACT& contract)
{
    const TRANSFER_RULE_SERVICES& rules = service<TRANSFER_RULE_SERVICES>();
    const WORK_PERMIT_COUNTS* permit = rules.get_work_permit(person);
    const CLUB* contract_club = database_tables().clubs.get(contract.club);
    if (!permit || !contract_club || !rules.needs_work_permit(person, *contract_club, 1)) return -1;
    const int a1 = permit->appearances_needed;
    const int a2 = permit->appearances_missed;
    return a1 + a2 ? 100 * a1 / (a1 + a2) : 0;
}

// The same through the memo (the contract is the memo's too).
int permit_share(const SCORE_INPUT& in, const STAFF_CONTRACT& contract)
{
    SCORE_MEMO* memo = in.memo;
    if (!memo) return permit_share_of(*in.person, contract);
    if (!(memo->known & 8)) {
        memo->permit_share = permit_share_of(*in.person, contract);
        memo->known |= 8;
    }
    return memo->permit_share;
}

void squad_status_terms(const SCORE_INPUT& in, int percent, int& A)
{
    const std::int32_t options = in.options;
    if (!(options & (PICK_SQUAD_STATUS | PICK_RESERVE_STATUS)) || !in.club) return;
    const STAFF_CONTRACT* contract = contract_of(in);
    const MATCH_PLAYER* mp = in.match_player;
    const int clock = mp && mp->engine ? mp->engine->clock : in.match_manager && in.match_manager->engine ? in.match_manager->engine->clock : 0;
    const bool no_permit_check = options & PICK_NO_PERMIT_CHECK;
    if (options & PICK_SQUAD_STATUS) {
        if (!contract) return;
        double T = 0;
        if (contract->grievances & 0x2808) {
            T = trunc_int(std::min(2.0 / 3.0 * contract->contentment, -25.0));
        } else if (contract->grievances) {
            T = trunc_int(std::min(0.4 * contract->contentment, -5.0));
        }
        const int status = contract->get_squad_status();
        if (status == squad_status_key) {
            T += 25;
        } else if (status == squad_status_first_team) {
            T += 15;
        } else if (status == squad_status_rotation) {
            T += no_permit_check ? 10 : trunc_int((contract->missed_match_run - contract->played_match_run) * 5 + percent * 2.5 - 225);
        } else if (status == squad_status_not_needed) {
            T -= 20;
        }
        if (status >= squad_status_key && status <= squad_status_rotation && !no_permit_check) {
            const int p = permit_share(in, *contract);
            if (p >= 0 && p < 70) T += 50 - p / 2;
        }
        if (mp) T = trunc_int((1 - clock / 1200.0) * T);
        if (in.holiday) T = trunc_int(0.25 * T);
        A += static_cast<int>(T);
        return;
    }
    if (contract) {
        int T = 0;
        const int status = contract->get_squad_status();
        if (status >= squad_status_key && status <= squad_status_rotation) {
            T = -25;
            if (!no_permit_check) {
                const int p = permit_share(in, *contract);
                if (p >= 0 && p < 70) T = p / 2 - 75;
            }
        } else if (status == squad_status_backup || status == squad_status_prospect || status == 8) {
            T = 25;
        }
        if (mp) T = trunc_int((1 - clock / 1200.0) * T);
        A += T;
    }
    if (!(options & PICK_IGNORE_CONDITION)) {
        const int j = jadedness_of(in);
        if (j < -1000) {
            A -= trunc_int(0.0125 * j + 12.5);
        } else if (j > 500) {
            A += trunc_int(25 - 0.05 * j);
        }
    }
}

std::int32_t combine(std::int32_t options, std::int64_t P, std::int64_t A)
{
    std::int64_t result;
    if (options == PICK_IGNORE_CONDITION) {
        result = P;
    } else if (P < 0) {
        result = (500 - A) * P;
    } else if (A < 1) {
        result = A + P;
    } else {
        result = P * A;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(result, INT32_MIN, INT32_MAX));
}

// What a person's scores share whatever the place (steps 1, 2 and 4).
using SHARED_TERMS = SCORE_SHARED_TERMS;

// The shared terms, read where the memo keeps them when it has them, else worked out into `t` (and kept by the
// memo); null when he is refused. `input` is the caller's with its memo and the holiday team's minimum set.
const SHARED_TERMS* shared_terms(const SCORE_INPUT& input, SHARED_TERMS& t)
{
    const STAFF& person = *input.person;
    const std::int32_t options = input.options;
    SCORE_MEMO* memo = input.memo;
    if (memo && memo->ready) return memo->refused ? nullptr : &memo->shared;
    // 1. Condition.
    if (!(options & PICK_IGNORE_CONDITION) || (options & (PICK_REST | PICK_SQUAD_STATUS))) {
        t.c0 = service<PLAYER_FITNESS_SERVICES>().get_condition(person);
        t.percent = t.c0 / 100;
    }
    // 2. The judge and the reputation he sees.
    t.judge = find_judge(input.match_manager, input.manager, input.club);
    t.r = get_staff_reputation_for_viewer(&person, t.judge.person, 0);
    t.natural = get_player_position_flags(&person);
    // 4. Ability terms (they do not depend on the place).
    const bool refused = !ability_terms(input, t.judge, t.r, t.A, t.k_terms);
    if (memo) *memo = SCORE_MEMO{input.person, true, refused, t};
    return refused ? nullptr : &t;
}

// 3. The position fit at the input's code (and its second code).
std::int32_t position_fit(const SCORE_INPUT& in, int natural)
{
    const PLAYER& p = *in.player;
    const std::int32_t options = in.options;
    const bool substitutes = options & PICK_SUBSTITUTES;
    const bool ignore_position = options & PICK_IGNORE_POSITION;
    auto rating = [&](std::uint16_t code, bool second) {
        return ignore_position ? 100 : rating_part(p, code, natural, second);
    };
    auto side = [&](std::uint16_t code) { return substitutes ? 100 : side_part(p, code); };
    const int start = natural ? 0 : -100;
    const std::int32_t P1 = start + rating(in.code, false) + side(in.code);
    std::int32_t P = P1;
    if (!in.rating_twin && in.second_code && in.second_code != in.code && !substitutes) {
        const std::int32_t P2 = rating(in.second_code, true) + side(in.second_code);
        P = (2 * P1 + P2) / 3;
    }
    return P;
}

// The terms of steps 5 to 9 and 11 to 14.
using STAGE = SCORE_STAGE;

// Step 8's term of A at the condition c.
int condition_term(int c) { return c < 9000 ? 3 * c / 100 - 280 : (c - 10000) / 100; }

// Whether the slot's instructions make the condition count squared (a pressing player tires), and the condition
// that counts then.
bool tiring(std::uint32_t instructions, std::int32_t team_instructions)
{
    return (instructions & 0x8000) || ((instructions & 0x2000) && (team_instructions & 0x100));
}
int tired_condition(int c) { return trunc_int(static_cast<double>(c) * c * 0.0001); }

// Works the stage out into `stage` (as made): written where it is kept, with no copy of it read back at once.
void work_out_stage(const SCORE_INPUT& in, const SHARED_TERMS& t, STAGE& stage)
{
    const STAFF& person = *in.person;
    const PLAYER& p = *in.player;
    const std::int32_t options = in.options;
    DATABASE_TABLES& db = database_tables();
    int A = t.A;

    // 5. Instructions.
    if ((options & PICK_INSTRUCTIONS) && !in.rating_twin) {
        // The terms only add up: a memo keeps them for the last slot's instructions, which most slots share.
        SCORE_MEMO* memo = in.memo;
        if (memo && memo->instructions_ready && memo->instructions == in.instructions && memo->role == in.role &&
            memo->team_instructions == in.team_instructions) {
            A += memo->instruction_terms;
            stage.place_terms += memo->instruction_terms;
        } else {
            int terms = 0;
            instruction_terms(in, terms);
            A += terms;
            stage.place_terms += terms;
            if (memo) {
                memo->instructions_ready = true;
                memo->instructions = in.instructions;
                memo->role = in.role;
                memo->team_instructions = in.team_instructions;
                memo->instruction_terms = terms;
            }
        }
    }
    // 6. Contract factors.
    if (options & PICK_CONTRACT_FACTORS) contract_terms(in, A);
    // 7. Profile.
    if ((options & PICK_PROFILE) && !profile_terms(in, t.k_terms, A)) {
        stage.outcome = 1;
        return;
    }

    // 8. Condition.
    int c = t.c0;
    if (!(options & PICK_IGNORE_CONDITION)) {
        const MATCH_PLAYER* mp = in.rating_twin ? nullptr : in.match_player;
        if (mp) {
            if (mp->formation_slot() == slot_out_injured) {
                stage.outcome = 1;
                return;
            }
            c = trunc_int(2 * mp->condition_change + mp->condition);
            if (mp->engine && mp->engine->in_first_half()) c = std::min(c + 1500, 10000);
        }
        if (!(options & PICK_REST)) {
            const int j = jadedness_of(in);
            if (j > 1000) c += 500 - j;
        }
        if (in.rating_twin) {
            if (c < 5000) {
                stage.outcome = 2;
                stage.ability = c - 200000;
                return;
            }
        } else {
            if (c < 5750) {
                stage.outcome = 2;
                stage.ability = c - 25000 - (c < 3500 ? 500000 : 0);
                return;
            }
            stage.fresh_condition = c;
            if (tiring(in.instructions, in.team_instructions)) c = tired_condition(c);
        }
        A += condition_term(c);
        stage.place_terms += condition_term(c);
        INJURY_DAYS injury;
        if (injury_of(in, injury)) {
            const int e = injury.to_full_training;
            A -= e <= 10 ? 2 * e : 20 + e;
        }
    }
    stage.condition = c;

    // 9. Resting.
    if (options & PICK_REST) {
        if (t.percent >= 99 && p.stamina > 14 && p.hidden_44[1] < 8 && jadedness_of(in) < 500) {
            A -= 200;
        } else {
            A += 100 - t.percent;
        }
    }
    stage.ability = A;

    // 11. Captain, nationality, key players (they and the terms below only add up).
    int later = 0;
    const MATCH_MANAGER* mm = in.rating_twin ? nullptr : in.match_manager;
    if ((options & PICK_CAPTAIN_BONUS) && mm && mm->captain == &person) later += 100;
    if ((options & PICK_NATIONALITY) && in.club && person.nation != in.club->nation && person.second_nation != in.club->nation)
        later -= 50;
    if ((options & PICK_KEY_PLAYERS) && mm) {
        static constexpr int key_bonus[3] = {30, 20, 10};
        for (int n = 0; n < 3; ++n) {
            if (mm->key_players[n] == &person) {
                later += key_bonus[n];
                break;
            }
        }
    }
    // 12. Squad status.
    squad_status_terms(in, t.percent, later);
    // 13. Caps, or the division's level.
    if (options & PICK_CAPS_PENALTY) {
        later -= std::min(5 * person.international_caps, 50);
    } else if ((options & PICK_AVERAGE_RATING) && is_real_person(person)) {
        if (!in.club) {
            if (p.home_reputation < 5000) later -= 30;
        } else if (const CLUB_COMP* division = db.comps.get(in.club->division)) {
            later += trunc_int((division->reputation - 16) * 5.0);
        }
    }
    // 14. Generated fillers.
    if (!is_real_person(person)) {
        if (in.rating_twin) {
            later -= 30;
        } else if (const NATION* nation = in.club ? db.nations.get(in.club->nation) : nullptr; nation && nation->selection_flags) {
            later -= 70;
            stage.filler = true;
        }
    }
    stage.later = later;
}

// Steps 10 and 15 to 16: the score at the input's place from its position fit and the stage.
std::int32_t finish(const SCORE_INPUT& in, const SHARED_TERMS& t, std::int32_t P, const STAGE& stage)
{
    const STAFF& person = *in.person;
    const std::int32_t options = in.options;
    if (stage.outcome == 1) return score_unavailable;
    if (stage.outcome == 2) return stage.ability + 100 * P;
    int A = stage.ability;
    const int c = stage.condition;
    // 10. The manager's fit.
    if (options & PICK_MANAGER_FIT) manager_fit_terms(in, t.judge, P, A);
    A += stage.later;
    if (stage.filler) P -= 120;
    if (in.club && person.club == in.club->id) A = trunc_int(std::max(A + 5.0, 1.05 * A));

    // 15. The result.
    std::int32_t result = combine(options, P, A);
    if (options == PICK_IGNORE_CONDITION || in.rating_twin || !in.holiday) return result;

    // 16. The holiday team's bonus.
    if ((in.code & 0x1) && !(t.natural & 0x1)) return result;
    int index = -1;
    for (int n = 0; n < holiday_team_size; ++n) {
        if (in.holiday[n].person == person.id) {
            index = n;
            break;
        }
    }
    if (index < 0) return result;
    DATABASE_TABLES& db = database_tables();
    const STAFF* club_manager = in.club ? db.staff.get(in.club->manager) : nullptr;
    const int setting = club_manager ? service<HUMAN_MANAGER_SERVICES>().get_holiday_setting(2, *club_manager) : 0;
    const std::int32_t wanted = in.holiday[index].position;
    std::int64_t B;
    if (index < 11 && (!setting || wanted == in.code || wanted == -1)) {
        B = std::max<std::int64_t>(200LL * P, 10000) + 40000;
        if (result < 0) result = 0;
    } else {
        B = std::max<std::int64_t>(200LL * P, 0);
        if (result < 0) result /= 2;
    }
    std::int64_t bonus = B;
    if (!(options & PICK_IGNORE_CONDITION)) {
        const double cc = c;
        const double h = c >= 9500 ? cc : c >= 8750 ? cc * cc / 1e4 : cc * cc * cc / 1e8;
        bonus = static_cast<std::int64_t>((0.0002 * h - 1) * static_cast<double>(B));
    }
    if (bonus > 0) result = static_cast<std::int32_t>(std::min<std::int64_t>(result + bonus, INT32_MAX));
    return result;
}

// Makes the input ready in place: its memo (cleared when it was another person's) and the holiday team's minimum.
// The input is not copied: a copy reads the fields just written one by one in wide loads, which wait for the
// stores to reach the cache, about as long as a score's memo look-ups take.
void prepare(SCORE_INPUT& input, SCORE_MEMO* memo)
{
    if (input.holiday) input.minimum = 0;
    if (memo && memo->person != input.person) *memo = SCORE_MEMO{};
    input.memo = memo;
}

// The stage at the input's place, from the memo when its last place had the same stage inputs. Every look-up
// of the stage with an effect (the condition, the injury, the contract) goes through the memo at the first
// place, so a stage taken from the memo leaves the game as working it out again would. With a memo the stage is
// read where the memo keeps it (a copy of it just written would be read in parts of a wider store); without
// one it is worked out into `own`.
const STAGE& stage_at(const SCORE_INPUT& in, const SHARED_TERMS& t, STAGE& own)
{
    SCORE_MEMO* memo = in.memo;
    if (!memo) {
        work_out_stage(in, t, own);
        return own;
    }
    // Only the profile reads the code beyond the position fit, and only these bits of it.
    const std::uint16_t code_bits = (in.options & PICK_PROFILE) ? in.code & 0x41 : 0;
    if (memo->stage_ready && memo->stage_options == in.options && memo->stage_instructions == in.instructions &&
        memo->stage_role == in.role && memo->stage_team_instructions == in.team_instructions && memo->stage_code_bits == code_bits)
        return memo->stage;
    memo->stage = STAGE{};
    work_out_stage(in, t, memo->stage);
    memo->stage_ready = true;
    memo->stage_options = in.options;
    memo->stage_instructions = in.instructions;
    memo->stage_role = in.role;
    memo->stage_team_instructions = in.team_instructions;
    memo->stage_code_bits = code_bits;
    return memo->stage;
}

std::int32_t score(SCORE_INPUT& input, SCORE_MEMO* memo)
{
    if (!input.person || !input.player) return score_refused;
    prepare(input, memo);
    SHARED_TERMS worked_out;
    const SHARED_TERMS* t = shared_terms(input, worked_out);
    if (!t) return score_refused;
    const std::int32_t P = position_fit(input, t->natural);
    STAGE own;
    return finish(input, *t, P, stage_at(input, *t, own));
}

// The judged ability's ceiling: a blend of his true figure (off by at most 20) and the reputation's part, or his
// true figure itself, whoever judges.
std::int32_t judged_ceiling(int truth, std::int32_t reputation_part) { return std::max<std::int32_t>(truth + 20, reputation_part); }

// The ceiling of the manager's fit for one judge, from the ceiling of A before it (each step never lowers a
// larger A below a smaller one's).
// `club_taste`: -1 he dislikes the club, 1 it is a favourite of his, 0 neither; `likes`: his lists (without a record
// of them, he likes and dislikes nobody).
std::int64_t fit_ceiling(const SCORE_INPUT& in, const JUDGE& judge, std::int64_t A, int club_taste, const PERSON_LIKES& likes)
{
    const STAFF& person = *in.person;
    const auto cut = [](double x) { return static_cast<std::int64_t>(std::trunc(x)); };
    if (person.age <= 23) A += trunc_int((judge.record->working_with_youngsters - 10) * 2.0 / 3.0);
    if (club_taste < 0) {
        A = cut(std::min(A - 10.0, 0.75 * static_cast<double>(A)));
    } else if (club_taste > 0) {
        A = cut(std::max(A + 10.0, 1.1 * static_cast<double>(A)));
    }
    if (in.manager && likes.disliked(in.manager)) {
        A -= 50;
    } else if (in.manager && likes.favourite(in.manager)) {
        A = cut(std::max(A + 20.0, 1.25 * static_cast<double>(A)));
    }
    const int M = style_fit(in, judge);
    if (M == 0) return A;
    // A + clamp(trunc((1 - 0.00375 A) M), -80, 80) for any A up to the ceiling: at most A - 80, or the smaller
    // of A + 80 and the unclamped sum (plus 1 for the truncation), which grows with A while M is below
    // 1 / 0.00375.
    if (M * 0.00375 > 1) return A + 80;
    const double sum = static_cast<double>(A) * (1 - 0.00375 * M) + M;
    return std::max<std::int64_t>(A - 80, std::min<std::int64_t>(A + 80, static_cast<std::int64_t>(std::ceil(sum + 1e-6)) + 1));
}

// The style term's ceiling for a fit M over the ceiling A (fit_ceiling's last step).
std::int64_t styled(std::int64_t A, int M)
{
    if (M == 0) return A;
    if (M * 0.00375 > 1) return A + 80;
    const double sum = static_cast<double>(A) * (1 - 0.00375 * M) + M;
    return std::max<std::int64_t>(A - 80, std::min<std::int64_t>(A + 80, static_cast<std::int64_t>(std::ceil(sum + 1e-6)) + 1));
}

// The least and the most of style_fit for the player at the place over any judge within the spread: each of its
// terms reads one judge's figure and grows or falls with it, so each is at its least and its most at the ends of
// that figure's spread.
std::pair<int, int> style_fit_spread(const SCORE_INPUT& in, const JUDGE_SPREAD& s)
{
    const STAFF& person = *in.person;
    const PLAYER& p = *in.player;
    int least = 0, most = 0;
    const auto add = [&](const int (&range)[2], auto&& term) {
        const int a = term(range[0]), b = term(range[1]);
        least += std::min(a, b);
        most += std::max(a, b);
    };
    const auto fixed = [&](int v) {
        least += v;
        most += v;
    };
    const int wr = p.work_rate;
    const int own_0 = person.personal_89[0];
    const int own_2 = person.personal_89[2];
    add(s.discipline, [&](int d) { return std::min(d * (wr - 10) / 3, 10); });
    add(s.discipline, [&](int d) { return std::min((own_2 - 10) * d / 3, 10); });
    add(s.personal_89, [&](int j) { return std::min((own_0 - 10) * j / 3, 10); });
    const int marking = p.marking, flair = p.flair, dribbling = p.dribbling, finishing = p.finishing, creativity = p.creativity;
    const int tackling = p.tackling, passing = p.passing, free_role = p.free_role_rating, crossing = p.crossing;
    const std::uint16_t code = in.code;
    const bool central = !wide(code);
    if (code & 0x1) {
    } else if (code & 0x6) {
        add(s.hidden_26, [&](int n) { return n * marking / 40; });
        add(s.hidden_14, [&](int n) { return (flair - 10) * n / 10; });
        add(s.hidden_14, [&](int n) { return dribbling * n / 500; });
        add(s.hidden_14, [&](int n) { return finishing * n / 350; });
        add(s.hidden_14, [&](int n) { return creativity * n / 250; });
        add(s.hidden_31, [&](int n) { return n * (wr - 10) / 8; });
        fixed(-10);
        if (central) fixed(p.jumping - 15);
    } else if (code & 0x8) {
        add(s.hidden_26, [&](int n) { return n * marking / 40; });
        add(s.hidden_14, [&](int n) { return (flair - 10) * n / 8; });
        add(s.hidden_14, [&](int n) { return dribbling * n / 325; });
        add(s.hidden_14, [&](int n) { return creativity * n / 150; });
        add(s.hidden_31, [&](int n) { return n * (wr - 10) / 6; });
        fixed(finishing / 15 - 10);
        if (central) fixed(tackling / 15 + wr - 15);
    } else if (code & 0x10) {
        add(s.hidden_26, [&](int n) { return n * marking / 60; });
        add(s.hidden_14, [&](int n) { return (flair - 10) * n / 5; });
        add(s.hidden_14, [&](int n) { return dribbling * n / 150; });
        add(s.hidden_14, [&](int n) { return creativity * n / 100; });
        add(s.hidden_31, [&](int n) { return n * (wr - 10) / 6; });
        fixed(finishing / 10 - 10);
        if (central) fixed(tackling / 15 + passing / 15 + wr - 15);
    } else if (code & 0x20) {
        add(s.hidden_26, [&](int n) { return n * marking / 150; });
        add(s.hidden_14, [&](int n) { return (flair - 10) * n / 4; });
        add(s.hidden_14, [&](int n) { return dribbling * n / 150; });
        add(s.hidden_31, [&](int n) { return n * (wr - 10) / 8; });
        add(s.hidden_14, [&](int n) { return creativity * n / 75; });
        fixed(finishing / 8 - 10);
        if (central) fixed(creativity / 15 + free_role - 15);
        else fixed(crossing / 15);
    } else if (code & 0x40) {
        add(s.hidden_26, [&](int n) { return n * marking / 400; });
        add(s.hidden_14, [&](int n) { return (flair - 10) * n / 3; });
        add(s.hidden_14, [&](int n) { return creativity * n / 200; });
        add(s.hidden_31, [&](int n) { return n * (wr - 10) / 10; });
        add(s.hidden_14, [&](int n) { return n * free_role / 175; });
        fixed(finishing / 5 - 10);
        if (central) fixed(p.off_the_ball / 15 + p.technique + p.pace + finishing / 15 - 20);
    }
    if ((get_player_position_flags(&person) & 0x40) && (code & 0x40)) {
        const int pace = p.pace, jumping = p.jumping;
        add(s.hidden_19, [&](int n) { return (pace * jumping - 200) * n / 500; });
    }
    return {least, most};
}

}  // namespace

std::int32_t position_rating_points(int rating) { return rating_points[std::clamp(rating, 0, 20)]; }

std::int32_t get_player_selection_score(const STAFF* person, const PLAYER* player, const MATCH_PLAYER* match_player,
                                        std::uint16_t position, std::int32_t options, const CLUB* club,
                                        const MATCH_MANAGER* match_manager, const STAFF* manager,
                                        std::int32_t minimum, std::uint32_t instructions_low, std::uint32_t,
                                        std::uint8_t role, std::int32_t team_instructions,
                                        std::uint16_t second_position, const HOLIDAY_TEAM_ENTRY* holiday, SCORE_MEMO* memo)
{
    SCORE_INPUT input{person,          player,   match_player,      position,        options,
                      club,            match_manager, manager,      minimum,         instructions_low,
                      role,            team_instructions, second_position, holiday,  false};
    return score(input, memo);
}

std::int32_t get_player_selection_score(SCORE_INPUT& input, SCORE_MEMO* memo) { return score(input, memo); }

bool place_free_options(std::int32_t options, bool holiday)
{
    // The profile reads the code and the contract factors scale the instruction terms inside the stage; a holiday
    // team's bonus reads the code and the condition in the finish; the position fit alone needs no stage.
    return !holiday && !(options & (PICK_PROFILE | PICK_CONTRACT_FACTORS)) && options != PICK_IGNORE_CONDITION;
}

void work_out_place_free_score(const SCORE_INPUT& input, const SCORE_MEMO& memo, std::int32_t score, PLACE_FREE_SCORE& out)
{
    out = PLACE_FREE_SCORE{};
    const std::int32_t options = input.options;
    if (!input.person || !input.player || input.rating_twin || !place_free_options(options, input.holiday) ||
        memo.person != input.person || !memo.ready)
        return;
    if (memo.refused) {
        out.kind = PLACE_FREE_SCORE::same_everywhere;
        out.value = score;
        return;
    }
    // The memo's stage is the input's place's (the score just asked left it there).
    if (!memo.stage_ready || memo.stage_options != options || memo.stage_instructions != input.instructions ||
        memo.stage_role != input.role || memo.stage_team_instructions != input.team_instructions)
        return;
    const STAGE& stage = memo.stage;
    if (stage.outcome == 1) {
        out.kind = PLACE_FREE_SCORE::same_everywhere;
        out.value = score;
        return;
    }
    if (stage.outcome == 2) {
        // Too tired: found before the place's terms.
        out.kind = PLACE_FREE_SCORE::from_the_fit;
        out.value = stage.ability;
        return;
    }
    out.kind = PLACE_FREE_SCORE::from_the_place;
    out.filler = stage.filler;
    out.own_club = input.club && input.person->club == input.club->id;
    out.condition_counts = !(options & PICK_IGNORE_CONDITION);
    // The manager's fit comes between the stage's A and its later terms; without it they are one sum.
    out.ability = stage.ability - stage.place_terms;
    if (options & PICK_MANAGER_FIT) {
        out.later = stage.later;
    } else {
        out.ability += stage.later;
    }
    out.fresh_condition = stage.fresh_condition;
}

namespace {

// finish() from A at the place with its later terms (and the manager's fit where it counts) and the position fit.
[[gnu::always_inline]] inline std::int32_t finish_from_place(const SCORE_INPUT& input, const PLACE_FREE_SCORE& free,
                                                             std::int32_t fit, int A)
{
    const std::int32_t P = free.filler ? fit - 120 : fit;
    if (free.own_club) A = trunc_int(std::max(A + 5.0, 1.05 * A));
    return combine(input.options, P, A);
}

// The same with the manager's fit, kept out of the line of the scores that have none.
[[gnu::noinline]] std::int32_t finish_with_manager_fit(const SCORE_INPUT& input, const SCORE_MEMO& memo,
                                                       const PLACE_FREE_SCORE& free, std::int32_t fit, int A)
{
    manager_fit_terms(input, memo.shared.judge, fit, A);
    return finish_from_place(input, free, fit, A + free.later);
}

}  // namespace

int place_terms_of(const SCORE_INPUT& input, const PLACE_FREE_SCORE& free)
{
    if (free.kind != PLACE_FREE_SCORE::from_the_place) return 0;
    // work_out_stage's instruction terms and condition term at the place.
    int terms = 0;
    if ((input.options & PICK_INSTRUCTIONS) && !input.rating_twin) instruction_terms(input, terms);
    if (free.condition_counts)
        terms += condition_term(tiring(input.instructions, input.team_instructions) ? tired_condition(free.fresh_condition)
                                                                                    : free.fresh_condition);
    return terms;
}

std::int32_t score_from_place_free(const SCORE_INPUT& input, const SCORE_MEMO& memo, const PLACE_FREE_SCORE& free,
                                   int place_terms)
{
    if (free.kind == PLACE_FREE_SCORE::same_everywhere) return free.value;
    const std::int32_t fit = position_fit(input, memo.shared.natural);
    if (free.kind == PLACE_FREE_SCORE::from_the_fit) return free.value + 100 * fit;
    // The stage at this place (work_out_stage's sums in another order), then finish() without a holiday team.
    const int A = free.ability + place_terms;
    if (input.options & PICK_MANAGER_FIT) return finish_with_manager_fit(input, memo, free, fit, A);
    return finish_from_place(input, free, fit, A);
}

void get_player_selection_scores(const STAFF* person, const PLAYER* player, const std::uint16_t* codes, int count,
                                 std::int32_t options, const CLUB* club, const MATCH_MANAGER* match_manager,
                                 const STAFF* manager, std::int32_t minimum, SCORE_MEMO& memo, std::int32_t* scores)
{
    SCORE_INPUT in{person, player, nullptr, 0, options, club, match_manager, manager, minimum, 0, 0, 0, 0, nullptr, false};
    // The profile and the manager's fit read the place's code beyond its position fit: place by place then.
    if (count <= 0 || (options & (PICK_PROFILE | PICK_MANAGER_FIT))) {
        for (int n = 0; n < count; ++n) {
            in.code = codes[n];
            scores[n] = score(in, &memo);
        }
        return;
    }
    if (!person || !player) {
        std::fill(scores, scores + count, score_refused);
        return;
    }
    in.code = codes[0];
    prepare(in, &memo);
    SHARED_TERMS worked_out;
    const SHARED_TERMS* t = shared_terms(in, worked_out);
    if (!t) {
        std::fill(scores, scores + count, score_refused);
        return;
    }
    STAGE stage;
    work_out_stage(in, *t, stage);
    for (int n = 0; n < count; ++n) {
        in.code = codes[n];
        scores[n] = finish(in, *t, position_fit(in, t->natural), stage);
    }
}

std::int32_t get_player_position_rating(const STAFF* person, std::uint16_t position, std::int32_t options,
                                        const CLUB* club, std::int32_t minimum, const STAFF* manager)
{
    const PLAYER* player = person ? database_tables().players.get(person->player) : nullptr;
    SCORE_INPUT input{person, player, nullptr, position, options, club, nullptr, manager, minimum,
                      0,      0,      0,       0,        nullptr, true};
    return score(input, nullptr);
}

void get_player_position_ratings(const STAFF* person, const std::uint16_t* positions, int count, std::int32_t options,
                                 const CLUB* club, std::int32_t minimum, const STAFF* manager, std::int32_t* ratings)
{
    const PLAYER* player = person ? database_tables().players.get(person->player) : nullptr;
    SCORE_INPUT input{person, player, nullptr, 0, options, club, nullptr, manager, minimum, 0, 0, 0, 0, nullptr, true};
    SCORE_MEMO memo;
    for (int n = 0; n < count; ++n) {
        input.code = positions[n];
        ratings[n] = score(input, &memo);
    }
}

namespace {

// His like/dislike lists as get_person_likes reads them, read once into `held` where the caller keeps them: lists
// that hold some link go to `kept` (without it they are read again each time).
PERSON_LIKES ceiling_likes(const STAFF* person, RATING_CEILING_INPUTS* held, KEPT_LIKES* kept)
{
    if (!held) return get_person_likes(person);
    PERSON_LIKES likes;
    const std::array<std::array<std::int32_t, 3>*, 4> lists{&likes.favourite_clubs, &likes.disliked_clubs, &likes.favourite_staff,
                                                            &likes.disliked_staff};
    switch (held->likes) {
    case RATING_CEILING_INPUTS::no_likes_record: return likes;
    case RATING_CEILING_INPUTS::likes_empty: likes.kept = true; return likes;
    case RATING_CEILING_INPUTS::likes_held:
        if (kept && held->likes_at >= 0 && static_cast<std::size_t>(held->likes_at) < kept->lists.size()) {
            const KEPT_LIKES::LISTS& at = kept->lists[static_cast<std::size_t>(held->likes_at)];
            likes.kept = true;
            for (std::size_t l = 0; l < lists.size(); ++l)
                for (std::size_t n = 0; n < 3; ++n) (*lists[l])[n] = at[l * 3 + n];
            return likes;
        }
        break;
    default: break;
    }
    likes = get_person_likes(person);
    KEPT_LIKES::LISTS links;
    bool empty = true;
    for (std::size_t l = 0; l < lists.size(); ++l)
        for (std::size_t n = 0; n < 3; ++n) {
            links[l * 3 + n] = (*lists[l])[n];
            empty = empty && links[l * 3 + n] == -1;
        }
    if (!likes.kept) {
        held->likes = RATING_CEILING_INPUTS::no_likes_record;
    } else if (empty) {
        held->likes = RATING_CEILING_INPUTS::likes_empty;
    } else if (kept && kept->lists.size() < static_cast<std::size_t>(INT32_MAX)) {
        held->likes = RATING_CEILING_INPUTS::likes_held;
        held->likes_at = static_cast<std::int32_t>(kept->lists.size());
        kept->lists.push_back(links);
    }
    return likes;
}

// The ceiling of both: at the club with the given judges, or (no club) at any club but his own by any judges
// within the spread.
std::int32_t rating_ceiling(const STAFF* person, std::uint16_t position, std::int32_t options, const CLUB* club,
                            const STAFF* const* judges, int judge_count, const JUDGE_SPREAD* spread, RATING_CEILING_INPUTS* held,
                            KEPT_LIKES* kept_likes)
{
    constexpr std::int32_t unknown = INT32_MAX;
    DATABASE_TABLES& db = database_tables();
    const PLAYER* record = person ? db.players.get(person->player) : nullptr;
    if (!person || !record) return score_refused;
    constexpr std::int32_t bounded = PICK_IGNORE_CONDITION | PICK_PROFILE | PICK_MANAGER_FIT | PICK_JUDGED_ABILITY |
                                     PICK_JUDGED_POTENTIAL | PICK_SEASON_RATINGS | PICK_CURRENT_REPUTATION |
                                     PICK_HOME_REPUTATION | PICK_WORLD_REPUTATION;
    if (!(options & PICK_IGNORE_CONDITION) || (options & ~bounded) || options == PICK_IGNORE_CONDITION ||
        (club && person->club == club->id))
        return unknown;
    // The one look-up of the rating that may change the game: the injury record brought up to date.
    INJURY_DAYS injury;
    int injured = 0;
    if (options & PICK_PROFILE) {
        if (held && held->injury_known) {
            injured = held->injured;
            injury.second_duration = held->injury_second;
        } else {
            injured = service<PLAYER_FITNESS_SERVICES>().current_injury_as_kept(*person, injury);
            if (injured < 0) return unknown;
            if (held) {
                held->injury_known = true;
                held->injured = static_cast<std::int8_t>(injured);
                held->injury_second = injury.second_duration;
            }
        }
    }
    const PLAYER& p = *record;
    const bool real = is_real_person(*person);
    const bool keeper = p.goalkeeper_rating == 20;
    const int age = person->age;

    // The reputation any judge sees: the largest of the scopes' figures.
    const std::int32_t seen = std::max({static_cast<int>(p.current_reputation), static_cast<int>(p.home_reputation),
                                        static_cast<int>(p.world_reputation), p.world_reputation / 2 + p.home_reputation / 2,
                                        p.current_reputation / 2 + p.home_reputation / 2});
    // The ability terms, the judged ones at their ceilings (the reputation terms are exact: he is not the club's
    // own, so no new-signing lift).
    std::int64_t a = 0;
    int k = 0;
    if (options & PICK_CURRENT_REPUTATION) {
        ++k;
        a += p.current_reputation / 50;
    }
    if (options & PICK_HOME_REPUTATION) {
        ++k;
        const NATION* nation = db.nations.get(person->nation);
        const int t = nation ? nation->reputation : 0;
        a += trunc_int(p.home_reputation / ((1.8 - t * 0.0001) * 50));
    }
    if (options & PICK_WORLD_REPUTATION) {
        ++k;
        a += p.world_reputation / 50;
    }
    // A negative input makes the judge look the reputation up himself.
    const auto reputation_part = [&](std::int64_t input) {
        return static_cast<std::int32_t>(std::max<std::int64_t>(std::clamp<std::int64_t>(input, -32768, 32767), seen) / 50);
    };
    std::int64_t last_input = seen;
    std::int64_t judged = 0;
    const bool judged_done = options & PICK_JUDGED_ABILITY;
    if (judged_done) {
        last_input = k ? a * 50 / k : seen;
        judged = judged_ceiling(p.current_ability, reputation_part(last_input));
        ++k;
        a += judged;
    }
    if (options & PICK_JUDGED_POTENTIAL) {
        const std::int64_t input = k ? std::max(a * 25 / k + p.potential_ability * 25, a * 50 / k) : last_input;
        std::int32_t c = static_cast<std::int32_t>(std::clamp<std::int64_t>(input, 0, 32767) / 50);
        const int f = age - (keeper ? 26 : 23);
        if (f > 0) c -= f * f;
        std::int64_t potential = judged_ceiling(p.potential_ability, c);
        if (judged_done) potential = std::max(potential, judged);
        potential -= slowness(p);
        ++k;
        a += potential;
    }
    if ((options & PICK_SEASON_RATINGS) && real) {
        // Every term grows with the season average q, which grows with the average of the terms so far; only a q
        // of 0 or less (no record) breaks that, so it is weighed apart.
        const PLAYER_STATS_SERVICES& stats = service<PLAYER_STATS_SERVICES>();
        // His season figures read once (or kept by the caller), answered as get_stat answers.
        SEASON_RATING_FIGURES figures;
        if (held && held->season_known) {
            figures = held->season;
        } else {
            figures = stats.get_season_rating_figures(p, season_figures_league | season_figures_senior);
            if (held) {
                held->season = figures;
                held->season_known = true;
            }
        }
        const auto rating_of = [&](int scope, double fallback) {
            return figures.kind == 0 ? stats.get_stat(p, scope, 18, fallback) : season_rating(figures, scope, fallback);
        };
        const double average = k ? static_cast<double>(a) / k : seen;
        const double d0 = average > 150 ? std::min(6.8 + (average - 150) * 0.05, 7.3) : 6.8;
        const double q = rating_of(6, d0);
        const CLUB* own = db.clubs.get(person->club);
        int t1 = 0;
        if (q > 8) {
            t1 = byte_term((25 * q - 170) * k);
        } else if (q > 6.8) {
            t1 = byte_term((12.5 * q - 85) * k);
        } else if (q > 0) {
            t1 = byte_term((25 * q - 170) * k);
        }
        // The terms' sum for a club of his own club's nation or another (at any club: the larger).
        const auto season_terms = [&](bool at_home) {
            // The season average at its least (its fallback never below 6.8), asked only where a term needs it.
            const bool q_positive = (t1 >= 0 && !at_home) || rating_of(6, 6.8) > 0;
            std::int64_t sum = q_positive ? t1 : std::max(t1, 0);
            if (at_home) {
                const double q2 = rating_of(1, 0.9 * q);
                const int t2 = q2 > 6.8 ? byte_term((6.25 * q2 - 43) * k) : 0;
                sum += q_positive ? std::max(t2, 0) : 127;
                const double q3 = figures.kind == 0 ? stats.get_stat(p, 6, 20, 1.425) : points_per_game(figures, 6, 1.425);
                sum += trunc_int((40 * q3 - 60) * k);
            }
            return sum;
        };
        if (club) a += season_terms(own && own->nation == club->nation);
        else a += own ? std::max(season_terms(false), season_terms(true)) : season_terms(false);
    }
    std::int64_t A = k ? a / k : 0;
    if (A > 150) A = static_cast<std::int64_t>((A - 150) * 1.5 + 150);

    // The profile: the terms that only lower A, dropped; the rest exact.
    if (options & PICK_PROFILE) {
        const int limit = keeper ? 36 : (p.striker_rating == 20 || p.attacking_midfielder_rating == 20) ? 34 : 35;
        if (age > limit) A -= 5;
        if (injured) A -= injury.second_duration;
        if (options & PICK_JUDGED_POTENTIAL) {
            const int potential_limit = keeper ? 29 : 25;
            const double g = 3.5 - 0.67 * k;
            if (age > potential_limit && g > 0) A -= trunc_int((age - potential_limit) * g);
        }
        A += versatility(p, position);
        A += trunc_int((p.influence - 10) * 2.0 / 3.0);
        const NATION* home = db.nations.get(person->nation);
        const NATION* club_nation = club ? db.nations.get(club->nation) : nullptr;
        // A language he speaks poorly scales A by less than 1 (at any club he may speak it poorly).
        if (!club || (home && club_nation && home->first_language != club_nation->first_language)) A = std::max<std::int64_t>(A, 0);
    }
    const int later = real ? 0 : -30;

    // The position fit is exact; the manager's fit at its ceiling for each judge who may be chosen.
    const int natural = get_player_position_flags(person);
    SCORE_INPUT in{person, record, nullptr, position, options, club, nullptr, nullptr, -1, 0, 0, 0, 0, nullptr, true};
    const std::int64_t P = position_fit(in, natural);
    std::int64_t top = A;
    if ((options & PICK_MANAGER_FIT) && P >= 100 && !club) {
        // Any judge at any club: every lift at its largest (his age's by the most working with youngsters, a
        // favourite club's, a favourite player's where he keeps likes, the style's 80), never below A (a judge
        // without his record).
        std::int64_t lifted = A;
        if (person->age <= 23) lifted += trunc_int((spread->youngsters[1] - 10) * 2.0 / 3.0);
        bool favourite_club = false, favourite_staff = false;
        const PERSON_LIKES likes = ceiling_likes(person, held, kept_likes);
        for (std::size_t n = 0; n < 3; ++n) {
            favourite_club = favourite_club || likes.favourite_clubs[n] >= 0;
            favourite_staff = favourite_staff || likes.favourite_staff[n] >= 0;
        }
        if (favourite_club) lifted = static_cast<std::int64_t>(std::trunc(std::max(lifted + 10.0, 1.1 * static_cast<double>(lifted))));
        if (favourite_staff) lifted = static_cast<std::int64_t>(std::trunc(std::max(lifted + 20.0, 1.25 * static_cast<double>(lifted))));
        // The style's term is linear in M between its clamps: at its largest at an end of M's spread.
        const auto [least, most] = style_fit_spread(in, *spread);
        top = std::max({A, lifted, styled(lifted, least), styled(lifted, most)});
    } else if ((options & PICK_MANAGER_FIT) && P >= 100) {
        // No judge given: the club's manager, as the rating looks him up.
        const STAFF* const nobody = nullptr;
        if (judge_count <= 0) {
            judges = &nobody;
            judge_count = 1;
        }
        bool unjudged = false;
        std::int64_t fitted = INT64_MIN;
        const PERSON_LIKES likes = ceiling_likes(person, held, kept_likes);
        const int club_taste = likes.disliked_club(club) ? -1 : likes.favourite_club(club) ? 1 : 0;
        for (int n = 0; n < judge_count; ++n) {
            in.manager = judges[n];
            const JUDGE judge = find_judge(nullptr, in.manager, club);
            if (!judge.record) {
                unjudged = true;
                continue;
            }
            fitted = std::max(fitted, fit_ceiling(in, judge, A, club_taste, likes));
        }
        top = unjudged ? std::max(fitted, A) : fitted;
    }
    top += later;
    std::int64_t result;
    if (P < 0) {
        result = (500 - top) * P;
    } else {
        result = top >= 1 ? P * top : P + top;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(result, score_refused, INT32_MAX));
}

}  // namespace

std::int32_t position_rating_ceiling(const STAFF* person, std::uint16_t position, std::int32_t options, const CLUB* club,
                                     const STAFF* const* judges, int judge_count, RATING_CEILING_INPUTS* held, KEPT_LIKES* kept_likes)
{
    if (!club) return person && database_tables().players.get(person->player) ? INT32_MAX : score_refused;
    return rating_ceiling(person, position, options, club, judges, judge_count, nullptr, held, kept_likes);
}

std::int32_t position_rating_ceiling_anywhere(const STAFF* person, std::uint16_t position, std::int32_t options,
                                              const JUDGE_SPREAD& judges, RATING_CEILING_INPUTS* held, KEPT_LIKES* kept_likes)
{
    return rating_ceiling(person, position, options, nullptr, nullptr, 0, &judges, held, kept_likes);
}
