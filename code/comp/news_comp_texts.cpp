// The competition and friendly news texts that the renderer writes itself.
#include "code/comp/news_comp_texts.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "base/comp_text.h"
#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/comp/fixture_name.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/place_records.h"
#include "code/news/news_item.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/friendly_news.h"
#include "code/services/service_slot.h"

using namespace news_text;

namespace {

// Passed as the last argument of each date formatting call below, since these stories give a day
// and no time.
constexpr std::uint8_t no_time_of_day = 255;

// The records an item names must exist; a damaged item is refused before anything is read from them.
enum class KIND { club, comp, nation, stadium };

// A record exists when its lookup gives a non-null pointer. Stadiums are handled by the default
// branch, so a new KIND needs its own case or it would be looked up as a stadium.
bool exists(KIND kind, std::int32_t id)
{
    switch (kind) {
    case KIND::club: return club(id) != nullptr;
    case KIND::comp: return comp(id) != nullptr;
    case KIND::nation: return nation(id) != nullptr;
    default: return stadium(id) != nullptr;
    }
}

// Collects the result of several lookups on one item. ok starts true and can only be cleared, so
// the order of the checks does not matter and one failure is enough to refuse the item. It holds a
// reference, so the item must outlive it.
struct CHECK {
    const NEWS_ITEM& item;
    bool ok = true;
    void need(KIND kind, int field)
    {
        if (!exists(kind, item.fields[field])) ok = false;
    }
    // Here -1 stands for no record and passes. Another value must name a record that exists.
    void optional(KIND kind, int field)
    {
        if (item.fields[field] != -1 && !exists(kind, item.fields[field])) ok = false;
    }
};

// Runs before any writer, which is why the writers can use most looked-up records without a null
// test; friendly_proposal, for one, reads the home club's stadium straight away. The field numbers
// must stay in step with the writers: a field that a writer starts to rely on has to be added here
// too. Types without a case pass unchecked, so leagues_reshuffled (19) and cup_bye_offer (40) test
// their own pointers.
bool fields_are_sound(const NEWS_ITEM& item)
{
    CHECK c{item};
    // Captures the CHECK by reference, so a missing club clears the same ok flag that is returned
    // at the end.
    const auto clubs = [&](std::initializer_list<int> fields) {
        for (int f : fields) c.need(KIND::club, f);
    };
    switch (item.type_id) {
    case 1:
        clubs({0, 1});
        c.need(KIND::comp, 2);
        // Field 7 is -1 when the match was not moved because of a clash. Fields 8 and 9 are then
        // not used by the story, so they are not checked.
        if (item.fields[7] != -1) {
            clubs({7, 8});
            c.need(KIND::comp, 9);
        }
        break;
    case 3: clubs({0, 1}); c.need(KIND::comp, 2); break;
    case 4:
        c.need(KIND::comp, 0);
        for (int f = 2; f <= 7; ++f) c.optional(KIND::nation, f);
        break;
    case 5:
        c.need(KIND::comp, 0);
        // A negative host is accepted, because host_chosen answers it with an empty body instead
        // of reading a nation.
        if (item.fields[2] >= 0) c.need(KIND::nation, 2);
        c.optional(KIND::nation, 3);
        break;
    case 6: case 8: case 9: case 10: clubs({0, 1}); break;
    case 7: clubs({0, 1, 2}); break;
    case 11: case 23: clubs({0}); break;
    // The three opponents stand at 3 + 4 * g + 2 for g = 0, 1, 2, which gives fields 5, 9 and 13.
    // Field 1 is the club the story is about.
    case 13: c.need(KIND::comp, 0); clubs({1, 5, 9, 13}); break;
    case 17: case 18: clubs({0}); c.need(KIND::comp, 2); break;
    case 20: c.need(KIND::comp, 0); clubs({3, 4}); c.optional(KIND::stadium, 6); break;
    case 21: {
        c.need(KIND::comp, 0);
        clubs({2});
        // Limits the count to 0 to 8 exactly as group_drawn does, so the clubs checked are the
        // ones it will name. A count of 3 checks fields 6, 7 and 8, and a count of 12 stops at
        // field 13.
        const int n = item.fields[5] < 0 ? 0 : item.fields[5] > 8 ? 8 : item.fields[5];
        for (int i = 0; i < n; ++i) c.need(KIND::club, 6 + i);
        break;
    }
    case 22: clubs({1}); break;
    case 38:
        c.need(KIND::comp, 0);
        clubs({3, 5});
        // Fields 4 and 6 are the alternative clubs of a side whose earlier tie is still open; -1
        // means that the side is settled.
        c.optional(KIND::club, 4);
        c.optional(KIND::club, 6);
        break;
    case 39:
        c.need(KIND::comp, 0);
        // The club in field 3 is named only when field 7 is 0. In the other wording cup_draw_today
        // never reads it, so its value does not matter.
        if (item.fields[7] == 0) clubs({3});
        break;
    default: break;
    }
    return c.ok;
}

// A fixture name, with "Friendly" and "Reserve" lower-cased where the name stands inside a sentence.
struct FIXTURE_NAME {
    char text[200] = {};
    int grammar = 1;
};
// Gets the name and its grammar code from the same record, stage, round and form, so the two agree
// when they are put into a sentence. The result is returned by value and owns its text.
FIXTURE_NAME fixture_name(std::int32_t comp_id, std::int32_t stage, std::int32_t round, std::int8_t form, bool lower)
{
    FIXTURE_NAME name;
    const CLUB_COMP* record = comp(comp_id);
    const auto s = static_cast<std::int16_t>(stage), r = static_cast<std::int16_t>(round);
    get_fixture_name(record, s, r, form, name.text, sizeof name.text);
    name.grammar = get_fixture_name_gender(record, s, r, form);
    // The whole name must match, so a longer name that merely starts with one of these words keeps
    // its capital. Adding 'a' - 'A', which is 32 in ASCII, turns 'F' (70) into 'f' (102).
    if (lower && (std::strcmp(name.text, "Friendly") == 0 || std::strcmp(name.text, "Reserve") == 0)) name.text[0] += 'a' - 'A';
    return name;
}

// A headline naming a fixture (comp, stage and round in fields 0-2) in the form given, as a clickable word.
int fixture_headline(const FIELDS& f, COMP_TEXT& text, std::int8_t form, bool lower, const char* format)
{
    // The same string goes into the sentence and into the hot word below, so the clickable word
    // also has the lower-cased form when lower is set.
    const FIXTURE_NAME name = fixture_name(f[0], f[1], f[2], form, lower);
    set(text, format, name.grammar, name.grammar, name.text);
    text.add_hot_word(name.text, link_competition, f[0]);
    return 1;
}
// The headline of a drawn tie.
int drawn_tie_headline(const FIELDS& f, COMP_TEXT& text)
{
    return fixture_headline(f, text, fixture_name_short_short, true,
                            "{}<%s - fixture name(e.g.Scottish Cup Quarter Final>{} draw");
}

// Holds the formatted date by value, so a caller may write long_date(...).text directly as an
// argument: the temporary lives until the whole call has finished. The pointer must not be kept
// beyond that statement.
struct DATE_TEXT {
    char text[200] = {};
};
DATE_TEXT long_date(std::int32_t day, std::int32_t year)
{
    DATE_TEXT d;
    stored_date(day, year).format_long(d.text, 100, no_time_of_day);
    return d;
}
DATE_TEXT weekday_date(std::int32_t day, std::int32_t year)
{
    DATE_TEXT d;
    stored_date(day, year).format_weekday_day_month(d.text, 200, no_time_of_day);
    return d;
}

// A negative id adds no link, and the name then stays plain text. The name passed in should be the
// same form, short or long, that the sentence used.
void hot_club(COMP_TEXT& text, const NAME& name, std::int32_t id)
{
    if (id >= 0) text.add_hot_word(name.text, link_club, id);
}

// Fields 0 and 1 are the clubs, 2 to 4 the competition, stage and round, 5 and 6 the new date, 12
// and 13 the old date. Fields 7 to 9 are the two clubs and the competition of a clashing match, or
// field 7 is -1.
int rearranged(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    const std::int32_t home = f[0], away = f[1];
    if (mode == 0) {
        // The argument order here holds for the other formats too: first one grammar code for each
        // {} from left to right, then the values for the % parts from left to right. This headline
        // has four {} and two %s, so it takes h, h, a, a and then the two names. Changing a format
        // means changing both groups.
        const NAME h = club_short(club(home)), a = club_short(club(away));
        set(text, "{}<%s - team name 1>{} vs {}<%s - team name 2>{} match re-arranged", h.grammar, h.grammar, a.grammar,
            a.grammar, h.text, a.text);
        hot_club(text, h, home);
        hot_club(text, a, away);
        return 1;
    }
    const FIXTURE_NAME name = fixture_name(f[2], f[3], f[4], fixture_name_short, true);
    // The names before and after refer to the move, not to the order in the sentence. The call-up
    // story prints the old date first, while the clash story prints the new date first and the old
    // one last.
    const DATE_TEXT before = weekday_date(f[12], f[13]), after = weekday_date(f[5], f[6]);
    const NAME h = club_long(club(home)), a = club_long(club(away));
    const int fg = name.grammar;
    // Without a clashing match the reason given is international call-ups. Returning here keeps
    // fields 7 to 9 from being looked up, which fields_are_sound has left unchecked in this case.
    if (f[7] == -1) {
        set(text,
            "The {}<%s - fixture name(e.g.Scottish Premier Division>{} match between {}<%s - Club Name 1(e.g.Falkirk)>{} and {}<%s - Club Name 2(e.g.Hearts)>{} originally scheduled for {}<%s - Date 1(e.g.5th November)> has been moved to {}<%s - Date 2(e.g.13th December)> due to international call-ups.",
            fg, fg, h.grammar, h.grammar, a.grammar, a.grammar, 100, 100, name.text, h.text, a.text, before.text, after.text);
        hot_club(text, h, home);
        hot_club(text, a, away);
        text.add_hot_word(name.text, link_competition, f[2]);
        return 1;
    }
    // From here on field 7 is not -1, so these three records have been checked. The clashing match
    // is shown with the old date, as that is the day both would have been played.
    const NAME c1 = club_short(club(f[7])), c2 = club_short(club(f[8])), cc = comp_short(comp(f[9]));
    set(text,
        "The {}<%s - team name 1>{} vs {}<%s - team name 2>{} {}<%s - fixture name>{} match has been re-arranged for {}<%s - date 1> due to the clash with the {}<%s - team name 3>{} vs {}<%s - team name 4>{} {}<%s - competition name>{} match on {}<%s - date 2>.",
        h.grammar, h.grammar, a.grammar, a.grammar, fg, fg, 100, c1.grammar, c1.grammar, c2.grammar, c2.grammar, cc.grammar,
        cc.grammar, 100, h.text, a.text, name.text, after.text, c1.text, c2.text, cc.text, before.text);
    hot_club(text, h, home);
    hot_club(text, a, away);
    text.add_hot_word(name.text, link_competition, f[2]);
    hot_club(text, c1, f[7]);
    hot_club(text, c2, f[8]);
    text.add_hot_word(cc.text, link_competition, f[9]);
    return 1;
}

// Fields 0 to 4 are laid out as in rearranged. Field 5 is the old day and field 7 the old part of
// the day; fields 8 and 9 are the new date and field 10 the new part of the day.
int televised(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    if (mode == 0) {
        const NAME h = club_short(club(f[0])), a = club_short(club(f[1]));
        set(text, "{}<%s - team name 1>{} vs {}<%s - team name 2>{} match televised", h.grammar, h.grammar, a.grammar,
            a.grammar, h.text, a.text);
        hot_club(text, h, f[0]);
        hot_club(text, a, f[1]);
        return 1;
    }
    const FIXTURE_NAME name = fixture_name(f[2], f[3], f[4], fixture_name_short, true);
    const NAME h = club_long(club(f[0])), a = club_long(club(f[1]));
    const int hg = h.grammar, ag = a.grammar, fg = name.grammar;
    // The cast brings the parts into 0 to 255 before they are compared and used, so a field
    // holding -1 is treated as 255.
    const int old_part = static_cast<std::uint8_t>(f[7]), new_part = static_cast<std::uint8_t>(f[10]);
    // A changed day takes precedence: the sentence then gives only the new date, even if the part
    // of the day has changed as well. With the same day, an equal part means the match was merely
    // chosen, and a different part names the new time.
    if (f[8] != f[5]) {
        const DATE_TEXT when = weekday_date(f[8], f[9]);
        set(text,
            "The {}<%s - team name 1>{} vs {}<%s - team name 2>{} {}<%s - fixture name>{} match has been moved to {}<%s - date> for live television coverage.",
            hg, hg, ag, ag, fg, fg, 100, h.text, a.text, name.text, when.text);
    } else if (old_part == new_part) {
        set(text,
            "The {}<%s - team name 1>{} vs {}<%s - team name 2>{} {}<%s - fixture name>{} match has been chosen for live television coverage.",
            hg, hg, ag, ag, fg, fg, h.text, a.text, name.text);
    } else {
        // The time of day needs a grammar code of its own, taken for the same part whose name is
        // printed at the end of the argument list.
        const int pg = get_time_of_day_gender(new_part);
        set(text,
            "The {}<%s - team name 1>{} vs {}<%s - team name 2>{} {}<%s - fixture name>{} match has been moved to the {}<%s - time of day e.g. morning> for live television coverage.",
            hg, hg, ag, ag, fg, fg, pg, h.text, a.text, name.text, get_time_of_day_name(new_part, 0));
    }
    hot_club(text, h, f[0]);
    hot_club(text, a, f[1]);
    text.add_hot_word(name.text, link_competition, f[2]);
    return 1;
}

// Uses the long name because the hosting bodies print nations in that form. A null nation is
// skipped, so the fixed-size list of a story can be passed through without counting its entries.
void hot_nation(COMP_TEXT& text, const NATION* n)
{
    if (!n) return;
    const NAME name = nation_long(n);
    text.add_hot_word(name.text, link_club, nation_link(n));
}

// The headline of a hosting news item: the year (field 1) and the competition's short name (field 0).
int host_headline(const FIELDS& f, COMP_TEXT& text, const char* format)
{
    // The year stands before the name in the format but after the two grammar codes in the
    // arguments, because the codes for {} come first as a group.
    const NAME c = comp_short(comp(f[0]));
    set(text, format, c.grammar, c.grammar, f[1], c.text);
    text.add_hot_word(c.text, link_competition, f[0]);
    return 1;
}

// The nations a hosting story names, in the order they become hot words (nullptr none).
using HOST_NATIONS = std::array<const NATION*, 4>;

// A hosting story: the headline (mode 0) or the body `write` sets from the fields, the competition's long name
// and the year (field 1); the nations it names and the competition (field 0) are its hot words.
int host_story(const NEWS_ITEM& item, int mode, COMP_TEXT& text, const char* headline,
               HOST_NATIONS (*write)(const FIELDS& f, const NAME& c, int year, COMP_TEXT& text))
{
    const FIELDS f = fields_of(item);
    if (mode == 0) return host_headline(f, text, headline);
    const NAME c = comp_long(comp(f[0]));
    // The range expression is evaluated once before the loop starts, so write has already set the
    // sentence when the first nation is added as a hot word. The returned array stays alive for
    // the whole loop.
    for (const NATION* n : write(f, c, f[1], text)) hot_nation(text, n);
    text.add_hot_word(c.text, link_competition, f[0]);
    return 1;
}

// Field 2 is the first bidder and field 3 its partner in a joint bid; fields 4 and 6 are two
// further single bids. The sentence is chosen by whether there is a partner and by how many
// further bids remain after the gaps are closed.
HOST_NATIONS host_bids(const FIELDS& f, const NAME& c, int year, COMP_TEXT& text)
{
    const int cg = c.grammar;
    const NATION* first = nation(f[2]);
    const NATION* joint = nation(f[3]);
    // A partner without a first bidder is dropped, as no sentence can name a joint bid with only
    // one side.
    if (!first) joint = nullptr;
    // The other bids present, in order; a bid of -1 is left out.
    const NATION* others[2] = {};
    int count = 0;
    // Fills others from the front, so a gap does not leave a hole: with field 4 empty and field 6
    // set, the nation of field 6 lands in others[0] and count is 1.
    for (int field : {4, 6})
        if (const NATION* n = nation(f[field])) others[count++] = n;
    // With no first bidder, the first of the other bids moves up to take its place. If fields 4
    // and 6 hold nations A and B, first becomes A, others[0] becomes B and count falls from 2 to
    // 1, which selects the sentence with two single bids.
    if (!first && count > 0) {
        first = others[0];
        others[0] = others[1];
        --count;
    }
    const NAME n1 = nation_long(first), n2 = nation_long(joint), o1 = nation_long(others[0]), o2 = nation_long(others[1]);
    // No bid at all leaves the body empty. This test comes first because each sentence below needs
    // at least the first nation.
    if (!first) {
        text.set_text("");
    } else if (joint) {
        // The words "(joint bid)" mark the pair only when other bidders share the sentence. When
        // the pair stands alone, the last form says itself that the bid is joint.
        if (count == 2)
            set(text,
                "{}<%s - Nation Name 1>{} and {}<%s - Nation Name 2>{} (joint bid), {}<%s - Nation Name 3>{} and {}<%s - Nation Name 4>{} have submitted bids to host the <%d - year> {}<%s - competition name>{}.",
                n1.grammar, n1.grammar, n2.grammar, n2.grammar, o1.grammar, o1.grammar, o2.grammar, o2.grammar, cg, cg,
                n1.text, n2.text, o1.text, o2.text, year, c.text);
        else if (count == 1)
            set(text,
                "{}<%s - Nation Name 1>{} and {}<%s - Nation Name 2>{} (joint bid) and {}<%s - Nation Name 3>{} have submitted bids to host the <%d - year> {}<%s - competition name>{}.",
                n1.grammar, n1.grammar, n2.grammar, n2.grammar, o1.grammar, o1.grammar, cg, cg, n1.text, n2.text, o1.text,
                year, c.text);
        else
            set(text,
                "{}<%s - Nation Name 1>{} and {}<%s - Nation Name 2>{} have submitted a joint bid to host the <%d - year> {}<%s - competition name>{}.",
                n1.grammar, n1.grammar, n2.grammar, n2.grammar, cg, cg, n1.text, n2.text, year, c.text);
    } else if (count == 2) {
        set(text,
            "{}<%s - Nation Name 1>{}, {}<%s - Nation Name 2>{} and {}<%s - Nation Name 3>{} have submitted bids to host the <%d - year> {}<%s - competition name>{}.",
            n1.grammar, n1.grammar, o1.grammar, o1.grammar, o2.grammar, o2.grammar, cg, cg, n1.text, o1.text, o2.text, year,
            c.text);
    } else if (count == 1) {
        set(text,
            "{}<%s - Nation Name 1>{} and {}<%s - Nation Name 2>{} have submitted bids to host the <%d - year> {}<%s - competition name>{}.",
            n1.grammar, n1.grammar, o1.grammar, o1.grammar, cg, cg, n1.text, o1.text, year, c.text);
    } else {
        set(text, "{}<%s - Nation Name 1>{} have submitted a bid to host the <%d - year> {}<%s - competition name>{}.",
            n1.grammar, n1.grammar, cg, cg, n1.text, year, c.text);
    }
    // The entries are taken by count and not by their pointers. After the move above, others[1]
    // still holds the nation that was copied into others[0], and without the test it would become
    // a hot word twice.
    return {first, joint, count > 0 ? others[0] : nullptr, count > 1 ? others[1] : nullptr};
}

// Field 2 is the host and field 3 a possible co-host. The co-host is looked up only when there is
// a host, so a body that names a second nation names a first one too.
HOST_NATIONS host_chosen(const FIELDS& f, const NAME& c, int year, COMP_TEXT& text)
{
    const int cg = c.grammar;
    const NATION* host = f[2] >= 0 ? nation(f[2]) : nullptr;
    const NATION* co_host = host ? nation(f[3]) : nullptr;
    const NAME h = nation_long(host), co = nation_long(co_host);
    // Without a host the body is set to empty, and the returned list then holds only null entries,
    // which hot_nation skips.
    if (!host) {
        text.set_text("");
    } else if (co_host) {
        set(text,
            "{}<%s - nation name 1>{} and {}<%s - nation name 2>{} have been chosen to co-host the <%d - year> {}<%s - competition name>{}.",
            h.grammar, h.grammar, co.grammar, co.grammar, cg, cg, h.text, co.text, year, c.text);
    } else {
        set(text, "{}<%s - nation name>{} have been chosen to host the <%d - year> {}<%s - competition name>{}.", h.grammar,
            h.grammar, cg, cg, h.text, year, c.text);
    }
    return {host, co_host, nullptr, nullptr};
}

// "%s\n\n%s": a second paragraph.
void add_paragraph(COMP_TEXT& text, const char* paragraph)
{
    text.add_text("\n\n");
    text.add_text(paragraph);
}

// Field 0 is the home club, 1 the other club, 2 the club that made the proposal, 3 and 4 the date
// and 5 the state of the answer. The body is one sentence about the proposal, with a second
// paragraph when there is an answer or a remark about it.
int friendly_proposal(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    const std::int32_t home = f[0], other = f[1];
    const NAME h = club_short(club(home)), o = club_short(club(other));
    if (mode == 0) {
        set(text, "{}<%s - Team 1 (e.g. Hearts)>{} - {}<%s - Team 2 (e.g. Falkirk)>{} friendly proposal", h.grammar,
            h.grammar, o.grammar, o.grammar, h.text, o.text);
        hot_club(text, h, home);
        hot_club(text, o, other);
        return 1;
    }
    const DATE_TEXT date = long_date(f[3], f[4]);
    // The match is placed at the home club's ground whoever proposed it. Field 0 has been checked
    // by fields_are_sound, so the club can be used directly, but its stadium may be absent and is
    // tested below.
    const STADIUM* ground = stadium(club(home)->stadium);
    char venue[64] = {};
    int vg = GRAMMAR_UNKNOWN;
    if (ground) {
        // The precision stops the read at the end of the name field even if the name fills it with
        // no closing zero. The copy is cut to 63 characters and always ends with a zero.
        std::snprintf(venue, sizeof venue, "%.*s", static_cast<int>(sizeof ground->name), ground->name);
        vg = ground->name_attribute;
    }
    // Decides both the wording and the order of the clubs. With home 10, other 20 and proposer 20,
    // t1 is 20, t2 is 10 and asked is 10, and the text says that 20 have challenged 10. If 10 had
    // proposed, it would say that 10 have offered 20 a match.
    const bool home_proposed = f[2] == home;
    const NAME& t1 = home_proposed ? h : o;
    const NAME& t2 = home_proposed ? o : h;
    const std::int32_t asked = home_proposed ? other : home;
    if (ground)
        set(text,
            home_proposed
                ? "{}<%s - Team 1 (e.g. Hearts)>{} have offered {}<%s - Team 2 (e.g. Falkirk)>{} a friendly match at {}<%s - Stadium Name>{} on {}<%s - Date string>."
                : "{}<%s - Team 1 (e.g. Hearts)>{} have challenged {}<%s - Team 2 (e.g. Falkirk)>{} to a friendly match at {}<%s - Stadium Name>{} on {}<%s - Date string>.",
            t1.grammar, t1.grammar, t2.grammar, t2.grammar, vg, vg, 100, t1.text, t2.text, venue, date.text);
    else
        set(text,
            home_proposed
                ? "{}<%s - Team 1 (e.g. Hearts)>{} have offered {}<%s - Team 2 (e.g. Falkirk)>{} a friendly match on {}<%s - Date string>."
                : "{}<%s - Team 1 (e.g. Hearts)>{} have challenged {}<%s - Team 2 (e.g. Falkirk)>{} to a friendly match on {}<%s - Date string>.",
            t1.grammar, t1.grammar, t2.grammar, t2.grammar, 100, t1.text, t2.text, date.text);
    const NAME a = club_short(club(asked));
    char second[400] = {};
    // States 3 and 4 are final answers with a fixed sentence. In another state the friendly
    // service is asked whether the proposal still stands, and it is given the buffer to explain
    // itself in. Its result 1 means that there is nothing to add.
    if (f[5] == 3) {
        format_message(second, sizeof second, "{}<%s - Team (e.g. Falkirk)>{} have accepted the proposal.", a.grammar, a.grammar, a.text);
    } else if (f[5] == 4) {
        format_message(second, sizeof second, "{}<%s - Team (e.g. Falkirk)>{} have rejected the proposal.", a.grammar, a.grammar, a.text);
    } else if (service<FRIENDLY_NEWS_CALLS>().check_friendly_still_valid(home, other, asked, f[3], f[4], f[2], second,
                                                                         sizeof second) == 1) {
        // Clears whatever the call may have put in the buffer, because the test below decides by
        // the first character whether a second paragraph is written.
        second[0] = 0;
    }
    if (second[0]) add_paragraph(text, second);
    hot_club(text, h, home);
    hot_club(text, o, other);
    return 1;
}

// Uses the same field layout as friendly_proposal but tells the story from the side of the club
// that answered. Headline and body both exist only for an accepted or a rejected proposal.
int friendly_answer(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    // The answering club is the one that did not propose. With clubs 10 and 20 in fields 0 and 1,
    // a proposer of 10 in field 2 gives 20, and a proposer of 20 gives 10.
    const std::int32_t answering = f[0] == f[2] ? f[1] : f[0];
    const int state = f[5];
    // The wordings below know only 3 for accepted and else rejected, so other states must leave
    // here; otherwise an open proposal would be printed as rejected. The text is made empty and
    // the result of set_text is passed on.
    if (state != 3 && state != 4) return text.set_text("");
    if (mode == 0) {
        const NAME a = club_short(club(answering));
        set(text, state == 3 ? "{}<%s - Team 1 (e.g. Hearts)>{} accepts friendly proposal" : "{}<%s - Team 1 (e.g. Hearts)>{} rejects friendly proposal",
            a.grammar, a.grammar, a.text);
        hot_club(text, a, answering);
        return 1;
    }
    const NAME a = club_long(club(answering)), o = club_long(club(f[2]));
    const DATE_TEXT date = long_date(f[3], f[4]);
    set(text,
        state == 3 ? "{}<%s - Team 1 (e.g. Hearts)>{} have accepted the offer from {}<%s - Team 2 (e.g. Falkirk)>{} for a friendly match on {}<%s - Date string>."
                   : "{}<%s - Team 1 (e.g. Hearts)>{} have rejected the offer from {}<%s - Team 2 (e.g. Falkirk)>{} for a friendly match on {}<%s - Date string>.",
        a.grammar, a.grammar, o.grammar, o.grammar, 100, a.text, o.text, date.text);
    // The body is written with long names, so the links are built from long names too. They are
    // added in field order, which need not be the order of the sentence.
    const NAME c0 = club_long(club(f[0])), c1 = club_long(club(f[1]));
    hot_club(text, c0, f[0]);
    hot_club(text, c1, f[1]);
    return 1;
}

// Fields 0 and 1 are the clubs, 2 and 3 the date. Headline and body both use the short names,
// which lets the two links be added once after the branch.
int friendly_cancelled(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    const NAME a = club_short(club(f[0])), b = club_short(club(f[1]));
    if (mode == 0)
        set(text, "{}<%s - Team 1 (e.g. Hearts)>{} - {}<%s - Team 2 (e.g. Falkirk)>{} friendly cancelled", a.grammar,
            a.grammar, b.grammar, b.grammar, a.text, b.text);
    else
        set(text,
            "The friendly match between {}<%s - Club Name 1(e.g.Hearts)>{} and {}<%s - Club Name 2(e.g.Falkirk)>{} scheduled for the {}<%s - Date string(e.g.1st April 1998)> has been cancelled.",
            a.grammar, a.grammar, b.grammar, b.grammar, 100, a.text, b.text, long_date(f[2], f[3]).text);
    hot_club(text, a, f[0]);
    hot_club(text, b, f[1]);
    return 1;
}

// Field 0 is the organising club, 1 the invited club, 2 the tournament slot, 3 the state of the
// answer, 5 and 6 the start date. The body has a named form for when the slot can still be found
// and a general form for when it cannot.
int tournament_invitation(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    const NAME org = club_short(club(f[0])), inv = club_short(club(f[1]));
    if (mode == 0) {
        set(text, "{}<%s - Team 1 (e.g. Hearts)>{} friendly competition invitation", org.grammar, org.grammar, org.text);
        hot_club(text, org, f[0]);
        return 1;
    }
    const DATE start = stored_date(f[5], f[6]);
    FRIENDLY_TOURNAMENT_INFO slot;
    const FRIENDLY_NEWS_CALLS& friendlies = service<FRIENDLY_NEWS_CALLS>();
    const int state = f[3];
    // The slot is looked up by its number together with the start date. Its name and start date
    // are used only when this succeeds, since slot is filled by the call.
    if (friendlies.get_tournament_slot(f[2], &start, &slot)) {
        char date[200] = {};
        slot.start.format_long(date, 100, no_time_of_day);
        set(text,
            "{}<%s - Team 1 (e.g. Hearts)>{} have invited {}<%s - Team 2 (e.g. Falkirk)>{} to the <%s - Competition Name> tournament starting on {}<%s - Date string>.",
            org.grammar, org.grammar, inv.grammar, inv.grammar, 100, org.text, inv.text, slot.name, date);
        char second[400] = {};
        // An answered invitation gets a fixed sentence. An open one is put to the service, which
        // may write a remark into second; result 1 means no remark, so the buffer is emptied and
        // no paragraph follows.
        if (state == 3)
            format_message(second, sizeof second, "{}<%s - Team (e.g. Falkirk)>{} have accepted the invitation.", inv.grammar, inv.grammar, inv.text);
        else if (state == 4)
            format_message(second, sizeof second, "{}<%s - Team (e.g. Falkirk)>{} have declined the invitation.", inv.grammar, inv.grammar, inv.text);
        else if (friendlies.check_tournament_still_valid(f[1], f[2], second, sizeof second) == 1)
            second[0] = 0;
        if (second[0]) add_paragraph(text, second);
        hot_club(text, org, f[0]);
        hot_club(text, inv, f[1]);
        // The link carries the slot number and not a competition id, so it has its own link type.
        // It is added only in this branch, where the name appears in the text.
        text.add_hot_word(slot.name, link_tournament_slot, f[2]);
        return 1;
    }
    set(text,
        "{}<%s - Team 1 (e.g. Hearts)>{} have invited {}<%s - Team 2 (e.g. Falkirk)>{} to a friendly competition starting on {}<%s - Date string>.",
        org.grammar, org.grammar, inv.grammar, inv.grammar, 100, org.text, inv.text, long_date(f[5], f[6]).text);
    // Without a slot there is nothing to ask the service about, so only the final states 3 and 4
    // add a paragraph. An open invitation ends after its first sentence.
    if (state == 3 || state == 4) {
        const NAME invited = club_long(club(f[1]));
        char second[400] = {};
        format_message(second, sizeof second,
                       state == 3 ? "{}<%s - Team (e.g. Falkirk)>{} have accepted the invitation."
                                  : "{}<%s - Team (e.g. Falkirk)>{} have declined the invitation.",
                       invited.grammar, invited.grammar, invited.text);
        add_paragraph(text, second);
    }
    hot_club(text, org, f[0]);
    hot_club(text, inv, f[1]);
    return 1;
}

// The fields differ from tournament_invitation: 0 is the organiser and 1 the answering club as
// before, but the date is in 2 and 3, the state in 4 and the slot in 5. They must not be mixed up
// when one of the two is changed.
int tournament_answer(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    const int state = f[4];
    // As in friendly_answer, only 3 and 4 have a wording. Leaving early keeps an unanswered
    // invitation from being shown as declined.
    if (state != 3 && state != 4) return text.set_text("");
    if (mode == 0) {
        const NAME a = club_short(club(f[1]));
        set(text,
            state == 3 ? "{}<%s - Team 1 (e.g. Hearts)>{} accepts friendly competition proposal"
                       : "{}<%s - Team 1 (e.g. Hearts)>{} rejects friendly competition proposal",
            a.grammar, a.grammar, a.text);
        hot_club(text, a, f[1]);
        return 1;
    }
    const NAME a = club_long(club(f[1])), org = club_long(club(f[0]));
    char date[200] = {};
    const DATE start = stored_date(f[2], f[3]);
    // The date is formatted from the item and not from the slot, so it can be printed in both
    // forms below, whether or not the slot is found.
    start.format_day_month_year(date, 100, no_time_of_day);
    FRIENDLY_TOURNAMENT_INFO slot;
    // The result is kept because it is needed twice: to choose the sentence that names the
    // tournament, and later to decide whether that name can be a hot word.
    const bool found = service<FRIENDLY_NEWS_CALLS>().get_tournament_slot(f[5], &start, &slot);
    const int ag = a.grammar, og = org.grammar;
    if (found)
        set(text,
            state == 3 ? "{}<%s - Team 1 (e.g. Hearts)>{} have accepted the invitation from {}<%s - Team 2 (e.g. Falkirk)>{} to the <%s - Competition Name> friendly competition starting on the {}<%s - Date string>."
                       : "{}<%s - Team 1 (e.g. Hearts)>{} have declined the invitation from {}<%s - Team 2 (e.g. Falkirk)>{} to the <%s - Competition Name> friendly competition starting on the {}<%s - Date string>.",
            ag, ag, og, og, 100, a.text, org.text, slot.name, date);
    else
        set(text,
            state == 3 ? "{}<%s - Team 1 (e.g. Hearts)>{} have accepted the invitation from {}<%s - Team 2 (e.g. Falkirk)>{} to a friendly competition starting on the {}<%s - Date string>."
                       : "{}<%s - Team 1 (e.g. Hearts)>{} have declined the invitation from {}<%s - Team 2 (e.g. Falkirk)>{} to a friendly competition starting on the {}<%s - Date string>.",
            ag, ag, og, og, 100, a.text, org.text, date);
    hot_club(text, a, f[1]);
    hot_club(text, org, f[0]);
    if (found) text.add_hot_word(slot.name, link_tournament_slot, f[5]);
    return 1;
}

// Field 0 is the organiser, 1 and 2 the start date. The story names no tournament, so the club is
// its single link, added after the branch for both modes.
int tournament_cancelled(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    const NAME org = club_short(club(f[0]));
    if (mode == 0)
        set(text, "{}<%s - Club Name(e.g.Falkirk)>{} friendly competition cancelled", org.grammar, org.grammar, org.text);
    else
        set(text,
            "The friendly competition organised by {}<%s - Club Name(e.g.Falkirk)>{} scheduled for {}<%s - Date string> has been cancelled.",
            org.grammar, org.grammar, 100, org.text, long_date(f[1], f[2]).text);
    hot_club(text, org, f[0]);
    return 1;
}

// Field 0 is the league, 1 the club and 2 the year of the season. From field 3 on there are three
// groups of four fields, one for each opening game: day, year, opponent and a flag that is not 0
// for a home game.
int fixture_list(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    const CLUB_COMP* league = comp(f[0]);
    const NAME l = comp_short(league);
    if (mode == 0) {
        const int year = static_cast<std::int16_t>(f[2]);
        const int entry = get_comp_key_nation(league);
        // The entry is tested against 0 to 34 before it is used, so a league without a usable
        // entry is treated as one that stays within a single year and gets the plain form of the
        // season.
        const bool spans = entry >= 0 && entry < 35 && get_key_nation(entry).spans_new_year != 0;
        char season[120] = {};
        // A season that crosses the new year shows both years, the second cut to two digits. 1998
        // gives 1998/99; for 1999 the sum is 2000, the remainder is 0 and %02d prints it as
        // 1999/00.
        if (spans)
            format_message(season, sizeof season, "<%d - Start year>/<%02d - End year> {}<%s League Name (e.g.First Division)>{}",
                           l.grammar, l.grammar, year, (year + 1) % 100, l.text);
        else
            format_message(season, sizeof season, "<%d - Start year> {}<%s League Name (e.g.First Division)>{}", l.grammar,
                           l.grammar, year, l.text);
        set(text, "{}<%s - Season Name(e.g.1998/99 First Division)>{} fixture list decided", l.grammar, l.grammar, season);
        // The link covers only the league name, which is part of the season text built above; the
        // years in front of it stay plain.
        text.add_hot_word(l.text, link_competition, f[0]);
        return 1;
    }
    const NAME c = club_short(club(f[1]));
    char games[3][61] = {};
    char dates[3][50] = {};
    NAME opponents[3];
    for (int g = 0; g < 3; ++g) {
        // The base is 3, 7 and 11 for the three games, so the opponents are in fields 5, 9 and 13
        // and the home flags in 6, 10 and 14. The last loop of this function finds the opponents
        // by the same sum.
        const int base = 3 + 4 * g;
        opponents[g] = club_short(club(f[base + 2]));
        const int og = opponents[g].grammar;
        // Each game is made into a finished phrase first, with "(home)" or "(away)" after the
        // name. The sentence below takes it as one value, so only the leading grammar code of the
        // opponent is passed again.
        format_message(games[g], sizeof games[g],
                       f[base + 3] != 0 ? "{}<%s - Club Name(e.g.Falkirk)>{} (home)" : "{}<%s - Club Name(e.g.Falkirk)>{} (away)",
                       og, og, opponents[g].text);
        stored_date(f[base], f[base + 1]).format_long(dates[g], sizeof dates[g], no_time_of_day);
    }
    set(text,
        "{}<%s - Club Name(e.g.Falkirk)>{} will start with games against {}<%s - Game 1(e.g.Hearts (home)))>, {}<%s - Game 2> and {}<%s - Game 3> on {}<%s - Date 1(e.g.5th August 1998)>, {}<%s - Date 2> and {}<%s - Date 3> respectively.",
        c.grammar, c.grammar, opponents[0].grammar, opponents[1].grammar, opponents[2].grammar, 100, 100, 100, c.text,
        games[0], games[1], games[2], dates[0], dates[1], dates[2]);
    text.add_hot_word(l.text, link_competition, f[0]);
    hot_club(text, c, f[1]);
    for (int g = 0; g < 3; ++g) hot_club(text, opponents[g], f[3 + 4 * g + 2]);
    return 1;
}

// Serves types 17 and 18, which share their fields: 0 is the club, 1 the part of the season and 2
// the competition. The type decides whether the season is divided into thirds or quarters.
int playoff_place(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    if (mode == 0) {
        const NAME c = club_short(club(f[0]));
        set(text, "{}<%s - Team Name>{} win playoff place", c.grammar, c.grammar, c.text);
        hot_club(text, c, f[0]);
        return 1;
    }
    static const char* const thirds[3] = {
        "{}<%s - Team Name>{} have been awarded a playoff place as a result of their performance in the first third of the {}<%s - Competition Name>{} season.",
        "{}<%s - Team Name>{} have been awarded a playoff place as a result of their performance in the middle third of the {}<%s - Competition Name>{} season.",
        "{}<%s - Team Name>{} have been awarded a playoff place as a result of their performance in the last third of the {}<%s - Competition Name>{} season.",
    };
    static const char* const quarters[4] = {
        "{}<%s - Team Name>{} have been awarded a playoff place as a result of their performance in the first quarter of the {}<%s - Competition Name>{} season.",
        "{}<%s - Team Name>{} have been awarded a playoff place as a result of their performance in the second quarter of the {}<%s - Competition Name>{} season.",
        "{}<%s - Team Name>{} have been awarded a playoff place as a result of their performance in the third quarter of the {}<%s - Competition Name>{} season.",
        "{}<%s - Team Name>{} have been awarded a playoff place as a result of their performance in the last quarter of the {}<%s - Competition Name>{} season.",
    };
    const int part = f[1];
    // Parts count from 1 and the arrays from 0. For type 17, part 2 gives index 1, the middle
    // third; for type 18, part 3 gives index 2, the third quarter. A part outside the expected
    // values falls to the last entry, so the index stays inside its array.
    const char* format = item.type_id == 17 ? thirds[part == 1 ? 0 : part == 2 ? 1 : 2]
                                            : quarters[part >= 1 && part <= 3 ? part - 1 : 3];
    // Each of the seven formats takes the club and then the competition, so a single set call with
    // these two names fits whichever one was picked.
    const NAME c = club_long(club(f[0])), k = comp_long(comp(f[2]));
    set(text, format, c.grammar, c.grammar, k.grammar, k.grammar, c.text, k.text);
    hot_club(text, c, f[0]);
    text.add_hot_word(k.text, link_competition, f[2]);
    return 1;
}

// Follows two chains of records: from the club in field 0 to its stadium and city, and from the
// league in field 1 to its nation. The nation is thus that of the league and not one read from the
// club.
int leagues_reshuffled(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    const CLUB* team = club(f[0]);
    // Each step looks up the next record only if the one before was found, so a break early in a
    // chain leaves the later pointers null.
    const STADIUM* ground = team ? stadium(team->stadium) : nullptr;
    const CITY* town = ground ? city(ground->city) : nullptr;
    const CLUB_COMP* league = comp(f[1]);
    const NATION* country = league ? nation(league->nation) : nullptr;
    // This type has no case in fields_are_sound, so the test of all five records is made here. It
    // stands before the mode test, so the headline gets the fixed message too, even though it
    // would use only the nation.
    if (!team || !ground || !town || !league || !country) return set(text, "League reshuffled error message");
    if (mode == 0) {
        const NAME n = nation_short(country);
        set(text, "{}<%s - Nation Name>{} leagues reshuffled", n.grammar, n.grammar, n.text);
        text.add_hot_word(n.text, link_club, nation_link(country));
        return 1;
    }
    const NAME c = club_long(team), k = comp_short(league), n = nation_long(country);
    char city_name[32] = {};
    // Copies no more than the length of the name field, so a city name that fills the field
    // without a closing zero is still read correctly.
    std::snprintf(city_name, sizeof city_name, "%.*s", static_cast<int>(sizeof town->name), town->name);
    const int tg = town->name_attribute;
    set(text,
        "{}<%s - Team Name>{} will play in the {}<%s - Competition Name>{} next season due to the relative location of {}<%s - City Name>{} in {}<%s - Nation Name>{}.",
        c.grammar, c.grammar, k.grammar, k.grammar, tg, tg, n.grammar, n.grammar, c.text, k.text, city_name, n.text);
    hot_club(text, c, f[0]);
    text.add_hot_word(k.text, link_competition, f[1]);
    text.add_hot_word(n.text, link_club, nation_link(country));
    return 1;
}

// The venue of a drawn tie: stadium and city, or the city alone where the stadium carries the city's name
// or is not known, else the stadium.
void tie_venue(const STADIUM& ground, char* venue, int length)
{
    // The buffer is one byte longer than the field and starts as zeros, so the copied name ends
    // with a zero even when it fills the field. The comparisons below rely on that.
    char name[sizeof ground.name + 1] = {};
    std::memcpy(name, ground.name, sizeof ground.name);
    const CITY* town = city(ground.city);
    if (!town) {
        std::snprintf(venue, static_cast<std::size_t>(length), "%s", name);
        return;
    }
    char city_name[sizeof town->name + 1] = {};
    std::memcpy(city_name, town->name, sizeof town->name);
    // The stadium is named only if that adds something: a name equal to the city's would print the
    // same word twice, and "Unknown" would tell the reader nothing. Both cases print the city
    // alone.
    if (std::strcmp(city_name, name) != 0 && std::strcmp(name, "Unknown") != 0) {
        const LANGUAGE_ID language = get_language();
        // English, including the US form and no language set, joins the names with a comma, as in
        // "San Siro, Milan". Other languages get "San Siro (Milan)".
        const bool english = language == LANGUAGE_ENGLISH || language == LANGUAGE_ENGLISH_US || language == LANGUAGE_NONE;
        std::snprintf(venue, static_cast<std::size_t>(length), english ? "%s, %s" : "%s (%s)", name, city_name);
    } else {
        std::snprintf(venue, static_cast<std::size_t>(length), "%s", city_name);
    }
}

// Fields 0 to 2 are the competition, stage and round, 3 and 4 the clubs, 5 is not 0 for a tie over
// two legs, 6 is the stadium or -1, and 7 and 8 are the date. The first paragraph gives the
// pairing and the second the date, with the place if it is known.
int cup_tie_drawn(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    if (mode == 0) return drawn_tie_headline(f, text);
    const FIXTURE_NAME name = fixture_name(f[0], f[1], f[2], fixture_name_short, true);
    const NAME a = club_short(club(f[3])), b = club_short(club(f[4]));
    set(text,
        "{}<%s - Team(e.g.Falkirk)>{} will play {}<%s - Team(e.g.AC Milan)>{} in the {}<%s - Fixture name(e.g.Scottish Cup Quarter Final)>{}.",
        a.grammar, a.grammar, b.grammar, b.grammar, name.grammar, name.grammar, a.text, b.text, name.text);
    hot_club(text, a, f[3]);
    hot_club(text, b, f[4]);
    text.add_hot_word(name.text, link_competition, f[0]);
    const DATE_TEXT date = long_date(f[7], f[8]);
    const bool two_legged = f[5] != 0;
    const STADIUM* ground = f[6] != -1 ? stadium(f[6]) : nullptr;
    // With no stadium the second paragraph gives the date alone and the function ends, so ground
    // can be used without a test from here on. The hot words are already in place by then.
    if (!ground) {
        add(text,
            two_legged ? "\n\nThe first leg will be played on {}<%s - Date string(e.g.Wednesday 11th October 1999 )>."
                       : "\n\nThe game will be played on {}<%s - Date(e.g.Wednesday 11th October 1999)>.",
            100, date.text);
        return 1;
    }
    char venue[200] = {};
    tie_venue(*ground, venue, sizeof venue);
    const int vg = ground->name_attribute;
    add(text,
        two_legged ? "\n\nThe first leg will be played at {}<%s - Stadium Name(e.g.San Siro)>{} on {}<%s - Date string(e.g.Wednesday 11th October 1999 )>."
                   : "\n\nThe game will be played at {}<%s - Stadium Name(e.g.Brockville)>{} on {}<%s - Date(e.g.Wednesday 11th October 1999)>.",
        vg, vg, 100, venue, date.text);
    return 1;
}

// Field 0 is the competition, 1 the round that stands for the group, 2 the club, 3 and 4 the start
// date, 5 the number of other teams, and their ids follow from field 6. The body first builds the
// list of teams as text and then places it in the sentence.
int group_drawn(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    const CLUB_COMP* record = comp(f[0]);
    const NAME k = comp_short(record);
    const int kg = k.grammar;
    const auto round = static_cast<std::int16_t>(f[1]);
    if (mode == 0) {
        const char* format = nullptr;
        // The round is reduced to a group code, which picks the headline. A code without its own
        // case gets the plain "groups drawn" wording, so each round yields a valid format.
        switch (round_group_code(round)) {
        case 10: format = "{}<%s - competition name(e.g.Champions League)>{} 1st round groups drawn"; break;
        case 20: format = "{}<%s - competition name(e.g.Champions League)>{} 2nd round groups drawn"; break;
        case 130: format = "{}<%s - competition name(e.g.Champions League)>{} Semi Final groups drawn"; break;
        case 1052: format = "{}<%s - competition name(e.g.Champions League)>{} groups drawn"; break;
        case 1097: format = "{}<%s - competition name(e.g.Champions League)>{} Phase 1 groups drawn"; break;
        case 1098: format = "{}<%s - competition name(e.g.Champions League)>{} Phase 2 groups drawn"; break;
        default: format = "{}<%s - competition name(e.g.Champions League)>{} groups drawn"; break;
        }
        set(text, format, kg, kg, k.text);
        text.add_hot_word(k.text, link_competition, f[0]);
        return 1;
    }
    int n = f[5];
    // teams has room for eight names, so a higher count is reported and cut to 8, while a negative
    // one becomes 0. With n = 8 the last club is read from field 13, the same limit that
    // fields_are_sound uses.
    if (n > 8) {
        debug_text("NEWS_GROUP_DRAWN with %d other teams", n);
        REPORT_ERROR();
        n = 8;
    }
    if (n < 0) n = 0;
    NAME teams[8];
    for (int i = 0; i < n; ++i) teams[i] = club_short(club(f[6 + i]));
    // Shorthands for the long argument lists below. They refer to teams by reference, so the
    // strings they give belong to that array and last until the function ends.
    const auto g = [&](int i) { return teams[i].grammar; };
    const auto t = [&](int i) { return teams[i].text; };
    char list[1000] = {};
    // Each count has its own format, because the number of {} and %s parts must match the
    // arguments exactly and the joining words change with the count. For n = 3 there are six
    // grammar codes and then three names. If the limit of 8 is raised, a case has to be added here
    // as well.
    switch (n) {
    case 1: format_message(list, sizeof list, "{}<%s - Team 1(e.g.AC Milan)>{}", g(0), g(0), t(0)); break;
    case 2:
        format_message(list, sizeof list, "{}<%s - Team 1(e.g.AC Milan)>{} and {}<%s - Team 2(e.g.Barcelona)>{}", g(0), g(0), g(1), g(1), t(0), t(1));
        break;
    case 3:
        format_message(list, sizeof list, "{}<%s - Team 1(e.g.AC Milan)>{}, {}<%s - Team 2(e.g.Real Madrid)>{} and {}<%s - Team 3(e.g.Barcelona)>{}",
                       g(0), g(0), g(1), g(1), g(2), g(2), t(0), t(1), t(2));
        break;
    case 4:
        format_message(list, sizeof list, "{}<%s - Team 1(e.g.AC Milan)>{}, {}<%s - Team 2(e.g.Real Madrid)>{}, {}<%s - Team 3(e.g.Liverpool)>{} and {}<%s - Team 3(e.g.Barcelona)>{}",
                       g(0), g(0), g(1), g(1), g(2), g(2), g(3), g(3), t(0), t(1), t(2), t(3));
        break;
    case 5:
        format_message(list, sizeof list, "{}<%s - Team 1(e.g.AC Milan)>{}, {}<%s - Team 2(e.g.Real Madrid)>{}, {}<%s - Team 3(e.g.Liverpool)>{}, {}<%s - Team 4(e.g.Manchester United)>{} and {}<%s - Team 3(e.g.Barcelona)>{}",
                       g(0), g(0), g(1), g(1), g(2), g(2), g(3), g(3), g(4), g(4), t(0), t(1), t(2), t(3), t(4));
        break;
    case 6:
        format_message(list, sizeof list, "{}<%s - Team 1(e.g.AC Milan)>{}, {}<%s - Team 2(e.g.Real Madrid)>{}, {}<%s - Team 3(e.g.Liverpool)>{}, {}<%s - Team 4(e.g.Manchester United)>{} {}<%s - Team 5(e.g.Hearts)>{} and {}<%s - Team 6(e.g.Barcelona)>{}",
                       g(0), g(0), g(1), g(1), g(2), g(2), g(3), g(3), g(4), g(4), g(5), g(5), t(0), t(1), t(2), t(3), t(4), t(5));
        break;
    case 7:
        format_message(list, sizeof list, "{}<%s - Team 1(e.g.AC Milan)>{}, {}<%s - Team 2(e.g.Real Madrid)>{}, {}<%s - Team 3(e.g.Liverpool)>{}, {}<%s - Team 4(e.g.Manchester United)>{}, {}<%s - Team 5(e.g.Hearts)>{}, {}<%s - Team 6(e.g.Rangers)>{} and {}<%s - Team 7(e.g.Barcelona)>{}",
                       g(0), g(0), g(1), g(1), g(2), g(2), g(3), g(3), g(4), g(4), g(5), g(5), g(6), g(6), t(0), t(1), t(2), t(3), t(4), t(5), t(6));
        break;
    case 8:
        format_message(list, sizeof list, "{}<%s - Team 1(e.g.AC Milan)>{}, {}<%s - Team 2(e.g.Real Madrid)>{}, {}<%s - Team 3(e.g.Liverpool)>{}, {}<%s - Team 4(e.g.Manchester United)>{}, {}<%s - Team 5(e.g.Hearts)>{}, {}<%s - Team 6(e.g.Rangers)>{}, {}<%s - Team 7(e.g.Rangers)>{} and {}<%s - Team 8(e.g.Barcelona)>{}",
                       g(0), g(0), g(1), g(1), g(2), g(2), g(3), g(3), g(4), g(4), g(5), g(5), g(6), g(6), g(7), g(7), t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7));
        break;
    default: break;
    }
    char group[100] = {};
    get_round_name(group, sizeof group, round, 0);
    const NAME c = club_short(club(f[2]));
    // With no other teams the list is empty, so the sentence without "along with" is used.
    if (n > 0)
        set(text,
            "{}<%s - Team(e.g.Falkirk)>{} have been drawn in {}<%s - group name(e.g.Group A)> of the {}<%s - Competition name(e.g.Champions League)>{} along with <%s - list of teams(e.g.AC Milan, Barcelona and Real Madrid)>.",
            c.grammar, c.grammar, 100, kg, kg, c.text, group, k.text, list);
    else
        set(text,
            "{}<%s - Team(e.g.Falkirk)>{} have been drawn in {}<%s - group name(e.g.Group A)> of the {}<%s - Competition name(e.g.Champions League)>{}.",
            c.grammar, c.grammar, 100, kg, kg, c.text, group, k.text);
    // A 0 in field 4, the year, means that no start date is known, and the paragraph is then left
    // out.
    if (f[4] != 0) add(text, "\n\nGroup matches will start on {}<%s - Date string(e.g.11th November 1999)>.", 100, long_date(f[3], f[4]).text);
    hot_club(text, c, f[2]);
    text.add_hot_word(k.text, link_competition, f[0]);
    // A group link needs both the competition and the round, so the two are packed into the one id
    // that a hot word can carry.
    text.add_hot_word(group, link_group, pack_group_link(f[0], round));
    for (int i = 0; i < n; ++i) hot_club(text, teams[i], f[6 + i]);
    return 1;
}

