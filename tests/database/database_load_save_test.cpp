// Loading from a data folder and from saved games, saving, and the refusals of both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "base/zip_file.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_save.h"
#include "code/database/records/db_files.h"
#include "code/database/jobs.h"
#include "code/database/people_order.h"
#include "code/database/records/table_kinds.h"
#include "tests/database/database_files_fixture.h"
#include "tests/database/database_fixture.h"

namespace {

using namespace database_test;
using test_support::RECORDING_REPORTS;
using test_support::TEMP_FOLDER;

// The tests share one path: tables built in memory are written to the data folder, loaded from
// there into the global database_tables(), and often saved to an archive and loaded again. Members
// are created in the order declared and destroyed in reverse, so the report recorder is there for
// the whole life of the others.
class DATABASE_LOAD_SAVE_TEST : public ::testing::Test {
protected:
    // A data folder from the tiny database, with whatever the test changes first.
    template <class CHANGE>
    void make_data_folder(CHANGE change)
    {
        // A local database, separate from the global one, so a load can only see what reached the
        // files.
        DATABASE_TABLES tables;
        make_tiny_database(tables);
        change(tables);
        write_data_folder(tables, data.path().string());
    }
    void make_data_folder()
    {
        make_data_folder([](DATABASE_TABLES&) {});
    }
    std::string data_path() const { return data.path().string(); }

