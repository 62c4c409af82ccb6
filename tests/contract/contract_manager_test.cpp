/*
 * Pins down the byte layout and loading rules of contract.dat, the member of a saved game that
 * holds the state of a CONTRACT_MANAGER. BYTES builds a member by hand, write_member stores it in
 * an archive and load_from_archive hands that archive to load_from_disk, while read_member fetches
 * what save_to_disk wrote. A current member runs in the order promises, contracts, decisions,
 * current decision index, offers, declined offers, version byte. The last two tests leave archives
 * aside and check slot allocation and the contracts of a new game. People and clubs must be set up
 * before a load or an initialise, because both work on them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/zip_file.h"
#include "code/contract/contract_manager.h"
#include "code/services/competitions.h"
#include "tests/contract/contract_world.h"
#include "tests/support/archive_io.h"

namespace contract_test {
namespace {

// Little-endian byte builders for golden members.
struct BYTES {
    // Each builder appends to this string and returns the same object, so calls chain in member
    // order. A chain that starts from a temporary has to end in .s, which copies the string out
    // before the temporary dies.
    std::string s;
    BYTES& i32(std::int32_t v) { return raw(&v, 4); }
    BYTES& i16(std::int16_t v) { return raw(&v, 2); }
    BYTES& u8(std::uint8_t v) { return raw(&v, 1); }
    // Eight bytes: a 16-bit day of the year, a 16-bit year and a 32-bit leap-year flag, so
    // date(10, 2000, 1) lies in the leap year 2000.
    BYTES& date(int day, int year, int leap) { return i16(static_cast<std::int16_t>(day)).i16(static_cast<std::int16_t>(year)).i32(leap); }
    // Copies the bytes as they lie in memory, so the golden members come out little-endian on a
    // little-endian machine.
    BYTES& raw(const void* p, std::size_t n)
    {
        s.append(static_cast<const char*>(p), n);
        return *this;
    }
};

std::string read_member(const std::string& archive, const char* name)
{
    ZIP_FILE* file = zopen(archive.c_str(), name, zip_mode_read, 0, 0);
    // EXPECT rather than ASSERT, because the fatal macros return without a value and don't compile
    // in a function that returns a string. After a failed open the loop is skipped and the result
    // is empty.
    EXPECT_NE(file, nullptr);
    std::string out;
    char buffer[4096];
    // With an item size of 1 the count returned is in bytes, so a short last block is appended at
    // its true length.
    for (std::size_t n; file && (n = zread(buffer, 1, sizeof buffer, file)) > 0;) out.append(buffer, n);
    zclose(&file);
    return out;
}

void write_member(const std::string& archive, const char* name, const std::string& bytes)
{
    ZIP_FILE* file = zopen(archive.c_str(), name, zip_mode_write, zip_kind_saved_game, zip_format_coded);
    // A fatal failure here returns from this helper only; the calling test carries on and then
    // fails on its load.
    ASSERT_NE(file, nullptr);
    // The whole string is written as one item, hence the expected count of 1 and not a byte count.
    ASSERT_EQ(zwrite(bytes.data(), bytes.size(), 1, file), 1u);
    zclose(&file);
}

class CONTRACT_STORE : public CONTRACT_WORLD {
protected:
    std::string archive(const char* name) { return folder.file(name); }
    // A filled contract for a person, as typed field by field.
    static BYTES contract_bytes(std::int32_t person, std::int32_t club, int type)
    {
        // The record is 80 bytes with no padding. The tests rely on its offsets: person at 0, club
        // at 4, wage (1500) at 12, end date at 45, type at 53. A person of -1 makes a free slot.
        BYTES b;
        b.i32(person).i32(club).i32(0).i32(1500).i32(100).i32(-1).i32(-1);
        b.u8(1).u8(0).u8(0).u8(0).u8(0).i32(300000);
        b.date(10, 2000, 1).date(150, 2003, 0).u8(static_cast<std::uint8_t>(type)).i32(0).u8(0).i16(0);
        // The first three bytes complete the 64 that older saves share with this layout; the 16
        // from the int32 0x10 onwards are the part that differs.
        b.u8(0).u8(2).u8(3).i32(0x10).u8(0xF6).i32(0x4).u8(0).i32(-1).u8(4).u8(0x2A);
        return b;
    }
    static BYTES offer_bytes(std::int32_t person, std::int32_t club)
    {
        BYTES b = contract_bytes(person, club, contract_fixed_term);
        // An offer is a full contract record plus 31 bytes: 1 + 8 + 4 + 4 + 1 + 1 + 4 + 4 + 4,
        // which gives the 111 used wherever offers are appended.
        b.u8(0).date(100, 2001, 0).i32(-1).i32(-1).u8(11).u8(1).i32(-1).i32(0).i32(0);
        return b;
    }
    test_support::TEMP_FOLDER folder;
};

TEST_F(CONTRACT_STORE, an_empty_manager_saves_as_counts_and_the_version_byte)
{
    CONTRACT_MANAGER m;
    ASSERT_EQ(save_into_archive(archive("a.sav"), [&](ZIP_ARCHIVE& a) { return m.save_to_disk(a); }), 1);
    // Four 32-bit counts or indexes, two 16-bit offer counts and the version byte: 21 bytes, with
    // nothing between them when the lists are empty.
    const std::string golden = BYTES().i32(0).i32(0).i32(0).i32(0).i16(0).i16(0).u8(1).s;
    EXPECT_EQ(read_member(archive("a.sav"), "contract.dat"), golden);
    CONTRACT_MANAGER back;
    // The loader takes the save version negated; the test of older members passes its version
    // numbers the same way.
    ASSERT_EQ(load_from_archive(archive("a.sav"), [&](ZIP_ARCHIVE& a) { return back.load_from_disk(a, -save_version_current); }), 1);
    EXPECT_FALSE(back.has_offer_list());
    EXPECT_FALSE(back.has_declined_list());
    EXPECT_EQ(back.table_count(), 0);
}

TEST_F(CONTRACT_STORE, a_full_member_reads_and_saves_back_byte_for_byte)
{
    const BYTES c0 = contract_bytes(3, 0, contract_fixed_term);
    const BYTES c2 = contract_bytes(4, 1, contract_fixed_term);
    // Traced by size: 4 + 21 for one promise, 4 + 3 × 80 for contracts, 4 + 2 × 14 for decisions,
    // 4 for the current index, 2 + 111 for each of the two offer lists and 1 for the version, 532
    // bytes in all. The middle contract is a free slot, which is stored and counted like the
    // others.
    const std::string golden = BYTES()
                                   .i32(1).i32(3).i32(0).i32(25).date(5, 2001, 0).u8(2)
                                   .i32(3).raw(c0.s.data(), 80).raw(contract_bytes(-1, -1, 0).s.data(), 80).raw(c2.s.data(), 80)
                                   .i32(2).i32(3).date(7, 2001, 0).u8(0).u8(3).i32(4).date(7, 2001, 0).u8(2).u8(3)
                                   .i32(1)
                                   .i16(1).raw(offer_bytes(3, 1).s.data(), 111)
                                   .i16(1).raw(offer_bytes(4, 0).s.data(), 111)
                                   .u8(1).s;
    write_member(archive("in.sav"), "contract.dat", golden);
    CONTRACT_MANAGER m;
    ASSERT_EQ(load_from_archive(archive("in.sav"), [&](ZIP_ARCHIVE& a) { return m.load_from_disk(a, -save_version_current); }), 1);
    EXPECT_EQ(m.table_count(), 3);
    EXPECT_EQ(m.main_slot(3), 0);
    // The free slot isn't squeezed out on loading, so person 4 stays at index 2; closing the gap
    // would also break the byte comparison below.
    EXPECT_EQ(m.main_slot(4), 2);
    // Unary plus passes a copy of the field instead of binding a reference to it, and widens 8-bit
    // fields to int so that they are compared and printed as numbers.
    EXPECT_EQ(+m.get_contract(person(4))->wage, 1500);
    EXPECT_EQ(m.promises().size(), 1u);
    EXPECT_EQ(+m.offers().count, 1);
    ASSERT_EQ(save_into_archive(archive("out.sav"), [&](ZIP_ARCHIVE& a) { return m.save_to_disk(a); }), 1);
    EXPECT_EQ(read_member(archive("out.sav"), "contract.dat"), golden);
}

TEST_F(CONTRACT_STORE, older_members_have_no_promises_and_narrow_contracts)
{
    // 76-byte records: bytes 0-63 as now, then contentment, a dropped int32, leaving agreed, the future
    // transfer offer, the listing flags and the status byte.
    const BYTES wide = contract_bytes(5, 0, contract_fixed_term);
    BYTES old;
    // 64 + 1 + 4 + 1 + 4 + 1 + 1 = 76. The value 0x55555555 marks the dropped field: if the reader
    // failed to skip it, the fields after it would come out wrong.
    old.raw(wide.s.data(), 64).u8(0xF6).i32(0x55555555).u8(1).i32(9).u8(8).u8(0x2A);
    ASSERT_EQ(old.s.size(), 76u);
    // There is no promise count in front: the first int32 is already the number of contracts.
    const std::string member = BYTES().i32(1).raw(old.s.data(), 76).i32(0).i32(0).i16(0).i16(0).u8(1).s;
    write_member(archive("old.sav"), "contract.dat", member);
    CONTRACT_MANAGER m;
    ASSERT_EQ(load_from_archive(archive("old.sav"), [&](ZIP_ARCHIVE& a) { return m.load_from_disk(a, -253952); }), 1);
    const STAFF_CONTRACT* c = m.get_contract(person(5));
    ASSERT_NE(c, nullptr);
    // The narrow record doesn't hold these two fields, so they must be set to zero and not left
    // with stale or neighbouring bytes.
    EXPECT_EQ(+c->upset_flags, 0);
    EXPECT_EQ(+c->grievances, 0);
    // The stored byte 0xF6 is 246 unsigned and -10 as a signed 8-bit value.
    EXPECT_EQ(+c->contentment, -10);
    EXPECT_EQ(+c->leaving_agreed, 1);
    EXPECT_EQ(+c->future_transfer_offer, 9);
    EXPECT_EQ(+c->listing_flags, 8);
    EXPECT_EQ(+c->status_language, 0x2A);
    EXPECT_EQ(+c->wage, 1500);
    // The same member read as a newer version takes the first int32 as a promise count and fails cleanly.
    CONTRACT_MANAGER newer;
    // The contract count 1 becomes one promise. If that takes 21 bytes, as in the full member, the
    // next count comes from record bytes 21 to 24, which are all 0xFF and so read as -1.
    EXPECT_EQ(load_from_archive(archive("old.sav"), [&](ZIP_ARCHIVE& a) { return newer.load_from_disk(a, -254002); }), 0);
}

TEST_F(CONTRACT_STORE, a_member_without_the_version_byte_gets_its_offers_end_dates_repaired)
{
    // The body stops after the declined count, with no version byte, and that absence is what asks
    // for the repair. The two offers differ only in their person.
    const std::string body = BYTES().i32(0).i32(0).i32(0).i32(0).i16(2).raw(offer_bytes(3, 1).s.data(), 111)
                                 .raw(offer_bytes(4, 1).s.data(), 111).i16(0).s;
    t.second_names.allocate(1, 1);
    std::strcpy(t.second_names.records[0].text, "Dravitsky");
    // Gives person 4 the second name just stored. This has to be in place before the load, whose
    // repair then changes his offer and leaves that of person 3 alone.
    person(4).second_name = 0;
    write_member(archive("v0.sav"), "contract.dat", body);
    CONTRACT_MANAGER m;
    ASSERT_EQ(load_from_archive(archive("v0.sav"), [&](ZIP_ARCHIVE& a) { return m.load_from_disk(a, -save_version_current); }), 1);
    // Offer end dates were 2003; the cut-off year is the game's year (2001), so the first stays.
    m.offers().cursor = m.offers().head;
    CONTRACT_OFFER first, second;
    std::memcpy(&first, m.offers().get_next(), sizeof first);
    std::memcpy(&second, m.offers().get_next(), sizeof second);
    EXPECT_EQ(+DATE(first.terms.end_date).year, 2003);
    EXPECT_EQ(DATE(second.terms.end_date), dmy(1, 6, 2005));
    EXPECT_EQ(save_into_archive(archive("v1.sav"), [&](ZIP_ARCHIVE& a) { return m.save_to_disk(a); }), 1);
    // Saving adds the version byte, so a member that has been saved again isn't repaired a second
    // time.
    EXPECT_EQ(read_member(archive("v1.sav"), "contract.dat").back(), '\x01');
}

TEST_F(CONTRACT_STORE, damaged_members_are_refused_and_change_nothing)
{
    CONTRACT_MANAGER m;
    m.initialise_all_staff_contracts();
    const BYTES good = contract_bytes(3, 0, contract_fixed_term);
    struct CASE {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"short", BYTES().i32(0).i32(1).raw(good.s.data(), 40).s},
        {"negative count", BYTES().i32(-1).s},
        {"person beyond the table", BYTES().i32(0).i32(1).raw(contract_bytes(5000, 0, 2).s.data(), 80).i32(0).i32(0).i16(0).i16(0).u8(1).s},
        {"two main contracts", BYTES().i32(0).i32(2).raw(good.s.data(), 80).raw(good.s.data(), 80).i32(0).i32(0).i16(0).i16(0).u8(1).s},
        {"current index past the calendar", BYTES().i32(0).i32(0).i32(0).i32(1).i16(0).i16(0).u8(1).s},
        {"negative offer count", BYTES().i32(0).i32(0).i32(0).i32(0).i16(-2).s},
    };
    // Puts a person at a club before keep is initialised, so that it has contracts to lose if a
    // refused load were to touch the table.
    put_at_club(2, 0, 11);
    CONTRACT_MANAGER keep;
    keep.initialise_all_staff_contracts();
    const std::int32_t before = keep.table_count();
    int n = 0;
    for (const CASE& k : cases) {
        const std::string name = "bad" + std::to_string(n++) + ".sav";
        write_member(archive(name.c_str()), "contract.dat", k.bytes);
        // Cleared for each case, so the count of 1 below means exactly one report per refused
        // member and not a running total.
        reports.clear();
        EXPECT_EQ(load_from_archive(archive(name.c_str()), [&](ZIP_ARCHIVE& a) { return keep.load_from_disk(a, -save_version_current); }), 0) << k.what;
        EXPECT_EQ(reports.error_count(), 1u) << k.what;
        EXPECT_EQ(keep.table_count(), before) << k.what;
    }
    reports.clear();
    ASSERT_NE(empty_archive(archive("missing.sav")), nullptr);  // a saved game without the member
    EXPECT_EQ(load_from_archive(archive("missing.sav"), [&](ZIP_ARCHIVE& a) { return keep.load_from_disk(a, -save_version_current); }), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(CONTRACT_STORE, after_loading_loans_end_with_their_main_contract_and_never_stand_alone)
{
    const BYTES main = contract_bytes(3, 0, contract_fixed_term);
    BYTES loan = contract_bytes(3, 1, contract_loan);
    std::string loan_bytes = loan.s;
    const DATE late = dmy(1, 1, 2009);
    // Overwrites the end date at offset 45 with one in 2009, well after the main contract's end in
    // 2003, so the loader has to shorten the loan.
    std::memcpy(&loan_bytes[45], &late, 8);
    const BYTES lone_loan = contract_bytes(4, 1, contract_loan);
    // Person 4 stands in the borrowing club's squad, so that dropping his lone loan has a squad
    // place to clear as well.
    club(1).squad[7] = 4;
    const std::string member = BYTES().i32(0).i32(3).raw(main.s.data(), 80).raw(loan_bytes.data(), 80)
                                   .raw(lone_loan.s.data(), 80).i32(0).i32(0).i16(0).i16(0).u8(1).s;
    write_member(archive("loan.sav"), "contract.dat", member);
    CONTRACT_MANAGER m;
    ASSERT_EQ(load_from_archive(archive("loan.sav"), [&](ZIP_ARCHIVE& a) { return m.load_from_disk(a, -save_version_current); }), 1);
    EXPECT_EQ(DATE(m.get_loan_contract(3)->end_date), DATE(m.get_contract(3)->end_date));
    EXPECT_EQ(m.get_loan_contract(4), nullptr);
    // The dropped loan leaves slot 2 free rather than moving the table, and its squad place goes
    // back to -1.
    EXPECT_EQ(+m.slot(2)->person, -1);
    EXPECT_EQ(+club(1).squad[7], -1);
}

// A loan ended early (kept as his loan until the evening it now ends) is read back as his loan beside his main
// contract: a game saved between the recall and that evening loads.
TEST_F(CONTRACT_STORE, a_loan_ended_early_loads_as_his_loan_beside_his_main_contract)
{
    const BYTES main = contract_bytes(3, 0, contract_fixed_term);
    const BYTES ended = contract_bytes(3, 1, contract_loan_ended);
    club(1).squad[7] = 3;
    const std::string member =
        BYTES().i32(0).i32(2).raw(main.s.data(), 80).raw(ended.s.data(), 80).i32(0).i32(0).i16(0).i16(0).u8(1).s;
    write_member(archive("ended.sav"), "contract.dat", member);
    CONTRACT_MANAGER m;
    ASSERT_EQ(load_from_archive(archive("ended.sav"), [&](ZIP_ARCHIVE& a) { return m.load_from_disk(a, -save_version_current); }), 1);
    ASSERT_NE(m.get_loan_contract(3), nullptr);
    EXPECT_EQ(m.get_loan_contract(3)->get_type(), contract_loan_ended);
    EXPECT_EQ(+m.get_loan_contract(3)->club, 1);
    ASSERT_NE(m.get_contract(3), nullptr);
    EXPECT_EQ(+m.get_contract(3)->club, 0);
    // Unlike the lone loan in the test above, this one has a main contract beside it, so he keeps
    // his place in the borrowing club's squad.
    EXPECT_EQ(+club(1).squad[7], 3);
}

TEST_F(CONTRACT_STORE, saving_sorts_the_pending_decisions)
{
    CONTRACT_MANAGER m;
    m.add_decision_date({1, {}, 0, 3});
    m.decisions()[0].date = dmy(5, 7, 2001);
    // Entries before this index count as processed and the sort must leave them where they are.
    // Sorted with the rest, person 1, dated the 5th, would come third.
    m.set_current_decision_index(1);
    auto decide = [&](std::int32_t who, DATE when, std::uint8_t part) {
        DECISION_DATE d{who, {}, part, 3};
        d.date = when;
        m.add_decision_date(d);
    };
    decide(2, dmy(9, 7, 2001), 0);
    decide(3, dmy(3, 7, 2001), 2);
    decide(4, dmy(3, 7, 2001), 1);
    ASSERT_EQ(save_into_archive(archive("d.sav"), [&](ZIP_ARCHIVE& a) { return m.save_to_disk(a); }), 1);
    const std::string member = read_member(archive("d.sav"), "contract.dat");
    std::int32_t order[4];
    // The three counts take 12 bytes, as there are no promises or contracts, and each decision
    // takes 14 with the person first, so persons lie at 12, 26, 40 and 54.
    for (int i = 0; i < 4; ++i) std::memcpy(&order[i], &member[12 + 14 * static_cast<std::size_t>(i)], 4);
    EXPECT_EQ(order[0], 1);  // already processed: stays first
    // Persons 4 and 3 share a date, so the part decides, 1 before 2; person 2 comes last with the
    // 9th.
    EXPECT_EQ(order[1], 4);
    EXPECT_EQ(order[2], 3);
    EXPECT_EQ(order[3], 2);
}

TEST_F(CONTRACT_STORE, free_slots_are_reused_and_a_full_table_grows_by_200)
{
    CONTRACT_MANAGER m;
    for (int i = 0; i < 200; ++i) {
        const std::int32_t s = m.get_free_staff_contract_space(true);
        // A slot counts as free while its person is -1, so it has to be given a person before the
        // next search; person 0 will do.
        m.slot(s)->person = 0;
    }
    EXPECT_EQ(m.table_capacity(), 200);
    // With all 200 slots taken, even a search for a free one has to go to the end, and that makes
    // the table grow from 200 to 400.
    EXPECT_EQ(m.get_free_staff_contract_space(false), 200);
    EXPECT_EQ(m.table_capacity(), 400);
    m.slot(37)->person = -1;
    EXPECT_EQ(m.get_free_staff_contract_space(false), 37);
    // Passing true takes the next slot at the end although 37 is still free; passing false looks
    // for a free slot first.
    EXPECT_EQ(m.get_free_staff_contract_space(true), 201);
}

// Stands in for the league's answer so that the season end is fixed. Months count from zero here:
// 3 is April and 4 is May.
struct SEASON_IN_APRIL : LEAGUE_SERVICES {
    bool get_club_season_end(const CLUB&, DATE* end) const override
    {
        *end = DATE::DATE_from_dmy(25, 3, 2001);  // 25 April: ten days later is May
        return true;
    }
};

TEST_F(CONTRACT_STORE, a_new_game_gives_contracts_to_the_jobs_that_carry_one)
{
    SEASON_IN_APRIL season;
    // Declared after season, so it is destroyed first and the service is no longer installed when
    // season goes.
    SCOPED_SERVICE<LEAGUE_SERVICES> installed(&season);
    const int jobs[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    for (int i = 0; i < 18; ++i) put_at_club(i, 0, jobs[i]);
    make_player(11, 3000).squad_number = 0;
    make_player(12, 3000).squad_number = 60;
    // A date in 1900 serves as a placeholder for an end date not yet chosen; initialising has to
    // replace it.
    person(13).contract_end = DATE::DATE_from_day_of_year(31, 1900);
    person(14).contract_end = dmy(1, 7, 2001);  // before the start plus 8 weeks
    CONTRACT_MANAGER m;
    m.initialise_all_staff_contracts();
    for (int i = 0; i < 18; ++i) {
        // Ten of the 18 jobs carry a contract: 0, 6 to 13 and 15. The others must give null.
        const bool carries = jobs[i] == 0 || (jobs[i] >= 6 && jobs[i] <= 13) || jobs[i] == 15;
        EXPECT_EQ(m.get_contract(i) != nullptr, carries) << "job " << jobs[i];
        if (carries) {
            EXPECT_EQ(+m.get_contract(i)->person, i);
        }
    }
    EXPECT_EQ(+m.get_contract(11)->squad_number, -1);
    EXPECT_EQ(+m.get_contract(12)->squad_number, -50);
    const DATE placeholder_end = person(13).contract_end;
    // The season ends on 25 April, ten days later is 5 May, and May is month 4. Only a range is
    // checked for the year.
    EXPECT_EQ(placeholder_end.get_month(), 4);
    EXPECT_GE(+placeholder_end.year, 2002);
    EXPECT_LE(+placeholder_end.year, 2007);
    // Job 14 carries no contract, yet the person's own end date is still moved on by 52 weeks
    // because it fell too early.
    EXPECT_EQ(DATE(person(14).contract_end), dmy(1, 7, 2001).add_weeks(52));
    for (int i = 0; i < 18; ++i) EXPECT_FALSE(DATE(person(i).contract_end) < today().add_weeks(8)) << i;
}

}  // namespace
}  // namespace contract_test
