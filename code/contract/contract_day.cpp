// The contract manager's step of the game clock: the horizon dates each morning; in the evening the lapsed
// squad-status promises and the pass over every person (asking prices, loans that end, the clubs' renewals at
// fixed distances from a contract's end, the contract news, players who leave on a free transfer, trials that
// end) and the calendar's compaction, with a progress line on 31 December; after every call the decisions
// that are due.
#include <algorithm>
#include <cstddef>
#include <new>

#include "base/langlib.h"

#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/nationality.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_store.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/player_stories.h"
#include "code/services/progress_line.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"
#include "code/services/transfers.h"

using namespace contract_detail;

namespace {

bool promise_before(const SQUAD_STATUS_OFFER& a, const SQUAD_STATUS_OFFER& b)
{
    if (a.player != b.player) return a.player < b.player;
    if (a.club != b.club) return a.club < b.club;
    return a.manager < b.manager;
}

// Horizon indexes.
enum { h7, h30, h60, h91, h121, h152, h182, h365, h550, h1095 };

bool human_club(const CLUB* club)
{
    return club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0);
}

bool human_receives_news(const CLUB* club) { return club && NEWS::club_has_human_manager(club) != 0; }

bool shortlisted(const CLUB* club, const STAFF& person)
{
    return club && service<SHORTLIST_SERVICES>().find_entry(*club, person);
}

bool retiring(const STAFF& person) { return service<PLAYER_PROFILE_SERVICES>().get_retirement_status(person) != 0; }

int bosman_at(const STAFF& person, const DATE& date)
{
    return get_age_at_date(&person, date) >= 24 && service<TRANSFER_CONTRACT_CALLS>().uses_new_transfer_rules(person) ? 1 : 0;
}

// The renewal factor of a squad status: `keen` for the statuses in the first group when shortlisted, `mild`
// for the second group when shortlisted; 1.0 otherwise and for Youngsters; 0 for the statuses not renewed.
struct FACTORS {
    double keen;       // Key, First Team
    double mild;       // Rotation, Backup, Prospect
};
double renewal_factor(int status, bool listed, FACTORS f)
{
    switch (status) {
    case 1: case 2: return listed ? f.keen : 1.0;
    case 3: case 4: case 5: return listed ? f.mild : 1.0;
    case 6: return 1.0;
    default: return 0.0;
    }
}

}  // namespace

void CONTRACT_MANAGER::expire_promises(const DATE& now)
{
    DATABASE_TABLES& t = db();
    for (std::size_t i = 0; i < promises_.size();) {
        const STAFF* manager = t.staff.get(promises_[i].manager);
        const int loyalty = manager ? manager->personal_89[0] : 0;
        const DATE lapses = DATE(promises_[i].date).add_days(static_cast<std::int16_t>(2 * (25 - loyalty)));
        if (now > lapses) {
            promises_[i] = promises_.back();
            promises_.pop_back();
            continue;
        }
        ++i;
    }
    if (!promises_.empty()) std::sort(promises_.begin(), promises_.end(), promise_before);
}

// A renewal by his own club, at the factor; with a report, a renewal the club does not make is told to the
// human managers as a refused offer and marks him as having refused a renewal.
void CONTRACT_MANAGER::renew(STAFF& person, double factor, bool report)
{
    if (factor <= 0) return;
    if (offer_ai_contract(person, nullptr, nullptr, -1, factor, 2) != 0 || !report) return;
    const STAFF_CONTRACT* main = get_contract(person.id);
    if (!main) return;
    CONTRACT_OFFER offer{};
    offer.terms.person = person.id;
    offer.terms.club = main->club;
    offer.terms.set_type(contract_fixed_term);
    offer.terms.set_squad_status(main->get_squad_status());
    offer.state = 1;
    offer.offered = DATE();
    offer.transfer_offer = -1;
    offer.transfer_offer_serial = -1;
    offer.job = static_cast<std::uint8_t>(person.club_job);
    offer.youth_slot = -1;
    std::vector<STAFF_RUNTIME_INFO>& runtime = game_state().staff_runtime;
    if (static_cast<std::size_t>(person.id) < runtime.size()) runtime[static_cast<std::size_t>(person.id)].flags |= 0x80;
    add_contract_decision_news(offer, 1, nullptr);
}

