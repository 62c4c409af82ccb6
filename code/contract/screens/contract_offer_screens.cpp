/*
 * Lets a human manager settle a person's squad status and job, haggle over contract terms, and
 * file or withdraw the offer. Control runs from a news answer or another screen into the role
 * screen, on to the terms pages and then the confirmation; the role screen is skipped when there
 * is nothing to choose. The terms live in the manager's own proposal record, which drawing and
 * clicking both change, while page state sits in numbered screen variables written after the
 * screen has opened. A transfer offer is held as a slot plus its serial number, and the serial is
 * compared again before the next step. Setting the proposal's person to -1 marks it as finished,
 * so the next opening builds it anew.
 */
#include "code/contract/screens/contract_offer_screens.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/date.h"
#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/jobs.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/backgrounds.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/page_frame.h"
#include "code/services/rating_inputs.h"
#include "code/services/service_slot.h"
#include "code/services/transfer_status_screens.h"
#include "code/services/transfers.h"

using contract_detail::today;

namespace {

// Turns a zero or negative length into 0 before the cast; a negative int cast straight to size_t
// would become an enormous buffer size.
std::size_t size_of(int length) { return length > 0 ? static_cast<std::size_t>(length) : 0; }

namespace role_var {
// Indexes into the screen's variables. The three sets start at 0 and overlap, so a variable must
// be read with the set of the screen that wrote it: 2 is offer_slot here but ready on the terms
// screen and offer_id on the confirmation.
constexpr int person = 0, chosen = 1, offer_slot = 2, for_offer = 3, job = 4, promised = 5, expected = 6, offer_id = 7;
}
namespace offer_var {
// The indexes jump from 13 to 21. Those from fee_room to wage_limit are worked out when the screen
// opens, reasons and interest are rewritten at each draw, and earliest and end dates wait for
// prepare_proposal on the first draw.
constexpr int person = 0, page = 1, ready = 2, offer_slot = 3, offer_index = 4, offer_id = 5, part_exchange = 6,
              make_public = 7, job = 8, earliest_month = 9, earliest_year = 10, end_month = 11, end_year = 12,
              status = 13, fee_room = 21, lowest_demand = 22, clause_floor = 23, wage_limit = 24, reasons = 25,
              interest = 26, grievances = 27, transfer_date = 28, unprotected = 29;
}
namespace confirm_var {
// offer_slot, offer_id, job, make_public, unprotected and transfer_date carry the terms screen's
// choices over; withdraw decides whether "Yes" files the proposal or takes the standing offer
// back.
constexpr int offer_slot = 0, offer_index = 1, offer_id = 2, make_public = 3, job = 4, withdraw = 5, transfer_date = 6,
              unprotected = 7;
}

// Marks the absence of a squad status in squad status offers and in the screen's status variable.
// desired_contract turns it into -1 before asking for the desired terms.
constexpr int no_status = 255;
// Ceiling on the signing-on fee a proposal may hold, however rich the club; set_offer_variables
// clamps fee_room to it.
constexpr std::int32_t max_fee_room = 5'000'000;
DATABASE_TABLES& tables() { return database_tables(); }

// The contract screens belong to the contract manager: they reach the running one through its installed
// look-up service (none in a game without contracts).
CONTRACT_MANAGER* contracts()
{
    // The cast strips const because the contract manager's changing methods are called through
    // this pointer. dynamic_cast gives null when the installed service is not a CONTRACT_MANAGER,
    // so entry points test the result before the helpers below them use it unchecked.
    auto& installed = const_cast<CONTRACT_MANAGER_SERVICES&>(service<CONTRACT_MANAGER_SERVICES>());
    return dynamic_cast<CONTRACT_MANAGER*>(&installed);
}

STAFF* screen_manager_person() { return screen_manager().player().manager; }
// Passes a null manager on as a null club, so callers can fetch both and test them together in one
// condition.
CLUB* club_of_manager(const STAFF* manager) { return manager ? tables().clubs.get(manager->club) : nullptr; }

// The manager's proposal, or null without a human manager's record.
STAFF_CONTRACT* proposal_of(const STAFF* manager)
{
    // The record returned is the live one: changes made through this pointer by a draw or a click
    // are what the confirmation later files.
    return manager ? service<HUMAN_MANAGER_SERVICES>().get_contract_offer(*manager) : nullptr;
}

std::int32_t offer_serial(int slot)
{
    // Gives 0 both for a negative slot and for a failed look-up. A slot that has been emptied
    // therefore stops matching a non-zero serial remembered when the screen opened.
    std::int32_t serial = 0;
    if (slot < 0 || !service<TRANSFER_CONTRACT_CALLS>().get_offer_serial(slot, &serial)) return 0;
    return serial;
}

// The transfer offer the screen was opened for is still the one in its slot.
bool offer_unchanged(int slot, std::int32_t serial) { return slot < 0 || offer_serial(slot) == serial; }

void title_for(const STAFF& person, const CLUB* colours_of, const char* subtitle, int with_club)
{
    SCREEN_MANAGER& screens = screen_manager();
    // Shared heading of the role, terms and confirmation screens. The person supplies the
    // background and the name, while colours_of supplies the title's colours, so a target from
    // another club is shown in the manager's club colours.
    service<BACKGROUND_SERVICES>().set_staff_background(&person, 0, 0);
    char name[128] = "", text[300];
    get_staff_name(&person, name, sizeof name, 1);
    const CLUB* own = with_club ? tables().clubs.get(person.club) : nullptr;
    // The club goes in brackets only when asked for, when the person has one and when its short
    // name is not empty; otherwise the name stands alone rather than beside empty brackets.
    if (own && own->short_name[0]) format_message(text, "%s (%s)", name, own->short_name);
    else std::snprintf(text, sizeof text, "%s", name);
    // Navy and white remain when no club is given; otherwise both are overwritten with the kit
    // colours.
    std::uint16_t fill = colour_navy, text_ink = colour_white;
    if (colours_of) get_club_kit_colours(colours_of, 1, &fill, &text_ink);
    screens.add_title(ink(fill), ink(text_ink), text);
    format_message(text, subtitle);
    screens.add_subtitle(text);
}

void button_at(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* text, std::int32_t action,
               std::int32_t parameter, bool lit)
{
    // An action of 0 greys the text, and the handlers treat 0 as no action of theirs. Callers rely
    // on this to show a button that cannot be used at the moment. The lit flag changes only the
    // fill.
    screen_manager().add_button(x1, y1, x2, y2, box_opaque_raised, ink(lit ? colour_blue : colour_dark_navy), text_centred, 3,
                                ink(action ? colour_white : colour_grey), text, action, parameter);
}

void plain_at(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* text, std::uint16_t text_ink)
{
    screen_manager().add_text(x1, y1, x2, y2, 0, ink(colour_navy), text_format::left, 3, ink(text_ink), text);
}

// A row of bottom buttons spread over (100,555)-(790,590); a zero action is greyed.
void bottom_buttons(std::initializer_list<std::pair<const char*, std::int32_t>> buttons)
{
    const int count = static_cast<int>(buttons.size());
    // Shares 690 pixels equally and leaves a two pixel gap. Three buttons get 230 each and start
    // at 100, 330 and 560; two get 345 and start at 100 and 445. The list must not be empty, since
    // its size is the divisor.
    const int width = 690 / count;
    int k = 0;
    for (const auto& [english, action] : buttons) {
        char text[100];
        format_message(text, english);
        const int x1 = 100 + k * width;
        screen_manager().add_button(x1, 555, x1 + width - 2, 590, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                                    ink(action ? colour_white : colour_grey), text, action, 0);
        ++k;
    }
}

std::int32_t clicked_action(std::int16_t object, std::int32_t* parameter)
{
    const DISPLAY* display = screen_manager().current_display();
    // With no object or no display the parameter is left untouched, which is why callers that pass
    // one set it to 0 first.
    if (object < 0 || !display) return 0;
    if (parameter) *parameter = display->get_object_param(object);
    return display->get_object_action(object);
}

std::int32_t frame_event(std::int16_t object)
{
    // The page frame gets the clicks that the screen did not use. Its zero answer is turned into
    // "handled", so a screen's handler can return this result directly.
    if (const std::int32_t result = service<PAGE_FRAME_CALLS>().frame_event(object)) return result;
    return event_result::handled;
}

// Statuses 5 and 6, the hot prospect and the decent young player, are open only below the age of
// 24. Any other number passes.
bool status_allowed(const STAFF& person, int status) { return (status != 5 && status != 6) || person.age < 24; }

std::int32_t player_reputation(const STAFF& person)
{
    // A person without a player record counts as 0 instead of being an error.
    const PLAYER* player = contract_detail::player_of(person);
    return player ? player->current_reputation : 0;
}

// The squad status the player expects when he is not content with what he has (or has no contract): the one
// the club's rating of him suits best under his ceiling.
int rated_expectation(const STAFF& p, const CLUB& x, const STAFF_CONTRACT* k)
{
    // Tries statuses 1 to 6 in turn, drops those out of reach for his reputation or age, and keeps
    // the one with the highest club rating between a fixed floor and a personal ceiling. 0 means
    // that he expects nothing in particular, which is also the answer for a person without a
    // player record.
    if (!contract_detail::player_of(p)) return 0;
    const int rep = x.reputation, cur = player_reputation(p), age = p.age;
    const int amb = p.personal_87, loyalty = p.personal_89[0], prof = p.personal_89[2];
    // The three personal values raise the ceiling. With 10 for each it is (30 + 42) * 0.1 + 3.5 =
    // 10.7, and a status rated above that is passed over.
    const double ceiling = (loyalty + amb + prof + 42) * 0.1 + 3.5;
    // A rating must beat 3.15 to count at all, so expected stays 0 when no status does.
    double best = 3.15;
    int expected = 0;
    for (int j = 1; j <= 6; ++j) {
        // With a contract, only statuses better than the held one are tried, a lower number being
        // better. Holding 3 leaves 1 and 2. Status 1 is exempt from the skip, so it is tried even
        // by someone who already holds it.
        if (k && j != 1 && k->get_squad_status() <= j) continue;
        if (j == 1) {
            // Below 24, status 1 needs a reputation of at least 3250 and one that reaches the
            // club's after the personal bonus. With 4000 and both values at 10 the sum is 4000 +
            // 100 + 200 = 4300, enough for a club at 4300 but not for one at 4301.
            if (age < 24 && !(cur >= 3250 && cur + 10 * amb + 20 * prof >= rep)) continue;
            // The wider test for status 1 allows a gap of 1750 plus the personal bonus. With 4000
            // and both values at 10 the sum is 6100, so a club above 6100 rules the status out.
            if (cur + 25 * prof + 1750 + 10 * amb < rep) continue;
        }
        // Statuses 2 and 3 are held to a reputation test only below 24, with margins of 750 and
        // 1250; older players pass straight on to the rating.
        if (j == 2 && age < 24 && cur + 10 * amb + 20 * prof + 750 < rep) continue;
        if (j == 3 && age < 24 && cur + 10 * amb + 20 * prof + 1250 < rep) continue;
        if (!status_allowed(p, j)) continue;
        std::int32_t flags = 0;
        const double r = service<SHORTLIST_RATING_CALLS>().rate_player_for_club(p, x, 1, 0, j, &flags);
        // A rating flagged 0x8000 is thrown away however good it is. The comparison with best is
        // strict, so on equal ratings the lower status number, tried first, is kept.
        if (r <= ceiling && r > best && (flags & 0x8000) == 0) {
            best = r;
            expected = j;
        }
    }
    return expected;
}

int open_offer_screen(int for_offer, int slot, std::int32_t person, int status, int job)
{
    // Both ways open the terms on page 1. The flag decides, not the slot, since a screen opened
    // for a transfer may still have a slot of -1.
    return for_offer ? open_contract_offer_screen_for_transfer(slot, person, status, job, 1)
                     : open_contract_offer_screen(person, status, job, 1);
}

bool promised_today(const SQUAD_STATUS_OFFER& s)
{
    const DATE made = s.date;
    const DATE now = today();
    return made.day == now.day && made.year == now.year;
}

}  // namespace

