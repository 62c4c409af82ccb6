// The words of a club story (3039), made each time a human manager reads it: the headline by kind, the story
// by kind and variant for a reader at home or abroad, the shoot-out and match paragraphs, and the sentence
// with the manager's answer, to him in the second person and to everyone else in the third.
#include <cstdio>
#include <cstring>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "code/comp/comp_records.h"
#include "code/comp/fixture_name.h"
#include "code/database/jobs.h"
#include "code/database/names/adjectives.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/media/media.h"
#include "code/media/media_compose.h"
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
using story_text::add_person_word;
using story_text::PERSON_NAME_TEXT;

// Size of the buffers for one added sentence or paragraph and for the manager's answer. The story
// itself is gathered in a buffer of news_text::text_size, and these pieces are joined to it
// afterwards.
constexpr std::size_t line_size = 1200;

// Nationality adjective forms: a newspaper, newspapers, the media, the press, a pundit.
constexpr std::int8_t form_paper = 22;
// The five form numbers go unchanged to get_nationality_adjective, so they have to agree with the
// numbers that function knows. adjective_index turns them into places 0 to 4 of VIEW::adjective; a
// new form needs a place there, a larger array and an entry in the loop in read().
constexpr std::int8_t form_papers = 27;
constexpr std::int8_t form_media = 28;
constexpr std::int8_t form_press = 29;
constexpr std::int8_t form_pundit = 30;

// How the second person of the item can be quoted. form_team needs a club and a job title,
// form_former needs neither, and form_none leaves the wording to "the media" or "the newspapers".
// The choice is made once in read() and tested in pundit() and season_text().
enum PERSON_FORM { form_none, form_team, form_former };

// What the item holds, read once, and the words worked out from it for the reader.
struct VIEW {
    // The numbers of the item, addressed by position. Those up to 19 have fixed places; the ones
    // behind them are counted from a start that read() works out, because a match record may stand
    // in between.
    FIELDS f{};
    // kind is a character code that picks the headline, the story and the answer; variant picks
    // one of several wordings within the kind. reply is 1 or 2 for the two answers a manager can
    // give and 3 for ignoring the report; other values produce no sentence.
    int variant = 0, media_type = -1, kind = 'c', reply = 0;
    std::int32_t club_id = -1, comp_id = -1;
    // home and own depend on who is reading, so the same item can give different words to two
    // managers. match says that record, score and opponent have been filled, and person that the
    // second person's names have been. bold and cautious matter to the manager's answer, not to
    // the story.
    bool bold = false, cautious = false, holders = false, home = true, own = false, match = false, person = false;
    PERSON_NAME_TEXT manager, person_full, person_short;
    // In the stories before a tournament the club slot carries the national side, so club is
    // printed there where the texts speak of a country. nation is the nation of that club and
    // stands for the reader's view from abroad.
    NAME club, comp, nation, opponent, host1, host2, team;
    // Each of these pointers can stay null when the id in the item leads to no record. add_words
    // tests each one before it adds links for it, and read() tests the nation before it looks up
    // the continent or the adjectives.
    const CLUB* club_record = nullptr;
    const NATION* nation_record = nullptr;
    const CLUB_COMP* comp_record = nullptr;
    // Used by the kind '\\' in one of its headlines and in the manager's answer. It stays empty
    // when the club has no nation record or the nation has no continent record.
    char continent[32] = {};
    int continent_grammar = GRAMMAR_UNKNOWN;
    char outlet[200] = {};
    // Stays empty when there is no nation record. The texts for readers abroad are the ones that
    // print these words.
    char adjective[5][64] = {};  // by the forms above
    MATCH_RECORD record{};
    char score[24] = {};
    int result_class = 0;  // 0 ordinary, 1 thriller, 2 rout
    // The round in which the match was played, filled for the kind '=' alone. An empty string is
    // the sign for supporters_text to leave the round out of the sentence.
    char stage[128] = {};
    int stage_grammar = GRAMMAR_UNKNOWN;
    int run = 0, shootout = 0;
    // extra is a sum of money for the kind '[' and is not used for other kinds. host2_id is
    // negative when a tournament has a single host.
    std::int32_t extra = -1, host1_id = 0, host2_id = -1;
    bool hosted = false, two_hosts = false;
    // Stays form_none unless there is a second person, so a story without one falls through to the
    // media wording.
    PERSON_FORM person_form = form_none;
    char job[64] = {};
    int job_grammar = GRAMMAR_UNKNOWN;
    char cash[64] = {};
    char run_text[16] = {};
};

// Maps a form number to its place in VIEW::adjective. Each number other than the first four lands
// on place 4, so a form added without its own case would overwrite, or read, the word kept for
// form_pundit.
int adjective_index(std::int8_t form)
{
    switch (form) {
    case form_paper: return 0;
    case form_papers: return 1;
    case form_media: return 2;
    case form_press: return 3;
    default: return 4;
    }
}

// Unpacks the item and settles all that depends on the reader, so that the text functions below
// need no more than the VIEW. The order matters: the club must be known before its nation, the
// nation before continent and adjectives, and the match before the fields that follow it.
VIEW read(const NEWS_ITEM& item)
{
    VIEW v;
    v.f = news_text::fields_of(item);
    const FIELDS& f = v.f;
    v.variant = f[1];
    v.media_type = f[2];
    v.club_id = f[4];
    // The flags in the item count as set when the field is exactly 1; other values, negative ones
    // included, read as false.
    v.bold = f[5] == 1;
    v.cautious = f[6] == 1;
    v.comp_id = f[7];
    v.kind = f[9];
    v.reply = f[10];
    v.club_record = news_text::club(v.club_id);
    v.club = news_text::club_short(v.club_record);
    v.comp_record = news_text::comp(v.comp_id);
    v.comp = news_text::comp_long(v.comp_record);
    // The nation comes from the club, not from the reader or the competition. Without a club
    // record there is no nation, and the continent and the adjectives then stay empty too.
    v.nation_record = v.club_record ? news_text::nation(v.club_record->nation) : nullptr;
    v.nation = news_text::nation_short(v.nation_record);
    if (v.nation_record)
        if (const CONTINENT* c = database_tables().continents.get(v.nation_record->continent)) {
            // The precision limits the copy to the size of the name array, so a name that fills
            // the array without a closing zero is still read within its bounds. snprintf then ends
            // the copy within the 32 bytes of v.continent.
            std::snprintf(v.continent, sizeof v.continent, "%.*s", static_cast<int>(sizeof c->name), c->name);
            v.continent_grammar = c->name_attribute;
        }
    // All five adjective forms are fetched up front, although a single story prints one at most,
    // so the text functions can pick by form without touching the nation record. The 64 is the
    // length of one row of the array and must change with it.
    for (const std::int8_t form : {form_paper, form_papers, form_media, form_press, form_pundit})
        if (v.nation_record) get_nationality_adjective(v.nation_record, v.adjective[adjective_index(form)], 64, form);
    // The manager's name begins at field 11, which also holds his id: the same field is compared
    // with the reader further down. The second person follows at field 15 in the same layout.
    v.manager = story_text::person(f, 11, 1);
    // A negative number in field 15 means that the item names no second person. His role depends
    // on the kind: a pundit, a new signing, a striker, or the player who stood out in the match.
    v.person = f[15] >= 0;
    if (v.person) {
        v.person_full = story_text::person(f, 15, 1);
        v.person_short = story_text::person(f, 15, 5);
    }
    // Field 19 tells whether a match record follows. It shifts the meaning of the later fields, so
    // it has to be read before any of them.
    v.match = f[19] == 1;
    // Start of the fields that come after the fixed part. Without a match they are run 20, holders
    // 21, hosts 22 and 23, extra 24, team 25, job 26, the former-player flag 27 and the outlet 28.
    // With a match the same order is counted from at as it stands after the record was read.
    int at = 20;
    if (v.match) get_match_record_from_news(item, at, v.record);
    // Only the low byte of the field is kept, as a signed number: 12 stays 12, while a stored 255
    // would become -1.
    v.run = static_cast<std::int8_t>(f[at]);
    // The texts take strings, so the length of the run is turned into digits here, once for all
    // the wordings that mention it.
    std::snprintf(v.run_text, sizeof v.run_text, "%d", v.run);
    v.holders = f[at + 1] == 1;
    v.host1_id = f[at + 2];
    v.host2_id = f[at + 3];
    v.extra = f[at + 4];
    const std::int32_t team = f[at + 5];
    const int job = f[at + 6];
    const bool caps = f[at + 7] == 1;
    // An item with a match carries one field more, the shoot-out result at at + 8, which pushes
    // the outlet from at + 8 to at + 9.
    const int outlet_at = v.match ? at + 9 : at + 8;
    if (v.match) v.shootout = f[at + 8];
    // The position depends on where the match record ended, so it is checked against 50 before the
    // read. Beyond that limit the outlet is passed on as -1.
    const std::int32_t outlet = outlet_at < 50 ? f[outlet_at] : -1;

    // The reader is looked up on each call, which is why the view cannot be kept and reused for
    // another manager. There may be no current human manager, and the lines below allow for a
    // null.
    const STAFF* reader = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    // A reader counts as being at home when the story is local to him, and also when there is no
    // reader or no club record. In those two cases the wording without nationality is used, which
    // needs no adjective.
    v.home = !reader || is_local_story(reader, v.club_record) || !v.club_record;
    // The reader is the manager the story is about. This switches the answer, and a few questions
    // in the kinds 'a' and 'c', to the second person.
    v.own = reader && reader->id == f[11];
    get_outlet_words(reader, v.club_record, v.media_type, outlet, v.outlet, sizeof v.outlet);

    const NATION* h1 = news_text::nation(v.host1_id);
    // The second host is looked up only for an id of 0 or more; its pointer stays null otherwise,
    // and two_hosts is derived from that pointer rather than from the id. An id that leads to no
    // record therefore counts as a single host.
    const NATION* h2 = v.host2_id >= 0 ? news_text::nation(v.host2_id) : nullptr;
    v.host1 = news_text::nation_short(h1);
    v.host2 = news_text::nation_short(h2);
    // True when the side's own nation is one of the hosts. The comparison is by nation id, so in a
    // tournament shared by two countries either of them is a host in its own story.
    v.hosted = v.club_record && ((h1 && h1->id == v.club_record->nation) || (h2 && h2->id == v.club_record->nation));
    v.two_hosts = h2 != nullptr;

    if (v.person) {
        const CLUB* team_club = news_text::club(team);
        // A negative job means no job, and the lookup is skipped. get_job_name also gives the
        // grammar of the title, which the sentence needs together with the word.
        const char* title = job >= 0 ? get_job_name(job, 0, 0, &v.job_grammar) : nullptr;
        // The team form needs both the club and a title with at least one letter. If either is
        // missing, a person with the flag set still becomes a former player; without the flag he
        // stays form_none and the story is told by the media, although his name is known.
        if (team_club && title && title[0]) {
            v.person_form = form_team;
            v.team = news_text::club_short(team_club);
            std::snprintf(v.job, sizeof v.job, "%s", title);
        } else if (caps) {
            v.person_form = form_former;
        }
    }

    if (v.match) {
        // own_goals are the goals scored by the club of the story, and other those of its
        // opponent; the term has nothing to do with goals put into a side's own net.
        const int own_goals = v.record.goals_for, other = v.record.goals_against;
        const int high = own_goals > other ? own_goals : other, low = own_goals > other ? other : own_goals;
        // Most stories print the higher number first, as a sentence such as "beaten 3-1" needs: a
        // match lost 1-3 becomes "3-1". The kind '\\' puts the club's goals first; its match
        // paragraph appears after a win alone, where both orders give the same text.
        if (v.kind == '\\') std::snprintf(v.score, sizeof v.score, "%d-%d", own_goals, other);
        else std::snprintf(v.score, sizeof v.score, "%d-%d", high, low);
        const int margin = high - low, total = high + low;
        // The margin is tested before the total, so a one-sided match with many goals is a rout
        // and not a thriller. 6-1 has margin 5 and gives 2; 4-3 has margin 1 and total 7 and gives
        // 1; 3-3 also gives 1; 2-1 gives 0. The number is used as an index into tables of three
        // texts, so it must stay within 0 to 2.
        v.result_class = margin >= 4 ? 2 : total >= 6 ? 1 : 0;
        v.opponent = news_text::club_short(news_text::club(v.record.opponent_id));
        // Only supporters_text mentions the round, so the name is fetched for its kind alone. When
        // stage and round codes are both 0, the stage stays empty and the shorter sentence is
        // used.
        if (v.kind == '=' && (v.record.stage_code != 0 || v.record.round_code != 0)) {
            const CLUB_COMP* comp = news_text::comp(v.record.comp_id);
            char name[200] = {};
            // The round belongs to the competition of the match record, which is looked up here on
            // its own and not taken from the competition of the story. If there is no such
            // competition or no name, v.stage remains empty.
            if (comp && get_fixture_name(comp, v.record.stage_code, v.record.round_code, fixture_name_full, name, sizeof name)) {
                // These two names end up in the middle of a sentence, after the score, so their
                // first letter is made small: "Friendly" becomes "friendly". Other names are kept
                // as they come, capitals included.
                if (std::strcmp(name, "Friendly") == 0 || std::strcmp(name, "Reserve") == 0) name[0] = static_cast<char>(name[0] + ('a' - 'A'));
                std::snprintf(v.stage, sizeof v.stage, "%s", name);
                // Asked with the same codes and the same name form as the text above, so that the
                // grammar belongs to the words actually printed.
                v.stage_grammar = get_fixture_name_gender(comp, v.record.stage_code, v.record.round_code, fixture_name_full);
            }
        }
    }
    // The amount is first converted for display and then formatted as text. The 50 passed as the
    // limit lies below the 64 bytes of v.cash. For other kinds the field extra is left alone and
    // cash stays empty.
    if (v.kind == '[') {
        const FINANCE_SERVICES& money = service<FINANCE_SERVICES>();
        money.format_money(v.cash, 50, money.get_display_amount(v.extra, 0), 6);
    }
    return v;
}

