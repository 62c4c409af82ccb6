// Posting events into the commentary's queue and log, and choosing the next live line.
#include "code/matchday/match_events.h"

#include <algorithm>
#include <cstring>

#include "base/random.h"
#include "code/database/records/database_tables.h"
#include "base/system_queries.h"
#include "code/match/match_engine.h"
#include "code/match/match_events.h"
#include "code/match/match_player.h"
#include "code/matchday/match_event_config.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/fixtures.h"
#include "code/services/human_managers.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

namespace {

// A combination result re-posts an event at most this often in one post.
constexpr int largest_repost_depth = 11;

// C++ keeps the sign of a remainder, so the size is added before the second one: -1 gives 11, and
// 12 gives 0.
int wrap(int position) { return (position % event_queue_size + event_queue_size) % event_queue_size; }

// The table counts from first_match_event. The id must already have passed valid_id, with any
// display mark taken off.
const MATCH_EVENT_DEF& event_def(int id) { return match_event_table().event(id - first_match_event); }

bool valid_id(int id) { return id >= first_match_event && id <= last_match_event; }

// One splitmix64 step without stored state, used to spread small, similar numbers such as ids and
// dates over all 64 bits of a seed.
std::uint64_t mix(std::uint64_t value)
{
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

}  // namespace

// The state moves on before the limit is looked at, so a call with limit 0 or 1 uses up one draw
// like any other.
std::int32_t COMMENTARY_RANDOM::number(std::int32_t limit)
{
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return limit < 2 ? 0 : static_cast<std::int32_t>(z % static_cast<std::uint64_t>(limit));
}

// Returns slot 0 when the service gives a slot outside 0..15, so the result can index the per-slot
// arrays directly.
int current_event_slot()
{
    const int slot = service<HUMAN_MANAGER_SERVICES>().get_current_manager_slot();
    return slot >= 0 && slot < event_player_slots ? slot : 0;
}

// The channel arrays have no initial values of their own, so they are filled before start_crowd
// may put a channel into one.
MATCH_EVENT_HANDLER::MATCH_EVENT_HANDLER(bool play_crowd)
{
    std::fill(std::begin(event_channel), std::end(event_channel), event_channel_none);
    std::fill(std::begin(crowd_channel), std::end(crowd_channel), event_channel_none);
    match_event_table().read_config();
    if (play_crowd) start_crowd();
}

MATCH_EVENT_HANDLER::~MATCH_EVENT_HANDLER()
{
    const MATCH_SOUND_CALLS& sounds = service<MATCH_SOUND_CALLS>();
    for (int slot = 0; slot < event_player_slots; ++slot) {
        // Both special values, 254 and 255, lie at or above event_channel_reserved, so this one
        // test leaves out slots that hold no real channel.
        if (crowd_channel[slot] < event_channel_reserved) sounds.stop_sound(crowd_channel[slot]);
        if (event_channel[slot] < event_channel_reserved) sounds.stop_sound(event_channel[slot]);
    }
}

namespace {

// Each part is mixed before the XOR. The away id is doubled and made odd so that equal or swapped
// clubs do not cancel or match: home 10 enters as 10, away 10 as 21. The casts to 32 bits keep an
// id of -1 from spreading its sign into the upper half.
std::uint64_t match_seed(std::int32_t home_id, std::int32_t away_id, int day, int year)
{
    return mix(static_cast<std::uint32_t>(home_id)) ^
           mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(away_id)) << 1) + 1) ^
           mix((static_cast<std::uint64_t>(static_cast<std::uint16_t>(year)) << 16) + static_cast<std::uint64_t>(day + 7));
}

}  // namespace

// The two generators start from different seeds of the same match, so drawing from one never
// shifts the other. The same clubs and date give the same commentary draws again.
void MATCH_EVENT_HANDLER::seed_from_match(std::int32_t home_id, std::int32_t away_id, int day, int year)
{
    const std::uint64_t match = match_seed(home_id, away_id, day, year);
    post_random.seed(mix(match + 1));
    line_random.seed(mix(match + 2));
    seeded_ = line_seeded_ = true;
}

