// The answer to a story about a club: the supporters' and the board's confidence, the season's aims and the
// squad's mood, by the story's kind and the answer.
#include <algorithm>

#include "code/database/preferences.h"
#include "code/media/media.h"
#include "code/media/media_internal.h"
#include "code/services/competitions.h"
#include "code/services/press_board.h"
#include "code/services/service_slot.h"

using namespace press;

namespace {

// Turns one of three answers to a club story into changes of confidence, season aims and squad
// mood. The method first works out shared figures: form F, its scaled copy L, the chairman's
// factor K and the aims bits W. Small lambdas wrap the calls that write the changes, and the
// switch picks the amounts by story and answer. The multipliers are taken from the aims as they
// stood before this answer moves them.
int neg(double x) { return static_cast<int>(std::min(x, 0.0)); }
int at_most_500(double x) { return static_cast<int>(std::min(x, 500.0)); }

}  // namespace

void MEDIA::apply_club_story_response(const CLUB& c, int s, int code, const STAFF* person)
{
    // An answer outside 1..3, such as the 0 generate_club_story stores when no computer manager
    // replies, changes nothing.
    if (code < 1 || code > 3 || !non_player_of(manager_of(c))) return;
    double F = 0;
    if (!club_form(c, F)) return;
    // Form in confidence points, cut to a whole number: F of 10 gives 670, F of -5 gives -335. The
    // sign follows form, so the same formula can reward an answer in good times and punish it in
    // bad ones.
    const double L = static_cast<std::int16_t>(F * 67);
    const STAFF* chairman = chairman_of(c);
    // Ambition 10 gives a factor of 1, 16 gives 1.3 and 4 gives 0.7; without a chairman the board
    // moves by a quarter of the amount.
    const double K = chairman ? (ambition(*chairman) - 10) * 0.05 + 1.0 : 0.25;
    const PRESS_BOARD_CALLS& board = service<PRESS_BOARD_CALLS>();
    std::int16_t values[3] = {};
    std::uint16_t W = 0;
    board.get_confidence(c, values, W);
    const COMP_TEAM_STATS* line = is_national_side(c) ? nullptr : service<COMPETITION_SERVICES>().find_team_stats(c.division, c.id);
    // Without a table line, as for a national side, this is false and the aims that move only
    // early in the season stay put.
    const bool early = line && line->games < 25;
    const auto sup = [&](double x) { change_supporters_confidence(c, person, s, static_cast<int>(x), code); };
    const auto brd = [&](double x, int g = 0) { change_board_confidence(c, person, s, static_cast<int>(x), code, g); };
    const auto squad = [&](int flags, double y) { apply_squad_reaction(c, s, flags, F, code, static_cast<int>(y), nullptr); };
    const auto move_aims = [&](std::uint16_t from, std::uint16_t to) {
        // The bits in from are cleared before those in to are set, and the rest are kept. W
        // changes along with the stored aims, so a later test in the same answer would see the new
        // ones.
        W = static_cast<std::uint16_t>((W & ~from) | to);
        board.set_aims(c, W);
    };
    const auto players = [&](double y) {
        std::int16_t now[3] = {};
        std::uint16_t aims = 0;
        // The confidence is read afresh because the supporters' and board's changes made just
        // before may have altered the values read at the start.
        if (board.get_confidence(c, now, aims)) board.set_confidence(c, press_players_confidence, now[press_players_confidence] + static_cast<int>(y));
    };
    // The answers 2 and 3 shared by the title and promotion stories.
    const auto doubts = [&](double x) {
        if (code == 2) {
            // neg lets this answer cost confidence but not earn it: x of 670 takes 670 off, while
            // x of -335 would add 335 and becomes 0.
            sup(neg(-x));
            brd(neg(-x * K));
            squad(0x8, neg(-0.25 * L));
        } else {
            if (random_number(-100) > F - 5) {
                // Here x keeps its sign, so good form raises confidence and bad form lowers it;
                // when the draw fails only the squad reacts.
                sup(x);
                brd(x * K);
            }
            squad(0x4, 0);
        }
    };

    switch (s) {
    case 60:
    case 61:
        if (code == 1) {
            // With F of 10 and an aim in 0x48f the supporters gain 670 * 1.5 = 1005. The squad's
            // -1005 does not depend on the aims.
            const double m = (W & 0x48f) ? 1.5 : (W & 0x30) ? 0.65 : 1.0;
            sup(L * m);
            brd(L * m * K);
            squad(0x41, -1.5 * L);
        } else if (code == 2) {
            const double m = (W & 0x48f) ? 0.5 : 1.0;
            sup(-L * m);
            brd(random_number(static_cast<int>(-L * m * K)));
            squad(0x2, L + 100);
        } else {
            if (F < 0 && (W & 0x48f)) {
                sup(0.65 * L);
                brd(0.65 * L * K);
            } else {
                sup(random_difference(20, 20) * F);
            }
            squad(0x44, 0);
        }
        return;
    case 63:
    case 96: {
        // The first matching test wins. u multiplies the loss R but divides the gain below, so a
        // low aim makes losses smaller and gains larger: L of -335 under 0x20 gives R = -665 *
        // 0.5, cut to -332.
        const double u = (W & 0x20) ? 0.5 : (W & 0x10) ? 0.75 : (W & 0x09) ? 1.5 : (W & 0x06) ? 3 : 1;
        const double R = (-1000 - L) * u;
        if (code == 1) {
            // Stories 63 and 96 read form in opposite ways: L of -335 with u of 0.5 gives 670 for
            // 63, capped at 500, and -670 for 96. The cap limits gains only.
            const int y = at_most_500(s == 63 ? -L / u : L / u);
            sup(y);
            if (random_number(100) < F + 5 && early && (W & 0x20)) {
                move_aims(0x20, 0x10);
                brd(y * K + 250, 1);
            } else {
                brd(y * K);
            }
            squad(0x50, at_most_500(-L / u));
        } else if (code == 2) {
            sup(neg(R));
            brd(neg(R * K));
            squad(0x8, neg((-1000 - L) * 0.5));
        } else if (random_number(100) < F + 5) {
            sup(neg(R));
            brd(neg(R * K));
            squad(0x8, neg(-1000 - L));
        } else {
            squad(0x4, 0);
        }
        return;
    }
    case 64:
    case 65: {
        const double e = (W & 0x20) ? 0.1 : (W & 0x10) ? 0.2 : (W & 0x09) ? 1.75 : (W & 0x06) ? 3 : 1;
        const double G = (-1000 - L) * e;
        if (code == 1) {
            // Dividing by an e of 0.1 makes the amount ten times as large: L of -335 reaches the
            // cap of 500, but L of 335 gives the full -3350.
            const int y = at_most_500(-L / e);
            sup(y);
            bool moved = false;
            if (early) {
                // Only the first of 0x08, 0x01 and 0x40 found is tried, and a failed draw does not
                // pass on to the next. The comma keeps the move and its flag under one condition.
                if (W & 0x08) {
                    if (random_number(100) < F + 5) move_aims(0x08, 0x04), moved = true;
                } else if (W & 0x01) {
                    if (random_number(100) < F + 5) move_aims(0x01, 0x02), moved = true;
                } else if (W & 0x40) {
                    // Whether the division has one above it with play-off places is not known here: the aim
                    // moves to a continental place as for a top division.
                    if (random_number(100) < F + 5) move_aims(0x40, 0x01), moved = true;
                }
            }
            if (moved) brd(y * K + 250, 1);
            else brd(y * K);
            squad(0x50, y);
        } else if (code == 2) {
            sup(neg(G));
            brd(neg(G * K));
            squad(0x8, neg((-1000 - L) * 0.5));
        } else if (random_number(-100) > F - 5) {
            sup(neg(G));
            brd(neg(G * K));
            squad(0x8, neg(-1000 - L));
        } else {
            squad(0x4, 0);
        }
        return;
    }
    case 66: {
        // Form plays no part in these amounts. With H of 1.5 the supporters gain 333 or lose 750.
        const double H = (W & 0x06) ? 1.5 : 1;
        if (code == 1) {
            sup(500 / H);
            brd(500 / H * K);
            squad(0x50, 500 / H);
        } else if (code == 2) {
            sup(-500 * H);
            brd(-500 * H * K);
            squad(0x8, -250 * H);
        } else {
            squad(0x4, 0);
        }
        return;
    }
    case 67:
        if (code == 3) {
            squad(0x4, 0);
        } else if (code == 1) {
            // The else-if chain stops an aim just moved to 0x10 from also running the 0x10 branch.
            // F of 10 gives the supporters 400 and the board 400, or 600 when the aim moves; K is
            // not applied in this story.
            if (W & 0x20) {
                const double x = 20 * F + 200;
                sup(x);
                double b = x;
                if (random_number(100) < F + 5 && early) {
                    move_aims(0x20, 0x10);
                    b = 20 * F + 400;
                }
                brd(b);
                squad(0x50, x);
            } else if (W & 0x10) {
                const double x = 30 * F + 200;
                sup(x);
                double b = x;
                if (random_number(100) < F + 5 && early) {
                    move_aims(0x10, 0x40);
                    b = 30 * F + 400;
                }
                brd(b);
                squad(0x50, neg(-30 * F));
            } else if (W & 0x09) {
                sup(20 * F);
                brd(20 * F);
                squad(0x50, 20 * F);
            } else if (W & 0x06) {
                sup(20 * F - 150);
                brd(20 * F - 150);
                squad(0x50, 20 * F - 150);
            } else {
                squad(0x50, 0);
            }
        } else {
            if (W & 0x20) {
                sup(0);
                brd(0);
                squad(0x4, 0);
            } else if (W & 0x10) {
                const int x = neg(-30 * F);
                sup(x);
                brd(x);
                squad(0x4, x);
            } else if (W & 0x09) {
                // F of 10 costs 800; once F falls below about -16.7 the sum turns positive and neg
                // makes it 0.
                const int x = neg(-500 - 30 * F);
                sup(x);
                brd(x);
                squad(0x8, x);
            } else if (W & 0x06) {
                sup(neg(-1500 - 40 * F));
                brd(neg(-1500 - 40 * F));
                squad(0x8, neg(-500 - 30 * F));
            } else {
                squad(0x8, 0);
            }
        }
        return;
    case 68:
    case 90:
        if (code == 1) sup(random_number(200));
        else if (code == 2) sup(random_number(-200));
        return;
    case 82: {
        if (!person) return;
        const bool fav = is_club_favourite_staff(person, &c), dis = is_club_disliked_staff(person, &c);
        const bool cfav = chairman && is_favourite_staff_of(person, chairman), cdis = chairman && is_disliked_staff_of(person, chairman);
        const double sign = code == 2 ? -1 : 1;
        if (code == 3) {
            // Answer 3 moves confidence the opposite way to answer 1 and by a fifth as much: 200
            // off for a favourite, 200 on for someone disliked.
            if (fav) sup(-200);
            else if (dis) sup(200);
            if (cfav) brd(-200 * K);
            else if (cdis) brd(200 * K);
            // Called directly because the squad lambda passes no person.
            apply_squad_reaction(c, s, 0x4, F, code, 0, person);
            return;
        }
        if (fav) sup(1000 * sign);
        else if (dis) sup(-1000 * sign);
        if (cfav) brd(1000 * K * sign);
        else if (cdis) brd(-1000 * K * sign);
        apply_squad_reaction(c, s, code == 1 ? 0x300 : 0x80, F, code, 0, person);
        return;
    }
    case 91:
    case 97:
    case 99:
    case 92:
    case 93:
    case 98:
    case 95: {
        double D = 1;
        if (s == 92) D = (W & 0x400) ? 1.5 : 1;
        else if (s == 93 || s == 98) D = (W & 0x02) ? 1.75 : (W & 0x01) ? 1.3 : 1;
        else if (s == 95) D = (W & 0x04) ? 1.5 : (W & 0x08) ? 1.1 : 1;
        else D = (W & 0x02) ? 1.5 : (W & 0x01) ? 1.1 : 1;
        const double x = L * D;
        if (code != 1) return doubts(x);
        sup(x);
        if (s == 92) {
            if (random_number(100) < F) {
                // Nothing is cleared here, so 0x400 joins the aims already held, and this move
                // does not need an early season.
                move_aims(0, 0x400);
                brd(x * K + 500, 1);
            } else {
                brd(x * K);
            }
            players(0.25 * L);
            squad(0x50, 0);
        } else if (s == 93 || s == 98) {
            if (random_number(20) < F && early) {
                move_aims(0x01 | 0x10 | 0x20 | 0x40, 0x02);
                brd(x * K + 200, 1);
            } else {
                brd(x * K);
            }
            players(0.25 * L);
            squad(0x50, 0);
        } else if (s == 95) {
            if (random_number(100) < F && early) {
                move_aims(0x08 | 0x10 | 0x20 | 0x40, 0x04);
                brd(x * K + 500, 1);
            } else {
                brd(x * K);
            }
            players(0.25 * L);
            squad(0x50, 0);
        } else {
            if (random_number(100) < F && early) {
                move_aims(0x01 | 0x10 | 0x20 | 0x40, 0x02);
                brd(x * K + 500, 1);
            } else {
                brd(x * K);
            }
            // These stories leave the players' confidence alone and pass the quarter of L to the
            // squad instead: 167 for L of 670.
            squad(0x10, 0.25 * L);
        }
        return;
    }
    default: return;
    }
}
