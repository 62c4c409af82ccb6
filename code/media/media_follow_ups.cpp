// What a player says back after his manager has answered a story about him: his thanks (3034), his apology
// (3035), his or his agent's demand for public support (3023) and his retort in the press (3036). None of
// them is kept in the press store; each call sends at most one item.
#include <array>

#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/media/media.h"
#include "code/media/media_internal.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/people.h"
#include "code/services/press_board.h"
#include "code/services/service_slot.h"
#include "code/services/squad_status.h"
#include "code/services/transfers.h"

using namespace press;

namespace {

// Builds the items for a player's reaction and hands them to the news store. Each generator checks
// the records it needs, turns traits and contract into a few numbers and writes them at the
// positions the text functions read. Three end in send_to_manager, while the retort goes to
// managers of interested clubs. The thanks story can also raise the player's work rate. Either bit
// of this mask is enough for the tests that use it.
constexpr std::uint32_t against_manager = 0x2000u | 0x8u;  // "unhappy with your style", "wants another manager"

bool one_of(int value, std::initializer_list<int> values)
{
    for (const int v : values)
        if (v == value) return true;
    return false;
}

int days_at_club(const STAFF& p)
{
    const DATE joined = p.club_joined;
    return game_state().today.days_since(joined);
}

void send_to_manager(NEWS_ITEM& item, const CLUB& c)
{
    if (NEWS* news = get_news()) news->send_to_club_manager(&item, &c);
}

}  // namespace

void MEDIA::generate_player_thanks_story(const STAFF& P, const CLUB& c, int subtype, int flag)
{
    PLAYER* pl = edit_player_of(&P);
    const STAFF* manager = manager_of(c);
    const STAFF_CONTRACT* k = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(P, c);
    if (!pl || !manager || !k) return;
    INJURY_DAYS days;
    const bool injured = service<PLAYER_FITNESS_SERVICES>().get_current_injury(P, days);
    int s = subtype;
    // A player with a grudge against his manager does not give warm thanks: for these reasons the
    // subtype becomes 33 or 18. The higher his temperament, the rarer 33 is.
    if (player_hurt_by_manager_comments(P) || (static_cast<std::uint32_t>(k->grievances) & against_manager) != 0)
        if (one_of(s, {0, 2, 4, 7, 9, 14, 35})) s = temperament(P) < r(10) ? 33 : 18;
    // Placed after the grudge test so that an injury overrides it. Subtype 12 draws no variant and
    // leaves the work rate alone.
    if (injured) s = 12;
    int variant = 0;
    if (one_of(s, {0, 6, 14, 17})) {
        // Starting at 2 keeps a player with a work rate below 10 off variants 0 and 1, the reports
        // of harder training.
        if (pl->work_rate < 10) {
            variant = 2 + r(3);
        } else {
            variant = r(5);
            // The reported effort is real: 14 becomes 15, and 20 stays. The change is made before
            // sending, so it stands even without a news store.
            if (variant <= 1 && pl->work_rate < 20) pl->work_rate = clamp_byte(pl->work_rate + 1, 1, 20);
        }
    } else if (one_of(s, {2, 30})) {
        variant = r(2);
    } else if (one_of(s, {4, 9, 33, 34, 37})) {
        variant = r(3);
    } else if (one_of(s, {5, 7})) {
        variant = r(4);
    }
    NEWS_ITEM item(news_press_thanks);
    set_person_fields(item, 0, &P);
    item.set_field(4, c.id);
    item.set_field(5, s);
    item.set_field(6, flag);
    item.set_field(7, variant);
    set_person_fields(item, 8, manager);
    item.set_field(12, press_assistant_marker);
    if (const STAFF* assistant = person(c.assistant_manager)) set_person_fields(item, 13, assistant);
    else item.set_field(13, -1);
    send_to_manager(item, c);
}

void MEDIA::generate_player_apology_story(const STAFF& P, const CLUB& c, int subtype)
{
    if (!player_of(&P)) return;
    NEWS_ITEM item(news_press_apology);
    set_person_fields(item, 0, &P);
    item.set_field(4, c.id);
    item.set_field(5, subtype);
    item.set_field(6, 0);
    // Only reasons whose headline or body depends on the variant draw one.
    item.set_field(7, one_of(subtype, {0, 2, 3, 4, 5, 13, 14, 17, 35}) ? r(4) : 0);
    send_to_manager(item, c);
}

