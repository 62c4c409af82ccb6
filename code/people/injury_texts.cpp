// What the player reads of injuries: names in two forms with their grammar, body areas, durations, the
// history line, and the news items 2000 (injured) and 2001 (back in training).
#include <cstdio>
#include <cstring>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_records.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/people/injury.h"
#include "code/people/injury_types.h"
#include "code/services/awards.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

namespace {

// Turns injury types and injury records into the wording the player reads, and into news items for
// the managers concerned. Names and areas come from tables indexed by type and body area, with a
// grammar number that fits the surrounding sentence to the language. News is stored as numbered
// fields when it is sent and worded only when it is read, so the sender and the text builder of
// item 2001 must agree on the field order. Match details travel inside the injury as raw bytes, in
// which a goals value of 255 means there was no match.
DATABASE_TABLES& db() { return database_tables(); }

// The position in this table is the injury type used throughout, in the switches and lists below
// as well, so a name cannot be inserted or moved without renumbering them. Some names occur twice,
// such as "broken leg" at 21 and 34, and are separate types.
const char* const injury_names[injury_type_count] = {
    "cold", "flu", "virus", "food poisoning", "serious viral infection", "twisted ankle", "sprained ankle",
    "damaged foot", "stubbed toe", "damaged heel", "broken toe", "strained ankle ligaments", "damaged achilles tendon",
    "torn ankle ligaments", "broken ankle", "broken foot", "bruised shin", "calf strain", "torn calf muscle",
    "gashed leg", "shin splints", "broken leg", "twisted knee", "strained knee ligaments", "damaged knee cap",
    "damaged knee cartilage", "torn knee ligaments", "damaged cruciate ligaments", "pulled hamstring", "bruised thigh",
    "thigh strain", "torn hamstring", "dead leg", "gashed leg", "broken leg", "groin strain", "torn groin muscle",
    "hip injury", "broken pelvis", "bruised rib", "chest injury", "back strain", "fractured ribs", "broken ribs",
    "slipped disc", "damaged spine", "stubbed finger", "cut hand", "broken finger", "broken hand", "sprained wrist",
    "strained wrist", "damaged elbow", "fractured wrist", "gashed arm", "fractured arm", "broken wrist", "broken arm",
    "damaged shoulder", "dislocated shoulder", "broken shoulder", "strained neck", "damaged neck", "broken collarbone",
    "bruised head", "facial injury", "gashed head", "bruised jaw", "concussion", "broken nose", "fractured jaw",
    "dislocated jaw", "fractured cheekbone", "broken cheekbone", "broken jaw", "fractured skull", "arthritis",
    "faith healing", "physiotherapy", "surgery", "radiotherapy", "holiday"};

// Indexed by body area, with rehabilitation last at injury_area_treatment, the highest area
// get_body_area_name accepts.
const char* const area_names[injury_area_treatment + 1] = {
    "internal injury", "foot injury", "shin injury", "knee injury", "thigh injury", "groin injury",
    "upper body injury", "hand injury", "arm injury", "shoulder injury", "neck injury", "head injury", "rehabilitation"};

// Types whose article form is the bare name itself.
bool bare_in_sentences(int type)
{
    // Among these are plurals and uncountable names, where "a" would read wrongly: 1 is flu, 43
    // broken ribs, 68 concussion.
    switch (type) {
    case 1: case 2: case 3: case 11: case 13: case 20: case 23: case 25: case 26: case 27: case 42: case 43: case 68:
    case 76: case 77: case 78: case 79: case 80: case 81: return true;
    default: return false;
    }
}

bool in(int type, std::initializer_list<int> list)
{
    for (int t : list)
        if (t == type) return true;
    return false;
}
// Both ends are included: between(type, 53, 57) accepts 53 and 57.
bool between(int type, int first, int last) { return type >= first && type <= last; }

std::int32_t name_id(const RECORD_TABLE<PERSON_NAME>& table, RECORD_LINK link)
{
    // A missing name becomes id 0, so the news field still holds a number.
    const PERSON_NAME* name = table.get(link);
    return name ? name->id : 0;
}

const CLUB* club_of(const STAFF* staff) { return staff ? db().clubs.get(staff->club) : nullptr; }

// The nation of the club comes first; the person's own nation is the fallback when he has no club
// or the club's nation cannot be found.
const NATION* nation_of(const STAFF* staff)
{
    const CLUB* club = club_of(staff);
    const NATION* nation = club ? db().nations.get(club->nation) : nullptr;
    return nation ? nation : (staff ? db().nations.get(staff->nation) : nullptr);
}

// Writes a format that takes the player's full name, and adds the clickable name.
int write_name_text(COMP_TEXT& text, const char* format, const char* name)
{
    char buffer[1024];
    format_message(buffer, sizeof buffer, format, name);
    return text.set_text(buffer);
}

}  // namespace