// The helpers from here on wrap one value of the view for compose, which fills the places of a
// template from left to right. The values in a call therefore have to follow the order in the
// sentence, not a fixed order. Names of clubs, nations, competitions and continents bring their
// grammar along; people, scores, numbers and money are passed as bare text.
SLOT C(const VIEW& v) { return {v.club.text, v.club.grammar}; }
SLOT N(const VIEW& v) { return {v.nation.text, v.nation.grammar}; }
// Takes one of the form constants, not an index. The word is empty when the club has no nation
// record.
SLOT A(const VIEW& v, std::int8_t form) { return {v.adjective[adjective_index(form)]}; }
SLOT K(const VIEW& v) { return {v.comp.text, v.comp.grammar}; }
SLOT M(const VIEW& v) { return {v.manager.text}; }
// The full name is for the first mention of the second person; PS below gives the shorter one for
// headlines and for a second mention in the same story.
SLOT PF(const VIEW& v) { return {v.person_full.text}; }
SLOT PS(const VIEW& v) { return {v.person_short.text}; }
// The article before the outlet is worked out from its words, as in the other press texts.
SLOT O(const VIEW& v) { return {v.outlet}; }
// The opponent has text after a match alone, so the functions that use this slot are reached only
// when v.match is set.
SLOT OPP(const VIEW& v) { return {v.opponent.text, v.opponent.grammar}; }
SLOT SC(const VIEW& v) { return {v.score}; }
SLOT RUN(const VIEW& v) { return {v.run_text}; }
SLOT CASH(const VIEW& v) { return {v.cash}; }
SLOT CONT(const VIEW& v) { return {v.continent, v.continent_grammar}; }
SLOT H1(const VIEW& v) { return {v.host1.text, v.host1.grammar}; }
SLOT H2(const VIEW& v) { return {v.host2.text, v.host2.grammar}; }

// The pundit who speaks in a variant 0 (TEAM or FORMER form); empty for the MEDIA form.
void pundit(const VIEW& v, char* out, std::size_t size, bool national)
{
    // Emptied first because the callers decide by the first character whether a pundit speaks. For
    // form_none nothing more is written.
    out[0] = '\0';
    // Club, title and name in that order, as in "Everton manager" followed by the name. This form
    // is the same for clubs and national sides; the national flag changes the wording for a former
    // player alone.
    if (v.person_form == form_team)
        compose(out, size, "{}<%s - Club Name (eg. Everton)>{} {}<%s - job title eg manager>{} <%s - Person Name (eg. Terry Wexford)>",
                {{v.team.text, v.team.grammar}, {v.job, v.job_grammar}, PF(v)});
    else if (v.person_form == form_former && national)
        compose(out, size, "Former international star <%s - Person Name (eg. Terry Wexford)>", {PF(v)});
    else if (v.person_form == form_former)
        compose(out, size, "Former player <%s - Person Name (eg. Terry Wexford)>", {PF(v)});
}

// The place of a tournament: "in" the host(s), nothing for a host.
void place_words(const VIEW& v, char* out, std::size_t size)
{
    // The words start with a space of their own and the templates have none before the place. An
    // empty result therefore leaves no double space or gap before the full stop.
    out[0] = '\0';
    // A host side is not told in which country it plays; the callers use words such as "hosts" or
    // "on their own soil" instead.
    if (v.hosted) return;
    // With hosts France and Italy this gives " in France and Italy", with one host " in France".
    // If the first host has no name and there is no second, the place stays empty.
    if (v.two_hosts) compose(out, size, " in {}<%s - nation eg Italy>{} and {}<%s - nation eg Italy>{}", {H1(v), H2(v)});
    else if (v.host1.text[0]) compose(out, size, " in {}<%s - nation eg Italy>{}", {H1(v)});
}

// ---- the match texts ----------------------------------------------------------------------------------

void supporters_text(const VIEW& v, char* out, std::size_t size)
{
    // A match that is not level is worded as a defeat without looking at which side scored more,
    // so the function relies on being given a draw or a loss for this kind.
    const bool draw = v.record.goals_for == v.record.goals_against;
    const bool staged = v.stage[0] != '\0';
    char match[400] = {};
    // The match as the variant names it: score, stage when there is one, and the result against the opponent.
    const char* how = draw ? (v.variant == 0 || v.variant == 3 ? "draw against" : "draw with")
                           : (staged || v.variant < 2 ? "defeat at the hands of" : "loss against");
    // The match is first built as a phrase of its own and then put as a single value into the
    // sentence of the variant. A 1-3 loss to Everton without a round gives "3-1 defeat at the
    // hands of Everton" in variant 1 and "3-1 loss against Everton" in variant 2. With a round,
    // its name stands between the score and the result.
    if (staged)
        compose(match, sizeof match, "<%s - score eg 2-1> {}<%s - round eg Cup Final>{} <%s - result words> {}<%s - Club Name (eg. Everton)>{}",
                {SC(v), {v.stage, v.stage_grammar}, {how}, OPP(v)});
    else
        compose(match, sizeof match, "<%s - score eg 2-1> <%s - result words> {}<%s - Club Name (eg. Everton)>{}", {SC(v), {how}, OPP(v)});
    // Variants 0 to 2 use the phrase in one sentence each, whether or not it holds a round.
    // Numbers above 2 share the last branch.
    switch (v.variant) {
    case 0:
        compose(out, size, "Towards the end of the <%s - match eg 2-1 defeat at the hands of Everton>, {}<%s - Club Name (eg. Brighton)>{} supporters greeted their team's efforts with boos and jeers.",
                {{match}, C(v)});
        return;
    // The outlet opens this sentence, so its article has to be a capital one, {An}; in variant 2
    // the outlet stands in mid-sentence and takes {an}.
    case 1:
        compose(out, size, "{An}<%s - media type eg Italian paper>{} reported that {}<%s - Club Name (eg. Brighton)>{}'s <%s - match eg 2-1 defeat at the hands of Everton> was followed by an angry demonstration by the club's own supporters.",
                {O(v), C(v), {match}});
        return;
    case 2:
        compose(out, size, "Furious {}<%s - Club Name (eg. Brighton)>{} fans made no secret of their anger after the <%s - match eg 2-1 defeat at the hands of Everton>, according to {an}<%s - media type eg Italian paper>{}.",
                {C(v), {match}, O(v)});
        return;
    default:
        // The two sentences differ in their closing words alone; the round itself is already part
        // of the phrase and needs no place here.
        if (staged)
            compose(out, size, "{}<%s - Club Name (eg. Brighton)>{} supporters are unhappy after recent results and vented their feelings during the <%s - match eg 2-1 defeat at the hands of Everton>.",
                    {C(v), {match}});
        else
            compose(out, size, "{}<%s - Club Name (eg. Brighton)>{} supporters are unhappy after recent results and made their feelings clear during the <%s - match eg 2-1 loss against Everton>.",
                    {C(v), {match}});
        return;
    }
}

