// The texts of a scout assignment's news: started (5001), half-way or end (5002), a recommended player (5003).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/comp_text.h"
#include "base/utils.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_records.h"
#include "code/comp/fixture_name.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/person_names.h"
#include "code/database/player_description.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/scouting/next_opposition.h"
#include "code/scouting/scout_characteristics.h"
#include "code/scouting/scout_manager.h"
#include "code/scouting/scout_watch.h"
#include "code/scouting/scout_work.h"
#include "code/services/human_managers.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

namespace {

// The link code that link_subject passes together with a search slot, so that the link leads to
// that slot's search.
constexpr std::int32_t link_search_screen = 2020;

// subject_none is refused by the text functions that need a target. The numbers are not used as
// table rows; get_scout_progress_news_text maps the kinds to its own rows.
enum SUBJECT_KIND { subject_none, subject_nation, subject_region, subject_competition, subject_youth, subject_opposition };

// The target of an item: the first of nation, region, competition, youth and next opposition it names.
struct SUBJECT {
    SUBJECT_KIND kind = subject_none;
    // The value for the {} places beside the word. Youth and next-opposition targets keep the
    // unknown grammar, since their texts either use no {} or take it from a club.
    int grammar = GRAMMAR_UNKNOWN;
    // Starts as zeros, which gives the competition name below its terminator, and stays empty for
    // youth and next-opposition targets.
    char word[100] = {};
};

// The arguments are tried from left to right and the first usable one wins: nation -1, region 5,
// competition 12 gives the region. A number without a record falls through to the next test, and
// if nothing fits, the kind stays subject_none.
SUBJECT subject_of(std::int32_t nation, std::int32_t region, std::int32_t competition, std::int32_t youth,
                   std::int32_t next_opposition)
{
    SUBJECT s;
    if (const NATION* record = database_tables().nations.get(nation); nation >= 0 && record) {
        s.kind = subject_nation;
        s.grammar = record->name_attribute;
        get_nationality_adjective(record, s.word, sizeof s.word, 1);
    } else if (region >= 1 && region <= 14) {
        s.kind = subject_region;
        // Regions are plain numbers from 1 to 14 with no record to take a grammar from, so all of
        // them share one value.
        s.grammar = 100;
        get_region_adjective(static_cast<std::int8_t>(region), s.word, sizeof s.word, 1);
    } else if (const CLUB_COMP* comp = database_tables().comps.get(competition); competition >= 0 && comp) {
        s.kind = subject_competition;
        s.grammar = comp->name_attribute;
        // Copies at most 99 characters; the last byte of the zeroed buffer stays 0, so a longer
        // name is cut but still terminated.
        std::strncpy(s.word, comp->name, sizeof s.word - 1);
    } else if (youth) {
        // No word is set here. The callers that show a youth search put their own phrase into a
        // copy, because each text words it differently.
        s.kind = subject_youth;
    } else if (next_opposition) {
        s.kind = subject_opposition;
    }
    return s;
}

// A name from its record, and the person it still names (null once the record is reused).
// The buffer holds the longest name the name formats write (they refuse a smaller one).
struct NAMED {
    // Filled from the stored name whether or not the person can still be found, so an old item
    // keeps its wording.
    char text[128] = {};
    const STAFF* person = nullptr;
};

// Writes the name from the indexes kept in the item and looks the person up separately. The texts
// here use format 1 for names in the body and format 5 for headlines and short mentions. If record
// 1200 has since gone to somebody else, the old name is still shown, but person stays null and no
// link is made.
NAMED scout_news_texts_name_of(const STAFF_NAME_RECORD& record, int format)
{
    NAMED named;
    format_name_from_indexes(record.first_name, record.second_name, record.common_name, named.text, sizeof named.text,
                             static_cast<std::uint8_t>(format), record.staff_id);
    const STAFF* person = database_tables().staff.get(record.staff_id);
    RECORD_DATE born{};
    born = static_cast<DATE>(record.date_of_birth);
    // The id alone proves nothing, since a staff record can be reused; the three name indexes and
    // the date of birth are compared as well.
    if (person && staff_matches_name_indexes(person, record.first_name, record.second_name, record.common_name, &born))
        named.person = person;
    return named;
}

// The link is given as a word and not as a position, so named.text must be the same spelling that
// was written into the text. A person who is no longer found, or an empty name, gets no link.
void link_named(COMP_TEXT& text, const NAMED& named)
{
    if (named.person && named.text[0]) text.add_hot_word(named.text, link_person, named.person->id);
}

// The subject word opens the search screen while the current human's search of the slot keeps this scout.
void link_subject(COMP_TEXT& text, const SUBJECT& subject, std::int32_t slot, const STAFF_NAME_RECORD& scout)
{
    const SCOUT_MANAGER* scouts = get_scout_manager();
    const STAFF* human = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    // With nobody at the screen the search is not asked for at all, because get_search would treat
    // the null manager as an error and report it.
    const PLAYER_SEARCH* search = scouts && human ? scouts->get_search(slot, human) : nullptr;
    // The slot may have been given to another scout since the item was written. The link would
    // then open the wrong search, so the subject stays plain text.
    if (!search || !subject.word[0] || search->scout.staff_id != scout.staff_id) return;
    text.add_hot_word(subject.word, link_search_screen, slot);
}

// Reports an item that has no target to write about. The callers have cleared the text by then and
// return 0, so such an item shows nothing.
bool missing(const NEWS_ITEM* item, const SUBJECT& subject)
{
    if (!item || subject.kind == subject_none) {
        REPORT_ERROR();
        return true;
    }
    return false;
}

// Compares the names in the nation records exactly. It lets passport_paragraph write "British" for
// these four nations in place of an adjective of their own.
bool is_british(const NATION* nation)
{
    if (!nation) return false;
    for (const char* name : {"England", "Northern Ireland", "Scotland", "Wales"})
        if (std::strcmp(nation->name, name) == 0) return true;
    return false;
}

void append(char* body, std::size_t size, const char* paragraph)
{
    // strncat adds its terminator on top of the count, hence the - 1: with 990 characters in a
    // buffer of 1,000, at most 9 more are added. A longer paragraph is cut. The body must already
    // be a terminated string.
    std::strncat(body, paragraph, size - std::strlen(body) - 1);
}

// The match a player was watched in, from the side of his club: score (larger count first), result (0 win,
// 1 draw, 2 defeat), whether the stage forms are used and their stage text, and the two clubs.
struct WATCHED_MATCH {
    MATCH_RECORD record{};
    // Also serves as the word of the statistics link, so it has to stay as it appears in the
    // sentence.
    char score[16] = {};
    int result = 0;
    bool stage = false;
    char stage_text[250] = {};
    news_text::NAME team, opposition;
};

// Turns the match record into the pieces the sentences need. Goals 1 for and 3 against give the
// score "3-1" and result 2, which reads as a 3-1 defeat; the word after the score tells who won,
// so the larger number can stand first.
WATCHED_MATCH watched_match(const MATCH_RECORD& record, bool reserve)
{
    WATCHED_MATCH m;
    m.record = record;
    const int own = record.goals_for, other = record.goals_against;
    std::snprintf(m.score, sizeof m.score, "%d-%d", std::max(own, other), std::min(own, other));
    m.result = own > other ? 0 : own == other ? 1 : 2;
    // A reserve match takes the stage forms even with both codes at 0, because the word "reserve"
    // is put where the stage name goes.
    m.stage = record.stage_code != 0 || record.round_code != 0 || reserve;
    if (reserve) {
        // Comes before the fixture name, so a reserve match is called that whatever its stage and
        // round codes are.
        format_message(m.stage_text, "reserve");
    } else if (m.stage) {
        get_fixture_name(database_tables().comps.get(record.comp_id), record.stage_code, record.round_code,
                         fixture_name_short, m.stage_text, sizeof m.stage_text);
        // The word stands inside a sentence, so its capital is lowered. Only the exact name
        // "Friendly" is changed; other stage names keep their capitals.
        if (std::strcmp(m.stage_text, "Friendly") == 0) m.stage_text[0] = 'f';
    }
    m.team = news_text::club_short(news_text::club(record.club_id));
    m.opposition = news_text::club_short(news_text::club(record.opponent_id));
    return m;
}

// The clubs (2005), the score (2003, while the statistics still hold the match) and, in the stage forms, the
// stage (2000).
void link_watched_match(COMP_TEXT& text, const WATCHED_MATCH& m)
{
    // The links use the short club names, which are the ones the sentences print. A club without a
    // name is passed over.
    if (m.team.text[0]) text.add_hot_word(m.team.text, link_club, m.record.club_id);
    if (m.opposition.text[0]) text.add_hot_word(m.opposition.text, link_club, m.record.opponent_id);
    const DATE date = m.record.date;
    // A statistics slot can be taken over by a later match. Both clubs and the day and year must
    // still agree, or the score is left as plain text.
    if (service<MATCH_DAY_SERVICES>().stats_slot_matches(m.record.stats_slot, m.record.club_id, m.record.opponent_id, date.day, date.year))
        text.add_hot_word(m.score, link_match_stats, m.record.stats_slot);
    // Plain matches have no stage text and so get no competition link. For a reserve match the
    // word "reserve" becomes the link.
    if (m.stage && m.stage_text[0] && database_tables().comps.get(m.record.comp_id))
        text.add_hot_word(m.stage_text, link_competition, m.record.comp_id);
}

// The passport paragraph of a player whose second nationality spares him a work permit; empty without one.
void passport_paragraph(const NAMED& player, const char* surname, char* out, std::size_t size)
{
    // Emptied before any return, so the caller can append the result without asking whether there
    // is a paragraph.
    out[0] = 0;
    const STAFF* person = player.person;
    // Needs the living record: once the player's staff record has been reused, person is null and
    // nothing is said about a passport.
    const NATION* second = person ? database_tables().nations.get(person->second_nation) : nullptr;
    if (!second) return;
    char passport[100] = {};
    const int grammar = second->name_attribute;
    if (is_british(second)) format_message(passport, "British<%s - COMMENT - type of passport>", "");
    else get_nationality_adjective(second, passport, sizeof passport, 21);
    // If no adjective could be written, the whole paragraph is left out, since it would otherwise
    // name a passport of no country.
    if (passport[0])
        format_message(out, size, "\n\n<%s - player name eg Carrowby> would not require a work permit because he holds {an}<%s - nationality name eg Italian>{} passport.",
                       grammar, grammar, surname, passport);
}

// One scout's sentence and several scouts' sentence, [spotted, watched][win, draw, defeat].
const char* const one_plain[2][3] = {
    {
        "<%s - player name (eg Brackwell)>{} was spotted by scout <%s - scout name (eg Tallantire)>{} during {}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{}.",
        "<%s - player name (eg Brackwell)>{} was spotted by scout <%s - scout name (eg Tallantire)>{} during {}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{}.",
        "<%s - player name (eg Brackwell)>{} was spotted by scout <%s - scout name (eg Tallantire)>{} during {}<%s - team>{s} <%s - score> defeat at the hands of {}<%s - opposition team>{}.",
    },
    {
        "<%s - player name (eg Brackwell)>{} was watched by scout <%s - scout name (eg Tallantire)>{} during {}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{}.",
        "<%s - player name (eg Brackwell)>{} was watched by scout <%s - scout name (eg Tallantire)>{} during {}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{}.",
        "<%s - player name (eg Brackwell)>{} was watched by scout <%s - scout name (eg Tallantire)>{} during {}<%s - team>{s} <%s - score> defeat at the hands of {}<%s - opposition team>{}.",
    },
};
// Arguments in order: number of scouts in words, age, position, player, team, score, opposition.
// The single-scout table above starts with player and scout and has no age or position, so the two
// cannot share a call.
const char* const many_plain[2][3] = {
    {
        "<%s - number (eg Three )> of your scouts were impressed with <%d - age> year old {}<%s - position>{} <%s - player name (eg Brackwell)> while watching {}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{}.",
        "<%s - number (eg Three )> of your scouts were impressed with <%d - age> year old {}<%s - position>{} <%s - player name (eg Brackwell)> while watching {}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{}.",
        "<%s - number (eg Three )> of your scouts were impressed with <%d - age> year old {}<%s - position>{} <%s - player name (eg Brackwell)> while watching {}<%s - team>{s} <%s - score> defeat at the hands of {}<%s - opposition team>{}.",
    },
    {
        "<%s - number (eg Three )> of your scouts watched <%d - age> year old {}<%s - position>{} <%s - player name (eg Brackwell)> during {}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{}.",
        "<%s - number (eg Three )> of your scouts watched <%d - age> year old {}<%s - position>{} <%s - player name (eg Brackwell)> during {}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{}.",
        "<%s - number (eg Three )> of your scouts watched <%d - age> year old {}<%s - position>{} <%s - player name (eg Brackwell)> during {}<%s - team>{s} <%s - score> defeat at the hands of {}<%s - opposition team>{}.",
    },
};
// As the plain table for one scout, with the stage as an extra argument between the score and the
// opposition.
const char* const one_stage[2][3] = {
    {
        "<%s - player name (eg Brackwell)>{} was spotted by scout <%s - scout name (eg Tallantire)>{} during {}<%s - team>{s} <%s - score> {}<%s - stage> win against {}<%s - opposition team>{}.",
        "<%s - player name (eg Brackwell)>{} was spotted by scout <%s - scout name (eg Tallantire)>{} during {}<%s - team>{s} <%s - score> {}<%s - stage>{} draw with {}<%s - opposition team>{}.",
        "<%s - player name (eg Brackwell)>{} was spotted by scout <%s - scout name (eg Tallantire)>{} during {}<%s - team>{s} <%s - score> {}<%s - stage> defeat at the hands of {}<%s - opposition team>{}.",
    },
    {
        "<%s - player name (eg Brackwell)>{} was watched by scout <%s - scout name (eg Tallantire)>{} during {}<%s - team>{s} <%s - score> {}<%s - stage> win against {}<%s - opposition team>{}.",
        "<%s - player name (eg Brackwell)>{} was watched by scout <%s - scout name (eg Tallantire)>{} during {}<%s - team>{s} <%s - score> {}<%s - stage>{} draw with {}<%s - opposition team>{}.",
        "<%s - player name (eg Brackwell)>{} was watched by scout <%s - scout name (eg Tallantire)>{} during {}<%s - team>{s} <%s - score> {}<%s - stage> defeat at the hands of {}<%s - opposition team>{}.",
    },
};
// As the plain table for several scouts, with the stage between score and opposition. All four
// tables share the indexes [watch][result], so the caller can choose the table first and the row
// afterwards.
const char* const many_stage[2][3] = {
    {
        "<%s - number (eg Three )> of your scouts were impressed with <%d - age> year old {}<%s - position>{} <%s - player name (eg Brackwell)> while watching {}<%s - team>{s} <%s - score> {}<%s - stage> win against {}<%s - opposition team>{}.",
        "<%s - number (eg Three )> of your scouts were impressed with <%d - age> year old {}<%s - position>{} <%s - player name (eg Brackwell)> while watching {}<%s - team>{s} <%s - score> {}<%s - stage> draw with {}<%s - opposition team>{}.",
        "<%s - number (eg Three )> of your scouts were impressed with <%d - age> year old {}<%s - position>{} <%s - player name (eg Brackwell)> while watching {}<%s - team>{s} <%s - score> {}<%s - stage> defeat at the hands of {}<%s - opposition team>{}.",
    },
    {
        "<%s - number (eg Three )> of your scouts watched <%d - age> year old {}<%s - position>{} <%s - player name (eg Brackwell)> during {}<%s - team>{s} <%s - score> {}<%s - stage> win against {}<%s - opposition team>{}.",
        "<%s - number (eg Three )> of your scouts watched <%d - age> year old {}<%s - position>{} <%s - player name (eg Brackwell)> during {}<%s - team>{s} <%s - score> {}<%s - stage>{} draw with {}<%s - opposition team>{}.",
        "<%s - number (eg Three )> of your scouts watched <%d - age> year old {}<%s - position>{} <%s - player name (eg Brackwell)> during {}<%s - team>{s} <%s - score> {}<%s - stage> defeat at the hands of {}<%s - opposition team>{}.",
    },
};
// The 5003 rows of a watched player, [row][plain win, draw, defeat, stage win, draw, defeat].
const char* const watched_rows[10][6] = {
    {
        "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as an excellent signing, after watching him in {}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as an excellent signing, after watching him in {}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as an excellent signing, after watching him in {}<%s - team>{s} <%s - score> defeat against {}<%s - opposition team>{}.",
        "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as an excellent signing, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as an excellent signing, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as an excellent signing, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> defeat against {}<%s - opposition team>{}.",
    },
    {
        "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as a good signing, after watching him in {}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as a good signing, after watching him in {}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as a good signing, after watching him in {}<%s - team>{s} <%s - score> defeat against {}<%s - opposition team>{}.",
        "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as a good signing, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as a good signing, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as a good signing, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> defeat against {}<%s - opposition team>{}.",
    },
    {
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as an excellent prospect for the future, after watching him in {}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as an excellent prospect for the future, after watching him in {}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as an excellent prospect for the future, after watching him in {}<%s - team>{s} <%s - score> defeat against {}<%s - opposition team>{}.",
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as an excellent prospect for the future, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as an excellent prospect for the future, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as an excellent prospect for the future, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> defeat against {}<%s - opposition team>{}.",
    },
    {
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as a good prospect for the future, after watching him in {}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as a good prospect for the future, after watching him in {}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as a good prospect for the future, after watching him in {}<%s - team>{s} <%s - score> defeat against {}<%s - opposition team>{}.",
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as a good prospect for the future, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as a good prospect for the future, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as a good prospect for the future, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> defeat against {}<%s - opposition team>{}.",
    },
    {
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as a decent player, after watching him in {}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as a a decent player, after watching him in {}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as a decent player, after watching him in {}<%s - team>{s} <%s - score> defeat against {}<%s - opposition team>{}.",
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as a decent player, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as a decent player, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> rates <%d - age> year old {}<%s - position>{} <%s - player> as a decent player, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> defeat against {}<%s - opposition team>{}.",
    },
    {
        "Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> may struggle to hold down a regular place in your side, after watching him in {}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> may struggle to hold down a regular place in your side, after watching him in {}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> may struggle to hold down a regular place in your side, after watching him in {}<%s - team>{s} <%s - score> defeat against {}<%s - opposition team>{}.",
        "Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> may struggle to hold down a regular place in your side, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> may struggle to hold down a regular place in your side, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> may struggle to hold down a regular place in your side, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> defeat against {}<%s - opposition team>{}.",
    },
    {
        "Scout <%s - scout> believes <%d - age> year old {}<%s - position>{} <%s - player> has some potential, after watching him in {}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> believes <%d - age> year old {}<%s - position>{} <%s - player> has some potential, after watching him in {}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> believes <%d - age> year old {}<%s - position>{} <%s - player> has some potential, after watching him in {}<%s - team>{s} <%s - score> defeat against {}<%s - opposition team>{}.",
        "Scout <%s - scout> believes <%d - age> year old {}<%s - position>{} <%s - player> has some potential, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> believes <%d - age> year old {}<%s - position>{} <%s - player> has some potential, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> believes <%d - age> year old {}<%s - position>{} <%s - player> has some potential, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> defeat against {}<%s - opposition team>{}.",
    },
    {
        "Scout <%s - scout> considers <%d - age> year old {}<%s - position>{} <%s - player> unlikely to improve your squad, after watching him in {}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> considers <%d - age> year old {}<%s - position>{} <%s - player> unlikely to improve your squad, after watching him in {}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> considers <%d - age> year old {}<%s - position>{} <%s - player> unlikely to improve your squad, after watching him in {}<%s - team>{s} <%s - score> defeat against {}<%s - opposition team>{}.",
        "Scout <%s - scout> considers <%d - age> year old {}<%s - position>{} <%s - player> unlikely to improve your squad, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> considers <%d - age> year old {}<%s - position>{} <%s - player> unlikely to improve your squad, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> considers <%d - age> year old {}<%s - position>{} <%s - player> unlikely to improve your squad, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> defeat against {}<%s - opposition team>{}.",
    },
    {
        "Scout <%s - scout> feels that <%d - age> year old {}<%s - position>{} <%s - player> has little to offer your squad at the present time, after watching him in {}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> feels that <%d - age> year old {}<%s - position>{} <%s - player> has little to offer your squad at the present time, after watching him in {}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> feels that <%d - age> year old {}<%s - position>{} <%s - player> has little to offer your squad at the present time, after watching him in {}<%s - team>{s} <%s - score> defeat against {}<%s - opposition team>{}.",
        "Scout <%s - scout> feels that <%d - age> year old {}<%s - position>{} <%s - player> has little to offer your squad at the present time, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> victory over {}<%s - opposition team>{}.",
        "Scout <%s - scout> feels that <%d - age> year old {}<%s - position>{} <%s - player> has little to offer your squad at the present time, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> feels that <%d - age> year old {}<%s - position>{} <%s - player> has little to offer your squad at the present time, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> defeat against {}<%s - opposition team>{}.",
    },
    {
        "Scout <%s - scout> does not recommend that you follow up your interest in <%d - age> year old {}<%s - position>{} <%s - player>, after watching him in {}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{}.",
        "Scout <%s - scout> does not recommend that you follow up your interest in <%d - age> year old {}<%s - position>{} <%s - player>, after watching him in {}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> does not recommend that you follow up your interest in <%d - age> year old {}<%s - position>{} <%s - player>, after watching him in {}<%s - team>{s} <%s - score> defeat against {}<%s - opposition team>{}.",
        "Scout <%s - scout> does not recommend that you follow up your interest in <%d - age> year old {}<%s - position>{} <%s - player>, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> victory over {}<%s - opposition team>{}.",
        "Scout <%s - scout> does not recommend that you follow up your interest in <%d - age> year old {}<%s - position>{} <%s - player>, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> draw with {}<%s - opposition team>{}.",
        "Scout <%s - scout> does not recommend that you follow up your interest in <%d - age> year old {}<%s - position>{} <%s - player>, after watching him in {}<%s - team>{s} <%s - score> {}<%s - stage> defeat against {}<%s - opposition team>{}.",
    },
};

}  // namespace

