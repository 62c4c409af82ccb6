#include "code/shell/invariants.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "base/blob_list.h"
#include "base/report.h"
#include "code/comp/cups/group_cup.h"
#include "code/comp/cups/usa_mls_all_stars.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/cup.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/league.h"
#include "code/comp/national/national_checks.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/leagues/usa_mls.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/finance/finance.h"
#include "code/finance/finance_ledger.h"
#include "code/manager/job_market_checks.h"
#include "code/manager/manager_manager.h"
#include "code/matchday/matchday_common.h"
#include "code/media/media.h"
#include "code/media/media_checks.h"
#include "code/matchday/simulated_stats.h"
#include "code/people/player_regen.h"
#include "code/services/calendar_calls.h"
#include "code/services/fixtures.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"
#include "code/services/transfers.h"
#include "code/shell/game_members.h"
#include "code/shell/regen_members.h"
#include "code/transfer/market_checks.h"
#include "code/transfer/transfer_manager.h"
#include "platform/process.h"

namespace {

// The checker whose count the error reports go to (one at a time), and the hooks it found.
INVARIANT_CHECKER* counting = nullptr;
ERROR_REPORT_HOOKS previous_hooks;

void counting_message_box(const char* caption, const char* text)
{
    if (counting) counting->note_report(text);
    if (previous_hooks.message_box) previous_hooks.message_box(caption, text);
    else platform::system_message_box(caption, text);
}

std::string text_of(const char* format, auto... values)
{
    char text[400];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Every fixture of the years the calendar holds now (the main year and the other year it has open), without
// asking the calendar to open another year.
std::vector<FIXTURE> held_fixtures(std::set<int>& years)
{
    std::vector<FIXTURE> all;
    if (!fixture_manager) return all;
    std::vector<FIXTURE_MANAGER*> holders = {fixture_manager};
    if (FIXTURE_MANAGER* other = fixture_manager->get_other_year(); other && other->has_lists()) holders.push_back(other);
    const int groups = key_nation_total;
    for (FIXTURE_MANAGER* holder : holders) {
        const std::uint16_t year = holder->get_year();
        if (!years.insert(year).second) continue;
        for (int day = 0; day < fixture_days; ++day)
            for (int part = 0; part < fixture_parts; ++part)
                for (int group = 0; group < groups; ++group) {
                    const BLOB_LIST* list = holder->get_day_list(year, day, part, group);
                    if (!list) continue;
                    for (const BLOB_NODE* node = list->head; node; node = node->next)
                        if (node->size == static_cast<std::int16_t>(sizeof(FIXTURE)))
                            all.push_back(*static_cast<const FIXTURE*>(node->item()));
                }
    }
    return all;
}

bool is_played(const FIXTURE& f) { return f.home_goals < abandoned_goals; }

// The league and its stages that are leagues themselves.
void collect_leagues(COMP* comp, std::vector<LEAGUE*>& out, int depth = 0)
{
    auto* league = dynamic_cast<LEAGUE*>(comp);
    if (!league || depth > 8) return;
    out.push_back(league);
    for (const std::unique_ptr<COMP>& stage : league->stages) collect_leagues(stage.get(), out, depth + 1);
}

std::vector<LEAGUE*> running_leagues()
{
    std::vector<LEAGUE*> leagues;
    for (std::int32_t id = 0; id < comp_object_count(); ++id) {
        COMP* comp = get_comp_object(id);
        if (comp && comp->kind == comp_kind_league) collect_leagues(comp, leagues);
        // The groups of a cup played in phases (the European Cup's).
        else if (comp)
            for (const std::unique_ptr<COMP>& stage : comp->stages) collect_leagues(stage.get(), leagues, 1);
    }
    return leagues;
}

// "competition 12 (Short Name)": the id and the record's short name, so a break can be read without a lookup.
std::string comp_label(std::int32_t id)
{
    const CLUB_COMP* record = database_tables().comps.get(id);
    if (!record) return text_of("competition %d", static_cast<int>(id));
    char name[sizeof record->short_name + 1] = {};
    std::memcpy(name, record->short_name, sizeof record->short_name);
    return text_of("competition %d (%s)", static_cast<int>(id), name);
}

std::string comp_name(const LEAGUE& league)
{
    return text_of("%s stage %d", comp_label(league.id()).c_str(), static_cast<int>(league.stage_index));
}

}  // namespace

INVARIANT_CHECKER::INVARIANT_CHECKER()
{
    if (!counting) {
        previous_hooks = get_error_report_hooks();
        ERROR_REPORT_HOOKS hooks = previous_hooks;
        hooks.message_box = counting_message_box;
        set_error_report_hooks(hooks);
        counting = this;
    }
}

INVARIANT_CHECKER::~INVARIANT_CHECKER()
{
    if (counting == this) {
        ERROR_REPORT_HOOKS hooks = get_error_report_hooks();
        hooks.message_box = previous_hooks.message_box;
        set_error_report_hooks(hooks);
        counting = nullptr;
    }
}

void INVARIANT_CHECKER::note_report(const char* text)
{
    ++reports_;
    last_report_ = text ? text : "";
    // The developer text written just before the report (the report's own line aside) names the method and
    // the reason.
    const std::string& debug = get_debug_text();
    std::string reason;
    std::size_t end = debug.size();
    while (end > 0 && reason.empty()) {
        while (end > 0 && debug[end - 1] == '\n') --end;
        const std::size_t start = end == 0 ? 0 : debug.rfind('\n', end - 1);
        const std::size_t from = start == std::string::npos || end == 0 ? 0 : start + 1;
        const std::string line = debug.substr(from, end - from);
        if (line.rfind("REPORT_ERROR", 0) != 0) reason = line;
        end = from;
    }
    if (!reason.empty()) last_report_ += " (newest developer text \"" + reason + "\")";
}

void INVARIANT_CHECKER::check_league_tables(std::vector<std::string>& found)
{
    std::set<int> years;
    const std::vector<FIXTURE> fixtures = held_fixtures(years);
    // Played fixtures by competition, stage and season.
    std::map<std::tuple<std::int32_t, int, int>, int> played;
    // And over every stage: a table-only stage (a period or season table) is fed by its competition's fixtures.
    std::map<std::pair<std::int32_t, int>, int> played_in_comp;
    for (const FIXTURE& f : fixtures)
        if (is_played(f)) {
            ++played[{+f.comp_id, +f.stage_index, +f.season_year}];
            ++played_in_comp[{+f.comp_id, +f.season_year}];
        }
    // A league whose regular-season results count in the table of each club's conference: its tables hold
    // the games together, two per played fixture, and balance their goals together.
    struct SHARED {
        int games = 0, goals_for = 0, goals_against = 0, season = 0;
    };
    std::map<std::int32_t, SHARED> shared;
    const auto shares_results = [](const LEAGUE& league) {
        return league.stage_index <= 1 && dynamic_cast<const USA_MLS*>(get_comp_object(league.id())) != nullptr;
    };
    for (LEAGUE* league : running_leagues()) {
        const LEAGUE_TABLE& table = league->table;
        // A table that starts from an earlier phase's record holds more results than games, and goals and
        // points that its own games did not bring: only its games and their home and away split must add up.
        const auto* top = dynamic_cast<const LEAGUE*>(get_comp_object(league->id()));
        const bool carried = league->stage_index >= 0 && top && top->carries_earlier_record(league->stage_index);
        int games = 0, goals_for = 0, goals_against = 0;
        for (const LEAGUE_TABLE_ROW& row : table.rows) {
            if (row.team < 0) continue;
            const int p = row.overall.played, w = row.overall.won, d = row.overall.drawn, l = row.overall.lost;
            if (carried ? p > w + d + l : p != w + d + l)
                found.push_back(text_of("%s: club %d has %d games but %d won, %d drawn, %d lost",
                                        comp_name(*league).c_str(), static_cast<int>(row.team), p, w, d, l));
            if (row.home.played + row.away.played != p)
                found.push_back(text_of("%s: club %d has %d games, %d at home and %d away", comp_name(*league).c_str(),
                                        static_cast<int>(row.team), p, row.home.played, row.away.played));
            const int points = row.overall.points;
            if (!carried && league->points_rules == 0 && points != w * league->win_points + d * league->draw_points)
                found.push_back(text_of("%s: club %d has %d points from %d won and %d drawn",
                                        comp_name(*league).c_str(), static_cast<int>(row.team), points, w, d));
            games += p;
            goals_for += row.overall.goals_for;
            goals_against += row.overall.goals_against;
        }
        if (shares_results(*league)) {
            SHARED& together = shared[league->id()];
            together.games += games;
            together.goals_for += goals_for;
            together.goals_against += goals_against;
            together.season = league->season_year;
            continue;
        }
        if (goals_for != goals_against && !carried)
            found.push_back(
                text_of("%s: %d goals for but %d against", comp_name(*league).c_str(), goals_for, goals_against));
        // The calendar's count needs both calendar years of the season.
        const int season = league->season_year;
        if (games % 2 != 0) {
            found.push_back(text_of("%s: an odd number of games (%d)", comp_name(*league).c_str(), games));
        } else if (years.count(season) && years.count(season + 1)) {
            const auto at = played.find({league->id(), league->stage_index, season});
            const int in_calendar = at == played.end() ? 0 : at->second;
            const auto whole = played_in_comp.find({league->id(), season});
            const bool table_only = in_calendar == 0 && whole != played_in_comp.end() && games / 2 <= whole->second;
            if (in_calendar != games / 2 && !table_only)
                found.push_back(text_of("%s: the table holds %d games, the calendar %d played fixtures",
                                        comp_name(*league).c_str(), games / 2, in_calendar));
        }
    }
    for (const auto& [comp_id, together] : shared) {
        if (together.goals_for != together.goals_against)
            found.push_back(text_of("%s: its tables hold %d goals for but %d against",
                                    comp_label(comp_id).c_str(), together.goals_for, together.goals_against));
        if (!years.count(together.season) || !years.count(together.season + 1)) continue;
        int in_calendar = 0;
        for (int stage = -1; stage <= 1; ++stage) {
            const auto at = played.find({comp_id, stage, together.season});
            in_calendar += at == played.end() ? 0 : at->second;
        }
        if (together.games != 2 * in_calendar)
            found.push_back(text_of("%s: its tables hold %d games, the calendar %d played fixtures",
                                    comp_label(comp_id).c_str(), together.games / 2, in_calendar));
    }
}

void INVARIANT_CHECKER::check_team_counts(std::vector<std::string>& found)
{
    for (LEAGUE* league : running_leagues()) {
        const int wanted = league->team_count;
        std::set<std::int32_t> teams;
        for (const LEAGUE_TABLE_ROW& row : league->table.rows)
            if (row.team >= 0) teams.insert(+row.team);
        // A stage whose teams are not drawn yet holds none.
        if (wanted <= 0 || teams.empty()) continue;
        if (static_cast<int>(teams.size()) != wanted)
            found.push_back(text_of("%s: the table holds %d teams, not %d", comp_name(*league).c_str(),
                                    static_cast<int>(teams.size()), wanted));
    }
}

void INVARIANT_CHECKER::check_division_clubs(std::vector<std::string>& found)
{
    // The clubs that name each competition as their division (their group or section is other_division).
    std::map<std::int32_t, std::set<std::int32_t>> naming;
    for (const CLUB& club : database_tables().clubs.counted()) {
        if (is_national_team(&club)) continue;
        if (const std::int32_t division = club.division; division >= 0) naming[division].insert(+club.id);
    }
    for (std::int32_t id = 0; id < comp_object_count(); ++id) {
        auto* league = dynamic_cast<LEAGUE*>(get_comp_object(id));
        if (!league || !league->record || league->stage_index != -1) continue;
        // The teams of the division's season: its own table and those of its groups and sections.
        std::vector<LEAGUE*> parts;
        collect_leagues(league, parts);
        std::set<std::int32_t> playing;
        for (const LEAGUE* part : parts)
            for (const LEAGUE_TABLE_ROW& row : part->table.rows)
                if (row.team >= 0) playing.insert(+row.team);
        const auto at = naming.find(league->id());
        // A competition no club names (a cup played in groups), or one whose teams are not drawn yet.
        if (at == naming.end() || playing.empty()) continue;
        // A season played out: its clubs may move on before the next season makes the new table.
        bool played_out = league->games_per_team > 0;
        for (const LEAGUE_TABLE_ROW& row : league->table.rows)
            if (row.team >= 0 && row.overall.played < league->games_per_team) played_out = false;
        if (played_out) continue;
        if (at->second != playing)
            found.push_back(text_of("%s: %d clubs name it as their division, %d play in it", comp_name(*league).c_str(),
                                    static_cast<int>(at->second.size()), static_cast<int>(playing.size())));
    }
}

void INVARIANT_CHECKER::check_fixtures(std::vector<std::string>& found)
{
    const GAME_STATE& state = game_state();
    std::set<int> years;
    const std::vector<FIXTURE> fixtures = held_fixtures(years);
    // A meeting is told apart by its round code too: a two-legged tie's decider (or a replay) may bring the
    // same home side against the same visitors again in its round, under a code of its own.
    using MEETING = std::tuple<std::int32_t, int, int, std::int32_t, std::int32_t, int, int>;
    // Each kept as a list sorted once (a day's check walks every fixture of the held years).
    std::vector<MEETING> played_meetings;
    std::vector<std::pair<MEETING, DATE>> later_copies;  // the unplayed or played copies and their dates
    const auto by_meeting = [](const auto& a, const auto& b) { return a.first < b.first; };
    // A copy of a leg put off may come back under the other leg's code (the legs are labelled again by date).
    const auto copy_key = [](const FIXTURE& f) {
        const int digit = f.round_code % 10;
        const int code = digit == 3 || digit == 4 ? f.round_code - digit + 3 : +f.round_code;
        return MEETING{+f.comp_id, +f.stage_index, +f.season_year, +f.home_id, +f.away_id, +f.round_key, code};
    };
    // (year, day, part, club, level) of each side of a fixture, with the fixture and its side (0 home, 1 away)
    using BUSY_KEY = std::tuple<int, int, int, std::int32_t, int>;
    struct BUSY {
        BUSY_KEY key;
        std::size_t fixture;
        int side;
    };
    std::vector<BUSY> busy;
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        const FIXTURE& f = fixtures[i];
        const MEETING meeting{+f.comp_id, +f.stage_index, +f.season_year, +f.home_id,
                              +f.away_id, +f.round_key,   +f.round_code};
        if (f.home_goals != postponed_goals && f.home_goals != abandoned_goals)
            later_copies.emplace_back(copy_key(f), fixture_date(f));
        if (is_played(f)) played_meetings.push_back(meeting);
        if (f.home_goals == postponed_goals || f.home_goals == abandoned_goals) continue;
        if (f.home_id >= 0) busy.push_back({{+f.year, +f.day, +f.part_of_day, +f.home_id, +f.home_level}, i, 0});
        if (f.away_id >= 0) busy.push_back({{+f.year, +f.day, +f.part_of_day, +f.away_id, +f.away_level}, i, 1});
    }
    // A club twice at one place and time: named at the second fixture there, in the order of the fixtures.
    std::stable_sort(busy.begin(), busy.end(), [](const BUSY& a, const BUSY& b) { return a.key < b.key; });
    std::vector<std::pair<const BUSY*, const BUSY*>> twice;  // the second side there, the first
    for (std::size_t i = 1; i < busy.size(); ++i)
        if (busy[i].key == busy[i - 1].key && (i < 2 || busy[i - 2].key != busy[i].key))
            twice.emplace_back(&busy[i], &busy[i - 1]);
    std::sort(twice.begin(), twice.end(), [](const auto& a, const auto& b) {
        return std::pair{a.first->fixture, a.first->side} < std::pair{b.first->fixture, b.first->side};
    });
    for (const auto& [second, first_side] : twice) {
        const FIXTURE& f = fixtures[second->fixture];
        const FIXTURE* first = &fixtures[first_side->fixture];
        const std::int32_t club = std::get<3>(second->key);
        found.push_back(text_of("club %d plays twice on day %d of %d, part %d: %s round %d and %s round %d",
                                static_cast<int>(club), static_cast<int>(f.day), static_cast<int>(f.year),
                                static_cast<int>(f.part_of_day), comp_label(+first->comp_id).c_str(),
                                static_cast<int>(first->round_key), comp_label(+f.comp_id).c_str(),
                                static_cast<int>(f.round_key)));
    }
    std::sort(later_copies.begin(), later_copies.end(), by_meeting);
    for (const FIXTURE& f : fixtures) {
        const DATE date = fixture_date(f);
        const bool past = date < state.today || (date == state.today && f.part_of_day < state.time_of_day);
        if (past && f.home_goals == unplayed_goals)
            found.push_back(text_of("%s: %d v %d of day %d of %d part %d was not played",
                                    comp_label(f.comp_id).c_str(), static_cast<int>(f.home_id), static_cast<int>(f.away_id),
                                    static_cast<int>(f.day), static_cast<int>(f.year), static_cast<int>(f.part_of_day)));
        if (f.home_goals == postponed_goals || f.home_goals == abandoned_goals) {
            bool moved = false;
            const std::pair<MEETING, DATE> wanted{copy_key(f), date};
            const auto [from, to] = std::equal_range(later_copies.begin(), later_copies.end(), wanted, by_meeting);
            for (auto copy = from; copy != to; ++copy) moved = moved || date < copy->second;
            // A match put off late in its year may have gone into the next, which is not judged unless held.
            const bool next_year_unseen = !years.count(date.year + 1) && date.add_days(140).year != date.year;
            if (!moved && !next_year_unseen)
                found.push_back(text_of("%s: %d v %d of day %d of %d was put off without a new date",
                                        comp_label(f.comp_id).c_str(), static_cast<int>(f.home_id),
                                        static_cast<int>(f.away_id), static_cast<int>(f.day), static_cast<int>(f.year)));
        }
    }
    std::sort(played_meetings.begin(), played_meetings.end());
    // A league whose sides meet more than twice (conferences, splits, more than two rounds) may well bring
    // the same home side against the same visitors again: only the others must play each meeting once.
    // A cup stage's round without a key of its own (a play-off series) may pair the two sides again too.
    std::set<std::pair<std::int32_t, int>> repeated_meetings, league_stages;
    for (const LEAGUE* league : running_leagues()) {
        league_stages.insert({league->id(), +league->stage_index});
        if (league->team_count > 1 && league->games_per_team > 2 * (league->team_count - 1))
            repeated_meetings.insert({league->id(), +league->stage_index});
    }
    const auto may_repeat = [&](const auto& meeting) {
        const std::pair<std::int32_t, int> stage{std::get<0>(meeting), std::get<1>(meeting)};
        return repeated_meetings.count(stage) || (!league_stages.count(stage) && std::get<5>(meeting) == 0);
    };
    for (auto run = played_meetings.begin(); run != played_meetings.end();) {
        const MEETING& meeting = *run;
        const auto end = std::find_if(run, played_meetings.end(), [&](const MEETING& m) { return m != meeting; });
        const int count = static_cast<int>(end - run);
        run = end;
        if (count > 1 && !may_repeat(meeting))
            found.push_back(text_of("%s: %d v %d (round %d) was played %d times", comp_label(std::get<0>(meeting)).c_str(),
                                    static_cast<int>(std::get<3>(meeting)), static_cast<int>(std::get<4>(meeting)),
                                    static_cast<int>(std::get<5>(meeting)), count));
    }
}

