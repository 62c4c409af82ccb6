// The press store: the existence test of the story generators in a store of 10,000 stories, and the press of
// a day over the whole world (a new game of the default world at its largest size with every nation
// played): a form story asked for every twentieth first-team player of a played league, then the morning's
// ageing of the store; the store is put back after each pass.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/media/media.h"

namespace {

void has_story_in_10000(benchmark::State& state)
{
    MEDIA media;
    std::vector<MEDIA_STORY> stories(10000);
    for (std::size_t i = 0; i < stories.size(); ++i) {
        MEDIA_STORY s{};
        s.staff = static_cast<std::int32_t>(i / 4);
        s.club = static_cast<std::int32_t>(i % 97);
        s.news_type = 3024;
        s.subtype = static_cast<std::int16_t>(i % 4);
        stories[i] = s;
    }
    media.assign(std::move(stories), {});
    STAFF person{};
    CLUB club{};
    std::int32_t n = 0;
    for (auto _ : state) {
        person.id = n % 2600;
        club.id = n % 97;
        benchmark::DoNotOptimize(media.has_story(&person, &club, 3024, n % 4));
        ++n;
    }
}
BENCHMARK(has_story_in_10000)->Unit(benchmark::kNanosecond);

bool ready()
{
    static const bool made = bench::new_game_of_largest_world("tactivo_bench_media") && get_media() != nullptr;
    return made;
}

void press_day_of_every_nation(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    MEDIA& media = *get_media();
    std::vector<std::pair<STAFF*, CLUB*>> asked;
    DATABASE_TABLES& db = database_tables();
    int n = 0;
    for (CLUB& club : db.clubs.counted()) {
        if (!club_is_in_playable_league(&club)) continue;
        for (const RECORD_LINK id : club.squad)
            if (STAFF* person = db.staff.get(id); person && person->player >= 0 && ++n % 20 == 0) asked.emplace_back(person, &club);
    }
    const std::vector<MEDIA_STORY> kept(media.stories().begin(), media.stories().end());
    for (auto _ : state) {
        for (const auto& [person, club] : asked) media.generate_player_form_story(*person, *club, 0, nullptr, nullptr);
        media.purge_old_stories(game_state().today);
        state.PauseTiming();
        media.assign(kept, {});
        state.ResumeTiming();
    }
    state.counters["asked"] = static_cast<double>(asked.size());
}
BENCHMARK(press_day_of_every_nation)->Unit(benchmark::kMillisecond);

}  // namespace
