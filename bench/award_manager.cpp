// The award manager in a new England game of the default world: one played league fixture handed on, an
// ordinary evening's pass, and the evening of 5 April, when the English player and team awards are decided
// (in a new game the competitions' statistics are still empty, so this times the passes over them); and two English
// seasons under the checker, with every English award's winners written out beside their clubs' final places.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <algorithm>
#include <ctime>
#include <string>
#include <tuple>
#include <vector>

#include "base/random.h"
#include "bench/bench_game.h"
#include "bench/bench_page.h"
#include "bench/premier_fixture.h"
#include "base/blob_list.h"
#include "code/award/award.h"
#include "code/award/award_manager.h"
#include "code/award/nation_awards.h"
#include "code/award/screens/award_screens.h"
#include "code/award/sets/table_awards.h"
#include "code/award/team_award.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/league.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/shell/auto_setup.h"
#include "code/shell/day_road.h"
#include "code/shell/game_utilities.h"
#include "code/shell/main_loop.h"
#include "code/tactics/position_codes.h"
#include "code/matchday/match_stats_block.h"

namespace {

bool england_game()
{
    static const bool made = bench::new_game("tactivo_bench_award_manager", 1234,
                                             [](const NATION& nation) { return nation.id == ENGLAND; });
    return made && get_award_manager();
}

void award_manager_process_fixture(benchmark::State& state)
{
    if (!england_game()) {
        state.SkipWithError("no game");
        return;
    }
    FIXTURE fixture;
    auto block = std::make_unique<MATCH_STATS_BLOCK>();
    bench::make_premier_fixture(fixture, *block, false);
    AWARD_MANAGER& manager = *get_award_manager();
    for (auto _ : state) manager.process_fixture(fixture, *block);
}
BENCHMARK(award_manager_process_fixture)->Unit(benchmark::kMicrosecond);

void award_manager_ordinary_evening(benchmark::State& state)
{
    if (!england_game()) {
        state.SkipWithError("no game");
        return;
    }
    AWARD_MANAGER& manager = *get_award_manager();
    const DATE day = DATE::DATE_from_dmy(10, 9, 2001);
    manager.daily_update(day);
    for (auto _ : state) manager.daily_update(day);
}
BENCHMARK(award_manager_ordinary_evening)->Unit(benchmark::kMicrosecond);

void award_manager_fifth_of_april(benchmark::State& state)
{
    if (!england_game()) {
        state.SkipWithError("no game");
        return;
    }
    AWARD_MANAGER& manager = *get_award_manager();
    const DATE day = DATE::DATE_from_dmy(5, 3, 2002);
    for (auto _ : state) manager.daily_update(day);
}
BENCHMARK(award_manager_fifth_of_april)->Unit(benchmark::kMillisecond);

// Where a club finished: its division's short name and its place, kept from each day of January to May (the
// last of them is the season's final table).
struct FINAL_PLACE {
    std::int32_t division = -1;
    int place = 0;
};
using PLACES = std::map<int, std::map<std::int32_t, FINAL_PLACE>>;  // season's second year -> club -> place

void note_places(PLACES& places)
{
    const DATE today = game_state().today;
    const int month = today.get_month();
    if (month > 4) return;
    DATABASE_TABLES& db = database_tables();
    for (const CLUB& club : db.clubs.counted()) {
        if (club.nation != ENGLAND) continue;
        const auto* league = dynamic_cast<const LEAGUE*>(get_comp_object(club.division));
        if (!league) continue;
        for (const LEAGUE_TABLE_ROW& row : league->table.rows)
            if (row.team == club.id) places[today.year][club.id] = {club.division, row.head_to_head_score + 1};
    }
}

std::string person_name(std::int32_t staff_id)
{
    char name[128] = "-";
    if (const STAFF* person = database_tables().staff.get(staff_id)) get_staff_name(person, name, sizeof name, 1);
    return name;
}

std::string club_and_place(const PLACES& places, int year, std::int32_t club_id)
{
    const CLUB* club = database_tables().clubs.get(club_id);
    std::string text = club ? club->short_name : "-";
    if (const auto season = places.find(year); season != places.end())
        if (const auto at = season->second.find(club_id); at != season->second.end()) {
            const CLUB_COMP* division = database_tables().comps.get(at->second.division);
            text += " (" + std::to_string(at->second.place) + ". " + (division ? division->short_name : "?") + ")";
        }
    return text;
}

// The month winners as they are decided: award definition, year, month -> person and club.
using MONTH_WINNERS = std::map<std::tuple<std::int32_t, int, int>, std::pair<std::int32_t, std::int32_t>>;

void note_month_winners(MONTH_WINNERS& winners)
{
    AWARD_MANAGER* manager = get_award_manager();
    NATION_AWARDS* set = manager ? manager->find_set_by_nation(ENGLAND) : nullptr;
    if (!set) return;
    for (int i = 0; i < set->count(); ++i)
        if (const auto* award = dynamic_cast<const MONTH_AWARD*>(set->award(i)))
            for (const MONTH_AWARD_ENTRY& entry : award->months()) {
                const std::int32_t staff = entry.staff_id, club = entry.club_id;
                if (staff >= 0) winners[{award->definition_id(), entry.year, entry.month}] = {staff, club};
            }
}

const char* award_name(const AWARD& award)
{
    const STAFF_COMP* definition = award.definition();
    return definition ? definition->name : "(no definition)";
}

const char* slot_line(std::uint16_t mask)
{
    if (mask & 0x1) return "GK";
    if (mask & 0x4) return "D";
    if (mask & 0x10) return "M";
    if (mask & 0x40) return "F";
    return "?";
}

// A team award's side slot by slot: the slot's line, the player with his club's place in the year's table, his
// rating in the side when asked, and the positions he plays now.
void write_side(std::FILE* out, const TEAM_AWARD& team, const TEAM_AWARD_RECORD& side, const PLACES& places, int year, bool rated)
{
    for (int s = 0; s < team_award_slots; ++s) {
        const std::int32_t staff = side.slots[s].staff_id, club = side.slots[s].club_id;
        if (staff < 0) continue;
        const STAFF* person = database_tables().staff.get(staff);
        const PLAYER* player = person ? database_tables().players.get(person->player) : nullptr;
        char rating[32] = {};
        if (rated) std::snprintf(rating, sizeof rating, ", rated %.0f", static_cast<double>(side.slots[s].score));
        std::fprintf(out, "    %2d %-2s %s, %s%s (plays 0x%x)\n", s + 1, s < 11 ? slot_line(team.slot_mask(s)) : "sub",
                     person_name(staff).c_str(), club_and_place(places, year, club).c_str(), rating,
                     static_cast<unsigned>(get_player_positions(player)));
    }
}

void write_award_listing(std::FILE* out, const PLACES& places, const MONTH_WINNERS& months)
{
    AWARD_MANAGER* manager = get_award_manager();
    NATION_AWARDS* set = manager ? manager->find_set_by_nation(ENGLAND) : nullptr;
    if (!set) return;
    for (int i = 0; i < set->count(); ++i) {
        const AWARD* award = set->award(i);
        if (!award) continue;
        if (const auto* year = dynamic_cast<const YEAR_AWARD*>(award)) {
            std::fprintf(out, "== %s\n", award_name(*award));
            const std::unique_ptr<BLOB_LIST> history = manager->get_year_history(year->history_first(), year->history_last());
            if (history) history->cursor = history->head;
            for (void* at = history ? history->get_next() : nullptr; at; at = history->get_next()) {
                YEAR_AWARD_HISTORY h;
                std::memcpy(&h, at, sizeof h);
                std::fprintf(out, "  %d:", static_cast<int>(h.year));
                for (const YEAR_AWARD_PLACE& place : h.places) {
                    const std::int32_t staff = place.staff_id, club = place.club_id, value = place.value;
                    if (staff < 0) continue;
                    std::fprintf(out, " %s, %s%s;", person_name(staff).c_str(), club_and_place(places, h.year, club).c_str(),
                                 value ? (" " + std::to_string(value)).c_str() : "");
                }
                std::fprintf(out, "\n");
            }
        } else if (const auto* team = dynamic_cast<const TEAM_AWARD*>(award)) {
            std::fprintf(out, "== %s\n", award_name(*award));
            // A weekly team is chosen when the award screen shows it: the side of the last full week.
            set->prepare_award_display(set->award(i));
            if (const TEAM_AWARD_RECORD& now = team->team(); now.filled > 0 && now.first_match.day >= 0) {
                char first[20] = {}, last[20] = {};
                DATE(now.first_match).format_short_numeric(first, sizeof first, 0);
                DATE(now.last_match).format_short_numeric(last, sizeof last, 0);
                std::fprintf(out, "  the week %s - %s:\n", first, last);
                write_side(out, *team, now, places, game_state().today.year, true);
            }
            const std::unique_ptr<BLOB_LIST> history = manager->get_team_history(team->history_first(), team->history_last());
            if (history) history->cursor = history->head;
            for (void* at = history ? history->get_next() : nullptr; at; at = history->get_next()) {
                TEAM_AWARD_RECORD r;
                std::memcpy(&r, at, sizeof r);
                const DATE last = r.last_match;
                const int year = last.year;
                std::fprintf(out, "  season ending %d:\n", year);
                write_side(out, *team, r, places, year, false);
            }
        } else if (dynamic_cast<const MONTH_AWARD*>(award)) {
            std::fprintf(out, "== %s\n", award_name(*award));
            for (const auto& [key, winner] : months) {
                if (std::get<0>(key) != award->definition_id()) continue;
                const int month = std::get<2>(key), year = std::get<1>(key);
                // The season's second year names the final table of a month from August on.
                std::fprintf(out, "  %02d/%d: %s, %s\n", month + 1, year, person_name(winner.first).c_str(),
                             club_and_place(places, month >= 6 ? year + 1 : year, winner.second).c_str());
            }
        }
    }
}

// The quick match's marks as the awards read them: every English division played as a double round of quick
// matches between its clubs, three times over. Counters: the mean mark of the starters, of the keepers and of the
// outfield players, of the winners' and the losers' players, and of the keepers and outfield players of the four
// clubs with the most points of their division and of the four with the fewest. In the results folder
// english_quick_ratings.txt lists the Premier Division's players with the best mean mark (15 starts or more) with
// their clubs' places in these rounds.
void english_quick_ratings(benchmark::State& run)
{
    if (!england_game()) {
        run.SkipWithError("no game");
        return;
    }
    struct MARKS {
        double sum = 0;
        int starts = 0;
        int role = role_none;
        const CLUB* club = nullptr;
    };
    struct TALLY {
        double sum = 0;
        int count = 0;
        void add(double mark) { sum += mark, ++count; }
        double mean() const { return count ? sum / count : 0; }
    };
    for (auto _ : run) {
        seed_random_numbers(2468);
        std::vector<bench::PAIRING> pairs;
        for (const bench::PAIRING& pair : bench::division_pairings())
            if (pair.home->nation == ENGLAND) pairs.push_back(pair);
        std::map<std::int32_t, MARKS> players;
        std::map<const CLUB*, int> points;
        TALLY all, keepers, outfield, winners, losers, by_role[role_none], shots, on_target, conceded;
        for (int round = 0; round < 3; ++round)
            for (const bench::PAIRING& pair : pairs) {
                MATCH_FIXTURE fixture = bench::pairing_fixture(pair);
                auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
                engine->setup(&fixture, 1, nullptr, 0);
                engine->step(255);
                const int goals[2] = {fixture.full_time[0], fixture.full_time[1]};
                points[pair.home] += goals[0] > goals[1] ? 3 : goals[0] == goals[1];
                points[pair.away] += goals[1] > goals[0] ? 3 : goals[0] == goals[1];
                for (int side = 0; side < 2; ++side) {
                    shots.add(engine->team_stats[side].shots);
                    on_target.add(engine->team_stats[side].shots_on_target);
                    conceded.add(goals[1 - side]);
                    const ZEV_MATCH_ENGINE::QUICK_LINEUP& lineup = engine->quick_lineups[side];
                    for (int i = 0; i < lineup.count; ++i) {
                        const MATCH_PLAYER& p = engine->player(side, lineup.slot[i]);
                        if (!p.person || lineup.role[i] >= role_none) continue;
                        const double mark = p.rating_byte;
                        all.add(mark);
                        (lineup.role[i] == role_goalkeeper ? keepers : outfield).add(mark);
                        by_role[lineup.role[i]].add(mark);
                        if (goals[side] > goals[1 - side]) winners.add(mark);
                        if (goals[side] < goals[1 - side]) losers.add(mark);
                        MARKS& marks = players[p.person->id];
                        marks.sum += mark;
                        ++marks.starts;
                        marks.role = lineup.role[i];
                        marks.club = side == 0 ? pair.home : pair.away;
                    }
                }
            }
        // Each club's place in its division by these rounds' points.
        std::map<std::int32_t, std::vector<const CLUB*>> divisions;
        for (const auto& [club, p] : points) divisions[club->division].push_back(club);
        std::map<const CLUB*, std::pair<int, int>> place;  // place, clubs in the division
        for (auto& [division, clubs] : divisions) {
            std::sort(clubs.begin(), clubs.end(), [&](const CLUB* a, const CLUB* b) { return points[a] > points[b]; });
            for (std::size_t k = 0; k < clubs.size(); ++k) place[clubs[k]] = {static_cast<int>(k) + 1, static_cast<int>(clubs.size())};
        }
        TALLY top_keepers, top_outfield, bottom_keepers, bottom_outfield;
        for (const auto& [staff, marks] : players) {
            const auto [at, of] = place[marks.club];
            const bool keeper = marks.role == role_goalkeeper;
            for (int s = 0; s < marks.starts; ++s) {
                const double mark = marks.sum / marks.starts;
                if (at <= 4) (keeper ? top_keepers : top_outfield).add(mark);
                if (at > of - 4) (keeper ? bottom_keepers : bottom_outfield).add(mark);
            }
        }
        run.counters["mark"] = all.mean();
        run.counters["keeper"] = keepers.mean();
        run.counters["outfield"] = outfield.mean();
        static const char* const role_names[role_none] = {"GK", "SW", "D", "DM", "M", "AM", "F"};
        for (int r = 1; r < role_none; ++r)
            if (by_role[r].count) run.counters[std::string("role_") + role_names[r]] = by_role[r].mean();
        run.counters["shots"] = shots.mean();
        run.counters["on_target"] = on_target.mean();
        run.counters["goals"] = conceded.mean();
        run.counters["winners"] = winners.mean();
        run.counters["losers"] = losers.mean();
        run.counters["top4_keeper"] = top_keepers.mean();
        run.counters["top4_outfield"] = top_outfield.mean();
        run.counters["bottom4_keeper"] = bottom_keepers.mean();
        run.counters["bottom4_outfield"] = bottom_outfield.mean();
        std::vector<std::pair<double, std::int32_t>> best;
        std::int32_t premier = -1;
        int reputation = -1;
        for (const auto& [club, p] : points)
            if (club->reputation > reputation) reputation = club->reputation, premier = club->division;
        for (const auto& [staff, marks] : players)
            if (marks.starts >= 15 && marks.club && marks.club->division == premier) best.push_back({marks.sum / marks.starts, staff});
        std::sort(best.begin(), best.end(), std::greater<>());
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_award_manager";
        if (std::FILE* out = std::fopen((folder / "english_quick_ratings.txt").string().c_str(), "w")) {
            for (std::size_t k = 0; k < best.size() && k < 25; ++k) {
                const MARKS& marks = players[best[k].second];
                std::fprintf(out, "%5.2f %-2s %s, %s (%d.)\n", best[k].first, role_names[marks.role], person_name(best[k].second).c_str(),
                             marks.club->short_name, place[marks.club].first);
            }
            std::fclose(out);
        }
    }
}
BENCHMARK(english_quick_ratings)->Unit(benchmark::kMillisecond)->Iterations(1);


// The thread's CPU time in ms: on a shared machine the wall clock also counts the other programs' turns.
double cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Each screen of the awards as the game has it now, built and drawn on the headless screen in five batches of ten:
// the slowest screen's CPU time of one build and draw (its fastest batch's mean), in ms, for every award of the English set (its year, month and team
// pages), and for the nominations of every voted award with a shortlist (-1 when there is none). 0, 0 without
// the fonts.
std::pair<double, double> slowest_award_screens()
{
    platform::force_backend(platform::BACKEND::headless);
    platform::reset_headless();
    set_font_folder(TACTIVO_GAME_DATA);
    if (set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo") != 1) return {0, 0};
    SCREEN_MANAGER& screens = screen_manager();
    auto time_page = [&](auto open) {
        screens.reset();
        if (!open()) return 0.0;
        screens.set_current_slot(0);
        DISPLAY& page = screens.local_display();
        // The fastest of five batches of ten: the other programs of a shared machine slow some batches down.
        constexpr int batches = 5, draws = 10;
        double fastest = 0;
        for (int b = 0; b < batches; ++b) {
            const double start = cpu_ms();
            for (int k = 0; k < draws; ++k) {
                page.clear(1);
                screens.player().current->draw();
                page.draw();
            }
            const double mean = (cpu_ms() - start) / draws;
            if (b == 0 || mean < fastest) fastest = mean;
        }
        return fastest;
    };
    double awards = 0, nominations = -1;
    AWARD_MANAGER* manager = get_award_manager();
    if (NATION_AWARDS* set = manager ? manager->find_set_by_nation(ENGLAND) : nullptr)
        for (int i = 0; i < set->count(); ++i)
            if (const AWARD* award = set->award(i))
                awards = std::max(awards, time_page([&] { return create_award_screen(award->definition_id()) == 1; }));
    for (int s = 0; manager && s < award_set_count; ++s)
        if (NATION_AWARDS* set = manager->set(s))
            for (int i = 0; i < set->count(); ++i)
                if (const auto* year = dynamic_cast<const YEAR_AWARD*>(set->award(i)); year && year->shortlist())
                    nominations = std::max(nominations, time_page([&] { return create_nominations_screen(year) == 1; }));
    screens.reset();
    close_graphics();
    set_font_folder("");
    return {awards, nominations};
}

// Two English seasons (800 days) with a human manager on holiday and the invariant checker after every day: the
// broken rules as a counter; in the results folder english_awards.txt, every English award's winners (month by
// month, year by year, each team of the season slot by slot) with their clubs' final places.
void english_award_seasons(benchmark::State& run)
{
    for (auto _ : run) {
        run.PauseTiming();
        if (!bench::new_game("tactivo_bench_award_seasons", 1234, [](const NATION& nation) { return nation.id == ENGLAND; }) ||
            !seat_automatic_manager(1)) {
            run.SkipWithError("the game could not be made");
            break;
        }
        day_road_state().next_stop_date = game_state().today;
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_award_seasons";
        std::FILE* breaks = std::fopen((folder / "award_breaks.txt").string().c_str(), "w");
        PLACES places;
        MONTH_WINNERS months;
        const int broken = bench::checked_days(run, breaks, [&] {
            note_places(places);
            note_month_winners(months);
        });
        if (breaks) std::fclose(breaks);
        if (std::FILE* out = std::fopen((folder / "english_awards.txt").string().c_str(), "w")) {
            write_award_listing(out, places, months);
            std::fclose(out);
        }
        run.counters["broken_rules"] = broken;
        const auto [award_screen, nominations_screen] = slowest_award_screens();
        run.counters["award_screen_ms"] = award_screen;
        run.counters["nominations_screen_ms"] = nominations_screen;
        run.ResumeTiming();
    }
    clean_up_game(0);
}
BENCHMARK(english_award_seasons)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every award set of a new game of every playable nation, day by day through its first year: each set's evening
// pass timed alone (CPU time). Counters: the slowest evening of any set in ms (a decision day), and of each set by name. In a
// new game the competitions' statistics start empty and fill only as far as the sets' own passes go, so this
// times the passes over the year's dates and the lists they walk.
void award_set_decision_days(benchmark::State& run)
{
    for (auto _ : run) {
        run.PauseTiming();
        if (!bench::new_game("tactivo_bench_award_sets", 1234, [](const NATION&) { return true; })) {
            run.SkipWithError("the game could not be made");
            break;
        }
        AWARD_MANAGER* manager = get_award_manager();
        std::map<std::string, double> slowest;
        double worst = 0;
        const DATE first = game_state().today;
        for (int d = 0; manager && d < 366; ++d) {
            const DATE day = first.add_days(static_cast<std::int16_t>(d));
            game_state().today = day;
            for (int s = 0; s < award_set_count; ++s) {
                NATION_AWARDS* set = manager->set(s);
                if (!set) continue;
                const double start = cpu_ms();
                set->daily_update(day);
                const double ms = cpu_ms() - start;
                const auto* table = dynamic_cast<const TABLE_AWARDS*>(set);
                double& at = slowest[table ? table->table().name : "England"];
                at = std::max(at, ms);
                worst = std::max(worst, ms);
            }
        }
        run.counters["slowest_day_ms"] = worst;
        for (const auto& [name, ms] : slowest) run.counters[name] = ms;
        run.ResumeTiming();
    }
    clean_up_game(0);
}
BENCHMARK(award_set_decision_days)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every nation's awards over three seasons (1100 days of a game of every playable nation, a human manager on
// holiday, the invariant checker after every day). Each year award's and team award's decision is caught on its
// day, with each placed person's club, that club's division and place at that moment, his age and positions; each month
// award's winners are counted. Counters: the broken rules; the year, team and month decisions; the share of the
// nation-seasons whose player of the year plays for a top-four club of the nation's top division, and of the
// managers of the year whose club is in the top three of its division. In the results folder
// every_nation_awards.txt lists every decision set by set.
struct DECISION {
    std::string set, award, date;
    std::int32_t nation = -1;
    struct PLACE {
        std::int32_t staff = -1, club = -1, value = 0;
        std::string division;
        int place = 0, age = 0;
        unsigned positions = 0;
        bool top_division = false;
    };
    std::vector<PLACE> places;
};

// The first record of a history list; false for none.
template <typename RECORD>
bool first_node(const std::unique_ptr<BLOB_LIST>& history, RECORD& out)
{
    if (!history) return false;
    history->cursor = history->head;
    void* node = history->get_next();
    if (node) std::memcpy(&out, node, sizeof out);
    return node != nullptr;
}

std::string set_name(const NATION_AWARDS& set)
{
    const auto* table = dynamic_cast<const TABLE_AWARDS*>(&set);
    return table ? table->table().name : "ENGLAND_AWARDS";
}

void every_nation_award_seasons(benchmark::State& run)
{
    for (auto _ : run) {
        run.PauseTiming();
        if (!bench::new_game("tactivo_bench_every_nation_awards", 1234, [](const NATION&) { return true; }) ||
            !seat_automatic_manager(1)) {
            run.SkipWithError("the game could not be made");
            break;
        }
        day_road_state().next_stop_date = game_state().today;
        DATABASE_TABLES& db = database_tables();
        // Each nation's top division: the league of its club of the highest reputation.
        std::map<std::int32_t, std::pair<int, std::int32_t>> top;  // nation -> reputation, division
        for (const CLUB& club : db.clubs.counted())
            if (dynamic_cast<const LEAGUE*>(get_comp_object(club.division)))
                if (auto& [reputation, division] = top[club.nation]; club.reputation > reputation || !division)
                    reputation = club.reputation, division = club.division;
        auto place_of = [&](std::int32_t club_id, DECISION::PLACE& place) {
            const CLUB* club = db.clubs.get(club_id);
            if (!club) return;
            const auto* league = dynamic_cast<const LEAGUE*>(get_comp_object(club->division));
            const CLUB_COMP* division = db.comps.get(club->division);
            place.division = division ? division->short_name : "-";
            if (league)
                for (const LEAGUE_TABLE_ROW& row : league->table.rows)
                    if (row.team == club->id) place.place = row.head_to_head_score + 1;
            const auto at = top.find(club->nation);
            place.top_division = at != top.end() && at->second.second == club->division;
        };
        std::map<std::pair<int, int>, std::pair<std::int32_t, std::int32_t>> chains;  // set, award -> first, last
        std::set<std::tuple<int, int, int, int>> month_wins;                          // set, award, year, month
        std::vector<DECISION> decisions;
        struct SCORER_CHECK {
            std::string set, award, date;
            int goals = 0, best = 0;
            std::int32_t best_staff = -1;
            int threshold = 0;
        };
        std::vector<SCORER_CHECK> scorer_checks;
        int team_decisions = 0, keeper_in_goal = 0;
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_every_nation_awards";
        std::FILE* breaks = std::fopen((folder / "award_breaks.txt").string().c_str(), "w");
        const int broken = bench::checked_days(run, breaks, [&] {
            AWARD_MANAGER* manager = get_award_manager();
            char date[20] = {};
            game_state().today.format_short_numeric(date, sizeof date, 0);
            for (int s = 0; manager && s < award_set_count; ++s) {
                NATION_AWARDS* set = manager->set(s);
                if (!set) continue;
                for (int i = 0; i < set->count(); ++i) {
                    const AWARD* award = set->award(i);
                    if (const auto* month = dynamic_cast<const MONTH_AWARD*>(award)) {
                        for (const MONTH_AWARD_ENTRY& entry : month->months())
                            if (entry.staff_id >= 0) month_wins.insert({s, i, entry.year, entry.month});
                        continue;
                    }
                    const auto* year = dynamic_cast<const YEAR_AWARD*>(award);
                    const auto* team = dynamic_cast<const TEAM_AWARD*>(award);
                    if (!year && !team) continue;
                    const std::pair<std::int32_t, std::int32_t> chain =
                        year ? std::pair{year->history_first(), year->history_last()} : std::pair{team->history_first(), team->history_last()};
                    auto& known = chains[{s, i}];
                    if (known == chain || chain.second < 0) {
                        known = chain;
                        continue;
                    }
                    known = chain;
                    DECISION d{set_name(*set), award_name(*award), date, set->nation(), {}};
                    if (year) {
                        YEAR_AWARD_HISTORY h;
                        if (!first_node(manager->get_year_history(chain.second, chain.second), h)) continue;
                        for (const YEAR_AWARD_PLACE& at : h.places) {
                            DECISION::PLACE place;
                            place.staff = at.staff_id, place.club = at.club_id, place.value = at.value;
                            if (place.staff < 0) continue;
                            if (const STAFF* person = db.staff.get(place.staff)) {
                                place.age = person->age;
                                if (const PLAYER* player = db.players.get(person->player)) place.positions = get_player_positions(player);
                            }
                            place_of(place.club, place);
                            d.places.push_back(place);
                        }
                    } else {
                        TEAM_AWARD_RECORD r;
                        if (!first_node(manager->get_team_history(chain.second, chain.second), r)) continue;
                        ++team_decisions;
                        const std::int32_t keeper = r.slots[0].staff_id;
                        const STAFF* person = db.staff.get(keeper);
                        const PLAYER* player = person ? db.players.get(person->player) : nullptr;
                        if (player && (get_player_positions(player) & 0x1)) ++keeper_in_goal;
                        for (int k = 0; k < 11; ++k) {
                            DECISION::PLACE place;
                            place.staff = r.slots[k].staff_id, place.club = r.slots[k].club_id;
                            if (place.staff < 0) continue;
                            place_of(place.club, place);
                            d.places.push_back(place);
                        }
                    }
                    // A top scorer's award (its places carry their goals) checked against its league's own lines:
                    // the most goals of a player with the starts the rule asks (a tenth of the season's matches).
                    const COMP* league = year ? get_comp_object(award->competition_id()) : nullptr;
                    if (league && league->stats && !d.places.empty() && d.places.front().value > 0) {
                        const int threshold = static_cast<int>(0.1f * static_cast<float>((league->team_count - 1) * league->round_count));
                        SCORER_CHECK check{d.set, d.award, d.date, d.places.front().value, 0, -1, threshold};
                        for (const COMP_PLAYER_STATS& line : league->stats->players) {
                            const STAFF* person = db.staff.get(line.staff_id);
                            if (!person || !db.players.get(person->player)) continue;
                            if (line.appearances - line.substitute_appearances < threshold || line.goals <= check.best) continue;
                            check.best = line.goals;
                            check.best_staff = line.staff_id;
                        }
                        scorer_checks.push_back(check);
                    }
                    decisions.push_back(std::move(d));
                }
            }
        });
        if (breaks) std::fclose(breaks);
        int players_of_year = 0, top_four = 0, managers = 0, top_three = 0, year_decisions = 0;
        if (std::FILE* out = std::fopen((folder / "every_nation_awards.txt").string().c_str(), "w")) {
            std::string last_set;
            for (const DECISION& d : decisions) {
                if (d.set != last_set) std::fprintf(out, "== %s\n", (last_set = d.set).c_str());
                std::fprintf(out, "  %s %s:", d.date.c_str(), d.award.c_str());
                for (const DECISION::PLACE& place : d.places) {
                    const CLUB* club = database_tables().clubs.get(place.club);
                    std::fprintf(out, " %s (%d, 0x%x), %s %d. %s%s%s;", person_name(place.staff).c_str(), place.age, place.positions,
                                 club ? club->short_name : "-",
                                 place.place, place.division.c_str(), place.top_division ? " [top]" : "",
                                 place.value ? (" " + std::to_string(place.value)).c_str() : "");
                }
                std::fprintf(out, "\n");
                const bool team = d.places.size() > 3;
                if (team || d.places.empty()) continue;
                ++year_decisions;
                const DECISION::PLACE& first = d.places.front();
                const bool player_of_year = d.nation >= 0 && d.award.find("Player of the Year") != std::string::npos &&
                                            d.award.find("Young") == std::string::npos && d.award.find("Foreign") == std::string::npos;
                if (player_of_year) {
                    ++players_of_year;
                    top_four += first.top_division && first.place >= 1 && first.place <= 4;
                }
                if (d.award.find("Manager of the Year") != std::string::npos) {
                    ++managers;
                    top_three += first.place >= 1 && first.place <= 3;
                }
            }
            int first_scorers = 0;
            std::fprintf(out, "== top scorers against their leagues' lines (goals; the most of a player with the starts asked)\n");
            for (const SCORER_CHECK& c : scorer_checks) {
                first_scorers += c.goals == c.best;
                std::fprintf(out, "  %s %s %s: %d; the league's most %d (%s, %d starts or more)%s\n", c.date.c_str(), c.set.c_str(),
                             c.award.c_str(), c.goals, c.best, person_name(c.best_staff).c_str(), c.threshold,
                             c.goals == c.best ? "" : " DIFFERS");
            }
            run.counters["top_scorer_awards"] = static_cast<double>(scorer_checks.size());
            run.counters["top_scorer_awards_to_the_first"] = first_scorers;
            std::fclose(out);
        }
        run.counters["broken_rules"] = broken;
        run.counters["year_decisions"] = year_decisions;
        run.counters["team_decisions"] = team_decisions;
        run.counters["team_keeper_in_goal"] = keeper_in_goal;
        run.counters["month_decisions"] = static_cast<double>(month_wins.size());
        run.counters["players_of_the_year"] = players_of_year;
        run.counters["player_of_the_year_top_four"] = players_of_year ? static_cast<double>(top_four) / players_of_year : 0;
        run.counters["managers_of_the_year"] = managers;
        run.counters["manager_of_the_year_top_three"] = managers ? static_cast<double>(top_three) / managers : 0;
        run.ResumeTiming();
    }
    clean_up_game(0);
}
BENCHMARK(every_nation_award_seasons)->Arg(1100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
