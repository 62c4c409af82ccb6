// The watched phase: the matches of human managers' clubs played live on the match screens of the player
// slots, with the background match stepped in the gaps.
#include <algorithm>
#include <vector>

#include "base/report.h"
#include "base/system_queries.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_settings.h"
#include "code/matchday/match_day.h"
#include "code/matchday/match_events.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/matchday_common.h"
#include "code/services/managers.h"
#include "code/services/match_watchers.h"
#include "code/services/service_slot.h"

namespace {

// An abandoned match has ended just as a finished one has, so neither may be stepped further.
bool is_end_result(int result) { return result == step_over || result == step_abandoned; }

// A slot outside the valid range falls back to 0, so the result can index the watch arrays
// directly.
int current_slot()
{
    const int slot = service<HUMAN_MANAGER_SERVICES>().get_current_manager_slot();
    return slot >= 0 && slot < player_slots ? slot : 0;
}

// The count moves only when the flag does, so it stays equal to the number of flags set however
// often a slot repeats itself. The comparisons of ready and seen counts with the watching count
// depend on this.
void set_flag(std::int32_t (&flags)[player_slots], std::uint8_t& count, int slot)
{
    if (!flags[slot]) {
        flags[slot] = 1;
        ++count;
    }
}

void clear_flag(std::int32_t (&flags)[player_slots], std::uint8_t& count, int slot)
{
    if (flags[slot]) {
        flags[slot] = 0;
        // The guard keeps the unsigned count from wrapping from 0 to 255.
        if (count) --count;
    }
}

}  // namespace

// Gives each suitable match a watch, hands control to the screens, and then finishes whatever they
// left running. Returns false when the phase is not available or no match qualifies.
bool MATCH_DAY::run_watched_phase()
{
    const MATCH_DAY_SETTINGS& settings = match_day_settings();
    if (!match_engine_enabled() || !settings.watch_screens || !settings.run_watched_phase) return false;
    DATABASE_TABLES& db = database_tables();
    const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    const MATCH_WATCHER_SERVICES& watchers = service<MATCH_WATCHER_SERVICES>();
    bool any = false;
    for (std::size_t i = 0; i < matches_.size(); ++i) {
        MATCH_DAY_MATCH& m = matches_[i];
        if (m.copy.home_goals != unplayed_goals || !m.human || m.watch || m.recorded || m.watched_once) continue;
        m.watch = std::make_unique<MATCH_WATCH>();
        // Set at once, so a later run of this phase does not offer the same match again.
        m.watched_once = 1;
        const CLUB* home = fixture_home(m.copy);
        const CLUB* away = fixture_away(m.copy);
        const std::int32_t id = day_fixture_id(m);
        const std::int32_t count = db.staff.count;
        // The managers of its sides watch it, and so do its followers (brought back from holiday for it).
        // The slowest commentary speed of the club managers is the match's, else the slowest follower's.
        std::int16_t club_speed = 0;
        std::int16_t follower_speed = 0;
        std::vector<std::int32_t> watching;
        // Human managers are looked for in the last 16 staff records: with 1000 records, 999 down
        // to 984.
        for (std::int32_t person = count - 1; person >= std::max(count - 16, 0); --person) {
            if (!is_active_human_person(person, true)) continue;
            const STAFF& manager = db.staff[person];
            const bool runs = (home && managers.is_human_managed_club(*home, 0, m.copy.home_level, &manager, 0)) ||
                              (away && managers.is_human_managed_club(*away, 0, m.copy.away_level, &manager, 0));
            if (runs) {
                club_speed = std::max(club_speed, watchers.get_commentary_speed(manager));
            } else if (id >= 0 && watchers.is_followed_fixture(id, manager)) {
                watchers.end_holiday(manager);
                follower_speed = std::max(follower_speed, watchers.get_commentary_speed(manager));
            } else {
                continue;
            }
            watching.push_back(person);
            const int slot = humans.get_manager_slot(manager);
            // Managers without a valid slot share slot 0, which is counted once however many of
            // them there are.
            set_flag(m.watch->watching, m.watch->watching_count, slot >= 0 && slot < player_slots ? slot : 0);
        }
        // Managers at speeds 2 and 4 with a follower at 6 give 4, as followers count only when no
        // club manager has a speed above 0. The chosen speed is then set for everyone watching.
        const std::int16_t speed = club_speed > 0 ? club_speed : follower_speed;
        if (speed > 0) {
            m.watch->commentary_speed = speed;
            for (std::int32_t person : watching) watchers.set_commentary_speed(speed, db.staff[person]);
        }
        if (featured_ < 0) featured_ = static_cast<std::int32_t>(i);
        any = true;
    }
    if (!any) return false;
    settings.run_watched_phase(*this);
    // Must come before the watches are released below, because the watch is what marks a match as
    // belonging to this phase.
    for (std::size_t i = 0; i < matches_.size(); ++i)
        if (matches_[i].watch && matches_[i].engine) finish_match(static_cast<int>(i));
    for (MATCH_DAY_MATCH& m : matches_) m.watch.reset();
    return true;
}

