// Scouts watching played fixtures and judging persons: an assignment's scout at its competition's matches, a
// scout sent after a requested person, the players who catch a watching scout's eye, and the watch news that
// groups their reports for the human club.
#include "code/scouting/scout_watch.h"

#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/database/strengths.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/scouting/fog_of_war.h"
#include "code/scouting/next_opposition.h"
#include "code/scouting/player_search.h"
#include "code/scouting/scout_manager.h"
#include "code/scouting/scout_work.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/match_stats_block.h"
#include "code/services/press_rumours.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/tactics/position_codes.h"

namespace {

// Turns a played fixture into judgements of those who took part. PLAYER_SEARCH::process_fixture
// decides whether the scout may watch, walks both line-ups and hands the players worth judging to
// assess_person. That method estimates and grades them, updates the search results, and either
// fills a SCOUT_WATCH_REPORT or recommends a newly found top grade at once. Good grades also pass
// through spread_interest, which may start a press rumour. The reports gathered in the caller's
// list go to SCOUT_MANAGER::send_watch_news, which sorts them and makes one news item for each
// person and club. next_watch_date holds a search to one watched fixture a day.
constexpr int least_minutes = 15;
// Lowest match rating at which a player nobody asked about is judged, outside the scout's own
// competition.
constexpr int spotted_rating = 8;

// The nation a fixture is played in: its stadium's city's, else the home club's; -1 none.
std::int32_t fixture_nation(const FIXTURE& fixture)
{
    // The city counts only when its nation is a valid record; a missing stadium, city or nation
    // falls through to the home club.
    if (const STADIUM* stadium = database_tables().stadiums.get(fixture.stadium_id))
        if (const CITY* city = database_tables().cities.get(stadium->city);
            city && database_tables().nations.get(city->nation))
            return city->nation;
    const CLUB* home = database_tables().clubs.get(fixture.home_id);
    return home && database_tables().nations.get(home->nation) ? static_cast<std::int32_t>(home->nation) : -1;
}

// Null when attribute masking is off or there is no manager, so callers that record through it
// test it first.
FOG_OF_WAR* owner_knowledge(std::int32_t owner)
{
    if (!attribute_masking_on()) return nullptr;
    FOG_OF_WAR_MANAGER* manager = get_fog_of_war_manager();
    return manager ? manager->get_fog_of_war(database_tables().staff.get(owner)) : nullptr;
}

}  // namespace

// The order send_watch_news groups by: with person and club ahead of the grades, the reports on
// one person for one club stand side by side. Two reports of kind -1 are still compared by the
// later keys.
int compare_watch_reports(const SCOUT_WATCH_REPORT& a, const SCOUT_WATCH_REPORT& b)
{
    const int a_none = a.kind == -1, b_none = b.kind == -1;
    if (a_none != b_none) return a_none ? -1 : 1;
    const std::int32_t ap = a.person.staff_id, bp = b.person.staff_id, ac = a.club, bc = b.club;
    if (ap != bp) return ap < bp ? -1 : 1;
    if (ac != bc) return ac < bc ? -1 : 1;
    if (a.current_grade != b.current_grade) return a.current_grade < b.current_grade ? -1 : 1;
    if (a.future_grade != b.future_grade) return a.future_grade < b.future_grade ? -1 : 1;
    return 0;
}

