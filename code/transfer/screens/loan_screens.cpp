// The loan screens: the loan bid screen (a new loan offer, the answer to the lending club's counter-proposal
// and the answer to a loan offer for one of the manager's players), the loan and trial confirmation, and the
// dialog that ends a loan early (a termination by the borrowing club or a recall by the lending club).
#include <algorithm>
#include <climits>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/page_frame.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"
#include "code/services/transfer_screens.h"
#include "code/transfer/screens/loan_screens.h"
#include "code/transfer/screens/transfer_screen_parts.h"
#include "code/transfer/transfer_manager.h"

using namespace transfer_screens;

namespace {

// Kinds for clickable names in a text: link_club is paired with a club's id and link_person with a
// person's id. Where the club pointer is null, the callers below pass an empty name and the id -1.
constexpr std::int16_t link_club = 2005, link_person = 2007;
void menubar() { service<PAGE_FRAME_CALLS>().add_menubar(); }
const char* short_of(const CLUB* c) { return c ? c->short_name : ""; }

// White on navy is the fallback when there is no club, so both outputs are set whatever is passed
// in.
void kit_colours(const CLUB* c, std::int16_t* text, std::int16_t* fill)
{
    std::uint16_t f = colour_navy, t = colour_white;
    if (c) get_club_kit_colours(c, 1, &f, &t);
    *text = ink(t);
    *fill = ink(f);
}

// A message pop-up under the club's full name in its home kit colours.
void club_notice(const CLUB& own, const char* heading, const char* text, std::int32_t return_state)
{
    std::int16_t text_ink = 0, fill = 0;
    kit_colours(&own, &text_ink, &fill);
    service<SCREEN_SHELL_SERVICES>().create_message_screen(own.name, heading, text, 0, text_ink, fill, return_state);
}

// A loan contract's terms, with the share as the caller rounds it.
LOAN_TERMS terms_of(const STAFF_CONTRACT& c, int share)
{
    // The first release clause becomes the cup term and the second the parent term. The share is a
    // parameter because callers work it out in different ways from the contract's wage.
    const DATE end = c.end_date;
    return {share, end.get_month(), end.year, c.release_clauses[0] != 0, c.release_clauses[1] != 0};
}

// A weekly wage written as the contract writes it, in the player's wage unit.
std::string wage_text(const STAFF_CONTRACT* model, std::int32_t wage, int style, int flags)
{
    if (!model) return {};
    // The wage is changed on a local copy, so any amount can be written in the unit and style of
    // the player's contract while the contract itself stays untouched. Without a model contract
    // the result is an empty string.
    STAFF_CONTRACT c = *model;
    c.wage = wage;
    char text[128] = "";
    c.get_wage_text(text, sizeof text, style, flags);
    return text;
}

const STAFF_CONTRACT* main_contract(const STAFF& player) { return service<CONTRACT_MANAGER_SERVICES>().get_contract(player); }

// ---- The loan bid screen ------------------------------------------------------------------------------------
// The live offer's slot is kept one up (0 a new offer); variable 8 says whether the bidding club's contract
// offer was found, 10 whether the lending club proposed terms (the borrowing case).
namespace var {
// Three blocks of five variables lie side by side: terms (11 to 15) is what the manager is
// editing, shown (16 to 20) is what Reset restores, and proposal (21 to 25) is what Negotiated Bid
// restores. A sixth term would run into the next block, so the bases would have to move with it.
constexpr int player = 0, wage = 1, limit = 2, first_month = 3, first_year = 4, last_month = 5, last_year = 6, slot = 7,
              contract_offer = 8, transfer_id = 9, proposed = 10, terms = 11, shown = 16, proposal = 21;
}
// Offsets inside a block of terms. set_terms writes its array in this same order, so a change here
// must be made there too.
constexpr int share = 0, month = 1, year = 2, cup = 3, parent = 4;

std::int32_t term(int base, int which) { return sm().get_var(base + which); }
void set_terms(int base, const LOAN_TERMS& t)
{
    const std::int32_t values[5] = {t.share, t.month, t.year, t.cup, t.parent};
    for (int i = 0; i < 5; ++i) sm().set_var(base + i, values[i]);
}
LOAN_TERMS terms_at(int base) { return {term(base, share), term(base, month), term(base, year), term(base, cup), term(base, parent)}; }
bool same_terms(int a, int b)
{
    for (int i = 0; i < 5; ++i)
        if (term(a, i) != term(b, i)) return false;
    return true;
}
// Undoes the one added when the slot was stored: variable 0 gives -1, meaning no offer, and
// variable 4 gives slot 3.
std::int32_t live_slot() { return sm().get_var(var::slot) - 1; }
LOAN_WINDOW window()
{
    return {sm().get_var(var::first_month), sm().get_var(var::first_year), sm().get_var(var::last_month), sm().get_var(var::last_year)};
}

// Whether the lending club's rules let a loan end on the date.
bool date_allowed(const STAFF& player, const DATE& end)
{
    const CLUB* his = club(player.club);
    TRANSFER_MANAGER* tm = market();
    return his && tm && tm->check_recall(*his, player, nullptr, &end, 1) != 0;
}

// Draws everything from the screen variables, which the handler changes before it asks for a
// rebuild. Nothing is kept between two draws, so a new piece of state needs a variable of its own.
void draw_loan_bid()
{
    SCREEN_MANAGER& screens = sm();
    STAFF* player = person(screens.get_var(var::player));
    const STAFF* manager = human_manager();
    const CLUB* own = human_club();
    if (!player || !manager || !own) {
        REPORT_ERROR();
        return;
    }
    // A negative share is put to 0 in the variable itself. This has to come before terms_at below,
    // so that the text, the buttons and the comparisons all see the same value.
    if (static_cast<std::int8_t>(screens.get_var(var::terms + share)) < 0) screens.set_var(var::terms + share, 0);
    const TRANSFER_OFFER* live = live_offer(live_slot());
    // Separates the three uses of the screen: no live offer is a new bid, a live offer with the
    // proposed flag is the borrower's answer to new terms, and a live offer without it is the
    // lender's answer to a bid.
    const bool borrowing = live && screens.get_var(var::proposed) != 0;
    const CLUB* his = club(player->club);
    const STAFF_CONTRACT* main = main_contract(*player);
    const std::int32_t wage = screens.get_var(var::wage), limit = screens.get_var(var::limit);
    const LOAN_TERMS t = terms_at(var::terms);

    draw_frame(player, nullptr);
    {
        std::int16_t text_ink = 0, fill = 0;
        kit_colours(own, &text_ink, &fill);
        add_text_area(100, 10, 790, 70, box_opaque_raised, fill, 1, 7, text_ink, own->short_name, {{own->short_name, link_club, own->id}});
    }
    char text[800];
    const std::string short_name = name(player, 5), full_name = name(player, 1);
    // The bidding club is named in the subtitle only when it is another club. When the manager's
    // own club is the bidder, the plain wording is used.
    const CLUB* bidding = live ? club(live->buying_club) : nullptr;
    if (live && bidding && bidding != own)
        format_message(text, "{}<%s - Club Name(e.g.Liverpool)>{} loan bid for <%s - Player Name(e.g.Dornan)>", bidding->short_name_attribute,
                       bidding->short_name_attribute, bidding->short_name, short_name.c_str());
    else
        format_message(text, "Loan bid for <%s - Player Name(e.g.Dornan)>", short_name.c_str());
    draw_subtitle(text);

    int top = 140;
    if (live) {
        // Reset is grey while the edited terms equal the shown ones. A grey button is given action
        // 0, which the handler has no case for, so a click on it changes no terms.
        const bool reset_same = same_terms(var::terms, var::shown);
        if (borrowing) {
            const bool proposal_same = same_terms(var::terms, var::proposal);
            screens.add_button(530, 140, 655, 160, box_opaque_raised, ink(colour_dark_navy), text_centred, 3,
                               ink(proposal_same ? colour_grey : colour_white), "Negotiated Bid", proposal_same ? 0 : 13, 0);
        }
        screens.add_button(655, 140, 780, 160, box_opaque_raised, ink(colour_dark_navy), text_centred, 3,
                           ink(reset_same ? colour_grey : colour_white), "Reset", reset_same ? 0 : 14, 0);
        // Moves the rows down to clear the buttons just added, which end at 160.
        top = 165;
    }
    // Seven columns 2:20:2:10:2:2:2 over the main area.
    static const int weights[7] = {2, 20, 2, 10, 2, 2, 2};
    int x[8];
    x[0] = 110;
    // Each edge is computed from the running sum of weights, not from the previous edge, so
    // rounding does not build up. The sums 2, 22, 24, 34, 36, 38 and 40 give 143, 478, 512, 679,
    // 713, 746 and exactly 780.
    for (int i = 0, sum = 0; i < 7; ++i) {
        sum += weights[i];
        x[i + 1] = 110 + 670 * sum / 40;
    }
    // At least 1, so that the rows below keep a height even if the font reports none.
    const int height = std::max(1, text_height(3));
    auto y = [&](int row) { return static_cast<std::int16_t>(top + row * height); };

    // The wage text, with the board's limit when he is another club's player.
    const std::string present = wage_text(main, wage, 2, 2);
    std::string line;
    // The values for the {} marks come first in the argument list and the values for the % marks
    // follow, although the two are mixed in the text. The other messages here keep the same order.
    format_message(text, "<%s - Player Name(e.g.Lyle Corrib)> is currently on a <%s - Wage string(e.g.£1,000 p/w)> contract with {}<%s - Club Name(e.g.Falkirk)>{}.",
                   his ? his->short_name_attribute : GRAMMAR_UNKNOWN, his ? his->short_name_attribute : GRAMMAR_UNKNOWN,
                   full_name.c_str(), present.c_str(), short_of(his));
    line = text;
    const std::string allowed = wage_text(main, limit, 2, 2);
    // The board's limit matters only for a player of another club. For the manager's own player
    // the sentence is left out and its link text below is empty.
    if (his != own) {
        format_message(text, " Your board will allow wages up to <%s - wage amount(e.g.£1,000 p/w)>.", allowed.c_str());
        line += text;
    }
    // Both wage figures are links of kind 7 that carry their amount. The handler's action 7 takes
    // that amount and turns it into a wage share.
    add_text_area(x[0], y(0), 780, y(3), 0, ink(colour_navy), 3, 3, ink(colour_white), line.c_str(),
                  {{full_name.c_str(), link_person, player->id},
                   {present.c_str(), 7, wage},
                   {short_of(his), link_club, his ? his->id : -1},
                   {his != own ? allowed.c_str() : "", 7, limit}});

    auto cell = [&](int column, int row, const char* s, std::uint16_t colour) {
        screens.add_text(static_cast<std::int16_t>(x[column]), y(row), static_cast<std::int16_t>(x[column + 1]), y(row + 1), 0,
                         ink(colour_navy), text_centred, 3, ink(colour), s);
    };
    // A stepping button that cannot go further is drawn grey and loses its action, so the handler
    // does not need to test the limits of the loan window again.
    auto step = [&](int column, int row, const char* s, int action, bool grey) {
        screens.add_button(static_cast<std::int16_t>(x[column]), y(row), static_cast<std::int16_t>(x[column + 1]), y(row + 1),
                           box_opaque_raised, ink(colour_dark_navy), text_centred, 3, ink(grey ? colour_grey : colour_white), s,
                           grey ? 0 : action, 0);
    };
    // The loan's end.
    const LOAN_WINDOW w = window();
    // The date is rebuilt from the stored month and year with today's day of the month, just as
    // the confirmation does when it submits, so both follow the same rule.
    const DATE end = loan_end_date(game_state().today, t.month, t.year);
    const bool date_ok = date_allowed(*player, end);
    format_message(text, "Loan Expiry Date");
    screens.add_text(static_cast<std::int16_t>(x[1]), y(4), static_cast<std::int16_t>(x[2]), y(5), 0, ink(colour_navy), 0, 3,
                     ink(colour_white), text);
    step(2, 4, "-", 1, !loan_end_can_go_back(t, w));
    char date[64] = "";
    end.format_day_month_short(date, sizeof date, 255);
    cell(3, 4, date, date_ok ? colour_white : colour_grey);
    step(4, 4, "+", 2, !loan_end_can_go_forward(t, w));
    // The wage contribution.
    const std::int64_t contribution = std::int64_t{t.share} * wage / 100;
    // Besides turning the percentage red, this blocks the Offer button in loan_button_bar. A
    // contribution exactly equal to the limit is still accepted.
    const bool affordable = contribution <= limit;
    format_message(text, "Wage Contribution");
    screens.add_text(static_cast<std::int16_t>(x[1]), y(6), static_cast<std::int16_t>(x[2]), y(7), 0, ink(colour_navy), 0, 3,
                     ink(colour_white), text);
    // The grey limits of 0 and 100 match the clamping in the handler's actions 3 and 4.
    step(2, 6, "-", 3, t.share <= 0);
    format_message(text, "%d%%", static_cast<int>(t.share));
    cell(3, 6, text, affordable ? colour_white : colour_red);
    step(4, 6, "+", 4, t.share >= 100);
    const std::string paid = wage_text(main, static_cast<std::int32_t>(contribution), 0, 1);
    format_message(text, "(%s)", paid.c_str());
    cell(3, 7, text, colour_white);
    // The two clauses, each one clickable text.
    format_message(text, "Player can play in cup matches");
    screens.add_button(static_cast<std::int16_t>(x[1]), y(9), 780, y(10), 0, ink(colour_navy), 0, 3,
                       ink(t.cup ? colour_white : colour_grey), text, 8, 0);
    format_message(text, "Player can play in matches against {}<%s - Club Name(e.g.Juventus)>{}", his ? his->short_name_attribute : GRAMMAR_UNKNOWN,
                   his ? his->short_name_attribute : GRAMMAR_UNKNOWN, short_of(his));
    screens.add_button(static_cast<std::int16_t>(x[1]), y(10), 780, y(11), 0, ink(colour_navy), 0, 3,
                       ink(t.parent ? colour_white : colour_grey), text, 9, 0);

    menubar();
    // Both bars for a live offer have three buttons and the bar for a new bid has two, so the
    // weights are chosen on the same condition. Adding a button in loan_button_bar means changing
    // the weights here.
    draw_button_bar(loan_button_bar(live != nullptr, borrowing, date_ok, affordable, same_terms(var::terms, var::shown)),
                    live ? bar_weights(3, false) : std::vector<int>{3, 1});
}

// Used when the offer being answered is no longer current: the outcome dialog is opened in place
// of the step the manager asked for.
std::int32_t outcome_or_rebuild()
{
    open_bid_outcome_dialog(live_slot(), sm().get_var(var::transfer_id));
    return event_result::rebuild;
}

// Works on a local copy of the terms. Actions that edit them break out of the switch, so the copy
// is stored and the screen rebuilt at the end; actions that leave the screen or open another
// return at once and store nothing.
std::int32_t handle_loan_bid(std::int16_t object)
{
    SCREEN_MANAGER& screens = sm();
    const std::int32_t action = clicked_action(object);
    const std::int32_t player = screens.get_var(var::player);
    LOAN_TERMS t = terms_at(var::terms);
    TRANSFER_OFFER* live = live_offer(live_slot());
    // A slot number alone does not prove that this is still the same offer, so the transfer id
    // saved at opening must match as well. An offer in state 3 is not answered either.
    const bool current = live && live->transfer_id == screens.get_var(var::transfer_id) && live->state != 3;
    switch (action) {
    case 5: return event_result::close_popup;
    case 6:
        // A bid sent with Offer passes slot -1, so the confirmation adds a loan offer. Negotiate,
        // action 10, passes the live slot, which makes the confirmation propose terms on that
        // offer instead.
        open_loan_confirm_dialog(player, t.month, t.year, t.share, t.cup, t.parent, -1);
        return event_result::new_screen;
    case 1:
    // No window test is made here. The draw has already taken the action off the button at either
    // end of the window.
    case 2: step_loan_end(t, action == 1 ? -1 : 1); break;
    case 3: t.share = std::max(0, t.share - 10); break;
    case 4: t.share = std::min(100, t.share + 10); break;
    // Comes from a click on one of the wage figures in the text. With a wage of 1,000 and a limit
    // of 600, clicking the wage gives 60, the highest share within the limit, and not 100.
    case 7: t.share = loan_share_of_amount(clicked_parameter(object), screens.get_var(var::wage), screens.get_var(var::limit)); break;
    case 8: t.cup = t.cup ? 0 : 1; break;
    case 9: t.parent = t.parent ? 0 : 1; break;
    case 10:
        if (!current) return outcome_or_rebuild();
        open_loan_confirm_dialog(player, t.month, t.year, t.share, t.cup, t.parent, live_slot());
        return event_result::new_screen;
    case 11:
    case 12:
        if (!current) return outcome_or_rebuild();
        // Accept is action 11 and opens the dialog with 29; Reject is action 12 and opens it with
        // 27.
        open_offer_confirm_dialog(0, action == 11 ? 29 : 27, live_slot());
        return event_result::new_screen;
    case 13: t = terms_at(var::proposal); break;
    case 14: t = terms_at(var::shown); break;
    case 15:
        if (TRANSFER_MANAGER* tm = market(); tm && live) tm->withdraw_offer(live_slot(), 0, 0);
        return event_result::close_popup;
    default: return frame_event(object);
    }
    set_terms(var::terms, t);
    return event_result::rebuild;
}

// Opens the screen's pop-up with the player's wage and, for another club's player, the board's limit.
bool open_loan_bid(const STAFF& player, const CLUB& own, const CLUB& window_club)
{
    SCREEN_MANAGER& screens = sm();
    TRANSFER_MANAGER* tm = market();
    if (!tm || !screens.open_screen(draw_loan_bid, handle_loan_bid, 1)) return false;
    const STAFF_CONTRACT* main = main_contract(player);
    const std::int32_t wage = main ? std::int32_t{main->wage} : 0;
    int m = 0, y = 0, em = 0, ey = 0;
    tm->get_move_window(window_club, &player, &m, &y, &em, &ey);
    screens.set_var(var::player, player.id);
    screens.set_var(var::wage, wage);
    const std::int64_t budget = service<FINANCE_SERVICES>().get_transfer_budget(own, &player, 255);
    // The budget is held in 64 bits but a screen variable has 32, so it is clamped to the nearest
    // end of the range instead of wrapping to an unrelated figure.
    screens.set_var(var::limit, static_cast<std::int32_t>(std::clamp<std::int64_t>(budget, INT32_MIN, INT32_MAX)));
    screens.set_var(var::first_month, m);
    screens.set_var(var::first_year, y);
    screens.set_var(var::last_month, em);
    screens.set_var(var::last_year, ey);
    // Starts as a new bid, with no slot, no contract offer found and nothing proposed. The callers
    // that answer an existing offer set these after this function returns.
    for (const int v : {var::slot, var::contract_offer, var::transfer_id, var::proposed}) screens.set_var(v, 0);
    // Default terms: no wage share, the first month of the window and both clauses allowed. All
    // three blocks begin equal, so a caller need only replace the ones it has better terms for.
    const LOAN_TERMS first{0, m, y, 1, 1};
    set_terms(var::terms, first);
    set_terms(var::shown, first);
    set_terms(var::proposal, first);
    return true;
}

// ---- The loan and trial confirmation ------------------------------------------------------------------------
namespace confirm_var {
// The weeks variable decides what is being confirmed: 0 or more is a trial of that length, -1 is a
// loan. As on the bid screen, the slot is kept one up, so 0 means that no offer is being answered.
constexpr int person = 0, weeks = 1, month = 2, year = 3, share = 4, cup = 5, parent = 6, slot = 7;
}

// One dialog with three wordings: a trial, a reply to a live loan offer, and a new loan offer. The
// trial test comes first, and a trial of one week has its own singular sentence.
void draw_loan_confirm()
{
    SCREEN_MANAGER& screens = sm();
    const STAFF* manager = human_manager();
    const CLUB* own = human_club();
    const STAFF* who = person(screens.get_var(confirm_var::person));
    if (!manager || !who) {
        REPORT_ERROR();
        return;
    }
    draw_frame(who, own);
    const int weeks = screens.get_var(confirm_var::weeks);
    const TRANSFER_OFFER* answered = live_offer(screens.get_var(confirm_var::slot) - 1);
    const CLUB* bidding = answered ? club(answered->buying_club) : nullptr;
    const std::string short_name = name(who, 5), full_name = name(who, 1);
    char text[600];
    if (weeks >= 0) format_message(text, "Confirm offer to <%s - Player Name(e.g.Rob Tallant)>", short_name.c_str());
    else if (answered) format_message(text, "Negotiate loan offer for <%s - Player Name(e.g.Rob Tallant)>", short_name.c_str());
    else format_message(text, "Confirm loan offer for <%s - Player Name(e.g.Rob Tallant)>", short_name.c_str());
    draw_subtitle(text);
    // Must stay ahead of the general trial test, which a value of 1 would also pass and then read
    // as "1 week trial" through the numbered wording.
    if (weeks == 1)
        format_message(text, "Offer a 1 week trial to <%s - Player Name(e.g.Rob Tallant)> ?", full_name.c_str());
    else if (weeks >= 0)
        format_message(text, "Offer a <%d - Number(e.g.2)> week trial to <%s - Player Name(e.g.Rob Tallant)> ?", weeks, full_name.c_str());
    else if (answered)
        format_message(text, "Negotiate {}<%s - Club Name(e.g.Liverpool)>{} loan offer for <%s - Player Name(e.g.Rob Tallant)> ?",
                       bidding ? bidding->short_name_attribute : GRAMMAR_UNKNOWN, bidding ? bidding->short_name_attribute : GRAMMAR_UNKNOWN,
                       short_of(bidding), full_name.c_str());
    else
        format_message(text, "Submit loan offer for <%s - Player Name(e.g.Rob Tallant)> ?", full_name.c_str());
    draw_body(text, {{full_name.c_str(), link_person, who->id}, {short_of(bidding), link_club, bidding ? bidding->id : -1}});
    menubar();
    draw_button_bar({{"No", 1, false}, {"Yes", 2, false}}, bar_weights(2, false));
}

// "No" closes this dialog alone, while "Yes" returns the result that closes the pop-ups together,
// the bid screen included when the dialog was opened from it.
std::int32_t handle_loan_confirm(std::int16_t object)
{
    SCREEN_MANAGER& screens = sm();
    const std::int32_t action = clicked_action(object);
    if (action == 1) return event_result::close_popup;
    if (action != 2) return frame_event(object);
    const STAFF* who = person(screens.get_var(confirm_var::person));
    const CLUB* own = human_club();
    TRANSFER_MANAGER* tm = market();
    if (!who || !own || !tm) {
        REPORT_ERROR();
        return event_result::close_popups;
    }
    const int weeks = screens.get_var(confirm_var::weeks);
    // Trials return from here, before the loan terms are read; those variables hold only -1 for a
    // trial.
    if (weeks >= 0) {
        STAFF_CONTRACT trial;
        trial.set_trial_contract(*who, *own, weeks);
        service<CONTRACT_OFFER_CALLS>().add_contract_offer(trial, -1, -1, 11, 0, 1, 0);
        return event_result::close_popups;
    }
    const DATE end = loan_end_date(game_state().today, screens.get_var(confirm_var::month), screens.get_var(confirm_var::year));
    // Brought into 0 to 100 before it is narrowed to eight bits, so a larger value cannot wrap to
    // a negative share.
    const auto share = static_cast<std::int8_t>(std::clamp(screens.get_var(confirm_var::share), 0, 100));
    const auto cup = static_cast<std::uint8_t>(screens.get_var(confirm_var::cup) != 0);
    const auto parent = static_cast<std::uint8_t>(screens.get_var(confirm_var::parent) != 0);
    // The slot is looked up again at the moment of confirming. If it gives a live offer, the terms
    // are proposed on that offer; otherwise a loan offer is added for the player.
    if (TRANSFER_OFFER* answered = live_offer(screens.get_var(confirm_var::slot) - 1))
        tm->propose_loan_terms(*answered, end, share, cup, parent);
    else
        tm->add_loan_offer(who, own, end, share, cup, parent);
    return event_result::close_popups;
}

// ---- Ending a loan ------------------------------------------------------------------------------------------
namespace end_var {
constexpr int player = 0, club = 1;
}
// Handed to the notice as its return state and tested at the top of handle_end_loan, which is how
// the dialog knows that its own notice has been closed.
constexpr std::int32_t end_message_state = 3;

void draw_end_loan()
{
    SCREEN_MANAGER& screens = sm();
    const CLUB* own = human_club();
    const STAFF* player = person(screens.get_var(end_var::player));
    if (!human_manager() || !own || !player) {
        REPORT_ERROR();
        return;
    }
    // The club stored is the one the player belonged to when the dialog opened. If it is the
    // manager's own, he is here on loan and the wording is a termination; otherwise it is a
    // recall.
    const CLUB* present = club(screens.get_var(end_var::club));
    const bool borrowing = present == own;
    draw_frame(player, own);
    const std::string short_name = name(player, 5), full_name = name(player, 1);
    char text[600];
    if (borrowing) format_message(text, "Terminate <%s - Player Name(e.g.Rob Tallant)>{s} loan ", 0, short_name.c_str());
    else format_message(text, "Recall <%s - Player Name(e.g.Rob Tallant)> from loan", short_name.c_str());
    draw_subtitle(text);
    const std::int32_t attr = present ? present->short_name_attribute : GRAMMAR_UNKNOWN;
    if (borrowing)
        format_message(text, "Terminate <%s - Player Name(e.g.Rob Tallant)>{s} loan contract at {}<%s - Club Name(e.g.Chelsea)>{} ?", 0, attr,
                       attr, full_name.c_str(), short_of(present));
    else
        format_message(text, "Recall <%s - Player Name(e.g.Rob Tallant)> from loan at {}<%s - Club Name(e.g.Chelsea)>{} ?", attr, attr,
                       full_name.c_str(), short_of(present));
    draw_body(text, {{full_name.c_str(), link_person, player->id}, {short_of(present), link_club, present ? present->id : -1}});
    menubar();
    draw_button_bar({{"No", 1, false}, {"Yes", 2, false}}, bar_weights(2, false));
}

std::int32_t handle_end_loan(std::int16_t object)
{
    SCREEN_MANAGER& screens = sm();
    // The notice "Yes" opened has been closed: the dialog goes with it.
    if (screens.popup_return_state == end_message_state) {
        // Both fields are cleared so that a later event is not mistaken for the return from this
        // notice.
        screens.popup_return_state = 0;
        screens.popup_result = 0;
        return event_result::close_popup;
    }
    const std::int32_t action = clicked_action(object);
    if (action == 1) return event_result::close_popup;
    if (action != 2) return frame_event(object);
    const CLUB* own = human_club();
    const STAFF* player = person(screens.get_var(end_var::player));
    if (!own || !player) {
        REPORT_ERROR();
        return event_result::close_popup;
    }
    // The same test as in the draw, made on the stored club, so the notice speaks of a termination
    // or a recall just as the question did.
    const bool borrowing = screens.get_var(end_var::club) == own->id;
    service<CONTRACT_OFFER_CALLS>().end_loan_tomorrow(player->id, own->id);
    // The main contract names the club he goes back to, which differs from the club he is on loan
    // at. Without a contract or a club the name is left empty.
    const STAFF_CONTRACT* main = main_contract(*player);
    const CLUB* home = main ? club(main->club) : nullptr;
    const std::string short_name = name(player, 5), full_name = name(player, 1);
    char heading[300], text[600];
    if (borrowing) format_message(heading, "<%s - Player Name(e.g.Dornan)>{s} loan terminated", 0, short_name.c_str());
    else format_message(heading, "<%s - Player Name(e.g.Dornan)> recalled from loan", short_name.c_str());
    const std::int32_t attr = home ? home->short_name_attribute : GRAMMAR_UNKNOWN;
    format_message(text, "<%s - Player Name(e.g.Piet Dornan)> will return to {}<%s - Club Name(e.g.Falkirk)>{} tomorrow.", attr, attr,
                   full_name.c_str(), short_of(home));
    club_notice(*own, heading, text, end_message_state);
    return event_result::new_screen;
}

}  // namespace

