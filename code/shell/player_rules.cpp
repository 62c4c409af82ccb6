// A visited player's grievances, upsets, discontent decay and morale drift.
#include <algorithm>

#include "base/random.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/finance/finance.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/dressing_room.h"
#include "code/services/people.h"
#include "code/services/player_reactions.h"
#include "code/services/player_stories.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/shell/player_grievances.h"
#include "code/shell/player_update.h"
#include "code/shell/player_visit.h"

namespace {

// A mask of several bits answers true when at least one of them is set, which the combined
// grievance tests further down rely on to skip a whole group of rules at once.
bool has(std::int32_t bits, std::int32_t bit) { return (bits & bit) != 0; }
// The bit constants are signed while the contract's methods take unsigned masks, so these three
// wrappers keep the conversion in one place.
void remove_grievance(STAFF_CONTRACT& k, std::int32_t bit) { k.remove_grievances(static_cast<std::uint32_t>(bit)); }
void set_upset(STAFF_CONTRACT& k, std::int32_t bit) { k.add_upset_flags(static_cast<std::uint32_t>(bit)); }
void clear_upset(STAFF_CONTRACT& k, std::int32_t bit) { k.clear_upset_flags(static_cast<std::uint32_t>(bit)); }

// Returns a copy, so later changes to the table do not reach a caller already holding one. A null
// club, a negative id or an id past the end of the table gives a default-constructed record
// instead of an out-of-range read.
CLUB_RUNTIME club_runtime(const CLUB* club)
{
    // Held by reference so that only the one record is copied, not the table.
    const std::vector<CLUB_RUNTIME>& table = game_state().club_runtime;
    if (!club || club->id < 0 || static_cast<std::size_t>(club->id) >= table.size()) return CLUB_RUNTIME{};
    return table[static_cast<std::size_t>(club->id)];
}

}  // namespace

// The attitude penalty q of the upset rules.
int attitude_penalty(int ambition, int p6)
{
    // The result is always negative, from -2 down to -11. The tests run in order, so 20 must be
    // asked before 16 and 1 before 5. An ambition of 17 with p6 at 12 gives -3 - 1 = -4, and an
    // ambition of 1 with p6 at 20 gives -8 - 3 = -11.
    int q = ambition == 20 ? -2 : ambition >= 16 ? -3 : ambition == 1 ? -8 : ambition <= 5 ? -5 : -4;
    if (p6 == 20) q -= 3;
    else if (p6 >= 16) q -= 2;
    else if (p6 >= 11) q -= 1;
    return q;
}

