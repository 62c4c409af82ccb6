/*
 * Runs the two pop-ups in which the human manager asks a physio, or one or more coaches, to file a
 * report on a player. The opening functions store the player and the first choice in screen
 * variables; the draw and event functions read them back and gather the candidate list anew each
 * time. A button's parameter is a position in that list, so drawing and event handling must build
 * it in the same order. The physio pop-up keeps one staff id as its choice, the coach pop-up one
 * bit for each list position. Confirm files the reports and closes the pop-up.
 */
#include "code/people/screens/report_requests.h"

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "code/database/jobs.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/people/coach_report.h"
#include "code/people/physio_report.h"
#include "code/services/backgrounds.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

namespace {

// Screen variables: the player, the chosen physio (or the bit set of chosen coaches) and the club.
constexpr int var_player = 0;
// As a bit set, bit i stands for entry i of get_report_coaches: 5 means the first and the third
// coach.
constexpr int var_chosen = 1;
constexpr int var_club = 2;

std::int16_t ink16(std::uint16_t c) { return static_cast<std::int16_t>(c); }

// Gives the club whose staff can be asked. It is the player's own club, unless the viewer is at a
// different one and the affiliate lookup finds a partner while leaving is_parent at 0; then it is
// the partner. A player without a club gives null, which leaves both candidate lists empty.
CLUB* report_club(const STAFF& player)
{
    DATABASE_TABLES& t = database_tables();
    CLUB* club = t.clubs.get(player.club);
    if (!club) return nullptr;
    int is_parent = 0;
    CLUB* partner = get_affiliated_club(club, &is_parent, 1);
    const STAFF* viewer = screen_manager().player().manager;
    if (partner && !is_parent && viewer && viewer->club != club->id) return partner;
    return club;
}

// The frame both pop-ups share: background, menu bar, the player's name in his club's colours, the subtitle.
void draw_frame(const STAFF* player, const char* subtitle)
{
    SCREEN_MANAGER& screens = screen_manager();
    const CLUB* club = player ? database_tables().clubs.get(player->club) : nullptr;
    if (player) service<BACKGROUND_SERVICES>().set_staff_background(player, 0, 0);
    service<PAGE_FRAME_CALLS>().add_menubar();
    char name[128] = "";
    if (player) get_staff_name(player, name, sizeof name, 1);
    // Navy and white remain in use when the player or his club cannot be found.
    std::uint16_t fill = colour_navy, ink = colour_white;
    if (club) get_club_kit_colours(club, 1, &fill, &ink);
    screens.add_title(ink16(fill), ink16(ink), name);
    char text[200];
    format_message(text, subtitle);
    screens.add_subtitle(text);
}

// The candidates' rows (one chosen row in the highlight colour), or the single question.
void draw_candidates(const STAFF& player, const STAFF* const* people, int count, std::uint32_t chosen, bool bits,
                     const char* ask_one, const char* ask_many, int top)
{
    SCREEN_MANAGER& screens = screen_manager();
    char player_name[128] = "", name[128] = "", text[600];
    get_staff_name(&player, player_name, sizeof player_name, 1);
    // A single candidate gets a question and no row to click, so Confirm works on the choice
    // already held in the screen variable.
    if (count == 1) {
        get_staff_name(people[0], name, sizeof name, 1);
        format_message(text, ask_one, name, player_name);
        screens.add_text(110, top, 780, 545, box_opaque_raised, ink16(colour_navy), text_format::word_wrap | text_format::top,
                         3, ink16(colour_white), text);
        return;
    }
    format_message(text, ask_many, player_name);
    screens.add_text(110, top, 780, top + 40, box_opaque_raised, ink16(colour_navy), text_format::word_wrap | text_format::top,
                     3, ink16(colour_white), text);
    for (int i = 0; i < count; ++i) {
        get_staff_name(people[i], name, sizeof name, 1);
        // The choice is read in two ways. As bits, 6 highlights the rows 1 and 2, counted from 0;
        // otherwise it is a staff id and highlights the one row with that id.
        const bool on = bits ? ((chosen >> i) & 1) != 0 : static_cast<std::int32_t>(chosen) == people[i]->id;
        // Rows are 26 high and 30 apart. With the coaches' top of 155 the first starts at 200 and
        // a sixth ends at 376, well above the buttons at 555.
        const int y = top + 45 + i * 30;
        screens.add_button(130, y, 760, y + 26, box_opaque_raised, ink16(colour_dark_navy), text_centred, 2,
                           ink16(on ? colour_yellow : colour_white), name, report_request_choose, i);
    }
}

// When nothing can be confirmed the button is still drawn, but in grey and with action 0 in place
// of the confirm action, so a click on it files no report.
void draw_buttons(bool can_confirm)
{
    SCREEN_MANAGER& screens = screen_manager();
    char text[100];
    format_message(text, "Cancel");
    screens.add_button(100, 555, 444, 590, box_opaque_raised, ink16(colour_dark_navy), text_centred, 2,
                       ink16(colour_white), text, report_request_cancel, 0);
    format_message(text, "Confirm");
    screens.add_button(446, 555, 790, 590, box_opaque_raised, ink16(colour_dark_navy), text_centred, 2,
                       ink16(can_confirm ? colour_white : colour_grey), text, can_confirm ? report_request_confirm : 0, 0);
}

// A nonzero answer of the page frame is returned unchanged, so that the menu bar keeps working
// over the pop-up; zero becomes "handled".
std::int32_t pass_on(std::int16_t object)
{
    if (const std::int32_t result = service<PAGE_FRAME_CALLS>().frame_event(object)) return result;
    return event_result::handled;
}

const STAFF* shown_player() { return database_tables().staff.get(screen_manager().get_var(var_player)); }

}  // namespace

