// A national knock-out cup as a row of values: its record, ruling body, entrants and pot, the walks that fill
// its entry list and its round table. One TABLE_CUP runs any row; a cup keeps a hook (or a class of its own,
// made by the row's `make`) only for a rule the values cannot say.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/cups/cup_shape.h"

class TABLE_CUP;

// One walk of the entry list: the clubs of a division in club-table order, each with the seed.
struct ENTRY_ROW {
    const std::int32_t* division = nullptr;  // the index global of the division
    std::int8_t seed = 0;
    int limit = -1;           // at most this many clubs from the walk (-1: until the list is full)
    bool own_nation = false;  // only the clubs of the cup's nation
};

struct CUP_ROW {
    const char* stem = nullptr;
    const std::int32_t* record = nullptr;  // the index global of the cup's record
    std::uint8_t ruling_body = 0;
    std::int16_t entrants = 0;
    std::int32_t pot = 0;
    std::uint8_t substitutes = 5;
    std::uint8_t substitutions = 3;
    // A short entry list builds the season without a note that it goes on with walkovers.
    bool go_on_short = false;
    // The entry list: the walks in order, then a short list topped up from the nation's clubs (seed 0).
    std::span<const ENTRY_ROW> entry = {};
    std::span<const KNOCKOUT_ROW> rounds = {};

    // Hooks, each optional.
    // The entry list when the walks cannot say it; replaces them (the answer of NATIONAL_CUP::set_teams).
    int (*set_teams)(TABLE_CUP& cup) = nullptr;
    // The round table when it changes with the season; replaces the rows.
    std::vector<CUP_ROUND> (*round_rows)(TABLE_CUP& cup) = nullptr;
    // The cup's own class, for rules that reach into the cup's steps.
    std::unique_ptr<TABLE_CUP> (*make)(const CUP_ROW& row, std::int16_t season_year, CLUB_COMP* record) = nullptr;
};

class TABLE_CUP : public NATIONAL_CUP {
public:
    // The cup of the row for the season: restored from its state file, else a new season built.
    TABLE_CUP(const CUP_ROW& row, std::int16_t season_year, CLUB_COMP* record);
    ~TABLE_CUP() override;

    const CUP_ROW& row;

    int set_teams() override;
    std::vector<CUP_ROUND> round_rows() override;
    int setup_rules() override;

    // The steps a hook uses.
    // The row's walks into the list.
    void walk_entry_rows(ENTRY_LIST& list, std::span<const ENTRY_ROW> walks) const;
    using NATIONAL_CUP::clear_entrants;
    using NATIONAL_CUP::close_list;
    using NATIONAL_CUP::fill_empty_places;
    using NATIONAL_CUP::note_short_list;

protected:
    // For a cup's own class: the row's values set, nothing opened; the class calls open_row() itself.
    explicit TABLE_CUP(const CUP_ROW& row);
    void open_row(std::int16_t season_year, CLUB_COMP* record);
    // For a cup that chooses its clubs once the season's continental places are known: on the evening call of
    // the first day they are, its clubs are chosen. False after a report.
    bool enter_once_places_known(int evening);
};

// A cup whose clubs with a continental place enter late: its season stands unentered until the season's
// continental places are known, then its clubs are chosen. The number of late entrants is its own saved byte.
class LATE_ENTRY_CUP : public TABLE_CUP {
public:
    void start_new_season() override;
    bool daily_update(const DATE& today, int evening) override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;

    std::int8_t late_entrants = 0;  // clubs with a continental place this season, at most 12

protected:
    // `name` names the cup in a report on its saved byte.
    LATE_ENTRY_CUP(const CUP_ROW& row, const char* name) : TABLE_CUP(row), name_(name) {}
    // For the class's constructor: the cup restored from its state file (the entry and pot stay the row's, as a
    // restored cup needs them as much), else its season planned unentered.
    void open_late_entry_season(std::int16_t season_year, CLUB_COMP* record);
    // The places of a season (-1: as they stand).
    virtual int places_of(std::int16_t /*season_year*/) const { return -1; }

private:
    // Clears the season and plans it unentered with the season's places; false after a report.
    bool plan_late_entry_season();

    const char* name_;
};

// The own class of a row's `make`.
template <class CLASS>
std::unique_ptr<TABLE_CUP> make_cup_class(const CUP_ROW& row, std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<CLASS>(row, season_year, record);
}
