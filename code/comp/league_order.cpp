// The order of a league table (points, then the league's tie-break codes, with a head-to-head mini table
// when asked for) and what every team can still reach: best and worst positions, zones and fates.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>
#include <vector>

#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/comp/league.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/services/contract_clauses.h"
#include "code/services/seeding.h"
#include "code/services/service_slot.h"

namespace {

const CLUB* league_order_club_of(std::int32_t id) { return database_tables().clubs.get(id); }

int sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

// Compares a value of two totals for a tie-break code (higher first): negative when a goes first.
int compare_code(std::uint8_t code, const TABLE_TOTALS& a, const TABLE_TOTALS& b, const LEAGUE_TABLE_ROW& ra,
                 const LEAGUE_TABLE_ROW& rb)
{
    // The subtractions run b minus a so that the larger value goes first: differences of +5 for a
    // and +3 for b give sign(-2), which is -1. The head-to-head and away-goals codes read the rows
    // instead of the totals, so the chosen table view does not affect them. An unknown code leaves
    // the rows level.
    switch (code) {
    case tie_break_goal_difference:
        return sign((b.goals_for - b.goals_against) - (a.goals_for - a.goals_against));
    case tie_break_goals_for: return sign(b.goals_for - a.goals_for);
    case tie_break_wins: return sign(b.won - a.won);
    case tie_break_head_to_head: return sign(rb.head_to_head_score - ra.head_to_head_score);
    case tie_break_away_goals: return sign(rb.away.goals_for - ra.away.goals_for);
    default: return 0;
    }
}

// A team's totals from only its games against sides level with it on overall points;
// rank_head_to_head fills and sorts these.
struct MINI_ROW {
    std::int32_t team = -1;
    TABLE_TOTALS overall{};
};

}  // namespace

namespace league_order {

const TABLE_TOTALS& compared_totals(const LEAGUE& league, const LEAGUE_TABLE_ROW& row)
{
    return league.table_view == 1 ? row.home : league.table_view == 2 ? row.away : row.overall;
}

// The steps both orders open with: rows without a team stay level; then the hooks, the points, and two teams
// without a game by id. Nothing when the rows are still level after them.
std::optional<int> opening_order(const LEAGUE& league, const LEAGUE_TABLE_ROW& a, const LEAGUE_TABLE_ROW& b)
{
    if (a.team < 0 || b.team < 0) return 0;
    // A hook that returns 0 passes the decision on, so compare_hook outranks table_order_hook and
    // both outrank points.
    if (league.compare_hook) {
        if (const int decided = league.compare_hook(a, b)) return decided;
    }
    if (league.table_order_hook) {
        if (const int decided = league.table_order_hook(league, a, b)) return decided;
    }
    const TABLE_TOTALS& ta = compared_totals(league, a);
    const TABLE_TOTALS& tb = compared_totals(league, b);
    if (ta.points != tb.points) return ta.points > tb.points ? -1 : 1;
    if (ta.played == 0 && tb.played == 0) return sign(a.team - b.team);
    return std::nullopt;
}

// Negative puts a first. The league's codes are tried in order up to the first 0, and a code that
// finds the rows level hands over to the next one.
int compare_table_rows(const LEAGUE& league, const LEAGUE_TABLE_ROW& a, const LEAGUE_TABLE_ROW& b)
{
    if (const std::optional<int> decided = opening_order(league, a, b)) return *decided;
    const TABLE_TOTALS& ta = compared_totals(league, a);
    const TABLE_TOTALS& tb = compared_totals(league, b);
    for (std::uint8_t code : league.tie_breaks) {
        if (code == 0) break;
        // In the overall view head_to_head_score holds the row index that the last sort_table
        // stored, so the lower value goes first here, unlike in compare_code, where the higher
        // mini-table score wins. This code ends the comparison at once; the home and away views
        // skip it.
        if (code == tie_break_previous_position) {
            if (league.table_view == 0) return sign(a.head_to_head_score - b.head_to_head_score);
            continue;
        }
        if (const int decided = compare_code(code, ta, tb, a, b)) return decided;
    }
    // The stadium comparison waits until both teams have played all their games, so during the
    // season rows that are still level fall through to the team ids.
    if (league.table_view == 0 && a.overall.played == league.games_per_team && b.overall.played == league.games_per_team) {
        const CLUB* ca = league_order_club_of(a.team);
        const CLUB* cb = league_order_club_of(b.team);
        if (ca && cb && ca->stadium != no_link && cb->stadium != no_link && ca->stadium != cb->stadium)
            return ca->stadium > cb->stadium ? -1 : 1;
    }
    return sign(a.team - b.team);
}

// Used only when head-to-head is the league's first tie-break. It skips the other codes, because
// sort_table revisits the pairs that direct games did not separate with compare_table_rows. Level
// scores fall back to the byte order of the club names, which gives that second pass a repeatable
// starting order.
int compare_rows_head_to_head_first(const LEAGUE& league, const LEAGUE_TABLE_ROW& a, const LEAGUE_TABLE_ROW& b)
{
    if (const std::optional<int> decided = opening_order(league, a, b)) return *decided;
    if (a.head_to_head_score != b.head_to_head_score) return a.head_to_head_score > b.head_to_head_score ? -1 : 1;
    const CLUB* ca = league_order_club_of(a.team);
    const CLUB* cb = league_order_club_of(b.team);
    if (!ca || !cb) return 0;
    return sign(std::memcmp(ca->name, cb->name, sizeof ca->name));
}

}  // namespace league_order