    RECORDING_REPORTS reports;
    LOAD_ENVIRONMENT environment;
    TEMP_FOLDER data;
    TEMP_FOLDER saves;
};

TEST_F(DATABASE_LOAD_SAVE_TEST, a_data_folder_loads_with_spare_virtual_and_human_manager_records)
{
    make_data_folder();
    ASSERT_EQ(load_database_from_folder(data_path().c_str()), 1);
    const DATABASE_TABLES& t = database_tables();
    // The load adds the human-manager slots and fresh people to the 8 in the file; the virtual
    // people are allocated behind them but not counted.
    const std::int32_t people = 8 + human_slot_total + fresh_person_count;
    EXPECT_EQ(t.staff.count, people);
    EXPECT_EQ(t.staff.allocated(), people + virtual_person_count);
    EXPECT_EQ(t.non_players.count, 4 + human_slot_total + fresh_person_count);
    EXPECT_EQ(t.players.count, 4);
    EXPECT_EQ(t.players.allocated(), 4 + virtual_person_count);
    // Only the human slots get preferences and names of their own: the expected counts leave the
    // fresh people out.
    EXPECT_EQ(t.preferences.count, 8 + human_slot_total);
    EXPECT_EQ(t.first_names.count, 3 + human_slot_total);
    EXPECT_EQ(t.comps.count, 3 + spare_comp_slot_count);
    EXPECT_EQ(t.human_slot_count, human_slot_total);
    EXPECT_EQ(t.runtime_comp_count, spare_comp_slot_count);

    // The first fresh person lies just before the human-manager slots, with his own fresh non-player.
    const STAFF& fresh = t.staff[people - human_slot_total - 1];
    EXPECT_EQ(+fresh.kind, 6);
    // Both tables end with the human slots, so the same step back from the end finds the person
    // and his non-player record.
    EXPECT_EQ(+fresh.non_player, t.non_players.count - human_slot_total - 1);
    EXPECT_EQ(+fresh.age, 1971);
    // The last human-manager slot takes the last preferences, non-player and name records.
    const STAFF& human = t.staff[people - 1];
    EXPECT_EQ(+human.kind, 0);
    EXPECT_EQ(+human.preferences, t.preferences.count - 1);
    EXPECT_EQ(+human.non_player, t.non_players.count - 1);
    EXPECT_EQ(+human.first_name, t.first_names.count - 1);
    // Zero here would mean club 0, so the links of a new record have to be set to no_link, not
    // just cleared.
    EXPECT_EQ(+t.preferences.records.back().favourite_clubs[0], no_link);
    // A spare competition slot.
    const CLUB_COMP& spare = t.comps.records.back();
    EXPECT_EQ(+spare.id, t.comps.count - 1);
    EXPECT_EQ(+spare.nation, no_link);
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(LOAD_ENVIRONMENT::index_builds, 1);
}

// Plants inconsistent people in the data folder and checks what the load makes of them, then shows
// that a saved game's divisions are not treated the same way.
TEST_F(DATABASE_LOAD_SAVE_TEST, a_new_game_load_repairs_people_and_prepares_the_sides)
{
    make_data_folder([](DATABASE_TABLES& t) {
        t.staff.records[0].international_goals = 3;  // goals without caps
        t.staff.records[0].international_caps = 0;
        t.staff.records[1].player = no_link;  // a player without playing data, in club 1's squad
        t.staff.records[5].club_job = job_player_manager;  // playing data missing, non-playing data present
        t.staff.records[6].club_job = job_player_manager;  // non-playing data missing, playing data present
        t.staff.records[6].player = 2;
        t.staff.records[6].non_player = no_link;
        t.staff.records[7].club_job = job_reserve_team_manager;
        std::strcpy(t.comps.records[1].name, "Reserve");  // club 1 and 3 play in division 1
        t.clubs.records[4].reputation = 7001;               // nation 0's senior side
    });
    ASSERT_EQ(load_database_from_folder(data_path().c_str()), 1);
    const DATABASE_TABLES& t = database_tables();
    EXPECT_EQ(+t.staff.records[0].international_goals, 0);
    // Without playing data person 1 loses both his job and his place at the head of club 1's
    // squad.
    EXPECT_EQ(+t.staff.records[1].club_job, job_unemployed);
    EXPECT_EQ(+t.clubs.records[1].squad[0], no_link);
    // Of the two player-managers, person 5 lacks playing data and ends unemployed even though his
    // non-playing data is there, while person 6 keeps the playing half of the job.
    EXPECT_EQ(+t.staff.records[5].club_job, job_unemployed);
    EXPECT_EQ(+t.staff.records[6].club_job, job_player);
    EXPECT_EQ(+t.staff.records[7].club_job, job_assistant_manager);
    // Club 1 leaves division 1 because of that division's name; club 0, in division 0, is
    // untouched.
    EXPECT_EQ(+t.clubs.records[1].division, no_link);
    EXPECT_EQ(+t.clubs.records[0].division, 0);
    // Half of the senior side's 7001, rounded down; club 7 started at 5000.
    EXPECT_EQ(+t.clubs.records[7].reputation, 3500);  // nation 0's second side

    // A saved game keeps its "Reserve" division.
    CLUB& club = database_tables().clubs.records[1];
    // The first load removed the link, so it is put back in memory before saving. The repair
    // belongs to a new game, and repeating it on the saved game would clear the link again.
    club.division = 1;
    const std::string archive = saves.file("game.sav");
    ASSERT_EQ(save_database_to_saved_game(archive.c_str(), zip_kind_saved_game, zip_format_plain), 1);
    ASSERT_EQ(load_database_from_saved_game(archive.c_str()), 1);
    EXPECT_EQ(+database_tables().clubs.records[1].division, 1);
}

TEST_F(DATABASE_LOAD_SAVE_TEST, a_missing_staff_history_file_loads_with_an_empty_table)
{
    make_data_folder();
    // Without this file the load succeeds with no rows, whereas the missing club file below makes
    // it fail.
    std::remove(data.file("staff_history.dat").c_str());
    ASSERT_EQ(load_database_from_folder(data_path().c_str()), 1);
    EXPECT_EQ(database_tables().staff_history.count, 0);
    std::remove(data.file("club.dat").c_str());
    EXPECT_EQ(load_database_from_folder(data_path().c_str()), 0);
}

class DATABASE_ROUND_TRIP_TEST : public DATABASE_LOAD_SAVE_TEST, public ::testing::WithParamInterface<int> {};

// Makes two comparisons: the tables in memory before and after the reload, and the members of the
// first archive against those of a second one saved from the reloaded tables.
TEST_P(DATABASE_ROUND_TRIP_TEST, saved_loaded_and_saved_again_every_member_is_byte_identical)
{
    const int format = GetParam();
    make_data_folder();
    // A file in the data folder that is no table; its four bytes are arbitrary and only have to
    // reach both archives unchanged.
    const std::uint8_t names[] = {1, 2, 3, 4};
    ASSERT_TRUE(write_file_bytes(data.file("eng.lng"), names));
    ASSERT_EQ(load_database_from_folder(data_path().c_str()), 1);
    const std::string first = saves.file("first.sav");
    const std::string second = saves.file("second.sav");
    ASSERT_EQ(save_database_to_saved_game(first.c_str(), zip_kind_saved_game, format), 1);
    // Taken before the reload, because the load replaces the global tables.
    const std::vector<std::uint8_t> saved_image = database_image(database_tables());

    ASSERT_EQ(load_database_from_saved_game(first.c_str()), 1);
    const DATABASE_TABLES& t = database_tables();
    EXPECT_EQ(t.staff.count, 8 + human_slot_total + fresh_person_count);  // no second helping of spare people
    EXPECT_EQ(t.staff.allocated(), t.staff.count + virtual_person_count);
    EXPECT_EQ(t.human_slot_count, human_slot_total);
    EXPECT_EQ(t.comps.count, 3 + spare_comp_slot_count);
    EXPECT_TRUE(database_image(t) == saved_image);
    ASSERT_EQ(save_database_to_saved_game(second.c_str(), zip_kind_saved_game, format), 1);

    const std::vector<std::string> members = archive_member_names(first);
    EXPECT_EQ(members, archive_member_names(second));
    EXPECT_GE(members.size(), 20u);
    EXPECT_NE(std::find(members.begin(), members.end(), "eng.lng"), members.end());
    for (const std::string& member : members) {
        std::vector<std::uint8_t> a;
        std::vector<std::uint8_t> b;
        ASSERT_TRUE(read_archive_member_bytes(first, member, a)) << member;
        ASSERT_TRUE(read_archive_member_bytes(second, member, b)) << member;
        EXPECT_TRUE(a == b) << member;
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BOTH_FORMATS, DATABASE_ROUND_TRIP_TEST, ::testing::Values(zip_format_plain, zip_format_coded));

// Reads members straight out of the archive instead of loading the game, so the written counts are
// seen before a load can change them.
TEST_F(DATABASE_LOAD_SAVE_TEST, the_saved_index_holds_the_spare_comp_slots_and_no_club_id_map)
{
    make_data_folder();
    ASSERT_EQ(load_database_from_folder(data_path().c_str()), 1);
    const std::string archive = saves.file("game.sav");
    ASSERT_EQ(save_database_to_saved_game(archive.c_str(), zip_kind_saved_game, zip_format_coded), 1);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(read_archive_member_bytes(archive, "index.dat", bytes));
    INDEX_FILE index;
    ASSERT_TRUE(read_index_file(bytes, "index.dat", index));
    EXPECT_EQ(index.runtime_comp_count, spare_comp_slot_count);
    EXPECT_EQ(index.human_slot_count, human_slot_total);
    EXPECT_FALSE(index.club_id_map.has_value());
    std::vector<std::uint8_t> nation_comps;
    ASSERT_TRUE(read_archive_member_bytes(archive, "nation_comp.dat", nation_comps));
    // One nation comp plus the spare slots: the spares are saved with the nation comps, and the 2
    // club comps are not in this member.
    EXPECT_EQ(nation_comps.size(), (1u + spare_comp_slot_count) * sizeof(CLUB_COMP));
}

// Turns a freshly written data folder into the older form by replacing staff.dat and patching the
// index, loads it, and checks that the save puts people, preferences, players and non-players in
// separate files.
TEST_F(DATABASE_LOAD_SAVE_TEST, an_older_data_set_keeps_its_people_in_one_file_and_saves_them_apart)
{
    DATABASE_TABLES tiny;
    make_tiny_database(tiny);
    write_data_folder(tiny, data_path());
    // Version-1 people of 157 bytes with their preferences inside, then the non-players and the players, all
    // in staff.dat; a spare entry names the same file where the preferences would be.
    std::vector<std::uint8_t> file;
    for (const STAFF& person : tiny.staff.counted()) {
        // Bytes 0 to 96 are as in the present record, 97 to 144 hold the preferences without their
        // first four bytes, 145 the player link and 153 the non-player link; 149 to 152 stay zero.
        std::uint8_t old_record[157] = {};
        std::memcpy(old_record, &person, 97);
        const STAFF_PREFERENCES& likes = tiny.preferences[person.id];
        std::memcpy(old_record + 97, reinterpret_cast<const std::uint8_t*>(&likes) + 4, 48);
        // Copies, because the address of a packed record's field may not be aligned for its type.
        const std::int32_t player = person.player;
        const std::int32_t non_player = person.non_player;
        std::memcpy(old_record + 145, &player, 4);
        std::memcpy(old_record + 153, &non_player, 4);
        file.insert(file.end(), old_record, old_record + sizeof old_record);
    }
    // Offsets are taken before each append: 8 people of 157 bytes put the non-players at 1256, and
    // the players follow them.
    const auto non_player_offset = static_cast<std::int32_t>(file.size());
    write_records(file, tiny.non_players.records.data(), 4);
    const auto player_offset = static_cast<std::int32_t>(file.size());
    write_records(file, tiny.players.records.data(), 4);
    ASSERT_TRUE(write_file_bytes(data.file("staff.dat"), file));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(read_file_bytes(data.file("index.dat"), bytes));
    INDEX_FILE index;
    ASSERT_TRUE(read_index_file(bytes, "index.dat", index));
    for (DATABASE_INDEX& entry : index.entries) {
        auto kind = static_cast<TABLE_KIND>(entry.type);
        if (kind == TABLE_KIND::staff) entry.version = 1;
        if (kind == TABLE_KIND::non_players) entry.offset = non_player_offset;
        if (kind == TABLE_KIND::players) entry.offset = player_offset;
        if (kind == TABLE_KIND::preferences) {
            // The whole entry is replaced, name included, and kind is changed with it so that the
            // test below gives the spare entry the name staff.dat too.
            entry = make_entry(TABLE_KIND::none, 0, 0);
            kind = TABLE_KIND::none;
        }
        if (kind == TABLE_KIND::staff || kind == TABLE_KIND::non_players || kind == TABLE_KIND::players || kind == TABLE_KIND::none)
            set_index_entry_file_name(entry, "staff.dat");
    }
    ASSERT_TRUE(write_file_bytes(data.file("index.dat"), write_index_file(index)));

    ASSERT_EQ(load_database_from_folder(data_path().c_str()), 1);
    const DATABASE_TABLES& t = database_tables();
    ASSERT_EQ(t.preferences.count, 8 + human_slot_total);
    // Preferences taken out of a person get his own number, and person 3's favourite club, 3 % 4 =
    // 3, comes through from the embedded bytes.
    EXPECT_EQ(+t.staff.records[3].preferences, 3);
    EXPECT_EQ(+t.preferences.records[3].favourite_clubs[0], 3);
    // The human slots' preferences go behind those taken out of the people, so the last person
    // links to the last record.
    EXPECT_EQ(+t.staff[t.staff.count - 1].preferences, t.preferences.count - 1);
    EXPECT_EQ(+t.players.records[2].id, 2);

    const std::string archive = saves.file("game.sav");
    ASSERT_EQ(save_database_to_saved_game(archive.c_str(), zip_kind_saved_game, zip_format_plain), 1);
    ASSERT_TRUE(read_archive_member_bytes(archive, "index.dat", bytes));
    ASSERT_TRUE(read_index_file(bytes, "index.dat", index));
    auto named = [&](const char* name) {
        for (const DATABASE_INDEX& entry : index.entries)
            if (index_entry_file_name(entry) == name) return entry;
        return DATABASE_INDEX{};
    };
    EXPECT_EQ(+named("Preferences.dat").type, static_cast<std::int32_t>(TABLE_KIND::preferences));
    EXPECT_EQ(+named("Preferences.dat").version, 1);
    EXPECT_EQ(+named("player.dat").type, static_cast<std::int32_t>(TABLE_KIND::players));
    EXPECT_EQ(+named("nonplayer.dat").type, static_cast<std::int32_t>(TABLE_KIND::non_players));
    EXPECT_EQ(+named("staff.dat").version, 2);
    ASSERT_EQ(load_database_from_saved_game(archive.c_str()), 1);
    EXPECT_EQ(database_tables().preferences.count, 8 + human_slot_total);
}

TEST_F(DATABASE_LOAD_SAVE_TEST, a_save_after_tidying_the_comp_history_writes_the_recounted_nation_rows)
{
    make_data_folder([](DATABASE_TABLES& t) {
        for (NATION& nation : t.nations.records) nation.selection_flags = 1;
        t.nations.records[1].selection_flags = 0;  // rows 1 and 2 belong to nation 1's competitions
        t.comps.records[2].nation = 1;
    });
    ASSERT_EQ(load_database_from_folder(data_path().c_str()), 1);
    // Three rows become one: rows 1 and 2 go with nation 1, whose selection_flags is 0, and row 2
    // was the only nation row.
    tidy_comp_history();
    EXPECT_EQ(database_tables().comp_history.count, 1);
    EXPECT_EQ(database_tables().nation_comp_history_count, 0);
    const std::string archive = saves.file("game.sav");
    ASSERT_EQ(save_database_to_saved_game(archive.c_str(), zip_kind_saved_game, zip_format_coded), 1);
    ASSERT_EQ(load_database_from_saved_game(archive.c_str()), 1);
    EXPECT_EQ(database_tables().comp_history.count, 1);
    EXPECT_EQ(database_tables().nation_comp_history_count, 0);
    EXPECT_EQ(+database_tables().comp_history.records[0].comp, 0);
}

TEST_F(DATABASE_LOAD_SAVE_TEST, a_failed_save_leaves_the_database_in_memory_unchanged)
{
    make_data_folder();
    ASSERT_EQ(load_database_from_folder(data_path().c_str()), 1);
    // A virtual person in a squad: a failed save must not drop him.
    database_tables().clubs.records[2].squad[1] = database_tables().staff.count + 3;
    // The image includes the squad link just set, which points past the counted staff, so a save
    // that cleared it and then failed would be caught.
    const std::vector<std::uint8_t> before = database_image(database_tables());

    // The archive cannot be written (its folder is missing), nor can a folder save (no such folder).
    const std::string archive = saves.file("missing/game.sav");
    EXPECT_EQ(save_database_to_saved_game(archive.c_str(), zip_kind_saved_game, zip_format_plain), 0);
    EXPECT_TRUE(database_image(database_tables()) == before);
    EXPECT_EQ(save_database(saves.file("missing").c_str(), 0, 0, 0), 0);
    EXPECT_TRUE(database_image(database_tables()) == before);

    // A table without an index entry fails the save too, with an error.
    database_tables().index[4].type = static_cast<std::int32_t>(TABLE_KIND::none);  // the colours' entry
    // Errors from the two failed saves above must not count towards the single one expected here.
    reports.clear();
    EXPECT_EQ(save_database_to_saved_game(saves.file("other.sav").c_str(), zip_kind_saved_game, zip_format_plain), 0);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_NE(get_debug_text().find("Colours table valid, but no entry in index.dat"), std::string::npos);
}

// Damage done to a good saved game before it is loaded again.
struct DAMAGE {
    // Ends up in the test's name, so only letters, digits and underscores will do.
    const char* name;
    void (*apply)(INDEX_FILE& index, std::vector<std::uint8_t>& players);
};

class DAMAGED_SAVE_TEST : public DATABASE_LOAD_SAVE_TEST, public ::testing::WithParamInterface<DAMAGE> {};

// Saves a good game, takes out its index and player member, lets the parameter damage them and
// builds a second archive from the result. The other members are copied unchanged, so a refusal
// comes from that damage alone.
TEST_P(DAMAGED_SAVE_TEST, is_refused_with_an_error_and_leaves_an_empty_database)
{
    make_data_folder();
    ASSERT_EQ(load_database_from_folder(data_path().c_str()), 1);
    const std::string good = saves.file("good.sav");
    ASSERT_EQ(save_database_to_saved_game(good.c_str(), zip_kind_saved_game, zip_format_coded), 1);

    INDEX_FILE index;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(read_archive_member_bytes(good, "index.dat", bytes));
    ASSERT_TRUE(read_index_file(bytes, "index.dat", index));
    std::vector<std::uint8_t> players;
    ASSERT_TRUE(read_archive_member_bytes(good, "player.dat", players));
    GetParam().apply(index, players);

    const std::string bad = saves.file("bad.sav");
    for (const std::string& member : archive_member_names(good)) {
        std::vector<std::uint8_t> content;
        ASSERT_TRUE(read_archive_member_bytes(good, member, content));
        if (member == "index.dat") content = write_index_file(index);
        if (member == "player.dat") content = players;
        // A failed write is tolerated for an empty member only.
        ASSERT_TRUE(write_archive_member_bytes(bad, member, content, zip_kind_saved_game, zip_format_coded) || content.empty());
    }
    reports.clear();
    EXPECT_EQ(load_database_from_saved_game(bad.c_str()), 0);
    EXPECT_GE(reports.error_count(), 1u);
    // The good database was in memory until now; a refused load has to leave neither the old
    // tables nor part of the new ones, and no virtual people either.
    EXPECT_EQ(database_tables().clubs.count, 0);
    EXPECT_EQ(database_tables().staff.allocated(), 0);
}

// Gives a reference, so the damage goes straight into the index. If the kind is not listed the
// first entry is returned, and the damage would hit another table.
DATABASE_INDEX& entry_of(INDEX_FILE& index, TABLE_KIND kind)
{
    for (DATABASE_INDEX& entry : index.entries)
        if (entry.type == static_cast<std::int32_t>(kind)) return entry;
    return index.entries[0];
}

// Each case changes one thing and leaves the rest of the save intact. A player count of 1,000,000
// and a member cut by 10 bytes make entry and data disagree from either side; a map of 3 ids does
// not match the club table; 5 national sides are not twice the 3 nations, which would be 6.
INSTANTIATE_TEST_SUITE_P(
    DAMAGE_KINDS, DAMAGED_SAVE_TEST,
    ::testing::Values(
        DAMAGE{"player_count_beyond_its_member", [](INDEX_FILE& i, std::vector<std::uint8_t>&) { entry_of(i, TABLE_KIND::players).count = 1'000'000; }},
        DAMAGE{"truncated_player_member", [](INDEX_FILE&, std::vector<std::uint8_t>& p) { p.resize(p.size() - 10); }},
        DAMAGE{"older_record_version", [](INDEX_FILE& i, std::vector<std::uint8_t>&) { entry_of(i, TABLE_KIND::players).version = 1; }},
        DAMAGE{"club_id_map_of_another_club_table", [](INDEX_FILE& i, std::vector<std::uint8_t>&) { i.club_id_map = std::vector<std::int32_t>(3, 0); }},
        DAMAGE{"human_slot_count_of_a_data_folder", [](INDEX_FILE& i, std::vector<std::uint8_t>&) { i.human_slot_count = 0; }},
        DAMAGE{"national_sides_not_twice_the_nations", [](INDEX_FILE& i, std::vector<std::uint8_t>&) { entry_of(i, TABLE_KIND::nation_clubs).count = 5; }}),
    [](const ::testing::TestParamInfo<DAMAGE>& info) { return std::string(info.param.name); });

}  // namespace
