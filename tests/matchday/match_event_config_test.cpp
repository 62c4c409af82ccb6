/*
 * Checks how the commentary's event table is built from a text file and how a stored text becomes
 * a finished line. The table tests write a small events file into a temporary folder, let the
 * shared match_event_table() read it, then compare the stored events and the number of errors
 * reported. That table outlives a single test and does not read the same language twice in a row,
 * so it must be freed before another English read. The last two tests work on texts alone: they
 * split them into parts, pick out the tokens and have a callback supply the value of each.
 */
#include "code/matchday/match_event_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/grammar.h"
#include "base/os.h"
#include "base/utils.h"
#include "tests/support/recording_reports.h"
#include "tools/langtool/ldb_writer.h"

namespace {

// A data folder for the events files and a language file offering English, English US, French and Polish; the
// table is freed on both ends so every test reads afresh.
class MATCH_EVENT_CONFIG : public ::testing::Test {
protected:
    // The language file comes first because read_config() chooses the events file by the language
    // in use, and the tests load that language from here. Both folder overrides lead to the
    // temporary folder, so the events files and sounds a test writes there are the ones found.
    void SetUp() override
    {
        langtool::LDB_CONTENT content;
        content.version = 1;
        content.languages = {LANGUAGE_ENGLISH, LANGUAGE_ENGLISH_US, LANGUAGE_FRENCH, LANGUAGE_POLISH};
        langtool::LDB_ENTRY entry;
        entry.key = "Monday";
        entry.argument_format = langtool::argument_format_of(entry.key.c_str());
        // One slot fewer than there are languages, so three here, and they stay empty: the tests
        // need the languages to be loadable, not their texts.
        entry.translations.resize(content.languages.size() - 1);
        content.entries.push_back(entry);
        std::string error;
        const std::string path = folder_.file("language.ldb");
        ASSERT_TRUE(langtool::write_language_file(path, content, error)) << error;
        setup_language(path.c_str());
        set_folder_override("ZEV_DATA", folder_.path().string().c_str());
        set_folder_override("ZEV_SOUNDS", folder_.path().string().c_str());
        match_event_table().free_config();
    }
    // Undoes what outlives the fixture object: the table, both folders, the command line, which
    // one test sets to -verifysounds, and the language. Without this a later test would start from
    // the leftovers.
    void TearDown() override
    {
        match_event_table().free_config();
        set_folder_override("ZEV_DATA", nullptr);
        set_folder_override("ZEV_SOUNDS", nullptr);
        set_command_line_copy("");
        free_language();
    }

    // Binary mode keeps line ends as the test spells them, \r\n or \n, on every platform. The
    // stream is a temporary, so the file is closed and complete before the next statement reads
    // it.
    void write(const char* name, const std::string& text) const { std::ofstream(folder_.file(name), std::ios::binary) << text; }

    // Reads `text` as events_eng.cfg in English; the reports it gives.
    std::size_t read_english(const std::string& text)
    {
        write("events_eng.cfg", text);
        EXPECT_EQ(load_language(LANGUAGE_ENGLISH, 0), 1);
        // Recording starts after the language is loaded, so the count covers read_config() alone.
        // A caller that has already read English in the same test must call free_config() first,
        // or nothing is read and the count is 0.
        test_support::RECORDING_REPORTS reports;
        match_event_table().read_config();
        return reports.error_count();
    }

    const MATCH_EVENT_DEF& event(int number) const { return match_event_table().event(number); }

    // Every event but these is left to the default variant (one report each).
    static std::size_t undefined_reports(std::size_t defined) { return match_event_count - defined; }

    test_support::TEMP_FOLDER folder_;
};

// Compares addresses as well as values: an event without variants of its own must hand out the one
// shared default, not a copy of it. The value_or("x") calls make an absent text fail, because the
// default has texts that are present but empty.
bool has_default_variant(const MATCH_EVENT_DEF& event)
{
    const MATCH_EVENT_VARIANT& variant = event.variant(0);
    return event.variants.empty() && event.variant_count == 1 && &variant == &default_event_variant() &&
           variant.weight == 1 && variant.display_time == 700 && variant.sound[0] == 0 && variant.game_text.value_or("x").empty() &&
           variant.report_text.value_or("x").empty();
}

}  // namespace

TEST_F(MATCH_EVENT_CONFIG, a_file_without_events_leaves_every_event_to_the_default_variant)
{
    // One report for each event number from 0 to 676. The comment line and the blank line add
    // none.
    EXPECT_EQ(read_english("; nothing but a comment\n\n"), 677u);
    EXPECT_TRUE(match_event_table().loaded());
    for (int number = 0; number < match_event_count; ++number) {
        EXPECT_TRUE(has_default_variant(event(number))) << number;
        // A priority of -1 marks an event that no "=" line set, as against 0, which a file can
        // give.
        EXPECT_EQ(event(number).priority, -1);
    }
}

