// How the squads at both ends take a completed move: the threatened members of the buying club, the
// supporters after a big signing, the unrest among the selling club's players, and the two stories that the
// press may make of it (3045 the signing celebrated, 3044 the sale's unrest).
#include <algorithm>

#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/positions.h"
#include "code/database/records/place_records.h"
#include "code/media/media.h"
#include "code/media/media_internal.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/media.h"
#include "code/services/press_board.h"
#include "code/services/service_slot.h"
#include "code/services/squad_status.h"

using namespace press;

namespace {

// Taken from the record's own array, so the loops and the parallel table in SQUAD_FLAGS stay in
// step with it.
constexpr std::size_t squad_size = sizeof(CLUB::squad) / sizeof(CLUB::squad[0]);

// Contract flags the move reads and sets.
constexpr std::uint32_t upset_criticised = 0x80;
// Upset flags and grievances are separate fields of the contract, so a bit has meaning only within
// its own field. This one is set on members hurt by a new arrival and dropped at the selling club
// when a player of the same position leaves.
constexpr std::uint32_t upset_unsettled = 0x200;
// Set on ambitious members of a selling club whose squad has become thin, and dropped at a buying
// club once its squad is large enough.
constexpr std::uint32_t upset_wants_out = 0x400;
// Read and cleared in this file but not set here; it marks a member who already felt threatened
// before the move.
constexpr std::uint32_t upset_threatened = 0x800;
constexpr std::uint32_t grievance_press_story = 0x8000000;
constexpr std::uint32_t grievance_young_star_sold = 0x40000000;
constexpr std::uint32_t grievance_star_sold = 0x20000000;
// This is the top bit of a 32-bit field that is stored signed, hence the unsigned literal and the
// cast in has_grievance.
constexpr std::uint32_t grievance_rival_signed = 0x80000000u;

// The story code of the press's reply to a signing.
constexpr int signing_story_code = 130;

int reputation(const PLAYER& p) { return p.current_reputation; }

int days_at_club(const STAFF& s)
{
    const DATE joined = s.club_joined;
    return game_state().today.days_since(joined);
}

// One of the given bits is enough: asking for unsettled and threatened together tests 0xA00 and is
// true if either is set.
bool has_upset(const STAFF_CONTRACT& k, std::uint32_t bits) { return (k.get_upset_flags() & bits) != 0; }
bool has_grievance(const STAFF_CONTRACT& k, std::uint32_t bits)
{
    // The cast keeps the bit pattern, so a value that reads as negative because its top bit is set
    // still tests correctly.
    const std::int32_t held = k.grievances;
    return (static_cast<std::uint32_t>(held) & bits) != 0;
}

// The supporters' confidence in the manager moves by the change, kept within 1 to 10,000.
void raise_supporters(const CLUB& c, int change)
{
    const PRESS_BOARD_CALLS& board = service<PRESS_BOARD_CALLS>();
    std::int16_t values[3] = {};
    std::uint16_t aims = 0;
    // Nothing is written if the present values can't be read. A rise of 500 from 9,800 stops at
    // 10,000.
    if (board.get_confidence(c, values, aims))
        board.set_confidence(c, press_supporters_confidence, std::clamp(values[press_supporters_confidence] + change, 1, 10000));
}

bool is_small_league_nation(std::int32_t nation)
{
    // Selling clubs in these nations keep the lowest squad limits in react_at_selling_club,
    // whatever their reputation.
    for (const std::int32_t n : {GREECE, SWEDEN, WALES, FINLAND, REPUBLIC_OF_IRELAND, NORTHERN_IRELAND, AUSTRALIA})
        if (n == nation) return true;
    return false;
}

// What the move does to a contract, counted for the season's summary.
struct CONTRACT_CHANGES {
    MEDIA::TALLY& tally;
    // The player who moved. He is passed along with a grievance so that it can name him as its
    // cause.
    const STAFF& named;
    // Without naming, a null goes in the player's place. The tally is keyed by the whole value of
    // bits, so callers pass one flag at a time to keep the counts per flag.
    void grieve(STAFF_CONTRACT& k, std::uint32_t bits, bool naming = true) const
    {
        k.add_grievances(bits, naming ? &named : nullptr);
        ++tally.transfer_grievances[bits];
    }
    void upset(STAFF_CONTRACT& k, std::uint32_t bits) const
    {
        k.add_upset_flags(bits);
        ++tally.transfer_upsets[bits];
    }
    // Unlike upset, this also accepts several flags at once, and removals aren't tallied.
    static void clear(STAFF_CONTRACT& k, std::uint32_t bits)
    {
        if (has_upset(k, bits)) k.clear_upset_flags(bits);
    }
    static void forgive(STAFF_CONTRACT& k, std::uint32_t bits)
    {
        if (has_grievance(k, bits)) k.remove_grievances(bits);
    }
};

// The position flags of each squad place (0 for a place without a player's data), and how many places share
// the flags asked for (which are never 0).
struct SQUAD_FLAGS {
    int of[squad_size] = {};
    int same = 0;
    // Taken once before a loop over the squad, so the count of places sharing the position is
    // known before the first member is judged. The player who moved is counted too if he stands in
    // this squad.
    SQUAD_FLAGS(const CLUB& c, int flags)
    {
        for (std::size_t at = 0; at < squad_size; ++at) {
            of[at] = get_player_position_flags(person(c.squad[at]));
            if (of[at] == flags) ++same;
        }
    }
};

}  // namespace

