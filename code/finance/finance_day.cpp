// The daily pass: weekly wages and merchandising, season tickets, the bounds of small clubs, the month end
// and the relocations.
#include <algorithm>
#include <cstring>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/preferences.h"
#include "code/finance/finance.h"
#include "code/finance/finance_internal.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/contracts.h"
#include "code/services/finance_calls.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

using namespace finance_detail;

namespace {

// Carries the accounts through each day of the game. Clubs with full accounts book wages and
// merchandising once a week and sell season tickets ahead of the season, while the others merely
// have their balance held within limits. A second pass, after all weekly bookings, either closes
// the month or gives clubs in crisis a chance of a board event. The month end books upkeep,
// interest and general income and costs before it rolls the totals. Season-ticket sales build on
// counters kept in the record from week to week.
constexpr float take_up[9] = {0.5f, 0.2f, 0.15f, 0.1f, 0.5f, 0.2f, 0.1f, 0.05f, 0.01f};

bool running(std::int32_t comp) { return comp >= 0 && get_comp_object(comp) != nullptr; }
// A club without a nation counts as not chosen.
bool chosen(const CLUB* club)
{
    const NATION* nation = nation_of(club);
    return nation && nation->selection_flags != 0;
}

const FINANCE_WORLD_SERVICES& world() { return service<FINANCE_WORLD_SERVICES>(); }

// The season-ticket and merchandising multiplier of a few clubs.
std::int64_t ticket_multiplier(const CLUB* club, std::int64_t v)
{
    // The first match wins, so a club in this division gets 1.25 whatever follows. The test for >=
    // 0 keeps a club with no division from matching a negative constant.
    if (club->division >= 0 && club->division == ITALIAN_SERIE_A) return trunc_of(v * 1.25);
    if (is_named(club, CHELSEA)) return trunc_of(v * 1.5);
    if (is_named(club, ARSENAL)) return trunc_of(v * 1.3);
    if (is_named(club, EVERTON)) return trunc_of(v * 0.75);
    if (is_named(club, LIVERPOOL)) return trunc_of(v * 0.9);
    if (is_named(club, TOTTENHAM_HOTSPUR)) return trunc_of(v * 1.3);
    if (is_of(club, GERMANY)) return trunc_of(v * 1.2);
    return v;
}

// Works through set_balance, so these corrections leave the month and year totals alone. Status 2
// allows 250000 either way above reputation 2500 and 25000 otherwise.
void hold_within_bounds(FINANCE& finance, const CLUB* club, CLUB_FINANCE* record)
{
    const std::int64_t b = record->balance;
    std::int64_t low, high;
    if (club->professional_status == 2) {
        low = club->reputation > 2500 ? -250000 : -25000;
        high = -low;
    } else if (club->professional_status == 3) {
        low = -10000;
        high = 2500;
    } else {
        // Past the limit the balance is either held there or, when the draw gives 0, thrown to the
        // other side of zero: 3000000 becomes 2250000 or -175000.
        if (b < -2250000) finance.set_balance(record, random_number(5) == 0 ? 175000 : -2250000);
        else if (b > 2250000) finance.set_balance(record, random_number(5) == 0 ? -175000 : 2250000);
        return;
    }
    finance.set_balance(record, std::clamp(b, low, high));
}

}  // namespace

// In a chosen nation, clubs of A_LOWER_DIVISION count only when season_end is set. In other
// nations only clubs with reputation 5000 or more do.
bool FINANCE::has_full_accounts(const CLUB* club, bool season_end)
{
    if (!club || club->division < 0 || !nation_of(club)) return false;
    if (chosen(club)) return season_end || club->division != A_LOWER_DIVISION;
    return club->reputation >= 5000;
}

void FINANCE::news(std::int32_t type, const CLUB* club, std::initializer_list<std::int32_t> fields, bool nation_wide)
{
    NEWS* store = get_news();
    if (!store || !club) return;
    NEWS_ITEM item(type);
    int index = 0;
    // Values go into the item's fields in list order from 0, so the order at the call decides
    // their meaning for that news type.
    for (std::int32_t value : fields) item.set_field(index++, value);
    if (nation_wide && nation_of(club)) store->send_to_nation_managers(&item, nation_of(club));
    else store->send_to_club_manager(&item, club);
}

