// The cup model: construction, the round-row helpers, the fixture tree, and the small queries.
#include "code/comp/cup.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

// Keeps a knockout cup as a table of round rows and a table of ties, and builds the second from
// the first. The setters put dates and venues into the round rows; build_tree then checks the
// rows, links ties to the ties their winners enter, puts new entrants on the sides still open and
// works out the places of the losers. Entrants, ties and rounds refer to each other by index, with
// -1 for none, so reordering one of these vectors breaks the links. The queries read the tree and
// walk back through feeder ties where a side is not yet known.
CUP::CUP() { kind = comp_kind_cup; }

CUP::~CUP()
{
    // own_stats is freed once this body has ended, so a stats pointer aimed at it is cleared
    // first. A pointer to other statistics is left alone.
    if (stats == own_stats.get()) stats = nullptr;
}

// ---- the round-row helpers ---------------------------------------------------------------------------

namespace {

// The offset counts from season_year: offset 1 in a season year of 2001 asks for a date in 2002.
DATE row_date(int day_of_month, int month, int year_offset, int weekday, int season_year)
{
    return DATE::DATE_from_dmy(static_cast<std::int16_t>(day_of_month), static_cast<std::int8_t>(month),
                               static_cast<std::uint16_t>(season_year + year_offset), static_cast<std::int16_t>(weekday));
}

// A row outside the table is reported and refused, so the setters return with the table unchanged
// instead of writing past its end.
bool row_ok(std::span<CUP_ROUND> rows, int row)
{
    if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) return true;
    debug_text("CUP: round row %d outside the %zu rows of the table", row, rows.size());
    REPORT_ERROR();
    return false;
}

}  // namespace

void set_round_draw_date(std::span<CUP_ROUND> rows, int row, int day_of_month, int month, int year_offset, int weekday,
                         int season_year)
{
    if (!row_ok(rows, row)) return;
    const DATE date = row_date(day_of_month, month, year_offset, weekday, season_year);
    rows[static_cast<std::size_t>(row)].draw_day = date.day;
    // The offset is worked out again from the finished date, not copied from the argument, so that
    // day and year stay a pair even if the date lies in another year than the one asked for.
    rows[static_cast<std::size_t>(row)].draw_year_offset = static_cast<std::int8_t>(date.year - season_year);
}

// Writes the match half of a row and leaves the draw half alone, so the two date setters can be
// called in either order.
void set_round_match_date(std::span<CUP_ROUND> rows, int row, int day_of_month, int month, int year_offset,
                          int weekday, int part_of_day, int season_year, std::int32_t venue)
{
    if (!row_ok(rows, row)) return;
    const DATE date = row_date(day_of_month, month, year_offset, weekday, season_year);
    CUP_ROUND& r = rows[static_cast<std::size_t>(row)];
    r.match_day = date.day;
    r.match_year_offset = static_cast<std::int8_t>(date.year - season_year);
    r.part_of_day = static_cast<std::uint8_t>(part_of_day);
    r.venue = venue;
}

void set_round_tv_slot(std::span<CUP_ROUND> rows, int row, int slot, int weekday, int part_of_day, int code,
                       std::int32_t venue)
{
    // -1 is accepted for weekday, part of day and code, but not for the slot, which is an index
    // from 0 to 7. The range test comes before the row test, so a bad value is fatal even when the
    // row is wrong too.
    if (slot < 0 || slot > 7 || weekday < -1 || weekday > 6 || part_of_day < -1 || part_of_day > 2 || code < -1 ||
        code > 3) {
        debug_text("set_round_tv_slot: slot %d, weekday %d, part of day %d, code %d", slot, weekday, part_of_day, code);
        FATAL_ERROR();
    }
    if (!row_ok(rows, row)) return;
    CUP_TV_SLOT value{venue, static_cast<std::int8_t>(weekday), static_cast<std::int8_t>(part_of_day),
                      static_cast<std::int8_t>(code)};
    CUP_ROUND& r = rows[static_cast<std::size_t>(row)];
    // The slot is addressed in bytes: slot 2 lands two CUP_TV_SLOT sizes behind the start of
    // tv_slots. That field must therefore stay a plain run of at least eight slots that can be
    // copied bytewise.
    std::memcpy(reinterpret_cast<std::uint8_t*>(&r) + offsetof(CUP_ROUND, tv_slots) + slot * sizeof(CUP_TV_SLOT), &value,
                sizeof value);
}

