/*
 * Runs the file-choosing pop-up as three cooperating functions whose state lives in numbered
 * variables of the screen manager. create_file_selector_screen opens the screen and fills the
 * variables, draw_file_selector rebuilds the picture from them, and file_selector_event turns a
 * clicked object or a key into a folder change, a name taken from the list, a message, or the end
 * of the selector. Questions are asked through a second pop-up, so the asking function notes which
 * question it put and returns; the event function continues when the screen is re-run. A finished
 * choice leaves through close_with.
 */
#include "code/shell/file_selector.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/input_state.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "base/zip_file.h"
#include "code/services/backgrounds.h"
#include "code/services/service_slot.h"
#include "code/shell/general_data.h"
#include "code/shell/link_dispatch.h"
#include "code/shell/menubar.h"
#include "code/shell/message_screens.h"
#include "code/shell/screens/page_parts.h"

namespace fs = std::filesystem;

namespace {

enum : int {
    var_title = 0,
    var_heading = 1,
    var_mode = 2,
    var_folder = 3,       // the caller's buffer
    var_extension = 4,
    var_test = 5,
    var_last_folder = 6,  // owned, selector_path_size bytes
    var_name = 7,         // owned, selector_name_size bytes
    var_path = 8,         // owned, selector_path_size bytes
    var_question = 9,
    var_text_colour = 10,
    var_fill_colour = 11,
    var_return_state = 12,
    var_folder_mode = 13,
    var_top_row = 14,
    var_list_area = 15,
    var_fixed_folder = 16,
    var_cancel_disabled = 17,
    var_info = 18,
    var_root = 19,        // owned: the folder the selector was opened on
};

// Remembered in var_question while a question pop-up is open, so that the re-run knows what
// popup_result answers.
enum : std::int32_t { question_none = 0, question_create = 1, question_delete = 2, question_replace = 3 };
enum : std::int32_t { act_folder = 1, act_file = 2, act_cancel = 3, act_ok = 4, act_info = 5 };

constexpr int visible_rows = 6;

// A writable buffer of `size` bytes owned by the screen variable (freed with the screen).
char* own_buffer(int number, int size, const char* initial)
{
    // Setting a text of size - 1 blanks makes the variable's own copy as long as the buffer must
    // be: for 260 that is 259 blanks and the terminator. The initial text then overwrites it in
    // place.
    sm().set_var_text(number, std::string(static_cast<std::size_t>(size - 1), ' ').c_str());
    char* buffer = const_cast<char*>(sm().get_var_text(number));
    if (buffer == nullptr) return nullptr;
    copy_text(buffer, static_cast<std::size_t>(size), initial != nullptr ? initial : "");
    return buffer;
}
char* buffer(int number) { return const_cast<char*>(sm().get_var_text(number)); }
char* folder_buffer() { return static_cast<char*>(sm().get_var_pointer(var_folder)); }
const char* extension() { return sm().get_var_text(var_extension); }

bool has_extension(const char* name, const char* ext)
{
    if (ext == nullptr || ext[0] == 0) return true;
    const std::size_t n = std::strlen(name), e = std::strlen(ext);
    if (n < e) return false;
    // Compares the tails without regard to case: for "CUP.SAV" and ".sav" the lengths are 7 and 4,
    // so positions 3 to 6 are compared and match.
    for (std::size_t i = 0; i < e; ++i)
        if (std::tolower(static_cast<unsigned char>(name[n - e + i])) != std::tolower(static_cast<unsigned char>(ext[i])))
            return false;
    return true;
}

bool is_link(const std::string& path)
{
    // With an error code the test answers false instead of throwing, so a path that does not exist
    // yet, such as a new save, is no link.
    std::error_code error;
    return fs::is_symlink(fs::path(native_path(path.c_str())), error);
}

// An empty or null folder stands for the current directory. The normalising works on the text
// alone and does not follow links, so folder_inside can still find them on the way.
fs::path absolute_of(const char* folder)
{
    std::error_code error;
    fs::path p = native_path(folder != nullptr && folder[0] != 0 ? folder : ".");
    fs::path a = fs::absolute(p, error);
    return (error ? p : a).lexically_normal();
}

void message(const char* heading, const char* text)
{
    create_message_screen(sm().get_var_text(var_title), heading, text, 0,
                          static_cast<std::int16_t>(sm().get_var(var_text_colour)),
                          static_cast<std::int16_t>(sm().get_var(var_fill_colour)), 0);
}

void question(std::int32_t which, const char* heading, const char* text)
{
    sm().set_var(var_question, which);
    create_message_screen(sm().get_var_text(var_title), heading, text, 1,
                          static_cast<std::int16_t>(sm().get_var(var_text_colour)),
                          static_cast<std::int16_t>(sm().get_var(var_fill_colour)), 0);
}

// The folder field edits the caller's buffer directly, so a refused entry must be overwritten with
// the last accepted folder, or the list and the path would be built from it.
void restore_folder()
{
    if (char* folder = folder_buffer()) copy_text(folder, selector_path_size, buffer(var_last_folder));
}

// The path is handed over before var_path is set to 0, since popup_path is taken from that buffer.
// The return code goes out for a cancel as well, so the opener can tell which pop-up ended; a
// cancel gives an empty path.
std::int32_t close_with(std::int32_t result)
{
    SCREEN_MANAGER& screens = sm();
    screens.popup_return_state = screens.get_var(var_return_state);
    screens.popup_result = result;
    screens.popup_path = result != 0 && buffer(var_path) != nullptr ? buffer(var_path) : "";
    screens.set_var(var_last_folder, 0);
    screens.set_var(var_name, 0);
    screens.set_var(var_path, 0);
    return -9;
}

std::int32_t cancel() { return close_with(0); }
std::int32_t accept() { return close_with(1); }

// A name that is not a plain name, or names a link, stays outside; anything else that does not fit is too long.
std::int32_t refuse_path(const char* name, bool link = false)
{
    char text[600];
    // Works out the reason from the name, as join_selector_path reports just failure. ".cup" gets
    // the hidden file text; ".." and "a/b" get the text about staying inside; a plain name that
    // still failed was too long.
    if (!link && name != nullptr && name[0] == '.' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) {
        format_message(text, "The name \"<%s - file>\" starts with \".\" and would make a hidden file.", name);
        message("Invalid File Name", text);
    } else if (link || !is_plain_name(name)) {
        format_message(text, "The name \"<%s - file>\" must name a file inside the directory.", name);
        message("Invalid File Name", text);
    } else {
        format_message(text, "The file name \"<%s - file>\" is too long for the directory.", name);
        message("File Name Too Long", text);
    }
    return -4;
}

// The folder field was finished.
std::int32_t folder_finished()
{
    char* folder = folder_buffer();
    char text[600];
    if (folder == nullptr) return 0;
    // Tested before existence, so that the offer to create a directory is not made for one outside
    // the root.
    if (folder[0] != 0 && !folder_inside(folder, sm().get_var_text(var_root))) {
        // The text is built before restore_folder, which overwrites the very buffer it quotes.
        format_message(text, "The directory \"<%s - directory>\" is not inside \"<%s - directory>\".", folder,
                       sm().get_var_text(var_root));
        restore_folder();
        message("Invalid Directory", text);
        return -4;
    }
    if (folder[0] != 0 && !folder_exists(folder)) {
        // In save mode the typed folder stays in the buffer while the question is open, because
        // file_selector_event creates the directory from it. The other modes put the old folder
        // back at once.
        if (sm().get_var(var_mode) == file_selector_mode::save) {
            format_message(text, "The directory \"<%s - directory>\" could not be found. Create this directory ?", folder);
            question(question_create, "Directory Not Found", text);
        } else {
            format_message(text, "The directory \"<%s - directory>\" could not be found.", folder);
            restore_folder();
            message("Directory Not Found", text);
        }
        return -4;
    }
    copy_text(buffer(var_last_folder), selector_path_size, folder);
    return -11;
}

std::int32_t ok_pressed()
{
    SCREEN_MANAGER& screens = sm();
    const char* name = buffer(var_name);
    const bool folder_mode = screens.get_var(var_folder_mode) != 0;
    char text[600];
    if (name == nullptr || name[0] == 0) {
        if (folder_mode)
            message("Directory Is Blank", "The directory name entered is blank.");
        else
            message("File Is Blank", "The file name entered is blank.");
        return -4;
    }
    // Built straight into var_path, because the path must outlast this call: after a yes the event
    // function calls accept, which hands out what stands here.
    char* path = buffer(var_path);
    if (!join_selector_path(folder_buffer(), name, folder_mode ? nullptr : extension(), path)) return refuse_path(name);
    // Stands before the mode branches, so loading, saving and deleting alike refuse a link.
    if (is_link(path)) return refuse_path(name, true);
    const std::int32_t mode = screens.get_var(var_mode);
    if (mode == file_selector_mode::save) {
        if (folder_mode || !file_exists(path)) return accept();
        format_message(text, "The file \"<%s - file>\" already exists. Replace this file ?", path);
        question(question_replace, "File Exists", text);
        return -4;
    }
    // The selector deletes nothing itself: after a yes it returns the path, and the deleting is
    // left to the opener.
    if (mode == file_selector_mode::remove) {
        if (folder_mode) return accept();
        if (!file_exists(path)) {
            format_message(text, "The file \"<%s - file>\" does not exist.", path);
            message("File Doesn't Exist", text);
            return -4;
        }
        format_message(text, "Delete the file \"<%s - file>\" ?", path);
        question(question_delete, "Please Confirm", text);
        return -4;
    }
    if (folder_mode || file_exists(path)) return accept();
    format_message(text, "The file \"<%s - file>\" does not exist.", path);
    message("File Doesn't Exist", text);
    return -4;
}

std::int32_t info_pressed()
{
    const char* name = buffer(var_name);
    char text[600];
    if (name == nullptr || name[0] == 0) {
        message("File Is Blank", "The file name entered is blank.");
        return -4;
    }
    char path[selector_path_size];
    if (!join_selector_path(folder_buffer(), name, extension(), path)) return refuse_path(name);
    if (is_link(path)) return refuse_path(name, true);
    if (!file_exists(path)) {
        format_message(text, "The file \"<%s - file>\" does not exist.", path);
        message("File Doesn't Exist", text);
        return -4;
    }
    std::int32_t id = 0;
    bool read = false;
    if (ZIP_FILE* member = zopen(path, general_data_member, zip_mode_read, 0, 0)) {
        read = zread(&id, 4, 1, member) == 1;
        zclose(&member);
    }
    // The sign is dropped before the comparison. Widening first matters for -2147483648, whose
    // positive value does not fit in 32 bits.
    const std::int64_t magnitude = id < 0 ? -static_cast<std::int64_t>(id) : id;
    if (read && magnitude >= saved_game_version::short_summary && open_save_file_summary_screen(path)) return -4;
    message("Cannot Read File Info", "Could not find information about save game.");
    return -4;
}

}  // namespace

