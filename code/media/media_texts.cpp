// The texts of the press stories told here: the headlines of the form stories (their bodies belong to the
// form-story texts) and the public outbursts and private reports (3033).
#include <cstdio>

#include "base/comp_text.h"
#include "code/database/names/adjectives.h"
#include "code/database/records/club_record.h"
#include "code/database/records/people_records.h"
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
using story_text::person;

// Fills the grammar slot of names and phrases passed without a grammar of their own, such as
// players and outlets. A format takes its arguments in two runs: first one grammar value for each
// opening brace, from left to right, then the strings for the <%s> marks.
constexpr int none = GRAMMAR_UNKNOWN;

// The headline of a form story by its subtype (field 9), with the player's short name.
const char* form_headline(const FIELDS& f)
{
    // Field 5 picks the wording for subtypes 0, 9 and 17; the others ignore it. The result is an
    // unfilled format whose arguments the caller chooses by counting braces, so a reworded player
    // headline has to keep to zero or one brace or get its own branch there.
    const int variant = f[5];
    switch (f[9]) {
    case 0:
    case 18: {
        static const char* const forms[3] = {"Criticism of <%s - Player Name (eg. Dennis Trellis)>",
                                             "<%s - Player Name (eg. Dennis Trellis)> under fire",
                                             "Media attack <%s - Player Name (eg. Dennis Trellis)>"};
        // Subtype 0 wraps the variant onto the three wordings: 4 % 3 = 1 gives "under fire".
        // Subtype 18 has a single wording, and that one carries a brace.
        return f[9] == 0 ? forms[variant % 3] : "Speculation over <%s - Player Name (eg. Dennis Trellis)>{} future";
    }
    case 3: return "<%s - Player Name (eg. Dennis Trellis)> out of favour";
    case 4: return "<%s - Player Name (eg. Dennis Trellis)> past it ?";
    case 5: return "Pressure gets to <%s - Player Name (eg. Dennis Trellis)>";
    case 7: return "<%s - Player Name (eg. Dennis Trellis)> too young ?";
    case 8: return "Media question <%s - Player Name (eg. Dennis Trellis)>{s} attitude";
    case 9:
        // The rival's wording has two name marks, the other has one. get_player_form_news_text
        // repeats this test to know when to pass the second name, so the two conditions have to
        // change together.
        return variant <= 1 && f[11] != -1 ? "<%s - Rival Manager name (eg Duchesne)> questions purchase of <%s - Player Name (eg. Dennis Trellis)>{}"
                                           : "Media question purchase of <%s - Player Name (eg. Dennis Trellis)>{}";
    case 10:
    case 19:
    // These name the club instead of the player, with a brace on both sides of it. The caller
    // lists the same three subtypes in order to pass the club's grammar twice.
    case 33: return "Unrest reported at {}<%s - Club Name (eg. Brighton)>{}";
    case 12: return "Speculation over <%s - Player Name (eg. Morvan)>{s} commitment";
    case 13: return "<%s - Player Name (eg. Dennis Trellis)> accused of complacency";
    case 14: return "Media question <%s - Player Name (eg. Dennis Trellis)>{s} ability";
    case 17: {
        static const char* const forms[3] = {"Media question <%s - Player Name (eg. Dennis Trellis)>{s} contribution",
                                             "<%s - Player Name (eg. Dennis Trellis)> receives criticism",
                                             "Media disappointed in <%s - Player Name (eg. Dennis Trellis)>{} this season"};
        // The pick depends on stored fields alone, so a story keeps its headline each time it is
        // shown. With field 4 at 10, variant 1 and field 0 at 5 it is (10 / 2 + 5) % 3 = 1. A
        // remainder takes the sign of the dividend, hence the flip below: -2 becomes index 2.
        const int pick = ((f[4] / (variant + 1)) + f[0]) % 3;
        return forms[pick < 0 ? -pick : pick];
    }
    case 34: return "<%s - Player Name (eg. Dennis Trellis)> blast at manager";
    case 35: return "<%s - Player Name (eg. Dennis Trellis)> interview";
    case 37: return "<%s - Player Name (eg. Morvan)> concerned by transfer rumour";
    default: return "Speculation over <%s - Player Name (eg. Dennis Trellis)>{} future";
    }
}

