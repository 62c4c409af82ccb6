// The texts of a player's word after his manager's answer (mode 0 headline, 1 text): thanks (3034), apology
// (3035), the demand for public support (3023) and the retort in the press (3036).
#include "base/comp_text.h"
#include "code/media/media.h"
#include "code/media/media_texts.h"
#include "code/news/news_item.h"
#include "code/news/news_story_names.h"
#include "code/news/news_text.h"

namespace {

using news_text::FIELDS;
using news_text::NAME;
using story_text::add_person_word;
using story_text::person;

// Words four kinds of news item, as a headline or a full text, from the numbers stored in them.
// Each public function takes the fields, looks up the player and, where the sentence needs them,
// the club, manager or assistant, then picks a format by reason, variant or tone. news_text::set
// takes one grammar code for each brace marker, in order, and after them the strings for the %s
// places. The names are then added as hot words. Field positions have to match those the
// generators write. The constant none is the code passed for a marker beside a person's name.
constexpr int none = GRAMMAR_UNKNOWN;

bool one_of(int value, std::initializer_list<int> values)
{
    for (const int v : values)
        if (v == value) return true;
    return false;
}

void add_club_word(COMP_TEXT& text, const NAME& club, std::int32_t id)
{
    // An empty name gets no link, since the text then holds no word to attach it to.
    if (club.text[0]) text.add_hot_word(club.text, link_club, id);
}

// A thanks text that names the player only.
const char* plain_thanks(int s, int v)
{
    // Every sentence returned here has a single %s and no brace marker, because the caller passes
    // the player's name alone. A sentence that also names a club, manager or assistant belongs in
    // a branch of get_player_thanks_news_text. The two constants are shared by several reasons,
    // and this one also answers reasons that have neither a case nor a place in the range under
    // default.
    constexpr const char* support =
        "In a private meeting <%s - Player Name (eg. Dennis Trellis)> thanked you for your words of support during the last few days.";
    constexpr const char* acknowledged =
        "In a private meeting <%s - Player Name (eg. Dennis Trellis)> acknowledged your support during the last few days.";
    switch (s) {
    case 12:
    case 18:
    case 34: return acknowledged;
    // Only variant 0 arrives here, since the caller words the others itself with the club's name.
    case 2: return "<%s - Player name (eg. Sam Trellis)> has told the press that your willingness to stick by him as he adjusts to life at the club will be rewarded.";
    case 3:
        return "In a private meeting <%s - Player Name (eg. Dennis Trellis)> thanked you for your words of support during the last few days.\n\nHe is looking forward to playing an active part in the team again in the near future.";
    case 4:
        // Variant 1 does not get this far, as the caller words it with the manager's name. So 0
        // takes the first sentence and 2 the second.
        if (v == 0) return "<%s - Player Name (eg. Carl Denby)> has acknowledged your response to accusations that he is past his prime.";
        return "<%s - Player Name (eg. Carl Denby)> has said that he admires the way you dealt with press speculation that he should move down a division.";
    case 5:
    case 7:
        // The caller keeps variants 1 and 3 because they name the club and the manager, which
        // leaves 0 for the fanzine interview and 2 for the sentence about strain.
        if (v == 0) return "<%s - Player name (eg. Barry Fenwick)> has expressed his gratitude to you in an interview with a club fanzine.";
        return "<%s - Player name (eg. Jamie Thorne)> has thanked you for the authoritative way in which you dismissed press speculation that he cannot handle the strain.";
    case 9:
        if (v == 0) return "<%s - Player name (eg. Jamie Thorne)> has made his appreciation known after the way you hit back at press comments that signing him was a poor decision.";
        if (v == 1)
            return "Your rebuttal of press criticism of your new signing <%s - Player name (eg. Jamie Thorne)> has earned you his gratitude.\n\nThe player stated that his loyalty lies with a manager who has shown such belief in him.";
        // This takes variant 2 and any other number left over, so an unexpected value still yields
        // a text.
        return "<%s - Player name (eg. Jamie Thorne)> has said that he hopes to be working with you for a long time to come.";
    case 19:
        return "<%s - Player name (eg. Jamie Thorne)> has acknowledged the need for him to play out of position currently.\n\nHe looks forward to playing in his strongest role in the future though.";
    case 30:
        if (v == 0) return "<%s - Player name (eg. Jamie Thorne)> has thanked you for defending him after stories that he had insulted his team-mates.";
        if (v == 1) return "<%s - Player name (eg. Jamie Thorne)> is pleased that you stepped in to defend him.";
        return support;
    case 33:
        // Variant 0 of this reason is worded by the caller with the manager's name. Here 1 gives
        // the sentence about form and 2 falls to the shared acknowledgement.
        if (v == 1) return "<%s - Player name (eg. Terry Wexford)> has thanked you for refuting media suggestions about his form.";
        return acknowledged;
    case 35:
        return "<%s - Player Name (eg. Dennis Trellis)> has privately apologised for his remarks and thanked you for your support.\n\nHe hopes that he will be given a chance to prove himself in the near future.";
    case 37:
        return "In a private meeting <%s - Player Name (eg. Dennis Trellis)> thanked you for your reassurance that you weren't planning on replacing him with another player.";
    case 130:
        return "After training today <%s - Player name (eg. Jamie Thorne)> thanked you for standing by him when he was recently accused of dirty play.\n\nHe has promised that his commitment to the club is total.";
    default:
        // Reasons 40 to 52, both ends included, share one sentence about praise; 39 and 53 get the
        // general thanks for support.
        if (s >= 40 && s <= 52) return "In a private meeting <%s - Player Name (eg. Dennis Trellis)> thanked you for your words of praise.";
        return support;
    }
}

}  // namespace

