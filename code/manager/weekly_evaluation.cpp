// Once a week every board re-judges its manager: the confidence drifts toward the board's target, moves
// with the week's form and with where the side is heading, meets its floors and its bounds, the manager's
// reputations follow the week's change and the finances have their say; on the way the press is asked for
// the stories the side's season makes.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_globals.h"
#include "code/database/national_sides.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/manager/board_view.h"
#include "code/manager/manager_manager.h"
#include "code/services/comp_team_stats.h"
#include "code/services/competitions.h"
#include "code/services/finance.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"
#include "code/services/stories.h"
#include "code/services/transfers.h"

// The weekly pass's own state: at most one story 90 and one story 68 over all national sides; the places of
// the divisions met so far (every club of a division reads the same).
struct WEEKLY_PASS {
    bool story_90 = false;
    bool story_68 = false;
    std::unordered_map<std::int32_t, board_view::DIVISION> divisions;
    const board_view::DIVISION& division(std::int32_t comp)
    {
        // The board view is asked for a division once per pass, and later clubs of it read the
        // stored entry. An unordered_map keeps references valid when it grows, so a caller may
        // hold the returned one while further divisions are added.
        const auto found = divisions.find(comp);
        return found != divisions.end() ? found->second : divisions.emplace(comp, board_view::division_of(comp)).first->second;
    }
};

namespace {

// Truncates toward zero, so small gains and small losses vanish alike: 0.9 and -0.9 both give 0.
int weekly_evaluation_t(double x) { return static_cast<int>(std::trunc(x)); }

// The two projection flags are set in step 8 and not cleared in this pass. They make the 750-point
// swing happen once, and any of the three flags keeps steps 14 and 15 from running.
constexpr std::uint8_t weekly_flag_new_manager = 0x1, flag_good_projection = 0x4, flag_bad_projection = 0x8;

// A score lowered is held at -10000 or above.
std::int16_t lowered(int value) { return static_cast<std::int16_t>(std::clamp(value, -10000, 32767)); }
// Saturates at the 16-bit bounds and has no floor at -10000, unlike the function above.
std::int16_t to_int16(int value) { return static_cast<std::int16_t>(std::clamp(value, -32768, 32767)); }

// The chance a board rescues its manager: random(patience) != 0, random(10) != 0 without a chairman record.
bool by_chance(const NON_PLAYER* chairman)
{
    // A patience below 1 is raised to 1, so the random bound stays positive.
    const int p = chairman ? chairman_patience(*chairman) : 10;
    return random_number(std::max(p, 1)) != 0;
}

// What the press's stories read of a side's season.
struct SEASON_VIEW {
    // A smaller place is the better one throughout: exp is the projected finish, best_now and
    // worst_now its two ends, and pos the place it is measured against. An exp below pos is
    // therefore good news for the manager.
    int games = 0, pos = 0, exp = 0;
    int best_now = 0, expected_now = 0, worst_now = 0;
    int won = 0, lost = 0, unbeaten = 0, winless = 0;
    int goals_for = 0, goals_against = 0;
    int teams = 0, promoted = 0, play_offs = 0, relegated = 0;
    bool relegates = false, top = true, gate = false;
};

// Made afresh for each club's evaluation. It holds references to the club and to the shared pass,
// so it must not outlive either, and what it marks in the pass limits the sides judged later.
class STORY_REQUESTS {
public:
    STORY_REQUESTS(const CLUB& club, WEEKLY_PASS& pass) : club_(club), pass_(pass) {}

    void preview(const COMP_TEAM_STATS& side, std::int32_t tournament);
    void pre_season(const SEASON_VIEW& v);
    // False when no in-season story was asked for; story 60 lowers the supporters' score by 250.
    void in_season(const SEASON_VIEW& v, MANAGER_CONFIDENCE& c);

private:
    // The person the press names: with random(odds) != 0 the commentator, else a rival club's manager.
    const STAFF* person(int odds) const
    {
        const STORY_CALLS& press = service<STORY_CALLS>();
        const std::int32_t id = random_number(odds) != 0 ? press.pick_commentator(club_) : press.pick_rival_manager(club_);
        return database_tables().staff.get(id);
    }
    // The code is narrowed to a char, which the codes used here, 60 to 99, fit. An extra of -1
    // stands for no figure; story 91 passes its net spending there.
    void request(int code, const STAFF* who, std::int32_t extra = -1) const
    {
        service<STORY_CALLS>().create_club_story(club_, static_cast<char>(code), who, nullptr, extra);
    }
    void spending_story();

