// The texts of the press quotes, the association's fines, the transfer-system change and insurance payouts.
#include <cstdio>
#include <string>

#include "base/comp_text.h"
#include "code/database/names/adjectives.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/news/news_item.h"
#include "code/news/news_stories.h"
#include "code/news/news_story_names.h"
#include "code/news/news_text.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"

namespace {

using news_text::FIELDS;
using news_text::NAME;
using story_text::add_person_word;
using story_text::person;

// Grammar value for words that carry no attribute of their own here: people's names, an award
// whose record is not found and a nation that is missing.
constexpr int none = GRAMMAR_UNKNOWN;

// The paper's words for a story type: paper 1 the local one, 2 the national one.
void paper_word(std::int32_t type, int paper, char (&out)[100])
{
    // Paper 1 gives the local wording; whatever else is stored, not just 2, gives the national
    // one. The parameter is a reference to an array of exactly 100 chars, so sizeof out below is
    // the size of the caller's buffer.
    const bool local = paper == 1;
    const char* format = nullptr;
    // The wording depends on where the story puts it. The thanks story supplies "the" and "press"
    // itself and takes the bare word, as in "has told the local press". The ecstatic story opens
    // its sentence with the paper, so it needs the capital of "A local newspaper". The other types
    // use it in mid-sentence and take a small letter.
    if (type == news_player_thanks_boss)
        format = local ? "local<%s - COMMENT: local newspaper>" : "national<%s - COMMENT: national newspaper>";
    else if (type == news_player_ecstatic)
        format = local ? "A local newspaper<%s - COMMENT: A local newspaper>" : "A national newspaper<%s - COMMENT: A national newspaper>";
    else
        format = local ? "a local newspaper<%s - COMMENT: A local newspaper>" : "a national newspaper<%s - COMMENT: A national newspaper>";
    // Each of the formats has a %s inside its note, so an argument has to be passed although the
    // paper has no value to insert.
    format_message(out, sizeof out, format, "");
}

// The four press quotes share their headline form: the player's short name first.
void press_headline(const FIELDS& f, const char* format, COMP_TEXT& text)
{
    // Headlines ask for the name in form 5, the bodies below in form 1. The text is set first and
    // the link words are added afterwards, an order that the other stories with links keep too.
    const auto p = person(f, 0, 5);
    news_text::set(text, format, p.text);
    add_person_word(text, p, link_dressing_room_person);
}

std::string money_text(std::int32_t amount)
{
    // The stored amount goes through get_display_amount before it is formatted. The result is
    // returned as a string because the buffer ends with the call; callers keep it in a named
    // variable so that its c_str() stays valid while the text is set.
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    char buffer[100] = {};
    finance.format_money(buffer, sizeof buffer, finance.get_display_amount(amount, 0), 6);
    return buffer;
}

}  // namespace

// Mode 0 writes the headline and any other mode the body, as in the stories that follow. The
// player is read from field 0, the paper from field 5 and the manager from field 6.
int get_player_thanks_boss_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        press_headline(f, "<%s - Player Name (eg. Tolland)> thanks boss", text);
        return 1;
    }
    const auto p = person(f, 0, 1);
    const auto m = person(f, 6, 1);
    char paper[100];
    paper_word(news_player_thanks_boss, f[5], paper);
    // The grammar values come first, one for each {} mark in order, and then the texts, one for
    // each %s in order. Here four marks take none, 0, 0, none (player, both sides of the paper,
    // manager) and three texts follow. Changing the sentence means changing both groups to match.
    news_text::set(text, "<%s - Player Name (eg. Colm Tolland)>{} has told the {}<%s - Paper type (either national or local)>{} press that he believes his wonderful form this season is due to the effect <%s - Manager Name (eg. Rufus Tolland)>{} has had on his career.",
                   none, 0, 0, none, p.text, paper, m.text);
    add_person_word(text, p, link_dressing_room_person);
    return 1;
}

