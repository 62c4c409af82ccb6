#include "code/shell/intro.h"

#include <memory>
#include <string>

#include "base/display/picture.h"
#include "base/display/screen_manager.h"
#include "base/display/sound.h"
#include "base/input_state.h"
#include "base/os.h"
#include "base/random.h"
#include "base/system_queries.h"
#include "platform/events.h"

namespace {

constexpr int fade_in_steps = 70, fade_out_steps = -50;
constexpr std::uint64_t logo_ticks = 1500, second_ticks = 1500, last_ticks = 2500;

std::unique_ptr<PICTURE> picture(const char* name) { return load_picture(get_data_path("KQ_DATA", name)); }

// A click since the last look (the latch is consumed).
bool clicked()
{
    pump_messages();
    if (!input_state.left_button_clicked) return false;
    input_state.left_button_clicked = 0;
    return true;
}

// Waits while the condition holds, giving the window its messages; false when a click ended the wait.
template <typename STILL>
bool wait_while(STILL still)
{
    while (still()) {
        if (clicked()) return false;
        // Nobody can click any more in a headless run whose script is used up: the wait is not cut short,
        // the clock moves on all the same.
        platform::wait_for_events(10);
    }
    return true;
}

bool wait_ticks(std::uint64_t ticks)
{
    const std::uint64_t end = get_clock_ticks() + ticks;
    return wait_while([end] { return get_clock_ticks() < end; });
}

// Centres the picture on the 800 x 600 screen; its rectangle.
void show_centred(const PICTURE& p, int& x1, int& y1, int& x2, int& y2)
{
    x1 = (800 - p.width) / 2, y1 = (600 - p.height) / 2;
    x2 = x1 + p.width - 1, y2 = y1 + p.height - 1;
    put_picture(x1, y1, &p);
}

}  // namespace

int show_intro()
{
    pump_messages();
    std::unique_ptr<PICTURE> logo = picture("logo.rgn");
    if (!logo) return 0;
    std::unique_ptr<PICTURE> second = picture(random_number(20) == 0 ? "savechip.rgn" : intro_publisher_picture);
    std::unique_ptr<PICTURE> last = second ? picture("kio.rgn") : nullptr;
    if (!second || !last) return 1;
    SOUND* sound = screen_manager().sound_player();
    if (sound && !sound->ok()) sound = nullptr;
    auto stop_sounds = [sound] {
        if (sound)
            for (int slot = 0; slot < sound_slot_count; ++slot) sound->stop(slot);
    };
    int playing = -1;
    input_state.left_button_clicked = 0;
    if (sound) {
        playing = sound->play(2, get_data_path("ZEV_SOUNDS", "intro1.wav"), 0);
        if (playing >= 0 && !wait_while([&] { return sound->is_playing(playing) != 0; })) {
            stop_sounds();
            return 1;
        }
        playing = sound->play(2, get_data_path("ZEV_SOUNDS", "intro2.wav"), 0);
    }
    int x1, y1, x2, y2;
    show_centred(*logo, x1, y1, x2, y2);
    fade_rectangle(x1, y1, x2, y2, fade_in_steps);
    const bool logo_waited = playing >= 0 ? wait_while([&] { return sound->is_playing(playing) != 0; }) : wait_ticks(logo_ticks);
    fade_rectangle(x1, y1, x2, y2, fade_out_steps);
    stop_sounds();
    if (logo_waited) {
        show_centred(*second, x1, y1, x2, y2);
        fade_rectangle(x1, y1, x2, y2, fade_in_steps);
        wait_ticks(second_ticks);
        fade_rectangle(x1, y1, x2, y2, fade_out_steps);
    }
    show_centred(*last, x1, y1, x2, y2);
    fade_rectangle(x1, y1, x2, y2, fade_in_steps);
    wait_ticks(last_ticks);
    fade_rectangle(x1, y1, x2, y2, fade_out_steps);
    return 1;
}
