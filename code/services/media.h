// The media's passes of a new morning. Defaults: no media object, so no rumours and no stories.
#pragma once

class MEDIA_DAY_CALLS {
public:
    virtual ~MEDIA_DAY_CALLS() = default;
    virtual void process_transfer_rumours() const {}
    virtual void second_daily_pass() const {}
};
