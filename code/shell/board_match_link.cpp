/*
 * Answers the boards' questions about matches from the fixture manager, the statistics store, the
 * officials and the database tables, and turns a fixture with an optional statistics block into a
 * BOARD_MATCH. The answers object has no fields, so a call fetches the manager it needs afresh and
 * gives a default when there is none. Questions about a club's matches go through club_fixtures,
 * which reads a date range of the calendar and keeps the first team's fixtures. wire_board_match
 * puts the object into the service slot or takes it out again.
 */
#include "code/shell/board_match_link.h"

#include <cstring>

#include "base/blob_list.h"
#include "base/random.h"
#include "code/comp/comp_records.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/match_stats_block.h"
#include "code/matchday/officials_manager.h"
#include "code/services/fa_hearings.h"
#include "code/services/service_slot.h"

namespace {

// 255 in a fixture's byte fields means no value. optional() turns it into -1, so that a real 0,
// such as an extra time without goals, stays distinct.
constexpr std::uint8_t none_byte = 255;

int optional(std::uint8_t value) { return value == none_byte ? -1 : value; }

// One line with a person of 0 or above is enough. board_match_from uses this to pass over a block
// that belongs to the match but names no player.
bool block_names_somebody(const MATCH_STATS_BLOCK& block)
{
    for (const TEAM_STATS_BLOCK& team : block.teams)
        for (const MATCH_PLAYER_LINE& line : team.lines)
            if (line.person >= 0) return true;
    return false;
}

// The club's first-team fixtures from one date to another, in date order.
std::vector<FIXTURE> club_fixtures(const CLUB& club, const DATE& from, const DATE& to)
{
    std::vector<FIXTURE> out;
    if (!fixture_manager) return out;
    BLOB_LIST found;
    fixture_manager->get_fixtures(from.day, from.year, to.day, to.year, club.id, &found);
    for (BLOB_NODE* node = found.head; node; node = node->next) {
        FIXTURE f;
        // Copied out of the node because the list is local: the fixtures returned must not point
        // into it.
        std::memcpy(&f, node->item(), sizeof f);
        // The level is read from the side the club plays on. Level 1 is the first team, the same
        // value read_last_match_stats looks for when no second team is asked for.
        if ((f.home_id == club.id ? f.home_level : f.away_level) == 1) out.push_back(f);
    }
    return out;
}

class BOARD_MATCH_ANSWERS final : public BOARD_MATCH_CALLS {
public:
    double referee_average(std::int32_t official) const override
    {
        const OFFICIALS_MANAGER* officials = get_officials_manager();
        return officials ? officials->get_average_rating(official) : 6.0;
    }
    int referee_mark(std::int32_t official) const override
    {
        const OFFICIALS_MANAGER* officials = get_officials_manager();
        return officials && official >= 0 ? officials->get_last_rating(official) : 7;
    }
    // Makes the official a new person in place: the id stays, while names, birth date and
    // attribute 2 change and the officials manager resets its record. The two outputs are written
    // only when the result is true.
    bool replace_referee(std::int32_t official, std::int32_t* old_second_name, std::int32_t* new_second_name) const override
    {
        OFFICIALS_MANAGER* officials = get_officials_manager();
        DATABASE_TABLES& tables = database_tables();
        OFFICIAL* o = tables.officials.get(official);
        if (!officials || !o) return false;
        *old_second_name = o->second_name;
        const NATION* nation = tables.nations.get(o->nation);
        // When no name can be drawn the old one stays, so the old and the new second name may be
        // equal.
        if (const PERSON_NAME* first = random_first_name_for_nation(nation)) o->first_name = first->id;
        if (const PERSON_NAME* second = random_second_name_for_nation(nation)) o->second_name = second->id;
        set_official_attribute(*o, 2, random_number(10) < 9 ? random_number(16) + 5 : random_sum(11, 11));
        const DATE today = game_state().today;
        // Counted from 27 years before the current year plus the draw, so a larger draw gives a
        // younger official: in 2001 a draw of 3 gives 1977.
        const auto year = static_cast<std::uint16_t>(today.year - 27 + random_number(5));
        o->date_of_birth = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(random_number(340)), year);
        officials->reset_official_record(official);
        *new_second_name = o->second_name;
        return true;
    }
    // Gives -1 whenever there is no answer: no store, a negative person, a slot out of range or
    // unreadable, or a person who did not start.
    int starter_rating(std::int32_t slot, std::int32_t person) const override
    {
        const MATCH_STATS* store = get_match_stats();
        if (!store || person < 0 || slot < 0 || slot >= store->slot_count()) return -1;
        MATCH_STATS_BLOCK block;
        if (store->read_slot(slot, &block) != 1) return -1;
        // The first 11 lines of a team are its starters. A substitute stands further down and is
        // not found here.
        for (const TEAM_STATS_BLOCK& team : block.teams)
            for (int i = 0; i < 11; ++i)
                if (team.lines[i].person == person) return team.lines[i].rating;
        return -1;
    }
    // Goes through the date-ordered list from its end, so the first fixture with a real score is
    // the latest one.
    std::int32_t last_referee(const CLUB& club, const DATE& from, const DATE& to) const override
    {
        const std::vector<FIXTURE> list = club_fixtures(club, from, to);
        for (auto at = list.rbegin(); at != list.rend(); ++at)
            if (at->home_goals < abandoned_goals) return at->referee;
        return -1;
    }
    bool next_match(const CLUB& club, const DATE& from, const DATE& to, BOARD_NEXT_MATCH* out) const override
    {
        for (const FIXTURE& f : club_fixtures(club, from, to)) {
            // A match on the from date itself is passed over although the range includes it, so
            // the answer lies after that day.
            if (fixture_date(f) == from || !is_unplayed(f)) continue;
            out->comp_id = f.comp_id;
            out->home = f.home_id;
            out->away = f.away_id;
            out->date = fixture_date(f);
            return true;
        }
        return false;
    }
    // The match is looked up again on its own date, since the question carries competition, clubs
    // and date but not the calendar's record.
    bool postpone_match(const BOARD_NEXT_MATCH& match) const override
    {
        const CLUB* home = database_tables().clubs.get(match.home);
        if (!home || !fixture_manager) return false;
        for (const FIXTURE& f : club_fixtures(*home, match.date, match.date)) {
            if (f.comp_id != match.comp_id || f.home_id != match.home || f.away_id != match.away || !is_unplayed(f)) continue;
            // The order matters: the old entry leaves the calendar before the copy is rearranged
            // and added, so the match never stands there twice. If the removal fails, nothing has
            // been changed or added.
            FIXTURE copy = f;
            if (!fixture_manager->remove_fixture(f)) return false;
            fixture_manager->rearrange_fixture(&copy);
            fixture_manager->add_fixture(copy, 1);
            return true;
        }
        return false;
    }
};
// Lives as long as the program, because the service slot is given its address.
const BOARD_MATCH_ANSWERS board_match_answers;

}  // namespace

