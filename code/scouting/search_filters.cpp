/*
 * Narrows a list of found persons to those who fit a set of chosen options, judged from the human
 * manager at the screen. select_option and the setters build up the record: a 64-bit option word
 * plus the values some options need, such as a nation, a value band or attribute ranges. matches
 * then takes one entry, finds its person in the database and runs the test of each restricting
 * group, stopping at the first failure. Setting a value does not switch its option on, except that
 * set_attribute_minimum turns its attribute group on and off. The attribute counters must agree
 * with the stored ranges, because the attribute test uses them to decide when to stop.
 */
#include "code/scouting/search_filters.h"

#include <cstring>

#include "base/report.h"
#include "code/database/attributes.h"
#include "code/database/jobs.h"
#include "code/database/names/nationality.h"
#include "code/database/records/database_tables.h"
#include "code/finance/cash.h"
#include "code/scouting/player_search.h"
#include "code/scouting/scout_manager.h"
#include "code/scouting/search_eng.h"
#include "code/services/contracts.h"
#include "code/services/human_managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/tactics/position_codes.h"

namespace {

using namespace search_option;

// Options of one group replace each other when selected. The last value, none, is the answer of
// group_of for a value that is not a single option in the table.
enum class GROUP : std::uint8_t {
    nationality,
    age,
    language,
    based,
    value,
    status,
    contract,
    position,
    side,
    job,
    injuries,
    interested,
    player_attributes,
    staff_attributes,
    text,
    scout_grade,
    own_squad,
    scouted_only,
    none,
};

// Each value is a single bit, so a group's options can be joined into a mask. Order within a group
// matters: first_option takes the earliest entry, and matches reads that entry as "do not filter"
// in the groups it tests that way.
struct OPTION {
    std::uint64_t value;
    GROUP group;
};

// Every option with its group, written once: the group masks and the lookups are made from it.
constexpr OPTION option_table[] = {
    {0x1, GROUP::nationality}, {0x2, GROUP::nationality}, {0x4, GROUP::nationality}, {0x8, GROUP::nationality},
    {0x10, GROUP::nationality}, {0x20, GROUP::nationality}, {0x40, GROUP::nationality},
    {0x80, GROUP::age}, {0x100, GROUP::age}, {0x200, GROUP::age}, {0x400, GROUP::age}, {0x800, GROUP::age},
    {0x1000, GROUP::age}, {0x2000, GROUP::age}, {0x4000, GROUP::age}, {0x8000, GROUP::age}, {0x10000, GROUP::age},
    {0x20000, GROUP::age},
    {0x40000, GROUP::language}, {0x80000, GROUP::language},
    {0x100000, GROUP::based}, {0x200000, GROUP::based}, {0x400000, GROUP::based}, {0x800000, GROUP::based},
    {0x1000000, GROUP::based}, {0x2000000, GROUP::based},
    {0x4000000, GROUP::value}, {0x8000000, GROUP::value},
    {0x10000000, GROUP::status}, {0x20000000, GROUP::status}, {0x40000000, GROUP::status},
    {0x80000000, GROUP::contract}, {high(0x1), GROUP::contract}, {high(0x2), GROUP::contract},
    {high(0x4), GROUP::position}, {high(0x8), GROUP::position}, {high(0x10), GROUP::position},
    {high(0x20), GROUP::position}, {high(0x40), GROUP::position},
    {high(0x80), GROUP::side}, {high(0x100), GROUP::side}, {high(0x200), GROUP::side}, {high(0x400), GROUP::side},
    {high(0x800), GROUP::job}, {high(0x1000), GROUP::job},
    {high(0x2000), GROUP::injuries}, {high(0x4000), GROUP::injuries},
    {high(0x8000), GROUP::interested}, {high(0x10000), GROUP::interested},
    {high(0x20000), GROUP::player_attributes}, {high(0x40000), GROUP::player_attributes},
    {high(0x80000), GROUP::staff_attributes}, {high(0x100000), GROUP::staff_attributes},
    {high(0x200000), GROUP::text}, {high(0x400000), GROUP::text},
    {high(0x800000), GROUP::scout_grade}, {high(0x1000000), GROUP::scout_grade}, {high(0x2000000), GROUP::scout_grade},
    {high(0x4000000), GROUP::own_squad}, {high(0x8000000), GROUP::own_squad}, {high(0x10000000), GROUP::own_squad},
    {high(0x20000000), GROUP::own_squad},
    {high(0x40000000), GROUP::scouted_only}, {high(0x80000000), GROUP::scouted_only},
};

// These two are requests to select_option, which swaps them for a remembered option. They do not
// belong in a stored option word.
constexpr std::uint64_t command_bits = restore_nationality | restore_based;

constexpr std::uint64_t group_mask(GROUP group)
{
    std::uint64_t mask = 0;
    for (const OPTION& option : option_table)
        if (option.group == group) mask |= option.value;
    // Leaving the command bits out keeps the mask to storable options. The nationality options 0x1
    // to 0x40 give 0x3F, because 0x40 is a command.
    return mask & ~command_bits;
}

GROUP group_of(std::uint64_t value)
{
    // The comparison is for equality, so zero or a combination of several bits finds no group.
    for (const OPTION& option : option_table)
        if (option.value == value) return option.group;
    return GROUP::none;
}

// The first option of a group: when it is set the group filters nothing.
constexpr std::uint64_t first_option(GROUP group)
{
    for (const OPTION& option : option_table)
        if (option.group == group) return option.value;
    return 0;
}

// Age bounds of the age options (inclusive).
struct AGE_BAND {
    // Callers take the first band whose bit is set. Bands overlap on purpose of their bounds: a
    // person aged 20 fits 0-21, 19-25 and 20-30 alike, and 999 serves as an open top.
    std::uint64_t option;
    int lowest;
    int highest;
};
constexpr AGE_BAND age_bands[] = {
    {0x100, 0, 21}, {0x200, 19, 25}, {0x400, 20, 30}, {0x800, 25, 32}, {0x1000, 30, 999},
    {0x2000, 0, 30}, {0x4000, 30, 40}, {0x8000, 40, 50}, {0x10000, 50, 60}, {0x20000, 60, 999},
};

// A range of 1 to 20 lets every level on that scale through and so does not count as a filter; 2
// to 20 or 1 to 19 does.
bool restricts(std::uint8_t minimum, std::uint8_t maximum) { return minimum > 1 || maximum < 20; }

const DATABASE_TABLES& search_filters_db() { return database_tables(); }

// The result can be null, so both select_option and matches check it before use.
const STAFF* screen_manager() { return service<HUMAN_MANAGER_SERVICES>().current_human_manager(); }

// The nation of the manager's club, else his own nationality (the nation parameters' fill).
std::int32_t fill_nation(const STAFF* manager)
{
    // Unlike get_home_nation, this does not try the national side. A manager without a club but
    // with a side gets his own nationality filled in here, while the home tests use the side's
    // nation.
    if (!manager) return -1;
    if (const CLUB* club = search_filters_db().clubs.get(manager->club);
        club && search_filters_db().nations.get(club->nation))
        return club->nation;
    return search_filters_db().nations.get(manager->nation) ? std::int32_t{manager->nation} : -1;
}

bool nation_in_region(std::int32_t nation, int region)
{
    // A nation id without a record, such as -1, is in no region.
    const NATION* record = search_filters_db().nations.get(nation);
    return record && record->region == region;
}

// The nation a person is based in: his club's, else his national side's (when not a player there), else his own.
std::int32_t base_nation(const STAFF& person)
{
    // The club's nation is returned without a check that it has a record, so callers must cope
    // with an id that finds none.
    if (const CLUB* club = search_filters_db().clubs.get(person.club)) return club->nation;
    if (const CLUB* side = search_filters_db().clubs.get(person.national_side); side && person.national_job != 11)
        return side->nation;
    return person.nation;
}

// The job code a person is filtered by (the job option's code 9 looks for the unemployed).
int job_code(const STAFF& person, int asked)
{
    if (search_filters_db().clubs.get(person.club)) return person.club_job;
    if (search_filters_db().clubs.get(person.national_side) && person.national_job != 11) return person.national_job;
    // For someone with neither club nor counting national side, the answer depends on the
    // question. If club_job still holds 9, he is found under code 6 through that job, and also
    // under code 9, where 0 is given in its place.
    return asked == 9 ? 0 : person.club_job;
}

// The codes are not exclusive: combined jobs count under two of them. Job 12 fits codes 3 and 8,
// job 13 fits 4 and 8, and job 15 fits 5 and 8.
bool job_belongs(int job, int code)
{
    switch (code) {
    case 1: return job == 1;
    case 2: return job >= 2 && job <= 4;
    case 3: return job == 5 || job == 12;
    case 4: return job == 6 || job == 7 || job == 13;
    case 5: return job == 8 || job == 15;
    case 6: return job == 9;
    case 7: return job == 10;
    case 8: return job == 11 || job == 12 || job == 13 || job == 15;
    case 9: return job == 0;
    default: return false;
    }
}

int language_level(const STAFF& person, int language)
{
    const NATION* own = search_filters_db().nations.get(person.nation);
    const NATION* second = search_filters_db().nations.get(person.second_nation);
    // The first language of either nationality counts as level 10 without asking the language
    // service. matches requires at least 4, so such a person passes.
    if ((own && own->first_language == language) || (second && second->first_language == language)) return 10;
    return service<LANGUAGE_SERVICES>().get_learned_language_level(person, language);
}

// The test receives the raw ids, including one that stands for no nation, so each caller's test
// must reject those itself.
bool either_nation(const STAFF& person, auto&& test)
{
    return test(std::int32_t{person.nation}) || test(std::int32_t{person.second_nation});
}

bool passes_nationality(const SEARCH_FILTERS& f, const STAFF& person, std::int32_t home)
{
    const std::uint64_t options = f.options;
    // No check for a negative id is needed here, because matches gives up before this point when
    // the home nation is below zero.
    if (options & home_nationality) return either_nation(person, [&](std::int32_t n) { return n == home; });
    if (options & eu_nationality)
        return either_nation(person, [](std::int32_t n) {
            const NATION* nation = search_filters_db().nations.get(n);
            return nation && nation->eu_status == 2;
        });
    // Here the second nationality alone decides, and it is recognised by its name in the nation
    // table. Changing that name in the data would make this option match nobody.
    if (options & basque_nationality) {
        const NATION* second = search_filters_db().nations.get(person.second_nation);
        return second && std::strcmp(second->name, "Pays Basque") == 0;
    }
    if (options & nation_nationality) {
        const std::int32_t wanted = f.nationality_nation;
        // The check against zero matters when the wanted nation is still -1: without it, everyone
        // lacking a second nationality would match.
        return either_nation(person, [&](std::int32_t n) { return n == wanted && n >= 0; });
    }
    if (options & region_nationality) {
        const int region = f.nationality_region;
        return either_nation(person, [&](std::int32_t n) { return nation_in_region(n, region); });
    }
    return true;
}

bool passes_age(std::uint64_t options, const STAFF& person)
{
    const int age = person.age;
    for (const AGE_BAND& band : age_bands)
        if (options & band.option) return age >= band.lowest && age <= band.highest;
    return true;
}

bool passes_value(const SEARCH_FILTERS& f, const STAFF& person, const STAFF_CONTRACT* contract)
{
    const int band = f.value_band;
    // Band -1 is not an amount. It passes persons without a contract, and those on a rolling
    // contract whose club plays in a nation with the European transfer rules.
    if (band == -1) {
        if (!contract) return true;
        const CLUB* club = search_filters_db().clubs.get(contract->club);
        return contract->is_rolling() && club &&
               nation_uses_european_transfer_rules(search_filters_db().nations.get(club->nation));
    }
    CASH preset;
    // Bands 0 to 6 are upper limits and 7 is a lower one. Band 7 borrows the amount of band 6 and
    // turns the comparison round, so a value exactly equal to that amount passes both.
    preset.set_preset_amount(band > 6 ? 6 : band);
    const std::int32_t value = person.value;
    return band == 7 ? value >= preset.amount : value <= preset.amount;
}

bool passes_contract(std::uint64_t options, const STAFF& person, const STAFF_CONTRACT* contract, const STAFF& manager)
{
    if (options & expired_contract) return !contract || contract->is_rolling();
    // A contract with 364 days left passes and one with 365 does not. Rolling contracts are left
    // to the expired option above, which also takes persons without a contract.
    if (options & expiring_contract)
        return search_filters_db().clubs.get(person.club) && contract && !contract->is_rolling() &&
               contract->days_to_expiry() < 365;
    if (options & unprotected_contract)
        return contract &&
               contract->check_contract_protection(search_filters_db().clubs.get(manager.club), nullptr, nullptr) == 0;
    return true;
}

// Position and side tests need playing data: a person without it fails them quietly.
bool passes_position(std::uint64_t options, const STAFF& person)
{
    // These are the first options of the two groups. When both are set the function returns before
    // looking for playing data, so non-players are not thrown out by an unused filter.
    const bool any_position = options & high(0x4), any_side = options & high(0x80);
    if (any_position && any_side) return true;
    const PLAYER* player = search_filters_db().players.get(person.player);
    if (!player) return false;
    const std::uint16_t flags = get_player_positions(player);
    if (!any_position) {
        // One shared bit is enough within a group, but position and side must each be met. With
        // option 0x10 the wanted bits are 0x6, so flags of 0x4 pass; if side 0x100 is also chosen,
        // bit 0x80 must be present too.
        std::uint16_t wanted = 0;
        if (options & high(0x8)) wanted = 0x1;
        else if (options & high(0x10)) wanted = 0x2 | 0x4;
        else if (options & high(0x20)) wanted = 0x8 | 0x10 | 0x20;
        else if (options & high(0x40)) wanted = 0x40;
        if (!(flags & wanted)) return false;
    }
    if (!any_side) {
        std::uint16_t wanted = 0;
        if (options & high(0x100)) wanted = 0x80;
        else if (options & high(0x200)) wanted = 0x100 | 0x200 | 0x400;
        else if (options & high(0x400)) wanted = 0x800;
        if (!(flags & wanted)) return false;
    }
    return true;
}

bool passes_interest(const STAFF& person, const STAFF& manager)
{
    const CLUB* club = search_filters_db().clubs.get(manager.club);
    if (!club) return false;
    // The sum is made in 32 bits. A club reputation of 6000 gives a limit of 11000, so a person at
    // 11000 passes and one at 11001 fails.
    const std::int32_t limit = std::int32_t{club->reputation} + 5000;
    // The playing record is looked at first, so someone with both records is judged as a player. A
    // person with neither record passes.
    if (const PLAYER* player = search_filters_db().players.get(person.player)) return player->world_reputation <= limit;
    if (const NON_PLAYER* staff = search_filters_db().non_players.get(person.non_player))
        return staff->world_reputation <= limit;
    return true;
}

bool nation_texts_match(std::int32_t id, const char* text)
{
    const NATION* nation = search_filters_db().nations.get(id);
    return nation && nation_matches_text(nation, text);
}

bool continent_of_nation_matches(std::int32_t id, const char* text)
{
    const NATION* nation = search_filters_db().nations.get(id);
    const CONTINENT* continent = nation ? search_filters_db().continents.get(nation->continent) : nullptr;
    return continent && continent_matches_text(continent, text);
}

// The tests widen step by step from the person's name to his nation and continent, then to his
// club, its division, and the club's nation and continent. One hit is enough, and without a club
// the search ends at his own continent.
bool passes_text(const STAFF& person, const char* text)
{
    if (person_name_matches_text(&person, text)) return true;
    if (nation_texts_match(person.nation, text) || continent_of_nation_matches(person.nation, text)) return true;
    const CLUB* club = search_filters_db().clubs.get(person.club);
    if (!club) return false;
    if (club_matches_text(club, text)) return true;
    if (const CLUB_COMP* division = search_filters_db().comps.get(club->division);
        division && comp_matches_text(division, text))
        return true;
    return nation_texts_match(club->nation, text) || continent_of_nation_matches(club->nation, text);
}

// Counts the restricting ranges a person meets; with a viewer a range hidden from him fails the whole test.
bool passes_attributes(const STAFF& person, const std::uint8_t* minimum, const std::uint8_t* maximum, int count,
                       int set, int needed, const STAFF* viewer, bool staff)
{
    int met = 0, looked = 0;
    // With needed at 0 the loop does not run and the person passes. The loop ends once enough
    // ranges are met or once as many restricting ranges as set have been looked at, so a counter
    // that is too low would leave later ranges untested.
    for (int id = 1; id <= count && met < needed && looked < set; ++id) {
        const std::uint8_t low = minimum[id - 1], top = maximum[id - 1];
        if (!restricts(low, top)) continue;
        ++looked;
        // Failing here keeps the result from giving away a hidden level. Ranges after an early
        // stop are not checked: with 2 needed of 3, meeting the first two passes the person even
        // if the third is hidden.
        if (viewer && !is_attribute_known_to_viewer(viewer, &person, id)) return false;
        const int value = staff ? get_staff_attribute(&person, id) : get_player_attribute(&person, id);
        if (value >= low && value <= top) ++met;
    }
    return met >= needed;
}

}  // namespace

