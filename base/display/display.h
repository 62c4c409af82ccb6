// The display model: one page of the game's own GUI as a DISPLAY of AREA records (rectangles laid out as
// tables of columns and visible rows, optionally scrolling, or pop-up menus) and GUIO records (texts,
// buttons, text fields, pictures, lines). A page is rebuilt from scratch on every draw: clear, add the areas
// and objects, draw. Areas and objects are addressed by their int16 index; -1 means none.
//
// Coordinates are pixels of the 800 x 600 screen, rectangles inclusive at both corners; colours are 16-bit
// pixels in the screen's format.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct PICTURE;
struct PRINT_JOB;
class DISPLAY;

// Limits: arrays of 250 areas and 1,200 objects, the last entry of each never used.
constexpr int display_area_slots = 250;
constexpr int display_object_slots = 1200;
constexpr int display_area_limit = display_area_slots - 1;
constexpr int display_object_limit = display_object_slots - 1;
constexpr int area_max_columns = 30;
constexpr int area_max_rows = 30;
constexpr int area_list_limit = 1200;
constexpr int guio_text_size = 256;        // 255 characters and a terminator
constexpr int background_name_size = 260;  // 259 characters and a terminator

// DISPLAY input states.
constexpr std::int32_t input_tracking = 0, input_menu_open = 1, input_thumb_drag = 2, input_object_drag = 3;

// Area flags (the whole word is also the style of the area's box).
namespace area_flag {
constexpr std::int32_t no_margins = 0x1;
constexpr std::int32_t small_margin = 0x10;
constexpr std::int32_t drop_down = 0x100;
constexpr std::int32_t grid = 0x80000;
constexpr std::int32_t open_left = 0x100000;
constexpr std::int32_t open_right = 0x200000;
constexpr std::int32_t open_upward = 0x400000;
constexpr std::int32_t open_downward = 0x800000;
}  // namespace area_flag

// GUIO type bits.
namespace guio_type {
constexpr std::int32_t display_only = 0x1;
constexpr std::int32_t clickable = 0x2;
constexpr std::int32_t fill_highlight = 0x4;
constexpr std::int32_t text_field = 0x8;
constexpr std::int32_t caret_at_end = 0x10;
constexpr std::int32_t keep_focus = 0x20;
constexpr std::int32_t draggable = 0x40;
constexpr std::int32_t no_menu_arrow = 0x80;
constexpr std::int32_t right_button = 0x100;
constexpr std::int32_t not_drop_target = 0x200;
constexpr std::int32_t picture = 0x400;
constexpr std::int32_t alternating = 0x800;
constexpr std::int32_t blinking = 0x1000;
constexpr std::int32_t tick = 0x2000;
constexpr std::int32_t marker_triangle = 0x4000;
constexpr std::int32_t marker_up = 0x20000;
constexpr std::int32_t marker_down = 0x40000;
constexpr std::int32_t accepts_path = 0x8000;
constexpr std::int32_t accepts_question = 0x10000;
}  // namespace guio_type

// The character that separates the two texts of an alternating text.
constexpr char alternating_separator = '\x01';

struct GUIO {
    DISPLAY* display = nullptr;
    std::int32_t action = 0;
    std::int32_t type = 0;
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::int32_t given_x1 = 0, given_x2 = 0, given_y1 = 0, given_y2 = 0;
    std::int32_t box_flags = 0;
    std::int32_t text_format = 0;
    std::int32_t max_length = 0;  // text fields; negative: the text is a hint cleared by the first key
    std::int32_t caret = -1;
    std::int32_t parameter = 0;
    std::unique_ptr<PICTURE> saved_background;
    std::uint32_t stamp = 0;
    char* edit_buffer = nullptr;          // the caller's buffer of a text field
    std::int32_t edit_buffer_size = 0;    // bytes that buffer is known to hold (see DISPLAY::add_object)
    std::int32_t remote_edit_buffer = 0;
    std::unique_ptr<PICTURE> own_picture;  // a picture this object loaded and keeps to itself
    bool shares_cached_picture = false;    // the picture is the picture cache's
    std::int32_t drop_x1 = 0, drop_y1 = 0, drop_x2 = 0, drop_y2 = 0;
    std::int16_t index = -1;
    std::int16_t fill_colour = 0;
    std::int16_t highlight_colour = 0;
    std::int16_t font = 0;
    std::int16_t text_colour = 0;
    std::int16_t area = -1;
    std::int16_t menu_area = -1;
    std::int16_t drop_target = -1;
    char text[guio_text_size] = {};
    std::int32_t edited = 0;
    std::int32_t shaded = 0;
    std::int32_t highlighted = 0;

    // Draws the object on the back buffer; returns the position at which an alternating text was cut, or -1.
    int draw(int refresh);
    void highlight();
    void unhighlight();
    // Replaces the text (cut to 255 characters); a text field's edit buffer receives it too.
    void set_text(const char* new_text, int redraw);
    void release();
    // Rebuilds the chosen colours (1 fill, 2 highlight, 4 text) from the server's pixel format.
    void convert_colours(int server_rgb565, int which);
    const PICTURE* picture() const;
};

