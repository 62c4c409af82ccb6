// The automatic set-up file and the quick start batch: keys in any case and with blanks, nation codes and
// region words, the default nation, refusals, the language codes, and a batch run twice.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "code/comp/key_nation.h"
#include "code/database/national_sides.h"
#include "code/manager/human_manager.h"
#include "code/manager/manager_manager.h"
#include "code/manager/screens/manager_dialogs.h"
#include "code/news/news_store.h"
#include "code/match/match_engine.h"
#include "code/match/match_settings.h"
#include "code/services/fixtures.h"
#include "code/services/managers.h"
#include "code/tactics/formation.h"
#include "code/tactics/tactics.h"
#include "code/shell/day_road.h"
#include "code/shell/auto_setup.h"
#include "code/shell/game_config.h"
#include "code/shell/general_data.h"
#include "code/shell/game_members.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

// Runs automatic set-up files against a real new game and checks what the reader leaves behind in
// the database tables, the session and the human manager service. Each test writes its text with
// setup_file, hands the path to read_auto_setup_file, then inspects those shared tables. Human
// managers are looked for at the end of the staff table, the first in the last record and the
// second in the one before it. Tests that read several files in a row clean up the game and reset
// the session between them, since that state is global.
class AUTO_SETUP : public ENGLAND_GAME {
protected:
    // The body runs after the members are built, so qstart already has its folder when its path
    // goes into the environment. The last argument, 1, overwrites a value that was already set.
    AUTO_SETUP() { ::setenv("ZEV_QSTART", qstart.path().string().c_str(), 1); }
    // Runs before the members are destroyed, so the variable is gone before the folder it names.
    ~AUTO_SETUP() override { ::unsetenv("ZEV_QSTART"); }
    GAME_DATA_FOLDERS data;
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned. Calling it again with the same name replaces the earlier text,
    // which the looping tests rely on.
    std::string setup_file(const std::string& text, const std::string& name = "auto_setup.cfg")
    {
        const std::string path = files.file(name);
        std::ofstream(path) << text;
        return path;
    }
    // A nation not found gives 0xFF, which cannot equal the expected 2 + 4. As 0xFF has every bit
    // set, a test of a single bit would pass for a missing nation, so check that the record exists
    // before testing bits.
    static std::uint8_t flags_of(std::int32_t nation)
    {
        const NATION* record = database_tables().nations.get(nation);
        return record ? record->selection_flags : 0xFF;
    }
    // Looks at no more than the last 16 staff records: with a count of 1000 it reads ids 984 to
    // 999. The clamp to 0 keeps the start valid when the table is empty or shorter than 16.
    static int staff_with_kind_one()
    {
        const DATABASE_TABLES& t = database_tables();
        int count = 0;
        for (std::int32_t id = std::max(0, t.staff.count - 16); id < t.staff.count; ++id)
            count += t.staff.records[static_cast<std::size_t>(id)].kind == 1 ? 1 : 0;
        return count;
    }

    test_support::TEMP_FOLDER files;
    test_support::TEMP_FOLDER qstart;
};

TEST_F(AUTO_SETUP, an_england_file_creates_the_game_and_seats_the_manager_on_holiday_at_an_english_club)
{
    seed_random_numbers(99);
    // One text covers leading blanks, a key in lower case, blanks around the equals sign and a
    // comment line. The value stays in upper case, because the reader refuses "eng".
    const std::string path = setup_file("  foreground_leagues = ENG\nON_HOLIDAY = YES\n# a comment\n");
    ASSERT_EQ(read_auto_setup_file(path.c_str(), nullptr), 1) << get_debug_text();
    // Compares the whole value, 6, so an extra bit fails as well as a missing one.
    EXPECT_EQ(flags_of(ENGLAND), 2 + 4);
    EXPECT_EQ(game_session().default_nation, ENGLAND);
    EXPECT_EQ(game_session().game_in_progress, 1);
    EXPECT_EQ(game_state().today, DATE::DATE_from_dmy(4, 6, 2001));
    ASSERT_EQ(staff_with_kind_one(), 1);
    const DATABASE_TABLES& t = database_tables();
    STAFF& manager = database_tables().staff.records[static_cast<std::size_t>(t.staff.count - 1)];
    // The conversion makes a plain copy: the check macros take their arguments by reference, and a
    // packed field cannot be bound to one.
    EXPECT_EQ(std::int32_t(manager.kind), 1);
    const CLUB* club = t.clubs.get(manager.club);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(std::int32_t(club->nation), ENGLAND);
    // The link is checked from both ends, the manager's club above and the club's manager here, as
    // the two are stored separately.
    EXPECT_EQ(std::int32_t(club->manager), std::int32_t(manager.id));
    EXPECT_EQ(std::int32_t(manager.nation), ENGLAND);
    ASSERT_NE(running_human_manager(), nullptr);
    EXPECT_EQ(running_human_manager()->is_on_holiday(&manager), 1);
}

