// Applying training progress to a player's attributes and ratings, and the training for a new position
// or side.
#include <algorithm>

#include "base/report.h"
#include "code/database/attributes.h"
#include "code/database/records/database_tables.h"
#include "code/tactics/position_codes.h"
#include "code/tactics/training_manager.h"

namespace {

// A null person gives null, so callers need to test only the player pointer.
PLAYER* training_positions_player_of(const STAFF* person) { return person ? database_tables().players.get(person->player) : nullptr; }

// Absolute attributes move by whole steps within 1..20, relative ones by six raw points within -125..125.
void step_absolute(std::int8_t& value, int steps) { value = static_cast<std::int8_t>(std::clamp(value + steps, 1, 20)); }
// The sum is an int and is clamped before it is narrowed: 120 and two steps up make 132, more than
// an int8 holds, and become 125.
void step_relative(std::int8_t& value, int steps) { value = static_cast<std::int8_t>(std::clamp(value + 6 * steps, -125, 125)); }

// The fields are copied out and back, never bound to a reference inside the packed record.
void apply_steps(PLAYER& p, int category, int steps)
{
    auto absolute = [steps](std::int8_t value) {
        step_absolute(value, steps);
        return value;
    };
    auto relative = [steps](std::int8_t value) {
        step_relative(value, steps);
        return value;
    };
    // A category moves its whole group of attributes by the same number of steps. Clamping can
    // swallow a step: an attribute at 20 stays there on a step up, yet drops to 19 on the step
    // back down.
    switch (category) {
    case 0:
        p.acceleration = absolute(p.acceleration);
        p.agility = absolute(p.agility);
        p.jumping = absolute(p.jumping);
        p.pace = absolute(p.pace);
        p.stamina = absolute(p.stamina);
        p.strength = absolute(p.strength);
        p.hidden_52[0] = absolute(p.hidden_52[0]);
        p.reflexes = relative(p.reflexes);
        break;
    case 1:
        p.teamwork = absolute(p.teamwork);
        p.decisions = relative(p.decisions);
        p.marking = relative(p.marking);
        p.off_the_ball = relative(p.off_the_ball);
        p.positioning = relative(p.positioning);
        break;
    case 2:
        p.finishing = relative(p.finishing);
        p.long_shots = relative(p.long_shots);
        p.hidden_56 = relative(p.hidden_56);
        break;
    case 3:
        p.set_pieces = absolute(p.set_pieces);
        p.technique = absolute(p.technique);
        p.hidden_33[1] = absolute(p.hidden_33[1]);
        p.crossing = relative(p.crossing);
        p.dribbling = relative(p.dribbling);
        p.heading = relative(p.heading);
        p.passing = relative(p.passing);
        p.tackling = relative(p.tackling);
        p.hidden_65[0] = relative(p.hidden_65[0]);
        break;
    // Category 4, the only one left over from the loop in apply_training_progress.
    default:
        p.handling = relative(p.handling);
        p.hidden_52[1] = relative(p.hidden_52[1]);
        break;
    }
}

// Each target is a single-bit code. One without a rating reads as 0, which is below the limit of
// 15 used further down.
int get_rating(const PLAYER& p, int target)
{
    switch (target) {
    case 0x1: return p.goalkeeper_rating;
    case 0x2: return p.sweeper_rating;
    case 0x4: return p.defender_rating;
    case 0x8: return p.defensive_midfielder_rating;
    case 0x10: return p.midfielder_rating;
    case 0x20: return p.attacking_midfielder_rating;
    case 0x40: return p.striker_rating;
    case 0x80: return p.left_side_rating;
    case 0x200: return p.centre_rating;
    case 0x800: return p.right_side_rating;
    default: return 0;
    }
}

void set_rating(PLAYER& p, int target, int value)
{
    const auto v = static_cast<std::int8_t>(value);
    switch (target) {
    case 0x1: p.goalkeeper_rating = v; break;
    case 0x2: p.sweeper_rating = v; break;
    case 0x4: p.defender_rating = v; break;
    case 0x8: p.defensive_midfielder_rating = v; break;
    case 0x10: p.midfielder_rating = v; break;
    case 0x20: p.attacking_midfielder_rating = v; break;
    case 0x40: p.striker_rating = v; break;
    case 0x80: p.left_side_rating = v; break;
    case 0x200: p.centre_rating = v; break;
    case 0x800: p.right_side_rating = v; break;
    default: break;
    }
}

constexpr int position_targets[7] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40};
constexpr int side_targets[3] = {0x800, 0x80, 0x200};

