// Saving and loading whole games: the England game saved, loaded and saved again byte for byte, a write
// failing at every point of a save, damaged saved games refused, and the random numbers going on.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/file_calls.h"
#include "platform/process.h"
#include "platform/little_endian.h"
#include "code/comp/fix_man.h"
#include "code/comp/squad_manager.h"
#include "code/comp/screens/place_application.h"
#include "code/comp/uefa_seeding.h"
#include "code/services/news_decisions.h"
#include "code/comp/national/national_teams.h"
#include "code/database/names/index_global_names.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/match_results.h"
#include "code/services/national_teams.h"
#include "code/shell/records_members.h"
#include "code/shell/game_config.h"
#include "code/shell/general_data.h"
#include "code/shell/main_loop.h"
#include "code/shell/saved_game.h"
#include "code/shell/game_utilities.h"
#include "code/transfer/transfer_manager.h"
#include "base/os.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

std::vector<std::string> member_names(const std::string& archive)
{
    std::vector<std::string> names;
    const std::unique_ptr<ZIP_HEADER> header = read_zip_directory(archive.c_str());
    if (!header) return names;
    for (int i = 0; i < header->count; ++i) names.emplace_back(header->directory[i].name);
    return names;
}

std::vector<std::uint8_t> member(const std::string& archive, const std::string& name)
{
    std::vector<std::uint8_t> bytes;
    read_member_bytes(archive.c_str(), name.c_str(), 1u << 30, bytes);
    return bytes;
}

using SAVED_GAME = ENGLAND_GAME;

// What the squad numbers screen sets (a provisional and a submitted number, the registration marks proposed,
// registered and marked for replacement) comes back from the save as it was, and saves to the same bytes.
TEST_F(SAVED_GAME, squad_numbers_and_registration_marks_set_on_the_screen_survive_a_save_and_load)
{
    start_new_game();
    DATABASE_TABLES& t = database_tables();
    CLUB* club = nullptr;
    std::vector<std::int32_t> players;
    for (CLUB& c : t.clubs.counted()) {
        if (std::int32_t{c.nation} != ENGLAND || club) continue;
        std::vector<std::int32_t> holders;
        for (const STAFF& person : t.staff.counted())
            if (std::int32_t{person.club} == std::int32_t{c.id} && SQUAD_MANAGER::can_hold_squad_number(&person, &c))
                holders.push_back(+person.id);
        if (holders.size() >= 3) club = &c, players = holders;
    }
    ASSERT_NE(club, nullptr);
    const std::int8_t numbers[3] = {44, -45, 46};
    const std::uint8_t marks[3] = {registration_proposed, registration_made, registration_replaced};
    for (int i = 0; i < 3; ++i) {
        STAFF& person = t.staff[players[static_cast<std::size_t>(i)]];
        SQUAD_MANAGER::set_squad_number(&person, club, numbers[i]);
        person.european_squad_status = static_cast<std::int8_t>(marks[i]);
    }
    const std::int32_t club_id = club->id;
    const std::string first = saves.file("numbers.sav"), second = saves.file("numbers_again.sav");
    ASSERT_EQ(save_game_data(first.c_str(), 22), 1) << get_debug_text();
    clean_up_game(0);
    ASSERT_EQ(load_game_data(first.c_str()), 1) << get_debug_text();
    DATABASE_TABLES& loaded = database_tables();
    for (int i = 0; i < 3; ++i) {
        const STAFF& person = loaded.staff[players[static_cast<std::size_t>(i)]];
        EXPECT_EQ(SQUAD_MANAGER::get_squad_number(&person, loaded.clubs.get(club_id)), numbers[i]) << i;
        EXPECT_EQ(std::uint8_t(person.european_squad_status), marks[i]) << i;
    }
    ASSERT_EQ(save_game_data(second.c_str(), 22), 1) << get_debug_text();
    for (const std::string& name : member_names(first)) EXPECT_EQ(member(first, name), member(second, name)) << name;
}