void MEDIA::generate_support_demand_story(const STAFF& P, const CLUB& c, int kind, int subtype)
{
    const PLAYER* pl = player_of(&P);
    if (!pl || NEWS::club_has_human_manager(&c) == 0) return;
    const int reputation = pl->current_reputation;
    // Up to 4250 the player speaks for himself; from 4251 his agent does.
    const bool himself = reputation < 4251;
    int strength = 2;
    // The conditional picks which pair of traits is tested, and this test comes before strength 3.
    // An agent's client with ambition 16, temperament 5 and loyalty 16 therefore gets 1, however
    // long he has been at the club.
    if (himself ? professionalism(P) <= 9 && loyalty(P) <= 5 : ambition(P) >= 16 && temperament(P) <= 5)
        strength = 1;
    else if (one_of(subtype, {1, 30, 32}) && loyalty(P) > 15 && professionalism(P) > 10 && days_at_club(P) > 210)
        strength = 3;
    NEWS_ITEM item(news_press_agent);
    set_person_fields(item, 0, &P);
    item.set_field(4, c.id);
    item.set_field(5, himself ? 2 : 1);
    item.set_field(6, strength);
    item.set_field(7, static_cast<std::int8_t>(kind));
    item.set_field(8, static_cast<std::int16_t>(subtype));
    item.set_field(9, is_transfer_listed(&P, &c) ? 1 : 0);
    send_to_manager(item, c);
}

int MEDIA::retort_tone(const STAFF& P, const CLUB& c, const STAFF_CONTRACT& k)
{
    const PLAYER* pl = player_of(&P);
    if (!pl) return 0;
    const std::uint32_t grievances = static_cast<std::uint32_t>(k.grievances);
    const bool hostile = (grievances & against_manager) != 0 && professionalism(P) <= 9 && temperament(P) >= 11 &&
                         loyalty(P) <= 14 && P.age > 23;
    const int reputation = pl->current_reputation;
    const int status = service<SQUAD_STATUS_CALLS>().assess_squad_status(P, k);
    // Anything but tone 0 needs a player above both 4250 and his club's reputation, with status 1
    // or 2 and aged at least 23.
    if (reputation <= 4250 || reputation <= c.reputation || (status != 1 && status != 2) || P.age < 23) return 0;
    if (loyalty(P) <= 9 && ambition(P) >= 16 && temperament(P) <= 5) return hostile ? 3 : 1;
    const std::uint32_t upsets = static_cast<std::uint32_t>(k.upset_flags);
    if (days_at_club(P) >= 1001 && loyalty(P) >= 16 && (upsets & 0x181u) == 0) return hostile ? 4 : 2;
    return 0;
}

void MEDIA::generate_player_retort_story(const STAFF& P, const CLUB& c, int subtype, int kind)
{
    const STAFF* manager = manager_of(c);
    const STAFF_CONTRACT* k = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(P, c);
    if (!player_of(&P) || !manager || !k) return;
    std::int16_t confidence[3] = {};
    std::uint16_t aims = 0;
    // The confidence is read only if the call succeeds, so a failed call counts as no doubt. 3999
    // is doubt, 4000 is not.
    const bool doubted = service<PRESS_BOARD_CALLS>().get_confidence(c, confidence, aims) &&
                         confidence[press_board_confidence] < 4000;
    NEWS_ITEM item(news_press_retort);
    set_person_fields(item, 0, &P);
    item.set_field(4, c.id);
    item.set_field(5, retort_tone(P, c, *k));
    item.set_field(6, kind);
    item.set_field(7, doubted ? 1 : 0);
    item.set_field(8, subtype);
    set_person_fields(item, 9, manager);
    NEWS* news = get_news();
    if (!news) return;
    std::array<std::int32_t, most_interested> clubs{};
    // The cap keeps the loop inside the array even if the service reports more clubs than fit.
    const int count = std::min(service<INJURY_MARKET_CALLS>().get_interested_clubs(P, 538, clubs.data(), most_interested),
                               most_interested);
    // One item serves every interested club; ids that match no club are skipped.
    for (int i = 0; i < count; ++i)
        if (const CLUB* other = club(clubs[static_cast<std::size_t>(i)])) news->send_to_club_manager(&item, other);
}
