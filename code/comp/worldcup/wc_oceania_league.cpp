// The World Cup's Oceanian section: two groups of five home and away from mid-January of the cycle's first year,
// a two-legged final of the group winners and a two-legged play-off of its winner against the South American
// section's play-off side, built once that section is over. The play-off winner goes to the finals.
#include <algorithm>
#include <string_view>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_stage.h"
#include "code/comp/intercomp/national_finals.h"
#include "code/comp/intercomp/qualifier_groups.h"
#include "code/comp/knockout_row.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/worldcup/wc_africa_oceania.h"
#include "code/comp/worldcup/wc_section_parts.h"
#include "code/comp/worldcup/world_cup.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

using namespace cup_dates;

namespace worldcup {

namespace {

constexpr const char* wc_oceania_league_module = "wc_oceania_league";
constexpr std::int16_t wc_oceania_league_second_leg_rules = 3;  // extra time, then penalties, when the tie is level
// The schedule row, the staff records and the stage caption all identify the play-off by this
// code, so it must be the same in each.
constexpr std::int16_t play_off_code = 160;

// Returns void so that void methods can report and leave in one return statement.
void wc_oceania_league_report(const char* what, int value = 0)
{
    debug_text("%s: %s (%d)", wc_oceania_league_module, what, value);
    REPORT_ERROR();
}

bool wc_oceania_league_takes_part(const NATION& nation)
{
    return nation.id != NEW_CALEDONIA && nation.id != PAPUA_NEW_GUINEA;
}

// Ten days are needed because five sides meeting twice play ten rounds, one side resting in each.
// The third column is the year within the cycle, 0 or 1.
constexpr GROUP_DAY section_days[] = {
    {2, Sep, 0, Sa, afternoon},  {7, Oct, 0, Sa, afternoon}, {11, Nov, 0, Sa, afternoon}, {15, Nov, 0, We, evening},
    {24, Mar, 1, Sa, afternoon}, {28, Mar, 1, We, evening},  {6, Jun, 1, We, evening},     {9, Jun, 1, Sa, afternoon},
    {2, Sep, 1, Sa, afternoon},  {6, Sep, 1, We, evening}};

// The draw is dated the day after the last group day, 6 September, since both finalists come from
// the finished groups.
constexpr KNOCKOUT_ROW wc_oceania_league_final_rounds[] = {
    {.draw = {7, Sep, 1, Th}, .match = {7, Oct, 1, Sa}, .part_of_day = evening, .code = round_final,
     .first_rules = wc_oceania_league_second_leg_rules, .replay_rules = wc_oceania_league_second_leg_rules, .kind = 10, .teams = 2, .ties = 1,
     .new_entrants = 2, .legs = 2, .gap = 4, .winner_prize = 0}};

// Group places 1-6 as whole-cup places for the outcome values 0, 1 and 2.
constexpr std::uint8_t section_places[] = {0, 1, 3, 5, 7, 9, 11};
// Index 0 is a filler because group places start at 1. Only the top two places depend on the
// outcome: for values 0, 1 and 2 a group winner maps to 1, 1 and 3, a runner-up to 3, 1 and 3,
// while third place is 5 in all three tables.
constexpr std::uint8_t section_best_places[] = {0, 1, 1, 5, 7, 9, 11};
constexpr std::uint8_t section_worst_places[] = {0, 3, 3, 5, 7, 9, 11};

// Two groups of five, home and away; the winners meet in the final.
constexpr eurocomp::CONTINENTAL_GROUP_ROW oceania_section_row = {
    .stem = "wc_oceania_league",
    .settings = {.pool_size = 10, .groups = 2, .group_size = 5, .meetings = 2, .fixture_kind = 10,
                 .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_wins, 0},
                 .league_flags = league_top_fate_6 | league_marks_safe, .qualification_code = round_final,
                 .substitutes = 7, .knockout_entrants = 2, .days = section_days, .knockout = wc_oceania_league_final_rounds,
                 .places = {{section_places}, {section_best_places}, {section_worst_places}}},
    .entry = {15, Jan, 0, Sa},
    .season_step = 4,
    .scope = comp_scope_national_teams,
    .importance = 10,
};

}  // namespace