// A member of staff out of work since long before the game began (as one sacked during the game is) keeps his
// date of joining through a load, also one over a running game: the data files' correction of such dates is for
// a new game only.
TEST_F(SAVED_GAME, the_date_an_unemployed_member_of_staff_joined_his_last_club_survives_a_load)
{
    start_new_game();
    DATABASE_TABLES& t = database_tables();
    const STAFF* out_of_work = nullptr;
    for (const STAFF& person : t.staff.counted())
        if (person.kind != 6 && person.club == no_link && person.national_side == no_link && t.non_players.get(person.non_player)) {
            out_of_work = &person;
            break;
        }
    ASSERT_NE(out_of_work, nullptr);
    const std::int32_t id = out_of_work->id;
    t.staff[id].club_joined = DATE::DATE_from_dmy(9, 0, 1995, -1);
    const std::string first = saves.file("unemployed.sav");
    ASSERT_EQ(save_game_data(first.c_str(), 22), 1) << get_debug_text();
    ASSERT_EQ(load_game_data(first.c_str()), 1) << get_debug_text();  // loaded over the running game
    const DATE joined = database_tables().staff[id].club_joined;
    EXPECT_EQ(joined, DATE::DATE_from_dmy(9, 0, 1995, -1));
}

// The transfers' year files are the loaded game's: what the running game had read of them (a file not there
// among it) does not answer after a load.
TEST_F(SAVED_GAME, the_transfers_year_files_answer_from_the_game_loaded_last)
{
    start_new_game();
    auto marked_moves = [] {
        std::vector<PAST_TRANSFER> found;
        if (const TRANSFER_MANAGER* market = get_transfer_manager()) market->get_past_transfers(0, 1999, 11, 1999, found);
        return std::count_if(found.begin(), found.end(), [](const PAST_TRANSFER& record) { return record.fee == 424242; });
    };
    ASSERT_NE(get_transfer_manager(), nullptr);
    EXPECT_EQ(marked_moves(), 0);
    const std::string without = saves.file("without.sav"), with = saves.file("with.sav");
    ASSERT_EQ(save_game_data(without.c_str(), 22), 1) << get_debug_text();
    PAST_TRANSFER record{};
    record.person = -1;
    record.to_club = -1;
    record.from_club = -1;
    record.fee = 424242;
    record.date = DATE::DATE_from_dmy(5, 3, 1999);
    unsigned char bytes[sizeof(PAST_TRANSFER)];
    std::memcpy(bytes, &record, sizeof bytes);
    {
        std::ofstream file(native_path((game_temp_folder() + "/transfers_1999.tmp").c_str()), std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    ASSERT_EQ(save_game_data(with.c_str(), 22), 1) << get_debug_text();
    ASSERT_EQ(load_game_data(without.c_str()), 1) << get_debug_text();
    EXPECT_EQ(marked_moves(), 0);
    ASSERT_EQ(load_game_data(with.c_str()), 1) << get_debug_text();
    EXPECT_EQ(marked_moves(), 1);
    const TRANSFER_MANAGER* running = get_transfer_manager();
    delete_game_temp_files();  // the same manager, its read records dropped with the files
    ASSERT_EQ(get_transfer_manager(), running);
    EXPECT_EQ(marked_moves(), 0);
    ASSERT_EQ(load_game_data(with.c_str()), 1) << get_debug_text();
    EXPECT_EQ(marked_moves(), 1);
    ASSERT_EQ(load_game_data(without.c_str()), 1) << get_debug_text();
    EXPECT_EQ(marked_moves(), 0);
}

TEST_F(SAVED_GAME, the_england_game_saved_loaded_and_saved_again_is_the_same_in_every_member)
{
    struct CASE {
        int kind;
        bool plain;
    };
    for (const CASE c : {CASE{22, false}, CASE{22, true}, CASE{23, false}, CASE{23, true}}) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.plain ? " plain" : " coded"));
        start_new_game();
        GAME_CONFIG config(GAME_CONFIG::DEFAULTS_ONLY{});
        if (c.plain) config.set_option(option::save_compressed_no);
        set_game_config(&config);
        const std::int32_t staff = database_tables().staff.count;
        const std::int32_t clubs = database_tables().clubs.count;
        const std::string first = saves.file("first.sav"), second = saves.file("second.sav");
        ASSERT_EQ(save_game_data(first.c_str(), c.kind), 1) << get_debug_text();
        EXPECT_EQ(get_zip_kind(first.c_str()), c.kind);
        const std::vector<std::uint8_t> general = member(first, "general.dat");
        ASSERT_EQ(general.size(), 4007u + 79u * std::size_t(staff) + 10u * std::size_t(clubs));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(general.data() + 4 + 2000)), get_version_string());
        EXPECT_NE(std::string(reinterpret_cast<const char*>(general.data() + 4)).find("England"), std::string::npos);
        const std::int32_t draw = random_number(1000);

        clean_up_game(0);
        EXPECT_EQ(database_tables().staff.count, 0);
        EXPECT_TRUE(folder_files(game_temp_folder()).empty());
        random_number(77);  // the generator moves on while no game runs
        ASSERT_EQ(load_game_data(first.c_str()), 1) << get_debug_text();
        EXPECT_EQ(random_number(1000), draw);  // the loaded game draws what the saved one would have
        EXPECT_EQ(game_state().time_of_day, 2);
        EXPECT_EQ(game_state().unique_game_id, 0x5EED);
        EXPECT_EQ(file_bytes(game_temp_folder() + "/extra_state.tmp"), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
        reset_random_numbers();
        ASSERT_EQ(load_game_data(first.c_str()), 1);  // a load over a loaded game
        ASSERT_EQ(save_game_data(second.c_str(), c.kind), 1) << get_debug_text();

        const std::vector<std::string> names = member_names(first);
        ASSERT_EQ(member_names(second), names);
        for (const std::string& name : names) EXPECT_EQ(member(first, name), member(second, name)) << name;
        EXPECT_EQ(file_bytes(first), file_bytes(second));
        EXPECT_EQ(reports.boxes().size(), 0u) << get_debug_text();
        set_game_config(nullptr);
        clean_up_game(0);
    }
}