int year_end_progress_steps(std::int32_t staff_count)
{
    return std::max(1, static_cast<int>(staff_count * 0.004));
}

void CONTRACT_MANAGER::person_pass(const DATE& now, bool year_end)
{
    DATABASE_TABLES& t = db();
    const bool game_proper = !(now < game_start());
    // The rule-change dates move with the day alone: set once for the whole pass.
    refresh_rule_change_dates();
    const DATE regulations = new_transfer_system_date();
    pass_regulations_due_ = now < regulations && std::any_of(std::begin(rule_change), std::end(rule_change),
                                                             [&](const DATE& d) { return d == regulations; });
    pass_clubs_.assign(static_cast<std::size_t>(std::max(0, t.clubs.count)), PASS_CLUB{});
    pass_views_.assign(pass_clubs_.size(), PASS_VIEW{});
    pass_size_ = static_cast<std::uint32_t>(pass_clubs_.size());
    pass_moves_ = 1;
    pass_managers_.clear();
    pass_manager_moved_ = false;
    pass_day_ = game_state().today.day;
    pass_odd_day_ = pass_day_ % 2 == 1;
    for (int job = -128; job < 128; ++job) pass_playing_jobs_[static_cast<std::uint8_t>(job)] = job_includes_playing(job) != 0;
    size_links();
    if (game_proper) {
        keep_values_of_running_game();
        pass_prices_ = price_context();
        prepare_pass_clubs();
    }
    // On 31 December the pass is long enough to show how far it has come, a step every 250 persons.
    const PROGRESS_LINE_CALLS& line = service<PROGRESS_LINE_CALLS>();
    char progress_text[64] = {};
    const int steps = year_end_progress_steps(t.staff.count);
    if (year_end) {
        format_message(progress_text, "Updating game data");
        line.show_progress(progress_text, 0, steps);
    }
    for (std::int32_t id = 0; id < t.staff.count; ++id) {
        if (year_end && id % 250 == 0) line.show_progress(progress_text, std::min(id / 250 + 1, steps), steps);
        if (!game_proper) {
            // Before the game proper only the contracts that end today roll on.
            STAFF_CONTRACT* main = get_contract(id);
            if (main && DATE(main->end_date) == now) main->set_type(contract_rolling);
            continue;
        }
        update_person(t.staff.records[static_cast<std::size_t>(id)], now);
    }
    pass_clubs_.clear();
    pass_views_.clear();
    pass_managers_.clear();
    pass_size_ = 0;
    pass_regulations_due_ = true;
}

// The club's id, which is its record's place in the club table. In the pass it is learned once a club, so
// that the club's other persons do not read its record again only to find its answers kept (a club's persons
// are spread over the staff table: its record is seldom still in the cache). Outside the pass, and for a
// record whose id is not its place, it is read each time.
std::int32_t CONTRACT_MANAGER::pass_club_id_asked(const CLUB& club, std::int32_t at)
{
    if (!in_pass_table(at)) return club.id;
    PASS_CLUB& kept = pass_clubs_[static_cast<std::size_t>(at)];
    if (kept.id_is_place < 0) kept.id_is_place = club.id == at ? 1 : 0;
    return kept.id_is_place == 1 ? at : club.id;
}

// Whether a human runs the club (counting a manager on holiday), asked once a club in the pass. A club whose
// manager changed since is asked again; a national youth side always, its answer being its senior side's.
// `id` is the club's id.
bool CONTRACT_MANAGER::human_managed_asked(const CLUB& club, std::int32_t id)
{
    const auto ask = [&] { return service<MANAGER_SERVICES>().is_human_managed_club(club, 1, 1, nullptr, 0); };
    if (!in_pass_table(id)) return ask();
    PASS_CLUB& kept = pass_clubs_[static_cast<std::size_t>(id)];
    // Nothing in the pass has moved since the answer was given: the manager is the same.
    if (kept.human >= 0 && kept.human_at == pass_moves_) return kept.human == 1;
    const std::int32_t manager = club.manager;
    if (kept.human >= 0 && kept.manager == manager) {
        kept.human_at = pass_moves_;
        return kept.human == 1;
    }
    if (is_national_youth_team(&club)) return ask();
    kept.manager = manager;
    kept.human = ask() ? 1 : 0;
    kept.human_at = pass_moves_;
    return kept.human == 1;
}