// Returns 1 when the scout watched the fixture, even if no report came of it, and 0 when he did
// not. Reports are appended to list, which may be null.
int PLAYER_SEARCH::process_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block, std::vector<SCOUT_WATCH_REPORT>* list)
{
    const STAFF* scout_person = kind() == search_kind_scout ? get_scout() : nullptr;
    if (!scout_person) return 0;
    const MATCH_STATS_VIEW stats(block);
    // Only a match played in full gives its lines.
    if (stats.detail_flag() != 0) return 0;
    // Done before the date checks, so the report on the next opponent takes in the match even on a
    // day when the scout himself may not watch.
    if (report_ && (report_->club() == fixture.home_id || report_->club() == fixture.away_id))
        update_next_opposition_report(*report_, fixture, block, owner_knowledge(owner));
    const DATE today = game_state().today;
    const bool own_competition = target_competition >= 0 && fixture.comp_id == target_competition;
    // A search with a competition is held back by next_watch_date alone: process_day puts its
    // next_report_date two days after the competition ends, which would otherwise keep the scout
    // away from its matches.
    if (today.is_before(next_watch_date) || (today.is_before(next_report_date) && target_competition < 0)) return 0;

    // The persons the scout's club asked about who played here with a report still due.
    const std::int32_t own = scout_person->club;
    std::vector<std::int32_t> requested;
    if (const SCOUT_MANAGER* scouts = get_scout_manager())
        for (const SCOUT_REPORT_REQUEST& request : scouts->requests())
            if (request.club == own) requested.push_back(+request.person);
    const auto is_requested = [&](std::int32_t person) {
        return std::find(requested.begin(), requested.end(), person) != requested.end();
    };
    // Outside his own competition the scout goes only for a requested person whose report is still
    // due, and only in a nation his search covers. An empty request list skips the loop, which
    // also keeps a null scouts from being used, since the requests come from that same manager.
    if (!own_competition) {
        bool due = false;
        const SCOUT_MANAGER* scouts = get_scout_manager();
        for (int side = 0; side < 2 && !due && !requested.empty(); ++side)
            for (int row = 0; row < match_player_lines && !due; ++row) {
                const std::int32_t person = stats.line_staff(side, row);
                due = is_requested(person) && scouts->has_scout_report(person, own, 1);
            }
        if (!due || !covers_nation(fixture_nation(fixture))) return 0;
    }

    // Set before anyone is judged: together with the date check above, it ends the scout's
    // watching for today after one fixture.
    next_watch_date = today.add_days(1);
    FOG_OF_WAR* knowledge = owner_knowledge(owner);
    const std::int32_t real_people = database_tables().staff.size() - scout_human_slots;
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < match_player_lines; ++row) {
            const std::int32_t id = stats.line_staff(side, row);
            const STAFF* person = id >= 0 && id < real_people ? database_tables().staff.get(id) : nullptr;
            // Rows 0 to 10 count from minute 0; later rows carry the minute they came on, and 255
            // there leaves the row out.
            const int came_on = row < 11 ? 0 : stats.line_byte(side, row, 50);
            if (!person || came_on == 255 || contract_club(*person) == own || person->club == own ||
                !database_tables().players.get(person->player))
                continue;
            // Comes before the tests of fame, minutes and rating, so seeing a player counts for
            // the owner's knowledge even when he is not judged.
            if (knowledge) knowledge->scout_person(person, scout_person);
            const bool asked = is_requested(person->id);
            // A famous player is passed over unless his report was requested or the match belongs
            // to the scout's competition.
            if (!asked && !own_competition && get_staff_reputation_for_viewer(person, scout_person, 0) >= famous_to_scout)
                continue;
            // The first of two recorded minutes that is not negative ends his match, else the full
            // length does. Coming on at 80 and staying to 90 gives 10 minutes, below
            // least_minutes, so he is skipped.
            int left = stats.line_minute(side, row, 52);
            if (left < 0) left = stats.line_minute(side, row, 48);
            if (left < 0) left = stats.match_length();
            const int minutes = left - came_on;
            if (minutes < least_minutes) continue;
            const int rating = stats.line_byte(side, row, 53);
            // The scout's competition wins over a request: a requested person seen there is judged
            // as an own watch, so he must pass the worth tests and gives no report for the news.
            const int kind = own_competition ? assess_own_watch : asked ? assess_requested : assess_spotted;
            if (kind == assess_spotted && rating < spotted_rating) continue;
            // assess_person leaves kind at -1 when there is nothing to tell, and such a report is
            // not listed.
            SCOUT_WATCH_REPORT report{};
            // The rating becomes a weight added to the estimates, scaled by the minutes played: an
            // 8 over 90 minutes gives (320 - 260) * 90 / 2 = 2700, a 6 gives (240 - 260) * 90 / 2
            // = -900.
            assess_person(*person, &report, ((rating * 40 - 260) * minutes) / 2, kind, &fixture, &block, side);
            if (report.kind != -1 && list) list->push_back(report);
        }
    return 1;
}

