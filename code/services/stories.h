// The stories that competitions hand to the news and the press: the football association's fine of a club
// and the press's club stories. Installed by the shell once the story generators and the press exist.
// Default: no story generator runs, so nothing is written.
#pragma once

#include <cstdint>

struct CLUB;
struct FIXTURE;
struct STAFF;

class STORY_CALLS {
public:
    virtual ~STORY_CALLS() = default;
    virtual void create_fa_fine_news(const CLUB& /*club*/, int /*level*/, std::int32_t /*amount*/) const {}
    // A club story of a kind ('P' an unbeaten run ended, 'Q' a winless run ended; the boards' codes 60 to 99
    // for a club's season), about the person (null none) and the fixture (null none), with an extra value
    // (a run's length, a sum spent; -1 none). Default: the press writes no club story.
    virtual void create_club_story(const CLUB& /*club*/, char /*kind*/, const STAFF* /*person*/,
                                   const FIXTURE* /*fixture*/, std::int32_t /*extra*/) const {}
    // The commentator the press quotes about the club, and a rival club's manager it asks; -1 none (the
    // default: no press runs).
    virtual std::int32_t pick_commentator(const CLUB& /*club*/) const { return -1; }
    virtual std::int32_t pick_rival_manager(const CLUB& /*club*/) const { return -1; }
    // The press on a manager's words about the association's referees and bans (kinds 0 to 5, about the banned
    // player for kinds 0 to 3 and nobody for 4 and 5, a variant (kind 5: the manager's touchline ban in
    // matches), the ban's count and days where it has them). Default: the press writes no such story.
    virtual void create_ban_complaint_story(const CLUB& /*club*/, const STAFF* /*player*/, int /*kind*/,
                                            int /*variant*/, int /*count*/, int /*days*/) const
    {
    }
};