bool is_plain_name(const char* name)
{
    if (name == nullptr || name[0] == 0) return false;
    if (name[0] == '.') return false;  // ".", ".." and the names of hidden files
    // The colon is refused along with both separators, so "c:cup" is no plain name. Wildcards
    // pass, and draw_file_selector needs that for its "*" pattern.
    return std::strpbrk(name, "/\\:") == nullptr;
}

bool join_selector_path(const char* folder, const char* name, const char* ext, char* path)
{
    if (path == nullptr) return false;
    path[0] = 0;
    if (!is_plain_name(name)) return false;
    std::string joined = folder != nullptr ? folder : "";
    // An empty folder gets no separator, or "cup" would turn into "/cup" at the root of the disk.
    if (!joined.empty() && joined.back() != '/' && joined.back() != '\\') joined += '/';
    joined += name;
    // With folder "saves" and extension ".sav", "cup" gives "saves/cup.sav", while "cup.SAV" stays
    // "saves/cup.SAV".
    if (ext != nullptr && !has_extension(name, ext)) joined += ext;
    // Up to 259 characters fit, as the terminator takes the last byte; path must have room for
    // selector_path_size bytes.
    if (joined.size() >= static_cast<std::size_t>(selector_path_size)) return false;
    std::memcpy(path, joined.c_str(), joined.size() + 1);
    return true;
}