// A step of the pass is about to move the person: the clubs' kept answers are read again after it only when
// he manages a club (or somebody who did has moved before him in this pass).
void CONTRACT_MANAGER::pass_moved(const STAFF& person)
{
    const std::size_t at = static_cast<std::size_t>(person.id);
    const bool manages = person.id < 0 || at / 64 >= pass_managers_.size() || ((pass_managers_[at / 64] >> (at % 64)) & 1) != 0;
    if (!manages && !pass_manager_moved_) return;
    pass_manager_moved_ = true;
    ++pass_moves_;
}

// Whether the new transfer rules apply to him, asked once for the players of a club in the pass (outside the
// pass, and for a person without a club, asked each time).
bool CONTRACT_MANAGER::new_rules_asked(const STAFF& person)
{
    const auto ask = [&] { return service<TRANSFER_CONTRACT_CALLS>().uses_new_transfer_rules(person); };
    if (!in_pass_table(person.club)) return ask();
    PASS_CLUB& kept = pass_clubs_[static_cast<std::size_t>(person.club)];
    if (kept.new_rules < 0) kept.new_rules = ask() ? 1 : 0;
    return kept.new_rules == 1;
}

bool CONTRACT_MANAGER::club_nation_known(const CLUB* club, std::int32_t at)
{
    if (!club) return false;
    const auto read = [&] { return nation_of(club->nation) != nullptr; };
    if (!in_pass_table(at) || db().clubs.get(at) != club) return read();
    PASS_CLUB& kept = pass_clubs_[static_cast<std::size_t>(at)];
    if (kept.nation_known < 0) kept.nation_known = read() ? 1 : 0;
    return kept.nation_known == 1;
}

// The club's view as its records stand, with its stamp (`id` is the club's id).
void CONTRACT_MANAGER::read_club_view(const CLUB& club, std::int32_t id, CLUB_VIEW& view)
{
    view = CLUB_VIEW{};
    view.manager = club.manager;
    if (const STAFF* manager = db().staff.get(view.manager)) {
        view.judge_at_club = db().clubs.get(manager->club) != nullptr;
        view.has_judge = true;
        view.judge = manager->id;
        view.judge_club = manager->club;
        if (const NON_PLAYER* record = db().non_players.get(manager->non_player)) {
            view.judge_ability = record->current_ability;
            view.judging = record->judging_potential;
            view.judge_record = 1;
            view.scaled_judging = scale_non_player_attribute(*record, record->judging_potential);
        }
    }
    view.customs = price_customs(club.nation, price_context());
    view.scale = club_scale(club_factor(&club, 2.0));
    view.stamp = view_stamp(id, view);
}

