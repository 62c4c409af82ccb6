// The screen manager: the PCs taking part (player slots), the human managers at each PC taking turns
// (hot-seat), each manager's history of screens with Back and Next, the 60 variables of a screen, pop-ups,
// and the GUI loop that draws the screens and feeds them input (monitor, gui_loop.cpp).
//
// A screen is not a class: it is a SCREEN record of callbacks and variables. Its draw callback rebuilds the
// whole page from the variables every time it is shown; its event callback receives the object the user
// chose (-1 none) and answers with an EVENT_RESULT. Every operation works on entry 0 of the current slot.
//
// Slot 0 is the PC the program runs on; slots 1-15 hold PCs that joined over the network. The transport is
// reached only through SCREEN_NETWORK (null: no network game).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class DISPLAY;
struct DISPLAY_CHANGE;
struct OBJECT_REQUEST;
struct AREA_REQUEST;
class SOUND;
struct STAFF;

using EVENT_RESULT = std::int32_t;

// The codes an event callback answers with (0 and above: handled).
namespace event_result {
constexpr EVENT_RESULT handled = 0;
constexpr EVENT_RESULT first_screen = -1;
constexpr EVENT_RESULT back = -2;
constexpr EVENT_RESULT forward = -3;
constexpr EVENT_RESULT new_screen = -4;
constexpr EVENT_RESULT end_turn = -5;          // ends the turn, or resumes it when pressed again
constexpr EVENT_RESULT leave_for_good = -6;    // finished and inactive for the rest of the loop
constexpr EVENT_RESULT leave_loop = -7;
constexpr EVENT_RESULT end_pc_turn = -8;       // ends the turn of every manager at this PC
constexpr EVENT_RESULT close_popup = -9;
constexpr EVENT_RESULT close_popups = -10;
constexpr EVENT_RESULT rebuild = -11;
constexpr EVENT_RESULT drop_sender = -12;
constexpr EVENT_RESULT end_turn_strict = -13;  // as end_turn, but every pop-up must be answered first
}  // namespace event_result

using SCREEN_CALLBACK = void (*)();
using SCREEN_EVENT_CALLBACK = EVENT_RESULT (*)(std::int16_t object);

constexpr int screen_variable_count = 60;
constexpr int screen_background_size = 260;
constexpr int player_slot_count = 16;
constexpr int slot_entry_count = 16;
// A history holds at most this many screens; opening one more frees the oldest.
constexpr int screen_history_limit = 101;

struct SCREEN_VARIABLE {
    std::intptr_t value = 0;
    std::unique_ptr<char[]> text;  // set when the value is a copy of a text that the manager owns
    std::shared_ptr<void> owned;   // set when the value points to an object the screen owns
};

struct SCREEN {
    SCREEN_CALLBACK draw = nullptr;
    SCREEN_CALLBACK leave = nullptr;   // runs whenever the screen stops being the current one
    SCREEN_EVENT_CALLBACK event = nullptr;
    SCREEN_CALLBACK commit = nullptr;  // applies an editing screen's changes at the end of the turn
    std::int32_t popup = 0;
    std::array<SCREEN_VARIABLE, screen_variable_count> variables;
    SCREEN* previous = nullptr;
    std::unique_ptr<SCREEN> next;  // the history owns its screens from the first on
    char background[screen_background_size] = "\\";
};

// One human manager at one PC.
struct SCREEN_PLAYER {
    std::int16_t connection = 0;  // 0: this PC; else the network connection of the remote PC
    STAFF* manager = nullptr;     // null until someone has chosen a manager at this PC
    std::unique_ptr<SCREEN> first;
    SCREEN* last = nullptr;
    SCREEN* current = nullptr;
    std::int16_t popup_count = 0;
    std::int16_t screen_count = 0;
    std::int32_t redraw = 0;
    std::int32_t inactive = 0;
    std::int32_t finished = 0;
    std::int16_t reported_area = -1;
    std::int32_t reported_top_row = 0;
    DISPLAY* display = nullptr;
    std::int32_t turn_start_time = -1;  // seconds; -1 unset
};

