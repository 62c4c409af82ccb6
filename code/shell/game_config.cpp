/*
 * Holds the game's settings, brings up the systems they govern and keeps them in a small binary
 * file. A started configuration goes from defaults through language, fonts, stored file and
 * command line to window, sound and backgrounds, as later steps use what earlier ones chose.
 * Settings can also be edited in a working copy: its apply copies the fields into the live object,
 * whose own apply compares them with the running systems, changes what differs and writes the
 * file. The sound, the allowed fonts and the live pointer are shared through config_state.
 */
#include "code/shell/game_config.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/graphics.h"
#include "base/display/message_box.h"
#include "base/display/printing.h"
#include "base/display/screen_manager.h"
#include "base/display/sound.h"
#include "base/fonts/outline_fonts.h"
#include "base/os.h"
#include "base/report.h"
#include "base/system_queries.h"
#include "code/database/names/name_files.h"
#include "code/database/records/database_tables.h"
#include "platform/little_endian.h"
#include "code/manager/password_hash.h"
#include "code/services/backgrounds.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"
#include "code/shell/startup.h"

namespace {

constexpr int screen_width_pixels = 800;
constexpr int screen_height_pixels = 600;
// Must not be below the highest number default_currency_for_language returns, 25 for Korean, or
// read_game_cfg would take such a stored currency for damage.
constexpr int highest_currency = 25;
constexpr int fewest_auto_save_days = 7;
constexpr int most_auto_save_days = 365;
constexpr std::int16_t default_auto_save_days = 30;
constexpr std::uint32_t bits_of_no_group = 0x8000000 | 0x10000000 | 0x80000000;
constexpr const char* sound_failure_text =
    "Unable to initialise the sound - no audio device could be opened; please check the sound server "
    "(PulseAudio, PipeWire or ALSA), or start the game with -nosound";

// What the live configuration owns besides its fields: the allowed fonts and the sound.
struct CONFIG_STATE {
    // Not owned; the destructor of the object it points to sets it back to null.
    GAME_CONFIG* live = nullptr;
    std::array<ALLOWED_FONT, allowed_font_rows> allowed{};
    std::unique_ptr<SOUND> sound;
};
CONFIG_STATE config_state;

template <std::size_t N>
void copy_text(char (&destination)[N], const char* source)
{
    // Cuts at N - 1 characters and zeroes the rest. The zeros matter because game_cfg_bytes writes
    // these arrays whole, and old text behind the terminator would otherwise reach the file.
    const std::size_t n = source ? strnlen(source, N - 1) : 0;
    std::memcpy(destination, source, n);
    std::memset(destination + n, 0, N - n);
}

void font_name_of(std::int32_t index, char* buffer, int length)
{
    outline_fonts().get_font_name(static_cast<int>(index), buffer, length);
}

bool start_sound()
{
    if (config_state.sound) return true;
    config_state.sound = std::make_unique<SOUND>();
    if (config_state.sound->ok()) {
        screen_manager().set_sound_player(config_state.sound.get());
        return true;
    }
    config_state.sound.reset();
    message_box("Error", sound_failure_text);
    return false;
}

void stop_sound()
{
    if (!config_state.sound) return;
    // The screen manager lets go of the player before its buffers are freed, so it is not left
    // with a dangling pointer.
    screen_manager().set_sound_player(nullptr);
    config_state.sound->free_buffers();
    config_state.sound->release();
    config_state.sound.reset();
}

char* window_title()
{
    static char title[64];
    format_message(title, product_title);
    return title;
}

// A machine-dependent default: the bit of the group that the machine asks for.
std::uint32_t database_default()
{
    // With a grade other than 2, 62 MB still gives the minimum database and 63 MB the normal one.
    return get_processor_grade() == 2 || get_physical_memory_mb() < 63 ? option::database_minimum
                                                                       : option::database_normal;
}

}  // namespace

std::uint32_t option_group_of(std::uint32_t bit)
{
    if (std::popcount(bit) != 1) return 0;
    for (std::uint32_t group : option_groups)
        if (group & bit) return group;
    return 0;
}

