// A computer club turns its open places into a shortlist: its money shared among the most urgent places, and
// for each the best candidate of the candidate index that it can afford, may approach and who would come; with
// the price the club puts on a person for a place.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "base/random.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/manager_jobs.h"
#include "code/services/managers.h"
#include "code/services/matches.h"
#include "code/services/people.h"
#include "code/services/press_rumours.h"
#include "code/services/rating_inputs.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/transfer/club_standing.h"
#include "code/transfer/shortlist_fee.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

constexpr int status_key = 1;
constexpr int status_rotation = 3;
constexpr int status_backup = 4;
constexpr int status_prospect = 5;
constexpr int status_youngster = 6;

double trunc_(double x) { return std::trunc(x); }

struct PRICE_COEFFICIENTS {
    double base;
    double multiplier;
};

PRICE_COEFFICIENTS price_coefficients(int category)
{
    if ((category >= 1 && category <= 4) || category == 17) return {8000000, 0.6};
    if ((category >= 5 && category <= 7) || category == 19) return {9000000, 0.65};
    if ((category >= 8 && category <= 10) || category == 18) return {10000000, 0.75};
    if ((category >= 11 && category <= 13) || category == 21) return {11000000, 0.8};
    if (category == 14 || category == 20) return {13000000, 1.0};
    return {6000000, 0.575};
}

// The categories a place's category or group stands for (a lone category is the caller's own `group`).
std::span<const int> categories_of(const int& group)
{
    static constexpr int group_17[] = {1, 2, 3, 4};
    static constexpr int group_19[] = {5, 6, 7};
    static constexpr int group_18[] = {8, 9, 10, 11, 12, 13};
    static constexpr int group_21[] = {11, 12, 13};
    static constexpr int group_20[] = {14};
    switch (group) {
    case 17: return group_17;
    case 19: return group_19;
    case 18: return group_18;
    case 21: return group_21;
    case 20: return group_20;
    default: return {&group, 1};
    }
}

bool human_club(const CLUB& club, int include_inactive)
{
    return service<MANAGER_SERVICES>().is_human_managed_club(club, include_inactive, 1, nullptr, 0);
}

bool nation_is(std::int32_t nation, std::int32_t global) { return global >= 0 && nation == global; }

int injury_days(const STAFF& person)
{
    INJURY_DAYS injury;
    return service<PLAYER_FITNESS_SERVICES>().get_current_injury(person, injury) ? injury.to_full_training : 0;
}

bool contract_is_content(const STAFF_CONTRACT& k) { return k.get_squad_status() < 7 && k.grievances == 0; }

// The asking figure of the club that holds his main contract (a loanee's parent club): a human seller's
// asking price, a computer seller's valuation.
std::int32_t seller_figure(const STAFF& person, const CLUB& buyer)
{
    const STAFF_CONTRACT* main = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
    CLUB* seller = main ? database_tables().clubs.get(main->club) : nullptr;
    if (!seller) return 0;
    const CONTRACT_PRICE_CALLS& prices = service<CONTRACT_PRICE_CALLS>();
    return human_club(*seller, 0) ? prices.get_asking_price(seller, &buyer, person)
                                  : prices.get_club_valuation(seller, &buyer, person, nullptr, 1, 1);
}

// Whether the press hears of the club's interest in him: a famous player's, or one at a human manager's club.
bool rumour_worth_telling(const PLAYER& player, const CLUB* his_club)
{
    return random_number(2000) + 5000 < player.current_reputation || (his_club && human_club(*his_club, 0));
}

// The walk's look-ahead, in candidates: his staff record this far on, his player record nearer.
constexpr std::size_t prefetch_far = 6;
constexpr std::size_t prefetch_near = 3;
// The look-ahead of a candidate's copied first facts, when the walk has them.
constexpr std::size_t prefetch_facts = 12;
// Without the facts (the mornings' sampled renewals) every candidate is visited: his staff record is asked for this
// far on, and his player record and his club's where his staff record is already at hand, `prefetch_far` on. With
// the morning's sighting copy his copy is asked for this far on, and only those it lets through are read.
constexpr std::size_t prefetch_without_facts = 12;
// The verdicts of the facts kept for the candidates between this one and `prefetch_far` on.
constexpr std::size_t facts_ring = 8;
static_assert(prefetch_near < prefetch_far && prefetch_far < facts_ring);

// Asks for both cache lines a record may straddle.
template <class RECORD>
void prefetch_record(const RECORD* record)
{
    if (!record) return;
    const char* bytes = reinterpret_cast<const char*>(record);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + sizeof(RECORD) - 1);
}

// Whether a club's spread picks a person by his id, (id + club) % spread == 0, with the division worked out once
// a search: for n under 2^32, n is a multiple of d exactly when n times 2^64 / d (rounded up), taken modulo 2^64,
// lies below 2^64 / d (rounded up). A multiplication and a comparison in place of a division for each candidate.
struct SPREAD_PICK {
    std::int32_t club;
    int spread;  // 1 or more
    std::uint64_t inverse = ~std::uint64_t{0} / static_cast<std::uint32_t>(spread) + 1;
    bool operator()(std::int32_t id) const
    {
        const std::int64_t n = std::int64_t{id} + club;
        if (n < 0 || n > INT32_MAX) return (id + club) % spread == 0;
        return static_cast<std::uint64_t>(n) * inverse <= inverse - 1;
    }
};

// The scouting reach's tests of a candidate from his copied facts (the candidate facts or the morning's sighting
// copy): whether they put him out of sight of the club, as the walk's tests of his records would. The young
// foreigner's test, which reads his record, only when `ask_foreigner`.
struct SCOUTING_REACH {
    std::int32_t club;
    int spread;
    std::int32_t nation;          // the club's
    const NATION* club_nation;
    std::int32_t region;          // the club's nation's (with `club_nation`)
    bool low_standing;            // the club's nation's standing is under 12
    int rep;                      // the club's reputation
    const STAFF* manager;
    bool staff_place;
    bool loan;
    bool young_place;
    SPREAD_PICK picked{club, spread};

    template <class FACTS>
    bool out_of_reach(std::int32_t id, const FACTS& f, bool ask_foreigner) const
    {
        const auto has = [&](std::uint16_t bit) { return (f.flags & bit) != 0; };
        if (picked(id)) return false;
        const bool player = has(CANDIDATE_FACTS::player);
        if (f.nation == nation || has(CANDIDATE_FACTS::capped) || (has(CANDIDATE_FACTS::in_club) && f.club_nation == nation)) {
            if (staff_place || loan || !player || has(CANDIDATE_FACTS::home_famous) || has(CANDIDATE_FACTS::club_famous) || f.age >= 20)
                return false;
            const NON_PLAYER* np = manager ? database_tables().non_players.get(manager->non_player) : nullptr;
            return (id + club) % (np ? std::max(25 - np->working_with_youngsters, 1) : 15) != 0;
        }
        const int world = player ? f.world_reputation : 0;
        if (has(CANDIDATE_FACTS::home_nation) && club_nation && f.home_region != region &&
            (rep < 2750 || ((!has(CANDIDATE_FACTS::club_nation_known) || f.club_region != region) && rep < 4250 && low_standing)))
            return true;
        if (player && world < (young_place ? 1750 : 2750)) return true;
        return ask_foreigner && f.age < 23 && club_nation && player && world < 3250 &&
               is_foreigner_for_nation(&database_tables().staff[id], club_nation, 1);
    }
};

}  // namespace

double shortlist_fee_factor(double asking, double price, double budget, double scale)
{
    // An asking figure equal to the price leaves the rating as it is whatever the budget: a place with no budget
    // would otherwise divide nothing by nothing.
    if (asking == price) return 1.0;
    double f = 1 - (asking - price) / (budget * scale);
    if (f > 1) f = f / 3 + 0.67;
    return std::clamp(f, 0.01, 3.0);
}

namespace {

// The option flags of rate_candidate's position rating of the person for the place by its computer club; `seen` the
// reputation scope the manager sees him at where the caller knows it (-1: asked here).
int candidate_rating_flags(const SHORTLIST_ENTRY& place, std::int32_t person_id, const STAFF& person, std::int32_t club_id,
                           bool human_any, const STAFF* manager, int seen = -1)
{
    const int status = place_status(place);
    static constexpr int scope_bits[] = {0x40, 0x50, 0x10, 0x30, 0x20};
    const auto scope_flag = [&] {
        const int scope = !manager ? 0 : seen >= 0 ? seen : get_reputation_scope(&person, manager);
        return scope >= 0 && scope <= 4 ? scope_bits[scope] : 0;
    };
    if (status == 2 || status == status_rotation)
        return (place.target == person_id && person.club == club_id && human_any ? 0x815882 : 0x5882) | scope_flag();
    if (status == status_backup) return 0x5982 | scope_flag();
    return 0x5902;
}


}  // namespace

int get_position_category(std::int16_t position)
{
    switch (static_cast<std::uint16_t>(position)) {
    case 1: return 0;
    case 2: return 1;
    case 0x84: return 2;
    case 0x804: return 3;
    case 0x104: case 0x204: case 0x404: return 4;
    case 0x88: return 5;
    case 0x108: case 0x208: case 0x408: return 6;
    case 0x808: return 7;
    case 0x90: return 8;
    case 0x110: case 0x210: case 0x410: return 9;
    case 0x810: return 10;
    case 0xA0: return 11;
    case 0x120: case 0x220: case 0x420: return 12;
    case 0x820: return 13;
    case 4: return 17;
    case 8: return 19;
    case 0x10: return 18;
    case 0x20: return 21;
    case 0x40: return 20;
    default: return 14;
    }
}