// Nearly every club is asked by its first person whether a human runs it and, on an odd day, for its view and
// whether the new transfer rules apply to its players, and its records are seldom in the cache by then: each
// such first asking waited on its club's record, its manager's and his non-player figures in turn. The answers
// are worked out here before the walk, club after club in the table's order, with the records of the clubs a
// few places on asked for ahead, so that the waits overlap. They are the answers the first asking would give:
// nothing moves before the walk, and an answer is read again after a move as before. A national youth side
// (asked each time) and a record whose id is not its place are left to the walk for the human answer and the
// view; the new rules' answer follows the place, as the walk asks it.
void CONTRACT_MANAGER::prepare_pass_clubs()
{
    DATABASE_TABLES& t = db();
    const std::int32_t count = static_cast<std::int32_t>(pass_size_);
    // The records asked for ahead: a club's (the lines of its id, nation and division, reputation and manager)
    // eight places on, its manager's four on, his non-player figures two on.
    const auto ask_ahead = [](const void* record, std::size_t length) {
        for (std::size_t at = 0; at < length; at += 64) __builtin_prefetch(static_cast<const char*>(record) + at);
        __builtin_prefetch(static_cast<const char*>(record) + length - 1);
    };
    const auto manager_of = [&](std::int32_t at) { return at < count ? t.staff.get(t.clubs.get(at)->manager) : nullptr; };
    const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
    const TRANSFER_CONTRACT_CALLS& market = service<TRANSFER_CONTRACT_CALLS>();
    pass_managers_.assign((static_cast<std::size_t>(std::max(0, t.staff.count)) + 63) / 64, 0);
    for (std::int32_t at = 0; at < count; ++at) {
        if (at + 8 < count) ask_ahead(t.clubs.get(at + 8), offsetof(CLUB, manager) + sizeof(CLUB::manager));
        if (const STAFF* manager = manager_of(at + 4)) ask_ahead(manager, sizeof(STAFF));
        if (const STAFF* manager = pass_odd_day_ ? manager_of(at + 2) : nullptr)
            if (const NON_PLAYER* record = t.non_players.get(manager->non_player)) ask_ahead(record, sizeof(NON_PLAYER));
        const CLUB& club = *t.clubs.get(at);
        PASS_CLUB& kept = pass_clubs_[static_cast<std::size_t>(at)];
        // Every club's manager is marked, a national youth side's and a misplaced record's too.
        if (const std::size_t manager = static_cast<std::size_t>(club.manager); manager / 64 < pass_managers_.size())
            pass_managers_[manager / 64] |= std::uint64_t{1} << (manager % 64);
        kept.id_is_place = club.id == at ? 1 : 0;
        // The new transfer rules follow the nation of the club at this place, for its players' prices (asked for
        // a person where the market cannot answer by the club alone).
        if (pass_odd_day_) kept.new_rules = static_cast<std::int8_t>(market.uses_new_transfer_rules_at(at));
        if (kept.id_is_place != 1 || is_national_youth_team(&club)) continue;
        kept.manager = club.manager;
        kept.human = managers.is_human_managed_club(club, 1, 1, nullptr, 0) ? 1 : 0;
        kept.human_at = pass_moves_;
        if (pass_odd_day_) {
            PASS_VIEW& view = pass_views_[static_cast<std::size_t>(at)];
            read_club_view(club, at, view.view);
            view.view.read_at = pass_moves_;
        }
    }
}

const CONTRACT_MANAGER::CLUB_VIEW& CONTRACT_MANAGER::club_view_asked(const CLUB& club, std::int32_t id,
                                                                     FRESH_VIEW& fresh)
{
    if (!in_pass_table(id)) {
        CLUB_VIEW& view = *new (&fresh.view) CLUB_VIEW;
        read_club_view(club, id, view);
        return view;
    }
    PASS_VIEW& kept = pass_views_[static_cast<std::size_t>(id)];
    if (kept.view.read_at != pass_moves_) {
        read_club_view(club, id, kept.view);
        kept.view.read_at = pass_moves_;
    }
    return kept.view;
}

// The pass writes a price or a flag only where it changes the record: most stay as they were, and a record
// written with its own bytes would still have to go back to memory. A computer club's player is priced on odd
// days only: on an even day his evening reads no more of the price than his job and his club's answer, and
// the parts that price go out of line.
[[gnu::always_inline]] inline void CONTRACT_MANAGER::set_asking_price(STAFF& person, STAFF_CONTRACT* main, CLUB* club)
{
    if (!main || !club) {
        set_price(person, 0);
        return;
    }
    const std::int32_t id = pass_club_id(*club, main->club);
    if (!playing_job_in_pass(person.club_job)) price_other_job(person, *main, *club, id);
    else if (human_managed_in_pass(*club, id)) price_at_human_club(person, *main, *club, id);
    else if (pass_odd_day_) price_at_computer_club(person, *main, *club, id);
}

void CONTRACT_MANAGER::set_price(STAFF& person, std::int32_t value)
{
    if (person.value != value) person.value = value;
}

void CONTRACT_MANAGER::set_automatic_price(STAFF_CONTRACT& main)
{
    if ((main.listing_flags & contract_automatic_price) == 0) main.listing_flags |= contract_automatic_price;
}

// A human's player keeps the price set for him unless it is the automatic one; an active clause caps either.
void CONTRACT_MANAGER::price_at_human_club(STAFF& person, STAFF_CONTRACT& main, const CLUB& club, std::int32_t id)
{
    const bool automatic = (main.listing_flags & contract_automatic_price) != 0 && player_of(person);
    set_price(person, automatic ? kept_price(person, club, id, main) : capped_by_clause(main, person.value));
}

void CONTRACT_MANAGER::price_at_computer_club(STAFF& person, STAFF_CONTRACT& main, const CLUB& club, std::int32_t id)
{
    set_automatic_price(main);
    set_price(person, kept_price(person, club, id, main));
}

