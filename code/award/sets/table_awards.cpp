/*
 * Runs award sets that are described by data instead of a class of their own. The constructor
 * turns the rows of an AWARD_SET_TABLE into awards, resolving definitions and competitions by
 * name. After that the table's decide and month_end callbacks receive the set and can call its
 * helpers, such as comp_stats or player_of_month, with an award index and names. Each helper finds
 * the award through a typed accessor, does nothing if there is none in play, and otherwise turns
 * the names into indexes and passes the work to the base class or the award.
 */
#include "code/award/sets/table_awards.h"

#include <cstring>
#include <memory>
#include <string>

#include "base/date.h"
#include "code/award/award_manager.h"
#include "code/award/ratings.h"
#include "code/award/team_award.h"
#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"

namespace {

// The index global of the first alternative name that a lookup entry of the family carries.
std::int32_t by_name(INDEX_FAMILY family, const char* names)
{
    // A null or empty name gives -1, the value England's calls pass directly for nationality and
    // club nation. A name that matches nothing also ends as -1, so the caller cannot tell the two
    // apart.
    if (!names || !*names) return -1;
    const std::span<const INDEX_ENTRY> entries = index_entries(family);
    const char* start = names;
    while (true) {
        // Alternatives are separated by '|' and tried from left to right, so an earlier name wins
        // over a later one whatever the order of the entries.
        const char* bar = std::strchr(start, '|');
        const std::string name = bar ? std::string(start, bar) : std::string(start);
        for (const INDEX_ENTRY& entry : entries)
            for (const char* lookup : entry.names)
                if (lookup && index_names_match(name.c_str(), lookup)) {
                    if (*entry.global >= 0) return *entry.global;
                    // Leaves only this entry's names. With "A|B", if A matches an entry whose
                    // global is -1, the other entries are still tried for A, and then B gets its
                    // turn.
                    break;
                }
        if (!bar) return -1;
        start = bar + 1;
    }
}

bool table_awards_nation_extended(std::int32_t nation)
{
    const NATION* record = database_tables().nations.get(nation);
    return record && record->selection_flags == 4;
}

}  // namespace

std::int32_t award_definition_by_name(const char* names) { return by_name(INDEX_FAMILY::award, names); }
std::int32_t comp_by_name(const char* names) { return by_name(INDEX_FAMILY::comp, names); }
std::int32_t nation_by_name(const char* names) { return by_name(INDEX_FAMILY::nation, names); }
std::int32_t continent_by_name(const char* names) { return by_name(INDEX_FAMILY::continent, names); }

bool is_award_day(const DATE& today, int day_of_month, int month, int weekday)
{
    const DATE d = DATE::DATE_from_dmy(static_cast<std::int16_t>(day_of_month), static_cast<std::int8_t>(month), today.year,
                                       static_cast<std::int16_t>(weekday));
    // The year is compared as well as the day, so a date that comes back in another year does not
    // match.
    return d.year == today.year && d.day == today.day;
}

