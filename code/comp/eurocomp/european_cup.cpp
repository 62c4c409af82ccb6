// The European Cup: three qualifying rounds as the cup's own rounds, eight Phase 1 groups, four Phase 2 groups
// and a knock-out stage; its losers of the last qualifying round and its Phase 1 third-placed clubs move on to
// the UEFA Cup.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/report.h"
#include "code/comp/club_strength.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_stage.h"
#include "code/comp/cups/group_cup.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/comp/fix_man.h"
#include "code/comp/fixture_name.h"
#include "code/comp/league_stage.h"
#include "code/comp/ruling_body/ruling_body.h"
#include "code/comp/ruling_body/ruling_body_table.h"
#include "code/comp/uefa_seeding.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/random.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/finance.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

using namespace cup_dates;

namespace eurocomp {

namespace {

// Runs a European Cup season as a qualifying cup (stage -1) followed by thirteen stage slots: 0-7
// are the Phase 1 leagues, 8-11 the Phase 2 leagues and 12 the knock-out cup. select_entrants
// lists 71 clubs by block; the first 16 wait for Phase 1 and the other 55 become the cup's own
// entrants. next_stage chooses a draw from last_stage, and that draw reads the entrants or tables
// of the phase before, builds the new stages and moves last_stage on. Clubs that go out have
// continental_comp_id set to -1 or are written into the running UEFA Cup's transfer places. The
// schedule, result, staff record and text methods all branch on the stage number.
constexpr std::uint8_t european_body = 1;
// Paid to a club when its group is drawn, not when it qualifies. A club that reaches Phase 2 has
// had both sums, 1800000 + 1200000 = 3000000, before any match money.
constexpr std::int32_t phase1_money = 1800000;
constexpr std::int32_t phase2_money = 1200000;
constexpr std::int32_t group_win_money = 200000;
// Paid to both clubs, so a drawn group match costs 2 x 100000, the same total as a win.
constexpr std::int32_t group_draw_money = 100000;
constexpr std::int16_t phase1_code = 1097;
constexpr std::int16_t phase2_code = 1098;
constexpr std::int16_t group_stage_code = 1052;
// The group's stage number is added to this: stage 0 gives 1085, stage 7 gives 1092 and stage 11
// gives 1096. The twelve codes end just below phase1_code, so another group would run into it.
constexpr std::int16_t first_group_name = 1085;

// False for -1 (qualifying) and for 12 (knock-out), which the callers handle on their own
// branches.
bool is_group_stage(int stage) { return stage >= 0 && stage <= 11; }
bool is_phase1(int stage) { return stage >= 0 && stage <= 7; }

// A null club or a zero amount is ignored, so a club lookup can be passed in without a test.
void european_cup_pay(const CLUB* club, std::int32_t amount)
{
    if (club && amount) service<FINANCE_SERVICES>().add_prize_money(*club, amount);
}

void european_cup_report(const char* what, int value = 0)
{
    debug_text("european_cup: %s (%d)", what, value);
    REPORT_ERROR();
}

// The group calendars: Phase 1 A-D, Phase 1 E-H, Phase 2 A-B, Phase 2 C-D.
constexpr GROUP_DAY group_days[4][6] = {
    {{12, Sep, 0, Tu, evening}, {20, Sep, 0, We, evening}, {27, Sep, 0, We, evening},
     {17, Oct, 0, Tu, evening}, {25, Oct, 0, We, evening}, {7, Nov, 0, Tu, evening}},
    {{13, Sep, 0, We, evening}, {19, Sep, 0, Tu, evening}, {26, Sep, 0, Tu, evening},
     {18, Oct, 0, We, evening}, {24, Oct, 0, Tu, evening}, {8, Nov, 0, We, evening}},
    {{21, Nov, 0, Tu, evening}, {6, Dec, 0, We, evening}, {14, Feb, 1, We, evening},
     {20, Feb, 1, Tu, evening}, {7, Mar, 1, We, evening}, {13, Mar, 1, Tu, evening}},
    {{22, Nov, 0, We, evening}, {5, Dec, 0, Tu, evening}, {13, Feb, 1, Tu, evening},
     {21, Feb, 1, We, evening}, {6, Mar, 1, Tu, evening}, {14, Mar, 1, We, evening}},
};

// Quarter-finals and semi-finals over two legs, then a single final. The third field of a date is
// the year offset, 1 here because all these rounds fall in the spring after season_year. The team
// counts must halve from row to row (8, 4, 2), and the first must match the eight
// quarter_finalists.
std::vector<CUP_ROUND> knockout_rows(int season_year)
{
    // The quarter-final row carries the fixed-pairing rule because make_knockout_stage has already
    // put the clubs in tie order; a free draw there would undo the separation of clubs from one
    // group. The semi-final row leaves the rule out. The final pays by result, 4000000 or 3200000,
    // in place of match money.
    const KNOCKOUT_ROW rows[] = {
        {.draw = {15, Mar, 1, Th}, .match = {4, Apr, 1, We}, .code = 120, .first_rules = round_rule_fixed_pairing,
         .replay_rules = 3, .kind = 8, .teams = 8, .ties = 4, .new_entrants = 8, .legs = 2, .gap = 14,
         .match_money = 1600000, .winner_prize = 0},
        {.draw = {20, Apr, 1, Fr}, .match = {2, May, 1, We}, .code = 130, .replay_rules = 3, .kind = 8, .teams = 4,
         .ties = 2, .legs = 2, .gap = 7, .match_money = 2000000, .winner_prize = 0},
        {.draw = {3, May, 1, Th}, .match = {22, May, 1, Sa}, .venue = season_year == 2000 ? 0x80 : 4, .code = 150,
         .first_rules = static_cast<std::int16_t>(round_rule_fixed_pairing | 3), .kind = 8, .teams = 2, .ties = 1,
         .winner_prize = 4000000, .loser_prize = 3200000},
    };
    return make_round_rows(rows, season_year);
}

CLUB* european_cup_club_of(std::int32_t id) { return database_tables().clubs.get(id); }

// Gives -1 for a null club, so add_match_coefficients can chain the club and nation lookups and
// test only the final pointer.
std::int32_t european_cup_nation_of(const CLUB* club) { return club ? club->nation : -1; }

// The prize money of reaching a group phase, with its news.
void pay_phase_money(COMP& cup, const CLUB* club, std::int32_t amount, std::int16_t round)
{
    if (!club) return;
    // Reaching a phase also earns the club's nation one point. The call is made for Phase 1 and
    // again for Phase 2, so a club in both brings 2. Without a seeding object the points are
    // skipped but the money is still paid.
    if (uefa_seeding) {
        if (const NATION* nation = database_tables().nations.get(club->nation)) uefa_seeding->add_nation_points(nation, 1);
    }
    european_cup_pay(club, amount);
    cup.add_prize_money_news(club, amount, 255, round, nullptr, 0);
}

}  // namespace

void add_match_coefficients(const FIXTURE& f)
{
    // Goal values from 253 up are not scores, so such a fixture earns no points.
    if (!uefa_seeding || f.home_goals >= 253) return;
    // 0xFF marks an unplayed extra time, and both fields must be set for it to count. The
    // extra-time figures replace the normal ones, they are not added: 1-1 with 2-1 stored as extra
    // is read as 2-1 and gives the home nation 2 points.
    const bool extra = f.home_goals_extra != 0xFF && f.away_goals_extra != 0xFF;
    const int home = extra ? f.home_goals_extra : f.home_goals;
    const int away = extra ? f.away_goals_extra : f.away_goals;
    const NATION* home_nation = database_tables().nations.get(european_cup_nation_of(european_cup_club_of(f.home_id)));
    const NATION* away_nation = database_tables().nations.get(european_cup_nation_of(european_cup_club_of(f.away_id)));
    // The two nations are credited separately, so two clubs of one nation that draw bring it 1 + 1
    // = 2 points, as much as a win would.
    if (home == away) {
        if (home_nation) uefa_seeding->add_nation_points(home_nation, 1);
        if (away_nation) uefa_seeding->add_nation_points(away_nation, 1);
    } else if (const NATION* winner = home > away ? home_nation : away_nation) {
        uefa_seeding->add_nation_points(winner, 2);
    }
}

EUROPEAN_CUP::EUROPEAN_CUP(const CUP_ROW& cup_row, std::int16_t year, CLUB_COMP* competition) : TABLE_CUP(cup_row)
{
    scope = comp_scope_international;
    importance = 10;
    options = 3;
    open_row(year, competition);
    // The stages are made by the draws; a new season opens with the qualifying rounds alone.
    stage_count = european_cup_stage_count;
    // Only grows the list. The stage methods index slots 0 to 12 directly, so all of them must
    // exist even while they are empty.
    if (stages.size() < european_cup_stage_count) stages.resize(european_cup_stage_count);
}

// Walks the club table once and sorts the cup's clubs into four blocks by continental_place 1 to
// 4. Clubs keep table order within a block; nothing is ranked here.
int EUROPEAN_CUP::select_entrants()
{
    team_values.assign(european_cup_entrants, TEAM_VALUE{-1, 0});
    team_value_count = 0;
    const std::int32_t own = id();
    static constexpr std::int16_t markers[4] = {marker_phase1_direct, marker_qualifying_third, marker_qualifying_second,
                                                marker_qualifying_first};
    std::vector<std::int32_t> blocks[4];
    // Every club the seeding assigned counts: a 72nd club is as wrong as a missing 71st.
    int total = 0;
    // The test of own matters because -1 is also what a club in no continental competition
    // carries: with an id of -1 such clubs would all match.
    for (std::int32_t c = 0; own >= 0 && c < club_table_clubs(); ++c) {
        const CLUB* club = club_at(c);
        if (!club || club->continental_comp_id != own) continue;
        // Counted before the place is checked and before a block can be full, so a club with a
        // place outside 1-4, or one too many in a block, still shows in the total.
        ++total;
        const int kind = club->continental_place;
        if (kind < 1 || kind > 4) continue;
        std::vector<std::int32_t>& block = blocks[kind - 1];
        if (static_cast<int>(block.size()) < european_cup_blocks[kind - 1]) block.push_back(std::int32_t{club->id});
    }
    bool exact = true;
    for (int b = 0; b < 4; ++b) exact = exact && static_cast<int>(blocks[b].size()) == european_cup_blocks[b];
    // Both tests are needed. Places held by 17/18/19/18 clubs fill the blocks exactly because the
    // extra club is not stored, and only the total of 72 shows it. Places held by 17/17/19/18
    // clubs total 71, and only the short second block shows the error.
    if (!exact || total != european_cup_entrants) {
        debug_text("european_cup %d: %d of %d clubs entered (%d/%d/%d/%d)", season_year, total, european_cup_entrants,
                   static_cast<int>(blocks[0].size()), static_cast<int>(blocks[1].size()),
                   static_cast<int>(blocks[2].size()), static_cast<int>(blocks[3].size()));
        team_values.clear();
        return 0;
    }
    // Leaves the direct clubs at 0-15, the third-round entrants at 16-33, the second-round ones at
    // 34-52 and the first-round ones at 53-70. build_qualifying_entrants and draw_phase1_groups
    // depend on this order.
    for (int b = 0; b < 4; ++b)
        for (std::int32_t club : blocks[b]) team_values[static_cast<std::size_t>(team_value_count++)] = {club, markers[b]};
    return 1;
}

void EUROPEAN_CUP::build_qualifying_entrants()
{
    entrants.clear();
    // Reads from 70 down to 16 and stops at 55 clubs, which keeps the 16 direct clubs out.
    // Entrants 0-17 start in round 0, 18-36 in round 1 and 37-54 in round 2. The rounds then work
    // out as 18 clubs to 9 winners, 9 + 19 = 28 to 14, and 14 + 18 = 32 to 16, the number Phase 1
    // needs beside the direct clubs.
    for (int i = team_value_count - 1; i >= 0 && static_cast<int>(entrants.size()) < 55; --i) {
        const TEAM_VALUE v = team_values[static_cast<std::size_t>(i)];
        const std::int8_t round = v.value == marker_qualifying_third ? 2 : v.value == marker_qualifying_second ? 1 : 0;
        entrants.push_back(CUP_ENTRANT{v.team, round, 0});
    }
}

int EUROPEAN_CUP::set_teams()
{
    // Comes before the selection, which reads the competition and place the club records hold at
    // that moment.
    if (uefa_seeding) uefa_seeding->update(0);
    // On a bad selection the entrants are emptied as well, so no list from an earlier call is left
    // behind the -1.
    if (!select_entrants()) {
        entrants.clear();
        european_cup_report("entrant selection does not give 16 + 18 + 19 + 18 clubs");
        return -1;
    }
    build_qualifying_entrants();
    return 1;
}

// Fills either match_days or rounds, and match_days_kind tells the caller which. A stage outside
// -1 to 12 returns false with the schedule untouched.
bool EUROPEAN_CUP::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage == -1) return TABLE_CUP::create_schedule(stage, schedule);
    if (is_group_stage(stage)) {
        // Stages 0-3, 4-7, 8-9 and 10-11 take calendars 0 to 3, which puts the two halves of a
        // phase on different evenings. Stage 9, for example, gets calendar 2 and round code 1085 +
        // 9 = 1094.
        const int calendar = is_phase1(stage) ? (stage < 4 ? 0 : 1) : (stage < 10 ? 2 : 3);
        schedule.match_days_kind = true;
        schedule.match_days = group_calendar(group_days[calendar], season_year);
        schedule.round_code = static_cast<std::int16_t>(first_group_name + stage);
        return true;
    }
    if (stage == european_cup_knockout) {
        schedule.match_days_kind = false;
        schedule.rounds = knockout_rows(season_year);
        schedule.round_code = 0;
        return true;
    }
    return false;
}

