// The market's figures over a season: a new game of every playable nation (no human manager, the computer clubs
// bidding as in the game) played 365 days unattended, then the world's own records read and set out by nation and
// division in pounds: the moves a club and season (arrivals bought, free and on loan; departures sold, free and
// loaned out; releases) from the past transfers, the fees' spread, the new signings' weekly wages from their
// contracts on the day they signed, the squad sizes (at the start, the middle and the end, and the largest a club
// held on any day), the press's rumours (reported a day, naming a club of the division, followed within 60 days by
// the player's move to a club they named, the not-for-sale closes, the grievance and upset bits completed moves
// set), and the money: purchases above the funds the buyer's last decision saw and above its funds at completion,
// sound clubs a fee payment took below zero. The money is watched through the finances' and the boards' seams,
// whose calls pass straight on. The arguments: the game's seed, and 1 to watch (0 plays the season bare, for
// setting its save beside a watched run's: the summary line ends in the save's checksum). The table goes to the
// standard output and, every division with it, to tactivo_market_figures_<seed>.txt in the temporary folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_game.h"
#include "bench/market_watch.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/award/records/hall_of_fame.h"
#include "code/database/records/competition_records.h"
#include "code/media/media.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/scouting.h"
#include "code/transfer/shortlist_manager.h"
#include "code/shell/game_session.h"

