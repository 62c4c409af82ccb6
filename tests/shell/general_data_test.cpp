// general.dat's older forms built here, the save summary, the shell utilities and the competition table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "platform/little_endian.h"
#include "code/services/competitions.h"
#include "code/services/network.h"
#include "code/services/service_slot.h"
#include "code/shell/game_objects.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/general_data.h"
#include "tests/support/recording_reports.h"

namespace {

// general.dat of a version, for n staff records of `record` bytes and c clubs, filled field by field.
std::vector<std::uint8_t> old_general(std::int32_t version, std::size_t summary, std::size_t record, std::int32_t n,
                                      std::int32_t clubs)
{
    // The blob grows strictly in file order: version, summary, fixed fields, staff records, then
    // the club part. The damage offsets in the refusal test are counted from this layout, so
    // moving or resizing a field here means changing them too.
    std::vector<std::uint8_t> g;
    const auto add32 = [&](std::int32_t v) {
        // The buffer grows first and the value is then stored over the new bytes, little-endian
        // whatever the host's byte order.
        g.resize(g.size() + 4);
        store_le(g.data() + g.size() - 4, v);
    };
    // A date takes 8 bytes: a 16-bit day of the year, a 16-bit year, then the leap-year flag as 32
    // bits.
    const auto add_date = [&](std::int16_t day, std::uint16_t year) {
        g.resize(g.size() + 8);
        store_le(g.data() + g.size() - 8, day);
        store_le(g.data() + g.size() - 6, year);
        store_le<std::int32_t>(g.data() + g.size() - 4, is_leap_year(year));
    };
    // The version is stored negated, so version 254020 is written as -254020. The session keeps
    // this negative form after loading.
    add32(-version);
    std::vector<std::uint8_t> text(summary, 0);
    // Versions without a summary pass 0 and add no bytes here. The playing time fills bytes 3948
    // to 3951, so even the shorter summary of 3952 bytes holds it as its last field.
    if (summary) {
        std::memcpy(text.data(), "England", 7);
        store_le<std::int32_t>(text.data() + 3948, 3600);  // playing time
    }
    g.insert(g.end(), text.begin(), text.end());
    add32(77);
    g.push_back(database_size_minimum);
    // The three dates differ in their day and the two single bytes around the third differ too, so
    // reading one field in place of another shows: day 120 must arrive as the date and the byte 2
    // as the last time of day.
    add_date(100, 2001);
    add_date(120, 2001);
    g.push_back(1);
    add_date(119, 2001);
    g.push_back(2);
    add32(3);
    add32(1);
    // With the tables reset there are no nations, so -1 is the default nation that passes; the
    // refusal test puts 0 here.
    add32(-1);
    add32(n);
    for (std::int32_t i = 0; i < n; ++i) {
        // The first 14 bytes are the same for each record size and the rest stay zero. The first
        // field is 10 + i, so the third record must come back with 12, which proves that the
        // reader steps by the right record size.
        std::vector<std::uint8_t> r(record, 0);
        store_le<std::int32_t>(r.data(), 10 + i);
        store_le<std::int32_t>(r.data() + 4, -1);
        // 0x9C is 156 unsigned and -100 as a signed byte, so the check also catches a missing sign
        // extension.
        r[8] = 0x9C;  // playing time -100
        r[9] = 4;
        r[10] = 55;
        // All bits are set in both flag bytes, so the expected masks in the cases show which bits
        // each version keeps.
        r[11] = 0xFF;
        r[12] = 0xFF;
        r[13] = 9;
        g.insert(g.end(), r.begin(), r.end());
    }
    // The cases put this limit between 253985, which ends after the staff records, and 253986,
    // which has the club part.
    if (version >= saved_game_version::club_runtime) {
        for (std::int32_t c = 0; c < clubs; ++c) {
            // Six bytes for each club: its id, the league shift as a signed byte (0xFF is -1) and
            // the value 3.
            g.resize(g.size() + 6);
            store_le<std::int32_t>(g.data() + g.size() - 6, c);
            g[g.size() - 2] = 0xFF;
            g[g.size() - 1] = 3;
        }
        // The reputation table runs from the highest id down, so with 4 clubs its front is 3 and
        // cannot be mistaken for a table filled in id order.
        for (std::int32_t c = clubs - 1; c >= 0; --c) add32(c);
    }
    return g;
}

// Each case builds a blob, parses it, compares the converted fields and then hands the result to
// the session. Neighbouring versions sit on both sides of a format change, so a limit moved by one
// fails a case.
TEST(GENERAL_DATA, older_forms_convert_as_they_are_read)
{
    struct CASE {
        std::int32_t version;
        std::size_t summary, record;
        std::uint8_t flags, more_flags, value;
        bool clubs_stored;
    };
    const CASE cases[] = {
        {saved_game_version::current, 3956, 79, 0xFF, 0xFF, 9, true},
        {254020, 3956, 39, 0xFF, 0x03, 9, true},
        {254018, 3956, 39, 0xFF, 0x03, 9, true},
        {254017, 3956, 38, 0xFF, 0x01, 0, true},
        {253990, 3952, 38, 0xFF, 0x01, 0, true},
        {253986, 0, 38, 0xFF, 0x01, 0, true},
        {253985, 0, 38, 0xFF, 0x01, 0, false},
        {253975, 0, 38, 0x7F, 0x01, 0, false},
    };
    database_tables().reset();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        const std::vector<std::uint8_t> bytes = old_general(c.version, c.summary, c.record, 3, 4);
        // Worked size for the current version with 3 staff and 4 clubs: 4 + 3956 + 47 fixed bytes
        // + 3 x 79 + 4 x 6 + 4 x 4 = 4284. For 253985 it is 4 + 47 + 3 x 38 = 165.
        EXPECT_EQ(bytes.size(), general_data_size(c.version, 3, 4));
        GENERAL_DATA data;
        std::string failure;
        ASSERT_TRUE(parse_general_data(bytes, 3, 4, data, failure)) << failure;
        EXPECT_EQ(data.summary_size, c.summary);
        EXPECT_EQ(data.unique_game_id, 77);
        EXPECT_EQ(data.date.day, 120);
        EXPECT_EQ(data.last_time_of_day, 2);
        ASSERT_EQ(data.staff.size(), 3u);
        const STAFF_RUNTIME_RECORD& r = data.staff[2];
        // The unary plus turns the field into a plain int, so gtest prints a number rather than a
        // character and binds no reference to the field itself.
        EXPECT_EQ(+r.main_contract, 12);
        EXPECT_EQ(+r.playing_time, -100);
        EXPECT_EQ(+r.counter, 4);
        EXPECT_EQ(+r.discontent, 55);
        EXPECT_EQ(+r.flags, c.flags);
        // Shorter records lack the pairs and links, so the reader must supply the defaults. The
        // 79-byte record carries them as the zeros written above, so these checks do not apply to
        // it.
        if (c.record != 79) {
            EXPECT_EQ(+r.more_flags, c.more_flags);
            EXPECT_EQ(+r.value, c.value);
            for (int k = 0; k < 5; ++k) {
                EXPECT_EQ(+r.pairs[k].person, -1);
                EXPECT_EQ(+r.pairs[k].value, 0);
                EXPECT_EQ(+r.linked_person[k], -1);
                EXPECT_EQ(+r.linked_value[k], -1);
            }
        }
        EXPECT_EQ(data.club_tables_stored, c.clubs_stored);
        if (c.clubs_stored) {
            EXPECT_EQ(+data.clubs[3].value, 3);
            EXPECT_EQ(+data.clubs[3].league_shift, -1);
            EXPECT_EQ(data.club_rep_table.front(), 3);
        }
        // The 3,952-byte summary keeps the playing time too.
        reset_game_session();
        // A copy is handed over, so the parsed data stays whole in this scope.
        take_general_data(GENERAL_DATA(data));
        EXPECT_EQ(game_session().playing_time_seconds, c.summary ? 3600 : 0);
        EXPECT_EQ(game_session().save_game_version, -c.version);
        EXPECT_EQ(game_state().database_size, database_size_minimum);
    }
    reset_game_state();
    reset_game_session();
}

