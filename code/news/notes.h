// The human managers' notes about people: one note per person with a text, a reason and an optional
// reminder one week or one month ahead, whose day brings the club secretary's diary entry as a news item
// (type 5011). Saved as the member notes.dat of the saved game.
//
// A manager's slot is staff count - 1 - his person id (slot 0 belongs to the last staff record); a call for
// anybody who is not one of the last 16 staff records does nothing and finds nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/date.h"
#include "code/database/records/record_basics.h"

class ZIP_ARCHIVE;

class COMP_TEXT;
struct NEWS_ITEM;
struct STAFF;

inline constexpr int notes_slot_count = 16;
inline constexpr int note_text_size = 255;  // the text field, terminator included: 254 characters
inline constexpr std::int32_t diary_news_type = 5011;
// The reminder date of a note without a reminder: 23 August 1971.
DATE no_reminder_date();

// Reminder choices of a saved note.
inline constexpr int reminder_keep = -1;  // keep the note's present dates
inline constexpr int reminder_none = 0;
inline constexpr int reminder_week = 1;
inline constexpr int reminder_month = 2;

#pragma pack(push, 1)
struct STAFF_NOTE {
    std::int32_t person;
    char text[note_text_size];
    RECORD_DATE created;
    RECORD_DATE reminder;
    std::uint8_t reason;  // 0 none, 1 promising youngster, 2 transfer prospect, 3 contract renewal, 4 squad member
};
// The records of the second list of every slot, kept as they were read.
struct NOTE_EXTRA {
    std::uint8_t bytes[268];
};
#pragma pack(pop)
static_assert(sizeof(STAFF_NOTE) == 276);
static_assert(offsetof(STAFF_NOTE, text) == 4 && offsetof(STAFF_NOTE, created) == 259);
static_assert(offsetof(STAFF_NOTE, reminder) == 267 && offsetof(STAFF_NOTE, reason) == 275);
static_assert(sizeof(NOTE_EXTRA) == 268);

class NOTES {
public:
    NOTES();

    // The slot 0-15 of a human manager, -1 for anybody else.
    static int slot_of(const STAFF* manager);

    // The manager's note about the person, or null.
    const STAFF_NOTE* find_staff_note(const STAFF* manager, std::int32_t person) const;
    // Appends a note created today: the text cut to 254 characters, the reminder by the choice (1 one week,
    // 2 one month, anything else none). 1 when added.
    int add_staff_note(const STAFF* manager, std::int32_t person, const char* text, int choice, std::uint8_t reason);
    int add_staff_note_with_dates(const STAFF* manager, std::int32_t person, const char* text, const DATE& reminder,
                                  const DATE& created, std::uint8_t reason);
    // Removes the first note about the person; 1 when one went.
    int remove_staff_note(const STAFF* manager, std::int32_t person);
    int replace_staff_note(const STAFF* manager, std::int32_t person, const char* text, int choice, std::uint8_t reason);
    int replace_staff_note_with_dates(const STAFF* manager, std::int32_t person, const char* text, const DATE& reminder,
                                      const DATE& created, std::uint8_t reason);
    // The note's line beside the person's name: "(reason) text (Reminder: date)" with the parts it has. The
    // buffer is emptied first; null without a note or buffer.
    const char* get_note_summary(const STAFF* manager, std::int32_t person, char* buffer, int size) const;

    // The manager's edit buffer of the note pop-up (not saved).
    const char* get_edit_text(const STAFF* manager) const;
    // The buffer itself (255 bytes), which the pop-up's text field edits in place; null for a stranger.
    char* edit_buffer(const STAFF* manager);
    void set_edit_text(const STAFF* manager, const char* text);
    void clear_edit_text(const STAFF* manager);

    // The evening call: every note whose reminder is today sends its diary item.
    void daily_update();
    // Builds the diary item of a note and stores it for the slot's manager.
    void send_diary_news(int slot, const STAFF_NOTE& note) const;
    // The text of a diary item (type 5011): headline (mode 0) or body.
    static int render_diary_news(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

    // notes.dat: for each slot an int32 count and its 276-byte notes, then an int32 count and its 268-byte
    // records. A damaged member (a count beyond what is left, a text without its terminator) is refused with a
    // report and leaves the notes as they were.
    std::vector<std::uint8_t> write_notes_dat() const;
    bool read_notes_dat(std::span<const std::uint8_t> bytes);
    // 1 when written; 0 after a report.
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    // 1 when read; 0 when the member is missing (no notes, nothing reported); -1 after a report when it is
    // damaged, which refuses the load of the game.
    int load_from_disk(ZIP_ARCHIVE& archive);

    const std::vector<STAFF_NOTE>& notes_of_slot(int slot) const { return notes_[static_cast<std::size_t>(slot)]; }

private:
    std::array<std::vector<STAFF_NOTE>, notes_slot_count> notes_;
    std::array<std::vector<NOTE_EXTRA>, notes_slot_count> extras_;
    std::array<std::array<char, note_text_size>, notes_slot_count> edit_{};
};

// The notes of the running game (null while there is none): made at a new game (no archive) or a load; a save
// of version 254002 or older has no notes. create_notes answers null, keeping none, when the member is
// damaged.
NOTES* get_notes();
NOTES* create_notes(ZIP_ARCHIVE* archive, std::int32_t save_version);
void destroy_notes();

// The texts of the note pop-up and the search screens; 1, or 0 after a report for no buffer or one below 50
// bytes. A reminder choice outside 0-2 leaves the buffer as it was.
int get_reminder_choice_text(char* buffer, int size, int choice);
// Mode 0 the diary headline, 1 the short tag, 2 the name; a reason outside 1-4 reads as 0.
int get_note_reason_text(char* buffer, int size, int reason, int mode);
// Whether the manager may give a note about the person this reason.
int note_reason_allowed(const STAFF* manager, const STAFF* person, int reason);
