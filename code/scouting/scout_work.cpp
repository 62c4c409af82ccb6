// A scout at work: his estimates and grades, the candidate pool of an assignment, and the assignment's daily
// step that reveals the pool to the manager and reports on it.
#include "code/scouting/scout_work.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_records.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/database/squad_checks.h"
#include "code/database/strengths.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/scouting/fog_of_war.h"
#include "code/scouting/next_opposition.h"
#include "code/scouting/player_search.h"
#include "code/scouting/player_standard.h"
#include "code/scouting/scout_characteristics.h"
#include "code/scouting/scout_manager.h"
#include "code/services/contracts.h"
#include "code/services/fixtures.h"
#include "code/services/match_stats_block.h"
#include "code/services/matches.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/tactics/position_codes.h"

namespace {

// Builds, prunes and reveals the pool of players behind a scouting assignment. build_candidates
// gathers the people who fit the target, estimate_player and grade_estimate place them on the
// club's scale, and those kept enter the results flagged result_pending. On the days
// next_report_date allows, process_day drops the ones keeps_candidate refuses, clears the flag on
// a share of the rest and sends the started, progress and recommendation news or the opposition
// report. reports_made counts these steps and decides when the assignment ends. The estimates,
// grades, permit view and recommendation also serve the judging of players seen in matches.
constexpr double youth_wants_the_move = 3.5;

// Cuts the fraction off, so each factor in a chain rounds toward zero by itself: 1001 * 0.85 =
// 850.85 becomes 850.
std::int32_t times(std::int32_t value, double factor) { return static_cast<std::int32_t>(value * factor); }

// The multipliers of a fit, quick player.
std::int32_t athletic_lift(std::int32_t value, int K, int L)
{
    // The first pair that holds decides, and both limits must be passed: K 80 with L 28 misses the
    // top step on L and gets 1.1, so 10000 becomes 11000.
    if (K > 75 && L > 30) return times(value, 1.2);
    if (K > 65 && L > 24) return times(value, 1.1);
    if (K > 50 && L > 24) return times(value, 1.05);
    return value;
}

// Grades 4 and 5 ask for a margin over the club's reputation as well as its standard. With S 10000
// and R 500, a 5 needs more than 12000 and 13750, and a 4 with floor 10750 needs more than 10000
// and 11750. So 12500 is a 4, and 11000 drops to 3 although it beats the standard.
std::uint8_t grade(std::int32_t value, std::int32_t S, std::int32_t R, std::int32_t good_floor)
{
    if (value > 1.2 * S && value > 2 * R + 12750) return 5;
    if (value > S && value > 2 * R + good_floor) return 4;
    if (value > 0.8 * S) return 3;
    if (value > 0.7 * S) return 2;
    if (value > 0.6 * S) return 1;
    return 0;
}

bool holds_player_job(const STAFF& person)
{
    const int job = person.club_job;
    return job == 11 || job == 12 || job == 13 || job == 15;
}

// Region codes travel in the news as signed values, -1 for none.
std::int32_t news_region(std::uint8_t region) { return region >= 1 && region <= 14 ? region : -1; }

// The item is dropped without a word when there is no news store or the owner is not in the staff
// table.
void store_for_owner(NEWS_ITEM& item, std::int32_t owner)
{
    NEWS* news = get_news();
    const STAFF* person = database_tables().staff.get(owner);
    if (news && person) news->store_item(&item, person);
}

}  // namespace

// The club of his contract, which callers check separately from person.club because the two can
// differ; -1 without a contract.
std::int32_t contract_club(const STAFF& person)
{
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
    return contract ? static_cast<std::int32_t>(contract->club) : -1;
}

WORK_PERMIT_VIEW work_permit_view(const STAFF& person, const CLUB& club)
{
    WORK_PERMIT_VIEW view;
    const TRANSFER_RULE_SERVICES& rules = service<TRANSFER_RULE_SERVICES>();
    // Needing a permit is settled first, and only then is it asked whether one would be granted;
    // otherwise obtainable keeps its initial value.
    if (rules.needs_work_permit(person, club, 1)) {
        view.permit_case = 1;
        view.obtainable = rules.would_grant_work_permit(person, club.nation) ? 1 : 0;
        return view;
    }
    const NATION* nation = database_tables().nations.get(person.nation);
    const NATION* second = database_tables().nations.get(person.second_nation);
    const NATION* home = database_tables().nations.get(club.nation);
    // Case 2 takes three things together: a first nation without EU status, a second nation with
    // it, and a club in region 14.
    if (nation && !nation->eu_status && second && second->eu_status && home && home->region == 14) view.permit_case = 2;
    return view;
}

