// Choosing the screens' background pictures, as every screen a player opens does, leaves the game's results
// as they were: whether the setters are called directly, or the competition and club screens are opened and
// drawn (their squad lists read each player's fitness without bringing his record up to date).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/os.h"
#include "code/comp/comp_util.h"
#include "code/database/names/person_names.h"
#include "code/database/records/club_squad.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"
#include "code/shell/main_loop.h"
#include "code/shell/screen_backgrounds.h"
#include "code/shell/shell_screen_table.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

class BACKGROUND_GAME : public shell_test::ENGLAND_GAME {
protected:
    // How the screens are looked at each day: not at all, by choosing the background of every club's and
    // every competition's screen, or by opening the competition and club screens.
    enum class LOOK { not_at_all, setters, screens };

    // Opens a screen through the game's own opener and draws its page, as the screen manager does.
    static void open_and_draw(bool opened)
    {
        ASSERT_TRUE(opened);
        SCREEN_MANAGER& sm = screen_manager();
        DISPLAY& page = sm.local_display();
        page.clear(1);
        if (sm.player().current != nullptr) sm.player().current->draw();
        page.draw();
        EXPECT_STRNE(page.background_name, "") << "a page drawn on what the last one left behind";
    }

    // Opens every English competition's and club's screen.
    static void open_english_screens()
    {
        const DATABASE_TABLES& t = database_tables();
        const NATION* england = nullptr;
        for (const NATION& nation : t.nations.counted())
            if (std::string(nation.short_name) == "England") england = &nation;
        ASSERT_NE(england, nullptr);
        const SHELL_SCREEN_OPENERS& openers = shell_screen_table();
        for (const CLUB_COMP& comp : t.comps.counted())
            if (t.nations.get(comp.nation) == england) open_and_draw(openers.competition(comp.id, -2, -2) == 1);
        for (const CLUB& club : t.clubs.counted())
            if (t.nations.get(club.nation) == england) open_and_draw(openers.club(club.id, 0) == 1);
        screen_manager().reset();
    }

    // The summary line (with the checksum of a save) after the days.
    std::string play(int days, LOOK look)
    {
        start_new_game();
        SCREEN_BACKGROUNDS& backgrounds = screen_backgrounds();
        backgrounds.setup_background_system();
        backgrounds.enable_background_pictures(1);
        const DATABASE_TABLES& t = database_tables();
        for (int day = 0; day < days; ++day) {
            run_game_days(1);
            if (look == LOOK::screens) open_english_screens();
            if (look != LOOK::setters) continue;
            for (const CLUB& club : t.clubs.counted()) backgrounds.set_club_background(&club, 0, 0);
            for (const CLUB_COMP& comp : t.comps.counted()) backgrounds.set_comp_background(&comp, day % 2, 0);
            backgrounds.set_default_background();
        }
        std::string line = game_summary_line();
        backgrounds.stop_background_system();
        clean_up_game(0);
        reset_everything();
        install_game_services();
        return line;
    }
};

TEST_F(BACKGROUND_GAME, a_game_whose_screens_are_looked_at_every_day_ends_as_one_whose_are_not)
{
    test_support::TEMP_FOLDER pictures;
    for (const char* name : {"a.rgn", "b.rgn", "c.rgn"}) std::ofstream(pictures.path() / name) << "picture";
    std::ofstream(pictures.path() / "pics.cfg")
        << "[clubs]\nArsenal: a.rgn, b.rgn, {c.rgn}\n[comps]\nEnglish Premier Division: a.rgn\n[nations]\nEngland: a.rgn, c.rgn\n";
    set_folder_override("ZEV_PICTURES", pictures.path().string().c_str());
    const std::string unseen = play(20, LOOK::not_at_all);
    const std::string seen = play(20, LOOK::setters);
    EXPECT_EQ(seen, unseen);

    platform::force_backend(platform::BACKEND::headless);
    platform::reset_headless();
    set_font_folder(TACTIVO_GAME_DATA);
    ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
    screen_manager().reset();
    const std::string opened = play(20, LOOK::screens);
    screen_manager().reset();
    close_graphics();
    set_font_folder("");
    set_folder_override("ZEV_PICTURES", nullptr);
    EXPECT_EQ(opened, unseen);
}

// A short club's squad is listed with generated fillers for the viewer: shown, but never picked, dropped on or
// opened, and never put into the squad, so a save after the look is byte for byte the save without it.
TEST_F(BACKGROUND_GAME, a_short_squads_fillers_are_shown_but_stay_out_of_the_squad_and_the_save)
{
    start_new_game();
    run_game_days(1);
    const std::string unseen = game_summary_line();
    clean_up_game(0);
    reset_everything();
    install_game_services();

    start_new_game();
    run_game_days(1);
    DATABASE_TABLES& t = database_tables();
    // The first English club whose listing gets fillers.
    CLUB* club = nullptr;
    std::int32_t places[50];
    for (CLUB& c : t.clubs.counted()) {
        const NATION* nation = t.nations.get(c.nation);
        if (!nation || std::string(nation->short_name) != "England") continue;
        if (!service<VIRTUAL_STAFF_CALLS>().prepare_club_view(c, places)) continue;
        if (std::any_of(std::begin(places), std::end(places), [&t](std::int32_t id) { return id >= t.staff.count; })) {
            club = &c;
            break;
        }
    }
    ASSERT_NE(club, nullptr) << "no English club is short";
    std::int32_t squad[50];
    for (int at = 0; at < squad_places; ++at) squad[at] = club->squad[at];

    // A manager of the club at the screen, so that its rows carry the pick buttons and team-sheet boxes.
    STAFF& viewer = t.staff[t.staff.count - 1];
    const RECORD_LINK viewer_club = viewer.club;
    viewer.club = club->id;
    platform::force_backend(platform::BACKEND::headless);
    platform::reset_headless();
    set_font_folder(TACTIVO_GAME_DATA);
    ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
    screen_manager().reset();
    screen_manager().player().manager = &viewer;
    open_and_draw(shell_screen_table().club(club->id, 0) == 1);

    const DISPLAY& page = screen_manager().local_display();
    int fillers_shown = 0, picks = 0;
    for (std::int32_t id : places) {
        if (id < t.staff.count) continue;
        char name[200] = {};
        get_staff_name(t.staff.get(id), name, sizeof name, 4);
        for (int i = 0; i < page.object_count; ++i)
            if (std::string(page.object(i).text).find(name) != std::string::npos) {
                ++fillers_shown;
                break;
            }
    }
    for (int i = 0; i < page.object_count; ++i) {
        const GUIO& o = page.object(i);
        if (!(o.type & (guio_type::clickable | guio_type::draggable)) || o.action == 0) continue;
        EXPECT_FALSE(o.parameter >= t.staff.count && o.parameter < t.staff.count + 1325)
            << "a filler's object, action " << o.action << " '" << o.text << "'";
        if (o.action == 11) {
            EXPECT_GE(squad_place_of(*club, o.parameter), 0) << o.parameter;
            ++picks;
        }
    }
    EXPECT_GT(fillers_shown, 0);
    EXPECT_GT(picks, 0) << "the rows carry no pick buttons";
    for (int at = 0; at < squad_places; ++at) EXPECT_EQ(+club->squad[at], squad[at]) << at;

    screen_manager().player().manager = nullptr;
    screen_manager().reset();
    close_graphics();
    set_font_folder("");
    viewer.club = viewer_club;
    EXPECT_EQ(game_summary_line(), unseen);
}

}  // namespace
