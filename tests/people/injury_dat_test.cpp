#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "code/people/injury.h"
#include "code/people/injury_types.h"
#include "tests/people/people_world.h"
#include "tests/support/recording_reports.h"
#include "tests/support/archive_io.h"

using namespace test_support;

namespace {

// Little-endian bytes typed field by field from the member's layout.
struct BYTES {
    std::vector<std::uint8_t> data;
    BYTES& u8(int v)
    {
        data.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    BYTES& i16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    BYTES& i32(std::int32_t v) { return i16(v & 0xFFFF).i16((v >> 16) & 0xFFFF); }
    BYTES& date(int day, int year, int leap) { return i16(day).i16(year).i32(leap); }
};

// Today is 15 October 2001: day 287 of a common year.
constexpr int today_day = 287;

// Person 1 injured by a torn calf muscle (type 18) in slot 0 since day 280, 40 days to full fitness and 24
// out; person 2 carries a recurring hamstring (28) at level 2; one scheduled news, a flu outbreak at club 1
// and a knock of 70 in the thigh of person 0.
std::vector<std::uint8_t> golden(bool countdowns)
{
    BYTES b;
    // Person 0.
    b.date(today_day, 2001, 0).i16(9500).i16(8000).i16(-300).i32(-1).u8(0xFF).u8(0).i32(-1).i32(-1).u8(0).u8(0xFF).u8(50);
    // Person 1.
    b.date(today_day, 2001, 0).i16(7000).i16(10000).i16(1250).i32(0).u8(0xFF).u8(0).i32(0).i32(88).u8(1).u8(18).u8(60);
    // Person 2.
    b.date(today_day - 1, 2001, 0).i16(10000).i16(9999).i16(0).i32(-1).u8(28).u8(2).i32(-1).i32(-1).u8(0).u8(30).u8(50);
    // One slot: type, 31 match bytes (goals-for 255: no match), start, spans and, in newer saves, the countdowns.
    b.i32(1).u8(18);
    for (int i = 0; i < 31; ++i) b.u8(i == 26 ? 255 : 0);
    b.date(280, 2001, 0).i16(40).i16(24);
    if (countdowns) b.i16(33).i16(17);
    b.i32(1).date(290, 2001, 0).date(300, 2001, 0).i32(1).u8(1).u8(18);
    b.i32(1).date(today_day, 2001, 0).u8(1).i32(1).i32(-1);
    b.i16(1).i32(0).u8(4).u8(70);
    return b.data;
}

}  // namespace

class INJURY_DAT : public ::testing::Test {
protected:
    void SetUp() override { make_people_world(DATE::DATE_from_day_of_year(today_day, 2001)); }
    void TearDown() override
    {
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    INJURY& injury = get_injury();
};

TEST_F(INJURY_DAT, the_injury_type_table_keeps_its_areas_and_classes)
{
    for (int t = 0; t < injury_type_count; ++t) EXPECT_EQ(+injury_types[t].id, t);
    for (const BODY_AREA_RANGE& range : body_area_ranges)
        for (int t = range.first_type; t <= range.last_type; ++t) EXPECT_EQ(+injury_types[t].body_area, +range.area) << t;
    EXPECT_EQ(+body_area_ranges[11].last_type, 75);
    EXPECT_EQ(+injury_types[76].body_area, 3);  // arthritis: outside its area's range
    for (int t = 77; t < injury_type_count; ++t) EXPECT_EQ(+injury_types[t].severity_class, injury_class_treatment);
    EXPECT_EQ(+injury_types[27].base_days, 180);
    EXPECT_EQ(+injury_types[45].extra_days, 290);
    EXPECT_EQ(+injury_types[4].percent_out, 90);
    EXPECT_EQ(+injury_types[0].severity_class, injury_class_illness);
    EXPECT_EQ(find_injury_type(82), nullptr);
    EXPECT_EQ(find_injury_type(-1), nullptr);
}

TEST_F(INJURY_DAT, the_member_round_trips_byte_for_byte)
{
    const std::vector<std::uint8_t> bytes = golden(true);
    ASSERT_TRUE(injury.read_injury_dat(bytes, injury_dat_countdown_version));
    EXPECT_EQ(injury.write_injury_dat(), bytes);

    EXPECT_EQ(injury.get_injury_status(&person(1)), injury_status_injured);  // 7 of 24 days out gone
    EXPECT_EQ(injury.get_current_injury(&person(1))->type, 18);
    EXPECT_EQ(injury.get_jadedness(1), 1250);
    EXPECT_EQ(injury.get_record(2)->recurring_type, 28);
    ASSERT_EQ(injury.outbreaks().size(), 1u);
    EXPECT_EQ(+injury.outbreaks()[0].club, 1);
    ASSERT_EQ(injury.knocks().size(), 1u);
    EXPECT_EQ(+injury.knocks()[0].severity, 70);

    TEMP_FOLDER folder;
    const std::string archive = folder.file("game.sav");
    ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return injury.save_to_disk(a); }), 1);
    injury.reset();
    ASSERT_EQ(load_from_archive(archive, [&](ZIP_ARCHIVE& a) { return injury.load_from_disk(a, -254100); }), 1);
    EXPECT_EQ(injury.write_injury_dat(), bytes);
    EXPECT_EQ(injury.get_knock(0), injury.knocks().data());  // the loaded knock is found by its person
}

