// What a club's players did in an international match (news 36): one item to each human club's manager
// with the match, the club's players who played (the captain first) and what each of them did; the text
// tells the story of the first of them and names the others.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/random.h"
#include "code/comp/comp_records.h"
#include "code/comp/fixture_name.h"
#include "code/comp/national/national_teams.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/matchday.h"
#include "code/services/played_match.h"
#include "code/services/service_slot.h"

namespace {

// Turns one side of a played international into news items for clubs, and later turns such an item
// back into text. Sending groups the players who appeared by club and writes the match, captain,
// head count, up to four players and their event flags into numbered fields; rendering reads the
// same fields, so both halves depend on the at_ constants. The body text may come from a table of
// stories, where the first row that fits the result and the leading player's flags supplies the
// wording. The random choice between two wordings is made on sending and stored, so an item reads
// the same each time.
DATABASE_TABLES& national_match_news_db() { return database_tables(); }

constexpr int type_match_news = 36;
// Written into each item and compared on reading. The coin and the flags count only when the field
// holds this value; otherwise the reader goes on with no flags and coin 0.
constexpr std::int32_t match_news_marker = 270569;
// Link kind used instead of link_club for both national sides when the match is a 'B'
// international, since the side ids alone do not tell the two squads apart.
constexpr std::int32_t link_b_side = 2006;
// The field layout rests on this number. Each player takes four fields from 17, so four players
// end at 32, just before the marker at 33, and their flags fill 35 to 38. A fifth player would
// overwrite the marker and the coin.
constexpr int listed_players = 4;
// The item's fields after the match record (fields 0 to 10).
constexpr int at_captain = 11, at_count = 15, at_club = 16, at_players = 17, at_marker = 33, at_coin = 34, at_flags = 35;

// What a player did in the match.
constexpr std::int32_t missed_penalty = 0x01, scored_one = 0x02, sent_off = 0x04, scored_two = 0x08, man_of_match = 0x10,
                       scored_three = 0x20, scored_more = 0x40;

// Packs one line of the match into bits. The goal bits exclude each other, so a hat-trick sets
// scored_three alone, while the missed penalty, the dismissal and the man of the match are added
// independently. A player with three goals and a red card gets 0x20 | 0x04 = 0x24.
std::int32_t event_flags(const PLAYED_MATCH& match, int side, int line_index)
{
    const PLAYED_MATCH_LINE& line = match.lines[side][line_index];
    std::int32_t flags = 0;
    // Set for exactly one miss: 2 taken and 1 scored gives it, 3 taken and 1 scored does not.
    if (line.penalties_taken - line.penalties_scored == 1) flags |= missed_penalty;
    const int goals = line.goals;
    if (goals == 1) flags |= scored_one;
    else if (goals == 2) flags |= scored_two;
    else if (goals == 3) flags |= scored_three;
    else if (goals >= 4 && goals <= 8) flags |= scored_more;
    // Either sign of a dismissal is enough: a counted red card or a recorded minute of leaving the
    // field.
    if (line.red_cards != 0 || line.minute_sent_off != played_minute_none) flags |= sent_off;
    if (match.man_of_the_match == side * played_match_lines + line_index) flags |= man_of_match;
    return flags;
}

// Writes the four consecutive fields that named_person reads back: id, first, second and common
// name. A null person fills all four with -1, and the negative id is what marks the slot as empty
// to the reader.
void put_person(NEWS_ITEM& item, int first, const STAFF* person)
{
    item.set_field(first, person ? std::int32_t{person->id} : -1);
    item.set_field(first + 1, person ? std::int32_t{person->first_name} : -1);
    item.set_field(first + 2, person ? std::int32_t{person->second_name} : -1);
    item.set_field(first + 3, person ? std::int32_t{person->common_name} : -1);
}

}  // namespace