// The outlet's words (generic by media type): at home plain, abroad with the nation's adjective.
void outlet_words(int media_type, const CLUB* club, char (&out)[200])
{
    const STAFF* reader = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    const CLUB* reader_club = reader ? news_text::club(reader->club) : nullptr;
    // A manager without a club is placed by his own nation. With no manager the nation is -1,
    // which leads to the plain wording below.
    const std::int32_t reader_nation = reader_club ? reader_club->nation : reader ? reader->nation : -1;
    const std::int32_t story_nation = club ? club->nation : -1;
    static const char* const home[8] = {"website", "national newspaper", "local newspaper", "national radio station",
                                        "local radio station", "magazine", "sports paper", "website"};
    static const char* const abroad[8] = {"{}<%s - nationality (eg English)> website",
                                          "{}<%s - nationality (eg English)> national newspaper",
                                          "{}<%s - nationality (eg English)> local newspaper",
                                          "{}<%s - nationality (eg English)> radio station",
                                          "{}<%s - nationality (eg English)> local radio station",
                                          "{}<%s - nationality (eg English)> magazine",
                                          "{}<%s - nationality (eg English)> sports paper",
                                          "{}<%s - nationality (eg English)> website"};
    // A type outside 0 to 7 would read past the tables, so it falls back to entry 0.
    const int type = media_type >= 0 && media_type < 8 ? media_type : 0;
    if (reader_nation < 0 || reader_nation == story_nation) {
        // The plain phrases have no mark to fill, so the empty argument goes unused.
        format_message(out, sizeof out, home[type], "");
        return;
    }
    char adjective[64] = {};
    get_nationality_adjective(news_text::nation(story_nation), adjective, sizeof adjective, 22);
    // The one brace before the nationality takes the neutral grammar value, then the adjective
    // fills the mark.
    format_message(out, sizeof out, abroad[type], none, adjective);
}

}  // namespace

// Mode 0 builds the headline here, and any other mode is handed to get_player_form_body. The
// arguments have to match the format form_headline returns, so the branches below mirror its
// cases.
int get_player_form_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    if (mode != 0) return get_player_form_body(item, text);
    const FIELDS f = news_text::fields_of(item);
    const auto p = person(f, 0, 5);
    const NAME club = news_text::club_short(news_text::club(f[4]));
    const char* format = form_headline(f);
    int braces = 0;
    // Counts the grammar values the format expects: "past it ?" has no brace and takes the name
    // alone, while "{s} attitude" has one and takes a grammar value before the name.
    for (const char* c = format; *c; ++c) braces += *c == '{' ? 1 : 0;
    if (f[9] == 10 || f[9] == 19 || f[9] == 33) {
        news_text::set(text, format, club.grammar, club.grammar, club.text);
        // An unnamed club gets no link, as there would be no word to attach it to. This branch
        // returns early because the headline doesn't mention the player.
        if (club.text[0]) text.add_hot_word(club.text, link_club, f[4]);
        return 1;
    }
    // Same test as in form_headline. The rival comes first because his mark stands first in that
    // wording, and the player's own link is added after the branches.
    if (f[9] == 9 && f[5] <= 1 && f[11] != -1) {
        const auto rival = person(f, 11, 5);
        news_text::set(text, format, none, rival.text, p.text);
        add_person_word(text, rival, link_person);
    } else if (braces == 1) {
        news_text::set(text, format, none, p.text);
    } else {
        news_text::set(text, format, p.text);
    }
    add_person_word(text, p, link_dressing_room_person);
    return 1;
}

