// The award sets written as tables: each set is a list of award rows (kind, definition, prestige,
// competition, season and display flags) and the few calls that decide them on its fixed days and at the end
// of each month. One class serves every set; the set's table says what it holds and does.
#pragma once

#include <cstdint>
#include <span>

#include "code/award/award_shortlist.h"
#include "code/award/nation_awards.h"

class TEAM_AWARD;

// One award of a set in creation order. Names are the database's, alternatives joined by '|'.
struct AWARD_ROW {
    AWARD_KIND kind;
    const char* definition;
    std::int16_t home;
    std::int16_t world;
    const char* competition;  // null: the award belongs to no competition
    std::int8_t season;       // season_offset of a year or team award
    std::int8_t detail;       // a year award's shows_value, a team award's formation_kind
    std::int8_t players;      // for_players
    bool weekly;              // a team of the week, chosen when it is shown
    const AWARD_SCOPE* vote_scope = nullptr;  // a year award decided by votes: who votes, how many nominees
};

class TABLE_AWARDS;
using AWARD_SET_DAY = void (*)(TABLE_AWARDS& set, const DATE& today);
using AWARD_SET_MONTH_END = void (*)(TABLE_AWARDS& set);

// What a set is: its place in the award manager's table, its rows and its calls.
struct AWARD_SET_TABLE {
    const char* name;
    std::int32_t set_index;
    std::int8_t scope;
    const char* nation;  // null: the set belongs to no nation
    std::span<const AWARD_ROW> rows;
    // The rows of an old variant: indexes into `rows` (empty: every row).
    std::span<const std::int8_t> kept_rows;
    bool league_filter;
    bool month_ratings;
    // The month awards' first and last month (0 to 11), the last one's year relative to the first's.
    std::int8_t first_month;
    std::int8_t last_month;
    std::int8_t last_year_offset;
    AWARD_SET_DAY decide;             // the fixed days, before the month change
    AWARD_SET_MONTH_END month_end;    // null: no monthly awards
    bool calls_base_daily = true;     // the world and continental sets never do
    // The rows that exist only while the nation plays its extended competitions (0: none).
    std::int8_t extended_from = 0;
};

class TABLE_AWARDS : public NATION_AWARDS {
public:
    // `nation` is the set's nation id (-1 none); the awards whose definition the database lacks stay empty.
    TABLE_AWARDS(const AWARD_SET_TABLE& table, std::int32_t nation);

    void daily_update(const DATE& today) override;
    void process_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& stats) override;
    void end_of_month() override;
    // A weekly team (its row says so) is chosen before it is shown.
    void prepare_award_display(AWARD* award) override;

    const AWARD_SET_TABLE& table() const { return table_; }
    // Whether the set was created with its extended rows, and whether the nation plays them now.
    bool holds_extended() const { return table_.extended_from > 0 && count() > table_.extended_from; }
    bool extended_now() const;
    // An award of the set is used only while its rows are in play (an extended row only while extended).
    bool in_play(int index) const;

    MONTH_AWARD* month_award(int index) const;
    YEAR_AWARD* year_award(int index) const;
    TEAM_AWARD* team_award(int index) const;

    // The short forms the set tables decide with; names are the database's (alternatives joined by '|'),
    // null or "" for no filter.
    void comp_stats(int award, const char* comp, int statistic, int positions, int age, const char* nationality = nullptr,
                    const char* club_nation = nullptr, const char* foreign = nullptr, const char* home = nullptr);
    void player_stats(int award, const char* club_nation, const char* nationality, const char* foreign, const char* either,
                      int statistic, int positions, int age);
    void ratings(const DATE& today, int award, bool calendar, const char* nationality, const char* club_nation,
                 const char* foreign, const char* home, const char* division, int order, int age);
    void manager_of_year(const DATE& today, int award, const char* league);
    void team_of_season(int award, const char* comp);
    void manager_of_month(int award, const char* league);
    void player_of_month(int award, int age);
    // The month list of each award starts in the year (Y or Y+1 as the table gives it).
    void new_year(std::initializer_list<int> awards, int year);
    // The nation's season-change day.
    bool season_change_day(const DATE& today) const;

private:
    const AWARD_SET_TABLE& table_;
};

// A record's id by one of its names, through the index globals (-1 when the database has none of them).
std::int32_t award_definition_by_name(const char* names);
std::int32_t comp_by_name(const char* names);
std::int32_t nation_by_name(const char* names);
std::int32_t continent_by_name(const char* names);

// True when the date is the day and month (0 to 11) of its year, moved to the nearest weekday when one is
// given (0 Sunday .. 6 Saturday, as DATE counts them; -1 none).
bool is_award_day(const DATE& today, int day_of_month, int month, int weekday = -1);

// Every set of the game, by place in the award manager's table: the current variant and, for the four
// places that have one, the old variant and the award whose absence from the database selects it.
struct AWARD_SET_PLACE {
    const AWARD_SET_TABLE* current;
    const AWARD_SET_TABLE* old;
    const char* needs;  // the current variant needs this award in the database
};
std::span<const AWARD_SET_PLACE> award_set_places();
