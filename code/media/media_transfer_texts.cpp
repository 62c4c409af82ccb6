// The words of the stories about a completed move: the signing celebrated at the buying club (3045) and the
// unrest among the selling club's players (3044).
#include <cstdio>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "code/database/player_description.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/database/records/place_records.h"
#include "code/media/media.h"
#include "code/media/media_compose.h"
#include "code/media/media_texts.h"
#include "code/news/news_item.h"
#include "code/news/news_story_names.h"
#include "code/news/news_text.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"

namespace {

using news_text::FIELDS;
using news_text::NAME;
using press::compose;
using press::SLOT;
using story_text::PERSON_NAME_TEXT;

// Keeps the name's grammar value beside its text. The slots for people, the stadium and the
// position are built from text alone.
SLOT club_slot(const NAME& name) { return {name.text, name.grammar}; }

// Links the long and the short form of the club's name to the same id. The return value is that of
// the last word added; without a club, or with both names empty, the result passed in comes back
// unchanged, which lets calls be chained.
int add_club_words(COMP_TEXT& text, const CLUB* c, std::int32_t id, int result)
{
    if (!c) return result;
    const NAME full = news_text::club_long(c), brief = news_text::club_short(c);
    if (full.text[0]) result = text.add_hot_word(full.text, link_club, id);
    if (brief.text[0]) result = text.add_hot_word(brief.text, link_club, id);
    return result;
}

// Links the names that are confirmed and not empty, and passes the earlier result through when
// none qualifies. The link target is the person id kept in the name itself, so the caller needs no
// item field here.
int add_person_words(COMP_TEXT& text, std::initializer_list<const PERSON_NAME_TEXT*> names, int result)
{
    for (const PERSON_NAME_TEXT* name : names)
        if (name->confirmed && name->text[0]) result = text.add_hot_word(name->text, link_person, name->person);
    return result;
}

}  // namespace

