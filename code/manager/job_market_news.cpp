// The job market's news items: what they store when made, and their headlines and bodies when shown. No
// item is made before the game's start date; every item asks for no attention.
#include "code/manager/job_market_news.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/comp_text.h"
#include "base/random.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/names/adjectives.h"
#include "code/database/jobs.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/board_view.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

namespace {

// The comparison is strict, so news flows from the start date itself onwards. The senders in this
// file each make this test before building an item; appointment_item does not, so whoever calls it
// directly has to decide about the date first.
bool before_start() { return game_state().today < game_state().game_start_date; }

// Turns a link to a name into the number stored in an item. A link that resolves to nothing gives
// -1, the same value the senders use for a missing person or club, so a renderer can test one
// marker for both cases.
std::int32_t name_id(const RECORD_TABLE<PERSON_NAME>& table, RECORD_LINK link)
{
    const PERSON_NAME* name = table.get(link);
    return name ? name->id : -1;
}

// The person and his three name indexes from field `at` on.
void store_person(NEWS_ITEM& item, int person_field, int at, const STAFF& person)
{
    // Four fields are taken: the id in person_field and the names in at, at + 1 and at + 2. The
    // two places are separate because layouts differ: most items use 0 and 1-3, the board memo 0
    // and 3-5, the position review's chairman 10 and 5-7. Storing the names beside the id lets a
    // renderer show the name as it was when the item was made, and notice when the record no
    // longer bears it.
    item.set_field(person_field, person.id);
    item.set_field(at, name_id(database_tables().first_names, person.first_name));
    item.set_field(at + 1, name_id(database_tables().second_names, person.second_name));
    item.set_field(at + 2, name_id(database_tables().common_names, person.common_name));
}

// A human manager's first and second names as strings from field `at` on, the field where the second
// starts kept in `offset_field`.
void store_human_names(NEWS_ITEM& item, int offset_field, int at, const STAFF& person)
{
    // Either name may be missing. The zeroed buffer then supplies an empty string, so both strings
    // and the offset are still written in the usual order and the reader needs no special case.
    const PERSON_NAME* first = database_tables().first_names.get(person.first_name);
    const PERSON_NAME* second = database_tables().second_names.get(person.second_name);
    // The buffer has to be at least as large as the text field of PERSON_NAME, because that field
    // is copied whole, without regard to the length of the name in it.
    char text[52] = {};
    if (first) std::memcpy(text, first->text, sizeof first->text);
    // Starts at the first string's own field, and set_string is handed its address to report where
    // free fields begin. Renderers recognise a human's item by an offset greater than the first
    // string's field, so this value doubles as a flag.
    int next = at;
    item.set_string(at, text, &next);
    // Clears the first name before the second is copied. Without it, a manager with no second name
    // would have his first name stored twice.
    std::memset(text, 0, sizeof text);
    if (second) std::memcpy(text, second->text, sizeof second->text);
    // The offset is written even when the first string has used up the fields. In that case the
    // second string is dropped by the test below, and person_name ignores the offset because it is
    // not below news_field_count.
    item.set_field(offset_field, next);
    if (next < news_field_count) item.set_string(next, text);
}

// The name of the person an item names: from his stored names for a human, else from the indexes.
void person_name(const news_text::FIELDS& f, int person_field, int at, bool human, int offset_field, int strings_at,
                 const NEWS_ITEM& item, char* out, int size)
{
    out[0] = 0;
    if (human) {
        char first[200] = {}, second[200] = {};
        item.get_string(strings_at, first, sizeof first);
        // The second name is read only from a field past the first and inside the item. An offset
        // failing either test leaves the second name empty, and the name is formatted from the
        // first alone.
        const int offset = f[offset_field];
        if (offset > strings_at && offset < news_field_count) item.get_string(offset, second, sizeof second);
        format_name_from_strings(first, second, "", out, static_cast<std::int16_t>(size), 1);
        return;
    }
    // The indexes come from the item, not from the person's present record, so an old item keeps
    // the name it was written with. The person's id goes along as the last argument.
    format_name_from_indexes(f[at], f[at + 1], f[at + 2], out, static_cast<std::int16_t>(size), 1, f[person_field]);
}

// The addressees of a departure or an appointment: everybody for a human manager, a club in a played league,
// a national side or a famous club; the managers of its nation for any other.
void send_widely(NEWS_ITEM& item, const STAFF& person, const CLUB& club)
{
    // With no news store nothing is sent and the item is simply dropped. The item is built by the
    // caller on its stack, so there is nothing to release here.
    NEWS* news = get_news();
    if (!news) return;
    // The club arrives as a const reference; looking it up again by id gives the table's own
    // non-const record for the league test.
    CLUB* side = database_tables().clubs.get(club.id);
    // One true condition is enough for the widest audience, and the reputation limit is strict: an
    // otherwise ordinary club at 7250 reaches only its nation's managers, one at 7251 reaches
    // everybody. A club that fails them all and whose nation does not resolve sends nothing.
    if (is_human_manager_slot(person.id) || club_is_in_playable_league(side) || is_national_team(&club) ||
        club.reputation > 7250)
        news->send_to_all_managers(&item);
    else if (const NATION* nation = database_tables().nations.get(club.nation))
        news->send_to_nation_managers(&item, nation);
}

// Indexed by the reason in field 11. The entries that are set share one argument order: four
// grammar values for the {} marks, then person, club, chairman, club. A null entry marks a wording
// with another order, which needs its own case in departure_club_body; adding a null here without
// such a case would pass a null format on.
const char* const sacked_with_chairman[16] = {
    "<%s - Staff Name(e.g.Brodwell)> has been sacked by {}<%s - Club Name 1(eg.Everton)>{} chairman <%s - chairman Name(eg.Colin Astbury)>.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    "<%s - Staff Name(e.g.Brodwell)> has been sacked by {}<%s - Club Name 1(eg.Everton)>{} chairman <%s - chairman Name(eg.Colin Astbury)>.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    "Following a string of bad results <%s - Staff Name(e.g.Brodwell)> has been sacked by {}<%s - Club Name 1(eg.Everton)>{} chairman <%s - chairman Name(eg.Colin Astbury)>.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    "<%s - Staff Name(e.g.Brodwell)> has been sacked by {}<%s - Club Name 1(eg.Everton)>{} chairman <%s - chairman Name(eg.Colin Astbury)>.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    "Due to overwhelming supporter pressure <%s - Staff Name(e.g.Brodwell)> has been sacked by {}<%s - Club Name 1(eg.Everton)>{} chairman <%s - chairman Name(eg.Colin Astbury)>.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    "<%s - Staff Name(e.g.Brodwell)> has been sacked by {}<%s - Club Name 1(eg.Everton)>{} chairman <%s - chairman Name(eg.Colin Astbury)>.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    "<%s - Staff Name(e.g.Brodwell)> has been sacked by {}<%s - Club Name 1(eg.Everton)>{} chairman <%s - chairman Name(eg.Colin Astbury)>.\n\nHe feels that a new manager will bring a fresh approach to the team.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    "Due to the club's poor league position, <%s - Staff Name(e.g.Brodwell)> has been sacked by {}<%s - Club Name 1(eg.Everton)>{} chairman <%s - chairman Name(eg.Colin Astbury)>.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    nullptr,  // 8: the club and chairman come first
    nullptr,  // 9: the person is named twice
    "Due to continual under-performance from an expensively assembled squad, <%s - Staff Name(e.g.Brodwell)> has been sacked by {}<%s - Club Name 1(eg.Everton)>{} chairman <%s - chairman Name(eg.Colin Astbury)>.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    "<%s - Staff Name(e.g.Brodwell)> has been sacked by {}<%s - Club Name 1(eg.Everton)>{} chairman <%s - chairman Name(eg.Colin Astbury)>.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager, hopefully to save the club from relegation.",
    nullptr, nullptr, nullptr,  // 12-14: the club and chairman come first
    nullptr,                    // 15: the person is named twice
};
// The same index as the table above, for a club without a chairman. The argument order is four
// grammar values, then person, club, club. Entry 10 is the exception: it has a fourth name in it
// and so is formatted by its own case. Null entries either have a case in departure_club_body or
// fall back to entry 0.
const char* const sacked_by_board[16] = {
    "<%s - Staff Name(e.g.Brodwell)> has been sacked by the {}<%s - Club Name 1(eg.Everton)>{} Board of Directors.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    "<%s - Staff Name(e.g.Brodwell)> has been sacked by the {}<%s - Club Name 1(eg.Everton)>{} Board of Directors.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    "Following a run of poor results <%s - Staff Name(e.g.Brodwell)> has been sacked by the {}<%s - Club Name 1(eg.Everton)>{} Board of Directors.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    "<%s - Staff Name(e.g.Brodwell)> has been sacked by the {}<%s - Club Name 1(eg.Everton)>{} Board of Directors.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    "Due to overwhelming supporter pressure <%s - Staff Name(e.g.Brodwell)> has been sacked by the {}<%s - Club Name 1(eg.Everton)>{} Board of Directors.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    "<%s - Staff Name(e.g.Brodwell)> has been sacked by the {}<%s - Club Name 1(eg.Everton)>{} Board of Directors.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    "<%s - Staff Name(e.g.Brodwell)> has been sacked by the {}<%s - Club Name 1(eg.Everton)>{} Board of Directors.\n\nThey feel that a new manager will bring a fresh approach to the team.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    "Due to the club's poor league position, <%s - Staff Name(e.g.Brodwell)> has been sacked by the {}<%s - Club Name 1(eg.Everton)>{} Board of Directors.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    nullptr,
    nullptr,
    "Due to continual under-performance from an expensively assembled squad, <%s - Staff Name(e.g.Brodwell)> has been sacked by {}<%s - Club Name 1(eg.Everton)>{} chairman <%s - chairman Name(eg.Colin Astbury)>.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.",
    "<%s - Staff Name(e.g.Brodwell)> has been sacked by the {}<%s - Club Name 1(eg.Everton)>{} Board of Directors.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager, who they hope will be able to save the club from relegation.",
    nullptr, nullptr, nullptr, nullptr,
};

// News 6000's body at a club: the name, the club, the chairman and the club again, in the order each
// wording names them.
int departure_club_body(const news_text::FIELDS& f, const char* name, const CLUB* club, const char* chairman, bool has_chairman,
                        COMP_TEXT& text)
{
    // In the calls below the grammar values come first, one for each {} or {s} in the wording, and
    // the names follow in the order the wording uses them. A changed wording therefore needs both
    // groups checked: in reason 9 with a chairman, two {} and one {s} take g, g, 100, and four
    // names follow.
    const news_text::NAME c = news_text::club_long(club);
    const int g = c.grammar;
    const int type = f[4];
    const int kind = f[7];
    // Retirement and resignation are settled before the reason is looked at, since only a sacking
    // has one. Any type other than 4 and 2 goes on to the sacking wordings; type 3 does not get
    // this far, as send_manager_departure makes no item for it.
    if (type == 4)
        return news_text::set(text, "<%s - Staff Name(e.g.Brodwell)> retires from his position as {}<%s - Club Name(eg.Everton)>{} manager.", g, g, name, c.text);
    if (type == 2) {
        // Both wordings take the same arguments, so only the format is chosen here. Kind 2 is the
        // player-manager, as in the headline.
        const char* format =
            kind == 2 ? "<%s - Staff Name(e.g.Brodwell)> resigns from his position as player-manager at {}<%s - Club Name 1(eg.Everton)>{}.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager."
                      : "<%s - Staff Name(e.g.Brodwell)> resigns from his position as manager at {}<%s - Club Name 1(eg.Everton)>{}.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.";
        return news_text::set(text, format, g, g, g, g, name, c.text, c.text);
    }
    int reason = f[11];
    // A reason outside the tables is turned into 6, the wording about a fresh approach; both -1
    // and 20 end up there. This keeps the table lookups below within their 16 entries.
    if (reason < 0 || reason > 15) reason = 6;
    // A sacked player-manager gets the plain wording whatever the reason. This comes after the
    // range check so that it has the last word: kind 2 with reason 14 is shown as reason 0.
    if (kind == 2) reason = 0;
    // The reasons that name the club and chairman first, or the person twice.
    if (has_chairman) {
        // This switch returns on each path, so the code after it deals only with clubs that have
        // no chairman. It has a case for each null entry of sacked_with_chairman: 8, 9 and 12 to
        // 15.
        switch (reason) {
        case 8:
            return news_text::set(text, "{}<%s - Club Name 1(eg.Everton)>{} chairman <%s - chairman Name(eg.Colin Astbury)> has sacked <%s - Staff Name(e.g.Brodwell)>, he believes that the manager's poor relationship with his staff has caused the club to under-perform.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.", g, g, g, g, c.text, chairman, name, c.text);
        case 9:
            return news_text::set(text, "Due to reports that the players have lost confidence in <%s - Staff Name 1 (e.g.Brodwell)>, {}<%s - Club Name 1(eg.Everton)>{} chairman <%s - chairman Name(eg.Colin Astbury)> has decided to install a new manager at the club.\n\n<%s - Staff Name 2 (e.g.Brodwell)>{s} contract has been terminated with immediate effect.", g, g, 100, name, c.text, chairman, name);
        case 12:
            return news_text::set(text, "{}<%s - Club Name 1(eg.Everton)>{} chairman <%s - chairman Name(eg.Colin Astbury)> has issued a press release indicating that he has reluctantly allowed manager <%s - Staff Name(e.g.Brodwell)> to leave the club.\n\nHe indicated he was sad to be losing a manager of <%s - Manager Name 2 (eg. Dorrow)>{s} calibre and thanked him for the hard work he has done during his time at the club.\n\nThe club will now be looking for a new manager.", g, g, 100, c.text, chairman, name, name);
        case 13:
            return news_text::set(text, "{}<%s - Club Name 1(eg.Everton)>{} chairman <%s - chairman Name(eg.Colin Astbury)> has sacked manager <%s - Staff Name 1(e.g.Brodwell)>.\n\nHe felt that <%s - Staff Name 2(e.g.Brodwell)>{s} appointment had been a mistake and had to be rectified if the club was to move forward.\n\nThe club will now be looking for a new manager", g, g, 100, c.text, chairman, name, name);
        case 14:
            return news_text::set(text, "{}<%s - Club Name 1(eg.Everton)>{} chairman <%s - chairman Name(eg.Colin Astbury)> has issued a press release indicating that he has reluctantly dismissed manager <%s - Staff Name(e.g.Brodwell)>.\n\nHe was quick to indicate that this sacking has nothing to do with the rumours of discontent between himself and <%s - Manager Name 2 (eg. Brodwell)>, indicating that it was simply time for a fresh face at the club.\n\nThe club will now be looking for a new manager.", g, g, c.text, chairman, name, name);
        case 15:
            return news_text::set(text, "<%s - Staff Name(e.g.Brodwell)> has been sacked by {}<%s - Club Name 1(eg.Manchester United)>{} chairman <%s - chairman Name(eg.Colin Astbury)>.\n\nThe club issued a statement indicating that they felt that <%s - Staff Name 2 (eg. Brodwell)> had taken the club as far as he could, they will now be looking for a new manager.", g, g, name, c.text, chairman, name);
        default:
            // Reached with reasons 0 to 7, 10 and 11, the entries of the table that hold a
            // wording. The club is passed twice, before and after the chairman, because the
            // closing sentence names it again.
            return news_text::set(text, sacked_with_chairman[reason], g, g, g, g, name, c.text, chairman, c.text);
        }
    }
    // The board's wordings name no chairman, so the cases here pass one name fewer than their
    // counterparts above. Reason 12 also says "his calibre" instead of repeating the manager's
    // name, which leaves two names and no {s}.
    switch (reason) {
    case 8:
        return news_text::set(text, "The {}<%s - Club Name 1(eg.Everton)>{} Board have sacked <%s - Staff Name(e.g.Brodwell)>, they believe that the manager's poor relationship with his staff has caused the club to under-perform.\n\n{}<%s - Club Name 2(eg.Everton)>{} will now be looking for a new manager.", g, g, g, g, c.text, name, c.text);
    case 9:
        return news_text::set(text, "Due to reports that the players have lost confidence in <%s - Staff Name 1 (e.g.Brodwell)>, the {}<%s - Club Name 1(eg.Everton)>{} board have decided to install a new manager at the club and terminate <%s - Staff Name 2 (e.g.Brodwell)>{s} contract with immediate effect.", g, g, 100, name, c.text, name);
    case 10:
        // The board's wording of this reason names a chairman too; without one the club stands in.
        return news_text::set(text, sacked_by_board[10], g, g, g, g, name, c.text, c.text, c.text);
    case 12:
        return news_text::set(text, "The {}<%s - Club Name 1(eg.Everton)>{} board have issued a press release indicating that they have reluctantly allowed manager <%s - Staff Name(e.g.Brodwell)> to leave the club.\n\nThey are sad to be losing a manager of his calibre and thank him for the hard work he has done during his time at the club.\n\nThe club will now be looking for a new manager.", g, g, c.text, name);
    case 14:
        return news_text::set(text, "The {}<%s - Club Name 1(eg.Everton)>{} board have issued a press release indicating that they has reluctantly dismissed manager <%s - Staff Name(e.g.Brodwell)>.\n\nThey were quick to indicate that this sacking has nothing to do with the rumours of discontent between themselves and <%s - Manager Name 2 (eg. Brodwell)>, indicating that it was simply time for a fresh face at the club.\n\nThe club will now be looking for a new manager.", g, g, c.text, name, name);
    case 15:
        return news_text::set(text, "<%s - Staff Name(e.g.Brodwell)> has been sacked by the {}<%s - Club Name 1(eg.Everton)>{} board.\n\nThe club issued a statement indicating that they felt that <%s - Staff Name 2 (eg. Brodwell)> had taken the club as far as he could, they will now be looking for a new manager.", g, g, name, c.text, name);
    case 13:  // no wording of its own without a chairman: the plain one
    default:
        // The null test is there for reason 13, the one null entry without a returning case above:
        // it is shown with entry 0. The other null entries, 8, 9, 12, 14 and 15, have already
        // returned.
        return news_text::set(text, sacked_by_board[reason] ? sacked_by_board[reason] : sacked_by_board[0], g, g, g, g, name, c.text, c.text);
    }
}

// The body for a national side, which speaks of the nation and its football association where the
// club version speaks of club, chairman and board. Each wording exists twice, for the under 21
// team and the full side; within a pair the arguments are the same, so a change to one has to keep
// in step with the other.
int departure_national_body(const news_text::FIELDS& f, const char* name, const CLUB* side, COMP_TEXT& text)
{
    const NATION* nation = side ? news_text::nation(side->nation) : nullptr;
    const news_text::NAME n = news_text::nation_long(nation);
    // The word shown when the side has no nation or the nation has no nationality text. The buffer
    // must be no smaller than the nationality field of NATION, because that field is copied whole.
    char nationality[32] = "Sedgefordian";
    if (nation && nation->nationality[0]) std::memcpy(nationality, nation->nationality, sizeof nation->nationality);
    const bool youth = side && is_national_youth_team(side);
    // The nation's own grammar goes with its name, while 100 goes with the nationality, which is a
    // separate word with no grammar value in NAME. In the resignation text the first two {}
    // therefore take g and the last two take 100.
    const int g = n.grammar;
    // Only type 1 is a sacking here; the other types share the resignation text. The reason in
    // field 11 is read for type 1 alone.
    if (f[4] != 1) {
        const char* format =
            youth ? "<%s - Staff Name(e.g.Brodwell)> has resigned as manager of the {}<%s - Nation Name(eg.England)>{} Under 21 team.\n\nThe {}<%s - nationality (eg Scottish)>{} Football Association are now actively seeking a replacement."
                  : "<%s - Staff Name(e.g.Brodwell)> has resigned as manager of {}<%s - Nation Name(eg.England)>{}.\n\nThe {}<%s - nationality (eg English)>{} Football Association are now actively seeking a replacement.";
        return news_text::set(text, format, g, g, 100, 100, name, n.text, nationality);
    }
    // Only reasons 2, 4 and 6 have a wording of their own for a national side. The rest, numbers
    // outside the club tables included, get the plain sacking, so no range check is needed. Reason
    // 6 alone names the nation as well as the nationality and so takes two more grammar values and
    // one more name.
    switch (f[11]) {
    case 2:
        return news_text::set(text, youth ? "Following a run of poor results, <%s - Staff Name(e.g.Brodwell)> has been sacked from his role as under 21 manager by the {}<%s - Nationality Name(eg.English)>{} Football Association."
                                          : "Following a run of poor results, <%s - Staff Name(e.g.Brodwell)> has been sacked from his role as national team manager by the {}<%s - Nationality Name(eg.English)>{} Football Association.",
                              100, 100, name, nationality);
    case 4:
        return news_text::set(text, youth ? "Due to overwhelming supporter pressure, <%s - Staff Name(e.g.Brodwell)> has been sacked from his role as under 21 manager by the {}<%s - Nationality Name(eg.English)>{} Football Association."
                                          : "Due to overwhelming supporter pressure, <%s - Staff Name(e.g.Brodwell)> has been sacked from his role as national team manager by the {}<%s - Nationality Name(eg.English)>{} Football Association.",
                              100, 100, name, nationality);
    case 6:
        return news_text::set(text, youth ? "<%s - Staff Name(e.g.Brodwell)> has been relieved of his position as {}<%s - Nation Name(eg.England)>{} Under 21 manager.\n\nThe {}<%s - nationality (eg Scottish)>{} Football Association felt that it was time for a change and are now actively seeking a replacement."
                                          : "<%s - Staff Name (e.g.Brodwell)> has been relieved of his position as {}<%s - Nation Name(eg.England)>{} manager.\n\nThe {}<%s - nationality (eg English)>{} Football Association felt that it was time for a change and are now actively seeking a replacement.",
                              g, g, 100, 100, name, n.text, nationality);
    default:
        return news_text::set(text, youth ? "<%s - Staff Name(e.g.Brodwell)> has been sacked from his role as under 21 manager by the {}<%s - Nationality Name(eg.English)>{} Football Association."
                                          : "<%s - Staff Name (e.g.Brodwell)> has been sacked from his role as national team manager by the {}<%s - Nationality Name(eg.English)>{} Football Association.",
                              100, 100, name, nationality);
    }
}

}  // namespace