// The nation he plays in comes before his own nationality: a Brazilian at a Spanish club counts
// under Spain, and under Brazil once he has no club. -1 when neither is a valid record.
std::int32_t home_nation(const STAFF& person)
{
    if (const CLUB* club = database_tables().clubs.get(person.club);
        club && database_tables().nations.get(club->nation))
        return club->nation;
    return database_tables().nations.get(person.nation) ? static_cast<std::int32_t>(person.nation) : -1;
}

// -1 for an unknown nation. Two unknown nations would compare as the same region, so the youth
// tests check nation >= 0 before they compare.
int region_of(std::int32_t nation)
{
    const NATION* record = database_tables().nations.get(nation);
    return record ? record->region : -1;
}

// The clamp bounds every threshold derived from the standard: the 0.6 floor for a candidate lies
// between 1050 and 21000.
std::int32_t scout_club_standard(const CLUB& club)
{
    return std::clamp(get_club_player_standard(club, nullptr, nullptr), 1750, 35000);
}

// Turns match scores into estimates by a chain of factors for fitness, pace and age. The current
// estimate must be finished first, because the future one is marked down according to it. A
// youth_potential of -1 means that potential takes no part.
SCOUT_ESTIMATE estimate_from_scores(const PLAYER& player, int age, std::int32_t current_score, std::int32_t future_score,
                                    std::int32_t weight, std::int32_t youth_potential)
{
    const int K = player.jumping + player.stamina + player.strength + player.teamwork + player.work_rate;
    const int L = player.pace + player.acceleration;
    SCOUT_ESTIMATE e;
    // The random difference is drawn anew for each estimate, so judging the same player twice can
    // give different figures and grades.
    std::int32_t M = current_score + random_difference(500, 500) + weight;
    M = athletic_lift(M, K, L);
    // Slowness and poor fitness multiply: 10000 with L 10 and K 30 becomes 7500 and then 7125. A
    // player marked down here can't also have been lifted, since the lift needs L above 24 and K
    // above 50.
    if (L < 15) M = times(M, 0.75);
    else if (L < 20) M = times(M, 0.95);
    if (K < 25) M = times(M, 0.85);
    else if (K < 40) M = times(M, 0.95);
    if (age > 34) M = times(M, 0.85);
    e.current = M;
    // From 25 on there is no future estimate, so he is graded on what he is now.
    if (age >= 25) return e;
    std::int32_t D = future_score + random_difference(500, 500) + weight;
    // Potential pulls the youth estimate: 6000 with potential 90 gives 2 * (6000 + 9000) / 3 =
    // 10000.
    if (youth_potential >= 0) D = (2 * (D + 100 * youth_potential)) / 3;
    // M is already adjusted here, so a weak present drags down the future as well. Between 5250
    // and 7000 only those older than 19 lose, which gives teenagers more time.
    if (M < 5250) D = times(D, 0.85);
    else if (M < 7000 && age > 19) D = times(D, 0.9);
    // These limits are stricter than the ones for the present: L 22 costs nothing in M but takes
    // 5% here, and K 42 takes 10%.
    if (L < 15) D = times(D, 0.75);
    else if (L < 24) D = times(D, 0.95);
    if (K < 30) D = times(D, 0.75);
    else if (K < 45) D = times(D, 0.9);
    e.future = athletic_lift(D, K, L);
    return e;
}

