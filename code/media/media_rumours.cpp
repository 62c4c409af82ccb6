// The press's morning look through the recorded transfer interests: now and then one is reported as a rumour
// (news 4028) naming up to five interested clubs, a computer club answers it at once, and a reported rumour
// may be closed by the club declaring the player not for sale.
#include <algorithm>
#include <array>
#include <vector>

#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/table_kinds.h"
#include "code/database/strengths.h"
#include "code/media/media.h"
#include "code/media/media_internal.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_stories.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace press;

namespace {

// A rumour is dropped once it is older than this many days.
constexpr int rumour_days = 31;
constexpr int most_named = 5;

// The player's side of a rumour: his main contract's club and its manager (a B club's is its main club's), and
// whether somebody is meant to run that club: a club of the played leagues, or the B club of one. A club outside
// them never has a manager; its player's rumour is told without the club's word.
struct RUMOURED {
    const STAFF* player = nullptr;
    const CLUB* club = nullptr;
    const STAFF* manager = nullptr;
    bool managed = false;
};

RUMOURED rumoured(const TRANSFER_RUMOUR& rumour)
{
    RUMOURED r;
    r.player = person(rumour.staff);
    if (!r.player) return r;
    if (const STAFF_CONTRACT* k = service<CONTRACT_MANAGER_SERVICES>().get_contract(*r.player)) {
        const std::int32_t club_id = k->club;
        CLUB* own = database_tables().clubs.get(club_id);
        if (!own) return r;
        r.club = own;
        r.manager = get_club_manager(own);
        int parent = 0;
        CLUB* partner = get_affiliated_club(own, &parent, 0);
        r.managed = club_is_in_playable_league(own) || (partner && club_is_in_playable_league(partner));
    }
    return r;
}

// Whether a human manager runs the club: playing (the reply waits for him), or also one away or not playing
// (the club keeps its own counsel on a sale).
bool human_at_club(const CLUB& c, int include_inactive)
{
    return service<MANAGER_SERVICES>().is_human_managed_club(c, include_inactive, 1, nullptr, 0);
}

// The addressees of a report: the clubs that follow the player, the clubs named, his own club, then the human managers'
// clubs that share a division with a named club or sit in its nation well below it; each once, at most 30.
std::vector<std::int32_t> rumour_addressees(const STAFF& P, const CLUB* own, const std::int32_t* named, int count)
{
    std::vector<std::int32_t> to;
    to.reserve(most_interested);
    const auto add = [&](std::int32_t id) {
        if (static_cast<int>(to.size()) < most_interested && club(id) && std::find(to.begin(), to.end(), id) == to.end())
            to.push_back(id);
    };
    std::array<std::int32_t, most_interested> following{};
    const int found = std::clamp(service<INJURY_MARKET_CALLS>().get_interested_clubs(P, 218, following.data(), most_interested), 0,
                                 most_interested);
    for (int i = 0; i < found; ++i) add(following[static_cast<std::size_t>(i)]);
    for (int i = 0; i < count; ++i) add(named[i]);
    // His own club's manager is asked for his word on it.
    if (own) add(own->id);
    const DATABASE_TABLES& t = database_tables();
    for (std::int32_t id = t.staff.count - 1; id >= t.staff.count - human_slot_total && id >= 0; --id) {
        const STAFF* human = t.staff.get(id);
        if (!human || human->kind == 0 || human->kind == 5) continue;
        const CLUB* own = club(human->club);
        if (!own) continue;
        for (int i = 0; i < count; ++i) {
            const CLUB* k = club(named[i]);
            if (!k) continue;
            const bool same_division = k->division == own->division && t.comps.get(own->division);
            const bool far_above = k->nation == own->nation && k->reputation > own->reputation + 3000;
            if (same_division || far_above) {
                add(own->id);
                break;
            }
        }
    }
    return to;
}

}  // namespace

int MEDIA::rumour_variant(const STAFF& P, const PLAYER& pl, std::int32_t rating)
{
    if (professionalism(P) < 15 && loyalty(P) < 15 && r(12500) < pl.world_reputation && loyalty(P) * 12.5 + 500 < rating)
        return rumour_wants_move;
    return r(3);
}

void MEDIA::order_by_reputation(std::int32_t* clubs, int count)
{
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            const CLUB* a = club(clubs[i]);
            const CLUB* b = club(clubs[j]);
            if (a && b && b->reputation > a->reputation) std::swap(clubs[i], clubs[j]);
        }
}

