// The press's rarer stories in a running England game with two human managers seated: each is raised by the
// press's own call with the game's clubs and players, stored in the news, and every stored item of these kinds
// is rendered (headline and body) for each human manager as the reader at the screen, without an error report;
// and a praise story read at home and abroad.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "base/display/screen_manager.h"
#include "code/comp/fix_man.h"
#include "code/database/records/club_squad.h"
#include "code/media/media.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/human_managers.h"
#include "code/services/player_stories.h"
#include "code/services/service_slot.h"
#include "code/shell/auto_setup.h"
#include "code/shell/human_seats.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

using PRESS_ITEMS = AUTO_SETUP_GAME;

// The first squad member of the club other than the one left out.
STAFF* squad_player(const CLUB& club, std::int32_t other_than = -1)
{
    DATABASE_TABLES& t = database_tables();
    for (const auto slot : squad_links(club)) {
        STAFF* person = t.staff.get(slot);
        if (person && person->id != other_than && t.players.get(person->player)) return person;
    }
    return nullptr;
}

// The manager sits at the screen, as Change Player puts him there: the press's words are chosen for him.
void at_screen(STAFF& reader)
{
    SCREEN_MANAGER& screens = screen_manager();
    if (screens.get_manager_slot(&reader) < 0) seat_manager_here(&reader);
    screens.bring_forward(&reader);
}

// Every manager the test seated leaves the screen again.
struct SEATS_LEFT {
    std::vector<STAFF*> seated;
    ~SEATS_LEFT()
    {
        for (STAFF* manager : seated) screen_manager().remove_manager(manager);
    }
};

// A star: the reputations the bigger stories ask of a player.
void make_star(STAFF& person)
{
    PLAYER& player = *database_tables().players.get(person.player);
    player.current_reputation = player.home_reputation = player.world_reputation = 8000;
    player.current_ability = 160;
    person.age = 27;
}

