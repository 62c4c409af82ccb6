// The Scottish premier division: settings, calendars, the split after 33 rounds and the chain's season change.
#include "code/comp/leagues/sco_prm.h"

#include <array>
#include <vector>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/league_stage.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/club_records.h"
#include "code/services/service_slot.h"

namespace {

// Runs the top level, which from 2000 on plays 33 rounds as one league and then five more inside
// two halves of six. The calendar is built with 38 rows and cut to 33; daily_update watches for
// the 33rd round and calls split_league, which adds the groups' fixtures to this same league. From
// then on round_count is 4 instead of 3 and table_order_hook keeps the halves apart. The season
// change for the whole chain of divisions also starts here.
constexpr std::int16_t championship_group = 1099, relegation_group = 1100;
constexpr int season_games = 38;

constexpr const char* defaults = "Sa pm [Sa ev 2]";
constexpr const char* opening =
    "29/7, 5/8, 12/8, 19/8, 26/8, 9/9, 16/9, 23/9, 30/9, 14/10, 17/10 Tu ev [], 21/10, 28/10, 4/11, 11/11, 18/11, "
    "25/11, 29/11 We ev [], 2/12, 9/12, 16/12";
// Rows 21 and 22 by the day of December of row 20 (13 to 19).
constexpr const char* christmas[] = {
    "20/12 ex [], 26/12 ex ev []", "21/12 ex [], 26/12 ex ev []", "22/12 ex [], 26/12 ex ev []",
    "23/12 ex [], 26/12 ex []",    "20/12 ex ev [], 26/12 ex []", "21/12 ex ev [], 26/12 ex []",
    "22/12 ex ev [], 26/12 ex []",
};
// Passed as the fallback beside the seven variants, which cover days 13 to 19.
constexpr const char* christmas_fallback = "22/12 ex ev [], 26/12 ex ev []";
constexpr const char* new_year = "2/1+1 Tu ev [], 20/1+1 [], 27/1+1 []";
constexpr const char* spring = "3/2+1, 10/2+1, 24/2+1, 3/3+1, 17/3+1, 31/3+1, 7/4+1";
constexpr const char* split_dates = "14/4+1 [], 21/4+1 [], 28/4+1 [], 5/5+1 [], 12/5+1 []";
constexpr const char* last_rounds_1999 = "6/5+1, 13/5+1 [], 20/5+1 []";
constexpr const char* group_defaults = "Sa pm []";

// The Boxing Day rows of the lower divisions by the day of December of the Saturday before (15 to 22).
constexpr const char* boxing_day[] = {
    "26/12 ex ev", "26/12 ex ev", "26/12 ex ev", "26/12 ex", "26/12 ex", "27/12 ex", "28/12 ex ev", "26/12 ex ev",
};

}  // namespace

// The first entry belongs to day 15, so day 18 takes the fourth, "26/12 ex", and day 20 the sixth,
// "27/12 ex". The callers pass the day of their last autumn row.
void add_scottish_boxing_day(NOTATION_CALENDAR& calendar, int december_day)
{
    calendar.add_variant(december_day, 15, boxing_day, "26/12");
}

SCO_PRM::SCO_PRM(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = scottish_ruling_body;
    required_capacity = 10000;
    if (restore_season(year, competition)) {
        // The order hook has to be set again after a restore. A round_count of 4 shows that the
        // split has taken place, except in 1999, when it is simply the four meetings of the
        // season.
        if (round_count == 4 && season_year != 1999) table_order_hook = compare_split_groups;
        return;
    }
    build_new();
}

int SCO_PRM::setup_rules()
{
    const bool first_season = season_year == 1999;
    // 1999: ten clubs meet four times; the last goes to the play-off with the second level, nobody goes
    // straight down (the division grows to twelve).
    set_national_rules(first_season ? 4 : 3, 0, 0, first_season ? 1 : 0, first_season ? 0 : 1, -1,
                       SCOTTISH_FIRST_DIVISION, 7);
    // Last season's split order must not rank the new table, which has no halves until
    // split_league runs.
    table_order_hook = nullptr;
    return take_calendar();
}