void INVARIANT_CHECKER::check_squads(std::vector<std::string>& found)
{
    DATABASE_TABLES& t = database_tables();
    CONTRACT_MANAGER* contracts = running_contract_manager();
    // A player out on loan stays in his own club's squad as well as the borrowing club's.
    const auto on_loan_between = [&](std::int32_t person, std::int32_t a, std::int32_t b) {
        if (!contracts) return false;
        const STAFF_CONTRACT* main = contracts->slot(contracts->main_slot(person));
        const STAFF_CONTRACT* loan = contracts->slot(contracts->loan_slot(person));
        if (!main || !loan || main->person != person || loan->person != person) return false;
        // A side of a club is the club or its B club: his own side is where he stood before the loan, the
        // borrower's is where the borrower plays him (a club with a B club may move a player it has on loan
        // between the two, his loan staying with the club).
        const auto side_of = [&](std::int32_t club, std::int32_t c) {
            if (c == club) return true;
            const CLUB* b_club = get_affiliated_club(t.clubs.get(club), nullptr, 1);
            return b_club && b_club->id == c;
        };
        return (side_of(main->club, a) && side_of(loan->club, b)) || (side_of(main->club, b) && side_of(loan->club, a));
    };
    // By person (every squad entry names an existing person, whose id is below the table's size): the first
    // club whose squad names him, and the last club (by its place in the walk) whose squad named him.
    const std::size_t persons = static_cast<std::size_t>(std::max<std::int32_t>(t.staff.allocated(), 0));
    constexpr std::int32_t no_squad = -1;
    std::vector<std::int32_t> squad_of(persons, no_squad), seen_by(persons, no_squad);
    std::int32_t walked = 0;
    for (const CLUB& club : t.clubs.counted()) {
        // A representative side's squad names players of other clubs.
        if (is_representative_side(&club)) continue;
        ++walked;
        for (int slot = 0; slot < 50; ++slot) {
            const std::int32_t person = club.squad[slot];
            if (person < 0) continue;
            const STAFF* staff = t.staff.get(person);
            if (!staff) {
                found.push_back(text_of("club %d names person %d, who does not exist", static_cast<int>(club.id), static_cast<int>(person)));
                continue;
            }
            // Twice in one squad is judged per club: a loaned player seen first in his own club's squad must not
            // be taken for a double entry in the borrower's.
            std::int32_t& seen = seen_by[static_cast<std::size_t>(person)];
            if (seen == walked) {
                found.push_back(text_of("person %d stands twice in the squad of club %d", static_cast<int>(person), static_cast<int>(club.id)));
                continue;
            }
            seen = walked;
            std::int32_t& first = squad_of[static_cast<std::size_t>(person)];
            const bool fresh = first == no_squad;
            if (fresh) first = club.id;
            if (!fresh && !on_loan_between(person, first, club.id))
                found.push_back(text_of("person %d stands in the squads of clubs %d and %d", static_cast<int>(person),
                                        static_cast<int>(first), static_cast<int>(club.id)));
            const std::int32_t own = staff->club;
            if (own != club.id && !on_loan_between(person, club.id, own))
                found.push_back(text_of("person %d of the squad of club %d has club %d", static_cast<int>(person),
                                        static_cast<int>(club.id), static_cast<int>(own)));
        }
    }
    if (!contracts) return;
    // Main and loan contracts by person: the people of the table by place, any other id a contract names apart.
    std::vector<std::pair<int, int>> held(persons);
    std::map<std::int32_t, std::pair<int, int>> held_beyond;
    for (std::int32_t i = 0; i < contracts->table_count(); ++i) {
        const STAFF_CONTRACT* c = contracts->slot(i);
        if (!c || c->person < 0) continue;
        const std::int32_t person = c->person;
        std::pair<int, int>& count =
            static_cast<std::size_t>(person) < persons ? held[static_cast<std::size_t>(person)] : held_beyond[person];
        (is_loan_type(c->type_flags & 0x3F) ? count.second : count.first) += 1;
    }
    // In the order of the people's ids.
    const auto name_held = [&](std::int32_t person, const std::pair<int, int>& count) {
        if (count.first > 1 || count.second > 1)
            found.push_back(text_of("person %d holds %d main and %d loan contracts", static_cast<int>(person), count.first, count.second));
    };
    for (std::size_t person = 0; person < persons; ++person) name_held(static_cast<std::int32_t>(person), held[person]);
    for (const auto& [person, count] : held_beyond) name_held(person, count);
}