namespace {

// Needs a player record, since morale sets the first draw. The higher the morale, the likelier a
// fall and the larger it can be; a badly injured player keeps his discontent as it stands.
void decay_discontent(PERSON_VISIT& v)
{
    STAFF_RUNTIME_RECORD& rt = *v.runtime;
    if (rt.discontent == 0 || badly_injured(v)) return;
    // x serves twice, as the chance of a fall and as its size. With x at 12 the second draw must
    // come below 12, and the fall is then drawn with the bound 12 / 5 + 2 = 4.
    const int x = random_number(v.player->morale + 5);
    // The floor at 0 is applied while the value is still an int; without it a discontent of 2 less
    // 3 would wrap to 255 in the unsigned byte.
    if (random_number(40) < x) rt.discontent = static_cast<std::uint8_t>(std::max(rt.discontent - random_number(x / 5 + 2), 0));
}

// Withdraws the player's own transfer request once no grievance is left. A human-managed club,
// squad status 7 or the unsettled-squad upset keeps the request standing. It runs before the rules
// that settle grievances, so a grievance that ends there frees the request only on a later visit.
void take_off_transfer_list(PERSON_VISIT& v)
{
    STAFF_CONTRACT* k = v.contract;
    if (!v.club || !k || !(k->listing_flags & contract_transfer_requested) || k->grievances != 0 || v.human_club) return;
    if (k->get_squad_status() == 7) return;
    // Unsettled: the contract's upsets include the unsettled-squad flag.
    if (has(k->upset_flags, upset::unsettled_squad)) return;
    // Only the request bit is cleared; the other listing flags share this byte and must survive.
    k->listing_flags = static_cast<std::uint8_t>(k->listing_flags & ~contract_transfer_requested);
}

// Pulls morale half-way towards a target on the visits where the first draw is 0. The target is
// 10, raised by a draw early in the season and then moved by 3 for a person the club favours or
// dislikes.
void drift_morale(PERSON_VISIT& v)
{
    if (random_number(10) != 0) return;
    int target = 10;
    if (v.club && v.club->division >= 0) {
        const COMP_TEAM_STATS* stats = service<COMPETITION_SERVICES>().find_team_stats(v.club->division, v.club->id);
        // The bound shrinks as games are played: after 4 games it is 10 - 4 = 6, and from the
        // tenth game on the target stays at 10. The games test also keeps the bound positive.
        if (stats && stats->games < 10) target = 10 + random_number(10 - stats->games);
    }
    if (v.club) {
        // Favourite is asked first, so a person on both lists gets the 3 added and not taken away.
        if (is_club_favourite_staff(v.person, v.club)) target += 3;
        else if (is_club_disliked_staff(v.person, v.club)) target -= 3;
    }
    const int morale = v.player->morale;
    // The integer division rounds down for positive sums, so morale 6 with target 13 gives 19 / 2
    // - 6 = 3, while morale 12 with target 13 gives 0 and stays one short. From above the last
    // step is taken: 13 towards 12 gives -1.
    if (morale != target) adjust_player_morale(v.person, static_cast<std::int8_t>((morale + target) / 2 - morale), 1);
}

// Rule 6: the upsets and grievances that need only the contract and the club's situation.
void settle_upsets(PERSON_VISIT& v)
{
    STAFF_CONTRACT& k = *v.contract;
    const CLUB* c = v.club;
    const CLUB_RUNTIME runtime = club_runtime(c);
    const int shift = runtime.league_shift;
    const int unsettled = runtime.unsettled_count;
    // (The conditions before a draw only read, so the person's own attributes are asked first.)
    if (has(k.upset_flags, upset::club_below_ambition)) {
        // Clearing needs the penalty below the league shift and setting needs it above, so when
        // the two are equal the upset stays as it is. With a penalty of -4, a shift of -3 clears
        // it, -5 may set it and -4 does neither.
        if (!c || attitude_penalty(v.p(2), v.p(6)) < shift) clear_upset(k, upset::club_below_ambition);
    } else if (c && v.p(4) + v.p(6) < 20) {
        const DATE joined = v.person->club_joined;
        const int status = k.get_squad_status();
        // Only squad statuses 1 to 3 qualify, and only after more than p(4) + 90 days at the club:
        // with p(4) at 10, from day 101. The draw stands last, so it is made only when everything
        // else holds.
        if (status >= 1 && status <= 3 && v.today.days_since(joined) > v.p(4) + 90 && shift < attitude_penalty(v.p(2), v.p(6)) &&
            random_number(v.p(6) + 5) == 0)
            set_upset(k, upset::club_below_ambition);
    }
    if (has(k.upset_flags, upset::flag_1000) && random_number(10) == 0) clear_upset(k, upset::flag_1000);
    if (has(k.upset_flags, upset::transfer_request_story)) {
        const int p5 = v.p(5);
        // A higher p5 gives a smaller bound, so a shorter run of played matches ends the upset.
        // With p5 at 7 the bound is 2, and a draw of 1 then needs a run of at least 3.
        const int w = p5 >= 16 ? 0 : p5 >= 11 ? 1 : p5 >= 6 ? 2 : p5 >= 2 ? 3 : 5;
        if (random_number(w) + 1 < k.played_match_run) clear_upset(k, upset::transfer_request_story);
    }
    // (Both rules act only on their own grievance: a contract with neither passes them by.)
    if (has(k.grievances, grievance::bit_40000000 | grievance::more_ambitious_club)) {
        // Both grievances follow one rule and differ only in the bound of the second draw, which
        // is 4 wider for the first of them.
        for (const auto& [bit, p5_bound] : {std::pair{grievance::bit_40000000, v.p(5) + 4}, std::pair{grievance::more_ambitious_club, v.p(5)}}) {
            if (!has(k.grievances, bit)) continue;
            if (!c) {
                remove_grievance(k, bit);
            } else if (passes_day_gate(v.person->id, v.day_of_year, 7)) {
                // The better the league shift, the easier the removal: below 1 the limit is p(2) +
                // 25, at 1 or 2 it falls to p(2) + 5, which makes a low first draw likelier, and
                // from 3 on a single non-zero draw is enough.
                const bool removed = shift < 3 ? random_less(shift < 1 ? v.p(2) + 25 : v.p(2) + 5, p5_bound)
                                               : random_number(p5_bound) != 0;
                if (removed) remove_grievance(k, bit);
            }
        }
    }
    if (has(k.grievances, grievance::bit_80000000)) {
        // There are two ways out. This one depends on luck alone and is drawn on every visit with
        // the grievance; the other is tried only if it fails, and asks for a run of 3 played
        // matches, the ten-day gate and satisfaction with playing time.
        const bool first = random_number(v.p(5)) != 0 && random_number(15) == 0;
        if (first || (k.played_match_run >= 3 && passes_day_gate(v.person->id, v.day_of_year, 10) &&
                      k.playing_time_satisfaction >= 1 && random_number(v.p(5)) != 0))
            remove_grievance(k, grievance::bit_80000000);
    }
    if (c) {
        // This and the next rule can both act on one visit, lifting contentment by 10 in all;
        // change_mood holds the result within -100 and 100. Both read the grievances after the
        // removals above, so one that ended just now no longer stands in the way.
        if (k.grievances == 0 && !listed_at(v, c) && unsettled == 0 && v.p(6) >= 15) change_mood(k, 5);
        if (k.grievances == 0 && shift >= 3 && v.p(4) >= 11) change_mood(k, 5);
    }
    if (has(k.upset_flags, upset::unsettled_squad)) {
        // Below 3 unsettled players the upset always ends, while setting it takes at least 8, so
        // it does not flicker around a single count.
        if (!c || unsettled < 3 || random_less(unsettled + 1, v.p(5))) clear_upset(k, upset::unsettled_squad);
    } else if (c && v.p(2) >= 11 && v.p(6) >= 11) {
        const int p5 = v.p(5);
        const int w = p5 == 20 ? 5 : p5 >= 16 ? 3 : p5 >= 11 ? 2 : p5 >= 6 ? 1 : 0;
        // With p5 at 12, w is 2, so the count must be at least 10 before the draw, whose bound is
        // then 2 + 12 + 1 = 15. The upset follows only on a 0.
        if (w + 7 < unsettled && random_number(w + p5 + 1) == 0) set_upset(k, upset::unsettled_squad);
    }
    if (!c) remove_grievance(k, grievance::club_finances);
}

// Rule 7: with a club, while not out for long.
void settle_grievances(PERSON_VISIT& v)
{
    STAFF_CONTRACT& k = *v.contract;
    const STAFF& s = *v.person;
    INJURY_DAYS days;
    // An injury with 31 days or more to full training skips the whole rule: no grievance here
    // ends, starts or costs mood meanwhile. The days are read only after current_injury has
    // answered true.
    if (current_injury(v, days) && days.to_full_training >= 31) return;
    const PLAYER& pl = *v.player;
    const bool interest_bit = (k.listing_flags & 0x1) != 0;
    // The interest bit opens this by itself; without it the player needs both a reputation of at
    // least 5751 and a grievance. The draw comes last and limits how often the clubs are counted.
    if ((v.runtime->flags & 0xF) == 0 && ((pl.current_reputation >= 5751 && k.grievances != 0) || interest_bit) &&
        random_number(20) == 0)
        service<SHORTLIST_SERVICES>().count_interested_clubs(s, interest_bit ? 1 : 0);
    if (has(k.grievances, grievance::bit_80000) && random_less(100, v.p(5))) remove_grievance(k, grievance::bit_80000);
    const CLUB_FINANCE* accounts = club_accounts(v, *v.club);
    if (has(k.grievances, grievance::pay_demands_unmet)) {
        const DATE start = k.start_date;
        // The grievance starts at stricter figures than those that end it, so small changes do not
        // toggle it. With p(2) at 16 it needs an ability above 121 to start and ends below 116;
        // world reputation must reach 5251 to start and drop under 5000 to end. A contract less
        // than 30 days old ends it too.
        if (!accounts || v.today.days_since(start) < 30 || pl.world_reputation < 5000 || pl.current_ability < v.p(2) + 100 ||
            v.age() >= 33)
            remove_grievance(k, grievance::pay_demands_unmet);
    } else if (accounts && v.p(4) < 15 && v.p(2) >= 16 && (pl.attacking_midfielder_rating == 20 || pl.striker_rating == 20) &&
               !has(k.grievances, grievance::bigger_club) && !listed_at(v, v.club) &&
               pl.current_ability > v.p(2) + 105 && pl.world_reputation >= 5251 && passes_day_gate(s.id, v.day_of_year, 7) &&
               random_number(v.p(6) + v.p(4) + 10) == 0) {
        const std::int32_t highest = accounts->highest_wage;
        // The wage must lie below nine tenths of the club's highest: with a highest wage of
        // 10,000, a player on 8,999 complains and one on 9,000 does not.
        if (trunc_int(0.9 * highest) > k.wage) k.add_grievances(grievance::pay_demands_unmet, nullptr);
    }
    if (has(k.grievances, grievance::bit_100000)) {
        // From 24 on a run of played matches helps, and a run of 3 always satisfies the first test
        // if the draw stays below its bound of 4. Younger players need a run of missed matches
        // instead: with p(5) at 15, more than 6.
        const bool removed = v.age() >= 24 ? random_number(4) <= k.played_match_run && random_less(100, v.p(2))
                                           : 21 - v.p(5) < k.missed_match_run && random_less(20, v.p(2));
        if (removed) remove_grievance(k, grievance::bit_100000);
    }
    if (has(k.grievances, grievance::more_loyal_club) && random_less(50, v.p(2)))
        remove_grievance(k, grievance::more_loyal_club);
    if (has(k.grievances, grievance::strongest_position)) {
        // While the complaint lasts it costs 5 contentment a visit. A draw of 0 or two missed
        // matches in a row end it, and the matching upset goes with it.
        if (random_number(v.p(2) + 15) != 0 && k.missed_match_run < 2) {
            change_mood(k, -5);
        } else {
            remove_grievance(k, grievance::strongest_position);
            clear_upset(k, upset::wrong_position);
        }
    }
    // Reached also by players who have the upset without the grievance; for them one missed match
    // is enough.
    if (has(k.upset_flags, upset::wrong_position) && (random_number(v.p(2) + 5) == 0 || k.missed_match_run >= 1))
        clear_upset(k, upset::wrong_position);
    if (has(k.upset_flags, upset::flag_100) && random_number(v.p(2) + 5) == 0) clear_upset(k, upset::flag_100);
    if (has(k.upset_flags, upset::flag_80)) {
        // The mood is lowered only on visits where the upset survives the draw, and only with p(8)
        // below 6.
        if (random_number(v.p(2) + 5) == 0) clear_upset(k, upset::flag_80);
        else if (v.p(8) < 6) change_mood(k, -5);
    }
    // The gate day removes this grievance whatever the draw would say; on other days the draw
    // gives an earlier chance.
    if (has(k.grievances, grievance::more_than_bit_part) &&
        (passes_day_gate(s.id, v.day_of_year, 10) || random_number(v.p(2)) == 0))
        remove_grievance(k, grievance::more_than_bit_part);
    // 7.9: the story of an unsettled squad player.
    if (s.club_job == 11 && has(k.grievances, grievance::regular_football) && !listed_at(v, v.club) &&
        !v.on_loan_elsewhere && k.played_match_run == 0 && k.missed_match_run >= 2 &&
        k.playing_time_satisfaction < 2 * (10 - v.p(4)) - random_number(100) && v.p(2) > random_number(10) &&
        v.p(6) < random_number(5) + 5 && v.p(8) < random_number(5) + 5 && pl.current_reputation > random_number(3000) + 1500 &&
        v.age() >= 20 && (v.day_of_year + s.id + 8) % 14 == 0 && random_number(v.p(6)) == 0)
        service<PRESS_STORY_SERVICES>().generate_player_form_story(s, v.club, '#');
    if (has(k.upset_flags, upset::flag_20) && random_at_least(v.p(7), 50)) clear_upset(k, upset::flag_20);
    if (has(k.grievances, grievance::bit_8000000)) {
        // The cost is taken before the removal is tried, so the visit that ends the grievance
        // still lowers the mood.
        change_mood(k, -5);
        if (random_at_least(v.p(4), 75)) remove_grievance(k, grievance::bit_8000000);
    }
    if (has(k.grievances, grievance::media_spotlight)) {
        // Marked on the visit before the removal below, so it stays true for the rest of this
        // visit even if the grievance ends now.
        v.media_shy = true;
        if (v.p(5) < 6) change_mood(k, -5);
        if (random_at_least(v.p(5), 50)) remove_grievance(k, grievance::media_spotlight);
    }
}

// The first of the person's disliked persons who plays for the same club, or null.
const STAFF* disliked_team_mate(const STAFF& s)
{
    const DATABASE_TABLES& db = database_tables();
    const STAFF_PREFERENCES* prefs = db.preferences.get(s.preferences);
    if (!prefs) return nullptr;
    for (int i = 0; i < 3; ++i) {
        const STAFF* other = db.staff.get(prefs->disliked_staff[i]);
        // The test for a negative club keeps two persons without a club, whose equal ids would
        // otherwise match, from counting as team-mates.
        if (other && other->club >= 0 && other->club == s.club) return other;
    }
    return nullptr;
}

// Rule 8: later in the visit, with a contract and a club.
void settle_late_grievances(PERSON_VISIT& v)
{
    STAFF_CONTRACT& k = *v.contract;
    const STAFF& s = *v.person;
    // Both answers are taken once and used by all the rules below, so they judge the same
    // situation.
    const bool arranged = transfer_arranged(v);
    const bool listed = listed_at(v, v.club);
    // This comes before the press stories about lack of football, so a player with two played
    // matches in a row no longer has the grievance they ask for. At a club with a parent the
    // grievances stay.
    if (!v.club_has_parent && k.played_match_run >= 2) {
        remove_grievance(k, grievance::regular_football);
        remove_grievance(k, grievance::left_out_unfairly);
    }
    const PRESS_STORY_SERVICES& press = service<PRESS_STORY_SERVICES>();
    const PLAYER& pl = *v.player;
    if (has(k.grievances, grievance::regular_football) && !listed && !arranged && k.contentment < -25 && k.played_match_run < 2 &&
        v.p(5) < 6 && random_number(v.p(6) + 5) == 0 && pl.current_reputation >= 4251 &&
        passes_day_gate(s.id, v.day_of_year, 7)) {
        press.transfer_request_story(s);
        // settle_upsets has already run on this visit, so the upset lasts at least until the next
        // one, where a run of played matches can end it.
        set_upset(k, upset::transfer_request_story);
    }
    // The press hears of a player unhappy about his lack of first-team football.
    if (has(k.grievances, grievance::regular_football) && !listed && !arranged && s.club_job == 11 && k.missed_match_run >= 2 &&
        k.contentment < -25 && pl.current_reputation >= 4251 && (v.day_of_year + s.id) % 14 == 9 && random_number(v.p(6) + 5) == 0)
        press.generate_first_team_story(s);
    if (has(k.grievances, grievance::homesick)) {
        const DATABASE_TABLES& db = database_tables();
        const NATION* own = db.nations.get(s.nation);
        const NATION* club_nation = db.nations.get(v.club->nation);
        // A shared first language ends homesickness at once. If either nation is not found, the
        // grievance stays and the story may still be told.
        if (own && club_nation && own->first_language == club_nation->first_language) {
            remove_grievance(k, grievance::homesick);
        } else if (s.club_job == 11 && !arranged && !v.on_loan_elsewhere && pl.current_reputation >= 4251 &&
                   (v.day_of_year + s.id) % 12 == 4 && v.p(6) < random_number(5) + 5 && v.p(4) < random_number(5) + 5) {
            // A player already in a story gets an extra chance first; the second draw is made only
            // when that one fails.
            if ((press.has_story_about(s) && random_less(v.p(6), 6)) || random_number(v.p(6) + 5) == 0)
                press.generate_player_form_story(s, v.club, 1);
        }
    }
    // The disliked team-mate is looked for only where one of the two rules about him acts.
    const bool dislike_rules = has(k.upset_flags, upset::disliked_team_mate) || has(k.grievances, grievance::dislikes_team_mate);
    const STAFF* disliked = dislike_rules ? disliked_team_mate(s) : nullptr;
    if (has(k.upset_flags, upset::disliked_team_mate)) {
        // The upset can fade although the team-mate is still there: with p(8) at 5 and p(6) at 15
        // the bound is 15, and a draw of 0 clears it. The grievance below has no such draw and
        // lasts as long as the team-mate does, so with both present one visit can cost 10.
        if (disliked && random_number(v.p(8) - v.p(6) + 25) != 0) change_mood(k, -5);
        else clear_upset(k, upset::disliked_team_mate);
    }
    if (has(k.grievances, grievance::dislikes_team_mate)) {
        if (disliked) change_mood(k, -5);
        else remove_grievance(k, grievance::dislikes_team_mate);
    }
    // 8.6: the story of a player about to leave.
    if (s.club_job == 11 && v.age() >= 24 && !v.on_loan_elsewhere && v.club->division >= 0 && k.missed_match_run >= 3 &&
        pl.current_reputation > 4000 + random_number(25 * (v.p(8) + 2 * (65 - v.p(2)))) && !badly_injured(v) &&
        !service<DISCIPLINE_SERVICES>().is_banned(s, v.club->division) && arranged && k.get_squad_status() >= 1 &&
        k.get_squad_status() <= 3 && !listed && v.p(2) >= 11 && (v.day_of_year + s.id) % 14 == 5 &&
        ((press.has_story_about(s) && random_less(v.p(6), 6)) || random_number(v.p(6)) == 0))
        press.generate_player_form_story(s, v.club, 3);
    // (Each rule acts only on its own grievance: a contract with none of the three passes them by.)
    if (has(k.grievances, grievance::treated_unfairly | grievance::manager_disrespects_players | grievance::should_have_talked))
        for (const auto& [bit, bound] : {std::pair{grievance::treated_unfairly, 50}, std::pair{grievance::manager_disrespects_players, 40},
                                         std::pair{grievance::should_have_talked, 105}})
            if (has(k.grievances, bit) && random_number(bound - v.p(6) - v.p(4)) == 0) remove_grievance(k, bit);
    if (has(k.grievances, grievance::transfer_listed_grudge)) {
        change_mood(k, -5);
        // Being listed ends the grudge, but only after this visit's 5 has been taken.
        if (listed) remove_grievance(k, grievance::transfer_listed_grudge);
    }
    if (has(k.grievances, grievance::bit_800000)) {
        change_mood(k, -5);
        if (arranged) {
            remove_grievance(k, grievance::bit_800000);
        } else if (s.id % 14 == 0 && random_number(v.p(8) + 5) == 0) {
            remove_grievance(k, grievance::bit_800000);
        } else {
            remove_grievance(k, grievance::bit_800000);
            change_mood(k, 15);
        }
    }
    // Higher p(6) and p(4) shorten the wait: with 15 and 10 the bound is 75, with 1 and 1 it is
    // 98.
    if (has(k.grievances, grievance::more_important_role) && random_number(100 - v.p(6) - v.p(4)) == 0)
        remove_grievance(k, grievance::more_important_role);
    // A complaint about training lasts only while one of his training entries is above 50.
    if (has(k.grievances, grievance::training) && service<PLAYER_TRAINING_ENTRY_SERVICES>().highest_training_entry(s) <= 50)
        remove_grievance(k, grievance::training);
}

// random_less (limit, bound) for a limit past 65,535 written here, its common draw in line.
bool wide_draw_below(std::int32_t limit, std::int32_t bound)
{
    // The wide draw has its own statement so that it always comes first; within one comparison C++
    // would leave the order of the two calls open, and the sequence of random numbers could
    // change.
    const std::int32_t first = random_number_wide(limit);
    return first < random_number(bound);
}

}  // namespace