TEST_F(SAVED_GAME, the_national_teams_rate_internationals_rank_on_the_18th_and_keep_the_ranking_in_the_save)
{
    start_new_game();
    ASSERT_NE(national_teams, nullptr);
    DATABASE_TABLES& t = database_tables();
    // A friendly of England's senior side won against France's, passed on as result processing does.
    const DATE today = game_state().today;
    FIXTURE f{};
    f.comp_id = FRIENDLY;
    f.stadium_id = -1;
    f.home_id = get_national_team(&t.nations[ENGLAND])->id;
    f.away_id = get_national_team(&t.nations[FRANCE])->id;
    f.year = today.year;
    f.day = static_cast<std::uint16_t>(today.day);
    f.home_goals = 2;
    f.away_goals = 0;
    f.home_goals_extra = f.away_goals_extra = 255;
    MATCH_STATS_BLOCK block{};
    service<MATCH_RESULT_SERVICES>().process_fixture(RESULT_STEP::national_teams, f, block);
    FIFA_RANKINGS& ranking = national_teams->get_rankings();
    ASSERT_EQ(ranking.results[static_cast<std::size_t>(ENGLAND)].size(), 1u);
    EXPECT_GT(+ranking.results[static_cast<std::size_t>(ENGLAND)][0].points, 2000);
    EXPECT_EQ(ranking.results[static_cast<std::size_t>(FRANCE)].size(), 1u);
    // The day road's call: the ranking is recomputed on the 18th only.
    const DATE seventeenth = DATE::DATE_from_dmy(17, static_cast<std::int8_t>((today.get_month() + 1) % 12), today.year + (today.get_month() == 11));
    const DATE eighteenth = seventeenth.add_days(1);
    service<NATIONAL_TEAM_DAY_CALLS>().daily_update(seventeenth);
    EXPECT_NE(ranking.last_update, seventeenth);
    service<NATIONAL_TEAM_DAY_CALLS>().daily_update(eighteenth);
    EXPECT_EQ(ranking.last_update, eighteenth);
    const std::vector<std::uint8_t> before = ranking.to_bytes();

    const std::string path = saves.file("ranking.sav");
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1) << get_debug_text();
    EXPECT_EQ(member(path, "fifa_rankings.dat"), before);
    clean_up_game(0);
    EXPECT_EQ(national_teams, nullptr);
    ASSERT_EQ(load_game_data(path.c_str()), 1) << get_debug_text();
    ASSERT_NE(national_teams, nullptr);
    EXPECT_EQ(national_teams->get_rankings().to_bytes(), before);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(SAVED_GAME, the_intertoto_invitation_is_answered_in_the_seeding_year_by_its_screen)
{
    EXPECT_EQ(service<COMP_RESPONSE_CALLS>().last_seeding_year(), -1);  // no game, no seeding
    start_new_game();
    ASSERT_NE(uefa_seeding, nullptr);
    // The new game ran the year's entry: the invitations of that year are the ones still open.
    EXPECT_EQ(service<COMP_RESPONSE_CALLS>().last_seeding_year(), game_state().today.year);
    EXPECT_EQ(service<COMP_RESPONSE_CALLS>().last_seeding_year(), uefa_seeding->year);
    EXPECT_EQ(service<NEWS_RESPONSE_SCREENS>().cup_application, &open_place_application_response);
    clean_up_game(0);
    EXPECT_EQ(service<COMP_RESPONSE_CALLS>().last_seeding_year(), -1);
}