// Each step requires that the nation has a record; otherwise the next step is tried. matches
// compares both nationality and base with this result, so it must stay in line with what those
// options mean to the manager.
std::int32_t get_home_nation(const STAFF* manager)
{
    if (!manager) return -1;
    if (const CLUB* club = search_filters_db().clubs.get(manager->club);
        club && search_filters_db().nations.get(club->nation))
        return club->nation;
    if (const CLUB* side = search_filters_db().clubs.get(manager->national_side);
        side && search_filters_db().nations.get(side->nation))
        return side->nation;
    return search_filters_db().nations.get(manager->nation) ? std::int32_t{manager->nation} : -1;
}

// The parameters start unset, with -1 for nations and 255 for regions, which tells select_option
// to fill them when an option first needs them. The attribute counters start at 0 because no range
// restricts yet.
SEARCH_FILTERS::SEARCH_FILTERS()
    : options(defaults), remembered_nationality(nation_nationality), remembered_based(based_in_nation),
      nationality_nation(-1), nationality_region(255), language_choice(1), based_nation(-1), based_region(255),
      value_band(0), job(5), attributes_set(0), attributes_needed(0), staff_attributes_set(0),
      staff_attributes_needed(0)
{
    // Levels are single bytes, so memset can fill the arrays with 1 and 20. This makes each range
    // the full, unrestricting one.
    std::memset(attribute_minimum, 1, sizeof attribute_minimum);
    std::memset(attribute_maximum, 20, sizeof attribute_maximum);
    std::memset(staff_attribute_minimum, 1, sizeof staff_attribute_minimum);
    std::memset(staff_attribute_maximum, 20, sizeof staff_attribute_maximum);
    // The whole array is cleared, not just its first character, because the record is stored byte
    // for byte and would otherwise carry leftover bytes.
    std::memset(text, 0, sizeof text);
}

