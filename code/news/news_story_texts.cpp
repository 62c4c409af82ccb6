// The texts of the stories about a club's players: scouts, transfer denials, the dressing room and training.
#include "code/news/news_stories.h"

#include <cstdio>

#include "base/comp_text.h"
#include "code/database/names/person_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/news/news_item.h"
#include "code/news/news_story_names.h"
#include "code/news/news_text.h"

namespace story_text {

// A block is four consecutive fields starting at the given index: the person's index, then his
// three name ids. Block 0 therefore reads f[0] to f[3] and block 4 reads f[4] to f[7]. The caller
// must pass the block's first field, since nothing here checks that the fields really hold a
// person.
PERSON_NAME_TEXT person(const news_text::FIELDS& f, int block, int format)
{
    PERSON_NAME_TEXT name;
    name.person = f[block];
    // The printed name is built from the stored ids and not from the staff record, so there is
    // still a name to print when the lookup below finds nobody or finds someone with other names.
    format_name_from_indexes(f[block + 1], f[block + 2], f[block + 3], name.text, sizeof name.text,
                             static_cast<std::uint8_t>(format), f[block]);
    const STAFF* staff = database_tables().staff.get(f[block]);
    // The null test comes first because the index may lead to no record. In that case the name
    // stays unconfirmed and is printed as plain text.
    name.confirmed = staff && staff_matches_name_indexes(staff, f[block + 1], f[block + 2], f[block + 3], nullptr);
    return name;
}

void add_person_word(COMP_TEXT& text, const PERSON_NAME_TEXT& name, std::int32_t link)
{
    // An unconfirmed name gets no link, because the index could open the page of a different
    // person. An empty name is skipped too, as there would be no word to click. The person's index
    // travels with the word as the object of the link.
    if (name.confirmed && name.text[0]) text.add_hot_word(name.text, link, name.person);
}

}  // namespace story_text

namespace {

using news_text::FIELDS;
using news_text::NAME;
using story_text::add_person_word;
using story_text::person;

// The grammar value for a person's name, which has no attribute of its own as a club or stadium
// name has. It fills the argument of a {} or {s} marker that follows a person.
constexpr int news_story_texts_none = GRAMMAR_UNKNOWN;

}  // namespace

// Fields: the player's block at 0, the scouting club at 4 and the choice of body text at 6. The
// headline uses the short name and the body the full one, and the two modes also give the player
// different link kinds.
int get_scout_watching_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const auto p = person(f, 0, 5);
        news_text::set(text, "<%s - Player Name (eg. Aled Kinsey)> watched", p.text);
        add_person_word(text, p, link_dressing_room_person);
        return 1;
    }
    const auto p = person(f, 0, 1);
    const NAME club = news_text::club_short(news_text::club(f[4]));
    // Value 0 is the plain rumour, 1 says the scout was impressed, and any other value says he
    // recommended the player. All three formats must keep the same three markers and the same
    // order of club and player, because one call below fills whichever is chosen.
    const char* format =
        f[6] == 0   ? "A scout from {}<%s - Club Name (eg. Everton)>{} was seen at your last match.\n\nIt is rumoured he was watching <%s - Player Name (eg. Aled Kinsey)>{}."
        : f[6] == 1 ? "A scout from {}<%s - Club Name (eg. Everton)>{} was spotted at your last match.\n\nHe is thought to have been impressed with <%s - Player Name (eg. Aled Kinsey)>{s} performance."
                    : "A scout from {}<%s - Club Name (eg. Everton)>{} was seen at your last match.\n\nHe is thought to have recommended <%s - Player Name (eg. Aled Kinsey)>{} as a potential star.";
    // Grammar values come before all the strings, one for each brace marker in the format: two
    // around the club and one after the player. A format with another number of markers would
    // shift every later argument.
    news_text::set(text, format, club.grammar, club.grammar, news_story_texts_none, club.text, p.text);
    add_person_word(text, p, link_person);
    if (club.text[0]) text.add_hot_word(club.text, link_club, f[4]);
    return 1;
}