TEST_F(SAVED_GAME, a_write_failing_anywhere_in_a_save_leaves_the_old_save_and_the_game_as_they_were)
{
    start_new_game();
    const std::string path = saves.file("game.sav");
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1);
    const std::vector<std::uint8_t> old_save = file_bytes(path);
    fail_zip_write(-1);
    ASSERT_EQ(save_game_data(saves.file("count.sav").c_str(), 22), 1);
    const int writes = zip_writes_counted();
    ASSERT_GT(writes, 20);
    RecordProperty("zip_writes_of_one_save", writes);
    const GAME_STATE before = game_state();

    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        fail_zip_write(n);
        ASSERT_EQ(save_game_data(path.c_str(), 22), 0);
        ASSERT_EQ(folder_files(saves.path().string()).size(), 2u);  // no temporary file left beside them
        ASSERT_EQ(file_bytes(path), old_save);
        ASSERT_GT(reports.error_count() + reports.boxes().size(), 0u);
        reports.clear();
    }
    fail_zip_write(0);
    const GAME_STATE& after = game_state();
    EXPECT_TRUE(after.staff_runtime.size() == before.staff_runtime.size() &&
                std::memcmp(after.staff_runtime.data(), before.staff_runtime.data(),
                            before.staff_runtime.size() * sizeof(STAFF_RUNTIME_RECORD)) == 0);
    EXPECT_EQ(after.clubs_by_reputation, before.clubs_by_reputation);
    clean_up_game(0);
    ASSERT_EQ(load_game_data(path.c_str()), 1);
    ASSERT_EQ(save_game_data(saves.file("again.sav").c_str(), 22), 1);
    EXPECT_EQ(file_bytes(saves.file("again.sav")), old_save);
}

TEST_F(SAVED_GAME, every_write_flush_sync_close_and_rename_of_a_save_failing_in_turn_keeps_the_old_save)
{
    start_new_game();
    // Only the saved game's own calls are counted: the hall of fame's file, written after it, has its tests.
    close_hall_of_fame();
    const std::string path = saves.file("game.sav");
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1);
    const std::vector<std::uint8_t> old_save = file_bytes(path);
    UNATTENDED_RUN run;
    run.final_save_path = path;
    using platform::FILE_CALL;
    for (const FILE_CALL call : {FILE_CALL::write, FILE_CALL::flush, FILE_CALL::sync, FILE_CALL::close, FILE_CALL::rename}) {
        SCOPED_TRACE(platform::file_call_name(call));
        platform::fail_file_call(call, 0);
        ASSERT_EQ(save_game_data(saves.file("count.sav").c_str(), 22), 1);
        const int calls = platform::file_calls_counted(call);
        ASSERT_GT(calls, 0);
        RecordProperty(std::string(platform::file_call_name(call)) + "_calls_of_one_save", calls);
        // Every call of the kind in turn where they are few; where they are many (a save makes some hundred
        // writes), about fifteen spread over the whole save, its first and last among them.
        std::vector<int> picks;
        for (int n = 1; n <= calls; n += std::max(1, calls / 15)) picks.push_back(n);
        if (picks.back() != calls) picks.push_back(calls);
        for (const int n : picks) {
            SCOPED_TRACE(n);
            platform::fail_file_call(call, n);
            ASSERT_EQ(save_game_data(path.c_str(), 22), 0);
            ASSERT_EQ(folder_files(saves.path().string()).size(), 2u);  // the temporary removed
            ASSERT_EQ(file_bytes(path), old_save);
            // The reason names the save, and the call with the member where the archive's own write failed.
            ASSERT_EQ(save_failure_reason().rfind(path, 0), 0u) << save_failure_reason();
            ASSERT_TRUE(last_zip_write_failure().empty() ||
                        save_failure_reason().find(platform::file_call_name(call)) != std::string::npos)
                << save_failure_reason();
            reports.clear();
        }
        // The run's final save failing the same way ends the run with its own exit code (the summary line's
        // save goes first, so the count starts after it).
        platform::fail_file_call(call, calls + 1);
        testing::internal::CaptureStdout();
        EXPECT_EQ(finish_unattended_run(run, 0, 0), exit_save_failed);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(file_bytes(path), old_save);
    }
    platform::fail_file_call(FILE_CALL::write, 0);
    reports.clear();
    EXPECT_EQ(finish_unattended_run(run, 1, 0), exit_broken_rule);
    EXPECT_EQ(finish_unattended_run(run, 0, 0), exit_done);
    EXPECT_EQ(load_game_data(path.c_str()), 1);
}

