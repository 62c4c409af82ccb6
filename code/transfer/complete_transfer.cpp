// A confirmed deal carried out: the money, the records, and each person moved to his new club with his new
// contract, squad place and standing; the agreed moves whose date has come; a departing staff member's job
// filled at a computer club.
#include <algorithm>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/manager_jobs.h"
#include "code/services/manager_tenure.h"
#include "code/services/media.h"
#include "code/services/managers.h"
#include "code/services/records_history.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"
#include "code/services/transfers.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

CLUB* club_record(std::int32_t id) { return database_tables().clubs.get(id); }

// Run by a human manager, holidaying ones included.
bool human_run(const CLUB* club) { return club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 1, 1, nullptr, 0); }

bool active_human(const CLUB* club) { return club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0); }

std::int16_t clamp_reputation(double value) { return static_cast<std::int16_t>(std::clamp(value, 0.0, 10000.0)); }

void clear_staff_flag(std::vector<STAFF_TRANSFER_INFO>& info, std::int32_t person, std::uint8_t flag)
{
    if (person < 0 || static_cast<std::size_t>(person) >= info.size()) return;
    info[static_cast<std::size_t>(person)].flags = static_cast<std::uint8_t>(info[static_cast<std::size_t>(person)].flags & ~flag);
}

// A new signing settling in (step 16.5 of a move): the runtime byte that weighs on him until he has settled,
// raised by the step up, less in a language he speaks (at most 100).
void settle_in(const STAFF& person, const PLAYER& player, const CLUB& club, const CLUB* old_club)
{
    if (person.id < 0 || static_cast<std::size_t>(person.id) >= game_state().staff_runtime.size()) return;
    // The step up from his old club (from his own standing when he had none) is what weighs on him.
    const int gap = std::max(0, club.reputation - (old_club ? old_club->reputation : player.current_reputation));
    const int pressure = person.personal_89[1];
    std::uint8_t s = static_cast<std::uint8_t>(random_number(20 - person.adaptability));
    s = static_cast<std::uint8_t>(s + random_number(20 - player.influence));
    s = static_cast<std::uint8_t>(s + random_number(gap / std::max(1, pressure * 20)));
    int language = 10;
    if (const NATION* nation = database_tables().nations.get(club.nation))
        language = std::clamp(service<PLAYER_PROFILE_SERVICES>().get_language_level(person, club, nation->first_language), 0, 10);
    STAFF_RUNTIME_INFO& runtime = game_state().staff_runtime[static_cast<std::size_t>(person.id)];
    const int grown = runtime.discontent + static_cast<int>((1.5 - language * 0.1) * s);
    if (runtime.discontent < 100) runtime.discontent = static_cast<std::uint8_t>(std::min(grown, 100));
}

}  // namespace

void TRANSFER_MANAGER::complete_transfer(std::int32_t slot)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!offer || offer->index != slot) {
        REPORT_ERROR();
        return;
    }
    DATABASE_TABLES& t = database_tables();
    STAFF* person = t.staff.get(offer->player);
    CLUB* buyer = club_record(offer->buying_club);
    if (!person || !buyer) {
        REPORT_ERROR();
        return;
    }
    const std::int32_t seller_id = transfer_selling_club(offer->player);
    CLUB* seller = club_record(seller_id);
    const bool loan = offer->type == 1;
    service<DEAL_VERDICT_CALLS>().note_completed_deal(
        COMPLETED_DEAL{offer->player, offer->buying_club, offer->get_total_value(0, 0, 0, 1), loan});
    if (TRANSFER_RULES* rules = find_nation_rules(buyer->nation)) {
        if (loan) rules->loan_completed(*offer);
        else rules->transfer_completed(*offer);
    }
    settle_money_records(slot);
    if (seller) pay_transfer_terms(*offer);
    else service<TRANSFER_RECORD_CALLS>().add_transfer_totals(buyer, nullptr, offer->fee);
    if (!loan) service<STAFF_RECORD_SERVICES>().add_transfer(*person, seller, buyer, offer->fee, offer->job);
    // The first part-exchange player gives up his squad place before anyone moves.
    const std::vector<PART_EXCHANGE_ENTRY> exchange = offer->part_exchange ? *offer->part_exchange : std::vector<PART_EXCHANGE_ENTRY>{};
    if (!exchange.empty())
        if (STAFF* first = t.staff.get(exchange.front().person))
            if (CLUB* side = club_record(first->club)) remove_staff_from_club_job(side, first, nullptr, 0, 1);
    if (!loan && offer->fee != 0 && !t.non_players.get(person->non_player)) pay_former_clubs_share(*offer);
    move_person(offer->player, offer->buying_club, slot);
    const SQUAD_NUMBER_SERVICES& numbers = service<SQUAD_NUMBER_SERVICES>();
    if (!human_run(buyer) && numbers.uses_squad_numbers(*buyer)) numbers.assign_squad_numbers(*buyer);
    if (seller && !exchange.empty()) {
        for (const PART_EXCHANGE_ENTRY& entry : exchange) move_person(entry.person, seller_id, slot);
        if (!human_run(seller) && numbers.uses_squad_numbers(*seller)) numbers.assign_squad_numbers(*seller);
    }
    offer = get_offer_slot(slot);
    if (!offer || offer->index != slot) return;
    offer->state = 20;
    schedule_decision(*offer, 10, 0);
    check_involvement(*offer);
    if (shortlist_) {
        shortlist_->clear_offer(offer->buying_club, offer->player);
        for (const PART_EXCHANGE_ENTRY& entry : exchange) shortlist_->clear_offer(seller_id, entry.person);
    }
    close_tied_contract_offers(*offer);
}