    const CLUB& club_;
    WEEKLY_PASS& pass_;
};

void STORY_REQUESTS::preview(const COMP_TEAM_STATS& side, std::int32_t tournament)
{
    const int n = static_cast<std::int8_t>(service<COMPETITION_SERVICES>().team_count(tournament));
    const int pos = side.position;
    // Story 90 is tried first and returns, so one side cannot have both previews. With 32 teams
    // and a draw of 1, the side must be able to finish first and pos must be below 32 / 5 - 1 + 2
    // = 7.
    if (!pass_.story_90 && side.outcome[1] == 1 && pos < n / 5 - random_number(3) + 2) {
        pass_.story_90 = true;
        request(90, person(4));
        return;
    }
    if (pass_.story_68) return;
    // A tournament without a record counts as reputation 0, which any club with a positive
    // reputation exceeds.
    const CLUB_COMP* record = database_tables().comps.get(tournament);
    const int reputation = record ? record->reputation : 0;
    // With 32 teams pos must be below 6 + 3 + 2 = 11 and above one more than a draw bounded by
    // 1024 / 200 + 1 = 6. A tournament reputation of 20 asks for a club reputation above 7000.
    if (random_number(n * n / 200 + 1) + 1 < pos && pos < n / 5 + n / 10 + 2 && reputation * 350 < club_.reputation) {
        pass_.story_68 = true;
        request(68, person(4));
    }
}

void STORY_REQUESTS::pre_season(const SEASON_VIEW& v)
{
    if (!v.gate || !v.top) return;
    const int n = v.teams;
    // Strong sides are considered for the spending story alone: the return follows even when that
    // story finds nothing to tell. With 20 teams this takes places 1 to 4, and a club of high
    // enough reputation from any place.
    if (v.pos < n / 4 || club_.reputation > random_number(2000) + 6500) {
        spending_story();
        return;
    }
    // With 20 teams story 66 is left with place 5, since places 1 to 4 were taken above and pos
    // must stay below 2 + 4 = 6.
    if (v.pos < n / 5 - random_number(3) + 1) request(93, person(2));
    else if (1 < v.pos && v.pos < n / 10 + n / 5) request(66, person(2));
}

// Story 91: the club has spent heavily in the hundred days before the season (or since its manager came).
void STORY_REQUESTS::spending_story()
{
    const DATE today = game_state().today;
    DATE from = today.subtract_days(100);
    // A manager who joined within the hundred days is judged on the moves since his arrival only,
    // so his predecessor's spending is not laid at his door.
    if (const STAFF* manager = database_tables().staff.get(club_.manager); manager && DATE(manager->club_joined) > from)
        from = DATE(manager->club_joined);
    std::vector<PAST_MOVE> moves;
    // Only months and years are passed on, so the day within the month does not narrow the window.
    service<TRANSFER_RELEASE_SERVICES>().get_past_moves(from.get_month(), from.year, today.get_month(), today.year, moves);
    // Summed in 64 bits because many fees together can pass the 32-bit range; the total is clamped
    // when it is handed to the story.
    std::int64_t sum = 0;
    int big = 0;
    std::int32_t star = -1;
    for (const PAST_MOVE& move : moves) {
        if (move.to_club == club_.id) {
            sum += move.fee;
            // Both limits are drawn anew for each purchase, so the same fee may count once and not
            // the next time. The star is the last purchase to pass its limit, not necessarily the
            // dearest.
            if (move.fee > random_number(5000000) + 2500000) ++big;
            if (move.fee > random_number(5000000) + 7500000) star = move.person;
        } else if (move.from_club == club_.id) {
            sum -= move.fee;
        }
    }
    // The sum is net of sales, so a club that sold as much as it bought gets no story however many
    // big purchases it made.
    if (big > random_number(2) + 1 && sum > random_number(10000000) + 15000000) {
        // With two big purchases a draw of 0 names the star (2 < 2 fails), while a draw of 1 names
        // nobody (2 < 3).
        const STAFF* who = big < random_number(2) + 2 ? nullptr : database_tables().staff.get(star);
        request(91, who, static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX)));
    }
}

