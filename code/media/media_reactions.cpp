// The press reactions: the press score of a player, the computer manager's answer, the supporters' and the
// board's confidence with their news, and the squad's reaction to an answer.
#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <cstdlib>

#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/preferences.h"
#include "code/media/media.h"
#include "code/media/media_internal.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/comp/comp_records.h"
#include "code/comp/fix_man.h"
#include "code/database/records/place_records.h"
#include "code/services/transfers.h"
#include "code/services/competitions.h"
#include "code/services/people.h"
#include "code/services/press_board.h"
#include "code/services/service_slot.h"

using namespace press;

namespace press {

// Fills four fields in a row from at. A null person fills all four with -1, so later fields keep
// their places.
void set_person_fields(NEWS_ITEM& item, int at, const STAFF* p)
{
    item.set_field(at, p ? p->id : -1);
    item.set_field(at + 1, p ? p->first_name : -1);
    item.set_field(at + 2, p ? p->second_name : -1);
    item.set_field(at + 3, p ? p->common_name : -1);
}

// Adds up the division results of the club. A national side succeeds with a form of 0, while a
// club without statistics in its division returns false, so callers can tell "no data" from "level
// form".
bool club_form(const CLUB& c, double& form)
{
    form = 0.0;
    if (is_national_side(c)) return true;
    const COMP_TEAM_STATS* stats = service<COMPETITION_SERVICES>().find_team_stats(c.division, c.id);
    if (!stats) return false;
    const COMP_TEAM_STATS line = *stats;
    int sum = 0;
    for (const std::int8_t result : line.form) sum += result;
    form = sum;
    return true;
}

// The 16-bit value is copied out of the raw record bytes with memcpy, so the offset needs no
// alignment. It depends on the record's layout staying as it is; an unknown nation gives 0.
int nation_value(std::int32_t nation)
{
    const NATION* n = database_tables().nations.get(nation);
    if (!n) return 0;
    std::int16_t value = 0;
    std::memcpy(&value, record_bytes(*n) + 142, sizeof value);
    return value;
}

// Seen from the club: 0 when the shootout figures are equal, 1 when it won, 2 when it lost. At 4-3
// the home side gets 1 and the away side 2. Any club that is not the home side is taken as the
// away side.
int shootout_of(const FIXTURE& f, const CLUB& c)
{
    const int own = f.home_id == c.id ? f.home_shootout : f.away_shootout;
    const int other = f.home_id == c.id ? f.away_shootout : f.home_shootout;
    if (own == other) return 0;
    return own > other ? 1 : 2;
}

// The shootout result goes directly behind the match record, and at is left one past it for the
// caller's next field.
void add_match_fields(NEWS_ITEM& item, int& at, const FIXTURE& fixture, const CLUB& c)
{
    MATCH_RECORD record{};
    create_match_record(fixture, c, record);
    add_match_record_to_news(item, at, record);
    item.set_field(at++, shootout_of(fixture, c));
}

void send_to_interested(NEWS_ITEM& item, const STAFF& player, const CLUB& c, int flags)
{
    NEWS* news = get_news();
    if (!news) return;
    news->send_to_club_manager(&item, &c);
    std::array<std::int32_t, most_interested> clubs{};
    // The count is capped at the array's size, so the loop stays inside it even if the service
    // reports more clubs than it had room for.
    const int count = std::min(service<INJURY_MARKET_CALLS>().get_interested_clubs(player, flags, clubs.data(), most_interested),
                               most_interested);
    // The player's own club already had the item above, so it is passed over here; an id without a
    // club is skipped.
    for (int i = 0; i < count; ++i)
        if (const CLUB* other = club(clubs[static_cast<std::size_t>(i)]); other && other->id != c.id) news->send_to_club_manager(&item, other);
}

// Goes through every squad slot and counts those whose person has injury status 2. A slot that
// yields no person is passed over.
int injured_count(const CLUB& c)
{
    int count = 0;
    for (std::size_t at = 0; at < sizeof(c.squad) / sizeof(c.squad[0]); ++at) {
        const RECORD_LINK id = c.squad[at];
        if (const STAFF* p = person(id); p && service<INJURY_SERVICES>().get_injury_status(*p) == 2) ++count;
    }
    return count;
}

}  // namespace press

