// The press store: the existence test of the story generators in a store of 10,000 stories, and the press of
// a day over the whole world (a new game of the default world at its largest size with every nation
// played): a form story asked for every twentieth first-team player of a played league, then the morning's
// ageing of the store; the store is put back after each pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_page.h"
#include "code/comp/comp_records.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/competition_records.h"
#include "base/comp_text.h"
#include "base/display/screen_manager.h"
#include "base/report.h"
#include "code/media/media.h"
#include "code/media/media_checks.h"
#include "code/media/media_texts.h"
#include "code/media/screens/media_response_screen.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/shell/auto_setup.h"
#include "code/shell/day_road.h"
#include "code/shell/main_loop.h"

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

// The morning's purge over a store of 2,000 stories, half of them club stories, a quarter old enough to go;
// the store is put back after each pass.
void purge_of_2000(benchmark::State& state)
{
    MEDIA media;
    const DATE today = DATE::DATE_from_day_of_year(200, 2001);
    std::vector<MEDIA_STORY> stories(2000);
    for (std::size_t i = 0; i < stories.size(); ++i) {
        MEDIA_STORY s{};
        s.date = today.subtract_days(static_cast<std::int16_t>(i % 4 == 0 ? 120 : i % 60));
        s.staff = static_cast<std::int32_t>(i % 2 == 0 ? i : -1);
        s.club = static_cast<std::int32_t>(i % 300);
        s.news_type = i % 2 == 0 ? 3024 : 3039;
        s.subtype = static_cast<std::int16_t>(i % 2 == 0 ? 13 : 60 + static_cast<int>(i % 40));
        stories[i] = s;
    }
    for (auto _ : state) {
        state.PauseTiming();
        media.assign(stories, {});
        state.ResumeTiming();
        media.purge_old_stories(today);
        benchmark::DoNotOptimize(media.stories().size());
    }
}
BENCHMARK(purge_of_2000)->Unit(benchmark::kMicrosecond);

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

// The text of a form story after a match, as the news screen asks for it (headline and body), on the default
// world: the first player of a played league's club, subtype 17 with a 2-1 defeat, answered.
void form_story_text(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    DATABASE_TABLES& db = database_tables();
    const STAFF* player = nullptr;
    const CLUB* at = nullptr;
    for (CLUB& club : db.clubs.counted()) {
        if (!club_is_in_playable_league(&club)) continue;
        for (const RECORD_LINK id : club.squad)
            if (const STAFF* person = db.staff.get(id); person && person->player >= 0) {
                player = person;
                at = &club;
                break;
            }
        if (player) break;
    }
    if (!player) return state.SkipWithError("no player");
    NEWS_ITEM item(news_press_form);
    const std::int32_t fields[] = {player->id, player->first_name, player->second_name, player->common_name, at->id, 1, 1,
                                   player->nation, -1, 17, 1, -1, -1, -1, -1, 1, 2, player->age, 0};
    for (int i = 0; i < 19; ++i) item.set_field(i, fields[i]);
    item.set_field(23, at->manager);
    item.set_field(27, -1);
    item.set_field(28, 1);
    item.set_field(36, at->id);
    item.set_field(37, 1);
    item.set_field(38, 2);
    item.set_field(39, -1);
    for (auto _ : state) {
        COMP_TEXT headline, text;
        get_player_form_news_text(item, 0, headline);
        get_player_form_news_text(item, 1, text);
        benchmark::DoNotOptimize(text.text());
    }
}
BENCHMARK(form_story_text)->Unit(benchmark::kMicrosecond);

// The first club of a played league with a manager, on the default world.
CLUB* first_played_club()
{
    for (CLUB& club : database_tables().clubs.counted())
        if (club_is_in_playable_league(&club) && club.manager >= 0) return &club;
    return nullptr;
}

