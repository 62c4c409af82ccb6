// The story creators: each checks the records its story needs, draws the variant, fills the item and hands
// it to the delivery rules. Every choice that the text needs is stored in the item.
#include "code/news/news_stories.h"

#include <algorithm>

#include "base/random.h"
#include "code/database/jobs.h"
#include "code/database/preferences.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/database/records/place_records.h"
#include "code/database/squad_checks.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/contracts.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/squad_status.h"
#include "code/services/tactics.h"
#include "code/services/transfers.h"

// Turns events noticed elsewhere into news items: a creator tests its records, packs ids, amounts
// and the drawn variant into numbered item fields, and passes the item to the store from
// get_news(). No state is kept here, and nothing is delivered while there is no store. A person
// takes four consecutive fields, so the numbers after a person block depend on where it starts,
// and the text functions must read the same layout. Most stories go to the manager of one club
// through send_to_manager_of; the not-for-sale, fine and transfer system stories can reach more
// managers. Items are built on the stack, since the store keeps its own copies.
int person_ambition(const STAFF& person) { return person.personal_87; }
int person_pressure(const STAFF& person) { return person.personal_89[1]; }
int person_professionalism(const STAFF& person) { return person.personal_89[2]; }

namespace {

DATABASE_TABLES& db() { return database_tables(); }

// Accepts a null person and answers null for him, so a creator can test the person and his playing
// data with one call.
const PLAYER* playing_data(const STAFF* person) { return person ? db().players.get(person->player) : nullptr; }
const NON_PLAYER* staff_data(const STAFF* person) { return person ? db().non_players.get(person->non_player) : nullptr; }
const CLUB* news_stories_club_of(const STAFF& person) { return db().clubs.get(person.club); }

// Answers -1 when the link leads to no name, so a person without a common name, say, still fills
// all four fields of his block.
std::int32_t name_id(const RECORD_TABLE<PERSON_NAME>& table, RECORD_LINK link)
{
    const PERSON_NAME* name = table.get(link);
    return name ? name->id : -1;
}

// The four fields of a person block: his index, then his first, second and common name ids.
void put_person(NEWS_ITEM& item, int field, const STAFF& person)
{
    // The block takes field to field + 3, so the next free number is field + 4: a person at 0
    // leaves 4 free, one at 6 leaves 10.
    item.set_field(field, person.id);
    item.set_field(field + 1, name_id(db().first_names, person.first_name));
    item.set_field(field + 2, name_id(db().second_names, person.second_name));
    item.set_field(field + 3, name_id(db().common_names, person.common_name));
}

// Drops the item silently when there is no store or no club, and ignores the delivery result;
// creators that must report a result call the store themselves.
void send_to_manager_of(NEWS_ITEM& item, const CLUB* club)
{
    NEWS* store = get_news();
    if (store && club) store->send_to_club_manager(&item, club);
}

// The dressing-room stories are only told where a human manager runs the player's club.
bool club_allows_story(const STAFF& player)
{
    const CLUB* club = news_stories_club_of(player);
    // A player without a club passes this test, but his story still goes nowhere, because
    // send_to_manager_of drops an item whose club is null.
    return !club || NEWS::club_has_human_manager(club);
}

// The chairman's interference, a non-playing attribute byte.
int interference(const NON_PLAYER& data) { return data.hidden_21[0]; }

// Picks the text variant from the player's professionalism and, for kind 2, from the other
// person's attributes. The tests run in order and the first match wins, so reordering them changes
// which variants can occur.
int unrest_variant(const STAFF& player, const STAFF& other, int kind)
{
    const int own = person_professionalism(player);
    if (kind == 2) {
        if (own < 16) return 3 + random_number(3);
        // Reached only when the player's own professionalism is 16 or more. The other person's
        // faults are then tried in turn: professionalism up to 4 gives 0, work rate up to 4 gives
        // 1, teamwork under 5 gives 2. Without such a fault, or without playing data, the general
        // variants from 3 upwards are drawn.
        if (person_professionalism(other) <= 4) return 0;
        if (const PLAYER* data = playing_data(&other)) {
            if (data->work_rate <= 4) return 1;
            if (data->teamwork < 5) return 2;
        }
        return 3 + random_number(3);
    }
    if (kind != 0) return random_number(3);
    // Kind 0 from here on. A professionalism of 3 gives 0 only for a favourite club and a draw of
    // 0, otherwise 1 unless the next draw is 0, and then falls through to 3. A value of 10 skips
    // every draw and gives 3; 16 or more gives 2 unless its draw is 0.
    if (own == 1 && random_number(4) != 0) return 0;
    if (own < 5) {
        if (is_favourite_club_of(&player, news_stories_club_of(player)) && random_number(4) == 0) return 0;
        if (random_number(4) != 0) return 1;
    }
    return own > 15 && random_number(4) != 0 ? 2 : 3;
}

// A bit mask: one matching bit in the contract's grievances is enough for the tests in
// concern_variant.
constexpr std::int32_t leaving_grievances = 0x30321;

// Chooses what the coach's concern is about, from the contract, the squad status and the hidden
// attributes. Without a contract there is no status to assess, so the answer is 5 at once.
int concern_variant(const STAFF& player)
{
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(player);
    if (!contract) return 5;
    const std::int32_t grievances = contract->grievances;
    const int status = service<SQUAD_STATUS_CALLS>().assess_squad_status(player, *contract);
    // From status 4 up the attributes play no part: status 7 gives 4, and the others give 3 with a
    // matching grievance or else 5.
    if (status >= 4) return status == 7 ? 4 : (grievances & leaving_grievances) ? 3 : 5;
    // The lower the attribute, the likelier it falls below the draw. Each draw is made only if the
    // earlier tests failed, so professionalism is blamed before ambition, and pressure only for
    // players under 21.
    if (person_professionalism(player) < random_number(7)) return 0;
    if (person_ambition(player) < random_number(7)) return 1;
    if (player.age < 21 && person_pressure(player) < random_number(8)) return 2;
    if (grievances & leaving_grievances) return 3;
    return 5 + random_number(4);
}

// The press stories need the player's nationality and a club with a nation, a stadium in a city and a
// manager; they name the paper by the player's standing.
const STAFF* press_story_manager(const STAFF* player, const CLUB* club)
{
    if (!playing_data(player) || !club || !db().nations.get(player->nation) || !db().nations.get(club->nation))
        return nullptr;
    const STADIUM* stadium = db().stadiums.get(club->stadium);
    if (!stadium || !db().cities.get(stadium->city)) return nullptr;
    // Null when the club has no manager, so a non-null answer tells the caller that every record
    // was found.
    return db().staff.get(club->manager);
}

// Call only after press_story_manager has answered non-null, because the playing data is used here
// without a test. Fields 0-3 hold the player, 4 the club, 5 the paper and 6-9 the manager, so a
// story's own fields start at 10.
NEWS_ITEM press_item(std::int32_t type, const STAFF& player, const CLUB& club, const STAFF& manager)
{
    NEWS_ITEM item(type);
    put_person(item, 0, player);
    item.set_field(4, club.id);
    const std::int32_t reputation = playing_data(&player)->current_reputation;
    // A reputation of 7250 still gives paper 1; 7251 gives paper 2.
    item.set_field(5, reputation < 7251 ? 1 : 2);
    put_person(item, 6, manager);
    return item;
}

}  // namespace

