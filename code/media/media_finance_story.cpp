// The press on a club whose finances are in trouble (news 6032): the item holds the club and its standing on
// the day; the words follow that standing.
#include "base/comp_text.h"
#include "base/langlib.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/place_records.h"
#include "code/media/media.h"
#include "code/media/media_internal.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"

using namespace press;

// Sends news of a club's money trouble and later puts it into words. The generator stores the
// club's reputation in the item when it is sent, and the text function picks its wording from that
// stored number, so a later change in reputation leaves the story as it was. Nothing is sent
// unless the nation, the stadium, the stadium's city and the division are all found. A club of
// 9000 or more in a division above 12 is reported to all managers, any other club to the managers
// of its nation.
void MEDIA::generate_finance_story(const CLUB& c)
{
    const DATABASE_TABLES& t = database_tables();
    const NATION* nation = t.nations.get(c.nation);
    const STADIUM* stadium = t.stadiums.get(c.stadium);
    const CLUB_COMP* division = t.comps.get(c.division);
    if (!nation || !stadium || !t.cities.get(stadium->city) || !division) return;
    NEWS_ITEM item(news_press_finances, 0);
    item.set_field(0, c.id);
    item.set_field(1, c.reputation);
    item.set_field(2, r(2));
    NEWS* news = get_news();
    if (!news) return;
    const std::int16_t division_reputation = division->reputation;
    if (c.reputation >= 9000 && division_reputation > 12) news->send_to_all_managers(&item);
    else news->send_to_nation_managers(&item, nation);
    ++tally_.finance_stories;
}

int MEDIA::get_finance_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    const CLUB* c = news_text::club(f[0]);
    const news_text::NAME name = news_text::club_short(c);
    const std::int32_t standing = f[1];
    const char* format = nullptr;
    // The headline has two grades and the body three: a standing of 5000 gives trouble and a
    // struggle, while 3250 puts the same headline over a club near closure.
    if (mode == 0) {
        format = standing > 6750 ? "{}<%s - Club Name (eg. Everton)>{} financial mess" : "Financial trouble at {}<%s - Club Name (eg. Everton)>{}";
    } else if (standing > 6750) {
        format = "A national newspaper has run an expos\xE9 on the shocking state of {}<%s - Club Name (eg. Everton)>{s} finances.\n\nIt is thought that the club will have to sell players if it is to appease its investors.";
    } else if (standing > 3250) {
        format = "{}<%s - Club Name (eg. Everton)>{} are reported to be struggling financially. \n\nThe report claims the club will have to slash it's wage bill and sell players in order to keep afloat.";
    } else {
        format = "{}<%s - Club Name (eg. Everton)>{} are reportedly on the verge of closure.\n\nIt is rumoured that unless the club can quickly find an investor it will not survive much longer.";
    }
    // One grammar code for each brace marker comes first, then the name, so every format above
    // needs two markers and one %s.
    news_text::set(text, format, name.grammar, name.grammar, name.text);
    return text.add_hot_word(name.text, link_club, c ? c->id : -1);
}
