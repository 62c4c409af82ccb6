// tactics.dat: its layout, round trips, the older widths and damaged members.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/zip_file.h"
#include "code/tactics/preset_formations.h"
#include "code/tactics/tactics.h"
#include "tests/tactics/tactics_world.h"
#include "tests/support/archive_io.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

// Reads in blocks until nothing more comes, so the size need not be known beforehand. A member
// that cannot be opened gives an empty vector, which then fails the comparisons of the caller.
BYTES read_member(const std::string& archive)
{
    ZIP_FILE* file = zopen(archive.c_str(), "tactics.dat", zip_mode_read, zip_kind_saved_game, zip_format_coded);
    BYTES bytes;
    if (!file) return bytes;
    std::uint8_t buffer[4096];
    for (std::size_t n; (n = zread(buffer, 1, sizeof buffer, file)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    zclose(&file);
    return bytes;
}

// Writes the given bytes past the store, so a test can build a member that the store itself would
// not save. The ASSERT leaves only this helper, not the calling test.
void write_member(const std::string& archive, const BYTES& bytes)
{
    ZIP_FILE* file = zopen(archive.c_str(), "tactics.dat", zip_mode_write, zip_kind_saved_game, zip_format_coded);
    ASSERT_NE(file, nullptr);
    zwrite(bytes.data(), 1, bytes.size(), file);
    zclose(&file);
}

void put32(BYTES& bytes, std::int32_t value)
{
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}
// Copies instead of casting the pointer, as an offset may be unaligned: the sheets begin at an odd
// byte.
std::int32_t at32(const BYTES& bytes, std::size_t offset)
{
    std::int32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// Each test gets its own folder of presets, named in ZEV_TACTICS before a store is built, because
// a new store reads its formations from there. The variable is removed again so that it cannot
// point a later test to a deleted folder.
class TACTICS_FILE : public tactics_test::TACTICS_WORLD {
protected:
    void SetUp() override
    {
        TACTICS_WORLD::SetUp();
        write_preset_files(presets.path().c_str());
        setenv("ZEV_TACTICS", presets.path().c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("ZEV_TACTICS");
        TACTICS_WORLD::TearDown();
    }
    test_support::TEMP_FOLDER presets;
    test_support::TEMP_FOLDER saves;
};

constexpr std::size_t F = 6371;

TEST_F(TACTICS_FILE, the_member_holds_its_nine_parts_in_order)
{
    TACTICS store;
    store.set_team_sheet_player(&club(1), 0, &person(10), 0);
    store.set_penalty_taker(&club(1), 0, 0, 0);
    const std::string archive = saves.file("game.sav");
    ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return store.save_to_disk(a); }), 1);
    const BYTES bytes = read_member(archive);
    // Four lists follow each other, each a four-byte count and its records, then ten shapes
    // without a count. The sheets start at 4 + 178388 + 4 + 108307 = 286703 and the results at
    // 292217.
    const std::size_t sheets_at = 4 + 28 * F + 4 + 17 * F;
    const std::size_t results_at = sheets_at + 4 + 38 * 145;
    ASSERT_EQ(bytes.size(), results_at + 4 + 45 * 40 + 40);
    EXPECT_EQ(at32(bytes, 0), 28);
    // Variants are saved before the named formations, although their indices start at 17, behind
    // them.
    EXPECT_EQ(std::memcmp(bytes.data() + 4, store.get_formation(17, 0), F), 0);
    EXPECT_EQ(at32(bytes, 4 + 28 * F), 17);
    EXPECT_EQ(std::memcmp(bytes.data() + 8 + 28 * F, store.get_formation(0, 1), F), 0);
    EXPECT_EQ(at32(bytes, sheets_at), 38);
    const std::size_t club1 = sheets_at + 4 + 145;
    // A sheet opens with a two-byte formation index, then the places as four-byte person ids, -1
    // for an empty one. The penalty takers from byte 134 are single bytes with a place number,
    // 0xFF for none.
    EXPECT_EQ(bytes[club1], 0);
    EXPECT_EQ(bytes[club1 + 1], 0);
    EXPECT_EQ(at32(bytes, club1 + 2), 10);
    EXPECT_EQ(at32(bytes, club1 + 6), -1);
    EXPECT_EQ(bytes[club1 + 134], 0);
    EXPECT_EQ(bytes[club1 + 135], 0xFF);
    EXPECT_EQ(at32(bytes, results_at), 45);
    EXPECT_EQ(bytes[results_at + 4 + 44 * 40], 44);
    const std::uint32_t shapes[10] = {0,          0x280E8A89, 0x280E8B81, 0x281B06C1, 0x381506C1,
                                      0x2A2A06C1, 0x281B2381, 0x288A26C1, 0x101F06C1, 0x381B0381};
    EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - 40, shapes, 40), 0);
}