// A second manager seated at a club named: he takes the next free place there, at his desk as asked; a club of a
// nation whose leagues are not played is refused and leaves the place free.
TEST_F(AUTO_SETUP, a_manager_seated_at_a_named_club_takes_the_next_place_and_a_club_not_played_is_refused)
{
    seed_random_numbers(99);
    ASSERT_EQ(read_auto_setup_file(setup_file("FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = YES\n").c_str(), nullptr), 1) << get_debug_text();
    DATABASE_TABLES& t = database_tables();
    const std::int32_t first = t.staff.records[static_cast<std::size_t>(t.staff.count - 1)].club;
    CLUB* english = nullptr;
    CLUB* foreign = nullptr;
    for (CLUB& club : t.clubs.counted()) {
        // The first manager's club is left out, so the second seat cannot fall on a club already
        // taken. Testing the pointer first keeps the earliest match in table order.
        if (!english && club.nation == ENGLAND && club.id != first && club_is_in_playable_league(&club)) english = &club;
        if (!foreign && club.nation != ENGLAND && !is_national_team(&club)) foreign = &club;
    }
    ASSERT_NE(english, nullptr);
    ASSERT_NE(foreign, nullptr);
    // Copied before the call, so that the refusal can be shown to leave the club's own manager in
    // place.
    const std::int32_t foreign_manager = foreign->manager;
    EXPECT_EQ(seat_human_manager(*foreign, 0), 0);
    EXPECT_EQ(staff_with_kind_one(), 1);
    EXPECT_EQ(std::int32_t(foreign->manager), foreign_manager);
    ASSERT_EQ(seat_human_manager(*english, 0), 1);
    ASSERT_EQ(staff_with_kind_one(), 2);
    // Places are taken from the end of the table downwards: the first manager holds count - 1, the
    // second count - 2. The refused attempt used up no place, or he would be one record lower.
    STAFF& second = t.staff.records[static_cast<std::size_t>(t.staff.count - 2)];
    EXPECT_EQ(std::int32_t(english->manager), std::int32_t(second.id));
    EXPECT_EQ(std::int32_t(second.club), std::int32_t(english->id));
    EXPECT_EQ(running_human_manager()->is_on_holiday(&second), 0);
}

