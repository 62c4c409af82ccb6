/*
 * Takes whole cups through their calendar: the draw, the making of fixtures, the matches and what
 * follows from their results. The clock is set before each call into the cup, because the part of
 * the day decides whether daily_update draws a round or leaves it alone. Drawn ties become
 * fixtures in the shared fixture calendar; the helpers read them back from there, write a score
 * into them and hand them to process_fixture, which can add a replay, a deciding match or the
 * fixture of a waiting tie. Months count from 0, so month 2 is March.
 */
#include <algorithm>

#include "code/comp/host_country.h"
#include "code/comp/stadium.h"

#include "code/comp/comp_objects.h"
#include "code/comp/comp_screen_answers.h"
#include "tests/comp/cup_world.h"

namespace cup_test {
namespace {

using test_support::cup_row;
using test_support::TEST_CUP;

class CUP_CALENDAR : public CUP_WORLD {
protected:
    // Every stored fixture of the competition in 2001, in date order.
    static std::vector<FIXTURE*> stored(std::int32_t comp)
    {
        // Walking the days and their three parts in sequence gives the date order. The list item
        // serves as a key for find_fixture, and the pointer that returns is the one play() writes
        // the score through.
        std::vector<FIXTURE*> out;
        for (int day = 0; day < 365; ++day)
            for (int part = 0; part < 3; ++part) {
                BLOB_LIST list;
                fixture_manager->get_slot_fixtures(2001, day, part, comp, -1, -2, &list);
                for (BLOB_NODE* node = list.head; node; node = node->next)
                    out.push_back(fixture_manager->find_fixture(static_cast<const FIXTURE*>(node->item())));
            }
        return out;
    }
    static FIXTURE* find(std::int32_t comp, std::int16_t round_code, std::int32_t club)
    {
        // Matches already played are skipped, so after a leg or a drawn match the same club can be
        // looked up again. The result is null when nothing is left, which is why callers assert on
        // it before use.
        for (FIXTURE* f : stored(comp))
            if (f->round_code == round_code && (f->home_id == club || f->away_id == club) && is_unplayed(*f)) return f;
        return nullptr;
    }
    static int play(CUP& cup, FIXTURE* f, int home, int away, int home_pens = -1, int away_pens = -1)
    {
        // The clock moves to the fixture's own date and part of day first, as the result is
        // processed as if the match had just ended. Shoot-out goals of -1 become 255 in the byte
        // fields and stand for no shoot-out.
        set_today(fixture_date(*f), f->part_of_day);
        f->home_goals = static_cast<std::uint8_t>(home);
        f->away_goals = static_cast<std::uint8_t>(away);
        f->home_shootout = static_cast<std::uint8_t>(home_pens);
        f->away_shootout = static_cast<std::uint8_t>(away_pens);
        return cup.process_fixture(*f, nullptr);
    }
    // Runs the daily calls of a day: the three parts with flag 0, then the evening call.
    static void run_day(CUP& cup, const DATE& day)
    {
        for (int part = 0; part < 3; ++part) {
            set_today(day, part);
            cup.daily_update(day, 0);
        }
        // The clock still stands at part 2 here, left there by the last pass of the loop.
        cup.daily_update(day, 1);
    }
};

TEST_F(CUP_CALENDAR, drawn_in_the_afternoon_and_scheduled_in_the_evening)
{
    const DATE draw = day_of(10, 2, 2001);
    TEST_CUP cup(2, 2001, clubs(8), test_support::knockout_rows(8, draw, 2001, 1, 0, 0, 0, 0));
    ASSERT_EQ(cup.start(), 1);
    set_today(draw, 0);
    cup.daily_update(draw, 0);
    // The morning call must leave the round alone. Unary plus passes gtest a promoted copy of the
    // field, so a byte prints as a number and no reference to the field is taken.
    EXPECT_EQ(+cup.tie_table[0][0].state, tie_not_drawn);
    set_today(draw, 1);
    cup.daily_update(draw, 0);
    EXPECT_EQ(+cup.tie_table[0][0].state, tie_drawn);
    EXPECT_EQ(+cup.draw_round, 1);
    set_today(draw, 2);
    // Only the call with flag 1 turns the drawn ties into fixtures; eight clubs give four ties and
    // so four fixtures, three days after the draw.
    cup.daily_update(draw, 1);
    for (const CUP_TIE& t : cup.tie_table[0]) EXPECT_EQ(+t.state, tie_fixtures_made);
    EXPECT_EQ(+cup.current_round, 1);
    EXPECT_EQ(fixtures_on(2, draw.add_days(3)).size(), 4u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CUP_CALENDAR, a_draw_put_off_is_made_on_a_later_afternoon)
{
    const DATE draw = day_of(10, 2, 2001);
    TEST_CUP cup(2, 2001, clubs(8), test_support::knockout_rows(8, draw, 2001, 1, 0, 0, 0, 0));
    ASSERT_EQ(cup.start(), 1);
    cup.entrants[2].team = -1;  // a qualifier from elsewhere, not known yet
    run_day(cup, draw);
    EXPECT_EQ(+cup.tie_table[0][0].state, tie_not_drawn);
    // The stored draw date itself moves on by a day, so running the next day is enough to have the
    // round drawn.
    EXPECT_EQ(cup.round_draw_date(0), draw.add_days(1));
    cup.entrants[2].team = 2;
    run_day(cup, draw.add_days(1));
    EXPECT_EQ(+cup.tie_table[0][0].state, tie_fixtures_made);
    EXPECT_EQ(+cup.current_round, 1);
}

TEST_F(CUP_CALENDAR, eight_ties_with_three_television_slots)
{
    std::vector<const STAFF*> managers;
    // Each of the 16 clubs gets its own human manager, so one news item about a fixture is counted
    // twice, once for either club.
    for (int c = 0; c < 16; ++c) managers.push_back(&human_at(c, c));
    const DATE draw = day_of(1, 2, 2001);
    const DATE match = day_of(14, 2, 2001);  // a Wednesday
    ASSERT_EQ(match.get_weekday(), 2);
    auto rows = test_support::knockout_rows(16, draw, 2001, 1, 0, 0, 0, 0);
    rows[0].match_day = match.day;
    rows[0].first_match_rules = round_rule_tv_slots;
    // The slots ask for weekdays 5, 6 and 0 (Saturday, Sunday and Monday, as weekdays count from
    // Monday) with the coverage codes 0, 1 and 3 that the counts below look for.
    set_round_tv_slot(rows, 0, 0, 5, 1, 0, 0);
    set_round_tv_slot(rows, 0, 1, 6, 1, 1, 0);
    set_round_tv_slot(rows, 0, 2, 0, 2, 3, 0);
    TEST_CUP cup(2, 2001, clubs(16), rows);
    ASSERT_EQ(cup.start(), 1);
    run_day(cup, draw);
    std::vector<FIXTURE*> all = stored(2);
    ASSERT_EQ(all.size(), 8u);
    int moved = 0, on_saturday = 0, on_sunday = 0, on_monday = 0;
    for (const FIXTURE* f : all) {
        const int weekday = fixture_date(*f).get_weekday();
        // A fixture that took no television slot keeps the coverage code 0xFF.
        if (f->coverage_code != 0xFF) ++moved;
        on_saturday += f->coverage_code == 0 && weekday == 5;
        on_sunday += f->coverage_code == 1 && weekday == 6;
        on_monday += f->coverage_code == 3 && weekday == 0;
    }
    EXPECT_EQ(moved, 3);
    // Together with the three moved fixtures this shows that each moved one landed on the weekday
    // belonging to its code.
    EXPECT_EQ(on_saturday + on_sunday + on_monday, 3);
    int televised = 0, drawn = 0;
    for (const STAFF* m : managers) {
        televised += static_cast<int>(news_of(*m, cup_news_match_televised).size());
        drawn += static_cast<int>(news_of(*m, cup_news_tie_drawn).size());
    }
    // Three fixtures move but the count is 2 x 2, so one of the moved fixtures brings no such
    // news.
    EXPECT_EQ(televised, 4);  // two fixtures, both clubs' managers
    EXPECT_EQ(drawn, 16);     // eight fixtures, both clubs' managers
    EXPECT_EQ(+cup.round_table[0].tv_slots[0].tv_code, -1);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CUP_CALENDAR, a_tie_waiting_for_an_opponent_names_both_and_gets_its_fixture_when_decided)
{
    const STAFF& waiting = human_at(2, 0);
    const STAFF& possible = human_at(0, 1);
    const DATE d1 = day_of(1, 2, 2001), d2 = day_of(5, 2, 2001);
    // Round 0 pairs clubs 0 and 1, and its winner joins clubs 2, 3 and 4 in round 1, filling 1 + 3
    // = 4 places in two ties. Round 1 is drawn on 5 March, before round 0 is played on the 20th,
    // so one of its sides must still be open.
    std::vector<CUP_ROUND> rows = {cup_row(0, 1, 2, 0, 110, 1, 0, d1, day_of(20, 2, 2001), 2001),
                                   cup_row(1, 2, 3, 2, 130, 1, 0, d2, day_of(25, 2, 2001), 2001, round_rule_fixed_pairing),
                                   cup_row(2, 1, 0, 0, 150, 1, 0, day_of(28, 2, 2001), day_of(30, 3, 2001), 2001)};
    TEST_CUP cup(2, 2001, clubs(5), rows);
    ASSERT_EQ(cup.start(), 1);
    run_day(cup, d1);
    run_day(cup, d2);
    EXPECT_EQ(+cup.draw_round, 2);
    int waiting_tie = -1;
    for (int j = 0; j < 2; ++j) {
        const CUP_TIE t = cup.tie_table[1][static_cast<std::size_t>(j)];
        // The state is the same for the tie with an open side, so the missing entrant is what
        // identifies it, not the state.
        EXPECT_EQ(+t.state, tie_fixtures_made);
        if (t.home_entrant == -1 || t.away_entrant == -1) waiting_tie = j;
    }
    ASSERT_NE(waiting_tie, -1);
    const CUP_TIE t = cup.tie_table[1][static_cast<std::size_t>(waiting_tie)];
    // Kept as an entrant index from before the match, because afterwards both sides are filled and
    // the waiting club could no longer be told apart.
    const int known = t.home_entrant >= 0 ? t.home_entrant : t.away_entrant;
    const auto open = news_of(possible, cup_news_tie_drawn_open);
    ASSERT_EQ(open.size(), 1u);
    // Fields 3-6: home club and its alternative, away club and its alternative.
    std::vector<std::int32_t> named = {open[0].fields[3], open[0].fields[4], open[0].fields[5], open[0].fields[6]};
    EXPECT_EQ(std::count(named.begin(), named.end(), 0), 1);
    EXPECT_EQ(std::count(named.begin(), named.end(), 1), 1);
    EXPECT_EQ(std::count(named.begin(), named.end(), cup.entrant_club_id(known)), 1);
    // The draw is random: club 2 may land in the waiting tie or in the complete one, and its
    // manager gets this news only in the first case.
    EXPECT_EQ(news_of(waiting, cup_news_tie_drawn_open).size(), known == 2 ? 1u : 0u);

    FIXTURE* first = find(2, 110, 0);
    ASSERT_NE(first, nullptr);
    set_today(day_of(20, 2, 2001), 2);
    EXPECT_EQ(play(cup, first, 2, 0), 1);
    // The table is read again because t is a copy taken before the match. Club 0 may be at home or
    // away in the 2-0, but either winner fills the open side.
    const CUP_TIE filled = cup.tie_table[1][static_cast<std::size_t>(waiting_tie)];
    EXPECT_TRUE(filled.home_entrant >= 0 && filled.away_entrant >= 0);
    EXPECT_NE(find(2, 130, cup.entrant_club_id(known)), nullptr);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CUP_CALENDAR, a_drawn_match_is_replayed_at_the_other_ground)
{
    create_host_country();
    create_stadium_manager();
    const DATE draw = day_of(1, 2, 2001);
    TEST_CUP cup(2, 2001, clubs(4), test_support::knockout_rows(4, draw, 2001, 1, 1, 0, 0, 0));
    ASSERT_EQ(cup.start(), 1);
    run_day(cup, draw);
    FIXTURE* first = find(2, 130, cup.entrant_club_id(cup.tie_table[0][0].home_entrant));
    ASSERT_NE(first, nullptr);
    const std::int32_t home = first->home_id, away = first->away_id;
    EXPECT_EQ(+first->stadium_id, +database_tables().clubs.get(home)->stadium);
    EXPECT_EQ(play(cup, first, 1, 1), 1);
    // The replay has the next round code, 131 after 130, which keeps it apart from the first match
    // in the search.
    FIXTURE* replay = find(2, 131, home);
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(+replay->home_id, away);
    EXPECT_EQ(+replay->away_id, home);
    EXPECT_EQ(+replay->stadium_id, +database_tables().clubs.get(away)->stadium);
    const int weekday = fixture_date(*replay).get_weekday();
    // A replay at the weekend is played in the afternoon, on any other day in the evening.
    EXPECT_EQ(+replay->part_of_day, weekday >= 5 ? 1 : 2);
    // The row allows one replay, so the replay itself must not announce another.
    EXPECT_EQ(+replay->fixture_flags & fixture_replay_follows, 0);
    EXPECT_EQ(+cup.tie_table[0][0].extra_matches, 1);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text() << (reports.boxes().empty() ? "" : reports.boxes()[0].text);
    destroy_stadium_manager();
    destroy_host_country();
}

TEST_F(CUP_CALENDAR, deciding_matches_of_the_wins_and_points_systems)
{
    for (const std::int16_t rules : {cup_rule_wins_system, cup_rule_points_system}) {
        // Both passes use competition 2, so the calendar is emptied first; otherwise the search
        // could return fixtures of the previous pass.
        reset_fixture_calendar();
        create_fixture_manager(2001);
        const DATE draw = day_of(1, 2, 2001);
        TEST_CUP cup(2, 2001, clubs(4), test_support::knockout_rows(4, draw, 2001, 2, 0, rules, 0, rules));
        ASSERT_EQ(cup.start(), 1);
        run_day(cup, draw);
        const std::int32_t x = cup.entrant_club_id(cup.tie_table[0][0].home_entrant);
        const std::int32_t y = cup.entrant_club_id(cup.tie_table[0][0].away_entrant);
        FIXTURE* leg1 = find(2, 133, x);
        ASSERT_NE(leg1, nullptr);
        EXPECT_EQ(play(cup, leg1, 1, 0), decision_first_leg);
        FIXTURE* leg2 = find(2, 134, x);
        ASSERT_NE(leg2, nullptr);
        // The sides change over for the second leg, so x is now the away club.
        EXPECT_EQ(+leg2->home_id, y);
        const DATE second_date = fixture_date(*leg2);
        // Wins system: the second-leg home side wins too (one leg each); points: a draw (-4 and -1).
        EXPECT_EQ(play(cup, leg2, rules == cup_rule_wins_system ? 1 : 0, 0), 1);
        FIXTURE* decider = find(2, 135, x);
        ASSERT_NE(decider, nullptr) << rules;
        if (rules == cup_rule_wins_system) {
            EXPECT_EQ(fixture_date(*decider), second_date.add_days(7));
            EXPECT_EQ(+decider->home_id, x);  // at the other ground
            EXPECT_EQ(+decider->home_outcome, 1);
            // Each club has won one leg, and the code counts that win.
            EXPECT_EQ(+decider->away_outcome, 1);
        } else {
            EXPECT_EQ(fixture_date(*decider), second_date.add_days(4));
            EXPECT_EQ(+decider->home_id, y);  // the second leg's ground
            EXPECT_EQ(+decider->home_outcome, -1);
            // Points are kept as negative numbers: x has 3 for the win and 1 for the draw, hence
            // -4, while y has only the draw, hence -1.
            EXPECT_EQ(+decider->away_outcome, -4);
        }
        EXPECT_EQ(+decider->result_rules, rules);
        EXPECT_EQ(+cup.tie_table[0][0].extra_matches, 1);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CUP_CALENDAR, semi_final_losers_meet_in_the_third_place_match)
{
    const DATE draw = day_of(1, 2, 2001);
    // Level matches go to penalties, so the rows need no replays to find a winner.
    auto rows = test_support::knockout_rows(4, draw, 2001, 1, 0, cup_rule_penalties, 0, 0);
    test_support::add_third_place_row(rows, 2001);
    TEST_CUP cup(2, 2001, clubs(4), rows);
    ASSERT_EQ(cup.start(), 1);
    test_support::play_cup(cup, draw, day_of(31, 11, 2001));
    EXPECT_EQ(+cup.all_rounds_played, 1);
    std::vector<int> places;
    for (const CUP_ENTRANT& e : cup.entrants) places.push_back(e.place);
    std::sort(places.begin(), places.end());
    // Sorted, the places must be 1 to 4 with none repeated, whichever clubs the draw and the
    // results put there.
    EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(+cup.round_table[0].loser_place, 4);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
}  // namespace cup_test

namespace cup_test {
namespace {

TEST_F(CUP_CALENDAR, a_draw_revealed_team_by_team_makes_each_ties_fixture)
{
    const DATE draw = day_of(10, 2, 2001);
    TEST_CUP cup(2, 2001, clubs(8), test_support::knockout_rows(8, draw, 2001, 1, 0, 0, 0, 0));
    ASSERT_EQ(cup.start(), 1);
    // The screen answers are asked by competition number, so the cup has to be registered under 2
    // before the first question.
    set_comp_object(2, &cup);
    set_today(draw, 1);
    cup.daily_update(draw, 0);
    ASSERT_EQ(+cup.tie_table[0][0].state, tie_drawn);
    const COMP_SCREEN_ANSWERS answers;
    COMP_CUP_ROUND round;
    ASSERT_TRUE(answers.get_cup_round(2, -1, 0, round));
    EXPECT_EQ(round.ties.size(), 4u);
    // Home side, then away side and fixture, tie by tie: eight steps, then nothing is left.
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(answers.reveal_draw_step(2, -1, 0), 1);
        const CUP_TIE tie = cup.tie_table[0][static_cast<std::size_t>(step / 2)];
        EXPECT_EQ(+tie.state, step % 2 == 0 ? tie_revealed : tie_fixtures_made);
        // The count grows on the odd steps: step 0 gives 1/2 = 0 fixtures, step 1 gives 1, step 2
        // still 1, and step 7 gives 4.
        EXPECT_EQ(stored(2).size(), static_cast<std::size_t>((step + 1) / 2));
    }
    EXPECT_EQ(answers.reveal_draw_step(2, -1, 0), 0);
    ASSERT_TRUE(answers.get_cup_round(2, -1, 0, round));
    for (const COMP_CUP_TIE& tie : round.ties) {
        EXPECT_EQ(tie.state, 3);
        EXPECT_EQ(tie.home.size(), 1u);
        EXPECT_EQ(tie.away.size(), 1u);
    }
    // The evening's schedule keeps the four fixtures the reveals made.
    set_today(draw, 2);
    cup.daily_update(draw, 1);
    EXPECT_EQ(fixtures_on(2, draw.add_days(3)).size(), 4u);
    // The next round's ties list both possible teams of each side; a final is never drawn.
    ASSERT_TRUE(answers.get_cup_round(2, -1, 1, round));
    EXPECT_EQ(round.ties.at(0).home.size(), 2u);
    for (int r = 0; r < static_cast<int>(cup.round_table.size()); ++r)
        if (cup.round_table[static_cast<std::size_t>(r)].round_code == round_final) {
            EXPECT_EQ(cup.reveal_draw_step(r, -1, 1), 0);
        }
    EXPECT_EQ(reports.error_count(), 0u);
    // The cup is a local object, so its pointer leaves the table before the cup is destroyed.
    set_comp_object(2, nullptr);
}

}  // namespace
}  // namespace cup_test
