/*
 * Turns a clicked link, given as an action code and a parameter, into the call that opens its
 * screen. process_link_action reads the pair from the display object and passes it to
 * process_link, which selects an opener from the service table. Competition and club links are
 * first checked against the loaded records, and a packed competition round is resolved to a stage
 * and round index. Following a fixture is the exception: it changes the manager's state and asks
 * for a redraw. An opener that is absent or declines makes the result 0.
 */
#include "code/shell/link_dispatch.h"

#include <vector>

#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "code/comp/comp.h"
#include "code/comp/comp_util.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/human_manager.h"
#include "code/services/calendar_calls.h"
#include "code/services/competitions.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"
#include "code/shell/game_members.h"
#include "code/shell/game_objects.h"

namespace {

constexpr std::int32_t opened = -4;
constexpr std::int32_t redraw = -11;

// An entry of this table may be null, so the callers test the pointer before they call through it.
const SHELL_SCREEN_OPENERS& openers() { return service<SHELL_SCREEN_OPENERS>(); }

// The competition object of a record id that a link may open: none for a reserve competition or the
// friendlies' own record.
COMP* linkable_competition(std::int32_t id)
{
    std::vector<COMP*>& table = comp_objects();
    // The id comes from a link's parameter, so the range is tested before indexing; the table may
    // also hold empty slots.
    if (id < 0 || static_cast<std::size_t>(id) >= table.size() || table[static_cast<std::size_t>(id)] == nullptr) return nullptr;
    // A friendly tournament is a competition with a page of its own; the single friendlies have none.
    if (service<COMP_KIND_CALLS>().is_reserve_comp(id) || id == FRIENDLY) return nullptr;
    return table[static_cast<std::size_t>(id)];
}

// The callers pass -2 for a stage or round that they have not picked out.
std::int32_t open_competition(std::int32_t id, int stage, int round)
{
    if (!openers().competition || !openers().competition(id, stage, round)) return 0;
    return opened;
}

std::int32_t competition_round(std::int32_t parameter)
{
    // The shift is done on an unsigned value because an index of 512 or more sets the sign bit:
    // index 600 comes back as 600, where a signed shift would give a negative number.
    const auto bits = static_cast<std::uint32_t>(parameter);
    const auto index = static_cast<std::int32_t>(bits >> 22);
    const auto stage_id = static_cast<std::int16_t>((bits >> 11) & 0x7FF);
    const auto round_code = static_cast<std::int16_t>(bits & 0x7FF);
    if (index >= database_tables().comps.count) return 0;
    COMP* comp = linkable_competition(index);
    if (comp == nullptr) return 0;
    // Step -1 looks at the competition object itself, and the following steps at its stages. The
    // packed stage id is compared with round_code, and the first match wins.
    for (int s = -1; s <= comp->last_stage; ++s) {
        COMP* stage = s == -1 ? comp : comp->get_stage(s);
        if (stage == nullptr || stage->round_code != stage_id) continue;
        if (stage->kind == comp_kind_cup) {
            // Only a cup stage is searched for the round. What goes to the opener is the position
            // r in the stage, not the code; if no round matches, the stage opens without one.
            const std::int16_t wanted = round_index_base(round_code);
            for (int r = 0; r < stage->round_count; ++r)
                if (stage->cup_round_code(r) == wanted) return open_competition(index, s, r);
        }
        return open_competition(index, s, -2);
    }
    // An unknown stage id does not make the link fail: the competition opens without a chosen
    // stage.
    return open_competition(index, -2, -2);
}

// A club link opens nothing for a club of no nation, or a national side whose nation has no continent.
bool club_is_linkable(std::int32_t id)
{
    DATABASE_TABLES& tables = database_tables();
    const CLUB* club = tables.clubs.get(id);
    if (club == nullptr) return false;
    const RECORD_LINK nation_id = club->nation;
    const NATION* nation = tables.nations.get(nation_id);
    if (nation == nullptr) return false;
    const RECORD_LINK continent = nation->continent;
    // The continent matters only for national sides; an ordinary club passes as soon as its nation
    // exists.
    return !is_national_team(club) || continent != no_link;
}

std::int32_t profile(std::int32_t person, int tab, int sub_tab, int mode)
{
    if (!openers().profile || !openers().profile(person, tab, sub_tab, mode)) return 0;
    return opened;
}

std::int32_t follow(std::int32_t fixture)
{
    HUMAN_MANAGER* humans = running_human_manager();
    if (humans == nullptr) return 0;
    // The manager at this PC's screen follows it; without one, the manager whose club screen was shown last.
    const STAFF* manager = screen_manager().player().manager;
    if (manager == nullptr && humans->current_manager() >= 0) manager = database_tables().staff.get(humans->current_manager());
    if (manager == nullptr) return 0;
    // The same link works as a switch: a fixture already followed is replaced by -1, any other
    // becomes the followed one. If nothing changed the result is 0 and no redraw is asked for.
    const int changed = humans->is_followed_fixture(fixture, manager) ? humans->set_followed_fixture(-1, manager)
                                                                        : humans->set_followed_fixture(fixture, manager);
    return changed ? redraw : 0;
}

}  // namespace