// A manager seated by the file (not on holiday) plays his league match with his own team sheet and his tactic
// slot's formation; before he has named anybody his assistant picks the side, without an error report.
TEST_F(AUTO_SETUP, a_seated_manager_plays_his_own_selection_and_until_he_names_one_his_assistant_picks)
{
    seed_random_numbers(99);
    const std::string path = setup_file("FOREGROUND_LEAGUES = ENG\n");
    ASSERT_EQ(read_auto_setup_file(path.c_str(), nullptr), 1) << get_debug_text();
    DATABASE_TABLES& t = database_tables();
    const STAFF& manager = t.staff.records[static_cast<std::size_t>(t.staff.count - 1)];
    CLUB* own = t.clubs.get(manager.club);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(running_human_manager()->is_on_holiday(&manager), 0);
    CLUB* other = nullptr;
    for (CLUB& club : t.clubs.counted())
        if (&club != own && club.division == own->division) other = &club;
    ASSERT_NE(other, nullptr);
    TACTICS* tactics = get_tactics();
    ASSERT_NE(tactics, nullptr);
    MATCH_FIXTURE fixture;
    fixture.comp_id = own->division;
    fixture.comp = t.comps.get(own->division);
    fixture.home = own;
    fixture.away = other;
    fixture.date = game_state().today;
    // Drops what the set-up reported, so the error count below covers the matches alone.
    reports.clear();

    struct CASE {
        const char* name;
        bool named;
    };
    // The unnamed case comes first, and the sheet is cleared at the start of both rounds, so
    // neither depends on what the other left.
    for (const CASE c : {CASE{"nobody named yet", false}, CASE{"his own eleven", true}}) {
        SCOPED_TRACE(c.name);
        tactics->clear_team_sheet(own, 0, 0, 0);
        std::vector<const STAFF*> named;
        if (c.named) {
            // The last eleven players of his squad, the other way round from the squad list.
            std::vector<const STAFF*> squad;
            for (std::size_t k = 0; k < sizeof own->squad / sizeof own->squad[0]; ++k) {
                const std::int32_t id = own->squad[k];  // a packed field: read by value
                // Keeps only squad entries that lead to a staff record with a player record; empty
                // places and other staff fall out.
                if (const STAFF* person = t.staff.get(id); person && t.players.get(person->player))
                    squad.push_back(person);
            }
            // With the minimum of 16 the indexes used below run from 15 down to 5, so the
            // subtraction cannot wrap below zero.
            ASSERT_GE(squad.size(), 16u);
            for (int place = 0; place < 11; ++place)
                named.push_back(squad[squad.size() - 1 - static_cast<std::size_t>(place)]);
            for (int place = 0; place < 11; ++place)
                ASSERT_EQ(tactics->set_team_sheet_player(own, place, named[static_cast<std::size_t>(place)], 0), 1);
        }
        ZEV_MATCH_ENGINE engine;
        engine.setup(&fixture, 0, nullptr, 0);
        const MATCH_MANAGER& home = engine.managers[0];
        // The own club is at home, so its data is at index 0 of the managers, formations and
        // players. The value is 1 when the side came from his sheet and 0 when the assistant
        // picked it.
        EXPECT_EQ(home.team_sheet_side, c.named ? 1 : 0);
        if (c.named) {
            EXPECT_EQ(home.manager, &manager);
            const FORMATION* slot = service<HUMAN_TACTICS_SERVICES>().select_current_formation(*own, 0);
            ASSERT_NE(slot, nullptr);
            // A comparison byte for byte: the engine must hold an exact copy of the slot's
            // formation, not merely one of the same shape.
            EXPECT_EQ(std::memcmp(&engine.formations[0], slot, sizeof(FORMATION)), 0);
        }
        int on_pitch = 0;
        for (int n = 0; n < squad_size; ++n) {
            const MATCH_PLAYER& p = engine.player(0, n);
            if (!p.on_pitch()) continue;
            ++on_pitch;
            if (c.named) {
                EXPECT_NE(std::find(named.begin(), named.end(), p.person), named.end()) << +p.person->id;
            }
        }
        EXPECT_LE(on_pitch, 11);
        // Together with the upper limit, the assistant must field exactly 11, while a named side
        // may have from 1 to 11 on the pitch. Those who are there must come from the names given,
        // as checked in the loop.
        EXPECT_GE(on_pitch, c.named ? 1 : 11);
        EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
    }
}

TEST_F(AUTO_SETUP, nation_codes_regions_and_refusals)
{
    struct CASE {
        const char* text;
        int result;
        // A pointer, so the nation's id is read after the file has been processed and not when the
        // table of cases is built. Null marks the refused files, for which no default is checked.
        std::int32_t* default_nation;
    };
    const CASE cases[] = {
        {"FOREGROUND_LEAGUES=SCO,ENG\nDATABASE=MINIMUM\n", 1, &SCOTLAND},
        {"BACKGROUND_LEAGUES=ENG\n", 0, nullptr},           // no foreground nation
        {"FOREGROUND_LEAGUES=eng\n", 0, nullptr},           // values only in upper case
        {"FOREGROUND_LEAGUES=ENG\nBACKGROUND_LEAGUES=ENG\n", 0, nullptr},  // the later key moves it
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        // The game and session of the previous case must go first, or a refused file could be
        // judged on what an accepted one left.
        clean_up_game(0);
        reset_game_session();
        reset_day_road_state();
        GAME_CONFIG config(GAME_CONFIG::DEFAULTS_ONLY{});
        set_game_config(&config);
        const std::string path = setup_file(c.text);
        EXPECT_EQ(read_auto_setup_file(path.c_str(), "named"), c.result) << get_debug_text();
        if (c.default_nation) {
            EXPECT_EQ(game_session().default_nation, *c.default_nation);
        }
        // config lives only for this round, so the global pointer to it is cleared before it goes
        // out of scope. The checks above are EXPECTs, which carry on after a failure, so this line
        // is still reached.
        set_game_config(nullptr);
    }
}