// The tests run from top to bottom and the first that holds asks for its story and returns, so a
// side gets at most one a week and the order is a ranking. Draws are made only as far as each
// condition is evaluated, so moving a term also changes which random numbers the later ones
// receive.
void STORY_REQUESTS::in_season(const SEASON_VIEW& v, MANAGER_CONFIDENCE& c)
{
    // po counts the places that lead up, directly or through play-offs, and l those that lead
    // down. Places beyond n - l are the relegation places: with 20 teams and 3 relegated, places
    // 18 to 20.
    const int g = v.games, pos = v.pos, exp = v.exp, n = v.teams, l = v.relegated, po = v.promoted + v.play_offs;
    const int bn = v.best_now, en = v.expected_now, wn = v.worst_now;
    // top and stage exclude each other and both need the gate, so a side outside it can reach only
    // story 60.
    const bool gate = v.gate, top = gate && v.top, stage = gate && !v.top;
    auto r = [](int bound) { return random_number(bound); };
    // A run of wins must reach at least 3 and an unbeaten run at least 5, and the draws can ask
    // for more. bad_run mirrors this for defeats and winless games.
    auto good_run = [&](int a, int b) { return v.won > r(a) + 2 || v.unbeaten > r(b) + 4; };
    auto bad_run = [&](int a, int b) { return v.lost > r(a) + 2 || v.winless > r(b) + 4; };
    auto early = [&] { return r(10) + 10 <= g && g < r(5) + 25; };

    // A lower-division side on a good run, projected in the first three, with promotion or the
    // play-offs within reach but first place not yet certain.
    if (stage && early() && exp < 4 && pos < 6 - r(3) && bn <= po && wn != 1 && good_run(5, 5) && r(3) == 0)
        return request(95, person(2));
    // A side projected to go down that has begun to win. With 20 teams and 3 relegated, the
    // jittered projection must lie beyond 17, the worst case at 17 or below it in the table, and
    // the best case above place 7.
    if (gate && g > r(10) + 20 && (v.won > 1 || v.unbeaten > r(3) + 2) && v.relegates && exp - r(3) + r(3) > n - l &&
        bn < (n - n / 2) - l && wn >= n - l)
        return request(96, person(2));
    // A mid-table side with few goals: after 30 games, goals for and against must total less than
    // 48 to 63, depending on the draw. The added and subtracted draws let the projection sit a few
    // places off n / 2 and still match.
    if (gate && g > r(200) + 10 && v.unbeaten < 3 && v.winless < 3 &&
        v.goals_for + v.goals_against < g * (1.6 + 0.1 * r(6)) && exp - r(4) + r(4) == n / 2 && bn > n / 5 &&
        wn - r(2) + r(2) < n - l)
        return request(67, person(2));
    // Differs from the next test only in pos: places 4 and 5 lead to story 99, lower ones to 97.
    if (top && early() && 1 < exp && exp < 4 && 3 < pos && pos < 6 && bn == 1 && wn != 1 && good_run(5, 5))
        return request(99, person(2));
    if (top && early() && 1 < exp && exp < 4 && pos > 5 && bn == 1 && wn != 1 && good_run(5, 5))
        return request(97, person(2));
    // The favourite that is living up to its place: pos and projection are both first, yet the
    // title is not settled, as the worst case is still not 1.
    if (top && r(10) + 10 <= g && g < 30 && exp == 1 && pos == 1 && bn == 1 && wn != 1 &&
        (v.won > r(3) + 2 || v.unbeaten > r(4) + 4))
        return request(98, person(2));
    // Promotion is still possible but no longer sure, and the side is on a bad run late in the
    // season.
    if (stage && g >= r(10) + 25 && 1 < exp && exp < 9 && pos < 7 && bn <= po && wn > po && bad_run(3, 4))
        return request(64, person(2));
    if (top && g >= r(10) + 25 && exp < 6 && pos < 5 && (en == 2 || en == 3) && bn == 1 && wn != 1 && bad_run(3, 4))
        return request(65, person(2));
    // A side of modest reputation doing better than its place suggests. The current winning run
    // must not be empty, even when the long unbeaten run is what qualifies it.
    if (gate && club_.reputation < r(2000) + 7250 && r(10) + 5 < g && g < 25 - r(5) && exp < pos && exp < 5 && bn == 1 &&
        wn != 1 && v.won != 0 && (v.won > 4 || v.unbeaten > 7))
        return request(94, nullptr);
    if (gate && exp > pos && r(10) + 5 < g && g < 25 - r(5) && v.lost != 0 && (v.lost > 4 || v.winless > 7) &&
        v.relegates && exp >= n - l && bn < n - l)
        return request(62, nullptr);
    // Story 63's best case must lie in the lower half's fight: above (N - N/2) - L, below N - L.
    if (gate && g > r(15) + 15 && (v.lost > 1 || v.winless > r(3) + 2) && v.relegates && exp + r(2) > n - l &&
        en >= n - l && bn < n - l && bn > (n - n / 2) - l)
        return request(63, person(2));
    const STAFF* manager = database_tables().staff.get(club_.manager);
    // Needs neither gate nor division level. The projection must be at least six places worse than
    // pos, as with 8 against 14, and even the best case must miss pos. confidence[1] is still last
    // week's value here, because evaluate_manager stores its working copies only at the end.
    if (g > 20 && pos - exp < -5 && bn > pos && (is_club_disliked_staff(manager, &club_) || r(4) == 0) &&
        c.confidence[1] < 4275 && club_.continental_comp_id < 0 && (v.lost > r(4) + 2 || v.winless > r(7) + 3)) {
        request(60, nullptr);
        c.scores[3] = lowered(c.scores[3] - 250);
    }
}