// Fields: the player's block at 0, the club at 5, the choice of body text at 6 and the chairman's
// block at 7. A chairman index of -1 means that nobody is quoted, and each body text has a wording
// for that case.
int get_not_for_sale_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const CLUB* club_record = news_text::club(f[5]);
    const NAME club = news_text::club_short(club_record);
    const int g = club.grammar;
    const auto p1 = person(f, 0, 1);
    const auto p5 = person(f, 0, 5);
    const bool speaker = f[7] != -1;
    // Stays empty and unconfirmed when there is no chairman, so f[8] to f[10] are not read as name
    // ids in that case.
    story_text::PERSON_NAME_TEXT s;
    if (speaker) s = person(f, 7, 1);
    if (mode == 0) {
        news_text::set(text, "{}<%s - Club Name (eg. Liverpool)>{} dismiss <%s - Player Name (eg. Aled Kinsey)> transfer ", g, g,
                       club.text, p5.text);
    } else if (f[6] == 1) {
        if (speaker)
            news_text::set(text, "{}<%s - Club Name (eg. Liverpool)>{} chairman <%s - Chairman name (eg Henry Ashdale)> has dismissed speculation linking <%s - Player Name (eg. Dario Fenn)> with a move away from the club.",
                           g, g, club.text, s.text, p1.text);
        else
            news_text::set(text, "{}<%s - Club Name (eg. Liverpool)>{} have dismissed speculation linking <%s - Player Name (eg. Dario Fenn)> with a move away from the club.",
                           g, g, club.text, p1.text);
    } else if (f[6] == 2) {
        // The stadium can only be looked up through the club's record, so without a record there
        // is no ground and the chairman's quote says "at the club" instead of naming it.
        const STADIUM* ground = club_record ? news_text::stadium(club_record->stadium) : nullptr;
        if (!speaker) {
            news_text::set(text, "{}<%s - Club Name (eg. Liverpool)>{} have told the press that <%s - Player Name (eg. Dario Fenn)> is not for sale at any price.",
                           g, g, club.text, p1.text);
        } else if (ground) {
            char stadium_name[64] = {};
            // Cuts the stadium name to 63 characters and a terminator. The ground's own attribute
            // supplies the third grammar value, for the marker in front of the stadium.
            std::snprintf(stadium_name, sizeof stadium_name, "%s", ground->name);
            const int stadium_grammar = ground->name_attribute;
            news_text::set(text, "{}<%s - Club Name (eg. Liverpool)>{} have informed the press that <%s - Player Name (eg. Dario Fenn)> is not for sale at any price.\n\nChairman <%s - Chairman name (eg Henry Ashdale)> told a press conference that <%s - Player Name (eg Fenn)> is completely happy at {}<%s - Stadium Name (eg. Anfield)> and would not be moving elsewhere.",
                           g, g, stadium_grammar, club.text, p1.text, s.text, p5.text, stadium_name);
        } else {
            news_text::set(text, "{}<%s - Club Name (eg. Liverpool)>{} have informed the press that <%s - Player Name (eg. Dario Fenn)> is not for sale at any price.\n\nChairman <%s - Chairman name (eg Henry Ashdale)> told a press conference that <%s - Player Name (eg Fenn)> is completely happy at the club and would not be moving elsewhere.",
                           g, g, club.text, p1.text, s.text, p5.text);
        }
    } else if (!speaker) {
        // Any value of field 6 other than 1 or 2 ends up here or in the two branches below, which
        // all tell of the club hitting out at rumours.
        news_text::set(text, "{}<%s - Club Name (eg. Liverpool)>{} have hit out at rumours that <%s - Player Name (eg. Dario Fenn)> is on the verge of leaving the club.",
                       g, g, club.text, p1.text);
    } else if (f[7] % 2 == 0) {
        // The chairman's index picks between two wordings: an even one such as 24 gives the
        // version with a second paragraph, an odd one such as 25 the single sentence. As the index
        // is stored in the item, the wording is the same each time the item is shown, which a
        // random choice would not ensure. The -1 case has already been taken by the branch above.
        news_text::set(text, "{}<%s - Club Name (eg. Liverpool)>{} have hit out at rumours that <%s - Player Name (eg. Dario Fenn)> is on the verge of leaving the club.\n\nChairman <%s - Chairman name (eg Henry Ashdale)> said that <%s - Player Name (eg. Fenn)> is not for sale at any price.",
                       g, g, club.text, p1.text, s.text, p5.text);
    } else {
        news_text::set(text, "{}<%s - Club Name (eg. Liverpool)>{} chairman <%s - Chairman name (eg Henry Ashdale)> has hit out at rumours that <%s - Player Name (eg. Dario Fenn)> is on the verge of leaving the club.",
                       g, g, club.text, s.text, p1.text);
    }
    add_person_word(text, p1, link_person);
    // The short name needs a word of its own beside the full one, because some bodies use the full
    // name first and the short name in the chairman's quote, while the headline has only the short
    // one.
    add_person_word(text, p5, link_person);
    if (speaker) add_person_word(text, s, link_person);
    if (club.text[0]) text.add_hot_word(club.text, link_club, f[5]);
    return 1;
}

