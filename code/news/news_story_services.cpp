/*
 * Passes the story requests of other subsystems on to the news code. Most calls go to a free
 * creator function, with references turned into pointers; club stories and ban complaints go to
 * the press outlet service instead. The objects hold no state.
 */
#include "code/news/news_story_services.h"

#include "code/news/news_stories.h"
#include "code/services/media.h"
#include "code/services/service_slot.h"

void DRESSING_ROOM_STORIES::create_dressing_room_unrest_news(const STAFF& player, const STAFF& other, int kind) const
{
    ::create_dressing_room_unrest_news(&player, &other, kind);
}

void DRESSING_ROOM_STORIES::send_made_up_news(const STAFF& player, const STAFF& other) const
{
    create_feud_settled_news(&player, &other);
}

void TRAINING_STORIES::send_training_complaint_news(const STAFF& player) const
{
    create_unhappy_with_training_news(&player);
}

void ASSISTANT_REPORTS::send_assistant_report(const STAFF& assistant, const STAFF& player, const CLUB& club) const
{
    // The creator takes the player before the assistant, the reverse of this method's order.
    create_training_report_news(&player, &assistant, &club, false);
}

void TRANSFER_SYSTEM_STORIES::create_transfer_system_change_news(int story) const
{
    ::create_transfer_system_change_news(story);
}

void FINE_STORIES::create_fa_fine_news(const CLUB& club, int level, std::int32_t amount) const
{
    ::create_fa_fine_news(&club, level, amount);
}

void FINE_STORIES::create_club_story(const CLUB& club, char kind, const STAFF* person, const FIXTURE* fixture,
                                     std::int32_t extra) const
{
    // The cast keeps a kind above 127 from turning negative where char is signed.
    service<PRESS_OUTLET_CALLS>().generate_club_story(club, static_cast<unsigned char>(kind), person, fixture, extra);
}

// The outlet takes the variant last, after count and days.
void FINE_STORIES::create_ban_complaint_story(const CLUB& club, const STAFF* player, int kind, int variant, int count,
                                              int days) const
{
    // The touchline ban of the manager's fine (kind 5) comes as the variant.
    service<PRESS_OUTLET_CALLS>().generate_ban_complaint_story(club, player, kind, count, days, variant);
}