using league_order::compare_rows_head_to_head_first;
using league_order::compare_table_rows;

// Builds a mini table from the games among teams with equal overall points and turns its order
// into head_to_head_score, without moving the rows themselves. The scores overwrite any position
// kept in that field. They mean something only between teams level on points, which is why the row
// comparisons look at points first.
void LEAGUE::rank_head_to_head(LEAGUE_TABLE& rows)
{
    // A negative team_count becomes 0 before the cast to an unsigned size, and rows beyond the
    // team count stay out of the ranking.
    const std::size_t n = std::min<std::size_t>(rows.size(), static_cast<std::size_t>(std::max<int>(team_count, 0)));
    std::vector<MINI_ROW> mini(n);
    for (std::size_t i = 0; i < n; ++i) {
        mini[i].team = rows[i].team;
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i || rows[j].overall.points != rows[i].overall.points) continue;
            const int k = rows.head_to_head_index(rows[i], rows[j].team);
            if (k < 0) continue;
            const HEAD_TO_HEAD_ENTRY e = (*rows.head_to_head_of(rows[i]))[static_cast<std::size_t>(k)];
            add_totals(mini[i].overall, mini[i].overall, e);
        }
    }
    const auto compare_mini = [this](const MINI_ROW& a, const MINI_ROW& b) {
        if (a.team < 0 || b.team < 0) return 0;
        if (a.overall.points != b.overall.points) return a.overall.points > b.overall.points ? -1 : 1;
        for (std::uint8_t code : tie_breaks) {
            if (code == 0) return 0;
            if (code == tie_break_away_goals) continue;  // always level in a mini table
            if (code >= tie_break_goal_difference && code <= tie_break_wins) {
                LEAGUE_TABLE_ROW ra{};
                LEAGUE_TABLE_ROW rb{};
                if (const int decided = compare_code(code, a.overall, b.overall, ra, rb)) return decided;
            }
        }
        return 0;
    };
    std::stable_sort(mini.begin(), mini.end(),
                     [&](const MINI_ROW& a, const MINI_ROW& b) { return compare_mini(a, b) < 0; });
    // The score falls only where two neighbours differ, so teams that remain level share one and
    // the next tie-break can decide. With four teams and mini points of 6, 3, 3 and 0 the scores
    // are 4, 3, 3 and 2.
    int score = team_count;
    for (std::size_t m = 0; m < n; ++m) {
        const int index = find_row_index(mini[m].team, &rows);
        if (index >= 0) rows[static_cast<std::size_t>(index)].head_to_head_score = static_cast<std::uint8_t>(score);
        if (m + 1 < n && compare_mini(mini[m], mini[m + 1]) != 0) --score;
    }
}