// Field 5 holds the reason, 7 the variant and 4 the club; the blocks for player, manager and
// assistant start at 0, 8 and 13. The branches run from special to general: first the reasons
// answered with effort, then the pairs of reason and variant that need a second name, and last
// plain_thanks. Each body branch links its own extra names, while the player's link is added once
// at the end for all of them, so a new branch must neither add it nor return early.
int get_player_thanks_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const int s = f[5], v = f[7];
    // The last argument selects the form of the name: 5 for headlines, 1 for running text.
    const auto p = person(f, 0, mode == 0 ? 5 : 1);
    const bool effort = one_of(s, {0, 6, 13, 14, 17});
    if (mode == 0) {
        // This test has to stay the same as the one that opens the body below, or headline and
        // text would tell different stories: variants 0 and 1 are a report of harder training, not
        // words from the player. The headline names nobody, so it returns without adding a link.
        if (effort && v <= 1) {
            news_text::set(text, "Report from assistant manager");
            return 1;
        }
        if (one_of(s, {18, 33, 34})) news_text::set(text, "<%s - Player Name (eg. Dennis Trellis)> acknowledges support", p.text);
        else if (s == 19) news_text::set(text, "<%s - Player Name (eg. Dennis Trellis)> accepts your decision", p.text);
        else news_text::set(text, "<%s - Player Name (eg. Dennis Trellis)> thanks manager", p.text);
        add_person_word(text, p, link_person);
        return 1;
    }
    if (effort && v <= 1) {
        // Two checks guard the assistant's block: the marker in field 12 shows that the item
        // carries one, and the generator writes -1 in field 13 when the club has no assistant. If
        // either check fails, the report comes from an unnamed member of the coaching staff.
        const bool has_assistant = f[12] == press_assistant_marker && f[13] != -1;
        const char* what = v == 0 ? "has redoubled his efforts in training" : "is training harder than ever";
        if (has_assistant) {
            const auto assistant = person(f, 13, 1);
            news_text::set(text, "Your assistant <%s - staff name eg Phil Ambrose> has reported that <%s - Player Name (eg. Dennis Trellis)> %s.",
                           assistant.text, p.text, what);
            add_person_word(text, assistant, link_person);
        } else if (v == 0) {
            news_text::set(text, "A member of your coaching staff reported that <%s - Player Name (eg. Dennis Trellis)> %s.", p.text, what);
        } else {
            news_text::set(text, "A member of your coachig staff reported that <%s - Player Name (eg. Dennis Trellis)> %s.", p.text, what);
        }
    } else if (effort && v == 2) {
        news_text::set(text,
                       "Your dismissal of press criticism of <%s - player name (eg. Wes Harkin)>{s} form has prompted the player to issue a press statement in which his gratitude to his manager is underlined.",
                       none, p.text);
    } else if (effort && v == 3) {
        // The manager is read from the item and not from the club, so an old story goes on naming
        // the man it was written about after a change of manager.
        const auto manager = person(f, 8, 1);
        news_text::set(text,
                       "<%s - Player name (eg. Sam Trellis)> has revealed in a press interview that he is keen to repay <%s - Manager Name (eg. Dennis Trellis)>{} for all his support by being a loyal and committed club servant.",
                       none, p.text, manager.text);
        add_person_word(text, manager, link_person);
    } else if (effort) {
        // Variants 0 to 3 were taken above, so this is the text for variant 4. As no number is
        // tested, any higher value lands here too.
        news_text::set(text,
                       "In a private meeting <%s - Player Name (eg. Dennis Trellis)> thanked you for your words of support during the last few days.\n\nHe hopes that his future performances on the pitch will repay you.",
                       p.text);
    } else if (s == 2 && v != 0) {
        // Variant 0 is left to plain_thanks, which speaks only of "the club". Here the club is
        // named, and its two grammar codes stand before both strings although the player's name
        // opens the sentence.
        const NAME club = news_text::club_short(news_text::club(f[4]));
        news_text::set(text,
                       "<%s - Player name (eg. Sam Trellis)> has stated his gratitude to you for the understanding shown while adjusting to life at {}<%s - Club Name (eg. Everton)>{}.",
                       club.grammar, club.grammar, p.text, club.text);
        add_club_word(text, club, f[4]);
    } else if (s == 4 && v == 1) {
        const auto manager = person(f, 8, 1);
        news_text::set(text,
                       "<%s - Player Name (eg. Carl Denby)> has voiced his confidence in manager <%s - manager name (eg. Dennis Trellis)> after he spoke up against suggestions that the player has seen better days.",
                       p.text, manager.text);
        add_person_word(text, manager, link_person);
    } else if ((s == 5 || s == 7) && (v == 1 || v == 3)) {
        // Both variants name the club and the manager, so the lookups and links are shared. Their
        // markers differ: variant 1 has two, around the club, while variant 3 has a third after
        // the player's name and so needs the extra none. Leaving it out would put the arguments
        // out of step with the format.
        const NAME club = news_text::club_short(news_text::club(f[4]));
        const auto manager = person(f, 8, 1);
        if (v == 1)
            news_text::set(text,
                           "{}<%s - Club Name (eg. Brighton)>{} youngster <%s - Player name (eg. Barry Fenwick)> has told the press that he could not have a better mentor than manager <%s - Manager Name (eg. Dennis Trellis)>.",
                           club.grammar, club.grammar, club.text, p.text, manager.text);
        else
            news_text::set(text,
                           "{}<%s - Club Name (eg. Brighton)>{} starlet <%s - Player name (eg. Jamie Thorne)>{} has described his admiration for manager <%s - Manager Name (eg. Dennis Trellis)> after his comments in the face of press criticism.",
                           club.grammar, club.grammar, none, club.text, p.text, manager.text);
        add_club_word(text, club, f[4]);
        add_person_word(text, manager, link_person);
    } else if (s == 33 && v == 0) {
        const auto manager = person(f, 8, 1);
        // The marker stands after the second name, yet its code still goes first, ahead of both
        // strings.
        news_text::set(text,
                       "<%s - Player name (eg. Terry Wexford)> has stated that <%s - manager name (eg. Dennis Trellis)>{s} comments about his form were obvious but welcome.",
                       none, p.text, manager.text);
        add_person_word(text, manager, link_person);
    } else {
        news_text::set(text, plain_thanks(s, v), p.text);
    }
    add_person_word(text, p, link_person);
    return 1;
}

