// The 2002 World Cup finals played many times in the running game, one seed each: the game of England made by
// the new-game set-up is played to 20 May 2002 (the fixed draw is made on the way) and saved once; each play
// loads that save, seeds the generator with its own number and plays the game's days to 16 July with the
// quick match. The figures of all plays are printed and given as counters: titles won by the eight seeded
// sides (the heads of the fixed groups), goals a match (extra time counted, shoot-outs not) over all matches
// and over the group matches, and each winner's titles; and, from the game's first season up to the save,
// the results of the higher-ranked side in every international between senior national sides.
//
// The number of plays is TACTIVO_FINALS_PLAYS (default 2: a few minutes; 200 for the realism figures). With
// TACTIVO_FINALS_SQUADS set, the first play prints on 15 June the squads of England, Brazil, Cameroon and
// Slovenia (club, age, caps of each player) and the mean age of the 32 squads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>


#include "bench/bench_game.h"
#include "code/comp/fix_man.h"
#include "code/comp/intercomp/national_finals.h"
#include "code/comp/national/national_teams.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/person_names.h"
#include "code/database/records/club_record.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/shell/day_road.h"
#include "code/shell/game_utilities.h"
#include "code/shell/main_loop.h"
#include "code/shell/saved_game.h"

namespace {

// The scratch folder's name (bench::scratch_folder adds the process id: two runs at once keep their saves apart).
std::string scratch_name() { return "tactivo_bench_world_cup_2002_plays"; }

// The heads of the eight groups of the fixed 2002 draw.
std::vector<std::int32_t> seeded_sides()
{
    std::vector<std::int32_t> sides;
    for (std::int32_t nation : {FRANCE, SPAIN, BRAZIL, SOUTH_KOREA, GERMANY, ARGENTINA, ITALY, JAPAN})
        sides.push_back(intercomp::side_of_nation(nation));
    return sides;
}

int goals(std::uint8_t stored) { return stored >= postponed_goals ? -1 : stored; }

struct PLAY {
    int matches = 0;
    int goals = 0;
    int group_matches = 0;
    int group_goals = 0;
    std::int32_t winner = -1;
};

// The World Cup's played fixtures from 1 June to 16 July 2002 and the final's winner.
PLAY read_play()
{
    PLAY play;
    const DATE last = DATE::DATE_from_dmy(16, 6, 2002);
    for (DATE day = DATE::DATE_from_dmy(1, 5, 2002); day <= last; day = day.add_days(1))
        for (int part = 0; part < 3; ++part) {
            BLOB_LIST list;
            fixture_manager->get_slot_fixtures(day.year, day.day, part, FIFA_WORLD_CUP, -1, -2, &list);
            for (BLOB_NODE* node = list.head; node; node = node->next) {
                const FIXTURE f = *static_cast<const FIXTURE*>(node->item());
                const int home = goals(f.home_goals), away = goals(f.away_goals);
                if (home < 0 || away < 0) continue;
                const int home_extra = goals(f.home_goals_extra), away_extra = goals(f.away_goals_extra);
                const bool extra = home_extra >= 0 && away_extra >= 0;
                const int total = extra ? home_extra + away_extra : home + away;
                ++play.matches;
                if (std::getenv("TACTIVO_FINALS_TRACE"))
                    std::printf("  %02d.%02d stage %d round %d: %d-%d extra %d-%d\n", day.get_day_of_month(),
                                day.get_month() + 1, f.stage_index, f.round_code, home, away, home_extra, away_extra);
                play.goals += total;
                if (f.stage_index < 7) {
                    ++play.group_matches;
                    play.group_goals += total;
                }
                if (f.round_code != 150) continue;
                int w = extra ? home_extra - away_extra : home - away;
                if (w == 0) w = goals(f.home_shootout) - goals(f.away_shootout);
                play.winner = w > 0 ? f.home_id : w < 0 ? f.away_id : -1;
            }
        }
    return play;
}

std::string side_name(std::int32_t side);

// The senior squads on duty: four in full, and the mean age of all 32.
void print_squads()
{
    DATABASE_TABLES& t = database_tables();
    const auto squad = [&](std::int32_t nation) {
        std::vector<const STAFF*> players;
        const CLUB* side = t.clubs.get(intercomp::side_of_nation(nation));
        if (!side) return players;
        for (RECORD_LINK link : side->squad)
            if (const STAFF* p = t.staff.get(link); p && p->national_side == side->id && (p->flag_bits & 4))
                players.push_back(p);
        return players;
    };
    for (std::int32_t nation : {ENGLAND, BRAZIL, CAMEROON, SLOVENIA}) {
        const std::vector<const STAFF*> players = squad(nation);
        std::printf("squad of %s: %zu players\n", side_name(intercomp::side_of_nation(nation)).c_str(), players.size());
        for (const STAFF* p : players) {
            char name[120] = {};
            get_staff_name(p, name, sizeof name, 1);
            const CLUB* club = t.clubs.get(p->club);
            std::printf("  %s, %s, age %d, caps %d\n", name, club ? club->short_name : "no club", p->age,
                        p->international_caps);
        }
    }
    long ages = 0, count = 0;
    for (std::int32_t nation : {FRANCE, SENEGAL, URUGUAY, DENMARK, SPAIN, SLOVENIA, PARAGUAY, SOUTH_AFRICA, BRAZIL, TURKEY,
                                CHINA, COSTA_RICA, SOUTH_KOREA, POLAND, UNITED_STATES, PORTUGAL, GERMANY, SAUDI_ARABIA,
                                REPUBLIC_OF_IRELAND, CAMEROON, ARGENTINA, NIGERIA, ENGLAND, SWEDEN, ITALY, ECUADOR,
                                CROATIA, MEXICO, JAPAN, BELGIUM, RUSSIA, TUNISIA})
        for (const STAFF* p : squad(nation)) ages += p->age, ++count;
    std::printf("mean age of the 32 squads: %.2f over %ld players\n", count ? double(ages) / count : 0.0, count);
}

// The mean current ability of the best eleven of a side's senior squad (0 for an empty squad).
double squad_strength(const CLUB& side)
{
    DATABASE_TABLES& t = database_tables();
    std::vector<int> abilities;
    for (RECORD_LINK link : side.squad)
        if (const STAFF* p = t.staff.get(link); p && p->national_side == side.id && (p->flag_bits & 4))
            if (const PLAYER* player = t.players.get(p->player)) abilities.push_back(player->current_ability);
    std::sort(abilities.rbegin(), abilities.rend());
    const std::size_t n = std::min<std::size_t>(abilities.size(), 11);
    double sum = 0;
    for (std::size_t k = 0; k < n; ++k) sum += abilities[k];
    return n ? sum / static_cast<double>(n) : 0.0;
}

// The internationals between senior national sides played on a day, each once, tallied for the side ranked
// higher in the world ranking at the time (wins, draws, defeats after 90 minutes; unranked sides are left
// out), and again for the side whose squad's best eleven are the stronger (by more than 5 points of ability),
// at home and away, so that the ranking and the play can be told apart.
struct RANKED_RESULTS {
    int wins = 0, draws = 0, defeats = 0;
    int stronger[2][3] = {};  // [home, away][won, drawn, lost]
    void add_day(const DATE& day)
    {
        DATABASE_TABLES& t = database_tables();
        if (!national_teams || !fixture_manager) return;
        std::map<std::int32_t, std::int16_t> rank;
        for (const FIFA_RANKING_ENTRY& e : national_teams->get_rankings().entries) rank[e.nation] = e.rank;
        std::set<std::pair<std::int32_t, std::int32_t>> seen;
        for (const NATION& nation : t.nations.counted()) {
            const CLUB* side = get_national_team(&nation);
            if (!side) continue;
            BLOB_LIST list;
            fixture_manager->get_fixtures(day.day, day.year, day.day, day.year, side->id, &list);
            for (BLOB_NODE* node = list.head; node; node = node->next) {
                const FIXTURE f = *static_cast<const FIXTURE*>(node->item());
                const CLUB* home = t.clubs.get(f.home_id);
                const CLUB* away = t.clubs.get(f.away_id);
                if (!home || !away || f.home_goals >= postponed_goals || !seen.insert({f.home_id, f.away_id}).second) continue;
                if (get_national_team(t.nations.get(home->nation)) != home || get_national_team(t.nations.get(away->nation)) != away)
                    continue;
                const double sh = squad_strength(*home), sa = squad_strength(*away);
                if (sh > 0 && sa > 0 && std::abs(sh - sa) > 5) {
                    const bool home_stronger = sh > sa;
                    const int m = (home_stronger ? 1 : -1) * (f.home_goals - f.away_goals);
                    ++stronger[home_stronger ? 0 : 1][m > 0 ? 0 : m == 0 ? 1 : 2];
                }
                const int rh = rank[home->nation], ra = rank[away->nation];
                if (rh <= 0 || ra <= 0 || rh == ra) continue;
                const int margin = (rh < ra ? 1 : -1) * (f.home_goals - f.away_goals);
                margin > 0 ? ++wins : margin < 0 ? ++defeats : ++draws;
            }
        }
    }
};

std::string side_name(std::int32_t side)
{
    const CLUB* club = database_tables().clubs.get(side);
    return club ? std::string(club->short_name, strnlen(club->short_name, sizeof club->short_name)) : "(none)";
}

void world_cup_2002_plays(benchmark::State& run)
{
    const char* given = std::getenv("TACTIVO_FINALS_PLAYS");
    const int plays = given ? std::max(1, std::atoi(given)) : 2;
    ::setenv("ZEV_DATA", TACTIVO_GAME_DATA, 1);  // the match events file
    if (!bench::new_game(scratch_name(), 4321, [](const NATION& nation) {
            return std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
        })) {
        run.SkipWithError("no default world");
        return;
    }
    day_road_state().next_stop_date = game_state().today;
    const DATE save_day = DATE::DATE_from_dmy(20, 4, 2002);
    RANKED_RESULTS ranked;
    while (game_state().today < save_day) {
        const DATE day = game_state().today;
        run_game_days(1);
        ranked.add_day(day);
    }
    std::printf("internationals from the game's start to 19 May 2002, the higher-ranked side's results: %d won, %d "
                "drawn, %d lost\n",
                ranked.wins, ranked.draws, ranked.defeats);
    for (int at = 0; at < 2; ++at)
        std::printf("the side with the stronger best eleven (by more than 5 points), %s: %d won, %d drawn, %d lost\n",
                    at == 0 ? "at home" : "away", ranked.stronger[at][0], ranked.stronger[at][1], ranked.stronger[at][2]);
    const std::string path = (bench::scratch_folder(scratch_name()) / "before_finals.sav").string();
    if (!save_game_data(path.c_str(), 22)) {
        std::fprintf(stderr, "the save failed: %s\n", save_failure_reason().c_str());
        run.SkipWithError("the save failed");
        return;
    }
    const std::vector<std::int32_t> seeded = seeded_sides();
    PLAY total;
    int seeded_titles = 0, finished = 0;
    std::map<std::string, int> titles;
    for (auto _ : run) {
        for (int seed = 1; seed <= plays; ++seed) {
            run.PauseTiming();
            clean_up_game(0);
            if (!load_game_data(path.c_str())) {
                std::fprintf(stderr, "the load failed: %s\n", load_failure_reason().c_str());
                run.SkipWithError("the load failed");
                break;
            }
            seed_random_numbers(seed);
            day_road_state().next_stop_date = game_state().today;
            run.ResumeTiming();
            if (seed == 1 && std::getenv("TACTIVO_FINALS_SQUADS")) {
                const DATE squads_day = DATE::DATE_from_dmy(15, 5, 2002);
                while (game_state().today < squads_day) run_game_days(1);
                print_squads();
            }
            const DATE end = DATE::DATE_from_dmy(17, 6, 2002);
            while (game_state().today < end) run_game_days(1);
            run.PauseTiming();
            const PLAY play = read_play();
            total.matches += play.matches;
            total.goals += play.goals;
            total.group_matches += play.group_matches;
            total.group_goals += play.group_goals;
            if (play.winner >= 0) {
                ++finished;
                ++titles[side_name(play.winner)];
                if (std::find(seeded.begin(), seeded.end(), play.winner) != seeded.end()) ++seeded_titles;
            }
            std::printf("play %d: %d matches, %d goals (groups %d in %d), winner %s\n", seed, play.matches, play.goals,
                        play.group_goals, play.group_matches, side_name(play.winner).c_str());
            std::fflush(stdout);
            run.ResumeTiming();
        }
    }
    clean_up_game(0);
    std::filesystem::remove_all(bench::scratch_folder(scratch_name()));
    const auto ratio = [](int a, int b) { return b > 0 ? double(a) / b : 0.0; };
    std::printf("%d plays, %d with a winner, %d won by a seeded side\n", plays, finished, seeded_titles);
    std::printf("goals a match: %.3f over %d matches; %.3f over %d group matches\n", ratio(total.goals, total.matches),
                total.matches, ratio(total.group_goals, total.group_matches), total.group_matches);
    for (const auto& [name, count] : titles) std::printf("  %s %d\n", name.c_str(), count);
    run.counters["plays"] = plays;
    run.counters["seeded_titles"] = seeded_titles;
    run.counters["goals_a_match"] = ratio(total.goals, total.matches);
    run.counters["group_goals_a_match"] = ratio(total.group_goals, total.group_matches);
}
BENCHMARK(world_cup_2002_plays)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
