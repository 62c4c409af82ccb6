// The Scottish divisions: their rows, the premier division's split and the chain's season change, and the
// first division's 1999 play-off group.
#include "code/comp/leagues/league_tools.h"
#include "code/comp/leagues/scotland.h"

#include <array>
#include <vector>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/division_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_text.h"
#include "code/services/club_records.h"
#include "code/services/service_slot.h"

namespace {

constexpr std::uint8_t scottish_ruling_body = 24;

// The season with its own rules in every division but the bottom one: ten premier clubs meeting
// four times with no split, a play-off group for the first division, and nobody relegated from the
// first or second. The functions below compare season_year with it to choose between that format
// and the regular one.
constexpr std::int16_t scotland_league_first_season = 1999;

// The premier division's calendar.
constexpr std::int16_t championship_group = 1099, scotland_league_relegation_group = 1100;
// 12 clubs meeting three times play 11 x 3 = 33 matches, and five more against the other clubs of
// their group make 38.
constexpr int premier_season_games = 38;
constexpr const char* premier_defaults = "Sa pm [Sa ev 2]";
// These are 21 rows, numbered 0 to 20. The Christmas choice reads the day of row 20, the last one,
// so adding or removing a date here means changing that row number as well.
constexpr const char* premier_opening =
    "29/7, 5/8, 12/8, 19/8, 26/8, 9/9, 16/9, 23/9, 30/9, 14/10, 17/10 Tu ev [], 21/10, 28/10, 4/11, 11/11, 18/11, "
    "25/11, 29/11 We ev [], 2/12, 9/12, 16/12";
// Rows 21 and 22 by the day of December of row 20 (13 to 19).
constexpr const char* premier_christmas[] = {
    "20/12 ex [], 26/12 ex ev []", "21/12 ex [], 26/12 ex ev []", "22/12 ex [], 26/12 ex ev []",
    "23/12 ex [], 26/12 ex []",    "20/12 ex ev [], 26/12 ex []", "21/12 ex ev [], 26/12 ex []",
    "22/12 ex ev [], 26/12 ex []",
};
// It holds two rows, as every variant does, so the row total that finish checks stays the same
// whichever text is used.
constexpr const char* premier_christmas_fallback = "22/12 ex ev [], 26/12 ex ev []";
constexpr const char* premier_new_year = "2/1+1 Tu ev [], 20/1+1 [], 27/1+1 []";
constexpr const char* premier_spring = "3/2+1, 10/2+1, 24/2+1, 3/3+1, 17/3+1, 31/3+1, 7/4+1";
constexpr const char* split_dates = "14/4+1 [], 21/4+1 [], 28/4+1 [], 5/5+1 [], 12/5+1 []";
// Three rows take the place of the five split dates: 21 + 2 + 3 + 7 + 3 = 36, the rounds ten clubs
// need to meet four times.
constexpr const char* last_rounds_1999 = "6/5+1, 13/5+1 [], 20/5+1 []";
constexpr const char* scotland_league_group_defaults = "Sa pm []";
// The same five days as split_dates, which the league's own calendar cuts off again. Keep the two
// lists in step when a date moves.
constexpr const char* group_dates = "14/4+1, 21/4+1, 28/4+1, 5/5+1, 12/5+1";

// The Boxing Day row of the lower divisions by the day of December of the Saturday before it (15 to 22).
constexpr const char* boxing_day[] = {
    "26/12 ex ev", "26/12 ex ev", "26/12 ex ev", "26/12 ex", "26/12 ex", "27/12 ex", "28/12 ex ev", "26/12 ex ev",
};
// 17 rows. With the 18 of lower_autumn and the one Boxing Day row they make the 36 rounds of ten
// clubs meeting four times.
constexpr const char* lower_spring =
    "3/1+1 Mo ev, 15/1+1, 22/1+1, 5/2+1, 12/2+1, 19/2+1, 26/2+1, 4/3+1, 11/3+1, 18/3+1, 25/3+1, 1/4+1, 8/4+1, "
    "15/4+1, 22/4+1, 29/4+1, 6/5+1";
// The last of the 18 rows, 18/12, is row 17 counted from 0. The division rows name it as
// holiday_key_row, so it has to stay last for the Boxing Day choice to read the right Saturday.
constexpr const char* lower_autumn =
    "7/8, 14/8, 21/8, 28/8, 4/9, 11/9, 18/9, 25/9, 2/10, 16/10, 23/10, 30/10, 6/11, 13/11, 20/11, 27/11, 4/12, 18/12";

// The first division's play-off group on a neutral ground (1999).
constexpr const char* playoff_rows = "27/5+1 v40, 31/5+1 We ev v40, 4/6+1 v40";
constexpr std::int16_t scotland_league_playoff_code = 160;

// Runs the season change for the whole chain from the premier division. The work peculiar to
// Scotland is handed to head_season_change as two callbacks: one brings in the new clubs, the
// other adjusts the lower clubs and starts their divisions.
void scottish_season_change(TABLE_LEAGUE& top)
{
    // Read before head_season_change runs, so the callback's test is about the season that is
    // ending even if season_year moves on in between.
    const bool first_season_ends = top.season_year == scotland_league_first_season;
    top.head_season_change(
        0,
        [&] {
            if (!first_season_ends) return;
            // Two clubs join the bottom level after the 1999 season.
            const CLUB_COMP* third = database_tables().comps.get(SCOTTISH_THIRD_DIVISION);
            // A club missing from the database is skipped and the other still joins. With no third
            // division record neither club moves.
            for (const std::int32_t named : {ELGIN_CITY, PETERHEAD})
                if (CLUB* club = database_tables().clubs.get(named); club && third)
                    LEAGUE::move_club_to_other_level(club, third);
        },
        [&] {
            // The second and third divisions are adjusted only if they are being played, and
            // before start_lower_divisions opens their new season.
            if (LEAGUE* second = played_league(SCOTTISH_SECOND_DIVISION)) second->limit_club_status(2, -3, 3, 0);
            if (LEAGUE* third = played_league(SCOTTISH_THIRD_DIVISION)) third->limit_club_status(2, 0, -3, 0);
            top.start_lower_divisions();
        });
}

// The first season: ten clubs meet four times; the last goes to the play-off with the second level, nobody goes
// straight down (the division grows to twelve). The split's order is set once the table splits.
void scottish_premier_rules(TABLE_LEAGUE& league)
{
    // These values replace the division row's three meetings and one relegated club. Other seasons
    // keep the row's settings.
    if (league.season_year == scotland_league_first_season) {
        league.round_count = 4;
        league.relegation_playoff_count = 1;
        league.relegated_count = 0;
    }
    // Drops the split order left from the season before. If it stayed, the new table would be
    // ranked by groups that have not been formed yet; split_league sets it again.
    league.table_order_hook = nullptr;
}

// 1999: the premier division grows by two and the bottom level takes two new clubs, so every level passes two
// more clubs up than it takes down: nobody goes down from here (with two relegated the division would start the
// next season with eight clubs and the one below with twelve). The play-off group is that season's one stage.
void scottish_first_rules(TABLE_LEAGUE& league)
{
    // The sums for 1999: the champion goes up and the play-off costs the division one more club
    // net, whoever wins it, so 10 - 2 = 8, and two promoted from the second division restore 10.
    // The second division loses two and gains two from the third, which gets two new clubs.
    const bool first = league.season_year == SCO_FIRST::playoff_season;
    if (first) {
        league.playoff_count = 2;
        league.relegated_count = 0;
        league.options = 2;
    }
    // One stage for the play-off group, none in other seasons. The SCO_FIRST constructor sizes its
    // stages by the same rule, so the two must agree.
    league.plan_stages(first ? 1 : 0);
}

// 1999: two clubs join the third division from outside the league, so nobody goes down.
void scotland_league_second_division_rules(TABLE_LEAGUE& league)
{
    // Two still go up and two come from the third division, so the division stays at ten only
    // because the row's two relegated clubs are cancelled.
    if (league.season_year == scotland_league_first_season) league.relegated_count = 0;
}

// Declared ahead of their bodies because the two FATE_RULES constants below take their addresses,
// and the division rows in turn point to those constants.
int premier_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t* addressee,
                          const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats);
