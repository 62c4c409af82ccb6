// The words of a transfer rumour (4028), made each time a human manager reads it: the headline by variant and
// player, the opening by variant, club, money and the outlet's nation, the rivals named, and the manager's
// reply, to him in the second person and to everyone else in the third.
#include <cstdio>
#include <cstring>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "code/database/names/adjectives.h"
#include "code/database/player_description.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/database/records/place_records.h"
#include "code/media/media.h"
#include "code/media/media_compose.h"
#include "code/media/media_internal.h"
#include "code/media/media_texts.h"
#include "code/news/news_item.h"
#include "code/news/news_story_names.h"
#include "code/news/news_text.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"

namespace {

using news_text::FIELDS;
using news_text::NAME;
using press::compose;
using press::SLOT;
using story_text::PERSON_NAME_TEXT;

// Nationality adjective forms: the media, a radio station.
constexpr std::int8_t form_media = 28;
constexpr std::int8_t form_radio = 24;
// Fixes the size of the name arrays, and the clamp in read_rumour keeps count within it.
// write_rivals has a list for two to five clubs, so a higher limit also needs another list,
// another slot and another stored club field.
constexpr int most_clubs = 5;

// What the item holds, read once, and the words worked out from it for the reader.
struct RUMOUR_VIEW {
    // Kept beside the derived values because the headline picks its wording from f[0], and the
    // links take their club ids from f[4] and f[16] onwards.
    FIELDS f{};
    int variant = 0, reply = 0, count = 0;
    // local, listed and own change the wording only: local is about the reader and the outlet's
    // nation, listed comes from field 14, and own is true when the reader is the manager stored in
    // field 10.
    bool has_club = false, money = false, local = true, listed = false, own = false;
    PERSON_NAME_TEXT player, player_short, manager;
    const CLUB* own_club = nullptr;
    NAME own_long, own_short;
    NAME club_long[most_clubs], club_short[most_clubs];
    // Stays null when the story has no outlet nation. The wording code tests this as well as local
    // before it speaks of a foreign outlet.
    const NATION* outlet_nation = nullptr;
    NAME nation_long, nation_short;
    char media_adjective[64] = {}, radio_adjective[64] = {};
    // Empty unless money is set, so a sentence may use the sum only in a branch that has tested
    // money.
    char cash[64] = {};
    char type[200] = {};
};

// The nation whose outlet carried the story: by the sum of fields 15, 10, 5, 4 and 0 modulo 6 (the sign
// kept), none without a club.
const NATION* outlet_nation_of(const FIELDS& f, const CLUB* own, const STAFF* player)
{
    // Returns before the sum is worked out, so a clubless player's story has no outlet nation
    // whatever the other fields hold.
    if (!own) return nullptr;
    const DATABASE_TABLES& t = database_tables();
    // The first term is widened so that the whole addition runs in 64 bits and large ids cannot
    // overflow it. With 2 clubs, manager 100, variant 1, club 40 and player 1000 the sum is 1143,
    // which leaves 3 and so looks to the player's nation.
    const std::int64_t sum = static_cast<std::int64_t>(f[15]) + f[10] + f[5] + f[4] + f[0];
    // The remainder of a negative sum is negative or zero, so it matches no case from 1 to 5 and
    // ends in the default, just as an exact multiple of 6 does.
    switch (sum % 6) {
    case 1:
    case 2: return t.nations.get(own->nation);
    case 3: {
        if (!player) return nullptr;
        const std::int32_t nation = player->nation;
        // Only here must the nation pass a threshold; the two club cases take the club's nation as
        // it is. Below 6000 the story has no outlet nation, with no fallback to another case.
        return press::nation_value(nation) >= 6000 ? t.nations.get(nation) : nullptr;
    }
    case 4:
    case 5: {
        // Field 16 is read only when the stored count is positive, because without a named club it
        // has no meaning.
        const CLUB* first = f[15] > 0 ? news_text::club(f[16]) : nullptr;
        return first ? t.nations.get(first->nation) : nullptr;
    }
    default: return nullptr;
    }
}

// The order of the steps matters: the own club and the player's name come before the outlet
// nation, which depends on both, and the outlet nation comes before the adjectives and the test of
// whether the reader is local.
RUMOUR_VIEW read_rumour(const NEWS_ITEM& item)
{
    RUMOUR_VIEW v;
    v.f = news_text::fields_of(item);
    const FIELDS& f = v.f;
    v.variant = f[5];
    v.reply = f[7];
    // A negative count becomes 0 and a count of 7 becomes 5. The loops here and in the link code,
    // and the list index in write_rivals, rely on this range.
    v.count = f[15] < 0 ? 0 : f[15] > most_clubs ? most_clubs : f[15];
    v.money = f[6] != 0;
    v.listed = f[14] != 0;
    v.player = story_text::person(f, 0, 1);
    // The short form serves the headline and the manager's reply, while the opening uses the full
    // one.
    v.player_short = story_text::person(f, 0, 5);
    v.manager = story_text::person(f, 10, 1);
    v.own_club = news_text::club(f[4]);
    v.has_club = v.own_club != nullptr;
    v.own_long = news_text::club_long(v.own_club);
    v.own_short = news_text::club_short(v.own_club);
    // Only the first count entries are filled; the rest keep their initial state, and the
    // sentences chosen by count do not name them.
    for (int i = 0; i < v.count; ++i) {
        const CLUB* k = news_text::club(f[16 + i]);
        v.club_long[i] = news_text::club_long(k);
        v.club_short[i] = news_text::club_short(k);
    }
    const STAFF* player = database_tables().staff.get(f[0]);
    // A player whose name is not confirmed is passed as null, so a remainder of 3 then gives no
    // outlet nation.
    v.outlet_nation = outlet_nation_of(f, v.own_club, v.player.confirmed ? player : nullptr);
    v.nation_long = news_text::nation_long(v.outlet_nation);
    v.nation_short = news_text::nation_short(v.outlet_nation);
    if (v.outlet_nation) {
        get_nationality_adjective(v.outlet_nation, v.media_adjective, sizeof v.media_adjective, form_media);
        get_nationality_adjective(v.outlet_nation, v.radio_adjective, sizeof v.radio_adjective, form_radio);
    }
    const STAFF* reader = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    if (reader && v.outlet_nation) {
        const CLUB* reader_club = news_text::club(reader->club);
        const std::int32_t nation = v.outlet_nation->id;
        // The nation of the reader's club decides, and his own nationality counts only when he has
        // no club. A foreigner managing in the outlet's nation is therefore local to it.
        v.local = reader_club ? reader_club->nation == nation : reader->nation == nation;
    } else {
        // Reached with no reader or no outlet nation. With no reader, local is false and a story
        // that has an outlet nation takes the foreign wording; with no outlet nation the value has
        // no effect on the words.
        v.local = reader != nullptr;
    }
    // The test for a non-negative id keeps a story stored without a manager from matching a
    // reader.
    v.own = reader && f[10] >= 0 && reader->id == f[10];
    if (v.money) {
        const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
        // The stored amount goes through the display conversion first, so the text shows the
        // converted figure and not the raw field.
        finance.format_money(v.cash, sizeof v.cash, finance.get_display_amount(f[6], 0), 6);
    }
    // The player type: the position word, or the style phrase of his positions and strengths when one applies.
    const int positions = static_cast<std::int16_t>(f[9]);
    const int grammar = get_position_description(positions, v.type, sizeof v.type, 0);
    // Must follow the position description: it works on the same buffer and takes the grammar
    // value that call returned.
    get_player_style_description(f[0], positions, f[8], v.type, sizeof v.type, grammar);
    return v;
}

// Carries the grammar along with the text. Slots for people, money and the player type are built
// from text alone.
SLOT club_slot(const NAME& name) { return {name.text, name.grammar}; }

void write_headline(const RUMOUR_VIEW& v, char* out, std::size_t size)
{
    const SLOT P{v.player_short.text}, K = club_slot(v.club_short[0]);
    // The player's id picks between the wordings, not a random draw, so the headline stays the
    // same although the text is made again at each reading.
    if (v.variant == rumour_wants_move) {
        if (!v.has_club) compose(out, size, "<%s - Player Name (eg. Trellis)> eyes {}<%s - Club Name (eg. Everton)>{} move", {P, K});
        else if (v.f[0] % 2 == 0) compose(out, size, "<%s - Player Name (eg. Trellis)> unsettled", {P});
        else compose(out, size, "<%s - Player Name (eg. Trellis)> fuels transfer talk", {P});
        return;
    }
    // Player 3001 leaves 1 and gets the rumour headline; player 3002 leaves 2 and gets the one
    // that names a club.
    switch (v.f[0] % 3) {
    case 0: compose(out, size, "<%s - Player Name (eg. Trellis)> transfer speculation", {P}); break;
    case 1:
        compose(out, size, v.count > 1 ? "<%s - Player Name (eg. Trellis)> rumours" : "<%s - Player Name (eg. Trellis)> rumour", {P});
        break;
    default:
        // The report sorts the clubs by reputation before storing them, so the club said to lead
        // the chase is the most reputable of those named.
        if (v.count > 1) compose(out, size, "{}<%s - Club Name (eg. Everton)>{} lead chase for <%s - Player Name (eg. Trellis)>", {K, P});
        else compose(out, size, "<%s - Player Name (eg. Trellis)> linked with {}<%s - Club Name (eg. Everton)>{}", {P, K});
        break;
    }
}

void write_opening(const RUMOUR_VIEW& v, char* out, std::size_t size)
{
    // K is the first interested club and O the player's own. Each slot list below follows the
    // order of the placeholders in its sentence, so moving a name within a sentence means moving
    // its slot too.
    const SLOT P{v.player.text}, K = club_slot(v.club_long[0]), O = club_slot(v.own_long), M{v.cash}, T{v.type};
    const bool abroad = !v.local && v.outlet_nation;
    switch (v.variant) {
    case 1:
        // Each variant splits the same way: club and money names the sum, club without money
        // speaks of a free or plain move, and a player without a club gets a sentence with no
        // selling club.
        if (v.has_club && v.money) {
            if (abroad)
                compose(out, size, "The <%s - nationality eg English> media suggest that {}<%s - Club Name (eg. Everton)>{} may be on the verge of signing {}<%s - Club Name (eg. Everton)>{}'s <%s - Player Name (eg. Dennis Trellis)> in a deal worth <%s - money>.",
                        {{v.media_adjective}, K, O, P, M});
            else
                compose(out, size, "Newspaper reports suggest that {}<%s - Club Name (eg. Everton)>{} may be on the verge of signing {}<%s - Club Name (eg. Everton)>{}'s <%s - Player Name (eg. Dennis Trellis)> in a deal worth <%s - money>.",
                        {K, O, P, M});
        } else if (v.has_club) {
            if (abroad)
                compose(out, size, "Newspaper reports in {}<%s - nation (eg. England)>{} suggest that {}<%s - Club Name (eg. Everton)>{} may sign {}<%s - Club Name (eg. Everton)>{}'s <%s - Player Name (eg. Dennis Trellis)> on a free transfer.",
                        {club_slot(v.nation_short), K, O, P});
            else
                compose(out, size, "Newspaper reports suggest that {}<%s - Club Name (eg. Everton)>{} may sign {}<%s - Club Name (eg. Everton)>{}'s <%s - Player Name (eg. Dennis Trellis)> on a free transfer.",
                        {K, O, P});
        } else if (abroad && !v.money) {
            compose(out, size, "Newspaper reports in {}<%s - nation (eg. England)>{} suggest that {}<%s - Club Name (eg. Everton)>{} may sign <%s - Player Name (eg. Dennis Trellis)>.",
                    {club_slot(v.nation_long), K, P});
        } else {
            // Names neither a selling club nor a sum, so money stored for a clubless player is not
            // shown.
            compose(out, size, "Newspaper reports suggest that {}<%s - Club Name (eg. Everton)>{} may be on the verge of signing <%s - Player Name (eg. Dennis Trellis)>.",
                    {K, P});
        }
        break;
    // The only opening that uses the player type. Without money the move waits for the end of his
    // contract.
    case rumour_wants_move:
        if (v.has_club && v.money)
            compose(out, size, "{}<%s - Club Name (eg. Everton)>{}'s <%s - player type (eg. goalscoring striker)> <%s - Player Name (eg. Dennis Trellis)> has revealed that he wants a move to {}<%s - Club Name (eg. Everton)>{} in a deal worth <%s - money>, according to a news agency.",
                    {O, T, P, K, M});
        else if (v.has_club)
            compose(out, size, "{}<%s - Club Name (eg. Everton)>{}'s <%s - player type (eg. goalscoring striker)> <%s - Player Name (eg. Dennis Trellis)> has revealed that he wants to move to {}<%s - Club Name (eg. Everton)>{} when his contract expires.",
                    {O, T, P, K});
        else
            compose(out, size, "<%s - Player Name (eg. Dennis Trellis)> has revealed that he is interested in joining {}<%s - Club Name (eg. Everton)>{}.", {P, K});
        break;
    case 0:
        if (v.has_club && v.money)
            compose(out, size, "{}<%s - Club Name (eg. Everton)>{}'s <%s - Player Name (eg. Dennis Trellis)> has been linked with a <%s - money> move to {}<%s - Club Name (eg. Everton)>{}.",
                    {O, P, M, K});
        else if (v.has_club)
            compose(out, size, "{}<%s - Club Name (eg. Everton)>{}'s <%s - Player Name (eg. Dennis Trellis)> has been linked with a move to {}<%s - Club Name (eg. Everton)>{}.",
                    {O, P, K});
        else
            compose(out, size, "The advisors of <%s - Player Name (eg. Dennis Trellis)> are rumoured to be on the verge of sealing a move to {}<%s - Club Name (eg. Everton)>{}.",
                    {P, K});
        break;
    // Takes whatever variant the cases above leave. Its sentences speak through the agent, which
    // the agent's line in write_rivals follows on from.
    default:
        if (v.has_club && v.money)
            compose(out, size, "According to his agent, <%s - Player Name (eg. Dennis Trellis)> could soon make a <%s - money> move from {}<%s - Club Name (eg. Everton)>{} to {}<%s - Club Name (eg. Everton)>{}.",
                    {P, M, O, K});
        else if (v.has_club)
            compose(out, size, "The agent of <%s - Player Name (eg. Dennis Trellis)> has announced that {}<%s - Club Name (eg. Everton)>{} are close to a deal that would take him from {}<%s - Club Name (eg. Everton)>{} on a free transfer.",
                    {P, K, O});
        else
            compose(out, size, "The agent of <%s - Player Name (eg. Dennis Trellis)> has announced that {}<%s - Club Name (eg. Everton)>{} are close to a deal for his client.",
                    {P, K});
        break;
    }
}

void write_rivals(const RUMOUR_VIEW& v, char* out, std::size_t size)
{
    // Cleared first so the caller can append the result even when nothing is written, and because
    // the same buffer is used again for the reply.
    out[0] = '\0';
    // The first club is already in the opening, so rivals begin with the second. This return also
    // keeps the index count - 2 from going negative.
    if (v.count < 2) return;
    const SLOT R1 = club_slot(v.club_long[1]), R2 = club_slot(v.club_long[2]), R3 = club_slot(v.club_long[3]),
               R4 = club_slot(v.club_long[4]), T{v.type};
    static const char* const one = "{}<%s - Club Name (eg. Everton)>{}";
    static const char* const two = "{}<%s - Club Name (eg. Everton)>{} and {}<%s - Club Name (eg. Everton)>{}";
    static const char* const three = "{}<%s - Club Name (eg. Everton)>{}, {}<%s - Club Name (eg. Everton)>{} and {}<%s - Club Name (eg. Everton)>{}";
    static const char* const four =
        "{}<%s - Club Name (eg. Everton)>{}, {}<%s - Club Name (eg. Everton)>{}, {}<%s - Club Name (eg. Everton)>{} and {}<%s - Club Name (eg. Everton)>{}";
    const char* const lists[4] = {one, two, three, four};
    // Two clubs give index 0 and a list of one rival; five clubs give index 3 and a list of four.
    const char* list = lists[v.count - 2];
    char format[700] = {};
    // The list is passed as an argument and not as the format, so its own %s marks are copied
    // unchanged and remain placeholders for the compose call at the end.
    const auto make = [&](const char* before, const char* after) { std::snprintf(format, sizeof format, "%s%s%s", before, list, after); };
    switch (v.variant) {
    case 1:
        make("\n\nIt is believed that ", v.count == 2 ? " could emerge as a rival for his signature." : " could emerge as rivals for his signature.");
        break;
    case rumour_wants_move:
        // Written directly because it needs the player type as well as the club, which the shared
        // lists have no place for. It must return, since format is still empty and the last
        // compose would overwrite the sentence.
        if (v.count == 2) {
            compose(out, size, "\n\n{}<%s - Club Name (eg. Everton)>{} are also believed to be interested in securing the services of the <%s - player type (eg. goalscoring striker)>.",
                    {R1, T});
            return;
        }
        // The type comes before the clubs here, so the slots begin with T. Four or five clubs go
        // on to the shared list below.
        if (v.count == 3) {
            compose(out, size, "\n\nHis agent claims that the <%s - player type (eg. goalscoring striker)> is also wanted by {}<%s - Club Name (eg. Everton)>{} and {}<%s - Club Name (eg. Everton)>{}.",
                    {T, R1, R2});
            return;
        }
        make("\n\nA posse of rivals, including ", v.count == 4 ? ", are also interested in securing his services." : ", are also believed to be interested.");
        break;
    case 0: make("\n\n", " may also be in the frame for his signature."); break;
    default:
        if (v.count == 2) {
            // Without a foreign outlet the radio station has no nationality. Otherwise the
            // adjective takes the first slot, which again means composing directly and returning.
            if (v.local || !v.outlet_nation)
                make("\n\nRadio reports claim that ", " are set to emerge as rivals for his signature.");
            else {
                compose(out, size, "\n\n{An}<%s - nationality eg English> radio station claims that {}<%s - Club Name (eg. Everton)>{} are set to emerge as rivals for his signature.",
                        {{v.radio_adjective}, R1});
                return;
            }
        } else if (v.count == 5) {
            make("\n\nIt is likely that ", " would provide competition for his signature.");
        } else {
            // Reached with three or four clubs, since two and five have their own wording.
            make("\n\nThe agent indicated that he has received offers from ", ".");
        }
        break;
    }
    // All four slots are passed whatever the count, but the chosen list has places for only count
    // - 1 of them, filled from the front.
    compose(out, size, format, {R1, R2, R3, R4});
}

// Reply 1 refuses, 2 is open to a sale and 3 declines to comment. Reply 0 adds nothing, which is
// also how a story reads while a human manager's answer is still awaited.
void write_reply(const RUMOUR_VIEW& v, char* out, std::size_t size)
{
    out[0] = '\0';
    const SLOT PS{v.player_short.text}, O = club_slot(v.own_long), M{v.manager.text};
    if (v.own) {
        switch (v.reply) {
        case 1:
            // For a listed player a refusal is about the price, as denying that he is available
            // would contradict the list.
            if (v.listed)
                compose(out, size, "\n\nIn a press release you stated that you would expect a substantially higher amount for a player of <%s - Player Name (eg. Trellis)>{s} ability.", {PS});
            else
                compose(out, size, "\n\nIn a press release you denied that <%s - Player Name (eg. Trellis)> is available for transfer.", {PS});
            break;
        case 2:
            // Listing is tested first, so a listed player gets this sentence whether or not money
            // is stored; the sum matters only for one who is not listed.
            if (v.listed) compose(out, size, "\n\nYou have confirmed that <%s - Player Name (eg. Trellis)> may be leaving the club soon.", {PS});
            else if (v.money) compose(out, size, "\n\nYou have said that you would allow <%s - Player Name (eg. Trellis)> to leave for an offer in this region.", {PS});
            else compose(out, size, "\n\nYou have said that you would be happy to let <%s - Player Name (eg. Trellis)> leave on a free transfer.", {PS});
            break;
        case 3: format_message(out, size, "\n\nYou have declined to comment on this news story."); break;
        default: break;
        }
        // Keeps the manager from also reading the third-person line about himself.
        return;
    }
    // Other readers see only a denial or a confirmation, with no regard to listing or money. A
    // refusal to comment is told to the manager alone.
    if (v.reply == 1)
        compose(out, size, "\n\n{}<%s - Club Name (eg. Everton)>{} manager <%s - Manager Name (eg. Terry Wexford)> has denied that <%s - Player Name (eg. Trellis)> is available for transfer.",
                {O, M, PS});
    else if (v.reply == 2)
        compose(out, size, "\n\n{}<%s - Club Name (eg. Everton)>{} manager <%s - Manager Name (eg. Terry Wexford)> has confirmed that <%s - Player Name (eg. Trellis)> may be leaving soon.",
                {O, M, PS});
}

}  // namespace

