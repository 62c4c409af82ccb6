// The news of fines: the player's reaction (3014), the coach's report (5012) and the board's concern (6020),
// and the reason and level texts.
#include <cstdio>
#include <cstring>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/random.h"
#include "code/finance/discipline_people.h"
#include "code/finance/discipline_texts.h"
#include "code/finance/fine.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace discipline_people;
using namespace discipline_texts;

namespace {

// Indexed by the fine's reason, 0 to fine_reason_absent (5), so both text tables need an entry for
// each value in that order. Entry 5 repeats entry 0: an absentee punished without a better reason
// reads the same as no reason at all.
constexpr const char* list_texts[] = {"No Reason", "Unprofessional Behaviour", "Dismissal in prior match", "Violent Behaviour",
                                      "Poor performance", "No Reason"};
// The same reasons in lower case, because get_reaction_news_text drops them into the middle of a
// sentence after "for". A reason added to one table has to be added to the other at the same
// index.
constexpr const char* sentence_texts[] = {"no reason", "unprofessional behaviour", "dismissal in prior match",
                                          "violent behaviour", "poor performance", "no reason"};

// One row of the table below, which get_reaction_news_text searches from the top. Since the first
// match wins, the rows of a reason run from narrow conditions to wide ones, and a row moved up can
// hide those beneath it.
struct REACTION_LINE {
    // Only the last row uses -1. It takes the reasons with no rows of their own, 0 and 5, and
    // guarantees that the search finds something.
    int reason;         // -1 any
    // The inputs come from the saved item: effects from field 11, senior from field 7, first team
    // from field 12. "Senior" here therefore means the temperament, loyalty and reputation test
    // made in send_reaction_news, not age.
    char condition;     // 'E' effects, 's' not difficult senior, 'F' senior and first team, 'S' senior, 0 always
    // Both texts have a slot for the name only; the reason is written out in the wording itself
    // where it is mentioned.
    const char* warning;
    const char* fine;
};

// Reaction 2 (accepted), the first matching line applies.
constexpr REACTION_LINE accepted[] = {
    {1, 'E', "<%s - Staff Name (eg. Ross Kinnaird)> has acknowledged that his unprofessional behaviour is unacceptable and that he deserved a warning.\n\nHe has indicated a willingness to improve his behaviour in future.",
     "<%s - Staff Name (eg. Ross Kinnaird)> has acknowledged that his unprofessional behaviour is unacceptable and that he deserved his fine.\n\nHe has indicated a willingness to improve his behaviour in future."},
    {1, 's', "<%s - Staff Name (eg. Ross Kinnaird)> has accepted his warning about his unprofessional behaviour without comment.",
     "<%s - Staff Name (eg. Ross Kinnaird)> has accepted his fine without comment."},
    {1, 'F', "<%s - Staff Name (eg. Ross Kinnaird)> has grudgingly accepted his warning about his unprofessional behaviour.\n\nHe believes however that as a senior squad member he should be given special treatment by the manager.",
     "<%s - Staff Name (eg. Ross Kinnaird)> has accepted his fine without comment."},
    {1, 'S', "<%s - Staff Name (eg. Ross Kinnaird)> has grudgingly accepted his warning about his unprofessional behaviour without comment.",
     "<%s - Staff Name (eg. Ross Kinnaird)> has accepted his fine without comment."},
    {2, 'S', "<%s - Staff Name (eg. Ross Kinnaird)> has grudgingly accepted that he deserved an official warning for his dismissal.",
     "<%s - Staff Name (eg. Ross Kinnaird)> has accepted that he deserved the fine for his dismissal."},
    {2, 0, "<%s - Staff Name (eg. Ross Kinnaird)> has accepted that he deserved an official warning for his dismissal.",
     "<%s - Staff Name (eg. Ross Kinnaird)> has accepted that he deserved the fine for his dismissal."},
    {3, 'E', "<%s - Staff Name (eg. Ross Kinnaird)> has accepted that he deserved his warning about his violent conduct. He has indicated a willingness to control his temperament in future matches.",
     "<%s - Staff Name (eg. Ross Kinnaird)> has accepted that he deserved his fine for his violent conduct. He has indicated a willingness to control his temperament in future matches."},
    {3, 'S', "<%s - Staff Name (eg. Ross Kinnaird)> has grudgingly accepted that he deserved an official warning for his violent conduct. He has indicated however that he believes his agressive nature is an important part of his game.",
     "<%s - Staff Name (eg. Ross Kinnaird)> has grudgingly accepted that he deserved his fine for his violent conduct. He has indicated however that he believes his agressive nature is an important part of his game."},
    {3, 0, "<%s - Staff Name (eg. Ross Kinnaird)> has accepted his warning without comment.",
     "<%s - Staff Name (eg. Ross Kinnaird)> has accepted his fine for violent conduct without comment."},
    {4, 'E', "<%s - Staff Name (eg. Ross Kinnaird)> has apologised for his poor performance in his previous match and admits that he deserved his official warning. He has said that he will try to motivate himself more for future matches.",
     "<%s - Staff Name (eg. Ross Kinnaird)> has apologised for his poor performance in his previous match and admits that he deserved his fine. He has said that he will try to motivate himself more for future matches."},
    {4, 'S', "<%s - Staff Name (eg. Ross Kinnaird)> has admitted that his performance in the previous match was poor, however he feels even the best players can't always be on-form and this is just something that you should learn to accept.",
     "<%s - Staff Name (eg. Ross Kinnaird)> has accepted the fine for his poor performance without comment."},
    {4, 0, "<%s - Staff Name (eg. Ross Kinnaird)> has accepted his warning about his poor performance without comment.",
     "<%s - Staff Name (eg. Ross Kinnaird)> has accepted the fine for his poor performance without comment."},
    {-1, 0, "<%s - Staff Name (eg. Ross Kinnaird)> has accepted his warning without comment.",
     "<%s - Staff Name (eg. Ross Kinnaird)> has accepted his fine without comment."},
};

// Tests one row alone and knows nothing of the rows before it. 'S' is also true for a senior first
// team player, so 'F' has an effect only because its row stands ahead of the 'S' row.
bool matches(const REACTION_LINE& line, int reason, bool effects, bool senior, bool first_team)
{
    if (line.reason != -1 && line.reason != reason) return false;
    switch (line.condition) {
    case 'E': return effects;
    case 's': return !senior;
    case 'F': return senior && first_team;
    case 'S': return senior;
    default: return true;
    }
}

}  // namespace

