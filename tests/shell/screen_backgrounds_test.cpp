// The current screen's background chosen by the object a screen is about, its related objects or chance.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/display/screen_manager.h"
#include "base/os.h"
#include "base/random.h"
#include "code/shell/screen_backgrounds.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;

// Checks which picture becomes the current screen's background when a setter is given an object, a
// section or nothing. The fixture links a few database records into known chains, opens one screen
// and points the picture folder at a temporary one. A test then writes a pics.cfg there, calls a
// setter and reads the result back from the screen manager. The database, screen manager and
// background system are shared objects that outlive a test, so SetUp fills them and TearDown
// clears them. A test must also reopen the background between choices, because a picture already
// set is kept.
EVENT_RESULT no_event(std::int16_t) { return {}; }
void no_draw() {}
char manager_storage;

class SCREEN_BACKGROUNDS_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        DATABASE_TABLES& t = database_tables();
        t.database_language = 0;  // the records hold English: they are their own English names
        // These links are the steps the fallback cases walk. Nation 0 leads to stadium 3, club 1
        // to stadium 5 and then competition 0, and stadium 9 through city 1 to Scotland. Changing
        // a number here means changing the names in the pics.cfg texts below.
        t.nations[0].national_stadium = 3;
        t.clubs[1].second_stadium = 5;
        t.clubs[1].division = 0;
        t.stadiums[9].city = 1;
        test_support::allocate_with_ids(t.comp_history, 2);
        // The older season comes first, so the latest holder has to be found by year: club 2 from
        // 2000, not club 7 from 1999.
        t.comp_history[0].comp = 0, t.comp_history[0].year = 1999, t.comp_history[0].winners = 7;
        t.comp_history[1].comp = 0, t.comp_history[1].year = 2000, t.comp_history[1].winners = 2;
        test_support::allocate_with_ids(t.staff_comps, 1);
        test_support::set_text(t.staff_comps[0].name, "Golden Boot");
        t.staff_comps[0].nation = 1;
        test_support::allocate_with_ids(t.first_names, 1);
        test_support::set_text(t.first_names[0].text, "Bobby");
        t.staff[0].first_name = 0;
        t.staff[0].second_name = no_link;
        // The month counts from 0 here but from 1 in pics.cfg, so 11, 3, 1937 is matched by the
        // entry "Bobby * 11/4/1937".
        t.staff[0].date_of_birth = DATE::DATE_from_dmy(11, 3, 1937);
        t.staff[0].club = 0;
        t.staff[0].nation = 0;

        screen_manager().reset();
        // Only the address serves, as a distinct non-null manager. One char lies behind it, so
        // nothing may read a STAFF through this pointer.
        screen_manager().add_manager(0, reinterpret_cast<STAFF*>(&manager_storage));
        // The setters work on the current screen, so one must be open. A failed ASSERT in SetUp
        // also keeps the test body from running.
        ASSERT_EQ(screen_manager().open_screen(no_draw, no_event, 0), 1);
        set_folder_override("ZEV_PICTURES", folder.path().string().c_str());
        backgrounds().enable_background_pictures(1);
    }
    void TearDown() override
    {
        backgrounds().stop_background_system();
        // One test switches pictures off, and the switch would otherwise carry over into the next
        // test.
        backgrounds().enable_background_pictures(1);
        set_folder_override("ZEV_PICTURES", nullptr);
        screen_manager().reset();
        database_tables().reset();
    }
    static SCREEN_BACKGROUNDS& backgrounds() { return screen_backgrounds(); }
    // Writes pics.cfg and an empty file for every picture it names, and reads it.
    void use_pics_cfg(const std::string& text, const std::vector<std::string>& pictures)
    {
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete on disk before the setup reads them. Opening also truncates, so a second call
        // in one test replaces the earlier pics.cfg.
        for (const std::string& p : pictures) std::ofstream(folder.path() / p) << "picture";
        std::ofstream(folder.path() / "pics.cfg") << text;
        backgrounds().setup_background_system();
    }
    // Returned as std::string so that EXPECT_EQ compares the text, not addresses.
    static std::string background() { return screen_manager().get_background(); }
    static std::string full(const char* picture) { return get_data_path("ZEV_PICTURES", picture); }

    test_support::TEMP_FOLDER folder;
    test_support::RECORDING_REPORTS reports;
};

// Const access, so a test body cannot change a record by accident through this shorthand.
const DATABASE_TABLES& t() { return database_tables(); }