int EUROPEAN_CUP::process_fixture(FIXTURE& f, MATCH_STATS_BLOCK* match_stats)
{
    // Points and money need a real score and a fixture not older than this season; other fixtures
    // go straight to the base handling.
    if (f.home_goals < 253 && f.year >= static_cast<std::uint16_t>(season_year)) {
        add_match_coefficients(f);
        // Qualifying and knock-out matches earn nation points above but no result money here; the
        // knock-out sums stand in knockout_rows.
        if (is_group_stage(f.stage_index)) {
            const CLUB* home = european_cup_club_of(f.home_id);
            const CLUB* away = european_cup_club_of(f.away_id);
            if (f.home_goals == f.away_goals) {
                for (const CLUB* club : {home, away}) {
                    european_cup_pay(club, group_draw_money);
                    add_prize_money_news(club, group_draw_money, 255, 0, &f, 0);
                }
            } else {
                const CLUB* winner = f.home_goals > f.away_goals ? home : away;
                european_cup_pay(winner, group_win_money);
                add_prize_money_news(winner, group_win_money, 255, 0, &f, 0);
            }
        }
    }
    return CUP::process_fixture(f, match_stats);
}

void EUROPEAN_CUP::start_new_season()
{
    // The cup owns its stages, so this destroys them; a raw pointer to a stage must not be kept
    // over a season change.
    for (std::unique_ptr<COMP>& stage : stages) stage.reset();
    stages.resize(european_cup_stage_count);
    // Back to the qualifying state: the next call of next_stage will draw Phase 1.
    last_stage = -1;
    team_values.clear();
    team_value_count = 0;
    TABLE_CUP::start_new_season();
}