void MANAGER_MANAGER::send_manager_departure(const STAFF& person, int type, int reason, const CLUB& club, int kind) const
{
    // Type 3 is a departure that is not reported at all, so it stops here, before any item exists.
    if (before_start() || type == 3) return;
    // The layout that render_manager_departure reads back: 0 the person, 1-3 his names, 4 the
    // type, 5 the club, 7 the kind, 8-10 the chairman's names, 11 the reason, and for a human 12
    // the offset and the strings from 13. Moving a field means changing both ends.
    NEWS_ITEM item(6000, 0);
    store_person(item, 0, 1, person);
    item.set_field(4, type);
    item.set_field(5, club.id);
    item.set_field(7, kind);
    const STAFF* chairman = database_tables().staff.get(club.chairman);
    // The three fields are set to -1 first so that a club without a chairman is marked plainly:
    // the renderer takes -1 in field 8 as no chairman and turns to the board's wordings. A
    // chairman whose first name does not resolve is read the same way.
    for (int i = 0; i < 3; ++i) item.set_field(8 + i, -1);
    if (chairman) {
        item.set_field(8, name_id(database_tables().first_names, chairman->first_name));
        item.set_field(9, name_id(database_tables().second_names, chairman->second_name));
        item.set_field(10, name_id(database_tables().common_names, chairman->common_name));
    }
    item.set_field(11, reason);
    // These must be the last fields written, because the strings take as many fields as they need
    // from 13 onwards. Field 12 then exceeds 13, which is how the renderer knows that strings are
    // present.
    if (is_human_manager_slot(person.id)) store_human_names(item, 12, 13, person);
    send_widely(item, person, club);
}

