// The English national cup: its entry on 3 October, the first season's question, its round table and its
// three state bytes.
#include "code/comp/cups/eng_fa_cup.h"

#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/english_levels.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

using namespace cup_dates;

// The entry and the pot are the row's, not in the state file: a restored cup needs them as much.
ENG_FA_CUP::ENG_FA_CUP(const CUP_ROW& row, std::int16_t year, CLUB_COMP* record) : TABLE_CUP(row)
{
    // Without a restored state the cup starts with the first-season table, as round_rows reads
    // these fields; set_teams settles them at entry. Statistics are made only if the season could
    // be planned.
    if (!restore_late_entry_cup(year, record, row.ruling_body)) {
        fa_cup_question = 0;
        fa_cup_first_season = 1;
        fa_cup_fifth_round_entrants = 0;
        if (plan_unentered_season()) make_statistics();
    }
    // The row's substitutes hold whatever the state file said.
    substitutes = row.substitutes;
}

// Finds up to two clubs of the cup's nation in the world club championship. set_teams holds them
// back from the normal entry, and their number shapes the round table.
std::vector<CLUB*> ENG_FA_CUP::world_club_entrants() const
{
    std::vector<CLUB*> out;
    COMP* championship = get_comp_object(FIFA_CLUB_WORLD_CHAMPIONSHIP);
    // A championship object of another season says nothing about this one, so the result is then
    // empty and nobody enters late.
    if (!championship || championship->season_year != season_year) return out;
    std::vector<CLUB*> teams;
    championship->get_all_teams(teams, 0);
    const std::int32_t england = record ? record->nation : -1;
    for (CLUB* club : teams)
        if (club && club->nation == england && out.size() < 2) out.push_back(club);
    return out;
}

// Fills the list in the order in which round_rows takes places by index: non-league clubs and
// holders, the league levels from the fourth up to the first, then the world club entrants.
// Changing the order moves clubs to other rounds. Returns 0 if the list had to be padded with
// empty places.
int ENG_FA_CUP::set_teams()
{
    const ENGLISH_LEVELS lv = english_levels();
    const std::int32_t england = record ? record->nation : -1;
    const std::vector<CLUB*> world = world_club_entrants();
    // Only question state 2, set by answer 1, lets a lone world club into the 1999 cup, in the
    // round of 16. In any other state it stays out altogether, and the entry is one place smaller.
    if (season_year == 1999 && world.size() == 1 && fa_cup_question != 2) {
        fa_cup_first_season = 1;
        fa_cup_fifth_round_entrants = 0;
    } else {
        fa_cup_first_season = 0;
        fa_cup_fifth_round_entrants = static_cast<std::int8_t>(world.size());
    }
    entrant_total = fa_cup_first_season ? full_entry - 1 : full_entry;
    ENTRY_LIST list(entrants, entrant_total);

    // The holders.
    std::vector<CLUB*> holders;
    const NATION* nation = database_tables().nations.get(england);
    // Without the nation record or this flag, the first club collected from the fifth level stands
    // in as the only holder; otherwise the first two places in the trophy's history are used.
    if (!nation || (nation->selection_flags & 4) == 0) {
        std::vector<CLUB*> fifth = collect_division(lv.level[4], 1);
        if (!fifth.empty()) holders.push_back(fifth[0]);
    } else if (const CLUB_COMP* trophy = database_tables().comps.get(ENGLISH_FA_TROPHY)) {
        for (std::int8_t place = 0; place < 2; ++place)
            if (CLUB* club = get_comp_history_team(trophy, place)) holders.push_back(club);
    }

    // List B, the fifth level; list A, at most 300 clubs of the other non-league divisions.
    std::vector<CLUB*> list_b = collect_division(lv.level[4], 1000);
    std::vector<CLUB*> list_a;
    const std::int32_t clubs = club_table_clubs();
    for (std::int32_t c = 0; c < clubs && list_a.size() < 300; ++c) {
        CLUB* club = club_at(c);
        if (!club || club->nation != england || club->division < 0) continue;
        if (plays_in_other_nations_league(club, england)) continue;
        if (lv.is_league_or_fifth(club->division) || club->division == lv.placeholder) continue;
        list_a.push_back(club);
    }
    // Together 60 non-league places. Each holder outside the league uses up one of them: with one
    // holder in the fifth level and one below it, 21 + 37 + 2 is still 60.
    int wanted_b = 22, wanted_a = 38;
    for (CLUB* holder : holders) {
        auto in_b = std::find(list_b.begin(), list_b.end(), holder);
        if (in_b != list_b.end()) {
            list_b.erase(in_b);
            --wanted_b;
            continue;
        }
        // A holder now in the league costs no non-league place. It is added with the holders, and
        // add_level(3, true) then passes over it, so the fourth level does not enter it twice.
        if (lv.is_league(holder->division)) continue;
        auto in_a = std::find(list_a.begin(), list_a.end(), holder);
        if (in_a != list_a.end()) list_a.erase(in_a);
        else if (!list_a.empty()) list_a.erase(list_a.begin());
        --wanted_a;
    }
    const int count_b = static_cast<int>(list_b.size());
    // Only the first wanted_b clubs are taken, so these swaps make it random who drops off the
    // end. With 24 clubs and no holder among them, the last two trade places with random clubs
    // from the first 22, and 22 enter. Below three clubs there would be nobody to swap with.
    if (count_b >= 3)
        for (int k = 0; k < 2; ++k) std::swap(list_b[static_cast<std::size_t>(random_number(count_b - 2))], list_b[static_cast<std::size_t>(count_b - 1 - k)]);
    shuffle_top(list_a, wanted_a);

    // World club entrants are skipped at every level, as they may only take the last places or, in
    // the first season's case, none.
    auto not_world = [&](const CLUB* club) { return std::find(world.begin(), world.end(), club) == world.end(); };
    auto not_holder = [&](const CLUB* club) { return std::find(holders.begin(), holders.end(), club) == holders.end(); };
    auto add_level = [&](int level, bool skip_holders) {
        for (CLUB* club : collect_division(lv.level[level], 1000))
            if (not_world(club) && (!skip_holders || not_holder(club))) list.add(club, 0);
    };
    list.add_clubs(list_a, 0, std::max(0, wanted_a));
    list.add_clubs(list_b, 0, std::max(0, wanted_b));
    for (CLUB* holder : holders) list.add(holder, 0);
    add_level(3, true);
    add_level(2, false);
    add_level(1, false);
    // Which second-level clubs join in the second round is random.
    const int placed = list.size();
    // Runs before the top level is added, so the last 24 places are still those of the second
    // level. With 132 clubs placed, these are indexes 108 to 131, and round_rows takes its 6x
    // early entrants from 108 on.
    if (placed >= 24)
        for (int k = 0; k < 60; ++k) {
            const int a = placed - 24 + random_number(24), b = placed - 24 + random_number(24);
            std::swap(entrants[static_cast<std::size_t>(a)], entrants[static_cast<std::size_t>(b)]);
        }
    add_level(0, false);
    // A short list takes the nation's best clubs not yet in (the world club clubs excepted) before the late
    // entrants.
    const int wanted_before_late = entrant_total - fa_cup_fifth_round_entrants;
    const int found = list.size();
    if (found < wanted_before_late) {
        std::vector<CLUB*> candidates = nation_clubs_not_entered(england, entrants);
        // The world club entrants are not in the list yet, so the search for unentered clubs can
        // return them; left in, they would lose their late entry.
        std::erase_if(candidates,
                      [&](const CLUB* club) { return !not_world(club) || plays_in_other_nations_league(club, england); });
        note_short_list(found, list.add_clubs(candidates, 0, wanted_before_late - found));
    }
    // These must come last, because round_rows takes the round of 16's new entrants from index
    // total - x.
    for (int k = 0; k < fa_cup_fifth_round_entrants; ++k) list.add(world[static_cast<std::size_t>(k)], 0);
    // Read before the padding below, which always brings the list to its full length.
    const bool full = list.size() == entrant_total;
    entrants.resize(static_cast<std::size_t>(entrant_total), CUP_ENTRANT{-1, 0, 0});
    return full ? 1 : 0;
}