std::int32_t SHORTLIST_MANAGER::rate_candidate(std::int32_t club_id, std::int32_t person_id, const SHORTLIST_ENTRY& place,
                                               std::int32_t* rating_out, std::int32_t reference, int flag,
                                               const CANDIDATE_BUYER* buyer)
{
    DATABASE_TABLES& t = database_tables();
    CLUB* club = t.clubs.get(club_id);
    STAFF* person = t.staff.get(person_id);
    const PLAYER* player = person ? t.players.get(person->player) : nullptr;
    std::int32_t scratch = 0;
    std::int32_t& out = rating_out ? *rating_out : scratch;
    out = 0;
    if (!club || !person || !player) return 0;
    STAFF* manager = buyer ? buyer->manager : get_club_manager(club);
    if (manager && !t.non_players.get(manager->non_player) && t.non_players.size() > 0)
        manager->non_player = random_number(t.non_players.size());
    const int status = place_status(place);
    const bool loan = is_loan_place(place);
    const bool human_any = buyer ? buyer->human_any : human_club(*club, 1);
    // The scope the manager sees him at, asked once for the rating's flags and the choice of judge.
    int manager_scope = -1;
    const auto manager_sees = [&] {
        if (manager_scope < 0) manager_scope = get_reputation_scope(person, manager);
        return manager_scope;
    };
    const bool flags_see = status == 2 || status == status_rotation || status == status_backup;
    const int flags = candidate_rating_flags(place, person_id, *person, club_id, human_any, manager, manager && flags_see ? manager_sees() : -1);
    const int divisor = loan ? (service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) &&
                                        (service<CONTRACT_MANAGER_SERVICES>().get_contract(*person)->listing_flags & contract_listed_for_loan)
                                    ? 16
                                    : 6)
                             : 4;
    const MATCH_SERVICES& engine = service<MATCH_SERVICES>();
    const int limit = reference < 0 ? -1 : static_cast<int>(trunc_(static_cast<double>(reference) * reference * 0.000025 / divisor));
    double r;
    if (!human_any) {
        // The best judge among the manager and the scouts.
        const STAFF* judge = manager;
        int best = -1000;
        const bool first_team = status == 2 || status == status_rotation;
        const auto consider = [&](const STAFF* who, bool is_manager) {
            const NON_PLAYER* np = who ? t.non_players.get(who->non_player) : nullptr;
            if (!np) return;
            int score = scale_non_player_attribute(*np, first_team ? np->judging_ability : np->judging_potential);
            // How a scout sees him only lowers the scout's score: one who cannot pass the best so far even so is not
            // asked.
            if (!is_manager && score <= best) return;
            const int s = is_manager ? manager_sees() : get_reputation_scope(person, who);
            if (first_team) score += (is_manager ? 5 : 0) - (s == 3 ? (is_manager ? 0 : 5) : s == 4 ? (is_manager ? 5 : 10) : 0);
            else {
                if (!is_manager && club->reputation < 3500 && (s == 3 || s == 4)) return;
                score -= s == 3 ? 5 : s == 4 ? 10 : 0;
            }
            if (score > best) {
                best = score;
                judge = who;
            }
        };
        consider(manager, true);
        for (std::size_t at = 0; at < std::extent_v<decltype(CLUB::scouts)>; ++at)
            consider(t.staff.get(club->scouts[at]), false);
        r = engine.get_player_position_rating(*person, static_cast<std::uint16_t>(place.position), flags, club_id, limit,
                                              judge ? judge->id : -1);
    } else {
        const STAFF* assistant = get_club_assistant_manager(club);
        const int assistant_id = assistant ? assistant->id : -1;
        if (manager && is_human_manager_slot(manager->id) && service<SCOUTING_SERVICES>().is_on_short_list(*person, manager)) {
            const double t0 = engine.get_player_position_rating(*person, static_cast<std::uint16_t>(place.position), flags, club_id, -1, assistant_id);
            r = std::max(t0 + 15000, 1.5 * t0);
        } else {
            r = engine.get_player_position_rating(*person, static_cast<std::uint16_t>(place.position), flags, club_id, limit, assistant_id);
        }
    }
    bool priced = !loan && r >= 0 && r >= reference - 10000;
    if (loan && service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) &&
        (service<CONTRACT_MANAGER_SERVICES>().get_contract(*person)->listing_flags & contract_listed_for_loan))
        r = std::max(r + 5000, trunc_(1.2 * r));
    const int counter = game_state().staff_runtime.size() > static_cast<std::size_t>(person_id)
                            ? game_state().staff_runtime[static_cast<std::size_t>(person_id)].flags & 0x0F
                            : 0;
    if (counter) r = std::min(r + 5000, trunc_(r * (1 + 0.01 * counter * counter)));
    out = static_cast<std::int32_t>(r);
    if (!priced) return 0;

    const double need = place.need;
    const bool big = r >= 35000 && need >= r / 8 && static_cast<std::uint16_t>(place.position) >= 0x80;
    double a = big ? trunc_(((r * 0.00005 - 1) * r + need * 0.25) * 0.32) : trunc_((need * 0.25 + r * 0.75) * 0.32);
    a = std::max(a, 1.0);
    const int category = get_position_category(place.position);
    const PRICE_COEFFICIENTS k = price_coefficients(category);
    double m = k.multiplier;
    int age_limit = category == 0 ? 32 : 28;
    const auto young_boost = [&] {
        if (person->age >= 27 || r <= 20000) return;
        double q = engine.get_judged_ability(manager, *person, club, 1, static_cast<std::int16_t>(std::clamp(r / 4, -32768.0, 32767.0))) * 220 / r;
        q = std::min(q, m + 0.6);
        if (person->age == 24) q = 0.7 * q + 0.3;
        else if (person->age == 25) q = (q + 1) / 2;
        else if (person->age == 26) q = 0.3 * q + 0.7;
        if (reference * 1.05 < r || big) {
            if (q <= 1) return;
            const CLUB_PLAN& plan = plans_[static_cast<std::size_t>(club_id)];
            q *= std::clamp(static_cast<double>(plan.reputation) / std::max<int>(club->reputation, 1000), 1.0, 1.2);
        }
        if (q > 1) {
            m *= q;
            a = trunc_(a * q);
            out = static_cast<std::int32_t>(trunc_(out * q));
        }
    };
    switch (status) {
    case status_key:
    case 2: young_boost(); break;
    case status_rotation:
        a = trunc_(a * (static_cast<std::uint16_t>(place.position) >= 0x80 ? 0.909091 : 2.0 / 3));
        young_boost();
        break;
    case status_backup: a = trunc_(a * 0.5); break;
    case status_prospect:
        a = trunc_(a / 3);
        age_limit -= 9;
        break;
    case status_youngster: a = trunc_(a * 0.2); break;
    default: break;
    }
    const int d = person->age - age_limit;
    if (d > 0) {
        double g = 1 / (0.3 * d + 0.8);
        const double h = player->world_reputation > 6000 ? player->world_reputation * 0.00025 - 1.5 : 0;
        const NATION* nation = t.nations.get(club->nation);
        if (nation && is_foreigner_for_nation(person, nation, 0)) g /= 0.15 * d + 0.9;
        else if (d > 2 && (status == status_rotation || status == status_backup) && player->current_reputation < club->reputation)
            g *= 1 - (d - 2) / 15.0;
        const double w = g * (1 - h) + h;
        if (status == status_prospect) out = static_cast<std::int32_t>(trunc_(out * w));
        a = trunc_(w * a);
    }
    const double hidden = player->hidden_44[1];
    const double b = trunc_(a * (1 - hidden * hidden / 6000));
    double price = b * b * k.base * 1e-8;

    const int rep = club->reputation;
    if (status == status_youngster) price = std::min<double>(price, rep <= 5000 ? rep * 10.0 : (rep - 5000) * 20.0 + 50000);
    if (status == status_prospect)
        price = std::min<double>(price, rep <= 5000 ? rep * static_cast<double>(rep) * 0.01 : std::pow((rep - 5000) * 0.2 + 500, 2));
    const int world = player->world_reputation;
    if (world <= 5000) price = std::min(price, m * 10000000);
    else if (world <= 8000) price = std::min(price, world * m * 1666.67 + 1650000);
    else if (world < 9000) {
        price = std::min(price, (world * 7500.0 - 45000000) * m);
        m *= 1.5;
    } else {
        price = 100000000;
        m *= 2.5;
    }
    static constexpr struct {
        int age;
        double cap;
    } age_caps[] = {{16, 4500000}, {17, 6000000}, {18, 8000000}, {31, 8000000}, {19, 12000000}, {29, 12000000},
                    {28, 15000000}, {30, 10000000}, {32, 5000000}, {33, 2500000}, {34, 1000000}, {35, 750000}};
    for (const auto& cap : age_caps)
        if (person->age == cap.age) price = std::min(price, m * cap.cap);
    if (person->age >= 36 && person->age <= 40) price = std::min(price, m * 500000);
    if (price > 1500000) {
        const int judged = engine.get_judged_ability(manager, *person, club, 2, static_cast<std::int16_t>(std::clamp(r / 4, -32768.0, 32767.0)));
        if (judged < 145) price = (price - 1500000) * std::max(0.0, judged * 0.025 - 2.625) + 1500000;
    }
    const CLUB_COMP* division = t.comps.get(club->division);
    if (division && division->reputation < 16) {
        double cap = std::max<double>(std::max<int>(division->reputation, rep / 500) * 670000.0, 1000000);
        if (world > 8000) cap += 10000.0 * (world - 8000);
        if (price > cap) price = trunc_(cap * std::max(m, 1.0));
    }
    if (nation_is(club->nation, PORTUGAL)) price = trunc_(price < 6000000 ? price * (price / 6000000 * 0.6 + 0.3) : price * 0.9);
    else if (nation_is(club->nation, FRANCE)) price = trunc_(price * 0.8);
    if (flag) price = std::min<double>(price, std::max<std::int32_t>(+place.budget, 1));
    return static_cast<std::int32_t>(trunc_(std::min(price, 2147483647.0)));
}

namespace {

// A ceiling of the rating rate_candidate gives a computer club's candidate for a player place (its rating out),
// with `counter` his shortlisting count, from the engine's ceiling of the position rating for any of the judges the
// club may take: infinite where that ceiling cannot tell or the rating would draw (a manager without his record).
// `seen` as candidate_rating_flags'.
double candidate_rating_ceiling(const CLUB& club, std::int32_t id, const STAFF& person, const SHORTLIST_ENTRY& place,
                                int counter, const STAFF* manager, std::span<const std::int32_t> judges,
                                RATING_CEILING_INPUTS* held, KEPT_LIKES* kept_likes, int seen)
{
    constexpr double unknown = std::numeric_limits<double>::infinity();
    DATABASE_TABLES& t = database_tables();
    const PLAYER* player = t.players.get(person.player);
    if (!player || (manager && !t.non_players.get(manager->non_player) && t.non_players.size() > 0)) return unknown;
    const int flags = candidate_rating_flags(place, id, person, club.id, false, manager, seen);
    const std::int32_t position_ceiling = service<MATCH_SERVICES>().get_player_position_rating_ceiling(
        person, static_cast<std::uint16_t>(place.position), flags, club.id, judges.data(), static_cast<int>(judges.size()), held, kept_likes);
    if (position_ceiling == INT32_MAX) return unknown;
    double r = position_ceiling;
    const int status = place_status(place);
    const bool loan = is_loan_place(place);
    // Each lift of the rating at its largest: the loan-listed player's, the shortlisting count's, the young
    // player's (his judged ability over the rating, at most the price multiplier + 0.6, by the plan's reputation at
    // most 1.2) and the prospect's world-reputation weight.
    if (loan) r = std::max(r + 5000, trunc_(1.2 * r));
    if (counter) r = std::min(r + 5000, trunc_(r * (1 + 0.01 * counter * counter)));
    if (!loan && (status == status_key || status == 2 || status == status_rotation) && person.age < 27 && r > 20000)
        r *= (price_coefficients(get_position_category(place.position)).multiplier + 0.6) * 1.2;
    if (status == status_prospect) {
        const int world = player->world_reputation;
        const double h = world > 6000 ? world * 0.00025 - 1.5 : 0;
        r = r > 0 ? r * std::max(h, 1.0) : 0;
    }
    return std::ceil(r);
}

// Which pair of a person's staff rating ceilings a staff place's job reads (-1 none: the manager's column).
int staff_ceiling_column(int job)
{
    switch (job) {
    case job_manager:
    case job_player_manager: return -1;
    case job_coach:
    case job_player_coach: return 1;
    case job_scout: return 2;
    case job_physio: return 3;
    default: return 0;
    }
}

// Where a sampled walk of a category starts: spread by club, category and day, so that a club renewing its plan
// on another day looks at another stretch of the market.
std::size_t sample_start(std::int32_t club, int category, int day, std::size_t count)
{
    std::uint64_t h = static_cast<std::uint32_t>(club) * 0x9E3779B97F4A7C15ull;
    h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(day)) << 8) + static_cast<std::uint64_t>(category);
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    return static_cast<std::size_t>(h % count);
}

}  // namespace

SHORTLIST_MANAGER::ANYWHERE_CEILINGS& SHORTLIST_MANAGER::anywhere_ceilings(int category, std::uint16_t position)
{
    std::vector<ANYWHERE_CEILINGS>& positions = anywhere_[static_cast<std::size_t>(category)];
    for (ANYWHERE_CEILINGS& at : positions)
        if (at.position == position) return at;
    constexpr RATING_CEILINGS not_yet{INT32_MIN, INT32_MIN, INT32_MIN};
    const std::size_t size = price_order_[static_cast<std::size_t>(category)].size();
    positions.push_back({position, std::vector<RATING_CEILINGS>(size, not_yet), std::vector<BLOCK_REACH>((size + reach_block - 1) / reach_block)});
    return positions.back();
}