// What the screen manager needs of a network game (filled in by the network layer; never owned here).
class SCREEN_NETWORK {
public:
    virtual ~SCREEN_NETWORK() = default;
    // Takes one pending message, if any, and gives its sender's connection.
    virtual bool receive(std::int16_t& sender) = 0;
    // Applies the message just received to a slot's display; the object the user chose there, or -1.
    virtual std::int16_t apply_received(DISPLAY& display, std::int16_t slot) = 0;
    // Sends a whole page.
    virtual bool send_display(std::int16_t connection, DISPLAY& display) = 0;
    // Sends one live change; false when the send failed.
    virtual bool send_change(std::int16_t connection, const DISPLAY_CHANGE& change) = 0;

    // The rest is what a network game made by start_server needs; a seam given through set_network may
    // leave it as it is.
    // The first byte of the message just received (-1 none).
    virtual int received_kind() const { return -1; }
    // Sends a message as it is (connection 0 on the hosting PC: every connection).
    virtual bool send(std::int16_t, const std::uint8_t*, std::size_t) { return false; }
    virtual void close_connection(std::int16_t) {}
    // Hosts (join 0) or joins (join 1) the game of that name: 1 when connected.
    virtual int open_session(int, const char*) { return 0; }
    // The copies of the pages sent to the player slots (16 hosting, 1 showing), and one slot's forgotten.
    virtual void allocate_sent_copies(int, int) {}
    virtual void free_sent_copies() {}
    virtual void forget_sent_copy(int) {}
    // On a PC showing the host's pages: the user's choice, and a request for the whole page again.
    virtual bool send_input(std::int16_t, std::int16_t) { return false; }
    virtual bool request_resend(std::int16_t) { return false; }
    // The games that answered the search: empties the list and asks again; their count and names.
    virtual void search_games() {}
    virtual int game_count() const { return 0; }
    virtual const char* game_name(int) const { return ""; }
    // The PC's addresses as "%d.%d.%d.%d" texts; their count.
    virtual int local_addresses(char (*)[20], int) { return 0; }
};
// Makes the network object of start_server (null when the network cannot be used).
using SCREEN_NETWORK_FACTORY = std::unique_ptr<SCREEN_NETWORK> (*)();

// The page operations the screen manager uses (standard_display_port, display_port.cpp, works on DISPLAY;
// tests may put a scripted page in its place). A null entry does nothing (poll answers -1).
struct SCREEN_DISPLAY_PORT {
    void (*clear)(DISPLAY& display, int free_objects) = nullptr;
    void (*draw_page)(DISPLAY& display) = nullptr;      // the whole page onto the screen
    void (*apply_change)(DISPLAY& display, const DISPLAY_CHANGE& change) = nullptr;
    std::int16_t (*poll_input)(DISPLAY& display) = nullptr;
    std::int32_t (*object_action)(const DISPLAY& display, std::int16_t object) = nullptr;
    void (*set_rebuilding)(DISPLAY& display, int on) = nullptr;
    void (*set_dimmed)(DISPLAY& display, int on) = nullptr;
    void (*set_server_rgb565)(DISPLAY& display, int on) = nullptr;
    void (*make_current)(DISPLAY* display) = nullptr;   // where page building goes
    std::int16_t (*add_object)(DISPLAY& display, const OBJECT_REQUEST& object) = nullptr;
    std::int16_t (*add_area)(DISPLAY& display, const AREA_REQUEST& area) = nullptr;
    std::int32_t (*area_top_row)(const DISPLAY& display, std::int16_t area) = nullptr;
    void (*set_area_top_row)(DISPLAY& display, std::int16_t area, std::int32_t row) = nullptr;
    void (*press_scroll_part)(int part, int count) = nullptr;
};

using PLAYER_HOOK_FN = void (*)(std::int16_t connection);

