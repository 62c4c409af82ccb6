// The press's club stories (news 3039): whether a story of a kind about a club or national side runs, the item
// with ids and codes only, who reads it, the record in the store and a computer manager's answer at once.
#include <cstdint>

#include "code/comp/comp_records.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/place_records.h"
#include "code/media/media.h"
#include "code/media/media_internal.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/comp_screens.h"
#include "code/services/managers.h"
#include "code/services/media.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"

using namespace press;

namespace {

// Builds a press story about a club, sends it to managers as news and records it in the store.
// Eligibility is checked first, then a variant and media type are drawn, the item's numbered
// fields are filled in a fixed order, and the readers are chosen by kind and reputation. A
// computer manager's reply is picked while the item is being built, but its effects on the club
// are applied last, once the story is stored and counted. The kinds are characters whose codes are
// the numbers apply_club_story_response switches on, '<' being 60 and 'c' 99.
bool has_reply(int kind) { return kind != '>' && kind != 'P' && kind != 'Q' && kind != '^'; }

// The kinds the press knows; any other code is told as 'c'.
bool known_kind(int kind)
{
    // The ranges run over character codes: 60 to 68, 80 to 82 and 90 to 99.
    return (kind >= '<' && kind <= 'D') || kind == 'P' || kind == 'Q' || kind == 'R' || (kind >= 'Z' && kind <= 'c');
}

// The text variant, and whether the person is dropped.
int draw_variant(int& kind, const CLUB& c, bool& drop_person)
{
    drop_person = false;
    int v = 0;
    switch (kind) {
    case '=':
    case '^': return r(4);
    case '>': return c.reputation > 5250 ? r(2) + 1 : r(3);
    case '<':
    case 'P':
    case 'Q':
    case 'R':
    // These kinds keep their person whatever the variant. For 'R', code 82, that matters, because
    // the answer does nothing without one.
    case '[': return r(3);
    case '@':
    case 'A':
    case 'D':
        v = r(2);
        // Only variant 0 keeps the person; the others are told without one.
        drop_person = v != 0;
        return v;
    default:
        if (known_kind(kind)) {
            v = r(3);
            drop_person = v != 0;
            return v;
        }
        // kind is a reference, so the caller stores, sends and answers the story as 'c' from here
        // on.
        kind = 'c';
        drop_person = r(2) != 0;
        return 0;
    }
}

int draw_story_media_type(const CLUB& c, bool national)
{
    // The bar is drawn anew for each story, starting at 4500; a national side passes whatever its
    // reputation.
    if (c.reputation > 4500 + r(1500) || national) {
        const int d = r(100);
        if (d == 0) return 6;
        if (d < 8) return 3;
        if (d < 35) return 5;
        if (d < 60) return 0;
        if (national) return 1;
        return r(3) == 0 ? 2 : 1;
    }
    return r(3) <= 1 ? 2 : 4;
}

// The person's club job as the story keeps it: the board and coaching jobs, -1 any other.
int kept_club_job(int job)
{
    switch (job) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 12: case 13: case 15: return job;
    default: return -1;
    }
}

// Since this needs personal_87 above 15 and is_cautious needs it below, a manager cannot be both,
// and at exactly 15 he is neither.
bool is_bold(const STAFF& m, const NON_PLAYER& np) { return m.personal_87 > 15 && m.personal_89[4] < 6 && np.current_reputation > 5750; }
bool is_cautious(const STAFF& m, const NON_PLAYER& np) { return m.personal_87 < 15 && m.personal_89[4] > 14 && np.current_reputation > 5750; }

// Who reads it (the club's own manager always gets his copy through the rules that name him).
void send_club_story(NEWS& news, NEWS_ITEM& item, const CLUB& c, bool national, int kind, int run, bool human_any)
{
    const DATABASE_TABLES& t = database_tables();
    const NATION* nation = t.nations.get(c.nation);
    const CONTINENT* continent = nation ? t.continents.get(nation->continent) : nullptr;
    // With no human manager found for the club, about half of the stories go no further than its
    // own manager.
    if (!human_any && r(2) != 0) {
        news.send_to_club_manager(&item, &c);
        return;
    }
    if (kind == 'Z' || kind == 'D') {
        news.send_to_all_managers(&item);
        return;
    }
    if (kind == '\\') {
        if (continent) news.send_to_continent_managers(&item, continent);
        return;
    }
    const CLUB_COMP* division = national ? nullptr : t.comps.get(c.division);
    if (!division) {
        news.send_to_club_manager(&item, &c);
        return;
    }
    // A run of 21 gives 1630, bringing the lowest bar for the wider audience below from 8000 to
    // 6370.
    const int bonus = run > 20 ? 30 * run + 1000 : 0;
    if (c.reputation >= 9000 && division->reputation > 15) {
        if (continent) news.send_to_continent_managers(&item, continent);
        return;
    }
    // A club over the bar whose kind is not wide falls through to the narrower rules below.
    if (division->reputation > 15 && c.reputation > 8000 + r(3000) - bonus) {
        const bool wide = kind == 'A' || kind == ']' || kind == 'a' || kind == 'b' || kind == 'c' ||
                          ((kind == 'P' || kind == 'Q') && run > 15);
        if (wide) {
            if (continent) news.send_to_continent_managers(&item, continent);
            return;
        }
    }
    if (kind == '=') {
        if (r(3) == 0) news.send_to_division_managers(&item, division);
        else news.send_to_club_manager(&item, &c);
        return;
    }
    if (c.reputation < 5000) {
        news.send_to_division_managers(&item, division);
        return;
    }
    // Nation-wide news of a strong enough English or Scottish club also crosses to the other
    // nation; otherwise the club's own manager is sent it as well.
    news.send_to_nation_managers(&item, nation);
    const NATION* also = nullptr;
    if (c.nation == ENGLAND && c.reputation >= 6000) also = t.nations.get(SCOTLAND);
    else if (c.nation == SCOTLAND && c.reputation >= 6500) also = t.nations.get(ENGLAND);
    if (also) news.send_to_nation_managers(&item, also);
    else news.send_to_club_manager(&item, &c);
}

}  // namespace

