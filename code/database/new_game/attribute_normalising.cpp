#include "code/database/new_game/attribute_normalising.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "code/database/records/database_tables.h"
#include "code/services/tactics.h"
#include "code/services/service_slot.h"

namespace {

PLAYER* player_of(const STAFF* person)
{
    return person ? database_tables().players.get(person->player) : nullptr;
}

NON_PLAYER* non_player_of(const STAFF* person)
{
    return person ? database_tables().non_players.get(person->non_player) : nullptr;
}

// The training manager's effects come off the attributes for the work and go back on after it.
class TRAINING_EFFECTS_OFF {
public:
    explicit TRAINING_EFFECTS_OFF(STAFF& person) : person_(person)
    {
        if (const TRAINING_SERVICES* training = find_service<TRAINING_SERVICES>()) training->swap_training_effects(person_, 0);
    }
    ~TRAINING_EFFECTS_OFF()
    {
        if (const TRAINING_SERVICES* training = find_service<TRAINING_SERVICES>()) training->swap_training_effects(person_, 1);
    }
    TRAINING_EFFECTS_OFF(const TRAINING_EFFECTS_OFF&) = delete;
    TRAINING_EFFECTS_OFF& operator=(const TRAINING_EFFECTS_OFF&) = delete;

private:
    STAFF& person_;
};

// Entries of the list in order, and a flag for each of them: at most the list's size, so kept in place
// (the daily staff drift normalises every coach's attributes).
struct ENTRY_RANGE {
    std::array<int, attribute_list_size> index{};
    std::size_t count = 0;

