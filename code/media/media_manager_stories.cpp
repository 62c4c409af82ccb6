// Stories whose subject is a club's manager: his quarrels with the football association over bans (news 6030)
// and a trophy celebrated by the fans or the board (news 46), with their words.
#include <cstdio>
#include <cstring>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "code/database/game_state.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/place_records.h"
#include "code/media/media.h"
#include "code/media/media_compose.h"
#include "code/media/media_internal.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_story_names.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/finance.h"
#include "code/services/media.h"
#include "code/services/press_board.h"
#include "code/services/service_slot.h"

using namespace press;

namespace {

using news_text::FIELDS;
using news_text::NAME;
using story_text::add_person_word;
using story_text::PERSON_NAME_TEXT;

// A board's confidence in the manager, 5,000 without a record.
int board_confidence(const CLUB& c)
{
    std::int16_t values[3] = {};
    std::uint16_t aims = 0;
    // The fallback of 5,000 lies between the marks the trophy story tests: below the 5,250 that
    // makes the headline "delighted", and above the 4,749 at which the board hints at the
    // manager's job.
    if (!service<PRESS_BOARD_CALLS>().get_confidence(c, values, aims)) return 5000;
    return values[press_board_confidence];
}

}  // namespace

// Stores the quarrel as numbers for get_ban_complaint_text to turn into words: 0 the club, 1 to 4
// the manager, 5 the kind, 6 to 9 the player, 10 and 11 the length of the ban, 12 the nation and
// 13 the touchline ban. Both methods must agree on these positions.
void MEDIA::generate_ban_complaint_story(const CLUB& c, const STAFF* player, int kind, int ban_matches, int ban_days,
                                         int touchline)
{
    const STAFF* manager = manager_of(c);
    // Kinds 0 and 1 speak of the banned player; the manager's own quarrels (2 to 5) need none.
    if (!database_tables().nations.get(c.nation) || !manager || (!player && kind <= 1)) return;
    NEWS_ITEM item(news_ban_complaint, 0);
    item.set_field(0, c.id);
    set_person_fields(item, 1, manager);
    item.set_field(5, kind);
    // Without a player these four fields become -1, which the text method recognises by testing
    // field 6.
    set_person_fields(item, 6, player);
    // The narrowing keeps -1 as -1 and also turns a byte-sized 255 into -1. The text method takes
    // -1 here to mean that the ban is counted in days, so the marker must survive this step.
    item.set_field(10, static_cast<std::int8_t>(ban_matches));
    item.set_field(11, static_cast<std::int16_t>(ban_days));
    item.set_field(12, c.nation);
    item.set_field(13, touchline);
    NEWS* news = get_news();
    if (!news) return;
    // A club with a reputation of 4,751 or more makes news for the managers of its whole nation;
    // at 4,750 or less the story goes to the club's own manager. The nation was already found by
    // the guard at the top, so it is not tested again.
    if (c.reputation > 4750) news->send_to_nation_managers(&item, database_tables().nations.get(c.nation));
    else news->send_to_club_manager(&item, &c);
    // Reached after the story has been handed to the news store; without a store the method has
    // already returned and nothing is counted.
    ++tally_.ban_complaints;
}