// Reasons about poor form are worded by variant, the rest by reason alone. Reasons 17 and 35 also
// receive a variant from the generator, but for them it changes only the headline.
int get_player_apology_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const int s = f[5], v = f[7];
    const auto p = person(f, 0, mode == 0 ? 5 : 1);
    if (mode == 0) {
        // Reason 37 has its own headline. For the others the variant's parity decides: 0 and 2
        // admit a mistake, 1 and 3 apologise. Reasons for which the generator draws no variant are
        // stored with 0, so they admit the mistake.
        if (s == 37) news_text::set(text, "<%s - Player Name (eg. Adam Pellow)> indicates he will fight for his place in the team", p.text);
        else if (v % 2 == 0) news_text::set(text, "<%s - Player Name (eg. Montresi)> admits his mistake", p.text);
        else news_text::set(text, "<%s - Player Name (eg. Montresi)> apologises", p.text);
        add_person_word(text, p, link_person);
        return 1;
    }
    // These reasons share the theme of poor performances, so the variant alone picks among four
    // sentences and the reason plays no further part. Any value other than 0, 1 or 2 takes the
    // last one.
    if (one_of(s, {0, 2, 3, 4, 5, 13, 14})) {
        if (v == 0) {
            // No other apology sentence names the club, so its lookup and its link stay inside
            // this branch.
            const NAME club = news_text::club_short(news_text::club(f[4]));
            news_text::set(text,
                           "<%s - Player Name (eg. Adam Pellow)> recognises that his performances have not been up to the standards expected by {}<%s - Club Name (eg. Everton)>{}.\n\nHe has made a public apology to all concerned.",
                           club.grammar, club.grammar, p.text, club.text);
            add_club_word(text, club, f[4]);
        } else if (v == 1) {
            news_text::set(text, "A press report appeared today containing an apology by <%s - Player Name (eg. Adam Pellow)>{} for his recent poor performances.",
                           none, p.text);
        } else if (v == 2) {
            news_text::set(text,
                           "<%s - Player Name (eg. Adam Pellow)> has indicated to you privately that he is sorry for his below par performances.\n\nHe stated that you were perfectly justified in your criticism of him.",
                           p.text);
        } else {
            news_text::set(text,
                           "<%s - Player Name (eg. Adam Pellow)> has publicly apologised to club supporters for his performances so far this season.\n\nHe asks them to show patience and promises that his best is yet to come.",
                           p.text);
        }
        add_person_word(text, p, link_person);
        return 1;
    }
    // Each remaining reason has one fixed sentence with a single %s and no marker, which lets one
    // call to set serve them all. The default gives every unlisted reason a format, so the pointer
    // is not null when used; a new case has to assign it and break.
    const char* format = nullptr;
    switch (s) {
    case 1: format = "<%s - Player Name (eg. Adam Pellow)> has apologised for the embarrassment caused by the quotes attributed to him in the media."; break;
    case 6: format = "<%s - Player Name (eg. Adam Pellow)> has apologised for his dubious disciplinary record."; break;
    case 8: format = "<%s - Player Name (eg. Adam Pellow)> has apologised for missing training."; break;
    case 10: format = "<%s - Player Name (eg. Adam Pellow)> has apologised for his petulant behaviour after being substituted."; break;
    case 17:
        format = "<%s - Player Name (eg. Adam Pellow)> accepts that his performances have fallen slightly short of what is expected of him.\n\nHe appreciates the way you defended him in public.";
        break;
    case 19: format = "<%s - Player Name (eg. Adam Pellow)> has apologised for his complaints about his playing position."; break;
    case 30: format = "<%s - Player Name (eg. Adam Pellow)> has apologised to his team-mates in training for the quotes attributed to him."; break;
    case 32: format = "<%s - Player Name (eg. Adam Pellow)> has made a public apology to the supporters over his quotes in a national newspaper."; break;
    case 35: format = "<%s - Player Name (eg. Adam Pellow)> has apologised for the comments that he made about you in a recent interview."; break;
    case 37:
        format = "<%s - Player Name (eg. Adam Pellow)> has indicated to you that he regrets his recent outburst and he is prepared to fight for his place in the team.";
        break;
    case 120: format = "<%s - Player Name (eg. Adam Pellow)> has said that he is sorry and that he appreciates your defence of him through the media."; break;
    default:
        format = "<%s - Player Name (eg. Adam Pellow)> has apologised for letting the club down with his recent unprofessional behaviour.\n\nHe has indicated a willingness to improve his conduct in the future.";
        break;
    }
    news_text::set(text, format, p.text);
    add_person_word(text, p, link_person);
    return 1;
}

