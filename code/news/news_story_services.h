// The story creators offered to the subsystems that notice the events, through their service interfaces.
// The shell installs one of each for the game.
#pragma once

#include "code/services/dressing_room.h"
#include "code/services/news.h"
#include "code/services/player_reactions.h"
#include "code/services/stories.h"

class DRESSING_ROOM_STORIES : public DRESSING_ROOM_NEWS_SERVICES {
public:
    void create_dressing_room_unrest_news(const STAFF& player, const STAFF& other, int kind) const override;
    // Two team-mates who made up: the feud is settled.
    void send_made_up_news(const STAFF& player, const STAFF& other) const override;
};

class TRAINING_STORIES : public NEWS_SERVICES {
public:
    void send_training_complaint_news(const STAFF& player) const override;
};

// The assistant manager's concern about an unhappy player, sent to the club's human manager (5005).
class ASSISTANT_REPORTS : public ASSISTANT_REPORT_SERVICES {
public:
    void send_assistant_report(const STAFF& assistant, const STAFF& player, const CLUB& club) const override;
};

class TRANSFER_SYSTEM_STORIES : public NEWS_DAY_CALLS {
public:
    void create_transfer_system_change_news(int story) const override;
};

// The association's fines, and the club stories that the press tells (handed to it).
class FINE_STORIES : public STORY_CALLS {
public:
    void create_fa_fine_news(const CLUB& club, int level, std::int32_t amount) const override;
    void create_club_story(const CLUB& club, char kind, const STAFF* person, const FIXTURE* fixture,
                           std::int32_t extra) const override;
    void create_ban_complaint_story(const CLUB& club, const STAFF* player, int kind, int variant, int count, int days) const override;
};
