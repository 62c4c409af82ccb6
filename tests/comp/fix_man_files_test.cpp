#include <gtest/gtest.h>

#include <cstring>

#include "tests/comp/calendar_world.h"

namespace {

using calendar_test::CALENDAR_WORLD;

class FIXTURE_FILES : public CALENDAR_WORLD {
protected:
    std::vector<std::uint8_t> expected_file(const std::vector<FIXTURE>& records)
    {
        std::vector<std::uint8_t> out = {static_cast<std::uint8_t>(records.size()), 0, 0, 0};
        for (const FIXTURE& f : records) {
            std::uint8_t bytes[79];
            encode_fixture(f, bytes);
            out.insert(out.end(), bytes, bytes + 79);
        }
        return out;
    }
};

TEST_F(FIXTURE_FILES, two_years_are_saved_loaded_and_saved_again_byte_identical)
{
    // One day, two groups, two parts: the file runs group by group, then part by part, each list in order.
    const FIXTURE scottish = on(3, 8, 9, 4, 7, 2001);
    const FIXTURE evening = [&] {
        FIXTURE f = on(0, 2, 3, 4, 7, 2001);
        f.part_of_day = 2;
        return f;
    }();
    const FIXTURE first = on(0, 0, 1, 4, 7, 2001);
    const FIXTURE second = on(0, 4, 5, 4, 7, 2001);
    const FIXTURE next_year = on(0, 6, 7, 2, 0, 2002);
    for (const FIXTURE& f : {scottish, evening, first, second, next_year}) ASSERT_EQ(fixture_manager->insert_fixture(f), 1);
    ASSERT_EQ(fixture_manager->save_fixtures(1), 1);
    const auto year_2001 = file_bytes("fixtures_2001.tmp");
    EXPECT_EQ(year_2001, expected_file({first, second, evening, scottish}));
    EXPECT_EQ(file_bytes("fixtures_2002.tmp"), expected_file({next_year}));
    ASSERT_EQ(file_bytes("club_dates.tmp").size(), 60u);
    EXPECT_EQ(exists("check_fixture_legs.tmp"), false);

    reset_fixture_calendar();
    create_fixture_manager(2001);
    BLOB_LIST* list = fixture_manager->get_day_list(2001, first.day, 1, 8);
    ASSERT_NE(list, nullptr);
    const auto order = items(*list);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_TRUE(same_fixture(order[0], first));
    EXPECT_TRUE(same_fixture(order[1], second));
    EXPECT_EQ(fixture_manager->get_fixtures(0, 2002, 365, 2002, 6, nullptr), 1);
    std::filesystem::remove(folder.file("fixtures_2001.tmp"));
    ASSERT_EQ(fixture_manager->save_fixtures(1), 1);
    EXPECT_EQ(file_bytes("fixtures_2001.tmp"), year_2001);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(FIXTURE_FILES, club_dates_bytes_and_a_table_of_another_size)
{
    FIXTURE f = on(0, 0, 1, 4, 7, 2001);
    fixture_manager->add_fixture(f, 1);
    f = on(0, 2, 1, 4, 7, 2003);
    update_club_dates(f);
    ASSERT_EQ(fixture_manager->save_fixtures(1), 1);
    const auto bytes = file_bytes("club_dates.tmp");
    ASSERT_EQ(bytes.size(), 60u);
    const std::uint8_t club_0[2] = {0xA2, 0x0F};  // 2001 << 1, bit 0 clear
    const std::uint8_t club_1[2] = {0xA6, 0x0F};  // 2003 << 1, bit 0 clear (it played in 2001)
    const std::uint8_t club_2[2] = {0xA7, 0x0F};  // 2003 << 1 | 1
    EXPECT_EQ(std::memcmp(&bytes[0], club_0, 2), 0);
    EXPECT_EQ(std::memcmp(&bytes[2], club_1, 2), 0);
    EXPECT_EQ(std::memcmp(&bytes[4], club_2, 2), 0);
    reset_fixture_calendar();
    create_fixture_manager(2001);
    EXPECT_EQ(FIXTURE_MANAGER::get_club_last_fixture_year(2), 2003);
    fixture_manager->save_fixtures(1);
    EXPECT_EQ(file_bytes("club_dates.tmp"), bytes);

    write_bytes("club_dates.tmp", {1, 2, 3});  // a short table: refused, every club starts without a year
    reset_fixture_calendar();
    create_fixture_manager(2001);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(FIXTURE_MANAGER::get_club_last_fixture_year(2), 2001);
}

TEST_F(FIXTURE_FILES, the_leg_queue_file_its_version_gate_and_an_empty_queue)
{
    get_leg_queue().push_back({8, -1, 0x0102, 3, 16});
    ASSERT_EQ(fixture_manager->save_fixtures(1), 1);
    const std::vector<std::uint8_t> expected = {1, 0, 8, 0, 0, 0, 0xFF, 2, 1, 3, 0, 0, 0, 16, 0, 0, 0};
    EXPECT_EQ(file_bytes("check_fixture_legs.tmp"), expected);
    reset_fixture_calendar();
    create_fixture_manager(2001, 253999);  // an older game never had the queue
    EXPECT_TRUE(get_leg_queue().empty());
    reset_fixture_calendar();
    create_fixture_manager(2001, -254000);
    ASSERT_EQ(get_leg_queue().size(), 1u);
    EXPECT_EQ(+get_leg_queue()[0].away_id, 16);
    get_leg_queue().clear();
    ASSERT_EQ(fixture_manager->save_fixtures(1), 1);
    EXPECT_FALSE(exists("check_fixture_legs.tmp"));  // a stale queue must not come back
}

TEST_F(FIXTURE_FILES, an_empty_year_leaves_no_file)
{
    const FIXTURE f = on(0, 0, 1, 4, 7, 2001);
    fixture_manager->insert_fixture(f);
    ASSERT_EQ(fixture_manager->save_fixtures(0), 1);
    EXPECT_TRUE(exists("fixtures_2001.tmp"));
    fixture_manager->remove_fixture(f);
    ASSERT_EQ(fixture_manager->save_fixtures(0), 1);
    EXPECT_FALSE(exists("fixtures_2001.tmp"));
    ASSERT_EQ(fixture_manager->set_year(2004), 1);
    EXPECT_EQ(fixture_manager->get_fixtures(0, 2004, 365, 2004, 0, nullptr), 0);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(FIXTURE_FILES, damaged_files_are_refused_whole_with_a_report)
{
    FIXTURE good = on(0, 0, 1, 4, 7, 2002);
    std::uint8_t record[79];
    encode_fixture(good, record);
    const auto file_of = [&](std::int32_t count, std::vector<FIXTURE> records) {
        std::vector<std::uint8_t> out(4);
        std::memcpy(out.data(), &count, 4);
        for (const FIXTURE& f : records) {
            std::uint8_t bytes[79];
            encode_fixture(f, bytes);
            out.insert(out.end(), bytes, bytes + 79);
        }
        return out;
    };
    FIXTURE bad_club = good;
    bad_club.away_id = 9999;
    FIXTURE bad_day = good;
    bad_day.day = 366;
    FIXTURE bad_year = good;
    bad_year.year = 2003;
    FIXTURE bad_stadium = good;
    bad_stadium.stadium_id = 500;
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {1, 0},                                    // short count
        file_of(3, {good, good}),                  // miscounted
        file_of(-1, {}),                           // negative count
        [&] { auto b = file_of(1, {good}); b.pop_back(); return b; }(),  // a short record
        file_of(2, {good, bad_club}), file_of(1, {bad_day}), file_of(1, {bad_year}), file_of(1, {bad_stadium}),
    };
    for (const auto& bytes : damaged) {
        reports.clear();
        write_bytes("fixtures_2002.tmp", bytes);
        ASSERT_EQ(fixture_manager->set_year(2002), 1);
        EXPECT_EQ(reports.error_count(), 1u) << bytes.size();
        EXPECT_EQ(fixture_manager->get_fixtures(0, 2002, 365, 2002, 0, nullptr), 0);
        ASSERT_EQ(fixture_manager->set_year(2001), 1);
        EXPECT_EQ(file_bytes("fixtures_2002.tmp"), bytes);  // switching away never overwrote it
    }
    // New fixtures in a year whose file was damaged: the damaged file is kept beside the new one.
    write_bytes("fixtures_2002.tmp", damaged[0]);
    ASSERT_EQ(fixture_manager->set_year(2002), 1);
    fixture_manager->insert_fixture(good);
    ASSERT_EQ(fixture_manager->save_fixtures(0), 1);
    EXPECT_EQ(file_bytes("fixtures_2002.tmp.bad"), damaged[0]);
    EXPECT_EQ(file_bytes("fixtures_2002.tmp"), file_of(1, {good}));
    write_bytes("check_fixture_legs.tmp", {2, 0, 1, 2, 3});
    reports.clear();
    reset_fixture_calendar();
    create_fixture_manager(2001);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_TRUE(get_leg_queue().empty());
}

// A year's file is looked for once: one not there is an empty year, one there under another case is read, one
// that opens and cannot be read (a folder of that name) is refused with a report and left where it is.
TEST_F(FIXTURE_FILES, a_year_file_not_there_in_another_case_or_unreadable)
{
    ASSERT_EQ(fixture_manager->insert_fixture(on(0, 6, 7, 2, 0, 2002)), 1);
    ASSERT_EQ(fixture_manager->save_fixtures(1), 1);
    reset_fixture_calendar();
    create_fixture_manager(2001);
    const std::vector<std::uint8_t> year_2002 = file_bytes("fixtures_2002.tmp");
    ASSERT_FALSE(year_2002.empty());
    struct CASE {
        const char* on_disk;  // the name the 2002 file has, or nullptr for none; a name ending in '/' is a folder
        int fixtures;
        std::size_t errors;
    };
    for (const CASE& c : {CASE{nullptr, 0, 0}, CASE{"FIXTURES_2002.TMP", 1, 0}, CASE{"Fixtures_2002.tmp", 1, 0},
                          CASE{"fixtures_2002.tmp/", 0, 1}}) {
        const std::string name = c.on_disk ? c.on_disk : "";
        SCOPED_TRACE(c.on_disk ? c.on_disk : "none");
        for (const char* gone : {"fixtures_2002.tmp", "FIXTURES_2002.TMP", "Fixtures_2002.tmp"})
            std::filesystem::remove_all(folder.file(gone));
        if (!name.empty() && name.back() == '/') {
            std::filesystem::create_directory(folder.file(name.substr(0, name.size() - 1).c_str()));
        } else if (!name.empty()) {
            write_bytes(name.c_str(), year_2002);
        }
        reports.clear();
        ASSERT_EQ(fixture_manager->set_year(2002), 1);
        EXPECT_EQ(fixture_manager->get_fixtures(0, 2002, 365, 2002, 6, nullptr), c.fixtures);
        EXPECT_EQ(reports.error_count(), c.errors);
        ASSERT_EQ(fixture_manager->set_year(2001), 1);
        if (name.empty()) EXPECT_FALSE(exists("fixtures_2002.tmp"));
        else if (name.back() == '/') EXPECT_TRUE(std::filesystem::is_directory(folder.file("fixtures_2002.tmp")));
        else EXPECT_EQ(file_bytes(name.c_str()), year_2002);  // read, saved back under the name it has
    }
}

TEST_F(FIXTURE_FILES, switching_years_moves_the_other_manager_out_of_the_way)
{
    const FIXTURE in_2002 = on(0, 0, 1, 4, 7, 2002);
    const FIXTURE in_2003 = on(0, 0, 2, 4, 7, 2003);
    ASSERT_EQ(fixture_manager->set_year(2002), 1);
    fixture_manager->insert_fixture(in_2002);
    fixture_manager->insert_fixture(in_2003);  // the other-year manager takes 2003
    ASSERT_EQ(fixture_manager->get_other_year()->get_year(), 2003);
    ASSERT_EQ(fixture_manager->set_year(2003), 1);
    EXPECT_EQ(fixture_manager->get_other_year()->get_year(), 2004);
    EXPECT_NE(fixture_manager->find_fixture(&in_2003), nullptr);  // read back from the file just written
    EXPECT_EQ(fixture_manager->get_other_year()->get_year(), 2004);
    fixture_manager->get_fixtures(0, 2002, 0, 2002, 0, nullptr);  // the other manager now holds 2002
    ASSERT_EQ(fixture_manager->get_other_year()->get_year(), 2002);
    ASSERT_EQ(fixture_manager->set_year(2002), 1);
    EXPECT_EQ(fixture_manager->get_other_year()->get_year(), 2001);
    EXPECT_NE(fixture_manager->find_fixture(&in_2002), nullptr);
    EXPECT_EQ(fixture_manager->get_fixtures(0, 2003, 365, 2003, 0, nullptr), 1);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace

namespace {

// Golden bytes typed from the record layout (not produced by encode_fixture): a file of two fixtures on
// 4 August 2001 (day 215; months count from 0), an unplayed league match and a played one, and the club dates table of the world's
// 30 clubs.
class FIXTURE_GOLDEN : public CALENDAR_WORLD {};

TEST_F(FIXTURE_GOLDEN, a_small_year_file_and_club_dates_typed_in_full)
{
    FIXTURE unplayed = on(0, 0, 1, 4, 7, 2001);
    unplayed.stadium_id = 0;
    unplayed.part_of_day = 1;
    FIXTURE played = on(0, 2, 3, 4, 7, 2001);
    played.stadium_id = 2;
    played.part_of_day = 1;
    played.deadline_year = 2001;
    played.deadline_day = 240;
    played.round_key = 5;
    played.home_outcome = 1;
    played.away_outcome = -1;
    played.home_goals = 2;
    played.away_goals = 1;
    played.home_goals_half = 1;
    played.away_goals_half = 0;
    played.fixture_flags = 0x08;
    ASSERT_EQ(fixture_manager->insert_fixture(unplayed), 1);
    ASSERT_EQ(fixture_manager->insert_fixture(played), 1);
    for (const FIXTURE& f : {unplayed, played}) update_club_dates(f);
    update_club_dates(on(0, 5, 1, 1, 3, 2003));  // club 5 first plays in 2003; club 1 keeps its 2001 start
    ASSERT_EQ(fixture_manager->save_fixtures(1), 1);

    const std::vector<std::uint8_t> year_file = {
        0x02, 0x00, 0x00, 0x00,  // count
        // unplayed: comp 0, stadium 0, spare -1, home 0, away 1
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x00, 0x00,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // four links, 0 on disk
        0x00, 0x00, 0x00, 0x00,                          // no deadline
        0xD1, 0x07, 0xD7, 0x00, 0xD1, 0x07, 0xFF, 0xFF,  // year 2001, day 215, season 2001, referee -1
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                    // round code, caption, round key, rules
        0x02, 0xFF, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0xFF,  // kind 2, not broadcast, afternoon, top level
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // unplayed
        0x35, 0x00,
        // played: comp 0, stadium 2, spare -1, home 2, away 3
        0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00,
        0x03, 0x00, 0x00, 0x00,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0xD1, 0x07, 0xF0, 0x00,                          // deadline 2001, day 240
        0xD1, 0x07, 0xD7, 0x00, 0xD1, 0x07, 0xFF, 0xFF,
        0, 0, 0, 0, 0x05, 0x00, 0, 0, 0, 0,              // round key 5
        0x02, 0xFF, 0x00, 0x01, 0xFF, 0x01, 0x01, 0x01, 0xFF,  // outcomes 1 and -1
        0x02, 0x01, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // 2-1, 1-0 at half time
        0x35, 0x08,                                      // date fixed
    };
    ASSERT_EQ(year_file.size(), 4u + 2 * 79);
    EXPECT_EQ(file_bytes("fixtures_2001.tmp"), year_file);

    std::vector<std::uint8_t> dates(60, 0);
    for (int club : {0, 2, 3}) dates[2 * club] = 0xA2, dates[2 * club + 1] = 0x0F;  // 2001 << 1
    dates[2] = 0xA6, dates[3] = 0x0F;    // club 1: last year 2003, bit 0 clear (it played in 2001)
    dates[10] = 0xA7, dates[11] = 0x0F;  // club 5: 2003 << 1 | 1
    EXPECT_EQ(file_bytes("club_dates.tmp"), dates);
    const std::vector<std::uint8_t> typed = {
        0xA2, 0x0F, 0xA6, 0x0F, 0xA2, 0x0F, 0xA2, 0x0F, 0x00, 0x00, 0xA7, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(dates, typed);

    // Loaded and saved again: the same bytes.
    reset_fixture_calendar();
    create_fixture_manager(2001);
    std::filesystem::remove(folder.file("fixtures_2001.tmp"));
    std::filesystem::remove(folder.file("club_dates.tmp"));
    ASSERT_EQ(fixture_manager->save_fixtures(1), 1);
    EXPECT_EQ(file_bytes("fixtures_2001.tmp"), year_file);
    EXPECT_EQ(file_bytes("club_dates.tmp"), typed);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
