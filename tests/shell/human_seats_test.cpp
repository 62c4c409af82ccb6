// The human staff slots and their managers: reserving a slot, the default nationality by language, the
// "Major Nations" list, appointing a manager (a national side frees its under-21 job), seating the managers
// of a restored game, the leave hook, a clean-up that unseats them, and a game saved with two managers, one of
// them locked.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/display/screen_manager.h"
#include "code/manager/human_manager.h"
#include "code/manager/password_hash.h"
#include "code/shell/game_config.h"
#include "code/shell/game_members.h"
#include "code/shell/human_seats.h"
#include "code/shell/human_setup.h"
#include "code/shell/saved_game.h"
#include "code/shell/screens/manager_screens.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

std::string nation_name(const NATION* nation)
{
    return nation ? std::string(nation->name, strnlen(nation->name, sizeof nation->name)) : std::string("(none)");
}

class HUMAN_SEATS : public ENGLAND_GAME {
protected:
    HUMAN_SEATS()
    {
        screen_manager().reset();
        start_new_game();
    }
    ~HUMAN_SEATS() override { screen_manager().reset(); }

    // A manager made as the set-up screens make him: slot reserved, named, appointed.
    STAFF* make_manager(const char* first, const char* second, CLUB* club, const char* password = "")
    {
        STAFF* slot = find_free_human_slot();
        EXPECT_NE(slot, nullptr);
        if (!slot) return nullptr;
        EXPECT_EQ(reserve_human_slot(slot, LANGUAGE_ENGLISH), 1);
        DATABASE_TABLES& t = database_tables();
        std::snprintf(t.first_names.get(slot->first_name)->text, 51, "%s", first);
        std::snprintf(t.second_names.get(slot->second_name)->text, 51, "%s", second);
        if (*password) {
            EXPECT_EQ(running_human_manager()->set_password(password, slot), 1);
        }
        slot->kind = human_byte::active;
        EXPECT_EQ(appoint_human_manager(slot, club), 1);
        return slot;
    }
    static CLUB* english_club(int nth)
    {
        int seen = 0;
        for (CLUB& club : database_tables().clubs.counted())
            if (std::int32_t{club.nation} == ENGLAND && !is_national_team(&club) && club_is_in_playable_league(&club) &&
                seen++ == nth)
                return &club;
        return nullptr;
    }
};

TEST_F(HUMAN_SEATS, slots_are_reserved_from_the_last_record_back_and_a_cancel_frees_one_again)
{
    DATABASE_TABLES& t = database_tables();
    struct CASE {
        std::vector<int> bytes;  // of slots 0.. (0 the last record); the rest stay free
        int expected;            // the slot found, -1 none
    };
    const CASE cases[] = {
        {{}, 0},
        {{1}, 1},
        {{5, 1, 0}, 2},  // a slot being set up is not free
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5}, -1},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}, 14},
    };
    for (const CASE& c : cases) {
        for (int i = 0; i < 16; ++i)
            human_staff_slot(i)->kind = i < static_cast<int>(c.bytes.size()) ? static_cast<std::int8_t>(c.bytes[static_cast<std::size_t>(i)]) : 0;
        const STAFF* found = find_free_human_slot();
        EXPECT_EQ(found ? std::int32_t{t.staff.count - 1 - found->id} : -1, c.expected);
    }
    for (int i = 0; i < 16; ++i) human_staff_slot(i)->kind = 0;

    // Reserving puts the defaults in; the names are emptied in their own records.
    STAFF* slot = find_free_human_slot();
    std::snprintf(t.first_names.get(slot->first_name)->text, 51, "%s", "Left Over");
    ASSERT_EQ(reserve_human_slot(slot, LANGUAGE_FRENCH), 1);
    EXPECT_EQ(std::int32_t{slot->kind}, 5);
    EXPECT_EQ(nation_name(t.nations.get(slot->nation)), "France");
    EXPECT_EQ(std::int32_t{slot->age}, 35);
    EXPECT_EQ(DATE(slot->date_of_birth), DATE::DATE_from_dmy(1, 0, 1966));
    EXPECT_EQ(std::int32_t{slot->club}, -1);
    EXPECT_EQ(t.first_names.get(slot->first_name)->text[0], '\0');
    EXPECT_EQ(is_current_manager_new(), 0);  // not seated at the PC yet
    screen_manager().player().manager = slot;
    EXPECT_EQ(is_current_manager_new(), 1);
    // The PC leaves while he is being set up: his slot is free again.
    human_manager_left(0);
    EXPECT_EQ(std::int32_t{slot->kind}, 0);
    EXPECT_EQ(find_free_human_slot(), slot);
    EXPECT_EQ(reserve_human_slot(&t.staff.records[0], LANGUAGE_ENGLISH), 0);  // not a human slot
}

