// The clubs whose human managers hear of an offer: the clubs concerned, the parent club and the rival
// bidders, the clubs that shortlist the player, and the managers within the reach of his fame.
#include <algorithm>
#include <vector>

#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_store.h"
#include "code/services/contracts.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_news.h"

namespace {

// How wide the news goes by the person's fame. It also fixes what the counted list in
// get_offer_news_clubs holds: continent, nation or division ids, and nothing for world.
enum class REACH { none, world, continent, nation, division };

struct FAME {
    double home = 0;
    double current = 0;
    double world = 0;
};

// A player record is preferred over a non-player one. Jobs 8 to 10 scale a non-player's three
// figures to a quarter, so a home reputation of 8000 counts as 2000 there and stays 8000 for other
// jobs. With neither record the figures are zero.
FAME fame_of(const STAFF& person, int job)
{
    const DATABASE_TABLES& t = database_tables();
    if (const PLAYER* p = t.players.get(person.player)) return {double(p->home_reputation), double(p->current_reputation), double(p->world_reputation)};
    if (const NON_PLAYER* n = t.non_players.get(person.non_player)) {
        const double share = job >= 8 && job <= 10 ? 0.25 : 1.0;
        return {n->home_reputation * share, n->current_reputation * share, n->world_reputation * share};
    }
    return {};
}

// An id with no nation record gives -1, which the tests further down refuse to match.
std::int32_t continent_of(std::int32_t nation)
{
    const NATION* record = database_tables().nations.get(nation);
    return record ? std::int32_t{record->continent} : -1;
}

std::int32_t nation_of_club(const CLUB* club) { return club ? std::int32_t{club->nation} : -1; }

// A manager of England counts for Scotland and the other way round.
bool counts_for(std::int32_t nation, std::int32_t counted)
{
    // Unknown nations come in as -1, so without this test two unknowns would count as the same
    // nation.
    if (nation < 0 || counted < 0) return false;
    if (nation == counted) return true;
    const bool british = nation == ENGLAND || nation == SCOTLAND;
    const bool counted_british = counted == ENGLAND || counted == SCOTLAND;
    return ENGLAND >= 0 && SCOTLAND >= 0 && british && counted_british;
}

// A person without a player record gets 6.5, so for him the form tests below turn on the cost
// alone: 6.5 passes 9.25 - 0.00025 * cost once the cost is above 11000.
double form_of(const STAFF& person)
{
    const PLAYER* player = database_tables().players.get(person.player);
    return player ? service<PLAYER_STATS_SERVICES>().get_stat(*player, 2, 18, 6.5) : 6.5;
}

}  // namespace