void TRANSFER_MANAGER::move_person(std::int32_t person_id, std::int32_t club_id, std::int32_t slot)
{
    DATABASE_TABLES& t = database_tables();
    STAFF* person = t.staff.get(person_id);
    CLUB* club = club_record(club_id);
    const TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!person || !club || !offer) {
        REPORT_ERROR();
        return;
    }
    const TRANSFER_OFFER deal(*offer);
    const bool is_player_of_deal = person_id == deal.player;
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const CONTRACT_OFFER_CALLS& contract_offers = service<CONTRACT_OFFER_CALLS>();
    const STAFF_CONTRACT* main = contracts.get_contract(*person);
    const bool trial = main && main->get_type() == contract_trial;
    CLUB* old_club = main && !trial ? club_record(main->club) : nullptr;
    const std::int32_t old_id = old_club ? old_club->id : -1;
    const int old_job = person->club_job;
    const std::int32_t old_value = person->value;
    // He leaves content when he was happy with his playing time and had not been left out of five matches running.
    const bool left_happy = main && main->playing_time_satisfaction > 0 && main->missed_match_run < 5;

    // 2. The contract he agreed, or what he asks for.
    STAFF_CONTRACT contract;
    int job = 11;
    if (!contract_offers.find_contract_offer(person_id, club_id, &contract, &job)) {
        contract.set_to_desired_contract(*person, club, slot, -1, 11, nullptr, nullptr);
        job = 11;
    }
    if (PART_EXCHANGE_ENTRY* entry = is_player_of_deal ? nullptr : const_cast<TRANSFER_OFFER&>(deal).find_part_exchange_entry(person_id))
        if (entry->job) job = entry->job;
    if (is_player_of_deal && deal.job) job = deal.job;

    // 3. A manager leaving his club ends his tenure there.
    const bool left_manager_job = old_club && (old_job == job_manager || old_job == job_player_manager);
    if (left_manager_job) service<MANAGER_JOB_CALLS>().end_manager_tenure(*old_club, 4, 0, 0);

    // 4. The move is recorded.
    int kind = past_transfer_plain;
    if (!job_includes_playing(job)) kind = past_transfer_staff_move;
    else if (deal.contract_only && deal.fee == 0 && ((deal.deal_kind & 0x0F) == 3 || (deal.deal_kind & 0x0F) == 4)) kind = past_transfer_free_move;
    else if (deal.part_exchange_size() > 0) kind = past_transfer_part_exchange;
    add_past_transfer(*person, club_id, old_id, is_player_of_deal ? deal.fee : 0, kind);

    // 5. The chairman may take to an expensive signing.
    PLAYER* player = t.players.get(person->player);
    if (STAFF* chairman = t.staff.get(club->chairman))
        if (const NON_PLAYER* judge = t.non_players.get(chairman->non_player); judge && deal.fee > 2500000)
            if ((judge->hidden_31[1] + chairman->personal_87 + 750.0) * club->reputation < deal.fee &&
                random_number(30) < judge->hidden_21[1])
                add_favourite_staff(chairman, person, random_number(2));

    // 6. The place a computer club bought him for: his rating there weighs in his standing (step 16), and the
    // player he displaces is unhappy and lets the other clubs look at him.
    const SHORTLIST_ENTRY* bought_for = nullptr;
    if (shortlist_ && !active_human(club) && static_cast<std::size_t>(club_id) < shortlist_->plans().size()) {
        const PLAN_PLACES& places = shortlist_->plans()[static_cast<std::size_t>(club_id)].places;
        for (std::size_t i = 0; i < std::min<std::size_t>(player_places, places.size()) && !bought_for; ++i)
            if (places[i].target == person_id && places[i].kind == 11) bought_for = &places[i];
    }
    int place_rating = 0;
    const bool found_place = bought_for != nullptr;
    if (bought_for) {
        place_rating = service<MATCH_SERVICES>().get_player_position_rating(*person, static_cast<std::uint16_t>(bought_for->position),
                                                                           24194, club_id, -1, -1);
        if (STAFF* holder = t.staff.get(bought_for->holder)) {
            const STAFF_CONTRACT* held = contracts.get_contract(*holder);
            if (held && held->club == club_id) {
                if (STAFF_CONTRACT* edit = service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(*holder, *club))
                    edit->playing_time_satisfaction = static_cast<std::int8_t>(std::max(-100, edit->playing_time_satisfaction - 50));
                shortlist_->count_interested_clubs(holder->id, 0);
            }
        }
    }

    // 7. The shortlists.
    if (shortlist_) {
        if (shortlist_->find_entry(club_id, person_id, job != 11, 0)) shortlist_->remove_player(person_id, club_id, 2, job != 11);
        if (CLUB* at = club_record(person->club); at && at != club) shortlist_->remove_player(person_id, at->id, 4, 2);
    }
    clear_staff_flag(staff_info_, person_id, staff_move_arranged);

    // 9. A loan ends before he moves.
    if (contracts.has_loan_contract(*person)) service<CONTRACT_LOAN_CALLS>().end_loan_contract(*person);
    if (player) service<TRANSFER_RECORD_CALLS>().archive_player_stats(*person, 0);

    // 11. His former clubs.
    if (old_club && static_cast<std::size_t>(person_id) < game_state().staff_runtime.size()) {
        STAFF_RUNTIME_INFO& runtime = game_state().staff_runtime[static_cast<std::size_t>(person_id)];
        std::rotate(std::begin(runtime.pairs), std::begin(runtime.pairs) + 1, std::end(runtime.pairs));
        const int years = game_state().today.year - DATE(person->club_joined).year;
        runtime.pairs[4] = RUNTIME_PAIR{old_id, static_cast<std::uint8_t>(std::clamp(years, 0, 255))};
    }

    // 12-13. Out of his old club's team sheets and job, into the new club's.
    if (CLUB* at = club_record(person->club)) {
        if (old_club && shortlist_ && !is_transfer_listed_by_club(person, old_club) &&
            static_cast<std::size_t>(old_id) < shortlist_->plans().size())
            shortlist_->plans()[static_cast<std::size_t>(old_id)].days_since_assessment = 100;
        service<MANAGER_TENURE_CALLS>().remove_from_team_sheets(*at, *person);
        remove_staff_from_club_job(at, person, nullptr, 1, 0);
    }
    service<VIRTUAL_STAFF_CALLS>().clear_club_staff(*club, 0);
    const DATE today = game_state().today;
    if (!add_staff_to_club_job(club, person, job, &today, 1, 0)) add_staff_to_club_job(club, person, 11, &today, 1, 0);

    // 14. The club he managed looks for his successor, as after any departure (without him in the search).
    if (left_manager_job && club_is_in_playable_league(old_club))
        service<MANAGER_JOB_CALLS>().add_job_vacancy(*old_club, person);

    // 15. A computer club fills the staff job he left.
    if (old_club && !job_includes_playing(old_job) && !human_run(old_club)) fill_vacated_job(old_id, old_job);

    // 16. Reputation and standing of a player moving into a playing job.
    if (player && job_includes_playing(job)) {
        double w = 0;
        if (is_player_of_deal) w = deal.get_total_value(0, 0, 0, 1);
        else {
            std::int32_t value = old_value;
            service<CONTRACT_VALUE_SERVICES>().get_player_value(*person, *club, &value);
            w = value;
        }
        const int shift = player->world_reputation / 100;
        club->reputation = static_cast<std::int16_t>(std::min(10000, club->reputation + shift));
        if (old_club) old_club->reputation = static_cast<std::int16_t>(std::max(0, old_club->reputation - shift));
        const auto base = static_cast<std::int16_t>(w > 5000000 ? w * 0.0005 + 2500 : w > 2500000 ? w * 0.001 : w * 0.003 - 5000);
        int floor = active_human(club) ? std::max<int>(base, club->reputation / 3 - 750) : std::max<int>(base, club->reputation / 2 - 1000);
        if (!active_human(club) && found_place) {
            // His standing and the place's rating, weighed by the manager's and the club's standing.
            const STAFF* boss = t.staff.get(club->manager);
            const NON_PLAYER* judge = boss ? t.non_players.get(boss->non_player) : nullptr;
            const double h = judge ? judge->current_reputation / 200.0 + club->reputation / 200.0 : club->reputation / 150.0;
            floor = std::max(floor, static_cast<int>((player->current_reputation * (150 - h) + h * place_rating * 0.2222) * 0.006667));
        }
        floor = std::min(floor, 9500);
        settle_in(*person, *player, *club, old_club);
        const bool home = person->nation == club->nation;
        const int own = home ? player->home_reputation : player->world_reputation;
        player->current_reputation = clamp_reputation(std::max(own / 2 + player->current_reputation / 2, floor));
        player->home_reputation = clamp_reputation(std::max<double>(player->home_reputation, floor - 2000 + club->reputation * 0.15));
        player->world_reputation = clamp_reputation(std::max<double>(player->world_reputation, floor - 8000 + club->reputation * 0.6));
        note_player_figures(player);
    }

    // 17. The contract: no transfer listing, signed.
    contract.person = person_id;
    contract.club = club_id;
    contract.listing_flags = contract_automatic_price;
    if (!contract_offers.sign_staff_contract(contract, job)) REPORT_ERROR();

    // 18. His value at the new club; the interested clubs think again.
    if (player) {
        std::int32_t value = person->value;
        if (service<CONTRACT_VALUE_SERVICES>().get_player_value(*person, *club, &value)) person->value = value;
        if (shortlist_) shortlist_->reconsider_player(person_id, 1);
    }
    // 19. Squad flag: the first team, except at a human-run club with a reserve side and no B club, where a
    // player signed with no squad status or one below Backup starts in the reserves.
    const bool reserve_start = human_run(club) && !get_affiliated_club(club, nullptr, 0) && club_has_reserve_team(club) &&
                               (contract.status_language < 16 || contract.status_language > 79);
    set_staff_flag_bits(person, reserve_start ? 2 : 1);
    // 20. Permit, caps, absences, and the press.
    update_work_permit(*person, club);
    if (static_cast<std::size_t>(person_id) < staff_info_.size())
        staff_info_[static_cast<std::size_t>(person_id)].caps_at_move = person->international_caps;
    service<TRANSFER_RECORD_CALLS>().clear_awol(*person);
    service<PRESS_TRANSFER_CALLS>().react_to_completed_transfer(*person, *club, old_club, left_happy ? 1 : 0);
    // Left without a club (neither job at the new one had room): a vacancy may be filled with him.
    note_free_staff(*person);
}

