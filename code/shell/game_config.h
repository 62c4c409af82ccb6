// The game configuration: the options of the installation and of the running game (one word of option
// bits in groups), the language, the display currency, the auto-save interval, the save folder and the
// font; the allowed-fonts table read from allowed_fonts.txt; and the preferences file game.cfg.
//
// One live object exists from init_game to shutdown_game. Its start-up constructor also starts the
// language, the fonts, the window, the sound and the background pictures. The settings screen works on an
// edited copy and hands it to apply, which copies it into the live object, makes the changes take effect
// and writes game.cfg.
//
// game.cfg (folder key ZEV_PREFS), 535 bytes little-endian: magic 0x1553117C, option flags (4), language
// (4), currency (1), auto-save days (2), save folder (260), font index (4), font name (256). Every field is
// checked when it is read: a group of options without exactly one bit, a value out of range, a text
// without its terminator or a save folder that does not exist keeps the default, and the file is then
// deleted so that the next apply writes a sound one.
//
// A master password that resumes any manager may follow as a 50-byte tail (585 bytes in all): a salted
// hash, written only while one is set. A 535-byte file has none, which switches the master password off.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/langlib.h"

inline constexpr std::uint32_t game_cfg_magic = 0x1553117C;
inline constexpr std::size_t game_cfg_size = 535;
inline constexpr std::size_t master_password_size = 50;
inline constexpr std::size_t game_cfg_size_with_master = game_cfg_size + master_password_size;
inline constexpr std::size_t save_folder_size = 260;
inline constexpr std::size_t auto_save_name_size = 256;
inline constexpr std::size_t config_font_name_size = 256;

// The option bits; set_option is given one of them and clears the others of its group.
namespace option {
inline constexpr std::uint32_t database_normal = 0x1;
inline constexpr std::uint32_t database_minimum = 0x2;
inline constexpr std::uint32_t database_maximum = 0x4;
inline constexpr std::uint32_t full_screen = 0x8;
inline constexpr std::uint32_t windowed = 0x10;
inline constexpr std::uint32_t backgrounds_on = 0x20;
inline constexpr std::uint32_t backgrounds_off = 0x40;
inline constexpr std::uint32_t sound_on = 0x80;
inline constexpr std::uint32_t sound_off = 0x100;
inline constexpr std::uint32_t matches_stored_10000 = 0x200;
inline constexpr std::uint32_t matches_stored_5000 = 0x400;
inline constexpr std::uint32_t matches_stored_20000 = 0x800;
inline constexpr std::uint32_t auto_save_never = 0x1000;
inline constexpr std::uint32_t auto_save_every_interval = 0x2000;
inline constexpr std::uint32_t save_compressed_yes = 0x4000;
inline constexpr std::uint32_t save_compressed_no = 0x8000;
inline constexpr std::uint32_t flashing_text_off = 0x10000;
inline constexpr std::uint32_t flashing_text_on = 0x20000;
inline constexpr std::uint32_t background_matches_normal = 0x40000;
inline constexpr std::uint32_t background_matches_off = 0x80000;
inline constexpr std::uint32_t background_matches_high = 0x100000;
inline constexpr std::uint32_t wages_weekly = 0x200000;
inline constexpr std::uint32_t wages_monthly = 0x400000;
inline constexpr std::uint32_t wages_yearly = 0x800000;
inline constexpr std::uint32_t print_to_printer = 0x1000000;
inline constexpr std::uint32_t print_to_file = 0x2000000;
inline constexpr std::uint32_t print_to_both = 0x4000000;
inline constexpr std::uint32_t save_safely_yes = 0x20000000;
inline constexpr std::uint32_t save_safely_no = 0x40000000;
// The first value of every group.
inline constexpr std::uint32_t first_of_every_group = 0x212552A9;
}  // namespace option

// The twelve groups, each the mask of its bits.
inline constexpr std::array<std::uint32_t, 12> option_groups = {
    0x7, 0x18, 0x60, 0x180, 0xE00, 0x3000, 0xC000, 0x30000, 0x1C0000, 0xE00000, 0x7000000, 0x60000000};
// The group mask of a bit; 0 for a bit of no group (or a value that is not one bit).
std::uint32_t option_group_of(std::uint32_t bit);

// Font index values besides the outline fonts of the FONTS folder (0 and up).
inline constexpr std::int32_t font_index_traditional = -1;  // bitmap fonts for all text
inline constexpr std::int32_t font_index_futuristic = -2;   // the built-in outline faces

