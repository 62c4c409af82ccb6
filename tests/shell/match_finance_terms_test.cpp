// The terms a played fixture hands to the clubs' accounts: a match moved for live television carries the
// broadcast code it was moved to, which sets the match's television money; a reserve side's match is not kept.
#include <gtest/gtest.h>

#include <cstring>

#include "code/comp/fix_man.h"
#include "code/finance/finance.h"
#include "code/shell/match_result_steps.h"

namespace {

FIXTURE league_fixture()
{
    FIXTURE f;
    std::memset(&f, 0, sizeof f);
    f.comp_id = 7;
    f.stadium_id = 3;
    f.home_id = 11;
    f.away_id = 12;
    f.kind = 2;
    f.coverage_code = 255;
    f.home_level = 1;
    f.away_level = 1;
    return f;
}

TEST(MATCH_FINANCE_TERMS, a_broadcast_fixture_hands_its_code_to_the_accounts_and_an_unbroadcast_one_none)
{
    struct CASE {
        std::uint8_t coverage;
        std::int8_t tv_level;
    };
    const CASE cases[] = {{255, -1}, {0, 0}, {1, 1}, {2, 2}, {3, 3}};
    for (const CASE& c : cases) {
        FIXTURE f = league_fixture();
        f.coverage_code = c.coverage;
        FINANCE_MATCH terms;
        ASSERT_TRUE(finance_terms(f, terms));
        EXPECT_EQ(terms.tv_level, c.tv_level) << int{c.coverage};
        EXPECT_EQ(terms.kind, 2);
        EXPECT_EQ(terms.home, 11);
        EXPECT_EQ(terms.away, 12);
        EXPECT_EQ(terms.competition, 7);
        EXPECT_EQ(terms.stadium, 3);
        EXPECT_FALSE(terms.shared_gate);
        EXPECT_FALSE(terms.friendly);
    }
    FIXTURE reserves = league_fixture();
    reserves.away_level = 0;
    FINANCE_MATCH terms;
    EXPECT_FALSE(finance_terms(reserves, terms));
}

}  // namespace