TEST_F(MATCH_EVENT_CONFIG, flags_rarities_and_texts_are_read)
{
    // An "=" line holds the event number and eight flags, ">" opens a variant with its rarity,
    // display time and sound, and G and R bring the game and report texts. The sample mixes both
    // line ends, a small g, blanks after a comma and after the g, and flags that run on to a
    // second line with a comment behind them.
    const std::string file =
        "=5,2,1,1,1,15,2,1,1\r\n"
        ">1,300,goal.wav\r\n"
        "G<T> score!|What a goal by <P1>.\r\n"
        "R<P1> scored for <T>.\r\n"
        ">3, 120,\n"
        "g A rarer line.\n"
        "=6,0,0,0,0,-2\n"
        "0,0,0 ; the flags went on to the next line\n"
        ">7,500,\n"
        "GOnly one.\n"
        "=7,1,0,0,0,200,0,0,0\n"
        ">2,100,\n"
        "GOne\n"
        ">2,100,\n"
        "GTwo\n";
    // Events 5, 6 and 7 are defined, which leaves 677 - 3 = 674 reports.
    EXPECT_EQ(read_english(file), undefined_reports(3));

    const MATCH_EVENT_DEF& goal = event(5);
    EXPECT_EQ(goal.priority, 2);
    EXPECT_EQ(goal.hidden, 1);
    EXPECT_EQ(goal.follow_on, 1);
    EXPECT_EQ(goal.highlight, 1);
    // The file says 15, and the context is held to 11. At the other end the -2 of event 6 becomes
    // 0, as does the 200 of event 7, which is -56 as a signed byte.
    EXPECT_EQ(goal.context, 11);
    EXPECT_EQ(goal.sound_pan, 2);
    EXPECT_EQ(goal.tracked_sound, 1);
    EXPECT_EQ(goal.sweep, 1);
    ASSERT_EQ(goal.variant_count, 2);
    // The file gives rarities, where a larger number means a rarer line, and the table keeps
    // weights: ten times the largest rarity divided by the variant's own. Here 10 * 3 / 1 = 30 and
    // 10 * 3 / 3 = 10, so the total is 40.
    EXPECT_EQ(goal.variant(0).weight, 30);
    EXPECT_EQ(goal.variant(1).weight, 10);
    EXPECT_EQ(goal.total_weight, 40);
    EXPECT_EQ(goal.variant(0).display_time, 300);
    EXPECT_STREQ(goal.variant(0).sound, "goal.wav");
    EXPECT_EQ(goal.variant(0).game_text, "<T> score!|What a goal by <P1>.");
    EXPECT_EQ(goal.variant(0).report_text, "<P1> scored for <T>.");
    EXPECT_STREQ(goal.variant(1).sound, "");
    EXPECT_EQ(goal.variant(1).game_text, "A rarer line.");
    // No R line leaves the report text absent, which differs from the present but empty text of
    // the default variant.
    EXPECT_FALSE(goal.variant(1).report_text);

    // Weights 30 and 10: the first variant takes three draws in four.
    int first = 0;
    for (int draw = 0; draw < goal.total_weight; ++draw) first += pick_event_variant(goal, draw) == 0;
    EXPECT_EQ(first, 30);

    const MATCH_EVENT_DEF& single = event(6);
    EXPECT_EQ(single.context, 0);
    EXPECT_EQ(single.sweep, 0);
    EXPECT_EQ(single.variant_count, 1);
    EXPECT_EQ(single.variant(0).weight, 10);
    // Draws run from 0 to total_weight - 1, so 9 is the last valid draw for a total of 10.
    EXPECT_EQ(pick_event_variant(single, 9), 0);
    EXPECT_EQ(event(7).context, 0);  // 200 is a negative byte
    EXPECT_EQ(event(7).total_weight, 20);
}