// Scores the person through the scout's eyes and passes the scores on to estimate_from_scores.
// current_option separates building a pool from assessing one person; weight is 0 when no match
// was watched.
SCOUT_ESTIMATE estimate_player(const STAFF& person, const PLAYER& player, const STAFF& scout, int current_option,
                               std::int32_t weight, bool youth_pool)
{
    const int age = get_age_at_date(&person, game_state().today);
    // Too old for a youth pool: an empty estimate comes back before any score is worked out.
    if (youth_pool && age > 24) return {};
    const MATCH_SERVICES& match = service<MATCH_SERVICES>();
    const std::int32_t now = match.get_selection_score(person, current_option, &scout);
    // The 0 for older players is never used, as estimate_from_scores returns before it reads the
    // future score.
    const std::int32_t later = age >= 25 ? 0 : match.get_selection_score(person, estimate_option_future, &scout);
    return estimate_from_scores(player, age, now, later, weight, youth_pool ? player.potential_ability : -1);
}

// The future floor is 250 lower, so promise reaches grade 4 a little sooner. With a standard of
// 11000 and reputation 500, an estimate of 11600 is a 3 now (11750 needed) but a 4 for the future
// (11500 needed).
void grade_estimate(SCOUT_ESTIMATE& estimate, std::int32_t standard, std::int32_t club_reputation)
{
    estimate.current_grade = grade(estimate.current, standard, club_reputation, 10750);
    estimate.future_grade = grade(estimate.future, standard, club_reputation, 10500);
}

// 255 is the empty value of target_region, while nation and competition use -1. process_day does
// nothing without a target.
bool PLAYER_SEARCH::has_target() const
{
    return target_nation >= 0 || target_region != 255 || target_competition >= 0 || youth != 0 || next_opposition != 0;
}

// Decides whether a candidate may join the pool. Only the first target set is tested here, nation
// before region before youth; with none of them set nobody is kept.
bool PLAYER_SEARCH::in_target(const STAFF& person, const SCOUT_ESTIMATE& estimate, const STAFF& scout_person,
                              const CLUB& club) const
{
    const std::int32_t nation = home_nation(person);
    bool keep = false;
    if (target_nation >= 0) {
        keep = nation == target_nation;
    } else if (target_region != 255) {
        keep = nation >= 0 && region_of(nation) == target_region;
    } else if (youth) {
        const int age = get_age_at_date(&person, game_state().today);
        // An under-20 from another region gets in only on a future estimate above 33333.
        keep = age < 20 && ((nation >= 0 && region_of(nation) == region_of(club.nation)) || estimate.future > 33333);
        // The wish to come is asked only of a youngster who has a club; one without a club is kept
        // as he is.
        if (keep && database_tables().clubs.get(person.club))
            keep = service<SHORTLIST_RATING_CALLS>().rate_player_for_club(person, club, 0, 0, 5, nullptr) >= youth_wants_the_move;
    }
    // A famous player in the club's own nation needs no scouting, so he is left out whatever the
    // target.
    if (keep && nation == club.nation)
        keep = get_staff_reputation_for_viewer(&person, &scout_person, 0) < famous_to_scout;
    return keep;
}

