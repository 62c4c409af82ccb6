// The confidence news (3040): how the supporters, the board or the chairman took a manager's answer to the
// press. Mode 0 the headline, else the full text with its closing paragraph. The manager reading his own
// club's item is addressed as "you"; any other reader gets a report about the club in the third person.
#include <cstdio>
#include <cstring>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/database/records/place_records.h"
#include "code/media/media.h"
#include "code/media/media_texts.h"
#include "code/news/news_item.h"
#include "code/news/news_story_names.h"
#include "code/news/news_text.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"

namespace {

using news_text::FIELDS;
using news_text::NAME;
using story_text::add_person_word;
using story_text::PERSON_NAME_TEXT;

// Turns a confidence item into text in three steps: read decodes the fields into a VIEW, one
// writer fills a buffer from it, and finish registers the names as hot words. Version 1 goes to
// the board's writers and other versions to the supporters'. Each writer is a ladder of returns,
// from particular story numbers through player stories to general club stories, so the order of
// the tests decides which wording wins. Full texts may gain a paragraph from closing. In the
// format_message calls here the grammar values come first, one for each brace mark in order, then
// the values for the % slots.
constexpr int none = GRAMMAR_UNKNOWN;
constexpr std::size_t body_size = 1200;

bool one_of(int value, std::initializer_list<int> values)
{
    for (const int v : values)
        if (v == value) return true;
    return false;
}

// What the item says, read once.
struct VIEW {
    // The decoded item. The writers below take it as const and never go back to the NEWS_ITEM, so
    // anything they need has to be worked out in read.
    FIELDS f{};
    // Three of these choose the wording. s is the story number that picks the branch. answer is 1
    // for backing or optimism, 2 for criticism or caution, and anything else is treated as
    // silence. level sets the tone: 9 surprised, 5 angry, 4 disappointed, 2 delighted, and other
    // values mildly pleased.
    int version = 0, s = 0, answer = 0, variant = 0, level = 0;
    std::int32_t club_id = -1;
    // bad stands for levels 4, 5 and 9. player_story is narrower than has_player, since a club
    // story may carry a player and must still read as one about the club. actions chooses between
    // "recent actions" and "recent performances" in the full texts.
    bool bad = false, has_player = false, player_story = false, actions = false;
    bool chairman_speaks = false, reader_is_manager = false, disliked = false, favourite = false;
    int value = 0, aims_moved = 0, aims = 0, flags_at = -1;
    // The player and chairman names are filled just when the item holds them. Code that prints
    // them has to sit behind has_player or chairman_speaks.
    PERSON_NAME_TEXT player, player_short, manager, manager_short, chairman, chairman_short;
    NAME club;
    const CLUB* club_record = nullptr;
};

// Story numbers 60 to 68 and 90 to 99 are about the club's fortunes. read uses this to keep them
// out of the player branches even when field 10 names a player: story 63 with a player still gets
// the relegation wording.
bool is_club_kind(int s) { return (s >= 60 && s <= 68) || (s >= 90 && s <= 99); }

// Fields 0 to 9 have fixed places, but the later ones move, because an absent player or chairman
// takes one field instead of a block. With both present the chairman starts at 15, value is field
// 19, aims_moved 20 and aims 21. With neither, field 11 holds -1, value is field 12, aims_moved 13
// and aims 14. Every later read depends on the cursor being advanced correctly here.
VIEW read(const NEWS_ITEM& item)
{
    VIEW v;
    v.f = news_text::fields_of(item);
    const FIELDS& f = v.f;
    v.version = f[0];
    v.s = f[1];
    v.answer = f[2];
    v.variant = f[3];
    v.club_id = f[4];
    v.level = f[5];
    // These three levels are listed by hand and have no numeric order to lean on: 9 is the mildest
    // of the bad tones, while 2 and 3 are good ones. A comparison such as "4 or more" would treat
    // any new higher level as bad.
    v.bad = v.level == 4 || v.level == 5 || v.level == 9;
    v.has_player = f[10] != -1;
    v.player_story = v.has_player && !is_club_kind(v.s);
    v.actions = one_of(v.s, {8, 10, 11, 30, 31, 32, 34, 35, 82});
    v.club_record = news_text::club(v.club_id);
    v.club = news_text::club_short(v.club_record);
    v.manager = story_text::person(f, 6, 1);
    v.manager_short = story_text::person(f, 6, 5);
    // The cursor for the moving part. Without a player, field 10 holds just the -1 and reading
    // goes on at 11; with one, the player's fields run up to 14 and reading goes on at 15.
    int at = 11;
    if (v.has_player) {
        v.player = story_text::person(f, 10, 1);
        v.player_short = story_text::person(f, 10, 5);
        at = 15;
    }
    if (v.club_record && v.has_player) {
        // The loop has its own at, which hides the field cursor. The outer one must keep its value
        // of 15, because the chairman is read from it further down.
        for (std::size_t at = 0; at < sizeof(CLUB::disliked_staff) / sizeof(CLUB::disliked_staff[0]); ++at) {
            const RECORD_LINK id = v.club_record->disliked_staff[at];
            v.disliked = v.disliked || id == f[10];
        }
        for (std::size_t at = 0; at < sizeof(CLUB::favoured_staff) / sizeof(CLUB::favoured_staff[0]); ++at) {
            const RECORD_LINK id = v.club_record->favoured_staff[at];
            v.favourite = v.favourite || id == f[10];
        }
    }
    std::int32_t chairman_id = -1;
    // A chairman takes four fields, the first being his id, and a missing one takes the single -1.
    // chairman_id stays at -1 in the second case, which also keeps chairman_speaks false.
    if (at < 50 && f[at] != -1) {
        chairman_id = f[at];
        v.chairman = story_text::person(f, at, 1);
        v.chairman_short = story_text::person(f, at, 5);
        at += 4;
    } else {
        at += 1;
    }
    if (at + 1 < 50) {
        v.value = f[at];
        v.aims_moved = f[at + 1];
        at += 2;
        // The aims field is present just when aims_moved is not zero, so it is read and stepped
        // over on that condition alone. Reading it regardless would take the following value for a
        // set of aims.
        if (v.aims_moved && at < 50) v.aims = f[at++];
        v.flags_at = at + 7 <= 50 ? at : -1;
    }
    // The chairman speaks for the board when his record's byte 22 (mod 20) reaches the new confidence (mod 5).
    if (v.version == 1 && chairman_id >= 0) {
        DATABASE_TABLES& t = database_tables();
        const STAFF* chair = t.staff.get(chairman_id);
        const NON_PLAYER* np = chair ? t.non_players.get(chair->non_player) : nullptr;
        // For example, byte 13 with a confidence of 7344 compares 13 with 4, and the chairman
        // speaks; byte 22 leaves 2, which is below 4, so the board does. The right side never
        // exceeds 4, so a remainder of 4 or more makes him speak whatever the confidence. A
        // missing staff or non-player record leaves the board as the speaker.
        if (np) v.chairman_speaks = (record_bytes(*np)[22] % 20) >= (v.value % 5);
    }
    const STAFF* reader = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    // Compares with field 6, the start of the manager's block. Without a current human manager the
    // result is false and the full texts that test it use the third person.
    v.reader_is_manager = reader && reader->id == f[6];
    return v;
}

// Registers every name the VIEW may hold, whether or not the chosen sentence used it, so the
// writers needn't report which names they printed. Headline and full text share this step.
void finish(COMP_TEXT& text, const VIEW& v)
{
    if (v.club.text[0]) text.add_hot_word(v.club.text, link_club, v.club_id);
    add_person_word(text, v.player, link_person);
    add_person_word(text, v.player_short, link_person);
    add_person_word(text, v.manager, link_person);
    add_person_word(text, v.manager_short, link_person);
    add_person_word(text, v.chairman, link_person);
    add_person_word(text, v.chairman_short, link_person);
}

// ---- headlines -----------------------------------------------------------------------------------------

void supporters_headline(const VIEW& v, char* out, std::size_t size)
{
    // The tests run from the particular to the general: praise stories 40 to 59, story 1, stories
    // 60 and 61, other player stories, then the club's fortunes. Each branch returns, so a new
    // story number with its own wording has to be tested above the player_story branch or it will
    // be taken there.
    const char* p = v.player_short.text;
    const int a = v.answer;
    // Stories 40 to 59 concern media praise of a player. Without a player they fall through to the
    // general headlines at the end, since there would be no name to print.
    if (v.s >= 40 && v.s <= 59 && v.has_player) {
        if (v.bad) {
            if (a == 1) format_message(out, size, "Fans worried by your praise of <%s - Player Name (eg, Terry Wexford)>", p);
            else format_message(out, size, "Fans surprised by your handling of the media");
        } else if (a == 1) {
            format_message(out, size, "Fans pleased by your praise of <%s - Player Name (eg. Terry Wexford)>{}", none, p);
        } else if (a == 2) {
            format_message(out, size, "Fans pleased by firm handling of <%s - Player Name (eg. Terry Wexford)>{}", none, p);
        } else {
            format_message(out, size, "Fans pleased by your handling of the media");
        }
        return;
    }
    if (v.s == 1) {
        if (v.level == 9 || v.level == 5) format_message(out, size, "Fans' concern over <%s - Staff Name eg Scarpenti>{}", none, p);
        else format_message(out, size, "Fans' happy with <%s - Staff Name eg Scarpenti>{}", none, p);
        return;
    }
    if (v.s == 60 || v.s == 61) {
        static const char* const bad[3] = {"Fans remain unconvinced", "Fans worried about club future", "Fans complain about manager silence"};
        static const char* const good[3] = {"Fans reassured by manager", "Fans want changes", "Fans complain about manager silence"};
        // Maps answers 1, 2 and 3 to entries 0, 1 and 2, and sends any other answer to entry 2,
        // the silent one. An unexpected answer of 0 or 7 therefore stays inside the table.
        format_message(out, size, (v.bad ? bad : good)[a >= 1 && a <= 3 ? a - 1 : 2]);
        return;
    }
    // The same mapping as for stories 60 and 61, kept in k for both switches below: 0 is backing
    // or optimism, 1 criticism or caution, 2 silence.
    const int k = a >= 1 && a <= 3 ? a - 1 : 2;
    if (v.player_story) {
        switch (v.level) {
        case 9: {
            static const char* const t[3] = {"Fans surprised by manager's defence of <%s - Staff Name eg Scarpenti>{}",
                                             "Fans surprised by manager's comments on <%s - Staff Name eg Scarpenti>{}",
                                             "Fans' concern over <%s - Staff Name eg Scarpenti>{}"};
            // The three sentences share one call, so each must hold exactly one brace mark and one
            // name. A sentence with a different set of slots needs its own call, as level 5 does.
            format_message(out, size, t[k], none, p);
            return;
        }
        case 5:
            if (k == 0) format_message(out, size, "Fans slam <%s - Staff Name eg Scarpenti>", p);
            else if (k == 1) format_message(out, size, "Fans leap to <%s - Staff Name eg Scarpenti>{s} defence", none, p);
            else format_message(out, size, "Fans' concern over <%s - Staff Name eg Scarpenti>{}", none, p);
            return;
        case 4: {
            static const char* const t[3] = {"Fans unhappy with <%s - Staff Name eg Scarpenti>{}", "Fans defend <%s - Staff Name eg Scarpenti>{}",
                                             "Fans' concern over <%s - Staff Name eg Scarpenti>{}"};
            format_message(out, size, t[k], none, p);
            return;
        }
        case 2:
            // At level 2, story 33 is tested before the answer because its headline is about the
            // player's outburst and not about what the manager said. With any other story the
            // answer decides between tribute and criticism.
            if (v.s == 33) format_message(out, size, "Fans disgusted by <%s - Staff Name eg Scarpenti>{s} behaviour", none, p);
            else if (k == 0) format_message(out, size, "Fans pay tribute to <%s - Staff Name eg Scarpenti>{}", none, p);
            else format_message(out, size, "Fans delighted by <%s - Staff Name eg Scarpenti>{} criticism", none, p);
            return;
        default:
            // Level 3 and any unlisted level arrive here. Stories 82 and 33 have their own line
            // just for answer 1, so both tests have to stand before the plain k == 0 case, which
            // would otherwise take them.
            if (k == 0 && v.s == 82) format_message(out, size, "Fans pleased your defence of <%s - Staff Name eg Scarpenti>{}", none, p);
            else if (k == 0 && v.s == 33) format_message(out, size, "Fans disgusted by <%s - Staff Name eg Scarpenti>{s} behaviour", none, p);
            else if (k == 0) format_message(out, size, "Fans pleased by <%s - Staff Name eg Scarpenti>{} praise", none, p);
            else format_message(out, size, "<%s - Staff Name eg Scarpenti>{} verdict gets fans' backing", none, p);
            return;
        }
    }
    // Reached by club stories and by stories that have no player. No name is printed from here on,
    // so these headlines work however little the item holds.
    switch (v.level) {
    case 9: {
        static const char* const t[3] = {"Fans surprised by manager verdict", "Supporters surprised by manager pessimism", "Fans restless"};
        format_message(out, size, t[k]);
        return;
    }
    case 5: {
        static const char* const t[3] = {"Fans mystified by manager verdict", "Supporters angered by manager pessimism", "Fans fury at silence"};
        format_message(out, size, t[k]);
        return;
    }
    case 4: {
        static const char* const t[3] = {"Fans slam bizarre manager verdict", "Supporters frustrated by manager pessimism",
                                         "Fans frustrated by manager silence"};
        format_message(out, size, t[k]);
        return;
    }
    case 2: format_message(out, size, k == 1 ? "Fans delighted by manager caution" : "Manager optimism delights supporters"); return;
    default: format_message(out, size, k == 1 ? "Fans satisfied by manager caution" : "Manager optimism pleases fans"); return;
    }
}

// The board's counterpart of supporters_headline, with the added choice of naming the chairman
// when chairman_speaks is set. That flag implies his name was read, so c is printed just where ch
// has been tested. Some outcomes have no chairman form, and those fall back to the board even when
// ch is true.
void board_headline(const VIEW& v, char* out, std::size_t size)
{
    const char* p = v.player_short.text;
    const char* c = v.chairman_short.text;
    const char* m = v.manager_short.text;
    const bool ch = v.chairman_speaks;
    const int k = v.answer >= 1 && v.answer <= 3 ? v.answer - 1 : 2;
    if (v.s == 1) {
        if (v.level == 9 || v.level == 5) format_message(out, size, "Board concerned by <%s - Staff Name (eg. Ashworth)>{} revelations", none, p);
        else format_message(out, size, "Board confident of <%s - Staff Name (eg. Ashworth)>{s} loyalty", none, p);
        return;
    }
    if (v.s >= 40 && v.s <= 59 && v.has_player) {
        if (v.bad) {
            // A bad reaction depends on the speaker alone. In a good one, silence is tested before
            // the chairman, so a manager who kept quiet gets the board's headline even when the
            // chairman would speak.
            if (ch) format_message(out, size, "<%s - Chairman Name eg Ashworth> concerned by your handling of the media", c);
            else format_message(out, size, "Board concerned by your handling of the media");
        } else if (k == 2) {
            format_message(out, size, "Board pleased that you aren't pandering to the media");
        } else if (ch) {
            format_message(out, size, "<%s - Chairman Name eg Ashworth> pleased by your handling of the media", c);
        } else if (k == 0) {
            format_message(out, size, "Board pleased by media recognition of <%s - Staff Name eg Scarpenti>{}", none, p);
        } else {
            format_message(out, size, "Board pleased by your handling of <%s - Staff Name eg Scarpenti>", p);
        }
        return;
    }
    if (v.player_story) {
        switch (v.level) {
        case 9:
            // The conditional operator stands as a statement here, choosing between two calls
            // whose argument lists differ. Written this way, each answer stays a single statement
            // in the if and else ladder, and the else belongs to the test on k.
            if (k == 0) ch ? format_message(out, size, "<%s - Chairman Name eg Ashworth> backs manager", c)
                           : format_message(out, size, "Board back <%s - Staff Name eg Scarpenti>", p);
            else if (k == 1 && ch) format_message(out, size, "<%s - Chairman Name eg Ashworth> surprised by attack on <%s - Staff Name eg Scarpenti>", c, p);
            else format_message(out, size, "Board surprised by comments about <%s - Staff Name eg Scarpenti>", p);
            return;
        case 5:
            if (k == 0) ch ? format_message(out, size, "<%s - Chairman Name eg Ashworth> slams manager", c)
                           : format_message(out, size, "Board slam <%s - Staff Name eg Scarpenti>", p);
            else if (k == 1) ch ? format_message(out, size, "<%s - Chairman Name eg Ashworth> leaps to <%s - Staff Name eg Scarpenti>{s} defence", none, c, p)
                                : format_message(out, size, "Board leap to <%s - Staff Name eg Scarpenti>{s} defence", none, p);
            else format_message(out, size, "Board concern over <%s - Staff Name eg Scarpenti>{}", none, p);
            return;
        case 4:
            if (k == 0) ch ? format_message(out, size, "<%s - Chairman Name eg Ashworth> unhappy with <%s - Manager Name eg Ransome>", c, m)
                           : format_message(out, size, "Board unhappy with <%s - Staff Name eg Scarpenti>", p);
            else if (k == 1) ch ? format_message(out, size, "<%s - Chairman Name eg Ashworth> defends <%s - Staff Name eg Scarpenti>", c, p)
                                : format_message(out, size, "Board defend <%s - Staff Name eg Scarpenti>", p);
            else format_message(out, size, "Board concern over <%s - Staff Name eg Scarpenti>{}", none, p);
            return;
        case 2:
            // At level 2 a speaking chairman settles the headline before the answer is looked at.
            // The default case below does it the other way round and tests answer 1 first.
            if (ch) format_message(out, size, "<%s - Chairman Name eg Ashworth> stands by manager over <%s - Staff Name eg Scarpenti>", c, p);
            else if (k == 0) format_message(out, size, "Board delighted with <%s - Staff Name eg Scarpenti> backing", p);
            else format_message(out, size, "Board happy at <%s - Staff Name eg Scarpenti> verdict", p);
            return;
        default:
            if (k == 0) ch ? format_message(out, size, "<%s - Chairman Name eg Ashworth> stands by manager over <%s - Staff Name eg Scarpenti>", c, p)
                           : format_message(out, size, "Board fine with <%s - Staff Name eg Scarpenti>{} backing", none, p);
            else if (ch) format_message(out, size, "<%s - Staff Name eg Scarpenti>{} verdict gets <%s Chairman Name eg Ashworth>{} support", none, none, p, c);
            else format_message(out, size, "<%s - Staff Name eg Scarpenti>{} verdict gets boardroom support", none, p);
            return;
        }
    }
    switch (v.level) {
    case 9:
        // Optimism and caution share the word "verdict" at levels 9 and 5, so k of 0 and 1 are
        // handled together and just silence differs. From level 4 down the two answers are told
        // apart.
        if (k < 2) ch ? format_message(out, size, "<%s - Chairman Name eg Ashworth> surprised by <%s - Manager Name eg Ransome>{s} verdict", none, c, m)
                      : format_message(out, size, "Board surprised by manager's verdict");
        else ch ? format_message(out, size, "<%s - Chairman Name eg Ashworth> surprised by <%s - Manager Name eg Ransome>{s} silence", none, c, m)
                : format_message(out, size, "Board surprised by <%s - Manager Name eg Ransome>{s} silence", none, m);
        return;
    case 5:
        if (k < 2) ch ? format_message(out, size, "<%s - Chairman Name eg Ashworth> fury at <%s - Manager Name eg Ransome>{} verdict", none, c, m)
                      : format_message(out, size, "Board fury at manager verdict");
        else ch ? format_message(out, size, "<%s - Chairman Name eg Ashworth> fury at <%s - Manager Name eg Ransome>{} silence", none, c, m)
                : format_message(out, size, "Board fury at <%s - Manager Name eg Ransome>{} silence", none, m);
        return;
    case 4:
        if (k == 0) ch ? format_message(out, size, "<%s - Chairman Name eg Ashworth> mystified by <%s - Manager Name eg Ransome>{} reaction", none, c, m)
                       : format_message(out, size, "Board disappointed by manager verdict");
        else if (k == 1) ch ? format_message(out, size, "<%s - Chairman Name eg Ashworth> disappointed by <%s - Manager Name eg Ransome>{} reaction", none, c, m)
                            : format_message(out, size, "Board disappointed by manager verdict");
        else format_message(out, size, "Board disappointed by manager silence");
        return;
    case 2:
        if (k == 0) ch ? format_message(out, size, "Manager optimism delights <%s - Chairman Name eg Ashworth>", c)
                       : format_message(out, size, "Manager optimism delights board");
        else if (k == 1) ch ? format_message(out, size, "<%s - Chairman Name eg Ashworth> delighted by cautious <%s Manager Name eg Ransome>{}", none, c, m)
                            : format_message(out, size, "Board delighted by manager caution");
        else format_message(out, size, "Board happy with <%s - Manager Name eg Ransome>{} silence", none, m);
        return;
    default:
        if (k == 0) ch ? format_message(out, size, "<%s Chairman Name eg Wainfleet> happy with manager optimism", c)
                       : format_message(out, size, "Board happy with <%s Manager Name eg Ransome>{} optimism", none, m);
        else if (k == 1) ch ? format_message(out, size, "<%s Chairman Name eg Wainfleet> backs up manager caution", c)
                            : format_message(out, size, "Board back up <%s Manager Name eg Ransome>{} caution", none, m);
        else format_message(out, size, "Board happy with <%s Manager Name eg Ransome>{} silence", none, m);
        return;
    }
}

// ---- the supporters' full texts ------------------------------------------------------------------------

void supporters_body(const VIEW& v, char* out, std::size_t size)
{
    // The club's grammar value g is passed twice in most sentences, once for the mark before the
    // club name and once for the mark after it. The branches go from particular stories to player
    // stories and then to club stories, and each returns as soon as it has written its text.
    const char* club = v.club.text;
    const int g = v.club.grammar;
    const char* p = v.player.text;
    const char* m = v.manager.text;
    const int a = v.answer;
    // Story 3 has its own texts about a player's future at the club. In the headlines it has no
    // such branch and is handled with the other player stories.
    if (v.s == 3 && v.has_player) {
        if (v.bad) {
            if (a == 1)
                format_message(out, size,
                               "{}<%s - Club Name eg Arsenal>{} fans seem unconvinced by their managers' defense of the <%s - Player Name (eg. Rob Pellingham)>.\n\nThey feel that the player is not good enough to stay at the club.",
                               g, g, club, p);
            else if (a == 2)
                format_message(out, size,
                               "The {}<%s - Club Name eg Arsenal>{} fans are shocked by their manager's announcement that <%s - Player Name (eg. Rob Pellingham)> no longer features in his plans.\n\nThey feel that the player still has plenty to offer the club.",
                               g, g, club, p);
            else
                format_message(out, size,
                               "A {}<%s - Club Name eg Arsenal>{} supporters' club spokesman feels that the manager is losing the respect of his team after his silence over <%s - Player Name (eg. Rob Pellingham)>{s} future.",
                               g, g, none, club, p);
        } else if (a == 1) {
            format_message(out, size,
                           "The {}<%s - Club Name eg Arsenal>{} fans seem reassured by their manager's announcement that <%s - Player Name (eg. Rob Pellingham)> still has a future at the club.",
                           g, g, club, p);
        } else if (a == 2) {
            format_message(out, size,
                           "The {}<%s - Club Name eg Arsenal>{} fans are pleased by their managers annoucement that <%s - Player Name (eg. Rob Pellingham)> no longer features in his plans.\n\nThey feel that the manager will easily replace this player with a better prospect.",
                           g, g, club, p);
        } else {
            format_message(out, size,
                           "A {}<%s - Club Name eg Arsenal>{} supporters' club spokesman feels that the manager is scared to admit that <%s - Player Name (eg. Rob Pellingham)> is no longer part of his plans.",
                           g, g, club, p);
        }
        return;
    }
    if (v.s == 33 && v.has_player) {
        // The longer text with the accusation of excuses needs both a bad level and a player on
        // the club's disliked list. It must be tested first, because the plain bad case below
        // would also accept it.
        if (v.bad && v.disliked)
            format_message(out, size,
                           "The {}<%s - Club Name (eg. Arsenal)>{} fans have expressed their disgust at <%s - Player Name (eg. Pellingham)>{s} recent outburst.\n\nThey feel that it is time that the player stopped looking for excuses for his poor form and started trying harder.",
                           g, g, none, club, p);
        else if (v.bad)
            format_message(out, size, "The {}<%s - Club Name (eg. Arsenal)>{} fans have expressed their dissapointment at <%s - Player Name (eg. Pellingham)>{s} recent outburst.",
                           g, g, none, club, p);
        else
            format_message(out, size, "The {}<%s - Club Name (eg. Arsenal)>{} fans have expressed their disgust at <%s - Player Name (eg. Pellingham)>{s} recent outburst.",
                           g, g, none, club, p);
        return;
    }
    if (v.s == 60 || v.s == 61) {
        // All six sentences take the same arguments: the two grammar values and the club name. No
        // player is printed even if the item has one.
        static const char* const bad[3] = {
            "{}<%s - Club Name eg Arsenal>{} fans seem unconvinced by their manager's defence of the current squad.\n\nThey feel that the players are simply not good enough.",
            "{}<%s - Club Name eg Arsenal>{} fans are fed up with their managers constant excuses for the clubs poor form.\n\nThey have indicated that maybe the manager should admit that his tactics and team selection are to blame.",
            "{}<%s - Club Name eg Arsenal>{} fans feel that their manager is out of touch with what is happening at the club."};
        static const char* const good[3] = {
            "{}<%s - Club Name eg Arsenal>{} fans appreciate their manager's reassurances about the current squad.",
            "{}<%s - Club Name eg Arsenal>{} fans appreciate that their manager has admitted his frustration at the team's recent form.",
            "{}<%s - Club Name eg Arsenal>{} fans have accepted their manager's decision to keep his thoughts on the team's form to himself."};
        format_message(out, size, (v.bad ? bad : good)[a >= 1 && a <= 3 ? a - 1 : 2], g, g, club);
        return;
    }
    if (v.s >= 40 && v.s <= 59 && v.has_player) {
        if (v.bad) {
            if (a == 1) {
                // The limit is 4250: a club with reputation 4249 fears that larger clubs will
                // notice the player, while one at 4250 or above fears that he will turn lazy. A
                // missing club record also gets the second text, since there is no reputation to
                // compare.
                if (v.club_record && v.club_record->reputation < 4250)
                    format_message(out, size,
                                   "The {}<%s - Club Name (eg. Arsenal)>{} fans are worried that your praise of <%s - Player Name (eg, Terry Wexford)>{} will attract the attention of larger clubs.",
                                   g, g, none, club, p);
                else
                    format_message(out, size,
                                   "The {}<%s - Club Name (eg. Arsenal)>{} fans are worried that your praise of <%s - Player Name (eg, Terry Wexford)>{} will make him a lazier player.",
                                   g, g, none, club, p);
            } else {
                format_message(out, size,
                               "The {}<%s - Club Name (eg. Arsenal)>{} fans are upset with your lack of praise for <%s - Player Name (eg, Terry Wexford)>{}.\n\nThey feel that you should be more appreciative of the hard work that the player performs for the club every match.",
                               g, g, none, club, p);
            }
        } else if (a == 1) {
            // The longest argument list of the group shows the order clearly. The five brace marks
            // take g, g, none, g and g as they come in the text: around the first club name, after
            // the player, and around the second club name. The three names follow, with the club
            // given twice.
            format_message(out, size,
                           "The {}<%s - Club Name 1(eg. Arsenal)>{} fans are pleased that you found time to acknowledge <%s - Player Name (eg, Terry Wexford)>{s} contribution to the club.\n\nThey are proud to have such a talented player at {}<%s - Club Name 2(eg. Arsenal)>{}.",
                           g, g, none, g, g, club, p, club);
        } else if (a == 2) {
            format_message(out, size,
                           "The {}<%s - Club Name (eg. Arsenal)>{} fans are pleased with your cautious reaction to the praise of <%s - Player Name (eg, Terry Wexford)>{}.\n\nThey feel that it will keep the player's feet on the ground.",
                           g, g, none, club, p);
        } else {
            format_message(out, size, "The {}<%s - Club Name (eg. Arsenal)>{} fans are pleased with your non reaction to recent praise of <%s - Player Name (eg, Terry Wexford)>{}.",
                           g, g, none, club, p);
        }
        return;
    }
    if (v.player_story) {
        const char* what = v.actions ? "recent actions" : "recent performances";
        // Filled just for an even variant and read just under the same test below, so the unset
        // buffer is never printed. Changing one of the two parity tests means changing the other.
        char speaker[300];
        if (v.variant % 2 == 0) {
            // For stories of performances the club id settles who speaks: club 14 divides by 7 and
            // has a spokeswoman, club 15 a spokesman. As nothing random is involved, the same club
            // keeps the same speaker each time an item is opened.
            if (v.actions) format_message(speaker, "{An}<%s - Club Name eg Arsenal>{} fan club representative", g, g, club);
            else if (v.club_id % 7 == 0) format_message(speaker, "{An}<%s - Club Name eg Arsenal>{} supporters' club spokeswoman", g, g, club);
            else format_message(speaker, "{An}<%s - Club Name eg Arsenal>{} supporters' club spokesman", g, g, club);
        }
        // The case of a manager who defended a player against the fans' view. It is settled before
        // story 1 and the general sentences, with a spokesperson for even variants and the
        // supporters as a body for odd ones.
        const bool voice = a == 1 && (v.level == 9 || v.level == 5 || v.level == 4);
        if (voice && v.variant % 2 == 0) {
            if (v.level == 9)
                format_message(out, size, "%s has expressed surprise at <%s - Manager Name>{s} defence of <%s - Staff Name eg Dale Brenton>{s} %s.", none, none, speaker, m, p, what);
            else if (v.level == 5)
                format_message(out, size, "%s has slammed manager <%s - Manager Name>{s} defence of <%s - Staff Name eg Dale Brenton>{s} %s as 'a disgrace'.", none, none, speaker, m, p,
                               what);
            else
                format_message(out, size, "%s has expressed disappointment at <%s - Manager Name>{s} defence of <%s - Staff Name eg Dale Brenton>{s} %s.", none, none, speaker, m, p,
                               what);
            return;
        }
        if (voice) {
            static const char* const feelings[3] = {"surprised", "distressed", "disillusioned"};
            // Levels 9, 5 and 4 become entries 0, 1 and 2. voice has already limited the level to
            // those three, so the last entry stands for level 4 alone.
            const char* feeling = feelings[v.level == 9 ? 0 : v.level == 5 ? 1 : 2];
            format_message(out, size,
                           "The {}<%s - Club Name eg Arsenal>{} supporters are believed to be %s by manager <%s - Manager Name>{s} defence of <%s - Staff Name eg Dale Brenton>{s} %s.",
                           g, g, none, none, club, feeling, m, p, what);
            return;
        }
        if (v.s == 1) {
            // The two sentences name the people in opposite order, player then manager when bad,
            // and manager then player otherwise. The last two arguments switch with the same test;
            // turning one choice round without the other would swap the names.
            format_message(out, size,
                           v.bad ? "The {}<%s - Club Name eg Arsenal>{} fans remain concerned about <%s - Staff Name eg Dale Brenton>{s} loyalty to the club after manager <%s - Manager Name>{s} comments."
                                 : "The {}<%s - Club Name eg Arsenal>{} fans are happy that manager <%s - Manager Name>{} has put their concerns about <%s - Staff Name eg Dale Brenton>{s} loyalty to rest.",
                           g, g, none, none, club, v.bad ? p : m, v.bad ? m : p);
            return;
        }
        if (a == 2 && v.level == 3 && v.actions) {
            // Story 82 is one of the actions stories, so it has to be picked out here or it would
            // get the opinion poll.
            if (v.s == 82)
                format_message(out, size,
                               "A high-profile {}<%s - Club Name eg Arsenal>{} supporter has revealed that he agrees with manager <%s - Manager Name>{s} criticism of <%s - Staff Name eg Dale Brenton>{}.",
                               g, g, none, none, club, m, p);
            else
                format_message(out, size,
                               "A telephone poll has shown that <%d - number eg 70> percent of {}<%s - Club Name eg Arsenal>{} fans are backing <%s - Manager Name>{s} criticism of <%s - Staff Name eg Dale Brenton>{} in the light of recent events.",
                               g, g, none, none, 65 + v.value % 20, club, m, p);
            return;
        }
        // The rest: the tone by level, what he did by answer.
        static const char* const tone_bad[3] = {"are unhappy with", "are angry at", "are disappointed by"};
        static const char* const tone_good[2] = {"are delighted by", "approve of"};
        // Picks a verb phrase that fits all three sentences below: 9, 5 and 4 select the bad tones
        // in that order, level 2 is delight and the rest approval. Answer 1 with a bad level has
        // already returned through voice, so the sentence about a defence is used with the good
        // tones.
        const char* tone = v.bad ? tone_bad[v.level == 9 ? 0 : v.level == 5 ? 1 : 2] : tone_good[v.level == 2 ? 0 : 1];
        if (a == 1)
            format_message(out, size, "The {}<%s - Club Name eg Arsenal>{} fans %s manager <%s - Manager Name>{s} defence of <%s - Staff Name eg Dale Brenton>{s} %s.", g, g, none,
                           none, club, tone, m, p, what);
        else if (a == 2)
            format_message(out, size, "The {}<%s - Club Name eg Arsenal>{} fans %s manager <%s - Manager Name>{s} criticism of <%s - Staff Name eg Dale Brenton>{s} %s.", g, g,
                           none, none, club, tone, m, p, what);
        else
            format_message(out, size,
                           "The {}<%s - Club Name eg Arsenal>{} fans %s manager <%s - Manager Name>{s} lack of support for <%s - Staff Name eg Dale Brenton>{} following his %s.",
                           g, g, none, none, club, tone, m, p, what);
        return;
    }
    // Without a player: the manager's optimism, caution or silence about the club's fortunes.
    const bool drop = v.s == 63 || v.s == 96;
    const int k = a >= 1 && a <= 3 ? a - 1 : 2;
    const char* format = nullptr;
    switch (v.level) {
    case 9: {
        static const char* const t[3] = {
            "The {}<%s - Club Name eg Arsenal>{} fans are surprised by manager <%s - Manager Name>{s} optimism about the club's chances this season.",
            "The {}<%s - Club Name eg Arsenal>{} fans are surprised by manager <%s - Manager Name>{s} pessimism about the club's chances this season.",
            "The {}<%s - Club Name eg Arsenal>{} fans are restless after manager <%s - Manager Name>{s} refusal to comment on the club's fortunes."};
        format = t[k];
        break;
    }
    case 5: {
        static const char* const t[3] = {
            "The {}<%s - Club Name eg Arsenal>{} fans are mystified by manager <%s - Manager Name>{s} verdict on the club's chances this season.",
            "The {}<%s - Club Name eg Arsenal>{} fans are angered by manager <%s - Manager Name>{s} pessimism about the club's chances this season.",
            "The {}<%s - Club Name eg Arsenal>{} fans are furious at manager <%s - Manager Name>{s} silence regarding the club's fortunes."};
        format = t[k];
        break;
    }
    case 4: {
        static const char* const t[3] = {
            "The {}<%s - Club Name eg Arsenal>{} fans feel that manager <%s - Manager Name>{s} verdict on the club's chances this season is bizarre.",
            "The {}<%s - Club Name eg Arsenal>{} fans are frustrated by manager <%s - Manager Name>{s} pessimism about the club's chances this season.",
            "The {}<%s - Club Name eg Arsenal>{} fans are frustrated by manager <%s - Manager Name>{s} silence regarding the club's fortunes."};
        format = drop && k == 0 ? "The {}<%s - Club Name eg Arsenal>{} fans do not share manager <%s - Manager Name>{s} confidence that the club will beat the drop." : t[k];
        break;
    }
    case 2: {
        static const char* const t[3] = {
            "The {}<%s - Club Name eg Arsenal>{} fans are delighted by manager <%s - Manager Name>{s} optimism about the club's chances this season.",
            "The {}<%s - Club Name eg Arsenal>{} fans are delighted by manager <%s - Manager Name>{s} cautious words about the club's chances this season.",
            "The {}<%s - Club Name eg Arsenal>{} fans have accepted manager <%s - Manager Name>{s} decision not to comment on the club's fortunes."};
        format = drop && k == 0 ? "The {}<%s - Club Name eg Arsenal>{} fans are delighted by manager <%s - Manager Name>{s} confidence that the club will stay up this season." : t[k];
        break;
    }
    default: {
        static const char* const t[3] = {
            "The {}<%s - Club Name eg Arsenal>{} fans are pleased by manager <%s - Manager Name>{s} optimism about the club's chances this season.",
            "The {}<%s - Club Name eg Arsenal>{} fans are satisfied by manager <%s - Manager Name>{s} caution about the club's chances this season.",
            "The {}<%s - Club Name eg Arsenal>{} fans are content with manager <%s - Manager Name>{s} decision not to comment on the club's fortunes."};
        format = drop && k == 0 ? "The {}<%s - Club Name eg Arsenal>{} fans are pleased by manager <%s - Manager Name>{s} confidence that the club will stay up this season." : t[k];
        break;
    }
    }
    // One call serves every sentence chosen above, so each has to keep the same slots: a mark, the
    // club, a mark, the manager, then a mark for his possessive. The default case makes sure that
    // format is set for any level.
    format_message(out, size, format, g, g, none, club, m);
}

// ---- the board's full texts ----------------------------------------------------------------------------

// Who speaks and about whom: "Chairman X is" / "The board of directors are" (or, to another reader, "The
// Y board of directors are believed to be"), and "your" / "manager Z's".
struct BOARD_VOICE {
    // subject ends with its verb, as in "The board of directors are", so a sentence in board_body
    // carries on directly with "concerned that" or "pleased at". A new subject has to include its
    // own "is" or "are".
    char subject[300] = {};
    char possessive[200] = {};
};

// Combines two independent choices, who speaks and who reads, into two ready phrases. With the
// chairman speaking to the manager himself, "%s pleased at %s confidence" becomes "Chairman X is
// pleased at your confidence"; for another reader the second part is "manager Z's".
// chairman_speaks is set just after a chairman was read, so his name is there to print.
BOARD_VOICE board_voice(const VIEW& v)
{
    BOARD_VOICE b;
    const int g = v.club.grammar;
    if (v.chairman_speaks) {
        if (v.reader_is_manager) format_message(b.subject, "Chairman <%s - Chairman Name eg Neil Ashworth> is", v.chairman.text);
        else format_message(b.subject, "{}<%s - Club Name eg Arsenal>{} chairman <%s - Chairman Name eg Neil Ashworth> is believed to be", g, g, v.club.text, v.chairman.text);
    } else if (v.reader_is_manager) {
        format_message(b.subject, "The board of directors are");
    } else {
        format_message(b.subject, "The {}<%s - Club Name eg Arsenal>{} board of directors are believed to be", g, g, v.club.text);
    }
    if (v.reader_is_manager) format_message(b.possessive, "your");
    else format_message(b.possessive, "manager <%s - Manager Name>{s}", none, v.manager.text);
    return b;
}

// Most sentences here are a frame around the two phrases from board_voice, whose grammar is
// already settled, so they need grammar values just for the player's name. Where the board speaks
// to the manager directly, some cases have a text of their own. Those have to be tested before the
// general frame for the same answer.
void board_body(const VIEW& v, char* out, std::size_t size)
{
    const BOARD_VOICE b = board_voice(v);
    const char* p = v.player.text;
    const int a = v.answer;
    if (v.s == 33 && v.has_player) {
        // Answer 2 is the admission that the player is unhappy. Both of its forms come before the
        // test for bad, so the sentence about a defence of the player is left for the other
        // answers.
        if (a == 2 && !v.bad && v.chairman_speaks)
            format_message(out, size,
                           "Chairman <%s - Chairman Name eg Neil Ashworth> is disappointed by <%s - Staff Name (eg. Martin Gadsby)>{s} recent outburst.\n\n<%s - Chairman Name Short (eg. Ashworth)> believes that you were right to admit that the player is unhappy currently, lying to the media would only have encouraged more speculation.",
                           none, v.chairman.text, p, v.chairman_short.text);
        else if (a == 2)
            format_message(out, size,
                           "%s disappointed by <%s - Staff Name (eg. Martin Gadsby)>{s} recent outburst.\n\nThey believe that %s admission that the player is unhappy was the right thing to do.",
                           none, b.subject, p, b.possessive);
        else if (v.bad)
            format_message(out, size, "%s disappointed by %s defence of <%s - Staff Name (eg. Martin Gadsby)>{} following his recent outburst.", none, b.subject, b.possessive, p);
        else if (v.reader_is_manager && !v.chairman_speaks)
            format_message(out, size, "The board are disappointed by <%s - Staff Name (eg. Martin Gadsby)>{s} recent outburst.\n\nThey believe that you are handling the matter correctly.",
                           none, p);
        else
            format_message(out, size, "%s disappointed by <%s - Staff Name (eg. Martin Gadsby)>{s} recent outburst, but confident that the matter is being handled correctly.", none,
                           b.subject, p);
        return;
    }
    if (v.s == 1 && v.has_player) {
        if (v.bad)
            format_message(out, size,
                           a == 2 ? "%s worried by the rumours that <%s - Staff Name (eg. Martin Gadsby)>{} is not settling in the area."
                                  : "%s worried by the rumours that <%s - Staff Name (eg. Martin Gadsby)>{} is not settling in the area.\n\nThey are not convinced that the matter has been handled well.",
                           none, b.subject, p);
        else
            format_message(out, size,
                           "%s aware of the rumours that <%s - Staff Name (eg. Martin Gadsby)>{} is not settling in the area, and approve of the way the media attention has been handled.",
                           none, b.subject, p);
        return;
    }
    // The answer decides the text within the bad and the good group. For answer 1 in a good mood
    // the chairman's form also needs chairman_speaks, because it prints his name directly and not
    // through the ready subject.
    if (v.s >= 40 && v.s <= 59 && v.has_player) {
        if (v.bad) {
            if (a == 1) format_message(out, size, "The board is worried that the media's praise of <%s - Staff Name eg Scarpenti>{} may make over-confident.", none, p);
            else if (a == 2) format_message(out, size, "%s worried by %s handling of the media's praise of <%s - Staff Name eg Scarpenti>{}.", none, b.subject, b.possessive, p);
            else format_message(out, size, "The Board have indicated that they are worried that if you continue to ignore the media, they may turn on you.");
        } else if (a == 1) {
            if (v.chairman_speaks)
                format_message(out, size, "Chairman <%s - Chairman Name eg Neil Ashworth> is pleased by your handling of the media's praise of <%s - Staff Name eg Scarpenti>{}.", none,
                               v.chairman.text, p);
            else
                format_message(out, size,
                               "Board pleased by the media's recognition of <%s - Staff Name eg Scarpenti>{} ability.\n\nHe feels that your praise of the player will give him confidence.",
                               none, p);
        } else if (a == 2) {
            format_message(out, size, "%s pleased that %s words of caution will keep <%s - Staff Name eg Scarpenti>{} from getting carried away.", none, b.subject, b.possessive, p);
        } else {
            format_message(out, size, "The Board have indicated that they are pleased that you have decided not to pander to the media.");
        }
        return;
    }
    if (v.player_story) {
        const char* what = v.actions ? "recent actions" : "recent performances";
        if (v.bad) {
            if (a == 1) {
                if (!v.reader_is_manager && !v.chairman_speaks)
                    format_message(out, size,
                                   "The {}<%s - Club Name eg Arsenal>{} board of directors are believed to be extremely distressed by manager <%s - Manager Name>{s} defence of <%s - Staff Name eg Dale Brenton>{s} %s.",
                                   v.club.grammar, v.club.grammar, none, none, v.club.text, v.manager.text, p, what);
                else
                    format_message(out, size, "%s extremely distressed by %s defence of <%s - Staff Name eg Dale Brenton>{s} %s.", none, b.subject, b.possessive, p, what);
            } else if (a == 2 && v.s == 7 && v.reader_is_manager && !v.chairman_speaks) {
                format_message(out, size, "The board of directors are somewhat surprised at your admission that <%s - Staff Name eg Dale Brenton>{} requires a rest.", none, p);
            } else if (a == 2 && v.s == 7) {
                format_message(out, size, "%s somewhat surprised at %s admission that <%s - Staff Name eg Dale Brenton>{} requires a rest.", none, b.subject, b.possessive, p);
            } else if (a == 2 && v.s == 6) {
                format_message(out, size, "%s concerned that %s public criticism of <%s - Staff Name eg Dale Brenton>{s} discipline will unsettle the player.", none, b.subject,
                               b.possessive, p);
            } else if (a == 2) {
                format_message(out, size, "%s unhappy with %s lack of support for <%s - Staff Name eg Dale Brenton>{} following his %s.", none, b.subject, b.possessive, p, what);
            } else {
                format_message(out, size, "%s upset by %s refusal to back <%s - Staff Name eg Dale Brenton>{} in public.", none, b.subject, b.possessive, p);
            }
            return;
        }
        // This text speaks as "We", so it must not be joined to the ready subject. It is kept for
        // the manager himself hearing from the board, at level 3, over performances, and for even
        // variants; an odd variant gets the general sentence below.
        if (a == 1 && v.level == 3 && !v.actions && v.reader_is_manager && !v.chairman_speaks && v.variant % 2 == 0)
            format_message(out, size,
                           "We are pleased by your public backing of <%s - Staff Name eg Dale Brenton>{} and feel confident that the player will repay the club for your praise in the future.",
                           none, p);
        else if (a == 1)
            format_message(out, size, "%s delighted at %s defence of <%s - Staff Name eg Dale Brenton>{s} %s.", none, b.subject, b.possessive, p, what);
        else if (a == 2)
            format_message(out, size, "%s in agreement with %s criticism of <%s - Staff Name eg Dale Brenton>{s} %s.", none, b.subject, b.possessive, p, what);
        else
            format_message(out, size, "%s happy with %s decision not to back <%s - Staff Name eg Dale Brenton>{} in public.", none, b.subject, b.possessive, p);
        return;
    }
    // Club stories and stories without a player.
    const bool drop = v.s == 63 || v.s == 96;
    if (!v.bad) {
        // The four values of answer and reader are tested from the special to the general: the
        // chairman addressing the manager, then any other optimism, and likewise for caution and
        // silence with the board addressing him. The last else also takes answers outside 1 to 3.
        if (a == 1 && v.chairman_speaks && v.reader_is_manager)
            format_message(out, size,
                           drop ? "Club chairman <%s - Chairman Name eg Neil Ashworth> is pleased at your confidence in the club's chances of beating the drop this season."
                                : "Club chairman <%s - Chairman Name eg Neil Ashworth> is pleased at your confidence in the club's chances of success this season.",
                           v.chairman.text);
        else if (a == 1)
            format_message(out, size,
                           drop ? "%s pleased at %s confidence in the club's chances of beating the drop this season." : "%s pleased at %s confidence in the club's chances of success this season.",
                           b.subject, b.possessive);
        else if (a == 2 && v.reader_is_manager && !v.chairman_speaks)
            format_message(out, size, "The board of directors are glad that you are not getting over confident about the club's chances of success this season.");
        else if (a == 2)
            format_message(out, size, "%s glad that %s words about the club's chances of success this season are not over confident.", b.subject, b.possessive);
        else if (v.reader_is_manager && !v.chairman_speaks)
            format_message(out, size, "The board of directors are delighted at your unwillingness to comment regarding the club's fortunes.");
        else
            format_message(out, size, "%s delighted at %s unwillingness to comment regarding the club's fortunes.", b.subject, b.possessive);
        return;
    }
    // From here on the level is 4, 5 or 9. For caution, level 5 reads "angry at" while 4 and 9
    // share "surprised by"; the other answers make no difference between the levels.
    if (a == 1)
        format_message(out, size, "%s concerned that %s optimism is giving the supporters false hopes about the club's chances this season.", b.subject, b.possessive);
    else if (a == 2)
        format_message(out, size, v.level == 5 ? "%s angry at %s lack of optimism about the club's chances this season." : "%s surprised by %s lack of optimism about the club's chances this season.",
                       b.subject, b.possessive);
    else if (v.reader_is_manager && !v.chairman_speaks)
        format_message(out, size,
                       "The board of directors are surprised by your lack of comment regarding the club's fortunes.\n\nThey feel that both supporters and players require stronger leadership at such an important time for the club.");
    else
        format_message(out, size, "%s distressed by %s lack of comment regarding the club's fortunes.", b.subject, b.possessive);
}

// ---- the closing paragraph -----------------------------------------------------------------------------

bool in_europe(const CLUB* club)
{
    // Follows club, nation and continent, and stops at the first missing link. Such a club counts
    // as outside Europe, which leads closing to the "continental" wording. The comparison is
    // limited to the size of the name field, so it never reads beyond it.
    DATABASE_TABLES& t = database_tables();
    const NATION* nation = club ? t.nations.get(club->nation) : nullptr;
    const CONTINENT* continent = nation ? t.continents.get(nation->continent) : nullptr;
    return continent && std::strncmp(continent->name, "Europe", sizeof continent->name) == 0;
}

// Writes an optional last paragraph, starting with its own blank line so that it can be added
// straight after the body. An empty result means that there is none, which is why out is cleared
// before the first return. Story 1 never has one.
void closing(const VIEW& v, char* out, std::size_t size)
{
    out[0] = '\0';
    if (v.s == 1) return;
    const char* m = v.manager_short.text;
    if (v.version == 0) {
        // The supporters comment on the manager just at the extremes, and the level has to agree:
        // 9501 or more with level 2, or 4249 or less with level 4 or 5. A value of 6000 adds
        // nothing, nor does a low value at level 9.
        if (v.value >= 9501 && v.level == 2) {
            static const char* const t[3] = {
                "\n\nIt seems that <%s - Manager Name eg Duchesne>{s} managerial performance has impressed the club's supporters who have the utmost confidence in his ability.",
                "\n\nThe fans currently have the utmost respect for <%s - Manager Name eg Duchesne>{s} ability to manage the club and hope that he will remain at the helm for as long as possible.",
                "\n\nIt appears the fans appreciate that <%s - Manager Name eg Duchesne>{s} understanding of the media is beneficial to the club's image both nationally and throughout the world."};
            // The remainder picks the sentence, so an item keeps its text at every reading: 9502
            // leaves 1 and gives the second one. As the remainder is used as an index, the value
            // has to be zero or more.
            format_message(out, size, t[v.value % 3], none, m);
        } else if (v.value <= 4249 && (v.level == 4 || v.level == 5)) {
            static const char* const t[3] = {
                "\n\n<%s - Manager Name eg Duchesne>{s} failure to handle the media appears to be undermining the fans' trust in him as manager of the club.",
                "\n\nThe fans seem unconvinced that <%s - Manager Name eg Duchesne>{} has what it takes to manage the club successfully in the future.",
                "\n\n<%s - Manager Name eg Duchesne>{s} managerial performance has failed to impress the club's supporters who appear to have little confidence in his ability."};
            format_message(out, size, t[v.value % 3], none, m);
        }
        return;
    }
    // Without a change in the board's aims there is nothing to announce, and read left aims at 0.
    if (!v.aims_moved) return;
    const bool europe = in_europe(v.club_record);
    struct AIM {
        int bit;
        const char* hope;
        const char* optimism;
    };
    // The order of the rows is the priority, since the search below stops at the first match. With
    // aims 0x06 the title is mentioned and promotion is not.
    static const AIM aims[] = {
        {0x01, "\n\nYour response gives the board hope that the club can push for a place in Europe next season.",
         "\n\nAs a result of your optimism the board feel that European qualification is now a realistic possibility this season."},
        {0x02, "\n\nYour response gives the board hope that the club can push for the title this season.",
         "\n\nAs a result of your optimism the board feel that the championship is a realistic possibility this season."},
        {0x04, "\n\nYour response gives the board hope that the club can push for promotion this season.",
         "\n\nAs a result of your optimism the board feel that promotion is now a realistic possibility this season."},
        {0x08, "\n\nYour response gives the board hope that the club can push for a place in the playoffs this season.",
         "\n\nAs a result of your optimism the board feel the playoffs are now a realistic possibility this season."},
        {0x10, "\n\nYour response gives the board hope that the club can stave off relegation this season.",
         "\n\nAs a result of your optimism the board feel that survival is now a realistic possibility this season."},
    };
    const AIM* chosen = nullptr;
    // Declared out here and not in the block that fills it, because chosen may point to it until
    // the final call.
    AIM continental{0x400, nullptr, nullptr};
    for (const AIM& aim : aims) {
        if (!(v.aims & aim.bit)) continue;
        // A place in Europe makes sense just for a European club, so elsewhere this bit is passed
        // over and the search goes on. With aims 0x05 a European club hears about Europe, and a
        // club from another continent hears about promotion.
        if (aim.bit == 0x01 && !europe) continue;
        chosen = &aim;
        break;
    }
    // Bit 0x400 counts just when no row of the table was chosen. It stays out of the table because
    // both of its sentences depend on the continent.
    if (!chosen && (v.aims & 0x400)) {
        continental.hope = europe ? "\n\nYour response gives the board hope that the club can push for European honours this season."
                                  : "\n\nYour response gives the board hope that the club can push for continental honours this season.";
        continental.optimism = europe ? "\n\nAs a result of your optimism the board feel that European glory is now a realistic possibility this season."
                                      : "\n\nAs a result of your optimism the board feel success on the continent is now a realistic possibility this season.";
        chosen = &continental;
    }
    if (!chosen) return;
    // Confidence 7338 leaves 0 and gives the hope sentence, 7339 the one about optimism, and 7340
    // the general sentence, which is the same for every aim.
    const int k = v.value % 3;
    format_message(out, size,
                   k == 0 ? chosen->hope
                   : k == 1 ? chosen->optimism
                            : "\n\nThe board feel that in the light of your comments they can safely raise their expectations for the current season.");
}

}  // namespace

// Decodes the item afresh on each call and returns 1 in both modes. The headline path leaves
// before closing, so the extra paragraph belongs to full texts alone. finish is called on both
// paths, after the text has been set.
int get_confidence_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const VIEW v = read(item);
    char buffer[body_size] = {};
    if (mode == 0) {
        if (v.version == 1) board_headline(v, buffer, sizeof buffer);
        else supporters_headline(v, buffer, sizeof buffer);
        text.set_text(buffer);
        finish(text, v);
        return 1;
    }
    if (v.version == 1) board_body(v, buffer, sizeof buffer);
    else supporters_body(v, buffer, sizeof buffer);
    text.set_text(buffer);
    // The closing paragraph has its own buffer and is added to the text separately, so its length
    // doesn't count against body_size. It must fit in 400 characters with its leading blank line
    // and the manager's name.
    char last[400] = {};
    closing(v, last, sizeof last);
    if (last[0]) text.add_text(last);
    finish(text, v);
    return 1;
}
