// The football association and the clubs: a manager's complaint about a referee or request to move his next
// league match (answered with news 6025, a moved match announced with 41, a dismissed referee with 43), and
// the appeals against players' bans, heard at once and announced two days later (6026).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/board_texts.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/fa_hearings.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/stories.h"

namespace {

// Drops the fraction toward zero, so 22.5 gives 22 and -22.5 gives -22.
int fa_requests_t(double x) { return static_cast<int>(std::trunc(x)); }

bool fa_requests_human_managed(const CLUB& club)
{
    // The arguments ask about the club's first team and leave out a manager who is on holiday or
    // not playing.
    return service<MANAGER_SERVICES>().is_human_managed_club(club, 0, 1, nullptr, 0);
}

// The club's league standing value: positive above its reference position.
int standing(const CLUB& club)
{
    // A club id outside the runtime table gives 0, which counts as level with the reference
    // position.
    const auto& runtime = game_state().club_runtime;
    return club.id >= 0 && static_cast<std::size_t>(club.id) < runtime.size() ? runtime[static_cast<std::size_t>(club.id)].league_shift : 0;
}

// The count sits in the upper five bits of fa_bits, so it runs from 0 to 31 and one more charge
// adds 8 to the byte. A byte of 27 holds a count of 3, with 3 left in the low bits.
int charge_count(const MANAGER_CONFIDENCE& c) { return c.fa_bits >> 3; }

void nationality(std::int32_t nation, char* out, int size)
{
    // The text is emptied first because an unknown nation writes nothing, and the text methods
    // test for an empty adjective before they add a link.
    out[0] = 0;
    if (const NATION* n = database_tables().nations.get(nation)) get_nationality_adjective(n, out, size, 9);
}

}  // namespace

void MANAGER_MANAGER::get_fa_request_name(int kind, char* buffer, int length) const { fa_request_name(kind, buffer, length); }

void fa_request_name(int kind, char* buffer, int length)
{
    // A buffer under 15 bytes is left untouched, while an unknown kind passes on an empty name.
    if (!buffer || length < 15) return;
    const char* name = kind == 1 ? "Complain about a referee" : kind == 2 ? "Request match postponement" : "";
    board_texts::format(buffer, static_cast<std::size_t>(length), name);
}