// Builds the table from the number x of world club entrants. Each pair of them frees places lower
// down, which second-level clubs fill by starting a round earlier. The new entrants add up to 152
// for each x, and to 151 in the first season.
std::vector<CUP_ROUND> ENG_FA_CUP::round_rows()
{
    const bool fs = fa_cup_first_season == 1;
    // With x = 2, the third row has 40 winners and 12 new clubs, 52 in all; 26 winners and 30 new
    // clubs make 56, then 28 play, and 14 winners plus the 2 late clubs make 16.
    const std::int16_t x = fs ? 0 : fa_cup_fifth_round_entrants;
    const std::int16_t total = entrant_total;
    const auto i16 = [](int v) { return static_cast<std::int16_t>(v); };
    // clang-format off
    // The first season's second round plays 19 ties of its 40 clubs, and its third round takes 43 new entrants.
    const auto rows = knockout_rounds({.part_of_day = afternoon, .first_rules = 3}, {
        {.draw = {9, Oct, 0, Sa}, .match = {21, Oct, 0, Sa}, .code = 220, .first_rules = 0, .replay_rules = 3,
         .teams = 56, .new_entrants = 56, .replays = 1, .gap = 10, .winner_prize = 10000},
        {.draw = {17, Oct, 0, Su}, .match = {11, Nov, 0, Sa}, .code = 10, .first_rules = 0, .replay_rules = 3,
         .teams = 80, .new_entrants = 52, .replays = 1, .gap = 10, .winner_prize = 20000},
        {.draw = {12, Nov, 0, Su}, .match = {2, Dec, 0, Sa}, .first_rules = 0, .replay_rules = 3,
         .teams = i16(40 + 6 * x), .ties = i16(fs ? 19 : 20 + 3 * x), .new_entrants = i16(6 * x),
         .first_new = i16(fs ? 0 : 108), .replays = 1, .gap = 10, .winner_prize = 20000},
        {.draw = {3, Dec, 0, Su}, .match = {6, Jan, 1, Sa}, .teams = i16(64 - 4 * x),
         .new_entrants = i16((fs ? 43 : 44) - 7 * x), .first_new = i16(108 + 6 * x), .winner_prize = 30000},
        {.draw = {7, Jan, 1, Su}, .match = {27, Jan, 1, Sa}, .teams = i16(32 - 2 * x), .winner_prize = 50000},
        {.draw = {28, Jan, 1, Su}, .match = {28, Feb, 1, We}, .part_of_day = evening, .teams = 16, .new_entrants = x,
         .first_new = i16(total - x), .winner_prize = 75000},
        {.draw = {8, Mar, 1, Th}, .match = {31, Mar, 1, Sa}, .kind = 6, .teams = 8, .winner_prize = 150000},
        {.draw = {1, Apr, 1, Su}, .match = {10, Apr, 1, Tu}, .part_of_day = evening, .venue = 4, .kind = 6, .teams = 4,
         .winner_prize = 400000},
        {.draw = {22, Apr, 1, Mo}, .match = {19, May, 1, Sa}, .venue = 4, .kind = 6, .teams = 2,
         .winner_prize = 2000000, .loser_prize = 1000000},
    });
    // clang-format on
    return make_round_rows(rows, season_year);
}

