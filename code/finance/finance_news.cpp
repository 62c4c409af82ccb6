// The finance news items and their texts.
#include <cstdio>

#include "base/comp_text.h"
#include "base/random.h"
#include "base/langlib.h"
#include "code/finance/cash.h"
#include "code/finance/finance.h"
#include "code/finance/finance_internal.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"

using namespace finance_detail;

namespace {

// Passed to add_hot_word together with a club id, both in write and in the 6015 text, so the id
// beside it has to be a club's.
constexpr std::int32_t link_club = 2005;

// Turns a stored amount into display text in two steps: CASH converts it to a display amount, then
// format_money writes it. Both steps must get the same flags, here MONEY_COARSE_STEPS. The array
// reference keeps the size in the type, so sizeof gives 64 and a buffer of another size will not
// compile.
void money_text(std::int32_t amount, char (&out)[64])
{
    const CASH cash(amount);
    // A failed write leaves an empty string, so callers can pass the buffer on to a %s without a
    // test.
    if (!format_money(out, sizeof out, cash.get_display_amount(MONEY_COARSE_STEPS), MONEY_COARSE_STEPS)) out[0] = 0;
}

// Writes a format with the club's name in its grammar slots (each slot takes two attributes).
int write(COMP_TEXT& text, const CLUB* club, const char* format, const char* first = "", const char* second = "")
{
    char buffer[1024];
    const int attribute = club ? club->short_name_attribute : 100;
    const char* name = club ? club->short_name : "";
    int slots = 0;
    // Counting opening braces tells the two sorts of format apart. A format with "{}<%s>{}" has
    // two slots and names the club; one with only a money value has none.
    for (const char* p = format; *p; ++p)
        if (*p == '{') ++slots;
    // Formats that name the club take the name first; the others take their values.
    if (slots >= 2 && club) {
        // The arguments must come in this order: the attributes for the braces first, then the
        // name, then the values. "New Board take control of {}<%s>{}" takes attribute, attribute,
        // name. A new format that puts a money value before the club's name would get the two
        // texts swapped.
        if (slots >= 4) format_message(buffer, sizeof buffer, format, attribute, attribute, attribute, attribute, name, first);
        else format_message(buffer, sizeof buffer, format, attribute, attribute, name, first, second);
    } else {
        // Without slots the attributes and the name must be left out, or the first %s would be
        // filled from the wrong argument. Callers pass a null club for these texts.
        format_message(buffer, sizeof buffer, format, first, second);
    }
    // The result of set_text is kept because it is what the caller gets back; adding the link
    // afterwards doesn't change it.
    const int result = text.set_text(buffer);
    if (club && slots >= 2) text.add_hot_word(name, link_club, club->id);
    return result;
}

// The value is a long because the formats use %ld; a format given to this helper needs exactly one
// such field and no braces.
int write_number(COMP_TEXT& text, const char* format, long value)
{
    char buffer[512];
    format_message(buffer, sizeof buffer, format, value);
    return text.set_text(buffer);
}

// Fills one "{}<%s>{}" group with a name that isn't the item's club, such as a stadium or a
// competition. The same attribute goes to both braces, and no link is added.
int write_named(COMP_TEXT& text, const char* format, const char* name, int attribute)
{
    char buffer[512];
    format_message(buffer, sizeof buffer, format, attribute, attribute, name);
    return text.set_text(buffer);
}

}  // namespace

// Stores the fields in the order get_finance_news_text reads them back: club id, amount, funds,
// kind. The add functions here all put the club id in field 0, and changing an order means
// changing the matching case below too.
void FINANCE::add_funds_news(const CLUB* club, std::int32_t amount, std::int32_t funds, int kind)
{
    if (!club || club->professional_status == 3) return;
    // The last argument is true for kinds 2 and 7, the same two kinds whose headlines name the
    // club.
    news(6009, club, {club->id, amount, funds, kind}, kind == 2 || kind == 7);
}
void FINANCE::add_stand_closed_news(const CLUB* club, std::int32_t places, int seats_flag)
{
    // The stadium id is stored beside the club's, so the text looks up the ground the closure
    // happened at even if the club has another one by the time it is read.
    if (club) news(6010, club, {club->id, club->stadium, places, seats_flag});
}
void FINANCE::add_crisis_news(const CLUB* club)
{
    // The variant is drawn once, when the item is made, and stored. Headline and body are built in
    // separate calls, so drawing it there could pair one headline with the other body.
    if (club) news(6011, club, {club->id, random_number(2)});
}
void FINANCE::add_dividend_news(const CLUB* club, std::int32_t amount)
{
    // The text reads back only the amount; finance_class is stored as field 2 but plays no part in
    // the wording.
    if (club) news(6012, club, {club->id, amount, club->finance_class});
}
// What value holds depends on kind: a number of places for 1 to 3 and a stadium id for 4 to 6. The
// texts of kinds 7 and 8 don't use it, and the season review passes -1 with kind 8.
void FINANCE::add_stadium_news(const CLUB* club, std::int32_t value, int kind)
{
    if (club) news(6013, club, {club->id, value, kind});
}
void FINANCE::add_receivers_appeased_news(std::int32_t club_id)
{
    // This one takes an id and looks the club up itself; an id without a club adds no item.
    if (const CLUB* club = db().clubs.get(club_id)) news(6019, club, {club_id});
}
void FINANCE::add_competition_expansion_news(std::int32_t club_id, std::int32_t competition_id, int flag)
{
    if (const CLUB* club = db().clubs.get(club_id)) news(6016, club, {club_id, competition_id, flag});
}
// The area decides whether the text speaks of the ground or of the training facilities, and the
// variant gives the reason. The season review sends area 2 for ground works and 8 for training.
void FINANCE::add_plans_refused_news(const CLUB* club, int area, int variant)
{
    if (club) news(6024, club, {club->id, area, variant});
}

