/*
 * Turns a text setup file into a new game, either left running with a human manager seated or
 * saved as a quick start file. Lines are applied in file order: the first league key loads the
 * database, and league keys then mark nations through selection_flags and the counters in the game
 * session. Once the file is read, the game is created only if a foreground nation is the default
 * one. The batch routine at the end walks the patterns in quick_start.cfg and builds the quick
 * start files that do not exist yet.
 */
#include "code/shell/auto_setup.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/langlib.h"
#include "base/os.h"
#include "base/random.h"
#include "base/report.h"
#include "base/utils.h"
#include "base/zip_file.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/names/name_files.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_tables.h"
#include "code/manager/human_manager.h"
#include "code/match/match_settings.h"
#include "code/shell/comp_creators.h"
#include "code/shell/day_road.h"
#include "code/shell/game_config.h"
#include "code/shell/game_members.h"
#include "code/shell/game_objects.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/human_setup.h"
#include "code/shell/new_game.h"
#include "code/shell/saved_game.h"

namespace {

// The position in this table is the LANGUAGE_ID that language_for_setup_value() returns, so ENG_UK
// is 0 and DEU is 3. Inserting or reordering entries would change which language a setup file
// selects.
constexpr const char* language_codes[] = {"ENG_UK", "ENG_US", "FRA", "DEU", "ITA", "ESP", "DAN",
                                          "NED", "NOR", "POR", "SVE", "JAP", "KOR", "POL",
                                          "RUS", "CHI_SIM", "CHI_TRA", "POR_BRA", "ESP_MEX"};

// The line is upper-cased as it is compared but the key is not, so keys must be passed in
// capitals. "database=" in a file matches "DATABASE=", while a line that ends before the key does
// is no match.
bool starts_with_key(const char* line, const char* key)
{
    const std::size_t n = std::strlen(key);
    for (std::size_t i = 0; i < n; ++i) {
        if (!line[i]) return false;
        if (std::toupper(static_cast<unsigned char>(line[i])) != key[i]) return false;
    }
    return true;
}

// The nation's code: its abbreviation, terminated.
std::string nation_code(const NATION& nation)
{
    // The extra zeroed byte ends the string even when the abbreviation fills its whole field with
    // no terminator.
    char code[sizeof nation.abbreviation + 1] = {};
    std::memcpy(code, nation.abbreviation, sizeof nation.abbreviation);
    return code;
}

// A code found as a whole code: its neighbours in the value are no letters, digits or '_'.
bool holds_code(const char* value, const std::string& code)
{
    // strstr finds an empty string everywhere, so a nation without an abbreviation has to be
    // refused here.
    if (code.empty()) return false;
    // A hit inside a longer word does not end the search; it resumes one character further on. In
    // "POR_BRA,POR" the code POR is refused at the start, because '_' follows it, and accepted at
    // the end.
    for (const char* at = std::strstr(value, code.c_str()); at; at = std::strstr(at + 1, code.c_str())) {
        const auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        const bool before = at == value || !part(at[-1]);
        const bool after = !part(at[code.size()]);
        if (before && after) return true;
    }
    return false;
}

// The key nations (with a nation and a creator) that the value names, in table order.
template <class F>
void for_named_key_nations(const char* value, F&& act)
{
    // act runs at most once per table entry, however often the value repeats a code. A nation
    // qualifies by its own code or through nation_in_region_list().
    for (int i = first_nation_entry; i < key_nation_total; ++i) {
        const KEY_NATION& entry = get_key_nation(i);
        if (!entry.nation || !entry.create_comps) continue;
        // The entry supplies just the id; the record that gets marked is looked up in the loaded
        // tables.
        NATION* nation = database_tables().nations.get(entry.nation->id);
        if (!nation) continue;
        if (holds_code(value, nation_code(*nation)) || nation_in_region_list(nation, value)) act(*nation);
    }
}

// The database and the playable-nation table, made ready for the league keys once.
bool prepare_database()
{
    // A loaded database returns at once, which keeps the nations marked by an earlier league key.
    // Running the resets below for a second key would wipe the first one's selection.
    if (database_tables().nations.count > 0) return true;
    if (!load_database_from_folder(data_folder().c_str())) {
        debug_text("read_auto_setup_file() : unable to load the database");
        REPORT_ERROR();
        return false;
    }
    if (GAME_CONFIG* config = game_config()) config->apply();
    for (NATION& nation : database_tables().nations.counted()) nation.selection_flags = 0;
    GAME_SESSION& session = game_session();
    session.leagues_selected = session.foreground_leagues_selected = 0;
    // -1 means no default nation; apply_foreground() fills it in when it is negative.
    session.default_nation = -1;
    game_state().today = database_start_date();
    if (!setup_key_nations(&key_nation_creators())) {
        REPORT_ERROR();
        return false;
    }
    return true;
}

// Bit 4 of selection_flags, which newly marked nations get unless the minimum database option is
// set. It is read when a league key is applied, so a DATABASE= line has to stand above the league
// keys to affect it.
std::uint8_t extra_bit()
{
    const GAME_CONFIG* config = game_config();
    return config && config->has_option(option::database_minimum) ? 0 : 4;
}

// The league keys; a nation named by both keys takes the place of the later one.
void apply_foreground(const char* value)
{
    // In selection_flags, bit 1 is background and bit 2 is foreground, and a marked nation has one
    // of them. An unmarked nation becomes 2 + 4 = 6 and raises both counters. A background nation
    // at 5 becomes 6 and raises the foreground counter alone, since it is already in the total.
    // One that is already foreground is left as it is, so repeating the key counts nothing twice.
    GAME_SESSION& session = game_session();
    const std::uint8_t e = extra_bit();
    for_named_key_nations(value, [&](NATION& nation) {
        if (nation.selection_flags == 0) {
            nation.selection_flags = static_cast<std::uint8_t>(2 + e);
            ++session.leagues_selected;
            ++session.foreground_leagues_selected;
        } else if (nation.selection_flags & 1) {
            nation.selection_flags = static_cast<std::uint8_t>(2 | (nation.selection_flags & 4));
            ++session.foreground_leagues_selected;
        }
    });
    // The default nation is chosen in a separate pass, and an earlier choice stands. A nation
    // qualifies if the value begins with its code or nation_in_region_list() accepts it. With
    // plain codes, "ITA,FRA" therefore gives ITA even if FRA comes first in the table.
    for_named_key_nations(value, [&](NATION& nation) {
        if (session.default_nation >= 0) return;
        const std::string code = nation_code(nation);
        if ((!code.empty() && std::strncmp(value, code.c_str(), code.size()) == 0) || nation_in_region_list(&nation, value))
            session.default_nation = nation.id;
    });
}

// The mirror of apply_foreground(). A nation at 6 drops to 5, the total stays the same and the
// foreground counter falls by one.
void apply_background(const char* value)
{
    GAME_SESSION& session = game_session();
    const std::uint8_t e = extra_bit();
    for_named_key_nations(value, [&](NATION& nation) {
        if (nation.selection_flags == 0) {
            nation.selection_flags = static_cast<std::uint8_t>(1 + e);
            ++session.leagues_selected;
        } else if (nation.selection_flags & 2) {
            nation.selection_flags = static_cast<std::uint8_t>(1 | (nation.selection_flags & 4));
            --session.foreground_leagues_selected;
            // The default nation must be a foreground one, so a demoted nation gives up that
            // place. A later foreground key can fill it again.
            if (session.default_nation == nation.id) session.default_nation = -1;
        }
    });
}

// Language 0 needs no names file. For the others the file is checked only once the database is
// loaded, so a LANGUAGE= line above the league keys is judged by availability alone.
bool language_usable(LANGUAGE_ID language)
{
    if (!is_language_available(language)) return false;
    const bool loaded = database_tables().nations.count > 0;
    return language == 0 || !loaded || language_names_file_exists(language);
}

void apply_language(const char* value)
{
    const LANGUAGE_ID language = language_for_setup_value(value, language_usable);
    // With no usable language in the value, the configured one stays.
    if (language < 0) return;
    if (GAME_CONFIG* config = game_config()) {
        config->set_language(language);
        config->apply();
    }
}

// YES is tested first and wins if both words occur. The words must be in capitals, and a value
// with neither keeps the current setting.
int yes_no(const char* value, int current)
{
    if (std::strstr(value, "YES")) return 1;
    if (std::strstr(value, "NO")) return 0;
    return current;
}

void set_option(std::uint32_t bit)
{
    if (GAME_CONFIG* config = game_config()) config->set_option(bit);
}

// Applies one line; false when the database cannot be had.
bool apply_line(const char* line)
{
    // The text after the key, as a pointer into the line itself, so it is valid only while the
    // line buffer is unchanged.
    const auto value_of = [&](const char* key) { return line + std::strlen(key); };
    if (starts_with_key(line, "DATABASE=")) {
        const char* v = value_of("DATABASE=");
        if (std::strstr(v, "NORMAL")) set_option(option::database_normal);
        else if (std::strstr(v, "MINIMUM")) set_option(option::database_minimum);
        else if (std::strstr(v, "MAXIMUM")) set_option(option::database_maximum);
    } else if (starts_with_key(line, "MATCH_STATS=")) {
        const char* v = value_of("MATCH_STATS=");
        if (std::strstr(v, "NORMAL")) set_option(option::matches_stored_10000);
        else if (std::strstr(v, "SMALL")) set_option(option::matches_stored_5000);
        else if (std::strstr(v, "LARGE")) set_option(option::matches_stored_20000);
    } else if (starts_with_key(line, "FOREGROUND_LEAGUES=")) {
        if (!prepare_database()) return false;
        apply_foreground(value_of("FOREGROUND_LEAGUES="));
    } else if (starts_with_key(line, "BACKGROUND_LEAGUES=")) {
        if (!prepare_database()) return false;
        apply_background(value_of("BACKGROUND_LEAGUES="));
    } else if (starts_with_key(line, "LANGUAGE=")) {
        apply_language(value_of("LANGUAGE="));
    } else if (starts_with_key(line, "ENABLE_MATCH_ENGINE=")) {
        // A setting of the program, not of one game: the match engine's own switch.
        bool& engine_on = match_engine_settings().engine_on;
        engine_on = yes_no(value_of("ENABLE_MATCH_ENGINE="), engine_on ? 1 : 0) != 0;
    } else if (starts_with_key(line, "ENABLE_COMPUTER_BIDS=")) {
        DAY_ROAD_STATE& road = day_road_state();
        road.computer_transfers_enabled = yes_no(value_of("ENABLE_COMPUTER_BIDS="), road.computer_transfers_enabled);
    } else if (starts_with_key(line, "ATTRIBUTE_MASKING=")) {
        // The set-up screen's "  Attribute Masking:" option.
        DAY_ROAD_STATE& road = day_road_state();
        road.fog_of_war_enabled = yes_no(value_of("ATTRIBUTE_MASKING="), road.fog_of_war_enabled);
    } else if (starts_with_key(line, "ON_HOLIDAY=")) {
        SETUP_STATE& setup = setup_state();
        setup.on_holiday = yes_no(value_of("ON_HOLIDAY="), setup.on_holiday);
    }
    // Blank lines, unknown keys and unrecognised values end up here too and count as success, so
    // they do not stop the reading.
    return true;
}

// Works in place, as the write position never passes the read position. It lets "DATABASE =
// NORMAL" match the key "DATABASE=", which includes the equals sign.
void remove_blanks(char* line)
{
    char* out = line;
    for (const char* in = line; *in; ++in)
        if (*in != ' ' && *in != '\t') *out++ = *in;
    *out = 0;
}

}  // namespace