// Builds the item without sending it or testing the date. The layout is 0 the person, 1-3 his
// names, 4 the previous club, 5 the new club, 6 the kind, 7 the previous job, and for a human 8
// the offset and the strings from 9.
NEWS_ITEM appointment_item(const STAFF& person, const CLUB* previous, const CLUB& club, int kind, int previous_job)
{
    NEWS_ITEM item(6023, 0);
    store_person(item, 0, 1, person);
    item.set_field(4, previous ? previous->id : -1);
    item.set_field(5, club.id);
    item.set_field(6, kind);
    // Without a previous club the job passed in is ignored and 255 stored, which
    // render_appointment reads as no job. Zero would not do as the marker, since the renderer
    // gives a previous job of 0 a wording of its own.
    item.set_field(7, previous ? previous_job : 255);
    // A human manager's names follow his previous job: the field where the second starts in 8, the names
    // from 9 on.
    if (is_human_manager_slot(person.id)) store_human_names(item, 8, 9, person);
    return item;
}

void MANAGER_MANAGER::send_appointment(const STAFF& person, const CLUB* previous, const CLUB& club, int kind,
                                       int previous_job) const
{
    if (before_start()) return;
    const NATION* nation = database_tables().nations.get(club.nation);
    // An appointment is reported only in a nation whose selection_flags are not zero. A club whose
    // nation does not resolve is left out too.
    if (!nation || !nation->selection_flags) return;
    // A club must also have a division that resolves. National sides are exempt from this test, so
    // their appointments need only pass the nation test above.
    if (!is_national_team(&club) && !database_tables().comps.get(club.division)) return;
    NEWS_ITEM item = appointment_item(person, previous, club, kind, previous_job);
    send_widely(item, person, club);
}