// ---- Rules ----------------------------------------------------------------------------------------------------
DATE loan_end_date(const DATE& today, int month, int year)
{
    const int day = std::min<int>(today.get_day_of_month(), 28);
    return DATE::DATE_from_dmy(static_cast<std::int8_t>(day), static_cast<std::int8_t>(month), static_cast<std::uint16_t>(year));
}

// True only when the end lies after the window's first month. With a window opening in month 5 of
// 2024, month 5 of 2024 cannot go back but month 0 of 2025 can, because the year is compared
// first.
bool loan_end_can_go_back(const LOAN_TERMS& t, const LOAN_WINDOW& w)
{
    return !(t.year < w.first_year || (t.year == w.first_year && t.month <= w.first_month));
}

// The mirror of the test above: false in the window's last month and in anything later.
bool loan_end_can_go_forward(const LOAN_TERMS& t, const LOAN_WINDOW& w)
{
    return !(t.year > w.last_year || (t.year == w.last_year && t.month >= w.last_month));
}

// Meant for steps of one month, since the year changes at most once. Month 0 of 2025 stepped by -1
// becomes month 11 of 2024. It keeps no window limit itself.
void step_loan_end(LOAN_TERMS& t, int direction)
{
    t.month += direction;
    if (t.month < 0) {
        t.month = 11;
        --t.year;
    } else if (t.month > 11) {
        t.month = 0;
        ++t.year;
    }
}

