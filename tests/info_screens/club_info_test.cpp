// The General Info page's texts: facilities, training ground, finances and status, and which view another
// club's page shows.
#include <gtest/gtest.h>

#include <string>

#include "code/info/screens/club_info.h"

namespace {

TEST(CLUB_INFO_VIEW, facilities_texts)
{
    struct CASE {
        std::int32_t capacity, seated;
        bool roof, heating;
        const char* text;
    };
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

TEST(CLUB_INFO_VIEW, training_ground_thresholds)
{
    struct CASE {
        int level, reputation;
        const char* text;
    };
    const CASE cases[] = {{16, 9000, "Top facilities plus youth academy"}, {5, 2000, "Good facilities"},
                          {5, 2005, "Adequate facilities"},             {5, 3000, "Adequate facilities"},
                          {5, 3500, "Need some investment"},            {5, 5000, "Need major investment"},
                          {5, 5005, "Awful facilities"},                {0, 900, "Need major investment"},
                          {1, 1001, "Awful facilities"}};
    for (const CASE& c : cases) EXPECT_STREQ(training_ground_text(c.level, c.reputation), c.text) << c.level << " " << c.reputation;
}

TEST(CLUB_INFO_VIEW, bankrupt_only_with_receivers)
{
    EXPECT_STREQ(finance_state_text(-2, true), "Bankrupt");
    EXPECT_STREQ(finance_state_text(-2, false), "Insecure<%s - COMMENT - finances>");
    EXPECT_STREQ(finance_state_text(-1, false), "Insecure<%s - COMMENT - finances>");
    EXPECT_STREQ(finance_state_text(2, false), "Rich");
    EXPECT_STREQ(finance_state_text(0, false), "Ok<%s - COMMENT - finances>");
    EXPECT_STREQ(club_status_text(2), "Semi-Professional");
    EXPECT_STREQ(club_status_text(9), "Unknown<%s - COMMENT - club professional status>");
}

TEST(CLUB_INFO_VIEW, another_club_sees_general_info)
{
    EXPECT_EQ(shown_info_view(info_view_bit::finances, false), info_view_bit::general);
    EXPECT_EQ(shown_info_view(info_view_bit::expenditure, false), info_view_bit::general);
    EXPECT_EQ(shown_info_view(info_view_bit::finances, true), info_view_bit::finances);
    EXPECT_EQ(shown_info_view(info_view_bit::income, true), info_view_bit::income);
    EXPECT_EQ(shown_info_view(0, true), info_view_bit::general);
}

}  // namespace
