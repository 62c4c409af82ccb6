// A league's day: the table is settled after a day with results, the end of the league is found and
// processed, televised matches four weeks ahead are chosen, squad numbers are asked for before the season
// and the human managers hear of their first fixtures. Also the league's answers on match importance and on
// whether a win makes a team champion.
#include <algorithm>
#include <memory>
#include <vector>

#include "base/blob_list.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/league.h"
#include "code/comp/stadium.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/news/news_store.h"
#include "code/services/club_records.h"
#include "code/services/seeding.h"
#include "code/services/service_slot.h"

namespace {

// Takes a league through one calendar day and answers what a match means to a team. daily_update
// drives the work: it updates the stages, settles this table if a result came in today, and asks
// is_completed whether play is over before starting the next stage or closing the season.
// last_update_date is written at the end of an evening call, so the tests against it stop a repeat
// on the same date. get_match_importance relies on final_day_stake, which reads the rows in sorted
// order, while would_clinch_title tries a result on a copied table. Moved games and news go
// through the fixture manager and the news store.
const CLUB* league_daily_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

// Copies the fixtures out of the list, so a caller can erase or edit them without touching the
// list's nodes.
std::vector<FIXTURE> fixtures_of(const BLOB_LIST& list)
{
    std::vector<FIXTURE> out;
    for (BLOB_NODE* node = list.head; node; node = node->next) out.push_back(*static_cast<const FIXTURE*>(node->item()));
    return out;
}

// The difference is narrowed to a signed byte, which limits it to -128 to 127.
int goal_difference(const TABLE_TOTALS& t) { return static_cast<std::int8_t>(t.goals_for - t.goals_against); }

}  // namespace

// Returns false only for a dormant or stopped league. Daytime calls leave early once the table has
// rows, so televised moves, squad numbers and the last_update_date stamp belong to the evening
// call.
bool LEAGUE::daily_update(const DATE& today, int evening)
{
    if (dormant || running == 0) return false;
    compute_games_per_team();
    const bool before_first_game = !table.empty() && table[0].overall.played == 0;
    const bool top = stage_index == -1;
    if (!(before_first_game && !top)) {
        if (before_first_game && top && evening && today != last_update_date && record && record->nation != no_link) {
            const std::int8_t entry = get_comp_key_nation(record);
            if (entry >= 0 && entry < key_nation_total) {
                // The list goes out on the day after the nation's season change. Days count from 0
                // and wrap after 364: a change on day 364 gives 365, which becomes day 0.
                int day = get_key_nation(entry).season_change_day + 1;
                if (day > 364) day = 0;
                if (today.day == day && today.year == static_cast<std::uint16_t>(season_year)) send_fixture_list_news(nullptr);
            }
        }
        // Stages run before the league's own end check, so the check below sees them with today's
        // results already settled.
        if (top)
            for (int s = 0; s <= last_stage && static_cast<std::size_t>(s) < stages.size(); ++s)
                if (COMP* stage = stages[static_cast<std::size_t>(s)].get()) stage->daily_update(today, evening);
    }
    if (today == last_result_date && !completed) {
        // The view may have been left on home or away totals; positions have to be settled on the
        // overall ones.
        table_view = 0;
        settle_positions();
    }
    const bool club_league = record && is_club_league(record->id);
    if (top && !table.empty() && today != last_update_date) {
        // Asked without stages and without processing: this only marks the league's own games as
        // finished, since the table was settled above if a result came in today. The stages are
        // checked separately below.
        is_completed(0, 0);
        if (completed == 1) {
            bool all = true;
            for (int s = 0; s <= last_stage && all; ++s) {
                COMP* stage = static_cast<std::size_t>(s) < stages.size() ? stages[static_cast<std::size_t>(s)].get() : nullptr;
                // A stage that was never built (or could not be read back) counts as complete, with no winners.
                all = !stage || stage->is_completed(0, 1);
            }
            if (all) {
                // A later stage still to come is started instead of closing the season. With
                // stage_count 3 and last_stage 1, 1 < 2 calls next_stage; with last_stage 2 the
                // season closes.
                if (last_stage < stage_count - 1) {
                    next_stage();
                } else if (!season_closed) {
                    // Closing work runs once: season_closed is set at the end of this block and
                    // keeps later days out, although completed stays 1. An open tie play-off is
                    // reported but does not stop the closing.
                    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
                    records.add_season_history(*this);
                    if (club_league) records.update_league_records(*this, 1);
                    if (tie_playoff_pending) {
                        debug_text("LEAGUE::daily_update: competition %d closes with a tie play-off open",
                                   static_cast<int>(id()));
                        REPORT_ERROR();
                    }
                    record_winners();
                    assess_national_managers();
                    if (stats) stats->end_of_competition();
                    season_closed = 1;
                }
            }
        }
        if (club_league) service<CLUB_RECORD_CALLS>().update_league_records(*this, 0);
        if (stats) stats->send_record_news();
    }
    if (!table.empty()) {
        if (!evening) return true;
        if (!completed) move_televised_fixtures(today.add_days(28));
    }
    if (evening && (options & 2) && top && today != last_update_date && !completed && before_first_game &&
        !match_days.empty()) {
        const NATION* nation = record ? database_tables().nations.get(record->nation) : nullptr;
        // Days between the request for squad numbers and the first match day: 5 in Argentina, 20
        // in Italy, 14 elsewhere. With an opening day on 20 August, an Italian league asks on 31
        // July and most others on 6 August.
        const int lead = nation && nation->id == ARGENTINA ? 5 : nation && nation->id == ITALY ? 20 : 14;
        if (today.add_days(static_cast<std::int16_t>(lead)) == match_day_date(match_days[0], season_year))
            service<SEEDING_CALLS>().assign_comp_squad_numbers(*this, 0, 0);
    }
    // Written last, because the tests above must still compare today with the previous evening's
    // date.
    if (evening) last_update_date = today;
    return true;
}