// Rounds down to a multiple of ten, which fits the steps of the share buttons: 370 of 1,000 is 37
// percent and becomes 30. With no positive present wage the share is 100, which also avoids
// dividing by zero.
int loan_share_down(std::int32_t offered, std::int32_t current)
{
    if (current <= 0) return 100;
    const std::int64_t percent = std::int64_t{offered} * 100 / current;
    return static_cast<int>(std::clamp<std::int64_t>(percent / 10 * 10, 0, 100));
}

// Caps the amount at both the present wage and the limit, then takes the percentage without
// rounding to tens: 455 of 1,000 with a limit of 600 gives 45. A negative amount or limit ends as
// 0.
int loan_share_of_amount(std::int32_t amount, std::int32_t current, std::int32_t limit)
{
    if (current <= 0) return 100;
    const std::int64_t capped = std::min<std::int64_t>(amount, std::min(current, limit));
    return static_cast<int>(std::clamp<std::int64_t>(capped * 100 / current, 0, 100));
}

// A button that may not be used gets action 0 and is grey. When lending, unchanged terms offer
// Accept (11) and any edit turns it into Negotiate (10). That button depends on the date alone,
// while Offer also needs the contribution to be affordable.
std::vector<BAR_BUTTON> loan_button_bar(bool live, bool borrowing, bool date_ok, bool affordable, bool as_offered)
{
    const bool can_offer = date_ok && affordable;
    if (!live) return {{"Back", 5, false}, {"Offer", can_offer ? 6 : 0, !can_offer}};
    if (borrowing) return {{"Back", 5, false}, {"Cancel", 15, false}, {"Offer", can_offer ? 6 : 0, !can_offer}};
    const char* decision = as_offered ? "Accept" : "Negotiate";
    const int action = as_offered ? 11 : 10;
    return {{"Back", 5, false}, {"Reject", 12, false}, {decision, date_ok ? action : 0, !date_ok}};
}