// ---- helpers -----------------------------------------------------------------------------------------

CLUB* CUP::entrant_club(int entrant) const
{
    // An index outside the list, such as the -1 of an open tie side, gives nullptr without a
    // report, so a tie side can be passed in unchecked.
    if (entrant < 0 || static_cast<std::size_t>(entrant) >= entrants.size()) return nullptr;
    return database_tables().clubs.get(entrants[static_cast<std::size_t>(entrant)].team);
}

// An open side and a club without a record both come out as -1.
std::int32_t CUP::entrant_club_id(int entrant) const
{
    const CLUB* club = entrant_club(entrant);
    return club ? club->id : -1;
}

int CUP::entrant_of_club(std::int32_t club_id) const
{
    // Without this test a club id of -1 could match an entrant whose team is -1.
    if (club_id < 0) return -1;
    for (std::size_t i = 0; i < entrants.size(); ++i)
        if (entrants[i].team == club_id) return static_cast<int>(i);
    return -1;
}

// A row holds a day of the year and an offset from season_year, so its date moves along when
// season_year changes. The round is not checked; the caller must pass one that exists.
DATE CUP::round_draw_date(int round) const
{
    const CUP_ROUND& r = round_table[static_cast<std::size_t>(round)];
    return DATE::DATE_from_day_of_year(r.draw_day, static_cast<std::uint16_t>(season_year + r.draw_year_offset));
}

DATE CUP::round_match_date(int round) const
{
    const CUP_ROUND& r = round_table[static_cast<std::size_t>(round)];
    return DATE::DATE_from_day_of_year(r.match_day, static_cast<std::uint16_t>(season_year + r.match_year_offset));
}

// Stores the date in the form that round_draw_date reads back, so the two must change together.
void CUP::set_round_draw_date_to(int round, const DATE& date)
{
    CUP_ROUND& r = round_table[static_cast<std::size_t>(round)];
    r.draw_day = date.day;
    r.draw_year_offset = static_cast<std::int8_t>(date.year - season_year);
}

// Adds up the entrants who join in rows 0 to last_row. Rows with 32, 0 and 16 newcomers give 48
// for a last_row of 2. A last_row past the table stops at its end, a negative one gives 0, and the
// sum never exceeds the entrants listed.
int CUP::counted_entrants(int last_row) const
{
    int sum = 0;
    for (int r = 0; r <= last_row && r < static_cast<int>(round_table.size()); ++r)
        sum += round_table[static_cast<std::size_t>(r)].new_entrant_count;
    return std::min(sum, static_cast<int>(entrants.size()));
}

// The third-place match is recognised only as the last row. The tree code then takes the row
// before it as the final and the one before that as the semi-finals.
bool CUP::has_third_place_row() const
{
    return !round_table.empty() && round_table.back().round_code == round_third_place;
}

bool CUP::still_registered() const
{
    const COMP* top = get_comp_object(id());
    // A cup that is not a stage must itself be the object registered under its id. For a stage it
    // is enough that some object is registered there.
    if (stage_index < 0) return top == this;
    return top != nullptr;
}

// ---- what the base operations read of a cup ------------------------------------------------------------

std::span<const CUP_ENTRANT> CUP::cup_entrants() const { return entrants; }

int CUP::current_cup_round() const { return current_round; }

std::int16_t CUP::cup_round_code(int round) const
{
    return round_valid(round) ? round_table[static_cast<std::size_t>(round)].round_code : 0;
}