bool folder_inside(const char* folder, const char* root)
{
    const std::string given = folder != nullptr ? folder : "";
    // Looked for in the text as given, since absolute_of resolves ".." and would hide it:
    // "saves/../saves" comes out as "saves".
    for (const auto& part : fs::path(native_path(given.c_str())))
        if (part == "..") return false;
    const fs::path base = absolute_of(root);
    const fs::path wanted = absolute_of(folder);
    auto b = base.begin();
    auto w = wanted.begin();
    for (; b != base.end(); ++b, ++w) {
        if (b->empty()) continue;
        // Whole components are compared, not characters, so "/data/saves2" does not pass for a
        // root of "/data/saves".
        if (w == wanted.end() || *b != *w) return false;
    }
    // The walk starts at the root, so a root that is itself a link is accepted. With the root
    // "/data/saves" and the folder "/data/saves/old/cups" it tests "/data/saves/old" and then
    // "/data/saves/old/cups".
    fs::path walk = base;
    for (; w != wanted.end(); ++w) {
        if (w->empty()) continue;
        walk /= *w;
        std::error_code error;
        // A component that does not exist is no link, so a missing directory can still pass here
        // and be offered for creation in save mode.
        if (fs::is_symlink(walk, error)) return false;
    }
    return true;
}

int create_file_selector_screen(const char* title, const char* heading, std::int32_t mode, char* folder,
                                const char* ext, const char* default_name, FILE_TEST test,
                                std::int16_t title_text_colour, std::int16_t title_fill_colour,
                                std::int32_t return_state, int folder_mode, int fixed_folder, int cancel_disabled,
                                int info_button)
{
    if (title == nullptr || heading == nullptr || folder == nullptr) {
        REPORT_ERROR();
        return 0;
    }
    SCREEN_MANAGER& screens = sm();
    if (!screens.open_screen(draw_file_selector, file_selector_event, 1)) return 0;
    screens.set_var_text(var_title, title);
    screens.set_var_text(var_heading, heading);
    screens.set_var(var_mode, mode);
    // Kept as a pointer and not as a text, so that what is typed reaches the caller's buffer.
    screens.set_var_pointer(var_folder, folder);
    screens.set_var_text(var_extension, ext);
    screens.set_var_pointer(var_test, reinterpret_cast<void*>(test));
    own_buffer(var_last_folder, selector_path_size, folder);
    own_buffer(var_name, selector_name_size,
               mode == file_selector_mode::save && default_name != nullptr && is_plain_name(default_name) ? default_name : "");
    own_buffer(var_path, selector_path_size, "");
    // A copy of its own, because the caller's buffer changes when a folder is typed while the root
    // must stay.
    own_buffer(var_root, selector_path_size, folder);
    screens.set_var(var_question, question_none);
    screens.set_var(var_text_colour, title_text_colour);
    screens.set_var(var_fill_colour, title_fill_colour);
    screens.set_var(var_return_state, return_state);
    screens.set_var(var_folder_mode, folder_mode);
    screens.set_var(var_top_row, 0);
    screens.set_var(var_list_area, 0);
    screens.set_var(var_fixed_folder, fixed_folder);
    screens.set_var(var_cancel_disabled, cancel_disabled);
    screens.set_var(var_info, info_button);
    return 1;
}