// ---- Openers --------------------------------------------------------------------------------------------------
int open_loan_bid_screen(std::int32_t player_id)
{
    const STAFF* player = person(player_id);
    const CLUB* own = human_club();
    TRANSFER_MANAGER* tm = market();
    if (!player || !own || !tm) return 0;
    std::string message;
    if (!tm->check_loan(*own, *player, &message)) {
        const std::string short_name = name(player, 5);
        char heading[300];
        format_message(heading, "Loan offer for <%s - Player Name(e.g.Rob Tallant)>", short_name.c_str());
        club_notice(*own, heading, message.c_str(), 0);
        return 0;
    }
    if (!open_loan_bid(*player, *own, *own)) return 0;
    // An open loan contract offer of his club brings back its terms.
    STAFF_CONTRACT offered;
    int job = 0;
    // A contract offer of another type is ignored and the default terms stay. The restored terms
    // go into both terms and shown, so Reset starts grey and leads back to the earlier offer.
    if (service<CONTRACT_OFFER_CALLS>().find_contract_offer(player->id, own->id, &offered, &job) && offered.get_type() == contract_loan) {
        const LOAN_TERMS t = terms_of(offered, loan_share_down(offered.wage, sm().get_var(var::wage)));
        set_terms(var::terms, t);
        set_terms(var::shown, t);
    }
    return 1;
}

