// Choosing the screens' background pictures, as every screen a player opens does, leaves the game's results
// as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/os.h"
#include "code/comp/comp_util.h"
#include "code/shell/main_loop.h"
#include "code/shell/screen_backgrounds.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

class BACKGROUND_GAME : public shell_test::ENGLAND_GAME {
protected:
    // The summary line (with the checksum of a save) after the days, with or without the backgrounds of
    // every club's and every competition's screen chosen each day.
    std::string play(int days, bool look_at_screens)
    {
        start_new_game();
        SCREEN_BACKGROUNDS& backgrounds = screen_backgrounds();
        backgrounds.setup_background_system();
        backgrounds.enable_background_pictures(1);
        const DATABASE_TABLES& t = database_tables();
        for (int day = 0; day < days; ++day) {
            run_game_days(1);
            if (!look_at_screens) continue;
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
    const std::string unseen = play(20, false);
    const std::string seen = play(20, true);
    set_folder_override("ZEV_PICTURES", nullptr);
    EXPECT_EQ(seen, unseen);
}

}  // namespace