// The form weight of the week's runs (those extended less than 7 days ago).
double form_weight(const COMP_TEAM_STATS& s)
{
    auto recent = [](const RUN_RECORD& run, int longer_than) {
        return run.length > longer_than && board_view::days_ago(DATE(run.end)) < 7;
    };
    const RUN_RECORD won = s.winning_run, lost = s.losing_run, winless = s.winless_run, unbeaten = s.unbeaten_run;
    int weight = 0, n = 0;
    // Winning and losing runs come first, so the milder winless and unbeaten runs count only when
    // neither has reached two games this week.
    if (recent(won, 1)) weight = 25, n = won.length;
    else if (recent(lost, 1)) weight = -30, n = lost.length;
    else if (recent(winless, 2)) weight = -5, n = winless.length;
    else if (recent(unbeaten, 2)) weight = 5, n = unbeaten.length;
    // Grows with the square up to three games, then flattens: 2 gives 4, 3 gives 9, 4 gives 12.2,
    // and 5 or more give 14. Three wins are worth 25 * 9 = 225, five defeats -30 * 14 = -420.
    const double magnitude = n < 4 ? static_cast<double>(n) * n : std::min(n, 5) * std::min(n, 5) * 0.2 + 9;
    return weight * magnitude;
}

// The chairman's patience as a multiplier of a loss: patience 1 gives `at_one`, 20 gives 0.25.
double patience_factor(int p, double at_one)
{
    if (p == 1) return at_one;
    if (p == 20) return 0.25;
    // Between the two special ends the factor falls by a tenth per point: patience 5 gives 1.6, 11
    // gives 1.0, and 16 to 19 give 0.5.
    return std::clamp((21 - p) * 0.1, 0.5, 2.0);
}

// Step 14: the manager's reputations follow the week's change K.
void move_reputations(NON_PLAYER& data, const CLUB& club, const STAFF& manager, int k, int division_reputation)
{
    const int r = club.reputation;
    const bool national = is_national_team(&club) != 0;
    // Losses are softened, more so at bigger clubs: with k -400 and reputation 8000 the result is
    // -125, and at 5000 or less it is half. The two branches agree at 5000. Gains pass unchanged.
    if (k < 0) k = r > 5000 ? weekly_evaluation_t(static_cast<double>(k) * 2500 / r) : weekly_evaluation_t(k * 0.5);
    // Keeps a target within reach of the club's own reputation and inside 1 to 10000. At a club of
    // 6000, home and current targets stay between 3000 and 9000, the world target between 1000 and
    // 7000.
    auto limit = [&](int x, int below, int above) {
        const int high = std::min(r + above, 10000), low = std::max(r - below, 1);
        if (x > high) return high;
        if (x < low) return low;
        return x;
    };
    const int h = data.home_reputation, c = data.current_reputation, w = data.world_reputation;
    const int h_target = limit(h + k, 3000, 3000), c_target = limit(c + k, 3000, 3000), w_target = limit(w + k, 5000, 1000);
    // The speeds below are divisors, so a larger one means slower movement. A reputation of 8000
    // gives 24, hence 24 - 19 = 5; anything under 7000 gives 3.
    auto level = [](int x) { return std::max(weekly_evaluation_t(x / 1000.0) + 16, 22); };
    // A speed of 0 would divide by zero in smooth, so it becomes 1.
    auto positive = [](int speed) { return speed == 0 ? 1 : speed; };
    // Smaller clubs move a reputation more slowly: a club of 2000 gives 19, one of 8000 gives 7.
    const int club_speed = 23 - weekly_evaluation_t(r / 500.0);
    const int c_speed = positive(level(c) - 19);
    // A club manager working outside his own nation has his home reputation moved at the club's
    // speed. World reputation uses that speed at any club and the manager's own level with a
    // national side.
    const int h_speed = positive(!national && manager.nation != club.nation ? club_speed : level(h) - 19);
    const int w_speed = positive(national ? level(w) - 19 : club_speed);
    auto smooth = [](int x, int target, int speed) { return ((speed - 1) * x + target) / speed; };
    // Limits one week's movement, more tightly the higher the reputation: k is 1.5 at 5000, so the
    // current reputation may fall by at most 375 or rise by at most 450.
    auto step = [](int x, int value, double down, double up) {
        const double k = 2 - x * 0.0001;
        return static_cast<int>(std::clamp(static_cast<double>(value), x - down * k, x + up * k));
    };
    int c1 = step(c, smooth(c, c_target, c_speed), 250, 300);
    int h1 = step(h, smooth(h, h_target, h_speed), 250, 375);
    int w1 = step(w, smooth(w, w_target, w_speed), 500, 500);
    // division_reputation is 0 when the league's data was not read, and then the club's reputation
    // alone sets the cap.
    const int cap = std::max(r, division_reputation * 50);
    const int c5 = std::clamp(cap, 5000, 10000);
    // The cap stops growth but takes nothing away: a manager already above it keeps his old value
    // as the limit.
    c1 = std::max(std::min(c1, std::max(c5, c)), 1);
    h1 = std::max(std::min(h1, std::max(c5, h)), 1);
    // World reputation is capped at two thirds: a cap of 9000 allows 6000, never less than 3000.
    w1 = std::max(std::min(w1, std::max(weekly_evaluation_t(std::clamp(cap * 2.0 / 3.0, 3000.0, 10000.0)), w)), 1);
    // Only half of the step is kept: from 6000 toward 6200 the stored value is 6100.
    data.current_reputation = static_cast<std::int16_t>(c1 / 2 + c / 2);
    data.home_reputation = static_cast<std::int16_t>(h1 / 2 + h / 2);
    data.world_reputation = static_cast<std::int16_t>(w1 / 2 + w / 2);
}

