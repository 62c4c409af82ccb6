// The club screen as the running game wires it: the ten tabs and the squad view for the human manager's own
// club, a computer club and a national side, drawn for the manager at the screen.
#include <cstring>
#include <string>
#include <vector>

#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "code/database/national_sides.h"
#include "code/info/screens/club_screen.h"
#include "code/shell/human_seats.h"
#include "code/shell/human_setup.h"
#include "code/shell/screens/manager_screens.h"
#include "tests/shell/saved_game_fixture.h"
#include "tests/support/recording_reports.h"

namespace {

using namespace shell_test;

// A tab of the page: its label and whether it acts (a dimmed tab carries no action).
struct TAB {
    std::string label;
    bool live;
    bool operator==(const TAB&) const = default;
};

class CLUB_SCREEN_PAGES : public ENGLAND_GAME {
protected:
    CLUB_SCREEN_PAGES()
    {
        screen_manager().reset();
        screen_manager().set_current_slot(0);
    }
    ~CLUB_SCREEN_PAGES() override
    {
        screen_manager().reset();
        reset_setup_state();
    }
    static const DISPLAY& page() { return screen_manager().local_display(); }
    static void draw()
    {
        SCREEN_MANAGER& screens = screen_manager();
        screens.local_display().clear(1);
        screens.set_current_slot(0);
        screens.player().current->draw();
    }
    // The ten tabs: the objects of the two strips across the page, at 80-115 and 510-545.
    static std::vector<TAB> tabs()
    {
        std::vector<TAB> found;
        for (int i = 0; i < page().object_count; ++i) {
            const GUIO& o = page().object(i);
            if (!page().valid_area(o.area)) continue;
            const AREA& a = page().area(o.area);
            if (a.x1 == 100 && a.x2 == 790 && ((a.y1 == 80 && a.y2 == 115) || (a.y1 == 510 && a.y2 == 545)))
                found.push_back({o.text, o.action != 0});
        }
        return found;
    }
    static int objects_with(std::int32_t action)
    {
        int count = 0;
        for (int i = 0; i < page().object_count; ++i) count += page().object(i).action == action ? 1 : 0;
        return count;
    }
    static bool shows(const char* text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (std::strstr(page().object(i).text, text)) return true;
        return false;
    }
};

TEST_F(CLUB_SCREEN_PAGES, own_computer_and_national_sides_show_their_tabs_and_only_the_own_club_its_team_sheet)
{
    start_new_game();
    test_support::RECORDING_REPORTS reports;
    DATABASE_TABLES& t = database_tables();
    CLUB* own = nullptr;
    CLUB* computer = nullptr;
    for (CLUB& c : t.clubs.counted()) {
        if (std::int32_t{c.nation} != ENGLAND || is_national_team(&c) || !club_is_in_playable_league(&c)) continue;
        if (!own) own = &c;
        else if (!computer && std::int32_t{c.division} != std::int32_t{own->division}) computer = &c;
    }
    ASSERT_NE(own, nullptr);
    ASSERT_NE(computer, nullptr);
    CLUB* national = get_national_team(t.nations.get(ENGLAND));
    ASSERT_NE(national, nullptr);
    SCREEN_MANAGER& screens = screen_manager();
    create_manager_status_screen();
    add_human_manager();
    STAFF* manager = screens.player().manager;
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(appoint_human_manager(manager, own), 1);
    manager->kind = 1;

    const auto division_label = [&](const CLUB& club) {
        const CLUB_COMP* comp = t.comps.get(club.division);
        return std::string(std::strlen(comp->short_name) > 20 ? comp->abbreviation : comp->short_name);
    };
    // Until their screens exist, Transfers, Finances & Info (General Info), Tactics, Training, Last Match and
    // History are dimmed; a side without a league shows "Division", dimmed.
    struct CASE {
        CLUB* club;
        std::vector<TAB> tabs;
        bool team_sheet;
    };
    const CASE cases[] = {
        {own,
         {{"Squad", true}, {"Transfers", false}, {"Next Match", true}, {"Fixtures", true}, {"Finances & Info", false},
          {"Tactics", false}, {"Training", false}, {"Last Match", false}, {division_label(*own), true}, {"History", false}},
         true},
        {computer,
         {{"Squad", true}, {"Transfers", false}, {"Next Match", true}, {"Fixtures", true}, {"General Info", false},
          {"Tactics", false}, {"Training", false}, {"Last Match", false}, {division_label(*computer), true}, {"History", false}},
         false},
        {national,
         {{"Squad", true}, {"Transfers", false}, {"Next Match", true}, {"Fixtures", true}, {"General Info", false},
          {"Tactics", false}, {"Training", false}, {"Last Match", false}, {"Division", false}, {"History", false}},
         false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.club->name);
        open_club_screen(c.club, 0, 0, 0, 0);
        draw();
        EXPECT_EQ(tabs(), c.tabs);
        EXPECT_TRUE(shows(c.club->name));
        // The own club's squad view: the twenty team-sheet boxes, Clear Squad and the Penalty Takers view.
        EXPECT_EQ(objects_with(10) >= 20, c.team_sheet) << "team-sheet boxes";
        EXPECT_EQ(shows("Clear Squad"), c.team_sheet);
        EXPECT_EQ(shows("Penalty Takers"), c.team_sheet);
        screens.close_all_screens();
    }
    EXPECT_TRUE(reports.boxes().empty());
}

}  // namespace