FATE_TEXT premier_fate_text(const TABLE_LEAGUE& league, const FATE_ASK& ask);
int scotland_league_first_division_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t* addressee,
                                 const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats);
FATE_TEXT scotland_league_first_division_fate_text(const TABLE_LEAGUE& league, const FATE_ASK& ask);
void scotland_league_first_division_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                            std::uint8_t worst);

// A place in the championship group (no step of the season gives it today; the text is ready for it).
constexpr FATE_RULES premier_fates = {.staff_records = premier_staff_records, .text = premier_fate_text};
// The 1999 play-off group: its top two play in the premier division, its others in the first.
constexpr FATE_RULES scotland_league_first_division_fates = {.staff_records = scotland_league_first_division_staff_records,
                                             .text = scotland_league_first_division_fate_text,
                                             .outcome = scotland_league_first_division_outcome};

// Builds the league's calendar in date order, since later steps refer to rows by number. The
// split's dates are parsed with the rest and then cut off, because split_league gets them through
// scottish_group_schedule.
bool scottish_premier_schedule(TABLE_LEAGUE& league, COMP_SCHEDULE& schedule)
{
    const bool first = league.season_year == scotland_league_first_season;
    NOTATION_CALENDAR calendar(schedule, league.season_year, premier_defaults);
    calendar.add(premier_opening);
    // Must follow premier_opening, whose last row is row 20. If that Saturday falls on 16 December
    // the index is 16 - 13 = 3, which gives matches on 23 and 26 December.
    calendar.add_variant(calendar.day_of_month(20), 13, premier_christmas, premier_christmas_fallback);
    calendar.add(premier_new_year);
    calendar.add(premier_spring);
    calendar.add(first ? last_rounds_1999 : split_dates);
    // The expected total is 21 + 2 + 3 + 7 rows, then 5 for the split or 3 in 1999: 38 or 36. A
    // date added to one of the texts without changing this number makes the calendar fail.
    if (!calendar.finish(first ? 36 : premier_season_games)) return false;
    // The last five rows are the split's dates: the league itself plays 33 rounds.
    if (!first) schedule.match_days.resize(SCO_PRM::split_rounds);
    return true;
}