// 0x7F joins the seven position codes; a target outside it is handled as a side.
bool is_position_target(int target) { return (target & 0x7F) != 0; }

}  // namespace

// Adds each change to the stored progress, moves attributes only where the halved progress
// changes, then settles the ratings of positions and sides in training. Progress has four bits, so
// the caller must keep old progress plus change within -8..7; a sum of 8 would be stored as the
// bits of -8.
void TRAINING_MANAGER::apply_training_progress(STAFF* person, const int changes[5])
{
    // An id past the end of the staff table is skipped quietly, whereas a null person goes on to
    // the reported error.
    if (person && person->id >= database_tables().staff.count) return;
    PLAYER* player = training_positions_player_of(person);
    PLAYER_TRAINING* record = player_record(person);
    if (!player || !record) {
        REPORT_ERROR();
        return;
    }
    for (int category = 0; category < training_categories; ++category) {
        const int d = changes[category];
        if (d == 0) continue;
        const int old = progress_of(*record, category);
        const int now = old + d;
        // Two points of progress make one step, rounded towards zero: 3 to 5 gives 2 - 1 = 1 step,
        // 1 to -1 gives 0 - 0 = 0. Since steps are differences of halves, bringing progress back
        // to 0 takes back what it gave, clamping aside.
        const int steps = now / 2 - old / 2;
        if (steps != 0) apply_steps(*player, category, steps);
        const int byte = category / 2;
        const auto nibble = static_cast<std::uint8_t>(now & 0x0F);
        // Even categories use the low four bits, odd ones the high four. The other half must
        // survive: for category 4 it holds the flags, such as training_has_positions.
        record->progress[byte] = category % 2 == 0 ? static_cast<std::uint8_t>((record->progress[byte] & 0xF0) | nibble)
                                                   : static_cast<std::uint8_t>((record->progress[byte] & 0x0F) | nibble << 4);
    }
    POSITION_TRAINING* entries = nullptr;
    const int count = get_position_training(person, &entries);
    if (count == 0) return;
    // Both counts are taken before any rating changes, so a rating raised to 20 in the loop does
    // not add to them.
    int positions = 0;
    for (int target : position_targets) positions += get_rating(*player, target) >= 15;
    int sides = 0;
    for (int target : side_targets) sides += get_rating(*player, target) >= 15;
    for (int i = 0; i < count; ++i) {
        const POSITION_TRAINING entry = entries[i];
        if (entry.rating >= 15) {
            set_rating(*player, entry.target, 20);
        } else if (is_position_target(entry.target)) {
            // Lowering stops when the count is down to one, so a player with a position rated 15
            // or more keeps at least one. With two such positions and two entries below 15, only
            // the first entry's rating drops to 1.
            if (positions > 1) {
                set_rating(*player, entry.target, 1);
                --positions;
            }
        } else if (sides > 1) {
            set_rating(*player, entry.target, 1);
            --sides;
        }
    }
}