// The texts of a praise story ('+', variant 5, with an expert and a club of interest), a sending-off story and a
// first-team story about the first player of the first played club, headline and body each, answered.
const STAFF* first_played_player(const CLUB*& at)
{
    DATABASE_TABLES& db = database_tables();
    at = first_played_club();
    if (!at) return nullptr;
    for (const RECORD_LINK id : at->squad)
        if (const STAFF* person = db.staff.get(id); person && person->player >= 0) return person;
    return nullptr;
}
void set_person(NEWS_ITEM& item, int at, const STAFF* person)
{
    item.set_field(at, person ? person->id : -1);
    item.set_field(at + 1, person ? person->first_name : -1);
    item.set_field(at + 2, person ? person->second_name : -1);
    item.set_field(at + 3, person ? person->common_name : -1);
}
// The first played club, its first player and its manager; false (the benchmark skipped) without a game or player.
bool played_people(benchmark::State& state, const CLUB*& club, const STAFF*& player, const STAFF*& manager)
{
    if (!ready()) {
        state.SkipWithError("no game");
        return false;
    }
    player = first_played_player(club);
    if (!player) {
        state.SkipWithError("no player");
        return false;
    }
    manager = database_tables().staff.get(club->manager);
    return true;
}

// A story's headline and body, as the news screen asks for them, again and again; skipped when the body reads empty.
using STORY_TEXT = int (*)(const NEWS_ITEM&, int, COMP_TEXT&);
void time_story_text(benchmark::State& state, const NEWS_ITEM& item, STORY_TEXT text)
{
    COMP_TEXT check;
    text(item, 1, check);
    if (!check.text() || !check.text()[0]) return state.SkipWithError("the story reads empty");
    for (auto _ : state) {
        COMP_TEXT headline, body;
        text(item, 0, headline);
        text(item, 1, body);
        benchmark::DoNotOptimize(body.text());
    }
}