// Replaces the results with a new pool. Returns 1 when the pool stands, even an empty one, and 0
// when the scout has no club or no next opponent is found; in the latter case the old results are
// already gone.
int PLAYER_SEARCH::build_candidates()
{
    const STAFF* scout_person = get_scout();
    const CLUB* club = scout_person ? database_tables().clubs.get(scout_person->club) : nullptr;
    if (!club) {
        REPORT_ERROR();
        return 0;
    }
    const std::int32_t S = scout_club_standard(*club);
    clear_results(0);
    reserved.fill(INT32_MAX);
    const DATE today = game_state().today;

    std::vector<STAFF*> people;
    if (next_opposition) {
        // Reset before the early returns, so a failed search leaves no earlier opponent behind for
        // send_opposition_report.
        opponent = -1;
        const MATCH_FIXTURE* fixture =
            service<FIXTURE_LIST_SERVICES>().get_next_fixture(*club, today.add_days(1), today.add_days(56));
        if (!fixture || fixture->play_state != 255) return 0;
        // The opponent is whichever side is not the scout's club; the next line refuses a missing
        // club or a fixture that gives the club itself.
        CLUB* other = fixture->home && fixture->home->id == club->id ? fixture->away : fixture->home;
        if (!other || other->id == club->id) return 0;
        opponent = other->id;
        STAFF* squad[100] = {};
        // Unused places in the array stay null and are skipped below.
        get_club_squad_list(other, squad, 1);
        for (STAFF* person : squad)
            if (person) people.push_back(person);
    } else if (target_nation >= 0 || target_region != 255 || youth) {
        // Only the human managers' own records at the end of the table are nobody's players.
        const std::int32_t count = database_tables().staff.size() - 16;
        people.reserve(static_cast<std::size_t>(std::max(count, 0)));
        for (std::int32_t id = 0; id < count; ++id)
            if (STAFF* person = database_tables().staff.get(id)) people.push_back(person);
    }
    // A competition's scout finds his players at its matches: his pool starts empty.

    const PLAYER_PROFILE_SERVICES& profile = service<PLAYER_PROFILE_SERVICES>();
    const TRANSFER_SERVICES& transfers = service<TRANSFER_SERVICES>();
    const SHORTLIST_RATING_CALLS& ratings = service<SHORTLIST_RATING_CALLS>();
    const std::int32_t own = club->id;
    std::vector<SEARCH_RESULT> pool;
    for (STAFF* person : people) {
        const PLAYER* player = database_tables().players.get(person->player);
        // Only persons with a player record and one of the playing jobs count, and nobody from the
        // scout's own club.
        if (!player || !holds_player_job(*person) || person->club == own) continue;
        // The squad list may name someone whose club is another one; he is left out of the
        // opposition pool.
        if (opponent >= 0 && person->club != opponent) continue;
        // The cheap test of the target first: a scout of a nation never weighs the rest of the world.
        if (opponent < 0 && target_nation >= 0 && home_nation(*person) != target_nation) continue;
        if (opponent < 0 && target_region != 255 && region_of(home_nation(*person)) != target_region) continue;
        // Needed besides in_target, which ignores youth when a nation or region is set: this line
        // is what limits a youth search of one nation to under-20s.
        if (opponent < 0 && youth && get_age_at_date(person, today) >= 20) continue;
        // Leaves out players who can't be signed in the ordinary way: already under contract here,
        // retiring or retired, or with a move arranged.
        if (contract_club(*person) == own || profile.get_retirement_status(*person) != 0 ||
            transfers.is_transfer_arranged(*person))
            continue;
        SCOUT_ESTIMATE estimate = estimate_player(*person, *player, *scout_person, estimate_option_building, 0, youth != 0);
        // An opponent's squad is graded whole, since the report is about whom the club will face
        // and not whom it could sign.
        if (opponent < 0) {
            if (estimate.current <= 0.6 * S && estimate.future <= 0.6 * S) continue;
            if (!in_target(*person, estimate, *scout_person, *club)) continue;
            if (ratings.rate_player_for_club(*person, *club, 1, 0, 1, nullptr) < wants_the_move) continue;
        }
        grade_estimate(estimate, S, club->reputation);
        SEARCH_RESULT entry = make_search_result(*person, owner);
        // Everyone starts hidden; process_day clears this flag when the scout reports him.
        entry.flags = result_pending;
        entry.current_estimate = estimate.current;
        entry.future_estimate = estimate.future;
        entry.current_grade = estimate.current_grade;
        entry.future_grade = estimate.future_grade;
        pool.push_back(entry);
    }

    // The scout looks no further than his ability and his energy take him.
    if (opponent < 0) {
        std::stable_sort(pool.begin(), pool.end(), [](const SEARCH_RESULT& a, const SEARCH_RESULT& b) {
            return compare_search_results_by_current_rating(&a, &b) < 0;
        });
        // Being stable, the second sort keeps the order by current rating among equal future
        // ratings. The order decides which candidate each draw of the cut below hits.
        std::stable_sort(pool.begin(), pool.end(), [](const SEARCH_RESULT& a, const SEARCH_RESULT& b) {
            return compare_search_results_by_future_rating(&a, &b) < 0;
        });
        const NON_PLAYER* record = database_tables().non_players.get(scout_person->non_player);
        const std::int32_t ability = record ? record->current_ability : 0;
        // With ability 150 and a personal_89[0] of 10 the draw is from 50 + 20 + 20 = 90, so the
        // pool may hold 50 to 139. Without a non-player record ability is 0, and at least 50
        // places remain.
        const std::size_t room =
            static_cast<std::size_t>(50 + random_number(ability / 3 + 2 * scout_person->personal_89[0] + 20));
        while (pool.size() > room) {
            // The cut ignores grades, so a weak scout can miss the best player. The last entry
            // fills the gap, which breaks the order; sort_results restores it after the loop.
            const std::size_t at = static_cast<std::size_t>(random_number(static_cast<std::int32_t>(pool.size())));
            pool[at] = pool.back();
            pool.pop_back();
        }
    }
    results = std::move(pool);
    sort_results();
    // Rounds the size up to a whole number of growth steps; an empty pool gives 0.
    results_capacity = static_cast<std::int32_t>((results.size() + results_growth - 1) / results_growth * results_growth);
    return next_opposition && opponent < 0 ? 0 : 1;
}

