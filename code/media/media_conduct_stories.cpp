// The press on a player's conduct and his place in the team: a player sent off again (3046) and a player
// who wants first-team football (3048), with the effects of the manager's answers.
#include "code/comp/comp_records.h"
#include "code/database/jobs.h"
#include "code/database/positions.h"
#include "code/database/preferences.h"
#include "code/database/records/place_records.h"
#include "code/database/strengths.h"
#include "code/media/media.h"
#include "code/media/media_internal.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/media.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

using namespace press;

namespace {

// His sendings-off this season (the senior club statistic, whole).
int sendings_off(const PLAYER& player)
{
    return static_cast<int>(service<PLAYER_STATS_SERVICES>().get_stat(player, stat_scope_senior_club, 11, 0.0));
}

// A playing attribute moved by one within 1..20 (read and written by value).
void step_attribute(std::int8_t& attribute, int by)
{
    const int value = attribute;
    attribute = clamp_byte(value + by, 1, 20);
}

// The contract's satisfaction (its contentment at the club), which is not his happiness with his playing time.
void change_satisfaction(STAFF_CONTRACT& k, int by)
{
    const int value = k.contentment;
    k.contentment = clamp_byte(value + by, -100, 100);
}

// Famous players are news to their whole nation; the others to their club's manager.
void send_by_fame(NEWS_ITEM& item, const PLAYER& pl, const STAFF& player, const CLUB& club, bool club_only)
{
    NEWS* news = get_news();
    if (!news) return;
    const NATION* nation = database_tables().nations.get(player.nation);
    // A reputation of 4751 is the lowest that reaches the nation. A player whose nation is not in
    // the table falls back to his club's manager, however famous he is.
    if (club_only || pl.world_reputation < 4751 || !nation) news->send_to_club_manager(&item, &club);
    else news->send_to_nation_managers(&item, nation);
}

}  // namespace

// Both players need a player record and a club with a manager, or no story is made. A computer
// manager's answer is chosen before the item is built, so the item carries it, and its effects
// come last. For a human manager the item goes out with reply 0 and nothing is applied here.
void MEDIA::generate_sending_off_story(const STAFF& P, const STAFF& O, const FIXTURE& fixture)
{
    const PLAYER* pl = player_of(&P);
    const CLUB* c = club(P.club);
    const CLUB* oc = club(O.club);
    const STAFF* manager = c ? manager_of(*c) : nullptr;
    const STAFF* other_manager = oc ? manager_of(*oc) : nullptr;
    if (P.nation < 0 || !pl || !c || !manager || !player_of(&O) || !oc || !other_manager) return;
    const bool human = NEWS::club_has_human_manager(c) != 0;
    const int reply = human ? 0 : choose_computer_response(*manager, &P, 130);
    NEWS_ITEM item(news_sending_off_story);
    set_person_fields(item, 0, &P);
    set_person_fields(item, 4, &O);
    item.set_field(8, r(2));
    item.set_field(9, c->id);
    item.set_field(10, oc->id);
    item.set_field(11, sendings_off(*pl));
    set_person_fields(item, 12, manager);
    set_person_fields(item, 16, other_manager);
    item.set_field(20, reply);
    // The match record's fields start right after the reply in field 20.
    int at = 21;
    MATCH_RECORD record{};
    create_match_record(fixture, *c, record);
    add_match_record_to_news(item, at, record);
    send_by_fame(item, *pl, P, *c, false);
    ++tally_.sending_off_stories;
    // A player sent off again within the press's memory keeps the one record (its key is his and the club's).
    if (!has_story(&P, c, news_sending_off_story, 130)) add_story(&P, c, news_sending_off_story, 130, reply);
    // The reply is counted even when the story was already on record.
    count_story(reply, *c);
    if (!human && reply != 0) apply_sending_off_reply(P, *c, oc, reply);
}