TEST(GENERAL_DATA, forms_that_do_not_fit_the_database_are_refused_with_their_reason)
{
    database_tables().reset();
    // One valid blob for 3 staff and 4 clubs; each case damages its own copy, so one case cannot
    // affect the next.
    const std::vector<std::uint8_t> good = old_general(saved_game_version::current, 3956, 79, 3, 4);
    struct CASE {
        const char* name;
        std::int32_t staff, clubs;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // Offsets count from the end of the summary at 3960: the size byte is at +4, the second date
    // at +13, the default nation at +39 and the staff count at +43, which is 4003. The last four
    // bytes are the final reputation entry, where 4 is one past the highest club id. The smallest
    // int32 matters because its negation does not fit an int32.
    const CASE cases[] = {
        {"more staff in the database", 4, 4, [](auto&) {}},
        {"fewer clubs in the database", 3, 3, [](auto&) {}},
        {"a byte short", 3, 4, [](auto& g) { g.pop_back(); }},
        {"version 0", 3, 4, [](auto& g) { store_le<std::int32_t>(g.data(), 0); }},
        {"the smallest int32 as version", 3, 4, [](auto& g) { store_le<std::int32_t>(g.data(), INT32_MIN); }},
        {"database size 3", 3, 4, [](auto& g) { g[4 + 3956 + 4] = 3; }},
        {"date on day 366 of a year", 3, 4, [](auto& g) { store_le<std::int16_t>(g.data() + 4 + 3956 + 13, 366); }},
        {"default nation 0 of none", 3, 4, [](auto& g) { store_le<std::int32_t>(g.data() + 4 + 3956 + 39, 0); }},
        {"staff count negative", 3, 4, [](auto& g) { store_le<std::int32_t>(g.data() + 4003, -1); }},
        {"a club id of the reputation table out of range", 3, 4, [](auto& g) { store_le<std::int32_t>(g.data() + g.size() - 4, 4); }},
        {"nothing", 3, 4, [](auto& g) { g.clear(); }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        GENERAL_DATA data;
        std::string failure;
        EXPECT_FALSE(parse_general_data(bytes, c.staff, c.clubs, data, failure));
        EXPECT_FALSE(failure.empty());
    }
}

// Two playable-nation entries and the competitions of a few record ids.
struct KEY_NATIONS_STAND_IN : KEY_NATION_SERVICES {
    // Entry number to nation id. The summary test lengthens this list, while the count below stays
    // at 3 unless overridden.
    std::vector<std::int32_t> nations = {0, 1, 2};
    int key_nation_count() const override { return 3; }
    std::int32_t entry_nation(int entry) const override { return nations[std::size_t(entry)]; }
    int competition_count(int entry) const override { return entry == 0 ? 3 : 0; }
    COMP* competition(int entry, int index) const override
    {
        // Entry 0 has three slots with the middle one empty. The pointers are made-up addresses,
        // 0x1000 for index 0 and 0x1020 for index 2, with no object behind them, so they may be
        // compared and stored but not read through.
        return entry == 0 && index != 1 ? reinterpret_cast<COMP*>(std::uintptr_t(0x1000 + index * 16)) : nullptr;
    }
    std::int32_t competition_record_id(const COMP& comp) const override
    {
        // This undoes the address arithmetic and doubles the index: 0x1020 gives index 2 and
        // record id 4. The ids therefore differ from the slot numbers, and a table filled by slot
        // number would fail.
        return std::int32_t((reinterpret_cast<std::uintptr_t>(&comp) - 0x1000) / 16) * 2;
    }
};

class SHELL_UTILITIES : public ::testing::Test {
protected:
    SHELL_UTILITIES()
    {
        ::setenv("ZEV_TEMP", temp.path().string().c_str(), 1);
        DATABASE_TABLES& t = database_tables();
        t.reset();
        t.nations.allocate(3, 3);
        const char* names[] = {"England", "A long nation name here", "France"};
        for (std::int32_t i = 0; i < 3; ++i) {
            NATION& n = t.nations.records[std::size_t(i)];
            n.id = i;
            std::strncpy(n.short_name, names[i], sizeof n.short_name - 1);
            std::strncpy(n.nationality, i == 0 ? "English" : i == 1 ? "Zed" : "French", sizeof n.nationality - 1);
            // Flag value 2 puts the first two nations in the summary's foreground list, and 1 puts
            // France in the background list.
            n.selection_flags = i == 2 ? 1 : 2;
        }
        t.clubs.allocate(2, 2);
        std::strcpy(t.clubs.records[0].short_name, "Everton");
        // The second club is England's national side; a manager's national_side is an index into
        // the clubs, not the nations.
        std::strcpy(t.clubs.records[1].short_name, "England");
        t.comps.allocate(6, 6);
        // Twenty staff leave four ordinary people, records 0 to 3, before the sixteen human slots
        // in records 4 to 19.
        t.staff.allocate(20, 20);
        for (std::int32_t i = 0; i < 20; ++i) {
            STAFF& s = t.staff.records[std::size_t(i)];
            s.id = i;
            s.first_name = s.second_name = s.common_name = no_link;
            s.club = s.national_side = no_link;
        }
        // These indexes are globals shared by the whole test program, so the destructor sets them
        // back to -1. The long-named nation plays Poland.
        ENGLAND = 0;
        POLAND = 1;
        FRANCE = 2;
    }
    ~SHELL_UTILITIES() override
    {
        // Clean-up runs first, while the tables and the temporary folder are still there; the
        // members are destroyed only after this body ends.
        clean_up_game(0);
        ENGLAND = POLAND = FRANCE = -1;
        reset_game_session();
        set_wall_clock(nullptr);
        ::unsetenv("ZEV_TEMP");
    }
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER temp;
};

TEST_F(SHELL_UTILITIES, the_summary_lists_the_nations_and_the_active_human_slots)
{
    KEY_NATIONS_STAND_IN entries;
    SCOPED_SERVICE<KEY_NATION_SERVICES> install(&entries);
    STAFF& last = database_tables().staff.records[19];  // human slot 15: the first entry
    last.kind = 1;
    last.club = 0;
    last.national_side = 1;
    database_tables().staff.records[18].kind = 5;  // being set up: empty
    // A fixed clock makes the times exact: 5000 - 4000 = 1000 seconds since the mark, plus the 60
    // already played, gives 1060. The mark must then move to 5000, or the next save would count
    // the same stretch again.
    set_wall_clock([] { return std::int64_t{5000}; });
    game_session().playing_time_mark = 4000;
    game_session().playing_time_seconds = 60;

    SAVE_FILE_SUMMARY summary;
    fill_save_file_summary(summary);
    EXPECT_EQ(std::string(summary.foreground_nations), "England, A long nation name here");
    EXPECT_EQ(std::string(summary.background_nations), "France");
    EXPECT_EQ(std::string(summary.version), get_version_string());
    EXPECT_EQ(std::string(summary.slots[0].club_and_nation), "Everton / England");
    EXPECT_EQ(std::string(summary.slots[1].name), "");
    EXPECT_EQ(std::string(summary.slots[1].club_and_nation), "");
    EXPECT_EQ(+summary.playing_time_seconds, 1060);
    EXPECT_EQ(+summary.save_time, 5000);
    EXPECT_EQ(game_session().playing_time_mark, 5000);

    // Only whole names that fit the 1,000 bytes.
    for (int round = 0; round < 60; ++round) entries.nations.push_back(1);
    struct MANY : KEY_NATIONS_STAND_IN {
        int key_nation_count() const override { return int(nations.size()); }
    } many;
    many.nations = entries.nations;
    SCOPED_SERVICE<KEY_NATION_SERVICES> install_many(&many);
    fill_save_file_summary(summary);
    const std::string list = summary.foreground_nations;
    EXPECT_LT(list.size(), 1000u);
    EXPECT_EQ(list.substr(list.size() - 4), "here");
    // Each further name adds 25 characters with its separator, so a list cut between names leaves
    // a remainder of 7, the length of "England". The longest that fits has 39 long names: 7 + 39 x
    // 25 = 982.
    EXPECT_EQ(list.size() % std::string(", A long nation name here").size(), std::string("England").size());
}

TEST_F(SHELL_UTILITIES, the_competition_table_holds_each_object_at_its_record_id)
{
    KEY_NATIONS_STAND_IN entries;
    SCOPED_SERVICE<KEY_NATION_SERVICES> install(&entries);
    ASSERT_EQ(build_comp_objects(), 1);
    const std::vector<COMP*>& table = comp_objects();
    // The size follows the 6 competition records of the fixture, not the two objects the entry
    // supplies.
    ASSERT_EQ(table.size(), 6u);
    EXPECT_NE(table[0], nullptr);
    EXPECT_EQ(table[2], nullptr);  // the entry's empty slot
    EXPECT_NE(table[4], nullptr);
    EXPECT_EQ(table[1], nullptr);  // a record no entry created
    EXPECT_EQ(get_comp_object(4), table[4]);  // the competitions' own registry holds them too
    EXPECT_EQ(comp_object_count(), 6);
    EXPECT_EQ(comp_objects().size(), 6u);
    clean_up_game(0);
    EXPECT_TRUE(comp_objects().empty());
}

TEST_F(SHELL_UTILITIES, clean_up_with_no_game_resets_the_date_and_leaves_no_temporary_file)
{
    // Empty tables stand for having no game loaded, the state in which clean-up must still work.
    database_tables().reset();
    const std::string state_file = game_temp_folder() + "/Stadium.tmp";
    std::fclose(std::fopen(state_file.c_str(), "wb"));
    game_state().today = DATE::DATE_from_dmy(5, 5, 2003);
    game_state().time_of_day = 2;
    struct SERVER : NETWORK_SERVER_SERVICES {
        // Mutable because stop_server is const in the interface, yet has to count its calls.
        mutable int stops = 0;
        void stop_server() const override { ++stops; }
    } server;
    SCOPED_SERVICE<NETWORK_SERVER_SERVICES> install_server{&server};
    EXPECT_EQ(clean_up_game(1), 1);
    // The second call finds nothing left to clean and must still succeed.
    EXPECT_EQ(clean_up_game(1), 1);
    EXPECT_EQ(server.stops, 2) << "each clean-up stops the network server first";
    EXPECT_FALSE(std::filesystem::exists(state_file));
    EXPECT_EQ(game_state().today, DATE::DATE_from_dmy(1, 0, 2001));
    EXPECT_EQ(game_state().time_of_day, 0);
}

TEST_F(SHELL_UTILITIES, only_the_human_slots_have_slot_records)
{
    DATABASE_TABLES& t = database_tables();
    EXPECT_EQ(get_human_slot_record(&t.staff.records[3]), nullptr);  // a computer-managed person
    HUMAN_SLOT_RECORD* first = get_human_slot_record(&t.staff.records[4]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->continue_state, 1);
    EXPECT_EQ(first->date_line_object, -1);
    // The slot records lie in one array in staff order, so record 19 is 19 - 4 = 15 places after
    // the first.
    EXPECT_EQ(get_human_slot_record(&t.staff.records[19]), first + 15);
    EXPECT_EQ(get_human_slot_record(nullptr), nullptr);  // no manager at the screen
    // A copy with the same contents and id is refused: the slot is found from the record's address
    // within the staff table.
    STAFF stranger = t.staff.records[19];
    EXPECT_EQ(get_human_slot_record(&stranger), nullptr);
}

TEST_F(SHELL_UTILITIES, region_lists_take_the_first_keyword_in_table_order)
{
    const DATABASE_TABLES& t = database_tables();
    const NATION* england = &t.nations.records[0];
    const NATION* poland = &t.nations.records[1];
    const NATION* france = &t.nations.records[2];
    struct CASE {
        const char* text;
        const NATION* nation;
        int expected;
    };
    // EASTERN_EUROPE also contains the word EUROPE, yet it accepts Poland and refuses France, so
    // the longer keyword has to be tried first. In the Scandinavian list EUROPE decides, whatever
    // the order in the text: France is in and Poland is not. Empty and null texts match no nation.
    const CASE cases[] = {
        {"EASTERN_EUROPE", poland, 1},      {"EASTERN_EUROPE", france, 0},   {"SCANDINAVIA, EUROPE", france, 1},
        {"SCANDINAVIA, EUROPE", poland, 0}, {"EUROPE", england, 1},          {"ALL", poland, 1},
        {"ASIA", england, 0},               {"", england, 0},                {nullptr, england, 0},
    };
    for (const CASE& c : cases) EXPECT_EQ(nation_in_region_list(c.nation, c.text), c.expected) << (c.text ? c.text : "null");

    std::vector<const NATION*> order = {france, nullptr, poland, england};
    // The comparison gets pointers to the array's elements, which are themselves pointers and may
    // be null. Sorting goes by nationality (English, French, Zed), not by name, which would put
    // the long-named nation first; null goes last.
    std::qsort(order.data(), order.size(), sizeof order[0], compare_nations_by_nationality);
    EXPECT_EQ(order, (std::vector<const NATION*>{england, france, poland, nullptr}));
    EXPECT_EQ(std::string(get_game_title()), "Tactivo 2001/02");
}

}  // namespace