// Gives line_random the seed that seed_from_match would give for the same clubs and date. Only
// line_seeded_ is set, so a first post_event after this still seeds both generators and restarts
// this one.
void MATCH_EVENT_HANDLER::seed_lines(const MATCH_STATS_BLOCK& block)
{
    if (line_seeded_) return;
    line_random.seed(mix(match_seed(block.home_id, block.away_id, block.day, block.year) + 2));
    line_seeded_ = true;
}

MATCH_EVENT_HANDLER* commentary_of(const ZEV_MATCH_ENGINE& engine)
{
    return dynamic_cast<MATCH_EVENT_HANDLER*>(engine.handler);
}

int MATCH_EVENT_HANDLER::get_event_priority(int id)
{
    // Clears the top bit of a 16-bit id, also when a marked id arrives as a negative number.
    // Negative priorities in the table count as 0.
    id &= 0x7FFF;
    if (!valid_id(id) || !match_event_table().loaded()) return 0;
    return std::max<int>(event_def(id).priority, 0);
}

// Only positions and flags go back; the slots keep their old contents, and the log keeps its
// entries. Readers must therefore go by wrapped and the positions to know which slots count.
void MATCH_EVENT_HANDLER::reset_queue()
{
    write_position = read_position = log_position = 0;
    log_slot_copied_ = false;
    pending = 0;
    wrapped = 0;
}

// Checks the arguments, seeds the generators at the first accepted event and hands over to
// post_from. The narrowing to signed bytes turns 255 into -1, which is why second_side is tested
// after it.
void MATCH_EVENT_HANDLER::post_event(int id, ZEV_MATCH_ENGINE& engine, int first_player, int side, int second_player,
                                     int second_side, std::int32_t value)
{
    // Players and second sides come as bytes: 255 is none.
    MATCH_EVENT event{};
    event.id = static_cast<std::int16_t>(valid_id(id) ? id : 0);
    event.first_player = static_cast<std::int8_t>(first_player);
    event.second_player = static_cast<std::int8_t>(second_player);
    event.second_side = static_cast<std::int8_t>(second_side);
    event.value = value;
    event.part = event_part_unshown;
    if (!valid_id(id) || side < 0 || side > 1 || event.second_side < -1 || event.second_side > 1) return;
    event.side = static_cast<std::uint8_t>(side);
    if (!seeded_) {
        // Missing clubs count as id -1 and a missing fixture as day 0 of year 0, so seeding works
        // without a fixture too.
        const MATCH_FIXTURE* f = engine.fixture;
        seed_from_match(f && f->home ? f->home->id : -1, f && f->away ? f->away->id : -1, f ? f->date.day : 0,
                        f ? f->date.year : 0);
    }
    post_from(event, engine, 0);
}