void MEDIA::report_transfer_rumour(const TRANSFER_RUMOUR& rumour, const STAFF& P, const CLUB* own, const STAFF* manager,
                                   std::int32_t* named, int count)
{
    const PLAYER* pl = player_of(&P);
    if (!pl) return;
    NEWS_ITEM item(news_transfer_rumour, 0);
    set_person_fields(item, 0, &P);
    item.set_field(4, own ? own->id : -1);
    const int variant = rumour_variant(P, *pl, rumour.likelihood);
    item.set_field(5, variant);
    item.set_field(6, rumour.valuation);
    const bool human = own && human_at_club(*own, 0);
    const int reply = !own || human || !manager ? 0 : choose_computer_response(*manager, &P, rumour_story_code);
    item.set_field(7, reply);
    item.set_field(8, get_player_strength_flags(&P, own));
    item.set_field(9, static_cast<std::int16_t>(player_positions(pl)));
    set_person_fields(item, 10, manager);
    item.set_field(14, own && is_transfer_listed(&P, own) ? 1 : 0);
    order_by_reputation(named, count);
    item.set_field(15, count);
    for (int i = 0; i < count; ++i) item.set_field(16 + i, named[i]);

    if (NEWS* news = get_news()) {
        for (const std::int32_t id : rumour_addressees(P, own, named, count)) news->send_to_club_manager(&item, club(id));
        // A human away on holiday has answered as his copy arrived: the copies sent after it carry his word too.
        NEWS_ITEM answered;
        if (human && manager && NEWS::ring_index(*manager) >= 0 && item.item_id != 0 &&
            news->find_item(manager, item.item_id, &answered) == 1 && answered.fields[7] != 0)
            share_rumour_answer(item.item_id, answered.fields[7]);
    }
    ++tally_.rumours_reported;
    for (int i = 0; i < count; ++i) ++tally_.rumours_by_club[named[i]];
    // Reports older than 60 days no longer count as followed by a move.
    const DATE today = game_state().today;
    const auto stale = std::find_if(tally_.reports.begin(), tally_.reports.end(),
                                    [&](const TALLY::REPORT& report) { return today.days_since(report.day) <= 60; });
    tally_.reports.erase(tally_.reports.begin(), stale);
    tally_.reports.push_back({P.id, today, {named[0], count > 1 ? named[1] : -1, count > 2 ? named[2] : -1,
                                                        count > 3 ? named[3] : -1, count > 4 ? named[4] : -1}});

    if (variant == rumour_wants_move && own) apply_club_reaction(rumour_story_code, &P, own, named, count);
    if (own && !human && reply != 0) {
        apply_position_rivals_reaction(&P, club(rumour.club), own, reply);
        apply_player_story_response(P, *own, rumour_story_code, reply);
    }
}

void MEDIA::share_rumour_answer(std::int32_t item_id, int code)
{
    NEWS* news = get_news();
    if (!news || item_id == 0 || code < 1 || code > 3) return;
    const DATABASE_TABLES& t = database_tables();
    for (std::int32_t id = t.staff.count - 1; id >= t.staff.count - human_slot_total && id >= 0; --id) {
        const STAFF* human = t.staff.get(id);
        if (!human || NEWS::ring_index(*human) < 0 || news->ring(NEWS::ring_index(*human)).first == -1) continue;
        NEWS_ITEM copy;
        if (news->find_item(human, item_id, &copy) == 1 && copy.type_id == news_transfer_rumour && copy.fields[7] == 0)
            news->set_item_field(human, item_id, 7, code, nullptr);
    }
}

void MEDIA::apply_rumour_response(const NEWS_ITEM& item, int code)
{
    if (code < 1 || code > 3) return;
    share_rumour_answer(item.item_id, code);
    const STAFF* P = person(item.fields[0]);
    const CLUB* own = club(item.fields[4]);
    if (!P || !own) return;
    const std::int32_t first = item.fields[15] > 0 ? item.fields[16] : -1;
    apply_position_rivals_reaction(P, club(first), own, code);
    apply_player_story_response(*P, *own, rumour_story_code, code);
}