int SEARCH_FILTERS::select_option(std::uint64_t option)
{
    const std::uint64_t before = options;
    // This value joins all three contract bits, so group_of would not find it. It needs its own
    // branch, as the contract group has no option that stands for "any".
    if (option == clear_contract) {
        options &= ~group_mask(GROUP::contract);
        return options != before;
    }
    // Commands are replaced before the group lookup, so that restoring goes through the same steps
    // as selecting the remembered option directly.
    if (option == restore_nationality) option = remembered_nationality;
    else if (option == restore_based) option = remembered_based;
    const GROUP group = group_of(option);
    // The second test catches a remembered field that itself holds a command bit, which the table
    // would otherwise accept as a group member.
    if (group == GROUP::none || (option & command_bits)) return 0;
    // Clearing the group first keeps one option in it. With 0x1 set, choosing 0x10 clears the bits
    // 0x3F and then sets 0x10; other groups are untouched.
    options = (options & ~group_mask(group)) | option;

    // The "any" and home options are not remembered, so after switching to one of them the restore
    // command brings back the last of these four.
    if (option == eu_nationality || option == basque_nationality || option == nation_nationality ||
        option == region_nationality)
        remembered_nationality = option;
    if (option == based_in_nation || option == based_in_region) remembered_based = option;

    const bool nationality = option == nation_nationality || option == region_nationality;
    const bool nation_field = option == nation_nationality || option == based_in_nation;
    const bool region_field = option == region_nationality || option == based_in_region;
    // For options outside nationality this reads the based values, even for unrelated groups. That
    // does no harm, because both field flags are then false and the fill is skipped.
    const std::int32_t nation_now = nationality ? nationality_nation : based_nation;
    const std::uint8_t region_now = nationality ? nationality_region : based_region;
    // A value that is already set is kept, so a nation chosen earlier survives switching options.
    // The fill runs only for the parameter the new option uses.
    if ((nation_field && nation_now == -1) || (region_field && region_now == 255)) {
        const STAFF* manager = screen_manager();
        // The option stays selected although its value could not be filled. The parameter keeps
        // its unset mark, so a later selection tries again.
        if (!manager) {
            REPORT_ERROR();
        } else {
            const std::int32_t nation = fill_nation(manager);
            const NATION* record = search_filters_db().nations.get(nation);
            const std::uint8_t region = record ? static_cast<std::uint8_t>(record->region) : 255;
            if (option == nation_nationality) nationality_nation = nation;
            else if (option == based_in_nation) based_nation = nation;
            else if (option == region_nationality) nationality_region = region;
            else based_region = region;
        }
    }
    // Only the option word counts. Selecting the same nation option again can fill an unset nation
    // and still return 0.
    return options != before;
}