bool SCO_PRM::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage == 0 || stage == 1) {
        NOTATION_CALENDAR group(schedule, season_year, group_defaults,
                                stage == 0 ? championship_group : relegation_group);
        // These are the dates the group matches are played on; the matching rows in the league's
        // own calendar are cut off again below.
        group.add("14/4+1, 21/4+1, 28/4+1, 5/5+1, 12/5+1");
        return group.finish(5);
    }
    if (stage != -1) return false;
    const bool first_season = season_year == 1999;
    NOTATION_CALENDAR calendar(schedule, season_year, defaults);
    calendar.add(opening);
    // Row 20, counted from 0, is the last of the 21 opening rows, 16/12. If it falls on day 16,
    // the fourth variant gives 23/12 and 26/12. Each variant holds two rows, so the total does not
    // depend on the choice.
    calendar.add_variant(calendar.day_of_month(20), 13, christmas, christmas_fallback);
    calendar.add(new_year);
    calendar.add(spring);
    calendar.add(first_season ? last_rounds_1999 : split_dates);
    // 21 opening rows, 2 at Christmas, 3 at New Year and 7 in spring make 33; three more give 36
    // in 1999, and the five split dates give 38 otherwise.
    if (!calendar.finish(first_season ? 36 : 38)) return false;
    // The last five rows are the split's dates: the league itself plays 33 rounds.
    if (!first_season) schedule.match_days.resize(split_rounds);
    return true;
}

int SCO_PRM::set_teams()
{
    const int teams = season_year == 1999 ? 10 : 12;
    if (take_division(teams, SCOTTISH_FIRST_DIVISION, 50000, 500000) == 0) return 0;
    if (season_year != 1999 && team_count == 12) {
        // Five rounds after the split: every club plays 38 matches, and its place after each is kept.
        games_per_team = season_games;
        for (std::vector<std::uint8_t>& history : table.histories) history.resize(season_games, 0);
    }
    return 1;
}

// Each club must have played 33 matches, so one postponed match holds the split back. The size
// checks also protect split_league, which reads six rows from either end of the table.
bool SCO_PRM::ready_to_split() const
{
    if (table.size() != 12 || team_count != 12) return false;
    for (const LEAGUE_TABLE_ROW& row : table.rows)
        if (row.overall.played < split_rounds) return false;
    return true;
}

int SCO_PRM::update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee, const FIXTURE* fixture,
                                  MATCH_STATS_BLOCK* match_stats)
{
    // A place in the championship group (no step of the season gives it today; the text is ready for it).
    if (team && stage == -1 && fate == fate_play_off) {
        service<CLUB_RECORD_CALLS>().add_qualification(*team, record, 1099, 0, 40);
        return 0;
    }
    return LEAGUE::update_staff_records(team, fate, stage, addressee, fixture, match_stats);
}

void SCO_PRM::describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                                 std::int16_t next_round, std::int32_t value, int performance, int full_text,
                                 COMP_TEXT& text)
{
    if (stage == -1 && fate == fate_play_off) {
        if (full_text)
            write_club_and_competition_text(
                text, "{}<%s Team Name>{} have qualified for the championship group stage of the {}<%s - Premier Division>{}.",
                team, record);
        else
            write_club_text(text, "{}<%s Team Name>{} qualify for championship group", team, nullptr);
        return;
    }
    COMP::describe_team_fate(team, fate, stage, round, fixture, next_round, value, performance, full_text, text);
}

bool SCO_PRM::daily_update(const DATE& today, int evening)
{
    // A round_count of 3 means not yet split, so the split happens once, and 1999 with its 4 never
    // gets here. It comes before the base update, so that day's ordinary work already finds the
    // new fixtures.
    if (evening && round_count == 3 && ready_to_split()) split_league();
    return NATIONAL_LEAGUE::daily_update(today, evening);
}

