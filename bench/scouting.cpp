// The human manager's searches over the whole world: a new game of the default world at its largest size with
// every nation played. A player search run, filtered and sorted by name (with the default filters and with
// restrictive ones); the find engine over every person for a three-letter text; the player standard of every
// club; one human manager's evening fog-of-war update and the scouts' look at a fixture nobody watches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/blob_list.h"
#include "bench/bench_game.h"
#include "bench/bench_page.h"
#include "code/scouting/screens/search_screens.h"
#include "code/scouting/search_edit_session.h"
#include "code/database/jobs.h"
#include "code/database/people_order.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/matchday/match_stats_block.h"
#include "code/scouting/fog_of_war.h"
#include "code/scouting/player_search.h"
#include "code/scouting/player_standard.h"
#include "code/scouting/scout_manager.h"
#include "code/scouting/scout_work.h"
#include "code/scouting/search_eng.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/shell/game_config.h"

namespace {

// The human manager at the screen: slot 0, put in charge of the first English club.
struct AT_SCREEN : HUMAN_MANAGER_SERVICES {
    const STAFF* manager = nullptr;
    const STAFF* current_human_manager() const override { return manager; }
};
AT_SCREEN at_screen;

bool ready()
{
    static const bool made = [] {
        static GAME_CONFIG config(GAME_CONFIG::DEFAULTS_ONLY{});
        config.option_flags = (config.option_flags & ~0x7u) | option::database_maximum;
        set_game_config(&config);
        if (!bench::new_game("tactivo_bench_scouting", 1234, [](const NATION&) { return true; })) return false;
        DATABASE_TABLES& tables = database_tables();
        STAFF& human = tables.staff[tables.staff.size() - 16];
        for (const CLUB& club : tables.clubs)
            if (club.nation == ENGLAND && club.division >= 0) {
                human.club = club.id;
                break;
            }
        human.nation = ENGLAND;
        at_screen.manager = &human;
        install_service<HUMAN_MANAGER_SERVICES>(&at_screen);
        return get_scout_manager() != nullptr;
    }();
    return made;
}

int by_name(const void* a, const void* b)
{
    const STAFF* x = &database_tables().staff[static_cast<const SEARCH_RESULT*>(a)->name.staff_id];
    const STAFF* y = &database_tables().staff[static_cast<const SEARCH_RESULT*>(b)->name.staff_id];
    return compare_staff_by_second_name(&x, &y);
}

void player_search(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    PLAYER_SEARCH& search = *get_scout_manager()->get_search(1, nullptr);
    search.filters = SEARCH_FILTERS{};
    if (state.range(0)) {
        search.filters.select_option(0x200);                         // aged 19 to 25
        search.filters.select_option(search_option::eu_nationality);
        search.filters.set_attribute_minimum(10, 12, 0);
    }
    BLOB_LIST list;
    std::int32_t has_found = 0;
    DATE day = game_state().today;
    for (auto _ : state) {
        // A new day each time, so that the search runs again.
        day = day.add_days(1);
        game_state().today = day;
        benchmark::DoNotOptimize(search.get_results(&list, &has_found, by_name));
    }
    state.counters["found"] = static_cast<double>(search.results_count());
    state.counters["listed"] = list.count;
}
BENCHMARK(player_search)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void find_people(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    SEARCH_ENGINE engine;
    for (auto _ : state) {
        engine.search_people("son", 0);
        benchmark::DoNotOptimize(engine.count());
    }
    state.counters["found"] = engine.count();
    state.counters["persons"] = database_tables().staff.size();
}
BENCHMARK(find_people)->Unit(benchmark::kMillisecond);

void club_standards(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const CLUB& club : database_tables().clubs) sum += get_club_player_standard(club, nullptr, nullptr);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["clubs"] = database_tables().clubs.size();
}
BENCHMARK(club_standards)->Unit(benchmark::kMillisecond);

// One human manager's evening fog-of-war update over every person, with attribute masking on (his knowledge
// built once, as at his take-over).
void fog_update(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    game_state().fog_of_war_option = 1;
    FOG_OF_WAR_MANAGER* fog = get_fog_of_war_manager();
    if (!fog) fog = create_fog_of_war_manager(nullptr, 0);
    if (!fog->get_fog_of_war(at_screen.manager)) fog->add_manager(at_screen.manager);
    for (auto _ : state) fog->daily_update();
    state.counters["people"] = database_tables().staff.size();
    game_state().fog_of_war_option = 0;
}
BENCHMARK(fog_update)->Unit(benchmark::kMillisecond);

