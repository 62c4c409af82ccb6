// The world database in memory: one table per record kind, with the header values that travel with them.
//
// Links between records are int32 indexes (-1 none) in memory exactly as in the files; a table's get()
// turns one into the record. DATABASE_TABLES is the one set of tables of the running game
// (database_tables()); a test may build its own.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/date.h"
#include "code/database/admired_figures.h"
#include "code/database/records/database_index.h"
#include "code/database/records/records.h"

// The slots of the tables, in their fixed order.
enum class TABLE_SLOT {
    continents,
    nations,
    cities,
    stadiums,
    clubs,
    nation_clubs,
    staff,
    non_players,
    players,
    preferences,
    staff_history,
    comps,
    comp_history,
    nation_comps,
    nation_comp_history,
    staff_comps,
    staff_comp_history,
    officials,
    colours,
    first_names,
    second_names,
    common_names,
};
inline constexpr int table_slot_count = 22;

template <class RECORD>
struct RECORD_TABLE {
    // The counted records, then any allocated behind the count (the virtual people of the staff and
    // player tables).
    std::vector<RECORD> records;
    std::int32_t count = 0;

    // The record of an id within the allocated records (checked in debug builds).
    RECORD& operator[](std::int32_t id)
    {
        assert(id >= 0 && id < allocated());
        return records[static_cast<std::size_t>(id)];
    }
    const RECORD& operator[](std::int32_t id) const
    {
        assert(id >= 0 && id < allocated());
        return records[static_cast<std::size_t>(id)];
    }
    // The record of an id within the allocated records, else null (so -1 gives null).
    RECORD* get(std::int32_t id) { return id >= 0 && id < allocated() ? &records[static_cast<std::size_t>(id)] : nullptr; }
    const RECORD* get(std::int32_t id) const
    {
        return id >= 0 && id < allocated() ? &records[static_cast<std::size_t>(id)] : nullptr;
    }
    // The counted records: size() of them, and a range over them.
    std::int32_t size() const { return count; }
    RECORD* begin() { return records.data(); }
    RECORD* end() { return records.data() + count; }
    const RECORD* begin() const { return records.data(); }
    const RECORD* end() const { return records.data() + count; }
    std::int32_t allocated() const { return static_cast<std::int32_t>(records.size()); }
    std::span<RECORD> counted() { return {records.data(), static_cast<std::size_t>(count)}; }
    std::span<const RECORD> counted() const { return {records.data(), static_cast<std::size_t>(count)}; }
    // `length` allocated records from id `first` (checked in debug builds).
    std::span<RECORD> part(std::int32_t first, std::int32_t length)
    {
        assert(first >= 0 && length >= 0 && first <= allocated() - length);
        return std::span<RECORD>(records).subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(length));
    }
    std::span<const RECORD> part(std::int32_t first, std::int32_t length) const
    {
        assert(first >= 0 && length >= 0 && first <= allocated() - length);
        return std::span<const RECORD>(records).subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(length));
    }
    // `total` records of which the first `counted_records` count; every record zeroed.
    void allocate(std::int32_t total, std::int32_t counted_records)
    {
        records.assign(static_cast<std::size_t>(total), RECORD{});
        count = counted_records;
    }
    void release()
    {
        records = {};
        count = 0;
    }
};

// The element of a vector kept beside a table at a record id (checked in debug builds).
template <class VECTOR>
decltype(auto) at_id(VECTOR& values, std::int32_t id)
{
    assert(id >= 0 && static_cast<std::size_t>(id) < values.size());
    return values[static_cast<std::size_t>(id)];
}
// True when a vector kept beside a table holds an element at the id.
template <class VECTOR>
bool has_id(const VECTOR& values, std::int32_t id)
{
    return id >= 0 && static_cast<std::size_t>(id) < values.size();
}

class DATABASE_TABLES {
public:
    RECORD_TABLE<CONTINENT> continents;
    RECORD_TABLE<NATION> nations;
    RECORD_TABLE<CITY> cities;
    RECORD_TABLE<STADIUM> stadiums;
    RECORD_TABLE<CLUB> clubs;  // the clubs, then the senior and the second national sides
    std::int32_t nation_club_count = 0;  // the national sides: the last records of the club table
    RECORD_TABLE<STAFF> staff;
    RECORD_TABLE<NON_PLAYER> non_players;
    RECORD_TABLE<PLAYER> players;
    RECORD_TABLE<STAFF_PREFERENCES> preferences;
    RECORD_TABLE<STAFF_HISTORY> staff_history;
    RECORD_TABLE<CLUB_COMP> comps;  // the club comps, the nation comps, then the spare slots
    std::int32_t first_nation_comp = 0;
    std::int32_t nation_comp_count = 0;
    RECORD_TABLE<CLUB_COMP_HISTORY> comp_history;  // the club comp rows, then the nation comp rows
    std::int32_t nation_comp_history_count = 0;    // the nation rows: the last rows of the table
    RECORD_TABLE<STAFF_COMP> staff_comps;
    RECORD_TABLE<STAFF_COMP_HISTORY> staff_comp_history;
    RECORD_TABLE<OFFICIAL> officials;
    RECORD_TABLE<COLOUR> colours;
    RECORD_TABLE<PERSON_NAME> first_names;
    RECORD_TABLE<PERSON_NAME> second_names;
    RECORD_TABLE<PERSON_NAME> common_names;