BOARD_MATCH board_match_from(const FIXTURE& f, const MATCH_STATS_BLOCK* block)
{
    BOARD_MATCH m;
    // The record keeps the address of the fixture, so the fixture must outlive it.
    m.fixture = &f;
    m.comp_id = f.comp_id;
    m.stadium = f.stadium_id;
    m.home = f.home_id;
    m.away = f.away_id;
    m.date = fixture_date(f);
    m.round_code = f.round_code;
    m.stage_code = f.caption_code;
    m.kind = f.kind;
    m.played = f.home_goals < abandoned_goals;
    // A match with a real score and one of the two flag bits set is both played and abandoned.
    m.abandoned = f.home_goals == abandoned_goals || (f.fixture_flags & 0x30) != 0;
    // Values from abandoned_goals upwards are codes, not scores, and must not reach the boards as
    // goals.
    m.goals[0] = m.played ? f.home_goals : 0;
    m.goals[1] = m.played ? f.away_goals : 0;
    m.extra_goals[0] = optional(f.home_goals_extra);
    m.extra_goals[1] = optional(f.away_goals_extra);
    m.shootout[0] = optional(f.home_shootout);
    m.shootout[1] = optional(f.away_shootout);
    m.aggregate[0] = optional(f.home_first_leg);
    m.aggregate[1] = optional(f.away_first_leg);
    m.decided[0] = f.home_outcome != 0;
    m.decided[1] = f.away_outcome != 0;
    // spare_id is the match's slot in the statistics store, as read_last_match_stats uses it.
    m.stats_slot = f.spare_id;
    const DATABASE_TABLES& tables = database_tables();
    if (const CLUB* home = tables.clubs.get(f.home_id)) create_match_record(f, *home, m.records[0]);
    if (const CLUB* away = tables.clubs.get(f.away_id)) create_match_record(f, *away, m.records[1]);
    // A block of another match, or one without players, leaves the statistics fields at their
    // defaults and has_stats unset.
    if (!block || block->home_id != f.home_id || block->away_id != f.away_id || !block_names_somebody(*block)) return m;
    m.has_stats = true;
    m.all_starters = block->quick_play != 0;
    // A block without a minute count is taken as a full match of 90 minutes.
    m.length = block->minute > 0 ? block->minute : 90;
    for (int side = 0; side < 2; ++side) {
        const TEAM_STATS_BLOCK& team = block->teams[side];
        BOARD_MATCH_SIDE& out = m.sides[side];
        out.shots = team.shots;
        out.shots_on_target = team.shots_on_target;
        for (int i = 0; i < board_match_lines; ++i) {
            const MATCH_PLAYER_LINE& line = team.lines[i];
            BOARD_MATCH_LINE& l = out.lines[i];
            l.person = line.person;
            l.substituted = line.minute_off;
            l.came_on = line.minute_on;
            l.left = line.minute_sent_off;
            l.rating = line.rating;
            l.current_reputation = line.current_reputation;
            l.home_reputation = line.home_reputation;
            l.world_reputation = line.world_reputation;
        }
    }
    return m;
}

void wire_board_match(bool on) { install_service<BOARD_MATCH_CALLS>(on ? &board_match_answers : nullptr); }
