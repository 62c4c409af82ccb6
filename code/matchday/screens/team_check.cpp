// The team selection check: before a human manager's match the sheet he picked is reviewed. The first
// problem found blocks with one message and "Ok"; when nothing blocks the remaining notes are listed with
// "Proceed to the match ?" and "No" and "Yes", and "Yes" puts a captain on the sheet if it has none.
#include "code/matchday/screens/team_check.h"

#include <cstdio>

#include "base/comp_text.h"
#include "base/date.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/comp/fix_man.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/match/judged_ability.h"
#include "code/matchday/match_day.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/screens/match_screens.h"
#include "code/services/backgrounds.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/national_teams.h"
#include "code/services/page_frame.h"
#include "code/services/people.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/tactics/tactics.h"

namespace {

namespace var {
// Screen variables of this check. open_team_selection_check writes them, and the draw and event
// callbacks read them back through the screen manager.
inline constexpr int club = 0, match = 1, second_team = 2;
}
// Put in popup_return_state when one of the check's own buttons was pressed. Closing without an
// answer leaves that field alone.
constexpr std::int32_t answer_state = 1;
// Slots 0 to 10 are the first eleven, the next n are the substitutes allowed, and the rest lie
// outside the match squad. With n = 5 that is 11 to 15 and 16 to 19.
constexpr int sheet_slots = 20;

// Keeps the id beside the name, since the id serves as the link target and tells apart two people
// with the same name.
TEAM_CHECK_NAME name_of(const STAFF& person)
{
    char text[200];
    get_staff_name(&person, text, sizeof text, 1);
    return {text, person.id};
}

// Spells a count for the messages. The cast to unsigned means that a negative number must not be
// passed.
std::string words(int number)
{
    char text[64];
    number_to_words(static_cast<std::uint32_t>(number), text, sizeof text, 1);
    return text;
}

// One message of a list: the one-player form for one name, the other for more.
std::string list_message(const std::vector<TEAM_CHECK_NAME>& names, const char* one, const char* more)
{
    // Both forms receive the joined names as their one argument. An empty list would pick the
    // plural form, so callers test for that first.
    char text[2000];
    format_message(text, names.size() == 1 ? one : more, join_check_names(names).c_str());
    return text;
}

// True when the slot is not one of the first eleven, 0 to 10. Here it tells whether the sheet
// lacks a usable captain, with 0xFF standing for none.
bool ends_match(std::uint8_t slot) { return slot == 0xFF || slot >= 11; }

}  // namespace

// Builds the list step by step, feeding the text so far back in as the first argument: A, then "A,
// B", then "A, B, and C". Two names give "A and B", and an empty list gives an empty string.
std::string join_check_names(const std::vector<TEAM_CHECK_NAME>& names)
{
    std::string text;
    // A separate buffer is needed because text is being read as an argument while the new string
    // is written.
    char joined[2000];
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k == 0) {
            text = names[0].name;
            continue;
        }
        const bool last = k + 1 == names.size();
        // Exactly two names take the form without a comma; longer lists put a comma before the
        // last "and".
        if (last && names.size() == 2)
            format_message(joined, "<%s - player 1> and <%s - player 2>", text.c_str(), names[k].name.c_str());
        else if (last)
            format_message(joined, "<%s - players list>, and <%s - player>", text.c_str(), names[k].name.c_str());
        else
            format_message(joined, "<%s - players list>, <%s - player>", text.c_str(), names[k].name.c_str());
        text = joined;
    }
    return text;
}

// Returns the slot among the first eleven with the highest captain rating, or 0xFF when there is
// nobody to choose. It changes nothing on the sheet; the event callback does that.
std::uint8_t choose_match_captain(const CLUB* club, int second_team)
{
    TACTICS* tactics = get_tactics();
    // A missing club is reported as an error, while missing tactics below just give no captain.
    if (!club) {
        REPORT_ERROR();
        return 0xFF;
    }
    if (!tactics) return 0xFF;
    std::uint8_t best = 0xFF;
    int best_rating = 0;
    for (int slot = 0; slot < 11; ++slot) {
        const STAFF* player = tactics->get_team_sheet_player(club, slot, second_team);
        if (!player) continue;
        const int rating = get_captain_rating(player, nullptr, club);
        // The first player found is taken whatever his rating, even zero or less. After him a
        // higher rating is required, so on a tie the lower slot keeps the place.
        if (best == 0xFF || rating > best_rating) {
            best = static_cast<std::uint8_t>(slot);
            best_rating = rating;
        }
    }
    return best;
}