// Tells of a run that ended, and is called only when the item has a match. For 'P' the club lost,
// and the second person is a player of the opponents; for 'Q' the club won, and he is one of its
// own. The additions about him depend on this, so texts cannot be moved from one kind to the
// other.
void run_ended_text(const VIEW& v, char* out, std::size_t size)
{
    // Picks ordinary, thrilling or one-sided wording from the tables of the kind 'P'. The texts of
    // 'Q' do not look at it.
    const int k = v.result_class;
    if (v.kind == 'P') {
        switch (v.variant) {
        case 0:
            // With a player known, his name is worked into the sentence in front of the
            // opponent's, so these texts take five values instead of four. The two tables cannot
            // be exchanged without changing the list of values as well.
            if (v.person) {
                static const char* const t[3] = {
                    "{}<%s - Club Name (eg. Brighton)>{}'s unbeaten run of <%s - number> games has come to an end after they were beaten <%s - score eg 2-1> by {an}<%s - Player Name (eg. Terry Wexford)> inspired {}<%s - Club Name (eg. Everton)>{}.",
                    "{}<%s - Club Name (eg. Brighton)>{}'s unbeaten run of <%s - number> games has come to an end after they were beaten <%s - score eg 2-1> in thrilling fashion by {an}<%s - Player Name (eg. Terry Wexford)> inspired {}<%s - Club Name (eg. Everton)>{}.",
                    "{}<%s - Club Name (eg. Brighton)>{}'s unbeaten run of <%s - number> games has come to an end after they were hammered <%s - score eg 2-1> by {an}<%s - Player Name (eg. Terry Wexford)> inspired {}<%s - Club Name (eg. Everton)>{}."};
                // The three texts of a table must have their places in the same order, because one
                // list of values serves them all. Here that is club, run, score, player, opponent.
                compose(out, size, t[k], {C(v), RUN(v), SC(v), PF(v), OPP(v)});
            } else {
                static const char* const t[3] = {
                    "{}<%s - Club Name (eg. Brighton)>{}'s unbeaten run of <%s - number> games has come to an end after they were beaten <%s - score eg 2-1> by {}<%s - Club Name (eg. Everton)>{}.",
                    "{}<%s - Club Name (eg. Brighton)>{}'s unbeaten run of <%s - number> games has come to an end after a thrilling <%s - score eg 2-1> defeat at the hands of {}<%s - Club Name (eg. Everton)>{}.",
                    "{}<%s - Club Name (eg. Brighton)>{}'s unbeaten run of <%s - number> games has come to an end after they were trounced <%s - score eg 2-1> by {}<%s - Club Name (eg. Everton)>{}."};
                compose(out, size, t[k], {C(v), RUN(v), SC(v), OPP(v)});
            }
            return;
        case 1: {
            static const char* const t[3] = {
                "After going <%s - number> games unbeaten, {}<%s - Club Name (eg. Brighton)>{} have finally lost as {}<%s - Club Name (eg. Everton)>{} overcame them <%s - score eg 2-1>.",
                "After going <%s - number> games unbeaten, {}<%s - Club Name (eg. Brighton)>{} have finally lost as {}<%s - Club Name (eg. Everton)>{} overcame them in a <%s - score eg 2-1> thriller.",
                "After going <%s - number> games unbeaten, {}<%s - Club Name (eg. Brighton)>{} have finally lost as {}<%s - Club Name (eg. Everton)>{} trounced them <%s - score eg 2-1>."};
            // This variant begins with the length of the run and names the score last, so the
            // values come in another order than in variant 0.
            compose(out, size, t[k], {RUN(v), C(v), OPP(v), SC(v)});
            // The sentence about the player is composed separately and joined as a new paragraph.
            // It speaks of the opponent's victory, since in this kind the club of the story is the
            // loser.
            if (v.person) {
                char more[line_size] = {};
                compose(more, sizeof more, "\n\n{}<%s - Club Name (eg. Everton)>{}'s victory was inspired by a fine performance from <%s - Player Name (eg. Terry Wexford)>.",
                        {OPP(v), PF(v)});
                // The count leaves room for the closing zero, and strncat cuts the addition off
                // when it does not fit. It works from the current length of out, so the main
                // sentence must have been written first.
                std::strncat(out, more, size - std::strlen(out) - 1);
            }
            return;
        }
        default: {
            static const char* const t[3] = {
                "{}<%s - Club Name (eg. Brighton)>{}'s <%s - number> game unbeaten run has finally come to an end after a <%s - score eg 2-1> defeat at the hands of {}<%s - Club Name (eg. Everton)>{}.",
                "{}<%s - Club Name (eg. Brighton)>{}'s <%s - number> game unbeaten run has finally come to an end after a thrilling <%s - score eg 2-1> defeat at the hands of {}<%s - Club Name (eg. Everton)>{}.",
                "{}<%s - Club Name (eg. Brighton)>{}'s <%s - number> game unbeaten run has finally come to an end after a convincing <%s - score eg 2-1> defeat at the hands of {}<%s - Club Name (eg. Everton)>{}."};
            // A rout with a known player has its own sentence, "hammering by", instead of the
            // "convincing defeat" of the table. The other combinations read from the table, so its
            // third entry is reached only without a player.
            if (v.person && k == 2)
                compose(out, size, "{}<%s - Club Name (eg. Brighton)>{}'s <%s - number> game unbeaten run has finally come to an end after a <%s - score eg 2-1> hammering by {}<%s - Club Name (eg. Everton)>{}.",
                        {C(v), RUN(v), SC(v), OPP(v)});
            else
                compose(out, size, t[k], {C(v), RUN(v), SC(v), OPP(v)});
            if (v.person) {
                char more[line_size] = {};
                // "them" refers to the opponent, the last club named in the sentence before. It
                // would point to the wrong side if the sentence were reordered to end with the
                // club of the story.
                compose(more, sizeof more, " <%s - Player Name (eg. Terry Wexford)> put in a fine individual performance for them.", {PF(v)});
                std::strncat(out, more, size - std::strlen(out) - 1);
            }
            return;
        }
        }
    }
    // 'Q': a winless run ended.
    switch (v.variant) {
    // The main sentence is the same with or without a player; a known one adds a paragraph in
    // which he speaks for the winning side.
    case 0:
        compose(out, size, "{}<%s - Club Name (eg. Brighton)>{}'s run of <%s - number> games without a win has ended after they defeated {}<%s - Club Name (eg. Everton)>{} <%s - score eg 2-1>.",
                {C(v), RUN(v), OPP(v), SC(v)});
        if (v.person) {
            char more[line_size] = {};
            compose(more, sizeof more, "\n\nMan of the match <%s - Player Name (eg. Terry Wexford)> said the players are looking forward to building on the victory.", {PF(v)});
            std::strncat(out, more, size - std::strlen(out) - 1);
        }
        return;
    case 1:
        // In this variant the player opens the sentence, so there are two complete texts instead
        // of a sentence with an addition. The order of values turns round with it: player, club,
        // score, opponent, run, against club, run, score, opponent.
        if (v.person)
            compose(out, size, "Man of the match <%s - Player Name (eg. Terry Wexford)> inspired {}<%s - Club Name (eg. Brighton)>{} to a <%s - score eg 2-1> win over {}<%s - Club Name (eg. Everton)>{}, ending a run of <%s - number> games without a win.",
                    {PF(v), C(v), SC(v), OPP(v), RUN(v)});
        else
            compose(out, size, "{}<%s - Club Name (eg. Brighton)>{} halted a run of <%s - number> games without a win with a <%s - score eg 2-1> defeat of {}<%s - Club Name (eg. Everton)>{}.",
                    {C(v), RUN(v), SC(v), OPP(v)});
        return;
    default:
        compose(out, size, "{}<%s - Club Name (eg. Brighton)>{} defeated {}<%s - Club Name (eg. Everton)>{} <%s - score eg 2-1> to halt a run of <%s - number> games without a win.",
                {C(v), OPP(v), SC(v), RUN(v)});
        if (v.person) {
            char more[line_size] = {};
            compose(more, sizeof more, "\n\n<%s - Player Name (eg. Terry Wexford)> was instrumental in the long-awaited victory.", {PF(v)});
            std::strncat(out, more, size - std::strlen(out) - 1);
        }
        return;
    }
}

// ---- national sides before a tournament ----------------------------------------------------------------

void tournament_text(const VIEW& v, char* out, std::size_t size)
{
    char place[200] = {};
    place_words(v, place, sizeof place);
    char who[300] = {};
    // The last argument asks for "Former international star" instead of "Former player". who stays
    // empty when nobody can be quoted.
    pundit(v, who, sizeof who, true);
    const char* chance = v.holders ? "retaining" : "winning";
    if (v.kind == 'Z') {
        switch (v.variant) {
        case 0:
            // A quoted pundit takes precedence over the hosting of the tournament. For a host the
            // place is empty, so this sentence then simply ends after the competition.
            if (who[0])
                compose(out, size, "<%s - pundit eg Former international star Terry Wexford> has claimed that {}<%s - Country Name (eg. Italy)>{} have an excellent chance of <%s - retaining or winning> the {}<%s - competition eg World Cup>{}<%s - place eg in France>.",
                        {{who}, C(v), {chance}, K(v), {place}});
            else if (v.hosted)
                compose(out, size, "The media are suggesting that hosts {}<%s - Country Name (eg. Italy)>{} have an excellent chance of <%s - retaining or winning> the {}<%s - competition eg World Cup>{}.",
                        {C(v), {chance}, K(v)});
            else
                compose(out, size, "The media are suggesting that {}<%s - Country Name (eg. Italy)>{} have an excellent chance of <%s - retaining or winning> the {}<%s - competition eg World Cup>{}<%s - place eg in France>.",
                        {C(v), {chance}, K(v), {place}});
            return;
        case 1:
            // Holders get a short claim followed by a paragraph on defending the trophy, and it is
            // this second part that differs for hosts. The others get a single sentence, where
            // hosting shows as "Host country" at its start.
            if (v.holders) {
                compose(out, size, "{}<%s - Country Name (eg. Italy)>{} are being touted as likely {}<%s - competition eg World Cup>{} winners by the media.", {C(v), K(v)});
                char more[line_size] = {};
                if (v.hosted)
                    compose(more, sizeof more, "\n\nAs hosts, {}<%s - Country Name (eg. Italy)>{} will bid to retain their trophy in front of their own fans.", {C(v)});
                else
                    compose(more, sizeof more, "\n\n{}<%s - Country Name (eg. Italy)>{} will bid to retain their trophy when the tournament kicks off<%s - place eg in France>.", {C(v), {place}});
                std::strncat(out, more, size - std::strlen(out) - 1);
            } else if (v.hosted) {
                compose(out, size, "Host country {}<%s - Country Name (eg. Italy)>{} are being touted as potential {}<%s - competition eg World Cup>{} winners by the media.", {C(v), K(v)});
            } else {
                compose(out, size, "{}<%s - Country Name (eg. Italy)>{} are being touted as potential {}<%s - competition eg World Cup>{} winners by the media.", {C(v), K(v)});
            }
            return;
        default:
            // The case with both flags has to be tested first, because the two tests after it look
            // at one flag each and would otherwise catch it and lose half of what is to be said.
            if (v.holders && v.hosted)
                compose(out, size, "{}<%s - Country Name (eg. Italy)>{}'s {}<%s - competition eg World Cup>{} campaign is set to end in glory according to {an}<%s - media type eg Italian paper>{} today. The report claims that home advantage and the quality of their squad will see them win the trophy again.",
                        {C(v), K(v), O(v)});
            else if (v.holders)
                compose(out, size, "{}<%s - Country Name (eg. Italy)>{}'s {}<%s - competition eg World Cup>{} campaign is set to end in glory according to {an}<%s - media type eg Italian paper>{} today. The report claims that the quality of their whole squad will see them win the trophy again.",
                        {C(v), K(v), O(v)});
            else if (v.hosted)
                compose(out, size, "{}<%s - Country Name (eg. Italy)>{}'s {}<%s - competition eg World Cup>{} campaign as the host nation is set to end in glory according to {an}<%s - media type eg Italian paper>{} today.",
                        {C(v), K(v), O(v)});
            else
                compose(out, size, "{}<%s - Country Name (eg. Italy)>{}'s {}<%s - competition eg World Cup>{} campaign<%s - place eg in France> is set to end in glory according to {an}<%s - media type eg Italian paper>{} today.",
                        {C(v), K(v), {place}, O(v)});
            return;
        }
    }
    // 'D'
    const char* own_soil = v.hosted ? " on their own soil" : place;
    if (v.variant == 0) {
        // Newspapers write off the chances of "retaining" or of "challenging for" the title, while
        // a pundit speaks of "retaining" or "winning"; the quoted sentence below therefore makes
        // its own choice.
        const char* what = v.holders ? "retaining" : "challenging for";
        if (who[0])
            compose(out, size, "<%s - pundit eg Former international star Terry Wexford> has written off {}<%s - Country Name (eg. Italy)>{}'s chances of <%s - retaining or winning> the {}<%s - competition eg World Cup>{}<%s - place eg in France>.",
                    {{who}, C(v), {v.holders ? "retaining" : "winning"}, K(v), {own_soil}});
        else
            compose(out, size, "Several national newspapers have written off {}<%s - Country Name (eg. Italy)>{}'s chances of <%s - retaining or challenging for> the {}<%s - competition eg World Cup>{}<%s - place eg in France>.",
                    {C(v), {what}, K(v), {own_soil}});
        return;
    }
    // Holders and hosts together come first for the same reason as above. Whether there are one or
    // two hosts changes the opening words in the last two branches, not the way the place is put
    // in.
    if (v.holders && v.hosted)
        compose(out, size, "Reigning champions and hosts {}<%s - Country Name (eg. Italy)>{} are not generally considered contenders for the forthcoming {}<%s - competition eg World Cup>{} by the media.",
                {C(v), K(v)});
    else if (v.holders)
        compose(out, size, "Reigning champions {}<%s - Country Name (eg. Italy)>{} are not generally considered contenders for the forthcoming {}<%s - competition eg World Cup>{}<%s - place eg in France> by the media.",
                {C(v), K(v), {place}});
    else if (v.hosted)
        compose(out, size, "Hosts {}<%s - Country Name (eg. Italy)>{} are not generally considered contenders for the forthcoming {}<%s - competition eg World Cup>{} by the media.",
                {C(v), K(v)});
    else if (!v.two_hosts)
        compose(out, size, "{}<%s - Country Name (eg. Italy)>{} do not seem to be considered contenders for the forthcoming {}<%s - competition eg World Cup>{}<%s - place eg in France> by the media.",
                {C(v), K(v), {place}});
    else
        compose(out, size, "{}<%s - Country Name (eg. Italy)>{} are not generally considered contenders for the forthcoming {}<%s - competition eg World Cup>{}<%s - place eg in France> by the media.",
                {C(v), K(v), {place}});
}

// ---- the match paragraph of a continental story ----------------------------------------------------------