// Picks the words by kind, then adds the links in a common tail, so a new kind needs a headline in
// the first switch and a body in the second. The default branches take kind 5 and any number
// outside 0 to 4.
int MEDIA::get_ban_complaint_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const CLUB* c = news_text::club(f[0]);
    const NAME club_long = news_text::club_long(c), club_short = news_text::club_short(c);
    const PERSON_NAME_TEXT manager = story_text::person(f, 1, 1), manager_short = story_text::person(f, 1, 5);
    // The player is optional for the manager's own quarrels. His name texts are filled in when
    // field 6 holds an id and otherwise keep their default state, which the kinds from 2 up don't
    // print.
    const bool has_player = f[6] >= 0;
    PERSON_NAME_TEXT player, player_short;
    if (has_player) {
        player = story_text::person(f, 6, 1);
        player_short = story_text::person(f, 6, 5);
    }
    const SLOT CL{club_long.text, club_long.grammar}, CS{club_short.text, club_short.grammar};
    const SLOT M{manager.text}, MS{manager_short.text}, P{player.text}, PS{player_short.text};
    char out[news_text::text_size] = {};
    const int kind = f[5];
    if (mode == 0) {
        switch (kind) {
        case 0: compose(out, sizeof out, "<%s - Manager Name (eg. Wexford)> defends <%s - Player Name (eg. Trellis)>", {MS, PS}); break;
        case 1: compose(out, sizeof out, "<%s - Manager Name (eg. Wexford)> clutching at straws", {MS}); break;
        case 2: compose(out, sizeof out, "<%s - Manager Name (eg. Wexford)> slams refereeing standards", {MS}); break;
        case 3: compose(out, sizeof out, "<%s - Manager Name (eg. Wexford)> attacks referee conspiracy", {MS}); break;
        case 4: compose(out, sizeof out, "FA losing patience with <%s - Manager Name (eg. Wexford)>", {MS}); break;
        default: compose(out, sizeof out, "FA fine {}<%s - Club Name (eg. Everton)>{} over manager outburst", {CS}); break;
        }
    } else {
        char length[32] = {};
        switch (kind) {
        case 0:
            // Slots are matched to placeholders by position, so the list must follow the sentence:
            // club, manager in full, player, then the manager's short name for the second
            // paragraph.
            compose(out, sizeof out, "{}<%s - Club Name (eg. Everton)>{} manager <%s - Manager Name (eg. Terry Wexford)> stood by <%s - Player Name (eg. Dennis Trellis)> today.\n\n<%s - Manager Name (eg. Wexford)> believes the ban was unjustly given and should be repealed at the coming disciplinary hearing.",
                    {CL, M, P, MS});
            break;
        case 1:
            // Chooses between games and days. Matches of 3 print "3 games"; matches of -1 with 14
            // days print "14 days". The slot lists are the same, but the number comes from field
            // 10 or field 11.
            if (f[10] != -1) {
                std::snprintf(length, sizeof length, "%d", f[10]);
                compose(out, sizeof out, "{}<%s - Club Name (eg. Everton)>{} manager <%s - Manager Name (eg. Terry Wexford)> went cap in hand to the football association yesterday, asking them to lift the ban on <%s - Player Name (eg. Dennis Trellis)>.\n\nThe club are performing poorly and losing him for <%s - number of games> games will not help {}<%s - Club Name (eg. Everton)>{}'s cause, with or without <%s - Player Name (eg. Dennis Trellis)>.",
                        {CL, M, P, {length}, CS, PS});
            } else {
                std::snprintf(length, sizeof length, "%d", f[11]);
                compose(out, sizeof out, "{}<%s - Club Name (eg. Everton)>{} manager <%s - Manager Name (eg. Terry Wexford)> went cap in hand to the football association yesterday, asking them to lift the ban on <%s - Player Name (eg. Dennis Trellis)>.\n\nThe club's poor league position is unlikely to improve if they lose him for <%s - number of days> days; {}<%s - Club Name (eg. Everton)>{} will miss <%s - Player Name (eg. Dennis Trellis)> badly.",
                        {CL, M, P, {length}, CS, PS});
            }
            break;
        case 2:
            compose(out, sizeof out, "Outspoken {}<%s - Club Name (eg. Everton)>{} manager <%s - Manager Name (eg. Terry Wexford)> again demanded justice for his players today.\n\n<%s - Manager Name (eg. Wexford)> has repeatedly attacked the standard of refereeing and petitioned the association to repeal bans on members of the {}<%s - Club Name (eg. Everton)>{} team.",
                    {CL, M, MS, CS});
            break;
        case 3:
            compose(out, sizeof out, "{}<%s - Club Name (eg. Everton)>{} manager <%s - Manager Name (eg. Terry Wexford)> again spoke out against a ban on one of his players.\n\nRefusing to blame his team's poor discipline, <%s - Manager Name (eg. Wexford)> spoke of a refereeing conspiracy against his side.",
                    {CL, M, MS});
            break;
        case 4:
            compose(out, sizeof out, "Sources at the football association are said to be losing patience with {}<%s - Club Name (eg. Everton)>{} manager <%s - Manager Name (eg. Terry Wexford)>.\n\n<%s - Manager Name (eg. Wexford)> blames his side's inept performances on refereeing and may be fined for bringing the game into disrepute.",
                    {CL, M, MS});
            break;
        default: {
            char fine[64] = {};
            const FINANCE_SERVICES& money = service<FINANCE_SERVICES>();
            // The amount in the sentence is a fixed 25,000, converted for display when the text is
            // built; the item carries no sum. The length of 50 passed to the formatter stays
            // within the 64 bytes of the buffer.
            money.format_money(fine, 50, money.get_display_amount(25000, 0), 6);
            // The touchline ban comes from field 13 and not from the ban lengths in 10 and 11,
            // which belong to the player's ban.
            std::snprintf(length, sizeof length, "%d", f[13]);
            compose(out, sizeof out, "The football association has fined {}<%s - Club Name (eg. Everton)>{} <%s - money> because of manager <%s - Manager Name (eg. Terry Wexford)>{s} comments on refereeing.\n\n<%s - Manager Name (eg. Wexford)> will also serve a touchline ban of <%s - number of games> matches.",
                    {CL, {fine}, M, MS, {length}});
            break;
        }
        }
    }
    text.set_text(out);
    int result = 1;
    if (club_long.text[0]) result = text.add_hot_word(club_long.text, link_club, f[0]);
    if (club_short.text[0]) result = text.add_hot_word(club_short.text, link_club, f[0]);
    // One loop serves both people because each name text carries its own person id. Unconfirmed or
    // blank names get no link, and the last link added sets the return value, which stays 1 if
    // there was none.
    for (const PERSON_NAME_TEXT* name : std::initializer_list<const PERSON_NAME_TEXT*>{&manager, &manager_short, &player, &player_short})
        if (name->confirmed && name->text[0]) result = text.add_hot_word(name->text, link_person, name->person);
    return result;
}