// Goes through the sheet once, sorting players into a list per problem, and then picks the first
// problem in a fixed order. Row 10 means that nothing blocks. It sets nothing on the sheet, so it
// can be run again on each draw.
TEAM_CHECK_RESULT review_team_sheet(const CLUB& club, const FIXTURE& fixture, int second_team, const DATE& today)
{
    TEAM_CHECK_RESULT result;
    TACTICS* tactics = get_tactics();
    // The low four bits of match_rules hold the number of substitutes allowed: 0x25 gives 5.
    const int n = fixture.match_rules & 0x0F;
    int first_eleven = 0, substitutes = 0, outside = 0;
    // A player can be in several of these at once; the chain further down decides which list is
    // shown.
    std::vector<TEAM_CHECK_NAME> duty, loaned, unavailable, ineligible, banned, injured, permit;
    const STAFF* loaned_one = nullptr;
    int kept_code = 0;
    const SPECIAL_COMPS& special = special_comps();
    // Reserve and friendly competitions skip the work permit test.
    const bool permit_free = fixture.comp_id == special.reserve || fixture.comp_id == special.friendly;
    // Without tactics the loop does not run and first_eleven stays 0. That leads to row 9 and an
    // early return, so the notes further down can use the pointer unchecked.
    for (int slot = 0; slot < sheet_slots && tactics; ++slot) {
        const STAFF* player = tactics->get_team_sheet_player(&club, slot, second_team);
        if (!player) continue;
        if (slot < 11) ++first_eleven;
        else if (slot < 11 + n) ++substitutes;
        else ++outside;
        // Players outside the match squad are counted for a note, but their availability does not
        // matter and is not tested.
        if (slot >= 11 + n) continue;
        const TEAM_CHECK_NAME name = name_of(*player);
        // A result of 0 or more means that a national side has him on that date.
        if (service<NATIONAL_DUTY_ON_DATE_SERVICES>().get_duty_team(*player, today) >= 0) duty.push_back(name);
        const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
        const STAFF_CONTRACT* main = contracts.get_contract(*player);
        // Picks out the club's own players who are loaned away: the main contract is still here
        // and a loan contract exists. A player borrowed from elsewhere has his main contract with
        // another club and passes. National sides skip the test.
        if (contracts.has_loan_contract(*player) && main && main->club == club.id && !is_national_side(club.id)) {
            // The player himself is kept because the single-player message also names the club he
            // is at.
            if (loaned.empty()) loaned_one = player;
            loaned.push_back(name);
        }
        const int code = service<TRANSFER_RULE_SERVICES>().check_player_eligibility(*player, fixture.comp_id);
        // The first code found decides the message, and later players join just if they have the
        // same one. With codes 3, 1 and 3 the first and third are listed, so one text fits all the
        // names.
        if (code != 0 && (ineligible.empty() || code == kept_code)) {
            kept_code = code;
            ineligible.push_back(name);
        }
        if (service<DISCIPLINE_SERVICES>().is_banned(*player, fixture.comp_id)) banned.push_back(name);
        // A treatment (faith healing .. a holiday) keeps an English (UK) manager's player unavailable, in light
        // training too; in every other language it reads as an injury. Any other light-training player passes.
        const INJURY_SERVICES& injuries = service<INJURY_SERVICES>();
        const int status = injuries.get_injury_status(*player);
        if (status == 1 || status == 2) {
            const int type = injuries.get_current_injury_type(*player);
            const bool treatment = type >= 77 && type <= 81;
            const bool english_uk = get_language() == LANGUAGE_ENGLISH;
            // The same treatment ends up in a different list, and so a different message,
            // depending on the language.
            if (treatment) (english_uk ? unavailable : injured).push_back(name);
            else if (status == 2) injured.push_back(name);
        }
        // permit_free is tested first, so the service is not asked at all for exempt competitions.
        if (!permit_free && service<TRANSFER_RULE_SERVICES>().needs_work_permit(*player, club, 0)) permit.push_back(name);
    }
    result.subtitle = "Team Selection";
    // Records the blocking row. The names go into the result as well, because the screen turns
    // them into links.
    const auto decide = [&](int row, const std::vector<TEAM_CHECK_NAME>& names, std::string message) {
        result.row = row;
        result.names = names;
        result.message = std::move(message);
    };
    char text[2000];
    // The order of this chain is the order of priority: a sheet with both a banned and an injured
    // player shows the ban. The manager sees the next problem when he tries again.
    if (!duty.empty()) {
        decide(1, duty, list_message(duty, "<%s - player> is away on international duty, and is unavailable for this match.",
                                     "<%s - players list> are away on international duty, and are unavailable for this match."));
    } else if (!loaned.empty()) {
        if (loaned.size() == 1) {
            // loaned_one->club is where he is now, unlike his main contract's club, which is the
            // one under review.
            const CLUB* now = database_tables().clubs.get(loaned_one->club);
            // The name's attribute is passed twice, once for each {} mark around the club name; an
            // unknown club gives 0 and an empty name.
            const int gender = now ? now->short_name_attribute : 0;
            format_message(text, "<%s - player> is currently on loan to {}<%s - Club Name(e.g.Hearts)>{}.", gender, gender,
                           loaned[0].name.c_str(), now ? now->short_name : "");
            decide(2, loaned, text);
        } else {
            // The one-player form can be empty since a single name was dealt with above.
            decide(2, loaned, list_message(loaned, "", "<%s - players list> have been loaned out to other clubs."));
        }
    } else if (!unavailable.empty()) {
        std::snprintf(text, sizeof text, unavailable.size() == 1 ? "%s is currently unavailable for selection."
                                                                 : "%s are currently unavailable for selection.",
                      join_check_names(unavailable).c_str());
        decide(3, unavailable, text);
    } else if (!ineligible.empty()) {
        // One pair for each of the codes 1 to 11, singular first. The index is the code less one,
        // so code 3 reads the trialist texts at index 2.
        static const char* const texts[11][2] = {
            {"<%s - player> is cup-tied for this match.", "<%s - players list> are cup-tied for this match."},
            {"<%s - player> is in-eligible for this match.", "<%s - players list> are in-eligible for this match."},
            {"Trialist <%s - player> is not allowed to play in this fixture.", "Trialists <%s - players list> are not allowed to play in this fixture."},
            {"<%s - player> cannot play for a second club in this competition.", "<%s - players list> cannot play for a second club in this competition."},
            {"<%s - player> was not signed before the deadline on the 31st August.", "<%s - players list> were not signed before the deadline on the 31st August."},
            {"<%s - player> was not signed before the deadline on the 30th September.", "<%s - players list> were not signed before the deadline on the 30th September."},
            {"<%s - player> was not signed before the deadline on the 31st January.", "<%s - players list> were not signed before the deadline on the 31st January."},
            {"<%s - player> has not been registered to play in European competitions.", "<%s - players list> have not been registered to play in European competitions."},
            {"<%s - player> cannot play as he is absent without permission.", "<%s - players list> cannot play as they are absent without permission."},
            {"<%s - player> cannot play in this competition due to a clause in his loan contract.", "<%s - players list> cannot play in this competition due to a clause in their loan contracts."},
            {"<%s - player> cannot play in this match due to a clause in his loan contract.", "<%s - players list> cannot play in this match due to a clause in their loan contracts."},
        };
        // A code outside the table takes the general text of code 2.
        const int index = kept_code >= 1 && kept_code <= 11 ? kept_code - 1 : 1;
        decide(4, ineligible, list_message(ineligible, texts[index][0], texts[index][1]));
    } else if (!banned.empty()) {
        decide(5, banned, list_message(banned, "<%s - player> is banned for this match.", "<%s - players list> are banned for this match."));
    } else if (!injured.empty()) {
        decide(6, injured, list_message(injured, "<%s - player> is injured, and is unavailable for this match.",
                                        "<%s - players list> are injured, and are unavailable for this match."));
    } else if (!permit.empty()) {
        decide(7, permit, list_message(permit, "<%s - player> does not have a work permit, and is unavailable for this match.",
                                       "<%s - players list> do not have work permits, and are unavailable for this match."));
    } else if (first_eleven < 11) {
        // The largest squad is the eleven plus the substitutes allowed, so 5 substitutes give the
        // word for 16.
        const std::string squad = words(11 + n);
        // None, one and several have whole sentences of their own, because the wording differs by
        // more than the number.
        if (first_eleven == 0)
            format_message(text, "You have not selected any outfield players. You must select eleven outfield players, and may select a squad of up to <%s - number>.", squad.c_str());
        else if (first_eleven == 1)
            format_message(text, "You have only selected one outfield player. You must select eleven outfield players, and may select a squad of up to <%s - number>.", squad.c_str());
        else
            format_message(text, "You have only selected <%s - number1> outfield players. You must select eleven outfield players, and may select a squad of up to <%s - number2>.",
                           words(first_eleven).c_str(), squad.c_str());
        // No names are passed, so this message has no links.
        decide(9, {}, text);
    }
    // Row 10 is still in place when none of the branches above called decide.
    if (result.row != 10) return result;

    // Nothing blocks: the notes, then the question.
    result.subtitle = "Please Confirm";
    std::string notes;
    // Puts an empty line between notes but not before the first.
    const auto note = [&](const std::string& line) {
        if (!notes.empty()) notes += "\n\n";
        notes += line;
    };
    // A captain who is outside the first eleven counts as no captain.
    if (ends_match(tactics->get_captain_slot(&club, second_team, 1))) {
        // Only a proposal for the message. The sheet is left alone until "Yes" is pressed, so
        // answering "No" changes nothing.
        result.captain = choose_match_captain(&club, second_team);
        if (result.captain != 0xFF) {
            // The chosen slot held a player a moment ago, so the result can be used without a null
            // test.
            const STAFF* captain = tactics->get_team_sheet_player(&club, result.captain, second_team);
            const TEAM_CHECK_NAME name = name_of(*captain);
            format_message(text, "You have not selected a captain. <%s - player> will be selected as captain.", name.name.c_str());
            note(text);
            result.names.push_back(name);
        }
    }
    std::vector<TEAM_CHECK_NAME> takers;
    // Goes over both choices for five kinds of set piece, ten takers at most.
    for (int kind = 0; kind <= 4; ++kind)
        for (int choice = 0; choice <= 1; ++choice) {
            const STAFF* taker = tactics->get_set_piece_taker(&club, kind, choice, second_team);
            if (!taker) continue;
            // A taker in slots 0 to 10 is on the pitch and needs no note.
            if (tactics->get_team_sheet_slot(&club, taker, second_team) <= 10) continue;
            bool listed = false;
            // One man may take several set pieces. He is matched by id, not by name, so that he is
            // listed once and a namesake is not dropped.
            for (const TEAM_CHECK_NAME& t : takers) listed = listed || t.person == taker->id;
            if (!listed) takers.push_back(name_of(*taker));
        }
    if (!takers.empty()) {
        note(list_message(takers, "<%s - player> has been specified as a set piece taker, but is not in the first eleven.",
                          "<%s - players list> have been specified as set piece takers, but are not in the first eleven."));
        // Added after the captain, who may already be in the list; both notes share one set of
        // links.
        result.names.insert(result.names.end(), takers.begin(), takers.end());
    }
    // A match that allows no substitutes gives no note here, since the count cannot be below 0.
    if (substitutes < n) {
        if (substitutes == 0)
            format_message(text, "You have not selected any substitutes from a possible <%s - number>.", words(n).c_str());
        else if (substitutes == 1)
            format_message(text, "You have only selected one substitute from a possible <%s - number>.", words(n).c_str());
        else
            format_message(text, "You have only selected <%s - number1> substitutes from a possible <%s - number2>.",
                           words(substitutes).c_str(), words(n).c_str());
        note(text);
    }
    // These players were left out of all the tests above, so the note is the one sign of them.
    if (outside > 0) {
        if (outside == 1) format_message(text, "You have selected one substitute outside the match squad.");
        else format_message(text, "You have selected <%s - number> substitutes outside the match squad.", words(outside).c_str());
        note(text);
    }
    // The question comes last and is added even when there are no other notes, so the message is
    // not empty.
    format_message(text, "Proceed to the match ?");
    note(text);
    result.message = notes;
    return result;
}