// Needs two of four reasons: loyalty, ambition, a good standing at the new club, and poor form of
// the side left behind.
bool MEDIA::will_miss_team_mate(const STAFF& R, const CLUB& buyer, const STAFF& sold)
{
    const PLAYER* pl = player_of(&sold);
    // Only a player of real ability is missed, and only by someone who has been with him a while.
    if (!pl || pl->current_ability <= 100 || days_at_club(R) <= 365) return false;
    int reasons = 0;
    if (loyalty(R) > 12) ++reasons;
    if (ambition(R) > 12) ++reasons;
    // He goes to a club where he will be one of the leading players.
    if (reputation(*pl) + 500 >= buyer.reputation) ++reasons;
    // A side out of form misses its good players more (asked only when it decides).
    if (reasons != 1) return reasons >= 2;
    double form = 0;
    // The result of club_form is tested first because form starts at 0, which would pass the last
    // test by itself.
    if (const CLUB* own = club(R.club); own && club_form(*own, form) && form <= 0) ++reasons;
    return reasons >= 2;
}

// Goes through the squad and keeps the member with the highest value from r(weight). The result is
// null when nobody with a reputation above 4,250 qualifies, and callers then drop the story.
const STAFF* MEDIA::draw_spokesman(const CLUB& c, const STAFF& player)
{
    const STAFF* chosen = nullptr;
    int best = 0;
    for (std::size_t at = 0; at < sizeof(c.squad) / sizeof(c.squad[0]); ++at) {
        const std::int32_t slot = c.squad[at];
        const STAFF* R = person(slot);
        const PLAYER* rp = player_of(R);
        if (!rp || R->id == player.id || reputation(*rp) <= 4250) continue;
        // Reputation dominates and character adds to it. Reputation 5,000, professionalism 12,
        // loyalty 10 and age 30 give 5,000 + 20 * 22 + 250 = 5,690. From 34 on, age changes
        // nothing.
        int weight = reputation(*rp) + 20 * (professionalism(*R) + loyalty(*R));
        const int age = R->age;
        if (age < 19) weight -= 1500;
        else if (age <= 22) weight -= 750;
        else if (age <= 27) weight -= 250;
        else if (age <= 33) weight += 250;
        const int draw = r(weight);
        // On a tie the earlier squad place stays, and a draw of 0 can't be chosen.
        if (draw > best) {
            best = draw;
            chosen = R;
        }
    }
    return chosen;
}