// Fills the array without gaps and returns the count, at most 3. Physio slots that lead to no
// staff record, staff without a non-player record and the player himself are left out, so a
// position here need not match the club's physio slot.
int get_report_physios(const STAFF& player, const STAFF* physios[3])
{
    CLUB* club = report_club(player);
    int n = 0;
    if (!club) return 0;
    DATABASE_TABLES& t = database_tables();
    for (int i = 0; i < 3; ++i) {
        const std::int32_t id = club->physios[i];
        const STAFF* physio = t.staff.get(id);
        if (physio && t.non_players.get(physio->non_player) && physio != &player) physios[n++] = physio;
    }
    return n;
}

// The array needs six places: one for the assistant manager and five for the coaches. The
// assistant goes first, so he holds bit 0 of the choice whenever he qualifies.
int get_report_coaches(const STAFF& player, const STAFF* coaches[6])
{
    CLUB* club = report_club(player);
    int n = 0;
    if (!club) return 0;
    DATABASE_TABLES& t = database_tables();
    // The null test lets empty coach slots and a missing assistant be passed in directly. The
    // player is left out so that he is not asked to report on himself.
    auto take = [&](const STAFF* s) {
        if (s && s != &player && t.non_players.get(s->non_player)) coaches[n++] = s;
    };
    take(get_club_assistant_manager(club));
    STAFF* list[5] = {};
    get_club_coaches(club, list);
    for (const STAFF* coach : list) take(coach);
    return n;
}

// Returns 1 when the pop-up opened. The variables are written only after that, so a refused
// opening leaves the variables of the screen below untouched.
int open_physio_report_request(const STAFF* player, const STAFF* physio)
{
    if (!player || !physio) return 0;
    SCREEN_MANAGER& screens = screen_manager();
    if (!screens.open_screen(draw_physio_report_request, handle_physio_report_request_event, 1)) return 0;
    screens.set_var(var_player, player->id);
    screens.set_var(var_chosen, physio->id);
    return 1;
}

void draw_physio_report_request()
{
    const STAFF* player = shown_player();
    draw_frame(player, "Request Physio Report");
    // Without a player there is nobody to report on, but the buttons are still drawn so that the
    // pop-up can be cancelled.
    if (!player) return draw_buttons(false);
    const STAFF* physios[3] = {};
    const int n = get_report_physios(*player, physios);
    if (n > 0)
        draw_candidates(*player, physios, n, static_cast<std::uint32_t>(screen_manager().get_var(var_chosen)), false,
                        "  Ask <%s - Physio Name (eg. Callum Rennie)> to file a report on <%s - Player name(e.g.Neil Ormond)> ?",
                        "  Specify the physio you want to file a report on <%s - Player name(e.g.Neil Ormond)>:", 140);
    // The stored id must belong to a physio of the list just gathered. If he is no longer in it,
    // or the list is empty, Confirm is grey.
    bool chosen = false;
    for (int i = 0; i < n; ++i) chosen = chosen || physios[i]->id == screen_manager().get_var(var_chosen);
    draw_buttons(chosen);
}