// Returns 0 when the screen could not be opened and 1 once it is open, even if the set-up below
// then fails.
int open_team_selection_check()
{
    // The screen is opened first because the variables set below are kept on the current screen.
    if (!screen_manager().open_screen(draw_team_selection_check, process_team_selection_check_event, 1)) return 0;
    const HUMAN_SLOT_RECORD* record =
        service<SCREEN_SHELL_SERVICES>().get_human_slot_record(screen_manager().player().manager);
    const int match = record ? day_match_index(record->watched_match) : -1;
    if (!record || !record->watched_side || match < 0) {
        REPORT_ERROR();
        // With match at -1, check_club finds nothing: the draw leaves the page empty and the event
        // callback closes it.
        screen_manager().set_var(var::match, -1);
        return 1;
    }
    const MATCH_DAY_MATCH* m = day_match(match);
    const CLUB* club = record->watched_side;
    // The club is matched to its side of the fixture, and level 0 on that side selects the second
    // team's sheet. An away club with away_level 0 gives 1 whatever home_level is.
    const int second = (club->id == m->copy.home_id && m->copy.home_level == 0) ||
                       (club->id == m->copy.away_id && m->copy.away_level == 0);
    screen_manager().set_var(var::club, club->id);
    screen_manager().set_var(var::match, match);
    screen_manager().set_var(var::second_team, second);
    return 1;
}

