// The answers carried out: the squad's reaction to a manager's answer and the answer to a player story.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/names/nationality.h"
#include "code/database/preferences.h"
#include "code/media/media.h"
#include "code/media/media_internal.h"
#include "code/services/discipline.h"
#include "code/services/dressing_room.h"
#include "code/services/people.h"
#include "code/services/press_board.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace press;

namespace {

double chairman_factor(const CLUB& c, double without)
{
    const STAFF* chairman = chairman_of(c);
    return chairman ? (ambition(*chairman) - 10) * 0.05 + 1.0 : without;
}

// Can come back null when he has no contract at this club, so each caller tests the result before
// writing to it.
STAFF_CONTRACT* edit_contract_at(const STAFF& p, const CLUB& c) { return service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(p, c); }

// The change is clamped before the cast because a value outside the int8 range would wrap and
// could flip its sign.
void morale(const STAFF& p, int change) { adjust_player_morale(&p, static_cast<std::int8_t>(std::clamp(change, -127, 127)), 1); }

// Contentment stays within -100..100, so a fall of 70 from -50 stops at -100.
void change_relationship(STAFF_CONTRACT& k, int change) { k.contentment = clamp_byte(k.contentment + change, -100, 100); }

// A personal value changed by one, kept within 1..20.
std::int8_t stepped(int value, int change) { return clamp_byte(value + change, 1, 20); }

// He turns against the manager: the manager among his disliked persons and the grievance "wants to work for
// a different manager" (with "unhappy with your style of management" when asked).
void turn_on_manager(const STAFF& p, const CLUB& c, STAFF_CONTRACT& k, bool style)
{
    // A club without a manager still gets the grievances below; just the dislike needs a person to
    // point at.
    if (const STAFF* manager = manager_of(c)) add_disliked_staff(&p, manager, 1);
    k.add_grievances(style ? 0x2008u : 0x8u, nullptr);
}

bool criticised_before(const MEDIA& media, const STAFF& p) { return media.player_hurt_by_manager_comments(p); }

// The club's real squad members with playing data and a contract at the club.
template <class VISIT>
void for_each_squad_player(const CLUB& c, VISIT visit)
{
    // The record count bounds the ids: a negative or too large squad id is skipped before it is
    // looked up. People without playing data or without a contract here are skipped too, so the
    // visitor can use both references freely. A return inside the visitor ends that one player's
    // turn, not the walk.
    const std::int32_t persons = database_tables().staff.count;
    for (std::size_t at = 0; at < sizeof(c.squad) / sizeof(c.squad[0]); ++at) {
        const RECORD_LINK id = c.squad[at];
        if (id < 0 || id >= persons) continue;
        const STAFF* n = person(id);
        if (!n || !player_of(n)) continue;
        STAFF_CONTRACT* k = edit_contract_at(*n, c);
        if (!k) continue;
        visit(*n, *k);
    }
}

}  // namespace