namespace {

using bench::SPREAD;
using bench::spread_of;

// The season's figures of one division: the clubs that began the season in it.
struct DIVISION_FIGURES {
    std::int32_t id = -1;
    std::int32_t nation = -1;
    int reputation = 0;
    int clubs = 0;
    int bought = 0, free_in = 0, loans_in = 0;
    int free_agents_in = 0;  // of the free arrivals, those from no club (a free agent's contract through the market)
    int sold = 0, free_out = 0, loans_out = 0, released = 0;
    std::vector<double> fees, wages;
    std::vector<double> squads_at_start, squads_midway, squads_at_end, squads_most;
    // The clubs with a reserve side of their own (a B club): the squads at the start as the squad rule counts
    // them (the two sides together, as in the columns) and the club's own side alone.
    std::vector<double> paired_at_start, alone_at_start;
    std::int64_t rumours_naming = 0;  // reported rumours naming one of its clubs (a name counted once)
    // Club changes the market's records do not hold: arrivals from no club (a free agent's contract), new
    // players (his player record new: youth, rebirths), from another club (loans ending); departures to no club.
    int unrecorded_free_in = 0, new_players = 0, unrecorded_from_club = 0, unrecorded_out = 0;
    // The way to a purchase: club-days with a live plan, and the plans' player places (not loans) on those days
    // open (no holder), with a target, with an offer; the offers its clubs made (bids and loan offers) and those
    // that ended in the move.
    std::int64_t live_days = 0, place_days = 0, open_place_days = 0, target_place_days = 0, offer_place_days = 0;
    std::int64_t waiting_by_need[4] = {0, 0, 0, 0}, full_days = 0;
    int bids = 0, bids_done = 0, loan_offers = 0, loan_offers_done = 0;
};

// A reported rumour as the press kept it, and whether the player then moved to a club it named.
struct REPORT_SEEN {
    std::int32_t player;
    DATE day;
    std::int32_t clubs[5];
};

// A paid move among the season's largest, with the signing's weekly wage (-1 not read).
struct LARGEST_FEE {
    PAST_TRANSFER move;
    double wage;
};

// The past transfers that are moves of a player between clubs or to a club (the staff moves apart).
bool counted_move(std::uint8_t kind)
{
    return kind != past_transfer_staff_move;
}

std::string pounds(double amount)
{
    char text[32];
    if (amount >= 1e6) std::snprintf(text, sizeof text, "%.2fm", amount / 1e6);
    else if (amount >= 1e3) std::snprintf(text, sizeof text, "%.0fk", amount / 1e3);
    else std::snprintf(text, sizeof text, "%.0f", amount);
    return text;
}

double share(std::size_t part, std::size_t whole)
{
    return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

// What the watching collects day by day: the wage each signing signed for, the squads, the reports.
struct SEASON_WATCH {
    std::map<std::int32_t, std::int32_t> start_division;  // club -> the division it began the season in
    std::map<std::int32_t, int> squad_at_start, squad_midway, squad_most;
    std::map<std::int32_t, int> alone_at_start;  // a parent of a B club: its own side's squad players
    // (person, club, day) of a signing -> his weekly wage with the club that day (-1: no contract with it)
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::int32_t> signed_wage;
    std::vector<REPORT_SEEN> reports;
    DATE last_report_day = DATE::DATE_from_day_of_year(0, 1900);
    int day = 0;

    // Each person's club and player record at the end of the last day, and every change of a player's club
    // seen from one day's end to the next (new_player: his player record is not the one he had).
    struct HELD {
        std::int32_t club = -1;
        std::int32_t player = -1;
    };
    std::vector<HELD> held;
    struct CLUB_CHANGE {
        std::int32_t person, from, to;
        DATE day;
        bool new_player;
        std::int32_t wage;  // his weekly wage with the club he joined, that day (-1 none)
    };
    std::vector<CLUB_CHANGE> changes;

    void take_census(bool note)
    {
        DATABASE_TABLES& t = database_tables();
        const std::size_t count = static_cast<std::size_t>(std::max(t.staff.count, 0));
        if (held.size() < count) held.resize(count);
        const DATE today = game_state().today;
        const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
        for (std::size_t i = 0; i < count; ++i) {
            const STAFF& person = t.staff.records[i];
            const HELD now{t.clubs.get(person.club) ? std::int32_t{person.club} : -1, t.players.get(person.player) ? std::int32_t{person.player} : -1};
            HELD& before = held[i];
            if (note && now.club != before.club && (now.player >= 0 || before.player >= 0)) {
                const STAFF_CONTRACT* contract = now.club >= 0 ? contracts.get_contract(person) : nullptr;
                const std::int32_t wage = contract && contract->club == now.club ? std::int32_t{contract->wage} : -1;
                changes.push_back({static_cast<std::int32_t>(i), before.club, now.club, today, now.player != before.player, wage});
            }
            before = now;
        }
    }

    // Every offer seen open at a day's end (its buyer, player and kind), with the day it was first and last seen
    // and its state then; and each club's plan's places summed over the days.
    struct OFFER_SEEN {
        std::int32_t buyer, player;
        std::uint8_t type, job;
        DATE first;
        int last_day;
        std::uint8_t last_state;
    };
    std::vector<OFFER_SEEN> offers;
    std::map<std::tuple<std::int32_t, std::int32_t, std::uint8_t>, std::size_t> offer_at;
    struct PLACE_DAYS {
        std::int64_t live = 0, places = 0, open = 0, targeted = 0, offered = 0;
        // Targets of another club waiting for a bid (no offer yet), by their place's need against the club's side
        // of the daily bid draw (twice its reputation and 1,000): below a tenth, a tenth to a half, a half to
        // the whole, above; and the days the club held 50 squad players or more (no bid for a player place).
        std::int64_t waiting_by_need[4] = {0, 0, 0, 0};
        std::int64_t full_days = 0;
    };
    std::map<std::int32_t, PLACE_DAYS> place_days;

    void note_offers_and_places()
    {
        const TRANSFER_MANAGER* market = get_transfer_manager();
        if (!market) return;
        for (std::int32_t i = 0; i < market->offer_capacity(); ++i) {
            const TRANSFER_OFFER* offer = market->get_offer_slot(i);
            if (!offer || offer->index != i) continue;
            const auto key = std::make_tuple(std::int32_t{offer->buying_club}, std::int32_t{offer->player}, std::uint8_t{offer->type});
            const auto at = offer_at.find(key);
            if (at != offer_at.end() && offers[at->second].last_day >= day - 1) {
                offers[at->second].last_day = day;
                offers[at->second].last_state = offer->state;
                continue;
            }
            offer_at[key] = offers.size();
            offers.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), offer->job, game_state().today, day, offer->state});
        }
        const SHORTLIST_MANAGER* shortlists = market->shortlist_manager();
        if (!shortlists) return;
        const std::vector<CLUB_PLAN>& plans = shortlists->plans();
        for (const auto& [club, division] : start_division) {
            if (club < 0 || static_cast<std::size_t>(club) >= plans.size() || plans[static_cast<std::size_t>(club)].state != 1) continue;
            PLACE_DAYS& days = place_days[club];
            ++days.live;
            const CLUB* record = database_tables().clubs.get(club);
            const double draw = record ? 2.0 * record->reputation + 1000 : 1000;
            for (const SHORTLIST_ENTRY place : plans[static_cast<std::size_t>(club)].places) {
                if (place.kind != 11 || is_loan_place(place)) continue;
                ++days.places;
                days.open += place.holder < 0;
                days.targeted += place.target >= 0;
                days.offered += place.offer >= 0;
                const STAFF* target = database_tables().staff.get(place.target);
                if (!target || place.offer >= 0 || target->club == club) continue;
                const double need = place.need / draw;
                ++days.waiting_by_need[need < 0.1 ? 0 : need < 0.5 ? 1 : need < 1 ? 2 : 3];
            }
        }
    }

    // The richest clubs as the season began (reputation 9,000 or more): balance, available funds, squad and the
    // player standard their searches measure places against, and the standard before the squad's shortfall.
    struct FUNDS_SEEN {
        std::int32_t club;
        std::int64_t balance, available;
        int squad;
        std::int32_t standard, full_standard;
    };
    std::vector<FUNDS_SEEN> leading_funds;

    void note_start()
    {
        take_census(false);
        const FINANCE_SERVICES& finances = service<FINANCE_SERVICES>();
        for (CLUB& club : database_tables().clubs.counted()) {
            if (!database_tables().comps.get(club.division) || !club_is_in_playable_league(&club)) continue;
            start_division[club.id] = club.division;
            squad_at_start[club.id] = squad_most[club.id] = count_club_squad_players(&club, 0, 0);
            std::int64_t balance = 0;
            if (club.reputation >= 9000 && finances.get_balance(club, &balance)) {
                const SCOUTING_SERVICES& scouting = service<SCOUTING_SERVICES>();
                std::int32_t level = 0;
                const std::int32_t standard = scouting.get_club_player_standard(club, &level, nullptr);
                const std::int16_t base = static_cast<std::int16_t>(level);
                leading_funds.push_back({club.id, balance, finances.get_available_balance(club, nullptr), squad_at_start[club.id], standard,
                                         scouting.get_club_player_standard(club, nullptr, &base)});
            }
            int is_parent = 0;
            if (get_affiliated_club(&club, &is_parent, 0) && is_parent) {
                int alone = 0;
                for (std::size_t at = 0; at < std::size(club.squad); ++at) alone += database_tables().staff.get(club.squad[at]) ? 1 : 0;
                alone_at_start[club.id] = alone;
            }
        }
    }

    void note_day()
    {
        ++day;
        take_census(true);
        note_offers_and_places();
        DATABASE_TABLES& t = database_tables();
        for (auto& [id, most] : squad_most) {
            const int squad = count_club_squad_players(t.clubs.get(id), 0, 0);
            most = std::max(most, squad);
            if (squad >= 50) ++place_days[id].full_days;
            if (day == 183) squad_midway[id] = squad;
        }
        // The day's signings, from the end of the list back to the first of an earlier day.
        if (const TRANSFER_MANAGER* market = get_transfer_manager()) {
            const std::vector<PAST_TRANSFER>& moves = market->past_transfers();
            const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
            const DATE today = game_state().today;
            for (auto at = moves.rbegin(); at != moves.rend(); ++at) {
                const PAST_TRANSFER move = *at;
                const DATE date = move.date;
                if (today.days_since(date) > 2) break;
                if (move.to_club < 0 || move.kind == past_transfer_loan || !counted_move(move.kind)) continue;
                const auto key = std::make_tuple(move.person, move.to_club, date.days_since(DATE::DATE_from_day_of_year(0, 2000)));
                if (signed_wage.count(key)) continue;
                const STAFF* person = t.staff.get(move.person);
                const STAFF_CONTRACT* contract = person ? contracts.get_contract(*person) : nullptr;
                signed_wage[key] = contract && contract->club == move.to_club ? contract->wage : -1;
            }
        }
        // The press's reports of the day (it keeps the last 60 days').
        if (const MEDIA* media = get_media()) {
            DATE newest = last_report_day;
            for (const MEDIA::TALLY::REPORT& report : media->tally().reports) {
                if (!report.day.is_after(last_report_day)) continue;
                REPORT_SEEN seen{report.player, report.day, {}};
                std::copy(std::begin(report.clubs), std::end(report.clubs), seen.clubs);
                reports.push_back(seen);
                if (report.day.is_after(newest)) newest = report.day;
            }
            last_report_day = newest;
        }
    }
};