// ---- "Set Role At Club" --------------------------------------------------------------------------------------

int open_set_role_at_club_screen(std::int32_t person_id, int offer_slot, int opened_for_offer, int from_demand)
{
    // Opens the role screen only when there is something to settle. Three earlier exits go
    // straight to the terms: a status promised today, a single job without playing, and a held
    // status that can simply be kept. The result is 1 when either screen opened and 0 otherwise.
    SCREEN_MANAGER& screens = screen_manager();
    STAFF* m = screen_manager_person();
    CLUB* x = club_of_manager(m);
    const STAFF* p = tables().staff.get(person_id);
    CONTRACT_MANAGER* c = contracts();
    if (!m || !x || !p || !c) {
        REPORT_ERROR();
        return 0;
    }
    // A real slot implies a transfer, whatever the caller passed, so the terms screen will be
    // opened in its transfer form.
    if (offer_slot >= 0) opened_for_offer = 1;
    int jobs = 0;
    // Counts the jobs he can do. Fewer than two leaves no job to choose, a condition of the exits
    // below.
    for (int j = 0; j < 16; ++j) jobs += c->can_do_job(j, *p) ? 1 : 0;
    const STAFF_CONTRACT* k = c->get_contract_with_club(*p, *x);
    const int best = c->get_offer_job(*p);
    const SQUAD_STATUS_OFFER* s = c->find_squad_status_offer(p->id, m->id, x->id);
    // -1 stands for "nothing promised". An offer record can exist without a status, so finding one
    // is not enough.
    const int ps = s && s->squad_status != no_status ? s->squad_status : -1;
    // The promise was already made today, so asking again would add nothing. A promise from an
    // earlier day still leads to the screen, where it is shown as settled.
    if (ps >= 0 && promised_today(*s) && jobs < 2) return open_offer_screen(opened_for_offer, offer_slot, p->id, ps, best);
    // A squad status means nothing for a lone job without playing, so the terms open at once with
    // no_status unless one was promised.
    if (best != job_player && jobs == 1)
        return open_offer_screen(opened_for_offer, offer_slot, p->id, ps >= 0 ? ps : no_status, best);
    const int held = k ? k->get_squad_status() : 0;
    // A held status from 1 to 6 also proves that k is not null, which the k->get_type() call below
    // relies on. from_demand suppresses this exit, so a person who asked for a contract does get
    // the role screen.
    if (!from_demand && jobs < 2 && held >= 1 && held <= 6) {
        const STAFF_CONTRACT* main = c->get_contract(*p);
        // Someone whose main contract is a trial, or who is here on loan, has no lasting status to
        // carry over, so the role must be chosen.
        if (!(main && main->get_type() == contract_trial) && k->get_type() != contract_loan)
            return opened_for_offer ? open_contract_offer_screen_for_transfer(offer_slot, p->id, ps >= 0 ? ps : held, best, 1)
                                    : open_contract_offer_screen(p->id, held, best, 1);
    }
    int expected = 0;
    // A satisfaction of 1, like having no contract with this club, sends the question to
    // rated_expectation. With any other value he expects to keep what he holds, unless that is 7
    // or 8, he has no player record, or he is too old for the status; then nothing is expected.
    if (k && k->get_contract_satisfaction(p) != 1) {
        expected = held;
        if (held == 7 || held == 8 || !contract_detail::player_of(*p) || !status_allowed(*p, held)) expected = 0;
    } else {
        expected = rated_expectation(*p, *x, k);
    }
    // The variables are set only after the screen has opened, so a refused opening changes none of
    // them.
    if (!screens.open_screen(draw_set_role_at_club_screen, handle_set_role_at_club_screen, 1)) return 0;
    screens.set_var(role_var::person, p->id);
    // 0 means nothing is chosen yet; for a playing job that keeps "Set" grey until a status is
    // clicked.
    screens.set_var(role_var::chosen, ps >= 0 ? ps : 0);
    screens.set_var(role_var::offer_slot, offer_slot);
    screens.set_var(role_var::for_offer, opened_for_offer);
    screens.set_var(role_var::job, best);
    screens.set_var(role_var::promised, s ? 1 : 0);
    screens.set_var(role_var::expected, ps >= 0 ? ps : expected);
    // Remembers which offer sat in the slot, so that the handler can tell whether another has
    // taken its place by the time "Set" is pressed.
    screens.set_var(role_var::offer_id, offer_slot >= 0 ? offer_serial(offer_slot) : 0);
    return 1;
}

void draw_set_role_at_club_screen()
{
    SCREEN_MANAGER& screens = screen_manager();
    const STAFF* p = tables().staff.get(screens.get_var(role_var::person));
    STAFF* m = screen_manager_person();
    const CLUB* x = club_of_manager(m);
    CONTRACT_MANAGER* c = contracts();
    if (!p || !x || !c) {
        // The records are looked up again at each draw, so one may have gone since the opening.
        // "Back" is still drawn so that the screen can be closed.
        REPORT_ERROR();
        bottom_buttons({{"Back", role_action::back}});
        return;
    }
    title_for(*p, x, "Set Role At Club", 0);
    service<PAGE_FRAME_CALLS>().add_menubar();
    const int chosen = screens.get_var(role_var::chosen);
    const int expected = screens.get_var(role_var::expected);
    const int job = screens.get_var(role_var::job);
    const bool promised = screens.get_var(role_var::promised) != 0;
    const bool plays = job_includes_playing(job) != 0;
    const bool has_player = contract_detail::player_of(*p) != nullptr;
    const bool has_staff = contract_detail::non_player_of(*p) != nullptr;
    char text[300], line[300];
    int y = 140;
    constexpr int row = 22;
    bool expected_marked = false, refused = false, refused_for_fee = false;
    const int slot = screens.get_var(role_var::offer_slot);
    // Without a slot the fee is 0 and fee_allows accepts any status before it is compared.
    const std::int64_t fee = slot >= 0 ? service<TRANSFER_CONTRACT_CALLS>().get_total_value(slot) : 0;
    // The board's word on a status: with an offer, its fee limit for the status must cover the offer's value.
    const auto fee_allows = [&](int status) {
        if (slot < 0) return true;
        const std::int32_t limit = service<SHORTLIST_RATING_CALLS>().get_status_price_limit_for_person(*x, *p, status);
        // A limit of -1 means that the board sets none. Otherwise the whole value of the offer
        // must fit: a limit of 2,000,000 allows a status for an offer of 2,000,000 but not for
        // 2,000,001.
        return limit == -1 || limit >= fee;
    };
    if (has_player) {
        format_message(text, "Squad Status");
        plain_at(110, y, 440, y + row, text, colour_yellow);
        y += row;
        static const char* const descriptions[] = {
            "This player is indispensable to the club", "This player is an important first team player",
            "This player is used in a squad rotation system", "This player is a backup for the first team",
            "This player is a hot prospect for the future", "This player is a decent young player"};
        // A status already promised cannot be changed here, so all six rows become plain text with
        // the chosen one in yellow. Both conditions matter, because promised is also set for an
        // offer record that holds no status.
        const bool settled = plays && promised && expected != 0;
        for (int j = 1; j <= 6; ++j, y += row) {
            format_message(line, descriptions[j - 1]);
            // The star is explained by the note at the foot of the screen; expected_marked records
            // that a row carries it.
            if (j == expected) {
                format_message(text, "* %s", line);
                expected_marked = true;
            } else {
                std::snprintf(text, sizeof text, "%s", line);
            }
            if (settled) {
                // Three forms of a row: plain text when settled, a button when age and board allow
                // the status, and otherwise grey text that cannot be clicked. Dropping the second
                // test would let the manager promise a status the board refuses.
                plain_at(110, y, 780, y + row, text, j == chosen ? colour_yellow : colour_white);
            } else if (plays && status_allowed(*p, j) && fee_allows(j)) {
                button_at(110, y, 780, y + row, text, role_action::status, j, j == chosen);
            } else {
                if (plays) {
                    // The two flags choose the wording of the note below. refused_for_fee is set
                    // only when age allowed the status and the fee alone stopped it.
                    refused = true;
                    refused_for_fee = refused_for_fee || (status_allowed(*p, j) && !fee_allows(j));
                    // The marked text is built in line first and then copied back, because text is
                    // itself an argument and must not be the destination of the same call. An
                    // expected but refused status ends up with both marks, "+ * ".
                    format_message(line, "+ %s", text);
                    std::snprintf(text, sizeof text, "%s", line);
                }
                plain_at(110, y, 780, y + row, text, colour_light_grey);
            }
        }
    }
    int jobs = 0;
    for (int j = 0; j < 16; ++j) jobs += c->can_do_job(j, *p) ? 1 : 0;
    // With a single job there is nothing to choose, so the whole block is left out and the job
    // found at opening stands.
    if (jobs > 1) {
        y += row / 2;
        format_message(text, "Job Description");
        plain_at(110, y, 440, y + row, text, colour_yellow);
        y += row;
        for (int j = 0; j < 16; ++j) {
            if (!c->can_do_job(j, *p)) continue;
            // A person with both a player and a staff record is not offered the physio's job,
            // although can_do_job accepts it.
            if (j == job_physio && has_player && has_staff) continue;
            format_message(text, get_job_name(j, 0, 1, nullptr));
            button_at(110, y, 440, y + row, text, role_action::job, j, j == job);
            y += row;
        }
    }
    // The notes are left out for someone with both records, whose longer list of jobs would push
    // them down the page.
    if (!(has_player && has_staff)) {
        // Keeps the notes at 470 or lower. A player with one job ends his rows at 140 + 7 * 22 =
        // 294, so his notes start at 470 instead of 305.
        y = std::max(y + row / 2, 470);
        text[0] = 0;
        if (expected != 0 && expected_marked) {
            // The same star means two things: the date is shown when the status was offered to
            // him, and otherwise it is his own expectation.
            const SQUAD_STATUS_OFFER* s = m ? c->find_squad_status_offer(p->id, m->id, x->id) : nullptr;
            if (s) {
                char date[80];
                DATE(s->date).format_weekday_day_month(date, sizeof date, 0);
                format_message(text, "* Offered to the player on {}<%s - date eg Saturday 19th October>", GRAMMAR_UNKNOWN, date);
            } else {
                format_message(text, "* Expected by the player");
            }
        } else if (refused && refused_for_fee && p->club != x->id) {
            format_message(text, "+ Not allowed by the board because of large transfer fee");
        } else if (refused) {
            format_message(text, "+ Not allowed by the board due to the players age");
        }
        if (text[0]) plain_at(110, y, 780, y + row, text, colour_white);
        // This line has a row of its own below the note, so both can appear together.
        if (has_player && !has_staff && p->age > 30) {
            format_message(text, "+ Player not interested in ending his playing career at this time");
            plain_at(110, y + row, 780, y + 2 * row, text, colour_white);
        }
    }
    // A status from 1 to 6 is demanded only of a player in a playing job; for other jobs "Set"
    // works without one.
    const bool can_set = !(has_player && plays && (chosen < 1 || chosen > 6));
    char set_text[60];
    format_message(set_text, "Set<%s - COMMENT - set squad status>", "");
    // With an action of 0 "Set" is drawn grey and its click goes to the page frame, so the
    // handler's set branch need not check the status again.
    bottom_buttons({{"Back", role_action::back}, {set_text, can_set ? role_action::set : 0}});
}