void continental_match_text(const VIEW& v, char* out, std::size_t size)
{
    // Left empty unless the item has a match which the club won. The caller appends the result
    // unseen, so an empty string adds nothing to the story; a draw or a loss would contradict the
    // praise in front of it.
    out[0] = '\0';
    if (!v.match || v.record.goals_for <= v.record.goals_against) return;
    const int k = v.result_class;
    // In variant 0 the story can quote the second person, and the paragraph then refers back to
    // his comments by the short name. It follows the presence of a person, not the form in which
    // he was quoted.
    if (v.person && v.variant == 0) {
        static const char* const t[3] = {
            "\n\n<%s - Player Name (eg. Wexford)>{s} comments came after {}<%s - Club Name (eg. Brighton)>{} defeated {}<%s - Club Name (eg. Everton)>{} <%s - score eg 2-1>.",
            "\n\n<%s - Player Name (eg. Wexford)>{s} comments came after {}<%s - Club Name (eg. Brighton)>{} overcame {}<%s - Club Name (eg. Everton)>{} in a thrilling <%s - score eg 2-1> victory.",
            "\n\n<%s - Player Name (eg. Wexford)>{s} comments came after {}<%s - Club Name (eg. Brighton)>{} hammered {}<%s - Club Name (eg. Everton)>{} <%s - score eg 2-1>."};
        compose(out, size, t[k], {PS(v), C(v), OPP(v), SC(v)});
        return;
    }
    // The wording is picked from the item's own numbers and not at random, since the text is made
    // anew at each reading and has to come out the same. Club 10 with variant 1 gives 11 % 3 = 2
    // and the last group. The headline of this kind uses the same sum. A negative sum leaves 0 or
    // a negative remainder, and the negative ones fall to the last group.
    switch ((v.club_id + v.variant) % 3) {
    case 0: {
        static const char* const t[3] = {
            "\n\nA <%s - score eg 2-1> win over {}<%s - Club Name (eg. Everton)>{} in the {}<%s - competition>{} appears to have added weight to the claims.",
            "\n\nA thrilling <%s - score eg 2-1> win over {}<%s - Club Name (eg. Everton)>{} in the {}<%s - competition>{} appears to have added weight to the claims.",
            "\n\nA convincing <%s - score eg 2-1> win over {}<%s - Club Name (eg. Everton)>{} in the {}<%s - competition>{} appears to have added weight to the claims."};
        // The only group that names the competition, so it takes a third value.
        compose(out, size, t[k], {SC(v), OPP(v), K(v)});
        return;
    }
    case 1: {
        static const char* const t[3] = {
            "\n\nThe accuracy of these reports was confirmed as they defeated {}<%s - Club Name (eg. Everton)>{} <%s - score eg 2-1>.",
            "\n\nThe accuracy of these reports was confirmed as they overcame {}<%s - Club Name (eg. Everton)>{} in a thrilling <%s - score eg 2-1> victory.",
            "\n\nThe accuracy of these reports was confirmed as they hammered {}<%s - Club Name (eg. Everton)>{} <%s - score eg 2-1>."};
        // "they" is the club from the story in front, so only the opponent is named and his name
        // comes before the score.
        compose(out, size, t[k], {OPP(v), SC(v)});
        return;
    }
    default: {
        static const char* const t[3] = {
            "\n\nThe <%s - score eg 2-1> defeat of {}<%s - Club Name (eg. Everton)>{} did much to inspire such confidence.",
            "\n\nTheir exciting <%s - score eg 2-1> win over {}<%s - Club Name (eg. Everton)>{} did much to inspire such confidence.",
            "\n\nThe impressive <%s - score eg 2-1> hammering of {}<%s - Club Name (eg. Everton)>{} did much to inspire such confidence."};
        // Here the score comes first and the opponent second, the reverse of the group above. All
        // three texts of the table keep to this.
        compose(out, size, t[k], {SC(v), OPP(v)});
        return;
    }
    }
}

// ---- the stories of the season --------------------------------------------------------------------------

// A text with a home form and a foreign form; the foreign form takes the nationality adjective or the nation
// as the value after the club.
void home_or_abroad(const VIEW& v, char* out, std::size_t size, const char* home, const char* abroad, SLOT foreign_value,
                    bool with_comp)
{
    // The home text has places for the club and perhaps the competition; the foreign text has one
    // more between the two. It fits only sentences in that order: club, adjective or nation,
    // competition. Texts that begin with the nationality or the nation are composed directly by
    // the caller.
    if (v.home) {
        if (with_comp) compose(out, size, home, {C(v), K(v)});
        else compose(out, size, home, {C(v)});
    } else if (with_comp) {
        compose(out, size, abroad, {C(v), foreign_value, K(v)});
    } else {
        compose(out, size, abroad, {C(v), foreign_value});
    }
}

