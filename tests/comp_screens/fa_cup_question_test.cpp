// The FA cup's fifth-round question drawn on the headless screen (kept as a PNG) and answered "Yes", "No" and
// too late in a cup made for 1999, whose world club championship has one English club.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "code/comp/cups/cup_rows.h"
#include "code/comp/cups/eng_fa_cup.h"
#include "code/comp/screens/fa_cup_question.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/comp/national_cup_world.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/support/test_world_club.h"

namespace {

using test_support::day_of;

class FA_CUP_QUESTION : public HEADLESS_PAGE<cup_test::ENGLISH_CUP_WORLD> {
protected:
    FA_CUP_QUESTION() : HEADLESS_PAGE("fa_cup_question_failed.png") {}
    // Reads one pixel of the back buffer. Rows lie pitch entries apart, so the offset uses the
    // pitch and not the visible width; the point must lie inside the frame.
    static std::uint16_t at(int x, int y)
    {
        const platform::FRAME_BUFFER& frame = platform::back_buffer();
        return frame.pixels[static_cast<std::size_t>(y) * frame.pitch + x];
    }
};

TEST_F(FA_CUP_QUESTION, the_pop_up_answers_yes_no_and_too_late)
{
    // Id 0 ties the test together: the named club, the manager's club, an entry in the world
    // championship and the entrant looked up at the end.
    MANCHESTER_UNITED = 0;
    const STAFF& manager = human_at(0);
    auto world_club = test_support::make_test_world_club(FIFA_CLUB_WORLD_CHAMPIONSHIP, 1999, {0, 399});
    struct CASE {
        const char* name;
        std::int32_t action;
        bool before_entry;  // answered on 2 October, else on 4 October
        int field, question, entrants;
        bool club_in;
    };
    // "Yes" in time adds the club, 152 entrants against 151. "Too late" stores the same answer as
    // "yes" (2 and 2), but the entry day has passed, so the count stays 151 and the club stays
    // out.
    const CASE cases[] = {
        {"yes", fa_cup_question_yes, true, 2, 2, 152, true},
        {"no", fa_cup_question_no, true, 3, 1, 151, false},
        {"too late", fa_cup_question_yes, false, 2, 2, 151, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty calendar and no open pop-up, so nothing carries over from
        // the case before.
        reset_fixture_calendar();
        create_fixture_manager(1999);
        screen_manager().reset();
        ENG_FA_CUP cup(*find_cup_row("eng_fa_cup"), 1999, database_tables().comps.get(ENGLISH_FA_CUP));
        // A named object, so it lasts until the end of the pass and is destroyed before the cup it
        // refers to.
        const ENTERED entered(cup);
        // Months count from zero in day_of: this plays the single day 1 October, on which the
        // manager is asked.
        test_support::play_cup(cup, day_of(1, 9, 1999), day_of(1, 9, 1999));
        const std::vector<NEWS_ITEM> asked = news_of(manager, fa_cup_question_news);
        // Stops the test here, since front() on an empty list is undefined.
        ASSERT_FALSE(asked.empty());
        const std::int32_t item = asked.front().item_id;  // the newest
        // The late case plays 2 to 4 October before the pop-up opens. The other cases play the
        // same days after the answer, so all three cups have reached 4 October when the entrants
        // are counted.
        if (!c.before_entry) test_support::play_cup(cup, day_of(2, 9, 1999), day_of(4, 9, 1999));

        ASSERT_EQ(open_fa_cup_question_screen(manager.id, item), 1);
        draw_current();
        EXPECT_GE(object_with_text("Please Confirm"), 0);
        EXPECT_GE(object_with_text("at fifth round ?"), 0);
        const std::int16_t yes = object_with_action(fa_cup_question_yes), no = object_with_action(fa_cup_question_no);
        // A negative index means that no such button was found; it must not reach page().object().
        ASSERT_GE(yes, 0);
        ASSERT_GE(no, 0);
        // The box's fill beside the question, and the two buttons side by side, "No" first.
        EXPECT_EQ(at(155, 300), colour_navy);
        EXPECT_LT(page().object(no).given_x1, page().object(yes).given_x1);
        if (c.action == fa_cup_question_yes && c.before_entry) {
            EXPECT_TRUE(platform::save_frame_png((test_support::artefact_folder() / "fa_cup_question.png").string()));
        }

        // A click beside the buttons changes nothing; an answer closes the pop-up.
        EXPECT_EQ(screen_manager().player().current->event(-1), event_result::handled);
        // The question is still open at 1. "No" leaves this value at 1 as well, so only the news
        // item's field tells a refusal (3) from a question without an answer.
        EXPECT_EQ(+cup.fa_cup_question, 1);
        EXPECT_EQ(screen_manager().player().current->event(c.action == fa_cup_question_yes ? yes : no),
                  event_result::close_popup);
        NEWS_ITEM stored{};
        ASSERT_EQ(get_news()->find_item(&manager, item, &stored), 1);
        EXPECT_EQ(+stored.fields[0], c.field);
        EXPECT_EQ(+cup.fa_cup_question, c.question);

        if (c.before_entry) test_support::play_cup(cup, day_of(2, 9, 1999), day_of(4, 9, 1999));
        EXPECT_EQ(static_cast<int>(cup.entrants.size()), c.entrants);
        // entrant_of_club gives a negative index for a club that is not in the cup.
        EXPECT_EQ(cup.entrant_of_club(0) >= 0, c.club_in);
        // Once answered, the question is not offered again.
        EXPECT_EQ(open_fa_cup_question_screen(manager.id, item), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(test_support::artefact_folder() / "fa_cup_question.png"));
}

}  // namespace