// The championship (stage 0) and relegation (stage 1) groups after the split.
bool scottish_group_schedule(TABLE_LEAGUE& league, int stage, COMP_SCHEDULE& schedule)
{
    // Only the two groups have a stage calendar here. Any other stage is refused before the
    // schedule is touched.
    if (stage != 0 && stage != 1) return false;
    NOTATION_CALENDAR group(schedule, league.season_year, scotland_league_group_defaults,
                            stage == 0 ? championship_group : scotland_league_relegation_group);
    group.add(group_dates);
    // Six clubs meeting once need five rounds, one for each row of group_dates.
    return group.finish(5);
}

// clang-format off
const DIVISION_ROW scotland_league_rows[] = {
    {.stem = "sco_prm", .record = &SCOTTISH_PREMIER_DIVISION, .below = &SCOTTISH_FIRST_DIVISION,
     .ruling_body = scottish_ruling_body, .clubs = 12, .meetings = 3, .down = 1, .substitutes = 7,
     .merit_per_place = 50000, .tv_money = 500000, .required_capacity = 10000,
     .shortage = CLUB_SHORTAGE::drops_surplus, .surplus_level = &SCOTTISH_FIRST_DIVISION,
     .schedule = scottish_premier_schedule, .stage_schedule = scottish_group_schedule, .season_change = scottish_season_change,
     .make = make_league<SCO_PRM>, .season_rules = scottish_premier_rules, .fates = &premier_fates},
    {.stem = "sco_first", .record = &SCOTTISH_FIRST_DIVISION, .above = &SCOTTISH_PREMIER_DIVISION,
     .below = &SCOTTISH_SECOND_DIVISION, .ruling_body = scottish_ruling_body, .clubs = 10, .meetings = 4, .up = 1,
     .down = 2, .substitutes = 5, .squad_numbers = false, .merit_per_place = 25000,
     .shortage = CLUB_SHORTAGE::drops_surplus, .surplus_level = &SCOTTISH_SECOND_DIVISION,
     .calendar_defaults = "Sa pm []",
     .calendar = "7/8, 14/8, 21/8, 28/8, 4/9, 11/9, 18/9, 25/9, 2/10, 16/10, 23/10, 30/10, 6/11, 13/11, 20/11, "
                 "27/11, 4/12, 11/12, 18/12",
     .holiday_key_row = 18, .holiday_first_day = 15, .holiday_variants = boxing_day, .holiday_fallback = "26/12",
     .calendar_after = "3/1+1 Mo ev, 8/1+1, 15/1+1, 22/1+1, 5/2+1, 12/2+1, 26/2+1, 4/3+1, 18/3+1, 25/3+1, 1/4+1, "
                       "8/4+1, 15/4+1, 22/4+1, 29/4+1, 6/5+1",
     .stage_calendar = playoff_rows, .stage_caption = scotland_league_playoff_code, .make = make_league<SCO_FIRST>,
     .season_rules = scottish_first_rules, .fates = &scotland_league_first_division_fates},
    {.stem = "sco_second", .record = &SCOTTISH_SECOND_DIVISION, .above = &SCOTTISH_FIRST_DIVISION,
     .below = &SCOTTISH_THIRD_DIVISION, .ruling_body = scottish_ruling_body, .clubs = 10, .meetings = 4, .up = 2,
     .down = 2, .substitutes = 5, .shortage = CLUB_SHORTAGE::drops_surplus, .surplus_level = &SCOTTISH_THIRD_DIVISION,
     .calendar_defaults = "Sa pm []", .calendar = lower_autumn, .holiday_key_row = 17, .holiday_first_day = 15,
     .holiday_variants = boxing_day, .holiday_fallback = "26/12", .calendar_after = lower_spring,
     .season_rules = scotland_league_second_division_rules},
    {.stem = "sco_third", .record = &SCOTTISH_THIRD_DIVISION, .above = &SCOTTISH_SECOND_DIVISION,
     .ruling_body = scottish_ruling_body, .clubs = 10, .meetings = 4, .up = 2, .substitutes = 7,
     .shortage = CLUB_SHORTAGE::drops_surplus, .calendar_defaults = "Sa pm []", .calendar = lower_autumn,
     .holiday_key_row = 17, .holiday_first_day = 15, .holiday_variants = boxing_day, .holiday_fallback = "26/12",
     .calendar_after = lower_spring},
};
// clang-format on

}  // namespace