GAME_CONFIG* game_config() { return config_state.live; }
void set_game_config(GAME_CONFIG* config) { config_state.live = config; }
std::array<ALLOWED_FONT, allowed_font_rows>& allowed_fonts() { return config_state.allowed; }

const char* game_cfg_path() { return get_data_path("ZEV_PREFS", "game.cfg"); }

bool language_offered(LANGUAGE_ID language)
{
    if (get_language() == LANGUAGE_NONE) return language == LANGUAGE_ENGLISH;
    return is_language_available(language) != 0;
}

void read_allowed_fonts(const char* path, std::array<ALLOWED_FONT, allowed_font_rows>& table)
{
    table.fill(ALLOWED_FONT{});
    std::FILE* file = path ? open_file(path, "rb") : nullptr;
    if (!file) return;
    int rows = 0;
    char line[100];
    while (rows < allowed_font_rows && std::fgets(line, sizeof line, file)) {
        std::size_t length = std::strlen(line);
        if (length == sizeof line - 1 && line[length - 1] != '\n') {
            // Only the first 99 characters of a line count; the rest of it is skipped.
            int c;
            while ((c = std::fgetc(file)) != EOF && c != '\n') {
            }
        }
        std::size_t start = 0;
        while (start < length && static_cast<unsigned char>(line[start]) < 32) ++start;
        while (length > start && static_cast<unsigned char>(line[length - 1]) < 32) --length;
        line[length] = '\0';
        int language = 0;
        char name[100] = {};
        // A line such as "3, Roman" gives language 3 and the font Roman. The name ends at the
        // first blank, and a line that does not fit the form uses up no row.
        if (std::sscanf(line + start, "%d, %99s", &language, name) != 2) continue;
        table[static_cast<std::size_t>(rows)].language = language;
        copy_text(table[static_cast<std::size_t>(rows)].font_name, name);
        ++rows;
    }
    std::fclose(file);
}

int is_font_allowed(LANGUAGE_ID language, const char* font_name)
{
    // The table restricts a language only once it has a row for it. A language without rows, and
    // -1, may use whatever font is set.
    bool has_row = false;
    for (const ALLOWED_FONT& row : config_state.allowed) {
        if (row.language != language || language == -1) continue;
        has_row = true;
        if (font_name && std::strcmp(row.font_name, font_name) == 0) return 1;
    }
    return has_row ? 0 : 1;
}

std::int32_t select_allowed_font(LANGUAGE_ID language)
{
    const bool has_row = std::any_of(config_state.allowed.begin(), config_state.allowed.end(),
                                     [&](const ALLOWED_FONT& row) { return row.language == language && language != -1; });
    if (!has_row) return font_index_futuristic;
    // Looks through the first 20 installed fonts; their order decides, not the order of the file.
    // The fallback is returned even if the language's rows do not name it.
    const int count = std::min(outline_fonts().get_font_count(), 20);
    for (int i = 0; i < count; ++i) {
        char name[100];
        font_name_of(i, name, sizeof name);
        for (const ALLOWED_FONT& row : config_state.allowed)
            if (row.language == language && std::strcmp(row.font_name, name) == 0) return i;
    }
    return font_index_futuristic;
}

std::int8_t default_currency_for_language(LANGUAGE_ID language)
{
    switch (language) {
    case LANGUAGE_ENGLISH_US: return 24;
    case LANGUAGE_FRENCH:
    case LANGUAGE_GERMAN:
    case LANGUAGE_ITALIAN:
    case LANGUAGE_SPANISH:
    case LANGUAGE_DUTCH:
    case LANGUAGE_PORTUGUESE: return 7;
    case LANGUAGE_DANISH: return 6;
    case LANGUAGE_NORWEGIAN: return 16;
    case LANGUAGE_SWEDISH: return 21;
    case LANGUAGE_JAPANESE: return 15;
    case LANGUAGE_KOREAN: return 25;
    default: return 0;
    }
}

