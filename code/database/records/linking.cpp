/*
 * Range-checks the ids and links of the database records and repairs bad ones in place. Constant
 * lists say, for each kind of record, where its links lie, which table they point into and how a
 * repair is announced; one checker walks the counted records of a table against such a list. Ids
 * go first, then links, and a closing step reports what was held back. A single checker serves the
 * whole run because the text limit, the repair total and the missing-data mark run across tables.
 * The tables must be loaded and their counts set beforehand, since the counts decide which links
 * are valid.
 */
#include "code/database/records/linking.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "platform/little_endian.h"
#include "code/database/records/record_basics.h"
#include "code/database/records/table_kinds.h"

namespace {

// How a developer text takes the record's position and the bad index.
enum class TEXT_FORM {
    index_only,        // "%ld": the bad index
    record_and_index,  // "%d ... %ld": the record, then the bad index
    staff_data,        // "%ld ... %d": the record, then the bad index
};

// What happens to a link that is too high: plain clears it with a text and counts it, squad first
// asks whether it points at a virtual person, and report acts as plain but also makes finish()
// raise an error.
enum class RULE { plain, squad, report };

// One entry covers `repeat` int32 links lying back to back from `offset`, so it can run across
// several named fields: STAFF nation with a repeat of 2 covers bytes 26 and 30, the latter being
// second_nation. Moving a field into or out of such a run means changing its entry as well.
struct LINK_FIELD {
    std::size_t offset;
    int repeat;
    TABLE_SLOT target;
    // A printf format whose conversions must agree with `form`; the call sites pass it as a
    // variable, so a mismatch is easy to miss when building.
    const char* text;
    // The lists fill these members by position, so an entry that needs a rule has to spell out its
    // form first, even when that is the default.
    TEXT_FORM form = TEXT_FORM::record_and_index;
    RULE rule = RULE::plain;
};

// The records of a table that the game follows (the nation clubs, nation comps and nation comp history
// are ranges inside their tables and are checked with them).
std::int32_t target_limit(const DATABASE_TABLES& tables, TABLE_SLOT slot)
{
    // Keeps a damaged count from validating links past the storage: with 500 records allocated, a
    // count of -3 gives 0 and one of 700 gives 500.
    auto limit = [](const auto& table) { return std::clamp(table.count, 0, table.allocated()); };
    switch (slot) {
    case TABLE_SLOT::continents: return limit(tables.continents);
    case TABLE_SLOT::nations: return limit(tables.nations);
    case TABLE_SLOT::cities: return limit(tables.cities);
    case TABLE_SLOT::stadiums: return limit(tables.stadiums);
    case TABLE_SLOT::clubs: return limit(tables.clubs);
    case TABLE_SLOT::staff: return limit(tables.staff);
    case TABLE_SLOT::non_players: return limit(tables.non_players);
    case TABLE_SLOT::players: return limit(tables.players);
    case TABLE_SLOT::preferences: return limit(tables.preferences);
    case TABLE_SLOT::comps: return limit(tables.comps);
    case TABLE_SLOT::colours: return limit(tables.colours);
    case TABLE_SLOT::first_names: return limit(tables.first_names);
    case TABLE_SLOT::second_names: return limit(tables.second_names);
    case TABLE_SLOT::common_names: return limit(tables.common_names);
    // A table without a case has a limit of 0, so every non-negative link into it would be
    // cleared. A new link target therefore needs its case here before a list may name it.
    default: return 0;
    }
}

// Holds the state of one whole check. The text and repair counts carry on from table to table, so
// use one object for all tables and call finish() once, after the last of them. It writes straight
// into the records through a reference, so the tables must outlive it.
class LINK_CHECKER {
public:
    LINK_CHECKER(DATABASE_TABLES& tables, int flag) : tables_(tables), flag_(flag) {}

    // Links are positions, so the position is taken as right and the id is made to follow; no
    // record moves. A record at position 7 with id 9 gets id 7, and links holding 7 still reach
    // it. The offset is a parameter because name records do not begin with their id.
    template <class RECORD>
    void check_ids(RECORD_TABLE<RECORD>& table, std::size_t id_offset, const char* table_name)
    {
        const std::int32_t count = std::clamp(table.count, 0, table.allocated());
        for (std::int32_t position = 0; position < count; ++position) {
            std::uint8_t* bytes = record_bytes(table[position]);
            const std::int32_t id = load_le<std::int32_t>(bytes + id_offset);
            if (id == position) continue;
            // Counts up even when no text is written, which is how finish() knows the number left
            // out.
            if (texts_++ < largest_text_count)
                debug_text("resolve_database_indexes(): %s record %d has id %ld", table_name, position, static_cast<long>(id));
            store_le(bytes + id_offset, position);
            ++repairs_;
        }
    }