// The span points at the static table above, so it stays valid for the whole run and callers have
// nothing to free.
std::span<const DIVISION_ROW> scottish_divisions() { return scotland_league_rows; }

// Either restores a saved season or builds a new one. The row's required capacity is set before
// that choice, so both paths start from it.
SCO_PRM::SCO_PRM(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    required_capacity = row.required_capacity;
    if (restore_season(year, competition)) {
        // The order hook is a function pointer and has to be put back after loading. Outside 1999
        // a round_count of 4 can only come from split_league, so it tells that the split has
        // happened; in 1999 it is the plain format of four meetings and no hook is wanted.
        if (round_count == 4 && season_year != scotland_league_first_season) table_order_hook = compare_split_groups;
        return;
    }
    build_new();
}

// Fills the division with 12 clubs, or 10 in 1999. A result of 0 means the clubs could not be
// taken, and nothing further is set up.
int SCO_PRM::set_teams()
{
    const int teams = season_year == scotland_league_first_season ? 10 : row().clubs;
    if (take_division(teams, row_link(row().surplus_level), row().merit_per_place, row_tv_money()) == 0) return 0;
    // A 1999 league skips this: it has no split and its match count already follows from ten clubs
    // meeting four times.
    if (season_year != scotland_league_first_season && team_count == 12) {
        // Five rounds after the split: every club plays 38 matches, and its place after each is kept.
        games_per_team = premier_season_games;
        for (std::vector<std::uint8_t>& history : table.histories) history.resize(premier_season_games, 0);
    }
    return 1;
}