// Freezes the situation on the day of the win: confidence, days in charge, reputation and whether
// the trophy was the club's own league. The text method judges by these stored values, so a later
// change at the club doesn't alter the story.
void MEDIA::generate_trophy_celebration_story(const CLUB& c, const CLUB_COMP* comp, int kind)
{
    const STAFF* manager = manager_of(c);
    if (!manager || !comp || is_national_side(c)) return;
    const DATE joined = manager->club_joined;
    const int days = game_state().today.days_since(joined);
    // A manager needs at least 180 days at the club: 179 ends here, 180 goes on. This also means
    // that the "first season" wording further down covers 180 to 364 days.
    if (days <= 179) return;
    NEWS_ITEM item(news_trophy_celebration, 0);
    set_person_fields(item, 0, manager);
    item.set_field(4, c.id);
    item.set_field(5, comp->id);
    item.set_field(6, r(2));
    const int media_type = pick_club_media_type(c);
    item.set_field(7, media_type);
    item.set_field(8, service<PRESS_OUTLET_CALLS>().pick_pundit(c, media_type, c.nation));
    item.set_field(9, kind);
    item.set_field(10, board_confidence(c));
    // Compared with the division now and stored as a flag, because a later promotion or relegation
    // would make the same comparison give another answer.
    item.set_field(11, comp->id == c.division ? 1 : 0);
    item.set_field(12, days);
    item.set_field(13, c.reputation);
    if (NEWS* news = get_news()) news->send_to_club_manager(&item, &c);
    ++tally_.trophy_stories;
}