void press_story_texts(benchmark::State& state)
{
    const CLUB* at = nullptr;
    const STAFF* player = nullptr;
    const STAFF* manager = nullptr;
    if (!played_people(state, at, player, manager)) return;
    NEWS_ITEM praise(news_press_praise), sent_off(news_sending_off_story), first_team(news_first_team_story);
    set_person(praise, 0, player);
    const std::int32_t head[] = {at->id, '+', 0, player->nation, 5};
    for (int i = 0; i < 5; ++i) praise.set_field(4 + i, head[i]);
    set_person(praise, 9, manager);
    const std::int32_t rest[] = {1, 0x2c0040, 0x40, at->division, 0, at->id, 0, -1, -1, 0};
    for (int i = 0; i < 10; ++i) praise.set_field(13 + i, rest[i]);
    set_person(praise, 23, manager);
    const std::int32_t tail[] = {-1, -1, 0, -1, at->id, 1, -1, 26, 0};
    for (int i = 0; i < 9; ++i) praise.set_field(27 + i, tail[i]);
    set_person(sent_off, 0, player);
    set_person(sent_off, 4, player);
    sent_off.set_field(8, 1);
    sent_off.set_field(9, at->id);
    sent_off.set_field(10, at->id);
    sent_off.set_field(11, 2);
    set_person(sent_off, 12, manager);
    set_person(sent_off, 16, manager);
    sent_off.set_field(20, 2);
    set_person(first_team, 0, player);
    set_person(first_team, 4, manager);
    const std::int32_t ft[] = {at->id, 4, 1, 1, -1, 0, 0x40, 0, 10, player->age, 1, 2, 0, 0};
    for (int i = 0; i < 14; ++i) first_team.set_field(8 + i, ft[i]);
    const NEWS_ITEM* items[] = {&praise, &sent_off, &first_team};
    const STORY_TEXT texts[] = {&MEDIA::get_player_praise_text, &MEDIA::get_sending_off_text, &MEDIA::get_first_team_text};
    const int which = static_cast<int>(state.range(0));
    time_story_text(state, *items[which], texts[which]);
}
// 0 the praise story, 1 the sending-off story, 2 the first-team story.
BENCHMARK(press_story_texts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The texts of the stories of a club's finances, a ban complaint, a trophy celebrated and an obscene gesture about
// the first played club, its manager and its first player, headline and body each, laid out as their generators
// write them.
void press_club_texts(benchmark::State& state)
{
    const CLUB* at = nullptr;
    const STAFF* player = nullptr;
    const STAFF* manager = nullptr;
    if (!played_people(state, at, player, manager)) return;
    const CLUB* other = nullptr;
    for (const CLUB& club : database_tables().clubs.counted())
        if (club.division == at->division && club.id != at->id) other = &club;
    NEWS_ITEM finance(news_press_finances), complaint(news_ban_complaint), trophy(news_trophy_celebration), gesture(news_gesture_story);
    const std::int32_t money[] = {at->id, 7000, 0};
    for (int i = 0; i < 3; ++i) finance.set_field(i, money[i]);
    complaint.set_field(0, at->id);
    set_person(complaint, 1, manager);
    complaint.set_field(5, 0);
    set_person(complaint, 6, player);
    const std::int32_t ban[] = {3, -1, at->nation, 0};
    for (int i = 0; i < 4; ++i) complaint.set_field(10 + i, ban[i]);
    set_person(trophy, 0, manager);
    const std::int32_t won[] = {at->id, at->division, 0, 1, -1, 1, 5000, 1, 400, at->reputation};
    for (int i = 0; i < 10; ++i) trophy.set_field(4 + i, won[i]);
    set_person(gesture, 0, player);
    gesture.set_field(4, at->id);
    gesture.set_field(5, 1);
    MATCH_RECORD record{};
    record.comp_id = at->division;
    record.venue = 1;
    record.club_id = at->id;
    record.opponent_id = other ? other->id : -1;
    record.goals_for = 2;
    record.goals_against = 1;
    record.stats_slot = -1;
    int field = 6;
    add_match_record_to_news(gesture, field, record);
    gesture.set_field(field, 0);
    const NEWS_ITEM* items[] = {&finance, &complaint, &trophy, &gesture};
    const STORY_TEXT texts[] = {&MEDIA::get_finance_text, &MEDIA::get_ban_complaint_text, &MEDIA::get_trophy_celebration_text,
                                &MEDIA::get_obscene_gesture_text};
    const int which = static_cast<int>(state.range(0));
    time_story_text(state, *items[which], texts[which]);
}
// 0 the finance story, 1 the ban complaint, 2 the trophy celebrated, 3 the obscene gesture.
BENCHMARK(press_club_texts)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// An obscene gesture reported in a league match of the first played club by its first player, taken as one of
// the generated players (the only ones the press and the ruling body follow; a new game has none yet): the ban,
// the story and the opponent's grudge.
void obscene_gesture_report(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    const CLUB* club = nullptr;
    const STAFF* player = first_played_player(club);
    std::vector<STAFF_RUNTIME_RECORD>& runtime = game_state().staff_runtime;
    if (!player || static_cast<std::size_t>(player->id) >= runtime.size()) return state.SkipWithError("no player");
    STAFF_RUNTIME_RECORD& record = runtime[static_cast<std::size_t>(player->id)];
    const auto flags = record.flags;
    record.flags = static_cast<decltype(record.flags)>(flags | 0x40);
    const CLUB* other = nullptr;
    for (const CLUB& c : database_tables().clubs.counted())
        if (c.division == club->division && c.id != club->id) other = &c;
    FIXTURE fixture{};
    fixture.comp_id = club->division;
    fixture.home_id = club->id;
    fixture.away_id = other ? other->id : -1;
    fixture.home_goals = 1;
    fixture.away_goals = 1;
    const std::int64_t charged = get_media() ? get_media()->tally().gestures_charged : 0;
    for (auto _ : state) report_obscene_gesture(*player, *club, fixture);
    state.counters["charged"] = static_cast<double>((get_media() ? get_media()->tally().gestures_charged : 0) - charged);
    record.flags = flags;
}
BENCHMARK(obscene_gesture_report)->Unit(benchmark::kMicrosecond);

// A club story about the first played club, each kind in turn (the store put back after each, so that none is
// blocked by the one before).
void club_story_generation(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    CLUB* club = first_played_club();
    if (!club) return state.SkipWithError("no club");
    MEDIA& media = *get_media();
    const std::vector<MEDIA_STORY> kept(media.stories().begin(), media.stories().end());
    static constexpr char kinds[] = {'<', '>', '?', '@', 'A', 'B', 'C', '[', ']', '^', '_', '`', 'a', 'b', 'c'};
    std::size_t k = 0;
    for (auto _ : state) {
        media.generate_club_story(*club, kinds[k++ % sizeof kinds], nullptr, nullptr, 0, 25000000);
        state.PauseTiming();
        media.assign(kept, {});
        state.ResumeTiming();
    }
}
BENCHMARK(club_story_generation)->Unit(benchmark::kMicrosecond);

// The body of a club story ('[', variant 2, answered) as the news screen asks for it.
void club_story_body(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    const CLUB* club = first_played_club();
    const STAFF* manager = club ? database_tables().staff.get(club->manager) : nullptr;
    if (!manager) return state.SkipWithError("no club");
    NEWS_ITEM item(news_press_club_story);
    const std::int32_t fields[] = {-1, 2, 1, club->nation, club->id, 0, 0, club->division, 0, '[', 1, manager->id,
                                   manager->first_name, manager->second_name, manager->common_name, -1, -1, -1, -1, 0,
                                   0, 0, 0, -1, 25000000, -1, -1, 0, -1};
    for (int i = 0; i < static_cast<int>(std::size(fields)); ++i) item.set_field(i, fields[i]);
    for (auto _ : state) {
        COMP_TEXT text;
        MEDIA::compose_club_story_text(item, 1, text);
        benchmark::DoNotOptimize(text.text());
    }
}
BENCHMARK(club_story_body)->Unit(benchmark::kMicrosecond);

// The morning's rumour pass over 5,000 rumours about the players of the played leagues (five clubs a player,
// a few days old, new, so that one in 25 is reported); the store is put back after each pass.
void rumour_pass_of_5000(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    MEDIA& media = *get_media();
    DATABASE_TABLES& db = database_tables();
    std::vector<std::int32_t> clubs;
    std::vector<std::int32_t> players;
    for (CLUB& club : db.clubs.counted()) {
        if (!club_is_in_playable_league(&club)) continue;
        clubs.push_back(club.id);
        for (const RECORD_LINK id : club.squad)
            if (const STAFF* person = db.staff.get(id); person && person->player >= 0) players.push_back(person->id);
    }
    if (clubs.size() < 5 || players.size() < 1000) return state.SkipWithError("too small a world");
    std::vector<TRANSFER_RUMOUR> rumours(5000);
    for (std::size_t i = 0; i < rumours.size(); ++i) {
        TRANSFER_RUMOUR r{};
        r.staff = players[(i / 5) * 7 % players.size()];
        r.club = clubs[(i * 13) % clubs.size()];
        r.date = game_state().today.subtract_days(static_cast<std::int16_t>(i % 20));
        r.valuation = 1000000;
        r.likelihood = 300;
        rumours[i] = r;
    }
    const std::vector<MEDIA_STORY> kept(media.stories().begin(), media.stories().end());
    for (auto _ : state) {
        state.PauseTiming();
        media.assign(kept, rumours);
        state.ResumeTiming();
        media.process_transfer_rumours();
    }
    media.assign(kept, {});
    state.counters["rumours"] = static_cast<double>(rumours.size());
}
BENCHMARK(rumour_pass_of_5000)->Unit(benchmark::kMillisecond);

// The reactions to a completed move of a good player between two clubs of the played leagues (nobody moves:
// the reactions alone, on the squads as they stand, the earlier benchmarks' changes to them included).
void completed_transfer_reaction(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    MEDIA& media = *get_media();
    DATABASE_TABLES& db = database_tables();
    CLUB* buyer = first_played_club();
    CLUB* seller = nullptr;
    const STAFF* player = nullptr;
    for (CLUB& club : db.clubs.counted()) {
        if (!buyer || &club == buyer || !club_is_in_playable_league(&club)) continue;
        for (const RECORD_LINK id : club.squad) {
            const STAFF* person = db.staff.get(id);
            const PLAYER* data = person ? db.players.get(person->player) : nullptr;
            if (data && data->current_reputation > 5000 && person->age >= 19) {
                player = person;
                seller = &club;
                break;
            }
        }
        if (player) break;
    }
    if (!player) return state.SkipWithError("no player");
    // A press of its own with the game's stories: the reports that the rumour pass above leaves in the game's
    // press (thousands, as its day never moves on) would otherwise be walked by every reaction.
    MEDIA press;
    press.assign(std::vector<MEDIA_STORY>(media.stories().begin(), media.stories().end()), {});
    for (auto _ : state) press.react_to_completed_transfer(player, buyer, seller, 1);
}
BENCHMARK(completed_transfer_reaction)->Unit(benchmark::kMicrosecond);

// Every press story kept in a human manager's news, headline and body, read by every human manager in turn
// (as the PC's manager), each item once (by its id) however often it is offered; the error reports they raise
// and the empty readings counted in press_story_errors (club stories in club_story_errors), the readings by
// news type in `read_by_type`. The number of readings.
int club_story_errors = 0;
int press_story_errors = 0;
std::map<std::int32_t, int> read_by_type;
struct PRESS_READING {
    std::FILE* samples = nullptr;
    std::map<std::int32_t, int> sampled;
    std::set<std::int32_t> items_read;
    int readings = 0;
};
void read_new_press_stories(PRESS_READING& reading)
{
    std::FILE* const samples = reading.samples;
    std::map<std::int32_t, int>& sampled = reading.sampled;
    static bool club_story = false;
    const ERROR_REPORT_HOOKS kept = get_error_report_hooks();
    ERROR_REPORT_HOOKS counting = kept;
    counting.message_box = [](const char*, const char*) {
        ++press_story_errors;
        if (club_story) ++club_story_errors;
    };
    set_error_report_hooks(counting);
    std::vector<const STAFF*> humans;
    DATABASE_TABLES& t = database_tables();
    for (std::int32_t id = std::max(t.staff.count - 16, 0); id < t.staff.count; ++id)
        if (const STAFF* person = t.staff.get(id); person && person->kind == 1) humans.push_back(person);
    SCREEN_PLAYER& pc = screen_manager().player();
    STAFF* const seated = pc.manager;
    int& readings = reading.readings;
    for (const STAFF* owner : humans) {
        if (!get_news()) break;
        for (const NEWS_ITEM& item : get_news()->get_items(owner, 0)) {
            if (!is_press_news_type(item.type_id) || !reading.items_read.insert(item.item_id).second) continue;
            club_story = item.type_id == news_press_club_story;
            for (const STAFF* reader : humans) {
                pc.manager = const_cast<STAFF*>(reader);
                COMP_TEXT headline, body;
                item.get_text(reader, &headline, 0);
                item.get_text(reader, &body, 1);
                if (!headline.text() || !headline.text()[0] || !body.text() || !body.text()[0] || std::strstr(body.text(), "<%") ||
                    std::strchr(body.text(), '{')) {
                    ++press_story_errors;
                    if (club_story) ++club_story_errors;
                }
                ++read_by_type[item.type_id];
                ++readings;
                // A few of each type as their first readers see them.
                if (samples && sampled[item.type_id] < 6 && headline.text() && body.text()) {
                    ++sampled[item.type_id];
                    std::fprintf(samples, "== %d, read by %d\n%s\n\n%s\n\n", item.type_id, reader->id, headline.text(), body.text());
                }
            }
        }
    }
    pc.manager = seated;
    set_error_report_hooks(kept);
}

// "Select Media Response" built and drawn on the headless screen for a form story told to a human manager (the
// default world's game of the benches above, a manager seated at a club of a played league).
void media_response_screen(benchmark::State& state)
{
    if (!ready() || !seat_automatic_manager(0)) return state.SkipWithError("no game");
    DATABASE_TABLES& db = database_tables();
    const STAFF* manager = nullptr;
    for (std::int32_t id = std::max(db.staff.count - 16, 0); id < db.staff.count && !manager; ++id)
        if (const STAFF* person = db.staff.get(id); person && person->kind == 1 && db.clubs.get(person->club)) manager = person;
    const CLUB* at = manager ? db.clubs.get(manager->club) : nullptr;
    // The story is about a player of the first played club, told to the human's club.
    const CLUB* players_club = nullptr;
    const STAFF* player = first_played_player(players_club);
    if (!at || !player || !get_news()) return state.SkipWithError("no human manager");
    NEWS_ITEM item(news_press_form);
    const std::int32_t fields[] = {player->id, player->first_name, player->second_name, player->common_name, at->id, 1, 1,
                                   player->nation, -1, 17, 0, -1, -1, -1, -1, 1, 2, player->age, 0};
    for (int i = 0; i < 19; ++i) item.set_field(i, fields[i]);
    get_news()->send_to_club_manager(&item, at);
    const std::vector<NEWS_ITEM> items = get_news()->get_items(manager, 0);
    std::int32_t id = -1;
    for (const NEWS_ITEM& kept : items)
        if (kept.type_id == news_press_form && kept.get_field(0) == player->id) id = kept.item_id;
    if (id < 0) return state.SkipWithError("the story was not kept");
    bench::page_built_and_drawn(state, [manager, id] { open_media_response_screen(*manager, id); });
}
BENCHMARK(media_response_screen)->Unit(benchmark::kMicrosecond);

// Seasons of every playable nation with human managers at clubs (seated by `seat` in the new game, false when
// they could not be) and the invariant checker after every day: the press's figures as counters (stories, the
// shares of the answers 1, 2 and 3, confidence news, reputations raised, broken rules, every press story read by
// every human manager, `read_<type>` the readings of each type, always given for 4028, 3044 and 3045) and, in the
// results folder, press_samples.txt (a few stories of each type as read) and press_seasons.txt, the stories a
// club and month of each division.
template <typename SEAT>
void play_press_seasons(benchmark::State& run, SEAT seat)
{
    for (auto _ : run) {
        run.PauseTiming();
        if (!bench::new_game("tactivo_bench_media_seasons", 4321, [](const NATION&) { return true; }) || !seat()) {
            run.SkipWithError("the game could not be made");
            break;
        }
        day_road_state().next_stop_date = game_state().today;
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_media_seasons";
        std::FILE* breaks = std::fopen((folder / "press_breaks.txt").string().c_str(), "w");
        // The human managers' press stories are read as the days bring them (a holiday manager's news keeps
        // only his latest items).
        club_story_errors = press_story_errors = 0;
        read_by_type.clear();
        PRESS_READING reading;
        reading.samples = std::fopen((folder / "press_samples.txt").string().c_str(), "w");
        const int broken = bench::checked_days(run, breaks, [&reading] { read_new_press_stories(reading); });
        read_new_press_stories(reading);
        if (reading.samples) std::fclose(reading.samples);
        if (breaks) std::fclose(breaks);
        run.counters["broken_rules"] = broken;
        if (const MEDIA* media = get_media()) {
            const MEDIA::TALLY& t = media->tally();
            const double answered = static_cast<double>(t.answers[1] + t.answers[2] + t.answers[3]);
            run.counters["stories"] = static_cast<double>(t.stories);
            run.counters["answer_1_share"] = answered > 0 ? t.answers[1] / answered : 0.0;
            run.counters["answer_2_share"] = answered > 0 ? t.answers[2] / answered : 0.0;
            run.counters["answer_3_share"] = answered > 0 ? t.answers[3] / answered : 0.0;
            run.counters["confidence_news"] = static_cast<double>(t.confidence_news);
            run.counters["reputations_raised"] = static_cast<double>(t.reputations_raised);
            run.counters["most_stories_kept"] = static_cast<double>(t.most_stories);
            // The rumours and the completed moves.
            run.counters["rumours_reported"] = static_cast<double>(t.rumours_reported);
            run.counters["rumours_a_day"] = static_cast<double>(t.rumours_reported) / static_cast<double>(run.range(0));
            run.counters["rumours_abandoned"] = static_cast<double>(t.rumours_abandoned);
            run.counters["not_for_sale_closes"] = static_cast<double>(t.not_for_sale_closes);
            run.counters["transfers_reacted"] = static_cast<double>(t.transfers_reacted);
            run.counters["rumours_followed"] = static_cast<double>(t.rumours_followed);
            run.counters["rumours_followed_share"] =
                t.rumours_reported > 0 ? static_cast<double>(t.rumours_followed) / static_cast<double>(t.rumours_reported) : 0.0;
            run.counters["signing_stories"] = static_cast<double>(t.signing_stories);
            run.counters["unrest_stories"] = static_cast<double>(t.unrest_stories);
            for (const auto& [bits, set] : t.transfer_grievances) {
                char name[32];
                std::snprintf(name, sizeof name, "grievance_%x", bits);
                run.counters[name] = static_cast<double>(set);
            }
            for (const auto& [bits, set] : t.transfer_upsets) {
                char name[32];
                std::snprintf(name, sizeof name, "upset_%x", bits);
                run.counters[name] = static_cast<double>(set);
            }
            {
                // Rumours naming a club of a leading division (reputation 15 or more), a club and season.
                std::int64_t named = 0;
                int top_clubs = 0;
                for (const CLUB& club : database_tables().clubs.counted()) {
                    const CLUB_COMP* comp = database_tables().comps.get(club.division);
                    if (!comp || !club_is_in_playable_league(const_cast<CLUB*>(&club)) || comp->reputation < 15) continue;
                    ++top_clubs;
                    if (const auto at = t.rumours_by_club.find(club.id); at != t.rumours_by_club.end()) named += at->second;
                }
                run.counters["rumours_a_leading_division_club_and_season"] =
                    top_clubs > 0 ? static_cast<double>(named) / top_clubs / (static_cast<double>(run.range(0)) / 365.0) : 0.0;
            }
            for (const auto& [kind, told] : t.club_stories) {
                const char name[] = {'c', 'l', 'u', 'b', '_', static_cast<char>(kind), '\0'};
                run.counters[name] = static_cast<double>(told);
            }
            run.counters["press_stories_read"] = static_cast<double>(reading.readings);
            run.counters["press_story_errors"] = press_story_errors;
            run.counters["club_stories_read"] = static_cast<double>(read_by_type[news_press_club_story]);
            run.counters["club_story_errors"] = club_story_errors;
            for (const auto& [type, read] : read_by_type) run.counters["read_" + std::to_string(type)] = read;
            // The transfer rumours, the sales' unrest and the signings celebrated, read or not.
            for (const std::int32_t type : {news_transfer_rumour, news_sale_unrest, news_signing_celebration})
                run.counters["read_" + std::to_string(type)] = read_by_type[type];
            run.counters["sending_off_stories"] = static_cast<double>(t.sending_off_stories);
            run.counters["first_team_stories"] = static_cast<double>(t.first_team_stories);
            run.counters["praise_stories"] = static_cast<double>(t.praise_stories);
            run.counters["trophy_stories"] = static_cast<double>(t.trophy_stories);
            run.counters["ban_complaints"] = static_cast<double>(t.ban_complaints);
            run.counters["gestures_charged"] = static_cast<double>(t.gestures_charged);
            run.counters["finance_stories"] = static_cast<double>(t.finance_stories);
            std::map<std::int32_t, int> clubs;
            for (const CLUB& club : database_tables().clubs.counted()) ++clubs[club.division];
            const double months = run.range(0) / 30.4;
            if (std::FILE* out = std::fopen((folder / "press_seasons.txt").string().c_str(), "w")) {
                for (const auto& [division, stories] : t.stories_by_division) {
                    const CLUB_COMP* comp = database_tables().comps.get(division);
                    const int count = clubs[division] > 0 ? clubs[division] : 1;
                    std::fprintf(out, "%-40.40s %6lld stories %4d clubs %.3f a club and month\n", comp ? comp->name : "(none)",
                                 static_cast<long long>(stories), count, stories / (count * months));
                }
                std::fclose(out);
            }
        }
        run.ResumeTiming();
    }
    clean_up_game(0);
}

// One season, and the three of the long run, the manager on holiday (1); a season whose manager stays at his
// desk (0): the stories about his club then wait in his news for his answer; and a season with every one of the
// 16 human managers' places taken, on holiday, so that more of the rarer press items (a completed move's
// stories, the rumours) reach a human's news to be read. The humans' clubs are drawn as the automatic set-up
// draws them.
void press_seasons(benchmark::State& run)
{
    play_press_seasons(run, [&run] {
        for (int manager = 0; manager < run.range(2); ++manager)
            if (seat_automatic_manager(static_cast<int>(run.range(1))) != 1) return false;
        return true;
    });
}
BENCHMARK(press_seasons)
    ->Args({365, 1, 1})
    ->Args({3 * 365, 1, 1})
    ->Args({365, 0, 1})
    ->Args({365, 1, 16})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The clubs at both ends of the stars' moves: a star is a player whose world reputation is above 6,250, the bar
// of both stories of a completed move. Each person's club is kept as it was after the last look; a star seen at
// another club gives his old club (none for a free agent) and his new one, each noted once, in the order seen.
struct STAR_MOVES {
    std::vector<std::int32_t> club_of;
    std::vector<std::int32_t> clubs;
    void note(std::int32_t club)
    {
        if (club >= 0 && std::find(clubs.begin(), clubs.end(), club) == clubs.end()) clubs.push_back(club);
    }
    // The first look only keeps the clubs.
    void look()
    {
        DATABASE_TABLES& t = database_tables();
        const bool first = club_of.empty();
        club_of.resize(static_cast<std::size_t>(std::max(t.staff.count, 0)), -1);
        for (std::int32_t id = 0; id < t.staff.count; ++id) {
            const STAFF* person = t.staff.get(id);
            if (!person) continue;
            std::int32_t& kept = club_of[static_cast<std::size_t>(id)];
            const std::int32_t now = person->club;
            const PLAYER* data = t.players.get(person->player);
            if (!first && now != kept && data && data->world_reputation > 6250) note(kept), note(now);
            kept = now;
        }
    }
};

// The clubs of the played leagues whose stars would make the press's story of unrest should one of them be
// sold: those holding a star whose reputation and 750 exceed the club's own (the story's test), the most such
// stars first, then the higher reputation, then the lower id.
std::vector<std::int32_t> clubs_of_unrest_stars()
{
    DATABASE_TABLES& t = database_tables();
    std::vector<std::pair<int, const CLUB*>> held;
    for (CLUB& club : t.clubs.counted()) {
        if (!club_is_in_playable_league(&club)) continue;
        int stars = 0;
        for (const RECORD_LINK id : club.squad) {
            const STAFF* person = t.staff.get(id);
            const PLAYER* data = person ? t.players.get(person->player) : nullptr;
            if (data && data->world_reputation > 6250 && data->current_reputation + 750 > club.reputation) ++stars;
        }
        if (stars > 0) held.emplace_back(stars, &club);
    }
    std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        if (a.second->reputation != b.second->reputation) return a.second->reputation > b.second->reputation;
        return a.second->id < b.second->id;
    });
    std::vector<std::int32_t> ids;
    for (const auto& [stars, club] : held) ids.push_back(club->id);
    return ids;
}