bool CUP::cup_round_has_entrant(int round, int entrant) const
{
    // The round rows can exist before build_tree has sized tie_table, so both are tested.
    if (!round_valid(round) || static_cast<std::size_t>(round) >= tie_table.size()) return false;
    for (const CUP_TIE& t : tie_table[static_cast<std::size_t>(round)])
        if (t.home_entrant == entrant || t.away_entrant == entrant) return true;
    return false;
}

// ---- COMP operations with small bodies --------------------------------------------------------------------

void CUP::start_new_season() { all_rounds_played = 0; }

bool CUP::create_schedule(int, COMP_SCHEDULE&)
{
    debug_text("CUP::create_schedule: a cup must supply its own round table");
    REPORT_ERROR();
    return false;
}

int CUP::setup_rules()
{
    debug_text("CUP::setup_rules: a cup must supply its own rules");
    REPORT_ERROR();
    return -1;
}

int CUP::has_team(const CLUB* team)
{
    if (!team) return 0;
    for (const CUP_ENTRANT& e : entrants)
        if (e.team == team->id) return 1;
    return 0;
}

int CUP::predict_team_outcome(const CLUB* team)
{
    // record_team_outcome is given a non-const club, hence the cast. team_count is passed in eight
    // bits and must not exceed 255.
    record_team_outcome(const_cast<CLUB*>(team), stage_index, 1, 1, static_cast<std::uint8_t>(team_count));
    return 1;
}

// Compares the reputation of the clubs' divisions, not of the clubs themselves, and returns the
// club with the lower value: 40 against 60 gives the club with 40. A missing club or division
// counts as 0. Equal values give nullptr and leave the choice to the caller.
const CLUB* CUP::better_seeded_team(const CLUB* a, const CLUB* b)
{
    auto value = [](const CLUB* club) -> int {
        if (!club) return 0;
        const CLUB_COMP* division = database_tables().comps.get(club->division);
        return division ? division->reputation : 0;
    };
    const int va = value(a), vb = value(b);
    if (va < vb) return a;
    if (vb < va) return b;
    return nullptr;
}

std::uint8_t CUP::get_match_importance(const FIXTURE& fixture, int side, std::uint8_t* out)
{
    const int key = fixture.round_key;
    // The value rises with the round key: with importance 10 and a round_count of 7, key 4 gives 7
    // and key 5 gives 8. It is held at 1 or more, since a negative value would turn into a large
    // one in the unsigned result.
    auto value = static_cast<std::int8_t>(key + importance - round_count);
    if (value < 1) value = 1;
    const std::uint8_t home_first = fixture.home_first_leg, away_first = fixture.away_first_leg;
    // *out receives the side's first-leg lead plus one, and is left untouched when there is no
    // first leg. A non-zero side is the home side: after 3-1 it gets 3, after 1-1 it gets 1, and a
    // side that is behind gets 255.
    if (out && home_first != unplayed_goals && away_first != unplayed_goals) {
        const int margin = side ? home_first - away_first + 1 : away_first - home_first + 1;
        *out = margin < 1 ? 255 : static_cast<std::uint8_t>(margin);
    }
    return static_cast<std::uint8_t>(value);
}

// ---- the fixture tree ----------------------------------------------------------------------------------

namespace {

// 0 is a valid index for a tie, a round and an entrant, so the links must be set to -1 after the
// memset. The results get all bits set so that a fresh one does not hold 0.
void reset_tie(CUP_TIE& t)
{
    std::memset(&t, 0, sizeof t);
    t.home_entrant = t.away_entrant = -1;
    t.next_tie = -1;
    t.home_feeder_tie = t.away_feeder_tie = -1;
    t.home_feeder_round = t.away_feeder_round = -1;
    t.next_round = -1;
    std::memset(t.results, 0xFF, sizeof t.results);
}

}  // namespace

int CUP::map_fixture_tree() { return build_tree(false); }