// Field 4 is the player's club, field 10 the club it beat, field 5 the paper and field 11 the
// number of matches without a win. The body names the player's club twice, first by its long name
// and then by its short one.
int get_player_ecstatic_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        press_headline(f, "<%s - Player Name (eg. Tolland)> ecstatic at turn of fortune", text);
        return 1;
    }
    const auto p = person(f, 0, 1);
    const CLUB* club = news_text::club(f[4]);
    const CLUB* beaten = news_text::club(f[10]);
    const NAME long_name = news_text::club_long(club);
    const NAME short_name = news_text::club_short(club);
    const NAME opponent = news_text::club_short(beaten);
    char paper[100];
    paper_word(news_player_ecstatic, f[5], paper);
    char count[16];
    // The format takes its values as text, so the number is written out first. Sixteen bytes are
    // enough for any 32-bit value: "-2147483648" needs 11 and a terminator.
    std::snprintf(count, sizeof count, "%d", static_cast<int>(f[11]));
    news_text::set(text, "<%s - Paper type (either national or local)> has reported that {}<%s - Club Name 1 (eg. West Ham)>{s} <%s - Player Name (eg. Colm Tolland)> was ecstatic at the change of fortunes for his club.\n\n{}<%s - Club Name 2 (eg. West Ham)>{} hadn't won in <%s - Number of Matches (eg. 4)> matches before their recent victory over {}<%s - Club Name (eg. Manchester United)>{}.",
                   long_name.grammar, long_name.grammar, short_name.grammar, short_name.grammar, opponent.grammar,
                   opponent.grammar, paper, long_name.text, p.text, short_name.text, count, opponent.text);
    add_person_word(text, p, link_dressing_room_person);
    // Both forms of the club's name occur in the body, so both become links to the same club. A
    // name that came back empty is skipped, so that no link is made for an empty word.
    if (short_name.text[0]) text.add_hot_word(short_name.text, link_club, f[4]);
    if (long_name.text[0]) text.add_hot_word(long_name.text, link_club, f[4]);
    const NAME opponent_long = news_text::club_long(beaten);
    if (opponent_long.text[0]) text.add_hot_word(opponent_long.text, link_club, f[10]);
    return 1;
}

// Field 10 picks between two bodies: 1 is the player called up into the first team, any other
// value the player who has had his chance there. Fields 0, 4 and 5 give the player, club and paper
// for both.
int get_player_pleased_with_chance_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        press_headline(f, "<%s - Player Name (eg. Tolland)> pleased to have his chance", text);
        return 1;
    }
    const auto p = person(f, 0, 1);
    const CLUB* club = news_text::club(f[4]);
    const NAME long_name = news_text::club_long(club);
    const NAME short_name = news_text::club_short(club);
    char paper[100];
    paper_word(news_player_pleased_with_chance, f[5], paper);
    // The manager in field 6 is looked up in this branch alone, as the other body does not mention
    // him. That other body repeats the club by its short name and so needs four grammar values
    // where this one needs two.
    if (f[10] == 1) {
        const auto m = person(f, 6, 1);
        news_text::set(text, "{}<%s - Club Name (eg. Brighton)>{s} <%s - Player Name (eg. Nico Barrett)> has told <%s - Paper type (eg. local paper> he is delighted that manager <%s - Manager Name (eg. Rufus Tolland)> has shown faith in him by calling him up into the first team.\n\nHe hopes that he can repay this faith during the season.",
                       long_name.grammar, long_name.grammar, long_name.text, p.text, paper, m.text);
    } else {
        news_text::set(text, "{}<%s - Club Name 1 (eg. Brighton)>{s} <%s - Player Name (eg. Nico Barrett)> has told <%s - Paper type (eg. local paper> the he really enjoyed his chance in the first team.\n\nHe is also quoted as saying that it was a true honour to play for a club of {}<%s - Club Name 2 (eg. Brighton)>{s} stature.",
                       long_name.grammar, long_name.grammar, short_name.grammar, short_name.grammar, long_name.text, p.text,
                       paper, short_name.text);
    }
    add_person_word(text, p, link_dressing_room_person);
    if (short_name.text[0]) text.add_hot_word(short_name.text, link_club, f[4]);
    if (long_name.text[0]) text.add_hot_word(long_name.text, link_club, f[4]);
    return 1;
}

