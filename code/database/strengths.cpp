/*
 * Condenses a player into two bit masks, one of strengths and one of weaknesses, by testing
 * ratings, attributes and season statistics against thresholds. Each test sets its own bit
 * independently, so a player can collect several, and many thresholds include a fresh random draw.
 * Statistics, injuries, tactics, matches and transfers come from optional services; where one is
 * absent, the tests that need it fall back to zero or are skipped. The two masks number their bits
 * differently and must not be mixed.
 */
#include "code/database/strengths.h"

#include <cstdint>

#include "base/random.h"
#include "code/database/attributes.h"
#include "code/database/records/database_tables.h"
#include "code/services/matches.h"
#include "code/services/people.h"
#include "code/services/tactics.h"
#include "code/services/transfers.h"
#include "code/services/service_slot.h"
#include "code/database/game_state.h"

namespace {

std::int32_t strengths_r(std::int32_t n) { return random_number(n); }
int trunc_int(double value) { return static_cast<int>(value); }

// A season statistic of the player (league scope) or of his senior club career; 0 without statistics.
class STATS {
public:
    // Keeps a reference to the player, so a STATS object must not outlive the record it was built
    // from. Each lookup finds the service again, and nothing is stored.
    explicit STATS(const PLAYER& player) : player_(player) {}
    double column(int k) const { return get(2, k); }
    double career(int k) const { return get(stat_scope_senior_club, k); }

private:
    double get(int scope, int k) const
    {
        const PLAYER_STATS_SERVICES* stats = find_service<PLAYER_STATS_SERVICES>();
        return stats ? stats->get_stat(player_, scope, k, 6.5) : 0.0;
    }
    const PLAYER& player_;
};

int attribute(const STAFF& person, const PLAYER& player, int id) { return get_player_record_attribute(&person, &player, id); }

// Adds ten outfield position and side ratings and leaves goalkeeper_rating out. Callers test for
// more than 110, an average above 11 per rating, which picks out players who fit many roles.
int sum_of_ratings(const PLAYER& p)
{
    return p.sweeper_rating + p.defender_rating + p.defensive_midfielder_rating + p.midfielder_rating +
           p.attacking_midfielder_rating + p.striker_rating + p.wing_back_rating + p.right_side_rating +
           p.left_side_rating + p.centre_rating;
}

// A player with nothing in the whole gets 0.0 instead of a division by zero.
double share(double part, double whole) { return whole != 0.0 ? part / whole : 0.0; }

}  // namespace