// Mode 0 writes the headline, any other mode the body. Field 9 picks the voice: 1 is the fans'
// story, 2 the one in which a player of the club speaks. Returns what the last hot word added
// gave, or 1 when no name could be linked.
int MEDIA::get_signing_celebration_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const CLUB* c = news_text::club(f[4]);
    const NAME club_long = news_text::club_long(c), club_short = news_text::club_short(c);
    const int kind = f[9];
    const bool spoken = kind == 2;
    // In a spoken story the speaker's name block starts at field 11 and pushes the rest back by
    // four. So the big flag is field 15 and the manager starts at 16; otherwise they are at 11 and
    // 12.
    const int after = spoken ? 15 : 11;
    const bool big = f[after] == 1;
    const bool coin = f[5] == 1;
    // The headline asks for name form 5 and the body for form 1, matching the templates' examples,
    // Trellis against Dennis Trellis.
    const PERSON_NAME_TEXT player = story_text::person(f, 0, mode == 0 ? 5 : 1);
    PERSON_NAME_TEXT spokesman;
    // Field 11 is a person only in a spoken story. Without the first test the big flag of a fans'
    // story would be read as a person id.
    if (spoken && f[11] >= 0) spokesman = story_text::person(f, 11, mode == 0 ? 5 : 1);
    const PERSON_NAME_TEXT manager = story_text::person(f, after + 1, 1);
    char stadium[64] = {};
    // The precision limits the read to the size of the record's name array, so a name that fills
    // it without a terminating zero is not read past its end. Without a club or a stadium the text
    // stays empty.
    if (const STADIUM* s = c ? news_text::stadium(c->stadium) : nullptr)
        std::snprintf(stadium, sizeof stadium, "%.*s", static_cast<int>(sizeof s->name), s->name);
    char position[100] = {};
    get_position_description(f[8], position, sizeof position, 0);
    char outlet[200] = {};
    // The returned value serves as the outlet's grammar and travels in its slot, for the {An} tag
    // written before the outlet.
    const int outlet_gender = get_outlet_words(service<HUMAN_MANAGER_SERVICES>().current_human_manager(), c, f[6], f[7], outlet, sizeof outlet);
    // Each list handed to compose below holds one slot per name placeholder, in the order of the
    // template; the {} tags get no slot of their own. When a sentence is reworded, its list must
    // be reordered with it.
    const SLOT CL = club_slot(club_long), CS = club_slot(club_short), P{player.text}, S{spokesman.text}, M{manager.text},
               ST{stadium}, POS{position}, O{outlet, outlet_gender};
    char out[news_text::text_size] = {};
    if (mode == 0) {
        // Kind 1 has to be tested first: there field 11 is the big flag, and its value 0 or 1
        // would pass the test for a speaker below.
        if (kind == 1) compose(out, sizeof out, "Fans celebrate <%s - Player Name (eg. Trellis)> signing", {P});
        else if (f[11] >= 0)
            compose(out, sizeof out, "<%s - Player Name (eg. Trellis)> celebrates <%s - Player Name (eg. Trellis)> signing", {S, P});
        else compose(out, sizeof out, "Players celebrate <%s - Player Name (eg. Trellis)> signing", {P});
    } else if (kind == 1) {
        // For the fans the big flag outranks the coin: with big set the coin changes nothing, so
        // two flags yield three texts.
        if (big)
            compose(out, sizeof out, "{}<%s - Club Name (eg. Everton)>{} fans gathered outside the ground as their boss <%s - Manager Name (eg. Terry Wexford)> confirmed the transfer of <%s - Player Name (eg. Dennis Trellis)>.\n\nA spokesman for the supporters said that big-name signings like this one show that the club's ambition goes on.",
                    {CL, M, P});
        else if (coin)
            compose(out, sizeof out, "As {}<%s - Club Name (eg. Everton)>{} boss <%s - Manager Name (eg. Terry Wexford)> completed the transfer of <%s - position (eg. striker)> <%s - Player Name (eg. Dennis Trellis)>, delighted fans gathered outside the ground to rejoice.\n\nThe {}<%s - Club Name (eg. Everton)>{} supporters believe he is just what the side needs.",
                    {CL, M, POS, P, CS});
        else
            compose(out, sizeof out, "{}<%s - Club Name (eg. Everton)>{}'s acquisition of <%s - position (eg. striker)> <%s - Player Name (eg. Dennis Trellis)> has been greeted with jubilation by the club's fans.\n\n{An}<%s - media type eg Italian paper>{} indicated that the transfer is a statement of intent by <%s - Manager Name (eg. Terry Wexford)> that {}<%s - Club Name (eg. Everton)>{} are out to challenge for the major trophies.",
                    {CL, POS, P, O, M, CS});
    } else if (big) {
        // Here the coin also matters for a big signing, so the two flags yield four texts. The
        // speaker comes before the new player in both of the big ones.
        if (coin)
            compose(out, sizeof out, "{}<%s - Club Name (eg. Everton)>{} player <%s - Player Name (eg. Dennis Trellis)> has said that everyone at <%s - stadium> is thrilled that <%s - Player Name (eg. Dennis Trellis)> is joining them.",
                    {CL, S, ST, P});
        else
            compose(out, sizeof out, "{}<%s - Club Name (eg. Everton)>{} player <%s - Player Name (eg. Dennis Trellis)> has said that everyone at <%s - stadium> is pleased that <%s - Player Name (eg. Dennis Trellis)> is joining them.\n\nThe signing reinforces {}<%s - Club Name (eg. Everton)>{}'s position as one of the country's leading clubs.",
                    {CL, S, ST, P, CS});
    } else if (coin) {
        // The new player is named first and the speaker second, the reverse of the two texts
        // above. Swapping them would put the quote into the mouth of the man just signed.
        compose(out, sizeof out, "The {}<%s - Club Name (eg. Everton)>{} players are relishing the competition for places that the signing of <%s - Player Name (eg. Dennis Trellis)> will spark at <%s - stadium>.\n\n<%s - Player Name (eg. Dennis Trellis)> stressed that the signing moves {}<%s - Club Name (eg. Everton)>{} to a new level and that the players accept the extra pressure that comes with it.",
                {CL, P, ST, S, CS});
    } else {
        // Again the new player precedes the speaker, who heralds the new era.
        compose(out, sizeof out, "{}<%s - Club Name (eg. Everton)>{}'s acquisition of <%s - Player Name (eg. Dennis Trellis)> has prompted <%s - Player Name (eg. Dennis Trellis)> to herald a new and exciting era for the club.",
                {CL, P, S});
    }
    // The text is set before its links are added. Result starts at 1, so a story without a
    // linkable name still returns 1. The manager gets no link, although the fans' texts name him.
    text.set_text(out);
    int result = add_club_words(text, c, f[4], 1);
    return add_person_words(text, {&spokesman, &player}, result);
}

