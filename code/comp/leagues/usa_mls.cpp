// The North American league: conferences, the fixed inter-conference fixtures, results counted in each
// club's conference table, the play-offs and the final.
#include "code/comp/leagues/league_tools.h"
#include "code/comp/leagues/usa_mls.h"

#include <algorithm>
#include <array>

#include "base/report.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup.h"
#include "code/comp/cup_round.h"
#include "code/comp/cup_stage.h"
#include "code/comp/fix_man.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/league_playoff.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

// Runs twelve clubs as three tables of four that share one season: the league's own table holds
// the Eastern clubs, stages 0 and 1 the Central and Western. A build sets the rules, fills the own
// table, then makes the fixtures and the two conference stages. process_fixture carries each
// regular-season result into the tables; next_stage later seeds eight clubs from them into a
// knockout (stage 2) and sends its two survivors to a final (stage 3). last_stage tells these
// phases apart, and match_days is refilled during a build, so the order of the steps matters.
constexpr std::uint8_t american_ruling_body = 30;

constexpr const char* conference_rows = "29/3, 19/4, 3/5, 17/5, 31/5, 10/6 We ev, 21/6, 12/7, 2/8, 16/8, 20/8 We, 30/8";
constexpr const char* inter_rows =
    "22/3, 5/4, 12/4, 26/4, 10/5, 22/5 We ev, 24/5, 28/5 We ev, 7/6, 14/6, 28/6, 2/7 We ev, 6/7, 10/7 We ev, 19/7, "
    "23/7 We ev, 26/7, 29/7 We ev, 6/8 We ev, 9/8, 23/8, 6/9";
// Calendar numbers for create_schedule, kept clear of -1, which asks for the whole season's
// calendar, and of the real stages 0 to 3.
constexpr int stage_conference_calendar = -3, stage_inter_calendar = -2;
constexpr std::uint16_t first_season_rules = 0xC2;

// The inter-conference fixtures of each calendar row: pairs of (table, row) with E = 0, C = 1, W = 2.
struct SIDE {
    std::int8_t table, row;
};
struct PAIR {
    SIDE home, away;
};
// A fixture of the pattern: home table and 1-based row, away table and row.
PAIR P(int home_table, int home_row, int away_table, int away_row)
{
    // Rows are written from 1 and stored from 0: P(C, 3, W, 1) becomes table 1, row 2 at home to
    // table 2, row 0.
    return PAIR{SIDE{static_cast<std::int8_t>(home_table), static_cast<std::int8_t>(home_row - 1)},
                SIDE{static_cast<std::int8_t>(away_table), static_cast<std::int8_t>(away_row - 1)}};
}
// These index the tables array in create_season_fixtures, so the two must keep the same order.
constexpr int E = 0, C = 1, W = 2;
// The weeks with six fixtures: the season plays each twice, a to h and then a to h again, with the weeks of four
// fixtures between them.
using WEEK = std::vector<PAIR>;
// Each of the weeks a to h names every one of the twelve clubs once, so no club plays twice on a
// day; a changed pair has to keep that.
const WEEK week_a = {P(E, 1, C, 1), P(E, 2, C, 2), P(E, 3, W, 3), P(E, 4, W, 4), P(C, 3, W, 1), P(C, 4, W, 2)};
const WEEK week_b = {P(C, 2, E, 1), P(C, 3, E, 2), P(W, 4, E, 3), P(W, 1, E, 4), P(W, 3, C, 4), P(W, 2, C, 1)};
const WEEK week_c = {P(E, 1, C, 3), P(E, 2, C, 4), P(E, 3, W, 1), P(E, 4, W, 2), P(C, 1, W, 3), P(C, 2, W, 4)};
const WEEK week_d = {P(C, 4, E, 1), P(C, 1, E, 2), P(W, 2, E, 3), P(W, 3, E, 4), P(W, 1, C, 2), P(W, 4, C, 3)};
const WEEK week_e = {P(E, 3, C, 3), P(E, 4, C, 4), P(E, 1, W, 1), P(E, 2, W, 2), P(C, 1, W, 3), P(C, 2, W, 4)};
const WEEK week_f = {P(C, 4, E, 3), P(C, 1, E, 4), P(W, 2, E, 1), P(W, 3, E, 2), P(W, 1, C, 2), P(W, 4, C, 3)};
const WEEK week_g = {P(E, 3, C, 1), P(E, 4, C, 2), P(E, 1, W, 3), P(E, 2, W, 4), P(C, 3, W, 1), P(C, 4, W, 2)};
const WEEK week_h = {P(C, 2, E, 3), P(C, 3, E, 4), P(W, 4, E, 1), P(W, 1, E, 2), P(W, 3, C, 4), P(W, 2, C, 1)};
// One entry per date of inter_rows, 22 in both. The sixteen weeks of six give a club 16 matches
// and the six weeks of four give it 4 more, which makes 20 beside the 12 inside its conference.
const std::vector<WEEK> inter_pattern = {
    week_a, week_b,
    {P(E, 1, C, 1), P(E, 2, C, 2), P(C, 3, W, 3), P(C, 4, W, 4)},
    week_c, week_d,
    {P(W, 1, E, 1), P(W, 2, E, 2), P(C, 3, E, 3), P(C, 4, E, 4)},
    week_e, week_f,
    {P(C, 1, W, 1), P(C, 2, W, 2), P(E, 3, W, 3), P(E, 4, W, 4)},
    week_g, week_h, week_a,
    {P(C, 1, E, 1), P(C, 2, E, 2), P(W, 3, C, 3), P(W, 4, C, 4)},
    week_b, week_c,
    {P(E, 1, W, 1), P(E, 2, W, 2), P(E, 3, C, 3), P(E, 4, C, 4)},
    week_d, week_e,
    {P(W, 1, C, 1), P(W, 2, C, 2), P(W, 3, E, 3), P(W, 4, E, 4)},
    week_f, week_g, week_h,
};