// The fields are the search slot, the scout's name record, then nation, region, competition and
// youth flag. Mode 0 writes the headline and any other mode writes the body. It returns the result
// of setting the text, or 0 for an item without a target.
int get_scout_started_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    // Cleared before anything is checked, so that a refused item does not leave the previous
    // item's text behind.
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    // Field 0 is the search slot and is read directly further down. The name reader moves this
    // index past the record, so the target is found relative to where it stops.
    int field = 1;
    STAFF_NAME_RECORD scout_record{};
    get_staff_name_record_from_news(item, field, scout_record);
    // This item has no field for a next opposition, so that argument is fixed at 0.
    const SUBJECT s = subject_of(f[field], f[field + 1], f[field + 2], f[field + 3], 0);
    if (missing(&item, s) || s.kind == subject_opposition) return 0;
    const int g = s.grammar;
    if (mode == 0) {
        int done = 0;
        switch (s.kind) {
        // Each {} takes a grammar value, and these stand before the values of the <...> parts in
        // the argument list: two {} and one name give g, g, word.
        case subject_nation: done = news_text::set(text, "{}<%s - nationality>{} search started", g, g, s.word); break;
        case subject_region: done = news_text::set(text, "{}<%s - regionality>{} search started", g, g, s.word); break;
        case subject_competition: done = news_text::set(text, "{}<%s - competition>{} search started", g, g, s.word); break;
        // Only a youth search can get here, since the other kinds are either handled above or
        // refused earlier. It has no word and so needs no grammar.
        default: done = news_text::set(text, "Youth search started"); break;
        }
        return done;
    }
    const NAMED scout = scout_news_texts_name_of(scout_record, 1);
    int done = 0;
    // Keeps the phrase as it is printed, because the same characters are needed again below to
    // link it.
    char youth_word[100] = {};
    switch (s.kind) {
    case subject_nation:
        done = news_text::set(text, "Scout <%s - scout> has started his {}<%s - nationality>{} search, and will report back with his findings.", g, g, scout.text, s.word);
        break;
    case subject_region:
        done = news_text::set(text, "Scout <%s - scout> has started his {}<%s - regionality>{} search, and will report back with his findings.", g, g, scout.text, s.word);
        break;
    case subject_competition:
        done = news_text::set(text, "Scout <%s - scout> has started his {}<%s - competition>{} search, and will report back with his findings.", g, g, scout.text, s.word);
        break;
    default:
        // The phrase is formatted on its own and then inserted, so that it can be matched as one
        // link word in the finished sentence.
        format_message(youth_word, "search for youth players");
        done = news_text::set(text, "Scout <%s - scout> has started his <%s - search for youth players>, and will report back with his findings.", scout.text, youth_word);
        break;
    }
    link_named(text, scout);
    SUBJECT linked = s;
    // The youth subject has an empty word, and link_subject makes no link for an empty word. The
    // copy gets the phrase used in the text; both buffers are 100 bytes long.
    if (s.kind == subject_youth) std::memcpy(linked.word, youth_word, sizeof youth_word);
    // f[0] is the scout's search slot, and the full record is passed so that his id can be
    // compared with the present holder of the slot.
    link_subject(text, linked, f[0], scout_record);
    return done;
}