// Counts the request and sets the count against an allowance that grows with the club's
// reputation. Below it the request is heard, at it the club gets answer 3 or a press story, and
// above it the club pays with board confidence. Only a human-managed club gets a real hearing; for
// the others the count and its penalties are all that happens.
void MANAGER_MANAGER::process_fa_request(CLUB* club, int kind)
{
    DATABASE_TABLES& tables = database_tables();
    MANAGER_CONFIDENCE* c = get_confidence(club);
    const STAFF* manager = club ? tables.staff.get(club->manager) : nullptr;
    if (!c || !manager || !tables.non_players.get(manager->non_player) || club->division == no_link ||
        !tables.comps.get(club->division) || is_national_team(club))
        return;
    CLUB& K = *club;
    const int Q = K.reputation;
    // The counter stops at 255 so that it can't wrap to 0 and give the club a new allowance.
    if (c->fa_request_count < 255) ++c->fa_request_count;
    const int count = c->fa_request_count;
    // The limits are exclusive: a reputation of 5250 allows 3, 5251 allows 4. The request that
    // reaches the allowance is already refused, so an allowance of 4 means three hearings.
    const int allowance = Q > 7750 ? 7 : Q > 5250 ? 4 : Q > 3250 ? 3 : 2;
    const int s = standing(K);
    const bool human = fa_requests_human_managed(K);
    const STORY_CALLS& press = service<STORY_CALLS>();
    if (kind == 1) {
        // A club whose standing is below -1 gets a press story in place of answer 3 when it uses
        // up its allowance.
        if (count == allowance && s < -1) {
            press.create_ban_complaint_story(K, nullptr, 4, 0, 0, 0);
            return;
        }
        // A human manager is fined for each complaint past the allowance, a computer one only for
        // the first; its later ones fall through to answer 5 and the smaller loss of confidence
        // below.
        if (count > allowance && (human || count == allowance + 1)) {
            press.create_ban_complaint_story(K, nullptr, 5, random_number(3) + 1, 0, 0);
            service<FINANCE_SERVICES>().pay_fine(K, 25000);
            // The board does not welcome the fine: its confidence falls.
            const int fall = s >= 0 ? 250 : 250 * allowance - count;
            // The clamp keeps confidence between 1 and 10000, and the new value is stored before
            // consider_dismissal looks at the club.
            c->confidence[0] = static_cast<std::int16_t>(std::clamp(c->confidence[0] - fall, 1, 10000));
            consider_dismissal(&K, 0);
            return;
        }
    }
    if (count == allowance) {
        send_fa_answer(&K, kind, 3, 0);
        return;
    }
    // Reached by postponement requests past the allowance and by a computer club's later
    // complaints.
    if (count > allowance) {
        send_fa_answer(&K, kind, 5, 0);
        c->confidence[0] = static_cast<std::int16_t>(std::max(c->confidence[0] - 100, 1));
        return;
    }
    if (!human) return;
    const DATE today = game_state().today;
    const BOARD_MATCH_CALLS& matches = service<BOARD_MATCH_CALLS>();
    if (kind == 1) {
        // Without a referee in the last eight weeks the complaint ends with no answer, though it
        // has been counted.
        const std::int32_t referee = matches.last_referee(K, today.subtract_weeks(8), today);
        if (referee < 0) return;
        const int mark = matches.referee_mark(referee);
        // The referee goes only if his average is below 5.5, his mark is below 7 and the draw out
        // of 200 comes to 0. The tests run in that order, so the draw is made for weak referees
        // alone. The mark travels with the answer because get_fa_answer_text picks its wording by
        // it.
        if (matches.referee_average(referee) >= 5.5 || mark >= 7 || random_number(200) != 0) {
            send_fa_answer(&K, kind, 1, mark);
            return;
        }
        std::int32_t old_name = -1, new_name = -1;
        // The replacement is made before the news checks, so it stands even when no news can be
        // sent.
        if (!matches.replace_referee(referee, &old_name, &new_name)) return;
        NEWS* news = get_news();
        const NATION* nation = tables.nations.get(K.nation);
        if (!news || !nation) return;
        NEWS_ITEM item(43, 0);
        // referee_dismissal_text reads these by position: nation, old name, new name, complaining
        // manager.
        const int fields[4] = {K.nation, old_name, new_name, manager->id};
        for (int i = 0; i < 4; ++i) item.set_field(i, fields[i]);
        news->send_to_nation_managers(&item, nation);
        return;
    }
    if (kind != 2) return;
    BOARD_NEXT_MATCH next;
    // A club with no match in the next eight weeks gets no answer either.
    if (!matches.next_match(K, today, today.add_weeks(8), &next)) return;
    const NATIONAL_DUTY_ON_DATE_SERVICES& duty = service<NATIONAL_DUTY_ON_DATE_SERVICES>();
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const INJURY_SERVICES& injuries = service<INJURY_SERVICES>();
    int away = 0, injured = 0;
    // The same player can raise both counts. An injury counts only under a contract with this
    // club.
    for (int i = 0; i < 50; ++i) {
        const STAFF* player = tables.staff.get(K.squad[i]);
        if (!player) continue;
        if (duty.get_duty_team(*player, next.date) != -1) ++away;
        const STAFF_CONTRACT* contract = contracts.get_contract_with_club(*player, K);
        if (contract && contract->playing_time_satisfaction > 20 && injuries.get_injury_status(*player) == 2) ++injured;
    }
    // Only a match in the club's own division can be moved; others get the answer about the packed
    // fixture schedule.
    if (next.comp_id != K.division) {
        send_fa_answer(&K, kind, 6, 0);
        return;
    }
    DATE end;
    if (service<LEAGUE_SERVICES>().get_club_season_end(K, &end) && end.year == today.year) {
        const int before = end.days_since(today);
        // A season ending on day 150 refuses a request on day 100, 50 days before, but not through
        // this test on day 80, 70 days before. A season that is already over gives a negative
        // count, which the first test lets through.
        if ((end.day > 60 && before >= 0 && before < 60) || (end.day <= 60 && today.day > 340)) {
            send_fa_answer(&K, kind, 6, 0);
            return;
        }
    }
    // Three players away are enough. With two away, or five injured, reputation decides: 4750 or
    // less fails whatever the draw, and 6000 or more passes, since the highest draw makes 5999.
    // postpone_match comes last because it moves the match, so it must run only once the request
    // is granted.
    if ((away > 2 || ((away > 1 || injured > 4) && random_number(1250) + 4750 < Q)) && matches.postpone_match(next)) {
        send_fa_answer(&K, kind, 0, 0);
        // Only the call-ups are passed on, since the rescheduling news gives them as the reason.
        send_reschedule_news(next, K, away);
        return;
    }
    send_fa_answer(&K, kind, 1, 0);
}

