// The statistic types of a competition: captions, values, qualifying rules, texts, orders and top lists.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_stats.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"

namespace {

// A type number is the index here and also picks the value in get_team_stat_value, so the two must
// keep the same order. Slot 0 is empty because types start at 1.
constexpr const char* team_captions[18] = {"",
                                           "Games",
                                           "Average Attendance",
                                           "Form",
                                           "Home Form",
                                           "Away Form",
                                           "Games Won in Row",
                                           "Games Lost in Row",
                                           "Games Without Losing",
                                           "Games Without Winning",
                                           "Goals",
                                           "Conceded",
                                           "Penalties",
                                           "Goals from Corners",
                                           "Goals from IFKs",
                                           "Goals from DFKs",
                                           "Yellow Cards",
                                           "Red Cards"};
constexpr const char* player_captions[18] = {"",
                                             "Appearances",
                                             "Goals",
                                             "Conceded",
                                             "Penalties",
                                             "Assists",
                                             "Team Goals",
                                             "Team Conceded",
                                             "Games Won",
                                             "Games Lost",
                                             "Yellow Cards",
                                             "Red Cards",
                                             "Man of Match",
                                             "Pass Completion",
                                             "Tackles / Game",
                                             "Dribbles / Game",
                                             "Shots On Target",
                                             "Average Rating"};

// Reports the error and gives 0. That is the failure result of the functions that return 1 on
// success; in those that return a value it becomes 0.0 and reads like a true zero.
int comp_stat_values_fail()
{
    REPORT_ERROR();
    return 0;
}

int caption(const char* const (&captions)[18], int type, char* buffer, int length)
{
    if (!buffer || length <= 50 || type < 1 || type > 17) return comp_stat_values_fail();
    format_message(buffer, static_cast<std::size_t>(length), captions[type]);
    return 1;
}

// Five games add up to between -15 and 15; for example 3, 2, -3, 1 and an empty 0 give 3. Zero and
// negative sums are real values, which get_top_teams allows for.
int form_sum(const std::int8_t (&form)[5])
{
    int sum = 0;
    for (int i = 0; i < 5; ++i) sum += form[i];
    return sum;
}

// Slot 0 is the newest game, so the loop runs down from 4 to write the oldest first: {3, 1, -3, 0,
// 0} picks the L, D and W texts in that order. A slot with none of the four codes, such as 0, adds
// nothing.
void form_letters(const std::int8_t (&form)[5], char* buffer, int length)
{
    buffer[0] = 0;
    for (int i = 4; i >= 0; --i) {
        const char* letter = form[i] == 3    ? "W<%s - COMMENT - won>"
                             : form[i] == 2  ? "X<%s - COMMENT - score draw>"
                             : form[i] == 1  ? "D<%s - COMMENT - drawn>"
                             : form[i] == -3 ? "L<%s - COMMENT - lost>"
                                             : nullptr;
        if (!letter) continue;
        char one[16] = {};
        format_message(one, sizeof one, letter, "");
        const std::size_t used = std::strlen(buffer);
        std::snprintf(buffer + used, static_cast<std::size_t>(length) - used, "%s", one);
    }
}

}  // namespace

int COMP_STATS::get_team_stat_caption(int type, char* buffer, int length) { return caption(team_captions, type, buffer, length); }
int COMP_STATS::get_player_stat_caption(int type, char* buffer, int length)
{
    return caption(player_captions, type, buffer, length);
}

// Works on the line alone and looks nothing up, so the comparison in sort_teams can call it while
// the lines are being moved. Types 18 and 19 have a value to sort by, but captions and texts stop
// at 17.
double COMP_STATS::get_team_stat_value(const COMP_TEAM_STATS* team, int type)
{
    if (!team) return comp_stat_values_fail();
    COMP_TEAM_STATS t = *team;
    switch (type) {
    case 1: return t.games;
    case 2: return t.home_games ? static_cast<double>(t.home_attendance) / t.home_games : 0.0;
    case 3: return form_sum(t.form);
    case 4: return form_sum(t.home_form);
    case 5: return form_sum(t.away_form);
    case 6: return t.winning_run.length;
    case 7: return t.losing_run.length;
    case 8: return t.unbeaten_run.length;
    case 9: return t.winless_run.length;
    case 10: return t.goals;
    case 11: return t.conceded;
    case 12: return t.penalties;
    case 13: return t.corner_goals;
    case 14: return t.indirect_free_kick_goals;
    case 15: return t.direct_free_kick_goals;
    case 16: return t.yellow_cards;
    case 17: return t.red_cards;
    case 18: return t.position;
    case 19: return t.outcome[0];
    default: return comp_stat_values_fail();
    }
}

