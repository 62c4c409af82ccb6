/*
 * Judges a club by scanning its squad slots and counting the players who pass a test, or by
 * averaging their ability. The yes/no questions share one path: a threshold is derived from the
 * club's reputation, the fit squad is gathered, and the count is compared with a fixed number, so
 * a bigger club is held to a higher standard. The strength band instead keeps injured players and
 * sorts by ability, then shifts the result by the opponent's standing. Nothing is cached, so each
 * question walks the squad again and reflects the tables as they are at that moment.
 */
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/database/game_state.h"
#include "code/database/squad_checks.h"

namespace {

// Both pointers refer to records in the database tables and own nothing. squad_players adds a
// member only after finding his PLAYER record, so player is never null.
struct SQUAD_MEMBER {
    const STAFF* person;
    const PLAYER* player;
};

// The squad's real people with PLAYER data, the injured left out when asked.
std::vector<SQUAD_MEMBER> squad_players(const CLUB& club, bool fit_only)
{
    DATABASE_TABLES& tables = database_tables();
    const INJURY_SERVICES* injuries = find_service<INJURY_SERVICES>();
    std::vector<SQUAD_MEMBER> members;
    for (int i = 0; i < 50; ++i) {
        const std::int32_t id = club.squad[i];
        // Empty slots hold a negative link, and ids at or above the staff count belong to the
        // spare records behind the counted ones. Both are skipped before the table is read.
        if (id < 0 || id >= tables.staff.count) continue;
        const STAFF* person = tables.staff.get(id);
        const PLAYER* player = tables.players.get(person->player);
        if (!player) continue;
        // Status 2 alone leaves a player out. When no injury service is registered, everyone
        // counts as fit.
        if (fit_only && injuries && injuries->get_injury_status(*person) == 2) continue;
        members.push_back({person, player});
    }
    return members;
}

// Passes fit_only as true, so every question built on this counter ignores players ruled out by
// injury.
int count_players(const CLUB& club, const std::function<bool(const PLAYER&)>& test)
{
    int count = 0;
    for (const SQUAD_MEMBER& member : squad_players(club, true)) count += test(*member.player) ? 1 : 0;
    return count;
}

// Ability bar that grows by one point per 65 of reputation: 5200 gives 80 + 40 = 120, while 9750
// gives 190 and is cut to the caller's cap, such as 145. The division is done in integers.
int t65(const CLUB& club, int most) { return std::clamp(club.reputation / 65 + 40, 40, most); }
// A gentler bar than t65: reputation 6000 gives 80 + 25 = 105. Anything under 1200 stays at the
// floor of 40, and 9000 would give 145 but stops at 135.
int b75(const CLUB& club) { return std::clamp(club.reputation / 75 + 25, 40, 135); }
// Bar for a single attribute, with a cap but no floor clamp: reputation 3000 gives 6 + 5 = 11, and
// 6000 gives 17, which a cap of 13 reduces to 13.
int c500(const CLUB& club, int most) { return std::min(club.reputation / 500 + 5, most); }

// Only the full rating of 20 counts as playing the position; a 19 is not enough.
bool squad_assessment_defender(const PLAYER& p) { return p.defender_rating == 20; }
bool squad_assessment_midfielder(const PLAYER& p)
{
    return p.defensive_midfielder_rating == 20 || p.midfielder_rating == 20 || p.attacking_midfielder_rating == 20;
}
bool squad_assessment_striker(const PLAYER& p) { return p.striker_rating == 20; }

// The club's line in the league of its division, when it has played there.
const COMP_TEAM_STATS* league_line(const CLUB& club)
{
    const COMPETITION_SERVICES* competitions = find_service<COMPETITION_SERVICES>();
    if (!competitions || club.division == no_link) return nullptr;
    const COMP_TEAM_STATS* line = competitions->find_team_stats(club.division, club.id);
    // Returning null for a line without games lets the callers divide by games without a zero
    // check of their own.
    return line && line->games > 0 ? line : nullptr;
}

std::int8_t club_status(const CLUB& club)
{
    const auto& runtime = game_state().club_runtime;
    // A club without a runtime record reads as 0, the neutral value that satisfies both the >= 0
    // and the <= 0 tests in rate_club_squad.
    return has_id(runtime, club.id) ? at_id(runtime, club.id).league_shift : 0;
}

}  // namespace

