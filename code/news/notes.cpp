/*
 * Keeps the human managers' notes about people in 16 slots and turns due reminders into diary
 * news. Calls map the manager to a slot with slot_of, then search or change that slot's list; a
 * replacement is a removal followed by an append, which is what holds a person to one note.
 * daily_update compares reminders with today's date, and send_diary_news stores an item whose five
 * fields render_diary_news later reads back in the same order. The running game's NOTES object
 * sits in notes_slot, where create_notes and destroy_notes swap it.
 */
#include "code/news/notes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"

namespace {

// Copies at most 254 characters and terminates.
void copy_text(char (&to)[note_text_size], const char* from)
{
    // strncpy writes no terminator when the source has 254 characters or more; the zeroed last
    // byte supplies it. A null source leaves an empty text.
    std::memset(to, 0, sizeof to);
    if (from) std::strncpy(to, from, note_text_size - 1);
}

STAFF_NOTE make_note(std::int32_t person, const char* text, const DATE& reminder, const DATE& created, std::uint8_t reason)
{
    STAFF_NOTE note;
    // write_notes_dat copies notes out as raw bytes, so the whole record gets defined values
    // before the fields are filled.
    std::memset(static_cast<void*>(&note), 0, sizeof note);
    note.person = person;
    copy_text(note.text, text);
    note.created = created;
    note.reminder = reminder;
    note.reason = reason;
    return note;
}

// A month is four weeks, so the reminder falls on the same weekday: 1 March gives 29 March. Any
// other choice, reminder_keep included, means no reminder here; a caller that wants to keep a
// note's dates has to pass them through the functions that take dates.
DATE reminder_for(int choice, const DATE& today)
{
    if (choice == reminder_week) return today.add_weeks(1);
    if (choice == reminder_month) return today.add_days(28);
    return no_reminder_date();
}

// The function-local static is built on first use, so it does not depend on the start-up order of
// other globals.
std::unique_ptr<NOTES>& notes_slot()
{
    static std::unique_ptr<NOTES> notes;
    return notes;
}

}  // namespace

// Stands for "no reminder" in a date field that has no empty state. get_note_summary tests for it
// by equality and the date is saved inside the notes, so another value here would make older notes
// show a reminder.
DATE no_reminder_date() { return DATE::DATE_from_dmy(23, 7, 1971); }

NOTES::NOTES() = default;

// Counts back from the end of the staff table. With 1000 staff, id 999 is slot 0 and id 984 is
// slot 15, while id 983 gives 16 and so -1. The slot depends on the table's size: if the count
// changed while notes exist, a list would pass to another person.
int NOTES::slot_of(const STAFF* manager)
{
    if (!manager) return -1;
    const std::int32_t slot = database_tables().staff.count - 1 - manager->id;
    return slot >= 0 && slot < notes_slot_count ? slot : -1;
}

// The pointer leads into the slot's vector, so adding or removing a note for the same manager can
// invalidate it.
const STAFF_NOTE* NOTES::find_staff_note(const STAFF* manager, std::int32_t person) const
{
    const int slot = slot_of(manager);
    if (slot < 0) return nullptr;
    for (const STAFF_NOTE& note : notes_[static_cast<std::size_t>(slot)])
        if (note.person == person) return &note;
    return nullptr;
}

int NOTES::add_staff_note(const STAFF* manager, std::int32_t person, const char* text, int choice, std::uint8_t reason)
{
    // Today is read once and serves both as the creation date and as the start of the reminder
    // period.
    const DATE today = game_state().today;
    return add_staff_note_with_dates(manager, person, text, reminder_for(choice, today), today, reason);
}

// Appends without looking for an earlier note about the person; find_staff_note would go on
// returning the older one. Use the replace functions where a note may exist already. Returns 0
// when the manager has no slot.
int NOTES::add_staff_note_with_dates(const STAFF* manager, std::int32_t person, const char* text, const DATE& reminder,
                                     const DATE& created, std::uint8_t reason)
{
    const int slot = slot_of(manager);
    if (slot < 0) return 0;
    notes_[static_cast<std::size_t>(slot)].push_back(make_note(person, text, reminder, created, reason));
    return 1;
}

