// The contract a person holds at his club when the contract table is built: terms from his database
// record when it carries a plausible wage, else estimated ones; clauses and bonuses from his reputation,
// personality and positions and from the club's league.
#include <algorithm>
#include <cstdint>

#include "base/random.h"
#include "code/contract/contract_context.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/database/squad_checks.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"

using namespace contract_detail;

namespace {

// The year of the start date given to a person who joins his club on the first day or later, before the
// game has reached its start date: the year before the game's start.
std::uint16_t default_start_year() { return static_cast<std::uint16_t>(game_start().year - 1); }

DATE with_year(DATE date, int year)
{
    // Days of the year count from 0, so the last is 364, or 365 in a leap year. Without the limit,
    // the last day of a leap year would have no counterpart in a common one. The day number is
    // kept, so dates after February can shift by one calendar day.
    const int last = is_leap_year(year) ? 365 : 364;
    return DATE::DATE_from_day_of_year(static_cast<std::int16_t>(std::min<int>(date.day, last)),
                                       static_cast<std::uint16_t>(year));
}

int current_reputation(const STAFF& person)
{
    if (const PLAYER* player = player_of(person)) return player->current_reputation;
    if (const NON_PLAYER* non_player = non_player_of(person)) return non_player->current_reputation;
    return 0;
}

std::int32_t at_least(std::int64_t fee, std::int64_t floor)
{
    // The sum is done in 64 bits and then brought into the range 0 to INT32_MAX, so a high value
    // cannot overflow the stored fee.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::max(fee, floor), 0, INT32_MAX));
}

std::int32_t draw_share(std::int64_t value, int divisor)
{
    return random_number(static_cast<std::int32_t>(std::clamp<std::int64_t>(value / divisor, 0, INT32_MAX)));
}

}  // namespace