// The start year goes through the same wc_europe_year conversion as the European section, which
// keeps the two on one cycle.
WC_OCEANIA_LEAGUE::WC_OCEANIA_LEAGUE(std::int16_t creation_year, CLUB_COMP* competition)
    : QUALIFYING_SECTION(oceania_section_row)
{
    open_row(intercomp::wc_europe_year(creation_year), competition);
}

// Fills nations with exactly 10 minus the exempt count, or leaves it empty and returns false. One
// exempt nation, for example, means nine entrants, and eight eligible sides would then be a
// failure.
bool WC_OCEANIA_LEAGUE::select_nations()
{
    const EXEMPT_NATIONS exempt = exempt_nations(season_year, OCEANIA, wc_oceania_league_module);
    exempt_count = static_cast<std::int8_t>(std::clamp(exempt.count, 0, 3));
    const std::size_t wanted = static_cast<std::size_t>(10 - exempt_count);
    nations.clear();
    DATABASE_TABLES& t = database_tables();
    for (std::int32_t side : intercomp::continent_sides(OCEANIA)) {
        // The cut is made in continent_sides order; the sort by reputation comes afterwards, so it
        // orders the field without deciding who is in it.
        if (nations.size() >= wanted) break;
        const CLUB* club = club_at(side);
        const NATION* nation = club ? t.nations.get(nation_of_side(*club)) : nullptr;
        if (nation && wc_oceania_league_takes_part(*nation) && !exempt.excludes(side)) nations.push_back(side);
    }
    // group_size_of derives both group sizes from this value, so it has to follow the number of
    // nations.
    settings.pool_size = static_cast<std::int16_t>(wanted);
    if (nations.size() != wanted) {
        debug_text("%s %d: %d Oceanian sides of %d", wc_oceania_league_module, season_year, static_cast<int>(nations.size()),
                   static_cast<int>(wanted));
        nations.clear();
        return false;
    }
    intercomp::sort_sides_by_reputation(nations.begin(), nations.end());
    return true;
}

// Group 1 the even entries, group 2 the odd ones.
std::vector<std::int32_t> WC_OCEANIA_LEAGUE::select_entrants()
{
    if (!select_nations()) {
        wc_oceania_league_report("the nations cannot be chosen", season_year);
        return {};
    }
    std::vector<std::int32_t> pool;
    // The pool lists one whole group after the other. Nine nations come out as entries 0, 2, 4, 6,
    // 8 and then 1, 3, 5, 7, which spreads the reputation order over both groups.
    for (std::size_t first : {std::size_t{0}, std::size_t{1}})
        for (std::size_t i = first; i < nations.size(); i += 2) pool.push_back(nations[i]);
    return pool;
}

int WC_OCEANIA_LEAGUE::group_size_of(int group) const
{
    // The first group takes the odd side, matching the even entries of select_entrants: 9 gives 5
    // and 4, 10 gives 5 and 5, 7 gives 4 and 3.
    const int n = settings.pool_size;
    return group == 0 ? (n + 1) / 2 : group == 1 ? n / 2 : 0;
}

// The play-off is drawn after the South American league's last match day, and both its legs fall after it.
bool WC_OCEANIA_LEAGUE::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // The base class schedules the groups and the final; the play-off is a further stage with its
    // own row, built here.
    if (stage != play_off_stage) return GROUP_CUP::create_schedule(stage, schedule);
    const KNOCKOUT_ROW rows[] = {
        {.draw = {16, Nov, 1, Mo}, .match = {20, Nov, 1, Sa}, .part_of_day = afternoon, .code = play_off_code,
         .first_rules = wc_oceania_league_second_leg_rules, .replay_rules = wc_oceania_league_second_leg_rules, .kind = 10, .teams = 2, .ties = 1,
         .new_entrants = 2, .legs = 2, .gap = 5, .winner_prize = 0}};
    schedule.match_days_kind = false;
    schedule.rounds = make_round_rows(rows, season_year);
    schedule.round_code = 0;
    return true;
}