// The run's reach over the candidates of the category's price order whom the facts would not turn away at every
// club from a bought player's place (a staff record of the table, not a human's slot, no manager, a player by
// job, not retiring nor settled): their ceilings are worked out here if a walk has not yet.
const SHORTLIST_MANAGER::BLOCK_REACH& SHORTLIST_MANAGER::block_reach(int category, ANYWHERE_CEILINGS& ceilings, std::size_t block)
{
    BLOCK_REACH& reach = ceilings.blocks[block];
    if (reach.ready) return reach;
    reach.ready = true;
    for (auto& group : reach.top) group = {INT32_MIN, INT32_MIN};
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t human_from = t.staff.size() - t.human_slot_count;
    const std::vector<PLACE_FACTS>& beside = price_facts_[static_cast<std::size_t>(category)];
    const std::size_t end = std::min(ceilings.ceiling.size(), (block + 1) * reach_block);
    constexpr std::uint16_t away_everywhere = CANDIDATE_FACTS::manages | CANDIDATE_FACTS::retiring | CANDIDATE_FACTS::settled;
    for (std::size_t at = block * reach_block; at < end; ++at) {
        const std::int32_t id = beside[at].person;
        const CANDIDATE_FACTS& f = beside[at].facts;
        if (id < 0 || static_cast<std::size_t>(id) >= counted_.size()) {
            for (auto& group : reach.top) group = {INT32_MAX, INT32_MAX};
            continue;
        }
        if (!(f.flags & CANDIDATE_FACTS::known) || id >= human_from || (f.flags & away_everywhere) || !(f.flags & CANDIDATE_FACTS::plays)) continue;
        RATING_CEILINGS& ceiling = ceilings.ceiling[at];
        if (ceiling[0] == INT32_MIN) ceiling = anywhere_ceiling(id, f, ceilings.position);
        const std::size_t age_group = f.age < 27 ? 0 : 1;
        for (std::size_t group = 0; group < reach.top.size(); ++group)
            reach.top[group][age_group] = std::max(reach.top[group][age_group], ceiling[group]);
        reach.world = std::max(reach.world, f.world_reputation);
        if (f.flags & (CANDIDATE_FACTS::capped | CANDIDATE_FACTS::national_side)) reach.permit = true;
    }
    return reach;
}

// Ceilings of the position rating of rate_candidate for a bought player's place of the position at any computer
// club but his own, by any judges and a manager with his record, under candidate_rating_flags' options for a
// first-team or rotation place (any reputation scope), a backup's (the same) and any other; INT32_MAX where none
// is known (no player record, his injury record not yet brought to the day, or a world reputation past 6,000, where
// a prospect's weight may lift the rating).
SHORTLIST_MANAGER::RATING_CEILINGS SHORTLIST_MANAGER::anywhere_ceiling(std::int32_t id, const CANDIDATE_FACTS& f, std::uint16_t position)
{
    constexpr RATING_CEILINGS unknown{INT32_MAX, INT32_MAX, INT32_MAX};
    if (!(f.flags & CANDIDATE_FACTS::player) || f.world_reputation > 6000) return unknown;
    const STAFF* person = database_tables().staff.get(id);
    if (!person) return unknown;
    static constexpr int scoped[] = {0x5882, 0x5982};
    static constexpr int scopes[] = {0, 0x40, 0x50, 0x10, 0x30, 0x20};
    const MATCH_SERVICES& match = service<MATCH_SERVICES>();
    // His injury, season figures and likes read once for the thirteen (his likes lists go with these reads).
    RATING_CEILING_INPUTS reads;
    const std::size_t likes_before = kept_likes_.lists.size();
    const auto ceilings = [&]() -> RATING_CEILINGS {
        RATING_CEILINGS top{INT32_MIN, INT32_MIN, 0};
        top[2] = match.get_player_position_rating_ceiling_anywhere(*person, position, 0x5902, judge_spread_, &reads, &kept_likes_);
        if (top[2] == INT32_MAX) return unknown;
        for (std::size_t at = 0; at < 2; ++at)
            for (const int scope : scopes) {
                const std::int32_t c = match.get_player_position_rating_ceiling_anywhere(*person, position, scoped[at] | scope, judge_spread_,
                                                                                         &reads, &kept_likes_);
                if (c == INT32_MAX) return unknown;
                top[at] = std::max(top[at], c);
            }
        return top;
    };
    const RATING_CEILINGS top = ceilings();
    kept_likes_.lists.resize(likes_before);
    return top;
}

std::span<const std::uint32_t> SHORTLIST_MANAGER::PLACE_LISTS::of(std::int32_t key) const
{
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    if (at == keys.end() || *at != key) return {};
    const std::size_t k = static_cast<std::size_t>(at - keys.begin());
    return {places.data() + starts[k], starts[k + 1] - starts[k]};
}

namespace {

// Lists of places by key, from (key, place) pairs in place order.
void make_place_lists(std::vector<std::pair<std::int32_t, std::uint32_t>>& pairs, std::vector<std::int32_t>& keys,
                      std::vector<std::uint32_t>& starts, std::vector<std::uint32_t>& places)
{
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    keys.clear();
    starts.clear();
    places.clear();
    places.reserve(pairs.size());
    for (const auto& [key, place] : pairs) {
        if (keys.empty() || keys.back() != key) {
            keys.push_back(key);
            starts.push_back(static_cast<std::uint32_t>(places.size()));
        }
        places.push_back(place);
    }
    starts.push_back(static_cast<std::uint32_t>(places.size()));
}

void set_place(std::vector<std::uint64_t>& bits, std::size_t place) { bits[place / 64] |= std::uint64_t{1} << (place % 64); }

}  // namespace

// Which candidates of the category's price order a club may see, from the facts (their copy beside the order):
// those whom every club's walk turns away (no staff record of the table, a manager, and at a player place one who
// does not play, is retiring or a content recent signing; at a staff place one without a non-player record) are
// left out; a candidate whose copy does not stand beside his place is always visited.
const SHORTLIST_MANAGER::SIGHT_INDEX& SHORTLIST_MANAGER::sight_index(int category)
{
    SIGHT_INDEX& index = sight_index_[static_cast<std::size_t>(category)];
    if (index.ready) return index;
    index.ready = true;
    std::vector<PLACE_FACTS>& beside = price_facts_[static_cast<std::size_t>(category)];
    const std::vector<SHORTLIST_CANDIDATE>& order = price_order_[static_cast<std::size_t>(category)];
    const std::size_t size = beside.size();
    const std::size_t words = (size + 63) / 64;
    for (std::vector<std::uint64_t>* bits : {&index.live, &index.always, &index.national_side, &index.older, &index.known[0],
                                             &index.known[1], &index.homeless[0], &index.homeless[1]})
        bits->assign(words, 0);
    const bool staff = category == 15;
    for (PLACE_FACTS& at : beside) at.seen = SEEN_REPUTATIONS{};
    std::vector<std::pair<std::int32_t, std::uint32_t>> nations;
    std::array<std::vector<std::pair<std::int32_t, std::uint32_t>>, 2> homes, clubs;
    static constexpr std::int16_t known_from[] = {1750, 2750};
    for (std::size_t at = 0; at < size; ++at) {
        const std::int32_t id = beside[at].person;
        const CANDIDATE_FACTS& f = beside[at].facts;
        if (at >= order.size() || order[at].person != id || id < 0 || static_cast<std::size_t>(id) >= candidate_facts_.size()) {
            set_place(index.live, at);
            set_place(index.always, at);
            continue;
        }
        const auto has = [&](std::uint16_t bit) { return (f.flags & bit) != 0; };
        if (!has(CANDIDATE_FACTS::known) || has(CANDIDATE_FACTS::manages)) continue;
        if (staff ? !has(CANDIDATE_FACTS::non_player)
                  : !has(CANDIDATE_FACTS::plays) || has(CANDIDATE_FACTS::retiring) || has(CANDIDATE_FACTS::settled))
            continue;
        const std::uint32_t place = static_cast<std::uint32_t>(at);
        set_place(index.live, at);
        if (has(CANDIDATE_FACTS::capped)) set_place(index.always, at);
        if (has(CANDIDATE_FACTS::national_side)) set_place(index.national_side, at);
        if (f.age >= 24) set_place(index.older, at);
        // Only a foreigner known abroad (world reputation 1,750, or no player record) is seen by the draw.
        if (!has(CANDIDATE_FACTS::capped) && (!has(CANDIDATE_FACTS::player) || f.world_reputation >= known_from[0]))
            beside[at].seen = static_cast<std::size_t>(id) < seen_by_person_[staff].size() ? seen_by_person_[staff][static_cast<std::size_t>(id)]
                                                                                             : seen_reputations(id, staff);
        if (staff && has(CANDIDATE_FACTS::fixed_term)) index.fixed_term_wages.emplace_back(f.wages_left, place);
        nations.emplace_back(f.nation, place);
        if (has(CANDIDATE_FACTS::in_club) && f.club_nation != f.nation) nations.emplace_back(f.club_nation, place);
        for (std::size_t k = 0; k < 2; ++k) {
            if (has(CANDIDATE_FACTS::player) && f.world_reputation < known_from[k]) continue;
            set_place(index.known[k], at);
            if (!has(CANDIDATE_FACTS::home_nation)) set_place(index.homeless[k], at);
            else homes[k].emplace_back(f.home_region, place);
            if (has(CANDIDATE_FACTS::club_nation_known)) clubs[k].emplace_back(f.club_region, place);
        }
    }
    // Most first; a figure that is not a number (never made) stands first, since it never fits.
    std::sort(index.fixed_term_wages.begin(), index.fixed_term_wages.end(), [](const auto& a, const auto& b) {
        return std::isnan(a.first) ? !std::isnan(b.first) : a.first > b.first;
    });
    make_place_lists(nations, index.nation.keys, index.nation.starts, index.nation.places);
    for (std::size_t k = 0; k < 2; ++k) {
        make_place_lists(homes[k], index.home_region[k].keys, index.home_region[k].starts, index.home_region[k].places);
        make_place_lists(clubs[k], index.club_region[k].keys, index.club_region[k].starts, index.club_region[k].places);
    }
    return index;
}

// The reputations of his record the sighting draw reads (his non-player record at a staff place, else his player
// record) and his player record's home reputation; not told without the record.
SHORTLIST_MANAGER::SEEN_REPUTATIONS SHORTLIST_MANAGER::seen_reputations(std::int32_t id, bool staff)
{
    const DATABASE_TABLES& t = database_tables();
    SEEN_REPUTATIONS seen;
    const STAFF* person = t.staff.get(id);
    if (!person) return seen;
    const PLAYER* player = t.players.get(person->player);
    if (player) seen.player_home = player->home_reputation;
    if (staff) {
        const NON_PLAYER* record = t.non_players.get(person->non_player);
        if (!record) return seen;
        seen.home = record->home_reputation;
        seen.current = record->current_reputation;
        seen.world = record->world_reputation;
    } else {
        if (!player) return seen;
        seen.home = player->home_reputation;
        seen.current = player->current_reputation;
        seen.world = player->world_reputation;
    }
    seen.told = true;
    return seen;
}

void SHORTLIST_MANAGER::note_seen_reputations()
{
    const std::size_t people = static_cast<std::size_t>(std::max(database_tables().staff.size(), 0));
    for (std::size_t staff = 0; staff < 2; ++staff) {
        seen_by_person_[staff].resize(people);
        for (std::size_t id = 0; id < people; ++id) seen_by_person_[staff][id] = seen_reputations(static_cast<std::int32_t>(id), staff != 0);
    }
}