// Step 15: the finances' say, to the confidence and the spare score.
void judge_finances(const CLUB& club, MANAGER_CONFIDENCE& c, int& a)
{
    bool known = false;
    const int s = board_view::financial_state(club, &known);
    // Without a known state neither the confidence nor the score changes.
    if (!known) return;
    const int e = c.financial_state;
    const bool small = club.reputation < 3500;
    const bool flagged = club.finance_class != 0;
    int to_a = 0, to_score = 0;
    auto both = [&](int value) { to_a = to_score = value; };
    // The state runs from 2 down to -2 and is weighed against e, the one held in the confidence
    // record. Doing better than e earns points, more at small clubs. A bad state that e already
    // foresaw still earns 5, while an unforeseen -1 at a flagged club costs 50 and 125.
    switch (s) {
    case 2: if (e < 2) both(small ? 35 : 15); break;
    case 1: if (e < 1) both(small ? 30 : 10); break;
    case 0:
        if (e < 0) both(small ? 25 : 5);
        else if (e > 0) both(-5);
        break;
    case -1:
        if (e < 0) both(5);
        else to_a = flagged ? -50 : -25, to_score = flagged ? -125 : -50;
        break;
    case -2:
        if (e == -2) both(5);
        else to_a = flagged ? -75 : -50, to_score = flagged ? -175 : -75;
        break;
    default: REPORT_ERROR(); return;
    }
    // Runs after the clamps of step 12, so it must keep the confidence within 0 to 10000 itself.
    a = std::clamp(a + to_a, 0, 10000);
    c.scores[0] = lowered(c.scores[0] + to_score);
}

}  // namespace

void MANAGER_MANAGER::evaluate_managers_weekly()
{
    DATABASE_TABLES& d = database_tables();
    WEEKLY_PASS pass;
    // Confidence records are indexed by club id, so the pass stops at the shorter of the two
    // tables.
    const std::int32_t count = std::min<std::int32_t>(d.clubs.count, static_cast<std::int32_t>(clubs.size()));
    for (std::int32_t id = 0; id < count; ++id) {
        CLUB& club = d.clubs.records[static_cast<std::size_t>(id)];
        if (is_national_team(&club)) {
            const NATION* nation = d.nations.get(club.nation);
            if (!nation || nation->continent < 0) continue;
        }
        // evaluate_manager indexes the staff table with club.manager without checking, so this
        // filter must come before the call.
        const STAFF* manager = d.staff.get(club.manager);
        if (!manager || !d.non_players.get(manager->non_player) || !club_is_in_playable_league(&club)) continue;
        evaluate_manager(club, clubs[static_cast<std::size_t>(id)], pass);
    }
}

