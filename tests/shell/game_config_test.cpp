// The game configuration: game.cfg written and read back, each damaged field, the option groups and the
// allowed-fonts table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/os.h"
#include "base/report.h"
#include "code/shell/game_config.h"
#include "tests/support/recording_reports.h"

namespace {

using test_support::RECORDING_REPORTS;
using test_support::TEMP_FOLDER;

// Writes game.cfg from a GAME_CONFIG, reads it back into a second one and compares fields and
// bytes. Damage is made by patching a sound image of the file at fixed offsets, and the reader
// must then fall back to defaults and delete the file. Other tests work in memory on the option
// groups, the ranges of the setters and the default currencies, or load the allowed-fonts table
// from a text file. That table is shared by the whole process, so the fixture empties it around
// each test.
std::vector<std::uint8_t> read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Truncation matters for the short damaged files: without it the tail of an older, longer file
    // could survive.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Overwrites a field in a file image in the machine's byte order. The caller names T where the
// width matters, and offset plus its size must lie within the bytes, as nothing checks it. Copying
// instead of assigning through a pointer allows odd offsets such as 13 and 275.
template <class T>
void put(std::vector<std::uint8_t>& bytes, std::size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

class GAME_CFG : public ::testing::Test {
protected:
    GAME_CFG() { allowed_fonts().fill(ALLOWED_FONT{}); }
    // Emptied again at the end, so that a font list read by one test does not restrict the fonts
    // of a later one.
    ~GAME_CFG() override { allowed_fonts().fill(ALLOWED_FONT{}); }

    // A configuration unlike the defaults in every stored field.
    static void make_unusual(GAME_CONFIG& config, const std::string& folder)
    {
        config.option_flags = 0x424AA554;  // the second or third value of every group
        config.currency = 7;
        config.auto_save_days = 90;
        // Clears the whole field first, so that nothing of an earlier folder remains after the new
        // text's terminator.
        std::memset(config.save_folder, 0, sizeof config.save_folder);
        std::strcpy(config.save_folder, folder.c_str());
        config.set_font(font_index_traditional);
    }

    // Collects errors and message boxes, so tests can count them: a refused setter reports an
    // error, while a damaged file must show no box.
    RECORDING_REPORTS reports;
    TEMP_FOLDER folder;
    // Declared after the folder because its initial value is built from it; members are
    // initialised in the order of declaration.
    std::string path = folder.file("game.cfg");
};

TEST_F(GAME_CFG, a_written_configuration_reads_back_and_writes_the_same_535_bytes)
{
    GAME_CONFIG written(GAME_CONFIG::DEFAULTS_ONLY{});
    make_unusual(written, folder.path().string());
    ASSERT_EQ(written.write_game_cfg(path.c_str()), 1);
    const std::vector<std::uint8_t> first = read_bytes(path);
    // The offsets used in these tests add up to this size: the save folder takes 260 bytes from
    // 15, the font index 4 from 275 and the font name 256 from 279, which ends at 535.
    ASSERT_EQ(first.size(), 535u);
    std::uint32_t magic;
    std::memcpy(&magic, first.data(), 4);
    EXPECT_EQ(magic, 0x1553117Cu);
    EXPECT_EQ(first[12], 7);
    // The interval is stored low byte first: 90 is 0x5A, so byte 13 holds 0x5A and byte 14 holds
    // 0.
    EXPECT_EQ(first[13] | first[14] << 8, 90);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.data() + 15)), folder.path().string());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.data() + 279)), "Traditional");

    // Starts from the defaults, which differ from the written values, so a match below can only
    // have come from the file.
    GAME_CONFIG read(GAME_CONFIG::DEFAULTS_ONLY{});
    ASSERT_EQ(read.read_game_cfg(path.c_str()), 1);
    EXPECT_EQ(read.config_read_ok, 1);
    EXPECT_EQ(read.option_flags, 0x424AA554u);
    EXPECT_EQ(read.font_index, font_index_traditional);
    ASSERT_EQ(read.write_game_cfg(path.c_str()), 1);
    // Comparing the bytes of the second writing also covers the fields that have no check of their
    // own above.
    EXPECT_EQ(read_bytes(path), first);
    EXPECT_EQ(reports.boxes().size(), 0u);
}