void SHORTLIST_MANAGER::renote_seen_reputations(std::int32_t person)
{
    for (std::size_t staff = 0; staff < 2; ++staff)
        if (static_cast<std::size_t>(person) < seen_by_person_[staff].size())
            seen_by_person_[staff][static_cast<std::size_t>(person)] = seen_reputations(person, staff != 0);
    for (int c = 0; c < shortlist_categories; ++c) {
        const SIGHT_INDEX& index = sight_index_[static_cast<std::size_t>(c)];
        const std::vector<std::int32_t>& places = order_place_[static_cast<std::size_t>(c)];
        if (!index.ready || static_cast<std::size_t>(person) >= places.size() || places[static_cast<std::size_t>(person)] < 0) continue;
        const auto at = static_cast<std::size_t>(places[static_cast<std::size_t>(person)]);
        std::vector<PLACE_FACTS>& beside = price_facts_[static_cast<std::size_t>(c)];
        if (at < beside.size() && beside[at].seen.told)
            beside[at].seen = static_cast<std::size_t>(person) < seen_by_person_[c == 15].size()
                                 ? seen_by_person_[c == 15][static_cast<std::size_t>(person)]
                                 : seen_reputations(person, c == 15);
    }
}

std::int32_t SHORTLIST_MANAGER::pass_seller_figure(const STAFF& person, const CLUB& buyer)
{
    const STAFF_CONTRACT* main = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
    CLUB* seller = main ? database_tables().clubs.get(main->club) : nullptr;
    if (!seller) return 0;
    const CONTRACT_PRICE_CALLS& prices = service<CONTRACT_PRICE_CALLS>();
    if (human_club(*seller, 0)) return prices.get_asking_price(seller, &buyer, person);
    const auto work = [&] { return prices.get_club_valuation(seller, &buyer, person, nullptr, 1, 1); };
    const int key = prices.valuation_buyer_key(*seller, buyer);
    const std::vector<STAFF_RUNTIME_RECORD>& runtime = game_state().staff_runtime;
    if (key < 0 || key > 1 || person.id < 0 || static_cast<std::size_t>(person.id) >= pass_valuations_.size() || !has_id(runtime, person.id))
        return work();
    const auto count = static_cast<std::int8_t>(at_id(runtime, person.id).flags & 0x0F);
    return pass_valuations_[static_cast<std::size_t>(person.id)].at(static_cast<std::size_t>(key), count, work);
}

int SHORTLIST_MANAGER::pass_regulation_fee(const SHORTLIST_ENTRY& place, const STAFF_CONTRACT* contract, const CLUB& buyer,
                                           std::int32_t& fee)
{
    const std::int32_t person = contract->person;
    if (person < 0 || static_cast<std::size_t>(person) >= pass_terms_.size()) return get_regulation_fee(&place, contract, buyer.id, &fee);
    const std::int32_t nation = buyer.nation >= 0 ? std::int32_t{buyer.nation} + 1 : 0;
    const REGULATION_TERMS& terms =
        pass_terms_[static_cast<std::size_t>(person)].at(contract, nation, [&] { return regulation_terms(contract, buyer.id); });
    fee = terms.fee;
    return regulated_at(terms, place);
}

void SHORTLIST_MANAGER::report_target_rumour(std::int32_t person, const CLUB& club, const SHORTLIST_ENTRY& place) const
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* p = t.staff.get(person);
    const PLAYER* player = p ? t.players.get(p->player) : nullptr;
    if (!player || random_number(std::max(37 - player->current_reputation / 300, 1)) != 0) return;
    const CLUB* own = t.clubs.get(p->club);
    if (!rumour_worth_telling(*player, own)) return;
    // His asking price; a regulated fee takes its place (none when it replaces the negotiated fee).
    std::int32_t price = seller_figure(*p, club);
    const STAFF_CONTRACT* at_own = own ? service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(*p, *own) : nullptr;
    std::int32_t fee = 0;
    if (at_own && get_regulation_fee(&place, at_own, club.id, &fee)) price = 0;
    else if (fee > 0 && fee < price) price = fee;
    service<PRESS_RUMOUR_CALLS>().add_transfer_rumour(*p, club, price, rate_player_for_club(*p, club, 1, 0, place_status(place), nullptr));
}