std::int32_t get_player_strength_flags(const STAFF* person, const CLUB* club)
{
    if (!person || !club) return 0;
    const PLAYER* player = database_tables().players.get(person->player);
    if (!player) return 0;
    const PLAYER& p = *player;
    const STATS stats(p);
    std::int32_t flags = 0;
    const bool wide = p.right_side_rating == 20 || p.left_side_rating == 20;
    // Central needs both sides below 15 and wide needs a 20 on one side. A player with 16 on the
    // right and 10 on the left is neither, so he gets no 0x8 or 0x10 however good his midfield
    // rating.
    const bool central = p.right_side_rating < 15 && p.left_side_rating < 15;
    if (p.goalkeeper_rating == 20) flags |= 0x1;
    if (p.defender_rating == 20 && p.centre_rating == 20) flags |= 0x4;
    // This does not exclude the bit above: a defender with 20 in the centre and 20 on the right
    // gets both 0x4 and 0x2.
    if (p.defender_rating == 20 && wide) flags |= 0x2;
    if (p.defensive_midfielder_rating == 20 && central) flags |= 0x8;
    if (p.midfielder_rating == 20 && central) flags |= 0x10;
    if (p.attacking_midfielder_rating == 20) flags |= 0x20;
    if (p.striker_rating == 20) flags |= 0x40;
    {
        const auto& runtime = game_state().staff_runtime;
        // Only the low four bits of the runtime flags are the counter, so it runs from 0 to 15.
        // People without a runtime record count as 0.
        const int counter = has_id(runtime, person->id) ? at_id(runtime, person->id).flags & 0x0F : 0;
        const TRANSFER_SERVICES* transfers = find_service<TRANSFER_SERVICES>();
        // Needs the transfer service to confirm that no move is arranged; without the service the
        // bit is never set.
        if (strengths_r(3) < counter && transfers && !transfers->is_transfer_arranged(*person)) flags |= 0x1000000;
    }
    if (sum_of_ratings(p) > 110) flags |= 0x80;
    if (p.stamina > 15 + strengths_r(3)) flags |= 0x100;
    {
        int bonus = 0;
        // Statistics count only once column 22 passes 180. The bonus can raise or lower the
        // passing score: column 13 at 80 and a share of 5 in 10 give 15 + 25 = 40, while 40 and no
        // share give -25.
        if (stats.column(22) > 180) bonus = (stats.column(13) > 10 ? trunc_int(stats.column(13) - 65) : 0) + trunc_int(50 * share(stats.column(5), stats.column(1)));
        if (p.passing + bonus > strengths_r(50)) flags |= 0x200;
    }
    if (stats.column(14) > 8) flags |= 0x800000;
    if (p.positioning > strengths_r(50) && p.tackling > strengths_r(50)) {
        // There are two ways to earn this bit: a high enough column 14, or a high attribute 23
        // backed by enough of column 22. The second is evaluated only if the first fails, so the
        // number of random draws varies from call to call.
        if ((stats.column(14) > 0 && trunc_int(stats.column(14)) > 5 + strengths_r(10)) ||
            (attribute(*person, p, 23) > 15 + strengths_r(5) && stats.column(22) > 150 * stats.column(7)))
            flags |= 0x400;
    }
    if (p.jumping > 15 + strengths_r(5)) flags |= 0x800;
    if (p.technique > 15 + strengths_r(5)) flags |= 0x1000;
    if (p.work_rate > 15 + strengths_r(5)) flags |= 0x2000;
    if (attribute(*person, p, 4) > 15 + strengths_r(5)) flags |= 0x4000;
    if (attribute(*person, p, 13) > 15 + strengths_r(5)) flags |= 0x20000;
    if (attribute(*person, p, 20) > 15 + strengths_r(5)) flags |= 0x100000;
    if (attribute(*person, p, 21) > 15 + strengths_r(5)) flags |= 0x200000;
    if (attribute(*person, p, 1) > 15 + strengths_r(5)) flags |= 0x400000;
    if (p.hidden_33[0] > 16 + strengths_r(3)) flags |= 0x8000;
    if (attribute(*person, p, 11) > 14 + strengths_r(4) && 7.5 + 0.1 * strengths_r(20) < stats.column(15)) flags |= 0x10000;
    // Reputation lowers the amount of column 22 required: 6000 brings 1400 down to 800. The career
    // comparison then uses the senior club scope, not the season one.
    if (stats.column(22) > 1400 - (p.current_reputation / 10) && (0.5 + 0.1 * strengths_r(3)) * stats.career(1) < stats.career(2))
        flags |= 0x40000;
    if (stats.column(21) < 3 && stats.column(16) > 50 && stats.column(1) > 3 * stats.column(2)) flags |= 0x80000;
    return flags;
}