GAME_CONFIG::GAME_CONFIG(DEFAULTS_ONLY)
{
    set_defaults();
    font_name_of(font_index, font_name, static_cast<int>(sizeof font_name));
}

// Makes a working copy; setters change its fields and apply carries them to live. With a null
// pointer there is nothing to copy, and apply treats the object itself as the live one.
GAME_CONFIG::GAME_CONFIG(GAME_CONFIG* live) : live_config(live)
{
    if (!live) return;
    option_flags = live->option_flags;
    language = live->language;
    currency = live->currency;
    auto_save_days = live->auto_save_days;
    copy_text(save_folder, live->save_folder);
    copy_text(auto_save_name, live->auto_save_name);
    config_read_ok = live->config_read_ok;
    font_index = live->font_index;
    copy_text(font_name, live->font_name);
    std::memcpy(master_password, live->master_password, sizeof master_password);
}

GAME_CONFIG::GAME_CONFIG() { start_up(); }

GAME_CONFIG::~GAME_CONFIG()
{
    // Stands before the started_ test, so an object made live by set_game_config is cleared as
    // well.
    if (config_state.live == this) config_state.live = nullptr;
    if (!started_) return;
    // Takes the systems down in the reverse of start_up's order: backgrounds, sound, graphics,
    // language.
    service<BACKGROUND_SERVICES>().stop_background_system();
    stop_sound();
    close_graphics();
    free_language();
}

void GAME_CONFIG::start_up()
{
    started_ = true;
    // Set before the other steps, so that code run during the start already finds this object
    // through game_config().
    config_state.live = this;
    set_defaults();

    const std::string language_path = get_data_path("ZEV_DATA", "language.ldb");
    if (file_exists(language_path.c_str())) {
        if (!setup_language(language_path.c_str())) {
            debug_text("GAME_CONFIG() : setup_language( \"%s\" ) Failed - %s", language_path.c_str(), get_language_error());
            REPORT_ERROR();
            end_game(-1);
        }
        language = get_language();
    } else {
        // A data folder without a language file (a build without the default world): the program's own
        // English texts need none.
        debug_text("GAME_CONFIG() : no language file at \"%s\" - the texts stay English", language_path.c_str());
        language = LANGUAGE_ENGLISH;
    }
    set_default_currency();

    read_allowed_fonts("allowed_fonts.txt", config_state.allowed);
    set_font(select_allowed_font(language));

    auto_save_days = default_auto_save_days;
    if (!get_user_folder("", save_folder)) save_folder[0] = '\0';
    auto_save_name[0] = '\0';
    config_read_ok = 0;
    // Read after the defaults are in place, so that a missing file, or a field that fails its
    // check, leaves a usable value.
    read_game_cfg(game_cfg_path());

    // The command line comes after the file and so wins over the stored options.
    if (command_line_has("-windowed")) set_option(option::windowed);
    if (command_line_has("-nosound")) set_option(option::sound_off);
    if (command_line_has("-defaultfont")) font_index = font_index_futuristic;

    const int full_screen = has_option(option::full_screen) ? 1 : 0;
    if (!set_graphics_mode(screen_width_pixels, screen_height_pixels, graphics_flag_back_buffer, font_index,
                           full_screen, window_title())) {
        // The window opened but the fonts did not load: the game cannot show a word, a failed start.
        if (graphics_ready()) end_game(-1);
        end_game(0);
    }

    // A sound device that fails is no reason to stop: the option is switched to off, with the bits
    // of 0x180 cleared first so that on and off do not stand together.
    if (has_option(option::sound_on) && !start_sound()) option_flags = (option_flags & ~0x180u) | option::sound_off;

    const BACKGROUND_SERVICES& backgrounds = service<BACKGROUND_SERVICES>();
    backgrounds.setup_background_system();
    backgrounds.enable_background_pictures(has_option(option::backgrounds_on) ? 1 : 0);
}

