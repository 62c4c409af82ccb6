#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/sco_lge_cup.h"
#include "code/services/continental_places.h"
#include "tests/comp/national_cup_world.h"
#include "tests/comp/row_cup.h"

namespace cup_test {
namespace {

class CUPS_SCOTLAND_PLACES_OF : public CONTINENTAL_PLACES_SERVICES {
public:
    int last_computed_year() const override { return year; }
    int year = -1;
};

class SCOTTISH_CUPS : public SCOTTISH_CUP_WORLD {
protected:
    CUPS_SCOTLAND_PLACES_OF places;
    SCOPED_SERVICE<CONTINENTAL_PLACES_SERVICES> installed{&places};
};

TEST_F(SCOTTISH_CUPS, league_cup_tables_hold_in_1999_and_later)
{
    SCO_LGE_CUP cup(cup_row("sco_lge_cup"), 1999, database_tables().comps.get(SCOTTISH_LEAGUE_CUP));
    for (int year : {1999, 2001})
        for (int y = 0; y <= 7; ++y) {
            cup.season_year = static_cast<std::int16_t>(year);
            cup.late_entrants = static_cast<std::int8_t>(y);
            std::string fault;
            EXPECT_TRUE(round_rows_consistent(cup.round_rows(), year == 1999 ? 40 : 42, year, false, &fault))
                << year << " " << y << ": " << fault;
        }
}

TEST_F(SCOTTISH_CUPS, league_cup_of_1999_takes_its_continental_clubs_late)
{
    reshape(10, 8);
    for (std::int32_t c : {0, 1, 2}) database_tables().clubs.get(c)->continental_comp_id = c == 0 ? 8 : 28;
    places.year = 1999;
    SCO_LGE_CUP cup(cup_row("sco_lge_cup"), 1999, database_tables().comps.get(SCOTTISH_LEAGUE_CUP));
    ASSERT_TRUE(play_to_end(cup, day_of(1, 6, 1999))) << get_debug_text();
    EXPECT_EQ(cup.entrants.size(), 40u);
    EXPECT_EQ(+cup.late_entrants, 3);
    EXPECT_EQ(+cup.round_table[0].tie_count, 11);
    EXPECT_EQ(+cup.round_table[0].new_entrant_count, 22);
    EXPECT_EQ(+cup.round_table[1].tie_count, 13);
    EXPECT_EQ(+cup.round_table[1].new_entrant_count, 15);
    EXPECT_EQ(+cup.round_table[2].new_entrant_count, 3);
    for (int e = 37; e < 40; ++e) EXPECT_LT(+cup.entrants[e].team, 3);
    // The weakest clubs come first: the third division's last-placed club opens the list.
    EXPECT_EQ(+cup.entrants[0].team, 39);
    EXPECT_EQ(consistency(cup), "");
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(SCOTTISH_CUPS, league_cup_moves_the_lowest_ranked_continental_clubs_out_of_the_late_block)
{
    // Nine clubs in Europe: two in the lower-ranked competition (reputation 10) join the ordinary entrants.
    for (std::int32_t c = 0; c < 9; ++c) database_tables().clubs.get(c)->continental_comp_id = c < 7 ? 8 : 28;
    for (const int year : {1999, 2001}) {
        SCOPED_TRACE(year);
        const int entrants = year == 1999 ? 40 : 42;
        reset_fixture_calendar();
        create_fixture_manager(year);
        places.year = year;
        SCO_LGE_CUP cup(cup_row("sco_lge_cup"), static_cast<std::int16_t>(year), database_tables().comps.get(SCOTTISH_LEAGUE_CUP));
        const DATE day = day_of(1, 6, static_cast<std::uint16_t>(year));
        test_support::play_cup(cup, day, day);
        ASSERT_EQ(+cup.running, 1);
        ASSERT_EQ(static_cast<int>(cup.entrants.size()), entrants);
        EXPECT_EQ(+cup.late_entrants, 7);
        for (int e = entrants - 7; e < entrants; ++e)
            EXPECT_EQ(+database_tables().clubs.get(cup.entrants[e].team)->continental_comp_id, 8);
        // The seven late clubs enter in the third round.
        EXPECT_EQ(+cup.round_table[2].new_entrant_count, 7);
        EXPECT_EQ(consistency(cup), "");
    }
}

TEST_F(SCOTTISH_CUPS, a_league_cup_saved_before_its_clubs_are_chosen_reads_back_and_plays_its_next_season)
{
    // Saved before its clubs are chosen, the cup reads back (the season stood with 40 places for a round table
    // of 42, and its file was refused), and the restored cup's next season is the uninterrupted game's: 42
    // places and the pot of 1,000,000 (the restored cup had a pot of 0).
    SCO_LGE_CUP cup(cup_row("sco_lge_cup"), 2001, database_tables().comps.get(SCOTTISH_LEAGUE_CUP));
    EXPECT_EQ(cup.entrant_total, 42);
    cup.save_to_disk(1);
    SCO_LGE_CUP restored(cup_row("sco_lge_cup"), 2001, database_tables().comps.get(SCOTTISH_LEAGUE_CUP));
    ASSERT_TRUE(restored.loaded) << get_debug_text();
    EXPECT_EQ(restored.write_state(), cup.write_state());
    reset_fixture_calendar();
    create_fixture_manager(2002);
    for (SCO_LGE_CUP* next : {&cup, &restored}) {
        next->start_new_season();
        EXPECT_EQ(next->season_year, 2002);
        EXPECT_EQ(next->entrant_total, 42);
        EXPECT_EQ(next->prize_fund, 1000000);
    }
    // Its clubs chosen, the restored cup plays its season through.
    places.year = 2002;
    ASSERT_TRUE(play_to_end(restored, day_of(1, 5, 2002))) << get_debug_text();
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(SCOTTISH_CUPS, every_scottish_cup_completes_a_thousand_times_with_short_lists)
{
    places.year = 2001;
    struct KIND {
        const char* name;
        std::unique_ptr<COMP> (*construct)(std::int16_t, CLUB_COMP*);
        std::int32_t* comp;
        DATE from;
    };
    const KIND kinds[] = {
        {"cup", construct_row_cup<"sco_fa_cup">, &SCOTTISH_CUP, day_of(1, 9, 2001)},
        {"league cup", construct_row_cup<"sco_lge_cup">, &SCOTTISH_LEAGUE_CUP, day_of(1, 5, 2001)},
        {"challenge cup", construct_row_cup<"sco_chal_cup">, &SCOTTISH_LEAGUE_CHALLENGE_CUP, day_of(1, 5, 2001)},
    };
    for (int i = 0; i < 1000; ++i) {
        const KIND& kind = kinds[i % 3];
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(i + 11);
        // Some worlds have fewer than eight clubs below the league, some fewer clubs than any cup needs.
        reshape(12, i % 7 == 0 ? 3 : 8);
        if (i % 10 == 0) clear_clubs(25, 400);
        if (i % 5 == 1) database_tables().clubs.get(i % 40)->continental_comp_id = 8;
        auto comp = kind.construct(2001, database_tables().comps.get(*kind.comp));
        auto& cup = dynamic_cast<CUP&>(*comp);
        // No club enters twice.
        ASSERT_EQ(distinct_clubs(cup), static_cast<int>(std::count_if(cup.entrants.begin(), cup.entrants.end(),
                                                                      [](const CUP_ENTRANT& e) { return e.team >= 0; })))
            << i;
        ASSERT_TRUE(play_to_end(cup, kind.from)) << kind.name << " " << i << "\n" << get_debug_text();
        ASSERT_EQ(reports.error_count(), 0u) << kind.name << " " << i << "\n" << get_debug_text();
        for (std::int32_t c = 0; c < 40; ++c) database_tables().clubs.get(c)->continental_comp_id = -1;
    }
}

}  // namespace
}  // namespace cup_test
