/*
 * Checks the texts a club's board produces: the confidence and form bands, the pick of a recent
 * run, the statement itself, the season's expectations and the news items built on them. The
 * fixture installs one fake object as both the competition and the finance service, so a test sets
 * the league line, the financial state and the confidence scores, then asks the manager object for
 * text and compares it. Bands and runs are tested first because the statement is chosen from them.
 * The day count passed in selects between the welcome, the start verdict and the full grid.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "base/comp_text.h"
#include "code/manager/board_statements.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_item.h"
#include "code/services/comp_team_stats.h"
#include "code/services/competitions.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"
#include "tests/contract/contract_world.h"
#include "tests/support/test_world.h"

namespace manager_test {
namespace {

using contract_test::CONTRACT_WORLD;

// Club 0 "Everton" plays in division 0, whose statistics hold one line; its finances are in a set state.
struct BOARD_WORLD : COMPETITION_SERVICES, FINANCE_SERVICES {
    COMP_TEAM_STATS line{};
    int state = 0;
    bool comp_exists(std::int32_t comp) const override { return comp == 0; }
    std::int16_t team_count(std::int32_t) const override { return 20; }
    const COMP_TEAM_STATS* find_team_stats(std::int32_t comp, std::int32_t club) const override
    {
        // The line is found for division 0 and the club id stored in it, so any other pair gets
        // null, as if the club had no statistics there.
        return comp == 0 && club == line.club_id ? &line : nullptr;
    }
    // The crisis output is held at 0 and the call succeeds, so the state value is the one
    // financial input that varies between tests.
    bool get_financial_state(const CLUB&, int* f, int* crisis) const override
    {
        *f = state;
        *crisis = 0;
        return true;
    }
};

class BOARD_STATEMENTS : public CONTRACT_WORLD {
protected:
    // Both slots take the same object, each through its own base class. new_game runs before c()
    // is first used, because c() dereferences the confidence record without a null check. The
    // arrogance date is set to the never value so that the ordinary statement is the starting
    // point.
    BOARD_STATEMENTS() : comps_slot(&world), finance_slot(&world)
    {
        test_support::set_text(club(0).name, "Everton");
        club(0).division = 0;
        world.line.club_id = 0;
        m.new_game();
        c().arrogance_date = never_arrogant_date();
    }
    MANAGER_CONFIDENCE& c() { return *m.confidence_at(0); }
    // A run of the kind that was last extended `days` ago.
    void run(RUN_RECORD COMP_TEAM_STATS::*which, int length, int days)
    {
        // The member pointer selects which run is written, and the other runs on the line keep
        // their values. A caller that needs a single run must therefore clear or overwrite the
        // rest.
        RUN_RECORD r{};
        r.length = length;
        r.end = today().subtract_days(static_cast<std::int16_t>(days));
        world.line.*which = r;
    }
    std::string statement(int days)
    {
        char out[statement_text_size];
        m.get_board_statement(&club(0), days, out, sizeof out);
        // The error count is checked after each statement, so a text that matches but reported an
        // error on the way still fails.
        EXPECT_EQ(reports.error_count(), 0u);
        return out;
    }
    // Declared before the two slots, so it is built before them and destroyed after them; the
    // services never point at a dead object.
    BOARD_WORLD world;
    SCOPED_SERVICE<COMPETITION_SERVICES> comps_slot;
    SCOPED_SERVICE<FINANCE_SERVICES> finance_slot;
    MANAGER_MANAGER m;
};

TEST_F(BOARD_STATEMENTS, the_bands_switch_at_their_limits)
{
    // Each pair is a value and its band. A limit belongs to the band above it: 2999 gives 0 and
    // 3000 gives 1.
    const int confidence[][2] = {{2999, 0}, {3000, 1}, {3499, 1}, {3500, 2}, {4274, 2}, {4275, 3}, {6499, 3},
                                 {6500, 4}, {8500, 5}, {9499, 5}, {9500, 6}, {10000, 6}};
    for (const auto& k : confidence) EXPECT_EQ(confidence_band(k[0]), k[1]) << k[0];
    // Negative limits work the same way: -2001 is band 0 while -2000 is already band 1. Band 3 is
    // the middle one, holding -500 to 499.
    const int form[][2] = {{-2001, 0}, {-2000, 1}, {-1000, 2}, {-500, 3}, {499, 3}, {500, 4}, {1000, 5}, {2000, 6}};
    for (const auto& k : form) EXPECT_EQ(league_form_band(k[0]), k[1]) << k[0];
}

TEST_F(BOARD_STATEMENTS, a_run_counts_from_two_games_extended_fewer_than_ten_days_ago_and_winning_first)
{
    std::uint8_t kind = 0, length = 0;
    // Two games ended 9 days ago count, but the same two at 10 days do not, and one game today is
    // too short. Where no run counts, the length comes back as 0.
    struct CASE {
        int won, won_days, lost, lost_days;
        std::uint8_t kind, length;
    } cases[] = {
        {2, 9, 0, 0, run_won, 2},
        {2, 10, 0, 0, run_none, 0},
        {1, 0, 0, 0, run_none, 0},
        {3, 2, 4, 1, run_won, 3},   // a winning run over a losing one
        {0, 0, 4, 1, run_lost, 4},
    };
    // Both runs are rewritten for each case, so nothing is carried over from the case before.
    for (const CASE& k : cases) {
        run(&COMP_TEAM_STATS::winning_run, k.won, k.won_days);
        run(&COMP_TEAM_STATS::losing_run, k.lost, k.lost_days);
        m.get_recent_run(&club(0), &kind, &length);
        EXPECT_EQ(kind, k.kind) << k.won << "/" << k.won_days;
        EXPECT_EQ(length, k.length);
    }
}

TEST_F(BOARD_STATEMENTS, the_welcome_turns_to_the_start_verdict_at_30_days_and_to_the_grid_at_60)
{
    c().confidence[0] = 5000;  // band 3
    c().scores[3] = 2000;      // the fans' rapport only from 60 days on
    world.state = 1;
    // State 1 reads as "secure" before day 60 and "extremely secure" from then on. The fans' score
    // of 2000 is already set here but adds no paragraph yet.
    EXPECT_EQ(statement(29), "The Everton directors are looking forward to a long and successful era under your management.\n\nThe club's financial status is secure.");
    EXPECT_EQ(statement(30), "The Everton directors are confident of a long and successful era with you at the helm.\n\nThe club's financial status is secure.");
    EXPECT_EQ(statement(59), statement(30));
    EXPECT_EQ(statement(60), "The Everton directors are generally satisfied with your performance as manager.\n\nThe club's financial status is extremely secure.\n\nWe are pleased to see that you have built a rapport with the fans.");
}

TEST_F(BOARD_STATEMENTS, the_statements_sample_rows_read_as_written)
{
    struct CASE {
        int state, form, confidence, won;
        const char* text;
    } cases[] = {
        {1, -3000, 2000, 3, "Despite the club's secure financial state, the Everton directors are extremely unhappy with your performance as a whole.\n\nHowever the teams run of 3 victories gives the board hope."},
        {1, -3000, 5000, 0, "The Everton directors are satisfied with your general performance as manager, but are becoming increasingly concerned about our dreadful league performances.\n\nThe club's financial status is extremely secure."},
        {-1, -3000, 5000, 3, "The Everton directors are satisfied with your general performance as manager, but despite our recent good results we are becoming increasingly concerned about our dreadful league performances.\n\nThe club's financial situation could be better."},
        {-2, -3000, 5000, 3, "The Everton directors are satisfied with your general performance as manager, and despite a recent improvement we are increasingly concerned about our dreadful league performances.\n\nYou are urged to be aware that the club's financial situation is a cause for great concern."},
        {0, 0, 9000, 0, "The Everton directors are very pleased with your general performance as manager."},
    };
    for (const CASE& k : cases) {
        world.state = k.state;
        c().scores[1] = static_cast<std::int16_t>(k.form);
        c().confidence[0] = static_cast<std::int16_t>(k.confidence);
        // A length of 0 is below the two-game minimum, so it stands for no run even though it
        // ended yesterday.
        run(&COMP_TEAM_STATS::winning_run, k.won, 1);
        EXPECT_EQ(statement(100), k.text);
    }
}

TEST_F(BOARD_STATEMENTS, recent_arrogance_replaces_the_statement_for_119_days)
{
    c().confidence[0] = 5000;
    c().scores[3] = 2000;
    // 119 days is the last day that still counts; at 120 the same scores give the ordinary
    // statement again. The financial state stays 0, which adds no finance paragraph.
    c().arrogance_date = today().subtract_days(119);
    // Above 4275 the board is somewhat unsatisfied and the fans keep him (the rule, not the disappointed board).
    EXPECT_EQ(statement(100), "The Everton board are somewhat unsatisfied with your performance as manager, especially in light of your recent arrogance towards the board.\n\nThe board have indicated that the fans' enthusiastic support of you is all that is convincing them to retain you as manager.");
    c().arrogance_date = today().subtract_days(120);
    EXPECT_EQ(statement(100), "The Everton directors are satisfied with your general performance as manager.\n\nWe are pleased to see that you have built a rapport with the fans.");
}

TEST_F(BOARD_STATEMENTS, every_cell_of_every_grid_is_reachable_and_fits_its_buffer_whole)
{
    // The longest club name the record holds.
    std::memset(club(0).name, 'W', sizeof club(0).name - 1);
    // Fills the field to its last byte and ends it there, giving the widest name the buffer must
    // absorb.
    club(0).name[sizeof club(0).name - 1] = 0;
    for (int f = -2; f <= 2; ++f)
        for (int group = 0; group < 4; ++group)
            for (int band = 0; band < 7; ++band)
                for (int r = run_won; r <= run_none; ++r) {
                    const std::string form = board_grid_statement(f, group, band, r);
                    ASSERT_FALSE(form.empty()) << f << " " << group << " " << band << " " << r;
                    world.state = f;
                    // One value inside each of the form bands 0 to 3: -1500, for example, lies
                    // between -2000 and -1000, so it is band 1.
                    c().scores[1] = static_cast<std::int16_t>(group == 0 ? -3000 : group == 1 ? -1500 : group == 2 ? -700 : 0);
                    // One value inside each of the seven confidence bands, in order: 3200 falls in
                    // 3000 to 3499, so index 1 gives band 1.
                    c().confidence[0] = static_cast<std::int16_t>(std::array{2000, 3200, 4000, 5000, 7000, 9000, 9800}[band]);
                    c().scores[3] = 0;
                    // Clears the runs left by the previous pass; a leftover winning run would win
                    // over a losing one.
                    world.line = COMP_TEAM_STATS{};
                    if (r != run_none) {
                        // The run kind is the index, so this order must match the order of the run
                        // constants.
                        RUN_RECORD COMP_TEAM_STATS::*runs[] = {nullptr, &COMP_TEAM_STATS::winning_run, &COMP_TEAM_STATS::unbeaten_run,
                                                               &COMP_TEAM_STATS::losing_run, &COMP_TEAM_STATS::winless_run};
                        run(runs[r], 12, 1);
                    }
                    const std::string text = statement(100);
                    // A text cut to fit would fill the buffer up to its terminator, so a length
                    // strictly below size minus one shows that nothing was lost.
                    EXPECT_LT(text.size(), static_cast<std::size_t>(statement_text_size) - 1);
                    // A percent sign left in the text would mean a placeholder that was not filled
                    // in.
                    EXPECT_EQ(text.find('%'), std::string::npos) << text;
                    EXPECT_EQ(text.rfind(std::string(form.find("Despite") == 0 ? "Despite" : "The ") , 0), 0u) << text;
                }
}

TEST_F(BOARD_STATEMENTS, the_expectations_take_the_first_aim_in_their_order)
{
    char out[statement_text_size];
    // The aims are bits that can be combined. 0x0050 sets two, yet the text names one aim, while
    // 0x0401 joins two in one sentence. With no bit set, the improve-the-squad text is the
    // fallback.
    struct CASE {
        std::uint16_t aims;
        const char* text;
    } cases[] = {
        {0x0050, "The Everton directors expect the club to attain a respectable league position this season."},
        // (The small world's nation is not in Europe.)
        {0x0001, "The Everton directors expect Continental qualification."},
        {0x0401, "The Everton directors expect success in Continental competition and an excellent league position at the end of the season."},
        {0x0908, "The Everton directors expect to reach the playoffs and enjoy a successful cup run this season.\n\nThey also expect you to improve the club's financial situation."},
        {0x0000, "The Everton directors expect you to improve the club's squad during this season."},
    };
    for (const CASE& k : cases) {
        m.get_expectations_text(&club(0), k.aims, out, sizeof out);
        EXPECT_STREQ(out, k.text) << k.aims;
    }
}

TEST_F(BOARD_STATEMENTS, the_boards_news_items_read_their_fields)
{
    // Takes the text writer as a member pointer so that one helper serves both news kinds. Mode 0
    // gives the headline and mode 1 the body; a null text becomes an empty string.
    const auto render = [&](int (MANAGER_MANAGER::*write)(const NEWS_ITEM&, int, COMP_TEXT&), const NEWS_ITEM& item, int mode) {
        COMP_TEXT text;
        EXPECT_EQ((m.*write)(item, mode, text), 1);
        EXPECT_EQ(reports.error_count(), 0u);
        return std::string(text.text() ? text.text() : "");
    };
    NEWS_ITEM aims(6001, 0);
    aims.set_field(0, 0);
    aims.set_field(1, 0x0002);
    EXPECT_EQ(render(&MANAGER_MANAGER::get_board_expectations_news_text, aims, 0), "Board want the title");
    aims.set_field(1, 0x0020);
    EXPECT_EQ(render(&MANAGER_MANAGER::get_board_expectations_news_text, aims, 0), "Board expecting difficult season");
    EXPECT_EQ(render(&MANAGER_MANAGER::get_board_expectations_news_text, aims, 1),
              "The Everton directors expect the club to battle bravely against relegation this season.");

    NEWS_ITEM update(6002, 0);
    update.set_field(0, 0);
    update.set_field(1, 10);
    EXPECT_EQ(render(&MANAGER_MANAGER::get_confidence_update_text, update, 0), "Board Confidence Update");
    // Compares just the opening, which is the welcome used before day 30, in keeping with the 10
    // stored in field 1.
    EXPECT_EQ(render(&MANAGER_MANAGER::get_confidence_update_text, update, 1).rfind("The Everton directors are looking forward", 0), 0u);
}

}  // namespace
}  // namespace manager_test