// last_stage holds the last stage built, so the only values that lead on are -1, 7 and 11, the
// ends of the three phases. It is raised before the draw, and make_group_stages then sets it to
// each group it builds, ending at 7 or 11.
void EUROPEAN_CUP::next_stage()
{
    switch (last_stage) {
    case -1:
        ++last_stage;
        // A failed draw returns to the qualifying state, with all_rounds_played cleared as well as
        // last_stage put back.
        if (!draw_phase1_groups()) {
            last_stage = -1;
            all_rounds_played = 0;
        }
        return;
    case 7:
        ++last_stage;
        // This draw returns nothing to test; it puts last_stage back to 7 itself when a Phase 1
        // group is missing.
        draw_phase2_groups(0);
        return;
    case 11:
        ++last_stage;
        if (!make_knockout_stage()) last_stage = 11;
        return;
    default: european_cup_report("next_stage asked after the last stage", last_stage); return;
    }
}

// Builds one four-club league per entry of groups in consecutive slots from first_stage, paying
// the clubs of a group as it goes. It stops at the first group without a calendar, leaving the
// earlier ones built and paid.
bool EUROPEAN_CUP::make_group_stages(int first_stage, std::span<const std::array<std::int32_t, 4>> groups,
                                     std::int32_t money, std::int16_t money_round)
{
    // The top two are marked through as soon as they are sure of it, the others as out.
    LEAGUE_STAGE_SETTINGS s{.team_count = 4, .record = record, .fixture_kind = 8,
                            .tie_breaks = {tie_break_head_to_head, tie_break_goal_difference, tie_break_goals_for, 0},
                            .counts = {2}, .season_year = season_year, .importance = 15,
                            .scope = comp_scope_international, .league_flags = league_top_fate_6 | league_marks_safe};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const int stage = first_stage + static_cast<int>(g);
        for (std::int32_t id : groups[g]) pay_phase_money(*this, european_cup_club_of(id), money, money_round);
        COMP_SCHEDULE calendar;
        if (!create_schedule(stage, calendar)) {
            european_cup_report("no group calendar", stage);
            return false;
        }
        s.stage_index = static_cast<std::int8_t>(stage);
        s.round_code = calendar.round_code;
        auto group = std::make_unique<LEAGUE_STAGE>(*this, s, std::span<const std::int32_t>(groups[g]), calendar.match_days);
        // Taken before the move on the next line, after which group is empty. The news is made
        // last, when the stage is already in its slot and last_stage names it.
        LEAGUE_STAGE* made = group.get();
        stages[static_cast<std::size_t>(stage)] = std::move(group);
        last_stage = stage;
        made->add_group_fixtures_news();
    }
    return true;
}

