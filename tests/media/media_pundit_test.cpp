/*
 * Checks the list of press outlets that is read from a text file and used to name the source of a
 * story. Covered are reading a quoted field, sorting lines into local and national outlets,
 * choosing the file by language, picking an outlet for a club and putting it into words. A list
 * reads its file when it is constructed, so a test writes the file first and builds the list
 * afterwards. Picks also depend on today's weekday and on the random numbers seeded by the base.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "base/os.h"
#include "base/random.h"
#include "code/database/game_state.h"
#include "code/media/media_pundits.h"
#include "code/media/media_texts.h"
#include "tests/media/media_fixture.h"
#include "tests/support/recording_reports.h"

namespace {

using namespace media_test;

// Adds a temporary data folder to the press world, so that a list reads only the files its test
// has written.
class MEDIA_PUNDITS : public PRESS_WORLD {
protected:
    void SetUp() override
    {
        PRESS_WORLD::SetUp();
        set_folder_override("ZEV_DATA", folder.path().string().c_str());
    }
    void TearDown() override
    {
        // The override is shared by the whole program, so it is lifted here. The command line is
        // cleared as well, or a later list would still write its dump after the test of the
        // switch.
        set_folder_override("ZEV_DATA", nullptr);
        set_command_line_copy("");
        PRESS_WORLD::TearDown();
    }
    void write(const std::string& name, const std::string& text)
    {
        // Binary mode keeps the line ends as written on each platform. Writing a name again
        // replaces the earlier file, and the stream closes on return, so a list built next sees
        // the full text.
        std::ofstream out(folder.file(name), std::ios::binary);
        out << text;
    }
    // Today moved to the next day with that weekday (0 Monday .. 6 Sunday).
    static void move_to_weekday(int weekday)
    {
        while (game_state().today.get_weekday() != weekday) game_state().today = game_state().today.add_days(1);
    }
    // Every id a pick returns over many draws.
    static std::set<int> picks(const MEDIA_PUNDIT_LIST& list, const CLUB* c, int type, std::int32_t nation)
    {
        std::set<int> ids;
        // With 20 equally likely outlets the chance of missing a given one in 400 draws is 0.95 to
        // the power 400, about one in a billion. A pick that finds nothing adds -1 to the set.
        for (int i = 0; i < 400; ++i) ids.insert(list.pick_pundit(c, type, nation));
        return ids;
    }

    test_support::TEMP_FOLDER folder;
};

TEST_F(MEDIA_PUNDITS, a_field_is_read_between_quotes_and_never_past_the_line)
{
    const std::string long_name(120, 'n');
    const std::string cut_line = "\"" + long_name + "\" \"RADIO\"";
    // The rest that is returned starts at the next opening quote, or is empty at the end of the
    // line. In the second case the dash after the closing quote is skipped, which leaves "c" in
    // its quotes.
    struct CASE {
        const char* what;
        std::string line;
        std::string field, rest;
    } cases[] = {
        {"plain", "\"3\" \"next\"", "3", "\"next\""},
        {"text before the quote skipped, leading blanks dropped, inner kept", "xx\" \r\n a b \"-\"c\"", "a b ", "\"c\""},
        {"no field at all reads empty", "   ", "", ""},
        {"an unclosed field ends with the line", "\"open", "open", ""},
        {"a closing quote at the line's end", "\"end\"", "end", ""},
        {"a field cut at 98 skips to its closing quote", cut_line, std::string(98, 'n'), "\"RADIO\""},
    };
    for (const CASE& c : cases) {
        char field[100];
        // Filling the buffer first means that a missing terminator shows up as trailing x
        // characters. A field of 98 characters and its terminator fit into the 100.
        std::memset(field, 'x', sizeof field);
        const char* rest = MEDIA_PUNDIT_LIST::read_quoted_field(c.line.c_str(), field);
        EXPECT_EQ(std::string(field), c.field) << c.what;
        EXPECT_EQ(std::string(rest), c.rest) << c.what;
    }
}

TEST_F(MEDIA_PUNDITS, lines_become_outlets_by_kind_city_and_nation)
{
    // Ids follow the order of the accepted lines and run through both lists together. The line
    // with the unknown city Atlantis is dropped and takes no id, so Odd Sheet gets 2. The line
    // whose number field is "x" ends the reading, and the one after it is not reached.
    write("pundit.eng", "# outlets\n"
                        "\n"
                        "\"1\" \"The Daily Test\" \"NATIONAL_DAILY\" \"Scotland\"\n"
                        "\"0\" \"Club Town Gazette\" \"LOCAL_DAILY\" \"Argentina club 17\" \"Argentina\"\n"
                        "\"0\" \"Nowhere Post\" \"LOCAL_RADIO\" \"\" \"England\"\n"
                        "\"0\" \"Lost Post\" \"LOCAL_RADIO\" \"Atlantis\" \"England\"\n"
                        "\"2\" \"Odd Sheet\" \"Daily\" \"Narnia\"\n"
                        "\"0\" \"Short Line\" \"MAGAZINE\"\n"
                        "\"0\" \"Scots Radio\" \"LOCAL_RADIO\" \"Scotland\" \"Scotland\"   # a comment \"9\"\n"
                        "\"-3\" \"" + std::string(1500, 'w') + "\" \"RADIO\"\n"
                        "\"\" \"No Gender\" \"WEBSITE\" \"England\"\n"
                        "\"x\" \"Stops Here\" \"WEBSITE\" \"England\"\n"
                        "\"0\" \"Never Read\" \"WEBSITE\" \"England\"\n");
    const MEDIA_PUNDIT_LIST list(0);
    const auto local = list.local_outlets();
    const auto national = list.national_outlets();
    // Checked with ASSERT because the rows below index into both lists.
    ASSERT_EQ(local.size(), 2u);
    ASSERT_EQ(national.size(), 5u);
    // Holds a reference into the lists, so the copies made above must outlive the rows. The outlet
    // with the very long name is checked separately after the loop.
    struct EXPECT_ROW {
        const MEDIA_PUNDIT& p;
        int id, type, city, nation, gender;
        const char* name;
    } rows[] = {
        {national[0], 0, 1, -1, 1, 1, "The Daily Test"},
        {local[0], 1, 2, 2, 2, 0, "Club Town Gazette"},  // a club's name places it in its ground's city
        {national[1], 2, -1, -1, 0, 2, "Odd Sheet"},     // unknown keyword 255, unknown nation England
        {national[2], 3, 5, -1, 0, 0, "Short Line"},     // a missing nation field reads England
        {local[1], 4, 4, 1, 1, 0, "Scots Radio"},
        {national[4], 6, 0, -1, 0, 0, "No Gender"},
    };
    for (const EXPECT_ROW& r : rows) {
        EXPECT_EQ(+r.p.id, r.id) << r.name;
        // The type is kept in a signed byte, so the 255 of an unknown keyword is compared as -1.
        EXPECT_EQ(r.p.media_type, static_cast<std::int8_t>(r.type)) << r.name;
        EXPECT_EQ(+r.p.city, r.city) << r.name;
        EXPECT_EQ(+r.p.nation, r.nation) << r.name;
        EXPECT_EQ(r.p.gender, r.gender) << r.name;
        EXPECT_STREQ(r.p.name, r.name);
    }
    // The line of 1,500 characters is cut to the buffer; its name to 98 characters.
    EXPECT_EQ(+national[3].id, 5);
    EXPECT_EQ(std::string(national[3].name), std::string(98, 'w'));
    // The number is stored as read, and a negative one is accepted as well.
    EXPECT_EQ(national[3].gender, -3);
}

TEST_F(MEDIA_PUNDITS, the_file_follows_the_language_and_only_english_falls_back)
{
    write("pundit.cfg", "\"0\" \"Fallback Times\" \"WEBSITE\" \"England\"\n");
    write("pundit.ger", "\"0\" \"Abendblatt\" \"WEBSITE\" \"England\"\n");
    // With no pundit.eng written yet, language 0 is served by pundit.cfg and language 3 by
    // pundit.ger, while 11, 2 and -1 give an empty list. 259 - 256 = 3, so 259 reads the same file
    // as 3.
    struct CASE {
        int language;
        std::size_t outlets;
    } cases[] = {{0, 1}, {1, 1}, {3, 1}, {11, 0}, {2, 0}, {-1, 0}, {259, 1}};  // 259 is 3 as a small number
    for (const CASE& c : cases) EXPECT_EQ(MEDIA_PUNDIT_LIST(c.language).national_outlets().size(), c.outlets) << c.language;
    // The second line is well formed and would give one outlet, so an empty list shows that
    // reading stopped at the first.
    write("pundit.eng", "\"first\" \"Nothing\" \"WEBSITE\" \"England\"\n\"0\" \"Later\" \"WEBSITE\" \"England\"\n");
    EXPECT_TRUE(MEDIA_PUNDIT_LIST(11).national_outlets().empty());  // a first field that is no number ends the file
    EXPECT_EQ(MEDIA_PUNDIT_LIST::file_name(8), std::string("pundit.nor"));
    // Keywords must match in case: "radio" is unknown although "RADIO" is a kind.
    EXPECT_EQ(MEDIA_PUNDIT_LIST::get_media_type("radio"), 255);
    EXPECT_EQ(MEDIA_PUNDIT_LIST::get_media_type("NATIONAL_SUNDAY"), 7);
}

TEST_F(MEDIA_PUNDITS, picks_take_the_kind_the_nation_the_city_and_sunday)
{
    // Ids follow the lines: 0 to 2 are the national papers, 3 to 5 the local outlets and 6 to 30
    // the 25 websites.
    std::string text = "\"0\" \"Weekday Daily\" \"NATIONAL_DAILY\" \"England\"\n"
                       "\"0\" \"Scots Sunday\" \"NATIONAL_SUNDAY\" \"Scotland\"\n"
                       "\"0\" \"English Sunday\" \"NATIONAL_SUNDAY\" \"England\"\n"
                       "\"0\" \"Town Paper\" \"LOCAL_DAILY\" \"England\" \"England\"\n"
                       "\"0\" \"Town Radio\" \"LOCAL_RADIO\" \"England\" \"England\"\n"
                       "\"0\" \"Scots Paper\" \"LOCAL_DAILY\" \"Scotland\" \"Scotland\"\n";
    for (int i = 0; i < 25; ++i) text += "\"0\" \"Site " + std::to_string(i) + "\" \"WEBSITE\" \"England\"\n";
    write("pundit.eng", text);
    const MEDIA_PUNDIT_LIST list(0);
    move_to_weekday(2);
    EXPECT_EQ(picks(list, &club(0), 1, 0), (std::set<int>{0}));
    // The file has no Scottish daily, so nothing is picked; the English one is not taken in its
    // place.
    EXPECT_EQ(picks(list, &club(0), 1, 1), (std::set<int>{-1}));
    move_to_weekday(6);
    // On a Sunday a request for a daily is met from the Sunday papers, and the weekday paper (id
    // 0) drops out.
    EXPECT_EQ(picks(list, &club(0), 1, 0), (std::set<int>{2}));
    // Nation -1 sets no condition, so both Sunday papers are possible.
    EXPECT_EQ(picks(list, &club(0), 1, -1), (std::set<int>{1, 2}));
    EXPECT_EQ(picks(list, &club(0), 6, -1), (std::set<int>{-1}));
    // A local pick: any local outlet of the club's city, whatever the nation asked.
    EXPECT_EQ(picks(list, &club(3), 4, 1), (std::set<int>{3, 4}));
    // The city is found through the ground, so a club without one has no local outlets. A null
    // club below ends the same way.
    club(3).stadium = -1;
    EXPECT_EQ(picks(list, &club(3), 2, -1), (std::set<int>{-1}));
    EXPECT_EQ(list.pick_pundit(nullptr, 2, -1), -1);
    // Of 25 fitting outlets only the first 20 of the file are ever chosen.
    const std::set<int> sites = picks(list, &club(0), 0, 0);
    EXPECT_EQ(sites.size(), 20u);
    // The first 20 websites have the ids 6 to 25, so 26 to 30 are never returned.
    EXPECT_EQ(*sites.begin(), 6);
    EXPECT_EQ(*sites.rbegin(), 25);
}

TEST_F(MEDIA_PUNDITS, names_come_from_the_list_or_the_generic_words)
{
    write("pundit.eng", "\"1\" \"Het Blad\" \"MAGAZINE\" \"England\"\n\"2\" \"Town Paper\" \"LOCAL_DAILY\" \"England\" \"England\"\n");
    const MEDIA_PUNDIT_LIST list(0);
    // An outlet is named when it is local and a local kind was asked for, or national and a
    // national kind was asked for. Id 1 therefore serves kinds 2 and 4, but not 5. An id of -1,
    // one from the other list or one past the end gives the generic words and gender 0.
    struct CASE {
        int type, id;
        const char* name;
        int gender;
    } cases[] = {
        {5, -1, "football magazine", 0}, {0, -1, "national newspaper", 0}, {7, -1, "national newspaper", 0},
        {6, -1, "national newspaper", 0}, {2, -1, "local newspaper", 0},    {3, -1, "radio station", 0},
        {4, -1, "local radio station", 0}, {5, 0, "Het Blad", 1},           {2, 1, "Town Paper", 2},
        {4, 1, "Town Paper", 2},           {5, 1, "football magazine", 0},  {2, 0, "local newspaper", 0},
        {5, 77, "football magazine", 0},
    };
    for (const CASE& c : cases) {
        // Both outputs start with values that no case expects, so one that is left unwritten fails
        // the comparison.
        char name[100] = "?";
        std::int8_t gender = 9;
        list.get_pundit_name(c.type, c.id, name, &gender);
        EXPECT_STREQ(name, c.name) << c.type << " " << c.id;
        EXPECT_EQ(gender, c.gender) << c.type << " " << c.id;
    }
    std::int8_t gender = 9;
    // Outlet 0 has gender 1, but without a buffer for the name the gender comes back as 0.
    list.get_pundit_name(5, 0, nullptr, &gender);
    EXPECT_EQ(gender, 0);
}

TEST_F(MEDIA_PUNDITS, the_outlet_is_named_only_for_a_local_reader_and_otherwise_in_generic_words)
{
    write("pundit.eng", "\"1\" \"The Thistle Courier\" \"NATIONAL_DAILY\" \"Scotland\"\n"
                        "\"0\" \"Glen Paper\" \"LOCAL_DAILY\" \"Scotland\" \"Scotland\"\n");
    // The words are built from the program's shared list, which is not passed as an argument, so
    // it has to be created here and destroyed at the end of the test.
    create_media_pundit_list(0);
    // The nationality is the word put before the generic name for a reader abroad, as in "Scottish
    // national newspaper".
    std::snprintf(db().nations.get(1)->nationality, sizeof db().nations.get(1)->nationality, "Scottish");
    STAFF& scot = staff(8);     // manages Scottish club 8
    STAFF& english = staff(0);  // manages English club 0
    STAFF& free_scot = staff(30);
    // Without a club he cannot be placed by his job, so his own nation decides whether he is a
    // local reader.
    free_scot.club = -1;
    free_scot.nation = 1;
    // The story is about Scottish club 8 in all cases. Local readers see the outlet's name, or
    // generic words without the nation; others, and a missing reader, get the nation's adjective
    // even when the outlet is known.
    struct CASE {
        const char* what;
        const STAFF* reader;
        int type, outlet;
        const char* words;
        int gender;
    } cases[] = {
        {"local reader, outlet known", &scot, 1, 0, "The Thistle Courier", 1},
        {"local reader without a club, by nationality", &free_scot, 2, 1, "Glen Paper", 0},
        {"local reader, no outlet", &scot, 1, -1, "national newspaper", 0},
        {"local reader, radio", &scot, 3, -1, "national radio station", 0},
        {"local reader, sports paper", &scot, 6, -1, "sports paper", 0},
        {"local reader, website for 7 and -1", &scot, 7, -1, "website", 0},
        {"reader abroad", &english, 1, 0, "Scottish national newspaper", 0},
        {"reader abroad, local radio", &english, 4, 1, "Scottish local radio station", 0},
        {"no reader", nullptr, 5, -1, "Scottish magazine", 0},
    };
    for (const CASE& c : cases) {
        char words[200] = "?";
        // The return value is the gender of the outlet that was named, and 0 for generic words.
        EXPECT_EQ(get_outlet_words(c.reader, &club(8), c.type, c.outlet, words, sizeof words), c.gender) << c.what;
        EXPECT_STREQ(words, c.words) << c.what;
    }
    destroy_media_pundit_list();
}

TEST_F(MEDIA_PUNDITS, the_media_switch_writes_both_lists_to_media_out)
{
    write("pundit.eng", "\"1\" \"The Daily Test\" \"NATIONAL_DAILY\" \"Scotland\"\n"
                        "\"0\" \"Town Paper\" \"LOCAL_DAILY\" \"Argentina\" \"Argentina\"\n"
                        "\"2\" \"Odd Sheet\" \"Daily\" \"Narnia\"\n");
    // A folder of its own for the dump, which is written to the current folder and not to the data
    // folder.
    test_support::TEMP_FOLDER work;
    // The current folder belongs to the whole process, so it is remembered here and restored
    // before the results are checked and the temporary folder is removed.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    { const MEDIA_PUNDIT_LIST quiet(0); }
    // The list above was built without the switch, so it must leave no file behind. The result is
    // stored and checked once the folder has been restored.
    const bool none_without_switch = !std::ifstream(work.file("media.out")).good();
    set_command_line_copy("tactivo -media");
    { const MEDIA_PUNDIT_LIST dumped(0); }
    std::filesystem::current_path(previous);
    EXPECT_TRUE(none_without_switch);
    std::ifstream in(work.file("media.out"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Local outlets come before national ones, yet each keeps its id from the file, so id 1 stands
    // first. The opening words have no line end after them, and the unknown kind appears as -1.
    EXPECT_EQ(text.str(), "Start of media pundit list"
                          "(Local) Gender 0 : Type 2 - 1 : Town Paper, City: Argentina, Nation: Argentina\n"
                          "(National) Gender 1 : Type 1 - 0 : The Daily Test, City: None, Nation: Scotland\n"
                          "(National) Gender 2 : Type -1 - 2 : Odd Sheet, City: None, Nation: England\n"
                          "End of Media Pundit list");
}

}  // namespace