// Checks a candidate again on each report day, because his club, age, contract or fame may have
// changed since he joined. It uses the stored future estimate and draws no new one, so chance
// alone drops nobody.
bool PLAYER_SEARCH::keeps_candidate(const STAFF& person, const SEARCH_RESULT& entry, const STAFF& scout_person,
                                    const CLUB& club) const
{
    if (!database_tables().players.get(person.player)) return false;
    if (next_opposition) return true;
    const std::int32_t nation = home_nation(person);
    // Unlike in in_target, each target that is set must hold here, so a youth search within a
    // nation checks both.
    if (target_nation >= 0 && nation != target_nation) return false;
    if (target_region != 255 && (nation < 0 || region_of(nation) != target_region)) return false;
    if (youth) {
        if (get_age_at_date(&person, game_state().today) >= 20) return false;
        const std::int32_t future = entry.future_estimate;
        if (!((nation >= 0 && region_of(nation) == region_of(club.nation)) || future > 40000)) return false;
        // A youngster at a club stays while he would still come, as when he joined the pool: dropping every
        // one at a club would leave the scout nobody to report but the few without one.
        if (database_tables().clubs.get(person.club) && service<SHORTLIST_RATING_CALLS>().rate_player_for_club(
                                                            person, club, 0, 0, 5, nullptr) < youth_wants_the_move)
            return false;
    }
    if (nation == club.nation && get_staff_reputation_for_viewer(&person, &scout_person, 0) >= famous_to_scout) return false;
    // He has signed for the scout's club in the meantime, so there is nothing left to report.
    if (contract_club(person) == club.id) return false;
    return service<PLAYER_PROFILE_SERVICES>().get_retirement_status(person) == 0;
}

void PLAYER_SEARCH::send_started_news() const
{
    NEWS_ITEM item(scout_started_news);
    int field = 0;
    item.set_field(field++, slot);
    add_staff_name_record_to_news(item, field, scout);
    item.set_field(field++, target_nation);
    item.set_field(field++, news_region(target_region));
    item.set_field(field++, target_competition);
    item.set_field(field++, youth);
    store_for_owner(item, owner);
}

// revealed is the number of candidates the manager can see by now, not just the new ones; end is 1
// on the last report and 0 at the halfway mark.
void PLAYER_SEARCH::send_progress_news(std::int32_t revealed, int end) const
{
    NEWS_ITEM item(scout_progress_news);
    int field = 0;
    item.set_field(field++, slot);
    add_staff_name_record_to_news(item, field, scout);
    item.set_field(field++, revealed);
    item.set_field(field++, end);
    item.set_field(field++, target_nation);
    item.set_field(field++, news_region(target_region));
    item.set_field(field++, target_competition);
    item.set_field(field++, youth);
    item.set_field(field++, next_opposition);
    item.set_field(field++, opponent);
    store_for_owner(item, owner);
}