// Tells the stories about the course of a season. Within a kind the branches narrow down from
// variant, to who speaks, to where the reader is, and the last branch of a kind takes all variants
// that were not named. The order of the tests matters, as later ones rely on the earlier ones
// having failed.
void season_text(const VIEW& v, char* out, std::size_t size)
{
    char who[300] = {};
    pundit(v, who, sizeof who, false);
    // The pundit is quoted in variant 0 alone. Kinds that have the same sentence for both forms of
    // pundit use this flag; kinds with different ones ask person_form directly.
    const bool pundit_speaks = v.variant == 0 && who[0];
    // The words for readers abroad that several kinds share. They may be empty and are then simply
    // not needed, since a reader without a club record counts as at home.
    const SLOT media = A(v, form_media), papers = A(v, form_papers), nation = N(v);
    switch (v.kind) {
    // The first two variants read the same everywhere. In the third a reader at home is told of a
    // local paper, a reader abroad of a newspaper by its nationality.
    case '<':
        if (v.variant == 0)
            compose(out, size, "{}<%s - Club Name (eg. Everton)>{} supporters are losing patience after recent results and murmurs of discontent have been heard on the terraces during the last match.", {C(v)});
        else if (v.variant == 1)
            compose(out, size, "A spokesman for the {}<%s - Club Name (eg. Everton)>{} supporters' club says the fans are losing patience after poor recent performances and will stay vocal for as long as the side underachieves.", {C(v)});
        else
            home_or_abroad(v, out, size,
                           "{}<%s - Club Name (eg. Everton)>{} are trying the patience of their supporters to the limit, according to an opinion poll in a local paper. The fans say they will not let the situation go on much longer.",
                           "{}<%s - Club Name (eg. Everton)>{} are trying the patience of their supporters to the limit, according to an opinion poll in {an}<%s - nationality eg English> newspaper. The fans say they will not let the situation go on much longer.",
                           A(v, form_paper), false);
        return;
    // The home text of variant 0 names the division early and the foreign one at its end, because
    // the adjective has to come before it in the order that home_or_abroad supplies. In variant 1
    // the adjective opens the foreign sentence, so that one is composed here.
    case '>':
        if (v.variant == 0)
            home_or_abroad(v, out, size,
                           "{}<%s - Club Name (eg. Everton)>{} are deep in the relegation mire after yet another defeat in the {}<%s - division>{}, and the media agree that the squad is unlikely to stay up.",
                           "{}<%s - Club Name (eg. Everton)>{} are deep in the relegation mire after yet another defeat, and the <%s - nationality eg English> media agree that the squad is unlikely to stay in the {}<%s - division>{}.",
                           media, true);
        else if (v.variant == 1 && v.home)
            compose(out, size, "A media pundit has predicted that it will take a miracle to save {}<%s - Club Name (eg. Everton)>{}'s place in the {}<%s - division>{}.", {C(v), K(v)});
        else if (v.variant == 1)
            compose(out, size, "{An}<%s - nationality eg English> media pundit has predicted that it will take a miracle to save {}<%s - Club Name (eg. Everton)>{}'s place in the {}<%s - division>{}.",
                    {A(v, form_pundit), C(v), K(v)});
        else
            compose(out, size, "After yet another defeat a pundit has said that {}<%s - Club Name (eg. Everton)>{} are playing as if their relegation from the {}<%s - division>{} were already decided.", {C(v), K(v)});
        return;
    // A quoted pundit has one text for all readers. Without him each variant has a home and a
    // foreign text; the last of them puts the nation, not an adjective, into the foreign place and
    // mentions no division, hence the false.
    case '?':
        if (pundit_speaks)
            compose(out, size, "<%s - pundit eg Former player Terry Wexford> has predicted that {}<%s - Club Name (eg. Everton)>{} may find it hard to escape relegation from the {}<%s - division>{} at the end of the season.",
                    {{who}, C(v), K(v)});
        else if (v.variant == 0)
            home_or_abroad(v, out, size,
                           "{}<%s - Club Name (eg. Everton)>{} are deep in relegation trouble and the media predict that they may find it hard to stay in the {}<%s - division>{}.",
                           "{}<%s - Club Name (eg. Everton)>{} are deep in relegation trouble and the <%s - nationality eg English> media predict that they may find it hard to stay in the {}<%s - division>{}.",
                           media, true);
        else if (v.variant == 1)
            home_or_abroad(v, out, size,
                           "{}<%s - Club Name (eg. Everton)>{} are desperate for points in their fight against relegation from the {}<%s - division>{}, and the media think they need a miracle to stay up.",
                           "{}<%s - Club Name (eg. Everton)>{} are desperate for points in their fight against relegation, and the <%s - nationality eg English> media think they need a miracle to stay in the {}<%s - division>{}.",
                           media, true);
        else
            home_or_abroad(v, out, size,
                           "As {}<%s - Club Name (eg. Everton)>{} battle against relegation, one media pundit has called them likely candidates for the drop for lack of quality.",
                           "As {}<%s - Club Name (eg. Everton)>{} battle against relegation, the media in {}<%s - nation eg Italy>{} have called them likely candidates for the drop for lack of quality.",
                           nation, false);
        return;
    // No text of this kind depends on where the reader is. The quoted and the unquoted sentence of
    // variant 0 say the same with a different source.
    case '@':
        if (pundit_speaks)
            compose(out, size, "<%s - pundit eg Former player Terry Wexford> has said that {}<%s - Club Name (eg. Everton)>{} are in danger of blowing their chances of promotion if results do not improve very soon.",
                    {{who}, C(v)});
        else if (v.variant == 0)
            compose(out, size, "There is intense media speculation that {}<%s - Club Name (eg. Everton)>{} are in danger of blowing their chances of promotion if results do not improve very soon.", {C(v)});
        else
            compose(out, size, "The media claim that {}<%s - Club Name (eg. Everton)>{}'s bid for promotion from the {}<%s - division>{} is stuttering after a run of bad results.", {C(v), K(v)});
        return;
    // The two forms of pundit have separate texts here. The one for a former player writes "Former
    // player" itself and takes the bare full name, because the second sentence goes on with his
    // short name; using who there would double the words.
    case 'A':
        if (v.variant == 0 && v.person_form == form_team)
            compose(out, size, "<%s - pundit eg Rovers manager Terry Wexford> has said that {}<%s - Club Name (eg. Everton)>{} are feeling the pressure and may yet blow their championship chances.",
                    {{who}, C(v)});
        else if (v.variant == 0 && v.person_form == form_former)
            compose(out, size, "Former player <%s - Person Name (eg. Terry Wexford)> believes the {}<%s - Club Name (eg. Everton)>{} players are feeling the pressure in their title bid. <%s - Person Name (eg. Wexford)> claims they will not catch the leaders unless results improve.",
                    {PF(v), C(v), PS(v)});
        else if (v.variant == 0 && v.home)
            compose(out, size, "There is intense media speculation that {}<%s - Club Name (eg. Everton)>{} may blow their title chances.", {C(v)});
        else if (v.variant == 0)
            compose(out, size, "There is intense media speculation in {}<%s - nation eg Italy>{} that {}<%s - Club Name (eg. Everton)>{} may blow their title chances.", {nation, C(v)});
        else if (v.home)
            compose(out, size, "There is intense media speculation that {}<%s - Club Name (eg. Everton)>{} are beginning to feel the pressure at the top of the {}<%s - division>{} and need a win.", {C(v), K(v)});
        else
            compose(out, size, "There is intense media speculation in {}<%s - nation eg Italy>{} that {}<%s - Club Name (eg. Everton)>{} are beginning to feel the pressure at the top of the {}<%s - division>{} and need a win.",
                    {nation, C(v), K(v)});
        return;
    // Whether the club holds the title changes each text but the one for a former player, who
    // speaks of winning in both cases. In the last two branches the holders are also introduced as
    // reigning champions.
    case 'B':
        if (v.variant == 0 && v.person_form == form_team)
            compose(out, size, v.holders ? "<%s - pundit eg Rovers manager Terry Wexford> has expressed doubts over {}<%s - Club Name (eg. Everton)>{}'s ability to retain the {}<%s - division>{} title."
                                         : "<%s - pundit eg Rovers manager Terry Wexford> has expressed doubts over {}<%s - Club Name (eg. Everton)>{}'s ability to win the {}<%s - division>{} title.",
                    {{who}, C(v), K(v)});
        else if (v.variant == 0 && v.person_form == form_former)
            compose(out, size, "<%s - pundit eg Former player Terry Wexford> has written off {}<%s - Club Name (eg. Everton)>{}'s chances of winning the {}<%s - division>{}.", {{who}, C(v), K(v)});
        else if (v.variant == 0 && v.home)
            compose(out, size, v.holders ? "Several national newspapers have written off {}<%s - Club Name (eg. Everton)>{}'s chances of retaining the {}<%s - division>{} this season."
                                         : "Several national newspapers have written off {}<%s - Club Name (eg. Everton)>{}'s chances of challenging for the {}<%s - division>{} this season.",
                    {C(v), K(v)});
        else if (v.variant == 0)
            compose(out, size, v.holders ? "Several <%s - nationality eg English> newspapers have written off {}<%s - Club Name (eg. Everton)>{}'s chances of retaining the {}<%s - division>{} this season."
                                         : "Several <%s - nationality eg English> newspapers have written off {}<%s - Club Name (eg. Everton)>{}'s chances of challenging for the {}<%s - division>{} this season.",
                    {papers, C(v), K(v)});
        else if (v.home)
            compose(out, size, v.holders ? "Reigning champions {}<%s - Club Name (eg. Everton)>{} are not considered contenders for the {}<%s - division>{} this coming season by sections of the media."
                                         : "{}<%s - Club Name (eg. Everton)>{} are not considered contenders for the {}<%s - division>{} this coming season by sections of the media.",
                    {C(v), K(v)});
        else
            compose(out, size, v.holders ? "Reigning champions {}<%s - Club Name (eg. Everton)>{} are not considered contenders for the {}<%s - division>{} this coming season by sections of the <%s - nationality eg English> media."
                                         : "{}<%s - Club Name (eg. Everton)>{} are not considered contenders for the {}<%s - division>{} this coming season by sections of the <%s - nationality eg English> media.",
                    {C(v), K(v), media});
        return;
    // Variant 0 without a pundit names the manager in the report itself, so his name can appear
    // here and again in the answer below it. The last variant quotes a former manager who is not
    // named and is not the second person of the item.
    case 'C':
        if (v.variant == 0 && v.person_form == form_team)
            compose(out, size, "<%s - pundit eg Rovers manager Terry Wexford> has described {}<%s - Club Name (eg. Everton)>{} as one of the least adventurous sides in the {}<%s - division>{}.", {{who}, C(v), K(v)});
        else if (v.variant == 0 && v.person_form == form_former)
            compose(out, size, "<%s - pundit eg Former player Terry Wexford> has labelled {}<%s - Club Name (eg. Everton)>{} the most 'boring' side in the {}<%s - division>{}.", {{who}, C(v), K(v)});
        else if (v.variant == 0 && v.home)
            compose(out, size, "{}<%s - Club Name (eg. Everton)>{} have been written off by the media as a 'boring' mid-table side 'going nowhere' under manager <%s - Person Name (eg. Terry Wexford)>.", {C(v), M(v)});
        else if (v.variant == 0)
            compose(out, size, "{}<%s - Club Name (eg. Everton)>{} have been written off by the <%s - nationality eg English> media as a 'boring' mid-table side 'going nowhere' under manager <%s - Person Name (eg. Terry Wexford)>.", {C(v), media, M(v)});
        else if (v.variant == 1 && v.home)
            compose(out, size, "{}<%s - Club Name (eg. Everton)>{}'s performances have been written off as mediocre by the press as they sit in mid-table in the {}<%s - division>{}.", {C(v), K(v)});
        else if (v.variant == 1)
            compose(out, size, "{}<%s - Club Name (eg. Everton)>{}'s performances have been written off as mediocre by the <%s - nationality eg English> press as they sit in mid-table in the {}<%s - division>{}.", {C(v), A(v, form_press), K(v)});
        else if (v.home)
            compose(out, size, "A former manager of {}<%s - Club Name (eg. Everton)>{} has labelled the side 'dull' and says the supporters are turning away.", {C(v)});
        else
            compose(out, size, "In {}<%s - nation eg Italy>{}, a former manager of {}<%s - Club Name (eg. Everton)>{} has labelled the side 'dull' and says the supporters are turning away.", {nation, C(v)});
        return;
    // The second person is the striker who gets no chances, not someone who speaks, so who is not
    // used. From variant 1 on he is named in full first and by the short name in the second
    // sentence.
    case 'R':
        if (v.variant == 0 && v.home)
            compose(out, size, "{}<%s - Club Name (eg. Everton)>{} have been accused by the media of failing to create chances for striker <%s - Player Name (eg. Terry Wexford)>.", {C(v), PF(v)});
        else if (v.variant == 0)
            compose(out, size, "{}<%s - Club Name (eg. Everton)>{} have been accused by the <%s - nationality eg English> media of failing to create chances for striker <%s - Player Name (eg. Terry Wexford)>.", {C(v), media, PF(v)});
        else if (v.variant == 1 && v.home)
            compose(out, size, "A media pundit has accused the {}<%s - Club Name (eg. Everton)>{} midfield of starving <%s - Player Name (eg. Terry Wexford)> of service. <%s - Player Name (eg. Wexford)> has to live off scraps.", {C(v), PF(v), PS(v)});
        else if (v.variant == 1)
            compose(out, size, "A media pundit in {}<%s - nation eg Italy>{} has accused the {}<%s - Club Name (eg. Everton)>{} midfield of starving <%s - Player Name (eg. Terry Wexford)> of service. <%s - Player Name (eg. Wexford)> has to live off scraps.", {nation, C(v), PF(v), PS(v)});
        else if (v.home)
            compose(out, size, "<%s - Player Name (eg. Terry Wexford)> will struggle for goals while his team-mates at {}<%s - Club Name (eg. Everton)>{} starve him of service, according to a newspaper article. <%s - Player Name (eg. Wexford)> is said to be frustrated by the lack of chances.", {PF(v), C(v), PS(v)});
        else
            compose(out, size, "<%s - Player Name (eg. Terry Wexford)> will struggle for goals while his team-mates at {}<%s - Club Name (eg. Everton)>{} starve him of service, according to {an}<%s - nationality eg English> newspaper article. <%s - Player Name (eg. Wexford)> is said to be frustrated by the lack of chances.", {PF(v), C(v), A(v, form_paper), PS(v)});
        return;
    // The second person is one of the new players. With him and without him are separate texts
    // because his name sits at different places in the sentence. Holding the title matters in
    // variant 0 alone, where the club is expected to retain it instead of challenging for it.
    case '[':
        if (v.variant == 0 && v.person)
            compose(out, size, v.holders ? "After spending <%s - money> on new players, including <%s - Player Name (eg. Terry Wexford)>, {}<%s - Club Name (eg. Everton)>{} are expected to retain the {}<%s - division>{} title in the coming season."
                                         : "After spending <%s - money> on new players, including <%s - Player Name (eg. Terry Wexford)>, {}<%s - Club Name (eg. Everton)>{} are expected to challenge for the {}<%s - division>{} title in the coming season.",
                    {CASH(v), PF(v), C(v), K(v)});
        else if (v.variant == 0)
            compose(out, size, v.holders ? "After spending <%s - money> on new players, {}<%s - Club Name (eg. Everton)>{} are expected to retain the {}<%s - division>{} title in the coming season."
                                         : "After spending <%s - money> on new players, {}<%s - Club Name (eg. Everton)>{} are expected to challenge for the {}<%s - division>{} title in the coming season.",
                    {CASH(v), C(v), K(v)});
        else if (v.variant == 1 && v.person)
            compose(out, size, "{}<%s - Club Name (eg. Everton)>{} supporters expect immediate success after manager <%s - Person Name (eg. Terry Wexford)> spent <%s - money> bringing in players such as <%s - Player Name (eg. Terry Wexford)>.", {C(v), M(v), CASH(v), PF(v)});
        else if (v.variant == 1)
            compose(out, size, "The fans expect immediate success after {}<%s - Club Name (eg. Everton)>{} spent <%s - money> on new players.", {C(v), CASH(v)});
        else if (v.home && v.person)
            compose(out, size, "The media expect {}<%s - Club Name (eg. Everton)>{} to challenge on all fronts after spending around <%s - money> on new faces such as <%s - Player Name (eg. Terry Wexford)>.", {C(v), CASH(v), PF(v)});
        else if (v.home)
            compose(out, size, "The media expect {}<%s - Club Name (eg. Everton)>{} to challenge on all fronts after spending around <%s - money> on new faces.", {C(v), CASH(v)});
        else if (v.person)
            compose(out, size, "The media in {}<%s - nation eg Italy>{} expect {}<%s - Club Name (eg. Everton)>{} to challenge on all fronts after spending around <%s - money> on new faces such as <%s - Player Name (eg. Terry Wexford)>.", {nation, C(v), CASH(v), PF(v)});
        else
            compose(out, size, "The media in {}<%s - nation eg Italy>{} expect {}<%s - Club Name (eg. Everton)>{} to challenge on all fronts after spending around <%s - money> on new faces.", {nation, C(v), CASH(v)});
        return;
    // The last variant has no foreign form: it names the outlet, whose words were already chosen
    // for the reader, and the nation to which the trophy would come back. The continental match
    // paragraph is added by the caller and not here.
    case '\\':
        if (pundit_speaks)
            compose(out, size, v.holders ? "<%s - pundit eg Former player Terry Wexford> believes {}<%s - Club Name (eg. Everton)>{} are equipped to retain the {}<%s - competition>{} this season."
                                         : "<%s - pundit eg Former player Terry Wexford> believes {}<%s - Club Name (eg. Everton)>{} are equipped to win the {}<%s - competition>{} this season.",
                    {{who}, C(v), K(v)});
        else if (v.variant == 0 && v.home)
            compose(out, size, v.holders ? "The media are suggesting that {}<%s - Club Name (eg. Everton)>{} are equipped to retain the {}<%s - competition>{} this season."
                                         : "The media are suggesting that {}<%s - Club Name (eg. Everton)>{} are equipped to win the {}<%s - competition>{} this season.",
                    {C(v), K(v)});
        else if (v.variant == 0)
            compose(out, size, v.holders ? "The media in {}<%s - nation eg Italy>{} are suggesting that {}<%s - Club Name (eg. Everton)>{} are equipped to retain the {}<%s - competition>{} this season."
                                         : "The media in {}<%s - nation eg Italy>{} are suggesting that {}<%s - Club Name (eg. Everton)>{} are equipped to win the {}<%s - competition>{} this season.",
                    {nation, C(v), K(v)});
        else if (v.variant == 1 && v.home && v.holders)
            compose(out, size, "{}<%s - Club Name (eg. Everton)>{} are being touted as likely {}<%s - competition>{} winners by the media. The club are bidding to retain the trophy they carried away last season.", {C(v), K(v)});
        else if (v.variant == 1 && v.home)
            compose(out, size, "{}<%s - Club Name (eg. Everton)>{} are being touted as potential {}<%s - competition>{} winners by the media.", {C(v), K(v)});
        else if (v.variant == 1 && v.holders)
            compose(out, size, "{}<%s - Club Name (eg. Everton)>{} have been tipped as likely {}<%s - competition>{} winners by the <%s - nationality eg English> media.", {C(v), K(v), media});
        else if (v.variant == 1)
            compose(out, size, "{}<%s - Club Name (eg. Everton)>{} are being touted as potential {}<%s - competition>{} winners by the <%s - nationality eg English> media.", {C(v), K(v), media});
        else
            compose(out, size, v.holders ? "{}<%s - Club Name (eg. Everton)>{}'s {}<%s - competition>{} campaign is set to end in glory according to {an}<%s - media type eg Italian paper>{} today. The report says the quality of the whole squad can bring the trophy back to {}<%s - nation eg Italy>{} yet again."
                                         : "{}<%s - Club Name (eg. Everton)>{}'s {}<%s - competition>{} campaign is set to end in glory according to {an}<%s - media type eg Italian paper>{} today. The report says the quality of the whole squad can bring the trophy back to {}<%s - nation eg Italy>{}.",
                    {C(v), K(v), O(v), nation});
        return;
    // The counterpart of 'B', with the same split into team pundit, former player, home and
    // abroad. Here both pundits distinguish between retaining and winning the title.
    case ']':
        if (v.variant == 0 && v.person_form == form_team)
            compose(out, size, v.holders ? "<%s - pundit eg Rovers manager Terry Wexford> has predicted that {}<%s - Club Name (eg. Everton)>{} will retain the {}<%s - division>{} title."
                                         : "<%s - pundit eg Rovers manager Terry Wexford> has claimed that {}<%s - Club Name (eg. Everton)>{} are favourites to win the {}<%s - division>{}.",
                    {{who}, C(v), K(v)});
        else if (v.variant == 0 && v.person_form == form_former)
            compose(out, size, v.holders ? "<%s - pundit eg Former player Terry Wexford> believes {}<%s - Club Name (eg. Everton)>{} are likely to retain the {}<%s - division>{} title."
                                         : "<%s - pundit eg Former player Terry Wexford> believes {}<%s - Club Name (eg. Everton)>{} are favourites to win the {}<%s - division>{}.",
                    {{who}, C(v), K(v)});
        else if (v.variant == 0 && v.home)
            compose(out, size, v.holders ? "Several national newspapers have tipped {}<%s - Club Name (eg. Everton)>{} to retain the {}<%s - division>{} title this season."
                                         : "Several national newspapers have tipped {}<%s - Club Name (eg. Everton)>{} to win the {}<%s - division>{} this season.",
                    {C(v), K(v)});
        else if (v.variant == 0)
            compose(out, size, v.holders ? "Several <%s - nationality eg English> newspapers have tipped {}<%s - Club Name (eg. Everton)>{} to retain the {}<%s - division>{} title this season."
                                         : "Several <%s - nationality eg English> newspapers have tipped {}<%s - Club Name (eg. Everton)>{} to win the {}<%s - division>{} this season.",
                    {papers, C(v), K(v)});
        else if (v.home)
            compose(out, size, v.holders ? "{}<%s - Club Name (eg. Everton)>{} are considered likely to retain the {}<%s - division>{} at the end of the coming season."
                                         : "{}<%s - Club Name (eg. Everton)>{} are considered favourites for the {}<%s - division>{} by many inside the media at the end of the coming season.",
                    {C(v), K(v)});
        else
            compose(out, size, v.holders ? "{}<%s - Club Name (eg. Everton)>{} are considered favourites to retain the {}<%s - division>{} by many inside the <%s - nationality eg English> media at the end of the coming season."
                                         : "{}<%s - Club Name (eg. Everton)>{} are considered favourites to win the {}<%s - division>{} by many inside the <%s - nationality eg English> media at the end of the coming season.",
                    {C(v), K(v), media});
        return;
    // This kind has four wordings, so variant 2 is tested by name and the last pair takes the
    // numbers above it. No pundit is quoted, even when the item carries a second person.
    case '^':
        if (v.variant == 0 && v.home)
            compose(out, size, v.holders ? "The press are running out of superlatives for reigning champions {}<%s - Club Name (eg. Everton)>{} as they steamroller through the {}<%s - division>{}."
                                         : "The press are running out of superlatives for {}<%s - Club Name (eg. Everton)>{} as they steamroller through the {}<%s - division>{}.",
                    {C(v), K(v)});
        else if (v.variant == 0)
            compose(out, size, v.holders ? "The <%s - nationality eg English> press are running out of superlatives for reigning champions {}<%s - Club Name (eg. Everton)>{} as they steamroller through the {}<%s - division>{}."
                                         : "The <%s - nationality eg English> press are running out of superlatives for {}<%s - Club Name (eg. Everton)>{} as they steamroller through the {}<%s - division>{}.",
                    {A(v, form_press), C(v), K(v)});
        else if (v.variant == 1)
            compose(out, size, v.holders ? "{}<%s - Club Name (eg. Everton)>{}'s form in the {}<%s - division>{} gives their supporters hope of retaining their title, and radio phone-ins have been full of praise for the work of manager <%s - Person Name (eg. Terry Wexford)>."
                                         : "{}<%s - Club Name (eg. Everton)>{}'s form in the {}<%s - division>{} gives their supporters hope of pushing for honours, and radio phone-ins have been full of praise for the work of manager <%s - Person Name (eg. Terry Wexford)>.",
                    {C(v), K(v), M(v)});
        else if (v.variant == 2 && v.home)
            compose(out, size, "As {}<%s - Club Name (eg. Everton)>{} set the {}<%s - division>{} alight, several respected pundits are predicting a season of glory.", {C(v), K(v)});
        else if (v.variant == 2)
            compose(out, size, "As {}<%s - Club Name (eg. Everton)>{} set the {}<%s - division>{} alight, various pundits in {}<%s - nation eg Italy>{} are predicting a season of glory.", {C(v), K(v), nation});
        else if (v.home)
            compose(out, size, v.holders ? "As {}<%s - Club Name (eg. Everton)>{} keep up their winning ways, the media say nothing can stop another title." : "As {}<%s - Club Name (eg. Everton)>{} keep up their winning ways, the media say nothing can stop a successful season.", {C(v)});
        else
            compose(out, size, v.holders ? "As {}<%s - Club Name (eg. Everton)>{} keep up their winning ways, the <%s - nationality eg English> media say nothing can stop another title." : "As {}<%s - Club Name (eg. Everton)>{} keep up their winning ways, the <%s - nationality eg English> media say nothing can stop a successful season.", {C(v), media});
        return;
    case '_':
    case '`': {
        // Promotion and escape from relegation share one set of branches. The two texts in each
        // call differ in the goal alone and keep the same places, so one list of values serves
        // both.
        const bool up = v.kind == '_';
        if (pundit_speaks)
            compose(out, size, up ? "<%s - pundit eg Former player Terry Wexford> has predicted that {}<%s - Club Name (eg. Everton)>{} will win promotion from the {}<%s - division>{} at the end of the season."
                                  : "<%s - pundit eg Former player Terry Wexford> has predicted that {}<%s - Club Name (eg. Everton)>{} will escape relegation from the {}<%s - division>{} at the end of the season.",
                    {{who}, C(v), K(v)});
        else if (v.variant == 0 && v.home)
            compose(out, size, up ? "There is intense media speculation as to whether {}<%s - Club Name (eg. Everton)>{} can be stopped in their bid for promotion."
                                  : "There is intense media speculation as to whether {}<%s - Club Name (eg. Everton)>{} can be stopped in their bid to escape relegation.",
                    {C(v)});
        else if (v.variant == 0)
            compose(out, size, up ? "There is intense media speculation in {}<%s - nation eg Italy>{} as to whether {}<%s - Club Name (eg. Everton)>{} can be stopped in their bid for promotion."
                                  : "There is intense media speculation in {}<%s - nation eg Italy>{} as to whether {}<%s - Club Name (eg. Everton)>{} can be stopped in their bid to escape relegation.",
                    {nation, C(v)});
        else if (v.variant == 1 && v.home)
            compose(out, size, up ? "The media predict that {}<%s - Club Name (eg. Everton)>{} will win promotion from the {}<%s - division>{} this season."
                                  : "The media predict that {}<%s - Club Name (eg. Everton)>{} will escape relegation from the {}<%s - division>{} this season.",
                    {C(v), K(v)});
        else if (v.variant == 1)
            compose(out, size, up ? "The media in {}<%s - nation eg Italy>{} predict that {}<%s - Club Name (eg. Everton)>{} will win promotion from the {}<%s - division>{} this season."
                                  : "The media in {}<%s - nation eg Italy>{} predict that {}<%s - Club Name (eg. Everton)>{} will escape relegation from the {}<%s - division>{} this season.",
                    {nation, C(v), K(v)});
        else if (v.home)
            compose(out, size, up ? "The media are convinced that {}<%s - Club Name (eg. Everton)>{} can maintain their good form and win promotion from the {}<%s - division>{}."
                                  : "The media are convinced that {}<%s - Club Name (eg. Everton)>{} can maintain their good form and escape relegation from the {}<%s - division>{}.",
                    {C(v), K(v)});
        else
            compose(out, size, up ? "The <%s - nationality eg English> media are convinced that {}<%s - Club Name (eg. Everton)>{} can maintain their good form and win promotion from the {}<%s - division>{}."
                                  : "The <%s - nationality eg English> media are convinced that {}<%s - Club Name (eg. Everton)>{} can maintain their good form and escape relegation from the {}<%s - division>{}.",
                    {media, C(v), K(v)});
        return;
    }
    // The story itself speaks to the manager in variant 1. own is tested before home, so he is
    // addressed as "you" wherever the club lies; other readers see his name in the same question.
    case 'a':
        if (v.variant == 0 && v.home)
            compose(out, size, "There is intense media speculation as to whether {}<%s - Club Name (eg. Everton)>{} can maintain their form and mount an unlikely title challenge.", {C(v)});
        else if (v.variant == 0)
            compose(out, size, "There is intense media speculation in {}<%s - nation eg Italy>{} as to whether {}<%s - Club Name (eg. Everton)>{} can maintain their form and mount an unlikely title challenge.", {nation, C(v)});
        else if (v.variant == 1 && v.own)
            compose(out, size, "The newspapers are desperate to know whether you believe the current {}<%s - Club Name (eg. Everton)>{} side can honestly live up to the tag 'title challengers'.", {C(v)});
        else if (v.variant == 1 && v.home)
            compose(out, size, "The newspapers want to know whether {}<%s - Club Name (eg. Everton)>{} manager <%s - Person Name (eg. Terry Wexford)> believes his current side has what it takes to live up to the tag 'title challengers'.", {C(v), M(v)});
        else if (v.variant == 1)
            compose(out, size, "The <%s - nationality eg English> newspapers want to know whether {}<%s - Club Name (eg. Everton)>{} manager <%s - Person Name (eg. Terry Wexford)> believes his current side has what it takes to live up to the tag 'title challengers'.", {papers, C(v), M(v)});
        else if (v.home)
            compose(out, size, "The media are dubious as to whether {}<%s - Club Name (eg. Everton)>{} can maintain their form and mount any sort of title challenge.", {C(v)});
        else
            compose(out, size, "The <%s - nationality eg English> media are dubious as to whether {}<%s - Club Name (eg. Everton)>{} can maintain their form and mount any sort of title challenge.", {media, C(v)});
        return;
    // The team pundit and the former player have separate texts, and only the former player's
    // ignores whether the club holds the title. In variant 0 the media texts speak of "the title"
    // without naming the division, so the competition is passed from variant 1 on and to the
    // pundits.
    case 'b':
        if (v.variant == 0 && v.person_form == form_team)
            compose(out, size, v.holders ? "<%s - pundit eg Rovers manager Terry Wexford> believes {}<%s - Club Name (eg. Everton)>{} are likely to retain the {}<%s - division>{} title after their recent results."
                                         : "<%s - pundit eg Rovers manager Terry Wexford> believes nobody can stop {}<%s - Club Name (eg. Everton)>{} winning the {}<%s - division>{} after their recent results.",
                    {{who}, C(v), K(v)});
        else if (v.variant == 0 && v.person_form == form_former)
            compose(out, size, "<%s - pundit eg Former player Terry Wexford> believes nobody can stop {}<%s - Club Name (eg. Everton)>{} winning the {}<%s - division>{}.", {{who}, C(v), K(v)});
        else if (v.variant == 0 && v.home)
            compose(out, size, v.holders ? "There is intense media speculation as to whether {}<%s - Club Name (eg. Everton)>{} can be stopped from retaining the title."
                                         : "There is intense media speculation as to whether {}<%s - Club Name (eg. Everton)>{} can be stopped from winning the title.",
                    {C(v)});
        else if (v.variant == 0)
            compose(out, size, v.holders ? "There is intense media speculation in {}<%s - nation eg Italy>{} as to whether {}<%s - Club Name (eg. Everton)>{} can be stopped from retaining the title."
                                         : "There is intense media speculation in {}<%s - nation eg Italy>{} as to whether {}<%s - Club Name (eg. Everton)>{} can be stopped from winning the title.",
                    {nation, C(v)});
        else if (v.variant == 1 && v.home)
            compose(out, size, v.holders ? "As {}<%s - Club Name (eg. Everton)>{}'s winning form continues, the media are convinced nothing will stop them retaining the {}<%s - division>{}."
                                         : "As {}<%s - Club Name (eg. Everton)>{}'s winning form continues, the media are convinced nothing will stop them winning the {}<%s - division>{}.",
                    {C(v), K(v)});
        else if (v.variant == 1)
            compose(out, size, v.holders ? "As {}<%s - Club Name (eg. Everton)>{}'s winning form continues, the <%s - nationality eg English> media are convinced nothing will stop them retaining the {}<%s - division>{}."
                                         : "As {}<%s - Club Name (eg. Everton)>{}'s winning form continues, the <%s - nationality eg English> media are convinced nothing will stop them winning the {}<%s - division>{}.",
                    {C(v), media, K(v)});
        else if (v.home)
            compose(out, size, v.holders ? "The media are convinced that {}<%s - Club Name (eg. Everton)>{} can maintain their form and retain the {}<%s - division>{}."
                                         : "The media are convinced that {}<%s - Club Name (eg. Everton)>{} can maintain their form and win the {}<%s - division>{}.",
                    {C(v), K(v)});
        else
            compose(out, size, v.holders ? "The <%s - nationality eg English> media are convinced that {}<%s - Club Name (eg. Everton)>{} can maintain their form and retain the {}<%s - division>{}."
                                         : "The <%s - nationality eg English> media are convinced that {}<%s - Club Name (eg. Everton)>{} can maintain their form and win the {}<%s - division>{}.",
                    {media, C(v), K(v)});
        return;
    // Takes 'c' and also each kind that has no case above, so a story is written for whatever kind
    // arrives here.
    default:  // 'c'
        // The competition is passed for holders and others alike, but only the holders' text has a
        // place for it. The other text uses the club, or nation and club, and leaves the last
        // value unused; that works because the competition stands at the end of the list.
        if (v.variant == 0 && v.home)
            compose(out, size, v.holders ? "There is intense media speculation as to whether {}<%s - Club Name (eg. Everton)>{} can maintain their form and retain the {}<%s - division>{}."
                                         : "There is intense media speculation as to whether {}<%s - Club Name (eg. Everton)>{} can maintain their form and mount a realistic title challenge.",
                    {C(v), K(v)});
        else if (v.variant == 0)
            compose(out, size, v.holders ? "There is intense media speculation in {}<%s - nation eg Italy>{} as to whether {}<%s - Club Name (eg. Everton)>{} can maintain their form and retain the {}<%s - division>{}."
                                         : "There is intense media speculation in {}<%s - nation eg Italy>{} as to whether {}<%s - Club Name (eg. Everton)>{} can maintain their form and mount a realistic title challenge.",
                    {nation, C(v), K(v)});
        else if (v.variant == 1 && v.own)
            compose(out, size, "The newspapers are desperate to know whether you believe {}<%s - Club Name (eg. Everton)>{} can realistically live up to the tag 'title challengers'.", {C(v)});
        else if (v.variant == 1 && v.home)
            compose(out, size, "The newspapers want to know whether {}<%s - Club Name (eg. Everton)>{} manager <%s - Person Name (eg. Terry Wexford)> believes his side can realistically live up to the tag 'title challengers'.", {C(v), M(v)});
        else if (v.variant == 1)
            compose(out, size, "The <%s - nationality eg English> newspapers want to know whether {}<%s - Club Name (eg. Everton)>{} manager <%s - Person Name (eg. Terry Wexford)> believes his side can realistically live up to the tag 'title challengers'.", {papers, C(v), M(v)});
        else if (v.home)
            compose(out, size, v.holders ? "Media opinion is divided as to whether holders {}<%s - Club Name (eg. Everton)>{} can maintain their form and mount a serious title challenge."
                                         : "Media opinion is divided as to whether {}<%s - Club Name (eg. Everton)>{} can maintain their form and mount a serious title challenge.",
                    {C(v)});
        else
            compose(out, size, v.holders ? "Media opinion in {}<%s - nation eg Italy>{} is divided as to whether holders {}<%s - Club Name (eg. Everton)>{} can maintain their form and mount a serious title challenge."
                                         : "Media opinion in {}<%s - nation eg Italy>{} is divided as to whether {}<%s - Club Name (eg. Everton)>{} can maintain their form and mount a serious title challenge.",
                    {nation, C(v)});
        return;
    }
}