void draw_file_selector()
{
    SCREEN_MANAGER& screens = sm();
    service<BACKGROUND_SERVICES>().set_default_background();
    screens.add_title(static_cast<std::int16_t>(screens.get_var(var_fill_colour)),
                      static_cast<std::int16_t>(screens.get_var(var_text_colour)), screens.get_var_text(var_title));
    draw_menubar(4, 0);
    screens.add_subtitle(screens.get_var_text(var_heading));
    char text[128];
    char* folder = folder_buffer();
    if (folder == nullptr || buffer(var_name) == nullptr) return;

    static const std::uint8_t folder_weights[] = {2, 7};
    AREA_REQUEST row;
    row.x1 = 110, row.y1 = 145, row.x2 = 780, row.y2 = 165;
    row.columns = 2;
    row.column_weights = folder_weights;
    row.flags = 0x2;
    std::int16_t area = screens.add_area(row);
    format_message(text, "Directory :");
    screens.add_cell_text(area, 0, 0, 0, 0, text_centred, 2, ink(colour_light_grey), text);
    // A fixed folder is drawn as plain text without act_folder, which keeps folder_finished from
    // being reached.
    if (screens.get_var(var_fixed_folder) != 0) {
        screens.add_cell_text(area, 1, 0, 0, 0, 0, 1, ink(colour_light_cyan), folder);
    } else {
        OBJECT_REQUEST field;
        field.type = 0x8008;
        field.column = 1;
        field.font = 1;
        field.text_colour = ink(colour_light_cyan);
        field.text = folder;
        field.max_length = selector_path_size - 1;
        field.action = act_folder;
        field.area = area;
        screens.add_object(field);
    }

    static const std::uint8_t file_weights[] = {3, 1};
    row.x1 = 190, row.y1 = 195, row.x2 = 700, row.y2 = 231;
    row.column_weights = file_weights;
    area = screens.add_area(row);
    format_message(text, "File :");
    screens.add_cell_text(area, 0, 0, 0, 0, 0, 3, ink(colour_light_grey), text);
    OBJECT_REQUEST name;
    name.type = 0x18;
    name.column = 1;
    name.font = 3;
    name.text_colour = ink(colour_light_cyan);
    name.text = buffer(var_name);
    name.max_length = selector_name_size - 1;
    name.area = area;
    screens.add_object(name);

    AREA_REQUEST list;
    list.x1 = 190, list.y1 = 234, list.x2 = 700, list.y2 = 510;
    list.rows = visible_rows;
    list.flags = 0x1;
    const std::int16_t list_area = screens.add_area(list);
    const bool folder_mode = screens.get_var(var_folder_mode) != 0;
    const char* ext = extension();
    char pattern[selector_path_size];
    int rows = 0;
    if (join_selector_path(folder, "*", folder_mode ? nullptr : ext, pattern)) {
        const auto test = reinterpret_cast<FILE_TEST>(screens.get_var_pointer(var_test));
        FIND_FILE_DATA found;
        for (int more = find_first_file(pattern, &found, folder_mode ? FIND_FOLDERS : FIND_FILES); more != -1;
             more = find_next_file(&found)) {
            const char* entry = found.name;
            if (!is_plain_name(entry)) continue;
            char full[selector_path_size];
            if (!join_selector_path(folder, entry, nullptr, full) || is_link(full)) continue;
            std::int16_t colour = ink(colour_light_grey);
            if (!folder_mode && test != nullptr) {
                const int bits = test(full);
                // Without the list bit the file is left out, whatever its colour bits say. Grey
                // goes before yellow, so bits 0xD show the file grey.
                if ((bits & file_test::list) == 0) continue;
                if (bits & file_test::grey) colour = ink(colour_grey);
                else if (bits & file_test::yellow) colour = ink(colour_yellow);
            }
            std::string shown = entry;
            // The last extension is cut: "cup.v2.sav" is shown as "cup.v2". Picking it puts that
            // text into the name field, and join_selector_path adds ".sav" again, since "cup.v2"
            // does not end with it.
            if (!folder_mode) shown = fs::path(shown).stem().string();
            screens.add_cell_button(list_area, 0, rows++, 0x22, ink(colour_navy), text_centred, 4, colour, shown.c_str(),
                                    act_file, 0);
        }
        find_close(&found);
    }
    for (; rows < visible_rows; ++rows) screens.add_cell_text(list_area, 0, rows, 0, 0, 0, 4, 0, "");
    // The area is new after a redraw, so the scroll position saved by the event function is put
    // back; the area's number is stored for the next event to read it.
    screens.set_area_top_row(list_area, screens.get_var(var_top_row));
    screens.set_var(var_list_area, list_area);

    const bool info = screens.get_var(var_info) != 0;
    static const std::uint8_t three[] = {2, 1, 1};
    static const std::uint8_t two[] = {3, 1};
    AREA_REQUEST buttons;
    buttons.x1 = 100, buttons.y1 = 555, buttons.x2 = 790, buttons.y2 = 590;
    buttons.columns = info ? 3 : 2;
    buttons.column_weights = info ? three : two;
    buttons.flags = 0x1;
    area = screens.add_area(buttons);
    format_message(text, "Cancel");
    // A disabled Cancel is drawn as text with no action; the event function blocks Escape and N
    // for it as well.
    if (screens.get_var(var_cancel_disabled) != 0)
        screens.add_cell_text(area, 0, 0, 0x30, ink(colour_grey), 0x2c, 3, ink(colour_light_grey), text);
    else
        screens.add_cell_button(area, 0, 0, 0x30, ink(colour_grey), text_centred, 3, ink(colour_light_grey), text,
                                act_cancel, 0);
    if (info) {
        format_message(text, "Info");
        screens.add_cell_button(area, 1, 0, 0x30, ink(colour_grey), text_centred, 3, ink(colour_light_grey), text, act_info, 0);
    }
    format_message(text, "Ok");
    screens.add_cell_button(area, info ? 2 : 1, 0, 0x30, ink(colour_grey), text_centred, 3, ink(colour_light_grey), text,
                            act_ok, 0);
}

