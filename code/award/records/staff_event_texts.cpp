// The lines of a person's and a club's history, with their clickable words.
#include "code/award/records/staff_records.h"

#include <cstdio>
#include <cstring>

#include "base/comp_text.h"
#include "base/date.h"
#include "base/langlib.h"
#include "base/utils.h"
#include "code/comp/fixture_name.h"
#include "code/database/jobs.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"

namespace {

// Turns one stored history entry into a display line with clickable words. The two STAFF_RECORDS
// methods switch on the entry's kind, read its numbers at fixed byte offsets with entry_field and
// hand them to the line helpers. A helper looks the ids up in the database tables, formats into a
// local buffer, sets the text and then adds the hot words. The payload starts at byte 13 in a
// staff entry and at byte 9 in a club entry. These offsets must stay equal to the ones
// staff_events.cpp writes for the same kind.
constexpr std::int32_t link_competition = 2000, link_award = 2004, link_club = 2005, link_person = 2007,
                       link_club_history = 2022;

DATABASE_TABLES& db() { return database_tables(); }

// The defaults stand for a record that was not found: an empty name, grammar 0 and id -1. The line
// can still be formatted with them, and hot() then adds no link.
struct NAMED {
    const char* name = "";
    int grammar = 0;
    std::int32_t id = -1;
};

NAMED comp_named(std::int32_t id)
{
    if (const CLUB_COMP* c = db().comps.get(id)) return {c->name, c->name_attribute, id};
    return {};
}
NAMED club_named(std::int32_t id)
{
    if (const CLUB* c = db().clubs.get(id)) return {c->name, c->name_attribute, id};
    return {};
}
// Awards live in the staff_comps table, not in comps, so an award id must not be passed to
// comp_named.
NAMED award_named(std::int32_t id)
{
    if (const STAFF_COMP* a = db().staff_comps.get(id)) return {a->name, a->name_attribute, id};
    return {};
}

// A person named by the entry's ids; confirmed when the staff slot still holds him.
struct PERSON_NAMED {
    char name[500] = {};
    bool confirmed = false;
    std::int32_t id = -1;
};
// Reads four ids in a row, the person, first, second and common name, in the order set_name_ids
// writes them. At offset 13 they fill bytes 13 to 28, so the next field of such an entry is at 29.
// The name is formatted from the stored ids whether or not the person is confirmed. The length
// must not exceed the 500 bytes of name.
PERSON_NAMED person_named(const void* entry, int offset, int length)
{
    PERSON_NAMED p;
    p.id = entry_field(entry, offset);
    const std::int32_t first = entry_field(entry, offset + 4), second = entry_field(entry, offset + 8),
                       common = entry_field(entry, offset + 12);
    format_name_from_indexes(first, second, common, p.name, static_cast<std::int16_t>(length), 1, p.id);
    p.confirmed = staff_matches_name_indexes(db().staff.get(p.id), first, second, common, nullptr) == 1;
    return p;
}

// The stored fee is first turned into a display amount, and only that figure is formatted.
void money_text(std::int32_t fee, char* out, int length)
{
    const FINANCE_SERVICES& money = service<FINANCE_SERVICES>();
    money.format_money(out, length, money.get_display_amount(fee, 0), 6);
}

// Drops a null or empty word and a negative object id, so callers can pass the result of a failed
// lookup without testing it themselves.
void hot(COMP_TEXT& out, const char* word, std::int32_t link, std::int32_t object)
{
    if (word && *word && object >= 0) out.add_hot_word(word, link, object);
}

void comp_line(COMP_TEXT& out, const char* format, std::int32_t comp)
{
    const NAMED c = comp_named(comp);
    char text[600];
    // The grammar number goes in twice because each {} marker takes one. The numbers for the
    // markers come first, then the values for the % fields, whatever their order in the sentence.
    format_message(text, format, c.grammar, c.grammar, c.name);
    out.set_text(text);
    hot(out, c.name, link_competition, c.id);
}

// The shown name is built from competition, stage, round and form, so its grammar has to be asked
// for with the same four values. The link still leads to the competition as a whole, because there
// is no link kind for a round.
void fixture_line(COMP_TEXT& out, const char* format, std::int32_t comp, std::int32_t stage, std::int32_t round, std::int8_t form)
{
    const CLUB_COMP* record = db().comps.get(comp);
    char name[400] = {};
    get_fixture_name(record, static_cast<std::int16_t>(stage), static_cast<std::int16_t>(round), form, name, sizeof name);
    const int grammar = get_fixture_name_gender(record, static_cast<std::int16_t>(stage), static_cast<std::int16_t>(round), form);
    char text[600];
    format_message(text, format, grammar, grammar, name);
    out.set_text(text);
    if (comp != -1) hot(out, name, link_competition, comp);
}

// An unknown club leaves its name blank in the sentence and gets no link, since club_named then
// returns id -1.
void club_line(COMP_TEXT& out, const char* format, std::int32_t club)
{
    const NAMED c = club_named(club);
    char text[600];
    format_message(text, format, c.grammar, c.grammar, c.name);
    out.set_text(text);
    hot(out, c.name, link_club, c.id);
}

// The format takes one %s and no {} markers. The link needs a confirmed person, because otherwise
// the click would open whoever now holds that staff slot.
void person_line(COMP_TEXT& out, const char* text_format, const PERSON_NAMED& p)
{
    char text[800];
    format_message(text, text_format, p.name);
    out.set_text(text);
    if (p.confirmed) hot(out, p.name, link_person, p.id);
}

// The manager's view of a signing (kind 100) or a departure (kind 101).
void move_line(const STAFF_HISTORY_ENTRY& e, COMP_TEXT& out)
{
    // Layout shared by both kinds, as move_entry writes it: the person at 13 to 28, the fee at 29,
    // the part exchange flag at 33, the other club at 37 and the job at 41.
    const PERSON_NAMED p = person_named(&e, 13, 500);
    const std::int32_t fee = entry_field(&e, 29), flag = entry_field(&e, 33), other = entry_field(&e, 37), job = entry_field(&e, 41);
    const NAMED club = club_named(other);
    char money[100] = {};
    // The money text stays empty for a fee of 0 or less, and only the branches that require a
    // positive fee print it.
    if (fee > 0) money_text(fee, money, sizeof money);
    int job_grammar = 0;
    const char* job_name = get_job_name(job, 0, 0, &job_grammar);
    if (!job_name) job_name = "";
    char text[900];
    // Job 11 is the one worded as a player; other jobs are worded by title. The order of the tests
    // matters: a signing with fee 0 and flag 1 reads as a part exchange before the job is looked
    // at, while a fee paid for another job without the flag reads "Hired" and shows no money.
    if (e.kind == history_kind::signing) {
        if (job == 11 && fee > 0)
            format_message(text, flag ? "  Bought <%s - player name> from {}<%s - Club Name>{} for <%s - Money value> (part exchange)"
                                      : "  Bought <%s - player name> from {}<%s - Club Name>{} for <%s - Money value>",
                           club.grammar, club.grammar, p.name, club.name, money);
        else if (flag)
            format_message(text, "  Bought <%s - player name> from {}<%s - Club Name>{} in part exchange", club.grammar,
                           club.grammar, p.name, club.name);
        else if (job != 11)
            format_message(text, "  Hired <%s - person name> as {}<%s - job title>{}", job_grammar, job_grammar, p.name, job_name);
        else if (other == -1)
            format_message(text, "  Signed <%s - player name> on a free transfer", p.name);
        else
            format_message(text, "  Signed <%s - player name> from {}<%s - Club Name>{} on a free transfer", club.grammar,
                           club.grammar, p.name, club.name);
    } else {
        // Here the job is tested first, so a departure in any job but 11 reads "Lost" even when
        // the flag is set. For job 11 a fee of 1 or more wins over the flag, and with neither the
        // person was released, to a named club unless the other club is -1.
        if (job != 11)
            format_message(text, "  Lost <%s - person name> to {}<%s - Club Name>{} as {}<%s - job title>{}", club.grammar,
                           club.grammar, job_grammar, job_grammar, p.name, club.name, job_name);
        else if (fee >= 1)
            format_message(text, flag ? "  Sold <%s - player name> to {}<%s - Club Name>{} for <%s - Money value> (part exchange)"
                                      : "  Sold <%s - player name> to {}<%s - Club Name>{} for <%s - Money value>",
                           club.grammar, club.grammar, p.name, club.name, money);
        else if (flag)
            format_message(text, "  Sold <%s - player name> to {}<%s - Club Name>{} in part exchange", club.grammar,
                           club.grammar, p.name, club.name);
        else if (other == -1)
            format_message(text, "  Released <%s - player name>", p.name);
        else
            format_message(text, "  Released <%s - player name> to {}<%s - Club Name>{} on a free transfer", club.grammar,
                           club.grammar, p.name, club.name);
    }
    out.set_text(text);
    if (p.confirmed) hot(out, p.name, link_person, p.id);
    if (other != -1) hot(out, club.name, link_club, other);
}

// The entry belongs to the person who moved, so no name is stored and the fields sit closer
// together: club at 13, fee at 17, flag at 21, job at 25. Club -1 means there was no buyer.
void own_move_line(const STAFF_HISTORY_ENTRY& e, COMP_TEXT& out)
{
    const std::int32_t club_id = entry_field(&e, 13), fee = entry_field(&e, 17), flag = entry_field(&e, 21), job = entry_field(&e, 25);
    if (club_id == -1) {
        char text[200];
        format_message(text, "  Released on free transfer");
        out.set_text(text);
        return;
    }
    const NAMED club = club_named(club_id);
    char money[100] = {};
    if (fee > 0) money_text(fee, money, sizeof money);
    char text[900];
    // The pound sign's literal is closed before the digits, because a hex escape would otherwise
    // take the following 1 as part of its own number. A fee in a job other than 11 fails this test
    // and ends in the job title line, unless the flag is set.
    if (fee > 0 && job == 11)
        format_message(text, flag ? "  Bought by {}<%s - Club Name(e.g.Chelsea)>{} for <%s - Money value(e.g.\xA3" "1,000,000)> (part exchange)"
                                  : "  Bought by {}<%s - Club Name(e.g.Chelsea)>{} for <%s - Money value(e.g.\xA3" "1,000,000)>",
                       club.grammar, club.grammar, club.name, money);
    else if (flag)
        format_message(text, "  Bought by {}<%s - Club Name(e.g.Chelsea)>{} in part exchange", club.grammar, club.grammar, club.name);
    else if (job == 11)
        format_message(text, "  Signed by {}<%s - Club Name(e.g.Chelsea)>{} on free transfer", club.grammar, club.grammar, club.name);
    else {
        int job_grammar = 0;
        const char* job_name = get_job_name(job, 0, 0, &job_grammar);
        format_message(text, "  Signed by {}<%s - Club Name(e.g.Chelsea)>{} as {}<%s - job title(e.g.physio)>{}", club.grammar,
                       club.grammar, job_grammar, job_grammar, club.name, job_name ? job_name : "");
    }
    out.set_text(text);
    hot(out, club.name, link_club, club_id);
}

// Prints a season as its first year and the last two digits of its second, padded with a zero:
// 1997 and 1998 give 1997/98, 1999 and 2000 give 1999/00. Without the season flag only year is
// used.
void season_text(char* out, std::size_t length, int year, bool season, int first, int second)
{
    if (season) std::snprintf(out, length, "%d/%02d", first, second % 100);
    else std::snprintf(out, length, "%d", year);
}

// Change 1 is an appointment, 0 a resignation and every other value a sacking. The chairman's
// entry and the club's entry both come through here.
void job_change_person_line(COMP_TEXT& out, std::int32_t change, const PERSON_NAMED& p)
{
    if (change == 1) person_line(out, "  Appointed <%s - manager name> as manager", p);
    else if (change == 0) person_line(out, "  Manager <%s - manager name> resigned", p);
    else person_line(out, "  Sacked manager <%s - manager name>", p);
}

}  // namespace