bool MEDIA::closes_rumour(const TRANSFER_RUMOUR& rumour, const STAFF& P, const CLUB& own) const
{
    if (human_at_club(own, 1)) return false;
    const DATE joined = P.club_joined;
    const DATE dated = rumour.date;
    if (dated.days_since(joined) <= 0) return false;
    const STAFF_CONTRACT* k = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(P, own);
    if (!k || k->leaving_agreed != 0 || is_transfer_listed(&P, &own)) return false;
    const int happiness = k->playing_time_satisfaction;
    return happiness > 40 + r(50) && r(30) == 0;
}

std::pair<std::vector<TRANSFER_RUMOUR>::iterator, std::vector<TRANSFER_RUMOUR>::iterator> MEDIA::rumours_of(std::int32_t player)
{
    TRANSFER_RUMOUR key{};
    key.staff = player;
    return std::equal_range(rumours_.begin(), rumours_.end(), key,
                            [](const TRANSFER_RUMOUR& a, const TRANSFER_RUMOUR& b) { return a.staff < b.staff; });
}

void MEDIA::process_transfer_rumours()
{
    if (rumours_.empty()) return;
    const DATE today = game_state().today;
    // Rumours are dropped at the end of the pass, so the array keeps its order (a player's rumours side by
    // side) while the pass runs.
    std::vector<bool> dropped(rumours_.size(), false);
    const TRANSFER_RULE_SERVICES& rules = service<TRANSFER_RULE_SERVICES>();
    // A player's rumours sit side by side and his side of them is the same for each: it is looked up again only
    // for the next player, or after a report or a close, whose reactions may move people.
    RUMOURED side;
    std::int32_t side_of = -1;
    for (std::size_t at = 0; at < rumours_.size(); ++at) {
        TRANSFER_RUMOUR& rumour = rumours_[at];
        if (const std::int32_t staff = rumour.staff; staff != side_of || side_of < 0) {
            side = rumoured(rumour);
            side_of = staff;
        }
        const CLUB* interested = club(rumour.club);
        const DATE dated = rumour.date;
        // An id outside the tables is never looked up again; a player without a club, or at a club outside the
        // played leagues, keeps his rumour until it ages out (nobody manages him to be asked); one at a club
        // between managers loses it.
        if (!side.player || !interested || today.days_since(dated) > rumour_days || !player_of(side.player) ||
            (side.club && side.managed && !side.manager)) {
            if (rumour.state == 0 && side.player && interested && today.days_since(dated) > rumour_days) ++tally_.rumours_aged_unreported;
            dropped[at] = true;
            continue;
        }
        const STAFF& P = *side.player;
        std::int16_t reason = 0;
        if (rules.can_approach_player(P, interested, &reason) == 0) continue;
        if (rumour.state == 0) {
            if (r(25) != 0) continue;
            // The report names this club and the player's other new rumours; one already reported or closed
            // stops it (the states set stay set).
            std::int32_t named[most_named] = {interested->id};
            int count = 1;
            rumour.state = 1;
            bool abandoned = false;
            const auto [first, last] = rumours_of(P.id);
            for (auto other = first; other != last && count < most_named; ++other) {
                const auto index = static_cast<std::size_t>(other - rumours_.begin());
                if (index == at || dropped[index]) continue;
                if (other->state != 0) {
                    abandoned = true;
                    break;
                }
                const CLUB* k = club(other->club);
                if (!k) continue;
                named[count++] = k->id;
                other->state = 1;
            }
            if (abandoned) {
                ++tally_.rumours_abandoned;
                continue;
            }
            report_transfer_rumour(rumour, P, side.club, side.manager, named, count);
            side_of = -1;
        } else if (rumour.state == 1 && side.club && closes_rumour(rumour, P, *side.club)) {
            create_not_for_sale_news(&P, side.club, chairman_of(*side.club), -1);
            ++tally_.not_for_sale_closes;
            side_of = -1;
            const auto [first, last] = rumours_of(P.id);
            for (auto other = first; other != last; ++other) other->state = 2;
        }
    }
    std::size_t kept = 0;
    for (std::size_t at = 0; at < rumours_.size(); ++at)
        if (!dropped[at]) rumours_[kept++] = rumours_[at];
    rumours_.resize(kept);
    // The pass moves no rumour and keeps only rumours of known clubs, so the array is mostly still in order.
    const auto before = [](const TRANSFER_RUMOUR& a, const TRANSFER_RUMOUR& b) { return compare_transfer_rumours(a, b) < 0; };
    if (!std::is_sorted(rumours_.begin(), rumours_.end(), before)) sort_rumours();
}