// Fields: the complaining player's block at 0, the other person's block at 4, the kind at 8 and
// the variant at 9. Kind 0 is a complaint about the manager, kind 1 about working with the other
// person, and higher kinds about a team-mate.
int get_dressing_room_unrest_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const int kind = f[8], variant = f[9];
    if (mode == 0) {
        const auto p = person(f, 0, 5);
        // The headline has to agree with the body chosen by the same kind and variant. With kind
        // 2, variant 2 gives "voices concern" over a body where the player speaks out, while
        // variant 4 gives "Dressing room unrest reported" over a body of rumours. That second
        // headline has no slot for the name passed to it.
        if (kind == 1)
            news_text::set(text, "<%s - Staff Name (eg. Rufus Tolland)> speaks out on feud", p.text);
        else if (kind >= 2)
            news_text::set(text, variant >= 1 && variant <= 3 ? "<%s - Staff Name (eg. Rufus Tolland)> voices concern" : "Dressing room unrest reported",
                           p.text);
        else
            news_text::set(text, variant == 0 || variant == 1 ? "<%s - Staff Name (eg. Rufus Tolland)> in training ground bust-up"
                                                              : "<%s - Staff Name (eg. Rufus Tolland)> voices his concern",
                           p.text);
        add_person_word(text, p, link_dressing_room_person);
        return 1;
    }
    const auto p = person(f, 0, 1);
    const auto q = person(f, 4, 1);
    if (kind == 0) {
        // Variants 0 and 1 are the bust-ups, matching the headline's test for the same two values.
        // Variant 2 is the private meeting, and every other value takes the last text. Only the
        // complaining player is named, so one string is enough.
        const char* format =
            variant == 0   ? "After a bust-up during training, <%s - Staff Name (eg. Aled Kinsey)> has indicated that he doesn't believe you are fit to manage the club."
            : variant == 1 ? "During a bust-up during training, <%s - Staff Name (eg. Aled Kinsey)> indicated that he isn't happy with your style of management."
            : variant == 2 ? "In a private meeting, <%s - Staff Name (eg. Aled Kinsey)> has indicated that he is unhappy with your style of management."
                           : "<%s - Staff Name (eg. Aled Kinsey)> has indicated that he finds your style of management abrasive.";
        news_text::set(text, format, p.text);
    } else if (kind == 1) {
        news_text::set(text, "<%s - Staff Name (eg. Aled Kinsey)> has indicated that he isn't happy working with <%s - Staff Name (eg. Gibbo)>.",
                       p.text, q.text);
    } else if (variant == 0) {
        // Kept apart from the variants below because its {s} marker needs a grammar value in front
        // of the names. The other formats have no marker and share a call that passes the two
        // names alone.
        news_text::set(text, "<%s - Staff Name (eg. Aled Kinsey)> has indicated that he isn't happy enduring <%s - Staff Name (eg. Gibbo)>{s} unprofessional behaviour.",
                       news_story_texts_none, p.text, q.text);
    } else {
        // Variants 1 to 3 report what the player said, 4 is a rumour, and any other value gives
        // the friction text. Each format must name the complaining player first and the other
        // person second.
        const char* format =
            variant == 1   ? "<%s - Staff Name (eg. Aled Kinsey)> has indicated that thinks <%s - Staff Name (eg. Gibbo)> is letting his team-mates down through a lack of effort."
            : variant == 2 ? "<%s - Staff Name (eg. Aled Kinsey)> has indicated that he thinks <%s - Staff Name (eg. Gibbo)> is a selfish player."
            : variant == 3 ? "<%s - Staff Name (eg. Aled Kinsey)> has indicated that he isn't happy playing in the same team as <%s - Staff Name (eg. Gibbo)>."
            : variant == 4 ? "There are rumours of dressing room unrest. It appears that <%s - Staff Name (eg. Aled Kinsey)> is unhappy playing in the same team as <%s - Staff Name (eg. Gibbo)>."
                           : "Friction between <%s - Staff Name (eg. Aled Kinsey)> and <%s - Staff Name (eg. Gibbo)> appears to be causing dressing room unrest.";
        news_text::set(text, format, p.text, q.text);
    }
    add_person_word(text, p, link_dressing_room_person);
    add_person_word(text, q, link_dressing_room_person);
    return 1;
}

