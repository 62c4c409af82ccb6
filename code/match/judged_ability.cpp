/*
 * Works out what a judge makes of a player's ability, and how strong a player's claim to the
 * captaincy is. Both judged figures start from a seed summed from the game, person and judge ids,
 * turn reputation into a rough estimate, and let judged_figure blend that with a distorted true
 * figure. No random draw is made, so equal inputs give equal answers. The captain's rating uses
 * none of this: it adds up influence, standing, contract and time served, then scales the sum by
 * age and two personal figures.
 */
#include "code/match/judged_ability.h"

#include <algorithm>

#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_player.h"
#include "code/services/contracts.h"
#include "code/services/matches.h"
#include "code/services/service_slot.h"

namespace {

// The judged figure from the seed (the game, the person and the judge), the reputation's part, the judge's
// record (with his judging figure, scaled by his ability) and the true figure.
std::int16_t judged_figure(std::uint32_t s, int c, bool has_record, int judging, int truth)
{
    // g is the sharpness of the judgement, at most 20, and 1 without a record. One seed in ten
    // uses 20 in place of the judging figure, so a poor judge is sometimes sharp.
    int g = 1;
    if (has_record) {
        float x = static_cast<float>(s % 101) * 0.01f;
        if (s % 10 == 0) {
            x = 20 * x;
        } else {
            x *= judging;
        }
        g = std::min(static_cast<int>(x + 0.5f), 20);
    }
    // The error runs from g - 21 to 20 - g. With seed 57 and judging 15, x is 8.55, g is 9 and the
    // error 9 + 9 - 21 = -3. The weight w is then 14, so a truth of 120 and a c of 100 give (14 *
    // 117 + 6 * 100) / 20 = 111.
    const int e = g + static_cast<int>(s % static_cast<std::uint32_t>(2 * (21 - g))) - 21;
    const int w = g / 2 + 10;
    return static_cast<std::int16_t>((w * (truth + e) + (20 - w) * c) / 20);
}

std::uint32_t judged_seed(const STAFF& person, std::uint32_t judge)
{
    return static_cast<std::uint32_t>(game_state().unique_game_id) + static_cast<std::uint32_t>(person.id) + judge;
}

// The reputation's part of a judged potential: a fiftieth of it, less the square of the years past his peak.
int potential_reputation_part(const STAFF& person, const PLAYER& p, int reputation)
{
    int c = reputation / 50;
    // An outfield player of 27 with reputation 5000 gets 100 - 16 = 84. Far past the peak the
    // result can go below zero.
    const int f = person.age - (p.goalkeeper_rating == 20 ? 26 : 23);
    if (f > 0) c -= f * f;
    return c;
}

}  // namespace

std::int16_t get_judged_ability(const STAFF* judge, const STAFF* person, const CLUB* club, int mode,
                                std::int16_t reputation)
{
    DATABASE_TABLES& db = database_tables();
    const PLAYER* player = person ? db.players.get(person->player) : nullptr;
    if (!player) return 0;
    const PLAYER p = *player;
    // Worked unsigned, so a large seed wraps instead of overflowing and no remainder is negative.
    const std::uint32_t s = judged_seed(*person, judge ? static_cast<std::uint32_t>(judge->id) : 0u);
    if (reputation < 0) {
        const STAFF* viewer = judge;
        // The club's manager stands in only as viewer of the reputation; the seed above keeps 0
        // for a missing judge.
        if (!viewer && club) viewer = db.staff.get(club->manager);
        reputation = get_staff_reputation_for_viewer(person, viewer, 0);
    }
    const bool current = mode == 2;
    const int c = current ? reputation / 50 : potential_reputation_part(*person, p, reputation);
    const NON_PLAYER* record = judge ? db.non_players.get(judge->non_player) : nullptr;
    // A well-known player may be judged exactly. With c at 80 and j at 15 the bar is 130, so 130
    // of the 200 remainders return the true ability.
    if (record && current && c > 50) {
        const int j = scale_non_player_attribute(*record, record->judging_ability);
        if (static_cast<std::int64_t>(s % 200) < c + (j - 10) * 10) return p.current_ability;
    }
    const int judging = record ? scale_non_player_attribute(*record, current ? record->judging_ability : record->judging_potential) : 0;
    return judged_figure(s, c, record != nullptr, judging, current ? p.current_ability : p.potential_ability);
}

// Nothing is looked up or scaled for the judge here, so judge.judging has to arrive already
// scaled.
std::int16_t get_judged_potential(const JUDGE_OF_POTENTIAL& judge, const STAFF& person, std::int16_t reputation)
{
    const PLAYER* player = database_tables().players.get(person.player);
    if (!player) return 0;
    const PLAYER p = *player;
    const int c = potential_reputation_part(person, p, reputation);
    return judged_figure(judged_seed(person, judge.id), c, judge.has_record, judge.judging, p.potential_ability);
}

std::int16_t get_captain_rating(const STAFF* person, const MATCH_PLAYER* match_player, const CLUB* club)
{
    if (match_player) person = match_player->person;
    if (!person) return -10000;
    DATABASE_TABLES& db = database_tables();
    const PLAYER* record = db.players.get(person->player);
    if (!record) return -10000;
    const PLAYER p = *record;
    // One look-up of his contract with the club for both its squad status and its terms.
    const STAFF_CONTRACT* contract = club ? service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(*person, *club) : nullptr;
    // The status enters squared: a d of 1 costs 0.6 points below, a d of 5 costs 3.
    const int d = squad_status_low_nibble_of(person, club, contract);
    const int club_reputation = club ? club->reputation : 0;
    // 500 points of reputation above the club's are worth one point: 6000 at a club of 5000 gives
    // 2 + 1.5 = 3.5.
    const double b = std::clamp((p.world_reputation - club_reputation) * 0.002 + 1.5, -4.0, 4.0);
    double t = 0;
    if (contract) {
        static constexpr double status_terms[16] = {-10, 2.5, 2, 0, -3, -10, -15, -20, -50, 0, 0, 0, 0, 0, 0, 0};
        // The mask keeps the index inside the 16 entries.
        t = contract->contentment / 75.0 + 0.5 + status_terms[contract->get_squad_status() & 0xF];
    }
    int e;
    if (club && is_national_team(club)) {
        // Caps stand in for days of service with a national side, 75 days each.
        e = person->international_caps * 75;
    } else {
        const DATE joined = person->club_joined;
        e = game_state().today.days_since(joined);
    }
    // Service counts extra beyond 1000 days: 3000 days multiply influence by 1.25.
    const double factor = e > 1000 ? 1 + (e - 1000) * 0.000125 : 1.0;
    int h = static_cast<int>(p.influence * factor - (d * d + 5) * 0.1 + b + t + 0.5);
    const int age = person->age;
    if (age < 18) {
        h = static_cast<int>(h * 0.5);
    } else if (age <= 20) {
        h = static_cast<int>(h * 0.75);
    } else if (age <= 23) {
        h = static_cast<int>(h * 0.9);
    } else if (age > 25) {
        h = static_cast<int>(h * 1.05);
    }
    // A newcomer loses a tenth. With a personal figure of 10 that lasts for the first 400 days.
    if (e < 10 * (50 - person->personal_89[0])) h = static_cast<int>(0.9 * h);
    const int byte_91 = person->personal_89[2];
    if (byte_91 < 10) h = static_cast<int>((0.9 + 0.01 * byte_91) * h);
    return static_cast<std::int16_t>(h);
}