// Rebuilds the ties from round_table and returns 1, or -1 after a report. With stage_rules,
// entrants are placed in list order, the home side is tried first, and a round may have no ties.
int CUP::build_tree(bool stage_rules)
{
    const int rows = static_cast<int>(round_table.size());
    // The checks run before tie_table is touched, so a bad round table leaves the old ties in
    // place.
    if (rows != round_count) {
        debug_text("CUP::map_fixture_tree: %d round rows for a round count of %d", rows, static_cast<int>(round_count));
        REPORT_ERROR();
        return -1;
    }
    for (const CUP_ROUND& r : round_table) {
        const int ties = r.tie_count;
        if (ties < (stage_rules ? 0 : 1) || ties > cup_max_ties) {
            debug_text("CUP::map_fixture_tree: a round of %d ties", ties);
            REPORT_ERROR();
            return -1;
        }
    }
    tie_table.assign(static_cast<std::size_t>(rows), {});
    for (int r = 0; r < rows; ++r) {
        tie_table[static_cast<std::size_t>(r)].resize(static_cast<std::size_t>(round_table[static_cast<std::size_t>(r)].tie_count));
        for (CUP_TIE& t : tie_table[static_cast<std::size_t>(r)]) reset_tie(t);
    }
    for (CUP_ENTRANT& e : entrants) e.place = 0;
    current_round = draw_round = 0;
    // A cup that is not running keeps its blank ties and gets no links, entrants or loser places.
    if (running == 0) return 1;
    // Linking must come first. place_new_entrants treats a side without a feeder as free, and
    // would otherwise fill sides meant for winners of the round before.
    if (link_tree(stage_rules) < 0) return -1;
    if (place_new_entrants(stage_rules) < 0) return -1;
    compute_loser_places();
    return 1;
}