int GAME_CONFIG::set_defaults()
{
    // Fills the flags completely, so it must come before the choices that depend on the machine.
    // Grade 1 with 128 MB ends with the normal database, flashing text off and background matches
    // normal.
    option_flags = option::first_of_every_group;
    set_option(database_default());
    set_option(get_processor_grade() == 0 ? option::flashing_text_on : option::flashing_text_off);
    set_option(get_processor_grade() == 2 ? option::background_matches_off : option::background_matches_normal);
    set_option(has_local_printer() ? option::print_to_printer : option::print_to_file);
    return 1;
}

int GAME_CONFIG::set_option(std::uint32_t bit)
{
    const std::uint32_t group = option_group_of(bit);
    if (!group) {
        REPORT_ERROR();
        return 0;
    }
    // Clearing the group first keeps one choice per group. With a group of 0x180 and the bit
    // 0x100, flags of 0xC1 become 0x141.
    option_flags = (option_flags & ~group) | bit;
    // The sound object is shared, so this acts at once, even when called on a working copy.
    // Failure to open the device turns the option to off but still returns 1.
    if (bit == option::sound_on && !config_state.sound) {
        if (start_sound()) {
            config_state.sound->play(2, get_data_path("ZEV_SOUNDS", "intro2.wav"), 0);
        } else {
            option_flags = (option_flags & ~group) | option::sound_off;
        }
    } else if (bit == option::sound_off) {
        stop_sound();
    }
    return 1;
}

int GAME_CONFIG::set_language(LANGUAGE_ID new_language)
{
    if (!language_offered(new_language)) return 0;
    language = new_language;
    // A currency chosen earlier is lost here; the new language's default replaces it.
    set_default_currency();
    if (!is_font_allowed(language, font_name)) {
        set_font(select_allowed_font(language));
        if (graphics_ready()) load_fonts(font_index);
    }
    if (get_language() != LANGUAGE_NONE) load_language(language, 1);
    screen_manager().redraw(1, 0);
    return 1;
}

void GAME_CONFIG::set_default_currency() { currency = default_currency_for_language(language); }

int GAME_CONFIG::set_currency(int new_currency)
{
    if (new_currency < 0 || new_currency > highest_currency) {
        REPORT_ERROR();
        return 0;
    }
    currency = static_cast<std::int8_t>(new_currency);
    return 1;
}

int GAME_CONFIG::set_auto_save_days(int days)
{
    // Tested as int, because 65566 would turn into a valid 30 as a 16-bit number.
    if (days < fewest_auto_save_days || days > most_auto_save_days) {
        REPORT_ERROR();
        return 0;
    }
    auto_save_days = static_cast<std::int16_t>(days);
    return 1;
}

// Index and name must change together: read_game_cfg compares the stored name with the font now at
// the index.
void GAME_CONFIG::set_font(std::int32_t index)
{
    font_index = index;
    font_name_of(index, font_name, static_cast<int>(sizeof font_name));
}