std::int32_t handle_set_role_at_club_screen(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    std::int32_t parameter = 0;
    const std::int32_t action = clicked_action(object, &parameter);
    switch (action) {
    case role_action::status: screens.set_var(role_var::chosen, parameter); return event_result::rebuild;
    case role_action::job: screens.set_var(role_var::job, parameter); return event_result::rebuild;
    case role_action::back: return event_result::close_popup;
    case role_action::set: {
        STAFF* m = screen_manager_person();
        const CLUB* x = club_of_manager(m);
        const STAFF* p = tables().staff.get(screens.get_var(role_var::person));
        CONTRACT_MANAGER* c = contracts();
        if (!m || !x || !p || !c) return event_result::close_popup;
        const int status = screens.get_var(role_var::chosen);
        // The promise is recorded before the transfer offer is checked. If the offer has changed,
        // the screen is only rebuilt, but the promise stands.
        c->add_squad_status_offer(p->id, m->id, x->id, status);
        const int slot = screens.get_var(role_var::offer_slot);
        if (!offer_unchanged(slot, screens.get_var(role_var::offer_id))) return event_result::rebuild;
        const int job = screens.get_var(role_var::job);
        // The slot may be -1 even here, so the stored flag and not the slot decides which form of
        // the terms screen follows.
        if (screens.get_var(role_var::for_offer)) open_contract_offer_screen_for_transfer(slot, p->id, status, job, 1);
        else open_contract_offer_screen(p->id, status, job, 1);
        return event_result::new_screen;
    }
    default: break;
    }
    return frame_event(object);
}

// ---- "Offer Contract" ----------------------------------------------------------------------------------------

std::int32_t least_wage_for_status(int status, std::int32_t r)
{
    // The club's reputation picks the column and the status picks the row. At 8000 (band 0) status
    // 1 gives 8000 * 1.25 + 10000 = 20000 and status 3 gives 11000; at 5000 (band 2) status 1
    // gives 6250. A reputation of 4750 or less has no least wage.
    const int band = r > 7250 ? 0 : r > 6250 ? 1 : r > 4750 ? 2 : 3;
    if (band == 3) return 0;
    const double table[4][3] = {{r * 1.25 + 10000, r + 7500.0, r * 0.75 + 2500},
                                {r + 7500.0, r * 0.75 + 5000, r * 0.5},
                                {r * 0.75 + 5000, r * 0.5 + 2500, r * 0.25},
                                {r * 0.5, r * 0.25, 0}};
    // Statuses 4 and 6, and any number outside 1 to 6, have no row and give 0. opening_text then
    // compares the wage with its fixed margin alone.
    const int row = status == 1 ? 0 : status == 2 ? 1 : status == 3 ? 2 : status == 5 ? 3 : -1;
    return row < 0 ? 0 : static_cast<std::int32_t>(table[row][band]);
}