void WC_OCEANIA_LEAGUE::knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>& seeds)
{
    // No seeds are passed on: the final has just the two group winners.
    seeds.clear();
    clubs = {group_club(0, 0), group_club(1, 0)};
}

// Returns the side, -1 while the South American league is still running, or -2 when there is no
// such league or it closed without a play-off side. next_stage waits on -1 but goes ahead on -2,
// so the two values must stay distinct.
std::int32_t WC_OCEANIA_LEAGUE::south_american_play_off_side()
{
    const std::int32_t section = WORLD_CUP_SOUTH_AMERICAN_QUALIFYING_SECTION;
    auto* league = dynamic_cast<LEAGUE*>(section >= 0 ? get_comp_object(section) : nullptr);
    if (!league) return -2;
    // The table's fates are read only once the season is closed, so a side that holds the play-off
    // place in mid-season is not picked.
    if (league->season_closed == 0) return -1;
    for (const LEAGUE_TABLE_ROW& row : league->table.rows)
        if (row.fate == fate_play_off && row.team >= 0) return row.team;
    return -2;
}

void WC_OCEANIA_LEAGUE::next_stage()
{
    if (last_stage < final_stage) return GROUP_CUP::next_stage();
    if (last_stage != final_stage) return wc_oceania_league_report("next_stage asked at the last stage", last_stage);
    // The final's winner waits for the South American league.
    const std::int32_t opponent = south_american_play_off_side();
    // last_stage is left as it was, so a later call asks the South American league again.
    if (opponent == -1) return;
    last_stage = play_off_stage;
    // The slot has to exist before create_play_off places a cup in it. It also covers a stages
    // list that rank_teams has not yet enlarged.
    if (static_cast<std::size_t>(play_off_stage) >= stages.size()) stages.resize(play_off_stage + 1);
    create_play_off(opponent);
}

void WC_OCEANIA_LEAGUE::create_play_off(std::int32_t opponent)
{
    std::int32_t winner = -1;
    // Without a final, or without an entrant marked as its winner, winner stays -1 and no play-off
    // is made.
    if (CUP* final = knockout())
        for (const CUP_ENTRANT& e : final->cup_entrants())
            if (e.place == entrant_winner) winner = e.team;
    if (winner < 0 || opponent < 0) {
        // The stage stays empty and counts as complete: the cycle ends without an Oceanian qualifier.
        debug_text("%s %d: no play-off (final winner %d, South American side %d)", wc_oceania_league_module, season_year, winner, opponent);
        // update_staff_records does not release the final's winner, because a play-off should
        // follow. With no opponent that tie never comes, so the nation is released here.
        if (winner >= 0 && national_teams) national_teams->release_nation(nation_of_side(*club_at(winner)));
        return;
    }
    COMP_SCHEDULE schedule;
    create_schedule(play_off_stage, schedule);
    const std::int32_t sides[] = {winner, opponent};
    // The draw is made at once, since both sides are already known.
    place_section_knockout(*this, play_off_stage, sides, schedule, 0, 20)->make_draw(0);
}

void WC_OCEANIA_LEAGUE::record_winners()
{
    // Records nothing itself; it releases the teams this competition still holds, such as a
    // play-off winner, which update_staff_records passes to the finals without releasing.
    if (national_teams) national_teams->release_comp_teams(id());
}

// Also the start of the cycle (the groups are built now): the nations play in this competition from here on,
// and the play-off gets its slot among the stages.
void WC_OCEANIA_LEAGUE::rank_teams()
{
    // The count must include the play-off although its cup is built much later; otherwise the
    // cycle would have no stage left after the final. The resize only ever enlarges the list.
    stage_count = play_off_stage + 1;
    if (stages.size() < static_cast<std::size_t>(stage_count)) stages.resize(static_cast<std::size_t>(stage_count));
    if (!stats) return wc_oceania_league_report("no statistics to rank in");
    // Old assignments across the continent are cleared first; done after the loop, this would wipe
    // the ones set there.
    if (national_teams && OCEANIA >= 0) national_teams->clear_continent_competitions(OCEANIA, 0);
    // A copy is sorted, so the order of nations is left alone.
    std::vector<std::int32_t> field = nations;
    intercomp::sort_sides_by_reputation(field.begin(), field.end());
    // Expected positions by reputation, with shared values for near equals: the third and fourth
    // nations both get 3, the fifth and sixth both 5. The loop stops at ten entries, the length of
    // this table.
    static constexpr std::uint8_t positions[10] = {1, 2, 3, 3, 5, 5, 7, 7, 9, 10};
    for (std::size_t i = 0; i < field.size() && i < 10; ++i) {
        const CLUB* side = club_at(field[i]);
        if (!side) continue;
        stats->set_team_position(side, positions[i]);
        if (national_teams) national_teams->set_current_competition(nation_of_side(*side), id());
    }
}