void MANAGER_MANAGER::send_release_reaction(const STAFF& person, const CLUB& club, int verdict) const
{
    // The item is addressed to the manager of this club alone and its body speaks to him as "your
    // decision", so it is not built unless a human manages the club.
    if (before_start() || !NEWS::club_has_human_manager(&club)) return;
    NEWS_ITEM item(6008, 0);
    store_person(item, 0, 1, person);
    item.set_field(4, club.id);
    // The verdict is stored whole, as a set of bits. Choosing among them is left to
    // render_release_reaction, where the order of the tests decides which bit wins.
    item.set_field(5, verdict);
    if (NEWS* news = get_news()) news->send_to_club_manager(&item, &club);
}

void MANAGER_MANAGER::send_board_ultimatum_news(const CLUB& club, const CLUB* opponent, std::int32_t comp) const
{
    const STAFF* manager = database_tables().staff.get(club.manager);
    NEWS* news = get_news();
    if (before_start() || !manager || !news) return;
    NEWS_ITEM item(6029, 0);
    store_person(item, 0, 1, *manager);
    item.set_field(4, club.id);
    // The opponent may be absent, and -1 is then stored in place of his id. The competition is
    // stored as the caller gave it and resolved only when the item is shown.
    item.set_field(5, opponent ? opponent->id : -1);
    item.set_field(6, comp);
    item.set_field(7, random_number(5));
    // The audience grows with the club's reputation. Up to 5749 only the club's own manager is
    // told; from 5750 a random draw chooses between the division and the nation. At 6000, a draw
    // of 1 sends to the division's managers and a draw of 0 to the nation's.
    if (club.reputation <= 5749) {
        news->send_to_club_manager(&item, &club);
    } else if (random_number(3) != 0) {
        // A club without a division sends nothing on this branch. It does not fall through to the
        // nation, because the draw has already chosen.
        if (const CLUB_COMP* division = database_tables().comps.get(club.division))
            news->send_to_division_managers(&item, division);
    } else if (const NATION* nation = database_tables().nations.get(club.nation)) {
        news->send_to_nation_managers(&item, nation);
    }
}

void MANAGER_MANAGER::send_board_memo(const STAFF& manager, const CLUB& his_club, const CLUB& applied_to) const
{
    NEWS* news = get_news();
    if (before_start() || !news) return;
    NEWS_ITEM item(5008, 0);
    // The names start at field 3 here, not 1, because fields 1 and 2 hold the two clubs. A human's
    // strings follow from 7, with their offset in 6.
    store_person(item, 0, 3, manager);
    item.set_field(1, his_club.id);
    // The club applied to does not appear in the memo's text. Its id only helps to choose the
    // wording in render_board_memo.
    item.set_field(2, applied_to.id);
    if (is_human_manager_slot(manager.id)) store_human_names(item, 6, 7, manager);
    news->send_to_club_manager(&item, &his_club);
}

void MANAGER_MANAGER::send_application_answer(const STAFF& applicant, const CLUB& club, int dismissed) const
{
    NEWS* news = get_news();
    const CLUB* his_club = database_tables().clubs.get(applicant.club);
    // The answer goes to the applicant through his club: a manager without a club has no desk to send it to.
    if (before_start() || !news || !his_club || his_club->manager != applicant.id) return;
    NEWS_ITEM item(6003, 0);
    item.set_field(0, club.id);
    // The renderer compares this with 1 exactly; any other value is shown as an acknowledgement.
    item.set_field(1, dismissed);
    news->send_to_club_manager(&item, his_club);
}

void MANAGER_MANAGER::send_job_offer(const STAFF& person, const CLUB& offering) const
{
    const CLUB* his_club = database_tables().clubs.get(person.club);
    NEWS* news = get_news();
    // The offer is reported to the club the person works for now, so one who has no club produces
    // no item.
    if (before_start() || !his_club || !news) return;
    NEWS_ITEM item(6005, 0);
    store_person(item, 0, 1, person);
    item.set_field(4, his_club->id);
    item.set_field(5, offering.id);
    // His job is stored as it stands today. The renderer uses it to tell a player from other
    // staff, and the person may have changed job, or moved to the offering club, by the time the
    // item is read.
    item.set_field(6, person.club_job);
    news->send_to_club_manager(&item, his_club);
}

void MANAGER_MANAGER::send_job_rumour(const STAFF& person, const CLUB& club) const
{
    const CLUB* his_club = database_tables().clubs.get(person.club);
    NEWS* news = get_news();
    // The random test stands last on purpose: a number is drawn only when the item could be made,
    // and a draw of 0 drops the rumour. Moving it forward would use up random numbers in calls
    // that send nothing.
    if (before_start() || !his_club || !news || random_number(4) == 0) return;
    NEWS_ITEM item(6006, 0);
    store_person(item, 0, 1, person);
    item.set_field(4, person.club_job);
    item.set_field(5, his_club->id);
    item.set_field(6, club.id);
    // Chooses one of four body wordings once, when the item is made, so that it reads the same
    // each time it is opened.
    item.set_field(7, random_number(4));
    std::int32_t interested[30];
    // The readers are the clubs interested in this person, at most 30 of them. The count is
    // clamped because it controls the loop over a 30-entry buffer: a negative result gives no
    // readers, and a larger one stops at the end of the buffer.
    const int found = std::clamp(service<INJURY_MARKET_CALLS>().get_interested_clubs(person, 0x52, interested, 30), 0, 30);
    // An id that does not resolve to a club is skipped and the rest still receive the item.
    for (int i = 0; i < found; ++i)
        if (const CLUB* reader = database_tables().clubs.get(interested[i])) news->send_to_club_manager(&item, reader);
}