// Looks the player up again by id because the effects need writable records. Reply 2 can lower his
// aggression and hidden_37 and sour him on his manager. Reply 1 can raise both, win him over and
// set him against the other manager. Reply 3 can raise the two attributes and leaves relations
// alone.
void MEDIA::apply_sending_off_reply(const STAFF& player, const CLUB& c, const CLUB* other_club, int reply)
{
    STAFF* P = database_tables().staff.get(player.id);
    PLAYER* pl = edit_player_of(P);
    const STAFF* M = manager_of(c);
    STAFF_CONTRACT* k = P ? service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(*P, c) : nullptr;
    // The effects need him still at this club and under contract to it. The other manager may be
    // missing, so he is tested where he is used.
    if (!P || P->club != c.id || !pl || !M || !k) return;
    const STAFF* other_manager = other_club ? manager_of(*other_club) : nullptr;
    // Added to the thresholds below for players above 7250 in current reputation, at most 8.
    // Temperament 3 and professionalism 1 give 1 + 5 = 6, a middling 12 for both gives 0.
    int b = 0;
    if (pl->current_reputation > 7250) {
        const int temp = temperament(*P), prof = professionalism(*P);
        b = temp == 1 ? 3 : temp >= 2 && temp <= 4 ? 1 : 0;
        b += prof == 1 ? 5 : prof >= 2 && prof <= 4 ? 3 : prof >= 5 && prof <= 9 ? 1 : 0;
    }
    // The steps below work on these copies, so a path that returned before the write at the end
    // would lose its changes.
    std::int8_t aggression = pl->aggression, hidden = pl->hidden_37;
    if (reply == 2) {
        // Aggression drops only from above 10, so this answer cannot take it below 10, while
        // hidden_37 can go down to 1.
        if (aggression > 10 && r(aggression) == 0) step_attribute(aggression, -1);
        if (hidden > 1 && r(professionalism(*P)) != 0) step_attribute(hidden, -1);
        if (r(loyalty(*P) + 5) < r(6) + b) {
            // Standing moves one stage at a time: a favourite manager just stops being one, and
            // any other becomes disliked. The query names the manager first, the edits name the
            // player first. The upset flag is set in both cases.
            if (is_favourite_staff_of(M, P)) remove_favourite_staff(P, M);
            else add_disliked_staff(P, M, 1);
            k->add_upset_flags(0x1000);
        }
    } else if (reply == 1) {
        // The other manager takes a dislike to this one whatever the player feels.
        if (other_manager) add_disliked_staff(other_manager, M, 1);
        if (aggression < 20 && r(aggression) == 0) step_attribute(aggression, 1);
        if (hidden < 20 && r(professionalism(*P)) == 0) step_attribute(hidden, 1);
        if (sportsmanship(*P) > 1 && r(professionalism(*P)) == 0) P->personal_89[3] = clamp_byte(sportsmanship(*P) - 1, 1, 20);
        if (r(loyalty(*P)) > r(10)) {
            // The mirror of reply 2: a dislike is lifted before a manager can become a favourite,
            // and the thanks story follows either way.
            if (is_disliked_staff_of(M, P)) remove_disliked_staff(P, M);
            else add_favourite_staff(P, M, 1);
            generate_player_thanks_story(*P, c, 130, 0);
        }
        // The threshold runs from 5 with b at 0 to 13 with b at 8.
        if (other_manager && r(professionalism(*P)) < b + 5) add_disliked_staff(P, other_manager, 1);
    } else if (reply == 3) {
        if (aggression < 20 && r(aggression) == 0) step_attribute(aggression, 1);
        if (hidden < 20 && r(professionalism(*P)) == 0) step_attribute(hidden, 1);
    }
    // The thanks story runs before this write, so the record still holds the old values at that
    // point.
    pl->aggression = aggression;
    pl->hidden_37 = hidden;
}

