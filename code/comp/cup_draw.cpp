// The cup draw: the random, seeded and nation-apart draws of a round, the home-side rule, clubs that share a
// ground, and the draw news.
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/cup.h"
#include "code/comp/cup_calls.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"

namespace {

// Redistributes the entrants of one cup round over its ties. make_draw picks an ordering method,
// which lifts the entrants out of their slots, leaves -2 there as the mark of an open slot, and
// puts them back one at a time through place_draw_item. Ties of other rounds that feed a slot are
// linked to it, so placing an entrant and turning a tie both rewrite those links. Home sides are
// settled once the slots are filled, shared grounds after that, and the ties are then marked as
// drawn, which stops a second draw. Where a side is passed as a number, 1 is home and 0 is away.
int club_reputation(std::int32_t club_id, int missing)
{
    const CLUB* club = database_tables().clubs.get(club_id);
    return club ? club->reputation : missing;
}

std::int32_t club_nation(const CLUB* club) { return club ? club->nation : -1; }

}  // namespace

// Larger seed values come first. Equal seeds fall back to the lower reputation and then to the
// lower club id, so two different clubs do not compare as equal.
bool compare_entrants_seed_desc(const CUP_ENTRANT& a, const CUP_ENTRANT& b)
{
    if (a.seed != b.seed) return a.seed > b.seed;
    // A club that is not in the table gets the largest int and so sorts behind the known clubs of
    // its seed.
    const int ra = club_reputation(a.team, 0x7FFFFFFF), rb = club_reputation(b.team, 0x7FFFFFFF);
    if (ra != rb) return ra < rb;
    // Compared as unsigned, an undecided team (-1) becomes the highest id and comes last.
    return static_cast<std::uint32_t>(a.team) < static_cast<std::uint32_t>(b.team);
}

// Only the seed order differs from compare_entrants_seed_desc; the tie-breaks run in the same
// direction in both.
bool compare_entrants_seed_asc(const CUP_ENTRANT& a, const CUP_ENTRANT& b)
{
    if (a.seed != b.seed) return a.seed < b.seed;
    const int ra = club_reputation(a.team, 0x7FFFFFFF), rb = club_reputation(b.team, 0x7FFFFFFF);
    if (ra != rb) return ra < rb;
    return static_cast<std::uint32_t>(a.team) < static_cast<std::uint32_t>(b.team);
}

// Blank items go last, which lets the sorted draws stop at the first one. Equal values compare as
// equivalent, so the callers use a stable sort to keep their collected order.
bool compare_draw_items(const CUP_DRAW_ITEM& a, const CUP_DRAW_ITEM& b)
{
    const bool blank_a = a.entrant < 0, blank_b = b.entrant < 0;
    if (blank_a != blank_b) return blank_b;
    return a.value > b.value;
}

// An entrant that has its place in a tie but no club yet holds up the draw, unless empty places
// count as walkovers. Slots with a negative entrant do not.
bool CUP::round_has_undecided_entrant(int round) const
{
    if (walkover_empty_places) return false;
    for (const CUP_TIE& t : tie_table[static_cast<std::size_t>(round)])
        for (int home = 0; home < 2; ++home) {
            const int e = tie_entrant(t, home);
            if (e >= 0 && !entrant_club(e)) return true;
        }
    return false;
}

void CUP::postpone_draw(int round)
{
    const DATE later = round_draw_date(round).add_days(1);
    // Later rounds are pulled along so that none is drawn before this one. If rounds 2 and 3 are
    // both due on the 10th and round 2 moves to the 11th, round 3 moves too; a round due on the
    // 11th or later keeps its date.
    set_round_draw_date_to(round, later);
    for (int r = round + 1; r < static_cast<int>(round_table.size()); ++r)
        if (round_draw_date(r) < later) set_round_draw_date_to(r, later);
}

