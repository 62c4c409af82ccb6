// The news of a club moved or kept against its league placing.
#include "code/comp/comp.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/news/news_store.h"

// Builds the type 35 item and sends it to the manager of the given club. A missing news store or
// club ends the call with 0; a null competition or other club is stored as -1.
int COMP::add_forced_move_news(const CLUB_COMP* concerned, const CLUB* club, const CLUB* other, int code)
{
    NEWS* news = get_news();
    if (!news || !club) return 0;
    NEWS_ITEM item(35);
    item.set_field(0, club->id);
    item.set_field(1, concerned ? std::int32_t{concerned->id} : std::int32_t{-1});
    item.set_field(2, other ? std::int32_t{other->id} : std::int32_t{-1});
    item.set_field(3, code);
    item.set_field(4, id());
    return news->send_to_club_manager(&item, club);
}
