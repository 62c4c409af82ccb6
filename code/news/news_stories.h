// The small stories about players, clubs and the transfer system that several subsystems tell: each is a
// creator, called by the subsystem that notices the event, which checks what the story needs, draws its
// variant, fills an item and delivers it; and a text function that writes the headline (mode 0) or the body
// (any other mode) from the item's fields alone. The creators keep no state.
#pragma once

#include <cstdint>

class COMP_TEXT;
class NEWS_TEXT_REGISTRY;
struct CLUB;
struct NEWS_ITEM;
struct STAFF;

// Story type ids.
inline constexpr std::int32_t news_scout_watching = 4029;
inline constexpr std::int32_t news_not_for_sale = 4030;
inline constexpr std::int32_t news_dressing_room_unrest = 3015;
inline constexpr std::int32_t news_unhappy_with_role = 3016;
inline constexpr std::int32_t news_unhappy_with_training = 3021;
inline constexpr std::int32_t news_feud_settled = 3018;
inline constexpr std::int32_t news_training_report = 5005;
inline constexpr std::int32_t news_player_thanks_boss = 3038;
inline constexpr std::int32_t news_player_ecstatic = 3041;
inline constexpr std::int32_t news_player_pleased_with_chance = 3042;
inline constexpr std::int32_t news_player_praises_manager = 3043;
inline constexpr std::int32_t news_fa_fine = 6028;
inline constexpr std::int32_t news_transfer_system_change = 4033;
inline constexpr std::int32_t news_insurance_payout = 4034;

// The report kind of a training report that praises the player (a concern is 0).
inline constexpr std::int32_t training_report_praise = 999;

// Creators. Each does nothing when a record it needs is missing (person, playing or non-playing data, club,
// nation, stadium, city, manager or award as the story requires); the stories about a club's dressing room
// (unrest, role, training, feud) also do nothing for a club that no human manager runs.
void create_scout_watching_news(const STAFF* player, const CLUB* watching_club);
void create_not_for_sale_news(const STAFF* player, const CLUB* club, const STAFF* speaker, std::int32_t value);
// Kind 0: the other person is the club's manager, 1 its assistant manager, 2 anybody else.
void create_dressing_room_unrest_news(const STAFF* player, const STAFF* other, int kind);
void create_unhappy_with_role_news(const STAFF* player, const CLUB* club);
void create_unhappy_with_training_news(const STAFF* player);
void create_feud_settled_news(const STAFF* player, const STAFF* other);
void create_training_report_news(const STAFF* player, const STAFF* coach, const CLUB* club_to_inform, bool praise);
void create_player_thanks_boss_news(const STAFF* player, const CLUB* club);
void create_player_ecstatic_news(const STAFF* player, const CLUB* club, const CLUB* beaten, std::int32_t winless_matches);
void create_player_pleased_with_chance_news(const STAFF* player, const CLUB* club);
void create_player_praises_manager_news(const STAFF* player, const CLUB* club, std::int32_t award);
// Fine level: the club's earlier fines (0-3) before this one.
void create_fa_fine_news(const CLUB* club, int fine_level, std::int32_t amount);
// Story 1 the announcement, 0 the rush for new contracts. The result of the delivery (0 without a store).
int create_transfer_system_change_news(int story);
int create_insurance_payout_news(const CLUB& club, const STAFF& retired_player, std::int32_t amount);

// Text functions: the headline (mode 0) or body into the text, with the clickable words; 1 when written.
int get_scout_watching_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_not_for_sale_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_dressing_room_unrest_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_unhappy_with_role_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_unhappy_with_training_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_feud_settled_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_training_report_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_player_thanks_boss_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_player_ecstatic_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_player_pleased_with_chance_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_player_praises_manager_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_fa_fine_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_transfer_system_change_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_insurance_payout_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

// Registers the fourteen text functions.
void register_story_texts(NEWS_TEXT_REGISTRY& registry);

// A person's hidden attributes as the stories read them (bytes 1-20).
int person_ambition(const STAFF& person);
int person_pressure(const STAFF& person);
int person_professionalism(const STAFF& person);
