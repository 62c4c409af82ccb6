// A manager's requests to his club's board (a bigger stadium, youth investment, transfer funds, a higher wage
// budget, time to rebuild the squad): decided at once by the board's fixed rules and answered with news 6022.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/date.h"
#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/board_texts.h"
#include "code/manager/board_view.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/comp_team_stats.h"
#include "code/services/competitions.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"

namespace {

// rebuild_time_bit lives in the confidence record's board_request, beside the request kind; the
// other two live in its flags. Each marks a grant already made, so a repeat gets answer 6.
constexpr std::uint8_t rebuild_time_bit = 0x01, stadium_agreed_bit = 0x40, facilities_agreed_bit = 0x80;

// The chairman's non-player data, or null when the club has no chairman with such data.
const NON_PLAYER* chairman_data(const CLUB& club, const STAFF** chairman)
{
    *chairman = database_tables().staff.get(club.chairman);
    // A non-null result means *chairman is non-null too, so a caller that tests only the result
    // may read the chairman's STAFF record.
    return *chairman ? database_tables().non_players.get((*chairman)->non_player) : nullptr;
}

std::int16_t clamp16(int value) { return static_cast<std::int16_t>(std::clamp(value, -32768, 32767)); }

// The club's season is under way: its season began before today and ends after it.
bool season_under_way(const CLUB& club)
{
    DATE start, end;
    if (!service<LEAGUE_SERVICES>().get_club_season_dates(club, &start, &end)) return false;
    const DATE today = game_state().today;
    return start.is_before(today) && end.is_after(today);
}

// W scaled by the season: well above the target x 1.5, at or below it x 0.25, outside the season x 0.75.
double scale_by_season(double value, bool under_way, int standing)
{
    // The season test comes first, so standing counts for nothing outside the season. With
    // 3250000, a standing of 5 gives 4875000, 1 to 4 leaves it alone, 0 or less gives 812500, and
    // out of season it is 2437500.
    if (!under_way) return value * 0.75;
    if (standing > 4) return value * 1.5;
    if (standing <= 0) return value * 0.25;
    return value;
}

}  // namespace

// Only kind 2 can be unavailable, once training_facilities reaches 20; a null club or another kind
// gives 1.
int is_board_request_available(const CLUB* club, int kind)
{
    return !(club && kind == 2 && club->training_facilities >= 20);
}

void MANAGER_MANAGER::get_board_request_name(int kind, char* buffer, int length) const { board_request_name(kind, buffer, length); }

void board_request_name(int kind, char* buffer, int length)
{
    // A buffer under 15 characters, or a kind outside 1 to 5, leaves the buffer untouched, so
    // callers should not count on finding a string there.
    if (!buffer || length < 15) return;
    static const char* const names[5] = {"Expand the Stadium", "Invest in youth development", "Make extra transfer funds available",
                                         "Make extra funds for wages available", "Extra time to rebuild the squad"};
    if (kind < 1 || kind > 5) return;
    board_texts::format(buffer, static_cast<std::size_t>(length), names[kind - 1]);
}