bool EUROPEAN_CUP::draw_phase1_groups()
{
    std::vector<const CLUB*> clubs;
    // The first 16 places are the direct block, which select_entrants wrote first.
    for (int i = 0; i < team_value_count && i < 16; ++i) clubs.push_back(european_cup_club_of(team_values[static_cast<std::size_t>(i)].team));
    for (const CUP_ENTRANT& e : entrants)
        if (e.place == entrant_winner) clubs.push_back(european_cup_club_of(e.team));
    // Clubs that could not be found are dropped before the count, so they show up as a shortage,
    // and the comparison below can read both pointers without a test.
    clubs.erase(std::remove(clubs.begin(), clubs.end(), nullptr), clubs.end());
    if (clubs.size() < 32) {
        european_cup_report("fewer than 32 clubs for Phase 1", static_cast<int>(clubs.size()));
        return false;
    }
    clubs.resize(32);
    // Puts the clubs in the seeding order draw_phase1 expects, in pots of eight. The lower
    // continental_place comes first, so the 16 direct clubs fill the first two pots whatever their
    // reputation; reputation decides only within a place, and equal clubs keep their list order.
    std::stable_sort(clubs.begin(), clubs.end(), [](const CLUB* a, const CLUB* b) {
        if (a->continental_place != b->continental_place) return a->continental_place < b->continental_place;
        return a->reputation > b->reputation;
    });
    phase1_groups = draw_phase1(clubs);
    if (!make_group_stages(0, phase1_groups, phase1_money, phase1_code)) return false;

    // The losers of the last qualifying round go into the UEFA Cup's Second Round.
    UEFA_CUP* uefa = running_uefa_cup();
    // The groups already stand at this point, so a missing UEFA Cup is reported but the draw still
    // counts as done. Returning false would make next_stage go back to -1.
    if (!uefa) {
        european_cup_report("the UEFA Cup is missing: the qualifying losers stay where they are");
        return true;
    }
    if (!uefa->takes_transfers(season_year)) {
        european_cup_report("the UEFA Cup's season has no transfer places: the qualifying losers are not moved");
        return true;
    }
    // The losers take the 16 places from size - 24 to size - 9. With 118 own clubs and 27 transfer
    // places the list has 145 entries: the losers get 121-136, the last eight (137-144) are left
    // for the Phase 1 third-placed clubs, and 118-120 are not touched here.
    int index = static_cast<int>(uefa->entrants.size()) - 24;
    for (const CUP_ENTRANT& e : entrants)
        if (e.place == entrant_runner_up && index < static_cast<int>(uefa->entrants.size()) - 8)
            uefa->enter_transferred(index++, european_cup_club_of(e.team), marker_from_european_cup);
    // Run after the transfers so that the ranking sees the clubs just entered.
    uefa->rank_teams();
    return true;
}