int NOTES::remove_staff_note(const STAFF* manager, std::int32_t person)
{
    const int slot = slot_of(manager);
    if (slot < 0) return 0;
    std::vector<STAFF_NOTE>& list = notes_[static_cast<std::size_t>(slot)];
    const auto found = std::find_if(list.begin(), list.end(), [&](const STAFF_NOTE& n) { return n.person == person; });
    if (found == list.end()) return 0;
    // Erasing moves the later notes down, so pointers to them from find_staff_note no longer hold.
    list.erase(found);
    return 1;
}

// The result of the removal is ignored, so this also serves to write a first note. The reminder
// period starts again from today.
int NOTES::replace_staff_note(const STAFF* manager, std::int32_t person, const char* text, int choice, std::uint8_t reason)
{
    // The text may be the manager's edit buffer or the note itself: copy it before the note goes.
    char kept[note_text_size];
    copy_text(kept, text);
    remove_staff_note(manager, person);
    return add_staff_note(manager, person, kept, choice, reason);
}

int NOTES::replace_staff_note_with_dates(const STAFF* manager, std::int32_t person, const char* text, const DATE& reminder,
                                         const DATE& created, std::uint8_t reason)
{
    char kept[note_text_size];
    copy_text(kept, text);
    // The dates come in by reference; local copies keep their values independent of what the
    // removal erases.
    const DATE reminder_copy = reminder;
    const DATE created_copy = created;
    remove_staff_note(manager, person);
    return add_staff_note_with_dates(manager, person, kept, reminder_copy, created_copy, reason);
}

const char* NOTES::get_note_summary(const STAFF* manager, std::int32_t person, char* buffer, int size) const
{
    if (!buffer || size < 1) return nullptr;
    buffer[0] = '\0';
    const STAFF_NOTE* note = find_staff_note(manager, person);
    if (!note) return nullptr;
    char text[note_text_size];
    // Works on a copy whose last byte is forced to zero, so the formatting below ends even if the
    // stored text has no terminator.
    std::memcpy(text, note->text, sizeof text);
    text[note_text_size - 1] = '\0';
    char reason[64] = {};
    const int reason_code = note->reason;
    // Reason 0 leaves the string empty, which drops the bracketed part instead of showing "None".
    // The 64 bytes also satisfy the 50-byte minimum of get_note_reason_text.
    if (reason_code != 0) get_note_reason_text(reason, sizeof reason, reason_code, 2);
    char reminder[96] = {};
    const DATE reminder_date = note->reminder;
    if (!(reminder_date == no_reminder_date())) {
        char date[32] = {};
        reminder_date.format_numeric(date, sizeof date, 3);
        format_message(reminder, "Reminder: <%s - Date (eg. 3-10-2000>", date);
    }
    // The longest case is 63 characters of reason, 254 of text, 95 of reminder and 6 of brackets
    // and spaces: 418, which fits.
    char line[600];
    if (reason[0] && reminder[0]) {
        std::snprintf(line, sizeof line, "(%s) %s (%s)", reason, text, reminder);
    } else if (reminder[0]) {
        std::snprintf(line, sizeof line, "%s (%s)", text, reminder);
    } else if (reason[0]) {
        std::snprintf(line, sizeof line, "(%s) %s", reason, text);
    } else {
        std::snprintf(line, sizeof line, "%s", text);
    }
    // The result is cut to the caller's buffer and to 254 characters, whichever is less: size 20
    // leaves 19, size 600 still leaves 254. The cut comes off the end, so a very long note loses
    // its reminder first.
    const std::size_t room = std::min<std::size_t>(static_cast<std::size_t>(size) - 1, note_text_size - 1);
    const std::size_t length = std::min(room, std::strlen(line));
    std::memcpy(buffer, line, length);
    buffer[length] = '\0';
    return buffer;
}

const char* NOTES::get_edit_text(const STAFF* manager) const
{
    const int slot = slot_of(manager);
    return slot < 0 ? nullptr : edit_[static_cast<std::size_t>(slot)].data();
}