// The cup is not stored in the item but found by its fixed id. Field 0 tells whether the
// invitation has been answered, 1 is the club and 3 the outcome.
int intertoto_invitation(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    const CLUB_COMP* cup = comp(INTER_TOTO_CUP);
    if (mode == 0) {
        const NAME k = comp_short(cup);
        set(text, "Invitation to the {}<%s - Intertoto cup>{}", k.grammar, k.grammar, k.text);
        // fields_are_sound does not look at the cup for this type, so the pointer is tested before
        // its id is read.
        if (cup) text.add_hot_word(k.text, link_competition, cup->id);
        return 1;
    }
    const NAME c = club_short(club(f[1])), k = comp_long(cup);
    set(text,
        "{}<%s - Team(e.g.Liverpool)>{} have been invited to apply for the one English place in the {}<%s - Inter Toto cup>{}.",
        c.grammar, c.grammar, k.grammar, k.grammar, c.text, k.text);
    // While field 0 is 0 the invitation is open and has no second paragraph. After that, an
    // outcome of 1 means applied, 2 means that the list was full, and other values are shown as
    // declined.
    if (f[0] != 0)
        add(text, f[3] == 1   ? "\n\nThe application has been made."
                  : f[3] == 2 ? "\n\nThe application could not be made: the list of applicants is full."
                              : "\n\nThe invitation has been declined.");
    hot_club(text, c, f[1]);
    if (cup) text.add_hot_word(k.text, link_competition, cup->id);
    return 1;
}