// Static and free of state, so the news texts can call it with a reason read back from a saved
// item.
void FINE::get_reason_text(int reason, char* text, int length, bool sentence)
{
    // Without a usable buffer nothing is written, not even the terminator.
    if (!text || length <= 0) return;
    // Ended before the checks below, so a rejected call leaves an empty string and not the
    // buffer's old contents.
    text[0] = 0;
    // The range check keeps a bad reason from reading past the six table entries. A buffer of 49
    // gets an empty text even when the reason would fit.
    if (length < 50 || reason < 0 || reason > fine_reason_absent) return;
    format_message(text, static_cast<std::size_t>(length), sentence ? sentence_texts[reason] : list_texts[reason]);
}

// Turns a punishment level into its text; the weeks shown are one less than the level, since level
// 1 is the warning.
void FINE::get_level_text(int level, char* text, int length)
{
    if (!text || length <= 0) return;
    // Level 0 and negative levels also read as the warning, so the branches below never show zero
    // or fewer weeks.
    if (level <= 1) {
        format_message(text, static_cast<std::size_t>(length), "Official Warning");
    } else if (get_language() == LANGUAGE_SWEDISH) {
        // Swedish needs a different word form for one week and for several, so level 2 has its own
        // text and level 3 gives "2 veckors". \xF6 is the single-byte code of the letter o with
        // two dots; a hex escape runs on over hex digits, and here the "t" ends it.
        if (level == 2) std::snprintf(text, static_cast<std::size_t>(length), "1 veckas b\xF6ter");
        else std::snprintf(text, static_cast<std::size_t>(length), "%d veckors b\xF6ter", level - 1);
    } else {
        // Level 2 gives 1 week and level 3 gives 2.
        format_message(text, static_cast<std::size_t>(length), "<%d - Fine period> Week Fine", level - 1);
    }
}

