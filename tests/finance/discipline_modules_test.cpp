// Fines, absences without leave, player disputes and upheld ban appeals, on a small world of one club.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/finance/awol.h"
#include "code/finance/discipline.h"
#include "code/finance/dispute.h"
#include "code/finance/fine.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/service_slot.h"
#include "tests/finance/test_bodies.h"
#include "tests/people/people_world.h"
#include "tests/support/recording_reports.h"

using namespace test_support;

namespace {

// Every person's main contract is kept here, by person id.
class TEST_CONTRACTS : public CONTRACT_MANAGER_SERVICES, public CONTRACT_VALUE_SERVICES {
public:
    // Both service interfaces are answered from this one map, so an edit made through one is seen
    // through the other. It is mutable because the interface methods are const, yet
    // edit_contract_with_club must return a record that can be changed. Erasing an entry is how
    // the tests end a contract.
    mutable std::map<std::int32_t, STAFF_CONTRACT> contracts;
    const STAFF_CONTRACT* get_contract(const STAFF& s) const override { return find(s.id); }
    const STAFF_CONTRACT* get_contract_with_club(const STAFF& s, const CLUB& c) const override
    {
        const STAFF_CONTRACT* k = find(s.id);
        return k && k->club == c.id ? k : nullptr;
    }
    // Gives null when the person's contract is with another club, so a caller cannot change a
    // contract through the wrong club.
    STAFF_CONTRACT* edit_contract_with_club(const STAFF& s, const CLUB& c) const override
    {
        STAFF_CONTRACT* k = find(s.id);
        return k && k->club == c.id ? k : nullptr;
    }
    // Looks up without inserting. Using operator[] here would create a contract for a person whose
    // contract a test has erased. Pointers into a std::map stay valid until their own entry is
    // erased.
    STAFF_CONTRACT* find(std::int32_t person) const
    {
        const auto at = contracts.find(person);
        return at == contracts.end() ? nullptr : &at->second;
    }
};

// A board whose confidence is low, recording what it is told.
class TEST_BOARD : public FINE_BOARD_CALLS {
public:
    int board = 3000;
    mutable int departures = 0;
    // Running total of the third argument of change_confidences; the other two amounts are
    // ignored. It falls below zero once the board has lost confidence.
    mutable int second = 0;
    bool get_board_confidence(const CLUB&, int& out) const override
    {
        out = board;
        return true;
    }
    void change_confidences(const CLUB&, int, int s, int) const override { second += s; }
    void queue_manager_departure(const CLUB&) const override { ++departures; }
};

constexpr int world_persons = 6;

// Builds a world of six persons at club 0, five of them in its squad and the sixth its manager,
// with club 1 as a place to be sold to. The objects behind get_fine, get_awol, get_dispute and
// get_discipline are shared by the whole program, so they are restarted before each test and reset
// after it.
class DISCIPLINE_WORLD : public ::testing::Test {
protected:
    void SetUp() override
    {
        make_people_world(DATE::DATE_from_dmy(10, 3, 2003));
        DATABASE_TABLES& t = database_tables();
        allocate_with_ids(t.staff, world_persons);
        allocate_with_ids(t.players, world_persons);
        allocate_with_ids(t.clubs, 2);
        allocate_with_ids(t.non_players, 1);
        // Empty places must hold -1, since 0 is the id of a real person and a zeroed squad would
        // list person 0 in each place.
        for (std::size_t at = 0; at < sizeof(t.clubs.records[0].squad) / sizeof(t.clubs.records[0].squad[0]); ++at) t.clubs.records[0].squad[at] = -1;
        for (std::size_t at = 0; at < sizeof(t.clubs.records[1].squad) / sizeof(t.clubs.records[1].squad[0]); ++at) t.clubs.records[1].squad[at] = -1;
        for (std::size_t at = 0; at < sizeof(t.clubs.records[0].coaches) / sizeof(t.clubs.records[0].coaches[0]); ++at) t.clubs.records[0].coaches[at] = -1;
        for (std::size_t at = 0; at < sizeof(t.clubs.records[1].coaches) / sizeof(t.clubs.records[1].coaches[0]); ++at) t.clubs.records[1].coaches[at] = -1;
        for (CLUB& club : t.clubs.records) {
            club.manager = -1;
            club.chairman = -1;
            club.assistant_manager = -1;
            club.nation = -1;
            club.reputation = 5000;
        }
        for (std::int32_t p = 0; p < world_persons; ++p) {
            STAFF& s = t.staff.records[static_cast<std::size_t>(p)];
            // Staff id, player id and squad place are the same number here, which lets person(p)
            // and player(p) speak of the same man.
            s.player = p;
            s.non_player = -1;
            s.preferences = -1;
            s.club = 0;
            s.kind = 2;
            s.age = 25;
            s.nation = -1;
            s.personal_87 = 10;
            std::memset(s.personal_89, 10, sizeof s.personal_89);
            PLAYER& pl = t.players.records[static_cast<std::size_t>(p)];
            pl.hidden_52[0] = 10;
            pl.work_rate = 10;
            pl.current_reputation = 3000;
            pl.world_reputation = 3000;
            pl.home_reputation = 3000;
            t.clubs.records[0].squad[p] = p;
            STAFF_CONTRACT k;
            k.person = p;
            k.club = 0;
            contracts.contracts[p] = k;
        }
        // Person 5 is the club's manager (not a player of the squad).
        t.clubs.records[0].squad[5] = -1;
        // Person 5 manages the club and is tied to non-player record 0, whose discipline and man
        // management are set to a middling 10 below.
        t.clubs.records[0].manager = 5;
        t.staff.records[5].non_player = 0;
        t.non_players.records[0].discipline = 10;
        t.non_players.records[0].man_management = 10;
        // The restarts come after the tables are filled because the state depends on their sizes:
        // the member test finds one absence byte and one dispute byte for each staff record, and
        // one fine count for each club.
        get_fine().new_game();
        get_awol().new_game();
        get_dispute().new_game();
        discipline.new_game();
    }
    void TearDown() override
    {
        get_fine().reset();
        get_awol().reset();
        get_dispute().reset();
        discipline.reset();
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    STAFF& person(int p) { return database_tables().staff.records[static_cast<std::size_t>(p)]; }
    PLAYER& player(int p) { return database_tables().players.records[static_cast<std::size_t>(p)]; }
    CLUB& club(int c) { return database_tables().clubs.records[static_cast<std::size_t>(c)]; }
    DATE today() const { return game_state().today; }
    // The new transfer regulations, under which players may complain, are in force from the database's date.
    void regulations_in_force() { game_state().today = new_fifa_rules_date().add_days(10); }

    TEST_CONTRACTS contracts;
    TEST_BOARD board;
    TEST_BODIES bodies;
    // One double sits in two slots, so reading and editing contracts work on the same data. The
    // slots follow the doubles in declaration order and are therefore destroyed before them.
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> contract_slot{&contracts};
    SCOPED_SERVICE<CONTRACT_VALUE_SERVICES> value_slot{&contracts};
    SCOPED_SERVICE<FINE_BOARD_CALLS> board_slot{&board};
    SCOPED_SERVICE<RULING_BODY_CALLS> bodies_slot{&bodies};
    DISCIPLINE& discipline = get_discipline();
    RECORDING_REPORTS reports;
};

// Builds a ban in matches, or in days when matches is negative. ban_of(-1, 90, ...) stores
// ban_time_mark in matches and 90 in days, while ban_of(3, 0, ...) stores 3 and -1. Bodies are
// written in list order from slot 0, so {1, 2} puts body 1 in slot 0 and body 2 in slot 1. The
// list must not be longer than the bodies array.
BAN_RECORD ban_of(int matches, int days, std::initializer_list<std::int8_t> bodies, DATE start)
{
    BAN_RECORD ban{};
    ban.matches = static_cast<std::uint8_t>(matches < 0 ? ban_time_mark : matches);
    ban.days = static_cast<std::int16_t>(matches < 0 ? days : -1);
    ban.start = start;
    std::memset(ban.bodies, 0xFF, sizeof ban.bodies);
    int k = 0;
    for (const std::int8_t body : bodies) ban.bodies[k++] = body;
    ban.reason = 2;
    return ban;
}

}  // namespace

// ---- upheld appeals ----------------------------------------------------------------------------------------

TEST_F(DISCIPLINE_WORLD, an_upheld_appeal_cuts_the_ban_as_the_hearing_decides)
{
    struct CASE {
        const char* what;
        int matches;  // -1 a time ban
        int days;
        int served;
        // True when the appeal concerns only a part added to the ban, so the rest of the ban must
        // survive it.
        bool further;
        std::uint8_t appealed_matches;
        std::int16_t appealed_days;
        // A number here or in day_cut lowers the ban by that much. When both hold their "no cut"
        // marks, the whole appealed part is lifted.
        std::uint8_t match_cut;
        std::int16_t day_cut;
        bool ends;
        int left;  // matches or days left
    };
    // The two further match bans show the rule. Of 4 matches, lifting the 2 appealed leaves 2, and
    // with 1 served the ban goes on. Of 3, lifting 2 leaves 1, which is already served, so the ban
    // ends. Days work alike: 30 less the 10 appealed leaves 20, while 15 less 20 falls below zero
    // and ends the ban.
    const CASE cases[] = {
        {"3-1 = 2", 3, 0, 0, false, 3, 0, 1, no_day_cut, false, 2},
        {"3-3 ends", 3, 0, 0, false, 3, 0, 3, no_day_cut, true, 0},
        {"in full ends", 3, 0, 0, false, 3, 0, no_match_cut, no_day_cut, true, 0},
        {"the further ban: 3 with 1 served, 2 appealed in full", 3, 0, 1, true, 2, 0, no_match_cut, no_day_cut, true, 0},
        {"the further ban: 4 with 1 served, 2 appealed in full", 4, 0, 1, true, 2, 0, no_match_cut, no_day_cut, false, 2},
        {"90-20 = 70 days", -1, 90, 0, false, 0, 90, no_match_cut, 20, false, 70},
        {"15-20 ends", -1, 15, 0, false, 0, 15, no_match_cut, 20, true, 0},
        {"a further time ban in full", -1, 30, 0, true, 0, 10, no_match_cut, no_day_cut, false, 20},
    };
    for (const CASE& c : cases) {
        // Both the discipline object and the double remember bans, so both are emptied or a case
        // would meet the ban of the one before.
        discipline.new_game();
        bodies.records.clear();
        BAN_RECORD ban = ban_of(c.matches, c.days, {1}, today().add_days(1));
        ban.served = static_cast<std::uint8_t>(c.served);
        BAN_RECORD* stored = discipline.add_ban(0, ban);
        ASSERT_NE(stored, nullptr) << c.what;
        // The index is taken before the cut, because the record may be freed by it and is then
        // looked up again by number.
        const std::int16_t index = discipline.index_of(stored);
        discipline.reduce_ban(0, 1, c.further, c.appealed_matches, c.appealed_days, c.match_cut, c.day_cut);
        const BAN_RECORD after = *discipline.get_ban(index);
        EXPECT_EQ(after.is_free(), c.ends) << c.what;
        if (!c.ends) {
            // The stored total is compared, not the matches still to be served: the case of 4 with
            // 1 served expects 2 here.
            EXPECT_EQ(c.matches < 0 ? after.days : after.matches, c.left) << c.what;
        }
    }
}

TEST_F(DISCIPLINE_WORLD, a_ban_named_by_two_bodies_is_cut_once)
{
    // One record carries two bodies, and the double must report the same index for body 2, or the
    // test would prove nothing about double cutting.
    BAN_RECORD ban = ban_of(4, 0, {1, 2}, today().add_days(1));
    BAN_RECORD* stored = discipline.add_ban(0, ban);
    ASSERT_NE(stored, nullptr);
    const std::int16_t index = discipline.index_of(stored);
    ASSERT_EQ(bodies.get_ban_index(2, 0), index);
    const std::int8_t named[4] = {1, 2, -1, -1};
    // The appeal names both bodies of the ban. Cut once, 4 becomes 3; a cut for each named body
    // would leave 2.
    discipline.reduce_appealed_ban(0, named, false, 4, 0, 1, no_day_cut);
    EXPECT_EQ(discipline.get_ban(index)->matches, 3);
}

TEST_F(DISCIPLINE_WORLD, a_person_without_a_ban_at_the_body_keeps_everything)
{
    // Person 3 has no ban at body 1, which is an ordinary case: the call returns without an error
    // report.
    discipline.reduce_ban(3, 1, false, 2, 0, 1, no_day_cut);
    EXPECT_EQ(reports.error_count(), 0u);
}

// ---- disputes ----------------------------------------------------------------------------------------------

TEST_F(DISCIPLINE_WORLD, a_complaint_is_heard_three_to_twenty_two_days_later)
{
    DISPUTE& disputes = get_dispute();
    // The world starts on 10 March 2003, before the regulations, so this complaint leaves no
    // hearing.
    disputes.start_dispute(&person(0), &club(0), dispute_mistreated, 0);
    EXPECT_TRUE(disputes.hearings().empty());  // not before the regulations
    regulations_in_force();
    // The hearing date varies from one complaint to the next, so forty rounds test the range of 2
    // to 21 days after today. Each round needs new_game, as a second complaint is refused while
    // the first is open.
    for (int round = 0; round < 40; ++round) {
        disputes.new_game();
        disputes.start_dispute(&person(0), &club(0), dispute_mistreated, 0);
        ASSERT_EQ(disputes.hearings().size(), 1u);
        const int ahead = DATE(disputes.hearings()[0].date).days_since(today());
        EXPECT_GE(ahead, 2);
        EXPECT_LE(ahead, 21);
        EXPECT_EQ(disputes.get_dispute(&person(0), true), 1);
        EXPECT_EQ(disputes.get_dispute_club(&person(0)), 0);
    }
}

TEST_F(DISCIPLINE_WORLD, hearings_by_case_and_by_what_happened_since)
{
    struct CASE {
        const char* what;
        bool sold_first;
        bool awol;
        bool already;
        int expect_hearings;
    };
    // The count is taken straight after the complaint, before any sale. That is why the player
    // sold first still expects 1: his hearing is entered and goes only in the daily update.
    const CASE cases[] = {
        {"a complaint is heard", false, false, false, 1},
        {"an absentee cannot complain", false, true, false, 0},
        {"a second complaint is refused", false, false, true, 1},
        {"a player sold first: the hearing is dropped", true, false, false, 1},
    };
    regulations_in_force();
    for (const CASE& c : cases) {
        DISPUTE& disputes = get_dispute();
        disputes.new_game();
        // The absence from an earlier case has to be cleared, since an absentee's complaint is not
        // taken up.
        get_awol().new_game();
        person(1).club = 0;
        if (c.awol) get_awol().go_awol(&person(1), nullptr, 0);
        disputes.start_dispute(&person(1), &club(0), dispute_verbal_attack, 0);
        if (c.already) disputes.start_dispute(&person(1), &club(0), dispute_mistreated, 0);
        EXPECT_EQ(static_cast<int>(disputes.hearings().size()), c.expect_hearings) << c.what;
        // The sale comes after the complaint and before the hearing, so the hearing's club is no
        // longer his own when it falls due.
        if (c.sold_first) person(1).club = 1;
        const DATE saved = today();
        // A hearing lies at most 21 days ahead, so 23 days later it is due whatever date was
        // drawn, and one update must settle it.
        game_state().today = today().add_days(23);
        disputes.daily_update();
        EXPECT_TRUE(disputes.hearings().empty()) << c.what;
        EXPECT_EQ(disputes.get_dispute(&person(1), true), 0) << c.what;
        // The date and the club are put back so that the next case starts from the same day with
        // the player at club 0.
        game_state().today = saved;
        person(1).club = 0;
    }
}

// ---- fines -------------------------------------------------------------------------------------------------

TEST_F(DISCIPLINE_WORLD, whether_a_punishment_is_deserved)
{
    FINE& fines = get_fine();
    // "No Reason" is never deserved.
    for (int level = 1; level <= 3; ++level) EXPECT_FALSE(fines.is_fine_justified(&person(0), level, 0)) << level;
    // Poor performance without any rated match is undeserved.
    EXPECT_FALSE(fines.is_fine_justified(&person(0), 1, 4));
    // An absentee's "No Reason" becomes reason 5 and is deserved.
    get_awol().go_awol(&person(2), nullptr, 0);
    // Person 2 is punished for being absent while he really is, so the punishment is deserved.
    EXPECT_TRUE(fines.is_fine_justified(&person(2), 2, fine_reason_absent));
    // A person without club or contract is always deserving.
    contracts.contracts.erase(3);
    // The same level and reason were undeserved for person 0 above; the missing contract alone
    // turns the answer round.
    EXPECT_TRUE(fines.is_fine_justified(&person(3), 1, 0));
}

TEST_F(DISCIPLINE_WORLD, a_second_punishment_while_an_undeserved_one_counts_is_undeserved)
{
    FINE& fines = get_fine();
    get_awol().go_awol(&person(2), nullptr, 0);
    fines.fine_player(&person(1), 2, 0);  // undeserved, counts two weeks
    ASSERT_EQ(fines.records().size(), 1u);
    // Reason 0 is what makes this record undeserved, and only an undeserved record can spoil the
    // next punishment below.
    EXPECT_EQ(fines.records()[0].deserved, 0);
    // Person 1 is now absent too: his absence would make reason 5 deserved, but the first still counts.
    get_awol().go_awol(&person(1), nullptr, 0);
    EXPECT_FALSE(fines.is_fine_justified(&person(1), 2, fine_reason_absent));
    // Level 2 makes the record count for 14 days from today.
    EXPECT_EQ(DATE(fines.records()[0].until).days_since(today()), 14);
}

// The same record read back from the saved member counts for its two weeks, and no longer after them.
TEST_F(DISCIPLINE_WORLD, a_punishment_read_back_counts_while_it_runs)
{
    get_awol().go_awol(&person(2), nullptr, 0);
    get_fine().fine_player(&person(1), 2, 0);  // undeserved, counts two weeks
    get_awol().go_awol(&person(1), nullptr, 0);
    // A separate FINE object holds only what the bytes gave it, yet it asks the shared absence
    // state, so persons 1 and 2 count as absent for it too.
    FINE copy;
    ASSERT_TRUE(copy.read_fine_dat(get_fine().write_fine_dat()));
    EXPECT_FALSE(copy.is_fine_justified(&person(1), 2, fine_reason_absent));
    EXPECT_TRUE(copy.is_fine_justified(&person(2), 2, fine_reason_absent));
    // Day 14 is the record's own until date, and on that day it no longer counts. No daily_update
    // runs in between, so the date alone changes the answer, for the copy and the original alike.
    game_state().today = today().add_days(14);
    EXPECT_TRUE(copy.is_fine_justified(&person(1), 2, fine_reason_absent));
    EXPECT_TRUE(get_fine().is_fine_justified(&person(1), 2, fine_reason_absent));
}

TEST_F(DISCIPLINE_WORLD, without_a_chairman_the_board_only_loses_confidence_and_the_count_is_halved_and_cleared)
{
    FINE& fines = get_fine();
    // No chairman: tolerance 8. Past it the board's confidence falls, and no departure is ever queued.
    while (fines.get_club_fine_count(&club(0)) <= 9) fines.fine_player(&person(0), 1, 0);
    EXPECT_EQ(board.departures, 0);
    // The double adds up the changes it is told, so a negative total means the board lost
    // confidence on balance.
    EXPECT_LT(board.second, 0);
    // The loop above stops at 10, the first count over 9, so halving gives exactly 5.
    fines.halve_club_fine_count(&club(0));
    EXPECT_EQ(fines.get_club_fine_count(&club(0)), 5);
    fines.clear_club_fine_count(&club(0));
    EXPECT_EQ(fines.get_club_fine_count(&club(0)), 0);
}

TEST_F(DISCIPLINE_WORLD, with_a_chairman_a_no_reason_warning_at_tolerance_plus_one_queues_the_departure_and_no_fine)
{
    DATABASE_TABLES& t = database_tables();
    // The table needs a second record before staff 4 can be tied to non-player 1. Record 0 belongs
    // to the manager.
    allocate_with_ids(t.non_players, 2);
    t.staff.records[4].non_player = 1;
    club(0).chairman = 4;
    // The chairman leaves the squad, as the manager did in SetUp, so that he is no longer one of
    // its players.
    club(0).squad[4] = -1;
    t.non_players.records[1].hidden_28[1] = 4;  // patience 4: tolerance 6
    t.non_players.records[1].discipline = 5;
    FINE& fines = get_fine();
    while (fines.get_club_fine_count(&club(0)) < 6) fines.fine_player(&person(0), 1, 0);
    // The loop stops with the count at 6, exactly the tolerance. The next warning would be the
    // seventh, one above it, so the departure is queued in place of a fine and the number of
    // records must not grow.
    const std::size_t records = fines.records().size();
    fines.fine_player(&person(1), 1, 0);
    // Exactly one departure also shows that none was queued while the count was still climbing to
    // the tolerance.
    EXPECT_EQ(board.departures, 1);
    EXPECT_EQ(fines.records().size(), records);
}

TEST_F(DISCIPLINE_WORLD, the_daily_pass_drops_one_run_out_record_a_day)
{
    FINE& fines = get_fine();
    fines.fine_player(&person(0), 1, 0);
    fines.fine_player(&person(1), 1, 0);
    ASSERT_EQ(fines.records().size(), 2u);
    // Both level 1 records have run out after 8 days, yet each update removes just one, so two
    // updates are needed to empty the list.
    game_state().today = today().add_days(8);
    fines.daily_update();
    EXPECT_EQ(fines.records().size(), 1u);
    fines.daily_update();
    EXPECT_TRUE(fines.records().empty());
}

TEST_F(DISCIPLINE_WORLD, reason_texts_need_a_buffer_of_fifty)
{
    char text[64];
    FINE::get_reason_text(1, text, sizeof text, false);
    EXPECT_STREQ(text, "Unprofessional Behaviour");
    // Reason 5, the one for absence, has the same wording as reason 0, so the text alone does not
    // tell the two apart.
    FINE::get_reason_text(5, text, sizeof text, true);
    EXPECT_STREQ(text, "no reason");
    // The buffer still holds the text from the call before. An empty result shows that a size of
    // 49, one below the limit, clears the buffer and does not leave the old text or a cut one.
    FINE::get_reason_text(1, text, 49, true);
    EXPECT_STREQ(text, "");
}

// ---- absences ----------------------------------------------------------------------------------------------

TEST_F(DISCIPLINE_WORLD, a_player_already_absent_is_not_sent_away_again)
{
    AWOL& awol = get_awol();
    awol.go_awol(&person(0), nullptr, 0);
    // Read after the first absence, which may itself change the reputation, so that only an effect
    // of the second call would show.
    const std::int16_t reputation = player(0).current_reputation;
    awol.go_awol(&person(0), nullptr, 4);
    EXPECT_EQ(awol.returns().size(), 1u);
    EXPECT_EQ(+player(0).current_reputation, reputation);
    // The return date is still the one set by the first call, 21 to 170 days ahead.
    const int days = DATE(awol.returns()[0].date).days_since(today());
    EXPECT_GE(days, 21);
    EXPECT_LE(days, 170);
}

TEST_F(DISCIPLINE_WORLD, an_absence_ends_without_his_contract)
{
    AWOL& awol = get_awol();
    // A return after the contract ended: the bit goes, the return is removed.
    awol.go_awol(&person(0), nullptr, 4);
    contracts.contracts.erase(0);
    game_state().today = today().add_days(40);
    awol.daily_update();
    EXPECT_FALSE(awol.is_awol(&person(0), true));
    EXPECT_TRUE(awol.returns().empty());
    // Asked about after losing his contract, he is no longer absent.
    awol.go_awol(&person(1), nullptr, 0);
    EXPECT_TRUE(awol.is_awol(&person(1)));
    contracts.contracts.erase(1);
    // Order matters here. With true the call only reads the stored flag, so he still counts as
    // absent. Without it the contract is checked as well, and that call ends the absence and
    // removes his return, as the next two checks show.
    EXPECT_TRUE(awol.is_awol(&person(1), true));
    EXPECT_FALSE(awol.is_awol(&person(1)));
    EXPECT_TRUE(awol.returns().empty());
}

TEST_F(DISCIPLINE_WORLD, missing_training_at_minus_one_hundred_may_turn_into_an_absence)
{
    AWOL& awol = get_awol();
    std::memset(person(0).personal_89, 1, sizeof person(0).personal_89);  // loyalty and professionalism 1
    // Contentment at -100 together with this grievance value puts him at the point where a missed
    // session can become an absence. Person 1 keeps the default contract and serves as the
    // contrast further down.
    contracts.contracts[0].contentment = -100;
    contracts.contracts[0].grievances = 8192;
    int absent = 0, marked = 0;
    // The outcome is drawn by chance, so the test asks only that an absence occurs at least once
    // in 1000 rounds. The two totals must add up to 1000: a round ends in an absence or in the
    // missed-training mark.
    for (int round = 0; round < 1000; ++round) {
        awol.new_game();
        awol.miss_training(&person(0));
        absent += awol.is_awol(&person(0), true);
        marked += (awol.flags_of(0) & awol_missed_training) != 0;
    }
    EXPECT_GT(absent, 0);
    EXPECT_EQ(absent + marked, 1000);
    // A player with a settled contract only misses the session.
    awol.new_game();
    awol.miss_training(&person(1));
    EXPECT_EQ(awol.flags_of(1), awol_missed_training);
    ASSERT_EQ(awol.missed().size(), 1u);
    // A first missed session carries the new-record flag in the list, apart from the mark among
    // the person's own flags.
    EXPECT_EQ(awol.missed()[0].flag, awol_new_record_flag);
}

// ---- the three members -------------------------------------------------------------------------------------

TEST_F(DISCIPLINE_WORLD, the_members_are_written_as_laid_out_and_read_back_byte_for_byte)
{
    regulations_in_force();
    club(0).manager = -1;  // no manager to fine the player whose fitness worries the staff
    get_fine().fine_player(&person(0), 2, 0);
    get_awol().go_awol(&person(1), nullptr, 0);
    get_awol().report_lack_of_fitness(&person(2), &club(0));
    get_dispute().start_dispute(&person(3), &club(0), dispute_mistreated, 1);

    const std::vector<std::uint8_t> fine = get_fine().write_fine_dat();
    // 28 bytes: a four-byte record count, one record of 14, a four-byte club count, a byte for
    // each of the two clubs and four closing bytes. The record therefore starts at 4 and the club
    // counts at 22.
    ASSERT_EQ(fine.size(), 4u + 14 + 4 + 2 + 4);
    EXPECT_EQ(fine[0], 1);
    EXPECT_EQ(fine[4], 0);   // person 0
    EXPECT_EQ(fine[8], 0);   // reason 0
    EXPECT_EQ(fine[18], 2);  // two club counts
    EXPECT_EQ(fine[22], 1);  // club 0 counted one
    const std::vector<std::uint8_t> awol = get_awol().write_awol_dat();
    // 51 bytes: the flag count and six flags, the count of returns with one of 12 bytes, four more
    // bytes, then the count of fitness concerns with one of 17. Person 1's flag is the byte at 5.
    ASSERT_EQ(awol.size(), 4u + world_persons + 4 + 12 + 4 + 4 + 17);
    EXPECT_EQ(awol[0], world_persons);
    EXPECT_EQ(awol[4 + 1], awol_absent);
    const std::vector<std::uint8_t> dispute = get_dispute().write_dispute_dat();
    // 31 bytes: the count, six dispute flags, the count of hearings and one hearing of 17 bytes.
    // Person 3's flag is the byte at 7.
    ASSERT_EQ(dispute.size(), 4u + world_persons + 4 + 17);
    EXPECT_EQ(dispute[4 + 3], 1);

    FINE fine_copy;
    AWOL awol_copy;
    DISPUTE dispute_copy;
    ASSERT_TRUE(fine_copy.read_fine_dat(fine));
    ASSERT_TRUE(awol_copy.read_awol_dat(awol, -254023));
    ASSERT_TRUE(dispute_copy.read_dispute_dat(dispute));
    // Writing the copies out again and comparing the bytes covers the stored fields without naming
    // them one by one.
    EXPECT_EQ(fine_copy.write_fine_dat(), fine);
    EXPECT_EQ(awol_copy.write_awol_dat(), awol);
    EXPECT_EQ(dispute_copy.write_dispute_dat(), dispute);
    // A save from before fitness concerns existed reads without them.
    std::vector<std::uint8_t> old(awol.begin(), awol.end() - 4 - 17);
    AWOL older;
    // The second argument tells the reader which layout to expect. The bytes lack the last 21, the
    // concern count and its one record, and with this value that is accepted as complete.
    EXPECT_TRUE(older.read_awol_dat(old, 253957));
    EXPECT_TRUE(older.concerns().empty());
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(DISCIPLINE_WORLD, damaged_members_are_refused_and_change_nothing)
{
    regulations_in_force();
    get_fine().fine_player(&person(0), 2, 0);
    get_awol().go_awol(&person(1), nullptr, 0);
    get_dispute().start_dispute(&person(3), &club(0), dispute_mistreated, 1);
    const std::vector<std::uint8_t> fine = get_fine().write_fine_dat();
    const std::vector<std::uint8_t> awol = get_awol().write_awol_dat();
    const std::vector<std::uint8_t> dispute = get_dispute().write_dispute_dat();
    struct CASE {
        const char* what;
        int member;  // 0 fine, 1 awol, 2 dispute
        std::size_t at;
        std::uint8_t value;
        bool cut;
    };
    // Each case spoils one thing: it shortens the member at the given place, overwrites the byte
    // there, or appends the value when the place lies at the end. The other values stay valid, so
    // the refusal comes from that one change. Clearing the flag at 5, for instance, leaves a
    // return for person 1 although he is no longer marked absent.
    const CASE cases[] = {
        {"fine: cut short", 0, fine.size() - 1, 0, true},
        {"fine: a person beyond the table", 0, 4, 99, false},
        {"fine: a reason above 5", 0, 8, 6, false},
        {"fine: club counts other than the table's", 0, 18, 3, false},
        {"fine: a count above 100", 0, 22, 101, false},
        {"awol: flag bytes other than the staff count", 1, 0, world_persons + 1, false},
        {"awol: an unknown flag bit", 1, 4, 0x80, false},
        {"awol: a return of a person not absent", 1, 4 + 1, 0, false},
        {"awol: cut short", 1, awol.size() - 1, 0, true},
        {"dispute: a byte above 1", 2, 4, 2, false},
        {"dispute: a hearing of a club beyond the table", 2, 4 + world_persons + 4 + 4, 77, false},
        {"dispute: bytes after the hearings", 2, dispute.size(), 0, false},
    };
    for (const CASE& c : cases) {
        std::vector<std::uint8_t> bytes = c.member == 0 ? fine : (c.member == 1 ? awol : dispute);
        if (c.cut) bytes.resize(c.at);
        else if (c.at >= bytes.size()) bytes.push_back(c.value);
        else bytes[c.at] = c.value;
        reports.clear();
        // Fresh objects for each case, so anything found in their lists afterwards could only come
        // from the refused bytes.
        FINE f;
        AWOL a;
        DISPUTE d;
        const bool read = c.member == 0 ? f.read_fine_dat(bytes) : (c.member == 1 ? a.read_awol_dat(bytes, -254023) : d.read_dispute_dat(bytes));
        EXPECT_FALSE(read) << c.what;
        // Exactly one report for each case: the reader must stop at the first fault and not go on
        // to report others that follow from it.
        EXPECT_EQ(reports.error_count(), 1u) << c.what;
        EXPECT_TRUE(f.records().empty() && a.returns().empty() && d.hearings().empty()) << c.what;
    }
}