double COMP_STATS::get_team_stat(const CLUB* club, int type)
{
    if (!club) return comp_stat_values_fail();
    const COMP_TEAM_STATS* team = find_team_stats(club->id);
    return team ? get_team_stat_value(team, type) : 0.0;
}

namespace {

int club_games(COMP_STATS& stats, std::int32_t club_id)
{
    const COMP_TEAM_STATS* team = stats.find_team_stats(club_id);
    return team ? team->games : 0;
}

}  // namespace

// The bar rises with the club's games, not the player's own: after 10 club games he needs 350
// minutes.
bool COMP_STATS::qualified_by_minutes(const COMP_PLAYER_STATS& player)
{
    const std::int32_t minutes = player.minutes;
    return minutes >= 35 * club_games(*this, player.club_id);
}

// Besides the minutes rule a player needs more than 20 passes, and either more than 500 or more
// than one for every four minutes: with 900 minutes 226 passes qualify and 225 do not. The floor
// of 20 also keeps the percentage in get_player_stat_value from dividing by zero.
bool COMP_STATS::qualified_for_passing(const COMP_PLAYER_STATS& player)
{
    const int passes = player.passes;
    const std::int32_t minutes = player.minutes;
    return qualified_by_minutes(player) && passes > 20 && (passes > 500 || passes > minutes / 4);
}

// Three ways in, each needing at least 5 shots, so a percentage of the shots never divides by
// zero. The second uses whole-number division: 10 shots in 459 minutes give 45 and pass, in 460
// they give 46 and fail. The third lets in 11 shots in 600 minutes, which at 54 minutes a shot
// fail the second.
bool COMP_STATS::qualified_for_shooting(const COMP_PLAYER_STATS& player)
{
    const int shots = player.shots;
    const std::int32_t minutes = player.minutes;
    if (!qualified_by_minutes(player)) return false;
    return shots > 24 || (shots > 4 && minutes / shots <= 45) || (minutes > 540 && shots > 10);
}

namespace {

bool rating_shown(COMP_STATS& stats, const COMP_PLAYER_STATS& p)
{
    const int apps = p.appearances;
    return apps > 0 && apps * 2 >= club_games(stats, p.club_id);
}

// The floor of 150 minutes matters early in a season: up to four club games the 35-minute rule
// asks for no more than 140.
bool per_game_shown(COMP_STATS& stats, const COMP_PLAYER_STATS& p)
{
    const std::int32_t minutes = p.minutes;
    return p.appearances > 0 && stats.qualified_by_minutes(p) && minutes >= 150;
}

}  // namespace

// Averages and percentages that miss their qualifying rule come out as 0.0, and get_top_players
// drops zeros, so those players stay off the lists. The rules look up the club, so a call may
// re-sort the team lines but leaves the player lines in place.
double COMP_STATS::get_player_stat_value(const COMP_PLAYER_STATS* player, int type)
{
    if (!player) return comp_stat_values_fail();
    const COMP_PLAYER_STATS p = *player;
    switch (type) {
    case 1: return p.appearances;
    case 2: return p.goals;
    case 3: return p.conceded;
    case 4: return p.penalties_second;
    case 5: return p.assists;
    case 6: return p.team_goals;
    case 7: return p.team_conceded;
    case 8: return p.games_won;
    case 9: return p.games_lost;
    case 10: return p.yellow_cards;
    case 11: return p.red_cards;
    case 12: return p.man_of_the_match;
    case 13: return qualified_for_passing(p) ? static_cast<double>(p.passes_completed) * 100.0 / p.passes : 0.0;
    case 14: return per_game_shown(*this, p) ? static_cast<double>(p.tackles) / p.appearances : 0.0;
    case 15: return per_game_shown(*this, p) ? static_cast<double>(p.dribbles) / p.appearances : 0.0;
    case 16: return qualified_for_shooting(p) ? static_cast<double>(p.shots_on_target) * 100.0 / p.shots : 0.0;
    case 17: return rating_shown(*this, p) ? static_cast<double>(p.rating_total) / p.appearances : 0.0;
    case 18: return p.appearances ? static_cast<double>(p.conceded) / p.appearances : 0.0;
    default: return comp_stat_values_fail();
    }
}

double COMP_STATS::get_player_stat(const PLAYER* player, int type)
{
    if (!player) return comp_stat_values_fail();
    const COMP_PLAYER_STATS* line = find_player_stats(player->id);
    return line ? get_player_stat_value(line, type) : 0.0;
}