void create_scout_watching_news(const STAFF* player, const CLUB* watching_club)
{
    if (!player || !playing_data(player) || !watching_club) return;
    const CLUB* club = news_stories_club_of(*player);
    if (!club) return;
    // Drawn before the date, injury and team sheet tests, so a number is used up even when no
    // story follows.
    const int variant = random_number(3);
    if (check_club_season_dates(watching_club) != 1) return;
    INJURY_DAYS days{};
    if (service<PLAYER_FITNESS_SERVICES>().get_current_injury(*player, days)) return;
    // The scout saw him at his club's last match: he must stand on his own club's team sheet.
    if (service<TACTICS_SERVICES>().get_team_sheet_slot(*club, *player, 0) > 19) return;
    NEWS_ITEM item(news_scout_watching);
    put_person(item, 0, *player);
    item.set_field(4, watching_club->id);
    item.set_field(5, club->id);
    item.set_field(6, variant);
    send_to_manager_of(item, club);
}

void create_not_for_sale_news(const STAFF* player, const CLUB* club, const STAFF* speaker, std::int32_t value)
{
    const PLAYER* data = playing_data(player);
    if (!data || !club) return;
    std::int32_t interested[30];
    // The clamp keeps the loop below inside the 30 entries of the array, and turns a negative
    // count into no clubs.
    const int found = std::clamp(service<INJURY_MARKET_CALLS>().get_interested_clubs(*player, 216, interested, 30), 0, 30);
    const int variant = random_number(3);
    bool speaks = false;
    if (speaker) {
        // A favourite of the player is always quoted. Another speaker needs non-playing data and
        // must win a draw that his interference makes likelier.
        if (is_favourite_staff_of(player, speaker)) {
            speaks = true;
        } else if (const NON_PLAYER* chairman = staff_data(speaker)) {
            const int wish = random_number(interference(*chairman));
            speaks = wish > random_number(20);
        }
    }
    NEWS_ITEM item(news_not_for_sale);
    put_person(item, 0, *player);
    item.set_field(4, value);
    item.set_field(5, club->id);
    item.set_field(6, variant);
    if (speaks)
        put_person(item, 7, *speaker);
    else
        item.set_field(7, -1);
    NEWS* store = get_news();
    if (!store) return;
    const std::int16_t world = data->world_reputation;
    // Above 8000 the interested clubs no longer matter and all human managers are told; at exactly
    // 8000 only the interested clubs are.
    if (world > 8000) {
        store->send_to_all_managers(&item);
        return;
    }
    // The same item object serves every club: the store writes the id into it at the first store,
    // so the managers' copies share one id.
    for (int i = 0; i < found; ++i)
        if (const CLUB* other = db().clubs.get(interested[i])) store->send_to_club_manager(&item, other);
}

