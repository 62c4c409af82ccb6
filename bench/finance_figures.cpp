// The money of every league division over a run of a new game of the nations named (England when none):
// league crowds (every stage of the division's own competition: an Argentine season's Closing Stage, the
// play-offs), match-day income (gate and season tickets) per home match and per season, turnover by
// category, wages against turnover, prize money by final place and the year-end financial states. Figures
// in base units from each club's last closed financial year when that year held some of the run's league
// matches, else from the year still open (a nation whose year closes in the run's first weeks, before its
// league begins, closes a year of wages and merchandising only), averaged over the division's clubs (a closed
// year over the clubs that played that year in the division, the promoted and relegated among them); then
// the first-team players' (squad status Key or First Team) weekly wages and market values at the run's end,
// median and highest; one block a division:
//   tactivo_bench_finance_figures [seed] [days] [nation short name ... | ALL]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/blob_list.h"
#include "bench/bench_game.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/league.h"
#include "code/contract/contract_manager.h"
#include "code/database/national_sides.h"
#include "code/database/records/competition_records.h"
#include "code/finance/finance.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/service_slot.h"
#include "code/shell/game_members.h"
#include "code/shell/main_loop.h"

namespace {

std::string text_of(const char* bytes, std::size_t size) { return std::string(bytes, strnlen(bytes, size)); }

const LEAGUE* division_league(std::int32_t comp_id)
{
    if (comp_id < 0 || comp_id >= comp_object_count()) return nullptr;
    const auto* league = dynamic_cast<const LEAGUE*>(get_comp_object(comp_id));
    return league && league->record && league->stage_index == -1 ? league : nullptr;
}

int level_of(const LEAGUE& league)
{
    int level = 1;
    for (std::int32_t up = league.parent_id; up >= 0 && level < 12; ++level) {
        const LEAGUE* parent = division_league(up);
        if (!parent) break;
        up = parent->parent_id;
    }
    return level;
}

struct DIVISION {
    long long crowd = 0;
    int home_matches = 0;
    std::int16_t year = 0;
    bool seen = false;
    int table_matches = 0;  // home matches counted when the league's season last changed
    // Home matches counted when the clubs' financial year last closed, and when it closed before that.
    int closed_matches = 0, earlier_closed_matches = 0;
    std::vector<std::int32_t> table, last_table;  // club ids in table order; the last played season's
};

double m(double x) { return x / 1e6; }

double median_of(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The first-team players of a division's clubs: weekly wages and market values.
void print_first_teams(std::int32_t division)
{
    CONTRACT_MANAGER* contracts = running_contract_manager();
    if (!contracts) return;
    const DATABASE_TABLES& t = database_tables();
    std::vector<double> wages, values;
    for (const CLUB& club : t.clubs.counted()) {
        if (club.division != division || is_national_team(&club)) continue;
        for (std::size_t slot = 0; slot < std::size(club.squad); ++slot) {
            const STAFF* person = t.staff.get(club.squad[slot]);
            if (!person || !t.players.get(person->player)) continue;
            const STAFF_CONTRACT* c = contracts->get_contract_with_club(*person, club);
            if (!c || c->get_squad_status() < 1 || c->get_squad_status() > 2) continue;
            wages.push_back(c->wage);
            values.push_back(contracts->get_player_value(*person, &club, 0, -1, 0));
        }
    }
    if (wages.empty()) return;
    std::printf("  first team (%zu players): weekly wage median %.0f, highest %.0f; value median %.3f, highest %.3f\n",
                wages.size(), median_of(wages), *std::max_element(wages.begin(), wages.end()), m(median_of(values)),
                m(*std::max_element(values.begin(), values.end())));
}

}  // namespace

int main(int argc, char** argv)
{
    const std::int32_t seed = argc > 1 ? std::atoi(argv[1]) : 101;
    const int days = argc > 2 ? std::atoi(argv[2]) : 365;
    std::vector<std::string> nations;
    for (int k = 3; k < argc; ++k) nations.emplace_back(argv[k]);
    if (nations.empty()) nations.emplace_back("England");
    const bool every = nations.front() == "ALL";
    if (!bench::new_game("tactivo_bench_finance_figures_" + std::to_string(seed), seed, [&](const NATION& nation) {
            return every || std::find(nations.begin(), nations.end(), text_of(nation.short_name, sizeof nation.short_name)) != nations.end();
        })) {
        std::fprintf(stderr, "the game could not be made\n");
        return 1;
    }
    day_road_state().next_stop_date = game_state().today;
    std::map<std::int32_t, DIVISION> divisions;
    // A club's wages booked in its open year yesterday, its division and that division's home matches counted
    // when its year last closed, and whether that closed year held some of them.
    struct CLUB_YEAR {
        std::int64_t wages = 0;
        std::int32_t division = -1;
        int closed_matches = 0;
        bool closed = false;
    };
    std::map<std::int32_t, CLUB_YEAR> club_years;
    auto block = std::make_unique<MATCH_STATS_BLOCK>();
    for (int day = 0; day < days; ++day) {
        const DATE date = game_state().today;
        run_game_days(1);
        const DATABASE_TABLES& t = database_tables();
        for (int part = 0; part < fixture_parts; ++part)
            for (int group = 0; group < std::max(key_nation_count(), 1); ++group) {
                BLOB_LIST* list = FIXTURE_MANAGER::get_day_fixture_list(date, part, group);
                if (!list) continue;
                for (const BLOB_NODE* node = list->head; node; node = node->next) {
                    FIXTURE f;
                    std::memcpy(&f, node->item(), sizeof f);
                    if (f.home_goals >= abandoned_goals) continue;
                    const CLUB* home = t.clubs.get(f.home_id);
                    if (!home || !division_league(f.comp_id) || home->division != f.comp_id) continue;
                    if (!service<FIXTURE_LIST_SERVICES>().read_last_match_stats(*home, 0, date, block.get())) continue;
                    if (block->day != date.day || block->year != date.year || block->home_id != home->id) continue;
                    DIVISION& d = divisions[f.comp_id];
                    d.crowd += block->attendance;
                    ++d.home_matches;
                }
            }
        // A year closed today: a club's open year's wages fell (the close starts the year at nothing).
        if (FINANCE* finance = get_finance())
            for (const CLUB& club : t.clubs.counted()) {
                if (is_national_team(&club)) continue;
                const CLUB_FINANCE* r = finance->get_record(club.id);
                if (!r) continue;
                auto [year, fresh] = club_years.try_emplace(club.id, CLUB_YEAR{r->this_year.wages});
                if (!fresh && r->this_year.wages < year->second.wages && !division_league(club.division)) {
                    year->second.closed = true;  // out of the leagues counted: its closed year is read
                } else if (!fresh && r->this_year.wages < year->second.wages) {
                    DIVISION& d = divisions[club.division];
                    const int before = year->second.division == club.division ? year->second.closed_matches : 0;
                    year->second.closed = d.home_matches > before;
                    year->second.division = club.division;
                    year->second.closed_matches = d.home_matches;
                    if (year->second.closed && d.closed_matches != d.home_matches) {
                        d.earlier_closed_matches = d.closed_matches;
                        d.closed_matches = d.home_matches;
                    }
                }
                year->second.wages = r->this_year.wages;
            }
        for (auto& [id, d] : divisions) {
            const LEAGUE* league = division_league(id);
            if (!league || league->table.empty()) continue;
            if (d.seen && league->season_year != d.year && d.home_matches > d.table_matches) {
                d.last_table = d.table;
                d.table_matches = d.home_matches;
            }
            d.seen = true;
            d.year = league->season_year;
            d.table.clear();
            for (const LEAGUE_TABLE_ROW& row : league->table.rows) d.table.push_back(+row.team);
        }
    }
    FINANCE* finance = get_finance();
    const DATABASE_TABLES& t = database_tables();
    for (const CLUB& club : t.clubs.counted())  // a run too short for league matches still shows the squads
        if (division_league(club.division) && !is_national_team(&club) && t.nations.get(club.nation) &&
            (every || std::find(nations.begin(), nations.end(), text_of(t.nations.get(club.nation)->short_name,
                                                                        sizeof t.nations.get(club.nation)->short_name)) != nations.end()))
            divisions.try_emplace(club.division);
    std::printf("seed %d, %d days; money in millions of base units a club\n", seed, days);
    for (auto& [id, d] : divisions) {
        const LEAGUE* league = division_league(id);
        if (!league || !finance) continue;
        const NATION* nation = t.nations.get(league->record->nation);
        double gate = 0, tickets = 0, tv = 0, prize = 0, merch = 0, other = 0, wages = 0, balance = 0, turnover = 0;
        int clubs = 0, states[5] = {};
        // A club's closed year when it held league matches of the run; the open one otherwise.
        bool closed = false;
        auto year_of = [&club_years](const CLUB_FINANCE& r) {
            const auto year = club_years.find(r.club_id);
            return year != club_years.end() && year->second.closed ? r.last_year : r.this_year;
        };
        for (const CLUB& club : t.clubs.counted()) {
            if (is_national_team(&club)) continue;
            // A closed year counts in the division the club played that year in (promoted and relegated
            // clubs have changed division since).
            const auto year = club_years.find(club.id);
            const bool read_closed = year != club_years.end() && year->second.closed && year->second.division >= 0;
            if ((read_closed ? year->second.division : club.division) != id) continue;
            CLUB_FINANCE* r = finance->get_record(club.id);
            if (!r) continue;
            const FINANCE_TOTALS y = year_of(*r);
            closed = closed || (year != club_years.end() && year->second.closed);
            ++clubs;
            gate += y.gate_receipts;
            tickets += y.season_tickets;
            tv += y.tv_revenue;
            prize += y.prize_money;
            merch += y.merchandising;
            other += y.other_income + y.interest_received + y.investments;
            wages += y.wages;
            turnover += static_cast<double>(y.gate_receipts) + y.season_tickets + y.tv_revenue + y.prize_money + y.merchandising +
                        y.other_income;
            balance += static_cast<double>(r->balance);
            ++states[std::clamp<int>(finance->get_financial_state(r) + 2, 0, 4)];
        }
        if (clubs == 0) continue;
        // Home league matches of a club in the year read.
        const int year_matches = closed ? d.closed_matches - d.earlier_closed_matches : d.home_matches - d.closed_matches;
        const double home_per_club = static_cast<double>(year_matches) / clubs;
        std::printf("\n%s %s (level %d, %d clubs, %s year)\n", nation ? text_of(nation->short_name, sizeof nation->short_name).c_str() : "?",
                    text_of(league->record->short_name, sizeof league->record->short_name).c_str(), level_of(*league), clubs,
                    closed ? "last closed" : "current");
        std::printf("  league crowd %.0f over %d home matches\n", d.home_matches ? static_cast<double>(d.crowd) / d.home_matches : 0.0,
                    d.home_matches);
        std::printf("  match-day income a season %.2f (gate %.2f, season tickets %.2f); a home match %.3f\n", m((gate + tickets) / clubs),
                    m(gate / clubs), m(tickets / clubs), home_per_club > 0 ? m((gate + tickets) / clubs / home_per_club) : 0.0);
        std::printf("  turnover %.2f: TV %.2f, prize %.2f, merchandising %.2f, other %.2f; wages %.2f = %.0f%%\n", m(turnover / clubs),
                    m(tv / clubs), m(prize / clubs), m(merch / clubs), m(other / clubs), m(wages / clubs),
                    turnover > 0 ? 100.0 * wages / turnover : 0.0);
        std::printf("  balance %.2f; states bankrupt %d, insecure %d, ok %d, secure %d, rich %d\n", m(balance / clubs), states[0],
                    states[1], states[2], states[3], states[4]);
        const std::vector<std::int32_t>& order = d.last_table.empty() ? d.table : d.last_table;
        std::printf("  prize money by place:");
        for (std::size_t place = 0; place < order.size(); ++place) {
            CLUB_FINANCE* r = finance->get_record(order[place]);
            if (!r) continue;
            const FINANCE_TOTALS y = year_of(*r);
            if (place < 3 || place + 1 == order.size() || place == order.size() / 2)
                std::printf(" %zu:%.2f", place + 1, m(y.prize_money));
        }
        std::printf("\n");
        print_first_teams(id);
    }
    clean_up_game(0);
    return 0;
}