class SCREEN_MANAGER {
public:
    using PLAYER_HOOK = PLAYER_HOOK_FN;
    SCREEN_MANAGER();
    ~SCREEN_MANAGER();
    SCREEN_MANAGER(const SCREEN_MANAGER&) = delete;
    SCREEN_MANAGER& operator=(const SCREEN_MANAGER&) = delete;

    // Back to the state of a freshly started program: histories freed without callbacks, hooks cleared,
    // displays emptied, the standard display port.
    void reset();

    // Screens and their history.
    int open_screen(SCREEN_CALLBACK draw, SCREEN_EVENT_CALLBACK event, std::int32_t popup,
                    SCREEN_CALLBACK leave = nullptr, SCREEN_CALLBACK commit = nullptr);
    int open_screen_for_managers(STAFF* manager, SCREEN_CALLBACK draw, SCREEN_EVENT_CALLBACK event,
                                 std::int32_t popup, SCREEN_CALLBACK leave = nullptr,
                                 SCREEN_CALLBACK commit = nullptr);
    void set_default_screen(SCREEN_CALLBACK draw, SCREEN_EVENT_CALLBACK event, std::int32_t popup,
                            SCREEN_CALLBACK leave, SCREEN_CALLBACK commit, const std::int32_t* values,
                            std::int16_t count);
    void free_history();
    // Empties the current slot's history (its current screen left first) so that a new first screen can be
    // opened; 0, with nothing changed, while a pop-up is open.
    int release_slot_screens();
    void close_all_screens();

    // Screen variables 0-59 of the current screen. A text is copied and owned by the screen (null: 0).
    void set_var(int number, std::int32_t value);
    void set_var_text(int number, const char* text);
    // Keeps the address only: whoever made the object frees it (set_var_owned gives it to the screen).
    void set_var_pointer(int number, void* pointer);
    // The screen owns the object: it is freed when the variable is set again or the screen is dropped, however
    // the screen goes (its leave callback does not run when the history is freed or reset).
    template <class T>
    typename std::unique_ptr<T>::pointer set_var_owned(int number, std::unique_ptr<T> object)
    {
        const auto raw = object.get();
        set_var_owned_pointer(number, std::shared_ptr<void>(std::move(object)), raw);
        return raw;
    }
    std::int32_t get_var(int number);
    const char* get_var_text(int number);  // null when the variable holds no text
    void* get_var_pointer(int number);
    void set_var_for_managers(STAFF* manager, int number, std::int32_t value);
    void set_var_text_for_managers(STAFF* manager, int number, const char* text);
    void set_var_owned_pointer(int number, std::shared_ptr<void> object, void* pointer);

    int at_first_screen(int flag);
    int at_last_screen();
    int is_popup();
    int has_commit_callback();
    const char* get_background();
    void set_background(const char* text);

    // Managers and slots.
    int count_playing_managers() const;
    int count_managers() const;
    int count_popups() const;
    int count_idle_slots() const;
    int get_slot_managers(STAFF** managers, int& count, int slot) const;
    int get_manager_slot(const STAFF* manager) const;
    int is_manager_inactive(const STAFF* manager) const;
    // The finished flag, and the manager's entry index in entry (when he is in a slot).
    int is_manager_waiting(const STAFF* manager, int* entry = nullptr) const;
    void set_manager_finished(const STAFF* manager, std::int32_t value);
    int is_connection_finished(std::int16_t connection) const;
    int swap_managers(STAFF* a, STAFF* b);
    void bring_forward(const STAFF* manager);

    // Seats a manager at a PC: a new entry of the slot (the slot's first entry when it has no manager yet).
    // 0 when the slot is full or out of range.
    int add_manager(int slot, STAFF* manager, std::int16_t connection = 0);
    // Takes a manager out of his slot with his screens (no callbacks run). 0 when he is in no slot. The
    // last manager of slot 0 leaves the PC's entry without a manager, which opens the default screen; the
    // last of a remote slot frees the slot and its PC is dropped (message 4).
    int remove_manager(const STAFF* manager);
    // The game's managers are gone (their records freed with the game): every slot lets go of its managers with
    // no screen opened, no callback run and no message sent. A slot's first entry keeps its screens without a
    // manager; its further managers' entries go with their screens.
    void forget_managers();

