// After every played or simulated match: the players' match bonuses, their playing time and contentment, the
// runs of matches played and missed, the computer clubs' moves between first team and reserves, and the
// grievances of players who are left out.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "base/random.h"
#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/calendar_calls.h"
#include "code/services/competitions.h"
#include "code/services/discipline.h"
#include "code/services/finance.h"
#include "code/services/fixtures.h"
#include "code/services/managers.h"
#include "code/services/match_stats_block.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

using namespace contract_detail;

namespace {

constexpr std::uint32_t left_out_bits = 0x4 | 0x10;  // "left out of the team", "wants regular football"
// The squad copy and the read of the clubs' squad arrays both run to this count, so it must not
// exceed the length of that array.
constexpr int squad_places = 50;
// Bytes of a player line of the statistics block.
constexpr std::size_t line_figure_31 = 31;
constexpr std::size_t line_condition = 32;
constexpr std::size_t line_goals = 33;
constexpr std::size_t line_clean_sheet = 34;
constexpr std::size_t line_assists = 39;
constexpr std::size_t line_minutes = 48;
constexpr std::size_t line_came_on = 50;

// Takes an int so that a sum is formed at full width and cut to -100..100 before it is narrowed;
// the result then fits the signed byte.
std::int8_t clamp_mood(int value) { return static_cast<std::int8_t>(std::clamp(value, -100, 100)); }
// Stops at 100, so a long run can't wrap the byte round and look like a fresh one.
std::uint8_t count_up(int run) { return static_cast<std::uint8_t>(std::min(run + 1, 100)); }
int ambition_of(const STAFF& s) { return s.personal_87; }
int loyalty_of(const STAFF& s) { return s.personal_89[0]; }

bool human_club(const CLUB& club) { return service<MANAGER_SERVICES>().is_human_managed_club(club, 0, 1, nullptr, 0); }

// The club's pair partner, and whether the club is the pair's B club.
const CLUB* pair_of(const CLUB& club, bool* is_b_club)
{
    int is_parent = 0;
    const CLUB* partner = get_affiliated_club(const_cast<CLUB*>(&club), &is_parent, 1);
    // With no partner the flag is still written, as false, so a caller can read it without testing
    // the returned pointer.
    if (is_b_club) *is_b_club = partner && !is_parent;
    return partner;
}

// A club friendly against a side it outclasses changes nothing for the club's players.
bool weaker_friendly(const MATCH_FIXTURE& fixture, const CLUB& club, const CLUB& opponent)
{
    if (fixture.kind != 1) return false;
    const double own = club.reputation;
    // The margin is 1500 points up to a reputation of 6000 and a quarter of it beyond. A club of
    // 4000 outclasses opponents below 5500, one of 8000 those below 10000; an opponent exactly on
    // the limit still counts.
    return std::max(own * 1.25, own + 1500.0) > opponent.reputation;
}

// Whether the club's nation has a season calendar and today lies strictly inside its season.
bool nation_in_season(const CLUB& club) { return service<STATS_SEASON_CALLS>().is_inside_nation_season(club.nation); }

// Minutes on the pitch: a starter's minutes played (negative: the whole match), a substitute's minutes since
// he came on (none when he stayed on the bench).
int playing_time(const MATCH_STATS_VIEW& view, int side, int row, bool* came_on)
{
    *came_on = true;
    // Rows 0 to 10 are the starters and later rows the bench, and each group stores its time in a
    // different field of the line.
    if (row < 11) {
        const int minutes = view.line_minute(side, row, line_minutes);
        return minutes < 0 ? 90 : minutes;
    }
    const int on = view.line_minute(side, row, line_came_on);
    if (on < 0) {
        *came_on = false;
        return 0;
    }
    // Someone who came on in minute 60 gets 30. One who came on after minute 90 gets 0 but keeps
    // came_on true, unlike an unused substitute.
    return std::max(0, 90 - on);
}

}  // namespace