// The news item supplies the slot and the transfer id, and both must still match a live offer that
// is not in state 2 or 3. Otherwise the outcome dialog is opened and its result returned.
int respond_to_loan_negotiation(const STAFF& manager, std::int32_t item_id)
{
    NEWS_ITEM item;
    NEWS* news = get_news();
    if (!news || news->find_item(&manager, item_id, &item) != 1) return 0;
    const std::int32_t slot = item.fields[6];
    const std::int32_t transfer_id = item.fields[7];
    const TRANSFER_OFFER* offer = live_offer(slot);
    if (!offer || offer->transfer_id != transfer_id || offer->state == 2 || offer->state == 3)
        return open_bid_outcome_dialog(slot, transfer_id);
    TRANSFER_MANAGER* tm = market();
    // This opener repeats the loan rules, so it can refuse even though the offer is live. In that
    // case the offer is withdrawn and not left waiting for an answer.
    if (!open_loan_bid_screen(offer->player)) {
        if (tm) tm->withdraw_offer(slot, 0, 0);
        return 0;
    }
    const STAFF_CONTRACT* proposed = tm ? tm->find_loan_contract(offer->player, offer->buying_club) : nullptr;
    // The screen is already open here, hence the return of 1. The slot has not been stored yet, so
    // it stays a new bid.
    if (!proposed) {
        REPORT_ERROR();
        return 1;
    }
    SCREEN_MANAGER& screens = sm();
    screens.set_var(var::slot, slot + 1);
    screens.set_var(var::transfer_id, transfer_id);
    screens.set_var(var::proposed, 1);
    const LOAN_TERMS t = terms_of(*proposed, loan_share_down(proposed->wage, screens.get_var(var::wage)));
    // The shown block is left as the opener filled it. Reset therefore goes back to the manager's
    // own earlier terms, if there were any, while Negotiated Bid goes back to the lending club's.
    set_terms(var::terms, t);
    set_terms(var::proposal, t);
    return 1;
}