// Takes an event through merging, conditions, variant, queue, log and pending state, in that
// order. It calls itself for merged events, for the story after 8531 and for closing lines, so
// these go through the same steps as an engine event.
void MATCH_EVENT_HANDLER::post_from(MATCH_EVENT event, ZEV_MATCH_ENGINE& engine, int depth)
{
    const int id_in = event_id_of(event);
    if (!valid_id(id_in) || event.side > 1 || event.second_side < -1 || event.second_side > 1) return;

    // Combination with the event before it in the queue.
    const int previous_slot = wrap(write_position - 1);
    MATCH_EVENT& previous = queue[static_cast<std::size_t>(previous_slot)];
    // With write_position 0 and wrapped 0 nothing has been queued since the reset, and slot 11
    // holds only leftovers. An emptied slot has id 0 and fails valid_id.
    const bool has_previous = (wrapped || write_position > 0) && valid_id(event_id_of(previous));
    if (!engine.shootout_state && has_previous) {
        // A positive result replaces both events with one of that id. A negative one keeps the
        // previous event and renames the new one, so -8100 would post 8100. Zero leaves the new
        // event's id as it was.
        const int result = combine(previous, event, engine);
        if (result > 0 && depth < largest_repost_depth) {
            // The previous event is replaced: its slot is taken again, and the log and read positions come
            // back with the write position rather than stand past it.
            if (log_length > 0 && log[static_cast<std::size_t>(log_length - 1)].id == event_id_of(previous)) {
                --log_length;
                // The merged event will take this slot, so the slot must count as not yet logged
                // or the log would miss it.
                if (log_position == previous_slot) log_slot_copied_ = false;
            }
            // These comparisons need the old write position and so come before it is changed. With
            // write_position 5 and everything read, read_position goes from 5 to 4 along with it.
            if (log_position == write_position) log_position = static_cast<std::int16_t>(previous_slot);
            if (read_position == write_position && !pending) read_position = static_cast<std::int16_t>(previous_slot);
            if (pending_end == write_position) pending_end = static_cast<std::int16_t>(previous_slot);
            write_position = static_cast<std::int16_t>(previous_slot);
            previous.id = 0;
            event.id = static_cast<std::int16_t>(result);
            // The merged event is now compared with the one in front of the replaced slot, so
            // merges can chain. At the depth limit a further positive result is ignored and the
            // event is queued as it is.
            post_from(event, engine, depth + 1);
            return;
        }
        if (result < 0) event.id = static_cast<std::int16_t>(-result);
    }

    // Weather and ground variants, where the stadium has no roof over the pitch.
    const MATCH_FIXTURE* fixture = engine.fixture;
    // A fixture without a stadium counts as open to the weather. Without a fixture the id stays as
    // it is.
    if (fixture && (!fixture->stadium || !fixture->stadium->retractable_roof))
        event.id = static_cast<std::int16_t>(apply_conditions(event.id, engine));

    const int id = event.id;
    const MATCH_EVENT_DEF& def = event_def(id);
    const int priority = std::max<int>(def.priority, 0);
    // Marks the final id, after merging and conditions, whether or not a live line ever shows it.
    engine.event_seen[event.side][static_cast<std::size_t>(id - first_match_event)] = 1;

    // The minute; a new period starts an empty queue.
    if (engine.period_end != period_end_seen) {
        period_end_seen = engine.period_end;
        reset_queue();
    }
    event.minute = static_cast<std::uint8_t>(std::clamp(posted_event_minute(engine), 0, 255));

    // The variant: a draw is made whatever the count, so the file never moves the commentary's stream.
    const std::int32_t draw = post_random.number(std::max<std::int32_t>(def.total_weight, 1));
    event.variant = static_cast<std::int16_t>(def.variant_count > 1 ? pick_event_variant(def, draw) : 0);
    event.part = event_part_unshown;

    queue[static_cast<std::size_t>(write_position)] = event;
    // The snapshot shares the event's index, which is how next_line finds it by read position.
    if (snapshots_wanted) engine.take_pitch_snapshot(&snapshots[static_cast<std::size_t>(write_position)]);

    // Context: this event and those before it that the log has not had go into the log.
    if (def.context > 0 || def.follow_on || follow_on_side != 255) {
        // A context of 3 means this event and up to two before it. With write_position 6 and
        // log_position 2, slots 4 to 6 are copied; with log_position 5 already copied, the walk
        // stops at 5 and only slot 6 goes in.
        int start = write_position;
        for (int back = 1; back < def.context && start != log_position; ++back) start = wrap(start - 1);
        // The log position's slot was copied already (unless nothing has been since the queue began).
        if (start == log_position && start != write_position && log_slot_copied_) start = wrap(start + 1);
        int slot = start;
        for (int guard = 0; guard < event_queue_size; ++guard) {
            const MATCH_EVENT& held = queue[static_cast<std::size_t>(slot)];
            // Emptied slots are skipped. Once the log holds 700 entries, further ones are left out
            // while the live queue goes on as usual.
            if (held.id != 0 && log_length < event_log_capacity) {
                MATCH_EVENT copy = held;
                copy.id = static_cast<std::int16_t>(event_id_of(held));
                copy.part = event_part_unshown;
                log[static_cast<std::size_t>(log_length++)] = copy;
            }
            if (slot == write_position) break;
            slot = wrap(slot + 1);
        }
        log_position = write_position;
        log_slot_copied_ = true;
    }

    // Sweep: ordinary events behind this one are dropped.
    if (def.sweep && commentary_mode != 0 && !(!wrapped && read_position == write_position)) {
        const int stop_at = wrapped ? read_position : 0;
        int slot = wrap(write_position - 1);
        for (int guard = 0; guard < event_queue_size - 1; ++guard) {
            MATCH_EVENT& held = queue[static_cast<std::size_t>(slot)];
            if (held.id != 0 && get_event_priority(held.id) >= 1) break;
            held.id = 0;
            if (slot == stop_at) break;
            slot = wrap(slot - 1);
        }
    }

    // A full queue drops its oldest unread event.
    if (read_position == write_position && wrapped) {
        read_position = static_cast<std::int16_t>(wrap(read_position + 1));
        MATCH_EVENT& moved_to = queue[static_cast<std::size_t>(read_position)];
        // The event that is now first in line starts again from its first part, without a display
        // mark.
        moved_to.part = event_part_unshown;
        moved_to.id = static_cast<std::int16_t>(event_id_of(moved_to));
    }

    write_position = static_cast<std::int16_t>(write_position + 1);
    if (write_position == event_queue_size) {
        write_position = 0;
        wrapped = 1;
    }
    // The next post will overwrite the slot at write_position, so the log position may not stay
    // there. The slot it moves to has not been copied from this position yet.
    if (log_position == write_position) {
        log_position = static_cast<std::int16_t>(wrap(log_position + 1));
        log_slot_copied_ = false;
    }

    // Pending commentary.
    if (commentary_mode == 0 || (commentary_mode == 3 && priority == 1) || priority == 2 || def.follow_on) {
        pending = 1;
        pending_end = write_position;
    }
    // Follow-on sequences: every event of one is commented, up to the first of the other side.
    if (sequence_ended) follow_on_side = 255;
    sequence_ended = 0;
    if (def.follow_on) follow_on_side = event.side;
    if (follow_on_side != 255) {
        pending = 1;
        pending_end = write_position;
        if (event.side != follow_on_side) sequence_ended = 1;
    }

    // 8531 names the player's story: 8607, else 8608. The check is the engine's; it may draw from the
    // game's generator, which is put back so that the commentary never moves the game's stream.
    if (id == 8531 && event.first_player >= 0 && event.first_player < squad_size) {
        MATCH_PLAYER& player = engine.player(event.side, event.first_player);
        const RANDOM_STATE kept = get_random_state();
        // 8608 is asked about only when 8607 is refused.
        const int story = player.may_post_personal_event(8607) ? 8607 : player.may_post_personal_event(8608) ? 8608 : 0;
        set_random_state(kept);
        if (story) {
            MATCH_EVENT told{};
            told.id = static_cast<std::int16_t>(story);
            told.first_player = event.first_player;
            told.side = event.side;
            told.second_player = -1;
            told.second_side = -1;
            told.part = event_part_unshown;
            post_from(told, engine, depth + 1);
        }
    }

    // A closing line when a follow-on sequence has just ended here.
    if (id == 8639 || id == 8640) return;
    if (!pending || !sequence_ended || pending_end != write_position) return;
    int closer = 0;
    MATCH_EVENT close{};
    close.first_player = event.first_player;
    close.side = event.side;
    close.second_player = -1;
    close.second_side = -1;
    close.part = event_part_unshown;
    if (id == 8006 || id == 8007 || (id >= 8226 && id <= 8399) || id == 8510 || id == 8519) {
        // With a shot in this same minute, the closing line goes to the side that did not shoot
        // and names no player: last_shot_side 0 gives side 1. Otherwise 8640 keeps the event's own
        // side and player.
        if (engine.last_shot_minute == engine.minute() && engine.last_shot_side >= 0) {
            closer = 8675;
            close.side = static_cast<std::uint8_t>(engine.last_shot_side == 0 ? 1 : 0);
            close.first_player = -1;
        } else {
            closer = 8640;
        }
    } else if (id == 8053 || id == 8057 || id == 8496 || id == 8497) {
        closer = 8639;
    }
    if (!closer) return;
    close.id = static_cast<std::int16_t>(closer);
    post_from(close, engine, depth + 1);
}

