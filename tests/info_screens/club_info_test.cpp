// The General Info page's texts: facilities, training ground, finances and status, and which view another
// club's page shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/langlib.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

#include "code/info/screens/club_info.h"

namespace {

// Covers the combinations of seating, roof and heating by the exact sentence each one gives.
TEST(CLUB_INFO_VIEW, facilities_texts)
{
    struct CASE {
        std::int32_t capacity, seated;
        bool roof, heating;
        const char* text;
    };
    // A capacity of 0 gives "-" and drops the fittings. Seats equal to or above the capacity, such
    // as 31000 of 30000, count as all seated. The wording then depends on the fittings: "(all
    // seated)" without them, "all seater with" when there is one. No seats at all leaves the
    // bracket out.
    const CASE cases[] = {
        {0, 0, true, true, "-"},
        {30000, 12000, false, true, "30000 (12000 seated) with under-soil heating"},
        {30000, 12000, true, true, "30000 (12000 seated) with retractable roof and under-soil heating"},
        {30000, 12000, true, false, "30000 (12000 seated) with retractable roof"},
        {30000, 12000, false, false, "30000 (12000 seated)"},
        {30000, 30000, false, false, "30000 (all seated)"},
        {30000, 31000, true, false, "30000 all seater with retractable roof"},
        {30000, 30000, false, true, "30000 all seater with under-soil heating"},
        {30000, 30000, true, true, "30000 all seater with retractable roof and under-soil heating"},
        {8000, 0, false, false, "8000"},
        {8000, 0, true, true, "8000 with retractable roof and under-soil heating"},
        {8000, 0, false, true, "8000 with under-soil heating"},
    };
    for (const CASE& c : cases) {
        char text[200];
        facilities_text(c.capacity, c.seated, c.roof, c.heating, text, sizeof text);
        EXPECT_EQ(std::string(text), c.text);
    }
}

TEST(CLUB_INFO_VIEW, a_club_without_a_ground_reads_unknown)
{
    test_support::make_test_world();
    CLUB club{};
    club.stadium = -1;
    // Filled beforehand, so the check can tell a written text from a buffer left alone.
    char text[200] = "untouched";
    stadium_text(club, false, text, sizeof text);
    EXPECT_STREQ(text, "Unknown");
    // The flag alone changes the word used when there is no ground, from "Unknown" to "Various".
    stadium_text(club, true, text, sizeof text);
    EXPECT_STREQ(text, "Various");
}

// The same level reads worse as the club's reputation grows, so the text measures the ground
// against the club's standing.
TEST(CLUB_INFO_VIEW, training_ground_thresholds)
{
    struct CASE {
        int level, reputation;
        const char* text;
    };
    // Level 5 shows where the steps lie: 2000 is still good and 2005 only adequate, 5000 needs
    // major investment and 5005 is awful. Levels 0 and 1 check the bottom of the scale.
    const CASE cases[] = {{16, 9000, "Top facilities plus youth academy"}, {5, 2000, "Good facilities"},
                          {5, 2005, "Adequate facilities"},             {5, 3000, "Adequate facilities"},
                          {5, 3500, "Need some investment"},            {5, 5000, "Need major investment"},
                          {5, 5005, "Awful facilities"},                {0, 900, "Need major investment"},
                          {1, 1001, "Awful facilities"}};
    for (const CASE& c : cases) EXPECT_STREQ(training_ground_text(c.level, c.reputation), c.text) << c.level << " " << c.reputation;
}

// The state -2 reads "Bankrupt" only when the flag is set; otherwise it shares the text of -1. The
// part in angle brackets belongs to the returned string, so it is compared too.
TEST(CLUB_INFO_VIEW, bankrupt_only_with_receivers)
{
    EXPECT_STREQ(finance_state_text(-2, true), "Bankrupt");
    EXPECT_STREQ(finance_state_text(-2, false), "Insecure<%s - COMMENT - finances>");
    EXPECT_STREQ(finance_state_text(-1, false), "Insecure<%s - COMMENT - finances>");
    EXPECT_STREQ(finance_state_text(2, false), "Rich");
    EXPECT_STREQ(finance_state_text(0, false), "Ok<%s - COMMENT - finances>");
    EXPECT_STREQ(club_status_text(2), "Semi-Professional");
    // A status outside the known ones gets a fallback text and no null pointer.
    EXPECT_STREQ(club_status_text(9), "Unknown<%s - COMMENT - club professional status>");
}

// Without the flag each requested view turns into the general one. With it the request stands,
// except that 0, no view at all, also becomes general.
TEST(CLUB_INFO_VIEW, another_club_sees_general_info)
{
    EXPECT_EQ(shown_info_view(info_view_bit::finances, false), info_view_bit::general);
    EXPECT_EQ(shown_info_view(info_view_bit::expenditure, false), info_view_bit::general);
    EXPECT_EQ(shown_info_view(info_view_bit::finances, true), info_view_bit::finances);
    EXPECT_EQ(shown_info_view(info_view_bit::income, true), info_view_bit::income);
    EXPECT_EQ(shown_info_view(0, true), info_view_bit::general);
}

// Three players of club 0: person 1 (first team, injured, 30 years, 500 a week, 12 caps), person 2 (24, on
// loan at 100 a week, no caps, the most valuable), person 3 (from another nation, 19, 300 a week, 3 caps).
class SQUAD_FAKES : public CONTRACT_MANAGER_SERVICES, public TACTICS_SERVICES, public INJURY_SERVICES {
public:
    // Indexed by person id. Slot 0 stays unused so that ids 1 to 3 need no shift.
    STAFF_CONTRACT contracts[4]{};
    const STAFF_CONTRACT* get_contract_with_club(const STAFF& person, const CLUB&) const override
    {
        // Checks the id before indexing, so a person outside the three has no contract and the
        // array is not overrun.
        return person.id >= 1 && person.id <= 3 ? &contracts[person.id] : nullptr;
    }
    // Person 1 holds slot 0 and the others get 0xFF, for no slot. This makes him the whole first
    // team, which the first-team figures below rely on.
    std::uint8_t get_team_sheet_slot(const CLUB&, const STAFF& person, int) const override { return person.id == 1 ? 0 : 0xFF; }
    int get_injury_status(const STAFF& person) const override { return person.id == 1 ? 2 : 0; }
};

// Three players with known figures go through the real computation. The values differ enough that
// each "most" and "least" has one clear holder.
TEST(CLUB_INFO_VIEW, squad_statistics_of_a_club)
{
    test_support::make_test_world();
    DATABASE_TABLES& db = database_tables();
    const DATE today = game_state().today;
    SQUAD_FAKES fakes;
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> contracts(&fakes);
    SCOPED_SERVICE<TACTICS_SERVICES> tactics(&fakes);
    SCOPED_SERVICE<INJURY_SERVICES> injuries(&fakes);
    CLUB& club = *db.clubs.get(0);
    // Row 0 is empty so that the row number equals the person id. Type 6 marks person 2's loan
    // contract; the other two have type 1.
    const struct {
        int age, wage, caps, value, type;
    } players[4] = {{}, {30, 500, 12, 1000, 1}, {24, 100, 0, 9000, 6}, {19, 300, 3, 10, 1}};
    for (int p = 1; p <= 3; ++p) {
        STAFF& person = *db.staff.get(p);
        club.squad[p - 1] = p;
        // Born on the first day of the year, so the birthday has been reached whatever today's
        // date is, and the age comes out exactly as in the table.
        const DATE born = DATE::DATE_from_dmy(1, 0, static_cast<std::uint16_t>(today.year - players[p].age));
        person.date_of_birth.day = born.day;
        person.date_of_birth.year = born.year;
        person.date_of_birth.leap_year = born.leap;
        person.international_caps = static_cast<std::uint8_t>(players[p].caps);
        person.value = players[p].value;
        fakes.contracts[p].wage = players[p].wage;
        fakes.contracts[p].type_flags = static_cast<std::uint8_t>(players[p].type);
    }
    // Person 3 becomes the one foreigner. His second nation is cleared too, so it cannot count him
    // among the nationals.
    db.staff.get(3)->nation = 2;
    db.staff.get(3)->second_nation = -1;
    SQUAD_STATISTICS stats;
    compute_squad_statistics(&club, 0, stats);
    EXPECT_EQ(stats.players, 3);
    EXPECT_EQ(stats.injured, 1);
    EXPECT_FLOAT_EQ(stats.first_team_average_age, 30.0f);
    // 30 + 24 + 19 = 73 years over three players, about 24.33. The first team is person 1 alone,
    // hence 30 above.
    EXPECT_FLOAT_EQ(stats.squad_average_age, 73.0f / 3.0f);
    // 500 + 100 + 300 = 900, so the loan wage is part of the bill, and the average is 900 / 3 =
    // 300.
    EXPECT_EQ(stats.squad_wage_bill, 900);
    EXPECT_EQ(stats.first_team_wage_bill, 500);
    EXPECT_EQ(stats.average_wage, 300);
    EXPECT_EQ(stats.highest_paid, db.staff.get(1));
    // Person 2 earns only 100 but is on loan, so the lowest wage goes to person 3 with 300.
    EXPECT_EQ(stats.lowest_paid, db.staff.get(3)) << "the loan contract is left out";
    EXPECT_EQ(stats.lowest_wage, 300);
    EXPECT_EQ(stats.oldest, db.staff.get(1));
    EXPECT_EQ(stats.youngest, db.staff.get(3));
    EXPECT_EQ(stats.total_caps, 15);
    EXPECT_EQ(stats.most_capped, db.staff.get(1));
    EXPECT_EQ(stats.least_capped, db.staff.get(2));
    EXPECT_EQ(stats.most_valuable, db.staff.get(2));
    EXPECT_EQ(stats.foreigners, 1);
    EXPECT_EQ(stats.nationals, 2);
    // No club: an empty record.
    compute_squad_statistics(nullptr, 0, stats);
    EXPECT_EQ(stats.players, 0);
    EXPECT_EQ(stats.oldest, nullptr);
}

// The staff list's order: job code (a player-manager where a manager stands), then name, nulls last; a
// national side orders by the national-side job.
TEST(CLUB_INFO_VIEW, staff_ordered_by_job_then_name)
{
    test_support::make_test_world();
    DATABASE_TABLES& db = database_tables();
    test_support::allocate_with_ids(db.first_names, 3);
    test_support::allocate_with_ids(db.second_names, 3);
    // The surnames run against the person ids, Carr being 1 and Ames 3, so an order by name cannot
    // be mistaken for the order of the records.
    const char* const surnames[3] = {"Carr", "Bell", "Ames"};
    for (std::int32_t p = 0; p < 3; ++p) {
        test_support::set_text(db.second_names.records[static_cast<std::size_t>(p)].text, surnames[p]);
        STAFF& person = *db.staff.get(p + 1);
        person.first_name = p;
        person.second_name = p;
        // Without a common name, the comparison has the first and second names to go by.
        person.common_name = -1;
    }
    STAFF& carr = *db.staff.get(1);
    STAFF& bell = *db.staff.get(2);
    STAFF& ames = *db.staff.get(3);
    const STAFF* none = nullptr;
    struct CASE {
        int carr_job, bell_job;
        const STAFF* first;
    };
    // Each row names who must come first. In the third, player-manager against manager, Bell
    // leads, which agrees with a shared rank decided by name. In the fourth the chairman leads
    // although Bell comes before Carr by name, so the job counts first.
    const CASE club_cases[] = {{job_coach, job_manager, &bell}, {job_player_manager, job_assistant_manager, &carr},
                               {job_player_manager, job_manager, &bell}, {job_chairman, job_player_manager, &carr}};
    for (const CASE& c : club_cases) {
        carr.club_job = static_cast<std::uint8_t>(c.carr_job);
        bell.club_job = static_cast<std::uint8_t>(c.bell_job);
        const STAFF* a = &carr;
        const STAFF* b = &bell;
        // The comparator takes pointers to list elements, which are pointers themselves, hence &a.
        // Both directions are checked so that a one-sided answer is noticed.
        EXPECT_EQ(compare_staff_by_club_job(&a, &b) < 0, c.first == &carr) << c.carr_job << " against " << c.bell_job;
        EXPECT_EQ(compare_staff_by_club_job(&b, &a) < 0, c.first == &bell) << c.carr_job << " against " << c.bell_job;
    }
    const STAFF* a = &ames;
    const STAFF* c = &carr;
    ames.club_job = carr.club_job = job_coach;
    EXPECT_LT(compare_staff_by_club_job(&a, &c), 0) << "equal jobs by name";
    // A null entry goes behind any person, whichever side it is passed on, and two nulls are
    // equal.
    EXPECT_LT(compare_staff_by_club_job(&c, &none), 0) << "nulls last";
    EXPECT_GT(compare_staff_by_club_job(&none, &c), 0);
    EXPECT_EQ(compare_staff_by_club_job(&none, &none), 0);
    ames.national_job = job_manager;
    carr.national_job = job_coach;
    EXPECT_LT(compare_staff_by_national_job(&a, &c), 0);
    EXPECT_GT(compare_staff_by_national_job(&c, &a), 0);
}

// A Spanish club's badge comes from the pictures folder when its English name is in the table and the file
// opens; another nation's club, a name not in the table and a missing file give none, without a report.
TEST(CLUB_INFO_VIEW, badge_picture_of_a_spanish_club)
{
    test_support::make_test_world();
    test_support::RECORDING_REPORTS reports;
    DATABASE_TABLES& db = database_tables();
    db.database_language = LANGUAGE_ENGLISH;  // English records answer for their English names
    const std::filesystem::path folder = test_support::artefact_folder() / "club_badges";
    // Removes what an earlier run left, so that the badge written below is the only file in the
    // folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // lookup opens it.
    std::ofstream(folder / "zaragoza.BDG") << "badge";
    const char* before = std::getenv("ZEV_PICTURES");
    // setenv may invalidate the pointer that getenv returned, so the text is copied first. Later
    // the pointer is only tested for null.
    const std::string kept = before ? before : "";
    ::setenv("ZEV_PICTURES", folder.string().c_str(), 1);
    // SPAIN is a global that other tests in the same process read, so its value is kept and put
    // back at the end.
    const std::int32_t spain_before = SPAIN;
    SPAIN = 2;  // Argentina's record stands for Spain here
    // Clubs 16 to 18 belong to the nation used as Spain. Club 0 gets the same name as club 16 but
    // belongs to England, so the nation alone makes the difference.
    test_support::set_text(db.clubs.get(16)->name, "Real Zaragoza");
    // The names are single-byte text: \xE9 is the accented e in Latin-1, written as an escape so
    // that the encoding of the source does not matter.
    test_support::set_text(db.clubs.get(17)->name, "Real Betis Balompi\xE9");
    test_support::set_text(db.clubs.get(18)->name, "Zaragoza");
    test_support::set_text(db.clubs.get(0)->name, "Real Zaragoza");
    char path[400] = {};
    EXPECT_EQ(find_club_badge_picture(db.clubs.get(16), path, sizeof path), 1);
    EXPECT_EQ(std::filesystem::path(path), folder / "zaragoza.BDG");
    struct CASE {
        std::int32_t club;
        const char* why;
    };
    const CASE none[] = {{17, "in the table, but no file"}, {18, "not in the table"}, {0, "an English club"}, {-1, "no club"}};
    for (const CASE& c : none) EXPECT_EQ(find_club_badge_picture(db.clubs.get(c.club), path, sizeof path), 0) << c.why;
    // Eight bytes cannot hold even the file name of 12 characters. The call then reports no
    // picture and does not hand back a shortened path.
    EXPECT_EQ(find_club_badge_picture(db.clubs.get(16), path, 8), 0) << "a path that does not fit";
    // Any recorded report fails the test with its text, since a club without a badge is an
    // ordinary case. The checks above do not end the test early, so the restoring below is still
    // reached.
    for (const auto& box : reports.boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
    SPAIN = spain_before;
    // A variable that was not set before is removed again, since an empty value is not the same as
    // none.
    if (before) ::setenv("ZEV_PICTURES", kept.c_str(), 1);
    else ::unsetenv("ZEV_PICTURES");
}

}  // namespace