// True once each row has played games_per_team games. With include_stages 1 a top-level league
// also needs its stages complete and none left to start. With process set, the call that first
// finds the league complete settles the positions before marking it.
bool LEAGUE::is_completed(int include_stages, int process)
{
    if (table.empty() || dormant || running == 0) return false;
    const bool top = stage_index == -1;
    if (!top && completed) return true;
    if (!completed) {
        compute_games_per_team();
        for (const LEAGUE_TABLE_ROW& row : table.rows)
            if (row.overall.played < games_per_team) return false;
        // The stage check below can still return false and leave completed at 0, so this point may
        // be reached on several calls; merit_paid is what guards against paying twice. Nothing is
        // paid while a tie play-off is pending.
        if (!merit_paid && !tie_playoff_pending) {
            if (record && is_club_league(record->id) && match_day_count > 8)
                service<CLUB_RECORD_CALLS>().record_final_league_positions(*this);
            pay_merit_money();
        }
    }
    if (include_stages == 1 && top) {
        for (int s = 0; s <= last_stage; ++s) {
            COMP* stage = static_cast<std::size_t>(s) < stages.size() ? stages[static_cast<std::size_t>(s)].get() : nullptr;
            // An empty stage place counts as complete; a built stage is settled by this call if it
            // has just finished.
            if (stage && !stage->is_completed(0, 1)) return false;
        }
        if (last_stage < stage_count - 1) return false;
    }
    if (!completed) {
        if (process) settle_positions();
        completed = 1;
    }
    return true;
}

// The stake is 255 when there is nothing particular to play for. Teams outside the table, short
// leagues and teams whose fate is already settled get the base value; an open fate adds one, and
// final_day_stake may raise that to 20.
std::uint8_t LEAGUE::get_match_importance(const FIXTURE& fixture, int side, std::uint8_t* stake)
{
    if (stake) *stake = 255;
    const std::int32_t team = side == 0 ? fixture.home_id : fixture.away_id;
    // Compresses the competition's importance towards 10: a value of 18 gives (18 - 10) / 4 + 10 =
    // 12.
    const auto base = static_cast<std::uint8_t>((importance - 10) / 4 + 10);
    const LEAGUE_TABLE_ROW* row = find_table_row(team);
    if (!row || match_day_count <= 10) return base;
    if (fixture.round_key < 3) return static_cast<std::uint8_t>(base + 1);
    if (row->fate != fate_open) return base;
    std::uint8_t result = static_cast<std::uint8_t>(base + 1);
    const std::uint8_t s = final_day_stake(*row, result);
    if (stake) *stake = s;
    return result;
}

