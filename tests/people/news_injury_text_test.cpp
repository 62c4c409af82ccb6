/*
 * Checks how render_injury_news turns an injury news item into a headline, mode 0, or a body, mode
 * 1. The fixture builds a world with a named player and a human manager at club 3 as the reader,
 * and installs answers for durations and for the current manager through service slots. Tests
 * build an item with injury(), change single fields where needed and compare the rendered text,
 * which depends on the player's index, the injury type, the days out, the club, the match fields
 * and the current language.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "code/comp/comp_services.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/people/injury.h"
#include "code/people/news_injury_text.h"
#include "code/services/awards.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"
#include "tools/langtool/ldb_writer.h"

namespace {

using test_support::make_human_manager;

// Echoes the exact number of days, so the expected texts can be written without the rounding of
// the game's own answer.
class DURATIONS : public HISTORY_TEXT_CALLS {
public:
    int get_duration_text(int days, char* out, int length, int) const override
    {
        std::snprintf(out, static_cast<std::size_t>(length), "%d days", days);
        return 1;
    }
};

class READER : public HUMAN_MANAGER_SERVICES {
public:
    const STAFF* current_human_manager() const override { return reader; }
    const STAFF* reader = nullptr;
};

// A language file whose Swedish names two weekdays, one of them ending in "s"; Swedish is current while alive.
class SWEDISH {
public:
    // Writes a small language file into a temporary folder and makes Swedish current from it. The
    // keys are the English texts themselves, so although two languages are listed each entry holds
    // one translation, the Swedish one.
    SWEDISH()
    {
        langtool::LDB_CONTENT content;
        content.version = 1;
        content.languages = {LANGUAGE_ENGLISH, LANGUAGE_SWEDISH};
        auto add = [&](const char* key, const char* swedish) {
            langtool::LDB_ENTRY entry;
            entry.key = key;
            entry.argument_format = langtool::argument_format_of(key);
            entry.translations.resize(1);
            entry.translations[0].text = swedish;
            content.entries.push_back(entry);
        };
        // The \xE5 escape is one byte for the letter å. A hex escape takes in all hex digits after
        // it, so it ends here only because n is not one.
        add("Monday", "m\xE5ndag");
        add("Tuesday", "tis");
        std::string error;
        const std::string path = folder_.file("language.ldb");
        EXPECT_TRUE(langtool::write_language_file(path, content, error)) << error;
        setup_language(path.c_str());
        EXPECT_EQ(load_language(LANGUAGE_SWEDISH, 0), 1);
    }
    // The destructor body runs before the members are destroyed, so the language is freed while
    // its folder still exists.
    ~SWEDISH() { free_language(); }

private:
    test_support::TEMP_FOLDER folder_;
};

class INJURY_TEXT : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        DATABASE_TABLES& tables = database_tables();
        // Two records are needed because the names sit at index 1, the index the items and
        // short_name() use.
        test_support::allocate_with_ids(tables.first_names, 2);
        test_support::allocate_with_ids(tables.second_names, 2);
        test_support::set_text(tables.first_names.records[1].text, "Tomas");
        test_support::set_text(tables.second_names.records[1].text, "Brell");
        // The reader is the manager of club 3, which makes that club's players his own in the
        // news.
        reader.reader = &make_human_manager(0, 3);
    }
    void TearDown() override
    {
        database_tables().reset();
        reset_game_state();
    }
    // An injury of a type with days out to the player of an index, at club 3 (the reader's) or another.
    NEWS_ITEM injury(std::int32_t player, int type, int days, std::int32_t club = 3, DATE date = DATE::DATE_from_dmy(2, 6, 2001, 0))
    {
        NEWS_ITEM item(2000);
        // Field 0 is the player's index, 1 to 3 his name indexes, 4 the type, 5 and 6 the date, 7
        // the days out and 14 the club. Fields 10 to 13 start at -1, naming neither a match nor a
        // trip.
        const std::int32_t f[16] = {player, 1, 1, -1, type, date.day, date.year, days, 0, 1980, -1, -1, -1, -1, club, 270569};
        for (int i = 0; i < 16; ++i) item.set_field(i, f[i]);
        return item;
    }
    std::string render(const NEWS_ITEM& item, int mode)
    {
        COMP_TEXT text;
        EXPECT_EQ(render_injury_news(item, mode, text), 1);
        // An empty COMP_TEXT may give a null pointer, from which a std::string must not be built.
        return text.text() ? text.text() : "";
    }
    // Formats the same name indexes as the item's, so the expected headlines follow the formatter
    // instead of repeating its output.
    std::string short_name() const
    {
        char name[105];
        format_name_from_indexes(1, 1, -1, name, sizeof name, 5, 0);
        return name;
    }

    test_support::RECORDING_REPORTS reports;
    DURATIONS durations;
    READER reader;
    // The slots come after the objects they point at: members are destroyed in reverse order, so
    // no slot outlives its service.
    SCOPED_SERVICE<HISTORY_TEXT_CALLS> s1{&durations};
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> s2{&reader};
};

TEST_F(INJURY_TEXT, the_headline_variant_is_index_plus_type_modulo_three)
{
    const std::string p = short_name();
    char illness[50];
    INJURY::get_injury_name(1, illness, sizeof illness, 1);
    // Index plus type picks the wording: 10 + 30 = 40 leaves 1, 9 + 30 = 39 leaves 0, 11 + 30 = 41
    // leaves 2. The first two change to a graver wording above 100 days, so 100 and 101 are both
    // tried; the third gives the length each time. Leave, treatments and illness have headlines of
    // their own.
    const struct {
        std::int32_t player;
        int type, days;
        std::string expected;
    } cases[] = {
        {10, 30, 20, p + " suffers injury"},
        {10, 30, 100, p + " suffers injury"},
        {10, 30, 101, "Injury blow for " + p},
        {9, 30, 100, p + " injured"},
        {9, 30, 101, p + " injury shocker"},
        {11, 30, 101, p + " out for 101 days"},
        {11, 30, 20, p + " out for 20 days"},
        {10, 81, 14, p + " on leave of absence"},
        {10, 77, 14, p + " to attend faith healing sessions"},
        {10, 79, 14, p + " to undergo surgery"},
        {10, 1, 5, p + " struck down with " + illness},
    };
    for (const auto& c : cases) EXPECT_EQ(render(injury(c.player, c.type, c.days), 0), c.expected) << c.player << " " << c.type;
}

TEST_F(INJURY_TEXT, the_running_games_duration_answer_writes_the_length_out)
{
    // The game's own answer, not the test's: the length was left empty when nothing answered.
    const DURATION_TEXT_ANSWERS game_durations;
    // This inner slot takes the place of the fixture's DURATIONS, so 20 days read "about 2 weeks"
    // and 45 "about 2 months".
    SCOPED_SERVICE<HISTORY_TEXT_CALLS> installed{&game_durations};
    // The month counts from zero, so 6 is July, and 2 July 2001 was a Monday, as the texts that
    // name the weekday require.
    const DATE monday = DATE::DATE_from_dmy(2, 6, 2001, 0);
    const std::string own = render(injury(10, 30, 20, 3, monday), 1);
    EXPECT_EQ(own.rfind("Tomas Brell will be out of action for about 2 weeks after he suffered ", 0), 0u) << own;
    EXPECT_EQ(render(injury(11, 30, 45, 3, monday), 0), short_name() + " out for about 2 months");
}

TEST_F(INJURY_TEXT, own_players_are_named_first_and_rivals_after_their_club)
{
    const DATE monday = DATE::DATE_from_dmy(2, 6, 2001, 0);
    const std::string own = render(injury(10, 30, 20, 3, monday), 1);
    // Club 5 is not the reader's, so its name opens the sentence before the player's.
    const std::string rival = render(injury(10, 30, 20, 5, monday), 1);
    EXPECT_EQ(own.rfind("Tomas Brell will be out of action for 20 days after he suffered ", 0), 0u) << own;
    EXPECT_NE(own.find("in training on Monday."), std::string::npos) << own;
    const std::string club = database_tables().clubs.get(5)->short_name;
    EXPECT_EQ(rival.rfind(club, 0), 0u) << rival;
    EXPECT_NE(rival.find("Tomas Brell will be out of action"), std::string::npos) << rival;
    // A player with no club counts as the reader's own.
    EXPECT_EQ(render(injury(10, 30, 20, -1, monday), 1).rfind("Tomas Brell", 0), 0u);

    // Fourteen days of leave read "two weeks" even though DURATIONS would answer "14 days": this
    // sentence does not take its length from that service. It also opens with the player's name
    // for both clubs.
    EXPECT_EQ(render(injury(10, 81, 14, 3), 1),
              "Tomas Brell has been granted two weeks leave from the club.\n\nDuring this time he will be unavailable to "
              "play for the team.");
    EXPECT_EQ(render(injury(10, 81, 14, 5), 1),
              "Tomas Brell has been granted two weeks leave from the club.\n\nDuring this time will be unavailable to "
              "play for the club.");
}

TEST_F(INJURY_TEXT, an_illness_without_a_club_leaves_out_the_trip)
{
    NEWS_ITEM item = injury(10, 1, 5, -1);
    // Field 13 gives the country of the trip, here Scotland. It is passed over while field 14
    // holds no club and appears once club 3 is set.
    item.set_field(13, 1);
    const std::string text = render(item, 1);
    EXPECT_EQ(text.find("contracted"), std::string::npos) << text;
    item.set_field(14, 3);
    EXPECT_NE(render(item, 1).find("trip to Scotland."), std::string::npos) << render(item, 1);
}

TEST_F(INJURY_TEXT, a_match_record_names_its_club_first_with_the_higher_score_first)
{
    const std::string a = database_tables().clubs.get(3)->short_name;
    const std::string b = database_tables().clubs.get(4)->short_name;
    const struct {
        int goals_for, goals_against;
        std::int32_t first_field, second_field;  // the injured player's club may be either
        std::string expected;
    } cases[] = {
        {3, 1, 3, 4, " in " + a + " 3-1 "},
        {1, 3, 3, 4, " in " + a + " 3-1 "},
        {1, 1, 3, 4, " in " + a + " 1-1 "},
        {3, 1, 4, 3, " in " + a + " 3-1 "},
    };
    // Runs parallel to the cases by index, so a case added above needs its verb here.
    const char* verbs[] = {"win over " , "defeat against ", "draw against ", "win over "};
    int index = 0;
    for (const auto& c : cases) {
        NEWS_ITEM item = injury(10, 30, 20, 4);
        item.set_field(10, c.first_field);
        item.set_field(11, c.second_field);
        item.set_field(12, 0);
        // These become fields 16 to 26. The record's club stays 3 and its opponent 4, so swapping
        // fields 10 and 11 in the last case must not change the order in the text. Goals of 1 and
        // 3 give "3-1 defeat". The weekday follows the item's own date, not day 150 of the record.
        const std::int32_t record[11] = {150, 2001, 0, 0, 0, 1, 3, 4, c.goals_for, c.goals_against, -1};
        for (int i = 0; i < 11; ++i) item.set_field(16 + i, record[i]);
        const std::string text = render(item, 1);
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
        EXPECT_NE(text.find(std::string(verbs[index]) + b + " on Monday."), std::string::npos) << text;
        ++index;
    }
}

TEST_F(INJURY_TEXT, a_match_without_a_record_names_the_competition)
{
    NEWS_ITEM item = injury(10, 30, 20, 3);
    // Only the two clubs and competition 0 are given and the fields from 16 on are left alone, so
    // with no score to tell the text names the competition.
    item.set_field(10, 3);
    item.set_field(11, 4);
    item.set_field(12, 0);
    item.set_field(15, 0);
    const std::string text = render(item, 1);
    EXPECT_NE(text.find("in the English Premier Division match between"), std::string::npos) << text;
}

TEST_F(INJURY_TEXT, swedish_has_its_own_sentence_for_dislocations)
{
    // Swedish is current only until this object goes out of scope at the end of the test, so the
    // other tests keep their English texts.
    SWEDISH swedish;
    const DATE monday = DATE::DATE_from_dmy(2, 6, 2001, 0);
    const DATE tuesday = monday.add_days(1);
    char shoulder[50];
    INJURY::get_injury_name(59, shoulder, sizeof shoulder, 1);
    // Swedish adds an s to the weekday, måndag becoming "i måndags". The length stays "20 days"
    // because it comes from DURATIONS.
    EXPECT_EQ(render(injury(10, 59, 20, 3, monday), 1),
              std::string("Tomas Brell \xE4r borta fr\xE5n spel i 20 days efter att han f\xE5tt ") + shoulder +
                  " under tr\xE4ningen i m\xE5ndags.");
    // Club 5 is a rival, yet this sentence opens with the player and not with his club.
    EXPECT_EQ(render(injury(10, 71, 20, 5, tuesday), 1).substr(0, 12), "Tomas Brell ");
    const std::string jaw = render(injury(10, 71, 20, 5, tuesday), 1);
    // "tis" already ends in s and gets no second one; " i tis." is the last 7 characters.
    EXPECT_EQ(jaw.substr(jaw.size() - 7), " i tis.");
    // Other injuries keep the common sentence.
    EXPECT_EQ(render(injury(10, 30, 20, 3, monday), 1).find("\xE4r borta"), std::string::npos);
}

}  // namespace
