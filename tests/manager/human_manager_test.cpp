/*
 * Checks the sixteen human managers' records in memory: who counts as running which team, the
 * tactic slot in use and its selection list, nicknames, recent files, holiday settings, passwords,
 * and what other subsystems hear through HUMAN_MANAGER_ANSWERS. The tests start from fresh records
 * with one human at club 0 and reach his record through his STAFF pointer. Choosing a slot is
 * state that later calls depend on, since the selection calls work on the slot last chosen. Bad
 * input is mostly answered with 0 or null and a report, which the tests count.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "base/os.h"
#include "code/manager/human_manager.h"
#include "code/manager/human_manager_answers.h"
#include "code/tactics/formation.h"
#include "code/manager/password_hash.h"
#include "code/services/fixtures.h"
#include "code/services/matchday.h"
#include "code/services/tactics.h"
#include "tests/contract/contract_world.h"

namespace manager_test {
namespace {

using contract_test::CONTRACT_WORLD;

class HUMAN_MANAGERS : public CONTRACT_WORLD {
protected:
    // Marks all sixteen slots as human but gives a club to only one, the fourth, set from both
    // sides: his job at club 0 and the club's manager id. build_fresh comes last, with the people
    // already in place.
    HUMAN_MANAGERS()
    {
        for (std::int32_t id = first_human; id < contract_test::people + contract_test::human_slots; ++id) person(id).kind = 1;
        put_at_club(human, 0, 5);
        club(0).manager = human;
        m.build_fresh();
    }
    static constexpr std::int32_t first_human = contract_test::people;  // N - 16
    static constexpr std::int32_t human = first_human + 3;
    // The national sides of nation 0: senior and under-21.
    static constexpr std::int32_t senior = contract_test::club_count;
    static constexpr std::int32_t under_21 = contract_test::club_count + contract_test::nation_count;
    HUMAN_MANAGER m;
};

TEST_F(HUMAN_MANAGERS, who_counts_as_running_a_club)
{
    const STAFF* h = &person(human);
    // Two rules meet in the table. Holiday and not playing each make the answer 0 unless
    // include_inactive is 1. With first_team 0 the question is no longer about the first team, so
    // a plain manager gives 0, while reserve_control or any_team turns it into 1.
    struct CASE {
        int holiday;
        int not_playing;
        int reserve_control;
        int include_inactive;
        int first_team;
        int any_team;
        int result;
    } cases[] = {
        {0, 0, 0, 0, 1, 0, 1}, {1, 0, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 1, 0, 1},
        {0, 1, 0, 1, 1, 0, 1}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1, 1},
    };
    for (const CASE& k : cases) {
        m.set_on_holiday(k.holiday, h);
        m.set_not_playing(k.not_playing, h);
        m.set_controls_reserve_team(k.reserve_control, h);
        EXPECT_EQ(m.is_human_managed_club(&club(0), k.include_inactive, k.first_team, nullptr, k.any_team), +k.result)
            << k.holiday << k.not_playing << k.reserve_control << k.include_inactive << k.first_team << k.any_team;
    }
    EXPECT_EQ(m.on_holiday_count(), 0);
    EXPECT_EQ(m.not_playing_count(), 0);
    // Only the last sixteen people are human: one below them and one past the counted people are not.
    for (std::int32_t id : {first_human - 1, first_human + 15}) {
        club(1).manager = id;
        EXPECT_EQ(m.is_human_managed_club(&club(1), 1, 1, nullptr, 1), id == first_human + 15 ? 1 : 0) << id;
    }
    // The human range is measured back from the count of people, so shrinking it by one puts the
    // last human past the end. The count goes back up before the next check.
    t.staff.count -= 1;  // person 35 is now beyond N
    club(1).manager = 35;
    EXPECT_EQ(m.is_human_managed_club(&club(1), 1, 1, nullptr, 1), 0);
    t.staff.count += 1;
    EXPECT_EQ(m.is_human_managed_club(static_cast<const CLUB*>(nullptr), 0, 1, nullptr, 0), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(HUMAN_MANAGERS, an_under_21_side_is_run_through_its_senior_side_only_with_all_teams_controlled)
{
    const STAFF* h = &person(human);
    person(human).national_side = senior;
    club(senior).manager = human;
    m.set_controls_all_national_teams(1, h);
    int out = -1;
    EXPECT_EQ(m.controls_all_national_teams(h, &out), 1);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(m.is_human_managed_club(&club(under_21), 0, 1, nullptr, 0), 1);
    // The flag stays set, but 399 is one short of the 400 needed, and with control gone the
    // under-21 side no longer counts as his.
    nation(0).player_count = 399;  // the national-side value below 400
    EXPECT_EQ(m.controls_all_national_teams(h, &out), 0);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(m.is_human_managed_club(&club(under_21), 0, 1, nullptr, 0), 0);
    nation(0).player_count = 500;
    // A manager of its own outranks the way through the senior side, though the flag is set and
    // the nation large enough again.
    club(under_21).manager = 2;  // a computer manager of its own
    EXPECT_EQ(m.is_human_managed_club(&club(under_21), 0, 1, nullptr, 0), 0);
    // The current human manager runs his own national side without a control flag.
    m.set_controls_all_national_teams(0, h);
    m.set_current_manager(human);
    EXPECT_EQ(m.is_current_human_club(&club(senior), 0, 0), 1);
    EXPECT_EQ(m.is_current_human_club(&club(0), 0, 0), 0);
    EXPECT_EQ(m.is_current_human_club(&club(0), 0, 1), 1);
}

TEST_F(HUMAN_MANAGERS, the_assistant_is_the_assistant_manager_or_the_first_best_coach)
{
    // Persons 6 and 7 tie at 4000 and the earlier coach wins, so a later one must be strictly
    // better to replace him. Person 8 has no data to compare and must be passed over, not end the
    // search.
    make_non_player(5, 3000);
    make_non_player(6, 4000);
    make_non_player(7, 4000);
    club(1).coaches[0] = 5;
    club(1).coaches[1] = 8;  // no non-playing data: skipped
    club(1).coaches[2] = 6;
    club(1).coaches[3] = 7;
    EXPECT_EQ(HUMAN_MANAGER::find_club_assistant(&club(1)), &person(6));
    club(1).assistant_manager = 9;
    EXPECT_EQ(HUMAN_MANAGER::find_club_assistant(&club(1)), &person(9));
    EXPECT_EQ(HUMAN_MANAGER::find_club_assistant(&club(2)), nullptr);
}

TEST_F(HUMAN_MANAGERS, recent_files_keep_the_newest_first)
{
    const STAFF* h = &person(human);
    for (const char* name : {"a.sch", "b.sch", "c.sch", "d.sch"}) m.add_recent_file(name, h, 2);
    char buffer[260];
    auto list = [&] {
        std::string all;
        for (int i = 0; i < 4; ++i) {
            m.get_recent_file(i, buffer, sizeof buffer, 0, h, 2);
            all += std::string(buffer) + " ";
        }
        return all;
    };
    EXPECT_EQ(list(), "d.sch c.sch b.sch a.sch ");
    // An entry already in the list moves to the front and takes the new spelling; the list does
    // not grow, so a.sch keeps its place.
    m.add_recent_file("B.SCH", h, 2);  // third, found without regard to case
    EXPECT_EQ(list(), "B.SCH d.sch c.sch a.sch ");
    // The list holds four: a fifth name pushes a.sch off the end.
    m.add_recent_file("e.sch", h, 2);
    EXPECT_EQ(list(), "e.sch B.SCH d.sch c.sch ");
    HUMAN_MANAGER_DATA* r = m.get_record(h);
    std::strcpy(r->search_folder, "C:\\Game\\Search");
    m.add_recent_file("c:\\game\\search\\mine.sch", h, 2);
    ASSERT_EQ(m.get_recent_file(0, buffer, sizeof buffer, 1, h, 2), 1);
    EXPECT_STREQ(buffer, "mine.sch");
    // Three refusals with one report each: place 4 where 0 to 3 exist, a buffer of 259 where 260
    // are needed, and list number 4.
    EXPECT_EQ(m.get_recent_file(4, buffer, sizeof buffer, 0, h, 2), 0);
    EXPECT_EQ(m.get_recent_file(0, buffer, 259, 0, h, 2), 0);
    EXPECT_EQ(m.add_recent_file("x", h, 4), 0);
    EXPECT_EQ(reports.error_count(), 3u);
}

TEST_F(HUMAN_MANAGERS, a_loaded_game_moved_elsewhere_takes_the_game_folders_own_folders_for_those_not_there)
{
    // The folders a game saved in another folder (or on another machine) named: the missing ones become this
    // game folder's own; one that is there, and an empty one, stay.
    test_support::TEMP_FOLDER elsewhere;
    HUMAN_MANAGER_DATA* r = m.get_record(&person(human));
    ASSERT_NE(r, nullptr);
    // Nothing creates this folder inside the temporary one, so it is certain to be missing when
    // the folders are looked up.
    const std::string gone = (elsewhere.path() / "moved away" / "tactics").string();
    const std::string there = elsewhere.path().string();
    std::strcpy(r->tactic_slots[0].folder, gone.c_str());
    std::strcpy(r->tactic_slots[1].folder, there.c_str());
    r->tactic_slots[2].folder[0] = '\0';
    std::strcpy(r->search_folder, (gone + "/search").c_str());
    std::strcpy(r->training_folder, there.c_str());
    std::strcpy(r->print_folder, (gone + "/print").c_str());
    m.take_missing_folders();
    char own[path_buffer_size] = "";
    using FOLDER = std::pair<const char*, const char*>;
    for (const auto& [folder, kind] : {FOLDER{r->tactic_slots[0].folder, "tactics"}, FOLDER{r->search_folder, "search"},
                                       FOLDER{r->print_folder, "print"}}) {
        ASSERT_EQ(get_user_folder(kind, own), 1);
        EXPECT_STREQ(folder, own) << kind;
    }
    EXPECT_EQ(std::string(r->tactic_slots[1].folder), there);
    EXPECT_STREQ(r->tactic_slots[2].folder, "");
    EXPECT_EQ(std::string(r->training_folder), there);
}

struct FIXTURES : FIXTURE_SERVICES {
    // Fixture 1: club 0 (the human's) at home; 2: clubs 1 and 2, same time as 1; 3: clubs 1 and 2 alone;
    // 4: played.
    bool is_unplayed(std::int32_t f) const override { return f != 4; }
    // Only fixture 1 has the human's club 0. Fixture 4 has the same sides as 3, so its refusal can
    // only come from having been played.
    FIXTURE_SIDES get_sides(std::int32_t f) const override
    {
        if (f == 1) return {0, 1, 1, 1};
        return {1, 2, 1, 1};
    }
    std::vector<std::int32_t> same_time_fixtures(std::int32_t f) const override
    {
        // Links fixture 2 to fixture 1 alone, which makes 2 clash with his own match though his
        // club is not in it.
        return f == 2 ? std::vector<std::int32_t>{1} : std::vector<std::int32_t>{};
    }
};

struct PLAYING_NOW : MATCH_DAY_SERVICES {
    std::int32_t playing = -1;
    mutable int marks = 0;
    bool is_being_played(std::int32_t f) const override { return f == playing; }
    void mark_human_matches() const override { ++marks; }
};

TEST_F(HUMAN_MANAGERS, a_followed_fixture_must_be_free_of_his_own_matches)
{
    FIXTURES fixtures;
    PLAYING_NOW match_day;
    SCOPED_SERVICE<FIXTURE_SERVICES> installed(&fixtures);
    SCOPED_SERVICE<MATCH_DAY_SERVICES> day(&match_day);
    const STAFF* h = &person(human);
    ASSERT_EQ(m.set_followed_fixture(3, h), 1);
    EXPECT_EQ(+match_day.marks, 1);
    // The three refusals are his own match, one at the same time as his match, and one already
    // played. Each leaves the earlier choice of fixture 3 standing and files no report.
    for (std::int32_t refused : {1, 2, 4}) {
        EXPECT_EQ(m.set_followed_fixture(refused, h), 0) << refused;
        EXPECT_EQ(m.is_followed_fixture(3, h), 1);
    }
    EXPECT_EQ(m.any_follows_fixture(3), 1);
    // While the followed fixture is being played the choice is locked, so even -1, which follows
    // nothing, is refused until it is over.
    match_day.playing = 3;
    EXPECT_EQ(m.set_followed_fixture(-1, h), 0);
    match_day.playing = -1;
    EXPECT_EQ(m.set_followed_fixture(-1, h), 1);
    EXPECT_EQ(m.any_follows_fixture(3), 0);
    EXPECT_EQ(m.set_followed_fixture(3, nullptr), 0);  // nobody at the screen: a quiet refusal
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(HUMAN_MANAGERS, the_reserve_slot_shares_the_first_team_selection_list)
{
    const STAFF* h = &person(human);
    // The first argument picks the reserves, slot 1. The person placed there is then found from
    // slot 0, because the two club slots work on one list of 50 places.
    m.select_tactic_slot(1, &club(0), h);
    EXPECT_EQ(+m.get_record(h)->current_tactic_slot, 1);
    ASSERT_EQ(m.set_selected_person(4, &person(2), h), 1);
    m.select_tactic_slot(0, &club(0), h);
    EXPECT_EQ(m.get_selected_person(4, h), &person(2));
    EXPECT_EQ(m.find_selected_person(&person(2), h), 4);
    m.swap_selected_places(4, 9, h);
    EXPECT_EQ(m.find_selected_person(&person(2), h), 9);
    // The under-21 side has slot 4, with a list of its own, so person 2 is not found there.
    m.select_tactic_slot(0, &club(under_21), h);
    EXPECT_EQ(+m.get_record(h)->current_tactic_slot, 4);
    EXPECT_EQ(m.find_selected_person(&person(2), h), -1);
    // Places run from 0 to 49; 50 gives null and the one report of this test.
    EXPECT_EQ(m.get_selected_person(50, h), nullptr);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(HUMAN_MANAGERS, nicknames_hold_26_characters_and_never_run_into_the_next)
{
    const STAFF* h = &person(human);
    const std::string full(26, 'x');
    EXPECT_EQ(m.add_nickname(&person(5), full.c_str(), h), 1);
    EXPECT_EQ(m.add_nickname(&person(2), "Yy", h), 1);
    // 27 characters are refused whole, not cut to 26, and has_nickname below shows that nothing
    // was stored.
    EXPECT_EQ(m.add_nickname(&person(7), (full + "x").c_str(), h), 0);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(m.get_nickname(&person(5), h), full);
    EXPECT_EQ(m.get_nickname(&person(2), h), "Yy");
    EXPECT_EQ(m.has_nickname(&person(7), h), 0);
    // Person 5 was named first, so 2 in front shows that the list is ordered by person id and not
    // by time.
    EXPECT_EQ(+m.get_record(h)->nicknames.front().person, 2);  // sorted by person
    EXPECT_EQ(m.set_nickname(&person(2), "Zed", h), 1);
    EXPECT_EQ(m.get_nickname(&person(2), h), "Zed");
    m.remove_nickname_everywhere(&person(5));
    EXPECT_EQ(m.has_nickname(&person(5), h), 0);
    EXPECT_EQ(m.get_nickname(nullptr, h), "");
}

// A club's first-team sheet as the tactics answer it: the persons at its places.
struct FIRST_TEAM_SHEET : TACTICS_SERVICES {
    STAFF* places[20] = {};
    STAFF* get_team_sheet_player(const CLUB&, int slot, int selector) const override
    {
        return selector == 0 && slot >= 0 && slot < 20 ? places[slot] : nullptr;
    }
};

TEST_F(HUMAN_MANAGERS, holiday_settings_outside_0_to_4_are_refused_and_setting_3_keeps_the_team)
{
    const STAFF* h = &person(human);
    EXPECT_EQ(m.set_holiday_setting(5, 1, h), 0);
    EXPECT_EQ(m.set_holiday_setting(-1, 1, h), 0);
    EXPECT_EQ(m.get_holiday_setting(5, h), 0);
    EXPECT_EQ(reports.error_count(), 3u);
    // The team kept is the one on the club's team sheet now, not the database's old selection.
    FIRST_TEAM_SHEET sheet;
    sheet.places[0] = &person(4);
    sheet.places[12] = &person(6);
    SCOPED_SERVICE<TACTICS_SERVICES> installed(&sheet);
    // Persons 5 and 7 are decoys: if the database's selection were read, they would turn up in the
    // holiday team.
    club(0).selected_team[0] = 5;
    club(0).selected_team[1] = 7;
    ASSERT_EQ(m.set_holiday_setting(3, 1, h), 1);
    const HUMAN_MANAGER_DATA* r = m.get_record(h);
    EXPECT_EQ(+r->holiday_team[0].person, 4);
    EXPECT_EQ(+r->holiday_team[0].position, 0);
    EXPECT_EQ(+r->holiday_team[1].person, -1);
    EXPECT_EQ(+r->holiday_team[12].person, 6);
    // Place 12 keeps its person but has no position: -1, where place 0 has 0. An empty place, like
    // 1, gets person -1.
    EXPECT_EQ(+r->holiday_team[12].position, -1);
}

// The other subsystems' view: the match code asks about every club's manager, so a person outside the human
// slots gets the neutral answers without a report; a human's side plays from the formation his tactic slot
// keeps, and his holiday team comes out as the record holds it.
TEST_F(HUMAN_MANAGERS, the_answers_to_the_other_subsystems_read_his_record_and_leave_the_others_alone)
{
    const HUMAN_MANAGER_ANSWERS answers(m);
    const STAFF* h = &person(human);
    // The highest person id below the human slots, and manager of club 1, so the neutral answers
    // must come from the range of human ids and not from a club without a manager.
    const STAFF& outsider = person(first_human - 1);
    club(1).manager = outsider.id;
    EXPECT_FALSE(answers.is_on_holiday(outsider));
    EXPECT_EQ(answers.get_holiday_setting(2, outsider), 0);
    EXPECT_EQ(answers.get_holiday_team(outsider), nullptr);
    EXPECT_FALSE(answers.controls_reserve_team(outsider));
    EXPECT_EQ(answers.select_current_formation(club(1), 0), nullptr);
    EXPECT_EQ(answers.get_manager_slot(outsider), -1);
    EXPECT_EQ(reports.error_count(), 0u);

    EXPECT_EQ(answers.get_manager_slot(*h), 3);
    for (int second_team : {0, 1}) {
        FORMATION* played = answers.select_current_formation(club(0), second_team);
        ASSERT_NE(played, nullptr);
        // Read after the call, since select_current_formation has just changed the current slot.
        // Equal addresses mean that the caller gets the record's own formation and not a copy, so
        // changes made through it land in the record.
        const void* kept = m.get_current_slot(h)->formation;
        EXPECT_EQ(static_cast<const void*>(played), kept) << second_team;
        EXPECT_EQ(+m.get_record(h)->current_tactic_slot, second_team);
    }
    m.set_on_holiday(1, h);
    EXPECT_TRUE(answers.is_on_holiday(*h));
    // True while he is on holiday with setting 2 off; turning that setting on makes the answer
    // false.
    EXPECT_TRUE(answers.leaves_tactics_on_holiday(club(0)));
    ASSERT_EQ(m.set_holiday_setting(2, 1, h), 1);
    EXPECT_FALSE(answers.leaves_tactics_on_holiday(club(0)));
    FIRST_TEAM_SHEET sheet;
    sheet.places[0] = &person(4);
    SCOPED_SERVICE<TACTICS_SERVICES> installed(&sheet);
    ASSERT_EQ(m.set_holiday_setting(3, 1, h), 1);
    const HOLIDAY_TEAM_ENTRY* team = answers.get_holiday_team(*h);
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(+team[0].person, 4);
    EXPECT_EQ(+team[0].position, 0);
    EXPECT_EQ(+team[1].person, -1);
    EXPECT_EQ(reports.error_count(), 0u);
}

// The tactics screen's view settings live in the side's tactic slot: a fresh slot reads as the Overview of
// zone 0, what is stored comes back per side (first team and reserves apart), and nobody else keeps any.
TEST_F(HUMAN_MANAGERS, the_tactics_view_settings_are_kept_per_tactic_slot)
{
    const HUMAN_MANAGER_ANSWERS answers(m);
    TACTICS_VIEW_SETTINGS view;
    view.pitch_view = 3;
    EXPECT_FALSE(answers.get_tactics_view(club(1), 0, view));  // a computer manager's club
    ASSERT_TRUE(answers.get_tactics_view(club(0), 0, view));
    EXPECT_EQ(view.pitch_view, 1);
    EXPECT_EQ(view.zone_row, 0);
    EXPECT_EQ(view.show_runs, 0);
    TACTICS_VIEW_SETTINGS stored;
    stored.pitch_view = 2;
    stored.previous_pitch_view = 3;
    stored.zone_row = 2;
    stored.zone_depth = 3;
    stored.previous_row = 1;
    stored.previous_depth = 2;
    stored.show_runs = 1;
    answers.set_tactics_view(club(0), 0, stored);
    TACTICS_VIEW_SETTINGS read;
    ASSERT_TRUE(answers.get_tactics_view(club(0), 0, read));
    EXPECT_EQ(read.pitch_view, 2);
    EXPECT_EQ(read.previous_pitch_view, 3);
    EXPECT_EQ(read.zone_row, 2);
    EXPECT_EQ(read.zone_depth, 3);
    EXPECT_EQ(read.previous_row, 1);
    EXPECT_EQ(read.previous_depth, 2);
    EXPECT_EQ(read.show_runs, 1);
    const HUMAN_TACTIC_SLOT* slot = m.get_current_slot(&person(human));
    // Row in the low 16 bits and depth in the high 16: 3 * 0x10000 + 2.
    EXPECT_EQ(+slot->view_value, 0x00030002u);  // row, then depth
    ASSERT_TRUE(answers.get_tactics_view(club(0), 1, read));
    EXPECT_EQ(read.pitch_view, 1);  // the reserves' slot is another
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(HUMAN_MANAGERS, passwords_are_kept_as_salted_hashes_and_checked_exactly)
{
    const STAFF* h = &person(human);
    // Without a password the check accepts whatever is typed; once one is set, even an empty entry
    // is refused.
    EXPECT_EQ(m.check_password("anything", h), 1);  // no password set
    ASSERT_EQ(m.set_password("Secret", h), 1);
    const char* stored = m.get_record(h)->password;
    EXPECT_TRUE(is_password_hash(stored));
    EXPECT_EQ(std::string(stored).find("Secret"), std::string::npos);
    EXPECT_LT(std::strlen(stored), 50u);
    EXPECT_EQ(m.check_password("Secret", h), 1);
    EXPECT_EQ(m.check_password("secret", h), 0);
    EXPECT_EQ(m.check_password("", h), 0);
    char other[50];
    // Equal passwords give different stored text because the salt differs, so a password must be
    // checked through check_password and never by comparing two hashes.
    ASSERT_TRUE(hash_password("Secret", other));
    EXPECT_STRNE(other, stored);  // a fresh salt every time
    // check_password_entry uses the typed text up: all 50 bytes of the buffer are zero afterwards,
    // so a second check needs the text typed again.
    std::strcpy(m.get_password_entry(h), "Secret");
    EXPECT_EQ(m.check_password_entry(h), 1);
    const char zeros[50] = {};
    EXPECT_EQ(std::memcmp(m.get_password_entry(h), zeros, 50), 0);
    EXPECT_FALSE(password_matches("", "x"));        // an empty master password is disabled
    // Text that begins like a hash but cannot be read as one is a plain mismatch.
    EXPECT_FALSE(password_matches("$a2$junk", "x"));
}

}  // namespace
}  // namespace manager_test

namespace manager_test {
namespace {

TEST_F(HUMAN_MANAGERS, purging_the_list_keeps_only_the_people_of_the_slots_team)
{
    EXPECT_EQ(m.purge_selection_list(), 0);  // nobody at the screen
    EXPECT_EQ(reports.error_count(), 1u);
    m.set_current_manager(human);
    put_at_club(2, 0, 11);
    put_at_club(4, 1, 11);
    // A null manager now means the current one, set above.
    m.set_selected_person(0, &person(2), nullptr);
    m.set_selected_person(1, &person(4), nullptr);
    // Person 4 is at club 1, not club 0, and loses his place in the list.
    ASSERT_EQ(m.purge_selection_list(), 1);
    EXPECT_EQ(m.find_selected_person(&person(2), nullptr), 0);
    EXPECT_EQ(m.find_selected_person(&person(4), nullptr), -1);
    // The national side's list keeps senior-squad members of his side only.
    person(human).national_side = senior;
    m.select_tactic_slot(0, &club(senior), nullptr);
    person(5).national_side = senior;
    // Both men belong to the same national side, so flag_bits decides: the 4 stays, the 8 goes.
    person(5).flag_bits = 4;
    person(6).national_side = senior;
    person(6).flag_bits = 8;
    m.set_selected_person(0, &person(5), nullptr);
    m.set_selected_person(1, &person(6), nullptr);
    ASSERT_EQ(m.purge_selection_list(), 1);
    EXPECT_EQ(m.find_selected_person(&person(5), nullptr), 0);
    EXPECT_EQ(m.find_selected_person(&person(6), nullptr), -1);
}

}  // namespace
}  // namespace manager_test