// A person whose job does not include playing: his value, with no cap.
void CONTRACT_MANAGER::price_other_job(STAFF& person, STAFF_CONTRACT& main, const CLUB& club, std::int32_t id)
{
    set_automatic_price(main);
    set_price(person, pass_player_value(person, club, id, main, false));
}

// The loan that ends today takes him back to his parent club, with the loan-finished news unless it was ended
// early. Without a club link there is nobody to take back: the loan's slot is freed with his link to it. True
// when a loan ended.
bool CONTRACT_MANAGER::end_loan_today(STAFF& person, const DATE& now, std::int32_t index)
{
    const STAFF_CONTRACT* loan = slot(index);
    if (!loan || DATE(loan->end_date) != now) return false;
    pass_moved(person);
    if (!db().clubs.get(person.club)) {
        free_staff_contract(index);
        return true;
    }
    if (loan->get_type() != 7) add_contract_end_news(person.id, 6, 0);
    end_loan_contract(person);
    return true;
}

[[gnu::always_inline]] inline void CONTRACT_MANAGER::update_person(STAFF& person, const DATE& now)
{
    // His links are read once: the asking price moves no contract, and only a loan that ends (or a renewal
    // under the old regulations) may.
    const auto held = [&] {
        const std::int32_t id = person.id;
        return id >= 0 && id < db().staff.count && static_cast<std::size_t>(id) < links_.size() ? links_[static_cast<std::size_t>(id)]
                                                                                               : PERSON_LINKS{};
    };
    PERSON_LINKS own = held();
    STAFF_CONTRACT* main = slot(own.main);
    CLUB* club = main ? db().clubs.get(main->club) : nullptr;
    set_asking_price(person, main, club);
    if (own.loan >= 0 && end_loan_today(person, now, own.loan)) {
        own = held();
        main = slot(own.main);
        club = main ? db().clubs.get(main->club) : nullptr;
    }
    if (!main) return;
    if (old_regulations_step(person, *main, club, now)) return;

    const bool on_loan = (pass_regulations_due_ ? loan_slot(person.id) : own.loan) >= 0;
    const DATE end = main->end_date;
    if (end > horizon[h182] && main->get_type() == contract_fixed_term && !on_loan) {
        // 5. A long contract only waits for its protection to end. Its protection lasts whole years from its
        // start, so it ends only on the day of the year the contract started, or on a year's first or last day
        // (where a span between a leap year's 31 December and 1 January counts whole years too): on any other
        // day there is nothing to ask.
        const int day = pass_day_;
        if (day != DATE(main->start_date).day && day != 0 && day != 365) return;
        int ends_today = 0;
        if (main->check_contract_protection(nullptr, &ends_today, nullptr) != 0 || !ends_today) return;
        if (retiring(person) || person.club_job != job_player) return;
        const PLAYER* player = player_of(person);
        if (!human_club(club) && person.age < 32 && player) {
            const int status = main->get_squad_status();
            const bool young_talent = person.age < 24 && player->potential_ability > 100;
            if (status == 1 || status == 2 || (status == 3 && (player->current_reputation > 6750 || young_talent)) ||
                (status == 5 && player->potential_ability > 100))
                renew(person, 1.0, false);
        }
        if (human_receives_news(club)) add_contract_expiry_news(get_contract(person.id), 7, bosman_at(person, horizon[h182]), 1);
        return;
    }
    main = get_contract(person.id);
    if (!main) return;
    const bool done = main->get_type() == contract_rolling ? rolling_contract_step(person, *main, club, now)
                                                           : fixed_contract_step(person, *main, club, now);
    if (!done) end_of_day(person, now);
}

