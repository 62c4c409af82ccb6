/*
 * Supplies the shared steps behind the search screen: finding and ending the viewer's edit
 * session, changing view and sort settings, paging, checking file locks and choosing nations. The
 * scout manager owns the session while a screen variable holds a bare pointer to it, so
 * held_session checks that pointer against the manager before handing it out, and
 * end_screen_session takes the session out of the manager. The view, sort and page functions work
 * only on the values passed to them and draw nothing.
 */
#include "code/scouting/screens/search_screen_parts.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/display/colours.h"
#include "base/display/screen_building.h"
#include "code/database/records/database_tables.h"
#include "code/scouting/player_search.h"
#include "code/scouting/scout_manager.h"
#include "code/scouting/search_edit_session.h"
#include "code/services/competitions.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"

namespace search_screen {

const STAFF* viewer() { return service<HUMAN_MANAGER_SERVICES>().current_human_manager(); }

SEARCH_EDIT_SESSION* held_session(int variable)
{
    SCOUT_MANAGER* scouts = get_scout_manager();
    const STAFF* human = viewer();
    // Only compared until it is known to be the kept one: a session that went is never touched.
    auto* held = static_cast<SEARCH_EDIT_LINK*>(sm().get_var_pointer(variable));
    if (!held || !scouts || !human || SCOUT_MANAGER::human_slot(human) < 0 || scouts->get_edit_session(human) != held)
        return nullptr;
    return static_cast<SEARCH_EDIT_SESSION*>(held);
}

std::int16_t menu_area(std::int16_t owner, std::int32_t flags)
{
    AREA_REQUEST menu;
    menu.columns = 1;
    menu.rows = 0;
    menu.flags = flags;
    menu.colour = ink(colour_green);
    menu.owner_object = owner;
    return sm().add_area(menu);
}

// Ownership moves from the manager into kept, so the session is destroyed on return whether or not
// it was committed; without commit its edits are not written back here. The screen variable is
// compared while kept is still alive, then cleared so that it does not dangle.
void end_screen_session(bool commit)
{
    SCOUT_MANAGER* scouts = get_scout_manager();
    const STAFF* human = viewer();
    std::unique_ptr<SEARCH_EDIT_LINK> kept;
    if (scouts && human && SCOUT_MANAGER::human_slot(human) >= 0) kept = scouts->take_edit_session(human);
    if (kept && commit) static_cast<SEARCH_EDIT_SESSION&>(*kept).commit();
    // The end of a turn may run with another screen on top: only the search screen's own variable is cleared.
    if (kept && sm().get_var_pointer(var::session) == kept.get()) sm().set_var(var::session, 0);
}

// Two groups of bits, each with one choice at a time: 0x207F for the page and 0x1F80 for the
// attribute set. From 0x88, choosing 0x100 gives 0x108, and choosing 0x2 gives 0x82. Other values
// change nothing.
void apply_view_choice(SEARCH_VIEW_SETTINGS& view, std::int32_t bit)
{
    switch (bit) {
    case 0x1: case 0x2: case 0x4: case 0x8: case 0x10: case 0x20: case 0x40: case 0x2000:
        view.view_bits = (view.view_bits & ~0x207F) | bit;
        break;
    case 0x80: case 0x100: case 0x200: case 0x400: case 0x800: case 0x1000:
        view.view_bits = (view.view_bits & ~0x1F80) | bit;
        break;
    default: break;
    }
}

void apply_sort_choice(SEARCH_VIEW_SETTINGS& view, std::int32_t action, std::int32_t parameter)
{
    const std::uint32_t bits = static_cast<std::uint32_t>(view.sort_bits);
    if (action == act::sort) {
        const std::uint32_t bit = static_cast<std::uint32_t>(parameter);
        // Accepts a single bit only: 6 is refused because 6 & 5 is 4, and so is 0.
        if (bit == 0 || (bit & (bit - 1)) != 0 || bit > 0x20000000u) return;
        view.reverse_order = (bits & bit) && view.reverse_order == 0 ? 1 : 0;
        view.sort_bits = static_cast<std::int32_t>((bits & 0xC0000000u) | bit);
        return;
    }
    const bool statistic = action == act::sort_statistic;
    const std::uint32_t bit = statistic ? 0x400 : 0x800;
    const std::uint8_t current = statistic ? view.stat_column : view.sort_attribute;
    // Choosing the same column again flips the direction, and a new column starts unreversed. With
    // statistic 3 sorted forwards, another 3 reverses it, while 5 sorts by 5 forwards. The old
    // column must be read before it is overwritten below.
    view.reverse_order = (bits & bit) && current == parameter && view.reverse_order == 0 ? 1 : 0;
    view.sort_bits = static_cast<std::int32_t>((bits & 0xE0000000u) | bit);
    if (statistic) view.stat_column = static_cast<std::uint8_t>(parameter);
    else view.sort_attribute = static_cast<std::uint8_t>(parameter);
}

int page_after(std::int32_t action, int page, int pages)
{
    switch (action) {
    case act::back_ten: page -= 10; break;
    case act::back_one: page -= 1; break;
    case act::forward_one: page += 1; break;
    case act::forward_ten: page += 10; break;
    default: break;
    }
    // Steps past either end stop there: ten forward from page 8 of 12 gives 12, ten back from 3
    // gives 1. With 0 pages the result is still 1.
    return std::max(1, std::min(page, std::max(1, pages)));
}

bool file_locked_against_viewer(const char* path, char* creator)
{
    SEARCH_FILE_HEADER header;
    std::memset(static_cast<void*>(&header), 0, sizeof header);
    read_search_file_header(path, &header, 0);  // any kind: only the creator and the lock are read
    header.creator_name[sizeof header.creator_name - 1] = 0;
    header.lock_password[sizeof header.lock_password - 1] = 0;
    if (creator) std::memcpy(creator, header.creator_name, sizeof header.creator_name);
    // The header was zeroed first, so a file that could not be read normally fails the magic test
    // and counts as not locked.
    if (header.file_magic != search_file_magic || !header.lock_password[0]) return false;
    char own[50];
    service<HUMAN_MANAGER_SERVICES>().get_password(nullptr, own);
    return std::memcmp(header.lock_password, own, sizeof own) != 0;
}

int recent_search_file(int index, char* buffer, int length, int relative)
{
    const STAFF* human = viewer();
    if (!human || !buffer || length <= 0) return 0;
    buffer[0] = 0;
    return service<HUMAN_MANAGER_SERVICES>().get_recent_file(index, buffer, length, relative, *human, 2) && buffer[0] ? 1 : 0;
}

std::vector<const NATION*> offered_nations(const NATION* also, std::size_t limit)
{
    DATABASE_TABLES& tables = database_tables();
    const KEY_NATION_SERVICES& keys = service<KEY_NATION_SERVICES>();
    std::vector<const NATION*> nations;
    for (int entry = 0; entry < keys.key_nation_count(); ++entry)
        if (const NATION* nation = tables.nations.get(keys.entry_nation(entry));
            nation && (nation->selection_flags != 0 || nation == also) && std::find(nations.begin(), nations.end(), nation) == nations.end())
            nations.push_back(nation);
    // Sorting comes before the cut, so the limit drops the last names in the alphabet, which can
    // include the nation passed as also.
    std::sort(nations.begin(), nations.end(), [](const NATION* a, const NATION* b) { return std::strcmp(a->short_name, b->short_name) < 0; });
    if (nations.size() > limit) nations.resize(limit);
    return nations;
}

// Tries the club's nation, whatever its selection_flags, then the human's own nation if flagged,
// then the first flagged key nation, then England by name. The result is -1 when all of these
// fail.
std::int32_t club_picker_nation()
{
    DATABASE_TABLES& tables = database_tables();
    const STAFF* human = viewer();
    if (human) {
        if (const CLUB* club = tables.clubs.get(human->club); club && tables.nations.get(club->nation)) return club->nation;
        if (const NATION* own = tables.nations.get(human->nation); own && own->selection_flags != 0) return own->id;
    }
    const KEY_NATION_SERVICES& keys = service<KEY_NATION_SERVICES>();
    for (int entry = 0; entry < keys.key_nation_count(); ++entry)
        if (const NATION* nation = tables.nations.get(keys.entry_nation(entry)); nation && nation->selection_flags != 0)
            return nation->id;
    for (const NATION& nation : tables.nations)
        if (std::strcmp(nation.name, "England") == 0) return nation.id;
    return -1;
}

}  // namespace search_screen