void SHORTLIST_MANAGER::find_target_for_slot(SHORTLIST_ENTRY& place, std::int32_t club_id, std::int32_t excluded, int sampled)
{
    DATABASE_TABLES& t = database_tables();
    CLUB* club = t.clubs.get(club_id);
    if (!club) return;
    const bool staff_place = place.kind != 11;
    // The loan fallback: never for a staff place of a club with a nation.
    bool loan_fallback = !(club->nation >= 0 && staff_place);
    const int rep = club->reputation;
    int spread;
    if (rep >= 3500) {
        const std::int32_t n = club->nation;
        spread = nation_is(n, BELGIUM) || nation_is(n, HOLLAND) || nation_is(n, SWEDEN) || nation_is(n, DENMARK) || nation_is(n, NORWAY) ? 50 : 100;
    } else {
        spread = 24100 - 4 * rep;
    }
    const bool played = club->division >= 0 && service<COMPETITION_SERVICES>().comp_exists(club->division);
    for (std::size_t at = 0; at < std::extent_v<decltype(CLUB::scouts)>; ++at) {
        const STAFF* scout = t.staff.get(club->scouts[at]);
        const NON_PLAYER* np = scout ? t.non_players.get(scout->non_player) : nullptr;
        if (!scout) spread = static_cast<std::int16_t>(spread + (played ? 10 : 5));
        else if (np)
            spread = static_cast<std::int16_t>(spread + 30 - 2 * scale_non_player_attribute(*np, np->judging_potential) -
                                               scale_non_player_attribute(*np, np->judging_ability));
    }
    spread = std::max(spread / 10, 2);
    const SPREAD_PICK picked{club_id, spread};

    const bool human_active = human_club(*club, 0);
    if (human_active) return;
    STAFF* manager = get_club_manager(club);
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    const bool holiday = manager && human_club(*club, 1) && humans.is_on_holiday(*manager);
    const int buying = holiday ? humans.get_holiday_setting(4, *manager) : 0;
    if (holiday && buying == 1) return;
    if (place.offer != -1 || is_national_team(club)) return;

    const int status = place_status(place);
    const bool loan = is_loan_place(place);
    const std::int32_t limit = get_status_price_limit(club_id, status);
    double scale = rep * 0.0008;
    const std::int32_t n = club->nation;
    if (nation_is(n, ITALY) || nation_is(n, ENGLAND) || nation_is(n, GERMANY) || nation_is(n, FRANCE) || nation_is(n, SPAIN)) {
        int fs = 0;
        if (service<FINANCE_SERVICES>().get_financial_state(*club, &fs, nullptr)) {
            if (fs == 1) scale = rep * (rep <= 6250 ? 0.000851064 : 0.000888889);
            else if (fs == 2) scale = rep * (rep <= 4750 ? 0.000888889 : 0.000952381);
        }
    }
    scale = std::max(scale, 1.0);

    // The bar: the standard, or what the holder gives if more.
    int bar = place.standard;
    if (!staff_place && place.holder >= 0) {
        if (const STAFF* holder = t.staff.get(place.holder)) {
            int flags = status <= 1 ? 0x1902 : status <= 3 ? (human_club(*club, 1) ? 0x8118C2 : 0x18C2) : status == 4 ? 0x19C2 : 0x1902;
            const STAFF* judge = holiday ? get_club_assistant_manager(club) : nullptr;
            int a = service<MATCH_SERVICES>().get_player_position_rating(*holder, static_cast<std::uint16_t>(place.position), flags,
                                                                          club_id, -1, judge ? judge->id : -1);
            const STAFF_CONTRACT* k = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(*holder, *club);
            const std::uint32_t g = k ? static_cast<std::uint32_t>(std::int32_t{k->grievances}) : 0;
            if (!(k && (g == 0 || (!(g & 0x101) && k->days_to_expiry() >= 365)))) a = std::min(a, +place.standard);
            bar = std::max<int>(+place.standard, static_cast<int>(trunc_(1.05 * a)));
        }
    }

    const int own_group = staff_place ? 15 : get_position_category(place.position);
    const std::span<const int> categories = categories_of(own_group);
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const MANAGER_JOB_CALLS& jobs = service<MANAGER_JOB_CALLS>();
    const SHORTLIST_RATING_INPUTS& inputs = service<SHORTLIST_RATING_INPUTS>();
    TRANSFER_MANAGER* market = get_transfer_manager();
    const NATION* club_nation = t.nations.get(club->nation);
    const DATE today = game_state().today;
    const std::int32_t human_from = t.staff.size() - t.human_slot_count;
    // The scouting reach: whether the club sees a candidate (in sight), cannot see him (out of sight) or sees him
    // only when his reputation in its manager's eyes passes a draw (a foreigner of some standing). Worked out before
    // his contracts are read, since most candidates of a walk are out of sight; the draw comes later in the walk's
    // order. At a club of the nations that ask for work permits (region 14) `can_sign_under_nation_rules` may draw
    // for the permit of a foreigner with a national side or caps: such a candidate out of sight is turned away only
    // after that, as before, so that the draws stay the same.
    enum class SIGHT { in, out, by_draw };
    const bool young_place = status == status_prospect || status == status_youngster;
    const auto sight_of = [&](std::int32_t id, const STAFF& person, const PLAYER* player) {
        if (picked(id) || (holiday && service<SCOUTING_SERVICES>().is_on_short_list(person, manager))) return SIGHT::in;
        const CLUB* own = t.clubs.get(person.club);
        if (person.nation == club->nation || person.international_caps > 0 || (own && own->nation == club->nation)) {
            if (staff_place || loan || !player || player->home_reputation >= 3250 || (own && own->reputation >= 3250) || person.age >= 20)
                return SIGHT::in;
            const NON_PLAYER* np = manager ? t.non_players.get(manager->non_player) : nullptr;
            return (id + club_id) % (np ? std::max(25 - np->working_with_youngsters, 1) : 15) != 0 ? SIGHT::out : SIGHT::in;
        }
        const int world = player ? player->world_reputation : 0;
        if (person.age < 23 && club_nation && is_foreigner_for_nation(&person, club_nation, 1) && player && world < 3250) return SIGHT::out;
        const NATION* home = t.nations.get(person.nation);
        const NATION* own_nation = own ? t.nations.get(own->nation) : nullptr;
        if (home && club_nation && home->region != club_nation->region &&
            (rep < 2750 || ((!own_nation || own_nation->region != club_nation->region) && rep < 4250 && club_nation->standing < 12)))
            return SIGHT::out;
        return player && world < (young_place ? 1750 : 2750) ? SIGHT::out : SIGHT::by_draw;
    };
    const bool permit_draws_first = club_nation && club_nation->region == 14;
    // A sampled renewal of the morning tells from the morning's copy of what the sighting tests read who is out of
    // sight (or turned away by the tests before them), without reading his records: the same tests on the same
    // values, in an order that asks his nationalities (his record) last. Everyone else is visited as before.
    const bool by_sighting = sampled && !holiday && !sighting_.empty() && sighting_.size() == static_cast<std::size_t>(t.staff.size()) &&
                             sighting_day_ == today.days_since(game_state().game_start_date);
    // Whether the reach puts him out of sight from his copied facts alone (either copy: the candidate facts or the
    // morning's sighting copy), as sight_of would. What its tests read of the club, the place and the search is held
    // by value: the verdicts ask them of every candidate a walk passes, where references to the search's own values
    // would each be read through the closures again. The manager's record is looked up where it is read (a rating
    // may give him one).
    const SCOUTING_REACH reach{club_id,
                               spread,
                               club->nation,
                               club_nation,
                               club_nation ? std::int32_t{club_nation->region} : 0,
                               club_nation && club_nation->standing < 12,
                               rep,
                               manager,
                               staff_place,
                               loan,
                               young_place};
    const auto out_of_reach = [&reach](std::int32_t id, const auto& f, bool ask_foreigner) { return reach.out_of_reach(id, f, ask_foreigner); };
    const auto sighting_away = [reach, sighting = std::span<const SIGHTING_FACTS>(sighting_), excluded, human_from,
                                prospect_place = !staff_place && status == status_prospect, permit_draws_first](std::int32_t id) {
        if (id < 0 || static_cast<std::size_t>(id) >= sighting.size()) return false;
        const SIGHTING_FACTS& f = sighting[static_cast<std::size_t>(id)];
        if (id == excluded || id >= human_from || (f.flags & CANDIDATE_FACTS::manages)) return true;
        if (prospect_place && f.age >= 24) return true;
        return reach.out_of_reach(id, f, true) && !(permit_draws_first && (f.flags & (CANDIDATE_FACTS::national_side | CANDIDATE_FACTS::capped)));
    };
    REPUTATION_VIEWPOINT viewpoint(manager);
    // While the candidates' first facts are held, most candidates are turned away from them alone, as the tests
    // before his contracts would turn them away: none of those tests draws, so the walk's draws stay the same. A
    // foreigner whom only the foreigner test could put out of sight is left to his records, and so is every
    // candidate of a club on holiday (its manager's short list).
    const std::vector<CANDIDATE_FACTS>& facts = candidate_facts_;
    const bool by_facts = !holiday && !facts.empty();
    // The tests after the reach that come before anything may draw read only facts too: his club's and main
    // contract's club, a place's job, a staff contract's wages still to pay, his retirement and a content recent
    // signing.
    const auto later_away = [&](const CANDIDATE_FACTS& f) {
        const auto has = [&](std::uint16_t bit) { return (f.flags & bit) != 0; };
        if (f.club == club_id || f.main_club == club_id) return true;
        if (staff_place)
            return !has(CANDIDATE_FACTS::non_player) ||
                   (has(CANDIDATE_FACTS::fixed_term) && !(f.wages_left < place.budget && f.wages_left <= rep * 10.0 + 5000));
        return !has(CANDIDATE_FACTS::plays) || has(CANDIDATE_FACTS::retiring) || has(CANDIDATE_FACTS::settled);
    };
    const auto turned_away = [&](std::int32_t id, const CANDIDATE_FACTS& f) {
        const auto has = [&](std::uint16_t bit) { return (f.flags & bit) != 0; };
        if (!has(CANDIDATE_FACTS::known) || id == excluded || id >= human_from || has(CANDIDATE_FACTS::manages)) return true;
        if (!staff_place && status == status_prospect && f.age >= 24) return true;
        if (later_away(f)) return true;
        return out_of_reach(id, f, false) && !(permit_draws_first && (has(CANDIDATE_FACTS::national_side) || has(CANDIDATE_FACTS::capped)));
    };
    // A player candidate whose rating surely falls short of the bar, or of the best so far by 10,000, is passed by
    // unrated when working the rating out would neither draw nor write: at a computer club (a human one on
    // holiday judges by its assistant), from the ceiling over the judges the rating may take (the manager, or a
    // scout with his record who judges better).
    const CANDIDATE_BUYER candidate_buyer{manager, human_club(*club, 1)};
    // What the wishes read of the club's standing alone (a player's, or a staff member's).
    const BUYING_CLUB_TERMS buying_terms =
        buying_club_terms(*this, *club, staff_place ? STANDING_SIDE::staff_buying : STANDING_SIDE::player_buying);
    const bool by_ceiling = !staff_place && !candidate_buyer.human_any;
    std::array<std::int32_t, 1 + std::extent_v<decltype(CLUB::scouts)>> judges{};
    std::size_t judge_count = 0;
    if (by_ceiling) {
        judges[judge_count++] = manager ? manager->id : -1;
        for (std::size_t at = 0; at < std::extent_v<decltype(CLUB::scouts)>; ++at) {
            const STAFF* scout = t.staff.get(club->scouts[at]);
            if (scout && t.non_players.get(scout->non_player)) judges[judge_count++] = scout->id;
        }
    }
    const std::span<const std::int32_t> possible_judges(judges.data(), judge_count);
    // The ceiling knows nothing of a manager without his record (the rating draws one for him).
    const bool manager_judges = !manager || t.non_players.get(manager->non_player) || t.non_players.size() == 0;
    // Which of the ceilings at any club the place's options take (as candidate_rating_flags), and the young
    // player's lift of candidate_rating_ceiling (0 none).
    const std::size_t flag_group = status == 2 || status == status_rotation ? 0 : status == status_backup ? 1 : 2;
    const double young_lift = !loan && (status == status_key || status == 2 || status == status_rotation)
                                  ? (price_coefficients(get_position_category(place.position)).multiplier + 0.6) * 1.2
                                  : 0;
    // Neither the vacancies' candidates nor what a staff place's rating reads of the club and its manager change
    // within the search: both are asked for once.
    std::vector<std::int32_t> vacancy_people;
    jobs.vacancy_candidates(vacancy_people);
    const auto vacancy_candidate = [&](std::int32_t id) { return std::binary_search(vacancy_people.begin(), vacancy_people.end(), id); };
    const std::unique_ptr<STAFF_JOB_RATER> job_rater = staff_place ? jobs.staff_job_rater(*club, manager, place.kind) : nullptr;
    std::int32_t best_person = -1;
    double best = -1;
    for (const int category : categories) {
        if (category < 0 || category >= shortlist_categories) continue;
        const std::vector<SHORTLIST_CANDIDATE>& order = loan ? loan_order_[static_cast<std::size_t>(category)]
                                                             : price_order_[static_cast<std::size_t>(category)];
        if (order.empty() || order.front().person == -1) continue;
        // The cheapest come first: a bought player's walk ends where the price passes the budget.
        auto end = order.end();
        if (!staff_place && !loan && prices_sorted_)
            end = std::partition_point(order.begin(), order.end(),
                                       [&](const SHORTLIST_CANDIDATE& c) { return !(1.3 * c.key > place.budget); });
        const std::size_t count = static_cast<std::size_t>(end - order.begin());
        if (count == 0) continue;
        // A sampled walk starts at a point of its own and goes round; a full walk takes everyone in order.
        const std::size_t start = sampled ? sample_start(club_id, category, today.days_since(game_state().game_start_date), count) : 0;
        // The order's place of the walk's step `at` (under `count`, as every step the walk reaches): from the start
        // round the end, without a division.
        const auto place_at = [start, count](std::size_t at) {
            const std::size_t i = start + at;
            return i < count ? i : i - count;
        };
        // The sample's share of this category.
        const int shares = static_cast<int>(categories.size());
        const int rated_share = std::max(sample_rated / shares, 1);
        const std::size_t walk = sampled ? std::min<std::size_t>(count, std::max(sample_walked / shares, 10)) : count;
        int rated = 0;
        // The facts' verdicts of the candidates up to `prefetch_far` steps on (none without the facts), read in
        // the order's own order where the facts stand beside it.
        const std::vector<PLACE_FACTS>& beside = price_facts_[static_cast<std::size_t>(category)];
        const bool in_order = by_facts && !loan && beside.size() == order.size();
        // A full walk of a bought player's place passes by, unasked, a candidate whose ceiling at any club falls
        // short of the bar (or of the best so far by 10,000) and who can draw nothing before his rating: he
        // would be turned away or cut there. Not in the mornings' renewals: their few searches a day do not earn back
        // the ceilings worked out afresh each morning.
        ANYWHERE_CEILINGS* anywhere = in_order && !sampled && by_ceiling && manager_judges && !renewal_facts_
                                          ? &anywhere_ceilings(category, static_cast<std::uint16_t>(place.position))
                                          : nullptr;
        std::vector<RATING_CEILINGS>* ceilings = anywhere ? &anywhere->ceiling : nullptr;
        // He can draw nothing before his rating at this club when no work permit is drawn for him (none with caps
        // or in a national side at a club of the permit nations) and no draw decides whether he is seen (he is
        // of the club's nation, his club is, or his world reputation is below what a foreigner needs).
        const int seen_from = young_place ? 1750 : 2750;
        // The position rating's ceiling lifted as candidate_rating_ceiling lifts it for a count of 0: the young
        // player's lift at a first-team, key or rotation place, a prospect's weight of 1 (a rating below 0 is 0).
        const auto below_reach = [&](std::int32_t id, const CANDIDATE_FACTS& f, std::int32_t position_ceiling) {
            if (position_ceiling == INT32_MAX || counted_[static_cast<std::size_t>(id)]) return false;
            double ceiling = position_ceiling;
            if (young_lift > 0 && f.age < 27 && ceiling > 20000) ceiling *= young_lift;
            ceiling = std::ceil(std::max(ceiling, 0.0));
            if (!(ceiling < std::max<double>(bar, best - 10000))) return false;
            if (permit_draws_first && (f.flags & (CANDIDATE_FACTS::capped | CANDIDATE_FACTS::national_side))) return false;
            return f.world_reputation < seen_from || f.nation == club->nation ||
                   ((f.flags & CANDIDATE_FACTS::in_club) && f.club_nation == club->nation);
        };
        // A staff place's candidate whose rating for the job at this club surely falls short is passed by unrated
        // when he is seen without a draw (of the club's nation, capped, at a club of its nation, or picked by the
        // spread) and no work permit may be drawn for him here.
        const int staff_column = staff_place ? staff_ceiling_column(place.kind) : -1;
        const bool by_staff_ceiling = in_order && staff_column >= 0 && category == 15 && staff_ceilings_.size() == order.size();
        const std::size_t staff_band = 2 * static_cast<std::size_t>(std::max(staff_column, 0)) + (rep > 7250 ? 1 : 0);
        const auto staff_falls_short = [&](std::size_t i) {
            const std::int32_t ceiling = staff_ceilings_[i][staff_band];
            return ceiling != INT32_MAX && ceiling < std::max<double>(bar, best - 10000);
        };
        const auto staff_below_reach = [&](std::int32_t id, const CANDIDATE_FACTS& f, std::size_t i) {
            if (!staff_falls_short(i)) return false;
            if (permit_draws_first && (f.flags & (CANDIDATE_FACTS::capped | CANDIDATE_FACTS::national_side))) return false;
            return picked(id) || f.nation == club->nation || (f.flags & CANDIDATE_FACTS::capped) ||
                   ((f.flags & CANDIDATE_FACTS::in_club) && f.club_nation == club->nation);
        };
        // A full walk's candidate whom the facts do not turn away and who is seen only through the sighting draw
        // needs no visit before that draw: at a club outside the permit nations nothing before it draws or reads
        // more than his facts. Whether he reaches the draw is then the facts' answer (not turned away, of a nation,
        // no young foreigner with a player record) and what may change in the pass: a vacancy's candidate, a count of
        // 10 (or any count at a club that has him on its list), an arranged move, and a price past the budget. A
        // staff candidate whose rating surely falls short is cut after the draw whatever it gives (draws only); for
        // anyone else the draw is made from the reputation the club's manager sees him at (the scope from his nation
        // and his club's, his record's reputations held beside the sighting index): he is visited only when it lets
        // him be seen, and not even then when that reputation is below what the draw needs at its least.
        enum : std::uint8_t { visit = 0, away_by_facts = 1, draws_only = 2, draw_first = 3 };
        const bool drawers_by_facts = in_order && !sampled;
        // The category's sighting index holds them beside the order (built here if not yet).
        if (drawers_by_facts) sight_index(category);
        const int sighted_from = young_place ? 2750 : 3250;
        // The reputation the draw reads, -1 when the draw does not decide whether he is seen or it is not held.
        const auto seen_by_draw = [&](std::int32_t id, const CANDIDATE_FACTS& f, std::size_t i) -> int {
            if (i >= beside.size() || !beside[i].seen.told) return -1;
            if (picked(id) || f.nation == club->nation || (f.flags & CANDIDATE_FACTS::capped) ||
                ((f.flags & CANDIDATE_FACTS::in_club) && f.club_nation == club->nation))
                return -1;
            const SEEN_REPUTATIONS& r = beside[i].seen;
            const std::int8_t scope = viewpoint.scope(f.nation, (f.flags & CANDIDATE_FACTS::in_club) != 0, f.club, f.club_nation,
                                                      (f.flags & CANDIDATE_FACTS::player) != 0, r.player_home);
            return reputation_for_scope(scope, r.home, r.current, r.world);
        };
        // His nationalities as the nation tests read them (his own and his second, held with the facts), in a
        // record made once a walk.
        STAFF probe{};
        const auto nationalities = [&](std::int32_t id, const CANDIDATE_FACTS& f) -> const STAFF& {
            probe.id = id;
            probe.nation = f.nation;
            probe.second_nation = second_nations_[static_cast<std::size_t>(id)];
            return probe;
        };
        // At a club of the permit nations, the nation rules' answer before the draw for one it sees only through
        // the draw, neither capped nor in a national side (whose work permit, asked even when he is out of sight,
        // reads his permit and caps): without a second nationality of the club's nation or the EU status there he
        // may not sign; at a place past rotation a permit is needed without the EU status, which reads his
        // contract.
        enum class RULES { sign, no, asked };
        const auto nation_rules = [&](const STAFF& his) {
            if (his.second_nation != club->nation && !has_eu_status_for_nation(&his, club_nation)) return RULES::no;
            return status > 3 && !has_eu_status_for_nation(&his, nullptr) ? RULES::asked : RULES::sign;
        };
        const auto drawer_verdict = [&](std::int32_t id, const CANDIDATE_FACTS& f, std::size_t i) -> std::uint8_t {
            if (!drawers_by_facts || f.nation < 0 || static_cast<std::size_t>(id) >= facts.size()) return visit;
            const bool seen_anyway = picked(id) || f.nation == club->nation || (f.flags & CANDIDATE_FACTS::capped) ||
                                     ((f.flags & CANDIDATE_FACTS::in_club) && f.club_nation == club->nation);
            const bool young = (f.flags & CANDIDATE_FACTS::player) && f.age < 23 && f.world_reputation < 3250;
            if ((young || permit_draws_first) && (seen_anyway || static_cast<std::size_t>(id) >= second_nations_.size())) return visit;
            if (permit_draws_first && (f.flags & CANDIDATE_FACTS::national_side)) return visit;
            if (young || permit_draws_first) {
                const STAFF& his = nationalities(id, f);
                // A young foreigner is out of sight, unasked.
                if (young && club_nation && is_foreigner_for_nation(&his, club_nation, 1)) return away_by_facts;
                if (permit_draws_first) {
                    const RULES rules = nation_rules(his);
                    if (rules == RULES::no) return away_by_facts;
                    if (rules == RULES::asked) return visit;
                }
            }
            if (by_staff_ceiling && staff_falls_short(i)) return draws_only;
            const int seen = seen_by_draw(id, f, i);
            return seen < 0 ? visit : seen < sighted_from ? draws_only : draw_first;
        };
        const auto drawer_reaches_draw = [&](const SHORTLIST_CANDIDATE& candidate, const CANDIDATE_FACTS& f) {
            const std::int32_t id = candidate.person;
            if ((staff_place || (f.flags & CANDIDATE_FACTS::non_player)) && vacancy_candidate(id)) return false;
            if (!staff_place && 1.3 * candidate.key > place.budget) return false;
            const int counter = counted_[static_cast<std::size_t>(id)] && has_id(game_state().staff_runtime, id)
                                    ? at_id(game_state().staff_runtime, id).flags & 0x0F
                                    : 0;
            if (counter >= 10 || (!staff_place && counter && is_shortlisted(id, club_id))) return false;
            return !(market && (f.flags & CANDIDATE_FACTS::move_arranged) && market->is_transfer_arranged(id, nullptr));
        };
        // A loan place takes a player whose main contract is listed for loan, or an unhappy one (a loan key under 1)
        // with a club: with the facts held, anyone else is turned away unvisited (`his_club` his club, or 0 before his
        // facts are read: his loan key alone).
        const bool loan_by_facts = by_facts && loan && loan_listed_.size() == facts.size();
        const auto unlisted_for_loan = [&](std::int32_t id, std::int32_t key, std::int32_t his_club) {
            return !loan_listed_[static_cast<std::size_t>(id)] && !(his_club >= 0 && key < 1);
        };
        // The facts' verdict of a candidate: visit, away, a drawer by facts, or one whose draw comes first.
        std::array<std::uint8_t, facts_ring> away{};
        const auto verdict = [&](std::size_t at) -> std::uint8_t {
            if (!by_facts) return by_sighting && sighting_away(order[place_at(at)].person) ? away_by_facts : visit;
            const std::size_t i = place_at(at);
            const std::int32_t id = order[i].person;
            if (by_staff_ceiling && beside[i].person == id) {
                if (turned_away(id, beside[i].facts) || staff_below_reach(id, beside[i].facts, i)) return away_by_facts;
                return drawer_verdict(id, beside[i].facts, i);
            }
            if (in_order && beside[i].person == id && ceilings && id >= 0 && static_cast<std::size_t>(id) < counted_.size()) {
                RATING_CEILINGS& ceiling = (*ceilings)[i];
                if (ceiling[0] != INT32_MIN) {
                    if (below_reach(id, beside[i].facts, ceiling[flag_group]) || turned_away(id, beside[i].facts)) return away_by_facts;
                } else {
                    if (turned_away(id, beside[i].facts)) return away_by_facts;
                    ceiling = anywhere_ceiling(id, beside[i].facts, static_cast<std::uint16_t>(place.position));
                    if (below_reach(id, beside[i].facts, ceiling[flag_group])) return away_by_facts;
                }
                return drawer_verdict(id, beside[i].facts, i);
            }
            if (in_order && beside[i].person == id) {
                if (turned_away(id, beside[i].facts)) return away_by_facts;
                return drawer_verdict(id, beside[i].facts, i);
            }
            if (id < 0 || static_cast<std::size_t>(id) >= facts.size()) return visit;
            if (loan_by_facts && unlisted_for_loan(id, order[i].key, 0)) return away_by_facts;
            const CANDIDATE_FACTS& f = facts[static_cast<std::size_t>(id)];
            return turned_away(id, f) || (loan_by_facts && unlisted_for_loan(id, order[i].key, f.club)) ? away_by_facts : visit;
        };
        // A whole walk with the facts held reaches only the places of those the club may see (`visits`): the
        // sighting tests turn away everyone else from his facts alone, without a draw, whatever the walk met before.
        // They are: anyone of the club's nation or at a club of it, anyone capped, at a club of the permit nations
        // anyone in a national side (the permit's draw), a foreigner known abroad (world reputation of `seen_from`,
        // or no player record) from a region the club looks at, and anyone the club's spread picks by id.
        const bool indexed = in_order && !sampled && start == 0 && staff_place == (category == 15);
        std::vector<std::uint64_t> visits;
        if (indexed) {
            const SIGHT_INDEX& index = sight_index(category);
            const std::size_t words = (count + 63) / 64;
            visits.assign(words, 0);
            const auto take = [&](const std::vector<std::uint64_t>& bits) {
                for (std::size_t w = 0; w < words; ++w) visits[w] |= bits[w];
            };
            const auto take_places = [&](std::span<const std::uint32_t> places) {
                for (const std::uint32_t place : places) {
                    if (place >= count) break;
                    set_place(visits, place);
                }
            };
            const std::size_t known = young_place ? 0 : 1;
            take(index.always);
            if (permit_draws_first) take(index.national_side);
            // Who is of another region (the sighting tests' `other_region`): at a club under 2,750 anyone whose
            // home lies elsewhere; under 4,250 of a nation of standing under 12 anyone whose home and club both
            // lie elsewhere; else nobody.
            const bool home_only = club_nation && rep < 2750;
            const bool home_or_club = club_nation && !home_only && rep < 4250 && club_nation->standing < 12;
            if (!home_only && !home_or_club) take(index.known[known]);
            else {
                const std::int32_t region = club_nation->region;
                take(index.homeless[known]);
                take_places(index.home_region[known].of(region));
                if (home_or_club) take_places(index.club_region[known].of(region));
            }
            take_places(index.nation.of(club->nation));
            // Those the spread picks by id: a club of some standing picks one in a few, and tests each live place
            // not taken yet; a smaller one picks one in a thousand or more, and looks its picks up by id, every
            // spread-th id from the first it picks (the same places: each person stands once in the order, where
            // his place by person says).
            const std::vector<std::int32_t>& place_of = order_place_[static_cast<std::size_t>(category)];
            const std::size_t picks = place_of.size() / static_cast<std::size_t>(spread) + 1;
            if (place_of.size() >= facts.size() && picks < count / 16) {
                for (std::size_t person = static_cast<std::size_t>((spread - club_id % spread) % spread); person < place_of.size();
                     person += static_cast<std::size_t>(spread)) {
                    const std::int32_t at = place_of[person];
                    if (at < 0 || static_cast<std::size_t>(at) >= count || order[static_cast<std::size_t>(at)].person != static_cast<std::int32_t>(person))
                        continue;
                    if ((index.live[static_cast<std::size_t>(at) / 64] >> (static_cast<std::size_t>(at) % 64)) & 1)
                        set_place(visits, static_cast<std::size_t>(at));
                }
            } else {
                for (std::size_t w = 0; w < words; ++w) {
                    std::uint64_t rest = index.live[w] & ~visits[w];
                    if (w + 1 == words && count % 64 != 0) rest &= (std::uint64_t{1} << (count % 64)) - 1;
                    for (; rest != 0; rest &= rest - 1) {
                        const std::size_t at = w * 64 + static_cast<std::size_t>(std::countr_zero(rest));
                        if (picked(order[at].person)) set_place(visits, at);
                    }
                }
            }
            if (count % 64 != 0) visits.back() &= (std::uint64_t{1} << (count % 64)) - 1;
            // A prospect's place turns away everyone of 24 or more.
            if (!staff_place && status == status_prospect)
                for (std::size_t w = 0; w < words; ++w) visits[w] &= ~index.older[w];
            // At a staff place, those whose fixed-term wages still to pay do not fit (later_away) are turned away
            // too: the most paid come first, and the walk stops at the first who fits.
            if (staff_place)
                for (const auto& [wages, at] : index.fixed_term_wages) {
                    if (wages < place.budget && wages <= rep * 10.0 + 5000) break;
                    if (at < count) visits[at / 64] &= ~(std::uint64_t{1} << (at % 64));
                }
        }
        const auto wanted = [&](std::size_t at) { return !indexed || ((visits[at / 64] >> (at % 64)) & 1) != 0; };
        // The next place from `at` on that the walk visits (`walk` none).
        const auto next_wanted = [&](std::size_t at) {
            for (std::size_t w = at / 64; w < visits.size() && w * 64 < walk; ++w) {
                std::uint64_t bits = visits[w];
                if (w == at / 64) bits &= ~std::uint64_t{0} << (at % 64);
                if (bits != 0) return std::min(walk, w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
            }
            return walk;
        };
        std::size_t lead = 0;
        const auto verdict_at = [&](std::size_t at) -> std::uint8_t { return wanted(at) ? verdict(at) : std::uint8_t{away_by_facts}; };
        // A sampled search's verdict (no facts held, every place wanted): the sighting copy's alone, as `verdict`'s
        // first test gives it, worked out in the walk's own loop where `verdict` is a call with all the facts' tests.
        const auto sighted_verdict = [&](std::size_t at) -> std::uint8_t {
            return by_sighting && sighting_away(order[place_at(at)].person) ? away_by_facts : visit;
        };
        for (std::size_t at = 0; (by_facts || by_sighting) && at < std::min(prefetch_far, walk); ++at) away[at % facts_ring] = verdict_at(at);
        // The same walk passes by a whole run of the order, unlooked at, when each of its candidates would be
        // passed by from his ceiling or turned away by the facts at any club: the run's largest ceilings (lifted as
        // below_reach lifts them) fall short, and none of them is counted, may draw a work permit here or needs a
        // sighting draw. The ceilings, facts and world reputations are those of the pass's start, as the walk's
        // own; a count only grows (add_to_index marks his runs).
        const std::vector<std::uint8_t>& counted_runs = counted_blocks_[static_cast<std::size_t>(category)];
        const bool by_runs = anywhere && start == 0 && counted_runs.size() == anywhere->blocks.size();
        const auto run_passed_by = [&](std::size_t block) {
            if (counted_runs[block]) return false;
            const BLOCK_REACH& reach = block_reach(category, *anywhere, block);
            if (reach.world >= seen_from || (permit_draws_first && reach.permit)) return false;
            const std::int32_t young = reach.top[flag_group][0], others = reach.top[flag_group][1];
            if (young == INT32_MAX || others == INT32_MAX) return false;
            double lifted = young;
            if (young_lift > 0 && lifted > 20000) lifted *= young_lift;
            return std::ceil(std::max({lifted, static_cast<double>(others), 0.0})) < std::max<double>(bar, best - 10000);
        };
        for (std::size_t step = 0; step < walk && !(sampled && rated >= rated_share); ++step) {
            if (by_runs && step % reach_block == 0) {
                std::size_t to = step;
                while (to < walk && run_passed_by(to / reach_block)) to += reach_block;
                if (to != step) {
                    if (to >= walk) break;
                    step = to;
                    for (std::size_t at = step; at < std::min(step + prefetch_far, walk); ++at) away[at % facts_ring] = verdict_at(at);
                }
            }
            // Up to the next place visited (or the next run, whose reach is asked at its start) nothing happens but
            // the verdicts the walk looks ahead for.
            if (indexed && !wanted(step)) {
                std::size_t next = next_wanted(step + 1);
                if (by_runs) next = std::min(next, (step / reach_block + 1) * reach_block);
                for (std::size_t at = std::max(next, step + prefetch_far); at < std::min(next + prefetch_far, walk); ++at)
                    away[at % facts_ring] = verdict_at(at);
                if (next >= walk) break;
                step = next - 1;
                continue;
            }
            // The walk jumps about the staff table: the records of the candidates a few steps on are asked for
            // ahead, so that each test below finds its person (and his player record) at hand; with the facts
            // held, only for the candidates they do not turn away.
            if (by_facts && !in_order && step + prefetch_facts < walk) {
                const std::int32_t ahead = order[place_at(step + prefetch_facts)].person;
                if (ahead >= 0 && static_cast<std::size_t>(ahead) < facts.size()) __builtin_prefetch(&facts[static_cast<std::size_t>(ahead)]);
            }
            if (step + prefetch_far < walk) {
                const std::uint8_t ahead_away = by_facts ? verdict_at(step + prefetch_far) : sighted_verdict(step + prefetch_far);
                away[(step + prefetch_far) % facts_ring] = ahead_away;
                if (ahead_away == visit) {
                    const std::int32_t ahead = order[place_at(step + prefetch_far)].person;
                    prefetch_record(t.staff.get(ahead));
                    if (has_id(game_state().staff_runtime, ahead)) prefetch_record(&at_id(game_state().staff_runtime, ahead));
                    // Without the facts his main contract and his market mark are read at his visit: where the
                    // contract lies is asked now, the contract itself nearer.
                    if (by_sighting) {
                        contracts.ask_contract_links_ahead(ahead);
                        if (market) market->ask_staff_info_ahead(ahead);
                    }
                    // The reads his rating's ceiling keeps, if a walk of the morning has kept them.
                    if (by_ceiling && by_facts && ahead >= 0 && static_cast<std::size_t>(ahead) < ceiling_inputs_.size())
                        prefetch_record(&ceiling_inputs_[static_cast<std::size_t>(ahead)]);
                }
            }
            // An indexed walk's places lie far apart in the order: the records of the candidate `prefetch_far` visits
            // on are asked for too, his facts and his staff record, before his verdict is known.
            if (indexed) {
                if (lead <= step) {
                    lead = step;
                    for (std::size_t k = 0; k < prefetch_far && lead < walk; ++k) lead = next_wanted(lead + 1);
                } else {
                    lead = next_wanted(lead + 1);
                }
                if (lead < walk) {
                    __builtin_prefetch(&beside[lead]);
                    const std::int32_t ahead = order[lead].person;
                    prefetch_record(t.staff.get(ahead));
                    // The reads his rating's ceiling keeps (a player place's candidate).
                    if (by_ceiling && ahead >= 0 && static_cast<std::size_t>(ahead) < ceiling_inputs_.size())
                        prefetch_record(&ceiling_inputs_[static_cast<std::size_t>(ahead)]);
                }
            }
            if (by_sighting) {
                if (step + prefetch_without_facts < walk) {
                    const std::int32_t ahead = order[place_at(step + prefetch_without_facts)].person;
                    if (ahead >= 0 && static_cast<std::size_t>(ahead) < sighting_.size()) __builtin_prefetch(&sighting_[static_cast<std::size_t>(ahead)]);
                }
                if (step + prefetch_near < walk && away[(step + prefetch_near) % facts_ring] == visit) {
                    const std::int32_t person = order[place_at(step + prefetch_near)].person;
                    if (const STAFF* ahead = t.staff.get(person)) {
                        prefetch_record(t.players.get(ahead->player));
                        if (const CLUB* his = t.clubs.get(ahead->club)) __builtin_prefetch(reinterpret_cast<const char*>(his) + offsetof(CLUB, nation));
                        contracts.ask_contracts_ahead(&person, 1);
                    }
                }
            } else if (!by_facts) {
                if (step + prefetch_without_facts < walk) prefetch_record(t.staff.get(order[place_at(step + prefetch_without_facts)].person));
                if (step + prefetch_far < walk)
                    if (const STAFF* ahead = t.staff.get(order[place_at(step + prefetch_far)].person)) {
                        prefetch_record(t.players.get(ahead->player));
                        if (const CLUB* his = t.clubs.get(ahead->club)) __builtin_prefetch(reinterpret_cast<const char*>(his) + offsetof(CLUB, nation));
                    }
            } else if (step + prefetch_near < walk && away[(step + prefetch_near) % facts_ring] == visit)
                if (const STAFF* ahead = t.staff.get(order[place_at(step + prefetch_near)].person))
                    prefetch_record(t.players.get(ahead->player));
            if (away[step % facts_ring] == away_by_facts) continue;
            const SHORTLIST_CANDIDATE& candidate = order[place_at(step)];
            const std::int32_t id = candidate.person;
            // The ceiling falls short still: the best so far only grows.
            if (away[step % facts_ring] == draws_only) {
                if (drawer_reaches_draw(candidate, beside[place_at(step)].facts)) random_number(2000);
                continue;
            }
            // His draw made ahead of his visit, which follows only when it lets him be seen.
            bool drawn_first = false;
            if (away[step % facts_ring] == draw_first) {
                const std::size_t i = place_at(step);
                if (!drawer_reaches_draw(candidate, beside[i].facts)) continue;
                const int seen = seen_by_draw(id, beside[i].facts, i);
                if (seen < sighted_from + random_number(2000)) continue;
                drawn_first = true;
            }
            // The likes lists his ceiling keeps apart from his other kept reads, asked for before the tests below.
            if (by_ceiling && by_facts && id >= 0 && static_cast<std::size_t>(id) < ceiling_inputs_.size()) {
                const RATING_CEILING_INPUTS& reads = ceiling_inputs_[static_cast<std::size_t>(id)];
                if (reads.likes == RATING_CEILING_INPUTS::likes_held && static_cast<std::size_t>(reads.likes_at) < kept_likes_.lists.size())
                    prefetch_record(&kept_likes_.lists[static_cast<std::size_t>(reads.likes_at)]);
            }
            STAFF* p = t.staff.get(id);
            if (!p || id == excluded || id >= human_from || p->club_job == job_manager || p->national_job == job_manager) continue;
            // A prospect's place takes no one of 24 or more.
            if (!staff_place && status == status_prospect && p->age >= 24) continue;
            if (t.non_players.get(p->non_player) && vacancy_candidate(id)) continue;
            const PLAYER* player = t.players.get(p->player);
            const SIGHT sight = sight_of(id, *p, player);
            if (sight == SIGHT::out && !(permit_draws_first && (p->national_side >= 0 || p->international_caps != 0))) continue;
            // With the facts held, the tests of his contracts and of his club that they turned him away by have
            // been passed already (his club or main contract's club is not this one, a staff contract's wages still
            // to pay fit, he is not a content recent signing): his contracts are read where they are used, his
            // shortlisting count only where `counted_` says it may not be 0.
            // His facts are read from their copy beside the order where it stands there (the table by person lies
            // far off in memory).
            const std::size_t i_at = place_at(step);
            const CANDIDATE_FACTS* kept = by_facts && !loan && static_cast<std::size_t>(id) < facts.size()
                                              ? (in_order && beside[i_at].person == id ? &beside[i_at].facts : &facts[static_cast<std::size_t>(id)])
                                              : nullptr;
            const STAFF_CONTRACT* main = kept ? nullptr : contracts.get_contract(*p);
            // With his facts kept his contract with his club is read only after his rating: where it lies is asked
            // for now, the contract itself as the rating starts.
            if (kept) contracts.ask_contract_links_ahead(id);
            if (!staff_place) {
                if (holiday && buying == 2 && !service<SCOUTING_SERVICES>().is_on_short_list(*p, manager)) continue;
                if (p->club_job != job_player || !player || nation_is(p->nation, SAUDI_ARABIA)) continue;
                // The facts turned him away if he is retiring.
                if (!kept && service<PLAYER_PROFILE_SERVICES>().get_retirement_status(*p) != 0) continue;
                if (loan && !((main && (main->listing_flags & contract_listed_for_loan)) || (p->club >= 0 && candidate.key < 1))) continue;
                if (!loan && 1.3 * candidate.key > place.budget) continue;
            } else {
                if (!t.non_players.get(p->non_player)) continue;
                if (main && main->get_type() == contract_fixed_term) {
                    const double left = static_cast<double>(main->days_to_expiry()) * main->wage / 7;
                    if (!(left < place.budget && left <= rep * 10.0 + 5000)) continue;
                }
            }
            if (p->club == club_id || (main && main->club == club_id)) continue;
            const bool may_count = !kept || counted_[static_cast<std::size_t>(id)];
            const int counter = may_count && has_id(game_state().staff_runtime, id) ? at_id(game_state().staff_runtime, id).flags & 0x0F : 0;
            if (counter >= 10) continue;
            CLUB* own = t.clubs.get(p->club);
            const STAFF_CONTRACT* at_own = own && !kept ? contracts.get_contract_with_club(*p, *own) : nullptr;
            if (!staff_place) {
                if (own && today.days_since(p->club_joined) < 200 && at_own && contract_is_content(*at_own) &&
                    !(at_own->listing_flags & contract_listed))
                    continue;
                if (counter && is_shortlisted(id, club_id)) continue;
            }
            if (!can_sign_under_nation_rules(id, club_id)) continue;
            if (market && market->needs_work_permit(p, club, 0) && status > 3) continue;
            if (loan) {
                if (!market || !market->uses_new_transfer_rules(p)) continue;
                const CLUB* main_club = main ? t.clubs.get(main->club) : nullptr;
                if (main_club && human_club(*main_club, 0) && !(main->listing_flags & contract_listed_for_loan)) continue;
            }
            if (market && (!kept || (kept->flags & CANDIDATE_FACTS::move_arranged)) && market->is_transfer_arranged(id, nullptr)) continue;

            if (sight == SIGHT::out) continue;
            // A foreigner of some standing is seen when his reputation, as the manager sees it, passes a draw.
            if (sight == SIGHT::by_draw) {
                // In a full walk a staff candidate whose rating for the job surely falls short (staff_below_reach's
                // ceiling) is cut after the draw whatever it gives: the draw is made, his reputation is not asked.
                const std::size_t i = place_at(step);
                if (!sampled && by_staff_ceiling && beside[i].person == id && staff_falls_short(i)) {
                    if (!drawn_first) random_number(2000);
                    continue;
                }
                if (!drawn_first) {
                    // As his manager sees him: the manager's side of the scope is asked once a walk.
                    const int seen = viewpoint.reputation_of(*p, staff_place ? 1 : 0);
                    if (seen < sighted_from + random_number(2000)) continue;
                }
            }

            ++rated;
            std::int32_t r32 = 0;
            double price;
            if (!staff_place) {
                if (by_ceiling) {
                    RATING_CEILING_INPUTS* held = by_facts && static_cast<std::size_t>(id) < ceiling_inputs_.size()
                                                      ? &ceiling_inputs_[static_cast<std::size_t>(id)]
                                                      : nullptr;
                    // The scope his manager sees him at, from his facts where they are kept.
                    const int seen = kept && manager ? viewpoint.scope(kept->nation, (kept->flags & CANDIDATE_FACTS::in_club) != 0, kept->club,
                                                                       kept->club_nation, true, player->home_reputation)
                                                     : -1;
                    const double ceiling = candidate_rating_ceiling(*club, id, *p, place, counter, manager, possible_judges, held,
                                                                    held ? &kept_likes_ : nullptr, seen);
                    if (ceiling < bar || ceiling < best - 10000) continue;
                }
                // The best rating so far is the price's reference. A best that is not a number (a candidate at no
                // fee for a place with no budget rates 0/0) or lies past the int32 range prices nobody after it.
                const std::int32_t reference = best < 2147483648.0 ? static_cast<std::int32_t>(best)
                                                                   : std::numeric_limits<std::int32_t>::max();
                // His contract with his club, read after the rating when his facts are kept, comes in while he is
                // rated.
                if (kept && own) contracts.ask_contracts_ahead(&id, 1);
                price = rate_candidate(club_id, id, place, &r32, reference, 1, &candidate_buyer);
            } else {
                if (kept && own) contracts.ask_contracts_ahead(&id, 1);
                r32 = job_rater->rate(*p);
                price = p->value;
            }
            double r = r32;
            if (r < bar || r < best - 10000) continue;
            if (kept && own) at_own = contracts.get_contract_with_club(*p, *own);
            const int days = injury_days(*p);
            bool regulated = false;
            if (loan) {
                if (own && get_seller_stance(own->id, id, 0, club_id, -1, 1) == 2) continue;
                if (days >= 11) r -= 200.0 * (days - 10) * (days - 10);
            } else {
                std::int32_t fee = 0;
                regulated = at_own && (pass_terms_.empty() ? get_regulation_fee(&place, at_own, club_id, &fee)
                                                           : pass_regulation_fee(place, at_own, *club, fee));
                double asking = regulated ? 0 : pass_valuations_.empty() ? seller_figure(*p, *club) : pass_seller_figure(*p, *club);
                if (!staff_place && own) {
                    int fs = 0;
                    if (service<FINANCE_SERVICES>().get_financial_state(*own, &fs, nullptr) && fs == 1)
                        price = std::min(price, human_club(*own, 0) ? asking : static_cast<double>(p->value));
                }
                if (status == status_prospect || (status == status_backup && p->age < 28)) {
                    const double premium = std::min(trunc_((rep * 0.0000769231 + 0.5) * price), asking + 2500000);
                    if (own && get_seller_stance(own->id, id, static_cast<std::int64_t>(price + premium), club_id, -1, 0) == 2) continue;
                }
                if (limit != -1 && limit < asking) continue;
                r = trunc_(shortlist_fee_factor(asking, price, place.budget, scale) * r);
                if (days >= 16) r -= static_cast<double>(days - 15) * (days - 15);
                if (!staff_place && (!market || !market->can_approach_player(p, club, nullptr, 0))) continue;
            }
            r = trunc_((92 + random_number(17)) * 0.01 * r);
            if (r <= best) continue;
            const double w = staff_place ? rate_staff_for_club(*p, *club, 1, place.kind, nullptr, &buying_terms)
                                         : rate_player_for_club(*p, *club, 1, loan ? 1 : 0, status, nullptr, &buying_terms);
            // A keen player the club weighs may reach the press, at a guess of the fee.
            if (!staff_place && !loan && player && w >= 3.15 - 0.1 * random_number(20) &&
                random_number(std::max(79 - player->current_reputation / 150, 1)) == 0 && rumour_worth_telling(*player, own)) {
                const double guess = regulated ? 0 : 0.75 * price + random_number(static_cast<std::int32_t>(std::min(1.25 * price, 2.0e9)));
                service<PRESS_RUMOUR_CALLS>().add_transfer_rumour(*p, *club, static_cast<std::int32_t>(std::min(guess, 2.0e9)), w);
            }
            if (!staff_place && !loan && w >= 3.15) {
                int offered = status;
                if (price > rep * 1250.0 && status != status_key) offered = 1;
                else if (price > rep * 750.0 && status < 2) offered = 2;
                else if (status == status_prospect && p->age >= 21 && p->age <= 23 && rep < 4250 && player &&
                         rep < player->current_reputation - 750)
                    offered = 3;
                const double rating = rate_player_for_club(*p, *club, 0, 0, offered, nullptr, &buying_terms);
                const double demand = inputs.estimate_wage_demand(*p, *club, offered, 11) * std::max(3.5 / std::max(rating, 0.1), 0.9);
                const std::int64_t budget = service<FINANCE_SERVICES>().get_transfer_budget(*club, p, offered);
                if (demand > 1.2 * static_cast<double>(budget)) continue;
            }
            if (w < 3.15) continue;
            best_person = id;
            best = r;
        }
    }
    if (best_person >= 0) {
        place.target = best_person;
        add_to_index(best_person, club_id);
        if (!staff_place && !loan) report_target_rumour(best_person, *club, place);
        return;
    }
    if (loan_fallback && !loan && place.target < 0 && (status == 2 || status == status_rotation)) {
        const bool italian = nation_is(club->nation, ITALY) && rep >= 3001 && rep <= 5999 && random_number(2) == 1;
        if (place.need > (static_cast<double>(rep) * rep * 4e-9 + 0.6) * place.standard || place.budget < 50000 || italian) {
            const bool chosen = club_nation && club_nation->selection_flags;
            if (!chosen && random_number(20000) >= random_number(rep)) return;
            place.flags = static_cast<std::uint8_t>(place.flags | 1);
            find_target_for_slot(place, club_id, excluded, sampled);
            return;
        }
    }
    place.target = -1;
}

void SHORTLIST_MANAGER::plan_purchases(std::int32_t club_id, int sampled)
{
    DATABASE_TABLES& t = database_tables();
    CLUB* club = t.clubs.get(club_id);
    if (!club || static_cast<std::size_t>(club_id) >= plans_.size()) return;
    CLUB_PLAN& plan = plans_[static_cast<std::size_t>(club_id)];
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    if (human_club(*club, 0) || is_national_team(club) || !finance.has_club_finance(*club) || plan.state != 1) return;
    double money = static_cast<double>(std::max<std::int64_t>(finance.get_transfer_funds(*club, nullptr, 0, 0), 0));
    std::vector<SHORTLIST_ENTRY>& places = edit_places(plan);
    const auto rank = [](const SHORTLIST_ENTRY& e) { return e.target >= 0 ? 2 : e.offer >= 0 ? 1 : 0; };
    std::sort(places.begin(), places.end(), [&](const SHORTLIST_ENTRY& a, const SHORTLIST_ENTRY& b) {
        const int ra = rank(a), rb = rank(b);
        if (ra != rb) return ra < rb;
        return ra == 0 && a.need > b.need;
    });
    // The scan: at most 8 places, ending after the fourth open player place.
    std::size_t scanned = 0;
    int open = 0;
    double total_need = 0;
    int open_players = 0;
    while (scanned < places.size() && scanned < 8) {
        const SHORTLIST_ENTRY& e = places[scanned++];
        if (e.target < 0) {
            ++open;
            total_need += e.need;
            if (e.kind == 11 && ++open_players == 4) break;
        }
    }
    const bool professional = club->professional_status == 1;
    double shares = 0;
    for (std::size_t i = 0; i < scanned; ++i) {
        SHORTLIST_ENTRY& e = places[i];
        if (e.target >= 0) continue;
        const int status = place_status(e);
        std::int64_t share = 0;
        const std::int64_t m = static_cast<std::int64_t>(money);
        if (e.kind == 11) {
            if (status == 2 || status == status_rotation) share = m / (2 * open);
            else if (status == status_backup) share = m / (4 * open);
            else if (status == status_prospect) share = m / (10 * open);
        } else if (e.holder < 0 && professional) {
            if (e.kind == job_assistant_manager || e.kind == job_coach) share = m / (10 * open);
            else if (e.kind == job_reserve_team_manager) share = m / (1000 * open);
            else share = m / (20 * open);
        }
        e.budget = static_cast<std::int32_t>(std::min<std::int64_t>(share, INT32_MAX));
        shares += static_cast<double>(share);
    }
    money -= shares;
    int topped = 0;
    for (std::size_t i = 0; i < scanned; ++i) {
        SHORTLIST_ENTRY& e = places[i];
        const bool player_place = e.kind == 11;
        if (!(player_place || e.holder < 0) || e.target >= 0 || e.kind == job_reserve_team_manager) continue;
        if (e.offer >= 0) {
            e.offer = -1;
            continue;
        }
        const auto add = [&](double x) { e.budget = static_cast<std::int32_t>(std::clamp(e.budget + trunc_(x), -2147483648.0, 2147483647.0)); };
        if (professional || player_place) add(e.budget / std::max(shares, 1000.0) * money * 0.5);
        else e.budget = 0;
        const int status = place_status(e);
        const double top_up = money / std::max(total_need, 1.0) * std::max(+e.need, 1);
        if (status >= 1 && status <= 3) {
            if (topped++ < 3) add(top_up);
        } else if (status >= 4) {
            add(top_up * 0.5);
        }
        e.flags = static_cast<std::uint8_t>(e.flags & ~1);
        find_target_for_slot(e, club_id, -1, sampled);
        if (e.target >= 0 && !is_loan_place(e))
            if (const STAFF* target = t.staff.get(e.target)) money -= trunc_(1.3 * target->value);
        total_need -= e.need;
    }
    // A player on loan here may be bought outright.
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    TRANSFER_MANAGER* market = get_transfer_manager();
    const DATE today = game_state().today;
    for (std::size_t i = scanned; i < places.size() && money > 0; ++i) {
        SHORTLIST_ENTRY& e = places[i];
        const STAFF* p = e.kind == 11 ? t.staff.get(e.target) : nullptr;
        if (!p || e.offer >= 0) continue;
        const STAFF_CONTRACT* main = contracts.get_contract(*p);
        if (p->club != club_id || !main || main->club == club_id || (main->listing_flags & contract_listed_for_loan)) continue;
        const STAFF_CONTRACT* here = contracts.get_contract_with_club(*p, *club);
        if (rate_player_for_club(*p, *club, 1, 0, here ? here->get_squad_status() : 4, nullptr) < 3.15) continue;
        const bool ending = here && here->days_to_expiry() <= 20 - random_number(10);
        const bool wanted = market && market->get_player_offers(p->id, nullptr, 0) > 0;
        const bool long_stay = here && today.days_since(here->start_date) > 30 + random_number(100);
        if (ending || wanted || long_stay) {
            e.need = e.standard;
            e.budget = static_cast<std::int32_t>(std::min(money, 2147483647.0));
            break;
        }
    }
}