// The player's block is at 0 and the reason at 5: 1 means he objects to being transfer listed, any
// other value that he wants a bigger part in the team. The headline is the same for both reasons.
int get_unhappy_with_role_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const auto p = person(f, 0, mode == 0 ? 5 : 1);
    if (mode == 0)
        news_text::set(text, "<%s - Staff Name (eg. Rufus Tolland)> unhappy with role", p.text);
    else if (f[5] == 1)
        news_text::set(text, "<%s - Staff Name (eg. Aled Kinsey)> is unhappy that he has been transfer listed as he feels that given the opportunity he can offer a lot more to the club.",
                       p.text);
    else
        news_text::set(text, "<%s - Staff Name (eg. Aled Kinsey)> has announced that he is unhappy because he wants a more influential role in the team.",
                       p.text);
    add_person_word(text, p, link_dressing_room_person);
    return 1;
}

// Field 5 picks the body: 0 says the player has trouble motivating himself, any other value that
// he dislikes his schedule. The headline does not depend on it.
int get_unhappy_with_training_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const auto p = person(f, 0, mode == 0 ? 5 : 1);
    if (mode == 0)
        news_text::set(text, "<%s - Staff Name (eg. Rufus Tolland)> unhappy with training", p.text);
    else
        news_text::set(text, f[5] == 0 ? "<%s - Staff Name (eg. Aled Kinsey)> appears to have trouble motivating himself for training at the moment."
                                       : "<%s - Staff Name (eg. Aled Kinsey)> is unhappy with his training schedule at the club.",
                       p.text);
    add_person_word(text, p, link_dressing_room_person);
    return 1;
}

// The players' blocks are at 0 and 4. Their order matters in the body, where the first is the one
// who apologises for the feud.
int get_feud_settled_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const auto p = person(f, 0, mode == 0 ? 5 : 1);
    const auto q = person(f, 4, mode == 0 ? 5 : 1);
    if (mode == 0)
        news_text::set(text, "<%s - Staff Name (eg. Rufus Tolland)> and <%s - Staff Name (eg. Gibbo Marr)> settle differences", p.text, q.text);
    else
        news_text::set(text, "<%s - Staff Name (eg. Aled Kinsey)> has apologised for the unrest caused by his feud with <%s - Staff Name (eg. Gibbo Marr)>. The two players have now settled their grievances.",
                       p.text, q.text);
    add_person_word(text, p, link_dressing_room_person);
    add_person_word(text, q, link_dressing_room_person);
    return 1;
}