// The edit buffers are a fixed array inside NOTES, so this pointer holds until the object is
// destroyed, whatever happens to the note lists.
char* NOTES::edit_buffer(const STAFF* manager)
{
    const int slot = slot_of(manager);
    return slot < 0 ? nullptr : edit_[static_cast<std::size_t>(slot)].data();
}

// The buffer is emptied before the copy, so the text must not point into this same buffer. Null
// empties it.
void NOTES::set_edit_text(const STAFF* manager, const char* text)
{
    const int slot = slot_of(manager);
    if (slot < 0) return;
    std::array<char, note_text_size>& buffer = edit_[static_cast<std::size_t>(slot)];
    buffer.fill('\0');
    if (text) std::strncpy(buffer.data(), text, note_text_size - 1);
}

void NOTES::clear_edit_text(const STAFF* manager) { set_edit_text(manager, ""); }

// The test is for equality, so a reminder whose day passes without this call does not fire later.
// The note itself stays as it is after its item is sent.
void NOTES::daily_update()
{
    const DATE today = game_state().today;
    for (int slot = 0; slot < notes_slot_count; ++slot) {
        for (const STAFF_NOTE& note : notes_[static_cast<std::size_t>(slot)]) {
            const DATE reminder = note.reminder;
            if (reminder == today) send_diary_news(slot, note);
        }
    }
}

void NOTES::send_diary_news(int slot, const STAFF_NOTE& note) const
{
    const DATABASE_TABLES& tables = database_tables();
    const STAFF* person = tables.staff.get(note.person);
    // The inverse of slot_of: with 1000 staff, slot 3 is person 996.
    const STAFF* manager = tables.staff.get(tables.staff.count - 1 - slot);
    NEWS* news = get_news();
    if (!person || !manager || !news) return;
    // The name indexes travel with the item, so the text can still name the person as he was when
    // it was sent. render_diary_news relies on this field order, and stored items carry it too.
    NEWS_ITEM item(diary_news_type, 0);
    item.set_field(0, note.person);
    item.set_field(1, note.reason);
    item.set_field(2, person->first_name);
    item.set_field(3, person->second_name);
    item.set_field(4, person->common_name);
    news->store_item(&item, manager);
}

int NOTES::render_diary_news(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const std::int32_t id = item.fields[0];
    const int reason = item.fields[1];
    if (mode == 0) {
        char headline[64];
        get_note_reason_text(headline, sizeof headline, reason, 0);
        return text.set_text(headline);
    }
    const std::int32_t first = item.fields[2];
    const std::int32_t second = item.fields[3];
    const std::int32_t common = item.fields[4];
    char name[128] = {};
    format_name_from_indexes(first, second, common, name, sizeof name, 1, id);
    char body[1000];
    // Formats with braces after the name take a number ahead of the name, the others the name
    // alone. The argument list has to change together with its format.
    switch (reason) {
    case 1:
        format_message(body,
                       "The club secretary has made an entry in your diary indicating that you wanted to ensure that you "
                       "had made a decision about the future of <%s - Staff Name (eg. Colm Tolland)>{} by the end of "
                       "today.",
                       100, name);
        break;
    case 2:
        format_message(body,
                       "The club secretary has made an entry in your diary indicating that you should make a decision "
                       "about potential transfer prospect <%s - Staff Name (eg. Enzo Marrani)> today.",
                       name);
        break;
    case 3:
        format_message(body,
                       "The club secretary has made an entry in your diary to remind you about renewing <%s - Staff "
                       "Name>{s} contract today.",
                       100, name);
        break;
    case 4:
        format_message(body,
                       "The club secretary has made an entry in your diary indicating that you wanted to be reminded "
                       "about dealing with <%s - Staff Name (eg. Rufus Tolland)>{} today.",
                       100, name);
        break;
    default:
        format_message(body,
                       "The club secretary has made an entry in your diary to remind you to contact <%s - Staff Name> "
                       "today.",
                       name);
        break;
    }
    if (!text.set_text(body)) return 0;
    const STAFF* person = database_tables().staff.get(id);
    // The name becomes a link only while the record still matches the name indexes stored in the
    // item. Otherwise the text stands without a link, and the call still succeeds.
    if (person && name[0] && staff_matches_name_indexes(person, first, second, common, nullptr))
        text.add_hot_word(name, link_diary_person, id);
    return 1;
}

