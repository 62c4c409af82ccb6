// The words of the conduct stories: a player sent off again (3046) and a player who wants first-team
// football (3048), with the manager's answer to him or about him.
#include <cstdio>
#include <cstring>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/utils.h"
#include "code/comp/comp_records.h"
#include "code/database/player_description.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/media/media.h"
#include "code/media/media_compose.h"
#include "code/media/media_texts.h"
#include "code/news/news_item.h"
#include "code/news/news_story_names.h"
#include "code/news/news_text.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"

namespace {

using news_text::FIELDS;
using news_text::NAME;
using press::compose;
using press::SLOT;
using story_text::add_person_word;
using story_text::PERSON_NAME_TEXT;

// Builds the headline or the full text of two press stories from the numbered fields of a news
// item. Each of the two MEDIA methods first turns fields into names, then writes either a headline
// straight into the COMP_TEXT or a story with an optional answer paragraph, which finish joins.
// The answer speaks to the reader as "you" when reader_is finds that he is the manager concerned,
// and otherwise reports on that manager by name. Both modes end by registering the same names as
// hot words, so a headline and its story carry the same links.
constexpr std::size_t line_size = 1200;

// Keeps a name together with its own grammar value, so that compose gets both in one slot.
// People's names are passed to compose as text alone.
SLOT name_slot(const NAME& n) { return {n.text, n.grammar}; }

// Registers both the short and the long form of the club, because a story may print either, and
// both lead to the same id. A club that isn't found adds nothing, and an empty name is skipped so
// that no blank hot word is made.
void add_club_words(COMP_TEXT& text, std::int32_t id)
{
    const CLUB* c = news_text::club(id);
    if (!c) return;
    const NAME short_name = news_text::club_short(c), full = news_text::club_long(c);
    if (short_name.text[0]) text.add_hot_word(short_name.text, link_club, id);
    if (full.text[0]) text.add_hot_word(full.text, link_club, id);
}

// A negative id never matches, and having no current human manager also gives false. In both cases
// the callers fall through to the wording that names the manager in the third person.
bool reader_is(std::int32_t manager)
{
    const STAFF* reader = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    return reader && manager >= 0 && reader->id == manager;
}

// Puts the answer below the story with a blank line between them. An empty reply drops the blank
// line too, so callers can pass their zeroed answer buffer untouched when there is nothing to add.
// snprintf cuts a joined text that would overrun the buffer.
void finish(COMP_TEXT& text, const char* story, const char* reply)
{
    char whole[news_text::text_size] = {};
    if (reply[0]) std::snprintf(whole, sizeof whole, "%s\n\n%s", story, reply);
    else std::snprintf(whole, sizeof whole, "%s", story);
    text.set_text(whole);
}

}  // namespace

