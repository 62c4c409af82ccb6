// The season's start for a club's board or a national side's association: the review of long tenures, the
// target position and the aims, and the season's bookkeeping of the board's record; and the news items that
// announce the aims and the board's monthly view.
#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_globals.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/board_view.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/comp_team_stats.h"
#include "code/services/competitions.h"
#include "code/services/discipline.h"
#include "code/services/finance.h"
#include "code/services/national_teams.h"
#include "code/services/seeding.h"
#include "code/services/service_slot.h"

namespace {

// Drops the fraction towards zero, so a half never rounds up: (10 + 5) * 0.5 = 7.5 gives 7.
int season_expectations_t(double x) { return static_cast<int>(std::trunc(x)); }

bool season_expectations_before_start() { return game_state().today < game_state().game_start_date; }

constexpr std::uint8_t flag_new_manager = 0x1;

// The target position E from the club's rank in its division (steps 5.1 to 5.5 of the season's start).
int target_from_rank(const CLUB& club, int rank, int teams, int days)
{
    // A lower e is a harder target. A club ranked last starts one place higher: 20th of 20 begins
    // at 19.
    int e = rank;
    if (e == teams) --e;
    bool known = false;
    const int state = board_view::financial_state(club, &known);
    // Richer states ask for more: in state 2 a rank of 6 becomes 3 and a rank of 5 also becomes 3.
    // State -1 eases only targets better than 5th, while the default eases every target by one
    // place.
    switch (state) {
    case 2: e -= e > 5 ? 3 : 2; break;
    case 1: e -= e > 5 ? 2 : 1; break;
    case 0: {
        // The balance counts only when the state is known and the service returns a figure. At a
        // reputation of 6000 it must exceed 1,500,000, and targets of 5 or better stay as they
        // are.
        std::int64_t balance = 0;
        if (known && service<FINANCE_SERVICES>().get_balance(club, &balance) &&
            balance > static_cast<std::int64_t>(club.reputation) * 250 && e > 5)
            --e;
        break;
    }
    case -1:
        if (e < 5) ++e;
        break;
    default: ++e; break;
    }
    const CLUB_COMP* now = database_tables().comps.get(club.division);
    const CLUB_COMP* before = database_tables().comps.get(club.last_division);
    // A change of division takes the place of the tenure adjustment below. A missing division
    // record counts as reputation 0.
    if (club.division >= 0 && club.last_division >= 0 && club.division != club.last_division) {
        const int up = now ? now->reputation : 0, down = before ? before->reputation : 0;
        // Arriving in a division of higher reputation eases the target. The second step sees the
        // result of the first: 11 becomes 12, then 14, while 5 becomes 9. Any other change of
        // division, equal reputations included, tightens it: 11 becomes 4, 6 becomes 3 and 3
        // becomes 1.
        if (up > down) {
            if (e > 10) ++e;
            e += e > 5 ? 2 : 4;
        } else if (e > 10) {
            e -= 7;
        } else if (e > 5) {
            e -= 3;
        } else if (e > 2) {
            e -= 2;
        }
    } else if (days < 365) {
        ++e;
    } else if (days > 1825) {
        // Both tests can apply in turn after five years: 12 becomes 10, then 9, while 7 only
        // becomes 6.
        if (e > 10) e -= 2;
        if (e > 5) --e;
    } else if (days > 1095 && e > 10) {
        --e;
    }
    // In a division of two or more teams the target stays between 1 and the last place but one.
    return e < 1 ? 1 : std::min(e, teams - 1);
}

}  // namespace