// Article 0 gives the bare name and 1 the form used inside a sentence: type 5 becomes "twisted
// ankle" or "a twisted ankle", while type 1 stays "flu" in both. German gets the bare name
// whatever the article. With another language and any other article value the buffer is left
// untouched.
void INJURY::get_injury_name(int type, char* buffer, int length, int article)
{
    // A buffer under 30 characters is refused without being written to, whereas a bad type below
    // leaves an empty string.
    if (!buffer || length < 30) {
        REPORT_ERROR();
        return;
    }
    if (type < 0 || type >= injury_type_count) {
        REPORT_ERROR();
        buffer[0] = '\0';
        return;
    }
    const bool german = get_language() == LANGUAGE_GERMAN;
    if (article == 0 || german) {
        format_message(buffer, static_cast<std::size_t>(length), injury_names[type]);
        return;
    }
    if (article != 1) return;
    if (bare_in_sentences(type)) {
        format_message(buffer, static_cast<std::size_t>(length), injury_names[type]);
        return;
    }
    char name[64];
    format_message(name, sizeof name, injury_names[type]);
    // The names that reach this line begin with a consonant sound, so "a" fits them all; a new
    // name starting with a vowel would need "an" or a place in the bare list.
    std::snprintf(buffer, static_cast<std::size_t>(length), "%s %s", "a", name);
}

// Without a current injury it writes "None", for which any positive length will do; with one, the
// 30-character minimum of get_injury_name applies.
void INJURY::get_current_injury_name(const STAFF* person, char* buffer, int length, int article) const
{
    if (!person) {
        REPORT_ERROR();
        return;
    }
    const INJURY_RECORD* injury = get_current_injury(person);
    if (!injury) {
        if (buffer && length > 0) format_message(buffer, static_cast<std::size_t>(length), "None<%s - COMMENT - no injury>", "");
        return;
    }
    get_injury_name(injury->type, buffer, length, article);
}

int INJURY::get_injury_name_grammar(int type) { return get_injury_name_grammar(type, get_language()); }

// Gives the number that fills the {} slots around an injury name, so that the words next to it can
// agree with it. The numbers belong to one language: type 43 gives 3 in Portuguese, 1 in German
// and 4 in Spanish. A new injury type falls into each language's final return unless it is added
// to the lists.
int INJURY::get_injury_name_grammar(int type, int language)
{
    switch (language) {
    case LANGUAGE_PORTUGUESE:
        if (type == 38) return 2;
        if (type == 42 || type == 43) return 3;
        if (in(type, {4, 7, 9, 10, 14, 15, 23, 30, 31, 46, 48, 59, 61, 62, 66, 67}) || between(type, 53, 57) ||
            between(type, 69, 74))
            return 0;
        return 1;
    case LANGUAGE_GERMAN:
        if (type == 30) return 4;
        if (in(type, {6, 7, 21, 22, 32, 34, 51, 53, 55, 56, 70, 72})) return 0;
        if (in(type, {2, 5, 8, 10, 18, 26, 31, 36, 38, 43, 44, 46, 48, 57, 61, 63, 64, 68}) || between(type, 13, 15) ||
            between(type, 73, 75) || between(type, 77, 81))
            return 1;
        return 2;
    case LANGUAGE_SPANISH:
        if (type == 27) return 3;
        if (in(type, {29, 43, 64})) return 4;
        if (in(type, {1, 16, 21, 22, 24, 32, 34, 42, 44, 45, 49, 53, 56, 61, 63, 65}) || between(type, 3, 5) ||
            between(type, 37, 40) || between(type, 68, 71) || between(type, 74, 76))
            return 2;
        return 1;
    // The remaining languages use form 0 for all injuries; this is a normal answer and not an
    // error.
    default: return 0;
    }
}