struct MEMBER {
    // The address is kept, not the number, so a lookup reads the club's index as it stands at that
    // moment; a negative index matches no club.
    const std::int32_t* club;
    std::int16_t conference;
    std::int16_t all_star;
};
// Each conference has four clubs here, the number the builders require. The last column splits the
// Central clubs two and two between East and West.
const MEMBER members[] = {
    {&NEW_ENGLAND_REVOLUTION, mls_eastern, mls_eastern},
    {&NY_NJ_METROSTARS, mls_eastern, mls_eastern},
    {&WASHINGTON_DC_UNITED, mls_eastern, mls_eastern},
    {&MIAMI_FUSION_FC, mls_eastern, mls_eastern},
    {&COLUMBUS_CREW, mls_central, mls_eastern},
    {&TAMPA_BAY_MUTINY, mls_central, mls_eastern},
    {&DALLAS_BURN, mls_central, mls_western},
    {&CHICAGO_FIRE, mls_central, mls_western},
    {&COLORADO_RAPIDS, mls_western, mls_western},
    {&KANSAS_CITY_WIZARDS, mls_western, mls_western},
    {&LOS_ANGELES_GALAXY, mls_western, mls_western},
    {&SAN_JOSE_CLASH, mls_western, mls_western},
};

const MEMBER* member_of(const CLUB* club)
{
    if (!club || AMERICAN_MAJOR_LEAGUE < 0 || club->division != AMERICAN_MAJOR_LEAGUE) return nullptr;
    for (const MEMBER& m : members)
        if (*m.club >= 0 && *m.club == club->id) return &m;
    debug_text("club %d plays in the North American league but is none of its twelve", static_cast<int>(club->id));
    REPORT_ERROR();
    return nullptr;
}

std::vector<std::int32_t> conference_clubs(std::int16_t code)
{
    std::vector<std::int32_t> found;
    // Stops adding at four; a missing club gives a short list, which the callers test for.
    for (CLUB* club : division_clubs(AMERICAN_MAJOR_LEAGUE))
        if (found.size() < 4 && get_mls_division(club) == code) found.push_back(+club->id);
    return found;
}