// Sorts the given table, or the league's own when given is null, in one of three ways: directly by
// compare_table_rows, by the same comparison after mini-table scores are set, or head-to-head
// first with a correcting pass. Only the first team_count rows move.
int LEAGUE::sort_table(LEAGUE_TABLE* given)
{
    LEAGUE_TABLE& rows = given ? *given : table;
    // compare_table_rows and the history bounds below depend on games_per_team, so it is refreshed
    // before the sort.
    if (running) compute_games_per_team();
    const std::size_t n = std::min<std::size_t>(rows.size(), static_cast<std::size_t>(std::max<int>(team_count, 0)));
    if (n == 0) return 1;
    const auto by = [this](auto compare) {
        return [this, compare](const LEAGUE_TABLE_ROW& a, const LEAGUE_TABLE_ROW& b) { return compare(*this, a, b) < 0; };
    };
    bool sorted = false;
    bool head_to_head_first = false;
    // Looks for the first code that needs preparation. Previous position must sort at once, since
    // rank_head_to_head would overwrite the positions it reads. Head-to-head in a later place only
    // needs the scores filled in; in the first place it also selects the separate sort below.
    // Other codes need nothing and the scan goes on.
    for (std::size_t c = 0; c < 4 && !sorted; ++c) {
        const std::uint8_t code = tie_breaks[c];
        if (code == tie_break_previous_position && table_view == 0) {
            std::stable_sort(rows.rows.begin(), rows.rows.begin() + static_cast<std::ptrdiff_t>(n), by(compare_table_rows));
            sorted = true;
            break;
        }
        if (code == 0) break;
        if (code == tie_break_head_to_head && team_count > 0 && rows.head_to_head_of(rows[0])) {
            rank_head_to_head(rows);
            head_to_head_first = c == 0;
            break;
        }
    }
    if (!sorted && head_to_head_first) {
        std::stable_sort(rows.rows.begin(), rows.rows.begin() + static_cast<std::ptrdiff_t>(n),
                         by(compare_rows_head_to_head_first));
        // Passes over neighbouring rows until nothing moves. A pair keeps its order when the hook
        // or points decide it, when neither has played, or when their direct games have a winner
        // on wins or goals. Two 1-1 draws leave wins level and goals at 2-2, so the remaining
        // tie-breaks may swap the pair; a 3-1 win and a 0-1 defeat give 3-2 and the pair stays.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (std::size_t j = 0; j + 1 < n; ++j) {
                LEAGUE_TABLE_ROW& a = rows[j];
                LEAGUE_TABLE_ROW& b = rows[j + 1];
                bool keep = false;
                if (a.team >= 0 && b.team >= 0) {
                    const int k = rows.head_to_head_index(a, b.team);
                    if (compare_hook && compare_hook(a, b) != 0) keep = true;
                    else if (a.overall.points != b.overall.points) keep = true;
                    else if (a.overall.played == 0 && b.overall.played == 0 && a.team != b.team) keep = true;
                    else if (k >= 0) {
                        const HEAD_TO_HEAD_ENTRY e = (*rows.head_to_head_of(a))[static_cast<std::size_t>(k)];
                        keep = e.won != e.lost || e.goals_for != e.goals_against;
                    }
                }
                if (!keep && compare_table_rows(*this, a, b) > 0) {
                    std::swap(a, b);
                    swapped = true;
                }
            }
        }
    } else if (!sorted) {
        std::stable_sort(rows.rows.begin(), rows.rows.begin() + static_cast<std::ptrdiff_t>(n), by(compare_table_rows));
    }
    // The zero-based position replaces the mini-table score, ready for a later previous-position
    // comparison. The home and away views must not store theirs, as that comparison belongs to the
    // overall table. History is indexed by games played: a team in row 3 after 10 games writes 3
    // into entry 9.
    if (table_view == 0 && stage_index != -2) {
        for (std::size_t k = 0; k < n; ++k) {
            LEAGUE_TABLE_ROW& row = rows[k];
            row.head_to_head_score = static_cast<std::uint8_t>(k);
            const int played = row.overall.played;
            if (auto* history = rows.history_of(row); history && played > 0 && played <= games_per_team &&
                                                       static_cast<std::size_t>(played) <= history->size())
                (*history)[static_cast<std::size_t>(played - 1)] = static_cast<std::uint8_t>(k);
        }
    }
    return 1;
}