// Works in two passes over both sides. The first handles the players on the match lines and
// strikes them from a copy of the squads; the second treats whoever remains in that copy as left
// out. The order matters, because an unstruck player would be charged with a missed match as well.
void CONTRACT_MANAGER::update_after_match(const MATCH_FIXTURE& fixture, const MATCH_STATS_BLOCK& block)
{
    if (fixture.home_first_team == 0 || fixture.away_first_team == 0) return;
    DATABASE_TABLES& tables = db();
    CLUB* sides[2] = {fixture.home, fixture.away};
    if (!sides[0] || !sides[1]) return;
    int winner = -1;
    // Negative shootout scores mean there was no shootout. When there was one it decides the
    // winner in place of the full-time score, and winner stays -1 for a draw.
    if (fixture.shootout[0] >= 0 && fixture.shootout[1] >= 0) {
        if (fixture.shootout[0] != fixture.shootout[1]) winner = fixture.shootout[0] > fixture.shootout[1] ? 0 : 1;
    } else if (fixture.full_time[0] != fixture.full_time[1]) {
        winner = fixture.full_time[0] > fixture.full_time[1] ? 0 : 1;
    }
    const MATCH_STATS_VIEW view(block);
    const bool friendly = fixture.comp_id >= 0 && service<FRIENDLY_CALLS>().is_friendly(fixture.comp_id);
    const bool no_bonuses = friendly || service<COMP_KIND_CALLS>().is_reserve_comp(fixture.comp_id);
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    // The second pass walks this copy and not the live squads, so moving a player between teams
    // there can't disturb the loop.
    std::array<std::array<std::int32_t, squad_places>, 2> left_out{};
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < squad_places; ++i) left_out[side][i] = sides[side]->squad[i];
    const auto strike = [&left_out](int side, std::int32_t person) {
        // Clears each matching place instead of stopping at the first, so an id held twice is
        // fully removed.
        for (std::int32_t& place : left_out[side])
            if (place == person) place = -1;
    };

    for (int side = 0; side < 2; ++side) {
        CLUB& club = *sides[side];
        const CLUB& opponent = *sides[1 - side];
        bool is_b_club = false;
        pair_of(club, &is_b_club);
        // A side skipped here has nobody struck from its list, so the second pass has to repeat
        // the same tests. Otherwise its whole squad would count as left out.
        if (is_b_club || weaker_friendly(fixture, club, opponent)) continue;
        const bool national = is_national_team(&club) != 0;
        // Whether a human manages the club, asked at most once a side (the pass changes no manager).
        int human = -1;
        const auto human_managed = [&human, &club] {
            if (human < 0) human = human_club(club) ? 1 : 0;
            return human == 1;
        };
        for (int row = 0; row < match_player_lines; ++row) {
            const std::int32_t id = view.line_staff(side, row);
            if (id == -1 || view.line_player(side, row) == -1 || id < 0 || id >= tables.staff.count) continue;
            STAFF& person = tables.staff[id];
            STAFF_CONTRACT* contract = nullptr;
            // For a national side the contract stays null. The later blocks test for that, and
            // playing time goes to the runtime record instead of a club contract.
            if (!national) {
                contract = const_cast<STAFF_CONTRACT*>(get_contract_with_club(person, club));
                if (!contract) continue;
            }
            // Players on loan or trial contracts earn no bonus from this club. The rest are paid
            // per unit: two goals at a goal bonus of 500 cost the club 1000.
            if (contract && !no_bonuses && contract->get_type() != contract_loan && contract->get_type() != contract_trial) {
                const std::int32_t goal = contract->bonuses[bonus_goal];
                const std::int32_t assist = contract->bonuses[bonus_assist];
                const std::int32_t clean = contract->bonuses[bonus_clean_sheet];
                const int goals = view.line_byte(side, row, line_goals);
                const int assists = view.line_byte(side, row, line_assists);
                const int clean_sheet = view.line_byte(side, row, line_clean_sheet);
                if (goals > 0 && goal > 0) finance.pay_bonus(club, goals * goal);
                if (assists > 0 && assist > 0) finance.pay_bonus(club, assists * assist);
                // The side's per-player marker (an int16 per line from byte 53 of the team block) of 1.
                if (view.position(side, row) == 1 && clean_sheet != 0 && clean > 0) finance.pay_bonus(club, clean_sheet * clean);
            }
            bool came_on = true;
            const int t = playing_time(view, side, row, &came_on);
            // Integer arithmetic gives one point for each full nine minutes: 90 minutes give 10,
            // 45 give 5 and 8 give none.
            const int g = t * 10 / 90;
            if (came_on) {
                if (national) {
                    std::vector<STAFF_RUNTIME_INFO>& runtime = game_state().staff_runtime;
                    // The runtime list can be shorter than the staff table, so the id is checked
                    // against its own size.
                    if (static_cast<std::size_t>(id) < runtime.size())
                        runtime[static_cast<std::size_t>(id)].playing_time =
                            static_cast<std::int8_t>(std::min(runtime[static_cast<std::size_t>(id)].playing_time + g, 100));
                } else if (contract->playing_time_satisfaction > 50) {
                    // Playing time alone can't carry a player past 50. From 48 a full match stops
                    // at 50, and since 50 isn't above 50 the next match leaves him there; one
                    // already above it can climb to 100.
                    contract->playing_time_satisfaction = static_cast<std::int8_t>(std::min(contract->playing_time_satisfaction + g, 100));
                } else {
                    contract->playing_time_satisfaction = static_cast<std::int8_t>(std::min(contract->playing_time_satisfaction + g, 50));
                }
            }
            if (contract && !friendly) {
                // A starter is settled as having played by more than 30 minutes, a non-zero figure
                // 31 or a condition below 70. Everyone else, substitutes included, goes to the
                // draw below.
                bool played = row < 11 && (t > 30 || view.line_byte(side, row, line_figure_31) != 0 ||
                                           view.line_byte(side, row, line_condition) < 70);
                if (!played) {
                    const int r1 = random_number(30);
                    const int r2 = random_number(30);
                    // With equal draws and contentment 0, 45 minutes are enough. At contentment
                    // 100 it takes 15 and at -100 it takes 76, so an unhappy player is quicker to
                    // see a short outing as a missed match.
                    played = !(r1 + 45 - contract->contentment * 0.30303 - r2 > t);
                }
                if (played) {
                    contract->missed_match_run = 0;
                    // The run is raised before it is tested and before after_appearance reads it,
                    // so this match is included in both.
                    contract->played_match_run = count_up(contract->played_match_run);
                    if (contract->played_match_run >= 5 && !human_managed()) set_staff_flag_bits(&person, 1);
                    after_appearance(&person, &club, contract);
                } else {
                    contract->played_match_run = 0;
                    contract->missed_match_run = count_up(contract->missed_match_run);
                    // Half the loss of a player left out altogether, who drops 8 in the second
                    // pass.
                    contract->playing_time_satisfaction = clamp_mood(contract->playing_time_satisfaction - 4);
                    after_missed_match(&person, &club, contract);
                }
            }
            if (contract && winner >= 0) {
                // Ambition narrows the range of the draw: 11 for an ambition of 10, against 20 for
                // an ambition of 1. Friendlies count here too, unlike in the block above.
                const int draw = random_number(21 - ambition_of(person));
                if (draw < 4) contract->contentment = clamp_mood(contract->contentment + (winner == side ? 3 : -3));
            }
            // Unused substitutes get here as well, so they don't take the second pass's penalty on
            // top of this one.
            strike(side, id);
        }
    }

    // Second pass: the squad members who were left out. (The engine's record of the match for them is not
    // made here: its after-match update reads as a played match.)
    const bool simulated = fixture.comp_id == comp_simulated_stats;
    const DATE today = contract_detail::today();
    for (int side = 0; side < 2; ++side) {
        CLUB& club = *sides[side];
        const CLUB& opponent = *sides[1 - side];
        bool is_b_club = false;
        const bool paired = pair_of(club, &is_b_club) != nullptr;
        if (is_b_club || weaker_friendly(fixture, club, opponent) || is_national_team(&club)) continue;
        const int threshold = paired ? 14 : 8;
        const bool computer_run = !human_club(club);
        for (const std::int32_t id : left_out[side]) {
            STAFF* person = tables.staff.get(id);
            if (!person || !player_of(*person)) continue;
            STAFF_CONTRACT* contract = const_cast<STAFF_CONTRACT*>(get_contract_with_club(*person, club));
            if (!contract) continue;
            // A ban, an injury, national duty or a loan excuses the absence. These tests come
            // before both runs are touched, so an excused player keeps his runs as they were.
            if (!simulated && service<DISCIPLINE_SERVICES>().is_banned(*person, fixture.comp_id)) continue;
            if (service<INJURY_SERVICES>().get_injury_status(*person) != 0) continue;
            if (service<NATIONAL_DUTY_ON_DATE_SERVICES>().get_duty_team(*person, today) != -1) continue;
            if (has_loan_contract(*person)) continue;
            contract->played_match_run = 0;
            contract->missed_match_run = count_up(contract->missed_match_run);
            // The run already includes this match, so a computer club without a partner acts on
            // the eighth miss in a row, and then just for assignments 2 and 4.
            if (contract->missed_match_run >= threshold && computer_run && !paired) {
                const int assignment = get_team_assignment(*person, club);
                if (assignment == 2 || assignment == 4) switch_team_assignment(*person, &club, nullptr);
            }
            contract->playing_time_satisfaction = clamp_mood(contract->playing_time_satisfaction - 8);
            // Found fit and on no loan above; the squad move between them touches neither.
            after_missed_match(person, &club, contract, true);
        }
    }
}