void FINANCE::process_day(const DATE& today)
{
    if (today < game_state().game_start_date) return;
    // Both ids are tested because a club constant can be negative. On this one day the moves come
    // before the bookings, which then use the new grounds.
    if (today == DATE::DATE_from_dmy(16, 5, static_cast<std::uint16_t>(finance_relocation_year)) &&
        BRIGHTON_AND_HOVE_ALBION >= 0 && EVERTON >= 0) {
        relocate(db().clubs.get(BRIGHTON_AND_HOVE_ALBION), "Falmer", 6, false, today);
        relocate(db().clubs.get(EVERTON), "Kings Do", 8, true, today);
    }
    const bool sunday = today.get_weekday() == 6;
    for (CLUB& club : db().clubs.counted()) {
        // Ends the loop rather than skipping, which needs the national teams to stand last in the
        // table.
        if (is_national_team(&club)) break;
        if (!nation_of(&club)) continue;
        CLUB_FINANCE* record = get_record(club.id);
        if (has_full_accounts(&club)) {
            if (!sunday) continue;
            // Budgets are set while the balance still includes the money for this week's wages.
            calculate_budgets(record);
            book(record, FINANCE_CATEGORY::wages, record->wage_bill);
            add_merchandising(&club);
            int past_first = 0;
            if (days_to_season_start(&club, &past_first) != 0) {
                sell_season_tickets(record, past_first);
            } else {
                // Outside the selling window both counters go back to zero, so the next sale
                // starts with no holders and at the first campaign.
                record->season_ticket_holders = 0;
                record->season_ticket_campaigns = 0;
            }
        } else {
            hold_within_bounds(*this, &club, record);
        }
    }
    // The month ends today when tomorrow falls in another month, which needs no table of month
    // lengths or leap years.
    const bool month_end_today = today.add_days(1).get_month() != today.get_month();
    for (CLUB& club : db().clubs.counted()) {
        if (is_national_team(&club)) break;
        if (!has_full_accounts(&club)) continue;
        if (month_end_today) {
            // B clubs of an affiliation skip the month end altogether, so their monthly totals are
            // not rolled here.
            if (is_affiliated_b_club(&club)) continue;
            month_end(&club);
        } else {
            if (club.reputation < 4250 && !running(club.division)) continue;
            const CLUB_FINANCE* record = get_record(club.id);
            if (record->crisis_level == 1 || record->crisis_level == 2) {
                // Clubs with higher reputation draw from a smaller range and so meet events more
                // often: reputation 6000 gives a bound of 20, and from 8500 upward it is 10. The
                // flag is 1 only when the draw is 0.
                const std::int32_t bound = std::max((11000 - club.reputation) / 250, 10);
                process_financial_events(&club, random_number(bound) == 0 ? 1 : 0);
            }
        }
    }
}