    std::int32_t runtime_comp_count = 0;  // runtime comps stored behind the nation comps; 127 after a load
    std::int32_t human_slot_count = 0;    // human-manager slots present in the person tables; 16 after a load
    std::array<DATABASE_INDEX, index_entry_count> index{};    // the entries of the last index.dat read
    std::optional<std::vector<std::int32_t>> club_id_map;     // first-load club id of each club of a reduced table
    std::int32_t database_language = -1;                      // language of the names; -1 with no database

    // The marks of the player records whose reputation or ability may have risen (note_player_figures): for
    // each record the count of marks at its last (0 none), the count made in this round of marks, and the
    // round (a count that would wrap begins a new round, and what was kept in an earlier one is worked out anew).
    std::vector<std::uint32_t> player_figure_marks;
    std::uint32_t figure_marks = 0;
    std::uint32_t figure_mark_round = 0;
    // The same marks as a bit per record, those made since the evening pass began (the first set) and those of
    // the pass before (the second), and how often the sets have moved on: a look at the marks made since a
    // moment of this pass or the one before reads the bits first, and a count only where one is set.
    std::array<std::vector<std::uint64_t>, 2> player_figure_bits;
    std::uint32_t figure_bit_passes = 0;
    // For each non-player record, the relative coaching values (one byte each, the first lowest) that the last
    // normalising of them left as they were, and whether a physio's (2) or another's (1; 0 none): normalising
    // the same values for the same kind of person again leaves them so, whoever wrote them in between.
    struct SETTLED_COACHING {
        std::uint64_t values = 0;
        std::uint8_t kind = 0;
    };
    std::vector<SETTLED_COACHING> settled_coaching;
    // What the evening passes over the persons keep from one to the next for the admired team-mate search.
    ADMIRED_FIGURES admired_places;

    // A player record's reputation or ability has been written, or the record as a whole, or a person's link
    // to it is about to change: what is kept of the figures of the record looks at it again. Null or a record
    // outside the player table is ignored.
    void note_player_figures(const PLAYER* player);
    // An evening pass begins: the bits of this pass's marks become those of the pass before.
    void begin_figure_bit_pass();
    // Whether the player record (by index) has a mark made since the sets last moved on (`passes` 0) or in
    // the pass before too (1).
    bool figure_bit(std::size_t index, std::uint32_t passes) const
    {
        const std::size_t word = index / 64;
        const std::uint64_t bit = std::uint64_t{1} << (index % 64);
        const auto in = [&](const std::vector<std::uint64_t>& set) { return word < set.size() && (set[word] & bit) != 0; };
        return in(player_figure_bits[0]) || (passes > 0 && in(player_figure_bits[1]));
    }

    // Releases every table and resets every value above to that of an empty database.
    void reset();
    void free_staff_history_table();
    void free_staff_comp_history_table();
    // Grows the comp history by n empty rows at its end; the nation part keeps its count and becomes the
    // last that many rows. False (table unchanged) when n is negative or the memory cannot be had.
    bool add_comp_history_rows(std::int32_t n);

    // The count held in a slot.
    std::int32_t count(TABLE_SLOT slot) const;
    // The first record of a slot within its table (non-zero only for the three sub-ranges).
    std::int32_t first(TABLE_SLOT slot) const;
};

// The database of the running game (inline: the daily passes ask for it at every step).
inline DATABASE_TABLES& database_tables()
{
    static DATABASE_TABLES tables;
    return tables;
}

inline void DATABASE_TABLES::note_player_figures(const PLAYER* player)
{
    const auto at = reinterpret_cast<std::uintptr_t>(player), first = reinterpret_cast<std::uintptr_t>(players.records.data());
    if (!player || at < first) return;
    const std::size_t index = (at - first) / sizeof(PLAYER);
    if (index >= players.records.size()) return;
    if (player_figure_marks.size() <= index) player_figure_marks.resize(players.records.size(), 0);
    if (figure_marks == UINT32_MAX) {
        player_figure_marks.assign(player_figure_marks.size(), 0);
        figure_marks = 0;
        ++figure_mark_round;
    }
    player_figure_marks[index] = ++figure_marks;
    std::vector<std::uint64_t>& bits = player_figure_bits[0];
    if (bits.size() <= index / 64) bits.resize((players.records.size() + 63) / 64, 0);
    bits[index / 64] |= std::uint64_t{1} << (index % 64);
}

inline void DATABASE_TABLES::begin_figure_bit_pass()
{
    player_figure_bits[1].swap(player_figure_bits[0]);
    player_figure_bits[0].assign(player_figure_bits[0].size(), 0);
    ++figure_bit_passes;
}

// The running game's note_player_figures.
inline void note_player_figures(const PLAYER* player) { database_tables().note_player_figures(player); }

// The operations on the running game's database.
// Releases every table (reset) and deletes the name files ("*.lng") of the temporary folder.
void free_database();
void free_staff_history_table();
void free_staff_comp_history_table();
int add_comp_history_rows(std::int32_t n);  // 1, or 0 when the rows cannot be had
std::int32_t get_database_language();

// The date from which the new FIFA rules apply (31 August 30673, so never in a real game, unless the program was
// started with another date: set_new_fifa_rules_date, before a game is made or loaded).
const DATE& new_fifa_rules_date();
void set_new_fifa_rules_date(const DATE& date);