// Works like the strength flags but with its own bit numbers: a central defender is 0x20 here and
// 0x4 there. Goalkeepers have no bit of their own; being one only exempts a player from some of
// the outfield tests.
std::int32_t get_player_weakness_flags(const STAFF* person, const CLUB* club)
{
    if (!person || !club) return 0;
    const PLAYER* player = database_tables().players.get(person->player);
    if (!player) return 0;
    const PLAYER& p = *player;
    const STATS stats(p);
    const INJURY_SERVICES* injuries = find_service<INJURY_SERVICES>();
    const bool keeper = p.goalkeeper_rating == 20;
    const bool wide = p.right_side_rating == 20 || p.left_side_rating == 20;
    const bool central = p.right_side_rating < 15 && p.left_side_rating < 15;
    std::int32_t flags = 0;
    if (p.defender_rating == 20 && p.centre_rating == 20) flags |= 0x20;
    if (p.defender_rating == 20 && wide) flags |= 0x10;
    if (p.defensive_midfielder_rating == 20 && central) flags |= 0x40;
    if (p.midfielder_rating == 20 && central) flags |= 0x80;
    if (p.attacking_midfielder_rating == 20) flags |= 0x100;
    if (p.striker_rating == 20) flags |= 0x200;
    if (sum_of_ratings(p) > 110) flags |= 0x800000;
    if (person->personal_89[4] < 5 + strengths_r(4) && (p.aggression > 15 || p.hidden_37 < 6) &&
        0.5 * stats.column(1) < stats.column(10) + 3 * stats.column(11))
        flags |= 0x1;
    if (!keeper) {
        // k sets the width of the random margin on the stamina bar: 4 normally, 8 for a jaded
        // player, and 3 more when hidden_52[0] falls below its draw, so at most 11.
        int k = 4;
        if (injuries && injuries->get_jadedness(*person) > 500 + strengths_r(1000)) k = 8;
        if (p.hidden_52[0] < strengths_r(12)) k += 3;
        if (p.stamina < 8 + strengths_r(k)) flags |= 0x2;
    }
    if (const TACTICS_SERVICES* tactics = find_service<TACTICS_SERVICES>()) {
        const std::uint8_t slot = tactics->get_team_sheet_slot(*club, *person, 0);
        const MATCH_SERVICES* match = find_service<MATCH_SERVICES>();
        // Slots 0 to 10 are the first eleven places on the team sheet. Higher values have no
        // formation position to rate, so the test is skipped for them.
        if (slot <= 10 && match) {
            const std::uint16_t position = tactics->get_formation_position(*club, 0, slot, 0);
            if (match->get_player_position_rating(*person, position, rating_ignores_condition, -1, -1, -1) < 150 + strengths_r(40)) flags |= 0x4;
        }
    }
    {
        int bonus = 0;
        // Mirrors the strength bonus with the signs turned: column 13 at 60 and a share of 5 in 10
        // give 10 - 25 = -15, which makes the passing weakness harder to earn.
        if (stats.column(22) > 180) bonus = (stats.column(13) > 10 ? trunc_int(70 - stats.column(13)) : 0) + trunc_int(-50 * share(stats.column(5), stats.column(1)));
        if (p.passing < bonus + strengths_r(-50)) flags |= 0x400;
    }
    // Column 14 must be above zero because STATS returns 0 without a service, and a player without
    // figures should not be marked down for them.
    if (p.positioning < strengths_r(-50) && p.tackling < strengths_r(-50) && stats.column(14) > 0 && trunc_int(stats.column(14)) < strengths_r(10)) flags |= 0x800;
    // A stricter test than the jadedness check above, with its own draw. It works for goalkeepers
    // too, while the stamina one does not.
    if (injuries && injuries->get_jadedness(*person) > 750 + strengths_r(500)) flags |= 0x8;
    if (p.jumping < strengths_r(15)) flags |= 0x1000;
    if (!keeper && p.technique < strengths_r(10)) flags |= 0x2000;
    if (!keeper && p.work_rate < strengths_r(12)) flags |= 0x4000;
    if (p.anticipation < strengths_r(-50)) flags |= 0x8000;
    if (!keeper && p.hidden_37 + p.aggression > 25 + strengths_r(20)) flags |= 0x10000;
    if (p.hidden_33[0] < 12 - strengths_r(10)) flags |= 0x20000;
    // The statistic is compared with 0.28 of the attribute, so an attribute of 15 expects at least
    // 4.2. Requiring column 15 above zero keeps out players who have no figure yet.
    if (p.defender_rating < 15 && attribute(*person, p, 11) > 14 + strengths_r(4) && stats.column(15) > 0 &&
        0.28 * attribute(*person, p, 11) > stats.column(15))
        flags |= 0x40000;
    if (p.flair > 13 + strengths_r(5)) flags |= 0x80000;
    if (stats.column(22) > 180 && 20 + strengths_r(20) > stats.column(16) + attribute(*person, p, 12) - 10 &&
        0.35 * stats.career(1) > stats.career(2))
        flags |= 0x100000;
    // The same first two conditions as strength bit 0x80000 but without its third, so one player
    // can carry both bits.
    if (stats.column(21) < 3 && stats.column(16) > 50) flags |= 0x200000;
    {
        const int off_the_ball = attribute(*person, p, 20);
        // No random margin here. The second test scales with ability: at 150 the bar is 10, so a 9
        // is flagged although it passes the fixed bar of 7.
        if (off_the_ball < 7 || off_the_ball < p.current_ability / 15) flags |= 0x400000;
    }
    return flags;
}