TEST_F(HUMAN_SEATS, the_default_nationality_follows_the_language_and_the_major_nations_keep_their_order)
{
    const std::pair<LANGUAGE_ID, const char*> cases[] = {
        {LANGUAGE_ENGLISH, "England"},  {LANGUAGE_ENGLISH_US, "United States"}, {LANGUAGE_FRENCH, "France"},
        {LANGUAGE_GERMAN, "Germany"},   {LANGUAGE_ITALIAN, "Italy"},            {LANGUAGE_SPANISH, "Spain"},
        {LANGUAGE_DANISH, "Denmark"},   {LANGUAGE_DUTCH, "Holland"},            {LANGUAGE_NORWEGIAN, "Norway"},
        {LANGUAGE_PORTUGUESE, "Portugal"}, {LANGUAGE_SWEDISH, "Sweden"},        {LANGUAGE_JAPANESE, "Japan"},
        {LANGUAGE_KOREAN, "South Korea"}, {LANGUAGE_POLISH, "England"},         {LANGUAGE_NONE, "England"},
        {LANGUAGE_SPANISH_MEXICO, "England"}};
    for (const auto& [language, name] : cases) {
        SCOPED_TRACE(language);
        EXPECT_EQ(nation_name(default_nationality(language)), name);
    }
    // The default world holds every nation of the list, in the list's order.
    const std::vector<NATION*> major = major_nations();
    ASSERT_EQ(major.size(), 33u);
    EXPECT_EQ(nation_name(major.front()), "Argentina");
    EXPECT_EQ(nation_name(major[22]), "Republic Of Ireland");
    EXPECT_EQ(nation_name(major.back()), "Wales");
    // The filter lists them by nationality; "All" lists every nation with a continent, also sorted.
    for (int all = 0; all < 2; ++all) {
        const std::vector<NATION*> listed = nationality_choices(all);
        EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(), [](const NATION* a, const NATION* b) {
            return compare_nations_by_nationality(&a, &b) < 0;
        }));
        for (const NATION* nation : listed) EXPECT_NE(database_tables().continents.get(nation->continent), nullptr);
        if (all) {
            EXPECT_GT(listed.size(), major.size());
            EXPECT_LE(listed.size(), 250u);
        } else {
            EXPECT_EQ(listed.size(), 33u);
        }
    }
}

TEST_F(HUMAN_SEATS, appointing_takes_the_job_sets_his_reputation_and_a_national_side_frees_its_under_21_job)
{
    DATABASE_TABLES& t = database_tables();
    CLUB* club = english_club(0);
    ASSERT_NE(club, nullptr);
    const std::int32_t previous = club->manager;
    STAFF* manager = make_manager("Alan", "Smith", club);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(std::int32_t{club->manager}, std::int32_t{manager->id});
    EXPECT_EQ(std::int32_t{manager->club}, std::int32_t{club->id});
    if (STAFF* old = t.staff.get(previous)) {
        EXPECT_NE(std::int32_t{old->club}, std::int32_t{club->id});
    }
    const NON_PLAYER* record = t.non_players.get(manager->non_player);
    ASSERT_NE(record, nullptr);
    const int reputation = club->reputation;
    // The set-up's reputation: the board's season start moves it a tenth of the way towards the club's twice
    // (the world reputation a twentieth once), then the tenure's start a tenth once more.
    const auto toward = [&](int value, double share) { return value + static_cast<int>(share * (reputation - value)); };
    int current = toward(reputation / 10 + 3000, 0.1);
    if (reputation > current) current = toward(current, 0.1);
    current = toward(current, 0.1);
    const int world = static_cast<int>(reputation * 0.4 + 750);
    EXPECT_EQ(std::int32_t{record->current_reputation}, current);
    EXPECT_EQ(std::int32_t{record->world_reputation}, toward(world, 0.05));
    EXPECT_EQ(std::int32_t{manager->personal_89[0]}, 20);

    // England's national side: its under-21 manager loses his job, unless a human holds it.
    CLUB* senior = get_national_team(t.nations.get(ENGLAND));
    CLUB* youth = get_national_under_21_team(t.nations.get(ENGLAND));
    ASSERT_NE(senior, nullptr);
    ASSERT_NE(youth, nullptr);
    STAFF* youth_human = make_manager("Under", "Twentyone", youth);
    STAFF* national = make_manager("Senior", "Boss", senior);
    ASSERT_NE(national, nullptr);
    EXPECT_EQ(std::int32_t{senior->manager}, std::int32_t{national->id});
    EXPECT_EQ(std::int32_t{youth->manager}, std::int32_t{youth_human->id});
    // A second human cannot take a club a human holds (the test the take-control pop-up makes first).
    EXPECT_EQ(running_human_manager()->is_human_managed_club(club, 1, 1, nullptr, 0), 1);
    EXPECT_EQ(appoint_human_manager(nullptr, club), 0);
    EXPECT_EQ(appoint_human_manager(manager, nullptr), 0);
}