// Averages the attributes that matter for the target with the person's adaptability, in whole
// numbers: for 0x80, adaptability 12 and left foot 17 give 29 / 2 = 14. An unknown target is
// reported and gives 0.
int TRAINING_MANAGER::get_position_aptitude(const STAFF* person, int target) const
{
    const PLAYER* player = training_positions_player_of(person);
    if (!player) {
        REPORT_ERROR();
        return 0;
    }
    const PLAYER& p = *player;
    const int adaptability = person->adaptability;
    auto scaled = [&p](std::int8_t raw) { return static_cast<int>(scale_player_attribute(p, raw)); };
    switch (target) {
    case 0x1: return (scaled(p.positioning) + scaled(p.handling) + adaptability + p.hidden_52[1]) / 4;
    case 0x2:
    case 0x4: return (scaled(p.tackling) + scaled(p.positioning) + scaled(p.marking) + adaptability) / 4;
    case 0x8:
    case 0x10:
    case 0x20: return (scaled(p.passing) + scaled(p.marking) + adaptability + p.technique + p.teamwork) / 5;
    case 0x40: return (scaled(p.off_the_ball) + scaled(p.finishing) + adaptability + p.technique + p.pace) / 5;
    case 0x80: return (adaptability + p.left_foot) / 2;
    case 0x200: return adaptability;
    case 0x800: return (adaptability + p.right_foot) / 2;
    default: REPORT_ERROR(); return 0;
    }
}

// Builds a score from the positions he already plays, his age and his aptitude, then looks the
// rate up in a table. A positive rate marks learning and a negative one unlearning;
// sync_position_training relies on that sign.
void TRAINING_MANAGER::set_training_rate(POSITION_TRAINING& entry, int learning) const
{
    const STAFF* person = database_tables().staff.get(entry.person);
    const PLAYER* player = training_positions_player_of(person);
    if (!player) {
        REPORT_ERROR();
        entry.rate = 0;
        return;
    }
    // A mask of the positions he plays, in the same codes as the targets. In the chain below the
    // first match wins: for target 0x10 a player with both 0x40 and 0x20 gets 80, not 130.
    const int f = get_player_positions(player);
    const int target = entry.target;
    // This value stays for the side targets, unless his mask is exactly 1, which gives 0.
    int b = 60;
    if (target == 0x1 || f == 1)
        b = 0;
    else if (target == 0x40)
        b = 20;
    else if (target == 0x20)
        b = (f & 0x50) ? 100 : 30;
    else if (target == 0x10)
        b = (f & 0x40) ? 80 : (f & 0x38) ? 130 : 40;
    else if (target == 0x8)
        b = (f & 0x40) ? 50 : (f & 0x20) ? 70 : (f & 0x18) ? 130 : 50;
    else if (target == 0x4)
        b = (f & 0x60) ? 40 : (f & 0x10) ? 60 : (f & 0x8) ? 100 : 120;
    else if (target == 0x2)
        b = (f & 0x40) ? 30 : (f & 0x20) ? 50 : (f & 0x10) ? 60 : (f & 0x8) ? 120 : 130;
    const int age = person->age;
    if (age < 17)
        b += 50;
    else if (age <= 18)
        b += 40;
    else if (age <= 21)
        b += 30;
    else if (age == 22)
        b -= 20;
    else
        b -= 60;
    // An aptitude of 10 is neutral. Target 0x20 for a player of 20 who plays 0x10, with aptitude
    // 14, scores 100 + 30 + 8 = 138, which gives a rate of 7 for learning or -40 for unlearning.
    b += 2 * get_position_aptitude(person, target) - 20;
    b = static_cast<std::int16_t>(b);
    struct RATE_ROW {
        int above;
        std::int8_t learning, unlearning;
    };
    // The rows must stay in falling order, as the first one exceeded is taken; a score of exactly
    // 150 belongs to the second. The last row catches whatever remains, since the score fits in 16
    // bits.
    static constexpr RATE_ROW rows[] = {{150, 5, -80}, {120, 7, -40}, {90, 10, -30}, {60, 20, -20},
                                        {40, 30, -10}, {20, 40, -7},  {-100000, 80, -5}};
    for (const RATE_ROW& row : rows)
        if (b > row.above) {
            entry.rate = learning ? row.learning : row.unlearning;
            return;
        }
}