// Stores everything the text will depend on as numbers in the item, so get_reaction_news_text
// works from the fields alone and later changes to the player or his contract don't alter the
// news. Reaction 0 is unfair, 1 is unrest among the players, and any other value is read as
// accepted.
void FINE::send_reaction_news(const STAFF& person, int reason, int reaction, int level, int effects)
{
    CLUB* club = club_of(person);
    const PLAYER* player = player_of(person);
    NEWS* news = get_news();
    // Drops the news silently when the person has no club or player data, or when no human manages
    // the club.
    if (!club || !player || !news || !NEWS::club_has_human_manager(club)) return;
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(person, *club);
    // Without a contract at this club the status is 0, which fails the status tests for fields 9
    // and 12.
    const int status = contract ? contract->get_squad_status() : 0;
    NEWS_ITEM item(3014);
    item.set_field(0, person.id);
    // The name takes the fields from 1 up to the reason in field 4; get_reaction_news_text reads
    // it back from the same start.
    set_name_fields(item, 1, person);
    item.set_field(4, reason);
    item.set_field(5, reaction);
    // Drawn once and stored, so the unrest text keeps its wording each time it is built.
    item.set_field(6, random_number(2));
    // All three limits must be met. Temperament 5 with professionalism 6 makes 11 and passes, if
    // loyalty is at most 5 and reputation at least 5251; a sum of 12, a loyalty of 6 or a
    // reputation of 5250 gives 0.
    item.set_field(7, temperament(person) + professionalism(person) < 12 && loyalty(person) < 6 && player->current_reputation > 5250);
    item.set_field(8, level == 1);
    // Selects the complaint that he is being forced out of the club.
    item.set_field(9, status == 7);
    item.set_field(10, service<TRANSFER_SERVICES>().is_transfer_arranged(person));
    item.set_field(11, effects);
    // Below 24 only status 2 counts, from 24 on status 1 does too: with status 1 a player of 23
    // stores 0 and one of 24 stores 1. It matters only to the 'F' row, and there only for a
    // warning, as the fine text equals that of the 'S' row.
    item.set_field(12, person.age < 24 ? status == 2 : (status == 1 || status == 2));
    news->send_to_club_manager(&item, club);
}

// Kind 1 is the board's first, milder advice; any other kind produces the text that threatens the
// manager's job.
void FINE::send_board_concern_news(const CLUB& club, int kind)
{
    NEWS_ITEM item(6020);
    item.set_field(0, kind);
    if (NEWS* news = get_news()) news->send_to_club_manager(&item, &club);
}

// Verdict 1 reports that the punishment helped, any other value that the player is struggling.
void FINE::send_coach_report_news(const STAFF& coach, const STAFF& player, int verdict)
{
    // The club is the coach's, so the report goes to the manager he works for now, even if the
    // player has since moved.
    CLUB* club = club_of(coach);
    // Coach and player must both pass the same checks, otherwise no report is sent.
    if (!player_of(coach) || !player_of(player) || coach.nation < 0 || player.nation < 0 || !club) return;
    NEWS_ITEM item(5012);
    item.set_field(0, coach.id);
    set_name_fields(item, 1, coach);
    // The player repeats the coach's layout four fields on: id in 4, name from 5, leaving 8 for
    // the verdict.
    item.set_field(4, player.id);
    set_name_fields(item, 5, player);
    item.set_field(8, verdict);
    // The text tells apart only 0, 1 and the rest, so the third wording covers all the remaining
    // draws.
    item.set_field(9, random_number(5));
    if (NEWS* news = get_news()) news->send_to_club_manager(&item, club);
}