std::int32_t file_selector_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = sm();
    if (screens.re_run() != 0) {
        const std::int32_t asked = screens.get_var(var_question);
        // Cleared at once, so that a later re-run after a plain message is not taken for the
        // answer to this question.
        screens.set_var(var_question, question_none);
        if (asked == question_create) {
            const bool yes = screens.popup_result == 2;
            screens.popup_result = 0;
            if (!yes) {
                restore_folder();
                return -11;
            }
            // The buffer still holds the typed folder, which folder_finished left there for this
            // step.
            char* folder = folder_buffer();
            std::error_code error;
            if (folder == nullptr || !fs::create_directories(fs::path(native_path(folder)), error) || error) {
                char text[600];
                format_message(text, "The directory \"<%s - directory>\" could not be created.", folder ? folder : "");
                restore_folder();
                message("Unable To Create", text);
                return -4;
            }
            copy_text(buffer(var_last_folder), selector_path_size, folder);
            return -11;
        }
        if (asked == question_delete || asked == question_replace) {
            // The path checked by ok_pressed is still in var_path; accept replaces the 2 with a
            // result of 1.
            if (screens.popup_result == 2) return accept();
            screens.popup_result = 0;
            return -11;
        }
        screens.popup_result = 0;
    } else if (object != -1) {
        // Saved before the action is handled, as a redraw would otherwise start the list at an old
        // position.
        screens.set_var(var_top_row, screens.get_area_top_row(static_cast<std::int16_t>(screens.get_var(var_list_area))));
    }
    if (buffer(var_name) == nullptr) return 0;

    const DISPLAY* display = screens.current_display();
    // No object, no display or an invalid object gives 0, the keyboard case. The other cases may
    // therefore use display without a null test.
    const std::int32_t action =
        object != -1 && display != nullptr && display->valid_object(object) ? display->get_object_action(object) : 0;
    switch (action) {
    case 0: {
        const std::uint8_t key = input_state.last_character;
        if (key == 10 || key == 13 || key == 'Y' || key == 'y') {
            input_state.last_character = 0;
            return ok_pressed();
        }
        if (key == 27 || key == 'N' || key == 'n') {
            input_state.last_character = 0;
            if (screens.get_var(var_cancel_disabled) != 0) return 0;
            return cancel();
        }
        break;
    }
    case act_folder:
        return folder_finished();
    case act_file:
        copy_text(buffer(var_name), selector_name_size, display->object(object).text);
        // The list shows names without the extension; a folder of the list keeps its own name.
        return -11;
    case act_cancel:
        return cancel();
    case act_ok:
        return ok_pressed();
    case act_info:
        return info_pressed();
    default:
        break;
    }
    if (const std::int32_t result = process_menubar_event(object)) return result;
    return process_link_action(object);
}
