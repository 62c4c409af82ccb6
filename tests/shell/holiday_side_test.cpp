// A human manager away on holiday in a running England game: with "use current team selection" (setting 3)
// the eleven captured from his team sheet take the field in his league match; with that setting and his
// tactics setting (2) off, the computer picks the side, whatever his team sheet holds.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "base/blob_list.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/manager/human_manager.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/discipline.h"
#include "code/services/fixtures.h"
#include "code/services/match_stats_block.h"
#include "code/services/people.h"
#include "code/services/tactics.h"
#include "code/shell/game_members.h"
#include "code/shell/main_loop.h"
#include "tests/shell/holiday_game.h"

namespace {

using namespace shell_test;

using HOLIDAY_SIDE = HOLIDAY_GAME;

// Whether the club played a league match of its division on the date; its match figures into the block.
bool played_league_match(const CLUB& club, const DATE& date, MATCH_STATS_BLOCK& block)
{
    bool league = false;
    for (int part = 0; part < fixture_parts && !league; ++part)
        for (int group = 0; group < std::max(key_nation_count(), 1) && !league; ++group) {
            BLOB_LIST* list = FIXTURE_MANAGER::get_day_fixture_list(date, part, group);
            for (const BLOB_NODE* node = list ? list->head : nullptr; node && !league; node = node->next) {
                FIXTURE f;
                std::memcpy(&f, node->item(), sizeof f);
                league = f.comp_id == club.division && f.stage_index == -1 && (f.home_id == club.id || f.away_id == club.id);
            }
        }
    return league && service<FIXTURE_LIST_SERVICES>().read_last_match_stats(club, 0, date, &block) &&
           block.day == date.day && block.year == date.year;
}

// Plays the game a day at a time until the club has played a league match (at most the days given).
bool play_to_league_match(const CLUB& club, int most_days, MATCH_STATS_BLOCK& block,
                          const std::function<void()>& each_day = {})
{
    for (int day = 0; day < most_days; ++day) {
        const DATE date = game_state().today;
        if (each_day) each_day();
        run_game_days(1);
        if (played_league_match(club, date, block)) return true;
    }
    return false;
}

std::set<std::int32_t> eleven_of(const MATCH_STATS_BLOCK& block, const CLUB& club)
{
    const MATCH_STATS_VIEW view(block);
    const int side = view.home_id() == std::int32_t{club.id} ? 0 : 1;
    std::set<std::int32_t> eleven;
    for (int line = 0; line < 11; ++line) eleven.insert(view.line_staff(side, line));
    return eleven;
}

TEST_F(HOLIDAY_SIDE, on_holiday_the_captured_eleven_plays_with_setting_3_and_the_computer_picks_without_it)
{
    HUMAN_MANAGER* humans = nullptr;
    // Seed 90 (Southend): the eleven captured from its sheet of the weakest all play, its goalkeeper named at the first
    // place. (Seed 82's club, whose plan the computer draws up from the start of his holiday, sells one of the eleven
    // and has two hurt before the match.) Sheets of the weakest in other seeds' games showed the cases the checks below
    // allow for: seed 1234's sheet names an outfielder (a centre back) at its first place, the formation's goalkeeper
    // place, and its goalkeeper at a midfield place, and so, since Portugal's clubs start below their non-EU limits,
    // does seed 77's (Notts County, whose outfielder there is left out); seed 79's (Norwich) names no goalkeeper, and
    // one of its eleven is left out. In seed 1234's game no outfielder gets the holiday bonus at the keeper's code, so
    // the keeper takes goal (100,400 against the outfielder's -81,192); with setting 2 off a captured starter's bonus
    // is the same at every place, and the other captured starters score more than the outfielder at the back five and
    // in midfield (at the back 60,720 to 107,400 against his 60,440 to 98,400). At the forward places his fit is -24
    // and -36, his score below 0 is made 0 and he has the bonus's least, max(200 x fit, 10,000) + 40,000 = 50,000; a
    // captured substitute who is a striker (fit 200, ability term 100) scores 200 x 100 + 200 x 200 = 60,000 at the
    // right forward place. The best-scoring eleven (934,860 against 924,860 with the outfielder in) leaves him on the
    // bench; the squad statuses do not decide it.
    ASSERT_NO_FATAL_FAILURE(make_holiday_game(humans, 90));
    DATABASE_TABLES& t = database_tables();
    STAFF& human = the_human();
    CLUB* club = t.clubs.get(human.club);
    ASSERT_NE(club, nullptr);
    const TACTICS_SERVICES& sheet = service<TACTICS_SERVICES>();
    const INJURY_SERVICES& injuries = service<INJURY_SERVICES>();
    const auto ability = [&](const STAFF* p) { return std::int16_t{t.players.get(p->player)->current_ability}; };

    // His team sheet: the sixteen weakest of his squad, from the weakest up. The squad must hold them (and,
    // for the computer's pick, five better players besides); players sold or released on holiday leave it.
    const auto name_weakest_sixteen = [&](std::size_t least) {
        std::vector<STAFF*> squad;
        for (std::size_t k = 0; k < sizeof club->squad / sizeof club->squad[0]; ++k) {
            const std::int32_t id = club->squad[k];  // a packed field: read by value
            if (STAFF* person = t.staff.get(id); person && t.players.get(person->player)) squad.push_back(person);
        }
        std::sort(squad.begin(), squad.end(), [&](const STAFF* a, const STAFF* b) { return ability(a) < ability(b); });
        EXPECT_GE(squad.size(), least);
        EXPECT_EQ(sheet.clear_team_sheet(*club, 0, 0), 1);
        std::vector<STAFF*> named(squad.begin(), squad.begin() + 16);
        for (int slot = 0; slot < 16; ++slot) EXPECT_EQ(sheet.set_team_sheet_player(*club, slot, *named[slot], 0), 1);
        return std::vector<STAFF*>(squad.begin(), squad.end());
    };
    auto block = std::make_unique<MATCH_STATS_BLOCK>();

    // Settings 2 and 3 off: the computer picks. His weakest eleven do not take the field; the fittest of his
    // best players do.
    {
        SCOPED_TRACE("settings 2 and 3 off");
        const std::vector<STAFF*> by_ability = name_weakest_sixteen(21);
        ASSERT_EQ(humans->set_holiday_setting(2, 0, &human), 1);
        ASSERT_EQ(humans->set_holiday_setting(3, 0, &human), 1);
        ASSERT_TRUE(play_to_league_match(*club, 120, *block)) << "no league match of " << club->short_name;
        const std::set<std::int32_t> eleven = eleven_of(*block, *club);
        std::set<std::int32_t> weakest;
        for (int k = 0; k < 11; ++k) weakest.insert(+by_ability[static_cast<std::size_t>(k)]->id);
        EXPECT_NE(eleven, weakest);
        // The computer's pick weighs the assistant's judgement with the match ratings of the games so far, so
        // the five best by ability need not all play (one may be hurt, unhappy or out of form); its eleven is
        // still the better side: above the weakest eleven in ability, with one of the five best at least.
        int strongest_playing = 0;
        for (std::size_t k = by_ability.size() - 5; k < by_ability.size(); ++k)
            strongest_playing += eleven.count(+by_ability[k]->id) ? 1 : 0;
        EXPECT_GE(strongest_playing, 1) << "the computer left out all of the five best-rated players";
        // Players the club signed while he is away count with the rest.
        long fielded_ability = 0, weakest_ability = 0;
        for (const std::int32_t id : eleven)
            if (const STAFF* p = t.staff.get(id); p && t.players.get(p->player)) fielded_ability += ability(p);
        for (const STAFF* p : by_ability)
            if (weakest.count(+p->id)) weakest_ability += ability(p);
        EXPECT_GT(fielded_ability, weakest_ability + 11 * 5) << "the computer's eleven is hardly better than the weakest eleven";
    }

    // Setting 3 on: the sheet he names is captured, and its eleven play his next league match, unless one of
    // them is hurt (or was hurt since the capture, or comes short of condition), banned or away when it comes. A sheet of the weakest may
    // name two goalkeepers: one keeps goal, and the other, at an outfield place, gets the holiday bonus's least
    // and may lose it to a player who fits it. It may also name an outfield player in goal and its keeper at an
    // outfield place: the keeper keeps goal, and the outfield player may lose his place to one who fits it.
    {
        SCOPED_TRACE("setting 3 on");
        name_weakest_sixteen(16);
        ASSERT_EQ(humans->set_holiday_setting(3, 1, &human), 1);
        const HUMAN_MANAGER_DATA* record = humans->get_record(&human);
        ASSERT_NE(record, nullptr);
        std::vector<std::int32_t> captured;
        for (int place = 0; place < 11; ++place) captured.push_back(+record->holiday_team[place].person);
        ASSERT_EQ(std::count(captured.begin(), captured.end(), -1), 0);
        std::map<std::int32_t, bool> hurt_meanwhile;
        std::map<std::int32_t, int> condition_on_the_day;  // the last day's is the match day's, before the match
        ASSERT_TRUE(play_to_league_match(*club, 40, *block, [&] {
            for (const std::int32_t id : captured)
                if (const STAFF* person = t.staff.get(id)) {
                    hurt_meanwhile[id] = hurt_meanwhile[id] || injuries.get_injury_status(*person) != 0;
                    condition_on_the_day[id] = injuries.shown_condition(*person, 0);
                }
        })) << "no second league match of " << club->short_name;
        const std::set<std::int32_t> eleven = eleven_of(*block, *club);
        const auto keeper = [&](std::int32_t id) {
            const STAFF* person = t.staff.get(id);
            const PLAYER* player = person ? t.players.get(person->player) : nullptr;
            return player && player->goalkeeper_rating == 20;
        };
        int captured_playing = 0;
        for (const std::int32_t id : captured) {
            captured_playing += eleven.count(id) ? 1 : 0;
            const STAFF* person = t.staff.get(id);
            ASSERT_NE(person, nullptr);
            // Hurt since the capture (though fit again by the match, short of condition, which the bonus weighs)
            // counts as hurt. So does coming to the match short of condition (below 95 %, where the bonus
            // starts to shrink), as a player who played another match a few days before it does.
            const bool short_of_condition = condition_on_the_day.count(id) && condition_on_the_day[id] < 9500;
            const bool kept_out = hurt_meanwhile[id] || short_of_condition || injuries.get_injury_status(*person) != 0 ||
                                  person->club != club->id ||
                                  service<DISCIPLINE_SERVICES>().is_banned(*person, club->division) ||
                                  ((keeper(id) || id == captured.front()) &&
                                   std::any_of(captured.begin(), captured.end(), [&](std::int32_t other) {
                                       return other != id && keeper(other) && eleven.count(other);
                                   }));
            EXPECT_TRUE(eleven.count(id) || kept_out) << "captured player " << id << " left out";
        }
        EXPECT_GE(captured_playing, 9);
    }
}

}  // namespace