TEST_F(HUMAN_SEATS, restored_managers_are_seated_unless_locked_or_hosted_and_a_leaving_pc_sends_its_manager_on_holiday)
{
    STAFF* open = make_manager("Open", "Door", english_club(0));
    STAFF* second = make_manager("Also", "Open", english_club(1));
    ASSERT_TRUE(open && second);
    SCREEN_MANAGER& screens = screen_manager();
    HUMAN_MANAGER& humans = *running_human_manager();
    struct CASE {
        bool locked;
        bool hosted;
        bool holiday;
        int result;
        int seated;
        int not_playing;
    };
    const CASE cases[] = {
        {false, false, false, 0, 2, 0},
        {true, false, false, 1, 1, 1},
        {false, true, false, 1, 0, 2},
        {true, false, true, 1, 1, 0},  // the locked one is on holiday: he stays so and waits
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locked << c.hosted << c.holiday);
        screens.reset();
        humans.set_not_playing(0, open);
        humans.set_not_playing(0, second);
        humans.set_on_holiday(c.holiday ? 1 : 0, second);
        ASSERT_EQ(humans.set_password(c.locked ? "secret" : "", second), 1);
        setup_state().network_game = c.hosted ? 1 : 0;
        EXPECT_EQ(place_human_managers(), c.result);
        const int seated = (screens.get_manager_slot(open) >= 0) + (screens.get_manager_slot(second) >= 0);
        EXPECT_EQ(seated, c.seated);
        EXPECT_EQ(humans.not_playing_count(), c.not_playing);
        EXPECT_EQ(count_human_managers(0), 2);
    }
    setup_state().network_game = 0;
    // With the flag, a manager at no PC counts as finished.
    screens.reset();
    humans.set_not_playing(0, second);
    humans.set_on_holiday(0, second);
    seat_manager_here(open);
    EXPECT_EQ(count_human_managers(1), 1);
    // His PC leaves while he plays: he goes on holiday.
    human_manager_left(0);
    EXPECT_EQ(humans.is_on_holiday(open), 1);
}

TEST_F(HUMAN_SEATS, a_clean_up_unseats_the_managers_so_the_next_game_seats_its_own_first)
{
    SCREEN_MANAGER& screens = screen_manager();
    STAFF* open = make_manager("Open", "Door", english_club(0));
    STAFF* second = make_manager("Also", "Open", english_club(1));
    ASSERT_TRUE(open && second);
    screens.reset();
    seat_manager_here(open);
    seat_manager_here(second);
    ASSERT_EQ(screens.slot_manager_count(0), 2);
    clean_up_game(0);
    // Nobody is left at the PC pointing into the freed staff table.
    EXPECT_EQ(current_pc_manager(), nullptr);
    EXPECT_EQ(screens.slot_manager_count(0), 1);
    EXPECT_EQ(screens.count_managers(), 1);
    // The next game's manager takes the PC as its first, alone.
    start_new_game();
    STAFF* next = make_manager("Next", "Game", english_club(2));
    ASSERT_NE(next, nullptr);
    seat_manager_here(next);
    EXPECT_EQ(current_pc_manager(), next);
    EXPECT_EQ(screens.slot_manager_count(0), 1);
    EXPECT_EQ(screens.get_manager_slot(next), 0);
}