// The order matters: interest is taken on the balance left by the steps before it, and the totals
// roll only after the last booking. The club must have a record, as none of the steps tests for
// null.
void FINANCE::month_end(CLUB* club)
{
    CLUB_FINANCE* record = get_record(club->id);
    const std::int64_t R = club->reputation;
    const CHAIRMAN chairman = chairman_of(club);
    // a. Unrest under receivers.
    if (get_financial_state(record) == FINANCE_BANKRUPT && random_greater(static_cast<std::int32_t>(R), 20000)) {
        world().report_financial_trouble(*club);
        const STAFF* manager = db().staff.get(club->manager);
        for (int i = 0; i < 50; ++i) {
            const STAFF* person = db().staff.get(club->squad[i]);
            if (!person) continue;
            const PLAYER* player = db().players.get(person->player);
            const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(*person, *club);
            if (!player || !contract) continue;
            const int status = contract->get_squad_status();
            // Players already listed for transfer are passed over, as are those with squad status
            // 7.
            if (status == 7 || is_transfer_listed(person, club)) continue;
            const int age = person->age;
            const int cr = player->current_reputation;
            // s is the tendency to complain, starting from age. From 24 to 32 it is 10, or 5 for a
            // player of status 1 to 3 with reputation above 3250 that is also below 4750 or below
            // the club's.
            int s;
            if (age < 21) s = 15;
            else if (age < 24) s = 13;
            else if (age > 32) s = 11;
            else s = (status >= 1 && status <= 3 && cr > 3250 && (cr < 4750 || cr < R)) ? 5 : 10;
            const int ambition = person->personal_87, loyalty = person->personal_89[0];
            const int pressure = person->personal_89[1], professionalism = person->personal_89[2];
            // Disloyalty counts only for the ambitious. A base of 5 with ambition 17 and loyalty 8
            // gives 5 + 13 = 18, and a pressure value of 10 brings it down to 8.
            if (ambition > 15) {
                s += 21 - loyalty;
                if (manager && is_disliked_staff_of(manager, person)) s += 20 - professionalism;
            }
            // Half the loyalty comes off, with the fraction dropped: loyalty 9 takes away 4.
            if (manager && is_favourite_staff_of(manager, person)) s += static_cast<int>(-0.5 * loyalty);
            if (cr > 5750 && ambition < 10) s -= 3;
            s -= pressure;
            if (random_greater(s, 20)) world().add_grievances(*person, *club, 0x400000);
        }
    }
    const STADIUM* stadium = db().stadiums.get(club->stadium);
    // b. Stadium upkeep.
    if (stadium) {
        std::int64_t upkeep = 0;
        if (stadium->retractable_roof) upkeep += 12500;
        if (stadium->undersoil_heating) upkeep += R > 4500 ? 12500 : 7500;
        if (upkeep) book(record, FINANCE_CATEGORY::ground_maintenance, upkeep);
    }
    // c. Training ground.
    const std::int64_t L = club->training_facilities;
    std::int64_t training;
    // Cost climbs faster at each band: level 10 costs 8000 and level 18 costs 24000. Level 20
    // costs 32000, or 40000 for a club of reputation 6250 or more.
    if (L < 6) training = 400 * L;
    else if (L < 16) training = 1000 * (L - 2);
    else if (L >= 20 && R >= 6250) training = 40000;
    else training = 4000 * (L - 12);
    book(record, FINANCE_CATEGORY::ground_maintenance, training);
    // d. Takings of a division that is not played.
    if (!running(club->division))
        book(record, FINANCE_CATEGORY::gate_receipts, trunc_of(R * static_cast<double>(club->average_attendance) * 0.005));
    // e. Interest.
    const std::int64_t b = record->balance;
    if (b > 0) book(record, FINANCE_CATEGORY::interest_received, trunc_of(b * 0.0025));
    else if (b > -1000 * R) book(record, FINANCE_CATEGORY::interest_paid, trunc_of(-b * 0.012));
    else if (b > -2500 * R) book(record, FINANCE_CATEGORY::interest_paid, trunc_of(-b * 0.018));
    else book(record, FINANCE_CATEGORY::interest_paid, trunc_of(-b * 0.024));
    // f. Other expenditure.
    double u;
    if (chairman.data) {
        const int a = chairman.thrift();
        // Thrift narrows the draw: 11 gives a factor from 1.51 to 3.5, while 21 would give 1.51 to
        // 2.5. A thriftier chairman also makes the doubling below rarer.
        u = (random_number((31 - a) * 10) + 1) * 0.01 + 1.5;
        if (random_number(a + 1) == 0) u *= 2;
    } else {
        u = (random_number(150) + 1) * 0.01 + 1.5;
        if (random_number(11) == 0) u *= 2;
    }
    const bool professional = club->professional_status == 1;
    book(record, FINANCE_CATEGORY::other_expenditure,
         professional ? trunc_of((R + 125) * u) : trunc_of((R + 50) * u * 0.25));
    // g. Other income.
    const double f = chairman.data ? (random_number(10 * chairman.thrift()) + 1) * 0.01 + 1.5
                                   : (random_number(100) + 1) * 0.01 + 1.5;
    const double r2 = static_cast<double>(R * R);
    // The two formulas meet at reputation 5000, where each gives 5050 before f. Below that the
    // squared term falls away faster, to 3250 at reputation 4000.
    book(record, FINANCE_CATEGORY::other_income,
         professional && R >= 5000 ? trunc_of((R + 50) * f) : trunc_of((r2 * 0.0002 + 50) * f));
    // h. Investors of a listed club.
    if (club->finance_class) {
        // g runs from 0.76 to 1.75.
        const double g = (random_number(100) + 1) * 0.01 + 0.75;
        book(record, FINANCE_CATEGORY::investments, R > 5000 ? trunc_of(g * R) : trunc_of(g * (r2 * 0.0002 + 50)));
    }
    // i. Ground costs.
    double x;
    double factor;
    if (professional) {
        if (!stadium) x = 2500;
        else if (!club->owns_stadium) x = trunc_of(stadium->capacity * 1.5);
        else {
            const std::int64_t c = stadium->capacity;
            static constexpr double table[6][3] = {{1.425, 1.325, 1.375}, {1.375, 1.275, 1.325}, {1.325, 1.225, 1.275},
                                                   {1.125, 0.975, 1.025}, {1.0, 0.85, 0.9},       {0.875, 0.725, 0.775}};
            // Rows go from the largest grounds to the smallest and columns by crisis level. An
            // owned ground of 30000 at level 1 costs 30000 * 1.225 = 36750, and reputation 6000
            // raises that to 45937.
            const int row = c > 70000 ? 0 : c > 50000 ? 1 : c > 27500 ? 2 : c > 21000 ? 3 : c > 10000 ? 4 : 5;
            // Holds the level to the three columns of the table, so the lookup stays inside it.
            const int level = std::clamp<int>(record->crisis_level, 0, 2);
            x = static_cast<double>(trunc_of(c * table[row][level]));
            if (is_of(club, GERMANY)) x = static_cast<double>(trunc_of(x * 0.8));
            if (R > 7250) x = static_cast<double>(trunc_of(x * 1.35));
            else if (R > 5750) x = static_cast<double>(trunc_of(x * 1.25));
            else if (R > 4250) x = static_cast<double>(trunc_of(x * 1.15));
            else if (R > 1250) x = static_cast<double>(trunc_of(x * 1.05));
        }
        factor = (random_number(25) + 1) * 0.01 + 0.75;
    } else {
        if (!stadium) x = 1000;
        else if (!club->owns_stadium) x = stadium->capacity;
        else x = static_cast<double>(trunc_of(stadium->capacity * (record->crisis_level == 1 ? 0.45 : 0.5)));
        // Above 750 only a tenth counts. An owned ground of 4000 outside a crisis gives 2000,
        // which becomes 750 + 125 = 875.
        if (x > 750) x = 750 + static_cast<double>(trunc_of(0.1 * (x - 750)));
        factor = (random_number(25) + 1) * 0.01 + 0.6;
    }
    book(record, FINANCE_CATEGORY::ground_maintenance, trunc_of(factor * x));
    // j. The board.
    process_financial_events(club, 1);
    // k. The month's totals roll.
    roll_month(record);
}