NOTES* get_notes() { return notes_slot().get(); }

void destroy_notes() { notes_slot().reset(); }

NOTES* create_notes(ZIP_ARCHIVE* archive, std::int32_t save_version)
{
    // Saved games up to this version have no notes.
    constexpr std::int32_t last_version_without_notes = 254002;
    // The old notes go first, so a refused load leaves get_notes returning null and not the
    // previous game's notes.
    destroy_notes();
    auto notes = std::make_unique<NOTES>();
    // The sign is dropped before the comparison: -254003 counts as 254003 and is loaded, while
    // 254002 of either sign is not. A load result of 0, a missing member, is accepted and gives
    // empty notes; a negative one is refused.
    const std::int32_t magnitude = save_version < 0 ? -save_version : save_version;
    if (archive && magnitude > last_version_without_notes && notes->load_from_disk(*archive) < 0) return nullptr;
    notes_slot() = std::move(notes);
    return notes_slot().get();
}

int get_reminder_choice_text(char* buffer, int size, int choice)
{
    if (!buffer || size < 50) {
        REPORT_ERROR();
        return 0;
    }
    const std::size_t room = static_cast<std::size_t>(size);
    switch (choice) {
    case reminder_none: format_message(buffer, room, "No Reminder"); break;
    case reminder_week: format_message(buffer, room, "One Week"); break;
    case reminder_month: format_message(buffer, room, "One Month"); break;
    // An unknown choice still returns 1, so callers that may pass one should fill the buffer
    // beforehand.
    default: break;
    }
    return 1;
}

int get_note_reason_text(char* buffer, int size, int reason, int mode)
{
    if (!buffer || size < 50) {
        REPORT_ERROR();
        return 0;
    }
    static const char* const names[5] = {"None<%s - COMMENT (eg. No reminder reason for note)>", "Promising Youngster",
                                         "Transfer Prospect", "Contract Renewal", "Squad Member"};
    static const char* const tags[5] = {"None<%s - COMMENT - No Reminder string tag>",
                                        "Young<%s - COMMENT - Young Player string tag>",
                                        "Prosp<%s - COMMENT - Transfer Prospect string tag>",
                                        "Cont.<%s - COMMENT - Contract Renewel string tag>",
                                        "Squad<%s - COMMENT - Squad string tag>"};
    static const char* const headlines[5] = {"Reminder about Player", "Reminder about Promising Youngster",
                                             "Reminder about Transfer Prospect", "Reminder about Contract Renewal",
                                             "Reminder about Squad Member"};
    // Out-of-range reasons fall back to entry 0, which keeps the three table lookups in bounds
    // whatever a saved note holds.
    const int index = reason >= 1 && reason <= 4 ? reason : 0;
    const char* format = mode == 2 ? names[index] : mode == 1 ? tags[index] : headlines[index];
    // The tags and the first name contain a %s mark, so an argument is passed for whichever format
    // was picked.
    format_message(buffer, static_cast<std::size_t>(size), format, "");
    return 1;
}

int note_reason_allowed(const STAFF* manager, const STAFF* person, int reason)
{
    if (!manager || !person) return 0;
    const bool plays = person->player != no_link;
    const std::int32_t club = person->club;
    const std::int32_t own = manager->club;
    // The test against no_link keeps a manager and a person who are both without a club from
    // counting as clubmates.
    const bool at_his_club = club != no_link && club == own;
    switch (reason) {
    case 0: return 1;
    // The age limit is exclusive: 23 passes, 24 does not.
    case 1: return plays && person->age < 24 ? 1 : 0;
    case 2: return plays && !at_his_club ? 1 : 0;
    // The one club reason that does not ask for a player record, so non-playing staff at the
    // manager's club qualify.
    case 3: return at_his_club ? 1 : 0;
    case 4: return plays && at_his_club ? 1 : 0;
    default: return 1;
    }
}