// Resets the record, reviews a long tenure, sets the aims and then closes the books. The order
// matters: set_club_aims adds bits to the cleared aims, and the new manager's flag must last until
// close_season_books clears it. Without a confidence record nothing happens.
void MANAGER_MANAGER::set_season_expectations(const CLUB* side, int announce)
{
    MANAGER_CONFIDENCE* c = get_confidence(side);
    if (!c) return;
    DATABASE_TABLES& d = database_tables();
    CLUB& club = d.clubs.records[static_cast<std::size_t>(side->id)];
    const bool national = is_national_team(&club) != 0;
    STAFF* manager = get_club_manager(&club);

    // Reset.
    c->aims = 0;
    c->target_position = 0;
    c->reputation_baseline = static_cast<double>(club.reputation) * club.reputation * 0.25;
    c->transfer_balance = c->transfer_balance * 0.25;
    c->fa_request_count = 0;
    int days = 0;

    // A long tenure with little confidence may end.
    if (!(c->flags & flag_new_manager) && manager && !national) {
        // A new manager skips this block, so his days stay 0 and target_from_rank treats him as in
        // his first year.
        days = board_view::days_ago(DATE(manager->club_joined));
        const int threshold = board_view::patience(club, 10);
        const int confidence = c->confidence[0];
        // At most one draw is made, and a higher patience threshold makes a departure less likely.
        // After eleven years a confidence of 3200 is reviewed; after six years it is not. The rest
        // of the season's start runs whether or not a departure is queued.
        if (days > 3650 && confidence < 3500) {
            if (random_number(30) > threshold) queue_departure(club, 1, 6);
        } else if (days > 1825 && confidence < 3000) {
            if (random_number(20) > threshold) queue_departure(club, 1, 6);
        }
    }

    if (national) {
        // A youth side keeps the aims and target of 0 from the reset, unlike a full side without a
        // competition, whose target is -1.
        if (is_national_youth_team(&club)) {
            if (announce) announce_fa_expectations(&club, 0, -1);
        } else {
            const std::int32_t comp = service<NATIONAL_COMPETITION_SERVICES>().get_current_competition(club.nation);
            if (comp >= 0 && service<COMPETITION_SERVICES>().comp_exists(comp)) {
                const std::int16_t stage = service<NATIONAL_COMPETITION_SERVICES>().get_expected_stage(comp, club);
                // For a national side the two fields carry other meanings than for a club: aims
                // holds the expected stage, not a set of bits, and target_position holds the
                // competition id.
                c->aims = static_cast<std::uint16_t>(stage);
                c->target_position = comp;
                if (announce) announce_fa_expectations(&club, stage, comp);
            } else {
                c->aims = 0;
                c->target_position = -1;
                if (announce) announce_fa_expectations(&club, 0, -1);
            }
        }
    } else if (manager) {
        const NATION* nation = d.nations.get(club.nation);
        int p1 = 1, p2 = 1;
        // A failed lookup puts both counts back to 1, whatever the call may have written to them.
        if (nation && !service<SEEDING_CALLS>().get_nation_places(*nation, &p1, &p2)) p1 = p2 = 1;
        if (club.division < 0 || !nation || nation->selection_flags == 0 ||
            !service<COMPETITION_SERVICES>().comp_exists(club.division)) {
            c->aims = 16;
            if (announce) announce_board_expectations(&club, 16);
        } else if (!set_club_aims(club, *c, days, p1, p2, announce)) {
            return;
        }
    }
    // National sides and clubs without a manager come here too; such a club keeps aims of 0.
    close_season_books(club, *c);
}

