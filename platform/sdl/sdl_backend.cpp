// The desktop back-end: an SDL2 window showing the 16-bit frame scaled (never a desktop mode change),
// input mapped to the game's codes, and the game's voices mixed in the SDL audio callback.
#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TACTIVO_HAVE_X11)
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/text_codes.h"

namespace platform {
namespace detail {
// Its address goes into the table of operations at the end, which is why no wrapper for it stands
// among the functions below.
std::uint64_t steady_clock_ticks();
}

namespace {

// What the back-end keeps between calls. A set `window` means that video is open, with one count
// on SDL's video subsystem, and a nonzero `audio` means the same for sound; the close functions
// test them, so closing twice is harmless.
struct SDL_STATE {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // Size and format the texture was made with. They decide whether it can be kept at the next
    // opening, and the size also bounds the mouse positions.
    int texture_width = 0, texture_height = 0;
    Uint32 texture_format = 0;
    std::array<SDL_Cursor*, 3> cursors{};
    // One SDL event can give several game events, or none, so they queue here and are handed out
    // one at a time.
    std::deque<EVENT> pending;
    SDL_AudioDeviceID audio = 0;
    int audio_rate = 0;
};

SDL_STATE sdl_state;

// The texture goes before the renderer, as destroying a renderer frees its textures and would
// leave `s.texture` dangling. The pointers are cleared so that a second call does nothing, and the
// queue so that no event of the old window reaches the next one.
void destroy_window()
{
    auto& s = sdl_state;
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    for (auto& cursor : s.cursors)
        if (cursor) SDL_FreeCursor(cursor), cursor = nullptr;
    s.texture = nullptr, s.renderer = nullptr, s.window = nullptr;
    s.pending.clear();
}

// Whether a window manager looks after the window's display. Full screen is a request to the window
// manager: on a plain X display without one the request is never carried out, while SDL takes the window
// for the display's size and draws the picture for it into the smaller window.
bool has_window_manager(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TACTIVO_HAVE_X11)
    SDL_SysWMinfo info;
    // SDL reads the version from the structure to know its layout, so it must be filled in before
    // the call.
    SDL_VERSION(&info.version);
    // Away from X11, or when SDL cannot tell, the full-screen request is left to the system.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // With True the atom is looked up but not created; None means no program on this display has
    // ever used the name, so no window manager can have announced itself with it.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A property that is absent still returns Success, with type None and no items, so the type
    // and the count must be checked as well.
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

// Full screen: the window manager's, or without one a window without borders that covers the display.
void set_window_mode(SDL_Window* window, const VIDEO_MODE& mode)
{
    if (!mode.full_screen) {
        // Undoes both kinds of full screen: this call leaves SDL's own, and the next gives back
        // the borders taken off when there is no window manager.
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, mode.width, mode.height);
        return;
    }
    if (has_window_manager(window)) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Rect bounds;
    // SDL gives a negative index on failure, which becomes display 0. Without bounds the window
    // stays as it is.
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds) != 0) return;
    SDL_SetWindowBordered(window, SDL_FALSE);
    // A display need not start at 0,0: one to the right of a 1920 pixel wide display can start at
    // x = 1920.
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
}