void INVARIANT_CHECKER::check_contracts(std::vector<std::string>& found)
{
    CONTRACT_MANAGER* contracts = running_contract_manager();
    if (!contracts) return;
    // Every slot's person owns it.
    for (std::int32_t i = 0; i < contracts->table_count(); ++i) {
        const STAFF_CONTRACT* c = contracts->slot(i);
        if (!c || c->person < 0) continue;
        const std::int32_t person = c->person;
        if (contracts->main_slot(person) != i && contracts->loan_slot(person) != i)
            found.push_back(text_of("contract slot %d names person %d, whose contracts are slots %d and %d", static_cast<int>(i),
                                    static_cast<int>(person), static_cast<int>(contracts->main_slot(person)),
                                    static_cast<int>(contracts->loan_slot(person))));
    }
    // The open-offer counts match the list.
    std::map<std::int32_t, int> open;
    if (contracts->has_offer_list())
        for (BLOB_NODE* node = contracts->offers().head; node; node = node->next)
            ++open[+static_cast<const CONTRACT_OFFER*>(node->item())->terms.person];
    const DATABASE_TABLES& t = database_tables();
    for (std::int32_t person = 0; person < t.staff.count; ++person) {
        const auto at = open.find(person);
        const int listed = at == open.end() ? 0 : at->second;
        if (contracts->open_offer_count(person) != std::min(listed, 255))
            found.push_back(text_of("person %d counts %d open contract offers, the list holds %d", static_cast<int>(person),
                                    contracts->open_offer_count(person), listed));
    }
    // No due decision is left behind.
    const GAME_STATE& state = game_state();
    const std::vector<DECISION_DATE>& decisions = contracts->decisions();
    for (std::size_t i = static_cast<std::size_t>(std::max(contracts->current_decision_index(), 0)); i < decisions.size(); ++i) {
        const DECISION_DATE& d = decisions[i];
        const DATE when = d.date;
        if (d.person >= 0 && (when < state.today || (when == state.today && d.part_of_day < state.time_of_day)))
            found.push_back(text_of("the decision of person %d due on day %d of %d is left behind", static_cast<int>(d.person),
                                    static_cast<int>(when.day), static_cast<int>(when.year)));
    }
}

