/*
 * Converts calendar fixtures into the form the match engine works on and writes the engine's
 * results back, and holds the one settings object that match-day code shares. A fixture goes
 * through to_match_fixture before play and apply_match_result afterwards, and the two must mirror
 * each other in how they code missing goals and shift flag bits. The remaining functions are small
 * tests on person and club ids and a size-limited read from a saved game.
 */
#include "code/matchday/matchday_common.h"

#include "base/zip_file.h"
#include "code/comp/fix_man.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_settings.h"
#include "code/services/fixtures.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

namespace {

MATCH_DAY_SETTINGS settings;

// Stored bytes from 200 up are marks, not scores: 3 stays 3, while 253 and 255 both become -1.
// Going back, -1 always becomes 255, so a 253 does not survive the round trip.
std::int8_t to_goals(std::uint8_t stored) { return stored >= 200 ? -1 : static_cast<std::int8_t>(stored); }
std::uint8_t from_goals(std::int8_t goals) { return goals < 0 ? 255 : static_cast<std::uint8_t>(goals); }

}  // namespace

MATCH_DAY_SETTINGS& match_day_settings() { return settings; }
void reset_match_day_settings()
{
    // This also sets the installed callbacks back to null and special.built to false, so the
    // callbacks must be installed again after a reset.
    settings = MATCH_DAY_SETTINGS{};
    reset_match_engine_settings();
}

bool is_active_human_person(std::int32_t person, bool kind_one)
{
    const DATABASE_TABLES& db = database_tables();
    const std::int32_t count = db.staff.count;
    // With 5,000 persons, ids 4984 to 4999 pass. The range test also protects the table access
    // below.
    if (person < 0 || person >= count || person < count - 16) return false;
    const std::uint8_t kind = db.staff[person].kind;
    return kind_one ? kind == 1 : kind != 0;
}

bool is_national_side(std::int32_t club)
{
    const DATABASE_TABLES& db = database_tables();
    // The national sides are the tail of the table: with 3,000 clubs and 200 national ones, ids
    // 2800 to 2999 pass.
    return club >= 0 && club < db.clubs.count && club >= db.clubs.count - db.nation_club_count;
}

bool human_managed(const CLUB* club, int include_inactive, int first_team)
{
    return club && service<MANAGER_SERVICES>().is_human_managed_club(*club, include_inactive, first_team, nullptr, 0);
}

bool read_matchday_member(ZIP_ARCHIVE& archive, const char* member, std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    if (!read_saved_game_member(archive, member, limit, bytes, nullptr)) return false;
    return bytes.size() <= limit;
}

MATCH_FIXTURE to_match_fixture(const FIXTURE& f)
{
    DATABASE_TABLES& db = database_tables();
    MATCH_FIXTURE m;
    m.comp_id = f.comp_id;
    m.comp = db.comps.get(f.comp_id);
    m.stadium = db.stadiums.get(f.stadium_id);
    m.home = db.clubs.get(f.home_id);
    m.away = db.clubs.get(f.away_id);
    m.date = fixture_date(f);
    m.part_of_day = f.part_of_day;
    m.stage_index = f.stage_index;
    m.referee = f.referee;
    m.round = f.round_code;
    m.caption = f.caption_code;
    m.kind = static_cast<std::uint8_t>(f.kind);
    m.home_first_team = f.home_level;
    m.away_first_team = f.away_level;
    m.rules = static_cast<std::uint16_t>(f.result_rules);
    // Fixture flag bits 0x30 travel in bits 0x3000 of squad, so flag 0x10 becomes 0x1000;
    // apply_match_result shifts them back.
    m.squad = static_cast<std::uint16_t>(f.match_rules | ((f.fixture_flags & 0x30) << 8));
    m.half_time[0] = to_goals(f.home_goals_half);
    m.half_time[1] = to_goals(f.away_goals_half);
    m.full_time[0] = to_goals(f.home_goals);
    m.full_time[1] = to_goals(f.away_goals);
    m.extra_time[0] = to_goals(f.home_goals_extra);
    m.extra_time[1] = to_goals(f.away_goals_extra);
    m.shootout[0] = to_goals(f.home_shootout);
    m.shootout[1] = to_goals(f.away_shootout);
    m.earlier_legs[0] = to_goals(f.home_first_leg);
    m.earlier_legs[1] = to_goals(f.away_first_leg);
    // Takes the raw byte, because to_goals would turn the abandoned mark into a plain -1.
    m.play_state = f.home_goals;
    m.calendar = &f;
    return m;
}

void apply_match_result(const MATCH_FIXTURE& m, FIXTURE& f)
{
    f.referee = m.referee;
    f.fixture_flags = static_cast<std::uint8_t>((f.fixture_flags & ~0x30) | ((m.squad >> 8) & 0x30));
    // An abandoned match changes only the two full-time bytes; the other scores keep their earlier
    // values, while the referee and flags above are already written.
    if (m.play_state == abandoned_goals) {
        f.home_goals = f.away_goals = abandoned_goals;
        return;
    }
    f.home_goals_half = from_goals(m.half_time[0]);
    f.away_goals_half = from_goals(m.half_time[1]);
    f.home_goals = from_goals(m.full_time[0]);
    f.away_goals = from_goals(m.full_time[1]);
    f.home_goals_extra = from_goals(m.extra_time[0]);
    f.away_goals_extra = from_goals(m.extra_time[1]);
    f.home_shootout = from_goals(m.shootout[0]);
    f.away_shootout = from_goals(m.shootout[1]);
    f.home_first_leg = from_goals(m.earlier_legs[0]);
    f.away_first_leg = from_goals(m.earlier_legs[1]);
}
