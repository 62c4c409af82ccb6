/*
 * Writes a cup's round rows, entrants and ties to a state stream, or reads them back and checks
 * them. Reading goes in dependency order: the caller's counts size the rows and entrants, each
 * row's tie_count sizes its ties, and the links between ties are checked last. The first failed
 * check stops the read, which can leave the vectors partly filled.
 */
#include "code/comp/cup_bytes.h"

#include "base/state_stream.h"
#include "code/database/records/database_tables.h"

namespace {

bool club_ok(std::int32_t id) { return id == -1 || database_tables().clubs.get(id) != nullptr; }

// Feeders come from earlier rounds and winners go to later ones, so the tree has no loop.
bool tie_ok(const CUP_TIE& t, int row, int teams, const std::vector<std::vector<CUP_TIE>>& ties)
{
    const int rows = static_cast<int>(ties.size());
    auto entrant_ok = [&](int e) { return e == -1 || (e >= 0 && e < teams); };
    auto link_ok = [&](int round, int tie) {
        // A feeder round of -1 means no feeder, and its tie may then be -1 or any non-negative
        // number.
        if (round == -1) return tie == -1 || tie >= 0;
        return round >= 0 && round < rows && tie >= 0 && tie < static_cast<int>(ties[static_cast<std::size_t>(round)].size());
    };
    if (!entrant_ok(t.home_entrant) || !entrant_ok(t.away_entrant)) return false;
    if (!link_ok(t.home_feeder_round, t.home_feeder_tie) || !link_ok(t.away_feeder_round, t.away_feeder_tie)) return false;
    // Stricter than for feeders: without a next round, next_tie must be -1 as well.
    if (t.next_round == -1 ? t.next_tie != -1 : !link_ok(t.next_round, t.next_tie)) return false;
    if (t.next_side != 0 && t.next_side != 1) return false;
    if (t.home_feeder_round >= row || t.away_feeder_round >= row || (t.next_round != -1 && t.next_round <= row)) return false;
    if (t.state > tie_fixtures_made || t.extra_matches < 0 || t.second_leg_due < 0 || t.second_leg_due > 1 ||
        t.extra_matches + t.second_leg_due > 3)
        return false;
    return true;
}

}  // namespace

void cup_tables(STATE_STREAM& s, std::vector<CUP_ROUND>& rows, std::vector<CUP_ENTRANT>& entrants,
                std::vector<std::vector<CUP_TIE>>& ties, int row_count, int team_count,
                const std::vector<std::int16_t>& tie_counts, int min_ties)
{
    if (s.writing()) {
        s.records(rows, rows.size(), "round rows");
        s.records(entrants, entrants.size(), "entrants");
        for (auto& row : ties) s.records(row, row.size(), "ties");
        return;
    }
    if (row_count < 0 || row_count > 127) return s.fail("round rows", row_count);
    if (team_count < 0) return s.fail("entrants", team_count);
    s.records(rows, static_cast<std::size_t>(row_count), "round rows");
    s.records(entrants, static_cast<std::size_t>(team_count), "entrants");
    // The loops below index rows by row_count, so a failed read must leave here first.
    if (!s.ok()) return;
    for (const CUP_ENTRANT& e : entrants)
        if (const std::int32_t team = e.team; !club_ok(team)) return s.fail("an entrant's club", team);
    ties.assign(static_cast<std::size_t>(row_count), {});
    for (int r = 0; r < row_count; ++r) {
        const CUP_ROUND row = rows[static_cast<std::size_t>(r)];
        const int count = row.tie_count;
        const bool counted = !tie_counts.empty();
        // With tie_counts given, its length must equal row_count too, which is tested before it is
        // indexed.
        if (counted ? static_cast<int>(tie_counts.size()) != row_count || count != tie_counts[static_cast<std::size_t>(r)]
                    : count < min_ties)
            return s.fail("a round's tie count", count);
        if (count < 0 || count > cup_max_ties) return s.fail("a round's tie count", count);
        const int first = row.first_new_entrant;
        const int added = row.new_entrant_count;
        // With 64 entrants, first 32 and added 32 end at 64 and pass; first 33 fails. When nothing
        // is added, first is not checked.
        if (added < 0 || (added > 0 && (first < 0 || first + added > team_count)))
            return s.fail("a round's new entrants", added);
        s.records(ties[static_cast<std::size_t>(r)], static_cast<std::size_t>(count), "ties");
    }
    if (!s.ok()) return;
    // A second pass, because tie_ok compares links with the sizes of later rounds, known only once
    // all ties are read.
    for (int r = 0; r < row_count; ++r)
        for (const CUP_TIE& t : ties[static_cast<std::size_t>(r)])
            if (!tie_ok(t, r, team_count, ties)) return s.fail("a tie's entrants or links in round", r);
}
