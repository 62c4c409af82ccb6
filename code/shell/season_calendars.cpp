/*
 * Writes the season date rules and base year of every calendar into one fixed-size member of the
 * saved game, and puts them back on loading. Loading first decodes and checks the whole member
 * into local arrays and only then changes the calendars, so a bad member leaves them as they were.
 * The season dates themselves are not stored but rebuilt from the restored rules.
 */
#include "code/shell/season_calendars.h"

#include <cstdint>
#include <vector>

#include "base/report.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/comp/key_nation.h"
#include "platform/little_endian.h"

namespace {

constexpr std::uint8_t member_form = 1;
// The size in memory doubles as the size on disk, so the structure must stay packed at the 7 bytes
// put_rule writes (2 + 1 + 2 + 2). Padding or a new field would shift every offset the loader
// uses. An entry is 2 x 7 + 2 = 16 bytes.
constexpr std::size_t rule_size = sizeof(SEASON_DATE_RULE);
constexpr std::size_t entry_size = 2 * rule_size + 2;
constexpr std::size_t member_size = 2 + key_nation_total * entry_size;

void put_rule(std::vector<std::uint8_t>& out, const SEASON_DATE_RULE& rule)
{
    append_le<std::int16_t>(out, rule.day);
    out.push_back(rule.month);
    append_le<std::int16_t>(out, rule.year);
    append_le<std::int16_t>(out, rule.weekday);
}

// A rule as a calendar can hold it: a day of a month of a year the game can reach.
bool take_rule(const std::uint8_t* at, SEASON_DATE_RULE& rule)
{
    // The offsets 0, 2, 3 and 5 mirror the order in put_rule; the two functions must change
    // together.
    rule.day = load_le<std::int16_t>(at);
    rule.month = at[2];
    rule.year = load_le<std::int16_t>(at + 3);
    rule.weekday = load_le<std::int16_t>(at + 5);
    const std::int16_t day = rule.day, year = rule.year, weekday = rule.weekday;
    return day >= 1 && day <= 31 && rule.month <= 11 && year >= 1900 && year <= 2999 && weekday >= -1 && weekday <= 6;
}

}  // namespace

int SEASON_CALENDARS_MEMBER::save_to_disk(ZIP_ARCHIVE& archive, int, int) const
{
    std::vector<std::uint8_t> bytes{member_form, static_cast<std::uint8_t>(key_nation_total)};
    for (int i = 0; i < key_nation_total; ++i) {
        const KEY_NATION& entry = get_key_nation(i);
        put_rule(bytes, entry.start_rule);
        put_rule(bytes, entry.end_rule);
        append_le<std::int16_t>(bytes, entry.base_year);
    }
    // A member whose close fails is not in the archive: the save must fail with it.
    return write_saved_game_member(archive, season_calendars_member, bytes.data(), bytes.size(),
                                   "SEASON_CALENDARS_MEMBER::save_to_disk");
}

std::unique_ptr<SAVED_GAME_OBJECT> load_season_calendars_member(ZIP_ARCHIVE& archive)
{
    std::vector<std::uint8_t> bytes;
    if (!archive.read_member(season_calendars_member, member_size, bytes)) return nullptr;
    if (bytes.size() != member_size || bytes[0] != member_form || bytes[1] != key_nation_total) {
        debug_text("load_season_calendars_member() : the member is not one this game reads");
        return nullptr;
    }
    SEASON_DATE_RULE starts[key_nation_total], ends[key_nation_total];
    std::int16_t base_years[key_nation_total];
    for (int i = 0; i < key_nation_total; ++i) {
        const std::uint8_t* at = bytes.data() + 2 + static_cast<std::size_t>(i) * entry_size;
        base_years[i] = load_le<std::int16_t>(at + 2 * rule_size);
        if (!take_rule(at, starts[i]) || !take_rule(at + rule_size, ends[i])) {
            debug_text("load_season_calendars_member() : calendar %d is out of range", i);
            return nullptr;
        }
    }
    for (int i = 0; i < key_nation_total; ++i) {
        KEY_NATION& entry = get_key_nation(i);
        entry.start_rule = starts[i];
        entry.end_rule = ends[i];
        entry.base_year = base_years[i];
        // Must come after all three assignments, since the dates are derived from them.
        entry.rebuild_season_dates();
    }
    return std::make_unique<SEASON_CALENDARS_MEMBER>();
}
