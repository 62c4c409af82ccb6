// The cup's season: completion, the past winners, the beaten semi-finalists of a main cup, a team's fate in
// a tie with its news and staff records, and the initial ranking of the entrants.
#include <algorithm>

#include "base/report.h"
#include "code/comp/club_strength.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup.h"
#include "code/comp/cup_calls.h"
#include "code/comp/fix_man.h"
#include "code/comp/host_country.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/records_history.h"
#include "code/services/seeding.h"
#include "code/services/service_slot.h"

// Only include_stages equal to 1, asked of a whole competition (stage_index below 0), looks at the
// stages; for a stage, or with another value, all_rounds_played alone decides.
bool CUP::is_completed(int include_stages, int)
{
    if (all_rounds_played == 0) return false;
    if (include_stages != 1 || stage_index >= 0) return true;
    // Null slots in `stages` are passed over, and the size test keeps a last_stage beyond the
    // vector from being indexed.
    for (int s = 0; s <= last_stage && static_cast<std::size_t>(s) < stages.size(); ++s)
        if (stages[static_cast<std::size_t>(s)] && !stages[static_cast<std::size_t>(s)]->is_completed(0, 1)) return false;
    // Finished stages are not enough while one is still to be created: with stage_count 2 and
    // last_stage 0, 0 >= 1 is false. A cup without stages has stage_count 0 and last_stage -1, so
    // -1 >= -1 holds.
    return last_stage >= stage_count - 1;
}

namespace {

// The comparison is by record pointer, so a record counts only when it is the very one its
// nation's key nation entry points to. A record with no nation, or whose nation has no entry in
// range, is no main cup.
bool is_main_cup(const CLUB_COMP* record)
{
    if (!record || record->nation < 0) return false;
    const int entry = get_comp_key_nation(record);
    return entry >= 0 && entry < key_nation_total && get_key_nation(entry).main_cup == record;
}

}  // namespace

// The history entry is added for friendlies too; only the report of the semi-finalists is kept to
// main cups. A place that no entrant holds goes into the history as a null club.
void CUP::record_winners()
{
    const CLUB* placed[3] = {nullptr, nullptr, nullptr};
    for (int p = 1; p <= 3; ++p)
        for (std::size_t e = 0; e < entrants.size(); ++e)
            if (entrants[e].place == p) {
                // Place p lies at index p - 1, and the first entrant holding it wins; the break
                // leaves later entrants with the same place unread.
                placed[p - 1] = entrant_club(static_cast<int>(e));
                break;
            }
    // The Welsh premier cup has no third-place match: its third is the first entrant whose statistics line
    // holds 3 as its first outcome byte (the place its semi-final defeat recorded).
    COMP* top = get_comp_object(id());
    if (WELSH_PREMIER_CUP >= 0 && id() == WELSH_PREMIER_CUP) {
        // Any third found by place is dropped first, so the statistics alone decide here; without
        // a statistics object the third stays null.
        placed[2] = nullptr;
        COMP_STATS* statistics = top ? top->stats : nullptr;
        for (std::size_t e = 0; statistics && e < entrants.size() && !placed[2]; ++e) {
            const std::int32_t club_id = entrants[e].team;
            const COMP_TEAM_STATS* line = club_id >= 0 ? statistics->find_team_stats(club_id) : nullptr;
            if (line && line->outcome[0] == 3) placed[2] = entrant_club(static_cast<int>(e));
        }
    }
    const CLUB* host = nullptr;
    // The object registered under this id answers for the host, and this cup answers only when
    // none is registered.
    if (top ? top->has_host_nation() : has_host_nation())
        if (const NATION* chosen = choose_host_nation(id(), season_year)) host = get_national_team(chosen);
    add_comp_history_entry(*this, placed[0], placed[1], placed[2], host);
    if (is_friendly_competition(id())) return;
    if (is_main_cup(record)) report_semi_finalists();
}