TEST_F(SCREEN_BACKGROUNDS_TEST, each_object_falls_back_along_its_chain_of_related_objects)
{
    // The last argument 0 lets the setter move on to related objects; with 1 it would accept only
    // the object's own picture.
    const auto nation = [](int braced) { return screen_backgrounds().set_nation_background(&t().nations[0], braced, 0); };
    const auto club = [](int braced) { return screen_backgrounds().set_club_background(&t().clubs[1], braced, 0); };
    const auto comp = [](int braced) { return screen_backgrounds().set_comp_background(&t().comps[0], braced, 0); };
    const auto award = [](int braced) { return screen_backgrounds().set_award_background(&t().staff_comps[0], braced, 0); };
    const auto stadium = [](int braced) { return screen_backgrounds().set_stadium_background(&t().stadiums[9], braced, 0); };
    const auto person = [](int braced) { return screen_backgrounds().set_staff_background(&t().staff[0], braced, 0); };
    struct CASE {
        const char* name;
        std::function<int(int)> setter;
        const char* pics_cfg;
    };
    // Each text gives want.rgn to the step under test and, where a later or wrong candidate
    // exists, other.rgn to that one. For the second stadium of club 1, the club and its home
    // stadium have no entry, stadium 5 has want.rgn and the division has other.rgn, so a wrong
    // order shows up as other.rgn.
    const CASE cases[] = {
        {"nation: its own", nation, "[nations]\nEngland: want.rgn\n[clubs]\nEngland national side 24: other.rgn\n"},
        {"nation: its national side", nation, "[clubs]\nEngland national side 24: want.rgn\n[stadiums]\nEngland club 3: other.rgn\n"},
        {"nation: its national stadium", nation, "[stadiums]\nEngland club 3: want.rgn\n"},
        {"club: its own", club, "[clubs]\nEngland club 1: want.rgn\n[stadiums]\nEngland club 1: other.rgn\n"},
        {"club: its home stadium", club, "[stadiums]\nEngland club 1: want.rgn\nEngland club 5: other.rgn\n"},
        {"club: its second stadium", club, "[stadiums]\nEngland club 5: want.rgn\n[comps]\nEnglish Premier Division: other.rgn\n"},
        {"club: its division", club, "[comps]\nEnglish Premier Division: want.rgn\n[nations]\nEngland: other.rgn\n"},
        {"club: its nation", club, "[nations]\nEngland: want.rgn\n"},
        {"competition: its own", comp, "[comps]\nEnglish Premier Division: want.rgn\n[clubs]\nEngland club 2: other.rgn\n"},
        {"competition: its latest holder", comp, "[clubs]\nEngland club 7: other.rgn\nEngland club 2: want.rgn\n[nations]\nEngland: other.rgn\n"},
        {"competition: its nation", comp, "[nations]\nEngland: want.rgn\n"},
        {"award: its own", award, "[awards]\nGolden Boot: want.rgn\n[nations]\nScotland: other.rgn\n"},
        {"award: its nation", award, "[nations]\nScotland: want.rgn\n"},
        {"stadium: its own", stadium, "[stadiums]\nScotland club 9: want.rgn\n[nations]\nScotland: other.rgn\n"},
        {"stadium: its city's nation", stadium, "[nations]\nScotland: want.rgn\n"},
        {"person: his own, by name and birthday", person, "[staff]\nBobby * 11/4/1937: want.rgn\n[clubs]\nEngland club 0: other.rgn\n"},
        {"person: his club", person, "[clubs]\nEngland club 0: want.rgn\n[nations]\nEngland: other.rgn\n"},
        {"person: his nation", person, "[nations]\nEngland: want.rgn\n"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        use_pics_cfg(c.pics_cfg, {"want.rgn", "other.rgn"});
        // Without this the want.rgn of the previous case would still be set, and the setter would
        // keep it and return 0.
        screen_manager().set_background("\\");
        EXPECT_EQ(c.setter(0), 1);
        EXPECT_EQ(background(), full("want.rgn"));
    }
    EXPECT_EQ(std::int32_t{t().comp_history[0].winners}, 7) << "the history table is read, never reordered";
}

TEST_F(SCREEN_BACKGROUNDS_TEST, a_braced_choice_takes_braced_pictures_along_the_chain)
{
    // Club 1 has only a plain picture. Asked for a braced one, the search passes over c.rgn and
    // reaches the nation's {braced.rgn}; asked for a plain one, it stops at the club.
    use_pics_cfg("[nations]\nEngland: n.rgn, {braced.rgn}\n[clubs]\nEngland club 1: c.rgn\n", {"n.rgn", "braced.rgn", "c.rgn"});
    EXPECT_EQ(backgrounds().set_club_background(&t().clubs[1], 1, 0), 1);
    EXPECT_EQ(background(), full("braced.rgn")) << "the club has no braced picture, its nation has";
    screen_manager().set_background("\\");
    EXPECT_EQ(backgrounds().set_club_background(&t().clubs[1], 0, 0), 1);
    EXPECT_EQ(background(), full("c.rgn"));
}

TEST_F(SCREEN_BACKGROUNDS_TEST, the_rules_every_setter_keeps)
{
    use_pics_cfg("[nations]\nEngland: england.rgn\n[training]\nPitch: pitch.rgn\n", {"england.rgn", "pitch.rgn"});
    SCREEN_BACKGROUNDS& b = backgrounds();
    const CLUB* club = &t().clubs[1];

    // A chosen picture and the plain ":" both count as already decided: the setters return 0 and
    // even the default leaves them alone.
    for (const char* kept : {"chosen.rgn", ":"}) {
        SCOPED_TRACE(kept);
        screen_manager().set_background(kept);
        EXPECT_EQ(b.set_club_background(club, 0, 0), 0);
        EXPECT_EQ(b.set_section_background(6, 0), 0);
        b.set_default_background();
        EXPECT_EQ(background(), kept);
    }

    screen_manager().set_background("\\");
    // Club 1 has no entry of its own here, so an exact request returns 0 and leaves the background
    // as it was.
    EXPECT_EQ(b.set_club_background(club, 0, 1), 0) << "exact only: the nation's picture is not taken";
    EXPECT_EQ(b.set_club_background(nullptr, 0, 1), 0);
    EXPECT_EQ(b.set_section_background(7, 1), 0);
    EXPECT_EQ(background(), "\\");

    EXPECT_EQ(b.set_section_background(6, 1), 1);
    EXPECT_EQ(background(), full("pitch.rgn"));
    screen_manager().set_background("");
    EXPECT_EQ(b.set_club_background(nullptr, 0, 0), 1) << "no club has a picture: the default";
    EXPECT_EQ(background(), full("england.rgn"));
    screen_manager().set_background("");
    // Section 7 has no picture, so a request that is not exact ends at the default. England's is
    // the only nation picture, which makes that choice predictable.
    EXPECT_EQ(b.set_section_background(7, 0), 1);
    EXPECT_EQ(background(), full("england.rgn"));

    b.enable_background_pictures(0);
    EXPECT_EQ(screen_manager().backgrounds_off, 1);
    // With pictures off each setter must write ":" whatever its arguments, null objects and exact
    // requests included. The last two return nothing, so their wrappers supply the 1 and only the
    // background check tests them.
    const std::vector<std::function<int()>> setters = {
        [&] { return b.set_nation_background(&t().nations[0], 0, 1); },
        [&] { return b.set_club_background(club, 0, 1); },
        [&] { return b.set_comp_background(nullptr, 0, 0); },
        [&] { return b.set_award_background(nullptr, 1, 0); },
        [&] { return b.set_stadium_background(&t().stadiums[0], 0, 1); },
        [&] { return b.set_staff_background(&t().staff[0], 0, 0); },
        [&] { return b.set_section_background(6, 1); },
        [&] { b.set_default_background(); return 1; },
        [&] { b.set_background_picture("chosen.rgn"); return 1; },
    };
    for (std::size_t i = 0; i < setters.size(); ++i) {
        // Reset each time, so a ":" left by the previous setter cannot pass for this one's work.
        screen_manager().set_background("\\");
        EXPECT_EQ(setters[i](), 1) << i;
        EXPECT_EQ(background(), ":") << i;
    }
    b.set_background_picture(nullptr);
    EXPECT_EQ(background(), "") << "no picture of its own: the page under it shows";
}

TEST_F(SCREEN_BACKGROUNDS_TEST, without_pictures_the_default_is_plain_and_choices_leave_the_game_alone)
{
    SCREEN_BACKGROUNDS& b = backgrounds();
    b.setup_background_system();  // no pics.cfg
    b.set_default_background();
    EXPECT_EQ(background(), ":");

    use_pics_cfg("[nations]\nEngland: a.rgn, b.rgn\nScotland: c.rgn\n[clubs]\nEngland club 1: d.rgn\n",
                 {"a.rgn", "b.rgn", "c.rgn", "d.rgn"});
    // Choosing among several pictures must not draw from the game's random numbers, or looking at
    // screens would change how a seeded game runs on. After 100 rounds of three choices the
    // generator's state must be just what it was.
    seed_random_numbers(77);
    const RANDOM_STATE before = get_random_state();
    for (int i = 0; i < 100; ++i) {
        screen_manager().set_background("\\");
        b.set_default_background();
        screen_manager().set_background("\\");
        b.set_nation_background(nullptr, 0, 0);
        EXPECT_NE(b.pick_nation_picture(nullptr, 0), nullptr);
    }
    const RANDOM_STATE after = get_random_state();
    EXPECT_EQ(after.cursor, before.cursor);
    EXPECT_EQ(after.offset, before.offset);
    EXPECT_EQ(after.run_time_state, before.run_time_state);
}

TEST_F(SCREEN_BACKGROUNDS_TEST, verifying_names_every_entry_that_matches_nothing)
{
    // Only "Engerland" may be reported: England and Bobby match records, and the entry under the
    // unknown heading [kq] raises no error.
    use_pics_cfg("[nations]\nEngland: a.rgn\nEngerland: a.rgn\n[staff]\nBobby * 11/4/1937: a.rgn\n[kq]\nAnything: a.rgn\n",
                 {"a.rgn"});
    backgrounds().verify_background_config();
    // ASSERT, not EXPECT, because the next line indexes the first box.
    ASSERT_EQ(reports.error_count(), 1u) << reports.boxes()[0].text;
    EXPECT_EQ(reports.boxes()[0].text, "verify_background_config() : nations \"Engerland\" not found");
}

}  // namespace
