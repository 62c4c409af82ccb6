// The praise stories and the players' public outbursts.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "code/comp/comp_records.h"
#include "code/comp/fix_man.h"
#include "code/comp/national/national_teams.h"
#include "code/database/game_state.h"
#include "code/database/preferences.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/database/strengths.h"
#include "code/media/media.h"
#include "code/media/media_internal.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/media.h"
#include "code/services/national_teams.h"
#include "code/services/player_stories.h"
#include "code/services/press_board.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace press;

namespace {

// A club whose division id finds no competition counts as lower division too, so the caller never
// has to deal with a missing division row. The name must match exactly.
bool in_lower_division(const CLUB& c)
{
    const CLUB_COMP* division = database_tables().comps.get(c.division);
    return !division || std::string_view(division->name) == "A Lower Division";
}

// The sum is made as an int and capped at 10000 before it is narrowed, so it cannot wrap: 9900
// raised by 200 gives 10000.
std::int16_t raised(int value, int by) { return static_cast<std::int16_t>(std::min(value + by, 10000)); }

}  // namespace

// Picks the subtype, fills the item, sends it, then records the story and raises the player's
// reputations. Codes '3' and '4' are kept as passed in; any other code is replaced by the choice
// made below. The field order is a contract with read() in media_praise_texts.cpp.
void MEDIA::generate_player_praise_story(const STAFF& P, const CLUB& c, int code, const FIXTURE* fixture)
{
    PLAYER* pl = edit_player_of(&P);
    const STAFF* manager = manager_of(c);
    if (!pl || P.id == 0 || pl->current_reputation < 3500 || P.nation < 0 || !manager || c.nation < 0) return;
    const bool national = is_national_side(c);
    // National sides have no contract to look up, so contract stays null for them and the division
    // and contract tests below are skipped.
    const STAFF_CONTRACT* contract = national ? nullptr : service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(P, c);
    if (!national && (c.division < 0 || in_lower_division(c) || !contract)) return;
    // This value survives only for subtype '/', which sets no variant of its own; the other
    // subtypes overwrite it.
    int variant = r(2);
    NEWS_ITEM item(news_press_praise);
    set_person_fields(item, 0, &P);
    item.set_field(4, c.id);
    // Only the low four bits of the flags count, so the mood runs from 0 to 15. A staff id beyond
    // the runtime table gives 0 and does not read past its end.
    const std::uint8_t move_mood = game_state().staff_runtime.size() > static_cast<std::size_t>(P.id)
                                       ? game_state().staff_runtime[static_cast<std::size_t>(P.id)].flags & 0x0F
                                       : 0;
    if (code == '3' || code == '4') {
        variant = r(4);
    } else {
        const DATE joined = P.club_joined;
        const int offers = service<TRANSFER_OFFER_SERVICES>().get_player_offer_count(P);
        const std::uint32_t grievances = contract ? static_cast<std::uint32_t>(contract->grievances) : 0u;
        // The tests run from here as a ladder and the first that holds wins, so a recent signing
        // comes before any story about age or reputation. Moving a test changes which stories
        // players get.
        if (r(3) != 0 && game_state().today.days_since(joined) < 30 + r(150)) {
            code = '2';
            variant = r(3);
        } else if (P.age <= 21 && P.international_caps == 0) {
            // He must clearly outgrow his club: at a club of reputation 5000 he needs more than
            // 6500. An offer already on the table rules out this story and the next one.
            if (pl->current_reputation > 1.3 * c.reputation && random_greater(ambition(P), 20) && offers == 0) {
                code = '.';
                variant = r(6);
            } else if ((grievances & 1) && offers == 0 && move_mood >= r(ambition(P) / 2)) {
                code = '.';
                variant = r(6);
            } else if (const int status = NATIONAL_TEAMS::get_international_status(P);
                       (status == 1 || status == 2) && pl->home_reputation > 4250 && pl->home_reputation > 30 * nation_value(P.nation)) {
                code = ')';
                variant = r(4);
            } else {
                code = '*';
                variant = r(4);
            }
        } else {
            const int nv = nation_value(P.nation);
            const DATE joined_club = P.club_joined;
            if (P.age > 30 && pl->influence > 15 && game_state().today.days_since(joined_club) > 400 && pl->current_reputation > 7250 &&
                professionalism(P) > 15 && r(3) == 0) {
                code = '/';
            } else if (pl->home_reputation > 0.8 * nv && pl->world_reputation > 0.4 * nv && P.age < 28 && c.reputation > 0.65 * nv &&
                       P.international_caps == 0 && r(4) != 0 && P.national_side < 0) {
                code = ',';
                variant = r(3);
            } else if (P.age < 24 && pl->current_reputation < 6000) {
                code = '-';
                // Subtypes '0' and '1' cannot both fit: '0' wants a world reputation under 7000
                // and '1' one above 8500. A player in between falls through to '+'.
                variant = r(3);
            } else if (P.age < 27 - r(4) && pl->current_reputation > 8000 && pl->world_reputation < 7000 &&
                       pl->current_ability > 155 + r(20) && P.international_caps < 10 + r(5) && c.reputation > 6500 + r(2000)) {
                code = '0';
                variant = r(3);
            } else if (P.age < 33 && pl->current_reputation > 9000 && pl->world_reputation > 8500 && pl->current_ability > 175 + r(20) &&
                       c.reputation > 7500 + r(2000)) {
                code = '1';
                variant = r(3);
            } else {
                code = '+';
                variant = r(8);
            }
        }
    }
    // Nothing has been sent, stored or raised yet, so a story that is already running can be
    // dropped here without undoing anything.
    if (has_story(&P, &c, news_press_praise, code)) return;

    const bool human = NEWS::club_has_human_manager(&c) != 0;
    // A computer manager answers at once and the answer travels in the item. For a human it stays
    // 0, which the text code shows as no answer.
    const int answer = human ? 0 : choose_computer_response(*manager, &P, code);
    std::int16_t confidence[3] = {};
    std::uint16_t aims = 0;
    // The confidence figure is read only after the call reports success, so a club without one is
    // not taken for a club of low confidence.
    const bool low_confidence = service<PRESS_BOARD_CALLS>().get_confidence(c, confidence, aims) && confidence[press_board_confidence] < 4000;
    item.set_field(5, code);
    item.set_field(6, low_confidence ? 1 : 0);
    item.set_field(7, P.nation);
    item.set_field(8, variant);
    set_person_fields(item, 9, manager);
    item.set_field(13, answer);
    item.set_field(14, get_player_strength_flags(&P, &c));
    item.set_field(15, player_positions(pl));
    const DATABASE_TABLES& db = database_tables();
    std::int32_t comp = c.division;
    if (code == '4' && fixture) {
        comp = fixture->comp_id;
    } else if (code == '3' || code == '4') {
        // A tournament story with no current competition is given up here, before anything is sent
        // or recorded.
        comp = service<NATIONAL_COMPETITION_SERVICES>().get_current_competition(c.nation);
        if (comp < 0) return;
    }
    item.set_field(16, comp);
    // Fields up to 17 have fixed places. The match data is there only when a fixture is given, so
    // everything after it has to go through the running index.
    int at = 17;
    item.set_field(at++, fixture ? 1 : 0);
    if (fixture) {
        MATCH_RECORD record{};
        create_match_record(*fixture, c, record);
        add_match_record_to_news(item, at, record);
    }
    // An agreed move: the buying club, 1, the move date's day of year and year; else his club, 0, -1, -1.
    std::int32_t buyer = -1, move_day = -1, move_year = -1;
    const bool arranged = service<TRANSFER_SERVICES>().get_arranged_transfer(P, buyer, move_day, move_year);
    item.set_field(at++, arranged ? buyer : P.club);
    item.set_field(at++, arranged ? 1 : 0);
    item.set_field(at++, arranged ? move_day : -1);
    item.set_field(at++, arranged ? move_year : -1);
    item.set_field(at++, arranged ? 0 : move_mood);
    // The person takes four fields, as at 0 and 9, hence the step of 4. His job and team follow
    // later, after the hosts and the shootout.
    const STAFF* great = find_great_figure(&c, &P);
    set_person_fields(item, at, great);
    at += 4;
    // The tournament's hosts; a club story has none (nation 0 is a nation, so none is -1).
    std::int32_t host1 = -1, host2 = -1;
    // Both hosts are reset when the call fails, so that a half-filled pair is not stored.
    if ((code == '3' || code == '4') && !service<NATIONAL_COMPETITION_SERVICES>().get_current_hosts(comp, host1, host2)) host1 = host2 = -1;
    item.set_field(at++, host1);
    item.set_field(at++, host2);
    item.set_field(at++, fixture ? shootout_of(*fixture, c) : 0);
    // A club job comes before a national one. The job goes in ahead of the team, and -1 in both
    // marks a great figure without a post, or none at all.
    if (great && great->club >= 0) {
        item.set_field(at++, great->club_job);
        item.set_field(at++, great->club);
    } else if (great && great->national_side >= 0) {
        item.set_field(at++, great->national_job);
        item.set_field(at++, great->national_side);
    } else {
        item.set_field(at++, -1);
        item.set_field(at++, -1);
    }
    const int media_type = pick_player_media_type(*pl);
    item.set_field(at++, media_type);
    item.set_field(at++, service<PRESS_OUTLET_CALLS>().pick_pundit(c, media_type, c.nation));
    item.set_field(at++, P.age);
    item.set_field(at++, pl->goalkeeper_rating == 20 ? 1 : 0);

    if (NEWS* news = get_news()) {
        if (code == '3') {
            const NATION* nation = db.nations.get(c.nation);
            // The two reputations are added: 7000 and 7000 make 14000 and reach every manager,
            // while 6000 and 7000 make 13000 and reach only the side's continent. If the continent
            // cannot be found, nobody is sent the story.
            if (c.reputation + pl->world_reputation > 13750) news->send_to_all_managers(&item);
            else if (const CONTINENT* continent = nation ? db.continents.get(nation->continent) : nullptr)
                news->send_to_continent_managers(&item, continent);
        } else if (code == '4') {
            news->send_to_all_managers(&item);
        } else {
            send_to_interested(item, P, c, 602);
        }
    }
    // From here the effects apply even when there was no news store to send through. The story is
    // kept under the same four keys that has_story was asked about above.
    add_story(&P, &c, news_press_praise, code, answer);
    ++tally_.praise_stories;
    count_story(answer, c);
    pl->current_reputation = raised(pl->current_reputation, 200);
    pl->home_reputation = raised(pl->home_reputation, 200);
    pl->world_reputation = raised(pl->world_reputation, 100);
    note_player_figures(pl);
    ++tally_.reputations_raised;
    service<SHORTLIST_SERVICES>().count_interested_clubs(P, 1);
    if (db.clubs.count > 0) {
        // One club is drawn from the whole table, and its chairman takes a liking to the player
        // only if the club is of the story club's nation.
        const CLUB* drawn = club(r(db.clubs.count));
        if (drawn && drawn->nation == c.nation)
            if (const STAFF* chairman = chairman_of(*drawn)) add_favourite_staff(chairman, &P, 1);
    }
    // Only a computer manager's answer is carried out here, since a human has not given one yet.
    if (!human) apply_player_story_response(P, c, code, answer);
}