TABLE_AWARDS::TABLE_AWARDS(const AWARD_SET_TABLE& table, std::int32_t nation)
    : NATION_AWARDS(table.set_index, table.scope, nation), table_(table)
{
    if (table.month_ratings) start_month_ratings();
    const int year = game_state().today.year;
    // kept_rows, when not empty, picks and orders the rows: with {0, 2, 5} there are three awards,
    // and award 1 is built from row 2.
    int count = table.kept_rows.empty() ? static_cast<int>(table.rows.size()) : static_cast<int>(table.kept_rows.size());
    // extended_from counts awards, not table rows, and must not exceed the number of awards, or
    // the loop would read past the end. Zero or less means that the set has no extended part.
    if (table.extended_from > 0 && !table_awards_nation_extended(nation)) count = table.extended_from;
    for (int i = 0; i < count; ++i) {
        const AWARD_ROW& row = table.kept_rows.empty() ? table.rows[static_cast<std::size_t>(i)]
                                                       : table.rows[static_cast<std::size_t>(table.kept_rows[static_cast<std::size_t>(i)])];
        const std::int32_t definition = award_definition_by_name(row.definition);
        if (definition < 0 || !database_tables().staff_comps.get(definition)) {
            // Keeps the position filled, since callbacks address awards by fixed index.
            add_empty_award(row.definition);
            continue;
        }
        const AWARD_ARGS args{table.set_index, i, definition, row.home, row.world, comp_by_name(row.competition), row.players};
        switch (row.kind) {
        case AWARD_KIND::year: {
            auto award = std::make_unique<YEAR_AWARD>(args, row.season, row.detail);
            // Only rows that give a vote scope override the award's own. This has to come before
            // the move, after which the local pointer is empty.
            if (row.vote_scope) award->set_scope(*row.vote_scope);
            add_award(std::move(award));
            break;
        }
        case AWARD_KIND::month:
            // With first month 7, last month 4 and offset 1, a set created in 2001 covers month 7
            // of 2001 to month 4 of 2002. An offset of 0 keeps both ends in one year.
            add_award(std::make_unique<MONTH_AWARD>(args, table.first_month, year, table.last_month, year + table.last_year_offset));
            break;
        case AWARD_KIND::team: add_award(std::make_unique<TEAM_AWARD>(args, row.season, row.detail)); break;
        }
    }
}

bool TABLE_AWARDS::extended_now() const { return holds_extended() && table_awards_nation_extended(nation()); }

// With extended_from at 26, award 25 is in play at all times and award 26 only while
// extended_now() holds.
bool TABLE_AWARDS::in_play(int index) const { return table_.extended_from <= 0 || index < table_.extended_from || extended_now(); }

MONTH_AWARD* TABLE_AWARDS::month_award(int index) const
{
    // All three typed accessors ask in_play first, so callbacks may name extended awards without
    // checking the nation; the helpers then skip them.
    AWARD* a = in_play(index) ? award(index) : nullptr;
    return a && a->kind() == AWARD_KIND::month ? static_cast<MONTH_AWARD*>(a) : nullptr;
}

YEAR_AWARD* TABLE_AWARDS::year_award(int index) const
{
    AWARD* a = in_play(index) ? award(index) : nullptr;
    return a && a->kind() == AWARD_KIND::year ? static_cast<YEAR_AWARD*>(a) : nullptr;
}

TEAM_AWARD* TABLE_AWARDS::team_award(int index) const
{
    AWARD* a = in_play(index) ? award(index) : nullptr;
    return a && a->kind() == AWARD_KIND::team ? static_cast<TEAM_AWARD*>(a) : nullptr;
}

void TABLE_AWARDS::daily_update(const DATE& today)
{
    // The table's own decisions come before the base update, and the base update runs only for
    // tables that ask for it.
    if (table_.decide) table_.decide(*this, today);
    if (table_.calls_base_daily) NATION_AWARDS::daily_update(today);
}

void TABLE_AWARDS::process_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& stats)
{
    // Without league_filter every fixture reaches the base class; with it, only those of club
    // leagues do.
    if (!table_.league_filter || is_club_league(fixture.comp_id)) NATION_AWARDS::process_fixture(fixture, stats);
}

void TABLE_AWARDS::prepare_award_display(AWARD* shown)
{
    if (!shown || shown->set_index() != set_index()) return;
    const int index = shown->award_index();
    const std::size_t rows = table_.kept_rows.empty() ? table_.rows.size() : table_.kept_rows.size();
    if (index < 0 || static_cast<std::size_t>(index) >= rows) return;
    // The weekly flag belongs to the table row, so the award index must first be translated
    // through kept_rows, just as in the constructor.
    const std::size_t row = table_.kept_rows.empty() ? static_cast<std::size_t>(index)
                                                     : static_cast<std::size_t>(table_.kept_rows[static_cast<std::size_t>(index)]);
    if (!table_.rows[row].weekly) return;
    if (TEAM_AWARD* team = team_award(index); team && team == shown) prepare_weekly_team(team->competition_id(), team);
}