// Sends nothing without a news store or when side_index is not 0 or 1, the two values the match
// arrays are indexed with here. The captain is passed as a staff id and matters to the one club
// whose group contains him; the other clubs' items carry an empty captain.
void NATIONAL_TEAMS::send_match_news(const CLUB& side, const FIXTURE& fixture, const PLAYED_MATCH& match, int side_index,
                                     std::int32_t captain) const
{
    NEWS* news = get_news();
    if (!news || side_index < 0 || side_index > 1) return;
    DATABASE_TABLES& t = national_match_news_db();
    // The match's own record for this side is preferred; without stored records one is built from
    // the fixture, seen from the given side.
    MATCH_RECORD record{};
    if (match.has_records) record = match.records[side_index];
    else create_match_record(fixture, side, record);
    // The players who played, in club order.
    struct PLAYED {
        const STAFF* person;
        std::int32_t flags;
    };
    std::vector<PLAYED> played;
    for (int k = 0; k < played_match_lines; ++k) {
        const PLAYED_MATCH_LINE& line = match.lines[side_index][k];
        const STAFF* p = t.staff.get(line.person);
        // Players without a club are dropped here because there is no club manager to tell, and
        // the grouping below looks clubs up by this number.
        if (!p || p->id >= t.staff.count || p->club < 0) continue;
        // Lines from played_match_starters on are substitutes, who count as having played only if
        // they have a minute of coming on. Starters need no such check.
        if (k >= played_match_starters && line.minute_on == played_minute_none) continue;
        played.push_back({p, event_flags(match, side_index, k)});
    }
    // Brings clubmates together so that the loop below can cut the list into runs. The sort is
    // stable, so within a club the players keep the order of the match lines, which decides who
    // comes first when there is no captain.
    std::stable_sort(played.begin(), played.end(), [](const PLAYED& a, const PLAYED& b) { return a.person->club < b.person->club; });
    for (std::size_t first = 0; first < played.size();) {
        // The run from first up to, but not including, end holds one club's players. Clubs 5, 5, 9
        // give the runs 0 to 2 and 2 to 3, and so one item at most for each club.
        std::size_t end = first;
        while (end < played.size() && played[end].person->club == played[first].person->club) ++end;
        const CLUB* club = t.clubs.get(played[first].person->club);
        if (club && NEWS::club_has_human_manager(club)) {
            std::vector<PLAYED> group(played.begin() + static_cast<std::ptrdiff_t>(first), played.begin() + static_cast<std::ptrdiff_t>(end));
            const auto skipper = std::find_if(group.begin(), group.end(), [&](const PLAYED& p) { return p.person->id == captain; });
            const bool has_captain = skipper != group.end();
            // Moves the captain to the front and leaves the others in order: A, B, captain, D
            // becomes captain, A, B, D. The renderer relies on this, as it tells the story of the
            // first listed player in the captain's wording whenever the captain's fields are
            // filled.
            if (has_captain) std::rotate(group.begin(), skipper, skipper + 1);
            // Caps the names stored, not the count. A club with 7 players stores 4 of them, while
            // field 15 still says 7, from which the text works out how many others there were.
            const std::size_t listed = std::min<std::size_t>(group.size(), listed_players);
            // Orders the listed players after the first by their flags read as a number, the
            // highest first, so four goals or more (0x40) comes before a hat-trick (0x20) and man
            // of the match (0x10) before two goals (0x08). The first place is left alone because
            // it belongs to the captain or to the player the story is about. With two listed there
            // is nothing to order.
            if (listed > 2)
                std::stable_sort(group.begin() + 1, group.begin() + static_cast<std::ptrdiff_t>(listed),
                                 [](const PLAYED& a, const PLAYED& b) { return a.flags > b.flags; });
            NEWS_ITEM item(type_match_news);
            int field = 0;
            add_match_record_to_news(item, field, record);
            put_person(item, at_captain, has_captain ? group[0].person : nullptr);
            item.set_field(at_count, static_cast<std::int32_t>(group.size()));
            item.set_field(at_club, club->id);
            // Writes all four slots, the unused ones as -1, so that an empty slot is recognisable
            // by its id.
            for (std::size_t k = 0; k < listed_players; ++k) put_person(item, at_players + 4 * static_cast<int>(k), k < listed ? group[k].person : nullptr);
            item.set_field(at_marker, match_news_marker);
            // Drawn once and kept in the item, because the text is rendered from the fields each
            // time it is asked for and would otherwise change between readings.
            item.set_field(at_coin, random_number(2));
            for (std::size_t k = 0; k < listed; ++k) item.set_field(at_flags + static_cast<int>(k), group[k].flags);
            news->send_to_club_manager(&item, club);
        }
        first = end;
    }
}

