// The profile screen drawn on the headless screen (kept as a PNG on failure): the title forms, every tab of a
// club player, the tab strip of a chairman, refused openings, the nickname pop-up, and many profiles opened
// and left.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "base/langlib.h"
#include "base/random.h"
#include "code/people/injury.h"
#include "code/people/screens/profile_rules.h"
#include "code/people/screens/profile_screen.h"
#include "code/people/screens/profile_screen_parts.h"
#include "code/database/attributes.h"
#include "code/database/names/nationality.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/human_managers.h"
#include "code/services/manager_tenure.h"
#include "code/services/news_decisions.h"
#include "code/services/transfers.h"
#include "code/services/page_frame.h"
#include "code/services/person_screens.h"
#include "code/services/scouting.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/people/people_world.h"
#include "tests/support/headless_frame.h"
#include "tests/support/recording_reports.h"
#include "tools/langtool/ldb_writer.h"

namespace {

using test_support::person;

struct FRAME : PAGE_FRAME_CALLS {
    std::int32_t frame_event(std::int16_t) const override { return 0; }
};

struct NUMBERS : SQUAD_NUMBER_SERVICES {
    bool uses_squad_numbers(const CLUB&) const override { return true; }
    int get_squad_number(const STAFF& p, const CLUB&) const override { return p.id == 0 ? 9 : 0; }
};

// The nicknames one manager keeps, as the human managers would.
struct NICKNAMES : HUMAN_MANAGER_SERVICES {
    mutable std::string stored;
    mutable int stores = 0, removes = 0;
    void get_nickname(const STAFF&, const STAFF&, char* text, int length) const override
    {
        std::snprintf(text, static_cast<std::size_t>(length), "%s", stored.c_str());
    }
    int store_nickname(const STAFF&, const char* text, const STAFF&) const override
    {
        ++stores;
        stored = text;
        return 1;
    }
    int remove_nickname(const STAFF&, const STAFF&) const override
    {
        ++removes;
        stored.clear();
        return 1;
    }
};

class PROFILE_SCREEN : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed_random_numbers(5);
        test_support::make_people_world();
        DATABASE_TABLES& t = database_tables();
        t.first_names.allocate(2, 2);
        std::strcpy(t.first_names.records[0].text, "Marco");
        std::strcpy(t.first_names.records[1].text, "Ewart");
        t.second_names.allocate(2, 2);
        std::strcpy(t.second_names.records[0].text, "Vellani");
        std::strcpy(t.second_names.records[1].text, "Harlaw");
        t.common_names.allocate(1, 1);
        std::strcpy(t.common_names.records[0].text, "Marquinho");
        test_support::allocate_with_ids(t.nations, 1);
        std::strcpy(t.nations.records[0].name, "Scotland");
        std::strcpy(t.nations.records[0].nationality, "Scottish");
        std::strcpy(t.clubs.records[0].name, "Falkirk Football Club");
        std::strcpy(t.clubs.records[0].short_name, "Falkirk");
        test_support::allocate_with_ids(t.non_players, 1);
        for (int p = 0; p < 3; ++p) {
            person(p).first_name = p == 2 ? 1 : 0;
            person(p).second_name = p == 2 ? 1 : 0;
            person(p).common_name = -1;
            person(p).nation = 0;
            person(p).second_nation = -1;
            person(p).national_side = -1;
            person(p).non_player = -1;
        }
        person(0).club = 0;
        person(0).club_job = 11;
        // Person 1: the club's chairman, without player data.
        person(1).club = 0;
        person(1).club_job = 1;
        person(1).player = -1;
        person(1).non_player = 0;
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
        screen_manager().set_current_slot(0);
    }
    void TearDown() override
    {
        if (HasFailure()) platform::save_frame_png((test_support::artefact_folder() / "profile_screen_failed.png").string());
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    static void draw_current()
    {
        SCREEN_MANAGER& screens = screen_manager();
        screens.set_current_slot(0);
        page().clear(1);
        if (screens.player().current) screens.player().current->draw();
        page().draw();
    }
    static std::int16_t object_with(std::int32_t action, std::int32_t parameter)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action && page().object(i).parameter == parameter) return static_cast<std::int16_t>(i);
        return -1;
    }
    static bool shows(const char* text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text) == text) return true;
        return false;
    }
    static bool shows_part(const char* text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text).find(text) != std::string::npos) return true;
        return false;
    }
    // The viewer (person 2) manages club 1 and is the manager at the screen.
    static void seat_viewer_at_club_1()
    {
        person(2).club = 1;
        database_tables().clubs.records[1].manager = 2;
        screen_manager().add_manager(0, &person(2));
    }
    FRAME frame;
    SCOPED_SERVICE<PAGE_FRAME_CALLS> frame_installed{&frame};
};