// One set call serves both modes, since headline and body take the same two names in the same
// order. Only the form of the cup's name differs: short in the headline and long in the body.
int intertoto_place(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    const CLUB_COMP* cup = comp(INTER_TOTO_CUP);
    const NAME c = club_short(club(f[0]));
    const NAME k = mode == 0 ? comp_short(cup) : comp_long(cup);
    set(text,
        mode == 0 ? "{}<%s - Team(e.g.Chelsea)>{} to play in the {}<%s - Intertoto cup>{}"
                  : "{}<%s - Team(e.g.Liverpool)>{} have been chosen to play in the {}<%s - Inter Toto cup>{} this year as the best placed team of all applicants.",
        c.grammar, c.grammar, k.grammar, k.grammar, c.text, k.text);
    hot_club(text, c, f[0]);
    if (cup) text.add_hot_word(k.text, link_competition, cup->id);
    return 1;
}

// Like cup_tie_drawn, but for a tie with a side that is not settled yet. Fields 3 and 4 are the
// two possible clubs of the first side and 5 and 6 those of the second, with -1 where there is no
// alternative.
int cup_tie_drawn_open(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    if (mode == 0) return drawn_tie_headline(f, text);
    const FIXTURE_NAME name = fixture_name(f[0], f[1], f[2], fixture_name_short, true);
    const int fg = name.grammar;
    const NAME a = club_short(club(f[3])), b = club_short(club(f[5]));
    const bool a_alt = f[4] != -1, b_alt = f[6] != -1;
    // An absent alternative gets an empty NAME, so -1 is not passed on as a club id. The flags,
    // and not the empty names, decide which sentence and which links are used.
    const NAME a2 = a_alt ? club_short(club(f[4])) : NAME{}, b2 = b_alt ? club_short(club(f[6])) : NAME{};
    if (a_alt && b_alt)
        set(text,
            "{}<%s - Team(e.g.Falkirk)>{} or {}<%s - Team(e.g.AC Milan)>{} will play either {}<%s - Team(e.g.Barcelona)>{} or {}<%s - Team(e.g.Ajax)>{} in the {}<%s - Fixture name(e.g.Scottish Cup Quarter Final)>{}.",
            a.grammar, a.grammar, a2.grammar, a2.grammar, b.grammar, b.grammar, b2.grammar, b2.grammar, fg, fg, a.text, a2.text,
            b.text, b2.text, name.text);
    else if (a_alt)
        set(text,
            "{}<%s - Team(e.g.Falkirk)>{} or {}<%s - Team(e.g.AC Milan)>{} will play {}<%s - Team(e.g.Barcelona)>{} in the {}<%s - Fixture name(e.g.Scottish Cup Quarter Final)>{}.",
            a.grammar, a.grammar, a2.grammar, a2.grammar, b.grammar, b.grammar, fg, fg, a.text, a2.text, b.text, name.text);
    else
        set(text,
            "{}<%s - Team(e.g.Falkirk)>{} will play either {}<%s - Team(e.g.Barcelona)>{} or {}<%s - Team(e.g.Ajax)>{} in the {}<%s - Fixture name(e.g.Scottish Cup Quarter Final)>{}.",
            a.grammar, a.grammar, b.grammar, b.grammar, b2.grammar, b2.grammar, fg, fg, a.text, b.text, b2.text, name.text);
    hot_club(text, a, f[3]);
    hot_club(text, b, f[5]);
    // The links to the alternatives depend on the same flags as the sentence, so a club that is
    // not named gets no hot word.
    if (a_alt) hot_club(text, a2, f[4]);
    if (b_alt) hot_club(text, b2, f[6]);
    text.add_hot_word(name.text, link_competition, f[0]);
    return 1;
}

