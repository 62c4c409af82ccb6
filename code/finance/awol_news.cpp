// The news of absences (3013), missed training (3017) and fitness concerns (5007), and their texts.
#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/random.h"
#include "code/finance/awol.h"
#include "code/finance/discipline_people.h"
#include "code/finance/discipline_texts.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"

using namespace discipline_people;
using namespace discipline_texts;

namespace {

// Turns a player's absence, missed training session or fitness concern into a stored news item,
// and later turns that item back into a headline or body. Each sender packs ids, names and any
// wording chosen by lot into numbered fields, and the matching text function reads those numbers
// back, so a field may only move if both sides change together. Whatever was drawn at sending
// stays in the item, which keeps the wording stable however often it is read. The reader's own
// club is looked up at reading time, so one item can read differently for two managers.
NATION* nation_at(std::int32_t id) { return db().nations.get(id); }

// To the human managers of his club's nation and of his own when it differs; to all above the reputation.
void send_by_nation(NEWS_ITEM& item, const STAFF& person, const CLUB& club, bool everyone)
{
    // Without a news store the item is dropped quietly. The return after sending to everyone
    // matters: the nation lists below would otherwise be sent the same item again.
    NEWS* news = get_news();
    if (!news) return;
    if (everyone) {
        news->send_to_all_managers(&item);
        return;
    }
    news->send_to_nation_managers(&item, nation_at(club.nation));
    // The comparison prevents a second copy. A player whose nation is also his club's nation has
    // one list of readers, and it has just been served.
    if (person.nation != club.nation) news->send_to_nation_managers(&item, nation_at(person.nation));
}

}  // namespace

// Needs a player record and a current club; a person lacking either gets no news and no error is
// reported. The club passed in is the other party, such as the one he was denied a move to. When
// it is null his own club stands in, so field 4 holds a real club id in each item sent.
void AWOL::send_absence_news(const STAFF& person, const CLUB* club, int subtype, int days)
{
    CLUB* own = club_of(person);
    const PLAYER* player = player_of(person);
    if (!own || !player) return;
    const CLUB* given = club ? club : own;
    NEWS_ITEM item(3013);
    item.set_field(0, person.id);
    set_name_fields(item, 1, person);
    item.set_field(4, given->id);
    item.set_field(5, own->id);
    item.set_field(6, subtype);
    // The day count separates the two stories told about a late return from leave, with the split
    // after day 6, so it has to be stored even though the text doesn't print the number.
    item.set_field(7, static_cast<std::int16_t>(days));
    // The club's nation, not the player's, since the text about a late return names the country he
    // should have come back to.
    item.set_field(8, own->nation);
    send_by_nation(item, person, *own, player->world_reputation >= 7501);
}

// Picks who reports the absence, stores that choice with the wording, then decides who may read
// it. Without a player record or a manager at the club nothing is sent. That check comes before
// the reporter is chosen, so the manager can be used below without another test.
void AWOL::send_missed_training_news(const STAFF& person, const CLUB& club)
{
    const PLAYER* player = player_of(person);
    const STAFF* manager = db().staff.get(club.manager);
    if (!player || !manager) return;
    const bool human = human_club(club);
    const STAFF* reporter = nullptr;
    if (!human_club(club, 1)) {
        reporter = manager;
    } else if (random_number(2) != 0) {
        // A coach place can be empty, so places are drawn until one gives a staff record. The
        // limit of 1000 draws ends the loop for a club with no coaches at all; the reporter then
        // stays null and the item is sent without one.
        for (int draw = 0; draw < 1000 && !reporter; ++draw) reporter = db().staff.get(club.coaches[random_number(5)]);
    } else {
        reporter = db().staff.get(club.assistant_manager);
    }
    NEWS_ITEM item(3017);
    item.set_field(0, person.id);
    set_name_fields(item, 1, person);
    item.set_field(4, club.id);
    // Chooses among three wordings. The headline and the body both read this field, so for a club
    // not run by a human a 0 gives a rumour in the headline, while 1 and 2 give a disciplined
    // player.
    item.set_field(5, random_number(3));
    item.set_field(6, human ? 1 : 0);
    // An id of -1 means no reporter. The text function tests for 0 or more, so the staff member
    // with id 0 still counts as one.
    item.set_field(7, reporter ? reporter->id : -1);
    // The reporter's name fields are set to -1 first and overwritten only when there is a
    // reporter, so an item without one carries no leftover values.
    for (int k = 8; k <= 10; ++k) item.set_field(k, -1);
    if (reporter) set_name_fields(item, 8, *reporter);
    NEWS* news = get_news();
    if (!news) return;
    // A human manager hears about his own player whatever the reputation. For other clubs the
    // story goes to the nation's managers only above 7250; at exactly 7250 nobody is told.
    if (human) news->send_to_club_manager(&item, &club);
    else if (player->current_reputation > 7250) news->send_to_nation_managers(&item, nation_at(club.nation));
}

