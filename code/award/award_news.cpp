/*
 * Turns decided awards into news items, and words those items whenever a reader opens them.
 * Sending stores numbers and no text: the award's set and award index, staff and club ids, name
 * indexes, a date and a random draw. The wording functions look the award up again through the
 * award manager and give 0 when it has no definition. The field numbers are therefore shared
 * between the sending and the wording functions, and a field moved on one side must move on the
 * other. Vote items also change after sending: once the reader has voted, his choice is stored in
 * fields 4 to 9.
 */
#include "code/award/award_news.h"

#include <algorithm>
#include <cstdio>

#include "base/comp_text.h"
#include "base/date.h"
#include "base/langlib.h"
#include "base/random.h"
#include "code/award/award.h"
#include "code/award/award_manager.h"
#include "code/award/award_shortlist.h"
#include "code/award/team_award.h"
#include "code/database/jobs.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"

namespace {

constexpr std::int32_t link_award = 2004;

// Held by value, so that several names can be alive at once while one sentence is built.
struct NAME {
    char text[105] = {};
};

// The name indexes come from the item, so the callers need no staff record to name a person. They
// pass format 5 for headlines and format 1 for body text.
NAME name_of(std::int32_t first, std::int32_t second, std::int32_t common, std::int32_t staff_id, int format)
{
    NAME name;
    format_name_from_indexes(first, second, common, name.text, sizeof name.text, static_cast<std::uint8_t>(format), staff_id);
    return name;
}

// Writes the format: every grammar slot takes `attribute`, then the strings in order.
int say(COMP_TEXT& text, const char* format, int attribute, const char* a = "", const char* b = "", const char* c = "",
        const char* d = "", const char* e = "")
{
    // The slots are counted first because format_message gets the attributes ahead of all strings,
    // wherever the braces stand in the text. A format like "{}<%s>{} award decided" has two slots,
    // so the call passes g, g and then the name. With a wrong count a string would land in a
    // grammar slot, or a number where %s expects a string.
    int slots = 0;
    for (const char* p = format; *p; ++p)
        if (*p == '{') ++slots;
    char buffer[2048] = {};
    const int g = attribute;
    switch (slots) {
    case 0: format_message(buffer, sizeof buffer, format, a, b, c, d, e); break;
    case 1: format_message(buffer, sizeof buffer, format, g, a, b, c, d, e); break;
    case 2: format_message(buffer, sizeof buffer, format, g, g, a, b, c, d, e); break;
    case 3: format_message(buffer, sizeof buffer, format, g, g, g, a, b, c, d, e); break;
    // Four is the most that is passed here. A format with a fifth slot would take its first string
    // as an attribute, so it would need a case of its own.
    default: format_message(buffer, sizeof buffer, format, g, g, g, g, a, b, c, d, e); break;
    }
    return text.set_text(buffer);
}

// Links the name only while the staff record still has the three name indexes that the item stores
// from first_field on. If the id now leads to a person with another name, the text stays but gets
// no link.
void link_named_person(COMP_TEXT& text, const NEWS_ITEM& item, int person_field, int first_field, const char* name)
{
    const STAFF* person = database_tables().staff.get(item.get_field(person_field));
    if (person && name[0] &&
        staff_matches_name_indexes(person, item.get_field(first_field), item.get_field(first_field + 1), item.get_field(first_field + 2), nullptr))
        text.add_hot_word(name, link_person, person->id);
}

void link_club_name(COMP_TEXT& text, const CLUB* club)
{
    if (club) text.add_hot_word(club->name, link_club, club->id);
}

// Headlines use the short name and bodies the full one. Both are registered, so the callers need
// not say which of the two they wrote.
void link_award_names(COMP_TEXT& text, const STAFF_COMP* definition)
{
    if (!definition) return;
    text.add_hot_word(definition->name, link_award, definition->id);
    text.add_hot_word(definition->short_name, link_award, definition->id);
}

// Delivery: the managers of the award's division, else of its nation, else everybody.
void deliver(NEWS_ITEM& item, const AWARD& award)
{
    NEWS* news = get_news();
    if (!news) return;
    const DATABASE_TABLES& t = database_tables();
    const STAFF_COMP* definition = award.definition();
    // The first record found decides, so an award with a division goes to that division's managers
    // and not to the rest of the nation. The continent is tried after the nation and before
    // everybody.
    if (const CLUB_COMP* comp = t.comps.get(award.competition_id())) news->send_to_division_managers(&item, comp);
    else if (const NATION* nation = definition ? t.nations.get(definition->nation) : nullptr) news->send_to_nation_managers(&item, nation);
    else if (const CONTINENT* continent = definition ? t.continents.get(definition->continent) : nullptr)
        news->send_to_continent_managers(&item, continent);
    else news->send_to_all_managers(&item);
}

// A season award is dated by the year in which the season ends: 2002 with an offset of 1 gives
// "2001/02", and 2000 gives "1999/00". An offset of 0 gives the plain year.
std::string year_text(int year, int season_offset)
{
    char buffer[16];
    if (season_offset) std::snprintf(buffer, sizeof buffer, "%d/%02d", year - season_offset, year % 100);
    else std::snprintf(buffer, sizeof buffer, "%d", year);
    return buffer;
}

}  // namespace

