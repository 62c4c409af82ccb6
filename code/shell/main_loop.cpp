/*
 * Takes the game from the intro through the start menu into its day passes, or plays a set number
 * of days with nobody at the screen when the command line has -days. The switch readers turn that
 * line into an UNATTENDED_RUN, and unattended_switch_problem refuses bad switches before the start
 * menu runs. main_game_loop sets the clocks and turn probes first, since the menu and the passes
 * come after them, then hands the days to run_unattended. The broken rules and failed saves
 * counted there become the exit code in finish_unattended_run, which also prints the summary line
 * used to compare runs.
 */
#include "code/shell/main_loop.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "base/crc32.h"
#include "base/display/picture.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "base/os.h"
#include "base/report.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/award/records/hall_of_fame.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/league.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/manager/human_manager.h"
#include "code/shell/day_road.h"
#include "code/shell/game_members.h"
#include "code/shell/game_objects.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/general_data.h"
#include "code/shell/human_turn.h"
#include "code/shell/intro.h"
#include "code/shell/invariants.h"
#include "code/shell/new_game.h"
#include "code/shell/save_check.h"
#include "code/shell/saved_game.h"
#include "code/shell/screens/network_screens.h"
#include "code/shell/season_summary.h"
#include "code/shell/start_menu.h"
#include "code/shell/startup.h"
#include "code/shell/turn_screens.h"
#include "platform/events.h"
#include "platform/process.h"
#include "platform/sockets.h"
#include "platform/video.h"

namespace {

// The human turn ends at once when every human manager is on holiday (the holiday continue); otherwise the
// screens run. With no human manager at all the turn is Manager Status, run while a person can answer it.
int run_turn_screens()
{
    DATABASE_TABLES& t = database_tables();
    HUMAN_MANAGER* humans = running_human_manager();
    bool anyone_at_work = false, anyone = false;
    // The search covers the last sixteen staff rows, so a human manager's record has to lie among
    // them. With 5 rows the start would be -11, which max lifts to 0.
    for (std::int32_t id = std::max(0, t.staff.count - 16); id < t.staff.count; ++id) {
        STAFF& person = t.staff.records[static_cast<std::size_t>(id)];
        if (person.kind != 1) continue;
        anyone = true;
        // Without a HUMAN_MANAGER nobody can be on holiday, so each manager found then counts as
        // at work and the screens run.
        if (!(humans && humans->is_on_holiday(&person))) anyone_at_work = true;
    }
    // This case has to come first: with no manager at all anyone_at_work is false too, and the
    // next line would end the turn.
    if (!anyone && turn_has_a_person()) return screen_manager().monitor();
    if (!anyone_at_work) return 0;
    return screen_manager().monitor();
}

// Replaces every copy of the text in the bytes by "." (nothing happens when the text is absent); the
// zero padding of the fields that held it then differs by the text's length, so every run of zero bytes of
// such a member counts as one.
void replace_text(std::vector<std::uint8_t>& bytes, const std::string& text)
{
    // An empty text would match at the first byte and move i by 0, so the loop below would never
    // end.
    if (text.empty()) return;
    if (std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) == bytes.end()) return;
    std::vector<std::uint8_t> out;
    out.reserve(bytes.size());
    // Take the folder "/tmp" in a 12-byte field holding "/tmp/x" and 6 zeros, and the folder
    // "/tmp/ab" in one holding "/tmp/ab/x" and 3 zeros. Both come out as "./x" and a single zero,
    // so the two sums agree.
    for (std::size_t i = 0; i < bytes.size();) {
        if (i + text.size() <= bytes.size() && std::memcmp(bytes.data() + i, text.data(), text.size()) == 0) {
            out.push_back('.');
            i += text.size();
        } else if (bytes[i] == 0 && !out.empty() && out.back() == 0) {
            ++i;
        } else {
            out.push_back(bytes[i++]);
        }
    }
    bytes.swap(out);
}