void TRANSFER_MANAGER::process_future_transfers()
{
    std::stable_sort(future_transfers_.begin(), future_transfers_.end(),
                     [](const FUTURE_TRANSFER& a, const FUTURE_TRANSFER& b) { return DATE(a.date).is_before(b.date) != 0; });
    const DATE today = game_state().today;
    std::size_t walked = 0;
    // The walk copies each entry: completing a move may add or drop others.
    while (walked < future_transfers_.size() && !DATE(future_transfers_[walked].date).is_after(today)) {
        const FUTURE_TRANSFER entry = future_transfers_[walked++];
        TRANSFER_OFFER* offer = get_offer_slot(entry.offer);
        if (!offer || offer->index != entry.offer) {
            REPORT_ERROR();
            continue;
        }
        if (!decide_work_permits(entry.offer, 1)) continue;
        offer = get_offer_slot(entry.offer);
        CLUB* buyer = club_record(offer->buying_club);
        CLUB* seller = club_record(transfer_selling_club(offer->player));
        make_squad_room(*offer);
        bool cancelled = false;
        for (CLUB* club : {buyer, seller}) {
            if (!club) continue;
            std::int16_t code = 0;
            const int answer = check_transfer_can_proceed(*offer, *club, &code, 0);
            settle_completion_checks(*offer, code);
            if (answer != 0 && code != 9) {
                cancel_offer(entry.offer, club->id, code, 0);
                cancelled = true;
                break;
            }
        }
        if (cancelled) continue;
        if (const TRANSFER_OFFER* due = get_offer_slot(entry.offer); due && due->index == entry.offer) post_transfer_completed_news(*due);
        complete_transfer(entry.offer);
        if (TRANSFER_OFFER* done = get_offer_slot(entry.offer); done && done->index == entry.offer) {
            done->state = 20;
            schedule_decision(*done, 10, 0);
        }
    }
    // The entries walked leave the array; an entry added during the walk sorts back in at the next day.
    const auto last = std::min(walked, future_transfers_.size());
    for (std::size_t i = 0; i < last; ++i) {
        const std::int32_t slot = future_transfers_[i].offer;
        if (const TRANSFER_OFFER* offer = get_offer_slot(slot); offer && offer->index == slot) {
            clear_staff_flag(staff_info_, offer->player, staff_move_arranged);
            if (offer->part_exchange)
                for (const PART_EXCHANGE_ENTRY& e : *offer->part_exchange) clear_staff_flag(staff_info_, e.person, staff_move_arranged);
        }
    }
    future_transfers_.erase(future_transfers_.begin(), future_transfers_.begin() + static_cast<std::ptrdiff_t>(last));
}