// Chooses the headline by kind, the same for readers at home and abroad. It looks at the variant
// or the second person only where the story is told by different sources or the kind has several
// headlines.
void headline(const VIEW& v, char* out, std::size_t size)
{
    const SLOT c = C(v);
    switch (v.kind) {
    case '<': compose(out, size, "Discontent at {}<%s - Club Name (eg. Brighton)>{}", {c}); return;
    case '=': compose(out, size, "{}<%s - Club Name (eg. Brighton)>{} supporters fury", {c}); return;
    case '>': compose(out, size, "{}<%s - Club Name (eg. Brighton)>{} slump continues", {c}); return;
    case '?': compose(out, size, "{}<%s - Club Name (eg. Brighton)>{} struggling", {c}); return;
    case '@': compose(out, size, "{}<%s - Club Name>{} promotion bid collapsing ?", {c}); return;
    case 'A':
    case 'B':
    case 'D':
        // 'B' and 'D' name the person in variant 0 alone, the one variant whose story can quote
        // him; in the others the press is the source. For 'A' the presence of a person is enough.
        // His short name is used, as in the other headlines that name someone.
        if (v.person && (v.kind == 'A' || v.variant == 0))
            compose(out, size, "<%s - Person Name (eg. Wexford)> writes off {}<%s - Club Name>{} chances", {PS(v), c});
        else if (v.kind == 'A')
            compose(out, size, "Press write off {}<%s - Club Name>{} chances", {c});
        else
            compose(out, size, "Press write off {}<%s - Club Name (eg. Brighton)>{} chances", {c});
        return;
    case 'C': compose(out, size, "Boring {}<%s - Club Name (eg. Brighton)>{}", {c}); return;
    case 'P': compose(out, size, "{}<%s - Club Name (eg. Brighton)>{} beaten", {c}); return;
    case 'Q': compose(out, size, "{}<%s - Club Name (eg. Everton)>{} halt slide", {c}); return;
    case 'R': compose(out, size, "<%s - Player Name (eg. Wexford)> denied decent service ?", {PS(v)}); return;
    case 'Z':
        // An even club id gives the pundit and an odd one the press, so the headline stays the
        // same each time the item is opened: side 14 is tipped by a pundit, side 15 by the press.
        // The variant plays no part.
        if (v.club_id % 2 == 0) compose(out, size, "Pundit tips {}<%s - Club Name>{} for glory", {c});
        else compose(out, size, "Press tip {}<%s - Club Name>{} as contenders", {c});
        return;
    case '[': compose(out, size, "{}<%s - Club Name (eg. Brighton)>{} expected to challenge", {c}); return;
    case '\\':
        // The same sum as in continental_match_text, so headline and match paragraph are chosen
        // together: a remainder of 0 gives the headline with the continent and the paragraph that
        // names the competition. A negative remainder goes to the default.
        switch ((v.club_id + v.variant) % 3) {
        case 0: compose(out, size, "{}<%s - Club Name (eg. Brighton)>{} make their mark on {}<%s - continent eg Europe>{}", {c, CONT(v)}); return;
        case 1: compose(out, size, "{}<%s - Club Name (eg. Brighton)>{} tipped for glory", {c}); return;
        default: compose(out, size, "{}<%s - Club Name (eg. Brighton)>{} fly the flag", {c}); return;
        }
    case ']':
        // Depends on the person alone and not on the variant, unlike the headline of 'B'.
        if (v.person) compose(out, size, "<%s - Person Name (eg. Wexford)> tips {}<%s - Club Name>{} for glory", {PS(v), c});
        else compose(out, size, "Press tip {}<%s - Club Name>{} for glory", {c});
        return;
    case '^': compose(out, size, "{}<%s - Club Name (eg. Brighton)>{} march on", {c}); return;
    case '_': compose(out, size, "{}<%s - Club Name (eg. Brighton)>{} tipped for promotion", {c}); return;
    case '`': compose(out, size, "{}<%s - Club Name (eg. Brighton)>{} climbing to safety", {c}); return;
    case 'a': compose(out, size, "{}<%s - Club Name>{} tipped as outsiders", {c}); return;
    case 'b': compose(out, size, "{}<%s - Club Name>{} expected to last pace", {c}); return;
    // Variant 0 puts the title challenge in the spotlight; all other variants say that the press
    // discusses it. Kinds without a case of their own come here too, as they do in season_text.
    default:
        if (v.variant == 0) compose(out, size, "{}<%s - Club Name>{} title challenge in spotlight", {c});
        else compose(out, size, "Press discuss {}<%s - Club Name>{} title credentials", {c});
        return;
    }
}