    // Applies each entry of the list to each counted record. Records behind the count, such as the
    // virtual people of the staff table, are not visited.
    template <class RECORD>
    void check_links(RECORD_TABLE<RECORD>& table, const std::vector<LINK_FIELD>& fields)
    {
        const std::int32_t count = std::clamp(table.count, 0, table.allocated());
        for (std::int32_t position = 0; position < count; ++position) {
            std::uint8_t* bytes = record_bytes(table[position]);
            // The links of an entry are 4 bytes apart: the 50 squad links lie at the field's
            // offset plus 0, 4 and so on up to 196.
            for (const LINK_FIELD& field : fields)
                for (int i = 0; i < field.repeat; ++i)
                    check_link(bytes + field.offset + 4 * static_cast<std::size_t>(i), field, position);
        }
    }

    // Covers ids and links together. Negative values set to no_link and squad links dropped
    // silently are not in the number.
    std::int32_t repairs() const { return repairs_; }
    // Ends the check: the texts left out are counted, and missing person data raises one error.
    void finish()
    {
        // With 250 repairs, 100 have had their own text and this one gives the other 150.
        if (texts_ > largest_text_count)
            debug_text("resolve_database_indexes(): %ld further repairs", static_cast<long>(texts_ - largest_text_count));
        // Raised here rather than at the repair, so that many broken STAFF records lead to one
        // error instead of one each.
        if (report_) REPORT_ERROR();
    }

private:
    // Decides one link: negative means none, below the target's limit is kept untouched, and
    // anything higher goes through the entry's rule.
    void check_link(std::uint8_t* at, const LINK_FIELD& field, std::int32_t position)
    {
        // Loaded as bytes because packed records put links at odd offsets, such as STAFF club at
        // 57.
        const std::int32_t index = load_le<std::int32_t>(at);
        if (index < 0) {
            // Every other negative value is folded into no_link without a text or a count. That
            // includes the -2 marker a STAFF first name may carry, so the marker does not outlive
            // this check.
            if (index != no_link) store_le(at, no_link);
            return;
        }
        const std::int32_t limit = target_limit(tables_, field.target);
        if (index < limit) return;
        if (field.rule == RULE::squad) {
            // Added in 64 bits, since a limit near the top of the int32 range plus the virtual
            // people would overflow.
            const std::int64_t virtual_end = static_cast<std::int64_t>(limit) + virtual_person_count;
            // Virtual people can only be followed where storage exists. With 1000 counted and 2000
            // allocated staff, virtual_end is 2325 but allocated_end is 2000: under flag 1 index
            // 1500 is kept, while 2100 is cleared without a text.
            const std::int64_t allocated_end = std::min<std::int64_t>(virtual_end, tables_.staff.allocated());
            if (flag_ == 1 && index < allocated_end) return;  // a virtual person stays in his squad after a save
            store_le(at, no_link);
            // Only an index beyond the whole virtual range counts as damage; in the example above
            // that starts at 2325. Lower ones are an expected leftover and go silently.
            if (index >= virtual_end) {
                write_text(field, position, index);
                ++repairs_;
            }
            return;
        }
        store_le(at, no_link);
        write_text(field, position, index);
        // Reached only for an index that is too high. A person whose link is already no_link has
        // returned earlier, so lacking player or non-player data is no error in itself.
        if (field.rule == RULE::report) report_ = true;
        ++repairs_;
    }

    // Writes the text of one repair, or merely counts it once the limit is reached. The caller
    // counts the repair itself.
    void write_text(const LINK_FIELD& field, std::int32_t position, std::int32_t index)
    {
        if (texts_++ >= largest_text_count) return;
        // The casts match the conversions of each form; a variable argument of the wrong width
        // would be undefined behaviour. staff_data has the two widths the other way round from
        // record_and_index.
        switch (field.form) {
        case TEXT_FORM::index_only: debug_text(field.text, static_cast<long>(index)); break;
        case TEXT_FORM::record_and_index: debug_text(field.text, static_cast<int>(position), static_cast<long>(index)); break;
        case TEXT_FORM::staff_data: debug_text(field.text, static_cast<long>(position), static_cast<int>(index)); break;
        }
    }