namespace {

// One player as the text needs him: the full name for openings and lists, the short one for
// headlines and closing sentences. An id of -1 means nobody, with both names empty.
struct NAMED_PERSON {
    char full[160] = {};
    char short_name[160] = {};
    std::int32_t id = -1;
    bool linked = false;
};

// Builds the names from the name ids stored in the item, not from the staff record, so the text
// does not depend on that record being there. The record is consulted just for the link, which is
// given only while it still carries the same names; a staff id that now belongs to someone else
// thus gets no link.
NAMED_PERSON named_person(const news_text::FIELDS& f, int first)
{
    NAMED_PERSON p;
    p.id = f[first];
    if (p.id < 0) return p;
    // Format 1 gives the full name and format 5, below, the short one.
    format_name_from_indexes(f[first + 1], f[first + 2], f[first + 3], p.full, sizeof p.full, 1, p.id);
    format_name_from_indexes(f[first + 1], f[first + 2], f[first + 3], p.short_name, sizeof p.short_name, 5, p.id);
    const STAFF* person = national_match_news_db().staff.get(p.id);
    p.linked = person && staff_matches_name_indexes(person, f[first + 1], f[first + 2], f[first + 3], nullptr);
    return p;
}

struct SIDE_NAME {
    char text[160] = {};
    int grammar = GRAMMAR_UNKNOWN;
};

// An id with no club behind it gives an empty text, which the renderer tests before it shows or
// links the name.
SIDE_NAME side_name(std::int32_t id, int b_flag)
{
    SIDE_NAME name;
    const CLUB* side = national_match_news_db().clubs.get(id);
    if (!side) return name;
    get_club_name(side, b_flag, name.text, sizeof name.text, 1, b_flag);
    name.grammar = side->short_name_attribute;
    return name;
}

// The values are indexes into the three forms of add_tail and the last dimension of the story
// wordings, so their order must match both.
enum RESULT { win = 0, draw = 1, defeat = 2 };

// The match as the stories tell it.
struct MATCH_VIEW {
    // Everything here is worked out once in render_match_news and then just read by the functions
    // that build sentences.
    MATCH_RECORD record{};
    RESULT result = draw;
    bool b_match = false;
    char score[16] = {};
    char fixture[120] = {};
    int fixture_grammar = GRAMMAR_UNKNOWN;
    SIDE_NAME side, opponent, club;
    std::int32_t club_id = -1;
};

// "their 2-1 friendly win over Scotland.", "England's 2-1 friendly win over Scotland." and the other endings of
// a story, each after a space.
enum TAIL { tail_possessive, tail_their, tail_as, tail_as_other, tail_hands, tail_helped };

// Appends the part of the sentence that tells the match, from its leading space to the full stop.
// In each call the grammar values for the braces come first, in the order of the braces, followed
// by the values for the percent places in their own order. For tail_their that is fixture and
// opponent grammar twice each, then score, fixture and opponent; a changed wording must keep its
// arguments in step.
void add_tail(COMP_TEXT& text, const MATCH_VIEW& m, TAIL tail)
{
    const int s = m.side.grammar, o = m.opponent.grammar, x = m.fixture_grammar;
    const char* side = m.side.text;
    const char* opponent = m.opponent.text;
    switch (tail) {
    case tail_possessive: {
        static const char* const forms[] = {
            " {}<%s - Nation(e.g.England)>{s} <%s - Score line(e.g.2-1)> {}<%s - fixture name eg Semi Final>{} win over {}<%s - Nation(e.g.Scotland)>{}.",
            " {}<%s - Nation(e.g.England)>{s} <%s - Score line(e.g.2-1)> {}<%s - fixture name eg Semi Final>{} draw with {}<%s - Nation(e.g.Scotland)>{}.",
            " {}<%s - Nation(e.g.England)>{s} <%s - Score line(e.g.2-1)> {}<%s - fixture name eg Semi Final>{} defeat by {}<%s - Nation(e.g.Scotland)>{}."};
        news_text::add(text, forms[m.result], s, s, x, x, o, o, side, m.score, m.fixture, opponent);
        break;
    }
    // The side is not named again, because the openings paired with this tail have already named
    // it.
    case tail_their: {
        static const char* const forms[] = {
            " their <%s - Score line(e.g.2-1)> {}<%s - fixture name eg Semi Final>{} win over {}<%s - Nation(e.g.Scotland)>{}.",
            " their <%s - Score line(e.g.2-1)> {}<%s - fixture name eg Semi Final>{} draw with {}<%s - Nation(e.g.Scotland)>{}.",
            " their <%s - Score line(e.g.2-1)> {}<%s - fixture name eg Semi Final>{} defeat against {}<%s - Nation(e.g.Scotland)>{}."};
        news_text::add(text, forms[m.result], x, x, o, o, m.score, m.fixture, opponent);
        break;
    }
    case tail_as: {
        static const char* const forms[] = {
            " {}<%s - Nation(e.g.England)>{} beat {}<%s - Nation(e.g.Scotland)>{} <%s - Score line(e.g.2-1)> in their {}<%s - fixture name eg Semi Final>{} match.",
            " {}<%s - Nation(e.g.England)>{} drew {}<%s - Nation(e.g.Scotland)>{} <%s - Score line(e.g.2-1)> in their {}<%s - fixture name eg Semi Final>{} match.",
            " {}<%s - Nation(e.g.England)>{} lost {}<%s - Nation(e.g.Scotland)>{} <%s - Score line(e.g.2-1)> in their {}<%s - fixture name eg Semi Final>{} match."};
        // "lost" reads "lost to": the defeat's form names the opponent after the score.
        if (m.result == defeat)
            news_text::add(text, " {}<%s - Nation(e.g.England)>{} lost <%s - Score line(e.g.2-1)> to {}<%s - Nation(e.g.Scotland)>{} in their {}<%s - fixture name eg Semi Final>{} match.",
                           s, s, o, o, x, x, side, m.score, opponent, m.fixture);
        else news_text::add(text, forms[m.result], s, s, o, o, x, x, side, opponent, m.score, m.fixture);
        break;
    }
    case tail_as_other: {
        if (m.result == win)
            news_text::add(text, " {}<%s - Nation(e.g.England)>{} defeated {}<%s - Nation(e.g.Scotland)>{} <%s - Score line(e.g.2-1)> in their {}<%s - fixture name eg Semi Final>{} match.",
                           s, s, o, o, x, x, side, opponent, m.score, m.fixture);
        else if (m.result == draw)
            news_text::add(text, " {}<%s - Nation(e.g.England)>{} played out a <%s - Score line(e.g.2-1)> {}<%s - fixture name eg Semi Final>{} draw against {}<%s - Nation(e.g.Scotland)>{}.",
                           s, s, x, x, o, o, side, m.score, m.fixture, opponent);
        else
            news_text::add(text, " {}<%s - Nation(e.g.England)>{} slumped to a <%s - Score line(e.g.2-1)> {}<%s - fixture name eg Semi Final>{} defeat against {}<%s - Nation(e.g.Scotland)>{}.",
                           s, s, x, x, o, o, side, m.score, m.fixture, opponent);
        break;
    }
    // Worded for a defeat alone; the story table uses it just in the defeat column, after "was
    // unable to prevent".
    case tail_hands:
        news_text::add(text, " {}<%s - Nation(e.g.England)>{s} <%s - Score line(e.g.2-1)> {}<%s - fixture name eg Semi Final>{} defeat at the hands of {}<%s - Nation(e.g.Scotland)>{}.",
                       s, s, x, x, o, o, side, m.score, m.fixture, opponent);
        break;
    // Worded for a draw alone; the story table uses it just in the draw column, after "helped".
    case tail_helped:
        news_text::add(text, " {}<%s - Nation(e.g.England)>{} to a <%s - Score line(e.g.2-1)> {}<%s - fixture name eg Semi Final>{} draw against {}<%s - Nation(e.g.Scotland)>{}.",
                       s, s, x, x, o, o, side, m.score, m.fixture, opponent);
        break;
    }
}

// How a story opens: the player alone, with his club, with his nation, or in the captain's forms.
enum OPENING { open_player, open_club, open_nation, open_nation_captain, open_captain, open_man_of_match, open_man_of_match_captain };

// Replaces whatever the text held, so it has to run before the verb and the tail are added.
void set_opening(COMP_TEXT& text, const MATCH_VIEW& m, const NAMED_PERSON& p, OPENING opening)
{
    const int c = m.club.grammar, s = m.side.grammar;
    switch (opening) {
    case open_player: news_text::set(text, "<%s - Player Name(e.g.Colin Drabble)>", p.full); break;
    case open_club:
        news_text::set(text, "{}<%s - Club Name(e.g.Newcastle)>{s} <%s - Player Name(e.g.Colin Drabble)>", c, c, m.club.text, p.full);
        break;
    case open_nation:
        news_text::set(text, "{}<%s - Nation(e.g.England)>{s} <%s - Player Name(e.g.Colin Drabble)>", s, s, m.side.text, p.full);
        break;
    case open_nation_captain:
        news_text::set(text, "{}<%s - Nation(e.g.England)>{} captain <%s - Player Name(e.g.Colin Drabble)>", s, s, m.side.text, p.full);
        break;
    case open_captain: news_text::set(text, "Captain <%s - Player Name(e.g.Colin Drabble)>", p.full); break;
    case open_man_of_match: news_text::set(text, "Man of the match <%s - Player Name(e.g.Colin Drabble)>", p.full); break;
    case open_man_of_match_captain:
        news_text::set(text, "Man of the match and captain <%s - Player Name(e.g.Colin Drabble)>", p.full);
        break;
    }
}

// One wording of a story: its opening, the words before the match, how the match is told and what follows.
struct WORDING {
    // The four parts are joined in this order with nothing put between them, so the verb and the
    // later parts must bring their own leading space.
    OPENING opening;
    const char* verb;
    TAIL tail;
    const char* after;  // with the player's short name, or null
};

struct STORY {
    std::int32_t flags;  // every one of them must be set
    // When false, the second column of wordings is left empty, with a null verb; tell_story checks
    // this before it looks at the coin, so the empty column is not reached.
    bool coin;           // two wordings, by the item's coin
    // [captain][coin 1, coin 0][result]; a row without a coin uses coin 1's.
    WORDING wordings[2][2][3];
};

// The closing sentences take the player's short name, since the opening has already given the full
// one, and each starts with the space that parts it from the tail.
constexpr const char* hero_hatful = " <%s - player name eg Drabble> turned from hero to villain as he got sent off after scoring a hatful of goals.";
constexpr const char* hero_hat_trick = " <%s - player name eg Drabble> turned from hero to villain as he got sent off after scoring a hat-trick.";
constexpr const char* man_of_match_sent_off = " Man of the match <%s - player name eg Drabble> was also sent off late in the game.";
constexpr const char* voted = " <%s - player name eg Drabble> was later voted man of the match for his performance.";
constexpr const char* captain_sent_off = " <%s - player name eg Drabble> was sent off during the match.";

// Repeats one wording for win, draw and defeat. The argument is wrapped in its own parentheses
// because the preprocessor would otherwise split it at the commas inside the braces.
#define SAME3(w) {w, w, w}
// Searched from the top, the first fitting row winning, so a row that asks for two events must
// stand above the rows that ask for one of them. With a hat-trick and a red card (0x24) in a win,
// the fourth row is found before the plain hat-trick in the fifth. The last row asks for no flags
// and therefore fits everybody. The rows are numbered from 1 in the comments but from 0 in
// row_allowed, so a row moved or inserted means changing that function too.
const STORY stories[] = {
    // 1: a hatful of goals and sent off.
    {scored_more | sent_off, false,
     {{SAME3((WORDING{open_player, " played in", tail_possessive, hero_hatful})), {}},
      {SAME3((WORDING{open_player, " was named as captain in", tail_possessive, hero_hatful})), {}}}},
    // 2: man of the match and sent off.
    {man_of_match | sent_off, false,
     {{{WORDING{open_player, " played in", tail_possessive, man_of_match_sent_off},
        WORDING{open_player, " starred in", tail_possessive, man_of_match_sent_off},
        WORDING{open_player, " played in", tail_possessive, man_of_match_sent_off}}, {}},
      {SAME3((WORDING{open_player, " was named as captain in", tail_possessive, man_of_match_sent_off})), {}}}},
    // 3: a hatful of goals.
    {scored_more, false,
     {{SAME3((WORDING{open_player, " scored a hatful of goals in", tail_possessive, nullptr})), {}},
      {SAME3((WORDING{open_player, " was named as captain and scored a hatful of goals in", tail_possessive, nullptr})), {}}}},
    // 4: a hat-trick and sent off.
    {scored_three | sent_off, false,
     {{{WORDING{open_player, " played in", tail_possessive, hero_hat_trick},
        WORDING{open_player, " had an eventful game in", tail_possessive, hero_hat_trick},
        WORDING{open_player, " played in", tail_possessive, hero_hat_trick}}, {}},
      {SAME3((WORDING{open_player, " was named as captain in", tail_possessive, hero_hat_trick})), {}}}},
    // 5: a hat-trick.
    {scored_three, true,
     {{SAME3((WORDING{open_club, " scored a hat-trick in", tail_possessive, nullptr})),
       SAME3((WORDING{open_nation, " helped himself to a hat-trick in", tail_their, nullptr}))},
      {SAME3((WORDING{open_club, " was named as captain and scored a hat-trick in", tail_possessive, nullptr})),
       SAME3((WORDING{open_nation_captain, " helped himself to a hat-trick in", tail_their, nullptr}))}}},
    // 6: two goals.
    {scored_two, true,
     {{SAME3((WORDING{open_club, " scored two in", tail_possessive, nullptr})),
       SAME3((WORDING{open_nation, " hit two goals in", tail_their, nullptr}))},
      {SAME3((WORDING{open_club, " was named as captain and scored two in", tail_possessive, nullptr})),
       SAME3((WORDING{open_nation_captain, " hit two goals in", tail_their, nullptr}))}}},
    // 7: a goal and man of the match.
    {man_of_match | scored_one, true,
     {{SAME3((WORDING{open_club, " scored in", tail_possessive, voted})),
       SAME3((WORDING{open_man_of_match, " was on the scoresheet as", tail_as, nullptr}))},
      {SAME3((WORDING{open_club, " was named as captain and scored in", tail_possessive, voted})),
       SAME3((WORDING{open_man_of_match_captain, " was on the scoresheet as", tail_as, nullptr}))}}},
    // 8: man of the match.
    {man_of_match, true,
     {{{WORDING{open_club, " was selected for", tail_possessive, voted}, WORDING{open_club, " was involved in", tail_possessive, voted},
        WORDING{open_club, " played in", tail_possessive, voted}},
       SAME3((WORDING{open_player, " was named man of the match as", tail_as, nullptr}))},
      {SAME3((WORDING{open_club, " was named as captain for", tail_possessive, voted})),
       SAME3((WORDING{open_captain, " was named man of the match as", tail_as, nullptr}))}}},
    // 9: a goal.
    {scored_one, true,
     {{SAME3((WORDING{open_club, " scored as", tail_as, nullptr})), SAME3((WORDING{open_player, " was on the scoresheet as", tail_as_other, nullptr}))},
      {SAME3((WORDING{open_club, " was named as captain and scored as", tail_as, nullptr})),
       SAME3((WORDING{open_captain, " was on the scoresheet as", tail_as_other, nullptr}))}}},
    // 10: sent off.
    {sent_off, true,
     {{SAME3((WORDING{open_club, " was sent off as", tail_as_other, nullptr})), SAME3((WORDING{open_player, " was sent off as", tail_as, nullptr}))},
      {SAME3((WORDING{open_club, " was named as captain as", tail_as, captain_sent_off})),
       SAME3((WORDING{open_captain, " was sent off as", tail_as, nullptr}))}}},
    // 11: a missed penalty.
    {missed_penalty, false,
     {{SAME3((WORDING{open_player, " missed a penalty during", tail_possessive, nullptr})), {}},
      {SAME3((WORDING{open_captain, " missed a penalty during", tail_possessive, nullptr})), {}}}},
    // 12: none of the above.
    {0, true,
     {{{WORDING{open_club, " played as", tail_as, nullptr}, WORDING{open_club, " helped", tail_helped, nullptr},
        WORDING{open_club, " was unable to prevent", tail_hands, nullptr}},
       {WORDING{open_player, " was selected for", tail_possessive, nullptr}, WORDING{open_player, " was involved in", tail_possessive, nullptr},
        WORDING{open_player, " played in", tail_possessive, nullptr}}},
      {SAME3((WORDING{open_club, " was named as captain as", tail_as, nullptr})),
       SAME3((WORDING{open_player, " was named as captain in", tail_possessive, nullptr}))}}},
};
#undef SAME3

// The rows each result may tell (wins all, draws from the second, defeats a few).
bool row_allowed(RESULT result, int row)
{
    // Rows count from 0 here. After a defeat the rows kept are 3 to 5 and 8 to 11, which leaves
    // out those for a hatful of goals and for the man of the match; the wordings in their defeat
    // column are not used.
    if (result == win) return true;
    if (result == draw) return row >= 1;
    return row == 3 || row == 4 || row == 5 || row == 8 || row == 9 || row == 10 || row == 11;
}

// A player may fall through to a lesser story when the result bars the better one. With four goals
// and a red card (0x44), a win gives row 0, a draw row 2, the hatful of goals, and a defeat row 9,
// the dismissal.
int story_row(RESULT result, std::int32_t flags)
{
    for (int row = 0; row < static_cast<int>(std::size(stories)); ++row)
        if (row_allowed(result, row) && (flags & stories[row].flags) == stories[row].flags) return row;
    // Row 11 is allowed for each result and needs no flags, so the loop above finds it at the
    // latest.
    return static_cast<int>(std::size(stories)) - 1;
}

// The player's story as the item's text (replacing what it held).
void tell_story(COMP_TEXT& text, const MATCH_VIEW& m, const NAMED_PERSON& p, std::int32_t flags, bool captain, int coin)
{
    const int row = story_row(m.result, flags);
    const STORY& story = stories[row];
    // Coin 1 is column 0 and coin 0 is column 1. A captain with a hat-trick, coin 0 and a draw
    // reads wordings[1][1][1] of the fifth row: "helped himself to a hat-trick in", followed by
    // the tail with "their".
    const WORDING& w = story.wordings[captain ? 1 : 0][story.coin && coin == 0 ? 1 : 0][m.result];
    set_opening(text, m, p, w.opening);
    news_text::add(text, w.verb);
    add_tail(text, m, w.tail);
    if (w.after) news_text::add(text, w.after, p.short_name);
}

// Joins full names in the form the number of players calls for; no players give an empty string.
// The pointers are read during the call and not kept.
std::string player_list(const std::vector<const NAMED_PERSON*>& players)
{
    char out[600] = {};
    if (players.size() == 1) std::snprintf(out, sizeof out, "%s", players[0]->full);
    else if (players.size() == 2)
        format_message(out, sizeof out, "<%s - Player Name 1(e.g.Lee Maddock)> and <%s - Player Name 2(e.g.Tony Blakeway)>", players[0]->full,
                       players[1]->full);
    else if (players.size() >= 3)
        format_message(out, sizeof out, "<%s - Player Name 1(e.g.Colin Drabble)>, <%s - Player Name 2(e.g.Lee Maddock)> and <%s - Player Name 3(e.g.Tony Blakeway)>",
                       players[0]->full, players[1]->full, players[2]->full);
    return out;
}

// The others after a story: one by name (he "also shone" when the side won and he scored or was man of the
// match), two or three in a list, more by number.
void append_others(COMP_TEXT& text, const MATCH_VIEW& m, const std::vector<NAMED_PERSON>& listed, const std::vector<std::int32_t>& flags,
                   int count)
{
    // The count includes the player whose story was told, so a count of 1 leaves nothing to add,
    // and 6 leads to "5 other" players.
    const int others = count - 1;
    if (others <= 0) return;
    if (others == 1 && listed.size() >= 2) {
        // The mask 0x7A is 0x02 + 0x08 + 0x10 + 0x20 + 0x40, the goal bits and man of the match. A
        // missed penalty (0x01) or a dismissal (0x04) alone does not make a player shine.
        const bool shone = m.result == win && (flags[1] & 0x7A) != 0;
        news_text::add(text, shone ? "\n\n<%s - Player Name(e.g.Lee Maddock)> also shone in the match."
                                   : "\n\n<%s - Player Name(e.g.Lee Maddock)> also played in the match.",
                       listed[1].full);
    } else if (others <= 3 && static_cast<int>(listed.size()) > others) {
        std::vector<const NAMED_PERSON*> rest;
        // Starts at 1 because the player at 0 is the one the story was about.
        for (int k = 1; k <= others; ++k) rest.push_back(&listed[static_cast<std::size_t>(k)]);
        news_text::add(text, "\n\n<%s - Player List(e.g.Lee Maddock and Tony Blakeway)> also played in the match.", player_list(rest).c_str());
    } else {
        const int c = m.club.grammar;
        news_text::add(text, "\n\n<%d - Number(e.g.4)> other {}<%s - Club Name(e.g.Newcastle)>{} players also played in the match.", c, c,
                       others, m.club.text);
    }
}

}  // namespace