// The lending side. The limit is set to the player's full wage, so a share of up to 100 percent is
// not held back by a board limit. The bidding club's contract offer supplies the terms to be
// judged.
int respond_to_loan_offer_news(const STAFF& manager, std::int32_t item_id)
{
    NEWS_ITEM item;
    NEWS* news = get_news();
    if (!news || news->find_item(&manager, item_id, &item) != 1) return 0;
    const std::int32_t slot = item.fields[6];
    const std::int32_t transfer_id = item.fields[7];
    const TRANSFER_OFFER* offer = live_offer(slot);
    if (!offer) return 0;
    if (offer->transfer_id != transfer_id || offer->state == 3) return open_bid_outcome_dialog(slot, transfer_id);
    const STAFF* player = person(offer->player);
    const CLUB* bidder = club(offer->buying_club);
    const CLUB* own = human_club();
    if (!player || !bidder || !own || !open_loan_bid(*player, *own, *bidder)) return 0;
    SCREEN_MANAGER& screens = sm();
    // Lending: the limit is his present wage.
    screens.set_var(var::limit, screens.get_var(var::wage));
    screens.set_var(var::slot, slot + 1);
    screens.set_var(var::transfer_id, transfer_id);
    STAFF_CONTRACT offered;
    int job = 0;
    if (!service<CONTRACT_OFFER_CALLS>().find_contract_offer(player->id, bidder->id, &offered, &job)) {
        REPORT_ERROR();
        const LOAN_TERMS none{0, 0, 0, 0, 0};
        set_terms(var::terms, none);
        set_terms(var::shown, none);
        return 1;
    }
    screens.set_var(var::contract_offer, 1);
    const LOAN_TERMS t = terms_of(offered, loan_wage_share(offered.wage, screens.get_var(var::wage)));
    // Filling both blocks alike makes the first draw offer Accept; it changes to Negotiate once
    // the manager edits a term.
    set_terms(var::terms, t);
    set_terms(var::shown, t);
    return 1;
}