// Fields used here: player from 0, opponent from 4, variant 8, the two clubs 9 and 10, the number
// of dismissals 11, manager from 12, opposing manager from 16, reply 20, match record from 21.
// Whoever writes the item has to keep this order. Form 5 of a person gives the short name and form
// 1 the full one.
int MEDIA::get_sending_off_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const PERSON_NAME_TEXT player = story_text::person(f, 0, 1), player_short = story_text::person(f, 0, 5);
    const PERSON_NAME_TEXT opponent = story_text::person(f, 4, 1);
    const PERSON_NAME_TEXT manager = story_text::person(f, 12, 1), other_manager = story_text::person(f, 16, 1);
    const NAME club = news_text::club_short(news_text::club(f[9]));
    const NAME other = news_text::club_short(news_text::club(f[10]));
    const int variant = f[8], reply = f[20];
    char out[news_text::text_size] = {};
    if (mode == 0) {
        compose(out, sizeof out,
                variant == 0 ? "<%s - Player Name (eg. Trellis)> should be put on a leash" : "<%s - Player Name (eg. Trellis)> lashes out",
                {{player_short.text}});
        text.set_text(out);
    } else {
        MATCH_RECORD record{};
        int at = 21;
        get_match_record_from_news(item, at, record);
        const int goals_for = record.goals_for, goals_against = record.goals_against;
        char score[32] = {};
        // The larger figure goes first whatever the result. With goals_for 1 and goals_against 3
        // the score reads "3-1" and the result word below is "defeat", so that word alone tells
        // the reader which side won.
        format_message(score, sizeof score, "<%d - goals 1(e.g.2)>-<%d - goals 2(e.g.1)>", goals_for > goals_against ? goals_for : goals_against,
                       goals_for > goals_against ? goals_against : goals_for);
        const char* result = goals_for == goals_against ? "draw" : goals_for < goals_against ? "defeat" : variant == 1 ? "victory" : "win";
        // A count of zero or less is treated as 1, because the story is itself about a dismissal
        // and "0 times" would make no sense.
        const int count = f[11] > 0 ? f[11] : 1;
        char line[line_size] = {};
        if (variant == 0) {
            // The sentence is built in two passes. This snprintf fills in just the result word,
            // and the doubled percent signs come out as single ones, leaving the <%s - ...> slots
            // for compose. A slot written here with one percent sign would be consumed too early
            // and shift the arguments.
            std::snprintf(line, sizeof line,
                          "<%%s - Player Name (eg. Dennis Trellis)> was sent off for the <%%s - ordinal eg 3rd> time this season during {}<%%s - Club Name (eg. Everton)>{s} <%%s - score eg 2-1> %s against {}<%%s - Club Name (eg. Everton)>{}.\n\nOpposing manager <%%s - Manager Name (eg. Enzo Ravelli)> called the challenge appalling and said that it was time <%%s - Manager Name (eg. Terry Wexford)> controlled his unruly players.",
                          result);
            char ordinal[16] = {};
            std::snprintf(ordinal, sizeof ordinal, "%s", get_ordinal_text(static_cast<std::uint32_t>(count), 3));
            compose(out, sizeof out, line, {{player.text}, {ordinal}, name_slot(club), {score}, name_slot(other), {other_manager.text}, {manager.text}});
        } else {
            std::snprintf(line, sizeof line,
                          "<%%s - Player Name (eg. Dennis Trellis)>{s} temper again got the better of him when he was sent off during {}<%%s - Club Name (eg. Everton)>{s} <%%s - score eg 2-1> %s against {}<%%s - Club Name (eg. Everton)>{}.\n\n<%%s - Player Name (eg. Trellis)> has now been sent off <%%s - number> times this season and is gaining a reputation as a 'bad boy'.",
                          result);
            char times[16] = {};
            std::snprintf(times, sizeof times, "%d", count);
            compose(out, sizeof out, line, {{player.text}, name_slot(club), {score}, name_slot(other), {player_short.text}, {times}});
        }
        char answer[line_size] = {};
        // Field 12 serves twice: it starts the manager's block and holds the id compared with the
        // reader. A reply outside 1 to 3 matches no branch below, the answer stays empty and the
        // story stands alone.
        if (reader_is(f[12])) {
            const char* own = reply == 1   ? "You have indicated that his aggression is an essential part of his game."
                              : reply == 2 ? "You have indicated that you will speak to him about his behaviour."
                              : reply == 3 ? "You have chosen to ignore this story"
                                           : nullptr;
            if (own) format_message(answer, sizeof answer, own);
        } else if (reply == 1) {
            compose(answer, sizeof answer, "<%s - Manager Name (eg. Enzo Ravelli)> has indicated that controlled aggression has always been an essential part of <%s - Player Name (eg. Trellis)>{s} game.",
                    {{manager.text}, {player_short.text}});
        } else if (reply == 2) {
            compose(answer, sizeof answer, "<%s - Manager Name (eg. Enzo Ravelli)> will speak to <%s - Player Name (eg. Trellis)> about his behaviour in the near future.",
                    {{manager.text}, {player_short.text}});
        } else if (reply == 3) {
            compose(answer, sizeof answer, "{An}<%s - Club Name (eg. Everton)>{} press officer said that <%s - Manager Name (eg. Enzo Ravelli)> was not prepared to comment.",
                    {name_slot(club), {manager.text}});
        }
        finish(text, out, answer);
    }
    add_club_words(text, f[9]);
    add_club_words(text, f[10]);
    add_person_word(text, player, link_person);
    add_person_word(text, player_short, link_person);
    add_person_word(text, opponent, link_person);
    add_person_word(text, manager, link_person);
    add_person_word(text, other_manager, link_person);
    return 1;
}