// A flag of 0 asks for the headline and another value for the body. Returns 1 with the text set,
// or 0 with the text cleared when the side has no name or the item counts no players. Past that
// check there is at least one listed player, which the uses of listed[0] and flags[0] rely on.
int NATIONAL_TEAMS::render_match_news(const NEWS_ITEM& item, int flag, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    MATCH_VIEW m;
    int field = 0;
    get_match_record_from_news(item, field, m.record);
    m.club_id = f[at_club];
    const int count = f[at_count];
    const CLUB_COMP* comp = national_match_news_db().comps.get(m.record.comp_id);
    m.b_match = comp && m.record.comp_id == _B__INTERNATIONAL;
    m.side = side_name(m.record.club_id, m.b_match ? 1 : 0);
    m.opponent = side_name(m.record.opponent_id, m.b_match ? 1 : 0);
    m.club = side_name(m.club_id, 0);
    if (!m.side.text[0] || count <= 0) {
        text.clear();
        return 0;
    }
    const int own = m.record.goals_for, other = m.record.goals_against;
    m.result = own > other ? win : own == other ? draw : defeat;
    // The higher number comes first whoever scored it, since the sentence itself says win or
    // defeat: a match lost 1-2 reads "2-1 defeat".
    format_message(m.score, sizeof m.score, "<%d - goals 1(e.g.2)>-<%d - goals 2(e.g.1)>", std::max(own, other), std::min(own, other));
    get_fixture_name(comp, m.record.stage_code, m.record.round_code, fixture_name_short, m.fixture, sizeof m.fixture);
    m.fixture_grammar = get_fixture_name_gender(comp, m.record.stage_code, m.record.round_code, fixture_name_short);
    char friendly[32] = {};
    format_message(friendly, sizeof friendly, "Friendly");
    // The fixture's name stands in the middle of a sentence, so "Friendly" gets a small first
    // letter while other names are left as they are. The cast to unsigned char is needed because
    // tolower is undefined for negative char values.
    if (std::strcmp(m.fixture, friendly) == 0) m.fixture[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(m.fixture[0])));
    const NAMED_PERSON captain = named_person(f, at_captain);
    const bool has_captain = captain.id >= 0;
    std::vector<NAMED_PERSON> listed;
    std::vector<std::int32_t> flags;
    // Reads as many slots as were filled, at most four; names and flags are pushed together so
    // that one index serves both.
    for (int k = 0; k < listed_players && k < count; ++k) {
        listed.push_back(named_person(f, at_players + 4 * k));
        flags.push_back(f[at_flags + k]);
    }
    const bool marked = f[at_marker] == match_news_marker;
    const int coin = marked ? f[at_coin] : 0;
    // Without the marker the fields after it are not taken as events. Zero flags lead to the last
    // story row, the one for a player with nothing special to tell.
    if (!marked) std::fill(flags.begin(), flags.end(), 0);
    const int s = m.side.grammar, c = m.club.grammar;
    if (flag == 0) {
        if (count == 1)
            news_text::set(text, "<%s - Player Name(e.g.Drabble)> selected for {}<%s - Nation(e.g.England)>{} match", s, s, listed[0].short_name,
                           m.side.text);
        else
            news_text::set(text, "{}<%s - Club Name(e.g.Falkirk)>{} players selected in {}<%s - Nation(e.g.England)>{} match", c, c, s, s,
                           m.club.text, m.side.text);
        if (count == 1 && listed[0].linked) text.add_hot_word(listed[0].short_name, link_person, listed[0].id);
    } else if (has_captain || count == 1 || (count == 2 && flags[0] != 0)) {
        // Told for a captain, for a single player, or for the first of two when he has any event
        // flag. Two players without a captain and with nothing noted for the first are listed
        // together further down.
        tell_story(text, m, listed[0], flags[0], has_captain, coin);
        append_others(text, m, listed, flags, count);
    } else if (count <= listed_players) {
        std::vector<const NAMED_PERSON*> all;
        for (const NAMED_PERSON& p : listed) all.push_back(&p);
        news_text::set(text, "{}<%s - Club Name(e.g.Newcastle)>{s} <%s - Player List(e.g.Colin Drabble and Lee Maddock)> played in", c, c,
                       m.club.text, player_list(all).c_str());
        add_tail(text, m, tail_possessive);
    } else {
        // More than four players and no captain: they are given by number, as the item does not
        // hold all their names.
        news_text::set(text, "<%d - Number(e.g.4)> {}<%s - Club Name(e.g.Newcastle)>{} players played in", c, c, count, m.club.text);
        add_tail(text, m, tail_possessive);
    }
    if (flag != 0)
        for (const NAMED_PERSON& p : listed)
            if (p.linked) {
                // Both forms are linked because a story may open with the full name and close with
                // the short one.
                text.add_hot_word(p.full, link_person, p.id);
                text.add_hot_word(p.short_name, link_person, p.id);
            }
    if (m.club.text[0]) text.add_hot_word(m.club.text, link_club, m.club_id);
    if (m.side.text[0]) text.add_hot_word(m.side.text, m.b_match ? link_b_side : link_club, m.record.club_id);
    if (m.opponent.text[0]) text.add_hot_word(m.opponent.text, m.b_match ? link_b_side : link_club, m.record.opponent_id);
    const DATE date = m.record.date;
    // The score becomes a link to the statistics only if the service confirms that the slot
    // belongs to these two sides on this date, so the stored slot number is not relied on by
    // itself.
    if (service<MATCH_DAY_SERVICES>().stats_slot_matches(m.record.stats_slot, m.record.club_id, m.record.opponent_id, date.day, date.year))
        text.add_hot_word(m.score, link_match_stats, m.record.stats_slot);
    return 1;
}