// The loan variables are set to -1 because a trial does not use them. The weeks must not be
// negative, since the dialog would then treat the request as a loan.
int open_trial_confirm_dialog(std::int32_t person_id, int weeks)
{
    SCREEN_MANAGER& screens = sm();
    if (!person(person_id) || !screens.open_screen(draw_loan_confirm, handle_loan_confirm, 1)) return 0;
    screens.set_var(confirm_var::person, person_id);
    screens.set_var(confirm_var::weeks, weeks);
    for (const int v : {confirm_var::month, confirm_var::year, confirm_var::share, confirm_var::cup, confirm_var::parent})
        screens.set_var(v, -1);
    screens.set_var(confirm_var::slot, 0);
    return 1;
}

// Here slot is the real slot number, or -1 for a new offer, and one is added on storing: -1
// becomes 0 and 3 becomes 4.
int open_loan_confirm_dialog(std::int32_t person_id, int month, int year, int share, int cup, int parent, std::int32_t slot)
{
    SCREEN_MANAGER& screens = sm();
    if (!person(person_id) || !screens.open_screen(draw_loan_confirm, handle_loan_confirm, 1)) return 0;
    screens.set_var(confirm_var::person, person_id);
    screens.set_var(confirm_var::weeks, -1);
    screens.set_var(confirm_var::month, month);
    screens.set_var(confirm_var::year, year);
    screens.set_var(confirm_var::share, share);
    screens.set_var(confirm_var::cup, cup);
    screens.set_var(confirm_var::parent, parent);
    screens.set_var(confirm_var::slot, slot + 1);
    return 1;
}

