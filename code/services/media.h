// The media's passes of a new morning. Defaults: no media object, so no rumours and no stories.
#pragma once

class MEDIA_DAY_CALLS {
public:
    virtual ~MEDIA_DAY_CALLS() = default;
    virtual void process_transfer_rumours() const {}
    virtual void second_daily_pass() const {}
};

struct STAFF;
struct CLUB;
struct DATE;

// The press archive as the match commentary asks it. Defaults: no story has run, nobody is hurt.
class PRESS_ARCHIVE_SERVICES {
public:
    virtual ~PRESS_ARCHIVE_SERVICES() = default;
    // Whether a story of the subtype (of the news type, -1 any) has run about the person, or with none about
    // the club, since the date.
    virtual bool has_story(const STAFF* /*person*/, const CLUB* /*club*/, int /*type*/, int /*subtype*/, const DATE& /*since*/) const
    {
        return false;
    }
    // Whether the press reports that his manager's comments have hurt him.
    virtual bool player_hurt_by_manager_comments(const STAFF&) const { return false; }
};