// 4. While the old transfer regulations last, a club ties down the players it cannot lose before the new
// ones come into force.
bool CONTRACT_MANAGER::old_regulations_step(STAFF& person, STAFF_CONTRACT& main, const CLUB* club, const DATE& now)
{
    if (!pass_regulations_due_) return false;
    const PLAYER* player = player_of(person);
    const DATE regulations = new_transfer_system_date();
    if (!player || !(now < regulations)) return false;
    if (now.days_since(main.start_date) <= 180 || !(DATE(main.end_date) < horizon[h1095])) return false;
    if (std::none_of(std::begin(rule_change), std::end(rule_change), [&](const DATE& d) { return d == regulations; }))
        return false;
    if (!club) return false;
    const STAFF* manager = db().staff.get(club->manager);
    if (is_club_disliked_staff(&person, club) || (manager && is_disliked_staff_of(&person, manager)) || human_club(club) ||
        person.age >= 32)
        return false;
    const int status = main.get_squad_status();
    const bool talent = person.age < 24 && player->potential_ability > 100;
    if (status == 1 || ((status == 2 || status == 3) && (player->current_reputation > 6750 || talent)) ||
        (status == 5 && player->potential_ability > 100))
        renew(person, 1.0, false);
    return false;
}

// 6. A rolling contract: a month out of contract and still unsettled (or agreed to leave) with nobody after
// him, he goes. True when he is done for the day.
bool CONTRACT_MANAGER::rolling_contract_step(STAFF& person, STAFF_CONTRACT& main, CLUB* club, const DATE& now)
{
    if (loan_slot(person.id) >= 0) return false;
    const TRANSFER_CONTRACT_CALLS& market = service<TRANSFER_CONTRACT_CALLS>();
    if (!(now > DATE(main.end_date).add_days(31))) return false;
    if (!main.is_unsettled() && main.leaving_agreed == 0) return false;
    if (market.get_player_offers(person.id, nullptr, 0, 0) > 0 || market.get_part_exchange_offers(person.id, nullptr, 0) > 0 ||
        market.is_free_transfer_staff(person))
        return false;
    pass_moved(person);
    if (human_receives_news(club)) add_contract_end_news(person.id, 1, 0);
    leave_out_of_contract(person, club);
    return true;
}

bool CONTRACT_MANAGER::fixed_contract_step(STAFF& person, STAFF_CONTRACT& main, const CLUB* club, const DATE& now)
{
    const bool player = player_of(person) && person.club_job == job_player;
    // Whether he is retiring is asked last, and only where it decides something.
    const auto leaving = [&] { return retiring(person); };
    const bool arranged = service<TRANSFER_SERVICES>().is_transfer_arranged(person);
    const int band = main.get_remaining_length_band();
    const auto re_evaluate = [&] { service<SHORTLIST_SERVICES>().count_interested_clubs(person, 1); };
    // 7.1 His mind is made up: the clubs look at him again at the marks.
    if (main.leaving_agreed != 0) {
        if (player && !arranged && band % 2 == 1 && !leaving()) re_evaluate();
        return false;
    }
    // 7.2
    if (arranged || main.get_type() != contract_fixed_term || now.days_since(main.start_date) <= 93) return false;
    // 7.3 In the last six months a player may decide to leave at the end under the free-movement rules. Between
    // the marks a player with no grievance who is not asking to go decides nothing here, at a club of a known
    // nation: his day goes on to the marks whether he is retiring or not, so that is not asked.
    const auto nothing_to_decide = [&] {
        return band % 2 == 0 && main.grievances == 0 && (main.listing_flags & contract_transfer_requested) == 0 &&
               club_nation_known(club, main.club);
    };
    if (band != 0 && band != 14 && player && !nothing_to_decide()) {
        // Whether he is retiring is asked only where something follows: at a mark, at a club of no known
        // nation, or where he would decide to leave (which reads nothing his retirement moves).
        const NATION* nation = club ? nation_of(club->nation) : nullptr;
        const bool unknown = main.get_type() == contract_trial || !nation;
        const bool leaves = !unknown && decides_to_leave_free(person, main, *club, *nation);
        if ((unknown || leaves || band % 2 == 1) && !leaving()) {
            if (unknown) return true;
            if (leaves) {
                main.leaving_agreed = 1;
                main.listing_flags = static_cast<std::uint8_t>(main.listing_flags & ~contract_transfer_requested);
                re_evaluate();
                add_leaving_on_free_news(&main, -1);
                return true;
            }
            re_evaluate();
        }
    }
    apply_marks(person, main, club, now);
    return false;
}