// The lowest id wins when the value names several languages, not the one written first. A language
// refused by usable is passed over and the search goes on; a null usable accepts any language, and
// -1 means none was found.
LANGUAGE_ID language_for_setup_value(const char* value, bool (*usable)(LANGUAGE_ID))
{
    if (!value) return -1;
    for (LANGUAGE_ID language = 0; language < static_cast<LANGUAGE_ID>(std::size(language_codes)); ++language)
        if (holds_code(value, language_codes[language]) && (!usable || usable(language))) return language;
    return -1;
}

const char* quick_start_folder()
{
    // The returned pointer refers to this static string, so the next call may invalidate it.
    // Callers in this code copy it into a std::string straight away.
    static std::string folder;
    folder = get_data_path("ZEV_QSTART", "");
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    if (folder.empty()) folder = "qstart";
    // With an error_code the call does not throw on a file system error. Success is judged by the
    // folder_exists() test instead, and an empty string reports that there is no folder.
    std::error_code error;
    std::filesystem::create_directories(native_path(folder.c_str()), error);
    if (!folder_exists(folder.c_str())) return "";
    return folder.c_str();
}

namespace {

// A club of a foreground nation whose league is played.
bool in_played_league(CLUB& club)
{
    const NATION* nation = database_tables().nations.get(club.nation);
    if (is_national_team(&club) || !nation || !(nation->selection_flags & 2)) return false;
    return club_is_in_playable_league(&club);
}

// The first free human manager's place (the last of the 16), null when every one is taken.
STAFF* free_human_manager()
{
    // The last 16 staff records are the human managers' places, and kind 0 marks a free one. With
    // 5000 staff the search runs from id 4999 down to 4984.
    DATABASE_TABLES& t = database_tables();
    if (t.staff.count < 16) return nullptr;
    for (std::int32_t id = t.staff.count - 1; id >= t.staff.count - 16; --id)
        if (t.staff.records[static_cast<std::size_t>(id)].kind == 0) return &t.staff.records[static_cast<std::size_t>(id)];
    return nullptr;
}

}  // namespace