// The kind decides both the wording and the meaning of the payload bytes, so a new kind needs a
// case here that matches its writer. An unknown kind leaves out untouched.
void STAFF_RECORDS::get_staff_event_text(const STAFF_HISTORY_ENTRY& e, COMP_TEXT& out)
{
    // Read as a signed byte, so the two job change kinds, stored as 150 and 151, appear below as
    // -106 and -105.
    const auto kind = static_cast<std::int8_t>(e.kind);
    char text[600];
    switch (kind) {
    case 0: comp_line(out, "  {}<%s - Cup name(e.g.FA Cup)>{} winners", entry_field(&e, 13)); break;
    case 1: comp_line(out, "  {}<%s - Cup name(e.g.FA Cup)>{} runners up", entry_field(&e, 13)); break;
    case 2: comp_line(out, "  {}<%s - Cup name(e.g.FA Cup)>{} third placed", entry_field(&e, 13)); break;
    case 3:
        fixture_line(out, "  Qualified for {}<%s - Competition Round Name(e.g.FA Cup 2nd Round)>{}", entry_field(&e, 13),
                     entry_field(&e, 17), entry_field(&e, 21), 2);
        break;
    case 4:
        fixture_line(out, "  Knocked out in {}<%s - Competition Round Name(e.g.FA Cup 2nd Round)>{}", entry_field(&e, 13),
                     entry_field(&e, 17), entry_field(&e, 21), 2);
        break;
    case 5: comp_line(out, "  {}<%s - League name(e.g.FA Premiership)>{} champions", entry_field(&e, 13)); break;
    // The opponent is looked up in the club table although the text speaks of a nation, and the
    // link opens it as a club. The age was stored with the entry, so it stays the age at the time
    // of the cap.
    case 6: {
        const NAMED side = club_named(entry_field(&e, 13));
        format_message(text, "  First international cap against {}<%s - Nation Name(e.g.Brazil)>{} aged <%d - Age(e.g.21)>",
                       side.grammar, side.grammar, side.name, static_cast<int>(entry_field(&e, 17)));
        out.set_text(text);
        hot(out, side.name, link_club, side.id);
        break;
    }
    // The round is passed as 0 because progress_entry stores none for this kind; only the
    // competition and the stage are in the entry.
    case 7:
        fixture_line(out, "  Failed to qualify from {}<%s - Competition Round Name(e.g.Second Round)>{}", entry_field(&e, 13),
                     entry_field(&e, 17), 0, 2);
        break;
    case 8: comp_line(out, "  Promotion from {}<%s - League Name(e.g.Scottish Premiership)>{}", entry_field(&e, 13)); break;
    case 9: comp_line(out, "  Relegation from {}<%s - League Name(e.g.Scottish Premiership)>{}", entry_field(&e, 13)); break;
    // The stage at 17 goes into the competition's name, and the place at 21 counts from 1, as
    // add_league_positions stores it. The name is asked for with form 1 here, where fixture_line's
    // callers use 2.
    case 10: {
        const std::int32_t comp = entry_field(&e, 13);
        const CLUB_COMP* record = db().comps.get(comp);
        char name[200] = {}, position[40] = {};
        get_fixture_name(record, static_cast<std::int16_t>(entry_field(&e, 17)), 0, 1, name, sizeof name);
        const int grammar = get_fixture_name_gender(record, static_cast<std::int16_t>(entry_field(&e, 17)), 0, 1);
        std::snprintf(position, sizeof position, "%s", get_ordinal_text(static_cast<std::uint32_t>(entry_field(&e, 21)), 255));
        format_message(text, "  Finished <%s - Position(e.g.1st)> in {}<%s - League Name(e.g.Scottish Premiership)>{}", grammar,
                       grammar, position, name);
        out.set_text(text);
        hot(out, name, link_competition, comp);
        break;
    }
    // The three award kinds share the award id at 13. Kind 51 has a month at 17; kinds 50 and 52
    // have a year there and a season flag at 21.
    case 50: case 51: case 52: {
        const NAMED award = award_named(entry_field(&e, 13));
        char when[40] = {};
        if (kind == 51) {
            std::snprintf(when, sizeof when, "%s", get_month_name(entry_field(&e, 17)));
            format_message(text, "  {}<%s - Award name(e.g.Scottish Player of the Month)>{} for <%s - Month name(e.g.February)>",
                           award.grammar, award.grammar, award.name, when);
        } else {
            const int year = entry_field(&e, 17), flag = entry_field(&e, 21);
            if (kind == 50) {
                // A team award stores the year the season began, so the flag is added: 1997 with
                // flag 1 gives 1997/98.
                season_text(when, sizeof when, year, flag != 0, year, year + flag);
                format_message(text, "  Named in <%s - Year string(e.g.1998, 1997/98)> {}<%s - Award name(e.g.Scottish Team of the Year)>{}",
                               award.grammar, award.grammar, when, award.name);
            } else {
                // A year award stores the year the season ended, so the flag is subtracted: 1998
                // with flag 1 gives 1997/98. The flag is used as a number in both cases and has to
                // be 0 or 1.
                season_text(when, sizeof when, year, flag != 0, year - flag, year);
                const int place = entry_field(&e, 25);
                // Places 1 and 2 have their own wording; any other place reads as third.
                const char* format = place == 1 ? "  <%s - Year string(e.g.1998, 1997/98)> {}<%s - Award name(e.g.Scottish Player of the Year)>{}"
                                     : place == 2 ? "  <%s - Year string(e.g.1998, 1997/98)> {}<%s - Award name(e.g.Scottish Player of the Year)>{} runner up"
                                                  : "  <%s - Year string(e.g.1998, 1997/98)> {}<%s - Award name(e.g.Scottish Player of the Year)>{} third placed";
                format_message(text, format, award.grammar, award.grammar, when, award.name);
            }
        }
        out.set_text(text);
        hot(out, award.name, link_award, award.id);
        break;
    }
    // No award record stands behind this one, so the year moves up to 13 and the flag to 17. The
    // award's name is formatted on its own first, so that the same string serves in the sentence
    // and as the hot word, which leads to the club's history.
    case 53: {
        const int year = entry_field(&e, 13), flag = entry_field(&e, 17);
        char when[40] = {}, award[100] = {};
        season_text(when, sizeof when, year, flag != 0, year, year + 1);
        format_message(award, "Supporters Player of the Year");
        format_message(text, "  <%s - Year string(e.g.1998, 1997/98)> <%s - Supporters Player of the Year award name)>", when, award);
        out.set_text(text);
        hot(out, award, link_club_history, e.club);
        break;
    }
    case 100: case 101: move_line(e, out); break;
    case 102: own_move_line(e, out); break;
    case 103:
        format_message(text, "  Released on free transfer");
        out.set_text(text);
        break;
    case 104: person_line(out, "  Released <%s - player name> on a free transfer", person_named(&e, 13, 300)); break;
    // The manager's view of a loan: the borrowed player at 13 to 28 and the lending club right
    // behind him at 29.
    case 105: {
        const PERSON_NAMED p = person_named(&e, 13, 500);
        const NAMED lender = club_named(entry_field(&e, 29));
        format_message(text, "  Took <%s - player name> on loan from {}<%s - Club Name>{}", lender.grammar, lender.grammar,
                       p.name, lender.name);
        out.set_text(text);
        if (p.confirmed) hot(out, p.name, link_person, p.id);
        hot(out, lender.name, link_club, lender.id);
        break;
    }
    case 106: club_line(out, "  Loaned from {}<%s - Club Name(e.g.Newcastle)>{}", entry_field(&e, 13)); break;
    // The club comes from the entry's own club field, as the payload holds nothing but the change.
    case -106: {
        const std::int32_t change = entry_field(&e, 13);
        club_line(out, change == 1 ? "  Hired as {}<%s - Club Name (eg. Everton)>{} manager"
                       : change == 0 ? "  Resigned as manager of {}<%s - Club Name (eg. Everton)>{}"
                                     : "  Sacked as manager of {}<%s - Club Name (eg. Everton)>{}",
                  e.club);
        break;
    }
    case -105: job_change_person_line(out, entry_field(&e, 13), person_named(&e, 17, 500)); break;
    default: break;
    }
}