struct AREA {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t first_row = 2147483647;
    std::int32_t last_row = 0;
    std::int32_t flags = 0;
    std::int32_t column_left[area_max_columns] = {};
    std::int32_t row_top[area_max_rows] = {};
    std::int32_t column_right[area_max_columns] = {};
    std::int32_t row_bottom[area_max_rows] = {};
    std::int32_t wanted_top_row = -1;
    std::unique_ptr<PICTURE> saved_background;
    DISPLAY* display = nullptr;
    std::int16_t colour = 0;
    std::int16_t owner_object = -1;
    std::int16_t highlighted_object = -1;
    std::vector<std::int16_t> object_list;  // sorted by row, equal rows in the order added; at most 1,200
    std::int16_t index = -1;
    std::int16_t first_visible = -1;  // position in object_list
    std::int16_t list_cursor = 0;
    std::int32_t bar_x1 = 0, bar_y1 = 0, bar_x2 = 0, bar_y2 = 0;
    std::int32_t track_top = 0, track_bottom = 0;
    std::int32_t last_top_row = 0;
    std::int32_t top_row = 0;
    std::int32_t thumb_height = 0;
    std::int32_t thumb_y1 = 0, thumb_y2 = 0;
    std::unique_ptr<PICTURE> saved_bar;
    std::uint8_t pressed_part = 0;  // 0 none, 1 up arrow, 2 down arrow
    std::uint8_t columns = 0;
    std::uint8_t visible_rows = 0;
    std::uint8_t column_weights[area_max_columns] = {};
    std::uint8_t row_weights[area_max_rows] = {};
    std::int32_t visible = 1;
    std::int32_t has_scroll_bar = 0;
    // Columns and rows whose bounds the last layout set (0 when it set none).
    std::uint8_t laid_out_columns = 0;
    std::uint8_t laid_out_rows = 0;

    bool is_menu() const { return owner_object != -1; }
    bool is_grid() const { return (flags & 0x80000) != 0; }

    // Lists an object (ignored for -1, a grid area or a full list).
    void add_object(std::int16_t object);
    void layout();
    void layout_scroll_bar(int horizontal_margin, int vertical_margin);
    // Asks for a top row, effective at the next layout.
    void set_top_row(int row);
    int first_visible_row() const;
    void scroll_rows(int delta);
    void draw_scroll_bar();
    void draw(int fresh);
    void open_menu();
    void close();
    void menu_position(int& x, int& y) const;
    void move_by(int x, int y);
    void release();
    void convert_colour(int server_rgb565);

    // Places the visible objects in their cells and draws them; used by draw and scroll_rows.
    void place_and_draw_visible(int refresh);
    // The list positions of the visible objects: from first_visible up to (not including) the returned end.
    int visible_end() const;
};

class DISPLAY {
public:
    explicit DISPLAY(std::int32_t mirror = 0);
    ~DISPLAY();
    DISPLAY(const DISPLAY&) = delete;
    DISPLAY& operator=(const DISPLAY&) = delete;

    // Empties the display for a rebuild; free_objects 1 releases the pictures of every area and object.
    void clear(std::int32_t free_objects);
    // The new area's index, or -1 (areas overflow set) when 249 areas are in use. colour and owner_object:
    // the box colour and, for a pop-up menu, the object that opens it (-1 for an ordinary area).
    std::int16_t add_area(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t columns,
                          const std::uint8_t* column_weights, std::uint8_t rows, const std::uint8_t* row_weights,
                          std::int32_t flags, std::int16_t colour, std::int16_t owner_object);
    // The new object's index, or -1 (objects overflow set) when 1,199 objects are in use. A text longer than
    // 255 characters is cut after its 255th.
    std::int16_t add_object(std::int32_t type, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            std::int32_t column, std::int32_t row, std::int32_t box_flags, std::int16_t fill_colour,
                            std::int16_t highlight_colour, std::int32_t text_format, std::int16_t font,
                            std::int16_t text_colour, const char* text, std::int32_t max_length, std::int32_t action,
                            std::int32_t parameter, std::int16_t area);
    std::int32_t get_object_action(std::int16_t object) const;
    std::int32_t get_object_param(std::int16_t object) const;

    // Redraws the whole page into the back buffer and copies the rectangle (all -1: the whole screen) to
    // the screen. Returns 1.
    int draw(std::int16_t x1 = -1, std::int16_t y1 = -1, std::int16_t x2 = -1, std::int16_t y2 = -1);
    // Notes that an object of the drawn page is about to change how it looks (its old rectangle given), so
    // that draw_changed can show it alone.
    void note_changed(std::int16_t object);
    // Draws only the objects noted as changed, when the page then looks as a whole draw would leave it
    // (objects on show, of no area or in place on a plain area, nothing unchanged drawn over them, no menu
    // open, not dimmed, the same background); returns false, drawing nothing, when the whole page must be
    // drawn.
    bool draw_changed();
    void dim();
    void animate_objects();
    int click_scroll_bar(std::int16_t area);
    int drag_scroll_thumb();
    // Input (display_input.cpp): the object the user chose, or -1; cursor receives the pointer's shape.
    std::int16_t poll_input();
    std::int16_t track_pointer(int& cursor);
    std::int16_t track_menu(int& cursor);
    std::int16_t track_drag();
    int edit_text(std::int16_t object, int& cursor);
    // The text field polled before this one (after the first, the last), or -1 when it is the only one.
    std::int16_t previous_text_field(std::int16_t object) const;