namespace {

constexpr int status_key = 1, status_first_team = 2, status_rotation = 3, status_backup = 4, status_not_needed = 7;

double average_rating() { return service<PLAYER_STATS_SERVICES>().get_average_rating(0); }

int trunc_int(double value) { return static_cast<int>(value); }

// Beyond 1000 either way only a fifth of the excess counts, so one story cannot swing confidence
// without bound: 2000 becomes 1200 and -3500 becomes -1500. Values up to 1000 only lose their
// fraction, towards zero.
int compress(double v)
{
    if (v < -1000) v = (v + 1000) * 0.2 - 1000;
    else if (v > 1000) v = (v - 1000) * 0.2 + 1000;
    return trunc_int(v);
}

const STAFF_CONTRACT* contract_at(const STAFF& p, const CLUB& c) { return service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(p, c); }

// The standing of the player with the club's supporters (club) or the chairman: 6 favourite, 7 disliked, 8 neither.
int standing_with_club(const STAFF* p, const CLUB& c)
{
    if (!p) return 8;
    if (is_club_favourite_staff(p, &c)) return 6;
    if (is_club_disliked_staff(p, &c)) return 7;
    return 8;
}

// A missing person or owner counts as neither. Favourite is tested first, so it wins if both
// should hold.
int standing_with(const STAFF* p, const STAFF* owner)
{
    if (!p || !owner) return 8;
    if (is_favourite_staff_of(p, owner)) return 6;
    if (is_disliked_staff_of(p, owner)) return 7;
    return 8;
}

// The confidence news 3040 for a human club manager; returns the field after the common part.
NEWS_ITEM confidence_item(const CLUB& c, const STAFF* p, int version, int subtype, int code, int level, int standing, int& next)
{
    NEWS_ITEM item(news_press_confidence);
    item.set_field(0, version);
    item.set_field(1, subtype);
    item.set_field(2, code);
    item.set_field(3, r(4));
    item.set_field(4, c.id);
    item.set_field(5, level);
    // Takes fields 6 to 9 whether or not the club has a manager, which keeps field 10 the start of
    // the person part.
    set_person_fields(item, 6, manager_of(c));
    if (p) {
        set_person_fields(item, 10, p);
        item.set_field(14, standing);
        next = 15;
    } else {
        // Without a person one -1 stands for the whole part, so what follows starts at field 11
        // instead of 15. Callers must place their fields by next, not by fixed numbers.
        item.set_field(10, -1);
        next = 11;
    }
    return item;
}

void send_to_manager(NEWS_ITEM& item, const CLUB& c)
{
    if (NEWS* news = get_news()) news->send_to_club_manager(&item, &c);
}

}  // namespace