// The grievance and upset bits a completed move sets, by name.
const char* bit_name(std::uint32_t bits)
{
    switch (bits) {
    case 0x80: return "upset: criticised";
    case 0x200: return "upset: unsettled";
    case 0x400: return "upset: wants out";
    case 0x800: return "upset: threatened";
    case 0x8000000: return "grievance: press story";
    case 0x20000000: return "grievance: star sold";
    case 0x40000000: return "grievance: young star sold";
    case 0x80000000u: return "grievance: rival signed";
    default: return "other";
    }
}

// The nations the headline table shows and how many of their divisions, top down; the rest go to the file.
struct HEADLINE {
    std::int32_t nation;
    int divisions;
};
std::vector<HEADLINE> headline()
{
    return {{ENGLAND, 5}, {ITALY, 2}, {SPAIN, 2}, {GERMANY, 2}, {FRANCE, 2}};
}

void print_heading(std::FILE* out)
{
    std::fprintf(out, "%-26s %4s | %5s %5s %5s %5s | %5s %5s %5s %5s %5s | %4s %6s %6s %6s %6s %3s %5s %5s %5s\n", "division (a club and season)",
                 "club", "bght", "free", "loan", "in", "sold", "free", "loan", "out", "rels", "fees", "p10", "median", "p90", "top", ">20", "5-15",
                 "<1.5", "free");
}

void print_wage_heading(std::FILE* out)
{
    std::fprintf(out, "%-26s | %4s %6s %6s %6s %6s | %5s %5s %5s %5s %5s | %7s | %5s %5s %5s %5s\n", "division (weekly wages, squads)", "sign",
                 "p10", "median", "p90", "top", "start", "mid", "end", "e.max", "most", "rumours", "nc in", "new", "back", "gone");
}

void print_way_heading(std::FILE* out)
{
    std::fprintf(out, "%-26s | %5s %6s %6s %6s %6s | %6s %6s %6s %6s %6s | %6s %6s %6s %6s\n", "division (the way to a move)", "live", "places",
                 "open", "target", "offer", "wait", "bids", "done", "loans", "done", "<.1", ".1-.5", ".5-1", ">1");
}

std::string division_name(const DIVISION_FIGURES& d);