// Reports to the club's manager alone. The club and the wording take fields 1 and 2 here, so the
// player's name starts at field 3, not at 1 as in the other two items. The coach's id follows in 6
// and his name from 7.
void AWOL::send_fitness_news(const STAFF& person, const CLUB& club)
{
    const STAFF* coach = nullptr;
    // The loop below redraws while the place is empty, and a 0 from random_number(20) ends it
    // early. That is what lets it finish for a club without coaches. It also means a club with
    // some empty places can now and then get the item without a named coach.
    int place = random_number(5);
    while (!(coach = db().staff.get(club.coaches[place])) && random_number(20) != 0) place = random_number(5);
    NEWS_ITEM item(5007);
    item.set_field(0, person.id);
    item.set_field(1, club.id);
    item.set_field(2, random_number(2));
    set_name_fields(item, 3, person);
    item.set_field(6, coach ? coach->id : -1);
    for (int k = 7; k <= 9; ++k) item.set_field(k, -1);
    if (coach) set_name_fields(item, 7, *coach);
    if (NEWS* news = get_news()) news->send_to_club_manager(&item, &club);
}

int AWOL::get_absence_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const int subtype = item.get_field(6);
    const CLUB* own = db().clubs.get(item.get_field(5));
    const CLUB* given = db().clubs.get(item.get_field(4));
    // For a refused move, subtype 2, the grammar attribute comes from the club he wanted to join;
    // for the other subtypes it comes from his own. A club that can't be found gives
    // GRAMMAR_UNKNOWN.
    const CLUB* club = subtype == 2 ? given : own;
    const int attribute = club ? club->name_attribute : GRAMMAR_UNKNOWN;
    const std::int32_t person = item.get_field(0);
    if (mode == 0) {
        const ITEM_NAME name = name_from_fields(item, 0, 1, 5);
        // The starting value serves the subtypes not named below, which are the late returns from
        // leave.
        const char* format = "<%s - Player Name (eg. Fenwright)> fails to return from leave";
        // Taking the person id modulo 3 varies the headline between players yet keeps it fixed for
        // each one. Id 300 gives "in transfer row" for subtype 2 and "misses training" for subtype
        // 1; id 301 gives "misses training" and "goes AWOL"; id 302 gives "goes AWOL" for both.
        if (subtype == 0) format = "<%s - Player Name (eg. Fenwright)> returns to {}<%s - club name eg Aston Villa>{}";
        else if (subtype == 1)
            format = person % 3 == 0 ? "<%s - Player Name (eg. Fenwright)> misses training" : "<%s - Player Name (eg. Fenwright)> goes AWOL";
        else if (subtype == 2)
            format = person % 3 == 0 ? "<%s - Player Name (eg. Fenwright)> in transfer row"
                                     : (person % 3 == 1 ? "<%s - Player Name (eg. Fenwright)> misses training"
                                                        : "<%s - Player Name (eg. Fenwright)> goes AWOL");
        // The club name is passed with every format, though only the return headline has a place
        // for it. The club link further down follows the same condition.
        const int result = say(text, format, own ? own->short_name_attribute : GRAMMAR_UNKNOWN, name.text, own ? own->short_name : "");
        add_person_link(text, item, 0, 1, name.text);
        if (subtype == 0) add_club_link(text, own);
        return result;
    }
    const ITEM_NAME name = name_from_fields(item, 0, 1, 1);
    // Readers at the player's own club get a version that treats the club as known, or names it
    // later in the text; others get one that opens with the club's name.
    const bool reader = own && reader_club() == own->id;
    const NATION* nation = db().nations.get(item.get_field(8));
    // A record that can't be found becomes an empty string, so the formats have a valid pointer
    // for each name.
    const char* own_name = own ? own->name : "";
    const char* given_name = given ? given->name : "";
    const char* nation_name = nation ? nation->name : "";
    int result = 0;
    switch (subtype) {
    case 0:
        // The two versions take their names in different orders: the player comes first for his
        // own club, the club first for others. Anyone rewording a format must keep the arguments
        // in the order of its placeholders.
        result = reader ? say(text, "<%s - Player Name (eg. Fenwright)> decided to report for training today and indicated a willingness to play for the club again.\n\nUnfortunately his return has caused some unrest among his team-mates.", attribute, name.text)
                        : say(text, "{}<%s - Club Name (eg. Liverpool)>{s} <%s - Player Name (eg. Fenwright)> decided to report for training today and indicated a willingness to play for the club again.\n\nIt is rumoured that his return has caused some unrest amongst his team-mates.", attribute, own_name, name.text);
        break;
    case 1:
        result = reader ? say(text, "<%s - Player Name (eg. Fenwright)> failed to report for training today.\n\nHis agent stated that he will no longer be available to play for {}<%s - Club Name (eg. Liverpoo)>{} and desires a move immediately.", attribute, name.text, own_name)
                        : say(text, "{}<%s - Club Name (eg. Liverpool)>{s} <%s - Player Name (eg. Fenwright)> failed to report for training today.\n\nHis agent stated that he will no longer be available to play for the club and desires a move immediately.", attribute, own_name, name.text);
        break;
    case 2:
        result = reader ? say(text, "<%s - Player Name (eg. Fenwright)> missed training today after being denied a move to {}<%s - Club Name (eg. Juventus)>{}.\n\nHis agent made it clear he has no intention of returning to {}<%s - Club Name (eg. Liverpoo)>{} as a result.", attribute, name.text, given_name, own_name)
                        : say(text, "{}<%s - Club Name (eg. Liverpool)>{s} <%s - Player Name (eg. Fenwright)> missed training today after being denied a move to {}<%s - Club Name (eg. Juventus)>{}.\n\nHis agent made it clear that the player has no intention of returning to the club.", attribute, own_name, name.text, given_name);
        break;
    default:
        // Up to six days late the agent blames a missed flight; from the seventh day the player
        // has no intention of coming back soon.
        if (item.get_field(7) <= 6) {
            result = reader ? say(text, "<%s - Player Name (eg. Fenwright)> has failed to return to {}<%s - Nation Name (eg. England)>{} after his leave of absence.\n\nHis agent sent a fax indicating that the player has simply missed his flight and will be returning to {}<%s - Club Name (eg. Liverpool)>{} in the next couple of days.", attribute, name.text, nation_name, own_name)
                            : say(text, "{}<%s - Club Name (eg. Liverpool)>{s} <%s - Player Name (eg. Fenwright)> has failed to return to {}<%s - Nation Name (eg. England)>{} after his leave of absence.\n\nIt is rumoured that his agent has contacted the club and indicated that the player has simply missed his flight and will be returning to the club in the next couple of days.", attribute, own_name, name.text, nation_name);
        } else if (!nation) {
            // Used when the nation can't be found: the sentence speaks of training, so no country
            // name is needed.
            result = reader ? say(text, "<%s - Player Name (eg. Fenwright)> has failed to return for training after his leave of absence.\n\nHis agent has contacted the club and indicated that the player has no intention of returning in the immediate future.", attribute, name.text)
                            : say(text, "{}<%s - Club Name (eg. Liverpool)>{s} <%s - Player Name (eg. Fenwright)> has failed to return for training after his leave of absence.\n\nIt is rumoured that his agent has contacted the club and indicated that the player has no intention of returning in the immediate future.", attribute, own_name, name.text);
        } else {
            result = reader ? say(text, " <%s - Player Name (eg. Fenwright)> has failed to return to {}<%s - Nation Name (eg. England)>{} after his leave of absence.\n\nHis agent has contacted the club and indicated that the player has no intention of returning in the immediate future.", attribute, name.text, nation_name)
                            : say(text, "{}<%s - Club Name (eg. Liverpool)>{s} <%s - Player Name (eg. Fenwright)> has failed to return to {}<%s - Nation Name (eg. England)>{} after his leave of absence.\n\nIt is rumoured that his agent has contacted the club and indicated that the player has no intention of returning in the immediate future.", attribute, own_name, name.text, nation_name);
        }
        break;
    }
    add_person_link(text, item, 0, 1, name.text);
    add_club_link(text, own);
    // The second club is linked only for a refused move, the one body that prints its name.
    if (subtype == 2) add_club_link(text, given);
    return result;
}