void EUROPEAN_CUP::draw_phase2_groups(int attempt)
{
    (void)attempt;
    std::vector<const CLUB*> qualifiers;
    for (int g = 0; g < 8; ++g) {
        auto* group = dynamic_cast<LEAGUE*>(stages[static_cast<std::size_t>(g)].get());
        if (!group) {
            european_cup_report("a Phase 1 group is missing", g);
            last_stage = 7;
            return;
        }
        // Sorted here because rows 0 and 1 are read next, and the second loop below reads rows 2
        // and 3 of the same table.
        group->sort_table();
        // A missing row still adds a null entry, which keeps group g at positions 2g and 2g + 1.
        // draw_phase2 tells winners from runners-up, and one group from the next, by position
        // alone.
        for (int r = 0; r < 2; ++r)
            qualifiers.push_back(european_cup_club_of(r < static_cast<int>(group->table.size()) ? +group->table[static_cast<std::size_t>(r)].team : -1));
    }
    // Only the sixteen clubs going on have their card counts reset, before their Phase 2 groups
    // are made.
    for (const CLUB* club : qualifiers)
        if (club)
            if (RULING_BODY* body = game_ruling_body(european_body)) body->reset_card_counts(club->id);
    phase2_groups = draw_phase2(qualifiers);
    if (!make_group_stages(8, phase2_groups, phase2_money, phase2_code)) return;

    UEFA_CUP* uefa = running_uefa_cup();
    // Reported once, without returning: the loop below must still release the third and fourth
    // clubs.
    if (!uefa) european_cup_report("the UEFA Cup is missing: the Phase 1 third-placed clubs stay where they are");
    else if (!uefa->takes_transfers(season_year)) european_cup_report("the UEFA Cup's season has no transfer places: the thirds are not moved");
    for (int g = 0; g < 8; ++g) {
        auto* group = dynamic_cast<LEAGUE*>(stages[static_cast<std::size_t>(g)].get());
        if (!group || group->table.size() < 4) continue;
        CLUB* third = european_cup_club_of(group->table[2].team);
        CLUB* fourth = european_cup_club_of(group->table[3].team);
        // Places are filled from the end of the list: group 0 takes size - 1 and group 7 takes
        // size - 8, just after the range used for the qualifying losers. Without a UEFA Cup ready
        // for transfers the club is released like the fourth one.
        if (uefa && uefa->takes_transfers(season_year) && third)
            uefa->enter_transferred(static_cast<int>(uefa->entrants.size()) - 1 - g, third, marker_from_european_cup);
        else if (third)
            third->continental_comp_id = -1;
        if (fourth) fourth->continental_comp_id = -1;
    }
    if (uefa) uefa->rank_teams();
}