int COMP_STATS::format_team_stat(const COMP_TEAM_STATS* team, int type, char* buffer, int length, int details)
{
    if (!buffer || length <= 50 || !team || type < 1 || type > 17) return comp_stat_values_fail();
    const auto n = static_cast<std::size_t>(length);
    // The text for "no figure" goes in first, and a case with nothing to show leaves it there. The
    // form types replace the dashes even when no letter follows, since form_letters empties the
    // buffer.
    std::snprintf(buffer, n, "%s", type >= 2 && type <= 5 ? "----" : "0");
    const COMP_TEAM_STATS t = *team;
    switch (type) {
    case 2:
        if (t.home_games) std::snprintf(buffer, n, "%ld", static_cast<long>(t.home_attendance / t.home_games));
        break;
    case 3: form_letters(t.form, buffer, length); break;
    case 4: form_letters(t.home_form, buffer, length); break;
    case 5: form_letters(t.away_form, buffer, length); break;
    case 12:
        if (details && t.penalties > 0) std::snprintf(buffer, n, "%d (%d)", t.penalties, t.penalties_second);
        else std::snprintf(buffer, n, "%d", t.penalties);
        break;
    default: std::snprintf(buffer, n, "%d", static_cast<int>(get_team_stat_value(team, type))); break;
    }
    return 1;
}

int COMP_STATS::format_player_stat(const COMP_PLAYER_STATS* player, int type, char* buffer, int length, int details)
{
    if (!buffer || length <= 50 || !player || type < 1 || type > 17) return comp_stat_values_fail();
    const auto n = static_cast<std::size_t>(length);
    const COMP_PLAYER_STATS p = *player;
    // Figures with a qualifying rule start as dashes and keep them when the rule fails, which
    // tells an unqualified player from one with a real zero.
    std::snprintf(buffer, n, "%s", type == 13 || type == 16 ? "---" : type >= 14 ? "----" : "0");
    switch (type) {
    case 1:
        if (details && p.substitute_appearances > 0)
            std::snprintf(buffer, n, "%d (%d)", p.appearances - p.substitute_appearances, p.substitute_appearances);
        else std::snprintf(buffer, n, "%d", p.appearances);
        break;
    case 4:
        if (details && p.penalties > 0) std::snprintf(buffer, n, "%d (%d)", p.penalties, p.penalties_second);
        else std::snprintf(buffer, n, "%d", p.penalties);
        break;
    case 13:
        if (qualified_for_passing(p)) std::snprintf(buffer, n, "%d%%", static_cast<int>(get_player_stat_value(&p, 13)));
        break;
    case 16:
        if (qualified_for_shooting(p)) std::snprintf(buffer, n, "%d%%", static_cast<int>(get_player_stat_value(&p, 16)));
        break;
    case 14:
    case 15:
        if (per_game_shown(*this, p)) std::snprintf(buffer, n, "%3.1f", get_player_stat_value(&p, type));
        break;
    case 17:
        if (rating_shown(*this, p)) std::snprintf(buffer, n, "%4.2f", get_player_stat_value(&p, 17));
        break;
    default: std::snprintf(buffer, n, "%d", static_cast<int>(get_player_stat_value(&p, type))); break;
    }
    return 1;
}

// Moves the lines themselves, so a pointer from find_team_stats may afterwards point at another
// club's figures. Ties fall back to the club id, which keeps equal values in one fixed order. The
// key is noted so that get_top_teams can skip a repeated sort and find_team_stats knows when to
// return to id order.
void COMP_STATS::sort_teams(std::uint8_t key)
{
    if (key == stats_by_id) {
        std::stable_sort(teams.begin(), teams.end(),
                         [](const COMP_TEAM_STATS& a, const COMP_TEAM_STATS& b) { return a.club_id < b.club_id; });
    } else {
        std::stable_sort(teams.begin(), teams.end(), [key](const COMP_TEAM_STATS& a, const COMP_TEAM_STATS& b) {
            const float va = static_cast<float>(get_team_stat_value(&a, key));
            const float vb = static_cast<float>(get_team_stat_value(&b, key));
            if (va != vb) return key == 11 ? va < vb : va > vb;
            return a.club_id < b.club_id;
        });
    }
    team_sort_key = key;
}