// The checksum of every member's bytes in archive order, the working folder written as "." (the human
// managers' folders hold it), so that the same game gives the same sum wherever it runs.
bool save_checksum(const std::string& path, std::uint32_t& sum)
{
    const std::unique_ptr<ZIP_ARCHIVE> archive = ZIP_ARCHIVE::open_for_reading(path.c_str());
    if (!archive) return false;
    const ZIP_HEADER* header = &archive->directory();
    std::error_code error;
    // When the folder cannot be read the path is empty, and replace_text then leaves the members
    // as they are.
    const std::string here = std::filesystem::current_path(error).string();
    std::uint32_t crc = 0xFFFFFFFFu;
    // The count is read from the archive's own header, so the loop also stops at the number of
    // entries the directory array can hold.
    for (int i = 0; i < header->count && i < zip_directory_size; ++i) {
        // The extra zeroed byte ends a name that fills its whole field.
        char name[sizeof header->directory[i].name + 1] = {};
        std::memcpy(name, header->directory[i].name, sizeof header->directory[i].name);
        // The check member's sums cover the folder's own text, so the game's sum leaves it out.
        if (std::strcmp(name, save_check_member) == 0) continue;
        std::vector<std::uint8_t> bytes;
        // One member that cannot be read fails the whole sum; a sum of the remaining members would
        // look like a valid one.
        if (!archive->read_member(name, std::size_t(1) << 30, bytes)) return false;
        replace_text(bytes, here);
        // The name goes in ahead of the bytes, so a renamed member changes the sum even when its
        // contents stay the same.
        crc = crc32_update(crc, name, std::strlen(name));
        crc = crc32_update(crc, bytes.data(), bytes.size());
    }
    // The sum starts as all ones and is inverted once here, after the last member, because crc
    // carries the running value from one update to the next.
    sum = ~crc;
    return true;
}

}  // namespace

// Counts seconds from the game's date alone, with 365 days to each year, leap or not. Day 0 of
// 2001 gives 978307200, and day 10 of 2002 gives 978307200 + 31536000 + 864000 = 1010707200. The
// time of day plays no part, so all calls within one game day return the same value.
std::int64_t game_date_clock()
{
    const DATE today = game_state().today;
    return 978307200LL + (static_cast<std::int64_t>(today.year) - 2001) * 31536000LL + today.day * 86400LL;
}

// Reads the first copy of the name and needs a blank behind it: "-days 40" gives 40 and "-days40"
// gives 0. Reading stops at the first character that is no digit, so "-days 40x" gives 40 here,
// while whole_number refuses that word.
std::int32_t number_switch_value(const char* line, const char* name)
{
    if (!line || !name) return 0;
    const char* at = std::strstr(line, name);
    if (!at) return 0;
    at += std::strlen(name);
    if (*at != ' ' && *at != '\t') return 0;
    while (*at == ' ' || *at == '\t') ++at;
    // strtol would take a sign as well; asking for a digit first turns "-days -5" into 0.
    if (!std::isdigit(static_cast<unsigned char>(*at))) return 0;
    const long value = std::strtol(at, nullptr, 10);
    // Values from 1 to 999999 pass, and anything larger counts as no number instead of being cut
    // down.
    return value > 0 && value < 1000000 ? static_cast<std::int32_t>(value) : 0;
}

// A 0 from here can mean either no switch or "-days 0"; unattended_switch_given tells the two
// apart.
std::int32_t days_switch_value(const char* line) { return number_switch_value(line, "-days"); }

namespace {

// The text after a switch up to the next blank; nullopt when the switch is absent, empty when nothing
// follows it.
std::optional<std::string> switch_word(const std::string& text, const char* name)
{
    const std::size_t at = text.find(name);
    if (at == std::string::npos) return std::nullopt;
    std::size_t i = at + std::strlen(name);
    // A longer word that merely begins with the name is another switch: "-daysoff" is no "-days".
    if (i < text.size() && text[i] != ' ' && text[i] != '\t') return std::nullopt;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t end = text.find_first_of(" \t", i);
    // For "-days 40 -check" this is "40". A switch whose value was forgotten yields the next
    // switch, as "-host -check" gives "-check", so callers have to judge the word themselves.
    return text.substr(i, end == std::string::npos ? std::string::npos : end - i);
}

// Where each copy of a switch starts in the text.
std::vector<std::size_t> switch_places(const std::string& text, const char* name)
{
    std::vector<std::size_t> places;
    // Longer words that begin with the name are listed too; day_save_at and switch_word sort them
    // out by the blank they require.
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) places.push_back(at);
    return places;
}

