// The transfer manager in a running game: made with a new game, driven by the day road, kept in the save and
// restored by the load, and gone with the game; a human manager's take-over of a club clears its business.
#include <algorithm>
#include <vector>

#include "code/comp/key_nation.h"
#include "code/database/jobs.h"
#include "code/manager/manager_manager.h"
#include "code/services/manager_decisions.h"
#include "code/services/player_stories.h"
#include "code/services/transfers.h"
#include "code/shell/auto_setup.h"
#include "code/shell/day_road.h"
#include "code/shell/game_members.h"
#include "code/shell/saved_game.h"
#include "code/tactics/tactics.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;
using TRANSFER_GAME = ENGLAND_GAME;

TEST_F(TRANSFER_GAME, the_transfer_manager_lives_with_the_game_and_its_member_round_trips)
{
    start_new_game();
    TRANSFER_MANAGER* market = get_transfer_manager();
    ASSERT_NE(market, nullptr);
    EXPECT_TRUE(service<TRANSFER_MARKET_SERVICES>().is_market_running());
    EXPECT_FALSE(market->shortlist_manager()->price_order(15).empty());

    // The day road's call drives the calendar, which starts on the game's date.
    const DATE today = game_state().today;
    const std::uint8_t time_of_day = game_state().time_of_day;
    service<TRANSFER_DAY_CALLS>().process_time_of_day(today, time_of_day);
    EXPECT_EQ(market->current_date(), time_of_day == 2 ? today.add_days(1) : today);

    DATABASE_TABLES& tables = database_tables();
    std::int32_t player = -1;
    for (const STAFF& person : tables.staff)
        if (tables.players.get(person.player) && tables.clubs.get(person.club)) {
            player = person.id;
            break;
        }
    ASSERT_GE(player, 0);
    const std::int32_t buyer = tables.staff[player].club == 0 ? 1 : 0;
    TRANSFER_OFFER bid;
    bid.init_transfer_offer(&tables.staff[player], &tables.clubs[buyer], 250000);
    market->add_transfer_offer(bid, nullptr);
    market->shortlist_manager()->add_to_index(player, buyer);
    EXPECT_EQ(service<TRANSFER_OFFER_SERVICES>().get_player_offer_count(tables.staff[player]), 1);
    const std::vector<std::uint8_t> saved_bytes = market->write_member();

    const std::string path = saves.file("transfers.sav");
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1) << get_debug_text();
    clean_up_game(0);
    EXPECT_EQ(get_transfer_manager(), nullptr);
    ASSERT_EQ(load_game_data(path.c_str()), 1) << get_debug_text();
    market = get_transfer_manager();
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(market->write_member(), saved_bytes);
    EXPECT_TRUE(market->shortlist_manager()->is_shortlisted(player, buyer));
    EXPECT_EQ(reports.boxes().size(), 0u) << get_debug_text();
}

// The squad's players (persons with player data) of a club.
std::vector<STAFF*> squad_players(const CLUB& club)
{
    DATABASE_TABLES& tables = database_tables();
    std::vector<STAFF*> players;
    for (std::size_t k = 0; k < sizeof club.squad / sizeof club.squad[0]; ++k) {
        const std::int32_t id = club.squad[k];  // a packed field: read by value
        STAFF* person = tables.staff.get(id);
        if (person && tables.players.get(person->player)) players.push_back(person);
    }
    return players;
}