void create_dressing_room_unrest_news(const STAFF* player, const STAFF* other, int kind)
{
    if (!playing_data(player) || !other || !club_allows_story(*player)) return;
    // The other person needs no playing data here; unrest_variant copes without it.
    const int variant = unrest_variant(*player, *other, kind);
    NEWS_ITEM item(news_dressing_room_unrest);
    put_person(item, 0, *player);
    put_person(item, 4, *other);
    item.set_field(8, kind);
    item.set_field(9, variant);
    send_to_manager_of(item, news_stories_club_of(*player));
}

void create_unhappy_with_role_news(const STAFF* player, const CLUB* club)
{
    if (!playing_data(player) || !club || !club_allows_story(*player)) return;
    const CLUB* own = news_stories_club_of(*player);
    NEWS_ITEM item(news_unhappy_with_role);
    put_person(item, 0, *player);
    item.set_field(4, club->id);
    // The item names the club passed in, while the listing is checked at the player's own club,
    // whose manager also receives the story.
    item.set_field(5, is_transfer_listed_by_club(player, own ? own : club) ? 1 : 0);
    send_to_manager_of(item, own);
}

void create_unhappy_with_training_news(const STAFF* player)
{
    if (!playing_data(player)) return;
    const CLUB* club = news_stories_club_of(*player);
    // Unlike club_allows_story, this also turns away a player without a club, whose id field 4
    // needs.
    if (!club || !NEWS::club_has_human_manager(club)) return;
    NEWS_ITEM item(news_unhappy_with_training);
    put_person(item, 0, *player);
    item.set_field(4, club->id);
    item.set_field(5, random_number(3));
    send_to_manager_of(item, club);
}

void create_feud_settled_news(const STAFF* player, const STAFF* other)
{
    if (!playing_data(player) || !playing_data(other) || !club_allows_story(*player)) return;
    NEWS_ITEM item(news_feud_settled);
    put_person(item, 0, *player);
    put_person(item, 4, *other);
    send_to_manager_of(item, news_stories_club_of(*player));
}