    // Developer texts of one check: the first repairs each have their own, the rest are counted.
    static constexpr std::int32_t largest_text_count = 100;

    DATABASE_TABLES& tables_;
    // Only the value 1 keeps virtual people in squads; any other value drops them.
    int flag_;
    std::int32_t repairs_ = 0;
    std::int32_t texts_ = 0;
    bool report_ = false;  // missing person data was repaired
};

#define AT(RECORD, FIELD) offsetof(RECORD, FIELD)

// These lists are built during start-up, so the check must not be run from the static initialiser
// of another file. The longer entries here, such as six colours from home_colour_1, rely on the
// CLUB fields behind them staying adjacent.
const std::vector<LINK_FIELD> club_links = {
    {AT(CLUB, nation), 1, TABLE_SLOT::nations, "resolve_database_indexes(): high club nation index %ld", TEXT_FORM::index_only},
    {AT(CLUB, division), 1, TABLE_SLOT::comps, "Club %d has an invalid division %ld"},
    {AT(CLUB, last_division), 1, TABLE_SLOT::comps, "resolve_database_indexes(): high last division index %ld", TEXT_FORM::index_only},
    {AT(CLUB, other_division), 1, TABLE_SLOT::comps, "Club %d has an invalid other division %ld"},
    {AT(CLUB, stadium), 1, TABLE_SLOT::stadiums, "resolve_database_indexes(): high stadium index %ld", TEXT_FORM::index_only},
    {AT(CLUB, second_stadium), 1, TABLE_SLOT::stadiums, "Club %d has an invalid second stadium %ld"},
    {AT(CLUB, home_colour_1), 6, TABLE_SLOT::colours, "Club %d has an invalid kit colour %ld"},
    {AT(CLUB, favoured_staff), 6, TABLE_SLOT::staff, "Club %d has an invalid favoured or disliked person %ld"},
    {AT(CLUB, rivals), 3, TABLE_SLOT::clubs, "Club %d has an invalid rival %ld"},
    {AT(CLUB, chairman), 1, TABLE_SLOT::staff, "Club %d has an invalid chairman %ld"},
    {AT(CLUB, directors), 3, TABLE_SLOT::staff, "Club %d has an invalid director %ld"},
    {AT(CLUB, manager), 1, TABLE_SLOT::staff, "Club %d has an invalid manager %ld"},
    {AT(CLUB, assistant_manager), 1, TABLE_SLOT::staff, "Club %d has an invalid assistant manager %ld"},
    {AT(CLUB, squad), 50, TABLE_SLOT::staff, "Club %d has an invalid squad member %ld", TEXT_FORM::record_and_index, RULE::squad},
    {AT(CLUB, coaches), 5, TABLE_SLOT::staff, "Club %d has an invalid coach %ld"},
    {AT(CLUB, scouts), 7, TABLE_SLOT::staff, "Club %d has an invalid scout %ld"},
    {AT(CLUB, physios), 3, TABLE_SLOT::staff, "Club %d has an invalid physio %ld"},
    {AT(CLUB, continental_comp_id), 1, TABLE_SLOT::comps, "Club %d has an invalid continental comp %ld"},
    {AT(CLUB, selected_team), 20, TABLE_SLOT::staff, "Club %d has an invalid team member selected: %ld"},
};

const std::vector<LINK_FIELD> nation_links = {
    {AT(NATION, continent), 1, TABLE_SLOT::continents, "Nation %d has an invalid continent %ld"},
    {AT(NATION, capital), 1, TABLE_SLOT::cities, "Nation %d has an invalid capital %ld"},
    {AT(NATION, national_stadium), 1, TABLE_SLOT::stadiums, "Nation %d has an invalid national stadium %ld"},
    {AT(NATION, home_colour_1), 6, TABLE_SLOT::colours, "Nation %d has an invalid kit colour %ld"},
    {AT(NATION, friendly_partner_1), 3, TABLE_SLOT::nations, "Nation %d has an invalid friendly partner %ld"},
};

const std::vector<LINK_FIELD> official_links = {
    {AT(OFFICIAL, first_name), 1, TABLE_SLOT::first_names, "Official %d has an invalid first name %ld"},
    {AT(OFFICIAL, second_name), 1, TABLE_SLOT::second_names, "Official %d has an invalid second name %ld"},
    {AT(OFFICIAL, nation), 1, TABLE_SLOT::nations, "Official %d has an invalid nation %ld"},
    {AT(OFFICIAL, city), 1, TABLE_SLOT::cities, "Official %d has an invalid city %ld"},
};

const std::vector<LINK_FIELD> stadium_links = {
    {AT(STADIUM, city), 1, TABLE_SLOT::cities, "Stadium %d has an invalid city %ld"},
    {AT(STADIUM, linked_stadium), 1, TABLE_SLOT::stadiums, "Stadium %d has an invalid linked stadium %ld"},
};

// Six links from favourite_clubs take in disliked_clubs, and six from favourite_staff take in
// disliked_staff, so two entries cover all twelve.
const std::vector<LINK_FIELD> preferences_links = {
    {AT(STAFF_PREFERENCES, favourite_clubs), 6, TABLE_SLOT::clubs, "Preferences %d have an invalid club %ld"},
    {AT(STAFF_PREFERENCES, favourite_staff), 6, TABLE_SLOT::staff, "Preferences %d have an invalid person %ld"},
};

const std::vector<LINK_FIELD> non_player_links = {
    {AT(NON_PLAYER, linked_staff), 8, TABLE_SLOT::staff, "Non player %d has an invalid linked person %ld"},
};

// The last three entries are the person's own data records; they alone use the report rule. An
// entry for nation also covers second_nation, which follows it directly.
const std::vector<LINK_FIELD> staff_links = {
    {AT(STAFF, first_name), 1, TABLE_SLOT::first_names, "Staff %d has an invalid first name %ld"},
    {AT(STAFF, second_name), 1, TABLE_SLOT::second_names, "Staff %d has an invalid second name %ld"},
    {AT(STAFF, common_name), 1, TABLE_SLOT::common_names, "Staff %d has an invalid common name %ld"},
    {AT(STAFF, nation), 2, TABLE_SLOT::nations, "Staff %d has an invalid nation %ld"},
    {AT(STAFF, national_side), 1, TABLE_SLOT::clubs, "Staff %d has an invalid national side %ld"},
    {AT(STAFF, club), 1, TABLE_SLOT::clubs, "Staff %d has an invalid club %ld"},
    {AT(STAFF, player), 1, TABLE_SLOT::players, "Staff %ld has invalid player data: %d", TEXT_FORM::staff_data, RULE::report},
    {AT(STAFF, preferences), 1, TABLE_SLOT::preferences, "Staff %ld has invalid Preferences data: %d", TEXT_FORM::staff_data, RULE::report},
    {AT(STAFF, non_player), 1, TABLE_SLOT::non_players, "Staff %ld has invalid non player data: %d", TEXT_FORM::staff_data, RULE::report},
};

const std::vector<LINK_FIELD> staff_comp_links = {
    {AT(STAFF_COMP, continent), 1, TABLE_SLOT::continents, "Staff comp %d has an invalid continent %ld"},
    {AT(STAFF_COMP, nation), 1, TABLE_SLOT::nations, "Staff comp %d has an invalid nation %ld"},
    {AT(STAFF_COMP, colour_1), 2, TABLE_SLOT::colours, "Staff comp %d has an invalid colour %ld"},
};

const std::vector<LINK_FIELD> staff_history_links = {
    {AT(STAFF_HISTORY, person), 1, TABLE_SLOT::staff, "Staff history %d has an invalid person %ld"},
    {AT(STAFF_HISTORY, club), 1, TABLE_SLOT::clubs, "Staff history %d has an invalid club %ld"},
};

// Each person has an entry of his own, so the three fields need not lie side by side.
const std::vector<LINK_FIELD> staff_comp_history_links = {
    {AT(STAFF_COMP_HISTORY, first_person_id), 1, TABLE_SLOT::staff, "Staff comp history %d has an invalid person %ld"},
    {AT(STAFF_COMP_HISTORY, second_person_id), 1, TABLE_SLOT::staff, "Staff comp history %d has an invalid person %ld"},
    {AT(STAFF_COMP_HISTORY, third_person_id), 1, TABLE_SLOT::staff, "Staff comp history %d has an invalid person %ld"},
};

const std::vector<LINK_FIELD> city_links = {
    {AT(CITY, nation), 1, TABLE_SLOT::nations, "City %d has an invalid nation %ld"},
};

const std::vector<LINK_FIELD> comp_history_links = {
    {AT(CLUB_COMP_HISTORY, comp), 1, TABLE_SLOT::comps, "Comp history %d has an invalid comp %ld"},
    {AT(CLUB_COMP_HISTORY, winners), 4, TABLE_SLOT::clubs, "Comp history %d has an invalid club %ld"},
};

const std::vector<LINK_FIELD> comp_links = {
    {AT(CLUB_COMP, continent), 1, TABLE_SLOT::continents, "Comp %d has an invalid continent %ld"},
    {AT(CLUB_COMP, nation), 1, TABLE_SLOT::nations, "Comp %d has an invalid nation %ld"},
    {AT(CLUB_COMP, colour_1), 2, TABLE_SLOT::colours, "Comp %d has an invalid colour %ld"},
};

// The nation is stored as an id, but ids equal positions after the id check, so it is held to the
// same range as a link.
const std::vector<LINK_FIELD> name_links = {
    {AT(PERSON_NAME, nation_id), 1, TABLE_SLOT::nations, "Name %d has an invalid nation %ld"},
};

#undef AT

}  // namespace