namespace {

// A next-opposition end report from the fields at `at` (the opponent's id, then the report data); the key
// players it names are links to their profiles.
int opposition_report_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text, int at)
{
    // The layout from `at` on is: the opponent's id, the number of key players, seven fields for
    // each of them, the squad judgements, the own club, the opponent's reputation, the team class
    // and the league position.
    const news_text::FIELDS f = news_text::fields_of(item);
    const CLUB* their = news_text::club(f[at]);
    const news_text::NAME their_name = news_text::club_short(their);
    // The headline needs the opponent's name only, so the report data is not read for it.
    if (mode == 0) return news_text::set(text, "{}<%s - club name>{} scouting completed", their_name.grammar, their_name.grammar, their_name.text);
    int field = at + 1;
    // The limit of 2 matches the size of keys and named. The fields after the key players have no
    // fixed place: the judgements start at at + 2 without a key player and at at + 16 with two,
    // since 2 + 2 x 7 = 16.
    const int key_count = std::clamp(f[field++], 0, 2);
    KEY_PLAYER keys[2]{};
    // The fields are read strictly in the order they were stored; each line moves the index, so
    // lines cannot be swapped or dropped without shifting everything that follows.
    for (int k = 0; k < key_count; ++k) {
        keys[k].estimate = f[field++];
        keys[k].staff_id = f[field++];
        keys[k].first_name = f[field++];
        keys[k].second_name = f[field++];
        keys[k].common_name = f[field++];
        keys[k].flags = f[field++];
        keys[k].current_ability = static_cast<std::int16_t>(f[field++]);
    }
    // Only the bytes for the judgements and the league position are filled from the item. The rest
    // of the profile stays 0.
    std::int8_t profile[team_profile_size] = {};
    // Each judgement has its own place in the profile, given by judgement_profile_bytes, and is
    // reduced to 0 or 1.
    for (int j = 0; j < squad_judgement_count; ++j) profile[judgement_profile_bytes[j]] = f[field++] ? 1 : 0;
    const CLUB* our = news_text::club(f[field++]);
    ++field;  // the opponent's reputation: the text reads the clubs' own
    const int team_class = f[field++];
    // Brought into the range of a signed byte first: a stored 200 becomes 127, where a bare cast
    // would turn it into -56.
    profile[profile_byte::league_position] = static_cast<std::int8_t>(std::clamp(f[field++], -128, 127));
    char body[news_text::text_size];
    // Filled by the report writer with the ids of the key players it really mentioned, so that
    // links are made only for names in the text.
    std::int32_t named[2] = {-1, -1};
    int named_count = 0;
    get_next_opposition_report_text(body, sizeof body, our, their, team_class, profile, key_count, keys, named, &named_count);
    const int done = text.set_text(body);
    // For each mentioned id, finds the matching key player and writes his name again from the
    // stored indexes, so that the link word can be compared with the body.
    for (int i = 0; i < named_count; ++i)
        for (int k = 0; k < key_count; ++k) {
            if (keys[k].staff_id != named[i]) continue;
            const std::int32_t first = keys[k].first_name, second = keys[k].second_name, common = keys[k].common_name;
            char name[128] = {};
            format_name_from_indexes(first, second, common, name, sizeof name, 1, named[i]);
            const STAFF* person = database_tables().staff.get(named[i]);
            // The item holds no date of birth for key players, so null is passed and only the name
            // indexes are compared. A record that now belongs to someone else fails this test and
            // gets no link.
            if (person && name[0] && staff_matches_name_indexes(person, first, second, common, nullptr))
                text.add_hot_word(name, link_person, person->id);
            // One link for each mentioned id is enough, so the remaining key players are not
            // looked at.
            break;
        }
    return done;
}

}  // namespace