// Field 10 is the index of the award in the staff competition table, field 6 the manager who is
// praised and field 4 the club. The paper is placed in mid-sentence, so paper_word gives it a
// small letter.
int get_player_praises_manager_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        press_headline(f, "<%s - Player Name (eg. Tolland)> acknowledges his manager's contribution", text);
        return 1;
    }
    const auto p = person(f, 0, 1);
    const auto m = person(f, 6, 1);
    const NAME long_name = news_text::club_long(news_text::club(f[4]));
    char paper[100];
    paper_word(news_player_praises_manager, f[5], paper);
    // If the table has no record for the index, the award stays an empty string with the grammar
    // value none, and the body is still written. A name longer than 63 characters is cut to fit.
    char award[64] = {};
    int award_grammar = none;
    if (const STAFF_COMP* record = database_tables().staff_comps.get(f[10])) {
        std::snprintf(award, sizeof award, "%s", record->name);
        award_grammar = record->name_attribute;
    }
    news_text::set(text, "{}<%s - Club Name (eg. Brighton)>{s} <%s - Player Name (eg. Nico Barrett)> has indicated in {}<%s - Paper Name (eg. The Sunday Chronicle)>{} that his manager <%s - Manager Name (eg. Rufus Tolland)> was a key reason for the consistent form that recently won him the {}<%s - Award Name (eg. Player of the Year)>{} award.",
                   long_name.grammar, long_name.grammar, 0, 0, award_grammar, award_grammar, long_name.text, p.text, paper,
                   m.text, award);
    add_person_word(text, p, link_dressing_room_person);
    if (long_name.text[0]) text.add_hot_word(long_name.text, link_club, f[4]);
    return 1;
}

// Field 0 is the fined club, field 5 the nation whose association imposes the fine, field 7 the
// amount, and field 6 selects the body text. The club and nation are resolved before the mode is
// tested because both the headline and the body use them.
int get_fa_fine_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const CLUB* club = news_text::club(f[0]);
    const NATION* nation = news_text::nation(f[5]);
    const NAME long_name = news_text::club_long(club);
    const NAME short_name = news_text::club_short(club);
    const int nation_grammar = nation ? nation->name_attribute : none;
    if (mode == 0) {
        // The headline takes the nationality as stored in the nation record, while the body below
        // asks get_nationality_adjective for it. Without a nation either buffer stays empty and
        // the grammar value is none.
        char stored[32] = {};
        if (nation) std::snprintf(stored, sizeof stored, "%s", nation->nationality);
        news_text::set(text, "{}<%s - Nation Nationality (eg. English)>{} FA impose fine on {}<%s - Club Name (eg. Brighton)>{}",
                       nation_grammar, nation_grammar, short_name.grammar, short_name.grammar, stored, short_name.text);
        if (long_name.text[0]) text.add_hot_word(long_name.text, link_club, f[0]);
        return 1;
    }
    char nationality[120] = {};
    if (nation) get_nationality_adjective(nation, nationality, sizeof nationality, 9);
    const std::string amount = money_text(f[7]);
    // A nonzero field 6 speaks of continuing problems, zero of a poor record this season. The
    // pound sign is written as \xA3 and the literal is split after it, because a hex escape takes
    // in all hex digits that follow: unsplit, the 120 would become part of the escape.
    if (f[6] != 0)
        news_text::set(text, "{}<%s - Club Name 1 (eg. Brighton)>{} have been fined <%s - Fine Amount (eg. \xA3" "120,000)> by the {}<%s - Nationality (eg. English)>{} Football Association because of their continuing disciplinary problems.\n\nThey hope that this fine will encourage {}<%s - Club Name 2 (eg. Brighton)>{} to rectify this problem.",
                       long_name.grammar, long_name.grammar, nation_grammar, nation_grammar, short_name.grammar,
                       short_name.grammar, long_name.text, amount.c_str(), nationality, short_name.text);
    else
        news_text::set(text, "The {}<%s - Nationality (eg. English)>{} Football Association have fined {}<%s - Club Name 1 (eg. Brighton)>{} <%s - Fine Amount (eg. \xA3" "120,000)> because of their poor disciplinary record this season.\n\nThey hope that this fine will encourage {}<%s - Club Name 2 (eg. Brighton)>{} to rectify this problem.",
                       nation_grammar, nation_grammar, long_name.grammar, long_name.grammar, short_name.grammar,
                       short_name.grammar, nationality, long_name.text, amount.c_str(), short_name.text);
    if (short_name.text[0]) text.add_hot_word(short_name.text, link_club, f[0]);
    if (long_name.text[0]) text.add_hot_word(long_name.text, link_club, f[0]);
    return 1;
}