// The conference tables' qualifiers, the play-offs and the final: the texts of a cup's rounds, and outcome codes
// on the scale of the whole league.
void league_describe(TABLE_LEAGUE& league, std::int32_t team, int fate, int stage, std::int16_t round,
                     const FIXTURE* fixture, std::int16_t next_round, std::int32_t, int performance, int full_text,
                     COMP_TEXT& text)
{
    const CLUB_COMP* record = league.record;
    if (stage < 2) {
        if (fate != fate_top_6) return;
        if (full_text)
            compose_group_qualification_text(team, round, record, fate, 1, text);
        else
            write_club_text(text, "{}<%s - Team Name>{} qualify for quarter finals", team, nullptr);
        return;
    }
    if (stage > 3) return;
    if (full_text) {
        if (fixture) compose_cup_result_text(team, *fixture, performance, fate, next_round, text);
        return;
    }
    // Stage 2 ends with two winners, not one, so winning it means reaching the final; the winner
    // of stage 3 takes the title.
    if (fate == entrant_winner)
        write_club_and_competition_text(text,
                                        stage == 2 ? "{}<%s - Team Name)>{} qualify for {}<%s Competition Name>{} final"
                                                   : "{}<%s - Team Name)>{} win {}<%s Competition Name>{}",
                                        team, record);
    else if (fixture)
        compose_cup_result_headline(team, *fixture, fate, text);
}

void usa_mls_league_league_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t a, std::uint8_t b, std::uint8_t c)
{
    if (stage < 2) {
        // A conference place becomes a place in the whole league: an expected 2, best 1 and worst
        // 3 go in as 3, 1 and 7. Place 4 becomes 10 in any of the three.
        const auto first = [](std::uint8_t v) -> std::uint8_t { return v == 2 ? 3 : v == 3 ? 7 : v == 4 ? 10 : v; };
        const auto range = [](std::uint8_t v, std::uint8_t low) -> std::uint8_t {
            return v >= 1 && v <= 3 ? low : v == 4 ? 10 : v;
        };
        league.set_team_outcome_codes(team, first(a), range(b, 1), range(c, 7));
        return;
    }
    if (stage == 2) {
        // 1, 2 and 3 become 1, 3 and 5; the codes are taken to start at 1, as 0 would wrap to 255.
        const auto twice = [](std::uint8_t v) { return static_cast<std::uint8_t>(2 * v - 1); };
        league.set_team_outcome_codes(team, twice(a), twice(b), twice(c));
        return;
    }
    league.set_team_outcome_codes(team, a, b, c);
}

constexpr FATE_RULES usa_mls_league_league_fates = {.outcome = usa_mls_league_league_outcome, .describe = league_describe};

// clang-format off
const DIVISION_ROW usa_mls_league_rows[] = {
    // The Eastern conference is the league's own table, the Central and Western its stages; every club plays
    // its conference four times and has 20 fixtures between conferences, 32 in all.
    {.stem = "usa_mls", .record = &AMERICAN_MAJOR_LEAGUE, .ruling_body = american_ruling_body, .clubs = 4,
     .groups = 3, .meetings = 4, .up = 1, .substitutes = 5, .squad_numbers = false,
     .calendar_defaults = "Sa pm []", .calendar_days = 32,
     .calendar = "22/3, 29/3, 5/4, 12/4, 19/4, 26/4, 3/5, 10/5, 17/5, 22/5 We ev, 24/5, 28/5 We ev, 31/5, 7/6, "
                 "10/6 We ev, 14/6, 21/6, 28/6, 2/7 We ev, 6/7, 12/7, 19/7, 26/7, 29/7 We ev, 2/8, 6/8 We ev, 9/8, "
                 "16/8, 20/8 We ev, 23/8, 30/8, 6/9",
     .make = make_league<USA_MLS>, .fates = &usa_mls_league_league_fates},
};
// clang-format on

}  // namespace

std::span<const DIVISION_ROW> american_divisions() { return usa_mls_league_rows; }

std::int16_t get_mls_division(const CLUB* club)
{
    // The result 0 stands for a club outside the league, and also for one in it that members does
    // not list, which member_of reports.
    const MEMBER* m = member_of(club);
    return m ? m->conference : std::int16_t{0};
}

std::int16_t get_mls_all_star_division(const CLUB* club)
{
    const MEMBER* m = member_of(club);
    return m ? m->all_star : std::int16_t{0};
}

USA_MLS::USA_MLS(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    importance = 10;
    // A season that can be restored skips the build, so its fixtures are not made a second time.
    if (restore_season(year, competition)) return;
    if (build_season()) points_rules = first_season_rules;
}

