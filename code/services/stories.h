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
    // A club story of a kind ('P' an unbeaten run ended, 'Q' a winless run ended).
    virtual void create_club_story(const CLUB& /*club*/, char /*kind*/, const STAFF* /*person*/,
                                   const FIXTURE& /*fixture*/, std::int32_t /*run*/) const {}
};