// Fields used here: player from 0, manager from 4, club 8, flag bits 9, coin 10, outlet 11 and 12,
// position 14, kind 15, age 17, reply 18, status 19 and the listed mark 21. Kind 1 is a thankful
// player, kind 2 an unconvinced one, and any other kind is the complaint that the manager can
// answer.
int MEDIA::get_first_team_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const PERSON_NAME_TEXT player = story_text::person(f, 0, 1), player_short = story_text::person(f, 0, 5);
    const PERSON_NAME_TEXT manager = story_text::person(f, 4, 1);
    const CLUB* c = news_text::club(f[8]);
    const NAME club = news_text::club_short(c), club_full = news_text::club_long(c);
    NAME stadium;
    // The club is tested before its stadium link is followed. The precision limits the copy to the
    // size of the record's name array, so a name that fills the array without a terminator is
    // still read within bounds.
    if (const STADIUM* s = c ? news_text::stadium(c->stadium) : nullptr) {
        std::snprintf(stadium.text, sizeof stadium.text, "%.*s", static_cast<int>(sizeof s->name), s->name);
        stadium.grammar = s->name_attribute;
    }
    char position[64] = {};
    const int position_grammar = get_position_description(f[14], position, sizeof position, 0);
    char outlet[200] = {};
    const int outlet_grammar = get_outlet_words(service<HUMAN_MANAGER_SERVICES>().current_human_manager(), c, f[11], f[12], outlet, sizeof outlet);
    const int kind = f[15], coin = f[10], reply = f[18], age = f[17], status = f[19];
    const bool listed = f[21] == 1;
    const SLOT P{player.text}, PS{player_short.text}, M{manager.text}, CL = name_slot(club), CF = name_slot(club_full), ST = name_slot(stadium),
               O{outlet, outlet_grammar}, POS{position, position_grammar};
    char out[news_text::text_size] = {};
    if (mode == 0) {
        // Kinds 1 and 2 have one headline each and ignore the coin. For the complaint, coin 1
        // gives "desperate to play" and any other value the milder line.
        const char* format = kind == 1   ? "<%s - Player Name (eg. Trellis)> thanks manager"
                             : kind == 2 ? "<%s - Player Name (eg. Trellis)> unconvinced by manager"
                             : coin == 1 ? "<%s - Player Name (eg. Trellis)> desperate to play"
                                         : "<%s - Player Name (eg. Trellis)> wants first team football";
        compose(out, sizeof out, format, {PS});
        text.set_text(out);
    } else {
        char answer[line_size] = {};
        if (kind == 1) {
            // The age bands are 20 and under, 21 to 34, and 35 and over: promises about the
            // future, a first-team place, or something still to offer. These texts say "you"
            // without a reader_is test, so the item has to be one meant for the manager himself.
            if (age <= 20)
                compose(out, sizeof out, "<%s - Player Name (eg. Dennis Trellis)> has thanked you for your reassurance that he is very much part of your future plans for {}<%s - Club Name (eg. Everton)>{}.", {P, CF});
            else if (age <= 34)
                compose(out, sizeof out, "<%s - Player Name (eg. Dennis Trellis)> has thanked you for your reassurance that he is still very much part of the {}<%s - Club Name (eg. Everton)>{} first team.", {P, CL});
            else
                compose(out, sizeof out, "<%s - Player Name (eg. Dennis Trellis)> is very pleased that you said publicly that he still has something to offer {}<%s - Club Name (eg. Everton)>{}.", {P, CF});
        } else if (kind == 2) {
            // The angry text needs both field 20 set to 1 and a status from 1 to 3. Failing
            // either, the player gets a milder text chosen by field 16, so status 2 with field 20
            // at 0 never reads as anger.
            if (f[20] == 1 && status >= 1 && status <= 3)
                compose(out, sizeof out, "<%s - Player Name (eg. Dennis Trellis)> has angrily dismissed your empty promises and is seriously considering a move away from {}<%s - Club Name (eg. Everton)>{}.", {P, CF});
            else if (f[16] < 26)
                compose(out, sizeof out, "<%s - Player Name (eg. Dennis Trellis)> is unconvinced by your empty promises and still believes that his future at {}<%s - Club Name (eg. Everton)>{} is in doubt.", {P, CF});
            else
                compose(out, sizeof out, "<%s - Player Name (eg. Dennis Trellis)> has thanked you for your reassurance but seemed unconvinced by your sincerity.", {P});
        } else {
            // The position bits outrank the coin, and bit 1 outranks bit 4: a value of 5 has both
            // set and gives the goalkeeper text. The slots must be listed in the order in which
            // the sentence uses them, which differs from text to text.
            if (f[9] & 1)
                compose(out, sizeof out, "{An}<%s - media type eg Italian paper>{} says that <%s - Player Name (eg. Dennis Trellis)> has confessed that it is hard to stay focused with such competition for the goalkeeper's jersey at {}<%s - Club Name (eg. Everton)>{}.",
                        {O, P, CF});
            else if (f[9] & 4)
                compose(out, sizeof out, "{}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)> has shown unease at the competitive atmosphere at {}<%s - stadium eg Goodison Park>{}, and {an}<%s - media type eg Italian paper>{} says that the defender must consider a move if he is to play regularly.",
                        {CL, P, ST, O});
            else if (coin == 0)
                compose(out, sizeof out, "<%s - Player Name (eg. Dennis Trellis)>{s} future at {}<%s - stadium eg Goodison Park>{} seems insecure after his dismay at the wealth of talent in the {}<%s - Club Name (eg. Everton)>{} squad, and {an}<%s - media type eg Italian paper>{} suggests that he will reconsider his options unless <%s - Manager Name (eg. Enzo Ravelli)> gives him more chances.",
                        {P, ST, CF, O, M});
            else
                compose(out, sizeof out, "In {an}<%s - media type eg Italian paper>{}, {}<%s - Club Name (eg. Everton)>{} {}<%s - position (eg. striker)>{} <%s - Player Name (eg. Dennis Trellis)> says that he should be more than a bit player at {}<%s - stadium eg Goodison Park>{} and has told <%s - Manager Name (eg. Enzo Ravelli)> that he may look for a new club.",
                        {O, CL, POS, P, ST, M});
            if (reader_is(f[4])) {
                // Reply 2 has two meanings, told apart by the listed mark, so the test with listed
                // has to come before the plain one. The third-person branch below makes the same
                // split.
                const char* own = reply == 1            ? "You have indicated that he is very much part of your plans."
                                  : reply == 2 && listed ? "You have indicated that he is surplus to requirements."
                                  : reply == 2           ? "You have indicated that he must learn to handle this pressure if he is to succeed at this level."
                                  : reply == 3           ? "You have chosen to ignore this story"
                                                         : nullptr;
                if (own) format_message(answer, sizeof answer, own);
            } else if (reply == 1) {
                compose(answer, sizeof answer, "<%s - Manager Name (eg. Enzo Ravelli)> has indicated that <%s - Player Name (eg. Trellis)> is still very much part of the team.", {M, PS});
            } else if (reply == 2) {
                compose(answer, sizeof answer,
                        listed ? "<%s - Manager Name (eg. Enzo Ravelli)> has indicated that <%s - Player Name (eg. Trellis)> is surplus to requirements."
                               : "<%s - Manager Name (eg. Enzo Ravelli)> has indicated that <%s - Player Name (eg. Trellis)> must learn to handle this pressure if he is to succeed at this level.",
                        {M, PS});
            } else if (reply == 3) {
                compose(answer, sizeof answer, "{An}<%s - Club Name (eg. Everton)>{} press officer said that <%s - Manager Name (eg. Enzo Ravelli)> would not comment.", {CL, M});
            }
        }
        // Kinds 1 and 2 never fill the answer, so for them this writes the story alone.
        finish(text, out, answer);
    }
    add_club_words(text, f[8]);
    add_person_word(text, player, link_person);
    add_person_word(text, player_short, link_person);
    add_person_word(text, manager, link_person);
    return 1;
}
