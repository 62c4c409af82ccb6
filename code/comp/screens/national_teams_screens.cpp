/*
 * Runs the dialogs through which a human manager changes a national squad, confirms it, or
 * confirms its replacements. Each opener checks its input, opens a pop-up and stores ids and flags
 * in screen variables; the draw and event functions rebuild everything else from those. Both
 * confirmations share one opener, one page and one answer check, and differ in the news item type
 * and in what "Yes" does. Squad changes go through national_teams, and a confirmation also marks
 * its news item as answered.
 */
#include "code/comp/screens/national_teams_screens.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/screens/confirm_question.h"
#include "code/comp/screens/friendly_invitation.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/backgrounds.h"
#include "code/services/human_managers.h"
#include "code/services/menubar_calls.h"
#include "code/services/service_slot.h"

namespace {

// Screen variables.
namespace var {
// The two sets reuse the same numbers, so a variable has a meaning only within its own dialog: 0
// is the player in a squad change and the side in a confirmation.
inline constexpr int player = 0, kind = 1, add = 2, current = 3;             // the squad change
inline constexpr int side = 0, b_flag = 1, manager = 2, item = 3, count = 4;  // the confirmations
}  // namespace var

// The type also fixes where the item keeps its data: a squad request has the side and 'B' flag in
// fields 0 and 1, a replacement request in fields 4 and 5.
constexpr std::int32_t squad_request_news = 30;
constexpr std::int32_t replacement_request_news = 34;
DATABASE_TABLES& db() { return database_tables(); }

// The squad's name: capitalised for a title, lower case inside a question.
std::string squad_name(std::int32_t nation, int kind, bool lower)
{
    char name[40] = {};
    // Without national_teams the squad is simply named as not being under-23.
    const int under_23 = national_teams && national_teams->is_olympic_squad(nation) ? 1 : 0;
    NATIONAL_TEAMS::get_squad_name(kind, under_23, name, sizeof name, lower ? 1 : 0);
    return name;
}

// The page of every dialog: the side's background, the menu bar and its name (form 3) in its home colours.
void draw_side_page(const CLUB* side, int b_flag)
{
    SCREEN_MANAGER& screens = screen_manager();
    service<BACKGROUND_SERVICES>().set_club_background(side, 0, 0);
    service<MENUBAR_CALLS>().draw_menubar(0);
    std::uint16_t first = colour_blue, second = colour_light_grey;
    char name[160] = {};
    // A missing side still gives a page, with default title colours and an empty name; callers
    // test for the side themselves.
    if (side) {
        get_club_kit_colours(side, 1, &first, &second);
        get_club_name(side, b_flag, name, sizeof name, 3, b_flag);
    }
    screens.add_title(ink(first), ink(second), name);
}

// A subtitle over the text and the answer row: "No" and "Yes" for a question, "Ok" for a refusal.
void draw_message(const char* subtitle, const char* text, bool question)
{
    SCREEN_MANAGER& screens = screen_manager();
    screens.add_subtitle(subtitle);
    const int height = text_height(3);
    // 390 is the height of the text area, 535 - 145. A text height of 20 gives 19 rows; the cap of
    // 255 keeps the count within its byte, and a height of 0 gives one row instead of a division
    // by zero.
    const int rows = height > 0 ? std::min(255, 390 / height) : 1;
    add_text_area(110, 145, 780, 535, box_opaque_raised, ink(colour_navy), static_cast<std::uint8_t>(rows), 3,
                  ink(colour_white), text);
    if (question) {
        // Weights and answers must stay the same length and order; here "No" takes three quarters
        // of the row.
        static const std::uint8_t weights[] = {3, 1};
        const ANSWER_BUTTON answers[] = {{"No", national_dialog_no}, {"Yes", national_dialog_yes}};
        add_answer_row(answers, weights);
    } else {
        static const std::uint8_t weights[] = {1};
        const ANSWER_BUTTON answers[] = {{"Ok", national_dialog_ok}};
        add_answer_row(answers, weights);
    }
}

// The national side of the human manager at the screen, null (reported) without one.
CLUB* managed_side()
{
    const STAFF* manager = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    CLUB* side = manager ? db().clubs.get(manager->national_side) : nullptr;
    if (!side || !national_teams) REPORT_ERROR();
    // A side is returned only if national_teams exists too, so a caller holding a side may use
    // national_teams without testing it.
    return national_teams ? side : nullptr;
}

// The kind of squad the player is in: 255 none, 2 under-21, 0 senior, else 'B'.
int current_kind(const STAFF& player)
{
    const CLUB* linked = db().clubs.get(player.national_side);
    if (!linked) return no_squad_kind;
    // The side is tested before the player's bits, so a player linked to a youth side counts as
    // under-21 whatever his senior bit says. For other sides the senior bit decides, and a linked
    // player without it is taken as 'B'.
    if (is_national_youth_team(linked)) return squad_under_21;
    return (player.flag_bits & squad_bit_senior) ? squad_senior : squad_b;
}

// The squad size line of a confirmation: "Squad Invalid" with the limits, or the question.
void draw_confirmation(const char* question_format)
{
    SCREEN_MANAGER& screens = screen_manager();
    // The side, flag and count were stored by open_confirmation. The format passed in must have
    // two {} and one %s, for the side's attribute twice and then its name.
    const CLUB* side = db().clubs.get(screens.get_var(var::side));
    const int b_flag = screens.get_var(var::b_flag);
    draw_side_page(side, b_flag);
    if (!side || !national_teams) {
        REPORT_ERROR();
        return;
    }
    // "England", "England 'B'" or "England Under 21": the texts add " squad" themselves.
    char name[160] = {};
    get_club_name(side, b_flag, name, sizeof name, 2, b_flag);
    const int g = side->short_name_attribute;
    const int maximum = national_teams->get_squad_size(*side, b_flag);
    const int minimum = national_teams->get_min_squad_size(*side, b_flag);
    // This is the number counted when the dialog opened; drawing the page again does not count the
    // squad anew.
    const int count = screens.get_var(var::count);
    char title[100], text[500];
    // Both limits are allowed: with 20 to 24 players required, 19 and 25 are refused while 20 and
    // 24 reach the question. A refusal offers "Ok" alone, so the squad cannot be confirmed from
    // that page.
    if (count < minimum || count > maximum) {
        format_message(title, "Squad Invalid");
        char tail[120];
        if (count == 1) format_message(tail, "There is currently 1 player in the squad.");
        else format_message(tail, "There are currently <%d - Number 3(e.g.15)> players in the squad.", count);
        // Equal limits are worded as one exact number, so the text never says between 22 and 22.
        if (minimum == maximum)
            format_message(text, "The {}<%s - Nation Squad Name(e.g.England Under 21)>{} squad must have <%d - Number 1(e.g.22)> players selected.", g, g,
                           name, maximum);
        else
            format_message(text, "The {}<%s - Nation Squad Name(e.g.England Under 21)>{} squad must have between <%d - Number 1(e.g.20)> and <%d - Number 2(e.g.24)> players selected.",
                           g, g, name, minimum, maximum);
        std::string whole = std::string(text) + " " + tail;
        draw_message(title, whole.c_str(), false);
        return;
    }
    format_message(title, "Confirm Squad Selection");
    format_message(text, question_format, g, g, name);
    draw_message(title, text, true);
}

// The manager's item of that type with that id, copied to `item`.
bool find_request(std::int32_t type, NEWS_ITEM& item, const STAFF*& manager)
{
    SCREEN_MANAGER& screens = screen_manager();
    // The manager is read back from his stored id, and the item must match in type as well as id,
    // because the fields are laid out differently for each type.
    manager = db().staff.get(screens.get_var(var::manager));
    const NEWS* news = get_news();
    return manager && news && news->find_item(manager, screens.get_var(var::item), &item) == 1 && item.type_id == type;
}

// An action of the confirmation and squad change pop-ups: 1 "No" or "Ok" closes; "Yes" goes on; any other
// goes to the menu bar and the links.
bool is_dialog_action(std::int32_t action) { return action == national_dialog_no || action == national_dialog_yes; }

// The pop-up's answer and its request: true for a "Yes" with its item, manager, side and 'B' flag; false with
// the event's result for anything else.
struct CONFIRMATION {
    NEWS_ITEM item{};
    const STAFF* manager = nullptr;
    CLUB* side = nullptr;
    int b_flag = 0;
};
bool answer_confirmation(std::int16_t object, std::int32_t type, CONFIRMATION& c, std::int32_t& result)
{
    const std::int32_t action = invitation_page_action(object);
    // Closing is the default result: "No" returns with it, and so does a "Yes" whose side or
    // request can no longer be found, after the report. Clicks on other objects replace it with
    // the menu bar's or links' result.
    result = event_result::close_popup;
    if (!is_dialog_action(action)) {
        result = invitation_page_other_event(object);
        return false;
    }
    if (action != national_dialog_yes) return false;
    c.side = db().clubs.get(screen_manager().get_var(var::side));
    if (!national_teams || !c.side || !find_request(type, c.item, c.manager)) {
        REPORT_ERROR();
        return false;
    }
    c.b_flag = screen_manager().get_var(var::b_flag);
    return true;
}

int open_confirmation(const STAFF& manager, std::int32_t item_id, std::int32_t type)
{
    NEWS_ITEM item{};
    const NEWS* news = get_news();
    // An opening that fails here or below returns 0 without a report, and no screen variable has
    // been changed by then.
    if (!national_teams || !news || news->find_item(&manager, item_id, &item) != 1 || item.type_id != type) return 0;
    const bool squad = type == squad_request_news;
    CLUB* side = db().clubs.get(item.fields[squad ? 0 : 4]);
    if (!side) return 0;
    // Any non-zero field becomes 1, so the flag can be stored and passed on as plain 0 or 1.
    const int b_flag = item.fields[squad ? 1 : 5] ? 1 : 0;
    int count = 0;
    if (squad) {
        // The side's squad slots without the other kind's bit.
        const std::uint8_t other = b_flag ? squad_bit_senior : squad_bit_b;
        // Players are left out by the other squad's bit, not picked by their own: one with neither
        // bit is counted in both squads, one with both bits in neither. Empty or unknown slots are
        // skipped.
        for (std::size_t at = 0; at < std::extent_v<decltype(CLUB::squad)>; ++at)
            if (const STAFF* p = db().staff.get(side->squad[at]); p && !(p->flag_bits & other)) ++count;
    } else {
        // A replacement request counts with the squad's own bit instead, 'B' or senior according
        // to the flag.
        count = count_club_squad_players(side, b_flag ? squad_bit_b : squad_bit_senior, 0);
    }
    SCREEN_MANAGER& screens = screen_manager();
    // Both requests are drawn alike; the event function chosen here decides what "Yes" carries
    // out.
    if (!screens.open_screen(draw_confirm_squad_dialog,
                             squad ? confirm_squad_dialog_event : confirm_replacements_dialog_event, 1))
        return 0;
    screens.set_var(var::side, side->id);
    screens.set_var(var::b_flag, b_flag);
    screens.set_var(var::manager, manager.id);
    screens.set_var(var::item, item_id);
    screens.set_var(var::count, count);
    if (squad)
        for (int k = 0; k < 3; ++k) screens.set_var(5 + k, item.fields[5 + k]);
    return 1;
}

}  // namespace

