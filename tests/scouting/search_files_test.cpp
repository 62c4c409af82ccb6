/*
 * Checks how a search is stored, as a versioned block and as a file of its own, against bytes
 * typed by hand. Searches are built in memory, written through describe_block or save_to_file and
 * compared byte for byte; typed bytes, saved files and damaged copies are then read into other
 * searches. Game id 77 stands for the game that wrote the data and 78 for another one, where the
 * stored ids can't be relied on. The list of watched clubs is shared by the searches, so the
 * set-up empties it before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/state_stream.h"
#include "code/scouting/player_search.h"
#include "code/scouting/scout_manager.h"
#include "tests/scouting/scouting_world.h"
#include "tests/scouting/search_bytes.h"
#include "tests/support/recording_reports.h"

using namespace scouting_test;

namespace {

std::vector<std::uint8_t> file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class SearchFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        make_scouting_world();
        // The typed blocks and headers carry 77 as the game id, so the writing game must have it
        // too.
        game_state().unique_game_id = 77;
        screen.at_screen = &human();
        install_service<HUMAN_MANAGER_SERVICES>(&screen);
        watched_clubs().clear();
    }
    void TearDown() override
    {
        install_service<HUMAN_MANAGER_SERVICES>(nullptr);
        destroy_scout_manager();
    }

    // A search of the kind owned by human slot 0 at the slot, named.
    static PLAYER_SEARCH make_search(int kind, int slot, const char* name)
    {
        PLAYER_SEARCH search;
        search.set_owner(&human());
        search.set_slot(slot);
        search.set_kind(kind);
        search.set_name(name);
        return search;
    }

    // The block of a search with the given body, as the current layout writes it.
    static BYTES block_bytes(int kind, int slot, const char* name, const BYTES& results, std::int32_t count,
                             std::int32_t capacity, bool old_results = false, bool opponent_fields = true,
                             std::int32_t watched = -1)
    {
        BYTES b;
        // Owner and slot come before the header, which takes 4 + 1 + 1 + 101 + 201 + 51 + 4 = 363
        // bytes; the file tests count their offsets from that size.
        b.i32(first_human).u8(static_cast<std::uint8_t>(slot)).add(header_bytes(static_cast<std::uint8_t>(kind), name, 77));
        b.i32(0).i32(0).i32(0).i32(-1).fill(8);  // no scout
        b.i32(watched).i32(-1).u8(255).i32(-1).i32(0);
        if (opponent_fields) b.i32(0).i32(-1);
        b.date(40, 1972, 1).date(146, 1969, 0).u8(0).date(40, 1972, 1).date(40, 1972, 1).fill(40);
        // Capacity comes before the count, and the count says how many entries follow. Neither is
        // worked out from results, so a caller can make them disagree.
        b.i32(capacity).i32(count).add(results).add(filters_bytes()).add(view_bytes()).i32(1).i32(0).i32(0);
        (void)old_results;
        return b;
    }

    SCREEN_MANAGER screen;
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
};

TEST_F(SearchFiles, BlockOfAShortListIsTheTypedBytes)
{
    PLAYER_SEARCH search = make_search(1, 0, "Short List");
    search.add_person(&staff(first_player + 5));
    search.is_saved = 1;
    STATE_STREAM out;
    // One describe_block serves both directions: a stream made empty collects bytes, one made from
    // bytes hands them out. The version picks the layout and is set on both.
    out.set_version(scout_save_version_current);
    ASSERT_TRUE(search.describe_block(out));
    const BYTES expected = block_bytes(1, 0, "Short List", result_bytes(first_player + 5), 1, 250);
    EXPECT_EQ(out.bytes(), expected.data);

    PLAYER_SEARCH read;
    STATE_STREAM in(expected.data, "block");
    in.set_version(scout_save_version_current);
    ASSERT_TRUE(read.describe_block(in));
    EXPECT_EQ(read.results_count(), 1);
    EXPECT_EQ(std::int32_t{read.results[0].name.staff_id}, first_player + 5);
    EXPECT_EQ(read.results[0].note_key, 255);
    EXPECT_STREQ(read.header.name, "Short List");
    EXPECT_EQ(read.owner, first_human);
}

TEST_F(SearchFiles, OlderBlocksReadAsTheirVersionWroteThem)
{
    // 254,002: 44-byte entries; 254,009: no opponent fields; 253,968: no youth nor watch date.
    const BYTES old_results = BYTES{}.add(result_bytes(first_player + 1, false)).add(result_bytes(first_player + 2, false));
    // Two entries of 44 bytes take 88. Read at the current 45 they would swallow two bytes of the
    // filters, and nothing would line up after that.
    const BYTES v254002 = block_bytes(1, 0, "Short List", old_results, 2, 250, true, false);
    PLAYER_SEARCH read;
    STATE_STREAM in(v254002.data, "block");
    in.set_version(-254002);
    ASSERT_TRUE(read.describe_block(in)) << in.error();
    EXPECT_EQ(in.left(), 0u);
    ASSERT_EQ(read.results_count(), 2);
    EXPECT_EQ(std::int32_t{read.results[1].name.staff_id}, first_player + 2);
    EXPECT_EQ(read.results[0].note_key, 255);

    const BYTES v254009 = block_bytes(4, 3, "Scout #1", BYTES{}, 0, 0, false, false);
    PLAYER_SEARCH scout;
    STATE_STREAM in2(v254009.data, "block");
    in2.set_version(254009);
    ASSERT_TRUE(scout.describe_block(in2)) << in2.error();
    EXPECT_EQ(in2.left(), 0u);
    EXPECT_EQ(scout.opponent, -1);
    EXPECT_EQ(scout.next_opposition, 0);
}

TEST_F(SearchFiles, DamagedBlocksAreRefused)
{
    struct CASE {
        const char* what;
        BYTES bytes;
    };
    // The undamaged blocks above use a capacity of 250, the largest allowed, so 251 is the first
    // one refused. Club 2 is within the table, but its report doesn't follow in the bytes.
    const CASE cases[] = {
        {"count above capacity", block_bytes(1, 0, "S", result_bytes(first_player), 1, 0)},
        {"negative count", block_bytes(1, 0, "S", BYTES{}, -1, 250)},
        {"capacity above the person count", block_bytes(1, 0, "S", BYTES{}, 0, 251)},
        {"watched club beyond the club table", block_bytes(4, 3, "S", BYTES{}, 0, 0, false, true, 999)},
        {"watched club without its report", block_bytes(4, 3, "S", BYTES{}, 0, 0, false, true, 2)},
    };
    for (const CASE& c : cases) {
        PLAYER_SEARCH read;
        STATE_STREAM in(c.bytes.data, "block");
        in.set_version(scout_save_version_current);
        EXPECT_FALSE(read.describe_block(in)) << c.what;
    }
    // Two of the blocks name a club; a refused read must not leave it on the shared list.
    EXPECT_TRUE(watched_clubs().empty());
}

TEST_F(SearchFiles, FilesOfKindsOneTwoAndFourRoundTrip)
{
    // Kind 1: a short list with one entry.
    PLAYER_SEARCH list = make_search(1, 0, "Short List");
    list.add_person(&staff(first_player + 7));
    const std::string list_path = folder.file("mine.pls");
    ASSERT_EQ(list.save_to_file(list_path.c_str(), 1), 1);
    BYTES expected = header_bytes(1, "Short List", 77);
    // A short list writes capacity, count and entries before the filters. The first 0 after the
    // filters is the length of the nation name, here none.
    expected.i32(250).i32(1).add(result_bytes(first_player + 7)).add(filters_bytes()).i32(0).i32(0).add(view_bytes()).i32(-1);
    expected.i32(static_cast<std::int32_t>(0xF2FFFFF2));
    EXPECT_EQ(file_bytes(list_path), expected.data);
    EXPECT_STREQ(list.header.name, "mine");
    PLAYER_SEARCH loaded = make_search(1, 0, "Short List");
    ASSERT_EQ(loaded.load_from_file(list_path.c_str(), 1), 1);
    ASSERT_EQ(loaded.results_count(), 1);
    EXPECT_EQ(std::int32_t{loaded.results[0].name.staff_id}, first_player + 7);
    EXPECT_EQ(loaded.has_file, 1);

    // Kind 2: no results; the nation goes by its short name.
    PLAYER_SEARCH players = make_search(2, 1, "Player Search");
    players.filters.select_option(search_option::nation_nationality);
    players.filters.set_nationality_nation(1);
    const std::string players_path = folder.file("scots.pls");
    ASSERT_EQ(players.save_to_file(players_path.c_str(), 1), 1);
    BYTES filters = filters_bytes();
    filters.data[0] = 0x90;  // nationality option 0x10 in place of 0x1
    // Six 4-byte values fill bytes 0 to 23, so the nation id is in 24 to 27, low byte first: FF FF
    // FF FF for none becomes 01 00 00 00.
    filters.data[24] = 1;  // the nation id
    filters.data[25] = filters.data[26] = filters.data[27] = 0;
    BYTES typed = header_bytes(2, "Player Search", 77);
    // Kind 2 has no capacity, count or entries. The length 9 is the eight letters of Scotland and
    // the closing zero.
    typed.add(filters).i32(9).text("Scotland", 9).i32(0).add(view_bytes()).i32(-1).i32(static_cast<std::int32_t>(0xF2FFFFF2));
    const std::vector<std::uint8_t> written = file_bytes(players_path);
    ASSERT_EQ(written.size(), typed.data.size());
    for (std::size_t i = 0; i < written.size(); ++i) ASSERT_EQ(written[i], typed.data[i]) << "byte " << i;
    // In another game Scotland has another id.
    std::swap(database_tables().nations[1].short_name, database_tables().nations[2].short_name);
    PLAYER_SEARCH other = make_search(2, 1, "Player Search");
    ASSERT_EQ(other.load_from_file(players_path.c_str(), 1), 1);
    // The filter bytes say nation 1, but the name wins: after the swap Scotland is nation 2. The
    // game id is still 77, so the name decides even when the ids of the games agree.
    EXPECT_EQ(std::int32_t{other.filters.nationality_nation}, 2);

    // Kind 4 watching a club: its report travels; in another game the club is not watched.
    PLAYER_SEARCH scout = make_search(4, 3, "Scout #1");
    scout.set_watched_club(5);
    const std::string scout_path = folder.file("watch.pls");
    ASSERT_EQ(scout.save_to_file(scout_path.c_str(), 1), 1);
    // The short list's layout without entries comes to 557 bytes; the club's report adds 20904
    // before the end marker, 21461 in all.
    EXPECT_EQ(file_bytes(scout_path).size(), 363u + 8 + 153 + 8 + 17 + 4 + 20904 + 4);
    PLAYER_SEARCH same = make_search(4, 4, "Scout #2");
    same.target_region = 3;
    ASSERT_EQ(same.load_from_file(scout_path.c_str(), 1), 1);
    EXPECT_EQ(same.watched_club, 5);
    ASSERT_NE(same.opposition_report(), nullptr);
    EXPECT_EQ(same.target_region, 255);
    // The list has an entry for each search that watches the club: one for scout and one for same.
    EXPECT_EQ(std::count(watched_clubs().begin(), watched_clubs().end(), 5), 2);
    game_state().unique_game_id = 78;
    PLAYER_SEARCH elsewhere = make_search(4, 4, "Scout #2");
    ASSERT_EQ(elsewhere.load_from_file(scout_path.c_str(), 1), 1);
    EXPECT_EQ(elsewhere.watched_club, -1);
    EXPECT_EQ(elsewhere.opposition_report(), nullptr);
}

TEST_F(SearchFiles, AShortListInAnotherGameRelinksByNameAndBirth)
{
    PLAYER_SEARCH list = make_search(1, 0, "Short List");
    list.add_person(&staff(first_player + 7));
    list.add_person(&staff(first_player + 8));
    const std::string path = folder.file("list.pls");
    ASSERT_EQ(list.save_to_file(path.c_str(), 1), 1);
    // The other game: person 31's names now belong to person 40; person 32 is gone.
    game_state().unique_game_id = 78;
    game_state().today = game_state().today.add_days(3);
    STAFF& moved = staff(first_player + 16);
    moved.first_name = first_player + 7;
    // The id in the file no longer leads to the right person: the saved names now sit on
    // first_player + 16, and the entry must follow them.
    moved.second_name = first_player + 7;
    staff(first_player + 7).first_name = first_player + 16;
    // Names and id still fit; the birth date alone doesn't, and that is enough to drop the entry.
    staff(first_player + 8).date_of_birth = DATE::DATE_from_dmy(2, 0, 1980);
    PLAYER_SEARCH loaded = make_search(1, 0, "Short List");
    ASSERT_EQ(loaded.load_from_file(path.c_str(), 1), 1);
    ASSERT_EQ(loaded.results_count(), 1);
    EXPECT_EQ(std::int32_t{loaded.results[0].name.staff_id}, first_player + 16);
    // The found date becomes the day of loading, three days after the one saved.
    EXPECT_EQ(static_cast<DATE>(loaded.results[0].found), game_state().today);
}

TEST_F(SearchFiles, RefusedFilesLeaveTheSearchAsItWas)
{
    PLAYER_SEARCH list = make_search(1, 0, "Short List");
    list.add_person(&staff(first_player + 7));
    const std::string good = folder.file("good.pls");
    ASSERT_EQ(list.save_to_file(good.c_str(), 1), 1);
    const std::vector<std::uint8_t> bytes = file_bytes(good);

    struct CASE {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int boxes;  // message boxes when not quiet
    };
    std::vector<CASE> cases;
    std::vector<std::uint8_t> mac = bytes;
    std::fill(mac.end() - 4, mac.end(), 0xFF);
    mac[mac.size() - 4] = 0xF1;
    mac[mac.size() - 1] = 0xF1;
    cases.push_back({"the other platform's marker", mac, 1});
    std::vector<std::uint8_t> kind = bytes;
    kind[5] = 2;
    cases.push_back({"a wrong kind", kind, 1});
    std::vector<std::uint8_t> count = bytes;
    count[363 + 4] = 0xFF;  // count 255 above capacity 250
    cases.push_back({"count above capacity", count, 1});
    // The entry runs from byte 371 to 415, so the file ends 29 bytes into it.
    cases.push_back({"cut short", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 400), 1});
    std::vector<std::uint8_t> name = bytes;
    // Header, capacity and count, one 45-byte entry and the filters end at 569, where the length
    // of the nation name starts.
    name[363 + 8 + 45 + 153] = 27;
    cases.push_back({"a nation name of 27 bytes", name, 1});

    for (const CASE& c : cases) {
        const std::string path = folder.file("bad.pls");
        write_bytes(path, c.bytes);
        PLAYER_SEARCH search = make_search(1, 0, "Short List");
        // Someone other than the person in the file, so entries taken over before the refusal
        // would show.
        search.add_person(&staff(first_player + 3));
        reports.clear();
        EXPECT_EQ(search.load_from_file(path.c_str(), 1), 0) << c.what;
        EXPECT_EQ(reports.boxes().size(), 0u) << c.what << ": quiet";
        // The second argument 1 silences the message box; the repeat with 0 shows one. Both loads
        // run on the same search, which must survive them.
        EXPECT_EQ(search.load_from_file(path.c_str(), 0), 0) << c.what;
        EXPECT_EQ(static_cast<int>(reports.boxes().size()), c.boxes) << c.what;
        ASSERT_EQ(search.results_count(), 1) << c.what;
        EXPECT_EQ(std::int32_t{search.results[0].name.staff_id}, first_player + 3) << c.what;
        EXPECT_EQ(search.has_file, 0) << c.what;
    }
    write_bytes(folder.file("mac.pls"), mac);
    PLAYER_SEARCH search = make_search(1, 0, "Short List");
    reports.clear();
    search.load_from_file(folder.file("mac.pls").c_str(), 0);
    ASSERT_EQ(reports.boxes().size(), 1u);
    EXPECT_EQ(reports.boxes()[0].text, "Can't load a Mac format search file on the Windows version.");
}

TEST_F(SearchFiles, FileListChecksAndOrders)
{
    PLAYER_SEARCH list = make_search(1, 0, "Short List");
    const std::string open = folder.file("open.pls");
    ASSERT_EQ(list.save_to_file(open.c_str(), 1), 1);
    std::memset(screen.password, 0, sizeof screen.password);
    std::strcpy(screen.password, "secret");
    ASSERT_EQ(list.set_lock(nullptr), 1);
    const std::string locked = folder.file("locked.pls");
    ASSERT_EQ(list.save_to_file(locked.c_str(), 1), 1);
    EXPECT_EQ(list.was_locked, 1);
    // The file is of kind 1, so the filter for kind 2 answers 2, which is also the answer for a
    // missing file.
    EXPECT_EQ(filter_search_file_kind_2(open.c_str()), 2);
    EXPECT_EQ(filter_search_file_kind_1(open.c_str()), 1);
    // A locked file gives 9 while the screen's password matches the lock and 5 once it is another
    // one.
    EXPECT_EQ(filter_search_file_kind_1(locked.c_str()), 9);
    std::strcpy(screen.password, "other");
    EXPECT_EQ(filter_search_file_kind_1(locked.c_str()), 5);
    EXPECT_EQ(filter_search_file_kind_1(folder.file("missing.pls").c_str()), 2);

    SEARCH_RESULT a{}, b{};
    a.name.staff_id = 3;
    b.name.staff_id = 9;
    a.current_estimate = 100;
    b.current_estimate = 200;
    a.future_estimate = b.future_estimate = 50;
    // People sort by rising id, 3 before 9, but ratings fall: 100 comes after 200. Equal ratings
    // give 0.
    EXPECT_EQ(compare_search_results_by_person(&a, &b), -1);
    EXPECT_EQ(compare_search_results_by_current_rating(&a, &b), 1);
    EXPECT_EQ(compare_search_results_by_future_rating(&a, &b), 0);
    // A null entry goes behind a real one, whichever side it is on.
    EXPECT_EQ(compare_search_results_by_person(nullptr, &b), 1);
    EXPECT_EQ(compare_search_results_by_person(&a, nullptr), -1);
}

}  // namespace