// Finds the beaten semi-finalists as the semi-final entrants who are not in the final, so the
// final's tie must already hold its two entrants. With semi-finals 3 v 5 and 8 v 2 and a final 3 v
// 2, entrants 5 and 8 are reported, in that order.
void CUP::report_semi_finalists()
{
    int semi = -1, final_row = -1;
    for (int r = 0; r < static_cast<int>(round_table.size()); ++r) {
        if (round_table[static_cast<std::size_t>(r)].round_code == round_semi_finals) semi = r;
        if (round_table[static_cast<std::size_t>(r)].round_code == round_final) final_row = r;
    }
    // tie_table runs parallel to round_table, so a semi-final or final row number may index it
    // only when the two sizes agree.
    if (semi < 0 || final_row < 0 || tie_table.size() != round_table.size() ||
        tie_table[static_cast<std::size_t>(final_row)].empty())
        return;
    const CUP_TIE final_tie = tie_table[static_cast<std::size_t>(final_row)][0];
    std::int32_t beaten[2] = {-1, -1};
    int found = 0;
    for (const CUP_TIE& t : tie_table[static_cast<std::size_t>(semi)])
        for (int home = 1; home >= 0 && found < 2; --home) {
            const int e = tie_entrant(t, home);
            // One unfilled side drops the whole report, even when a beaten club has been found
            // already.
            if (e < 0) return;
            if (e == final_tie.home_entrant || e == final_tie.away_entrant) continue;
            beaten[found++] = entrant_club_id(e);
        }
    if (found == 0) return;
    // With a single beaten club found, the second id is still -1.
    service<CONTINENTAL_SEEDING_SERVICES>().record_cup_semi_finalists(id(), beaten[0], beaten[1]);
}

// The staff records are updated first, and their result steers the news: -1 suppresses the item,
// any other value travels in its field 4. The return is 1 once that step is passed with a fixture
// at hand, even if there is no news store, and 0 otherwise.
int CUP::report_team_fate(CLUB* team, int fate, int stage, const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats)
{
    if (!team || is_friendly_competition(id())) return 0;
    // 255 means that no addressee was chosen. CUP::update_staff_records leaves it alone, so only
    // an override can bring about the directed send further down.
    std::uint8_t addressee = 255;
    COMP* top = get_comp_object(id());
    const int value = (top ? top : this)->update_staff_records(team, fate, stage, &addressee, fixture, match_stats);
    if (value == -1 || !fixture) return 0;
    NEWS* news = get_news();
    if (!news) return 1;
    NEWS_ITEM item(cup_news_team_fate);
    item.fields[0] = team->id;
    item.fields[1] = id();
    item.fields[2] = static_cast<std::int8_t>(fate);
    item.fields[3] = rate_cup_performance(team, *fixture);
    item.fields[4] = value;
    std::uint8_t next = 5;
    store_fixture_in_news(*fixture, item, next);
    const int row = fixture->round_key;
    // -1 stands for no next round: the fixture was in the last row, or the row after it is the
    // third-place match.
    std::int32_t next_code = -1;
    if (round_valid(row + 1) && round_table[static_cast<std::size_t>(row + 1)].round_code != round_third_place)
        next_code = round_table[static_cast<std::size_t>(row + 1)].round_code;
    item.fields[23] = next_code;
    if (addressee != 255) {
        const NATION* nation = database_tables().nations.get(team->nation);
        const CONTINENT* continent = nation ? database_tables().continents.get(nation->continent) : nullptr;
        news->send(&item, team, record, nation, continent, static_cast<std::int8_t>(addressee));
        return 1;
    }
    const int base = round_index_base(fixture->round_code);
    // Fate and round must agree for the wide send: a winner counts with a fixture of the final, a
    // third place with one of the third-place match. Every other pairing goes to the club's own
    // manager.
    if ((fate == entrant_winner && base == round_final) || (fate == entrant_third && base == round_third_place))
        news->send_to_comp_managers(&item, record);
    else
        news->send_to_club_manager(&item, team);
    return 1;
}

