// The full text of a player form story (3024): what the press said, by subtype and variant, for a reader
// at home or abroad, the match it followed, and the paragraph with the manager's answer in his own voice or
// the third person.
#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "base/comp_text.h"
#include "base/langlib.h"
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
#include "code/services/shell_screens.h"

namespace {

using news_text::FIELDS;
using news_text::NAME;
using story_text::add_person_word;
using story_text::PERSON_NAME_TEXT;
using press::SLOT;
using press::compose;

constexpr int none = GRAMMAR_UNKNOWN;

// What the story holds, read once.
struct STORY {
    // The raw fields stay with the story because later code still reads some by index: f[0] for
    // the fallback text, f[15] for one answer, and f[4], f[36] and f[39] as link targets.
    FIELDS f{};
    // Here s is the subtype that selects a case in the switches below, and v the variant that
    // selects a sentence within it. An answer of 1 or 2 selects one of two replies, and 3 means
    // that the manager ignored the report.
    int s = 0, v = 0, answer = 0, status = 0, age = 0;
    // A set of bits, not a number to compare by size. The tests below look for one bit or for a
    // whole group of bits at once.
    std::int32_t weakness = 0;
    bool abroad = false, match = false, own_reader = false;
    PERSON_NAME_TEXT player, manager, manager_short, rival;
    NAME club, nation, rival_club, opponent;
    char outlet[200] = {};
    char city[40] = {};
    // Holds the goals with the larger number first, so the text alone does not say who won. That
    // comes from result.
    char score[24] = {};
    int result = 0;    // 1 win, 0 draw, -1 defeat
    int shootout = 0;  // 1 won, 2 lost
    // The position bits come from one of two fields, depending on whether the story follows a
    // match. The other two counts are filled only without a match and stay 0 otherwise.
    int positions = 0, injured = 0, weak_handling = 0;
    char position_word[64] = {};
};


// Gathers what the sentence builders need in one pass, so that they work from the STORY alone. The
// members start at zero or empty, and those that belong to the branch not taken simply keep that
// value, which the later tests rely on.
STORY read(const NEWS_ITEM& item)
{
    STORY st;
    st.f = news_text::fields_of(item);
    const FIELDS& f = st.f;
    st.v = f[5];
    st.s = f[9];
    st.answer = f[10];
    st.status = f[16];
    st.age = f[17];
    st.weakness = f[18];
    st.player = story_text::person(f, 0, 1);
    st.rival = story_text::person(f, 11, 1);
    st.manager = story_text::person(f, 23, 1);
    st.manager_short = story_text::person(f, 23, 5);
    // The club may be null here. The nation lookup and the abroad test below both check for that
    // before they read club->nation.
    const CLUB* club = news_text::club(f[4]);
    st.club = news_text::club_short(club);
    st.rival_club = news_text::club_short(news_text::club(f[27]));
    st.nation = news_text::nation_short(club ? news_text::nation(club->nation) : nullptr);
    if (const CITY* city = news_text::city(f[8])) std::snprintf(st.city, sizeof st.city, "%.*s", static_cast<int>(sizeof city->name), city->name);
    const STAFF* reader = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    const CLUB* reader_club = reader ? news_text::club(reader->club) : nullptr;
    // The reader's nation is that of the club he manages, or his own when he has no club, or -1
    // when there is no current human manager. A manager from nation 3 in charge of a club in
    // nation 7 therefore reads as someone from nation 7.
    const std::int32_t reader_nation = reader_club ? reader_club->nation : reader ? reader->nation : -1;
    // Abroad needs a known nation on both sides and a difference between them. With no reader or
    // no club the story falls back to the home wording.
    st.abroad = reader_nation >= 0 && club && reader_nation != club->nation;
    // The same field, f[23], names the manager who gave the answer. When it matches the reader,
    // the answer is told as "You have..." and not as a report about a manager.
    st.own_reader = reader && reader->id == f[23];
    // This one field decides how the fields after it are read: the match and no-match stories keep
    // the positions and the outlet value at different indexes.
    st.match = f[28] != 0;
    if (st.match) {
        const int own = f[37], other = f[38];
        // Puts the larger score first, to suit phrases such as "2-1 defeat to". With own = 1 and
        // other = 2 this writes "2-1", and the next line sets result to -1, so the sentence still
        // calls it a defeat.
        std::snprintf(st.score, sizeof st.score, "%d-%d", own > other ? own : other, own > other ? other : own);
        st.result = own > other ? 1 : own < other ? -1 : 0;
        st.shootout = f[40];
        st.opponent = news_text::club_short(news_text::club(f[36]));
        st.positions = f[42];
    } else {
        // Without a match the positions come from f[30], and f[33] and f[34] are read as well.
        // Those two affect just the answer to subtype 19.
        st.positions = f[30];
        st.injured = f[33];
        st.weak_handling = f[34];
    }
    // Has to follow the branch above, since st.positions is set there. Called earlier, it would
    // describe an empty set of positions.
    get_position_description(st.positions, st.position_word, sizeof st.position_word, 0);
    // The outlet wording is worked out from both the reader and the story's club, so the same item
    // can name its source differently for different readers. Its last input is f[43] for a match
    // story and f[31] for the others.
    get_outlet_words(reader, club, f[6], st.match ? f[43] : f[31], st.outlet, sizeof st.outlet);
    return st;
}

// These five helpers build the slots passed to compose. A slot list must follow the order in which
// the markers stand in the sentence, because it is the position in the list that ties a value to
// its marker.
SLOT P(const STORY& st) { return {st.player.text}; }
// Clubs and nations carry their grammar along with the text, unlike players, managers and outlets.
// Building a club slot from the text alone would drop that information.
SLOT C(const STORY& st) { return {st.club.text, st.club.grammar}; }
SLOT O(const STORY& st) { return {st.outlet}; }
// This is the nation of the story's club, not of the reader or the player. It is used where a
// foreign reader is told what "the press in" that country said.
SLOT N(const STORY& st) { return {st.nation.text, st.nation.grammar}; }
SLOT M(const STORY& st) { return {st.manager.text}; }

// Subtypes 0 and 18, told by the weakness flags for variants 8 and above: the line for the first flag that
// applies, or null.
const char* weakness_text(std::int32_t w, bool abroad)
{
    // Comparing with the full mask requires both bits, 0x400000 and 0x200. A plain (w & mask)
    // would accept either one. The order of the tests is the priority: the first match returns, so
    // a player with several weaknesses gets one sentence.
    if ((w & 0x400200) == 0x400200) return "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)>{s} poor movement is costing {}<%s - Club Name (eg. Everton)>{} goals.";
    // This mask and the next both contain the bits of 0x100200, so they must be tested before it.
    // For w = 0x102200 this line matches and mentions the first touch. If the 0x100200 test came
    // first, it would catch the same value and the detail would be lost.
    if ((w & 0x102200) == 0x102200)
        return "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)>{s} poor finishing and heavy first touch are costing {}<%s - Club Name (eg. Everton)>{} dearly.";
    if ((w & 0x104200) == 0x104200)
        return "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)>{s} poor finishing and lack of work off the ball are costing {}<%s - Club Name (eg. Everton)>{} dearly.";
    // The general finishing line, reached when the pair 0x100200 is set without 0x2000 or 0x4000.
    // With w = 0x100200 both tests above fail and this one matches.
    if ((w & 0x100200) == 0x100200) return "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)>{s} poor finishing is costing {}<%s - Club Name (eg. Everton)>{} dearly.";
    if ((w & 0x480) == 0x480) return "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> is unable to control the midfield for {}<%s - Club Name (eg. Everton)>{}.";
    // Needs 0x400 and 0x100 together, and stands before the test for 0x100 alone further down. So
    // w = 0x500 gives the creativity line, while w = 0x100 passes by here and ends as the line
    // about looking tired.
    if ((w & 0x500) == 0x500) return "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> is short-changing the {}<%s - Club Name (eg. Everton)>{} fans when it comes to creativity.";
    // Three separate groups share one sentence, and one complete group is enough. For example
    // 0x1020 qualifies, but 0x820 does not, since it lacks the 0x20000 that its group needs.
    if ((w & 0x20820) == 0x20820 || (w & 0x1020) == 0x1020 || (w & 0x20810) == 0x20810)
        return "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)>{s} defensive lapses are costing {}<%s - Club Name (eg. Everton)>{} goals.";
    // Both bits are required. A player with 0x10000 but not 0x1, or the reverse, goes on to the
    // tests below.
    if ((w & 0x10001) == 0x10001) return "{An}<%s - media type eg Italian paper>{} has labelled <%s - Player Name (eg. Dennis Trellis)> the 'bad boy' of {}<%s - Club Name (eg. Everton)>{}.";
    if (w & 0x2) return "{An}<%s - media type eg Italian paper>{} has criticised the 'petulance' of <%s - Player Name (eg. Dennis Trellis)> in recent {}<%s - Club Name (eg. Everton)>{} matches.";
    if ((w & 0xA) == 0xA || (w & 0x100))
        return "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> looks tired and is struggling to last ninety minutes for {}<%s - Club Name (eg. Everton)>{}.";
    // This line is for home readers. For a reader abroad the bit 0x4 is skipped and the later
    // tests still get their chance, so the same player may be described differently in two
    // countries. rest_answer repeats the condition to keep the reply in step with the story.
    if ((w & 0x4) && !abroad) return "{An}<%s - media type eg Italian paper>{} has questioned whether <%s - Player Name (eg. Dennis Trellis)> can last ninety minutes for {}<%s - Club Name (eg. Everton)>{}.";
    // Single bits come after the groups that contain them. 0x4000 is also part of 0x104200, so it
    // gets here when that whole group is not set.
    if (w & 0x4000) return "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> is too lazy when the ball is with the opposition, and {}<%s - Club Name (eg. Everton)>{} are paying for it.";
    // 0x20000 is also part of two of the defensive groups above. It produces this sentence when
    // neither of those is complete and no earlier test matched.
    if (w & 0x20000) return "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> is too inconsistent to be a regular in the {}<%s - Club Name (eg. Everton)>{} side.";
    // Applies when neither 0x10 nor 0x20 is set. With w = 0x40000 the line is used, while w =
    // 0x40020 falls through to null.
    if ((w & 0x40000) && !(w & 0x30))
        return "{An}<%s - media type eg Italian paper>{} has questioned <%s - Player Name (eg. Dennis Trellis)>{s} lack of willingness to run at opponents for {}<%s - Club Name (eg. Everton)>{}.";
    // Null is an expected result and not an error: fixed_or_weakness then takes one of the fixed
    // texts.
    return nullptr;
}

// Subtypes 0 and 18, the fixed texts by variant 0 to 7.
const char* fixed_text(int v)
{
    static const char* const texts[8] = {
        "A television pundit has said that he would not endure <%s - Player Name (eg. Dennis Trellis)>{s} displays if he managed {}<%s - Club Name (eg. Everton)>{}.",
        "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)>{s} below-par performances are undermining the tactics of {}<%s - Club Name (eg. Everton)>{}.",
        "A radio talk-show host has questioned what <%s - Player Name (eg. Dennis Trellis)> brings to the {}<%s - Club Name (eg. Everton)>{} side.",
        "A former {}<%s - Club Name (eg. Everton)>{} manager has said that he would never have picked <%s - Player Name (eg. Dennis Trellis)> on his current form.",
        "An article in {an}<%s - media type eg Italian paper>{} has called <%s - Player Name (eg. Dennis Trellis)> \"a liability to the team\" at {}<%s - Club Name (eg. Everton)>{}.",
        "A radio debate has asked why the {}<%s - Club Name (eg. Everton)>{} manager persists in playing <%s - Player Name (eg. Dennis Trellis)>.",
        "A newspaper columnist has wondered how long the {}<%s - Club Name (eg. Everton)>{} manager's patience with <%s - Player Name (eg. Dennis Trellis)> will last.",
        "A newspaper columnist has praised the patience of the {}<%s - Club Name (eg. Everton)>{} manager with the out-of-form <%s - Player Name (eg. Dennis Trellis)>."};
    // The mask keeps the index within 0 to 7 whatever the argument, including negative values: -1
    // & 7 is 7. It depends on the table having exactly eight entries, so a longer table needs a
    // different bound.
    return texts[v & 7];
}

// Variants below 8 name a fixed text directly. From 8 upward the variant number no longer matters
// and the weakness bits choose, so variants 8 and 12 give the same sentence for the same player
// and reader.
void fixed_or_weakness(const STORY& st, char* out, std::size_t size)
{
    int v = st.v;
    const char* format = v >= 8 ? weakness_text(st.weakness, st.abroad) : nullptr;
    if (!format) {
        // When no weakness applies, the text is taken from f[0], which is stored in the item, so
        // reopening the story gives the same sentence again. With f[0] = 1234 the remainder is 2,
        // the radio talk-show text. A random pick here would change the story between readings.
        if (v >= 8) v = st.f[0] % 8;
        format = fixed_text(v);
    }
    // The texts name the outlet, the player and the club in their own orders.
    const bool club_first = std::strstr(format, "Club Name") < std::strstr(format, "Player Name");
    // The format itself is searched to find out which slots it needs, as the sentences differ in
    // their values and their order. The words "media type", "Player Name" and "Club Name" inside
    // the markers are therefore working parts: rewording them in a text would select the wrong
    // slot list.
    const bool with_outlet = std::strstr(format, "media type") != nullptr;
    // The sentences that name an outlet share one order: outlet, player, club. Among the others,
    // fixed texts 3, 5, 6 and 7 name the club first, and 0 and 2 the player. A new text with an
    // outlet must keep to that order or get a branch of its own.
    if (with_outlet) compose(out, size, format, {O(st), P(st), C(st)});
    else if (club_first) compose(out, size, format, {C(st), P(st)});
    else compose(out, size, format, {P(st), C(st)});
}

// Writes the report itself, without the manager's answer. The subtype picks the case and the
// variant the sentence. Each case must pass its slots in the order of its own text, and a subtype
// with no case of its own gets the general sentence at the end.
void body(const STORY& st, char* out, std::size_t size)
{
    const int s = st.s, v = st.v;
    // Few cases look at this. It matters where a sentence speaks of local journalists or pundits,
    // which for a foreign reader becomes the press of the club's country.
    const bool home = !st.abroad;
    switch (s) {
    case 0:
    // Subtype 18 shares its report with subtype 0. They part later, in answer_paragraph, where 18
    // gets no reply.
    case 18: fixed_or_weakness(st, out, size); return;
    case 1: {
        static const char* const texts[7] = {
            "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> will not buy a house in the area, and so has no interest in staying at {}<%s - Club Name (eg. Everton)>{}.",
            "{An}<%s - media type eg Italian paper>{} has reported that an estate agent says <%s - Player Name (eg. Dennis Trellis)> asked for a property in his own country rather than near {}<%s - Club Name (eg. Everton)>{}.",
            "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> has no family or friends in the area and is finding it difficult to settle at {}<%s - Club Name (eg. Everton)>{}.",
            "A columnist in {an}<%s - media type eg Italian paper>{} has written that if <%s - Player Name (eg. Dennis Trellis)> does not like the people, the food or the weather around {}<%s - Club Name (eg. Everton)>{} he should move on.",
            "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> is homesick and wishes to leave {}<%s - Club Name (eg. Everton)>{} to return home.",
            "{An}<%s - media type eg Italian paper>{} has claimed that a homesick <%s - Player Name (eg. Dennis Trellis)> is speaking to clubs in his own country about leaving {}<%s - Club Name (eg. Everton)>{}.",
            "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> has enjoyed his time at {}<%s - Club Name (eg. Everton)>{} but wants to end his career in his own country."};
        // The variant comes from the stored item, so it is checked before it is used as an index,
        // and a value outside the table takes the first text. Adding a sentence means changing the
        // 7 here along with the array. The other tables in this function follow the same pattern.
        compose(out, size, texts[v >= 0 && v < 7 ? v : 0], {O(st), P(st), C(st)});
        return;
    }
    case 2:
        compose(out, size,
                "{An}<%s - media type eg Italian paper>{} has raised doubts over <%s - Player Name (eg. Dennis Trellis)>{s} claims for a place in the {}<%s - Club Name (eg. Everton)>{} squad.",
                {O(st), P(st), C(st)});
        return;
    case 3: {
        static const char* const texts[5] = {
            "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> is out of favour at {}<%s - Club Name (eg. Everton)>{} and must move away to keep his place in the national squad.",
            "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> is out of favour at {}<%s - Club Name (eg. Everton)>{} and must fight to regain his first team place.",
            "{An}<%s - media type eg Italian paper>{} has suggested that <%s - Player Name (eg. Dennis Trellis)> should look for a club that would reward his approach to the game better than {}<%s - Club Name (eg. Everton)>{}.",
            "{An}<%s - media type eg Italian paper>{} has asked whether <%s - Player Name (eg. Dennis Trellis)> is still valued at {}<%s - Club Name (eg. Everton)>{} after his continued omission from the side.",
            "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> is out of favour and that his career at {}<%s - Club Name (eg. Everton)>{} is effectively over."};
        // The fallback here is entry 1 and not 0. Entry 0 speaks of a place in the national squad,
        // which would not fit every player, while entry 1 speaks just of the first team.
        compose(out, size, texts[v >= 0 && v < 5 ? v : 1], {O(st), P(st), C(st)});
        return;
    }
    case 4: {
        static const char* const texts[3] = {
            "{An}<%s - media type eg Italian paper>{} has speculated about <%s - Player Name (eg. Dennis Trellis)>{s} suitability as a first team player at {}<%s - Club Name (eg. Everton)>{}.",
            "{An}<%s - media type eg Italian paper>{} has started a campaign claiming that <%s - Player Name (eg. Dennis Trellis)> is too old to play at this level for {}<%s - Club Name (eg. Everton)>{}.",
            "{An}<%s - media type eg Italian paper>{} thinks that <%s - Player Name (eg. Dennis Trellis)> is past his prime and no longer good enough for {}<%s - Club Name (eg. Everton)>{}."};
        compose(out, size, texts[v >= 0 && v < 3 ? v : 0], {O(st), P(st), C(st)});
        return;
    }
    case 5:
        // Both texts use outlet, player, club, so one slot list serves either choice. Variant 0
        // has its own text and any other value takes the second.
        compose(out, size,
                v == 0 ? "{An}<%s - media type eg Italian paper>{} has asked whether <%s - Player Name (eg. Dennis Trellis)> is mature enough to hold down a first team place at {}<%s - Club Name (eg. Everton)>{}."
                       : "Leading sports writers in {an}<%s - media type eg Italian paper>{} have questioned <%s - Player Name (eg. Dennis Trellis)>{s} ability to handle the pressure of playing for {}<%s - Club Name (eg. Everton)>{}.",
                {O(st), P(st), C(st)});
        return;
    case 6:
        compose(out, size,
                "{An}<%s - media type eg Italian paper>{} has asked whether <%s - Player Name (eg. Dennis Trellis)>{s} ability is worth the problems his poor discipline brings to {}<%s - Club Name (eg. Everton)>{}.",
                {O(st), P(st), C(st)});
        return;
    case 7:
        // The two texts name the player and the club in opposite orders, so the slot list is
        // chosen by the same v == 0 test as the text. The two tests must change together. The type
        // is spelled out because a bare braced list cannot be an operand of the conditional
        // operator.
        compose(out, size,
                v == 0 ? "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> is not ready for first team football at {}<%s - Club Name (eg. Everton)>{}."
                       : "{An}<%s - media type eg Italian paper>{} has questioned the wisdom of {}<%s - Club Name (eg. Everton)>{} in exposing <%s - Player Name (eg. Dennis Trellis)> to first team football at such a tender age.",
                v == 0 ? std::initializer_list<SLOT>{O(st), P(st), C(st)} : std::initializer_list<SLOT>{O(st), C(st), P(st)});
        return;
    case 8:
        // Variant 0 is the one that depends on the reader. Abroad, the pundit is placed in the
        // club's country, which adds a nation slot at the front of the list.
        if (v == 0) {
            if (home)
                compose(out, size,
                        "A media pundit has said that he would never put up with <%s - Player Name (eg. Dennis Trellis)>{s} lax attitude towards training if he managed {}<%s - Club Name (eg. Everton)>{}.",
                        {P(st), C(st)});
            else
                compose(out, size,
                        "A media pundit in {}<%s nation eg Italy>{} has said that he would never put up with <%s - Player Name (eg. Dennis Trellis)>{s} lax attitude towards training if he managed {}<%s - Club Name (eg. Everton)>{}.",
                        {N(st), P(st), C(st)});
        } else {
            compose(out, size,
                    "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)>{s} lax attitude towards training sets a bad example to the youngsters of {}<%s - Club Name (eg. Everton)>{}.",
                    {O(st), P(st), C(st)});
        }
        return;
    case 9:
        // Variants 0 and 1 quote a rival manager and so need his name. Without one they drop to
        // the last branch, which quotes an outlet instead, and no sentence appears with a gap
        // where the name belongs.
        if (v == 1 && st.rival.text[0]) {
            compose(out, size,
                    "{}<%s - club eg Aston Villa>{} supremo <%s - Rival Manager (eg. Tubs)> is quoted as being 'highly amused' at {}<%s - Club Name (eg. Everton)>{s} recent purchase of <%s - Player Name (eg. Dennis Trellis)>.",
                    {{st.rival_club.text, st.rival_club.grammar}, {st.rival.text}, C(st), P(st)});
        } else if (v == 0 && st.rival.text[0]) {
            compose(out, size,
                    "{}<%s - club eg Aston Villa>{} manager <%s - Rival Manager (eg. Tubs)> believes that <%s - Player Name (eg. Dennis Trellis)> is a quality player, but cannot see why {}<%s - Club Name (eg. Everton)>{} bought him.",
                    {{st.rival_club.text, st.rival_club.grammar}, {st.rival.text}, P(st), C(st)});
        } else {
            static const char* const texts[4] = {
                "An 'inside source' has told {an}<%s - media type eg Italian paper>{} that <%s - Player Name (eg. Dennis Trellis)> will never fit in at {}<%s - Club Name (eg. Everton)>{}.",
                "{An}<%s - media type eg Italian paper>{} has said that it 'beggars belief' that the manager believes <%s - Player Name (eg. Dennis Trellis)> adds anything to {}<%s - Club Name (eg. Everton)>{}.",
                "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> started so badly that {}<%s - Club Name (eg. Everton)>{} are already discussing his replacement.",
                "A report in {an}<%s - media type eg Italian paper>{} on the season's worst signings names <%s - Player Name (eg. Dennis Trellis)> of {}<%s - Club Name (eg. Everton)>{}."};
            // Variants 2 to 5 map to entries 0 to 3, so v = 4 gives entry 2, the report about a
            // replacement. Variants 0 and 1 arrive here when the rival's name is empty, and they
            // take entry 0.
            compose(out, size, texts[v >= 2 && v <= 5 ? v - 2 : 0], {O(st), P(st), C(st)});
        }
        return;
    case 10: {
        // The match phrase is composed separately and then passed as a slot. It starts empty, so
        // without a match the sentence runs straight on: "being substituted, and...".
        char match[300] = "";
        if (st.match) {
            // Each phrase begins with a space because the outer text has none before its match
            // marker. The space belongs here so that it disappears together with the phrase when
            // there was no match.
            const char* format = st.result > 0 ? " during the <%s - score eg 2-1> win over {}<%s - Club Name (eg. Everton)>{}"
                               : st.result < 0 ? " during the <%s - score eg 2-1> defeat to {}<%s - Club Name (eg. Everton)>{}"
                                               : " during the <%s - score eg 2-1> draw with {}<%s - Club Name (eg. Everton)>{}";
            compose(match, sizeof match, format, {{st.score}, {st.opponent.text, st.opponent.grammar}});
        }
        // Four slots in the order of the text: player, match phrase, outlet, club. The club here
        // is the player's own; the opponent is already inside the match phrase.
        compose(out, size,
                "<%s - Player Name (eg. Dennis Trellis)> was clearly unhappy at being substituted<%s - the match>, and {an}<%s - media type eg Italian paper>{} has reported rumours of friction between the player and the {}<%s - Club Name (eg. Everton)>{} manager.",
                {P(st), {match}, O(st), C(st)});
        return;
    }
    case 12:
        compose(out, size,
                "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> has not been giving 100 percent for {}<%s - Club Name (eg. Everton)>{} since deciding to leave.",
                {O(st), P(st), C(st)});
        return;
    case 13: {
        static const char* const texts[4] = {
            "{An}<%s - media type eg Italian paper>{} has said that it would never endure the complacency of <%s - Player Name (eg. Dennis Trellis)> if it ran {}<%s - Club Name (eg. Everton)>{}.",
            "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)>{s} complacent performances are undermining the tactics of {}<%s - Club Name (eg. Everton)>{}.",
            "{An}<%s - media type eg Italian paper>{} has spotted signs of complacency in <%s - Player Name (eg. Dennis Trellis)> that are undermining the performances of {}<%s - Club Name (eg. Everton)>{}.",
            "A former manager quoted in {an}<%s - media type eg Italian paper>{} says that he would stamp out <%s - Player Name (eg. Dennis Trellis)>{s} complacency if he were in charge of {}<%s - Club Name (eg. Everton)>{}."};
        compose(out, size, texts[v >= 0 && v < 4 ? v : 0], {O(st), P(st), C(st)});
        return;
    }
    case 14: {
        static const char* const texts[5] = {
            "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)>{s} inconsistent form is costing {}<%s - Club Name (eg. Everton)>{} dearly.",
            "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)>{s} poor concentration is costing {}<%s - Club Name (eg. Everton)>{} points.",
            "{An}<%s - media type eg Italian paper>{} has suggested that <%s - Player Name (eg. Dennis Trellis)>{s} erratic form may force {}<%s - Club Name (eg. Everton)>{} to look for a replacement keeper.",
            "A television 'expert' quoted in {an}<%s - media type eg Italian paper>{} says that the defenders in front of <%s - Player Name (eg. Dennis Trellis)> have no confidence in him at {}<%s - Club Name (eg. Everton)>{}.",
            "{An}<%s - media type eg Italian paper>{} has asked whether <%s - Player Name (eg. Dennis Trellis)> can still command the respect of his team-mates at {}<%s - Club Name (eg. Everton)>{}."};
        // These sentences are about goalkeepers, as is the reply to subtype 14 further down, which
        // speaks of "your goalkeeper". A text for outfield players does not belong in this table.
        compose(out, size, texts[v >= 0 && v < 5 ? v : 0], {O(st), P(st), C(st)});
        return;
    }
    case 16:
        compose(out, size,
                "{An}<%s - media type eg Italian paper>{} has suggested that <%s - Player Name (eg. Dennis Trellis)>{s} poor performances may be the cause of the recent poor run of {}<%s - Club Name (eg. Everton)>{}.",
                {O(st), P(st), C(st)});
        return;
    case 17: {
        // Without a match there is no score or opponent to name, so this case returns before it
        // builds those slots. Everything after this block may count on st.match being true.
        if (!st.match) {
            compose(out, size,
                    "{}<%s - Club Name (eg. Everton)>{} supporters have said that <%s - Player Name (eg. Dennis Trellis)> is not showing the form he is capable of this season.",
                    {C(st), P(st)});
            return;
        }
        const SLOT score{st.score}, opponent{st.opponent.text, st.opponent.grammar};
        // Turns the result, 1, 0 or -1, into the table order win, draw, defeat: 0, 1, 2. The three
        // tables below must keep that order, since they share this index.
        const int r = st.result > 0 ? 0 : st.result == 0 ? 1 : 2;
        if (v == 0) {
            static const char* const texts[3] = {
                "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> contributed little to the <%s - score eg 2-1> win over {}<%s - Club Name (eg. Everton)>{}.",
                "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> was to blame for the <%s - score eg 2-1> draw with {}<%s - Club Name (eg. Everton)>{}.",
                "{An}<%s - media type eg Italian paper>{} has claimed that <%s - Player Name (eg. Dennis Trellis)> was to blame for the <%s - score eg 2-1> defeat to {}<%s - Club Name (eg. Everton)>{}."};
            compose(out, size, texts[r], {O(st), P(st), score, opponent});
        } else if (v == 1 && home) {
            static const char* const texts[3] = {
                "Journalists at the press conference after the <%s - score eg 2-1> win over {}<%s - Club Name (eg. Everton)>{} questioned <%s - Player Name (eg. Dennis Trellis)>{s} contribution.",
                "Journalists at the press conference after the <%s - score eg 2-1> draw with {}<%s - Club Name (eg. Everton)>{} questioned <%s - Player Name (eg. Dennis Trellis)>{s} contribution.",
                "Journalists at the press conference after the <%s - score eg 2-1> defeat to {}<%s - Club Name (eg. Everton)>{} questioned <%s - Player Name (eg. Dennis Trellis)>{s} contribution."};
            compose(out, size, texts[r], {score, opponent, P(st)});
        } else if (v == 1) {
            static const char* const texts[3] = {
                "The press in {}<%s nation eg Italy>{} questioned <%s - Player Name (eg. Dennis Trellis)>{s} contribution to the <%s - score eg 2-1> win over {}<%s - Club Name (eg. Everton)>{}.",
                "The press in {}<%s nation eg Italy>{} questioned <%s - Player Name (eg. Dennis Trellis)>{s} contribution to the <%s - score eg 2-1> draw with {}<%s - Club Name (eg. Everton)>{}.",
                "The press in {}<%s nation eg Italy>{} questioned <%s - Player Name (eg. Dennis Trellis)>{s} contribution to the <%s - score eg 2-1> defeat to {}<%s - Club Name (eg. Everton)>{}."};
            compose(out, size, texts[r], {N(st), P(st), score, opponent});
        } else if (home) {
            compose(out, size,
                    "According to a media pundit, <%s - Player Name (eg. Dennis Trellis)> is failing to show the form he is capable of, as the <%s - score eg 2-1> result against {}<%s - Club Name (eg. Everton)>{} showed.",
                    {P(st), score, opponent});
        } else {
            compose(out, size,
                    "According to the press in {}<%s nation eg Italy>{}, <%s - Player Name (eg. Dennis Trellis)> is failing to show the form he is capable of, as the <%s - score eg 2-1> result against {}<%s - Club Name (eg. Everton)>{} showed.",
                    {N(st), P(st), score, opponent});
        }
        // A shootout is mentioned just after a level score, where it explains who went through. A
        // shootout value other than 1 or 2 adds nothing.
        if (st.result == 0 && (st.shootout == 1 || st.shootout == 2)) {
            static const char* const after[4] = {"\n\n{}<%s - Club Name (eg. Roma)>{} eventually won the game after a penalty shootout.",
                                                 "\n\n{}<%s - Club Name (eg. Roma)>{} eventually won the game after a shootout.",
                                                 "\n\n{}<%s - Club Name (eg. Roma)>{} eventually lost the match on penalties.",
                                                 "\n\n{}<%s - Club Name (eg. Roma)>{} eventually lost the match on a shootout."};
            char tail[200] = "";
            // Entries 0 and 1 are for a shootout won, 2 and 3 for one lost, and the low bit of the
            // variant picks the wording. With shootout = 2 and v = 1 the index is 2 + 1 = 3. The
            // club named is the player's own, so won and lost are seen from its side.
            compose(tail, sizeof tail, after[(st.shootout == 2 ? 2 : 0) + (v & 1)], {C(st)});
            // The third argument of strncat is the number of characters it may add, not the size
            // of the buffer, and a terminator is written after them. Hence the length already used
            // and one more byte are taken off. If the story fills the buffer, the amount is 0 and
            // nothing is added.
            std::strncat(out, tail, size - std::strlen(out) - 1);
        }
        return;
    }
    case 19:
        // Bit 0 of the position bits marks a goalkeeper and selects the sentence about being
        // played outfield.
        if (st.positions & 1)
            compose(out, size,
                    "{An}<%s - media type eg Italian paper>{} has reported that goalkeeper <%s - Player Name (eg. Dennis Trellis)> is amazed to be played in an outfield position by {}<%s - Club Name (eg. Everton)>{}.",
                    {O(st), P(st), C(st)});
        else
            compose(out, size,
                    "{An}<%s - media type eg Italian paper>{} has reported that <%s - Player Name (eg. Dennis Trellis)> is upset not to be played in his strongest position by {}<%s - Club Name (eg. Everton)>{}.",
                    {O(st), P(st), C(st)});
        return;
    case 30:
        compose(out, size,
                "In an exclusive article in {an}<%s - media type eg Italian magazine>{}, <%s - Player Name (eg. Dennis Trellis)> has blamed {}<%s - Club Name (eg. Everton)>{} team-mates unwilling to adapt to new ideas for his poor start.",
                {O(st), P(st), C(st)});
        return;
    case 32: {
        static const char* const texts[3] = {
            "A {}<%s - Club Name (eg. Everton)>{} supporters' club spokesman has said that he is not surprised at <%s - Player Name (eg. Dennis Trellis)>{s} remarks about the fans.",
            "There are rumours that <%s - Player Name (eg. Dennis Trellis)> has criticised the apathy of the {}<%s - Club Name (eg. Everton)>{} supporters.",
            "{An}<%s - media type eg Italian paper>{} has reported that <%s - Player Name (eg. Dennis Trellis)> has criticised the apathy of the {}<%s - Club Name (eg. Everton)>{} supporters."};
        // A variant outside the table becomes 1, the rumour. The index is fixed first and then
        // tested, because the three texts take three different slot lists: a club first, a player
        // first, and one with an outlet.
        const int k = v >= 0 && v < 3 ? v : 1;
        if (k == 0) compose(out, size, texts[0], {C(st), P(st)});
        else if (k == 1) compose(out, size, texts[1], {P(st), C(st)});
        else compose(out, size, texts[2], {O(st), P(st), C(st)});
        return;
    }
    case 33: {
        static const char* const texts[4] = {
            "{An}<%s - media type eg Italian paper>{} has speculated that all is not well between <%s - Player Name (eg. Dennis Trellis)> and the {}<%s - Club Name (eg. Everton)>{} manager.",
            "{An}<%s - media type eg Italian paper>{} has quoted <%s - Player Name (eg. Dennis Trellis)> blaming a lack of understanding from the {}<%s - Club Name (eg. Everton)>{} manager.",
            "{An}<%s - media type eg Italian paper>{} has quoted <%s - Player Name (eg. Dennis Trellis)> blaming the {}<%s - Club Name (eg. Everton)>{} manager for his dip in form, and saying that he will never find his best form while the manager stays.",
            "{An}<%s - media type eg Italian paper>{} has speculated that issues outside the game are the cause of <%s - Player Name (eg. Dennis Trellis)>{s} poor form at {}<%s - Club Name (eg. Everton)>{}."};
        compose(out, size, texts[v >= 0 && v < 4 ? v : 0], {O(st), P(st), C(st)});
        return;
    }
    case 34:
        // As in subtype 7, text and slots are chosen by the same test because the second sentence
        // names the club before the player.
        compose(out, size,
                v == 0 ? "{An}<%s - media type eg Italian paper>{} has quoted <%s - Player Name (eg. Dennis Trellis)> as saying that he is extremely unhappy with the {}<%s - Club Name (eg. Everton)>{} manager's lack of understanding."
                       : "{An}<%s - media type eg Italian paper>{} has reported that the {}<%s - Club Name (eg. Everton)>{} manager is under fire from one of his own players, <%s - Player Name (eg. Dennis Trellis)>.",
                v == 0 ? std::initializer_list<SLOT>{O(st), P(st), C(st)} : std::initializer_list<SLOT>{O(st), C(st), P(st)});
        return;
    case 35:
        // Variants 0, 1 and 2 have their own wording and others take the last branch. Variant 0
        // alone looks at where the reader is, and its foreign form needs a nation slot and puts
        // the club last.
        if (v == 1) {
            compose(out, size,
                    "{}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Tubs)>{} has told a journalist that he is fed up with being left to rot in the reserves. \n\nHe said that he should be treated with more consideration at this stage of his career.",
                    {C(st), P(st)});
        } else if (v == 0 && home) {
            compose(out, size,
                    "{}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Tubs)>{} has said that he cannot believe that a player of his ability and experience is being forgotten.",
                    {C(st), P(st)});
        } else if (v == 0) {
            compose(out, size,
                    "The press in {}<%s nation eg Italy>{} report that <%s - Player Name (eg. Tubs)>{} cannot believe that a player of his ability and experience is being forgotten by {}<%s - Club Name (eg. Everton)>{}.",
                    {N(st), P(st), C(st)});
        } else if (v == 2) {
            compose(out, size,
                    "In a newspaper interview, {}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Tubs)>{} has wondered how long he must wait in the reserves for his chance.",
                    {C(st), P(st)});
        } else {
            compose(out, size,
                    "{}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Tubs)>{} has said that he is fed up with being left out of the first team.", {C(st), P(st)});
        }
        return;
    case 37:
        // The longest slot list in this function: outlet, player, club, position, rival. The
        // position word was prepared in read from the story's position bits, and the rival is the
        // player rumoured to be signing.
        compose(out, size,
                "A {}< %s - Media String (ie. An article in The Daily Courier)>{} indicated that <%s - Player Name eg Dragan Mesaric>{} feels his position in the {}<%s - Club Name (eg. Arsenal)>{} first team is under threat from the rumoured signing of rival {}<%s - Position (eg. Striker)> <%s - Rumoured staff Name (eg. Rafael Dunmore)>{}.",
                {O(st), P(st), C(st), {st.position_word}, {st.rival.text}});
        return;
    default:
        // Catches subtypes without a case, so the story text is filled in for them too. The answer
        // functions have no such general sentence and give no paragraph instead.
        compose(out, size,
                "{An}<%s - media type eg Italian paper>{} has questioned <%s - Player Name (eg. Dennis Trellis)>{s} ability to play for {}<%s - Club Name (eg. Everton)>{}.",
                {O(st), P(st), C(st)});
        return;
    }
}

// ---- the answer -----------------------------------------------------------------------------------------

// Weakness masks that tell a story of its own: when none applies and the player's tiredness bits do, the
// answer speaks of rest.
bool rest_answer(const STORY& st)
{
    // The tests must mirror those in weakness_text. The list below holds the groups that win over
    // the tired lines there, so that the reply about rest appears when the report was about
    // tiredness. A group added in one place has to be added in the other.
    const std::int32_t w = st.weakness;
    // A complete group means that the report told another story. With w = 0x500 the report was
    // about creativity, and although 0x100 is set the result is false. With w = 0x100 no group is
    // complete and the last line returns true.
    for (const std::int32_t mask : {0x400200, 0x102200, 0x104200, 0x100200, 0x480, 0x500, 0x20820, 0x1020, 0x20810, 0x10001})
        if ((w & mask) == mask) return false;
    // The petulance line also comes before the tired lines in weakness_text, so this bit rules out
    // the reply about rest.
    if (w & 0x2) return false;
    // Repeats the home condition on 0x4. For w = 0x4 a home reader gets true, but a reader abroad
    // was shown a different report and gets false.
    return (w & 0xA) == 0xA || (w & 0x100) || ((w & 0x4) && !st.abroad);
}

// Answer 1 to subtype 0 by squad status.
const char* status_support(const STORY& st)
{
    // Named once because it is used twice: for an older squad player with an odd variant, and for
    // a status that has no case.
    constexpr const char* depth = "You have told the press that you require players of his calibre to give the squad depth.";
    switch (st.status) {
    case 4:
        // For status 4 age comes first, and the limits are exclusive: 23 is a great prospect, 24
        // to 26 has a good future, and from 27 on the utility bit and then the variant decide. The
        // tests must stay in rising order, or the second would also catch the youngest players.
        if (st.age < 24) return "You have told the press that he is a great prospect.";
        if (st.age < 27) return "You have told the press that he is a player with a good future at the club.";
        // The utility bit is looked at from age 27 on, since younger players have already
        // returned. It also goes before the variant, so a utility player gets this line with an
        // odd or even variant.
        if (st.weakness & 0x800000) return "You have told the press that he is a valuable utility player.";
        return st.v % 2 ? depth : "You have told the press that he is a useful squad member.";
    // Statuses 5 and 6 are prospects whatever their age, so neither age nor variant is looked at.
    case 5: return "You have told the press that he is a great prospect.";
    case 6: return "You have told the press that he is a good prospect.";
    case 1:
    case 2:
    case 3: return "You have told the press that he is a valuable member of the squad.";
    default: return depth;
    }
}

// The manager's own words (null: no paragraph).
const char* first_person(const STORY& st)
{
    const int s = st.s, a = st.answer;
    // Comes before the subtype switch because the line is the same for all subtypes, including
    // those with no reply of their own below.
    if (a == 3) return "You have decided to ignore this news report.";
    // From here on the answer is 1 or 2, so the tests on a == 1 may treat the other branch as 2.
    // As a rule 1 defends the player and 2 admits the problem. Other values, such as 0, give no
    // paragraph.
    if (a != 1 && a != 2) return nullptr;
    switch (s) {
    case 0:
        // The weakness bits shaped the report from variant 8 on, so they matter to the reply from
        // there as well. Below 8 a fixed text was shown, and a reply about rest would answer
        // something the press did not say.
        if (st.v >= 8 && rest_answer(st))
            return a == 1 ? "You have told the press that the player is coping fine with the rigours of professional football."
                          : "You have told the press that the player will probably require resting in the near future.";
        if (a == 2) return "You have admitted that you are unhappy with <%s - Player Name (eg. Santangelo)>{s} contribution.";
        // Variant 3 is the fixed text that quotes a former manager of the club, and this reply
        // refers to him. If the fixed texts are reordered, this number has to move with them.
        if (st.v == 3) return "You have said that this lack of judgement is the reason why he is a former manager of the club.";
        return status_support(st);
    case 1:
        return a == 1 ? "You have denied that <%s - Player Name (eg. Santangelo)> is unhappy living in the area."
                      : "You have admitted that <%s - Player Name (eg. Santangelo)> is having trouble adjusting to life at the club.";
    case 2:
    case 9:
        return a == 1 ? "You have asked the press to give <%s - Player Name (eg. Santangelo)> more time to settle at the club."
                      : "You have admitted to reporters that you are unhappy with <%s - Player Name (eg. Santangelo)>{s} contribution.";
    case 3:
        return a == 1 ? "You have indicated that <%s - Player Name (eg. Vezzi)> is still very much a part of your plans."
                      : "You have confirmed that <%s - Player Name (eg. Vezzi)>{} is no longer a part of your plans.";
    case 4:
        if (a == 1) return "You have issued a press release saying that he still has much to offer the club.";
        // f[15] separates a player who must keep his place from one who must win it. It affects
        // the second answer alone, and the third-person version uses one sentence for both.
        return st.f[15] ? "You have issued a press release admitting that he faces a battle to keep his place in the side."
                        : "You have issued a press release admitting that he faces a battle to force his way into the side.";
    case 5:
    case 7:
        return a == 1 ? "You have told the press that he is very mature for his age and can cope easily with the pressure."
                      : "You have admitted that he is having trouble coping with the pressure of first team football and may require a rest.";
    case 6:
        return a == 1 ? "You have told the press that his aggression is a necessary part of his playing style."
                      : "You have told the press that his poor discipline is an issue you will discuss with him as soon as possible.";
    case 8:
        return a == 1 ? "You have told the press that this an internal club matter and have no further comment."
                      : "You have told the press that if he doesn't apply himself better, then his future at the club will be in the balance.";
    case 10:
    case 33:
    case 34:
        // The three subtypes share the admission, which is returned first. The next test can then
        // deal with the denial, where subtype 10 differs from the other two in its wording.
        if (a == 2)
            return "You have told the press that there are differences of opinion between you and <%s - Player Name (eg. Santangelo)>, but this matter will not affect your ability to work together.";
        return s == 10 ? "You have told the press that there is no problem between you and <%s - Player Name (eg. Santangelo)>."
                       : "You have told the press that there are no problems between you and <%s - Player Name (eg. Santangelo)>.";
    case 12:
    case 13:
        return a == 1 ? "You have told the press that he is a model professional who would never dream of letting the club down."
                      : "You have admitted that you have been disappointed with <%s - Player Name (eg. Santangelo)>{s} attitude recently.";
    case 14:
        return a == 1 ? "You have told the press that you have faith in your goalkeeper." : "You have admitted that you have been concerned with his recent performances.";
    case 17:
        return a == 1 ? "You have told the press that you are happy with <%s - Player Name eg Montresi>{s} contribution this season."
                      : "You have admitted that you are a little disappointed with <%s - Player Name eg Montresi>{s} contribution this season.";
    case 19:
        if (a == 2) return "You have told the press that you decide the club's tactics and <%s - Player Name (eg. Santangelo)> had better get used to this.";
        // The injury crisis is given as the excuse from four upward; with three or fewer it is an
        // experiment. After a match the count is not read and stays 0, so such a story gets the
        // experiment.
        return st.injured > 3
                   ? "You have told the press that <%s - Player Name (eg. Santangelo)> will soon be playing in his favoured position. This is only a temporary tactical adjustment due to the current injury crisis at the club."
                   : "You have told the press that <%s - Player Name (eg. Santangelo)> will soon be playing in his favoured position. This is only a temporary tactical experiment.";
    case 30:
    case 32:
        return a == 1 ? "You have asked the press to be more tolerant of the player."
                      : "You have admitted to reporters that you are unhappy with <%s - Player Name (eg. Santangelo)>{s} indiscrete remarks.";
    case 35:
        return a == 1 ? "You have told the press that when the time is right the player will get his chance."
                      : "You have told the press that until the player shows both extra maturity and ability he will stay in the reserves.";
    case 37:
        // This reply has two markers, the position and then the player, unlike the others here,
        // which have a player marker or none. answer_paragraph tests for this same subtype and
        // answer to pass the matching slots.
        return a == 1 ? "You have indicted that you are not interested in signing another {}<%s - Position (eg. Striker)> because <%s - Player name (eg. Santangelo)>{} is doing a great job."
                      : "You have admitted that you are looking to strengthen the squad.";
    // Subtypes such as 16 end here: the report stands without a reply unless the manager chose to
    // ignore it, which was handled at the top.
    default: return nullptr;
    }
}

// The same statement reported about the manager, for any other reader (null: no paragraph).
const char* third_person(const STORY& st)
{
    const int s = st.s, a = st.answer;
    // Answer 3 gives nothing here, in contrast to first_person. That a report was ignored is told
    // to the manager himself and not to other readers.
    if (a != 1 && a != 2) return nullptr;
    switch (s) {
    case 0:
        // The same condition as in first_person, so both kinds of reader get a reply on the same
        // subject. It does depend on the reader through the abroad flag, just as the report does.
        if (st.v >= 8 && rest_answer(st))
            return a == 1 ? "Boss <%s - manager name (eg. Calder)> told the press that the player is coping fine with the rigours of professional football."
                          : "Boss <%s - manager name (eg. Calder)> has admitted that the player will require resting in the near future.";
        // Squad status and age play no part here. Where the manager himself may read one of
        // several phrases from status_support, others read this single sentence.
        return a == 1 ? "His manager <%s - manager name (eg Enzo Ravelli)> told the press that he is a valuable member of the squad."
                      : "<%s - manager name (eg Enzo Ravelli)> is said to be losing patience with him.";
    case 1:
        return a == 1 ? "His manager <%s - manager name (eg Enzo Ravelli)> has denied that the player is unhappy living in the area."
                      : "His manager <%s - manager name (eg Enzo Ravelli)> has admitted that the player is having trouble adjusting to life at the club.";
    case 2:
    case 9:
        return a == 1 ? "His manager <%s - manager name (eg Enzo Ravelli)> has asked the press to give the player more time to settle at the club."
                      : "<%s - manager name (eg Enzo Ravelli)> is said to be losing patience with him.";
    case 3:
        return a == 1 ? "His manager <%s - manager name (eg Enzo Ravelli)> has indicated that the player is still very much a part of his plans."
                      : "His manager <%s - manager name (eg Enzo Ravelli)> has confirmed that the player is no longer a part of his plans.";
    case 4:
        return a == 1 ? "His manager <%s - manager name (eg Enzo Ravelli)> has said that the player still has much to offer the club."
                      : "His manager <%s - manager name (eg Enzo Ravelli)> has admitted that the player faces a battle for his place in the side.";
    case 5:
    case 7:
        return a == 1 ? "His manager <%s - manager name (eg Enzo Ravelli)> told the press that the player is very mature for his age."
                      : "His manager <%s - manager name (eg Enzo Ravelli)> has admitted that the player may require a rest.";
    case 6:
        return a == 1 ? "His manager <%s - manager name (eg Enzo Ravelli)> told the press that aggression is a necessary part of the player's style."
                      : "His manager <%s - manager name (eg Enzo Ravelli)> has said that the player's discipline will be discussed with him.";
    case 8:
        return a == 1 ? "His manager <%s - manager name (eg Enzo Ravelli)> told the press that this is an internal club matter."
                      : "His manager <%s - manager name (eg Enzo Ravelli)> has warned that the player's future at the club is in the balance.";
    case 10:
    case 33:
    case 34:
        return a == 1 ? "His manager <%s - manager name (eg Enzo Ravelli)> told the press that there is no problem between them."
                      : "His manager <%s - manager name (eg Enzo Ravelli)> has admitted that there are differences of opinion between them.";
    case 12:
    case 13:
        return a == 1 ? "His manager <%s - manager name (eg Enzo Ravelli)> told the press that the player is a model professional."
                      : "His manager <%s - manager name (eg Enzo Ravelli)> has admitted his disappointment with the player's attitude.";
    case 14:
        return a == 1 ? "His manager <%s - manager name (eg Enzo Ravelli)> told the press that he has faith in his goalkeeper."
                      : "His manager <%s - manager name (eg Enzo Ravelli)> has admitted that he is concerned by the goalkeeper's recent performances.";
    case 17:
        return a == 1 ? "His manager <%s - manager name (eg Enzo Ravelli)> told the press that he is happy with the player's contribution this season."
                      : "His manager <%s - manager name (eg Enzo Ravelli)> has admitted that he is a little disappointed with the player's contribution this season.";
    case 19:
        if (a == 1) return "His manager <%s - manager name (eg Enzo Ravelli)> has said that the change of position is only temporary.";
        // f[34] decides the tone of the second answer. Like the injury count, it is read for
        // stories without a match, so after a match the milder sentence about tactics is used.
        return st.weak_handling ? "His manager <%s - manager name (eg Enzo Ravelli)> has told the player to get used to it."
                                : "His manager <%s - manager name (eg Enzo Ravelli)> has said that he decides the club's tactics.";
    case 30:
    case 32:
        return a == 1 ? "His manager <%s - manager name (eg Enzo Ravelli)> has asked the press to be more tolerant of the player."
                      : "His manager <%s - manager name (eg Enzo Ravelli)> has admitted that he is unhappy with the player's remarks.";
    case 35:
        return a == 1 ? "His manager <%s - manager name (eg Enzo Ravelli)> has said that the player will get his chance when the time is right."
                      : "His manager <%s - manager name (eg Enzo Ravelli)> has said that the player will stay in the reserves until he improves.";
    case 37:
        return a == 1 ? "His manager <%s - manager name (eg Enzo Ravelli)> has said that he is not interested in signing another player for the position."
                      : "His manager <%s - manager name (eg Enzo Ravelli)> has admitted that he is looking to strengthen the squad.";
    // The subtypes handled are the same as in first_person. Keep the two in step, or a reply would
    // show for the manager and be absent for everyone else.
    default: return nullptr;
    }
}

// Picks the voice by reader, then fills the chosen format. The formats are returned unfilled, so
// the slot list passed here has to suit whatever the two functions above may return.
void answer_paragraph(const STORY& st, char* out, std::size_t size)
{
    // Written first so that each early return leaves an empty string. The caller prints the buffer
    // without checking whether there was an answer.
    out[0] = '\0';
    // Stops subtype 18 before either voice is tried, so even an ignored report leaves no paragraph
    // for it.
    if (st.s == 18) return;
    if (st.own_reader) {
        const char* format = first_person(st);
        if (!format) return;
        // The one reply with two values: position first, then player. The other first-person
        // replies take the player alone, and several have no marker for him because they say "he"
        // or "the player".
        if (st.s == 37 && st.answer == 1) compose(out, size, format, {{st.position_word}, P(st)});
        else compose(out, size, format, {P(st)});
        return;
    }
    const char* format = third_person(st);
    // One slot list is enough for the third person because each of its sentences names the manager
    // once and refers to the player without a name. A new sentence with the player's name would
    // need its own slots.
    if (format) compose(out, size, format, {M(st)});
}

}  // namespace