// The return value is the grammar number for the area name, not a success flag. Refused arguments
// also return 0 and leave the buffer as it was.
int INJURY::get_body_area_name(int area, char* buffer, int length)
{
    if (!buffer || length < 20 || area < 0 || area > injury_area_treatment) {
        REPORT_ERROR();
        return 0;
    }
    format_message(buffer, static_cast<std::size_t>(length), area_names[area]);
    return get_language() == LANGUAGE_GERMAN ? 2 : 0;
}

// An unknown type gives -1, which get_recovery_news_text sends to its illness branch.
int INJURY::get_body_area(int type)
{
    const INJURY_TYPE* kind = find_injury_type(type);
    return kind ? kind->body_area : -1;
}

// -1 stands for no tendency, and also for a person who is not a player or has no condition record.
int INJURY::get_recurring_injury_type(const STAFF* person) const
{
    if (!person || !db().players.get(person->player)) return -1;
    const PLAYER_CONDITION* record = get_record(index_of(*person));
    return record ? record->recurring_type : -1;
}

int INJURY::get_recurring_injury_level(const STAFF* person) const
{
    if (get_recurring_injury_type(person) < 0) return 0;
    // A fresh tendency is stored with level 0, so it is raised to 1 here; callers can then read 0
    // as no tendency at all. The record needs no null test, because a type of 0 or more can only
    // have come from one.
    return std::max<int>(1, get_record(index_of(*person))->recurring_level);
}

// Gives the time left, not the whole length of the injury. With 21 days out, 28 to full fitness
// and 10 days counted, the text is made from 11 days, or from 18 when full is set. Without an
// injury the buffer ends up empty.
void INJURY::get_injury_duration_text(const STAFF* person, char* buffer, int length, bool full, bool approximate) const
{
    if (!person) {
        REPORT_ERROR();
        return;
    }
    if (!buffer || length <= 0) return;
    buffer[0] = '\0';
    const INJURY_RECORD* injury = get_current_injury(person);
    if (!injury) return;
    const int days = (full ? injury->days_to_full : injury->days_out) - injury_counted_days(game_state().today, injury->start);
    service<HISTORY_TEXT_CALLS>().get_duration_text(days, buffer, length, approximate ? 1 : 0);
}

// Builds the line that tells in which match an injury happened. It returns 0 and leaves the text
// alone when there was no match or either club cannot be found.
int INJURY::get_history_line(const std::uint8_t* record, COMP_TEXT& text)
{
    if (!record) return 0;
    // The match part: club id at 1 + 10, opponent at 1 + 14, goals for and against at 1 + 26 and 1 + 27.
    std::int32_t club_id = 0, opponent_id = 0;
    // The ids lie at odd offsets, 11 and 15, in a plain byte array, so they are copied out instead
    // of being read through a cast pointer.
    std::memcpy(&club_id, record + 1 + 10, 4);
    std::memcpy(&opponent_id, record + 1 + 14, 4);
    const int goals_for = record[1 + 26];
    const int goals_against = record[1 + 27];
    // 255 in the goals byte marks an injury that did not come from a match; make_injury_news tests
    // the same byte of the match part.
    if (goals_for == 255) return 0;
    const CLUB* club = db().clubs.get(club_id);
    const CLUB* opponent = db().clubs.get(opponent_id);
    if (!club || !opponent) return 0;
    char score[16];
    const bool lost = goals_for < goals_against;
    // The higher number is put first, as in speech: a 1-3 loss reads "3-1 defeat".
    std::snprintf(score, sizeof score, "%d-%d", lost ? goals_against : goals_for, lost ? goals_for : goals_against);
    const char* format =
        goals_for > goals_against
            ? "  Injured in {}<%s - Team Name(e.g.Falkirk)>{s} <%s - Score(e.g.3-2)> win over {}<%s - Team Name(e.g.Hearts)>{}"
        : lost ? "  Injured in {}<%s - Team Name(e.g.Falkirk)>{s} <%s - Score(e.g.3-2)> defeat against {}<%s - Team Name(e.g.Hearts)>{}."
               : "  Injured in {}<%s - Team Name(e.g.Falkirk)>{s} <%s - Score(e.g.3-2)> draw with {}<%s - Team Name(e.g.Hearts)>{}.";
    char buffer[512];
    const int a = club->short_name_attribute;
    const int b = opponent->short_name_attribute;
    // The four grammar numbers go in before the strings, two for the slots around each club name.
    // Changing the slots in one of the three formats means changing this call too.
    format_message(buffer, sizeof buffer, format, a, a, b, b, club->short_name, score, opponent->short_name);
    const int result = text.set_text(buffer);
    text.add_hot_word(club->short_name, 2005, club->id);
    text.add_hot_word(opponent->short_name, 2005, opponent->id);
    return result;
}

