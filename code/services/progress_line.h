// The progress line over the screen while a long piece of the day's work runs. Default: no screen, so
// nothing is shown.
#pragma once

class PROGRESS_LINE_CALLS {
public:
    virtual ~PROGRESS_LINE_CALLS() = default;
    // Shows the text with the bar at `value` of `maximum` to every human manager at a screen.
    virtual void show_progress(const char* /*text*/, int /*value*/, int /*maximum*/) const {}
};