TEST_F(PROFILE_SCREEN, every_tab_of_a_club_player_draws_its_panel)
{
    open_staff_screen(&person(0), 1, 1, 0, 0);
    ASSERT_NE(screen_manager().player().current, nullptr);
    struct TAB {
        int tab;
        const char* marker;
    } tabs[] = {{1, "  Preferred Foot"}, {2, "  Injury"}, {3, "  Type"}, {4, "  Availability"}, {5, "View"}};
    for (const TAB& k : tabs) {
        if (k.tab != 1) {
            const std::int16_t object = object_with(profile_action::tab, k.tab);
            ASSERT_GE(object, 0) << k.tab;
            EXPECT_EQ(handle_staff_screen_event(object), event_result::rebuild);
        }
        draw_current();
        EXPECT_TRUE(shows("Marco Vellani (Falkirk)")) << k.tab;
        EXPECT_TRUE(shows(k.marker)) << k.tab;
    }
    // Clicking the current tab is passed on.
    EXPECT_EQ(handle_staff_screen_event(object_with(profile_action::tab, 5)), 0);
    // The Injuries & Bans rows of a fit player.
    EXPECT_EQ(handle_staff_screen_event(object_with(profile_action::tab, 2)), event_result::rebuild);
    draw_current();
    EXPECT_TRUE(shows("  None"));
    EXPECT_TRUE(shows("  100%"));
    EXPECT_TRUE(shows("  Full"));
}

// The scouts' record of person 0: two watched matches (against his own club, the only one of the world).
struct SCOUT_RECORD : SCOUTING_SERVICES {
    std::uint8_t entry[418] = {};
    std::uint8_t lines[2][41] = {};
    SCOUT_RECORD()
    {
        for (int i = 0; i < 2; ++i) {
            std::uint8_t* l = lines[i];
            const std::int16_t day = static_cast<std::int16_t>(40 + i), year = 2002;
            const std::int32_t opponent = 0;
            std::memcpy(l, &day, 2);
            std::memcpy(l + 2, &year, 2);
            std::memcpy(l + 4, &opponent, 4);
            l[8] = static_cast<std::uint8_t>(2 + i), l[9] = 1, l[14] = 1, l[15] = static_cast<std::uint8_t>(90 - i * 20);
            l[16] = static_cast<std::uint8_t>(i + 1);  // goals
            l[22] = 31;                                 // passes
            l[38] = static_cast<std::uint8_t>(i), l[39] = 1;  // penalties
        }
    }
    const std::uint8_t* get_opposition_report(const STAFF& p) const override { return p.id == 0 ? entry : nullptr; }
    const std::uint8_t* get_opposition_report_line(const std::uint8_t* e, int i) const override
    {
        return e == entry && i >= 0 && i < 2 ? lines[i] : nullptr;
    }
};

TEST_F(PROFILE_SCREEN, the_scout_report_view_pages_the_watched_matches)
{
    SCOUT_RECORD record;
    SCOPED_SERVICE<SCOUTING_SERVICES> installed{&record};
    open_staff_screen(&person(0), 1, 1, 0, 0);
    draw_current();
    ASSERT_GE(object_with(profile_action::view, 2), 0) << "the view selector offers the report";
    EXPECT_EQ(handle_staff_screen_event(object_with(profile_action::view, 2)), event_result::rebuild);
    draw_current();
    EXPECT_TRUE(shows("Gls"));
    EXPECT_TRUE(shows("Av R"));
    EXPECT_TRUE(shows("Min"));
    EXPECT_TRUE(shows_part("2:1 v Falkirk (H)")) << "the watched club's goals first";
    EXPECT_TRUE(shows("90"));
    EXPECT_TRUE(shows("70"));
    // Page by page to the fourth, and no further.
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(handle_staff_screen_event(object_with(profile_action::scout_page_forward, 0)), event_result::rebuild);
    EXPECT_EQ(handle_staff_screen_event(object_with(profile_action::scout_page_forward, 0)), 0);
    draw_current();
    EXPECT_TRUE(shows("Pens"));
    EXPECT_TRUE(shows("1 (1)")) << "a penalty with the second count in brackets";
    EXPECT_TRUE(shows("0")) << "no penalty reads 0";
    // Without a report the view falls back to the Playing view.
    SCOPED_SERVICE<SCOUTING_SERVICES> none{nullptr};
    draw_current();
    EXPECT_TRUE(shows("  Preferred Foot"));
}

TEST_F(PROFILE_SCREEN, radiotherapy_reads_by_whether_he_is_back_in_light_training)
{
    const struct {
        std::int16_t days_to_full, days_out;
        const char* row;
    } cases[] = {
        {60, 30, "  Unavailable for the foreseeable future while he attends radiotherapy sessions"},
        {60, 0, "  Has completed radiotherapy and will hopefully return to full training shortly"},
    };
    for (const auto& c : cases) {
        get_injury().reset_person(0);
        ASSERT_GE(get_injury().place_injury(0, 80, game_state().today, c.days_to_full, c.days_out), 0);
        open_staff_screen(&person(0), 2, 1, 0, 0);
        draw_current();
        EXPECT_TRUE(shows(c.row)) << c.row;
    }
}