// A human manager who takes a computer club later in the game (the job screens' acceptance) starts with a clean
// desk: the club's bid and the bid for one of its players are withdrawn, the club's plan is drawn up afresh
// without the computer's targets (an active human's club plans no purchases) and its squad is off both team
// sheet and its roles. A computer manager's start at the club keeps all of it.
TEST_F(TRANSFER_GAME, a_human_who_takes_a_computer_club_finds_no_offers_no_targets_and_empty_team_sheets)
{
    start_new_game();
    DATABASE_TABLES& t = database_tables();
    TRANSFER_MANAGER* market = get_transfer_manager();
    TACTICS* tactics = get_tactics();
    MANAGER_MANAGER* boards = running_manager_manager();
    ASSERT_TRUE(market && tactics && boards);
    SHORTLIST_MANAGER* shortlists = market->shortlist_manager();
    // Three English league clubs the computer runs: the human's first club, the one he takes later and a third.
    std::vector<CLUB*> clubs;
    for (CLUB& club : t.clubs.counted())
        if (club.nation == ENGLAND && club.division >= 0 && club.manager != no_link && squad_players(club).size() >= 16)
            clubs.push_back(&club);
    ASSERT_GE(clubs.size(), 3u);
    CLUB& first = *clubs[0];
    CLUB& taken = *clubs[1];
    CLUB& other = *clubs[2];
    ASSERT_EQ(seat_human_manager(first, 0), 1) << get_debug_text();
    STAFF* human = t.staff.get(first.manager);
    ASSERT_NE(human, nullptr);
    ASSERT_TRUE(is_human_manager_slot(human->id));

    const std::vector<STAFF*> own = squad_players(taken);
    STAFF* wanted = squad_players(other)[0];
    TRANSFER_OFFER bid;
    bid.init_transfer_offer(wanted, &taken, 250000);
    market->add_transfer_offer(bid, nullptr);
    TRANSFER_OFFER bid_for_his_player;
    bid_for_his_player.init_transfer_offer(own[2], &other, 250000);
    market->add_transfer_offer(bid_for_his_player, nullptr);
    shortlists->add_to_index(wanted->id, taken.id);
    // The club's team sheet (a computer club has no other).
    ASSERT_EQ(tactics->set_team_sheet_player(&taken, 0, own[0], 0), 1);
    ASSERT_EQ(tactics->set_team_sheet_player(&taken, 1, own[1], 0), 1);
    ASSERT_EQ(tactics->set_playmaker(&taken, 0, own[3], 0), 1);
    const auto open = [&](std::int32_t slot) {
        const TRANSFER_OFFER* offer = market->get_offer_slot(slot);
        return offer && offer->index == slot && !offer->is_closed();
    };
    ASSERT_TRUE(open(bid.index) && open(bid_for_his_player.index));
    reports.clear();

    struct CASE {
        const char* name;
        bool human;
    };
    for (const CASE c : {CASE{"a computer manager's start", false}, CASE{"the human takes the job", true}}) {
        SCOPED_TRACE(c.name);
        if (c.human) service<MANAGER_DECISION_CALLS>().appoint_manager(taken, *human);
        else boards->start_tenure(&taken);
        ASSERT_EQ(std::int32_t{taken.manager} == human->id, c.human);
        const bool kept = !c.human;
        EXPECT_EQ(open(bid.index), kept) << "the club's bid";
        EXPECT_EQ(open(bid_for_his_player.index), kept) << "the bid for his player";
        EXPECT_EQ(shortlists->is_shortlisted(wanted->id, taken.id), kept) << "the computer's target";
        std::vector<SHORTLIST_PAIR> targets;
        shortlists->get_club_shortlist(taken.id, targets);
        if (c.human) {
            EXPECT_TRUE(targets.empty());
        }
        EXPECT_EQ(tactics->read_team_sheet_player(&taken, 0, 0) == own[0], kept) << "the club's sheet";
        EXPECT_EQ(tactics->read_team_sheet_player(&taken, 1, 0) == own[1], kept) << "the club's sheet";
        EXPECT_EQ(tactics->get_playmaker(&taken, 0, 0) == own[3], kept) << "the playmaker";
        // Nobody of the squad is on the sheet he picks from as its human manager either.
        if (c.human)
            for (int place = 0; place < 20; ++place) {
                const STAFF* on_sheet = tactics->read_team_sheet_player(&taken, place, 1);
                EXPECT_TRUE(!on_sheet || std::find(own.begin(), own.end(), on_sheet) == own.end()) << place;
            }
    }
    EXPECT_EQ(reports.boxes().size(), 0u) << get_debug_text();
}

TEST_F(TRANSFER_GAME, a_game_made_without_computer_bids_is_loaded_without_them)
{
    // The set-up file's "ENABLE_COMPUTER_BIDS = NO", read before the game is made.
    day_road_state().computer_transfers_enabled = 0;
    start_new_game();
    ASSERT_NE(get_transfer_manager(), nullptr);
    EXPECT_FALSE(get_transfer_manager()->computer_bids_enabled());
    const std::string path = saves.file("no bids.sav");
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1) << get_debug_text();
    clean_up_game(0);
    // A later process starts with bids on; the loaded game keeps its own choice.
    reset_day_road_state();
    ASSERT_EQ(day_road_state().computer_transfers_enabled, 1);
    ASSERT_EQ(load_game_data(path.c_str()), 1) << get_debug_text();
    EXPECT_EQ(day_road_state().computer_transfers_enabled, 0);
    EXPECT_FALSE(get_transfer_manager()->computer_bids_enabled());
    // Switched on again in the game, the next save keeps that.
    day_road_state().computer_transfers_enabled = 1;
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1) << get_debug_text();
    clean_up_game(0);
    day_road_state().computer_transfers_enabled = 0;
    ASSERT_EQ(load_game_data(path.c_str()), 1) << get_debug_text();
    EXPECT_EQ(day_road_state().computer_transfers_enabled, 1);
    reset_day_road_state();
}

}  // namespace