// Runs the steps in order: read the item, write the report, write the answer, join them, then
// register the links. Report and answer are built from the same STORY, which keeps both in line
// with one reader and one variant.
int get_player_form_body(const NEWS_ITEM& item, COMP_TEXT& text)
{
    const STORY st = read(item);
    char story[news_text::text_size] = {};
    body(st, story, sizeof story);
    // Separate from the story buffer, so the answer can be composed on its own and joined
    // afterwards. It has to hold one filled sentence.
    char answer[600] = {};
    answer_paragraph(st, answer, sizeof answer);
    char whole[news_text::text_size] = {};
    // Joins report and answer with an empty line between them. The target is as large as the story
    // buffer, and snprintf stops at its size, so an overlong result would lose the end of the
    // answer and keep the report.
    std::snprintf(whole, sizeof whole, "%s\n\n%s", story, answer);
    text.set_text(whole);
    // The links use the same name texts that were filled into the sentences. If a sentence were to
    // show a name in another form, the word registered here would have to change too. The rival
    // and the manager are offered whether or not the chosen sentence names them.
    add_person_word(text, st.player, link_person);
    add_person_word(text, st.rival, link_person);
    add_person_word(text, st.manager, link_person);
    // An empty name is not registered as a link. The target is the raw club field f[4], the same
    // value the club was looked up with.
    if (st.club.text[0]) text.add_hot_word(st.club.text, link_club, st.f[4]);
    // The opponent is filled in just for a match story, and its field f[36] has that meaning only
    // there, so both tests guard the link.
    if (st.match && st.opponent.text[0]) text.add_hot_word(st.opponent.text, link_club, st.f[36]);
    const SHELL_SCREEN_OPENERS* screens = find_service<SHELL_SCREEN_OPENERS>();
    // The score becomes a link when the statistics for slot f[39] can be opened. The order of the
    // tests matters: the service pointer is checked before the callback is read from it, and the
    // callback before it is called. If one fails, the score stays plain text.
    if (st.match && st.score[0] && screens && screens->match_stats_slot_exists && screens->match_stats_slot_exists(st.f[39]))
        text.add_hot_word(st.score, link_match_stats, st.f[39]);
    return 1;
}