int AWOL::get_missed_training_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const CLUB* club = db().clubs.get(item.get_field(4));
    const int attribute = club ? club->name_attribute : GRAMMAR_UNKNOWN;
    const bool human = item.get_field(6) != 0;
    const int kind = item.get_field(5);
    if (mode == 0) {
        const ITEM_NAME name = name_from_fields(item, 0, 1, 5);
        // The flag stored at sending decides first, so a club that was human-run then keeps the
        // plain "absent" headline even if its manager has changed since.
        const char* format = human ? "<%s - Staff Name (eg. Tarbet)> absent from training"
                                   : (kind != 0 ? "<%s - Staff Name (eg. Tarbet)> disciplined by club"
                                                : "<%s - Staff Name (eg. Tarbet)> rumoured to have missed training");
        const int result = say(text, format, attribute, name.text);
        add_person_link(text, item, 0, 1, name.text);
        return result;
    }
    const ITEM_NAME name = name_from_fields(item, 0, 1, 1);
    const bool reporter = item.get_field(7) >= 0;
    // The empty name is only a placeholder; the branches below print the reporter's name only when
    // there is a reporter.
    const ITEM_NAME reporter_name = reporter ? name_from_fields(item, 7, 8, 1) : ITEM_NAME{};
    const char* club_name = club ? club->name : "";
    int result = 0;
    // The reader's own club gets an internal staff report, while outsiders get a story about the
    // club losing patience or handing out a fine.
    if (club && reader_club() == club->id) {
        static const char* const with[3] = {
            "<%s - Staff Name (eg. Hugh Laidlaw)> has reported that <%s - Staff Name (eg. Jamie Orrick)> didn't turn up for training today.",
            "<%s - Staff Name (eg. Hugh Laidlaw)> has reported that <%s - Staff Name (eg. Jamie Orrick)> was absent from training today.",
            "<%s - Staff Name (eg. Hugh Laidlaw)> has reported that <%s - Staff Name (eg. Jamie Orrick)> failed to report for training today."};
        static const char* const without[3] = {
            "Your chief coach has reported that <%s - Staff Name (eg. Jamie Orrick)> failed to turn up for training today.",
            "Your chief coach has reported that <%s - Staff Name (eg. Jamie Orrick)> was absent from training today.",
            "Your chief coach has reported that <%s - Staff Name (eg. Jamie Orrick)> failed to report for training today."};
        // A stored number outside 0 to 2 falls back to the first wording, so a value such as 5
        // can't index past the arrays.
        const int k = kind >= 0 && kind <= 2 ? kind : 0;
        result = reporter ? say(text, with[k], attribute, reporter_name.text, name.text) : say(text, without[k], attribute, name.text);
    } else if (!reporter) {
        // With nobody to quote, the story is told of the board, and the stored wording number
        // plays no part.
        result = say(text, "The {}<%s - Club Name (eg. Everton)>{} board is rumoured to be losing patience with <%s - Staff Name (eg. Jamie Orrick)>{s} lax attitude towards training.", attribute, club_name, name.text);
    } else {
        static const char* const others[3] = {
            "{}<%s - Club Name (eg. Everton)>{} manager <%s - Manager Name (eg. Ewan Brackley)> is rumoured to be losing patience with <%s - Staff Name (eg. Jamie Orrick)>{s} lax attitude towards training.",
            "{}<%s - Club Name (eg. Everton)>{} manager <%s - Manager Name (eg. Ewan Brackley)> has taken the hardline with <%s - Staff Name (eg. Jamie Orrick)> fining him two weeks wages for his absence from training.",
            "{}<%s - Club Name (eg. Everton)>{} manager <%s - Manager Name (eg. Ewan Brackley)> has taken the hardline with <%s - Staff Name (eg. Jamie Orrick)> fining him one weeks wages for his absence from training."};
        // Wordings 1 and 2 mention a fine and belong with the "disciplined" headline; 0 is the
        // rumour. Reordering this array would break that pairing.
        result = say(text, others[kind >= 0 && kind <= 2 ? kind : 0], attribute, club_name, reporter_name.text, name.text);
    }
    add_person_link(text, item, 0, 1, name.text);
    add_club_link(text, club);
    return result;
}