void MEDIA::generate_club_story(const CLUB& c, int kind, const STAFF* P, const FIXTURE* fixture, int run_length, std::int32_t extra)
{
    const GAME_STATE& game = game_state();
    if (game.today < game.game_start_date) return;
    const DATABASE_TABLES& t = database_tables();
    const bool national = is_national_side(c);
    if (!national && !t.comps.get(c.division)) return;
    if (!t.nations.get(c.nation)) return;
    if (!national) {
        const STADIUM* stadium = t.stadiums.get(c.stadium);
        if (!stadium || !t.cities.get(stadium->city)) return;
    }
    const STAFF* manager = manager_of(c);
    const NON_PLAYER* mnp = non_player_of(manager);
    if (!mnp) return;
    // Only kinds 'Z' and 'D' run for a national side, as the others rest on a club's division.
    if (national && kind != 'Z' && kind != 'D') return;
    // kind has not been rewritten yet, so an unknown code is mapped to 'c' here too; otherwise a
    // second such story would not be matched with the first.
    if (has_story(nullptr, &c, news_press_club_story, known_kind(kind) ? kind : 'c')) return;
    if (const PLAYER* pl = player_of(P); pl && pl->current_reputation < 3500) return;

    NEWS_ITEM item(news_press_club_story, 0);
    item.set_field(0, -1);
    bool drop = false;
    const int variant = draw_variant(kind, c, drop);
    // Cleared before the fields are filled, so the item, the computer's choice, the store and the
    // answer all agree that nobody is named.
    if (drop) P = nullptr;
    const int media_type = draw_story_media_type(c, national);
    item.set_field(1, variant);
    item.set_field(2, media_type);
    item.set_field(3, c.nation);
    item.set_field(4, c.id);
    item.set_field(9, kind);
    const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
    const bool human = managers.is_human_managed_club(c, 0, 1, nullptr, 0);
    // 0 means no reply, either because the kind takes none or because a human manager has yet to
    // answer.
    const int reply = !has_reply(kind) || human ? 0 : choose_computer_response(*manager, P, kind);
    item.set_field(10, reply);
    item.set_field(5, is_bold(*manager, *mnp) ? 1 : 0);
    item.set_field(6, is_cautious(*manager, *mnp) ? 1 : 0);
    std::int32_t comp = c.division;
    if (kind == 'Z' || kind == 'D') {
        comp = service<NATIONAL_COMPETITION_SERVICES>().get_current_competition(c.nation);
        // Leaving here is still harmless to the store: nothing has been sent, recorded or counted.
        if (comp < 0 || !service<NATIONAL_TOURNAMENT_SERVICES>().is_international_tournament(comp)) return;
    } else if (kind == '\\') {
        comp = c.continental_comp_id;
        if (comp < 0) return;
    }
    item.set_field(7, comp);
    set_person_fields(item, 11, manager);
    set_person_fields(item, 15, P);
    item.set_field(19, fixture ? 1 : 0);
    // Fields up to 19 have fixed places. A match record takes a stretch from 20 and moves at past
    // it, so later places depend on field 19; without a fixture the run length is field 20.
    int at = 20;
    if (fixture) {
        MATCH_RECORD record{};
        create_match_record(*fixture, c, record);
        add_match_record_to_news(item, at, record);
    }
    item.set_field(at++, static_cast<std::int8_t>(run_length));
    const std::vector<COMP_WINNERS_LINE> past = service<COMP_SCREEN_SERVICES>().past_winners(comp);
    item.set_field(at++, !past.empty() && past.front().winners == c.id ? 1 : 0);
    std::int32_t host1 = -1, host2 = -1;
    const bool hosted = service<NATIONAL_COMPETITION_SERVICES>().get_current_hosts(comp, host1, host2);
    // Without hosts the pair is 0 and -1, not two -1 values.
    item.set_field(at++, hosted ? host1 : 0);
    item.set_field(at++, hosted ? host2 : -1);
    item.set_field(at++, extra);
    std::int32_t team = -1;
    int job = -1;
    // A club comes before a national side, so someone with both is described by his club job.
    if (P && P->club >= 0 && t.clubs.get(P->club)) {
        team = P->club;
        job = kept_club_job(P->club_job);
    } else if (P && P->national_side >= 0 && P->national_job > 0 && t.clubs.get(P->national_side)) {
        team = P->national_side;
        job = P->national_job;
    }
    item.set_field(at++, team);
    item.set_field(at++, job);
    item.set_field(at++, P && P->international_caps != 0 ? 1 : 0);
    if (fixture) item.set_field(at++, shootout_of(*fixture, c));
    item.set_field(at++, service<PRESS_OUTLET_CALLS>().pick_pundit(c, media_type, c.nation));

    // The run length is cut to a signed byte, as in the item, so the choice of readers and the
    // text work from the same number.
    if (NEWS* news = get_news()) send_club_story(*news, item, c, national, kind, static_cast<std::int8_t>(run_length),
                                                 managers.is_human_managed_club(c, 1, 1, nullptr, 0));
    add_story(P, &c, news_press_club_story, kind, reply);
    count_story(reply, c);
    ++tally_.club_stories[kind];
    // A computer manager's answer takes effect at once; for a human the story stays stored with
    // reply 0.
    if (has_reply(kind) && !human) apply_club_story_response(c, kind, reply, P);
}
