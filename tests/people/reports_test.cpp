// The physios' and coaches' reports: contact days, age classes, the judgements' edge cases, the coach's
// decision list over every combination of its fields, and the texts of both items.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "base/comp_text.h"
#include "base/random.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/people/coach_report.h"
#include "code/people/injury.h"
#include "code/people/injury_treatment.h"
#include "code/people/physio_report.h"
#include "code/services/contracts.h"
#include "code/services/matches.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "tests/people/people_world.h"

namespace {

using test_support::person;
using test_support::player;

// Person 0 the player, person 1 the physio or coach (a NON_PLAYER record), person 2 another player; club 0
// the staff's club, club 1 another.
class REPORTS : public ::testing::Test {
protected:
    // Sets up an ordinary case that the tests then bend: neither ability reaches the fame limits,
    // and 400 days at the club exceed the longest wait asked for below, 180 days. The fixed seed
    // makes the random parts of the judgements repeatable.
    void SetUp() override
    {
        seed_random_numbers(11);
        test_support::make_people_world();
        DATABASE_TABLES& t = database_tables();
        t.non_players.allocate(1, 1);
        t.non_players.records[0].id = 0;
        t.non_players.records[0].current_ability = 100;
        person(1).non_player = 0;
        person(1).kind = 1;
        person(1).club = 0;
        person(0).club = 0;
        person(0).club_joined = game_state().today.subtract_days(400);
        player(0).current_ability = 100;
        player(0).potential_ability = 120;
        // One runtime slot for each person of the small world.
        game_state().staff_runtime.resize(test_support::people_world_count);
    }
    void TearDown() override
    {
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
};

// Fame removes the wait: a current ability of 161 is enough, and so is a potential of 161 once
// current ability is above 100, which the rows with 101 and 100 separate. Otherwise the wait is an
// id part, plus 30, plus a step that shrinks as the staff member's ability grows. With staff
// ability 100 that is 1 + 30 + 40 = 71 days; ability 80 gives 86 and 141 gives 56.
TEST_F(REPORTS, contact_days_follow_fame_ability_and_ids)
{
    DATABASE_TABLES& t = database_tables();
    const struct {
        int ability, potential, staff_ability, physio_days;
    } rows[] = {{161, 170, 100, 0}, {101, 161, 100, 0}, {100, 161, 100, 1 % 35 + 30 + 40},
                {100, 120, 141, 1 % 35 + 30 + 25}, {100, 120, 81, 1 % 35 + 30 + 40}, {100, 120, 80, 1 % 35 + 30 + 55}};
    for (const auto& row : rows) {
        player(0).current_ability = static_cast<std::int16_t>(row.ability);
        player(0).potential_ability = static_cast<std::int16_t>(row.potential);
        t.non_players.records[0].current_ability = static_cast<std::int16_t>(row.staff_ability);
        EXPECT_EQ(PHYSIO::get_contact_days_needed(&person(1), &person(0)), row.physio_days) << row.ability << " " << row.staff_ability;
    }
    // With either person missing the answer is a flat 180 days, not an error.
    EXPECT_EQ(PHYSIO::get_contact_days_needed(nullptr, &person(0)), 180);
    EXPECT_EQ(COACH::get_contact_days_needed(&person(1), nullptr), 180);
    player(0).current_ability = 161;
    EXPECT_EQ(COACH::get_contact_days_needed(&person(1), &person(0)), 0);
}

// The classes are single bits and their values do not rise with age: 1 is the youngest, 2 runs
// from 18 to 23, 8 covers the middle years and 4 the oldest. A goalkeeper grows old later, so at
// 33 a goalkeeper rating of 20 still gives 8 where a rating of 1 gives 4. Only the coach uses 16,
// here for a man of 24 with 3 caps.
TEST_F(REPORTS, age_classes_of_physio_and_coach)
{
    const struct {
        int age, goalkeeper, caps, physio, coach;
    } rows[] = {{17, 1, 0, 1, 1}, {18, 1, 0, 2, 2}, {23, 1, 0, 2, 2}, {24, 1, 0, 8, 8}, {24, 1, 3, 8, 16},
                {33, 1, 0, 4, 4}, {33, 20, 0, 8, 8}, {35, 1, 0, 4, 4}, {37, 20, 0, 4, 4}};
    for (const auto& row : rows) {
        person(0).age = static_cast<std::int16_t>(row.age);
        person(0).international_caps = static_cast<std::uint8_t>(row.caps);
        player(0).goalkeeper_rating = static_cast<std::int8_t>(row.goalkeeper);
        EXPECT_EQ(PHYSIO::get_age_class(person(0)), row.physio) << row.age;
        EXPECT_EQ(COACH::get_age_class(person(0)), row.coach) << row.age;
    }
}

TEST_F(REPORTS, the_physio_marks_another_clubs_player_and_finds_only_what_he_can)
{
    // The type stays -1 unless the physio finds an injury, and this player carries none.
    int flags = 0, type = -1;
    person(0).club = 1;
    PHYSIO::judge_player(&person(1), &person(0), flags, type);
    EXPECT_TRUE(flags & physio_flag::other_club);
    EXPECT_EQ(type, -1);
    // Without a NON_PLAYER record nothing is judged.
    person(1).non_player = -1;
    // flags still holds the other-club bit from the first call, so the 0 shows that judge_player
    // clears its results even when it judges nothing.
    PHYSIO::judge_player(&person(1), &person(0), flags, type);
    EXPECT_EQ(flags, 0);
}

TEST_F(REPORTS, a_found_recurring_injury_sets_the_physio_flag_and_a_physio_id_of_146_calls_the_faith_healer)
{
    // A famous, injury-prone player with a serious recurring injury: found whatever the physio's skill.
    player(0).world_reputation = 5000;
    // These traits belong to the player record, not to the person, so they stay with the man after
    // the swap below through man.player.
    player(0).hidden_44[1] = 15;
    PLAYER_CONDITION* record = get_injury().get_record(0);
    ASSERT_NE(record, nullptr);
    record->recurring_type = 28;
    record->recurring_level = 2;
    // Physio id 0 divides by 146.
    const std::int32_t first_id = person(0).id;
    // The ids are exchanged before the records, so that each person's id still equals his place in
    // the table. Afterwards the physio is person 0 and the player person 1.
    person(0).id = person(1).id;
    person(1).id = first_id;
    std::swap(database_tables().staff.records[0], database_tables().staff.records[1]);
    // Taken after the swap: the references name places in the table, not the people who stood
    // there before.
    STAFF& physio = person(0);
    STAFF& man = person(1);
    man.player = 0;
    // Conditions are found by person id, and the player's id is now 1, so the injury has to be
    // entered again under that number.
    get_injury().new_game();
    get_injury().get_record(1)->recurring_type = 28;
    get_injury().get_record(1)->recurring_level = 2;
    int flags = 0, type = -1;
    PHYSIO::judge_player(&physio, &man, flags, type);
    EXPECT_EQ(type, 28);
    // Three bits are wanted together. 0x0200 is the one that brings the faith healer's paragraph
    // in the text test further down; it is set here because 0 % 146 is 0.
    EXPECT_EQ(flags & 0x0301, 0x0301);
    // Judging only fills in its results. The person's flag changes when the report is filed.
    EXPECT_FALSE(has_physio_flag(man.id));
    PHYSIO::file_report(&physio, &man);
    EXPECT_TRUE(has_physio_flag(man.id));
    // Nothing carried, nothing found, no flag.
    set_physio_flag(man.id, false);
    get_injury().get_record(1)->recurring_type = -1;
    get_injury().get_record(1)->recurring_level = 0;
    // The flag was lowered by hand just above, so this shows that a report without a finding does
    // not raise it, not that it would lower one.
    PHYSIO::file_report(&physio, &man);
    EXPECT_FALSE(has_physio_flag(man.id));
}

TEST_F(REPORTS, the_coach_judges_potential_up_to_23_and_knows_a_famous_player_on_day_one)
{
    // The two words use their bits differently: 0x0010 in a says the coach has not had enough
    // contact, while in p that is 0x0020 and 0x0010 is the verdict on a player too old for
    // potential.
    int a = 0, p = 0;
    person(0).age = 25;
    COACH::judge_player(&person(1), &person(0), a, p);
    // Without a contract only the contact step runs.
    EXPECT_EQ(p & 0x0010, 0);
    // Joining today leaves no days of contact. The exact comparisons also show that no verdict bit
    // is given beside the contact bits.
    person(0).club_joined = game_state().today;
    COACH::judge_player(&person(1), &person(0), a, p);
    EXPECT_EQ(a, 0x0010);
    EXPECT_EQ(p, 0x0020);
    // Above 160 the contact days needed drop to 0, so even a player who joined today is known well
    // enough.
    player(0).current_ability = 165;
    COACH::judge_player(&person(1), &person(0), a, p);
    EXPECT_EQ(a & 0x0010, 0);
}

// His contract with club 0 and no senior games: nothing lifts or softens a poor verdict but the squad's size.
struct AT_CLUB_ZERO : CONTRACT_MANAGER_SERVICES {
    // Mutable because the const get_contract sets the club before returning a pointer to it.
    // Everyone asked about shares this one contract, and the pointer is good only while the fake
    // lives.
    mutable STAFF_CONTRACT contract;
    const STAFF_CONTRACT* get_contract(const STAFF&) const override
    {
        contract.club = 0;
        return &contract;
    }
    // The person and the club asked for are both ignored, so an empty STAFF will do.
    const STAFF_CONTRACT* get_contract_with_club(const STAFF&, const CLUB&) const override { return get_contract(STAFF{}); }
};
struct NO_GAMES : PLAYER_STATS_SERVICES {
    // Returns 0 for every column instead of the caller's fallback, so no statistic can look like a
    // good season.
    double get_stat(const PLAYER&, int, int, double) const override { return 0; }
};

// Fifteen players of club 0 (persons 0 and 2..15), coach 1 and a second coach 16, both at club 0.
void make_squad_of_fifteen()
{
    // The tables are enlarged before any reference into them is taken. There are 17 player
    // records, although the coaches have no player, because the loop writes player(id) for each
    // id.
    DATABASE_TABLES& t = database_tables();
    test_support::allocate_with_ids(t.staff, 17);
    test_support::allocate_with_ids(t.players, 17);
    test_support::allocate_with_ids(t.non_players, 2);
    CLUB& club = t.clubs.records[0];
    // -1 marks an empty place; the whole squad is cleared so that only the fifteen placed below
    // count.
    for (int i = 0; i < 50; ++i) club.squad[i] = -1;
    for (std::int32_t id = 0; id < 17; ++id) {
        const bool coach = id == 1 || id == 16;
        STAFF& s = person(id);
        s.club = 0;
        s.player = coach ? -1 : id;
        s.non_player = id == 1 ? 0 : id == 16 ? 1 : -1;
        s.kind = coach ? 1 : 2;
        // At 23 the coach also gives a verdict on potential, so a test can check both words.
        s.age = 23;
        s.club_job = coach ? 8 : 11;
        s.club_joined = game_state().today.subtract_days(400);
        s.determination = 12;
        player(id).current_ability = 60;
    }
    int place = 0;
    // Skips coach 1 and stops before coach 16, which fills places 0 to 14; the last of them holds
    // player 15.
    for (std::int32_t id = 0; id < 16; ++id)
        if (id != 1) club.squad[place++] = id;
}

TEST_F(REPORTS, a_club_of_fewer_than_15_players_softens_the_verdicts)
{
    AT_CLUB_ZERO contracts;
    NO_GAMES stats;
    // The slots are given pointers to the fakes, so the fakes are declared first and are destroyed
    // last.
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> installed_contracts{&contracts};
    SCOPED_SERVICE<PLAYER_STATS_SERVICES> installed_stats{&stats};
    make_squad_of_fifteen();
    int a = 0, p = 0;
    COACH::judge_player(&person(1), &person(0), a, p);
    EXPECT_TRUE(a & 0x0001) << "clearly poor with 15 players: " << a;
    EXPECT_TRUE(p & 0x0001) << p;
    // Emptying the last filled place leaves 14 players, one below the limit; nothing else about
    // the player or the coach changes.
    database_tables().clubs.records[0].squad[14] = -1;
    COACH::judge_player(&person(1), &person(0), a, p);
    // The mask keeps both poor verdicts, so the comparison also proves that 0x0001 has given way
    // to 0x0002.
    EXPECT_EQ(a & 0x0003, 0x0002) << "merely poor with 14: " << a;
    EXPECT_EQ(p & 0x0003, 0x0002) << p;
}

// A player rated right at his club's standard: each coach's report draws its own spread around it, so two coaches
// asked together need not agree, and one coach asked again may judge otherwise.
struct AT_THE_STANDARD : MATCH_SERVICES {
    // The same rating for whatever player and position is asked, so a verdict that changes between
    // calls comes from the coach's own spread.
    int get_player_position_rating(const STAFF&, std::uint16_t, int, int, int, std::int32_t) const override { return 1750; }
};

TEST_F(REPORTS, two_coaches_judge_with_spreads_of_their_own)
{
    AT_CLUB_ZERO contracts;
    NO_GAMES stats;
    AT_THE_STANDARD ratings;
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> installed_contracts{&contracts};
    SCOPED_SERVICE<PLAYER_STATS_SERVICES> installed_stats{&stats};
    SCOPED_SERVICE<MATCH_SERVICES> installed_ratings{&ratings};
    make_squad_of_fifteen();
    std::set<int> first_verdicts;
    int disagreements = 0;
    // Both coaches judge the same player in each round. The draws follow from the seed set in
    // SetUp, so the forty rounds come out alike on every run.
    for (int round = 0; round < 40; ++round) {
        int a1 = 0, p1 = 0, a2 = 0, p2 = 0;
        COACH::judge_player(&person(1), &person(0), a1, p1);
        COACH::judge_player(&person(16), &person(0), a2, p2);
        // 0x020F keeps just the five ability verdicts (0x1, 0x2, 0x200, 0x4, 0x8), so contact and
        // other extra bits cannot pass for a different opinion.
        first_verdicts.insert(a1 & 0x020F);
        disagreements += (a1 & 0x020F) != (a2 & 0x020F);
    }
    EXPECT_GE(first_verdicts.size(), 3u) << "one coach's verdicts spread over the bands around the standard";
    EXPECT_GT(disagreements, 0) << "two coaches asked together do not always agree";
}

// The decision list driven over every combination of its fields.
TEST_F(REPORTS, the_decision_list_reaches_every_sentence_but_the_listed_ones)
{
    // Ordered from worst to best and not by value: 0x200, just below the standard, belongs between
    // 0x2 and 0x4. Each combination holds exactly one of these.
    static constexpr int a_bits[] = {0x1, 0x2, 0x200, 0x4, 0x8};
    std::set<int> reached;
    std::map<int, int> first_absent;
    COACH_REPORT_FACTS f;
    // An absent player is told of in English (UK) untranslated, in other languages by his own sentence.
    for (int english = 0; english < 2; ++english) {
        // Absence decides the sentence alone; the other facts are still at their defaults here.
        f.absent = true;
        f.english = english;
        EXPECT_EQ(COACH::choose_sentence(f), english ? 201 : 29);
        reached.insert(english ? 201 : 29);
    }
    f.absent = false;
    // Player ids 0..3 give every remainder modulo 4 and 3.
    for (int absent = 0; absent < 1; ++absent)
        for (int english = 1; english < 2; ++english)
            for (int leaving = 0; leaving < 2; ++leaving)
                for (int age : {1, 2, 4, 8, 16})
                    for (int contact : {1, 2, 4})
                        for (int a_main : a_bits)
                            for (int a_extra = 0; a_extra < 32; ++a_extra)
                                for (int p_main : {0x1, 0x2, 0x100, 0x4, 0x8, 0x10})
                                    for (int p_extra = 0; p_extra < 8; ++p_extra)
                                        for (int id = 0; id < 4; ++id) {
                                            f.absent = absent;
                                            f.english = english;
                                            f.leaving = leaving;
                                            f.age = age;
                                            f.contact = contact;
                                            // The bits of a_extra switch the five extra flags on
                                            // and off independently: a_extra 5 adds 0x10 and 0x40.
                                            // Note that 0x100 is an extra here but one of the main
                                            // verdicts in p.
                                            f.a = a_main | (a_extra & 1 ? 0x10 : 0) | (a_extra & 2 ? 0x20 : 0) |
                                                  (a_extra & 4 ? 0x40 : 0) | (a_extra & 8 ? 0x80 : 0) |
                                                  (a_extra & 16 ? 0x100 : 0);
                                            // Works the same way with three flags: p_extra 3 adds
                                            // 0x20 and 0x40. In all the loops make 921600 calls.
                                            f.p = p_main | (p_extra & 1 ? 0x20 : 0) | (p_extra & 2 ? 0x40 : 0) |
                                                  (p_extra & 4 ? 0x80 : 0);
                                            f.player = id;
                                            const int key = COACH::choose_sentence(f);
                                            reached.insert(key);
                                        }
    // Key 0 does not count as a sentence, so it must go before the size is compared.
    reached.erase(0);
    EXPECT_EQ(reached.size(), 141u);  // the 170 sentences less the 29 below
    // Looks from the other side, starting at the table. Together with the count above it also
    // shows that no key outside the table was returned, since 141 reached and 29 unreached make up
    // the 170. A new sentence or branch changes both checks.
    std::set<int> unreachable;
    for (int key : COACH::sentence_keys_in_table())
        if (!reached.count(key)) unreachable.insert(key);
    // The older newcomers all read C123, a contact class is always 1, 2 or 4, and a potential verdict of 0x0010
    // (over 24) never comes with a verdict of talent (C101, C118); C149 is reached from another branch.
    const std::set<int> expected = {101, 118, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139,
                                    140, 141, 142, 143, 144, 145, 146, 147, 148, 191, 196};
    EXPECT_EQ(unreachable, expected);
    EXPECT_TRUE(reached.count(149));
    // The player id picks among the admirers of a young star.
    f = {};
    f.contact = 1;
    f.age = 1;
    f.a = 0x4;
    f.p = 0x8;
    // With the extra bits clear, ids 0, 1 and 2 give 43, 44 and 45. Sentence choice therefore
    // depends on the player's id and not on a random draw.
    const int expect_by_id[3] = {43, 44, 45};
    for (int id = 0; id < 3; ++id) {
        f.player = id;
        f.a = 0x200;
        EXPECT_EQ(COACH::choose_sentence(f), expect_by_id[id]);
    }
}

NEWS_ITEM physio_item(int flags, int recurring, int current, int days)
{
    // The text is built from the item's numbered fields. Field 0 is the physio's id and 4 the
    // player's; 1 and 2, then 5 and 6, index the first and second name tables. Both men use name
    // record 0, which is why the expected texts repeat one name.
    NEWS_ITEM item(physio_report_news_type);
    item.set_field(0, 1);
    item.set_field(1, 0);
    item.set_field(2, 0);
    item.set_field(3, -1);
    item.set_field(4, 0);
    item.set_field(5, 0);
    item.set_field(6, 0);
    item.set_field(7, -1);
    item.set_field(8, flags);
    item.set_field(9, recurring);
    item.set_field(14, current);
    item.set_field(15, days);
    return item;
}

TEST_F(REPORTS, the_physio_text_joins_its_paragraphs)
{
    DATABASE_TABLES& t = database_tables();
    t.first_names.allocate(1, 1);
    std::strcpy(t.first_names.records[0].text, "Ewan");
    t.second_names.allocate(1, 1);
    std::strcpy(t.second_names.records[0].text, "Tolmie");
    // In the first row 0x0010, too little contact, wins over 0x0004, no concerns. Rows three to
    // five differ in one thing each: adding 0x0200 brings the faith healer, and type 11 in place
    // of 28 brings the specialist.
    const struct {
        int flags, recurring, current;
        const char* starts;
        const char* contains;
    } rows[] = {
        {0x0010 | 0x0004, -1, -1, "Ewan Tolmie indicates that he has not had enough contact", nullptr},
        {0x0004, -1, -1, "Ewan Tolmie has indicated in his report that he has no concerns over Ewan Tolmie.", nullptr},
        {0x0002 | 0x0001 | 0x0100, 28, -1, "In his report, physio Ewan Tolmie has indicated", "\n\nThis is because Tolmie believes Tolmie is carrying"},
        {0x0002 | 0x0001 | 0x0100 | 0x0200, 28, -1, "In his report", "\n\nThe physio recommends letting a faith healer look at this injury."},
        {0x0002 | 0x0001 | 0x0100, 11, -1, "In his report", "The physio recommends letting a specialist examine"},
        {0x0008, -1, -1, "In his report, physio Ewan Tolmie has indicated that he believes Ewan Tolmie will rarely succumb to injury.", nullptr},
    };
    for (const auto& row : rows) {
        COMP_TEXT text;
        PHYSIO::get_report_text(physio_item(row.flags, row.recurring, row.current, -1), 1, text);
        const std::string body = text.text();
        // Searching backwards from position 0 can match only there, so this tests how the body
        // begins.
        EXPECT_EQ(body.rfind(row.starts, 0), 0u) << body;
        if (row.contains) {
            EXPECT_NE(body.find(row.contains), std::string::npos) << body;
        }
    }
    COMP_TEXT headline;
    // Part 0 is the headline and part 1 the body.
    PHYSIO::get_report_text(physio_item(4, -1, -1, -1), 0, headline);
    EXPECT_STREQ(headline.text(), "Tolmie medical report");  // (1 + 0) mod 3 = 1
}

TEST_F(REPORTS, the_coach_text_names_coach_and_player_and_an_absent_player_is_told_untranslated)
{
    DATABASE_TABLES& t = database_tables();
    t.first_names.allocate(2, 2);
    std::strcpy(t.first_names.records[0].text, "Callum");
    std::strcpy(t.first_names.records[1].text, "Colin");
    t.second_names.allocate(2, 2);
    std::strcpy(t.second_names.records[0].text, "Rennie");
    std::strcpy(t.second_names.records[1].text, "Tarbet");
    // Builds an item whose fields 8 to 11 are contact, age class and the two verdict words, with
    // absence in 21. Name index 0 is the coach and 1 the player. Field 4, the player's id, is 3,
    // which leaves remainder 0 when divided by 3 and so selects the first of three variants.
    auto item_for = [](int absent, int contact, int age, int a, int p) {
        NEWS_ITEM item(coach_report_news_type);
        const int fields[23] = {1, 0, 0, -1, 3, 1, 1, -1, contact, age, a, p, 0, 0, 0, 0, 0, 19, 0, 0, 0, absent, 0};
        for (int f = 0; f < 23; ++f) item.set_field(f, fields[f]);
        return item;
    };
    COMP_TEXT text;
    // A good verdict is passed as well, yet the text speaks only of the absence.
    COACH::get_report_text(item_for(1, 1, 2, 0x4, 0x4), 1, text);
    EXPECT_STREQ(text.text(), "Callum Rennie reminds you that Colin Tarbet is not reporting for training currently.\n\nHe feels "
                              "that any player with this sort of attitude should be transferred elsewhere as soon as possible.");
    // A young player long at the club, just below the standard now and outstanding later, player id 3: the
    // first admirer; good already, his worth shown.
    COACH::get_report_text(item_for(0, 1, 1, 0x200, 0x8), 1, text);
    const std::string body = text.text();
    // Checked in two pieces, which leaves open what stands between "young " and the player's name.
    EXPECT_EQ(body.rfind("Callum Rennie reckons young ", 0), 0u) << body;
    EXPECT_NE(body.find("Colin Tarbet could turn out to be a key player for the club in the future."), std::string::npos) << body;
    // Only the ability verdict changes, from 0x200 to 0x4, and that alone selects another
    // sentence. The exact match also shows that the reused text object is replaced, not appended
    // to.
    COACH::get_report_text(item_for(0, 1, 1, 0x4, 0x8), 1, text);
    EXPECT_STREQ(text.text(), "Callum Rennie feels that player Colin Tarbet is already showing his worth to the club despite his young age.");
    COACH::get_report_text(item_for(0, 1, 1, 0x4, 0x8), 0, text);
    EXPECT_STREQ(text.text(), "Rennie files his report on Tarbet");
}

}  // namespace