// Uses only values stored in the item, so the headline stays the same at every viewing. Staff id
// 1234 with draw 2 gives 1234 / 3 = 411, and 411 % 6 = 3, the "scoops prize" wording. The 1 added
// to the draw prevents a division by zero when the draw is 0.
int month_headline_variant(std::int32_t staff_id, std::int32_t draw)
{
    if (staff_id <= 0) return 0;
    return static_cast<int>((staff_id / (draw + 1)) % 6);
}

// Only the runner-up's id is divided by the draw: winner 100, runner-up 41 and draw 2 give 100 +
// 20 = 120, and 120 % 6 = 0. A draw of 0 counts as 1.
int year_headline_variant(std::int32_t winner, std::int32_t runner_up, std::int32_t draw)
{
    const int r = static_cast<int>((winner + runner_up / std::max(draw, 1)) % 6);
    // The remainder takes the sign of the dividend, so a winner of -1 with a runner-up of -1 and
    // draw 2 gives -1. That becomes 5, the wording that names the award and not the winner.
    return r < 0 ? 5 : r;
}

void send_month_award_news(const MONTH_AWARD& award, const MONTH_AWARD_ENTRY& entry)
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* person = t.staff.get(entry.staff_id);
    // Without the staff record there are no name indexes to store, so nothing is sent.
    if (!person) return;
    NEWS_ITEM item(award_news_type, 0);
    item.set_field(0, award.set_index());
    item.set_field(1, award.award_index());
    item.set_field(2, entry.staff_id);
    item.set_field(3, person->first_name);
    item.set_field(4, person->second_name);
    item.set_field(5, person->common_name);
    item.set_field(6, entry.club_id);
    item.set_field(7, entry.month);
    item.set_field(8, entry.year);
    // The headline code checks this marker before it uses the draw in field 10, and falls back to
    // variant 5 without it.
    item.set_field(9, award_news_marker);
    // Drawn once and stored. A draw at display time could change the headline from one viewing to
    // the next.
    item.set_field(10, random_number(3));
    item.set_field(11, t.players.get(person->player) ? 0 : 1);
    item.set_field(14, person->club_job == job_player_manager ? 1 : 0);
    deliver(item, award);
}

void send_year_award_news(const YEAR_AWARD& award, const YEAR_AWARD_HISTORY& record)
{
    const DATABASE_TABLES& t = database_tables();
    NEWS_ITEM item(award_news_type, 0);
    item.set_field(0, award.set_index());
    item.set_field(1, award.award_index());
    item.set_field(2, record.year);
    // Each place fills five fields in a row: three name indexes, the staff id and the club id. The
    // second place starts at 8, so its staff id is field 11 and its club is field 12. The third
    // starts at 14 because field 13 holds the marker.
    const int place_fields[3] = {3, 8, 14};
    for (int p = 0; p < 3; ++p) {
        // The names come from the history record, so unlike the month award this item is sent even
        // when a staff record cannot be found.
        const YEAR_AWARD_PLACE& place = record.places[p];
        const int at = place_fields[p];
        item.set_field(at, place.first_name);
        item.set_field(at + 1, place.second_name);
        item.set_field(at + 2, place.common_name);
        item.set_field(at + 3, place.staff_id);
        item.set_field(at + 4, place.club_id);
    }
    item.set_field(13, award_news_marker);
    item.set_field(19, random_number(3));
    const STAFF* winner = t.staff.get(record.places[0].staff_id);
    // Also 0 when the winner has no staff record.
    item.set_field(20, winner && t.non_players.get(winner->non_player) ? 1 : 0);
    deliver(item, award);
}