TEST_F(HUMAN_SEATS, a_game_saved_with_a_locked_manager_keeps_no_password_text_and_resumes_him_only_with_it)
{
    const char* password = "Plum-Tree-42";
    STAFF* open = make_manager("Open", "Door", english_club(0));
    STAFF* locked = make_manager("Locked", "Gate", english_club(1), password);
    ASSERT_TRUE(open && locked);
    const std::int32_t open_id = open->id, locked_id = locked->id;
    const std::string path = saves.file("two managers.sav");
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1) << get_debug_text();
    const std::vector<std::uint8_t> bytes = file_bytes(path);
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), password, password + std::strlen(password)), bytes.end());

    clean_up_game(1);
    screen_manager().reset();
    ASSERT_EQ(load_game_data(path.c_str()), 1) << get_debug_text();
    DATABASE_TABLES& t = database_tables();
    STAFF* open_again = t.staff.get(open_id);
    STAFF* locked_again = t.staff.get(locked_id);
    EXPECT_EQ(count_human_managers(0), 2);
    EXPECT_EQ(place_human_managers(), 1);
    EXPECT_GE(screen_manager().get_manager_slot(open_again), 0);
    EXPECT_LT(screen_manager().get_manager_slot(locked_again), 0);
    HUMAN_MANAGER& humans = *running_human_manager();
    EXPECT_EQ(humans.is_not_playing(locked_again), 1);
    // The Manager Status screen's figures: two active, one not playing.
    const MANAGER_STATUS_FIGURES figures = manager_status_figures();
    EXPECT_EQ(figures.values[0], 2);
    EXPECT_EQ(figures.values[2], 1);

    struct TRY {
        const char* typed;
        bool resumes;
    };
    const TRY tries[] = {{"plum-tree-42", false}, {"", false}, {"Plum-Tree-4", false}, {password, true}};
    for (const TRY& attempt : tries) {
        SCOPED_TRACE(attempt.typed);
        char* entry = humans.get_password_entry(locked_again);
        std::snprintf(entry, 50, "%s", attempt.typed);
        EXPECT_EQ(password_resumes(locked_again, entry, 50), attempt.resumes);
        EXPECT_EQ(std::count(entry, entry + 50, '\0'), 50);  // the typed text is cleared after each try
    }
    resume_manager(locked_again);
    EXPECT_EQ(humans.is_not_playing(locked_again), 0);
    EXPECT_EQ(humans.not_playing_count(), 0);
    EXPECT_GE(screen_manager().get_manager_slot(locked_again), 0);
}

TEST_F(HUMAN_SEATS, the_master_password_of_game_cfg_is_off_until_set_and_then_kept_as_a_hash)
{
    STAFF* locked = make_manager("Locked", "Gate", english_club(0), "his own");
    ASSERT_NE(locked, nullptr);
    GAME_CONFIG config{GAME_CONFIG::DEFAULTS_ONLY{}};
    set_game_config(&config);
    char entry[50] = "anything";
    EXPECT_FALSE(password_resumes(locked, entry, 50));
    char master[50] = "Master Key";
    ASSERT_EQ(config.set_master_password(master, sizeof master), 1);
    EXPECT_EQ(master[0], '\0');
    EXPECT_TRUE(is_password_hash(config.master_password));
    EXPECT_EQ(std::string(config.master_password).find("Master Key"), std::string::npos);
    std::snprintf(entry, sizeof entry, "%s", "Master Key");
    EXPECT_TRUE(password_resumes(locked, entry, 50));
    std::snprintf(entry, sizeof entry, "%s", "master key");
    EXPECT_FALSE(password_resumes(locked, entry, 50));
    // game.cfg carries it as a 50-byte tail and reads it back; without one the file stays 535 bytes.
    const std::string path = saves.file("game.cfg");
    ASSERT_EQ(config.write_game_cfg(path.c_str()), 1);
    EXPECT_EQ(file_bytes(path).size(), 585u);
    GAME_CONFIG read{GAME_CONFIG::DEFAULTS_ONLY{}};
    EXPECT_EQ(read.read_game_cfg(path.c_str()), 1);
    EXPECT_EQ(std::memcmp(read.master_password, config.master_password, 50), 0);
    // A tail that is no hash marks the file damaged.
    std::vector<std::uint8_t> bytes = file_bytes(path);
    std::memcpy(bytes.data() + 535, "cleartextpassword", 18);
    write_file(path, bytes);
    GAME_CONFIG damaged{GAME_CONFIG::DEFAULTS_ONLY{}};
    EXPECT_EQ(damaged.read_game_cfg(path.c_str()), 0);
    EXPECT_EQ(damaged.master_password[0], '\0');
    char none[50] = "";
    ASSERT_EQ(config.set_master_password(none, sizeof none), 1);
    ASSERT_EQ(config.write_game_cfg(path.c_str()), 1);
    EXPECT_EQ(file_bytes(path).size(), 535u);
    set_game_config(nullptr);
}

}  // namespace