namespace {

template <class FIELD>
int set_checked(FIELD& field, long long value, long long lowest, long long highest)
{
    // The check is made on the wide value before it is narrowed. Cast first, a region code of 257
    // would become 1 in a byte and be accepted.
    if (value < lowest || value > highest) {
        REPORT_ERROR();
        return 0;
    }
    field = static_cast<FIELD>(value);
    return 1;
}

}  // namespace

int SEARCH_FILTERS::set_nationality_nation(std::int32_t nation)
{
    // The record is packed, and based_nation lies at offset 30, off a four-byte boundary.
    // set_checked takes an ordinary reference, so the setters hand it a local copy and write that
    // back; on failure the copy still holds the old value.
    std::int32_t field = nationality_nation;
    // The lower bound of -1 allows the nation to be unset again, after which select_option fills
    // it from the manager the next time its option is chosen.
    const int done = set_checked(field, nation, -1, search_filters_db().nations.size() - 1);
    nationality_nation = field;
    return done;
}

int SEARCH_FILTERS::set_based_nation(std::int32_t nation)
{
    std::int32_t field = based_nation;
    const int done = set_checked(field, nation, -1, search_filters_db().nations.size() - 1);
    based_nation = field;
    return done;
}

#define TACTIVO_FILTER_SETTER(NAME, FIELD, TYPE, LOW, HIGH)      \
    int SEARCH_FILTERS::NAME(int value)                           \
    {                                                             \
        TYPE field = FIELD;                                       \
        const int done = set_checked(field, value, LOW, HIGH);    \
        FIELD = field;                                            \
        return done;                                              \
    }