void INVARIANT_CHECKER::check_ledger(std::vector<std::string>& found)
{
    if (!ledger_) {
        // The first check: the ledger starts from the accounts as they stand.
        if (FINANCE* finance = get_finance()) ledger_ = std::make_unique<FINANCE_LEDGER>(*finance);
        if (const TRANSFER_MANAGER* market = get_transfer_manager()) {
            unaccounted_paid_out_ = market->unaccounted_money().paid_out;
            unaccounted_taken_in_ = market->unaccounted_money().taken_in;
        }
        return;
    }
    for (const std::int32_t club : ledger_->check())
        found.push_back(text_of("the accounts of club %d moved outside the bookings", static_cast<int>(club)));
    // Transfer money goes from club to club: the books' net of it is what crossed to and from clubs without
    // accounts.
    if (const TRANSFER_MANAGER* market = get_transfer_manager()) {
        const TRANSFER_MANAGER::UNACCOUNTED_MONEY& now = market->unaccounted_money();
        const std::int64_t apart = (now.taken_in - unaccounted_taken_in_) - (now.paid_out - unaccounted_paid_out_);
        const std::int64_t booked = ledger_->total_booked(FINANCE_CATEGORY::players_sold) + ledger_->total_booked(FINANCE_CATEGORY::players_bought);
        if (booked != apart)
            found.push_back(text_of("transfer money nets to %lld in the books, not to the %lld to and from clubs without accounts",
                                    static_cast<long long>(booked), static_cast<long long>(apart)));
    }
}