// Takes one request through a fixed order: count it, apply the chairman's patience and the
// confidence floor, note the kind, gather the club's figures, then let the kind's own rules pick
// an answer code. send_board_answer puts the code in the news and get_board_answer_text turns it
// into words. Grants change the confidence record at once.
void MANAGER_MANAGER::process_board_request(CLUB* club, int kind)
{
    DATABASE_TABLES& tables = database_tables();
    MANAGER_CONFIDENCE* c = get_confidence(club);
    const STAFF* manager = club ? tables.staff.get(club->manager) : nullptr;
    const NON_PLAYER* manager_data = manager ? tables.non_players.get(manager->non_player) : nullptr;
    if (!c || !manager_data || club->division == no_link || is_national_team(club)) return;
    CLUB& K = *club;
    const STAFF* chairman = nullptr;
    const NON_PLAYER* board = chairman_data(K, &chairman);
    const int P = board ? chairman_patience(*board) : 0;
    const int A = board ? chairman->personal_87 : 0;
    const int B = board ? board_view::business_acumen(*board) : 0;
    // The count includes this request and rises for kind 5 as well, although kind 5 is exempt from
    // the limit.
    c->board_request_count = static_cast<std::uint8_t>(c->board_request_count + 1);
    const int count = c->board_request_count;
    // Patience 10 gives limit 4: three requests are weighed, the fourth gets answer 12, and each
    // later one costs 250 confidence and gets answer 10.
    const int limit = board ? P / 5 + 2 : 3;
    const auto answer_now = [&](int answer) { send_board_answer(&K, kind, answer); };
    if (kind != 5) {
        if (count == limit) return answer_now(12);
        if (count > limit) {
            c->confidence[0] = static_cast<std::int16_t>(c->confidence[0] - 250);
            return answer_now(10);
        }
        // Below 3500 means confidence bands 0 and 1. Answer 5 has no wording of its own and ends
        // in the closing refusal of its kind.
        if (c->confidence[0] < 3500) return answer_now(5);
    }
    // Bits 1 to 4 hold the latest kind and bit 0 is the rebuild grant, so the mask must spare bit
    // 0: kind 3 stores 6, or 7 with the grant.
    c->board_request = static_cast<std::uint8_t>((c->board_request & ~0x1E) | ((kind & 0x0F) << 1));

    const COMPETITION_SERVICES& comps = service<COMPETITION_SERVICES>();
    const COMP_TEAM_STATS* line = comps.comp_exists(K.division) ? comps.find_team_stats(K.division, K.id) : nullptr;
    const FINANCE_SERVICES& money = service<FINANCE_SERVICES>();
    std::int64_t balance = 0;
    // No news goes out on this return, though the request has been counted and its kind noted.
    if (!line || !money.get_balance(K, &balance)) return;
    const bool under_way = season_under_way(K);
    const std::uint8_t position = line->position;
    // Positive means better placed than the target: target 8 and position 3 give 5, which
    // scale_by_season treats as well above.
    const int standing = static_cast<std::int8_t>(c->target_position - position);
    const int h = manager_data->current_reputation;
    const int Q = K.reputation;

    int answer = 4;
    switch (kind) {
    case 1: {
        const STADIUM* ground = tables.stadiums.get(K.stadium);
        const std::int32_t capacity = ground ? std::int32_t{ground->capacity} : 0;
        const std::int64_t needed = capacity > 25000 ? 7500000 : capacity > 15000 ? 5000000 : 2500000;
        // The manager needs reputation 5000 and may be at most 1500 below the club: a club at 7000
        // asks for 5500. Kinds 3 and 4 use the same test; kind 2 starts at 4250.
        if (h < 5000 || h < Q - 1500) answer = 11;
        else if (c->flags & stadium_agreed_bit) answer = 6;
        else if (!ground || !K.owns_stadium) answer = 7;
        else if (capacity > 75000) answer = 4;
        else if (balance < 0 || balance < needed) answer = 2;
        else if (capacity * 0.85 >= K.average_attendance) answer = 4;
        else if (random_number(board ? A : 5) != 0) {
            // Reached only when average attendance is above 85% of capacity, such as over 17000
            // for 20000 seats, and the draw is not zero.
            answer = 0;
            c->flags |= stadium_agreed_bit;
        }
        break;
    }
    case 2: {
        // Level F needs a balance of (F + 2) x 125000, so level 10 needs 1500000.
        const int F = K.training_facilities;
        if (h < 4250 || h < Q - 1500) answer = 11;
        else if (c->flags & facilities_agreed_bit) answer = 6;
        else if (balance < static_cast<std::int64_t>(F + 2) * 125000) answer = 2;
        else {
            // These cases agree without a draw: a club of reputation 5000 is sure of a yes up to
            // level 14. Otherwise the odds shrink as F grows: A 12 with F 16 agrees on a draw of 6
            // or less, and with no chairman F 16 agrees on 4 or less.
            const bool agreed = (Q > 7250 && F < 20) || (Q > 4750 && F < 15) || (Q > 3250 && F < 10) || (balance > 1250000 && F < 6);
            if (agreed) answer = 0;
            else if (board) answer = random_number(20) <= A - F + 10 ? 0 : 4;
            else answer = random_number(20) > 20 - F ? 4 : 0;
            if (answer == 0) c->flags |= facilities_agreed_bit;
        }
        break;
    }
    case 3: {
        if (h < 5000 || h < Q - 1500) { answer = 11; break; }
        if (c->extra_funds != 0) { answer = 6; break; }
        if (balance < 2500000) { answer = 2; break; }
        const double spent = c->transfer_balance, baseline = c->reputation_baseline;
        if (spent > baseline) { answer = 8; break; }
        if (random_number(board ? A : 5) == 0) { answer = 4; break; }
        const std::int64_t available = static_cast<std::int32_t>(money.get_available_balance(K, nullptr) & 0xFFFFFFFF) +
                                       static_cast<std::int64_t>(std::trunc(spent));
        // Reputation 8000 gives 15000000, 6000 gives 3750000 and 5000 gives 50000, before the
        // season scaling. A club that already has more than the scaled ceiling gets no extra.
        const double ceiling = Q > 7500 ? 5000.0 * Q - 25000000 : Q > 5250 ? 1000.0 * Q - 2250000 : 100.0 * Q - 450000;
        if (available > static_cast<std::int64_t>(std::trunc(scale_by_season(ceiling, under_way, standing)))) { answer = 4; break; }
        // The middle step begins above 4250 here but above 5250 for the ceiling. Reputation 8000
        // gives 7500000, 6000 gives 3750000 and 4000 gives 450000.
        const std::int64_t grant = Q > 7500 ? 5000LL * Q - 32500000 : Q > 4250 ? 1000LL * Q - 2250000 : 100LL * Q + 50000;
        // The draw happens only if the grant exceeds the balance; a zero then lets the board grant
        // it all the same.
        if (grant > balance && random_number(board ? B : 10) != 0) { answer = 2; break; }
        answer = 0;
        c->extra_funds = static_cast<std::int32_t>(grant);
        break;
    }
    case 4: {
        std::int32_t figure = 0;
        if (h < 5000 || h < Q - 1500) { answer = 11; break; }
        if (c->budget_rise != 0) { answer = 6; break; }
        if (money.get_wage_budget_figure(K, &figure) && figure > 60000) { answer = 4; break; }
        int chance = board ? 10 - B : 0;
        int state = 0, crisis = 0;
        money.get_financial_state(K, &state, &crisis);
        chance += state >= 2 ? 15 : state == 1 ? 10 : state == 0 ? 5 : state == -1 ? -5 : -15;
        // Acumen 8 and state 1 give 2 + 10 = 12, which becomes 18 well above the target, 3 at or
        // below it and 9 out of season.
        chance = static_cast<std::int8_t>(std::trunc(scale_by_season(chance, under_way, standing)));
        if (random_greater(chance, 100)) {
            answer = 0;
            // The rise follows A: 12 gives 7, while 5 or less gives 5. It is stored as well as
            // applied, because a non-zero value makes the next request of this kind answer 6.
            c->budget_rise = static_cast<std::uint8_t>(board ? (A > 5 ? A - 5 : 5) : random_number(10) + 5);
            money.scale_wage_budget(K, c->budget_rise);
        }
        break;
    }
    case 5: {
        if (c->board_request & rebuild_time_bit) { answer = 6; break; }
        if (c->confidence[0] > 4275) { answer = 4; break; }
        const DATE joined = manager->club_joined;
        const int days = game_state().today.days_since(joined);
        // Each point of patience adds ten days: patience 15 allows the request before day 330, and
        // with no chairman the bound is day 280.
        const int T = days - (board ? 10 * P : 100);
        if (T < 180) {
            answer = 0;
            c->board_request |= rebuild_time_bit;
            // The lift is 1250 but never ends below 4275, the floor of confidence band 3: 2000
            // becomes 4275 and 3500 becomes 4750.
            c->confidence[0] = clamp16(std::max(c->confidence[0] + 1250, 4275));
        } else {
            answer = 9;
        }
        break;
    }
    default: return;
    }
    send_board_answer(&K, kind, answer);
}

