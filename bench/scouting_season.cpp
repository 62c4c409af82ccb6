// A season of the scouts at work: a new England game (seed 1, or TACTIVO_SCOUT_SEED) with attribute masking on
// and one human manager at the screen (not on holiday), three of his scouts sent out on the first day as the
// search screen sends them (a club to watch, the Premier Division, youth players; or, in the second run, England,
// England's region, the next opposition) and a player of another club put to them through "Scout Player"; then
// the days played under the invariant checker. The counters give the season's figures: the scouting news by
// type, the players revealed and graded 4-5 over the result lists, the fixtures the scouts watched and the
// manager's knowledge levels at the start and the end. In the temporary folder's
// tactivo_bench_scouting_season_figures, scout_news_N.txt lists every scouting news item of run N with its date
// and headline (the timeline), and scout_months_N.txt the items by type and month.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "base/comp_text.h"
#include "base/display/screen_manager.h"
#include "code/database/jobs.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/people/player_regen.h"
#include "code/scouting/fog_of_war.h"
#include "code/scouting/player_search.h"
#include "code/scouting/scout_manager.h"
#include "code/scouting/scout_work.h"
#include "code/shell/auto_setup.h"

namespace {

const char* const kind_names[] = {"club", "competition", "youth", "nation", "region", "next_opposition"};

struct SCOUT_SEASON {
    const STAFF* human = nullptr;
    std::vector<PLAYER_SEARCH*> searches;  // in the order of kind_names
    std::set<std::int32_t> items_read;
    std::map<std::int32_t, int> by_type;
    std::map<std::pair<std::int32_t, int>, int> by_type_and_month;  // (type, year x 100 + month)
    std::vector<int> watched;                                       // fixtures watched, by search
    std::vector<DATE> last_watch;                                   // each search's next watch date of the day before
    std::vector<std::size_t> most_revealed;                         // the most visible entries seen, by search
    std::FILE* timeline = nullptr;
    // "Scout Player"'s man and the level the manager knew him at: the evening before, and the evening of, the
    // first watch news on him (-1 until then).
    const STAFF* asked = nullptr;
    int asked_level = -1, asked_level_before_news = -1, asked_level_at_news = -1;
};

// The game's seed: TACTIVO_SCOUT_SEED, else 1, whose seated manager's club keeps three scouts or more (at 1234
// his club has two since clubs keep their whole professional staff).
std::int32_t season_seed()
{
    const char* text = std::getenv("TACTIVO_SCOUT_SEED");
    return text && *text ? static_cast<std::int32_t>(std::strtol(text, nullptr, 10)) : 1;
}

bool is_scouting_news(std::int32_t type) { return (type >= 5001 && type <= 5003) || type == 5006; }

std::array<int, 4> knowledge_levels(const STAFF& human, const std::vector<const STAFF*>& people)
{
    std::array<int, 4> levels{};
    const FOG_OF_WAR_MANAGER* fog = get_fog_of_war_manager();
    const FOG_OF_WAR* mine = fog ? fog->get_fog_of_war(&human) : nullptr;
    if (!mine) return levels;
    for (const STAFF* person : people) ++levels[static_cast<std::size_t>(std::clamp(mine->get_knowledge_level(person), 0, 3))];
    return levels;
}

// The day's new scouting news of the human, his scouts' watched fixtures and revealed players.
void read_the_day(SCOUT_SEASON& season)
{
    const DATE today = game_state().today;
    const DATE tomorrow = today.add_days(1);
    for (std::size_t i = 0; i < season.searches.size(); ++i) {
        const PLAYER_SEARCH& search = *season.searches[i];
        // A watch moves the scout's next watch date to the day after it.
        if (search.next_watch_date.days_since(season.last_watch[i]) != 0 &&
            (search.next_watch_date == today || search.next_watch_date == tomorrow))
            ++season.watched[i];
        season.last_watch[i] = search.next_watch_date;
        std::size_t visible = 0;
        for (const SEARCH_RESULT& entry : search.results) visible += (entry.flags & result_pending) ? 0 : 1;
        season.most_revealed[i] = std::max(season.most_revealed[i], visible);
    }
    int asked_level = -1;
    if (const FOG_OF_WAR* mine = season.asked && get_fog_of_war_manager() ? get_fog_of_war_manager()->get_fog_of_war(season.human) : nullptr)
        asked_level = mine->get_knowledge_level(season.asked);
    NEWS* news = get_news();
    if (!news) {
        season.asked_level = asked_level;
        return;
    }
    SCREEN_PLAYER& pc = screen_manager().player();
    STAFF* const seated = pc.manager;
    pc.manager = const_cast<STAFF*>(season.human);
    for (const NEWS_ITEM& item : news->get_items(season.human, 0)) {
        if (!is_scouting_news(item.type_id) || !season.items_read.insert(item.item_id).second) continue;
        ++season.by_type[item.type_id];
        if (item.type_id == 5006 && season.asked_level_at_news < 0) {
            season.asked_level_before_news = season.asked_level;
            season.asked_level_at_news = asked_level;
        }
        ++season.by_type_and_month[{item.type_id, today.year * 100 + today.get_month() + 1}];
        if (season.timeline) {
            COMP_TEXT headline;
            item.get_text(season.human, &headline, 0);
            char date[64];
            today.format_numeric(date, sizeof date, game_state().time_of_day);
            // The progress and end reports say how many players were revealed so far.
            std::fprintf(season.timeline, "%s %d slot %d: %s%s\n", date, item.type_id,
                         item.type_id <= 5003 ? item.get_field(0) : -1, headline.text() ? headline.text() : "",
                         item.type_id == 5002 ? (" (" + std::to_string(item.get_field(7)) + " revealed)").c_str() : "");
        }
    }
    pc.manager = seated;
    season.asked_level = asked_level;
}

// The first club of the name, or null.
CLUB* club_named(const char* name)
{
    for (CLUB& club : database_tables().clubs.counted())
        if (std::strcmp(club.name, name) == 0) return &club;
    return nullptr;
}

void scouting_season(benchmark::State& run)
{
    for (auto _ : run) {
        run.PauseTiming();
        if (!bench::new_game("tactivo_bench_scouting_season", season_seed(), [](const NATION& n) { return n.id == ENGLAND; }) ||
            !seat_automatic_manager(0)) {
            run.SkipWithError("the game could not be made");
            break;
        }
        DATABASE_TABLES& tables = database_tables();
        day_road_state().next_stop_date = game_state().today;
        SCOUT_SEASON season;
        for (std::int32_t id = std::max(tables.staff.count - 16, 0); id < tables.staff.count && !season.human; ++id)
            if (const STAFF* person = tables.staff.get(id); person && person->kind == 1 && tables.clubs.get(person->club))
                season.human = person;
        CLUB* club = season.human ? tables.clubs.get(season.human->club) : nullptr;
        SCOUT_MANAGER* scouts = get_scout_manager();
        if (!club || !scouts) {
            run.SkipWithError("no human manager at a club");
            break;
        }
        // Attribute masking on, as the set-up screen's option sets it: his knowledge built at his take-over.
        game_state().fog_of_war_option = 1;
        day_road_state().fog_of_war_enabled = 1;
        FOG_OF_WAR_MANAGER* fog = get_fog_of_war_manager();
        if (!fog) fog = create_fog_of_war_manager(nullptr, 0);
        fog->add_manager(season.human);
        // His scouts who will still be at the club after the first evening: a new game's retirements decided at
        // the database's start whose dates passed before the game's start are carried out that evening.
        STAFF* all_scouts[7] = {};
        get_club_scouts(club, all_scouts);
        STAFF* club_scouts[7] = {};
        int count = 0;
        for (STAFF* scout : all_scouts)
            if (scout && !get_player_regen().is_retiring(scout)) club_scouts[count++] = scout;
        if (count == 0) {
            run.SkipWithError("no scout at the human's club");
            break;
        }
        // The targets, as the screen's "Assign Scout" items give them.
        CLUB* watched = club_named(club == club_named("Arsenal") ? "Aston Villa" : "Arsenal");
        const std::int32_t region = tables.nations.get(ENGLAND)->region;
        std::int32_t competition = -1;
        if (const CLUB* top = club_named("Arsenal")) competition = top->division;
        // Three assignments a season, each with a scout of his own: the first run's kinds, or the second's.
        const int first_kind = run.range(1) == 0 ? 0 : 3;
        if (count < 3) {
            run.SkipWithError("fewer than three scouts at the human's club");
            break;
        }
        for (int k = first_kind; k < first_kind + 3; ++k) {
            PLAYER_SEARCH& search = *scouts->get_search(3 + k - first_kind, season.human);
            search.set_kind(search_kind_scout);
            search.set_scout(club_scouts[k - first_kind]);
            if (k == 0) search.set_watched_club(watched ? watched->id : -1);
            else if (k == 1) search.set_assignment(-1, -1, competition, 0, 0);
            else if (k == 2) search.set_assignment(-1, -1, -1, 1, 0);
            else if (k == 3) search.set_assignment(ENGLAND, -1, -1, 0, 0);
            else if (k == 4) search.set_assignment(-1, region, -1, 0, 0);
            else search.set_assignment(-1, -1, -1, 0, 1);
            season.searches.push_back(&search);
            run.counters[std::string(kind_names[k]) + "_pool_at_start"] = search.results_count();
        }
        season.watched.assign(season.searches.size(), 0);
        for (const PLAYER_SEARCH* search : season.searches) season.last_watch.push_back(search->next_watch_date);
        season.most_revealed.assign(season.searches.size(), 0);
        // "Scout Player" on a player of another English club of a played league whom the manager does not know
        // fully yet (not the watched club's: its report refreshes what he knows of its men).
        const STAFF* asked = nullptr;
        const FOG_OF_WAR* known = fog->get_fog_of_war(season.human);
        for (const CLUB& other : tables.clubs.counted()) {
            if (asked) break;
            if (other.nation != ENGLAND || other.division < 0 || &other == club || &other == watched) continue;
            for (int i = 0; i < 50 && !asked; ++i)
                if (const STAFF* person = tables.staff.get(other.squad[i]);
                    person && tables.players.get(person->player) && known && known->get_knowledge_level(person) < 3)
                    asked = person;
        }
        if (asked) scouts->add_scout_report_request(asked, club);
        std::vector<const STAFF*> players;
        for (const STAFF& person : tables.staff.counted())
            if (tables.players.get(person.player) && tables.clubs.get(person.club)) players.push_back(&person);
        const std::array<int, 4> levels_at_start = knowledge_levels(*season.human, players);
        season.asked = asked;
        if (const FOG_OF_WAR* mine = asked ? fog->get_fog_of_war(season.human) : nullptr) season.asked_level = mine->get_knowledge_level(asked);
        // Beside the scratch folder, which each new game empties.
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_scouting_season_figures";
        std::filesystem::create_directories(folder);
        std::FILE* breaks = std::fopen((folder / ("scout_breaks_" + std::to_string(run.range(1)) + ".txt")).string().c_str(), "w");
        season.timeline = std::fopen((folder / ("scout_news_" + std::to_string(run.range(1)) + ".txt")).string().c_str(), "w");
        if (season.timeline) {
            const CLUB_COMP* division = tables.comps.get(club->division);
            std::fprintf(season.timeline, "manager at %s (%s), reputation %d, standard %d; scouts sent to %s\n", club->name,
                         division ? division->name : "no division", std::int32_t{club->reputation}, scout_club_standard(*club),
                         first_kind == 0 ? "a club, a competition and youth players" : "a nation, a region and the next opposition");
        }
        const int broken = bench::checked_days(run, breaks, [&season] { read_the_day(season); });
        read_the_day(season);
        if (breaks) std::fclose(breaks);
        if (season.timeline) std::fclose(season.timeline);
        run.counters["broken_rules"] = broken;
        run.counters["scouts"] = count;
        run.counters["human_still_at_club"] = season.human->club == club->id ? 1 : 0;
        for (const auto& [type, items] : season.by_type) run.counters["news_" + std::to_string(type)] = items;
        if (std::FILE* out = std::fopen((folder / ("scout_months_" + std::to_string(run.range(1)) + ".txt")).string().c_str(), "w")) {
            for (const auto& [key, items] : season.by_type_and_month)
                std::fprintf(out, "%d %04d-%02d %d\n", key.first, key.second / 100, key.second % 100, items);
            std::fclose(out);
        }
        // The lists at the end: revealed players, those graded 4-5 now or for the future, and what the manager
        // knows of the revealed players.
        std::vector<const STAFF*> revealed;
        for (std::size_t i = 0; i < season.searches.size(); ++i) {
            const PLAYER_SEARCH& search = *season.searches[i];
            int visible = 0, good_now = 0, good_later = 0;
            for (const SEARCH_RESULT& entry : search.results) {
                if (entry.flags & result_pending) continue;
                ++visible;
                good_now += entry.current_grade >= 4 ? 1 : 0;
                good_later += entry.future_grade >= 4 ? 1 : 0;
                if (const STAFF* person = tables.staff.get(entry.name.staff_id)) revealed.push_back(person);
            }
            const std::string name = kind_names[static_cast<std::size_t>(first_kind) + i];
            run.counters[name + "_revealed_at_end"] = visible;
            run.counters[name + "_most_revealed"] = static_cast<double>(season.most_revealed[i]);
            run.counters[name + "_graded_4_5_now"] = good_now;
            run.counters[name + "_graded_4_5_future"] = good_later;
            run.counters[name + "_fixtures_watched"] = season.watched[i];
        }
        // The watched club's report: the players it holds and the most matches it took in for one of them.
        if (const NEXT_OPPOSITION_REPORT* report = first_kind == 0 ? season.searches[0]->opposition_report() : nullptr) {
            int held = 0, most = 0;
            for (int i = 0; i < report_entries; ++i) {
                if (report->person(i) < 0) continue;
                ++held;
                std::int16_t matches = 0;
                std::memcpy(&matches, report->entry(i) + 4, sizeof matches);
                most = std::max<int>(most, matches);
            }
            run.counters["club_report_players"] = held;
            run.counters["club_report_most_matches"] = most;
        }
        const std::array<int, 4> levels_at_end = knowledge_levels(*season.human, players);
        const std::array<int, 4> levels_of_revealed = knowledge_levels(*season.human, revealed);
        run.counters["asked_player_level_before_watch_news"] = season.asked_level_before_news;
        run.counters["asked_player_level_at_watch_news"] = season.asked_level_at_news;
        for (int level = 0; level < 4; ++level) {
            run.counters["players_at_level_" + std::to_string(level) + "_start"] = levels_at_start[static_cast<std::size_t>(level)];
            run.counters["players_at_level_" + std::to_string(level) + "_end"] = levels_at_end[static_cast<std::size_t>(level)];
            run.counters["revealed_at_level_" + std::to_string(level) + "_end"] = levels_of_revealed[static_cast<std::size_t>(level)];
        }
        run.ResumeTiming();
    }
}
BENCHMARK(scouting_season)->Args({365, 0})->Args({365, 1})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