// Returns -1 only for a round that cannot be drawn. The result 1 also covers a postponed draw, a
// cup that is not running and a round drawn earlier, so it does not prove that the ties are
// filled.
int CUP::make_draw(int round)
{
    if (!round_valid(round) || tie_table.size() != round_table.size() ||
        tie_table[static_cast<std::size_t>(round)].empty()) {
        debug_text("CUP::make_draw: round %d of competition %d cannot be drawn", round, static_cast<int>(id()));
        REPORT_ERROR();
        return -1;
    }
    std::vector<CUP_TIE>& ties = tie_table[static_cast<std::size_t>(round)];
    // The first tie speaks for the whole round, because the draw marks all its ties together.
    if (running == 0 || ties[0].state != tie_not_drawn) return 1;
    if (round_has_undecided_entrant(round)) {
        postpone_draw(round);
        return 1;
    }
    const CUP_ROUND& row = round_table[static_cast<std::size_t>(round)];
    // The order of these tests matters: a seeded draw wins over the nation rule and applies that
    // flag itself, and a fixed pairing only prevents the random draw.
    if (row.first_match_rules & round_rule_seeded_draw)
        sort_round_teams(round);
    else if (row.draw_flags & cup_draw_nations_apart)
        check_round_teams_for_nation(round);
    else if (!(row.first_match_rules & round_rule_fixed_pairing))
        randomize_round_teams(round);
    set_home_sides(round, -1);
    // Runs after the home-side rule, so a turn made here overrides it.
    if (row.legs == 2) separate_shared_grounds(round);
    for (CUP_TIE& t : ties) t.state = tie_drawn;

    if (ties.size() < 2 || (row.first_match_rules & round_rule_fixed_pairing)) return 1;
    if (is_national_final_tournament(id())) return 1;
    if (is_friendly_competition(id())) return 1;
    // The third-place match is left out of the count of drawn rounds. Single-tie rounds and fixed
    // pairings have already returned above.
    if (row.round_code != round_third_place) ++draw_round;

    NEWS* news = get_news();
    if (!news) return 1;
    NEWS_ITEM item(cup_news_draw_today);
    item.fields[0] = id();
    item.fields[1] = round_code;
    item.fields[2] = row.round_code;
    item.fields[4] = stage_index;
    item.fields[5] = round;
    item.fields[6] = 0;
    // Uses draw_round after the step above: with current_round 2, a draw_round of 4 gives 1 and a
    // draw_round of 3 gives 0.
    item.fields[7] = current_round + 1 < draw_round ? 1 : 0;
    const int counted = counted_entrants(round);
    for (int e = 0; e < counted; ++e) {
        const CUP_ENTRANT entrant = entrants[static_cast<std::size_t>(e)];
        const CLUB* club = entrant_club(e);
        if (entrant.place != 0 || !club || !NEWS::club_has_human_manager(club)) continue;
        // One item serves every recipient; only this field changes between sends.
        item.fields[3] = club->id;
        news->send_to_club_manager(&item, club);
    }
    return 1;
}

// ---- the shared phases -------------------------------------------------------------------------------

std::vector<CUP_DRAW_ITEM> CUP::collect_draw_items(int round)
{
    std::vector<CUP_DRAW_ITEM> items;
    std::vector<CUP_TIE>& ties = tie_table[static_cast<std::size_t>(round)];
    items.reserve(ties.size() * 2);
    for (CUP_TIE& t : ties)
        for (int home = 1; home >= 0; --home) {
            const std::int16_t e = tie_entrant(t, home);
            if (e >= 0) {
                items.push_back({e, tie_feeder_round(t, home), tie_feeder_tie(t, home),
                                 entrants[static_cast<std::size_t>(e)].seed});
                set_tie_entrant(t, home, -2);
            } else {
                items.push_back({-1, -1, -1, -1});
            }
        }
    return items;
}

void CUP::turn_tie_round(CUP_TIE& tie)
{
    // The sides must be turned first, since the loop below reads the feeder fields as they stand
    // afterwards.
    turn_round(tie);
    // The feeding ties' winners now go to the other slot.
    for (int home = 1; home >= 0; --home) {
        const int fr = tie_feeder_round(tie, home), ft = tie_feeder_tie(tie, home);
        if (!round_valid(fr) || ft < 0 || static_cast<std::size_t>(ft) >= tie_table[static_cast<std::size_t>(fr)].size())
            continue;
        tie_table[static_cast<std::size_t>(fr)][static_cast<std::size_t>(ft)].next_side = static_cast<std::int16_t>(home);
    }
}