// Bans in discipline slots 0, 2 and 3.
struct THREE_BANS : DISCIPLINE_SERVICES {
    int slot_status_text(const STAFF&, int slot, char* text, int length) const override
    {
        if (slot == 1) return 0;
        std::snprintf(text, static_cast<std::size_t>(length), "Banned for %d matches", slot + 1);
        return 1;
    }
};

TEST_F(PROFILE_SCREEN, three_bans_take_three_rows_under_one_label)
{
    THREE_BANS bans;
    SCOPED_SERVICE<DISCIPLINE_SERVICES> installed{&bans};
    open_staff_screen(&person(0), 2, 1, 0, 0);
    draw_current();
    for (const char* row : {"  Banned for 1 matches", "  Banned for 3 matches", "  Banned for 4 matches"})
        EXPECT_TRUE(shows(row)) << row;
    int labels = 0, nones = 0;
    for (int i = 0; i < page().object_count; ++i) {
        labels += std::string(page().object(i).text) == "  Bans";
        nones += std::string(page().object(i).text) == "  None";
    }
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(nones, 1) << "only the injury row reads None";
}

// A fixed-term contract of person 0 with club 0 from a given day.
struct FIXED_TERM : CONTRACT_MANAGER_SERVICES {
    mutable STAFF_CONTRACT contract;
    const STAFF_CONTRACT* get_contract(const STAFF& p) const override
    {
        if (p.id != 0) return nullptr;
        contract.person = 0;
        contract.club = 0;
        contract.set_type(2);
        return &contract;
    }
};

TEST_F(PROFILE_SCREEN, started_and_protected_rows_under_the_new_transfer_rules)
{
    FIXED_TERM contracts;
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> installed{&contracts};
    const std::uint8_t kept = new_fifa_rules_flag;
    const auto contract_rows = [&](DATE start) {
        contracts.contract.start_date = start;
        open_staff_screen(&person(0), 3, 1, 0, 0);
        draw_current();
    };
    new_fifa_rules_flag = 0;
    contract_rows(new_fifa_rules_date());
    EXPECT_FALSE(shows("  Started")) << "only under the new rules";
    new_fifa_rules_flag = 1;
    // Signed before the rules (without English loaded, "N/A"): protected.
    contract_rows(game_state().today);
    EXPECT_TRUE(shows("  Started"));
    EXPECT_TRUE(shows("  N/A"));
    EXPECT_TRUE(shows("  Protected"));
    EXPECT_TRUE(shows("  Yes"));
    // Signed on the very day the rules came into force: before them.
    contract_rows(new_fifa_rules_date());
    EXPECT_TRUE(shows("  N/A"));
    // A day later: the start date itself.
    const DATE later = new_fifa_rules_date().add_days(1);
    char when[40] = "";
    later.format_short_numeric(when, sizeof when, 0);
    contract_rows(later);
    EXPECT_TRUE(shows((std::string("  ") + when).c_str())) << when;
    // Signed before the rules, by the game's language: only English (UK) has the sentence; US English has "N/A".
    test_support::TEMP_FOLDER folder;
    langtool::LDB_CONTENT content;
    content.version = 1;
    content.languages = {LANGUAGE_ENGLISH, LANGUAGE_ENGLISH_US};
    std::string error;
    const std::string path = folder.file("language.ldb");
    ASSERT_TRUE(langtool::write_language_file(path, content, error)) << error;
    setup_language(path.c_str());
    for (const LANGUAGE_ID language : {LANGUAGE_ENGLISH, LANGUAGE_ENGLISH_US}) {
        ASSERT_EQ(load_language(language, 0), 1);
        contract_rows(game_state().today);
        EXPECT_EQ(shows("  Signed before new transfer system came into force"), language == LANGUAGE_ENGLISH) << language;
        EXPECT_EQ(shows("  N/A"), language == LANGUAGE_ENGLISH_US) << language;
    }
    free_language();
    new_fifa_rules_flag = kept;
}

TEST_F(PROFILE_SCREEN, the_title_takes_the_squad_number_and_falls_back_to_the_nation)
{
    NUMBERS numbers;
    SCOPED_SERVICE<SQUAD_NUMBER_SERVICES> installed{&numbers};
    open_staff_screen(&person(0), 1, 1, 0, 0);
    draw_current();
    EXPECT_TRUE(shows("9. Marco Vellani (Falkirk)"));
    // Without a club (and context 2 without a national side) the plain name; retired, "(Retired)".
    open_staff_screen(&person(2), 1, 2, 0, 0);
    draw_current();
    EXPECT_TRUE(shows("Ewart Harlaw"));
    game_state().staff_runtime.resize(3);
    game_state().staff_runtime[2].flags = 2 << 4;
    draw_current();
    EXPECT_TRUE(shows("Ewart Harlaw (Retired)"));
}