// Mode 0 builds the headline and any other mode the full text. The field numbers must stay in step
// with send_reaction_news.
int FINE::get_reaction_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const int reaction = item.get_field(5);
    const bool warning = item.get_field(8) == 1;
    const ITEM_NAME name = name_from_fields(item, 0, 1, 1);
    if (mode == 0) {
        const char* format = reaction == 0 ? (warning ? "<%s - Staff Name (eg. Ross Kinnaird)> feels warning was harsh"
                                                      : "<%s - Staff Name (eg. Ross Kinnaird)> feels fine was unfair")
                           : reaction == 1 ? (warning ? "Players protest over <%s - Staff Name (eg. Ross Kinnaird)>{s} warning"
                                                      : "Players protest over <%s - Staff Name (eg. Ross Kinnaird)>{s} fine")
                                           : (warning ? "<%s - Staff Name (eg. Ross Kinnaird)> accepts his warning"
                                                      : "<%s - Staff Name (eg. Ross Kinnaird)> accepts his fine");
        const int result = say(text, format, GRAMMAR_UNKNOWN, name.text);
        add_person_link(text, item, 0, 1, name.text);
        return result;
    }
    // Must hold at least 50 characters, or get_reason_text would leave the reason blank.
    char why[64] = {};
    get_reason_text(item.get_field(4), why, sizeof why, true);
    // Every branch below sets it; for an accepted punishment the table's closing row, which
    // matches anything, makes sure of that.
    const char* format = nullptr;
    if (reaction == 0) {
        // The complaints are ranked: leaving the club comes before being forced out, and that
        // before the difficult player's protest. A player with fields 10 and 9 both set blames
        // only his departure.
        if (item.get_field(10))
            format = warning ? "<%s - Staff Name (eg. Ross Kinnaird)> is shocked that you issued him with an official warning for <%s - fine reason (eg. Unprofessional Behaviour)>.\n\nHe believes that you are victimising him because he is leaving the club."
                             : "<%s - Staff Name (eg. Ross Kinnaird)> is shocked that you have fined him for <%s - fine reason (eg. Unprofessional Behaviour)>. He believes that this fine is totally undeserved and feels that you are victimising him because he is leaving the club in the near future.";
        else if (item.get_field(9))
            format = warning ? "<%s - Staff Name (eg. Ross Kinnaird)> is shocked that you issued him with an official warning for <%s - fine reason (eg. Unprofessional Behaviour)>.\n\nHe believes that you are trying to force him out of the club."
                             : "<%s - Staff Name (eg. Ross Kinnaird)> is shocked that you have fined him for <%s - fine reason (eg. Unprofessional Behaviour)>. He believes that this fine is totally undeserved and feels you are trying to force him out of the club.";
        else if (item.get_field(7))
            format = warning ? "<%s - Staff Name (eg. Ross Kinnaird)> is shocked that you issued him with an official warning for <%s - fine reason (eg. Unprofessional Behaviour)>.\n\nHe believes that this action was totally undeserved."
                             : "<%s - Staff Name (eg. Ross Kinnaird)> is shocked that you have fined him for <%s - fine reason (eg. Unprofessional Behaviour)>. He believes that this fine is totally undeserved and warns you that if this treatment continues he may find it difficult to motivate himself during matches.";
        else
            format = warning ? "<%s - Staff Name (eg. Ross Kinnaird)> feels your official warning for <%s - fine reason (eg. Unprofessional Behaviour)> was unfair."
                             : "<%s - Staff Name (eg. Ross Kinnaird)> feels that his fine for <%s - fine reason (eg. Unprofessional Behaviour)> was unfair.";
    } else if (reaction == 1) {
        if (item.get_field(6) == 1)
            format = warning ? "Several team members have commented that they feel that the official warning given to <%s - Staff Name (eg. Ross Kinnaird)>{} for <%s - fine reason (eg. Unprofessional Behaviour)> was unfair."
                             : "Several team members have commented that they feel that the fine placed on <%s - Staff Name (eg. Ross Kinnaird)>{} for <%s - fine reason (eg. Unprofessional Behaviour)> was unfair.";
        else
            format = warning ? "The official warning you gave <%s - Staff Name (eg. Ross Kinnaird)> for <%s - fine reason (eg. Unprofessional Behaviour)> appears to have caused some unrest amongst his fellow players."
                             : "The fine you imposed on <%s - Staff Name (eg. Ross Kinnaird)> for <%s - fine reason (eg. Unprofessional Behaviour)> appears to have caused some unrest amongst his fellow players.";
    } else {
        const int reason = item.get_field(4);
        // With reason 1, no effects, senior and first team set, the 'E' and 's' rows fail and 'F'
        // matches, so 'S' is never reached. A warning then gives the demand for special treatment,
        // a fine the plain acceptance.
        for (const REACTION_LINE& line : accepted)
            if (matches(line, reason, item.get_field(11) != 0, item.get_field(7) != 0, item.get_field(12) != 0)) {
                format = warning ? line.warning : line.fine;
                break;
            }
    }
    // One call serves all three reactions. The unfair and unrest formats use the name and then the
    // reason, so a new format must keep that order; the accepted ones use just the name.
    const int result = say(text, format, GRAMMAR_UNKNOWN, name.text, why);
    add_person_link(text, item, 0, 1, name.text);
    return result;
}