// Returns 0 when no slot is found, 1 when the item is placed, and 2 when the nation rule had to be
// dropped for it. The first pass accepts only ties without an entrant, which spreads the early
// items: with 8 ties and no blanks, items 1 to 8 land in different ties and items 9 to 16 join
// them. second_pass belongs to the caller and stays set for the following items.
int CUP::place_draw_item(int round, const CUP_DRAW_ITEM& item, bool& second_pass, bool nation_rule)
{
    std::vector<CUP_TIE>& ties = tie_table[static_cast<std::size_t>(round)];
    const int m = static_cast<int>(ties.size());
    const int start = random_number(m);
    const CLUB* club = entrant_club(item.entrant);
    bool rule = nation_rule;
    bool dropped = false;
    // A -2 slot conflicts under the nation rule when the tie's other side holds a club of the item's nation.
    auto conflicts = [&](const CUP_TIE& t, int home) {
        if (!rule) return false;
        const int other = tie_entrant(t, !home);
        const CLUB* other_club = other >= 0 ? entrant_club(other) : nullptr;
        return club && other_club && club_nation(club) != -1 && club_nation(club) == club_nation(other_club);
    };
    // At most three scans happen: empty ties, half-filled ties under the nation rule, then
    // half-filled ties without it.
    for (int cycle = 0; cycle < 4; ++cycle) {
        for (int step = 0; step < m; ++step) {
            // Scans circularly from a random tie: with 8 ties and a start of 6 the order is 6, 7,
            // 0 to 5.
            const int j = (start + step) % m;
            CUP_TIE& t = ties[static_cast<std::size_t>(j)];
            const bool home_open = t.home_entrant == -2, away_open = t.away_entrant == -2;
            if (!home_open && !away_open) continue;
            int side = -1;
            if (!second_pass) {
                // The tie is still empty here, so the nation rule has nothing to check in this
                // pass.
                if (t.home_entrant >= 0 || t.away_entrant >= 0) continue;
                side = home_open && away_open ? (random_number(2) != 0 ? 1 : 0) : (home_open ? 1 : 0);
            } else {
                const bool home_ok = home_open && !conflicts(t, 1);
                const bool away_ok = away_open && !conflicts(t, 0);
                if (!home_ok && !away_ok) continue;
                side = home_ok && away_ok ? (random_number(2) != 0 ? 1 : 0) : (home_ok ? 1 : 0);
            }
            set_tie_entrant(t, side, item.entrant);
            set_tie_feeder(t, side, item.feeder_tie, item.feeder_round);
            if (round_valid(item.feeder_round) && item.feeder_tie >= 0 &&
                static_cast<std::size_t>(item.feeder_tie) < tie_table[static_cast<std::size_t>(item.feeder_round)].size()) {
                // The feeding tie must learn the new slot, or its winner would be sent to the one
                // held before the draw.
                CUP_TIE& from = tie_table[static_cast<std::size_t>(item.feeder_round)][static_cast<std::size_t>(item.feeder_tie)];
                from.next_round = static_cast<std::int16_t>(round);
                from.next_tie = static_cast<std::int16_t>(j);
                from.next_side = static_cast<std::int16_t>(side);
            }
            return dropped ? 2 : 1;
        }
        if (!second_pass) {
            second_pass = true;
        } else if (rule) {
            rule = false;
            dropped = true;
        } else {
            break;
        }
    }
    debug_text("CUP: no slot for entrant %d in the draw of round %d of competition %d", item.entrant, round,
               static_cast<int>(id()));
    REPORT_ERROR();
    return 0;
}

void CUP::randomize_round_teams(int round)
{
    std::vector<CUP_DRAW_ITEM> items = collect_draw_items(round);
    const int n = static_cast<int>(items.size());
    for (int k = 0; k < n; ++k) std::swap(items[static_cast<std::size_t>(k)], items[static_cast<std::size_t>(random_number(n))]);
    bool second_pass = false;
    for (const CUP_DRAW_ITEM& item : items) {
        // Blanks lie scattered after the shuffle, so they are skipped one by one; the sorted draws
        // can stop instead.
        if (item.entrant < 0) continue;
        if (!place_draw_item(round, item, second_pass, false)) return;
    }
}

void CUP::sort_round_teams(int round)
{
    std::vector<CUP_DRAW_ITEM> items = collect_draw_items(round);
    // The value is still the seed here, so the largest seed values are placed first and go to
    // separate ties while empty ones remain.
    std::stable_sort(items.begin(), items.end(), compare_draw_items);
    bool rule = (round_table[static_cast<std::size_t>(round)].draw_flags & cup_draw_nations_apart) != 0;
    bool second_pass = false;
    for (const CUP_DRAW_ITEM& item : items) {
        if (item.entrant < 0) break;
        const int placed = place_draw_item(round, item, second_pass, rule);
        if (!placed) return;
        if (placed == 2) rule = false;  // dropped for the rest of this draw
    }
}

