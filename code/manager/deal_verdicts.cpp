// The boards' word on the transfer market: the verdict on a completed transfer for the buying and the
// selling board, a human manager's releases (approved or blocked, then judged), and the approval of a
// human-managed club's transfer decisions with the buying club's medical.
#include <algorithm>
#include <cmath>
#include <random>

#include "base/report.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/attributes.h"
#include "code/database/people_order.h"
#include "code/database/preferences.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/manager/board_view.h"
#include "code/manager/manager_manager.h"
#include "code/services/contracts.h"
#include "code/services/dressing_room.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/news_decisions.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

namespace {

// Drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
int t(double x) { return static_cast<int>(std::trunc(x)); }

// The fee above which a club's board takes notice of a deal: (0.2 x reputation) squared.
double threshold(const CLUB& club) { return std::trunc(std::pow(0.2 * club.reputation, 2)); }

// The player's value to the club; 0 when he cannot be valued.
double value_at(const STAFF& person, const CLUB& club)
{
    std::int32_t value = 0;
    return service<CONTRACT_VALUE_SERVICES>().get_player_value(person, club, &value) ? value : 0;
}

// Brings the record back into range after a series of changes: confidence within 1 to 10000, and
// scores 2 (transfers) and 3 (supporters) no lower than -10000.
void hold(MANAGER_CONFIDENCE& c)
{
    const int confidence = c.confidence[0];
    c.confidence[0] = static_cast<std::int16_t>(std::clamp(confidence, 1, 10000));
    for (int i = 2; i < 4; ++i) {
        const int score = c.scores[i];
        c.scores[i] = static_cast<std::int16_t>(std::max(score, -10000));
    }
}

// Adds one reaction to the record. The sums are made in int and limited before they are narrowed
// to 16 bits, so a confidence of 100 changed by -125 ends at 1, not -25.
void change(MANAGER_CONFIDENCE& c, int confidence, int transfers, int supporters)
{
    c.confidence[0] = static_cast<std::int16_t>(std::clamp(c.confidence[0] + confidence, 1, 10000));
    c.scores[2] = static_cast<std::int16_t>(std::max(c.scores[2] + transfers, -10000));
    c.scores[3] = static_cast<std::int16_t>(std::max(c.scores[3] + supporters, -10000));
}

const STAFF* chairman_of(const CLUB& club) { return database_tables().staff.get(club.chairman); }

bool human_managed(const CLUB& club) { return service<MANAGER_SERVICES>().is_human_managed_club(club, 1, 1, nullptr, 0); }

// The buyer's and the seller's fee bands: {limit on fee / value, verdict}, the last row the verdict above.
struct BAND {
    // An exclusive limit: a ratio equal to it falls into the next row.
    double below;
    std::uint16_t verdict;
};
// The large tables serve players worth more than 250000, the small ones the rest, with wider bands
// and no extreme verdicts. Buyer and seller tables run in opposite directions, since a low fee
// pleases the one and annoys the other: in both, 0x8 and 0x10 raise confidence while 0x1 and 0x2
// lower it.
constexpr BAND buyer_large[] = {{0.2, 0x10}, {0.5, 0x8}, {2, 0x4}, {6, 0x2}, {0, 0x1}};
constexpr BAND buyer_small[] = {{0.125, 0x8}, {8, 0x4}, {0, 0x2}};
constexpr BAND seller_large[] = {{0.25, 0x1}, {0.5, 0x2}, {2, 0x4}, {4, 0x8}, {0, 0x10}};
constexpr BAND seller_small[] = {{0.125, 0x2}, {8, 0x4}, {0, 0x8}};

// Takes the first row whose limit lies above the ratio. The loop stops before the last row, whose
// limit of 0 is a filler. With buyer_large a ratio of 0.3 gives 0x8, and a ratio of 6 or more
// gives 0x1.
template <std::size_t N>
std::uint16_t band(const BAND (&rows)[N], double e)
{
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (e < rows[i].below) return rows[i].verdict;
    return rows[N - 1].verdict;
}

// A draw of the medical: 0 to limit - 1, 0 for a limit of 0 or less.
int draw(std::minstd_rand& generator, int limit) { return limit > 0 ? static_cast<int>(generator() % static_cast<unsigned>(limit)) : 0; }

}  // namespace