bool EUROPEAN_CUP::make_knockout_stage()
{
    // Draws w, x, y and z as the four group numbers in random order, redrawing a number until it
    // differs from those before it.
    const int w = random_number(4);
    int x, y, z;
    do x = random_number(4);
    while (x == w);
    do y = random_number(4);
    while (y == w || y == x);
    do z = random_number(4);
    while (z == w || z == x || z == y);
    LEAGUE* groups[4] = {};
    for (int g = 0; g < 4; ++g) {
        groups[g] = dynamic_cast<LEAGUE*>(stages[static_cast<std::size_t>(8 + g)].get());
        // Four rows are required because at() below reads rows 0 to 3 without a check. Nothing but
        // the table order has changed when this fails, so next_stage can simply put last_stage
        // back to 11.
        if (!groups[g] || groups[g]->table.size() < 4) {
            european_cup_report("a Phase 2 group is missing", g);
            return false;
        }
        groups[g]->sort_table();
    }
    const auto at = [&](int g, int row) { return +groups[g]->table[static_cast<std::size_t>(row)].team; };
    // Neighbours in the list meet, a group winner against another group's runner-up. With w=2,
    // x=0, y=3, z=1 the ties are winner 2 v runner-up 0, runner-up 2 v winner 0, winner 3 v
    // runner-up 1 and runner-up 3 v winner 1, so two clubs of one group cannot meet in the
    // quarter-finals.
    quarter_finalists = {at(w, 0), at(x, 1), at(w, 1), at(x, 0), at(y, 0), at(z, 1), at(y, 1), at(z, 0)};
    for (std::int32_t id : quarter_finalists)
        if (RULING_BODY* body = game_ruling_body(european_body)) body->reset_card_counts(id);
    COMP_SCHEDULE rounds;
    create_schedule(european_cup_knockout, rounds);
    auto stage = std::make_unique<CUP_STAGE>(*this, quarter_finalists, record, rounds.rounds, season_year,
                                             std::int8_t{european_cup_knockout}, scope, 0, 20, 0, 1, 0, nullptr);
    // Kept because stage is moved into its slot before the first round is scheduled; by then the
    // cup owns the stage and last_stage points at it.
    CUP_STAGE* raw = stage.get();
    // The third and fourth of the four groups, eight clubs in all, are out of Europe with no
    // transfer to another cup.
    for (int g = 0; g < 4; ++g)
        for (int row = 2; row < 4; ++row)
            if (CLUB* club = european_cup_club_of(at(g, row))) club->continental_comp_id = -1;
    stages[european_cup_knockout] = std::move(stage);
    last_stage = european_cup_knockout;
    raw->schedule_round(0);
    return true;
}

void EUROPEAN_CUP::record_winners()
{
    // Until the knock-out stage exists nothing is recorded, so the winners of the qualifying
    // rounds are not taken for winners of the cup.
    if (last_stage >= european_cup_knockout && stages[european_cup_knockout])
        stages[european_cup_knockout]->record_winners();
}

void EUROPEAN_CUP::get_stage_caption(char* buffer, int length, std::int16_t code, std::int16_t round, int kind,
                                     const CLUB* team)
{
    if (!buffer || length < 30) {
        european_cup_report("a caption buffer shorter than 30", length);
        return;
    }
    const auto size = static_cast<std::size_t>(length);
    const int group = round_group_code(code);
    // Tested before the caption kinds, so kind 1 with a group code gives the group stage's name
    // and not "Winners".
    if (group == phase1_code || group == phase2_code) {
        const bool phase1 = group == phase1_code;
        if (kind == 0 || (kind >= 6 && kind <= 8)) {
            const int gender = team ? team->name_attribute : 100;
            format_message(buffer, size, phase1 ? "Qualified {}<%s - Ignore>From Phase 1" : "Qualified {}<%s - Ignore>From Phase 2",
                           gender, "");
        } else {
            format_message(buffer, size, phase1 ? "Phase 1 Group Stage" : "Phase 2 Group Stage");
        }
        return;
    }
    if (kind == 1) {
        format_message(buffer, size, "Winners");
        return;
    }
    if (code == 0 && round == 0 && (kind == 2 || kind == 3)) {
        format_message(buffer, size, kind == 2 ? "Runners Up" : "Third Placed");
        return;
    }
    // The stage-and-round name wants room for 200 bytes: it is made there and cut to the caller's buffer.
    char name[200] = {};
    get_stage_round_name(code, round, name, sizeof name, round_name_full);
    std::snprintf(buffer, size, "%s", name);
}

