#include "code/media/media_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/comp_text.h"

#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/media/media.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/press_board.h"
#include "code/services/service_slot.h"

namespace {

std::string line(const char* format, long long a, long long b = 0, long long c = 0, long long d = 0)
{
    char text[200];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

bool answered_at_once(std::int32_t type)
{
    return type == news_press_form || type == news_press_praise || type == news_press_outburst || type == news_sending_off_story ||
           type == news_first_team_story;
}

}  // namespace

void check_press_store(const MEDIA& media, const DATE& today, std::vector<std::string>& found)
{
    const auto stories = media.stories();
    const DATABASE_TABLES& db = database_tables();
    for (std::size_t i = 0; i < stories.size(); ++i) {
        const MEDIA_STORY s = stories[i];
        if (i > 0) {
            const int order = compare_media_stories(stories[i - 1], s);
            if (order > 0) found.push_back(line("press store out of order at story %lld", static_cast<long long>(i)));
            if (order == 0)
                found.push_back(line("press story told twice: person %lld, club %lld, type %lld, subtype %lld", s.staff, s.club, s.news_type,
                                     s.subtype));
        }
        const DATE ran = s.date;
        const int age = today.days_since(ran);
        const int most = (s.news_type == news_press_club_story ? 79 : media_story_days) + 1;
        if (age > most) found.push_back(line("press story of person %lld, type %lld is %lld days old", s.staff, s.news_type, age));
        const CLUB* club = db.clubs.get(s.club);
        // A computer club answers when the story runs; one told while a human ran the club waits for him, and
        // stays so when he has left since (a club without a manager, or whose manager came after the story). A
        // manager who joined on the story's own day may have come after it (a vacancy filled that evening): the
        // day holds no hour, so he is not taken to have run the club then.
        const STAFF* manager = club ? db.staff.get(club->manager) : nullptr;
        // A national side's manager took its post on his national joining date (his club date is his club's).
        const bool run_by_him_then = manager && DATE(is_national_team(club) ? manager->national_joined : manager->club_joined) < ran;
        if (club && answered_at_once(s.news_type) && s.state == 0 && !NEWS::club_has_human_manager(club) && run_by_him_then)
            found.push_back(line("press story of person %lld, type %lld, club %lld (computer) has no answer", s.staff, s.news_type, s.club));
    }
    const PRESS_BOARD_CALLS& boards = service<PRESS_BOARD_CALLS>();
    for (const std::int32_t id : media.tally().clubs_moved) {
        const CLUB* club = db.clubs.get(id);
        std::int16_t values[3] = {};
        std::uint16_t aims = 0;
        if (!club || !boards.get_confidence(*club, values, aims)) continue;
        // The boards' weekly evaluation may leave the board's and the supporters' values at 0.
        for (int i = 0; i < 3; ++i)
            if (values[i] < (i < 2 ? 0 : 1) || values[i] > 10000)
                found.push_back(line("club %lld confidence %lld is %lld", id, i, values[i]));
    }
}

bool is_press_news_type(std::int32_t type)
{
    switch (type) {
    case news_press_agent: case news_press_form: case news_press_outburst: case news_press_thanks: case news_press_apology:
    case news_press_retort: case news_press_praise: case news_press_club_story: case news_press_confidence: case news_press_finances:
    case news_ban_complaint: case news_trophy_celebration: case news_gesture_story: case news_transfer_rumour: case news_sale_unrest:
    case news_signing_celebration: case news_sending_off_story: case news_first_team_story: return true;
    default: return false;
    }
}

void check_press_texts(std::set<std::int32_t>& read, std::vector<std::string>& found)
{
    const NEWS* news = get_news();
    if (!news) return;
    const DATABASE_TABLES& db = database_tables();
    // The human managers sit at the end of the counted staff.
    std::vector<const STAFF*> humans;
    for (std::int32_t id = std::max(db.staff.count - 16, 0); id < db.staff.count; ++id)
        if (const STAFF* person = db.staff.get(id); person && person->kind == 1) humans.push_back(person);
    for (const STAFF* owner : humans)
        for (const NEWS_ITEM& item : news->get_items(owner, 0)) {
            const std::int32_t type = item.type_id;
            const std::int32_t id = item.item_id;
            if (!is_press_news_type(type) || !read.insert(id).second) continue;
            for (const STAFF* reader : humans) {
                COMP_TEXT headline, body;
                item.get_text(reader, &headline, 0);
                item.get_text(reader, &body, 1);
                const char* parts[] = {headline.text(), body.text()};
                for (int part = 0; part < 2; ++part) {
                    const char* text = parts[part];
                    if (!text || !text[0])
                        found.push_back(line(part == 0 ? "press item %lld (type %lld) read by %lld has no headline"
                                                       : "press item %lld (type %lld) read by %lld has no body",
                                             id, type, reader->id));
                    else if (std::strstr(text, "<%") || std::strchr(text, '{'))
                        found.push_back(line(part == 0 ? "press item %lld (type %lld) read by %lld leaves a slot of its headline unfilled"
                                                       : "press item %lld (type %lld) read by %lld leaves a slot of its body unfilled",
                                             id, type, reader->id));
                }
            }
        }
}