// The scouts' look at a played fixture that no report watches.
void unwatched_fixture(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    static MATCH_STATS_BLOCK block = make_stats_block();
    FIXTURE fixture{};
    fixture.home_id = 0;
    fixture.away_id = 1;
    SCOUT_MANAGER* scouts = get_scout_manager();
    for (auto _ : state) scouts->process_fixture(fixture, block);
}
BENCHMARK(unwatched_fixture)->Unit(benchmark::kNanosecond);

// A scout of the human's club assigned to a nation of the whole world: the candidate pool he builds. The
// counters give the pool's size and how many of it he grades 4 or 5 now.
void nation_assignment(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    DATABASE_TABLES& tables = database_tables();
    const STAFF& human = *at_screen.manager;
    STAFF* scouts[7] = {};
    get_club_scouts(tables.clubs.get(human.club), scouts);
    if (!scouts[0]) return state.SkipWithError("no scout at the club");
    std::int32_t nation = -1;
    for (const NATION& record : tables.nations)
        if (std::strcmp(record.name, "Spain") == 0) nation = record.id;
    PLAYER_SEARCH& search = *get_scout_manager()->get_search(3, nullptr);
    search.set_kind(search_kind_scout);
    search.set_scout(scouts[0]);
    for (auto _ : state) {
        search.clear_assignment();
        search.set_assignment(nation, -1, -1, 0, 0);
    }
    double top = 0;
    for (const SEARCH_RESULT& entry : search.results) top += entry.current_grade >= 4 ? 1 : 0;
    state.counters["pool"] = search.results_count();
    state.counters["graded_4_5"] = top;
    search.clear_assignment();
    search.clear_results(0);
}
BENCHMARK(nation_assignment)->Unit(benchmark::kMillisecond);

// England's divisions that hold clubs, the highest reputation first.
std::vector<const CLUB_COMP*> english_divisions(DATABASE_TABLES& tables)
{
    std::vector<const CLUB_COMP*> divisions;
    for (const CLUB& club : tables.clubs)
        if (const CLUB_COMP* comp = club.nation == ENGLAND ? tables.comps.get(club.division) : nullptr;
            comp && std::find(divisions.begin(), divisions.end(), comp) == divisions.end())
            divisions.push_back(comp);
    std::sort(divisions.begin(), divisions.end(),
              [](const CLUB_COMP* a, const CLUB_COMP* b) { return std::int16_t{a->reputation} > std::int16_t{b->reputation}; });
    return divisions;
}