// Adds the words of the finished story that lead to another screen. It offers names whether or not
// the chosen wording printed them, so it need not know which text was used. Empty club, nation,
// competition and opponent names are left out.
void add_words(COMP_TEXT& text, const VIEW& v)
{
    if (v.person) add_person_word(text, v.person_full, link_person);
    add_person_word(text, v.manager, link_person);
    if (v.match) {
        // The score can be a link only while the statistics of the match are still held. The
        // service may be missing and its function may not be set, so both are tested before the
        // slot is asked for; if any test fails, the score stays plain text.
        const SHELL_SCREEN_OPENERS* screens = find_service<SHELL_SCREEN_OPENERS>();
        if (v.score[0] && screens && screens->match_stats_slot_exists && screens->match_stats_slot_exists(v.record.stats_slot))
            text.add_hot_word(v.score, link_match_stats, v.record.stats_slot);
        if (v.opponent.text[0]) text.add_hot_word(v.opponent.text, link_club, v.record.opponent_id);
    }
    if (v.person) {
        add_person_word(text, v.person_full, link_person);
        add_person_word(text, v.person_short, link_person);
    }
    if (v.comp_record) {
        // Both the long and the short name lead to the competition. The texts print the long one,
        // which the view already holds, so only the short one is fetched here.
        const NAME short_comp = news_text::comp_short(v.comp_record);
        if (v.comp.text[0]) text.add_hot_word(v.comp.text, link_competition, v.comp_id);
        if (short_comp.text[0]) text.add_hot_word(short_comp.text, link_competition, v.comp_id);
    }
    if (v.club_record) {
        // As with the competition, either form of the name leads to the same club. The view holds
        // the short one.
        const NAME long_club = news_text::club_long(v.club_record);
        if (long_club.text[0]) text.add_hot_word(long_club.text, link_club, v.club_id);
        if (v.club.text[0]) text.add_hot_word(v.club.text, link_club, v.club_id);
    }
    if (v.nation_record) {
        // Words for the nation are linked with the club link type, to the id that nation_link
        // gives for the nation and not to the nation's own id.
        const std::int32_t side = news_text::nation_link(v.nation_record);
        const NAME long_nation = news_text::nation_long(v.nation_record);
        if (long_nation.text[0]) text.add_hot_word(long_nation.text, link_club, side);
        if (v.nation.text[0]) text.add_hot_word(v.nation.text, link_club, side);
        // Goes through ten adjective forms, more than the five kept in the view, and so asks for
        // each of them again. A form the nation lacks, or an empty word, is skipped.
        for (std::int8_t form = 22; form <= 31; ++form) {
            char adjective[64] = {};
            if (get_nationality_adjective(v.nation_record, adjective, sizeof adjective, form) && adjective[0])
                text.add_hot_word(adjective, link_club, side);
        }
    }
}

}  // namespace