// Called for one slot at a time. The match is set up when the last watcher reports ready, and 1
// means it can be played live. Earlier callers get 0, and a call after the set-up gets 1 without
// building a second engine.
int MATCH_DAY::start_watched_match(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= matches_.size()) {
        REPORT_ERROR();
        return 0;
    }
    MATCH_DAY_MATCH& m = matches_[static_cast<std::size_t>(index)];
    if (!m.watch || m.recorded) return 0;
    set_flag(m.watch->ready, m.watch->ready_count, current_slot());
    if (m.watch->ready_count != m.watch->watching_count) return 0;
    if (m.engine) return 1;
    if (!set_up_engine(index, 0, 1)) return 0;
    if (m.engine->quick_mode) {
        // The engine would not play the match live: it is played through at once.
        finish_match(index);
        m.watch->played_through = 1;
        return 0;
    }
    // Watched: important events are commented too, at the watchers' speed.
    if (MATCH_EVENT_HANDLER* commentary = commentary_of(*m.engine)) {
        commentary->commentary_mode = 3;
        commentary->commentary_speed = static_cast<std::uint8_t>(std::clamp<int>(m.watch->commentary_speed, 0, 255));
    }
    // The first block gives advance_watched_match its starting point: it refuses to play without
    // one and compares the engine's goals and minute with it.
    m.block = std::make_unique<MATCH_STATS_BLOCK>(make_stats_block());
    fill_stats_block(m.engine.get(), m.block.get(), 1);
    return 1;
}