// What a grade means: a scout of an English top-division club and one of a third-level club sent to Spain. The
// counters give how many of each pool he grades 4 or 5, their mean current ability, and the mean current ability
// of his own club's first team (the squad's first-team flag, else the whole squad).
void grades_by_division(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    DATABASE_TABLES& tables = database_tables();
    const std::vector<const CLUB_COMP*> divisions = english_divisions(tables);
    std::int32_t spain = -1;
    for (const NATION& record : tables.nations)
        if (std::strcmp(record.name, "Spain") == 0) spain = record.id;
    const int level = static_cast<int>(state.range(0));
    if (divisions.size() <= static_cast<std::size_t>(level)) return state.SkipWithError("no such division");
    const std::int32_t division = divisions[static_cast<std::size_t>(level)]->id;
    CLUB* club = nullptr;
    STAFF* scouts[7] = {};
    for (CLUB& candidate : tables.clubs) {
        if (candidate.division != division) continue;
        get_club_scouts(&candidate, scouts);
        if (scouts[0]) {
            club = &candidate;
            break;
        }
    }
    if (!club) return state.SkipWithError("no club with a scout");
    const std::int32_t kept_club = at_screen.manager->club;
    STAFF& human = tables.staff[at_screen.manager->id];
    human.club = club->id;
    PLAYER_SEARCH& search = *get_scout_manager()->get_search(3, nullptr);
    search.set_kind(search_kind_scout);
    search.set_scout(scouts[0]);
    for (auto _ : state) {
        search.clear_assignment();
        search.set_assignment(spain, -1, -1, 0, 0);
    }
    double graded = 0, graded_ability = 0, team = 0, team_ability = 0, squad = 0, squad_ability = 0;
    double estimates = 0, above_standard = 0, above_floor = 0, own_estimates = 0, team_estimates = 0;
    const std::int32_t standard = scout_club_standard(*club);
    for (const SEARCH_RESULT& entry : search.results) {
        estimates += entry.current_estimate;
        if (entry.current_estimate > standard) ++above_standard;
        if (entry.current_estimate > 2 * std::int32_t{club->reputation} + 10750) ++above_floor;
        const STAFF* person = tables.staff.get(entry.name.staff_id);
        const PLAYER* player = person ? tables.players.get(person->player) : nullptr;
        if (!player || entry.current_grade < 4) continue;
        ++graded;
        graded_ability += player->current_ability;
    }
    for (int i = 0; i < 50; ++i) {
        const STAFF* person = tables.staff.get(club->squad[i]);
        const PLAYER* player = person ? tables.players.get(person->player) : nullptr;
        if (!player) continue;
        ++squad;
        squad_ability += player->current_ability;
        if (person->flag_bits & 1) ++team, team_ability += player->current_ability;
        own_estimates += estimate_player(*person, *player, *scouts[0], estimate_option_building, 0, false).current;
        if (person->flag_bits & 1)
            team_estimates += estimate_player(*person, *player, *scouts[0], estimate_option_building, 0, false).current;
    }
    if (team == 0) team = squad, team_ability = squad_ability, team_estimates = own_estimates;
    state.counters["pool"] = search.results_count();
    state.counters["graded_4_5"] = graded;
    state.counters["graded_mean_ca"] = graded ? graded_ability / graded : 0;
    state.counters["first_team_mean_ca"] = team ? team_ability / team : 0;
    // What the grades are measured against: the club's standard S and reputation R (grade 4 asks for an estimate
    // above S and above 2 R + 10,750), the pool's mean current estimate and how many of it lie above S.
    state.counters["standard"] = standard;
    state.counters["reputation"] = std::int32_t{club->reputation};
    state.counters["pool_mean_estimate"] = search.results.empty() ? 0 : estimates / static_cast<double>(search.results.size());
    state.counters["above_standard"] = above_standard;
    // The same scout's estimate of the club's own men: the first team's mean, and how many of the pool stand
    // above the reputation floor of grade 4 (2 R + 10,750).
    state.counters["first_team_mean_estimate"] = team ? team_estimates / team : 0;
    // The squad's size and the division's reputation, which lower the standard of a squad short of
    // 1.35 x the division's reputation + 20 players.
    state.counters["squad_players"] = count_club_squad_players(club, 0, 0);
    state.counters["division_reputation"] = std::int16_t{tables.comps.get(division)->reputation};
    std::int32_t raw = 0;
    get_club_player_standard(*club, &raw, nullptr);
    state.counters["club_level"] = raw;
    state.counters["above_floor"] = above_floor;
    // The grades the same pool would get from the standard of a squad as large as the squad rule expects (the
    // club level alone, without the squad and money steps): whether the squad rule is what keeps grades 4-5
    // from meaning "better than the first team".
    // (the raw level comes halved for a club that is not professional, and a base is halved again)
    const std::int16_t full_level = static_cast<std::int16_t>(club->professional_status == 1 ? raw : 2 * raw);
    const std::int32_t full_standard = std::clamp(get_club_player_standard(*club, nullptr, &full_level), 1750, 35000);
    double full_graded = 0, full_graded_ability = 0;
    for (const SEARCH_RESULT& entry : search.results) {
        const STAFF* person = tables.staff.get(entry.name.staff_id);
        const PLAYER* player = person ? tables.players.get(person->player) : nullptr;
        if (!player || entry.current_estimate <= full_standard) continue;
        if (entry.current_estimate <= 2 * std::int32_t{club->reputation} + 10750) continue;
        ++full_graded;
        full_graded_ability += player->current_ability;
    }
    state.counters["full_squad_standard"] = full_standard;
    state.counters["full_squad_graded_4_5"] = full_graded;
    state.counters["full_squad_graded_mean_ca"] = full_graded ? full_graded_ability / full_graded : 0;
    // The same over every club of the division with a scout, so that one club's sample does not decide:
    // the players graded 4-5 in all, their mean current ability, the clubs' first teams' mean, and how many
    // clubs' graded players are on average better than their own first team.
    double all_clubs = 0, all_pool = 0, all_graded = 0, all_graded_ability = 0, all_team_ability = 0, better = 0;
    for (CLUB& candidate : tables.clubs) {
        if (candidate.division != division) continue;
        STAFF* own_scouts[7] = {};
        get_club_scouts(&candidate, own_scouts);
        if (!own_scouts[0]) continue;
        human.club = candidate.id;
        search.set_scout(own_scouts[0]);
        search.clear_assignment();
        search.set_assignment(spain, -1, -1, 0, 0);
        double n = 0, ability = 0, members = 0, own = 0;
        for (const SEARCH_RESULT& entry : search.results) {
            const STAFF* person = tables.staff.get(entry.name.staff_id);
            const PLAYER* player = person ? tables.players.get(person->player) : nullptr;
            if (player && entry.current_grade >= 4) ++n, ability += player->current_ability;
        }
        for (int i = 0; i < 50; ++i) {
            const STAFF* person = tables.staff.get(candidate.squad[i]);
            const PLAYER* player = person ? tables.players.get(person->player) : nullptr;
            if (player && (person->flag_bits & 1)) ++members, own += player->current_ability;
        }
        if (members == 0)
            for (int i = 0; i < 50; ++i)
                if (const STAFF* person = tables.staff.get(candidate.squad[i]))
                    if (const PLAYER* player = tables.players.get(person->player)) ++members, own += player->current_ability;
        ++all_clubs;
        all_pool += search.results_count();
        all_graded += n;
        all_graded_ability += ability;
        all_team_ability += members ? own / members : 0;
        if (n > 0 && members > 0 && ability / n > own / members) ++better;
    }
    state.counters["division_clubs"] = all_clubs;
    state.counters["division_pool"] = all_pool;
    state.counters["division_graded_4_5"] = all_graded;
    state.counters["division_graded_mean_ca"] = all_graded ? all_graded_ability / all_graded : 0;
    state.counters["division_first_team_mean_ca"] = all_clubs ? all_team_ability / all_clubs : 0;
    state.counters["division_clubs_graded_better"] = better;
    search.clear_assignment();
    search.clear_results(0);
    human.club = kept_club;
}
BENCHMARK(grades_by_division)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Iterations(3)->Unit(benchmark::kMillisecond);