// Writes the sentence with the manager's answer. It takes plain values instead of a VIEW, so a
// caller needs no news item to get the sentence. The result is an empty string when the code, the
// kind or the reader calls for no sentence.
void get_club_story_reply_text(int kind, int code, bool own, bool holders, bool bold, bool cautious, const char* manager,
                               const char* person_short, const char* continent, int continent_grammar, std::int32_t club_id,
                               char* out, std::size_t size)
{
    // Without a buffer or room in it there is nothing to write. After this, out holds a valid
    // empty string on each path that returns early.
    if (!out || size == 0) return;
    out[0] = '\0';
    if (code == 3) {
        // Fans have the last word when the manager ignores their fury, for one club in three by
        // id. Id 12 divides by 3 and by 4 and gets the spokesman, 9 gets the spokeswoman. For such
        // a club even the manager himself reads this in place of the sentence that he ignored the
        // report; with id 10 he reads that sentence and others read nothing.
        if (kind == '=' && club_id % 3 == 0) {
            format_message(out, size, club_id % 4 == 0
                                          ? "A spokesman for the supporters' club stated afterwards that the fans have every right to vent their feelings if the players fail to show sufficient commitment on the pitch."
                                          : "A spokeswoman for the supporters' club stated afterwards that the fans have every right to vent their feelings if the players fail to show sufficient commitment on the pitch.");
        } else if (own) {
            format_message(out, size, "You have decided to ignore this news report.");
        }
        return;
    }
    // Beyond this point the code is 1 or 2, so first being false means the second answer.
    if (code != 1 && code != 2) return;
    const bool first = code == 1;
    const SLOT m{manager}, p{person_short}, c{continent, continent_grammar};
    // Composes the text for the reader at hand. The manager's own text gets player and continent,
    // the other text has the manager's name in front of them, so the first place in a text for
    // others must be the manager. Most texts use fewer places than there are values. A null
    // other_text leaves out empty, so nobody but the manager learns of the answer.
    const auto said = [&](const char* own_text, const char* other_text) {
        if (own) compose(out, size, own_text, {p, c});
        else if (other_text) compose(out, size, other_text, {m, p, c});
    };
    // In most kinds the first answer is the confident or defending one and the second gives way or
    // plays expectations down. The kinds '>', 'P', 'Q' and '^' have no case and so no answer
    // sentence.
    switch (kind) {
    case '<':
        if (first) said("You have told the press that the team has been unlucky recently and you expect results to improve soon.",
                        "Manager <%s - Person Name (eg. Terry Wexford)> has said that he understands the supporters' frustrations but expects things to improve soon.");
        else said("You have told the press that you are very disappointed with the team's recent performances.",
                  "Manager <%s - Person Name (eg. Terry Wexford)> has said that he is very disappointed with the team's recent performances.");
        return;
    case '=':
        if (first) said("You have told a supporters' club meeting that the players are dedicated to the club.",
                        "Manager <%s - Person Name (eg. Terry Wexford)> has said that he expects the team to have better luck in future games.");
        else said("You have told the press that the players don't deserve to wear the club colours and you will be ringing the changes if their attitude doesn't change for the better.",
                  "Manager <%s - Person Name (eg. Terry Wexford)> has said that the players do not deserve to wear the club colours and that he will be ringing the changes.");
        return;
    case '?':
        if (first) said("You have said that you believe your players have the ability to get the club out of trouble.",
                        "Manager <%s - Person Name (eg. Terry Wexford)> has said that he believes his players can get out of trouble by the end of the season.");
        else said("You have admitted that your side is unlilkely to escape the drop this year.",
                  "Manager <%s - Person Name (eg. Terry Wexford)> has admitted that his side is unlikely to escape the drop this year.");
        return;
    case '@':
        if (first) said("You have indicated your confidence in your team to last the pace.",
                        "Manager <%s - Person Name (eg. Terry Wexford)> has said that he has confidence in his team to last the pace.");
        else said("You have denied that your team is ready to challenge for promotion anyway.",
                  "Manager <%s - Person Name (eg. Terry Wexford)> has denied that his team is ready to challenge for promotion anyway.");
        return;
    case 'A':
        if (first) said("You have indicated your confidence in your team to last the pace.",
                        "Manager <%s - Person Name (eg. Terry Wexford)> has said that he has confidence in his team to last the pace.");
        else said("You said you knew all along that your team was not ready to challenge this year.",
                  "Manager <%s - Person Name (eg. Terry Wexford)> has said that he knew all along that his team was not ready to challenge this year.");
        return;
    case 'B':
        if (first) said("You have told the press you are confident of challenging for the title.",
                        "Manager <%s - Person Name (eg. Terry Wexford)> has said that he is confident of challenging for the title.");
        else said("You have said you have no expectations for the coming season.",
                  "Manager <%s - Person Name (eg. Terry Wexford)> has said that he has no expectations for the coming season.");
        return;
    case 'C':
        if (first) said("You have told the press your team is in the process of development.",
                        "Manager <%s - Person Name (eg. Terry Wexford)> has said that his team is still in the process of developing.");
        else said("You have agreed that your team needs to improve.",
                  "Manager <%s - Person Name (eg. Terry Wexford)> has agreed that his team needs to improve.");
        return;
    case 'D':
        if (first) said("You have told the press you are confident in your players' ability.",
                        "Manager <%s - Person Name (eg. Terry Wexford)> has said that he is confident his team can mount a challenge.");
        else said("You have said you have no expectations for the coming tournament.",
                  "Manager <%s - Person Name (eg. Terry Wexford)> has said that he has no expectations for the coming tournament.");
        return;
    // The only answers that use the player's name. The manager's own first text says "his" and
    // needs the story above it to be understood; the text for others names the striker after the
    // manager.
    case 'R':
        if (first) said("You have agreed that the team is to blame for his lack of chances.",
                        "Manager <%s - Person Name (eg. Terry Wexford)> has agreed that the team is to blame for the lack of chances of <%s - Player Name (eg. Wexford)>.");
        else said("You have denied that the team is responsible and blamed <%s - Player Name (eg. Wexford)> instead.",
                  "Manager <%s - Person Name (eg. Terry Wexford)> has denied that the team was responsible and blamed <%s - Player Name (eg. Wexford)> instead.");
        return;
    // For other readers bold turns the first answer into a promise to win the tournament, where
    // otherwise the manager expects to be in the frame. His own text is the same in both cases.
    case 'Z':
        if (first) said("You have indicated your confidence in your team to win the tournament.",
                        bold ? "Manager <%s - Person Name (eg. Terry Wexford)> has said that he is confident his team will win the tournament."
                             : "Manager <%s - Person Name (eg. Terry Wexford)> has said that he expects his team to be in the frame at the end of the tournament.");
        else said("You have denied that your team is ready to win the tournament.",
                  "Manager <%s - Person Name (eg. Terry Wexford)> has denied that his team are favourites for the coming tournament.");
        return;
    case '[':
        if (first) said("You have said you expect your side to be challenging at the end of the season.",
                        "Manager <%s - Person Name (eg. Terry Wexford)> has said that he expects his side to be challenging for honours at the end of the season.");
        else said("You have said your team needs time to gel as a unit.",
                  "Manager <%s - Person Name (eg. Terry Wexford)> has said that his team needs time to gel as a unit.");
        return;
    case '\\':
        // Composed without the helper, because these texts name the continent and no player. The
        // helper puts the player before the continent, so his name would land in the place meant
        // for the continent.
        if (own) {
            const char* t = first ? (holders ? "You have indicated your ambition is to conquer {}<%s - continent eg Europe>{} again this season."
                                             : "You have indicated your ambition is to conquer {}<%s - continent eg Europe>{} this season.")
                                  : (holders ? "You have denied that your team is equipped to conquer {}<%s - continent eg Europe>{} again this season."
                                             : "You have denied that your team is ready to conquer {}<%s - continent eg Europe>{} this season.");
            compose(out, size, t, {c});
        } else {
            const char* t = first ? (holders ? "Manager <%s - Person Name (eg. Terry Wexford)> has said that he intends to conquer {}<%s - continent eg Europe>{} again."
                                             : "Manager <%s - Person Name (eg. Terry Wexford)> has said that his ambition is to conquer {}<%s - continent eg Europe>{} this season.")
                                  : (holders ? "Manager <%s - Person Name (eg. Terry Wexford)> has denied that his players are equipped to conquer {}<%s - continent eg Europe>{} again."
                                             : "Manager <%s - Person Name (eg. Terry Wexford)> has denied that his players are ready to conquer {}<%s - continent eg Europe>{} this season.");
            compose(out, size, t, {m, c});
        }
        return;
    case ']':
        if (first) said("You have confirmed you are aiming for the title this coming season.",
                        "Manager <%s - Person Name (eg. Terry Wexford)> has said that he is aiming for the title this coming season.");
        else said("You have said talk of the title is ridiculous before the season has even begun.",
                  "Manager <%s - Person Name (eg. Terry Wexford)> has said that talk of the title is ridiculous before the season has even begun.");
        return;
    case '_':
        if (first) said("You have indicated your confidence in your team to secure a promotion place.",
                        "Manager <%s - Person Name (eg. Terry Wexford)> has said that he is confident his team will secure promotion this season.");
        else said("You have denied your team are certainties for promotion this season.",
                  "Manager <%s - Person Name (eg. Terry Wexford)> has denied that his team are certainties for promotion this season.");
        return;
    case '`':
        if (first) said("You have said your team are merely showing their true qualities in recent games.",
                        "Manager <%s - Person Name (eg. Terry Wexford)> has said that his team have been showing their true qualities in recent games.");
        else said("You have said your team are still in danger of relegation.",
                  "Manager <%s - Person Name (eg. Terry Wexford)> has said that his team are still in danger of relegation.");
        return;
    case 'a':
        if (first) said("You told the press you are quietly confident of your team's ability.",
                        "Manager <%s - Person Name (eg. Terry Wexford)> has said that he is quietly confident of his team's ability.");
        else said("You have denied that your team is ready to challenge for the title.",
                  "Manager <%s - Person Name (eg. Terry Wexford)> has denied that his team is ready to challenge for the title.");
        return;
    case 'b':
        // Only the manager's own text tells retaining the title from winning it; other readers get
        // one sentence for both.
        if (first) said(holders ? "You have told the press you are confident of retaining the title." : "You have told the press you are confident of winning the title.",
                        "Manager <%s - Person Name (eg. Terry Wexford)> has said that he is confident his team will win the championship this season.");
        else said("You have said talk of the title is premature at this stage of the season.",
                  "Manager <%s - Person Name (eg. Terry Wexford)> has said that talk of the title is premature at this stage of the season.");
        return;
    case 'c':
        if (first) said("You have indicated to the press that you expect your side to be in the running for the title at the end of the season.",
                        bold ? "Manager <%s - Person Name (eg. Terry Wexford)> has said that he is confident his team will win the championship this season."
                             : "Manager <%s - Person Name (eg. Terry Wexford)> has said that he expects his team to be in the running for the title at the end of the season.");
        else said("You have denied that your team is ready to challenge for the title.",
                  bold       ? "Manager <%s - Person Name (eg. Terry Wexford)> has said that his team is not yet ready to win the championship this season, but next season is a different matter."
                  : cautious ? "Manager <%s - Person Name (eg. Terry Wexford)> has said that his team is still developing and not ready to take centre stage."
                             : nullptr);
        return;
    default: return;
    }
}

// Entry point for both parts of the item: mode 0 gives the headline, other modes the full story.
// The text is put together in a local buffer, handed to the COMP_TEXT, and then the link words are
// added to it.
int MEDIA::compose_club_story_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    // Unpacked anew on each call, also for the headline alone, because the reader may have changed
    // since the last one.
    const VIEW v = read(item);
    char out[news_text::text_size] = {};
    if (mode == 0) {
        headline(v, out, sizeof out);
        text.set_text(out);
        // The headline links the club alone. The result of adding that link is returned; when the
        // club has no name there is nothing to link and the call counts as done.
        return v.club.text[0] ? text.add_hot_word(v.club.text, link_club, v.club_id) : 1;
    }
    char story[news_text::text_size] = {};
    // The texts about a single match need the match record. Without it the kinds '=', 'P' and 'Q'
    // go on to season_text, which has no case for them and uses its default. The tournament kinds
    // need no match.
    if (v.kind == '=' && v.match) supporters_text(v, story, sizeof story);
    else if ((v.kind == 'P' || v.kind == 'Q') && v.match) run_ended_text(v, story, sizeof story);
    else if (v.kind == 'Z' || v.kind == 'D') tournament_text(v, story, sizeof story);
    else season_text(v, story, sizeof story);
    // From here on the length is kept in used, which append brings up to date. Text added to the
    // story by other means would leave it behind and be overwritten by the next part.
    std::size_t used = std::strlen(story);
    const auto append = [&](const char* part) {
        const std::size_t n = std::strlen(part);
        // The 1 stands for the closing zero, which is copied along with the part. A part that does
        // not fit is left out whole instead of being cut in mid-sentence. Later parts are still
        // tried, so a shorter one may follow.
        if (used + n + 1 > sizeof story) return;
        std::memcpy(story + used, part, n + 1);
        used += n;
    };
    // The story of a level match calls it a draw, so this paragraph adds who went through on
    // penalties: 1 means the club won the shoot-out and 2 that it lost. Other values, or a match
    // decided by goals, add nothing.
    if (v.kind == '=' && v.match && v.record.goals_for == v.record.goals_against && (v.shootout == 1 || v.shootout == 2)) {
        char line[line_size] = {};
        compose(line, sizeof line, v.shootout == 1 ? "\n\n{}<%s - Club Name (eg. Roma)>{} eventually won the game after a penalty shootout."
                                                   : "\n\n{}<%s - Club Name (eg. Roma)>{} eventually lost the match on penalties.",
                {C(v)});
        append(line);
    }
    if (v.kind == '\\') {
        char line[line_size] = {};
        // Leaves the line empty when there was no match or the club did not win it; the append
        // then changes nothing.
        continental_match_text(v, line, sizeof line);
        append(line);
    }
    char reply[line_size] = {};
    // The answer is made from the same kind and flags as the story. own decides between "you" and
    // the manager's name, and the club id settles the chance-like choice between spokesman and
    // spokeswoman.
    get_club_story_reply_text(v.kind, v.reply, v.own, v.holders, v.bold, v.cautious, v.manager.text, v.person_short.text,
                              v.continent, v.continent_grammar, v.club_id, reply, sizeof reply);
    // Sets the answer apart as its own paragraph. It has to come before the reply, and when the
    // reply is empty the story ends with this break.
    append("\n\n");
    append(reply);
    // The text is set first and the link words are added after it, the same order as for the
    // headline.
    text.set_text(story);
    add_words(text, v);
    return 1;
}