// The "-saveday K path" that starts the text: its day (0 without one) and its path (empty without one).
UNATTENDED_DAY_SAVE day_save_at(const std::string& text)
{
    UNATTENDED_DAY_SAVE save;
    save.day = number_switch_value(text.c_str(), "-saveday");
    // Without a usable day the path stays empty, and both callers treat the copy as unfinished.
    if (save.day <= 0) return save;
    // The path follows the day: "-saveday 40 path".
    std::size_t i = std::strlen("-saveday");
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    // The rest of the text is put behind a made-up "-path" so that path_switch_value can apply its
    // rules for quotes and blanks. From "-saveday 40 "my saves/a.sav"" it reads "-path "my
    // saves/a.sav"". With "40x" no blank follows the digits, and the path comes out empty.
    save.path = path_switch_value(("-path" + text.substr(i)).c_str(), "-path");
    return save;
}

// A whole number of at most `most`, written in digits only; -1 otherwise.
std::int32_t whole_number(const std::string& word, std::int32_t most)
{
    // Nine digits reach at most 999999999, which fits a 32-bit long, so strtol below cannot
    // overflow.
    if (word.empty() || word.size() > 9) return -1;
    for (char c : word)
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    const long value = std::strtol(word.c_str(), nullptr, 10);
    return value <= most ? static_cast<std::int32_t>(value) : -1;
}

}  // namespace

bool unattended_switch_given(const char* line)
{
    const std::optional<std::string> word = switch_word(line ? line : "", "-days");
    // A value of 0 passes here, unlike in days_switch_value. A malformed number gives false, but
    // main_game_loop still stops for it, since unattended_switch_problem looks at the same word.
    return word && whole_number(*word, most_unattended_days) >= 0;
}

std::string unattended_switch_problem(const char* line)
{
    const std::string text = line ? line : "";
    const std::optional<std::string> days_word = switch_word(text, "-days");
    // The other switches are not examined without "-days", because an attended game does not act
    // on them.
    if (!days_word) return {};
    const std::int32_t days = whole_number(*days_word, most_unattended_days);
    if (days < 0)
        return "-days needs a whole number of days from 0 to " + std::to_string(most_unattended_days) + ", not \"" +
               *days_word + "\"";
    // "-load" and "-nonetwork" are looked for in any letter case. The lowered copy serves that
    // search alone; the path is taken from the text as typed, since case matters on some file
    // systems.
    std::string lowered = text;
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lowered.find("-load") != std::string::npos) {
        const std::string path = load_switch_path(text.c_str());
        if (path.empty()) return "-load needs a saved game (.sav) or a quick start file (.qst)";
        std::error_code error;
        const std::filesystem::path native = native_path(path.c_str());
        // Passing an error code keeps these file tests from throwing, and the second one tells a
        // folder from a missing path.
        if (!std::filesystem::is_regular_file(native, error))
            return "-load " + path + ": " +
                   (std::filesystem::exists(native, error) ? "not a file" : "no such file");
    }
    for (const std::size_t at : switch_places(text, "-saveday")) {
        const std::string from_here = text.substr(at);
        const std::optional<std::string> day_word = switch_word(from_here, "-saveday");
        if (!day_word) continue;
        const std::int32_t day = whole_number(*day_word, most_unattended_days);
        // The day must fall inside the run: with "-days 30" a save on day 31 would never come due,
        // and with "-days 0" no day is valid.
        if (day < 1 || day > days)
            return "-saveday needs the day of the save, from 1 to the run's " + std::to_string(days) + " days, not \"" +
                   *day_word + "\"";
        if (day_save_at(from_here).path.empty()) return "-saveday " + *day_word + " needs a path to save to";
    }
    if (switch_word(text, "-finalsave") && path_switch_value(line, "-finalsave").empty())
        return "-finalsave needs a path to save to";
    if (const std::optional<std::string> host = switch_word(text, "-host")) {
        // A leading dash means that the next switch was taken for the name. The length stays below
        // the size constant, matching the largest length named in the message.
        if (host->empty() || host->front() == '-' || host->size() >= network_game_name_size)
            return "-host needs the name of the network game, of 1 to " + std::to_string(network_game_name_size - 1) +
                   " characters";
        if (lowered.find("-nonetwork") != std::string::npos) return "-host cannot be given with -nonetwork";
        // An unattended game is offered on this machine alone: nobody watches who joins.
        if (platform::loopback_confinement_port() == 0)
            return "-host needs the loopback setting (TACTIVO_NET_LOOPBACK with a port)";
    }
    return {};
}