// The fields are the search slot, the scout's name record, the number of players found, a
// completed flag, and five target fields. For a next opposition the report data follows those
// five, and that case is handed over whole to opposition_report_text.
int get_scout_progress_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    int field = 1;
    STAFF_NAME_RECORD scout_record{};
    get_staff_name_record_from_news(item, field, scout_record);
    const std::int32_t n = f[field], completed = f[field + 1];
    // The five target fields start two after the name record, behind the count and the completed
    // flag.
    const SUBJECT s = subject_of(f[field + 2], f[field + 3], f[field + 4], f[field + 5], f[field + 6]);
    if (missing(&item, s)) return 0;
    // Leaves before the tables below, which have no row for this target. The report data starts at
    // field + 7: count, completed flag and five target fields come before it.
    if (s.kind == subject_opposition) return opposition_report_text(item, mode, text, field + 7);
    const int g = s.grammar;
    if (mode == 0) {
        switch (s.kind) {
        case subject_nation:
            // Both headlines take the same arguments, so only the format depends on whether the
            // search is finished.
            return news_text::set(text, completed ? "{}<%s - nationality>{} search completed" : "{}<%s - nationality>{} search update", g, g, s.word);
        case subject_region:
            return news_text::set(text, completed ? "{}<%s - regionality>{} search completed" : "{}<%s - regionality>{} search update", g, g, s.word);
        case subject_competition:
            return news_text::set(text, completed ? "{}<%s - competition>{} search completed" : "{}<%s - competition>{} search update", g, g, s.word);
        default:
            return news_text::set(text, completed ? "Youth search completed" : "Youth scout update");
        }
    }
    const NAMED scout = scout_news_texts_name_of(scout_record, 1);
    // Forms by target: completed none, one, many; update none, one, many.
    static const char* const forms[4][6] = {
        {"Scout <%s - scout> has completed his {}<%s - nationality>{} search, but was unable to find any suitable players.",
         "Scout <%s - scout> has completed his {}<%s - nationality>{} search, but only found one suitable player.",
         "Scout <%s - scout> has completed his {}<%s - nationality>{} search, after finding <%d - number> suitable players.",
         "Scout <%s - scout> has not found any suitable players so far in his {}<%s - nationality>{} search.",
         "Scout <%s - scout> has only found one suitable player so far in his {}<%s - nationality>{} search.",
         "Scout <%s - scout> has found <%d - number> suitable players so far in his {}<%s - nationality>{} search."},
        {"Scout <%s - scout> has completed his {}<%s - regionality>{} search, but was unable to find any suitable players.",
         "Scout <%s - scout> has completed his {}<%s - regionality>{} search, but only found one suitable player.",
         "Scout <%s - scout> has completed his {}<%s - regionality>{} search, after finding <%d - number> suitable players.",
         "Scout <%s - scout> has not found any suitable players so far in his {}<%s - regionality>{} search.",
         "Scout <%s - scout> has only found one suitable player so far in his {}<%s - regionality>{} search.",
         "Scout <%s - scout> has found <%d - number> suitable players so far in his {}<%s - regionality>{} search."},
        {"Scout <%s - scout> has completed his {}<%s - competition>{} search, but was unable to find any suitable players.",
         "Scout <%s - scout> has completed his {}<%s - competition>{} search, but only found one suitable player.",
         "Scout <%s - scout> has completed his {}<%s - competition>{} search, after finding <%d - number> suitable players.",
         "Scout <%s - scout> has not found any suitable players so far in his {}<%s - competition>{} search.",
         "Scout <%s - scout> has only found one suitable player so far in his {}<%s - competition>{} search.",
         "Scout <%s - scout> has found <%d - number> suitable players so far in his {}<%s - competition>{} search."},
        {"Scout <%s - scout> has completed his <%s - youth search>, but was unable to find anyone suitable.",
         "Scout <%s - scout> has completed his <%s - youth search>, but was only able to find one suitable player.",
         "Scout <%s - scout> has completed his <%s - youth search>, after finding <%d - number> suitable players.",
         "Scout <%s - scout> has not found any suitable players so far in his <%s - youth search>.",
         "Scout <%s - scout> has only found one suitable player so far in his <%s - youth search>.",
         "Scout <%s - scout> has found <%d - number> suitable players so far in his <%s - youth search>."},
    };
    SUBJECT linked = s;
    // Gives the youth search a word to print and to link; the copy leaves the original subject
    // unchanged.
    if (s.kind == subject_youth) format_message(linked.word, "youth search");
    // Picks the row of forms, in the order nation, region, competition, youth. Opposition has
    // already been dealt with, so the last value can only mean youth.
    const int target = s.kind == subject_nation ? 0 : s.kind == subject_region ? 1 : s.kind == subject_competition ? 2 : 3;
    // Columns 0 to 2 are for a finished search and 3 to 5 for an update. An update with 7 players
    // gives 3 + 2 = 5, and a finished search with one player gives 0 + 1 = 1. A count below zero
    // is worded as none.
    const int form = (completed ? 0 : 3) + (n <= 0 ? 0 : n == 1 ? 1 : 2);
    const char* format = forms[target][form];
    // The number comes before the subject only in the update's many form; the youth forms have no grammar.
    int done;
    // In the forms that print no number, n stands last in the list, where no placeholder asks for
    // it. That lets one call serve the none, one and finished-many forms.
    if (target == 3) done = form == 5 ? news_text::set(text, format, scout.text, n, linked.word)
                                      : news_text::set(text, format, scout.text, linked.word, n);
    else done = form == 5 ? news_text::set(text, format, g, g, scout.text, n, linked.word)
                          : news_text::set(text, format, g, g, scout.text, linked.word, n);
    link_named(text, scout);
    // Uses linked and not s, because for a youth search only linked holds the phrase that appears
    // in the sentence.
    link_subject(text, linked, f[0], scout_record);
    return done;
}