// Judges one person for the scout's club. A requested person is graded however weak he is; the
// others must first be good enough and willing to come. The outcome then goes into report for
// requested and spotted persons, or out as a recommendation for an own watch. With a null report
// the other kinds take the recommendation path too.
void PLAYER_SEARCH::assess_person(const STAFF& person, SCOUT_WATCH_REPORT* report, std::int32_t weight, int kind,
                                  const FIXTURE* fixture, const MATCH_STATS_BLOCK* /*block*/, int side)
{
    // Set first, so each early return below leaves a report that the caller will not list.
    if (report) report->kind = -1;
    const STAFF* scout_person = get_scout();
    const CLUB* club = scout_person ? database_tables().clubs.get(scout_person->club) : nullptr;
    if (!club) {
        REPORT_ERROR();
        return;
    }
    const PLAYER* player = database_tables().players.get(person.player);
    if (!player) return;
    // The request moves on before the worth tests, so a requested person seen in the scout's
    // competition counts even if he is then passed over.
    if (SCOUT_MANAGER* scouts = get_scout_manager()) scouts->advance_scout_report_request(&person, club);
    if (FOG_OF_WAR* knowledge = owner_knowledge(owner)) knowledge->scout_person(&person, scout_person);
    const std::int32_t S = scout_club_standard(*club);
    SCOUT_ESTIMATE estimate = estimate_player(person, *player, *scout_person, estimate_option_assessing, weight, false);
    if (kind != assess_requested) {
        // He is ruled out only when both estimates are at or below 60% of the standard: against
        // 10000, 6000 and 6000 fail, while 5000 now and 6500 later pass.
        if (estimate.current <= 0.6 * S && estimate.future <= 0.6 * S) return;
        if (service<SHORTLIST_RATING_CALLS>().rate_player_for_club(person, *club, 1, 0, 1, nullptr) < wants_the_move) return;
    }
    grade_estimate(estimate, S, club->reputation);
    is_saved = 0;
    bool already_top = false;
    SEARCH_RESULT entry = make_search_result(person, owner);
    entry.current_estimate = estimate.current;
    entry.future_estimate = estimate.future;
    entry.current_grade = estimate.current_grade;
    entry.future_grade = estimate.future_grade;
    // The old grades and flags are read before add_result, which may change the known entry.
    // Keeping the flags leaves a pending candidate pending, so process_day still reveals him in
    // his turn.
    if (const SEARCH_RESULT* known = find_result(person.id)) {
        already_top = known->current_grade == 5 || known->future_grade == 5;
        entry.flags = known->flags;
        add_result(&entry);
    } else if ((estimate.current_grade != 0 || estimate.future_grade != 0) && has_target() && !next_opposition) {
        // A new name joins only with a grade above 0 and an assignment to collect for; a search of
        // the next opponent keeps to that squad.
        add_result(&entry);
    }
    if (estimate.current_grade >= 3 || estimate.future_grade >= 3) spread_interest(person, *club);

    if (report && kind != assess_own_watch) {
        // A spotted player makes the news from grade 4 up, though a weaker one may already have
        // been entered in the results above.
        if (kind == assess_spotted && estimate.current_grade < 4 && estimate.future_grade < 4) return;
        *report = SCOUT_WATCH_REPORT{};
        report->kind = static_cast<std::int8_t>(kind);
        report->slot = slot;
        report->age = get_age_at_date(&person, game_state().today);
        report->positions = static_cast<std::int16_t>(get_player_positions(player));
        report->current_grade = estimate.current_grade;
        report->future_grade = estimate.future_grade;
        report->club = club->id;
        report->person = entry.name;
        report->scout = scout;
        if (fixture) {
            report->watched = 1;
            report->reserve = fixture->home_level == 0 ? 1 : 0;
            MATCH_RECORD record{};
            // Side 0 is the home club. If the club is not in the table, the record stays zeroed.
            if (const CLUB* played_for = database_tables().clubs.get(side == 0 ? fixture->home_id : fixture->away_id))
                create_match_record(*fixture, *played_for, record);
            report->match = record;
        }
        const WORK_PERMIT_VIEW permit = work_permit_view(person, *club);
        report->permit_case = static_cast<std::uint8_t>(permit.permit_case);
        report->permit_obtainable = permit.obtainable;
        return;
    }
    // already_top keeps a player who had a 5 on file before this match from being recommended
    // again after each further one.
    if (!already_top && !next_opposition && (estimate.current_grade == 5 || estimate.future_grade == 5))
        send_recommendation(person, entry, *club, fixture, side, kind);
}