TEST_F(PROFILE_SCREEN, a_chairman_has_only_the_profile_tab_live_and_a_director_does_not_open)
{
    open_staff_screen(&person(1), 3, 1, 0, 0);
    draw_current();
    EXPECT_EQ(screen_manager().get_var(profile_var::tab), 1);  // a dimmed tab falls back to the first live one
    EXPECT_GE(object_with(profile_action::tab, 1), 0);
    for (int tab = 2; tab <= 5; ++tab) EXPECT_LT(object_with(profile_action::tab, tab), 0) << tab;
    const SCREEN* before = screen_manager().player().current;
    person(1).club_job = 2;
    open_staff_screen(&person(1), 1, 1, 0, 0);
    EXPECT_EQ(screen_manager().player().current, before);
    EXPECT_EQ(open_profile_by_id(1, 1, 1, 0), 0);
    EXPECT_EQ(open_profile_by_id(99, 1, 1, 0), 0);
}

// A coach's Non-Playing view: the staff grid closed by his coaching style, then his formation and styles.
TEST_F(PROFILE_SCREEN, a_coachs_grid_ends_with_his_coaching_style_and_his_styles_follow)
{
    person(1).club_job = 8;
    NON_PLAYER& np = database_tables().non_players.records[0];
    np.current_ability = 100;
    // Physiotherapy shown as 9 and not a physio: no physiotherapy row.
    for (int stored = -100; stored <= 100 && scale_non_player_attribute(np, static_cast<std::int8_t>(stored)) < 9; ++stored)
        np.physiotherapy = static_cast<std::int8_t>(stored + 1);
    ASSERT_EQ(scale_non_player_attribute(np, np.physiotherapy), 9);
    np.hidden_18[0] = 17;  // coaching style
    np.hidden_14[0] = 16;  // attacking
    np.hidden_18[1] = 3;   // directness
    np.hidden_31[0] = 15;  // pressing
    np.hidden_28[0] = 14;  // offside trap
    np.hidden_26 = 18;     // man-marking
    np.preferred_formation = 6;
    open_staff_screen(&person(1), 1, 1, 0, 0);
    draw_current();
    EXPECT_FALSE(shows("  Physiotherapy"));
    EXPECT_TRUE(shows("  Coaching Style"));
    EXPECT_TRUE(shows("Technique-based"));
    EXPECT_TRUE(shows("  3-5-2"));
    EXPECT_TRUE(shows("  Prefers an attractive attacking style of play"));
    EXPECT_TRUE(shows("  Other"));
    EXPECT_TRUE(shows("  Likes his players to close down the opposition"));
    EXPECT_TRUE(shows("  Likes to deploy a man-marking system"));
    EXPECT_FALSE(shows("  Likes to play the offside trap"));
    // Eleven attributes and the style word fill six rows: sorted by name, the first column ends with "Judging
    // Player Potential" and the style closes the second, level with it.
    int style_row = -1, last_of_first = -1;
    for (int i = 0; i < page().object_count; ++i) {
        const std::string text = page().object(i).text;
        if (text == "  Coaching Style") style_row = page().object(i).y1;
        if (text == "  Judging Player Potential") last_of_first = page().object(i).y1;
    }
    ASSERT_GE(last_of_first, 0);
    EXPECT_EQ(style_row, last_of_first);
    np.hidden_18[0] = 3, np.hidden_14[0] = 10, np.hidden_18[1] = 10, np.hidden_31[0] = 1, np.hidden_26 = 1;
    draw_current();
    EXPECT_TRUE(shows("Fitness-based"));
    EXPECT_TRUE(shows("  Has no preferred style of play"));
    EXPECT_TRUE(shows("  -"));
}

// A national manager sees the squad items for an eligible player, dimmed while the squad dialog does not exist.
// The squad pop-up of the national side, recording what it was opened for.
struct SQUAD_POP_UP : PERSON_ACTION_SCREENS {
    mutable std::vector<std::array<int, 3>> opened;
    bool has_national_squad_dialog() const override { return true; }
    int open_national_squad_dialog(const STAFF& player, int kind, int add) const override
    {
        opened.push_back({player.id, kind, add});
        return 1;
    }
};

TEST_F(PROFILE_SCREEN, a_national_manager_calls_up_a_player_through_the_squad_pop_up)
{
    // Club 0 is the nation's senior side in this world (the last two clubs are its national sides).
    person(2).national_side = 0;
    person(2).national_job = 5;
    screen_manager().add_manager(0, &person(2));
    const auto call_up = [&] {
        draw_current();
        std::int16_t item = -1;
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text).find("Call Up To Falkirk Squad") != std::string::npos) item = static_cast<std::int16_t>(i);
        return item;
    };
    open_staff_screen(&person(0), 1, 1, 0, 0);
    // Without the pop-up the item is dimmed.
    std::int16_t item = call_up();
    ASSERT_GE(item, 0);
    EXPECT_EQ(page().object(item).action, 0);
    // With it the item opens it for him, the senior squad, to add him.
    SQUAD_POP_UP pop_up;
    SCOPED_SERVICE<PERSON_ACTION_SCREENS> installed{&pop_up};
    item = call_up();
    ASSERT_GE(item, 0);
    EXPECT_EQ(page().object(item).action, 27);
    EXPECT_EQ(handle_staff_screen_event(item), event_result::new_screen);
    ASSERT_EQ(pop_up.opened.size(), 1u);
    EXPECT_EQ(pop_up.opened[0], (std::array<int, 3>{person(0).id, 0, 1}));
    // Without the national job there is no item.
    person(2).national_job = 0;
    draw_current();
    EXPECT_FALSE(shows_part("Call Up To"));
}

