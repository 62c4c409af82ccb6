// The news items that a league's payments send: merit money (type 26) and television money (type 31).
#include "code/comp/fix_man.h"
#include "code/comp/league.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_store.h"

// Returns 0 when there is no club, no news store or no human manager, the threshold when the
// amount is too small for news, and otherwise the result of the send. A reputation of 6000 gives a
// threshold of 300000, so 299999 sends nothing and returns 300000, while 300000 itself is sent.
int LEAGUE::add_prize_money_news(const CLUB* club, std::int64_t amount, int place, std::int16_t round,
                                 const FIXTURE* fixture, int award_kind)
{
    NEWS* news = get_news();
    if (!club || !news || !NEWS::club_has_human_manager(club)) return 0;
    const std::int64_t threshold = 50 * static_cast<std::int64_t>(club->reputation);
    if (amount < threshold) return static_cast<int>(threshold);
    NEWS_ITEM item(26);
    item.set_field(0, id());
    item.set_field(1, static_cast<std::int32_t>(amount));
    item.set_field(2, club->id);
    item.set_field(3, static_cast<std::int8_t>(place));
    item.set_field(4, round);
    // Fields 5 and 6 start as no opponent and no win, because an award without a fixture skips the
    // block that fills them.
    item.set_field(5, -1);
    item.set_field(6, 0);
    if (fixture) {
        const bool home = fixture->home_id == club->id;
        item.set_field(5, home ? fixture->away_id : fixture->home_id);
        const int own = home ? fixture->home_goals : fixture->away_goals;
        const int other = home ? fixture->away_goals : fixture->home_goals;
        const int own_aggregate = home ? fixture->home_first_leg : fixture->away_first_leg;
        const int other_aggregate = home ? fixture->away_first_leg : fixture->home_first_leg;
        const int decision = home ? fixture->home_outcome : fixture->away_outcome;
        // One of the three signs is enough. After a 1-1 draw settled in extra time, home_outcome
        // is 3, so the home club's item carries 1 although the goals are level.
        item.set_field(6, decision != 0 || own_aggregate > other_aggregate || own > other ? 1 : 0);
    }
    item.set_field(7, static_cast<std::int8_t>(award_kind));
    return news->send_to_club_manager(&item, club);
}

int LEAGUE::add_tv_money_news(const CLUB* club, std::int32_t amount)
{
    NEWS* news = get_news();
    if (!club || !news || !NEWS::club_has_human_manager(club)) return 0;
    NEWS_ITEM item(31);
    item.set_field(0, club->id);
    item.set_field(1, id());
    item.set_field(2, amount);
    item.set_field(3, season_year);
    return news->send_to_club_manager(&item, club);
}