// 7.4 The marks before a contract's end: renewals by computer clubs, keener the closer the end and when the
// club has him on its shortlist, and the expiry news for the human managers.
void CONTRACT_MANAGER::apply_marks(STAFF& person, STAFF_CONTRACT& main, const CLUB* club, const DATE& now)
{
    const DATE end = main.end_date;
    const int band = main.get_remaining_length_band();
    // Between the marks there is nothing to do: the questions below are not asked.
    const bool start_day = now == game_start() && end < horizon[h365];
    if (end != horizon[h550] && end != horizon[h365] && !start_day && band % 2 == 0 && end > now) return;
    const bool playing_job = job_includes_playing(person.club_job) != 0;
    const bool player = player_of(person) && person.club_job == job_player;
    const bool leaving = retiring(person);
    const bool human = human_club(club);
    const bool news = human_receives_news(club);
    const bool listed = shortlisted(club, person);
    const int status = main.get_squad_status();
    const std::int32_t id = person.id;
    const auto contract = [&] { return get_contract(id); };

    if (end == horizon[h550]) {
        if (playing_job && !leaving && !human && status >= 1 && status <= 3 && listed) renew(person, 1.0, false);
        return;
    }
    if ((end == horizon[h365] || start_day) && playing_job && !leaving) {
        if (end == horizon[h365]) add_contract_expiry_news(contract(), 6, bosman_at(person, horizon[h365]), 0);
        if (!human && status >= 1 && status <= 5 && listed) renew(person, 1.0, true);
        return;
    }
    if (band == 3 || band == 5) {
        if (playing_job && !leaving && !human) {
            if (status >= 1 && status <= 3) renew(person, listed ? 1.2 : 1.0, false);
            else if (status == 4 || status == 5) renew(person, 1.0, false);
        }
        return;
    }
    if (band == 1) {
        if (leaving) return;
        if (player) add_contract_expiry_news(contract(), 5, bosman_at(person, horizon[h182]), 1);
        else if (news) add_contract_expiry_news(contract(), 5, 0, 0);
        else renew(person, 1.0, false);
        if (playing_job && !human) {
            if (status >= 1 && status <= 3) renew(person, listed ? 1.1 : 1.0, true);
            else if (status >= 4 && status <= 6) renew(person, 1.0, false);
        }
        return;
    }
    if (band == 7) {
        if (leaving) return;
        if (player) {
            if (news) add_contract_expiry_news(contract(), 1, bosman_at(person, horizon[h91]), 0);
            else if (playing_job) renew(person, renewal_factor(status, listed, {1.3, 1.1}), status <= 2);
        } else if (news) {
            add_contract_expiry_news(contract(), 1, 0, 0);
        } else {
            renew(person, 1.0, false);
        }
        return;
    }
    if (band == 9 || band == 11) {
        if (playing_job && !leaving && !human) renew(person, renewal_factor(status, listed, {1.4, 1.2}), false);
        return;
    }
    if (band == 13) {
        if (leaving) return;
        if (player) {
            if (news) add_contract_expiry_news(contract(), 4, bosman_at(person, horizon[h7]), 0);
            else renew(person, renewal_factor(status, listed, {1.4, 1.2}), false);
        } else if (news) {
            add_contract_expiry_news(contract(), 4, 0, 0);
        } else {
            renew(person, 1.0, false);
        }
        return;
    }
    if (end > now) return;
    // The contract has run out: he may be released.
    pass_moved(person);
    main.set_type(contract_rolling);
    add_contract_end_news(id, 2, 0);
    STAFF_CONTRACT* m = contract();
    if (!m) return;
    if (player) {
        if (m->is_unsettled() || (m->listing_flags & contract_transfer_requested) != 0) {
            m->leaving_agreed = 1;
            m->listing_flags = static_cast<std::uint8_t>(m->listing_flags & ~contract_transfer_requested);
            service<SHORTLIST_SERVICES>().count_interested_clubs(person, 1);
            return;
        }
        if (news || human) return;
        if (status >= 1 && status <= 6) {
            if (loan_slot(id) >= 0) renew(person, renewal_factor(status, listed, {1.4, 1.2}), false);
            return;
        }
        const TRANSFER_CONTRACT_CALLS& market = service<TRANSFER_CONTRACT_CALLS>();
        CLUB* own = db().clubs.get(person.club);
        if (own && is_transfer_listed_by_club(&person, own) && market.get_player_offers(id, nullptr, 0, 0) == 0 &&
            market.get_part_exchange_offers(id, nullptr, 0) == 0 && !market.is_free_transfer_staff(person))
            service<TRANSFER_RELEASE_SERVICES>().add_free_transfer_staff(person, 1, -1);
        return;
    }
    if (!human) renew(person, 1.0, false);
}