// The index gets the top 10 bits and the stage id and round code 11 bits each, so they survive
// packing only within 0 to 1023 and 0 to 2047. Index 1, stage 2 and round 3 give 4194304 + 4096 +
// 3 = 4198403. The masks keep a larger value from spilling into its neighbour.
std::int32_t pack_competition_round(std::int32_t comp_index, std::int32_t stage_id, std::int32_t round_code)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(comp_index) << 22) |
                                     ((static_cast<std::uint32_t>(stage_id) & 0x7FF) << 11) |
                                     (static_cast<std::uint32_t>(round_code) & 0x7FF));
}

std::int32_t process_link_action(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const DISPLAY* display = screens.current_display();
    std::int32_t action = 0, parameter = 0;
    // With no valid object both values stay 0, which matches no link, so process_link returns 0.
    if (object != -1 && display != nullptr && display->valid_object(object)) {
        action = display->get_object_action(object);
        parameter = display->get_object_param(object);
    }
    return process_link(action, parameter);
}

std::int32_t process_link(std::int32_t action, std::int32_t parameter)
{
    namespace lt = link_type;
    // The action is cleared after the dialog opens, so the print link falls through to the final 0
    // and counts as not handled.
    if (action == lt::print) {
        screen_manager().open_print_dialog();
        action = 0;
    }
    const SHELL_SCREEN_OPENERS& o = openers();
    switch (action) {
    case lt::competition:
        return linkable_competition(parameter) != nullptr ? open_competition(parameter, -2, -2) : 0;
    case lt::competition_round:
        return competition_round(parameter);
    case lt::club_history:
        return o.club_history && o.club_history(parameter) ? opened : 0;
    case lt::friendly_tournament:
        return o.friendly_tournament && o.friendly_tournament(parameter) ? opened : 0;
    case lt::match_details:
        // The statistics slot must exist before the details opener is called; a table without the
        // check function refuses the link too.
        if (parameter == -1 || !o.match_stats_slot_exists || !o.match_stats_slot_exists(parameter)) return 0;
        return o.match_details && o.match_details(parameter) ? opened : 0;
    case lt::club:
        if (!club_is_linkable(parameter)) return 0;
        return o.club && o.club(parameter, 0) ? opened : 0;
    case lt::reserve_club:
        return o.club && o.club(parameter, 1) ? opened : 0;
    case lt::award:
        return o.award && o.award(parameter) ? opened : 0;
    case lt::profile_mode_2:
        return profile(parameter, 1, 1, 2);
    case lt::follow_fixture:
        return follow(parameter);
    case lt::search:
        return o.search && o.search(parameter) ? opened : 0;
    default:
        break;
    }
    if (action >= lt::profile_first && action <= lt::profile_last) {
        // 2007-2011 sub-tab 1, 2012-2016 sub-tab 2; tabs 1, 2, 2, 3, 4.
        static constexpr int tabs[5] = {1, 2, 2, 3, 4};
        // The ten codes are two runs of five tabs. Code 2010 gives k = 3, so tab 3 and sub-tab 1;
        // code 2014 gives k = 7, and 7 % 5 = 2 selects tab 2 with sub-tab 2.
        const int k = action - lt::profile_first;
        return profile(parameter, tabs[k % 5], k < 5 ? 1 : 2, 0);
    }
    return 0;
}