// Rates how the player stands in the light of story s: above 0 speaks for him, below 0 against.
// Recent ratings and form give a base S, and the story's subtype then adds its own correction.
// Without a contract at the club or a player record the score is 0; a null contract is looked up
// first.
double MEDIA::get_press_score(const STAFF& p, const CLUB& c, const STAFF_CONTRACT* contract, int s, int code, double f)
{
    if (!contract) contract = contract_at(p, c);
    const PLAYER* pl = player_of(&p);
    if (!contract || !pl) return 0.0;
    const STAFF_CONTRACT k = *contract;
    const double avg = average_rating();
    const PLAYER_STATS_SERVICES& stats = service<PLAYER_STATS_SERVICES>();
    const double apps = stats.get_stat(*pl, stat_scope_senior_club, 1, 6.5);
    const double avr = stats.get_stat(*pl, stat_scope_senior_club, 17, 6.5);
    const double goals = stats.get_stat(*pl, stat_scope_senior_club, 2, 6.5);
    const double form = service<PLAYER_PROFILE_SERVICES>().get_form(*pl) * 0.2;
    const double games = apps > 1.0 ? apps : 1.0;
    // Both ratings count as distances from the average. With an average of 6.5, a season rating of
    // 7.0, form of 7.5 and f of 0, S is 0.5 + 1.0 = 1.5.
    double S = (avr - avg) + (form - avg) - f / 60.0;
    // Few appearances weaken the evidence: after 6 games the 1.5 above shrinks to 0.75, and with
    // none S is 0.
    if (apps < 12) S = S * apps / 12.0;
    const double Rp = std::max<int>(pl->current_reputation, 2000);
    const double Rc = std::clamp<int>(c.reputation, 2000, 7500);
    // A poor score weighs more for a player of higher repute than his club: at 6000 against 3000,
    // -1 becomes -2. The limits above keep the divisor from reaching zero.
    if (S < 0) S = S * Rp / Rc;
    const int status = k.get_squad_status();
    auto by_status = [&](double key, double first, double rotation, double other) {
        return status == status_key ? key : status == status_first_team ? first : status == status_rotation ? rotation : other;
    };
    const DATE joined = p.club_joined;
    switch (s) {
    case 0: return S + by_status(-0.5, -0.35, -0.2, 0.25);
    case 1:
    case 2:
    // A new arrival gets a bonus that fades by 0.1 a day: +15 after 50 days, 0 after 200, and -30
    // after 500.
    case 9: return (200 - game_state().today.days_since(joined)) * 0.1 + S;
    case 3: return S + (avr - avg) + by_status(2, 1.5, 1, 0);
    case 4: return S + (35 - p.age) / 3.0;
    case 6: return S + (10 - pl->hidden_37) * 0.2;
    case 7: return S + (p.age - 19) / 3.0;
    case 12: return S + (pl->influence - 10) / 3.0;
    case 13: return S + (form - avg);
    case 17:
        // Good scores are divided by the same ratio that multiplied bad ones, so here high repute
        // works against the player both ways: 2 becomes 1 at 6000 against 3000.
        if (S > 0) S /= Rp / Rc;
        return S + by_status(-0.5, -0.35, -0.2, 0);
    case 30: return S - f * 0.1;
    case 35:
        // The computer manager's choice passes code 3, so for it an unneeded player scores 0 here;
        // the -3 below applies to other codes.
        if (code == 3 && status == status_not_needed) return 0.0;
        switch (status) {
        case 0: return S - 1;
        case status_key: return S + 2;
        case status_first_team: return S + 1.5;
        case status_rotation: return S + 1;
        case status_not_needed: return S - 3;
        default: return S;
        }
    // Goals per game are measured against 0.4: 10 goals in 20 games add 0.1. The floor of one game
    // avoids a division by zero.
    case 82: return S * 0.75 + goals / games - 0.4;
    default: return S;
    }
}