// Uses the same kind numbers as the staff entries, but each payload offset is four lower. Kinds
// without a case leave out untouched.
void STAFF_RECORDS::get_club_event_text(const CLUB_EVENT_ENTRY& e, COMP_TEXT& out)
{
    switch (static_cast<std::int8_t>(e.kind)) {
    case 0: comp_line(out, "  {}<%s - Cup name(e.g.FA Cup)>{} winners", entry_field(&e, 9)); break;
    case 1: comp_line(out, "  {}<%s - Cup name(e.g.FA Cup)>{} runners up", entry_field(&e, 9)); break;
    case 2: comp_line(out, "  {}<%s - Cup name(e.g.FA Cup)>{} third placed", entry_field(&e, 9)); break;
    case 5: comp_line(out, "  {}<%s - League name(e.g.FA Premiership)>{} champions", entry_field(&e, 9)); break;
    case 8: comp_line(out, "  Promotion from {}<%s - League Name(e.g.Scottish Premiership)>{}", entry_field(&e, 9)); break;
    case 9: comp_line(out, "  Relegation from {}<%s - League Name(e.g.Scottish Premiership)>{}", entry_field(&e, 9)); break;
    case -106: {
        // The person fills bytes 9 to 24, which puts the change at 25. In the chairman's entry the
        // change comes before the person instead.
        PERSON_NAMED p = person_named(&e, 9, 200);
        job_change_person_line(out, entry_field(&e, 25), p);
        break;
    }
    default: break;
    }
}
