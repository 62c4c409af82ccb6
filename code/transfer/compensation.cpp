// Compensation a buying club pays, the international windows of the new regulations and the dates on which
// an agreed move can take place.
#include <algorithm>

#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/news_decisions.h"
#include "code/services/service_slot.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/transfer_manager.h"

namespace {

// Both limits apply whenever a staff member has a fixed-term contract, so one with no days left
// still costs 1000.
constexpr std::int32_t least_staff_compensation = 1000;
constexpr std::int32_t most_staff_compensation = 1000000;

bool is_home_nation(std::int32_t nation)
{
    // A nation missing from the database has a negative index; without the first check it would
    // match a club that has no nation.
    for (const std::int32_t n : {ENGLAND, SCOTLAND, REPUBLIC_OF_IRELAND, WALES, NORTHERN_IRELAND})
        if (n >= 0 && n == nation) return true;
    return false;
}

// Days of the contract still to run; none once its end has passed.
std::int64_t days_left(const STAFF_CONTRACT& contract)
{
    const DATE end = contract.end_date;
    return std::max<std::int64_t>(0, end.days_since(game_state().today));
}

}  // namespace

int TRANSFER_MANAGER::uses_new_transfer_rules(const STAFF* person) const
{
    if (!person) {
        REPORT_ERROR();
        return 0;
    }
    return uses_new_transfer_rules_at(person->club);
}

int TRANSFER_MANAGER::uses_new_transfer_rules_at(std::int32_t club_id) const
{
    const DATABASE_TABLES& t = database_tables();
    const CLUB* club = t.clubs.get(club_id);
    const NATION* nation = club ? t.nations.get(club->nation) : nullptr;
    // A person without a club, or a club without a known nation, falls under the new rules. A null
    // person, by contrast, is reported above and answers 0.
    if (!nation) return 1;
    return nation_uses_european_transfer_rules(nation);
}

std::int32_t TRANSFER_MANAGER::get_compensation_fee(const STAFF* person, const CLUB* club, int force) const
{
    // A null person is passed on with a null contract, so that the other overload does the
    // reporting.
    return get_compensation_fee(person, person ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) : nullptr, club, force);
}

std::int32_t TRANSFER_MANAGER::get_compensation_fee(const STAFF* person, const STAFF_CONTRACT* contract, const CLUB* club,
                                                    int force) const
{
    if (!person || !club) {
        REPORT_ERROR();
        return 0;
    }
    const DATABASE_TABLES& t = database_tables();
    // False for a null contract too, so the branches that test it first can read the contract
    // afterwards.
    const bool fixed = contract && contract->get_type() == contract_fixed_term;
    // Someone with both a player and a non-player record is treated as a player. Staff are settled
    // here, before the rules flag and `force` are looked at.
    if (!t.players.get(person->player) && t.non_players.get(person->non_player)) {
        if (!fixed) return 0;
        // The wage is weekly, so the fee is the pay still due: 700 days at 2000 gives 200000. The
        // product is formed in 64 bits and divided last, which avoids overflow and loses no part
        // weeks.
        const std::int64_t fee = days_left(*contract) * contract->wage / 7;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(fee, least_staff_compensation, most_staff_compensation));
    }
    // A nonzero `force` skips this branch and applies the older nation and age rules below even
    // when the new regulations are in force.
    if (new_fifa_rules_flag == 1 && !force) {
        if (!fixed) return 0;
        const std::int64_t remaining = days_left(*contract) * contract->wage / 7;
        const std::int64_t value = service<CONTRACT_RESPONSE_CALLS>().get_player_value(*person);
        // The mean of the pay still due and his value: 200000 and 1000000 give 600000.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>((remaining + value) / 2, 0, INT32_MAX));
    }
    if (!contract || contract->get_type() == contract_trial) return 0;
    const CLUB* own = t.clubs.get(contract->club);
    if (!own || own->nation < 0 || club->nation < 0) return 0;
    // His age is taken at the end of a fixed-term contract, not today: a player of 23 who turns 24
    // before it ends brings no fee under the home nations rule.
    const DATE reference = fixed ? DATE(contract->end_date) : game_state().today;
    const std::int32_t half_value = service<CONTRACT_RESPONSE_CALLS>().get_player_value(*person) / 2;
    // Moves within Sweden cost half his value at any age. The home nations rule needs him under
    // 24, but the two clubs may be in different home nations.
    if (SWEDEN >= 0 && own->nation == SWEDEN && club->nation == SWEDEN) return half_value;
    if (get_age_at_date(person, reference) < 24 && is_home_nation(own->nation) && is_home_nation(club->nation)) return half_value;
    return 0;
}

