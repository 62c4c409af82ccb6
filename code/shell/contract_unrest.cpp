// A visited player's contract unrest: the club's finances, the players the rules leave alone, transfer
// requests of players the club does not need, the wish for regular football, a rolling contract without
// offers, the wish for a new challenge, and his likes and dislikes.
#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/contract/contract_manager.h"
#include "code/finance/finance.h"
#include "code/news/news_store.h"
#include "code/services/contracts.h"
#include "code/services/people.h"
#include "code/services/player_stories.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/shell/player_grievances.h"
#include "code/shell/player_update.h"
#include "code/shell/player_visit.h"

namespace {

bool has(std::int32_t bits, std::int32_t bit) { return (bits & bit) != 0; }
void add_grievance(STAFF_CONTRACT& k, std::int32_t bit) { k.add_grievances(static_cast<std::uint32_t>(bit), nullptr); }
void remove_grievance(STAFF_CONTRACT& k, std::int32_t bit) { k.remove_grievances(static_cast<std::uint32_t>(bit)); }

CLUB_RUNTIME club_runtime(const CLUB& club)
{
    const std::vector<CLUB_RUNTIME>& table = game_state().club_runtime;
    // An id outside the table yields a default-made entry instead of an out-of-range read. The
    // result is returned by value, so changing it leaves the game state alone.
    return club.id >= 0 && static_cast<std::size_t>(club.id) < table.size() ? table[static_cast<std::size_t>(club.id)] : CLUB_RUNTIME{};
}

// Whether `date` (a day of the calendar) is later than `from` moved `days` (0 or more) days on: the days between
// them counted, the same as the moved date compared wherever moving it keeps to the calendar's years (add_days
// stops at their ends).
bool after_days(DATE date, DATE from, int days)
{
    // Near either end of the year range the moved date itself is compared, so that the stop in
    // add_days still counts; elsewhere counting the days gives the same answer.
    if (from.year < 0x100 || from.year > 0xFF00) return date > from.add_days(static_cast<std::int16_t>(days));
    return date.days_since(from) > days;
}

// Step 5: the club's finances.
void settle_finance_worry(PERSON_VISIT& v)
{
    STAFF_CONTRACT& k = *v.contract;
    if (!has(k.grievances, grievance::club_finances)) return;
    FINANCE* finance = get_finance();
    const CLUB_FINANCE* record = finance ? finance->get_club_finance(v.club) : nullptr;
    // This step only ever takes the grievance away. Without a finance object or a record for the
    // club it stays as it is.
    if (record && finance->get_financial_state(record) >= 0) remove_grievance(k, grievance::club_finances);
}

// Whether the manager still has his unanswered request for assurances from this club: he asks again only
// once the manager has answered, so the manager's news is not filled with one request a day.
bool assurances_awaited(const STAFF& manager, const STAFF& player, const CLUB& club)
{
    const NEWS* news = get_news();
    // With no news store nothing counts as awaited, so the caller goes on to send the request.
    if (!news) return false;
    const std::vector<NEWS_ITEM> items = news->get_items(&manager, 0);
    return std::any_of(items.begin(), items.end(), [&](const NEWS_ITEM& item) {
        return item.type_id == 3009 && item.fields[2] == player.id && item.fields[0] == club.id && item.fields[6] == 0;
    });
}

// Step 6: the players the contract rules leave alone; true when steps 7 to 12 are skipped.
bool left_alone(PERSON_VISIT& v)
{
    STAFF_CONTRACT& k = *v.contract;
    const STAFF& s = *v.person;
    const int job = s.club_job;
    // The retirement state comes from the runtime record when the visit says it is held there,
    // otherwise from the profile service. Anything but 0 ends the visit here.
    const int retirement = v.retirement_in_runtime ? retirement_state(*v.runtime) : service<PLAYER_PROFILE_SERVICES>().get_retirement_status(s);
    if (retirement != 0 || job == job_player_manager ||
        job == job_player_coach || job == job_player_assistant_manager || job == job_scout) {
        remove_grievance(k, grievance::regular_football);
        remove_grievance(k, grievance::unhappy_with_contract);
        return true;
    }
    INJURY_DAYS days;
    // The order matters: current_injury fills days, which is read only if that call succeeds. At
    // 14 days to full training the visit carries on, at 15 it stops. The contract grievance is
    // kept, unlike in the case above.
    if (badly_injured(v) && current_injury(v, days) && days.to_full_training >= 15) {
        remove_grievance(k, grievance::regular_football);
        return true;
    }
    const DATABASE_TABLES& db = database_tables();
    const STAFF* manager = db.staff.get(v.club->manager);
    if (k.get_squad_status() == 0 && manager && !service<TRANSFER_OFFER_SERVICES>().is_on_free_transfer_list(s) &&
        !listed_at(v, v.club)) {
        // The lower bound of 1 keeps a player without reputation from causing a division by zero.
        const double ratio = v.club->reputation / static_cast<double>(std::max<int>(v.player->current_reputation, 1));
        // The waiting time in days grows steeply with the club's reputation against the player's.
        // Equal reputations give 1 * 50 + 10 = 60, half the player's reputation gives 10, and from
        // a ratio of about 1.14 the cap of 120 holds. The remainder of the id then adds up to 32
        // days, fixed for each player, so that squad members do not all complain on the same day.
        const int d = static_cast<int>(std::trunc(std::min(std::min(std::pow(ratio, 6), 6.0) * 50 + 10, 120.0))) +
                      static_cast<int>(s.id % 33);
        const DATE joined = manager->club_joined;
        // The wait runs from the day the manager joined, so a new manager starts it afresh. From
        // the day it ends, each visit that gets here costs 20 mood, even while an earlier request
        // is unanswered; only the news item is held back.
        if (!(joined.add_days(static_cast<std::int16_t>(d)) > v.today)) {
            change_mood(k, -20);
            if (v.human_club && v.contracts && !assurances_awaited(*manager, s, *v.club)) v.contracts->add_assurances_news(&k);
        }
        // The later steps are skipped for such a player even while the wait is still running.
        return true;
    }
    return false;
}

// Step 7: a transfer request of a player the club does not need; true when it fired.
bool request_transfer(PERSON_VISIT& v)
{
    STAFF_CONTRACT& k = *v.contract;
    const STAFF& s = *v.person;
    if (listed_at(v, v.club) || s.club_job != job_player || k.get_squad_status() != 7) return false;
    if (has(k.grievances, grievance::regular_football) || has(k.grievances, grievance::left_out_unfairly)) return false;
    if (random_number(20) != 0) return false;
    // The least age is 22, or 25 to 28 for a goalkeeper rated 20. It is taken from the id and not
    // drawn, so it stays the same from visit to visit.
    const int least_age = v.player->goalkeeper_rating == 20 ? 25 + static_cast<int>(s.id % 4) : 22;
    if (v.age() < least_age) return false;
    change_mood(k, -50);
    add_grievance(k, grievance::regular_football);
    if (v.player->current_reputation >= 5251 && v.p(2) >= 6 && v.p(8) < 15 && v.p(7) < 15 && v.p(6) < 10 && random_number(4) != 0) {
        const DATABASE_TABLES& db = database_tables();
        // The grudge falls on the manager unless the draw gives 0, when it falls on the club. With
        // no manager on record the first case leaves no grudge at all.
        if (random_number(10) != 0) {
            if (const STAFF* manager = db.staff.get(v.club->manager)) add_disliked_staff(&s, manager, 1);
        } else {
            add_disliked_club(&s, v.club, 1);
        }
    }
    return true;
}

// The days since the contract began, counted for the regular-football rule (with the international's
// addition for a player at a modest club).
int days_for_football(const PERSON_VISIT& v, int days)
{
    const STAFF& s = *v.person;
    // With 10 caps, 150 days become 150 + 100 + 200 = 450. Callers limit the days to 650 before
    // this addition, so the result can be higher than 650.
    if (days >= 120 && s.international_caps != 0 && s.national_job == job_player && v.club->reputation < 5500)
        days += 10 * s.international_caps + 200;
    return days;
}

// Step 8: regular football; true once past its draw.
bool want_regular_football(PERSON_VISIT& v)
{
    STAFF_CONTRACT& k = *v.contract;
    const int standing = v.club->reputation;  // the club's standing for him
    const DATE start = k.start_date;
    const int raw = v.today.days_since(start);
    // The bigger_club grievance splits the step: without it the player may come to want a move,
    // with it he may settle down again.
    if (!has(k.grievances, grievance::bigger_club)) {
        // Contentment 25 with morale 10 gives exactly 125, which is enough to keep him quiet.
        if (k.contentment + 10 * v.player->morale >= 125 || random_number(50) != 0) return false;
        // A contract that starts in the future changes nothing, yet the draw has been passed and
        // the chain ends here.
        if (raw < 0) return true;
        const int t = days_for_football(v, std::min(raw, 650));
        if (t >= 250) {
            // The limit is the club reputation below which he feels too good for the club. With t
            // 400, reputation 6000, p(4) 10 and morale 8 it is 800 + 6000 - 1000 - 400 - 1100 =
            // 4300. Long service raises it, good morale lowers it.
            const int limit = std::min(2 * t + v.player->current_reputation - 100 * v.p(4) - 50 * v.player->morale - 1100, 9000);
            if (v.club->reputation < limit && standing < limit && v.age() < 31) {
                change_mood(k, -50);
                add_grievance(k, grievance::bigger_club);
                remove_grievance(k, grievance::unhappy_with_contract);
            }
        }
        return true;
    }
    // From the age of 32 the grievance is looked at again on every visit that gets here; a younger
    // player needs the draw.
    if (random_number(50) != 0 && v.age() < 32) return false;
    const int u = days_for_football(v, std::clamp(raw, 0, 650));
    int limit = 2 * u + v.player->current_reputation - 100 * v.p(4) - 50 * v.player->morale - 1100;
    // Age lowers the limit by 150 at 32, by 300 at 33 and by 150 more for each further year, so
    // older players settle more easily.
    if (v.age() >= 32) limit += -150 * v.age() + 4650;
    // The club must beat the limit by at least 200 plus a draw. This margin keeps the grievance
    // from coming and going around a single value.
    if (limit + random_number(400) + 200 < standing) {
        change_mood(k, 50);
        remove_grievance(k, grievance::bigger_club);
    }
    return true;
}

// The renewal request (news 3010) of a player whose only grievance is his contract and whose club has made
// him no offer, and perhaps a grudge against the manager or the club.
void request_renewal(PERSON_VISIT& v, int p8_limit)
{
    STAFF_CONTRACT& k = *v.contract;
    const STAFF& s = *v.person;
    // The grievances are compared as a whole, not bit by bit: a second grievance of any kind stops
    // the request.
    if (k.grievances != grievance::unhappy_with_contract || !v.contracts || v.contracts->find_contract_offer(s.id, v.club->id)) return;
    v.contracts->add_contract_demand_news(&k);
    if (v.player->current_reputation >= 5251 && v.p(2) >= 6 && v.p(8) < p8_limit && v.p(7) < 15 && v.p(6) < 10 &&
        random_number(14) == 0) {
        if (random_number(10) != 0) {
            if (const STAFF* manager = database_tables().staff.get(v.club->manager)) add_disliked_staff(&s, manager, 1);
        } else {
            add_disliked_club(&s, v.club, 1);
        }
    }
}

// A computer club's renewal offer (its own club, factor 1.0); true when one was made.
bool club_offer(PERSON_VISIT& v, int kind)
{
    // A human club gets false before any offer is tried, and the callers that count failures then
    // treat it as a failed offer.
    if (v.human_club || !v.contracts) return false;
    return v.contracts->offer_ai_contract(*v.person, nullptr, nullptr, -1, 1.0, kind) != 0;
}

// Step 9: the wish for a better contract; true once past its gate (9.2), or when a new contract's grievance
// is dropped.
bool want_better_contract(PERSON_VISIT& v)
{
    STAFF_CONTRACT& k = *v.contract;
    const STAFF& s = *v.person;
    const DATE start = k.start_date, end = k.end_date;
    const int since_start = v.today.days_since(start);
    // A contract less than 60 days old wipes out the complaint about the one before it, ahead of
    // all the gates below.
    if (has(k.grievances, grievance::unhappy_with_contract) && since_start < 60) {
        remove_grievance(k, grievance::unhappy_with_contract);
        return true;
    }
    const DATE game_start = game_state().game_start_date;
    // Nobody complains right after the game starts: with p(4) 10 the quiet time is 25 days, and
    // day 26 is the first that passes.
    if (!after_days(v.today, game_start, 2 * v.p(4) + 5)) return false;
    // With p(4) 10 the contract must have run for more than 450 days. The draw comes last, so it
    // is made only for players who meet the other conditions.
    if (!(since_start > 20 * v.p(4) + 250) || has(k.grievances, grievance::bigger_club) || listed_at(v, v.club) ||
        k.get_squad_status() == 7 || random_number(50) != 0)
        return false;
    INJURY_DAYS injury;
    if (current_injury(v, injury) && injury.second_duration > 60) return false;
    if (transfer_arranged(v) || service<TRANSFER_OFFER_SERVICES>().is_on_free_transfer_list(s))
        return false;

    const int entry = service<SHORTLIST_SERVICES>().find_entry_state(*v.club, s);
    const int rating = k.get_contract_satisfaction(&s);
    const bool unhappy = has(k.grievances, grievance::unhappy_with_contract);
    const int days_left = end.days_since(v.today);
    // An offer that was not made raises the contract grievance only when he has no grievance at
    // all; otherwise it just costs 5 mood.
    const auto failed_offer = [&] {
        if (k.grievances == 0) add_grievance(k, grievance::unhappy_with_contract);
        else change_mood(k, -5);
    };
    // Rating 2 is handled before the entry test, so the grievance can be dropped even when the
    // entry is negative.
    if (rating == 2) {
        if (unhappy) {
            change_mood(k, 10);
            remove_grievance(k, grievance::unhappy_with_contract);
        }
        return true;
    }
    if (entry < 0) return true;
    if (rating == 3) {
        if (!unhappy) {
            // Even with a rating of 3 an ambitious player may want more. With p(2) 15, p(4) 5 and
            // p(5) 12 the sum is 125 + 120 = 245, so his world reputation must be above 6255.
            if (since_start >= 10 * (v.p(4) + 25) && k.contentment < -25 && days_left < 565 && v.p(2) >= 11 && v.p(4) < 10 &&
                k.playing_time_satisfaction >= 76 && 25 * (v.p(2) - 2 * v.p(4)) + 10 * v.p(5) + v.player->world_reputation > 6500 &&
                entry >= 1 && entry <= 3) {
                if (!club_offer(v, entry == 1 ? 1 : 0)) failed_offer();
            }
        } else if ((v.day_of_year + s.id) % 8 == 0) {
            // Day and id together pick one visit day in eight, which spreads the requests of a
            // squad over different days.
            request_renewal(v, 10);
        }
        return true;
    }
    // A contract he rates poorly.
    if (!unhappy) {
        if (since_start < 10 * (v.p(4) + 25)) return true;
        if (days_left > 180 && v.contracts && assess_squad_status(&s, &k) == 7) {
            change_mood(k, -5);
            return true;
        }
        const bool keeper = v.player->goalkeeper_rating == 20;
        // Veterans, over 34 for such a keeper and over 31 for others, accept a poor contract while
        // they are not too discontented and enough time is left: with p(4) 10, at least 200 days.
        if (((keeper && v.age() > 34) || (!keeper && v.age() > 31)) && k.contentment > -(v.p(4) + v.p(6)) &&
            !(days_left < 5 * (v.p(4) + 30)))
            return true;
        // A player under 21 waits as well, if with p(4) 10 his playing time satisfaction is below
        // 35 and at least 150 days are left.
        if (v.age() < 21 && k.playing_time_satisfaction < 2 * v.p(4) + 15 && !(days_left < 10 * (25 - v.p(4)))) return true;
        if (entry >= 1 && entry <= 6 && !club_offer(v, entry == 1 ? 1 : 0)) failed_offer();
        return true;
    }
    // An offer here brings 15 mood, and the loss of 10 below still applies, so the visit ends 5
    // up.
    if (!v.human_club && (v.day_of_year + s.id) % 45 == 0 && entry >= 1 && entry <= 6 && club_offer(v, entry <= 3 ? 1 : 0))
        change_mood(k, 15);
    if (s.id % 8 == 0) request_renewal(v, 15);
    change_mood(k, -10);
    return true;
}

// Step 10: a rolling contract without offers; true when its conditions hold.
bool rolling_without_offers(PERSON_VISIT& v)
{
    STAFF_CONTRACT& k = *v.contract;
    const STAFF& s = *v.person;
    const TRANSFER_OFFER_SERVICES& offers = service<TRANSFER_OFFER_SERVICES>();
    if (!k.is_rolling() || (v.contracts && v.contracts->get_loan_contract(s.id)) || offers.get_player_offer_count(s) != 0 ||
        offers.get_part_exchange_offer_count(s) != 0 || offers.is_on_free_transfer_list(s))
        return false;
    const DATE end = k.end_date;
    const int d = v.today.days_since(end);
    // The further the end date has passed, the likelier d beats the draw and the larger the mood
    // loss. Before the end date d is negative and nothing changes, but the chain still ends.
    if (d > random_number(100)) {
        add_grievance(k, grievance::unhappy_with_contract);
        change_mood(k, -d);
    }
    return true;
}

// Step 11: the wish for a new challenge; true once past its draw.
bool want_new_challenge(PERSON_VISIT& v)
{
    STAFF_CONTRACT& k = *v.contract;
    const STAFF& s = *v.person;
    const PLAYER& pl = *v.player;
    const CLUB& c = *v.club;
    if (has(k.grievances, grievance::new_challenge) || v.p(4) >= 17 || v.age() < 26) return false;
    // Under the age of 32 only a player at a club of his own nation goes on from here.
    if (v.age() < 32 && c.nation != s.nation) return false;
    if (service<TRANSFER_OFFER_SERVICES>().is_on_free_transfer_list(s) || pl.world_reputation < 4251) return false;
    // At a club of reputation 6000 the sum starts at 3000, so he must be above that and above the
    // draw on top of it.
    if (!(random_number(2000) + c.reputation * 0.5 < pl.current_reputation)) return false;
    if (!(random_number(1000) + c.reputation * 0.25 < pl.world_reputation)) return false;
    if (random_number(50) != 0) return false;
    const DATE joined = s.club_joined, start = k.start_date, end = k.end_date;
    int d = v.today.days_since(joined);
    const int since_start = v.today.days_since(start);
    // A recent contract restarts the clock: the days then count from its start, not from the day
    // he joined. The border is drawn anew on each visit.
    if (since_start < 250 + random_number(150)) d = since_start;
    const int e = end.days_since(v.today);
    const bool foreigner = c.nation != s.nation && c.nation != s.second_nation;
    // A foreigner with 100 days left gains 500 days of restlessness; a home player with 700 days
    // left loses 1000.
    if (foreigner && e < 300) d += e + 400;
    else if (!foreigner && e > 600) d += 10 * (600 - e);
    // The sum is made in 64 bits so that it cannot overflow. The game's id in it gives the same
    // player another patience in another game.
    const std::int64_t key = static_cast<std::int64_t>(s.id) + game_state().unique_game_id;
    // Adding the divisor and taking the remainder again keeps a negative key in range: -1 gives 30
    // and 25, not -1.
    const int k31 = static_cast<int>(((key % 31) + 31) % 31), k26 = static_cast<int>(((key % 26) + 26) % 26);
    // The score is the number of days he will stay patient. With p(4) 10 and reputation 6000 it is
    // 1500 + 2200 - 800 = 2900, and the squares of the two remainders move it by up to 900 up or
    // 625 down.
    double score = std::trunc(150.0 * v.p(4) + 2200 - pl.current_reputation * 2.0 / 15 + k31 * k31 - k26 * k26);
    if (is_favourite_club_of(&s, &c)) {
        // A favourite club stretches the patience by 1.25 to about 4.03, depending on the id, and
        // more than 300 days of contract stretch it again.
        score = std::trunc(score * ((s.id % 6) * 5.0 / 9 + 1.25));
        if (e > 300) score = std::trunc(score * ((s.id % 7) * 5.0 / 9 + 1.25));
    }
    const int shift = club_runtime(c).league_shift;
    if (shift >= 0) score += (v.p(4) + 30) * (shift + 1);
    if (club_runtime(c).value != -1 || c.continental_comp_id != -1) score += 50 * (v.p(4) + 10);
    // A foreigner's patience shrinks to between 0.75 and 0.25 of the score, fixed by the player
    // and club ids.
    if (foreigner) score = std::trunc(score * (0.75 - ((s.id + c.id) % 11) * 0.05));
    // However low the score falls, he never asks within the first 700 counted days.
    if (d > 700 && d >= score) {
        change_mood(k, -20);
        add_grievance(k, grievance::new_challenge);
    }
    return true;
}

// Step 12: likes and dislikes.
void likes_and_dislikes(PERSON_VISIT& v)
{
    // The bound of the second draw is squared, so p(6) weighs heavily: 36 at 6, but 400 at 20.
    if (random_number(50) != 0 || random_number(v.p(6) * v.p(6)) != 0) return;
    STAFF_CONTRACT& k = *v.contract;
    const STAFF& s = *v.person;
    const CLUB& c = *v.club;
    const DATABASE_TABLES& db = database_tables();
    const STAFF_PREFERENCES* prefs = db.preferences.get(s.preferences);
    // Set by any dislike found below; it decides at the end whether the old personal grievances
    // may go.
    bool bad_mark = false;
    if (is_favourite_club_of(&s, &c)) {
        change_mood(k, random_number(100));
    } else if (is_disliked_club_of(&s, &c)) {
        change_mood(k, random_number(-100));
        if (k.contentment < -50) add_grievance(k, grievance::personal_reasons);
        bad_mark = true;
    }
    const STAFF* manager = db.staff.get(c.manager);
    if (manager && is_favourite_staff_of(manager, &s)) {
        change_mood(k, random_number(75));
    } else if (manager && is_disliked_staff_of(manager, &s)) {
        change_mood(k, random_number(-75));
        if (k.contentment < -50) add_grievance(k, grievance::different_manager);
        bad_mark = true;
    }
    if (prefs) {
        int disliked = 0, favourites = 0;
        // Only people now at this club count. A slot that finds no staff record is passed over.
        for (int i = 0; i < 3; ++i) {
            const STAFF* other = db.staff.get(prefs->disliked_staff[i]);
            if (other && other->club == c.id) ++disliked;
            const STAFF* friend_ = db.staff.get(prefs->favourite_staff[i]);
            if (friend_ && friend_->club == c.id) ++favourites;
        }
        if (disliked) {
            change_mood(k, random_number(-25 * disliked));
            bad_mark = true;
            // Each disliked colleague who is up for transfer gives back some mood, since he may
            // soon be gone.
            for (int i = 0; i < 3; ++i) {
                const STAFF* other = db.staff.get(prefs->disliked_staff[i]);
                if (other && other->club == c.id && is_transfer_listed(other, &c)) change_mood(k, random_number(v.p(4) + 10));
            }
            // This also clears a mark set by a disliked club or manager above, so a contented
            // player can lose those grievances in spite of them.
            if (k.contentment >= 51) bad_mark = false;
            if (k.contentment < -50) add_grievance(k, grievance::personal_reasons);
        }
        change_mood(k, random_number(25 * favourites));
    }
    // Without a bad mark both grievances go, for example once the disliked manager has left the
    // club.
    if (!bad_mark) {
        remove_grievance(k, grievance::personal_reasons);
        remove_grievance(k, grievance::different_manager);
    }
}

}  // namespace

void run_contract_unrest(PERSON_VISIT& v)
{
    // The steps use these three without testing them again, so this check must stay first.
    if (!v.club || !v.contract || !v.player) return;
    if (!v.media_shy) run_form_stories(v);
    // This comes before the left_alone test, so players exempt from the other rules can still lose
    // the finance worry.
    settle_finance_worry(v);
    if (left_alone(v)) return;
    // Steps 7 to 12 form one chain: the first step that gets past its conditions ends it.
    if (request_transfer(v)) return;
    if (want_regular_football(v)) return;
    if (want_better_contract(v)) return;
    if (rolling_without_offers(v)) return;
    if (want_new_challenge(v)) return;
    // This step is reached only when the five before it all returned false. A true from them does
    // not mean that something changed, only that the visit is used up.
    likes_and_dislikes(v);
}