void MANAGER_MANAGER::evaluate_manager(CLUB& club, MANAGER_CONFIDENCE& c, WEEKLY_PASS& pass)
{
    DATABASE_TABLES& d = database_tables();
    STAFF& manager = d.staff.records[static_cast<std::size_t>(club.manager)];
    const NON_PLAYER* chairman = board_view::chairman_data(club);
    const bool national = is_national_team(&club) != 0;
    const int r = club.reputation;
    const std::uint16_t aims = c.aims;
    // a is the working confidence and u the target it drifts toward. Both stay local until the
    // last two lines, while the scores and flags are changed in place along the way.
    const int a0 = c.confidence[0];
    int a = a0;
    int u = c.confidence[1];
    int division_reputation = 0;
    STORY_REQUESTS stories(club, pass);

    // 1. Drift.
    u = std::clamp(u, a / 2, 2 * a);
    // A tenth of the gap is closed each week: 6000 with a target of 8000 becomes 6200. The target
    // was first held between half and twice the confidence, so an extreme one cannot pull too
    // hard. A gap below 10 moves nothing.
    a += weekly_evaluation_t(0.1 * (u - a));
    c.scores[3] = lowered(c.scores[3] + (a - a0));

    // A return inside this lambda ends only steps 2 to 10; the floors, the clamps and the storing
    // below still run.
    [&] {
        // 2. The preview of a senior side's final tournament.
        if (national && is_senior_national_team(&club) && random_number(10) == 0) {
            const std::int32_t comp = service<NATIONAL_COMPETITION_SERVICES>().get_current_competition(club.nation);
            DATE start;
            const DATE today = game_state().today;
            if (comp >= 0 && service<NATIONAL_TOURNAMENT_SERVICES>().is_international_tournament(comp) &&
                service<COMPETITION_SERVICES>().comp_exists(comp) &&
                service<NATIONAL_COMPETITION_SERVICES>().get_start_date(comp, &start) && start > today.add_days(10) &&
                start < today.add_days(100)) {
                const COMP_TEAM_STATS* side = board_view::comp_stats(comp, club);
                if (side && side->games == 0) stories.preview(*side, comp);
                // A tournament starting 11 to 99 days ahead ends these steps whether or not a
                // preview was asked for, so no league form is judged that week.
                return;
            }
        }

        // 3. The league's data.
        const COMP_TEAM_STATS* s = board_view::division_stats(club);
        if (!s) return;
        const board_view::DIVISION& division = pass.division(club.division);
        // Kept outside the lambda because step 14 needs it for the reputation cap.
        division_reputation = division.reputation;
        const int dr = division.reputation;
        SEASON_VIEW v;
        v.games = s->games;
        v.pos = s->position;
        v.exp = s->outcome[0];
        const int best = s->outcome[1], worst = s->outcome[2];
        // The projection of the stage that holds the side is its line's own.
        v.expected_now = v.exp;
        v.best_now = best;
        v.worst_now = worst;
        v.won = s->winning_run.length;
        v.lost = s->losing_run.length;
        v.unbeaten = s->unbeaten_run.length;
        v.winless = s->winless_run.length;
        v.goals_for = s->goals;
        v.goals_against = s->conceded;
        v.teams = division.teams;
        v.promoted = division.promoted;
        v.play_offs = division.play_offs;
        v.relegated = division.relegated;
        v.relegates = division.relegates;
        v.top = division.top;
        const NATION* nation = d.nations.get(club.nation);
        v.gate = club.division >= 0 && nation && nation->selection_flags != 0;

        // 4. and 5. The form weight and its scalings.
        double w = form_weight(*s);
        // Bad form weighs more in stronger divisions: a reputation of 15 turns -120 into -180,
        // with the factor held between 0.25 and 2.
        if (w < 0) {
            w *= std::clamp(dr * 0.1, 0.25, 2.0);
            // A manager whose transfer balance exceeds the baseline is forgiven less: bad form
            // grows by their ratio, up to 2.5 times.
            if (!national && c.transfer_balance > c.reputation_baseline) {
                w *= std::min(c.transfer_balance / c.reputation_baseline, 2.5);
                c.scores[2] = lowered(c.scores[2] - 150);
            }
        }
        // Measures the club against its division. At dr 15 and reputation 10000, g is 16 * 500 /
        // 10000 = 0.8, so good form shrinks to 0.8 of its worth and bad form grows to 1.25 times.
        // Testing r first keeps the division from meeting zero.
        if (dr != 0 && r != 0 && dr > 7) {
            const double g = std::clamp((dr + 1) * 500.0 / r, 0.25, 1.25);
            if (w >= 0) w *= g;
            else if (g != 1) w /= g;
        }
        if (w < 0 && club.professional_status != 1) w *= 0.75;
        // Form that contradicts the projection is muted: a bad week at a side projected above pos
        // keeps a twentieth, a good one at a side projected below it a quarter. Equal ends mean
        // there is no spread to judge by, and before the first game that is when the pre-season
        // stories are due.
        if (best != worst) {
            if (v.exp < v.pos && w < 0) w *= 0.05;
            else if (v.exp == v.pos && w < 0) w *= 0.1;
            else if (v.exp > v.pos && w > 0) w *= 0.25;
        } else if (v.games == 0) {
            stories.pre_season(v);
        }
        if (chairman && w < 0) {
            int p = chairman_patience(*chairman);
            if (p < 1) p = 10;
            w *= patience_factor(p, 4.0);
        }
        // A new manager bears a fifth of bad form in his first 180 days and three quarters after
        // that, for as long as the flag stays set.
        if (w < 0 && (c.flags & weekly_flag_new_manager))
            w *= board_view::days_ago(DATE(manager.club_joined)) < 180 ? 0.2 : 0.75;

        // 6. The week's form.
        a += weekly_evaluation_t(w);
        u += weekly_evaluation_t(w);
        // This score feels form a quarter more than the confidence does: a w of 225 adds 281 here
        // and 225 there.
        c.scores[3] = lowered(c.scores[3] + weekly_evaluation_t(1.25 * w));
        c.scores[1] = to_int16(c.scores[1] + weekly_evaluation_t(w));

        // 7. The projection multiplier.
        const int n = division.teams;
        // Scales places to a division of 22, so one place in a division of 11 counts double. A
        // club far above its division raises this again: at dr 10 and reputation 7000 the factor
        // is 4000 * 0.0002 + 1 = 1.8.
        double p = n <= 0 ? 1.0 : 22.0 / n;
        if (dr >= 10 && r > 500 * dr) p *= ((r - 500 * dr) + (r - 5000)) * 0.0002 + 1;
        const double p15 = std::pow(p, 1.5);

        // 8. and 9. Where the side is heading.
        if (best == worst || (c.flags & weekly_flag_new_manager)) return;
        const int pos = v.pos, exp = v.exp, games = v.games;
        int change = 0;
        // Sets the confidence outright and cancels the pending change, so step 10 cannot move it
        // off the value. It serves both ways, lifting a low confidence and pulling down a high
        // one.
        auto rescue = [&](int value) {
            a = value;
            change = 0;
        };
        // Even the worst projected finish beats pos. The first such week sets the flag and sends
        // 750 through the scalings of step 10; later weeks add 750 directly, and only while the
        // confidence is below 4000.
        if (worst < pos) {
            if (!(c.flags & flag_good_projection)) {
                c.flags |= flag_good_projection;
                change = 750;
            } else if (a < 4000) {
                a += 750;
            }
        } else if (best > pos) {
            // The mirror case: even the best finish falls short, with 750 lost once and then again
            // in each week that starts above 6500.
            if (!(c.flags & flag_bad_projection)) {
                c.flags |= flag_bad_projection;
                change = -750;
            } else if (a > 6500) {
                a -= 750;
            }
        } else if (games <= 4) {
            // In the first four games the projection is given almost no weight.
            change = exp < pos ? 5 : exp == pos ? 1 : -5;
        } else {
            stories.in_season(v, c);
            const int half_patience = chairman ? chairman_patience(*chairman) / 2 : 0;
            if (exp < pos) {
                const int dd = pos - exp;
                // Six places better gives 15 * 6 + 40 = 130, three places better only 6. A
                // confidence below the matching floor jumps to that floor instead.
                if (dd > 4) {
                    change = 15 * dd + 40;
                    if (a < 6500) rescue(6500);
                } else {
                    change = 2 * dd;
                    if (a < 4275) rescue(4275);
                }
            } else if (exp == pos) {
                change = 5;
                if (a < 4275 && by_chance(chairman)) rescue(4275);
            } else {
                const int q = weekly_evaluation_t((pos - exp) * p15);
                // Limits the shortfall early in the season: after 5 games it counts as -6 at most,
                // however bad the projection. With pos 5, exp 8 and p15 1.15, q is -3.
                int cc = std::max(2 * (2 - games), q);
                // A projection inside the play-off places can satisfy the board's aims. Either
                // group of aims wipes out the shortfall, and 0x8 also lifts the confidence to at
                // least 6500.
                if (cc < 0 && division.play_offs != 0 && exp <= division.play_offs) {
                    if (aims & (0x2 | 0x4)) {
                        cc = 0;
                    } else if (aims & 0x8) {
                        cc = 0;
                        a = std::max(a, 6500);
                    }
                }
                if (cc > -3) {
                    change = -5;
                    if (a > 9500) {
                        // Without a chairman nothing is pulled down. With patience 12 and cc -2
                        // the wait is 6 - 4 + 10 = 12 games, so a patient chairman leaves a high
                        // confidence alone for longer.
                        if (chairman && games >= half_patience + 2 * cc + 10) rescue(9500);
                    } else if (a < 4275 && by_chance(chairman)) {
                        rescue(4275);
                    }
                } else if (cc >= -4) {
                    // A shortfall of 3 costs 55 and one of 4 costs 65, before the scalings of step
                    // 10.
                    change = 10 * cc - 25;
                    if (a > 6500) {
                        if (chairman && games >= half_patience + cc + 12) rescue(6500);
                    } else if (a < 3500 && by_chance(chairman)) {
                        rescue(3500);
                    }
                } else {
                    // The loss steepens with the shortfall: -5 costs 65, -9 costs 165 and -10
                    // costs 195. High confidence is brought down in two stages, to 6500 and, five
                    // games later, to 4275.
                    change = cc >= -9 ? 25 * cc + 60 : 30 * cc + 105;
                    if (a > 6500) {
                        if (chairman && games >= half_patience + 10) rescue(6500);
                    } else if (a > 4275) {
                        if (chairman && games >= half_patience + 15) rescue(4275);
                    } else if (cc >= -9) {
                        if (a < 3000 && by_chance(chairman)) rescue(3000);
                    } else if (a < 3500) {
                        // For the worst shortfalls the chairman's draw must beat a second one, so
                        // greater patience gives the manager better odds.
                        const bool kept = chairman ? random_number(std::max(chairman_patience(*chairman), 1)) > random_number(30) + 1
                                                   : random_number(5) == 0;
                        if (kept) rescue(3500);
                    }
                }
            }
        }

        // 10. The change's scalings and its application.
        change = weekly_evaluation_t(change * std::clamp(dr * 0.1, 0.5, 2.0));
        if (r > 5000 && r > 400 * dr) {
            // A big club with a small pos that is heading well below it has its loss at least
            // doubled. With change -65, 20 games and x -5, the choice is between -130 and -150,
            // and the larger loss is taken.
            const double x = (pos - exp) * p15;
            if (x < -4.0 && pos < 5.0 / p15 && change < 0)
                change = std::min(2 * change, weekly_evaluation_t(1.5 * games * x));
        }
        if (chairman && change < 0) {
            int pt = chairman_patience(*chairman);
            if (pt < 1 || pt > 20) pt = 10;
            change = weekly_evaluation_t(change * patience_factor(pt, 3.0));
        }
        if (!national) {
            // Overspending enlarges a loss up to three times and costs the transfer score each
            // week, even when a rescue has set the change to 0. Staying within the baseline adds a
            // twentieth to a gain.
            if (c.transfer_balance > c.reputation_baseline) {
                if (change < 0)
                    change = weekly_evaluation_t(change * std::min(c.transfer_balance / c.reputation_baseline, 3.0));
                c.scores[2] = lowered(c.scores[2] - 75);
            } else if (change > 0) {
                change = weekly_evaluation_t(change * 1.05);
                c.scores[2] = lowered(c.scores[2] + 5);
            }
        }
        if (change < 0 && club.professional_status != 1) change = weekly_evaluation_t(change * 0.75);
        // Comes on top of the reduction above, so -100 at a club to which both apply becomes -75
        // and then -56.
        if (change < 0 && (club.nation == WALES || club.nation == NORTHERN_IRELAND || club.nation == REPUBLIC_OF_IRELAND))
            change = weekly_evaluation_t(change * 0.75);
        change = std::clamp(change, -32768, 32767);
        // A club in a continental competition feels a quarter of a loss, in the target as well:
        // -200 takes 50 from each. Gains are applied in full.
        if (club.continental_comp_id >= 0 && change < 0) {
            a -= weekly_evaluation_t(-0.25 * change);
            u -= weekly_evaluation_t(-0.25 * change);
        } else {
            a += change;
            u += weekly_evaluation_t(1.05 * change);
        }
    }();

    // 11. Floors.
    if (club.continental_comp_id >= 0 && club.continental_comp_id != INTER_TOTO_CUP)
        a = std::max(a, (aims & 0x400) && (c.flags & flag_bad_projection) ? 4275 : 6500);

    // 12. The week's change, the clamps and the chairman's and the club's likes.
    const int k = static_cast<std::int16_t>(a - a0);
    // k was taken after the floors but before these clamps, so a lift by a floor counts for the
    // reputations: from 5000 up to 6500 gives 1500. The limits set by likes and dislikes do not
    // enter k.
    a = std::clamp(a, 0, 10000);
    const STAFF* chairman_person = board_view::chairman_of(club);
    if (chairman_person && is_disliked_staff_of(&manager, chairman_person)) a = std::min(a, 5250);
    else if (chairman_person && is_favourite_staff_of(&manager, chairman_person)) a = std::max(a, 4250);
    // The target has limits of its own, set by the club's likes rather than the chairman's, and
    // they steer next week's drift.
    u = std::clamp(u, 0, 10000);
    if (is_club_disliked_staff(&manager, &club)) u = std::min(u, 3000);
    else if (is_club_favourite_staff(&manager, &club)) u = std::max(u, 7000);

    // 13. to 15. A settled week moves the manager's reputations and hears the finances.
    if (!(c.flags & (weekly_flag_new_manager | flag_good_projection | flag_bad_projection))) {
        if (NON_PLAYER* data = d.non_players.get(manager.non_player)) move_reputations(*data, club, manager, k, division_reputation);
        // k was settled earlier, so what the finances add or take does not reach the manager's
        // reputations.
        if (!national) judge_finances(club, c, a);
    }
    // Both values lie within 0 to 10000 by now, so the narrowing loses nothing, and next week's
    // drift can rely on a confidence that is not negative.
    c.confidence[0] = static_cast<std::int16_t>(a);
    c.confidence[1] = static_cast<std::int16_t>(u);
}