void TRANSFER_MANAGER::get_international_window(DATE* start, DATE* end) const
{
    const DATE d = game_state().today;
    const auto on = [&d](int day, int month, int year) {
        return DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month), static_cast<std::uint16_t>(year));
    };
    // Months count from 0 here, so 6 is July, 11 December and 0 January.
    const DATE july_1 = on(1, 6, d.year), july_31 = on(31, 6, d.year), december_15 = on(15, 11, d.year), january_15 = on(15, 0, d.year);
    // Inside a window the start stays today, since the days already gone are of no use to the
    // caller.
    DATE s = d;
    DATE e = d;
    // The order of the tests matters, as each relies on the ones before it. The winter window
    // crosses the new year and so needs two: 20 December runs to 15 January of the next year, 10
    // January to the 15th of this one. Outside the windows, 10 March gives the whole of July and 5
    // August gives 15 December to 15 January.
    if (!d.is_before(july_1) && !d.is_after(july_31)) e = july_31;
    else if (!d.is_before(december_15)) e = on(15, 0, d.year + 1);
    else if (!d.is_after(january_15)) e = january_15;
    else if (d.is_before(july_1)) s = july_1, e = july_31;
    else s = december_15, e = on(15, 0, d.year + 1);
    // Either pointer may be null when the caller wants just one end.
    if (start) *start = s;
    if (end) *end = e;
}

int TRANSFER_MANAGER::get_move_date(const TRANSFER_OFFER& offer, DATE* date)
{
    const DATABASE_TABLES& t = database_tables();
    const DATE today = game_state().today;
    const STAFF* person = t.staff.get(offer.player);
    const STAFF_CONTRACT* contract = person ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) : nullptr;
    // The low four bits hold the kind of deal; the higher bits must be masked off before
    // comparing.
    switch (offer.deal_kind & 0x0F) {
    case 0: *date = today; return 0;
    case 2: {
        const CLUB* club = person ? t.clubs.get(person->club) : nullptr;
        if (!club) {
            REPORT_ERROR();
            return 0;
        }
        // The move waits until a week after the club's season ends, or happens today when no
        // season end is known.
        DATE end = today;
        *date = service<LEAGUE_SERVICES>().get_club_season_end(*club, &end) ? end.add_days(7) : today;
        return 0;
    }
    case 3: {
        // He is free the day after his contract ends; if that day has already passed, the move is
        // dated today.
        const DATE after = contract ? DATE(contract->end_date).add_days(1) : today;
        *date = after.is_before(today) ? today : after;
        return 0;
    }
    case 5: get_international_window(date, nullptr); return 0;
    case 1:
    case 4: return get_first_allowed_date(offer, date);
    default: return 0;
    }
}

int TRANSFER_MANAGER::get_first_allowed_date(const TRANSFER_OFFER& offer, DATE* date)
{
    const DATABASE_TABLES& t = database_tables();
    DATE day = game_state().today;
    const STAFF* person = t.staff.get(offer.player);
    const STAFF_CONTRACT* contract = person ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) : nullptr;
    const int kind = offer.deal_kind & 0x0F;
    // For kind 4 the search starts at the end of his contract when that is still ahead, so no
    // earlier day can be returned.
    if (kind == 4 && contract && DATE(contract->end_date).is_after(day)) day = contract->end_date;
    const CLUB* buyer = t.clubs.get(offer.buying_club);
    const CLUB* seller = person ? t.clubs.get(person->club) : nullptr;
    TRANSFER_RULES* buying_rules = buyer ? find_nation_rules(buyer->nation) : nullptr;
    TRANSFER_RULES* selling_rules = seller ? find_nation_rules(seller->nation) : nullptr;
    if (kind == 5) {
        get_international_window(&day, nullptr);
        std::int16_t code = 0;
        *date = day;
        // Only the selling club's rules are asked here, and only for the first day of the window.
        // Refusal code 9 is let through.
        if (selling_rules && seller && !selling_rules->can_buy(offer, *seller, day, &code) && code != 9) return code;
        return 0;
    }
    // The rules of the nations are not consulted for anyone without a player record: the starting
    // day stands.
    if (!person || !t.players.get(person->player)) {
        *date = day;
        return 0;
    }
    int first_code = 0;
    // Tries one day at a time, 365 in all with the starting day, and stops at the first that
    // passes every check.
    for (int step = 0; step < 365; ++step, day = day.add_days(1)) {
        std::int16_t code = 0;
        if (buying_rules && buyer && !buying_rules->can_buy(offer, *buyer, day, &code)) {
            // Code 9 just means trying the next day and is not remembered. Of the other codes the
            // first is kept for the caller.
            if (code != 9) {
                if (first_code == 0) first_code = code;
                // These four refusals end the search at once, without trying later days.
                if (code == 17 || code == 20 || code == 21 || code == 31) return code;
            }
            continue;
        }
        // In a part exchange the selling club takes players in as well, so its own rules must
        // allow the same day that suits the buyer.
        if (offer.part_exchange_size() > 0 && selling_rules && seller && !selling_rules->can_buy(offer, *seller, day, &code)) {
            if (code != 9 && first_code == 0) first_code = code;
            continue;
        }
        *date = day;
        return 0;
    }
    // The earliest refusal other than 9 is reported, whatever later days answered.
    return first_code;
}

void TRANSFER_MANAGER::get_next_open_window_date(const CLUB& club, DATE* date) const
{
    TRANSFER_RULES* rules = find_nation_rules(club.nation);
    DATE day = game_state().today;
    // Today counts as the first day, so 366 days are looked at. A nation without rules has no
    // windows to wait for and gets today.
    for (int step = 0; step <= 365; ++step, day = day.add_days(1))
        if (!rules || rules->find_open_window(day)) {
            *date = day;
            return;
        }
    // No window within a year is reported as an error, and today is given so that the caller still
    // has a usable date.
    REPORT_ERROR();
    *date = game_state().today;
}