TEST_F(PRESS_ITEMS, every_rare_story_renders_for_each_human_reader)
{
    ASSERT_NO_FATAL_FAILURE(make_game("FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = NO\n", 1234));
    DATABASE_TABLES& t = database_tables();
    // A second human manager, seated as the first was, at another club.
    ASSERT_EQ(seat_automatic_manager(0), 1);
    std::vector<std::int32_t> humans;
    for (std::int32_t id = t.staff.count - 1; id >= t.staff.count - 16; --id)
        if (t.staff.records[static_cast<std::size_t>(id)].kind == 1) humans.push_back(id);
    ASSERT_EQ(humans.size(), 2u);
    STAFF& a = t.staff.records[static_cast<std::size_t>(humans[0])];
    STAFF& b = t.staff.records[static_cast<std::size_t>(humans[1])];
    ASSERT_NE(+b.club, +a.club) << "the second manager was seated at the first one's club";
    CLUB& club_a = *t.clubs.get(a.club);
    CLUB& club_b = *t.clubs.get(b.club);
    MEDIA* media = get_media();
    NEWS* news = get_news();
    ASSERT_NE(media, nullptr);
    ASSERT_NE(news, nullptr);

    STAFF* star = squad_player(club_a);
    STAFF* mate = squad_player(club_b);
    ASSERT_NE(star, nullptr);
    ASSERT_NE(mate, nullptr);
    make_star(*star);
    club_a.reputation = club_b.reputation = 6000;

    // Trophy (46): his club's title after more than 179 days in the job.
    a.club_joined = game_state().today.add_days(-200);
    media->generate_trophy_celebration_story(club_a, t.comps.get(club_a.division), 1);
    // Ban complaint (6030) over the star's ban, to the nation's human managers.
    media->generate_ban_complaint_story(club_a, star, 0, 3, -1, 0);
    // Obscene gesture (3019) in a league match of his club.
    FIXTURE fixture{};
    fixture.comp_id = club_a.division;
    fixture.home_id = club_a.id;
    fixture.away_id = club_b.id;
    fixture.spare_id = -1;
    fixture.stadium_id = club_a.stadium;
    fixture.year = static_cast<std::uint16_t>(game_state().today.year);
    fixture.day = static_cast<std::uint16_t>(game_state().today.day);
    fixture.home_goals = 2;
    fixture.away_goals = 1;
    fixture.home_goals_extra = fixture.away_goals_extra = 255;
    fixture.home_shootout = fixture.away_shootout = 255;
    media->generate_obscene_gesture_story(*star, club_a, fixture);
    // Club finances (6032), to the nation's human managers.
    media->generate_finance_story(club_b);
    // Transfer rumour (4028): the second manager's club after the first one's star, reported by the daily pass.
    media->add_transfer_rumour(*star, club_b, 1000000, 5.0);
    const auto reported = [&] {
        const std::vector<NEWS_ITEM> items = news->get_items(&a, 0);
        return std::any_of(items.begin(), items.end(),
                           [](const NEWS_ITEM& item) { return item.type_id == news_transfer_rumour; });
    };
    for (int day = 0; day < 2000 && !reported(); ++day) media->process_transfer_rumours();
    // The star's signing celebrated at the first club (3045), and his former team-mate's unrest at the second (3044).
    media->generate_signing_celebration_story(*star, club_a, 1, 1, nullptr);
    media->generate_sale_unrest_story(club_b, club_a, *star, *mate);

    // Every stored item of these kinds, once, whoever holds it.
    const std::set<std::int32_t> kinds{news_trophy_celebration, news_ban_complaint,   news_gesture_story,
                                       news_press_finances,     news_transfer_rumour, news_sale_unrest,
                                       news_signing_celebration};
    std::vector<NEWS_ITEM> stored;
    std::set<std::int32_t> seen;
    std::map<std::int32_t, int> held;
    for (const STAFF* holder : {&a, &b})
        for (const NEWS_ITEM& item : news->get_items(holder, 0))
            if (kinds.count(+item.type_id) && seen.insert(+item.item_id).second) stored.push_back(item);
    for (const NEWS_ITEM& item : stored) ++held[+item.type_id];
    for (const std::int32_t kind : kinds) EXPECT_GT(held[kind], 0) << "no item of type " << kind << " was stored";

    EXPECT_EQ(reports.error_count(), 0u) << "raising the stories: " << get_debug_text();
    SEATS_LEFT left{{&a, &b}};
    for (STAFF* reader : {&a, &b}) {
        at_screen(*reader);
        ASSERT_EQ(service<HUMAN_MANAGER_SERVICES>().current_human_manager(), reader);
        for (const NEWS_ITEM& item : stored)
            for (int mode = 0; mode < 2; ++mode) {
                COMP_TEXT text;
                ASSERT_TRUE(item.get_text(reader, &text, mode)) << "type " << +item.type_id << " mode " << mode;
                EXPECT_TRUE(text.text() && *text.text())
                    << "type " << +item.type_id << " mode " << mode << " came out empty";
            }
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

// A world-class star's praise is told to every human manager: the one at a club of the star's nation reads it as
// home news, the one at a club of the other played nation in its foreign form, which places the praise in the
// star's nation.
TEST_F(PRESS_ITEMS, a_world_class_star_s_praise_reads_at_home_and_abroad)
{
    ASSERT_NO_FATAL_FAILURE(make_game("FOREGROUND_LEAGUES = ENG,SCO\nON_HOLIDAY = NO\n", 1234));
    DATABASE_TABLES& t = database_tables();
    // Managers seated as the first was until one is at an English club and one at a club of the other nation.
    STAFF* home = nullptr;
    STAFF* abroad = nullptr;
    for (int seated = 0; seated < 60 && !(home && abroad); ++seated) {
        home = abroad = nullptr;
        for (std::int32_t id = t.staff.count - 1; id >= t.staff.count - 16; --id) {
            STAFF& person = t.staff.records[static_cast<std::size_t>(id)];
            const CLUB* club = person.kind == 1 ? t.clubs.get(person.club) : nullptr;
            if (!club) continue;
            STAFF*& reader = club->nation == ENGLAND ? home : abroad;
            if (!reader) reader = &person;
        }
        if (!(home && abroad)) {
            ASSERT_EQ(seat_automatic_manager(0), 1);
        }
    }
    ASSERT_TRUE(home && abroad) << "no manager was seated in each nation";
    CLUB& club = *t.clubs.get(home->club);
    club.reputation = 8000;
    // Six of his squad made English world-class stars of some years at the club, each praised through the call
    // the daily player pass makes (the kind and words of each drawn by the press).
    int praised = 0;
    for (const auto slot : squad_links(club)) {
        STAFF* star = t.staff.get(slot);
        if (praised == 6 || !star || !t.players.get(star->player)) continue;
        make_star(*star);
        t.players.get(star->player)->world_reputation = 9700;
        star->nation = ENGLAND;
        star->club_joined = game_state().today.add_days(-800);
        service<PRESS_STORY_SERVICES>().generate_player_praise_story(*star, &club, '+');
        ++praised;
    }
    ASSERT_EQ(praised, 6);
    const auto praise_of = [](const STAFF* holder) {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : get_news()->get_items(holder, 0))
            if (item.type_id == news_press_praise) found.push_back(item);
        return found;
    };
    const std::vector<NEWS_ITEM> stories = praise_of(home);
    ASSERT_EQ(stories.size(), 6u) << "not every praise reached the manager at home";
    ASSERT_EQ(praise_of(abroad).size(), 6u) << "not every praise reached the manager abroad";

    // Each story read by each of them at the screen: headline and body.
    SEATS_LEFT left{{home, abroad}};
    std::map<std::int32_t, std::string> read[2];
    for (int i = 0; i < 2; ++i) {
        STAFF* reader = i == 0 ? home : abroad;
        at_screen(*reader);
        ASSERT_EQ(service<HUMAN_MANAGER_SERVICES>().current_human_manager(), reader);
        for (const NEWS_ITEM& item : stories)
            for (int mode = 0; mode < 2; ++mode) {
                COMP_TEXT words;
                ASSERT_TRUE(item.get_text(reader, &words, mode));
                ASSERT_TRUE(words.text() && *words.text());
                read[i][+item.item_id] += words.text();
            }
    }
    // Where the words differ, the foreign form is the one that places the story in England.
    int differ = 0;
    for (const auto& [id, at_home] : read[0]) {
        const std::string& away = read[1][id];
        if (away == at_home) continue;
        ++differ;
        const bool placed = away.find("England") != std::string::npos || away.find("English") != std::string::npos;
        EXPECT_TRUE(placed) << "home:\n" << at_home << "\nabroad:\n" << away;
    }
    EXPECT_GT(differ, 0) << "every praise read the same at home and abroad";
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

}  // namespace
