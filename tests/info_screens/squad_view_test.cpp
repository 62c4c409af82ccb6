// The Squad view's choices (view, sort and filter bits), its team-sheet strip, its row count and the club
// screen's leading players and saved settings.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "code/database/records/database_tables.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/squad_view_layout.h"
#include "code/services/fixtures.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

TEST(SQUAD_VIEW, ViewChoicesReplaceTheirGroup)
{
    struct CASE {
        std::int32_t view, choice, result;
    };
    const CASE cases[] = {
        {0x41, 0x2, 0x42},          // another kind keeps the group
        {0x41, 0x1000, 0x1040},
        {0x1040, 0x4, 0x44},
        {0x41, 0x200, 0x201},       // another group keeps the kind
        {0x41, 0x41 & 0x1, 0x41},   // the kind in force changes nothing
        {0x41, 0x800, 0x841},       // penalty takers on
        {0x841, 0x800, 0x41},       // and off
        {0x841, 0x2, 0x842},
    };
    for (const CASE& c : cases) EXPECT_EQ(apply_view_choice(c.view, c.choice), c.result) << std::hex << c.view << " " << c.choice;
    EXPECT_EQ(attribute_group(0x1), 0x40);
    EXPECT_EQ(attribute_group(0x210), 0x200);
}

TEST(SQUAD_VIEW, FilterChoicesAreRadioGroups)
{
    struct CASE {
        std::int32_t filter, choice, result;
    };
    const CASE cases[] = {
        {0x154A21, 0x4, 0x154A24},     // defenders replace all positions
        {0x154A21, 0x40, 0x154A41},    // left sided replaces all sides
        {0x154A21, 0x1000, 0x155221},  // available only replaces all
        {0x155221, 0x800, 0x154A21},   // and back
        {0x154A21, 0x400, 0x154C21},   // include reserves
        {0x154A21, 0x8000, 0x158A21},  // registered only replaces the whole squad
        {0x154A21, 0x1, 0x154A21},     // a set bit changes nothing
        {0x154A21, 0, 0x154A21},
    };
    for (const CASE& c : cases) EXPECT_EQ(apply_filter_choice(c.filter, c.choice), c.result) << std::hex << c.choice;
    // Toggles are offered only where they apply.
    EXPECT_EQ(filter_items(false, false, false).size(), 11u);
    EXPECT_EQ(filter_items(true, true, true).size(), 13u);
    EXPECT_STREQ(filter_items(true, true, false)[9].label, " Include Seniors");
}

TEST(SQUAD_VIEW, TheSameKeyTwiceReversesAThirdTimeRestores)
{
    std::int32_t sort = 8 | 0x40000000;
    sort = apply_sort_choice(sort, 0x4);
    EXPECT_EQ(sort, 0x4 | 0x40000000);
    sort = apply_sort_choice(sort, 0x4);
    EXPECT_EQ(sort, 0x4 | 0x1000000 | 0x40000000);
    sort = apply_sort_choice(sort, 0x4);
    EXPECT_EQ(sort, 0x4 | 0x40000000);
    EXPECT_EQ(apply_sort_choice(0x4 | 0x1000000, 0x80), 0x80);
}

TEST(SQUAD_VIEW, TeamSheetBoxesAndRows)
{
    MATCH_FIXTURE match;
    match.squad = 0x33;  // three substitutes named
    EXPECT_EQ(team_sheet_boxes_allowed(&match), 14);  // boxes 15 to 20 dimmed
    match.squad = 0x55;
    EXPECT_EQ(team_sheet_boxes_allowed(&match), 16);
    EXPECT_EQ(team_sheet_boxes_allowed(nullptr), 20);
    // However short the list, it has a row, so the row height never divides by zero.
    EXPECT_EQ(list_rows(5, 16), 1);
    EXPECT_EQ(list_rows(0, 16), 1);
    EXPECT_EQ(list_rows(100, 0), 1);
    EXPECT_EQ(list_rows(330, 16), 20);
}

TEST(SQUAD_VIEW, LeadingPlayersKeepSquadOrderOnTies)
{
    test_support::make_test_world();
    test_support::RECORDING_REPORTS reports;
    DATABASE_TABLES& db = database_tables();
    CLUB& club = db.clubs[0];
    for (std::size_t k = 0; k < sizeof club.squad / sizeof club.squad[0]; ++k) club.squad[k] = -1;
    db.players.allocate(4, 4);
    const std::int16_t abilities[4] = {50, 70, 50, 60};
    for (int i = 0; i < 4; ++i) {
        db.players[i].id = i;
        db.players[i].current_ability = abilities[i];
        db.players[i].current_reputation = 100;
        db.players[i].world_reputation = static_cast<std::int16_t>(100 + 100 * i);
        db.staff[i].player = i;
    }
    std::int32_t leading[3];
    club.squad[0] = 0;
    find_leading_players(club, false, leading);
    EXPECT_EQ(std::vector<std::int32_t>(leading, leading + 3), std::vector<std::int32_t>({0, -1, -1}));
    for (int i = 0; i < 4; ++i) club.squad[10 + i] = i;
    club.squad[0] = -1;
    find_leading_players(club, false, leading);
    EXPECT_EQ(std::vector<std::int32_t>(leading, leading + 3), std::vector<std::int32_t>({1, 3, 0}));
    find_leading_players(club, true, leading);  // reputation alone: all equal, squad order
    EXPECT_EQ(std::vector<std::int32_t>(leading, leading + 3), std::vector<std::int32_t>({0, 1, 2}));
}

TEST(SQUAD_VIEW, SettingsBytesRoundTrip)
{
    std::uint8_t bytes[15] = {};
    SQUAD_VIEW_SETTINGS settings;
    write_squad_view_settings(settings, bytes);
    const std::uint8_t defaults[15] = {65, 0, 0, 0, 8, 0, 0, 0, 0x21, 0x4A, 0x15, 0, 6, 255, 255};
    EXPECT_EQ(std::memcmp(bytes, defaults, 15), 0);
    settings.view = 0x1204;
    settings.sort = 0x400 | 0x1000000;
    settings.filter = 0x155224;
    settings.scope = 3;
    settings.stats_column = 17;
    settings.attribute_column = 21;
    write_squad_view_settings(settings, bytes);
    SQUAD_VIEW_SETTINGS read;
    read_squad_view_settings(bytes, read);
    EXPECT_EQ(std::vector<int>({read.view, read.sort, read.filter, read.scope, read.stats_column, read.attribute_column}),
              std::vector<int>({0x1204, 0x1000400, 0x155224, 3, 17, 21}));
}

}  // namespace