// One tick of a live match for the current slot. It returns 1 when there is a new stop for that
// slot to show and 0 otherwise. While the match has to wait, the tick is spent on the background
// match.
int MATCH_DAY::advance_watched_match(int index)
{
    const auto background_tick = [this] {
        if (advance_background_match(0) == 1) start_next_background_match();
        return 0;
    };
    if (index < 0 || static_cast<std::size_t>(index) >= matches_.size()) return background_tick();
    MATCH_DAY_MATCH& m = matches_[static_cast<std::size_t>(index)];
    if (!m.watch || !m.engine || !m.block) return background_tick();
    MATCH_WATCH& w = *m.watch;
    const int slot = current_slot();
    const std::uint32_t now = static_cast<std::uint32_t>(get_clock_ticks());
    // A stop holds the match until the seen count reaches the watching count. A slot gets 1 the
    // first time it comes by and 0 after that. Each new viewer restarts the wait from his own
    // time.
    if (w.stop_flags && w.seen_count != w.watching_count) {
        if (w.seen[slot]) return 0;
        set_flag(w.seen, w.seen_count, slot);
        w.last_stop = now;
        return 1;
    }
    if (w.paused_count) return background_tick();
    MATCH_EVENT_HANDLER* commentary = commentary_of(*m.engine);
    const bool line_shown = (w.stop_flags & 8) != 0 && commentary;
    if (line_shown && !commentary->is_line_finished(w.watching)) return background_tick();
    const std::int32_t wait = w.commentary_speed == commentary_very_fast ? 0 : std::max(w.wait, 0);
    // With last_stop at 10000 and a wait of 500, the match stays held until the clock reads 10500.
    if (now < w.last_stop + static_cast<std::uint32_t>(wait)) return background_tick();
    // A line stop: the next line of the commentary holds the match until every watcher has seen it.
    const auto line_stop = [&](const MATCH_EVENT* event) {
        w.current_event = event;
        // Remembered beyond this line, so the stop that closes the step can still carry flag 0x10
        // after the commentary has run out.
        if (MATCH_EVENT_HANDLER::get_event_priority(event->id) == 2) w.priority_seen = 1;
        w.stop_flags = 8;
        std::fill(std::begin(w.seen), std::end(w.seen), 0);
        // The calling slot counts as having seen the stop, since the return value of 1 tells it to
        // show it now.
        w.seen[slot] = 1;
        w.seen_count = 1;
        w.wait = 0;
        w.last_stop = now;
        return 1;
    };
    if (line_shown) {
        // Remaining lines of the same step come out before the engine moves again.
        if (const MATCH_EVENT* event = commentary->next_line()) return line_stop(event);
    }
    if (w.step_allowed && !is_end_result(m.last_step)) {
        w.priority_seen = 0;
        count_step(m, m.engine->step(1));
        if (commentary && commentary->pending) {
            if (const MATCH_EVENT* event = commentary->next_line()) {
                // Blocks the next engine step. Once the lines are used up, control falls through
                // to the flags below, which report this step, and only then is stepping allowed
                // again.
                w.step_allowed = 0;
                return line_stop(event);
            }
        }
    }
    const int r = m.last_step;
    const ZEV_MATCH_ENGINE& e = *m.engine;
    std::uint8_t flags = 0;
    w.wait = 0;
    if (is_end_result(r)) flags |= 0x40;
    if (r == step_interval) flags |= 0x20;
    // The block still holds the figures from when it was last filled, so a higher count in the
    // engine means a goal since then.
    if (e.team_stats[0].goals > static_cast<std::int8_t>(m.block->teams[0].goals)) flags |= 1;
    if (e.team_stats[1].goals > static_cast<std::int8_t>(m.block->teams[1].goals)) flags |= 2;
    if (w.priority_seen) flags |= 0x10;
    if (e.restart_kind) flags |= 0x80;
    if (e.minute() > m.block->minute) {
        flags |= 4;
        // Uses the sub-tick of the old block, as the refill comes later: 3 gives a wait of 400. A
        // result below zero is treated as no wait at the next call.
        w.wait = 550 - 50 * m.block->sub_tick;
    }
    w.stop_flags = flags;
    w.step_allowed = 1;
    // Nothing to show: the block stays as it was and the next call may step again without waiting.
    if (!flags) return 0;
    std::fill(std::begin(w.seen), std::end(w.seen), 0);
    w.seen[slot] = 1;
    w.seen_count = 1;
    w.last_stop = now;
    fill_stats_block(m.engine.get(), m.block.get(), 1);
    if (featured_ < 0 || !matches_[static_cast<std::size_t>(featured_)].block) {
        featured_ = index;
    } else {
        const MATCH_STATS_BLOCK& f = *matches_[static_cast<std::size_t>(featured_)].block;
        const int mine = get_period_rank(m.block->period_end, 1);
        const int theirs = get_period_rank(f.period_end, 1);
        // The featured match moves to this one if it is in a later period, or further on in the
        // same period. An exact tie keeps the current choice.
        if (mine > theirs || (mine == theirs && m.block->minute > f.minute)) featured_ = index;
    }
    return 1;
}

// Takes the current slot out of the matches it watches. A match with other watchers goes on for
// them.
void MATCH_DAY::leave_watched_match()
{
    const int slot = current_slot();
    for (std::size_t i = 0; i < matches_.size(); ++i) {
        MATCH_DAY_MATCH& m = matches_[i];
        if (!m.watch || !m.watch->watching[slot]) continue;
        MATCH_WATCH& w = *m.watch;
        // The slot is cleared from all four sets together. A leftover ready or seen flag would
        // spoil the comparison with the lowered watching count, and a leftover pause would hold
        // the match for the others.
        clear_flag(w.watching, w.watching_count, slot);
        clear_flag(w.ready, w.ready_count, slot);
        clear_flag(w.seen, w.seen_count, slot);
        clear_flag(w.paused, w.paused_count, slot);
        if (w.watching_count) continue;
        // The last watcher has gone: the match is played out now, and its one block made or reused.
        if (!m.engine && !m.recorded && !set_up_engine(static_cast<int>(i), 0, 0)) {
            reschedule_unrecorded(static_cast<int>(i));
            continue;
        }
        finish_match(static_cast<int>(i));
    }
}
