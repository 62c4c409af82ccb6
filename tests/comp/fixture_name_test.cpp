/*
 * Checks how a competition, a stage code and a round code are joined into one displayed name, and
 * which grammar byte goes with that name. Most tests go through a helper that fills a buffer with
 * a marker character, so one call shows the text, the return value, an untouched buffer and a
 * write past the length. The world's texts are set before each test, with long and short forms
 * that differ. Tests also change the language or a record's name, and error counts add up within a
 * test, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/grammar.h"
#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/comp/fixture_name.h"
#include "code/database/names/index_global_names.h"
#include "tests/base/language_files.h"
#include "tests/comp/comp_world.h"

namespace comp_test {
namespace {

class FIXTURE_NAMES : public COMP_WORLD {
protected:
    void SetUp() override
    {
        COMP_WORLD::SetUp();
        // Comp 0 with a short name; comps 3-5 play the German regional league and its two divisions.
        test_support::set_text(comp_record(0)->short_name, "EPD");
        // The two attributes differ on purpose: the grammar test expects 2 for form 1 and 3 for
        // form 3, which shows whether the long or the short name was consulted.
        comp_record(0)->name_attribute = 2;
        comp_record(0)->short_name_attribute = 3;
        test_support::set_text(comp_record(3)->name, "Regional League");
        test_support::set_text(comp_record(3)->short_name, "Regional");
        test_support::set_text(comp_record(4)->name, "Regional North");
        test_support::set_text(comp_record(4)->short_name, "Reg. North");
        test_support::set_text(comp_record(5)->name, "Regional South");
        test_support::set_text(comp_record(5)->short_name, "Reg. South");
        // These ids tie the German special case to the records above. Stage 1110 on comp 3 then
        // yields comp 5's own name, while on comp 0 it only adds "South".
        GERMAN_REGIONAL = 3;
        GERMAN_REGIONAL_DIVISION_NORTH = 4;
        GERMAN_REGIONAL_DIVISION_SOUTH = 5;
    }

    // The name, or "untouched" when the buffer was left as it was.
    static std::string name(const CLUB_COMP* comp, int stage, int round, int form, int length = 200, int* result = nullptr)
    {
        char text[400];
        // The marker serves two checks: an 'x' still in the first byte means nothing was written,
        // and an 'x' at index length means nothing ran over. A name that itself began with 'x'
        // would be taken for untouched.
        std::memset(text, 'x', sizeof text);
        // Ends the string at the last byte even if the called function forgets its own terminator.
        text[sizeof text - 1] = '\0';
        const int done = get_fixture_name(comp, static_cast<std::int16_t>(stage), static_cast<std::int16_t>(round),
                                          static_cast<std::int8_t>(form), text, length);
        if (result) *result = done;
        if (text[0] == 'x') return "untouched";
        // For length 103 this looks at index 103, the first byte that the function may not touch.
        EXPECT_EQ(text[length - 1 < 399 ? length : 399], 'x') << "written past the length";
        return text;
    }
};

TEST_F(FIXTURE_NAMES, names_by_competition_stage_and_round)
{
    const CLUB_COMP* epd = comp_record(0);
    struct CASE {
        const CLUB_COMP* comp;
        int stage;
        int round;
        int form;
        const char* expected;
    };
    // Form 1 takes long texts throughout, form 2 shortens only the competition, and form 3
    // shortens the stage and round too: round 133 gives "Semi Final First Leg" in form 2 but "Semi
    // Final Leg 1" in form 3. A code of 0 adds no part.
    const CASE cases[] = {
        {epd, 0, 0, 1, "English Premier Division"},
        {epd, 0, 133, 1, "English Premier Division Semi Final First Leg"},
        {epd, 0, 133, 2, "EPD Semi Final First Leg"},
        {epd, 0, 133, 3, "EPD Semi Final Leg 1"},
        {epd, 1055, 0, 1, "English Premier Division Group A"},
        {epd, 1097, 1085, 3, "EPD Phase 1 Ph.1 Grp A"},
        {epd, 0, 0, 3, "EPD"},
        {nullptr, 1097, 1085, 1, "Phase 1 Group Stage Phase 1 Group A"},
        {nullptr, 1097, 0, 1, "Phase 1 Group Stage"},
        {nullptr, 0, 150, 1, "Final"},
        {nullptr, 0, 150, 3, "Final"},
        {nullptr, 0, 0, 1, "untouched"},
        // The German regional league: the southern section is named by its division alone.
        {comp_record(3), 1110, 0, 1, "Regional South"},
        {comp_record(3), 1110, 0, 3, "Reg. South"},
        {comp_record(3), 1107, 20, 1, "Regional North Second Round"},
        {comp_record(3), 1108, 0, 1, "Regional League Northeast"},
        {comp_record(0), 1110, 0, 1, "English Premier Division South"},
    };
    for (const CASE& c : cases) {
        // Starts at -1 so that a result never stored cannot pass for 0 or 1. Even the row with
        // nothing to name must return 1.
        int result = -1;
        EXPECT_EQ(name(c.comp, c.stage, c.round, c.form, 200, &result), c.expected)
            << (c.comp ? c.comp->id : -1) << " " << c.stage << " " << c.round << " form " << c.form;
        EXPECT_EQ(result, 1);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(FIXTURE_NAMES, bad_arguments_and_a_name_longer_than_the_buffer)
{
    int result = -1;
    // A length of 102 is refused, while 103 is accepted further down, so these two calls pin the
    // lower limit.
    EXPECT_EQ(name(comp_record(0), 0, 133, 1, 102, &result), "untouched");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(reports.error_count(), 1u);
    // Called directly because the helper can't pass a null buffer. The error count is cumulative,
    // hence 2 afterwards.
    EXPECT_EQ(get_fixture_name(comp_record(0), 0, 0, 1, nullptr, 200), 0);
    EXPECT_EQ(reports.error_count(), 2u);

    // 50 + 1 + 29 + 1 + 34 bytes do not fit into 103: cut at 102 and terminated.
    test_support::set_text(comp_record(0)->name, std::string(50, 'N').c_str());
    const std::string cut = name(comp_record(0), 1140, 204, 1, 103);
    EXPECT_EQ(cut.size(), 102u);
    // The first 81 characters are 50 + 1 + 29 + 1, everything before the round's name; the other
    // 21 of the 102 come from the cut round name.
    EXPECT_EQ(cut.substr(0, 81), std::string(50, 'N') + " Central American Zone Group 2 ");
    // A competition name alone is cut the same way.
    EXPECT_EQ(name(comp_record(0), 0, 0, 1, 103), std::string(50, 'N'));
}

TEST_F(FIXTURE_NAMES, grammar_byte_of_the_name)
{
    game_state().language = LANGUAGE_GERMAN;
    EXPECT_EQ(get_fixture_name_gender(nullptr, 0, 0, 1), 1);
    // A stage decides the byte even when a competition is given: 1052 yields 4 with a null
    // competition and with comp 0, whose own values are 2 and 3.
    EXPECT_EQ(get_fixture_name_gender(nullptr, 1052, 0, 1), 4);
    EXPECT_EQ(get_fixture_name_gender(comp_record(0), 1052, 0, 3), 4);
    // The expected value comes from the round function itself, so this checks that the two agree
    // and not a particular number.
    EXPECT_EQ(get_fixture_name_gender(comp_record(0), 0, 150, 1), get_round_name_gender(150, 0));
    EXPECT_EQ(get_fixture_name_gender(comp_record(0), 0, 0, 1), 2);
    EXPECT_EQ(get_fixture_name_gender(comp_record(0), 0, 0, 3), 3);
    // The same call gave 4 in German; only the language has changed.
    game_state().language = LANGUAGE_ENGLISH;
    EXPECT_EQ(get_fixture_name_gender(nullptr, 1052, 0, 1), 0);
}

TEST_F(FIXTURE_NAMES, name_of_a_fixture_record)
{
    char text[200] = "keep";
    FIXTURE f = make_fixture(0, 1, 2, 100, 2001, 2);
    f.caption_code = 0;
    f.round_code = 150;
    EXPECT_EQ(get_fixture_record_name(&f, 1, text, sizeof text), 1);
    EXPECT_STREQ(text, "English Premier Division Final");
    f.comp_id = -1;
    // The successful call overwrote the buffer, so it is refilled to show that neither failing
    // call writes to it.
    std::strcpy(text, "keep");
    EXPECT_EQ(get_fixture_record_name(&f, 1, text, sizeof text), 0);
    EXPECT_EQ(get_fixture_record_name(nullptr, 1, text, sizeof text), 0);
    EXPECT_STREQ(text, "keep");
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(FIXTURE_NAMES, stage_and_round_name)
{
    char text[300];
    std::strcpy(text, "old");
    EXPECT_EQ(get_stage_round_name(1097, 1085, text, 200, 0), 1);
    EXPECT_STREQ(text, "Phase 1 Group Stage Phase 1 Group A");
    EXPECT_EQ(get_stage_round_name(1097, 1085, text, 200, 1), 1);
    EXPECT_STREQ(text, "Phase 1 Ph.1 Grp A");
    EXPECT_EQ(get_stage_round_name(0, 123, text, 200, 0), 1);
    EXPECT_STREQ(text, "Quarter Final First Leg");
    EXPECT_EQ(get_stage_round_name(1055, 0, text, 200, 3), 1);
    EXPECT_STREQ(text, "Group A");
    // With no stage and no round the text is emptied and 0 returned, without a report. The single
    // error counted below comes from the length of 199, which also leaves the text alone.
    EXPECT_EQ(get_stage_round_name(0, 0, text, 200, 0), 0);
    EXPECT_STREQ(text, "");
    std::strcpy(text, "old");
    EXPECT_EQ(get_stage_round_name(1097, 1085, text, 199, 0), 0);
    EXPECT_STREQ(text, "old");
    EXPECT_EQ(reports.error_count(), 1u);
}

// A language file with Norwegian translations of a few round names (one far longer than any buffer).
langtool::LDB_CONTENT norwegian_names()
{
    langtool::LDB_CONTENT content;
    content.version = 1;
    // The English text is the key of an entry, so the entries carry just one translation, the
    // Norwegian one.
    content.languages = {LANGUAGE_ENGLISH, LANGUAGE_NORWEGIAN};
    content.entries.push_back(test_support::language_entry("First Round", {"Forste Runde"}));
    content.entries.push_back(test_support::language_entry("Group A", {"Gruppe A"}));
    content.entries.push_back(test_support::language_entry("Final", {std::string(300, 'F')}));
    // The entries were added out of order; anything added after this sort would break the key
    // order.
    std::sort(content.entries.begin(), content.entries.end(),
              [](const langtool::LDB_ENTRY& a, const langtool::LDB_ENTRY& b) { return a.key < b.key; });
    return content;
}

TEST_F(FIXTURE_NAMES, norwegian_bends_the_competition_and_lowers_the_round)
{
    test_support::LANGUAGE_FILE file(norwegian_names(), LANGUAGE_NORWEGIAN);
    ASSERT_TRUE(file.loaded());
    game_state().language = LANGUAGE_NORWEGIAN;
    // The expected form is made by the grammar function, so the test doesn't depend on how the
    // ending is spelled.
    const std::string bent = apply_grammar("English Premier Division", "", "s", 100, 100);
    EXPECT_EQ(name(comp_record(0), 0, 10, 1), bent + " forste runde");
    EXPECT_EQ(name(comp_record(0), 1055, 10, 1), bent + " gruppe a forste runde");
    // The competition is bent only when a stage or round follows it.
    EXPECT_EQ(name(comp_record(0), 0, 0, 1), "English Premier Division");
    // Without a competition nothing is bent or lowered.
    EXPECT_EQ(name(nullptr, 0, 10, 1), "Forste Runde");

    // A translation longer than the buffer is cut at length - 1: the parts are made in 100 bytes, the whole
    // in the caller's buffer.
    EXPECT_EQ(name(nullptr, 0, 150, 1, 103), std::string(99, 'F'));
    EXPECT_EQ(name(comp_record(0), 0, 150, 1, 103), (bent + " " + std::string(99, 'f')).substr(0, 102));
    char text[300];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(get_stage_round_name(0, 150, text, 200, 0), 1);
    // Here the caller's length of 200 is the limit, so 199 of the 300 characters survive, not the
    // 99 of a part inside a fixture name.
    EXPECT_EQ(std::strlen(text), 199u);
}

}  // namespace
}  // namespace comp_test