void INVARIANT_CHECKER::check_job_market(std::vector<std::string>& found)
{
    if (const MANAGER_MANAGER* boards = running_manager_manager()) ::check_job_market(*boards, found);
}

void INVARIANT_CHECKER::check_transfer_market(std::vector<std::string>& found)
{
    if (const TRANSFER_MANAGER* market = get_transfer_manager()) ::check_transfer_market(*market, found);
    ::check_squad_limits(found);
}

void INVARIANT_CHECKER::check_work_permits(std::vector<std::string>& found)
{
    const TRANSFER_MANAGER* market = get_transfer_manager();
    if (!market) return;
    // The matches that count, played since the last check: a competition's, not a friendly, neither side a
    // national one, the club's senior side playing; and the made-up matches of the simulated groups, stored
    // nowhere, at most one a club an evening.
    const GAME_STATE& state = game_state();
    const DATE first_day = DATE::DATE_from_dmy(1, 0, 1900);
    const auto day_number = [&](const DATE& d) { return d.days_since(first_day); };
    const int today = day_number(state.today);
    std::erase_if(permit_matches_seen_, [&](const auto& key) { return std::get<0>(key) < today - 7; });
    const DATABASE_TABLES& t = database_tables();
    const FRIENDLY_CALLS& friendlies = service<FRIENDLY_CALLS>();
    std::vector<int> counted(static_cast<std::size_t>(t.clubs.size()), 0);
    std::set<int> years;
    for (const FIXTURE& f : held_fixtures(years)) {
        const int day = day_number(fixture_date(f));
        if (!is_played(f) || day < today - 3 || day > today || f.comp_id < 0 || friendlies.is_friendly(f.comp_id)) continue;
        const CLUB* home = t.clubs.get(f.home_id);
        // A tie with an empty place is a walkover: nobody played it.
        if (f.home_id < 0 || f.away_id < 0) continue;
        if (!home || is_national_team(home) || !permit_matches_seen_.emplace(day, +f.comp_id, +f.home_id, +f.away_id).second) continue;
        const std::int32_t sides[2] = {f.home_id, f.away_id};
        const int levels[2] = {f.home_level, f.away_level};
        for (int k = 0; k < 2; ++k)
            if (levels[k] != 0 && sides[k] >= 0 && static_cast<std::size_t>(sides[k]) < counted.size())
                ++counted[static_cast<std::size_t>(sides[k])];
    }
    std::vector<int> unrecorded(counted.size(), 0);
    if (SIMULATED_STATS* simulated = get_simulated_stats())
        for (const SIMULATED_GROUP& group : simulated->groups())
            for (int k = 0; k < std::clamp(static_cast<int>(group.count), 0, simulated_group_size); ++k)
                if (const std::int32_t club = group.clubs[k]; club >= 0 && static_cast<std::size_t>(club) < unrecorded.size())
                    unrecorded[static_cast<std::size_t>(club)] = 1;
    check_work_permit_counts(*market, counted, unrecorded, permits_seen_, permit_unavailable_seen_, found);
}