int club_has_strong_defenders(const CLUB* club)
{
    if (!club) return 0;
    // The league record can only veto. A club without a played league line skips this test and is
    // judged on its players alone.
    if (const COMP_TEAM_STATS* line = league_line(*club); line && line->conceded / line->games > 1.35) return 0;
    const int level = t65(*club, 145);
    // More than two means at least three fit defenders above the bar. The comparison is strict, so
    // a player exactly on the level does not count.
    return count_players(*club, [&](const PLAYER& p) { return squad_assessment_defender(p) && p.current_ability > level; }) > 2;
}

int club_has_strong_midfielders(const CLUB* club)
{
    if (!club) return 0;
    const int level = t65(*club, 145);
    return count_players(*club, [&](const PLAYER& p) { return squad_assessment_midfielder(p) && p.current_ability > level; }) > 2;
}

int club_has_strong_strikers(const CLUB* club)
{
    if (!club) return 0;
    if (const COMP_TEAM_STATS* line = league_line(*club); line && line->goals / line->games < 1.5) return 0;
    const int level = t65(*club, 150);
    // Two strikers are enough here, against three for defence and midfield, but the cap of 150
    // asks more of them at the biggest clubs.
    return count_players(*club, [&](const PLAYER& p) { return squad_assessment_striker(p) && p.current_ability > level; }) > 1;
}

int club_has_hard_workers(const CLUB* club)
{
    if (!club) return 0;
    const int level = t65(*club, 140);
    // Position plays no part: any five fit players above the level with a work rate of 15 or more
    // will do.
    return count_players(*club, [&](const PLAYER& p) { return p.current_ability > level && p.work_rate > 14; }) > 4;
}

int club_has_fit_goalkeeper(const CLUB* club)
{
    if (!club) return 0;
    // One is enough, and no ability bar applies, so even a weak keeper counts as long as he is not
    // ruled out by injury.
    return count_players(*club, [](const PLAYER& p) { return p.goalkeeper_rating == 20; }) > 0;
}

// The "lacks" questions are true when fewer than two players qualify, so a club with an empty
// squad lacks them. A null club still answers 0, the same as "does not lack".
int club_lacks_tall_strikers(const CLUB* club)
{
    if (!club) return 0;
    const int level = b75(*club), jump = c500(*club, 13);
    return count_players(*club, [&](const PLAYER& p) { return squad_assessment_striker(p) && p.current_ability > level && p.jumping > jump; }) < 2;
}

int club_lacks_tall_defenders(const CLUB* club)
{
    if (!club) return 0;
    const int level = b75(*club), jump = c500(*club, 13);
    return count_players(*club, [&](const PLAYER& p) { return squad_assessment_defender(p) && p.current_ability > level && p.jumping > jump; }) < 2;
}

int club_lacks_fast_defenders(const CLUB* club)
{
    if (!club) return 0;
    const int level = b75(*club), pace = c500(*club, 10);
    return count_players(*club, [&](const PLAYER& p) { return squad_assessment_defender(p) && p.current_ability > level && p.pace > pace; }) < 2;
}

// One qualifying striker is enough. The pace cap of 17 is only reached from reputation 6000
// upwards.
int club_has_fast_striker(const CLUB* club)
{
    if (!club) return 0;
    const int level = b75(*club), pace = c500(*club, 17);
    return count_players(*club, [&](const PLAYER& p) { return squad_assessment_striker(p) && p.current_ability > level && p.pace > pace; }) > 0;
}