// Writes a single scout's verdict on one player, either from a search or because the manager asked
// for a report. It chooses one row of wording by the two grades m and fg, with one set of rows for
// a player seen in a match and another for one judged without a match. Notes on character and on a
// work permit may follow.
int get_recommended_player_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    int field = 1;
    STAFF_NAME_RECORD scout_record{}, player_record{};
    get_staff_name_record_from_news(item, field, scout_record);
    // Age and positions stand between the two name records, so the index must be moved past them
    // before the player's record is read.
    const std::int32_t age = f[field], positions = f[field + 1];
    field += 2;
    get_staff_name_record_from_news(item, field, player_record);
    // From here on fourteen fields have fixed places after the player's record, the last being the
    // negative notes at field + 13. The index is moved past all of them together.
    const std::int32_t club_id = f[field], m = f[field + 1], fg = f[field + 2];
    const SUBJECT s = subject_of(f[field + 3], f[field + 4], f[field + 5], f[field + 6], 0);
    const std::int32_t watched = f[field + 7], reserve = f[field + 8];
    const std::int32_t requested = f[field + 9], permit_case = f[field + 10], obtainable = f[field + 11];
    const std::int32_t positive = f[field + 12], negative = f[field + 13];
    field += 14;
    MATCH_RECORD record{};
    // The match record is in the item only when the player was watched. Without it the next two
    // fields follow directly, so reading it in the other case would shift them.
    if (watched) get_match_record_from_news(item, field, record);
    // The marker tells whether the strengths field can be used; it is compared with
    // scout_news_marker before the strengths are passed on.
    const std::int32_t marker = f[field], strengths = f[field + 1];
    // A report the manager asked for belongs to no search and may lack a target. A recommendation
    // without one is refused.
    if (!requested && s.kind == subject_none) {
        REPORT_ERROR();
        return 0;
    }
    // The short form is prepared before the mode is tested, since the headline, the character
    // notes and the passport paragraph use it.
    const NAMED player_surname = scout_news_texts_name_of(player_record, 5);
    const int g = s.grammar;
    if (mode == 0) {
        int done = 0;
        // A requested report names the player in its headline and takes precedence over any target
        // the item also carries.
        if (requested) done = news_text::set(text, "Scout report on <%s - player name eg Dallimore>", player_surname.text);
        else if (s.kind == subject_nation) done = news_text::set(text, "Recommended player in {}<%s - nationality>{} search", g, g, s.word);
        else if (s.kind == subject_region) done = news_text::set(text, "Recommended player in {}<%s - regionality>{} search", g, g, s.word);
        else if (s.kind == subject_competition) done = news_text::set(text, "Recommended player in {}<%s - competition>{} search", g, g, s.word);
        else if (s.kind == subject_youth) done = news_text::set(text, "Recommended youth player");
        else done = news_text::set(text, "Recommended player");
        // The other headlines do not show the player's name, so there is nothing to link in them.
        if (requested) link_named(text, player_surname);
        return done;
    }
    char position[100] = {};
    int position_grammar = get_position_description(positions, position, sizeof position, 0);
    // For grades m of 3 to 5 a fuller description of his style takes the place of the bare
    // position. It writes into the same buffer and may need another grammar, so its result
    // replaces the earlier one. The grade fg has no say here.
    if (marker == scout_news_marker && m >= 3 && m <= 5)
        position_grammar = get_player_style_description(player_record.staff_id, positions, strengths, position, sizeof position, position_grammar);
    const NAMED scout = scout_news_texts_name_of(scout_record, 1);
    const NAMED player = scout_news_texts_name_of(player_record, 1);
    const news_text::NAME club = news_text::club_short(news_text::club(club_id));
    char body[news_text::text_size] = {};
    WATCHED_MATCH match;
    if (watched) {
        match = watched_match(record, reserve != 0);
        // The tests run from left to right and the first that holds decides. m 3 with fg 5 is row
        // 1, a good signing; m 2 with fg 5 is row 2, an excellent prospect. m 3 with fg 4 is row
        // 3, a good prospect, because fg 4 is tested before m 3. If nothing fits, row 9 advises
        // against him.
        const int row = m == 5 || (m == 4 && fg == 5) ? 0 : m == 4 || (m == 3 && fg == 5) ? 1 : fg == 5 ? 2 : fg == 4 ? 3 : m == 3 ? 4
                        : m == 2 ? 5 : fg == 3 ? 6 : m == 1 ? 7 : fg == 2 ? 8 : 9;
        // The first three columns are the plain forms and the next three the stage forms, each in
        // the order win, draw, defeat. A draw in a match with a stage is column 1 + 3 = 4.
        const char* format = watched_rows[row][match.result + (match.stage ? 3 : 0)];
        // The stage formats have one more placeholder between score and opposition, so the
        // argument list has to follow the same test that chose the column.
        if (match.stage)
            format_message_unknown_grammar(body, sizeof body, format, scout.text, age, position, player.text, match.team.text, match.score,
                           match.stage_text, match.opposition.text);
        else
            format_message_unknown_grammar(body, sizeof body, format, scout.text, age, position, player.text, match.team.text, match.score,
                           match.opposition.text);
    } else {
        // The rows, each with the player's club first and without it second, chosen by the grades in this order.
        static const char* const rows[][2] = {
            {"Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} as an excellent signing.",
             "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as an excellent signing."},
            {"Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} as an excellent prospect for the future.",
             "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as an excellent prospect for the future."},
            {"Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} as a good signing.",
             "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as a good signing."},
            {"Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} as a good prospect for the future.",
             "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as a good prospect for the future."},
            {"Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} as a possible good signing.",
             "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as a possible good signing."},
            {"Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} as a player of some potential.",
             "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as a player of some potential."},
            {"Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} could be a useful addition to your squad.",
             "Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> could be a useful addition to your squad."},
            {"Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} could be a useful addition to your squad in the future.",
             "Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> could be a useful addition to your squad in the future."},
            {"Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} is unlikely to improve your squad.",
             "Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> is unlikely to improve your squad."},
            {"Scout <%s - scout> does not believe <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} is good enough for your squad.",
             "Scout <%s - scout> does not believe <%d - age> year old {}<%s - position>{} <%s - player> is good enough for your squad."},
        };
        // This order differs from the one for a watched player: the two grades are tested by
        // turns, fg before m at 4, 3 and 2 excepted for the lead of m at 5.
        const int row = m == 5 ? 0 : fg == 5 ? 1 : m == 4 ? 2 : fg == 4 ? 3 : m == 3 ? 4 : fg == 3 ? 5 : m == 2 ? 6 : fg == 2 ? 7 : m == 1 ? 8 : 9;
        // The club form needs two more grammar values and the club's name as the last argument. A
        // player without a club, or with one that has no name, gets the shorter sentence instead
        // of an empty "of".
        if (club_id >= 0 && club.text[0])
            format_message(body, rows[row][0], position_grammar, position_grammar, club.grammar, club.grammar, scout.text, age, position,
                           player.text, club.text);
        else
            format_message(body, rows[row][1], position_grammar, position_grammar, scout.text, age, position, player.text);
        // What he noticed of the player's character.
        const CLUB* players_club = news_text::club(club_id);
        // The notes are weighed against the reputation of the player's club, so a player without a
        // club gets none. If both fields are 0, there is nothing to tell.
        if (players_club && (positive != 0 || negative != 0)) {
            const NAMED scout_surname = scout_news_texts_name_of(scout_record, 5);
            char report[1000] = {};
            get_scout_report_text(positive, negative, players_club->reputation, age, report, sizeof report, scout_surname.text,
                                  player_surname.text);
            // The blank line is added only together with a report, so an empty report leaves no
            // gap at the end of the text.
            if (report[0]) {
                append(body, sizeof body, "\n\n");
                append(body, sizeof body, report);
            }
        }
    }
    char paragraph[400] = {};
    // Case 1 speaks of the permit itself, and obtainable then decides between no problem and
    // difficulty. The refusal starts with "Unfortunately" when either grade is 4 or 5. Case 2 is
    // the passport paragraph. In any other case the paragraph stays empty and appending it adds
    // nothing.
    if (permit_case == 1 && obtainable)
        format_message(paragraph, "\n\nHe believes the player would have no problem getting a work permit if required.");
    else if (permit_case == 1)
        format_message(paragraph, m == 4 || m == 5 || fg == 4 || fg == 5
                                      ? "\n\nUnfortunately, he believes the player would have some problems attaining a work permit."
                                      : "\n\nHe also believes the player would have difficulty attaining a work permit.");
    else if (permit_case == 2)
        passport_paragraph(player, player_surname.text, paragraph, sizeof paragraph);
    append(body, sizeof body, paragraph);
    const int done = text.set_text(body);
    link_named(text, scout);
    link_named(text, player);
    // The sentence for a watched player names the two clubs of the match, the other one only the
    // player's club, so the links follow the same choice. match has been filled only when watched
    // is set.
    if (watched) link_watched_match(text, match);
    else if (club_id >= 0 && club.text[0]) text.add_hot_word(club.text, link_club, club_id);
    return done;
}