// Fields 0 to 2 name the fixture. Field 7 chooses between a general announcement and one about the
// club in field 3. The headline uses the short form of the fixture name and the body the full
// form, both with their capitals kept.
int cup_draw_today(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    if (mode == 0)
        return fixture_headline(f, text, fixture_name_short, false,
                                "{}<%s - Fixture Name(e.g.Scottish Cup Quarter Final)>{} draw today");
    const FIXTURE_NAME name = fixture_name(f[0], f[1], f[2], fixture_name_full, false);
    // When field 7 is not 0, field 3 must not be read as a club, because fields_are_sound has not
    // checked it.
    if (f[7] != 0) {
        set(text, "The draw for the {}<%s - Fixture Name(e.g.Scottish Cup Quarter Final)>{} is made today.", name.grammar,
            name.grammar, name.text);
    } else {
        const NAME c = club_short(club(f[3]));
        set(text,
            "{}<%s - Club Name(e.g.Falkirk)>{} have been entered into the draw for the {}<%s - Fixture Name(e.g.Scottish Cup Quarter Final)>{} which is decided today.",
            c.grammar, c.grammar, name.grammar, name.grammar, c.text, name.text);
        hot_club(text, c, f[3]);
    }
    text.add_hot_word(name.text, link_competition, f[0]);
    return 1;
}