TEST_F(PROFILE_SCREEN, a_nickname_is_stored_unless_it_is_the_common_name)
{
    NICKNAMES nicknames;
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> installed{&nicknames};
    screen_manager().player().manager = &person(2);
    person(0).common_name = 0;
    // The pop-up over a fresh profile (the game's loop closes a pop-up; here the screens start again).
    auto open_over_profile = [&](int who) {
        screen_manager().reset();
        screen_manager().set_current_slot(0);
        screen_manager().player().manager = &person(2);
        open_staff_screen(&person(0), 1, 1, 0, 0);
        return open_nickname_dialog(person(who));
    };
    ASSERT_EQ(open_over_profile(0), 1);
    draw_current();
    EXPECT_TRUE(shows("Player Nickname"));
    EXPECT_TRUE(shows("Marquinho"));  // the common name is the text to edit
    // "Ok" with the common name unchanged stores nothing.
    EXPECT_EQ(handle_nickname_dialog_event(object_with(51, 0)), event_result::close_popup);
    EXPECT_EQ(nicknames.stores, 0);
    // A text of its own is stored; "Remove" takes it away.
    ASSERT_EQ(open_over_profile(0), 1);
    draw_current();
    char* buffer = static_cast<char*>(screen_manager().get_var_pointer(1));
    ASSERT_NE(buffer, nullptr);
    std::strcpy(buffer, "Il Mago");
    EXPECT_EQ(handle_nickname_dialog_event(object_with(51, 0)), event_result::close_popup);
    EXPECT_EQ(nicknames.stored, "Il Mago");
    ASSERT_EQ(open_over_profile(0), 1);
    draw_current();
    EXPECT_TRUE(shows("Il Mago"));
    EXPECT_EQ(handle_nickname_dialog_event(object_with(53, 0)), event_result::close_popup);
    EXPECT_EQ(nicknames.removes, 1);
    // An empty field dims "Remove" and "Ok".
    ASSERT_EQ(open_over_profile(1), 1);
    draw_current();
    EXPECT_LT(object_with(51, 0), 0);
    EXPECT_LT(object_with(53, 0), 0);
    EXPECT_GE(object_with(52, 0), 0);
}

TEST_F(PROFILE_SCREEN, profiles_and_pop_ups_opened_and_dropped_free_what_they_own)
{
    // Run under the sanitizer build, a leak of the offer list, the history table or a nickname buffer fails.
    for (int k = 0; k < 1000; ++k) {
        open_staff_screen(&person(k % 3), 1 + k % 5, 1, 0, 0);
        if (k % 50 == 0) {
            draw_current();
            open_nickname_dialog(person(0));
        }
        if (k % 100 == 99) screen_manager().reset();
    }
    draw_current();
    screen_manager().reset();
    SUCCEED();
}

}  // namespace

namespace {

// A person with a written history and no squad to list (the chairman) gets the drop-down with only the history,
// and choosing it opens his history.
TEST_F(PROFILE_SCREEN, a_written_history_is_the_drop_downs_last_line)
{
    static std::int32_t opened = -1;
    SHELL_SCREEN_OPENERS openers;
    openers.person_history_file_exists = [](std::int32_t person) { return person == 1 ? 1 : 0; };
    openers.person_written_history = [](std::int32_t person) {
        opened = person;
        return 1;
    };
    SCOPED_SERVICE<SHELL_SCREEN_OPENERS> installed(&openers);
    open_staff_screen(&person(1), 1, 1, 0, 0);
    draw_current();
    const std::int16_t line = object_with(profile_action::written_history, 0);
    ASSERT_GE(line, 0);
    const std::string text = page().object(line).text;
    EXPECT_EQ(text.substr(text.find_first_not_of(' ')), "History");  // a menu item, indented
    EXPECT_EQ(handle_staff_screen_event(line), event_result::new_screen);
    EXPECT_EQ(opened, 1);
    open_staff_screen(&person(2), 1, 1, 0, 0);
    draw_current();
    EXPECT_LT(object_with(profile_action::written_history, 0), 0);
}

}  // namespace