int get_award_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const AWARD_MANAGER* manager = get_award_manager();
    const AWARD* award = manager ? manager->get_award(item.get_field(0), item.get_field(1)) : nullptr;
    const STAFF_COMP* definition = award ? award->definition() : nullptr;
    if (!definition) return 0;
    // The kind test is what makes this static_cast valid, and the year branch below relies on it
    // in the same way. Team awards must leave here, before the fields are read as those of a month
    // or year award.
    if (award->kind() == AWARD_KIND::team) return get_team_award_news_text(*static_cast<const TEAM_AWARD*>(award), item, mode, text);
    const DATABASE_TABLES& t = database_tables();
    const int award_gender = definition->name_attribute;
    int result = 0;
    if (award->kind() == AWARD_KIND::month) {
        const NAME full = name_of(item.get_field(3), item.get_field(4), item.get_field(5), item.get_field(2), 1);
        const NAME short_name = name_of(item.get_field(3), item.get_field(4), item.get_field(5), item.get_field(2), 5);
        const CLUB* club = t.clubs.get(item.get_field(6));
        const char* month = get_month_name(item.get_field(7));
        const bool current = item.get_field(9) == award_news_marker;
        if (mode == 0) {
            switch (current ? month_headline_variant(item.get_field(2), item.get_field(10)) : 5) {
            case 0: result = say(text, "<%s - Player name (eg. Mellis)> takes award", 0, short_name.text); break;
            case 1: result = say(text, "<%s - Player name (eg. Mellis)> named {}<%s - Award name(e.g.Scottish Player of Month)>{}", award_gender, short_name.text, definition->short_name); break;
            case 2: result = say(text, "Award for <%s - Player name (eg. Mellis)>", 0, short_name.text); break;
            case 3: result = say(text, "<%s - Player name (eg. Mellis)> scoops prize", 0, short_name.text); break;
            case 4: result = say(text, "<%s - Player name (eg. Mellis)> wins <%s - Month (eg. March)> award", 0, short_name.text, month); break;
            default: result = say(text, "{}<%s - Award name(e.g.Scottish Player of Month)>{} award decided", award_gender, definition->short_name); break;
            }
            link_named_person(text, item, 2, 3, short_name.text);
        } else {
            if (!club)
                result = say(text, "<%s - Person name (eg. Gary Mellis)> has won the {}<%s - Award name(e.g.Scottish Player of the Month)>{} award for the month of <%s - Month (eg. March)>.",
                             award_gender, full.text, definition->name, month);
            else
                result = say(text, "{}<%s - club name (eg Middlesbrough)>{s} <%s - Person name (eg. Gary Mellis)> has won the {}<%s - Award name(e.g.Scottish Player of the Month)>{} award for the month of <%s - Month (eg. March)>.",
                             club->name_attribute, club->name, full.text, definition->name, month);
            link_named_person(text, item, 2, 3, full.text);
            link_club_name(text, club);
        }
    } else if (award->kind() == AWARD_KIND::year) {
        const YEAR_AWARD* year_award = static_cast<const YEAR_AWARD*>(award);
        const NAME winner = name_of(item.get_field(3), item.get_field(4), item.get_field(5), item.get_field(6), mode == 0 ? 5 : 1);
        const NAME second = name_of(item.get_field(8), item.get_field(9), item.get_field(10), item.get_field(11), 1);
        const NAME third = name_of(item.get_field(14), item.get_field(15), item.get_field(16), item.get_field(17), 1);
        // Field 2 is the year of the history record. The offset is read from the award itself,
        // since the item does not store it.
        const std::string year = year_text(item.get_field(2), year_award->season_offset());
        if (mode == 0) {
            const bool current = item.get_field(13) == award_news_marker;
            switch (current ? year_headline_variant(item.get_field(6), item.get_field(11), item.get_field(19)) : 5) {
            case 0: result = say(text, "<%s - Player name (eg. Mellis)> takes top award", 0, winner.text); break;
            case 1: result = say(text, "<%s - Player name (eg. Mellis)> named {}<%s - Award name(e.g.Scottish Player of Year)>{}", award_gender, winner.text, definition->short_name); break;
            case 2: result = say(text, "Major award for <%s - Player name (eg. Mellis)>", 0, winner.text); break;
            case 3: result = say(text, "<%s - Player name (eg. Mellis)> scoops big prize", 0, winner.text); break;
            case 4: result = say(text, "<%s - Player name (eg. Mellis)> wins <%s - Year (eg. 2001/02)> award", 0, winner.text, year.c_str()); break;
            default: result = say(text, "{}<%s - Award name(e.g.Scottish Player of Year)>{} award decided", award_gender, definition->short_name); break;
            }
            link_named_person(text, item, 6, 3, winner.text);
        } else if (item.get_field(17) < 0) {
            // Field 17 is the staff id of the third place (14 + 3). Below 0 there is no third
            // place, so the sentence ends with the second name.
            result = say(text, "<%s - Person name (eg. Gary Mellis)> has won the {}<%s - Award name(e.g.Scottish Player of the Year)>{} award for <%s - Year (eg. 2001/02)>, ahead of <%s - Person name (eg. John Smith)>.",
                         award_gender, winner.text, definition->name, year.c_str(), second.text);
        } else {
            result = say(text, "<%s - Person name (eg. Gary Mellis)> has won the {}<%s - Award name(e.g.Scottish Player of the Year)>{} award for <%s - Year (eg. 2001/02)>, ahead of <%s - Person name (eg. John Smith)> and <%s - Person name (eg. Paul Jones)>.",
                         award_gender, winner.text, definition->name, year.c_str(), second.text, third.text);
        }
        if (mode != 0) {
            link_named_person(text, item, 6, 3, winner.text);
            link_named_person(text, item, 11, 8, second.text);
            link_named_person(text, item, 17, 14, third.text);
            link_club_name(text, t.clubs.get(item.get_field(7)));
        }
    }
    link_award_names(text, definition);
    return result;
}