// The last news of an opposition assignment, naming up to two key players. Returns false and sends
// nothing when the opponent is unknown or nobody is worth naming.
bool PLAYER_SEARCH::send_opposition_report(std::int32_t revealed) const
{
    const CLUB* their = database_tables().clubs.get(opponent);
    if (opponent < 0 || !their) return false;
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const TRANSFER_RULE_SERVICES& rules = service<TRANSFER_RULE_SERVICES>();
    std::vector<KEY_PLAYER> keys;
    for (const SEARCH_RESULT& entry : results) {
        const STAFF* person = database_tables().staff.get(entry.name.staff_id);
        const PLAYER* player = person ? database_tables().players.get(person->player) : nullptr;
        if (!player) continue;
        // A grade above 3 is enough alone; a 3 counts only with a reputation above 6750.
        if (!(entry.current_grade > 3 || (entry.current_grade == 3 && player->current_reputation > 6750))) continue;
        // A player who needs a work permit for the opponent's club is not named.
        if (rules.needs_work_permit(*person, *their, 0)) continue;
        KEY_PLAYER key{};
        const STAFF_CONTRACT* contract = contracts.get_contract(*person);
        // A player with happiness below 25 goes into the ordering and the news with an estimate of
        // 0.
        key.estimate = contract && contract->get_happiness() < 25 ? 0 : entry.current_estimate;
        key.staff_id = person->id;
        key.first_name = entry.name.first_name;
        key.second_name = entry.name.second_name;
        key.common_name = entry.name.common_name;
        key.flags = get_key_player_flags(*person);
        key.current_ability = player->current_ability;
        keys.push_back(key);
    }
    if (keys.empty()) return false;
    std::sort(keys.begin(), keys.end(), [](const KEY_PLAYER& a, const KEY_PLAYER& b) { return compare_key_players(&a, &b) < 0; });
    if (keys.size() > 2) keys.resize(2);
    // Shares its number with the ordinary progress news and repeats those fields in the same
    // order, then adds its own. A change to the fields of send_progress_news must be made here
    // too.
    NEWS_ITEM item(scout_progress_news);
    int field = 0;
    item.set_field(field++, slot);
    add_staff_name_record_to_news(item, field, scout);
    item.set_field(field++, revealed);
    item.set_field(field++, 1);
    item.set_field(field++, target_nation);
    item.set_field(field++, news_region(target_region));
    item.set_field(field++, target_competition);
    item.set_field(field++, youth);
    item.set_field(field++, next_opposition);
    item.set_field(field++, opponent);
    // The count goes ahead of the players because each adds seven fields: what follows starts 7 or
    // 14 fields later.
    item.set_field(field++, static_cast<std::int32_t>(keys.size()));
    for (const KEY_PLAYER& key : keys) {
        item.set_field(field++, key.estimate);
        item.set_field(field++, key.staff_id);
        item.set_field(field++, key.first_name);
        item.set_field(field++, key.second_name);
        item.set_field(field++, key.common_name);
        item.set_field(field++, key.flags);
        item.set_field(field++, key.current_ability);
    }
    const STAFF* boss = database_tables().staff.get(owner);
    const CLUB* ours = boss ? database_tables().clubs.get(boss->club) : nullptr;
    if (!ours) {
        for (int i = 0; i < squad_judgement_count + 3; ++i) item.set_field(field++, 0);
    } else {
        std::int32_t judgements[squad_judgement_count];
        club_squad_judgements(their, judgements);
        for (std::int32_t judgement : judgements) item.set_field(field++, judgement);
        item.set_field(field++, ours->id);
        item.set_field(field++, their->reputation);
        item.set_field(field++, rate_club_squad(their, ours));
        const auto& runtime = game_state().club_runtime;
        const std::size_t at = static_cast<std::size_t>(their->id);
        // The runtime table may be shorter than the club table, so an id beyond its end gives 0.
        item.set_field(field++, at < runtime.size() ? runtime[at].league_shift : 0);
    }
    store_for_owner(item, owner);
    return true;
}

