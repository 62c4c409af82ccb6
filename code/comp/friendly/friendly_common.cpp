/*
 * Answers questions about clubs and nations by id: whether a human runs a club, which national
 * side a nation has, how far apart two grounds lie. Nothing is kept between calls; each one goes
 * back to the database tables, the manager services or the news. A club id without a record gives
 * false or sends nothing, so -1 may be passed. The two human-manager tests ask different services,
 * and send_club_news follows the news one.
 */
#include "code/comp/friendly/friendly_common.h"

#include <cmath>

#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

namespace friendly_detail {

bool is_human(std::int32_t club, int include_inactive)
{
    const CLUB* record = club_at(club);
    return record && service<MANAGER_SERVICES>().is_human_managed_club(*record, include_inactive, 1, nullptr, 0);
}

bool club_has_human_manager(std::int32_t club)
{
    const CLUB* record = club_at(club);
    return record && NEWS::club_has_human_manager(record) != 0;
}

void send_club_news(std::int32_t type, std::int32_t club, std::initializer_list<std::pair<int, std::int32_t>> fields)
{
    NEWS* news = get_news();
    const CLUB* record = club_at(club);
    // The record is tested before the manager question, which needs it; a computer-run club drops
    // the item silently.
    if (!news || !record || !NEWS::club_has_human_manager(record)) return;
    NEWS_ITEM item(type);
    for (const auto& [index, value] : fields) item.set_field(index, value);
    news->send_to_club_manager(&item, record);
}

std::int32_t friendly_record() { return ::FRIENDLY; }

bool is_national_side(std::int32_t club)
{
    const CLUB* record = club_at(club);
    return record && is_national_team(record) != 0;
}

std::int32_t national_side(std::int32_t nation)
{
    const CLUB* side = get_national_team(nation_at(nation));
    return side ? side->id : -1;
}

std::int32_t national_under_21_side(std::int32_t nation)
{
    const CLUB* side = get_national_under_21_team(nation_at(nation));
    return side ? side->id : -1;
}

bool ground_distance(const CLUB& a, const CLUB& b, double& distance)
{
    const STADIUM* first = stadium_at(a.stadium);
    const STADIUM* second = stadium_at(b.stadium);
    if (!first || !second) return false;
    const CITY* one = city_at(first->city);
    const CITY* two = city_at(second->city);
    if (!one || !two) return false;
    // Positions belong to cities, so two grounds in one city are 0 apart; differences of 3 and 4
    // give 5.
    const double dx = one->position_x - two->position_x;
    const double dy = one->position_y - two->position_y;
    distance = std::sqrt(dx * dx + dy * dy);
    return true;
}

}  // namespace friendly_detail