// Builds item 2000 without sending it. Fields 0 to 15 are always set, with -1 for the match ids
// when there was no match; the match record follows from field 16 only when there was one.
NEWS_ITEM INJURY::make_injury_news(const STAFF& staff_record, const INJURY_RECORD& injury, std::int32_t extra)
{
    const STAFF* staff = &staff_record;
    const std::int32_t person = staff->id;
    const CLUB* club = club_of(staff);
    NEWS_ITEM item(2000);
    const DATE start = injury.start;
    const DATE birth = staff->date_of_birth;
    std::int32_t match_club = -1, match_opponent = -1, match_comp = -1;
    MATCH_RECORD match{};
    const bool in_match = injury.match[26] != 255;
    if (in_match) {
        // The injury keeps its match as bytes, so the record is copied into a proper object before
        // its members are read.
        std::memcpy(&match, injury.match, sizeof match);
        match_club = match.club_id;
        match_opponent = match.opponent_id;
        match_comp = match.comp_id;
    }
    const std::int32_t fields[16] = {person,
                                     name_id(db().first_names, staff->first_name),
                                     name_id(db().second_names, staff->second_name),
                                     name_id(db().common_names, staff->common_name),
                                     injury.type,
                                     start.day,
                                     static_cast<std::int32_t>(start.year),
                                     injury.days_to_full,
                                     birth.day,
                                     static_cast<std::int32_t>(birth.year),
                                     match_club,
                                     match_opponent,
                                     match_comp,
                                     extra,
                                     club ? club->id : -1,
                                     270569};
    for (int f = 0; f < 16; ++f) item.set_field(f, fields[f]);
    if (in_match) {
        int field = 16;
        add_match_record_to_news(item, field, match);
    }
    return item;
}

// Who hears depends on the length of the injury. Beyond 100 days it is wider news, for all
// managers if the player's world reputation is above 8000, otherwise for interested clubs and his
// national side. Up to 100 days it concerns his club, a parent club and his national side.
void INJURY::send_injury_news(std::int32_t person, const INJURY_RECORD& injury, std::int32_t extra) const
{
    NEWS* store = get_news();
    const STAFF* staff = db().staff.get(person);
    const PLAYER* player = staff ? db().players.get(staff->player) : nullptr;
    if (!store || !staff || !player) return;
    const CLUB* club = club_of(staff);
    NEWS_ITEM item = make_injury_news(*staff, injury, extra);
    if (injury.days_to_full > 100) {
        if (player->world_reputation > 8000) {
            store->send_to_all_managers(&item);
            return;
        }
        std::int32_t clubs[30];
        // The count is capped at 30 so that the loop below stays inside the array even if the
        // service reports more clubs than it could store.
        const int found = std::min(30, service<INJURY_MARKET_CALLS>().get_interested_clubs(*staff, 90, clubs, 30));
        for (int i = 0; i < found; ++i)
            if (const CLUB* interested = db().clubs.get(clubs[i])) store->send_to_club_manager(&item, interested);
        // The national side is added only while the list has room: with 29 clubs found it is told,
        // with 30 it is not.
        if (found < 30)
            if (const CLUB* side = db().clubs.get(staff->national_side)) store->send_to_club_manager(&item, side);
        return;
    }
    // A shorter injury at a club without a human manager makes no news at all, not even for the
    // parent club or the national side.
    if (!club || !NEWS::club_has_human_manager(club)) return;
    store->send_to_club_manager(&item, club);
    // A loaned player's parent club hears too.
    if (const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*staff); contract && contract->club != club->id)
        if (const CLUB* parent = db().clubs.get(contract->club)) store->send_to_club_manager(&item, parent);
    if (const CLUB* side = db().clubs.get(staff->national_side)) store->send_to_club_manager(&item, side);
}

