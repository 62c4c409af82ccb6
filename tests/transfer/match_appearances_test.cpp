// After a match: first-team appearance money at its counts, and the permit holders' played and missed
// matches.
#include "code/services/people.h"
#include "code/services/played_match.h"
#include "tests/transfer/transfer_world.h"

namespace transfer_test {
namespace {

// Status 2 for the persons in the set, 0 for everyone else. The set is read on each call, so a
// test can add persons after the service is in place.
struct INJURED : INJURY_SERVICES {
    std::set<std::int32_t> persons;
    int get_injury_status(const STAFF& person) const override { return persons.count(std::int32_t{person.id}) ? 2 : 0; }
};

class APPEARANCE_TEST : public TRANSFER_TEST {
protected:
    // A league match of club 1 (players 1, 25) at home to club 2 (players 2, 26): the first player of each
    // side starts, the second sits on the bench unused.
    PLAYED_MATCH league_match() const
    {
        PLAYED_MATCH match;
        match.fixture_comp = 0;
        match.home = 1;
        match.away = 2;
        match.date = game_state().today;
        match.lines[0][0].person = player(1);
        match.lines[0][11].person = player(25);
        match.lines[1][0].person = player(2);
        match.lines[1][11].person = player(26);
        return match;
    }
    // A permit is held in two places, the manager's list and the flag in the person's staff info,
    // and both are set here. Sorting after each addition keeps the list in compare_work_permits
    // order whatever order the players are given in.
    void give_permit(int p)
    {
        manager->work_permits().push_back(WORK_PERMIT{player(p), 0, 0, 2001, 0});
        std::sort(manager->work_permits().begin(), manager->work_permits().end(),
                  [](const WORK_PERMIT& a, const WORK_PERMIT& b) { return compare_work_permits(&a, &b) < 0; });
        manager->staff_info()[static_cast<std::size_t>(player(p))].flags |= staff_work_permit;
    }

    // Declared before s6, which takes its address: members are destroyed in reverse order, so the
    // stub outlives the scoped service.
    INJURED injured;
    SCOPED_SERVICE<INJURY_SERVICES> s6{&injured};
};

TEST_F(APPEARANCE_TEST, appearance_money_is_looked_at_on_the_counts_of_one_and_the_tens_to_fifty)
{
    struct CASE {
        int count;
        bool loanee;
        bool paid;
    } const cases[] = {{1, false, true}, {10, false, true}, {50, false, true}, {60, false, false}, {11, false, false},
                       {10, true, false}, {0, false, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << (c.loanee ? " on loan" : ""));
        // An unpaid case leaves its entry behind, so the list is emptied before the next one.
        manager->first_team_appearance_money().clear();
        // The agreed count equals the player's own, so 11 and 60 go unpaid although they match
        // their entry exactly. For 0 the entry asks for 1, which he has not reached.
        manager->add_first_team_appearance_money(APPEARANCE_MONEY{player(1), 30000, static_cast<std::uint8_t>(std::max(c.count, 1)), 9});
        manager->staff_info()[static_cast<std::size_t>(player(1))].flags |= staff_first_team_money;
        contracts.main[player(1)].reserved = static_cast<std::int16_t>(c.count);
        contracts.loanees.clear();
        if (c.loanee) contracts.loanees.insert(player(1));
        budgets.income.clear();
        manager->process_match_appearances(league_match());
        EXPECT_EQ(budgets.income.size(), c.paid ? 1u : 0u);
        // Payment uses the entry up; an unpaid one stays in the list.
        EXPECT_EQ(manager->first_team_appearance_money().empty(), c.paid);
    }
}

TEST_F(APPEARANCE_TEST, permit_holders_who_play_or_could_have_played_are_counted)
{
    for (const int p : {1, 25, 2, 26}) give_permit(p);
    injured.persons.insert(player(26));
    manager->process_match_appearances(league_match());
    // Pairs of played and missed, in the order 1, 25, 2, 26. Both 25 and 26 sat unused on the
    // bench, but 26 is injured and could not have played, so no missed match is counted for him.
    const std::pair<std::uint16_t, std::uint16_t> expected[] = {{1, 0}, {0, 1}, {1, 0}, {0, 0}};
    int i = 0;
    for (const int p : {1, 25, 2, 26}) {
        const WORK_PERMIT* permit = manager->find_work_permit(player(p));
        ASSERT_NE(permit, nullptr);
        EXPECT_EQ(std::make_pair(std::uint16_t{permit->played}, std::uint16_t{permit->missed}), expected[i++]) << p;
    }
    // A friendly counts for nobody's permit.
    PLAYED_MATCH friendly = league_match();
    friendly.friendly = true;
    manager->process_match_appearances(friendly);
    // Still the 1 from the league match; a counted friendly would make it 2.
    EXPECT_EQ(std::uint16_t{manager->find_work_permit(player(1))->played}, 1);
}

}  // namespace
}  // namespace transfer_test
