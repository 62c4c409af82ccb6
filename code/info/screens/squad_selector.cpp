// The squad selector of a club's title row: the club's other squads, the sides related to it, its national
// side and its written history, in at most 28 lines.
#include <algorithm>

#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/utils.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/friendly_screens.h"
#include "code/services/human_managers.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"

namespace {

// Formats a label that needs at most one string argument. The History label has a %s to consume
// it, and the plain labels leave it unused. Returning std::string copies the text out of the local
// buffer before that buffer goes away.
std::string text_of(const char* format)
{
    char text[200];
    format_message(text, format, "");
    return text;
}

// False when there is no current human manager, so the reserve toggle that depends on it is then
// not offered.
bool current_human_club(const CLUB& club)
{
    const STAFF* manager = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    return manager && std::int32_t{manager->club} == club.id;
}

}  // namespace

std::vector<SQUAD_SELECTOR_LINE> squad_selector_lines(const CLUB& shown, std::int32_t open_action, std::int32_t history_action,
                                                      std::int32_t switch_action, int offer_squads, int second_squad)
{
    const DATABASE_TABLES& db = database_tables();
    // Helpers such as club_has_reserve_team take a non-const pointer, hence the cast; nothing in
    // this function writes through it.
    CLUB* club = const_cast<CLUB*>(&shown);
    std::vector<SQUAD_SELECTOR_LINE> lines;
    auto add = [&](std::string text, std::int32_t action, std::int32_t side) {
        lines.push_back({std::move(text), action, side, false});
    };
    // Adds a divider only when something already stands above it, so the menu cannot open with
    // one.
    auto separate = [&] {
        if (!lines.empty()) lines.push_back({"", 0, -1, true});
    };
    // May be null for a club without a valid nation, so each later use is guarded.
    const NATION* nation = db.nations.get(club->nation);
    const bool national = is_national_team(club) != 0;
    const bool youth = is_national_youth_team(club) != 0;
    if (offer_squads) {
        // Main and 'B' squads share one club record, so the toggle sends switch_action with side
        // -1. The youth side is a club of its own and is opened by id.
        if (national && !youth) {
            if (second_squad) add(text_of("Main Squad"), switch_action, -1);
            else if (club_has_reserve_team(club)) add(text_of("'B' Squad"), switch_action, -1);
            if (const CLUB* under = nation ? get_national_under_21_team(nation) : nullptr) {
                const bool under_23 = service<NATIONAL_TEAM_SERVICES>().is_under_23_nation(nation->id);
                add(text_of(under_23 ? "Under 23 Squad" : "Under 21 Squad"), open_action, under->id);
            }
        } else if (youth) {
            // From the youth side both squads belong to another club, so here even the 'B' line
            // carries the senior side's id instead of -1.
            CLUB* senior = nation ? get_national_team(nation) : nullptr;
            if (senior) {
                add(text_of("Main Squad"), open_action, senior->id);
                if (club_has_reserve_team(senior)) add(text_of("'B' Squad"), switch_action, senior->id);
            }
        } else if (CLUB* affiliated = get_affiliated_club(club, nullptr, 0); affiliated && affiliated != club) {
            add(affiliated->short_name, open_action, affiliated->id);
        } else if (current_human_club(*club) && club_has_reserve_team(club)) {
            add(text_of(second_squad ? "Senior Squad" : "Reserve Squad"), switch_action, -1);
        }
    }
    const CLUB* national_side = !national && nation ? get_national_team(nation) : nullptr;
    const SHELL_SCREEN_OPENERS& openers = service<SHELL_SCREEN_OPENERS>();
    // The opener may be unset, so it is tested before it is called.
    const bool history = openers.club_history_file_exists && openers.club_history_file_exists(club->id);

    // Related sides: national sides of the continent, or the clubs of the division.
    std::vector<const CLUB*> related;
    // Nothing excludes the shown side, so it can appear among its own related sides.
    if (national && nation) {
        for (std::int32_t k = 0; k < db.nations.size(); ++k) {
            const NATION* other = db.nations.get(k);
            if (!other || std::int32_t{other->continent} != std::int32_t{nation->continent}) continue;
            const CLUB* side = youth ? get_national_under_21_team(other) : get_national_team(other);
            if (side) related.push_back(side);
        }
    } else if (!national && nation && std::int32_t{club->division} >= 0) {
        for (std::int32_t k = 0; k < db.clubs.size(); ++k) {
            const CLUB* other = db.clubs.get(k);
            if (other && std::int32_t{other->nation} == std::int32_t{club->nation} &&
                std::int32_t{other->division} == std::int32_t{club->division} && !is_national_team(other))
                related.push_back(other);
        }
    }
    if (!related.empty()) {
        // Reputation decides who survives the cut and the later name sort decides the display
        // order, so the two sorts cannot be merged. Being stable, this one keeps database order
        // between equal reputations.
        std::stable_sort(related.begin(), related.end(), [](const CLUB* a, const CLUB* b) { return a->reputation > b->reputation; });
        // Keeps space for what follows: one divider if squad lines exist, then a divider and a
        // line each for the national side and the history. With a limit of 28, two squad lines and
        // both extras, 28 - 2 - 1 - 2 - 2 leaves 21 related sides.
        int room = squad_selector_limit - static_cast<int>(lines.size()) - (lines.empty() ? 0 : 1);
        if (national_side) room -= 2;
        if (history) room -= 2;
        // The clamp turns negative room into zero and stops resize from growing the list with null
        // pointers.
        related.resize(static_cast<std::size_t>(std::clamp<int>(room, 0, static_cast<int>(related.size()))));
        std::sort(related.begin(), related.end(), [](const CLUB* a, const CLUB* b) { return compare_localised_text(a->short_name, b->short_name, 1) < 0; });
        // Tested again because the cut may have removed every side, which would leave a divider
        // with nothing under it.
        if (!related.empty()) separate();
        for (const CLUB* side : related) add(side->short_name, second_squad ? switch_action : open_action, side->id);
    }
    if (national_side) {
        separate();
        add(national_side->short_name, open_action, national_side->id);
    }
    if (history) {
        separate();
        add(text_of("History<%s - COMMENT - written history screen>"), history_action, -1);
    }
    return lines;
}

int add_squad_selector(const CLUB* club, std::int16_t text_colour, std::int16_t fill_colour, std::int32_t open_action,
                       std::int32_t history_action, std::int32_t switch_action, int offer_squads, int second_squad)
{
    if (!club) return 0;
    // The lines are built before any screen object, so a club with nothing to offer gets no button
    // and the caller receives 0.
    const std::vector<SQUAD_SELECTOR_LINE> lines =
        squad_selector_lines(*club, open_action, history_action, switch_action, offer_squads, second_squad);
    if (lines.empty()) return 0;
    SCREEN_MANAGER& sm = screen_manager();
    const std::int16_t button = sm.add_button(105, 15, 120, 35, box_opaque_raised, fill_colour, text_centred, 1, text_colour, "v", 0, 0);
    const std::int16_t menu = sm.add_popup_menu(button);
    for (const SQUAD_SELECTOR_LINE& line : lines) {
        if (line.separator) {
            // Dividers carry action 0 and are greyed.
            const std::int16_t item = add_link_text(menu, "-", 0, 0);
            sm.set_object_text_colour(item, colour_grey);
        } else {
            add_link_text(menu, line.text.c_str(), line.action, line.side);
        }
    }
    return 1;
}