// Steps 4 to 7 of the season's start for a club of a running division; false when the club has no place in
// the division's statistics (its aims are then a respectable position, always announced, and the season's
// bookkeeping is skipped).
bool MANAGER_MANAGER::set_club_aims(const CLUB& club, MANAGER_CONFIDENCE& c, int days, int p1, int p2, int announce)
{
    const COMP_TEAM_STATS* s = board_view::division_stats(club);
    const COMP_TEAM_STATS* v = nullptr;
    // v stays null without a continental competition or in the Inter Toto Cup, which leaves out
    // the continental step at the end.
    if (club.continental_comp_id >= 0 && club.continental_comp_id != INTER_TOTO_CUP)
        v = board_view::comp_stats(club.continental_comp_id, club);
    if (!s || s->position < 1) {
        c.target_position = 8;
        c.aims = static_cast<std::uint16_t>(c.aims | 0x40);
        announce_board_expectations(&club, c.aims);
        return false;
    }
    const board_view::DIVISION division = board_view::division_of(club.division);
    const int teams = division.teams;
    int e = target_from_rank(club, s->position, teams, days);
    // Stored before the new manager's blend below, so the aims may rest on a different e from the
    // stored target.
    c.target_position = static_cast<std::int8_t>(e);
    const bool new_manager = c.flags & flag_new_manager;
    const int expected = s->outcome[0], best = s->outcome[1], worst = s->outcome[2];
    // A new manager's target is averaged with the expected outcome, then held between the best and
    // worst. With e = 10, expected 5, best 3 and worst 6, the average of 7 becomes 6.
    if (new_manager && best >= 1 && worst >= 1) {
        e = season_expectations_t((e + expected) * 0.5);
        if (e < best) e = best;
        if (e > worst) e = worst;
    }

    std::uint16_t aims = c.aims;
    const bool h = division.promotes, l = division.relegates;
    // The first match wins, so the order ranks the aims. Without promotion, p1 = 4 and p2 = 3 give
    // 0x0002 up to 4th and 0x0001 up to 7th. With 20 teams the half-table test takes up to 10th,
    // and with 3 relegated the 0x0020 band starts at 17th, one place above the drop.
    if (!h && e <= p1) aims |= 0x0002;
    else if (club.nation != AUSTRALIA && !h && e <= p1 + p2) aims |= 0x0001;
    else if (h && e <= division.promoted) aims |= 0x0004;
    else if (division.play_offs != 0 && e <= division.play_offs) aims |= 0x0008;
    else if (e <= teams / 2) aims = 0x0040;
    else if (l && e >= teams - division.relegated) aims |= 0x0020;
    else aims = l ? 0x0010 : 0;

    const NON_PLAYER* chairman = board_view::chairman_data(club);
    if (!new_manager && !h && chairman) {
        const int p = chairman_patience(*chairman);
        // A larger k makes each draw harder to pass, so a patient chairman or a modest target
        // tends to a later bit or none. With p = 10 and e = 2, k is 20. At most one of the three
        // bits is set here.
        const int k = p + 5 * e;
        if (random_number(50) > k) aims |= 0x0080;
        else if (random_number(75) > k) aims |= 0x0100;
        else if (random_number(100) > k) aims |= 0x0200;
        if (v && v->outcome[1] <= 1) {
            // With p = 14, g is 15 / 5 = 3, so a continental position up to 3 sets 0x0400.
            const int g = (29 - p) / 5;
            if (v->position <= g) {
                aims |= 0x0400;
            } else if (v->position <= g + 4) {
                aims ^= 0x0080;
                aims ^= 0x0200;
                aims |= 0x0100;
            }
        }
    }
    c.aims = aims;
    if (announce) announce_board_expectations(&club, aims);
    return true;
}