// Mode 0 writes the headline, any other mode the body. The item holds three name blocks of four
// fields, the manager from 0, the unhappy team-mate from 4 and the sold player from 8, followed by
// the seller in 12, the buyer in 13 and the variant in 14.
int MEDIA::get_sale_unrest_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const CLUB* seller = news_text::club(f[12]);
    const CLUB* buyer = news_text::club(f[13]);
    const NAME s_long = news_text::club_long(seller), s_short = news_text::club_short(seller);
    const NAME b_long = news_text::club_long(buyer), b_short = news_text::club_short(buyer);
    // Both forms are read whatever the mode, because the bodies differ: variant 1 uses form 1 of
    // the manager's name and variant 2 form 5.
    const PERSON_NAME_TEXT manager = story_text::person(f, 0, 1), manager_short = story_text::person(f, 0, 5);
    const PERSON_NAME_TEXT mate = story_text::person(f, 4, mode == 0 ? 5 : 1);
    const PERSON_NAME_TEXT sold = story_text::person(f, 8, mode == 0 ? 5 : 1);
    const SLOT SL = club_slot(s_long), SS = club_slot(s_short), BL = club_slot(b_long), BS = club_slot(b_short), M{manager.text},
               MS{manager_short.text}, T{mate.text}, P{sold.text};
    const int variant = f[14];
    char out[news_text::text_size] = {};
    if (mode == 0) {
        // Variants 0 and 1 name no team-mate in their bodies, so their headline leaves him out
        // too. From 2 on he is the one who worries.
        if (variant <= 1) compose(out, sizeof out, "<%s - Player Name (eg. Trellis)> sale causes unrest", {P});
        else compose(out, sizeof out, "<%s - Player Name (eg. Trellis)> worried by <%s - Player Name (eg. Trellis)> sale", {T, P});
    } else {
        switch (variant) {
        case 0:
            compose(out, sizeof out, "Several {}<%s - Club Name (eg. Everton)>{} players declined to comment on the transfer of <%s - Player Name (eg. Dennis Trellis)> to {}<%s - Club Name (eg. Everton)>{}.\n\nTheir silence is being read as unwillingness to voice in public their dissent at the sale of one of their most valuable players.",
                    {SL, P, BS});
            break;
        case 1:
            // The buyer stands before the seller here, because the unsettled players of the
            // selling club close the sentence.
            compose(out, sizeof out, "<%s - Manager Name (eg. Terry Wexford)>{s} decision to let <%s - Player Name (eg. Dennis Trellis)> move to {}<%s - Club Name (eg. Everton)>{} has sparked rumours of discontent among the remaining {}<%s - Club Name (eg. Everton)>{} players.",
                    {M, P, BL, SS});
            break;
        case 2:
            // The order is buyer, seller, sold player, team-mate, manager. The sold player comes
            // before the team-mate, who is the one speaking.
            compose(out, sizeof out, "{}<%s - Club Name (eg. Everton)>{}'s acquisition of {}<%s - Club Name (eg. Everton)>{} star <%s - Player Name (eg. Dennis Trellis)> has prompted his former colleague <%s - Player Name (eg. Dennis Trellis)> to announce in public his unhappiness at <%s - Manager Name (eg. Wexford)>{s} decision to let one of his best players go.",
                    {BL, SL, P, T, MS});
            break;
        default:
            // Takes variant 3 and every value not listed above, so a body is written whatever the
            // item holds. The team-mate comes before the sold player, the opposite of variant 2.
            compose(out, sizeof out, "Worried {}<%s - Club Name (eg. Everton)>{} star <%s - Player Name (eg. Dennis Trellis)> has told the press that he is unhappy that his former colleague <%s - Player Name (eg. Dennis Trellis)> was transferred to {}<%s - Club Name (eg. Everton)>{}.",
                    {SL, T, P, BS});
            break;
        }
    }
    text.set_text(out);
    // The result is threaded through the three calls, so the return value comes from the last name
    // that was linked. The manager is again left without a link.
    int result = add_club_words(text, seller, f[12], 1);
    result = add_club_words(text, buyer, f[13], result);
    return add_person_words(text, {&mate, &sold}, result);
}