// Field 0 equal to 1 is the announcement itself; any other value is the story of clubs hurrying to
// renew contracts. With two modes this gives four fixed texts, none of which names a person or
// club, so no links are added.
int get_transfer_system_change_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const bool announcement = item.get_field(0) == 1;
    const char* format = nullptr;
    if (mode == 0)
        format = announcement ? "FIFA announce transfer system change" : "Clubs desperate to renew contracts";
    else if (announcement)
        format = "FIFA have announced that due to legal difficulties with the existing transfer regulations within the European Union the existing transfer system has been modified.\n\nFIFA believe that these changes will result in an improved and fairer transfer system for both players and clubs.";
    else
        format = "Several media sources are reporting news of feverish contract negotiations at professional clubs across the globe.\n\nClubs are trying to persuade their star players to sign new deals before the new transfer system is in place.\n\nThose players who do so will be unable to leave the club under the new regulations until their contract has expired.";
    char buffer[5000];
    // The chosen text is itself the format and no arguments follow it, so a percent sign added to
    // one of these texts would be read as the start of a placeholder.
    format_message(buffer, sizeof buffer, format);
    // Unlike the other stories, which return 1, this one passes on the result of set_text.
    return text.set_text(buffer);
}

// Field 0 gives the player, field 4 the amount and field 5 the club that is paid. The headline
// does not go through press_headline, because it starts with the club and links the player through
// link_person.
int get_insurance_payout_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const NAME short_name = news_text::club_short(news_text::club(f[5]));
    // The same grammar value is passed twice, once for the mark on either side of the club's name.
    const int g = short_name.grammar;
    if (mode == 0) {
        const auto p = person(f, 0, 5);
        news_text::set(text, "{}<%s - Club Name Short (eg. Arsenal)>{} compensated for loss of <%s - Player Name Short (eg. Fenn)>", g, g,
                       short_name.text, p.text);
        add_person_word(text, p, link_person);
        return 1;
    }
    const auto p = person(f, 0, 1);
    const std::string amount = money_text(f[4]);
    news_text::set(text, "{}<%s - Club Name Short (eg. Liverpool)>{} have received an insurance payout of <%s - Cash Amount (eg. \xA3" "20,000,000)> due to the premature retirement of <%s - Player Name Short (eg. Dario Fenn)>{} due to injury.",
                   g, g, none, short_name.text, amount.c_str(), p.text);
    add_person_word(text, p, link_person);
    // A negative index means there is no club to link to, so the long name is not looked up.
    if (f[5] >= 0) {
        const NAME long_name = news_text::club_long(news_text::club(f[5]));
        if (long_name.text[0]) text.add_hot_word(long_name.text, link_club, f[5]);
    }
    return 1;
}