void create_training_report_news(const STAFF* player, const STAFF* coach, const CLUB* club_to_inform, bool praise)
{
    if (!playing_data(player) || !staff_data(coach) || !club_to_inform) return;
    int variant = 0;
    if (praise)
        variant = player->age <= 24 ? random_number(3) : random_number(2);
    else
        variant = concern_variant(*player);
    NEWS_ITEM item(news_training_report);
    put_person(item, 0, *player);
    put_person(item, 4, *coach);
    item.set_field(8, variant);
    // Praise and concern variants overlap in number, so field 8 can only be understood together
    // with this field.
    item.set_field(9, praise ? training_report_praise : 0);
    send_to_manager_of(item, club_to_inform);
}

void create_player_thanks_boss_news(const STAFF* player, const CLUB* club)
{
    const STAFF* manager = press_story_manager(player, club);
    if (!manager) return;
    NEWS_ITEM item = press_item(news_player_thanks_boss, *player, *club, *manager);
    send_to_manager_of(item, club);
}

void create_player_ecstatic_news(const STAFF* player, const CLUB* club, const CLUB* beaten, std::int32_t winless_matches)
{
    const STAFF* manager = press_story_manager(player, club);
    if (!manager || !beaten) return;
    NEWS_ITEM item = press_item(news_player_ecstatic, *player, *club, *manager);
    // Fields 10 and 11 follow the ten that press_item has filled.
    item.set_field(10, beaten->id);
    item.set_field(11, winless_matches);
    send_to_manager_of(item, club);
}

void create_player_pleased_with_chance_news(const STAFF* player, const CLUB* club)
{
    const STAFF* manager = press_story_manager(player, club);
    if (!manager) return;
    NEWS_ITEM item = press_item(news_player_pleased_with_chance, *player, *club, *manager);
    const std::int16_t reputation = club->reputation;
    // Up to a reputation of 6250 the variant is fixed at 0, and no number is drawn.
    item.set_field(10, reputation < 6251 ? 0 : random_number(2));
    send_to_manager_of(item, club);
}

void create_player_praises_manager_news(const STAFF* player, const CLUB* club, std::int32_t award)
{
    const STAFF* manager = press_story_manager(player, club);
    // The award is an index into the staff competitions; it is tested here because the item stores
    // the bare index.
    if (!manager || !db().staff_comps.get(award)) return;
    NEWS_ITEM item = press_item(news_player_praises_manager, *player, *club, *manager);
    item.set_field(10, award);
    send_to_manager_of(item, club);
}

void create_fa_fine_news(const CLUB* club, int fine_level, std::int32_t amount)
{
    if (!club) return;
    const NATION* nation = db().nations.get(club->nation);
    const STAFF* manager = db().staff.get(club->manager);
    // The manager is required even when the whole nation is told, because fields 1-4 name him.
    if (!nation || !manager) return;
    NEWS_ITEM item(news_fa_fine);
    item.set_field(0, club->id);
    put_person(item, 1, *manager);
    item.set_field(5, nation->id);
    item.set_field(6, static_cast<std::int8_t>(fine_level));
    item.set_field(7, amount);
    NEWS* store = get_news();
    if (!store) return;
    const std::int16_t reputation = club->reputation;
    // A first fine stays between the association and the club.
    if (fine_level != 0 && reputation > 4750)
        store->send_to_nation_managers(&item, nation);
    else
        store->send_to_club_manager(&item, club);
}

int create_transfer_system_change_news(int story)
{
    NEWS_ITEM item(news_transfer_system_change);
    item.set_field(0, story);
    NEWS* store = get_news();
    // 0 means no store or a failed delivery; 1 also covers the case where no human manager was
    // there to receive it.
    return store ? store->send_to_all_managers(&item) : 0;
}

int create_insurance_payout_news(const CLUB& club, const STAFF& retired_player, std::int32_t amount)
{
    NEWS_ITEM item(news_insurance_payout);
    put_person(item, 0, retired_player);
    item.set_field(4, amount);
    item.set_field(5, club.id);
    NEWS* store = get_news();
    // The result follows the store's rule, so a club without a human manager still counts as
    // delivered.
    return store ? store->send_to_club_manager(&item, &club) : 0;
}