// Works in three stages: the players' confidence moves by y, then P's press score S is weighed
// against his own bar T, then the squad is walked once with S and T fixed. S above T means he did
// better than the bar, so criticism is unfair and backing is earned. With no P, just the
// confidence change and the general squad part run. The form f feeds both the score and the bounds
// of the 0x20 branch.
void MEDIA::apply_squad_reaction(const CLUB& c, int s, int flags, double f, int code, int y, const STAFF* P)
{
    const PRESS_BOARD_CALLS& board = service<PRESS_BOARD_CALLS>();
    std::int16_t values[3] = {};
    std::uint16_t aims = 0;
    // The value is written back only if it could be read. The clamp keeps it within 1..10000 even
    // when y is 0, and this happens before the contract check below can end the method.
    if (board.get_confidence(c, values, aims))
        board.set_confidence(c, press_players_confidence, std::clamp(values[press_players_confidence] + y, 1, 10000));
    const double K = chairman_factor(c, 0.25);
    STAFF_CONTRACT* pk = P ? edit_contract_at(*P, c) : nullptr;
    // A P without a contract at this club stops the whole reaction, his team-mates' included,
    // since the steps below write to pk.
    if (P && !pk) return;
    double S = 0, T = 0;
    bool may_apologise = true;
    const bool was_criticised = P && criticised_before(*this, *P);
    if (P) {
        S = get_press_score(*P, c, pk, s, code, f);
        // The bar starts at 0 for pressure 10 and contentment 0. Pressure 20 with contentment 100
        // gives 0.67 + 0.67, about 1.33; pressure 5 with contentment -50 gives -0.33 - 0.33, about
        // -0.67.
        T = (pressure(*P) - 10) * 0.06666667 + pk->contentment * 0.006666667;
        // Dislike or favour between manager and player outweighs either term above, moving the bar
        // by a full point.
        if (const STAFF* manager = manager_of(c)) {
            if (is_disliked_staff_of(manager, P)) T -= 1;
            else if (is_favourite_staff_of(manager, P)) T += 1;
        }
        // An earlier hurt lowers the bar by one, so new criticism counts as unfair sooner, and an
        // apology then also depends on a temperament draw.
        if (was_criticised) {
            T -= 1;
            may_apologise = random_at_least(temperament(*P), 6);
        }
        if (flags & squad_verdict) {
            // The gap between score and bar becomes confidence points: S 1.5 and T -0.5 give 2 *
            // 225 = 450.
            const int O = static_cast<int>((S - T) * 225);
            // The same three codes serve club and chairman: 6 is a favourite, 7 is disliked, 8 is
            // neither or, for the chairman, nobody in the post.
            const int club_standing = is_club_favourite_staff(P, &c) ? 6 : is_club_disliked_staff(P, &c) ? 7 : 8;
            const STAFF* chairman = chairman_of(c);
            const int chair_standing = !chairman ? 8 : is_favourite_staff_of(P, chairman) ? 6 : is_disliked_staff_of(P, chairman) ? 7 : 8;
            int u = 0, b = 0;
            if (flags & squad_backed) {
                // With O at 450, backing a club favourite gives 1450, a disliked player -550 and
                // another player 450. The board's version scales the 1000 by K, so K 1.5 and a
                // chairman's favourite give 1950.
                u = club_standing == 6 ? O + 1000 : club_standing == 7 ? O - 1000 : O;
                b = static_cast<int>(chair_standing == 6 ? O + 1000 * K : chair_standing == 7 ? O - 1000 * K : O);
            } else if (flags & squad_criticised) {
                // The mirror of backing: with O at 450 a club favourite costs 1450, a disliked
                // player gains 550 and another player costs 450.
                u = club_standing == 6 ? -1000 - O : club_standing == 7 ? 1000 - O : -O;
                b = static_cast<int>(chair_standing == 6 ? -1000 * K - O : chair_standing == 7 ? 1000 * K - O : -O);
            } else {
                // Without a clear side, the size of the gap counts against the manager whichever
                // way it points. O of 450 or -450 gives A 225: -425 for a favourite, -25 for a
                // disliked player, -225 otherwise.
                const int A = std::abs(O / 2);
                u = club_standing == 6 ? -200 - A : club_standing == 7 ? 200 - A : -A;
                b = static_cast<int>(chair_standing == 6 ? -200 * K - A : chair_standing == 7 ? 200 * K - A : -A);
            }
            change_supporters_confidence(c, P, s, u, code);
            change_board_confidence(c, P, s, b, code, 0);
        }
    }
    // Taken before the next step may add squad_criticised, so it still tells an open verdict from
    // one the player merely reads into the answer. Retorts and walk-outs depend on that
    // difference.
    const bool is_explicit = (flags & (squad_criticised | squad_backed)) != 0;
    // An answer that takes no side is felt as criticism once the score beats the bar by more than
    // one: S 1.5 against T 0.25 qualifies, S 1.2 does not. The confidence changes above have
    // already been made without this flag.
    if (P && !is_explicit && S > T + 1) flags |= squad_criticised;

    // The visits share P's contract and playing record, so grievances or morale changed during one
    // team-mate's turn are seen by the later ones, P's own turn included. Squad order therefore
    // matters.
    for_each_squad_player(c, [&](const STAFF& N, STAFF_CONTRACT& nk) {
        // A draw on playing-time satisfaction can leave a player out altogether. It applies to P
        // as well, in which case his own reaction and the stories that go with it do not happen.
        if (random_less(nk.playing_time_satisfaction + 150, 100)) return;
        const int nprof = professionalism(N), namb = ambition(N);
        // The first matching flag wins, so a player gets at most one of these general reactions
        // even if several bits are set.
        if (flags & 0x1) morale(N, 5);
        else if (flags & 0x2) morale(N, -5);
        else if (flags & 0x4) morale(N, random_difference(4, 4));
        else if (flags & 0x8) {
            if (random_greater(namb, 20) && random_less(nprof, 20)) morale(N, -5);
            else if (random_greater(nprof, 20)) morale(N, r(5));
        } else if (flags & 0x10) {
            if (random_greater(nprof, 20) && random_greater(namb, 20)) morale(N, r(5));
        } else if (flags & 0x20) {
            // The form is cut to a whole number before use: 3.7 adds 3 to ambition and makes the
            // professionalism bound 33.
            if (random_greater(namb + static_cast<int>(f), 10) && random_less(nprof, static_cast<int>(f) + 30)) morale(N, -8);
            else if (random_greater(nprof, static_cast<int>(f) + 30)) morale(N, r(5));
        } else if ((flags & squad_turns) && P && N.id != P->id) {
            // This is charged to P once for each team-mate who gets here, so three of them ask for
            // 24 points off his morale.
            morale(*P, -8);
            // P's temperament sets how far the team-mate's contentment falls: 20 costs 40 points,
            // 5 costs 85.
            change_relationship(nk, temperament(*P) * 3 - 100);
            if (r(professionalism(*P)) == 0 && r(temperament(*P)) == 0) {
                if (const STAFF* manager = manager_of(c)) add_disliked_staff(&N, manager, 1);
                nk.add_grievances(0x8, nullptr);
            }
        }
        // The limit of 50 is tested before the addition, so it stops further strain from building
        // up but is no ceiling on the result.
        if ((flags & squad_strain) && get_strain(N.id) < 50 && r(nprof) == 0) add_strain(N, r(20));
        // All that follows concerns P. Past this point N is either P himself or a team-mate
        // judging how P was treated.
        if (!P) return;
        PLAYER* ppl = edit_player_of(P);
        const bool own = N.id == P->id;
        if (flags & squad_criticised) {
            if (own) {
                morale(*P, -5);
                // Values of 4 or less are left alone: 12 loses 1 + r(3), 7 becomes 6 and 4 stays
                // 4. Backing on the same story can raise the value again.
                if (s == 6 && r(ppl->hidden_37) == 0) {
                    if (ppl->hidden_37 > 10) ppl->hidden_37 = clamp_byte(ppl->hidden_37 - (1 + r(3)), 1, 20);
                    else if (ppl->hidden_37 > 4) ppl->hidden_37 = clamp_byte(ppl->hidden_37 - 1, 1, 20);
                }
                // Age changes the bound of the second pressure draw: 15 under 24, 6 from 24 on.
                if (r(pressure(*P)) == 0 && (P->age < 24 ? random_less(pressure(*P), 15) : random_less(pressure(*P), 6)))
                    pk->add_grievances(0x100000, nullptr);
                // Criticism can also spur him on, but not if he was already hurt by earlier
                // comments. The clamps keep both values at 20 or below.
                if (!was_criticised && random_greater(ppl->work_rate, 20) && random_greater(professionalism(*P), 20)) {
                    if (ppl->hidden_33[0] < r(30)) ppl->hidden_33[0] = clamp_byte(ppl->hidden_33[0] + r(5), 1, 20);
                    if (ppl->work_rate < r(30)) ppl->work_rate = clamp_byte(ppl->work_rate + 1, 1, 20);
                    clear_strain(*P);
                }
                // Read after the pressure grievance above may have been added and before the ones
                // below, so a player it has just upset does not count as settled, while the
                // grievance added further down does not block his retort.
                const bool settled = pk->grievances == 0;
                // Half a point either side of the bar counts as undecided. With T at 0.3,
                // criticism is unfair above 0.8 and fair below -0.2.
                if (S > T + 0.5) {
                    // Unfair criticism: he answers back, and may ask to be backed in public.
                    change_relationship(*pk, temperament(*P) * 3 - 100);
                    if (r(professionalism(*P)) == 0) {
                        turn_on_manager(*P, c, *pk, false);
                    } else {
                        if (settled && ppl->morale > r(30) + 10 && is_explicit) generate_player_retort_story(*P, c, s, 2);
                        // Story 19 records the upset in the contract's upset flags, where the
                        // other stories use a grievance.
                        if (s == 19) pk->add_upset_flags(0x80);
                        else pk->add_grievances(0x80000, nullptr);
                    }
                    // A separate draw from the one above, so a demand for support can follow both
                    // a turn against the manager and a retort.
                    if (r(temperament(*P)) == 0) {
                        if (s == 30 || s == 32) {
                            // On stories 30 and 32 grievance 0x40000 is enough for the demand;
                            // without it a pressure draw has to come out 0.
                            if ((pk->grievances & 0x40000) || r(pressure(*P)) == 0) {
                                generate_support_demand_story(*P, c, is_explicit ? 2 : 3, s);
                                add_strain(*P, r(15));
                            }
                        } else if (s != 19 && is_explicit) {
                            generate_support_demand_story(*P, c, 0, s);
                            add_strain(*P, r(15));
                        }
                    }
                    // A foreigner at odds with his manager may walk out after being criticised unfairly.
                    if ((s == 1 || s == 3 || s == 30) && is_explicit) {
                        const AWOL_CALLS& awol = service<AWOL_CALLS>();
                        const NATION* nation = database_tables().nations.get(c.nation);
                        // Contentment is read after the cut made earlier in this branch.
                        // Temperament 10 takes off 70, so a player who stood at 10 is now at -60
                        // and passes the -50 test, while one at 30 ends at -40 and stays.
                        if (!awol.is_awol(*P) && !service<TRANSFER_SERVICES>().is_transfer_arranged(*P) && r(loyalty(*P)) == 0 &&
                            r(pressure(*P)) == 0 && nation && is_foreigner_for_nation(P, nation, 1) &&
                            pk->contentment < -50)
                            awol.go_awol(*P, nullptr, 0);
                    }
                } else if (S < T - 0.5) {
                    // Fair criticism: he owns up, or else answers in the press.
                    if (may_apologise && r(professionalism(*P) + loyalty(*P)) > r(120)) generate_player_apology_story(*P, c, s);
                    else if (settled && ppl->morale > r(40) + 15 && s != 19 && is_explicit) generate_player_retort_story(*P, c, s, 2);
                } else {
                    // Undecided criticism costs far less than unfair criticism: temperament 5
                    // takes off 15 here against 85 there, and temperament 20 takes off nothing.
                    change_relationship(*pk, temperament(*P) - 20);
                    if (r(loyalty(*P) + professionalism(*P)) == 0) {
                        if (const STAFF* manager = manager_of(c)) add_disliked_staff(P, manager, 1);
                        if (s == 19) pk->add_upset_flags(0x80);
                        else pk->add_grievances(0x80000, nullptr);
                    }
                    if (s != 19 && r(temperament(*P)) == 0 && r(professionalism(*P)) == 0) {
                        generate_support_demand_story(*P, c, is_explicit ? 0 : 1, s);
                        add_strain(*P, r(15));
                    }
                }
                // Ends P's own turn; the rest of the criticism branch is for team-mates.
                return;
            }
            const bool disliked = is_disliked_staff_of(P, &N), favourite = is_favourite_staff_of(P, &N);
            const auto upset_player = [&]() {
                // The mark goes on P's contract, pk, although the draws that lead here are made on
                // the team-mate's values.
                if (s == 19) pk->add_upset_flags(0x100);
                else pk->add_grievances(0x400, nullptr);
            };
            // Team-mates need a wider gap than P himself, 1.5 instead of 0.5, before they see the
            // criticism as clearly unfair or clearly fair.
            if (S > T + 1.5) {
                if (disliked) morale(N, 5);
                else if (favourite) {
                    if (r(loyalty(N)) != 0) upset_player();
                    if (r(temperament(N)) == 0 && r(nprof) == 0) turn_on_manager(*P, c, *pk, false);
                } else if (ppl->current_reputation + 50 * ppl->influence > 5250 &&
                           ppl->current_reputation + 50 * ppl->influence > player_of(&N)->current_reputation && r(temperament(N)) == 0 &&
                           r(namb) != 0) {
                    // Reached by team-mates with no tie to P when he is a big enough name.
                    // Reputation 4500 with influence 16 makes 4500 + 800 = 5300, which passes 5250
                    // and must also beat the team-mate's own reputation.
                    upset_player();
                }
            } else if (S < T - 1.5) {
                if (disliked) morale(N, 5);
                else if (favourite) {
                    if (random_greater(loyalty(N), 20)) upset_player();
                    if (r(temperament(N)) == 0 && r(nprof) == 0 && r(loyalty(*P)) == 0) turn_on_manager(*P, c, *pk, false);
                }
            } else {
                if (disliked) morale(N, 5);
                else if (favourite) {
                    if (random_greater(loyalty(N), 10)) upset_player();
                    if (r(temperament(N)) == 0 && r(nprof + 5) == 0 && r(loyalty(*P) + 10) != 0) turn_on_manager(*P, c, *pk, false);
                }
            }
            // Criticism is handled before backing, so a call carrying both flags never gets to the
            // backing part.
            return;
        }
        if (!(flags & squad_backed)) return;
        if (own) {
            // A player with grievance 0x2000000 takes no pleasure from backing on story 19. He
            // lets it pass when four or more are injured and his professionalism is at least 7;
            // otherwise a loyalty draw may add a further grievance. Either way the morale gain
            // below is skipped.
            if (s == 19 && (pk->grievances & 0x2000000)) {
                if (injured_count(c) >= 4 && professionalism(*P) >= 7) return;
                if (r(loyalty(*P)) < 5) pk->add_grievances(0x8000000, nullptr);
                return;
            }
            morale(*P, 10);
            // Personal values are changed through the editable record. Judging by the tests beside
            // the writes, personal_89 holds loyalty at 0, pressure at 1, professionalism at 2 and
            // temperament at 4.
            STAFF* editable = database_tables().staff.get(P->id);
            if (s == 6) {
                if (temperament(*P) > 1 && r(professionalism(*P)) == 0) editable->personal_89[4] = stepped(editable->personal_89[4], -1);
                if (ppl->aggression < 20 && r(professionalism(*P)) == 0) ppl->aggression = stepped(ppl->aggression, 1);
                if (ppl->hidden_37 < 20 && r(professionalism(*P)) == 0) ppl->hidden_37 = stepped(ppl->hidden_37, 1);
            }
            // Lifts the same grievance that makes him demand support on stories 30 and 32.
            if ((pk->grievances & 0x40000) && random_greater(pressure(*P), 8)) pk->remove_grievances(0x40000);
            // Backing may make him slacken, with a lower work rate and some strain, or else settle
            // him, with strain cleared and perhaps more loyalty. One visit cannot do both.
            if (r(ppl->work_rate) == 0 && random_less(professionalism(*P), 10)) {
                if (r(ppl->work_rate) != 0) ppl->work_rate = stepped(ppl->work_rate, -1);
                add_strain(*P, r(15));
            } else if (random_greater(professionalism(*P), 25) && random_greater(ppl->work_rate, 40)) {
                clear_strain(*P);
                if (loyalty(*P) < r(30)) editable->personal_89[0] = stepped(editable->personal_89[0], 1);
            }
            // These bounds feed the gratitude draws below and depend on how well earned the
            // backing was: 60 and 40 when clearly earned, 10 and 10 when clearly not, 40 and 20 in
            // between.
            int favourite_bound = 40, thanks_bound = 20;
            if (S > T + 0.5) favourite_bound = 60, thanks_bound = 40;
            else if (S < T - 0.5) favourite_bound = 10, thanks_bound = 10;
            if (get_strain(P->id) < 50) {
                const int prof = professionalism(*P);
                if (S > T + 0.5) {
                    if (r(prof + 10) == 0) add_strain(*P, r(20));
                } else if (S < T - 0.5) {
                    // Less professional players draw from a wider range: professionalism 5 uses
                    // r(25), 20 uses r(10).
                    if (r(prof) == 0) add_strain(*P, r(30 - prof));
                } else if (r(prof + 5) == 0) {
                    add_strain(*P, r(20));
                }
            }
            if (random_greater(loyalty(*P), thanks_bound)) {
                generate_player_thanks_story(*P, c, s, 0);
                // A thanks_bound of 10 marks backing that was clearly not earned, so in that case
                // he gives thanks but keeps grievance 0x4000000.
                if (s == 10 && thanks_bound != 10 && (pk->grievances & 0x4000000)) pk->remove_grievances(0x4000000);
            }
            // Both draws must succeed. The two grievances removed are the pair turn_on_manager can
            // set, so this undoes that part of a falling-out even when the club has no manager to
            // favour.
            if (random_greater(ambition(*P), favourite_bound) && random_greater(loyalty(*P), favourite_bound)) {
                if (const STAFF* manager = manager_of(c)) add_favourite_staff(P, manager, 0);
                pk->remove_grievances(0x2008);
            }
            return;
        }
        const bool disliked = is_disliked_staff_of(P, &N), favourite = is_favourite_staff_of(P, &N);
        const bool thirty = s == 30;
        if (S > T + 1.5) {
            if (thirty && r(temperament(N)) == 0 && r(nprof + 5) == 0 && r(loyalty(*P) + 10) != 0) turn_on_manager(*P, c, *pk, false);
            // On story 30 backing goes down worse with the rest of the squad: -15 instead of -5
            // for those who dislike P, and even those who favour him lose 5 instead of gaining 5.
            if (disliked) morale(N, thirty ? -15 : -5);
            else if (favourite) morale(N, thirty ? -5 : 5);
        } else if (S < T - 1.5) {
            if (thirty && r(temperament(N) / 2) == 0 && r(nprof / 2) == 0) turn_on_manager(*P, c, *pk, false);
            if (disliked) morale(N, thirty ? -25 : -15);
            else if (favourite) morale(N, thirty ? -5 : 10);
        } else if (thirty && r(temperament(N)) == 0 && r(nprof) == 0) {
            turn_on_manager(*P, c, *pk, false);
        }
    });
}