// Judges the deal for both boards and also books the player's value in their transfer balances, up
// for the buyer and down for the seller. A second call for the same deal would book it twice. The
// seller is the club the player's record names at the time of the call, not a field of the deal,
// so that record must still name the selling club.
void MANAGER_MANAGER::rate_transfer(const COMPLETED_DEAL& deal, std::uint16_t* buyer_verdict, std::uint16_t* seller_verdict)
{
    *buyer_verdict = 0;
    *seller_verdict = 0;
    DATABASE_TABLES& tables = database_tables();
    const STAFF* person = tables.staff.get(deal.person);
    CLUB* buyer = tables.clubs.get(deal.buyer);
    if (deal.loan || !person || !buyer || !tables.players.get(person->player)) return;
    const double c = static_cast<double>(deal.fee);
    const CLUB* seller = tables.clubs.get(person->club);
    // A man without a club is valued at the buyer instead. A value of 0 becomes 1 so that the
    // division below is defined.
    double b = value_at(*person, seller ? *seller : *buyer);
    if (b == 0) b = 1;
    if (MANAGER_CONFIDENCE* record = get_confidence(buyer)) record->transfer_balance += b;
    std::uint16_t bv;
    // A buyer of reputation 5000 has a threshold of 1000 squared, 1000000. A fee of 3000000 for a
    // player worth 1000000 is above it, and the ratio of 3 falls between 2 and 6, giving 0x2. The
    // same player for 900000 would be 0x4 whatever the ratio.
    if (c <= threshold(*buyer)) bv = 0x4;
    else if (b > 250000) bv = band(buyer_large, c / b);
    else bv = band(buyer_small, c / b);
    const STAFF* buyer_chairman = chairman_of(*buyer);
    if (is_club_favourite_staff(person, buyer)) bv |= 0x40;
    else if (is_club_disliked_staff(person, buyer)) bv |= 0x100;
    // The chairman's view is added to the club's, so 0x40 and 0x100 can both be set;
    // react_to_transfer then lets 0x40 win.
    if (buyer_chairman && is_favourite_staff_of(person, buyer_chairman)) bv |= 0x40;
    else if (buyer_chairman && is_disliked_staff_of(person, buyer_chairman)) bv |= 0x100;
    *buyer_verdict = bv;
    if (!seller) return;
    const double f = value_at(*person, *seller);
    if (MANAGER_CONFIDENCE* record = get_confidence(seller)) record->transfer_balance -= f;
    // A player worth nothing gets the ratio 0.5, which seller_small turns into the neutral 0x4.
    const double e = f == 0 ? 0.5 : c / f;
    std::uint16_t sv;
    if (c <= threshold(*seller)) sv = 0x4;
    else if (f > 250000) sv = band(seller_large, e);
    else sv = band(seller_small, e);
    const STAFF* seller_chairman = chairman_of(*seller);
    // Unlike the buyer's side this is a single chain: the club's own view comes first and the
    // chairman's counts where the club has none, so at most one of 0x20 and 0x80 is set.
    if (is_club_favourite_staff(person, seller)) sv |= 0x20;
    else if (is_club_disliked_staff(person, seller)) sv |= 0x80;
    else if (seller_chairman && is_favourite_staff_of(person, seller_chairman)) sv |= 0x20;
    else if (seller_chairman && is_disliked_staff_of(person, seller_chairman)) sv |= 0x80;
    *seller_verdict = sv;
}