// Returns 1 when the manager is appointed, 0 otherwise. Both checks come before any write, so a
// full set of places or an unsuitable club leaves the staff record untouched.
int seat_human_manager(CLUB& club, int on_holiday)
{
    STAFF* manager = free_human_manager();
    if (!manager || !in_played_league(club)) return 0;
    // Cannot be null here, because in_played_league() has already refused a club without a nation.
    const NATION* nation = database_tables().nations.get(club.nation);
    manager->common_name = no_link;
    manager->date_of_birth = DATE::DATE_from_dmy(1, 0, 1966);
    manager->age = 35;
    manager->national_side = no_link;
    manager->club = no_link;
    // Takes the place: free_human_manager() passes over this record from now on.
    manager->kind = 1;
    manager->nation = nation->id;
    // When no name is found for the nation, the record keeps the name id it already had.
    if (const PERSON_NAME* first = random_first_name_for_nation(nation)) manager->first_name = first->id;
    if (const PERSON_NAME* second = random_second_name_for_nation(nation)) manager->second_name = second->id;
    if (HUMAN_MANAGER* humans = running_human_manager()) {
        humans->reset_manager(manager);
        // Set after the reset, so that the reset cannot undo it.
        humans->set_on_holiday(on_holiday, manager);
    }
    // The club's manager makes way for the human one.
    if (!appoint_human_manager(manager, &club)) return 0;
    return 1;
}

