// The team selection check's review of a team sheet on the small tactics world: the order in which the
// lists decide, the eligibility codes, the substitutes' count and the notes before "Proceed to the match ?".
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "base/date.h"
#include "code/comp/fix_man.h"
#include "code/database/records/database_tables.h"
#include "base/display/screen_manager.h"
#include "code/match/match_engine.h"
#include "code/matchday/match_day.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/screens/match_screens.h"
#include "code/matchday/screens/team_check.h"
#include "code/services/discipline.h"
#include "code/services/people.h"
#include "code/services/transfers.h"
#include "code/tactics/preset_formations.h"
#include "code/tactics/tactics.h"
#include "tests/base/language_fixture.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/tactics/tactics_world.h"

namespace {

// Bans are looked up by person id alone; the second argument is ignored. The set stays open, so a
// test can add or lift a ban between two reviews.
struct BANS : DISCIPLINE_SERVICES {
    std::set<std::int32_t> banned;
    bool is_banned(const STAFF& person, std::int32_t) const override { return banned.count(+person.id) != 0; }
};
// Two ways to make a player unfit: an id in the injured set gives status 2 with no injury type,
// while an entry in the treated map sets both values itself.
struct INJURIES : INJURY_SERVICES {
    std::set<std::int32_t> injured;
    std::map<std::int32_t, std::pair<int, int>> treated;  // person: status, injury type
    int get_injury_status(const STAFF& person) const override
    {
        // The treated map is asked first and wins over the injured set, so {4, {1, 81}} gives
        // status 1 even if 4 were also in the set.
        if (const auto found = treated.find(+person.id); found != treated.end()) return found->second.first;
        return injured.count(+person.id) ? 2 : 0;
    }
    int get_current_injury_type(const STAFF& person) const override
    {
        // A person who is only in the injured set gets type -1, the same answer as the table case
        // with status 2 and type -1.
        const auto found = treated.find(+person.id);
        return found == treated.end() ? -1 : found->second.second;
    }
};
// A person with no entry gets code 0, which lets him through the review.
struct RULES : TRANSFER_RULE_SERVICES {
    std::map<std::int32_t, int> codes;
    std::set<std::int32_t> without_permit;
    int check_player_eligibility(const STAFF& person, std::int32_t) const override
    {
        const auto found = codes.find(+person.id);
        return found == codes.end() ? 0 : found->second;
    }
    // The club and the last argument are ignored, so a listed player lacks a permit for every
    // match. An exemption for some competitions has to come from the review itself.
    bool needs_work_permit(const STAFF& person, const CLUB&, int) const override { return without_permit.count(+person.id) != 0; }
};

class TEAM_CHECK_SHEET : public tactics_test::TACTICS_WORLD {
protected:
    void SetUp() override
    {
        // The order counts: the world first, then the preset files, then the variable that points
        // to their folder, and the store last, so that it is built with all of them in place.
        TACTICS_WORLD::SetUp();
        ASSERT_EQ(write_preset_files(presets.path().c_str()), preset_file_count);
        setenv("ZEV_TACTICS", presets.path().c_str(), 1);
        store = std::make_unique<TACTICS>();
        set_tactics(store.get());
        // The fixture member has no initialiser of its own; the zero fill gives the fields not set
        // below a known value.
        std::memset(&fixture, 0, sizeof fixture);
        fixture.comp_id = 0;
        fixture.home_id = 0;
        fixture.away_id = 1;
        fixture.home_level = fixture.away_level = 1;
        fixture.match_rules = 5;  // five substitutes
    }
    void TearDown() override
    {
        // The global pointer is cleared before the store is freed, so it does not point at a dead
        // object in between.
        set_tactics(nullptr);
        store.reset();
        unsetenv("ZEV_TACTICS");
        TACTICS_WORLD::TearDown();
    }
    // Players 0..count-1 in slots 0..count-1, with the captain in slot 0.
    void fill(int count)
    {
        // All twenty slots are emptied first, so a shorter sheet keeps nobody from a longer one:
        // fill(13) after fill(16) leaves slots 13 to 15 empty.
        for (int slot = 0; slot < 20; ++slot) store->clear_team_sheet_slot(&club(0), slot, 0);
        for (int slot = 0; slot < count; ++slot) store->set_team_sheet_player(&club(0), slot, &person(slot), 0);
        store->set_captain(&club(0), 0, 0);
    }
    TEAM_CHECK_RESULT review() { return review_team_sheet(club(0), fixture, 0, DATE::DATE_from_day_of_year(200, 2001)); }
    // The ids keep the order in which the review names the players, so comparing with a vector
    // checks the order as well as the players.
    static std::vector<std::int32_t> people(const TEAM_CHECK_RESULT& r)
    {
        std::vector<std::int32_t> ids;
        for (const TEAM_CHECK_NAME& n : r.names) ids.push_back(+n.person);
        return ids;
    }
    test_support::TEMP_FOLDER presets;
    std::unique_ptr<TACTICS> store;
    FIXTURE fixture;
    BANS bans;
    INJURIES injuries;
    RULES rules;
    // The three holders stand after the services they point to. Members are destroyed in reverse
    // order, so each holder goes before its service does.
    SCOPED_SERVICE<DISCIPLINE_SERVICES> installed_bans{&bans};
    SCOPED_SERVICE<INJURY_SERVICES> installed_injuries{&injuries};
    SCOPED_SERVICE<TRANSFER_RULE_SERVICES> installed_rules{&rules};
};

TEST_F(TEAM_CHECK_SHEET, a_ban_decides_before_an_injury_and_the_injury_after_the_ban_is_gone)
{
    fill(16);
    bans.banned = {3};
    injuries.injured = {5, 7, 9};
    TEAM_CHECK_RESULT r = review();
    EXPECT_EQ(r.row, 5);
    EXPECT_EQ(r.subtitle, "Team Selection");
    // Players 5, 7 and 9 are injured at the same time, but the ban decides first and the names
    // hold the banned player alone.
    EXPECT_EQ(people(r), (std::vector<std::int32_t>{3}));
    bans.banned.clear();
    r = review();
    EXPECT_EQ(r.row, 6);
    EXPECT_EQ(people(r), (std::vector<std::int32_t>{5, 7, 9}));
    EXPECT_NE(r.message.find("are injured, and are unavailable for this match."), std::string::npos) << r.message;
}

TEST_F(TEAM_CHECK_SHEET, only_the_first_eligibility_code_is_named_and_an_unknown_code_reads_as_code_two)
{
    fill(16);
    // Player 2 is met first, so his code 4 is the one reported. Player 6 shares it and is named
    // too; player 4 is left out although his code 1 is the lower number.
    rules.codes = {{2, 4}, {4, 1}, {6, 4}};
    TEAM_CHECK_RESULT r = review();
    EXPECT_EQ(r.row, 4);
    EXPECT_EQ(people(r), (std::vector<std::int32_t>{2, 6}));
    EXPECT_NE(r.message.find("cannot play for a second club in this competition."), std::string::npos) << r.message;
    rules.codes = {{2, 15}};
    r = review();
    EXPECT_NE(r.message.find("is in-eligible for this match."), std::string::npos) << r.message;
}

TEST_F(TEAM_CHECK_SHEET, a_player_outside_the_match_squad_is_not_tested_but_counted)
{
    fill(16);
    store->set_team_sheet_player(&club(0), 15, &person(15), 0);
    // The squad is eleven plus match_rules, here 11 + 3 = 14 slots. The ban on player 15 therefore
    // does not stop the review, yet he and player 14 are the two counted in the message.
    fixture.match_rules = 3;  // the squad is slots 0..13: slots 14 and 15 lie outside
    bans.banned = {15};
    const TEAM_CHECK_RESULT r = review();
    EXPECT_EQ(r.row, 10);
    EXPECT_NE(r.message.find("You have selected two substitutes outside the match squad."), std::string::npos) << r.message;
}

TEST_F(TEAM_CHECK_SHEET, the_outfield_message_writes_counts_in_words_up_to_twenty)
{
    fill(10);
    TEAM_CHECK_RESULT r = review();
    EXPECT_EQ(r.row, 9);
    EXPECT_NE(r.message.find("You have only selected ten outfield players."), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("a squad of up to sixteen."), std::string::npos) << r.message;
    // 11 + 10 = 21 is past twenty and is written in figures, while the 11 + 5 = 16 above is still
    // a word.
    fixture.match_rules = 10;
    r = review();
    EXPECT_NE(r.message.find("a squad of up to 21."), std::string::npos) << r.message;
    fill(1);
    EXPECT_NE(review().message.find("You have only selected one outfield player."), std::string::npos);
}

TEST_F(TEAM_CHECK_SHEET, a_full_sheet_only_asks_and_a_sheet_without_captain_names_the_best)
{
    fill(16);
    TEAM_CHECK_RESULT r = review();
    EXPECT_EQ(r.row, 10);
    EXPECT_EQ(r.subtitle, "Please Confirm");
    EXPECT_EQ(r.message, "Proceed to the match ?");
    // 0xFF stands for no captain to propose, since fill has already made slot 0 the captain.
    EXPECT_EQ(r.captain, 0xFF);
    // Thirteen players less the eleven of the team leave two substitutes, and match_rules allows
    // five. The note comes before the question but does not block the match.
    fill(13);  // two substitutes of five
    r = review();
    EXPECT_EQ(r.message, "You have only selected two substitutes from a possible five.\n\nProceed to the match ?");
    EXPECT_EQ(choose_match_captain(nullptr, 0), 0xFF);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(TEAM_CHECK_SHEET, a_treatment_keeps_a_player_unavailable_in_english_uk_and_injured_in_other_languages)
{
    fill(16);
    struct CASE {
        LANGUAGE_ID language;
        int status;
        int type;
        int row;  // 3 unavailable, 6 injured, 10 passes
    };
    // Status alone does not decide: status 1 blocks with type 81 and passes with type 30. The
    // language matters too, as type 81 gives row 3 in English and row 6 in French.
    const CASE cases[] = {
        {LANGUAGE_ENGLISH, 1, 81, 3},  // on holiday, back in light training
        {LANGUAGE_FRENCH, 1, 81, 6},
        {LANGUAGE_ENGLISH, 1, 77, 3},  // faith healing, the first treatment
        {LANGUAGE_ENGLISH, 1, 30, 10},  // light training after another injury passes
        {LANGUAGE_FRENCH, 1, 30, 10},
        {LANGUAGE_ENGLISH, 2, 79, 3},  // surgery while injured
        {LANGUAGE_ENGLISH, 2, 76, 6},  // any other injury
        {LANGUAGE_ENGLISH, 2, -1, 6},  // injured with no injury record
        {LANGUAGE_GERMAN, 2, 80, 6},
    };
    for (const CASE& c : cases) {
        const CURRENT_LANGUAGE language(c.language);
        // The assignment replaces the whole map, so a case takes nothing over from the one before
        // it.
        injuries.treated = {{4, {c.status, c.type}}};
        const TEAM_CHECK_RESULT r = review();
        EXPECT_EQ(r.row, c.row) << "language " << c.language << ", status " << c.status << ", type " << c.type;
        if (c.row != 10) {
            EXPECT_EQ(people(r), (std::vector<std::int32_t>{4}));
        }
        // Row 3 appears in the table with English alone, so the English wording can be compared
        // here.
        if (c.row == 3) {
            EXPECT_NE(r.message.find(" is currently unavailable for selection."), std::string::npos) << r.message;
        }
    }
}

TEST_F(TEAM_CHECK_SHEET, a_player_without_a_work_permit_may_play_a_friendly_or_a_reserve_match_only)
{
    DATABASE_TABLES& t = database_tables();
    // Ids run from 0 to 2 like the records, so the loop index serves as comp_id. The names must be
    // in place before the reset that follows, because the lookup goes by name.
    test_support::allocate_with_ids(t.comps, 3);
    std::strcpy(t.comps.records[0].name, "Test League");
    std::strcpy(t.comps.records[1].name, "Friendly");
    std::strcpy(t.comps.records[2].name, "Reserve");
    reset_match_day_settings();  // the special competitions are found again by name
    fill(16);
    rules.without_permit = {8, 12};
    // The same two players without permits are on the sheet each time: the league stops them with
    // row 7, the friendly and the reserve match go on to row 10.
    const int rows[] = {7, 10, 10};
    for (int comp = 0; comp < 3; ++comp) {
        fixture.comp_id = comp;
        const TEAM_CHECK_RESULT r = review();
        EXPECT_EQ(r.row, rows[comp]) << t.comps.records[comp].name;
        if (rows[comp] == 7) {
            EXPECT_EQ(people(r), (std::vector<std::int32_t>{8, 12}));
            EXPECT_NE(r.message.find("do not have work permits, and are unavailable for this match."), std::string::npos) << r.message;
        }
    }
    // Competitions found under these names must not carry over to a later test. The loop uses
    // EXPECT checks, which do not leave the test, so a failed case still gets here.
    reset_match_day_settings();
}


// The check on a headless page: "Yes" to a sheet without a captain puts the best captain on it, and the
// answer goes back to the caller.
class TEAM_CHECK_PAGE : public HEADLESS_PAGE<TEAM_CHECK_SHEET> {
protected:
    TEAM_CHECK_PAGE() : HEADLESS_PAGE("team_check_failed.png") {}
    void SetUp() override
    {
        HEADLESS_PAGE::SetUp();
        day = std::make_unique<MATCH_DAY>(DATE::DATE_from_day_of_year(200, 2001), 1);
        day->matches().clear();
        MATCH_DAY_MATCH& m = day->matches().emplace_back();
        // This is a copy: a test that changes fixture after SetUp does not change the match of the
        // day.
        m.copy = fixture;
        set_current_match_day(day.get());
    }
    void TearDown() override
    {
        // The current match day is cleared first and the object freed last, so the page is taken
        // down with no pointer to a freed day.
        set_current_match_day(nullptr);
        HEADLESS_PAGE::TearDown();
        day.reset();
    }
    static EVENT_RESULT no_event(std::int16_t) { return 0; }
    std::unique_ptr<MATCH_DAY> day;
};

TEST_F(TEAM_CHECK_PAGE, yes_to_a_sheet_without_a_captain_stores_the_best_captain)
{
    fill(16);
    store->clear_team_sheet_slot(&club(0), 0, 0);  // the captain leaves the sheet: none now
    // Person 16 is not among the 0 to 15 placed by fill, so the sheet is full again without a
    // duplicate, and the missing captain is all that differs.
    store->set_team_sheet_player(&club(0), 0, &person(16), 0);
    ASSERT_EQ(store->get_captain_slot(&club(0), 0, 1), 0xFF);
    // The expected slot is worked out before the event changes the sheet. Being below 11 puts it
    // in the starting team and also rules out 0xFF.
    const std::uint8_t best = choose_match_captain(&club(0), 0);
    ASSERT_LT(best, 11);
    SCREEN_MANAGER& screens = screen_manager();
    ASSERT_TRUE(screens.open_screen(draw_team_selection_check, process_team_selection_check_event, 1));
    // The variables tell the check which club, match and team to review, so they are set before
    // the drawing.
    screens.set_var(0, 0);  // club
    screens.set_var(1, 0);  // the match of the day
    screens.set_var(2, 0);  // first team
    page().clear(1);
    screens.player().current->draw();
    // The button is found by its text and action together, because its place on the page is not
    // fixed here. -1 remains if the check drew no such button, and the assertion below then stops
    // the test.
    std::int16_t yes = -1;
    for (int i = 0; i < page().object_count; ++i)
        if (std::string(page().object(i).text) == "Yes" && page().object(i).action == 3) yes = static_cast<std::int16_t>(i);
    ASSERT_GE(yes, 0) << "the check did not ask to proceed";
    // The object's index is passed as the event, as a press on the button would give it.
    EXPECT_EQ(process_team_selection_check_event(yes), event_result::close_popup);
    EXPECT_EQ(screens.popup_result, 3);
    EXPECT_EQ(store->get_captain_slot(&club(0), 0, 1), best);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
