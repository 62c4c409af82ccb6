// Inside the platform layer only: the operations each back-end provides. The common code (video.cpp,
// events.cpp, clock.cpp, audio.cpp, process.cpp) calls them for the back-end in use.
#pragma once

#include <cstdint>

#include "platform/events.h"
#include "platform/video.h"

namespace platform::detail {

struct BACKEND_OPS {
    // Opens (or switches) the window for a frame that the common code has already allocated.
    bool (*open_video)(const VIDEO_MODE& mode, const FRAME_BUFFER& frame);
    void (*close_video)();
    // Shows the inclusive rectangle (already ordered and inside the frame).
    void (*present)(const FRAME_BUFFER& frame, int x1, int y1, int x2, int y2);
    void (*set_cursor)(CURSOR cursor);
    void (*show_pointer)(bool visible);
    bool (*poll_event)(EVENT& event);
    void (*wait_for_events)(int milliseconds);
    std::uint64_t (*clock_ticks)();
    // Starts the output device; the common code's mixer fills it (null device: nothing to start).
    bool (*open_audio)(int& samples_per_second);
    void (*close_audio)();
    // True when a voice's end is judged by the virtual clock instead of by the mixer.
    bool virtual_audio;
    void (*message_box)(const char* caption, const char* text);
};

const BACKEND_OPS& headless_backend();
// Null when the program was built without SDL2.
const BACKEND_OPS* sdl_backend();
// The back-end selected for this process.
const BACKEND_OPS& backend();

// Mixes every playing voice into interleaved signed 16-bit stereo at the given rate (audio.cpp); the SDL
// audio callback calls it.
void mix_voices(std::int16_t* output, int frames, int samples_per_second);

}  // namespace platform::detail