// Works only for a team with at most one game left and an open fate. The title is looked at first,
// then the promotion and play-off zone, then the relegation line. The result is 255 for no special
// stake, 0 when a defeat could let a rival draw level, or the goals needed to pass a rival on the
// first tie-break.
std::uint8_t LEAGUE::final_day_stake(const LEAGUE_TABLE_ROW& r, std::uint8_t& importance_out) const
{
    if (table.empty() || r.overall.played < match_day_count - 1 || r.fate != fate_open) return 255;
    const int w = win_points;
    const int n = std::min<int>(team_count, static_cast<int>(table.size()));
    const int p = r.overall.points;
    const std::uint8_t first_code = tie_breaks[0];
    // Goals by which r must improve to pass k on the first tie-break. If k stands at +20 and r at
    // +17, the answer is 20 - 17 + 1 = 4; below 1, r is already ahead and there is no target.
    const auto margin = [&](const LEAGUE_TABLE_ROW& k) -> std::uint8_t {
        int value = 0;
        if (first_code == tie_break_goal_difference) value = goal_difference(k.overall) - goal_difference(r.overall) + 1;
        else value = static_cast<std::int8_t>(k.overall.goals_for) - static_cast<std::int8_t>(r.overall.goals_for) + 1;
        return value < 1 ? 255 : static_cast<std::uint8_t>(value);
    };
    const bool margin_code = first_code == tie_break_goal_difference || first_code == tie_break_goals_for;
    // Only this defending case raises the importance to 20. With 3 points for a win and r on 70, a
    // rival on 68 can reach 71 and gives 255, one on 67 can reach 70 and gives 0, and one on 66
    // cannot catch up and changes nothing.
    const auto chase = [&](const LEAGUE_TABLE_ROW& t) -> std::uint8_t {  // r defends against t
        const int pt = t.overall.points;
        if (pt + w > p) {
            importance_out = 20;
            return 255;
        }
        if (pt + w == p) {
            importance_out = 20;
            return 0;
        }
        return 255;
    };
    const LEAGUE_TABLE_ROW& first = table[0];
    if ((league_flags & league_has_champion) && first.fate != fate_champion) {
        // head_to_head_score is read here as the row's position counted from 0, so 0 is the
        // leader, who defends against the second row. Others look at whether a win reaches the
        // leader's points; if it does not, the lower zones are tried.
        if (r.head_to_head_score > 0) {
            if (p + w > first.overall.points) return 255;
            if (p + w == first.overall.points && margin_code) return margin(first);
        } else if (n > 1) {
            return chase(table[1]);
        }
    }
    const int position = r.head_to_head_score;
    if (promoted_count || playoff_count) {
        // Positions below zone are inside it: 2 promoted and 4 play-off places give 6, so
        // positions 0 to 5 defend against the first open team beneath. A team outside walks the
        // zone from the top and stops at the first open team that a win would pass, or equal where
        // goals decide.
        const int zone = promoted_count + playoff_count;
        if (position < zone) {
            for (int k = zone; k < n; ++k)
                if (table[static_cast<std::size_t>(k)].fate == fate_open) return chase(table[static_cast<std::size_t>(k)]);
        } else {
            for (int k = 0; k < zone && k < n; ++k) {
                const LEAGUE_TABLE_ROW& K = table[static_cast<std::size_t>(k)];
                if (K.fate != fate_open) continue;
                if (p + w > K.overall.points) return 255;
                if (p + w == K.overall.points && margin_code) return margin(K);
            }
        }
    }
    if (!relegated_count && !relegation_playoff_count) return 255;
    // The first endangered position. With 20 teams, 3 relegated and 1 in a relegation play-off,
    // the line is 16, so positions 16 to 19 must climb and the others defend.
    const int line = team_count - relegated_count - relegation_playoff_count;
    if (position >= line) {
        for (int k = 0; k < line && k < n; ++k) {
            const LEAGUE_TABLE_ROW& K = table[static_cast<std::size_t>(k)];
            if (K.fate != fate_open) continue;
            if (p + w > K.overall.points) return 255;
            if (p + w == K.overall.points && margin_code) return margin(K);
        }
        return 255;
    }
    // The line can be negative if the places outnumber the teams, so the index is kept at 0 or
    // above.
    for (int k = std::max(line, 0); k < n; ++k)
        if (table[static_cast<std::size_t>(k)].fate == fate_open) return chase(table[static_cast<std::size_t>(k)]);
    return 255;
}