int open_squad_change_dialog(std::int32_t player, int kind, int add)
{
    // Squad kinds run from 0 to 2, so the no-squad value 255 is refused as a target; a removal is
    // asked for with add set to 0.
    if (!db().staff.get(player) || kind < 0 || kind > 2) return 0;
    SCREEN_MANAGER& screens = screen_manager();
    if (!screens.open_screen(draw_squad_change_dialog, squad_change_dialog_event, 1)) return 0;
    screens.set_var(var::player, player);
    screens.set_var(var::kind, kind);
    screens.set_var(var::add, add ? 1 : 0);
    // -1 means not yet worked out; drawing the dialog stores the player's actual squad kind here.
    screens.set_var(var::current, -1);
    return 1;
}

void draw_squad_change_dialog()
{
    SCREEN_MANAGER& screens = screen_manager();
    CLUB* side = managed_side();
    const STAFF* player = db().staff.get(screens.get_var(var::player));
    if (!side || !player) return;
    const int kind = screens.get_var(var::kind);
    const bool adding = screens.get_var(var::add) != 0;
    draw_side_page(side, kind == squad_b ? 1 : 0);
    const std::int32_t nation = nation_of_side(*side);
    const int current = current_kind(*player);
    screens.set_var(var::current, current);
    char message[300] = {};
    // A move needs two permissions: to leave the current squad (0) and to join the new one (1). A
    // player without a squad skips the first, and a removal skips the second. The tests stop at
    // the first refusal, so the message shown belongs to the step that failed.
    const bool allowed = (current == no_squad_kind || national_teams->can_change_squad(nation, current, player, 0, message, sizeof message)) &&
                         (!adding || national_teams->can_change_squad(nation, kind, player, 1, message, sizeof message));
    char title[160], text[400];
    if (!allowed) {
        format_message(title, adding ? "Could Not Add Player To Squad" : "Could Not Remove Player From Squad");
        draw_message(title, message, false);
        return;
    }
    char name_text[120] = {};
    get_staff_name(player, name_text, sizeof name_text, 1);
    const std::string name = name_text;
    const std::string wanted = squad_name(nation, kind, false), wanted_lower = squad_name(nation, kind, true);
    // Three wordings follow from the request and the current squad: add for a player without one,
    // move for a player who has one, and otherwise remove.
    if (adding && current == no_squad_kind) {
        format_message(title, "Add Player To <%s - Squad Name(e.g.Under 21)> Squad", wanted.c_str());
        format_message(text, "Add <%s - Player Name(e.g.Colin Drabble)> to <%s - Squad Name 2(e.g.main)> squad ?", name.c_str(),
                       wanted_lower.c_str());
    } else if (adding) {
        const std::string from = squad_name(nation, current, true);
        format_message(title, "Move Player To {}<%s - Squad Name(e.g.Under 21)>{} Squad", GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN,
                       wanted.c_str());
        format_message(text, "Move <%s - Player Name(e.g.Colin Drabble)> from <%s - Squad Name(e.g.'B')> squad to <%s - Squad Name 2(e.g.main)> squad ?",
                       name.c_str(), from.c_str(), wanted_lower.c_str());
    } else {
        format_message(title, "Remove Player From <%s - Squad Name(e.g.Under 21)> Squad", wanted.c_str());
        format_message(text, "Remove <%s - Player Name(e.g.Colin Drabble)> from <%s - Squad Name 2(e.g.main)> squad ?", name.c_str(),
                       wanted_lower.c_str());
    }
    draw_message(title, text, true);
}