void COMP_STATS::sort_players(std::uint8_t key)
{
    if (key == stats_by_id) {
        std::stable_sort(players.begin(), players.end(),
                         [](const COMP_PLAYER_STATS& a, const COMP_PLAYER_STATS& b) { return a.player_id < b.player_id; });
    } else {
        // Ratings need each club's game count, found by a search on id, so the team lines are put
        // in that order first. The other types that look clubs up leave this to their first
        // lookup.
        if (key == 17 && team_sort_key != stats_by_id) sort_teams(stats_by_id);
        // The values first (they look the clubs' lines up), then the order.
        std::vector<std::pair<float, COMP_PLAYER_STATS>> keyed;
        keyed.reserve(players.size());
        for (const COMP_PLAYER_STATS& p : players) keyed.emplace_back(static_cast<float>(get_player_stat_value(&p, key)), p);
        std::stable_sort(keyed.begin(), keyed.end(), [key](const auto& a, const auto& b) {
            if (a.first != b.first) return key == 18 ? a.first < b.first : a.first > b.first;
            return a.second.player_id < b.second.player_id;
        });
        for (std::size_t i = 0; i < keyed.size(); ++i) players[i] = keyed[i].second;
    }
    player_sort_key = key;
}

std::vector<COMP_TEAM_STATS> COMP_STATS::get_top_teams(int type, int maximum)
{
    std::vector<COMP_TEAM_STATS> top;
    if (teams.empty() || type < 1 || type > 19) return top;
    // An order still in place is reused. record_side reaches its line through find_team_stats or
    // add_team_stats, which both give up a value order, so figures changed by a match lead to a
    // new sort here.
    if (team_sort_key != type) sort_teams(static_cast<std::uint8_t>(type));
    std::size_t count = maximum < 0 ? teams.size() : std::min(teams.size(), static_cast<std::size_t>(maximum));
    // Where high values come first, the empty lines lie at the end and are cut, which can leave
    // fewer than `maximum`. Form keeps its zeros, since there 0 is a real sum and negative ones
    // follow it.
    if (type < 3 || type > 5)
        while (count > 0 && get_team_stat_value(&teams[count - 1], type) == 0.0) --count;
    top.assign(teams.begin(), teams.begin() + static_cast<std::ptrdiff_t>(count));
    return top;
}

std::vector<COMP_PLAYER_STATS> COMP_STATS::get_top_players(int type, int maximum, int position_mask)
{
    std::vector<COMP_PLAYER_STATS> top;
    if (players.empty() || type < 1 || type > 18) return top;
    if (player_sort_key != type) sort_players(static_cast<std::uint8_t>(type));
    std::size_t count = players.size();
    while (count > 0 && get_player_stat_value(&players[count - 1], type) == 0.0) --count;
    const RECORD_TABLE<PLAYER>& table = database_tables().players;
    for (std::size_t i = 0; i < count; ++i) {
        // Counts accepted players, not lines read, so the lines skipped below do not shorten the
        // list. A negative maximum means no limit.
        if (maximum >= 0 && top.size() >= static_cast<std::size_t>(maximum)) break;
        // Type 18 runs from low to high, so its zeros stand at the front, where the cut at the end
        // does not reach them.
        if (get_player_stat_value(&players[i], type) == 0.0) continue;
        // -1 lets every position through. Otherwise the classes are bits that can be joined, so a
        // mask of 5 takes classes 1 and 4.
        if (position_mask != -1 && !(position_mask & get_player_position_class(table.get(players[i].player_id)))) continue;
        top.push_back(players[i]);
    }
    return top;
}

// Gives a single bit: 1, 4, 16 or 64. Only a rating of exactly 20 counts as natural; a null
// record, or a player natural in no goalkeeping, defensive or midfield role, falls into 64.
int get_player_position_class(const PLAYER* player)
{
    if (!player) return 64;
    const int gk = player->goalkeeper_rating, sw = player->sweeper_rating, d = player->defender_rating;
    const int wb = player->wing_back_rating, dm = player->defensive_midfielder_rating, m = player->midfielder_rating;
    const int am = player->attacking_midfielder_rating, st = player->striker_rating;
    const int left = player->left_side_rating, right = player->right_side_rating, centre = player->centre_rating;
    constexpr int natural = 20;
    if (gk == natural) return 1;
    const bool midfield = dm == natural || m == natural || am == natural;
    if (sw == natural || d == natural || wb == natural) {
        // A player natural in both defence and midfield is settled by sums: with a defender rating
        // of 20 the limit is 30, so 20 + 8 + 1 in midfield gives 4, while 20 + 8 + 2 goes on to
        // the midfield tests.
        if (!midfield || dm + m + am < 1.5 * d) return 4;
    }
    if (!midfield) return 64;
    if (st < natural) return 16;
    // A midfielder who is also a natural striker counts as 64 only when neither side rating is
    // above his centre rating; a wide one stays 16.
    if (centre < left || centre < right) return 16;
    return 64;
}
