/*
 * Builds the fixed list of English awards from a static table and decides them as the calendar
 * moves on. The constructor turns each row into an award whose index is its place in the table,
 * and everything after that finds awards by arithmetic on that index, so table order, block_start
 * and the offsets 0 to 5 inside a block must stay in step. daily_update handles the yearly
 * decisions and the season change, end_of_month the monthly ones, and process_fixture lets only
 * club league matches through to the base class. The last block counts only while extended_now()
 * holds.
 */
#include "code/award/sets/england_awards.h"

#include <memory>

#include "base/date.h"
#include "code/award/award_manager.h"
#include "code/award/ratings.h"
#include "code/award/team_award.h"
#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

enum class ROW_KIND { year, month, team };

// One award of the set in creation order: kind, definition, prestige, competition and whether it goes to
// players; weekly teams are the team rows with `weekly`.
struct ENGLAND_ROW {
    ROW_KIND kind;
    // An address rather than a value, so the index is read when a set is constructed and not when
    // this static table is initialised. The same goes for the competition.
    std::int32_t* definition;
    const char* name;
    std::int16_t home;
    std::int16_t world;
    std::int32_t* competition;
    std::int32_t players;
};

// Gives the two awards without a division something to point at, since the constructor
// dereferences the competition of every row.
std::int32_t no_competition = -1;