int seat_automatic_manager(int on_holiday)
{
    DATABASE_TABLES& t = database_tables();
    if (!free_human_manager()) return 0;
    // A club of a foreground nation in a playable league; none at all is refused rather than drawn forever.
    std::vector<std::int32_t> candidates;
    // This list serves to prove that a suitable club exists, without which the drawing loop below
    // would never end.
    for (CLUB& club : t.clubs.counted())
        if (in_played_league(club)) candidates.push_back(std::int32_t{club.id});
    if (candidates.empty()) return 0;
    std::int32_t chosen = -1;
    // Draws from the whole club table and throws away unsuitable clubs. If 20 of 1000 clubs
    // qualify and the draw is even, that takes about 50 tries on average.
    while (chosen < 0) {
        CLUB* club = t.clubs.get(random_number(t.clubs.count));
        if (club && in_played_league(*club)) chosen = club->id;
    }
    return seat_human_manager(t.clubs.records[static_cast<std::size_t>(chosen)], on_holiday);
}

// Returns 0 on failure. With a quick_start_name the game is saved under that name and cleaned up
// again, and the result of the save is returned; with null the game stays running and the result
// is 1.
int read_auto_setup_file(const char* path, const char* quick_start_name)
{
    if (!path) {
        REPORT_ERROR();
        return 0;
    }
    std::FILE* file = open_file(path, "rb");
    if (!file) {
        debug_text("read_auto_setup_file() : unable to open '%s'", path);
        REPORT_ERROR();
        return 0;
    }
    char line[1024];
    bool ok = true;
    while (ok && read_text_line(file, line)) {
        trim_control_characters(line);
        // Must come before apply_line(), whose keys and values are matched without blanks.
        remove_blanks(line);
        ok = apply_line(line);
    }
    std::fclose(file);
    GAME_SESSION& session = game_session();
    const NATION* chosen = database_tables().nations.get(session.default_nation);
    // All of this is checked after the last line, since a later key can still move a nation
    // between foreground and background. A file whose foreground nations were all demoted ends
    // with a foreground count of 0 and is refused.
    if (!ok || session.leagues_selected <= 0 || session.foreground_leagues_selected <= 0 || !chosen ||
        !(chosen->selection_flags & 2)) {
        debug_text("read_auto_setup_file() : '%s' selects no usable leagues", path);
        return 0;
    }
    setup_state().new_game_started = 1;
    if (!initialise_game_data()) {
        debug_text("read_auto_setup_file() : the game of '%s' could not be created", path);
        REPORT_ERROR();
        clean_up_game(1);
        return 0;
    }
    // A quick start file is written before any human manager is seated, so the saved game has none
    // from this routine.
    if (quick_start_name) {
        const std::string target = std::string(quick_start_folder()) + "/" + quick_start_name + ".qst";
        const int saved = save_game_data(target.c_str(), zip_kind_quick_start);
        clean_up_game(1);
        return saved;
    }
    if (GAME_CONFIG* config = game_config())
        std::snprintf(config->auto_save_name, sizeof config->auto_save_name, "%s", "auto setup game");
    // The new game starts out marked as saved, as of its own current date.
    session.game_saved_flag = 1;
    session.last_save_date = game_state().today;
    // The holiday setting comes from the setup state, where an ON_HOLIDAY= line may have put it.
    if (!seat_automatic_manager(setup_state().on_holiday)) {
        debug_text("read_auto_setup_file() : no human manager could be seated");
        REPORT_ERROR();
        clean_up_game(1);
        return 0;
    }
    return 1;
}

