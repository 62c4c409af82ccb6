// The boards' (and associations') reaction to every played match: how much the match mattered, how well the
// side played by the statistics or the reputations, the result, the tie, the rivalry; the reaction code
// that the board's news reads, the supporters' mood, the press, the confidence values with their floors and
// caps, and whether the manager's job is at stake.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_store.h"
#include "code/services/board_match.h"
#include "code/services/calendar_calls.h"
#include "code/services/comp_team_stats.h"
#include "code/services/competitions.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/stories.h"
#include "code/database/names/index_globals.h"

namespace {

// Rounds toward zero, so gains and losses shrink alike: 37.5 gives 37 and -37.5 gives -37.
int match_reactions_t(double x) { return static_cast<int>(std::trunc(x)); }
int to_n(int value) { return std::clamp(value, -32768, 32767); }  // n and N are 16-bit
// Keeps a confidence value within 1 to 10000, so even a run of heavy defeats leaves it at 1, not
// at zero.
std::int16_t held(int value) { return static_cast<std::int16_t>(std::clamp(value, 1, 10000)); }

// The goals of a side (0 home, 1 away): after extra time when there was extra time.
int goals_of(const BOARD_MATCH& f, int side) { return f.extra_goals[side] != -1 ? f.extra_goals[side] : f.goals[side]; }

// The minutes a line of the statistics played (0: skipped).
int line_minutes(const BOARD_MATCH_LINE& line, int index, bool all_starters, int length)
{
    if (line.person < 0) return 0;
    // A substitution is looked at before any other departure, and a player with neither mark stays
    // until the end of the match. A substitute who came on at 60 of 90 minutes and stayed
    // therefore counts 30.
    const int end = line.substituted != -1 ? line.substituted : line.left != -1 ? line.left : length;
    if (index < 11) return all_starters ? 90 : std::max(end, 0);
    if (line.came_on == -1) return 0;
    return std::max(end - line.came_on, 0);
}

// A player's reputation as the side's nation sees him. Whether a foreigner is known in the nation is read as
// a world reputation above 5000.
int seen_reputation(const BOARD_MATCH_LINE& line, const CLUB& side, const CLUB& opponent)
{
    // Between clubs of one nation the current reputation counts. Otherwise a countryman of the
    // judging side is rated by his home reputation, and a foreigner by his world reputation if
    // that passes 5000.
    if (opponent.nation == side.nation) return line.current_reputation;
    const STAFF* person = database_tables().staff.get(line.person);
    if (person && person->nation == side.nation) return line.home_reputation;
    return line.world_reputation > 5000 ? line.world_reputation : line.home_reputation;
}

const CITY* stadium_city(std::int32_t stadium)
{
    const STADIUM* s = database_tables().stadiums.get(stadium);
    return s ? database_tables().cities.get(s->city) : nullptr;
}

// Looks only at this side's own three rivals, so a rivalry may count for one club and not for the
// other.
bool is_rival(const CLUB& side, std::int32_t other)
{
    for (int i = 0; i < 3; ++i)
        if (side.rivals[i] == other) return true;
    return false;
}

}  // namespace

// Each club with a manager reacts separately to the same match, so one match can please one board
// and anger the other.
void MANAGER_MANAGER::process_match_result(const BOARD_MATCH& match)
{
    if (match.comp_id == -2 || !match.played) return;
    DATABASE_TABLES& tables = database_tables();
    if (CLUB* home = tables.clubs.get(match.home); home && home->manager != no_link) react_to_match(home, match, 1);
    if (CLUB* away = tables.clubs.get(match.away); away && away->manager != no_link) react_to_match(away, match, 0);
}

