/*
 * Runs tables of grammar cases for the language tests and checks each expected text by two routes.
 * The first calls the grammar function directly with the case's tags; the second builds a language
 * file whose translations carry those tags and formats a message through it. Both need the case's
 * language to be current, which a TRANSLATED_CASES object provides and its loaded() confirms. A
 * separate check feeds in texts around and beyond the buffer size and looks only for intact
 * terminators, not for particular wording.
 */
#include "tests/base/grammar_cases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "base/grammar.h"

namespace grammar_cases {

namespace {

// The index makes each key unique, so cases with the same tags and text still get entries of their
// own. The language file and format_case must both build the key here, or the lookup would miss
// the translation.
std::string case_format(std::size_t index)
{
    return "{}<%s - case " + std::to_string(index) + ">{}";
}

// "{tag1}<marker>{tag2}": the translation that applies the case's tags to its one argument.
std::string case_translation(const GRAMMAR_CASE& grammar_case)
{
    std::string text;
    // An empty tag is left out together with its braces; a case with no tags becomes the bare
    // marker.
    if (grammar_case.tag1[0] != '\0') {
        text += std::string("{") + grammar_case.tag1 + "}";
    }
    text += ARGUMENT_MARKER;
    if (grammar_case.tag2[0] != '\0') {
        text += std::string("{") + grammar_case.tag2 + "}";
    }
    return text;
}

}  // namespace

// Returns the tags as they stand after the call as well as the text, because the grammar function
// works on writable tag buffers. The case's own strings are copied first and stay unchanged for
// the second route.
GRAMMAR_OUTPUT run_apply_grammar(LANGUAGE_ID language, const GRAMMAR_CASE& grammar_case)
{
    TRANSLATED_CASES current(language, {});
    // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function returning
    // void.
    EXPECT_TRUE(current.loaded());
    char tag1[GRAMMAR_BUFFER_SIZE];
    char tag2[GRAMMAR_BUFFER_SIZE];
    grammar_copy(tag1, grammar_case.tag1);
    grammar_copy(tag2, grammar_case.tag2);
    GRAMMAR_OUTPUT output;
    output.result = apply_grammar_on_tags(grammar_case.text, tag1, tag2, grammar_case.attr1, grammar_case.attr2);
    output.tag1_after = tag1;
    output.tag2_after = tag2;
    return output;
}

namespace {

langtool::LDB_CONTENT case_file_content(LANGUAGE_ID language, const std::vector<GRAMMAR_CASE>& cases)
{
    langtool::LDB_CONTENT content;
    content.version = 1;
    content.languages = {LANGUAGE_ENGLISH, language};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The translation holds nothing but tags and marker, so the formatted message can be
        // compared directly with the case's expected text.
        content.entries.push_back(test_support::language_entry(case_format(i), {case_translation(cases[i])}));
    }
    return content;
}

}  // namespace

// The file is built from the parameters and not from cases_ or language_, so the order in which
// the members are initialised does not matter.
TRANSLATED_CASES::TRANSLATED_CASES(LANGUAGE_ID language, const std::vector<GRAMMAR_CASE>& cases)
    : cases_(cases), language_(language), file_(case_file_content(language, cases), language)
{
}

bool TRANSLATED_CASES::loaded() const
{
    // A loaded file is not enough: with another language current, the cases would run under the
    // wrong rules.
    return file_.loaded() && get_language() == language_;
}

std::string TRANSLATED_CASES::format_case(std::size_t index) const
{
    const GRAMMAR_CASE& grammar_case = cases_.at(index);
    char output[4096];
    // The attributes come before the text, although the format's only conversion is the %s for the
    // text.
    format_message(output, case_format(index).c_str(), grammar_case.attr1, grammar_case.attr2, grammar_case.text);
    return output;
}

void check_cases(LANGUAGE_ID language, const std::vector<GRAMMAR_CASE>& cases)
{
    for (const GRAMMAR_CASE& grammar_case : cases) {
        SCOPED_TRACE(std::string("text \"") + grammar_case.text + "\", tags {" + grammar_case.tag1 + "} {" +
                     grammar_case.tag2 + "}, attributes " + std::to_string(grammar_case.attr1) + " " +
                     std::to_string(grammar_case.attr2));
        EXPECT_EQ(run_apply_grammar(language, grammar_case).result, grammar_case.expected) << "apply_grammar";
    }
    // Made after the loop, when the objects that run_apply_grammar creates for each case are
    // already gone.
    TRANSLATED_CASES translated(language, cases);
    ASSERT_TRUE(translated.loaded());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string("text \"") + cases[i].text + "\", tags {" + cases[i].tag1 + "} {" + cases[i].tag2 +
                     "}");
        EXPECT_EQ(translated.format_case(i), cases[i].expected) << "format_message";
    }
}