// Reports what the board makes of its manager and records the day it did so. Unlike the other
// senders here it is not const, because it writes to the club's confidence record.
void MANAGER_MANAGER::send_position_review(const CLUB& club, int kind)
{
    MANAGER_CONFIDENCE* c = get_confidence(&club);
    const STAFF* manager = database_tables().staff.get(club.manager);
    NEWS* news = get_news();
    // Leaving here also leaves last_statement_date untouched, so a review that could not be made
    // does not count as a statement.
    if (before_start() || !c || !manager || !news) return;
    // The first confidence value is the yardstick for the other three: one counts as a problem
    // when it is more than 500 below. With 6000 here, 5499 qualifies and 5500 does not.
    const int a = c->confidence[0];
    int issue = 0;
    // Each problem also needs a draw of 0 to be mentioned, and a failed draw lets the next one
    // have its turn, so at most one is named and earlier ones have the first chance. The numbers
    // are rows of the votes table in render_position_review: 1 a senior player, 2 the supporters,
    // 3 the backroom staff, 4 player motivation. Issue 0 names none.
    if (c->confidence[1] < a - 500 && random_number(3) == 0) issue = 2;
    else if (c->confidence[2] < a - 500 && random_number(3) == 0) issue = 1;
    else if (c->confidence[3] < a - 500 && random_number(3) == 0) issue = random_number(5) == 0 ? 3 : 4;
    const NON_PLAYER* data = database_tables().non_players.get(manager->non_player);
    // A manager whose scaled motivating attribute is above 10 is given 1, which keeps him clear of
    // the public warning and the ultimatum, both of which need 0. At 10 or below, or without
    // non-player data, the value is drawn at random and may be 0.
    const int motivation = data && scale_non_player_attribute(*data, data->motivating) > 10 ? 1 : random_number(10);

    NEWS_ITEM item(6007, 0);
    store_person(item, 0, 1, *manager);
    item.set_field(4, club.id);
    const STAFF* chairman = database_tables().staff.get(club.chairman);
    if (chairman) {
        // The chairman's id goes to field 10 and his names to 5-7, since 8 and 9 hold the issue
        // and the kind. The renderer asks field 5 whether there is a chairman.
        store_person(item, 10, 5, *chairman);
    } else {
        // All four chairman fields are given -1, names and id alike, so that no part of the item
        // refers to a person who is not there.
        for (int i = 5; i <= 7; ++i) item.set_field(i, -1);
        item.set_field(10, -1);
    }
    item.set_field(8, issue);
    item.set_field(9, kind);
    item.set_field(11, motivation);
    // News about a human manager goes to everybody. For others the limit is 5000: up to it the
    // division's managers are told, above it the nation's.
    if (is_human_manager_slot(manager->id)) {
        news->send_to_all_managers(&item);
    } else if (club.reputation <= 5000) {
        const CLUB_COMP* division = database_tables().comps.get(club.division);
        // A club in a generic lower division, or with no division, gets no readers at all; the
        // item is not widened to the nation instead.
        if (division && !board_view::plays_in_generic_lower_division(club)) news->send_to_division_managers(&item, division);
    } else if (const NATION* nation = database_tables().nations.get(club.nation)) {
        news->send_to_nation_managers(&item, nation);
    }
    // The date is set after any review that got this far, even when the choice above found nobody
    // to send it to.
    c->last_statement_date = game_state().today;
}

// His departure from the club within the last 180 days, of any kind (the club history's job-change entries).
bool MANAGER_MANAGER::recently_departed(const CLUB& club, const STAFF& person) const
{
    return service<STAFF_RECORD_SERVICES>().was_dismissed_by_club(person, club, 180, false);
}

// Mode 0 asks for the headline and any other value for the body; the other renderers here follow
// the same rule. The text is cleared first, then set, then given its links, and the result of
// setting it is returned.
int render_manager_departure(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    const CLUB* club = news_text::club(f[5]);
    char name[120];
    // Strings are present only if storing the first one moved the offset past its own field 13.
    // The two numbers must stay equal to those in send_manager_departure.
    const bool human = f[12] > 13;
    person_name(f, 0, 1, human, 12, 13, item, name, sizeof name);
    const news_text::NAME c = news_text::club_long(club);
    const int g = c.grammar;
    int done = 0;
    if (mode == 0) {
        const int type = f[4];
        if (type == 1 && f[7] == 2)
            done = news_text::set(text, "{}<%s - Club Name(eg.Everton)>{s} <%s - Staff Name(e.g.Brodwell)> is sacked as player-manager", g, g, c.text, name);
        else if (type == 1)
            done = news_text::set(text, "{}<%s - Club Name(eg.Everton)>{} manager <%s - Staff Name(e.g.Brodwell)> sacked", g, g, c.text, name);
        else if (type == 2 && f[7] == 2)
            done = news_text::set(text, "{}<%s - Club Name(eg.Everton)>{s} <%s - Staff Name(e.g.Brodwell)> resigns as player-manager", g, g, c.text, name);
        else
            done = news_text::set(text, "<%s - Staff Name(e.g.Brodwell)> resigns as manager of {}<%s - Club Name(eg.Everton)>{}", g, g, name, c.text);
    } else if (club && is_national_team(club)) {
        done = departure_national_body(f, name, club, text);
    } else {
        char chairman[120] = {};
        const bool has_chairman = f[8] != -1;
        // No chairman id is stored in this item, hence the -1 in the place where the other calls
        // pass a person's id.
        if (has_chairman) format_name_from_indexes(f[8], f[9], f[10], chairman, sizeof chairman, 1, -1);
        done = departure_club_body(f, name, club, chairman, has_chairman, text);
    }
    // Empty names are not made into links. The ids come from the item, so a link leads to the
    // person and club recorded when he left.
    if (name[0]) text.add_hot_word(name, link_dressing_room_person, f[0]);
    if (c.text[0]) text.add_hot_word(c.text, link_club, f[5]);
    return done;
}

int render_appointment(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    char name[120];
    person_name(f, 0, 1, f[8] > 9, 8, 9, item, name, sizeof name);
    const news_text::NAME c = news_text::club_long(news_text::club(f[5]));
    const news_text::NAME p = news_text::club_long(news_text::club(f[4]));
    const int g = c.grammar, h = p.grammar;
    // Three facts steer the wording: the previous club, the kind of appointment and the previous
    // job. They are tested in that order, and the first match wins.
    const int previous = f[4], kind = f[6], job = f[7];
    int job_grammar = GRAMMAR_UNKNOWN;
    // The value 255 means that no previous club was stored, so no name is asked for. A null answer
    // is also replaced by an empty string, because the texts below print the name with %s.
    const char* job_name = job != 255 ? get_job_name(job, 0, 0, &job_grammar) : "";
    if (!job_name) job_name = "";
    const STAFF* person = database_tables().staff.get(f[0]);
    int done;
    if (mode == 0) {
        done = news_text::set(text, "{}<%s - Club Name(e.g.Man City)>{} appoint <%s - Staff Name(e.g.Brodwell)> as manager", g, g, c.text, name);
    } else if (previous == -1) {
        done = news_text::set(text, "{}<%s - Club Name(e.g.Man City)>{} have appointed <%s - Staff Name(e.g.Brodwell)> as manager.", g, g, c.text, name);
    } else if (kind == 1) {
        done = previous == f[5]
                   ? news_text::set(text, "{}<%s - Club Name(e.g.Man City)>{} have appointed veteran player <%s - Staff Name(e.g.Brodwell)> as their new manager.", g, g, c.text, name)
                   : news_text::set(text, "{}<%s - Club Name(e.g.Man City)>{} have appointed veteran {}<%s - Club Name(eg.Brighton)>{} player <%s - Staff Name(e.g.Brodwell)> as their new manager.", g, g, h, h, c.text, p.text, name);
    } else if (kind == 3) {
        done = news_text::set(text, "{}<%s - Club Name(e.g.Man City)>{} have appointed <%s - Staff Name(e.g.Brodwell)> as their new manager.\n\n{}<%s - Club Name(e.g. Everton)>{} are now looking for a new manager.", g, g, h, h, c.text, name, p.text);
    } else if (person && person->club_job == 0) {
        done = news_text::set(text, "{}<%s - Club Name(e.g.Man City)>{} appoint <%s - Staff Name(e.g.Brodwell)> as manager.", g, g, c.text, name);
    } else if (previous == f[5]) {
        if (job == 0)
            done = news_text::set(text, "{}<%s - Club Name(e.g.Man City)>{} have promoted <%s - Staff Name(e.g.Brodwell)> to the position of manager.", g, g, c.text, name);
        else if (job == job_player)
            done = news_text::set(text, "{}<%s - Club Name(e.g.Man City)>{} have appointed their veteran player <%s - Staff Name(e.g.Brodwell)> as their new manager.", g, g, c.text, name);
        else
            done = news_text::set(text, "{}<%s - Club Name(e.g.Man City)>{} have promoted {}<%s - Job Name>{} <%s - Staff Name(e.g.Brodwell)> to the position of manager.", g, g, job_grammar, job_grammar, c.text, job_name, name);
    } else if (job == job_player) {
        // A player's move leaves no staff post open, so this text stops after the appointment. The
        // next branch adds that the old club needs someone new in his job, which is why it passes
        // the old club and the job a second time, together with their grammar values.
        done = news_text::set(text, "{}<%s - Club Name(e.g.Man City)>{} have appointed {}<%s - Club Name(eg.Brighton)>{} {}<%s - Job Name>{} <%s - Staff Name(e.g.Brodwell)> as their new manager.", g, g, h, h, job_grammar, job_grammar, c.text, p.text, job_name, name);
    } else {
        done = news_text::set(text, "{}<%s - Club Name(e.g.Man City)>{} have appointed {}<%s - Club Name(eg.Brighton)>{} {}<%s - Job Name>{} <%s - Staff Name(e.g.Brodwell)> as their new manager.\n\n{}<%s - Club Name (eg.Brighton)>{} will be looking for a new {}<%s - New Job Name (eg.Coach)>{}.", g, g, h, h, job_grammar, job_grammar, h, h, job_grammar, job_grammar, c.text, p.text, job_name, name, p.text, job_name);
    }
    const bool national = news_text::club(f[5]) && is_national_team(news_text::club(f[5]));
    // The person's link differs for a national side. The choice is made from the appointing club
    // as it resolves now, and a club that does not resolve counts as not national.
    if (name[0]) text.add_hot_word(name, national ? 2012 : link_person, f[0]);
    if (c.text[0]) text.add_hot_word(c.text, link_club, f[5]);
    // For a promotion within one club the club has been linked just above, so it is not linked
    // again as the previous one.
    if (p.text[0] && previous != f[5]) text.add_hot_word(p.text, link_club, previous);
    return done;
}

