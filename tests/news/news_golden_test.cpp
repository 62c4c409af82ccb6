// Every competition news type rendered in English from fixed items of the test world, compared with the
// committed golden file (TACTIVO_RECORD_GOLDEN=1 writes it anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "base/blob_list.h"
#include "base/comp_text.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/comp/news_answers.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/place_records.h"
#include "code/finance/finance_provider.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_comp.h"
#include "tests/support/test_world.h"

namespace {

// TACTIVO_SOURCE_DIR has to expand to a string literal, since the path is joined at compile time.
const char* const golden_path = TACTIVO_SOURCE_DIR "/tests/news/golden/comp_news_texts.txt";

// Holds what the rendered texts depend on: tables, competition objects, index globals, registered
// texts and the finance service. add() appends to one stream, so the order of the calls in the
// test is the order of the golden file.
class NEWS_GOLDEN : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        DATABASE_TABLES& t = database_tables();
        // The copy stops one byte short of the field, so a longer name is cut and the last byte
        // keeps its value, which has to be zero to end the string.
        for (CLUB_COMP& c : t.comps.counted()) std::memcpy(c.short_name, c.name, sizeof c.short_name - 1);
        for (NATION& n : t.nations.counted()) std::memcpy(n.short_name, n.name, sizeof n.short_name - 1);
        set_text(t.comps[8].name, "Inter-toto Cup");
        set_text(t.comps[8].short_name, "Intertoto Cup");
        // These ids are globals that outlive the fixture; TearDown puts them back with
        // reset_index_globals().
        INTER_TOTO_CUP = 8;
        FIFA_CLUB_WORLD_CHAMPIONSHIP = 9;
        set_text(t.stadiums[8].name, "Brockville");
        reset_comp_objects(t.comps.count);
        // The vector is in list order, not by id: comps[0] to comps[2] match their ids, but
        // comps[3] is competition 5.
        for (std::int32_t id : {0, 1, 2, 5}) {
            comps.push_back(std::make_unique<test_support::TEST_COMP>(id));
            set_comp_object(id, comps.back().get());
        }
        stats = std::make_unique<COMP_STATS>(comps[0].get());
        // The fixture keeps ownership of the statistics and hands the competition a plain pointer.
        comps[0]->stats = stats.get();
        reader = &test_support::make_human_manager(0, 8);
        create_news(nullptr);
        register_comp_news_texts(news_text_registry());
        install_service<FINANCE_SERVICES>(&finance);
    }
    void TearDown() override
    {
        // The service slot points at a member of this fixture, so it is emptied before that member
        // is destroyed.
        install_service<FINANCE_SERVICES>(nullptr);
        news_text_registry().reset();
        destroy_news();
        // The statistics are declared after the competitions and so are destroyed before them;
        // clearing the pointer here keeps the competition from outliving what it points to.
        comps[0]->stats = nullptr;
        reset_comp_objects();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
    }
    // Taking the field as an array reference keeps its size in the type. The two overloads serve
    // the 51-byte and the 26-byte text fields.
    static void set_text(char (&field)[51], const char* text) { test_support::set_text(field, text); }
    static void set_text(char (&field)[26], const char* text) { test_support::set_text(field, text); }
    void add(const char* label, const NEWS_ITEM& item)
    {
        // Mode 0 gives the headline and mode 1 the body. The result is written out too, so a
        // changed return value shows up as a difference even when the text is the same.
        for (int mode = 0; mode < 2; ++mode) {
            COMP_TEXT text;
            const int result = item.get_text(reader, &text, mode);
            out << label << (mode == 0 ? " headline" : " body") << " [" << result << "]: " << (text.text() ? text.text() : "")
                << "\n";
            // The list can be null, in which case the text adds no word lines.
            if (const BLOB_LIST* words = text.hot_words())
                for (const BLOB_NODE* node = words->head; node; node = node->next) {
                    const auto* word = static_cast<const HOT_WORD*>(node->item());
                    out << "    word \"" << word->word << "\" " << word->link << " " << word->object << "\n";
                }
        }
    }
    static NEWS_ITEM item(std::int32_t type, std::initializer_list<std::int32_t> fields)
    {
        NEWS_ITEM i(type);
        int f = 0;
        // Values fill the fields from 0 upwards and the remaining ones stay 0 as constructed; at
        // most 50 fit.
        for (std::int32_t v : fields) i.set_field(f++, v);
        return i;
    }

    test_support::RECORDING_REPORTS reports;
    std::vector<std::unique_ptr<test_support::TEST_COMP>> comps;
    std::unique_ptr<COMP_STATS> stats;
    FINANCE_PROVIDER finance;
    const STAFF* reader = nullptr;
    std::ostringstream out;
};