int cup_bye_offer(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = fields_of(item);
    // The club asked is kept in field 1 by the cup that offers the bye; the cup and the other competition are
    // the English FA Cup and the club world championship.
    const CLUB* team = club(f[1]);
    const CLUB_COMP* cup = comp(ENGLISH_FA_CUP);
    // The second id is tried only when the first competition has no record. If both are absent,
    // other is null and the last link is left out.
    const CLUB_COMP* other = comp(FIFA_CLUB_WORLD_CHAMPIONSHIP) ? comp(FIFA_CLUB_WORLD_CHAMPIONSHIP) : comp(WORLD_CLUB_CUP);
    const NAME c = club_short(team);
    if (mode == 0) {
        set(text, "FA offer {}<%s - Club Name(e.g.Manchester United)>{} cup place", c.grammar, c.grammar, c.text);
        // Type 40 has no case in fields_are_sound, so the club is tested here before its id is
        // read, and the same goes for the cup and the other competition at the end.
        if (team) hot_club(text, c, team->id);
        return 1;
    }
    const NAME k = comp_short(cup), o = comp_short(other);
    set(text,
        "{}<%s - Club Name(e.g.Manchester United)>{} have been asked to consider a bye to the fifth round of the {}<%s - Competition Name(e.g.FA Cup)>{} because of their participation in the {}<%s - Competitiion(e.g.World Club Championships)>{} this season.",
        c.grammar, c.grammar, k.grammar, k.grammar, o.grammar, o.grammar, c.text, k.text, o.text);
    // Field 0 holds the answer: 2 is accepted and 3 is rejected. With another value the story ends
    // after the request.
    if (f[0] == 2) add(text, "\n\nThe club has accepted the proposal.");
    else if (f[0] == 3) add(text, "\n\nThe club has rejected the proposal and will not play in the cup this year.");
    if (team) hot_club(text, c, team->id);
    if (cup) text.add_hot_word(k.text, link_competition, cup->id);
    if (other) text.add_hot_word(o.text, link_competition, other->id);
    return 1;
}

}  // namespace