// Places clubs of the most represented nations first, while there are still empty ties. With 8
// ties, five clubs of one nation with the highest count go to five different ties.
void CUP::check_round_teams_for_nation(int round)
{
    std::vector<CUP_DRAW_ITEM> items = collect_draw_items(round);
    std::vector<int> per_nation(static_cast<std::size_t>(std::max(database_tables().nations.count, 0)), 0);
    for (const CUP_DRAW_ITEM& item : items) {
        const std::int32_t nation = club_nation(entrant_club(item.entrant));
        if (item.entrant >= 0 && nation >= 0 && static_cast<std::size_t>(nation) < per_nation.size())
            ++per_nation[static_cast<std::size_t>(nation)];
    }
    for (CUP_DRAW_ITEM& item : items) {
        const std::int32_t nation = club_nation(entrant_club(item.entrant));
        // The count replaces the seed as sort value and is capped at 127 to fit the 8-bit field.
        if (item.entrant >= 0 && nation >= 0 && static_cast<std::size_t>(nation) < per_nation.size())
            item.value = static_cast<std::int8_t>(std::min(per_nation[static_cast<std::size_t>(nation)], 127));
    }
    std::stable_sort(items.begin(), items.end(), compare_draw_items);
    bool second_pass = false;
    for (const CUP_DRAW_ITEM& item : items) {
        if (item.entrant < 0) break;
        if (!place_draw_item(round, item, second_pass, true)) return;  // the rule is dropped per item only
    }
}

// ---- home sides and shared grounds -------------------------------------------------------------------------

void CUP::set_home_sides(int round, int tie)
{
    if (!round_valid(round)) return;
    std::vector<CUP_TIE>& ties = tie_table[static_cast<std::size_t>(round)];
    const CUP_ROUND& row = round_table[static_cast<std::size_t>(round)];
    const int first = tie < 0 ? 0 : tie;
    const int last = tie < 0 ? static_cast<int>(ties.size()) - 1 : std::min(tie, static_cast<int>(ties.size()) - 1);
    for (int j = first; j <= last; ++j) {
        CUP_TIE& t = ties[static_cast<std::size_t>(j)];
        if (t.home_entrant < 0 || t.away_entrant < 0) continue;
        const CLUB* home = entrant_club(t.home_entrant);
        const CLUB* away = entrant_club(t.away_entrant);
        bool turn = false;
        if (row.draw_flags & cup_draw_better_seed_at_home) {
            const CLUB* better = better_seeded_team(home, away);
            turn = better && better == away;
        } else if (row.draw_flags & cup_draw_larger_seed_at_home) {
            // Seeds 3 at home and 7 away turn the tie; equal seeds leave it as it is.
            turn = entrants[static_cast<std::size_t>(t.home_entrant)].seed < entrants[static_cast<std::size_t>(t.away_entrant)].seed;
        } else if (venue_stadium_id != -1) {
            // A club whose own ground is the cup's venue is moved to the home side.
            turn = away && away->stadium == venue_stadium_id;
        }
        if (turn) turn_tie_round(t);
    }
}

// Looks for two ties whose home clubs, or whose away clubs, share a ground, and turns the later
// one. If the home clubs of ties 0 and 3 share a ground, tie 3 is turned and its club starts away.
void CUP::separate_shared_grounds(int round)
{
    if (!round_valid(round)) return;
    std::vector<CUP_TIE>& ties = tie_table[static_cast<std::size_t>(round)];
    auto ground = [&](int entrant) -> std::int32_t {
        const CLUB* club = entrant_club(entrant);
        return club ? club->stadium : -1;
    };
    for (std::size_t i = 0; i < ties.size(); ++i) {
        if (ties[i].home_entrant < 0 || ties[i].away_entrant < 0) continue;
        for (std::size_t j = i + 1; j < ties.size(); ++j) {
            CUP_TIE& t = ties[j];
            if (t.home_entrant < 0 || t.away_entrant < 0) continue;
            const std::int32_t hi = ground(ties[i].home_entrant), hj = ground(t.home_entrant);
            const std::int32_t ai = ground(ties[i].away_entrant), aj = ground(t.away_entrant);
            // Clubs without a ground (-1) must not match each other.
            if ((hi != -1 && hi == hj) || (ai != -1 && ai == aj)) {
                turn_tie_round(t);
                // Each tie causes at most one turn among the ties after it.
                break;
            }
        }
    }
}