TEST_F(TACTICS_FILE, saved_and_loaded_three_times_the_member_keeps_its_bytes)
{
    TACTICS first;
    first.set_club_formation(&club(2), 30, 0);
    first.set_playmaker(&club(2), 1, &person(12), 0);
    first.record_formation_result(&club(2), &club(3), 3, 1);
    std::string archive = saves.file("0.sav");
    ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return first.save_to_disk(a); }), 1);
    const BYTES original = read_member(archive);
    for (int cycle = 1; cycle <= 3; ++cycle) {
        // The archive lives only until the end of this statement, so the store has to take in
        // everything while it is built. Each cycle loads what the last one saved, so small losses
        // would add up against the first member.
        TACTICS loaded(ZIP_ARCHIVE::open_for_reading(archive.c_str()).get());
        EXPECT_EQ(loaded.team_sheet_count(), 38);
        archive = saves.file(std::to_string(cycle) + ".sav");
        ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return loaded.save_to_disk(a); }), 1);
        EXPECT_EQ(read_member(archive), original) << cycle;
    }
    TACTICS loaded(ZIP_ARCHIVE::open_for_reading(archive.c_str()).get());
    EXPECT_STREQ(loaded.get_club_formation(&club(2), 0)->name, "sweeper_v1");
    EXPECT_EQ(loaded.get_playmaker(&club(2), 1, 0), &person(12));
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(TACTICS_FILE, an_older_game_is_read_with_its_narrow_records)
{
    TACTICS store;
    BYTES bytes;
    FORMATION old;
    for (int slot = 0; slot < 11; ++slot) old.old_player_instructions[slot] = 0x15552221;
    old.team_instructions = 0x2A91;  // no mentality yet
    for (int list : {28, 17}) {
        put32(bytes, list);
        for (int i = 0; i < list; ++i) {
            const auto* raw = reinterpret_cast<const std::uint8_t*>(&old);
            // Only the first 6283 bytes: the older record ends before the 88 bytes of two-word
            // player instructions.
            bytes.insert(bytes.end(), raw, raw + 6283);
        }
    }
    // Six sheets, one for each club; the loaded store still has to have the 32 sheets for human
    // managers, 38 in all.
    put32(bytes, 6);
    // Eight bytes shorter than the present 145, and filled with 0xFF so that an id not set below
    // reads as -1.
    BYTES sheet(137, 0xFF);
    sheet[0] = 3;
    sheet[1] = 0;
    std::memcpy(sheet.data() + 2, "\x05\x00\x00\x00", 4);
    for (int i = 0; i < 6; ++i) bytes.insert(bytes.end(), sheet.begin(), sheet.end());
    put32(bytes, 45);
    for (std::int16_t i = 0; i < 45; ++i) {
        BYTES result(40, 0);
        result[0] = static_cast<std::uint8_t>(i);
        bytes.insert(bytes.end(), result.begin(), result.end());
    }
    for (int i = 0; i < 10; ++i) put32(bytes, i);
    const std::string archive = saves.file("old.sav");
    write_member(archive, bytes);
    // Nothing in the bytes tells their age, so the loader depends on this number to choose the
    // narrow widths.
    ASSERT_EQ(load_from_archive(archive, [&](ZIP_ARCHIVE& a) { return store.load_from_disk(a, -254016); }), 1);
    EXPECT_EQ(store.team_sheet_count(), 38);
    EXPECT_EQ(store.get_playmaker(&club(1), 0, 0), nullptr);
    EXPECT_EQ(store.get_playmaker(&club(1), 1, 0), nullptr);
    EXPECT_EQ(store.get_team_sheet_player(&club(1), 0, 0), &person(5));
    EXPECT_STREQ(store.get_club_formation(&club(1), 0)->name, "Uninitialised");
    const FORMATION* formation = store.get_formation(0, 0);
    for (int slot = 0; slot < 11; ++slot) {
        // The old single word becomes the low one, and the high one takes its default 0xA.
        EXPECT_EQ(+formation->player_instructions[slot][0], 0x15552221u);
        EXPECT_EQ(+formation->player_instructions[slot][1], 0x0000000Au);
    }
    EXPECT_EQ(+formation->team_instructions, 0x22A91u);
}