// The unset mark 255 is outside the accepted region codes, so a region cannot be unset through its
// setter; reset_general puts the mark back.
TACTIVO_FILTER_SETTER(set_nationality_region, nationality_region, std::uint8_t, 1, 14)
TACTIVO_FILTER_SETTER(set_based_region, based_region, std::uint8_t, 1, 14)
TACTIVO_FILTER_SETTER(set_language_choice, language_choice, std::uint8_t, 1, 3)
TACTIVO_FILTER_SETTER(set_value_band, value_band, std::int8_t, -1, 7)
TACTIVO_FILTER_SETTER(set_job, job, std::uint8_t, 1, 9)
#undef TACTIVO_FILTER_SETTER

int SEARCH_FILTERS::get_attribute_minimum(int id, int staff) const
{
    const int count = staff ? staff_attribute_count : player_attribute_count;
    // Ids start at 1 and the arrays at 0, so player attribute 31 is element 30. The limit depends
    // on the table asked for: id 13 is valid for players and an error for staff.
    if (id < 1 || id > count) {
        REPORT_ERROR();
        return 1;
    }
    return staff ? staff_attribute_minimum[id - 1] : attribute_minimum[id - 1];
}

int SEARCH_FILTERS::set_attribute_minimum(int id, int level, int staff)
{
    const int count = staff ? staff_attribute_count : player_attribute_count;
    if (id < 1 || id > count) {
        REPORT_ERROR();
        return 0;
    }
    std::uint8_t* minimum = staff ? staff_attribute_minimum : attribute_minimum;
    const std::uint8_t maximum = (staff ? staff_attribute_maximum : attribute_maximum)[id - 1];
    // The minimum may equal the maximum but not pass it, since no level could meet such a range.
    if (level < 1 || level > maximum) {
        REPORT_ERROR();
        return 0;
    }
    const std::uint8_t current = minimum[id - 1];
    if (level == current) return 0;
    std::uint8_t set = staff ? staff_attributes_set : attributes_set;
    std::uint8_t needed = staff ? staff_attributes_needed : attributes_needed;
    // The counters change only when the range starts or stops restricting. Going from 5 to 10
    // leaves them alone, because the range restricts both before and after.
    const bool was = restricts(current, maximum), will = restricts(static_cast<std::uint8_t>(level), maximum);
    if (!was && will) {
        // A new range is also required by default. Raising one minimum from 1 to 12 takes the
        // counters from 0 and 0 to 1 and 1 and turns the group on; a second range makes them 2 and
        // 2.
        ++set;
        ++needed;
        select_option(staff ? staff_attributes_on : player_attributes_on);
    } else if (was && !will) {
        if (set > 0) --set;
        // Lowering both together keeps needed within set, while needed stays at least 1 as long as
        // a range remains. From 3 set and 2 needed, dropping a range gives 2 and 1; from 2 and 1
        // it gives 1 and 1.
        if (needed > 1) --needed;
        if (set == 0) {
            needed = 0;
            select_option(staff ? staff_attributes_off : player_attributes_off);
        }
    }
    (staff ? staff_attributes_set : attributes_set) = set;
    (staff ? staff_attributes_needed : attributes_needed) = needed;
    minimum[id - 1] = static_cast<std::uint8_t>(level);
    return 1;
}