std::int64_t money_step(std::int64_t amount)
{
    // The step grows with the amount: 12,500 moves by 1,000. Callers going down pass the amount
    // less one, so that 10,000 falls by the step of 9,999, which is 100, to 9,900, just undoing
    // the step up from there. Zero and negative amounts give 10.
    if (amount < 1'000) return 10;
    if (amount < 10'000) return 100;
    if (amount < 100'000) return 1'000;
    if (amount < 1'000'000) return 10'000;
    if (amount < 10'000'000) return 100'000;
    return 1'000'000;
}

void step_contract_end(int up, int this_month, int this_year, int earliest_month, int* month, int* year)
{
    if (up) {
        // Going up, the end moves by months until it reaches earliest_month of next year and by
        // whole years after that. In 2001 with an earliest month of 4, the end goes from month 3
        // of 2002 to month 4 and then to month 4 of 2003. Months run from 0 to 11, so December is
        // 11.
        if (*year < this_year + 1 || (*year == this_year + 1 && *month < earliest_month)) {
            if (++*month > 11) {
                *month = 0;
                ++*year;
            }
        } else {
            ++*year;
        }
        return;
    }
    // Going down, whole years are taken off while the end is more than a year away, then single
    // months. With now at month 4 of 2001, month 6 of 2002 becomes month 6 of 2001, but month 4 of
    // 2002 becomes month 3. This side measures from the present month and not from earliest_month,
    // so a step down need not undo a step up.
    if (*year > this_year + 1 || (*year == this_year + 1 && this_month < *month)) {
        --*year;
    } else if (--*month < 0) {
        *month = 11;
        --*year;
    }
}

namespace {

// The most contract years a new contract may run.
int max_contract_years() { return contract_detail::new_transfer_system_in_force() ? 5 : 10; }

std::int64_t board_wage_limit(const STAFF& p, const CLUB& x, int job, int status)
{
    CONTRACT_MANAGER* c = contracts();
    // For a playing job the limit comes from the finance service and depends on the squad status;
    // other jobs use the limit for the job itself.
    if (job_includes_playing(job)) return service<FINANCE_SERVICES>().get_transfer_budget(x, &p, status);
    std::int64_t limit = service<SHORTLIST_RATING_INPUTS>().get_wage_limit(x, job);
    const STAFF_CONTRACT* main = c ? c->get_contract(p) : nullptr;
    // When the club already employs him, the limit is raised to his present wage, so that a new
    // contract need not mean a cut. With a job limit of 3,000 and a wage of 4,000, the limit is
    // 4,000.
    if (main && main->club == x.id) limit = std::max<std::int64_t>(limit, c->get_wage(p));
    return limit;
}

void set_offer_variables(std::int32_t person, int status, int job, int page, int slot)
{
    SCREEN_MANAGER& screens = screen_manager();
    const STAFF* p = tables().staff.get(person);
    STAFF* m = screen_manager_person();
    const CLUB* x = club_of_manager(m);
    CONTRACT_MANAGER* c = contracts();
    screens.set_var(offer_var::person, person);
    screens.set_var(offer_var::page, page);
    // Tells the first draw to run prepare_proposal. The end date below is only a filler until
    // then.
    screens.set_var(offer_var::ready, 0);
    screens.set_var(offer_var::offer_slot, slot);
    screens.set_var(offer_var::offer_index, slot);
    // 0 without a slot. The value is not compared in that case, because offer_unchanged accepts
    // any negative slot.
    screens.set_var(offer_var::offer_id, slot >= 0 ? offer_serial(slot) : 0);
    screens.set_var(offer_var::part_exchange,
                    slot >= 0 && service<TRANSFER_CONTRACT_CALLS>().get_part_exchange_status(slot, person) >= 0 ? 1 : 0);
    screens.set_var(offer_var::make_public, 0);
    screens.set_var(offer_var::job, job);
    screens.set_var(offer_var::end_month, 0);
    screens.set_var(offer_var::end_year, 1900);
    screens.set_var(offer_var::status, status);
    // The code tests this variable for 0 only: together with unprotected, 0 means that the move
    // happens at once, and any other value that it waits for the end of his contract.
    screens.set_var(offer_var::transfer_date, 3);
    screens.set_var(offer_var::unprotected, 0);
    // The variables above are set even when a record is missing, so the draw finds a defined page
    // and person and can report the trouble itself.
    if (!p || !x || !c) return;
    std::int64_t room = service<FINANCE_SERVICES>().get_available_balance(*x, p);
    // The transfer fee comes out of the same money. A balance of 7,200,000 less an offer weighted
    // at 3,000,000 leaves 4,200,000 for a signing-on fee. The clamp turns a negative remainder
    // into 0 and makes the cast to 32 bits fit.
    if (slot >= 0) room -= service<TRANSFER_CONTRACT_CALLS>().get_weighted_value(slot);
    screens.set_var(offer_var::fee_room, static_cast<std::int32_t>(std::clamp<std::int64_t>(room, 0, max_fee_room)));
    const std::int32_t value = contract_detail::player_of(*p) ? c->get_player_value(*p, x, 0, -1, 0) : 0;
    // The lowest minimum release fee is 70 percent of the player's value, rounded down to a whole
    // step. A value of 1,850,000 gives about 1,295,000, whose step is 100,000, so the floor
    // becomes 1,200,000. A person without a player record has a floor of 0.
    std::int64_t floor = static_cast<std::int64_t>(value * 0.7);
    floor -= floor % money_step(floor);
    screens.set_var(offer_var::clause_floor, static_cast<std::int32_t>(floor));
    // The squad status bears on the board's limit only when a transfer offer is involved;
    // otherwise no_status is passed.
    const std::int64_t limit = board_wage_limit(*p, *x, job, slot >= 0 ? status : no_status);
    // The upper bound of the clamp keeps the 64-bit limit inside the 32-bit screen variable.
    screens.set_var(offer_var::wage_limit, static_cast<std::int32_t>(std::clamp<std::int64_t>(limit, 0, 2'000'000'000)));
    const STAFF_CONTRACT* main = c->get_contract(*p);
    screens.set_var(offer_var::grievances, main ? static_cast<std::int32_t>(main->grievances) : 0);
}

}  // namespace

int open_contract_offer_screen(std::int32_t person, int status, int job, int page)
{
    // The screen must be open before set_offer_variables runs; a refusal returns 0 with the
    // variables unset.
    if (!screen_manager().open_screen(draw_contract_offer_screen, handle_contract_offer_screen, 1, leave_contract_offer_screen))
        return 0;
    set_offer_variables(person, status, job, page, -1);
    // With a lowest demand of 0, opening_text's comparison against the board's limit holds for any
    // limit, so a refusal here is never worded as one over wages the club cannot reach.
    screen_manager().set_var(offer_var::lowest_demand, 0);
    return 1;
}

int open_contract_offer_screen_for_transfer(int slot, std::int32_t person, int status, int job, int page)
{
    SCREEN_MANAGER& screens = screen_manager();
    if (!screens.open_screen(draw_contract_offer_screen, handle_contract_offer_screen, 1, leave_contract_offer_screen)) return 0;
    set_offer_variables(person, status, job, page, slot);
    const STAFF* p = tables().staff.get(person);
    const CLUB* x = club_of_manager(screen_manager_person());
    CONTRACT_MANAGER* c = contracts();
    // Still 1, since the screen has opened; its draw reports the missing record and offers "Back".
    if (!p || !x || !c) return 1;
    // Lets opening_text tell a player who dislikes the move from one whose demands are out of the
    // club's reach.
    if (contract_detail::player_of(*p)) screens.set_var(offer_var::lowest_demand, c->get_lowest_wage_demand(*p, x));
    const STAFF_CONTRACT* main = c->get_contract(*p);
    // Without a market slot, a contract that no longer protects his club permits an immediate
    // move, so the date is set to 0. unprotected is marked for players only and brings up the
    // "Rules" button and the immediate move on the confirmation.
    if (slot < 0 && main && main->check_contract_protection(x, nullptr, nullptr) == 0) {
        screens.set_var(offer_var::transfer_date, 0);
        screens.set_var(offer_var::unprotected, contract_detail::player_of(*p) ? 1 : 0);
    }
    return 1;
}

namespace {

// The contract he asks for at the club for the screen's status and job.
STAFF_CONTRACT desired_contract(const STAFF& p, const CLUB& x, std::int32_t* reasons, double* interest)
{
    SCREEN_MANAGER& screens = screen_manager();
    STAFF_CONTRACT w;
    const int status = screens.get_var(offer_var::status);
    // Built from the screen's present status and job, so it follows any change to them. Both
    // out-pointers may be null: the draw wants the reasons and the interest, while the "=" buttons
    // want only the terms.
    w.set_to_desired_contract(p, &x, screens.get_var(offer_var::offer_index), status == no_status ? -1 : status,
                              screens.get_var(offer_var::job), reasons, interest);
    return w;
}

// Makes the proposal ready on the first draw: the club's standing offer, the one kept from before, or what he
// asks for (matched to a standing offer under negotiation).
void prepare_proposal(STAFF_CONTRACT& d, const STAFF& p, const CLUB& x, const STAFF_CONTRACT& w)
{
    SCREEN_MANAGER& screens = screen_manager();
    CONTRACT_MANAGER* c = contracts();
    const CONTRACT_OFFER* standing = c->find_contract_offer(p.id, x.id);
    // A standing offer wins over whatever the proposal holds, and its job replaces the screen's,
    // so that the manager goes on from what he last offered. Trials and loans are passed over
    // because they are no basis for these terms.
    if (standing && standing->terms.get_type() != contract_trial && standing->terms.get_type() != contract_loan) {
        d = standing->terms;
        screens.set_var(offer_var::job, standing->job);
    } else if (d.person != p.id || d.club != x.id) {
        d = w;
        c->match_offer_worth(d);
    }
    // The copied terms may ask for more than the club can spend. The unary plus makes a plain
    // value of the field, so no reference to it is bound.
    d.signing_on_fee = std::min<std::int32_t>(+d.signing_on_fee, screens.get_var(offer_var::fee_room));
    const STAFF_CONTRACT* main = c->get_contract(p);
    // Lower bound for the contract's end. For a person of this club it is his present end date, so
    // a new contract cannot be shortened to before it; for others it lies 32 days back, which
    // leaves the present month available.
    DATE earliest = today().subtract_days(32);
    if (main && main->club == x.id) earliest = main->end_date;
    screens.set_var(offer_var::earliest_month, earliest.get_month());
    screens.set_var(offer_var::earliest_year, earliest.year);
    // The end is kept as month and year in the screen's variables while it is being edited; the
    // day is put back only when "Offer" is pressed.
    const DATE end = d.end_date;
    screens.set_var(offer_var::end_month, end.get_month());
    screens.set_var(offer_var::end_year, end.year);
    // Set last, after which later draws leave the manager's edits alone.
    screens.set_var(offer_var::ready, 1);
}

void opening_text(const STAFF& p, const CLUB& x, const STAFF_CONTRACT& w, char* out, int size)
{
    SCREEN_MANAGER& screens = screen_manager();
    CONTRACT_MANAGER* c = contracts();
    const std::int64_t limit = screens.get_var(offer_var::wage_limit);
    // The interest is stored in thousandths, so 2755 is read back as 2.755.
    const double r = screens.get_var(offer_var::interest) / 1000.0;
    const std::int32_t wage = w.wage;
    const STAFF_CONTRACT* main = c->get_contract(p);
    // A trial does not count as belonging to a club, so a trialist is worded as a free agent.
    const CLUB* h = main && main->get_type() != contract_trial ? contract_detail::club_of(main->club) : nullptr;
    const std::uint32_t g = main ? static_cast<std::uint32_t>(main->grievances) : 0;
    const int job = screens.get_var(offer_var::job);
    char name[128] = "", wage_text[80] = "", end_text[80] = "", fee_text[80] = "";
    get_staff_name(&p, name, sizeof name, 1);
    w.get_wage_text(wage_text, sizeof wage_text, 2, 2);
    w.get_expiry_text(end_text, sizeof end_text, 1);
    service<FINANCE_SERVICES>().format_money(fee_text, sizeof fee_text, w.signing_on_fee, 6);
    const bool willing = c->is_willing_to_negotiate(w) != 0;
    // He names his terms only if he will talk, his wage is below one and a half times the board's
    // limit, and one further reason holds. With a limit of 10,000, a wage of 14,000 passes and
    // 15,000 does not. The further reasons are enough interest, grievance bit 0x2 at his own club,
    // a modest wage in jobs 8 to 10, or being 23 or younger and not far above the least wage for
    // the status.
    const bool expectations =
        willing && limit * 1.5 > wage &&
        (r > 2.75 || (h == &x && (g & 0x2) != 0) || ((job == 8 || job == 9 || job == 10) && wage < 3200) ||
         (p.age <= 23 && wage < least_wage_for_status(w.get_squad_status(), x.reputation) + 3250));
    const bool part_time = (w.type_flags & contract_part_time) != 0;
    if (expectations) {
        if (w.is_rolling()) {
            if (part_time)
                format_message(out, size_of(size), "< %s - Player Name > expects a < %s - weekly wage(e.g.£10,000 p/w)> part-time month to month contract.", name, wage_text);
            else
                format_message(out, size_of(size), "< %s - Player Name > expects < %s - weekly wage(e.g.£10,000 p/w)> full-time month to month contract.", name, wage_text);
        } else if (part_time) {
            // In the calls here, the values for the {} marks come first and the strings for the %s
            // marks after them, whatever their order in the sentence. Swapping them would hand a
            // number to a text field.
            format_message(out, size_of(size), "< %s - Player Name > expects a part-time contract with a wage of < %s - weekly wage(e.g.£10,000 p/w)> until {}< %s - contract end date >.", GRAMMAR_UNKNOWN, name, wage_text, end_text);
        } else if (w.signing_on_fee > 0 && p.id % 2 != 0) {
            format_message(out, size_of(size), "< %s - Player Name > wants < %s - weekly wage(e.g.£10,000 p/w)> until {}< %s - contract end date > plus a signing on fee of <%s - Signing on fee eg $100000>.", GRAMMAR_UNKNOWN, name, wage_text, end_text, fee_text);
        } else if (w.signing_on_fee > 0 && (p.personal_89[2] <= 10 || p.personal_89[0] <= 10)) {
            format_message(out, size_of(size), "< %s - Player Name > is demanding < %s - weekly wage(e.g.£10,000 p/w)> until {}< %s - contract end date > in addition to a signing on fee of <%s - Signing on fee eg $100000>.", GRAMMAR_UNKNOWN, name, wage_text, end_text, fee_text);
        } else if (w.signing_on_fee > 0) {
            format_message(out, size_of(size), "< %s - Player Name > is requesting < %s - weekly wage(e.g.£10,000 p/w)> until {}< %s - contract end date > in addition to a signing on fee of <%s - Signing on fee eg $100000>.", GRAMMAR_UNKNOWN, name, wage_text, end_text, fee_text);
        } else {
            format_message(out, size_of(size), "< %s - Player Name > expects a wage of < %s - weekly wage(e.g.£10,000 p/w)> until {}< %s - contract end date >.", GRAMMAR_UNKNOWN, name, wage_text, end_text);
        }
        return;
    }
    // At his own club the refusal is worded from his grievances. The order matters: a matching bit
    // 0x2 with modest money is tried before the general unhappiness of mask 0x6214, and the plain
    // sentence is left for someone with none of these bits.
    if (h == &x) {
        if ((g & 0x2) && wage < 25000 && main && main->wage > 2100)
            format_message(out, size_of(size), "<%s  - Player Name(e.g.Lionel Marsk)> doesn't believe the club can meet his demands.", name);
        else if (g & 0x6214)
            format_message(out, size_of(size), "<%s  - Player Name(e.g.Lionel Marsk)> doesn't want to negotiate a new contract while he is unhappy.", name);
        else if ((g & 0x2) && screens.get_var(offer_var::status) == 1)
            format_message(out, size_of(size), "<%s  - Player Name(e.g.Lionel Marsk)> doesn't believe the club can meet his demands.", name);
        else if (g & 0x2)
            format_message(out, size_of(size), "<%s  - Player Name(e.g.Lionel Marsk)> does not wish to negotiate a new contract at this squad status.", name);
        else
            format_message(out, size_of(size), "<%s  - Player Name(e.g.Lionel Marsk)> does not wish to negotiate a new contract at the current time.", name);
        return;
    }
    // Another club's person or a free agent: why he will not move, as the market words it (at most two phrases).
    const int s = w.get_squad_status();
    char reasons[400] = "";
    // A positive count alone is not enough; the text must also be filled, or the sentence would
    // end in "because he" with nothing after it.
    const bool has_reasons =
        service<TRANSFER_CONTRACT_CALLS>().get_move_refusal_reasons(h ? std::int32_t{h->id} : -1, x.id, screens.get_var(offer_var::reasons), r,
                                                                    reasons, sizeof reasons) > 0 &&
        reasons[0] != '\0';
    // Here money is not the obstacle: one and a half times the limit covers his lowest demand.
    // Without a transfer that demand is 0, so the branches after this one serve the transfer form
    // only.
    if (limit * 1.5 >= screens.get_var(offer_var::lowest_demand)) {
        static const char* const by_status[] = {
            nullptr,
            "<%s  - Player Name(e.g.Lionel Marsk)> has no interest in negotiating terms.",
            "<%s  - Player Name(e.g.Lionel Marsk)> has no interest in negotiating terms.",
            "<%s  - Player Name(e.g.Lionel Marsk)> has no interest in negotiating terms as a squad rotation player.",
            "<%s  - Player Name(e.g.Lionel Marsk)> has no interest in negotiating terms as a backup player.",
            "<%s  - Player Name(e.g.Lionel Marsk)> has no interest in negotiating terms as a hot prospect for the future.",
            "<%s  - Player Name(e.g.Lionel Marsk)> has no interest in negotiating terms as a decent young player."};
        static const char* const because_by_status[] = {
            nullptr,
            "<%s  - Player Name(e.g.Lionel Marsk)> has no interest in negotiating terms because he <%s - reasons>.",
            "<%s  - Player Name(e.g.Lionel Marsk)> has no interest in negotiating terms because he <%s - reasons>.",
            "<%s  - Player Name(e.g.Lionel Marsk)> has no interest in negotiating terms as a squad rotation player because he <%s - reasons>.",
            "<%s  - Player Name(e.g.Lionel Marsk)> has no interest in negotiating terms as a backup player because he <%s - reasons>.",
            "<%s  - Player Name(e.g.Lionel Marsk)> has no interest in negotiating terms as a hot prospect for the future because he <%s - reasons>.",
            "<%s  - Player Name(e.g.Lionel Marsk)> has no interest in negotiating terms as a decent youngster because he <%s - reasons>."};
        // The reasons are given only above an interest of 1.25; a cooler player gets the short
        // sentence for the status. Without a status a staff member has a sentence of his own, and
        // anyone else gets an empty text, which draw_basic_page leaves out.
        if (s >= 1 && s <= 6 && has_reasons && r > 1.25) format_message(out, size_of(size), because_by_status[s], name, reasons);
        else if (s >= 1 && s <= 6) format_message(out, size_of(size), by_status[s], name);
        else if (contract_detail::non_player_of(p))
            format_message(out, size_of(size), "<%s  - Staff Name(e.g.Iain Dorrow)> has no interest in negotiating terms for this position.", name);
        else out[0] = 0;
    } else if (r >= 3.15 && wage < 175000 && !w.is_rolling()) {
        if (part_time)
            format_message(out, size_of(size), "< %s - Player Name > expects a part-time contract with a wage of < %s - weekly wage(e.g.£10,000 p/w)> until {}< %s - contract end date >.", GRAMMAR_UNKNOWN, name, wage_text, end_text);
        else
            format_message(out, size_of(size), "< %s - Player Name > expects a wage of < %s - weekly wage(e.g.£10,000 p/w)> until {}< %s - contract end date >.", GRAMMAR_UNKNOWN, name, wage_text, end_text);
    } else if (has_reasons) {
        format_message(out, size_of(size), "<%s  - Player Name(e.g.Lionel Marsk)> has no interest in negotiating terms because he <%s - reasons>.", name,
                       reasons);
    } else if (r >= 0.75) {
        // With no reasons to quote, the interest sets the tone: from 0.75 he simply has none, and
        // below that he has "absolutely" none.
        format_message(out, size_of(size), "<%s  - Player Name(e.g.Lionel Marsk)> has no interest in negotiating terms.", name);
    } else {
        format_message(out, size_of(size), "<%s  - Player Name(e.g.Lionel Marsk)> has absolutely no interest in joining {}<%s - club name eg Fulham>{}.",
                       x.name_attribute, 100, name, x.name);
    }
}

void money_text(char* text, int size, std::int64_t amount)
{
    service<FINANCE_SERVICES>().format_money(text, size, amount, 6);
    // A text longer than eight characters is written again in the other format, so that it fits
    // the narrow value cells and menus.
    if (std::strlen(text) > 8) service<FINANCE_SERVICES>().format_money(text, size, amount, 5);
}

// One row of the Basic page: label, "-", value, "+", "=". The value may drop down a list of amounts (each an
// item of the list's action with the amount as its parameter; the texts in the same order).
void terms_row(int y, const char* english_label, std::int32_t minus, const char* value, std::int32_t value_action,
               std::int32_t plus, std::int32_t equal, std::int32_t list_action = 0,
               const std::vector<std::pair<std::int32_t, std::string>>& list = {})
{
    constexpr int h = 24;
    char label[100];
    format_message(label, english_label);
    plain_at(110, y, 330, y + h, label, colour_white);
    // For the minus, plus and equal actions a negative value leaves the button out and 0 draws it
    // grey. The start date row passes -1 for all three and becomes plain text.
    if (minus >= 0) button_at(335, y, 365, y + h, "-", minus, 0, false);
    // A value with an action of its own is a button that ignores any list. Without one, a list
    // makes the value a drop-down, and with neither it is plain text.
    if (value_action) {
        button_at(370, y, 600, y + h, value, value_action, 0, false);
    } else if (!list.empty()) {
        SCREEN_MANAGER& screens = screen_manager();
        const std::int16_t cell = screens.add_button(370, y, 600, y + h, box_opaque_raised, ink(colour_dark_navy), text_centred, 3,
                                                     ink(colour_yellow), value, 0, 0);
        const std::int16_t menu = screens.add_popup_menu(cell);
        // A negative menu means that none could be added; the value is then still shown, just
        // without its list.
        if (menu >= 0)
            for (const auto& [amount, text] : list) screens.add_checked_menu_item(menu, text.c_str(), list_action, amount);
    } else {
        plain_at(370, y, 600, y + h, value, colour_yellow);
    }
    if (plus >= 0) button_at(605, y, 635, y + h, "+", plus, 0, false);
    if (equal >= 0) button_at(640, y, 670, y + h, "=", equal, 0, false);
}

void draw_basic_page(STAFF_CONTRACT& d, const STAFF& p, const CLUB& x, const STAFF_CONTRACT& w)
{
    SCREEN_MANAGER& screens = screen_manager();
    char text[1200];
    // The text depends on the reasons and interest that the caller stored earlier in the same
    // draw.
    opening_text(p, x, w, text, sizeof text);
    int y = 140;
    // An empty text takes no room, and the rows below move up by 70 pixels.
    if (text[0]) {
        screens.add_text(110, y, 780, y + 66, 0, ink(colour_navy), text_format::word_wrap | text_format::top, 3,
                         ink(colour_white), text);
        y += 70;
    }
    const std::int64_t limit = screens.get_var(offer_var::wage_limit);
    // A copy of the proposal with only the wage replaced, so that the limit is formatted by the
    // same contract type as the wage it is compared with.
    STAFF_CONTRACT limit_wage = d;
    limit_wage.wage = static_cast<std::int32_t>(limit);
    char amount[80];
    limit_wage.get_wage_text(amount, sizeof amount, 2, 2);
    format_message(text, "Your board will allow wages up to <%s - wage amount(e.g.£12,000 p/w)>.", amount);
    button_at(110, y, 780, y + 24, text, offer_action::wage_limit, 0, false);
    y += 34;
    // Drawing changes the proposal itself: a wage above the board's limit is cut here. This also
    // catches a wage that the "=" button took over uncapped from his demand.
    d.wage = static_cast<std::int32_t>(std::min<std::int64_t>(d.wage, limit));
    char value[80];
    d.get_wage_text(value, sizeof value, 2, 2);
    // The plus is lit only when a whole step fits. With a limit of 10,500 and a wage of 10,000 the
    // step is 1,000, so it is grey; the limit button above still reaches 10,500.
    const bool wage_up = d.wage + money_step(d.wage) <= limit;
    // The wages in eighths of the board's limit, when an eighth is above 100.
    std::vector<std::pair<std::int32_t, std::string>> wages;
    if (limit / 8 > 100)
        for (std::int64_t k = 1; k <= 8; ++k) {
            // A limit of 10,000 lists 1,250, 2,500 and so on up to 10,000. Multiplying before
            // dividing makes the last entry exactly the limit.
            STAFF_CONTRACT listed = d;
            listed.wage = static_cast<std::int32_t>(k * limit / 8);
            listed.get_wage_text(amount, sizeof amount, 2, 2);
            wages.emplace_back(+listed.wage, amount);
        }
    terms_row(y, "Weekly Wage", d.wage > 100 ? offer_action::wage_down : 0, value, 0, wage_up ? offer_action::wage_up : 0,
              offer_action::wage_wanted, offer_action::wage_listed, wages);
    y += 28;
    const std::int32_t room = screens.get_var(offer_var::fee_room);
    // The fees in sevenths of what the club can spend, up to 3,000,000, when a seventh is above 1,000.
    std::vector<std::pair<std::int32_t, std::string>> fees;
    // With room for 4,200,000 the top is 3,000,000 and the first step 428,571. The loop starts at
    // 0, so the list has eight entries including no fee at all.
    const std::int64_t fee_top = std::min<std::int64_t>(room, 3'000'000);
    if (fee_top / 7 > 1'000)
        for (std::int64_t i = 0; i <= 7; ++i) {
            money_text(amount, sizeof amount, i * fee_top / 7);
            fees.emplace_back(static_cast<std::int32_t>(i * fee_top / 7), amount);
        }
    money_text(value, sizeof value, d.signing_on_fee);
    terms_row(y, "Signing On Fee", d.signing_on_fee > 0 ? offer_action::fee_down : 0, value, 0,
              d.signing_on_fee + money_step(d.signing_on_fee) <= room ? offer_action::fee_up : 0, offer_action::fee_wanted,
              offer_action::fee_listed, fees);
    y += 28;
    const DATE start = d.start_date;
    // The row appears only for a contract that starts later than today and has no buttons, since
    // the start cannot be changed here.
    if (start.is_after(today())) {
        start.format_short_numeric(value, sizeof value, 0);
        terms_row(y, "Contract Start Date", -1, value, 0, -1, -1);
        y += 28;
    }
    const int month = screens.get_var(offer_var::end_month), year = screens.get_var(offer_var::end_year);
    if (d.is_rolling()) format_message(value, "Month to Month");
    else format_message(value, "<%s - Month(e.g.Aug)> <%d - Year(e.g.1998)>", get_short_month_name(month), year);
    const DATE now = today();
    int minus = 0;
    if (!d.is_rolling()) {
        int m = month, yy = year;
        // Tries the step down on copies to see where it would land. The button is lit only if the
        // result is still after the earliest end, so the limit is kept here and not in the
        // handler.
        step_contract_end(0, now.get_month(), now.year, screens.get_var(offer_var::earliest_month), &m, &yy);
        const int em = screens.get_var(offer_var::earliest_month), ey = screens.get_var(offer_var::earliest_year);
        const bool after_earliest = yy > ey || (yy == ey && m > em);
        // The month after the start, with December wrapping round: a start in month 11 of 2001
        // gives month 0 of 2002.
        const int after_start_month = (start.get_month() + 1) % 12;
        const int after_start_year = start.year + (start.get_month() == 11 ? 1 : 0);
        // One month after the start is the shortest dated contract; the next step down turns it
        // into a month to month one.
        if (month == after_start_month && year == after_start_year) minus = offer_action::rolling;
        else if (after_earliest) minus = offer_action::end_down;
    }
    // On a month to month contract the plus leads back to a dated one. Otherwise it greys once the
    // end's year reaches the limit: in 2001 with five years allowed, from 2006 on.
    const int plus = d.is_rolling() ? offer_action::rolling
                                    : year >= now.year + max_contract_years() ? 0 : offer_action::end_up;
    terms_row(y, "Contract Expires", minus, value, 0, plus, offer_action::end_wanted);
    y += 28;
    format_message(value, (d.type_flags & contract_part_time) ? "Part Time" : "Full Time<%s - COMMENT - contract type>", "");
    terms_row(y, "Contract Type", -1, value, offer_action::part_time, -1, -1);
    y += 28;
    // Going public is offered only when he belongs elsewhere and no transfer offer already carries
    // the talks.
    if (p.club != x.id && screens.get_var(offer_var::offer_slot) < 0) {
        format_message(value, screens.get_var(offer_var::make_public) ? "Yes" : "No");
        terms_row(y, "Make offer public", -1, value, offer_action::make_public, -1, -1);
    }
}

// The bonus cap of the Bonuses page: a tenth of what the board allows a week at his status.
std::int64_t bonus_cap(const STAFF& p, const CLUB& x)
{
    // No status is passed, so the cap does not move with the squad status. A budget of 12,000
    // gives 1,200, and a negative one gives 0 instead of a negative cap.
    return std::max<std::int64_t>(service<FINANCE_SERVICES>().get_transfer_budget(x, &p, no_status) / 10, 0);
}

constexpr std::int32_t max_release_fee = 50'000'000;

std::int32_t release_fee_floor_of(const STAFF_CONTRACT& d)
{
    // The floor based on his value applies only while the minimum fee clause is on. With only
    // other clauses set the fee may go down to 5.
    return d.release_clauses[clause_minimum_fee] != 0 ? screen_manager().get_var(offer_var::clause_floor) : 5;
}

bool has_fee_clause(const STAFF_CONTRACT& d)
{
    // Clauses 0 to 3 share the one release fee. Clause 4 stands apart and is left out, so it does
    // not light the fee row by itself.
    for (int type = 0; type < 4; ++type)
        if (d.release_clauses[type] != 0) return true;
    return false;
}

void heading(int y, const char* english)
{
    char text[120];
    format_message(text, english);
    plain_at(110, y, 780, y + 24, text, colour_yellow);
}

// A row of the Bonuses and Clauses pages: mark, name button (lit when on), "-", value, "+", "=".
void toggle_row(int y, bool mark, const char* name, bool on, std::int32_t toggle, std::int32_t type)
{
    // The star marks something he asked for. The button's action is the opposite of the present
    // state, so the same row switches a term on and off.
    if (mark) plain_at(110, y, 125, y + 24, "*", colour_yellow);
    button_at(130, y, 400, y + 24, name, toggle, type, on);
}

void draw_bonuses_page(STAFF_CONTRACT& d, const STAFF& p, const CLUB& x, const STAFF_CONTRACT& w, bool willing)
{
    heading(140, "Offer player the following bonuses:-");
    const std::int64_t cap = bonus_cap(p, x);
    int y = 172;
    char name[80], amount[60], wanted[80];
    for (int type = 0; type < bonus_count; ++type) {
        if (!bonus_applies_to_player(p, type)) continue;
        // As with the wage, drawing trims the proposal: a bonus above the cap is cut before it is
        // shown, including one just switched on at his asking price.
        if (d.bonuses[type] > cap) d.set_bonus(type, static_cast<std::int32_t>(cap));
        const std::int32_t own = d.bonuses[type], asked = w.bonuses[type];
        // A negative amount means that no such bonus is set or asked for. A demand above the cap
        // is not marked, since the manager could not meet it.
        const bool mark = asked >= 0 && willing && asked <= cap;
        get_bonus_type_name(type, name, sizeof name);
        toggle_row(y, mark, name, own >= 0, own >= 0 ? offer_action::bonus_off : offer_action::bonus_on, type);
        const bool on = own >= 0;
        // For a bonus that is off, the grey figure is a tenth of the wage, the amount that
        // switching it on gives when he asked for none.
        money_text(amount, sizeof amount, on ? own : d.wage / 10);
        // Lit from 6 upwards because the handler stops at 5, where another step would change
        // nothing.
        button_at(405, y, 435, y + 24, "-", on && own >= 6 ? offer_action::bonus_down : 0, type, false);
        plain_at(440, y, 600, y + 24, amount, on ? colour_yellow : colour_grey);
        button_at(605, y, 635, y + 24, "+", on && own < cap ? offer_action::bonus_up : 0, type, false);
        button_at(640, y, 670, y + 24, "=", on ? offer_action::bonus_wanted : 0, type, false);
        if (mark) {
            money_text(amount, sizeof amount, asked);
            format_message(wanted, "(%s)", amount);
            plain_at(675, y, 780, y + 24, wanted, colour_white);
        }
        y += 28;
    }
    if (willing) heading(y + 8, "* Requested by the player");
}

void draw_clauses_page(STAFF_CONTRACT& d, const STAFF& p, const CLUB& x, const STAFF_CONTRACT& w, bool willing)
{
    heading(140, "Offer player the following clauses:-");
    int y = 172;
    char name[80], amount[60];
    // Draws one clause and moves y on through the captured reference, so the calls must come in
    // the order of the rows.
    const auto clause_row = [&](int type) {
        const bool on = d.release_clauses[type] != 0;
        get_release_clause_type_name(type, name, sizeof name);
        toggle_row(y, willing && w.release_clauses[type] != 0, name, on, on ? offer_action::clause_off : offer_action::clause_on, type);
        y += 28;
    };
    for (int type = 0; type < 4; ++type)
        if (release_clause_available(p, x, type)) clause_row(type);
    // The fee row stays visible but grey until one of the clauses that use it is on.
    const bool any = has_fee_clause(d);
    const std::int32_t fee = d.minimum_release_fee;
    char label[60];
    format_message(label, "Clause Release Fee");
    plain_at(130, y, 400, y + 24, label, any ? colour_white : colour_grey);
    money_text(amount, sizeof amount, fee);
    button_at(405, y, 435, y + 24, "-", any && fee > release_fee_floor_of(d) ? offer_action::release_fee_down : 0, 0, false);
    plain_at(440, y, 600, y + 24, amount, any ? colour_yellow : colour_grey);
    button_at(605, y, 635, y + 24, "+", any && fee < max_release_fee ? offer_action::release_fee_up : 0, 0, false);
    button_at(640, y, 670, y + 24, "=", any ? offer_action::release_fee_wanted : 0, 0, false);
    y += 40;
    // Clause 4 is drawn on its own below the fee row, under a heading that says it does not depend
    // on the fee.
    if (release_clause_available(p, x, 4)) {
        heading(y, "Non Release Fee Clauses:-");
        y += 32;
        clause_row(4);
    }
    if (willing) heading(y + 8, "* Requested by the player");
}

// The Bonuses and Clauses pages' actions; 0 when the action is not one of theirs.
std::int32_t handle_terms_pages(std::int32_t action, std::int32_t type, STAFF_CONTRACT& d, const STAFF& p, const CLUB& x)
{
    // Runs before the Basic page's switch and gets its clicks as well, so nothing outside the
    // switch may change the proposal.
    const std::int64_t cap = bonus_cap(p, x);
    // A lambda, so that the desired contract is worked out only for the actions that need it.
    const auto wanted = [&]() { return desired_contract(p, x, nullptr, nullptr); };
    // For other actions the parameter may be an amount or a page, for example a listed wage of
    // 1,250. It is forced into range here because the bonus array is read below before the action
    // is known.
    if (type < 0 || type >= clause_count) type = 0;
    // There can be more clauses than bonuses, so the index into the bonuses has a bound of its
    // own.
    const int bonus = std::min(type, bonus_count - 1);
    const std::int32_t amount = d.bonuses[bonus];
    const std::int32_t fee = d.minimum_release_fee;
    switch (action) {
    case offer_action::bonus_on: {
        const std::int32_t asked = wanted().bonuses[bonus];
        // His own figure if he asked for this bonus, otherwise a tenth of the wage. The cap is
        // applied by the redraw that follows.
        d.set_bonus(bonus, asked >= 0 ? asked : d.wage / 10);
        return event_result::rebuild;
    }
    case offer_action::bonus_off: d.clear_bonus(bonus); return event_result::rebuild;
    case offer_action::bonus_up: d.set_bonus(bonus, static_cast<std::int32_t>(std::min<std::int64_t>(amount + money_step(amount), cap))); return event_result::rebuild;
    // The step is taken from the amount less one: 1,000 falls by 10 to 990 and not by 100. The
    // result stops at 5, so a bonus is removed only by its own button.
    case offer_action::bonus_down: d.set_bonus(bonus, static_cast<std::int32_t>(std::max<std::int64_t>(amount - money_step(amount - 1), 5))); return event_result::rebuild;
    case offer_action::bonus_wanted: {
        const STAFF_CONTRACT w = wanted();
        const std::int64_t asked = w.bonuses[bonus] >= 0 ? w.bonuses[bonus] : w.wage / 10;
        d.set_bonus(bonus, static_cast<std::int32_t>(std::min(asked, cap)));
        return event_result::rebuild;
    }
    case offer_action::clause_on:
        d.set_release_clause(type);
        // Switching on the minimum fee clause lifts the fee to the floor if it was lower. Without
        // this the proposal could hold a fee that the minus button would not have allowed.
        if (type == clause_minimum_fee) d.minimum_release_fee = std::max(fee, screen_manager().get_var(offer_var::clause_floor));
        return event_result::rebuild;
    case offer_action::clause_off: d.clear_release_clause(type); return event_result::rebuild;
    case offer_action::release_fee_up:
        d.minimum_release_fee = static_cast<std::int32_t>(std::min<std::int64_t>(fee + money_step(fee), max_release_fee));
        return event_result::rebuild;
    case offer_action::release_fee_down:
        // Uses the same floor as the minus button's lit state in draw_clauses_page; the two must
        // stay in step.
        d.minimum_release_fee = static_cast<std::int32_t>(std::max<std::int64_t>(fee - money_step(fee - 1), release_fee_floor_of(d)));
        return event_result::rebuild;
    case offer_action::release_fee_wanted: {
        std::int32_t asked = wanted().minimum_release_fee;
        // His wish may lie below the floor, so it is raised while the minimum fee clause is on.
        if (d.release_clauses[clause_minimum_fee] != 0) asked = std::max(asked, screen_manager().get_var(offer_var::clause_floor));
        d.minimum_release_fee = asked;
        return event_result::rebuild;
    }
    default: return 0;
    }
}

}  // namespace

void draw_contract_offer_screen()
{
    SCREEN_MANAGER& screens = screen_manager();
    STAFF* m = screen_manager_person();
    const CLUB* x = club_of_manager(m);
    const STAFF* p = tables().staff.get(screens.get_var(offer_var::person));
    STAFF_CONTRACT* d = proposal_of(m);
    CONTRACT_MANAGER* c = contracts();
    // With no person, club, proposal or contract manager there is nothing to edit. "Back" stays,
    // though its handler meets the same missing record and simply closes the page.
    if (!p || !x || !d || !c) {
        REPORT_ERROR();
        bottom_buttons({{"Back", offer_action::back}});
        return;
    }
    std::int32_t reasons = 0;
    double interest = 0;
    // Worked out at each draw, because the status, the job and the person's situation all feed
    // into it. It serves the opening text, the marks on the pages and the first filling of the
    // proposal.
    const STAFF_CONTRACT w = desired_contract(*p, *x, &reasons, &interest);
    screens.set_var(offer_var::reasons, reasons);
    // Kept in thousandths because screen variables hold whole numbers; opening_text divides by
    // 1000 again.
    screens.set_var(offer_var::interest, static_cast<std::int32_t>(interest * 1000));
    if (!screens.get_var(offer_var::ready)) prepare_proposal(*d, *p, *x, w);
    title_for(*p, x, "Offer Contract", 1);
    if (contract_detail::new_transfer_system_in_force() && screens.get_var(offer_var::unprotected)) {
        char rules[60];
        format_message(rules, "Rules<%s - COMMENT - Button linking to new transfer rules>", "");
        button_at(730, 85, 785, 105, rules, offer_action::rules, 0, false);
    }
    service<PAGE_FRAME_CALLS>().add_menubar();
    const int job = screens.get_var(offer_var::job);
    int page = screens.get_var(offer_var::page);
    if (job_includes_playing(job)) {
        static const char* const tabs[] = {"Basic", "Bonuses", "Clauses"};
        for (int k = 0; k < 3; ++k) {
            char text[40];
            format_message(text, tabs[k]);
            button_at(110 + k * 120, 112, 225 + k * 120, 136, text, offer_action::page, k + 1, page == k + 1);
        }
    } else if (page != 1) {
        // Only the local copy changes; the stored page number stays as it was.
        page = 1;  // only the Basic page exists for a job without playing
    }
    const bool willing = c->is_willing_to_negotiate(w) != 0;
    switch (page) {
    case 1: draw_basic_page(*d, *p, *x, w); break;
    case 2: draw_bonuses_page(*d, *p, *x, w, willing); break;
    case 3: draw_clauses_page(*d, *p, *x, w, willing); break;
    default: REPORT_ERROR(); break;
    }
    const CONTRACT_OFFER* standing = c->find_contract_offer(p->id, x->id);
    // In the longer row "Cancel" withdraws the offer through the confirmation. When there is no
    // transfer slot and no standing offer, or one in state 1 or 4, there is nothing to withdraw,
    // and the button named "Cancel" does what "Back" does.
    if (screens.get_var(offer_var::offer_slot) >= 0 || (standing && standing->state != 1 && standing->state != 4))
        bottom_buttons({{"Back", offer_action::back}, {"Cancel", offer_action::cancel}, {"Offer", offer_action::offer}});
    else
        bottom_buttons({{"Cancel", offer_action::back}, {"Offer", offer_action::offer}});
}

std::int32_t handle_contract_offer_screen(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    std::int32_t parameter = 0;
    const std::int32_t action = clicked_action(object, &parameter);
    // Clicks outside this screen's own buttons go to the frame before any record is looked up.
    if (action == 0) return frame_event(object);
    STAFF* m = screen_manager_person();
    const CLUB* x = club_of_manager(m);
    const STAFF* p = tables().staff.get(screens.get_var(offer_var::person));
    STAFF_CONTRACT* d = proposal_of(m);
    // Nobody's proposal to work on: the page is closed after a report, and the game goes on.
    if (!d || !x || !p || !contracts()) {
        REPORT_ERROR();
        return event_result::close_popup;
    }
    const DATE now = today();
    int month = screens.get_var(offer_var::end_month), year = screens.get_var(offer_var::end_year);
    const int slot = screens.get_var(offer_var::offer_slot);
    // The other two pages go first; a result other than 0 means that the click was theirs and is
    // finished.
    if (const std::int32_t result = handle_terms_pages(action, parameter, *d, *p, *x)) return result;
    switch (action) {
    case offer_action::rules:
        return service<TRANSFER_STATUS_SCREENS>().open_transfer_regulations_screen() ? event_result::new_screen : event_result::handled;
    case offer_action::page: screens.set_var(offer_var::page, parameter); return event_result::rebuild;
    // Setting the person to -1 throws the edited terms away: prepare_proposal will not recognise
    // them at the next opening.
    case offer_action::back: d->person = -1; return event_result::close_popups;
    case offer_action::cancel:
        if (slot >= 0) return event_result::handled;  // the market's bid pages are not ours to open
        // Only the withdraw flag matters here. The confirmation finds the person through the
        // proposal and does not use the job when it withdraws.
        open_contract_offer_confirmation(-1, 0, job_player, 1, 0, 3);
        return event_result::new_screen;
    case offer_action::offer:
        // The contract ends on the day of the month on which it starts, but not after the 28th, so
        // that the date exists in any month: a start on the 31st with an end in February gives the
        // 28th. Until now the chosen end was only in the screen's variables.
        d->end_date = DATE::DATE_from_dmy(static_cast<std::int16_t>(std::min<int>(DATE(d->start_date).get_day_of_month(), 28)),
                                          static_cast<std::int8_t>(month), static_cast<std::uint16_t>(year));
        // If another transfer offer now sits in the slot, the screen is redrawn instead of
        // confirming terms for the wrong deal.
        if (!offer_unchanged(slot, screens.get_var(offer_var::offer_id))) return event_result::rebuild;
        open_contract_offer_confirmation(slot, screens.get_var(offer_var::make_public), screens.get_var(offer_var::job), 0,
                                         screens.get_var(offer_var::unprotected), screens.get_var(offer_var::transfer_date));
        return event_result::new_screen;
    case offer_action::wage_up:
        // The sum is made and capped in 64 bits, and the limit itself is an accepted value: 9,950
        // with a limit of 10,000 goes to 10,000.
        d->wage = static_cast<std::int32_t>(std::min<std::int64_t>(d->wage + money_step(d->wage), screens.get_var(offer_var::wage_limit)));
        return event_result::rebuild;
    // From 10,000 the step is that of 9,999, so the wage falls to 9,900; the result stops at 0.
    case offer_action::wage_down: d->wage = static_cast<std::int32_t>(std::max<std::int64_t>(d->wage - money_step(d->wage - 1), 0)); return event_result::rebuild;
    case offer_action::wage_limit: d->wage = screens.get_var(offer_var::wage_limit); return event_result::rebuild;
    case offer_action::wage_listed:
        // The amount comes from the menu item's parameter. It is capped again because the limit,
        // not the list, is the rule.
        d->wage = static_cast<std::int32_t>(std::min<std::int64_t>(parameter, screens.get_var(offer_var::wage_limit)));
        return event_result::rebuild;
    case offer_action::fee_listed:
        d->signing_on_fee = std::min<std::int32_t>(parameter, screens.get_var(offer_var::fee_room));
        return event_result::rebuild;
    case offer_action::fee_up:
        d->signing_on_fee = static_cast<std::int32_t>(std::min<std::int64_t>(d->signing_on_fee + money_step(d->signing_on_fee), screens.get_var(offer_var::fee_room)));
        return event_result::rebuild;
    case offer_action::fee_down:
        d->signing_on_fee = static_cast<std::int32_t>(std::max<std::int64_t>(d->signing_on_fee - money_step(d->signing_on_fee - 1), 0));
        return event_result::rebuild;
    case offer_action::wage_wanted:
    case offer_action::fee_wanted:
    case offer_action::end_wanted: {
        // Worked out afresh rather than kept from the draw, with the same status and job. No
        // reasons are needed here, hence the null pointers.
        const STAFF_CONTRACT w = desired_contract(*p, *x, nullptr, nullptr);
        if (action == offer_action::wage_wanted) d->wage = w.wage;
        if (action == offer_action::fee_wanted) d->signing_on_fee = std::min<std::int32_t>(+w.signing_on_fee, screens.get_var(offer_var::fee_room));
        // Taking over his end date also takes the contract type and the part-time mark, since a
        // month to month wish has no meaningful end of its own.
        if (action == offer_action::end_wanted) {
            const DATE end = w.end_date;
            screens.set_var(offer_var::end_month, end.get_month());
            screens.set_var(offer_var::end_year, end.year);
            d->set_type(w.get_type());
            // Clears the part-time bit and then copies his, leaving the other flags of the
            // proposal as they were.
            d->type_flags = static_cast<std::uint8_t>((d->type_flags & ~contract_part_time) | (w.type_flags & contract_part_time));
        }
        return event_result::rebuild;
    }
    case offer_action::end_up:
    case offer_action::end_down:
        // Changes the local month and year, which must then be stored. The range was already
        // checked when the buttons were drawn, so step_contract_end sets no limits itself.
        step_contract_end(action == offer_action::end_up, now.get_month(), now.year, screens.get_var(offer_var::earliest_month), &month, &year);
        screens.set_var(offer_var::end_month, month);
        screens.set_var(offer_var::end_year, year);
        return event_result::rebuild;
    case offer_action::rolling: d->set_type(d->is_rolling() ? 2 : contract_rolling); return event_result::rebuild;
    case offer_action::part_time: d->type_flags ^= contract_part_time; return event_result::rebuild;
    case offer_action::make_public: screens.set_var(offer_var::make_public, screens.get_var(offer_var::make_public) ? 0 : 1); return event_result::rebuild;
    default: break;
    }
    return frame_event(object);
}

// The desired contract is worked out again at each draw, so leaving the screen has nothing to free; the
// proposal stays in the manager's record for the next opening.
void leave_contract_offer_screen() {}

// ---- The confirmation ----------------------------------------------------------------------------------------

int open_contract_offer_confirmation(int slot, int make_public, int job, int withdraw, int unprotected, int transfer_date)
{
    SCREEN_MANAGER& screens = screen_manager();
    // Nothing is filed or withdrawn here; the choices are only stored, and "Yes" acts on them.
    if (!screens.open_screen(draw_contract_offer_confirmation, handle_contract_offer_confirmation, 1)) return 0;
    screens.set_var(confirm_var::offer_slot, slot);
    screens.set_var(confirm_var::offer_index, slot);
    // -1 without a slot, unlike the 0 of the other two screens. The value is read back only for a
    // slot of 0 or more.
    screens.set_var(confirm_var::offer_id, slot >= 0 ? offer_serial(slot) : -1);
    screens.set_var(confirm_var::make_public, make_public);
    screens.set_var(confirm_var::job, job);
    screens.set_var(confirm_var::withdraw, withdraw);
    screens.set_var(confirm_var::transfer_date, transfer_date);
    screens.set_var(confirm_var::unprotected, unprotected);
    return 1;
}

namespace {

// What the confirmation's draw and click both need, looked up afresh each time rather than kept
// between them. A null p is the sign that there is nothing to confirm, so it is the one member
// callers have to test.
struct CONFIRM_SCENE {
    STAFF* manager = nullptr;
    const CLUB* x = nullptr;
    STAFF_CONTRACT* d = nullptr;
    const STAFF* p = nullptr;
    const CLUB* h = nullptr;  // the club of his main contract, unless a trial
};

CONFIRM_SCENE confirm_scene()
{
    CONFIRM_SCENE s;
    s.manager = screen_manager_person();
    s.x = club_of_manager(s.manager);
    s.d = proposal_of(s.manager);
    CONTRACT_MANAGER* c = contracts();
    // A negative person means that the proposal was finished or thrown away. Leaving here keeps p
    // null; conversely, a p that is set proves that d and x are set too.
    if (!s.d || s.d->person < 0 || !s.x || !c) return s;
    s.p = tables().staff.get(s.d->person);
    const STAFF_CONTRACT* main = s.p ? c->get_contract(*s.p) : nullptr;
    if (main && main->get_type() != contract_trial) s.h = contract_detail::club_of(main->club);
    return s;
}

}  // namespace

void draw_contract_offer_confirmation()
{
    SCREEN_MANAGER& screens = screen_manager();
    const CONFIRM_SCENE s = confirm_scene();
    // A proposal closed under the dialog: nothing to confirm, but "No" stays so that it can be closed.
    if (!s.p) {
        REPORT_ERROR();
        bottom_buttons({{"No", confirm_action::no}});
        return;
    }
    const bool withdraw = screens.get_var(confirm_var::withdraw) != 0;
    title_for(*s.p, s.x, withdraw ? "Withdraw Contract Offer" : "Offer Contract", 1);
    char name[128] = "", text[800], extra[300], money[80];
    get_staff_name(s.p, name, sizeof name, 1);
    std::int32_t compensation = 0;
    // Compensation concerns only someone under contract to another club and only without a
    // transfer offer, whose fee covers the move otherwise.
    if (s.h && s.h != s.x && screens.get_var(confirm_var::offer_slot) < 0) {
        // 0 is passed only for an immediate move out of an unprotected contract. The handler's
        // immediate flag is the exact opposite of this test, so the two must change together.
        const int force = screens.get_var(confirm_var::unprotected) && screens.get_var(confirm_var::transfer_date) == 0 ? 0 : 1;
        compensation = service<TRANSFER_CONTRACT_CALLS>().get_compensation_fee(*s.p, s.x, force);
    }
    if (withdraw) {
        format_message(text, "Withdraw the contract offer to <%s - Staff Name(e.g.Alec Brodwell)> ?", name);
    } else {
        format_message(text, "Offer contract to <%s - Staff Name(e.g.Alec Brodwell)> ?", name);
        // With nothing to pay the sentence is left out, so s.h is used only where it is known to
        // be set.
        if (compensation > 0) {
            service<FINANCE_SERVICES>().format_money(money, sizeof money, compensation, 6);
            format_message(extra, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} will be due <%s - Cash(e.g.£2,000,000)> in compensation.",
                           s.h->short_name_attribute, 100, s.h->short_name, money);
            // The room left is the buffer less the text so far and less one for the closing zero,
            // which strncat writes beyond the count it is given.
            std::strncat(text, extra, sizeof text - std::strlen(text) - 1);
        }
        if (screens.get_var(confirm_var::unprotected) && screens.get_var(confirm_var::transfer_date) != 0) {
            format_message(extra, "\n\nIf accepted, the player will move at the end of his current contract.");
            std::strncat(text, extra, sizeof text - std::strlen(text) - 1);
        }
    }
    screens.add_text(110, 140, 780, 545, box_opaque_raised, ink(colour_navy), text_format::word_wrap | text_format::top, 3,
                     ink(colour_white), text);
    service<PAGE_FRAME_CALLS>().add_menubar();
    bottom_buttons({{"No", confirm_action::no}, {"Yes", confirm_action::yes}});
}

std::int32_t handle_contract_offer_confirmation(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const std::int32_t action = clicked_action(object, nullptr);
    if (action == confirm_action::no) return event_result::close_popup;
    if (action != confirm_action::yes) return frame_event(object);
    const CONFIRM_SCENE s = confirm_scene();
    CONTRACT_MANAGER* c = contracts();
    // Between the draw and the click the proposal may have been finished, in which case the dialog
    // closes without filing anything.
    if (!s.p || !c) return event_result::close_popup;
    if (screens.get_var(confirm_var::withdraw)) {
        // Removes the offer filed for this person and club. The manager's proposal is left as it
        // is.
        c->remove_contract_offer(s.p->id, s.x->id);
        return event_result::close_popups;
    }
    int slot = screens.get_var(confirm_var::offer_slot);
    // These stay at -1 for a free agent or one of the club's own people, whose offer is filed
    // without any market offer behind it.
    std::int32_t index = -1, serial = -1;
    if (slot < 0 && s.h && s.h != s.x) {
        // A person of another club: the market's own offer from this club carries the contract (he moves when
        // his contract ends, or at once for the compensation when it is unprotected and the move immediate).
        const int immediate = screens.get_var(confirm_var::unprotected) && screens.get_var(confirm_var::transfer_date) == 0 ? 1 : 0;
        // The market fills in index and serial for the offer it creates. If it refuses, the dialog
        // stays open and no contract offer is filed.
        if (!service<TRANSFER_CONTRACT_CALLS>().add_contract_transfer_offer(*s.p, *s.x, screens.get_var(confirm_var::make_public), immediate,
                                                                          screens.get_var(confirm_var::job), &index, &serial))
            return event_result::handled;
        // From here on the new offer is treated like one that was there before, so the flag at the
        // end reaches it too.
        slot = index;
    } else if (slot >= 0) {
        // With a transfer offer the playing time satisfaction starts from the status offered: 75
        // for status 2, 50 for 3 and 0 for 4 or 5; other statuses keep their value. It has to be
        // set before the contract is filed below, since the filed terms come from this record.
        switch (s.d->get_squad_status()) {
        case 2: s.d->playing_time_satisfaction = 75; break;
        case 3: s.d->playing_time_satisfaction = 50; break;
        case 4:
        case 5: s.d->playing_time_satisfaction = 0; break;
        default: break;
        }
        // A last comparison before filing: a slot taken over by another offer must not receive
        // these terms.
        if (!offer_unchanged(slot, screens.get_var(confirm_var::offer_id))) return event_result::close_popup;
        index = slot;
        serial = screens.get_var(confirm_var::offer_id);
    }
    c->add_contract_offer(*s.d, index, serial, screens.get_var(confirm_var::job), 1, 0);
    // Filing has marked the offer's state (a contract offered); the manager's own answer also raises the
    // person's contract-agreed flag, which closes the permission to talk terms that he answered.
    if (slot >= 0) service<TRANSFER_CONTRACT_CALLS>().set_contract_agreed_flag(slot, s.p->id);
    // The proposal has served its purpose. With -1 a second click finds nothing to confirm, and
    // the next opening starts from fresh terms.
    s.d->person = -1;
    return event_result::close_popups;
}

// ---- The news answer -----------------------------------------------------------------------------------------

int respond_offer_contract(const STAFF& manager, std::int32_t item_id)
{
    NEWS* news = get_news();
    NEWS_ITEM item;
    // The item is searched among this manager's news, so an item that cannot be found for him
    // gives 0 and opens nothing.
    if (!news || news->find_item(&manager, item_id, &item) != 1) return 0;
    // Field 2 holds the person in this kind of item. The last argument marks it as his own demand,
    // which keeps the role screen from being skipped merely because he already holds a status.
    return open_set_role_at_club_screen(item.get_field(2), -1, 0, 1);
}

int respond_negotiate(const STAFF& manager, std::int32_t item_id)
{
    NEWS* news = get_news();
    NEWS_ITEM item;
    if (!news || news->find_item(&manager, item_id, &item) != 1) return 0;
    // Personal terms refused in a transfer negotiation: the talks go on with the offer of the item's slot.
    if (item.type_id == 4004) return open_set_role_at_club_screen(item.get_field(0), item.get_field(7), 1, 0);
    return open_set_role_at_club_screen(item.get_field(0), -1, 0, 0);
}