void GAME_CONFIG::apply()
{
    // A working copy hands its fields over and leaves the rest to the live object. The recursion
    // ends there, at the object whose live_config is null.
    if (live_config) {
        GAME_CONFIG& live = *live_config;
        live.option_flags = option_flags;
        live.language = language;
        live.currency = currency;
        live.auto_save_days = auto_save_days;
        copy_text(live.save_folder, save_folder);
        copy_text(live.auto_save_name, auto_save_name);
        live.config_read_ok = config_read_ok;
        live.font_index = font_index;
        copy_text(live.font_name, font_name);
        std::memcpy(live.master_password, master_password, sizeof master_password);
        live.apply();
        return;
    }
    SCREEN_MANAGER& screens = screen_manager();
    if (get_language() != LANGUAGE_NONE && language != get_language() && language_offered(language)) {
        load_language(language, 1);
        screens.redraw(1, 0);
    }
    DATABASE_TABLES& tables = database_tables();
    // The database keeps its own language, so its names are reloaded even when the program's texts
    // were already switched by set_language.
    if (tables.staff.count > 0 && language != tables.database_language) {
        reload_database_names_for_language(language, 0);
        screens.redraw(1, 0);
    }
    const CURRENCY_SERVICES& money = service<CURRENCY_SERVICES>();
    if (currency != money.shown_currency()) money.set_currency(currency);

    if (graphics_ready() &&
        (font_index != font_choice() || (has_option(option::full_screen) && !is_full_screen()) ||
         (has_option(option::windowed) && is_full_screen()))) {
        if (!set_graphics_mode(screen_width_pixels, screen_height_pixels, graphics_flag_back_buffer, font_index,
                               has_option(option::full_screen) ? 1 : 0, window_title())) {
            // The mode asked for failed, so the other of window and full screen is tried once.
            // What works stays in the options and is saved below; a second failure ends the game.
            set_option(has_option(option::full_screen) ? option::windowed : option::full_screen);
            if (!set_graphics_mode(screen_width_pixels, screen_height_pixels, graphics_flag_back_buffer, font_index,
                                   has_option(option::full_screen) ? 1 : 0, window_title())) {
                REPORT_ERROR();
                end_game(-1);
            }
        }
    }
    if (has_option(option::sound_on) && !config_state.sound) {
        if (!start_sound()) option_flags = (option_flags & ~0x180u) | option::sound_off;
    } else if (has_option(option::sound_off) && config_state.sound) {
        stop_sound();
    }
    const BACKGROUND_SERVICES& backgrounds = service<BACKGROUND_SERVICES>();
    if (has_option(option::backgrounds_on) && !backgrounds.background_pictures_enabled())
        backgrounds.enable_background_pictures(1);
    else if (has_option(option::backgrounds_off) && backgrounds.background_pictures_enabled())
        backgrounds.enable_background_pictures(0);

    // Written last, so the file holds what took effect, including a changed screen mode or sound
    // switched off.
    if (write_game_cfg(game_cfg_path())) config_read_ok = 1;
}

std::array<std::uint8_t, game_cfg_size> GAME_CONFIG::game_cfg_bytes() const
{
    std::array<std::uint8_t, game_cfg_size> bytes{};
    std::uint8_t* p = bytes.data();
    // The fields are packed without gaps: 4, 4, 4, 1 and 2 bytes put the folder at 15, its 260
    // bytes put the font index at 275, and the name follows at 279. read_game_cfg uses the same
    // offsets, so both must change together.
    store_le<std::uint32_t>(p, game_cfg_magic);
    store_le<std::uint32_t>(p + 4, option_flags);
    store_le<std::int32_t>(p + 8, language);
    store_le<std::int8_t>(p + 12, currency);
    store_le<std::int16_t>(p + 13, auto_save_days);
    std::memcpy(p + 15, save_folder, save_folder_size);
    store_le<std::int32_t>(p + 275, font_index);
    std::memcpy(p + 279, font_name, config_font_name_size);
    return bytes;
}

int GAME_CONFIG::set_master_password(char* typed, std::size_t size)
{
    // Copied with a length limit, so an unterminated buffer is not overrun; the copy is needed
    // because the typed text is cleared next, whether or not the hashing succeeds.
    const std::string text = typed ? std::string(typed, strnlen(typed, size)) : std::string();
    clear_password_text(typed, size);
    const bool made = hash_password(text.c_str(), master_password);
    return made ? 1 : 0;
}

bool GAME_CONFIG::is_master_password(const char* typed) const
{
    // An empty hash means that no master password is set, and then nothing matches, not even an
    // empty text.
    return master_password[0] != '\0' && password_matches(master_password, typed);
}

int GAME_CONFIG::write_game_cfg(const char* path) const
{
    const std::array<std::uint8_t, game_cfg_size> base = game_cfg_bytes();
    std::vector<std::uint8_t> bytes(base.begin(), base.end());
    // The hash is appended only when set, so the file has one of two sizes, and read_game_cfg
    // tells by the size whether a password follows.
    if (master_password[0] != '\0') bytes.insert(bytes.end(), master_password, master_password + master_password_size);
    if (!path || !*path || !write_file_safely(path, bytes.data(), bytes.size())) {
        debug_text("GAME_CONFIG::apply() : unable to write \"%s\"", path ? path : "");
        REPORT_ERROR();
        return 0;
    }
    return 1;
}

