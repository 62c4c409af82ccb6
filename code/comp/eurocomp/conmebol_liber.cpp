// The South American Copa Libertadores: the 32 clubs the South American seeding marks play eight groups of four
// home and away from late February; the winners and runners-up of the groups meet in a knock-out of sixteen
// (two-legged rounds, a single-match final at a fixed venue in mid-June).
//
// The cup object is group 1, stages 0-6 are groups 2-8 and stage 7 the knock-out. A new season waits, without
// clubs, until its entry evening (15 January): the first evening pass on or after that date builds the groups.
// An edition whose first match day has already passed (a game begun later in the year), or whose entry cannot
// be made, or which the world's history already holds (the edition a new game starts after), is closed
// unplayed with one report, so that the next roll-over starts the next edition.
#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/conmebol_seeding.h"
#include "code/comp/cups/group_cup.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

using namespace cup_dates;

namespace eurocomp {

namespace {

constexpr std::uint8_t conmebol_ruling_body_index = 2;

class CONMEBOL_LIBER : public GROUP_CUP {
public:
    CONMEBOL_LIBER(std::int16_t year, CLUB_COMP* competition)
    {
        settings = {.pool_size = libertadores_entrants, .groups = 8, .group_size = 4, .meetings = 2, .fixture_kind = 7,
                    .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_wins, 0},
                    .qualifiers = 2, .league_flags = 0x28, .first_group_code = 1000, .ranking_block = 8,
                    .qualification_code = 20, .percent_steps = 4, .prize_pot = 2000000,
                    .ruling_body = conmebol_ruling_body_index, .substitutes = 7, .substitutions = 3,
                    .knockout_entrants = 16};
        scope = comp_scope_international;
        if (conmebol_seeding) conmebol_seeding->update(0);
        open(year, competition);
        scope = comp_scope_international;
        importance = 15;
    }

    bool chooses_later() const override { return true; }

    const char* qualified_headline(int) const override
    {
        return "{}<%s - Team Name(e.g.Ajax)>{} through to second round";
    }

    bool daily_update(const DATE& today, int evening) override
    {
        if (!season_built && evening != 0 && today >= DATE::DATE_from_dmy(15, Jan, static_cast<std::uint16_t>(season_year))) enter_clubs(today);
        return LEAGUE::daily_update(today, evening);
    }

    bool fill_pool(std::vector<std::int32_t>& pool) override
    {
        pool = entries;
        return true;
    }

    std::vector<LEAGUE_MATCH_DAY> group_days() override
    {
        const GROUP_DAY days[] = {{25, Feb, 0, We, evening}, {4, Mar, 0, We, evening},  {11, Mar, 0, We, evening},
                                  {18, Mar, 0, We, evening}, {25, Mar, 0, We, evening}, {1, Apr, 0, We, evening}};
        return group_calendar(days, season_year);
    }

    std::vector<CUP_ROUND> knockout_rows() override { return libertadores_knockout_rows(season_year); }

    // Each group's winner then runner-up, group 1 first; the round of 16 is drawn at random.
    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>&) override
    {
        clubs.clear();
        for (int g = 0; g < settings.groups; ++g)
            for (int row = 0; row < 2; ++row) clubs.push_back(group_club(g, row));
    }

    std::uint8_t group_outcome_place(int value_index, int place) override
    {
        static constexpr std::uint8_t outer[] = {0, 17, 17, 17, 25};
        static constexpr std::uint8_t last[] = {0, 9, 9, 17, 25};
        if (place < 1 || place > 4) return 0;
        return value_index == 2 ? last[place] : outer[place];
    }

    // An edition closed unplayed has no table, yet it is complete, so that the roll-over starts the next.
    bool is_completed(int include_stages, int process) override
    {
        if (table.empty() && running != 0 && completed != 0) return true;
        return GROUP_CUP::is_completed(include_stages, process);
    }