int EUROPEAN_CUP::update_staff_records(CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE* fixture,
                                       MATCH_STATS_BLOCK* match_stats)
{
    if (!team) return 0;
    const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
    // Narrowed to eight bits so that negative fates compare as -1 and -2; fate_top_6 gets the same
    // cast wherever it is compared with f.
    const std::int8_t f = static_cast<std::int8_t>(fate);
    const int round = fixture ? static_cast<int>(fixture->round_key) : 0;
    const std::int16_t round_code_played = fixture ? static_cast<std::int16_t>(round_index_base(fixture->round_code)) : 0;
    // Weight of a staff record from the fixture's round, with bounds 1 and 20 in qualifying and 75
    // and 100 in the knock-out stage. The group phases use a flat 50 between them.
    const auto weight = [&](int from, int to) {
        return static_cast<std::uint8_t>(compose_percent_step(static_cast<std::int8_t>(from), static_cast<std::int8_t>(to),
                                                              static_cast<std::int16_t>(round), 2));
    };
    if (stage == -1) {
        // All qualifying losers are released here. Those of the last round can still be moved on,
        // because draw_phase1_groups finds them by entrant place and not by continental_comp_id.
        if (f == 2 || f == -1) {
            staff.add_knocked_out(*team, id(), 0, round_code_played, weight(1, 20));
            team->continental_comp_id = -1;
        } else if (f == 0 || f == 1) {
            const std::int16_t next = round == 0 ? cup_round_code(1) : group_stage_code;
            staff.add_qualification(*team, id(), 0, next, weight(1, 20));
        }
        return 0;
    }
    if (is_group_stage(stage)) {
        const bool phase1 = is_phase1(stage);
        // Despite its name this fate stands for the top two: make_group_stages sets the count to 2
        // and asks the league for this fate. The next round is recorded as phase2_code after Phase
        // 1 and as 120, the quarter-final row's code, after Phase 2.
        if (f == static_cast<std::int8_t>(fate_top_6)) {
            staff.add_qualification(*team, id(), 0, phase1 ? phase2_code : std::int16_t{120}, 50);
        } else if (f == -2) {
            staff.add_failed_to_qualify(*team, id(), phase1 ? phase1_code : phase2_code, 50);
            team->continental_comp_id = -1;
        }
        return 0;
    }
    if (stage != european_cup_knockout) return 0;
    const COMP* knockout = stages[european_cup_knockout].get();
    switch (f) {
    case 0:
        staff.add_qualification(*team, id(), 0, knockout ? knockout->cup_round_code(round + 1) : 0, weight(75, 100));
        break;
    case 1:
        staff.add_cup_winners(*team, fixture, match_stats);
        // The winner is released as well, since its run in this cup is over.
        team->continental_comp_id = -1;
        break;
    case 2:
        staff.add_cup_runners_up(*team, fixture, match_stats);
        team->continental_comp_id = -1;
        break;
    case -1:
        staff.add_knocked_out(*team, id(), 0, round_code_played, weight(75, 100));
        team->continental_comp_id = -1;
        break;
    default: break;
    }
    return 0;
}

void EUROPEAN_CUP::describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                                      std::int16_t next_round, std::int32_t value, int performance, int full_text,
                                      COMP_TEXT& text)
{
    const news_text::NAME club = news_text::club_short(news_text::club(team));
    // The leading :: picks the database's competition id; without it the name would mean the class
    // UEFA_CUP of this namespace.
    const CLUB_COMP* uefa_record = database_tables().comps.get(::UEFA_CUP);
    // Formats one club and one competition and links both names. Each name has a {} before and
    // after it in the format, which is why both grammar values are passed twice; a new format must
    // keep these four markers and the order club, competition.
    const auto club_and_comp = [&](const char* format, const CLUB_COMP* comp, bool long_name) {
        const news_text::NAME name = long_name ? news_text::comp_long(comp) : news_text::comp_short(comp);
        news_text::set(text, format, club.grammar, club.grammar, name.grammar, name.grammar, club.text, name.text);
        text.add_hot_word(club.text, link_club, team);
        if (comp) text.add_hot_word(name.text, link_competition, comp->id);
    };
    const std::int8_t f = static_cast<std::int8_t>(fate);
    if (stage == -1) {
        const bool last = fixture && round_index_base(fixture->round_code) == 160;
        // Only the short text of the last qualifying round, told by code 160, is special: winners
        // go to Phase 1 and any other fate reads as entry to the UEFA Cup. Everything else in
        // qualifying uses the general wording.
        if (last && full_text == 0) {
            if (f == 0 || f == 1)
                return club_and_comp("{}<%s - Team Name(e.g.Ajax)>{} qualify for {}<%s - Competition Name(e.g.Champions League)>{} Phase 1.",
                                     record, false);
            return club_and_comp("{}<%s - Team Name(e.g.Ajax)>{} are entered for the {}<%s - Competition Name(UEFA CUP)>{}.",
                                 uefa_record, false);
        }
        return COMP::describe_team_fate(team, fate, stage, round, fixture, next_round, value, performance, full_text, text);
    }
    if (is_group_stage(stage)) {
        if (f == static_cast<std::int8_t>(fate_top_6))
            return compose_group_qualification_text(team, round, record, fate, full_text, text);
        // A group club that is neither through nor out gets no text; the caller's text is left as
        // it was.
        if (f != -2) return;
        const bool phase1 = is_phase1(stage);
        if (full_text)
            return club_and_comp(phase1 ? "{}<%s - Team Name(e.g.Ajax)>{} have failed to qualify from Phase 1 of the {}<%s - Competition Name(e.g.Champions League)>{}."
                                        : "{}<%s - Team Name(e.g.Ajax)>{} have failed to qualify from Phase 2 of the {}<%s - Competition Name(e.g.Champions League)>{}.",
                                 record, true);
        if (!phase1)
            return club_and_comp("{}<%s - Team Name(e.g.Ajax)>{} knocked out of {}<%s - Competition Name(e.g.Champions League)>{}",
                                 record, false);
        // Phase 1: the third-placed club moves to the UEFA Cup; the fourth is out.
        const CLUB* c = news_text::club(team);
        // Read from the club record, so the answer depends on whether the transfer has been made.
        // The test for a non-negative id keeps a released club, which carries -1, from matching an
        // unset competition id.
        if (c && c->continental_comp_id == ::UEFA_CUP && ::UEFA_CUP >= 0)
            return club_and_comp("{}<%s - Team Name(e.g.Ajax)>{} are entered for the {}<%s - Competition Name(UEFA CUP)>{}.",
                                 uefa_record, false);
        return club_and_comp("{}<%s - Team Name(e.g.Ajax)>{} knocked out of {}<%s - Competition Name(e.g.Champions League)>{}",
                             record, false);
    }
    if (stage == european_cup_knockout)
        COMP::describe_team_fate(team, fate, stage, round, fixture, next_round, value, performance, full_text, text);
}