void TABLE_AWARDS::end_of_month()
{
    if (table_.month_end) table_.month_end(*this);
}

bool TABLE_AWARDS::season_change_day(const DATE& today) const
{
    const NATION* record = database_tables().nations.get(nation());
    const std::int8_t key = record ? find_key_nation(record) : -1;
    // A nation without an entry of its own finds none (the lookup then answers with a body's entry).
    return key >= 0 && get_key_nation(key).nation == record && get_key_nation(key).season_change_day == today.day;
}

void TABLE_AWARDS::comp_stats(int award, const char* comp, int statistic, int positions, int age, const char* nationality,
                              const char* club_nation, const char* foreign, const char* home)
{
    YEAR_AWARD* a = year_award(award);
    if (!a) return;
    // The base call takes age, positions, statistic, the reverse of this method's parameters.
    // England's young player call with 21, 0, 17 would be written here as statistic 17, positions
    // 0, age 21.
    decide_from_comp_stats(comp_by_name(comp), game_state().today, a, age, positions, statistic, nation_by_name(nationality),
                           nation_by_name(club_nation), nation_by_name(foreign), nation_by_name(home));
}

// Here the club nation comes before the nationality, the other way round from comp_stats. Both are
// plain strings, so the compiler does not notice a swap.
void TABLE_AWARDS::player_stats(int award, const char* club_nation, const char* nationality, const char* foreign,
                                const char* either, int statistic, int positions, int age)
{
    if (YEAR_AWARD* a = year_award(award))
        decide_from_player_stats(game_state().today, a, nation_by_name(club_nation), nation_by_name(nationality),
                                 nation_by_name(foreign), nation_by_name(either), age, positions, statistic);
}

void TABLE_AWARDS::ratings(const DATE& today, int award, bool calendar, const char* nationality, const char* club_nation,
                           const char* foreign, const char* home, const char* division, int order, int age)
{
    YEAR_AWARD* a = year_award(award);
    AWARD_MANAGER* manager = get_award_manager();
    if (!a || !manager) return;
    // The flag chooses between the manager's two sets of ratings, calendar year or season. Without
    // an award manager there are none to read, and the award stays undecided.
    decide_year_award(today, a, calendar ? &manager->calendar_ratings() : &manager->season_ratings(), nation_by_name(nationality),
                      nation_by_name(club_nation), nation_by_name(foreign), nation_by_name(home), comp_by_name(division), order,
                      age);
}

void TABLE_AWARDS::manager_of_year(const DATE& today, int award, const char* league)
{
    if (YEAR_AWARD* a = year_award(award)) decide_manager_of_the_year(today, a, comp_by_name(league));
}

void TABLE_AWARDS::team_of_season(int award, const char* comp)
{
    // The base method takes the competition first and the award second, unlike the manager helpers
    // around it.
    if (TEAM_AWARD* a = team_award(award)) decide_team_of_the_season(comp_by_name(comp), a);
}

void TABLE_AWARDS::manager_of_month(int award, const char* league)
{
    if (MONTH_AWARD* a = month_award(award)) decide_manager_of_the_month(a, comp_by_name(league));
}

void TABLE_AWARDS::player_of_month(int award, int age)
{
    MONTH_AWARD* a = month_award(award);
    // Nothing is decided without month ratings. The age goes straight to decide, where England
    // passes 20 for young players and -1 for the open award.
    if (a && month_ratings()) a->decide(*month_ratings(), age);
}

void TABLE_AWARDS::new_year(std::initializer_list<int> awards, int year)
{
    // Awards are handled in the order listed, so a callback can put managers before players as
    // England does. Indexes that hold no month award in play are passed over.
    for (const int index : awards)
        if (MONTH_AWARD* a = month_award(index)) a->new_year(year);
}