namespace {

// The club and fixture of an opened check; null when its opening failed or the match day has gone.
const CLUB* check_club(const MATCH_DAY_MATCH*& match)
{
    // match is filled in through the reference, so callers get both from one call; a non-null club
    // implies a non-null match.
    match = day_match(screen_manager().get_var(var::match));
    return match ? database_tables().clubs.get(screen_manager().get_var(var::club)) : nullptr;
}

}  // namespace

void draw_team_selection_check()
{
    const MATCH_DAY_MATCH* match = nullptr;
    const CLUB* club = check_club(match);
    if (!club) return;  // the event callback closes it
    const int second = screen_manager().get_var(var::second_team);
    const MATCH_DAY* day = get_current_match_day();
    // Reviewed afresh at each draw, so the page reflects the sheet as it stands, not as it was on
    // opening.
    const TEAM_CHECK_RESULT check = review_team_sheet(*club, match->copy, second, day->date());
    service<BACKGROUND_SERVICES>().set_club_background(club, 0, 0);
    service<PAGE_FRAME_CALLS>().add_menubar();
    char title[300];
    get_club_name(club, second, title, sizeof title, 3, 0);
    screen_manager().add_title(static_cast<std::int16_t>(colour_navy), static_cast<std::int16_t>(colour_white), title);
    char subtitle[100];
    format_message(subtitle, check.subtitle.c_str());
    screen_manager().add_subtitle(subtitle);
    COMP_TEXT text;
    text.add_text(check.message.c_str());
    // The hot word's action depends on whether the side is a national one; the person's id goes
    // with it as the parameter.
    const std::int32_t link = is_national_side(club->id) ? 2012 : 2007;
    // These are the same strings that were put into the message, which lets the names in the text
    // be matched as links.
    for (const TEAM_CHECK_NAME& name : check.names) text.add_hot_word(name.name.c_str(), link, name.person);
    add_comp_text_area(110, 145, 780, 535, 0, 0, 16, 4, static_cast<std::int16_t>(colour_white), &text);
    char label[40];
    // A blocking problem offers nothing but "Ok" with action 1, so there is no way from here to
    // action 3 and the match.
    if (check.row != 10) {
        format_message(label, "Ok");
        screen_manager().add_button(100, 555, 790, 590, box_opaque_raised, 0, text_centred, 4,
                                    static_cast<std::int16_t>(colour_white), label, 1, 0);
        return;
    }
    // "No" gets three quarters of the strip and "Yes" one quarter.
    static const std::uint8_t weights[2] = {3, 1};
    AREA_REQUEST strip;
    strip.x1 = 100, strip.y1 = 555, strip.x2 = 790, strip.y2 = 590;
    strip.columns = 2;
    strip.column_weights = weights;
    const std::int16_t area = screen_manager().add_area(strip);
    format_message(label, "No");
    // Action 2 closes the check without touching the captain.
    screen_manager().add_cell_button(area, 0, 0, box_opaque_raised, 0, text_centred, 3,
                                     static_cast<std::int16_t>(colour_white), label, 2, 0);
    format_message(label, "Yes");
    // Action 3 is the one that makes the event callback fill in a missing captain.
    screen_manager().add_cell_button(area, 1, 0, box_opaque_raised, 0, text_centred, 3,
                                     static_cast<std::int16_t>(colour_white), label, 3, 0);
}

