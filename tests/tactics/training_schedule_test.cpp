// Training schedules: the record's bytes, workloads, player lists, names and .tsh files.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "code/database/records/people_records.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/tactics/training_schedule.h"
#include "tests/support/recording_reports.h"

namespace {

using BYTES = std::vector<std::uint8_t>;
using test_support::RECORDING_REPORTS;
using test_support::TEMP_FOLDER;

// Copies the whole object representation, padding included, so a comparison also catches a field
// that has moved or changed its size.
BYTES bytes_of(const TRAINING_SCHEDULE& schedule)
{
    const auto* begin = reinterpret_cast<const std::uint8_t*>(&schedule);
    return {begin, begin + sizeof schedule};
}
BYTES read_bytes(const std::string& path)
{
    // Binary mode matters: an intensity of 10 is also the newline byte, which a text stream on
    // Windows would translate. A file that cannot be opened gives an empty vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
void write_bytes(const std::string& path, const BYTES& bytes)
{
    // The stream is a temporary, flushed and closed at the end of this statement, so the file can
    // be read straight afterwards. Opening it truncates whatever an earlier case wrote.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(TRAINING_SCHEDULE_RECORD, a_general_schedule_has_its_bytes)
{
    TRAINING_SCHEDULE schedule;
    schedule.initialise(2, 1);
    schedule.set_default_name();
    // Offsets: the index at 0, intensities 4 to 8, name 9 to 20, type 21, new position 22 to 23,
    // view 24 to 40. The file header follows from 41, with four magic bytes and the version first.
    BYTES expected = {2, 0, 0, 0, 25, 25, 25, 25, 0, 'G', 'e', 'n', 'e', 'r', 'a', 'l', 0, 0, 0, 0, 0, 1, 0, 0,
                      0x11, 0x10, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0x21, 0, 0, 0, 0xCB, 0x00, 0x02, 0x00, 1};
    // The header takes 106 bytes and ends at 41 + 106 = 147. The eight bytes after it bring the
    // record to 155 and do not go into a .tsh file.
    expected.resize(147, 0);
    for (std::uint8_t b : {1, 0, 0, 0, 0, 0, 0, 0}) expected.push_back(b);
    EXPECT_EQ(bytes_of(schedule), expected);
}

TEST(TRAINING_SCHEDULE_RECORD, types_give_intensities_workloads_and_names)
{
    const TRAINING_SCHEDULE fresh;  // no intensity is left unset before a schedule is initialised
    for (int category = 0; category < 5; ++category) EXPECT_EQ(fresh.get_intensity(category), 0);
    EXPECT_EQ(fresh.get_workload(), 0);
    struct CASE {
        std::uint8_t type;
        std::int8_t intensities[5];
        int workload;
        const char* name;
    };
    // The categories do not weigh the same: a 50 among three 10s makes 80 in the first place, but
    // 48 in the second, third or fourth.
    const CASE cases[] = {
        {0, {0, 0, 0, 0, 0}, 0, "No Training"}, {1, {25, 25, 25, 25, 0}, 68, "General"},
        {2, {50, 10, 10, 10, 0}, 80, "Fitness"}, {3, {10, 10, 50, 10, 0}, 48, "Shooting"},
        {4, {10, 10, 10, 50, 0}, 48, "Skill"},  {5, {10, 50, 10, 10, 0}, 48, "Tactics"},
        {6, {25, 25, 0, 10, 50}, 74, "Gk"},     {7, {0, 0, 0, 0, 0}, 0, "Unused"},
    };
    for (const CASE& c : cases) {
        TRAINING_SCHEDULE schedule;
        schedule.initialise(c.type, c.type);
        schedule.set_default_name();
        EXPECT_EQ(std::memcmp(schedule.intensities, c.intensities, 5), 0) << +c.type;
        EXPECT_EQ(schedule.get_workload(), +c.workload) << +c.type;
        EXPECT_STREQ(schedule.name, c.name);
    }
    TRAINING_SCHEDULE all;
    for (int category = 0; category < 5; ++category) all.set_intensity(category, 50);
    EXPECT_EQ(all.get_workload(), 100);
    EXPECT_EQ(+all.saved_flag, 0);
    all.initialise(0, 0xFF);  // the overview keeps its intensities
    EXPECT_EQ(all.get_intensity(3), 50);
    all.set_default_name();
    EXPECT_STREQ(all.name, "Overview");
    std::strcpy(all.name, "Mine");
    // Type 8 brings no standard name: both calls leave the text that is there, where type 0xFF
    // above put in its own.
    all.initialise(0, 8);
    all.set_default_name();
    EXPECT_STREQ(all.name, "Mine");

    all.set_new_position(0x40);
    all.set_new_side(0x800);
    EXPECT_EQ(+all.new_position, 0x0840);
    // Position and side share one field, and each setter replaces its own bits alone: 0x40 goes,
    // the side 0x800 stays, and 0x2000 + 0x800 = 0x2800. Both parts have bits in the high byte, so
    // they cannot be split by bytes.
    all.set_new_position(0x2000);
    EXPECT_EQ(+all.new_position, 0x2800);
    all.set_new_side(0);
    EXPECT_EQ(+all.new_position, 0x2000);
}

TEST(TRAINING_SCHEDULE_RECORD, names_of_categories_and_intensities)
{
    RECORDING_REPORTS reports;
    char text[20];
    ASSERT_EQ(get_training_intensity_name(25, text, sizeof text), 1);
    EXPECT_STREQ(text, "Medium");
    ASSERT_EQ(get_training_category_name(4, text, sizeof text), 1);
    EXPECT_STREQ(text, "Goalkeeping");
    EXPECT_EQ(get_training_intensity_name(30, text, sizeof text), 0);
    EXPECT_EQ(get_training_category_name(5, text, sizeof text), 0);
    // Category 0 is valid; the buffer is what gets refused, being one byte short of the 20 that
    // sufficed above.
    EXPECT_EQ(get_training_category_name(0, text, 19), 0);
    EXPECT_EQ(reports.error_count(), 3u);
}

struct INJURED_THREE : INJURY_SERVICES {
    const STAFF* injured = nullptr;
    int get_injury_status(const STAFF& person) const override { return &person == injured ? 2 : 0; }
};

TEST(TRAINING_SCHEDULE_RECORD, player_lists_follow_the_schedule_type)
{
    STAFF people[4] = {};
    PLAYER_LIST_ENTRY entries[50] = {};
    // The people sit in entries 0, 2, 4 and 6, so collecting has to skip empty entries and not
    // stop at the first. The number is the schedule's index: 2 for the first two people, 1 for the
    // others.
    for (int i = 0; i < 4; ++i) entries[i * 2] = PLAYER_LIST_ENTRY{&people[i], static_cast<std::int8_t>(i < 2 ? 2 : 1)};
    INJURED_THREE injuries;
    injuries.injured = &people[0];
    SCOPED_SERVICE<INJURY_SERVICES> installed(&injuries);
    TRAINING_SCHEDULE overview, none, general;
    overview.initialise(0, 0xFF);
    none.initialise(1, 0);
    general.initialise(2, 1);
    PLAYER_LIST_ENTRY list[50];
    EXPECT_EQ(overview.collect_players(list, entries, nullptr), 4);
    EXPECT_EQ(none.collect_players(list, entries, nullptr), 3);  // his own two and the injured one
    // The list keeps the order of the entries, so the injured player of schedule 2 comes before
    // the two of schedule 1.
    EXPECT_EQ(+list[0].person, &people[0]);
    // A null list only counts. The injured player still belongs to his own schedule as well, hence
    // 2.
    EXPECT_EQ(general.collect_players(nullptr, entries, nullptr), 2);
}

class TSH_FILES : public ::testing::Test {
protected:
    RECORDING_REPORTS reports;
    TEMP_FOLDER folder;
};

TEST_F(TSH_FILES, a_schedule_travels_to_another_place_through_its_file)
{
    TRAINING_SCHEDULE schedule;
    schedule.initialise(4, 3);
    std::strcpy(schedule.name, "Finishing");
    schedule.type = 8;
    schedule.set_intensity(1, 25);
    schedule.set_new_position(0x20);
    schedule.view.top_row = 7;
    const std::string path = folder.file("Finishing drill.tsh");
    ASSERT_EQ(schedule.save_to_file(path.c_str()), 1);
    BYTES expected = {0xCB, 0x00, 0x02, 0x00, 1};
    expected.resize(106, 0);  // the file name the schedule had before: none
    for (std::uint8_t b : {10, 25, 50, 10, 0}) expected.push_back(b);
    // The explicit length keeps the three zeros that pad the name to its 12 bytes; without it the
    // string would end after nine.
    for (char c : std::string("Finishing\0\0\0", 12)) expected.push_back(static_cast<std::uint8_t>(c));
    for (std::uint8_t b : {8, 0x20, 0, 0x11, 0x10, 0, 0, 0xFF, 0, 0, 0, 0, 7, 0, 0, 0, 0x21, 0, 0, 0}) expected.push_back(b);
    EXPECT_EQ(read_bytes(path), expected);
    EXPECT_STREQ(schedule.file_name, "Finishing drill");
    EXPECT_EQ(is_training_schedule_file(path.c_str()), 1);

    TRAINING_SCHEDULE place;
    // Index 9 and type 7 differ from the saved 4 and 8, which shows that loading takes the type
    // from the file but leaves the index alone.
    place.initialise(9, 7);
    ASSERT_EQ(place.load_from_file(path.c_str()), 1);
    EXPECT_EQ(+place.index, 9);
    EXPECT_EQ(std::memcmp(place.intensities, schedule.intensities, 5), 0);
    EXPECT_STREQ(place.name, "Finishing");
    EXPECT_EQ(+place.type, 8);
    EXPECT_EQ(+place.new_position, 0x20);
    EXPECT_EQ(+place.view.top_row, 7);
    EXPECT_STREQ(place.file_name, "Finishing drill");
    EXPECT_EQ(+place.saved_flag, 1);
    EXPECT_EQ(+place.has_file_flag, 1);
    // Saved again, the header carries the name of the file it came from.
    ASSERT_EQ(place.save_to_file(folder.file("copy.tsh").c_str()), 1);
    // Offset 5 skips the magic bytes and the version; the string then ends at the first zero of
    // the stored name.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read_bytes(folder.file("copy.tsh")).data() + 5)), "Finishing drill");
}

TEST_F(TSH_FILES, damaged_files_are_neither_listed_nor_loaded)
{
    TRAINING_SCHEDULE schedule;
    schedule.initialise(2, 1);
    const std::string good_path = folder.file("good.tsh");
    ASSERT_EQ(schedule.save_to_file(good_path.c_str()), 1);
    const BYTES good = read_bytes(good_path);
    struct DAMAGE {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
        bool listed;
    };
    // In the file the header fills bytes 0 to 105, then come intensities from 106, name from 111,
    // type at 123 and new position at 124. Listing judges the header alone, so later damage is
    // still listed though loading refuses it. The value 0x09 at 125 reads as 0x0900: side 0x800
    // plus a stray 0x100.
    const DAMAGE cases[] = {
        {"version 2", 4, 2, false},         {"magic", 0, 0xCC, false},
        {"an intensity of 30", 107, 30, true}, {"an unterminated name", 122, 'x', true},
        {"two new positions", 124, 0x41, true}, {"a side and a stray bit", 125, 0x09, true},
        {"type 9", 123, 9, true},
    };
    for (const DAMAGE& damage : cases) {
        BYTES bytes = good;
        bytes[damage.offset] = damage.value;
        // One changed byte is not enough here, as an earlier zero would still end the name; all 12
        // bytes, 111 to 122, have to be filled.
        if (damage.offset == 122) std::fill(bytes.begin() + 111, bytes.begin() + 123, 'x');
        const std::string path = folder.file("bad.tsh");
        write_bytes(path, bytes);
        TRAINING_SCHEDULE target;
        target.initialise(3, 2);
        const BYTES before = bytes_of(target);
        EXPECT_EQ(is_training_schedule_file(path.c_str()), damage.listed ? 1 : 2) << damage.what;
        EXPECT_EQ(target.load_from_file(path.c_str()), 0) << damage.what;
        // A refused file must leave the target exactly as it was, with no field half loaded.
        EXPECT_EQ(bytes_of(target), before) << damage.what;
    }
    // 120 bytes hold the full header but break off inside the name.
    write_bytes(folder.file("short.tsh"), BYTES(good.begin(), good.begin() + 120));
    TRAINING_SCHEDULE target;
    EXPECT_EQ(target.load_from_file(folder.file("short.tsh").c_str()), 0);
    EXPECT_EQ(target.load_from_file(nullptr), 0);
    EXPECT_EQ(target.load_from_file(folder.file("missing.tsh").c_str()), 0);
    // Damaged, short, missing and null paths are all answered with 0 and no report; only the null
    // path given to the header reader below adds one.
    EXPECT_EQ(reports.error_count(), 0u);
    std::uint8_t header[106];
    EXPECT_EQ(read_training_schedule_header(nullptr, header), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

}  // namespace