// Runs both passes with one checker. The id pass comes first and may use up the hundred texts
// before any link is looked at. Repeating the call with unchanged counts and the same flag returns
// 0, because repaired values pass the check.
std::int32_t resolve_database_indexes(DATABASE_TABLES& tables, int flag)
{
    LINK_CHECKER checker(tables, flag);
    checker.check_ids(tables.continents, 0, "continent");
    checker.check_ids(tables.nations, 0, "nation");
    checker.check_ids(tables.cities, 0, "city");
    checker.check_ids(tables.stadiums, 0, "stadium");
    checker.check_ids(tables.clubs, 0, "club");
    checker.check_ids(tables.staff, 0, "staff");
    checker.check_ids(tables.non_players, 0, "non player");
    checker.check_ids(tables.players, 0, "player");
    checker.check_ids(tables.preferences, 0, "preferences");
    checker.check_ids(tables.staff_history, 0, "staff history");
    checker.check_ids(tables.comps, 0, "comp");
    checker.check_ids(tables.comp_history, 0, "comp history");
    checker.check_ids(tables.staff_comps, 0, "staff comp");
    checker.check_ids(tables.staff_comp_history, 0, "staff comp history");
    checker.check_ids(tables.officials, 0, "official");
    checker.check_ids(tables.colours, 0, "colour");
    // Name records start with their text, so the id offset is passed explicitly; 0 would overwrite
    // the first letters of the name.
    checker.check_ids(tables.first_names, offsetof(PERSON_NAME, id), "first name");
    checker.check_ids(tables.second_names, offsetof(PERSON_NAME, id), "second name");
    checker.check_ids(tables.common_names, offsetof(PERSON_NAME, id), "common name");

    // A bad link is cleared but its record stays, so no count changes during this pass and the
    // order of the tables does not affect which links are valid.
    checker.check_links(tables.clubs, club_links);
    checker.check_links(tables.nations, nation_links);
    checker.check_links(tables.officials, official_links);
    checker.check_links(tables.stadiums, stadium_links);
    checker.check_links(tables.preferences, preferences_links);
    checker.check_links(tables.non_players, non_player_links);
    checker.check_links(tables.staff, staff_links);
    checker.check_links(tables.staff_comps, staff_comp_links);
    checker.check_links(tables.staff_history, staff_history_links);
    checker.check_links(tables.cities, city_links);
    checker.check_links(tables.comp_history, comp_history_links);
    checker.check_links(tables.comps, comp_links);
    checker.check_links(tables.staff_comp_history, staff_comp_history_links);
    checker.check_links(tables.first_names, name_links);
    checker.check_links(tables.second_names, name_links);
    checker.check_links(tables.common_names, name_links);
    checker.finish();
    return checker.repairs();
}

std::int32_t resolve_database_indexes(int flag) { return resolve_database_indexes(database_tables(), flag); }