// Returns whether at least one member passed the position and reputation tests, even if his flags
// then stayed as they were.
bool MEDIA::follow_up_threatened_story(const STAFF& P, const CLUB& B)
{
    const PLAYER* pl = player_of(&P);
    if (!pl) return false;
    const int flags = get_player_position_flags(&P);
    const CONTRACT_CHANGES change{tally_, P};
    bool reacted = false;
    // Each squad member's newest story that the player's arrival threatened him is taken once (and then
    // forgotten: the threat has come true).
    for (std::size_t at = 0; at < sizeof(B.squad) / sizeof(B.squad[0]); ++at) {
        const std::int32_t slot = B.squad[at];
        const STAFF* T = person(slot);
        const PLAYER* tp = player_of(T);
        if (!tp || T->id == P.id) continue;
        MEDIA_STORY key{};
        key.staff = T->id;
        key.club = B.id;
        key.news_type = news_press_form;
        key.subtype = 37;
        // equal_range relies on stories_ being sorted by this same comparison, so new stories have
        // to be inserted in that order.
        const auto [first, last] = std::equal_range(stories_.begin(), stories_.end(), key, [](const MEDIA_STORY& a, const MEDIA_STORY& b) {
            return compare_media_stories(a, b) < 0;
        });
        if (first == last) continue;
        auto newest = first;
        // The range is searched for the latest date instead of relying on its order; on equal
        // dates the earlier entry stays.
        for (auto s = first; s != last; ++s) {
            const DATE ran = s->date, kept = newest->date;
            if (ran.days_since(kept) > 0) newest = s;
        }
        // Read before the erase, which invalidates the iterator.
        const int state = newest->state;
        // The story is used up before the contract, position and reputation are checked, so it is
        // gone even if the member turns out not to be affected.
        stories_.erase(newest);
        STAFF_CONTRACT* k = service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(*T, B);
        if (!k || get_player_position_flags(T) != flags) continue;
        // Either the newcomer is well known or he stands far above the member. A newcomer at 4,500
        // passes against a member at 2,900, below 4,500 - 1,500 = 3,000, but not against one at
        // 3,100.
        if (!(reputation(*pl) > 4750 || reputation(*tp) < reputation(*pl) - 1500)) continue;
        reacted = true;
        if (state == 1) {
            change.grieve(*k, grievance_press_story, false);
            change.grieve(*k, grievance_rival_signed);
        } else if (state == 2) {
            if (has_upset(*k, upset_threatened)) {
                change.upset(*k, upset_unsettled);
                change.grieve(*k, grievance_rival_signed);
                change.upset(*k, upset_criticised);
            }
        } else if (r(professionalism(*T)) < r(10)) {
            change.upset(*k, upset_criticised);
            if (r(pressure(*T)) == 0) change.grieve(*k, grievance_rival_signed);
        }
        // Comes last because the branch for state 2 still reads the flag. Clearing it also keeps
        // react_at_buying_club from handling the same threat again.
        CONTRACT_CHANGES::clear(*k, upset_threatened);
    }
    return reacted;
}

// Updates the contracts of the squad the player has joined and returns whether a member reacted.
// The player's data is used unchecked, so the caller has to have tested it.
bool MEDIA::react_at_buying_club(const STAFF& P, const CLUB& B)
{
    const PLAYER& pl = *player_of(&P);
    CLUB& buyer = *database_tables().clubs.get(B.id);
    const int squad = count_club_squad_players(&buyer, 0, 0);
    // The squad size at which members stop wanting out. It grows with reputation, and each bound
    // belongs to the next step: 5,250 already gives 30.
    const int enough = B.reputation < 2500 ? 20 : B.reputation < 5250 ? 25 : B.reputation < 7250 ? 30 : 32;
    const int flags = get_player_position_flags(&P);
    const SQUAD_FLAGS places(buyer, flags);
    const int same = places.same;
    const int prep = reputation(pl), brep = B.reputation;
    const CONTRACT_CHANGES change{tally_, P};
    bool reacted = false;
    for (std::size_t at = 0; at < squad_size; ++at) {
        const std::int32_t slot = B.squad[at];
        const STAFF* R = person(slot);
        const PLAYER* rp = player_of(R);
        // Recent arrivals don't react yet. With pressure 10 a member needs more than 25 days at
        // the club.
        if (!rp || R->id == P.id || days_at_club(*R) <= pressure(*R) + 15) continue;
        STAFF_CONTRACT* k = service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(*R, B);
        if (!k) continue;
        const bool shares = places.of[at] == flags;
        if (has_upset(*k, upset_threatened) && shares) {
            reacted = true;
            k->clear_upset_flags(upset_threatened);
            change.grieve(*k, grievance_rival_signed);
            if (r(pressure(*R)) == 0) change.upset(*k, upset_unsettled);
            if (r(professionalism(*R)) == 0) change.upset(*k, upset_criticised);
        }
        // Done before the next test, which excludes members who want out, so one who has just
        // dropped that wish can still resent the newcomer.
        if (has_upset(*k, upset_wants_out) && squad >= enough) k->clear_upset_flags(upset_wants_out);
        // Crowding widens the circle of those who mind: with three places sharing the position,
        // pressure must be below 7 and ambition below 11; with six, below 10 and 14. Pressure and
        // professionalism of 15 or more rule a reaction out at any count.
        if (same > 2 && !has_upset(*k, upset_wants_out) && reputation(*rp) > 4250 && shares && (prep > 4750 || brep < prep - 1500) &&
            pressure(*R) < 15 && professionalism(*R) < 15 && pressure(*R) < same + 4 && ambition(*R) < same + 8 &&
            r(pressure(*R)) < r(6)) {
            reacted = true;
            const int status = service<SQUAD_STATUS_CALLS>().assess_squad_status(*R, *k);
            if (status == 1 || status == 2) change.grieve(*k, grievance_rival_signed);
            else change.upset(*k, upset_unsettled);
        }
        // A strong signing can make up for a star sold earlier. It counts as a reaction even when
        // the grievance stays.
        if (has_grievance(*k, grievance_star_sold) && (prep > 5250 || brep < prep - 1250)) {
            reacted = true;
            if (squad > 40 || r(pressure(*R)) != 0) k->remove_grievances(grievance_star_sold);
        }
    }
    return reacted;
}