// The season of press_seasons with the 16 human managers (on holiday, their assistants running the market, as
// the second argument says) seated where the stars move. The clubs come from a first season of the same game
// played with no human manager and no checks: every club that a star joined or left in it (a move, a loan, a
// release), in the order seen (the market moves almost no star between clubs: a star's signing is mostly a free
// agent's), then
// the clubs of clubs_of_unrest_stars, until the 16 places are taken; a club outside the played leagues is passed
// over. The second season is the one measured, with the counters of press_seasons and `star_clubs_seated`, how
// many of the humans sit at a club of the first season's star moves; `star_moves_seen` the clubs of those moves.
void press_seasons_at_star_clubs(benchmark::State& run)
{
    std::vector<std::int32_t> movers;
    {
        if (!bench::new_game("tactivo_bench_media_seasons", 4321, [](const NATION&) { return true; })) {
            run.SkipWithError("the game could not be made");
            return;
        }
        day_road_state().next_stop_date = game_state().today;
        STAR_MOVES moves;
        moves.look();
        UNATTENDED_RUN days;
        days.days = static_cast<std::int32_t>(run.range(0));
        days.after_day = [&moves] { moves.look(); };
        run_unattended(days);
        movers = moves.clubs;
    }
    int seated_at_movers = 0;
    play_press_seasons(run, [&run, &movers, &seated_at_movers] {
        DATABASE_TABLES& t = database_tables();
        std::vector<std::int32_t> clubs = movers;
        for (const std::int32_t id : clubs_of_unrest_stars())
            if (std::find(clubs.begin(), clubs.end(), id) == clubs.end()) clubs.push_back(id);
        int seated = 0;
        for (const std::int32_t id : clubs) {
            CLUB* club = t.clubs.get(id);
            if (seated == 16 || !club || seat_human_manager(*club, static_cast<int>(run.range(1))) != 1) continue;
            ++seated;
            if (std::find(movers.begin(), movers.end(), id) != movers.end()) ++seated_at_movers;
        }
        return seated == 16;
    });
    run.counters["star_moves_seen"] = static_cast<double>(movers.size());
    run.counters["star_clubs_seated"] = seated_at_movers;
}
BENCHMARK(press_seasons_at_star_clubs)->Args({365, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