// Returns the answer as numbered in get_response_text: 1 supports, 2 goes against, 3 is no
// comment. Special subtypes come first, then the manager's likes and dislikes, then the rules by
// subtype. Many steps draw random numbers, so equal input can give different answers, and some
// paths also add the player to the manager's disliked staff.
int MEDIA::choose_computer_response(const STAFF& M, const STAFF* P, int s)
{
    const NON_PLAYER* np = non_player_of(&M);
    if (!np) return 3;
    // A story about his club (a kind of the club stories, not about one of his players): an ambitious manager
    // talks the side up, a modest one plays it down, a very professional one often says nothing.
    if (s >= '<' && s <= 'c' && s != 'R' && !player_of(P)) {
        // The character bounds of the condition are subtypes 60 to 99, with 82 left out.
        if (r(40) < professionalism(M)) return 3;
        return r(20) < ambition(M) ? 1 : 2;
    }
    if (P && !player_of(P)) return 3;
    if (P && P->id == M.id) return 3;
    const CLUB* c = club(M.club >= 0 ? M.club : M.national_side);
    if (!c) return 3;
    const STAFF_CONTRACT* contract = P ? contract_at(*P, *c) : nullptr;
    if (!contract) return 3;
    const STAFF_CONTRACT k = *contract;
    // A null P has no contract and a non-player was turned away above, so there is a player record
    // to refer to here.
    const PLAYER& pl = *player_of(P);
    const int mm = scale_non_player_attribute(*np, np->man_management);
    const int d = np->discipline;
    const int b29 = np->hidden_28[1], b31 = np->hidden_31[0];
    // The score is scaled by 5 and truncated, so 1.5 gives 7, and the limit of -5 used below
    // stands for a score of -1.
    const int g = trunc_int(get_press_score(*P, *c, contract, s, 3, 0.0) * 5);
    const int status = k.get_squad_status();
    const int mprof = professionalism(M), mtemp = temperament(M), mloy = loyalty(M);

    if (s == 131) {
        if (status == status_key || status == status_first_team) return 1;
        if (status == status_rotation && k.played_match_run > 1) return 1;
        const int scaled = scale_non_player_attribute(*np, np->discipline);
        if (pl.current_reputation < 5250 && scaled > 15) return 2;
        if (status == status_not_needed && scaled > 10) return 2;
        return r(mm) != 0 ? 1 : 3;
    }
    // Personal feeling decides first: a disliked player can get any of the three answers, a
    // favourite only support or silence.
    if (s == 130) {
        if (is_disliked_staff_of(P, &M)) {
            if (mprof < 15 && r(mprof) == 0 && random_less(mm, 20)) return 2;
            if (mprof <= 14 || r(mprof) <= 10) return 3;
            return random_greater(mm, 20) ? 1 : 3;
        }
        if (is_favourite_staff_of(P, &M)) {
            if (random_at_least(mprof, 10)) return 3;
            return random_greater(mm, 15) ? 1 : 3;
        }
        if (mtemp < 6 && mtemp < r(20)) return 1;
        if (random_greater(mm, 20)) return 1;
        if (sportsmanship(M) > 15 && sportsmanship(M) > r(10)) return 2;
        return 3;
    }
    // A transfer-listed player has the rumour confirmed. Denial needs a satisfied, settled player
    // with no agreed departure, and even then a draw can turn it into silence.
    if (s == 31) {
        if (is_transfer_listed(P, c)) return 2;
        if (k.playing_time_satisfaction > r(100) && !k.is_unsettled() && k.leaving_agreed == 0 && r(3) != 0) return 1;
        return 3;
    }
    // A disliked player gets no support unless his score reaches 5, and a favourite below gets no
    // criticism unless it falls to -5. Both tests return, so the rules further down see neutral
    // players and those whose score contradicts the feeling.
    if (is_disliked_staff_of(P, &M) && g < 5) {
        if (r(mprof) != 0) return 3;
        return random_less(mm, 20) ? 2 : 3;
    }
    if (is_favourite_staff_of(P, &M) && g > -5) return random_less(mprof, 10) && random_less(mm, 20) ? 1 : 3;

    switch (s) {
    case 0: case 2: case 9: case 12: case 13: case 14: case 17: case 33: case 34: case 35: case 82:
        if (random_less(mm, 10) && random_less(mtemp, 10) && random_less(b29, 10) && random_less(mloy, 10) && random_less(g, -5)) return 2;
        if (random_greater(mm + b29 + mloy, 36) && random_greater(g, -5)) return 1;
        return 3;
    case 1:
        if (r(mm) == 0 && random_less(mtemp, 10) && random_less(b29, 5) && r(mm) == 0) return 2;
        if (random_greater(mm + b29 + mloy, 30)) return 1;
        return 3;
    case 3:
    case 4:
        if (random_greater(d, 50) && r(b29) == 0 && random_less(g, -5)) {
            // The dislike outlasts this answer: a later story about the same player takes the
            // disliked path above.
            add_disliked_staff(&M, P, 1);
            return 2;
        }
        // Statuses 0 and 7 cannot be supported here, nor can a player the club itself has listed.
        if (status >= 1 && status <= 6 && !is_transfer_listed_by_club(P, c) && random_greater(mloy, 6) && random_greater(mm, 6) &&
            random_greater(g, -5))
            return 1;
        if ((status == status_not_needed || status == status_backup) && random_less(mloy, 5) && random_less(mprof, 5))
            return random_less(g, -5) ? 2 : 3;
        return 3;
    case 5:
        if (r(mloy) != 0 && r(mm) != 0 && r(professionalism(*P)) != 0 && random_greater(g, -5)) return 1;
        if (r(mm) != 0 || random_at_least(pressure(*P), 10)) return 3;
        return random_less(g, -5) ? 2 : 3;
    case 6:
        if (r(mloy) != 0 && random_greater(b31, 10) && random_greater(professionalism(*P), 5) && random_less(pl.hidden_37, 30) &&
            random_greater(g, -5))
            return 1;
        if (r(mm) != 0 || r(b31) != 0 || random_at_least(50, pl.hidden_37)) return 3;
        return random_less(g, -5) ? 2 : 3;
    case 8:
    case 37:
        // This draw comes before the answer and does not depend on it, so the manager may come to
        // dislike a player he then supports.
        if (r(2 * b29) == 0) add_disliked_staff(&M, P, 1);
        if (mm < 10 && random_less(mtemp, 10) && random_less(b29, 10) && r(mm) == 0) return 2;
        return random_greater(mm + b29 + mloy, 36) ? 1 : 3;
    case 30:
    case 32:
        if (random_less(mtemp, 20) && random_less(b29, 15)) return 2;
        if (random_greater(mloy + b29, 150)) {
            // At a club of reputation 5000 a player of up to 5500 gets answer 2 at once; from 5501
            // the discipline draw decides.
            if (c->reputation + 500 >= pl.current_reputation) return 2;
            return random_less(d, 5) ? 1 : 3;
        }
        if (random_less(d, 5)) return 1;
        return random_greater(d, 20) ? 2 : 3;
    default: break;
    }
    if (s >= 40 && s <= 59) {
        if (random_greater(professionalism(*P), 20)) {
            // The score shifts the bar for praise: g of 8 lowers it from 20 to 12, g of -8 raises
            // it to 28.
            if (random_greater(mm, 20 - g)) return 1;
            return (r(mm) != 0 || g >= 10) ? 3 : 2;
        }
        if (random_greater(mm, 10) && g < 10) return 2;
        if (r(pl.morale) == 0) return 1;
        return random_greater(mloy, 20 - g) ? 1 : 3;
    }
    if (s == 60 || s == 61) {
        if (random_greater(scale_non_player_attribute(*np, np->motivating), 23) && random_less(b29, 10)) return 2;
        if (r(pressure(M)) != 0 && !random_greater(mloy, 40)) return random_at_least(50, b29) ? 3 : 1;
        return 1;
    }
    if ((s >= 63 && s <= 68) || (s >= 90 && s <= 93) || (s >= 95 && s <= 99)) {
        // A positive t lowers the bar for answer 2 and raises the one for answer 1. For subtype 97
        // they start at 5 and 25, for 98 at 22 and 8, before pressure may add a random shift.
        int t = s == 93 ? 5 : s == 97 ? 10 : s == 98 ? -7 : 0;
        if (r(pressure(M)) == 0) t = t + random_difference(10, 10);
        if (random_greater(d, 15 - t)) return 2;
        if (random_greater(ambition(M), t + 15)) return 1;
        return 3;
    }
    return 3;
}