int render_release_reaction(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    char name[120];
    format_name_from_indexes(f[1], f[2], f[3], name, sizeof name, 1, f[0]);
    const news_text::NAME c = news_text::club_long(news_text::club(f[4]));
    const int g = c.grammar;
    const int v = f[5];
    int done;
    // The bits are tested from strongest to weakest and only the first match is shown. With 0xA00
    // the release is blocked because the squad is too small; with 0x800 alone, because the player
    // is too valuable; with 0x201 the board is "very disappointed" and the small squad goes
    // unmentioned, since 0x1 is tested before 0x200.
    if ((v & 0x800) && (v & 0x200)) {
        done = mode == 0 ? news_text::set(text, "Board block <%s - Staff Name(e.g.Brodwell)>{} departure", 100, name)
                         : news_text::set(text, "The {}<%s - Club Name(e.g.Man City)>{} Board have blocked the Free Transfer of <%s - Staff Name(e.g.Brodwell)>{}.\n\nThe squad is too small to allow anyone to be released from contract.", g, g, 100, c.text, name);
    } else if (v & 0x800) {
        done = mode == 0 ? news_text::set(text, "Board block <%s - Staff Name(e.g.Brodwell)>{} departure", 100, name)
                         : news_text::set(text, "The {}<%s - Club Name(e.g.Man City)>{} Board have blocked the Free Transfer of <%s - Staff Name(e.g.Brodwell)>{}.\n\nHe is considered to be too valuable a player to release.", g, g, 100, c.text, name);
    } else if (v & 0x400) {
        done = mode == 0 ? news_text::set(text, "Board shocked by release of <%s - Staff Name(e.g.Brodwell)>{}", 100, name)
                         : news_text::set(text, "The {}<%s - Club Name(e.g.Man City)>{} Board were extremely disappointed by your ludicrous decision to release <%s - Staff Name(e.g.Brodwell)> from his contract.\n\nOur already small squad will be further stretched by his departure.", g, g, c.text, name);
    } else if (v & 0x1) {
        done = mode == 0 ? news_text::set(text, "Board upset by release of <%s - Staff Name(e.g.Brodwell)>{}", 100, name)
                         : news_text::set(text, "The {}<%s - Club Name(e.g.Man City)>{} Board were very disappointed by your decision to release <%s - Staff Name(e.g.Brodwell)> from his contract.", g, g, c.text, name);
    } else if (v & 0x200) {
        done = mode == 0 ? news_text::set(text, "Board surprised at <%s - Staff Name(e.g.Brodwell)>{} departure", 100, name)
                         : news_text::set(text, "The {}<%s - Club Name(e.g.Man City)>{} Board were amazed by your decision to release <%s - Staff Name(e.g.Brodwell)> from his contract.\n\nOur already small squad will be further stretched by his departure.", g, g, c.text, name);
    } else {
        done = mode == 0 ? news_text::set(text, "Board surprised at <%s - Staff Name(e.g.Brodwell)>{} departure", 100, name)
                         : news_text::set(text, "The {}<%s - Club Name(e.g.Man City)>{} Board were surprised by your decision to release <%s - Staff Name(e.g.Brodwell)> from his contract.", g, g, c.text, name);
    }
    if (name[0]) text.add_hot_word(name, link_person, f[0]);
    if (c.text[0]) text.add_hot_word(c.text, link_club, f[4]);
    return done;
}

int render_board_ultimatum(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    const news_text::NAME c = news_text::club_long(news_text::club(f[4]));
    const news_text::NAME o = news_text::club_long(news_text::club(f[5]));
    // Club, opponent and competition each bring their own grammar, because each stands between its
    // own pair of {} marks. The body takes the three pairs first and then the four names in
    // reading order.
    const news_text::NAME comp = news_text::comp_long(news_text::comp(f[6]));
    char name[120];
    format_name_from_indexes(f[1], f[2], f[3], name, sizeof name, 1, f[0]);
    int done;
    if (mode == 0) {
        done = news_text::set(text, "{}<%s - Club Name (eg. Brighton)>{} manager given ultimatum by board", c.grammar, c.grammar, c.text);
    } else {
        done = news_text::set(text, "The {}<%s - Club Name (eg. Brighton)>{} board appear to finally be losing patience with manager <%s - Manager Name (eg. Iain Dorrow)>.\n\nIt is rumoured in the press that a bad result against {}<%s - Opposition Club Name (eg. Arsenal)>{} in the forthcoming {}<%s - Competition (eg. Premier Division)>{} match would seal his fate.",
                              c.grammar, c.grammar, o.grammar, o.grammar, comp.grammar, comp.grammar, c.text, name, o.text, comp.text);
    }
    const STAFF* manager = database_tables().staff.get(f[0]);
    // The manager is linked only while his record still bears the names stored in the item. If the
    // record has since passed to somebody else, the old name is still printed but leads nowhere.
    if (name[0] && staff_matches_name_indexes(manager, f[1], f[2], f[3], nullptr)) text.add_hot_word(name, link_dressing_room_person, f[0]);
    if (c.text[0]) text.add_hot_word(c.text, link_club, f[4]);
    if (o.text[0]) text.add_hot_word(o.text, link_club, f[5]);
    return done;
}

int render_board_memo(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    // The headline is fixed and names nobody, so it returns before any name is looked up and gets
    // no links.
    if (mode == 0) return news_text::set(text, "Memo from board received");
    const news_text::NAME c = news_text::club_long(news_text::club(f[1]));
    const int g = c.grammar;
    // The three wordings each contain the club once between two {} marks, so one call serves them
    // all. A fourth would need the same shape, and the 3s in the choice below changed.
    static const char* const bodies[3] = {
        "Your board of directors have heard rumours that you are looking at management opportunities elsewhere.\n\nThey stress that if these rumours were substantiated then they would be forced to look for a manager who was more committed to {}<%s - Club Name (eg. Everton)>{}.",
        "Your board of directors are aware that you are interested in managing another club.\n\nThey are keen to remind you that your responsibilities lie with {}<%s - Club Name (eg. Everton)>{} and hope that you are committed to staying at the club.",
        "The {}<%s - Club Name (eg. Everton)>{} board of directors are unimpressed by reports that you have shown an interest in managing another club.\n\nThey warn that if you are not committed to the club they will be forced to search for your replacement.",
    };
    // The wording follows from the person's id and that of the club applied to, so one memo reads
    // the same each time without a stored choice. Ids 10 and 4 give 14 % 3 = 2, the third text.
    // The extra + 3 and % 3 keep a negative sum in range: -1 % 3 is -1, which becomes 2.
    const int pick = ((f[0] + f[2]) % 3 + 3) % 3;
    const int done = news_text::set(text, bodies[pick], g, g, c.text);
    if (c.text[0]) text.add_hot_word(c.text, link_club, f[1]);
    return done;
}

int render_application_answer(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    const news_text::NAME c = news_text::club_long(news_text::club(f[0]));
    const int g = c.grammar;
    // Exactly 1 is a dismissal, matching what send_application_answer stores. The four formats
    // below all take the same arguments, so only the format depends on the mode and the answer.
    const bool dismissed = f[1] == 1;
    const char* format;
    if (mode == 0)
        format = dismissed ? "{}<%s - Club Name(e.g.Man City)>{} dismiss your job application" : "{}<%s - Club Name(e.g.Man City)>{} acknowledge your job application";
    else
        format = dismissed ? "{}<%s - Club Name(e.g.Man City)>{} dismiss your job application.\n\nThey have not forgiven you for your performance as manager earlier this season."
                           : "{}<%s - Club Name(e.g.Man City)>{} acknowledge your job application.\n\nThey will announce their choice of manager shortly.";
    const int done = news_text::set(text, format, g, g, c.text);
    if (c.text[0]) text.add_hot_word(c.text, link_club, f[0]);
    return done;
}