// Tries the result held in the fixture and returns 1 if the club then leads and cannot be caught.
// Limited to the main table of club leagues with a champion and more than 23 match days. Neither
// the real table nor the caller's fixture is changed.
int LEAGUE::would_clinch_title(const CLUB* club, const FIXTURE& fixture)
{
    if (!club || fixture.stage_index != -1 || !record || !is_club_league(record->id) ||
        !(league_flags & league_has_champion) || match_day_count <= 23)
        return 0;
    const LEAGUE_TABLE_ROW* row = find_table_row(club->id);
    if (!row) return 0;
    const std::uint8_t fate = row->fate;
    if (fate == fate_relegation_play_off || fate == fate_relegated || fate == fate_champion ||
        fate == fate_relegated_with_parent || fate == fate_barred || fate == fate_safe)
        return 0;
    LEAGUE_TABLE copy = copy_table();
    FIXTURE tried = fixture;
    apply_result(tried, copy, team_count, 0, nullptr, nullptr);
    const std::int16_t saved_view = static_cast<std::int16_t>(table_view);
    // The trial order must use overall totals. The view and stage_index are members that
    // sort_table works with, so both are put back before the first return below.
    table_view = 0;
    const std::int8_t saved_stage = stage_index;
    stage_index = -2;  // the copy's order must not touch the position histories
    sort_table(&copy);
    stage_index = saved_stage;
    table_view = saved_view;
    if (copy.empty() || copy[0].team != club->id) return 0;
    const int g = games_per_team;
    const LEAGUE_TABLE_ROW& own = copy[0];
    for (std::size_t j = 1; j < copy.size(); ++j) {
        const LEAGUE_TABLE_ROW& other = copy[j];
        // A rival who can still draw level is enough to deny the title. With 3 points for a win
        // and the club on 80, a rival on 74 with two games left reaches 80 and gives 0, while one
        // on 73 stops at 79. If both have finished, the sorted order has already decided the tie.
        if (win_points * (g - other.overall.played) + other.overall.points >= own.overall.points &&
            !(own.overall.played >= g && other.overall.played >= g))
            return 0;
    }
    return 1;
}

