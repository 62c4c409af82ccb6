// The transfer market over the whole world: a new game of the default world at its largest size with every
// nation played. transfer.dat written and read back (its size reported), and the evening refresh of the
// shortlists' candidate index (the candidates reported), and one rating of a player for a club with the wage
// check (the world's players in turn, each for one of the twenty best-known clubs); the shortlists' pre-game
// pass and one club's morning renewal of its plan.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "base/report.h"
#include "bench/bench_game.h"
#include "bench/market_watch.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_squad.h"
#include "code/database/records/competition_records.h"
#include "code/media/media.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/shell/auto_setup.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/shell/main_loop.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/shell/game_config.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

bool ready()
{
    static const bool made = [] {
        static GAME_CONFIG config(GAME_CONFIG::DEFAULTS_ONLY{});
        config.option_flags = (config.option_flags & ~0x7u) | option::database_maximum;
        set_game_config(&config);
        if (!bench::new_game("tactivo_bench_transfer_market", 1234, [](const NATION&) { return true; })) return false;
        return get_transfer_manager() != nullptr;
    }();
    return made;
}

void transfer_member_save(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    TRANSFER_MANAGER& market = *get_transfer_manager();
    std::size_t size = 0;
    for (auto _ : state) size = market.write_member().size();
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(transfer_member_save)->Unit(benchmark::kMillisecond);

void transfer_member_load(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    const std::vector<std::uint8_t> bytes = get_transfer_manager()->write_member();
    for (auto _ : state) {
        auto loaded = TRANSFER_MANAGER::read_member(bytes, -transfer_save_version_current);
        if (!loaded) return state.SkipWithError("refused");
        benchmark::DoNotOptimize(loaded.get());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(transfer_member_load)->Unit(benchmark::kMillisecond);

void refresh_candidate_index(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    SHORTLIST_MANAGER& shortlists = *get_transfer_manager()->shortlist_manager();
    for (auto _ : state) shortlists.refresh_candidate_index();
    std::size_t candidates = 0;
    for (int category = 0; category < shortlist_categories; ++category) candidates += shortlists.price_order(category).size();
    state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(refresh_candidate_index)->Unit(benchmark::kMillisecond);

void rate_player_for_club(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    const SHORTLIST_MANAGER& shortlists = *get_transfer_manager()->shortlist_manager();
    DATABASE_TABLES& t = database_tables();
    std::vector<const STAFF*> players;
    for (const STAFF& person : t.staff.counted())
        if (t.players.get(person.player) && t.clubs.get(person.club)) players.push_back(&person);
    const std::vector<std::int32_t>& clubs = game_state().clubs_by_reputation;
    if (players.empty() || clubs.size() < 20) return state.SkipWithError("no players");
    std::size_t i = 0;
    double sum = 0;
    for (auto _ : state) {
        const STAFF& person = *players[i % players.size()];
        const CLUB& club = t.clubs[clubs[i % 20]];
        std::int32_t reasons = 0;
        sum += shortlists.rate_player_for_club(person, club, 1, 0, 2, &reasons);
        benchmark::DoNotOptimize(reasons);
        ++i;
    }
    state.counters["mean_rating"] = i ? sum / static_cast<double>(i) : 0.0;
}
BENCHMARK(rate_player_for_club)->Unit(benchmark::kMicrosecond);

// The pre-game pass again over the made game: every club assessed, the starting wages and values, the first
// shortlists (the live plans and the shortlisted pairs reported).
void create_initial_shortlists(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    SHORTLIST_MANAGER& shortlists = *get_transfer_manager()->shortlist_manager();
    for (auto _ : state) shortlists.create_initial_shortlists();
    std::size_t live = 0;
    for (const CLUB_PLAN& plan : shortlists.plans()) live += plan.state == 1;
    state.counters["live_plans"] = static_cast<double>(live);
    state.counters["pairs"] = static_cast<double>(shortlists.by_person().size());
}
BENCHMARK(create_initial_shortlists)->Unit(benchmark::kMillisecond)->Iterations(1);

// One computer club's morning renewal of its plan, the best-known clubs in turn.
void update_club(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    SHORTLIST_MANAGER& shortlists = *get_transfer_manager()->shortlist_manager();
    const std::vector<std::int32_t>& clubs = game_state().clubs_by_reputation;
    if (clubs.size() < 50) return state.SkipWithError("no clubs");
    std::size_t i = 0;
    for (auto _ : state) shortlists.update_club(clubs[i++ % 50]);
}
BENCHMARK(update_club)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

using bench::SPREAD;
using bench::spread_of;
using bench::WATCHED_DEALS;
using bench::WATCHED_FINANCES;

// The press's rumours and reactions to completed moves over the days played: rumours heard (those of the first
// day apart, and those dropped as the player signed), reported (and a day), a leading-division club's share in
// a season, those followed within 60 days by a move to a named club, the not-for-sale closes, the moves reacted
// to, the stories they made and the grievance bits they set.
void count_press_figures(benchmark::State& run, int days)
{
    const MEDIA* media = get_media();
    if (!media) return;
    DATABASE_TABLES& t = database_tables();
    const MEDIA::TALLY& tally = media->tally();
    run.counters["rumours_reported"] = static_cast<double>(tally.rumours_reported);
    run.counters["rumours_a_day"] = static_cast<double>(tally.rumours_reported) / days;
    run.counters["rumours_abandoned"] = static_cast<double>(tally.rumours_abandoned);
    run.counters["rumours_heard"] = static_cast<double>(tally.rumours_heard);
    run.counters["rumours_heard_at_start"] = static_cast<double>(tally.rumours_heard_at_start);
    run.counters["rumours_dropped_signed"] = static_cast<double>(tally.rumours_dropped_signed);
    run.counters["rumours_aged_unreported"] = static_cast<double>(tally.rumours_aged_unreported);
    run.counters["rumours_followed"] = static_cast<double>(tally.rumours_followed);
    run.counters["not_for_sale_closes"] = static_cast<double>(tally.not_for_sale_closes);
    run.counters["transfers_reacted"] = static_cast<double>(tally.transfers_reacted);
    run.counters["signing_stories"] = static_cast<double>(tally.signing_stories);
    run.counters["unrest_stories"] = static_cast<double>(tally.unrest_stories);
    for (const auto& [bits, set] : tally.transfer_grievances) run.counters["grievance_" + std::to_string(bits)] = static_cast<double>(set);
    std::int64_t named = 0;
    int leading = 0;
    for (CLUB& club : t.clubs.counted()) {
        const CLUB_COMP* comp = t.comps.get(club.division);
        if (!comp || !club_is_in_playable_league(&club) || comp->reputation < 15) continue;
        ++leading;
        if (const auto at = tally.rumours_by_club.find(club.id); at != tally.rumours_by_club.end()) named += at->second;
    }
    run.counters["rumours_a_leading_club"] = leading > 0 ? static_cast<double>(named) / leading * 365.0 / days : 0.0;
}


// A season of every playable nation, set beside the real market: moves a club and season by the receiving and
// the giving club's division (bought, free, loans), fees and new signings' wages by division, squad sizes (the
// whole professional staff at the season's end and at its start, a parent and its B club together as the squad
// rule counts them, and the first-team group: key, first-team, rotation and backup players), the non-EU players
// a club holds as its nation's rules count them (median and largest, at the start and at the end), loans
// by nation. Counters for the world and the press's rumours (reported, a day, a leading-division club and season,
// followed within 60 days by a move to a named club, not-for-sale closes, the grievance bits completed moves
// set); the tables in tactivo_transfer_season_<seed>.txt of the temporary folder. The argument is the game's
// seed. The invariant checker is left out (a season of every nation with it takes the better part of an hour);
// the `-check` runs cover the rules.
void transfer_season(benchmark::State& run)
{
    for (auto _ : run) {
        run.PauseTiming();
        if (!bench::new_game("tactivo_bench_transfer_season", static_cast<std::int32_t>(run.range(0)), [](const NATION&) { return true; })) {
            run.SkipWithError("the game could not be made");
            break;
        }
        day_road_state().next_stop_date = game_state().today;
        WATCHED_FINANCES watched(service<FINANCE_SERVICES>());
        const FINANCE_SERVICES* game_finances = install_service<FINANCE_SERVICES>(&watched);
        WATCHED_DEALS deals(service<DEAL_VERDICT_CALLS>(), watched);
        const DEAL_VERDICT_CALLS* game_deals = install_service<DEAL_VERDICT_CALLS>(&deals);
        // Squads at the start, to set beside the season's end.
        std::map<std::int32_t, int> squads_at_start, non_eu_at_start;
        for (CLUB& club : database_tables().clubs.counted()) {
            squads_at_start[club.id] = count_club_squad_players(&club, 0, 0);
            non_eu_at_start[club.id] = count_squad(club, squad_non_eu);
        }
        run.ResumeTiming();
        UNATTENDED_RUN days;
        days.days = 365;
        run_unattended(days);
        run.PauseTiming();
        install_service<DEAL_VERDICT_CALLS>(game_deals);
        install_service<FINANCE_SERVICES>(game_finances);
        run.counters["fee_payments"] = watched.payments;
        run.counters["sound_clubs_pushed_below_zero"] = watched.sound_pushed_below_zero;
        run.counters["payments_above_available"] = watched.above_available;
        run.counters["later_payments_above_available"] = watched.later_above_available;
        for (const auto& [kind, count] : watched.later_by_kind) run.counters["later_above_available_" + kind.substr(0, kind.find(' '))] = count;
        run.counters["purchases_paid"] = deals.purchases;
        run.counters["purchases_above_available"] = deals.above_available;
        run.counters["purchases_above_1_1_available"] = deals.above_the_margin;

        DATABASE_TABLES& t = database_tables();
        const TRANSFER_MANAGER* market = get_transfer_manager();
        if (!market) break;
        struct DIVISION {
            int clubs = 0;
            int bought_in = 0, free_in = 0, loans_in = 0, out = 0;
            std::vector<double> fees, wages, squads, squads_at_start, first_teams, non_eu, non_eu_at_start;
        };
        std::map<std::int32_t, DIVISION> divisions;
        std::map<std::int32_t, int> loans_by_nation, moves_by_nation;
        const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
        for (CLUB& club : t.clubs.counted()) {
            if (!t.comps.get(club.division) || !club_is_in_playable_league(&club)) continue;
            DIVISION& d = divisions[club.division];
            ++d.clubs;
            d.squads.push_back(count_club_squad_players(&club, 0, 0));
            d.squads_at_start.push_back(squads_at_start[club.id]);
            d.non_eu.push_back(count_squad(club, squad_non_eu));
            d.non_eu_at_start.push_back(non_eu_at_start[club.id]);
            // The first-team group: the squad players the club holds as key, first-team, rotation or backup
            // players (its prospects, youngsters and those not needed left out).
            int first_team = 0;
            for (const RECORD_LINK link : squad_links(club))
                if (const STAFF* person = t.staff.get(link))
                    if (const STAFF_CONTRACT* contract = contracts.get_contract_with_club(*person, club)) {
                        const int status = contract->get_squad_status();
                        first_team += status >= 1 && status <= 4 ? 1 : 0;
                    }
            d.first_teams.push_back(first_team);
        }
        int bought = 0, free_moves = 0, loans = 0, released = 0, from_no_club = 0;
        std::int64_t money = 0;
        for (const PAST_TRANSFER& move : market->past_transfers()) {
            const CLUB* to = t.clubs.get(move.to_club);
            const CLUB* from = t.clubs.get(move.from_club);
            if (from)
                if (const auto at = divisions.find(from->division); at != divisions.end() && move.kind != past_transfer_staff_move) ++at->second.out;
            if (move.kind == past_transfer_released) ++released;
            if (!to || move.kind == past_transfer_released || move.kind == past_transfer_staff_move) continue;
            ++moves_by_nation[to->nation];
            if (!from && move.kind != past_transfer_loan) ++from_no_club;
            const auto at = divisions.find(to->division);
            DIVISION* d = at != divisions.end() ? &at->second : nullptr;
            if (move.kind == past_transfer_loan) {
                ++loans;
                ++loans_by_nation[to->nation];
                if (d) ++d->loans_in;
                continue;
            }
            if (move.fee > 0) {
                ++bought;
                money += move.fee;
                if (d) {
                    ++d->bought_in;
                    d->fees.push_back(move.fee);
                }
            } else {
                ++free_moves;
                if (d) ++d->free_in;
            }
            const STAFF* person = t.staff.get(move.person);
            const STAFF_CONTRACT* contract = person ? contracts.get_contract(*person) : nullptr;
            if (d && contract && contract->club == move.to_club) d->wages.push_back(contract->wage);
        }
        run.counters["bought"] = bought;
        run.counters["free_moves"] = free_moves;
        run.counters["loans"] = loans;
        run.counters["released"] = released;
        run.counters["signed_from_no_club"] = from_no_club;
        run.counters["fees_millions"] = static_cast<double>(money) / 1e6;
        count_press_figures(run, 365);
        // Beside the scratch folder, which the next seed's game empties.
        const std::string table = "tactivo_transfer_season_" + std::to_string(run.range(0)) + ".txt";
        if (std::FILE* out = std::fopen((std::filesystem::temp_directory_path() / table).string().c_str(), "w")) {
            std::fprintf(out, "%-34s %5s %6s %6s %6s %6s | %9s %9s %9s | %7s %7s %7s | %4s %4s | %5s %5s %5s | %5s %5s %5s %5s\n",
                         "division (a club and season)", "clubs", "bought", "free", "loans", "out", "fee med", "fee p90", "fee top",
                         "wage md", "wage 90", "wage tp", "sqmd", "sqmx", "st md", "ft md", "ft mx", "ne st", "ne sx", "ne md", "ne mx");
            for (const auto& [id, d] : divisions) {
                const CLUB_COMP* comp = t.comps.get(id);
                const double n = d.clubs > 0 ? d.clubs : 1;
                const SPREAD fee = spread_of(d.fees), wage = spread_of(d.wages), squad = spread_of(d.squads);
                const SPREAD start = spread_of(d.squads_at_start), first_team = spread_of(d.first_teams);
                const SPREAD non_eu = spread_of(d.non_eu), non_eu_start = spread_of(d.non_eu_at_start);
                std::fprintf(out,
                             "%-34.34s %5d %6.2f %6.2f %6.2f %6.2f | %9.0f %9.0f %9.0f | %7.0f %7.0f %7.0f | %4.0f %4.0f | %5.0f %5.0f %5.0f | %5.0f %5.0f %5.0f "
                             "%5.0f\n",
                             comp ? comp->name : "?", d.clubs, d.bought_in / n, d.free_in / n, d.loans_in / n, d.out / n, fee.median,
                             fee.p90, fee.top, wage.median, wage.p90, wage.top, squad.median, squad.top, start.median, first_team.median,
                             first_team.top, non_eu_start.median, non_eu_start.top, non_eu.median, non_eu.top);
            }
            std::fprintf(out, "\nloans and all moves in, by the receiving club's nation\n");
            for (const auto& [nation, moves] : moves_by_nation) {
                const NATION* n = t.nations.get(nation);
                std::fprintf(out, "%-24.24s moves %5d loans %4d\n", n ? n->name : "?", moves, loans_by_nation[nation]);
            }
            std::fprintf(out, "\npurchases above the buyer's available balance at completion\n%-28s %-24s %10s %10s %10s %11s %3s %3s %3s\n",
                         "division", "buyer", "value", "fee", "available", "balance", "mon", "co", "dk");
            for (const std::string& line : deals.listed) std::fprintf(out, "%s\n", line.c_str());
            std::fprintf(out, "\npayments that took a sound club below zero\n%-28s %-24s %10s %11s %10s %s\n", "division", "club", "amount",
                         "balance", "available", "payment");
            for (const std::string& line : watched.pushed_below_zero) std::fprintf(out, "%s\n", line.c_str());
            std::fclose(out);
        }
        run.ResumeTiming();
    }
    clean_up_game(0);
}
BENCHMARK(transfer_season)->Arg(1234)->Arg(77)->Arg(99)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

namespace {

int sweep_reports = 0;
void count_report(const char*, const char*) { ++sweep_reports; }

// While alive, the error reports are counted (in `sweep_reports`, from 0) instead of shown.
class COUNTED_REPORTS {
public:
    COUNTED_REPORTS() : before_(get_error_report_hooks())
    {
        ERROR_REPORT_HOOKS counting = before_;
        counting.message_box = &count_report;
        set_error_report_hooks(counting);
        sweep_reports = 0;
    }
    ~COUNTED_REPORTS() { set_error_report_hooks(before_); }
    COUNTED_REPORTS(const COUNTED_REPORTS&) = delete;
    COUNTED_REPORTS& operator=(const COUNTED_REPORTS&) = delete;

private:
    ERROR_REPORT_HOOKS before_;
};

// A new game of every playable nation (the seed is the run's argument) with three human managers seated by the
// game, at work or on holiday, and the computer clubs bidding; false (the run marked) when it could not be made.
bool world_with_three_humans(benchmark::State& run, const char* folder, int on_holiday)
{
    if (!bench::new_game(folder, static_cast<std::int32_t>(run.range(0)), [](const NATION&) { return true; }) ||
        !seat_automatic_manager(on_holiday) || !seat_automatic_manager(on_holiday) || !seat_automatic_manager(on_holiday)) {
        run.SkipWithError("the game could not be made");
        return false;
    }
    day_road_state().next_stop_date = game_state().today;
    day_road_state().computer_transfers_enabled = 1;
    return true;
}

// The days played with every rule checked after each; the broken rules.
int checked_days(int count)
{
    UNATTENDED_RUN days;
    days.days = count;
    days.check = true;
    return run_unattended(days);
}

// Items rendered, headline and body, for a reader: the texts made, those that failed and those that came out empty.
struct RENDERED {
    int rendered = 0, failed = 0, empty = 0;
    void render(const NEWS_ITEM& item, const STAFF& reader)
    {
        for (int mode = 0; mode < 2; ++mode) {
            COMP_TEXT text;
            if (!item.get_text(&reader, &text, mode)) ++failed;
            else if (!text.text() || !*text.text()) ++empty;
            else ++rendered;
        }
    }
    // The counters of a rendering after checked days: the texts, the error reports in play and in rendering, the
    // broken rules.
    void report(benchmark::State& run, int reports_in_play, int broken) const
    {
        run.counters["texts_rendered"] = rendered;
        run.counters["texts_failed"] = failed;
        run.counters["texts_empty"] = empty;
        run.counters["reports_in_play"] = reports_in_play;
        run.counters["reports_rendering"] = sweep_reports - reports_in_play;
        run.counters["broken_rules"] = broken;
    }
};

// A season of the England game with one human manager at work (not on holiday) at a top-division club: the
// first seed from the argument on whose drawn club plays in the leading English division. The transfer news he
// receives, each item once, counted by type (counters type_NNNN) while he holds the job, every rule checked each
// day; the seed used, the days he held the job and the broken rules. The press's rumours (4028), sale unrest (3044)
// and signing celebrations (3045) among them are rendered for him at the end, headline and body.
void transfer_news_season(benchmark::State& run)
{
    for (auto _ : run) {
        run.PauseTiming();
        DATABASE_TABLES& t = database_tables();
        const STAFF* human = nullptr;
        const CLUB* club = nullptr;
        std::int32_t seed = static_cast<std::int32_t>(run.range(0));
        for (int tries = 0; tries < 60 && !club; ++tries, ++seed) {
            if (!bench::new_game("tactivo_bench_transfer_news_season", seed, [](const NATION& nation) { return nation.id == ENGLAND; }) ||
                !seat_automatic_manager(0))
                break;
            human = nullptr;
            for (std::int32_t id = std::max(0, t.staff.count - human_slot_count); id < t.staff.count; ++id)
                if (const STAFF& person = t.staff.records[static_cast<std::size_t>(id)]; person.kind == 1 && t.clubs.get(person.club))
                    human = &person;
            std::int32_t leading = -1, best = -1;
            for (CLUB& other : t.clubs.counted()) {
                const CLUB_COMP* comp = t.comps.get(other.division);
                if (other.nation == ENGLAND && comp && club_is_in_playable_league(&other) && comp->reputation > best)
                    best = comp->reputation, leading = comp->id;
            }
            const CLUB* drawn = human ? t.clubs.get(human->club) : nullptr;
            if (drawn && drawn->division == leading) club = drawn;
        }
        if (!club) {
            run.SkipWithError("no game with the human at a top-division club");
            break;
        }
        day_road_state().next_stop_date = game_state().today;
        const std::int32_t human_id = human->id, club_id = club->id;
        std::set<std::int32_t> seen;
        std::map<std::int32_t, int> types;
        std::vector<NEWS_ITEM> press;
        int broken = 0, days_at_club = 0;
        COUNTED_REPORTS reports;
        run.ResumeTiming();
        for (int day = 0; day < 365; ++day) {
            UNATTENDED_RUN one;
            one.days = 1;
            one.check = true;
            broken += run_unattended(one);
            const NEWS* news = get_news();
            human = t.staff.get(human_id);
            if (!news || !human || human->club != club_id) continue;
            ++days_at_club;
            for (const NEWS_ITEM& item : news->get_items(human, 0)) {
                const bool transfer = (item.type_id >= 4000 && item.type_id <= 4035) || item.type_id == 3020 || item.type_id == 3011;
                const bool from_press = item.type_id == 4028 || item.type_id == 3044 || item.type_id == 3045;
                if ((transfer || from_press) && seen.insert(item.item_id).second) {
                    ++types[item.type_id];
                    if (from_press) press.push_back(item);
                }
            }
        }
        run.PauseTiming();
        // The press's items about transfers he received, rendered for him.
        const int reports_in_play = sweep_reports;
        RENDERED texts;
        if (const STAFF* reader = t.staff.get(human_id)) {
            const HUMAN_MANAGER_SERVICES& seats = service<HUMAN_MANAGER_SERVICES>();
            const STAFF* at_screen = seats.current_human_manager();
            seats.set_current_human_manager(reader);
            for (const NEWS_ITEM& item : press) texts.render(item, *reader);
            seats.set_current_human_manager(at_screen);
        }
        texts.report(run, reports_in_play, broken);
        for (const auto& [type, count] : types) run.counters["type_" + std::to_string(type)] = count;
        run.counters["seed"] = seed - 1;
        run.counters["club"] = club_id;
        run.counters["days_at_the_club"] = days_at_club;
        run.ResumeTiming();
    }
    clean_up_game(0);
}
BENCHMARK(transfer_news_season)->Arg(1234)->Arg(77)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every stored transfer item of three human managers rendered, headline and body, after 120 days of every
// playable nation with the computer clubs bidding and every rule checked each day: the items rendered, those
// that failed or came out empty, the error reports the run and the rendering made, and the broken rules. The
// argument is the game's seed.
void transfer_news_render_sweep(benchmark::State& run)
{
    for (auto _ : run) {
        run.PauseTiming();
        if (!world_with_three_humans(run, "tactivo_bench_transfer_news_sweep", 0)) break;
        COUNTED_REPORTS reports;
        run.ResumeTiming();
        const int broken = checked_days(120);
        run.PauseTiming();
        const int reports_in_play = sweep_reports;
        const DATABASE_TABLES& t = database_tables();
        const NEWS* news = get_news();
        int humans = 0;
        RENDERED texts;
        std::map<std::int32_t, int> types;
        // The human managers: the people of the last slots seated as managers.
        for (std::int32_t id = std::max(0, t.staff.count - human_slot_count); id < t.staff.count; ++id) {
            const STAFF& person = t.staff.records[static_cast<std::size_t>(id)];
            if (person.kind != 1 || !t.clubs.get(person.club) || !news) continue;
            ++humans;
            for (const NEWS_ITEM& item : news->get_items(&person, 0)) {
                const bool transfer = (item.type_id >= 4000 && item.type_id <= 4035) || item.type_id == 3020 || item.type_id == 3011;
                if (!transfer) continue;
                ++types[item.type_id];
                texts.render(item, person);
            }
        }
        run.counters["humans"] = humans;
        texts.report(run, reports_in_play, broken);
        for (const auto& [type, count] : types) run.counters["type_" + std::to_string(type)] = count;
        run.ResumeTiming();
    }
    clean_up_game(0);
}
BENCHMARK(transfer_news_render_sweep)->Arg(1234)->Unit(benchmark::kMillisecond)->Iterations(1);

// A season of every playable nation with three human managers seated by the game (on holiday, so they keep their
// clubs), the computer clubs bidding and every rule checked each day: the press's rumour and reaction figures,
// then every stored rumour (4028), sale unrest (3044) and signing celebration (3045) item of the three rendered,
// headline and body, for each of them as the reader. The texts rendered, those that failed or came out empty,
// the error reports of the run and of the rendering, and the broken rules. The argument is the game's seed.
void rumour_season(benchmark::State& run)
{
    for (auto _ : run) {
        run.PauseTiming();
        if (!world_with_three_humans(run, "tactivo_bench_rumour_season", 1)) break;
        COUNTED_REPORTS reports;
        run.ResumeTiming();
        const int broken = checked_days(365);
        run.PauseTiming();
        const int reports_in_play = sweep_reports;
        count_press_figures(run, 365);
        const DATABASE_TABLES& t = database_tables();
        const NEWS* news = get_news();
        std::vector<const STAFF*> humans;
        for (std::int32_t id = std::max(0, t.staff.count - human_slot_count); id < t.staff.count; ++id) {
            const STAFF& person = t.staff.records[static_cast<std::size_t>(id)];
            if (person.kind == 1 && t.clubs.get(person.club)) humans.push_back(&person);
        }
        std::vector<NEWS_ITEM> items;
        std::set<std::int32_t> seen;
        std::map<std::int32_t, int> types;
        for (const STAFF* holder : humans)
            for (const NEWS_ITEM& item : news ? news->get_items(holder, 0) : std::vector<NEWS_ITEM>{})
                if ((item.type_id == 4028 || item.type_id == 3044 || item.type_id == 3045) && seen.insert(item.item_id).second) {
                    items.push_back(item);
                    ++types[item.type_id];
                }
        const HUMAN_MANAGER_SERVICES& seats = service<HUMAN_MANAGER_SERVICES>();
        const STAFF* at_screen = seats.current_human_manager();
        RENDERED texts;
        for (const STAFF* reader : humans) {
            seats.set_current_human_manager(reader);
            for (const NEWS_ITEM& item : items) texts.render(item, *reader);
        }
        seats.set_current_human_manager(at_screen);
        run.counters["humans"] = static_cast<double>(humans.size());
        texts.report(run, reports_in_play, broken);
        for (const auto& [type, count] : types) run.counters["stored_" + std::to_string(type)] = count;
        run.ResumeTiming();
    }
    clean_up_game(0);
}
BENCHMARK(rumour_season)->Arg(1234)->Arg(77)->Arg(99)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