int GAME_CONFIG::read_game_cfg(const char* path)
{
    std::vector<std::uint8_t> bytes;
    if (std::FILE* file = path ? open_file(path, "rb") : nullptr) {
        // One byte more than the longest valid file, so that a longer one shows by its size and is
        // not mistaken for a whole file.
        std::uint8_t buffer[game_cfg_size_with_master + 1];
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        bytes.assign(buffer, buffer + n);
        std::fclose(file);
    } else {
        return 0;
    }
    // Here sound means undamaged, not audio. The size is tested first, which keeps the magic
    // number from being read out of too short a buffer.
    bool sound = (bytes.size() == game_cfg_size || bytes.size() == game_cfg_size_with_master) &&
                 load_le<std::uint32_t>(bytes.data()) == game_cfg_magic;
    if (sound && bytes.size() == game_cfg_size_with_master) {
        // The master password's tail: a hash made by this game, or the file is damaged.
        char stored[master_password_size];
        std::memcpy(stored, bytes.data() + game_cfg_size, sizeof stored);
        if (is_password_hash(stored)) std::memcpy(master_password, stored, sizeof stored);
        else sound = false;
    }
    // A fault found below marks the file as damaged, but the fields that pass their checks are
    // still taken.
    if (sound) {
        const std::uint8_t* p = bytes.data();
        // Options: each group must hold exactly one bit; a group that does not keeps its default.
        const std::uint32_t flags = load_le<std::uint32_t>(p + 4);
        if (flags & bits_of_no_group) sound = false;
        for (std::uint32_t group : option_groups) {
            if (std::popcount(flags & group) == 1) option_flags = (option_flags & ~group) | (flags & group);
            else sound = false;
        }
        const LANGUAGE_ID stored_language = load_le<std::int32_t>(p + 8);
        // A language that is not offered is no damage; the present one stays. The language comes
        // before currency and font, since it sets the default currency and limits the font choice.
        if (language_offered(stored_language)) {
            if (stored_language != language && get_language() != LANGUAGE_NONE) load_language(stored_language, 0);
            language = stored_language;
            if (database_tables().staff.count > 0) reload_database_names_for_language(language, 0);
            set_default_currency();
        }
        const std::int8_t stored_currency = load_le<std::int8_t>(p + 12);
        if (stored_currency >= 0 && stored_currency <= highest_currency) {
            currency = stored_currency;
            service<CURRENCY_SERVICES>().set_currency(currency);
        } else {
            sound = false;
        }
        const std::int16_t days = load_le<std::int16_t>(p + 13);
        if (days >= fewest_auto_save_days && days <= most_auto_save_days) auto_save_days = days;
        else sound = false;
        // No terminator within the field means damage; a folder that is empty or no longer exists
        // merely leaves the present one.
        const char* folder = reinterpret_cast<const char*>(p + 15);
        if (strnlen(folder, save_folder_size) == save_folder_size) sound = false;
        else if (*folder && folder_exists(folder)) copy_text(save_folder, folder);
        const std::int32_t index = load_le<std::int32_t>(p + 275);
        const char* name = reinterpret_cast<const char*>(p + 279);
        if (index < font_index_futuristic || strnlen(name, config_font_name_size) == config_font_name_size) {
            sound = false;
        } else {
            font_index = index;
            copy_text(font_name, name);
            char installed[config_font_name_size];
            font_name_of(index, installed, static_cast<int>(sizeof installed));
            // The fonts installed may have changed: the stored name stays, the index is chosen again.
            if (std::strcmp(installed, font_name) != 0) font_index = select_allowed_font(language);
        }
    }
    if (sound) {
        config_read_ok = 1;
        return 1;
    }
    debug_text("GAME_CONFIG() : \"%s\" is damaged - it is deleted", path);
    std::remove(native_path(path).c_str());
    return 0;
}
