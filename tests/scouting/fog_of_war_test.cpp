/*
 * Tests what a human manager knows about each person, held as a level from 0 to 3 and the date it
 * was last refreshed. The fixture builds a new scouting world and a knowledge manager for each
 * test. Scouting, matches, daily updates and forgetting then change the levels. Tests read them
 * either raw from the records or through get_knowledge_level, which can answer 3 over a lower
 * stored level. The later tests take the same state through the bytes of fog.dat and back. The
 * date and the masking switch live in the shared game state, so SetUp sets both and TearDown turns
 * masking off again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <cstring>
#include <set>

#include "base/random.h"
#include "base/state_stream.h"
#include "base/zip_file.h"
#include "code/comp/fix_man.h"
#include "code/matchday/match_stats_block.h"
#include "code/scouting/fog_of_war.h"
#include "code/services/managers.h"
#include "code/services/match_stats_block.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "tests/scouting/scouting_world.h"
#include "tests/support/archive_io.h"
#include "tests/support/recording_reports.h"

using namespace scouting_test;

namespace {

// Players of the scouting world as the human at club 0 (English top division, nation 0) sees them.
constexpr std::int32_t same_division_player = first_player + 1;  // club 1, English top division
constexpr std::int32_t lower_english_player = first_player + 4;  // club 4, English second division
constexpr std::int32_t foreign_player = first_player + 8;        // club 8, Scottish
constexpr std::int32_t own_player = first_player;                // club 0

struct CLUB_ZERO_IS_HUMAN : MANAGER_SERVICES {
    std::set<std::int32_t> clubs{0};
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override
    {
        return clubs.count(+club.id) != 0;
    }
};

class FOG : public ::testing::Test {
protected:
    void SetUp() override
    {
        make_scouting_world();
        game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
        game_state().fog_of_war_option = 1;
        fog = create_fog_of_war_manager(nullptr, 0);
    }
    void TearDown() override
    {
        destroy_fog_of_war_manager();
        game_state().fog_of_war_option = 0;
    }
    // Returns the human's knowledge and creates it on first use. record() and set_record() go
    // through here, so a test can touch a record without adding the manager first.
    FOG_OF_WAR& knowledge()
    {
        FOG_OF_WAR* made = fog->get_fog_of_war(&human());
        if (!made) {
            fog->add_manager(&human());
            made = fog->get_fog_of_war(&human());
        }
        return *made;
    }
    FOG_OF_WAR_RECORD& record(std::int32_t person) { return knowledge().records()[static_cast<std::size_t>(person)]; }
    void set_record(std::int32_t person, int level, const DATE& refreshed)
    {
        record(person).level = static_cast<std::uint8_t>(level);
        record(person).refreshed = refreshed;
    }
    // Moves the calendar by the given number of days but runs daily_update just once, at the end.
    // A long gap therefore costs a person at most one level per call: 541 days take a 3 to 2, and
    // a second call is needed to reach 1.
    void pass_days(int days)
    {
        for (int d = 0; d < days; ++d) {
            game_state().today = game_state().today.add_days(1);
        }
        fog->daily_update();
    }
    // A scout of club 0 whose scaled judging is 1 or 20.
    STAFF& scout_judging(int scaled)
    {
        STAFF& scout = staff(first_scout);
        NON_PLAYER& record = database_tables().non_players[scout.non_player];
        // Both inputs of the scaled value go to their extremes together: ability 0 with judging
        // -100 gives 1, ability 200 with judging 100 gives 20. Any argument other than 1 gives the
        // good judge.
        record.current_ability = scaled == 1 ? 0 : 200;
        record.judging_ability = static_cast<std::int8_t>(scaled == 1 ? -100 : 100);
        return scout;
    }

    test_support::RECORDING_REPORTS reports;
    FOG_OF_WAR_MANAGER* fog = nullptr;
};

TEST_F(FOG, InitialAndMinimumLevelsFollowTheRelations)
{
    struct CASE {
        const char* what;
        std::int32_t person;
        int initial;
        int minimum;
    };
    // The initial level is what he knows at the start, the minimum is the floor that decay and
    // daily updates respect. The two are separate results: the same-division player starts at 3
    // but may fall to 2.
    const CASE cases[] = {
        {"a Scottish manager (no player record)", 10, 3, 0},
        {"his own player", own_player, 3, 3},
        {"same division, aged 20 or more", same_division_player, 3, 2},
        {"same country, young, unknown", lower_english_player, 1, 0},
        {"abroad, young, unknown", foreign_player, 0, 0},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(FOG_OF_WAR::get_initial_level(human(), staff(c.person)), c.initial) << c.what;
        EXPECT_EQ(FOG_OF_WAR::get_minimum_level(human(), staff(c.person)), c.minimum) << c.what;
    }
    // Reputation and age move the same-country player up; a famous international is known everywhere.
    database_tables().players[staff(lower_english_player).player].current_reputation = 4251;
    EXPECT_EQ(FOG_OF_WAR::get_initial_level(human(), staff(lower_english_player)), 3);
    EXPECT_EQ(FOG_OF_WAR::get_minimum_level(human(), staff(lower_english_player)), 2);
    // The reputation goes back to 0 so that the next two checks measure age alone. At 22 he starts
    // at 2 with a floor of 1, one step below what the reputation of 4251 gave him.
    database_tables().players[staff(lower_english_player).player].current_reputation = 0;
    staff(lower_english_player).age = 22;
    EXPECT_EQ(FOG_OF_WAR::get_initial_level(human(), staff(lower_english_player)), 2);
    EXPECT_EQ(FOG_OF_WAR::get_minimum_level(human(), staff(lower_english_player)), 1);
    database_tables().players[staff(foreign_player).player].world_reputation = 5251;
    EXPECT_EQ(FOG_OF_WAR::get_initial_level(human(), staff(foreign_player)), 3);
    EXPECT_EQ(FOG_OF_WAR::get_minimum_level(human(), staff(foreign_player)), 3);
}

TEST_F(FOG, KnowledgeDecaysAfter540DaysDownToTheFloorAndLevelZeroNeverDecays)
{
    const DATE start = game_state().today;
    set_record(foreign_player, 3, start);
    // Three records share one start date but have different floors: 0 for the foreign player, 2
    // for the same-division player. The third starts at level 0, where there is nothing left to
    // lose.
    set_record(same_division_player, 3, start);
    set_record(lower_english_player, 0, start);
    pass_days(540);
    // Exactly 540 days is still inside the limit; the loss comes on day 541.
    EXPECT_EQ(record(foreign_player).level, 3);
    pass_days(1);
    EXPECT_EQ(record(foreign_player).level, 2);
    // A loss also sets the refresh date to today, so the next level gets a full period of its own.
    // Without that, the following daily update would take another level at once.
    EXPECT_EQ(static_cast<DATE>(record(foreign_player).refreshed), game_state().today);
    EXPECT_EQ(record(same_division_player).level, 2);
    pass_days(541);
    EXPECT_EQ(record(foreign_player).level, 1);
    // His floor of 2 holds the same-division player.
    EXPECT_EQ(record(same_division_player).level, 2);
    EXPECT_EQ(record(lower_english_player).level, 0);
    // His date has not moved in 1081 days, which shows that the update leaves a level 0 record
    // without a floor untouched instead of rewriting it with the same level.
    EXPECT_EQ(static_cast<DATE>(record(lower_english_player).refreshed), start);
}

TEST_F(FOG, TheFloorRaisesAForgottenPersonAndTheViewAddsTheOwnClub)
{
    record(same_division_player).level = 0;
    // No day passes here, so the rise from 0 to 2 comes from the floor and not from the calendar.
    fog->daily_update();
    EXPECT_EQ(record(same_division_player).level, 2);
    // His own player reads 3 whatever is stored.
    record(own_player).level = 0;
    EXPECT_EQ(knowledge().get_knowledge_level(&staff(own_player)), 3);
    EXPECT_EQ(knowledge().get_knowledge_level(&staff(foreign_player)), 0);
    fog->forget_person(&staff(same_division_player));
    // Forgetting stores 0 even though his floor is 2. The floor comes back only when a daily
    // update runs, as in the first half of this test.
    EXPECT_EQ(record(same_division_player).level, 0);
}

TEST_F(FOG, ScoutingRaisesByJudging)
{
    // No scout: fully known, refreshed today.
    game_state().today = game_state().today.add_days(3);
    // The date was moved on three days first, so a refresh to today can be told from the date set
    // up at the start.
    knowledge().scout_person(&staff(foreign_player), nullptr);
    EXPECT_EQ(record(foreign_player).level, 3);
    EXPECT_EQ(static_cast<DATE>(record(foreign_player).refreshed), game_state().today);
    // A poor judge (scaled 1) always draws 0: one level up.
    STAFF& poor = scout_judging(1);
    record(foreign_player).level = 0;
    knowledge().scout_person(&staff(foreign_player), &poor);
    EXPECT_EQ(record(foreign_player).level, 1);
    knowledge().scout_person(&staff(foreign_player), &poor);
    EXPECT_EQ(record(foreign_player).level, 2);
    // A fully known person only moves his date.
    set_record(foreign_player, 3, DATE::DATE_from_dmy(1, 0, 1999));
    knowledge().scout_person(&staff(foreign_player), &poor);
    EXPECT_EQ(record(foreign_player).level, 3);
    EXPECT_EQ(static_cast<DATE>(record(foreign_player).refreshed), game_state().today);
    // A judge of 20: from 0 to 2 or 3 by the draw, from 1 straight to 3.
    STAFF& good = scout_judging(20);
    // Forty seeds give the draw enough chances to show both outcomes, and the set keeps each
    // result once. The level is put back before each call, because a level left at 3 would hide
    // the gain.
    std::set<int> from_zero;
    for (int seed = 1; seed <= 40; ++seed) {
        seed_random_numbers(seed);
        record(foreign_player).level = 0;
        knowledge().scout_person(&staff(foreign_player), &good);
        from_zero.insert(record(foreign_player).level);
        record(foreign_player).level = 1;
        knowledge().scout_person(&staff(foreign_player), &good);
        // A good judge adds at least two levels and the result stops at 3, so from 1 the draw
        // makes no difference.
        EXPECT_EQ(record(foreign_player).level, 3);
    }
    EXPECT_EQ(from_zero, (std::set<int>{2, 3}));
    // Nobody, or an id beyond the people, is ignored.
    knowledge().scout_person(nullptr, &good);
    STAFF outsider = staff(foreign_player);
    // The copy gets the first id past the end of the people, since valid ids run from 0 to
    // scouting_staff - 1. Scouting him must not write outside the records, and reading him answers
    // 3.
    outsider.id = scouting_staff;
    knowledge().scout_person(&outsider, &good);
    EXPECT_EQ(knowledge().get_knowledge_level(&outsider), 3);
}

TEST_F(FOG, AMatchTeachesTheHumanSideOnlyThePlayersWhoTookPart)
{
    // Declared before the scoped slot that takes its address, so it is destroyed after that slot.
    CLUB_ZERO_IS_HUMAN managers;
    SCOPED_SERVICE<MANAGER_SERVICES> installed(&managers);
    const std::int32_t starter = first_player + 9, unused_sub = first_player + 33, used_sub = first_player + 10;
    knowledge();
    // All four start at 0, so a 3 afterwards can only come from the match.
    for (std::int32_t p : {starter, unused_sub, used_sub, own_player}) record(p).level = 0;
    MATCH_STATS_BLOCK block = make_stats_block();
    MATCH_STATS_EDITOR edit(block);
    // Home club 9 (computer), away club 0 (the human): the away side learns team part 0.
    edit.set_line(0, 0, starter, 1);
    edit.set_line(0, 11, unused_sub, 2);
    // Byte 50 holds the minute a substitute came on, and 255 is -1 in a signed byte: he stayed on
    // the bench. The other substitute came on in minute 70 and counts as having played.
    edit.set_line_byte(0, 11, 50, 255);
    edit.set_line(0, 12, used_sub, 3);
    edit.set_line_byte(0, 12, 50, 70);
    edit.set_line(1, 0, own_player, 4);
    FIXTURE fixture{};
    fixture.home_id = 9;
    fixture.away_id = 0;
    fog->process_match(fixture, block);
    EXPECT_EQ(record(starter).level, 3);
    EXPECT_EQ(record(unused_sub).level, 0);
    EXPECT_EQ(record(used_sub).level, 3);
    // The raw record is read on purpose. The human's own side is not taught, so 0 stays stored,
    // while get_knowledge_level would answer 3 for his own player.
    EXPECT_EQ(record(own_player).level, 0);
}

TEST_F(FOG, WithMaskingOffEverythingIsKnownAndNothingRuns)
{
    knowledge();
    record(foreign_player).level = 0;
    game_state().fog_of_war_option = 0;
    EXPECT_EQ(knowledge().get_knowledge_level(&staff(foreign_player)), 3);
    fog->forget_person(&staff(same_division_player));
    // With masking off, forgetting stores 3 instead of 0.
    EXPECT_EQ(record(same_division_player).level, 3);
    EXPECT_EQ(fog->write_member(), (std::vector<std::uint8_t>{0}));
    // A new game's manager with masking off builds nobody's knowledge.
    destroy_fog_of_war_manager();
    fog = create_fog_of_war_manager(nullptr, 0);
    fog->build_active_slots();
    EXPECT_EQ(fog->get_fog_of_war(&human()), nullptr);
}

TEST_F(FOG, FogDatKeepsTwoSlotsAndRefusesDamage)
{
    // Slot 15 is the first human; the last staff record (slot 0) joins him.
    STAFF& second = staff(scouting_staff - 1);
    second.kind = 1;
    knowledge();
    fog->add_manager(&second);
    set_record(foreign_player, 2, DATE::DATE_from_dmy(5, 3, 2000));
    const std::vector<std::uint8_t> bytes = fog->write_member();
    // A filled slot is a four-byte marker, a four-byte manager id and nine bytes per person, the
    // level first. An empty slot is just a four-byte zero. The file is one switch byte and sixteen
    // slots, two filled and fourteen empty here.
    const std::size_t slot = 8 + static_cast<std::size_t>(scouting_staff) * 9;
    ASSERT_EQ(bytes.size(), 1 + 2 * slot + 14 * 4);
    EXPECT_EQ(bytes[0], 1);
    const auto int32_at = [&](std::size_t at) {
        std::int32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    EXPECT_EQ(int32_at(1), 1);
    EXPECT_EQ(int32_at(5), scouting_staff - 1);
    EXPECT_EQ(int32_at(1 + slot), 0);
    // Slot 0 begins at byte 1 and is full length; slots 1 to 14 are empty and take 56 bytes, so
    // slot 15 begins after both.
    const std::size_t slot_15 = 1 + slot + 14 * 4;
    EXPECT_EQ(int32_at(slot_15), 1);
    EXPECT_EQ(int32_at(slot_15 + 4), first_human);
    const std::size_t at = slot_15 + 8 + static_cast<std::size_t>(foreign_player) * 9;
    EXPECT_EQ(bytes[at], 2);

    FOG_OF_WAR_MANAGER loaded;
    // The switch is turned off first, so the 1 checked below must have come from the file.
    game_state().fog_of_war_option = 0;
    ASSERT_TRUE(loaded.read_member(bytes));
    EXPECT_EQ(game_state().fog_of_war_option, 1);
    ASSERT_NE(loaded.get_fog_of_war(&human()), nullptr);
    EXPECT_EQ(loaded.get_fog_of_war(&human())->manager(), &human());
    EXPECT_EQ(loaded.write_member(), bytes);
    // A marker of 7 counts as filled.
    std::vector<std::uint8_t> seven = bytes;
    seven[1] = 7;
    EXPECT_TRUE(loaded.read_member(seven));
    EXPECT_NE(loaded.get_fog_of_war(&second), nullptr);

    // Copies the good bytes and overwrites four of them, so each case has a single fault. Offset 5
    // is the manager id of slot 0; putting first_human there names the man who already owns slot
    // 15.
    const auto damaged = [&](std::size_t offset, std::int32_t value) {
        std::vector<std::uint8_t> copy = bytes;
        std::memcpy(copy.data() + offset, &value, 4);
        return copy;
    };
    struct CASE {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 1);
    std::vector<std::uint8_t> level_four = bytes;
    level_four[at] = 4;
    std::vector<std::uint8_t> bad_switch = bytes;
    bad_switch[0] = 2;
    const CASE cases[] = {
        {"manager id equal to the person count", damaged(5, scouting_staff)},
        {"another slot's human", damaged(5, first_human)},
        {"a negative id", damaged(5, -1)},
        {"a record short", truncated},
        {"a level of 4", level_four},
        {"a switch of 2", bad_switch},
        {"nothing", {}},
    };
    for (const CASE& c : cases) {
        EXPECT_FALSE(loaded.read_member(c.bytes)) << c.what;
        // A refused file leaves no knowledge behind, not even what the earlier successful read had
        // put into this same object.
        EXPECT_EQ(loaded.get_fog_of_war(&human()), nullptr) << c.what;
    }
    EXPECT_GE(reports.error_count(), std::size(cases));
    // The single byte of masking off loads with every slot empty and the switch off.
    EXPECT_TRUE(loaded.read_member(std::vector<std::uint8_t>{0}));
    EXPECT_EQ(game_state().fog_of_war_option, 0);
}

TEST_F(FOG, AnOldSaveOrOneWithoutTheMemberBuildsTheActiveHumansAfresh)
{
    const std::string path = ::testing::TempDir() + "fog_old_save.zip";
    std::filesystem::remove(path);  // an archive of an earlier run would refuse the member
    const std::unique_ptr<ZIP_ARCHIVE> archive = empty_archive(path);
    ASSERT_NE(archive, nullptr);
    // The first pass is a save one version too old to hold the member, the second a version that
    // should hold it in an archive that is empty. Both build the human afresh and report no error.
    for (const std::int32_t version : {-(first_version_with_fog - 1), first_version_with_fog}) {
        destroy_fog_of_war_manager();
        fog = create_fog_of_war_manager(archive.get(), version);
        ASSERT_NE(fog->get_fog_of_war(&human()), nullptr) << version;
        EXPECT_EQ(fog->get_fog_of_war(&staff(scouting_staff - 1)), nullptr);
        EXPECT_EQ(game_state().fog_of_war_option, 1);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(FOG, ADamagedMemberIsReportedAndTheHumansStartAfresh)
{
    const std::string path = ::testing::TempDir() + "fog_damaged.zip";
    std::filesystem::remove(path);  // an archive of an earlier run would refuse the member
    ASSERT_EQ(save_into_archive(path, [](ZIP_ARCHIVE& archive) {
                  // The switch says masking is on, but only two bytes of slot 0's four-byte marker
                  // follow, so the read runs out at once.
                  const std::uint8_t bytes[] = {1, 1, 0};
                  return write_saved_game_member(archive, "fog.dat", bytes, sizeof bytes, "test");
              }),
              1);
    destroy_fog_of_war_manager();
    // The fixture's pointer must be replaced, because the manager it named was destroyed just
    // above and TearDown destroys whichever one is current.
    fog = load_from_archive(path, [](ZIP_ARCHIVE& archive) { return create_fog_of_war_manager(&archive, first_version_with_fog); });
    ASSERT_NE(fog, nullptr);
    EXPECT_GE(reports.error_count(), 1u);
    EXPECT_NE(fog->get_fog_of_war(&human()), nullptr);
}

}  // namespace