TEST_F(TACTICS_FILE, a_damaged_member_is_refused_and_the_store_built_fresh)
{
    TACTICS store;
    store.set_team_sheet_player(&club(1), 0, &person(10), 0);
    const std::string archive = saves.file("good.sav");
    ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return store.save_to_disk(a); }), 1);
    const BYTES good = read_member(archive);
    const std::size_t sheets_at = 4 + 28 * F + 4 + 17 * F;
    const std::size_t club1 = sheets_at + 4 + 145;
    // One value patched into a good member, and a length to cut it to, 0 for no cut. The cut cases
    // write the count 28 over itself, so the cut is their only damage.
    struct DAMAGE {
        const char* what;
        std::size_t offset;
        std::int32_t value;
        std::size_t cut;
    };
    const DAMAGE cases[] = {
        {"variant count", 0, -1, 0},
        {"huge variant count", 0, 1 << 30, 0},
        {"a point off the pitch", 4 + 356, 40, 0},
        {"a position without a side", 4 + 303, 0x0004, 0},
        {"a marking target below -1", 4 + 1471, -7, 0},
        {"too many sheets", sheets_at, 39, 0},
        {"a formation index", club1, 45, 0},
        {"a place below -1", club1 + 2, -2, 0},
        {"a penalty byte", club1 + 134, 20, 0},
        {"results count", sheets_at + 4 + 38 * 145, 44, 0},
        {"cut inside the sheets", 0, 28, club1 + 10},
        {"cut before the shapes", 0, 28, good.size() - 20},
    };
    for (const DAMAGE& damage : cases) {
        BYTES bytes = good;
        // The penalty byte and the two-byte formation index are patched at their own width, or the
        // bytes behind them would be damaged as well and could be the ones refused.
        std::memcpy(bytes.data() + damage.offset, &damage.value, damage.offset == club1 + 134 ? 1 : (damage.offset == club1 ? 2 : 4));
        if (damage.cut) bytes.resize(damage.cut);
        const std::string damaged = saves.file(std::string(damage.what) + ".sav");
        write_member(damaged, bytes);
        reports.clear();
        TACTICS loaded(ZIP_ARCHIVE::open_for_reading(damaged.c_str()).get());
        // A refused load is reported once, hence the reset of the reports before each case.
        EXPECT_EQ(reports.error_count(), 1u) << damage.what;
        // Person 10 is in the good member, so nobody here means that even sheets read before the
        // damage are not kept.
        EXPECT_EQ(loaded.get_team_sheet_player(&club(1), 0, 0), nullptr) << damage.what;
        EXPECT_STREQ(loaded.get_formation(0, 1)->name, "4-4-2") << damage.what;
    }
}

}  // namespace