int AWOL::get_fitness_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const CLUB* club = db().clubs.get(item.get_field(1));
    const int attribute = club ? club->name_attribute : GRAMMAR_UNKNOWN;
    // A stored 1 selects the general fitness worry and anything else the late arrival, in the
    // headline and the body alike.
    const bool general = item.get_field(2) == 1;
    if (mode == 0) {
        const ITEM_NAME name = name_from_fields(item, 0, 3, 5);
        const int result = say(text, general ? "<%s - Player name (eg. Mellis)>{} fitness worry" : "<%s - Player name (eg. Mellis)> lacking fitness",
                               GRAMMAR_UNKNOWN, name.text);
        add_person_link(text, item, 0, 3, name.text);
        return result;
    }
    const ITEM_NAME name = name_from_fields(item, 0, 3, 1);
    const char* club_name = club ? club->name : "";
    int result = 0;
    // A negative id marks an item sent without a coach, so unnamed staff or players voice the
    // concern instead.
    if (item.get_field(6) < 0) {
        result = general ? say(text, "Various members of the {}< %s - club name (eg Middlesbrough)>{} backroom staff have voiced concerns over <%s - Player name (eg. Gary Mellis)>{s} general fitness after his poor showing in training today.", attribute, club_name, name.text)
                         : say(text, "<%s - Player name (eg. Gary Mellis)>{s} apparent lack of match fitness after turning up late for training today has disappointed senior members of {}< %s - club name (eg Middlesbrough)>{s} playing staff.", attribute, name.text, club_name);
    } else {
        // The coach's name is read only in this branch, where field 6 is known to hold an id;
        // otherwise fields 7 to 9 are just -1.
        const ITEM_NAME coach = name_from_fields(item, 6, 7, 1);
        result = general ? say(text, "{}< %s - club name (eg Middlesbrough)>{} coach <%s - Coach name (eg .Craig Munslow)> has voiced concerns over <%s - Player name (eg. Gary Mellis)>{s} general fitness after his poor showing in training today.", attribute, club_name, coach.text, name.text)
                         : say(text, "{}< %s - club name (eg Middlesbrough)>{} coach <%s - Coach name (eg .Craig Munslow)> reported that <%s - Player name (eg. Gary Mellis)> turned up late for training today and showed a distinct lack of match fitness.", attribute, club_name, coach.text, name.text);
    }
    add_person_link(text, item, 0, 3, name.text);
    add_club_link(text, club);
    return result;
}