TEST_F(NEWS_GOLDEN, every_competition_type_in_english)
{
    // Fields 7 to 9 are -1 here and 10, 11, 5 in the next item, which is the sole difference
    // between the plain wording and the one after a clash.
    add("1 re-arranged", item(1, {8, 9, 3, 0, 0, 40, 2001, -1, -1, -1, 0, 0, 30, 2001}));
    add("1 re-arranged after a clash", item(1, {8, 9, 3, 0, 0, 40, 2001, 10, 11, 5, 0, 0, 30, 2001}));
    // Field 5 is 40 in both items of this type, while field 8 is 45 here and 40 in the next: a
    // moved day against an unchanged one.
    add("3 televised on another day", item(3, {8, 9, 3, 0, 0, 40, 0, 1, 45, 2001, 2}));
    add("3 televised as planned", item(3, {8, 9, 3, 0, 0, 40, 0, 1, 40, 2001, 1}));
    add("4 host bids", item(4, {9, 2006, 0, -1, 1, -1, 2, -1}));
    add("5 host chosen", item(5, {9, 2006, 0, 1}));
    add("6 friendly proposal", item(6, {8, 9, 8, 200, 2001, 3}));
    add("6 friendly challenge", item(6, {8, 9, 9, 200, 2001, 2}));
    add("7 friendly answer", item(7, {8, 9, 9, 200, 2001, 4}));
    add("8 friendly cancelled", item(8, {8, 9, 200, 2001}));
    add("9 tournament invitation", item(9, {8, 9, 3, 3, 0, 200, 2001}));
    add("10 tournament answer", item(10, {8, 9, 200, 2001, 3, 3}));
    add("11 tournament cancelled", item(11, {8, 200, 2001}));
    // After three leading values come three groups of four, such as 210, 2001, 9, 1.
    add("13 fixture list", item(13, {3, 8, 2001, 210, 2001, 9, 1, 217, 2001, 10, 0, 224, 2001, 11, 1}));
    add("17 playoff place", item(17, {8, 2, 3}));
    add("18 playoff place", item(18, {8, 4, 3}));
    add("19 leagues reshuffled", item(19, {8, 4}));
    add("20 cup tie drawn", item(20, {5, 0, 40, 8, 9, 0, 8, 300, 2001}));
    add("21 group drawn", item(21, {5, 1000, 8, 250, 2001, 2, 9, 10}));
    add("22 intertoto invitation", item(22, {1, 8, 0, 1}));
    add("22 intertoto invitation, the applicants full", item(22, {1, 8, 0, 2}));
    add("23 intertoto place", item(23, {8}));
    add("38 cup tie drawn open", item(38, {5, 0, 30, 8, 9, 10, -1}));
    add("39 cup draw today", item(39, {5, 0, 30, 8, 0, 0, 0, 0}));
    add("40 cup bye offer", item(40, {2, 8}));

    add("12 league fate", item(12, {0, 0, -1, 0, 0, 0}));
    FIXTURE tie = make_fixture(2, 0, 1, 100, 2001);
    tie.round_code = 150;
    tie.home_goals = 2;
    tie.away_goals = 1;
    NEWS_ITEM cup = item(16, {0, 2, 1, 4, 0});
    std::uint8_t next = 5;
    // The item's own values take fields 0 to 4, so the fixture is stored from field 5 on.
    store_fixture_in_news(tie, cup, next);
    // Set after the fixture is stored, so that this -1 is what the text finds in field 23.
    cup.set_field(23, -1);
    add("16 cup fate", cup);
    add("26 prize money", item(26, {0, 250000, 0, 2, 0, -1, 0, 0}));
    add("26 prize money for a win", item(26, {2, 50000, 0, 0, 0, 1, 1, 0}));
    add("31 television money", item(31, {0, 0, 400000, 2001}));
    add("35 forced move", item(35, {1, 4, 0, 0, 1}));
    add("35 promotion cancelled", item(35, {0, 4, -1, -1, 2}));
    NEWS_ITEM record(1001);
    // A copy is changed, so the competition's own records stay as they were.
    COMP_RECORD_SET set = stats->all_time_records;
    set.goals = 88;
    set.goals_club = 1;
    set.goals_season = 2001;
    ASSERT_EQ(stats->fill_record_news(0, &set, 3, &record), 1);
    add("1001 competition record", record);

    const std::string rendered = out.str();
    // Recording skips the test after writing, so such a run does not count as a passed comparison.
    // The flag is on when its first character is 1.
    if (const char* record_flag = std::getenv("TACTIVO_RECORD_GOLDEN"); record_flag && *record_flag == '1') {
        // The temporary stream is closed at the end of this statement. Binary mode, here and for
        // reading, leaves line ends untranslated, so the comparison is byte for byte.
        std::ofstream(golden_path, std::ios::binary) << rendered;
        GTEST_SKIP() << "golden file written";
    }
    std::ifstream in(golden_path, std::ios::binary);
    ASSERT_TRUE(in) << golden_path;
    // The extra parentheses keep this line from being parsed as a function declaration.
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rendered, expected);
}

}  // namespace
