#include "code/comp/cup_bytes.h"

#include "code/database/records/database_tables.h"

void append_cup_tables(std::vector<std::uint8_t>& out, const std::vector<CUP_ROUND>& rows,
                       const std::vector<CUP_ENTRANT>& entrants, const std::vector<std::vector<CUP_TIE>>& ties)
{
    auto append = [&](const void* data, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), p, p + n);
    };
    append(rows.data(), rows.size() * sizeof(CUP_ROUND));
    append(entrants.data(), entrants.size() * sizeof(CUP_ENTRANT));
    for (const auto& row : ties) append(row.data(), row.size() * sizeof(CUP_TIE));
}

namespace {

bool club_ok(std::int32_t id) { return id == -1 || database_tables().clubs.get(id) != nullptr; }

// Feeders come from earlier rounds and winners go to later ones, so the tree has no loop.
bool tie_ok(const CUP_TIE& t, int row, int teams, const std::vector<std::vector<CUP_TIE>>& ties)
{
    const int rows = static_cast<int>(ties.size());
    auto entrant_ok = [&](int e) { return e == -1 || (e >= 0 && e < teams); };
    auto link_ok = [&](int round, int tie) {
        if (round == -1) return tie == -1 || tie >= 0;
        return round >= 0 && round < rows && tie >= 0 && tie < static_cast<int>(ties[static_cast<std::size_t>(round)].size());
    };
    if (!entrant_ok(t.home_entrant) || !entrant_ok(t.away_entrant)) return false;
    if (!link_ok(t.home_feeder_round, t.home_feeder_tie) || !link_ok(t.away_feeder_round, t.away_feeder_tie)) return false;
    if (t.next_round == -1 ? t.next_tie != -1 : !link_ok(t.next_round, t.next_tie)) return false;
    if (t.next_side != 0 && t.next_side != 1) return false;
    if (t.home_feeder_round >= row || t.away_feeder_round >= row || (t.next_round != -1 && t.next_round <= row)) return false;
    if (t.state > tie_fixtures_made || t.extra_matches < 0 || t.second_leg_due < 0 || t.second_leg_due > 1 ||
        t.extra_matches + t.second_leg_due > 3)
        return false;
    return true;
}

}  // namespace

bool read_cup_tables(BYTE_READER& in, int rows, int teams, const std::vector<std::int16_t>& tie_counts,
                     std::vector<CUP_ROUND>& out_rows, std::vector<CUP_ENTRANT>& out_entrants,
                     std::vector<std::vector<CUP_TIE>>& out_ties, int min_ties)
{
    if (rows < 0 || teams < 0 || rows > 127) return false;
    if (static_cast<std::size_t>(rows) * sizeof(CUP_ROUND) + static_cast<std::size_t>(teams) * sizeof(CUP_ENTRANT) > in.left())
        return false;
    out_rows.assign(static_cast<std::size_t>(rows), CUP_ROUND{});
    for (CUP_ROUND& row : out_rows) in.take(&row, sizeof row);
    out_entrants.assign(static_cast<std::size_t>(teams), CUP_ENTRANT{});
    for (CUP_ENTRANT& e : out_entrants) {
        in.take(&e, sizeof e);
        if (!club_ok(e.team)) return false;
    }
    if (!in.ok) return false;
    out_ties.assign(static_cast<std::size_t>(rows), {});
    for (int r = 0; r < rows; ++r) {
        const CUP_ROUND row = out_rows[static_cast<std::size_t>(r)];
        const int count = row.tie_count;
        if (!tie_counts.empty() ? (static_cast<int>(tie_counts.size()) != rows || count != tie_counts[static_cast<std::size_t>(r)])
                                : count < min_ties)
            return false;
        if (count < 0 || count > cup_max_ties) return false;
        if (row.new_entrant_count < 0 ||
            (row.new_entrant_count > 0 && (row.first_new_entrant < 0 || row.first_new_entrant + row.new_entrant_count > teams)))
            return false;
        if (static_cast<std::size_t>(count) * sizeof(CUP_TIE) > in.left()) return false;
        out_ties[static_cast<std::size_t>(r)].assign(static_cast<std::size_t>(count), CUP_TIE{});
        for (CUP_TIE& t : out_ties[static_cast<std::size_t>(r)]) in.take(&t, sizeof t);
    }
    if (!in.ok) return false;
    for (int r = 0; r < rows; ++r)
        for (const CUP_TIE& t : out_ties[static_cast<std::size_t>(r)])
            if (!tie_ok(t, r, teams, out_ties)) return false;
    return true;
}