    std::size_t size() const { return count; }
    int operator[](std::size_t i) const { return index[i]; }
    const int* begin() const { return index.data(); }
    const int* end() const { return index.data() + count; }
};
using ENTRY_FLAGS = std::array<bool, attribute_list_size>;

struct CORE {
    int sum = 0;
    int count = 0;
    int top_outlier = -1;  // an entry index, -1 for none
    ENTRY_FLAGS in_core{};
};

// The core of the range: every entry within the threshold, the threshold raised by steps until the core is
// big enough (it always becomes so, the values being bytes and the range at least the wanted size). The
// threshold it stops at is found from the sizes of the entries outside the first one: the smallest that
// takes in the entries still wanted.
CORE find_core(const ATTRIBUTE_LIST& list, const ENTRY_RANGE& range, int threshold, int step, int wanted)
{
    CORE core;
    // The entries within the limit make the core; the sizes of the others are noted in `outside` if asked.
    std::array<int, attribute_list_size> outside{};
    const auto take_in = [&](int limit, bool note_outside) {
        core.sum = 0;
        core.count = 0;
        std::size_t outside_count = 0;
        for (std::size_t i = 0; i < range.size(); ++i) {
            const int value = list[static_cast<std::size_t>(range[i])].value;
            core.in_core[i] = std::abs(value) <= limit;
            if (core.in_core[i]) {
                core.sum += value;
                ++core.count;
            } else if (note_outside) {
                outside[outside_count++] = std::abs(value);
            }
        }
        return outside_count;
    };
    const std::size_t outside_count = take_in(threshold, true);
    const int needed = std::min(wanted, static_cast<int>(range.size())) - core.count;
    if (needed > 0) {
        const auto nth = outside.begin() + (needed - 1);
        std::nth_element(outside.begin(), nth, outside.begin() + static_cast<std::ptrdiff_t>(outside_count));
        take_in(threshold + (*nth - threshold + step - 1) / step * step, false);
    }
    int best = 0;
    for (std::size_t i = 0; i < range.size(); ++i) {
        const int value = list[static_cast<std::size_t>(range[i])].value;
        if (!core.in_core[i] && (core.top_outlier < 0 || value > best)) {
            core.top_outlier = range[i];
            best = value;
        }
    }
    return core;
}

int clamp_raw(int value) { return std::clamp(value, -125, 125); }

// Trimming pulls a positive outlier down towards 0, never below it; other values are left alone.
void trim(ATTRIBUTE_ENTRY& entry, int cut)
{
    if (entry.value > 0) entry.value = static_cast<std::int16_t>(std::max(entry.value - cut, 0));
}

// The two passes over the relative player attributes, each shifting the core towards the target level.
void normalise_player_range(ATTRIBUTE_LIST& list, const ENTRY_RANGE& range, int target, double wide_weight)
{
    const int goalkeeper = list[0].value;
    for (int pass = 0; pass < 2; ++pass) {
        const CORE core = find_core(list, range, 30, 5, 12);
        const int shift = target - core.sum / core.count;
        int trimmed = 0;
        int trim_sum = 0;
        ENTRY_FLAGS counted{};
        for (std::size_t i = 0; i < range.size(); ++i) {
            const int index = range[i];
            if (index == core.top_outlier) continue;
            ATTRIBUTE_ENTRY& entry = list[static_cast<std::size_t>(index)];
            if (core.in_core[i]) {
                entry.value = static_cast<std::int16_t>(clamp_raw(entry.value + shift));
            } else if (pass == 0 && entry.value >= 1 && goalkeeper < 15) {
                counted[i] = true;
                ++trimmed;
                trim_sum += index == 17 || index == 18 ? static_cast<int>(entry.value * wide_weight) : entry.value;
            }
        }
        for (const int index : range) {
            if (index == core.top_outlier) continue;
            ATTRIBUTE_ENTRY& entry = list[static_cast<std::size_t>(index)];
            if (goalkeeper < 15 && entry.kind == 1) entry.value = -120;
        }
        if (trimmed > 1 && trim_sum > 85) {
            const int cut = (trim_sum - 85) / trimmed;
            for (std::size_t i = 0; i < range.size(); ++i)
                if (counted[i]) trim(list[static_cast<std::size_t>(range[i])], cut);
        }
    }
}

constexpr ENTRY_RANGE entries(int first, int end, std::initializer_list<int> left_out = {})
{
    ENTRY_RANGE range;
    for (int i = std::max(first, 0); i < std::min(end, attribute_list_size); ++i)
        if (std::find(left_out.begin(), left_out.end(), i) == left_out.end()) range.index[range.count++] = i;
    return range;
}

constexpr ENTRY_RANGE player_relative_entries = entries(first_relative_entry, end_relative_entry);
constexpr ENTRY_RANGE rebalanced_entries = entries(first_relative_entry, end_relative_entry, {24, 30});
constexpr ENTRY_RANGE coaching_entries = entries(first_relative_non_player_entry, non_player_entry_count);

int truncated(double value) { return static_cast<int>(value); }

// What a non-player's settled coaching values were settled for (DATABASE_TABLES::settled_coaching).
constexpr std::uint8_t settled_coach = 1, settled_physio = 2;

// A non-player's relative coaching values as one number, the first in the low byte.
std::uint64_t coaching_key(const ATTRIBUTE_LIST& list)
{
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < coaching_entries.size(); ++i)
        key |= std::uint64_t{static_cast<std::uint8_t>(list[static_cast<std::size_t>(coaching_entries[i])].value & 0xFF)} << (8 * i);
    return key;
}

}  // namespace

void clear_attribute_list(ATTRIBUTE_LIST& list)
{
    for (ATTRIBUTE_ENTRY& entry : list) entry = {attribute_list_end, 129};
}

int relative_attribute_value(int stored, int ability) { return std::clamp(10 * stored - ability, -200, 200) / 2; }

void normalise_player_attributes(STAFF* person)
{
    PLAYER* player = player_of(person);
    if (!player) return;
    TRAINING_EFFECTS_OFF effects_off(*person);
    ATTRIBUTE_LIST list;
    clear_attribute_list(list);
    gather_player_attributes(*person, *player, list);
    normalise_player_range(list, player_relative_entries, -20, 1.75);
    store_player_attributes(*person, *player, list);
    if (player->goalkeeper_rating >= 15) {
        const int halved = (player->handling + player->reflexes) / 2;
        player->handling = static_cast<std::int8_t>(player->handling - halved);
        player->reflexes = static_cast<std::int8_t>(player->reflexes - halved);
    }
}