std::int32_t process_team_selection_check_event(std::int16_t object)
{
    const MATCH_DAY_MATCH* match = nullptr;
    const CLUB* club = check_club(match);
    if (!club) return event_result::close_popup;  // no answer
    const std::int32_t action = screen_manager().get_object_action(object);
    // Actions 1 to 3 are the check's own buttons; everything else goes to the page frame at the
    // end.
    if (action >= 1 && action <= 3) {
        if (action == 3) {
            const int second = screen_manager().get_var(var::second_team);
            TACTICS* tactics = get_tactics();
            // The captain is tested again here because the review result is not kept between draw
            // and event. The same chooser runs on the same sheet, so an unchanged sheet gets the
            // man named in the message.
            if (tactics && ends_match(tactics->get_captain_slot(club, second, 1))) {
                const std::uint8_t captain = choose_match_captain(club, second);
                // 0xFF means that no player was found, and it must not be written to the sheet as
                // a slot.
                if (captain != 0xFF) tactics->set_captain(club, captain, second);
            }
        }
        // Both fields are set before closing so that the opener can tell an answer from a plain
        // close, and read which button it was: 1 for "Ok", 2 for "No", 3 for "Yes".
        screen_manager().popup_return_state = answer_state;
        screen_manager().popup_result = action;
        return event_result::close_popup;
    }
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}