// Each fault is reported and the event it belongs to takes the default variant; the events around it read.
TEST_F(MATCH_EVENT_CONFIG, a_damaged_file_is_reported_and_its_events_take_the_default_variant)
{
    struct CASE {
        const char* name;
        std::string lines;  // event 10, between two sound events 9 and 11
        // Tells whether event 10 ends up undefined. If so, its own default report is already
        // counted by undefined_reports(), and the next field holds just the extra ones.
        bool default_variant;
        std::size_t reports;  // beyond those of the undefined events
    };
    const std::string long_text(1200, 'x');
    // Faults in an event's structure cost it all its variants, while a bad weight, an overlong
    // line, an odd token or a follow-on flag without priority is reported and the event kept. With
    // a bad event number the lines below it are dropped too, so event 10 is never defined. The
    // unknown token row gives two reports, for <X> and for the lone "<".
    const CASE cases[] = {
        {"no variant", "=10,0,0,0,0,0,0,0,0\n", true, 0},
        {"a variant without game text", "=10,0,0,0,0,0,0,0,0\n>1,100,\nRreport only\n", true, 1},
        {"a text before any variant", "=10,0,0,0,0,0,0,0,0\nGtoo early\n>1,100,\nGline\n", true, 1},
        {"two game texts", "=10,0,0,0,0,0,0,0,0\n>1,100,\nGone\nGtwo\n", true, 1},
        {"an event number out of range", "=677,0,0,0,0,0,0,0,0\n>1,100,\nGline\n", true, 1},
        {"a negative event number", "=-1,0,0,0,0,0,0,0,0\n>1,100,\nGline\n", true, 1},
        {"a weight of 0", "=10,0,0,0,0,0,0,0,0\n>0,100,\nGline\n", false, 1},
        {"a weight of 3277", "=10,0,0,0,0,0,0,0,0\n>3277,100,\nGline\n>2,100,\nGline\n", false, 1},
        {"a line over 999 characters", "=10,0,0,0,0,0,0,0,0\n>1,100,\nG" + long_text + "\n", false, 1},
        {"an unknown token", "=10,0,0,0,0,0,0,0,0\n>1,100,\nG<X> and <\n", false, 2},
        {"follow-on without priority", "=10,0,0,1,0,0,0,0,0\n>1,100,\nGline\n", false, 1},
    };
    for (const CASE& c : cases) {
        // The cases share one language, so without this the second and later files would not be
        // read.
        match_event_table().free_config();
        const std::string file = "=9,1,0,0,0,0,0,0,0\n>1,100,a.wav\nGnine\n" + c.lines + "=11,1,0,0,0,0,0,0,0\n>1,100,\nGeleven\n";
        // Events 9 and 11 are sound in every case, and event 10 joins them when it survives. For
        // "two game texts" that makes 677 - 2 + 1 = 676 reports.
        const std::size_t defined = c.default_variant ? 2 : 3;
        EXPECT_EQ(read_english(file), undefined_reports(defined) + c.reports) << c.name;
        EXPECT_EQ(has_default_variant(event(10)), c.default_variant) << c.name;
        EXPECT_EQ(event(9).variant(0).game_text, "nine") << c.name;
        EXPECT_EQ(event(11).variant(0).game_text, "eleven") << c.name;
    }
    EXPECT_EQ(event(10).variant(0).weight, 10);  // the follow-on case: weight 1, the largest, gives 10

    // A weight out of range counts as 1: with a sibling of 2 the weights are 20 and 10.
    match_event_table().free_config();
    read_english("=10,0,0,0,0,0,0,0,0\n>3277,100,\nGa\n>2,100,\nGb\n");
    EXPECT_EQ(event(10).variant(0).weight, 20);
    EXPECT_EQ(event(10).variant(1).weight, 10);

    // A long line is cut to 999 characters.
    match_event_table().free_config();
    // The variant line is 307 characters long, well under 999, so the sound name is shortened by
    // its own limit of 259. The G in front of the long text is not counted among the 999 that
    // remain.
    read_english("=10,0,0,0,0,0,0,0,0\n>1,100," + std::string(300, 's') + "\nG" + long_text + "\n");
    EXPECT_EQ(event(10).variant(0).game_text->size(), 999u);
    EXPECT_EQ(std::string(event(10).variant(0).sound).size(), 259u);

    // The last event of the file is checked like the others.
    match_event_table().free_config();
    // No further "=" line follows to close event 676, so its check has to come at the end of the
    // file. The 678 reports are one for the absent game text and 677 for the defaults.
    EXPECT_EQ(read_english("=676,0,0,0,0,0,0,0,0\n>1,100,\nRno game text\n"), undefined_reports(0) + 1);
    EXPECT_TRUE(has_default_variant(event(676)));
}

TEST_F(MATCH_EVENT_CONFIG, no_events_file_at_all_gives_the_default_table)
{
    ASSERT_EQ(load_language(LANGUAGE_FRENCH, 0), 1);
    test_support::RECORDING_REPORTS reports;
    match_event_table().read_config();
    // The 677 undefined events and one report more for the file that cannot be read. The table
    // still counts as loaded, so callers get default variants rather than nothing.
    EXPECT_EQ(reports.error_count(), 678u);
    EXPECT_TRUE(match_event_table().loaded());
    EXPECT_TRUE(has_default_variant(event(0)));
}