// Builds one of two texts from an item: the headline when flag is 0, the full story otherwise. The
// type picks the case and the stored fields fill it in, with names looked up anew at each call.
// The result is that of set_text, or 0 with text left untouched when the type or its kind is
// unknown.
int get_finance_news_text(const NEWS_ITEM& item, int flag, COMP_TEXT& text)
{
    // The lookup may find nothing, so club can be null in every case below.
    const CLUB* club = db().clubs.get(item.get_field(0));
    char a[64], f[64];
    switch (item.type_id) {
    case 6009: {
        const int kind = item.get_field(3);
        const std::int32_t amount = item.get_field(1), funds = item.get_field(2);
        money_text(amount, a);
        money_text(funds, f);
        const std::int64_t R = club ? club->reputation : 0;
        // Whether the funds count as real spending money depends on the club's standing: they must
        // exceed 0.025 times the square of its reputation. A reputation of 4000 gives 16,000,000 *
        // 0.025 = 400,000, so funds of 300,000 are not plenty there, while at a reputation of 2000
        // the bar is 100,000 and they are.
        const bool plenty = trunc_of(0.025 * static_cast<double>(R * R)) < funds;
        if (flag == 0) {
            switch (kind) {
            case 1: return text.set_text("Transfer funds made available");
            case 2: return write(text, club, "New Board take control of {}<%s - Club (eg. Everton)>{}");
            // Kinds 3 and 4 share a headline, but their stories differ: 3 speaks of debts paid and
            // 4 of running costs.
            case 3:
            case 4: return write(text, nullptr, "<%s - Cash Amount (eg. $2 million)> Cash Injection", a);
            case 5: return text.set_text("Share issue announced");
            case 6: return text.set_text("New sponsorship deal announced");
            case 7: return write(text, club, "{}<%s - Club (eg. Everton)>{} become a PLC");
            default: return 0;
            }
        }
        switch (kind) {
        case 1:
            if (plenty) {
                // A small club can pass the plenty test with very little. At a reputation of 1000
                // the bar is 25,000, so funds of 40,000 reach this line and are called a very
                // small amount instead of being quoted.
                if (funds < 50001)
                    return write(text, nullptr,
                                 "The board has injected <%s - Cash Amount (eg. \xA3" "2 million)>.\n\nUnfortunately there is a only a very small amount of money available for new players.",
                                 a);
                return write(text, nullptr,
                             "The board has injected <%s - Cash Amount (eg. \xA3" "2 million)>.\n\nThere is now <%s - Cash amount (eg. \xA3" "50)> available to buy new players.",
                             a, f);
            }
            // Funds below the bar are not quoted. Negative funds end up here as well, since the
            // bar is at least 0, and get the wording that there is no money at all.
            if (funds < 0)
                return write(text, nullptr,
                             "The board has injected <%s - Cash Amount (eg. \xA3" "2 million)> into the club accounts.\n\nUnfortunately there is still no money available to buy new players.",
                             a);
            return write(text, nullptr,
                         "The board has injected <%s - Cash Amount (eg. \xA3" "2 million)> into the club.\n\nUnfortunately there is a only a very small amount of money available with which to buy new players.",
                         a);
        case 2:
            // The figure shown here is the funds, not the amount: f goes in where the other
            // takeover text uses a. Funds of exactly 50,000 fall through to the debt texts.
            if (funds > 50000 && plenty)
                return write(text, club,
                             "A new board of directors has assumed control of {}<%s - Club (eg. Everton)>{}, the club's debts have been cleared and <%s - Cash Amount (eg. \xA3" "2 million)> made available for purchasing new players.",
                             f);
            // Up to 50,000 the cleared debt is too small to quote, so the text speaks of a deal
            // with the creditors and takes no value.
            if (amount < 50001)
                return write(text, club,
                             "A new board of directors has assumed control of {}<%s - Club (eg. Everton)>{}.\n\nThey have agreed a financial package with the creditors to keep the club from falling into receivership.");
            return write(text, club,
                         "A new board of directors has assumed control of {}<%s - Club (eg. Everton)>{} with <%s - Cash Amount (eg. $2 million)> of the club's debts being cleared to keep the club from falling into receivership.",
                         a);
        case 3:
            return write(text, nullptr,
                         "The board paid <%s - Cash Amount (eg. $2 million)> of the clubs debts to keep the club from falling into receivership.",
                         a);
        case 4:
            return write(text, nullptr,
                         "The board has injected <%s - Cash Amount (eg. \xA3" "2 million)> to help with the club's running costs.", a);
        case 5:
            return write(text, nullptr,
                         "The club has generated <%s - Cash Amount (eg. \xA3" "2 million)> in extra funds through issuing new shares in the club.",
                         a);
        case 6:
            return write(text, nullptr,
                         "A new sponsorship deal has been announced which will inject an extra <%s - Cash Amount (eg. \xA3" "2 million)> into the club's coffers.",
                         a);
        case 7:
            return write(text, club,
                         "{}<%s - Club (eg. Everton)>{} have become a public limited company after a deal was agreed to restructure the club's finances and float the shares on the stock market.");
        default: return 0;
        }
    }
    case 6010: {
        const int seats_flag = item.get_field(3);
        // The headline needs only the flag, so the stadium is looked up after it.
        if (flag == 0) return text.set_text(seats_flag == 1 ? "Stand closed" : "Terracing closed due to lack of maintainance");
        const STADIUM* stadium = db().stadiums.get(item.get_field(1));
        // The seated text quotes the places lost, from field 2, and is chosen only while the
        // ground still has seats.
        if (seats_flag == 1 && stadium && stadium->seated_capacity > 0)
            return write_number(text,
                                "The Health and Safety Inspector has closed part of the west stand, reducing the seating capacity by <%ld - Number of seats>.",
                                item.get_field(2));
        // Reached when the seated capacity has dropped to 0, and also when the stadium can't be
        // found.
        if (seats_flag == 1)
            return text.set_text(
                "The Health and Safety Inspector has closed the north stand. There are no longer any seats remaining in the stadium.");
        // Here the figure is the ground's capacity at the moment the text is built, not the stored
        // number of places, so it changes if the ground changes later.
        return write_number(text,
                            "The Health and Safety Inspector has closed the part of the east terrace, reducing the stadium capacity to <%ld - Number of seats>.",
                            stadium ? stadium->capacity : 0);
    }
    case 6011: {
        const int variant = item.get_field(1);
        if (flag == 0) return text.set_text(variant == 0 ? "Club in financial crisis" : "Receivers called in");
        // Variant 0 is the emergency meeting; any other value gives the receivers, in the headline
        // as well as here.
        if (variant == 0)
            return write(text, club,
                         "The {}<%s - Club Name (eg.Everton)>{} board have called an emergency board meeting to address the club's financial crisis.\n\nYou are no longer in a position to refuse reasonable transfer offers for any squad member.");
        return write(text, club,
                     "Receivers have been appointed to deal with the financial problems at {}<%s - Club Name (eg.Everton)>{}.\n\nYou are no longer in a position to refuse reasonable transfer offers for any squad member.");
    }
    case 6012:
        if (flag == 0) return text.set_text("Shareholders dividend payout");
        money_text(item.get_field(1), a);
        return write(text, nullptr,
                     "The board have announced dividends totalling <%s - Amount (eg.4 million)> will be paid to shareholders.", a);
    case 6013: {
        const int kind = item.get_field(2);
        const std::int32_t value = item.get_field(1);
        // This lookup runs for every kind, though value is a seat count for kinds 1 to 3. Whatever
        // it finds then is not used; the stadium's name and attribute go into kinds 4 to 6 only.
        const STADIUM* stadium = db().stadiums.get(value);
        const char* stadium_name = stadium ? stadium->name : "";
        const int attribute = stadium ? stadium->name_attribute : 100;
        // Indexed by kind, with an empty entry for 0 so that no offset is needed. A new kind needs
        // an entry here, a larger array and a wider range check.
        static const char* const titles[9] = {"", "Stadium expansion plans announced", "Stadium expansion plans announced",
                                              "Stadium expansion plans announced", "Stadium purchase announced",
                                              "Shock stadium sale announced", "Undersoil heating installed",
                                              "Stadium Facilities reduced", "Training facility upgraded"};
        // Must come before the table is read, as kind is a stored field and would otherwise index
        // past either end.
        if (kind < 1 || kind > 8) return 0;
        if (flag == 0) return text.set_text(titles[kind]);
        switch (kind) {
        case 1: return write_number(text, "The board have announced plans to enlarge the stadium by <%ld - Number> seats.", value);
        case 2:
            return write_number(text,
                                "The board have announced plans to increase the standing area within the ground to hold another <%ld - Number> supporters.",
                                value);
        case 3: return write_number(text, "The board have announced plans to install <%ld - Number> seats within the stadium.", value);
        case 4:
            return write_named(text,
                               "The board have announced plans to purchase {}<%s - Stadium Name (eg. Goldstone)>{} in order to ensure the long term stability of the club.",
                               stadium_name, attribute);
        case 5:
            return write_named(text,
                               "The board are sad to announce plans to sell {}<%s - Stadium Name (eg. Goldstone)>{}. This is the only way which could be found to stabilise the clubs financial state.",
                               stadium_name, attribute);
        case 6:
            return write_named(text,
                               "The board have announced plans to install undersoil heating in the {}<%s - Stadium Name (eg. Goldstone)>{}. This will ensure that our fixture schedule isn't affected by adverse weather conditions.",
                               stadium_name, attribute);
        case 7:
            return text.set_text(
                "The pitch's undersoil heating has failed and the board have decided that repairing it would be an unnecassary expense.");
        // The range check leaves kind 8 as the only one that gets here.
        default:
            return text.set_text("The board have announced that the planned expansion to the club's training facilities has been completed.");
        }
    }
    case 6015: {
        if (flag == 0) return text.set_text("Club relocation plans completed");
        // This item keeps its stadium in field 2, where the closure item has it in field 1.
        const STADIUM* stadium = db().stadiums.get(item.get_field(2));
        char buffer[1024];
        const int attribute = club ? club->short_name_attribute : 100;
        const int stadium_attribute = stadium ? stadium->name_attribute : 100;
        // Formatted here instead of through write because the two names need different attributes.
        // The four braces take the club's attribute twice and then the stadium's twice, followed
        // by the two names in the order they appear.
        format_message(buffer, sizeof buffer,
                       "The {}<%s - Club Name (eg.Brighton & Hove Albion)>{} board are proud to announce the club's move to its new stadium at {}<%s - Stadium Name (eg. Falmer>{}. We expect the new stadium to cause a surge of support and interest from the local community.",
                       attribute, attribute, stadium_attribute, stadium_attribute, club ? club->short_name : "",
                       stadium ? stadium->name : "");
        const int result = text.set_text(buffer);
        if (club) text.add_hot_word(club->short_name, link_club, club->id);
        return result;
    }
    case 6016: {
        if (flag == 0) return text.set_text("Stadium expansion plans announced");
        const CLUB_COMP* comp = db().comps.get(item.get_field(1));
        const int works = item.get_field(2);
        // Only 0 and 1 have a story; any other value gives an empty text, although the headline
        // above has been given for it.
        if (works != 0 && works != 1) return text.set_text("");
        return write_named(text,
                           works == 0 ? "The board have announced plans to redevelop the stadium to allow entry into the {}<%s - Competition (eg. Premier Division)>{}."
                                      : "The board have announced plans to enlarge the stadium to allow entry into the {}<%s - Competition (eg. Premier Division)>{}.",
                           comp ? comp->name : "", comp ? comp->name_attribute : 100);
    }
    case 6019:
        if (flag == 0) return text.set_text("Receivers appeased");
        return write(text, club,
                     "{}<%s - Club Name (eg. Everton)>{s} bankers have announced that the club is now in a position to refuse and negotiate transfer offers again.");
    case 6024: {
        const int area = item.get_field(1), variant = item.get_field(2);
        // Areas 1, 2, 3, 4 and 6 are the ground; all others are treated as training. The review's
        // area 8 with variant 2 therefore gives the training text, and the variant is ignored.
        if (area != 1 && area != 2 && area != 3 && area != 4 && area != 6) {
            if (flag == 0) return text.set_text("Training ground improvements cancelled");
            return text.set_text("The plans to improve the club's training facilities have been cancelled due to lack of funds.");
        }
        if (flag == 0)
            return text.set_text(variant == 0   ? "Stadium Expansion plans shelved"
                                 : variant == 1 ? "Stadium Expansion cancelled"
                                                : "Local council blocks planning permission");
        // Variants 0 and 1 differ in the headline only and share this story about funding. Any
        // other variant blames the council.
        if (variant == 0 || variant == 1)
            return text.set_text("The club have announced that the planned ground expansion has been put on hold because of lack of funding.");
        return text.set_text(
            "Due to strong local opposition the local council have denied the club planning permission for the proposed ground improvements.");
    }
    default: return 0;
    }
}
