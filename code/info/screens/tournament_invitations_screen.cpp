// The teams invited to a friendly tournament with their answers. For the organiser's manager it is a pop-up
// with "Invite Another" while places are free; anyone else sees the list as a page of its own.
#include <cstdio>

#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/friendly.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/comp_screen_parts.h"
#include "code/info/screens/friendly_screen_parts.h"
#include "code/info/screens/friendly_screens.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"

using namespace comp_parts;

namespace {

// The view is decided once, on opening, and kept in var_organiser_view, so drawing and events
// agree even if the current manager changes meanwhile.
constexpr int var_slot = 0, var_organiser_view = 1, var_organiser = 2;
constexpr std::int32_t action_invite = 1, action_back = 2;
constexpr std::int32_t link_club = 2005, link_competition = 2000;

// The slot, while it still belongs to the organiser the screen was opened for.
FRIENDLY_TOURNAMENT* shown_slot()
{
    FRIENDLY* friendly = get_friendly();
    const std::int32_t index = sm().get_var(var_slot);
    // The index is checked against the slot count before the slot is fetched.
    if (!friendly || index < 0 || index >= friendly_slot_count) return nullptr;
    FRIENDLY_TOURNAMENT* slot = friendly->get_tournament_slot(index, nullptr);
    // A slot can be in use again for another tournament; comparing the organiser with the stored
    // one makes such a slot count as gone.
    return slot && slot->in_use() && slot->organiser == sm().get_var(var_organiser) ? slot : nullptr;
}

bool managed_by_current_human(std::int32_t club)
{
    // A manager may hold a club and a national side at once, and either makes him the organiser.
    // With no current human manager the answer is false.
    const STAFF* manager = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    return manager && (std::int32_t{manager->club} == club || std::int32_t{manager->national_side} == club);
}

}  // namespace

int open_tournament_invitations_screen(std::int32_t slot_index, int reopen)
{
    FRIENDLY* friendly = get_friendly();
    FRIENDLY_TOURNAMENT* slot = friendly && slot_index >= 0 && slot_index < friendly_slot_count
                                    ? friendly->get_tournament_slot(slot_index, nullptr)
                                    : nullptr;
    if (!slot || !slot->in_use()) {
        REPORT_ERROR();
        return 0;
    }
    const bool organiser = managed_by_current_human(slot->organiser);
    // The last argument is 1 for the organiser's pop-up and 0 for the page that others see.
    if (!sm().open_screen(draw_tournament_invitations_screen, tournament_invitations_event, organiser ? 1 : 0)) return 0;
    sm().set_var(var_slot, slot_index);
    sm().set_var(var_organiser_view, organiser ? 1 : 0);
    sm().set_var(var_organiser, slot->organiser);
    // The slot records an open screen and the reopen value for the organiser alone; another viewer
    // leaves the slot untouched. "Back" resets both.
    if (organiser) {
        slot->screen_open = 1;
        slot->screen_value = reopen;
    }
    return 1;
}

