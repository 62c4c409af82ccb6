// Player disputes: complaints, hearings and the committee's verdicts.
#include "code/finance/dispute.h"

#include <algorithm>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/preferences.h"
#include "code/finance/awol.h"
#include "code/finance/discipline_people.h"
#include "code/finance/discipline_texts.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace discipline_people;
using namespace discipline_texts;

namespace {

// True from the date itself onwards. While it is false no dispute can start, and a pending one is
// dropped when it is next asked about.
bool new_rules_in_force() { return !game_state().today.is_before(new_fifa_rules_date()); }

}  // namespace

// The one instance is built on the first call and shared by every caller.
DISPUTE& get_dispute()
{
    static DISPUTE dispute;
    return dispute;
}

// Needs the staff table filled first, because person ids index the bytes and its count sizes them.
// The lower bound of 0 keeps a negative count from turning into a huge size.
void DISPUTE::new_game()
{
    reset();
    bytes_.assign(static_cast<std::size_t>(std::max<std::int32_t>(0, db().staff.count)), 0);
}

// Leaves no bytes at all, so start_dispute refuses everyone until the bytes are sized again.
void DISPUTE::reset()
{
    bytes_.clear();
    hearings_.clear();
}

// Marks the player, sours his relations at his club, books the hearing and announces the
// complaint. His byte and his entry in hearings_ belong together: both are made here and both must
// go when the dispute ends.
void DISPUTE::start_dispute(const STAFF* player, const CLUB* club, int reason, int club_case)
{
    if (!player || !club || !is_real_person(*player) || static_cast<std::size_t>(player->id) >= bytes_.size()) return;
    PLAYER* record = player_of(*player);
    // One dispute at a time: a second complaint while the byte is set would add a second hearing
    // for the same person.
    if (!record || bytes_[static_cast<std::size_t>(player->id)] != 0 || get_awol().is_awol(player) || !new_rules_in_force())
        return;
    bytes_[static_cast<std::size_t>(player->id)] = 1;
    // Each reputation loses 0 to 20 percent.
    cut_reputations(*record, 21);
    if (CLUB* own = club_of(*player)) {
        STAFF* manager = db().staff.get(own->manager);
        if (manager) add_disliked_staff(player, manager, 1);
        // The player's dislike of his manager is recorded in either case, but a human manager is
        // not given a dislike in return.
        if (manager && !human_club(*own)) add_disliked_staff(manager, player, 1);
        if (club_case == 0)
            for_each_squad_member(*own, *player, [player](STAFF& other) {
                // Team mates turn on him only if loyal and unprofessional. Loyalty must be at
                // least 7 for a draw above 5. With loyalty 20 and professionalism 10 the chance is
                // 14/20 times 1/10, or 7 percent.
                if (random_number(loyalty(other)) > 5 && random_number(professionalism(other)) == 0)
                    add_disliked_staff(&other, player, 1);
            });
        if (STAFF* chairman = db().staff.get(own->chairman)) add_disliked_staff(chairman, player, 1);
    }
    DISPUTE_HEARING hearing{};
    hearing.person = player->id;
    hearing.club = club->id;
    // Falls 2 to 21 days ahead.
    hearing.date = game_state().today.add_days(static_cast<std::int16_t>(2 + random_number(20)));
    // A case that would be dismissed still has one chance in ten of becoming 0, which is upheld.
    // The squad's reaction above and the news below use the value as passed in.
    hearing.club_case = static_cast<std::int8_t>(club_case != 0 && random_number(10) == 0 ? 0 : club_case);
    hearings_.push_back(hearing);
    send_dispute_news(player, club, 0, reason, club_case);
}

// A query that can also end the dispute: it is cleared here once the rules are not in force or,
// unless quick, once the player has no main contract with a known club.
int DISPUTE::get_dispute(const STAFF* player, bool quick)
{
    if (!player || player->id < 0 || static_cast<std::size_t>(player->id) >= bytes_.size()) return 0;
    const std::uint8_t byte = bytes_[static_cast<std::size_t>(player->id)];
    if (byte != 0 && !new_rules_in_force()) {
        clear_dispute(player);
        return 0;
    }
    if (quick) return byte;
    if (byte != 0 && !main_contract_club(*player)) {
        clear_dispute(player);
        return 0;
    }
    return byte;
}