// The entry point for these types, registered by register_comp_news_texts. The return value is
// that of the writer chosen, and 0 means that the item was refused or its type is not known here.
int render_comp_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    // Must come before the switch, since the writers read the records without testing each one. A
    // refused item is reported and its text is left untouched.
    if (!fields_are_sound(item)) {
        debug_text("render_comp_news_text: item of type %d names a record that does not exist", item.type_id);
        REPORT_ERROR();
        return 0;
    }
    switch (item.type_id) {
    case 1: return rearranged(item, mode, text);
    case 3: return televised(item, mode, text);
    case 4: return host_story(item, mode, text, "<%d - year> {}<%s - competition name>{} host bids submitted", host_bids);
    case 5: return host_story(item, mode, text, "<%d - year> {}<%s - competition name>{} host chosen", host_chosen);
    case 6: return friendly_proposal(item, mode, text);
    case 7: return friendly_answer(item, mode, text);
    case 8: return friendly_cancelled(item, mode, text);
    case 9: return tournament_invitation(item, mode, text);
    case 10: return tournament_answer(item, mode, text);
    case 11: return tournament_cancelled(item, mode, text);
    case 13: return fixture_list(item, mode, text);
    case 17:
    // Types 17 and 18 share one writer, which reads type_id again to choose its wording.
    case 18: return playoff_place(item, mode, text);
    case 19: return leagues_reshuffled(item, mode, text);
    case 20: return cup_tie_drawn(item, mode, text);
    case 21: return group_drawn(item, mode, text);
    case 22: return intertoto_invitation(item, mode, text);
    case 23: return intertoto_place(item, mode, text);
    case 38: return cup_tie_drawn_open(item, mode, text);
    case 39: return cup_draw_today(item, mode, text);
    case 40: return cup_bye_offer(item, mode, text);
    // Types that render_competition_type handles, such as 12 or 31, have no case here and are
    // reported if they arrive. A new type needs a case here, and one in fields_are_sound if its
    // writer trusts its records.
    default:
        REPORT_ERROR();
        return 0;
    }
}