// The field order is shared with get_fa_answer_text: club, kind, answer, nation, mark. The value
// is kept only for a complaint with answer 1 and is 0 otherwise. Without a news store, a club or a
// known nation nothing is sent.
void MANAGER_MANAGER::send_fa_answer(const CLUB* club, int kind, int answer, int value)
{
    NEWS* news = get_news();
    if (!news || !club || !database_tables().nations.get(club->nation)) return;
    NEWS_ITEM item(6025, 0);
    const int fields[5] = {club->id, kind, answer, club->nation, kind == 1 && answer == 1 ? value : 0};
    for (int i = 0; i < 5; ++i) item.set_field(i, fields[i]);
    news->send_to_club_manager(&item, club);
}

void MANAGER_MANAGER::send_reschedule_news(const BOARD_NEXT_MATCH& match, const CLUB& club, int call_ups)
{
    NEWS* news = get_news();
    // A match moved before the game's start date is not announced.
    if (!news || game_state().today < game_state().game_start_date) return;
    const CLUB_COMP* comp = database_tables().comps.get(match.comp_id);
    NEWS_ITEM item(41, 0);
    // The nation comes from the competition, with the asking club's as the fallback, and decides
    // which association the text names.
    const int fields[6] = {match.home, match.away, match.comp_id, club.id, comp ? comp->nation : club.nation, call_ups};
    for (int i = 0; i < 6; ++i) item.set_field(i, fields[i]);
    for (const std::int32_t side : {match.home, match.away})
        if (const CLUB* c = database_tables().clubs.get(side)) {
            // Each side gets its own copy, so sending to the home club can't alter what the away
            // club receives.
            NEWS_ITEM copy = item;
            news->send_to_club_manager(&copy, c);
        }
}

// Mode 0 builds the headline, other modes the body. A postponement is worded by the answer code, a
// complaint by the referee's mark: below 5, exactly 5, or above.
int MANAGER_MANAGER::get_fa_answer_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    if (mode == 0)
        return board_texts::set(text, f[1] == 2 ? "FA reaction to request for match postponement" : "FA reaction to complaint about referee");
    char adjective[100];
    nationality(f[3], adjective, sizeof adjective);
    const char* format;
    if (f[1] == 2) {
        format = f[2] == 0   ? "The {}<%s - Nationality (eg. English)>{} Football Association indicate that as you have several internationals unavailable currently they will reschedule your next league game."
                 : f[2] == 6 ? "The {}<%s - Nationality (eg. English)>{} Football Association indicate that unfortunately due to the packed fixture schedule they are unable to reschedule your next match."
                             : "The {}<%s - Nationality (eg. English)>{} Football Association indicate that they are unable to comply with your request to reschedule your next league fixture.";
    } else {
        format = f[4] < 5    ? "The {}<%s - Nationality (eg. English)>{} Football Association agree that the standard of refereeing in your last match was poor.\n\nThey will be reviewing the referee's future matches with great interest."
                 : f[4] == 5 ? "The {}<%s - Nationality (eg. English)>{} Football Association agree that the standard of refereeing in your last match was poor.\n\nHowever in this instance they feel the referee is usually a very good official and have decided to take no action against him at this time."
                             : "The {}<%s - Nationality (eg. English)>{} Football Association understand that it can be frustrating when refereeing decisions go against your team.\n\nHowever in this instance they back the referee in his decisions.";
    }
    const int done = board_texts::set(text, format, adjective);
    // An empty adjective is skipped, as there is no word to attach the link to.
    if (adjective[0]) text.add_hot_word(adjective, link_club, news_text::nation_link(news_text::nation(f[3])));
    return done;
}