void INVARIANT_CHECKER::check_selection_rules(std::vector<std::string>& found)
{
    const DATE yesterday = game_state().today.subtract_days(1);
    const TRANSFER_RULE_SERVICES& rules = service<TRANSFER_RULE_SERVICES>();
    // The sheets are read without emptying a stale place on the way: the check must leave the game as it was.
    const TACTICS_SERVICES& tactics = service<TACTICS_SERVICES>();
    std::set<int> years;
    // Read once: a second read with the same years would hold nothing.
    const std::vector<FIXTURE> fixtures = held_fixtures(years);
    // A computer club's reserve side is named on its one team sheet: when its first team also played that day,
    // the sheet holds only the later of the two picks, and the other side's is no longer there to judge.
    std::map<std::int32_t, int> levels_played;
    for (const FIXTURE& f : fixtures)
        if (is_played(f) && fixture_date(f) == yesterday) {
            levels_played[+f.home_id] |= f.home_level == 1 ? 1 : 2;
            levels_played[+f.away_id] |= f.away_level == 1 ? 1 : 2;
        }
    const auto one_sheet_for_both = [&](const CLUB& club) {
        if (levels_played[+club.id] != 3) return false;
        for (int slot = 0; slot < 20; ++slot)
            if (tactics.read_team_sheet_player(club, slot, 0) != tactics.read_team_sheet_player(club, slot, 1)) return false;
        return true;
    };
    for (const FIXTURE& f : fixtures) {
        if (!is_played(f) || !(fixture_date(f) == yesterday)) continue;
        const MATCH_FIXTURE match = to_match_fixture(f);
        const CLUB* sides[2] = {match.home, match.away};
        const int levels[2] = {f.home_level, f.away_level};
        for (int k = 0; k < 2; ++k) {
            const CLUB* club = sides[k];
            if (!club || one_sheet_for_both(*club)) continue;
            // The side as it was fielded: the team sheet the picker left, the eleven and the substitutes named.
            STAFF* fielded[20] = {};
            const int count = std::min(20, 11 + match.substitutes_named());
            for (int slot = 0; slot < count; ++slot) fielded[slot] = tactics.read_team_sheet_player(*club, slot, levels[k] == 1 ? 0 : 1);
            SQUAD_RULE rule;
            if (rules.check_squad_selection_rules(*club, &match, fielded, count, rule))
                found.push_back(text_of("%s: club %d fielded %d restricted players of %d allowed (rule %d)",
                                        comp_label(f.comp_id).c_str(), static_cast<int>(club->id), int{rule.total},
                                        int{rule.allowed}, int{rule.kind}));
        }
    }
}