namespace {

// The squad drop-down offers every team-mate of the squad list, not only the first place's.
TEST_F(PROFILE_SCREEN, the_squad_drop_down_offers_team_mates_beyond_the_first_place)
{
    CLUB& club = database_tables().clubs.records[0];
    // By index: the squad is a packed record's array.
    for (std::size_t place = 0; place < sizeof(club.squad) / sizeof(club.squad[0]); ++place)
        club.squad[place] = no_link;
    club.squad[0] = 0;
    club.squad[7] = 2;
    person(2).club = 0;
    open_staff_screen(&person(0), 1, 1, 0, 0);
    draw_current();
    EXPECT_GE(object_with(profile_action::person, 0), 0);
    EXPECT_GE(object_with(profile_action::person, 2), 0) << "a team-mate at the squad's eighth place";
}

// Two open offers for a player of club 0: slot 5 from another club, slot 9 from the viewer's club 1 (a loan offer in
// state 1, open or closed as the case asks).
struct TWO_OFFERS : TRANSFER_CONTRACT_CALLS {
    int get_player_offers(std::int32_t person, std::int32_t* slots, int room, int) const override
    {
        if (person != 0) return 0;
        const std::int32_t held[2] = {5, 9};
        for (int i = 0; i < 2 && i < room; ++i) slots[i] = held[i];
        return 2;
    }
};
struct OFFER_VIEWS : TRANSFER_RESPONSE_CALLS {
    std::int32_t own_bidder = 1;
    std::uint8_t own_closed = 0;
    bool get_offer(std::int32_t slot, NEWS_OFFER_VIEW* out) const override
    {
        if (slot != 5 && slot != 9) return false;
        *out = NEWS_OFFER_VIEW{};
        out->bidding_club = slot == 5 ? 0 : own_bidder;
        out->state = slot == 5 ? 0 : 1;
        out->type = slot == 9 ? 1 : 0;
        out->closed = slot == 9 ? own_closed : 0;
        return true;
    }
};

}  // namespace

// The Action menu knows the viewer's club's own open offer for the player (which it can withdraw or change), and
// only that one.
TEST_F(PROFILE_SCREEN, the_action_menu_finds_the_viewers_own_open_offer_for_the_player)
{
    seat_viewer_at_club_1();
    TWO_OFFERS offers;
    OFFER_VIEWS views;
    SCOPED_SERVICE<TRANSFER_CONTRACT_CALLS> s1{&offers};
    SCOPED_SERVICE<TRANSFER_RESPONSE_CALLS> s2{&views};
    struct CASE {
        std::int32_t own_bidder;
        std::uint8_t closed;
        std::int32_t found;
    };
    for (const CASE& c : {CASE{1, 0, 9}, CASE{1, 1, -1}, CASE{0, 0, -1}}) {
        SCOPED_TRACE(::testing::Message() << "bidder " << c.own_bidder << " closed " << int{c.closed});
        views.own_bidder = c.own_bidder;
        views.own_closed = c.closed;
        const PROFILE_MENU_FACTS f = profile_parts::gather_menu_facts(person(0), profile_person_kind(person(0)));
        EXPECT_EQ(f.own_offer, c.found);
        bool withdraw = false;
        for (const PROFILE_MENU_ITEM& item : build_profile_action_menu(f))
            if (item.code == 13) withdraw = item.parameter == 9;
        EXPECT_EQ(withdraw, c.found == 9);
        if (c.found == 9) {
            EXPECT_EQ(f.own_offer_state, 1);
            EXPECT_TRUE(f.own_offer_loan);
        }
    }
}