// Who speaks is settled first, from field 5: 2 is the player himself, and any other value is
// treated as his agent. Within each half subtype 3 outranks strength, and strength outranks kind.
int get_support_demand_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const bool himself = f[5] == 2;
    // The generator narrows kind and subtype to 8 and 16 bits before storing them. The same casts
    // here bring back the sign if a field hands over the bare bits: a kind of -1 that arrives as
    // 255 is read as -1 again.
    const int strength = f[6], kind = static_cast<std::int8_t>(f[7]), subtype = static_cast<std::int16_t>(f[8]);
    const bool listed = f[9] == 1;
    const auto p = person(f, 0, mode == 0 ? 5 : 1);
    if (mode == 0) {
        // Strength 2 is the milder grade and gives a request; 1 and 3 both give a demand, whether
        // the player or his agent speaks.
        if (himself) {
            if (strength == 2) news_text::set(text, "<%s - Player Name (eg. Montresi)> requests backing", p.text);
            else news_text::set(text, "<%s - Player Name (eg. Montresi)> demands support", p.text);
        } else if (strength == 2) {
            news_text::set(text, "<%s - Player Name (eg. Montresi)>{} agent request", none, p.text);
        } else {
            news_text::set(text, "Agent demands support for <%s - Player Name (eg. Montresi)>{}", none, p.text);
        }
        add_person_word(text, p, link_person);
        return 1;
    }
    if (himself) {
        // The order of the tests decides the wording. Subtype 3 wins over any strength, then
        // strengths 2 and 1 are settled, and kind counts only for what is left, which is strength
        // 3. So subtype 1 with strength 3 and kind 2 gives the complaint about being misquoted.
        if (subtype == 3)
            news_text::set(text, "<%s - Player Name (eg. Montresi)> has indicated that he is very disappointed by your public announcement of the end of his career at the club.",
                           p.text);
        else if (strength == 2)
            news_text::set(text,
                           "<%s - Player Name (eg. Montresi)>{} has indicated that he would like a public indication of support for his contribution to the club if any future press speculation occurs.",
                           none, p.text);
        else if (strength == 1)
            news_text::set(text,
                           "In a training ground argument <%s - Player Name ()> confronted you about your recent comments to the media. He feels that as manager it is your duty to support your players in public.",
                           p.text);
        else if (kind == 2)
            news_text::set(text,
                           "<%s - Player Name (eg. Montresi)> is upset at being misquoted by the media.\n\nHe has asked you for a public show of support should similar stories surface in the future.",
                           p.text);
        else
            news_text::set(text,
                           "<%s - Player Name (eg. Montresi)> is upset that the media are casting doubts on his future at the club.\n\nHe has asked you for a public show of support should similar rumours surface in the future.",
                           p.text);
        add_person_word(text, p, link_person);
        return 1;
    }
    if (subtype == 3) {
        // The listing is the one stored when the item was sent. The agent of an unlisted player
        // asks for help in finding a move, while that of a listed one invites offers.
        if (!listed)
            news_text::set(text, "<%s - Player Name (eg. Montresi)>{s} agent hopes that you will help his client to find a move away from the club.", none,
                           p.text);
        else
            news_text::set(text, "<%s - Player Name (eg. Montresi)>{s} agent has announced that his client will now listen to offers from other clubs.",
                           none, p.text);
    } else if (strength == 2) {
        news_text::set(text, "<%s - Player Name (eg. Montresi)>{s} agent has asked you to be more supportive of his client in public.", none, p.text);
    } else if (strength == 3) {
        news_text::set(text,
                       "<%s - Player Name (eg. Montresi)>{s} agent has asked you to be more supportive of his client in public, pointing out that his client was misquoted.",
                       none, p.text);
    } else if (kind == 0) {
        // Of the strengths the generator writes, only 1 gets this far. Kind 0 then gives the
        // agent's angry answer and any other kind the plain request below.
        news_text::set(text,
                       "<%s - Player Name (eg. Montresi)>{s} agent expressed disbelief at your vicious attack on him after he was misquoted in the media.\n\nHe feels that if things have come to this then it may be time for his client to move on.",
                       none, p.text);
    } else {
        // The name appears twice in this sentence, so it is passed twice after the single marker
        // code.
        news_text::set(text,
                       "<%s - Player Name (eg. Montresi)>{s} agent has asked you to show more support in public for <%s - Player Name (eg. Montresi)> in the future.",
                       none, p.text, p.text);
    }
    add_person_word(text, p, link_person);
    return 1;
}