// One club with a match in hand holds the split back for everyone. Ten-club tables fail the size
// test, so the 1999 league cannot split.
bool SCO_PRM::ready_to_split() const
{
    if (table.size() != 12 || team_count != 12) return false;
    // The test is for at least 33 matches, not exactly 33, so a club that is ahead does not block
    // the split.
    for (const LEAGUE_TABLE_ROW& row : table.rows)
        if (row.overall.played < split_rounds) return false;
    return true;
}



bool SCO_PRM::daily_update(const DATE& today, int evening)
{
    // Checked in the evening. A round_count of 3 means the split is still to come, and
    // split_league raises it to 4, so it is not done twice. It runs before the base update, which
    // then already sees the new fixtures.
    if (evening && round_count == 3 && ready_to_split()) split_league();
    return TABLE_LEAGUE::daily_update(today, evening);
}

// Takes the groups from the table as it stands, makes a single round of fixtures for each, then
// switches the league to its after-split state. That state is round_count 4 together with the
// order hook.
void SCO_PRM::split_league()
{
    std::array<std::int32_t, group_size> top{};
    std::array<std::int32_t, group_size> bottom{};
    for (int i = 0; i < group_size; ++i) {
        top[static_cast<std::size_t>(i)] = +table[static_cast<std::size_t>(i)].team;
        // The bottom group is filled from the last row upwards: bottom[0] is the 12th club (index
        // 11) and bottom[5] the 7th (index 12 - 1 - 5 = 6). The top group runs downwards from the
        // leader.
        bottom[static_cast<std::size_t>(i)] = +table[table.size() - 1 - static_cast<std::size_t>(i)].team;
    }
    for (int group = 0; group < 2; ++group) {
        COMP_SCHEDULE schedule;
        // If a calendar cannot be made the function leaves before round_count changes, so the
        // league does not count as split.
        if (!create_schedule(group, schedule)) return;
        LEAGUE_STAGE_SETTINGS settings = parent_stage_settings(*this, group_size, 1, -1, schedule.round_code);
        // The group gets the same numbers of promotion, play-off and relegation places as the
        // parent league.
        settings.counts[0] = promoted_count;
        settings.counts[1] = playoff_count;
        settings.counts[2] = relegation_playoff_count;
        settings.counts[3] = relegated_count;
        // The group only makes the fixtures; they belong to this league and count in its table.
        LEAGUE_STAGE maker(*this, settings, group == 0 ? top : bottom, schedule.match_days);
    }
    // This value does two jobs: it stops daily_update from splitting again and tells the
    // constructor of a restored season to put the order hook back.
    round_count = 4;
    // Set before the sort so that the table is ranked by groups at once, not only after the next
    // match.
    table_order_hook = compare_split_groups;
    sort_table();
}

// Returns a negative number when only a is in the upper group, a positive one when only b is, and
// 0 for two clubs of the same group, which this test leaves level. A 7th club therefore stays
// below the 6th even if it later has more points.
int SCO_PRM::compare_split_groups(const LEAGUE& league, const LEAGUE_TABLE_ROW& a, const LEAGUE_TABLE_ROW& b)
{
    const auto lower_group = [&](const LEAGUE_TABLE_ROW& row) {
        const std::vector<std::uint8_t>* history = league.table.history_of(row);
        // A club with no history, or fewer than 33 places in it, counts as upper group, so the
        // index below cannot run past the end.
        if (!history || history->size() < static_cast<std::size_t>(split_rounds)) return 0;
        // Places are kept from 0, so the 33rd match is index 32 and a value of 6 or more means 7th
        // or lower.
        return (*history)[split_rounds - 1] >= group_size ? 1 : 0;
    };
    return lower_group(a) - lower_group(b);
}

