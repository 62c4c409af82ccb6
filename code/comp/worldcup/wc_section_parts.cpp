// The parts the World Cup's qualifying sections share.
#include "code/comp/worldcup/wc_section_parts.h"

#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/cup_stage.h"
#include "code/comp/league.h"
#include "code/comp/league_stage.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/worldcup/wc_africa_oceania.h"
#include "code/comp/worldcup/world_cup.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

namespace worldcup {

// Supplies the pieces a qualifying section is put together from: stage captions, a side's entry
// into the finals or its release, group and knock-out stages, and side lists read from saved
// state. A caption is opened before it is written, since open fills the buffer, size and grammar
// that the writing methods use. The finals' object is looked up again at each request and may be
// null. The two stage builders take record, season and scope from the parent, so the parent must
// have these set before a stage is made.
bool SECTION_CAPTION::open(char* to, int length, const CLUB* team, const char* module)
{
    // A negative length fails this test too, so the conversion to size_t below cannot turn it into
    // a huge size. On failure the three fields keep their former values and the caller must not go
    // on to write.
    if (!to || length < 30) {
        debug_text("%s: a caption buffer shorter than 30 (%d)", module, length);
        REPORT_ERROR();
        return false;
    }
    buffer = to;
    size = static_cast<std::size_t>(length);
    gender = team ? team->name_attribute : 100;
    return true;
}

void SECTION_CAPTION::say(const char* caption) const { format_message(buffer, size, caption); }

void SECTION_CAPTION::qualified(const char* caption) const { format_message(buffer, size, caption, gender, ""); }

COMP* world_cup_object() { return FIFA_WORLD_CUP >= 0 ? get_comp_object(FIFA_WORLD_CUP) : nullptr; }

const CLUB_COMP* world_cup_record()
{
    COMP* finals = world_cup_object();
    return finals ? finals->record : nullptr;
}

int enter_world_cup(CLUB& side, std::uint8_t* addressee_kind, std::uint8_t weight)
{
    service<STAFF_RECORD_SERVICES>().add_qualification(side, FIFA_WORLD_CUP, 0, 0, weight);
    world_cup_push(world_cup_object(), side);
    if (addressee_kind) *addressee_kind = 4;
    if (national_teams) national_teams->queue_qualified_news(side.id, FIFA_WORLD_CUP);
    return -1;
}

void release_side(const CLUB& side)
{
    if (national_teams) national_teams->release_nation(nation_of_side(side));
}

std::unique_ptr<COMP> make_section_group(const COMP& parent, const SECTION_GROUP& group,
                                         std::span<const std::int32_t> clubs, const COMP_SCHEDULE& schedule)
{
    if (clubs.size() < 2) {
        // The parent's record may be null, so the report falls back to a fixed word for the name.
        debug_text("%s %d: stage %d has %d sides", parent.record ? parent.record->name : "section", parent.season_year,
                   group.stage, static_cast<int>(clubs.size()));
        REPORT_ERROR();
        return nullptr;
    }
    const LEAGUE_STAGE_SETTINGS s{
        .team_count = static_cast<std::int16_t>(clubs.size()), .record = parent.record, .fixture_kind = 10,
        .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_wins, 0},
        .counts = {group.places, group.playoff_places}, .season_year = parent.season_year,
        .stage_index = static_cast<std::int8_t>(group.stage), .round_code = schedule.round_code,
        .importance = group.importance, .scope = parent.scope, .league_flags = group.flags};
    auto stage = std::make_unique<LEAGUE_STAGE>(parent, s, clubs, schedule.match_days);
    stage->add_group_fixtures_news();
    return stage;
}

// Scope and the two substitution rules are written before open and again after it, so they hold
// these values whatever open does to them. Importance and the walkover setting are given only
// beforehand.
void SECTION_CUP::open_section(std::int16_t year, CLUB_COMP* competition)
{
    scope = comp_scope_national_teams;
    importance = 10;
    substitutes = 7;
    substitutions = 3;
    walkover_empty_places = 1;
    open(year, competition, no_ruling_body, true);
    scope = comp_scope_national_teams;
    substitutes = 7;
    substitutions = 3;
}

CUP_STAGE* place_section_knockout(COMP& parent, int stage, std::span<const std::int32_t> sides,
                                  const COMP_SCHEDULE& schedule, std::int16_t round_code, std::uint8_t importance)
{
    auto made = std::make_unique<CUP_STAGE>(parent, sides, parent.record, schedule.rounds, parent.season_year,
                                            static_cast<std::int8_t>(stage), parent.scope, round_code, importance, 0, 0,
                                            0, nullptr);
    made->walkover_empty_places = 1;
    // The plain pointer is taken before the move, because the unique_ptr is null afterwards. The
    // parent owns the stage; the pointer returned is good for as long as the stage stays in its
    // slot.
    CUP_STAGE* placed = made.get();
    // Nothing here resizes stages, so the parent must already have a slot at this index. A stage
    // held there before is replaced.
    parent.stages[static_cast<std::size_t>(stage)] = std::move(made);
    return placed;
}

bool read_side_list(std::span<const std::uint8_t>& rest, std::size_t count, std::vector<std::int32_t>& sides)
{
    // Four bytes per id: a count of 3 needs 12 bytes, and 11 are refused.
    if (rest.size() < 4 * count) return false;
    const std::int32_t clubs = database_tables().clubs.count;
    // The ids go into a local list first, so a bad id halfway leaves both rest and sides as they
    // were.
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