std::int32_t squad_change_dialog_event(std::int16_t object)
{
    const std::int32_t action = invitation_page_action(object);
    if (!is_dialog_action(action)) return invitation_page_other_event(object);
    if (action != national_dialog_yes) return event_result::close_popup;
    SCREEN_MANAGER& screens = screen_manager();
    CLUB* side = managed_side();
    STAFF* player = db().staff.get(screens.get_var(var::player));
    const STAFF* manager = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    // With the side, player or manager missing, nothing is changed and the dialog stays open.
    if (!side || !player || !manager) return event_result::handled;
    const std::int32_t nation = nation_of_side(*side);
    const int kind = screens.get_var(var::kind);
    const bool adding = screens.get_var(var::add) != 0;
    // Worked out again from the player rather than read from the screen variable, so the removal
    // acts on the squad he is in at the moment of the click.
    const int current = current_kind(*player);
    int owed_group = -1;
    if (current != no_squad_kind) {
        // A player taken out of a confirmed 'B' or under-21 squad is replaced by the computer unless the
        // manager runs every national side himself.
        const int group = national_teams->get_position_group(*player, nation, current == squad_under_21 ? 1 : 0);
        // His position group has been read before this call, while he still belonged to the squad
        // he is leaving.
        national_teams->remove_from_squad(nation, current, *player);
        if (national_teams->is_squad_confirmed(nation, current) && current != squad_senior &&
            !service<HUMAN_MANAGER_SERVICES>().controls_all_national_teams(*manager))
            owed_group = group;
    }
    // The old squad is left before the new one is joined. Moving from a confirmed under-21 squad
    // (2) to the senior one (0) removes him from 2, adds him to 0 and then calls up a replacement
    // for 2.
    if (adding) national_teams->add_to_squad(nation, kind, *player);
    // The replacement is for the squad he left, in his old position group. The group is still -1
    // when he had no squad, left the senior or an unconfirmed one, or the manager controls all
    // national teams.
    if (owed_group >= 0) national_teams->call_up_replacement(nation, current, owed_group, player);
    return event_result::close_popup;
}