// A restored season returns early with what was loaded. For a new one the stages must have their
// size before create_playoff_stage stores the group in stages[0].
SCO_FIRST::SCO_FIRST(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    if (restore_season(year, competition)) return;
    stage_count = year == playoff_season ? 1 : 0;
    stages.resize(static_cast<std::size_t>(stage_count));
    build_new();
}

// Called when the league's own matches are over. It waits until the premier division is settled,
// because the play-off needs that division's last club, then either starts the group or closes the
// season.
void SCO_FIRST::next_stage()
{
    LEAGUE* premier = nullptr;
    if (!upper_division_settled(SCOTTISH_PREMIER_DIVISION, premier)) return;
    // The increment makes this a single try: the first call finds -1 and attempts the play-off,
    // while a later one finds 0 or more and goes straight to the close.
    if (last_stage++ == -1 && create_playoff_stage()) return;
    // No play-off: the season closes on table order (reported once); the stage is never read.
    close_without_upper_playoff(premier, "Scottish first division");
}

// Gathers three clubs: two from this table by their play-off fate, in table order, then the
// premier division's play-off club. Every check comes before stages[0] is assigned, so a false
// result leaves no half-built group.
bool SCO_FIRST::create_playoff_stage()
{
    std::vector<std::int32_t> clubs;
    for (const LEAGUE_TABLE_ROW& row : table.rows)
        if (row.fate == fate_play_off) clubs.push_back(+row.team);
    if (clubs.size() != 2) {
        debug_text("Scottish first division: %d clubs for the play-off", static_cast<int>(clubs.size()));
        return false;
    }
    // Without a premier division being played there is no third club, premier_club stays -1 and
    // the group is not made.
    const LEAGUE* premier = played_league(SCOTTISH_PREMIER_DIVISION);
    std::int32_t premier_club = -1;
    if (premier)
        for (const LEAGUE_TABLE_ROW& row : premier->table.rows)
            if (row.fate == fate_relegation_play_off) {
                premier_club = row.team;
                break;
            }
    if (premier_club < 0) return false;
    clubs.push_back(premier_club);
    COMP_SCHEDULE schedule;
    if (!create_schedule(0, schedule)) return false;
    // Clubs level on points are separated by goal difference, then goals scored, then their own
    // match.
    const std::uint8_t playoff_ties[4] = {tie_break_goal_difference, tie_break_goals_for, tie_break_head_to_head, 0};
    LEAGUE_STAGE_SETTINGS s = group_stage_settings(*this, 3, 1, 0, scotland_league_playoff_code, 5, playoff_ties);
    // The top two play in the premier division: it grows from ten clubs to twelve whoever finishes last.
    s.counts[0] = 2;
    s.league_flags = 0x22;
    // The league owns the group through stages[0]. The dates come from stage calendar 0, three
    // rows for the three matches of a group of three.
    stages[0] = std::make_unique<LEAGUE_STAGE>(*this, s, clubs, schedule.match_days);
    last_stage = 0;
    return true;
}

namespace {

// Handles the one fate the general code does not know and passes the rest on. The qualified call
// runs LEAGUE's own version directly, without going back through an override.
int premier_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t* addressee,
                          const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats)
{
    // A place in the championship group (no step of the season gives it today; the text is ready for it).
    if (team && stage == -1 && fate == fate_play_off) {
        service<CLUB_RECORD_CALLS>().add_qualification(*team, league.record, championship_group, 0, 40);
        return 0;
    }
    return league.LEAGUE::update_staff_records(team, fate, stage, addressee, fixture, match_stats);
}

FATE_TEXT premier_fate_text(const TABLE_LEAGUE&, const FATE_ASK& ask)
{
    if (ask.stage == -1 && ask.fate == fate_play_off) return championship_group_text(ask.full_text);
    return FATE_TEXT::standard();
}