// Tells the owner at once about one promising player. assess_person calls it with the watched
// fixture, process_day without one for a candidate just revealed.
void PLAYER_SEARCH::send_recommendation(const STAFF& person, const SEARCH_RESULT& entry, const CLUB& club, const FIXTURE* fixture,
                                       int side, int kind) const
{
    NEWS_ITEM item(scout_recommended_news);
    int field = 0;
    item.set_field(field++, slot);
    add_staff_name_record_to_news(item, field, scout);
    item.set_field(field++, get_age_at_date(&person, game_state().today));
    item.set_field(field++, get_player_positions(database_tables().players.get(person.player)));
    add_staff_name_record_to_news(item, field, entry.name);
    item.set_field(field++, contract_club(person));
    item.set_field(field++, entry.current_grade);
    item.set_field(field++, entry.future_grade);
    item.set_field(field++, target_nation);
    item.set_field(field++, news_region(target_region));
    item.set_field(field++, target_competition);
    item.set_field(field++, youth);
    // Says whether a match record follows further down. Without a fixture those fields are missing
    // and the marker moves forward, so the item can't be read without this flag.
    item.set_field(field++, fixture ? 1 : 0);
    item.set_field(field++, fixture && fixture->home_level == 0 ? 1 : 0);
    item.set_field(field++, kind != 0 ? 1 : 0);
    const WORK_PERMIT_VIEW permit = work_permit_view(person, club);
    item.set_field(field++, permit.permit_case);
    item.set_field(field++, permit.obtainable);
    std::int16_t positive = 0, negative = 0;
    if (const STAFF* scout_person = get_scout()) get_scout_characteristics(person, *scout_person, positive, negative);
    item.set_field(field++, positive);
    item.set_field(field++, negative);
    if (fixture) {
        MATCH_RECORD record{};
        // The match is recorded for the club the player appeared for; side 0 is the home club.
        if (const CLUB* played_for = database_tables().clubs.get(side == 0 ? fixture->home_id : fixture->away_id))
            create_match_record(*fixture, *played_for, record);
        add_match_record_to_news(item, field, record);
    }
    item.set_field(field++, scout_news_marker);
    item.set_field(field++, get_player_strength_flags(&person, &club));
    store_for_owner(item, owner);
}