// Spreads the unrest over the squad left behind, then relieves those whom the departure helps. A
// zero content switches off the grief and the loss of contentment but not the later steps.
bool MEDIA::react_at_selling_club(const STAFF& P, const CLUB& B, const CLUB& S, int content)
{
    const PLAYER& pl = *player_of(&P);
    CLUB& seller = *database_tables().clubs.get(S.id);
    const int squad = count_club_squad_players(&seller, 0, 0);
    // Below few, ambitious members may want out; below many, a departure can ease complaints over
    // places. Outside the small league nations, a reputation of 5,250 raises few to 30, and 7,250
    // sets 35 and 46.
    int few = 25, many = 45;
    if (!is_small_league_nation(S.nation)) {
        if (S.reputation >= 7250) few = 35, many = 46;
        else if (S.reputation >= 5250) few = 30;
    }
    const int flags = get_player_position_flags(&P);
    const SQUAD_FLAGS places(seller, flags);
    const int same = places.same;
    const int prep = reputation(pl), brep = B.reputation;
    const CONTRACT_CHANGES change{tally_, P};
    bool reacted = false;
    for (std::size_t at = 0; at < squad_size; ++at) {
        const std::int32_t slot = S.squad[at];
        const STAFF* R = person(slot);
        const PLAYER* rp = player_of(R);
        if (!rp || R->id == P.id) continue;
        STAFF_CONTRACT* k = service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(*R, S);
        if (!k) continue;
        const bool shares = places.of[at] == flags;
        // The contract's two moods: his happiness with his playing time, and his contentment at the club.
        const int happiness = k->playing_time_satisfaction;
        const int satisfaction = k->contentment;
        // Runs from 0 to 5 and makes a reaction likelier for those already unhappy. A grievance
        // and a contentment of -40 without upset flags give 3 + 0 + 1 = 4.
        const int weight = (k->grievances != 0 ? 3 : 0) + (k->upset_flags != 0 ? 1 : 0) + (satisfaction < -25 ? 1 : 0);
        // Ambitious members who feel secure resent the sale as a loss of strength. The reputation
        // test asks for a real star or a buyer not far above him: a player at 6,000 passes with a
        // buyer below 6,750.
        if (content && !has_upset(*k, upset_unsettled | upset_threatened) && !has_grievance(*k, grievance_rival_signed) &&
            (squad < 40 || same < 6) && (!shares || same < 2) && (prep > 7750 || brep < prep + 750) &&
            r(6) + 10 < weight + ambition(*R) && happiness > 25 && reputation(*rp) > 4250 &&
            r(professionalism(*R)) < weight + 5 && r(pressure(*R)) == 0) {
            const int world = pl.world_reputation;
            // The sale of a player under 24 whose world reputation is still below 4,750 is held
            // against the club as a different grievance.
            change.grieve(*k, P.age < 24 && world < 4750 ? grievance_young_star_sold : grievance_star_sold);
            reacted = true;
        } else if (P.age > 23 && content && will_miss_team_mate(*R, B, P) && !shares && r(professionalism(*R)) < weight + 5) {
            if (prep > 7750 || brep < prep + 750) {
                change.grieve(*k, grievance_star_sold);
                reacted = true;
            } else {
                // A move to a much bigger club is understood, so it costs contentment but brings
                // no grievance and doesn't count as a reaction. From -90 the value stops at -100.
                k->contentment = clamp_byte(satisfaction - 25, -100, 100);
            }
        }
        // Evaluated after the grief and before the relief below, so a member who starts to want
        // out here also loses his lesser complaints in this same pass.
        if (R->age > 23 && !has_upset(*k, upset_wants_out) && ambition(*R) > 15 && R->determination > 10 + r(10) &&
            professionalism(*R) > 10 && prep > 4250 && reputation(*rp) > 4250 && squad < few)
            change.upset(*k, upset_wants_out);
        if ((squad < many || same < 2) && shares && has_upset(*k, upset_unsettled)) k->clear_upset_flags(upset_unsettled);
        // Fewer than two places with the position left is enough here and in the next line, even
        // for a member of another position.
        if ((squad < many && r(pressure(P)) > r(10) && shares) || same < 2) CONTRACT_CHANGES::clear(*k, upset_threatened);
        if ((squad < many && shares) || same < 2) CONTRACT_CHANGES::forgive(*k, grievance_rival_signed);
        // Wanting out replaces the milder complaints about places, so the two don't stand on one
        // contract together after this loop.
        if (has_upset(*k, upset_wants_out)) {
            CONTRACT_CHANGES::forgive(*k, grievance_rival_signed);
            CONTRACT_CHANGES::clear(*k, upset_threatened | upset_unsettled);
        }
    }
    return reacted;
}