// After the league itself (stage -1) it notes the play-off places and lets the general code do the
// rest. After the group (stage 0) it writes the result back into the table of the division each
// club came from, so both tables show the final fate.
int scotland_league_first_division_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t* addressee,
                                 const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats)
{
    if (!team) return 0;
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    if (stage == -1) {
        if (fate == fate_play_off) records.add_qualification(*team, league.record, scotland_league_playoff_code, 0, 40);
        return league.LEAGUE::update_staff_records(team, fate, stage, addressee, fixture, match_stats);
    }
    if (stage != 0) return 0;
    const bool up = fate == fate_promoted;
    if (team->division == SCOTTISH_PREMIER_DIVISION) {
        LEAGUE* premier = played_league(SCOTTISH_PREMIER_DIVISION);
        LEAGUE_TABLE_ROW* row = premier ? premier->find_table_row(team->id) : nullptr;
        if (!row) return -1;
        // For the premier club a top-two place means staying where it is, so it becomes safe and
        // not promoted, and no promotion is recorded. Otherwise it is relegated and that is
        // recorded.
        row->fate = up ? fate_safe : fate_relegated;
        if (!up) records.add_relegation(*team, premier->record);
        return 0;
    }
    LEAGUE_TABLE_ROW* row = league.find_table_row(team->id);
    // A result of -1 reports that the club has no row in its division's table. Nothing has been
    // changed or recorded by then.
    if (!row) return -1;
    // A first division club that misses the top two just stays in its division, so it is safe, not
    // relegated.
    row->fate = up ? fate_promoted : fate_safe;
    if (up) records.add_promotion(*team, league.record, 50);
    return 0;
}

FATE_TEXT scotland_league_first_division_fate_text(const TABLE_LEAGUE&, const FATE_ASK& ask)
{
    if (ask.stage != 0) return FATE_TEXT::standard();
    const bool up = ask.fate == fate_promoted;
    if (ask.full_text)
        return FATE_TEXT::club_and_name(up ? "{}<%s - Team Name(e.g.Brighton)>{} have finished in the top two places "
                                             "of the {}<%s - Competition(e.g.Scottish First Division)>{} playoff "
                                             "group."
                                           : "{}<%s - Team Name(e.g.Brighton)>{} have finished bottom of the {}<%s - "
                                             "Competition(e.g.Scottish First Division)>{} playoff group.");
    const CLUB* club = database_tables().clubs.get(ask.team);
    // The test for an id of 0 or more keeps a club with a negative division from matching a
    // premier division that has no id. The headline differs because the premier club keeps its
    // place where the others win one.
    const bool premier_club = club && SCOTTISH_PREMIER_DIVISION >= 0 && club->division == SCOTTISH_PREMIER_DIVISION;
    if (up) return FATE_TEXT::club(playoff_winner_headline(premier_club));
    return FATE_TEXT::club(playoff_loser_headline(premier_club));
}

// Translates outcome codes for the 1999 season; other seasons, and a call without a club, use the
// row's general version.
void scotland_league_first_division_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                            std::uint8_t worst)
{
    if (league.season_year != SCO_FIRST::playoff_season || !team) {
        league.row_team_outcome(team, stage, position, best, worst);
        return;
    }
    if (stage == -1) {
        // Only the best outcome is changed, from 2 to 1. Position and worst pass through as they
        // are.
        league.set_team_outcome_codes(team, position, best == 2 ? 1 : best, worst);
        return;
    }
    if (stage != 0) {
        league.set_team_outcome_codes(team, position, best, worst);
        return;
    }
    // The premier club's outcome is written to the premier league, not to this one, so the codes
    // are changed to fit: 1 becomes 8, 2 and 3 become 10. For example best 1 and worst 3 are
    // stored as 8 and 10.
    if (team->division == SCOTTISH_PREMIER_DIVISION) {
        const auto code = [](std::uint8_t c) {
            return static_cast<std::uint8_t>(c == 1 ? 8 : c == 2 || c == 3 ? 10 : c);
        };
        if (LEAGUE* premier = played_league(SCOTTISH_PREMIER_DIVISION))
            premier->set_team_outcome_codes(team, code(position), code(best), code(worst));
        return;
    }
    // For the first division clubs only 2 changes, to 3.
    const auto code = [](std::uint8_t c) { return static_cast<std::uint8_t>(c == 2 ? 3 : c); };
    league.set_team_outcome_codes(team, code(position), code(best), code(worst));
}

}  // namespace