// The body is built in two parts: an opening sentence in one buffer and, if a condition is met, a
// second paragraph in another, joined at the end. The conditions are tried from the top and the
// first that holds wins, so their order is part of the result.
int MEDIA::get_trophy_celebration_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const CLUB* c = news_text::club(f[4]);
    const CLUB_COMP* comp = news_text::comp(f[5]);
    const NAME club_long = news_text::club_long(c), club_short = news_text::club_short(c);
    const NAME comp_short = news_text::comp_short(comp);
    const PERSON_NAME_TEXT manager = story_text::person(f, 0, 1);
    const SLOT CL{club_long.text, club_long.grammar}, CS{club_short.text, club_short.grammar}, K{comp_short.text, comp_short.grammar};
    const SLOT M{manager.text};
    const int kind = f[9], bc = f[10], days = f[12], rep = f[13];
    const bool league = f[11] == 1;
    // The competition's reputation is read from its record when the text is built, unlike the
    // stored club values. Without a competition it is 0, which fails the tests that ask for 11 or
    // more.
    const int s = comp ? static_cast<std::int16_t>(comp->reputation) : 0;
    char out[news_text::text_size] = {};
    if (mode == 0) {
        // Kind 1 gives the story to the fans and any other kind to the board. For the board, a
        // confidence of 5,250 reads "delighted" and 5,249 reads "pleased".
        if (kind == 1) compose(out, sizeof out, "{}<%s - Club Name (eg. Everton)>{} fans celebrate {}<%s - competition>{} win", {CS, K});
        else if (bc > 5249) compose(out, sizeof out, "{}<%s - Club Name (eg. Everton)>{} board delighted by {}<%s - competition>{} success", {CS, K});
        else compose(out, sizeof out, "{}<%s - Club Name (eg. Everton)>{} board pleased by {}<%s - competition>{} success", {CS, K});
    } else {
        // Starts empty and stays so when no condition below applies, in which case the join at the
        // end adds nothing.
        char more[1000] = {};
        if (kind == 1) {
            compose(out, sizeof out, league ? "{}<%s - Club Name (eg. Everton)>{} supporters sang the name of manager <%s - Manager Name (eg. Terry Wexford)> as their team clinched the {}<%s - competition>{} title."
                                             : "{}<%s - Club Name (eg. Everton)>{} supporters sang the name of manager <%s - Manager Name (eg. Terry Wexford)> as their team won the {}<%s - competition>{}.",
                    {CL, M, K});
            // With a competition reputation of 12 and a club reputation of 6,000, a confidence of
            // 8,500 gives "best manager they have ever had", 6,000 gives the line about respect,
            // and 7,500 falls through to "building a world-class team". With the club at 5,000,
            // that last confidence adds no paragraph.
            if (s >= 11 && rep <= 6749 && bc >= 8001)
                compose(more, sizeof more, "\n\nA spokesperson for the supporters said <%s - Manager Name (eg. Terry Wexford)> is the best manager they have ever had.", {M});
            else if (rep <= 7249 && bc <= 6749)
                compose(more, sizeof more, "\n\nThe fans universally stated their respect for <%s - Manager Name (eg. Terry Wexford)> and hope he can lead them to further success.", {M});
            else if (s >= 11 && rep >= 5251 && rep <= 7249)
                compose(more, sizeof more, "\n\nA spokesperson for the supporters said <%s - Manager Name (eg. Terry Wexford)> is building a world-class team.", {M});
        } else if (league) {
            compose(out, sizeof out, "The {}<%s - Club Name (eg. Everton)>{} board are pleased that the team were crowned champions of the {}<%s - competition>{}.", {CL, K});
            // A manager's first season comes before any comparison of reputations. The next test
            // sets the club against the competition: with a competition reputation of 12 the limit
            // is 6,000, so a club at 7,400 (5,900 after the deduction) counts as a remarkable feat
            // and one at 7,500 does not.
            if (days <= 364)
                compose(more, sizeof more, "\n\nBy achieving this in his first season, <%s - Manager Name (eg. Terry Wexford)> has proved himself one of the best managers at his level.", {M});
            else if (rep - 1500 < s * 500)
                compose(more, sizeof more, "\n\nThe board said it was a remarkable feat for the club and credited manager <%s - Manager Name (eg. Terry Wexford)>.", {M});
            else if (rep <= 7249 && bc >= 7251)
                compose(more, sizeof more, "\n\n<%s - Manager Name (eg. Terry Wexford)> has helped the team perform far beyond the level expected of them.", {M});
            else if (rep >= 7251 && bc <= 6749)
                format_message(more, sizeof more, "\n\nThey expect you to continue this success next season.");
        } else {
            // The opening and the first condition below split at the same point: 4,749 gives
            // "pleased" followed by the remark about the manager's job, 4,750 gives "delighted"
            // and moves on to the other conditions.
            compose(out, sizeof out, bc < 4750 ? "The {}<%s - Club Name (eg. Everton)>{} board are pleased by the club's success in the {}<%s - competition>{}."
                                               : "The {}<%s - Club Name (eg. Everton)>{} board are delighted with the {}<%s - competition>{} win.",
                    {CL, K});
            // The warning about the job outranks even a first season. Further down, the 5,249 test
            // must stay ahead of the 7,249 one, since a club at 5,000 meets both and would
            // otherwise miss the "almost impossible" line. A club at 6,000 with confidence 5,000,
            // a competition at 8 and 500 days in charge reaches the last condition, "bigger and
            // better things".
            if (bc <= 4749)
                format_message(more, sizeof more, "\n\nIn a private meeting with you they have indicated that this may ensure you hang onto your job for another season");
            else if (days <= 364)
                compose(more, sizeof more, "\n\nBy achieving this in his first season, <%s - Manager Name (eg. Terry Wexford)> has proved himself one of the best managers at his level.", {M});
            else if (rep - 1500 < s * 500)
                compose(more, sizeof more, "\n\nThey said it was a remarkable feat for the club and credited manager <%s - Manager Name (eg. Terry Wexford)>.", {M});
            else if (rep <= 5249 && bc >= 7251)
                compose(more, sizeof more, "\n\n<%s - Manager Name (eg. Terry Wexford)> achieved the almost impossible by claiming this trophy.", {M});
            else if (rep <= 7249 && bc >= 7251)
                compose(more, sizeof more, "\n\n<%s - Manager Name (eg. Terry Wexford)> has helped the team perform far beyond the level expected of them.", {M});
            else if (s >= 11 && rep >= 7251 && bc <= 6749)
                format_message(more, sizeof more, "\n\nThey expect you to continue this success next season.");
            else if (rep <= 7249 && bc <= 6749)
                compose(more, sizeof more, "\n\nThey expect <%s - Manager Name (eg. Terry Wexford)> to lead them to bigger and better things.", {M});
        }
        // Copies at most what still fits, leaving a byte for the terminator, so an overlong second
        // paragraph is cut short instead of running over the buffer.
        std::strncat(out, more, sizeof out - std::strlen(out) - 1);
    }
    text.set_text(out);
    int result = 1;
    // The long and short names are separate words leading to the same club, since the headline
    // uses the short form and the body the long one.
    if (club_long.text[0]) result = text.add_hot_word(club_long.text, link_club, f[4]);
    if (club_short.text[0]) result = text.add_hot_word(club_short.text, link_club, f[4]);
    // The manager's link needs a confirmed name, while the club and competition links need just a
    // name that is not empty.
    if (manager.confirmed && manager.text[0]) result = text.add_hot_word(manager.text, link_person, manager.person);
    if (comp_short.text[0]) result = text.add_hot_word(comp_short.text, link_competition, f[5]);
    return result;
}