// The recall rules are checked for today before the question is asked. If they refuse, the notice
// gives their reason, worded as a termination when the player is at the manager's club and as a
// recall when he is not.
int open_end_loan_dialog(std::int32_t player_id)
{
    const STAFF* player = person(player_id);
    const CLUB* own = human_club();
    TRANSFER_MANAGER* tm = market();
    if (!player || !own || !tm) return 0;
    std::string message;
    const DATE today = game_state().today;
    if (!tm->check_recall(*own, *player, &message, &today, 0)) {
        const std::string short_name = name(player, 5);
        char heading[300];
        if (player->club == own->id) format_message(heading, "Cannot terminate <%s - Player Name(e.g.Rob Tallant)>{} loan", 100, short_name.c_str());
        else format_message(heading, "Cannot recall <%s - Player Name(e.g.Rob Tallant)>", short_name.c_str());
        club_notice(*own, heading, message.c_str(), 0);
        return 0;
    }
    SCREEN_MANAGER& screens = sm();
    if (!screens.open_screen(draw_end_loan, handle_end_loan, 1)) return 0;
    screens.set_var(end_var::player, player_id);
    screens.set_var(end_var::club, player->club);
    return 1;
}

// Tells the screens apart by their draw function. Those functions are local to this source file,
// so the comparison has to be made here.
TRANSFER_SCREEN loan_screen_of(void (*draw)())
{
    if (draw == draw_loan_bid) return TRANSFER_SCREEN::loan_bid;
    if (draw == draw_loan_confirm) return TRANSFER_SCREEN::loan_confirm;
    if (draw == draw_end_loan) return TRANSFER_SCREEN::end_loan;
    return TRANSFER_SCREEN::none;
}

int open_loan_bid_from_profile(const STAFF& player)
{
    const CLUB* own = human_club();
    TRANSFER_MANAGER* tm = market();
    if (!own || !tm) return 0;
    std::int16_t reason = 0;
    int m = 0, y = 0, em = 0, ey = 0;
    // The window is read only when the approach is allowed; otherwise its values stay 0 and are
    // not looked at.
    const bool approach = tm->can_approach_player(&player, own, &reason, 0) != 0;
    if (approach) tm->get_move_window(*own, &player, &m, &y, &em, &ey);
    // A window whose first month lies after its last has no month to offer. From month 7 to month
    // 5 of the same year, for example, the refusal dialog opens in place of the bid screen.
    if (!approach || y > ey || (y == ey && m > em)) return open_cannot_sign_dialog(player.id, own->id, reason, 1);
    return open_loan_bid_screen(player.id);
}

namespace {

// Offers the openers through an interface by passing each call to the free function of the same
// name. The leading :: is essential: without it each method would call itself without end.
class LOAN_OPENERS : public LOAN_SCREEN_OPENERS {
public:
    int open_loan_bid_screen(std::int32_t player) const override { return ::open_loan_bid_screen(player); }
    int open_trial_confirm_dialog(std::int32_t who, int weeks) const override { return ::open_trial_confirm_dialog(who, weeks); }
    int open_loan_confirm_dialog(std::int32_t who, int month, int year, int share, int cup, int parent, std::int32_t slot) const override
    {
        return ::open_loan_confirm_dialog(who, month, year, share, cup, parent, slot);
    }
    int open_end_loan_dialog(std::int32_t player) const override { return ::open_end_loan_dialog(player); }
};

const LOAN_OPENERS loan_openers;

}  // namespace

// The reference stays valid for the whole run, because the object behind it is a constant at
// namespace level. It holds no data of its own.
const LOAN_SCREEN_OPENERS& loan_screen_openers() { return loan_openers; }