int open_confirm_squad_dialog(const STAFF& manager, std::int32_t item_id)
{
    return open_confirmation(manager, item_id, squad_request_news);
}

int open_confirm_replacements_dialog(const STAFF& manager, std::int32_t item_id)
{
    return open_confirmation(manager, item_id, replacement_request_news);
}

void draw_confirm_squad_dialog()
{
    draw_confirmation("Confirm {}<%s - Nation Squad Name(e.g.Scotland Under 21)>{} squad selection ?");
}

std::int32_t confirm_squad_dialog_event(std::int16_t object)
{
    CONFIRMATION c;
    // For anything but a valid "Yes", `result` already holds the event's answer and no squad is
    // touched.
    if (std::int32_t result = 0; !answer_confirmation(object, squad_request_news, c, result)) return result;
    // These names refer to the members of `c`; they are not separate copies.
    auto& [item, manager, side, b_flag] = c;
    const int tournament = item.fields[3], opponent_count = item.fields[4];
    const std::int32_t comp = item.fields[5];
    std::int32_t opponents[3] = {-1, -1, -1};
    // Up to three opponents are read from fields 8 to 10. A count of 2 fills the first two and
    // leaves the third at -1; a count of 4 or more reads none, and the news below then gets a null
    // list along with the count.
    for (int k = 0; k < 3 && k < opponent_count && opponent_count < 4; ++k) opponents[k] = item.fields[8 + k];
    const std::int32_t nation = nation_of_side(*side);
    // The squad is confirmed before the item is marked and the news sent, so both follow a squad
    // that already counts as confirmed.
    national_teams->confirm_squad(nation, NATIONAL_TEAMS::get_squad_kind(*side, b_flag));
    if (NEWS* news = get_news()) news->set_item_field(manager, item.item_id, 2, 1, nullptr);
    national_teams->send_squad_news(*side, b_flag, nullptr, comp, tournament, opponent_count < 4 ? opponents : nullptr,
                                    opponent_count);
    // Call-ups for a single match are handled here; a tournament, or an item without a positive
    // year in field 7, ends after the news.
    if (!tournament && item.fields[7] > 0 && fixture_manager) {
        // The side's match on the request's date (from the day before): its call-ups and the clubs' fixtures.
        const DATE date = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(item.fields[6]),
                                                      static_cast<std::uint16_t>(item.fields[7]));
        const DATE before = date.subtract_days(1);
        BLOB_LIST list;
        // The search covers two days, the day before the stored date and the date itself, and only
        // the first fixture in the list is used.
        fixture_manager->get_fixtures(before.day, before.year, date.day, date.year, side->id, &list);
        if (list.head) {
            // Copied out of the list, so the call-ups work on a fixture of their own rather than
            // on a list entry.
            const FIXTURE f = *static_cast<const FIXTURE*>(list.head->item());
            national_teams->record_call_ups(*side, b_flag, f);
            // Follows the recording of the call-ups, and is skipped when no fixture was found.
            national_teams->rearrange_club_fixtures(date);
        }
    }
    return event_result::close_popup;
}

