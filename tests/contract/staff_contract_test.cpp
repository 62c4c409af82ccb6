/*
 * Pins down the contract record itself: its byte layout, its defaults, and the answers it gives
 * about clauses, length, protection and display texts. The record tests need no world, while the
 * others use the contract world for dates, people and error reports. Most checks run small tables
 * through one method, with rows on either side of a limit. Dates are measured against the world's
 * current day, so tests that move that day do so before setting the dates that depend on it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "code/services/contracts.h"
#include "code/services/game_options.h"
#include "tests/contract/contract_world.h"

namespace contract_test {
namespace {

// Turns pairs of hex digits into bytes and skips spaces, so the expected record can be grouped by
// field. A space may stand between pairs but not inside one, as two characters are always read
// together.
std::string from_hex(const char* hex)
{
    std::string out;
    for (const char* p = hex; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        out.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
    return out;
}

TEST(STAFF_CONTRACT_RECORD, a_filled_record_lies_in_its_80_bytes_as_laid_out)
{
    STAFF_CONTRACT c;
    c.person = 0x01020304;
    c.club = 7;
    c.signing_on_fee = 1000;
    c.wage = 2500;
    c.bonuses[0] = 100;
    c.bonuses[1] = -1;
    c.bonuses[2] = 50;
    const std::uint8_t clauses[5] = {1, 0, 2, 0, 1};
    for (int i = 0; i < 5; ++i) c.release_clauses[i] = clauses[i];
    c.minimum_release_fee = 250000;
    c.start_date = DATE::DATE_from_day_of_year(10, 2001);
    c.end_date = DATE::DATE_from_day_of_year(200, 2003);
    // The byte combines the type with a flag: get_type gives 2 back for 0x42, so 0x40 is not part
    // of the type.
    c.type_flags = 0x42;
    c.initial_wage = 200;
    c.squad_number = -7;
    c.reserved = 0x1234;
    c.playing_time_satisfaction = -5;
    c.missed_match_run = 3;
    c.played_match_run = 4;
    c.upset_flags = 0x1001;
    c.contentment = -80;
    // Written as an unsigned constant and converted, since the top bit is set and the value does
    // not fit a positive 32-bit number.
    c.grievances = static_cast<std::int32_t>(0x80000010u);
    c.leaving_agreed = 1;
    c.future_transfer_offer = 9;
    c.listing_flags = 5;
    // Two values share one byte: 0x2A holds squad status 2 in the upper four bits and language 10
    // in the lower four.
    c.status_language = 0x2A;
    // Numbers lie with the lowest byte first, so 1,000 is e8030000. The fields follow each other
    // without gaps, which puts the minimum fee at byte 33, and a date takes eight bytes starting
    // with its day and year.
    const std::string golden = from_hex(
        "04030201 07000000 e8030000 c4090000 64000000 ffffffff 32000000 0100020001 90d00300"
        " 0a00d10700000000 c800d30700000000 42 c8000000 f9 3412 fb 03 04 01100000 b0 10000080 01 09000000 05 2a");
    ASSERT_EQ(golden.size(), 80u);
    EXPECT_EQ(bytes_of(c), golden);
    STAFF_CONTRACT back;
    // The reverse direction: bytes copied over a record must read back as the same values, as they
    // would when a stored record is loaded.
    std::memcpy(&back, golden.data(), 80);
    EXPECT_EQ(bytes_of(back), golden);
    EXPECT_EQ(back.get_type(), 2);
    EXPECT_EQ(back.get_squad_status(), 2);
    EXPECT_EQ(back.get_language(), 10);
}

// The -1 values matter because 0 is a valid club and offer number; a zeroed record would seem to
// belong to club 0.
TEST(STAFF_CONTRACT_RECORD, a_new_record_has_no_club_no_offer_and_no_running_state)
{
    const STAFF_CONTRACT c;
    EXPECT_EQ(+c.club, -1);
    EXPECT_EQ(+c.future_transfer_offer, -1);
    EXPECT_EQ(+c.grievances, 0);
    EXPECT_EQ(+c.upset_flags, 0);
    EXPECT_EQ(+c.signing_on_fee, 0);
    EXPECT_EQ(+c.listing_flags, 0);
    EXPECT_EQ(+c.leaving_agreed, 0);
}

TEST(STAFF_CONTRACT_RECORD, the_minimum_fee_clause_excludes_every_other)
{
    STAFF_CONTRACT c;
    c.set_release_clause(clause_non_promotion);
    c.set_release_clause(clause_relegation);
    // Exclusion works both ways: setting the minimum fee clears the clauses held so far, and
    // setting another clause later clears the minimum fee.
    c.set_release_clause(clause_minimum_fee);
    EXPECT_EQ(+c.release_clauses[clause_non_promotion], 0);
    EXPECT_EQ(+c.release_clauses[clause_relegation], 0);
    EXPECT_EQ(+c.release_clauses[clause_minimum_fee], 1);
    // A minimum fee clause is active as soon as it is held. The others become active only once
    // they are triggered, as the checks below show.
    EXPECT_TRUE(c.has_active_release_clause());
    c.set_release_clause(clause_relegation);
    EXPECT_EQ(+c.release_clauses[clause_minimum_fee], 0);
    EXPECT_EQ(+c.release_clauses[clause_relegation], 1);
    EXPECT_FALSE(c.has_active_release_clause());  // held, not triggered
    c.release_clauses[clause_relegation] = clause_triggered;
    EXPECT_TRUE(c.has_active_release_clause());
    c.set_bonus(bonus_goal, 300);
    c.leaving_agreed = 1;
    c.minimum_release_fee = 5;
    c.clear_bonuses_and_clauses();
    EXPECT_EQ(+c.bonuses[bonus_goal], -1);
    EXPECT_EQ(+c.release_clauses[clause_relegation], 0);
    EXPECT_EQ(+c.leaving_agreed, 0);
    // Clearing removes bonuses, clauses and the agreement to leave but keeps the fee amount, so a
    // caller that wants it gone must reset it separately.
    EXPECT_EQ(+c.minimum_release_fee, 5);
}

class STAFF_CONTRACT_TEST : public CONTRACT_WORLD {};

TEST_F(STAFF_CONTRACT_TEST, remaining_length_bands_follow_the_end_date)
{
    // The bands start at 182 days; 183 is outside and gives 0. They do not simply rise towards the
    // end: exactly 7 days gives 13, while both 8 days and 1 day give 12. An ended or a rolling
    // contract gives 14, and a loan with 100 days left gives 0.
    struct CASE {
        int days;
        int type;
        int band;
    } cases[] = {
        {182, contract_fixed_term, 1}, {183, contract_fixed_term, 0}, {181, contract_fixed_term, 2},
        {152, contract_fixed_term, 3}, {60, contract_fixed_term, 9},  {30, contract_fixed_term, 11},
        {7, contract_fixed_term, 13},  {8, contract_fixed_term, 12},  {1, contract_fixed_term, 12},
        {0, contract_fixed_term, 14},  {-3, contract_fixed_term, 14}, {100, contract_rolling, 14},
        {100, contract_loan, 0},
    };
    for (const CASE& k : cases) {
        STAFF_CONTRACT c;
        c.set_type(k.type);
        c.end_date = today().add_days(static_cast<std::int16_t>(k.days));
        EXPECT_EQ(c.get_remaining_length_band(), +k.band) << k.days << " days, type " << k.type;
    }
    // The band-0 answer on a given day says what the band says, over a year and more of end dates of each kind.
    for (const int type : {contract_fixed_term, contract_rolling, contract_loan, contract_expired})
        for (int days = -3; days <= 400; ++days) {
            STAFF_CONTRACT c;
            c.set_type(type);
            c.end_date = today().add_days(static_cast<std::int16_t>(days));
            // Compares the quick yes or no answer with the full band, so a change to one that is
            // not made to the other fails on the exact day and type.
            EXPECT_EQ(c.outside_length_bands(today()), c.get_remaining_length_band() == 0) << days << " days, type " << type;
        }
}

TEST_F(STAFF_CONTRACT_TEST, protection_lasts_three_years_under_28_and_two_from_28)
{
    new_fifa_rules_flag = 1;
    STAFF_CONTRACT c;
    c.person = 0;
    person(0).date_of_birth = dmy(1, 1, 1970);
    // Before the new system came into force every contract stays protected.
    c.start_date = today().subtract_days(2000);
    EXPECT_EQ(c.check_contract_protection(nullptr, nullptr, nullptr), 1);
    // A world some years after the day the new system came into force.
    const DATE rules = new_fifa_rules_date();
    // Puts today 3,000 days after the rules began, so contracts that are up to three years old
    // still start under them.
    game_state().today = rules.add_days(3000);
    // A contract signed at 27 is protected for three years: after two years and 300 days it still
    // is, and after exactly three it ends today. Signed at 28 it lasts two. In the last row
    // protection ran out five days ago, so the result is 0 but it does not end today.
    struct CASE {
        int age_at_start;
        int years_ago;
        int extra_days;
        int protected_result;
        int ends_today;
        int span;
    } cases[] = {
        {27, 3, 0, 0, 1, 3}, {27, 2, 300, 1, 0, 3}, {28, 2, 0, 0, 1, 2}, {28, 1, 300, 1, 0, 2}, {30, 2, 5, 0, 0, 2},
    };
    for (const CASE& k : cases) {
        const DATE now = today();
        const DATE start = DATE::DATE_from_day_of_year(now.day, static_cast<std::uint16_t>(now.year - k.years_ago))
                               .subtract_days(static_cast<std::int16_t>(k.extra_days));
        c.start_date = start;
        // His birthday is put on the starting day, which makes him exactly the given age at
        // signing and tests the limit between 27 and 28 sharply.
        person(0).date_of_birth = DATE::DATE_from_day_of_year(start.day, static_cast<std::uint16_t>(start.year - k.age_at_start));
        // Neither value can be a result, so a call that left them unwritten would be noticed.
        int ends = -1, span = -1;
        ASSERT_FALSE(start < rules);
        EXPECT_EQ(c.check_contract_protection(nullptr, &ends, &span), +k.protected_result) << k.age_at_start << " " << k.years_ago;
        EXPECT_EQ(ends, +k.ends_today);
        EXPECT_EQ(span, +k.span);
    }
    // Signed one day before the rules, the contract falls outside them and stays protected however
    // old it is.
    c.start_date = rules.subtract_days(1);
    EXPECT_EQ(c.check_contract_protection(nullptr, nullptr, nullptr), 1);
    new_fifa_rules_flag = 0;
    c.start_date = rules.add_days(1);
    EXPECT_EQ(c.check_contract_protection(nullptr, nullptr, nullptr), 1);
}

// Gives the same main contract for every person, which is enough for a loan that takes its wage
// from it.
struct MAIN_CONTRACTS : CONTRACT_MANAGER_SERVICES {
    STAFF_CONTRACT main;
    const STAFF_CONTRACT* get_contract(const STAFF&) const override { return &main; }
};

TEST_F(STAFF_CONTRACT_TEST, trials_and_loans_start_today_with_their_own_terms)
{
    game_state().today = dmy(1, 3, 2001);
    STAFF_CONTRACT trial;
    // Set beforehand to show that the trial wipes running state left in a used record.
    trial.grievances = 0x10;
    trial.set_trial_contract(person(3), club(0), 2);
    EXPECT_EQ(DATE(trial.end_date), dmy(15, 3, 2001));
    EXPECT_EQ(+trial.wage, 200);
    EXPECT_EQ(+trial.initial_wage, 200);
    EXPECT_EQ(trial.get_type(), contract_trial);
    EXPECT_EQ(+trial.listing_flags, contract_automatic_price);
    EXPECT_EQ(+trial.grievances, 0);
    EXPECT_EQ(trial.get_language(), 10);
    EXPECT_EQ(+trial.bonuses[2], -1);

    STAFF_CONTRACT loan;
    // No main contract can be found yet, so there is no wage to take a share of: the call returns
    // 0 and files one report.
    EXPECT_EQ(loan.set_loan_contract(person(3), club(1), dmy(1, 5, 2001), 50, 1, 0), 0);
    EXPECT_EQ(reports.error_count(), 1u);
    MAIN_CONTRACTS contracts;
    contracts.main.wage = 1001;
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> installed(&contracts);
    EXPECT_EQ(loan.set_loan_contract(person(3), club(1), dmy(1, 5, 2001), 50, 1, 0), 1);
    // Half of 1,001 is 500.5, and the fraction is dropped.
    EXPECT_EQ(+loan.wage, 500);
    EXPECT_EQ(loan.get_type(), contract_loan);
    EXPECT_EQ(+loan.release_clauses[0], 1);
    EXPECT_EQ(+loan.release_clauses[1], 0);
    EXPECT_EQ(DATE(loan.end_date), dmy(1, 5, 2001));
}

TEST_F(STAFF_CONTRACT_TEST, clause_abbreviations_show_the_clause_that_matters)
{
    // A triggered clause is named alone and gives 2, even beside a held one. Held non-playing and
    // relegation clauses share one text and give 1. A minimum fee gives 1 even when its value is
    // 2, and the clause at index 2 has no text of its own.
    struct CASE {
        std::uint8_t clauses[5];
        const char* text;
        int result;
    } cases[] = {
        {{2, 0, 0, 1, 0}, "Non Pro.", 2}, {{1, 0, 0, 1, 0}, "NP & Rlg", 1}, {{1, 0, 0, 2, 0}, "Rlg.", 2},
        {{1, 0, 0, 0, 0}, "Non Pro.", 1}, {{0, 0, 0, 2, 0}, "Rlg.", 2},     {{0, 0, 0, 0, 1}, "Man.", 1},
        {{0, 2, 0, 0, 0}, "Min.Fee", 1},  {{0, 0, 1, 0, 0}, "-", 0},
    };
    for (const CASE& k : cases) {
        STAFF_CONTRACT c;
        for (int i = 0; i < 5; ++i) c.release_clauses[i] = k.clauses[i];
        char text[40];
        EXPECT_EQ(c.get_release_clause_abbreviation(text, sizeof text), +k.result) << k.text;
        EXPECT_STREQ(text, k.text);
    }
    STAFF_CONTRACT c;
    // At 19 bytes the buffer is too small for both texts. Each call refuses with 0 and a report
    // and leaves the contents as they were, so nothing is cut off halfway.
    char small[19] = "untouched";
    EXPECT_EQ(c.get_release_clause_abbreviation(small, sizeof small), 0);
    EXPECT_STREQ(small, "untouched");
    EXPECT_EQ(c.get_squad_status_text(small, sizeof small), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

struct ANNUAL_WAGES : GAME_OPTION_SERVICES {
    int wage_display_unit() const override { return wage_display_annual; }
};

TEST_F(STAFF_CONTRACT_TEST, contract_texts)
{
    STAFF_CONTRACT c;
    char text[200];
    c.wage = 1000;
    c.get_wage_text(text, sizeof text, 2, 0);
    // The literal is split after the pound sign because a hex escape takes in all hex digits that
    // follow, and the digits of the amount would become part of it.
    EXPECT_STREQ(text, "\xA3" "1000 p/w");
    ANNUAL_WAGES annual;
    SCOPED_SERVICE<GAME_OPTION_SERVICES> installed(&annual);
    c.get_wage_text(text, sizeof text, 2, 0);
    // The stored wage stays weekly. Only the text changes with the option: 1,000 * 52 = 52,000.
    EXPECT_STREQ(text, "\xA3" "52000 p/a");
    c.get_wage_text(text, sizeof text, 1, 0);
    EXPECT_STREQ(text, "\xA3" "52000 per annum");

    c.set_type(contract_fixed_term);
    c.end_date = dmy(30, 6, 2003);
    c.get_expiry_text(text, sizeof text, 1);
    EXPECT_STREQ(text, "Jun 2003");
    c.get_expiry_text(text, sizeof text, 0);
    EXPECT_STREQ(text, "30.6.03");
    c.set_type(contract_rolling);
    c.get_expiry_text(text, sizeof text, 1);
    EXPECT_STREQ(text, "Rolling");
    c.set_type(contract_free);
    c.get_status_text(text, sizeof text);
    EXPECT_STREQ(text, "Free");
    c.set_type(contract_expired);
    c.get_status_text(text, sizeof text);
    EXPECT_STREQ(text, "Contract Expired");

    c.bonuses[bonus_assist] = 250;
    c.get_bonus_text(bonus_assist, text, sizeof text, 0);
    EXPECT_STREQ(text, "\xA3" "250 Assist Bonus");
    // A type outside the range gives a fixed text and does not read beyond the three bonuses.
    c.get_bonus_text(7, text, sizeof text, 1);
    EXPECT_STREQ(text, "Invalid bonus type");
    get_release_clause_type_name(9, text, sizeof text);
    EXPECT_STREQ(text, "Invalid clause type");
    // Status 8 shares its text with 7, and 0 still has a text of its own, so all four calls
    // succeed.
    for (int status : {0, 1, 7, 8}) {
        c.set_squad_status(status);
        ASSERT_EQ(c.get_squad_status_text(text, sizeof text), 1);
        EXPECT_STREQ(text, status == 0 ? "Undefined" : status == 1 ? "Key" : "Not Needed");
    }
}

TEST_F(STAFF_CONTRACT_TEST, bonuses_and_clauses_that_a_person_can_have)
{
    make_player(1, 3000).goalkeeper_rating = 20;
    make_player(2, 3000).striker_rating = 20;
    EXPECT_TRUE(bonus_applies_to_player(person(1), bonus_clean_sheet));
    EXPECT_FALSE(bonus_applies_to_player(person(1), bonus_goal));
    EXPECT_TRUE(bonus_applies_to_player(person(2), bonus_goal));
    EXPECT_FALSE(bonus_applies_to_player(person(2), bonus_clean_sheet));
    // Person 3 has no player data to rate positions from, so the answer is no.
    EXPECT_FALSE(bonus_applies_to_player(person(3), bonus_goal));  // no player data
    // The manager job clause opens at 32; at 31 he is refused it but can still have a minimum fee.
    person(2).age = 31;
    EXPECT_TRUE(release_clause_available(person(2), club(0), clause_minimum_fee));
    EXPECT_FALSE(release_clause_available(person(2), club(0), clause_manager_job));
    EXPECT_FALSE(release_clause_available(person(2), club(0), clause_non_playing));
    person(2).age = 32;
    EXPECT_TRUE(release_clause_available(person(2), club(0), clause_manager_job));
}

}  // namespace
}  // namespace contract_test
