/*
 * Splits Italy's calendar into two windows for transfers and loans and a third for players without
 * a club. can_sign and can_buy apply that split to signings and offers, while can_loan and
 * can_recall test for the first two windows by number. The order in which the windows are loaded
 * therefore matters to nearly every method here. The deadline news follows the same split, with
 * separate wording for the third window.
 */
#include <memory>

#include "base/comp_text.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/transfer_offer.h"
#include "code/transfer/transfer_manager.h"

namespace {

// Window numbers start at 0, so this is the third window. The signing, offer and news code all
// depend on it.
constexpr int free_transfer_window = 2;

// Any one of the three signs is enough: no other club, no person given, or a person whose club is
// not in the table. A call without a person therefore passes as a free-agent signing.
bool is_free_agent_signing(const STAFF* person, const CLUB* other)
{
    return !other || !person || database_tables().clubs.get(person->club) == nullptr;
}

// W0 and W1 are the transfer windows, W2 the window for players without a club.
class ITALY_RULES final : public TRANSFER_RULES {
public:
    ITALY_RULES() : TRANSFER_RULES(italy_rules, ITALY, -1)
    {
        quiet_openings_from_ = 2;
        non_eu_player_limit_ = 40;
        load_windows();
    }

    int can_sign(const CLUB& club, const STAFF* person, const CLUB* other, const DATE& date, std::int16_t* code) override
    {
        const int window = open_window_number(date);
        if (window < 0) return refuse(code, 9);
        // Being in an open window is not enough here, because the third one admits free agents
        // alone.
        if (window == free_transfer_window && !is_free_agent_signing(person, other)) return refuse(code, 9);
        return base_can_sign(club, person, other, date, code);
    }
    int can_buy(const TRANSFER_OFFER& offer, const CLUB& club, const DATE& date, std::int16_t* code) override
    {
        // A date outside the windows is not refused here but handed on to the base check.
        const int window = open_window_number(date);
        const bool buyer = offer.buying_club == club.id;
        if (window == free_transfer_window) {
            // The buyer's offer must be contract only, which is how a free-agent signing appears
            // in an offer.
            if (buyer && !offer.contract_only) return refuse(code, 9);
            // For the other club an exchange would bring in players who already have a club, which
            // this window does not allow.
            if (!buyer && offer.part_exchange) return refuse(code, 9);
        }
        return base_can_buy(offer, club, date, code);
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        // Without a match both slots stay cleared.
        if (!match) return;
        limits.bytes[6] = 21;
        // The test for a negative competition comes first so that a match without one cannot equal
        // a league constant that is also negative.
        const bool top = match->comp_id >= 0 && (match->comp_id == ITALIAN_SERIE_A || match->comp_id == ITALIAN_SERIE_B);
        limits.bytes[8] = top ? 4 : 5;
    }
    // Third and fourth division clubs may have at most three of their players out on loan.
    int can_loan(const CLUB&, const STAFF& person, std::string* message, std::int16_t* code) override
    {
        set_code(code, 0);
        const int window = open_window_number(game_state().today);
        // The third window counts as closed for loans, and so does a date with no open window,
        // where the number is negative.
        if (window != 0 && window != 1) {
            write_message(message, nation_message(loan_deadline_text, ITALY, 2));
            return refuse(code, 9);
        }
        const CLUB* lender = database_tables().clubs.get(person.club);
        // The rule is on the lending club, not the borrower, and a player whose club cannot be
        // found skips it. The division is tested first because the count that follows reads the
        // whole staff table.
        if (lender && is_lower_division(lender->division) && players_out_on_loan(*lender) >= 3) {
            write_message(message, club_message("{}<%s - Club(e.g.Newcastle)>{} are not allowed to loan more than four players at any one time.", *lender));
            return refuse(code, 37);
        }
        // The base can_loan is not called, so a loan that passes the tests above is allowed.
        return 1;
    }
    int can_recall(const CLUB& club, const STAFF& person, std::string* message, const DATE* date, int flag) override
    {
        const DATE when = date ? *date : game_state().today;
        const int window = open_window_number(when);
        // Outside the two transfer windows a recall needs both a nonzero flag and a date in June,
        // month 5 when counted from zero.
        if (window == 0 || window == 1 || (flag && when.get_month() == 5)) return 1;
        // The player's present club is told about sending him back, and any other club about
        // recalling him.
        write_message(message, nation_message(person.club == club.id
                                                  ? "Players cannot be sent back until after the {}<%s - Nationality(e.g.Italian)>{} transfer deadline has passed."
                                                  : "Players cannot be recalled from loan after the {}<%s - Nationality(e.g.Italian)>{} transfer deadline has passed.",
                                              ITALY, 10));
        return 0;
    }
    int get_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT& text) override
    {
        const int kind = item.get_field(1);
        if (!full || kind == 3) return TRANSFER_RULES::get_deadline_news_text(item, full, text);
        // Field 2 carries the number of the window the news is about.
        const bool free = item.get_field(2) == free_transfer_window;
        const char* format = nullptr;
        if (free)
            format = kind == 0 ? "The free transfer deadline for {}<%s - Nationality(e.g.Italian)>{} clubs has passed."
                   : kind == 1 ? "The free transfer deadline for {}<%s - Nationality(e.g.Italian)>{} clubs is today."
                   : kind == 2 ? "The free transfer deadline for {}<%s - Nationality(e.g.Belgian)>{} clubs is next week."
                               : nullptr;
        else
            format = kind == 0 ? "The transfer deadline for {}<%s - Nationality(e.g.French)>{} clubs has passed."
                   : kind == 1 ? "The transfer deadline for {}<%s - Nationality(e.g.Italian)>{} clubs is today."
                   : kind == 2 ? "The transfer deadline for {}<%s - Nationality(e.g.Belgian)>{} clubs is next week."
                               : nullptr;
        // If the body cannot be written the link is not attempted, and the method returns false.
        return write_deadline_body(item, text, format, 2) && add_nation_link(item, text);
    }

private:
    static bool is_lower_division(std::int32_t division)
    {
        // Guards the comparison below, since a division constant that is negative would otherwise
        // match a club with no division.
        if (division < 0) return false;
        for (const std::int32_t d : {ITALIAN_SERIE_C1_A, ITALIAN_SERIE_C1_B, ITALIAN_SERIE_C2_A, ITALIAN_SERIE_C2_B, ITALIAN_SERIE_C2_C})
            if (d == division) return true;
        return false;
    }
    static int players_out_on_loan(const CLUB& club);
};

// The club's players on loan elsewhere: persons whose main contract is with the club and who play for another.
int ITALY_RULES::players_out_on_loan(const CLUB& club)
{
    // A player on loan is no longer listed under this club, so the squad cannot be used and the
    // staff table is searched instead.
    int count = 0;
    for (const STAFF& person : database_tables().staff.counted())
        if (person.club != club.id && is_on_loan_from(person, club)) ++count;
    return count;
}

}  // namespace

// Gives null when the nation index is negative, which the caller has to check for.
std::unique_ptr<TRANSFER_RULES> make_italy_rules() { return ITALY < 0 ? nullptr : std::make_unique<ITALY_RULES>(); }