// The scouts' evening on a report day: 16 human managers at 16 English clubs, each with seven scouts at work on
// nations of the whole world, every assignment at an ordinary step (its pool pruned, a share revealed, the good
// ones recommended). Each round starts from the same searches.
void scout_evening(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    DATABASE_TABLES& tables = database_tables();
    SCOUT_MANAGER& scouts = *get_scout_manager();
    const std::int32_t first_human = tables.staff.size() - 16;
    std::vector<std::int32_t> nations;
    for (const NATION& nation : tables.nations)
        if (nation.selection_flags != 0) nations.push_back(nation.id);
    if (nations.empty()) return state.SkipWithError("no played nation");
    int humans = 0;
    std::vector<PLAYER_SEARCH*> searches;
    struct KEPT {
        std::int8_t kind;
        std::int32_t club, nation;
    };
    std::vector<KEPT> kept;
    for (int h = 0; h < 16; ++h) {
        const STAFF& human = tables.staff[first_human + h];
        kept.push_back({human.kind, human.club, human.nation});
    }
    for (CLUB& club : tables.clubs) {
        if (humans == 16) break;
        if (club.nation != ENGLAND || club.division < 0) continue;
        STAFF* club_scouts[7] = {};
        get_club_scouts(&club, club_scouts);
        int count = 0;
        while (count < 7 && club_scouts[count]) ++count;
        if (count == 0) continue;
        STAFF& human = tables.staff[first_human + humans];
        human.kind = 1;
        human.club = club.id;
        human.nation = ENGLAND;
        for (int slot = 3; slot < 10; ++slot) {
            PLAYER_SEARCH& search = *scouts.get_search(slot, &human);
            search.set_kind(search_kind_scout);
            search.set_scout(club_scouts[(slot - 3) % count]);
            search.set_assignment(nations[static_cast<std::size_t>((humans * 7 + slot) % nations.size())], -1, -1, 0, 0);
            searches.push_back(&search);
        }
        ++humans;
    }
    std::vector<PLAYER_SEARCH> start;
    for (PLAYER_SEARCH* search : searches) start.push_back(*search);
    const std::uint8_t time_of_day = game_state().time_of_day;
    game_state().time_of_day = 2;
    double revealed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < searches.size(); ++i) {
            *searches[i] = start[i];
            searches[i]->next_report_date = game_state().today;
            searches[i]->reports_made = 2;
        }
        state.ResumeTiming();
        scouts.process_day();
    }
    for (PLAYER_SEARCH* search : searches)
        for (const SEARCH_RESULT& entry : search->results) revealed += (entry.flags & result_pending) ? 0 : 1;
    state.counters["humans"] = humans;
    state.counters["assignments"] = static_cast<double>(searches.size());
    state.counters["revealed"] = revealed;
    game_state().time_of_day = time_of_day;
    for (PLAYER_SEARCH* search : searches) {
        search->clear_assignment();
        search->clear_results(0);
    }
    for (int h = 0; h < 16; ++h) {
        STAFF& human = tables.staff[first_human + h];
        human.kind = kept[static_cast<std::size_t>(h)].kind;
        human.club = kept[static_cast<std::size_t>(h)].club;
        human.nation = kept[static_cast<std::size_t>(h)].nation;
    }
}
BENCHMARK(scout_evening)->Unit(benchmark::kMillisecond);