// Moves to the next slot and readies it to be shown from its first part. Reaching write_position
// means all is read; reaching pending_end only stops the commentary, and the later events wait
// until a post sets pending again.
void MATCH_EVENT_HANDLER::step_read_position()
{
    read_position = static_cast<std::int16_t>(wrap(read_position + 1));
    MATCH_EVENT& slot = queue[static_cast<std::size_t>(read_position)];
    slot.id = static_cast<std::int16_t>(event_id_of(slot));
    slot.part = event_part_unshown;
    if (read_position == write_position) {
        period_end_seen = -1;
        pending = 0;
    } else if (read_position == pending_end) {
        pending = 0;
    }
}

// Each call gives one part of a text split by bars. For "a|b|c" the first call sets part 0, the
// second part 1 and the third part 2, and only the third moves the read position. The pointer
// leads into the queue, so it must be used before later posts reuse the slot.
const MATCH_EVENT* MATCH_EVENT_HANDLER::next_line(PITCH_SNAPSHOT* snapshot)
{
    if (!pending) return nullptr;
    if (snapshot) *snapshot = snapshots[static_cast<std::size_t>(read_position)];
    // Slots emptied by a sweep or a merge give no line and are stepped over; that stepping can
    // itself end the pending stretch.
    for (int guard = 0; queue[static_cast<std::size_t>(read_position)].id == 0; ++guard) {
        if (guard > event_queue_size) {
            pending = 0;
            return nullptr;
        }
        step_read_position();
        if (!pending) return nullptr;
    }
    MATCH_EVENT& event = queue[static_cast<std::size_t>(read_position)];
    const MATCH_EVENT_DEF& def = event_def(event_id_of(event));
    // The inner maximum keeps the upper bound from falling below 0, which std::clamp does not
    // allow.
    const int variant = std::clamp<int>(event.variant, 0, std::max<int>(def.variant_count - 1, 0));
    const std::optional<std::string>& text = def.variant(variant).game_text;
    const std::string empty;
    const std::string& game = text ? *text : empty;
    auto bar_after = [&game](int part) {
        // The position of the (part + 1)-th "|", or npos.
        std::size_t at = std::string::npos;
        std::size_t from = 0;
        for (int i = 0; i <= part; ++i) {
            at = game.find('|', from);
            if (at == std::string::npos) return at;
            from = at + 1;
        }
        return at;
    };
    if (event.part == event_part_unshown) {
        // A text without a bar keeps the unshown value; it counts as part 0 below and is done in
        // this one call.
        if (game.find('|') != std::string::npos) event.part = 0;
    } else if (bar_after(event.part) != std::string::npos) {
        event.part = static_cast<std::uint8_t>(event.part + 1);
        event.id = static_cast<std::int16_t>(event.id | event_display_mark);
    }
    const int shown = event.part == event_part_unshown ? 0 : event.part;
    if (bar_after(shown) == std::string::npos) {
        // The event's last part: the read position moves on (the caller still holds the event's slot).
        const MATCH_EVENT* found = &event;
        // Only the slot moved to is cleaned, so the returned event keeps its part and display mark
        // for rendering.
        step_read_position();
        return found;
    }
    return &event;
}

// The loop does not stop at the first busy slot, because it also frees the channels of ended
// sounds in the remaining watched slots.
bool MATCH_EVENT_HANDLER::is_line_finished(const std::int32_t (&watching)[event_player_slots])
{
    const MATCH_SOUND_CALLS& sounds = service<MATCH_SOUND_CALLS>();
    const std::uint32_t now = static_cast<std::uint32_t>(get_clock_ticks());
    bool finished = true;
    for (int slot = 0; slot < event_player_slots; ++slot) {
        if (!watching[slot]) continue;
        std::uint8_t& channel = event_channel[slot];
        // A reserved channel has no sound to ask about yet still holds the line open.
        if (channel == event_channel_reserved) {
            finished = false;
        } else if (channel != event_channel_none) {
            if (sounds.is_playing(channel)) {
                finished = false;
            } else {
                sounds.stop_sound(channel);
                channel = event_channel_none;
            }
        }
        // Both ends count: shown at 1000 with display_time 3000, the line holds from 1000 to 4000.
        // A start time later than now does not hold it.
        if (shown_at[slot] <= now && now <= shown_at[slot] + static_cast<std::uint32_t>(display_time)) finished = false;
    }
    return finished;
}