void rebalance_player_attributes(STAFF* person)
{
    PLAYER* player = player_of(person);
    if (!player) return;
    TRAINING_EFFECTS_OFF effects_off(*person);
    PLAYER& p = *player;
    const int physique = truncated(1.5 * p.pace) + truncated(0.8 * p.influence) + truncated(0.5 * p.jumping) +
                         truncated(1.2 * p.acceleration) + truncated(0.8 * p.teamwork) + truncated(0.8 * p.technique) +
                         truncated(0.75 * std::min(p.right_foot, p.left_foot)) + p.work_rate;
    const int w = p.current_ability / 2 - truncated(physique * 1.3605442176870748) + 55;
    const int a = w / 2;
    if (a <= -15) {
        const int d = std::max(a / 15, -2);
        const auto lower = [d](std::int8_t value) { return static_cast<std::int8_t>(std::max(value + d, 1)); };
        p.acceleration = lower(p.acceleration);
        p.pace = lower(p.pace);
        p.technique = lower(p.technique);
        p.work_rate = lower(p.work_rate);
    }
    int level = a - 20;
    const int h = (p.pace * p.acceleration) / 2;
    if (h > p.current_ability) level -= std::min(25, h - p.current_ability);
    level = std::clamp(level, -40, 0);

    ATTRIBUTE_LIST list;
    clear_attribute_list(list);
    gather_player_attributes(*person, p, list);
    normalise_player_range(list, rebalanced_entries, level, 2.0);
    store_player_attributes(*person, p, list);
    if (p.goalkeeper_rating == 20) {
        const int halved = (p.handling + p.reflexes) / 2;
        p.handling = static_cast<std::int8_t>(p.handling - halved);
        p.reflexes = static_cast<std::int8_t>(p.reflexes - halved);
        const int mean = (p.anticipation + p.decisions + p.positioning) / 3;
        p.anticipation = static_cast<std::int8_t>(p.anticipation - mean);
        p.decisions = static_cast<std::int8_t>(p.decisions - mean);
        p.positioning = static_cast<std::int8_t>(p.positioning - mean);
    }
}

void normalise_non_player_attributes(STAFF* person)
{
    NON_PLAYER* non_player = non_player_of(person);
    if (!non_player) return;
    const bool physio = person->club_job == 10 || person->national_job == 10;
    const ENTRY_RANGE& range = coaching_entries;
    ATTRIBUTE_LIST list;
    clear_attribute_list(list);
    gather_non_player_attributes(*non_player, list);
    // The work depends on the relative values and the physio's rule alone: values it has left as they were
    // once are left so again.
    DATABASE_TABLES& tables = database_tables();
    const auto record = static_cast<std::size_t>(person->non_player);
    const std::uint64_t before = coaching_key(list);
    const std::uint8_t kind = physio ? settled_physio : settled_coach;
    if (record < tables.settled_coaching.size() && tables.settled_coaching[record].kind == kind &&
        tables.settled_coaching[record].values == before)
        return;
    for (int pass = 0; pass < 2; ++pass) {
        CORE core = find_core(list, range, 40, 10, 6);
        if (core.top_outlier != physiotherapy_entry) core.top_outlier = -1;
        const int shift = -5 - core.sum / core.count;
        int trimmed = 0;
        int trim_sum = 0;
        ENTRY_FLAGS counted{};
        for (std::size_t i = 0; i < range.size(); ++i) {
            if (range[i] == core.top_outlier) continue;
            ATTRIBUTE_ENTRY& entry = list[static_cast<std::size_t>(range[i])];
            if (core.in_core[i]) {
                entry.value = static_cast<std::int16_t>(clamp_raw(entry.value + shift));
            } else if (pass == 0 && entry.value > 0) {
                counted[i] = true;
                ++trimmed;
                trim_sum += entry.value;
            }
        }
        if (trimmed >= 1 && trim_sum > 28) {
            const int cut = (trim_sum - 28) / trimmed;
            for (std::size_t i = 0; i < range.size(); ++i)
                if (counted[i]) trim(list[static_cast<std::size_t>(range[i])], cut);
        }
        // A physio is good at his own trade and at nothing else a coach does.
        if (physio) {
            for (const int index : range) {
                ATTRIBUTE_ENTRY& entry = list[static_cast<std::size_t>(index)];
                entry.value = index == physiotherapy_entry ? std::max<std::int16_t>(entry.value, 0)
                                                           : std::min<std::int16_t>(entry.value, -80);
            }
        }
    }
    store_non_player_attributes(*non_player, list);
    if (coaching_key(list) != before) return;
    if (record >= tables.settled_coaching.size())
        tables.settled_coaching.resize(std::max(record + 1, tables.non_players.records.size()));
    tables.settled_coaching[record] = {before, kind};
}