// Sends item 2001, either for the return to light training or, when full is set, for full
// training. The days argument is the time still to go until full training and is 0 in the second
// case.
void INJURY::send_recovery_news(std::int32_t person, bool full, int type, int addressee_kind, int days) const
{
    const STAFF* staff = db().staff.get(person);
    if (!staff) return;
    const CLUB* club = club_of(staff);
    int outcome = -1;
    int reaction = 0;
    // The outcome is settled before the tests below, so it is decided even when nobody will
    // receive the item. The two results travel in the item, and the text repeats them later
    // without deciding again.
    decide_treatment_outcome(person, full, type, outcome, reaction);
    NEWS* store = get_news();
    if (!store || outcome == -2) return;  // -2: he went absent, no news
    // Only kind 0, the club's own manager, depends on the club having a human manager; other kinds
    // go on without this test.
    if (addressee_kind == 0 && (!club || !NEWS::club_has_human_manager(club))) return;
    NEWS_ITEM item(2001);
    const DATE birth = staff->date_of_birth;
    // get_recovery_news_text reads these by position: 2 is the person, 3 to 5 his name ids, 6 and
    // 7 his birth date, 8 the days, 9 the outcome and 10 the reaction. Moving an entry here means
    // changing the reader as well.
    const std::int32_t fields[11] = {full ? 1 : 0,
                                     type,
                                     person,
                                     name_id(db().first_names, staff->first_name),
                                     name_id(db().second_names, staff->second_name),
                                     name_id(db().common_names, staff->common_name),
                                     birth.day,
                                     static_cast<std::int32_t>(birth.year),
                                     days,
                                     outcome,
                                     reaction};
    for (int f = 0; f < 11; ++f) item.set_field(f, fields[f]);
    const NATION* nation = nation_of(staff);
    const CONTINENT* continent = nation ? db().continents.get(nation->continent) : nullptr;
    store->send(&item, club, nullptr, nation, continent, static_cast<std::int8_t>(addressee_kind));
}