std::int32_t handle_physio_report_request_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    if (object < 0 || !screens.current_display()) return event_result::handled;
    const STAFF* player = shown_player();
    switch (screens.get_object_action(object)) {
    case report_request_choose: {
        const STAFF* physios[3] = {};
        const int n = player ? get_report_physios(*player, physios) : 0;
        // The position comes from the clicked button while the list has been gathered anew, so it
        // is checked against the present count before use. The rebuild then moves the highlight to
        // the new choice.
        const int i = screens.get_object_param(object);
        if (i >= 0 && i < n) screens.set_var(var_chosen, physios[i]->id);
        return event_result::rebuild;
    }
    case report_request_confirm:
        PHYSIO::file_report(database_tables().staff.get(screens.get_var(var_chosen)), player);
        return event_result::close_popup;
    case report_request_cancel: return event_result::close_popup;
    default: return pass_on(object);
    }
}

// A player for whom no report club is found is refused here, since the id of that club is stored
// below.
int open_coach_report_request(const STAFF* player, const STAFF* preferred)
{
    if (!player || !preferred || !report_club(*player)) return 0;
    SCREEN_MANAGER& screens = screen_manager();
    if (!screens.open_screen(draw_coach_report_request, handle_coach_report_request_event, 1)) return 0;
    screens.set_var(var_player, player->id);
    screens.set_var(var_club, report_club(*player)->id);
    const STAFF* coaches[6] = {};
    const int n = get_report_coaches(*player, coaches);
    std::int32_t bits = 0;
    // Turns the preferred coach into his bit: at position 2 the choice becomes 4. If he is not
    // among the candidates it stays 0, and Confirm is grey until someone is chosen.
    for (int i = 0; i < n; ++i)
        if (coaches[i] == preferred) bits |= 1 << i;
    screens.set_var(var_chosen, bits);
    return 1;
}

void draw_coach_report_request()
{
    SCREEN_MANAGER& screens = screen_manager();
    const STAFF* player = shown_player();
    draw_frame(player, "Request Coach Report");
    char text[100];
    format_message(text, "Select All");
    screens.add_button(675, 130, 780, 150, box_opaque_raised, ink16(colour_dark_navy), text_centred, 2, ink16(colour_white),
                       text, report_request_select_all, 0);
    if (!player) return draw_buttons(false);
    const STAFF* coaches[6] = {};
    const int n = get_report_coaches(*player, coaches);
    // Drops bits beyond the end of the list. With 3 coaches the mask is 7, so a leftover bit 3 can
    // neither highlight a row nor enable Confirm; with none the mask is 0.
    const std::uint32_t bits = static_cast<std::uint32_t>(screens.get_var(var_chosen)) & ((1u << n) - 1);
    if (n > 0)
        draw_candidates(*player, coaches, n, bits, true,
                        "  Ask <%s - Coach Name (eg. Callum Rennie)> to file a report on <%s - Player name(e.g.Neil Ormond)> ?",
                        "  Specify the coach you want to file a report on <%s - Player name(e.g.Neil Ormond)>:", 155);
    draw_buttons(bits != 0);
}

std::int32_t handle_coach_report_request_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    if (object < 0 || !screens.current_display()) return event_result::handled;
    const STAFF* player = shown_player();
    const STAFF* coaches[6] = {};
    const int n = player ? get_report_coaches(*player, coaches) : 0;
    const std::int32_t bits = screens.get_var(var_chosen);
    switch (screens.get_object_action(object)) {
    case report_request_choose: {
        const int i = screens.get_object_param(object);
        // A click toggles the coach, unlike in the physio pop-up where it replaces the choice:
        // from 5, a click on row 0 leaves 4 and a second click brings back 5.
        if (i >= 0 && i < n) screens.set_var(var_chosen, bits ^ (1 << i));
        return event_result::rebuild;
    }
    case report_request_select_all:
        // Sets one bit for each candidate: 4 coaches give 15, and an empty list gives 0.
        screens.set_var(var_chosen, (1 << n) - 1);
        return event_result::rebuild;
    case report_request_confirm:
        // Each chosen coach files his own report, in list order. The loop ends at the present
        // count, so bits above it have no effect: 5 with 3 coaches asks the first and the third.
        for (int i = 0; i < n; ++i)
            if ((bits >> i) & 1) COACH::file_report(coaches[i], player);
        return event_result::close_popup;
    case report_request_cancel: return event_result::close_popup;
    default: return pass_on(object);
    }
}
