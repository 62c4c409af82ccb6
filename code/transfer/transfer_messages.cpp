/*
 * Turns the outcome of a transfer check into a sentence for the user. One entry point takes a
 * numeric refusal code with the player, an optional club and the screen in use; the other takes a
 * squad rule and reports its count against its limit. The refusal path looks up clubs and nations
 * in the shared database tables, then hands a format and its values to small local helpers.
 * Neither entry point keeps state between calls, and both return an empty string when they have no
 * text for the input, so callers must be ready for that.
 */
#include "code/transfer/transfer_messages.h"

#include "base/langlib.h"
#include "code/database/game_state.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/contract_lookups.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/transfer/rules/rules_support.h"

// Copies the name out of a local buffer into a std::string, so the result stays valid after the
// buffer is gone. The buffer starts zeroed, which makes it an empty string until the lookup writes
// to it.
std::string person_name(const STAFF& person)
{
    char name[120] = {};
    get_staff_name(&person, name, sizeof name, 1);
    return name;
}

namespace {

// A text with the player's name and a club's name.
std::string player_and_club(const char* format, const STAFF& person, const CLUB& club)
{
    char text[400];
    // The club's attribute goes in twice because these texts have a {} on each side of the club
    // name. The numbers for the {} marks come before the strings in the argument list, even where
    // the player's name opens the sentence.
    format_message(text, format, int{club.name_attribute}, int{club.name_attribute}, person_name(person).c_str(), club.name);
    return text;
}

// For texts with a single name and no {} marks, so no attribute numbers are passed; a format that
// also names a club needs player_and_club instead.
std::string player_only(const char* format, const STAFF& person)
{
    char text[400];
    format_message(text, format, person_name(person).c_str());
    return text;
}

// A club and a nation's adjective.
std::string club_and_nation(const char* format, const CLUB& club, std::int32_t nation)
{
    char adjective[100] = {};
    // The nation arrives as an index into the nations table, and its adjective is fetched into a
    // zeroed buffer before the text is built.
    get_nationality_adjective(database_tables().nations.get(nation), adjective, sizeof adjective, 2);
    char text[400];
    // These texts hold two {} pairs, so four numbers precede the strings: the club's attribute
    // twice for the first pair, then 100 twice for the pair around the adjective.
    format_message(text, format, int{club.name_attribute}, int{club.name_attribute}, 100, 100, club.name, adjective);
    return text;
}

// Selects the wording whose verb suits the screen. Any screen other than sign, loan or trial gets
// the buy wording. The chosen string is used as a format with one fixed argument list, so all four
// variants must carry the same placeholders.
const char* pick(REFUSAL_SCREEN screen, const char* buy, const char* sign, const char* loan, const char* trial)
{
    switch (screen) {
    case refusal_sign: return sign;
    case refusal_loan: return loan;
    case refusal_trial: return trial;
    default: return buy;
    }
}

}  // namespace

// The club parameter may be null. Some codes speak about that club and others about the player's
// present club, so the same sentence can serve two codes: 4 and 5 differ only in which club is
// named, as do 34 and 35.
std::string describe_refusal(int code, const STAFF& person, const CLUB* club, REFUSAL_SCREEN screen)
{
    const DATABASE_TABLES& t = database_tables();
    // Null when the player has no club; each case that uses it tests it first.
    const CLUB* own = t.clubs.get(person.club);
    const CLUB empty{};
    const CLUB& asking = club ? *club : empty;
    switch (code) {
    case 1:
        // Tested before the player's club, so the loan screen gets this shorter text even for a
        // player who has one.
        if (screen == refusal_loan) return player_only("<%s - Player(e.g.Piet Dornan)> is about to be released on a free transfer.", person);
        if (own) return player_and_club("<%s - Player Name(e.g.Rob Tallant)> is set to be free transferred by {}<%s - Club Name(e.g.Chelsea)>{}.", person, *own);
        return player_only("<%s - Player Name(e.g.Rob Tallant)> is about to be free transferred.", person);
    case 3:
        return player_and_club("{}<%s - Club Name(e.g.Chelsea)>{} cannot afford the fee for <%s - Player Name(e.g.Rob Tallant)>.", person, asking);
    case 4:
        return club_message("{}<%s - Club Name(e.g.Chelsea)>{} would have more than 50 players in their squad.", asking);
    case 5:
        return own ? club_message("{}<%s - Club Name(e.g.Chelsea)>{} would have more than 50 players in their squad.", *own) : std::string();
    case 7:
        return player_only("<%s - Player Name(e.g.Rob Tallant)> is currently involved in a part-exchange transfer deal.", person);
    case 18:
    case 32:
        // The loan screen leaves out the destination club; the other screens name it.
        if (screen == refusal_loan) return player_only("<%s - Player Name(e.g.Rob Tallant)> is set to be transferred to another club.", person);
        return player_and_club("<%s - Player Name(e.g.Rob Tallant)> is set to be transferred to {}<%s - Club Name(e.g.Chelsea)>{}.", person, asking);
    case 20:
        return club_message("{}<%s - Club Name(e.g.Chelsea)>{} already have as many foreign players as the rules allow.", asking);
    case 21:
        return club_message("{}<%s - Club Name(e.g.Chelsea)>{} already have as many non-EU players as the rules allow.", asking);
    case 23:
        return club_message("The board of {}<%s - Club Name(e.g.Chelsea)>{} are unhappy with this deal.", asking);
    case 24:
        return club_message("The board of {}<%s - Club Name(e.g.Chelsea)>{} have blocked this deal.", asking);
    case 25:
    case 40:
        // Both codes say that only one nationality is permitted, and the code decides which. For
        // example, code 40 on the loan screen picks the "loan non" wording and fills in the
        // adjective for TURKEY, while code 25 uses PAYS_BASQUE.
        return club_and_nation(pick(screen, "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to buy non {}<%s - Nationality(e.g.Basque)>{} players.",
                                    "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to sign non {}<%s - Nationality(e.g.Basque)>{} players.",
                                    "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to loan non {}<%s - Nationality(e.g.Basque)>{} players.",
                                    "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to trial non {}<%s - Nationality(e.g.Basque)>{} players."),
                               asking, code == 25 ? PAYS_BASQUE : TURKEY);
    case 26:
        // Without "non" the sense is reversed: here the named nationality is the one barred.
        return club_and_nation(pick(screen, "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to buy {}<%s - Nationality(e.g.Basque)>{} players.",
                                    "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to sign {}<%s - Nationality(e.g.Basque)>{} players.",
                                    "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to loan {}<%s - Nationality(e.g.Basque)>{} players.",
                                    "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to trial {}<%s - Nationality(e.g.Basque)>{} players."),
                               asking, SPAIN);
    case 27:
        return own ? player_and_club("<%s - Player Name(e.g.Rob Tallant)>'s release clause has been met, so {}<%s - Club Name(e.g.Chelsea)>{} must accept the offer.",
                                     person, *own)
                   : std::string();
    case 28:
        return own ? club_message("{}<%s - Club Name(e.g.Chelsea)>{} need the money and must accept the offer.", *own) : std::string();
    case 33: {
        // The lookup result is used as a club index. If it leads to no club, the text would have
        // nobody to name, so an empty string is returned.
        const std::int32_t other = service<CONTRACT_LOOKUP_CALLS>().find_accepted_contract_offer(person);
        const CLUB* offering = t.clubs.get(other);
        return offering ? player_and_club("<%s - Player Name(e.g.Rob Tallant)> has already accepted a contract offer from {}<%s - Club Name(e.g.Falkirk)>{}.",
                                          person, *offering)
                        : std::string();
    }
    case 34:
        return club_message("{}<%s - Club Name(e.g.Chelsea)>{} have no room for another member of staff in this role.", asking);
    case 35:
        return own ? club_message("{}<%s - Club Name(e.g.Chelsea)>{} have no room for another member of staff in this role.", *own) : std::string();
    case 36:
        return player_only("The deal for <%s - Player Name(e.g.Rob Tallant)> has been called off, and his reputation has suffered.", person);
    case 39:
        return "Players from Saudi Arabia are not allowed to play in other countries.";
    case 41:
        return club_message("{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to loan non-EU players.", asking);
    default:
        // Codes without a case of their own give an empty string.
        return {};
    }
}