void check_long_arguments(LANGUAGE_ID language, const std::vector<std::pair<const char*, const char*>>& tags)
{
    TRANSLATED_CASES current(language, {});
    ASSERT_TRUE(current.loaded());
    // Any language not named here gets the Nordic rules, so a caller must add a branch before
    // passing a language with rules of its own.
    GRAMMAR_OUTCOME(*const rules)
    (GRAMMAR_CALL&) = language == LANGUAGE_GERMAN       ? apply_german_grammar
                      : language == LANGUAGE_ITALIAN    ? apply_italian_grammar
                      : language == LANGUAGE_SPANISH    ? apply_spanish_grammar
                      : language == LANGUAGE_PORTUGUESE ? apply_portuguese_grammar
                                                        : apply_nordic_grammar;
    // Texts that fill the text buffer or come within a few characters of it, or overflow it, ending so that
    // every rule that lengthens a text has something to do.
    std::vector<std::string> texts;
    for (const char* ending : {"", " Cup", " B", " 'B'", " Under 21 trupp", "s"}) {
        for (std::size_t length :
             {GRAMMAR_BUFFER_SIZE - 3, GRAMMAR_BUFFER_SIZE - 2, GRAMMAR_BUFFER_SIZE - 1, 3 * GRAMMAR_BUFFER_SIZE}) {
            // The ending counts towards the length, so each text has exactly the size listed. The
            // subtraction is unsigned: the smallest length must not drop below the longest ending,
            // 15 characters. A text of GRAMMAR_BUFFER_SIZE - 1 is the longest that fits with its
            // terminator.
            texts.push_back(std::string(length - std::strlen(ending), 'a') + ending);
        }
    }
    // strnlen stops at the bound and returns it when there is no terminator, so the check itself
    // never reads past a buffer.
    const auto within = [](const char* buffer) { return strnlen(buffer, GRAMMAR_BUFFER_SIZE) < GRAMMAR_BUFFER_SIZE; };
    auto call = std::make_unique<GRAMMAR_CALL>();
    std::vector<char> result(GRAMMAR_BUFFER_SIZE);
    std::vector<char> tag1_buffer(GRAMMAR_BUFFER_SIZE);
    std::vector<char> tag2_buffer(GRAMMAR_BUFFER_SIZE);
    for (const auto& [tag1, tag2] : tags) {
        for (const std::string& text : texts) {
            // Six endings and four lengths give 24 texts, so each pair of tags goes through 24 * 9
            // = 216 combinations.
            for (int attribute : {0, 1, 2, 3, 4, 8, 9, GRAMMAR_UNKNOWN, -1}) {
                SCOPED_TRACE(std::string("tags {") + tag1 + "} {" + tag2 + "}, attribute " + std::to_string(attribute) +
                             ", length " + std::to_string(text.size()));
                // The rules alone: each working buffer must still hold its terminator.
                grammar_copy(call->text, text.c_str());
                // One call object serves every round, so whatever the previous round left in it
                // must be cleared before the rules run.
                call->prefix[0] = call->suffix[0] = '\0';
                std::memset(call->scratch, 0, sizeof call->scratch);
                result[0] = '\0';
                call->result = result.data();
                grammar_copy(tag1_buffer.data(), tag1);
                grammar_copy(tag2_buffer.data(), tag2);
                call->tag1 = tag1_buffer.data();
                call->tag2 = tag2_buffer.data();
                call->attr1 = call->attr2 = static_cast<std::int8_t>(attribute);
                call->language = language;
                rules(*call);
                ASSERT_TRUE(within(call->text) && within(call->prefix) && within(call->suffix) &&
                            within(call->scratch) && within(result.data()));
                // The whole call.
                grammar_copy(tag1_buffer.data(), tag1);
                // The rules may have changed the tags, so both are copied afresh. This time the
                // text goes in at its full length, up to three times the buffer, where the rules
                // alone received it through grammar_copy.
                grammar_copy(tag2_buffer.data(), tag2);
                ASSERT_TRUE(within(
                    apply_grammar_on_tags(text.c_str(), tag1_buffer.data(), tag2_buffer.data(), attribute, attribute)));
            }
        }
    }
}

}  // namespace grammar_cases