int SEARCH_FILTERS::raise_attributes_needed(int staff)
{
    const std::uint8_t set = staff ? staff_attributes_set : attributes_set;
    const std::uint8_t needed = staff ? staff_attributes_needed : attributes_needed;
    // More ranges cannot be required than are set, or nobody could pass.
    if (needed >= set) return 0;
    (staff ? staff_attributes_needed : attributes_needed) = static_cast<std::uint8_t>(needed + 1);
    return 1;
}

int SEARCH_FILTERS::lower_attributes_needed(int staff)
{
    const std::uint8_t needed = staff ? staff_attributes_needed : attributes_needed;
    // The count stops at 1, because with 0 needed passes_attributes would let everyone through
    // while the group is still on.
    if (needed < 2) return 0;
    (staff ? staff_attributes_needed : attributes_needed) = static_cast<std::uint8_t>(needed - 1);
    return 1;
}

void SEARCH_FILTERS::reset_general()
{
    // The attribute groups and the scouted-only group are missing from this list, so their choices
    // survive. reset_attributes handles the former.
    constexpr std::uint64_t firsts[] = {0x1, 0x80, 0x40000, 0x100000, 0x4000000, 0x10000000, clear_contract,
                                        high(0x4), high(0x80), high(0x800), high(0x2000), high(0x8000),
                                        high(0x200000), high(0x800000), high(0x4000000)};
    for (const std::uint64_t option : firsts) select_option(option);
    // A newly built record supplies the starting values, so they are written in the constructor
    // alone.
    const SEARCH_FILTERS fresh;
    remembered_nationality = fresh.remembered_nationality;
    remembered_based = fresh.remembered_based;
    nationality_nation = fresh.nationality_nation;
    nationality_region = fresh.nationality_region;
    language_choice = fresh.language_choice;
    based_nation = fresh.based_nation;
    based_region = fresh.based_region;
    value_band = fresh.value_band;
    job = fresh.job;
    std::memset(text, 0, sizeof text);
}