// Kinds 1 and 2 report non-EU and foreign players in one complete sentence pair, while kind 3
// reports players over an age limit in two joined pieces. Any other kind gives an empty string.
std::string describe_selection_breach(const SQUAD_RULE& rule)
{
    char text[400] = {};
    const int n = rule.total;
    const int m = rule.allowed;
    if (rule.kind == 1 || rule.kind == 2) {
        // True selects the non-EU wording, false the foreign one.
        const bool eu = rule.kind == 1;
        // The order of these tests matters: a zero limit is dealt with first, so the later
        // branches can speak of a number allowed. With n = 4 and m = 3 every test fails and the
        // last branch reports 4 selected and only 3 allowed.
        if (n == 1 && m == 0)
            format_message(text, eu ? "You have selected a non-EU player in the squad. No non-EU players are allowed."
                                    : "You have selected a foreign player in the squad. No foreign players are allowed.");
        else if (m == 0)
            format_message(text, eu ? "You have selected <%d - Number 1(e.g.4)> non-EU players in the squad. No non-EU players are allowed."
                                    : "You have selected <%d - Number 1(e.g.4)> foreign players in the squad. No foreign players are allowed.",
                           n);
        else if (n == 1)
            format_message(text, eu ? "You have selected <%d - Number 1(e.g.4)> non-EU players in the squad. Only 1 non-EU player is allowed."
                                    : "You have selected <%d - Number 1(e.g.4)> foreign players in the squad. Only 1 foreign player is allowed.",
                           n);
        else if (m == 1)
            format_message(text, eu ? "You have selected <%d - Number 1(e.g.4)> non-EU players in the squad. Only one non-EU player are allowed."
                                    : "You have selected <%d - Number 1(e.g.4)> foreign players in the squad. Only one foreign player are allowed.",
                           n);
        else
            format_message(text,
                           eu ? "You have selected <%d - Number 1(e.g.4)> non-EU players in the squad. Only <%d - Number 2(e.g.3)> non-EU players are allowed."
                              : "You have selected <%d - Number 1(e.g.4)> foreign players in the squad. Only <%d - Number 2(e.g.3)> foreign players are allowed.",
                           n, m);
        return text;
    }
    if (rule.kind != 3) return {};
    // The singular wording has no placeholder for the count, so only the age limit is passed.
    if (n == 1) format_message(text, "You have selected a player who is over <%d - Number(e.g.21)> years old. ", int{rule.age_limit});
    else format_message(text, "You have selected <%d - Number(e.g.3)> players who are over <%d - Number(e.g.21)> years old. ", n, int{rule.age_limit});
    // The first sentence must be copied out here, because the same buffer is overwritten by the
    // second one. Its trailing space separates the two: n = 3, age limit 21 and m = 2 give "You
    // have selected 3 players who are over 21 years old. Only 2 players are allowed. "
    std::string result = text;
    if (m == 0) format_message(text, "No players over this age are allowed. ");
    else if (m == 1) format_message(text, "Only 1 player is allowed. ");
    else format_message(text, "Only <%d - Number(e.g.2)> players are allowed. ", m);
    return result + text;
}