// Works like the praise story but takes its subtype from the caller and leaves the player's
// reputations alone. Here too a story already running ends the call before anything changes.
void MEDIA::generate_player_outburst_story(const STAFF& P, const CLUB& c, int subtype, const FIXTURE* fixture, bool captain)
{
    const PLAYER* pl = player_of(&P);
    if (!pl || pl->current_reputation < 3500 || c.nation < 0) return;
    if (has_story(&P, &c, news_press_outburst, subtype)) return;
    const STAFF* manager = manager_of(c);
    const bool human = NEWS::club_has_human_manager(&c) != 0;
    // A club without a manager gets answer 0 as a human one does, so nothing is carried out for it
    // at the end.
    const int answer = human || !manager ? 0 : choose_computer_response(*manager, &P, subtype);
    NEWS_ITEM item(news_press_outburst);
    set_person_fields(item, 0, &P);
    item.set_field(4, c.id);
    item.set_field(5, captain ? 1 : 0);
    item.set_field(6, subtype);
    item.set_field(7, r(2));
    item.set_field(8, 0);
    item.set_field(9, 30);
    item.set_field(10, answer);
    set_person_fields(item, 11, nullptr);
    item.set_field(15, fixture ? 1 : 0);
    // The match fields are optional, so the outlet fields after them have no fixed place and use
    // the running index.
    int at = 16;
    if (fixture) add_match_fields(item, at, *fixture, c);
    const int media_type = pick_player_media_type(*pl);
    item.set_field(at++, media_type);
    item.set_field(at++, service<PRESS_OUTLET_CALLS>().pick_pundit(c, media_type, c.nation));
    send_to_interested(item, P, c, 26);
    service<PRESS_OUTLET_CALLS>().apply_club_reaction(subtype, P, c);
    // A computer club's answer is kept and carried out, as for the form and praise stories.
    add_story(&P, &c, news_press_outburst, subtype, answer);
    count_story(answer, c);
    if (!human && answer != 0) apply_player_story_response(P, c, 30, answer);
}

void MEDIA::count_story(int code, const CLUB& c)
{
    ++tally_.stories;
    ++tally_.stories_by_division[std::int32_t{c.division}];
    // code is the manager's answer here, not the story's subtype. An answer of 0 adds to the
    // totals above but to none of the three answer counts.
    if (code >= 1 && code <= 3) ++tally_.answers[code];
}