void TRAINING_MANAGER::add_position_training(const POSITION_TRAINING& entry)
{
    STAFF* person = database_tables().staff.get(entry.person);
    const PLAYER* player = training_positions_player_of(person);
    PLAYER_TRAINING* record = player_record(person);
    if (!player || !record) {
        REPORT_ERROR();
        return;
    }
    // A position or side he already has needs no entry, and this is not an error.
    if (get_player_positions(player) & entry.target) return;
    // Growing the vector, like the insertion and sorting below, can move entries, so pointers from
    // get_position_training must not be used after this call.
    if (static_cast<int>(positions_.size()) >= capacity_) {
        capacity_ += 10;
        positions_.reserve(static_cast<std::size_t>(capacity_));
    }
    positions_.push_back(entry);
    // get_position_training searches by halving and needs the order by person. The stable sort
    // keeps one person's entries in the order they were added.
    std::stable_sort(positions_.begin(), positions_.end(),
                     [](const POSITION_TRAINING& a, const POSITION_TRAINING& b) { return a.person < b.person; });
    // Without this flag get_position_training would return 0 before it looks for the new entry.
    record->progress[2] = static_cast<std::uint8_t>(record->progress[2] | training_has_positions);
}

// Returns how many entries the person has and, if asked, a pointer to the first; the rest follow
// it directly. The pointer leads into the vector itself, so a caller may change a rate but must
// leave the person ids alone.
int TRAINING_MANAGER::get_position_training(const STAFF* person, POSITION_TRAINING** first)
{
    if (first) *first = nullptr;
    const PLAYER_TRAINING* record = person ? player_record(person) : nullptr;
    if (!record || !(record->progress[2] & training_has_positions)) return 0;
    const std::int32_t id = person->id;
    auto lower = std::lower_bound(positions_.begin(), positions_.end(), id,
                                  [](const POSITION_TRAINING& entry, std::int32_t value) { return entry.person < value; });
    // With entries for persons 3, 7, 7 and 9, id 7 gives the range from index 1 up to but not
    // including 3, so two entries.
    auto upper = std::upper_bound(lower, positions_.end(), id,
                                  [](std::int32_t value, const POSITION_TRAINING& entry) { return value < entry.person; });
    if (lower == upper) return 0;
    if (first) *first = &*lower;
    return static_cast<int>(upper - lower);
}

// Brings the person's entries into line with his schedule, first for the position and then for the
// side. Entries no longer wanted are turned to unlearning, not removed.
void TRAINING_MANAGER::sync_position_training(STAFF* person)
{
    const TRAINING_SCHEDULE* current = find_player_schedule(person);
    if (!current) return;
    const std::uint16_t masks[2] = {new_position_mask, new_side_mask};
    const std::uint16_t unchosen[2] = {0x2000, 0x4000};
    for (int part = 0; part < 2; ++part) {
        // A schedule word of 0x0210 gives position 0x10 in the first round and side 0x200 in the
        // second.
        const int wanted = current->new_position & masks[part];
        // Fetched anew in each round, because adding an entry in the first can move the vector's
        // contents.
        POSITION_TRAINING* entries = nullptr;
        const int count = get_position_training(person, &entries);
        bool found = false;
        for (int i = 0; i < count; ++i) {
            POSITION_TRAINING& entry = entries[i];
            if (entry.target == wanted) {
                found = true;
                // Only an entry being unlearned is turned round; one already being learned keeps
                // the rate it has.
                if (entry.rate < 0) set_training_rate(entry, 1);
            } else if ((entry.target & masks[part]) && entry.rate > 0) {
                set_training_rate(entry, 0);
            }
        }
        // Neither 0 nor the unchosen code names something to learn, so they start no entry, though
        // the loop above has still turned the old ones to unlearning.
        if (!found && wanted != 0 && wanted != unchosen[part]) {
            POSITION_TRAINING entry{person->id, static_cast<std::int16_t>(wanted), 1, 0};
            // The rate must be set before the entry is added, since the vector takes a copy.
            set_training_rate(entry, 1);
            add_position_training(entry);
        }
    }
}