// Runs the buying side first and then the selling side, each with its contract changes before its
// stories, because the stories depend on whether a squad reacted. Players under 19 or with a
// reputation below 4,250 cause no reaction at all.
void MEDIA::react_to_completed_transfer(const STAFF* player, const CLUB* buyer, const CLUB* seller, int content)
{
    const PLAYER* pl = player_of(player);
    if (!pl || !buyer || player->age < 19 || reputation(*pl) < 4250) return;
    const STAFF& P = *player;
    const CLUB& B = *buyer;
    ++tally_.transfers_reacted;
    // The rumours of the last 60 days that named this club.
    const DATE today = game_state().today;
    // Stops at the first matching report, so a transfer counts once however many rumours came
    // before it. A report exactly 60 days old still counts.
    for (const TALLY::REPORT& report : tally_.reports)
        if (report.player == P.id && today.days_since(report.day) <= 60 &&
            std::find(std::begin(report.clubs), std::end(report.clubs), +B.id) != std::end(report.clubs)) {
            ++tally_.rumours_followed;
            break;
        }

    // Has to run before react_at_buying_club, since it settles and clears threats that the press
    // had reported.
    bool at_buyer = follow_up_threatened_story(P, B);
    // The call stands on the left of the || so that it runs even if at_buyer is already true.
    at_buyer = react_at_buying_club(P, B) || at_buyer;
    const int prep = reputation(*pl), world = pl->world_reputation;
    // The signing has to be big for this club: a reputation of 6,800 is enough at a club of 7,500,
    // as 7,550 exceeds it. Above 8,750 the club's size no longer matters.
    if (world > 6250 && (prep + 750 > B.reputation || prep > 8750)) {
        raise_supporters(B, 500);
        generate_signing_celebration_story(P, B, 1, 1, nullptr);
    }
    // A second story, of kind 2, in which a squad member speaks. It can follow the first for the
    // same move, but lacks the exception for reputations above 8,750.
    if (at_buyer && world > 6250 && prep + 750 > B.reputation && professionalism(P) > 10 && loyalty(P) > 6 && r(3) != 0)
        if (const STAFF* spokesman = draw_spokesman(B, P)) generate_signing_celebration_story(P, B, 2, 1, spokesman);

    // Without a seller in an existing competition there is no squad left to react, and the move
    // ends with the buyer's side.
    if (!seller || !service<COMPETITION_SERVICES>().comp_exists(seller->division)) return;
    const CLUB& S = *seller;
    const bool at_seller = react_at_selling_club(P, B, S, content);
    if (at_seller && P.age < 35 && pl->current_ability > 100 && world > 6250 && prep + 750 > S.reputation &&
        professionalism(P) > 10 && loyalty(P) > 6 && r(3) != 0)
        if (const STAFF* mate = draw_spokesman(S, P)) generate_sale_unrest_story(S, B, P, *mate);
}