// Attendance and reputation come from the club itself, but the money goes to the record from
// get_club_finance, which can be a partner's.
void FINANCE::add_merchandising(CLUB* club)
{
    CLUB_FINANCE* record = get_club_finance(club);
    if (!record) return;
    const std::int64_t R = club->reputation;
    const CHAIRMAN chairman = chairman_of(club);
    double rate;
    if (chairman.data) {
        // Thrift lifts the club towards a better rate and renting pulls it down. Reputation 5200
        // with thrift 15 gives 5575 and the top rate; without its own stadium it is 3623 and the
        // lowest.
        std::int64_t k = R + 25 * chairman.thrift();
        if (!club->owns_stadium) k = trunc_of(k * 0.65);
        rate = k > 5500 ? 0.000575 : (k > 4000 ? 0.000375 : 0.000125);
    } else {
        const bool japan = is_of(club, JAPAN);
        if (R > 5250) rate = japan ? 0.000675 : 0.000575;
        else if (R > 3750) rate = japan ? 0.000575 : 0.000375;
        else rate = japan ? 0.000375 : 0.000125;
    }
    const std::int64_t m = trunc_of(static_cast<double>(club->average_attendance) * static_cast<double>(R) * rate);
    // The draw varies the sum between 95 and 105 percent. An attendance of 30000, reputation 5200
    // and the top rate give 89700 before it.
    book(record, FINANCE_CATEGORY::merchandising, trunc_of((random_number(11) + 95) * m * 0.01));
}

// 0 stands for a closed window, a season already begun and a failed lookup alike. The flag is
// filled whenever the key nation is found, even if the result is 0.
int FINANCE::days_to_season_start(const CLUB* club, int* past_first_season)
{
    if (past_first_season) *past_first_season = 0;
    const int index = club ? get_club_key_nation(club) : -1;
    if (index < 0 || index >= 35) {
        REPORT_ERROR();
        return 0;
    }
    const KEY_NATION& entry = get_key_nation(index);
    const DATE today = game_state().today;
    const DATE start = entry.season_start;
    const int threshold = entry.spans_new_year ? finance_span_threshold_year : game_state().game_start_date.year + 1;
    if (past_first_season) *past_first_season = today.year >= threshold ? 1 : 0;
    const int m = today.get_month();
    const int s = entry.start_rule.month;
    // The window: the start month and the two months before it, across the year end.
    const int before = ((s - m) % 12 + 12) % 12;
    const bool open = before <= 2;
    if (open && start > today) return start.days_since(today);
    return 0;
}