// A full_text of 0 gives the headline, anything else the body. The body takes one of three routes
// by area: treatments are worded by type and result, areas 1 to 11 share one sentence pattern, and
// the rest get the illness sentences.
int INJURY::get_recovery_news_text(const NEWS_ITEM& item, int full_text, COMP_TEXT& text)
{
    const bool full = item.get_field(0) == 1;
    const int type = item.get_field(1);
    const std::int32_t person = item.get_field(2);
    const int outcome = item.get_field(9);
    const int reaction = item.get_field(10);
    char name[128] = "";
    char short_name[128] = "";
    format_name_from_indexes(item.get_field(3), item.get_field(4), item.get_field(5), name, sizeof name, 1, person);
    format_name_from_indexes(item.get_field(3), item.get_field(4), item.get_field(5), short_name, sizeof short_name, 5, person);
    // Headlines return from inside this block, so they get neither the expected return date nor
    // the link to the player.
    if (full_text == 0) {
        if (!full) return write_name_text(text, "<%s - Player Name(e.g.Ewart Harlaw)> resumes light training", name);
        // Reaction 3 after a holiday (81) means he did not come back, so the usual headline would
        // be untrue.
        if (type == 81 && reaction == 3)
            return write_name_text(text, "<%s - Player Name(e.g.Ewart Harlaw)> fails to return from leave of absence.", name);
        return write_name_text(text, "<%s - Player Name(e.g.Ewart Harlaw)> resumes full training", name);
    }
    const int area = get_body_area(type);
    char buffer[1024] = "";
    if (area == injury_area_treatment) {
        // A pointer still null after the switches means that the text is already in the buffer or
        // that no sentence exists for the type.
        const char* format = nullptr;
        if (!full) {
            switch (type) {
            case 77: format = "<%s - Player Name(e.g.Ewart Harlaw)> has resumed light training having completed his course of faith healing sessions."; break;
            case 78: format = "<%s - Player Name(e.g.Ewart Harlaw)> has resumed light training following on from the completion of his initial physiotherapy course."; break;
            case 79: format = "<%s - Player Name(e.g.Ewart Harlaw)> has started physiotherapy after the successful completion of his surgery.\n\nIt is still too early to tell if this surgery was a complete success."; break;
            case 80: format = "<%s - Player Name(e.g.Ewart Harlaw)> has resumed light training having successfully completed his course of radiotherapy sessions.\n\nThe doctors have indicated that the cancer is in full remission and will hopefully not trouble him again in the future."; break;
            case 81: format = "<%s - Player Name(e.g.Ewart Harlaw)> has returned from his holiday and will resume training immediately."; break;
            default: break;
            }
        } else {
            switch (type) {
            // The reaction is tested before the outcome, so a strong opinion of -1 or 1 wins over
            // the plainer verdicts.
            case 77:
                // The verdict follows the outcome decided with this item; a course decided at its light-training
                // news (outcome -1 here) is told without one.
                format = reaction == -1 ? "<%s - Player Name(e.g.Ewart Harlaw)> has resumed training having completed his course of faith healing sessions.\n\nHe appears less than impressed with the effect of his time with the faith healer and has indicated that he doesn't believe further sessions would help with his injury."
                         : reaction == 1 ? "<%s - Player Name(e.g.Ewart Harlaw)> has resumed training having completed his course of faith healing sessions.\n\nHe has expressed his surprise at the effectiveness of the course and has indicated that should he suffer any serious injuries in the future he would like to attend further sessions."
                         : outcome == -1 ? "<%s - Player Name(e.g.Ewart Harlaw)> has resumed training having completed his course of faith healing sessions."
                         : outcome != 0  ? "<%s - Player Name(e.g.Ewart Harlaw)> has resumed training having completed his course of faith healing sessions.\n\nHe has indicated that he feels the sessions have helped him considerably."
                                         : "<%s - Player Name(e.g.Ewart Harlaw)> has resumed training having completed his course of faith healing sessions.\n\nHe has indicated that he feels the sessions did very little in helping with his injury.";
                break;
            case 78:
                // Only outcome 0 gets the neutral sentence; an outcome of -1 therefore reads as
                // hopeful too. This text names the player twice, so it is written straight into
                // the buffer here and not through the shared call below.
                if (outcome != 0) {
                    format_message(buffer, sizeof buffer,
                                   "<%s - Player Name(e.g.Ewart Harlaw)> has resumed training following on from the completion of his initial physiotherapy course.\n\nThe specialist who treated him has high hopes that <%s - Player Name Short (e.g.Harlaw)> is now fully recovered from his injury.",
                                   name, short_name);
                } else {
                    format = "<%s - Player Name(e.g.Ewart Harlaw)> has resumed training following on from the completion of his initial physiotherapy course.";
                }
                break;
            case 79:
                // Outcome 2 alone avoids the warning of further trouble, and his thanks are shown
                // only together with it: outcome 1 with reaction 1 still gives the warning.
                format = outcome != 2    ? "<%s - Player Name(e.g.Ewart Harlaw)> has completed his physiotherapy and is now back in full training.\n\nHis physiotherapist indicated that he feels the player may still have problems with this injury."
                         : reaction == 1 ? "<%s - Player Name(e.g.Ewart Harlaw)> has completed his physiotherapy and is now back in full training.\n\nThe player said that he's never felt better and thanked you for persuading him to undergo the operation."
                                         : "<%s - Player Name(e.g.Ewart Harlaw)> has completed his physiotherapy and is now back in full training.";
                break;
            case 80: format = "<%s - Player Name(e.g.Ewart Harlaw)> has resumed training having successfully completed his course of radiotherapy sessions.\n\nThe doctors have indicated that the cancer is in full remission and will hopefully not trouble him again in the future."; break;
            case 81:
                format = reaction == 2   ? "<%s - Player Name(e.g.Ewart Harlaw)> has returned from his holiday and will resume training immediately.\n\nHe appears to be in a much more relaxed frame of mind after his time off."
                         : reaction == 3 ? "<%s - Player Name(e.g.Ewart Harlaw)> has failed to return from his leave of absence."
                                         : "<%s - Player Name(e.g.Ewart Harlaw)> has returned from his holiday and will resume training immediately.";
                break;
            default: format = "<%s - Player Name(e.g.Ewart Harlaw)> has resumed light training after having waited in vain for an NHS doctor to look at his injury."; break;
            }
        }
        // The empty-buffer test on the next branch keeps the physiotherapy text written above from
        // being replaced by the fallback sentence.
        if (format) format_message(buffer, sizeof buffer, format, name);
        else if (!buffer[0]) std::snprintf(buffer, sizeof buffer, "%s has resumed light training after having waited in vain for an NHS doctor to look at his injury.", name);
    } else if (area >= 1 && area <= 11) {
        char injury_name[64];
        int grammar = 0;
        // Area 6 names the injury itself, where the other areas use the area name, such as "knee
        // injury". The grammar number has to come from the same source as the name, or the words
        // around it would not agree.
        if (area == 6) {
            get_injury_name(type, injury_name, sizeof injury_name, 0);
            grammar = get_injury_name_grammar(type);
        } else {
            grammar = get_body_area_name(area, injury_name, sizeof injury_name);
        }
        format_message(buffer, sizeof buffer,
                       full ? "<%s - Player Name(e.g.Ewart Harlaw)> has begun full training following his {}<%s - injury name(e.g.foot injury)>{}."
                            : "<%s - Player Name(e.g.Ewart Harlaw)> has resumed light training following his {}<%s - Injury name(e.g.foot injury)>{}. ",
                       grammar, grammar, name, injury_name);
    } else {
        // The internal area has a sentence for each illness; a serious viral infection has its own.
        static const char* const light[5] = {
            "<%s - Player Name(e.g.Ewart Harlaw)> has resumed light training following his cold. ",
            "<%s - Player Name(e.g.Ewart Harlaw)> has resumed light training following his case of flu. ",
            "<%s - Player Name(e.g.Ewart Harlaw)> has resumed light training following his virus infection. ",
            "<%s - Player Name(e.g.Ewart Harlaw)> has resumed light training following his case of food poisoning. ",
            "<%s - Player Name(e.g.Ewart Harlaw)> has resumed light training following his serious viral infection. "};
        static const char* const fit[5] = {
            "<%s - Player Name(e.g.Ewart Harlaw)> has begun full training following his cold.",
            "<%s - Player Name(e.g.Ewart Harlaw)> has begun full training following his case of flu.",
            "<%s - Player Name(e.g.Ewart Harlaw)> has begun full training following his virus infection.",
            "<%s - Player Name(e.g.Ewart Harlaw)> has begun full training following his case of food poisoning.",
            "<%s - Player Name(e.g.Ewart Harlaw)> has begun full training following his serious viral infection."};
        // Types 0 to 4 match the order of both arrays. Anything else that lands here is worded as
        // food poisoning (3), which keeps the index in range.
        const int index = type >= 0 && type <= 4 ? type : 3;
        format_message(buffer, sizeof buffer, full ? fit[index] : light[index], name);
    }
    // Only light training leaves something to wait for, so the expected time is added just there,
    // from the days in field 8.
    if (!full) {
        char duration[64] = "";
        service<HISTORY_TEXT_CALLS>().get_duration_text(item.get_field(8), duration, sizeof duration, 1);
        char paragraph[256];
        format_message(paragraph, sizeof paragraph, "\n\nHe is expected to be back in full training in <%s time period (e.g. a few weeks)>. ", duration);
        // The limit is the room left after the present text, less one for the terminator, so a
        // long body is cut short and not written past the end.
        std::strncat(buffer, paragraph, sizeof buffer - std::strlen(buffer) - 1);
    }
    const int result = text.set_text(buffer);
    const STAFF* staff = db().staff.get(person);
    const RECORD_DATE birth{static_cast<std::int16_t>(item.get_field(6)), static_cast<std::uint16_t>(item.get_field(7)), 0};
    // The item may outlive the staff record it points to. Name ids and birth date must still match
    // before the name becomes a link; otherwise the text stays readable but leads nowhere.
    if (staff && staff_matches_name_indexes(staff, item.get_field(3), item.get_field(4), item.get_field(5), &birth))
        text.add_hot_word(name, 2007, person);
    return result;
}