// Relies on a sorted table of 12. round_count turns 4 only after both groups have been made,
// because daily_update and the constructor read it as the sign of a finished split.
void SCO_PRM::split_league()
{
    std::array<std::int32_t, group_size> top{};
    std::array<std::int32_t, group_size> bottom{};
    for (int i = 0; i < group_size; ++i) {
        top[static_cast<std::size_t>(i)] = +table[static_cast<std::size_t>(i)].team;
        // Taken from the foot upwards: i = 0 gives the 12th club and i = 5 the 7th.
        bottom[static_cast<std::size_t>(i)] = +table[table.size() - 1 - static_cast<std::size_t>(i)].team;
    }
    for (int group = 0; group < 2; ++group) {
        COMP_SCHEDULE schedule;
        if (!create_schedule(group, schedule)) return;
        LEAGUE_STAGE_SETTINGS settings;
        settings.team_count = group_size;
        // Six clubs meeting once play five rounds of three matches, which fits the five dates of
        // the group calendar.
        settings.meetings = 1;
        settings.record = record;
        settings.win_points = win_points;
        settings.draw_points = draw_points;
        settings.fixture_kind = fixture_kind;
        for (int i = 0; i < 4; ++i) settings.tie_breaks[i] = tie_breaks[i];
        settings.counts[0] = promoted_count;
        settings.counts[1] = playoff_count;
        settings.counts[2] = relegation_playoff_count;
        settings.counts[3] = relegated_count;
        settings.season_year = season_year;
        // -1 is the league's own stage number, so the matches count as league matches and not as
        // those of a separate stage.
        settings.stage_index = -1;
        settings.round_code = schedule.round_code;
        settings.importance = 20;
        settings.league_flags = 3;
        settings.games_per_team = -1;
        settings.prize_fund = 0;
        settings.merit_mode = 2;
        // The group only makes the fixtures; they belong to this league and count in its table.
        LEAGUE_STAGE maker(*this, settings, group == 0 ? top : bottom, schedule.match_days);
    }
    round_count = 4;
    table_order_hook = compare_split_groups;
    // Sorted only now that the hook is in place, so the halves are apart at once.
    sort_table();
}

// A negative result puts a first. Whoever was 6th after 33 matches has index 5 and gives 0,
// whoever was 7th has index 6 and gives 1, so the 6th stays ahead even with fewer points later.
// Two clubs of the same half give 0, which leaves this test undecided. A missing or short history
// counts as the upper half.
int SCO_PRM::compare_split_groups(const LEAGUE& league, const LEAGUE_TABLE_ROW& a, const LEAGUE_TABLE_ROW& b)
{
    const auto lower_group = [&](const LEAGUE_TABLE_ROW& row) {
        const std::vector<std::uint8_t>* history = league.table.history_of(row);
        if (!history || history->size() < static_cast<std::size_t>(split_rounds)) return 0;
        return (*history)[split_rounds - 1] >= group_size ? 1 : 0;
    };
    return lower_group(a) - lower_group(b);
}

void SCO_PRM::start_new_season()
{
    // Read before head_season_change runs, since the steps passed to it ask about the season that
    // is ending.
    const bool first_season_ends = season_year == 1999;
    head_season_change(
        0,
        [&] {
            if (!first_season_ends) return;
            // Two clubs join the bottom level after the 1999 season.
            const CLUB_COMP* third = database_tables().comps.get(SCOTTISH_THIRD_DIVISION);
            // The third division sends two clubs up in 1999 and receives none from above, so these
            // two bring it back to its number. A club is moved only if both it and the division
            // are found.
            for (const std::int32_t named : {ELGIN_CITY, PETERHEAD})
                if (CLUB* club = database_tables().clubs.get(named); club && third)
                    LEAGUE::move_club_to_other_level(club, third);
        },
        [&] {
            if (LEAGUE* second = played_league(SCOTTISH_SECOND_DIVISION)) second->limit_club_status(2, -3, 3, 0);
            if (LEAGUE* third = played_league(SCOTTISH_THIRD_DIVISION)) third->limit_club_status(2, 0, -3, 0);
            start_lower_divisions();
        });
}