std::string path_switch_value(const char* line, const char* name)
{
    if (!line || !name) return {};
    const std::string text = line;
    std::size_t at = text.find(name);
    if (at == std::string::npos) return {};
    at += std::strlen(name);
    if (at >= text.size() || (text[at] != ' ' && text[at] != '\t')) return {};
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    // Quotes let a path hold blanks: from "-finalsave "my game.sav" -check" comes "my game.sav".
    // Without a closing quote the path runs to the end of the line.
    if (at < text.size() && text[at] == '"') {
        const std::size_t end = text.find('"', at + 1);
        return text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    }
    const std::size_t end = text.find_first_of(" \t", at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Reads what it can and reports nothing: a "-saveday" copy lacking its day or path is left out,
// and a "-host" without a name looks like no "-host". A caller that wants such mistakes named has
// to ask unattended_switch_problem as well. The streams and after_day keep their defaults for the
// caller to fill.
UNATTENDED_RUN unattended_run_switches(const char* line)
{
    UNATTENDED_RUN run;
    run.days = days_switch_value(line);
    const std::string text = line ? line : "";
    run.check = text.find("-check") != std::string::npos;
    for (const std::size_t at : switch_places(text, "-saveday"))
        if (UNATTENDED_DAY_SAVE save = day_save_at(text.substr(at)); save.day > 0 && !save.path.empty())
            run.day_saves.push_back(std::move(save));
    run.final_save_path = path_switch_value(line, "-finalsave");
    if (const std::optional<std::string> host = switch_word(text, "-host")) run.host_name = *host;
    return run;
}

std::string game_summary_line()
{
    const GAME_STATE& state = game_state();
    char date[64];
    state.today.format_numeric(date, sizeof date, state.time_of_day);
    std::string line = date;
    line += " leaders:";
    bool any = false;
    DATABASE_TABLES& t = database_tables();
    // Each division's leader: the first row of its table, which the evening sort keeps in table order.
    std::vector<std::int32_t> divisions;
    for (const CLUB& club : t.clubs.counted()) divisions.push_back(+club.division);
    // The binary search below needs sorted ids. Repeats, one for each club of a division, do no
    // harm.
    std::sort(divisions.begin(), divisions.end());
    for (const COMP* comp : comp_objects()) {
        if (!comp || comp->kind != comp_kind_league || !comp->record) continue;
        const auto* league = dynamic_cast<const LEAGUE*>(comp);
        // Leagues that are no club's division are passed over, and the test for an empty table
        // guards the read of row 0.
        if (!league || league->table.empty() || !std::binary_search(divisions.begin(), divisions.end(), comp->id()))
            continue;
        const CLUB* club = t.clubs.get(league->table[0].team);
        if (!club) continue;
        // The short name may fill its field without a closing zero, so the copy has one more byte.
        char name[sizeof club->short_name + 1] = {};
        std::memcpy(name, club->short_name, sizeof club->short_name);
        line += " ";
        line += name;
        any = true;
    }
    if (!any) line += " none";
    const std::string path = game_temp_folder() + "/summary_check.sav";
    char text[32];
    std::uint32_t sum = 0;
    // The sum is taken once the save has succeeded, and a failure of either step prints
    // "save:failed". The eight-digit form keeps leading zeros, so sums line up: 0xABCD prints as
    // 0000ABCD.
    if (save_game_data(path.c_str(), 22) && save_checksum(path, sum)) std::snprintf(text, sizeof text, " save:%08X", sum);
    else std::snprintf(text, sizeof text, " save:failed");
    // Removed in both cases, so that a half-written file does not stay behind.
    std::remove(native_path(path.c_str()).c_str());
    return line + text;
}

void send_opening_fixtures_news()
{
    // A game that was loaded instead of started has nothing to announce here.
    if (!setup_state().new_game_started) return;
    DATABASE_TABLES& t = database_tables();
    std::vector<std::int32_t> handled;
    for (std::int32_t id = std::max(0, t.staff.count - 16); id < t.staff.count; ++id) {
        const STAFF& person = t.staff.records[static_cast<std::size_t>(id)];
        if (person.kind != 1) continue;
        const CLUB* club = t.clubs.get(person.club);
        if (!club) continue;
        auto* league = dynamic_cast<LEAGUE*>(get_comp_object(club->division));
        // Two human managers in one division would otherwise send the same list twice.
        if (!league || std::find(handled.begin(), handled.end(), league->id()) != handled.end()) continue;
        bool unplayed = true;
        // One row with a game played is enough to show that the league is under way, and then it
        // gets no opening list.
        for (const LEAGUE_TABLE_ROW& row : league->table.rows)
            if (row.overall.played != 0) unplayed = false;
        if (!unplayed) continue;
        league->send_fixture_list_news(nullptr);
        handled.push_back(league->id());
    }
}

void run_game_days(std::int32_t days)
{
    // Everything but the day count keeps its default, so this run checks no invariants and writes
    // no saves.
    UNATTENDED_RUN run;
    run.days = days;
    run_unattended(run);
}

int run_unattended(const UNATTENDED_RUN& run, int* failed_saves)
{
    // Nobody sits at the screen: the turn opens no screen that would wait for a person.
    DAY_ROAD_STATE& road = day_road_state();
    // The earlier value is put back at the end, so a caller that was already unattended stays so.
    const int was_unattended = road.unattended;
    road.unattended = 1;
    std::unique_ptr<INVARIANT_CHECKER> checker;
    if (run.check) checker = std::make_unique<INVARIANT_CHECKER>();
    SEASON_END_WATCH season_ends;
    // The lines of this first call are dropped; those of the calls made after a played day are
    // written.
    if (run.season_ends) season_ends.note_day();
    // add_days takes a 16-bit count. The switch reader lets 40000 through, which would wrap to
    // -25536 and put the end before today, so the count is held at 30000.
    const DATE end = game_state().today.add_days(static_cast<std::int16_t>(std::min<std::int32_t>(run.days, 30000)));
    std::int32_t day = 0;
    int broken = 0;
    while (game_state().today < end) {
        const DATE before = game_state().today;
        run_day_pass(true, false);
        // A pass can leave the date where it was. Such a pass is no played day, and skipping it
        // keeps the checks and saves from running twice for one date.
        if (game_state().today == before) continue;
        ++day;
        if (run.season_ends)
            for (const std::string& line : season_ends.note_day()) std::fprintf(run.season_ends, "%s\n", line.c_str());
        if (checker)
            for (const std::string& line : checker->check()) {
                std::fprintf(run.breaks ? run.breaks : stderr, "invariant: %s\n", line.c_str());
                ++broken;
            }
        // Runs after the invariants and before the day's saves, so a change it makes to the game
        // reaches the saved file but not that day's check.
        if (run.after_day) run.after_day();
        for (const UNATTENDED_DAY_SAVE& save : run.day_saves)
            if (day == save.day && !save_game_data(save.path.c_str(), 22)) {
                std::fprintf(stderr, "The game could not be saved: %s\n", save_failure_reason().c_str());
                // A failed save is counted both here and in failed_saves. With 2 broken rules and
                // 1 failed save the function returns 3, and the caller subtracts 1 to get the
                // rules back.
                ++broken;
                if (failed_saves) ++*failed_saves;
            }
    }
    road.unattended = was_unattended;
    return broken;
}

void main_game_loop()
{
    pump_messages();
    // The intro's pictures are not part of the game's data: without its first picture there is no intro.
    if (!show_intro()) debug_text("main_game_loop() : the intro is not shown");
    const std::string line = platform::command_line_without_program();
    UNATTENDED_RUN run = unattended_run_switches(line.c_str());
    run.season_ends = stdout;
    const bool unattended = unattended_switch_given(line.c_str());
    // Stops ahead of the start menu, so a bad switch costs no loading and leaves no half-played
    // game.
    if (const std::string problem = unattended_switch_problem(line.c_str()); !problem.empty()) {
        std::fprintf(stderr, "%s: the run stops.\n", problem.c_str());
        end_game(exit_bad_input);
    }
    // Nobody at the start menu and nothing to make a game from: the run would wait for ever.
    if (unattended && load_switch_path(line.c_str()).empty() && !file_exists("auto_setup.cfg") &&
        !file_exists("quick_start.cfg") && !platform::input_can_arrive()) {
        std::fprintf(stderr, "Nothing to play: give -load with a saved game or put an auto_setup.cfg in the folder. "
                             "The run stops.\n");
        end_game(exit_bad_input);
    }
    // Nobody watches a headless run's real time: scripted as unattended, its clock follows the game's date, so
    // that one script played twice from one start writes the same save.
    if (unattended || platform::current_backend() == platform::BACKEND::headless) {
        // Both clocks are set before the start menu, so a game made or loaded there already runs
        // under them.
        set_wall_clock(game_date_clock);
        set_hall_of_fame_clock(game_date_clock);
    }
    TURN_PROBES probes;
    // Installed before the first pass, so that the holiday rule of run_turn_screens decides
    // whether a turn opens its screens.
    probes.run_screens = run_turn_screens;
    set_turn_probes(probes);
    run_start_menu();
    if (unattended && !run.host_name.empty()) {
        // Hosting waits until the start menu has produced a game. The call answers with the reason
        // for a refusal, and an empty text means that the game is offered.
        if (const std::string refused = host_unattended_game(run.host_name.c_str()); !refused.empty()) {
            std::fprintf(stderr, "-host %s: %s. The run stops.\n", run.host_name.c_str(), refused.c_str());
            end_game(exit_bad_input);
        }
    }
    DAY_ROAD_STATE& road = day_road_state();
    // Has to follow the start menu, because the date comes from the game made or loaded there.
    road.next_stop_date = game_state().today;
    send_opening_fixtures_news();
    if (unattended) {
        int failed_saves = 0;
        const int broken = run_unattended(run, &failed_saves);
        // end_game does not come back; otherwise an unattended run would fall into the endless
        // loop below.
        end_game(finish_unattended_run(run, broken - failed_saves, failed_saves));
    }
    for (;;) run_day_pass(true);
}

int finish_unattended_run(const UNATTENDED_RUN& run, int broken, int failed_saves)
{
    std::printf("%s\n", game_summary_line().c_str());
    // Flushed before the final save is tried, so the summary line is already out when an error
    // message follows on the other stream.
    std::fflush(stdout);
    if (!run.final_save_path.empty() && !save_game_data(run.final_save_path.c_str(), 22)) {
        std::fprintf(stderr, "The game could not be saved: %s\n", save_failure_reason().c_str());
        ++failed_saves;
    }
    // With one broken rule and one failed save the code is 3, and with the failed save alone it is
    // 4. The final save counts along with the day saves.
    if (broken > 0) return exit_broken_rule;
    return failed_saves > 0 ? exit_save_failed : exit_done;
}