// Returns 0 on every path, never -1, so for a plain cup report_team_fate goes on to the news
// whenever it has a fixture.
int CUP::update_staff_records(CLUB* team, int fate, int, std::uint8_t*, const FIXTURE* fixture,
                              MATCH_STATS_BLOCK* match_stats)
{
    // Cups that run in stages and the stages themselves write nothing here; a CUP_STAGE is kept
    // out twice, by its stage_count of -1 and by its index.
    if (!team || (fixture && fixture->kind == 1) || stage_count != 0 || stage_index >= 0) return 0;
    const STAFF_RECORD_SERVICES& records = service<STAFF_RECORD_SERVICES>();
    const int row = fixture ? fixture->round_key : -1;
    switch (fate) {
    case entrant_winner: {
        records.add_cup_winners(*team, fixture, match_stats);
        const bool league_cup = ENGLISH_LEAGUE_CUP >= 0 && id() == ENGLISH_LEAGUE_CUP;
        bool european = false;
        if (record && record->nation >= 0)
            if (const NATION* nation = database_tables().nations.get(record->nation))
                european = EUROPE >= 0 && nation->continent == EUROPE;
        // The English league cup's winner gets the UEFA Cup place whatever continental_comp_id
        // holds. The winner of another cup gets it only if the field is still -1 and the cup is
        // the main cup of a European nation.
        if (UEFA_CUP >= 0 &&
            (league_cup || (european && !is_friendly_competition(id()) && team->continental_comp_id == -1 && is_main_cup(record))))
            team->continental_comp_id = UEFA_CUP;
        break;
    }
    case entrant_runner_up: records.add_cup_runners_up(*team, fixture, match_stats); break;
    case entrant_third: records.add_cup_third_place(*team, fixture, match_stats); break;
    case entrant_still_in:
        // The last argument grows with the row from 1 upwards: in a cup of 8 rounds, row 0 gives 1
        // and row 3 gives 99 * 3 / 7 + 1 = 43. The test round_count > 1 comes first because the
        // divisor is round_count - 1.
        if (fixture && round_valid(row) && round_valid(row + 1) &&
            round_table[static_cast<std::size_t>(row + 1)].round_code != round_third_place && round_count > 1)
            records.add_qualification(*team, id(), fixture->caption_code, round_table[static_cast<std::size_t>(row + 1)].round_code,
                                      static_cast<std::uint8_t>(99 * row / (round_count - 1) + 1));
        break;
    case entrant_knocked_out:
        // The divisor is the full round_count here, so the same row gives less than a
        // qualification does: row 3 of 8 gives 99 * 3 / 8 + 1 = 38, and losing in the last row
        // gives 87.
        if (fixture && round_valid(row) && round_count > 0)
            records.add_knocked_out(*team, id(), fixture->caption_code, fixture->round_code,
                                    static_cast<std::uint8_t>(99 * row / round_count + 1));
        break;
    default: break;
    }
    return 0;
}

// Spreads the clubs, strongest first, over the places the round table implies, working back from
// the end. Rows of 8, 4, 2 and 1 ties give two clubs position 1, two position 3, four position 5
// and eight position 9. Clubs that share a block share its first position.
std::vector<std::pair<std::int32_t, int>> CUP::initial_positions()
{
    std::vector<std::pair<std::int32_t, int>> positions;
    const int rows = static_cast<int>(round_table.size());
    if (rows < 2) return positions;
    std::vector<CLUB*> clubs;
    clubs.reserve(entrants.size());
    for (std::size_t e = 0; e < entrants.size(); ++e) clubs.push_back(entrant_club(static_cast<int>(e)));
    sort_clubs_by_strength(clubs);
    std::size_t next = 0;
    auto hand_out = [&](int count, int position) {
        for (int i = 0; i < count; ++i, ++next) {
            // An exhausted list or a null club ends the ranking, and the caller keeps the
            // positions handed out so far.
            if (next >= clubs.size() || !clubs[next]) return false;
            // The unary plus passes the id as a temporary value instead of binding a reference to
            // the field inside the club record.
            positions.emplace_back(+clubs[next]->id, position);
        }
        return true;
    };
    // The row before the last sets the size of the first two blocks; the last row's own tie count
    // is not read.
    const int second_last = round_table[static_cast<std::size_t>(rows - 2)].tie_count;
    if (!hand_out(second_last, 1) || !hand_out(second_last, 1 + second_last)) return positions;
    int position = 1 + 2 * second_last;
    for (int r = rows - 3; r >= 0; --r) {
        const int ties = round_table[static_cast<std::size_t>(r)].tie_count;
        if (!hand_out(ties, position)) break;
        position += ties;
    }
    return positions;
}

void CUP::rank_teams()
{
    if (!stats) {
        debug_text("CUP::rank_teams: competition %d keeps no statistics", static_cast<int>(id()));
        REPORT_ERROR();
        return;
    }
    for (const auto& [club_id, position] : initial_positions())
        if (const CLUB* club = database_tables().clubs.get(club_id))
            stats->set_team_position(club, static_cast<std::uint8_t>(std::min(position, 255)));
}
