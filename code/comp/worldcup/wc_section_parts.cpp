// The parts the World Cup's qualifying sections share.
#include "code/comp/worldcup/wc_section_parts.h"

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/league.h"
#include "code/comp/league_stage.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/worldcup/world_cup.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

namespace worldcup {

COMP* world_cup_object() { return FIFA_WORLD_CUP >= 0 ? get_comp_object(FIFA_WORLD_CUP) : nullptr; }

int enter_world_cup(CLUB& side, std::uint8_t* addressee_kind)
{
    service<STAFF_RECORD_SERVICES>().add_qualification(side, FIFA_WORLD_CUP, 0, 0, 100);
    world_cup_push(world_cup_object(), side);
    if (addressee_kind) *addressee_kind = 4;
    if (national_teams) national_teams->queue_qualified_news(side.id, FIFA_WORLD_CUP);
    return -1;
}

std::unique_ptr<COMP> make_section_group(const COMP& parent, const SECTION_GROUP& group,
                                         std::span<const std::int32_t> clubs, const COMP_SCHEDULE& schedule)
{
    if (clubs.size() < 2) {
        debug_text("%s %d: stage %d has %d sides", parent.record ? parent.record->name : "section", parent.season_year,
                   group.stage, static_cast<int>(clubs.size()));
        REPORT_ERROR();
        return nullptr;
    }
    LEAGUE_STAGE_SETTINGS s;
    s.team_count = static_cast<std::int16_t>(clubs.size());
    s.meetings = 2;
    s.record = parent.record;
    s.win_points = 3;
    s.draw_points = 1;
    s.fixture_kind = 10;
    s.tie_breaks[0] = tie_break_goal_difference;
    s.tie_breaks[1] = tie_break_goals_for;
    s.tie_breaks[2] = tie_break_wins;
    s.counts[0] = group.places;
    s.counts[1] = group.playoff_places;
    s.season_year = parent.season_year;
    s.stage_index = static_cast<std::int8_t>(group.stage);
    s.round_code = schedule.round_code;
    s.importance = group.importance;
    s.scope = parent.scope;
    s.league_flags = group.flags;
    s.games_per_team = -1;
    s.merit_mode = 2;
    auto stage = std::make_unique<LEAGUE_STAGE>(parent, s, clubs, schedule.match_days);
    stage->add_group_fixtures_news();
    return stage;
}

bool read_side_list(std::span<const std::uint8_t>& rest, std::size_t count, std::vector<std::int32_t>& sides)
{
    if (rest.size() < 4 * count) return false;
    const std::int32_t clubs = database_tables().clubs.count;
    std::vector<std::int32_t> list(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t side = load_le<std::int32_t>(rest.data() + 4 * i);
        if (side < -1 || side >= clubs) return false;
        list[i] = side;
    }
    rest = rest.subspan(4 * count);
    sides = std::move(list);
    return true;
}

}  // namespace worldcup