// Writes one item for up to watch_news_scouts scouts who saw the same player. The body has up to
// three parts: what was watched, the verdicts, and the work permit. One scout gets a single
// verdict; several are grouped by equal verdict, with one paragraph for each group.
int SCOUT_MANAGER::get_watch_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    // At least one scout is needed, because scouts.front() is read below, and the upper limit
    // keeps a large number from reading past the stored scouts.
    const int n = std::clamp(f[0], 1, watch_news_scouts);
    const std::int32_t kind = f[1];
    int field = 2;
    STAFF_NAME_RECORD player_record{};
    get_staff_name_record_from_news(item, field, player_record);
    const std::int32_t age = f[field], positions = f[field + 1], club_id = f[field + 2];
    field += 3;
    MATCH_RECORD record{};
    // Unlike in a recommendation, this record is read whether or not the player was watched in a
    // match, so the fields behind it have the same distance in both cases.
    get_match_record_from_news(item, field, record);
    const std::int32_t watched = f[field], reserve = f[field + 1], permit_case = f[field + 2], obtainable = f[field + 3];
    field += 4;
    // Keeps each scout's name in both spellings, since the headline wording, the verdicts and the
    // links need them at different places.
    struct SCOUT_SEEN {
        NAMED full, surname;
        int current = 0, future = 0;
    };
    std::vector<SCOUT_SEEN> scouts;
    // Each scout takes five fields: his id, three name indexes and the packed grades. Moving the
    // index in the loop head leaves it on the marker once the last scout has been read.
    for (int i = 0; i < n; ++i, field += 5) {
        // The id comes first in the item but fourth in the record, hence the changed order. The
        // item holds no further data for a scout, so the last member is left zero.
        const STAFF_NAME_RECORD scout_record{f[field + 1], f[field + 2], f[field + 3], f[field], {}};
        SCOUT_SEEN seen;
        seen.full = scout_news_texts_name_of(scout_record, 1);
        seen.surname = scout_news_texts_name_of(scout_record, 5);
        // Two grades share one number as current x 8 + future: 37 gives 37 / 8 = 4 for current and
        // 37 % 8 = 5 for future.
        seen.current = f[field + 4] / 8;
        seen.future = f[field + 4] % 8;
        scouts.push_back(seen);
    }
    const std::int32_t marker = f[field], strengths = f[field + 1];
    const NAMED player = scout_news_texts_name_of(player_record, 1);
    const NAMED surname = scout_news_texts_name_of(player_record, 5);
    // Four headlines, chosen by one or several scouts and by whether the player was spotted or
    // watched. All of them take the surname alone, so a single call and a single link are enough.
    if (mode == 0) {
        const char* format = n == 1 ? (kind == assess_spotted ? "<%s - player name eg Dallimore> impresses scout" : "Scout report on <%s - player name eg Dallimore>")
                                    : (kind == assess_spotted ? "Scouts impressed by <%s - player name eg Dallimore>" : "Scouts watch <%s - player name eg Dallimore>");
        const int done = news_text::set(text, format, surname.text);
        link_named(text, surname);
        return done;
    }
    char position[100] = {};
    const int position_grammar = get_position_description(positions, position, sizeof position, 0);
    // The first scout in the item speaks for the group where only one opinion can be used, as in
    // the style description below; n is at least 1, so he exists.
    const SCOUT_SEEN& lead = scouts.front();
    // Either grade from 3 to 5 is enough here, where a recommendation looks at only one of its two
    // grades. The style text overwrites the position; its grammar is not kept, because the body
    // formatter below is given no grammar values.
    if (marker == scout_news_marker && ((lead.current >= 3 && lead.current <= 5) || (lead.future >= 3 && lead.future <= 5)))
        get_player_style_description(player_record.staff_id, positions, strengths, position, sizeof position, position_grammar);
    char number[60] = {};
    // Needed by the sentences for several scouts only, which begin with the number written out.
    number_to_words(static_cast<std::uint32_t>(n), number, sizeof number, 0);
    char body[news_text::text_size] = {};
    WATCHED_MATCH match;
    // Without a match there is no club, score or stage to name, so the sentence speaks of recent
    // weeks instead.
    if (!watched) {
        if (n == 1)
            format_message_unknown_grammar(body, sizeof body, "<%s - scout name (eg Tallantire)> has been watching <%d - age> year old {}<%s - position>{} <%s - player name (eg Brackwell)> during recent weeks.",
                           lead.full.text, age, position, player.text);
        else
            format_message_unknown_grammar(body, sizeof body, "<%s - number (eg Three )> of your scouts have been watching <%d - age> year old {}<%s - position>{} <%s - player name (eg Brackwell)> during recent weeks.",
                           number, age, position, player.text);
    } else {
        match = watched_match(record, reserve != 0);
        const int watch = kind == assess_spotted ? 0 : 1;
        // The table is chosen by number of scouts and stage, then the row by kind and the column
        // by result. Two scouts who spotted a player in a drawn match with a stage use
        // many_stage[0][1].
        const char* format = (n == 1 ? (match.stage ? one_stage : one_plain) : (match.stage ? many_stage : many_plain))[watch][match.result];
        // Four calls are needed because the tables differ in their arguments: the single-scout
        // forms start with player and scout, the others with number, age, position and player, and
        // the stage forms add the stage.
        if (n == 1 && match.stage)
            format_message_unknown_grammar(body, sizeof body, format, player.text, lead.full.text, match.team.text, match.score, match.stage_text,
                           match.opposition.text);
        else if (n == 1)
            format_message_unknown_grammar(body, sizeof body, format, player.text, lead.full.text, match.team.text, match.score, match.opposition.text);
        else if (match.stage)
            format_message_unknown_grammar(body, sizeof body, format, number, age, position, player.text, match.team.text, match.score,
                           match.stage_text, match.opposition.text);
        else
            format_message_unknown_grammar(body, sizeof body, format, number, age, position, player.text, match.team.text, match.score,
                           match.opposition.text);
    }
    const news_text::NAME club = news_text::club_short(news_text::club(club_id));
    char paragraph[600] = {};
    if (n == 1) {
        // Entries 0 to 6 print no name, 7 to 9 print the scout's surname, and entry 10 prints the
        // surname and the club. One call with both arguments therefore serves them all.
        static const char* const verdicts[] = {
            "\n\nHe is recommended as an excellent signing.",
            "\n\nHe is recommended as an excellent prospect for the future.",
            "\n\nHe is recommended as an excellent prospect who could make an immediate impact.",
            "\n\nHe is recommended as a good signing.",
            "\n\nHe is recommended as a good prospect for the future.",
            "\n\nHe is recommended as a fairly good player.",
            "\n\nHe is rated as a player of some potential.",
            "\n\n<%s scout name (eg Morrant)> feels the player may be a useful addition to your squad.",
            "\n\n<%s scout name (eg Morrant)> feels the player could be a useful addition to your squad in the future.",
            "\n\n<%s scout name (eg Morrant)> feels the player is unlikely to improve your squad.",
            "\n\n<%s scout name (eg Morrant)> does not believe the player is good enough to play for {}<%s - club name (eg Arsenal)>{}.",
        };
        const int m = lead.current, fg = lead.future;
        // The first test that holds decides. An fg of 5 is split by m: with m 2 it is entry 1, a
        // prospect for the future, and with m 3 or 4 it is entry 2, one who could make an
        // immediate impact. With m 3 and fg 4 the result is entry 4, since fg 4 is tested before m
        // 3.
        const int verdict = m == 5 ? 0 : m < 3 && fg == 5 ? 1 : fg == 5 ? 2 : m == 4 ? 3 : fg == 4 ? 4 : m == 3 ? 5 : fg == 3 ? 6
                            : m == 2 ? 7 : fg == 2 ? 8 : m == 1 ? 9 : 10;
        format_message_unknown_grammar(paragraph, sizeof paragraph, verdicts[verdict], lead.surname.text, club.text);
        append(body, sizeof body, paragraph);
    } else {
        // The order follows category() below and not the single-scout table above: entries 1 and 2
        // are exchanged, with the immediate impact first.
        static const char* const alone[] = {
            "\n\n<%s - scout name (eg Tallantire)> recommends him as an excellent signing.",
            "\n\n<%s - scout name (eg Tallantire)> recommends him as an excellent prospect who could make an immediate impact.",
            "\n\n<%s - scout name (eg Tallantire)> recommends him as an excellent prospect for the future.",
            "\n\n<%s - scout name (eg Tallantire)> recommends him as a good signing.",
            "\n\n<%s - scout name (eg Tallantire)> recommends him as a good prospect for the future.",
            "\n\n<%s - scout name (eg Tallantire)> recommends him as a fairly good player.",
            "\n\n<%s - scout name (eg Tallantire)> rates him as a player of some potential.",
            "\n\n<%s - scout name (eg Tallantire)> feels the player may be a useful addition to your squad.",
            "\n\n<%s - scout name (eg Tallantire)> feels the player could be a useful addition to your squad in the future.",
            "\n\n<%s - scout name (eg Tallantire)> feels the player is unlikely to improve your squad.",
            "\n\n<%s scout name (eg Tallantire)> does not believe the player is good enough to play for {}<%s - club name (eg Arsenal)>{}.",
        };
        // [category][both, all]
        static const char* const together[][2] = {
            {"\n\nBoth <%s - list of scout names (eg Tallantire and Pellingham)> recommend him as an excellent signing.",
             "\n\n<%s - list of scout names (eg Tallantire, Quenby and Pellingham)> all recommend him as an excellent signing."},
            {"\n\nBoth <%s - list of scout names (eg Tallantire and Pellingham)> recommend him as an excellent prospect who could make an immediate impact.",
             "\n\n<%s - list of scout names (eg Tallantire, Quenby and Pellingham)> all recommend him as an excellent prospect who could make an immediate impact."},
            {"\n\nBoth <%s - list of scout names (eg Tallantire and Pellingham)> recommend him as an excellent prospect for the future.",
             "\n\n<%s - list of scout names (eg Tallantire, Quenby and Pellingham)> all recommend him as an excellent prospect for the future."},
            {"\n\nBoth <%s - list of scout names (eg Tallantire and Pellingham)> recommend him as a good signing.",
             "\n\n<%s - list of scout names (eg Tallantire, Quenby and Pellingham)> all recommend him as a good signing."},
            {"\n\nBoth <%s - list of scout names (eg Tallantire and Pellingham)> recommend him as a good prospect for the future.",
             "\n\n<%s - list of scout names (eg Tallantire, Quenby and Pellingham)> all recommend him as a good prospect for the future."},
            {"\n\nBoth <%s - list of scout names (eg Tallantire and Pellingham)> rate him as a fairly good player.",
             "\n\n<%s - list of scout names (eg Tallantire, Quenby and Pellingham)> all rate him as a fairly good player."},
            {"\n\nBoth <%s - list of scout names (eg Tallantire and Pellingham)> rate him as a player of some potential.",
             "\n\n<%s - list of scout names (eg Tallantire, Quenby and Pellingham)> all rate him as a player of some potential."},
            {"\n\nBoth <%s - list of scout names (eg Tallantire and Pellingham)> feel the player may be a useful addition to your squad.",
             "\n\n<%s - list of scout names (eg Tallantire, Quenby and Pellingham)> all feel the player may be a useful addition to your squad."},
            {"\n\nBoth <%s - list of scout names (eg Tallantire and Pellingham)> feel the player could be a useful addition to your squad in the future.",
             "\n\n<%s - list of scout names (eg Tallantire, Quenby and Pellingham)> all agree that the player could be a useful addition to your squad in the future."},
            {"\n\nBoth <%s - list of scout names (eg Tallantire and Pellingham)> believe that the player is unlikely to improve your squad.",
             "\n\n<%s - list of scout names (eg Tallantire, Quenby and Pellingham)> all agree that the player is unlikely to improve your squad."},
            {"\n\nIn the opinion of both <%s - list of scout names (eg Tallantire and Pellingham)>{}, <%s - staff name (eg Rendlesham)>{} is definitely not good enough to play for {}<%s - club name (eg Arsenal)>{}.",
             "\n\n<%s - list of scout names (eg Tallantire, Quenby and Pellingham)> all agree that <%s - staff name (eg Rendlesham)> is not good enough to play for {}<%s - club name (eg Arsenal)>{}."},
        };
        // Gives each pair of grades exactly one number from 0 to 10, which is the row in both
        // alone and together. The three must be changed together. m 4 with fg 5 is category 1 and
        // m 2 with fg 5 is category 2; a pair that passes no test is 10.
        const auto category = [](int m, int fg) {
            return m == 5 ? 0 : (m == 3 || m == 4) && fg == 5 ? 1 : fg == 5 ? 2 : m == 4 ? 3 : fg == 4 ? 4 : m == 3 ? 5 : fg == 3 ? 6
                   : m == 2 ? 7 : fg == 2 ? 8 : m == 1 ? 9 : 10;
        };
        // Goes through the categories from the best verdict to the worst, so the favourable
        // paragraphs come first whatever the order of the scouts in the item. With scouts in
        // categories 3, 9 and 3, the text has a "Both" paragraph for two of them and then one for
        // the third.
        for (int c = 0; c <= 10; ++c) {
            std::vector<const SCOUT_SEEN*> in;
            for (const SCOUT_SEEN& seen : scouts)
                if (category(seen.current, seen.future) == c) in.push_back(&seen);
            if (in.empty()) continue;
            // A scout who shares his verdict with nobody gets a sentence of his own under his full
            // name; the club is printed only by the last entry.
            if (in.size() == 1) {
                format_message_unknown_grammar(paragraph, sizeof paragraph, alone[c], in[0]->full.text, club.text);
            } else {
                char names[400] = {};
                // There are forms for two names and for three. The last form reads in[2], so it
                // relies on the group having at least three scouts, which holds once one and two
                // are excluded.
                if (in.size() == 2)
                    format_message(names, "<%s - scout name1 (eg Tallantire)> and <%s - scout name2 (eg Pellingham)>", in[0]->full.text,
                                   in[1]->full.text);
                else
                    format_message(names, "<%s - scout name1 (eg Tallantire)>, <%s - scout name2 (eg Pellingham)> and <%s - scout name3 (eg Orsettle)>",
                                   in[0]->full.text, in[1]->full.text, in[2]->full.text);
                // Column 0 says "Both" and column 1 "all". Only category 10 also prints the
                // player's surname and the club; the other rows use the list of names alone.
                format_message_unknown_grammar(paragraph, sizeof paragraph, together[c][in.size() < 3 ? 0 : 1], names, surname.text, club.text);
            }
            append(body, sizeof body, paragraph);
        }
    }
    // The buffer still holds the last verdict. If it were not emptied, an item without a permit
    // case would have that verdict appended a second time.
    paragraph[0] = 0;
    // obtainable counts only in case 1. With one scout the sentence is put in his mouth as "He
    // believes"; with several it is worded as a general belief, and the good news then names the
    // player, which takes an extra argument.
    if (permit_case == 1 && obtainable)
        n == 1 ? format_message(paragraph, "\n\nHe believes the player would have no problem getting a work permit if required.")
               : format_message(paragraph, "\n\nIt is believed <%s - player name eg Carrowby> would have no problem getting a work permit if required.",
                                surname.text);
    else if (permit_case == 1)
        format_message(paragraph, n == 1 ? "\n\nHe also believes the player would have difficulty attaining a work permit."
                                         : "\n\nIt is believed the player would have difficulty attaining a work permit.");
    else if (permit_case == 2)
        passport_paragraph(player, surname.text, paragraph, sizeof paragraph);
    // Appended without a test, since an empty paragraph changes nothing.
    append(body, sizeof body, paragraph);
    const int done = text.set_text(body);
    // The body may show the player's full name, his surname or both, depending on the forms chosen
    // above, so both spellings are offered as links.
    link_named(text, player);
    link_named(text, surname);
    // Covers each scout read from the item. Which spelling of his name was printed depends on the
    // verdict forms, so both are given here too.
    for (const SCOUT_SEEN& seen : scouts) {
        link_named(text, seen.full);
        link_named(text, seen.surname);
    }
    // Only a watched match has been filled in; otherwise match holds its default values and there
    // is no score or club in the text to link.
    if (watched) link_watched_match(text, match);
    return done;
}