TEST_F(MATCH_EVENT_CONFIG, the_language_chooses_the_file)
{
    write("events_eng.cfg", "=1,0,0,0,0,0,0,0,0\n>1,100,\nGEnglish\n");
    // The literal is split after \xE7 because a hex escape takes in every hex digit that follows,
    // and the "a" of "ais" is one.
    write("events_fra.cfg", "=1,0,0,0,0,0,0,0,0\n>1,100,\nGFran\xE7" "ais\n");
    test_support::RECORDING_REPORTS reports;
    struct CASE {
        LANGUAGE_ID language;
        const char* text;
    };
    // English US and Polish have no events file here and get the English one. language() must
    // still give the language asked for, since that is what the next read_config() compares. No
    // free_config() is needed between the rounds, as a change of language is enough.
    for (const CASE c : {CASE{LANGUAGE_ENGLISH, "English"}, CASE{LANGUAGE_ENGLISH_US, "English"},
                         CASE{LANGUAGE_POLISH, "English"}, CASE{LANGUAGE_FRENCH, "Fran\xE7" "ais"}}) {
        ASSERT_EQ(load_language(c.language, 0), 1);
        match_event_table().read_config();
        EXPECT_EQ(match_event_table().language(), c.language);
        EXPECT_EQ(event(1).variant(0).game_text, c.text) << c.language;
    }
    // The same language again reads nothing: an edited file shows only after a switch.
    write("events_fra.cfg", "=1,0,0,0,0,0,0,0,0\n>1,100,\nGAutre\n");
    // Drops the reports of the four reads above, so the zero below speaks for the repeated call
    // alone.
    reports.clear();
    match_event_table().read_config();
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(event(1).variant(0).game_text, "Fran\xE7" "ais");
    ASSERT_EQ(load_language(LANGUAGE_ENGLISH, 0), 1);
    match_event_table().read_config();
    ASSERT_EQ(load_language(LANGUAGE_FRENCH, 0), 1);
    match_event_table().read_config();
    EXPECT_EQ(event(1).variant(0).game_text, "Autre");

    match_event_table().free_config();
    EXPECT_FALSE(match_event_table().loaded());
    EXPECT_EQ(match_event_table().language(), LANGUAGE_NONE);
    // A count of 0 sets a freed event apart from a read but undefined one, which counts the
    // default variant as 1.
    EXPECT_EQ(event(1).variant_count, 0);
}

TEST_F(MATCH_EVENT_CONFIG, verifying_sounds_names_each_missing_one)
{
    write("here.wav", "RIFF");
    const std::string file = "=1,0,0,0,0,0,0,0,0\n>1,100,here.wav\nGa\n>1,100,gone.wav\nGb\n>1,100,\nGc\n";
    // Without the switch the absent gone.wav goes unreported.
    EXPECT_EQ(read_english(file), undefined_reports(1));
    set_command_line_copy("-verifysounds");
    match_event_table().free_config();
    write("events_eng.cfg", file);
    test_support::RECORDING_REPORTS reports;
    match_event_table().read_config();
    // One report beyond the undefined events: here.wav exists and the third variant names no
    // sound. The sound's report is the first box, ahead of those for undefined events.
    ASSERT_EQ(reports.error_count(), undefined_reports(1) + 1);
    EXPECT_EQ(reports.boxes()[0].text, "MATCH_EVENT_HANDLER::read_config() : " + folder_.file("gone.wav") + " not found");
}

TEST(EVENT_TEXT, parts_tokens_and_grammar_groups)
{
    std::vector<EVENT_TEXT_TOKEN> seen;
    // Keeps a copy of each token it is asked about and answers with the bare letter, so the result
    // shows what the renderer does by itself.
    auto names = [&seen](const EVENT_TEXT_TOKEN& token) {
        seen.push_back(token);
        return token.letter == 'T' ? std::string("Leeds") : std::string(1, token.letter);
    };
    // A group in braces or brackets that touches a token goes to that token as a tag; the loose
    // [x] belongs to none and is dropped from the line.
    const std::string text = "{the}<T>{s} keeper [x]saves.|<P1C> again! <D1>";
    EXPECT_EQ(count_event_text_parts(text), 2);
    EXPECT_EQ(render_event_text_part(text, 0, names), "Leeds keeper saves.");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first_tag, "the");
    EXPECT_EQ(seen[0].second_tag, "s");
    // The C of <P1C> reaches the callback as case_form and is not applied by the renderer, so the
    // "P" comes back as given. The list goes on from the first part: one token there and two here
    // make three.
    EXPECT_EQ(render_event_text_part(text, 1, names), "P again! D");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].form, '1');
    EXPECT_EQ(seen[1].case_form, 'C');
    EXPECT_TRUE(seen[1].first_tag.empty());
    EXPECT_EQ(seen[2].form, '1');
    EXPECT_EQ(seen[2].case_form, 0);
    // A part number past the end gives an empty line rather than a failure.
    EXPECT_EQ(render_event_text_part(text, 2, names), "");
    EXPECT_EQ(count_event_text_parts("plain"), 1);
    EXPECT_EQ(render_event_text_part("plain", 0, names), "plain");
}