bool USA_MLS::build_season()
{
    // Four empty places must exist before the fixtures are made, as create_conference and
    // next_stage store their stages by index. last_stage goes back to -1 and the conferences then
    // bring it up to 1.
    stage_count = 4;
    stages.clear();
    stages.resize(4);
    last_stage = -1;
    if (setup_rules() == 0 || set_teams() == 0) {
        debug_text("North American league: fewer than four Eastern clubs");
        REPORT_ERROR();
        return false;
    }
    return finish_build(create_season_fixtures());
}

int USA_MLS::setup_rules()
{
    apply_row();
    // Set after apply_row, so these values stand whatever the row put there.
    league_flags = 0x48;
    points_rules = 0;
    stage_count = 4;
    return 1;
}

bool USA_MLS::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    switch (stage) {
    // The last number is the count of dates in the string, 12 here and 22 below; the 22 must also
    // match inter_pattern, whose weeks are picked by day.
    case stage_conference_calendar: return notation_schedule(schedule, season_year, "Sa pm []", conference_rows, 12);
    case stage_inter_calendar: return notation_schedule(schedule, season_year, "Sa pm []", inter_rows, 22);
    case -1: return TABLE_LEAGUE::create_schedule(stage, schedule);
    case 2: {
        const ROUND_LAYOUT quarter = {7, 9, 0, 6, 16, 9, 0, 5, 1, 120, 8, 4, 8, 0, 2, 0x230, 0x30, 4};
        const ROUND_LAYOUT semi = {21, 9, 0, 3, 30, 9, 0, 5, 1, 130, 4, 2, 0, 0, 2, 0x230, 0x30, 7};
        schedule.match_days_kind = false;
        schedule.round_code = 160;
        schedule.rounds = {make_round(quarter, 0, season_year), make_round(semi, 1, season_year)};
        return true;
    }
    case 3: {
        ROUND_LAYOUT final_round = {8, 10, 0, 6, 15, 10, 0, 6, 2, 150, 2, 1, 2, 0, 1, 0x220, 0, 0};
        final_round.venue = 4;
        schedule.match_days_kind = false;
        schedule.round_code = 1047;
        schedule.rounds = {make_round(final_round, 0, season_year)};
        return true;
    }
    default: return false;
    }
}

int USA_MLS::set_teams()
{
    // The Eastern clubs alone go into the league's own table; on a shortage the table is freed,
    // and the 0 stops the build.
    const std::vector<std::int32_t> eastern = conference_clubs(mls_eastern);
    if (eastern.size() < 4) {
        team_count = 0;
        free_table();
        return 0;
    }
    make_table(eastern);
    // More than the 12 matches within the conference: the 20 against other conferences count in
    // this table too, so the histories get 32 places as well.
    games_per_team = 32;
    for (std::vector<std::uint8_t>& history : table.histories) history.resize(32, 0);
    return 1;
}

bool USA_MLS::create_conference(int stage, std::int16_t code)
{
    COMP_SCHEDULE schedule;
    if (!create_schedule(stage_conference_calendar, schedule)) return false;
    const std::vector<std::int32_t> clubs = conference_clubs(code);
    if (clubs.size() < 4) {
        debug_text("North American league: conference %d has %d clubs", static_cast<int>(code),
                   static_cast<int>(clubs.size()));
        REPORT_ERROR();
        return false;
    }
    LEAGUE_STAGE_SETTINGS s = parent_stage_settings(*this, 4, 4, stage, 0);
    s.counts[0] = 1;
    s.importance = 10;
    s.points_rules = points_rules;
    s.league_flags = league_flags;
    s.games_per_team = 32;
    auto conference = std::make_unique<LEAGUE_STAGE>(*this, s, clubs, schedule.match_days);
    conference->round_code = code;
    stages[static_cast<std::size_t>(stage)] = std::move(conference);
    // process_fixture and next_stage look for last_stage == 1, so the Western stage has to be made
    // after the Central one.
    last_stage = stage;
    return true;
}