// 9. The day a main contract ends: a trial ends and he leaves the club; any other contract rolls on, and one
// whose holder agreed to leave lets him go under the free-movement rules.
void CONTRACT_MANAGER::end_of_day(STAFF& person, const DATE& now)
{
    const std::int32_t index = main_slot(person.id);
    STAFF_CONTRACT* main = slot(index);
    if (!main || DATE(main->end_date) != now) return;
    pass_moved(person);
    if (main->get_type() == contract_trial) {
        add_contract_end_news(person.id, 5, 0);
        CLUB* club = db().clubs.get(person.club);
        service<STATS_ARCHIVE_CALLS>().archive_player_stats(person, false, -1);
        const CLUB* contract_club = club_of(main->club);
        free_staff_contract(index);
        if (contract_club) service<FINANCE_SERVICES>().calculate_budgets(*contract_club);
        if (club) {
            service<TACTICS_SERVICES>().remove_player(*club, person);
            remove_staff_from_club_job(club, &person, nullptr, 1, 0);
        }
        return;
    }
    main->set_type(contract_rolling);
    const TRANSFER_CONTRACT_CALLS& market = service<TRANSFER_CONTRACT_CALLS>();
    if (main->leaving_agreed != 0 && loan_slot(person.id) < 0 && market.get_player_offers(person.id, nullptr, 0, 0) == 0) {
        add_contract_end_news(person.id, 2, 1);
        service<TRANSFER_RELEASE_SERVICES>().free_transfer_staff(person, db().clubs.get(person.club), 0, -1, 0);
    }
}

// A month out of contract and still unsettled: a player-manager keeps only his manager's job, a computer
// club's player-assistant or player-coach only his staff job; anybody else is released.
void CONTRACT_MANAGER::leave_out_of_contract(STAFF& person, CLUB* club)
{
    const bool human = human_club(club);
    int staff_job = -1;
    if (person.club_job == job_player_manager) staff_job = job_manager;
    else if (person.club_job == job_player_assistant_manager && !human) staff_job = job_assistant_manager;
    else if (person.club_job == job_player_coach && !human) staff_job = job_coach;
    if (staff_job < 0 || !club) {
        service<TRANSFER_RELEASE_SERVICES>().add_free_transfer_staff(person, 1, -1);
        return;
    }
    remove_staff_from_club_job(club, &person, nullptr, 0, 1);
    person.club_job = static_cast<std::int8_t>(staff_job);
}

// Under the free-movement rules an established player who is not loyal, in his prime and unsettled (or asking
// to go) decides to leave at the end of his contract; a big club's young player stays.
bool CONTRACT_MANAGER::decides_to_leave_free(const STAFF& person, const STAFF_CONTRACT& main, const CLUB& club,
                                             const NATION& nation) const
{
    const PLAYER* player = player_of(person);
    if (!player) return false;
    const int age = person.age;
    return player->current_reputation > 3750 && player->world_reputation > 1750 && person.personal_89[0] < 15 &&
           age >= 19 && age <= 30 && nation_uses_european_transfer_rules(&nation) &&
           !(club.reputation > 4750 && age < 23) &&
           (main.is_unsettled() || (main.listing_flags & contract_transfer_requested) != 0);
}

void CONTRACT_MANAGER::process_time_of_day(const DATE& now, std::uint8_t part_of_day, std::uint8_t run_persons)
{
    const bool year_end = now.day == (now.leap ? 365 : 364);
    if (part_of_day == 0) refresh_horizon_dates();
    if (part_of_day == 2) {
        expire_promises(now);
        if (run_persons == 1) person_pass(now, year_end);
        if ((now.day == 36 || now.day == 200) && !decisions_.empty() && current_decision_ > 0 &&
            current_decision_ < static_cast<std::int32_t>(decisions_.size())) {
            decisions_.erase(decisions_.begin(), decisions_.begin() + current_decision_);
            current_decision_ = 0;
        }
    }
    sort_pending_decisions();
    process_decision_dates(now, part_of_day);
}