// The meaning of fate depends on the stage: a table fate in the groups, but 1 for going through
// and 2 or -1 for going out in the final and the play-off. Sides that go out are released from the
// competition, while those going through stay held.
int WC_OCEANIA_LEAGUE::update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind,
                                            const FIXTURE* fixture, MATCH_STATS_BLOCK*)
{
    if (!team) return 0;
    const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
    const std::int16_t played = fixture ? static_cast<std::int16_t>(round_index_base(fixture->round_code)) : 0;
    if (stage < final_stage) {
        const auto u = static_cast<std::uint8_t>(fate);
        // The comma in the next branch keeps release_side under its condition. Split into two
        // statements without braces, it would release the side whatever its fate.
        if (u == fate_top_6) staff.add_qualification(*team, id(), 0, round_semi_finals, 20);
        else if (u == fate_safe) staff.add_failed_to_qualify(*team, id(), 1052, 20), release_side(*team);
    } else if (stage == final_stage) {
        if (fate == 1) staff.add_qualification(*team, id(), play_off_code, 0, 30);
        else if (fate == 2 || fate == -1) staff.add_knocked_out(*team, id(), played, round_final, 30), release_side(*team);
    } else if (stage == play_off_stage) {
        if (fate == 1) {
            staff.add_qualification(*team, FIFA_WORLD_CUP, 0, 0, 100);
            // This is the step that puts the play-off winner into the finals; the staff record
            // above only notes the qualification.
            world_cup_push(FIFA_WORLD_CUP >= 0 ? get_comp_object(FIFA_WORLD_CUP) : nullptr, *team);
            if (addressee_kind) *addressee_kind = 4;
        } else if (fate == 2 || fate == -1) {
            staff.add_knocked_out(*team, id(), played, play_off_code, 100), release_side(*team);
        }
    }
    return 0;
}

// A full_text of 0 asks for a one-line headline, any other value for the longer text. Some cases
// leave text untouched: a group fate other than the two handled, an unknown stage, or a full
// knockout text without a fixture.
void WC_OCEANIA_LEAGUE::describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round,
                                           const FIXTURE* fixture, std::int16_t next_round, std::int32_t value,
                                           int performance, int full_text, COMP_TEXT& text)
{
    (void)next_round, (void)value;
    const news_text::NAME side = news_text::club_short(news_text::club(team));
    // The grammar value is passed twice for the pair of braces around the name, and the name
    // itself comes last.
    const auto one_name = [&](const char* line) {
        news_text::set(text, line, side.grammar, side.grammar, side.text);
        text.add_hot_word(side.text, link_club, team);
    };
    if (stage < final_stage) {
        const auto u = static_cast<std::uint8_t>(fate);
        if (u == fate_safe) return compose_group_qualification_text(team, round, record, fate, full_text, text);
        if (u != fate_top_6) return;
        if (full_text == 0) return one_name("{}<%s - Team Name(e.g.Australia)>{} qualify for semi finals");
        const news_text::NAME comp = news_text::comp_long(record);
        // Arguments are grouped by kind, not by reading order: first the grammar values for the
        // four braces, then the two names.
        news_text::set(text, "{}<%s - Team Name(e.g.Australia)>{} have qualified for the semi finals of the {}<%s - Competition Name>{}.",
                       side.grammar, side.grammar, comp.grammar, comp.grammar, side.text, comp.text);
        text.add_hot_word(side.text, link_club, team);
        text.add_hot_word(comp.text, link_competition, id());
        return;
    }
    if (stage != final_stage && stage != play_off_stage) return;
    if (full_text != 0) {
        if (fixture) compose_cup_result_text(team, *fixture, performance, fate, 0, text);
        return;
    }
    // Any fate other than 1 is worded as a defeat, here and in the play-off line below.
    if (stage == final_stage)
        return one_name(fate == 1 ? "{}<%s - Team Name>{} qualify for playoff"
                                  : "{}<%s - Team Name>{} knocked out of World Cup qualifying");
    one_name(fate == 1 ? "{}<%s - Team Name>{} qualify for World Cup" : "{}<%s - Team Name>{} knocked out in World Cup playoff");
}

