// A club's match in play as the tactics screen reads and changes it. The handle keeps only the club: every
// call finds the match's engine again through the current match day, so that nothing reaches a match that
// is over or an engine that is gone.
#include <algorithm>

#include "code/database/records/database_tables.h"
#include "code/match/judged_ability.h"
#include "code/match/match_engine.h"
#include "code/match/match_manager.h"
#include "code/match/match_player.h"
#include "code/matchday/match_day.h"
#include "code/matchday/matchday_services.h"
#include "code/services/fixtures.h"

namespace {

// Reads and changes one club's running match through its engine. Readers and changers alike go
// through engine() or player(), which look the match up afresh and check side and slot; when that
// fails, readers give a neutral value and changers do nothing. Sides are 0 and 1, and slots are
// squad slots, not places on the pitch. Changes to places or formations also call
// forget_offside_lines. A substitution takes two calls, remove_from_play for one player and
// bring_on_player for the other, and only the second uses up a substitution.
class MATCH_DAY_IN_PLAY : public MATCH_IN_PLAY {
public:
    explicit MATCH_DAY_IN_PLAY(std::int32_t club) : club_(club) {}

    // pitch_state is the place 0..10 for a player on the pitch, 255 on the bench, 254 injured, 253
    // sent off and 252 substituted. For an unknown slot value the untouched default view is
    // returned, without a person.
    MATCH_PLAYER_VIEW get_player(int side, int slot) const override
    {
        MATCH_PLAYER_VIEW view;
        const MATCH_PLAYER* p = player(side, slot);
        if (!p || !p->person) return view;
        const std::int8_t at = p->formation_slot();
        if (at >= 0 && at <= 10) view.pitch_state = static_cast<std::uint8_t>(at);
        else if (at == slot_bench) view.pitch_state = 255;
        else if (at == slot_out_injured) {
            view.pitch_state = 254;
            // An injured player has left his place, so the view takes the one he held before,
            // forced into 0..10.
            view.injured_slot = static_cast<std::uint8_t>(std::clamp<int>(p->previous_slot, 0, 10));
        } else if (at == slot_sent_off) view.pitch_state = 253;
        else if (at == slot_substituted) view.pitch_state = 252;
        else return view;
        view.person = p->person;
        view.condition = p->condition;
        // The engine counts in thousandths; adding 500 rounds to the nearest whole mark, so 6499
        // gives 6 and 6500 gives 7.
        view.match_rating = static_cast<std::uint8_t>(std::clamp((p->match_rating + 500) / 1000, 0, 10));
        view.goals = p->stats[stat_goals];
        view.bookings = p->yellow_cards;
        view.sendings_off = p->red_cards;
        // The view keeps each event's minute less one.
        auto less_one = [](std::int8_t minute) { return static_cast<std::int8_t>(minute > 0 ? minute - 1 : -1); };
        // bring_on_player stores the minute plus one, so an entry at 45 is kept as 46 and shown as
        // 45, while 0 becomes -1 for no entry.
        view.came_on = less_one(p->entry_minute);
        view.substituted_off = less_one(p->substitution_minute);
        view.sent_off = p->red_cards ? less_one(p->exit_minute) : -1;
        view.injured = less_one(p->injury_minute);
        return view;
    }
    int shoot_out_state() const override
    {
        const ZEV_MATCH_ENGINE* e = engine();
        return e ? e->shootout_state : 0;
    }
    std::int32_t man_of_the_match() const override
    {
        const ZEV_MATCH_ENGINE* e = engine();
        return e ? e->man_of_the_match : -1;
    }
    const FORMATION* get_formation(int side) const override
    {
        const ZEV_MATCH_ENGINE* e = engine();
        return e && valid_side(side) ? &e->formations[side] : nullptr;
    }
    bool in_play() const override { return engine() != nullptr; }
    const MATCH_FIXTURE* fixture() const override
    {
        const ZEV_MATCH_ENGINE* e = engine();
        return e ? e->fixture : nullptr;
    }
    std::int32_t match_clock() const override
    {
        const ZEV_MATCH_ENGINE* e = engine();
        return e ? e->clock : 0;
    }
    std::int32_t period_end() const override
    {
        const ZEV_MATCH_ENGINE* e = engine();
        return e ? e->period_end : 495;
    }
    int substitutions_left(int side) const override
    {
        const ZEV_MATCH_ENGINE* e = engine();
        return e && valid_side(side) ? e->managers[side].substitutions_left : 0;
    }
    std::int16_t captain_rating(int side, int slot) const override
    {
        const MATCH_PLAYER* p = player(side, slot);
        return p && p->person ? get_captain_rating(p->person, p, p->club) : 0;
    }
    // Puts a squad player into place 0..10 of his side's current formation and takes his position
    // code from it. Any other place above 10 is refused before anything changes.
    void bring_on_player(int side, int slot, std::uint8_t place, int minute) override
    {
        ZEV_MATCH_ENGINE* e = engine();
        MATCH_PLAYER* p = player(side, slot);
        if (!e || !p || place > 10) return;
        p->set_formation_slot(place);
        e->forget_offside_lines();
        p->entry_minute = static_cast<std::int8_t>(minute + 1);
        p->position_code = static_cast<std::int16_t>(e->formations[side].get_position(place, 0));
        ++e->players_on_pitch[side];
        // In quick mode only the data changes; the engine's own entry step is skipped.
        if (!e->quick_mode) e->bring_on_player(*p);
        // The count stops at 0 but does not bar the change, so a caller that must keep to the
        // limit asks substitutions_left first.
        if (e->managers[side].substitutions_left > 0) --e->managers[side].substitutions_left;
    }
    void remove_from_play(int side, int slot, int minute) override
    {
        ZEV_MATCH_ENGINE* e = engine();
        MATCH_PLAYER* p = player(side, slot);
        if (!e || !p) return;
        // This must be asked before the slot changes below, since a player marked as substituted
        // no longer holds a place. One who is already off is not counted out twice.
        if (p->on_pitch()) {
            e->remove_from_play(*p, -1);
            if (e->players_on_pitch[side] > 0) --e->players_on_pitch[side];
        }
        // The old slot is saved before it is overwritten, so the place he left stays known.
        p->previous_slot = p->formation_slot();
        p->set_formation_slot(slot_substituted);
        e->forget_offside_lines();
        p->substitution_minute = static_cast<std::int8_t>(minute + 1);
    }
    // Copies the formation but leaves the players' position codes as they were; refresh_side
    // brings them into line.
    void set_formation(int side, const FORMATION& formation) override
    {
        if (ZEV_MATCH_ENGINE* e = engine(); e && valid_side(side)) {
            e->formations[side] = formation;
            e->forget_offside_lines();
        }
    }
    // Updates the formation's shape first, then takes each on-pitch player's code from it, and
    // applies the marking instructions last, when the codes are up to date.
    void refresh_side(int side) override
    {
        ZEV_MATCH_ENGINE* e = engine();
        if (!e || !valid_side(side)) return;
        FORMATION& formation = e->formations[side];
        formation.update_shape();
        for (int slot = 0; slot < squad_size; ++slot) {
            MATCH_PLAYER& p = e->player(side, slot);
            if (p.on_pitch()) p.position_code = static_cast<std::int16_t>(formation.get_position(p.formation_slot(), 0));
        }
        e->apply_marking_instructions();
    }
    // Turns squad slots into the players' starting_slot numbers, which the engine's events use.
    // When the second slot or side matches no player, both are passed as -1.
    void post_event(int id, int first_slot, int side, int second_slot, int second_side, int value) override
    {
        ZEV_MATCH_ENGINE* e = engine();
        if (!e || !valid_side(side)) return;
        const MATCH_PLAYER* first = player(side, first_slot);
        const MATCH_PLAYER* second = player(second_side, second_slot);
        e->post(id, first ? first->starting_slot : -1, side, second ? second->starting_slot : -1,
                second ? second_side : -1, value);
    }

private:
    static bool valid_side(int side) { return side == 0 || side == 1; }
    // Gives the first match of the day that involves the club, is not postponed and has an engine.
    // The pointer belongs to the match and is meant for the current call only.
    ZEV_MATCH_ENGINE* engine() const
    {
        MATCH_DAY* day = get_current_match_day();
        if (!day) return nullptr;
        for (MATCH_DAY_MATCH& m : day->matches()) {
            if (m.postponed() || (std::int32_t{m.stored.home_id} != club_ && std::int32_t{m.stored.away_id} != club_)) continue;
            if (m.engine) return m.engine.get();
        }
        return nullptr;
    }
    MATCH_PLAYER* player(int side, int slot) const
    {
        ZEV_MATCH_ENGINE* e = engine();
        if (!e || !valid_side(side) || slot < 0 || slot >= squad_size) return nullptr;
        return &e->player(side, slot);
    }
    std::int32_t club_;
};

}  // namespace

// Null when the club is not playing now. A handle kept after the match stays usable, as its calls
// then find no engine.
std::unique_ptr<MATCH_IN_PLAY> MATCH_DAY_PROVIDER::match_in_play(const CLUB& club) const
{
    if (!is_club_playing_now(club.id)) return nullptr;
    // The unary plus passes a plain integer value, because make_unique takes its arguments by
    // reference.
    return std::make_unique<MATCH_DAY_IN_PLAY>(+club.id);
}