// Packs the answer into a news item for the club's manager. Confidence is read here, so a penalty
// taken just before is included. Without a news store, a confidence record or a balance, nothing
// is sent.
void MANAGER_MANAGER::send_board_answer(const CLUB* club, int kind, int answer)
{
    NEWS* news = get_news();
    const MANAGER_CONFIDENCE* c = club ? get_confidence(club) : nullptr;
    const FINANCE_SERVICES& money = service<FINANCE_SERVICES>();
    std::int64_t balance = 0;
    if (!news || !c || !money.get_balance(*club, &balance)) return;
    int state = 0, crisis = 0;
    money.get_financial_state(*club, &state, &crisis);
    const bool poor = state == -1 || state == -2 || balance < 1000000;
    NEWS_ITEM item(6022, 0);
    // get_board_answer_text reads these slots by position, so club, kind, answer, confidence and
    // the poor mark must keep their places.
    const int fields[6] = {club->id, kind, answer, c->confidence[0], poor ? 1 : 0, 0};
    for (int i = 0; i < 6; ++i) item.set_field(i, fields[i]);
    news->send_to_club_manager(&item, club);
}

// Mode 0 writes the headline, other modes the body. The codes come from the item, but the club's
// name and transfer spending are looked up when the text is built, so they can differ from the day
// of the request. Returns 0 when there is nothing to write.
int MANAGER_MANAGER::get_board_answer_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    const int kind = f[1], answer = f[2];
    if (mode == 0) {
        static const char* const headlines[5] = {
            "Board reaction to request to expand stadium", "Board reaction to request for youth investment",
            "Board reaction to request for transfer funds", "Board reaction to request for higher wage budget",
            "Board reaction to request for time to rebuild squad"};
        return kind >= 1 && kind <= 5 ? board_texts::set(text, headlines[kind - 1]) : 0;
    }
    const CLUB* club = database_tables().clubs.get(f[0]);
    if (!club) return 0;
    const char* format = nullptr;
    // Answers 12 and 10 do not depend on the kind, so they are tested before it.
    if (answer == 12) {
        format = "The {}<%s - ClubName (eg. Everton)>{} board have dismissed your request but stressed that if the situation changes they will inform you immediately.";
    } else if (answer == 10) {
        format = "The {}<%s - ClubName (eg. Everton)>{} board have dismissed your request.\n\nThey politely remind you that your job is to manage the team and not to run the business side of the club.";
    } else if (kind == 1) {
        // Answers 4, 5 and 11 share the last text; the manager is not told which rule refused him.
        format = answer == 0   ? "The {}<%s - ClubName (eg. Everton)>{} board concur that the club stadium needs to be improved if the club is to fulfil its full potential.\n\nThey assure you that there are plans afoot to expand the stadium."
                 : answer == 2 ? "The {}<%s - ClubName (eg. Everton)>{} board indicate that the club cannot consider expanding the stadium at this time due to lack of funds."
                 : answer == 6 ? "The {}<%s - ClubName (eg. Everton)>{} board politely remind you that they have already indicated that they are considering the expansion of the club stadium."
                 : answer == 7 ? "The {}<%s - ClubName (eg. Everton)>{} board remind you that unfortunately the club doesn't own the stadium and so cannot expand its capacity."
                               : "The {}<%s - ClubName (eg. Everton)>{} board indicate that they don't believe that the club requires expansion of its stadium at this time.";
    } else if (kind == 2) {
        format = answer == 0   ? "The {}<%s - ClubName (eg. Everton)>{} board indicate that they are investing in expanding the club's training facilities."
                 : answer == 2 ? "The {}<%s - ClubName (eg. Everton)>{} board indicate that the club cannot consider improving the club's training facilities at this time due to lack of funds."
                 : answer == 6 ? "The {}<%s - ClubName (eg. Everton)>{} board politely remind you that they have already approved the improvement of the club's training facilities."
                               : "The {}<%s - ClubName (eg. Everton)>{} board indicate that they don't believe that the club's training facilities require improvement.";
    } else if (kind == 3) {
        const MANAGER_CONFIDENCE* c = get_confidence(club);
        // Spending matters only for answer 2, and the order counts: confidence over 7250 at a poor
        // club brings a promise of later investment, then spending over 7500000 brings advice to
        // sell, then comes the plain refusal.
        const double spent = c ? c->transfer_balance : 0.0;
        if (answer == 0)
            format = "The {}<%s - ClubName (eg. Everton)>{} board indicate that they will make extra transfer funds available to you immediately.";
        else if (answer == 2 && f[3] > 7250 && f[4])
            format = "The {}<%s - ClubName (eg. Everton)>{} board indicate that the club cannot afford to allocate you any extra transfer funds.\n\nThey assure you that once the financial problems at the club are corrected that investment in the playing staff will be a priority.";
        else if (answer == 2 && spent > 7500000)
            format = "The {}<%s - ClubName (eg. Everton)>{} board are not prepared to invest any more money this season on new players.\n\nThey suggest that you finance your purchases by selling players";
        else if (answer == 2)
            format = "The {}<%s - ClubName (eg. Everton)>{} board indicate that the club cannot afford to allocate you any extra transfer funds.";
        else if (answer == 6)
            format = "The {}<%s - ClubName (eg. Everton)>{} board politely remind you that they have already given you extra transfer funds recently.";
        else if (answer == 8)
            format = "The {}<%s - ClubName (eg. Everton)>{} board politely remind you that they have yet to see a return from the money you have already spent this season.";
        else if (f[4])
            format = "The {}<%s - ClubName (eg. Everton)>{} board indicate that the club cannot afford to allocate you any extra transfer funds.";
        else
            format = "The {}<%s - ClubName (eg. Everton)>{} board feel that you have adequate resources available with which to do your job.";
    } else if (kind == 4) {
        format = answer == 0   ? "The {}<%s - ClubName (eg. Everton)>{} board indicate that they will change the club's wage structure slightly to allow you to attract more players to the club."
                 : answer == 6 ? "The {}<%s - ClubName (eg. Everton)>{} board politely remind you that they have already changed the wage structure of the club for you recently."
                               : "The {}<%s - ClubName (eg. Everton)>{} board feel that the current wage structure at the club should allow you to attract players of a sufficient calibre to succeed.";
    } else if (kind == 5) {
        format = answer == 0   ? "The {}<%s - ClubName (eg. Everton)>{} board indicate that they have faith in your ability as a manager and will give you time to turn the club around."
                 : answer == 4 ? "The {}<%s - ClubName (eg. Everton)>{} board are surprised by your request for more time to reshape the squad as the board haven't indicated any displeasure with your performance so far."
                 : answer == 6 ? "The {}<%s - ClubName (eg. Everton)>{} board have already indicated that they are willing to wait for your regime to produce results, however they find your insecurity rather unsettling."
                               : "The {}<%s - ClubName (eg. Everton)>{} board feel that you have had more than enough time to make this team your own.\n\nThe stability of your job will depend upon the results that your team obtain.";
    }
    if (!format) return 0;
    const int done = board_texts::set(text, format, club->name);
    text.add_hot_word(club->name, link_club, club->id);
    return done;
}