// The share of the club-days with a live plan; on an average day of a live plan its player places (not loans):
// all of them, open, with a target, with an offer, and the targets of another club waiting for a bid; the player
// offers a club and season and those ended in the move; the waiting targets by their place's need against the
// club's side of the bid draw.
void print_way(std::FILE* out, const DIVISION_FIGURES& d)
{
    const double n = d.clubs > 0 ? d.clubs : 1;
    const double live = d.live_days > 0 ? static_cast<double>(d.live_days) : 1;
    std::int64_t waiting = 0;
    for (const std::int64_t count : d.waiting_by_need) waiting += count;
    std::fprintf(out, "%-26.26s | %4.0f%% %6.2f %6.2f %6.2f %6.2f | %6.2f %6.2f %6.2f %6.2f %6.2f | %5.0f%% %5.0f%% %5.0f%% %5.0f%%\n",
                 division_name(d).c_str(), 100.0 * static_cast<double>(d.live_days) / (n * 365.0), static_cast<double>(d.place_days) / live,
                 static_cast<double>(d.open_place_days) / live,
                 static_cast<double>(d.target_place_days) / live, static_cast<double>(d.offer_place_days) / live,
                 static_cast<double>(waiting) / live, d.bids / n, d.bids_done / n, d.loan_offers / n, d.loan_offers_done / n,
                 share(static_cast<std::size_t>(d.waiting_by_need[0]), static_cast<std::size_t>(waiting)),
                 share(static_cast<std::size_t>(d.waiting_by_need[1]), static_cast<std::size_t>(waiting)),
                 share(static_cast<std::size_t>(d.waiting_by_need[2]), static_cast<std::size_t>(waiting)),
                 share(static_cast<std::size_t>(d.waiting_by_need[3]), static_cast<std::size_t>(waiting)));
}

std::string division_name(const DIVISION_FIGURES& d)
{
    const DATABASE_TABLES& t = database_tables();
    const CLUB_COMP* comp = t.comps.get(d.id);
    const NATION* nation = t.nations.get(d.nation);
    char name[80];
    std::snprintf(name, sizeof name, "%.3s %s", nation ? nation->abbreviation : "?", comp ? comp->name : "world");
    return name;
}

void print_division(std::FILE* out, const DIVISION_FIGURES& d)
{
    const double n = d.clubs > 0 ? d.clubs : 1;
    const SPREAD fee = spread_of(d.fees);
    const std::size_t permanent = d.fees.size() + static_cast<std::size_t>(d.free_in);
    const auto fees_where = [&](auto test) {
        return static_cast<std::size_t>(std::count_if(d.fees.begin(), d.fees.end(), test));
    };
    std::fprintf(out, "%-26.26s %4d | %5.1f %5.1f %5.1f %5.1f | %5.1f %5.1f %5.1f %5.1f %5.1f | %4zu %6s %6s %6s %6s %3zu %4.0f%% %4.0f%% %4.0f%%\n",
                 division_name(d).c_str(), d.clubs, d.bought / n, d.free_in / n, d.loans_in / n, (d.bought + d.free_in + d.loans_in) / n,
                 d.sold / n, d.free_out / n, d.loans_out / n, (d.sold + d.free_out + d.loans_out) / n, d.released / n, d.fees.size(),
                 pounds(fee.p10).c_str(), pounds(fee.median).c_str(), pounds(fee.p90).c_str(), pounds(fee.top).c_str(),
                 fees_where([](double f) { return f > 20e6; }),
                 share(fees_where([](double f) { return f >= 0.5e6 && f <= 15e6; }), d.fees.size()),
                 share(fees_where([](double f) { return f < 1.5e6; }), d.fees.size()), share(static_cast<std::size_t>(d.free_in), permanent));
}

void print_wages(std::FILE* out, const DIVISION_FIGURES& d)
{
    const SPREAD wage = spread_of(d.wages);
    const SPREAD start = spread_of(d.squads_at_start), midway = spread_of(d.squads_midway), end = spread_of(d.squads_at_end);
    const SPREAD most = spread_of(d.squads_most);
    const double n = d.clubs > 0 ? d.clubs : 1;
    std::fprintf(out, "%-26.26s | %4zu %6s %6s %6s %6s | %5.0f %5.0f %5.0f %5.0f %5.0f | %7.1f | %5.1f %5.1f %5.1f %5.1f\n", division_name(d).c_str(),
                 d.wages.size(), pounds(wage.p10).c_str(), pounds(wage.median).c_str(), pounds(wage.p90).c_str(), pounds(wage.top).c_str(),
                 start.median, midway.median, end.median, end.top, most.top, static_cast<double>(d.rumours_naming) / n, d.unrecorded_free_in / n,
                 d.new_players / n, d.unrecorded_from_club / n, d.unrecorded_out / n);
}

// The three tables: their headings and their rows.
struct TABLE {
    void (*heading)(std::FILE*);
    void (*row)(std::FILE*, const DIVISION_FIGURES&);
};
constexpr TABLE tables[] = {{print_heading, print_division}, {print_wage_heading, print_wages}, {print_way_heading, print_way}};

// The whole world's line: every division's figures pooled.
DIVISION_FIGURES pooled(const std::map<std::int32_t, DIVISION_FIGURES>& divisions)
{
    DIVISION_FIGURES world;
    for (const auto& [id, d] : divisions) {
        world.clubs += d.clubs;
        world.bought += d.bought, world.free_in += d.free_in, world.loans_in += d.loans_in;
        world.free_agents_in += d.free_agents_in;
        world.sold += d.sold, world.free_out += d.free_out, world.loans_out += d.loans_out, world.released += d.released;
        const std::pair<std::vector<double>*, const std::vector<double>*> lists[] = {
            {&world.fees, &d.fees},
            {&world.wages, &d.wages},
            {&world.squads_at_start, &d.squads_at_start},
            {&world.squads_midway, &d.squads_midway},
            {&world.squads_at_end, &d.squads_at_end},
            {&world.squads_most, &d.squads_most}};
        for (const auto& [into, from] : lists) into->insert(into->end(), from->begin(), from->end());
        world.rumours_naming += d.rumours_naming;
        world.unrecorded_free_in += d.unrecorded_free_in, world.new_players += d.new_players;
        world.unrecorded_from_club += d.unrecorded_from_club, world.unrecorded_out += d.unrecorded_out;
        world.live_days += d.live_days, world.place_days += d.place_days, world.open_place_days += d.open_place_days;
        world.target_place_days += d.target_place_days, world.offer_place_days += d.offer_place_days;
        world.bids += d.bids, world.bids_done += d.bids_done, world.loan_offers += d.loan_offers;
        world.loan_offers_done += d.loan_offers_done;
        for (int k = 0; k < 4; ++k) world.waiting_by_need[k] += d.waiting_by_need[k];
        world.full_days += d.full_days;
    }
    return world;
}