// The tone in field 5 picks one of five texts, while the doubt in field 7 touches the headline
// alone. The manager's block starts at 9 here, against 8 in the thanks item, because field 8 holds
// the subtype.
int get_player_retort_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const int tone = f[5];
    const bool doubted = f[7] != 0;
    if (mode == 0) {
        const auto p = person(f, 0, 5);
        // This headline needs both the doubt and a tone of 3 or 4. With doubt and tone 1 the
        // player is merely "quoted in media".
        if (doubted && (tone == 3 || tone == 4)) news_text::set(text, "<%s - Player Name (eg. Montresi)> questions boss", p.text);
        else news_text::set(text, "<%s - Player Name (eg. Montresi)> quoted in media", p.text);
        add_person_word(text, p, link_person);
        return 1;
    }
    const auto p = person(f, 0, 1);
    const auto manager = person(f, 9, 1);
    // The same block is read a second time for the short form, used where a sentence mentions the
    // manager again, as with "Brian Coulter" and then "Coulter" in the formats.
    const auto manager_short = person(f, 9, 5);
    const NAME club = news_text::club_short(news_text::club(f[4]));
    static const char* const texts[5] = {
        "{}<%s - Club Name (eg. Aston Villa)>{s} <%s - Player Name (eg. Aldo Montresi)> has acknowledged manager <%s - Manager Name (eg. Brian Coulter)>{s} criticism of him.\n\nHe is sure that he can convince <%s - Manager Name (eg. Coulter)> of his worth in the future.",
        "{}<%s - Club Name (eg. Aston Villa)>{s} <%s - Player Name (eg. Al Montresi)> appears unconcerned by manager <%s - Manager Name (eg. Brian Coulter)>{s} recent criticism of him.\n\nHe has been quoted as saying that he is so important to the club that <%s - Manager Name (eg. Coulter)> will be unable to back his words with actions.",
        "{}<%s - Club Name (eg. Aston Villa)>{s} <%s - Player Name (eg. Al Montresi)> appears unconcerned by manager <%s - Manager Name (eg. Brian Coulter)>{s} criticism of him.\n\nHis response pointed out that he has been a loyal servant of the club and that the fans certainly know his true worth.",
        "{}<%s - Club Name (eg. Aston Villa)>{s} <%s - Player Name (eg. Aldo Montresi)> has dismissed manager <%s - Manager Name (eg. Brian Coulter)>{s} criticism of him.\n\nHe said he doesn't expect <%s - Manager Name (eg. Coulter)> to keep his job for much longer anyway.",
        "{}<%s - Club Name (eg. Aston Villa)>{s} <%s - Player Name (eg. Aldo Montresi)> has dismissed manager <%s - Manager Name (eg. Brian Coulter)>{s} criticism of him.\n\nHe said that he has been a loyal servant to the club for many years and that <%s - Manager Name (eg. Coulter)> is likely to leave the club before he does."};
    // A tone outside 0 to 4 falls back to text 0, which keeps the index inside the array. One call
    // serves all five texts, so each must keep three markers and the same order of strings: club,
    // player, manager, short name. The text for tone 2 ends after the third.
    news_text::set(text, texts[tone >= 0 && tone < 5 ? tone : 0], club.grammar, club.grammar, none, club.text, p.text, manager.text,
                   manager_short.text);
    add_club_word(text, club, f[4]);
    add_person_word(text, p, link_person);
    add_person_word(text, manager, link_person);
    return 1;
}