// The "Player & Staff Search" screen on the player search: a page of cached results built and drawn (0), and
// the first draw of a day, which runs the search over the whole world and sorts it by name (1).
void search_screen(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    const bool first_of_day = state.range(0) != 0;
    DATE day = game_state().today;
    bench::page_built_and_drawn(
        state, [] { open_search_screen(1); },
        [&] {
            if (!first_of_day) return;
            day = day.add_days(1);
            game_state().today = day;
            if (auto* session = static_cast<SEARCH_EDIT_SESSION*>(get_scout_manager()->get_edit_session(nullptr)))
                session->results_valid = 0;
        },
        [] { finish_search_screen(); });
}
BENCHMARK(search_screen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
// The scale of the scouts' estimates: an English club's first scout's current estimate of every player at an
// English club, its mean by bands of 20 of current ability (the counters, "ca_100" for 100 to 119).
void estimates_by_ability(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    DATABASE_TABLES& tables = database_tables();
    STAFF* scouts[7] = {};
    get_club_scouts(tables.clubs.get(at_screen.manager->club), scouts);
    if (!scouts[0]) return state.SkipWithError("no scout at the club");
    std::vector<double> sum(10), count(10);
    for (auto _ : state) {
        std::fill(sum.begin(), sum.end(), 0.0);
        std::fill(count.begin(), count.end(), 0.0);
        for (const STAFF& person : tables.staff.counted()) {
            const PLAYER* player = tables.players.get(person.player);
            const CLUB* club = tables.clubs.get(person.club);
            if (!player || !club || club->nation != ENGLAND) continue;
            const std::size_t band = static_cast<std::size_t>(std::clamp(player->current_ability / 20, 0, 9));
            sum[band] += estimate_player(person, *player, *scouts[0], estimate_option_building, 0, false).current;
            count[band] += 1;
        }
    }
    for (std::size_t band = 0; band < sum.size(); ++band)
        if (count[band] > 0) state.counters["ca_" + std::to_string(band * 20)] = sum[band] / count[band];
}
BENCHMARK(estimates_by_ability)->Iterations(1)->Unit(benchmark::kMillisecond);


// What a grade 4-5 takes at a top-division club and at a Third Division club, by the scout's target (Spain,
// England, England's region, Scotland, France): per club of the division with a scout, the players his pool
// grades 4-5 (after the trim to what his ability and energy take him through), the candidates graded 4-5 before
// that trim, and of the target's players above the grade-4 bar (an estimate above the standard and above twice
// the club's reputation + 10,750; the famous compatriots left out) how many want the move without the wage test,
// how many with it (the pool's test), and how many of the refused have the language factor below 0.6 among
// their reasons.
void grades_by_target(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    DATABASE_TABLES& tables = database_tables();
    const std::vector<const CLUB_COMP*> divisions = english_divisions(tables);
    const int level = static_cast<int>(state.range(0));
    if (divisions.size() <= static_cast<std::size_t>(level)) return state.SkipWithError("no such division");
    const char* const targets[] = {"Spain", "England", "", "Scotland", "France"};
    const int target = static_cast<int>(state.range(1));
    std::int32_t nation = -1;
    int region = 255;
    for (const NATION& record : tables.nations) {
        if (target != 2 && std::strcmp(record.name, targets[target]) == 0) nation = record.id;
        if (target == 2 && record.id == ENGLAND) region = record.region;
    }
    const std::int32_t division = divisions[static_cast<std::size_t>(level)]->id;
    const SHORTLIST_RATING_CALLS& ratings = service<SHORTLIST_RATING_CALLS>();
    STAFF& human = tables.staff[at_screen.manager->id];
    const std::int32_t kept_club = human.club;
    PLAYER_SEARCH& search = *get_scout_manager()->get_search(3, nullptr);
    search.set_kind(search_kind_scout);
    double clubs = 0, graded = 0, graded_ability = 0, candidates_graded = 0, above_bar = 0, willing = 0,
           willing_paid = 0, language = 0;
    for (auto _ : state) {
        clubs = graded = graded_ability = candidates_graded = above_bar = willing = willing_paid = language = 0;
        for (CLUB& club : tables.clubs) {
            STAFF* scouts[7] = {};
            if (club.division != division || (get_club_scouts(&club, scouts), !scouts[0])) continue;
            ++clubs;
            human.club = club.id;
            const std::int32_t S = scout_club_standard(club);
            const std::int32_t bar = std::max(S, 2 * std::int32_t{club.reputation} + 10750);
            for (const STAFF& person : tables.staff) {
                const PLAYER* player = tables.players.get(person.player);
                const int job = person.club_job;
                if (!player || !(job == 11 || job == 12 || job == 13 || job == 15) || person.club == club.id) continue;
                const std::int32_t home = home_nation(person);
                if (nation >= 0 ? home != nation : region_of(home) != region) continue;
                if (home == club.nation && get_staff_reputation_for_viewer(&person, scouts[0], 0) >= famous_to_scout) continue;
                const SCOUT_ESTIMATE estimate =
                    estimate_player(person, *player, *scouts[0], estimate_option_building, 0, false);
                if (estimate.current <= bar) continue;
                ++above_bar;
                std::int32_t reasons = 0;
                if (ratings.rate_player_for_club(person, club, 0, 0, 1, &reasons) >= wants_the_move) ++willing;
                else if (reasons & 0x10000) ++language;
                if (ratings.rate_player_for_club(person, club, 1, 0, 1, nullptr) >= wants_the_move) ++willing_paid;
            }
            candidates_graded += willing_paid;
            willing_paid = 0;
            search.set_scout(scouts[0]);
            search.clear_assignment();
            search.set_assignment(nation, region == 255 ? -1 : region, -1, 0, 0);
            for (const SEARCH_RESULT& entry : search.results) {
                const STAFF* person = tables.staff.get(entry.name.staff_id);
                const PLAYER* player = person ? tables.players.get(person->player) : nullptr;
                if (player && entry.current_grade >= 4) ++graded, graded_ability += player->current_ability;
            }
        }
    }
    search.clear_assignment();
    search.clear_results(0);
    human.club = kept_club;
    if (clubs == 0) return state.SkipWithError("no club with a scout");
    state.counters["clubs"] = clubs;
    state.counters["graded_4_5_a_club"] = graded / clubs;
    state.counters["graded_mean_ca"] = graded ? graded_ability / graded : 0;
    state.counters["candidates_graded_4_5_a_club"] = candidates_graded / clubs;
    state.counters["above_bar_a_club"] = above_bar / clubs;
    state.counters["above_bar_willing_a_club"] = willing / clubs;
    state.counters["above_bar_refused_language_among_reasons_a_club"] = language / clubs;
}
BENCHMARK(grades_by_target)->ArgsProduct({{0, 3}, {0, 1, 2, 3, 4}})->Iterations(1)->Unit(benchmark::kMillisecond);
