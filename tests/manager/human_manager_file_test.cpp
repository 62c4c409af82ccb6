/*
 * Checks the human managers' saved-game member down to its bytes. golden_member builds it by hand,
 * in the current layout or an older, narrower one; the tests write it into an archive, load it
 * into a HUMAN_MANAGER and compare the fields, the bytes saved back, or the refusal. Several tests
 * patch bytes at computed offsets, so the builders, those offsets and the sizes must change
 * together. The loader takes the layout number negated, as in -254023.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "code/manager/human_manager.h"
#include "code/services/fixtures.h"
#include "code/services/tactics.h"
#include "tests/contract/contract_world.h"
#include "tests/manager/manager_files.h"
#include "tests/support/archive_io.h"

namespace manager_test {
namespace {

using contract_test::CONTRACT_WORLD;

// A tactic slot as the member holds it; `old_layout` leaves out the 88 bytes of 8-byte instructions.
BYTES tactic_slot(int k, int s, bool old_layout)
{
    // A current slot is 7885 bytes: a formation of 6283 + 88 = 6371, then 1514 for the view
    // values, folders and selection list. The old one is 7797. The offsets used further down
    // depend on these sums.
    BYTES formation;
    // The fill byte differs for every slot, from 1 (k 0, s 0) to 80 (k 15, s 4), so a slot read
    // into the wrong place shows. The word at offset 1412 is 0x9000, high enough that loading
    // leaves it alone.
    formation.fill(1412, static_cast<std::uint8_t>(k * 5 + s + 1)).i32(0x9000);
    for (int t = 0; t < 11; ++t) formation.i32(100 * k + t);  // legacy player instructions
    formation.fill(6283 - formation.s.size(), 3);
    if (!old_layout) {
        // Each wide instruction is the legacy value in the low half and 0 in the high half, which
        // is also what loading an old slot has to produce.
        for (int t = 0; t < 11; ++t) formation.i32(100 * k + t).i32(0);
    }
    BYTES b;
    b.add(formation).i32(k).i32(s).u8(2).u8(1).i32(0).text("C:\\tactics", 260).fill(4 * 260, 0);
    for (int i = 0; i < 50; ++i) b.i32(i == k ? 7 : -1);
    return b;
}

BYTES contract_offer()
{
    STAFF_CONTRACT c;
    return BYTES().raw(&c, 80);
}

// The whole member: record 0 has two nicknames, one of all 26 characters; record 2 follows fixture 5.
std::string golden_member(int version_layout)
{
    // Two layout steps: up to 253984 the slots lack the wide instructions, and up to 253956 the
    // holiday team also lacks its positions. A current record is 19072 bytes without nicknames; at
    // 253952 it is 19072 - 2 * 88 - 16 * 4 = 18832.
    const bool old_slots = version_layout <= 253984;
    const bool short_team = version_layout <= 253956;
    BYTES b;
    b.i32(16);
    for (int k = 0; k < 16; ++k) {
        b.add(tactic_slot(k, 0, old_slots)).add(tactic_slot(k, 1, old_slots));
        // The last byte, the current tactic slot, falls at offset 15874 of the record; the stored
        // password follows at 15875 and the typed one at 15925, 50 bytes each. Tests below write
        // to or read these places.
        b.i32(0).u8(k == 1).u8(0).u8(0).u8(0).add(contract_offer()).i32(0).i32(0).i32(0).i32(1000 + k).u8(static_cast<std::uint8_t>(k % 5));
        b.fill(50, 0).fill(50, 0).i32(0).i16(static_cast<std::int16_t>(20 + k));
        if (k == 2) {
            BYTES fixture;
            // 20 + 4 + 55 = 79 bytes, the same length as the empty record, with the id at offset
            // 20, where FIXTURE_IDS looks for it.
            fixture.fill(20, 0).i32(5).fill(55, 0);
            b.add(fixture);
        } else {
            b.fill(79, 0);
        }
        b.text("C:\\search", 260).text("C:\\search\\one.sch", 260).fill(3 * 260, 0);
        b.text("C:\\training", 260).fill(4 * 260, 0).text("C:\\print", 260);
        b.i32(65).i32(8).i32(0x154A21).u8(6).u8(255).u8(255);
        b.u8(1).u8(0).u8(2).u8(k == 0).u8(0);
        for (int i = 0; i < 16; ++i) {
            b.i32(i < 11 ? i : -1);
            if (!short_team) b.i32(i < 11 ? 3 : -1);
        }
        if (k == 0) {
            b.i32(2).i32(4).text("Shorty", 26).i32(9).raw(std::string(26, 'n').data(), 26);
        } else {
            b.i32(0);
        }
    }
    b.i32(0).i32(0);
    // Slots 2 to 4 of all sixteen records stand together at the end, after the last record and two
    // 4-byte values, and not inside their own records.
    for (int k = 0; k < 16; ++k)
        for (int s = 2; s < 5; ++s) b.add(tactic_slot(k, s, old_slots));
    return b.s;
}

// The two calls are each other's inverse: the id is written at offset 20 of a zeroed record and
// read back from there, so saving reproduces the golden bytes of fixture 5.
struct FIXTURE_IDS : FIXTURE_SERVICES {
    bool get_fixture_record(std::int32_t fixture, std::uint8_t* record) const override
    {
        std::memset(record, 0, fixture_record_size);
        std::memcpy(record + 20, &fixture, 4);
        return true;
    }
    std::int32_t find_fixture(const std::uint8_t* record) const override
    {
        std::int32_t id;
        std::memcpy(&id, record + 20, 4);
        return id;
    }
};

class HUMAN_MANAGER_FILE_TEST : public CONTRACT_WORLD {
protected:
    HUMAN_MANAGER_FILE_TEST() : installed(&fixtures) {}
    std::string path(const char* name) { return folder.file(name); }
    FIXTURE_IDS fixtures;
    SCOPED_SERVICE<FIXTURE_SERVICES> installed;
    test_support::TEMP_FOLDER folder;
};

TEST_F(HUMAN_MANAGER_FILE_TEST, the_member_reads_and_saves_back_byte_for_byte)
{
    const std::string golden = golden_member(254023);
    // The count, sixteen records of 19072, two nicknames of 30 (a 4-byte person and 26
    // characters), 8 bytes, and three trailing slots for each record (3 * 7885 = 23655).
    ASSERT_EQ(golden.size(), 4 + 16 * 19072 + 2 * 30 + 8 + 16 * 23655u);
    write_member(path("in.sav"), "human_manager.dat", golden);
    HUMAN_MANAGER m;
    ASSERT_EQ(load_from_archive(path("in.sav"), [&](ZIP_ARCHIVE& a) { return m.load_from_disk(a, -254023); }), 1);
    EXPECT_EQ(+m.record_at(3)->holiday_time, 1003);
    EXPECT_EQ(+m.record_at(4)->current_tactic_slot, 4);
    EXPECT_EQ(+m.record_at(5)->commentary_speed, 25);
    EXPECT_EQ(+m.record_at(1)->controls_reserve_team, 1);
    EXPECT_EQ(+m.record_at(2)->followed_fixture, 5);
    // An all-zero fixture record means that none is followed: it loads as -1, though FIXTURE_IDS
    // would answer 0 for it.
    EXPECT_EQ(+m.record_at(3)->followed_fixture, -1);
    EXPECT_EQ(+m.record_at(0)->holiday_settings[3], 1);
    EXPECT_EQ(+m.record_at(0)->holiday_team[15].position, -1);
    EXPECT_EQ(+m.record_at(0)->tactic_slots[4].selection[0], 7);
    ASSERT_EQ(m.record_at(0)->nicknames.size(), 2u);
    EXPECT_TRUE(m.record_at(1)->nicknames.empty());
    EXPECT_EQ(m.get_nickname(&person(4), &person(contract_test::people)), "Shorty");
    EXPECT_EQ(m.get_nickname(&person(9), &person(contract_test::people)), std::string(26, 'n'));
    ASSERT_EQ(save_into_archive(path("out.sav"), [&](ZIP_ARCHIVE& a) { return m.save_to_disk(a); }), 1);
    EXPECT_EQ(read_member(path("out.sav"), "human_manager.dat"), golden);
}

TEST_F(HUMAN_MANAGER_FILE_TEST, older_layouts_widen_slots_and_holiday_teams)
{
    write_member(path("old.sav"), "human_manager.dat", golden_member(253952));
    HUMAN_MANAGER m;
    ASSERT_EQ(load_from_archive(path("old.sav"), [&](ZIP_ARCHIVE& a) { return m.load_from_disk(a, -253952); }), 1);
    // The first and the last record: a wrong width in an earlier one would shift everything read
    // for record 15.
    for (int k : {0, 15}) {
        const HUMAN_TACTIC_SLOT& slot = m.record_at(k)->tactic_slots[3];
        std::uint32_t low = 0, high = 1;
        std::memcpy(&low, slot.formation + 6283 + 8 * 10, 4);
        std::memcpy(&high, slot.formation + 6283 + 8 * 10 + 4, 4);
        EXPECT_EQ(low, static_cast<std::uint32_t>(100 * k + 10));
        EXPECT_EQ(high, 0u);
        EXPECT_EQ(+slot.view_value, static_cast<std::uint32_t>(k));
        EXPECT_EQ(+slot.previous_view_value, 3u);
        EXPECT_STREQ(slot.folder, "C:\\tactics");
        EXPECT_EQ(+slot.selection[k], 7);
        EXPECT_EQ(+m.record_at(k)->holiday_team[2].person, 2);
        // The short layout holds no position, so it becomes -1 instead of the 3 the current layout
        // would give.
        EXPECT_EQ(+m.record_at(k)->holiday_team[2].position, -1);
    }
    EXPECT_EQ(+person(contract_test::people).personal_89[0], 20);
    EXPECT_EQ(+person(contract_test::people - 1).personal_89[0], 10);
    // Saved again, the member takes the current layout.
    ASSERT_EQ(save_into_archive(path("new.sav"), [&](ZIP_ARCHIVE& a) { return m.save_to_disk(a); }), 1);
    EXPECT_EQ(read_member(path("new.sav"), "human_manager.dat").size(), golden_member(254023).size());
}

// Marks each formation that gets the team-instruction fix by or-ing the option into its word.
struct MARKING_FORMATIONS : FORMATION_SERVICES {
    // Or-ing instead of replacing keeps the earlier bits, so 0x10 marked with 0x20000 reads
    // 0x20010 and an untouched word stays recognisable.
    void set_team_instruction(std::uint8_t* formation, std::uint32_t option) const override
    {
        std::uint32_t word = 0;
        std::memcpy(&word, formation + 1412, 4);
        word |= option;
        std::memcpy(formation + 1412, &word, 4);
    }
};

TEST_F(HUMAN_MANAGER_FILE_TEST, the_team_instruction_fix_touches_the_club_slots_only)
{
    std::string member = golden_member(254023);
    const std::uint32_t small = 0x10;
    const std::size_t record_1 = 4 + 19072 + 2 * 30;              // after record 0 and its two nicknames
    const std::size_t trailing_0 = 4 + 16 * 19072 + 2 * 30 + 8;  // record 0's slots 2, 3 and 4
    // Puts a word below 0x8000 into both groups of slots, at the formation's offset 1412 with a
    // stride of 7885, so that only the slot's kind can explain a difference.
    for (int s = 0; s < 2; ++s) std::memcpy(&member[record_1 + 7885 * static_cast<std::size_t>(s) + 1412], &small, 4);
    for (int s = 0; s < 3; ++s) std::memcpy(&member[trailing_0 + 7885 * static_cast<std::size_t>(s) + 1412], &small, 4);
    write_member(path("fix.sav"), "human_manager.dat", member);
    MARKING_FORMATIONS formations;
    SCOPED_SERVICE<FORMATION_SERVICES> marking(&formations);
    HUMAN_MANAGER m;
    ASSERT_EQ(load_from_archive(path("fix.sav"), [&](ZIP_ARCHIVE& a) { return m.load_from_disk(a, -254023); }), 1);
    auto word = [&](int record, int slot) {
        std::uint32_t w = 0;
        std::memcpy(&w, m.record_at(record)->tactic_slots[slot].formation + 1412, 4);
        return w;
    };
    EXPECT_EQ(word(1, 0), 0x20010u);
    EXPECT_EQ(word(1, 1), 0x20010u);
    for (int s = 2; s < 5; ++s) EXPECT_EQ(word(0, s), 0x10u) << s;
    EXPECT_EQ(word(0, 0), 0x9000u);  // at 0x8000 or above: untouched
}

TEST_F(HUMAN_MANAGER_FILE_TEST, passwords_and_typed_text_never_reach_the_file)
{
    HUMAN_MANAGER m;
    const STAFF* h = &person(contract_test::people + 2);
    ASSERT_EQ(m.set_password("Secret", h), 1);
    std::strcpy(m.get_password_entry(h), "Secret");
    ASSERT_EQ(save_into_archive(path("p.sav"), [&](ZIP_ARCHIVE& a) { return m.save_to_disk(a); }), 1);
    const std::string member = read_member(path("p.sav"), "human_manager.dat");
    EXPECT_EQ(member.find("Secret"), std::string::npos);
    const std::size_t block = 4 + 2 * 19072;  // record 2 (no nicknames before it)
    EXPECT_EQ(member.substr(block + 15925, 50), std::string(50, '\0'));
    EXPECT_EQ(member.substr(block + 15875, 4), "$a2$");
    HUMAN_MANAGER back;
    ASSERT_EQ(load_from_archive(path("p.sav"), [&](ZIP_ARCHIVE& a) { return back.load_from_disk(a, -254023); }), 1);
    EXPECT_EQ(back.check_password("Secret", h), 1);
    EXPECT_EQ(back.check_password("SECRET", h), 0);
}

TEST_F(HUMAN_MANAGER_FILE_TEST, a_password_kept_as_text_by_an_old_game_is_hashed_on_loading)
{
    std::string member = golden_member(254023);
    const std::size_t field = 4 + 15875;
    member.replace(field, 6, "oldpwd");
    write_member(path("t.sav"), "human_manager.dat", member);
    HUMAN_MANAGER m;
    ASSERT_EQ(load_from_archive(path("t.sav"), [&](ZIP_ARCHIVE& a) { return m.load_from_disk(a, -254023); }), 1);
    const STAFF* h = &person(contract_test::people);
    EXPECT_EQ(std::string(m.record_at(0)->password).find("oldpwd"), std::string::npos);
    EXPECT_EQ(m.check_password("oldpwd", h), 1);
}

TEST_F(HUMAN_MANAGER_FILE_TEST, damaged_members_are_refused_and_the_records_stay_as_they_were)
{
    const std::string golden = golden_member(254023);
    std::string fifteen = golden;
    // Each case spoils one thing: the record count, a current slot beyond 4, a nickname count of
    // -1, a nickname for person 5000, one of the two values after the records; then the member is
    // cut inside record 2, and last by a single byte.
    fifteen[0] = 15;
    std::string bad_slot = golden;
    bad_slot[4 + 15874] = 9;
    std::string bad_nicknames = golden;
    const std::int32_t minus = -1;
    std::memcpy(&bad_nicknames[4 + 19068], &minus, 4);
    std::string bad_person = golden;
    const std::int32_t far = 5000;
    std::memcpy(&bad_person[4 + 19072], &far, 4);
    std::string bad_count = golden;
    const std::int32_t seventeen = 17;
    std::memcpy(&bad_count[4 + 16 * 19072 + 60], &seventeen, 4);
    const std::string cases[] = {fifteen, bad_slot, bad_nicknames, bad_person, bad_count, golden.substr(0, 50000),
                                 golden.substr(0, golden.size() - 1)};
    HUMAN_MANAGER m;
    // A value set beforehand shows that a refused load leaves nothing half read: 77 must survive,
    // although the golden record 0 holds 1000.
    m.record_at(0)->holiday_time = 77;
    int n = 0;
    for (const std::string& bytes : cases) {
        const std::string name = "bad" + std::to_string(n++) + ".sav";
        write_member(path(name.c_str()), "human_manager.dat", bytes);
        reports.clear();
        EXPECT_EQ(load_from_archive(path(name.c_str()), [&](ZIP_ARCHIVE& a) { return m.load_from_disk(a, -254023); }), 0) << n;
        EXPECT_EQ(reports.error_count(), 1u) << n;
        EXPECT_EQ(+m.record_at(0)->holiday_time, 77) << n;
    }
    reports.clear();
    ASSERT_NE(empty_archive(path("missing.sav")), nullptr);  // a saved game without the member
    // load_or_build falls back to fresh records when loading fails: it still returns 0, but the 77
    // is gone and the second message tells of the reset.
    EXPECT_EQ(load_from_archive(path("missing.sav"), [&](ZIP_ARCHIVE& a) { return m.load_or_build(a, -254023); }), 0);
    EXPECT_EQ(+m.record_at(0)->holiday_time, 0);
    ASSERT_EQ(reports.boxes().size(), 2u);
    EXPECT_NE(reports.boxes()[1].text.find("have been reset"), std::string::npos);
}

}  // namespace
}  // namespace manager_test