    bool valid_area(int index) const { return index >= 0 && index < area_count; }
    bool valid_object(int index) const { return index >= 0 && index < object_count; }
    AREA& area(int index) { return areas[static_cast<std::size_t>(index)]; }
    GUIO& object(int index) { return objects[static_cast<std::size_t>(index)]; }
    const AREA& area(int index) const { return areas[static_cast<std::size_t>(index)]; }
    const GUIO& object(int index) const { return objects[static_cast<std::size_t>(index)]; }

    std::int32_t input_state = input_tracking;
    std::vector<AREA> areas;     // display_area_slots records
    std::vector<GUIO> objects;   // display_object_slots records
    std::int16_t area_count = 0;
    std::int16_t object_count = 0;
    std::vector<std::int16_t> area_order;   // in the order added
    std::vector<std::int16_t> top_objects;  // objects of no area, in the order added
    std::int32_t dimmed = 0;
    std::uint8_t shortcut_key = 0;
    std::int16_t shortcut_object = -1;
    std::int16_t left_click_object = -1;
    std::int16_t right_click_object = -1;
    std::int32_t drag_start_x = 0, drag_start_y = 0;
    std::int32_t drag_origin[4] = {};
    std::unique_ptr<PICTURE> drag_picture;
    std::unique_ptr<PICTURE> background_picture;
    std::unique_ptr<PRINT_JOB> print_job;  // the job being received (messages 21-26), or none
    std::int16_t open_menu_area = -1;
    std::int16_t scroll_area = -1;
    std::int16_t drag_object = -1;
    std::int16_t focus_object = -1;
    // The text field that last refused a typed character, and that character (0: the field was full); the
    // screen that owns the field may tell the user and clear it.
    std::int16_t refused_object = -1;
    std::uint8_t refused_character = 0;
    std::int32_t fade_in = 0;
    std::int16_t expected_objects = 0;
    std::int16_t expected_areas = 0;
    std::int32_t rebuilding = 0;
    std::int32_t is_mirror = 0;
    std::int32_t drawn = 0;
    std::int32_t objects_overflow = 0;
    std::int32_t areas_overflow = 0;
    std::int32_t draw_received = 0;
    std::int32_t resync_pending = 0;
    std::int32_t server_rgb565 = 0;
    char background_name[background_name_size] = {};

    // The animation windows: the clock at the last text step and at the last colour step.
    std::uint64_t text_step_clock = 0;
    std::uint64_t colour_step_clock = 0;

    // An object changed since the page was last drawn: where it stood and, when it had one, what lay under
    // it there.
    struct CHANGED_OBJECT {
        std::int16_t object = -1;
        std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool text_fitted = true;  // its text stayed inside it there
        std::unique_ptr<PICTURE> under;
    };
    std::vector<CHANGED_OBJECT> changed_objects;
    // Set when more objects changed than are worth drawing one by one.
    std::int32_t changed_overflow = 0;

private:
    void release_contents();
};

// What the display needs of the screen manager above it; every hook may be null.
struct DISPLAY_HOOKS {
    // The current screen's background text (null or empty: none).
    const char* (*screen_background)() = nullptr;
    // 1 when background pictures are switched off.
    int (*backgrounds_off)() = nullptr;
    // 1 while the screen manager's GUI loop runs.
    int (*gui_loop_running)() = nullptr;
    // A scrolled area's new first visible row, reported so that the screen can restore it.
    void (*top_row_changed)(const AREA& area, int row) = nullptr;
};
void set_display_hooks(const DISPLAY_HOOKS& hooks);
const DISPLAY_HOOKS& get_display_hooks();

// The display of the current player slot, set by the screen manager (null: none). Setting one also
// routes base's add_display_object and the progress bar's dimming to it.
void set_current_display(DISPLAY* display);
DISPLAY* current_display();
// Dims the current display once (nothing without one).
void dim_current_display();

// The scroll bar the keyboard and the wheel scroll: the area laid out last with a bar (null: none).
AREA* active_scroll_bar();
void set_active_scroll_bar(AREA* area);
// Presses a part of the active scroll bar for count message pumps: 0 down arrow, 1 up arrow, 2 page down,
// 3 page up; any other part releases the button.
void press_scroll_part(int part, int count);

// The one-entry cache of the picture most recently loaded by a picture object.
const char* picture_cache_path();
int picture_cache_use_count();
const PICTURE* picture_cache_picture();
// Frees the cached picture when no object uses it.
void free_unused_picture_cache();
// Empties the cache whatever its use count (a new game, a new test).
void reset_picture_cache();

// Copies text into a buffer of size bytes, cutting it after size - 1 bytes; always terminated.
void copy_text(char* buffer, std::size_t size, const char* text);