void INVARIANT_CHECKER::check_continental_cups(std::vector<std::string>& found)
{
    std::set<int> years;
    // The clubs with a match still to play, by competition and stage.
    std::map<std::pair<std::int32_t, int>, std::set<std::int32_t>> to_play;
    for (const FIXTURE& f : held_fixtures(years))
        if (f.home_goals == 255) {
            to_play[{+f.comp_id, +f.stage_index}].insert(+f.home_id);
            to_play[{+f.comp_id, +f.stage_index}].insert(+f.away_id);
        }
    for (std::int32_t id = 0; id < comp_object_count(); ++id) {
        auto* top = dynamic_cast<CUP*>(get_comp_object(id));
        if (!top || !top->record || top->stage_index != -1) continue;
        if (top->scope == comp_scope_domestic && top->record->nation >= 0) continue;
        std::vector<const CUP*> cups{top};
        for (const std::unique_ptr<COMP>& stage : top->stages)
            if (const auto* cup = dynamic_cast<const CUP*>(stage.get())) cups.push_back(cup);
        // The stage that decides the edition: the last one of a cup played in phases, else the cup itself.
        const CUP* deciding = top->stage_count > 0 ? nullptr : top;
        for (const CUP* cup : cups)
            if (top->stage_count > 0 && cup->stage_index == top->stage_count - 1) deciding = cup;
        int winners = 0;
        for (const CUP_ENTRANT& e : deciding ? deciding->entrants : std::vector<CUP_ENTRANT>{})
            winners += e.place == entrant_winner ? 1 : 0;
        for (const CUP* cup : cups) {
            const int stage = cup->stage_index;
            // Each entrant in one tie of a round at most: a tie is decided once, and its loser goes no further.
            for (std::size_t r = 0; r < cup->tie_table.size(); ++r) {
                std::map<int, int> in_round;
                for (const CUP_TIE& t : cup->tie_table[r])
                    for (const int e : {int{t.home_entrant}, int{t.away_entrant}})
                        if (e >= 0 && ++in_round[e] == 2)
                            found.push_back(text_of("%s stage %d: entrant %d in two ties of round %d",
                                                    comp_label(id).c_str(), stage, e, static_cast<int>(r)));
            }
            const auto at = to_play.find({id, stage});
            if (at == to_play.end()) continue;
            for (const std::int32_t club : at->second) {
                const int e = cup->entrant_of_club(club);
                if (e >= 0 && cup->entrants[static_cast<std::size_t>(e)].place == entrant_knocked_out)
                    found.push_back(text_of("%s stage %d: club %d is out but has a match to play",
                                            comp_label(id).c_str(), stage, static_cast<int>(club)));
            }
        }
        // One winner an edition (of the deciding stage); the Intertoto Cup has its three qualifiers.
        int allowed = id == INTER_TOTO_CUP ? 3 : 1;
        // A qualifying round of national sides that decides the edition has a winner in each of its ties.
        if (deciding && top->scope == comp_scope_national_teams && deciding->tie_table.size() == 1)
            allowed = std::max(allowed, static_cast<int>(deciding->tie_table[0].size()));
        if (winners > allowed)
            found.push_back(text_of("%s: %d winners in one edition", comp_label(id).c_str(), winners));
        // The clubs still in a European cup name it as their continental competition.
        if (id == EUROPEAN_CHAMPIONS_CUP || id == UEFA_CUP || id == INTER_TOTO_CUP)
            for (const CUP_ENTRANT& e : top->entrants)
                if (const CLUB* club = database_tables().clubs.get(e.team); club && e.place == entrant_still_in &&
                                                                             top->running && club->continental_comp_id != id)
                    found.push_back(text_of("%s: club %d is still in but names competition %d", comp_label(id).c_str(),
                                            static_cast<int>(club->id), static_cast<int>(club->continental_comp_id)));
    }
    // The clubs moved into the UEFA Cup: each once, in its transfer places only.
    if (const auto* uefa = dynamic_cast<const eurocomp::UEFA_CUP*>(get_comp_object(UEFA_CUP))) {
        std::map<std::int32_t, int> times;
        for (const CUP_ENTRANT& e : uefa->entrants)
            if (e.team >= 0) ++times[+e.team];
        for (const auto& [club, count] : times)
            if (count > 1)
                found.push_back(text_of("%s: club %d holds %d places", comp_label(UEFA_CUP).c_str(), static_cast<int>(club), count));
        int moved = 0;
        for (int v = 0; v < uefa->team_value_count && v < static_cast<int>(uefa->team_values.size()); ++v)
            moved += uefa->team_values[static_cast<std::size_t>(v)].value >= eurocomp::marker_from_intertoto ? 1 : 0;
        if (moved > eurocomp::uefa_cup_transfer_places)
            found.push_back(text_of("%s: %d clubs moved in", comp_label(UEFA_CUP).c_str(), moved));
    }
}