void TRANSFER_MANAGER::settle_money_records(std::int32_t slot)
{
    const TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!offer) return;
    std::vector<std::int32_t> people{offer->player};
    if (offer->part_exchange)
        for (const PART_EXCHANGE_ENTRY& entry : *offer->part_exchange) people.push_back(+entry.person);
    for (const std::int32_t person : people) {
        const std::uint8_t flags = get_staff_info(person).flags;
        if (flags & staff_next_sale) {
            pay_next_sale_percentage(person, offer);
            remove_next_sale_percentage(person);
        }
        if (flags & staff_first_team_money) {
            pay_appearance_money(person, -1, 2, offer);
            remove_first_team_appearance_money(person);
        }
        if (flags & staff_international_money) {
            pay_appearance_money(person, -1, 5, offer);
            remove_international_appearance_money(person);
        }
    }
}

void TRANSFER_MANAGER::fill_vacated_job(std::int32_t club_id, int job)
{
    CLUB* club = club_record(club_id);
    if (!club) {
        REPORT_ERROR();
        return;
    }
    if (job == 13) job = 6;
    else if (job == 15) job = 8;
    else if (job != 6 && job != 8 && job != 9 && job != 10) return;
    const DATE today = game_state().today;
    if (STAFF* person = first_free_staff(club->nation, static_cast<std::int8_t>(job))) add_staff_to_club_job(club, person, job, &today, 1, 0);
}