bool USA_MLS::create_season_fixtures()
{
    COMP_SCHEDULE schedule;
    if (!create_schedule(stage_conference_calendar, schedule)) return false;
    // match_days is filled three times: with the 12 conference days for create_fixtures, then the
    // 22 days for the fixtures between conferences, and last the 32 of the season, which stay.
    match_days = std::move(schedule.match_days);
    match_day_count = static_cast<std::int16_t>(match_days.size());
    round_code = 0;
    if (create_fixtures() == 0) return false;
    if (!create_conference(0, mls_central) || !create_conference(1, mls_western)) return false;
    // The fixtures between conferences, by the rows of the three tables as they now stand.
    COMP_SCHEDULE inter;
    if (!create_schedule(stage_inter_calendar, inter)) return false;
    match_days = std::move(inter.match_days);
    match_day_count = static_cast<std::int16_t>(match_days.size());
    const LEAGUE* tables[3] = {this, league_stage(0), league_stage(1)};
    for (std::size_t day = 0; day < inter_pattern.size(); ++day)
        for (const PAIR& pair : inter_pattern[day]) {
            const LEAGUE* home = tables[pair.home.table];
            const LEAGUE* away = tables[pair.away.table];
            // The day number picks both the week and the match day: on day 0 the first pair has
            // Eastern row 1 at home to Central row 1. Clubs are passed, not rows, so later changes
            // in table order do not alter the fixture.
            add_fixture_on(home->table[static_cast<std::size_t>(pair.home.row)].team,
                           away->table[static_cast<std::size_t>(pair.away.row)].team, static_cast<int>(day));
        }
    COMP_SCHEDULE season;
    if (!create_schedule(-1, season)) return false;
    match_days = std::move(season.match_days);
    match_day_count = static_cast<std::int16_t>(match_days.size());
    round_code = mls_eastern;
    return true;
}

int USA_MLS::process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats)
{
    const std::int8_t stage = fixture.stage_index;
    if (stage > 1) return LEAGUE::process_fixture(fixture, match_stats);
    // A regular-season result counts in every conference table that holds one of the two clubs, and once in
    // the statistics.
    fixture.stage_index = -1;
    LEAGUE::process_fixture(fixture, match_stats);
    if (last_stage == 1) {
        // With the league's stats set aside and no match statistics passed, the conferences cannot
        // count the match there again. An Eastern against Western match thus counts in the own
        // table and in stage 1, but once in the statistics.
        COMP_STATS* kept = stats;
        stats = nullptr;
        for (std::int8_t s = 0; s < 2; ++s)
            if (LEAGUE* conference = league_stage(s)) {
                fixture.stage_index = s;
                conference->process_fixture(fixture, nullptr);
            }
        stats = kept;
    }
    // The fixture belongs to the caller, so it gets back the stage it came with.
    fixture.stage_index = stage;
    return 1;
}

std::vector<std::int32_t> USA_MLS::playoff_entrants() const
{
    struct ENTRY {
        std::int32_t team;
        int points;
    };
    std::vector<ENTRY> winners, others;
    for (const LEAGUE* conference : {static_cast<const LEAGUE*>(this), static_cast<const LEAGUE*>(league_stage(0)),
                                     static_cast<const LEAGUE*>(league_stage(1))}) {
        if (!conference) continue;
        // A conference winner ranks above the other clubs whatever the points: winners on 60, 55
        // and 48 are seeded first to third, and a second-placed club on 58 is fourth at best.
        for (std::size_t r = 0; r < conference->table.size() && r < 4; ++r)
            (r == 0 ? winners : others).push_back({conference->table[r].team, conference->table[r].overall.points});
    }
    const auto by_points = [](const ENTRY& a, const ENTRY& b) { return a.points > b.points; };
    // The sort is stable, so clubs level on points keep the order East, Central, West, and within
    // a conference the order of the table.
    std::stable_sort(winners.begin(), winners.end(), by_points);
    std::stable_sort(others.begin(), others.end(), by_points);
    if (winners.size() < 3 || others.size() < 5) return {};
    // Seeds 1 to 3 are the conference winners and 4 to 8 the best five others, so the pairs read
    // 8-1, 7-2, 6-3 and 5-4. The winners of the first two pairs meet next.
    return {others[4].team, winners[0].team, others[3].team, winners[1].team,
            others[2].team, winners[2].team, others[1].team, others[0].team};
}