int club_has_ball_winners(const CLUB* club)
{
    if (!club) return 0;
    const int level = b75(*club), bar = c500(*club, 14);
    return count_players(*club, [&](const PLAYER& p) {
               // A player must beat the same bar in both attributes; a high work rate does not
               // make up for poor tackling. Two such midfielders are needed.
               return squad_assessment_midfielder(p) && p.current_ability > level && p.work_rate > bar && p.tackling > bar;
           }) > 1;
}

int club_has_playmakers(const CLUB* club)
{
    if (!club) return 0;
    const int level = b75(*club), bar = c500(*club, 14);
    return count_players(*club, [&](const PLAYER& p) {
               return squad_assessment_midfielder(p) && p.current_ability > level && p.creativity > bar && p.passing > bar;
           }) > 1;
}

// The arguments point to STAFF pointers, not to STAFF. Both people must have PLAYER data because
// the lookups are used unchecked; rate_club_squad meets this by sorting only what squad_players
// returned.
int compare_squad_players(const void* a, const void* b)
{
    const STAFF* first = *static_cast<const STAFF* const*>(a);
    const STAFF* second = *static_cast<const STAFF* const*>(b);
    const DATABASE_TABLES& tables = database_tables();
    const PLAYER* p = tables.players.get(first->player);
    const PLAYER* q = tables.players.get(second->player);
    if (p->current_ability != q->current_ability) return q->current_ability - p->current_ability;
    return q->current_reputation - p->current_reputation;
}

int rate_club_squad(const CLUB* club, const CLUB* opponent)
{
    if (!club) return 3;
    std::vector<const STAFF*> players;
    for (const SQUAD_MEMBER& member : squad_players(*club, false)) players.push_back(+member.person);
    // std::sort wants a "comes before" test, so the three-way result is reduced to < 0. Equal
    // players then compare false both ways, as the sort requires.
    std::sort(players.begin(), players.end(), [](const STAFF* a, const STAFF* b) { return compare_squad_players(&a, &b) < 0; });
    // An empty squad gives -1 and a single player gives 0, and both fall through to the reputation
    // branch, which also keeps the average from dividing by zero.
    const int counted = std::min<int>(16, static_cast<int>(players.size()) - 1);
    const int reputation = club->reputation;
    int band;
    if (counted > 0) {
        int sum = 0;
        for (int i = 0; i < counted; ++i) sum += database_tables().players.get(players[static_cast<std::size_t>(i)]->player)->current_ability;
        const int average = sum / counted;
        // Each bound is exclusive: an average of 120 is band 4, and exactly 110 is band 3.
        band = average > 155 ? 6 : average > 135 ? 5 : average > 110 ? 4 : average > 85 ? 3 : average > 60 ? 2 : average > 40 ? 1 : 0;
    } else {
        // With too few players the band is guessed from reputation. This path never gives 0, so
        // even the smallest club starts at 1.
        band = reputation > 7250 ? 6 : reputation > 5750 ? 5 : reputation > 4750 ? 4 : reputation > 3250 ? 3 : reputation > 2250 ? 2 : 1;
    }
    if (opponent) {
        const int other = opponent->reputation;
        if (other > 7250) {
            // The two cuts can add up against a very big opponent: a club of reputation 4000 in
            // band 4 drops to 2 here and to 1 on the next line. The band tests keep it from going
            // below zero.
            if (reputation < 4250 && band > 2) band -= 2;
            if (reputation < 7250 && band > 0) band -= 1;
        } else if (other < 4250 && band < 5) {
            band += 1;
        }
        if (club->division == opponent->division) {
            const int d = other - reputation;
            if (d > 1250 && band > 0 && club_status(*opponent) >= 0 && club_status(*club) <= 0) band -= 1;
            else if (d < 1250 && band < 5 && club_status(*club) >= 0 && club_status(*opponent) <= 0) band += 1;
        }
    }
    return std::clamp(band, 0, 6);
}