namespace {

// A person a vacated staff job can be filled from: of a filled job, without a club, with a non-player record.
bool is_free_staff(const DATABASE_TABLES& t, const STAFF& person)
{
    const int job = person.club_job;
    return (job == 6 || job == 8 || job == 9 || job == 10) && !t.clubs.get(person.club) && t.non_players.get(person.non_player);
}

}  // namespace

STAFF* TRANSFER_MANAGER::first_free_staff(std::int32_t nation, std::int8_t job)
{
    DATABASE_TABLES& t = database_tables();
    // His own job and nation first, so that the club and non-player tables are looked at only for the few who
    // have them.
    const auto fits = [&](const STAFF& person) { return person.club_job == job && person.nation == nation && is_free_staff(t, person); };
    if (!free_staff_open_) {
        for (std::int32_t id = 0; id < t.staff.count; ++id)
            if (STAFF* person = t.staff.get(id); person && fits(*person)) return person;
        return nullptr;
    }
    if (!free_staff_made_) {
        free_staff_.clear();
        for (std::int32_t id = 0; id < t.staff.count; ++id)
            if (const STAFF* person = t.staff.get(id); person && is_free_staff(t, *person))
                free_staff_.push_back(FREE_STAFF_KEY{person->nation, person->club_job, id});
        std::sort(free_staff_.begin(), free_staff_.end());
        free_staff_made_ = true;
    }
    // Those taken or moved since the index was made no longer fit and are passed over.
    for (auto at = std::lower_bound(free_staff_.begin(), free_staff_.end(), FREE_STAFF_KEY{nation, job, -1});
         at != free_staff_.end() && at->nation == nation && at->job == job; ++at)
        if (STAFF* person = t.staff.get(at->person); person && fits(*person)) return person;
    return nullptr;
}

void TRANSFER_MANAGER::note_free_staff(const STAFF& person)
{
    if (!free_staff_made_ || !is_free_staff(database_tables(), person)) return;
    const FREE_STAFF_KEY key{person.nation, person.club_job, person.id};
    const auto at = std::lower_bound(free_staff_.begin(), free_staff_.end(), key);
    if (at == free_staff_.end() || *at != key) free_staff_.insert(at, key);
}

void TRANSFER_MANAGER::open_free_staff_index()
{
    free_staff_open_ = true;
    free_staff_made_ = false;
}

void TRANSFER_MANAGER::close_free_staff_index()
{
    free_staff_open_ = false;
    free_staff_made_ = false;
    free_staff_.clear();
}