    // Network play (network_players.cpp). start_server makes the network object through the factory
    // (1 when it could be started); stop_server drops every remote player and destroys it.
    void set_network_factory(SCREEN_NETWORK_FACTORY factory) { network_factory_ = factory; }
    int start_server(PLAYER_HOOK_FN joined, PLAYER_HOOK_FN left);
    void stop_server();
    void drop_remote_players();
    // A PC joined (or a further manager sits down at the current slot's PC): a new entry 0 of its slot,
    // the first free slot for a new PC. Ignored on a PC that does not host, and when no slot is free.
    void player_joined(std::int16_t connection);
    // Every manager at that PC is removed (each through the leave hook) and its slot freed.
    void connection_lost(std::int16_t connection);
    // The client loop: shows the hosting PC's pages and sends the user's choices until dropped.
    void run_client();
    void report_top_row(std::int16_t area, std::int32_t row);
    int get_local_addresses(char (*addresses)[20], int limit);
    SCREEN_NETWORK* network() const { return network_; }
    // The hooks the game gives for PCs and managers that join (run with the joined slot current) and for
    // those that leave (run after the slot's PC or manager is gone); the network layer runs them. Null: none.

    void set_player_hooks(PLAYER_HOOK joined, PLAYER_HOOK left)
    {
        join_hook_ = joined;
        leave_hook_ = left;
    }
    PLAYER_HOOK join_hook() const { return join_hook_; }
    PLAYER_HOOK leave_hook() const { return leave_hook_; }

    // The GUI loop (gui_loop.cpp).
    int monitor();
    int end_manager_screens();

    // Live changes between two rebuilds (screen_building.cpp). A change goes to the PC of the current
    // slot: applied to the local display for this PC, to the mirror while a remote page is being rebuilt
    // (object changes only), else sent. 0 when the send failed.
    int deliver(const DISPLAY_CHANGE& change);
    int deliver_to_slot(int slot, const DISPLAY_CHANGE& change);
    void redraw(int all, int remote_only);
    void show_progress(const char* text, std::int32_t value, std::int32_t maximum, std::int16_t slot);
    int rebuilding() const { return rebuilding_; }

    // Page building into the current slot's display; the new object's or area's index, or -1.
    std::int16_t add_object(const OBJECT_REQUEST& object);
    std::int16_t add_area(const AREA_REQUEST& area);
    std::int16_t add_title(std::int16_t fill_colour, std::int16_t text_colour, const char* text);
    std::int16_t add_subtitle(const char* text);
    std::int16_t add_text(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t box_flags,
                          std::int16_t fill_colour, std::int32_t text_format, std::int16_t font,
                          std::int16_t text_colour, const char* text);
    std::int16_t add_button(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            std::int32_t box_flags, std::int16_t colour, std::int32_t text_format, std::int16_t font,
                            std::int16_t text_colour, const char* text, std::int32_t action, std::int32_t parameter);
    std::int16_t add_cell_text(std::int16_t area, std::int32_t column, std::int32_t row, std::int32_t box_flags,
                               std::int16_t fill_colour, std::int32_t text_format, std::int16_t font,
                               std::int16_t text_colour, const char* text);
    // As add_cell_text, the row read from the record's first int32.
    std::int16_t add_cell_text_at(std::int16_t area, std::int32_t column, const void* record, std::int32_t box_flags,
                                  std::int16_t fill_colour, std::int32_t text_format, std::int16_t font,
                                  std::int16_t text_colour, const char* text);
    std::int16_t add_cell_button(std::int16_t area, std::int32_t column, std::int32_t row, std::int32_t box_flags,
                                 std::int16_t colour, std::int32_t text_format, std::int16_t font,
                                 std::int16_t text_colour, const char* text, std::int32_t action,
                                 std::int32_t parameter);
    // The clicked object's action (its low 16 bits, sign-extended; 0 for -1), parameter (0 for -1) and drop
    // target (the button it was released over: itself after a plain click, -1 over none or for -1).
    std::int32_t get_object_action(std::int16_t object);
    std::int32_t get_object_param(std::int16_t object);
    std::int16_t get_object_drop_target(std::int16_t object);
    // A pop-up menu opened by the owner button, and one item with a tick mark in it.
    std::int16_t add_popup_menu(std::int16_t owner_object);
    std::int16_t add_checked_menu_item(std::int16_t menu, const char* text, std::int32_t action, std::int32_t parameter);
    std::int32_t get_area_top_row(std::int16_t area);
    void set_area_top_row(std::int16_t area, std::int32_t row);
    // A remote PC reports the first visible row of an area it scrolled.
    void note_remote_top_row(std::int16_t area, std::int32_t row);