void market_figures(benchmark::State& run)
{
    set_wall_clock(game_date_clock);
    set_hall_of_fame_clock(game_date_clock);
    const std::int32_t seed = static_cast<std::int32_t>(run.range(0));
    const bool watching = run.range(1) != 0;
    for (auto _ : run) {
        run.PauseTiming();
        if (!bench::new_game("tactivo_bench_market_figures", seed, [](const NATION&) { return true; })) {
            run.SkipWithError("the game could not be made");
            break;
        }
        day_road_state().next_stop_date = game_state().today;
        day_road_state().computer_transfers_enabled = 1;
        const DATE first_day = game_state().today;
        bench::WATCHED_FINANCES watched(service<FINANCE_SERVICES>());
        bench::WATCHED_DEALS deals(service<DEAL_VERDICT_CALLS>(), watched);
        const FINANCE_SERVICES* game_finances = watching ? install_service<FINANCE_SERVICES>(&watched) : nullptr;
        const DEAL_VERDICT_CALLS* game_deals = watching ? install_service<DEAL_VERDICT_CALLS>(&deals) : nullptr;
        SEASON_WATCH season;
        if (watching) season.note_start();
        UNATTENDED_RUN days;
        days.days = 365;
        if (watching)
            days.after_day = [&run, &season, &watched] {
                run.PauseTiming();
                season.note_day();
                watched.note_day_end();
                run.ResumeTiming();
            };
        run.ResumeTiming();
        run_unattended(days);
        run.PauseTiming();
        if (watching) {
            install_service<DEAL_VERDICT_CALLS>(game_deals);
            install_service<FINANCE_SERVICES>(game_finances);
        }
        const std::string summary = game_summary_line();
        const std::string checksum = summary.substr(summary.rfind("save:"));
        std::printf("market_figures seed %d %s: %s\n", seed, watching ? "watched" : "bare", checksum.c_str());
        run.SetLabel(checksum);
        if (!watching) {
            run.ResumeTiming();
            continue;
        }

        DATABASE_TABLES& t = database_tables();
        const TRANSFER_MANAGER* market = get_transfer_manager();
        const MEDIA* media = get_media();
        if (!market || !media) {
            run.SkipWithError("no market or no press");
            break;
        }
        // The divisions as the season began, each club in the division it played the season in.
        std::map<std::int32_t, DIVISION_FIGURES> divisions;
        for (const auto& [club_id, division] : season.start_division) {
            DIVISION_FIGURES& d = divisions[division];
            const CLUB_COMP* comp = t.comps.get(division);
            CLUB* club = t.clubs.get(club_id);
            d.id = division;
            d.nation = comp && t.nations.get(comp->nation) ? comp->nation : club ? club->nation : -1;
            d.reputation = comp ? comp->reputation : 0;
            ++d.clubs;
            d.squads_at_start.push_back(season.squad_at_start[club_id]);
            d.squads_midway.push_back(season.squad_midway[club_id]);
            d.squads_at_end.push_back(club ? count_club_squad_players(club, 0, 0) : 0);
            d.squads_most.push_back(season.squad_most[club_id]);
            if (const auto alone = season.alone_at_start.find(club_id); alone != season.alone_at_start.end()) {
                d.paired_at_start.push_back(season.squad_at_start[club_id]);
                d.alone_at_start.push_back(alone->second);
            }
        }
        const auto division_of = [&](std::int32_t club) -> DIVISION_FIGURES* {
            const auto at = season.start_division.find(club);
            return at == season.start_division.end() ? nullptr : &divisions[at->second];
        };
        // The season's moves, and each player's arrivals for the rumours' follow-up.
        std::map<std::int32_t, std::vector<std::pair<DATE, std::int32_t>>> arrivals;
        int unknown_wages = 0;
        for (const PAST_TRANSFER move : market->past_transfers()) {
            const DATE date = move.date;
            if (date.is_before(first_day) || !counted_move(move.kind)) continue;
            DIVISION_FIGURES* to = division_of(move.to_club);
            DIVISION_FIGURES* from = division_of(move.from_club);
            if (move.kind == past_transfer_released) {
                if (from) ++from->released;
                continue;
            }
            if (move.to_club >= 0) arrivals[move.person].push_back({date, move.to_club});
            if (move.kind == past_transfer_loan) {
                if (to) ++to->loans_in;
                if (from) ++from->loans_out;
                continue;
            }
            const bool paid = move.fee > 0;
            if (to) {
                ++(paid ? to->bought : to->free_in);
                if (!paid && move.from_club < 0) ++to->free_agents_in;
                if (paid) to->fees.push_back(move.fee);
                const auto key = std::make_tuple(move.person, move.to_club, date.days_since(DATE::DATE_from_day_of_year(0, 2000)));
                const auto wage = season.signed_wage.find(key);
                if (wage != season.signed_wage.end() && wage->second >= 0) to->wages.push_back(wage->second);
                else ++unknown_wages;
            }
            if (from) ++(paid ? from->sold : from->free_out);
        }
        // The season's ten largest fees.
        std::vector<LARGEST_FEE> largest;
        for (const PAST_TRANSFER move : market->past_transfers()) {
            if (DATE(move.date).is_before(first_day) || !counted_move(move.kind) || move.kind == past_transfer_released ||
                move.kind == past_transfer_loan || move.fee <= 0)
                continue;
            const auto key = std::make_tuple(move.person, move.to_club, DATE(move.date).days_since(DATE::DATE_from_day_of_year(0, 2000)));
            const auto wage = season.signed_wage.find(key);
            largest.push_back({move, wage != season.signed_wage.end() ? static_cast<double>(wage->second) : -1.0});
        }
        std::stable_sort(largest.begin(), largest.end(), [](const LARGEST_FEE& a, const LARGEST_FEE& b) { return a.move.fee > b.move.fee; });
        if (largest.size() > 10) largest.resize(10);
        // The club changes the census saw that no past transfer of his within a day holds.
        std::map<std::int32_t, std::vector<PAST_TRANSFER>> recorded;
        for (const PAST_TRANSFER move : market->past_transfers())
            if (counted_move(move.kind) && !DATE(move.date).is_before(first_day)) recorded[move.person].push_back(move);
        int census_recorded = 0;
        for (const SEASON_WATCH::CLUB_CHANGE& change : season.changes) {
            bool held = false;
            if (const auto at = recorded.find(change.person); at != recorded.end())
                for (const PAST_TRANSFER move : at->second) {
                    const int apart = change.day.days_since(DATE(move.date));
                    if (apart >= -1 && apart <= 1 && move.to_club == change.to) held = true;
                }
            if (held) {
                ++census_recorded;
                continue;
            }
            if (change.to >= 0) {
                if (DIVISION_FIGURES* to = division_of(change.to)) {
                    if (change.new_player) ++to->new_players;
                    else if (change.from < 0) {
                        ++to->unrecorded_free_in;
                        if (change.wage >= 0) to->wages.push_back(change.wage);
                    }
                    else ++to->unrecorded_from_club;
                }
            } else if (DIVISION_FIGURES* from = division_of(change.from)) {
                ++from->unrecorded_out;
            }
        }
        // The way to a purchase, by the buying club's division.
        for (const auto& [club, days] : season.place_days)
            if (DIVISION_FIGURES* d = division_of(club)) {
                d->live_days += days.live;
                d->place_days += days.places;
                d->open_place_days += days.open;
                d->target_place_days += days.targeted;
                d->offer_place_days += days.offered;
                for (int k = 0; k < 4; ++k) d->waiting_by_need[k] += days.waiting_by_need[k];
                d->full_days += days.full_days;
            }
        std::map<int, int> failed_bids_by_state;
        int failed_moved_elsewhere = 0;
        for (const SEASON_WATCH::OFFER_SEEN& offer : season.offers) {
            bool done = false, elsewhere = false;
            if (const auto at = recorded.find(offer.player); at != recorded.end())
                for (const PAST_TRANSFER move : at->second)
                    if (!DATE(move.date).is_before(offer.first) && move.to_club >= 0)
                        (move.to_club == offer.buyer ? done : elsewhere) = true;
            DIVISION_FIGURES* d = division_of(offer.buyer);
            if (!d || offer.job != 11) continue;
            if (offer.type == 1) {
                ++d->loan_offers;
                d->loan_offers_done += done;
            } else {
                ++d->bids;
                d->bids_done += done;
                if (!done) ++failed_bids_by_state[offer.last_state];
                if (!done && elsewhere) ++failed_moved_elsewhere;
            }
        }
        // The rumours: each report once, its named clubs' divisions, and whether a move followed within 60 days
        // (reports of the last 60 days apart: their 60 days are not over).
        const DATE last_day = game_state().today;
        std::int64_t named = 0, followed = 0, followed_open = 0, decided = 0, open = 0;
        for (const REPORT_SEEN& report : season.reports) {
            std::set<std::int32_t> clubs;
            for (const std::int32_t club : report.clubs)
                if (club >= 0) clubs.insert(club);
            for (const std::int32_t club : clubs) {
                ++named;
                if (DIVISION_FIGURES* d = division_of(club)) ++d->rumours_naming;
            }
            bool moved = false;
            if (const auto at = arrivals.find(report.player); at != arrivals.end())
                for (const auto& [date, club] : at->second) {
                    const int after = date.days_since(report.day);
                    if (after >= 0 && after <= 60 && clubs.count(club)) moved = true;
                }
            if (last_day.days_since(report.day) > 60) ++decided, followed += moved;
            else ++open, followed_open += moved;
        }
        // The headline: the named nations' top divisions and the world.
        std::map<std::int32_t, std::vector<const DIVISION_FIGURES*>> by_nation;
        for (const auto& [id, d] : divisions) by_nation[d.nation].push_back(&d);
        for (auto& [nation, list] : by_nation)
            std::sort(list.begin(), list.end(), [](const DIVISION_FIGURES* a, const DIVISION_FIGURES* b) {
                return a->reputation != b->reputation ? a->reputation > b->reputation : a->id < b->id;
            });
        const DIVISION_FIGURES world = pooled(divisions);
        const MEDIA::TALLY& tally = media->tally();
        int leading_clubs = 0;
        std::int64_t leading_named = 0;
        for (const auto& [nation, list] : by_nation)
            if (!list.empty()) leading_clubs += list.front()->clubs, leading_named += list.front()->rumours_naming;

        const auto write = [&](std::FILE* out, bool every_division) {
            std::fprintf(out, "The market's figures, seed %d, %d days from the game's start (%s); money in pounds\n\n", seed, season.day,
                         checksum.c_str());
            // Each table: the headline divisions, then the world.
            for (const TABLE& table : tables) {
                table.heading(out);
                for (const HEADLINE& row : headline())
                    if (const auto at = by_nation.find(row.nation); at != by_nation.end())
                        for (int k = 0; k < row.divisions && k < static_cast<int>(at->second.size()); ++k) table.row(out, *at->second[k]);
                table.row(out, world);
                std::fprintf(out, "\n");
            }
            std::fprintf(out, "club-days with 50 squad players or more: %lld of %lld\n", static_cast<long long>(world.full_days),
                         static_cast<long long>(world.clubs) * season.day);
            std::fprintf(out, "clubs with a B club, the squads at the start (medians; the squad rule counts the two sides together):");
            for (const HEADLINE& row : headline())
                if (const auto at = by_nation.find(row.nation); at != by_nation.end())
                    for (int k = 0; k < row.divisions && k < static_cast<int>(at->second.size()); ++k)
                        if (const DIVISION_FIGURES& d = *at->second[k]; !d.alone_at_start.empty())
                            std::fprintf(out, " %s %zu of %d, the two %.0f, alone %.0f;", division_name(d).c_str(), d.alone_at_start.size(), d.clubs,
                                         spread_of(d.paired_at_start).median, spread_of(d.alone_at_start).median);
            std::fprintf(out, "\n");
            std::fprintf(out, "bids that did not end in the move, by their last state seen:");
            for (const auto& [state, count] : failed_bids_by_state) std::fprintf(out, " %d: %d;", state, count);
            std::fprintf(out, " of them %d for a player who moved to another club later in the season\n", failed_moved_elsewhere);
            // The free arrivals' two ways: a free agent signed, a player whose club let him go for nothing.
            std::fprintf(out, "\nfree arrivals from no club (free agents signed), a club and season:");
            for (const HEADLINE& row : headline())
                if (const auto at = by_nation.find(row.nation); at != by_nation.end())
                    for (int k = 0; k < row.divisions && k < static_cast<int>(at->second.size()); ++k) {
                        const DIVISION_FIGURES& d = *at->second[k];
                        std::fprintf(out, " %s %.2f;", division_name(d).c_str(), d.clubs > 0 ? static_cast<double>(d.free_agents_in) / d.clubs : 0.0);
                    }
            std::fprintf(out, " world %.2f (%d of %d free arrivals)\n", world.clubs > 0 ? static_cast<double>(world.free_agents_in) / world.clubs : 0.0,
                         world.free_agents_in, world.free_in);
            std::fprintf(out, "\nsignings whose wage was not read (no contract with the club that day): %d; club changes seen %zu, "
                              "%d of them in the past transfers (the rest a club and season in the last four columns)\n",
                         unknown_wages, season.changes.size(), census_recorded);
            std::fprintf(out, "\nmoney: %d purchases paid; above the funds the buyer's last decision saw %d (above 1.1 times them %d, "
                              "never asked %d); above the funds at completion %d (above 1.1 times %d);\n"
                              "%d fee payments, %d of them above the payer's funds (%d later instalments or shares), "
                              "%d took a club in financial state 0 or better below zero\n",
                         deals.purchases, deals.above_when_decided, deals.above_the_margin_when_decided, deals.never_asked,
                         deals.above_available, deals.above_the_margin, watched.payments, watched.above_available,
                         watched.later_above_available, watched.sound_pushed_below_zero);
            for (const std::string& line : deals.listed_when_decided) std::fprintf(out, "  above when decided: %s\n", line.c_str());
            for (std::size_t i = 0; i < watched.pushed_below_zero.size(); ++i) {
                std::fprintf(out, "  below zero: %s\n", watched.pushed_below_zero[i].c_str());
                for (const std::string& line : watched.pushed_details[i]) std::fprintf(out, "    %s\n", line.c_str());
            }
            std::fprintf(out, "purchases above the buyer's balance itself when it paid %d (their payment at completion %d); ",
                         deals.fee_above_balance, deals.payment_above_balance);
            std::fprintf(out, "later payments above the payer's balance %d, above its funds but within its balance %d; "
                              "sound clubs at a day's end below zero at the next: %d club-days (%zu clubs) with a fee "
                              "payment that day, %d club-days (%zu clubs) without\n",
                         watched.later_above_balance, watched.later_above_available_only, watched.fell_below_zero_paying,
                         watched.clubs_fell_paying.size(), watched.fell_below_zero_not_paying, watched.clubs_fell_not_paying.size());
            if (every_division) {
                std::fprintf(out, "\nthe clubs of reputation 9,000 or more as the season began: balance, available funds, squad, "
                                  "player standard (before the squad's and the money's steps)\n");
                for (const SEASON_WATCH::FUNDS_SEEN& seen : season.leading_funds) {
                    const CLUB* club = t.clubs.get(seen.club);
                    std::fprintf(out, "  %-26.26s %5d %9s %9s %3d %6d (%d)\n", club ? club->name : "?", club ? int{club->reputation} : 0,
                                 pounds(static_cast<double>(seen.balance)).c_str(), pounds(static_cast<double>(seen.available)).c_str(),
                                 seen.squad, static_cast<int>(seen.standard), static_cast<int>(seen.full_standard));
                }
                std::fprintf(out, "\nthe season's largest fees: fee, the signing's weekly wage, day, age, world reputation, from, to\n");
                for (const LARGEST_FEE& fee : largest) {
                    const STAFF* person = t.staff.get(fee.move.person);
                    const PLAYER* player = person ? t.players.get(person->player) : nullptr;
                    const CLUB* from = t.clubs.get(fee.move.from_club);
                    const CLUB* to = t.clubs.get(fee.move.to_club);
                    std::fprintf(out, "  %8s %8s %3d %2d %5d  %-26.26s -> %-26.26s\n", pounds(fee.move.fee).c_str(),
                                 fee.wage >= 0 ? pounds(fee.wage).c_str() : "?", DATE(fee.move.date).days_since(first_day),
                                 person ? int{person->age} : 0, player ? int{player->world_reputation} : 0, from ? from->name : "-",
                                 to ? to->name : "-");
                }
            }
            std::fprintf(out, "\nrumours: %zu reported (%.1f a day; the press's count %lld), %lld club names; a top-division club "
                              "named %.1f times; followed within 60 days by a move to a named club %lld of %lld (%.1f%%; "
                              "the last 60 days' %lld of %lld); not-for-sale closes %lld\n",
                         season.reports.size(), static_cast<double>(season.reports.size()) / std::max(season.day, 1),
                         static_cast<long long>(tally.rumours_reported), static_cast<long long>(named),
                         leading_clubs > 0 ? static_cast<double>(leading_named) / leading_clubs : 0.0, static_cast<long long>(followed),
                         static_cast<long long>(decided), share(static_cast<std::size_t>(followed), static_cast<std::size_t>(decided)),
                         static_cast<long long>(followed_open), static_cast<long long>(open), static_cast<long long>(tally.not_for_sale_closes));
            std::fprintf(out, "rumours heard %lld (on the first day %lld), aged out unreported %lld, dropped as the player signed %lld, "
                              "reports given up %lld\n",
                         static_cast<long long>(tally.rumours_heard), static_cast<long long>(tally.rumours_heard_at_start),
                         static_cast<long long>(tally.rumours_aged_unreported), static_cast<long long>(tally.rumours_dropped_signed),
                         static_cast<long long>(tally.rumours_abandoned));
            std::fprintf(out, "completed moves the press reacted to %lld (of them after a rumour naming the buyer %lld); bits set:",
                         static_cast<long long>(tally.transfers_reacted), static_cast<long long>(tally.rumours_followed));
            for (const auto* bits : {&tally.transfer_grievances, &tally.transfer_upsets})
                for (const auto& [bit, count] : *bits) std::fprintf(out, " %s %lld;", bit_name(bit), static_cast<long long>(count));
            std::fprintf(out, "\n");
            if (!every_division) return;
            std::fprintf(out, "\nevery division\n");
            for (const TABLE& table : tables) {
                table.heading(out);
                for (const auto& [nation, list] : by_nation)
                    for (const DIVISION_FIGURES* d : list) table.row(out, *d);
                std::fprintf(out, "\n");
            }
        };
        write(stdout, false);
        std::fflush(stdout);
        const std::string table = "tactivo_market_figures_" + std::to_string(seed) + ".txt";
        if (std::FILE* out = std::fopen((std::filesystem::temp_directory_path() / table).string().c_str(), "w")) {
            write(out, true);
            std::fclose(out);
        }
        const double clubs = world.clubs > 0 ? world.clubs : 1;
        run.counters["arrivals_a_club"] = (world.bought + world.free_in + world.loans_in) / clubs;
        run.counters["fees_millions"] = [&] {
            double sum = 0;
            for (const double fee : world.fees) sum += fee;
            return sum / 1e6;
        }();
        run.counters["top_fee_millions"] = spread_of(world.fees).top / 1e6;
        run.counters["squad_most"] = spread_of(world.squads_most).top;
        run.counters["above_when_decided"] = deals.above_when_decided;
        run.counters["sound_clubs_below_zero"] = watched.sound_pushed_below_zero;
        run.counters["sound_clubs_below_zero_without_fees"] = static_cast<double>(watched.clubs_fell_not_paying.size());
        run.counters["rumours_a_day"] = static_cast<double>(season.reports.size()) / std::max(season.day, 1);
        run.counters["rumours_followed_pct"] = share(static_cast<std::size_t>(followed), static_cast<std::size_t>(decided));
        run.ResumeTiming();
    }
    clean_up_game(0);
}

}  // namespace

// Seeds 1234, 77 and 5 watched, then each bare: a bare run's save checksum is its watched run's.
BENCHMARK(market_figures)
    ->Args({1234, 1})
    ->Args({77, 1})
    ->Args({5, 1})
    ->Args({1234, 0})
    ->Args({77, 0})
    ->Args({5, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_MAIN();