// Turns the current run of matches into a contentment gain g, limits the result by the grievances
// still held, and may then lift the two left-out grievances. The caller must have raised
// played_match_run first.
void CONTRACT_MANAGER::after_appearance(const STAFF* person, const CLUB* club, STAFF_CONTRACT* contract)
{
    if (!person || !club || !contract) return;
    const PLAYER* player = player_of(*person);
    if (!player) return;
    const double x = player->current_reputation - club->reputation + person->age * 417 - 11680;
    // Standing above the club and age push f up and shrink the gain. At equal reputation and age
    // 28, x is -4 and f almost 1, so a run of 1 gives g = 6. The lower bound keeps the divisor
    // positive.
    const double f = std::clamp(x < 0 ? 1 + x * 0.000066 : 1 + x * 0.0000666667, 0.01, 2.0);
    const int g = std::min(static_cast<int>((contract->played_match_run + 5) / f), 10);
    const std::uint32_t bits = static_cast<std::uint32_t>(std::int32_t{contract->grievances});
    // Each listed grievance takes 50 off the ceiling: bits 0x2 and 0x1 together give 50 and then
    // 0. The loop stops once -100 is reached.
    int ceiling = (bits & 0x2) != 0 ? 50 : 100;
    for (const int bit : {0, 3, 5, 6, 7, 8}) {
        if (ceiling < -50) break;
        if ((bits & (1u << bit)) != 0) ceiling -= 50;
    }
    contract->contentment = clamp_mood(contract->contentment + g);
    // This also pulls down contentment that was over the ceiling before the match.
    if (contract->contentment > ceiling) contract->contentment = static_cast<std::int8_t>(std::max(ceiling, -100));
    if (contract->leaving_agreed == 0) {
        if ((g > 5 && contract->contentment + g > 0) || contract->playing_time_satisfaction >= 75 - g) {
            if ((bits & left_out_bits) != 0) contract->remove_grievances(bits & left_out_bits);
        }
    }
    // Reads the grievances again because the removal above may have changed them since bits was
    // taken.
    contract->review_transfer_request(static_cast<std::uint32_t>(std::int32_t{contract->grievances}));
}