// The club is read from the player's own record, not from the unnamed argument, so the record has
// to point to the new club already.
void MEDIA::generate_signing_celebration_story(const STAFF& P, const CLUB&, int kind, int last, const STAFF* spokesman)
{
    const PLAYER* pl = player_of(&P);
    const CLUB* c = club(P.club);
    const STAFF* manager = c ? manager_of(*c) : nullptr;
    if (!pl || !c || !manager || !database_tables().nations.get(P.nation) || !database_tables().stadiums.get(c->stadium) ||
        (kind == 2 && !spokesman))
        return;
    NEWS_ITEM item(news_signing_celebration, 0);
    // A person takes four consecutive fields, which is why the club follows at 4 and at moves on
    // by 4 below.
    set_person_fields(item, 0, &P);
    item.set_field(4, c->id);
    item.set_field(5, r(2));
    const int media_type = pick_player_media_type(*pl);
    item.set_field(6, media_type);
    item.set_field(7, service<PRESS_OUTLET_CALLS>().pick_pundit(*c, media_type, database_tables().nations.get(c->nation) ? c->nation : -1));
    item.set_field(8, player_positions(pl));
    item.set_field(9, kind);
    const bool human = service<MANAGER_SERVICES>().is_human_managed_club(*c, 0, 1, nullptr, 0);
    // A computer manager's answer is settled now; a club managed by a human starts with 0.
    item.set_field(10, human ? 0 : choose_computer_response(*manager, &P, signing_story_code));
    // From here the layout depends on the kind in field 9. Kind 2 puts the spokesman at 11 to 14,
    // which moves the reputation marker from 11 to 15, the manager from 12 to 16 and the last
    // field from 16 to 20.
    int at = 11;
    if (kind == 2) {
        set_person_fields(item, at, spokesman);
        at += 4;
    }
    item.set_field(at++, c->reputation > 7250 ? 1 : 0);
    set_person_fields(item, at, manager);
    at += 4;
    item.set_field(at, last);
    if (NEWS* news = get_news()) news->send_to_club_manager(&item, c);
    ++tally_.signing_stories;
}

// Unlike the celebration story, the field positions are fixed. The selling club is the subject and
// its manager receives the item, so a side without a manager gets no story.
void MEDIA::generate_sale_unrest_story(const CLUB& S, const CLUB& B, const STAFF& P, const STAFF& mate)
{
    const STAFF* manager = manager_of(S);
    if (!manager || is_national_side(S) || !player_of(&mate) || !player_of(&P)) return;
    NEWS_ITEM item(news_sale_unrest, 0);
    set_person_fields(item, 0, manager);
    set_person_fields(item, 4, &mate);
    set_person_fields(item, 8, &P);
    item.set_field(12, S.id);
    item.set_field(13, B.id);
    // A professional spokesman leads to the lower pair of variants, others to the pair shifted up
    // by 2. At professionalism 10 or less the lower pair would need a negative value from r.
    const int variant = r(5) + 10 < professionalism(mate) ? r(2) : 2 + r(2);
    item.set_field(14, variant);
    const int media_type = pick_club_media_type(S);
    item.set_field(15, media_type);
    // A nation not found in the table is passed as -1.
    item.set_field(16, service<PRESS_OUTLET_CALLS>().pick_pundit(S, media_type, database_tables().nations.get(S.nation) ? S.nation : -1));
    item.set_field(17, 2);
    if (NEWS* news = get_news()) news->send_to_club_manager(&item, &S);
    ++tally_.unrest_stories;
}