TEST_F(AUTO_SETUP, all_makes_every_playable_nation_foreground_with_the_first_in_table_order_as_default)
{
    const std::string path = setup_file("FOREGROUND_LEAGUES=ALL\nON_HOLIDAY=YES\n");
    ASSERT_EQ(read_auto_setup_file(path.c_str(), nullptr), 1) << get_debug_text();
    std::int32_t first = -1;
    int playable = 0;
    for (int i = first_nation_entry; i < key_nation_total; ++i) {
        const KEY_NATION& entry = get_key_nation(i);
        // Playable here means an entry with both a nation and a create_comps; the rest are skipped
        // and not counted. The first that passes gives the expected default nation.
        if (!entry.nation || !entry.create_comps) continue;
        ++playable;
        if (first < 0) first = entry.nation->id;
        // Tests the foreground bit alone, since other bits may differ between nations.
        EXPECT_EQ(flags_of(entry.nation->id) & 2, 2) << i;
    }
    EXPECT_EQ(game_session().foreground_leagues_selected, playable);
    EXPECT_EQ(game_session().default_nation, first);
}

// The switches of computer bids and of the match engine (which plays every match in the quick mode when off).
TEST_F(AUTO_SETUP, computer_bids_and_the_match_engine_follow_yes_or_no_and_any_other_value_changes_nothing)
{
    // Both switches are checked in every case, so a line that changed the wrong one would show.
    // The MAYBE cases give the defaults, 1 and true; a lower-case "no" leaves them alone, though a
    // lower-case key is accepted.
    struct CASE {
        const char* line;
        int computer_transfers;
        bool engine_on;
    } cases[] = {{"ENABLE_COMPUTER_BIDS=NO", 0, true},  {"enable_computer_bids = NO", 0, true},
                 {"ENABLE_COMPUTER_BIDS=MAYBE", 1, true}, {"ENABLE_COMPUTER_BIDS=no", 1, true},
                 {"ENABLE_MATCH_ENGINE=NO", 1, false},    {"enable_match_engine = NO", 1, false},
                 {"ENABLE_MATCH_ENGINE=MAYBE", 1, true},  {"ENABLE_MATCH_ENGINE=YES", 1, true}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.line);
        clean_up_game(0);
        reset_game_session();
        reset_day_road_state();
        // The engine switch is kept apart from the day road state, so it needs its own reset, or a
        // NO would carry over into the next case.
        reset_match_engine_settings();
        const std::string path = setup_file(std::string("FOREGROUND_LEAGUES=ENG\n") + c.line + "\n");
        ASSERT_EQ(read_auto_setup_file(path.c_str(), nullptr), 1) << get_debug_text();
        EXPECT_EQ(day_road_state().computer_transfers_enabled, c.computer_transfers);
        EXPECT_EQ(match_engine_enabled(), c.engine_on);
    }
    // Puts the switch back for the tests that run after this one in the same process.
    reset_match_engine_settings();
}

TEST_F(AUTO_SETUP, a_quick_start_batch_builds_each_file_once)
{
    setup_file("FOREGROUND_LEAGUES=ENG\n", "england.cfg");
    const std::string list = files.file("quick_start.cfg");
    // The batch names its files by pattern: "eng*.cfg" picks up england.cfg but not
    // quick_start.cfg in the same folder.
    std::ofstream(list) << "AUTO_SETUP=" << files.file("eng*.cfg") << "\n";
    const std::filesystem::path here = std::filesystem::current_path();
    // process_quick_start_file takes no path, so the list is found through the working directory.
    // The old one is kept in here and put back at the end, before the temporary folder goes.
    std::filesystem::current_path(files.path());
    process_quick_start_file();
    const std::string built = (qstart.path() / "england.qst").string();
    ASSERT_TRUE(std::filesystem::exists(built)) << get_debug_text();
    EXPECT_EQ(check_quick_start_file(built.c_str()), 1);
    EXPECT_EQ(database_tables().staff.count, 0);  // each built game is cleaned up
    // An unchanged write time after the second run shows that the existing file was kept, not
    // built again with the same content.
    const auto written = std::filesystem::last_write_time(built);
    process_quick_start_file();
    EXPECT_EQ(std::filesystem::last_write_time(built), written);
    std::filesystem::current_path(here);
    EXPECT_EQ(reports.boxes().size(), 0u) << get_debug_text();
}