// One step of the assignment. The first only announces it; later ones prune the pool, reveal part
// of it and send news, until reports_made reaches N. Returns 0 without a scout or a target,
// otherwise 1, also on days when nothing is due.
int PLAYER_SEARCH::process_day()
{
    STAFF* scout_person = kind() == search_kind_scout ? get_scout() : nullptr;
    if (!scout_person || !has_target()) return 0;
    const DATE today = game_state().today;
    // A report day missed (the evening not run for him) is made up on the next evening.
    if (today.is_before(next_report_date)) return 1;
    if (reports_made == 0) {
        send_started_news();
    } else {
        const CLUB* club = database_tables().clubs.get(scout_person->club);
        // The number of revealing steps: eight for a pool searched over weeks, one for a
        // competition, which reports after it ends, and one for an opponent.
        const int N = target_competition >= 0 || next_opposition ? 1 : 8;
        check_results(0);
        FOG_OF_WAR_MANAGER* fog_manager = attribute_masking_on() ? get_fog_of_war_manager() : nullptr;
        FOG_OF_WAR* fog = fog_manager ? fog_manager->get_fog_of_war(database_tables().staff.get(owner)) : nullptr;
        std::int32_t pending = 0;
        for (std::size_t i = 0; i < results.size();) {
            const STAFF* person = database_tables().staff.get(results[i].name.staff_id);
            // Even a candidate dropped just below has been looked at once more for the owner's
            // knowledge.
            if (person && fog) fog->scout_person(person, scout_person);
            if (person && club && keeps_candidate(*person, results[i], *scout_person, *club)) {
                if (results[i].flags & result_pending) ++pending;
                ++i;
                continue;
            }
            // The last entry moves into the gap and i stays put, so the moved one is tested next.
            // Without a club nobody passes and the pool empties.
            results[i] = results.back();
            results.pop_back();
            is_saved = 0;
        }
        // Must come before the positions are gathered: club_of, by_club and revealed hold indexes
        // into results, and a later sort would point them at other players.
        sort_results();
        const std::int32_t count = results_count();
        std::int32_t V = pending;
        // About an even share each time, from 75% to 124% of it: 80 candidates over 8 steps with a
        // draw of 25 give 100 * 80 / 800 = 10. At least 1 and at most what is pending; the last
        // step takes all that is left.
        if (reports_made < N) V = std::min(std::max(((random_number(50) + 75) * count) / (N * 100), 1), pending);
        std::vector<std::size_t> revealed;
        // A drawn candidate is revealed with every pending one of his club, in the list's order: the pending
        // candidates of each club, looked up once.
        std::vector<std::int32_t> club_of(V > 0 ? results.size() : 0, -1);
        std::vector<std::pair<std::int32_t, std::size_t>> by_club;
        if (V > 0)
            for (std::size_t i = 0; i < results.size(); ++i)
                if (results[i].flags & result_pending) {
                    const STAFF* person = database_tables().staff.get(results[i].name.staff_id);
                    club_of[i] = person ? contract_club(*person) : -1;
                    by_club.emplace_back(club_of[i], i);
                }
        // Sorted by club and then position, so that the candidates of one club form a run a binary
        // search can find.
        std::sort(by_club.begin(), by_club.end());
        // Lowers V for each candidate shown. A whole club can take V below 0, so a step may reveal
        // more than its share, and the loop below tests V > 0.
        const auto reveal = [&](std::size_t i) {
            SEARCH_RESULT& entry = results[i];
            if (!(entry.flags & result_pending)) return;
            entry.flags = static_cast<std::uint8_t>(entry.flags & ~result_pending);
            entry.found = today;
            revealed.push_back(i);
            --V;
        };
        // Draws until it hits someone pending. It ends because V starts no higher than the pending
        // count and each reveal lowers both by one, so while V is above 0 there is still someone
        // to find.
        while (V > 0) {
            const std::size_t at = static_cast<std::size_t>(random_number(count));
            if (!(results[at].flags & result_pending)) continue;
            const std::int32_t first = club_of[at];
            // Players without a contract share the -1 but are no squad, so each is revealed alone.
            if (first < 0) {
                reveal(at);
            } else {
                // Position 0 is the lowest possible, so the search lands on the first pending
                // candidate of the club.
                for (auto e = std::lower_bound(by_club.begin(), by_club.end(), std::make_pair(first, std::size_t{0}));
                     e != by_club.end() && e->first == first; ++e)
                    reveal(e->second);
            }
            is_saved = 0;
        }
        // A 4 is enough for a recommendation here, where a player watched in the scout's
        // competition needs a 5. Opponents are never recommended; they have their own report.
        if (!next_opposition && club)
            for (std::size_t i : revealed) {
                const SEARCH_RESULT& entry = results[i];
                const STAFF* person = database_tables().staff.get(entry.name.staff_id);
                if (person && (entry.current_grade >= 4 || entry.future_grade >= 4))
                    send_recommendation(*person, entry, *club);
            }
        const std::int32_t shown = static_cast<std::int32_t>(
            std::count_if(results.begin(), results.end(), [](const SEARCH_RESULT& e) { return !(e.flags & result_pending); }));
        // With N of 8 the steps run from 1 to 8 after the announcement at 0; with N of 1 the first
        // step after it is already the last.
        if (reports_made == N) {
            if (next_opposition) {
                // The report on this opponent (when there is anyone to name), then on to the following one.
                send_opposition_report(shown);
                // Kept aside because set_assignment sets up the search anew. No nation, region or
                // competition goes with it, only the flag.
                const std::int32_t flag = next_opposition;
                set_assignment(-1, 0, -1, 0, flag);
                next_report_date = today.add_days(static_cast<std::int16_t>(random_number(7) + 2));
                // Skips the announcement for the following opponent: the next step counts as 1,
                // equals N and sends the report straight away.
                reports_made = 1;
                return 1;
            }
            send_progress_news(shown, 1);
            clear_assignment();
            return 1;
        }
        // The halfway report, at step 4 of 8. With N of 1 the half is 0, which can't occur in this
        // branch, so short assignments have none.
        if (reports_made == N / 2) send_progress_news(shown, 0);
    }
    // A competition's scout reports two days after its end, leaving time for its last matches to
    // be watched. The others report again in 2 to 8 days.
    next_report_date = target_competition >= 0 ? competition_end.add_days(2)
                                                : today.add_days(static_cast<std::int16_t>(random_number(7) + 2));
    reports_made = static_cast<std::uint8_t>(reports_made + 1);
    return 1;
}