// The limits are exclusive: -750 still gives 4 and 750 gives 3.
int MEDIA::supporters_news_level(int change) { return change < -750 ? 5 : change < 0 ? 4 : change > 750 ? 2 : 3; }

// The confidence is the value after the change. A fall of 800 gives 5 when 4000 is left, 4 when
// 5000 is left and 9 when 7000 is left; a rise of 800 gives 2 only above 6250.
int MEDIA::board_news_level(int change, int confidence)
{
    if (change < -750 && confidence <= 4499) return 5;
    if (change < 0) return confidence > 6250 ? 9 : 4;
    return change > 750 && confidence > 6250 ? 2 : 3;
}

void MEDIA::change_supporters_confidence(const CLUB& c, const STAFF* p, int s, int x, int code)
{
    std::int16_t values[3] = {};
    std::uint16_t aims = 0;
    const PRESS_BOARD_CALLS& board = service<PRESS_BOARD_CALLS>();
    if (!board.get_confidence(c, values, aims)) return;
    // Existing confidence feeds on itself: 5% of its distance from 5000 is added, so at 7000 an x
    // of 400 becomes 500, and v is then 375. The sum must fit 16 bits.
    const auto x1 = static_cast<std::int16_t>(x + trunc_int((values[press_supporters_confidence] - 5000) * 0.05));
    double v = x1 * 0.75;
    const STAFF* manager = manager_of(c);
    // A favourite manager has losses halved and gains doubled, a disliked one the reverse: the 375
    // becomes 750 or 187.5.
    if (manager && is_club_favourite_staff(manager, &c)) v = v < 0 ? v * 0.5 : v * 2;
    else if (manager && is_club_disliked_staff(manager, &c)) v = v > 0 ? v * 0.5 : v * 2;
    const int change = compress(v);
    const int value = std::clamp(values[press_supporters_confidence] + change, 1, 10000);
    board.set_confidence(c, press_supporters_confidence, value);
    tally_.clubs_moved.insert(std::int32_t{c.id});
    // Smaller moves are stored but make no news: 500 stays silent, 501 is reported. The change is
    // taken before the clamp, so news can follow even when the value was already at its limit.
    if (change >= -500 && change <= 500) return;
    const int level = supporters_news_level(change);
    int P = 0;
    NEWS_ITEM item = confidence_item(c, p, 0, s, code, level, standing_with_club(p, c), P);
    // These three fields match the board's item without a chairman: -1, the new value, and 0 for
    // aims not moved.
    item.set_field(P, -1);
    item.set_field(P + 1, value);
    item.set_field(P + 2, 0);
    ++tally_.confidence_news;
    send_to_manager(item, c);
}