// Each call is one campaign that sells part of the gap between the present holders and a target.
// The target moves with confidence, attendance and reputation, and stops at 87.5 percent of the
// ground.
void FINANCE::sell_season_tickets(CLUB_FINANCE* record, int book_flag)
{
    if (!record) return;
    CLUB* club = db().clubs.get(record->club_id);
    if (!club) return;
    const std::int64_t R = club->reputation;
    STADIUM* stadium = db().stadiums.get(club->stadium);
    // A very small ground is enlarged for good before the target is worked out: 1000 places become
    // 2000 at reputation 800, and never fewer than 1500.
    if (stadium && stadium->capacity < 1500) stadium->capacity = std::max<std::int32_t>(trunc32(2.5 * R), 1500);
    const double x = std::max(world().get_board_confidence(*club) * 0.0001, 0.15);
    // With confidence 5000 and attendance 20000 this is 10000. Reputation 5000 lifts it to 12500,
    // and a ground of 12000 then holds the target to 10500.
    const std::int64_t y = trunc_of(club->average_attendance * x);
    const std::int64_t e = trunc_of(y * std::max(R * 0.00025, 0.5));
    const double room = stadium ? 0.875 * stadium->capacity : 1250.0;
    const std::int64_t g = trunc_of(std::min(static_cast<double>(e), room));
    // Leaving here does not advance the campaign counter, so a sold-out club keeps its place in
    // the take-up table.
    if (g == 0 || record->season_ticket_holders >= g) return;
    record->season_ticket_campaigns = static_cast<std::int8_t>(std::min(record->season_ticket_campaigns + 1, 8));
    // The counter was raised just before, so the first sale after a reset uses take_up[1]: 20
    // percent of a gap of 10500 is 2100. From the eighth campaign on the rate stays at 1 percent.
    std::int64_t o = trunc_of((g - record->season_ticket_holders) * take_up[record->season_ticket_campaigns]);
    o = (random_number(11) + 95) * o / 100;
    record->season_ticket_holders = static_cast<std::int32_t>(record->season_ticket_holders + o);
    // The price per ticket grows with reputation: at 5000 it is 14 * 20 = 280, so 2100 tickets
    // bring 588000 before the economy and club multipliers.
    std::int64_t v = o * trunc_of((R * 0.002 + 4) * 20);
    // The capacity test guards the division below against an empty ground and against the negative
    // capacities that relocate sets.
    const double full = stadium && stadium->capacity > 0 ? 0.875 * stadium->capacity : 1250.0;
    record->season_ticket_fraction = static_cast<float>(std::min(record->season_ticket_holders / full, 0.875));
    const int level = nation_of(club) ? economy_level(club) : 3;
    if (level == 2) v /= 4;
    else if (level == 3) v /= 10;
    v = ticket_multiplier(club, v);
    // The flag decides only about the ticket money. Holders, fraction and merchandising are
    // updated either way.
    if (book_flag) book(record, FINANCE_CATEGORY::season_tickets, v);
    book(record, FINANCE_CATEGORY::merchandising,
         trunc_of(((random_sum(static_cast<std::int32_t>(R), static_cast<std::int32_t>(R)) + 1) * 0.001 + 1) * o));
}

void FINANCE::relocate(CLUB* club, const char* prefix, std::size_t length, bool everton, const DATE& today)
{
    (void)today;
    if (!club) return;
    STADIUM* target = nullptr;
    for (STADIUM& stadium : db().stadiums.counted()) {
        if (std::strncmp(stadium.name, prefix, length) != 0) continue;
        // A ground out of use carries its capacity as a negative number, so this accepts only one
        // that is waiting to open with more than 10000 places.
        if (everton && stadium.capacity >= -10000) continue;
        target = &stadium;
        break;
    }
    // A club already at the target is left alone, so a repeated call cannot raise its attendance
    // twice.
    if (!target || target->id == club->stadium) return;
    const std::int64_t R = club->reputation;
    // Adds to the average and then applies a minimum: 16000 plus 5000 is 21000, which a minimum of
    // 22500 lifts to 22500.
    auto grow = [club](std::int32_t by, std::int32_t minimum) {
        club->average_attendance = std::max(club->average_attendance + by, minimum);
    };
    if (everton) {
        // Flipping the signs closes the old ground and opens the new one. The old one is found
        // through club->stadium, so this has to come before that field changes.
        if (STADIUM* old = db().stadiums.get(club->stadium)) old->capacity = -old->capacity;
        if (target->capacity < 0) target->capacity = -target->capacity;
        if (R > 6750) grow(7500, 35000);
        else if (R > 5250) grow(5000, 22500);
        else grow(2750, 17750);
        club->lowest_attendance = 4250;
        club->highest_attendance = 55000;
    } else {
        if (R > 3000) grow(2750, 12500);
        else if (R > 1500) grow(1750, 7500);
        else grow(1250, 5750);
        club->lowest_attendance = 3750;
        club->highest_attendance = 30000;
    }
    club->stadium = target->id;
    club->owns_stadium = 1;
    news(6015, club, {club->id, target->city, target->id});
    // Fixtures move after the club has its new stadium, and the id is passed along with it.
    world().move_home_fixtures(*club, target->id);
}