void USA_MLS::next_stage()
{
    if (!stage_left_to_open()) return;
    bool built = false;
    if (last_stage == 1) {
        const std::vector<std::int32_t> entrants = playoff_entrants();
        COMP_SCHEDULE rounds;
        if (entrants.size() == 8 && create_schedule(2, rounds)) {
            // The list order is the bracket: tie i feeds tie i / 2.
            auto playoff =
                std::make_unique<CUP_STAGE>(*this, entrants, record, rounds.rounds, season_year, 2, std::uint8_t{1},
                                            std::int16_t{160}, std::uint8_t{18}, 1, 0, 0, nullptr);
            CUP_STAGE* raw = playoff.get();
            // The stage is stored and last_stage raised before its first round is scheduled, so
            // the league already shows the new stage while that runs.
            stages[2] = std::move(playoff);
            last_stage = 2;
            raw->schedule_round(0);
            built = true;
        }
    } else if (last_stage == 2) {
        std::vector<std::int32_t> finalists;
        // A stage that is not a cup gives null here; that, or fewer than two winners, leaves built
        // false.
        if (const CUP* playoff = dynamic_cast<const CUP*>(stage_at(*this, 2)))
            for (const CUP_ENTRANT& entrant : playoff->entrants)
                if (entrant.place == 1 && finalists.size() < 2) finalists.push_back(+entrant.team);
        built = finalists.size() == 2 && build_playoff_stage_of(*this, finalists, 3);
    }
    if (!built) {
        // The season ends with the stages it has (reported once).
        debug_text("North American league: stage %d cannot be built", last_stage + 1);
        REPORT_ERROR();
        // Cuts the plan to what exists: a failed play-off at last_stage 1 leaves 2 stages, a
        // failed final leaves 3.
        stage_count = last_stage + 1;
    }
}

void USA_MLS::record_winners()
{
    // The title is settled in the final, so without a stage 3 no winner is recorded.
    if (COMP* final_stage = stage_at(*this, 3)) final_stage->record_winners();
}

void USA_MLS::rank_teams()
{
    if (!stats) {
        REPORT_ERROR();
        return;
    }
    for (const LEAGUE* conference : {static_cast<const LEAGUE*>(this), static_cast<const LEAGUE*>(league_stage(0)),
                                     static_cast<const LEAGUE*>(league_stage(1))}) {
        if (!conference) continue;
        std::vector<const CLUB*> clubs;
        for (const LEAGUE_TABLE_ROW& row : conference->table.rows)
            if (const CLUB* club = database_tables().clubs.get(row.team)) clubs.push_back(club);
        std::stable_sort(clubs.begin(), clubs.end(),
                         [](const CLUB* a, const CLUB* b) { return a->reputation > b->reputation; });
        // Ranks inside a conference are spread over the whole league: the four clubs get 1, 4, 7
        // and 10, the same in each conference.
        for (std::size_t i = 0; i < clubs.size(); ++i)
            stats->set_team_position(clubs[i], static_cast<std::uint8_t>(1 + 3 * i));
    }
}

void USA_MLS::get_team_list(std::vector<std::int32_t>& teams)
{
    // Joins the three tables, as the league's own holds just four of the twelve clubs; a
    // conference not built is left out.
    teams.clear();
    for (const LEAGUE* conference : {static_cast<const LEAGUE*>(this), static_cast<const LEAGUE*>(league_stage(0)),
                                     static_cast<const LEAGUE*>(league_stage(1))})
        if (conference)
            for (const LEAGUE_TABLE_ROW& row : conference->table.rows) teams.push_back(+row.team);
}

void USA_MLS::start_new_season()
{
    season_closed = 0;
    drop_stages();
    free_table();
    match_days.clear();
    // The statistics are closed before the year moves on, and the year moves on before the build,
    // whose calendars are dated by season_year.
    if (stats) stats->end_season(1);
    season_year = static_cast<std::int16_t>(season_year + 1);
    completed = 0;
    merit_paid = 0;
    running = 1;
    // A failed build returns with the year already advanced and the old stages gone, and skips
    // finish_season_change.
    if (!build_season()) return;
    finish_season_change();
}