namespace {

// The person an item names by his indexes (field 0 the person, 1-3 the names), and his name's link while he
// still bears it.
void indexed_name(const news_text::FIELDS& f, char* out, int size)
{
    // Reads the layout with the person in 0 and his names in 1-3, and only that one; an item that
    // puts other values in 1-3, such as the board memo, cannot be passed here.
    format_name_from_indexes(f[1], f[2], f[3], out, static_cast<std::int16_t>(size), 1, f[0]);
}
void link_person_named(COMP_TEXT& text, const news_text::FIELDS& f, const char* name, int link)
{
    // The stored indexes are compared with the person's present record. Printing the name does not
    // depend on the result; only the link does.
    if (name[0] && staff_matches_name_indexes(database_tables().staff.get(f[0]), f[1], f[2], f[3], nullptr))
        text.add_hot_word(name, link, f[0]);
}

// A job's name for the texts, empty for none.
void job_name_of(int job, char* out, std::size_t size, int* grammar)
{
    *grammar = GRAMMAR_UNKNOWN;
    // Jobs of 0 and below have no name here. The grammar is set to GRAMMAR_UNKNOWN beforehand, so
    // the caller has a defined value even when get_job_name is not called.
    const char* name = job > 0 ? get_job_name(job, 0, 0, grammar) : nullptr;
    // The copy is cut to the caller's buffer and always terminated, and the null test keeps a
    // missing name from reaching %s.
    std::snprintf(out, size, "%s", name ? name : "");
}

}  // namespace

int render_job_offer(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    char name[120];
    indexed_name(f, name, sizeof name);
    const news_text::NAME offering = news_text::club_long(news_text::club(f[5]));
    const news_text::NAME his = news_text::club_long(news_text::club(f[4]));
    const int g = offering.grammar, h = his.grammar;
    // The job he held when the offer was made, taken from the item, so a later change of job does
    // not alter the text. The three playing jobs share the veteran player wording; the others use
    // the club's possessive, and both take the same arguments.
    const int job = f[6];
    int done;
    if (mode == 0)
        done = news_text::set(text, "{}<%s - Club Name(e.g.Man City)>{} offer <%s - Staff Name(e.g.Brodwell)> the position of manager", g, g, offering.text, name);
    else if (job == job_player || job == job_player_assistant_manager || job == job_player_coach)
        done = news_text::set(text, "{}<%s - Club Name(e.g.Man City)>{} have offered veteran {}<%s - Club Name(eg.Brighton)>{} player <%s - Staff Name(e.g.Corran Brodwell)> the position of manager.\n\nHe will make a decision concerning this job offer in the near future.", g, g, h, h, offering.text, his.text, name);
    else
        done = news_text::set(text, "{}<%s - Club Name(e.g.Man City)>{} have offered {}<%s - Club Name(eg.Brighton)>{s} <%s - Staff Name(e.g.Corran Brodwell)> the position of manager.\n\nHe will make a decision concerning this job offer in the near future.", g, g, h, h, offering.text, his.text, name);
    link_person_named(text, f, name, link_person);
    if (offering.text[0]) text.add_hot_word(offering.text, link_club, f[5]);
    // An offer from his own club would otherwise link the same club twice.
    if (his.text[0] && f[4] != f[5]) text.add_hot_word(his.text, link_club, f[4]);
    return done;
}

int render_job_rumour(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    char name[120];
    indexed_name(f, name, sizeof name);
    const news_text::NAME his = news_text::club_long(news_text::club(f[5]));
    const news_text::NAME vacant = news_text::club_long(news_text::club(f[6]));
    const int h = his.grammar, v = vacant.grammar;
    const int job = f[4];
    int jg = GRAMMAR_UNKNOWN;
    char job_text[64];
    // The name may come back empty, for a job of 0. The wordings that print the job also name his
    // club, so most of the choices below test the job and use a shorter sentence when there is
    // none.
    job_name_of(job, job_text, sizeof job_text, &jg);
    int done;
    if (mode == 0) {
        done = news_text::set(text, "<%s - Staff Name(e.g.Brodwell)> linked with {}<%s - Club Name(e.g.Man City)>{} job", v, v, name, vacant.text);
    } else {
        // The variant was drawn by send_job_rumour. Cases 1 and 2 and the default differ only in
        // phrasing and share their argument order; case 0 alone also has a wording for a promotion
        // within his own club.
        switch (f[7]) {
        case 0:
            // Tested before the job, so a rumour inside one club reads as a promotion. The vacant
            // club is not passed in this text, because it is the same as his own.
            if (f[5] == f[6]) {
                done = news_text::set(text, "{}<%s - Club Name (eg. Everton)>{} {}<%s - Job Title (eg. Coach)>{} <%s - Staff Name (eg. Royce Tallent)> is rumoured have been offered promotion to the position of manager.", h, h, jg, jg, his.text, job_text, name);
            } else if (job == 0) {
                done = news_text::set(text, "{}<%s - Staff Name (eg. Royce Tallent)>{} is rumoured to have been approached by {}<%s - Club Name (eg. Liverpool)>{}.", 100, 100, v, v, name, vacant.text);
            } else {
                done = news_text::set(text, "{}<%s - Club Name (eg. Everton)>{} {}<%s - Job Title (eg. Manager)>{} <%s - Staff Name (eg. Royce Tallent)> is rumoured to have been approached by {}<%s - Club Name (eg. Liverpool)>{}.", h, h, jg, jg, v, v, his.text, job_text, name, vacant.text);
            }
            break;
        case 1:
            done = job != 0 ? news_text::set(text, "{}<%s - Club Name (eg. Everton)>{} {}<%s - Job Title (eg. Manager)>{} <%s - Staff Name (eg. Royce Tallent)> is rumoured to be considering taking over the {}<%s - Club Name (eg. Liverpool)>{} manager's position.", h, h, jg, jg, v, v, his.text, job_text, name, vacant.text)
                            : news_text::set(text, "<%s - Staff Name (eg. Royce Tallent)> is rumoured to be considering taking over the {}<%s - Club Name (eg. Liverpool)>{} manager's position.", v, v, name, vacant.text);
            break;
        case 2:
            done = job != 0 ? news_text::set(text, "{}<%s - Club Name (eg. Everton)>{} {}<%s - Job Title (eg. Manager)>{} <%s - Staff Name (eg. Royce Tallent)> has been linked with the {}<%s - Club Name (eg. Liverpool)>{} manager's job.", h, h, jg, jg, v, v, his.text, job_text, name, vacant.text)
                            : news_text::set(text, "<%s - Staff Name (eg. Royce Tallent)> has been linked with the {}<%s - Club Name (eg. Liverpool)>{} manager's job.", v, v, name, vacant.text);
            break;
        default:
            done = job != 0 ? news_text::set(text, "{}<%s - Club Name (eg. Everton)>{} {}<%s - Job Title (eg. Manager)>{} <%s - Staff Name (eg. Royce Tallent)> is rumoured to be interested in taking the {}<%s - Club Name (eg. Liverpool)>{} manager's position.", h, h, jg, jg, v, v, his.text, job_text, name, vacant.text)
                            : news_text::set(text, "<%s - Staff Name (eg. Royce Tallent)> is rumoured to be interested in taking the {}<%s - Club Name (eg. Liverpool)>{} manager's position.", v, v, name, vacant.text);
            break;
        }
    }
    link_person_named(text, f, name, link_person);
    if (vacant.text[0]) text.add_hot_word(vacant.text, link_club, f[6]);
    // His own club is named in the body beside his job.
    if (mode != 0 && job != 0 && f[5] != f[6] && his.text[0]) text.add_hot_word(his.text, link_club, f[5]);
    return done;
}