// The block of six awards of each division: weekly team, manager, player and young player of the month,
// manager of the year and team of the season.
#define ENGLISH_DIVISION(DIV, NAME, TW, MM, PM, YPM, MY, TS, PRESTIGE)                                            \
    {ROW_KIND::team, &ENGLISH_##DIV##_TEAM_OF_THE_WEEK, "English " NAME " Team of the Week", PRESTIGE[0], PRESTIGE[1], &ENGLISH_##DIV, 1}, \
    {ROW_KIND::month, &ENGLISH_##DIV##_MANAGER_OF_THE_MONTH, "English " NAME " Manager of the Month", PRESTIGE[2], PRESTIGE[3], &ENGLISH_##DIV, 0}, \
    {ROW_KIND::month, &ENGLISH_##DIV##_PLAYER_OF_THE_MONTH, "English " NAME " Player of the Month", PRESTIGE[4], PRESTIGE[5], &ENGLISH_##DIV, 1}, \
    {ROW_KIND::month, &ENGLISH_##DIV##_YOUNG_PLAYER_OF_THE_MONTH, "English " NAME " Young Player of the Month", PRESTIGE[6], PRESTIGE[7], &ENGLISH_##DIV, 1}, \
    {ROW_KIND::year, &ENGLISH_##DIV##_MANAGER_OF_THE_YEAR, "English " NAME " Manager of the Year", PRESTIGE[8], PRESTIGE[9], &ENGLISH_##DIV, 0}, \
    {ROW_KIND::team, &ENGLISH_PLAYERS_##DIV##_SELECT, "English Players " NAME " Select", PRESTIGE[10], PRESTIGE[11], &ENGLISH_##DIV, 1}

// Six pairs of home and world prestige, in the order of the macro's rows. Elements 8 and 9, for
// example, give the Premier Division manager of the year 7500 and 3500.
constexpr std::int16_t premier[] = {4000, 500, 5000, 1500, 5000, 1500, 4500, 1000, 7500, 3500, 6500, 2500};
constexpr std::int16_t first[] = {3000, 500, 3000, 500, 3500, 500, 3000, 500, 5000, 500, 4500, 500};
constexpr std::int16_t second[] = {2000, 0, 2000, 0, 2500, 0, 2000, 0, 3000, 0, 3000, 0};
constexpr std::int16_t third[] = {1500, 0, 1000, 0, 1750, 0, 1500, 0, 2000, 0, 2000, 0};
constexpr std::int16_t conference[] = {1500, 0, 1000, 0, 1750, 0, 1500, 0, 2000, 0, 2000, 0};

// A row's position becomes its award index. The Conference block has to stay last, because a
// nation that is not extended simply stops before it.
const ENGLAND_ROW england_rows[] = {
    {ROW_KIND::year, &ENGLISH_PLAYERS_PLAYER_OF_THE_YEAR, "English Players Player of the Year", 8000, 5000, &no_competition, 1},
    {ROW_KIND::year, &ENGLISH_PLAYERS_YOUNG_PLAYER_OF_THE_YEAR, "English Players Young Player of the Year", 7000, 3500, &no_competition, 1},
    ENGLISH_DIVISION(PREMIER_DIVISION, "Premier Division", 2, 3, 4, 5, 6, 7, premier),
    ENGLISH_DIVISION(FIRST_DIVISION, "First Division", 8, 9, 10, 11, 12, 13, first),
    ENGLISH_DIVISION(SECOND_DIVISION, "Second Division", 14, 15, 16, 17, 18, 19, second),
    ENGLISH_DIVISION(THIRD_DIVISION, "Third Division", 20, 21, 22, 23, 24, 25, third),
    ENGLISH_DIVISION(CONFERENCE, "Conference", 26, 27, 28, 29, 30, 31, conference),
};
#undef ENGLISH_DIVISION

// Two general awards and four blocks of six make 26; the fifth block brings the total to 32.
constexpr int base_award_count = 26;
constexpr int extended_award_count = 32;
// Compared for equality with the whole of selection_flags, not tested as a bit.
constexpr std::uint8_t extended_selection = 4;

// The divisions' leagues in order, with the first award index of each division's block.
std::int32_t* const division_leagues[] = {&ENGLISH_PREMIER_DIVISION, &ENGLISH_FIRST_DIVISION, &ENGLISH_SECOND_DIVISION,
                                          &ENGLISH_THIRD_DIVISION, &ENGLISH_CONFERENCE};
// Divisions count from 0, so division 2 starts at 2 + 6 * 2 = 14 and its team of the season,
// offset 5, is award 19.
constexpr int block_start(int division) { return 2 + 6 * division; }

bool nation_extended(std::int32_t nation)
{
    const NATION* record = database_tables().nations.get(nation);
    return record && record->selection_flags == extended_selection;
}

bool is_day(const DATE& today, int day_of_month, int month)
{
    // The date is built in today's own year, so comparing the day alone is enough and the test
    // comes true again each year.
    const DATE d = DATE::DATE_from_dmy(static_cast<std::int16_t>(day_of_month), static_cast<std::int8_t>(month), today.year);
    return d.day == today.day;
}

}  // namespace

ENGLAND_AWARDS::ENGLAND_AWARDS(std::int32_t set_index, std::int32_t nation) : NATION_AWARDS(set_index, award_scope_nation, nation)
{
    start_month_ratings();
    // The number of awards is settled here once. If the nation becomes extended later, a set
    // created with 26 awards still has no Conference block.
    const int count = nation_extended(nation) ? extended_award_count : base_award_count;
    const int year = game_state().today.year;
    for (int i = 0; i < count; ++i) {
        const ENGLAND_ROW& row = england_rows[i];
        const AWARD_ARGS args{set_index, i, *row.definition, row.home, row.world, *row.competition, row.players};
        // A row without a usable definition still takes its place as an empty award; skipping it
        // would shift every later award away from the index that block_start expects.
        if (*row.definition < 0 || !database_tables().staff_comps.get(*row.definition)) {
            add_empty_award(row.name);
            continue;
        }
        switch (row.kind) {
        case ROW_KIND::year: add_award(std::make_unique<YEAR_AWARD>(args, 1, 0)); break;
        // The span runs from month 7 of the current game year to month 4 of the next one.
        case ROW_KIND::month: add_award(std::make_unique<MONTH_AWARD>(args, 7, year, 4, year + 1)); break;
        case ROW_KIND::team: add_award(std::make_unique<TEAM_AWARD>(args, 1, 0)); break;
        }
    }
}

// Both halves are needed: the first tells whether the awards exist, the second whether the nation
// is extended at present, which may have changed since creation.
bool ENGLAND_AWARDS::extended_now() const { return holds_extended() && nation_extended(nation()); }

MONTH_AWARD* ENGLAND_AWARDS::month_award(int index) const
{
    AWARD* a = award(index);
    // The kind is checked before the cast, so an index holding another kind of award gives null
    // instead of a wrongly typed pointer.
    return a && a->kind() == AWARD_KIND::month ? static_cast<MONTH_AWARD*>(a) : nullptr;
}

TEAM_AWARD* ENGLAND_AWARDS::team_award(int index) const
{
    AWARD* a = award(index);
    return a && a->kind() == AWARD_KIND::team ? static_cast<TEAM_AWARD*>(a) : nullptr;
}

YEAR_AWARD* ENGLAND_AWARDS::year_award(int index) const
{
    AWARD* a = award(index);
    return a && a->kind() == AWARD_KIND::year ? static_cast<YEAR_AWARD*>(a) : nullptr;
}

void ENGLAND_AWARDS::prepare_award_display(AWARD* shown)
{
    if (!shown || shown->set_index() != set_index()) return;
    const int index = shown->award_index();
    // These are the first awards of the blocks. The kind alone would not do, as the team of the
    // season, such as award 7, is a TEAM_AWARD too.
    const bool weekly = index == 2 || index == 8 || index == 14 || index == 20 || (index == 26 && extended_now());
    if (!weekly) return;
    // The pointer comparison makes sure that the award shown is the very one this set holds at
    // that index.
    if (TEAM_AWARD* team = team_award(index); team && team == shown) prepare_weekly_team(team->competition_id(), team);
}

void ENGLAND_AWARDS::daily_update(const DATE& today)
{
    const bool extended = extended_now();
    const int divisions = extended ? 5 : 4;
    if (is_day(today, 5, 3)) {
        // The numbers after the award are age, positions and statistic, as
        // TABLE_AWARDS::comp_stats passes them. The two calls differ only in the award and in the
        // age, 255 against 21.
        decide_from_comp_stats(ENGLISH_PREMIER_DIVISION, today, year_award(0), 255, 0, 17, -1, -1, -1, -1);
        decide_from_comp_stats(ENGLISH_PREMIER_DIVISION, today, year_award(1), 21, 0, 17, -1, -1, -1, -1);
        for (int d = 0; d < divisions; ++d) decide_team_of_the_season(*division_leagues[d], team_award(block_start(d) + 5));
    }
    // Offset 4 is the manager of the year, so the First Division's is award 8 + 4 = 12.
    if (is_day(today, 30, 4))
        for (int d = 0; d < divisions; ++d) decide_manager_of_the_year(today, year_award(block_start(d) + 4), *division_leagues[d]);
    const NATION* england = database_tables().nations.get(nation());
    const std::int8_t key = england ? find_key_nation(england) : -1;
    // The key must be tested first, because -1 stands for no entry and cannot be looked up. On the
    // season change day the month awards are moved on to the new year.
    if (key >= 0 && get_key_nation(key).season_change_day == today.day) {
        // Managers of the month first, then players and young players, division by division.
        for (int d = 0; d < divisions; ++d)
            if (MONTH_AWARD* a = month_award(block_start(d) + 1)) a->new_year(today.year);
        for (int d = 0; d < divisions; ++d)
            for (int k : {2, 3})
                if (MONTH_AWARD* a = month_award(block_start(d) + k)) a->new_year(today.year);
    }
    // Runs every day, after this set's own decisions, whether or not one of the dates above
    // matched.
    NATION_AWARDS::daily_update(today);
}

void ENGLAND_AWARDS::process_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& stats)
{
    if (is_club_league(fixture.comp_id)) NATION_AWARDS::process_fixture(fixture, stats);
}

void ENGLAND_AWARDS::end_of_month()
{
    const int divisions = extended_now() ? 5 : 4;
    for (int d = 0; d < divisions; ++d) decide_manager_of_the_month(month_award(block_start(d) + 1), *division_leagues[d]);
    MONTH_RATINGS* ratings = month_ratings();
    // The managers' awards are decided before this test because they do not use the month ratings;
    // without ratings only the two players' awards of each division are left undecided.
    if (!ratings) return;
    for (int d = 0; d < divisions; ++d) {
        if (MONTH_AWARD* a = month_award(block_start(d) + 2)) a->decide(*ratings, -1);
        // The second argument is the age: 20 for the young players, while the player of the month
        // above passes -1.
        if (MONTH_AWARD* a = month_award(block_start(d) + 3)) a->decide(*ratings, 20);
    }
}
