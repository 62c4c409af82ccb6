// A small language file for the tests of language-dependent texts: English, French, German, Italian,
// Portuguese and Swedish, with a few translations. While alive the given language is current.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/langlib.h"
#include "tests/support/recording_reports.h"
#include "tools/langtool/ldb_writer.h"

// Builds a six-language file in its own temporary folder, points the language engine at it and
// loads the asked language; any step that goes wrong shows as a failed expectation. The engine is
// reached through free functions without a handle, so two of these objects must not overlap.
// Copying is deleted because the copy's destructor would free the engine a second time.
class CURRENT_LANGUAGE {
public:
    explicit CURRENT_LANGUAGE(LANGUAGE_ID language)
    {
        langtool::LDB_CONTENT content;
        content.version = 1;
        content.languages = {LANGUAGE_ENGLISH, LANGUAGE_FRENCH, LANGUAGE_GERMAN, LANGUAGE_ITALIAN, LANGUAGE_PORTUGUESE,
                             LANGUAGE_SWEDISH};
        auto add = [&](const char* key, const char* french) {
            langtool::LDB_ENTRY entry;
            entry.key = key;
            entry.argument_format = langtool::argument_format_of(key);
            // English is the key itself and takes no slot: six languages give five translations,
            // with French at index 0 and the rest left empty.
            entry.translations.resize(content.languages.size() - 1);
            entry.translations[0].text = french;
            content.entries.push_back(entry);
        };
        add("Thursday", "jeudi");
        add("February", "f\xE9vrier");
        add("Seven", "Sept");
        std::string error;
        const std::string path = folder_.file("language.ldb");
        EXPECT_TRUE(langtool::write_language_file(path, content, error)) << error;
        setup_language(path.c_str());
        EXPECT_EQ(load_language(language, 0), 1);
        EXPECT_EQ(get_language(), language);
    }
    ~CURRENT_LANGUAGE() { free_language(); }
    CURRENT_LANGUAGE(const CURRENT_LANGUAGE&) = delete;
    CURRENT_LANGUAGE& operator=(const CURRENT_LANGUAGE&) = delete;

private:
    // Members outlive the destructor's body, so the engine is freed before this folder object
    // goes.
    test_support::TEMP_FOLDER folder_;
};