int render_position_review(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    char name[120];
    indexed_name(f, name, sizeof name);
    const CLUB* club = news_text::club(f[4]);
    const news_text::NAME c = news_text::club_long(club);
    const bool national = club && is_national_team(club);
    char nationality[64] = {};
    // The adjective is looked up for clubs as well, but it is used only for a national side. It
    // stays empty when the club or its nation does not resolve.
    if (const NATION* nation = club ? news_text::nation(club->nation) : nullptr)
        get_nationality_adjective(nation, nationality, sizeof nationality, 9);
    const bool has_chairman = f[5] != -1;
    char chairman[120] = {};
    // Unlike a departure, this item stores the chairman's id, in field 10, so it can be passed
    // along with his names.
    if (has_chairman) format_name_from_indexes(f[5], f[6], f[7], chairman, sizeof chairman, 1, f[10]);
    const int g = c.grammar, kind = f[9], issue = f[8], m = f[11];
    // The board's word at a club (its club name) or the association's (its nationality).
    const char* word = national ? nationality : c.text;
    // Goes together with the word chosen above: the nationality takes 100 and a club name its own
    // grammar. Choosing one without the other would put the wrong grammar around the name.
    const int wg = national ? 100 : g;
    // The vote of confidence turns into a public warning only when four things meet: kind 2, no
    // issue to mention, a chairman to speak, and a motivation value of 0. Worked out once for both
    // modes, so that a headline about a warning cannot stand above a body that gives a vote of
    // confidence.
    const bool warning = kind == 2 && issue == 0 && has_chairman && m == 0;
    int done;
    if (mode == 0) {
        if (kind == 1)
            done = national ? news_text::set(text, "{}<%s - Nationality (eg.English)>{} FA consider <%s - Staff Name(e.g.Brodwell)>{s} position", wg, wg, 100, word, name)
                            : news_text::set(text, "{}<%s - Club Name(eg.Everton)>{} board consider <%s - Staff Name(e.g.Brodwell)>{s} position", g, g, 100, c.text, name);
        else if (warning)
            done = news_text::set(text, "{}<%s - Club Name(eg.Everton)>{} manager <%s - Staff Name(e.g.Brodwell)> told to stop the rot", g, g, c.text, name);
        else
            done = national ? news_text::set(text, "{}<%s - Nationality (eg.English)>{} FA give <%s - Staff Name(e.g.Brodwell)> vote of confidence", wg, wg, word, name)
                            : news_text::set(text, "{}<%s - Club Name(eg.Everton)>{} board give <%s - Staff Name(e.g.Brodwell)> vote of confidence", g, g, c.text, name);
    } else if (kind == 1) {
        // For a national side the motivation value is not looked at. At a club 1 gives the demand
        // for results, 0 the meeting read as an ultimatum, and anything else the rumour of a
        // shortlist; so a manager with a motivating attribute above 10, who is given 1, gets the
        // first of these.
        if (national)
            done = news_text::set(text, "It is rumoured that the {}<%s - Nationality (eg.English)>{} FA are shortlisting managers for replacing <%s - Staff Name(e.g.Brodwell)>.", wg, wg, word, name);
        else if (m == 1)
            done = news_text::set(text, "The {}<%s - Club Name(eg.Everton)>{} board have made it clear that it expects boss <%s - Staff Name(e.g.Brodwell)> to start producing some positive results shortly.", g, g, c.text, name);
        else if (m == 0)
            done = news_text::set(text, "The {}<%s - Club Name(eg.Everton)>{} board have held a meeting with <%s - Staff Name 1 (e.g.Brodwell)> during which the club's aspirations and ambitions were discussed.\n\nMedia commentators have interpreted this as an ultimatum to <%s - Staff Name 2 (e.g.Brodwell)> to start performing or get out.", g, g, c.text, name, name);
        else
            done = news_text::set(text, "It is rumoured that {}<%s - Club Name(eg.Everton)>{} are shortlisting managers as possible replacements for <%s - Staff Name(e.g.Brodwell)>.", g, g, c.text, name);
    } else if (warning) {
        done = news_text::set(text, "<%s - Staff Name(e.g.Brodwell)> has been publicly warned by {}<%s - Club Name(eg.Everton)>{} chairman <%s - chairman Name> that he expects results to improve dramatically within the next few weeks, otherwise he may need to find a more inspirational manager.", g, g, name, c.text, chairman);
    } else {
        // The vote of confidence by what it is given despite (issue 0 nothing): in the chairman's words, the
        // association's or the board's.
        static const char* const votes[5][3] = {
            {"{}<%s - Club Name(eg.Everton)>{} chairman <%s - chairman Name> has announced that <%s - Staff Name(e.g.Brodwell)>{s} job as manager is safe.",
             "The {}<%s - Club Name(eg.English)>{} Football Association have announced that <%s - Staff Name(e.g.Brodwell)>{s} job as manager is safe.",
             "The {}<%s - Club Name(eg.Everton)>{} Board have announced that <%s - Staff Name(e.g.Brodwell)>{s} job as manager is safe."},
            {"{}<%s - Club Name(eg.Everton)>{} chairman <%s - chairman Name> has announced that despite rumours of a senior player's dissatisfaction with the team's progress, <%s - Staff Name(e.g.Brodwell)>{s} job as manager is safe.",
             "The {}<%s - Club Name(eg.English)>{} Football Association have announced that despite rumours of a senior player's dissatisfaction with the team's progress, <%s - Staff Name(e.g.Brodwell)>{s} job as manager is safe.",
             "The {}<%s - Club Name(eg.Everton)>{} Board have announced that despite rumours of a senior player's dissatisfaction with the team's progress, <%s - Staff Name(e.g.Brodwell)>{s} job as manager is safe."},
            {"{}<%s - Club Name(eg.Everton)>{} chairman <%s - chairman Name> has announced that despite increasing supporter unrest, <%s - Staff Name(e.g.Brodwell)>{s} job as manager is safe.",
             "The {}<%s - Club Name(eg.English)>{} Football Association have announced that despite increasing supporter unrest, <%s - Staff Name(e.g.Brodwell)>{s} job as manager is safe.",
             "The {}<%s - Club Name(eg.Everton)>{} Board have announced that despite increasing supporter unrest, <%s - Staff Name(e.g.Brodwell)>{s} job as manager is safe."},
            {"{}<%s - Club Name(eg.Everton)>{} chairman <%s - chairman Name> has announced that despite rumours of disharmony among the backroom staff, <%s - Staff Name(e.g.Brodwell)>{s} job as manager is safe.",
             "The {}<%s - Club Name(eg.English)>{} Football Association have announced that despite rumours of disharmony among the backroom staff, <%s - Staff Name(e.g.Brodwell)>{s} job as manager is safe.",
             "The {}<%s - Club Name(eg.Everton)>{} Board have announced that despite rumours of disharmony among the backroom staff, <%s - Staff Name(e.g.Brodwell)>{s} job as manager is safe."},
            {"{}<%s - Club Name(eg.Everton)>{} chairman <%s - chairman Name> has announced that despite increasing problems with player motivation, <%s - Staff Name(e.g.Brodwell)>{s} job as manager is safe.",
             "The {}<%s - Club Name(eg.English)>{} Football Association have announced that despite increasing problems with player motivation, <%s - Staff Name(e.g.Brodwell)>{s} job as manager is safe.",
             "The {}<%s - Club Name(eg.Everton)>{} Board have announced that despite increasing problems with player motivation, <%s - Staff Name(e.g.Brodwell)>{s} job as manager is safe."},
        };
        // An issue outside 0 to 4 uses row 0, which gives the vote of confidence without
        // mentioning any trouble.
        const char* const* row = votes[issue >= 0 && issue <= 4 ? issue : 0];
        // A chairman takes precedence: column 0 is used whenever there is one, for a national side
        // too, with the club's name and grammar. Only without him does the side's kind matter,
        // column 1 for an association and column 2 for a club's board, and these take one name
        // fewer.
        done = has_chairman ? news_text::set(text, row[0], g, g, 100, c.text, chairman, name)
                            : news_text::set(text, row[national ? 1 : 2], wg, wg, 100, word, name);
    }
    link_person_named(text, f, name, link_person);
    if (c.text[0] && !national) text.add_hot_word(c.text, link_club, f[4]);
    // For a national side the nationality becomes the link, as that is the word most of its texts
    // show, and it leads to the side's own club record.
    if (national && nationality[0] && club) text.add_hot_word(nationality, link_club, f[4]);
    return done;
}