int get_vote_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const AWARD_MANAGER* manager = get_award_manager();
    const AWARD* award = manager ? manager->get_award(item.get_field(0), item.get_field(1)) : nullptr;
    const STAFF_COMP* definition = award ? award->definition() : nullptr;
    if (!definition) return 0;
    const int gender = definition->name_attribute;
    int result = mode == 1 ? say(text, "You have been invited to vote in this year's {}<%s - Award name(e.g.FIFA World Player of the Year)>{} award.", gender, definition->name)
                           : say(text, "{}<%s - Award name(e.g.Player of the Year)>{} shortlist decided", gender, definition->short_name);
    // The item passed in is const, so a vote found below goes both to the news store and to this
    // copy. Everything after that reads the copy, which lets the vote show at the same viewing in
    // which it is found.
    NEWS_ITEM shown = item;
    // Needed only until field 4 becomes 1. From then on the stored fields are enough, and the text
    // no longer depends on the shortlist.
    if (shown.get_field(4) == 0 && award->kind() == AWARD_KIND::year) {
        // The reader's vote, once cast, is written into his copy of the item.
        const AWARD_SHORTLIST* shortlist = static_cast<const YEAR_AWARD*>(award)->shortlist();
        const HUMAN_MANAGER_SERVICES* humans = find_service<HUMAN_MANAGER_SERVICES>();
        const STAFF* reader = humans ? humans->current_human_manager() : nullptr;
        NEWS* news = get_news();
        // The item carries the day and year on which its shortlist was decided. If the award's
        // shortlist now has another date, this item belongs to a different round and must not take
        // over its vote.
        if (shortlist && reader && news && shortlist->decided().day == item.get_field(2) && shortlist->decided().year == item.get_field(3)) {
            // get_vote reports an error for a manager outside the human slots, so the slot is
            // tested first. Both -1 and -2 mean that there is no vote to show.
            const int vote = human_vote_slot(*reader) >= 0 ? shortlist->get_vote(*reader) : -2;
            if (vote >= 0 && vote < static_cast<int>(shortlist->nominees().size())) {
                const AWARD_NOMINEE& chosen = shortlist->nominees()[static_cast<std::size_t>(vote)];
                const STAFF* person = database_tables().staff.get(chosen.staff_id);
                // Fields 4 to 9 in order: the voted flag, the club, the staff id and the three
                // name indexes. A vote for staff 1234 of club 56 puts 1, 56 and 1234 into fields
                // 4, 5 and 6.
                const std::int32_t values[6] = {1, chosen.club_id, chosen.staff_id, person ? person->first_name : -1,
                                                person ? person->second_name : -1, person ? person->common_name : -1};
                for (int f = 0; f < 6; ++f) {
                    news->set_item_field(reader, item.item_id, 4 + f, values[f], nullptr);
                    shown.set_field(4 + f, values[f]);
                }
            }
        }
    }
    // Still no vote: the text stays a plain invitation or headline.
    if (shown.get_field(4) == 0) {
        link_award_names(text, definition);
        return result;
    }
    // Only the body gains a paragraph. The headline reads the same before and after the vote.
    if (mode == 1) {
        const NAME name = name_of(shown.get_field(7), shown.get_field(8), shown.get_field(9), shown.get_field(6), 1);
        const CLUB* club = database_tables().clubs.get(shown.get_field(5));
        // say sets the whole text of its target, so the sentence is built in a text of its own and
        // then appended to the invitation.
        COMP_TEXT paragraph;
        if (club) say(paragraph, "You voted for {}<%s - club name (eg Middlesbrough)>{s} <%s - Person name (eg. Gary Mellis)>.", club->name_attribute, club->name, name.text);
        else say(paragraph, "You voted for <%s - Person name (eg. Gary Mellis)>.", 0, name.text);
        text.add_text("\n\n");
        result = text.add_text(paragraph.text());
        link_named_person(text, shown, 6, 7, name.text);
        link_club_name(text, club);
    }
    link_award_names(text, definition);
    return result;
}