// Sorts the table, marks which positions carry a zone, narrows each team's best and worst
// position, and from these decides fates and reports outcomes. The order matters: zones and bounds
// are both indexed by sorted position, and the fates read both. A completed league is left as it
// is.
void LEAGUE::settle_positions()
{
    compute_games_per_team();
    if (completed) return;
    sort_table();
    const int n = std::min<int>(team_count, static_cast<int>(table.size()));
    if (n <= 0) return;
    // Zones are 0 promoted, 1 play-off, 2 relegation play-off and 3 relegated, matching the order
    // of counts; 255 marks a position without a zone.
    std::vector<std::uint8_t> zone(static_cast<std::size_t>(n), 255);
    int counts[4] = {promoted_count, playoff_count, relegation_playoff_count, relegated_count};

    // The highest row whose fate still allows a title; -1 switches the champion test off.
    int first = -1;
    if (league_flags & league_has_champion) {
        for (int i = 0; i < n; ++i) {
            const std::uint8_t fate = table[static_cast<std::size_t>(i)].fate;
            if (fate != fate_relegated && fate != fate_safe && fate != fate_barred) {
                first = i;
                break;
            }
        }
    }
    // Places are handed out from the top, and a team whose fate rules it out passes its place
    // down. With two promotion places and a barred team in second, rows 0 and 2 get zone 0. The
    // play-off band continues from where promotion stopped.
    int j = 0;
    for (int band = 0; band <= 1; ++band) {
        while (counts[band] > 0 && j < n) {
            const std::uint8_t fate = table[static_cast<std::size_t>(j)].fate;
            if (fate != fate_safe && fate != fate_barred && fate != fate_relegated) {
                zone[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(band);
                --counts[band];
            }
            ++j;
        }
    }
    // The same from the bottom up, relegation before its play-off. Teams already promoted,
    // champion or in the play-offs are passed over, so the place moves up to the next team.
    j = n - 1;
    for (int band = 3; band >= 2; --band) {
        while (counts[band] > 0 && j >= 0) {
            const std::uint8_t fate = table[static_cast<std::size_t>(j)].fate;
            if (fate != fate_promoted && fate != fate_play_off && fate != fate_champion) {
                zone[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(band);
                --counts[band];
            }
            --j;
        }
    }

    const int g = games_per_team;
    const int w = win_points;
    const auto points = [&](int i) { return static_cast<int>(table[static_cast<std::size_t>(i)].overall.points); };
    const auto played = [&](int i) { return static_cast<int>(table[static_cast<std::size_t>(i)].overall.played); };
    const auto finished = [&](int i) { return played(i) >= g; };
    // The points a team ends with if it wins all its remaining games: 30 points after 28 of 30
    // games at 3 a win gives 36.
    const auto most = [&](int i) { return points(i) + (g - played(i)) * w; };
    // Two finished sides level on points keep their order, unless a tie play-off is pending or a side still
    // playing can join them on those points and the head-to-head mini-table among the three reorders them.
    const bool head_to_head = std::find(std::begin(tie_breaks), std::end(tie_breaks), tie_break_head_to_head) != std::end(tie_breaks);
    const auto level_tie_open = [&](int p) {
        if (tie_playoff_pending) return true;
        if (!head_to_head) return false;
        for (int m = 0; m < n; ++m)
            if (!finished(m) && points(m) <= p && p <= most(m)) return true;
        return false;
    };
    for (int i = 0; i < n; ++i) {
        LEAGUE_TABLE_ROW& row = table[static_cast<std::size_t>(i)];
        // Equal bounds mean the position was already settled, and it is kept as it stands.
        if (row.best_position == row.worst_position) continue;
        // Starts at the current position and gains one place for each team above that could still
        // be caught. Drawing level counts as catching, because tie-breaks could then decide. A
        // team in fourth that can reach two of the three above it has a best position of 2.
        int best = i + 1;
        for (int k = 0; k < i; ++k) {
            if ((!finished(i) && !finished(k) && most(i) >= points(k)) ||
                (finished(i) && !finished(k) && points(i) == points(k)) ||
                (finished(k) && !finished(i) && most(i) >= points(k)) ||
                (finished(i) && finished(k) && points(i) == points(k) && level_tie_open(points(i))))
                --best;
        }
        // The mirror of the best position: one place is lost for each team below that can still
        // reach this team's points, or is level with it where the tie remains open.
        int worst = i + 1;
        for (int k = i + 1; k < n; ++k) {
            if ((!finished(i) && !finished(k) && most(k) >= points(i)) ||
                (finished(i) && !finished(k) && most(k) >= points(i)) ||
                (finished(k) && !finished(i) && points(k) == points(i)) ||
                (finished(i) && finished(k) && points(k) == points(i) && level_tie_open(points(i))))
                ++worst;
        }
        row.best_position = static_cast<std::uint8_t>(best);
        row.worst_position = static_cast<std::uint8_t>(worst);
    }

    const CLUB_COMP* league_record = record;
    for (int i = 0; i < n; ++i) {
        LEAGUE_TABLE_ROW& row = table[static_cast<std::size_t>(i)];
        CLUB* club = database_tables().clubs.get(row.team);
        const auto set_fate = [&](std::uint8_t fate, int reported) {
            row.fate = fate;
            report_team_fate(club, reported, stage_index, nullptr, nullptr);
        };
        const std::uint8_t fate = row.fate;
        const int best = row.best_position;
        const int worst = row.worst_position;
        // Positions are 1-based while first is a row index. If the leader is barred, first is 1
        // and a worst position of 2 already makes the second team champion.
        if (first >= 0 && worst == first + 1) {
            if (fate != fate_relegated && fate != fate_safe && fate != fate_barred && fate != fate_champion)
                set_fate(fate_champion, fate_champion);
        } else if (worst >= 1 && worst <= n) {
            // A good fate is certain only when even the worst position lies in its zone, a bad one
            // when even the best position does. With two promotion places, a worst position of 2
            // reads zone[1], which is 0, so the team is up. With 20 teams and three relegated, a
            // best position of 18 reads zone[17], which is 3, so it is down.
            const std::uint8_t z = zone[static_cast<std::size_t>(worst - 1)];
            if (z == 0) {
                // A team already sure of the play-offs can still rise to promotion here, so that
                // fate is accepted alongside the open one.
                if (fate == fate_open || fate == fate_play_off) {
                    if (league_flags & league_promotes) set_fate(fate_promoted, fate_promoted);
                    else if (league_flags & league_top_fate_7) set_fate(fate_top_7, fate_top_7);
                    else if (league_flags & league_top_fate_6) set_fate(fate_top_6, fate_top_6);
                }
            } else if (z == 1) {
                if (fate == fate_open) set_fate(fate_play_off, fate_play_off);
            } else if (best >= 1 && best <= n) {
                const std::uint8_t b = zone[static_cast<std::size_t>(best - 1)];
                if (b == 3) {
                    // The clauses are triggered whenever the best position lies in the relegation
                    // zone, separately from the fate test below, so this call can happen without a
                    // change of fate.
                    if (club) service<CONTRACT_CLAUSE_CALLS>().trigger_relegation_clauses(*club, league_record);
                    if (fate == fate_open || fate == fate_relegation_play_off || fate == fate_barred)
                        set_fate(fate_relegated, fate_relegated);
                } else if (b == 2) {
                    if (fate == fate_open || fate == fate_safe) set_fate(fate_relegation_play_off, fate_relegation_play_off);
                }
            }
        }
        if ((league_flags & league_marks_safe) && row.fate == fate_open &&
            best > promoted_count + relegation_playoff_count &&
            worst <= n - relegated_count - relegation_playoff_count && best >= 1 && worst <= n) {
            // Safety needs every position from best to worst to be free of zones, not just the two
            // ends.
            bool clear = true;
            for (int p = best; p <= worst; ++p) clear = clear && zone[static_cast<std::size_t>(p - 1)] == 255;
            if (clear) set_fate(fate_safe, -2);
        }
        // A European place is given once, when the position is final, and only by a top-level
        // league to a club without a continental competition.
        if (best == worst && best < 9 && stage_index == -1 && parent_id == -1 && club && club->continental_comp_id == -1 &&
            is_club_league(id())) {
            const NATION* nation = record ? database_tables().nations.get(record->nation) : nullptr;
            int cup_places = 0;
            int uefa_places = 0;
            if (nation && nation->id != SCOTLAND && nation->continent == EUROPE && nation->continent != no_link &&
                service<SEEDING_CALLS>().get_nation_places(*nation, &cup_places, &uefa_places)) {
                // With two cup places and three UEFA places, positions 1 and 2 enter the European
                // Champions Cup and positions 3 and 4, up to 2 + 3 - 1, enter the UEFA Cup.
                if (best <= cup_places) club->continental_comp_id = EUROPEAN_CHAMPIONS_CUP;
                else if (best <= cup_places + uefa_places - 1) club->continental_comp_id = UEFA_CUP;
            }
        }
        record_team_outcome(club, stage_index, static_cast<std::uint8_t>(i + 1), row.best_position, row.worst_position);
    }
}

// Projects the final table three times, scaling only this team's scoring rate, and records the
// places as expected, best and worst. The league's rows are not changed. Returns 0 for a null or
// unlisted team and 1 once the outcome is recorded.
int LEAGUE::predict_team_outcome(const CLUB* team)
{
    if (!team || team_count <= 0) return 0;
    const int own = find_row_index(team->id);
    if (own < 0) return 0;
    const int n = std::min<int>(team_count, static_cast<int>(table.size()));
    const int g = games_per_team;
    const double w = win_points;
    struct ENTRY {
        std::int32_t club;
        double rate;
        int points;
        int played;
        int reputation;
    };
    std::vector<ENTRY> entries;
    for (int i = 0; i < n; ++i) {
        const LEAGUE_TABLE_ROW& row = table[static_cast<std::size_t>(i)];
        const CLUB* club = database_tables().clubs.get(row.team);
        const int played = row.overall.played;
        entries.push_back({std::int32_t{row.team}, played ? static_cast<double>(row.overall.points) / played : 0.0, static_cast<int>(row.overall.points),
                           played, club ? club->reputation : 0});
    }
    // Before a third of the games are played, points per game are replaced by a rate based on
    // reputation rank. With 20 teams and 3 points a win, the highest rated gets 2.49 a game and
    // each following team 0.09 less, down to 0.78. In a 38-game season this holds through 12 games
    // played.
    if (table[static_cast<std::size_t>(own)].overall.played * 3 < g) {
        std::stable_sort(entries.begin(), entries.end(), [](const ENTRY& a, const ENTRY& b) { return a.reputation > b.reputation; });
        for (std::size_t i = 0; i < entries.size(); ++i)
            entries[i].rate = 0.83 * w - (0.83 * w - 0.23 * w) / team_count * static_cast<double>(i);
    }
    // Adds the whole points expected from the remaining games and returns the 1-based place. A
    // team on 40 points with 10 games left and a rate of 1.5 projects to 55, or to 62 with the
    // factor 1.5, since 22.5 is rounded down. Equal projections keep the order of entries, which
    // is by reputation early in the season and by table position later.
    const auto place = [&](double factor) {
        std::vector<std::pair<int, std::int32_t>> projected;
        for (const ENTRY& e : entries) {
            const double rate = e.club == team->id ? e.rate * factor : e.rate;
            projected.push_back({e.points + static_cast<int>(std::floor((g - e.played) * rate)), e.club});
        }
        std::stable_sort(projected.begin(), projected.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (std::size_t i = 0; i < projected.size(); ++i)
            if (projected[i].second == team->id) return static_cast<std::uint8_t>(i + 1);
        return std::uint8_t{0};
    };
    const std::uint8_t expected = place(1.0);
    const std::uint8_t best = place(1.5);
    const std::uint8_t worst = place(4.0 / 9.0);
    record_team_outcome(const_cast<CLUB*>(team), stage_index, expected, best, worst);
    return 1;
}