namespace {

// Offers for person 0 (of Falkirk, club 0) as the market would list them on his Transfer tab; the viewer manages
// club 1 (Arsenal).
struct LISTED_OFFERS : TRANSFER_CONTRACT_CALLS {
    std::vector<PROFILE_OFFER> offers;
    int get_player_offers(std::int32_t person, std::int32_t* slots, int room, int) const override
    {
        if (person != 0) return 0;
        const int n = static_cast<int>(offers.size());
        for (int i = 0; i < n && i < room; ++i) slots[i] = i;
        return n;
    }
    bool get_profile_offer(std::int32_t slot, PROFILE_OFFER* out) const override
    {
        if (slot < 0 || slot >= static_cast<std::int32_t>(offers.size())) return false;
        *out = offers[static_cast<std::size_t>(slot)];
        return true;
    }
};
struct FEES : LISTED_OFFERS {
    POTENTIAL_FEES fees;
    bool get_potential_fees(const STAFF&, POTENTIAL_FEES* out) const override
    {
        if (fees.next_sale_percentage < 0 && fees.league_appearances == 0 && fees.caps == 0) return false;
        *out = fees;
        return true;
    }
};
struct INVOLVED : MANAGER_TENURE_CALLS {
    bool involved = true;
    bool is_involved_in_transfer(const STAFF&) const override { return involved; }
};
struct ARRANGED : TRANSFER_SERVICES {
    bool is_transfer_arranged(const STAFF&) const override { return true; }
    bool get_arranged_destination(const STAFF&, std::int32_t& club, std::int32_t& day, std::int32_t& year) const override
    {
        club = 1, day = 180, year = 2002;
        return true;
    }
};
struct SHORT_LIST : SCOUTING_SERVICES {
    bool listed = false;
    int is_on_short_list(const STAFF&, const STAFF*) const override { return listed ? 1 : 0; }
};

// The Offers rows by who bids and what: the viewer's own bid with its amount opens the bid (action 14), a loan or
// free offer without a fee and a bid seen only through the short list open the bidding club; others' bids that
// are not public are not shown. Nobody involved, or nothing to show, reads "  None" (the "no bids" and "no offers"
// forms differ only in their translators' comments).
TEST_F(PROFILE_SCREEN, the_offers_rows_show_what_the_viewer_may_see_of_each_bid)
{
    DATABASE_TABLES& t = database_tables();
    std::strcpy(t.clubs.records[1].short_name, "Arsenal");
    seat_viewer_at_club_1();
    LISTED_OFFERS market;
    INVOLVED tenure;
    SHORT_LIST scouts;
    SCOPED_SERVICE<TRANSFER_CONTRACT_CALLS> s1{&market};
    SCOPED_SERVICE<MANAGER_TENURE_CALLS> s2{&tenure};
    SCOPED_SERVICE<SCOUTING_SERVICES> s3{&scouts};
    constexpr std::int32_t link_club = 2005, change_bid = 14;
    const auto offer = [](std::int32_t club, std::int32_t value, std::uint8_t type, bool exchange, bool disclosed) {
        PROFILE_OFFER o;
        o.bidding_club = club, o.player = 0, o.total_value = value, o.type = type, o.part_exchange = exchange;
        o.disclosed = disclosed;
        return o;
    };
    struct CASE {
        const char* what;
        PROFILE_OFFER offer;
        bool involved, shortlisted;
        const char* row;  // the Offers value; the cell's action and parameter below
        std::int32_t action, parameter;
    } cases[] = {
        {"nobody bids", offer(1, 0, 0, false, false), false, false, "  None", 0, 0},
        {"own bid with a fee", offer(1, 500000, 0, false, false), true, false, "  Arsenal - \xA3" "500000", change_bid, 0},
        {"own bid with part exchange", offer(1, 500000, 0, true, false), true, false, "  Arsenal - \xA3" "500000 part-exchange",
         change_bid, 0},
        {"own loan offer, no fee", offer(1, 0, 1, false, false), true, false, "  Arsenal - loan offer", link_club, 1},
        {"own free transfer, fee 0", offer(1, 0, 0, false, false), true, false, "  Arsenal - free transfer", link_club, 1},
        {"own part exchange alone", offer(1, 0, 0, true, false), true, false, "  Arsenal - part-exchange", change_bid, 0},
        {"another club's public bid", offer(0, 300000, 0, false, true), true, false, "  Falkirk - \xA3" "300000", link_club, 0},
        {"another club's bid, short list", offer(0, 300000, 0, false, false), true, true, "  Falkirk", link_club, 0},
        {"another club's bid unseen", offer(0, 300000, 0, false, false), true, false, "  None", 0, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        market.offers = {c.offer};
        tenure.involved = c.involved;
        scouts.listed = c.shortlisted;
        screen_manager().reset();
        screen_manager().set_current_slot(0);
        screen_manager().add_manager(0, &person(2));
        open_staff_screen(&person(0), 4, 1, 0, 0);
        draw_current();
        // The value cell beside "  Offers" (the next object after the label).
        std::int16_t found = -1;
        for (int i = 0; i + 1 < page().object_count; ++i)
            if (std::string(page().object(i).text) == "  Offers") found = static_cast<std::int16_t>(i + 1);
        ASSERT_GE(found, 0);
        const std::string value = page().object(found).text;
        EXPECT_EQ(value.substr(0, std::strlen(c.row)), c.row);
        if (c.action) {
            EXPECT_EQ(page().object(found).action, c.action);
            EXPECT_EQ(page().object(found).parameter, c.parameter);
        }
    }
    // An agreed move names where he goes, and when; the offers are not listed then.
    ARRANGED arranged;
    SCOPED_SERVICE<TRANSFER_SERVICES> s4{&arranged};
    market.offers = {offer(0, 300000, 0, false, true)};
    tenure.involved = true;
    open_staff_screen(&person(0), 4, 1, 0, 0);
    draw_current();
    EXPECT_TRUE(shows_part("  Arsenal - transfer arranged for "));
    EXPECT_FALSE(shows_part("  Falkirk - "));
}

// The Potential Fees rows: only the fees he has, each in its form for one or more appearances.
TEST_F(PROFILE_SCREEN, potential_fees_show_only_the_fees_he_has)
{
    FEES market;
    SCOPED_SERVICE<TRANSFER_CONTRACT_CALLS> installed{&market};
    const auto tab = [] {
        screen_manager().reset();
        screen_manager().set_current_slot(0);
        open_staff_screen(&person(0), 4, 1, 0, 0);
        draw_current();
    };
    tab();
    EXPECT_FALSE(shows("  Potential Fees"));
    market.fees.next_sale_percentage = 25;
    market.fees.league_appearances = 20, market.fees.league_money = 100000, market.fees.league_so_far = 10;
    tab();
    EXPECT_TRUE(shows("  Potential Fees"));
    EXPECT_TRUE(shows("  25% of next transfer fee"));
    EXPECT_TRUE(shows("  \xA3" "100000 after 20 league appearances (10 so far)"));
    EXPECT_FALSE(shows_part("international"));
    market.fees = POTENTIAL_FEES{};
    market.fees.caps = 1, market.fees.cap_money = 50000;
    tab();
    EXPECT_TRUE(shows("  \xA3" "50000 after first international cap"));
    EXPECT_FALSE(shows_part("of next transfer fee"));
}

struct SCOUTS : SCOUTING_SERVICES {
    int availability = 0;
    mutable int listed = 0, requested = 0;
    int can_scout_player(const STAFF&, const CLUB*) const override { return availability; }
    int add_to_short_list(const STAFF&, const STAFF*) const override { return ++listed; }
    int add_scout_report_request(const STAFF&, const CLUB*) const override { return ++requested; }
};

struct MESSAGES : SCREEN_SHELL_SERVICES {
    mutable std::string text;
    mutable std::int32_t state = -1;
    int create_message_screen(const char*, const char*, const char* body, std::int32_t, std::int16_t, std::int16_t,
                              std::int32_t return_state) const override
    {
        text = body, state = return_state;
        return 1;
    }
};

// "Scout Player" by what the scouts can do: the question now or for later ("Yes" asks for the report), or the
// refusal; he joins the short list every time.
TEST_F(PROFILE_SCREEN, scout_player_asks_or_refuses_and_always_short_lists)
{
    person(2).club = 1;
    database_tables().clubs.records[1].manager = 2;
    SCOUTS scouts;
    MESSAGES messages;
    SCOPED_SERVICE<SCOUTING_SERVICES> installed{&scouts};
    SCOPED_SERVICE<SCREEN_SHELL_SERVICES> shell{&messages};
    struct CASE {
        int availability;
        const char* shown;
    } cases[] = {{0, "Have Marco Vellani assessed by your scouts ?"},
                 {1, "Have Marco Vellani watched when your scouts become available ?"},
                 {2, "There are currently no scouts available to assess this player."},
                 {3, "You are already scouting this player."},
                 {4, "Your club does not have the resources available at present to have this player assessed."}};
    int listed = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.availability);
        scouts.availability = c.availability;
        screen_manager().reset();
        screen_manager().set_current_slot(0);
        screen_manager().add_manager(0, &person(2));
        open_staff_screen(&person(0), 1, 1, 0, 0);
        draw_current();
        const std::int16_t item = object_with(41, 0);
        ASSERT_GE(item, 0);
        EXPECT_EQ(handle_staff_screen_event(item), event_result::new_screen);
        EXPECT_EQ(scouts.listed, ++listed);
        if (c.availability > 1) {
            EXPECT_EQ(messages.text, c.shown);
            EXPECT_EQ(messages.state, 66);
            continue;
        }
        draw_current();
        EXPECT_TRUE(shows_part(c.shown));
        {
            EXPECT_EQ(handle_scout_assessment_event(object_with(55, 0)), event_result::close_popup);
            EXPECT_EQ(scouts.requested, c.availability + 1);
        }
    }
}