// Points gather in n, importance collects the multipliers, and their product N drives the mood,
// the stories and the confidence values. The steps depend on their order: the tie and rivalry bits
// must be set before N is worked out, and the mood, board message and supporters' story read the
// confidence from before this match, while the later protest reads it afterwards.
void MANAGER_MANAGER::react_to_match(CLUB* club, const BOARD_MATCH& F, int home)
{
    DATABASE_TABLES& tables = database_tables();
    if (!club) return;
    CLUB* other = tables.clubs.get(home ? F.away : F.home);
    MANAGER_CONFIDENCE* c = get_confidence(club);
    if (!other || !c) return;
    CLUB& K = *club;
    const CLUB& O = *other;
    const CLUB* home_side = home ? &K : &O;
    const CLUB_COMP* comp = tables.comps.get(F.comp_id);
    const bool friendly = comp && service<FRIENDLY_CALLS>().is_friendly(F.comp_id);
    const bool league = comp && F.comp_id == home_side->division;
    const bool own_division = comp && F.comp_id == K.division;
    const int round = F.round_code;

    // 1. Importance and league weight.
    double importance = 1.0, weight = 0.5;
    if (!comp) {
        importance = 0.01;
    } else if (!service<COMPETITION_STANDING_SERVICES>().team_still_competing(F.comp_id, K)) {
        importance = 0.2;
    } else if (friendly) {
        importance = is_national_team(home_side) ? 0.67 : 0.05;
    } else if (league) {
        // A competition reputation of 10 gives 0.27 + 0.6 = 0.87, so statistics count for more in
        // a stronger league.
        weight = 0.27 + 0.06 * comp->reputation;
    } else {
        // Importance falls as the levels of club and competition drift apart, in either direction.
        // Competition reputation 12 stands for 6000, so a club of 7500 gets 1 - 1500 / 15000 =
        // 0.9. The factors below multiply this: kind 8 in round 150 makes it 1.25 * 2 = 2.5 times
        // as much.
        importance = 1.0 - std::abs(comp->reputation * 500.0 - K.reputation) / 15000.0;
        if (F.kind == 8) importance *= 1.25;
        switch (round) {
        case 120: importance *= 1.25; break;
        case 130: importance *= 1.5; break;
        case 140: importance *= 0.75; break;
        case 150:
        case 160: importance *= 2; break;
        default: break;
        }
    }

    // 2. Venue.
    int n = 0;
    const CITY* venue_city = stadium_city(F.stadium);
    // The test for a stadium number of at least 0 keeps a match without a stadium from matching a
    // club without one.
    const bool at_own = F.stadium >= 0 && F.stadium == K.stadium;
    const bool at_other = F.stadium >= 0 && F.stadium == O.stadium;
    // A national side is at home anywhere in its own nation, not just at its own stadium. Home
    // advantage lowers n because more is expected, playing away raises it, and a neutral ground
    // leaves it at 0.
    if (is_national_team(&K)) {
        if ((venue_city && venue_city->nation == K.nation) || at_own) n = -20;
        else if (at_other || (venue_city && venue_city->nation == O.nation)) n = 20;
    } else if (at_own) {
        n = -20;
    } else if (at_other) {
        n = O.nation == K.nation ? 20 : 30;
    }

    // 3, 4. The performance and the opposition's strength.
    int h = 0;
    if (F.has_stats) {
        const bool all = F.all_starters;
        const int length = F.length > 0 ? F.length : 90;
        const BOARD_MATCH_SIDE& own = F.sides[home ? 0 : 1];
        const BOARD_MATCH_SIDE& their = F.sides[home ? 1 : 0];
        double rated = 0, minutes = 0, replaced = 0;
        for (int i = 0; i < board_match_lines; ++i) {
            const BOARD_MATCH_LINE& line = own.lines[i];
            const int m = line_minutes(line, i, all, length);
            rated += static_cast<double>(line.rating) * m;
            minutes += m;
            // Minutes left after a substitution raise the form below: a starter taken off at 60 of
            // 90 adds 30 / 150 = 0.2.
            if (line.person >= 0 && line.substituted != -1 && (all || i < 11)) replaced += length - line.substituted;
        }
        const double R = minutes > 0 ? rated / minutes : weight;
        // The break-even form is 470 / 67, about 7.01. An average rating of 6.8 with 12 shots, 6
        // on target, 8 opposing shots and no substitutions gives about 6.91; times 67 less 470
        // that is about -6.8, and a weight of 0.87 makes it -5 points.
        const double form = R + (own.shots - 10) / 30.0 + (own.shots_on_target - 10) / 30.0 +
                            (own.shots - their.shots) * 0.02 + replaced / 150.0 + 0.1;
        n += match_reactions_t(weight * (form * 67 - 470));
        long long weighted = 0, their_minutes = 0;
        for (int i = 0; i < board_match_lines; ++i) {
            const BOARD_MATCH_LINE& line = their.lines[i];
            const int m = line_minutes(line, i, all, length);
            if (m <= 0) continue;
            // The opponents are rated as this club's nation sees them, each in proportion to the
            // minutes he played.
            weighted += static_cast<long long>(seen_reputation(line, K, O)) * m;
            their_minutes += m;
        }
        // Lines without minutes: the opposition is as strong as its club's reputation.
        const int average = their_minutes > 0 ? static_cast<int>(weighted / their_minutes) : O.reputation;
        // Opponents of club reputation 7000 and line-up average 6000 count as 6500; against a club
        // of 5000 that is 1500 / 40 = 37 points. Strong opposition raises n, so a defeat by it
        // hurts less, and weak opposition lowers it.
        h = std::clamp(match_reactions_t(((O.reputation + average) / 2 - K.reputation) / 40.0), -100, 100);
    } else {
        h = std::clamp(match_reactions_t((O.reputation - K.reputation) / 35.0), -100, 100);
    }
    n += h;

    // 5. The result.
    const int g = goals_of(F, home ? 0 : 1), q = goals_of(F, home ? 1 : 0);
    const bool won = g > q, lost = g < q;
    int bits = 0;
    if (won) {
        // With h between -100 and 100 a goal of the margin is worth 10 to 30 points. At h = 40 a
        // two-goal win adds 2 * 24 = 48, while a two-goal defeat below takes off only 2 * 16 = 32.
        n = to_n(n + (g - q) * (20 + h / 10));
        bits |= 0x800;
    } else if (lost) {
        n = to_n(n + (g - q) * (20 - h / 10));
        bits |= 0x1000;
        if (comp && !friendly) {
            const int margin = q - g;
            // A defeat by more than ten goals is never a good result: five times the loss, at least 1250.
            if (margin > 10) n = to_n(std::min(5 * n, -1250));
            else if (margin >= 6) n = to_n(2 * n);
        }
        const STAFF* manager = tables.staff.get(K.manager);
        const NON_PLAYER* data = manager ? tables.non_players.get(manager->non_player) : nullptr;
        // The tests run from left to right and stop at the first that fails, so random numbers are
        // drawn only when the earlier conditions hold. The size test must stay ahead of the
        // indexing into club_runtime.
        if (n < -50 && data && !service<MANAGER_SERVICES>().is_human_managed_club(K, 0, 1, nullptr, 0) &&
            manager->personal_89[4] < 6 + random_number(6) && game_state().club_runtime.size() > static_cast<std::size_t>(K.id) &&
            game_state().club_runtime[static_cast<std::size_t>(K.id)].league_shift < 0 &&
            random_number(chairman_patience(*data) + 1) == 0)
            process_fa_request(&K, 1);
    } else {
        bits |= 0x400;
        if (F.kind == 8) {
            if (F.stage_code >= 1055 && F.stage_code <= 1062 && !home) n += 15;
            switch (round) {
            case 123: case 124: case 133: case 134: case 153: case 154:
                // In these rounds a draw is judged by the away goals: 1-1 costs the home side 5
                // and gives the visitors 10, while 2-2 makes it 10 and 20.
                n = to_n(home ? n - 5 * q : n + 10 * g);
                break;
            default: break;
            }
        }
    }

    // 6. The tie: the aggregates kept for the second leg; level aggregates go by the shoot-out, then by the
    // competition's decision (its outcome byte for the side that goes through).
    if (F.aggregate[0] != -1) {
        const int vh = F.aggregate[0], va = F.aggregate[1];
        // home_wins is seen from the home side of this match: 1 through, -1 out, 0 undecided,
        // which leaves both the points and the bits untouched.
        int home_wins = 0, worth = 20;
        if (vh != va) {
            home_wins = vh > va ? 1 : -1;
        } else if (F.shootout[0] != -1 && F.shootout[0] != F.shootout[1]) {
            home_wins = F.shootout[0] > F.shootout[1] ? 1 : -1;
            worth = 10;
        } else if (F.decided[0] != F.decided[1]) {
            home_wins = F.decided[0] ? 1 : -1;
            worth = 15;
        }
        if (home_wins != 0) {
            // The two comparisons agree when this club is the one going through: for the away
            // club, home_wins = -1 makes both sides false, so the tie is won.
            const bool tie_won = (home_wins > 0) == (home != 0);
            n = to_n(n + (tie_won ? worth : -worth));
            bits |= tie_won ? 0x200 : 0x100;
        }
    }

    // 7. Rivalry.
    const CITY* own_city = stadium_city(K.stadium);
    const CITY* their_city = stadium_city(O.stadium);
    // A city is found only through an existing stadium record, so once both cities are known the
    // stadium lookups need no further null test.
    const bool same_city = own_city && their_city && tables.stadiums.get(K.stadium)->city == tables.stadiums.get(O.stadium)->city;
    const bool rival = is_rival(K, O.id);
    if (same_city) {
        bits |= rival ? 0x40 : 0x80;
    } else if (rival) {
        bits |= 0x80;
        if (own_city && their_city) {
            const double d1 = own_city->position_x - their_city->position_x, d2 = own_city->position_y - their_city->position_y;
            // Rivals from different cities count as close neighbours within 25 / 55, about 0.45 of
            // a map unit. Both bits are then set, but the test for 0x40 comes first below, so only
            // the larger multiplier applies.
            if (std::sqrt(d1 * d1 + d2 * d2) * 55 <= 25) bits |= 0x40;
        }
    } else if (service<COMPETITION_STANDING_SERVICES>().is_crucial_league_match(K, O)) {
        bits |= 0x80;
    }
    if (bits & 0x40) {
        importance *= 2.25;
        n = to_n(n + (won ? 12 : lost ? -12 : 0));
    } else if (bits & 0x80) {
        importance *= 1.5;
        n = to_n(n + (won ? 5 : lost ? -5 : 0));
    }

    // 8, 9. National sides and continental matches.
    if (is_national_youth_team(&K)) importance *= 0.5;
    else if (is_national_team(&K)) importance *= 2;
    if (F.kind == 8) {
        // With this aim a bad match is counted up twice: n = -40 becomes -60 and then doubles to
        // -120, against -60 without the aim.
        if (c->aims & 0x400) {
            importance *= 2;
            if (n < 0) n = to_n(match_reactions_t(n * 1.5));
        } else {
            importance *= 1.5;
        }
    }

    // 10. The value of the match.
    int N = to_n(match_reactions_t(n * importance));
    // The result tempers a value that contradicts it: a win worth -90 counts as -30. The tie does
    // the same by halves, so a won match that still loses the tie keeps half of its gain.
    if ((won && N < 0) || (lost && N > 0)) N /= 3;
    if (((bits & 0x100) && N > 0) || ((bits & 0x200) && N < 0)) N /= 2;

    // 11. The board's mood.
    const int confidence = c->confidence[0];
    // A margin of six goals settles the mood whatever N is. The bits are not in order of strength:
    // 0x1, 0x2 and 0x4 run from worst to mildest displeasure, while 0x10, 0x20 and 0x8 run from
    // mild to greatest pleasure. N from -30 to 30 otherwise sets none.
    if (q >= g + 6) bits |= confidence < 4275 ? 0x1 : 0x2;
    else if (g >= q + 6) bits |= 0x8;
    else if (N < -120 && confidence < 4275) bits |= 0x1;
    else if (N < -75 && confidence < 6500) bits |= 0x2;
    else if (N < -30) bits |= 0x4;
    else if (N > 120 && confidence > 6500) bits |= 0x8;
    else if (N > 75) bits |= 0x20;
    else if (N > 30) bits |= 0x10;
    // A defeat by more than ten goals never pleases.
    if (q > g + 10) bits &= ~0x38;

    // 12. The board's word to a human manager.
    const bool abandoned = F.abandoned;
    if (!abandoned) {
        char body[2000];
        // The text is built here only to learn whether there is one for these bits; the message
        // itself is sent below, after the confidence has adjusted them.
        if (NEWS::club_has_human_manager(&K) &&
            get_match_reaction_text(&K, &O, comp, bits, "", nullptr, 0, won, 0, 0, 0, 0, 0, body, sizeof body)) {
            if (confidence > 6750) {
                if (bits & 0x3) bits = (bits & ~0x3) | 0x4;
            } else if (confidence > 5250) {
                if (bits & 0x1) bits = (bits & ~0x1) | 0x2;
            } else if (bits & 0x8) {
                bits = (bits & ~0x8) | 0x20;
            }
            const bool level = F.goals[0] == F.goals[1];
            // A displeased message is held back after a level score unless the club is clearly the
            // stronger. A club of 6000 drawing with one of 5000 is spared away, where the limit is
            // 6750, but not at home, where it is 5500.
            const int allowance = 500 + (home ? 0 : 1250);
            if (!((bits & 0x7) && level && K.reputation < O.reputation + allowance))
                send_match_reaction(&K, &O, F, bits, g, q, 0, 0);
        }
    }

    // 13. The supporters.
    if (!(bits & 0x800) && !(bits & 0x200) && !abandoned && club_is_in_playable_league(&K)) {
        const int target = c->confidence[1];
        // Protest depends on the damage and on where the supporters' confidence is heading. With
        // 5000 and N = -200 the sum is 3000, so the second draw must be below 1000. The next test
        // accepts a smaller N, but only when the sum is below 2200.
        bool protest = N < -90 - random_number(90) && target + 10 * N < 4000 - random_number(2000);
        if (!protest) protest = N < -30 - random_number(120) && target + 10 * N < 2200;
        if (protest) {
            service<STORY_CALLS>().create_club_story(K, '=', nullptr, F.fixture, -1);
            c->scores[3] = static_cast<std::int16_t>(std::max(c->scores[3] - 250, -10000));
        }
    }

    // 14. A continental run the press writes about.
    if (comp && F.comp_id == K.continental_comp_id && K.continental_comp_id != INTER_TOTO_CUP && F.kind == 8 &&
        round / 10 != 15 && !(bits & 0x100)) {
        const COMPETITION_SERVICES& comps = service<COMPETITION_SERVICES>();
        const COMP_TEAM_STATS* line = comps.comp_exists(F.comp_id) ? comps.find_team_stats(F.comp_id, K.id) : nullptr;
        if (line) {
            const int p = line->position;
            // The better the position, the less is needed for a story: N must exceed 50 in first
            // place, 58 in fourth and 82 in eighth.
            if (p >= 1 && p <= 8 && line->outcome[1] == 1 && N > p * p / 2 + 50)
                service<STORY_CALLS>().create_club_story(K, '\\', nullptr, F.fixture, -1);
        }
    }

    // 15, 16. The confidence values.
    const STAFF* manager = tables.staff.get(K.manager);
    // Only a loss of confidence is halved here. The mood bits were chosen from the full N, but the
    // protest and the steps after it see the reduced value.
    if (N < 0 && manager && service<PLAYER_PROFILE_SERVICES>().get_retirement_status(*manager) != 0)
        N = match_reactions_t(N * 0.5);
    c->confidence[0] = held(c->confidence[0] + match_reactions_t(N * 0.7));
    c->confidence[2] = held(c->confidence[2] + match_reactions_t(N * 0.5));
    // Index 1, which the supporters' step reads, moves the most, and index 3 the least.
    c->confidence[1] = held(c->confidence[1] + match_reactions_t(N * 1.15));
    c->confidence[3] = held(c->confidence[3] + match_reactions_t(N * 0.2));

    // 17. Floors after a good result in a competition that matters to the club.
    // Packed fields are read by value.
    auto at_least = [&](int index, int value) {
        const int now = c->confidence[index];
        if (now < value) c->confidence[index] = static_cast<std::int16_t>(value);
    };
    auto raise = [&](int value) {
        at_least(0, value);
        at_least(1, value);
    };
    if (N > 0 && manager && comp && comp->reputation > 5) {
        // For a club below the competition's level a good result sets higher floors: a competition
        // reputation of 12 stands for 6000, so a club of 5500 is lifted to 8500 in round 150,
        // where one of 7000 gets 6500.
        if (comp->reputation * 500 > K.reputation) {
            if (round == 120 || round == 130) {
                raise(6500);
            } else if (round == 150) {
                raise(8500);
            } else if (!own_division && (K.reputation < 3750 || F.kind == 8)) {
                at_least(0, 4275);
                at_least(1, 6500);
            }
        } else if (round == 130 || round == 150) {
            raise(6500);
        } else if (!own_division && (round == 120 || F.kind == 8)) {
            raise(4275);
        }
    }

    // 18. A lost final with promotion at stake.
    if (N < 0 && comp && round == 150 && F.kind == 5 && (c->aims & 0x4)) {
        for (int i = 0; i < 2; ++i) {
            // Each value drops one step at most: 8000 becomes 4275, 4000 becomes 3500, and 3500 or
            // less stays as it is.
            if (c->confidence[i] > 4275) c->confidence[i] = 4275;
            else if (c->confidence[i] > 3500) c->confidence[i] = 3500;
        }
    }

    // 19. The supporters protest.
    if (manager && N < -75 && c->confidence[1] < 3000) send_supporter_protest(&K);

    // 20. The ultimatum is lifted by a match that did not go badly; a bad one, or any division match, may end
    // the manager's job.
    if (N >= 0) {
        // The id is copied out first because std::remove takes the value by reference.
        const std::int32_t club_id = K.id;
        ultimatum_clubs.erase(std::remove(ultimatum_clubs.begin(), ultimatum_clubs.end(), club_id), ultimatum_clubs.end());
        if (!own_division) return;
    }
    if (round != 160) consider_dismissal(&K, lost ? 1 : 0);
}
