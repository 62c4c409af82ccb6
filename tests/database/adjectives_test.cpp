/*
 * Pins down which text a language and a numeric form code select for a region, a nation or a
 * continent. The region and slot checks call the functions directly, while the nation and
 * continent checks run on global tables that the fixture fills and indexes before each test. Every
 * nationality set here begins with "Stored ", so a result shows whether it came from the record or
 * from a translation.
 */
#include "code/database/names/adjectives.h"

#include <cstring>
#include <string>

#include "tests/database/names_fixture.h"

namespace database_test {
namespace {

TEST(ADJECTIVE_SLOTS, FormCodesByLanguage)
{
    // The slot depends on the language as well as the code: 14 is slot 0 in Swedish but 3 in
    // Portuguese. The value 255 means the language has no slot for that code, so it is not a
    // column index.
    const struct {
        int form;
        LANGUAGE_ID language;
        int slot;
    } cases[] = {
        {12, LANGUAGE_SWEDISH, 1}, {14, LANGUAGE_SWEDISH, 0}, {13, LANGUAGE_GERMAN, 1}, {36, LANGUAGE_ITALIAN, 255},
        {0, LANGUAGE_SPANISH, 255}, {1, LANGUAGE_ENGLISH, 255}, {1, LANGUAGE_FRENCH, 255}, {5, LANGUAGE_NONE, 255},
        {1, LANGUAGE_ITALIAN, 2},  {2, LANGUAGE_SPANISH, 3},  {20, LANGUAGE_SPANISH, 4}, {14, LANGUAGE_PORTUGUESE, 3},
        {35, LANGUAGE_PORTUGUESE, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(get_adjective_form_slot(std::int8_t(c.form), c.language), c.slot) << c.form << "/" << c.language;
}

TEST(REGION_ADJECTIVES, NamesAdjectivesAndGenderedForms)
{
    // Form -1 gives the region's name in English, but the Italian row expects the English
    // adjective for it. The escape in "Caribe\xF1os" ends at the o, which is no hex digit; a
    // letter from a to f there would be read as part of the number.
    const struct {
        LANGUAGE_ID language;
        int region;
        int form;
        const char* text;
    } cases[] = {
        {LANGUAGE_ENGLISH, 14, -1, "UK & Ireland"},
        {LANGUAGE_ENGLISH, 14, 1, "UK & Irish"},
        {LANGUAGE_ENGLISH, 3, -1, "Caribbean"},
        {LANGUAGE_ENGLISH, 3, 1, "Caribbean"},
        {LANGUAGE_FRENCH, 1, -1, "African"},  // untranslated keys print as they are
        {LANGUAGE_FRENCH, 1, 1, "Africa"},
        {LANGUAGE_ITALIAN, 14, 2, "Britanniche & Irlandesi"},
        {LANGUAGE_ITALIAN, 14, -1, "UK & Irish"},
        {LANGUAGE_SPANISH, 7, 12, "De Oriente Medio"},
        {LANGUAGE_SPANISH, 3, 2, "Caribe\xF1os"},
        {LANGUAGE_PORTUGUESE, 6, 1, "Leste-Europeia"},
        {LANGUAGE_PORTUGUESE, 2, 0, "Asia"},  // a form without a column: the translated name
    };
    for (const auto& c : cases) {
        // Starting from "junk" exposes a call that returns 1 without writing anything.
        char buffer[200] = "junk";
        EXPECT_EQ(get_region_adjective_in(c.language, std::int8_t(c.region), buffer, 200, std::int8_t(c.form)), 1);
        EXPECT_STREQ(buffer, c.text) << c.language << " region " << c.region << " form " << c.form;
    }
    {
        // The game's texts are code page 1252 bytes whatever the compiler: the n with a tilde is the one byte 0xF1.
        char buffer[200] = "";
        ASSERT_EQ(get_region_adjective_in(LANGUAGE_SPANISH, 3, buffer, 200, 2), 1);
        // The closing 0 is among the ten bytes compared, so the text must also end right after the
        // s.
        const unsigned char bytes[] = {'C', 'a', 'r', 'i', 'b', 'e', 0xF1, 'o', 's', 0};
        EXPECT_EQ(std::memcmp(buffer, bytes, sizeof bytes), 0);
    }
    // Each row has one bad value: regions 0 and 15 lie just outside 1 to 14, and the lengths 99
    // and 0x18000 come with the valid region 1.
    const struct {
        int region;
        std::int32_t length;
    } refused[] = {{0, 200}, {15, 200}, {1, 99}, {1, 0x18000}};
    for (const auto& r : refused) {
        char buffer[200] = "junk";
        EXPECT_EQ(get_region_adjective_in(LANGUAGE_ENGLISH, std::int8_t(r.region), buffer, r.length, 1), 0);
        EXPECT_STREQ(buffer, "");
    }
    EXPECT_EQ(get_region_grammar_attribute_in(LANGUAGE_PORTUGUESE, 1), 4);
    EXPECT_EQ(get_region_grammar_attribute_in(LANGUAGE_PORTUGUESE, 14), 0);
    EXPECT_EQ(get_region_grammar_attribute_in(LANGUAGE_PORTUGUESE, 5), 1);
    EXPECT_EQ(get_region_grammar_attribute_in(LANGUAGE_ENGLISH, 1), 0);
}

class ADJECTIVES_TEST : public NAMES_TEST {
protected:
    void SetUp() override
    {
        NAMES_TEST::SetUp();
        DATABASE_TABLES& tables = database_tables();
        // Keep this order in step with the enum from ARG to ATL and with the sevens below.
        // Atlantis has no translated forms, so it tests the fallback to the stored text.
        const char* nations[] = {"Argentina", "England", "Bahrain", "Zaire", "Antigua & Barbuda", "Montserrat", "Atlantis"};
        tables.nations.allocate(7, 7);
        for (std::int32_t i = 0; i < 7; ++i) {
            NATION& nation = tables.nations[i];
            nation.id = i;
            set_text(nation.name, nations[i]);
            set_text(nation.nationality, std::string("Stored ") + nations[i]);
        }
        set_text(tables.continents.records[0].name, "Europe");
        set_text(tables.continents.records[1].name, "Antarctica");
        // Stays alive to the end of SetUp, so it is in place while the look-up runs on tables
        // holding only these few records.
        test_support::RECORDING_REPORTS quiet;
        build_index_globals();
    }
    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. The
    // return copies the buffer into a string before the array goes away.
    std::string nationality(LANGUAGE_ID language, int nation, int form)
    {
        char buffer[100] = "junk";
        EXPECT_EQ(get_nationality_adjective_in(language, &database_tables().nations[nation], buffer, 100,
                                               std::int8_t(form)),
                  1);
        return buffer;
    }
    std::string continent(LANGUAGE_ID language, int continent, int form)
    {
        char buffer[100] = "junk";
        EXPECT_EQ(get_continent_adjective_in(language, &database_tables().continents[continent], buffer,
                                             100, std::int8_t(form)),
                  1);
        return buffer;
    }
};

enum { ARG, ENG, BAH, ZAI, ANT, MON, ATL };

TEST_F(ADJECTIVES_TEST, NationalityForms)
{
    // A missing form falls back to the record: Danish has form 12 for England but not 2, and form
    // 13 for Zaire is "dello Zaire" in Italian but the stored text in Swedish.
    const struct {
        LANGUAGE_ID language;
        int nation;
        int form;
        const char* text;
    } cases[] = {
        {LANGUAGE_PORTUGUESE, ARG, 2, "Argentinos"},      {LANGUAGE_PORTUGUESE, ARG, 1, "Argentina"},
        {LANGUAGE_ITALIAN, ENG, 2, "inglesi"},            {LANGUAGE_SPANISH, ENG, 2, "Ingleses"},
        {LANGUAGE_PORTUGUESE, BAH, 5, "Stored Bahrain"},  {LANGUAGE_DANISH, ENG, 12, "Engl\xE6nder"},
        {LANGUAGE_DANISH, ENG, 2, "Stored England"},      {LANGUAGE_SWEDISH, ZAI, 13, "Stored Zaire"},
        {LANGUAGE_SWEDISH, ENG, 13, "Engelsman"},         {LANGUAGE_ENGLISH, ARG, 2, "Stored Argentina"},
        {LANGUAGE_GERMAN, ENG, 12, "Stored England"},     {LANGUAGE_ITALIAN, ARG, 0, "Stored Argentina"},
        {LANGUAGE_SPANISH, ANT, 1, "De Antigua y Barbuda"}, {LANGUAGE_SPANISH, ANT, 13, "De Antigua y Barbuda"},
        {LANGUAGE_ITALIAN, ZAI, 13, "dello Zaire"},       {LANGUAGE_SPANISH, MON, 12, "Montserratense"},
        {LANGUAGE_ITALIAN, ATL, 1, "Stored Atlantis"},    {LANGUAGE_SPANISH, ENG, 40, "Stored England"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nationality(c.language, c.nation, c.form), c.text) << c.language << " nation " << c.nation << " form " << c.form;
    }
    char buffer[100] = "junk";
    // The buffer holds 100 bytes, yet a stated length of 49 is refused and the old text is
    // cleared.
    EXPECT_EQ(get_nationality_adjective_in(LANGUAGE_ENGLISH, &database_tables().nations.records[0], buffer, 49, 1), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(get_nationality_adjective_in(LANGUAGE_ENGLISH, nullptr, buffer, 100, 1), 0);
}

TEST_F(ADJECTIVES_TEST, ContinentForms)
{
    // Only continent 0 gets an adjective here; it is the fallback expected for Italian form 0,
    // Danish form 18 and Portuguese form 40.
    set_text(database_tables().continents.records[0].adjective, "European");
    EXPECT_EQ(continent(LANGUAGE_ITALIAN, 0, 18), "Europee");
    EXPECT_EQ(continent(LANGUAGE_SPANISH, 0, 18), "Europeos");
    EXPECT_EQ(continent(LANGUAGE_SPANISH, 0, 2), "Europeos");
    EXPECT_EQ(continent(LANGUAGE_ITALIAN, 0, 0), "European");
    EXPECT_EQ(continent(LANGUAGE_DANISH, 0, 18), "European");
    EXPECT_EQ(continent(LANGUAGE_PORTUGUESE, 1, 1), "Sul Americana");
    EXPECT_EQ(continent(LANGUAGE_PORTUGUESE, 0, 40), "European") << "a form without a slot keeps the stored text";
}

TEST(NATION_ADJECTIVE_ROWS, EveryNationHasFormsThatFit)
{
    EXPECT_EQ(nation_adjective_rows().size(), 209u);
    for (const NATION_ADJECTIVES& row : nation_adjective_rows()) {
        for (const auto* forms : {&row.italian, &row.spanish}) {
            for (const char* form : *forms) {
                // Stops the test before strlen can be given a null pointer.
                ASSERT_NE(form, nullptr);
                EXPECT_LE(std::strlen(form), 21u) << form;
            }
        }
        // Portuguese forms may be null, unlike the Italian and Spanish ones above.
        for (const char* form : row.portuguese) {
            if (form) {
                EXPECT_LE(std::strlen(form), 21u) << form;
            }
        }
    }
}

}  // namespace
}  // namespace database_test
