/*
 * Checks the words an injury is described with and the treatments that follow from it. The name,
 * body area, history line and recovery news functions write into a buffer or COMP_TEXT supplied by
 * the caller, and they work from a type number, a raw record or numbered news fields. The
 * treatment functions read the player's recurring injury from his record, choose and price a
 * treatment, and place it as an injury of its own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/comp_text.h"
#include "base/random.h"
#include "code/news/news_item.h"
#include "code/people/injury.h"
#include "code/people/injury_treatment.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "tests/people/people_world.h"
#include "tests/support/recording_reports.h"

using namespace test_support;

namespace {

// The buffer starts as "untouched" so that a call which writes nothing can be told from one which
// writes a name. The length is only what the function is told; it must not exceed the real 64
// bytes.
std::string name_of(int type, int article, int length = 64)
{
    char buffer[64] = "untouched";
    INJURY::get_injury_name(type, buffer, length, article);
    return buffer;
}

class COMPUTER_CLUBS : public MANAGER_SERVICES {};

}  // namespace

class INJURY_TEXTS : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed_random_numbers(3);
        make_people_world();
    }
    void TearDown() override
    {
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
};

TEST_F(INJURY_TEXTS, names_come_bare_and_with_their_article)
{
    struct CASE {
        int type;
        const char* bare;
        const char* article;
    };
    // Plurals such as the ligaments, and names that cannot be counted such as food poisoning, read
    // the same with and without the article flag.
    const CASE cases[] = {{0, "cold", "a cold"},
                          {4, "serious viral infection", "a serious viral infection"},
                          {5, "twisted ankle", "a twisted ankle"},
                          {27, "damaged cruciate ligaments", "damaged cruciate ligaments"},
                          {3, "food poisoning", "food poisoning"},
                          {81, "holiday", "holiday"}};
    for (const CASE& c : cases) {
        EXPECT_EQ(name_of(c.type, 0), c.bare);
        EXPECT_EQ(name_of(c.type, 1), c.article);
    }
    EXPECT_EQ(name_of(5, 2), "untouched");  // flag 2 writes nothing outside German

    RECORDING_REPORTS reports;
    // The length is tested against a minimum of 30, not against the name: "twisted ankle" would
    // fit in 29 but is refused with a report.
    EXPECT_EQ(name_of(5, 0, 29), "untouched");
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(name_of(5, 0, 30), "twisted ankle");
    char buffer[64] = "";
    // 82 lies past the holiday, 81, and is reported; the accepted call with 30 added no error, so
    // the total is 2.
    INJURY::get_injury_name(82, buffer, sizeof buffer, 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(INJURY_TEXTS, grammar_attributes_by_language)
{
    struct CASE {
        int language;
        int type;
        int attribute;
    };
    // The language is an argument here, so no language file has to be loaded to ask for its
    // attributes.
    const CASE cases[] = {{LANGUAGE_ENGLISH, 27, 0},   {LANGUAGE_PORTUGUESE, 4, 0}, {LANGUAGE_PORTUGUESE, 5, 1},
                          {LANGUAGE_PORTUGUESE, 38, 2}, {LANGUAGE_PORTUGUESE, 43, 3}, {LANGUAGE_GERMAN, 6, 0},
                          {LANGUAGE_GERMAN, 14, 1},    {LANGUAGE_GERMAN, 30, 4},    {LANGUAGE_GERMAN, 0, 2},
                          {LANGUAGE_SPANISH, 27, 3},   {LANGUAGE_SPANISH, 29, 4},   {LANGUAGE_SPANISH, 70, 2},
                          {LANGUAGE_SPANISH, 77, 1},   {LANGUAGE_SPANISH, 0, 1}};
    for (const CASE& c : cases) EXPECT_EQ(INJURY::get_injury_name_grammar(c.type, c.language), c.attribute) << c.type;

    char area[32];
    EXPECT_EQ(INJURY::get_body_area_name(6, area, sizeof area), 0);
    EXPECT_STREQ(area, "upper body injury");
    RECORDING_REPORTS reports;
    // A bad area and a short buffer both return 0, the same as a success, so only the error
    // reports tell them apart.
    EXPECT_EQ(INJURY::get_body_area_name(13, area, sizeof area), 0);
    EXPECT_EQ(INJURY::get_body_area_name(1, area, 19), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(INJURY_TEXTS, history_lines_put_the_larger_score_first)
{
    auto& clubs = database_tables().clubs.records;
    std::strcpy(clubs[0].short_name, "Falkirk");
    std::strcpy(clubs[1].short_name, "Hearts");
    struct CASE {
        int goals_for;
        int goals_against;
        const char* line;
    };
    // The club's name takes its possessive from its grammar attribute; the rest of the line is fixed.
    const CASE cases[] = {{1, 1, " 1-1 draw with Hearts."}, {2, 3, " 3-2 defeat against Hearts."}, {3, 2, " 3-2 win over Hearts"}};
    for (const CASE& c : cases) {
        // Byte 0 is the injury type, here 0, and the match record follows it from byte 1: club at
        // 10, opponent at 14, goals at 26 and 27. The ids are copied bytewise because these
        // offsets are not aligned for a 32-bit integer.
        std::uint8_t record[44] = {};
        const std::int32_t club = 0, opponent = 1;
        std::memcpy(record + 1 + 10, &club, 4);
        std::memcpy(record + 1 + 14, &opponent, 4);
        record[1 + 26] = static_cast<std::uint8_t>(c.goals_for);
        record[1 + 27] = static_cast<std::uint8_t>(c.goals_against);
        COMP_TEXT text;
        ASSERT_EQ(INJURY::get_history_line(record, text), 1);
        const std::string line = text.text();
        EXPECT_EQ(line.rfind("  Injured in Falkirk", 0), 0u) << line;
        // The length from the match to the end equals the expected text's length only if the line
        // ends with it. Goals of 2 and 3 read "3-2 defeat": the order of the goals gives the
        // result, the larger number is printed first.
        EXPECT_EQ(line.size() - line.find(c.line), std::strlen(c.line)) << line;
    }
}

TEST_F(INJURY_TEXTS, returns_from_illness_and_treatment_are_told_by_type)
{
    NEWS_ITEM item(2001);
    item.set_field(0, 1);
    item.set_field(2, 0);
    item.set_field(9, -1);
    struct CASE {
        int type;
        const char* ending;
    };
    const CASE cases[] = {{0, "has begun full training following his cold."},
                          {3, "has begun full training following his case of food poisoning."},
                          {4, "has begun full training following his serious viral infection."},
                          {77, "has resumed training having completed his course of faith healing sessions."},
                          {81, "has returned from his holiday and will resume training immediately."}};
    for (const CASE& c : cases) {
        // Only the type changes from case to case; the player in field 0 and the undecided
        // outcome, -1 in field 9, stay.
        item.set_field(1, c.type);
        COMP_TEXT text;
        INJURY::get_recovery_news_text(item, 1, text);
        const std::string body = text.text();
        EXPECT_NE(body.find(c.ending), std::string::npos) << body;
        EXPECT_EQ(body.size() - body.find(c.ending), std::strlen(c.ending)) << body;
    }
    item.set_field(1, 81);
    // With 3 in field 10 the same holiday item tells of a player who did not come back; mode 0
    // asks for the headline.
    item.set_field(10, 3);
    COMP_TEXT headline;
    INJURY::get_recovery_news_text(item, 0, headline);
    EXPECT_NE(std::string(headline.text()).find("fails to return from leave of absence."), std::string::npos);
}

TEST_F(INJURY_TEXTS, treatments_are_chosen_by_the_recurring_injury_and_charged)
{
    EXPECT_EQ(choose_treatment(&person(0), false), 77);  // no recurring injury: the faith healer
    EXPECT_EQ(choose_treatment(&person(0), true), 81);
    // Injury 59 is treated differently by the two functions: choose_treatment gives 78, the
    // computer's choice is 79. Injury 27 gives surgery, 79, from choose_treatment as well.
    get_injury().get_record(0)->recurring_type = 59;
    EXPECT_EQ(choose_treatment(&person(0), false), 78);
    EXPECT_EQ(computer_treatment_for(59), 79);
    get_injury().get_record(0)->recurring_type = 27;
    EXPECT_EQ(choose_treatment(&person(0), false), 79);
    EXPECT_EQ(treatment_charge(79), 75000);
    EXPECT_EQ(treatment_charge(81), 0);

    // Surgery for a player with 40 days left to full fitness lasts its own time and those 40 days.
    EXPECT_EQ(give_treatment(&person(1), 79), -1);  // no club
    person(1).club = 0;
    // The last two arguments are the days to full fitness, 40, and the days out, 20.
    const std::int32_t slot = get_injury().place_injury(1, 21, game_state().today, 40, 20);
    ASSERT_GE(slot, 0);
    const std::int32_t surgery = give_treatment(&person(1), 79);
    ASSERT_GE(surgery, 0);
    const INJURY_RECORD record = *get_injury().get_slot(surgery);
    EXPECT_EQ(+record.type, 79);
    EXPECT_GE(+record.days_to_full, 60 + 40);
    // The upper bound is 60 + 4200 / 20 + 40 = 60 + 210 + 40 = 310 days, the lower one 100.
    EXPECT_LE(+record.days_to_full, 60 + 120 * 35 / 20 + 40);
}