TEST_F(SAVED_GAME, saves_use_temporaries_of_their_own_process_and_clear_those_a_killed_one_left)
{
    start_new_game();
    const std::string target = saves.file("game.sav");
    const std::string own = save_temporary_path(target);
    EXPECT_EQ(std::filesystem::path(own).parent_path(), saves.path());
    EXPECT_NE(own.find(std::to_string(platform::process_id())), std::string::npos) << own;
    EXPECT_EQ(own.substr(own.size() - 5), ".part");
    // A leftover of a process that no longer runs goes; one of a running process (the first) stays.
    const std::string dead = saves.file("temp_save_file.2147483646.sav.part");
    const std::string live = saves.file("temp_save_file.1.sav.part");
    write_file(dead, {1, 2, 3});
    write_file(live, {4, 5, 6});
    ASSERT_EQ(save_game_data(target.c_str(), 22), 1);
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(live));
    // A target named as the old shared temporary was is replaced like any other.
    const std::string old_name = saves.file("temp_save_file.sav");
    ASSERT_EQ(save_game_data(old_name.c_str(), 22), 1);
    ASSERT_EQ(save_game_data(old_name.c_str(), 22), 1);
    EXPECT_EQ(file_bytes(old_name), file_bytes(target));
}

TEST_F(SAVED_GAME, damaged_saves_are_refused_whole_and_a_good_one_then_loads)
{
    start_new_game();
    const std::string good = saves.file("good.sav");
    ASSERT_EQ(save_game_data(good.c_str(), 22), 1);
    const std::vector<std::uint8_t> bytes = file_bytes(good);
    const std::unique_ptr<ZIP_HEADER> header = read_zip_directory(good.c_str());
    ASSERT_TRUE(header);
    clean_up_game(0);

    // general.dat with one field changed, the rest of the archive kept.
    const auto with_general = [&](auto change) {
        std::vector<std::uint8_t> general = member(good, "general.dat");
        change(general);
        clean_up_game(0);
        ENGLAND_GAME::reset_everything();
        ZIP_HEADER copy = *header;
        const std::string path = saves.file("changed.sav");
        std::remove(path.c_str());
        for (int i = 0; i < copy.count; ++i) {
            const std::string name = copy.directory[i].name;
            const std::vector<std::uint8_t> data = name == "general.dat" ? general : member(good, name);
            ZIP_FILE* out = zopen(path.c_str(), name.c_str(), zip_mode_write, 22, zip_format_coded);
            zwrite(data.data(), 1, data.size(), out);
            zclose(&out);
        }
        return file_bytes(path);
    };
    struct CASE {
        std::string name;
        std::vector<std::uint8_t> file;
    };
    std::vector<CASE> cases;
    for (int i = 0; i < header->count; ++i)
        for (const std::size_t extra : {std::size_t{0}, std::size_t{1}}) {
            const std::size_t cut = static_cast<std::size_t>(header->directory[i].offset) + extra;
            if (cut < bytes.size())
                cases.push_back({std::string(extra ? "cut inside " : "cut before ") + header->directory[i].name,
                                 std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut))});
        }
    // A byte changed inside a state file, found as the file is unpacked.
    for (int i = 0; i < header->count; ++i) {
        const std::string name = header->directory[i].name;
        const auto at = static_cast<std::size_t>(header->directory[i].offset) + 50;
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".tmp") != 0 || at >= bytes.size()) continue;
        std::vector<std::uint8_t> changed = bytes;
        changed[at] ^= 1;
        cases.push_back({"a byte changed inside " + name, changed});
        break;
    }
    // A byte changed inside a member the load reads itself (a table of the database), and inside one whose
    // reader starts afresh without it (the boards): each is compared with the check as it is read, or at the
    // load's end.
    for (const char* checked : {"club.dat", "man_conf.dat"}) {
        for (int i = 0; i < header->count; ++i) {
            const auto at = static_cast<std::size_t>(header->directory[i].offset) + 20;
            if (std::strcmp(header->directory[i].name, checked) != 0 || at >= bytes.size()) continue;
            std::vector<std::uint8_t> changed = bytes;
            changed[at] ^= 1;
            cases.push_back({std::string("a byte changed inside ") + checked, changed});
        }
    }
    std::vector<std::uint8_t> kind = bytes;
    kind[4] = 21;
    cases.push_back({"archive of the database's kind", kind});
    cases.push_back({"newer version", with_general([](auto& g) { store_le<std::int32_t>(g.data(), -254024); })});
    cases.push_back({"version too old", with_general([](auto& g) { store_le<std::int32_t>(g.data(), -253900); })});
    cases.push_back({"one staff record too many", with_general([](auto& g) {
                         std::int32_t n;
                         std::memcpy(&n, g.data() + 4003, 4);
                         store_le<std::int32_t>(g.data() + 4003, n + 1);
                         g.insert(g.begin() + 4007, 79, 0);
                     })});
    cases.push_back({"general data cut short", with_general([](auto& g) { g.pop_back(); })});
    cases.push_back({"club id out of range", with_general([](auto& g) { store_le<std::int32_t>(g.data() + g.size() - 4, 1 << 30); })});
    cases.push_back({"time of day 3", with_general([](auto& g) { g[4 + 3956 + 4 + 1 + 16] = 3; })});
    cases.push_back({"summary text without its end", with_general([](auto& g) { std::memset(g.data() + 4 + 2000, 'v', 20); })});
    cases.push_back({"linked person out of range", with_general([](auto& g) { store_le<std::int32_t>(g.data() + 4007 + 39, 1 << 30); })});

    const std::string path = saves.file("damaged.sav");
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(path, c.file);
        reports.clear();
        EXPECT_EQ(load_game_data(path.c_str()), 0);
        EXPECT_GT(reports.boxes().size(), 0u);
        EXPECT_EQ(database_tables().staff.count, 0);
        EXPECT_TRUE(game_state().staff_runtime.empty());
        EXPECT_TRUE(folder_files(game_temp_folder()).empty());
    }
    reports.clear();
    ASSERT_EQ(load_game_data(good.c_str()), 1) << get_debug_text();
    EXPECT_EQ(reports.boxes().size(), 0u) << get_debug_text();
}