// A chain of draws and tests that must be passed before a rumour starts: fame, the player's wish
// to come and the club's means. It changes nothing in the search itself.
void PLAYER_SEARCH::spread_interest(const STAFF& person, const CLUB& club) const
{
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    const PLAYER* player = database_tables().players.get(person.player);
    if (!player || !finance.has_club_finance(club) || is_national_team(&club)) return;
    // Reputation 6000 gives the draw below a limit of 37 - 20 = 17, one chance in 17; from 10800
    // up the limit is 1 and the draw always passes.
    const std::int32_t reputation = player->current_reputation;
    // The better known the player, the likelier the press hears of it (the draw's limit never below 1).
    if (random_number(std::max(37 - reputation / 300, 1)) != 0) return;
    const CLUB* holder = database_tables().clubs.get(person.club);
    const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
    // For a player whose club no human manages, a reputation of 5000 or less fails, 7000 or more
    // passes, and 6000 passes on half the draws. A human manager's player skips this bar.
    if (random_number(2000) + 5000 >= reputation && !(holder && managers.is_human_managed_club(*holder, 0, 1, nullptr, 0)))
        return;
    // A requested person gets here without the willingness test in assess_person, so it is made
    // now; the rating also goes into the rumour.
    const double rating = service<SHORTLIST_RATING_CALLS>().rate_player_for_club(person, club, 1, 0, 1, nullptr);
    if (rating < wants_the_move) return;
    // The price: none when his contract lets him go for a regulated fee (weighed for a made-up interest whose
    // need is drawn, -10,000 when the club has nothing to spend, before its standard); else what his club asks.
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
    // The club holding his contract sells him; a trial contract has no seller.
    const CLUB* seller = contract && contract->get_type() != contract_trial ? database_tables().clubs.get(contract->club) : nullptr;
    std::int64_t balance = 0;
    const bool has_balance = finance.get_balance(club, &balance);
    const std::int64_t available = finance.get_available_balance(club, &person);
    // Drawn even when -10000 then replaces it, so the number of draws does not depend on the
    // club's money.
    std::int32_t need = random_number(20000);
    if (available <= 0 || !has_balance || balance <= 0) need = -10000;
    const std::int32_t standard = random_number(40000);
    // Stays 0 when there is no seller or he can move at a regulated fee.
    std::int32_t price = 0;
    if (seller && !service<SHORTLIST_RATING_CALLS>().moves_at_regulated_fee(contract, club, need, standard)) {
        const CONTRACT_PRICE_CALLS& prices = service<CONTRACT_PRICE_CALLS>();
        price = managers.is_human_managed_club(*seller, 0, 1, nullptr, 0) ? prices.get_asking_price(seller, &club, person)
                                                                          : prices.get_club_valuation(seller, &club, person, nullptr, 0, 0);
    }
    // The club could find three quarters of it: from what it may spend, or else from its balance.
    const double needed = 0.75 * price;
    // A price of 4,000,000 needs 3,000,000 from either source. A price of 0 still needs one of the
    // two not to be negative.
    if (available >= needed || (has_balance && balance >= needed))
        service<PRESS_RUMOUR_CALLS>().add_transfer_rumour(person, club, price, rating);
}

// Sorts the caller's list in place, then makes one news item for each run of reports that share
// person and club.
void SCOUT_MANAGER::send_watch_news(std::vector<SCOUT_WATCH_REPORT>& list)
{
    if (list.empty()) return;
    // Reports equal in every compared key may still differ in scout or match; the stable sort
    // keeps them in the order they were made.
    std::stable_sort(list.begin(), list.end(),
                     [](const SCOUT_WATCH_REPORT& a, const SCOUT_WATCH_REPORT& b) { return compare_watch_reports(a, b) < 0; });
    for (std::size_t i = 0; i < list.size();) {
        std::size_t end = i + 1;
        while (end < list.size() && list[end].club == list[i].club && list[end].person.staff_id == list[i].person.staff_id)
            ++end;
        // The first report of a run stands for the whole run: its kind decides whether news is
        // sent.
        if (list[i].kind != -1) add_watch_news_item(&list[i], static_cast<int>(end - i));
        i = end;
    }
}

// first must point at n reports in a row on one person for one club. Age, match and permit come
// from the first, the grades from each named scout. Fields are told apart by position, so their
// order is part of the item's format.
void SCOUT_MANAGER::add_watch_news_item(const SCOUT_WATCH_REPORT* first, int n)
{
    const CLUB* club = first ? database_tables().clubs.get(first->club) : nullptr;
    NEWS* news = get_news();
    if (!club || n <= 0 || !news) return;
    const int named = std::min(n, watch_news_scouts);
    NEWS_ITEM item(scout_watch_news);
    int field = 0;
    item.set_field(field++, named);
    item.set_field(field++, first->kind);
    add_staff_name_record_to_news(item, field, first->person);
    item.set_field(field++, first->age);
    item.set_field(field++, first->positions);
    item.set_field(field++, first->club);
    const MATCH_RECORD match = first->match;
    add_match_record_to_news(item, field, match);
    item.set_field(field++, first->watched);
    item.set_field(field++, first->reserve);
    item.set_field(field++, first->permit_case);
    item.set_field(field++, first->permit_obtainable);
    for (int i = 0; i < named; ++i) {
        const STAFF_NAME_RECORD scout = first[i].scout;
        item.set_field(field++, scout.staff_id);
        item.set_field(field++, scout.first_name);
        item.set_field(field++, scout.second_name);
        item.set_field(field++, scout.common_name);
        // Two grades in one number: each is at most 5 and fits below 8, so 4 now and 5 later give
        // 4 * 8 + 5 = 37, split again by dividing by 8.
        item.set_field(field++, first[i].current_grade * 8 + first[i].future_grade);
    }
    item.set_field(field++, scout_news_marker);
    const STAFF* person = database_tables().staff.get(first->person.staff_id);
    item.set_field(field++, person ? get_player_strength_flags(person, club) : 0);
    news->send_to_club_manager(&item, club);
}