// Turns the verdicts of rate_transfer into changes of the two confidence records. The buyer is
// settled first, because several tests on the seller leave the method early.
void MANAGER_MANAGER::react_to_transfer(const COMPLETED_DEAL& deal)
{
    DATABASE_TABLES& tables = database_tables();
    std::uint16_t bv = 0, sv = 0;
    rate_transfer(deal, &bv, &sv);
    const STAFF* person = tables.staff.get(deal.person);
    if (!person || deal.loan) return;
    // Reads the price bits of a verdict; the favourite and disliked bits are handled by the
    // callers of this lambda. 0x4 is the neutral price and changes nothing.
    auto price = [](MANAGER_CONFIDENCE& c, std::uint16_t v) {
        if (v & 0x1) change(c, -125, -500, 0);
        else if (v & 0x2) change(c, -25, -250, 0);
        else if (v & 0x4) return;
        else if (v & 0x8) change(c, 25, 25, 0);
        else if (v & 0x10) change(c, 75, 75, 0);
    };
    if (MANAGER_CONFIDENCE* c = get_confidence(tables.clubs.get(deal.buyer))) {
        price(*c, bv);
        if (bv & 0x40) change(*c, 0, 0, 50);
        else if (bv & 0x100) change(*c, 0, -50, -100);
        hold(*c);
    }
    CLUB* seller = tables.clubs.get(person->club);
    if (!seller || is_national_team(seller)) return;
    int state = 0, crisis = 0;
    // A seller in crisis had to raise money, so its board passes no judgement, and the chairman's
    // favourites below are left alone too.
    if (service<FINANCE_SERVICES>().get_financial_state(*seller, &state, &crisis) && crisis == 1) return;
    if (MANAGER_CONFIDENCE* c = get_confidence(seller)) {
        price(*c, sv);
        if (sv & 0x20) change(*c, 0, -25, -100);
        else if (sv & 0x80) change(*c, 0, 0, 10);
        hold(*c);
    }
    // Reached even when the selling club has no confidence record.
    if (const STAFF* chairman = chairman_of(*seller)) remove_favourite_staff(chairman, person);
}

// Returns 0 when the release may go ahead, otherwise 0x800, with 0x200 added when the squad is too
// small. A refusal also costs the manager confidence on each call, so this is not a query to
// repeat freely.
int MANAGER_MANAGER::check_release_allowed(const STAFF& person, const CLUB& club)
{
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(person, club);
    // Without a fixed contract still running, with an open dispute, or with a player whose
    // playing-time satisfaction is 0 or less, the board raises no objection.
    if (!contract || contract->is_rolling() || contract->is_expired()) return 0;
    if (service<DISPUTE_SERVICES>().get_dispute(person) >= 0) return 0;
    const int satisfaction = contract->playing_time_satisfaction;
    if (satisfaction <= 0) return 0;
    const bool small = count_club_squad_players(database_tables().clubs.get(club.id), 0, 0) < 15;
    const double v = value_at(person, club);
    int verdict = 0;
    // With 15 or more players a content man is held back when his value exceeds the threshold;
    // with fewer than 15 he is held back whatever his value.
    if (v > threshold(club) && !small) verdict = 0x800;
    else if (small) verdict = 0x800 | 0x200;
    if (verdict)
        if (MANAGER_CONFIDENCE* c = get_confidence(&club)) change(*c, -1250, -1250, -750);
    return verdict;
}

// Grades a release and, unless the grade is the neutral 4, sends the board's reaction as a side
// effect. The grade rests on the player's value against the club's threshold, his satisfaction and
// the size of the squad.
int MANAGER_MANAGER::rate_release(const STAFF& person, const CLUB& club)
{
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(person, club);
    if (!contract) return 4;
    const int type = contract->get_type();
    if (type == contract_rolling || type == contract_trial) return 4;
    const double v = value_at(person, club);
    const STAFF* chairman = chairman_of(club);
    // A player worth under 2500000 whom the chairman dislikes goes without comment, even from a
    // small squad.
    if (v < 2500000 && chairman && database_tables().non_players.get(chairman->non_player) &&
        is_disliked_staff_of(&person, chairman))
        return 4;
    const int satisfaction = contract->playing_time_satisfaction;
    const bool small = count_club_squad_players(database_tables().clubs.get(club.id), 0, 0) < 15;
    // The bits of the message and the returned verdict are separate values and often differ: a
    // small squad can send 50 and return 0x400.
    auto send = [&](int bits, int verdict) {
        send_release_reaction(person, club, bits);
        return verdict;
    };
    if (v > threshold(club)) {
        if (satisfaction > 0) return send(0x800, 0x800);
        return small ? send(50, 0x400) : send(0x1, 1);
    }
    if (satisfaction > 0) return small ? send(50, 0x800) : send(0x1, 1);
    const PLAYER* player = database_tables().players.get(person.player);
    // A cheap and discontented player still matters if he is well known at home: at a club of
    // reputation 5000 that means a home reputation above 4000.
    if (player && player->home_reputation > 0.8 * club.reputation) return small ? send(50, 1) : send(2, 2);
    return small ? send(50, 2) : 4;
}