int FINE::get_board_concern_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    if (mode == 0) return say(text, "The board make concerns known", GRAMMAR_UNKNOWN);
    return item.get_field(0) == 1
               ? say(text, "The board are concerned that your frequent fining of players will damage the squads morale. We recommend you take a more lenient stance when reviewing players actions.", GRAMMAR_UNKNOWN)
               : say(text, "The board are upset that you haven't heeded their warning about your excessive fining of players. If you continue to disregard our feelings on this matter we may be forced to look for a new manager.", GRAMMAR_UNKNOWN);
}

// Every format here names the coach first and the player second, matching the order of the
// arguments given to say.
int FINE::get_coach_report_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const int verdict = item.get_field(8);
    if (mode == 0) {
        // The headline asks for the names in another form (5) than the full text does (1), so they
        // are read separately for each.
        const ITEM_NAME coach = name_from_fields(item, 0, 1, 5);
        const ITEM_NAME player = name_from_fields(item, 4, 5, 5);
        const int result = say(text, verdict == 1 ? "<%s - Player Name (eg. Tarbet)> pleased by <%s - Player (eg. Mellis)>{s} reaction"
                                                  : "<%s - Player Name (eg. Tarbet)> thinks <%s - Player (eg. Mellis)> can't handle the pressure",
                               GRAMMAR_UNKNOWN, coach.text, player.text);
        // The headline links the player alone, though it names both men; the full text links both.
        add_person_link(text, item, 4, 5, player.text);
        return result;
    }
    const ITEM_NAME coach = name_from_fields(item, 0, 1, 1);
    const ITEM_NAME player = name_from_fields(item, 4, 5, 1);
    const int flavour = item.get_field(9);
    // The verdict is tested before the flavour, so an unfavourable report has a single wording
    // whatever number was drawn.
    const char* format =
        verdict != 1 ? "<%s - Coach Name (eg. Colin Tarbet)> has indicated to you that he thinks <%s - Player (ie. Gavin Mellis)> is having trouble handling the pressure of first team football at the club."
        : flavour == 0 ? "<%s - Coach Name (eg. Colin Tarbet)> has indicated to you that he believes your disciplinary measures have helped to motivate <%s - Player (ie. Gavin Mellis)>."
        : flavour == 1 ? "<%s - Coach Name (eg. Colin Tarbet)> has indicated to you that he believes your disciplinary measures have had the right effect on <%s - Player (ie. Gavin Mellis)>.\n\nThe player was the first one into training this morning."
                       : "<%s - Coach Name (eg. Colin Tarbet)> has indicated to you that he believes your disciplinary measures have helped to focus <%s - Player (ie. Gavin Mellis)> on the areas of his game where he needs to improve. He now also appears to be more determined in his approach towards training";
    const int result = say(text, format, GRAMMAR_UNKNOWN, coach.text, player.text);
    add_person_link(text, item, 0, 1, coach.text);
    add_person_link(text, item, 4, 5, player.text);
    return result;
}