    void start_new_season() override
    {
        entries.clear();
        if (conmebol_seeding) conmebol_seeding->update(0);
        GROUP_CUP::start_new_season();
    }

private:
    // The entry evening: the marked clubs drawn into the groups, or the edition closed unplayed.
    void enter_clubs(const DATE& today)
    {
        const char* name = record ? record->name : "conmebol_liber";
        if (!match_days.empty() && today >= match_day_date(match_days[0], season_year)) {
            debug_text("%s %d: the first match day has passed before the clubs were entered; the edition closes "
                       "unplayed", name, season_year);
            return close_unplayed();
        }
        if (edition_in_history()) {
            debug_text("%s %d: the edition stands in the history already; it closes unplayed", name, season_year);
            return close_unplayed();
        }
        if (conmebol_seeding) conmebol_seeding->update(0);
        entries = select_libertadores_entrants(id());
        if (entries.size() != static_cast<std::size_t>(libertadores_entrants)) {
            debug_text("%s %d: %d clubs could be entered of %d; the edition closes unplayed", name, season_year,
                       static_cast<int>(entries.size()), libertadores_entrants);
            entries.clear();
            return close_unplayed();
        }
        randomize_array(entries.data(), static_cast<std::int16_t>(entries.size()));
        if (!build_season()) {
            debug_text("%s %d: the groups could not be built; the edition closes unplayed", name, season_year);
            return close_unplayed();
        }
        entries.clear();
    }

    // Whether the world's history holds this edition (the one a new game starts after).
    bool edition_in_history() const
    {
        for (const CLUB_COMP_HISTORY& row : database_tables().comp_history.counted())
            if (row.comp == id() && row.year == season_year) return true;
        return false;
    }

    void close_unplayed()
    {
        free_table();
        team_count = 0;
        team_pool.clear();
        for (auto& stage : stages) stage.reset();
        completed = 1;
        season_closed = 1;
        season_built = true;
        running = 1;
    }

    std::vector<std::int32_t> entries;  // the entry evening's list, empty otherwise
};

}  // namespace

std::vector<CUP_ROUND> libertadores_knockout_rows(int season_year)
{
    // Two-legged ties level on aggregate go through on away goals, then to a deciding match; the final goes
    // to extra time and penalties at its fixed venue. Only the final pays.
    // clang-format off
    const KNOCKOUT_ROW rows[] = {
        {.draw = {2, Apr, 0, Th}, .match = {15, Apr, 0, We}, .code = 110, .replay_rules = 1, .kind = 7, .teams = 16,
         .ties = 8, .new_entrants = 16, .legs = 2, .gap = 14, .winner_prize = 0},
        {.draw = {30, Apr, 0, Th}, .match = {20, May, 0, We}, .code = 120, .replay_rules = 1, .kind = 8, .teams = 8,
         .ties = 4, .legs = 2, .gap = 7, .winner_prize = 0},
        {.draw = {28, May, 0, Th}, .match = {3, Jun, 0, We}, .code = 130, .replay_rules = 1, .kind = 8, .teams = 4,
         .ties = 2, .legs = 2, .gap = 7, .winner_prize = 0},
        {.draw = {11, Jun, 0, Th}, .match = {17, Jun, 0, We}, .venue = 4, .code = 150, .first_rules = 3, .kind = 8,
         .teams = 2, .ties = 1, .winner_prize = 2000000, .loser_prize = 800000},
    };
    // clang-format on
    return make_round_rows(rows, season_year);
}

std::vector<std::int32_t> select_libertadores_entrants(std::int32_t comp_id)
{
    std::vector<std::int32_t> out;
    if (comp_id < 0) return out;
    for (std::int32_t c = 0; c < club_table_clubs() && out.size() < static_cast<std::size_t>(libertadores_entrants); ++c)
        if (const CLUB* club = club_at(c); club && club->continental_comp_id == comp_id) out.push_back(c);
    if (out.size() == static_cast<std::size_t>(libertadores_entrants)) return out;
    // A short list takes real clubs only: the region's best-reputed clubs not yet entered fill the gaps.
    std::vector<const CLUB*> spare;
    DATABASE_TABLES& t = database_tables();
    for (const CLUB& club : t.clubs.counted()) {
        const NATION* nation = t.nations.get(club.nation);
        if (!nation || !conmebol_region_nation(*nation) || is_national_team(&club)) continue;
        if (std::find(out.begin(), out.end(), club.id) == out.end()) spare.push_back(&club);
    }
    std::stable_sort(spare.begin(), spare.end(),
                     [](const CLUB* a, const CLUB* b) { return compare_clubs_by_reputation(a, b) < 0; });
    const std::size_t found = out.size();
    for (const CLUB* club : spare) {
        if (out.size() >= static_cast<std::size_t>(libertadores_entrants)) break;
        out.push_back(club->id);
    }
    debug_text("conmebol_liber: %d marked clubs, %d more taken from the region's clubs", static_cast<int>(found),
               static_cast<int>(out.size() - found));
    return out;
}

}  // namespace eurocomp

std::unique_ptr<COMP> construct_conmebol_liber(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<eurocomp::CONMEBOL_LIBER>(year, record);
}