void run_transfer_interest(PERSON_VISIT& v)
{
    const STAFF& s = *v.person;
    const PLAYER& pl = *v.player;
    const SHORTLIST_SERVICES& shortlists = service<SHORTLIST_SERVICES>();
    // Well-known players, by reputation or by caps, attract a count only when unhappy: a grievance
    // or a listing at the club. Others need no unhappiness, only a rare draw, or a club outside
    // any division and a draw of 0. Since this runs after run_player_rules, it sees the grievances
    // that rule run has left.
    if (pl.current_reputation > 5000 + random_number(3000) || (random_number(10) < s.international_caps && pl.world_reputation >= 3001)) {
        const bool unhappy = v.contract && (v.contract->grievances != 0 || (v.club && listed_at(v, v.club)));
        if ((v.runtime->flags & 0xF) == 0 && unhappy && random_number(17) == 0) shortlists.count_interested_clubs(s, 1);
    } else if (wide_draw_below(2000000, pl.current_reputation) ||
               (v.club && v.club->division < 0 && random_number(20) == 0)) {
        shortlists.count_interested_clubs(s, 1);
    }
}

namespace {

// Rule 2: a dispute that has no ground any more ends.
void end_dispute(PERSON_VISIT& v)
{
    const DISPUTE_SERVICES& disputes = service<DISPUTE_SERVICES>();
    // The answer is the id of the club the dispute is with, negative for none. The dispute ends if
    // he is no longer at that club, or if he is there with no upset, no grievance and contentment
    // of at least 1; otherwise it stands. The flag passed on tells the two endings apart.
    const std::int32_t against = disputes.get_dispute(*v.person);
    if (against < 0) return;
    if (!v.club || against != v.club->id) {
        disputes.clear_dispute(*v.person, false);
    } else if (v.contract && v.contract->upset_flags == 0 && v.contract->grievances == 0 && v.contract->contentment >= 1) {
        disputes.clear_dispute(*v.person, true);
    }
}

}  // namespace

// Applies a visited player's daily rules in a fixed order: first those that cope with a missing
// contract or club, then those that need them. Disputes and transfer requests are looked at before
// grievances are settled, so they react to a grievance's end on a later visit. The visit must hold
// a player and a runtime record, which the early rules read without a test.
void run_player_rules(PERSON_VISIT& v)
{
    end_dispute(v);
    decay_discontent(v);
    take_off_transfer_list(v);
    drift_morale(v);
    // settle_upsets dereferences the contract unchecked, so this test must stay ahead of it.
    if (!v.contract) return;
    settle_upsets(v);
    // settle_grievances and settle_late_grievances dereference the club, while settle_upsets tests
    // it itself and may therefore run before this check.
    if (!v.club) return;
    settle_grievances(v);
    run_contract_unrest(v);
    settle_late_grievances(v);
}