// Field 4 names the association and fields 0 and 1 the two clubs, in the order
// send_reschedule_news set them.
int MANAGER_MANAGER::reschedule_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    if (mode == 0) return board_texts::set(text, "Match rescheduled after appeal");
    const news_text::FIELDS f = news_text::fields_of(item);
    char adjective[100];
    nationality(f[4], adjective, sizeof adjective);
    const news_text::NAME home = news_text::club_long(news_text::club(f[0]));
    const news_text::NAME away = news_text::club_long(news_text::club(f[1]));
    const int done = board_texts::set(text, "The {}<%s - Nationality (eg. English)>{} Football Association have agreed to reschedule the forthcoming match between {}<%s - Home Club Name(e.g.Man City)>{} and {}<%s - Away Club Name(e.g.Arsenal)>{} because of international call-ups.", adjective, home.text, away.text);
    if (adjective[0]) text.add_hot_word(adjective, link_club, news_text::nation_link(news_text::nation(f[4])));
    if (home.text[0]) text.add_hot_word(home.text, link_club, f[0]);
    if (away.text[0]) text.add_hot_word(away.text, link_club, f[1]);
    return done;
}

// One item goes out to the managers of a nation, so the wording is chosen when it is read: the
// manager whose id is in field 3 learns that his was not the only complaint, while others read of
// the assessors.
int MANAGER_MANAGER::referee_dismissal_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    if (mode == 0) return board_texts::set(text, "FA react to ref complaint");
    const news_text::FIELDS f = news_text::fields_of(item);
    char adjective[100];
    nationality(f[0], adjective, sizeof adjective);
    // Zeroed buffers leave an empty name when an index isn't found. At most 51 characters are
    // copied, which fits the 60 bytes with the terminator.
    char old_name[60] = {}, new_name[60] = {};
    if (const PERSON_NAME* n = database_tables().second_names.get(f[1]))
        std::snprintf(old_name, sizeof old_name, "%.51s", n->text);
    if (const PERSON_NAME* n = database_tables().second_names.get(f[2]))
        std::snprintf(new_name, sizeof new_name, "%.51s", n->text);
    const STAFF* reader = service<HUMAN_TACTICS_SERVICES>().current_human_manager();
    const char* format =
        reader && reader->id == f[3]
            ? "The {}<%s - Nationality (eg. English)>{} Football Association indicate that yours is not the only complaint against Mr. <%s - Referee Surname (eg. Pendrill)>.\n\nThey feel that he is not performing his duties properly and he has been dismissed.\n\nHis duties will now be fulfilled by Mr <%s - Replacement referee surname (eg. Dorrow)>."
            : "The {}<%s - Nationality (eg. English)>{} Football Association indicate that their assessors have been very critical of Mr. <%s - Referee Surname (eg. Pendrill)>{} judgement in recent games.\n\nThey feel that he is not performing his duties properly and is he has been dismissed.\n\nHis duties will now be fulfilled by Mr <%s - Replacement referee surname (eg. Dorrow)>.";
    const int done = board_texts::set(text, format, adjective, old_name, new_name);
    if (adjective[0]) text.add_hot_word(adjective, link_club, news_text::nation_link(news_text::nation(f[0])));
    return done;
}