void EUROPEAN_CUP::rank_teams()
{
    if (!stats) {
        european_cup_report("no statistics to rank in");
        return;
    }
    std::vector<CLUB*> clubs;
    for (int i = 0; i < team_value_count; ++i) clubs.push_back(european_cup_club_of(team_values[static_cast<std::size_t>(i)].team));
    sort_clubs_by_strength(clubs);
    // Pairs of first position and number of clubs sharing it, each first position being one more
    // than the clubs before it. The strongest club gets 1, the second 2, the third and fourth 3,
    // the fifth to eighth 5, and the last nine 63. The counts add up to 71, so a change to
    // european_cup_entrants needs a change here.
    static constexpr int blocks[][2] = {{1, 1},  {2, 1},  {3, 2},  {5, 4},   {9, 4},  {13, 4},
                                        {17, 8}, {25, 8}, {33, 16}, {49, 14}, {63, 9}};
    std::size_t next = 0;
    // The counter also moves on over a missing club, which therefore uses up a position without
    // being given one.
    for (const auto& block : blocks)
        for (int k = 0; k < block[1] && next < clubs.size(); ++k, ++next)
            if (clubs[next]) stats->set_team_position(clubs[next], static_cast<std::uint8_t>(block[0]));
}

bool EUROPEAN_CUP::is_original_fixture(const FIXTURE&, int) { return false; }

void EUROPEAN_CUP::record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst)
{
    std::uint8_t v[3] = {expected, best, worst};
    // A value with no entry in the table comes back unchanged.
    const auto map = [](std::uint8_t value, std::span<const std::pair<int, int>> table) {
        for (const auto& [from, to] : table)
            if (value == from) return static_cast<std::uint8_t>(to);
        return value;
    };
    if (stage == -1) {
        // Moves positions within the 55-club qualifying cup behind the 16 direct clubs: 17 + 16 =
        // 33, 33 + 16 = 49 and 47 + 16 = 63, the same bands rank_teams uses. A qualifying winner
        // counts as 25, in the last band of the 32 Phase 1 clubs, for the expected and worst
        // outcome, but its best stays 1.
        static constexpr std::pair<int, int> outer[] = {{1, 25}, {17, 33}, {33, 49}, {47, 63}};
        static constexpr std::pair<int, int> middle[] = {{1, 1}, {17, 33}, {33, 49}, {47, 63}};
        v[0] = map(v[0], outer);
        v[1] = map(v[1], middle);
        v[2] = map(v[2], outer);
    } else if (is_group_stage(stage)) {
        const bool phase1 = is_phase1(stage);
        // Turns a group row into an overall position. The eight Phase 1 thirds share 17 and the
        // fourths 25; in Phase 2 these are 9 and 13. The top two can still win the cup, so they
        // count as 1.
        const std::pair<int, int> first[] = {{1, 1}, {2, 1}, {3, phase1 ? 17 : 9}, {4, phase1 ? 25 : 13}};
        // For the worst outcome a top-two row cannot count as 1, as the club may still do badly in
        // the next phase. In Phase 1, expected 1, best 1 and worst 2 become 1, 1 and 13, where 13
        // is the position of a last place in Phase 2.
        const std::pair<int, int> third[] = {{1, phase1 ? 13 : 7}, {2, phase1 ? 13 : 7}, {3, phase1 ? 17 : 9},
                                             {4, phase1 ? 25 : 13}};
        v[0] = map(v[0], first);
        v[1] = map(v[1], first);
        v[2] = map(v[2], third);
    }
    // Knock-out values reach this call as they were given.
    set_team_outcome_codes(team, v[0], v[1], v[2]);
}

}  // namespace eurocomp