// Applies the board's reaction to a release. The contract must still exist when this is called, as
// both the satisfaction and the grade are read from it; a missing contract or confidence record is
// reported and nothing changes.
void MANAGER_MANAGER::react_to_release(const STAFF& person, const CLUB& club)
{
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(person, club);
    MANAGER_CONFIDENCE* c = get_confidence(&club);
    if (!contract || !c) {
        REPORT_ERROR();
        return;
    }
    const int satisfaction = contract->playing_time_satisfaction;
    const int r = rate_release(person, club);
    INJURY_DAYS injury;
    // An ageing player, 32 or over, with more than 90 days left to full training.
    const bool old = get_age_at_date(&person, game_state().today) >= 32 &&
                     service<PLAYER_FITNESS_SERVICES>().get_current_injury(person, injury) && injury.to_full_training > 90;
    struct TRIPLE {
        int confidence, transfers, supporters;
    };
    auto apply = [&](TRIPLE x) { change(*c, x.confidence, x.transfers, x.supporters); };
    // The more content the player was, the harder his loss is felt. With verdict 1 a satisfaction
    // of 60 takes 250 off confidence, 30 takes 125 and 0 takes 50.
    auto by_satisfaction = [&](TRIPLE high, TRIPLE middle, TRIPLE low) {
        apply(satisfaction > 50 ? high : satisfaction > 0 ? middle : low);
    };
    if (r == 1) {
        if (old) apply({-25, -25, -150});
        by_satisfaction({-250, -500, -500}, {-125, -250, -250}, {-50, -100, 0});
    } else if (r == 2) {
        if (old) apply({-25, -50, -50});
        else by_satisfaction({-125, -250, -250}, {-25, -50, -50}, {-10, -10, 0});
    } else if (r == 0x400) {
        if (old) apply({-125, -250, -200});
        by_satisfaction({-500, -1000, -1000}, {-250, -500, -500}, {-125, -250, 0});
    }
    // The two favourite penalties add up: a man loved by both club and chairman costs 1000 of the
    // supporters' score.
    if (is_club_favourite_staff(&person, &club)) change(*c, 0, 0, -500);
    if (const STAFF* chairman = chairman_of(club); chairman && is_favourite_staff_of(&person, chairman))
        change(*c, 0, 0, -500);
    hold(*c);
}

// Returns 0 to approve, 0x2000 for a failed medical, 0x800 for a refused price and 0x200 for a
// squad that would be too thin. Most refusals also lower the manager's confidence, so asking again
// costs again.
int MANAGER_MANAGER::check_transfer_allowed(const STAFF& person, const CLUB& club, std::int64_t fee, int is_buyer)
{
    DATABASE_TABLES& tables = database_tables();
    // The medical comes before the test for a human manager, so it applies to computer-managed
    // buyers as well.
    if (is_buyer && medical_fails(person, club)) return 0x2000;
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
    const CLUB* his_club = tables.clubs.get(person.club);
    if (!contract || contract->is_rolling() || contract->is_expired() || !his_club || !human_managed(club)) return 0;
    const CLUB* contract_club = tables.clubs.get(contract->club);
    MANAGER_CONFIDENCE* c = get_confidence(&club);
    // Keeps the limit sensible at both ends: a reputation of 1000 gives 40000, raised to 150000,
    // and one of 8000 gives 2560000, cut to 2000000.
    const double limit = std::clamp(threshold(club), 150000.0, 2000000.0);
    const double f = static_cast<double>(fee);
    if (is_buyer) {
        const std::int64_t available = service<FINANCE_SERVICES>().get_available_balance(club, &person);
        if (available < 0) return 0;
        // The board tolerates a fee up to a fifth above the available balance. Beyond that it
        // refuses without touching confidence.
        if (f > 1.2 * static_cast<double>(available)) return 0x800;
        if (f <= limit) return 0;
        const double here = value_at(person, club);
        const double t_value = std::min(here, contract_club ? value_at(person, *contract_club) : here);
        const double extra = c && c->financial_state == 2 ? 1250000 : c && c->financial_state == 1 ? 650000 : 65000;
        const double most = std::trunc(0.65 * limit + t_value + extra);
        // With a limit of 1000000, a value of 2000000 and an ordinary financial state, `most` is
        // 650000 + 2000000 + 65000 = 2715000. A fee of 9800000 counts as 2695000 and passes;
        // 9900000 counts as 2722500 and is refused.
        if (0.275 * f > most) {
            if (c) change(*c, -250, -500, -500);
            return 0x800;
        }
        return 0;
    }
    const NATION* nation = tables.nations.get(club.nation);
    const CLUB_COMP* division = tables.comps.get(club.division);
    const bool generic_lower = board_view::plays_in_generic_lower_division(club);
    // The minimum of 15 players is checked before any price, so no fee buys a way round it. It is
    // waived for clubs in the generic lower division or in a nation without selection flags.
    if (nation && nation->selection_flags && division && !generic_lower &&
        count_club_squad_players(tables.clubs.get(club.id), 0, 0) < 15) {
        if (c) change(*c, -1250, -1250, -500);
        return 0x200;
    }
    const double asking = service<CONTRACT_RESPONSE_CALLS>().get_club_valuation(person);
    const double t_value = std::min(asking, contract_club ? value_at(person, *contract_club) : asking);
    const double v = value_at(person, *his_club);
    // A player valued within the limit, or a fee above his value at his own club, is let through
    // at once.
    if (t_value <= limit || v < f) return 0;
    const int satisfaction = contract->playing_time_satisfaction;
    // For a player valued at 3000000 and a fee of 1000000, satisfaction 30 means refusal, while
    // satisfaction 10 passes here. Above 5000000 any positive satisfaction is enough, but the
    // value must then exceed 2.5 times the fee.
    if ((t_value > 2 * f && satisfaction > 25) || (t_value > 5000000 && satisfaction > 0 && t_value > 2.5 * f)) {
        if (c) change(*c, -1250, -1250, -500);
        return 0x800;
    }
    if (t_value > 6 * f) {
        if (c) change(*c, -500, -500, -250);
        return 0x800;
    }
    return 0;
}