// Decides the appeal at once, stores the result for decide_appeals and returns it: 0 dismissed, 1
// revoked, 2 reduced. A person without a player record returns 0 and stores nothing. No step after
// the start sets 1 again, so once dismissed an appeal can at best be reduced.
int MANAGER_MANAGER::lodge_ban_appeal(const STAFF* person, int appeal_flag, const BAN_FIGURES& ban, std::int32_t referee)
{
    DATABASE_TABLES& tables = database_tables();
    const PLAYER* player = person ? tables.players.get(person->player) : nullptr;
    if (!player) return 0;
    // A cut of -1 means none; outcome 1 with both cuts at -1 is a ban lifted altogether.
    int outcome = 1, games_cut = -1, days_cut = -1;
    // The lambda captures by reference, so each return stores the outcome and the cuts as they
    // stand at that moment.
    auto store = [&]() {
        BAN_APPEAL a{};
        a.person = person->id;
        a.outcome = static_cast<std::uint8_t>(outcome);
        a.decision_date = game_state().today.add_days(2);
        for (int i = 0; i < 4; ++i) a.ruling_bodies[i] = ban.bodies[i];
        a.matches = static_cast<std::uint8_t>(ban.matches);
        a.matches_served = static_cast<std::uint8_t>(ban.matches_served);
        a.days = static_cast<std::int16_t>(ban.days);
        a.extra_a = static_cast<std::int8_t>(games_cut);
        a.extra_b = static_cast<std::int16_t>(days_cut);
        a.extra_c = static_cast<std::uint8_t>(ban.kind);
        appeals.push_back(a);
        return outcome;
    };
    const bool flag = appeal_flag != 0;
    // A flagged appeal starts as dismissed, so it can win a reduction but not a full repeal. A
    // referee mark above 6 ends it here, before the charge is counted.
    if (flag) {
        outcome = 0;
        if (service<BOARD_MATCH_CALLS>().referee_mark(referee) > 6) return store();
    }
    CLUB* club = tables.clubs.get(person->club);
    MANAGER_CONFIDENCE* c = get_confidence(club);
    const STAFF* manager = club ? tables.staff.get(club->manager) : nullptr;
    const NON_PLAYER* data = manager ? tables.non_players.get(manager->non_player) : nullptr;
    // Without a club, its board record or the manager's non-player data there are no figures to
    // weigh, so a dismissal is stored at once.
    if (!club || !c || !data) {
        outcome = 0;
        return store();
    }
    const int Q = club->reputation;
    // Club and manager add up: a club at 5000 with a manager at 7000 gets 5 + 3 = 8.
    int allowance = Q > 6750 ? 7 : Q > 4250 ? 5 : Q > 2000 ? 3 : 2;
    allowance += data->current_reputation > 6750 ? 3 : data->current_reputation > 4250 ? 1 : 0;
    // The five-bit count is read as signed here: 15 stays 15, but 16 becomes 128, then -128, then
    // -16. From 16 up n is negative, so neither the stories nor the allowance test below apply.
    const int n = static_cast<std::int8_t>(charge_count(*c) * 8) / 8;
    const int s = standing(*club);
    const STORY_CALLS& press = service<STORY_CALLS>();
    bool story = false;
    // At most one story comes from this chain, as a hit skips the rest, and it makes the last step
    // dismiss the appeal. A failed draw goes on to the next case, which makes a draw of its own.
    if (n > 3) {
        if (s < -3 && random_number(5) == 0) {
            press.create_ban_complaint_story(*club, person, 1, 0, ban.matches_served, ban.days);
            story = true;
        } else if (n > 5 && random_number(5) == 0) {
            press.create_ban_complaint_story(*club, person, 3, 0, ban.matches_served, ban.days);
            story = true;
        } else if (s >= 0 && random_number(5) == 0) {
            press.create_ban_complaint_story(*club, person, 2, 0, ban.matches_served, ban.days);
            story = true;
        }
    }
    // The better known the club, the less likely this early refusal: at 8000 it takes a draw above
    // 8000. It returns before the count goes up.
    if (n >= allowance && flag && random_number(10000) > Q) {
        outcome = 0;
        return store();
    }
    const bool serious = ban.kind == 3;
    // Kind 3 is dismissed here and kept out of the reductions below, so it can end only in a
    // dismissal.
    if (serious) outcome = 0;
    // This rare story leaves the story variable false, so it doesn't touch the outcome.
    if (!story && random_number(1000) == 0) press.create_ban_complaint_story(*club, person, 0, 0, ban.matches_served, ban.days);
    // Adding 8 raises the five-bit count by one and leaves the low three bits alone. The stop at
    // 31 keeps the byte from wrapping round to a count of 0.
    if (charge_count(*c) < 31) c->fa_bits = static_cast<std::uint8_t>(c->fa_bits + 8);
    // A higher X works against the appeal, as each point takes 125 off S. For a player with a
    // world reputation above 5250 it is multiplied by 1.5, so 15 becomes 22.
    int X = player->hidden_37 + player->aggression - person->personal_89[2];
    if (player->world_reputation > 5250) X = fa_requests_t(X * 1.5);
    // A club at 6000, a manager at 5000 and an X of 10 give 5500 - 1250 = 4250, the middle band,
    // where the outcome survives only a draw of 0 out of 20. The top band fails on one draw of
    // three, and the lowest passes on one of fifty. The bands can dismiss an appeal but not rescue
    // one.
    const int S = fa_requests_t((Q + data->current_reputation) * 0.5) - 125 * X;
    if (S > 6250) {
        if (random_number(3) == 0) outcome = 0;
    } else if (S > 3250) {
        if (random_number(20) != 0) outcome = 0;
    } else if (random_number(50) != 0) {
        outcome = 0;
    }
    // In Greece and Australia the association never gives way to an appeal.
    const bool never = club->nation == GREECE || club->nation == AUSTRALIA;
    if (never) outcome = 0;
    // Dismissed appeals get another chance here, to have the ban shortened.
    if (!serious && !never && outcome == 0) {
        // The squares make high ratings weigh heavily: 15, 10 and 12 give (225 + 100 - 144) * 10 =
        // 1810. A lower G helps the appeal, so an unflagged one has 6000 taken off.
        int G = (player->aggression * player->aggression + player->hidden_37 * player->hidden_37 -
                 person->personal_89[2] * person->personal_89[2]) * 10;
        if (!flag) G -= 6000;
        const std::int32_t nation = club->nation;
        // Bans over 60 days are cut in days, and a failed draw there doesn't lead on to a cut in
        // games. France and Croatia cut in games whatever the length, and Argentina grants no cut.
        if (nation != ARGENTINA && nation != FRANCE && nation != CROATIA && ban.days > 60) {
            // With G at -4190 and a reputation of 7000, draws below 7940 out of 10000 win the cut.
            if (random_number(10000) + G + 3250 < Q) {
                outcome = 2;
                const int r = random_number(5);
                // Draws 3 and 4 share the 10 days, the smallest cut.
                days_cut = r == 0 ? 40 : r == 1 ? 30 : r == 2 ? 20 : 10;
            }
        } else if (nation != ARGENTINA) {
            // When this draw fails, the else branch gives a harder one for a cut of one game,
            // provided matches_served is above 2 and the count, already raised by this appeal, is
            // still below the allowance.
            if (ban.matches_served > 3 && random_number(12500) + G + 3250 < Q) {
                outcome = 2;
                games_cut = nation == FRANCE ? 1 : ban.matches_served > 5 ? random_number(2) + 1 : 1;
            } else if (ban.matches_served > 2 && charge_count(*c) < allowance && random_number(15000) + G + 4250 < Q) {
                outcome = 2;
                games_cut = 1;
            }
        }
    }
    // This comes last so that it overrides whatever was won above. The cuts go back to -1 so that
    // none is stored with a dismissal.
    if (ban.kind == 4 || ban.kind == 0 || story) {
        outcome = 0;
        games_cut = days_cut = -1;
    }
    return store();
}