void draw_tournament_invitations_screen()
{
    const DATABASE_TABLES& db = database_tables();
    const FRIENDLY_TOURNAMENT* slot = shown_slot();
    const CLUB* organiser = slot ? db.clubs.get(slot->organiser) : nullptr;
    if (!organiser) {
        add_screen_cover(0);  // the tournament is gone: the next click closes the page
        return;
    }
    const bool national = is_national_team(organiser) != 0;
    char subtitle[100], text[200];
    format_message(subtitle, national ? "Invited Nations" : "Invited Clubs");
    add_arrangement_frame(*organiser, slot->name, subtitle);
    const bool organiser_view = sm().get_var(var_organiser_view) != 0;
    // A negative entry is a free place. The count is compared with team_count to decide whether
    // another team may be invited.
    int filled = 0;
    for (std::int32_t team : slot->teams)
        if (team >= 0) ++filled;
    int top = 145;
    if (organiser_view) {
        format_message(text, "Invite Another");
        if (filled < slot->team_count)
            sm().add_button(655, 145, 780, 165, box_opaque_raised, ink(colour_navy), text_centred, 1, ink(colour_white), text,
                            action_invite, 0);
        else
            sm().add_text(655, 145, 780, 165, box_opaque_raised, ink(colour_navy), text_centred, 1, ink(colour_grey), text);
        // The list moves down to leave room for the box above it; without the box it begins at
        // 145.
        top = 170;
    }
    static const std::uint8_t widths[4] = {5, 3, 3, 3};
    // The height follows the top edge: 519 - 170 = 349 in the organiser's view, 519 - 145 = 374
    // otherwise.
    const std::int16_t area = add_table_area(top, 535, 4, widths, visible_rows(519 - top, 3));
    int row = 0;
    // place and row count separately, as free places are skipped. Teams in places 0 and 2 come out
    // in rows 0 and 1, while the reply is still read from place 2.
    for (std::size_t place = 0; place < slot->teams.size(); ++place) {
        const CLUB* side = db.clubs.get(slot->teams[place]);
        if (!side) continue;
        std::snprintf(text, sizeof text, "  %s", side->short_name);
        cell(area, 0, row, text, team_colour(side), link_club, side->id, 3, 1);
        const NATION* nation = db.nations.get(side->nation);
        // A national team shows its continent and leaves the third column empty; a club shows its
        // nation, linked to the national team if there is one, and its division.
        if (is_national_team(side)) {
            const CONTINENT* continent = nation ? db.continents.get(nation->continent) : nullptr;
            if (continent) cell(area, 1, row, continent->name, colour_light_cyan, 0, 0, 2, 1);
        } else if (nation) {
            const CLUB* team = get_national_team(nation);
            cell(area, 1, row, nation->short_name, colour_yellow, team ? link_club : 0, team ? team->id : 0, 2, 1);
            if (const CLUB_COMP* division = db.comps.get(side->division))
                cell(area, 2, row, division->short_name, colour_orange, link_competition, division->id, 2, 1);
        }
        // The first place belongs to the host, whose reply is not looked at. For the others, any
        // reply but friendly_accepted reads as still waiting.
        if (place == 0) format_message(text, "Hosts");
        else if (slot->replies[place] == friendly_accepted) format_message(text, "Accepted Invitation");
        else format_message(text, "Waiting For Reply");
        cell(area, 3, row, text, colour_light_grey, 0, 0, 2, 1);
        ++row;
    }
    if (organiser_view) {
        const char* labels[2] = {"Back", "Next"};
        const std::int32_t actions[2] = {action_back, event_result::forward};
        const bool live[2] = {true, !sm().at_last_screen()};
        add_foot_buttons(2, labels, actions, live, 3, 1);
    } else {
        // As a page of its own the list gets the usual back and next buttons in place of the
        // pop-up's foot buttons.
        add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
    }
}

std::int32_t tournament_invitations_event(std::int16_t object)
{
    FRIENDLY_TOURNAMENT* slot = shown_slot();
    // With the slot gone, the stored view still tells how to leave: the pop-up is closed, the page
    // goes back.
    if (!slot) return sm().get_var(var_organiser_view) ? event_result::close_popup : event_result::back;
    const std::int32_t action = friendly_object_action(object);
    if (sm().get_var(var_organiser_view) && action == action_back) {
        // Clears what opening the pop-up recorded in the slot. The invite branch below leaves it
        // set, so the slot still counts as open while a team is being chosen.
        slot->screen_open = 0;
        slot->screen_value = 0;
        return event_result::close_popup;
    }
    if (sm().get_var(var_organiser_view) && action == action_invite) {
        const CLUB* organiser = database_tables().clubs.get(slot->organiser);
        // The organiser's nation and continent are handed to the team choice, with -1 for either
        // when no nation is found. A national side and a club pass different first and last
        // arguments.
        const NATION* nation = organiser ? database_tables().nations.get(organiser->nation) : nullptr;
        const bool national = organiser && is_national_team(organiser);
        open_choose_friendly_teams(national ? 1 : 3, nation ? std::int32_t{nation->continent} : -1, nation ? nation->id : -1,
                                   national ? 2 : 1);
        return event_result::new_screen;
    }
    // Whatever is not handled above, such as the links in the list, goes to the handler shared by
    // the friendly screens.
    return friendly_other_event(object);
}
