// The media's passes of a new morning and the press archive as others ask it.
#pragma once

#include <cstdint>

struct STAFF;
struct CLUB;
struct DATE;
struct NEWS_ITEM;
struct FIXTURE;
struct CLUB_COMP;

// The transfer rumours' morning pass. Default: no rumour is kept, so none is reported.
class MEDIA_DAY_CALLS {
public:
    virtual ~MEDIA_DAY_CALLS() = default;
    virtual void process_transfer_rumours() const {}
};

// What the press and the squads make of a move the market has carried out. Default: no press, so nobody at
// either club reacts and no story is told.
class PRESS_TRANSFER_CALLS {
public:
    virtual ~PRESS_TRANSFER_CALLS() = default;
    // The player has joined the buying club from the selling club (null: he had no club); `content`: he was
    // happy at his old club and had not been left out of five matches in a row.
    virtual void react_to_completed_transfer(const STAFF& /*player*/, const CLUB& /*buyer*/, const CLUB* /*seller*/,
                                             int /*content*/) const
    {
    }
};

// The press store's morning pass. Default: no store, nothing to age.
class PRESS_STORE_DAY_CALLS {
public:
    virtual ~PRESS_STORE_DAY_CALLS() = default;
    // Drops the stories that have aged out.
    virtual void purge_old_stories() const {}
};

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
    // The subtype of his first story that counts as a grievance against the press, 0 for none.
    virtual std::int16_t get_press_grievance(const STAFF*) const { return 0; }
};

// A human manager's answer to a press item (3024, 3033, 3037), or the computer's pick for him while he is
// away. Default: no press store, so the item is left as it is.
class PRESS_ANSWER_CALLS {
public:
    virtual ~PRESS_ANSWER_CALLS() = default;
    // Carries out the answer (1-3) once: only while the item's answer field is 0; writes the field and the
    // story's state. True when it was carried out.
    virtual bool answer_press_item(NEWS_ITEM&, const STAFF& /*manager*/, int /*code*/) const { return false; }
    // The answer the computer would give for the manager (0 when the item is no press question).
    virtual int computer_answer(const NEWS_ITEM&, const STAFF& /*manager*/) const { return 0; }
};

// What the others ask of the press's outlets and its club and manager stories. Defaults: no outlets (-1),
// no club or manager stories, no reaction of the dressing room.
class PRESS_OUTLET_CALLS {
public:
    virtual ~PRESS_OUTLET_CALLS() = default;
    // A random outlet of the type for the club, -1 when none.
    virtual std::int32_t pick_pundit(const CLUB&, int /*media_type*/, std::int32_t /*nation*/) const { return -1; }
    // Tells a club story of that kind (a character code), about the person and after the fixture when given;
    // the extra value is the run's length for 'P' and 'Q', the sum spent for '[' (-1 none).
    virtual void generate_club_story(const CLUB&, int /*kind*/, const STAFF* /*person*/, const FIXTURE* /*fixture*/,
                                     std::int32_t /*extra*/) const
    {
    }
    // The manager and the association over a ban (kinds 0 to 5; the banned player for 0 and 1), and a trophy
    // celebrated (kind 1 the fans, 3 the board).
    virtual void generate_ban_complaint_story(const CLUB&, const STAFF* /*player*/, int /*kind*/, int /*ban_matches*/,
                                              int /*ban_days*/, int /*touchline*/) const
    {
    }
    virtual void generate_trophy_celebration_story(const CLUB&, const CLUB_COMP&, int /*kind*/) const {}
    // The club and team-mates may turn on a player who criticised them in public.
    virtual void apply_club_reaction(int /*subtype*/, const STAFF&, const CLUB&) const {}
};