void INVARIANT_CHECKER::check_national_finals(std::vector<std::string>& found)
{
    for (std::int32_t id = 0; id < comp_object_count(); ++id) {
        auto* finals = dynamic_cast<GROUP_CUP*>(get_comp_object(id));
        if (!finals || finals->scope != comp_scope_national_teams || !finals->season_built || finals->table.empty()) continue;
        std::set<std::int32_t> field;
        int sides = 0;
        for (int g = 0; g < finals->groups_played(); ++g)
            if (const LEAGUE* group = finals->group(g))
                for (const LEAGUE_TABLE_ROW& row : group->table.rows) {
                    ++sides;
                    field.insert(+row.team);
                    if (!is_national_team(database_tables().clubs.get(row.team)))
                        found.push_back(text_of("%s: team %d of group %d is no national side", comp_label(id).c_str(),
                                                static_cast<int>(row.team), g + 1));
                }
        if (sides != finals->pool_size() || static_cast<int>(field.size()) != sides)
            found.push_back(text_of("%s: %d group places, %d distinct sides, a field of %d", comp_label(id).c_str(), sides,
                                    static_cast<int>(field.size()), finals->pool_size()));
        // One winner for each tie of the last round (a qualifying play-off round has several).
        int winners = 0;
        std::size_t allowed = 1;
        if (const CUP* knockout = finals->knockout()) {
            for (const CUP_ENTRANT& e : knockout->entrants) winners += e.place == entrant_winner ? 1 : 0;
            if (knockout->tie_table.size() == 1) allowed = std::max<std::size_t>(knockout->tie_table[0].size(), 1);
        }
        if (static_cast<std::size_t>(winners) > allowed) found.push_back(text_of("%s: %d winners in one edition", comp_label(id).c_str(), winners));
    }
}

std::vector<std::string> INVARIANT_CHECKER::check()
{
    std::vector<std::string> found;
    check_league_tables(found);
    check_continental_cups(found);
    check_national_finals(found);
    check_team_counts(found);
    check_division_clubs(found);
    check_fixtures(found);
    check_squads(found);
    check_contracts(found);
    check_transfer_market(found);
    check_work_permits(found);
    check_selection_rules(found);
    check_job_market(found);
    check_records(found);
    check_ledger(found);
    if (national_teams) check_national_squads(*national_teams, national_seen_, found);
    if (const MEDIA* media = get_media()) check_press_store(*media, game_state().today, found);
    check_press_texts(press_items_read_, found);
    // Retirements: one entry per person, and no free record held by anybody.
    if (player_regen_running()) {
        std::string why;
        if (!get_player_regen().check(&why)) found.push_back("retirements: " + why);
    }
    if (reports_ != reports_seen_) {
        found.push_back(text_of("%d error report(s), the last \"%s\"", reports_ - reports_seen_, last_report_.c_str()));
        reports_seen_ = reports_;
    }
    const GAME_STATE& state = game_state();
    char date[64];
    state.today.format_numeric(date, sizeof date, state.time_of_day);
    for (std::string& line : found) {
        line = std::string(date) + ": " + line;
        breaks_.push_back(line);
    }
    return found;
}
