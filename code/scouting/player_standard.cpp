/*
 * Rates what a club expects of a squad member, as one number of at least 500. The club's
 * reputation, crowds, division and continental competition are blended into a level X, which a
 * piecewise linear curve turns into the standard. That standard is then cut for a short squad and
 * moved by the club's finances. A caller that supplies its own level gets only the halving for
 * status, the curve and the floor.
 */
#include "code/scouting/player_standard.h"

#include <algorithm>

#include "code/database/jobs.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"

namespace {

// The standard of a club level.
double scale(std::int32_t x)
{
    // The pieces meet at 9000 (34500), 7000 (25000) and 5000 (20000), so a change to one slope
    // needs its constant changed too.
    if (x > 9000) return 3.0 * x + 7500;
    if (x > 7000) return 4.75 * x - 8250;
    if (x > 5000) return 2.5 * x + 7500;
    if (x > 3000) return 5.0 * x - 5000;
    return 1.6 * x + 5000;
}

std::int32_t club_level(const CLUB& club)
{
    const DATABASE_TABLES& db = database_tables();
    const std::int32_t r = club.reputation;
    // The crowd figure counts only when it is at least the reputation, and then up to 10000.
    std::int32_t a = static_cast<std::int16_t>(0.43 * club.lowest_attendance - 430);
    if (r > a) a = r;
    else a = std::min(a, 10000);
    std::int32_t d = r;
    // A competition can only lift the level: with r 6000, division reputation 14 beats 6000 / 500
    // = 12 and gives d = 7000, while 12 leaves d at r.
    if (const CLUB_COMP* division = db.comps.get(club.division); division && division->reputation > r / 500)
        d = division->reputation * 500;
    std::int32_t e = d;
    if (const CLUB_COMP* continental = db.comps.get(club.continental_comp_id); continental && continental->reputation > r / 500)
        e = continental->reputation * 600;
    // Both weightings add up to 16, so the result stays on the reputation scale; from d = 8000 one
    // share moves from reputation to division.
    return d < 8000 ? (a + 3 * d + 4 * e + 8 * r) / 16 : (a + 7 * r + 4 * d + 4 * e) / 16;
}

}  // namespace

std::int32_t get_club_player_standard(const CLUB& club, std::int32_t* raw, const std::int16_t* base)
{
    std::int32_t x = base ? std::int32_t{*base} : club_level(club);
    if (club.professional_status != 1) x /= 2;
    if (raw) *raw = x;
    std::int32_t s = static_cast<std::int32_t>(scale(x));
    if (!base) {
        const DATABASE_TABLES& db = database_tables();
        const int n = count_club_squad_players(const_cast<CLUB*>(&club), 0, 0);
        const CLUB_COMP* division = db.comps.get(club.division);
        const bool running = division && service<COMPETITION_SERVICES>().comp_exists(club.division);
        int state = 0;
        const bool accounts = service<FINANCE_SERVICES>().get_financial_state(club, &state, nullptr);
        // Squad size counts only while the division is running; below 16 players the standard is
        // halved whatever the finances.
        if (n < 16 && running) {
            s /= 2;
        } else if (n < 20 && running) {
            if (accounts && state == -2) s /= 2;
            else if (accounts && state == -1) s = static_cast<std::int32_t>(s * 0.6666666666666666);
        } else {
            if (running) {
                // Division reputation 10 expects 33 players, so 25 give k = -8 and a factor of
                // 0.6; the limit of -10 stops the cut at one half.
                const std::int8_t k = static_cast<std::int8_t>(n - static_cast<int>(1.35 * division->reputation + 20));
                if (k < 0) s = static_cast<std::int32_t>((1 + 0.05 * std::max<int>(k, -10)) * s);
            }
            if (accounts) {
                // The larger of the percentage and the flat step applies: at s = 8000 state 2 adds
                // 250, not 200, and state -2 takes 1000, not 727.
                if (state >= 2) s = std::max(static_cast<std::int32_t>(1.025 * s), s + 250);
                else if (state == 1) s = std::max(static_cast<std::int32_t>(1.0125 * s), s + 125);
                else if (state == -1) s = std::min(static_cast<std::int32_t>(0.9523809523809523 * s), s - 500);
                else if (state <= -2) s = std::min(static_cast<std::int32_t>(0.9090909090909091 * s), s - 1000);
            }
        }
    }
    return std::max(s, 500);
}