    // Live changes of one object (nothing for object -1).
    void set_object_type(std::int16_t object, std::int32_t type);
    void set_object_rect(std::int16_t object, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
    void set_object_flags(std::int16_t object, std::int32_t box_flags);
    void set_object_fill_colour(std::int16_t object, std::uint16_t colour);
    void set_object_text_format(std::int16_t object, std::int32_t text_format);
    void set_object_font(std::int16_t object, std::uint8_t font);
    void set_object_text_colour(std::int16_t object, std::uint16_t colour);
    void set_object_text(std::int16_t object, const char* text);
    void set_object_action(std::int16_t object, std::int32_t action);
    void set_object_param(std::int16_t object, std::uint32_t parameter);

    void cancel_click();
    void set_click_object(std::int16_t object);
    // Sounds: the out channel receives the channel that plays (255 none; for a remote PC, later, when the
    // PC reports it through sound_started).
    void play_sound(std::uint8_t& channel, std::uint8_t pan, const char* file, std::uint8_t loop);
    void sound_started(std::uint8_t channel, std::int32_t token);
    void sound_ended(std::uint8_t channel);
    int is_sound_playing(int channel);
    void stop_sound(int channel);  // -1: every channel
    void scroll_by_key(int part, int count);

    // Paper printing on the current player's PC.
    void open_print_dialog();
    void begin_print_job(std::int16_t option);
    void print_line(const char* text);
    void print_page_break();
    void print_job();
    void end_print_job();

    // Wiring.
    void set_display_port(const SCREEN_DISPLAY_PORT& port);
    void set_network(SCREEN_NETWORK* network) { network_ = network; }
    void set_sound_player(SOUND* sound) { sound_ = sound; }
    SOUND* sound_player() const { return sound_; }
    void set_pass_hook(void (*hook)()) { pass_hook_ = hook; }
    void set_local_action_hook(void (*hook)(std::int32_t on_client), std::int32_t action,
                               std::int32_t replacement);
    void set_pending_manager(STAFF* manager) { pending_manager_ = manager; }
    // The action whose objects run their screen on the client, and the action the client then sends.
    std::int32_t local_action_code() const { return local_action_ != nullptr ? local_action_code_ : 0; }
    std::int32_t local_action_replacement() const { return local_action_replacement_; }

    // State read by the display and by screens.
    SCREEN_PLAYER& player(int slot = -1, int entry = 0);
    const SCREEN_PLAYER& player(int slot = -1, int entry = 0) const;
    int slot_manager_count(int slot) const;
    int current_slot() const { return current_slot_; }
    void set_current_slot(int slot);
    DISPLAY* current_display() const;
    DISPLAY& local_display() const { return *local_display_; }
    DISPLAY& mirror_display() const { return *mirror_display_; }
    const SCREEN_DISPLAY_PORT& display_port() const { return port_; }
    int in_monitor() const { return in_monitor_; }
    int re_run() const { return re_run_; }
    std::int32_t backgrounds_off = 0;
    std::int32_t hosting = 0;
    std::int32_t contacting = 0;
    std::int32_t display_received = 0;
    std::int16_t joined_slot = -1;
    std::int16_t sender = 0;
    // A pop-up's answer, read (and cleared) by the screen below when it is re-run with -1.
    std::int32_t popup_return_state = 0;
    std::int32_t popup_result = 0;
    // A pop-up's answer that is a text (the file selector's chosen path), handed over with popup_result 1.
    std::string popup_path;
    // Per slot, 1 while the sound channel of that number plays on that slot's PC.
    std::int32_t channel_playing[player_slot_count][10] = {};

private:
    struct DEFAULT_SCREEN {
        SCREEN_CALLBACK draw = nullptr, leave = nullptr, commit = nullptr;
        SCREEN_EVENT_CALLBACK event = nullptr;
        std::int32_t popup = 0;
        const std::int32_t* values = nullptr;
        std::int16_t count = 0;
    };

    SCREEN_PLAYER& entry0() { return slots_[static_cast<std::size_t>(current_slot_)][0]; }
    SCREEN* require_screen(int line);
    SCREEN_VARIABLE* variable(int number, int line);
    void swap_entries(int slot, int a, int b);
    void remove_last_screen(SCREEN_PLAYER& player);
    template <typename TREAT>
    void for_managers(const STAFF* manager, TREAT treat);
    const SCREEN_PLAYER* find_manager(const STAFF* manager, int* slot, int* entry) const;

    // gui_loop.cpp
    bool anyone_to_run() const;
    void take_part(std::int32_t start_time);
    // Clears the display and builds the screen's page into it (rebuilding set around the draw callback).
    void build_page(DISPLAY& display, SCREEN* screen);
    void redraw_pass();
    void act_on(EVENT_RESULT& code, std::int16_t clicked);
    void change_turn(EVENT_RESULT& code);
    void close_top_popup(EVENT_RESULT& code);
    void close_popup_run(EVENT_RESULT& code);
    void re_run_below(EVENT_RESULT& code);
    void end_loop();
    void commit_and_empty(SCREEN_PLAYER& player);
    bool all_finished() const;
    // network_players.cpp
    void empty_remote_slot(int slot, int close);
    void connection_lost_slot(int slot);
    void run_local_action_screen();
    void show_contacting();

    std::array<std::array<SCREEN_PLAYER, slot_entry_count>, player_slot_count> slots_;
    std::array<std::int16_t, player_slot_count> manager_counts_{};
    DEFAULT_SCREEN default_screen_;
    void (*local_action_)(std::int32_t on_client) = nullptr;
    std::int32_t local_action_code_ = 0;
    std::int32_t local_action_replacement_ = 0;
    STAFF* pending_manager_ = nullptr;
    std::int16_t current_slot_ = 0;
    std::int16_t served_slot_ = 0;
    std::int16_t mirror_slot_ = -1;  // the remote slot whose page the mirror holds
    std::int32_t re_run_ = 0;
    std::int32_t rebuilding_ = 0;
    // Remote sounds waiting for their channel: token -> the caller's channel variable.
    std::array<std::uint8_t*, 64> sound_tokens_{};
    std::int32_t in_monitor_ = 0;
    SCREEN_NETWORK* network_ = nullptr;
    std::unique_ptr<SCREEN_NETWORK> owned_network_;  // the one start_server made
    SCREEN_NETWORK_FACTORY network_factory_ = nullptr;
    SOUND* sound_ = nullptr;
    void (*pass_hook_)() = nullptr;
    PLAYER_HOOK join_hook_ = nullptr;
    PLAYER_HOOK leave_hook_ = nullptr;
    SCREEN_DISPLAY_PORT port_;
    std::unique_ptr<DISPLAY> local_display_;
    std::unique_ptr<DISPLAY> mirror_display_;
};

// The operations on DISPLAY that the screen manager uses unless told otherwise.
SCREEN_DISPLAY_PORT standard_display_port();

// The one screen manager of the program.
SCREEN_MANAGER& screen_manager();