// Fills the television and quiet slots of the match day on the given date, giving each slot the
// most interesting fixture left. Each filled slot is closed in the calendar, so a second call for
// the date does not fill it again.
void LEAGUE::move_televised_fixtures(const DATE& date)
{
    if (match_days.empty() || match_day_count <= 0 || !fixture_manager) return;
    const LEAGUE_MATCH_DAY& last = match_days[static_cast<std::size_t>(std::min<int>(match_day_count, static_cast<int>(match_days.size())) - 1)];
    if (date > match_day_date(last, season_year)) return;
    const int index = match_day_of(date);
    if (index < 0) return;
    LEAGUE_MATCH_DAY& day = match_days[static_cast<std::size_t>(index)];
    if (day.slots[0].kind == slot_kind_end) return;
    BLOB_LIST found;
    const int count = fixture_manager->get_slot_fixtures(date.year, date.day, day.part_of_day, id(), -1, stage_index, &found);
    if (count < 0) {
        REPORT_ERROR();
        return;
    }
    if (count == 0) return;
    std::vector<FIXTURE> list = fixtures_of(found);

    int used = 0;
    while (used < match_day_slot_count && day.slots[used].kind != slot_kind_end) ++used;
    bool sort_slots = false;
    // If a slot's value has any of these bits set, the slots are put in order of value. The sort
    // changes the league's calendar row itself but covers only the used slots, leaving the end
    // marker behind them.
    for (int s = 0; s < used; ++s) sort_slots = sort_slots || (day.slots[s].value & 0x7FC0) != 0;
    if (sort_slots)
        std::stable_sort(day.slots, day.slots + used,
                         [](const MATCH_DAY_SLOT& a, const MATCH_DAY_SLOT& b) { return a.value < b.value; });

    for (int s = 0; s < match_day_slot_count && !list.empty(); ++s) {
        MATCH_DAY_SLOT slot = day.slots[s];
        if (slot.kind == slot_kind_end) break;
        if (slot.part_of_day < 0 || slot.part_of_day > 2) continue;
        DATE t;
        date.move_to_weekday(slot.weekday, t);
        // The window for clashing games lies on the old date's side of the new one, two to five
        // days away. A match day on day 100 moved to day 99 is checked over days 101 to 104; moved
        // to day 102, over days 97 to 100.
        const bool before = t < date;
        const DATE window_start = before ? t.add_days(2) : t.subtract_days(5);
        const DATE window_end = before ? t.add_days(5) : t.subtract_days(2);
        int winner = -1;
        // Starting at -1 lets a fixture with interest 0 win when there is nothing better, so a
        // clash lowers a game's chance without ruling it out. Equal interest keeps the earlier
        // fixture in the list.
        int best = -1;
        for (std::size_t f = 0; f < list.size(); ++f) {
            const FIXTURE& candidate = list[f];
            if (candidate.stage_index != stage_index) continue;
            const CLUB* home = league_daily_club_at(candidate.home_id);
            const CLUB* away = league_daily_club_at(candidate.away_id);
            int interest = 0;
            // A quiet slot involves no draw and no clash check. A national side's home game played
            // in the nation of either team scores 100 and goes before the rest at 50.
            if (slot.kind == slot_kind_quiet) {
                interest = 50;
                if (home && is_national_team(home)) {
                    const STADIUM* stadium = database_tables().stadiums.get(candidate.stadium_id);
                    const CITY* city = stadium ? database_tables().cities.get(stadium->city) : nullptr;
                    if (city && (city->nation == home->nation || (away && city->nation == away->nation))) interest = 100;
                }
            } else {
                interest = random_sum((away ? away->reputation : 0) + 1500, home ? home->reputation : 0);
                // Another game of the club near the new date; the candidate itself, still at its old date,
                // does not count.
                const auto busy = [&](std::int32_t club) {
                    if (club < 0) return false;
                    BLOB_LIST near;
                    fixture_manager->get_fixtures(window_start.day, window_start.year, window_end.day, window_end.year,
                                                  club, &near);
                    for (BLOB_NODE* node = near.head; node; node = node->next)
                        if (!same_fixture(*static_cast<const FIXTURE*>(node->item()), candidate)) return true;
                    return false;
                };
                if (busy(candidate.home_id) || busy(candidate.away_id)) interest = 0;
            }
            if (interest > best) {
                best = interest;
                winner = static_cast<int>(f);
            }
        }
        if (winner < 0) continue;
        FIXTURE f = list[static_cast<std::size_t>(winner)];
        list.erase(list.begin() + winner);
        // An earlier move of this day may have pushed this fixture elsewhere (a clash at its new date): it stays
        // where it went, and the slot is offered to the others.
        if (!fixture_manager->remove_fixture(f)) {
            // The same slot is tried again. The fixture has already left the list, so the retries
            // end when the list is empty.
            --s;
            continue;
        }
        if (slot.kind != slot_kind_quiet) {
            if (NEWS* news = get_news()) {
                NEWS_ITEM item(3);
                // Built while f still has its old date: fields 5 to 7 hold the old day, year and
                // part of day, and 8 to 10 the new ones. Changing the date first would lose the
                // old one.
                const std::int32_t fields[12] = {f.home_id, f.away_id, id(), f.caption_code, f.round_code, f.day, f.year,
                                                 f.part_of_day, t.day, t.year, slot.part_of_day, slot.kind};
                for (int k = 0; k < 12; ++k) item.set_field(k, fields[k]);
                news->send_to_club_manager(&item, league_daily_club_at(f.home_id));
                news->send_to_club_manager(&item, league_daily_club_at(f.away_id));
            }
        }
        set_fixture_date(f, t);
        f.part_of_day = static_cast<std::uint8_t>(slot.part_of_day);
        f.coverage_code = static_cast<std::uint8_t>(slot.kind);
        if (stadium_manager) stadium_manager->set_fixture_venue(slot.value, &f, venue_stadium_id);
        // The fixture was removed under its old date and goes back only when its new date, time,
        // coverage and venue are set.
        fixture_manager->add_fixture(f, 1);
        day.slots[s].kind = slot_kind_end;
    }
}