// Serves both the first opening and a later change of mode or frame: an existing window is kept
// and only its mode set. On any failure everything is torn down, a window from an earlier call
// included, and the subsystem count is given back.
bool sdl_open_video(const VIDEO_MODE& mode, const FRAME_BUFFER& frame)
{
    auto& s = sdl_state;
    if (!s.window) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
            return false;
        }
        // SDL reads this hint when a texture is created, so it must be set before that.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        std::string title = windows1252_to_utf8(mode.title.c_str());
        // Made hidden, at the display's corner for full screen, so that its mode is set before it shows.
        SDL_Rect bounds{};
        const bool corner = mode.full_screen && SDL_GetDisplayBounds(0, &bounds) == 0;
        const int x = corner ? bounds.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
        const int y = corner ? bounds.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
        s.window = SDL_CreateWindow(title.c_str(), x, y, mode.width, mode.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
        if (s.window) {
            if (mode.full_screen) set_window_mode(s.window, mode);
            SDL_ShowWindow(s.window);
            s.renderer = SDL_CreateRenderer(s.window, -1, 0);
        }
        // Catches a failed window as well as a failed renderer, since the renderer is only tried
        // once there is a window.
        if (!s.renderer) {
            std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
            destroy_window();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        s.cursors = {SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW), SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT),
                     SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)};
        SDL_StartTextInput();
    } else {
        set_window_mode(s.window, mode);
    }
    Uint32 format = frame.layout == PIXEL_LAYOUT::rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
    // A switch between window and full screen with the same frame keeps the texture.
    if (!s.texture || s.texture_width != frame.width || s.texture_height != frame.height || s.texture_format != format) {
        if (s.texture) SDL_DestroyTexture(s.texture);
        s.texture = SDL_CreateTexture(s.renderer, format, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
        if (!s.texture) {
            std::fprintf(stderr, "SDL texture: %s\n", SDL_GetError());
            destroy_window();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        s.texture_width = frame.width, s.texture_height = frame.height, s.texture_format = format;
    }
    // SDL scales the frame with its proportions kept and maps mouse events back to frame pixels. A
    // 640x480 frame in a 1920x1080 window is drawn 1440x1080 with bars of 240 at each side, so a
    // click at window x 960 arrives as (960 - 240) / 2.25 = 320.
    SDL_RenderSetLogicalSize(s.renderer, frame.width, frame.height);
    return true;
}

void sdl_close_video()
{
    if (!sdl_state.window) return;
    SDL_StopTextInput();
    destroy_window();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void sdl_present(const FRAME_BUFFER& frame, int x1, int y1, int x2, int y2)
{
    auto& s = sdl_state;
    if (!s.texture) return;
    // Both corners belong to the rectangle: x1 = 10 and x2 = 19 give a width of 10. Nothing is
    // clipped here, so the caller must keep it inside the frame.
    SDL_Rect rect{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
    // `pitch` counts pixels, while SDL wants bytes, hence the doubling below. With a pitch of 640,
    // x1 = 5 and y1 = 2 start at pixel 1285.
    const std::uint16_t* first = frame.pixels + static_cast<std::size_t>(y1) * frame.pitch + x1;
    SDL_UpdateTexture(s.texture, &rect, first, frame.pitch * 2);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    // Only the changed part is uploaded, but the whole picture is drawn each time, as the back
    // buffer's content is not kept after a present. The clearing also blackens the bars.
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
    SDL_RenderPresent(s.renderer);
}

void sdl_set_cursor(CURSOR cursor)
{
    // The value is the index into the array filled at opening: 0 arrow, 1 wait, 2 hand. Any other
    // value, or a cursor SDL could not make, leaves the current one.
    auto index = static_cast<std::size_t>(cursor);
    if (index < sdl_state.cursors.size() && sdl_state.cursors[index]) SDL_SetCursor(sdl_state.cursors[index]);
}

void sdl_show_pointer(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

// Positions outside the frame move to its nearest edge: with a width of 640, -5 becomes 0 and 700
// becomes 639. The inner max keeps the upper bound from falling below 0, which std::clamp does not
// allow.
int clamp_x(int x) { return std::clamp(x, 0, std::max(sdl_state.texture_width - 1, 0)); }
int clamp_y(int y) { return std::clamp(y, 0, std::max(sdl_state.texture_height - 1, 0)); }

// Turns one SDL event into the game's events (a key press may also give a character).
void translate(const SDL_Event& in)
{
    auto& out = sdl_state.pending;
    EVENT event;
    switch (in.type) {
    case SDL_QUIT:
        event.kind = EVENT_KIND::close;
        out.push_back(event);
        break;
    case SDL_WINDOWEVENT:
        switch (in.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: event.kind = EVENT_KIND::activate, event.active = 1; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: event.kind = EVENT_KIND::activate, event.active = 0; break;
        case SDL_WINDOWEVENT_EXPOSED: event.kind = EVENT_KIND::paint; break;
        case SDL_WINDOWEVENT_CLOSE: event.kind = EVENT_KIND::close; break;
        // Returns rather than breaks, so that no event without a kind is queued.
        default: return;
        }
        out.push_back(event);
        break;
    case SDL_KEYDOWN: {
        event.kind = EVENT_KIND::key_down;
        event.key = sdl::virtual_key_code(in.key.keysym.sym);
        event.shift = (in.key.keysym.mod & KMOD_SHIFT) != 0 ? 1 : 0;
        // A key without a code gives no key_down. The character below is queued after the key, the
        // order in which Windows reports them.
        if (event.key) out.push_back(event);
        // Keys whose characters do not come as text input.
        int control = 0;
        switch (in.key.keysym.sym) {
        case SDLK_RETURN: case SDLK_KP_ENTER: control = 0x0D; break;
        case SDLK_BACKSPACE: control = 0x08; break;
        case SDLK_TAB: control = 0x09; break;
        case SDLK_ESCAPE: control = 0x1B; break;
        default: break;
        }
        if (control) {
            EVENT character;
            character.kind = EVENT_KIND::character;
            character.character = static_cast<std::uint8_t>(control);
            out.push_back(character);
        }
        break;
    }
    case SDL_TEXTINPUT:
        // Each converted byte becomes an event of its own: "é", two bytes in UTF-8, gives the
        // single character 0xE9.
        for (std::uint8_t byte : utf8_to_windows1252(in.text.text)) {
            EVENT character;
            character.kind = EVENT_KIND::character;
            character.character = byte;
            out.push_back(character);
        }
        break;
    case SDL_MOUSEMOTION:
        event.kind = EVENT_KIND::mouse_move;
        event.x = clamp_x(in.motion.x), event.y = clamp_y(in.motion.y);
        out.push_back(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = in.type == SDL_MOUSEBUTTONDOWN;
        if (in.button.button == SDL_BUTTON_LEFT) event.kind = down ? EVENT_KIND::left_down : EVENT_KIND::left_up;
        else if (in.button.button == SDL_BUTTON_RIGHT) event.kind = down ? EVENT_KIND::right_down : EVENT_KIND::right_up;
        else return;
        event.x = clamp_x(in.button.x), event.y = clamp_y(in.button.y);
        out.push_back(event);
        break;
    }
    case SDL_MOUSEWHEEL:
        event.kind = EVENT_KIND::wheel;
        // Windows counts 120 for one wheel notch. Two notches down give -240, or 240 when SDL
        // reports the direction as flipped; a purely sideways movement gives 0 and is dropped.
        event.delta = in.wheel.y * 120 * (in.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
        if (event.delta) out.push_back(event);
        break;
    default: break;
    }
}

bool sdl_poll_event(EVENT& event)
{
    // The queue is emptied before SDL is asked again, and SDL events that translate to nothing are
    // passed over, so false means that nothing is left. Enter takes two calls: the key, then its
    // character.
    auto& s = sdl_state;
    SDL_Event in;
    while (s.pending.empty() && s.window && SDL_PollEvent(&in)) translate(in);
    if (s.pending.empty()) return false;
    event = s.pending.front();
    s.pending.pop_front();
    return true;
}

void sdl_wait_for_events(int milliseconds)
{
    // The null pointer leaves the event in SDL's queue for sdl_poll_event to fetch. With events
    // already pending there is no wait at all.
    if (sdl_state.window && sdl_state.pending.empty())
        SDL_WaitEventTimeout(nullptr, milliseconds);
    else if (!sdl_state.window)
        SDL_Delay(static_cast<Uint32>(std::max(milliseconds, 0)));
}

void audio_callback(void*, Uint8* stream, int length)
{
    // Runs on SDL's audio thread. `length` is in bytes and a stereo pair of 16-bit samples takes
    // 4, so 4096 bytes are 1024 pairs.
    detail::mix_voices(reinterpret_cast<std::int16_t*>(stream), length / 4, sdl_state.audio_rate);
}

bool sdl_open_audio(int& samples_per_second)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = audio_callback;
    SDL_AudioSpec obtained{};
    // Set before the device opens, so the rate is in place before the callback can run.
    sdl_state.audio_rate = wanted.freq;
    // The last 0 allows no deviation from the wanted format: SDL converts for the hardware itself,
    // so the callback can count on 16-bit stereo at this rate.
    sdl_state.audio = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (sdl_state.audio == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    samples_per_second = obtained.freq;
    // A device opens paused; the callback gets going only with this call.
    SDL_PauseAudioDevice(sdl_state.audio, 0);
    return true;
}

void sdl_close_audio()
{
    if (sdl_state.audio == 0) return;
    // Once this returns the callback no longer runs.
    SDL_CloseAudioDevice(sdl_state.audio);
    sdl_state.audio = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void sdl_message_box(const char* caption, const char* text)
{
    // Written to stderr first, so the text is not lost if no box can be shown. SDL allows the box
    // before video is open; the window is then null and the box has no parent.
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
    std::string utf8_caption = windows1252_to_utf8(caption);
    std::string utf8_text = windows1252_to_utf8(text);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8_caption.c_str(), utf8_text.c_str(), sdl_state.window);
}

}  // namespace

namespace detail {
const BACKEND_OPS* sdl_backend()
{
    // The entries are matched by position, so their order must follow the members of BACKEND_OPS.
    // Being static, the table outlives every caller's pointer.
    static const BACKEND_OPS ops{sdl_open_video,   sdl_close_video,     sdl_present,        sdl_set_cursor,
                                 sdl_show_pointer, sdl_poll_event,      sdl_wait_for_events, steady_clock_ticks,
                                 sdl_open_audio,   sdl_close_audio,     false,              sdl_message_box};
    return &ops;
}
}  // namespace detail
}  // namespace platform