// Kind 0 is the story itself. Kinds 1 and 2 are follow-ups that apply_first_team_reply sends after
// reply 1, and they carry reply 0.
void MEDIA::generate_first_team_story(const STAFF& P, int kind)
{
    PLAYER* pl = edit_player_of(&P);
    const CLUB* c = club(P.club);
    const STAFF* manager = c ? manager_of(*c) : nullptr;
    const STAFF_CONTRACT* k = c ? service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(P, *c) : nullptr;
    // A club without a stadium record gets no story, although the item has no stadium field.
    if (P.nation < 0 || !pl || !c || !manager || !database_tables().stadiums.get(c->stadium) || !k) return;
    // The story itself runs once while the press remembers it; the follow-ups answer it.
    if (kind == 0 && has_story(&P, c, news_first_team_story, 0)) return;
    const bool human = NEWS::club_has_human_manager(c) != 0;
    const int reply = kind != 0 || human ? 0 : choose_computer_response(*manager, &P, 131);
    NEWS_ITEM item(news_first_team_story);
    set_person_fields(item, 0, &P);
    set_person_fields(item, 4, manager);
    item.set_field(8, c->id);
    item.set_field(9, get_player_position_flags(&P));
    item.set_field(10, r(2));
    const int media_type = pick_player_media_type(*pl);
    item.set_field(11, media_type);
    // Field 12 is -1 when the club has no nation to pick from.
    item.set_field(12, c->nation >= 0 ? service<PRESS_OUTLET_CALLS>().pick_pundit(*c, media_type, c->nation) : -1);
    item.set_field(13, get_player_strength_flags(&P, c));
    item.set_field(14, player_positions(pl));
    item.set_field(15, kind);
    item.set_field(16, k->contentment);
    item.set_field(17, P.age);
    item.set_field(18, reply);
    item.set_field(19, k->get_squad_status());
    // Aggression 4 and temperament 5 make 9, so with ambition 11 the field is 1. A sum of 10, or
    // ambition 10, gives 0.
    item.set_field(20, pl->aggression + temperament(P) < 10 && ambition(P) > 10 ? 1 : 0);
    item.set_field(21, is_transfer_listed(&P, c) ? 1 : 0);
    send_by_fame(item, *pl, P, *c, kind != 0);
    ++tally_.first_team_stories;
    // Follow-ups are tallied but not remembered, counted or answered. Stopping here also keeps
    // this method and apply_first_team_reply from calling each other without end.
    if (kind != 0) return;
    add_story(&P, c, news_first_team_story, 0, reply);
    count_story(reply, *c);
    if (!human && reply != 0) apply_first_team_reply(P, *c, reply);
}

// Satisfaction moves by a fixed amount per outcome and stays within -100..100, so a loss of 25
// from -90 ends at -100.
void MEDIA::apply_first_team_reply(const STAFF& player, const CLUB& c, int reply)
{
    STAFF* P = database_tables().staff.get(player.id);
    PLAYER* pl = edit_player_of(P);
    STAFF_CONTRACT* k = P ? service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(*P, c) : nullptr;
    if (!P || P->club != c.id || !pl || !manager_of(c) || !k) return;
    if (reply == 2) {
        const int pres = pressure(*P);
        // Pressure 1 cannot fall and goes to the rising branch. Pressure 20 cannot rise, so when
        // the r test fails there, neither pressure nor satisfaction changes.
        if (pres > 1 && r(pres) != 0) {
            P->personal_89[1] = clamp_byte(pres - 1, 1, 20);
            change_satisfaction(*k, -25);
        } else if (pres < 20) {
            P->personal_89[1] = clamp_byte(pres + 1, 1, 20);
            std::int8_t work_rate = pl->work_rate;
            if (work_rate < 20 && r(work_rate) == 0) step_attribute(work_rate, 1);
            pl->work_rate = work_rate;
            change_satisfaction(*k, -5);
        }
    } else if (reply == 1) {
        // Being transfer listed is tested first and outweighs the matches he has missed.
        if (is_transfer_listed(P, &c)) {
            change_satisfaction(*k, -25);
        } else if (k->missed_match_run <= 1) {
            // Loyalty of 5 or less brings no follow-up and leaves flag 0x200 as it was, but the
            // gain of 15 below comes regardless.
            if (loyalty(*P) > 5 && r(loyalty(*P)) != 0) {
                generate_first_team_story(*P, 1);
                if (k->get_upset_flags() & 0x200) k->clear_upset_flags(0x200);
            }
            change_satisfaction(*k, 15);
        } else {
            // The grievance is in place before follow-up 2 goes out, and the satisfaction is
            // lowered after it.
            k->add_grievances(0x8000000, nullptr);
            generate_first_team_story(*P, 2);
            change_satisfaction(*k, -15);
        }
    } else if (reply == 3) {
        // A tie leaves the flag unset, and the loss of 5 applies either way.
        if (r(pressure(*P)) < r(temperament(*P))) k->add_upset_flags(0x80);
        change_satisfaction(*k, -5);
    }
}