// The buying club's physios examine a player carrying an injury of more than 20 days. Each examination draws
// from a generator of its own, seeded from the player and the physio, so that the game's draws are untouched.
bool MANAGER_MANAGER::medical_fails(const STAFF& person, const CLUB& club) const
{
    DATABASE_TABLES& tables = database_tables();
    INJURY_DAYS injury;
    if (!service<PLAYER_FITNESS_SERVICES>().get_current_injury(person, injury) || injury.to_full_training <= 20) return false;
    const int days = injury.to_full_training;
    const int knock = service<INJURY_SERVICES>().get_knock_level(person);
    const bool retiring = service<PLAYER_PROFILE_SERVICES>().get_retirement_status(person) != 0;
    const PLAYER* player = tables.players.get(person.player);
    // Reads a signed byte at a fixed offset in the player record, so a change to the layout of
    // PLAYER changes what is read here.
    const int proneness = player ? reinterpret_cast<const std::int8_t*>(player)[45] : 0;
    // One physio's objection is enough to fail the player. Empty posts and physios without
    // non-player data are skipped, so a club with none passes him, retiring or not.
    for (int i = 0; i < 3; ++i) {
        const STAFF* physio = tables.staff.get(club.physios[i]);
        const NON_PLAYER* data = physio ? tables.non_players.get(physio->non_player) : nullptr;
        if (!data) continue;
        // The ids are raised by 1 so that an id of 0 does not wipe out the other one. The order of
        // the tests below is part of the result, as each draw moves the generator on.
        std::minstd_rand generator(static_cast<std::uint32_t>((person.id + 1) * (physio->id + 1)));
        const int k = scale_non_player_attribute(*data, data->physiotherapy);
        if (retiring) return true;
        // The first draw plus 25 must be below the days out, so 25 days or fewer cannot fail here
        // and 225 or more always pass on to the second comparison. There a better physio draws
        // from a smaller range, below 105 for k = 20 against 200 for k = 1, and so objects more
        // often.
        if (draw(generator, 200) + 25 < days && draw(generator, 5 * (41 - k)) < draw(generator, days)) return true;
        if (knock > 0 && draw(generator, k + knock) > draw(generator, 10)) return true;
        // A chance objection that grows rarer with skill: one in 1100 for k = 10, one in 8100 for
        // k = 20.
        if (draw(generator, t(std::pow(k, 3) + 100)) == 0) return true;
        // A limit of 0 or less draws 0, which cannot beat another draw, so a player without a
        // record is not failed here.
        if (draw(generator, k) > draw(generator, 200) && draw(generator, proneness) > draw(generator, 200)) return true;
    }
    return false;
}