TEST_F(MATCH_EVENT_CONFIG, each_token_letter_renders_its_value)
{
    ASSERT_EQ(load_language(LANGUAGE_ENGLISH, 0), 1);
    const std::string third = get_ordinal_text(3, 255);
    struct CASE {
        const char* text;
        bool report;
        const char* expected;
        // The look the line should leave behind, own_kit where its tokens ask for nothing else.
        EVENT_LINE_LOOK look;
    };
    using enum EVENT_LINE_LOOK;
    // <D1> is the value plus one, so 3 gives 4. <O>, <R> and <Y> add no words and change just the
    // look, and in a report they leave that alone too. Of "<N>|<n>" the first part alone is
    // rendered.
    const CASE cases[] = {
        {"<C> tie", false, "Cup tie", own_kit},
        {"<D> and <D1> and <d>", false, "3 and 4 and 3", own_kit},
        {"<F>", true, "Cup Final", own_kit},
        {"<N>|<n>", false, "3", own_kit},
        {"<P1> to <P2>, <p1c>", false, "Ann to Bea, ANN", own_kit},
        {"<O><T> attack", false, "Leeds attack", other_kit},
        {"<O><T> attack", true, "Leeds attack", own_kit},
        {"<TC> v <T2> v <t>", false, "LEEDS v York v Leeds", own_kit},
        {"<R>Off!", false, "Off!", red},
        {"<Y>Booked", false, "Booked", yellow},
        {"<y>Booked", true, "Booked", own_kit},
        {"<Rf> waves. Ask <rf>.", false, "The referee waves. Ask the referee.", own_kit},
    };
    EVENT_TEXT_VALUES values;
    values.competition = "Cup";
    values.final_name = "Cup Final";
    values.value = 3;
    values.first_player = "Ann";
    values.second_player = "Bea";
    values.club = "Leeds";
    values.other_club = "York";
    test_support::RECORDING_REPORTS reports;
    for (const CASE& c : cases) {
        values.report = c.report;
        // Starts afresh for each case, since a token such as <R> changes it and the next text may
        // hold none that sets it back.
        EVENT_LINE_LOOK look = own_kit;
        const std::string line = render_event_text_part(
            c.text, 0, [&](const EVENT_TEXT_TOKEN& token) { return event_token_text(token, values, look); });
        EXPECT_EQ(line, c.expected) << c.text << (c.report ? " (report)" : "");
        EXPECT_EQ(look, c.look) << c.text;
    }
    EXPECT_EQ(reports.error_count(), 0u);

    // N is an ordinal in a report; a first player that is none gives the second; a named referee is named.
    EVENT_LINE_LOOK look = own_kit;
    // Captures by reference, so the changes made to values between the calls below take effect.
    auto render = [&](const char* text) {
        return render_event_text_part(text, 0, [&](const EVENT_TEXT_TOKEN& token) { return event_token_text(token, values, look); });
    };
    values.report = true;
    EXPECT_EQ(render("<N>"), third);
    values.first_player = nullptr;
    EXPECT_EQ(render("<P1>"), "Bea");
    values.second_player = nullptr;
    // With neither player known the token gives nothing, and its grammar group goes with it.
    EXPECT_EQ(render("[a]<P1>!"), "!");
    values.referee = "Mr Quarmby";
    EXPECT_EQ(render("<Rf>"), "Mr Quarmby");
    // A club's grammar groups reach the grammar with its name.
    const std::string expected = apply_grammar("Leeds", "the", "s", 100, 100);
    EXPECT_EQ(render("{the}<T>[s]"), expected);
    // An unknown letter is reported and the rest of the line still shows.
    EXPECT_EQ(render("<X>still here"), "still here");
    EXPECT_EQ(reports.error_count(), 1u);
}