// Carries out and announces each appeal whose date has come, then removes it. One lodged on day 10
// is held until day 12, or until the first call after that.
void MANAGER_MANAGER::decide_appeals()
{
    const DATE today = game_state().today;
    const BAN_APPEAL_CALLS& discipline = service<BAN_APPEAL_CALLS>();
    for (std::size_t i = 0; i < appeals.size();) {
        // A copy stays valid whatever the calls below do to the list of appeals.
        const BAN_APPEAL appeal = appeals[i];
        if (DATE(appeal.decision_date) > today) {
            ++i;
            continue;
        }
        const STAFF* person = database_tables().staff.get(appeal.person);
        // A dismissed appeal leaves the ban alone but is still announced.
        if (appeal.outcome != 0 && person) {
            // The discipline cuts a ban once, however many of the four bodies name it. The hearing keeps no
            // further flag: a revoked ban ends, a reduced one falls by its cut.
            const std::int8_t bodies[4] = {appeal.ruling_bodies[0], appeal.ruling_bodies[1], appeal.ruling_bodies[2],
                                           appeal.ruling_bodies[3]};
            const std::int8_t games_cut = appeal.extra_a;
            const std::int16_t days_cut = appeal.extra_b;
            // Negative cuts are turned into the discipline's own marks for no cut.
            discipline.reduce_ban(person->id, bodies, false, appeal.matches, appeal.days,
                                  games_cut < 0 ? no_match_cut : static_cast<std::uint8_t>(games_cut),
                                  days_cut < 0 ? no_day_cut : days_cut);
        }
        send_appeal_result(appeal);
        // The index isn't advanced, since erasing moves the next appeal into this place.
        appeals.erase(appeals.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The club is looked up now, so a player who has moved since the appeal has the result sent to his
// new club. For one without a club nothing is sent.
void MANAGER_MANAGER::send_appeal_result(const BAN_APPEAL& appeal)
{
    NEWS* news = get_news();
    const STAFF* person = database_tables().staff.get(appeal.person);
    const CLUB* club = person ? database_tables().clubs.get(person->club) : nullptr;
    if (!news || !club || !database_tables().nations.get(club->nation)) return;
    NEWS_ITEM item(6026, 0);
    auto name_id = [](const PERSON_NAME* n) { return n ? n->id : -1; };
    // The name indexes go along with the id so that appeal_result_text can write the name and
    // check that the record still matches it. A missing name is -1.
    const int fields[9] = {person->id,
                           name_id(database_tables().first_names.get(person->first_name)),
                           name_id(database_tables().second_names.get(person->second_name)),
                           name_id(database_tables().common_names.get(person->common_name)),
                           appeal.outcome,
                           club->nation,
                           appeal.extra_a,
                           appeal.extra_b,
                           appeal.extra_c};
    for (int i = 0; i < 9; ++i) item.set_field(i, fields[i]);
    news->send_to_club_manager(&item, club);
}

int MANAGER_MANAGER::appeal_result_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    char name[200];
    format_name_from_indexes(f[1], f[2], f[3], name, sizeof name, 1, f[0]);
    // Casting back to the stored widths restores the sign, so 255 in the games field reads as -1.
    const int games = static_cast<std::int8_t>(f[6]), days = static_cast<std::int16_t>(f[7]);
    int done;
    if (mode == 0) {
        done = f[4] == 0                   ? board_texts::set(text, "FA dismiss ban appeal")
               : games == -1 && days == -1 ? board_texts::set(text, "FA revoke <%s - Staff Name (eg. Morrant)>{s} ban", name)
                                           : board_texts::set(text, "FA reduce <%s - Staff Name (eg. Morrant)>{s} ban", name);
    } else {
        char adjective[100];
        nationality(f[5], adjective, sizeof adjective);
        // Games are tested before days, so the days matter only without a cut in games, and both
        // at -1 mean that the ban was lifted.
        if (f[4] == 0)
            done = board_texts::set(text, "The {}<%s - Nationality (eg. English)>{} Football Association have dismissed your request for the repeal of the ban against <%s - Player Name (eg. Gil Morrant)>{}.\n\nThey feel that the ban was just and fair.", adjective, name);
        else if (games == 1)
            done = board_texts::set(text, "The {}<%s - Nationality (eg. English)>{} Football Association have indicated that they have accepted you had valid grounds for your appeal.\n\nThe ban against <%s - Player Name (eg. Gil Morrant)>{} has been reduced by one game.", adjective, name);
        else if (games != -1)
            done = board_texts::set(text, "The {}<%s - Nationality (eg. English)>{} Football Association have indicated that they have accepted you had valid grounds for your appeal.\n\nThe ban against <%s - Player Name (eg. Gil Morrant)>{} has been reduced by <%d - Number of games (eg. 2)> games.", adjective, name, games);
        else if (days == -1)
            done = board_texts::set(text, "The {}<%s - Nationality (eg. English)>{} Football Association have indicated that they have accepted you had valid grounds for your appeal.\n\nThe ban against <%s - Player Name (eg. Gil Morrant)>{} has been revoked.", adjective, name);
        else if (days == 1)
            done = board_texts::set(text, "The {}<%s - Nationality (eg. English)>{} Football Association have grudgingly accepted you had valid grounds for your appeal.\n\nThe ban against <%s - Player Name (eg. Gil Morrant)>{} has been reduced by one day.", adjective, name);
        else
            done = board_texts::set(text, "After careful consideration of the case, the {}<%s - Nationality (eg. English)>{} Football Association have indicated that they believe the ban placed upon <%s - Player Name (eg. Gil Morrant)>{} was too harsh.\n\nThe length of the ban has been reduced by <%d - Number of games (eg. 2)> days.", adjective, name, days);
        if (adjective[0]) text.add_hot_word(adjective, link_club, news_text::nation_link(news_text::nation(f[5])));
    }
    // The name links to the person only while his record still carries the same names; otherwise
    // it stays plain text.
    if (name[0] && staff_matches_name_indexes(database_tables().staff.get(f[0]), f[1], f[2], f[3], nullptr))
        text.add_hot_word(name, link_dressing_room_person, f[0]);
    return done;
}