// Works out a contentment loss o from the length of the missed run and the player's standing,
// decides on grievances, and subtracts o at the end. Pass fit_and_own as true just when injury and
// loan have already been ruled out; it skips those two lookups.
void CONTRACT_MANAGER::after_missed_match(const STAFF* person, const CLUB* club, STAFF_CONTRACT* contract, bool fit_and_own)
{
    if (!person || !club || !contract || person->club_job != job_player) return;
    if (club->manager == person->id || club->assistant_manager == person->id) return;
    const PLAYER* player = player_of(*person);
    const int reputation = player ? player->current_reputation : 0;
    const int ambition = ambition_of(*person);
    const int loyalty = loyalty_of(*person);
    const int age = person->age;
    // Days at the club count for 50 points each, so the limit of 400 caps length of service at
    // 20000 points.
    const int days = std::clamp(today().days_since(DATE(person->club_joined)), 0, 400);
    double s = reputation - club->reputation + days * 50 + age * 417 - 31680;
    const NATION* nation = nation_of(person->nation);
    // A capped international of a strong nation gets this term instead of the one for squad
    // status, never both.
    if (person->international_caps != 0 && nation && nation->reputation > 3500 && age < 32) {
        s += ambition * 250 + person->international_caps * 25 + 2500;
    } else {
        switch (contract->get_squad_status()) {
        case 1: s += ambition * 250 + 5000; break;
        case 2: s += ambition * 125 + 2500; break;
        case 3: s += contract->missed_match_run * 1000; break;
        default: break;
        }
    }
    s = std::min(s, 15000.0);
    // The better his claim to play, the smaller h and the larger the loss. With equal reputations,
    // age 24, 400 days, status 2 and ambition 10, s is 2078 and h about 0.875; a missed run of 4
    // then costs 9. The cap on s of 15000 corresponds to h = 0.1.
    const double h = std::clamp(s < 0 ? 1 - s * 0.0006666667 : 1 - s * 0.00006, 0.1, 10.0);
    const int o = static_cast<int>((contract->missed_match_run + 4) / h + 0.5);
    const std::uint32_t bits = static_cast<std::uint32_t>(std::int32_t{contract->grievances});
    const auto drop_left_out = [&] {
        if ((bits & left_out_bits) != 0) contract->remove_grievances(bits & left_out_bits);
    };
    const bool retiring = (game_state().staff_runtime.size() > static_cast<std::size_t>(person->id)) &&
                          ((game_state().staff_runtime[static_cast<std::size_t>(person->id)].flags >> 4) & 3) != 0;
    if ((!fit_and_own && (service<INJURY_SERVICES>().get_injury_status(*person) != 0 || has_loan_contract(*person))) || retiring) {
        drop_left_out();
    } else if (age < 18 || contract->leaving_agreed != 0) {
        drop_left_out();
    } else if (o > 5 && contract->contentment - o < -30 - loyalty) {
        const int assignment = get_team_assignment(*person, *club);
        const auto left_out_again = [&] {
            // Removing the bit first sends a grievance he already holds through add_grievances
            // again.
            contract->remove_grievances(0x4);
            contract->add_grievances(0x4, nullptr);
        };
        const auto wants_football = [&] {
            contract->remove_grievances(0x4);
            contract->add_grievances(0x10, nullptr);
        };
        if (age <= 21) {
            if (assignment == 1 && random_number(ambition) > 5 && reputation > club->reputation && reputation > 1250)
                wants_football();
        } else if (reputation > club->reputation && reputation > 2250) {
            if (nation_in_season(*club)) left_out_again();
        } else if (assignment == 1 && reputation > 1250 && age > 23 && random_number(loyalty + 5) == 0) {
            wants_football();
        } else if (player && player->world_reputation > club->reputation - 1500 && player->world_reputation > 500 &&
                   random_number(ambition) != 0 && contract->playing_time_satisfaction < 0) {
            if (nation_in_season(*club)) left_out_again();
        }
    }
    // Runs for every branch above, including those that dropped grievances. The checks there used
    // contentment - o, the value stored here apart from the clamp.
    contract->contentment = clamp_mood(contract->contentment - o);
}