void ENG_FA_CUP::start_new_season()
{
    clear_season();
    running = 0;
    // Clears the last season's answer, which set_teams would otherwise read as this season's.
    fa_cup_question = 0;
    plan_unentered_season();
}

// Acts only on evening calls before the cup runs. The question goes out two days ahead of the
// entry, which leaves the manager time to answer before set_teams reads the state.
bool ENG_FA_CUP::daily_update(const DATE& today, int evening)
{
    if (running == 0 && evening != 0) {
        if (today == DATE::DATE_from_dmy(1, Oct, 1999) && fa_cup_question == 0) {
            // Set even if no human manages the club or no news can be sent. The state then stays
            // at 1, which set_teams treats as not entering.
            fa_cup_question = 1;
            CLUB* club = club_at(MANCHESTER_UNITED);
            if (club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0))
                if (NEWS* news = get_news()) {
                    NEWS_ITEM item(fa_cup_question_news);
                    item.fields[0] = 1;
                    item.fields[1] = club->id;
                    item.fields[2] = id();
                    news->send_to_club_manager(&item, club);
                }
        } else if (today == DATE::DATE_from_dmy(3, Oct, today.year)) {
            // A failed entry returns before the first round is scheduled and before the base
            // class's update.
            if (!enter_late_clubs()) return false;
            schedule_round(0);
        }
    }
    return CUP::daily_update(today, evening);
}

// Takes an answer only while the question is open, in state 1. Returns 1 for an answer it
// accepted, and 0 for an unknown answer or a question not asked or already settled by answer 1.
int ENG_FA_CUP::answer_question(int answer, std::int32_t* item_field)
{
    if (fa_cup_question != 1) return 0;
    if (answer == 1) {
        fa_cup_question = 2;
        if (item_field) *item_field = 2;
        return 1;
    }
    if (answer == 2) {
        if (item_field) *item_field = 3;
        return 1;
    }
    return 0;
}

// The order of these bytes is the file format: load_extra_from_disk reads them by position.
void ENG_FA_CUP::save_extra_to_disk(std::vector<std::uint8_t>& out)
{
    out.push_back(static_cast<std::uint8_t>(fa_cup_fifth_round_entrants));
    out.push_back(static_cast<std::uint8_t>(fa_cup_first_season));
    out.push_back(static_cast<std::uint8_t>(fa_cup_question));
}

int ENG_FA_CUP::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    // Files up to and including fa_cup_question_version hold two bytes. Their question state
    // becomes 3, which is neither 0, so daily_update does not ask, nor 2, so set_teams does not
    // admit the club.
    const bool has_question = std::abs(loaded_save_version) > fa_cup_question_version;
    const std::size_t need = has_question ? 3 : 2;
    if (rest.size() < need) {
        debug_text("ENG_FA_CUP: the state file ends before its own bytes");
        return -1;
    }
    const auto fifth = static_cast<std::int8_t>(rest[0]);
    const auto first = static_cast<std::int8_t>(rest[1]);
    const std::int8_t question = has_question ? static_cast<std::int8_t>(rest[2]) : std::int8_t{3};
    // The bytes were read as signed, so 255 arrives as -1 and is rejected. The upper limit of 2
    // matches the cap in world_club_entrants; a larger count would upset the sizes in round_rows.
    if (fifth < 0 || fifth > 2 || first < 0 || first > 1 || question < 0 || question > 3) {
        debug_text("ENG_FA_CUP: damaged own bytes %d %d %d", fifth, first, question);
        return -1;
    }
    // Fields and span change only after all checks have passed, so a failed load leaves both as
    // they were. The span moves on by the bytes used, ready for whatever is read next.
    fa_cup_fifth_round_entrants = fifth;
    fa_cup_first_season = first;
    fa_cup_question = question;
    rest = rest.subspan(need);
    return 1;
}