// One row of the allowed-fonts table; language -1 is an empty row.
struct ALLOWED_FONT {
    LANGUAGE_ID language = -1;
    char font_name[100] = {};
};
inline constexpr int allowed_font_rows = 10;

// Reads allowed_fonts.txt into the table (every row emptied first); a missing file leaves it empty.
void read_allowed_fonts(const char* path, std::array<ALLOWED_FONT, allowed_font_rows>& table);
// 1 when the table has no row for the language, else whether one of its rows names exactly the font.
int is_font_allowed(LANGUAGE_ID language, const char* font_name);
// The first outline font (at most 20 looked at) whose name a row of the language names; -2 when the
// language has no row, there are no outline fonts or none matches.
std::int32_t select_allowed_font(LANGUAGE_ID language);
// The allowed-fonts table of the live configuration.
std::array<ALLOWED_FONT, allowed_font_rows>& allowed_fonts();

// The display currency a language starts with.
std::int8_t default_currency_for_language(LANGUAGE_ID language);

class GAME_CONFIG {
public:
    // The live object: defaults, then the language, the allowed fonts, game.cfg, the switches of the
    // command line, the window, the sound and the background pictures. A failure the game cannot start
    // without ends the process (language -1, fonts -1, screen mode 0).
    GAME_CONFIG();
    // An edited copy of the live object: every field copied, the texts cut to their buffers.
    explicit GAME_CONFIG(GAME_CONFIG* live);
    // A configuration with the defaults and nothing started (the preferences screen's tests, tools).
    struct DEFAULTS_ONLY {};
    explicit GAME_CONFIG(DEFAULTS_ONLY);
    // The live object stops the background pictures and the sound, closes the graphics and frees the
    // language; an edited copy does nothing.
    ~GAME_CONFIG();
    GAME_CONFIG(const GAME_CONFIG&) = delete;
    GAME_CONFIG& operator=(const GAME_CONFIG&) = delete;

    GAME_CONFIG* live_config = nullptr;  // null in the live object
    std::uint32_t option_flags = option::first_of_every_group;
    LANGUAGE_ID language = LANGUAGE_ENGLISH;
    std::int8_t currency = 0;
    std::int16_t auto_save_days = 30;
    char save_folder[save_folder_size] = {};
    char auto_save_name[auto_save_name_size] = {};
    std::int32_t config_read_ok = 0;
    std::int32_t font_index = font_index_futuristic;
    char font_name[config_font_name_size] = {};
    char master_password[master_password_size] = {};  // a salted hash; empty: no master password

    bool has_option(std::uint32_t bit) const { return (option_flags & bit) != 0; }
    // The first value of every group, then the machine's own defaults. Returns 1.
    int set_defaults();
    // Sets the bit and clears the rest of its group; sound on and off take effect at once. 0 (and an
    // error report) for a bit of no group.
    int set_option(std::uint32_t bit);
    // 0 when the language file does not offer the language.
    int set_language(LANGUAGE_ID new_language);
    void set_default_currency();
    int set_currency(int new_currency);
    int set_auto_save_days(int days);
    std::int32_t get_font() const { return font_index; }
    void set_font(std::int32_t index);
    // Sets the master password from the typed text (kept only as a salted hash; "" switches it off) and
    // clears the text. 1, or 0 when the hash cannot be made (the master password is then off).
    int set_master_password(char* typed, std::size_t size);
    // Whether the typed text is the master password (never while none is set).
    bool is_master_password(const char* typed) const;
    // Copies an edited copy into the live object and makes the live object's settings take effect, then
    // writes game.cfg.
    void apply();

    // Reads game.cfg field by field into this object (the language taking effect when it is offered).
    // 1 when the whole file was sound; else the file is deleted and 0 (the sound fields stay taken).
    int read_game_cfg(const char* path);
    // game.cfg's 535 bytes for this object.
    std::array<std::uint8_t, game_cfg_size> game_cfg_bytes() const;
    // Writes game.cfg safely; 1, or 0 after an error report.
    int write_game_cfg(const char* path) const;

private:
    void start_up();
    bool started_ = false;  // the live object that started the services
};

// The live configuration; null before init_game and after shutdown_game.
GAME_CONFIG* game_config();
void set_game_config(GAME_CONFIG* config);
// The path of game.cfg in the preferences folder.
const char* game_cfg_path();
// Whether a language can be loaded: offered by the language file, or English when there is none.
bool language_offered(LANGUAGE_ID language);
