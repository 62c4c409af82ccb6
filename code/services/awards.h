// What the awards, records and histories offer the other subsystems: durations as text. Installed by the
// shell.
#pragma once

// Default: no history texts exist, so a duration is written as an empty text.
class HISTORY_TEXT_CALLS {
public:
    virtual ~HISTORY_TEXT_CALLS() = default;
    // Writes `days` as a duration ("2 weeks", "about a month"); 1, or 0 when nothing was written.
    virtual int get_duration_text(int /*days*/, char* out, int length, int /*approximate*/) const
    {
        if (out && length > 0) out[0] = '\0';
        return 0;
    }
};