// Story types 37, 31 and 32 have their own outcomes; the others become flags for
// apply_squad_reaction, chosen by the answer code. Nothing changes unless the code is 1 to 3, the
// manager has non-player data, P has a contract and the club's form can be worked out, because
// that form is handed on as the measure for the score.
void MEDIA::apply_player_story_response(const STAFF& P, const CLUB& c, int s, int code)
{
    if (code < 1 || code > 3) return;
    if (!non_player_of(manager_of(c))) return;
    if (!service<CONTRACT_MANAGER_SERVICES>().get_contract(P)) return;
    double F = 0;
    if (!club_form(c, F)) return;
    STAFF_CONTRACT* k = edit_contract_at(P, c);
    const double K = chairman_factor(c, 0.5);
    const PRESS_BOARD_CALLS& board = service<PRESS_BOARD_CALLS>();
    // Reads and writes the stored value on each call, so several calls in one answer add up, each
    // clamped to 1..10000. A value of 9950 raised by 100 stops at 10000.
    const auto direct = [&](int which, int change) {
        std::int16_t values[3] = {};
        std::uint16_t aims = 0;
        if (board.get_confidence(c, values, aims)) board.set_confidence(c, which, std::clamp(values[which] + change, 1, 10000));
    };
    const auto supporters = [&](int change) { direct(press_supporters_confidence, change); };
    const auto board_change = [&](int change) { direct(press_board_confidence, change); };
    const bool club_favourite = is_club_favourite_staff(&P, &c), club_disliked = is_club_disliked_staff(&P, &c);
    const STAFF* chairman = chairman_of(c);
    const STAFF* manager = manager_of(c);
    const bool chair_favourite = chairman && is_favourite_staff_of(&P, chairman);
    const bool chair_disliked = chairman && is_disliked_staff_of(&P, chairman);
    STAFF* editable = database_tables().staff.get(P.id);
    PLAYER* pl = edit_player_of(&P);
    // Must stay ahead of the story branches, which write through both pointers. sour_on_manager
    // below also uses k, but not until it is called.
    if (!k || !pl) return;
    const auto sour_on_manager = [&](bool with_style) {
        if (manager) add_disliked_staff(&P, manager, 1);
        // Grievance 0x8 is added on each call; 0x2000 joins it when the caller asks for it and a
        // pressure draw comes out 0.
        k->add_grievances(0x8 | (with_style && r(pressure(P)) == 0 ? 0x2000u : 0u), nullptr);
    };

    if (s == 37) {
        if (code == 1) {
            supporters(club_favourite ? 200 : -50);
            // Giving way to a player of low professionalism can cost him a point of
            // professionalism and of temperament. The tests for more than 1 match the lower limit
            // in stepped.
            if (professionalism(P) < 10 && r(professionalism(P)) < 5) {
                if (professionalism(P) > 1 && r(professionalism(P)) != 0) editable->personal_89[2] = stepped(editable->personal_89[2], -1);
                if (temperament(P) > 1 && r(temperament(P)) != 0) editable->personal_89[4] = stepped(editable->personal_89[4], -1);
            }
            morale(P, 10);
            if (r(temperament(P)) != 0 && manager && is_disliked_staff_of(&P, manager)) remove_disliked_staff(manager, &P);
            // Clears the upset flag that answer 2 to the same story may have set.
            if (r(pressure(P)) != 0 && (k->get_upset_flags() & 0x800)) k->clear_upset_flags(0x800);
        } else if (code == 2) {
            supporters(club_favourite ? -50 : 200);
            // A player with professionalism 11 or more may shrug the answer off here. The
            // supporters' change above stands, but his morale and loyalty are left untouched.
            if (professionalism(P) >= 11 && r(20) < professionalism(P)) return;
            if (professionalism(P) <= 5) {
                if (random_less(pressure(P), 10)) k->add_upset_flags(0x800);
                else {
                    // If the pressure draw spares him the upset flag, the setback may harden him
                    // instead, with separate draws for pressure, determination and work rate.
                    if (pressure(P) < 20 && r(pressure(P)) == 0) editable->personal_89[1] = stepped(editable->personal_89[1], 1);
                    if (P.determination < 20 && r(P.determination) == 0) editable->determination = stepped(editable->determination, 1);
                    if (pl->work_rate < 20 && r(pl->work_rate) == 0) pl->work_rate = stepped(pl->work_rate, 1);
                }
            }
            morale(P, -10);
            if (k->is_unsettled()) {
                if (loyalty(P) > 1 && random_less(loyalty(P), 25)) editable->personal_89[0] = stepped(editable->personal_89[0], -1);
                if (r(loyalty(P)) == 0) sour_on_manager(true);
            }
        } else {
            supporters(-100);
            board_change(-50);
        }
        return;
    }
    if (s == 31) {
        if (code == 3) {
            morale(P, random_difference(8, 8));
            for_each_squad_player(c, [&](const STAFF& V, STAFF_CONTRACT&) {
                // P is left out because his own, wider morale draw was made just above.
                if (V.id != P.id) morale(V, random_difference(5, 5));
            });
            return;
        }
        if (code == 1) {
            // These four tests are independent and their effects add up: a player favoured by both
            // club and chairman lifts the board by 100 + 250 = 350.
            if (club_favourite) { supporters(200); board_change(100); }
            if (club_disliked) { supporters(-100); board_change(-100); }
            if (chair_favourite) board_change(250);
            if (chair_disliked) board_change(-250);
            if (k->is_unsettled()) {
                morale(P, -10);
                if (random_less(loyalty(P), 25)) {
                    // Losing loyalty and turning on the manager hang on the same draw here, so an
                    // unsettled player suffers both or neither.
                    if (loyalty(P) > 1 && r(loyalty(P)) == 0) {
                        editable->personal_89[0] = stepped(editable->personal_89[0], -1);
                        sour_on_manager(true);
                    }
                }
            } else {
                morale(P, 10);
            }
            for_each_squad_player(c, [&](const STAFF& V, STAFF_CONTRACT&) {
                if (V.id == P.id) return;
                if (is_favourite_staff_of(&P, &V)) morale(V, 10);
                else if (is_disliked_staff_of(&P, &V)) morale(V, -5);
                else morale(V, random_difference(5, 5));
            });
        } else {
            if (club_favourite) { supporters(-500); board_change(-200); }
            if (club_disliked) { supporters(500); board_change(200); }
            if (chair_favourite) board_change(-500);
            if (chair_disliked) board_change(200);
            // The reverse of answer 1: the unsettled player is the one who is pleased, and the
            // settled one is hurt.
            if (k->is_unsettled()) {
                morale(P, 10);
            } else {
                morale(P, -10);
                if (random_less(loyalty(P), 25)) {
                    if (loyalty(P) > 1 && r(loyalty(P)) == 0) editable->personal_89[0] = stepped(editable->personal_89[0], -1);
                    // Outside the loyalty draw above, so the dislike can be added even when his
                    // loyalty does not drop.
                    if (manager) add_disliked_staff(&P, manager, 1);
                }
            }
            for_each_squad_player(c, [&](const STAFF& V, STAFF_CONTRACT&) {
                if (V.id == P.id) return;
                // Professionalism softens the blow for those who favour P: 20 gives 10 - 15 = -5,
                // while 1 gives 0 - 15 = -15.
                if (is_favourite_staff_of(&P, &V)) morale(V, professionalism(V) / 2 - 15);
                else if (is_disliked_staff_of(&P, &V)) morale(V, 10);
                else if (random_greater(ambition(V), 20) && random_less(professionalism(V), 20)) morale(V, -5);
            });
        }
        return;
    }
    if (s == 32) {
        if (code == 1) {
            change_supporters_confidence(c, &P, s, club_favourite ? 500 : club_disliked ? -1500 : -500, code);
            // Answer 1 costs board confidence whatever the chairman thinks of him. With K at 1.5 a
            // favourite costs 500, a disliked player 3500 and another player 2000.
            change_board_confidence(c, &P, s, static_cast<int>(chair_favourite ? 1000 * K - 2000 : chair_disliked ? -1000 * K - 2000 : -2000),
                                    code, 0);
            apply_squad_reaction(c, s, squad_backed, F, code, 0, &P);
        } else if (code == 2) {
            // Answer 2 wins confidence only from those who dislike him: 3000 from the supporters,
            // and from the board 3000 scaled by K, so 4500 at 1.5. Answer 3 to this story changes
            // nothing.
            if (club_disliked) change_supporters_confidence(c, &P, s, 3000, code);
            if (chair_disliked) change_board_confidence(c, &P, s, static_cast<int>(3000 * K), code, 0);
            apply_squad_reaction(c, s, squad_criticised, F, code, 0, &P);
        }
        return;
    }
    if (code == 1) {
        apply_squad_reaction(c, s, 0x500, F, code, 0, &P);
        return;
    }
    if (code == 3) {
        apply_squad_reaction(c, s, 0x404, F, code, 0, &P);
        return;
    }
    // The dispute check before the squad's reaction to criticism.
    static constexpr int group_a[] = {0, 1, 2, 5, 6, 9, 11, 13, 14, 15, 17, 18, 19};
    static constexpr int group_b[] = {3, 4, 12, 16, 35};
    // Stories in neither group, such as 10 or 30, leave holds false and go straight to the squad's
    // reaction.
    const bool in_a = std::find(std::begin(group_a), std::end(group_a), s) != std::end(group_a);
    const bool in_b = std::find(std::begin(group_b), std::end(group_b), s) != std::end(group_b);
    // Both groups start from this profile: a highly rated, ambitious player aged 20 to 33. The
    // limits on reputation, ability and ambition are exclusive, so ability 120 fails and 121
    // passes.
    const bool common = pl->current_reputation > 6750 && pl->current_ability > 120 && P.age >= 20 && P.age <= 33 && ambition(P) > 10;
    bool holds = false;
    if (in_a)
        holds = common && (pl->world_reputation > 3750 || k->playing_time_satisfaction == 100) && professionalism(P) < 10 &&
                loyalty(P) < 6 && temperament(P) < 10;
    else if (in_b)
        holds = common && pl->world_reputation > 3750 && professionalism(P) < 6 && pressure(P) > 10 && (loyalty(P) < 6 || temperament(P) < 6);
    // Checked first because the reaction below can add grievances and cut contentment, and this
    // answer would then help to meet its own conditions. He must already be upset, below -25
    // contentment and unsettled before the final loyalty draw.
    if (holds && (k->get_upset_flags() != 0 || k->grievances != 0) && k->contentment < -25 && k->is_unsettled() && r(loyalty(P)) == 0)
        service<DISPUTE_SERVICES>().start_dispute(P, c, 4, r(4) == 0);
    // Runs whether or not a dispute was started.
    apply_squad_reaction(c, s, 0x480, F, code, 0, &P);
}