// Gives the winner of each tie in row k a side in row k + 1, or in row k + 2 when that row is
// full. The link is stored at both ends, in the next_ fields of the earlier tie and the feeder
// fields of the later one, and the two must agree. A third-place row is left out, as no winner
// goes there.
int CUP::link_tree(bool stage_rules)
{
    const int rows = static_cast<int>(tie_table.size());
    const int tree_rows = has_third_place_row() ? rows - 1 : rows;
    for (int k = 0; k + 1 < tree_rows; ++k) {
        std::vector<CUP_TIE>& row = tie_table[static_cast<std::size_t>(k)];
        std::vector<CUP_TIE>& next = tie_table[static_cast<std::size_t>(k + 1)];
        const int n = static_cast<int>(row.size());
        const int m = static_cast<int>(next.size());
        if (n == 0) continue;
        if (m == 0) {
            debug_text("CUP::map_fixture_tree: round %d has no ties to feed", k + 1);
            REPORT_ERROR();
            return -1;
        }
        // The rules are those of the round being filled, not of the one that supplies the winners.
        const std::int16_t rules = round_table[static_cast<std::size_t>(k + 1)].first_match_rules;
        std::vector<int> order(static_cast<std::size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        // When there are more winners than sides, those at the end of the order skip a round, so
        // the order is shuffled to leave that to chance. Eight ties before a round of three fill
        // its six sides and leave two winners over.
        if (!stage_rules && m < n / 2)
            for (int s = 0; s < n; ++s) {
                const int a = random_number(n);
                const int b = random_number(n);
                std::swap(order[static_cast<std::size_t>(a)], order[static_cast<std::size_t>(b)]);
            }
        for (int i : order) {
            // Fixed pairing brings neighbours together: ties 4 and 5 both start at tie 2 of a
            // round of four. The modulo keeps the index in range when the next round is smaller.
            int start = (rules & round_rule_fixed_pairing) ? (i / 2) % m : random_number(m);
            // A seeded draw moves the start to a tie without feeders, so winners spread over the
            // ties before they double up. If no such tie is left, the random start stands.
            if (!stage_rules && !(rules & round_rule_fixed_pairing) && (rules & round_rule_seeded_draw))
                for (int step = 0; step < m; ++step) {
                    const CUP_TIE& t = next[static_cast<std::size_t>((start + step) % m)];
                    if (t.home_feeder_tie == -1 && t.away_feeder_tie == -1) {
                        start = (start + step) % m;
                        break;
                    }
                }
            bool linked = false;
            // Goes once round the row from start and tries both sides of a tie before moving on.
            // home_first settles just which side is tried first.
            for (int step = 0; step < m && !linked; ++step) {
                const int j = (start + step) % m;
                CUP_TIE& t = next[static_cast<std::size_t>(j)];
                const bool home_first = stage_rules || random_number(2) != 0;
                for (int attempt = 0; attempt < 2 && !linked; ++attempt) {
                    const bool home = (attempt == 0) == home_first;
                    if (tie_feeder_tie(t, home) != -1) continue;
                    set_tie_feeder(t, home, static_cast<std::int16_t>(i), static_cast<std::int16_t>(k));
                    CUP_TIE& from = row[static_cast<std::size_t>(i)];
                    from.next_tie = static_cast<std::int16_t>(j);
                    from.next_side = home ? 1 : 0;
                    from.next_round = static_cast<std::int16_t>(k + 1);
                    linked = true;
                }
            }
            if (linked) continue;
            // No free slot in the next round: the winner skips a round.
            if (k + 2 < tree_rows && !tie_table[static_cast<std::size_t>(k + 2)].empty()) {
                std::vector<CUP_TIE>& skip = tie_table[static_cast<std::size_t>(k + 2)];
                const int s = static_cast<int>(skip.size());
                const int from_tie = random_number(s);
                for (int step = 0; step < s && !linked; ++step) {
                    const int j = (from_tie + step) % s;
                    CUP_TIE& t = skip[static_cast<std::size_t>(j)];
                    for (int home = 1; home >= 0 && !linked; --home) {
                        if (tie_feeder_tie(t, home) != -1) continue;
                        // Rows are linked from first to last, so a side taken here is already gone
                        // when row k + 1 looks for places in the same row.
                        set_tie_feeder(t, home, static_cast<std::int16_t>(i), static_cast<std::int16_t>(k));
                        CUP_TIE& from = row[static_cast<std::size_t>(i)];
                        from.next_tie = static_cast<std::int16_t>(j);
                        from.next_side = static_cast<std::int16_t>(home);
                        from.next_round = static_cast<std::int16_t>(k + 2);
                        linked = true;
                    }
                }
            }
            // No free side in either round means the table has too few ties, and going on would
            // leave a winner with nowhere to play.
            if (!linked) {
                debug_text("CUP::map_fixture_tree: tie %d of round %d of %d cannot be linked", i, k, static_cast<int>(id()));
                FATAL_ERROR();
            }
        }
    }
    return 1;
}

// Puts the newcomers of each round on sides that have neither an entrant nor a feeder. The round
// table must leave enough of them: 16 ties fed by 20 winners have room for 12 newcomers.
int CUP::place_new_entrants(bool stage_rules)
{
    const int rows = static_cast<int>(tie_table.size());
    // An empty first round leaves nothing to play, so the cup is marked as finished and this
    // counts as success.
    if (rows == 0 || tie_table[0].empty()) {
        all_rounds_played = 1;
        return 1;
    }
    const int tree_rows = has_third_place_row() ? rows - 1 : rows;
    for (int w = 0; w < tree_rows; ++w) {
        const CUP_ROUND& row = round_table[static_cast<std::size_t>(w)];
        std::vector<CUP_TIE>& ties = tie_table[static_cast<std::size_t>(w)];
        const int m = static_cast<int>(ties.size());
        const int count = row.new_entrant_count;
        for (int n = 0; n < count; ++n) {
            const int entrant = row.first_new_entrant + n;
            if (entrant < 0 || static_cast<std::size_t>(entrant) >= entrants.size() || m == 0) {
                debug_text("CUP::map_fixture_tree: new entrant %d of round %d outside the %zu entrants", entrant, w,
                           entrants.size());
                REPORT_ERROR();
                return -1;
            }
            // With fixed pairing outside stage rules the start stays 0, and entrants fill the ties
            // in list order. Under stage rules entrants 0 and 1 start at tie 0, entrants 2 and 3
            // at tie 1.
            int start = 0;
            if (stage_rules) {
                start = (n / 2) % m;
            } else if (!(row.first_match_rules & round_rule_fixed_pairing)) {
                start = random_number(m);
                // This looks at entrants and not at feeders, so a seeded newcomer can still be put
                // against a winner of an earlier round.
                if (row.first_match_rules & round_rule_seeded_draw)
                    for (int step = 0; step < m; ++step) {
                        const CUP_TIE& t = ties[static_cast<std::size_t>((start + step) % m)];
                        if (t.home_entrant == -1 && t.away_entrant == -1) {
                            start = (start + step) % m;
                            break;
                        }
                    }
            }
            bool placed = false;
            for (int step = 0; step < m && !placed; ++step) {
                CUP_TIE& t = ties[static_cast<std::size_t>((start + step) % m)];
                if (t.home_entrant >= 0 && t.away_entrant >= 0) {
                    const CLUB* away = entrant_club(t.away_entrant);
                    // The -1 test keeps a cup without a venue from matching a club whose stadium
                    // is also -1.
                    if (venue_stadium_id != -1 && away && away->stadium == venue_stadium_id) turn_round(t);
                    continue;
                }
                const bool home_first = stage_rules || random_number(2) != 0;
                for (int attempt = 0; attempt < 2 && !placed; ++attempt) {
                    const bool home = (attempt == 0) == home_first;
                    if (tie_entrant(t, home) != -1 || tie_feeder_tie(t, home) != -1) continue;
                    set_tie_entrant(t, home, static_cast<std::int16_t>(entrant));
                    placed = true;
                }
            }
            if (!placed) {
                debug_text("CUP::map_fixture_tree: no free place for entrant %d in round %d", entrant, w);
                REPORT_ERROR();
                return -1;
            }
        }
    }
    return 1;
}

// Works back from the last row, because a loser's place depends on how many teams went further. If
// the last row has 2 teams, the semi-final losers get 3, the quarter-final losers 3 + 2 = 5 and
// those of the round before 5 + 4 = 9. The last row itself is not written.
void CUP::compute_loser_places()
{
    const int rows = static_cast<int>(round_table.size());
    if (rows < 2) return;
    if (!has_third_place_row()) {
        int running_place = round_table[static_cast<std::size_t>(rows - 1)].team_count + 1;
        for (int r = rows - 2; r >= 0; --r) {
            round_table[static_cast<std::size_t>(r)].loser_place = static_cast<std::int8_t>(running_place);
            running_place += round_table[static_cast<std::size_t>(r)].tie_count;
        }
        return;
    }
    // With a third-place play-off the beaten semi-finalists end third or fourth (4 is the worst they can
    // reach), the beaten quarter-finalists fifth, and each earlier round behind the one after it.
    const int semi = rows - 3;
    // A table with just a final and a third-place match has no semi-finals to fill.
    if (semi < 0) return;
    round_table[static_cast<std::size_t>(semi)].loser_place = 4;
    int running_place = 5;
    for (int r = semi - 1; r >= 0; --r) {
        round_table[static_cast<std::size_t>(r)].loser_place = static_cast<std::int8_t>(running_place);
        running_place += round_table[static_cast<std::size_t>(r)].tie_count;
    }
}

// ---- queries of the information screens -------------------------------------------------------------------

FIXTURE* CUP::find_tie_fixture(int round, int tie)
{
    if (round < 0 || tie < 0 || !round_valid(round) ||
        static_cast<std::size_t>(tie) >= tie_table[static_cast<std::size_t>(round)].size() || !fixture_manager) {
        REPORT_ERROR();
        return nullptr;
    }
    const CUP_TIE& t = tie_table[static_cast<std::size_t>(round)][static_cast<std::size_t>(tie)];
    // The search starts at the present part of today and works back in time until a match with
    // goals turns up.
    const DATE today = game_state().today;
    int year = today.year, day = today.day, part = game_state().time_of_day;
    const std::int16_t key = round_table[static_cast<std::size_t>(round)].round_key;
    // The limit ends the walk if unplayed matches keep coming back. Each pass moves the start back
    // by one part of a day, and going below day 0 leads to the last day of the year before.
    for (int guard = 0; guard < 10000; ++guard) {
        FIXTURE* f = fixture_manager->find_next_fixture(year, day, part, 0, id(), key, entrant_club_id(t.home_entrant),
                                                        entrant_club_id(t.away_entrant));
        if (!f) return nullptr;
        if (f->home_goals != unplayed_goals) return f;
        // An unplayed match: search on from the part of the day before it.
        if (--part < 0) {
            part = fixture_parts - 1;
            if (--day < 0) {
                --year;
                day = fixture_days - 1;
            }
        }
    }
    return nullptr;
}

namespace {

// Feeders come from earlier rounds only (`below`), so the walk ends.
void collect_feeders(const CUP& cup, int round, int tie, std::vector<std::int16_t>& out, int below)
{
    // An open side without a feeder arrives here with -1 for round and tie, and adds nothing.
    if (round >= below || !cup.round_valid(round) || tie < 0 ||
        static_cast<std::size_t>(tie) >= cup.tie_table[static_cast<std::size_t>(round)].size())
        return;
    const CUP_TIE& t = cup.tie_table[static_cast<std::size_t>(round)][static_cast<std::size_t>(tie)];
    // A known entrant ends the walk on its side; otherwise the feeder's two sides are searched,
    // home first. An undecided tie of entrant 3 at home against the winner of 8 and 5 yields 3, 8,
    // 5.
    for (int home = 1; home >= 0; --home) {
        const std::int16_t entrant = tie_entrant(t, home);
        if (entrant >= 0) {
            out.push_back(entrant);
            continue;
        }
        collect_feeders(cup, tie_feeder_round(t, home), tie_feeder_tie(t, home), out, round);
    }
}

}  // namespace

// Lists the entrants who can still appear on one side of a tie and returns their number. A
// non-zero side is the home side. The vector is cleared first, so its old content is lost even on
// failure.
int CUP::get_tie_side_teams(int round, int tie, int side, std::vector<std::int16_t>& out)
{
    out.clear();
    if (!round_valid(round) || entrants.empty() || tie < 0 ||
        static_cast<std::size_t>(tie) >= tie_table[static_cast<std::size_t>(round)].size()) {
        REPORT_ERROR();
        return 0;
    }
    const CUP_TIE& t = tie_table[static_cast<std::size_t>(round)][static_cast<std::size_t>(tie)];
    const std::int16_t entrant = side ? t.home_entrant : t.away_entrant;
    if (entrant >= 0) {
        out.push_back(entrant);
        return 1;
    }
    collect_feeders(*this, tie_feeder_round(t, side), tie_feeder_tie(t, side), out, round);
    // An empty list means the side has neither an entrant nor a feeder that leads to one.
    if (out.empty()) {
        REPORT_ERROR();
        return 0;
    }
    return static_cast<int>(out.size());
}

int CUP::get_tie_candidates(int round, int tie, int home, std::vector<std::int16_t>& out)
{
    return get_tie_side_teams(round, tie, home ? 1 : 0, out);
}

int CUP::reveal_draw_step(int round, int tie, int flag)
{
    if (!round_valid(round) || static_cast<std::size_t>(round) >= tie_table.size()) return 0;
    const std::int16_t code = round_table[static_cast<std::size_t>(round)].round_code;
    // The final and the third-place match get no fixtures through this call; the caller sees the
    // same 0 as for an unknown round.
    if (code == round_final || code == round_third_place) return 0;
    return create_tie_fixtures(round, tie, flag);
}