TEST_F(GAME_CFG, each_damaged_field_keeps_its_default_and_the_file_is_deleted)
{
    GAME_CONFIG good(GAME_CONFIG::DEFAULTS_ONLY{});
    make_unusual(good, folder.path().string());
    const std::array<std::uint8_t, game_cfg_size> bytes = good.game_cfg_bytes();
    // Copied into a vector because some cases make the file shorter or longer, which the fixed
    // array cannot do.
    const std::vector<std::uint8_t> sound(bytes.begin(), bytes.end());
    const GAME_CONFIG defaults(GAME_CONFIG::DEFAULTS_ONLY{});

    struct CASE {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        std::function<void(const GAME_CONFIG&)> check;
    };
    // For damage to the file as a whole, a wrong size or magic: not even the sound fields may be
    // taken. The interval stays at its default 30 and not the 90 in the file.
    const auto nothing_taken = [&](const GAME_CONFIG& c) {
        EXPECT_EQ(c.option_flags, defaults.option_flags);
        EXPECT_EQ(c.auto_save_days, 30);
    };
    // Past the size and magic, each field is judged alone. With bits 0 and 1 both set in the
    // database group, 0x424AA554 becomes 0x424AA553: that group returns to its default and the
    // others keep the file's values. A bit outside the groups is simply dropped. The limits are
    // tried one step outside: 26 for the currency, 6 and 366 for the days.
    const CASE cases[] = {
        {"short file", [](auto& b) { b.pop_back(); }, nothing_taken},
        {"long file", [](auto& b) { b.push_back(0); }, nothing_taken},
        {"empty file", [](auto& b) { b.clear(); }, nothing_taken},
        {"foreign magic", [](auto& b) { put<std::uint32_t>(b, 0, 0x1553117D); }, nothing_taken},
        {"two bits in the database group",
         [](auto& b) { put<std::uint32_t>(b, 4, (0x424AA554u & ~0x7u) | 0x3u); },
         [&](const GAME_CONFIG& c) {
             EXPECT_EQ(c.option_flags & 0x7u, defaults.option_flags & 0x7u);
             EXPECT_EQ(c.option_flags & ~0x7u, 0x424AA554u & ~0x7u);
         }},
        {"no bit in the sound group",
         [](auto& b) { put<std::uint32_t>(b, 4, 0x424AA554u & ~0x180u); },
         [&](const GAME_CONFIG& c) { EXPECT_EQ(c.option_flags & 0x180u, defaults.option_flags & 0x180u); }},
        {"a bit of no group",
         [](auto& b) { put<std::uint32_t>(b, 4, 0x424AA554u | 0x80000000u); },
         [](const GAME_CONFIG& c) { EXPECT_EQ(c.option_flags, 0x424AA554u); }},
        {"currency 26", [](auto& b) { b[12] = 26; }, [](const GAME_CONFIG& c) { EXPECT_EQ(c.currency, 0); }},
        {"negative currency", [](auto& b) { b[12] = 0xFF; }, [](const GAME_CONFIG& c) { EXPECT_EQ(c.currency, 0); }},
        {"auto save every 6 days", [](auto& b) { put<std::int16_t>(b, 13, 6); },
         [](const GAME_CONFIG& c) { EXPECT_EQ(c.auto_save_days, 30); }},
        {"auto save every 366 days", [](auto& b) { put<std::int16_t>(b, 13, 366); },
         [](const GAME_CONFIG& c) { EXPECT_EQ(c.auto_save_days, 30); }},
        {"save folder without terminator", [](auto& b) { std::memset(b.data() + 15, 'a', 260); },
         [](const GAME_CONFIG& c) { EXPECT_EQ(c.save_folder[0], '\0'); }},
        {"font index below -2", [](auto& b) { put<std::int32_t>(b, 275, -3); },
         [](const GAME_CONFIG& c) { EXPECT_EQ(c.font_index, font_index_futuristic); }},
        {"font name without terminator", [](auto& b) { std::memset(b.data() + 279, 'F', 256); },
         [](const GAME_CONFIG& c) {
             EXPECT_EQ(c.font_index, font_index_futuristic);
             EXPECT_EQ(std::string(c.font_name), "Futuristic");
         }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> damaged = sound;
        c.damage(damaged);
        // Written anew for each case, since reading the case before has deleted the file.
        write_bytes(path, damaged);
        GAME_CONFIG read(GAME_CONFIG::DEFAULTS_ONLY{});
        // One bad field is enough for the result 0, even where the other fields were taken.
        EXPECT_EQ(read.read_game_cfg(path.c_str()), 0);
        EXPECT_EQ(read.config_read_ok, 0);
        EXPECT_FALSE(std::filesystem::exists(path));
        c.check(read);
    }
    EXPECT_EQ(reports.boxes().size(), 0u);
}

// Separates a file that is damaged from one that is sound but names things this machine lacks. The
// second kind still reads with 1 and is kept on disk, and its other fields are taken.
TEST_F(GAME_CFG, fields_that_no_longer_fit_the_machine_are_not_damage)
{
    GAME_CONFIG good(GAME_CONFIG::DEFAULTS_ONLY{});
    make_unusual(good, folder.file("gone"));
    std::strcpy(good.font_name, "A font since removed");
    good.font_index = 0;
    good.language = LANGUAGE_GERMAN;  // not offered: no language file is loaded
    ASSERT_EQ(good.write_game_cfg(path.c_str()), 1);

    GAME_CONFIG read(GAME_CONFIG::DEFAULTS_ONLY{});
    // A text that is neither the default nor the one in the file, so the check below shows that
    // the reader left the field alone.
    std::strcpy(read.save_folder, "user folder");
    EXPECT_EQ(read.read_game_cfg(path.c_str()), 1);
    EXPECT_EQ(read.language, LANGUAGE_ENGLISH);      // the start-up language stays
    EXPECT_EQ(std::string(read.save_folder), "user folder");  // a folder that does not exist is not taken
    EXPECT_EQ(read.font_index, font_index_futuristic);        // chosen again: no allowed font for English
    EXPECT_EQ(std::string(read.font_name), "A font since removed");
    EXPECT_EQ(read.option_flags, 0x424AA554u);
    EXPECT_EQ(read.auto_save_days, 90);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(GAME_CFG, an_option_replaces_only_the_bits_of_its_own_group)
{
    GAME_CONFIG config(GAME_CONFIG::DEFAULTS_ONLY{});
    EXPECT_EQ(config.option_flags & 0xF000u, option::auto_save_never | option::save_compressed_yes);
    // Within the mask 0xF000 one bit moves and the other stays: the auto-save choice changes while
    // the compression choice is kept.
    EXPECT_EQ(config.set_option(option::auto_save_every_interval), 1);
    EXPECT_EQ(config.option_flags & 0xF000u, option::auto_save_every_interval | option::save_compressed_yes);
    EXPECT_EQ(config.set_option(option::print_to_both), 1);
    EXPECT_EQ(config.option_flags & 0x7000000u, option::print_to_both);

    const std::uint32_t before = config.option_flags;
    // 0 chooses nothing and 0x3 sets two bits of the database group at once; the other three are
    // single bits that are not options either. A refusal must leave the flags exactly as they
    // were.
    for (std::uint32_t bad : {0u, 0x8000000u, 0x10000000u, 0x80000000u, 0x3u}) {
        EXPECT_EQ(config.set_option(bad), 0) << bad;
        EXPECT_EQ(config.option_flags, before);
    }
    // One error for each of the five refused values.
    EXPECT_EQ(reports.error_count(), 5u);

    EXPECT_EQ(config.set_currency(25), 1);
    EXPECT_EQ(config.set_currency(26), 0);
    EXPECT_EQ(config.set_currency(-1), 0);
    EXPECT_EQ(config.currency, 25);
    EXPECT_EQ(config.set_auto_save_days(7), 1);
    EXPECT_EQ(config.set_auto_save_days(365), 1);
    EXPECT_EQ(config.set_auto_save_days(6), 0);
    EXPECT_EQ(config.set_auto_save_days(366), 0);
    EXPECT_EQ(config.auto_save_days, 365);
    // Four more refusals on top of the five: currencies 26 and -1, and intervals of 6 and 366
    // days. The accepted limits 25, 7 and 365 report nothing.
    EXPECT_EQ(reports.error_count(), 9u);
}

TEST_F(GAME_CFG, the_default_options_are_the_first_of_every_group_then_the_machines_own)
{
    GAME_CONFIG config(GAME_CONFIG::DEFAULTS_ONLY{});
    // Each group is a choice of one, so exactly one of its bits must be set; none or two would be
    // an invalid configuration.
    for (std::uint32_t group : option_groups)
        EXPECT_EQ(std::popcount(config.option_flags & group), 1) << std::hex << group;
    // The mask leaves out the database group in the low three bits and everything from bit 15 up.
    // What remains is 0x4000 + 0x1000 + 0x200 + 0x80 + 0x20 + 0x8 = 0x52A8.
    EXPECT_EQ(config.option_flags & 0x7FF8u, 0x52A8u);  // screen, backgrounds, sound, matches, saves
    EXPECT_TRUE(config.has_option(option::save_safely_yes));
    EXPECT_TRUE(config.has_option(option::wages_weekly));
    EXPECT_TRUE(config.has_option(option::print_to_file));
}

TEST_F(GAME_CFG, allowed_fonts_keep_ten_rows_and_only_their_languages_are_restricted)
{
    const std::string list = folder.file("allowed_fonts.txt");
    // Binary mode keeps the mixed line ends exactly as written, so the reader has to cope with
    // both kinds.
    std::ofstream out(list, std::ios::binary);
    // Only the first word after the comma is the font's name, and leading blanks and tabs are
    // skipped. The line without a number and the one without a font take up no row.
    out << "11, Gothic Regular\r\n"
           "no number here\n"
           "12,Batang extra words\n"
           "\t\t11,   Mincho\t\r\n"
           "13\n";
    for (int i = 0; i < 10; ++i) out << "2, Font" << i << "\n";
    // Closed before reading, as the text may still be in the stream's buffer and not yet in the
    // file.
    out.close();
    read_allowed_fonts(list.c_str(), allowed_fonts());
    const auto& rows = allowed_fonts();
    EXPECT_EQ(rows[0].language, 11);
    EXPECT_EQ(std::string(rows[0].font_name), "Gothic");
    EXPECT_EQ(std::string(rows[1].font_name), "Batang");
    EXPECT_EQ(std::string(rows[2].font_name), "Mincho");
    // Three good rows come first, so seven of the ten added fonts fit: Font0 in row 3 up to Font6
    // in row 9.
    EXPECT_EQ(std::string(rows[9].font_name), "Font6");  // ten rows: the rest are dropped
    EXPECT_EQ(is_font_allowed(LANGUAGE_JAPANESE, "Gothic"), 1);
    // Font names are compared with their capitals, unlike the file names in the selector.
    EXPECT_EQ(is_font_allowed(LANGUAGE_JAPANESE, "gothic"), 0);
    EXPECT_EQ(is_font_allowed(LANGUAGE_KOREAN, "Gothic"), 0);
    // A language with no row in the table may use any font; the list limits only the languages it
    // mentions.
    EXPECT_EQ(is_font_allowed(LANGUAGE_ENGLISH, "Anything"), 1);
    EXPECT_EQ(select_allowed_font(LANGUAGE_ENGLISH), font_index_futuristic);

    read_allowed_fonts(folder.file("missing.txt").c_str(), allowed_fonts());
    // A missing list empties the table instead of keeping the old rows; language -1 marks a free
    // row.
    EXPECT_EQ(allowed_fonts()[0].language, -1);
}

TEST_F(GAME_CFG, each_language_starts_with_its_own_currency)
{
    // Languages may share a currency, as French and Portuguese do with 7. All values lie within
    // the 0 to 25 that set_currency accepts, Korean being at the upper limit.
    const std::pair<LANGUAGE_ID, int> cases[] = {
        {LANGUAGE_ENGLISH, 0}, {LANGUAGE_ENGLISH_US, 24}, {LANGUAGE_FRENCH, 7}, {LANGUAGE_PORTUGUESE, 7},
        {LANGUAGE_DANISH, 6},  {LANGUAGE_NORWEGIAN, 16},  {LANGUAGE_SWEDISH, 21}, {LANGUAGE_JAPANESE, 15},
        {LANGUAGE_KOREAN, 25}, {LANGUAGE_POLISH, 0},
    };
    for (const auto& [language, currency] : cases) EXPECT_EQ(default_currency_for_language(language), currency) << language;
}

}  // namespace
