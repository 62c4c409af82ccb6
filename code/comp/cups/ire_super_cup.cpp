// The Irish super cup: one group of four played as a small league at the start of the season by the Irish
// clubs of the continental club cups, completed from the first division. It chooses its clubs on the first
// evening the continental places of its season are known; when they are still unknown the day before its
// first match day, it chooses from the first division alone, so the season is never left waiting.
#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/group_cup.h"
#include "code/comp/cups/irish_cups.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/services/continental_places.h"
#include "code/services/service_slot.h"

using namespace cup_dates;

namespace {

class IRE_SUPER_CUP : public LEAGUE {
public:
    IRE_SUPER_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        record = competition;
        season_year = year;
        substitutes = 7;
        substitutions = 5;
        ruling_body = irish_ruling_body_index;
        if (load_from_disk(1) != 0) return;
        stage_index = -1;
        last_stage = -1;
        stage_count = 0;
        if (setup_rules() == 0) REPORT_ERROR();
        team_count = 0;
        running = 0;
        own_stats = std::make_unique<COMP_STATS>(this);
        stats = own_stats.get();
    }
    ~IRE_SUPER_CUP() override
    {
        if (stats == own_stats.get()) stats = nullptr;
    }

    int setup_rules() override
    {
        round_count = 1;
        win_points = 3;
        draw_points = 1;
        fixture_kind = 2;
        const std::uint8_t order[4] = {tie_break_head_to_head, tie_break_goal_difference, tie_break_goals_for,
                                       tie_break_wins};
        std::copy(order, order + 4, tie_breaks);
        promoted_count = playoff_count = relegation_playoff_count = relegated_count = 0;
        parent_id = next_id = -1;
        return take_calendar(*this) ? 1 : 0;
    }

    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override
    {
        if (stage != -1) return false;
        const GROUP_DAY days[] = {{27, Jun, 0, We, evening}, {29, Jun, 0, Fr, evening}, {1, Jul, 0, Su, afternoon}};
        schedule.match_days_kind = true;
        schedule.round_code = 0;
        schedule.match_days = group_calendar(days, season_year);
        return true;
    }

    bool daily_update(const DATE& today, int evening) override
    {
        bool known = false;
        if (continental_choice_due(*this, today, evening, known, "the clubs come from the first division"))
            start_season(known);
        return LEAGUE::daily_update(today, evening);
    }

    void start_new_season() override
    {
        season_closed = 0;
        free_table();
        match_days.clear();
        match_day_count = 0;
        if (stats) stats->end_season(1);
        season_year = static_cast<std::int16_t>(season_year + 1);
        last_stage = -1;
        completed = 0;
        merit_paid = 0;
        team_count = 0;
        games_per_team = -1;
        if (setup_rules() == 0) REPORT_ERROR();
        running = 0;
    }

    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override
    {
        return COMP::update_staff_records(team, fate, stage, kind, fixture, match_stats);
    }

private:
    // The four clubs: the Irish clubs of the champions' cup, then of the UEFA cup (when the places are known),
    // then the first division's, then the nation's best clubs not yet in; 1 when four were found.
    int set_teams(bool continental)
    {
        const std::int32_t ireland = record ? record->nation : -1;
        std::vector<CUP_ENTRANT> chosen;
        ENTRY_LIST list(chosen, 4);
        if (continental)
            for (const std::int32_t cup : {EUROPEAN_CHAMPIONS_CUP, UEFA_CUP})
                for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
                    const CLUB* club = club_at(c);
                    if (club && club->nation == ireland && cup >= 0 && club->continental_comp_id == cup) list.add(club, 0);
                }
        list.add_division(IRISH_PREMIER_DIVISION, 0);
        const int found = list.size();
        if (found < 4) {
            const int more = list.top_up_from_nation(ireland, 0);
            debug_text("%s %d: %d of 4 clubs found, %d more taken from the nation's clubs", record ? record->name : "?",
                       season_year, found, more);
        }
        std::vector<std::int32_t> ids;
        for (const CUP_ENTRANT& e : chosen) ids.push_back(+e.team);
        make_table(ids);
        team_count = static_cast<std::int16_t>(ids.size());
        games_per_team = -1;
        return found == 4 ? 1 : 0;
    }

    void start_season(bool continental)
    {
        running = 1;
        set_teams(continental);
        if (team_count < 2) {
            REPORT_ERROR();
            return;
        }
        if (create_fixtures() == 0 || sort_table() == 0) REPORT_ERROR();
        rank_teams();
    }
};

}  // namespace

std::unique_ptr<COMP> construct_ire_super_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<IRE_SUPER_CUP>(year, record);
}
