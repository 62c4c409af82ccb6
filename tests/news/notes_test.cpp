/*
 * Exercises the managers' notes about people: adding and replacing them, their summary and reason
 * texts, the diary reminders they cause, and their form in a saved game. Notes are kept in sixteen
 * slots, and a manager's slot is counted back from the end of the staff table (40 - 1 - id). The
 * daily update compares reminder dates with the game's date and delivers through the news store,
 * so the fixture creates that store and fixes today's date first. Most tests use a NOTES object of
 * their own, while the archive tests go through create_notes and the shared store it sets up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "base/zip_file.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_store.h"
#include "code/news/notes.h"
#include "platform/little_endian.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"
#include "tests/support/archive_io.h"

namespace {

using test_support::make_human_manager;

class NOTES_STORE : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        create_news(nullptr);
        // Months count from 0, so 2 is March. The expected dates below follow from this day: a
        // week later is 17 March, four weeks later 7 April.
        game_state().today = DATE::DATE_from_dmy(10, 2, 2001);  // 10 March
    }
    void TearDown() override
    {
        // Drops the store that create_notes sets up in the archive tests. NOTES objects local to a
        // test end with the test.
        destroy_notes();
        destroy_news();
        database_tables().reset();
        reset_game_state();
    }
    // The diary items the manager has received.
    std::vector<NEWS_ITEM> diary(const STAFF& manager)
    {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : get_news()->get_items(&manager, 0))
            if (item.type_id == diary_news_type) found.push_back(item);
        return found;
    }

    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
};

TEST_F(NOTES_STORE, reminders_fall_one_week_or_four_weeks_later)
{
    const STAFF& manager = make_human_manager(0, 3);
    STAFF& person = database_tables().staff.records[5];
    person.first_name = 1;
    person.second_name = 2;
    person.common_name = -1;
    NOTES notes;
    ASSERT_EQ(notes.add_staff_note(&manager, 5, "watch him", reminder_week, 2), 1);
    ASSERT_EQ(notes.add_staff_note(&manager, 6, "and him", reminder_month, 0), 1);
    ASSERT_EQ(notes.add_staff_note(&manager, 7, "never", reminder_none, 0), 1);

    struct CASE {
        int day, month;
        std::vector<std::int32_t> people;
    };
    // Each reminder is tried on its day and on the day before, and the weekly one also on the day
    // after: 10 March + 7 days is 17 March, + 28 days is 7 April. The note with reminder_none must
    // not appear on any of them.
    const CASE days[] = {{16, 2, {}}, {17, 2, {5}}, {18, 2, {}}, {6, 3, {}}, {7, 3, {6}}};
    for (const CASE& day : days) {
        game_state().today = DATE::DATE_from_dmy(static_cast<std::int16_t>(day.day), static_cast<std::int8_t>(day.month), 2001);
        // Without this, diary items from earlier days in the loop would be counted again.
        get_news()->clear_manager_news(&manager);
        notes.daily_update();
        std::vector<std::int32_t> reminded;
        for (const NEWS_ITEM& item : diary(manager)) reminded.push_back(+item.fields[0]);
        EXPECT_EQ(reminded, day.people) << day.day << "." << day.month;
    }
    // Going back to 17 March sends the weekly reminder a second time. What counts is whether today
    // is the note's date; a reminder already sent is not remembered.
    game_state().today = DATE::DATE_from_dmy(17, 2, 2001);
    get_news()->clear_manager_news(&manager);
    notes.daily_update();
    const std::vector<NEWS_ITEM> items = diary(manager);
    ASSERT_EQ(items.size(), 1u);
    // Field 1 carries the note's reason, and fields 2 to 4 the person's first, second and common
    // name indexes. The diary text relies on these copies to notice when the staff index later
    // holds somebody else.
    EXPECT_EQ(+items[0].fields[1], 2);
    EXPECT_EQ(+items[0].fields[2], 1);
    EXPECT_EQ(+items[0].fields[3], 2);
    EXPECT_EQ(+items[0].fields[4], -1);
    EXPECT_EQ(+items[0].attention, 0);
    // The note stays after its reminder.
    EXPECT_NE(notes.find_staff_note(&manager, 5), nullptr);
}

TEST_F(NOTES_STORE, replacing_with_the_notes_own_dates_keeps_them)
{
    const STAFF& manager = make_human_manager(2, 3);
    NOTES notes;
    notes.add_staff_note(&manager, 5, "first", reminder_week, 1);
    const STAFF_NOTE* note = notes.find_staff_note(&manager, 5);
    ASSERT_NE(note, nullptr);
    // Copied before the replacement, since the note that the pointer refers to is about to be
    // replaced. For the same reason the note is looked up again after each change.
    const DATE created = note->created;
    const DATE reminder = note->reminder;
    // Moving today makes a wrongly renewed date visible: a creation date of 1 May would no longer
    // equal the saved one.
    game_state().today = DATE::DATE_from_dmy(1, 4, 2001);
    // The pop-up passes the note's own text and dates.
    notes.replace_staff_note_with_dates(&manager, 5, note->text, reminder, created, 3);
    note = notes.find_staff_note(&manager, 5);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(DATE(note->created), created);
    EXPECT_EQ(DATE(note->reminder), reminder);
    EXPECT_STREQ(note->text, "first");
    EXPECT_EQ(+note->reason, 3);
    // Unlike the variant with dates, this one stamps the note with today's date and works out the
    // reminder from the choice, here the special date that means none.
    notes.replace_staff_note(&manager, 5, note->text, reminder_none, 3);
    note = notes.find_staff_note(&manager, 5);
    EXPECT_EQ(DATE(note->reminder), no_reminder_date());
    EXPECT_EQ(DATE(note->created), game_state().today);
    // Two replacements still leave a single note for the person.
    EXPECT_EQ(notes.notes_of_slot(40 - 1 - manager.id).size(), 1u);
}

TEST_F(NOTES_STORE, long_texts_keep_254_characters_and_strangers_keep_none)
{
    const STAFF& manager = make_human_manager(0, 3);
    NOTES notes;
    const std::string text(300, 'x');
    notes.add_staff_note(&manager, 5, text.c_str(), reminder_none, 0);
    // The text field has 255 bytes, one of them for the closing zero, so 300 characters are cut to
    // 254. The edit text has the same limit.
    EXPECT_EQ(std::strlen(notes.find_staff_note(&manager, 5)->text), 254u);
    notes.set_edit_text(&manager, text.c_str());
    EXPECT_EQ(std::strlen(notes.get_edit_text(&manager)), 254u);
    // A computer manager has no slot.
    const STAFF* computer = &database_tables().staff.records[3];
    EXPECT_EQ(notes.add_staff_note(computer, 5, "x", 0, 0), 0);
    EXPECT_EQ(notes.find_staff_note(computer, 5), nullptr);
    // Removing returns 0 when the manager has no note on that person and 1 when one was removed.
    EXPECT_EQ(notes.remove_staff_note(&manager, 6), 0);
    EXPECT_EQ(notes.remove_staff_note(&manager, 5), 1);
    EXPECT_EQ(notes.find_staff_note(&manager, 5), nullptr);
}

TEST_F(NOTES_STORE, the_summary_line_has_the_parts_the_note_has)
{
    const STAFF& manager = make_human_manager(0, 3);
    NOTES notes;
    notes.add_staff_note(&manager, 5, "text", reminder_week, 2);
    notes.add_staff_note(&manager, 6, "text", reminder_week, 0);
    notes.add_staff_note(&manager, 7, "text", reminder_none, 4);
    notes.add_staff_note(&manager, 8, "text", reminder_none, 0);
    // The reason in brackets appears only when it is not 0, and the reminder only when there is a
    // date. Dates are printed with months from 1, so month 2 reads 03.
    const struct {
        std::int32_t person;
        const char* line;
    } cases[] = {
        {5, "(Transfer Prospect) text (Reminder: 17.03.2001)"},
        {6, "text (Reminder: 17.03.2001)"},
        {7, "(Squad Member) text"},
        {8, "text"},
    };
    for (const auto& c : cases) {
        char line[300] = "old";
        ASSERT_NE(notes.get_note_summary(&manager, c.person, line, sizeof line), nullptr);
        EXPECT_STREQ(line, c.line);
    }
    char line[300] = "old";
    // Person 9 has no note. The result is null and the old contents of the buffer are cleared, so
    // a caller that prints it anyway shows nothing.
    EXPECT_EQ(notes.get_note_summary(&manager, 9, line, sizeof line), nullptr);
    EXPECT_STREQ(line, "");
}

TEST_F(NOTES_STORE, reason_and_reminder_texts)
{
    char text[50];
    // Mode 2 is the full name of a reason, mode 1 a short one and mode 0 the diary headline.
    // Reasons without a name of their own, such as 0, 9 or -1, read "None" in mode 2 or "Player"
    // in the headline.
    const struct {
        int reason, mode;
        const char* expected;
    } cases[] = {
        {0, 2, "None"},           {1, 2, "Promising Youngster"},     {3, 1, "Cont."},
        {4, 1, "Squad"},          {9, 2, "None"},                    {2, 0, "Reminder about Transfer Prospect"},
        {0, 0, "Reminder about Player"}, {-1, 0, "Reminder about Player"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(get_note_reason_text(text, sizeof text, c.reason, c.mode), 1);
        EXPECT_STREQ(text, c.expected) << c.reason << " " << c.mode;
    }
    ASSERT_EQ(get_reminder_choice_text(text, sizeof text, 2), 1);
    EXPECT_STREQ(text, "One Month");
    get_reminder_choice_text(text, sizeof text, 5);
    EXPECT_STREQ(text, "One Month");
    // Both functions want a buffer of at least 50 bytes. The size of 49 and the null buffer are
    // the two reports counted below; choice 5 adds none.
    EXPECT_EQ(get_reminder_choice_text(text, 49, 1), 0);
    EXPECT_EQ(get_note_reason_text(nullptr, 50, 1, 1), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(NOTES_STORE, reasons_offered_by_age_and_club)
{
    const STAFF& manager = make_human_manager(0, 3);
    STAFF& young_here = database_tables().staff.records[3];
    STAFF& old_elsewhere = database_tables().staff.records[4];
    STAFF& staff_here = database_tables().staff.records[2];
    // The field is an index into the players, so 0 marks a player just as 1 does.
    young_here.player = 0;
    young_here.age = 23;
    old_elsewhere.player = 1;
    old_elsewhere.age = 24;
    staff_here.club = 3;
    // The columns are reasons 0 to 4. Reason 0 is open for all three people. The player aged 23 is
    // offered reason 1 and the one aged 24 is not; reason 2 is for the player at another club,
    // reason 3 for people at the manager's own club, and reason 4 for its players.
    const struct {
        const STAFF* person;
        int allowed[5];
    } cases[] = {
        {&young_here, {1, 1, 0, 1, 1}},
        {&old_elsewhere, {1, 0, 1, 0, 0}},
        {&staff_here, {1, 0, 0, 1, 0}},
    };
    for (const auto& c : cases)
        for (int reason = 0; reason < 5; ++reason)
            EXPECT_EQ(note_reason_allowed(&manager, c.person, reason), c.allowed[reason]) << +c.person->id << " " << reason;
}

TEST_F(NOTES_STORE, an_empty_member_is_sixteen_pairs_of_zero_counts)
{
    NOTES notes;
    const std::vector<std::uint8_t> bytes = notes.write_notes_dat();
    // 16 slots with two 4-byte counts each make 128 bytes.
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(128, 0));
    NOTES loaded;
    EXPECT_TRUE(loaded.read_notes_dat(bytes));
}

TEST_F(NOTES_STORE, a_member_with_notes_round_trips_byte_for_byte)
{
    const STAFF& last = make_human_manager(15, 3);  // the last staff record: slot 0
    const STAFF& first = make_human_manager(0, 4);  // slot 15
    NOTES notes;
    notes.add_staff_note(&last, 5, "ab", reminder_week, 3);
    notes.add_staff_note(&first, 6, "c", reminder_none, 0);
    const std::vector<std::uint8_t> bytes = notes.write_notes_dat();
    // A note takes 276 bytes: person id (4), text (255), creation date (8), reminder date (8) and
    // reason (1). The 128 bytes are the counts, which are written even for empty slots.
    ASSERT_EQ(bytes.size(), 128u + 2 * 276);
    // Slot 0: one note, typed byte for byte at its start and its dates.
    const std::uint8_t head[] = {1, 0, 0, 0, 5, 0, 0, 0, 'a', 'b', 0};
    EXPECT_TRUE(std::equal(std::begin(head), std::end(head), bytes.begin()));
    // Day of the year counted from 0, then the year, low byte first: 10 March is 31 + 28 + 9 = 68,
    // the reminder a week later is 75, and 0x07D1 is 2001. The final 3 is the reason. The 259
    // below is the id plus the text, after the 4 bytes of the first count.
    const std::uint8_t dates[] = {68, 0, 0xD1, 0x07, 0, 0, 0, 0, 75, 0, 0xD1, 0x07, 0, 0, 0, 0, 3};
    EXPECT_TRUE(std::equal(std::begin(dates), std::end(dates), bytes.begin() + 4 + 259));
    EXPECT_EQ(load_le<std::int32_t>(bytes.data() + 4 + 276), 0);  // no second-list records
    // Slots 1-14 are empty; slot 15 holds the other note.
    const std::size_t slot15 = 4 + 276 + 4 + 14 * 8;
    EXPECT_EQ(load_le<std::int32_t>(bytes.data() + slot15), 1);
    EXPECT_EQ(load_le<std::int32_t>(bytes.data() + slot15 + 4), 6);
    const std::uint8_t none[] = {234, 0, 0xB3, 0x07};  // 23 August 1971
    // The reminder date starts at 4 + 255 + 8 = 267 within the note.
    EXPECT_TRUE(std::equal(std::begin(none), std::end(none), bytes.begin() + slot15 + 4 + 267));

    const std::string archive = folder.file("game.sav");
    ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return notes.save_to_disk(a); }), 1);
    NOTES* loaded = load_from_archive(archive, [&](ZIP_ARCHIVE& a) { return create_notes(&a, -254023); });
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->write_notes_dat(), bytes);
    ASSERT_NE(loaded->find_staff_note(&first, 6), nullptr);
    // A game saved before notes existed has none, whatever its archive holds.
    NOTES* old = load_from_archive(archive, [&](ZIP_ARCHIVE& a) { return create_notes(&a, -254002); });
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->find_staff_note(&first, 6), nullptr);
    // No member: no notes and no report.
    ASSERT_NE(empty_archive(folder.file("none.sav")), nullptr);
    // An archive without the member still yields a usable, empty store, unlike a damaged member,
    // for which create_notes returns null.
    NOTES* missing = load_from_archive(folder.file("none.sav"), [&](ZIP_ARCHIVE& a) { return create_notes(&a, -254023); });
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->write_notes_dat().size(), 128u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NOTES_STORE, a_damaged_member_is_refused_and_changes_nothing)
{
    const STAFF& manager = make_human_manager(15, 3);
    NOTES notes;
    notes.add_staff_note(&manager, 5, "kept", reminder_none, 0);
    NOTES other;
    other.add_staff_note(&manager, 6, "x", reminder_none, 0);
    const std::vector<std::uint8_t> good = other.write_notes_dat();
    // Snapshot of the store before the bad reads. Comparing it after each one proves that a member
    // is checked as a whole before any existing note is replaced.
    const std::vector<std::uint8_t> before = notes.write_notes_dat();

    std::vector<std::vector<std::uint8_t>> damaged;
    damaged.emplace_back(good.begin(), good.begin() + 100);           // short
    damaged.push_back(good);
    damaged.back().push_back(0);                                      // a byte after the last slot
    damaged.push_back(good);
    // Two notes would need 4 + 2 * 276 = 556 bytes, but the member has only 128 + 276 = 404. The
    // manager's slot is 0, so its count is at the very start.
    store_le(damaged.back().data(), std::int32_t{2});                 // more notes than bytes
    damaged.push_back(good);
    store_le(damaged.back().data(), std::int32_t{-1});                // a negative count
    damaged.push_back(good);
    // Offset 8 lies past the count and the person id. All 255 text bytes are filled, so no closing
    // zero remains within the field.
    std::memset(damaged.back().data() + 8, 'x', 255);                 // a text without its end
    damaged.push_back(good);
    store_le(damaged.back().data() + 4 + 276, std::int32_t{0x7FFFFFFF});  // a second list beyond the member
    for (const std::vector<std::uint8_t>& bytes : damaged) {
        EXPECT_FALSE(notes.read_notes_dat(bytes));
        EXPECT_EQ(notes.write_notes_dat(), before);
    }
    EXPECT_EQ(reports.error_count(), damaged.size());

    // As a member of a saved game, a damaged one refuses the load.
    const std::string archive = folder.file("bad.sav");
    // Index 4 is the text without its end. A case inserted earlier in the list would shift it.
    ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return write_saved_game_member(a, "notes.dat", damaged[4].data(), damaged[4].size(), "test"); }), 1);
    EXPECT_EQ(load_from_archive(archive, [&](ZIP_ARCHIVE& a) { return create_notes(&a, -254023); }), nullptr);
    EXPECT_EQ(get_notes(), nullptr);
}

TEST_F(NOTES_STORE, the_diary_text_names_the_person_with_a_link)
{
    const STAFF& manager = make_human_manager(0, 3);
    DATABASE_TABLES& tables = database_tables();
    // Two records in each table keep both index 1, used here, and index 0, used at the end, in
    // range.
    test_support::allocate_with_ids(tables.first_names, 2);
    test_support::allocate_with_ids(tables.second_names, 2);
    test_support::set_text(tables.first_names.records[1].text, "Colm");
    test_support::set_text(tables.second_names.records[1].text, "Tolland");
    STAFF& person = tables.staff.records[5];
    person.first_name = 1;
    person.second_name = 1;
    person.common_name = -1;
    person.player = 0;
    NOTES notes;
    notes.add_staff_note(&manager, 5, "", reminder_week, 4);
    // Sends the item directly, without waiting for the reminder date. The note's own text is
    // empty, which does not stop the reminder.
    notes.send_diary_news(40 - 1 - manager.id, *notes.find_staff_note(&manager, 5));
    const std::vector<NEWS_ITEM> items = diary(manager);
    ASSERT_EQ(items.size(), 1u);
    COMP_TEXT text;
    ASSERT_EQ(NOTES::render_diary_news(items[0], 0, text), 1);
    EXPECT_STREQ(text.text(), "Reminder about Squad Member");
    ASSERT_EQ(NOTES::render_diary_news(items[0], 1, text), 1);
    EXPECT_STREQ(text.text(), "The club secretary has made an entry in your diary indicating that you wanted to be "
                              "reminded about dealing with Colm Tolland today.");
    EXPECT_NE(text.hot_words(), nullptr);
    // Once the index holds somebody else, the name is plain text.
    person.second_name = 0;
    ASSERT_EQ(NOTES::render_diary_news(items[0], 1, text), 1);
    EXPECT_EQ(text.hot_words(), nullptr);
}

}  // namespace