TEST(AUTO_SETUP_LANGUAGE, codes_are_matched_whole_in_code_order)
{
    struct CASE {
        const char* value;
        LANGUAGE_ID language;
    };
    // "FRA,ENG_UK" gives 0, the language of ENG_UK, although FRA is named first: the order of the
    // codes decides, not that of the value. "POR_BRA" gives 17 and not the 9 of "POR", and "ENG"
    // alone is no match for ENG_UK. -1 means nothing matched.
    const CASE cases[] = {{"POR_BRA", 17}, {"POR", 9}, {"FRA,ENG_UK", 0}, {"ESP_MEX", 18}, {"CHI_TRA", 16},
                          {"ENG", -1}, {"XYZ", -1}, {"", -1}};
    for (const CASE& c : cases) EXPECT_EQ(language_for_setup_value(c.value, nullptr), c.language) << c.value;
    // An unusable language is passed over for the next one the value names.
    EXPECT_EQ(language_for_setup_value("DEU,ITA", [](LANGUAGE_ID l) { return l != 3; }), 4);
}

// A seated manager who retires in a running game: his club's job ends and its vacancy opens (left by him),
// his inbox is emptied and his person slot is free for a new human.
TEST_F(AUTO_SETUP, a_seated_manager_who_retires_leaves_his_club_a_vacancy_and_his_slot_free)
{
    seed_random_numbers(99);
    const std::string path = setup_file("FOREGROUND_LEAGUES = ENG\n");
    ASSERT_EQ(read_auto_setup_file(path.c_str(), nullptr), 1) << get_debug_text();
    DATABASE_TABLES& t = database_tables();
    STAFF& manager = t.staff.records[static_cast<std::size_t>(t.staff.count - 1)];
    const CLUB* club = t.clubs.get(manager.club);
    ASSERT_NE(club, nullptr);
    // Kept by value, because retiring sets the manager's club to -1 and the vacancy must still be
    // looked up by the old club.
    const std::int32_t club_id = club->id;
    NEWS* news = get_news();
    ASSERT_NE(news, nullptr);
    NEWS_ITEM item(6002, 0);
    ASSERT_EQ(news->store_item(&item, &manager), 1);
    reports.clear();

    retire_manager(manager);
    EXPECT_NE(std::int32_t{t.clubs.get(club_id)->manager}, std::int32_t{manager.id});
    const MANAGER_MANAGER* boards = running_manager_manager();
    ASSERT_NE(boards, nullptr);
    const auto& vacancies = boards->vacancies;
    // Both conditions must hold for the same vacancy: one at his club that does not exclude him,
    // or one excluding him elsewhere, is not enough.
    EXPECT_TRUE(std::any_of(vacancies.begin(), vacancies.end(), [&](const JOB_VACANCY& v) {
        return v.club == club_id && v.excluded_person == manager.id;
    })) << "his club's vacancy, without him in its search";
    NEWS_ITEM left{};
    // Only the return value counts; left is just the place the call needs for an item it finds.
    EXPECT_NE(news->find_item(&manager, item.item_id, &left), 1);
    // The record stays in the table, so the reference is still good after he retires. A free slot
    // shows as kind 0 with club and first name at -1.
    EXPECT_EQ(std::int32_t{manager.kind}, 0);
    EXPECT_EQ(std::int32_t{manager.club}, -1);
    EXPECT_EQ(std::int32_t{manager.first_name}, -1);
    EXPECT_EQ(running_human_manager()->is_on_holiday(&manager), 0);
    EXPECT_EQ(reports.boxes().size(), 0u);
}

}  // namespace