// Takes the first hearing of the player, which is enough as start_dispute books one per person.
std::int32_t DISPUTE::get_dispute_club(const STAFF* player) const
{
    if (!player) return -1;
    const auto at = std::find_if(hearings_.begin(), hearings_.end(),
                                 [player](const DISPUTE_HEARING& h) { return h.person == player->id; });
    return at == hearings_.end() ? -1 : at->club;
}

// Removes the byte and the hearing together, so the club complained about can no longer be looked
// up afterwards.
void DISPUTE::clear_dispute(const STAFF* player)
{
    if (!player || player->id < 0 || static_cast<std::size_t>(player->id) >= bytes_.size() ||
        bytes_[static_cast<std::size_t>(player->id)] == 0)
        return;
    bytes_[static_cast<std::size_t>(player->id)] = 0;
    const auto at = std::find_if(hearings_.begin(), hearings_.end(),
                                 [player](const DISPUTE_HEARING& h) { return h.person == player->id; });
    if (at != hearings_.end()) hearings_.erase(at);
}

void DISPUTE::daily_update()
{
    const DATE today = game_state().today;
    // The index moves on only past hearings that stay, since erasing one shifts the next into its
    // place.
    for (std::size_t i = 0; i < hearings_.size();) {
        const DISPUTE_HEARING hearing = hearings_[i];
        // A hearing is held on the first pass after its date, not on the day itself: one dated the
        // 10th is decided on the 11th.
        if (!(DATE(hearing.date) < today)) {
            ++i;
            continue;
        }
        STAFF* player = db().staff.get(hearing.person);
        CLUB* club = db().clubs.get(hearing.club);
        // If he has left the club meanwhile there is no verdict and no news, and the hearing is
        // simply dropped below.
        if (player && club && player->club == hearing.club) {
            int verdict = 1;
            if (hearing.club_case == 0) {
                verdict = 2;
                service<TRANSFER_RELEASE_SERVICES>().add_free_transfer_staff(*player, 0, -1);
                if (STAFF* manager = db().staff.get(club->manager)) {
                    if (is_favourite_staff_of(player, manager)) remove_favourite_staff(manager, player);
                    if (is_club_favourite_staff(player, club)) remove_club_favourite_staff(club, player);
                    add_disliked_staff(player, manager, 1);
                }
                add_club_disliked_staff(club, player, 1);
            }
            send_dispute_news(player, club, verdict, 0, 0);
        }
        // Cleared directly because clear_dispute would erase the hearing too, and the erase by
        // index below would then hit another one. A negative id becomes a huge index and fails the
        // test.
        if (static_cast<std::size_t>(hearing.person) < bytes_.size()) bytes_[static_cast<std::size_t>(hearing.person)] = 0;
        hearings_.erase(hearings_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Verdict 0 is a new complaint, 1 dismissed, 2 upheld and 3 withdrawn. The field numbers set here
// must match those get_dispute_news_text reads.
void DISPUTE::send_dispute_news(const STAFF* player, const CLUB* club, int verdict, int reason, int flag)
{
    if (!player || !club) return;
    CLUB* own = club_of(*player);
    const PLAYER* record = player_of(*player);
    NEWS* news = get_news();
    if (!own || !record || !news) return;
    NEWS_ITEM item(3049);
    item.set_field(0, player->id);
    set_name_fields(item, 1, *player);
    item.set_field(4, club->id);
    item.set_field(5, own->id);
    item.set_field(6, reason);
    item.set_field(7, flag);
    item.set_field(8, own->nation);
    item.set_field(9, verdict);
    // A world reputation above 7500 makes it news everywhere; otherwise it goes to the nation of
    // his club and to his own.
    if (record->world_reputation > 7500) {
        news->send_to_all_managers(&item);
        return;
    }
    news->send_to_nation_managers(&item, db().nations.get(own->nation));
    // Skipped when both nations are the same, so that the item is not sent there twice.
    if (player->nation != own->nation) news->send_to_nation_managers(&item, db().nations.get(player->nation));
}

// Mode 0 writes the headline with the surname and the club's short name, any other mode the body
// with full names. A missing club leaves its name empty.
int DISPUTE::get_dispute_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const CLUB* club = db().clubs.get(item.get_field(4));
    const int verdict = item.get_field(9);
    const ITEM_NAME name = name_from_fields(item, 0, 1, mode == 0 ? 5 : 1);
    const int short_attribute = club ? club->short_name_attribute : GRAMMAR_UNKNOWN;
    const char* short_name = club ? club->short_name : "";
    const char* full_name = club ? club->name : "";
    int result = 0;
    if (mode == 0) {
        // Any verdict other than 0, 1 or 3 reads as upheld, here and in the body.
        const char* format = verdict == 0 ? "<%s - Player Name (eg. Vaurel)> attempts to tear up his contract"
                           : verdict == 1 ? "<%s - Player Name (eg. Vaurel)> told to remain at {}<%s - Club Name Short (eg. Arsenal)>{}"
                           : verdict == 3 ? "<%s - Player Name (eg. Vaurel)> withdraws complaint about {}<%s - Club Name Short (eg. Arsenal)>{}"
                                          : "<%s - Player Name (eg. Vaurel)> free to leave {}<%s - Club Name Short (eg. Arsenal)>{}";
        result = say(text, format, short_attribute, name.text, short_name);
        add_person_link(text, item, 0, 1, name.text);
        // The headline holds the short name, so that is what is linked, where add_club_link would
        // use the full one. A new complaint's headline names no club.
        if (verdict != 0 && club) text.add_hot_word(club->short_name, link_club, club->id);
        return result;
    }
    const int attribute = club ? club->name_attribute : GRAMMAR_UNKNOWN;
    // The strings passed to say follow their order in the sentence, so the dismissed and upheld
    // bodies take the club before the player. Any reason but dispute_mistreated gives the verbal
    // attack text.
    if (verdict == 0 && item.get_field(6) == dispute_mistreated)
        result = say(text, "<%s - Player Name (eg. Fenwright)> has indicated to the press that he has filed a complaint with the Player Status Committee after being mistreated by {}<%s - Club Name (eg. Juventus)>{}.\n\nHe plans to terminate his contract under the 'Sporting Just Cause' clause in the new transfer regulations.", attribute, name.text, full_name);
    else if (verdict == 0)
        result = say(text, "<%s - Player Name (eg. Fenwright)> has indicated to the press that he has filed a complaint with the Player Status Committee after the {}<%s - Club Name (eg. Juventus)>{} manager's recent verbal attack on him.\n\nHe plans to terminate his contract under the 'Sporting Just Cause' clause in the new transfer regulations.", attribute, name.text, full_name);
    else if (verdict == 1)
        result = say(text, "The Player Status Committee has after much deliberation dismissed the allegations brought against {}<%s - Club Name (eg. Juventus)>{} by <%s - Player Name (eg. Fenwright)>{}.\n\nThe player will remain bound under his contract.", attribute, full_name, name.text);
    else if (verdict == 3)
        result = say(text, "<%s - Player Name (eg. Fenwright)>{} has withdrawn his complaint to the Player Status Comittee, indicating that he is now happy to remain as a player at {}<%s - Club Name (eg. Juventus)>{}.\n\nHe apologises for wasting the committee's valuable time.", attribute, name.text, full_name);
    else
        result = say(text, "The Player Status Committee has after much deliberation upheld the allegations brought against {}<%s - Club Name (eg. Juventus)>{} by <%s - Player Name (eg. Fenwright)>{}.\n\nThe player has been released from his contract.", attribute, full_name, name.text);
    add_person_link(text, item, 0, 1, name.text);
    add_club_link(text, club);
    return result;
}

// The provider: the club of his pending hearing, and the daily player update's end of a dispute.

std::int32_t DISPUTE_PROVIDER::get_dispute(const STAFF& player) const
{
    // The global qualifier is needed because the plain name would find this class's own method.
    DISPUTE& disputes = ::get_dispute();
    return disputes.get_dispute(&player, false) ? disputes.get_dispute_club(&player) : -1;
}

void DISPUTE_PROVIDER::clear_dispute(const STAFF& player, bool announce) const
{
    DISPUTE& disputes = ::get_dispute();
    // Read before the dispute is cleared, since the club is known only from the hearing.
    const std::int32_t against = disputes.get_dispute_club(&player);
    // The quick form skips the contract check; the full one would silently clear a player without
    // a main contract, and his withdrawal would never be announced.
    if (!disputes.get_dispute(&player, true)) return;
    disputes.clear_dispute(&player);
    if (announce) disputes.send_dispute_news(&player, db().clubs.get(against), 3, 0, 0);
}