void STAFF_CONTRACT::initialise(const STAFF& who, std::int32_t value)
{
    // Earlier state is reset before the club is looked up, so it is cleared even for a person who
    // turns out to have none. The part-time flag is set again at the end if the club calls for it.
    type_flags &= static_cast<std::uint8_t>(~contract_part_time);
    leaving_agreed = 0;
    future_transfer_offer = -1;
    reserved = 0;
    set_squad_status(2);
    squad_number = 0;
    signing_on_fee = 0;
    contentment = 0;
    grievances = 0;
    upset_flags = 0;
    missed_match_run = 0;
    played_match_run = 0;
    // This replaces the whole set of flags, so an earlier listing or transfer request is gone too.
    listing_flags = contract_automatic_price;
    clear_staff_linked_person_slots(&who);

    CLUB* k = db().clubs.get(who.club);
    if (k) {
        const int language = language_level_at(who, *k);
        if (language >= 0) set_language(std::min(10, language));
        int is_parent = 0;
        CLUB* partner = get_affiliated_club(k, &is_parent, 1);
        // From here on the club id, status, reputation and division are the partner's, while the
        // language above was judged at the person's own club.
        if (partner && !is_parent) k = partner;
    }
    // A negative value means none is known yet. It also rules out the wage from the record, so the
    // estimate is used.
    const bool value_given = value >= 0;
    const std::int64_t v = value_given ? value : 0;  // the player valuation comes later: 0 until then
    if (!k) {
        set_type(contract_expired);
        return;
    }

    club = k->id;
    // The figure e is the bar that reputation must clear for release clauses: club reputation 5500
    // gives 12, while at status 2 it stays between 1 and 4. Caps raise it by 1 to 4, as with
    // standing 8 and 10 caps: 80 / 32, cut to 2.
    int e = k->professional_status == 2 ? std::clamp(k->reputation / 500, 1, 4) : k->reputation / 500 + 1;
    if (who.international_caps != 0) {
        int g = 1;
        if (const NATION* nation = nation_of(who.nation)) {
            g = static_cast<int>(nation->standing * who.international_caps * 0.25 * 0.125);
            if (g > 4) g = 4;
            if (g == 0) g = 1;
        }
        e += g;
    }

    const int u = current_reputation(who);
    const std::int32_t d = who.unnamed_78;
    const PLAYER* player = player_of(who);
    const DATE now = today();
    const DATE joined = who.club_joined;
    std::int32_t a;
    // The recorded wage counts as plausible up to 15 times current reputation, so reputation 4000
    // accepts up to 60000. The product is taken in 64 bits.
    if (value_given && d != 0 && static_cast<std::int64_t>(d) <= 15LL * u) {
        set_type(contract_fixed_term);
        const int y = now.subtract_date(joined).year;
        const int age = who.age;
        // Someone long at the club gets a later start than his joining date, and the first
        // matching case decides. Five years after joining, a man of 22 starts two years back and
        // one of 27 three years back; after three years the one of 27 keeps his joining date.
        DATE start = joined;
        if ((d > 32500 && y >= 2) || (d > 21250 && player && player->defender_rating == 20))
            start = with_year(joined, game_start().year);
        else if ((age < 24 || age > 29) && y >= 3) start = with_year(joined, now.year - 2);
        else if (y >= 4) start = with_year(joined, now.year - 3);
        start_date = start;
        end_date = DATE(who.contract_end);
        wage = d;
        a = d;
    } else {
        const float w = estimate_wage_demand(who, k, 0, 255, 11, 0);
        a = static_cast<std::int32_t>(w);
        // Once the game is past its start date, the joining date and recorded end are ignored: the
        // contract runs from today into next year.
        if (game_start() < now) {
            start_date = now;
            end_date = with_year(now, now.year + 1);
            initial_wage = 0;
        } else {
            if (joined < now) {
                DATE start = joined;
                if (now.subtract_date(joined).year >= 3) start = with_year(joined, now.year - 1);
                start_date = start;
            } else {
                start_date = DATE::DATE_from_dmy(10, 6, default_start_year());
            }
            end_date = DATE(who.contract_end);
        }
        set_type(contract_fixed_term);
        signing_on_fee = 0;
        wage = a;  // the computed weekly wage, so every reader sees a wage
    }

    minimum_release_fee = 0;
    release_clauses[clause_manager_job] = 0;
    release_clauses[clause_minimum_fee] = 0;
    if (player) {
        const int ambition = who.personal_87, loyalty = who.personal_89[0];
        const int professionalism = who.personal_89[2], determination = who.determination;
        const bool plays = who.club_job == 11;
        const LEAGUE_SERVICES& leagues = service<LEAGUE_SERVICES>();
        auto hold = [&](int type, std::int32_t fee, bool with_fee) {
            // All clauses share one minimum_release_fee, so the last one held with a fee decides
            // it, in the order non-promotion, non-playing, relegation. Reordering the blocks below
            // would change fees.
            release_clauses[type] = clause_held;
            release_clauses[clause_minimum_fee] = 0;
            if (with_fee) minimum_release_fee = fee;
        };
        // There is no random draw here, so the same person always gets the same answer for the
        // same figures. Aged 34 with traits adding to 37, id 9 gives 80 and passes, while id 12
        // gives 73 and does not.
        const bool manager_job = non_player_of(who) != nullptr ||
                                 (who.age >= 33 && u > 3250 && who.id % 3 == 0 &&
                                           professionalism + determination + ambition + who.id % 10 + who.age > 73);
        if (manager_job) hold(clause_manager_job, 0, false);
        release_clauses[clause_non_promotion] = 0;
        if (plays && u > 2750) {
            // Reputation 6000, a draw of 10, ambition 15 and loyalty 5 give 120 + 10 + 30 - 15 =
            // 145, which clears 12 * e up to an e of 12.
            const int r = random_number(20);
            if (u / 50 + r + 2 * ambition - 3 * loyalty > 12 * e && leagues.has_promotion_places(k->division))
                hold(clause_non_promotion, at_least(v + draw_share(v, 4), 250000), true);
        }
        release_clauses[clause_non_playing] = 0;
        if (plays && u > 6500) {
            const int r = random_number(20);
            if (u / 50 - 4 * loyalty - r > 14 * e) {
                const std::int64_t w = v + draw_share(v, 4);
                // The fee comes to at least three times w: 1,000,000 gives 3,000,000. Below about
                // 143,000 the second term is the larger.
                std::int64_t extra = static_cast<std::int64_t>(std::max(2.0 * w, 0.95 * w + 150000));
                // Growth slows past 12,000,000 without a real jump, since that amount maps to
                // 12,020,000. A w of 10,000,000 turns 20,000,000 extra into 13,700,000.
                if (extra > 12000000) extra = static_cast<std::int64_t>(extra * 0.21 + 9500000);
                hold(clause_non_playing, at_least(w + extra, 250000), true);
            }
        }
        release_clauses[clause_relegation] = 0;
        if (plays && u > 1750) {
            const int r = random_number(20);
            if (u / 50 - 2 * loyalty + 3 * ambition - r > 10 * e && leagues.has_relegation_places(k->division)) {
                // The floor of 50,000 comes before the cuts, so an ambitious player with loyalty
                // under 5 can end at 25,000.
                double f = static_cast<double>(std::max<std::int64_t>(v - draw_share(v, 2), 50000));
                if (ambition > 10) f *= loyalty >= 5 ? 0.75 : 0.5;
                else if (loyalty < 15) f *= 0.85;
                hold(clause_relegation, at_least(static_cast<std::int64_t>(f), 0), true);
            }
        }
        // Each call draws afresh, so goal and assist bonuses can differ. A wage of 4000 gives 200,
        // less a draw on 100, plus 25. A stored -1 stands for no bonus.
        auto bonus = [&] { return a / 20 - random_number(a / 40) + 25; };
        bonuses[bonus_goal] = player->striker_rating >= 15 ? bonus() : -1;
        bonuses[bonus_assist] = player->midfielder_rating >= 15 || player->attacking_midfielder_rating >= 15 ||
                                        player->striker_rating >= 15
                                    ? bonus()
                                    : -1;
        bonuses[bonus_clean_sheet] = player->goalkeeper_rating == 20 ? bonus() : -1;
    } else {
        for (int i = 0; i < clause_count; ++i) release_clauses[i] = 0;
        for (int i = 0; i < bonus_count; ++i) bonuses[i] = -1;
        minimum_release_fee = 0;
    }
    if (k->professional_status == 2) type_flags |= contract_part_time;
    // This must follow the blocks above, as it wipes the clauses, bonuses and fee they set; the
    // wage and dates stay.
    if (k->professional_status == 3) {
        for (int i = 0; i < clause_count; ++i) release_clauses[i] = 0;
        for (int i = 0; i < bonus_count; ++i) bonuses[i] = -1;
        minimum_release_fee = 0;
    }
}