// Fields: the player's block at 0, the coach's at 4, the variant at 8 and the tone at 9, which is
// either training_report_praise or taken as concern.
int get_training_report_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const int variant = f[8];
    if (mode == 0) {
        // The sum of the player's index and the variant picks the headline. Player 120 with
        // variant 2 gives 122, which is even, so the coach is named; with variant 3 the sum is 123
        // and the player is named. Both values are stored, so the headline does not change between
        // showings. Only the person it names gets a clickable word.
        if ((f[0] + variant) % 2 == 0) {
            const auto coach = person(f, 4, 5);
            news_text::set(text, "Training report from <%s - Coach Name (eg. Tolland)>", coach.text);
            add_person_word(text, coach, link_dressing_room_person);
        } else {
            const auto p = person(f, 0, 5);
            news_text::set(text, "<%s - player (eg Pellow)> training report", p.text);
            add_person_word(text, p, link_dressing_room_person);
        }
        return 1;
    }
    const auto p = person(f, 0, 1);
    const auto coach = person(f, 4, 1);
    // Each praise text has its own call because the arguments differ: variant 1 names the player
    // before the coach, and the last text has no brace marker and so takes no grammar value.
    if (f[9] == training_report_praise) {
        if (variant == 0)
            news_text::set(text, "<%s - Coach Name Name (eg. Rufus Tolland)> believes that <%s - Staff Name (eg. Aled Kinsey)>{s} recent performances in training should be rewarded with an extended run in the first team.",
                           news_story_texts_none, coach.text, p.text);
        else if (variant == 1)
            news_text::set(text, "<%s - Staff Name (eg. Aled Kinsey)>{s} recent performances in training have resulted in a glowing reference from your assistant manager <%s - Coach Name Name (eg. Rufus Tolland)>.",
                           news_story_texts_none, p.text, coach.text);
        else
            news_text::set(text, "Your assistant <%s - Coach Name Name (eg. Rufus Tolland)> has informed you that <%s - Staff Name (eg. Aled Kinsey)> is showing signs of developing into a quality player for the club.",
                           coach.text, p.text);
    } else {
        // Every concern text, unlike the praise texts, names the coach first and has exactly one
        // marker, after the player. That is why a single call can fill all six, and why even the
        // texts that need no {s} carry an empty {}. Values other than 0 to 4 take the last one.
        const char* format =
            variant == 0   ? "<%s - Coach Name Name (eg. Rufus Tolland)> is concerned that <%s - Staff Name (eg. Aled Kinsey)>{s} lax attitude towards training will translate itself into poor match performances in the future."
            : variant == 1 ? "<%s - Coach Name Name (eg. Rufus Tolland)> is concerned that <%s - Staff Name (eg. Aled Kinsey)>{} is getting complacent and may make mistakes in future games."
            : variant == 2 ? "<%s - Coach Name Name (eg. Rufus Tolland)> is concerned that <%s - Staff Name (eg. Aled Kinsey)>{} isn't handling the pressures of first team football very well and may well make mistakes in future games."
            : variant == 3 ? "<%s - Coach Name Name (eg. Rufus Tolland)> is concerned that <%s - Staff Name (eg. Aled Kinsey)>{} isn't capable of performing to his best ability while he is unhappy."
            : variant == 4 ? "<%s - Coach Name Name (eg. Rufus Tolland)> has noticed that <%s - Staff Name (eg. Aled Kinsey)>{} is hard to motivate during training. He believes this is due to his frustration at not getting regular first team football."
                           : "<%s - Coach Name Name (eg. Rufus Tolland)> is concerned about <%s - Staff Name (eg. Aled Kinsey)>{s} current form in training.";
        news_text::set(text, format, news_story_texts_none, coach.text, p.text);
    }
    add_person_word(text, p, link_dressing_room_person);
    add_person_word(text, coach, link_dressing_room_person);
    return 1;
}

// Ties each story type to its text function. Every type listed must be catalogued with the owner
// `registered`, because register_function refuses other ids and stores nothing. Resetting the
// registry drops these entries, so this has to run again afterwards; running it twice only stores
// the same functions again.
void register_story_texts(NEWS_TEXT_REGISTRY& registry)
{
    const struct {
        std::int32_t type;
        int (*function)(const NEWS_ITEM&, int, COMP_TEXT&);
    } table[] = {
        {news_scout_watching, &get_scout_watching_news_text},
        {news_not_for_sale, &get_not_for_sale_news_text},
        {news_dressing_room_unrest, &get_dressing_room_unrest_news_text},
        {news_unhappy_with_role, &get_unhappy_with_role_news_text},
        {news_unhappy_with_training, &get_unhappy_with_training_news_text},
        {news_feud_settled, &get_feud_settled_news_text},
        {news_training_report, &get_training_report_news_text},
        {news_player_thanks_boss, &get_player_thanks_boss_news_text},
        {news_player_ecstatic, &get_player_ecstatic_news_text},
        {news_player_pleased_with_chance, &get_player_pleased_with_chance_news_text},
        {news_player_praises_manager, &get_player_praises_manager_news_text},
        {news_fa_fine, &get_fa_fine_news_text},
        {news_transfer_system_change, &get_transfer_system_change_news_text},
        {news_insurance_payout, &get_insurance_payout_news_text},
    };
    for (const auto& entry : table) registry.register_function(entry.type, entry.function);
}