TEST_F(SAVED_GAME, five_games_made_saved_cleaned_and_loaded_in_one_process)
{
    const std::string path = saves.file("cycle.sav");
    for (int round = 0; round < 5; ++round) {
        start_new_game();
        ASSERT_EQ(save_game_data(path.c_str(), 22), 1);
        clean_up_game(1);
        ASSERT_EQ(load_game_data(path.c_str()), 1);
        EXPECT_EQ(game_session().game_in_progress, 1);
        clean_up_game(1);
        EXPECT_EQ(game_state().today, DATE::DATE_from_dmy(1, 0, 2001));
        EXPECT_EQ(game_session().game_in_progress, 0);
    }
    EXPECT_EQ(reports.boxes().size(), 0u) << get_debug_text();
}

TEST_F(SAVED_GAME, a_save_or_load_without_a_path_is_a_program_error)
{
    start_new_game();
    EXPECT_EQ(save_game_data(nullptr, 22), 0);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(load_game_data(nullptr), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(SAVED_GAME, quick_start_files_of_this_version_are_accepted)
{
    start_new_game();
    const std::string quick = saves.file("game.qst"), saved = saves.file("game.sav");
    ASSERT_EQ(save_game_data(quick.c_str(), 23), 1);
    ASSERT_EQ(save_game_data(saved.c_str(), 22), 1);
    EXPECT_EQ(valid_saved_game_version(quick.c_str()), 1);
    EXPECT_EQ(check_quick_start_file(quick.c_str()), 1);
    EXPECT_EQ(check_quick_start_file(saved.c_str()), 2);
    EXPECT_EQ(reports.boxes().size(), 0u);
    EXPECT_EQ(check_quick_start_file(saves.file("missing.qst").c_str()), 2);
    EXPECT_EQ(check_quick_start_file(nullptr), 2);
}

}  // namespace