void SEARCH_FILTERS::reset_attributes()
{
    select_option(player_attributes_off);
    std::memset(attribute_minimum, 1, sizeof attribute_minimum);
    std::memset(attribute_maximum, 20, sizeof attribute_maximum);
    // Counters and ranges must be reset together. Ranges wide open with needed left at 1 would
    // fail everyone if the group were turned on.
    attributes_set = attributes_needed = 0;
    select_option(staff_attributes_off);
    std::memset(staff_attribute_minimum, 1, sizeof staff_attribute_minimum);
    std::memset(staff_attribute_maximum, 20, sizeof staff_attribute_maximum);
    staff_attributes_set = staff_attributes_needed = 0;
}

int SEARCH_FILTERS::matches(const SEARCH_RESULT* entry) const
{
    if (!entry) {
        REPORT_ERROR();
        return 0;
    }
    const std::uint64_t word = options;
    // With nothing filtered the entry passes before the manager or the person is looked up, so
    // this case works even without a human manager.
    if (word == defaults) return 1;
    const STAFF* manager = screen_manager();
    const std::int32_t home = get_home_nation(manager);
    if (!manager || home < 0) {
        REPORT_ERROR();
        return 0;
    }
    const STAFF* found = search_filters_db().staff.get(entry->name.staff_id);
    // An entry whose person no longer has a record is dropped without a report, unlike a missing
    // entry or manager.
    if (!found) return 0;
    const STAFF& person = *found;
    auto skipped = [&](GROUP group) { return (word & first_option(group)) != 0; };

    if (!skipped(GROUP::nationality) && !passes_nationality(*this, person, home)) return 0;
    if (!skipped(GROUP::age) && !passes_age(word, person)) return 0;
    if (!skipped(GROUP::language)) {
        const NATION* nation = search_filters_db().nations.get(home);
        const int choice = language_choice;
        const int language = !nation ? 0 : choice == 1 ? nation->first_language : choice == 2 ? nation->second_language : 0;
        // Choice 2 filters only when the home nation has a second language from 1 to 64, and
        // choice 3 yields 0 and filters nothing. Choice 1 is tested whatever its language number.
        if ((choice == 1 || (language >= 1 && language <= 64)) && language_level(person, language) < 4) return 0;
    }
    if (!skipped(GROUP::based)) {
        const std::int32_t base = base_nation(person);
        if ((word & 0x200000) && base != home) return 0;
        if ((word & 0x400000) && base == home) return 0;
        // The test for a negative base keeps a person without a nation from matching a based
        // nation that is still unset at -1.
        if ((word & based_in_nation) && (base != based_nation || base < 0)) return 0;
        if ((word & based_in_region) && !nation_in_region(base, based_region)) return 0;
    }
    const STAFF_CONTRACT* contract = nullptr;
    bool looked_up = false;
    // The contract is fetched on first use and shared by the value and contract tests. The
    // separate flag is needed because null is a valid answer and would otherwise cause a second
    // lookup.
    auto contract_of = [&] {
        if (!looked_up) contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
        looked_up = true;
        return contract;
    };
    if (!skipped(GROUP::value) && !passes_value(*this, person, contract_of())) return 0;
    if (!skipped(GROUP::status) && !is_transfer_listed(&person, nullptr) && !is_listed_for_loan(&person, nullptr)) return 0;
    if (word & scouted_only) {
        const SCOUT_MANAGER* scouts = get_scout_manager();
        if (!scouts || !scouts->has_scout_report(person.id, -1, 0)) return 0;
    }
    // This group is tested through its mask, not skipped, because its first option is a real
    // filter and no bit at all means no filtering.
    if ((word & group_mask(GROUP::contract)) && !passes_contract(word, person, contract_of(), *manager)) return 0;
    if (!passes_position(word, person)) return 0;
    if (!skipped(GROUP::job) && !job_belongs(job_code(person, job), job)) return 0;
    if (!skipped(GROUP::injuries) && service<INJURY_SERVICES>().get_injury_status(person) != 0) return 0;
    if (!skipped(GROUP::interested) && !passes_interest(person, *manager)) return 0;
    // An empty text filters nothing even while its option is on.
    if ((word & text_must_match) && text[0] && !passes_text(person, text)) return 0;
    if ((word & high(0x1000000)) && entry->current_grade == 0) return 0;
    if ((word & high(0x2000000)) && entry->future_grade == 0) return 0;
    // The manager is passed as viewer here, so hidden player attributes count against the person.
    // The staff test below passes no viewer and compares the levels directly.
    if ((word & player_attributes_on) &&
        !passes_attributes(person, attribute_minimum, attribute_maximum, player_attribute_count, attributes_set,
                           attributes_needed, manager, false))
        return 0;
    if (word & staff_attributes_off) return 1;
    return passes_attributes(person, staff_attribute_minimum, staff_attribute_maximum, staff_attribute_count,
                             staff_attributes_set, staff_attributes_needed, nullptr, true)
               ? 1
               : 0;
}