struct SIDES : PERSON_ACTION_SCREENS {
    int assignment = 2;
    int room = 1;
    mutable int switches = 0;
    int get_team_assignment(const STAFF&, const CLUB&) const override { return assignment; }
    int switch_team_assignment(const STAFF&, const CLUB&, std::int32_t* full) const override
    {
        ++switches;
        *full = room ? -1 : 1;
        return room;
    }
};

// The team assignment item moves him between the viewer's sides; a full squad names its club.
TEST_F(PROFILE_SCREEN, the_team_assignment_item_moves_him_or_names_the_full_squad)
{
    std::strcpy(database_tables().clubs.records[1].short_name, "Arsenal");
    seat_viewer_at_club_1();
    SIDES sides;
    MESSAGES messages;
    SCOPED_SERVICE<PERSON_ACTION_SCREENS> installed{&sides};
    SCOPED_SERVICE<SCREEN_SHELL_SERVICES> shell{&messages};
    open_staff_screen(&person(0), 1, 1, 0, 0);
    draw_current();
    EXPECT_TRUE(shows_part("Relegate To Reserves"));
    const std::int16_t item = object_with(3, 0);
    ASSERT_GE(item, 0);
    EXPECT_EQ(handle_staff_screen_event(item), event_result::rebuild);
    sides.room = 0;
    EXPECT_EQ(handle_staff_screen_event(item), event_result::new_screen);
    EXPECT_EQ(messages.text, "There is no space in the Arsenal squad for this player.");
    EXPECT_EQ(messages.state, 39);
    EXPECT_EQ(sides.switches, 2);
    // Without an assignment at the viewer's club there is no item.
    sides.assignment = 0;
    draw_current();
    EXPECT_LT(object_with(3, 0), 0);
}

}  // namespace