std::int32_t confirm_replacements_dialog_event(std::int16_t object)
{
    CONFIRMATION c;
    if (std::int32_t result = 0; !answer_confirmation(object, replacement_request_news, c, result)) return result;
    auto& [item, manager, side, b_flag] = c;
    const std::int32_t nation = nation_of_side(*side);
    const int kind = NATIONAL_TEAMS::get_squad_kind(*side, b_flag);
    // The flag separates 'B' players from the rest of the side; the bit is tested below to keep to
    // the squad being confirmed.
    const std::uint8_t bit = b_flag ? squad_bit_b : squad_bit_senior;
    const DATE today = game_state().today;
    for (std::size_t at = 0; at < std::extent_v<decltype(CLUB::squad)>; ++at) {
        const STAFF* p = db().staff.get(side->squad[at]);
        // Joining today is what marks a replacement: a player of the same squad who joined
        // yesterday gets no news. The staff entry must also have a player record.
        if (p && db().players.get(p->player) && (p->flag_bits & bit) && DATE(p->national_joined) == today)
            national_teams->send_call_up_news(*p, nation, kind);
    }
    if (NEWS* news = get_news()) news->set_item_field(manager, item.item_id, 7, 1, nullptr);
    // Done after the news has gone out, and for this squad kind alone, so requests for the
    // nation's other squads stay pending.
    national_teams->clear_replacements_pending(nation, kind);
    return event_result::close_popup;
}
