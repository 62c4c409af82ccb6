// The tactics screen's record of a played match: the side's formation, captain and players as the match's
// statistics kept them, and the search behind "Last Match" for the club's last played match whose statistics
// the store still holds.
#include <cstring>
#include <memory>

#include "base/blob_list.h"
#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/matchday_common.h"
#include "code/services/matchday.h"
#include "code/tactics/screens/tactics_screen.h"

namespace {

// The player lines of one stored block, kept with the record (and shared with the panels' copies).
class BLOCK_LINES final : public RECORDED_MATCH_LINES {
public:
    // Takes over the block, so the lines stay readable as long as this object lives.
    explicit BLOCK_LINES(std::unique_ptr<MATCH_STATS_BLOCK> block) : block_(std::move(block)) {}

    // Side 0 is the home team and side 1 the away team. An index out of range is reported and
    // answered with a default view.
    PLAYER_LINE_VIEW get_line(int side, int line) const override
    {
        PLAYER_LINE_VIEW view;
        if (side < 0 || side > 1 || line < 0 || line >= block_lines) {
            REPORT_ERROR();
            return view;
        }
        const MATCH_PLAYER_LINE row = block_->teams[side].lines[line];
        view.person = row.person;
        view.first_name = row.first_name;
        view.second_name = row.second_name;
        view.common_name = row.common_name;
        view.date_of_birth = row.date_of_birth;
        view.shirt_number = row.shirt_number;
        view.state = row.pitch_state;
        return view;
    }

private:
    std::unique_ptr<MATCH_STATS_BLOCK> block_;
};

}  // namespace

void TACTICS_SCREEN::build_played_match()
{
    const MATCH_STATS* store = get_match_stats();
    auto block = std::make_unique<MATCH_STATS_BLOCK>();
    FIXTURE fixture{};
    // The order of the tests matters: the store must exist and the slot lie below slot_count
    // before it is read. A failure returns before any member is changed.
    if (!store || statistics_slot >= store->slot_count() || store->read_slot(statistics_slot, block.get()) != 1 ||
        !store->get_slot_fixture(statistics_slot, &fixture)) {
        REPORT_ERROR();
        return;
    }
    expected_fixture = to_match_fixture(fixture);
    fixture_known = 1;
    // A club that is not the home one counts as the away side.
    side = block->home_id == club->id ? 0 : 1;
    opposition = database_tables().clubs.get(side == 0 ? block->away_id : block->home_id);
    RECORDED_MATCH_TACTICS kept;
    kept.home_club = block->home_id;
    kept.away_club = block->away_id;
    for (int s = 0; s < 2; ++s) {
        for (int place = 0; place < 11; ++place) {
            kept.side[s].general_position[place] = static_cast<std::uint16_t>(block->teams[s].positions[place]);
            kept.side[s].extra_position[place] = static_cast<std::uint16_t>(block->teams[s].extra_positions[place]);
        }
        kept.side[s].team_instructions = static_cast<std::uint32_t>(block->teams[s].team_instructions);
    }
    working.formation.init_from_match(&kept, side);
    // A row at or beyond block_lines leaves working.captain as it was; a row in range with a
    // negative person sets it to -1.
    const std::uint8_t row = block->teams[side].captain_row;
    if (row < block_lines) {
        const std::int32_t person = block->teams[side].lines[row].person;
        working.captain = person >= 0 ? person : -1;
    }
    // The block is moved away here, so everything read from it must come earlier. recorded is a
    // plain pointer to the object played_lines keeps alive, so the two must change together.
    played_lines = std::make_shared<BLOCK_LINES>(std::move(block));
    recorded = played_lines.get();
}

// Returns a slot of the store, last_match_none when no played match lies in the window, or
// last_match_no_tactics when there is one but the store is absent or no longer holds it.
std::int32_t find_last_match_slot(const CLUB& club, int second_team)
{
    const MATCH_STATS* store = get_match_stats();
    if (!fixture_manager) return last_match_none;
    const DATE today = game_state().today;
    // Looks back 56 days for a club and 168 for a national team.
    const DATE from = today.subtract_days(is_national_team(&club) ? 24 * 7 : 8 * 7);
    BLOB_LIST found;
    fixture_manager->get_fixtures(from.day, from.year, today.day, today.year, club.id, &found);
    // The list runs in date order; the last played match of the side counts.
    const std::uint8_t level = second_team ? 0 : 1;
    bool any = false;
    FIXTURE last{};
    for (BLOB_NODE* node = found.head; node; node = node->next) {
        FIXTURE fixture;
        std::memcpy(&fixture, node->item(), sizeof fixture);
        const std::uint8_t side_level = fixture.home_id == club.id ? fixture.home_level : fixture.away_level;
        // Goals are read as a signed byte, so a stored 255 becomes -1 and the match is passed
        // over, while 0 counts as played.
        if (static_cast<std::int8_t>(fixture.home_goals) < 0 || side_level != level) continue;
        last = fixture;
        any = true;
    }
    if (!any) return last_match_none;
    // A slot number in range is not enough: the store must also confirm both clubs and the date.
    if (!store || last.spare_id < 0 || last.spare_id >= store->slot_count() ||
        !store->slot_matches(last.spare_id, last.home_id, last.away_id, last.day, last.year))
        return last_match_no_tactics;
    return last.spare_id;
}