// Fills clubs from the groups named by the mask bits and returns how many distinct clubs stand at
// its front. 0x01 is the buyer, 0x02 the seller, 0x04 the loan club and rival bidders, 0x08 the
// shortlists and 0x10 the fame group. The other bits only shape the fame group: 0x20 asks for a
// public offer, 0x40 allows division news and 0x80 news by form. If the person's record is
// missing, only the first two groups can add a club.
int TRANSFER_MANAGER::get_offer_news_clubs(const TRANSFER_OFFER& offer, int mask, const CLUB** clubs, int capacity) const
{
    DATABASE_TABLES& t = database_tables();
    const STAFF* person = t.staff.get(offer.player);
    if (!clubs || capacity <= 0) return 0;
    const std::int32_t buyer = offer.buying_club;
    const std::int32_t seller = transfer_selling_club(offer.player);
    int count = 0;
    // Doubles are removed at the very end, so a club added twice takes two places of the capacity
    // here. What doesn't fit is reported and dropped.
    const auto add = [&](std::int32_t id, bool human_only) {
        const CLUB* club = t.clubs.get(id);
        if (!club || (human_only && !NEWS::club_has_human_manager(club))) return;
        if (count >= capacity) {
            REPORT_ERROR();
            return;
        }
        clubs[count++] = club;
    };
    if (mask & 0x02) add(seller, true);
    if (mask & 0x01) add(buyer, true);
    const bool on_loan = person && person->club != buyer && service<CONTRACT_MANAGER_SERVICES>().has_loan_contract(*person);
    if ((mask & 0x04) && person) {
        if (on_loan) {
            CLUB* registered = t.clubs.get(person->club);
            int is_parent = 0;
            CLUB* partner = registered ? get_affiliated_club(registered, &is_parent, 0) : nullptr;
            // The affiliated club stands in only when there is one and is_parent comes back 0;
            // otherwise the club he is registered with is added. It is listed even without a human
            // manager.
            add(partner && !is_parent ? +partner->id : +person->club, false);
        }
        if (offer.player_offers)
            for (const std::int32_t slot : *offer.player_offers) {
                const TRANSFER_OFFER* other = slot >= 0 && slot < offer_capacity() ? get_offer_slot(slot) : nullptr;
                // The offer passed in may be a copy of its slot, so it is recognised by index as
                // well as by address.
                if (!other || other == &offer || other->index == offer.index || other->is_closed()) continue;
                add(other->buying_club, true);
            }
    }
    if ((mask & 0x08) && person) {
        if (on_loan) add(person->club, false);
        if (shortlist_) {
            std::vector<SHORTLIST_PAIR> pairs;
            shortlist_->get_interested_clubs(offer.player, &pairs, 1, 1, 1);
            // The buyer's own shortlist entry must not bring him in when the mask leaves out 0x01.
            for (const SHORTLIST_PAIR& pair : pairs)
                if (pair.club != buyer) add(pair.club, true);
        }
    }
    if ((mask & 0x10) && person && (!(mask & 0x20) || offer.made_public)) {
        const std::int32_t cost = offer.contract_only ? 0 : offer.get_expected_cost(0, 0, 1, 0, 1);
        // The dearer the deal, the lower the fame needed. A cost of 5,000,000 gives weight 0 and
        // limits of 9200, 8300 and 7200; a free move gives 3000, and all three limits are cut to
        // 9750. Contract-only offers use a fixed 500.
        const double weight = offer.contract_only ? 500 : static_cast<std::int32_t>(3000 - 0.0006 * cost);
        const FAME fame = fame_of(*person, offer.job);
        const CLUB* buying = t.clubs.get(buyer);
        const CLUB* selling = t.clubs.get(seller);
        const CLUB* registered = t.clubs.get(person->club);
        REACH reach = REACH::none;
        std::vector<std::int32_t> counted;  // continents, nations or divisions by the reach
        if (fame.world > std::min(weight + 9200, 9750.0)) {
            reach = REACH::world;
        } else if (fame.world > std::min(weight + 8300, 9750.0)) {
            reach = REACH::continent;
            // Some of these may be -1 for an unknown club or nation; the loop over counted skips
            // them.
            counted = {continent_of(person->nation), continent_of(nation_of_club(selling)), continent_of(nation_of_club(buying))};
        } else {
            const double e = std::min(weight + 7200, 9750.0);
            if (fame.home > e || fame.current > e) {
                reach = REACH::nation;
                if (fame.home > e) counted.push_back(std::int32_t{person->nation});
                if (fame.current > e) counted.push_back(nation_of_club(selling));
                const std::int32_t bidder_nation = nation_of_club(buying);
                if (std::find(counted.begin(), counted.end(), bidder_nation) == counted.end()) {
                    const NATION* nation = t.nations.get(bidder_nation);
                    const CLUB* side = t.clubs.get(person->national_side);
                    // The bidder's nation must earn its place. With a nation reputation of 14 the
                    // cost has to reach 2,000,000, and at 10 or below a cost of 0 is enough.
                    const bool counts = fame.world > e || (nation && cost >= 500000.0 * (nation->reputation - 10)) ||
                                        (side && side->reputation > 5500 && person->international_caps > 20);
                    if (counts) counted.push_back(bidder_nation);
                }
            } else if ((mask & 0x80) && fame.current > 3000 && form_of(*person) > 9.25 - 0.00025 * cost) {
                reach = REACH::nation;
                counted.push_back(nation_of_club(selling));
            } else if (mask & 0x40) {
                const CLUB_COMP* division = registered ? t.comps.get(registered->division) : nullptr;
                // A division of reputation 12 needs current fame above 4200; the floor of 2500
                // keeps weak divisions from reporting everybody. Good form can replace fame, and a
                // higher cost lowers the form asked for.
                if (division && ((division->reputation * 350 < fame.current && fame.current > 2500) ||
                                 form_of(*person) > 9 - 0.00025 * cost))
                    counted.push_back(std::int32_t{division->id});
                const CLUB_COMP* bidder_division = buying ? t.comps.get(buying->division) : nullptr;
                if (bidder_division && shortlist_) {
                    const SHORTLIST_ENTRY* place = shortlist_->find_entry(buyer, offer.player, offer.job != 11, 0);
                    // Bits 1 to 4 of the flags must hold 5 or less: flags 0x0B give 5 and pass,
                    // 0x0D give 6 and fail.
                    const bool wanted = offer.job == 11 && place && ((place->flags >> 1) & 0x0F) <= 5 && offer.fee >= 1000000;
                    // A temporary person with the bidder's club and nation, so that the reputation
                    // is judged from that club's side. buying can't be null here, because
                    // bidder_division was found through it.
                    STAFF viewer{};
                    viewer.club = buyer;
                    viewer.nation = buying->nation;
                    const bool famous = get_staff_reputation_for_viewer(person, &viewer, person->player < 0) >
                                            bidder_division->reputation * 350 &&
                                        fame.current > 1500;
                    if (wanted || famous) counted.push_back(std::int32_t{bidder_division->id});
                }
                if (!counted.empty()) reach = REACH::division;
            }
        }
        if (reach != REACH::none) {
            // The human managers are read from the last human_slot_count rows of the staff table,
            // and at most 16 rows are looked at.
            const std::int32_t first = std::max(0, t.staff.size() - t.human_slot_count);
            for (std::int32_t slot = first, looked = 0; slot < t.staff.size() && looked < 16; ++slot, ++looked) {
                const STAFF& human = t.staff[slot];
                const CLUB* club = t.clubs.get(human.club);
                if (!human.kind || !club || !NEWS::club_has_human_manager(club)) continue;
                // Fame must not bring in the buyer or the seller when the mask left that club out.
                if ((club->id == buyer && !(mask & 0x01)) || (club->id == seller && !(mask & 0x02))) continue;
                bool hears = false;
                for (const std::int32_t c : counted) {
                    switch (reach) {
                    case REACH::continent:
                        hears = hears || (c >= 0 && (continent_of(human.nation) == c || continent_of(club->nation) == c));
                        break;
                    case REACH::nation: hears = hears || counts_for(human.nation, c) || counts_for(club->nation, c); break;
                    case REACH::division: hears = hears || (c >= 0 && club->division == c); break;
                    default: break;
                    }
                }
                if (reach == REACH::world || hears) add(club->id, false);
            }
        }
    }
    // Each club once, the first kept.
    int kept = 0;
    // Packs the array in place. kept can't pass i, so no entry is overwritten before it has been
    // read.
    for (int i = 0; i < count; ++i)
        if (std::find(clubs, clubs + kept, clubs[i]) == clubs + kept) clubs[kept++] = clubs[i];
    return kept;
}