void process_quick_start_file()
{
    std::FILE* file = open_file("quick_start.cfg", "rb");
    if (!file) {
        REPORT_ERROR();
        REPORT_ERROR();
        return;
    }
    bool failed = false;
    char line[1024];
    while (read_text_line(file, line)) {
        // Blanks are kept here, unlike in a setup file, so paths that contain spaces survive.
        trim_control_characters(line);
        if (!starts_with_key(line, "AUTO_SETUP=")) continue;
        const std::string pattern = line + std::strlen("AUTO_SETUP=");
        const std::size_t slash = pattern.find_last_of("/\\");
        const std::string folder = slash == std::string::npos ? "" : pattern.substr(0, slash + 1);
        FIND_FILE_DATA found;
        if (find_first_file(pattern.c_str(), &found, FIND_FILES) != 0) continue;
        do {
            const std::string name = found.name;
            const std::string setup_path = folder + name;
            // Only the last extension goes: "a.b.txt" gives "a.b", and a name without a dot is
            // kept whole.
            const std::string stem = name.substr(0, name.find_last_of('.'));
            const std::string target = std::string(quick_start_folder()) + "/" + stem + ".qst";
            // An existing target is not rebuilt; delete it to have it made again. In a do-while
            // loop, continue goes to the condition, so the search still moves on to the next file.
            if (file_exists(target.c_str())) continue;
            if (!read_auto_setup_file(setup_path.c_str(), stem.c_str())) {
                debug_text("process_quick_start_file() : unable to process the auto setup file '%s'", setup_path.c_str());
                REPORT_ERROR();
                failed = true;
                // Gives up the rest of this pattern but still reaches find_close(). Later
                // AUTO_SETUP= lines are processed all the same, and the failure is reported once
                // more at the end.
                break;
            }
        } while (find_next_file(&found) == 0);
        find_close(&found);
    }
    std::fclose(file);
    if (failed) REPORT_ERROR();
}
