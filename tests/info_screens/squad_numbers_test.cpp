// The squad numbers screen's editing rules (drag and drop, the lowest free number, Clear), the European
// registration toggle and the submission's minimum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/info/screens/squad_numbers.h"

namespace {

TEST(SQUAD_NUMBERS, DragAndDrop)
{
    // Players 0..3 hold 7 (provisional), 9 (provisional), 4 (submitted) and nothing.
    const SQUAD_NUMBERS start = {7, 9, -4, 0};
    struct CASE {
        const char* what;
        int number;
        int onto_number;  // 0: dropped on a player
        int onto_player;
        SQUAD_NUMBERS after;
    };
    // Each expected vector lists all four players, so a case also catches a change to someone not
    // involved in the drop. Rows with a nonzero onto_number carry -1 as onto_player, which the
    // loop never reads.
    const CASE cases[] = {
        {"7 onto 9 swaps the holders", 7, 9, -1, {9, 7, -4, 0}},
        {"7 onto a free 12 moves its holder", 7, 12, -1, {12, 9, -4, 0}},
        {"a free 12 onto 9 moves 9's holder", 12, 9, -1, {7, 12, -4, 0}},
        {"a click on 7 frees it", 7, 7, -1, {0, 9, -4, 0}},
        {"a submitted number does not move", 4, 9, -1, {7, 9, -4, 0}},
        {"nor is it taken by another", 7, 4, -1, {7, 9, -4, 0}},
        {"7 onto the numberless player", 7, 0, 3, {0, 9, -4, 7}},
        {"a free 20 onto player 1", 20, 0, 1, {7, 20, -4, 0}},
        {"7 onto its own holder leaves him without", 7, 0, 0, {0, 9, -4, 0}},
        {"nothing onto a player with a submitted number", 7, 0, 2, {7, 9, -4, 0}},
    };
    for (const CASE& c : cases) {
        // A fresh copy per case keeps one drop from affecting the next.
        SQUAD_NUMBERS numbers = start;
        if (c.onto_number) drop_number_on_number(numbers, c.number, c.onto_number);
        else drop_number_on_player(numbers, c.number, c.onto_player);
        EXPECT_EQ(numbers, c.after) << c.what;
    }
}

TEST(SQUAD_NUMBERS, LowestFreeNumberAndClear)
{
    // Numbers 1 to 4 are held, 2 by a submitted player, so the search must ignore the sign to
    // arrive at 5 for player 4.
    SQUAD_NUMBERS numbers = {1, -2, 3, 4, 0};
    EXPECT_TRUE(give_lowest_free_number(numbers, 4));
    EXPECT_EQ(numbers[4], 5);
    EXPECT_EQ(squad_number_holder(numbers, 2), 1);
    // Player indexes start at 0, so -1 marks a number without a holder.
    EXPECT_EQ(squad_number_holder(numbers, 6), -1);

    SQUAD_NUMBERS full(51, 0);
    // Player n - 1 gets n, odd numbers provisional and even ones submitted, which leaves the 51st
    // player, index 50, with 0.
    for (int n = 1; n <= 50; ++n) full[static_cast<std::size_t>(n - 1)] = static_cast<std::int8_t>(n % 2 ? n : -n);
    const SQUAD_NUMBERS before = full;
    EXPECT_FALSE(give_lowest_free_number(full, 50));
    EXPECT_EQ(full, before) << "all fifty held: nothing changes";

    // By now the vector is {1, -2, 3, 4, 5}, so the 5 given above must go too.
    clear_provisional_numbers(numbers);
    EXPECT_EQ(numbers, (SQUAD_NUMBERS{0, -2, 0, 0, 0})) << "Clear leaves submitted numbers alone";
}

TEST(SQUAD_NUMBERS, RegistrationToggleCounts)
{
    struct CASE {
        std::int8_t state, after;
        std::int32_t added, removed;
    };
    // States 0 and 1 swap and move only the added count; 2 and 4 swap and move only the removed
    // count. Toggling back gives -1, cancelling the first change.
    const CASE cases[] = {{0, 1, 1, 0}, {1, 0, -1, 0}, {2, 4, 0, 1}, {4, 2, 0, -1}};
    for (const CASE& c : cases) {
        std::int8_t state = c.state;
        std::int32_t added = 0, removed = 0;
        toggle_registration(state, added, removed);
        // The int conversion makes a failure print the state as a number, since std::int8_t
        // normally streams as a character.
        EXPECT_EQ(state, c.after) << int{c.state};
        EXPECT_EQ(added, c.added) << int{c.state};
        EXPECT_EQ(removed, c.removed) << int{c.state};
    }
}

TEST(SQUAD_NUMBERS, EuropeanSubmissionMinimum)
{
    struct CASE {
        int rows, selected, phase, registered;
        std::string message;
    };
    // With 12 rows the minimum is all 12, while with 30 it is 20. The minimum is waived only when
    // the phase is past 1 and registered is nonzero: phase 2 with 0 registered and phase 1 with 18
    // both still fail.
    const CASE cases[] = {
        {12, 11, 1, 0, "Not all players have been registered."},
        {12, 12, 1, 0, ""},
        {30, 19, 1, 0, "Not enough players have been registered - you must register at least 20."},
        {30, 20, 1, 0, ""},
        {30, 3, 2, 18, ""},  // the next phase, once registered: no minimum
        {30, 3, 3, 18, ""},
        {30, 3, 2, 0, "Not enough players have been registered - you must register at least 20."},
        {30, 19, 1, 18, "Not enough players have been registered - you must register at least 20."},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(european_submit_message(c.rows, c.selected, c.phase, c.registered), c.message)
            << c.rows << " rows, " << c.selected << " selected, phase " << c.phase;
}

}  // namespace