TEST_F(INJURY_DAT, an_old_member_gets_its_countdowns_from_the_start)
{
    // Started 7 days ago: 40 - 7 and 24 - 7 days remain, as the newer member holds them.
    for (const std::int32_t version : {253987, -253900}) {
        ASSERT_TRUE(injury.read_injury_dat(golden(false), version)) << version;
        EXPECT_EQ(injury.write_injury_dat(), golden(true)) << version;
    }
    RECORDING_REPORTS reports;
    EXPECT_FALSE(injury.read_injury_dat(golden(false), injury_dat_countdown_version));
    EXPECT_FALSE(injury.read_injury_dat(golden(true), 253987));
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(INJURY_DAT, a_damaged_member_is_refused_and_the_injuries_stay_as_they_were)
{
    const std::vector<std::uint8_t> good = golden(true);
    ASSERT_TRUE(injury.read_injury_dat(good, injury_dat_countdown_version));
    constexpr std::size_t slots = 3 * 31;  // the slot count follows the three condition records
    constexpr std::size_t slot = slots + 4;
    constexpr std::size_t news = slot + 48;
    constexpr std::size_t outbreak = news + 4 + 22;
    constexpr std::size_t knock = outbreak + 4 + 17;
    struct CASE {
        const char* what;
        std::size_t at;   // byte to overwrite (ignored when `cut` is set)
        int value;
        std::size_t cut;  // keep only this many bytes; 0 none
        bool append;
    };
    const CASE cases[] = {
        {"short condition records", 0, 0, 50, false},
        {"short slot", 0, 0, slot + 20, false},
        {"short knocks", 0, 0, good.size() - 1, false},
        {"trailing byte", 0, 0, 0, true},
        {"slot count beyond the member", slots + 3, 0x7F, 0, false},
        {"negative slot count", slots + 3, 0xFF, 0, false},
        {"injury type 82", slot, 82, 0, false},
        {"current injury beyond the slots", 31 + 14, 5, 0, false},
        {"recurring type 90", 2 * 31 + 18, 90, 0, false},
        {"last injury type 100", 31 + 29, 100, 0, false},
        {"scheduled news for person 3", news + 4 + 16, 3, 0, false},
        {"outbreak at club 2", outbreak + 4 + 9, 2, 0, false},
        {"outbreak of illness 5", outbreak + 4 + 8, 5, 0, false},
        {"knock by person 7", knock + 2, 7, 0, false},
        {"knock in area 12", knock + 2 + 4, 12, 0, false},
        {"knock of severity 101", knock + 2 + 5, 101, 0, false},
        {"negative knock count", knock + 1, 0x80, 0, false},
    };
    RECORDING_REPORTS reports;
    for (const CASE& c : cases) {
        std::vector<std::uint8_t> bad = good;
        if (c.cut) bad.resize(c.cut);
        else if (c.append) bad.push_back(0);
        else bad[c.at] = static_cast<std::uint8_t>(c.value);
        reports.clear();
        EXPECT_FALSE(injury.read_injury_dat(bad, injury_dat_countdown_version)) << c.what;
        EXPECT_EQ(reports.error_count(), 1u) << c.what;
        EXPECT_EQ(injury.write_injury_dat(), good) << c.what;
    }

    // The current injury of a person must name a held slot.
    std::vector<std::uint8_t> free_slot = good;
    free_slot[slot] = 0xFF;
    EXPECT_FALSE(injury.read_injury_dat(free_slot, injury_dat_countdown_version));
    EXPECT_EQ(injury.write_injury_dat(), good);
}