void MANAGER_MANAGER::close_season_books(CLUB& club, MANAGER_CONFIDENCE& c)
{
    DATABASE_TABLES& d = database_tables();
    // The first figure decides for all four. Below 6500 it moves halfway to 5500 and the others
    // halfway to 5000: 3000 becomes 4250 in the first and 4000 in the rest. A first figure of 6400
    // falls to 5950.
    if (c.confidence[0] < 6500) {
        c.confidence[0] = static_cast<std::int16_t>(season_expectations_t((c.confidence[0] * 5 + 27500) * 0.1));
        for (int i = 1; i < 4; ++i)
            c.confidence[i] = static_cast<std::int16_t>(season_expectations_t((c.confidence[i] * 5 + 25000) * 0.1));
    }
    const bool national = is_national_team(&club) != 0;
    c.financial_state = static_cast<std::int8_t>(national ? 0 : board_view::financial_state(club));

    STAFF* manager = get_club_manager(&club);
    NON_PLAYER* data = manager ? d.non_players.get(manager->non_player) : nullptr;
    const int q = club.reputation;
    // Only a manager whose current reputation is below the club's is changed. With q = 6000,
    // current 4000 and world 3000, current goes to 4200, world to 3150, and the second step lifts
    // current to 4380. A world figure already above q moves down towards it.
    if (data && data->current_reputation < q) {
        int current = data->current_reputation, world = data->world_reputation;
        current = std::min(current + season_expectations_t(0.1 * (q - current)), 10000);
        world = std::min(world + season_expectations_t(0.05 * (q - world)), 10000);
        if (q > current) current += season_expectations_t(0.1 * (q - current));
        data->current_reputation = static_cast<std::int16_t>(current);
        data->world_reputation = static_cast<std::int16_t>(world);
    }
    if (manager && is_human_manager_slot(manager->id) && manager->personal_89[0] < 20) ++manager->personal_89[0];

    // The season's markers go: the new manager's, both projection markers of the weekly evaluation (one-off
    // per season) and the board-request marker.
    c.flags &= static_cast<std::uint8_t>(~(0x01u | 0x04u | 0x08u | 0x20u));
    // Only the low five bits are cleared; the higher ones carry over into the new season.
    c.board_request &= static_cast<std::uint8_t>(~0x1Fu);
    c.board_request_count = 0;
    c.budget_rise = 0;
    c.extra_funds = 0;
    // Starts at 1, so scores[0] is kept.
    for (int i = 1; i < 4; ++i) c.scores[i] = 0;
    c.fa_bits &= 0x07;
    service<FINE_COUNT_CALLS>().halve_club_fine_count(club);
}

void MANAGER_MANAGER::announce_board_expectations(const CLUB* club, std::uint16_t aims)
{
    // Nothing is sent before the game's start date or while offering_job_ is set, though the aims
    // themselves are already stored by then.
    if (!club || season_expectations_before_start() || offering_job_) return;
    NEWS* news = get_news();
    if (!news) return;
    NEWS_ITEM item(6001, 0);
    item.set_field(0, club->id);
    item.set_field(1, static_cast<std::int16_t>(aims));
    news->send_to_club_manager(&item, club);
}

// Has no start date test, so the caller's announce decides alone. A competition of -1 goes with
// stage 0 when the side has none.
void MANAGER_MANAGER::announce_fa_expectations(const CLUB* side, std::int16_t stage, std::int32_t competition)
{
    NEWS* news = get_news();
    if (!side || !news) return;
    NEWS_ITEM item(6014, 0);
    item.set_field(0, side->id);
    item.set_field(1, stage);
    item.set_field(2, competition);
    news->send(&item, side, nullptr, nullptr, nullptr, 0);
}

void MANAGER_MANAGER::send_confidence_update(const CLUB* club)
{
    if (!club || season_expectations_before_start()) return;
    NEWS* news = get_news();
    if (!news) return;
    // Stands when the side has no manager.
    int days = 100;
    CLUB* side = database_tables().clubs.get(club->id);
    if (const STAFF* manager = side ? get_club_manager(side) : nullptr) {
        const DATE today = game_state().today;
        // The national joining date is used only when this is the national side the manager holds;
        // otherwise the club date counts.
        const DATE joined = is_national_team(club) && manager->national_side == club->id ? DATE(manager->national_joined)
                                                                                            : DATE(manager->club_joined);
        // Years count as 365 days, without leap days: from day 300 of one year to day 20 two years
        // later is 730 - 280 = 450.
        days = (today.year - joined.year) * 365 + (today.day - joined.day);
    }
    NEWS_ITEM item(6002, 0);
    item.set_field(0, club->id);
    item.set_field(1, days);
    news->send(&item, club, nullptr, nullptr, nullptr, 0);
}