// Mode 0 sets a headline; otherwise the story is written into a buffer, the manager's answer into
// another, and the two are joined at the end.
int get_player_outburst_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const int subtype = f[6], variant = f[7];
    // A private report needs both the marker in field 8 and a person in field 11. It affects the
    // headline and its link, not the body.
    const bool captain = f[5] != 0, private_report = f[8] != 0 && f[11] != -1;
    const auto p = person(f, 0, mode == 0 ? 5 : 1);
    if (mode == 0) {
        // The order decides: subtype 82 comes before the private report, and the private report
        // before the two public wordings.
        if (subtype == 82) news_text::set(text, "<%s - Player name (eg. Montresi)> blasts lack of service", p.text);
        else if (private_report) news_text::set(text, "Feedback from Assistant Manager");
        else if (variant == 0 || captain) news_text::set(text, "<%s - Player name (eg. Montresi)> disheartened", p.text);
        else news_text::set(text, "<%s - Player name (eg. Montresi)>{s} blast at club", none, p.text);
        // The private report's headline doesn't name the player, so there is no word to link.
        if (!private_report) add_person_word(text, p, link_person);
        return 1;
    }
    const CLUB* club = news_text::club(f[4]);
    const NAME club_name = news_text::club_long(club);
    // When field 15 is set, the media type sits twelve places further on, at 28 instead of 16.
    const int at = f[15] ? 16 + 11 + 1 : 16;
    char outlet[200] = {};
    outlet_words(f[at], club, outlet);
    char story[news_text::text_size] = {};
    if (subtype == 82) {
        if (variant == 0)
            format_message(story, sizeof story,
                           "{}<%s - Club Name (eg. Sheffield Wednesday)>{s} <%s - Player Name (eg. Aldo Montresi)> has told {an}<%s - media type eg Italian paper>{} that the lack of service provided to him as a front man is undermining his performances on the pitch.",
                           club_name.grammar, club_name.grammar, none, none, club_name.text, p.text, outlet);
        else
            format_message(story, sizeof story,
                           "According to {an}<%s - media type eg Italian paper>{}, {}<%s - Club Name (eg. Sheffield Wednesday)>{s} <%s - Player Name 1(eg. Montresi)> has blamed his lack of goalscoring opportunities during recent matches on his team-mates.\n\n<%s - Player Name 2(eg. Montresi)> revealed that he would have to reconsider his future if the team did not begin to play to his strengths.",
                           none, none, club_name.grammar, club_name.grammar, outlet, club_name.text, p.text, p.text);
    } else if (variant == 0) {
        // The captain's and the ordinary wording have the same braces and marks in the same order,
        // so one argument list serves both.
        format_message(story, sizeof story,
                       captain ? "{}<%s - Club Name (eg. Sheffield Wednesday)>{} captain <%s - Player Name (eg. Aldo Montresi)> has told {an}<%s - media type eg English magazine>{} that he believes his club needs to invest in better players as soon as possible."
                               : "{}<%s - Club Name (eg. Sheffield Wednesday)>{s} <%s - Player Name (eg. Aldo Montresi)> has told {an}<%s - media type eg Italian paper>{} that he believes his club needs to invest in better players as soon as possible.",
                       club_name.grammar, club_name.grammar, none, none, club_name.text, p.text, outlet);
    } else {
        // Here the outlet stands before the club, so its two neutral grammar values and its string
        // come first, the reverse of the variant above.
        format_message(story, sizeof story,
                       captain ? "According to {an}<%s - media type eg Italian paper>{}, {}<%s - Club Name (eg. Sheffield Wednesday)>{} captain <%s - Player Name (eg. Montresi)> is reported to be unhappy with the performance of his team-mates in recent matches."
                               : "According to {an}<%s - media type eg Italian paper>{}, {}<%s - Club Name (eg. Sheffield Wednesday)>{s} <%s - Player Name (eg. Montresi)> is reported to be unhappy with the performance of his team-mates in recent matches.",
                       none, none, club_name.grammar, club_name.grammar, outlet, club_name.text, p.text);
    }
    const STAFF* reader = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    // The closing sentence addresses the reader as "you" if he manages the club in field 4, and
    // otherwise speaks of "his manager".
    const bool own = reader && reader->club == f[4];
    const char* answer = "";
    // Values other than 1 and 2 leave the answer empty, so no closing sentence is formatted.
    if (f[10] == 1) answer = own ? "You have indicated to the press that the player may have a point." : "His manager has indicated that the player may have a point.";
    else if (f[10] == 2)
        answer = own ? "You have indicated that the player's outburst will be dealt with internally by the club."
                     : "His manager indicated that this matter will be dealt with internally by the club.";
    char answer_text[400] = {};
    if (answer[0]) format_message(answer_text, sizeof answer_text, answer, "");
    // The finished paragraphs go in as arguments, not as the format, so a percent sign inside a
    // name isn't read as a mark.
    news_text::set(text, "%s\n\n%s", story, answer_text);
    add_person_word(text, p, link_person);
    if (club_name.text[0]) text.add_hot_word(club_name.text, link_club, f[4]);
    return 1;
}