void WC_OCEANIA_LEAGUE::get_stage_caption(char* buffer, int length, std::int16_t code, std::int16_t round, int kind,
                                          const CLUB* team)
{
    SECTION_CAPTION caption;
    if (!caption.open(buffer, length, team, wc_oceania_league_module)) return;
    // Group codes are tested before the knockout codes. A code that fits no branch leaves the
    // caption without any words from here.
    const int group = round_group_code(code);
    if (group == 1000 || group == 1001) {
        // Both groups share one caption, so the text does not tell them apart.
        caption.say("First Round");
    } else if (code == round_final || (code == 0 && round == 0)) {
        // kind picks the wording within a round: 2 names the final, 1 announces the place in the
        // play-off, and other values give the semi-final text.
        if (kind == 2) caption.say("Final");
        else if (kind == 1) caption.qualified("Qualified {}<%s - Ignore>For Playoff");
        else caption.say("Semi Finals");
    } else if (code == play_off_code) {
        if (kind == 1) caption.qualified("Qualified {}<%s - Ignore>For World Cup");
        else caption.say("Playoff");
    }
}

const CLUB_COMP* WC_OCEANIA_LEAGUE::get_qualification_target()
{
    // Null when the finals have no index, so callers must allow for it.
    return FIFA_WORLD_CUP >= 0 ? database_tables().comps.get(FIFA_WORLD_CUP) : nullptr;
}

void WC_OCEANIA_LEAGUE::start_new_season()
{
    // The next cycle after the one just finished that has not begun yet.
    int year = season_year + 4;
    while (year < game_state().today.year) year += 4;
    // Stored one cycle back because the base call at the end moves on by the row's season_step of
    // 4. From 2002 with today in 2003, year is 2006 and 2002 is stored; with today in 2007, year
    // becomes 2010 and 2006 is stored.
    season_year = static_cast<std::int16_t>(year - 4);
    // The field is chosen afresh for each cycle, so the nations, the exempt count and the reduced
    // pool size go back to their starting values together.
    nations.clear();
    exempt_count = 0;
    settings.pool_size = 10;
    CONTINENTAL_GROUP_CUP::start_new_season();
}

int WC_OCEANIA_LEAGUE::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    // A cycle that waits for its start date has no nations yet.
    const auto field = [](int exempt, std::int32_t count) { return count == 0 || count == 10 - exempt; };
    SECTION_NATIONS block;
    // The check ties the two saved values together: with one exempt nation, nine sides or none are
    // accepted and ten are refused. Members are assigned only after the block has been read.
    if (!read_section_nations(rest, wc_oceania_league_module, field, block)) return -1;
    exempt_count = block.exempt;
    nations = std::move(block.sides);
    // The pool size is not saved but derived again, and it must be in place before the base class
    // loads, as group_size_of relies on it.
    settings.pool_size = static_cast<std::int16_t>(!nations.empty() ? static_cast<int>(nations.size()) : 10 - exempt_count);
    return GROUP_CUP::load_extra_from_disk(rest);
}

void WC_OCEANIA_LEAGUE::save_extra_to_disk(std::vector<std::uint8_t>& out)
{
    // The nations go ahead of the base class data, in the order load_extra_from_disk reads them.
    append_section_nations(out, exempt_count, nations);
    GROUP_CUP::save_extra_to_disk(out);
}

}  // namespace worldcup

std::unique_ptr<COMP> construct_wc_oceania_league(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<worldcup::WC_OCEANIA_LEAGUE>(year, record);
}