// Works from the stored fields alone, without a reader, and gives -1 when the story has no outlet
// nation.
std::int32_t MEDIA::get_rumour_outlet_nation(const NEWS_ITEM& item)
{
    const FIELDS f = news_text::fields_of(item);
    const NATION* nation = outlet_nation_of(f, news_text::club(f[4]), database_tables().staff.get(f[0]));
    return nation ? nation->id : -1;
}

// Mode 0 gives the headline and any other mode the full story. The text is set first, then the
// names in it are registered as links.
int MEDIA::get_transfer_rumour_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const RUMOUR_VIEW v = read_rumour(item);
    char out[news_text::text_size] = {};
    if (mode == 0) {
        write_headline(v, out, sizeof out);
    } else {
        write_opening(v, out, sizeof out);
        char more[900] = {};
        write_rivals(v, more, sizeof more);
        // strncat writes a closing null beyond the count it is given, hence the extra 1 taken off.
        // A text that is too long loses its end instead of running past the buffer.
        std::strncat(out, more, sizeof out - std::strlen(out) - 1);
        write_reply(v, more, sizeof more);
        std::strncat(out, more, sizeof out - std::strlen(out) - 1);
    }
    text.set_text(out);
    // Stays 1 if no link is added; otherwise each call replaces it, so the value returned is that
    // of the last link.
    int result = 1;
    // Full and short forms are both registered because the headline and the story use different
    // ones. A name that is not confirmed or is empty gets no link.
    for (const PERSON_NAME_TEXT* name : {&v.player, &v.player_short, &v.manager})
        if (name->confirmed && name->text[0]) result = text.add_hot_word(name->text, link_person, name->person);
    const auto club_words = [&](const NAME& full, const NAME& brief, std::int32_t id) {
        if (full.text[0]) result = text.add_hot_word(full.text, link_club, id);
        if (brief.text[0]) result = text.add_hot_word(brief.text, link_club, id);
    };
    if (v.own_club) club_words(v.own_long, v.own_short, v.f[4]);
    // Name i belongs to the id in field 16 + i, so the arrays and the fields must keep the same
    // order.
    for (int i = 0; i < v.count; ++i) club_words(v.club_long[i], v.club_short[i], v.f[16 + i]);
    // Headlines never mention the outlet's nation, so these links are for the story only.
    if (mode != 0 && v.outlet_nation) {
        const std::int32_t side = news_text::nation_link(v.outlet_nation);
        // A negative value means there is nothing to link to, and the nation's names and
        // adjectives then stay plain text. Otherwise they use the club link kind with this id.
        if (side >= 0) {
            if (v.nation_long.text[0]) result = text.add_hot_word(v.nation_long.text, link_club, side);
            if (v.nation_short.text[0]) result = text.add_hot_word(v.nation_short.text, link_club, side);
            for (const char* adjective : {v.media_adjective, v.radio_adjective})
                if (adjective[0]) result = text.add_hot_word(adjective, link_club, side);
        }
    }
    return result;
}