// Tells each human manager of the club's first three league games. A caller can pass one list
// through several calls so that no club is told twice; without it, repeats are prevented only
// within this call.
void LEAGUE::send_fixture_list_news(std::vector<std::int32_t>* told)
{
    if (stage_index != -1 || !record || !is_club_league(record->id) || match_days.empty() || !fixture_manager) return;
    NEWS* news = get_news();
    if (!news) return;
    std::vector<std::int32_t> own;
    std::vector<std::int32_t>& list = told ? *told : own;
    // Searching from five days before the opening match day leaves room for a first game brought
    // forward to an earlier weekday.
    const DATE start = match_day_date(match_days[0], season_year).subtract_days(5);
    for (const LEAGUE_TABLE_ROW& row : table.rows) {
        const CLUB* club = league_daily_club_at(row.team);
        if (!club || !NEWS::club_has_human_manager(club)) continue;
        const std::int32_t club_id = club->id;
        if (std::find(list.begin(), list.end(), club_id) != list.end()) continue;
        int year = start.year;
        int day = start.day;
        int part = 0;
        BLOB_LIST found;
        const int count = fixture_manager->search_fixtures(year, day, part, 1, id(), -1, -1, club->id, -1, 3, &found, -1,
                                                           stage_index);
        // A club without three fixtures gets no news and is not added to the list, so a later call
        // can still tell it.
        if (count != 3) continue;
        NEWS_ITEM item(13);
        item.set_field(0, id());
        item.set_field(1, club->id);
        item.set_field(2, season_year);
        // Each game takes four fields, so the three games fill fields 3 to 14.
        int field = 3;
        for (const FIXTURE& f : fixtures_of(found)) {
            const bool home = f.home_id == club->id;
            item.set_field(field++, f.day);
            item.set_field(field++, f.year);
            item.set_field(field++, home ? f.away_id : f.home_id);
            item.set_field(field++, home ? 1 : 0);
        }
        news->send_to_club_manager(&item, club);
        list.push_back(club_id);
    }
}

// Sends the managers in a group of at most eight teams their opponents and the earliest date on
// which play may begin.
void LEAGUE::add_group_fixtures_news()
{
    NEWS* news = get_news();
    if (!news || table.empty() || team_count > 8 || match_days.empty()) return;
    const DATE first = match_day_date(match_days[0], season_year);
    // A slot can move a game to a weekday before the match day's own date, so the earliest of
    // those dates is the one announced.
    DATE earliest = first;
    for (const MATCH_DAY_SLOT& slot : match_days[0].slots) {
        if (slot.kind == slot_kind_end) break;
        DATE moved;
        first.move_to_weekday(slot.weekday, moved);
        if (moved < earliest) earliest = moved;
    }
    // One item serves all the managers: the club in field 2 and the opponents from field 6 are
    // overwritten for each. A group of four has 3 in field 5 and its opponents in fields 6 to 8.
    NEWS_ITEM item(21);
    item.set_field(0, id());
    item.set_field(1, round_code);
    item.set_field(3, earliest.day);
    item.set_field(4, earliest.year);
    item.set_field(5, team_count - 1);
    for (const LEAGUE_TABLE_ROW& row : table.rows) {
        const CLUB* club = league_daily_club_at(row.team);
        if (!club || !NEWS::club_has_human_manager(club)) continue;
        item.set_field(2, club->id);
        int field = 6;
        for (const LEAGUE_TABLE_ROW& other : table.rows)
            if (other.team != row.team) item.set_field(field++, other.team);
        news->send_to_club_manager(&item, club);
    }
}