// Works like the supporters' version, but the neutral point is 6000, the manager's standing with
// the chairman sets the weighting, and the news carries more fields. The aims themselves are only
// reported here, not changed.
void MEDIA::change_board_confidence(const CLUB& c, const STAFF* p, int s, int x, int code, int aims_moved)
{
    std::int16_t values[3] = {};
    std::uint16_t aims = 0;
    const PRESS_BOARD_CALLS& board = service<PRESS_BOARD_CALLS>();
    if (!board.get_confidence(c, values, aims)) return;
    // Integer division drops the remainder: 7000 adds 50, 5000 takes 50 off, and 6019 adds
    // nothing.
    const auto x1 = static_cast<std::int16_t>(x + (values[press_board_confidence] - 6000) / 20);
    double v = x1 * 0.75;
    const STAFF* manager = manager_of(c);
    const STAFF* chairman = chairman_of(c);
    if (manager && chairman && is_favourite_staff_of(manager, chairman)) v = v < 0 ? v * 0.5 : v * 2;
    else if (manager && chairman && is_disliked_staff_of(manager, chairman)) v = v <= 0 ? v * 2 : v * 0.5;
    const int change = compress(v);
    const int value = std::clamp(values[press_board_confidence] + change, 1, 10000);
    board.set_confidence(c, press_board_confidence, value);
    tally_.clubs_moved.insert(std::int32_t{c.id});
    if (change >= -500 && change <= 500) return;
    const int level = board_news_level(change, value);
    int P = 0;
    NEWS_ITEM item = confidence_item(c, p, 1, s, code, level, standing_with(p, chairman), P);
    if (chairman) {
        set_person_fields(item, P, chairman);
        P += 4;
    } else {
        item.set_field(P, -1);
        P += 1;
    }
    item.set_field(P, value);
    item.set_field(P + 1, aims_moved ? 1 : 0);
    int Q = P + 2;
    // The aims field exists only when they moved, so the flags after it shift by one. With a
    // person and a chairman they start at field 22, otherwise at 21 if the aims stood still.
    if (aims_moved) item.set_field(Q++, aims);
    const PLAYER* pl = player_of(p);
    const STAFF_CONTRACT* k = p ? contract_at(*p, c) : nullptr;
    if (p && pl) {
        const int status = k ? k->get_squad_status() : 0;
        std::int32_t worth = 0;
        service<CONTRACT_VALUE_SERVICES>().get_player_value(*p, c, &worth);
        const DATE joined = p->club_joined;
        // Seven yes-or-no facts in the player's favour, written in this order. Form is compared
        // with five times the average because its scale is five times that of a rating, as the 0.2
        // in get_press_score shows.
        const int flags[7] = {(status == status_key || status == status_first_team) && p->age > 25,
                              service<PLAYER_PROFILE_SERVICES>().get_form(*pl) > 5 * average_rating(),
                              loyalty(*p) > 14,
                              professionalism(*p) > 14,
                              game_state().today.days_since(joined) > 1500,
                              worth > 4500000,
                              pl->current_ability > 140};
        for (int i = 0; i < 7; ++i) item.set_field(Q + i, flags[i] ? 1 : 0);
    }
    ++tally_.confidence_news;
    send_to_manager(item, c);
}
